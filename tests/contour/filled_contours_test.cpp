// Filled contours read back through pdftoppm renders: band areas of analytic
// fields against the exact level sets and matplotlib's contourf, the cell and
// polygon methods against each other, confll on a triang triangulation, the
// outer-band and band-colour modes, and no paper between neighbouring cells.
// Then the mended faults: missing levels, colour positions past conclr's
// table, bad vertex numbers, triangles across many levels and long closed
// lines of the polygon method.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "contour/colour_fixture.h"
#include "draw/pdf_ps_render.h"
#include "raster/image_check.h"

namespace {

using Field = std::function<double(double, double)>;

class FilledContourTest : public ColourPlotTest {
 protected:
  static constexpr int kDpi = 150;

  void open_pdf(const char *file = "plot.pdf") {
    open("PDF", file);
    scale_ = st_->plot_to_pixel_scale;
    media_height_ = st_->pdf_state->media_height;
  }
  int pixel_x(double x, int dpi = kDpi) const { return static_cast<int>(x * scale_ * dpi / 72.0); }
  int pixel_y(double y, int dpi = kDpi) const {
    return static_cast<int>((media_height_ - (kPage - y) * scale_) * dpi / 72.0);
  }
  // The user point at the centre of a pixel.
  double user_x(int column) const {
    const double plot = (column + 0.5) * 72.0 / kDpi / scale_;
    return (plot - kAxisX) * 10.0 / (kLength - 1);
  }
  double user_y(int row) const {
    const double plot = kPage - (media_height_ - (row + 0.5) * 72.0 / kDpi) / scale_;
    return (kAxisY - plot) * 10.0 / (kLength - 1);
  }
  // The pixels whose centres lie inside the axis rectangle.
  void pixel_range(int *c0, int *c1, int *r0, int *r1) const {
    *c0 = pixel_x(px(0)) + 1, *c1 = pixel_x(px(10)) - 1;
    *r0 = pixel_y(py(10)) + 1, *r1 = pixel_y(py(0)) - 1;
  }
  static bool near(const unsigned char *p, const int rgb[3], int tolerance = 24) {
    for (int c = 0; c < 3; ++c)
      if (std::abs(p[c] - rgb[c]) > tolerance) return false;
    return true;
  }
  static bool paper(const unsigned char *p) { return p[0] == 255 && p[1] == 255 && p[2] == 255; }

  double scale_ = 0;
  int media_height_ = 0;
};

constexpr int kGrid = 200;
// Well separated entries of the colour table, one per level.
const int kBandColours[6] = {30, 70, 110, 150, 190, 230};

struct AnalyticField {
  const char *name;
  Field f;
  std::vector<double> levels;
};

const AnalyticField kFields[] = {
    {"paraboloid", [](double x, double y) { return 1.0 - ((x - 5) * (x - 5) + (y - 5) * (y - 5)) / 25.0; },
     {0.1, 0.3, 0.5, 0.7, 0.9}},
    {"tilted plane", [](double x, double y) { return x + 0.5 * y; }, {2, 5, 8, 11, 13}},
    {"saddle", [](double x, double y) { return (x - 5) * (y - 5) / 5.0; }, {-3, -1.5, 0, 1.5, 3}},
    // A ring wall round a crater: the upper bands are rings with lower ground
    // inside them.
    {"crater",
     [](double x, double y) {
       const double r = std::hypot(x - 5, y - 5) - 3;
       return std::exp(-r * r / 2);
     },
     {0.1, 0.3, 0.5, 0.7, 0.9}},
};

int band_of(double z, const std::vector<double> &levels) {
  int k = 0;
  while (k < static_cast<int>(levels.size()) && z > levels[k]) ++k;
  return k;
}

struct Grid {
  std::vector<double> x, y, z;
};
Grid sample(const Field &f, int n = kGrid) {
  Grid g;
  for (int i = 0; i < n; ++i) g.x.push_back(10.0 * i / (n - 1));
  g.y = g.x;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) g.z.push_back(f(g.x[i], g.y[j]));
  return g;
}

