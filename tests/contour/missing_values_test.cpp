// Missing values (NaN) and infinities in the data of the contour and
// filled-contour routines, and in the coordinates of curvilinear grids: the
// cells and triangles that hold them are holes.
// The lines end at the holes (conpts against contourpy's masked grid, tripts
// against the lines without the holes), and every routine draws, in PDF and
// PNG, away from the holes exactly what it draws without the bad values.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "contour/colour_fixture.h"
#include "raster/image_check.h"

namespace {

constexpr int kN = 30;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A hill of closed lines round (4.5, 5) with a ripple; the block of 6 x 10
// bad grid points cuts through the lowest part of the lines of the middle
// levels, where the tracer finds them.
double field(double x, double y) {
  return std::exp(-((x - 4.5) * (x - 4.5) + (y - 5) * (y - 5)) / 8) + 0.05 * std::sin(2 * x) * std::cos(3 * y);
}
constexpr int kI0 = 13, kI1 = 19, kJ0 = 6, kJ1 = 16;  // the block, ends excluded
bool in_block(int i, int j) { return i >= kI0 && i < kI1 && j >= kJ0 && j < kJ1; }
// The grid positions within a margin of the block: its cells and one cell more.
bool near_block(double i, double j) { return i >= kI0 - 2 && i <= kI1 + 1 && j >= kJ0 - 2 && j <= kJ1 + 1; }

struct Data {
  std::vector<double> x, y, z;     // the grid, z[i * kN + j]
  std::vector<double> xa, ya;      // the same grid as coordinate arrays
  std::vector<int> i1, i2, i3;     // two triangles per cell, vertex k = i * kN + j + 1
  double bad;
  explicit Data(double bad) : bad(bad) {
    for (int i = 0; i < kN; ++i) x.push_back(10.0 * i / (kN - 1));
    y = x;
    for (int i = 0; i < kN; ++i)
      for (int j = 0; j < kN; ++j) {
        z.push_back(in_block(i, j) && bad != 0 ? bad : field(x[i], y[j]));
        xa.push_back(x[i]);
        ya.push_back(y[j]);
      }
    grid_triangles(kN, kN, &i1, &i2, &i3);
  }
  int ntri() const { return static_cast<int>(i1.size()); }
};

const double kLevels[5] = {0.2, 0.35, 0.5, 0.65, 0.8};
const double kBad[3] = {kNaN, kInf, -kInf};

struct Lines {
  std::vector<double> x, y;
  std::vector<int> counts;
  int nlins = 0;
  int total() const {
    int n = 0;
    for (int k = 0; k < nlins; ++k) n += counts[k];
    return n;
  }
};

// The lines of conpts (grid) or tripts (triangles) at the level.
Lines points_of(const Data &d, bool grid, double level) {
  Lines r;
  r.x.resize(20000);
  r.y.resize(20000);
  r.counts.resize(500);
  if (grid)
    conpts(d.x.data(), kN, d.y.data(), kN, d.z.data(), level, r.x.data(), r.y.data(), 20000, r.counts.data(), 500,
           &r.nlins);
  else
    tripts(d.xa.data(), d.ya.data(), d.z.data(), kN * kN, d.i1.data(), d.i2.data(), d.i3.data(), d.ntri(), level,
           r.x.data(), r.y.data(), 20000, r.counts.data(), 500, &r.nlins);
  return r;
}

// Grid position of a user coordinate.
double grid_index(double u) { return u * (kN - 1) / 10.0; }

using MissingPointsTest = KelvorTest;

// conpts: no point without a value, the same crossings as contourpy's lines
// on the grid with the bad values masked, and as many lines.
TEST_F(MissingPointsTest, GridLinesEndAtTheHoleAsContourpysDo) {
  for (double bad : kBad) {
    const Data d(bad);
    for (double level : kLevels) {
      SCOPED_TRACE(std::to_string(bad) + " at " + std::to_string(level));
      const Lines r = points_of(d, true, level);
      ASSERT_GT(r.nlins, 0);
      for (int k = 0; k < r.total(); ++k) ASSERT_TRUE(std::isfinite(r.x[k]) && std::isfinite(r.y[k])) << k;
      for (int k = 0; k < r.nlins; ++k) EXPECT_GE(r.counts[k], 2) << "line " << k;
      FILE *f = std::fopen("grid.txt", "w");
      ASSERT_NE(f, nullptr);
      std::fprintf(f, "%d %d %.17g\n", kN, kN, level);
      for (double v : d.x) std::fprintf(f, "%.17g\n", v);
      for (double v : d.y) std::fprintf(f, "%.17g\n", v);
      for (double v : d.z) std::fprintf(f, "%.17g\n", std::isfinite(v) ? v : kNaN);
      std::fprintf(f, "%d\n", r.total());
      for (int k = 0; k < r.total(); ++k) std::fprintf(f, "%.17g %.17g\n", r.x[k], r.y[k]);
      std::fclose(f);
      std::string out;
      ASSERT_EQ(run_command("/usr/bin/python3 " KELVOR_SOURCE_DIR "/tests/contour/contour_reference.py grid grid.txt",
                            &out),
                0)
          << out;
      int crossings = 0, lines = 0;
      ASSERT_EQ(std::sscanf(out.c_str(), "OK %d %d", &crossings, &lines), 2) << out;
      EXPECT_EQ(r.nlins, lines);
    }
  }
}

// tripts: no point without a value; the points are those of the lines
// without the bad values, all of them away from the hole.
TEST_F(MissingPointsTest, TriangleLinesEndAtTheHole) {
  const Data clean(0);
  for (double bad : kBad) {
    const Data d(bad);
    for (double level : kLevels) {
      SCOPED_TRACE(std::to_string(bad) + " at " + std::to_string(level));
      const Lines r = points_of(d, false, level), c = points_of(clean, false, level);
      auto among = [](const Lines &set, double x, double y) {
        for (int k = 0; k < set.total(); ++k)
          if (std::fabs(set.x[k] - x) < 1e-12 && std::fabs(set.y[k] - y) < 1e-12) return true;
        return false;
      };
      for (int k = 0; k < r.total(); ++k) {
        ASSERT_TRUE(std::isfinite(r.x[k]) && std::isfinite(r.y[k])) << k;
        EXPECT_TRUE(among(c, r.x[k], r.y[k])) << r.x[k] << " " << r.y[k];
      }
      for (int k = 0; k < c.total(); ++k)
        if (!near_block(grid_index(c.x[k]), grid_index(c.y[k])))
          EXPECT_TRUE(among(r, c.x[k], c.y[k])) << c.x[k] << " " << c.y[k];
    }
  }
}

// ---- Pictures ------------------------------------------------------------------------------

struct Image {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  std::vector<bool> inked;  // pixels away from the background, the most frequent colour
  const unsigned char *at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
  void find_ink() {
    std::map<std::array<unsigned char, 3>, long> count;
    for (size_t k = 0; k + 2 < rgb.size(); k += 3) ++count[{rgb[k], rgb[k + 1], rgb[k + 2]}];
    std::array<unsigned char, 3> background{};
    long most = 0;
    for (const auto &c : count)
      if (c.second > most) most = c.second, background = c.first;
    inked.assign(static_cast<size_t>(width) * height, false);
    for (size_t k = 0; k < inked.size(); ++k)
      for (int c = 0; c < 3; ++c)
        if (std::abs(rgb[3 * k + c] - background[c]) > 24) inked[k] = true;
  }
};

struct Routine {
  const char *name;
  // Draws the data in the open plot, or (qplcon) makes the whole plot.
  std::function<void(const Data &)> draw;
  bool three_d = false;
  bool quick = false;
  // Labels placed along the lines: a line that ends at the hole carries its
  // labels elsewhere, so the pictures agree up to a label's size.
  bool labelled = false;
  bool filled = false;
};

void each_level(const std::function<void(double)> &f) {
  for (double level : kLevels) f(level);
}

const int kFillLevels = 5;
const double kFill[kFillLevels] = {0.1, 0.3, 0.5, 0.7, 0.9};

const Routine kRoutines[] = {
    {"contur", [](const Data &d) { each_level([&](double l) { contur(d.x.data(), kN, d.y.data(), kN, d.z.data(), l); }); }},
    {"contur2", [](const Data &d) { each_level([&](double l) { contur2(d.xa.data(), d.ya.data(), d.z.data(), kN, kN, l); }); }},
    {"conmat", [](const Data &d) { each_level([&](double l) { conmat(d.z.data(), kN, kN, l); }); }},
    {"labelled contur",
     [](const Data &d) {
       labels("float", "contour");
       each_level([&](double l) { contur(d.x.data(), kN, d.y.data(), kN, d.z.data(), l); });
     },
     false, false, true},
    {"contri",
     [](const Data &d) {
       each_level([&](double l) {
         contri(d.xa.data(), d.ya.data(), d.z.data(), kN * kN, d.i1.data(), d.i2.data(), d.i3.data(), d.ntri(), l);
       });
     }},
    {"conshd", [](const Data &d) { conshd(d.x.data(), kN, d.y.data(), kN, d.z.data(), kFill, kFillLevels); },
     false, false, false, true},
    {"conshd polygons",
     [](const Data &d) {
       shdmod("POLY", "CONT");
       conshd(d.x.data(), kN, d.y.data(), kN, d.z.data(), kFill, kFillLevels);
     },
     false, false, false, true},
    {"conshd2", [](const Data &d) { conshd2(d.xa.data(), d.ya.data(), d.z.data(), kN, kN, kFill, kFillLevels); },
     false, false, false, true},
    {"conshd2 polygons",
     [](const Data &d) {
       shdmod("POLY", "CONT");
       conshd2(d.xa.data(), d.ya.data(), d.z.data(), kN, kN, kFill, kFillLevels);
     },
     false, false, false, true},
    {"confll",
     [](const Data &d) {
       confll(d.xa.data(), d.ya.data(), d.z.data(), kN * kN, d.i1.data(), d.i2.data(), d.i3.data(), d.ntri(), kFill,
              kFillLevels);
     },
     false, false, false, true},
    {"conshd3d", [](const Data &d) { conshd3d(d.x.data(), kN, d.y.data(), kN, d.z.data(), kFill, kFillLevels); },
     true, false, false, true},
    {"qplcon", [](const Data &d) { qplcon(d.z.data(), kN, kN, 6); }, false, true, true},
};

// The grid as coordinate arrays with the bad value in the block's
// coordinates in place of its values.
struct CoordinateHoles {
  std::vector<double> xa, ya, z;
  explicit CoordinateHoles(const Data &d) : xa(d.xa), ya(d.ya), z(d.z) {
    for (int i = 0; i < kN; ++i)
      for (int j = 0; j < kN; ++j) {
        if (!in_block(i, j) || d.bad == 0) continue;
        const int k = i * kN + j;
        z[k] = field(d.x[i], d.y[j]);
        (j % 2 == 0 ? xa : ya)[k] = d.bad;
      }
  }
};

const Routine kCoordinateRoutines[] = {
    {"contur2 coordinates",
     [](const Data &d) {
       const CoordinateHoles h(d);
       each_level([&](double l) { contur2(h.xa.data(), h.ya.data(), h.z.data(), kN, kN, l); });
     }},
    {"conshd2 coordinates",
     [](const Data &d) {
       const CoordinateHoles h(d);
       conshd2(h.xa.data(), h.ya.data(), h.z.data(), kN, kN, kFill, kFillLevels);
     },
     false, false, false, true},
    {"conshd2 polygons coordinates",
     [](const Data &d) {
       shdmod("POLY", "CONT");
       const CoordinateHoles h(d);
       conshd2(h.xa.data(), h.ya.data(), h.z.data(), kN, kN, kFill, kFillLevels);
     },
     false, false, false, true},
};

const Routine &routine(int k) {
  const int n = static_cast<int>(std::size(kRoutines));
  return k < n ? kRoutines[k] : kCoordinateRoutines[k - n];
}
constexpr int kRoutineCount = static_cast<int>(std::size(kRoutines) + std::size(kCoordinateRoutines));

bool ink(const Image &im, int x, int y) {
  return x >= 0 && y >= 0 && x < im.width && y < im.height && im.inked[static_cast<size_t>(y) * im.width + x];
}

// Inked pixels of a outside the rectangle with no ink of b within r pixels.
long far_ink(const Image &a, const Image &b, int r, const int hole[4]) {
  long far = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      if (!ink(a, x, y) || (x >= hole[0] && x <= hole[2] && y >= hole[1] && y <= hole[3])) continue;
      bool near = false;
      for (int dy = -r; dy <= r && !near; ++dy)
        for (int dx = -r; dx <= r && !near; ++dx) near = ink(b, x + dx, y + dy);
      far += !near;
    }
  return far;
}

