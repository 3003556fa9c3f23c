// User-to-plot transforms of the 2D axis systems and the exported conversions
// between user and plot coordinates.
#include <cmath>

#include "axes/axes.h"
#include "draw/draw.h"
#include "kernel/kernel.h"
#include "maps/maps.h"

namespace {

constexpr double kPlotLimit = 1e6;

// Linear and logarithmic plot positions are held within +-1e6; NaN passes.
double clamp_plot(double v) {
  if (v > kPlotLimit) return kPlotLimit;
  if (v < -kPlotLimit) return -kPlotLimit;
  return v;
}

// The value placed on a logarithmic axis: log10, or the neglog substitute.
double log_axis_value(const GlobalState *st, double v) {
  if (v <= 0 && st->log_substitute_on == 1) return st->log_substitute_exponent;
  return std::log10(v);
}

void polar_to_plot(const GlobalState *st, double x, double y, double *xp, double *yp) {
  const double r = x * st->axis_scale_factor[0];
  const double quarter = st->polar_start_direction * st->pi / 2;
  const double phi = st->polar_clockwise == 1 ? 2 * st->pi - y + quarter : y + quarter;
  *xp = st->axis_origin_x + r * std::cos(phi);
  *yp = st->axis_origin_y - r * std::sin(phi);
}

}  // namespace

void reflection_coefficient(const GlobalState *st, double x, double y, double *gr, double *gi) {
  if (st->smith_admittance == 1) {
    const double m = x * x + y * y;
    if (m < 1e-35) {
      *gr = 1.0;
      *gi = 0.0;
      return;
    }
    x = x / m;
    y = -y / m;
  }
  const double d = (x + 1) * (x + 1) + y * y;
  if (d < 1e-35) {
    *gr = -1.0;
    *gi = 0.0;
    return;
  }
  *gr = (x * x - 1 + y * y) / d;
  *gi = 2 * y / d;
}

