// The colour scale of graf3 and the settings round it: exact indices of
// z_to_colour for every kind of range, the faults it must not have (NaN z,
// an index outside the range after colran), graf3's refusals, the colour
// bar's settings, rounding and offsets at the ends of the int range, and
// the rectangle sizes of the colour points.
#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "contour/colour_fixture.h"
#include "draw/pdf_ps_render.h"
#include "raster/image_check.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TEST_F(ColourPlotTest, ZToColourIndices) {
  open();
  const struct {
    const char *what;
    int log, auto_log;
    double za, ze;
    double z;
    int index;
  } cases[] = {
      {"ascending", 0, 0, 0, 10, 0, 1},
      {"ascending", 0, 0, 0, 10, 10, 254},
      {"ascending", 0, 0, 0, 10, 5, 128},
      {"ascending", 0, 0, 0, 10, -0.001, 0},
      {"ascending", 0, 0, 0, 10, 10.001, 255},
      {"ascending", 0, 0, 0, 10, kNaN, 0},
      {"descending", 0, 0, 10, 0, 10, 1},
      {"descending", 0, 0, 10, 0, 0, 254},
      {"descending", 0, 0, 10, 0, 11, 0},
      {"descending", 0, 0, 10, 0, -1, 255},
      {"descending", 0, 0, 10, 0, kNaN, 0},
      {"log", 1, 0, 0, 2, 1, 1},
      {"log", 1, 0, 0, 2, 100, 254},
      {"log", 1, 0, 0, 2, 0.5, 0},
      {"log", 1, 0, 0, 2, 0, 0},
      {"log", 1, 0, 0, 2, kNaN, 0},
      // Data 0.5 .. 300 on an axis of exponents -1 .. 3.
      {"automatic log", 1, 1, -1, 3, 0.2, 0},
      {"automatic log", 1, 1, -1, 3, 400, 255},
      {"automatic log", 1, 1, -1, 3, 0.5, 45},
      {"automatic log", 1, 1, -1, 3, 300, 221},
      {"equal ends", 0, 0, 3, 3, 3, 1},
  };
  for (const auto &c : cases) {
    st_->axis_log[2] = c.log;
    st_->auto_scale_on[2] = c.auto_log;
    st_->auto_scale_min[2] = 0.5;
    st_->auto_scale_max[2] = 300;
    set_z_scaling(st_, c.za, c.ze);
    EXPECT_EQ(z_to_colour(st_, c.z), c.index) << c.what << " z = " << c.z;
  }
}

TEST_F(ColourPlotTest, IndexStaysInsideTheRangeAfterColran) {
  open();
  set_z_scaling(st_, 0, 10);
  // The factor of 254 colours stays until the next scaling.
  colran(10, 20);
  for (double z = 0; z <= 10; z += 0.25) {
    const int c = z_to_colour(st_, z);
    EXPECT_TRUE(c >= 10 && c <= 20) << z << " -> " << c;
  }
  EXPECT_EQ(z_to_colour(st_, 10), 20);
  // A first index above the last: the scale runs down the table.
  colran(200, 10);
  set_z_scaling(st_, 0, 10);
  EXPECT_EQ(z_to_colour(st_, 0), 200);
  EXPECT_EQ(z_to_colour(st_, 5), 105);
  EXPECT_EQ(z_to_colour(st_, 10), 10);
  EXPECT_EQ(z_to_colour(st_, 11), 255);
  // A data range wider than the axis (a logarithmic scale set from an
  // unrelated setscl range) still gives indices of the range.
  colran(1, 254);
  st_->axis_log[2] = 1;
  st_->auto_scale_on[2] = 1;
  st_->auto_scale_min[2] = 1e-300;
  st_->auto_scale_max[2] = 1e300;
  set_z_scaling(st_, 0, 1);
  EXPECT_EQ(z_to_colour(st_, 1e300), 254);
  EXPECT_EQ(z_to_colour(st_, 1e-300), 1);
}

