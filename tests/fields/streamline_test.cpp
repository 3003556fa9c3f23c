// Streamlines on grids: stmpts against the analytic solid-body vortex, the
// order and limits of the returned points, the tracer's stops, the evenly
// spaced rings of stream measured on the render, and the settings.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fields/field_fixture.h"
#include "fields/fields.h"
#include "fields/stream_grid.h"

namespace {

struct Points {
  std::vector<double> x, y;
  int n = -7;  // left unchanged by a refusal
  std::string output;
};

Points points_of(const GridField &g, double x0, double y0, int nmax = 2000) {
  Points p;
  p.x.assign(nmax > 0 ? nmax + 1 : 1, 1234.5);  // one more, to see it is never written
  p.y = p.x;
  p.output = capture_stdout(
      [&] { stmpts(g.xv.data(), g.yv.data(), g.nx, g.ny, g.xp.data(), g.yp.data(), x0, y0, p.x.data(), p.y.data(), nmax, &p.n); });
  return p;
}

using StreamPointsTest = FieldStateTest;

TEST_F(StreamPointsTest, Rk4StaysOnTheVortexCircleAndClosesAfterOneTurn) {
  const GridField g = vortex();
  stmmod("RK4", "INTE");
  const Points p = points_of(g, 0.5, 0.0);
  EXPECT_EQ(p.output, "");
  // 1000 points each way, the seed once.
  ASSERT_EQ(p.n, 1999);
  double worst = 0;
  for (int k = 0; k < p.n; ++k) worst = std::max(worst, std::fabs(std::hypot(p.x[k], p.y[k]) - 0.5));
  EXPECT_LT(worst, 1e-6);
  // Along the flow (counter-clockwise): the seed sits in the middle.
  EXPECT_DOUBLE_EQ(p.x[999], 0.5);
  EXPECT_DOUBLE_EQ(p.y[999], 0.0);
  EXPECT_GT(p.y[1000], 0.0);
  EXPECT_LT(p.y[998], 0.0);

  stmmod("ON", "CLOS");
  const Points c = points_of(g, 0.5, 0.0);
  // Steps of 0.02 round a circle of length pi: one turn, then the closure
  // distance 0.01 ends it with no upstream part.
  ASSERT_GT(c.n, 150);
  ASSERT_LT(c.n, 165);
  EXPECT_DOUBLE_EQ(c.x[0], 0.5);
  EXPECT_LT(std::hypot(c.x[c.n - 1] - 0.5, c.y[c.n - 1]), 0.01);
  double turned = 0;
  for (int k = 1; k < c.n; ++k) turned += std::remainder(std::atan2(c.y[k], c.x[k]) - std::atan2(c.y[k - 1], c.x[k - 1]), 2 * M_PI);
  EXPECT_NEAR(turned, 2 * M_PI, 0.03);
}

TEST_F(StreamPointsTest, PointsRunAlongTheFlowWithinTheirLimits) {
  // A uniform flow to +x on [0, 1] x [0, 1]; Euler steps are exactly h.
  const GridField g = grid_field(5, 0, 1, [](double, double, double *u, double *v) {
    *u = 2;
    *v = 0;
  });
  stmmod("EULE", "INTE");
  Points p = points_of(g, 0.5, 0.5);
  EXPECT_EQ(p.output, "");
  ASSERT_EQ(p.n, 101);  // 50 steps each way of 0.01, the seed once
  for (int k = 0; k < p.n; ++k) {
    EXPECT_NEAR(p.x[k], k * 0.01, 1e-6) << k;
    EXPECT_DOUBLE_EQ(p.y[k], 0.5);
  }
  // nmax 4: two points each way, three returned; an odd nmax leaves its
  // last element alone.
  p = points_of(g, 0.5, 0.5, 4);
  ASSERT_EQ(p.n, 3);
  EXPECT_NEAR(p.x[0], 0.49, 1e-9);
  EXPECT_NEAR(p.x[2], 0.51, 1e-9);
  p = points_of(g, 0.5, 0.5, 7);
  EXPECT_EQ(p.n, 5);
  EXPECT_EQ(p.x[6], 1234.5);
  // Downstream only from the right edge: the part runs against the flow.
  p = points_of(g, 1.0, 0.5, 11);
  ASSERT_EQ(p.n, 5);
  EXPECT_DOUBLE_EQ(p.x[0], 1.0);
  EXPECT_LT(p.x[4], p.x[0]);
  // Decreasing grid coordinates trace the same line.
  GridField r = grid_field(5, 1, 0, [](double, double, double *u, double *v) {
    *u = 2;
    *v = 0;
  });
  const Points q = points_of(r, 0.5, 0.5, 11);
  ASSERT_EQ(q.n, 9);
  for (int k = 0; k < q.n; ++k) EXPECT_NEAR(q.x[k], 0.46 + 0.01 * k, 1e-9);
}

TEST_F(StreamPointsTest, VanishingOrBrokenFieldsEndTheLine) {
  // Zero left of x = 0.25, NaN beyond x = 0.75: a line from the left edge
  // goes nowhere, one from the middle stops within a step of the NaN cells.
  GridField g = grid_field(5, 0, 1, [](double x, double, double *u, double *v) {
    *u = x >= 0.5 ? 1 : 0;
    *v = 0;
  });
  for (int j = 0; j < 5; ++j) g.xv[4 * 5 + j] = std::nan("");
  stmmod("EULE", "INTE");
  Points p = points_of(g, 0.0, 0.5);
  EXPECT_EQ(p.n, 0);
  EXPECT_EQ(p.output, "");
  p = points_of(g, 0.6, 0.5);
  ASSERT_GT(p.n, 2);
  for (int k = 0; k < p.n; ++k) EXPECT_TRUE(std::isfinite(p.x[k]) && p.x[k] <= 0.76) << k;
  // An infinite component is no field either.
  g.xv[3 * 5 + 2] = HUGE_VAL;
  p = points_of(g, 0.74, 0.5);
  EXPECT_EQ(p.n, 0);
}

TEST_F(StreamPointsTest, LinesEndAtTheSourceTheyRunInto) {
  // A source at the origin: the upstream part from a seed beside it ends
  // there instead of storing points that stay on one spot (RK4) or swing
  // between two (Euler, midpoint) up to the point limit.  The downstream
  // part runs to the edge of the grid as before.
  for (double ay : {1.0, 2.0}) {
    const GridField g = grid_field(41, -1, 1, [ay](double x, double y, double *u, double *v) {
      *u = x;
      *v = ay * y;
    });
    for (const char *method : {"EULE", "RK2", "RK4"}) {
      SCOPED_TRACE(std::string(method) + " " + std::to_string(ay));
      stmmod(method, "INTE");
      const Points p = points_of(g, 0.03, 0.02, 2102);
      EXPECT_EQ(p.output, "");
      ASSERT_GT(p.n, 40);
      ASSERT_LT(p.n, 80);
      int near = 0;
      for (int k = 0; k < p.n; ++k) near += std::hypot(p.x[k], p.y[k]) < 0.012;
      EXPECT_LE(near, 12);
      EXPECT_LT(std::hypot(p.x[0], p.y[0]), 0.03);  // the upstream end, at the source
      EXPECT_GT(std::max(std::fabs(p.x[p.n - 1]), std::fabs(p.y[p.n - 1])), 0.97);
    }
  }
}

TEST_F(StreamPointsTest, RefusedArgumentsLeaveTheCountAlone) {
  GridField g = vortex(5);
  struct Case {
    int nx, ny, nmax;
    bool monotonic;
    const char *warning;
  } cases[] = {
      {1, 5, 10, true, "Warning 2: Incorrect parameter in stmpts!   ( 1)"},
      {5, 0, 10, true, "Warning 2: Incorrect parameter in stmpts!   ( 0)"},
      {5, 5, 3, true, "Warning 2: Incorrect parameter in stmpts!   ( 3)"},
      {5, 5, 10, false, "Warning 124: Arrays must be monoton in stmpts!"},
  };
  for (const Case &c : cases) {
    GridField h = g;
    if (!c.monotonic) h.yp[2] = h.yp[3];
    h.nx = c.nx;
    h.ny = c.ny;
    const Points p = points_of(h, 0.1, 0.1, c.nmax);
    EXPECT_EQ(p.n, -7);
    EXPECT_NE(p.output.find(c.warning), std::string::npos) << p.output;
  }
  const Points p = points_of(g, 1.5, 0.0);
  EXPECT_EQ(p.n, 0);
  EXPECT_NE(p.output.find("Warning 180: Starting point is outside in stmpts!"), std::string::npos) << p.output;
}

TEST(GridIntervalTest, FirstIntervalHoldingTheValue) {
  const double up[] = {0, 1, 2, 4}, down[] = {4, 2, 1, 0};
  struct Case {
    const double *a;
    double v;
    int i;
  } cases[] = {{up, 0, 0},   {up, 1, 0},   {up, 1.5, 1}, {up, 4, 2},   {up, -0.1, -1}, {up, 4.1, -1},
               {down, 4, 0}, {down, 2, 0}, {down, 1, 1}, {down, 0, 2}, {down, 5, -1},  {up, std::nan(""), -1}};
  for (const Case &c : cases) EXPECT_EQ(find_grid_interval(c.a, 4, c.v), c.i) << c.v;
}

TEST(SeedOffsetTest, BesideTheSegmentAtTheSignedDistance) {
  double sx, sy;
  seed_offset_2d(0, 0, 1, 0, 1, 0.5, &sx, &sy);  // horizontal: straight up
  EXPECT_EQ(sx, 0);
  EXPECT_EQ(sy, 0.5);
  seed_offset_2d(0, 0, 0, 1, 2, 0.5, &sx, &sy);  // vertical: to the left of point 2
  EXPECT_EQ(sx, -0.5);
  EXPECT_EQ(sy, 1);
  seed_offset_2d(0, 0, 1, 1, 1, -1, &sx, &sy);
  EXPECT_NEAR(sx, std::sqrt(0.5), 1e-15);
  EXPECT_NEAR(sy, -std::sqrt(0.5), 1e-15);
}

using StreamGridTest = FieldStateTest;

TEST_F(StreamGridTest, CellsQueueAndProximity) {
  GlobalState *s = st_;
  int error = -1, result = -1;
  // Twice as tall as wide, cells of 0.1.
  stream_grid_control(s, 0, 1, 0, 2, 0, 0, 0.1, 2, 0, &error);
  ASSERT_EQ(error, 0);
  ASSERT_NE(s->stream_grid, nullptr);
  EXPECT_EQ(s->stream_grid->cells_x, 11);
  EXPECT_EQ(s->stream_grid->cells_y, 21);
  stream_grid_too_close(s, 0.5, 1.9, 0, 0.5, &result);
  EXPECT_EQ(result, 0);  // empty grid, inside
  stream_grid_too_close(s, 1.01, 1.0, 0, 0.5, &result);
  EXPECT_EQ(result, 1);  // outside
  int f = 9, b = 9, finished = 0;
  double x[4], y[4];
  stream_grid_next_line(s, x, y, nullptr, &f, &b, &finished);
  EXPECT_EQ(finished, 1);

  // A line in the upper half and one on the corner x_max, y_max.
  const double x1[] = {0.2, 0.3}, y1[] = {1.8, 1.8}, x2[] = {1.0, 1.0}, y2[] = {2.0, 1.9};
  stream_grid_add_line(s, x1, y1, nullptr, 2, 0, 0, &error);
  stream_grid_add_line(s, x2, y2, nullptr, 0, 2, 1, &error);
  EXPECT_EQ(s->stream_grid->current_line, 0);
  stream_grid_too_close(s, 0.21, 1.84, 0, 0.5, &result);
  EXPECT_EQ(result, 1);  // 0.041 from a stored point, within 0.05
  stream_grid_too_close(s, 0.21, 1.86, 0, 0.5, &result);
  EXPECT_EQ(result, 0);
  stream_grid_too_close(s, 0.97, 1.99, 0, 0.5, &result);
  EXPECT_EQ(result, 1);  // beside the corner point, stored in the last cell
  // The queue: the second line comes next, then the end.
  stream_grid_next_line(s, x, y, nullptr, &f, &b, &finished);
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(f, 0);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(y[1], 1.9);
  stream_grid_next_line(s, x, y, nullptr, &f, &b, &finished);
  EXPECT_EQ(finished, 1);
  stream_grid_control(s, 0, 1, 0, 2, 0, 0, 0.1, 2, 1, &error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(s->stream_grid, nullptr);
}

TEST_F(StreamGridTest, SettingsKeepTheirRanges) {
  GlobalState *s = st_;
  struct Case {
    const char *what;
    std::function<void()> call;
    bool refused;
  } cases[] = {
      {"POIN 1", [] { stmopt(1, "POIN"); }, true},
      {"STRE 3", [] { stmopt(3, "STRE"); }, true},
      {"ARRO -3", [] { stmopt(-3, "ARRO"); }, true},
      {"TEST 0", [] { stmval(0.0, "TEST"); }, false},
      {"CLOS 1.5", [] { stmval(1.5, "CLOS"); }, true},
      {"STEP 0", [] { stmval(0.0, "STEP"); }, true},
      {"bad key", [] { stmval(0.1, "XXXX"); }, true},
      {"RK5", [] { stmmod("RK5", "INTE"); }, true},
      {"SIZE 0", [] { vecopt(0.0, "SIZE"); }, true},
      {"LENG 1", [] { vecopt(1.0, "LENG"); }, false},
  };
  for (const Case &c : cases) {
    const std::string out = capture_stdout(c.call);
    EXPECT_EQ(out.find("Warning 2") != std::string::npos, c.refused) << c.what << ": " << out;
  }
  EXPECT_EQ(s->stream_max_points, 1000);
  EXPECT_EQ(s->stream_ring_seeds, 4);
  EXPECT_EQ(s->stream_stop_factor, 0.0);
  EXPECT_EQ(s->stream_step, 0.009999999776482582);
  EXPECT_EQ(s->stream_method, 1);
  EXPECT_EQ(s->arrow_size, 1.0);
  vecopt(45.5, "ANGL");
  EXPECT_EQ(s->arrow_head_angle, 46);
  stmmod("RK4", "INTE");
  EXPECT_EQ(s->stream_method, 2);
  const std::string out = capture_stdout([] { vecclr(-3); });
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in vecclr!   ( -3)"), std::string::npos) << out;
  EXPECT_EQ(s->vector_colour, -1);
}

using StreamPlotTest = FieldPlotTest;

// Evenly spaced lines of the vortex are rings round the centre; along rays
// the rings lie between half and twice the separating distance apart.
TEST_F(StreamPlotTest, EvenlySpacedRingsOfTheVortex) {
  open_system("PDF", "rings.pdf");
  const GridField g = vortex();
  run([&] { stream(g.xv.data(), g.yv.data(), g.nx, g.ny, g.xp.data(), g.yp.data(), nullptr, nullptr, 0); });
  close();
  EXPECT_FALSE(warned()) << output_;
  const GreyImage image = render();
  ASSERT_TRUE(image.ok());
  const double separation = 0.02 * 2 * units();
  for (double theta : {0.3, 1.2, 2.5, 4.0, 5.5}) {
    const std::vector<double> radii = ink_radii(image, plot_x(0), plot_y(0), theta, 0.15 * units(), 0.9 * units());
    ASSERT_GT(radii.size(), 10u) << theta;
    for (size_t k = 1; k < radii.size(); ++k) {
      EXPECT_GE(radii[k] - radii[k - 1], 0.5 * separation) << theta << " ring " << k;
      EXPECT_LE(radii[k] - radii[k - 1], 2 * separation) << theta << " ring " << k;
    }
  }
}

TEST_F(StreamPlotTest, SeedsOutsideAreReportedAndTinyCellsRefused) {
  open_system("GKSK", "seeds.gks");
  const GridField g = vortex(11);
  const double xs[] = {0.5, 2.0, std::nan("")}, ys[] = {0.0, 0.0, 0.0};
  run([&] { stream(g.xv.data(), g.yv.data(), g.nx, g.ny, g.xp.data(), g.yp.data(), xs, ys, 3); });
  EXPECT_EQ(count("Warning 180: Starting point is outside in stream!"), 2) << output_;
  // A separating distance giving 10^10 cells is refused as out of memory.
  stmval(1e-5, "DIST");
  run([&] { stream(g.xv.data(), g.yv.data(), g.nx, g.ny, g.xp.data(), g.yp.data(), nullptr, nullptr, 0); });
  EXPECT_EQ(count("Warning 53: Not enough memory in stream!"), 1) << output_;
  EXPECT_EQ(current_global_state()->stream_grid, nullptr);
  close();
  EXPECT_GT(segments().size(), 10u);
}

}  // namespace

namespace {

// The double gyre on [0, 2] x [0, 1], 256 x 256 nodes, against matplotlib's
// streamplot at the density matched to the separation: the share of the
// area within one separation of a line agrees within 15%.
TEST_F(StreamPlotTest, CoverageOfTheDoubleGyreAgreesWithMatplotlib) {
  open("PDF", "gyre.pdf");
  axspos(300, 1400);
  axslen(1400, 700);
  nograf();
  frame(0);
  run([] { graf(0, 2, 0, 0.5, 0, 1, 0, 0.5); });
  const int n = 256;
  std::vector<double> xp(n), yp(n), xv(n * n), yv(n * n);
  for (int i = 0; i < n; ++i) {
    xp[i] = 2.0 * i / (n - 1);
    yp[i] = 1.0 * i / (n - 1);
  }
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      xv[i * n + j] = -M_PI * std::sin(M_PI * xp[i]) * std::cos(M_PI * yp[j]);
      yv[i * n + j] = M_PI * std::cos(M_PI * xp[i]) * std::sin(M_PI * yp[j]);
    }
  run([&] { stream(xv.data(), yv.data(), n, n, xp.data(), yp.data(), nullptr, nullptr, 0); });
  close();
  EXPECT_FALSE(warned()) << output_;
  const double page = kPage + 1;
  char args[160];
  std::snprintf(args, sizeof args, " %.6f %.6f %.6f %.6f 0.04", 300 / page, 700 / page, 1700 / page, 1400 / page);
  std::string out;
  ASSERT_EQ(run_command("/usr/bin/python3 " KELVOR_SOURCE_DIR "/tests/fields/streamplot_coverage.py gyre.pdf" +
                            std::string(args),
                        &out),
            0)
      << out;
  double ours = 0, theirs = 0, ours_half = 0, theirs_half = 0;
  ASSERT_EQ(std::sscanf(out.c_str(), "%lf %lf %lf %lf", &ours, &theirs, &ours_half, &theirs_half), 4) << out;
  EXPECT_GT(theirs, 0.5) << out;
  EXPECT_NEAR(ours / theirs, 1.0, 0.15) << out;
  // Within half a separation the share tells gaps between the lines: ours
  // leave no more of them than streamplot's.
  EXPECT_GT(ours_half, 0.85 * theirs_half) << out;
}

}  // namespace

