// The statistics members of the curve family: error bars with a symbol at
// each point, the shaded area between two curves, the least-squares
// regression line and the classes of a histogram.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "axes/axes.h"
#include "axes/axis_numbers.h"
#include "draw/areas.h"
#include "draw/draw.h"
#include "draw/primitives.h"
#include "kernel/kernel.h"

void errbar(const double *xray, const double *yray, const double *e1ray, const double *e2ray, int n) {
  GlobalState *st = enter_routine(2, 3, "errbar");
  if (!st) return;
  if (check_range(st, n, 1, 0)) return;
  if (!xray || !yray || !e1ray || !e2ray) {
    warn(st, 2);
    return;
  }
  if (check_log_positive_xy(st, xray, yray, n) != 0) return;
  check_points_in_scaling(st, xray, yray, n);
  set_axis_clipping(st, 0);
  const int w = st->symbol_size / 3;
  const bool vertical = st->bar_direction == 0;
  // An end at or below zero on a logarithmic axis goes to the axis end, as
  // zero does (log10 of a negative value would place it nowhere).
  auto bar_end = [st](double v, int axis) {
    return st->axis_log[axis] == 1 && st->log_substitute_on != 1 && v < 0 ? 0.0 : v;
  };
  for (int i = 0; i < n; ++i) {
    // A NaN point shows nothing, a NaN error no bar.
    if (std::isnan(xray[i]) || std::isnan(yray[i])) continue;
    double px, py;
    user_to_plot_no_map(st, xray[i], yray[i], &px, &py);
    const int ix = trunc_to_int(px + 0.5), iy = trunc_to_int(py + 0.5);
    const int colour = st->current_colour;
    if (st->marker_colour != -1) set_colour(st, st->marker_colour);
    draw_symbol(st, st->curve_symbol, ix, iy);
    if (st->current_colour != colour) set_colour(st, colour);
    if (std::isnan(e1ray[i]) || std::isnan(e2ray[i])) continue;
    double qx, qy;
    if (vertical) {
      user_to_plot_no_map(st, xray[i], bar_end(yray[i] - e1ray[i], 1), &qx, &qy);
      const int y1 = trunc_to_int(qy + 0.5);
      user_to_plot_no_map(st, xray[i], bar_end(yray[i] + e2ray[i], 1), &qx, &qy);
      const int y2 = trunc_to_int(qy + 0.5);
      draw_segment(st, ix, y1, ix, y2);
      draw_segment(st, ix - w, y1, ix + w, y1);
      draw_segment(st, ix - w, y2, ix + w, y2);
    } else {
      user_to_plot_no_map(st, bar_end(xray[i] - e1ray[i], 0), yray[i], &qx, &qy);
      const int x1 = trunc_to_int(qx + 0.5);
      user_to_plot_no_map(st, bar_end(xray[i] + e2ray[i], 0), yray[i], &qx, &qy);
      const int x2 = trunc_to_int(qx + 0.5);
      draw_segment(st, x1, iy, x2, iy);
      draw_segment(st, x1, iy - w, x1, iy + w);
      draw_segment(st, x2, iy - w, x2, iy + w);
    }
  }
  set_axis_clipping(st, 1);
}