TEST_F(ColourPlotTest, Graf3LevelsAndRefusals) {
  open();
  // ze equal to za: nothing drawn, the level stays 1, the scale unchanged.
  set_z_scaling(st_, 0, 5);
  system(2, 2, 2, 1);
  EXPECT_NE(output_.find("Warning 10: Begin and end of scaling are equal in graf3!"), std::string::npos)
      << output_;
  EXPECT_EQ(st_->level, 1);
  EXPECT_EQ(st_->axis_scaling[2][1], 5);
  // graf refuses x: no bar, and no colour system left behind for the centring.
  output_.clear();
  run([] { graf3(0, 0, 0, 1, 0, 10, 0, 2, 0, 10, 0, 2); });
  EXPECT_NE(output_.find("Warning 10: Begin and end of scaling are equal in graf3!"), std::string::npos) << output_;
  EXPECT_EQ(st_->level, 1);
  EXPECT_EQ(st_->colour_axis_system, 0);
  // A first label outside the range is reported and the system drawn.
  output_.clear();
  system(0, 10, 20, 2);
  EXPECT_NE(output_.find("Warning 12"), std::string::npos) << output_;
  EXPECT_EQ(st_->level, 3);
  EXPECT_EQ(st_->colour_axis_system, 1);
  EXPECT_EQ(st_->axis_system_kind, 0);
  int first = 0, last = 0;
  getran(&first, &last);
  EXPECT_EQ(first * 1000 + last, 1254);
  EXPECT_EQ(nzposn(5), 128);
  const double zray[3] = {-1, 10, 2.5};
  int nray[3] = {0, 0, 0};
  colray(zray, nray, 3);
  EXPECT_EQ(nray[0] * 1000000 + nray[1] * 1000 + nray[2], 254064);
  endgrf();
  EXPECT_EQ(st_->colour_axis_system, 0);
  output_.clear();
  int index = -1;
  run([&] { index = nzposn(5); });
  EXPECT_EQ(index, 0);
  EXPECT_NE(output_.find("Warning 3: Incorrect level in nzposn!"), std::string::npos) << output_;

  // Scale settings: colran checks both values, zscale refuses equal limits.
  output_.clear();
  run([] {
    colran(256, -1);
    zscale(3, 3);
  });
  EXPECT_NE(output_.find("( 256)"), std::string::npos) << output_;
  EXPECT_NE(output_.find("( -1)"), std::string::npos) << output_;
  EXPECT_NE(output_.find("Warning 2: Incorrect parameter in zscale!"), std::string::npos) << output_;
  EXPECT_EQ(st_->colour_scale_first, 1);
  EXPECT_EQ(st_->z_colour_scale_on, 0);
  zscale(5, -5);
  EXPECT_EQ(st_->z_colour_scale_on, 1);
  EXPECT_EQ(st_->z_colour_scale_end, -5);
}

TEST_F(ColourPlotTest, BarSettings) {
  open();
  const struct {
    void (*set)(const char *);
    const char *keyword;
    int *field;
    int value;
  } cases[] = {
      {posbar, "top", &st_->colour_bar_position, 4},    {posbar, "LEFT", &st_->colour_bar_position, 1},
      {jusbar, "END", &st_->colour_bar_justification, 2}, {jusbar, "cent", &st_->colour_bar_justification, 1},
      {expzlb, "BOTH", &st_->colour_bar_label_extension, 2},
  };
  for (const auto &c : cases) {
    c.set(c.keyword);
    EXPECT_EQ(*c.field, c.value) << c.keyword;
  }
  run([] {
    posbar("MIDDLE");
    widbar(10001);
  });
  EXPECT_EQ(st_->colour_bar_position, 1);
  EXPECT_NE(output_.find("(MIDDLE)"), std::string::npos) << output_;
  EXPECT_NE(output_.find("( 10001)"), std::string::npos) << output_;
  EXPECT_EQ(getwid(), 85);
  widbar(120);
  EXPECT_EQ(getwid(), 120);
  close();
  int width = -1;
  output_.clear();
  run([&] { width = getwid(); });
  EXPECT_EQ(width, 0);
  EXPECT_NE(output_.find("Warning 3"), std::string::npos);
}

TEST_F(ColourPlotTest, LogarithmicBarRounding) {
  open();
  const struct {
    double a, b;
    int mode;
    double ra, rb;
  } cases[] = {
      {2, 5, 2, 2, 6},     {-3, -1, 2, -4, -1}, {0.5, 5.5, 2, 0, 6}, {5.5, -3.5, 2, 6, -4},
      {0.5, 5.5, 1, 0, 5.5}, {0.5, 5.5, 0, 0.5, 5.5},
  };
  for (const auto &c : cases) {
    double a = c.a, b = c.b, org = 99;
    round_bar_range(st_, &a, &b, &org, c.mode);
    EXPECT_EQ(a, c.ra) << c.a << " .. " << c.b << " mode " << c.mode;
    EXPECT_EQ(b, c.rb) << c.a << " .. " << c.b << " mode " << c.mode;
    EXPECT_EQ(org, c.mode == 0 ? 99 : c.ra);
  }
}

