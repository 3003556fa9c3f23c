// Filled areas: the shading patterns, the scan-line hatcher, areaf, trifll,
// point and recfll, checked on the lines they draw (GKSKEL, HPGL) and on
// renders of PDF and PostScript fills.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <regex>

#include "draw/areas.h"
#include "draw/draw.h"
#include "draw/fill_geometry.h"
#include "draw/pdf_ps_render.h"
#include "draw/primitives.h"
#include "kernel/kernel.h"
#include "support/test_support.h"

namespace {

class FillTest : public KelvorTest {
 protected:
  // A square GKSKEL page of 1000 x 1000 plot units.
  void open_square(const char *format = "GKSK", const char *file = "plot.out") {
    metafl(format);
    setfil(file);
    page(1001, 1001);
    capture_stdout([] { kelini(); });
    st = current_global_state();
    ASSERT_EQ(st->level, 1);
  }
  void close() {
    capture_stdout([] { kelfin(); });
  }
  void area(const std::vector<int> &xs, const std::vector<int> &ys) {
    areaf(xs.data(), ys.data(), static_cast<int>(xs.size()));
  }
  GlobalState *st = nullptr;
};

// A concave polygon: an L with a notch.
const std::vector<int> kLx = {100, 700, 700, 400, 400, 250, 250, 100};
const std::vector<int> kLy = {100, 100, 300, 300, 800, 800, 500, 500};

std::vector<double> dbl(const std::vector<int> &v) { return std::vector<double>(v.begin(), v.end()); }

// Where a plot point of a square page of 1000 plot units lands in a render at
// dpi: PDF pages end at the bottom of the image; PostScript
// drawings lie in their bounding box on the A4 sheet Ghostscript renders.
struct RenderMap {
  double left = 0, top = 0, dpi = 72;
  int px(double x) const { return static_cast<int>(left + x * dpi / 254); }
  int py(double y) const { return static_cast<int>(top + y * dpi / 254); }
};

RenderMap render_map(const std::string &file, const GreyImage &image, int dpi) {
  RenderMap m;
  m.dpi = dpi;
  std::string text = read_file(file);
  size_t at = text.find("%%BoundingBox:");
  if (text.compare(0, 4, "%PDF") == 0 || at == std::string::npos) {
    // The media box is rounded up to whole points at its top.
    m.top = image.height - 1000 * dpi / 254.0;
    return m;
  }
  int llx = 0, lly = 0, urx = 0, ury = 0;
  std::sscanf(text.c_str() + at + 14, "%d %d %d %d", &llx, &lly, &urx, &ury);
  m.left = llx * dpi / 72.0;
  m.top = image.height - ury * dpi / 72.0;
  return m;
}

}  // namespace

TEST_F(FillTest, PatternModel) {
  open_square();
  struct Case {
    int n, angle, kind, digit, cross;
    double spacing;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0, 0.9999899864196777},  {1, 45, 1, 5, 0, 26.999900817871094},
      {2, 150, 4, 5, 0, 1.0},               {4, 45, 4, 5, 0, 1.0},
      {5, 45, 1, 5, 1, 26.999900817871094}, {6, 135, 2, 1, 0, 20.0},
      {8, 30, 1, 4, 0, 21.999900817871094}, {11, 45, 3, 1, 0, 15.0},
      {16, 0, 1, 0, 0, 0.9999899864196777}, {17, 0, 5, 5, 0, 26.999900817871094},
  };
  for (const Case &c : cases) {
    shdpat(c.n);
    EXPECT_EQ(getpat(), c.n);
    EXPECT_EQ(st->hatch_angle, c.angle) << c.n;
    EXPECT_EQ(st->shade_kind, c.kind) << c.n;
    EXPECT_EQ(st->shade_spacing_digit, c.digit) << c.n;
    EXPECT_EQ(st->hatch_cross, c.cross) << c.n;
    EXPECT_DOUBLE_EQ(st->hatch_spacing, c.spacing) << c.n;
  }
  // Group counts of kinds 2, 3 and 4.
  shdpat(6);
  EXPECT_EQ(st->hatch_group_lines, 2);
  EXPECT_EQ(st->hatch_group_gap, 1);
  shdpat(4);
  EXPECT_EQ(st->hatch_group_lines, 8);
  EXPECT_EQ(st->hatch_group_gap, 29);

  // A code is taken as it is; mypat packs its values.
  shdpat(45150);
  EXPECT_EQ(getpat(), 45150);
  EXPECT_DOUBLE_EQ(st->hatch_spacing, 26.999900817871094);
  mypat(45, 1, 5, 1);
  EXPECT_EQ(getpat(), 45151);
  EXPECT_EQ(st->hatch_cross, 1);
  std::string out = capture_stdout([] { mypat(180, 1, 1, 0); });
  EXPECT_NE(out.find("Warning 2:"), std::string::npos);
  EXPECT_NE(out.find("180"), std::string::npos);
  EXPECT_EQ(getpat(), 45151);
  out = capture_stdout([] { mypat(-1, 8, 10, 2); });
  EXPECT_EQ(count_occurrences(out, "Warning 2:"), 4) << out;
  out = capture_stdout([] { shdpat(-3); });
  EXPECT_NE(out.find("-3"), std::string::npos);
  EXPECT_EQ(getpat(), 45151);

  // The density factor enters at the next selection only.
  shdpat(1);
  shdfac(2);
  EXPECT_DOUBLE_EQ(st->hatch_spacing, 26.999900817871094);
  shdpat(1);
  EXPECT_DOUBLE_EQ(st->hatch_spacing, 2 * 26.999900817871094);
  out = capture_stdout([] { shdfac(0); });
  EXPECT_NE(out.find("Warning 2:"), std::string::npos);
  EXPECT_EQ(st->shade_density_factor, 2);

  // The solid pattern is thinner on WMF output.
  shdfac(1);
  st->device_code = 221;
  select_shade_pattern(st, 16);
  EXPECT_DOUBLE_EQ(st->hatch_spacing, 0.3999899923801422);
  st->device_code = 201;
  close();
}