void shdcrv(const double *x1ray, const double *y1ray, int n1, const double *x2ray, const double *y2ray, int n2) {
  GlobalState *st = enter_routine(2, 3, "shdcrv");
  if (!st) return;
  st->legend_stores_pattern = 1;
  st->shaded_curve_count += 1;
  // Negative counts or missing arrays give no polygon to read.
  if (n1 < 0 || n2 < 0 || static_cast<long long>(n1) + n2 < 1 || (n1 > 0 && (!x1ray || !y1ray)) || (n2 > 0 && (!x2ray || !y2ray))) {
    warn_detail_integer(st, 2, n1 < 0 ? n1 : n2);
    return;
  }
  if (check_log_positive_xy(st, x1ray, y1ray, n1) != 0 || check_log_positive_xy(st, x2ray, y2ray, n2) != 0) return;
  const size_t m = static_cast<size_t>(n1) + static_cast<size_t>(n2);
  double *x = static_cast<double *>(std::malloc(2 * m * sizeof(double)));
  if (!x) {
    warn(st, 53);
    return;
  }
  double *y = x + m;
  legend_record_curve(st, st->shaded_curve_count);
  // The first curve, then the second one backwards.
  for (int i = 0; i < n1; ++i) {
    x[i] = x1ray[i];
    y[i] = y1ray[i];
  }
  for (int i = 0; i < n2; ++i) {
    x[static_cast<size_t>(n1) + i] = x2ray[n2 - 1 - i];
    y[static_cast<size_t>(n1) + i] = y2ray[n2 - 1 - i];
  }
  // The drawing routines count in int: a polygon beyond that is refused.
  if (m > 2147483647u) {
    std::free(x);
    warn(st, 53);
    return;
  }
  const int count = static_cast<int>(m);
  check_points_in_scaling(st, x, y, count);
  for (int i = 0; i < count; ++i) user_to_plot(st, x[i], y[i], &x[i], &y[i]);
  set_axis_clipping(st, 0);
  if (st->area_outline == 1) polygon_outline(st, x, y, count);
  if (st->shade_kind != 0) fill_polygon(st, x, y, count);
  set_axis_clipping(st, 1);
  // The pattern of the next shaded curve.
  int p = (st->shaded_curve_count + 1) % 30;
  if (p == 0) p = 30;
  select_shade_pattern(st, st->pattern_cycle[p - 1]);
  std::free(x);
}

void linfit(const double *xray, const double *yray, int n, double *a, double *b, double *r, const char *copt) {
  GlobalState *st = enter_routine(0, 3, "linfit");
  if (!st) return;
  KeepRoutineName keep(st);
  const int mode = match_keyword(st, copt, "NONE+ALL +LINE", 3);
  if (mode == 0) return;
  if (n < 2 || !xray || !yray) {
    warn(st, 2);
    return;
  }
  if (mode != 1 && !enter_routine(2, 3, "linfit")) return;
  double mx = 0, my = 0;
  for (int i = 0; i < n; ++i) {
    mx += xray[i];
    my += yray[i];
  }
  mx /= n;
  my /= n;
  double sxx = 0, syy = 0, sxy = 0;
  for (int i = 0; i < n; ++i) {
    const double dx = xray[i] - mx, dy = yray[i] - my;
    sxx += dx * dx;
    syy += dy * dy;
    sxy += dx * dy;
  }
  // All x equal leave the slope undefined: the outputs stay as they are
  // instead of becoming NaN.
  if (!(sxx > 0)) {
    warn(st, 2);
    return;
  }
  const double slope = sxy / sxx, intercept = my - slope * mx;
  if (a) *a = slope;
  if (b) *b = intercept;
  // Constant y fit the horizontal line through their mean; y then does not
  // vary with x at all, and the correlation is given as 0.
  if (r) *r = syy > 0 ? sxy / (std::sqrt(sxx) * std::sqrt(syy)) : 0.0;
  if (mode == 1) return;
  const int increment = st->marker_increment;
  if (mode == 2) {
    st->marker_increment = -1;
    curve(xray, yray, n);
  }
  st->marker_increment = 0;
  const double lx[2] = {xray[0], xray[n - 1]};
  const double ly[2] = {slope * xray[0] + intercept, slope * xray[n - 1] + intercept};
  curve(lx, ly, 2);
  st->marker_increment = increment;
}

void histog(const double *xray, int n, double *x, double *y, int *m) {
  GlobalState *st = enter_routine(0, 3, "histog");
  if (!st) return;
  if (n <= 0) {
    warn_detail_integer(st, 2, n);
    return;
  }
  if (!xray || !x || !y || !m) {
    warn(st, 2);
    return;
  }
  std::copy(xray, xray + n, x);
  // Ascending, in n log n steps also for data with many equal values (the
  // usual case of a histogram); values that are not numbers go last, each
  // a class of its own.
  double *numbers_end = std::stable_partition(x, x + n, [](double v) { return !std::isnan(v); });
  std::sort(x, numbers_end);
  y[0] = 1;
  int j = 0;
  for (int i = 1; i < n; ++i) {
    if (x[i] != x[j]) {
      j += 1;
      x[j] = x[i];
      y[j] = 1;
    } else {
      y[j] += 1;
    }
  }
  *m = j + 1;
}
