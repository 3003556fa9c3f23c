// User-to-plot transforms of the 2D axis systems and the exported conversions
// between user and plot coordinates.
#include <atomic>
#include <cmath>

#include "axes/axes.h"
#include "axes/map_transform_hook.h"
#include "draw/draw.h"
#include "kernel/kernel.h"

namespace {

// Converts user coordinates to plot units and back, with the formula chosen by the kind of axis
// system: 1 is polar, 4 is Smith, and the rest are linear or logarithmic. Forward conversions of a
// point pass through user_to_plot, which tries a registered map projection before it falls back on
// user_to_plot_no_map. The internal results have y growing downwards, and the exported routines
// that deal in y apply the page origin on top. Origins, scale factors and log flags come from the
// shared global state, so the axis system has to be set up first.
constexpr double kPlotLimit = 1e6;

// Linear and logarithmic plot positions are held within +-1e6; NaN passes.
double clamp_plot(double v) {
  if (v > kPlotLimit) return kPlotLimit;
  if (v < -kPlotLimit) return -kPlotLimit;
  return v;
}

// The value placed on a logarithmic axis: log10, or the neglog substitute.
double log_axis_value(const GlobalState *st, double v) {
  // Without the substitute, zero gives minus infinity, which linear_to_plot then holds at the plot
  // limit, and a negative value gives NaN.
  if (v <= 0 && st->log_substitute_on == 1) return st->log_substitute_exponent;
  return std::log10(v);
}

// x is the radius and y the angle in radians. With polar_start_direction 1, angle 0 gives phi =
// pi/2, straight above the origin. If clockwise as well, angle pi/2 gives phi = 2 pi, which points
// right.
void polar_to_plot(const GlobalState *st, double x, double y, double *xp, double *yp) {
  const double r = x * st->axis_scale_factor[0];
  const double quarter = st->polar_start_direction * st->pi / 2;
  const double phi = st->polar_clockwise == 1 ? 2 * st->pi - y + quarter : y + quarter;
  *xp = st->axis_origin_x + r * std::cos(phi);
  *yp = st->axis_origin_y - r * std::sin(phi);
}

}  // namespace

// Computes (z - 1) / (z + 1) for z = x + iy. For z = 1 the result is 0, the centre of the chart;
// for z = i, d is 2 and the result is i, on the unit circle.
void reflection_coefficient(const GlobalState *st, double x, double y, double *gr, double *gi) {
  if (st->smith_admittance == 1) {
    const double m = x * x + y * y;
    // An admittance of zero is an infinite impedance, whose coefficient is 1; the early return
    // also avoids dividing by m.
    if (m < 1e-35) {
      *gr = 1.0;
      *gi = 0.0;
      return;
    }
    // Replaces the admittance by its reciprocal, the conjugate over the squared magnitude, so that
    // the formula below serves both forms.
    x = x / m;
    y = -y / m;
  }
  const double d = (x + 1) * (x + 1) + y * y;
  // z = -1 is the pole of the formula, so a fixed point on the unit circle stands in for the
  // quotient.
  if (d < 1e-35) {
    *gr = -1.0;
    *gi = 0.0;
    return;
  }
  *gr = (x * x - 1 + y * y) / d;
  *gi = 2 * y / d;
}