TEST_F(FillTest, SortIsStableForAnySize) {
  std::mt19937 rng(7);
  for (int n : {1, 2, 3, 7, 100, 1000, 1 << 20}) {
    std::vector<double> v(n);
    for (double &x : v) x = static_cast<double>(rng() % 50);  // many equal values
    std::vector<int> link(n + 20);
    sort_vertex_list(v.data(), n, link.data(), n + 20);
    int count = 0;
    int prev = 0;
    for (int i = link[n]; i != 0; i = link[i - 1]) {
      if (prev != 0) {
        ASSERT_LE(v[prev - 1], v[i - 1]);
        if (v[prev - 1] == v[i - 1]) ASSERT_LT(prev, i) << "equal values keep index order";
      }
      prev = i;
      ASSERT_LE(++count, n);
    }
    EXPECT_EQ(count, n);
  }
  double two[2] = {5, 5};
  int link[3];
  sort_vertex_list(two, 2, link, 3);
  EXPECT_EQ(link[2], 1);
  EXPECT_EQ(link[0], 2);
  EXPECT_EQ(link[1], 0);
}

namespace {
std::vector<Seg> g_segments;
std::vector<std::pair<double, int>> g_lines;  // scan line y and whether it was skipped
void collect(GlobalState *st, double xs[2], double ys[2]) {
  g_segments.push_back({xs[0], ys[0], xs[1], ys[1], 0});
  g_lines.push_back({ys[0], st->hatch_line_skipped});
}
}  // namespace

TEST_F(FillTest, ScanLinesThroughVertices) {
  open_square();
  // A diamond whose top and bottom vertices lie on scan lines: the top vertex
  // gives two equal crossings, which cancel; the side vertices one each.
  const double x[4] = {0, 10, 0, -10}, y[4] = {0, 10, 20, 10};
  int links[4 + 20 + 110];
  double crossings[100];
  st->shade_kind = 1;
  g_segments.clear();
  hatch_polygon(st, 4, x, y, 10, 24, links, 100, crossings, 110, links + 24, collect);
  ASSERT_EQ(g_segments.size(), 1u);
  EXPECT_EQ(g_segments[0].y1, 10);
  EXPECT_EQ(g_segments[0].x1, 10);  // from the larger to the smaller x
  EXPECT_EQ(g_segments[0].x2, -10);
  EXPECT_EQ(st->hatching_active, 0);

  // Groups of pattern 6 (two lines, one skipped; the first group has one
  // line fewer) and bands of pattern 4 (8 lines, 29 skipped).
  const double rx[4] = {0, 100, 100, 0}, ry[4] = {0, 0, 999, 999};
  auto pattern_lines = [&](int pattern) {
    select_shade_pattern(st, pattern);
    g_lines.clear();
    hatch_polygon(st, 4, rx, ry, st->hatch_spacing, 24, links, 100, crossings, 110, links + 24, collect);
    std::string seq;
    for (auto &l : g_lines) seq += l.second ? '-' : '#';
    return seq;
  };
  EXPECT_EQ(pattern_lines(6).substr(0, 10), "#-##-##-##");
  std::string bands = pattern_lines(4);
  EXPECT_EQ(bands.substr(0, 7 + 29 + 8 + 1), std::string(7, '#') + std::string(29, '-') + std::string(8, '#') + "-");
  close();
}

