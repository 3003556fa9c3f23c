// curve: a data series in the current axis system, drawn as symbols and as
// lines in one of nine interpolation modes (lines, centred steps, bars,
// splines, stems, staircases, filled bars, and on Smith charts curves that
// follow the chart's transform), with thick curves as parallel passes,
// missing values, infinities and gaps breaking the line.
#include <cmath>
#include <cstdlib>

#include "axes/axes.h"
#include "axes/axis_numbers.h"
#include "draw/areas.h"
#include "draw/draw.h"
#include "draw/primitives.h"
#include "kernel/kernel.h"

namespace {

enum Mode { kLine = 0, kStep, kBars, kSpline, kParametricSpline, kStem, kStairs, kFilledBars, kCurved };

// A chord of a Smith-chart segment that still needs 100 halvings lies across
// a jump of the transform; a segment is followed in at most this many chords.
constexpr int kMaxSmithChords = 20000;

// One series during one pass: the points and the pen moves in user units.
struct Series {
  GlobalState *st;
  const double *x, *y;
  int n;

  // A NaN or an infinity has no place on the page: missing with nancrv, and
  // without it a point that cannot be drawn, which breaks the line all the
  // same (an infinity would otherwise be drawn to the clamp at the frame).
  static bool missing(double v) { return !std::isfinite(v); }
  bool valid(int i) const { return finite_values(x[i], y[i]); }
  void plot(double u, double v, double *xp, double *yp) const { user_to_plot_no_map(st, u, v, xp, yp); }
  void move(double u, double v) const {
    double xp, yp;
    plot(u, v, &xp, &yp);
    move_to(st, xp, yp);
  }
  void draw(double u, double v) const {
    double xp, yp;
    plot(u, v, &xp, &yp);
    dash_line_to(st, xp, yp);
  }
  bool gap(int i) const { return gap_exceeded(st, x[i], x[i - 1], y[i], y[i - 1]) != 0; }
};

// Walks the points of a series: first() starts at point 0 when it is
// valid; a point after a missing one or across a gap starts anew with a
// move, every other point is joined to the one before by connect(i).
// Returns whether the walk ended on a missing point.
template <typename First, typename Connect>
bool walk_points(const Series &s, First first, Connect connect) {
  bool broken = false;
  if (s.valid(0))
    first();
  else
    broken = true;
  for (int i = 1; i < s.n; ++i) {
    if (!s.valid(i)) {
      broken = true;
      continue;
    }
    if (broken || s.gap(i)) {
      s.move(s.x[i], s.y[i]);
      broken = false;
    } else {
      connect(i);
    }
  }
  return broken;
}

// LINE, and CURV outside Smith charts.
void draw_lines(const Series &s) {
  walk_points(
      s, [&] { s.move(s.x[0], s.y[0]); }, [&](int i) { s.draw(s.x[i], s.y[i]); });
}

// Centred steps: each point's level runs from half way to its left
// neighbour to half way to its right one.
void draw_steps(const Series &s) {
  const double *x = s.x, *y = s.y;
  double h = !s.missing(x[0]) && !s.missing(x[1]) ? (x[1] - x[0]) / 2 : 0.0;
  const bool broken = walk_points(
      s,
      [&] {
        s.move(x[0] - h, y[0]);
        s.draw(x[0], y[0]);
      },
      [&](int i) {
        h = (x[i] - x[i - 1]) / 2;
        s.draw(x[i - 1] + h, y[i - 1]);
        s.draw(x[i - 1] + h, y[i]);
        s.draw(x[i], y[i]);
      });
  const int last = s.n - 1;
  if (!broken && !s.gap(last)) s.draw(x[last] + h, y[last]);
}

// Staircase, horizontal first.
void draw_stairs(const Series &s) {
  walk_points(
      s, [&] { s.move(s.x[0], s.y[0]); },
      [&](int i) {
        s.draw(s.x[i], s.y[i - 1]);
        s.draw(s.x[i], s.y[i]);
      });
}

void draw_stems(const Series &s) {
  const bool polar = s.st->axis_system_kind == 1;
  for (int i = 0; i < s.n; ++i) {
    if (!s.valid(i)) continue;
    if (polar)
      s.move(0.0, 0.0);
    else
      s.move(s.x[i], 0.0);
    s.draw(s.x[i], s.y[i]);
  }
}

// Outlined bars, filled as well in FBAR.
void draw_bars(const Series &s, bool filled) {
  GlobalState *st = s.st;
  const double *x = s.x, *y = s.y;
  const double width = st->bar_width;
  double px[4], py[4];
  int corners = 4;
  auto outline = [&]() {
    move_to(st, px[0], py[0]);
    for (int c = 1; c < 4; ++c) dash_line_to(st, px[c], py[c]);
    if (!filled) return;
    // fill_polygon works on its arguments: hand it copies.
    // A polar bar fills the origin and its two outer corners.
    double fx[4], fy[4];
    for (int c = 0; c < corners; ++c) fx[c] = px[c], fy[c] = py[c];
    fill_polygon(st, fx, fy, corners);
  };
  if (st->axis_system_kind == 1) {
    // Polar: a wedge from the centre, the angle being y.
    corners = 3;
    double h;
    if (width > 0)
      h = !s.missing(y[0]) && !s.missing(y[1]) ? width * (y[1] - y[0]) / 2 : 0.0;
    else
      h = std::fabs(width * st->deg_to_rad_factor) / 2;
    for (int i = 0; i < s.n; ++i) {
      if (!s.valid(i)) continue;
      s.plot(0.0, 0.0, &px[0], &py[0]);
      s.plot(x[i], y[i] + h, &px[1], &py[1]);
      s.plot(x[i], y[i] - h, &px[2], &py[2]);
      px[3] = px[0], py[3] = py[0];
      outline();
    }
    return;
  }
  if (width > 0) {
    const double h = !s.missing(x[0]) && !s.missing(x[1]) ? width * (x[1] - x[0]) / 2 : 0.0;
    const double start = st->axis_scaling[1][0];
    const double base = st->axis_log[1] == 1 ? std::pow(10.0, start) : start;
    for (int i = 0; i < s.n; ++i) {
      if (!s.valid(i)) continue;
      s.plot(x[i] - h, base, &px[0], &py[0]);
      s.plot(x[i] - h, y[i], &px[1], &py[1]);
      s.plot(x[i] + h, y[i], &px[2], &py[2]);
      s.plot(x[i] + h, base, &px[3], &py[3]);
      outline();
    }
    return;
  }
  // An absolute width in plot units, down to the lower edge of the system.
  const double h = std::fabs(width) / 2;
  const double bottom = st->axis_position_y;
  for (int i = 0; i < s.n; ++i) {
    if (!s.valid(i)) continue;
    double cx, cy;
    s.plot(x[i], y[i], &cx, &cy);
    px[0] = cx - h, py[0] = bottom;
    px[1] = cx - h, py[1] = cy;
    px[2] = cx + h, py[2] = cy;
    px[3] = cx + h, py[3] = bottom;
    outline();
  }
}

void draw_series(GlobalState *st, int mode, const double *x, const double *y, int n) {
  const Series s{st, x, y, n};
  const bool smith = st->axis_system_kind == 4;
  switch (mode) {
    case kStep:
      draw_steps(s);
      break;
    case kBars:
      draw_bars(s, false);
      break;
    case kSpline:
    case kParametricSpline:
      draw_spline_curve(st, x, y, n);
      break;
    case kStem:
      draw_stems(s);
      break;
    case kStairs:
      draw_stairs(s);
      break;
    case kFilledBars: {
      const int pattern = st->shade_pattern;
      select_shade_pattern(st, 16);
      draw_bars(s, true);
      select_shade_pattern(st, pattern);
      break;
    }
    case kCurved:
      if (smith) {
        draw_smith_curve(st, x, y, n);
        break;
      }
      draw_lines(s);
      break;
    default:
      draw_lines(s);
      break;
  }
}

void draw_curve_symbols(GlobalState *st, const double *x, const double *y, int n) {
  const long long step = std::llabs(static_cast<long long>(st->marker_increment));
  const int colour = st->current_colour;
  const bool own_colour = st->marker_colour != -1;
  if (own_colour) set_colour(st, st->marker_colour);
  for (long long i = 0; i < n; i += step) {
    if (!finite_values(x[i], y[i])) continue;
    double xp, yp;
    user_to_plot_no_map(st, x[i], y[i], &xp, &yp);
    // A point that the transform cannot place has no place to show either.
    if (std::isnan(xp) || std::isnan(yp)) continue;
    draw_symbol(st, st->curve_symbol, device_round(xp), device_round(yp));
  }
  if (own_colour) set_colour(st, colour);
}

}  // namespace