class MissingPictureTest : public ColourPlotTest, public ::testing::WithParamInterface<int> {
 protected:
  // Draws the routine's plot of the data as PNG or PDF and returns the
  // picture at the PNG's resolution, with the block's margin in pixels.
  Image picture(const Routine &r, const Data &d, bool pdf, int margin[4], int inner[4]) {
    const char *file = pdf ? "plot.pdf" : "plot.png";
    open(pdf ? "PDF" : "PNG", file);
    const double pixel = png_scale_ > 0 ? png_scale_ : st_->plot_to_pixel_scale;
    const double scale = st_->plot_to_pixel_scale;
    // Plot positions of the margin's corners.
    // Corners 0, 1 of the margin and 2, 3 of the block.
    double corner[4][2];
    const double u[4] = {10.0 * (kI0 - 2) / (kN - 1), 10.0 * (kI1 + 1) / (kN - 1), 10.0 * kI0 / (kN - 1),
                         10.0 * (kI1 - 1) / (kN - 1)};
    const double v[4] = {10.0 * (kJ0 - 2) / (kN - 1), 10.0 * (kJ1 + 1) / (kN - 1), 10.0 * kJ0 / (kN - 1),
                         10.0 * (kJ1 - 1) / (kN - 1)};
    if (r.quick) {
      qplscl(0, 10, 0, 2, "XY");
      for (int k = 0; k < 4; ++k) {
        // conmat spaces the matrix over the axis range 0 .. 10 as well.
        corner[k][0] = px(u[k]);
        corner[k][1] = py(v[k]);
      }
      run([&] { r.draw(d); });
    } else if (r.three_d) {
      run([&] {
        nograf();
        proj3d("ORTH");
        view3d(0, 0, 10, "ABS");
        graf3d(0, 10, 0, 2, 0, 10, 0, 2, -0.5, 1.5, -0.5, 0.5);
      });
      // Seen straight from above, x to the right and y upwards.
      for (int k = 0; k < 4; ++k) rel3pt(u[k], v[k], 0, &corner[k][0], &corner[k][1]);
      for (int k = 0; k < 4; ++k) corner[k][0] += st_->origin_x, corner[k][1] += st_->origin_y;
      run([&] { r.draw(d); });
      close();
    } else {
      system(-0.5, 1.5, -0.5, 0.5);
      for (int k = 0; k < 4; ++k) corner[k][0] = px(u[k]), corner[k][1] = py(v[k]);
      run([&] { r.draw(d); });
      close();
    }
    if (png_scale_ == 0) png_scale_ = pixel;
    for (int k = 0; k < 2; ++k) {
      int *box = k == 0 ? margin : inner;
      const int grow = k == 0 ? 3 : -3;
      const double *a = corner[2 * k], *b = corner[2 * k + 1];
      box[0] = static_cast<int>(std::min(a[0], b[0]) * pixel) - grow;
      box[1] = static_cast<int>(std::min(a[1], b[1]) * pixel) - grow;
      box[2] = static_cast<int>(std::max(a[0], b[0]) * pixel) + grow;
      box[3] = static_cast<int>(std::max(a[1], b[1]) * pixel) + grow;
    }
    if (pdf) EXPECT_EQ(run_command("qpdf --check plot.pdf"), 0);
    const ColourImage picture = plot_picture(file, pdf, pixel * 72.0 / scale);
    EXPECT_TRUE(picture.ok());
    Image image;
    image.width = picture.width;
    image.height = picture.height;
    image.rgb = picture.rgb;
    image.find_ink();
    return image;
  }
  double png_scale_ = 0;
};

