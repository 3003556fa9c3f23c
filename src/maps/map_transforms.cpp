// The map projections as the axis systems' user-to-plot transform takes them:
// the projection of a longitude and latitude to the plot, and its inverse by
// the projection's own formula or by a numeric search.
#include <cmath>

#include "axes/axes.h"
#include "axes/map_transform_hook.h"
#include "kernel/kernel.h"
#include "maps/map_defaults.h"
#include "maps/maps.h"

namespace {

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

}  // namespace

void install_map_transforms() { set_map_transforms(map_to_plot, map_plot_to_user); }