TEST_F(FillTest, HatchLinesStayInsideAndFollowThePattern) {
  open_square();
  noarln();
  const std::vector<double> px = dbl(kLx), py = dbl(kLy);
  // Expected line directions of each numbered pattern: angle and, with the
  // cross flag, the crossing pass.
  const int angle_of[18] = {0, 45, 150, 135, 45, 45, 135, 45, 30, 45, 0, 45, 70, 45, 0, 45, 0, 0};
  std::map<int, std::vector<Seg>> per_pattern;
  for (int n = 1; n < 18; ++n) {
    shdpat(n);
    capture_stdout([&] { area(kLx, kLy); });
    // Each pattern in its own colour, so its lines can be told apart.
    set_colour(st, n);
  }
  close();
  std::vector<Seg> segs = gkskel_segments("plot.out");
  // Lines drawn between two colour records belong to the pattern selected then.
  int pattern = 1;
  for (const Seg &s : segs) {
    pattern = s.colour <= 0 || s.colour > 17 ? 1 : s.colour + 1;
    per_pattern[pattern].push_back(s);
  }
  for (int n = 1; n < 18; ++n) {
    SCOPED_TRACE(n);
    const std::vector<Seg> &lines = per_pattern[n];
    ASSERT_FALSE(lines.empty());
    const int a = angle_of[n];
    const bool cross = n == 5 || n == 7 || n == 9 || n == 10 || n == 13 || n == 14;
    const int b = a < 90 ? a + 90 : 180 - a;
    for (const Seg &s : lines) {
      EXPECT_TRUE(inside_or_on(px, py, s.x1, s.y1, 0.05)) << s.x1 << "," << s.y1;
      EXPECT_TRUE(inside_or_on(px, py, s.x2, s.y2, 0.05)) << s.x2 << "," << s.y2;
      EXPECT_TRUE(inside_or_on(px, py, (s.x1 + s.x2) / 2, (s.y1 + s.y2) / 2, 0.05));
      // Short pieces have no precise direction; the outline of the solid
      // pattern runs along the border.
      if (s.length() < 5 || distance_to_border(px, py, (s.x1 + s.x2) / 2, (s.y1 + s.y2) / 2) < 0.05) continue;
      double t = page_angle(s);
      bool ok = std::fabs(t - a) < 0.05 || std::fabs(t - a) > 179.95;
      if (cross) ok = ok || std::fabs(t - b) < 0.05 || std::fabs(t - b) > 179.95;
      EXPECT_TRUE(ok) << "angle " << t;
    }
  }
}

TEST_F(FillTest, CoverageOfTheEighteenPatterns) {
  // A square of 600 x 600: the length of the hatch lines is the area over the
  // spacing, times the share of lines drawn in groups, the share of dashes,
  // and 2 for crossed patterns.
  open_square();
  noarln();
  const std::vector<int> sx = {200, 800, 800, 200}, sy = {200, 200, 800, 800};
  struct Expect {
    double spacing, share;
    int passes;
  };
  const double d1 = 26.999900817871094;
  const Expect expect[18] = {
      {1, 0, 0},        {d1, 1, 1},        {1, 8.0 / 37, 1}, {d1, 1, 1},      {1, 8.0 / 37, 1},
      {d1, 1, 2},       {20, 2.0 / 3, 1},  {1, 8.0 / 37, 2}, {21.9999, 1, 1}, {20, 2.0 / 3, 2},
      {d1, 1, 2},       {15, 3.0 / 4, 1},  {1, 8.0 / 47, 1}, {15, 3.0 / 4, 2}, {1, 8.0 / 37, 2},
      {20, 2.0 / 3, 1}, {0.99999, 1, 1},   {d1, 1.0 / 21, 1},
  };
  for (int n = 0; n < 18; ++n) {
    shdpat(n);
    area(sx, sy);
    set_colour(st, n + 1);
  }
  close();
  // Pattern n is drawn in colour n (pattern 0 in the foreground colour 255).
  std::vector<double> lengths(18, 0);
  for (const Seg &s : gkskel_segments("plot.out")) {
    const int n = s.colour == 255 ? 0 : s.colour;
    if (n >= 0 && n < 18) lengths[n] += s.length();
  }
  for (int n = 0; n < 18; ++n) {
    SCOPED_TRACE(n);
    const double want = 600.0 * 600.0 / expect[n].spacing * expect[n].share * expect[n].passes;
    if (want == 0) {
      EXPECT_EQ(lengths[n], 0);
    } else {
      EXPECT_NEAR(lengths[n], want, 0.08 * want);
    }
  }
}