// Away from the block the picture with bad values is the picture without
// them, pixel for pixel; nothing is drawn towards a corner of the page.
TEST_P(MissingPictureTest, AwayFromTheHoleThePictureIsUnchanged) {
  const Routine &r = routine(GetParam());
  SCOPED_TRACE(r.name);
  for (bool pdf : {false, true}) {
    int margin[4], inner[4];
    png_scale_ = 0;
    const Image clean = picture(r, Data(0), pdf, margin, inner);
    ASSERT_GT(clean.width, 500);
    for (double bad : kBad) {
      SCOPED_TRACE(std::string(pdf ? "PDF " : "PNG ") + std::to_string(bad));
      const Image holed = picture(r, Data(bad), pdf, margin, inner);
      ASSERT_EQ(holed.width, clean.width);
      ASSERT_EQ(holed.height, clean.height);
      EXPECT_EQ(output_.find("<<<< Warning"), std::string::npos) << output_;
      // No line crosses the block.
      if (!r.filled) {
        long crossing = 0;
        for (int y = inner[1]; y <= inner[3]; ++y)
          for (int x = inner[0]; x <= inner[2]; ++x) crossing += ink(holed, x, y);
        EXPECT_EQ(crossing, 0);
      }
      if (r.labelled) {
        const int reach = static_cast<int>(40 * png_scale_) + 1;
        EXPECT_EQ(far_ink(holed, clean, reach, margin), 0);
        EXPECT_EQ(far_ink(clean, holed, reach, margin), 0);
        continue;
      }
      long differ = 0, inside = 0;
      for (int y = 0; y < clean.height; ++y)
        for (int x = 0; x < clean.width; ++x) {
          const bool same = std::equal(clean.at(x, y), clean.at(x, y) + 3, holed.at(x, y));
          const bool hole = x >= margin[0] && x <= margin[2] && y >= margin[1] && y <= margin[3];
          if (same) continue;
          if (hole)
            ++inside;
          else
            ++differ;
        }
      EXPECT_EQ(differ, 0);
      // The hole shows: its lines or bands are missing.
      EXPECT_GT(inside, 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Routines, MissingPictureTest, ::testing::Range(0, kRoutineCount),
                         [](const ::testing::TestParamInfo<int> &info) {
                           std::string name = routine(info.param).name;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

}  // namespace
