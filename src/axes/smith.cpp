// Smith charts: grafr opens the chart of impedances z = x + iy drawn at their
// reflection coefficient (z - 1) / (z + 1) (1 / z first in admittance
// charts), labels the horizontal diameter at the caller's resistances and
// the unit circle at the caller's reactances; gridre and gridim draw lines of
// constant real or imaginary part; getrco and getico convert for the caller.
#include <algorithm>
#include <cmath>

#include "axes/axes.h"
#include "axes/axis_numbers.h"
#include "axes/position_runs.h"
#include "draw/draw.h"
#include "kernel/kernel.h"
#include "text/text.h"

namespace {

constexpr double kTiny = 1e-35;

// Points of a chart line closer than this to the one drawn before (in plot
// units) add nothing visible when the line has very many of them.
constexpr double kNearPoint = 0.125;


// The impedance of the reflection coefficient xr + i yi, admittance charts
// inverted.
void impedance_of(const GlobalState *st, double xr, double yi, double *x, double *y) {
  const double a = 1 - xr;
  const double den = a * a + yi * yi;
  if (den < kTiny) {
    *x = 1e35;
    *y = 0.0;
  } else {
    *x = ((xr + 1) * a - yi * yi) / den;
    *y = (yi * a + (xr + 1) * yi) / den;
  }
  if (st->smith_admittance == 1) {
    const double d = *x * *x + *y * *y;
    if (d < kTiny) {
      *x = 1e35;
      *y = 0.0;
    } else {
      *x = *x / d;
      *y = -*y / d;
    }
  }
}

// A line of n points from (x1, y1) to (x2, y2) in impedance coordinates.
void draw_chart_line(GlobalState *st, double x1, double y1, double x2, double y2, int n) {
  const double dx = (x2 - x1) / (n - 1), dy = (y2 - y1) / (n - 1);
  double px, py;  // the point drawn last
  auto point = [&](long long i, double *xp, double *yp) { user_to_plot(st, x1 + i * dx, y1 + i * dy, xp, yp); };
  auto near = [&](long long i) {
    double xp, yp;
    point(i, &xp, &yp);
    return std::hypot(xp - px, yp - py) < kNearPoint;
  };
  // With more points than eighths of a plot unit around the chart, the
  // runs of points that stay within an eighth of the last one drawn show
  // nothing of their own and are stepped over (the line moves along the
  // chart in one direction, so the run ends where the distance first grows
  // beyond it).
  const bool dense = n > 16 * st->pi * std::fabs(st->axis_scale_factor[0]);
  point(0, &px, &py);
  move_to(st, px, py);
  for (long long i = 1; i < n; ++i) {
    if (dense && i < n - 1 && near(i)) {
      long long lo = i, hi = i, step = 1;
      do {
        lo = hi;
        hi = std::min<long long>(lo + step, n - 1);
        step *= 2;
      } while (hi < n - 1 && near(hi));
      i = near(hi) ? hi : first_where(lo + 1, hi, [&](long long j) { return !near(j); });
    }
    point(i, &px, &py);
    dash_line_to(st, px, py);
  }
}

bool in_smith_chart(GlobalState *st) {
  if (st->axis_system_kind == 4) return true;
  warn_message(st, 35, "No call to GRAFR before");
  return false;
}

}  // namespace

void draw_smith_real_axis(GlobalState *st, const double *xray, int nx, int x0, int y, int l, const char *name) {
  const int *colours = st->axis_part_colour[0];
  const int colour = st->current_colour;
  if (st->axis_line_on[0] != 0) {
    part_colour(st, colours[0]);
    draw_segment(st, x0, y, x0 + l - 1, y);
    back_to(st, colour);
  }
  const int t = st->major_tick_length;
  const int position = st->tick_position[0];
  auto plot_x = [&](double r) {
    double xp, yp;
    user_to_plot(st, r, 0.0, &xp, &yp);
    return round_plot(xp);
  };
  if (st->tick_count[0] != 0) {
    part_colour(st, colours[1]);
    for (int i = 0; i < nx; ++i) {
      const int px = plot_x(xray[i]);
      if (position == 1)
        draw_segment(st, px, y, px, y - t);
      else if (position == 2)
        draw_segment(st, px, y - t / 2, px, y - t / 2 + t);
      else
        draw_segment(st, px, y, px, y + t);
    }
    back_to(st, colour);
  }
  const int h = st->char_height;
  int extent = 0;
  if (st->label_type[0] != 0) {
    part_colour(st, colours[2]);
    int d = st->label_distance[0];
    if (position == 0) d += t;
    if (position == 2) d += t / 2;
    const bool vertical = st->label_orientation[0] != 0;
    for (int i = 0; i < nx; ++i) {
      char text[81];
      format_axis_label(st, xray[i], i, 0, 1, text, sizeof text);
      const int w = measure_label(st, text);
      const int px = plot_x(xray[i]);
      if (vertical)
        draw_text_at_height_angle(st, text, px - h / 2, y + d + w, 90, h);
      else
        draw_text_at_height_angle(st, text, px - w / 2, y + d, 0, h);
      extent = std::max(extent, w);
    }
    if (!vertical) extent = h;
    back_to(st, colour);
  }
  part_colour(st, colours[3]);
  draw_axis_name(st, name, l, 0, x0, y, extent, 1);
  back_to(st, colour);
}

