// Transparency groups on the raster: the opacity of tprval, the group switch
// of tprini and tprfin, automatic groups around figures (tprmod FIGU), the
// blending over the background (tprmod BACK) and the compositing formula.
#include <cstring>
#include <string>
#include <vector>

#include "raster/image_check.h"
#include "raster/raster_render.h"
#include "screen/screen.h"

namespace {

class TransparencyTest : public RasterTest {
 protected:
  OutputRecord *open(int w, int h, bool true_colour = true) {
    st = open_virtual_raster(w, h, true_colour);
    r = st ? st->output_record : nullptr;
    return r;
  }
  const uint8_t *at(int x, int y) const { return r->main_raster + (static_cast<size_t>(y) * r->area_width + x) * 4; }
  std::string rgb_at(int x, int y) const {
    const uint8_t *p = at(x, y);
    return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
  }
  GlobalState *st = nullptr;
  OutputRecord *r = nullptr;
};

const int kRed = 0x010000FF, kBlue = 0x01FF0000;

// The compositing of one component: d + ((A + 1) (s - d)) >> 8, the shift
// rounding toward minus infinity.
int blended(int d, int s, int alpha) {
  const int v = (alpha + 1) * (s - d);
  return d + (v >= 0 ? v / 256 : -((-v + 255) / 256));
}

}  // namespace

TEST_F(TransparencyTest, OpacityOfTprval) {
  ASSERT_NE(open(10, 10), nullptr);
  struct Case {
    double x;
    int alpha;
  } cases[] = {{0.5, 128}, {1.0, 255}, {-0.001, 0}, {0.0, 0}};
  for (const Case &c : cases) {
    tprval(c.x);
    EXPECT_EQ(st->alpha_value, c.alpha) << c.x;
    EXPECT_EQ(r->alpha, c.alpha) << c.x;
  }
  std::string out = capture_stdout([] { tprval(1.01); });
  EXPECT_NE(out.find("Warning 2:"), std::string::npos) << out;
  EXPECT_EQ(st->alpha_value, 0);
}

TEST_F(TransparencyTest, GroupsNeedRasterOutputInTrueColour) {
  metafl("PDF");
  setfil("t.pdf");
  capture_stdout([] { kelini(); });
  std::string out = capture_stdout([] {
    tprval(0.5);
    tprini();
  });
  EXPECT_NE(out.find("Warning 169: Output format must be a raster format"), std::string::npos) << out;
  close_plot();
  ASSERT_NE(open(10, 10, false), nullptr);
  out = capture_stdout([] { tprini(); });
  EXPECT_NE(out.find("Warning 170: Output format must be in RGB mode"), std::string::npos) << out;
  EXPECT_EQ(st->transparency_depth, 0);
}

TEST_F(TransparencyTest, HalfTransparentRedOverBlue) {
  ASSERT_NE(open(40, 30), nullptr);
  recfll(5, 5, 20, 20, kBlue);
  tprval(0.5);
  tprini();
  EXPECT_EQ(r->current_raster, r->alpha_raster);
  EXPECT_EQ(r->draw_target, 2);
  recfll(15, 10, 20, 10, kRed);
  // Nothing reaches the picture before the group ends.
  EXPECT_EQ(rgb_at(20, 12), "0,0,255");
  tprfin();
  EXPECT_EQ(r->current_raster, r->main_raster);
  EXPECT_EQ(r->draw_target, 1);
  const uint8_t *over_blue = at(20, 12), *over_black = at(30, 12);
  EXPECT_NEAR(over_blue[0], blended(0, 255, 128), 1);
  EXPECT_NEAR(over_blue[1], 0, 1);
  EXPECT_NEAR(over_blue[2], blended(255, 0, 128), 1);
  EXPECT_NEAR(over_black[0], 128, 1);
  EXPECT_EQ(over_blue[3], 128);
  EXPECT_EQ(rgb_at(8, 8), "0,0,255");
  // The alpha raster is empty again for the next group.
  for (int i = 0; i < 40 * 30; ++i) ASSERT_EQ(r->alpha_raster[4 * i + 3], 0);
}