namespace {

// Adding 1 moves the coefficient range -1 to 1 onto 0 to 2, so the plot origin is the lower left
// corner of the square around the unit circle.
void smith_to_plot(const GlobalState *st, double x, double y, double *xp, double *yp) {
  double gr, gi;
  reflection_coefficient(st, x, y, &gr, &gi);
  *xp = st->plot_origin_x + (gr + 1) * st->axis_scale_factor[0];
  *yp = st->plot_origin_y - (gi + 1) * st->axis_scale_factor[1];
}

void linear_to_plot(const GlobalState *st, double x, double y, double *xp, double *yp) {
  // On a logarithmic axis axis_scaling holds exponents, so the value must become an exponent
  // before the axis start is subtracted.
  if (st->axis_log[0] == 1) x = log_axis_value(st, x);
  if (st->axis_log[1] == 1) y = log_axis_value(st, y);
  *xp = clamp_plot(st->plot_origin_x + (x - st->axis_scaling[0][0]) * st->axis_scale_factor[0]);
  *yp = clamp_plot(st->plot_origin_y - (y - st->axis_scaling[1][0]) * st->axis_scale_factor[1]);
}

// Both hooks start as null and are called directly once map_projection_active holds, so
// set_map_transforms has to run before that. Relaxed access keeps each pointer whole but orders no
// other data.
std::atomic<MapToPlot> map_to_plot{nullptr};
std::atomic<MapToUser> map_plot_to_user{nullptr};

bool map_projection_active(const GlobalState *st) {
  return st->map_projection != 0 && st->axis_system_kind != 0;
}

double mirror_y(GlobalState *st, double y) { return apply_page_origin_y(st, y); }

GlobalState *enter_user_coordinates(const char *name) { return enter_routine(2, 3, name); }

// The unmirrored plot y of the y axis.
double y_axis_position(const GlobalState *st, double y) {
  if (st->axis_log[1] == 1) y = std::log10(y);
  return st->plot_origin_y - (y - st->axis_scaling[1][0]) * st->axis_scale_factor[1];
}

// In a polar system the plot y depends on radius and angle together, so a routine given y alone
// has no answer.
bool refuse_polar(GlobalState *st) {
  if (st->axis_system_kind != 1) return false;
  set_custom_message(st, "Routine does not work for polar axis systems");
  warn(st, 109);
  return true;
}

}  // namespace

// ---- Internal transforms -------------------------------------------------------

void set_map_transforms(MapToPlot to_plot, MapToUser to_user) {
  map_to_plot.store(to_plot, std::memory_order_relaxed);
  map_plot_to_user.store(to_user, std::memory_order_relaxed);
}

// A map hook that returns false has not placed the point, and the plain transform takes over.
// Polar and Smith systems bypass the hook even when a projection is set.
void user_to_plot(GlobalState *st, double x, double y, double *xp, double *yp) {
  const int kind = st->axis_system_kind;
  if (kind != 1 && kind != 4 && map_projection_active(st) &&
      map_to_plot.load(std::memory_order_relaxed)(st, x, y, xp, yp))
    return;
  user_to_plot_no_map(st, x, y, xp, yp);
}

void user_to_plot_no_map(GlobalState *st, double x, double y, double *xp, double *yp) {
  switch (st->axis_system_kind) {
    case 1:
      polar_to_plot(st, x, y, xp, yp);
      return;
    case 4:
      smith_to_plot(st, x, y, xp, yp);
      return;
    default:
      linear_to_plot(st, x, y, xp, yp);
  }
}

// The Smith scale is not linear, so the length is measured from 0 to r along the real axis: r = 1
// gives one scale factor, r = 3 gives 1.5. Kinds other than Smith and polar yield 0, and callers
// must measure between converted points instead.
int user_length_to_plot(GlobalState *st, double r) {
  if (st->axis_system_kind == 4) {
    double x1, y1, x2, y2;
    user_to_plot(st, 0.0, 0.0, &x1, &y1);
    user_to_plot(st, r, 0.0, &x2, &y2);
    return device_round(std::fabs(x2 - x1));
  }
  if (st->axis_system_kind == 1) return device_round(std::fabs(r * st->axis_scale_factor[0]));
  return 0;
}

// With nan_handling off, NaN counts as an ordinary value.
int is_missing_value(GlobalState *st, double v) { return st->nan_handling == 1 && std::isnan(v) ? 1 : 0; }

// ---- Exported conversions --------------------------------------------------------

double xposn(double x) {
  GlobalState *st = enter_user_coordinates("xposn");
  if (!st) return 0.0;
  if (st->axis_log[0] == 1) x = std::log10(x);
  return st->plot_origin_x + (x - st->axis_scaling[0][0]) * st->axis_scale_factor[0];
}

double yposn(double y) {
  GlobalState *st = enter_user_coordinates("yposn");
  if (!st || refuse_polar(st)) return 0.0;
  return mirror_y(st, y_axis_position(st, y));
}

int nxposn(double x) {
  GlobalState *st = enter_user_coordinates("nxposn");
  if (!st) return 0;
  if (st->axis_log[0] == 1) x = std::log10(x);
  return device_round(st->plot_origin_x + (x - st->axis_scaling[0][0]) * st->axis_scale_factor[0]);
}

