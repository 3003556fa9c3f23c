// Grids through the labels and ticks of the current axis system, and axes
// with ticks through the user origin (cross, xcross, ycross); the plain lines
// through the origin (xaxgit, yaxgit) use the origin-line drawer.
#include "axes/axes.h"
#include "axes/axis_numbers.h"
#include "kernel/kernel.h"

void draw_crossing_axes(GlobalState *st, int which) {
  const double eps = st->epsilon;
  const double *range = st->scaling_range;
  const double *x = st->axis_scaling[0], *y = st->axis_scaling[1];
  if (which != 2 && range[2] + eps < 0 && range[3] - eps > 0) {
    double xp, yp;
    user_to_plot_no_map(st, x[0], 0.0, &xp, &yp);
    const int kept = st->label_type[0];
    st->label_type[0] = 0;
    draw_axis(st, x[0], x[1], x[2], x[3], st->axis_length[0], "", 0, st->axis_position_x, trunc_to_int(yp + 0.5), 0,
              1);
    st->label_type[0] = kept;
  }
  if (which != 1 && range[0] + eps < 0 && range[1] - eps > 0) {
    double xp, yp;
    user_to_plot_no_map(st, 0.0, y[0], &xp, &yp);
    const int kept = st->label_type[1];
    st->label_type[1] = 0;
    draw_axis(st, y[0], y[1], y[2], y[3], st->axis_length[1], "", 0, trunc_to_int(xp + 0.5), st->axis_position_y, 0,
              2);
    st->label_type[1] = kept;
  }
}

// ---- Exported routines -------------------------------------------------------------

void grid(int nx, int ny) {
  GlobalState *st = enter_routine(2, 3, "grid");
  if (!st) return;
  if (nx < 0) warn_detail_integer(st, 2, nx);
  if (ny < 0) warn_detail_integer(st, 2, ny);
  if (st->axis_system_kind == 1) {
    // Circles per radius step and one radial line per angle step.
    const int m = trunc_to_int(360.0 / st->axis_scaling[1][3] + 0.5);
    draw_polar_grid(st, nx, trunc_to_int(static_cast<double>(m) * ny));
    return;
  }
  if (st->axis_system_kind == 4) {
    warn_message(st, 35, "Routine does not work for GRAFR");
    return;
  }
  const int lx = st->axis_length[0], ly = st->axis_length[1];
  const int px = st->axis_position_x, py = st->axis_position_y;
  const double *x = st->axis_scaling[0], *y = st->axis_scaling[1];
  set_axis_clipping(st, 0);
  // Ticks as long as the system is high or wide are the grid lines.
  draw_axis_ticks(st, x[0], x[1], x[2], x[3], lx, 1 - ly, 1 - ly, nx, px, py, st->axis_log[0], 0, 1);
  draw_axis_ticks(st, y[0], y[1], y[2], y[3], ly, lx - 1, lx - 1, ny, px, py, st->axis_log[1], 0, 2);
  set_axis_clipping(st, 1);
}

void xaxgit(void) {
  GlobalState *st = enter_routine(2, 3, "xaxgit");
  if (st) draw_origin_lines(st, 1);
}

void yaxgit(void) {
  GlobalState *st = enter_routine(2, 3, "yaxgit");
  if (st) draw_origin_lines(st, 2);
}

void cross(void) {
  GlobalState *st = enter_routine(2, 3, "cross");
  if (st) draw_crossing_axes(st, 3);
}

void xcross(void) {
  GlobalState *st = enter_routine(2, 3, "xcross");
  if (st) draw_crossing_axes(st, 1);
}

void ycross(void) {
  GlobalState *st = enter_routine(2, 3, "ycross");
  if (st) draw_crossing_axes(st, 2);
}