TEST_F(TransparencyTest, AutomaticGroupsAroundFigures) {
  ASSERT_NE(open(40, 20), nullptr);
  shdpat(16);
  setclr(0);
  tprval(0.5);
  tprmod("AUTO", "FIGU");
  setrgb(1, 1, 1);
  // Two overlapping areas, each with its outline: each is one group, so the
  // overlap is blended twice, the outline over the fill once.
  const int ax[4] = {2, 20, 20, 2}, ay[4] = {2, 2, 17, 17};
  const int bx[4] = {12, 30, 30, 12}, by[4] = {2, 2, 17, 17};
  areaf(ax, ay, 4);
  areaf(bx, by, 4);
  EXPECT_EQ(st->transparency_depth, 0);
  const int once = blended(0, 255, 128), twice = blended(once, 255, 128);
  EXPECT_EQ(at(5, 10)[0], once);
  EXPECT_EQ(at(2, 10)[0], once);  // the outline
  EXPECT_EQ(at(16, 10)[0], twice);
  // Inside an explicit group the figures only count: one compositing.
  erase();
  tprini();
  areaf(ax, ay, 4);
  EXPECT_EQ(st->transparency_depth, 1);
  areaf(bx, by, 4);
  tprfin();
  EXPECT_EQ(at(16, 10)[0], once);
  // At full opacity no group opens.
  erase();
  tprval(1.0);
  areaf(ax, ay, 4);
  EXPECT_EQ(r->draw_target, 1);
  EXPECT_EQ(at(5, 10)[0], 255);
}

TEST_F(TransparencyTest, TwoOverlappingCirclesAreTwoGroups) {
  ASSERT_NE(open(60, 40), nullptr);
  shdpat(16);
  setrgb(1, 1, 1);
  tprval(0.5);
  tprmod("AUTO", "FIGU");
  circle(20, 20, 12);
  circle(36, 20, 12);
  const int once = blended(0, 255, 128), twice = blended(once, 255, 128);
  EXPECT_EQ(at(14, 20)[0], once);
  EXPECT_EQ(at(28, 20)[0], twice);
  // The edge, where outline and fill meet, is blended once too; nothing
  // in the row is blended more than twice.
  int left = 0;
  while (left < 60 && at(left, 20)[0] == 0) ++left;
  ASSERT_LT(left, 14);
  EXPECT_EQ(at(left, 20)[0], once);
  for (int x = 0; x < 60; ++x) EXPECT_TRUE(at(x, 20)[0] == 0 || at(x, 20)[0] == once || at(x, 20)[0] == twice) << x;
}

TEST_F(TransparencyTest, NoOpaqueBackgroundOnAWhitePage) {
  metafl("VIRT");
  current_global_state()->screen_mode = 2;
  ASSERT_NE(open(30, 10), nullptr);
  recfll(10, 0, 10, 10, kBlue);
  tprval(0.5);
  for (const char *mode : {"NOOP", "OPAQ"}) {
    tprmod(mode, "BACK");
    EXPECT_EQ(r->blend_kind, std::string(mode) == "NOOP" ? 0 : 1);
    tprini();
    recfll(0, 0, 20, 10, kRed);
    tprfin();
    if (std::string(mode) == "NOOP") {
      EXPECT_EQ(rgb_at(5, 5), "255,0,0");  // copied over the white page
    } else {
      const std::string g = std::to_string(blended(255, 0, 128));
      EXPECT_EQ(rgb_at(5, 5), "255," + g + "," + g);  // blended over the white page
    }
    EXPECT_EQ(at(15, 5)[2], blended(255, 0, 128));  // blended over the blue
    recfll(0, 0, 10, 10, 0x01FFFFFF);
    recfll(10, 0, 10, 10, kBlue);
  }
  // An unmatched value sends the setting as it is.
  std::string out = capture_stdout([] { tprmod("XXXX", "BACK"); });
  EXPECT_NE(out.find("Warning 2:"), std::string::npos);
  EXPECT_EQ(r->blend_kind, 1);
}