void draw_smith_circle_labels(GlobalState *st, const double *yray, int ny, int cx, int cy, int r, const char *name) {
  draw_polar_axis_circle(st, cx, cy, r);
  const int colour = st->current_colour;
  auto angle_of = [&](double reactance) {
    double gr, gi;
    reflection_coefficient(st, 0.0, reactance, &gr, &gi);
    return std::atan2(gi, gr);
  };
  if (st->tick_count[1] != 0) {
    part_colour(st, st->axis_part_colour[1][1]);
    for (int i = 0; i < ny; ++i) draw_polar_tick(st, cx, cy, r, st->major_tick_length, angle_of(yray[i]));
    back_to(st, colour);
  }
  int widest = 0;
  if (st->label_type[1] != 0) {
    const AngleLabelModes kept = begin_angle_labels(st);
    if (st->label_digits_auto[1] == 1 && ny >= 1) {
      int digits = label_digits_needed(yray[0]);
      for (int i = 1; i < ny; ++i) digits = std::max(digits, label_digits_needed(yray[i]));
      st->label_digits[1] = digits;
    }
    for (int i = 0; i < ny; ++i)
      widest = std::max(widest, draw_polar_angle_label(st, cx, cy, r, i, yray[i], angle_of(yray[i])));
    end_angle_labels(st, kept, colour);
  }
  draw_polar_angle_name(st, cx, cy, r, widest, name);
}

// ---- Exported routines -------------------------------------------------------------

void grafr(const double *xray, int nx, const double *yray, int ny) {
  GlobalState *st = enter_routine(1, 1, "grafr");
  if (!st) return;
  if (st->axis_log[0] == 1 || st->axis_log[1] == 1) {
    warn_message(st, 132, "Axis systems must have linear scaling");
    return;
  }
  if ((nx > 0 && !xray) || (ny > 0 && !yray)) {
    warn(st, 2);
    return;
  }
  nx = std::max(nx, 0);
  ny = std::max(ny, 0);
  for (int i = 0; i < nx; ++i) {
    if (xray[i] < 0) {
      warn(st, 2);
      return;
    }
  }
  st->level = 2;
  st->axis_system_kind = 4;
  const int lx = st->axis_length[0], ly = st->axis_length[1];
  const int l = std::min(lx, ly);
  st->axis_length[0] = l;
  st->axis_length[1] = l;
  set_axis_scaling(st, -1.0, 1.0, -1.0, 0.5, -1.0, 1.0, -1.0, 0.5);
  place_square_system(st, lx, ly, l);
  if (st->center_state == 1 && st->plane_active != 1) {
    center_axis_system(st);
    st->center_state = 2;
  }
  set_axis_window(st, lx, ly);

  if (st->axes_suppressed == 0) {
    const int px0 = trunc_to_int(st->plot_origin_x);
    const int cx = st->axis_origin_x, cy = st->axis_origin_y;
    if (st->axis_background_colour != -1) fill_axis_background(st);
    apply_axis_side_parts(st, 1, 0);
    draw_smith_real_axis(st, xray, nx, px0, cy, l, st->axis_names[0]);
    apply_axis_side_parts(st, 1, 1);
    draw_smith_circle_labels(st, yray, ny, cx, cy, l / 2, st->axis_names[1]);
    draw_polar_frame(st, cx, cy, l / 2);
  }
  st->axis_length[0] = lx;
  st->axis_length[1] = ly;
}

void gridre(double zre, double zimg1, double zimg2, int n) {
  GlobalState *st = enter_routine(2, 3, "gridre");
  if (!st || !in_smith_chart(st)) return;
  if (n < 2 || zre < 0) {
    warn(st, 2);
    return;
  }
  draw_chart_line(st, zre, zimg1, zre, zimg2, n);
}

void gridim(double zimg, double zre1, double zre2, int n) {
  GlobalState *st = enter_routine(2, 3, "gridim");
  if (!st || !in_smith_chart(st)) return;
  if (n < 2 || zre1 < 0 || zre2 < 0) {
    warn(st, 2);
    return;
  }
  draw_chart_line(st, zre1, zimg, zre2, zimg, n);
}

void getrco(double x, double y, double *xr, double *yi) {
  GlobalState *st = enter_routine(1, 3, "getrco");
  if (!st || !xr || !yi) return;
  reflection_coefficient(st, x, y, xr, yi);
}

void getico(double xr, double yi, double *x, double *y) {
  GlobalState *st = enter_routine(1, 3, "getico");
  if (!st || !x || !y) return;
  impedance_of(st, xr, yi, x, y);
}