TEST_F(FillTest, HpglHatchLinesStayInside) {
  metafl("HPGL");
  setfil("plot.hpg");
  page(1001, 1001);
  capture_stdout([] { kelini(); });
  GlobalState *g = current_global_state();
  const double s = g->plot_to_pixel_scale;
  noarln();
  shdpat(5);
  area(kLx, kLy);
  capture_stdout([] { kelfin(); });
  std::string text = read_file("plot.hpg");
  std::regex cmd("(PU|PD)(-?[0-9]+),(-?[0-9]+);");
  const std::vector<double> px = dbl(kLx), py = dbl(kLy);
  int draws = 0;
  double lx = 0, ly = 0;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), cmd); it != std::sregex_iterator(); ++it) {
    double x = std::stod((*it)[2]) / s, y = 1000 - std::stod((*it)[3]) / s;
    if ((*it)[1] == "PD") {
      ++draws;
      EXPECT_TRUE(inside_or_on(px, py, x, y, 1.0 / s + 0.01)) << x << "," << y;
      EXPECT_TRUE(inside_or_on(px, py, (x + lx) / 2, (y + ly) / 2, 1.0 / s + 0.01));
    }
    lx = x;
    ly = y;
  }
  EXPECT_GT(draws, 20);
  std::string out;
  EXPECT_EQ(run_command("hp2xx -q -m pbm -f plot.pbm plot.hpg", &out), 0) << out;
}

TEST_F(FillTest, EvenOddRuleOnAStar) {
  // A pentagram: the inner pentagon is covered twice and stays empty.
  std::vector<int> xs, ys;
  for (int k = 0; k < 5; ++k) {
    double t = 3.141592653589793 / 2 + k * 4 * 3.141592653589793 / 5;
    xs.push_back(static_cast<int>(std::lround(500 + 400 * std::cos(t))));
    ys.push_back(static_cast<int>(std::lround(500 - 400 * std::sin(t))));
  }
  // Hatched on GKSKEL: no solid-fill line passes near the centre, but lines
  // cross the tips.
  open_square();
  noarln();
  shdpat(16);
  area(xs, ys);
  close();
  int centre = 0, tip = 0;
  for (const Seg &s : gkskel_segments("plot.out")) {
    if (std::fabs(s.y1 - 500) < 1 && std::min(s.x1, s.x2) < 500 && std::max(s.x1, s.x2) > 500) ++centre;
    if (std::fabs(s.y1 - 150) < 1) ++tip;
  }
  EXPECT_EQ(centre, 0);
  EXPECT_GT(tip, 0);

  // Filled by PDF and PostScript themselves: the centre renders white, the
  // tips black.
  for (const char *format : {"PDF", "EPS"}) {
    SCOPED_TRACE(format);
    const std::string file = std::string("star.") + (format[0] == 'P' ? "pdf" : "eps");
    metafl(format);
    setfil(file.c_str());
    page(1001, 1001);
    capture_stdout([] { kelini(); });
    color("FORE");
    noarln();
    shdpat(16);
    area(xs, ys);
    capture_stdout([] { kelfin(); });
    GreyImage image = format[0] == 'P' ? render_pdf(file, 72) : render_ps(file, 72);
    ASSERT_TRUE(image.ok());
    RenderMap map = render_map(file, image, 72);
    EXPECT_GT(image.at(map.px(500), map.py(500)), 200);
    EXPECT_LT(image.at(map.px(500), map.py(160)), 64);
    EXPECT_LT(image.at(map.px(300), map.py(400)), 64);
    if (format[0] == 'E') {
      std::string out;
      EXPECT_EQ(run_command("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage '" + file + "'", &out), 0) << out;
    }
  }
}