namespace {

void smith_to_plot(const GlobalState *st, double x, double y, double *xp, double *yp) {
  double gr, gi;
  reflection_coefficient(st, x, y, &gr, &gi);
  *xp = st->plot_origin_x + (gr + 1) * st->axis_scale_factor[0];
  *yp = st->plot_origin_y - (gi + 1) * st->axis_scale_factor[1];
}

void linear_to_plot(const GlobalState *st, double x, double y, double *xp, double *yp) {
  if (st->axis_log[0] == 1) x = log_axis_value(st, x);
  if (st->axis_log[1] == 1) y = log_axis_value(st, y);
  *xp = clamp_plot(st->plot_origin_x + (x - st->axis_scaling[0][0]) * st->axis_scale_factor[0]);
  *yp = clamp_plot(st->plot_origin_y - (y - st->axis_scaling[1][0]) * st->axis_scale_factor[1]);
}

bool map_projection_active(const GlobalState *st) {
  return st->map_projection != 0 && st->axis_system_kind != 0;
}

// The map branch; false for projection codes of no family (then the point
// takes the linear branch).
bool map_to_plot(GlobalState *st, double x, double y, double *xp, double *yp) {
  const int code = st->map_projection;
  const double s = st->axis_scale_factor[1];
  const double centre = (st->axis_scaling[0][0] + st->axis_scaling[0][1]) / 2;
  double X, Y;
  if (code < 20) {
    X = x - centre;
    Y = y;
    if (code < 10)
      project_cylindrical(st, &X, &Y);
    else
      project_pseudocylindrical(st, &X, &Y);
  } else if (code < 30) {
    double d = x - centre;
    if (d > 180)
      d -= 360;
    else if (d < -180)
      d += 360;
    Y = y;
    project_conic(st, &d, &Y);
    const double theta = d, rho = Y;
    X = rho * std::sin(theta);
    Y = st->map_conic_mean_radius - rho * std::cos(theta);
    if (st->map_southern_cone == 1) Y = -Y;
  } else if (code < 40) {
    double a = x, c = y;
    azimuthal_distance_azimuth(st, &a, &c);
    const double rho = azimuthal_radius(st, c) * s;
    *xp = st->plot_origin_x + rho * std::cos(a);
    *yp = st->plot_origin_y - rho * std::sin(a);
    return true;
  } else if (code == 100) {
    X = x;
    Y = y;
    invoke_projection_routine(st, &X, &Y);
    *xp = st->plot_origin_x + X;
    *yp = st->plot_origin_y - Y;
    return true;
  } else {
    return false;
  }
  *xp = st->plot_origin_x + X * s;
  *yp = st->plot_origin_y - Y * s;
  return true;
}

double mirror_y(GlobalState *st, double y) { return apply_page_origin_y(st, y); }

// The squared plot distance of (lon, lat) from (xp, yp).
double plot_distance2(GlobalState *st, double lon, double lat, double xp, double yp) {
  double px, py;
  user_to_plot(st, lon, lat, &px, &py);
  return (px - xp) * (px - xp) + (py - yp) * (py - yp);
}

// Newton's method on the transform from (*x, *y) towards the point whose
// plot position is (xp, yp), with differences of 1e-6 degrees for the
// derivatives; each step is halved until it comes closer.
void refine_by_newton(GlobalState *st, double xp, double yp, double *x, double *y) {
  constexpr double h = 1e-6;
  double best = plot_distance2(st, *x, *y, xp, yp);
  for (int iteration = 0; iteration < 60 && best > 0; ++iteration) {
    double p0x, p0y, p1x, p1y, p2x, p2y;
    user_to_plot(st, *x, *y, &p0x, &p0y);
    user_to_plot(st, *x + h, *y, &p1x, &p1y);
    user_to_plot(st, *x, *y + h, &p2x, &p2y);
    const double a = (p1x - p0x) / h, b = (p2x - p0x) / h, c = (p1y - p0y) / h, e = (p2y - p0y) / h;
    const double det = a * e - b * c;
    if (!std::isfinite(det) || det == 0) return;
    const double rx = xp - p0x, ry = yp - p0y;
    double dx = (e * rx - b * ry) / det, dy = (a * ry - c * rx) / det;
    bool closer = false;
    for (int halving = 0; halving < 30 && !closer; ++halving, dx /= 2, dy /= 2) {
      const double d = plot_distance2(st, *x + dx, *y + dy, xp, yp);
      if (d < best) {
        best = d;
        *x += dx;
        *y += dy;
        closer = true;
      }
    }
    if (!closer || std::fabs(dx) + std::fabs(dy) < 1e-12) return;
  }
}

// Numeric inverse of a map projection without an inverse of its own: a grid
// search refined five times, then Newton's method from the best point.
void search_map_point(GlobalState *st, double xp, double yp, double *x, double *y) {
  double xa = st->axis_scaling[0][0], xe = st->axis_scaling[0][1];
  double ya = st->axis_scaling[1][0], ye = st->axis_scaling[1][1];
  const int code = st->map_projection;
  if ((code >= 20 && code < 30) || (code >= 30 && code < 40 && ye - ya <= 90)) {
    xa = -180;
    xe = 180;
    ya = -90;
    ye = 90;
  }
  double sx = std::fabs(xe - xa - 360) < 0.1 ? 10 : (xe - xa) / 10;
  double sy = std::fabs(ye - ya - 180) < 0.1 ? 10 : (ye - ya) / 10;
  double best = 1e6, best_lon = 0, best_lat = 0;
  for (int pass = 0; pass < 5; ++pass) {
    // A step that does not advance (an empty or non-finite box) ends the search.
    if (!(sx > 0) || !(sy > 0)) break;
    for (double lon = xa; lon <= xe; lon += sx) {
      for (double lat = ya; lat <= ye; lat += sy) {
        double px, py;
        user_to_plot(st, lon, lat, &px, &py);
        const double d = (px - xp) * (px - xp) + (py - yp) * (py - yp);
        if (d < 0.001) {
          *x = lon;
          *y = lat;
          refine_by_newton(st, xp, yp, x, y);
          return;
        }
        if (d < best) {
          best = d;
          best_lon = lon;
          best_lat = lat;
        }
      }
    }
    xa = std::fmax(xa, best_lon - sx);
    xe = std::fmin(xe, best_lon + sx);
    ya = std::fmax(ya, best_lat - sy);
    ye = std::fmin(ye, best_lat + sy);
    sx /= 10;
    sy /= 10;
  }
  *x = best_lon;
  *y = best_lat;
  refine_by_newton(st, xp, yp, x, y);
}

void map_plot_to_user(GlobalState *st, double xp, double yp, double *x, double *y) {
  if (!invert_map_point(st, xp, yp, x, y)) search_map_point(st, xp, yp, x, y);
}

GlobalState *enter_user_coordinates(const char *name) { return enter_routine(2, 3, name); }

// The unmirrored plot y of the y axis.
double y_axis_position(const GlobalState *st, double y) {
  if (st->axis_log[1] == 1) y = std::log10(y);
  return st->plot_origin_y - (y - st->axis_scaling[1][0]) * st->axis_scale_factor[1];
}

bool refuse_polar(GlobalState *st) {
  if (st->axis_system_kind != 1) return false;
  set_custom_message(st, "Routine does not work for polar axis systems");
  warn(st, 109);
  return true;
}

}  // namespace

