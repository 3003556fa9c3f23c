// Figures, symbols, arrows, wind barbs, lines and areas in user coordinates
// of the current axis system (levels 2 and 3).  Points are checked against
// logarithmic axes and the scaling, converted to plot units and handed to the
// plot-coordinate forms, mostly with the clipping narrowed to the axis system.
#include <cmath>
#include <cstdlib>

#include "axes/axes.h"
#include "axes/axis_clipping.h"
#include "draw/areas.h"
#include "draw/draw.h"
#include "draw/figures.h"
#include "draw/primitives.h"
#include "kernel/kernel.h"

namespace {

// A plot length of the distance between two converted coordinates:
// |difference| + 0.5, truncated, held within the int range.
int plot_distance(double a, double b) {
  const double d = std::fabs(a - b) + 0.5;
  if (!(d < 2147483647.0)) return d != d ? 0 : 2147483647;
  return static_cast<int>(d);
}

bool polar_or_smith(const GlobalState *st) { return st->axis_system_kind == 1 || st->axis_system_kind == 4; }

// The common form of the round figures: checks, centre and radii, drawing.
void user_arc(const char *name, double xm, double ym, double a, double b, double alpha, double beta, double theta,
              int sector_flag, int radii_form) {
  GlobalState *st = enter_routine(2, 3, name);
  if (!st) return;
  // radii_form 0: one radius a (circles, pies); 1: radii from the single
  // point (xm + a, ym + b) (ellipses); 2: from (xm + a, ym) and (xm, ym + b).
  double xs[3] = {xm, xm + a, xm}, ys[3] = {ym, ym, ym + b};
  int n = 2;
  if (radii_form == 1) ys[1] = ym + b;
  if (radii_form == 2) n = 3;
  if (check_log_positive_xy(st, xs, ys, n)) return;
  check_points_in_scaling(st, &xm, &ym, 1);
  set_axis_clipping(st, 0);
  double cx, cy;
  user_to_plot(st, xm, ym, &cx, &cy);
  int r1, r2;
  if (polar_or_smith(st)) {
    r1 = user_length_to_plot(st, a);
    r2 = radii_form == 0 ? r1 : user_length_to_plot(st, b);
  } else if (radii_form == 0) {
    double px, py;
    user_to_plot(st, xm + a, ym, &px, &py);
    r1 = r2 = plot_distance(px, cx);
  } else if (radii_form == 1) {
    double px, py;
    user_to_plot(st, xm + a, ym + b, &px, &py);
    r1 = plot_distance(px, cx);
    r2 = plot_distance(py, cy);
  } else {
    double px, py, qx, qy;
    user_to_plot(st, xm + a, ym, &px, &py);
    user_to_plot(st, xm, ym + b, &qx, &qy);
    r1 = plot_distance(px, cx);
    r2 = plot_distance(qy, cy);
  }
  figure_transparency_begin(st);
  draw_arc_figure(st, device_round(cx), device_round(cy), r1, r2, alpha, beta, theta, 1, sector_flag);
  figure_transparency_end(st);
  set_axis_clipping(st, 1);
}

// Width and height of a rectangle of user size w x h at (x, y).
void user_rectangle_size(GlobalState *st, double x, double y, double w, double h, double cx, double cy, int *nw,
                         int *nh) {
  if (polar_or_smith(st)) {
    *nw = user_length_to_plot(st, w);
    *nh = user_length_to_plot(st, h);
    return;
  }
  double px, py;
  user_to_plot(st, x + w, y - h, &px, &py);
  *nw = plot_distance(px, cx);
  *nh = plot_distance(py, cy);
}

// The rectangle of user size w x h with its upper left corner at (x, y),
// drawn by draw(x, y, width, height) in device plot units without the axis
// clipping.  Both corners must be positive on log axes; the first
// scaling_points of them are checked against the scaling.
template <class Draw>
void draw_user_rectangle(GlobalState *st, double x, double y, double w, double h, int scaling_points, Draw draw) {
  const double xs[2] = {x, x + w}, ys[2] = {y, y - h};
  if (check_log_positive_xy(st, xs, ys, 2)) return;
  check_points_in_scaling(st, xs, ys, scaling_points);
  st->internal_coordinates = 1;
  set_axis_clipping(st, 0);
  double cx, cy;
  user_to_plot(st, x, y, &cx, &cy);
  int nw, nh;
  user_rectangle_size(st, x, y, w, h, cx, cy, &nw, &nh);
  draw(device_round(cx), device_round(cy), nw, nh);
  set_axis_clipping(st, 1);
  st->internal_coordinates = 0;
}

// The plot position of one user point after the checks of the user
// routines (positive on log axes, within the scaling); false when it is
// refused.
bool checked_user_point(GlobalState *st, double x, double y, double *px, double *py) {
  if (check_log_positive_xy(st, &x, &y, 1)) return false;
  check_points_in_scaling(st, &x, &y, 1);
  user_to_plot(st, x, y, px, py);
  return true;
}

}  // namespace