void draw_smith_curve(GlobalState *st, const double *x, const double *y, int n) {
  // A NaN or infinite point cannot be followed: the curve starts again after it.
  auto nan_point = [&](int i) { return !finite_values(x[i], y[i]); };
  for (int i = 0; i < n; ++i) {
    if (nan_point(i)) continue;
    if (i > 0 && !nan_point(i - 1)) {
      draw_smith_segment(st, x[i - 1], y[i - 1], x[i], y[i]);
      continue;
    }
    double xp, yp;
    user_to_plot_no_map(st, x[i], y[i], &xp, &yp);
    move_to(st, xp, yp);
  }
}

void draw_smith_segment(GlobalState *st, double x1, double y1, double x2, double y2) {
  for (int chord = 0;; ++chord) {
    if (chord == kMaxSmithChords) {
      // The transform jumps here (a pole of the chart): the rest is one line.
      double xp, yp;
      user_to_plot_no_map(st, x2, y2, &xp, &yp);
      dash_line_to(st, xp, yp);
      return;
    }
    double p1x, p1y;
    user_to_plot_no_map(st, x1, y1, &p1x, &p1y);
    double t = 1.0;
    int halvings = 0;
    double xt = x1 + t * (x2 - x1), yt = y1 + t * (y2 - y1);
    double ptx, pty;
    user_to_plot_no_map(st, xt, yt, &ptx, &pty);
    while ((ptx - p1x) * (ptx - p1x) + (pty - p1y) * (pty - p1y) > 100.0 && halvings < 100) {
      t /= 2;
      xt = x1 + t * (x2 - x1);
      yt = y1 + t * (y2 - y1);
      user_to_plot_no_map(st, xt, yt, &ptx, &pty);
      ++halvings;
    }
    dash_line_to(st, ptx, pty);
    x1 = xt;
    y1 = yt;
    if (halvings == 0) return;
  }
}