int nyposn(double y) {
  GlobalState *st = enter_user_coordinates("nyposn");
  if (!st || refuse_polar(st)) return 0;
  // Rounds first and mirrors the integer, whereas yposn mirrors the unrounded position.
  return apply_page_origin_y(st, device_round(y_axis_position(st, y)));
}

double x2dpos(double x, double y) {
  GlobalState *st = enter_user_coordinates("x2dpos");
  if (!st) return 0.0;
  double xp, yp;
  user_to_plot(st, x, y, &xp, &yp);
  return xp;
}

double y2dpos(double x, double y) {
  GlobalState *st = enter_user_coordinates("y2dpos");
  if (!st) return 0.0;
  double xp, yp;
  user_to_plot(st, x, y, &xp, &yp);
  return mirror_y(st, yp);
}

double xinvrs(int ix) {
  GlobalState *st = enter_user_coordinates("xinvrs");
  if (!st) return 0.0;
  // On a log axis v is an exponent: starting at exponent 0 with 500 units per decade, a position
  // 1000 units right of the axis gives v = 2 and returns 100.
  const double v = st->axis_scaling[0][0] + (static_cast<double>(ix) - st->axis_position_x) / st->axis_scale_factor[0];
  return st->axis_log[0] == 1 ? std::pow(10.0, v) : v;
}

double yinvrs(int iy) {
  GlobalState *st = enter_user_coordinates("yinvrs");
  if (!st) return 0.0;
  // The page origin has to be undone before the distance is measured upwards from the axis.
  iy = apply_page_origin_y(st, iy);
  const double v = st->axis_scaling[1][0] + (st->axis_position_y - static_cast<double>(iy)) / st->axis_scale_factor[1];
  return st->axis_log[1] == 1 ? std::pow(10.0, v) : v;
}

void pt2pos(double xp, double yp, double *x, double *y) {
  // Clearing the outputs before the entry check leaves defined values after a refused call, or
  // when just one pointer is null.
  if (x) *x = 0.0;
  if (y) *y = 0.0;
  GlobalState *st = enter_user_coordinates("pt2pos");
  if (!st || !x || !y) return;
  yp = mirror_y(st, yp);
  if (st->axis_system_kind == 1) {
    const double dx = xp - st->axis_origin_x, dy = st->axis_origin_y - yp;
    *x = std::sqrt(dx * dx + dy * dy) / st->axis_scale_factor[0];
    // This close to the centre the direction carries no information, so the angle is set to 0.
    if (std::fabs(dx) < 0.1 && std::fabs(dy) < 0.1) {
      *y = 0.0;
      return;
    }
    const double a = std::atan2(dy, dx);
    // Solves the phi formula of polar_to_plot for the angle without reducing it to one turn.
    // Clockwise with start direction 1, a point to the right has a = 0 and returns 5 pi/2, not
    // pi/2.
    const double quarter = st->polar_start_direction * st->pi / 2;
    *y = st->polar_clockwise == 1 ? 2 * st->pi + quarter - a : a - quarter;
    return;
  }
  if (map_projection_active(st)) {
    map_plot_to_user.load(std::memory_order_relaxed)(st, xp, yp, x, y);
    return;
  }
  double u = st->axis_scaling[0][0] + (xp - st->plot_origin_x) / st->axis_scale_factor[0];
  double v = st->axis_scaling[1][0] + (st->plot_origin_y - yp) / st->axis_scale_factor[1];
  *x = st->axis_log[0] == 1 ? std::pow(10.0, u) : u;
  *y = st->axis_log[1] == 1 ? std::pow(10.0, v) : v;
}

void pos2pt(double x, double y, double *xp, double *yp) {
  // Takes the current state directly, without the level check made by enter_user_coordinates. If
  // either output pointer is null, the other target stays unchanged.
  GlobalState *st = current_global_state();
  if (!st || !xp || !yp) return;
  user_to_plot(st, x, y, xp, yp);
  *yp = mirror_y(st, *yp);
}

// Overwrites both arrays with plot coordinates, so a second call on the same data would convert it
// again. An n of zero or less changes nothing.
void trfrel(double *xray, double *yray, int n) {
  GlobalState *st = enter_user_coordinates("trfrel");
  if (!st || !xray || !yray) return;
  for (int i = 0; i < n; ++i) {
    double xp, yp;
    user_to_plot(st, xray[i], yray[i], &xp, &yp);
    xray[i] = xp;
    yray[i] = mirror_y(st, yp);
  }
}
