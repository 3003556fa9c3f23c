// curve in its interpolation modes, read back from the own metafile: lines
// broken by missing values and gaps, steps, bars, stems, staircases, filled
// bars, symbols at every n-th point, thick passes, the refusals and the data
// checks, the Smith-chart subdivision, and the figure routines in user
// coordinates inside a real axis system.
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "axes/axes.h"
#include "axes/curve_fixture.h"
#include "contour/contour.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool near(double a, double b, double tol = 0.6) { return std::fabs(a - b) <= tol; }

// The x extent of a piece.
double min_x(const Piece &p) { return *std::min_element(p.x.begin(), p.x.end()); }
double max_x(const Piece &p) { return *std::max_element(p.x.begin(), p.x.end()); }

bool has_vertex(const Piece &p, double x, double y, double tol = 0.6) {
  for (size_t i = 0; i < p.x.size(); ++i)
    if (near(p.x[i], x, tol) && near(p.y[i], y, tol)) return true;
  return false;
}

}  // namespace

// LINE and STAI break at missing values and gaps; BARS does not look at gaps.
TEST_F(CurveTest, MissingValuesAndGapsBreakTheLine) {
  open();
  system();
  run([] { nancrv("ON"); });
  const double x[6] = {1, 2, 3, 4, 5, 6}, y[6] = {1, 2, kNaN, 4, 5, 6};
  const int nan_before = st->nan_point_count;
  run([&] { curve(x, y, 6); });
  EXPECT_EQ(st->nan_point_count, nan_before + 1);
  close();
  std::vector<Piece> p = pieces();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_TRUE(has_vertex(p[0], px(1), py(1)) && has_vertex(p[0], px(2), py(2)));
  EXPECT_TRUE(has_vertex(p[1], px(4), py(4)) && has_vertex(p[1], px(6), py(6)));
  EXPECT_EQ(p[1].x.size(), 3u);

  struct Case {
    const char *mode;
    size_t pieces;
  };
  for (const Case c : {Case{"LINE", 2}, Case{"STAI", 2}, Case{"BARS", 4}}) {
    SCOPED_TRACE(c.mode);
    delglb();
    open();
    system();
    run([&] {
      gapcrv(1.0);
      polcrv(c.mode);
      const double gx[4] = {0, 0.5, 3, 3.5}, gy[4] = {1, 2, 3, 4};
      curve(gx, gy, 4);
    });
    close();
    p = pieces();
    ASSERT_EQ(p.size(), c.pieces);
    if (c.pieces == 2) {
      EXPECT_TRUE(near(max_x(p[0]), px(0.5)));
      EXPECT_TRUE(near(min_x(p[1]), px(3)));
    }
  }
}

// STEP centres each level on its point; x = 0, 2, 4 runs from -1 to 5 with
// risers at 1 and 3.
TEST_F(CurveTest, CentredSteps) {
  open();
  system(-2, 8, 0, 10);
  run([] {
    polcrv("STEP");
    const double x[3] = {0, 2, 4}, y[3] = {1, 3, 2};
    curve(x, y, 3);
  });
  close();
  std::vector<Piece> p = pieces();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_TRUE(near(min_x(p[0]), px(-1)));
  EXPECT_TRUE(near(max_x(p[0]), px(5)));
  for (const auto &v : {std::pair<double, double>{1, 1}, {1, 3}, {3, 3}, {3, 2}, {5, 2}})
    EXPECT_TRUE(has_vertex(p[0], px(v.first), py(v.second))) << v.first << ", " << v.second;
}