TEST_F(ColourPlotTest, RectangleSizes) {
  open();
  int w = 0, h = 0;
  // One unit of overlap on file devices, none on the screen windows.
  point_block_size(st_, &w, &h, 101, 101, 1001, 1000);
  EXPECT_EQ(w * 100 + h, 1111);
  const int device = st_->device_code;
  st_->device_code = 72;
  point_block_size(st_, &w, &h, 101, 101, 1001, 1000);
  EXPECT_EQ(w * 100 + h, 1010);
  st_->device_code = device;
  // Counts beyond int give the smallest rectangle.
  point_block_size(st_, &w, &h, 30000000001LL, 2, 1001, 3);
  EXPECT_EQ(w * 100 + h, 203);

  autres(-20, 30);
  EXPECT_EQ(st_->colour_resolution_mode, 4);
  EXPECT_EQ(st_->colour_point_counts[0], 20);
  autres(0, 0);
  EXPECT_EQ(st_->colour_resolution_mode, 2);
  EXPECT_EQ(st_->colour_point_counts[0], 20);
  run([] { autres(1, 50); });
  EXPECT_NE(output_.find("Warning 2: Incorrect parameter in autres!   ( 1)"), std::string::npos) << output_;
  EXPECT_EQ(st_->colour_resolution_mode, 2);
  run([] { setres(-3, 7); });
  EXPECT_NE(output_.find("Warning 1: Negative parameter in setres!   ( -3)"), std::string::npos) << output_;
  getres(&w, &h);
  EXPECT_EQ(w * 100 + h, 107);
  EXPECT_EQ(st_->colour_resolution_mode, 0);
  // At level 1 graf3 computes the automatic size; inside a system autres does.
  autres(11, 21);
  system();
  getres(&w, &h);
  EXPECT_EQ(w * 100 + h, 10151);
  autres(101, 6);
  getres(&w, &h);
  EXPECT_EQ(w * 1000 + h, 11201);
}

TEST_F(ColourPlotTest, ColourPlotsRefuseOtherSystems) {
  open();
  const double v[2] = {1, 2};
  run([&] {
    curve3(v, v, v, 2);
    crvmat(v, 2, 1, 1, 1);
  });
  EXPECT_NE(output_.find("Warning 3: Incorrect level in curve3!"), std::string::npos) << output_;
  system();
  st_->axis_system_kind = 3;
  output_.clear();
  run([&] { curvx3(v, 1, v, 2); });
  EXPECT_NE(output_.find("Warning 35: Confusion of graf3d and graf3 in curvx3!"), std::string::npos) << output_;
  st_->axis_system_kind = 0;
  output_.clear();
  run([&] {
    crvmat(v, 2, 1, 1, 1);
    crvmat(v, 1, 2, 1, 1);
    crvmat(v, 2, 2, 0, 1);
  });
  EXPECT_EQ(count_occurrences(output_, "Warning 2: Incorrect parameter in crvmat!"), 3) << output_;
}

// Spacings and shifts of the bar at the ends of the int range put it far off
// the page, with the titles above it, additional labels on it and a centred
// axis system placed without overflow, as with a bar 10^7 plot units away.
TEST_F(ColourPlotTest, BarOffsetsOfTheIntRange) {
  void (*const setters[3])(int) = {spcbar, vkxbar, vkybar};
  for (auto set : setters) {
    for (int sign : {1, -1}) {
      for (const char *position : {"FIXE", "LEFT", "RIGH", "BOTT", "TOP"}) {
        for (bool centred : {false, true}) {
          SCOPED_TRACE(std::string(position) + (sign > 0 ? " +" : " -") + (centred ? " centred" : ""));
          auto draw = [&](const char *file, int value) {
            open("PNG", file);
            if (centred) center();
            set(value);
            posbar(position);
            titlin("Title", 1);
            system();
            run([] {
              title();
              addlab("label", 5, 1, "Z");
            });
            close();
          };
          draw("far.png", sign * 10000000);
          draw("end.png", sign > 0 ? INT_MAX : INT_MIN);
          ASSERT_FALSE(read_file("far.png").empty());
          if (read_file("far.png") == read_file("end.png")) continue;
          const DecodedImage far = pil_decode("far.png"), end = pil_decode("end.png");
          ASSERT_TRUE(far.ok() && end.ok());
          EXPECT_EQ(far.rgba, end.rgba);
        }
      }
    }
  }
}