// matplotlib's contourf band areas (fractions of the square) of a grid.
std::vector<double> matplotlib_areas(const Grid &g, const std::vector<double> &levels) {
  {
    std::FILE *out = std::fopen("grid.txt", "w");
    std::fprintf(out, "%zu %zu\n", g.x.size(), g.y.size());
    for (double l : levels) std::fprintf(out, "%.17g ", l);
    std::fprintf(out, "\n");
    for (size_t i = 0; i < g.x.size(); ++i) {
      for (size_t j = 0; j < g.y.size(); ++j) std::fprintf(out, "%.17g ", g.z[i * g.y.size() + j]);
      std::fprintf(out, "\n");
    }
    std::fclose(out);
  }
  std::string text;
  if (run_command("/usr/bin/python3 " KELVOR_SOURCE_DIR "/tests/contour/filled_reference.py grid.txt", &text) != 0)
    return {};
  std::istringstream in(text);
  std::vector<double> areas;
  for (double a; in >> a;) areas.push_back(a);
  return areas;
}

}  // namespace

// The bands between the levels, rendered: per band the share of the axis
// rectangle in the band's colour against the exact level set (sampled at the
// pixel centres) and against matplotlib, by both methods (the polygon
// method's bands meet the grid border and enclose lower ground); the cell
// and polygon renders agree band by band away from the band edges.
class FilledFieldTest : public FilledContourTest, public ::testing::WithParamInterface<int> {};