TEST_F(TransparencyTest, WarningsOfTheGroupSwitch) {
  ASSERT_NE(open(10, 10), nullptr);
  std::string out = capture_stdout([] { tprfin(); });
  EXPECT_NE(out.find("Warning 174: Transparency is not in use"), std::string::npos) << out;
  tprini();
  out = capture_stdout([] { tprini(); });
  EXPECT_NE(out.find("Warning 171: Transparency is already in use"), std::string::npos) << out;
  EXPECT_EQ(st->transparency_depth, 1);
  // A group in which nothing was drawn changes nothing.
  tprfin();
  EXPECT_EQ(st->transparency_depth, 0);
  for (int i = 0; i < 100 * 4; ++i) ASSERT_EQ(r->main_raster[i], 0);
  out = capture_stdout([] { tprfin(); });
  EXPECT_NE(out.find("Warning 174"), std::string::npos);
}

TEST_F(TransparencyTest, KelfinEndsAnOpenGroupBeforeTheFileIsWritten) {
  metafl("IMAG");
  GlobalState *s = current_global_state();
  s->raster_colour_format = 1;
  st = open_virtual_raster(4, 4, true, "IMAG");
  ASSERT_NE(st, nullptr);
  const std::string name = st->plot_file_name;
  tprval(0.5);
  tprini();
  recfll(0, 0, 4, 4, kRed);
  close_plot();
  const std::string file = read_file(name);
  ASSERT_EQ(file.size(), 80u + 48);
  EXPECT_EQ(static_cast<uint8_t>(file[80]), 128);
}