// ---- Internal transforms -------------------------------------------------------

void user_to_plot(GlobalState *st, double x, double y, double *xp, double *yp) {
  const int kind = st->axis_system_kind;
  if (kind != 1 && kind != 4 && map_projection_active(st) && map_to_plot(st, x, y, xp, yp)) return;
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
  const double v = st->axis_scaling[0][0] + (static_cast<double>(ix) - st->axis_position_x) / st->axis_scale_factor[0];
  return st->axis_log[0] == 1 ? std::pow(10.0, v) : v;
}

double yinvrs(int iy) {
  GlobalState *st = enter_user_coordinates("yinvrs");
  if (!st) return 0.0;
  iy = apply_page_origin_y(st, iy);
  const double v = st->axis_scaling[1][0] + (st->axis_position_y - static_cast<double>(iy)) / st->axis_scale_factor[1];
  return st->axis_log[1] == 1 ? std::pow(10.0, v) : v;
}

void pt2pos(double xp, double yp, double *x, double *y) {
  if (x) *x = 0.0;
  if (y) *y = 0.0;
  GlobalState *st = enter_user_coordinates("pt2pos");
  if (!st || !x || !y) return;
  yp = mirror_y(st, yp);
  if (st->axis_system_kind == 1) {
    const double dx = xp - st->axis_origin_x, dy = st->axis_origin_y - yp;
    *x = std::sqrt(dx * dx + dy * dy) / st->axis_scale_factor[0];
    if (std::fabs(dx) < 0.1 && std::fabs(dy) < 0.1) {
      *y = 0.0;
      return;
    }
    const double a = std::atan2(dy, dx);
    const double quarter = st->polar_start_direction * st->pi / 2;
    *y = st->polar_clockwise == 1 ? 2 * st->pi + quarter - a : a - quarter;
    return;
  }
  if (map_projection_active(st)) {
    map_plot_to_user(st, xp, yp, x, y);
    return;
  }
  double u = st->axis_scaling[0][0] + (xp - st->plot_origin_x) / st->axis_scale_factor[0];
  double v = st->axis_scaling[1][0] + (st->plot_origin_y - yp) / st->axis_scale_factor[1];
  *x = st->axis_log[0] == 1 ? std::pow(10.0, u) : u;
  *y = st->axis_log[1] == 1 ? std::pow(10.0, v) : v;
}

void pos2pt(double x, double y, double *xp, double *yp) {
  GlobalState *st = current_global_state();
  if (!st || !xp || !yp) return;
  user_to_plot(st, x, y, xp, yp);
  *yp = mirror_y(st, *yp);
}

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