TEST_P(FilledFieldTest, BandAreasMatchTheLevelSetsAndMatplotlib) {
  const AnalyticField &field = kFields[GetParam()];
  const Grid g = sample(field.f);
  const int nlev = static_cast<int>(field.levels.size());
  const std::vector<double> reference = matplotlib_areas(g, field.levels);
  ASSERT_EQ(reference.size(), static_cast<size_t>(nlev - 1)) << field.name;
  std::vector<std::vector<int>> masks;
  std::vector<int> exact_band;  // per pixel of the axis rectangle
  for (const char *method : {"CELL", "POLY"}) {
    SCOPED_TRACE(std::string(field.name) + " " + method);
    open_pdf();
    system();
    run([&] {
      shdmod("NONE", "CELL");
      shdmod(method, "CONT");
      conclr(kBandColours, nlev);
      conshd(g.x.data(), kGrid, g.y.data(), kGrid, g.z.data(), field.levels.data(), nlev);
    });
    int rgb[6][3];
    for (int k = 0; k < nlev; ++k) table_rgb(kBandColours[k], rgb[k]);
    close();
    EXPECT_EQ(output_.find("<<<< Warning"), std::string::npos) << output_;
    const ColourImage image = render_pdf_colour("plot.pdf", kDpi);
    ASSERT_TRUE(image.ok());
    int c0, c1, r0, r1;
    pixel_range(&c0, &c1, &r0, &r1);
    std::vector<long> got(nlev + 1, 0), exact(nlev + 1, 0);
    std::vector<int> mask;
    long total = 0;
    for (int r = r0; r <= r1; ++r) {
      for (int c = c0; c <= c1; ++c) {
        ++total;
        const int band = band_of(field.f(user_x(c), user_y(r)), field.levels);
        exact[band] += 1;
        if (masks.empty()) exact_band.push_back(band);
        int found = -1;
        for (int k = 1; k < nlev && found < 0; ++k)
          if (near(image.at(c, r), rgb[k - 1])) found = k;
        if (found > 0) got[found] += 1;
        mask.push_back(found);
      }
    }
    masks.push_back(mask);
    for (int k = 1; k < nlev; ++k) {
      const double share = static_cast<double>(got[k]) / total, want = static_cast<double>(exact[k]) / total;
      EXPECT_NEAR(share, want, 0.02) << "band " << k;
      EXPECT_NEAR(share, reference[k - 1], 0.02) << "band " << k << " against matplotlib";
    }
  }
  if (masks.size() == 2) {
    // Away from the band edges (3 pixels) the two masks agree.
    int c0, c1, r0, r1;
    pixel_range(&c0, &c1, &r0, &r1);
    const int w = c1 - c0 + 1;
    for (int k = 1; k < nlev; ++k) {
      long both = 0, either = 0;
      for (int r = r0 + 3; r <= r1 - 3; ++r) {
        for (int c = c0 + 3; c <= c1 - 3; ++c) {
          const size_t at = static_cast<size_t>(r - r0) * w + (c - c0);
          const int band = exact_band[at];
          bool inner = true;
          for (int d = -3; d <= 3 && inner; d += 3)
            for (int e = -3; e <= 3 && inner; e += 3)
              inner = exact_band[at + static_cast<std::ptrdiff_t>(e) * w + d] == band;
          if (!inner) continue;
          const bool a = masks[0][at] == k, b = masks[1][at] == k;
          both += a && b;
          either += a || b;
        }
      }
      ASSERT_GT(either, 0);
      EXPECT_GE(static_cast<double>(both) / either, 0.95) << "band " << k;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Fields, FilledFieldTest, ::testing::Range(0, static_cast<int>(std::size(kFields))),
                         [](const ::testing::TestParamInfo<int> &info) {
                           std::string name = kFields[info.param].name;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

// confll on the triangles of triang over scattered points of the paraboloid
// (with the square's corners): the same band areas.
TEST_F(FilledContourTest, TriangulatedBandAreasMatchTheLevelSet) {
  const AnalyticField &field = kFields[0];
  const int n = 6000, nlev = static_cast<int>(field.levels.size());
  std::vector<double> x(n + 3), y(n + 3), z(n);
  unsigned seed = 7;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return ((seed >> 8) % 100001) / 10000.0;
  };
  for (int i = 0; i < n; ++i) {
    x[i] = i < 4 ? 10.0 * (i % 2) : next();
    y[i] = i < 4 ? 10.0 * (i / 2) : next();
    z[i] = field.f(x[i], y[i]);
  }
  std::vector<int> i1(2 * n + 1), i2(2 * n + 1), i3(2 * n + 1);
  open_pdf();
  system();
  int ntri = 0;
  run([&] {
    ntri = triang(x.data(), y.data(), n, i1.data(), i2.data(), i3.data(), 2 * n + 1);
    shdmod("NONE", "CELL");
    conclr(kBandColours, nlev);
    confll(x.data(), y.data(), z.data(), n, i1.data(), i2.data(), i3.data(), ntri, field.levels.data(), nlev);
  });
  ASSERT_GT(ntri, n);
  int rgb[6][3];
  for (int k = 0; k < nlev; ++k) table_rgb(kBandColours[k], rgb[k]);
  close();
  EXPECT_EQ(output_.find("<<<< Warning"), std::string::npos) << output_;
  // Without anti-aliasing: the seams of anti-aliased neighbouring triangles
  // are mixtures with the paper, which no band colour matches.
  ASSERT_EQ(run_command("pdftoppm -aa no -aaVector no -r " + std::to_string(kDpi) +
                        " -f 1 -l 1 -singlefile plot.pdf rendered"),
            0);
  const ColourImage image = read_ppm_file("rendered.ppm");
  ASSERT_TRUE(image.ok());
  int c0, c1, r0, r1;
  pixel_range(&c0, &c1, &r0, &r1);
  std::vector<long> got(nlev + 1, 0), exact(nlev + 1, 0);
  long total = 0;
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) {
      ++total;
      exact[band_of(field.f(user_x(c), user_y(r)), field.levels)] += 1;
      for (int k = 1; k < nlev; ++k)
        if (near(image.at(c, r), rgb[k - 1])) got[k] += 1;
    }
  }
  for (int k = 1; k < nlev; ++k)
    EXPECT_NEAR(static_cast<double>(got[k]) / total, static_cast<double>(exact[k]) / total, 0.02) << "band " << k;
}

// Every band filled (both outer bands): no paper-white pixel inside the
// axis rectangle, for both grid routines.
TEST_F(FilledContourTest, NeighbouringCellsLeaveNoGap) {
  const AnalyticField &field = kFields[2];
  const Grid g = sample(field.f, 60);
  std::vector<double> xm, ym;
  for (int i = 0; i < 60; ++i)
    for (int j = 0; j < 60; ++j) xm.push_back(g.x[i]), ym.push_back(g.y[j]);
  for (int routine = 0; routine < 2; ++routine) {
    SCOPED_TRACE(routine == 0 ? "conshd" : "conshd2");
    open_pdf();
    system();
    // Many levels, so that cells of two and of more bands occur.
    std::vector<double> levels;
    // Band 0 takes colour 0, the paper colour: the levels start below the data.
    for (int k = 0; k < 40; ++k) levels.push_back(-5.1 + 0.26 * k);
    run([&] {
      if (routine == 0)
        conshd(g.x.data(), 60, g.y.data(), 60, g.z.data(), levels.data(), 40);
      else
        conshd2(xm.data(), ym.data(), g.z.data(), 60, 60, levels.data(), 40);
    });
    close();
    const ColourImage image = render_pdf_colour("plot.pdf", kDpi);
    ASSERT_TRUE(image.ok());
    int c0, c1, r0, r1, white = 0;
    pixel_range(&c0, &c1, &r0, &r1);
    for (int r = r0 + 1; r < r1; ++r)
      for (int c = c0 + 1; c < c1; ++c) {
        white += paper(image.at(c, r));
      }
    EXPECT_EQ(white, 0);
  }
}

// The outer-band modes and the band-colour modes on a ramp z = x with the
// levels 2, 4, 6, 8: the colour of each band's middle (x = 1, 3, 5, 7, 9),
// -1 for a band left empty.  The scale of the call runs over the levels,
// 2 to 8, on the default colours 1 to 254: z = 2 takes colour 1, z = 8
// colour 254, z = d in between 1 + (d - 2) * 254 / 6 cut to an integer.
TEST_F(FilledContourTest, OuterBandAndBandColourModes) {
  const Grid g = sample([](double x, double) { return x; }, 11);
  struct Case {
    const char *outer, *colour;
    bool descending_list;
    // Per band: 'b' below colour, 'a' above colour, 'e' empty, a digit d
    // the scale colour of z = d, a letter from 'p' the list entry p - 'p'.
    const char *want;
  };
  const Case cases[] = {
      {"BOTH", "LOWE", false, "b2468"}, {"UPPE", "LOWE", false, "e2468"}, {"LOWE", "LOWE", false, "b246e"},
      {"NONE", "LOWE", false, "e246e"}, {"BOTH", "MIDD", false, "b3578"}, {"BOTH", "UPPE", false, "2468a"},
      {"NONE", "UPPE", false, "e468e"}, {"BOTH", "LOWE", true, "bsrqp"},
  };
  const int list[4] = {10, 60, 110, 160};
  const int on_scale[9] = {-1, -1, 1, 43, 85, 128, 170, 212, 254};  // by z
  const int below = 255, above = 0;  // black and white: on white paper the two change places
  for (const Case &t : cases) {
    SCOPED_TRACE(std::string(t.outer) + " " + t.colour + (t.descending_list ? " with list" : ""));
    open_pdf();
    system();
    const double ascending[4] = {2, 4, 6, 8}, descending[4] = {8, 6, 4, 2};
    int want[5][3];
    bool empty[5];
    run([&] {
      shdmod(t.outer, "CELL");
      shdmod(t.colour, "COLO");
      if (t.descending_list) conclr(list, 4);
      conshd(g.x.data(), 11, g.y.data(), 11, g.z.data(), t.descending_list ? descending : ascending, 4);
      for (int k = 0; k < 5; ++k) {
        const char w = t.want[k];
        empty[k] = w == 'e';
        const int index = w == 'b'   ? below
                          : w == 'a' ? above
                          : w >= 'p' ? list[w - 'p']
                          : w == 'e' ? 0
                                     : on_scale[w - '0'];
        table_rgb(index, want[k]);
      }
    });
    close();
    const ColourImage image = render_pdf_colour("plot.pdf", kDpi);
    ASSERT_TRUE(image.ok());
    for (int k = 0; k < 5; ++k) {
      const unsigned char *p = image.at(pixel_x(px(1 + 2 * k)), pixel_y(py(5)));
      if (empty[k])
        EXPECT_TRUE(paper(p)) << "band " << k;
      else
        EXPECT_TRUE(near(p, want[k], 8)) << "band " << k << ": " << int(p[0]) << " " << int(p[1]) << " " << int(p[2]);
    }
  }
}

// nlev below 1 and missing levels: warning 2, nothing read or drawn.
TEST_F(FilledContourTest, NoLevelsWarnAndDrawNothing) {
  const Grid g = sample([](double x, double) { return x; }, 3);
  const int i1 = 1, i2 = 2, i3 = 3;
  const double level = 1;
  open();
  system();
  run([&] {
    conshd(g.x.data(), 3, g.y.data(), 3, g.z.data(), &level, 0);
    conshd2(g.x.data(), g.y.data(), g.z.data(), 3, 1, &level, -1);
    confll(g.x.data(), g.y.data(), g.z.data(), 3, &i1, &i2, &i3, 1, nullptr, 1);
  });
  for (const char *name : {"conshd!", "conshd2!", "confll!"})
    EXPECT_NE(output_.find(std::string("Warning 2: Incorrect parameter in ") + name), std::string::npos) << output_;
}

// A band whose level has its caller's position past conclr's list (or past
// 256) takes the colour scale; positions within the list take the list.
TEST_F(FilledContourTest, ColourPositionsPastTheListTakeTheScale) {
  open();
  system();
  const double sorted[3] = {1, 2, 3};
  double positions[3] = {3, 2, 1};  // the levels were given descending
  const int list[2] = {40, 90};
  run([&] { conclr(list, 2); });
  set_z_scaling(st_, 0, 4);
  st_->contour_level_numbers = positions;
  EXPECT_EQ(level_colour(st_, sorted, 3, 1), z_to_colour(st_, 1));  // position 3 of 2
  EXPECT_EQ(level_colour(st_, sorted, 3, 2), 90);
  EXPECT_EQ(level_colour(st_, sorted, 3, 3), z_to_colour(st_, 3));
  std::vector<int> full(256, 7);
  run([&] { conclr(full.data(), 256); });
  positions[0] = 300;
  EXPECT_EQ(level_colour(st_, sorted, 3, 1), z_to_colour(st_, 1));
  EXPECT_EQ(level_colour(st_, sorted, 3, 2), 7);
  st_->contour_level_numbers = nullptr;
  run([&] { conclr(list, 257); });
  EXPECT_NE(output_.find("Warning 2: Incorrect parameter in conclr!"), std::string::npos) << output_;
  EXPECT_EQ(st_->contour_colour_count, 256);
}

// confll: triangles with a vertex number outside 1..n are skipped with one
// warning; a triangle across 60 levels is cut at all of them.
TEST_F(FilledContourTest, ConfllSkipsBadVerticesAndCutsEveryLevel) {
  open_pdf();
  system();
  // z = 6 x over a triangle covering the lower part of the square.
  const double x[3] = {0, 10, 0}, y[3] = {0, 0, 10}, z[3] = {0, 60, 0};
  const int i1[4] = {1, 0, 1, 1}, i2[4] = {4, 2, 2, 2}, i3[4] = {3, 3, 7, 3};
  std::vector<double> levels;
  for (int k = 1; k < 60; ++k) levels.push_back(k);
  std::vector<std::array<int, 3>> want(60);
  run([&] {
    confll(x, y, z, 3, i1, i2, i3, 4, levels.data(), 59);
    for (int k = 1; k < 60; ++k) table_rgb(nzposn(k), want[k].data());
  });
  close();
  size_t warnings = 0;
  for (size_t at = output_.find("Warning 2: Incorrect parameter in confll!"); at != std::string::npos;
       at = output_.find("Warning 2:", at + 1))
    ++warnings;
  EXPECT_EQ(warnings, 1u) << output_;
  const ColourImage image = render_pdf_colour("plot.pdf", kDpi);
  ASSERT_TRUE(image.ok());
  // The band of L[k-1] < z <= L[k] at x = (k - 0.5) / 6, near the bottom;
  // its colour is that of its lower level.
  for (int k = 1; k < 59; ++k) {
    const unsigned char *p = image.at(pixel_x(px((k + 0.5) / 6.0)), pixel_y(py(0.05)));
    EXPECT_TRUE(near(p, want[k].data(), 8)) << "band " << k << ": " << int(p[0]) << " " << int(p[1]) << " " << int(p[2]);
  }
}

// The polygon method fills a closed line of far more than 25000 points: a
// comb of 100 teeth on a 200 x 200 grid, its last tooth filled as well.
TEST_F(FilledContourTest, PolygonMethodFillsLongClosedLines) {
  const int n = 200;
  Grid g;
  for (int i = 0; i < n; ++i) g.x.push_back(10.0 * i / (n - 1));
  g.y = g.x;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const bool spine = j >= 1 && j <= 2 && i >= 1 && i <= n - 2;
      const bool tooth = i % 2 == 1 && i <= n - 2 && j >= 1 && j <= n - 2;
      g.z.push_back(spine || tooth ? 1.0 : -1.0);
    }
  open_pdf();
  system();
  const double level = 0;
  const int colour = 150;
  run([&] {
    shdmod("POLY", "CONT");
    conclr(&colour, 1);
    conshd(g.x.data(), n, g.y.data(), n, g.z.data(), &level, 1);
  });
  int rgb[3];
  table_rgb(colour, rgb);
  close();
  EXPECT_EQ(output_.find("<<<< Warning"), std::string::npos) << output_;
  const ColourImage image = render_pdf_colour("plot.pdf", kDpi);
  ASSERT_TRUE(image.ok());
  // The middle of the last tooth, column n - 3, far along the line.
  const unsigned char *p = image.at(pixel_x(px(g.x[n - 3])), pixel_y(py(8.0)));
  EXPECT_TRUE(near(p, rgb, 8)) << int(p[0]) << " " << int(p[1]) << " " << int(p[2]);
}

// A missing value (NaN) at a grid point: its four cells, across band 0 (where
// NaN falls) and band 1, stay empty; the cells beyond are filled.
TEST_F(FilledContourTest, MissingValuesLeaveTheirCellsEmpty) {
  Grid g = sample([](double, double) { return 5.0; }, 5);
  g.z[2 * 5 + 2] = std::nan("");
  open_pdf();
  system();
  const double level = 1;
  const int colour = 150;
  run([&] {
    conclr(&colour, 1);
    conshd(g.x.data(), 5, g.y.data(), 5, g.z.data(), &level, 1);
  });
  int rgb[3];
  table_rgb(colour, rgb);
  close();
  const ColourImage image = render_pdf_colour("plot.pdf", kDpi);
  ASSERT_TRUE(image.ok());
  EXPECT_TRUE(paper(image.at(pixel_x(px(4.5)), pixel_y(py(5.5)))));
  EXPECT_TRUE(near(image.at(pixel_x(px(1)), pixel_y(py(1))), rgb, 8));
}