// ---- Round figures ---------------------------------------------------------------

void rlcirc(double xm, double ym, double r) { user_arc("rlcirc", xm, ym, r, 0, 0, 360, 0, 0, 0); }

void rlell(double xm, double ym, double a, double b) { user_arc("rlell", xm, ym, a, b, 0, 360, 0, 0, 1); }

void rlarc(double xm, double ym, double a, double b, double alpha, double beta, double theta) {
  user_arc("rlarc", xm, ym, a, b, alpha, beta, theta, 0, 2);
}

void rlpie(double xm, double ym, double r, double alpha, double beta) {
  user_arc("rlpie", xm, ym, r, 0, alpha, beta, 0, 1, 0);
}

// ---- Rectangles and sectors --------------------------------------------------------

void rlrec(double x, double y, double w, double h) {
  GlobalState *st = enter_routine(2, 3, "rlrec");
  if (!st) return;
  KeepRoutineName keep(st);
  draw_user_rectangle(st, x, y, w, h, 1, [](int X, int Y, int nw, int nh) { rectan(X, Y, nw, nh); });
}

void rlrnd(double x, double y, double w, double h, int iopt) {
  GlobalState *st = enter_routine(2, 3, "rlrnd");
  if (!st) return;
  draw_user_rectangle(st, x, y, w, h, 2,
                      [st, iopt](int X, int Y, int nw, int nh) { draw_rounded_rectangle(st, X, Y, nw, nh, iopt); });
}

void rlsec(double x, double y, double r1, double r2, double alpha, double beta, int ncol) {
  GlobalState *st = enter_routine(2, 3, "rlsec");
  if (!st) return;
  KeepRoutineName keep(st);
  double cx, cy;
  user_to_plot(st, x, y, &cx, &cy);
  int n1, n2;
  if (polar_or_smith(st)) {
    n1 = user_length_to_plot(st, r1);
    n2 = user_length_to_plot(st, r2);
  } else {
    double px, py;
    user_to_plot(st, x + r2, y, &px, &py);
    n2 = plot_distance(px, cx);
    user_to_plot(st, x + r1, y, &px, &py);
    n1 = plot_distance(px, cx);
  }
  st->internal_coordinates = 1;
  sector(device_round(cx), device_round(cy), n1, n2, alpha, beta, ncol);
  st->internal_coordinates = 0;
}

// ---- Arrows, wind barbs and symbols ---------------------------------------------------

void rlvec(double x1, double y1, double x2, double y2, int ivec) {
  GlobalState *st = enter_routine(2, 3, "rlvec");
  if (!st) return;
  const double xs[2] = {x1, x2}, ys[2] = {y1, y2};
  if (check_log_positive_xy(st, xs, ys, 2)) return;
  check_points_in_scaling(st, xs, ys, 2);
  st->internal_coordinates = 1;
  set_axis_clipping(st, 0);
  double px1, py1, px2, py2;
  user_to_plot(st, x1, y1, &px1, &py1);
  user_to_plot(st, x2, y2, &px2, &py2);
  draw_arrow(st, px1, py1, px2, py2, ivec, 0, 0);
  set_axis_clipping(st, 1);
  st->internal_coordinates = 0;
}