// The compositing formula itself, on the record: alpha 0 is skipped, 255
// copies, other values blend with the arithmetic shift.
TEST_F(TransparencyTest, CompositingFormula) {
  ASSERT_NE(open(4, 1), nullptr);
  int mode = 1, status = -1;
  scr_transparency_mode(st, &mode, &status);
  ASSERT_EQ(status, 0);
  const uint8_t group[16] = {255, 0, 0, 0, 255, 0, 0, 255, 255, 0, 0, 128, 0, 0, 0, 1};
  const uint8_t picture[16] = {9, 9, 9, 255, 9, 9, 9, 255, 0, 200, 100, 255, 10, 10, 10, 255};
  std::memcpy(r->alpha_raster, group, 16);
  std::memcpy(r->main_raster, picture, 16);
  int x0, y0, x1, y1;
  alpha_bounding_box(r, &x0, &y0, &x1, &y1);
  EXPECT_EQ(x0, 1);
  EXPECT_EQ(x1, 3);
  mode = 2;
  scr_transparency_mode(st, &mode, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(rgb_at(0, 0), "9,9,9");
  EXPECT_EQ(rgb_at(1, 0), "255,0,0");
  EXPECT_EQ(rgb_at(2, 0), std::to_string(blended(0, 255, 128)) + "," + std::to_string(blended(200, 0, 128)) + "," +
                              std::to_string(blended(100, 0, 128)));
  EXPECT_EQ(rgb_at(3, 0), std::to_string(blended(10, 0, 1)) + ",9,9");
  EXPECT_EQ(at(2, 0)[3], 128);
}

// While a group is open, the pixel reads and the exports show the picture as
// drawn so far: the main raster with the open group blended over it, and
// earlier groups only as they were composited.  So they read the same
// during the group as after its end.
TEST_F(TransparencyTest, ReadsAndExportsDuringAGroupShowThePictureSoFar) {
  ASSERT_NE(open(40, 30), nullptr);
  recfll(5, 5, 20, 20, kBlue);
  tprval(0.5);
  tprini();
  recfll(15, 10, 20, 10, kRed);
  tprfin();
  tprini();
  recfll(2, 25, 10, 3, kRed);
  recfll(22, 8, 4, 4, kBlue);
  imgmod("RGB");
  const int points[][2] = {{20, 12}, {8, 8}, {30, 12}, {4, 26}, {23, 9}, {35, 2}};
  auto read_points = [&] {
    std::vector<int> values;
    capture_stdout([&] {
      imgini();
      for (const auto &p : points) {
        int v = -1;
        rpixel(p[0], p[1], &v);
        values.push_back(v);
      }
      unsigned char row[40 * 3];
      rpixls(row, 0, 26, 40, 1);
      for (unsigned char c : row) values.push_back(c);
      imgfin();
    });
    return values;
  };
  const std::vector<int> during = read_points();
  capture_stdout([] { rpng("during.png"); });
  tprfin();
  EXPECT_EQ(read_points(), during);
  capture_stdout([] { rpng("after.png"); });
  EXPECT_TRUE(read_file("during.png") == read_file("after.png"));
  // The first group over the blue square, the second one's red over black.
  EXPECT_EQ(during[1], kBlue);
  EXPECT_EQ(during[3] & 0xff, blended(0, 255, 128));
  EXPECT_EQ(during[5], 0x01000000);
}

// Fills blended one by one (a group each) that share edges: every pixel of
// the tiles is blended once, so the shared edges show no seam, and no pixel
// between them is left out.  The same fills drawn opaque keep every pixel.
TEST_F(TransparencyTest, AdjacentFillsBlendTheirSharedEdgesOnce) {
  // Four tiles of 40 x 20 pixels meeting at (50, 30), and the two triangles
  // of a square beside them.
  static const int tx[4][4] = {{10, 50, 50, 10}, {50, 90, 90, 50}, {10, 50, 50, 10}, {50, 90, 90, 50}};
  static const int ty[4][4] = {{10, 10, 30, 30}, {10, 10, 30, 30}, {30, 30, 50, 50}, {30, 30, 50, 50}};
  auto tiles = [](bool own_groups) {
    for (int k = 0; k < 4; ++k) {
      if (own_groups) tprini();
      areaf(tx[k], ty[k], 4);
      if (own_groups) tprfin();
    }
  };
  auto triangles = [] {
    const double a[3] = {100, 140, 100}, b[3] = {10, 10, 50}, c[3] = {140, 140, 100}, d[3] = {10, 50, 50};
    tprini();
    trifll(a, b);
    tprfin();
    tprini();
    trifll(c, d);
    tprfin();
  };
  struct Case {
    const char *label;
    std::function<void()> draw;
    int x0, x1;  // the columns the fills cover
  } cases[] = {
      {"areas with outlines in automatic groups", [&] { tprmod("AUTO", "FIGU"); tiles(false); }, 10, 90},
      {"areas without outlines", [&] { noarln(); tprmod("AUTO", "FIGU"); tiles(false); }, 10, 90},
      {"a group for each area", [&] { tiles(true); }, 10, 90},
      {"the triangles of a square", triangles, 100, 140},
  };
  const int once = blended(255, 0, 128);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.label);
    for (double opacity : {0.5, 1.0}) {
      setfil("tiles.png");
      filmod("DELE");
      scrmod("REVERS");  // a white page
      ASSERT_NE(st = open_virtual_raster(150, 60, true, "PNG"), nullptr);
      shdpat(16);
      setrgb(1, 0, 0);
      tprval(opacity);
      c.draw();
      close_plot();
      const DecodedImage im = pil_decode("tiles.png");
      ASSERT_TRUE(im.ok());
      const int want = opacity < 1 ? once : 0;
      // Every pixel inside the covered box, its edges and the shared edges
      // included, has the colour of one blend.
      int x_min = 150, x_max = -1, y_min = 60, y_max = -1, wrong = 0;
      for (int y = 0; y < 60; ++y)
        for (int x = c.x0 - 1; x <= c.x1 + 1; ++x) {
          const unsigned char *p = im.at(x, y);
          if (p[1] == 255) continue;
          x_min = std::min(x_min, x), x_max = std::max(x_max, x);
          y_min = std::min(y_min, y), y_max = std::max(y_max, y);
        }
      ASSERT_GT(x_max, x_min);
      for (int y = y_min; y <= y_max; ++y)
        for (int x = x_min; x <= x_max; ++x) {
          const unsigned char *p = im.at(x, y);
          if (!(p[0] == 255 && p[1] == want && p[2] == want)) ++wrong;
          if (p[1] != want && wrong < 4)
            ADD_FAILURE() << opacity << ": (" << x << ", " << y << ") " << int(p[0]) << "," << int(p[1]) << ","
                          << int(p[2]);
        }
      EXPECT_EQ(wrong, 0) << opacity;
      // Blended, the fills leave out only their right column and top row;
      // opaque, they cover their edges as before.
      EXPECT_EQ(x_min, c.x0) << opacity;
      EXPECT_EQ(x_max, opacity < 1 ? c.x1 - 1 : c.x1) << opacity;
      EXPECT_EQ(y_max, 50) << opacity;
    }
  }
}
