// Contour lines of grids: conpts against the exact level sets of analytic
// fields and against contourpy's grid-edge crossings, the order of lines,
// closed lines, the saddle rule and the buffer limits; contur, contur2 and
// conmat drawn into GKSKEL and read back; the grid sizes that cannot be had.
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "axes/chart_fixture.h"
#include "contour/contour.h"

namespace {

struct Grid {
  std::vector<double> x, y, z;
  int nx() const { return static_cast<int>(x.size()); }
  int ny() const { return static_cast<int>(y.size()); }
};

Grid make_grid(int nx, int ny, double x0, double x1, double y0, double y1,
               const std::function<double(double, double)> &f) {
  Grid g;
  for (int i = 0; i < nx; ++i) g.x.push_back(x0 + (x1 - x0) * i / (nx - 1));
  for (int j = 0; j < ny; ++j) g.y.push_back(y0 + (y1 - y0) * j / (ny - 1));
  for (int i = 0; i < nx; ++i)
    for (int j = 0; j < ny; ++j) g.z.push_back(f(g.x[i], g.y[j]));
  return g;
}

struct Lines {
  std::vector<double> x, y;
  std::vector<int> counts;
  int nlins = 0;
  std::string output;
  // Points of line k.
  std::vector<std::pair<double, double>> line(int k) const {
    int first = 0;
    for (int i = 0; i < k; ++i) first += counts[i];
    std::vector<std::pair<double, double>> p;
    for (int i = 0; i < counts[k]; ++i) p.emplace_back(x[first + i], y[first + i]);
    return p;
  }
};

Lines points_of(const Grid &g, double level, int maxpts = 100000, int maxlin = 1000) {
  Lines r;
  r.x.assign(maxpts > 0 ? maxpts : 1, 0.0);
  r.y.assign(maxpts > 0 ? maxpts : 1, 0.0);
  r.counts.assign(maxlin > 0 ? maxlin : 1, -7);
  r.output = capture_stdout([&] {
    conpts(g.x.data(), g.nx(), g.y.data(), g.ny(), g.z.data(), level, r.x.data(), r.y.data(), maxpts,
           r.counts.data(), maxlin, &r.nlins);
  });
  return r;
}

int occurrences(const std::string &text, const std::string &piece) {
  int n = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

using GridContourTest = KelvorTest;

// Every point lies on a grid edge or on a segment from a cell corner to the
// cell centre, and the field there is within the interpolation error of the
// level; the crossings on grid edges are contourpy's.
TEST_F(GridContourTest, AnalyticFieldsAgreeWithTheLevelSetAndWithContourpy) {
  struct Case {
    const char *name;
    std::function<double(double, double)> f;
    double level;
    double second_derivative;  // bound of |f''| along any direction
    bool closed;
  };
  const Case cases[] = {
      {"paraboloid", [](double x, double y) { return x * x + y * y; }, 0.49, 2.0, true},
      {"saddle", [](double x, double y) { return x * x - y * y; }, 0.13, 2.0, false},
      {"tilted plane", [](double x, double y) { return 0.3 * x + 0.7 * y; }, 0.1, 0.0, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const Grid g = make_grid(23, 19, -1.0, 1.0, -1.0, 1.0, c.f);
    const double h = 2.0 / 18;
    const Lines r = points_of(g, c.level);
    ASSERT_GT(r.nlins, 0);
    EXPECT_EQ(r.output, "");
    int total = 0;
    for (int k = 0; k < r.nlins; ++k) total += r.counts[k];
    for (int k = 0; k < total; ++k) {
      const double px = r.x[k], py = r.y[k];
      // Which cell the point is in and where it lies in it.
      const int i = std::min(g.nx() - 2, static_cast<int>(std::floor((px + 1.0) / (2.0 / 22))));
      const int j = std::min(g.ny() - 2, static_cast<int>(std::floor((py + 1.0) / h)));
      const double u = (px - g.x[i]) / (g.x[i + 1] - g.x[i]), v = (py - g.y[j]) / (g.y[j + 1] - g.y[j]);
      const bool on_edge = std::fabs(u) < 1e-12 || std::fabs(u - 1) < 1e-12 || std::fabs(v) < 1e-12 ||
                           std::fabs(v - 1) < 1e-12;
      const bool on_diagonal = std::fabs(u - v) < 1e-9 || std::fabs(u + v - 1) < 1e-9;
      EXPECT_TRUE(on_edge || on_diagonal) << px << " " << py;
      // Linear interpolation between points a cell apart (the centre value
      // is the corners' mean, which errs by f'' h^2 / 2 at most).
      EXPECT_LE(std::fabs(c.f(px, py) - c.level), c.second_derivative * h * h + 1e-12) << px << " " << py;
    }
    if (c.closed) {
      ASSERT_EQ(r.nlins, 1);
      const auto line = r.line(0);
      EXPECT_EQ(line.front(), line.back());
    }

    FILE *f = std::fopen("grid.txt", "w");
    ASSERT_NE(f, nullptr);
    std::fprintf(f, "%d %d %.17g\n", g.nx(), g.ny(), c.level);
    for (double v : g.x) std::fprintf(f, "%.17g\n", v);
    for (double v : g.y) std::fprintf(f, "%.17g\n", v);
    for (double v : g.z) std::fprintf(f, "%.17g\n", v);
    std::fprintf(f, "%d\n", total);
    for (int k = 0; k < total; ++k) std::fprintf(f, "%.17g %.17g\n", r.x[k], r.y[k]);
    std::fclose(f);
    std::string out;
    EXPECT_EQ(run_command("/usr/bin/python3 " KELVOR_SOURCE_DIR "/tests/contour/contour_reference.py grid grid.txt",
                          &out),
              0)
        << out;
    EXPECT_EQ(out.substr(0, 3), "OK ") << out;
  }
}

// The order of lines and where they start, the saddle rule and the plateau.
TEST_F(GridContourTest, LinesComeInBorderOrderThenClosedLinesAndSaddlesFollowTheCentre) {
  // A 2 x 2 grid: two high corners (0, 0) and (1, 1), two low ones.
  Grid saddle;
  saddle.x = {0, 1};
  saddle.y = {0, 1};
  saddle.z = {1.0, 0.0, 0.0, 1.0};  // (0,0), (0,1), (1,0), (1,1)
  struct SaddleCase {
    double level;
    // The end points of the first line: which corner it cuts off.
    std::pair<double, double> start, end;
  };
  // The first line starts on the right column, where the walk steps from
  // low onto high.  With the centre's mean 0.5 not above the level the line
  // cuts off the high corner (1, 1); with the mean above it the highs join
  // and the line cuts off the low corner (1, 0).
  const SaddleCase cases[] = {
      {0.5, {1.0, 0.5}, {0.5, 1.0}},
      {0.3, {1.0, 0.3}, {0.7, 0.0}},
  };
  for (const SaddleCase &c : cases) {
    SCOPED_TRACE(c.level);
    const Lines r = points_of(saddle, c.level);
    ASSERT_EQ(r.nlins, 2);
    const auto line = r.line(0);
    EXPECT_NEAR(line.front().first, c.start.first, 1e-12);
    EXPECT_NEAR(line.front().second, c.start.second, 1e-12);
    EXPECT_NEAR(line.back().first, c.end.first, 1e-12);
    EXPECT_NEAR(line.back().second, c.end.second, 1e-12);
  }

  // Open lines by their start on the border walk, then closed lines: a
  // tilted plane cut by a line from the bottom to the top, and a peak.
  const Grid g = make_grid(21, 21, 0.0, 20.0, 0.0, 20.0, [](double x, double y) {
    return (x > 14.5 ? 1.0 : 0.0) + (std::hypot(x - 5, y - 10) < 2.5 ? 2.0 : 0.0);
  });
  const Lines r = points_of(g, 0.5);
  ASSERT_EQ(r.nlins, 2);
  const auto open_line = r.line(0), closed_line = r.line(1);
  EXPECT_DOUBLE_EQ(open_line.front().second, 0.0);  // starts on the bottom row
  EXPECT_DOUBLE_EQ(open_line.back().second, 20.0);  // ends on the top row
  EXPECT_EQ(closed_line.front(), closed_line.back());
  for (const auto &p : closed_line) EXPECT_LT(std::hypot(p.first - 5, p.second - 10), 3.5);

  // A plateau exactly at the level with lower values round it gives no line;
  // next to higher values the line runs through its border points.
  Grid plateau = make_grid(5, 5, 0, 4, 0, 4, [](double x, double y) {
    return (x >= 1 && x <= 3 && y >= 1 && y <= 3) ? 1.0 : 0.0;
  });
  EXPECT_EQ(points_of(plateau, 1.0).nlins, 0);
  Grid step = make_grid(5, 5, 0, 4, 0, 4, [](double x, double) { return x < 1.5 ? 1.0 : (x < 2.5 ? 1.0 : 3.0); });
  const Lines s = points_of(step, 1.0);
  ASSERT_EQ(s.nlins, 1);
  for (const auto &p : s.line(0)) EXPECT_GE(p.first, 2.0 - 1e-12);
  for (const auto &p : s.line(0))
    if (std::fabs(p.second - std::round(p.second)) < 1e-12) EXPECT_DOUBLE_EQ(p.first, 2.0);

  // A single row or column, and levels outside the values, give no line.
  Grid row = make_grid(6, 2, 0, 5, 0, 1, [](double x, double) { return x; });
  row.y.resize(1);
  row.z.clear();
  for (double v : row.x) row.z.push_back(v);
  const Lines r_row = points_of(row, 2.5);
  ASSERT_EQ(r_row.nlins, 1);  // one start, one point: nothing a line could draw
  EXPECT_EQ(r_row.counts[0], 1);
  EXPECT_EQ(points_of(g, 3.0).nlins, 0);
  EXPECT_EQ(points_of(g, -1.0).nlins, 0);
}

TEST_F(GridContourTest, BufferLimitsWarnOnceAndKeepWhatFitted) {
  // Two closed circles: one line of n points each.
  const Grid g = make_grid(31, 15, 0.0, 30.0, 0.0, 14.0, [](double x, double y) {
    return std::hypot(x - 7, y - 7) < 4.2 || std::hypot(x - 22, y - 7) < 4.2 ? 1.0 : 0.0;
  });
  const Lines all = points_of(g, 0.5);
  ASSERT_EQ(all.nlins, 2);
  const int total = all.counts[0] + all.counts[1];

  const Lines exact = points_of(g, 0.5, total);
  EXPECT_EQ(exact.output, "");
  const Lines short_by_one = points_of(g, 0.5, total - 1);
  EXPECT_EQ(occurrences(short_by_one.output, "Warning 116: Overflow - Too many contour points in conpts!"), 1);
  EXPECT_EQ(short_by_one.counts[0] + short_by_one.counts[1], total - 1);

  const Lines one_slot = points_of(g, 0.5, 100000, 1);
  EXPECT_EQ(occurrences(one_slot.output, "Warning 117: Overflow - Too many contour lines in conpts!"), 1);
  EXPECT_EQ(one_slot.nlins, 1);
  EXPECT_EQ(one_slot.counts[0], total);

  const Lines no_slot = points_of(g, 0.5, 100000, 0);
  EXPECT_EQ(occurrences(no_slot.output, "Warning 117"), 2);
  EXPECT_EQ(no_slot.nlins, 0);
  EXPECT_EQ(no_slot.x[0], all.x[0]);
}

TEST_F(GridContourTest, SizesThatCannotBeHadWarnWithoutReadingTheGrid) {
  double v[4] = {0, 1, 0, 1};
  double xp[4], yp[4];
  int iray[2], nlins = 5;
  std::string out = capture_stdout([&] { conpts(v, -2, v, 2, v, 0.5, xp, yp, 4, iray, 2, &nlins); });
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in conpts!   ( -2)"), std::string::npos) << out;
  EXPECT_EQ(nlins, 0);
  // The mask of 4e12 bits is refused before any value is read (the arrays
  // here hold four values).
  out = capture_stdout([&] { conpts(v, 2000000, v, 2000000, v, 0.5, xp, yp, 4, iray, 2, &nlins); });
  EXPECT_NE(out.find("Warning 53: Not enough memory in conpts!"), std::string::npos) << out;
  EXPECT_EQ(nlins, 0);
  // A grid whose point count is a multiple of 32: the last point's bit is
  // inside the mask (the sanitizers watch the access).
  const Grid g = make_grid(8, 4, 0, 7, 0, 3, [](double x, double y) { return x > 5.5 && y > 1.5 ? 1.0 : 0.0; });
  EXPECT_EQ(points_of(g, 0.5).nlins, 1);
}

// ---- Drawn lines ---------------------------------------------------------------------

class ContourDrawTest : public ChartTest {
 protected:
  void system() {
    open("GKSK", "contour.met");
    run([] {
      axspos(300, 1700);
      axslen(1400, 1400);
      graf(-1.0, 1.0, -1.0, 0.5, -1.0, 1.0, -1.0, 0.5);
    });
  }
};

// contur2 with the coordinates of the grid as arrays, and conmat with the
// axis scaling or the sursze range, draw exactly what contur draws.
TEST_F(ContourDrawTest, ArrayGridsAndConmatDrawWhatConturDraws) {
  const Grid g = make_grid(17, 13, -1.0, 1.0, -1.0, 1.0, [](double x, double y) { return x * x + 2 * y * y; });
  std::vector<double> xa, ya;
  for (int i = 0; i < g.nx(); ++i)
    for (int j = 0; j < g.ny(); ++j) {
      xa.push_back(g.x[i]);
      ya.push_back(g.y[j]);
    }
  std::vector<std::vector<Seg>> drawn;
  const std::vector<std::function<void()>> calls = {
      [] {},  // the axis system alone
      [&] { contur(g.x.data(), g.nx(), g.y.data(), g.ny(), g.z.data(), 0.5); },
      [&] { contur2(xa.data(), ya.data(), g.z.data(), g.nx(), g.ny(), 0.5); },
      [&] { conmat(g.z.data(), g.nx(), g.ny(), 0.5); },
  };
  for (const auto &call : calls) {
    system();
    run(call);
    close();
    drawn.push_back(segments());
  }
  const size_t axes = drawn[0].size();
  ASSERT_GT(drawn[1].size(), axes + 20);
  EXPECT_EQ(drawn[2].size(), drawn[1].size());
  EXPECT_EQ(drawn[3].size(), drawn[1].size());
  EXPECT_FALSE(warned()) << output_;

  // The surface range (sursze) replaces the axis scaling: the grid over -0.5..0.5
  // draws the ellipse at half the size.
  system();
  st_->surface_range_set = 1;
  st_->surface_x_min = st_->surface_y_min = -0.5;
  st_->surface_x_max = st_->surface_y_max = 0.5;
  run([&] {
    conmat(g.z.data(), g.nx(), g.ny(), 0.5);
    const int smaller = 1;
    conmat(g.z.data(), smaller, g.ny(), 0.5);
    contur(g.x.data(), -3, g.y.data(), g.ny(), g.z.data(), 0.5);
    contur2(xa.data(), ya.data(), g.z.data(), g.nx(), -1, 0.5);
  });
  close();
  EXPECT_EQ(count("Warning 2: Incorrect parameter in conmat!   ( 1)"), 1) << output_;
  EXPECT_EQ(count("Warning 2: Incorrect parameter in contur!   ( -3)"), 1) << output_;
  EXPECT_EQ(count("Warning 2: Incorrect parameter in contur2!   ( -1)"), 1) << output_;
  // The contour segments follow those of the axis system.
  const std::vector<Seg> half = segments();
  double xmax = 0, xmax_full = 0;
  for (size_t k = axes; k < half.size(); ++k) xmax = std::max(xmax, std::max(half[k].x1, half[k].x2));
  for (size_t k = axes; k < drawn[1].size(); ++k)
    xmax_full = std::max(xmax_full, std::max(drawn[1][k].x1, drawn[1][k].x2));
  const double centre = 300 + 1399 / 2.0;
  EXPECT_NEAR(xmax - centre, (xmax_full - centre) / 2, 2.0);
}

}  // namespace
