// Fields of the streamline and vector tests on grids, and a plot fixture
// with a 2D axis system from -1 to 1 both ways on a square page.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "axes/chart_fixture.h"

struct GridField {
  int nx = 0, ny = 0;
  std::vector<double> xp, yp, xv, yv;
};

// n x n nodes from lo to hi both ways (descending when lo > hi), with the
// components of f(x, y, &vx, &vy).
inline GridField grid_field(int n, double lo, double hi, const std::function<void(double, double, double *, double *)> &f) {
  GridField g;
  g.nx = g.ny = n;
  for (int i = 0; i < n; ++i) g.xp.push_back(lo + (hi - lo) * i / (n - 1));
  g.yp = g.xp;
  g.xv.resize(static_cast<size_t>(n) * n);
  g.yv = g.xv;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) f(g.xp[i], g.yp[j], &g.xv[i * n + j], &g.yv[i * n + j]);
  return g;
}

// The solid-body vortex vx = -y, vy = x.
inline GridField vortex(int n = 41, double lo = -1, double hi = 1) {
  return grid_field(n, lo, hi, [](double x, double y, double *u, double *v) {
    *u = -y;
    *v = x;
  });
}

// A plot open at level 1 (GKSKEL), for the routines that need no axis system.
class FieldStateTest : public PlotOutputTest {
 protected:
  void SetUp() override {
    PlotOutputTest::SetUp();
    metafl("GKSK");
    setfil("plot.out");
    filmod("DELE");
    run([] { kelini(); });
    st_ = current_global_state();
    ASSERT_NE(st_, nullptr);
  }
  GlobalState *st_ = nullptr;
};

class FieldPlotTest : public ChartTest {
 protected:
  static constexpr int kAxisX = 300, kAxisY = 1700, kLength = 1401;
  // A plot with the axis system from -1 to 1 both ways.
  void open_system(const char *format, const char *file) {
    open(format, file);
    axspos(kAxisX, kAxisY);
    axslen(kLength, kLength);
    run([] { graf(-1, 1, -1, 0.5, -1, 1, -1, 0.5); });
  }
  // Plot units per user unit, and the plot position of user points.
  static double units() { return (kLength - 1) / 2.0; }
  static double plot_x(double x) { return kAxisX + (x + 1) * units(); }
  static double plot_y(double y) { return kAxisY - (y + 1) * units(); }
};