void rlwind(double speed, double x, double y, int nw, double angle) {
  GlobalState *st = enter_routine(2, 3, "rlwind");
  if (!st) return;
  KeepRoutineName keep(st);
  if (check_log_positive_xy(st, &x, &y, 1)) return;
  check_points_in_scaling(st, &x, &y, 1);
  st->internal_coordinates = 1;
  set_axis_clipping(st, 0);
  double px, py;
  user_to_plot(st, x, y, &px, &py);
  windbr(speed, device_round(px), device_round(py), nw, angle);
  set_axis_clipping(st, 1);
  st->internal_coordinates = 0;
}

void rlsymb(int nsym, double x, double y) {
  GlobalState *st = enter_routine(2, 3, "rlsymb");
  if (!st) return;
  KeepRoutineName keep(st);
  int nx = 999, ny = 999;
  if (!(std::fabs(x - 999.0) < 0.1 && std::fabs(y - 999.0) < 0.1)) {
    double px, py;
    if (!checked_user_point(st, x, y, &px, &py)) return;
    nx = device_round(px);
    ny = device_round(py);
  }
  st->internal_coordinates = 1;
  set_axis_clipping(st, 0);
  symbol(nsym, nx, ny);
  set_axis_clipping(st, 1);
  st->internal_coordinates = 0;
}

// ---- Lines, areas and points ------------------------------------------------------------

void rlstrt(double x, double y) {
  GlobalState *st = enter_routine(2, 3, "rlstrt");
  double px, py;
  if (st && checked_user_point(st, x, y, &px, &py)) move_to(st, px, py);
}

void rlconn(double x, double y) {
  GlobalState *st = enter_routine(2, 3, "rlconn");
  double px, py;
  if (st && checked_user_point(st, x, y, &px, &py)) dash_line_to(st, px, py);
}

void rline(double x1, double y1, double x2, double y2) {
  GlobalState *st = enter_routine(2, 3, "rline");
  if (!st) return;
  const double xs[2] = {x1, x2}, ys[2] = {y1, y2};
  if (check_log_positive_xy(st, xs, ys, 2)) return;
  check_points_in_scaling(st, xs, ys, 2);
  const int colour = st->current_colour;
  set_axis_clipping(st, 0);
  double px, py;
  user_to_plot(st, x1, y1, &px, &py);
  move_to(st, px, py);
  user_to_plot(st, x2, y2, &px, &py);
  dash_line_to(st, px, py);
  set_axis_clipping(st, 1);
  if (st->current_colour != colour) set_colour(st, colour);
}

void rlarea(const double *xray, const double *yray, int n) {
  GlobalState *st = enter_routine(2, 3, "rlarea");
  if (!st) return;
  if (n < 1) return;
  if (!xray || !yray) {
    warn(st, 2);
    return;
  }
  if (check_log_positive_xy(st, xray, yray, n)) return;
  check_points_in_scaling(st, xray, yray, n);
  double small[16];
  double *x = small;
  if (n > 8) {
    x = static_cast<double *>(std::malloc(2 * static_cast<size_t>(n) * sizeof(double)));
    if (!x) {
      warn(st, 53);
      return;
    }
  }
  double *y = n > 8 ? x + n : small + 8;
  for (int i = 0; i < n; ++i) user_to_plot(st, xray[i], yray[i], &x[i], &y[i]);
  set_axis_clipping(st, 0);
  draw_area_polygon(st, x, y, n);
  set_axis_clipping(st, 1);
  if (x != small) std::free(x);
}

void rlpoin(double x, double y, int nw, int nh, int ncol) {
  GlobalState *st = enter_routine(2, 3, "rlpoin");
  if (!st) return;
  if (check_point_in_scaling(st, x, y) != 0) return;
  set_axis_clipping(st, 0);
  double px, py;
  user_to_plot_no_map(st, x, y, &px, &py);
  const int colour = st->current_colour;
  fill_rectangle(st, px - nw / 2.0, py - nh / 2.0, px + nw / 2.0, py + nh / 2.0, ncol);
  set_colour(st, colour);
  set_axis_clipping(st, 1);
}