// Bars of a relative width reach down to the start of the y scaling; an
// absolute width is in plot units and reaches the lower edge of the system.
TEST_F(CurveTest, BarsStemsAndFilledBars) {
  const double x[3] = {1, 2, 3}, y[3] = {4, 6, 5};
  open();
  system(0, 10, 2, 12);
  run([&] {
    polcrv("BARS");
    barwth(0.5);
    curve(x, y, 3);
  });
  close();
  std::vector<Piece> p = pieces();
  ASSERT_EQ(p.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(has_vertex(p[i], px(x[i] - 0.25), py(2) - 1));
    EXPECT_TRUE(has_vertex(p[i], px(x[i] - 0.25), py(y[i])));
    EXPECT_TRUE(has_vertex(p[i], px(x[i] + 0.25), py(y[i])));
    EXPECT_TRUE(has_vertex(p[i], px(x[i] + 0.25), py(2) - 1));
  }

  delglb();
  open();
  system(0, 10, 2, 12);
  run([&] {
    polcrv("BARS");
    barwth(-20.0);
    curve(x, y, 3);
  });
  close();
  p = pieces();
  ASSERT_EQ(p.size(), 3u);
  EXPECT_TRUE(has_vertex(p[1], px(2) - 10, kAxisY - 1));
  EXPECT_TRUE(has_vertex(p[1], px(2) + 10, py(6)));

  delglb();
  open();
  system(0, 10, -10, 10);
  run([&] {
    polcrv("STEM");
    curve(x, y, 3);
  });
  close();
  p = pieces();
  ASSERT_EQ(p.size(), 3u);
  EXPECT_TRUE(has_vertex(p[2], px(3), py(0)) && has_vertex(p[2], px(3), py(y[2])));

  // Filled bars: the fill covers the bar and nothing outside it.
  delglb();
  open();
  system(0, 10, 0, 10);
  run([&] {
    polcrv("FBAR");
    shdpat(3);
    curve(x, y, 3);
  });
  EXPECT_EQ(st->shade_pattern, 3);
  close();
  int inside = 0;
  for (const Seg &s : segments()) {
    const double mx = (s.x1 + s.x2) / 2, my = (s.y1 + s.y2) / 2;
    bool in_bar = false;
    for (int i = 0; i < 3; ++i)
      in_bar = in_bar || (mx >= px(x[i] - 0.375) - 1 && mx <= px(x[i] + 0.375) + 1 && my >= py(y[i]) - 1 && my <= py(0) + 1);
    EXPECT_TRUE(in_bar) << mx << ", " << my;
    if (std::fabs(s.y1 - s.y2) < 1e-6 && s.length() > 1 && my < py(0) - 5 && my > py(4) + 5) ++inside;
  }
  EXPECT_GT(inside, 10);  // fill lines across the bars
}

// Symbols at every n-th point; a negative increment draws no line, a single
// point only as a symbol.
TEST_F(CurveTest, SymbolsAtEveryNthPoint) {
  const double x[7] = {1, 2, 3, 4, 5, 6, 7}, y[7] = {5, 5, 5, 5, 5, 5, 5};
  open();
  system();
  run([&] {
    incmrk(-3);
    marker(3);
    curve(x, y, 7);
  });
  const int h = st->symbol_size;
  close();
  std::vector<bool> hit(7, false);
  for (const Seg &s : segments()) {
    bool close_to_one = false;
    for (int i = 0; i < 7; ++i) {
      if (std::hypot(s.x1 - px(x[i]), s.y1 - py(5)) <= h && std::hypot(s.x2 - px(x[i]), s.y2 - py(5)) <= h) {
        hit[i] = true;
        close_to_one = true;
      }
    }
    EXPECT_TRUE(close_to_one);
  }
  EXPECT_EQ(hit, (std::vector<bool>{true, false, false, true, false, false, true}));

  delglb();
  open();
  system();
  run([&] {
    incmrk(-1);
    curve(x, y, 1);
  });
  EXPECT_EQ(count("Warning"), 0) << output_;
  run([&] {
    incmrk(0);
    curve(x, y, 1);
  });
  EXPECT_EQ(count("Warning 2:"), 1) << output_;
  EXPECT_EQ(st->attribute_cycle_index, 2);  // the refused call did not advance
  close();
  EXPECT_FALSE(segments().empty());
}