TEST_F(FillTest, FilledPolygonsCoverTheirArea) {
  // A right triangle and a square, filled by PDF and PostScript; the dark
  // pixels match the area and lie where the polygon was drawn.
  for (const char *format : {"PDF", "POST"}) {
    SCOPED_TRACE(format);
    const bool pdf = format[1] == 'D';
    const std::string file = pdf ? "fill.pdf" : "fill.ps";
    metafl(format);
    setfil(file.c_str());
    page(1001, 1001);
    capture_stdout([] { kelini(); });
    setclr(intrgb(0, 0, 0));
    noarln();
    shdpat(16);
    const int tx[3] = {100, 500, 100}, ty[3] = {100, 500, 500};
    areaf(tx, ty, 3);
    const int qx[4] = {600, 900, 900, 600}, qy[4] = {600, 600, 900, 900};
    areaf(qx, qy, 4);
    std::string text = read_file(file);
    capture_stdout([] { kelfin(); });
    if (!pdf) {
      EXPECT_NE(read_file(file).find("eofill"), std::string::npos);
    }
    const int dpi = 127;  // two plot units per pixel
    GreyImage image = pdf ? render_pdf(file, dpi) : render_ps(file, dpi);
    ASSERT_TRUE(image.ok());
    RenderMap map = render_map(file, image, dpi);
    // Dark pixels in a window of plot units.
    auto dark_in = [&](int x1, int y1, int x2, int y2) {
      int n = 0;
      for (int y = map.py(y1); y < map.py(y2); ++y)
        for (int x = map.px(x1); x < map.px(x2); ++x)
          if (image.at(x, y) < 128) ++n;
      return n;
    };
    EXPECT_NEAR(dark_in(50, 50, 550, 550), 200 * 200 / 2, 200 * 200 / 2 * 0.04);
    EXPECT_NEAR(dark_in(560, 560, 940, 940), 150 * 150, 150 * 150 * 0.04);
    EXPECT_LT(image.at(map.px(200), map.py(400)), 128);  // inside the triangle
    EXPECT_GT(image.at(map.px(400), map.py(200)), 128);  // beyond its hypotenuse
  }
  std::string out;
  EXPECT_EQ(run_command("qpdf --check fill.pdf", &out), 0) << out;
  EXPECT_EQ(run_command("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage fill.ps", &out), 0) << out;
}

TEST_F(FillTest, SolidPolygonWithoutHardwareShadingIsHatched) {
  open_square("POST", "plot.ps");
  shdpat(16);
  st->hardware_shading = 0;
  area({100, 500, 500}, {100, 100, 500});
  st->hardware_shading = 1;
  shdpat(1);
  area({100, 500, 500}, {100, 100, 500});  // any other pattern is hatched too
  close();
  std::string ps = read_file("plot.ps");
  EXPECT_EQ(ps.find("eofill"), std::string::npos);
  std::string out;
  EXPECT_EQ(run_command("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage plot.ps", &out), 0) << out;
}

TEST_F(FillTest, AreafEdgeCases) {
  open_square();
  // No points: a warning and nothing read or drawn.
  int none[1] = {0};
  std::string out = capture_stdout([&] { areaf(none, none, 0); });
  EXPECT_NE(out.find("Warning 2:"), std::string::npos);
  out = capture_stdout([&] { areaf(none, none, -5); });
  EXPECT_NE(out.find("-5"), std::string::npos);
  // All points equal: a zero-length line and no fill.
  shdpat(16);
  area({300, 300, 300}, {300, 300, 300});
  // With the outline off and pattern 0 nothing at all.
  noarln();
  shdpat(0);
  area({600, 600}, {600, 600});
  area({100, 200, 200}, {100, 100, 200});
  close();
  Metafile m = read_gkskel(read_file("plot.out"), 1000, 1000);
  int moves = 0, draws = 0;
  for (const MetafileOp &op : m.ops) {
    if (op.kind == 'M') ++moves;
    if (op.kind == 'D') {
      ++draws;
      EXPECT_NEAR(op.x, 300, 1e-3);
      EXPECT_NEAR(op.y, 300, 1e-3);
    }
  }
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(draws, 1);
}