namespace {

// Arrows along a straight line: the first after half the spacing (a quarter
// of the x axis), then a full spacing apart, in the vector colour.
TEST_F(StreamPlotTest, ArrowsAlongTheLineAtTheirSpacing) {
  open_system("GKSK", "arrows.gks");
  const GridField g = grid_field(5, -1, 1, [](double, double, double *u, double *v) {
    *u = 1;
    *v = 0;
  });
  stmmod("ON", "ARRO");
  stmopt(-1, "ARRO");
  vecclr(50);
  const double xs[] = {-1.0}, ys[] = {0.0};
  run([&] { stream(g.xv.data(), g.yv.data(), g.nx, g.ny, g.xp.data(), g.yp.data(), xs, ys, 1); });
  close();
  EXPECT_FALSE(warned()) << output_;
  // Each open head is two strokes that meet at its tip.
  std::vector<Seg> heads;
  for (const Seg &s : segments())
    if (s.colour == 50) heads.push_back(s);
  ASSERT_EQ(heads.size() % 2, 0u);
  std::vector<double> tips;
  for (size_t k = 0; k < heads.size(); k += 2) {
    EXPECT_EQ(heads[k].x2, heads[k + 1].x1);
    tips.push_back(heads[k].x2);
  }
  const double spacing = 0.25 * (kLength - 1), step = 0.02 * units();
  ASSERT_EQ(tips.size(), 4u);
  EXPECT_NEAR(tips[0] - plot_x(-1), spacing / 2, step + 1);
  for (size_t k = 1; k < tips.size(); ++k) EXPECT_NEAR(tips[k] - tips[k - 1], spacing, step + 1) << k;
}

}  // namespace