// A thickness of 3 draws the line three times: offsets 0, +1 and -1.
TEST_F(CurveTest, ThickCurvesAsParallelPasses) {
  open();
  system();
  run([] {
    thkcrv(3);
    const double x[2] = {1, 9}, y[2] = {5, 5};
    curve(x, y, 2);
  });
  EXPECT_EQ(st->parallel_line_offset, 0.0);
  close();
  std::vector<double> ys;
  for (const Seg &s : segments()) {
    EXPECT_NEAR(s.y1, s.y2, 1e-6);
    EXPECT_NEAR(s.length(), 800, 1.0);
    ys.push_back(s.y1 - py(5));
  }
  std::sort(ys.begin(), ys.end());
  ASSERT_EQ(ys.size(), 3u);
  EXPECT_NEAR(ys[0], -1, 0.05);
  EXPECT_NEAR(ys[1], 0, 0.05);
  EXPECT_NEAR(ys[2], 1, 0.05);
}

// Refusals and the data checks: non-positive values on logarithmic axes,
// modes a polar system cannot draw, points outside the scaling, missing
// values in spline modes.
TEST_F(CurveTest, DataChecksAndRefusals) {
  open();
  run([] {
    scale("LOG", "XY");
  });
  system(0, 2, 0, 2);  // exponents: 1 .. 100 on both axes
  const double bad_x[3] = {-1, 2, 3}, bad_y[3] = {1, 0, 3};
  run([&] { curve(bad_x, bad_y, 3); });
  EXPECT_EQ(count("Warning 27: Non positive values for log scaling in curve!"), 2) << output_;
  int bad = 0;
  run([&] { bad = check_log_positive_xy(st, bad_x, bad_y, 3); });
  EXPECT_EQ(bad, 2);
  EXPECT_EQ(count("Warning 27"), 4);
  EXPECT_EQ(st->attribute_cycle_index, 1);  // nothing drawn, cycle untouched
  // With a substitute for non-positive values the curve is drawn.
  run([&] {
    neglog(1e-3);
    curve(bad_x, bad_y, 3);
  });
  EXPECT_EQ(count("Warning 27"), 4);
  EXPECT_EQ(st->attribute_cycle_index, 2);
  close();

  delglb();
  open();
  system();
  output_.clear();
  const double x[4] = {1, 12, 3, -2}, y[4] = {1, 2, 30, 4};
  run([&] { curve(x, y, 4); });
  EXPECT_EQ(count("out of axis scaling in curve!"), 3) << output_;
  EXPECT_NE(output_.find("(  1.2000e+01 /  2.0000e+00) out of axis scaling"), std::string::npos) << output_;
  EXPECT_EQ(st->points_outside_scaling, 3);
  EXPECT_EQ(count("Warning"), 0);  // unnumbered lines
  EXPECT_EQ(st->check_points, 1);   // restored after the call
  run([&] {
    nochek();
    curve(x, y, 4);
  });
  EXPECT_EQ(count("out of axis scaling"), 3);

  output_.clear();
  const double nx[5] = {1, 2, 3, 4, 5}, ny[5] = {1, kNaN, 3, 4, 5};
  run([&] {
    nancrv("ON");
    polcrv("SPLI");
    curve(nx, ny, 5);
  });
  EXPECT_EQ(count("NaN Values are not handled for spline interpolation"), 1) << output_;

  // A polar system draws lines, bars and stems only.
  output_.clear();
  st->axis_system_kind = 1;
  const int position = st->attribute_cycle_index;
  run([&] {
    polcrv("STEP");
    curve(nx, nx, 5);
  });
  EXPECT_EQ(count("Bad interpolation method for polar scaling"), 1) << output_;
  EXPECT_EQ(st->attribute_cycle_index, position);
  st->axis_system_kind = 0;
  close();
}