// Points at the ends of the int range with the origin at the bottom: the
// page height minus the point is formed without int overflow (checked under
// UBSan) for areas, lines and shielded regions, and the area is drawn.
TEST_F(FillTest, PointsAtTheEndsOfTheIntRangeWithTheOriginAtTheBottom) {
  open_square();
  pagorg("BOTT");
  shdpat(16);
  const int xs[3] = {100, 900, 500}, ys[3] = {INT_MIN, INT_MIN, INT_MAX};
  const std::string out = capture_stdout([&] {
    areaf(xs, ys, 3);
    line(100, INT_MIN, 900, INT_MAX);
    shlrec(100, INT_MIN, 10, 10);
  });
  EXPECT_EQ(out.find("Warning"), std::string::npos) << out;
  close();
  EXPECT_FALSE(read_gkskel(read_file("plot.out"), 1000, 1000).ops.empty());
}

TEST_F(FillTest, LargeAndTangledPolygons) {
  open_square();
  noarln();
  shdpat(1);
  // 300000 vertices on a circle: the sort of the hatcher serves any size.
  const int n = 300000;
  std::vector<int> cx(n), cy(n);
  for (int i = 0; i < n; ++i) {
    double t = 2 * 3.141592653589793 * i / n;
    cx[i] = static_cast<int>(std::lround(500 + 300 * std::cos(t)));
    cy[i] = static_cast<int>(std::lround(500 + 300 * std::sin(t)));
  }
  areaf(cx.data(), cy.data(), n);

  // A comb of 60 teeth below its back: 120 crossings on one horizontal scan
  // line are more than the hatcher holds: warning 26 and a partial fill.
  setclr(5);
  mypat(0, 1, 5, 0);
  std::vector<int> kx, ky;
  for (int t = 0; t < 60; ++t) {
    kx.insert(kx.end(), {100 + 10 * t, 105 + 10 * t});
    ky.insert(ky.end(), {100, 400});
  }
  kx.insert(kx.end(), {700, 700, 100});
  ky.insert(ky.end(), {400, 20, 20});
  std::string out = capture_stdout([&] { areaf(kx.data(), ky.data(), static_cast<int>(kx.size())); });
  EXPECT_NE(out.find("Warning 26:"), std::string::npos) << out;
  EXPECT_NE(out.find("101"), std::string::npos);
  EXPECT_EQ(st->hatching_active, 0);
  close();
  int circle = 0, comb = 0;
  for (const Seg &s : gkskel_segments("plot.out")) {
    if (s.colour == 5) {
      ++comb;
      EXPECT_LT(s.y1, 100);  // only the lines across the back of the comb
    } else {
      ++circle;
      EXPECT_LE(std::hypot((s.x1 + s.x2) / 2 - 500, (s.y1 + s.y2) / 2 - 500), 301);
    }
  }
  EXPECT_GT(circle, 15);
  EXPECT_GT(comb, 0);
}

TEST_F(FillTest, MissingPointsAreDropped) {
  open_square();
  shdpat(16);
  // A square with a NaN and an infinite vertex: the rest is filled, and
  // nothing waits for ever.
  double x[6] = {100, 200, NAN, 200, 100, INFINITY};
  double y[6] = {100, 100, 150, 200, 200, 50};
  fill_polygon(st, x, y, 6);
  fill_rectangle(st, NAN, 0, 100, 100, 1);
  close();
  std::vector<Seg> segs = gkskel_segments("plot.out");
  ASSERT_GT(segs.size(), 90u);
  for (const Seg &s : segs) {
    EXPECT_TRUE(std::isfinite(s.x1) && std::isfinite(s.y1));
    EXPECT_GE(std::min(s.x1, s.x2), 99.99);
    EXPECT_LE(std::max(s.y1, s.y2), 200.01);
  }
}