// ---- Exported routines -------------------------------------------------------------

void curve(const double *xray, const double *yray, int n) {
  GlobalState *st = enter_routine(2, 3, "curve");
  if (!st) return;
  st->legend_stores_pattern = 0;
  // A single point can only be shown as a symbol.
  if (n < 1 || (n == 1 && st->marker_increment >= 0) || !xray || !yray) {
    warn(st, 2);
    return;
  }
  const int mode = st->curve_interpolation;
  const bool polar = st->axis_system_kind == 1, smith = st->axis_system_kind == 4;
  if (polar && mode != kLine && mode != kBars && mode != kStem && mode != kFilledBars) {
    warn_message(st, 160, "Bad interpolation method for polar scaling");
    return;
  }
  if (check_log_positive_xy(st, xray, yray, n) != 0) return;

  const int saved_check = st->check_points;
  st->internal_coordinates = 1;
  const int saved_pattern = st->shade_pattern;
  CurveCycleSaved cycle;
  curve_cycle_begin(st, &cycle);
  const int nan_before = st->nan_point_count;
  check_points_in_scaling(st, xray, yray, n);
  if (st->nan_handling == 1 && st->nan_point_count > nan_before && (mode == kSpline || mode == kParametricSpline))
    warn_message(st, 160, "NaN Values are not handled for spline interpolation");
  st->check_points = 0;
  set_axis_clipping(st, 0);
  const int saved_admittance = st->smith_admittance;

  if (st->marker_increment != 0) draw_curve_symbols(st, xray, yray, n);

  double *inverted = nullptr;
  if (st->marker_increment >= 0) {
    int passes = trunc_to_int(st->curve_thickness * st->unit_factor + 0.5);
    if (passes < 1) passes = 1;
    const double *xs = xray, *ys = yray;
    bool drawable = true;
    if (smith && st->smith_admittance == 1 && (mode == kCurved || mode == kParametricSpline)) {
      // The admittance chart inverts each point once here (1/z), so that the
      // subdivision and the spline work on the chart's own coordinates.
      inverted = static_cast<double *>(std::malloc(2 * static_cast<size_t>(n) * sizeof(double)));
      if (!inverted) {
        warn(st, 53);
        drawable = false;
      } else {
        double *u = inverted, *v = inverted + n;
        for (int i = 0; i < n; ++i) {
          const double r2 = xray[i] * xray[i] + yray[i] * yray[i];
          if (r2 < 1e-35) {
            u[i] = 1e35;
            v[i] = 0.0;
          } else {
            u[i] = xray[i] / r2;
            v[i] = -yray[i] / r2;
          }
        }
        st->smith_admittance = 0;
        xs = u;
        ys = v;
      }
    }
    if (drawable) {
      for (int p = 1; p <= passes; ++p) {
        const int offset = p % 2 == 0 ? p / 2 : -(p / 2);
        st->parallel_line_offset = offset / st->unit_factor;
        dash_reset(st);
        draw_series(st, mode, xs, ys, n);
      }
    }
    st->parallel_line_offset = 0.0;
  }

  set_axis_clipping(st, 1);
  std::free(inverted);
  st->smith_admittance = saved_admittance;
  if (st->shade_pattern != saved_pattern) select_shade_pattern(st, saved_pattern);
  curve_cycle_end(st, &cycle);
  st->check_points = saved_check;
  st->internal_coordinates = 0;
}

void barwth(double fact) {
  GlobalState *st = enter_query("barwth");
  st->bar_width = fact;
}