// The checks other subsystems call.
TEST_F(CurveTest, GapTestAndSinglePointScreen) {
  open();
  system();
  EXPECT_EQ(gap_exceeded(st, 0, 5, 0, 5), 0);
  run([] { gapsiz(1.0, "Y"); });
  EXPECT_EQ(gap_exceeded(st, 0, 5, 0, 0.5), 0);
  EXPECT_EQ(gap_exceeded(st, 0, 0, 0, 1.5), 1);
  run([] { gapsiz(2.0, "X"); });
  EXPECT_EQ(gap_exceeded(st, 0, 2.5, 0, 0), 1);
  EXPECT_EQ(gap_exceeded(st, 0, 1.5, 0, 0.5), 0);

  output_.clear();
  int result = 0;
  run([&] { result = check_point_in_scaling(st, 5, 5); });
  EXPECT_EQ(result, 0);
  run([&] { result = check_point_in_scaling(st, 11, 5); });
  EXPECT_EQ(result, 1);
  run([&] { result = check_point_in_scaling(st, 5, -1); });
  EXPECT_EQ(result, 2);
  EXPECT_EQ(count("out of axis scaling"), 2);
  run([] { nancrv("ON"); });
  const int nan_before = st->nan_point_count;
  EXPECT_EQ(check_point_in_scaling(st, kNaN, 5), 1);
  EXPECT_EQ(check_point_in_scaling(st, 5, kNaN), 2);
  EXPECT_EQ(st->nan_point_count, nan_before + 2);
  EXPECT_EQ(count("out of axis scaling"), 2);
  close();
}

// Three curves record three legend entries with the cycled attributes;
// endgrf starts the next system at entry 1.
TEST_F(CurveTest, SeriesRecordLegendEntries) {
  open();
  system();
  const double x[2] = {1, 2}, y[2] = {1, 2};
  run([&] {
    chncrv("BOTH");
    for (int i = 0; i < 3; ++i) curve(x, y, 2);
  });
  EXPECT_EQ(st->legend_curve_count, 3);
  EXPECT_EQ(st->attribute_cycle_index, 4);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(st->legend_entry_colour[k], st->colour_cycle[k]);
    EXPECT_EQ(st->legend_entry_line_style[k], st->line_style_cycle[k]);
  }
  EXPECT_EQ(st->line_style, 0);  // restored after each curve
  endgrf();
  EXPECT_EQ(st->legend_curve_count, 0);
  EXPECT_EQ(st->curve_legend_index, 1);
  close();
}

// The CURV mode of Smith charts follows the transform in chords of at most
// 10 plot units; a short segment stays one line, and a segment through the
// pole of the chart ends.
TEST_F(CurveTest, SmithChartSubdivision) {
  open();
  system();
  // A Smith chart of radius 500 round plot (1000, 1000), set in the record.
  st->axis_system_kind = 4;
  st->axis_scale_factor[0] = st->axis_scale_factor[1] = 500;
  run([] { polcrv("CURV"); });
  // The circle of constant resistance 1: centre (1250, 1000), radius 250.
  const double x[2] = {1, 1}, y[2] = {0, 5};
  run([&] { curve(x, y, 2); });
  const double sx[2] = {1, 1.02}, sy[2] = {0, 0};
  run([&] { curve(sx, sy, 2); });
  const double px2[2] = {-2, 0}, py2[2] = {0, 0};
  run([&] { curve(px2, py2, 2); });
  st->axis_system_kind = 0;
  close();
  std::vector<Piece> p = pieces();
  ASSERT_GE(p.size(), 2u);
  ASSERT_GT(p[0].x.size(), 20u);
  for (size_t i = 0; i < p[0].x.size(); ++i) {
    EXPECT_NEAR(std::hypot(p[0].x[i] - 1250, p[0].y[i] - 1000), 250, 0.6);
    if (i > 0) EXPECT_LE(std::hypot(p[0].x[i] - p[0].x[i - 1], p[0].y[i] - p[0].y[i - 1]), 10.6);
  }
  EXPECT_EQ(p[1].x.size(), 2u);
  EXPECT_NEAR(p[1].x[1] - p[1].x[0], 500 * (0.02 / 2.02), 0.6);
}