TEST_F(FillTest, RectanglesPointsAndTriangles) {
  open_square();
  setclr(7);
  // recfll(10, 10, 5, 5, 3) fills 10..14 x 10..14 in colour 3 and restores 7.
  recfll(10, 10, 5, 5, 3);
  point(100, 100, 10, 6, 4);
  EXPECT_EQ(getclr(), 7);
  // trifll fills in the current colour with the solid pattern and keeps the
  // pattern that was selected.
  shdpat(3);
  const double tx[3] = {300, 500, 300}, ty[3] = {300, 300, 500};
  trifll(tx, ty);
  EXPECT_EQ(getpat(), 3);
  close();
  Metafile m = read_gkskel(read_file("plot.out"), 1000, 1000);
  std::vector<int> colours;
  double px = 0, py = 0;
  int colour = 0;
  std::map<int, std::vector<Seg>> by_colour;
  for (const MetafileOp &op : m.ops) {
    if (op.kind == 'C') {
      colours.push_back(op.colour);
      colour = op.colour;
    } else {
      if (op.kind == 'D') by_colour[colour].push_back({px, py, op.x, op.y, colour});
      px = op.x;
      py = op.y;
    }
  }
  // Foreground at kelini, 7, the rectangle in 3 and back to 7, the point in 4
  // and back to 7.
  // trifll sets its colour, the current one, again.
  EXPECT_EQ(colours, (std::vector<int>{255, 7, 3, 7, 4, 7, 7}));
  ASSERT_FALSE(by_colour[3].empty());
  for (const Seg &s : by_colour[3]) {
    EXPECT_NEAR(std::min(s.x1, s.x2), 10, 1e-3);
    EXPECT_NEAR(std::max(s.x1, s.x2), 14, 1e-3);
    EXPECT_GE(s.y1, 10 - 1e-3);
    EXPECT_LE(s.y1, 14 + 1e-3);
  }
  for (const Seg &s : by_colour[4]) {
    EXPECT_NEAR(std::min(s.x1, s.x2), 95, 1e-3);
    EXPECT_NEAR(std::max(s.x1, s.x2), 105, 1e-3);
  }
  const std::vector<double> tpx = {300, 500, 300}, tpy = {300, 300, 500};
  ASSERT_GT(by_colour[7].size(), 100u);
  for (const Seg &s : by_colour[7]) {
    EXPECT_TRUE(inside_or_on(tpx, tpy, s.x1, s.y1, 0.05));
    EXPECT_TRUE(inside_or_on(tpx, tpy, s.x2, s.y2, 0.05));
  }
}

TEST_F(FillTest, ZeroWidthRectangleOnPostScriptStillShows) {
  open_square("POST", "plot.ps");
  recfll(200, 200, 1, 100, intrgb(1, 0, 0));
  close();
  std::string ps = read_file("plot.ps");
  // Width 1 in plot units: corners 200 and 200 (the last column is the first);
  // the device corners are moved apart by 2 each way.
  std::smatch m;
  ASSERT_TRUE(std::regex_search(ps, m, std::regex("(-?[0-9]+) (-?[0-9]+) (-?[0-9]+) (-?[0-9]+) 255 0 0 e ")));
  EXPECT_EQ(std::stoi(m[3]) - std::stoi(m[1]), 4);
  std::string out;
  EXPECT_EQ(run_command("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage plot.ps", &out), 0) << out;
}

TEST_F(FillTest, SvgIpeAndWmfPolygons) {
  // Inside the clipping window the writers fill the polygon themselves; with
  // a vertex outside it the polygon is hatched, which clips it.
  for (const char *format : {"SVG", "IPE", "WMF"}) {
    SCOPED_TRACE(format);
    const std::string file = std::string("poly.") + (format[0] == 'S' ? "svg" : format[0] == 'I' ? "ipe" : "wmf");
    metafl(format);
    setfil(file.c_str());
    page(1001, 1001);
    capture_stdout([] { kelini(); });
    setclr(intrgb(1, 0, 0));
    noarln();
    shdpat(16);
    area({100, 400, 400, 100}, {100, 100, 400, 400});
    clpwin(0, 0, 600, 600);
    area({500, 700, 500}, {500, 500, 550});  // reaches beyond x = 599
    capture_stdout([] { kelfin(); });
    std::string text = read_file(file);
    std::string out;
    if (format[0] == 'S') {
      EXPECT_EQ(count_occurrences(text, "<polygon fill=\"#ff0000\" points=\""), 1);
      EXPECT_EQ(run_command("xmllint --noout " + file, &out), 0) << out;
      EXPECT_EQ(run_command("rsvg-convert -o poly.png " + file, &out), 0) << out;
    } else if (format[0] == 'I') {
      EXPECT_EQ(count_occurrences(text, "<path layer=\"alpha\" fill=\"1 0 0\" stroke=\"1 0 0\">"), 1);
      EXPECT_EQ(run_command("xmllint --noout " + file, &out), 0) << out;
    } else {
      EXPECT_EQ(run_command("wmf2svg -o poly_wmf.svg " + file, &out), 0) << out;
      std::string svg = read_file("poly_wmf.svg");
      EXPECT_NE(svg.find("polygon"), std::string::npos);
    }
  }
}