// The figure routines in user coordinates inside graf: scaling messages,
// warning 27 on logarithmic axes, rlpoin skipping points outside.
TEST_F(CurveTest, FigureRoutinesInsideGraf) {
  open();
  system();
  output_.clear();
  run([] {
    rlcirc(5, 5, 1);
    rlcirc(12, 5, 1);
    rline(1, 1, 9, 11);
    rlpoin(20, 5, 10, 10, 3);
  });
  EXPECT_NE(output_.find("(  1.2000e+01 /  5.0000e+00) out of axis scaling in rlcirc!"), std::string::npos)
      << output_;
  EXPECT_NE(output_.find("(  9.0000e+00 /  1.1000e+01) out of axis scaling in rline!"), std::string::npos);
  EXPECT_NE(output_.find("out of axis scaling in rlpoin!"), std::string::npos);
  EXPECT_EQ(count("out of axis scaling"), 3);
  close();
  // The circle at (5, 5) of radius 100 plot units and the clipped one at
  // x = 12 (outside the window), the line, and no rlpoin square.
  double left = 1e9, right = -1e9;
  for (const Seg &s : segments()) {
    left = std::min({left, s.x1, s.x2});
    right = std::max({right, s.x1, s.x2});
  }
  EXPECT_NEAR(left, px(1), 1);
  EXPECT_LE(right, px(10) + 1);

  delglb();
  open();
  run([] { scale("LOG", "Y"); });
  system(0, 10, 0, 2);
  output_.clear();
  run([] {
    rline(1, -1, 2, 10);
    rlsymb(3, 2, 0);
    rlrec(1, 10, 2, 5);
  });
  EXPECT_EQ(count("Warning 27: Non positive values for log scaling in rline!"), 1) << output_;
  EXPECT_EQ(count("Warning 27: Non positive values for log scaling in rlsymb!"), 1);
  EXPECT_EQ(count("Warning 27"), 2);
  close();
  // Only the rectangle was drawn: x from 1 to 3, y from 10 to 5.
  for (const Seg &s : segments()) {
    EXPECT_GE(std::min(s.x1, s.x2), px(1) - 1);
    EXPECT_LE(std::max(s.x1, s.x2), px(3) + 1);
  }
  EXPECT_FALSE(segments().empty());
}

// Huge, infinite and NaN values in every mode, with and without nancrv: the
// drawing stays defined (the sanitizer build checks it) and the file holds
// finite coordinates only.
TEST_F(CurveTest, ExtremeDataInEveryMode) {
  const double inf = std::numeric_limits<double>::infinity();
  const double x[8] = {1, 2, 1e308, 3, inf, 4, kNaN, 5}, y[8] = {1, -1e308, 2, -inf, 3, kNaN, 4, 5};
  open();
  system();
  for (const char *nan_mode : {"OFF", "ON"}) {
    for (const char *mode : {"LINE", "STEP", "BARS", "SPLI", "PSPL", "STEM", "STAI", "FBAR", "CURV"}) {
      run([&] {
        nancrv(nan_mode);
        polcrv(mode);
        incmrk(1);
        thkcrv(2);
        curve(x, y, 8);
      });
    }
  }
  st->axis_system_kind = 4;
  run([&] {
    polcrv("CURV");
    curve(x, y, 8);
  });
  st->axis_system_kind = 0;
  close();
  const Metafile m = read_gkskel(read_file("curve.met"), kPage - 1, kPage - 1);
  EXPECT_TRUE(m.ended && m.well_formed);
  for (const MetafileOp &op : m.ops)
    if (op.kind != 'C') EXPECT_TRUE(std::isfinite(op.x) && std::isfinite(op.y));
}
