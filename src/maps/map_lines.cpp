// Map lines: pen moves and lines in longitude and latitude, drawn straight,
// interpolated in the longitude/latitude plane or along great circles;
// curvmp draws the caller's curves with them.  Also the map settings that
// choose the map data and the line mode.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "axes/axes.h"
#include "axes/axis_numbers.h"
#include "draw/draw.h"
#include "draw/primitives.h"
#include "kernel/kernel.h"
#include "maps/maps.h"

namespace {

bool azimuthal(const GlobalState *st) { return st->map_projection >= 30 && st->map_projection < 40; }
bool pseudocylindrical(const GlobalState *st) { return st->map_projection >= 10 && st->map_projection < 20; }

// An interpolated line takes one step per degree; more steps than this
// (points a world apart, or far outside any map) are not subdivided further.
constexpr int kMaxInterpolationSteps = 100000;
// Below this sin D the great circle between the ends is not defined
// (coincident or antipodal ends).
constexpr double kMinGreatCircleSine = 1e-9;

// The pen to a plot point; a point without a finite position breaks the
// line, and the next good point starts anew with a move.
void pen_to(GlobalState *st, double xp, double yp, bool draw) {
  if (!std::isfinite(xp) || !std::isfinite(yp)) {
    st->map_pen_lost = 1;
    return;
  }
  if (draw && st->map_pen_lost == 0) {
    dash_line_to(st, xp, yp);
  } else {
    move_to(st, xp, yp);
    st->map_pen_lost = 0;
  }
}

void azimuthal_plot(GlobalState *st, double theta, double c, double *xp, double *yp) {
  const double r = azimuthal_radius(st, c) * st->axis_scale_factor[1];
  *xp = st->plot_origin_x + r * std::cos(theta);
  *yp = st->plot_origin_y - r * std::sin(theta);
}

void interpolated_line(GlobalState *st, double lon1, double lat1, double lon, double lat) {
  const double distance = std::sqrt((lon1 - lon) * (lon1 - lon) + (lat1 - lat) * (lat1 - lat));
  const int n = std::isfinite(distance) ? trunc_to_int(std::fmin(distance, kMaxInterpolationSteps)) : 0;
  if (n == 0) {
    map_draw_to(st, lon, lat);
    return;
  }
  const double dlon = (lon - lon1) / n, dlat = (lat - lat1) / n;
  for (int i = 1; i <= n; ++i) map_draw_to(st, lon1 + i * dlon, lat1 + i * dlat);
}

void great_circle_line(GlobalState *st, double lon1, double lat1, double lon, double lat) {
  const double d = st->deg_to_rad_factor;
  const double p1 = lat1 * d, l1 = lon1 * d, p2 = lat * d, l2 = lon * d;
  const double sp = std::sin((p1 - p2) / 2), sl = std::sin((l1 - l2) / 2);
  const double D = 2 * std::asin(std::fmin(1.0, std::sqrt(sp * sp + std::cos(p1) * std::cos(p2) * sl * sl)));
  const int m = trunc_to_int(D / 0.01);
  if (m > 2) {
    const double sd = std::sin(D);
    if (!(std::fabs(sd) >= kMinGreatCircleSine)) {
      // Antipodal ends span no one great circle: the line is interpolated.
      interpolated_line(st, lon1, lat1, lon, lat);
      return;
    }
    const double q = static_cast<double>(1.0f / static_cast<float>(m - 1));
    for (int i = 1; i <= m - 2; ++i) {
      const double f = i * q;
      const double A = std::sin((1 - f) * D) / sd, B = std::sin(f * D) / sd;
      const double X = A * std::cos(p1) * std::cos(l1) + B * std::cos(p2) * std::cos(l2);
      const double Y = A * std::cos(p1) * std::sin(l1) + B * std::cos(p2) * std::sin(l2);
      const double Z = A * std::sin(p1) + B * std::sin(p2);
      const double plat = std::atan2(Z, std::sqrt(X * X + Y * Y)) / d;
      double plon = std::atan2(Y, X) / d;
      const double ref = st->map_last_longitude;
      if (std::fabs(plon - ref) > 180) plon += ref > plon ? 360 : -360;
      map_draw_to(st, plon, plat);
    }
  }
  map_draw_to(st, lon, lat);
}

}  // namespace

void map_move_to(GlobalState *st, double lon, double lat) {
  st->map_last_longitude = lon;
  st->map_last_latitude = lat;
  double xp, yp;
  user_to_plot(st, lon, lat, &xp, &yp);
  pen_to(st, xp, yp, false);
}

void map_draw_to(GlobalState *st, double lon, double lat) {
  if (!azimuthal(st)) {
    double xp, yp;
    user_to_plot(st, lon, lat, &xp, &yp);
    pen_to(st, xp, yp, true);
    return;
  }
  double t1 = st->map_last_longitude, c1 = st->map_last_latitude;
  double t2 = lon, c2 = lat;
  st->map_last_longitude = lon;
  st->map_last_latitude = lat;
  azimuthal_distance_azimuth(st, &t1, &c1);
  azimuthal_distance_azimuth(st, &t2, &c2);
  const int cut = clip_to_visible_cap(st, &c1, &c2);
  if (cut == -1) return;
  double xp, yp;
  if (cut == 1) {
    azimuthal_plot(st, t1, c1, &xp, &yp);
    pen_to(st, xp, yp, false);
  }
  azimuthal_plot(st, t2, c2, &xp, &yp);
  pen_to(st, xp, yp, true);
}

void map_line_to(GlobalState *st, double lon, double lat) {
  const double lon1 = st->map_last_longitude, lat1 = st->map_last_latitude;
  const int mode = st->map_line_mode;
  if (mode == 0 || (mode == 1 && st->map_projection == 0))
    map_draw_to(st, lon, lat);
  else if (mode == 1)
    interpolated_line(st, lon1, lat1, lon, lat);
  else
    great_circle_line(st, lon1, lat1, lon, lat);
  st->map_last_longitude = lon;
  st->map_last_latitude = lat;
}

// ---- Exported routines ----------------------------------------------------------

void curvmp(const double *xray, const double *yray, int n) {
  GlobalState *st = enter_routine(2, 3, "curvmp");
  if (!st) return;
  st->legend_stores_pattern = 0;
  if (n < 1 || !xray || !yray) {
    warn_detail_integer(st, 2, n);
    return;
  }
  if (check_log_positive_xy(st, xray, yray, n) != 0) return;
  const int saved_check = st->check_points;
  CurveCycleSaved cycle;
  curve_cycle_begin(st, &cycle);
  check_points_in_scaling(st, xray, yray, n);
  st->check_points = 0;
  const bool clip = !pseudocylindrical(st);
  if (clip) set_axis_clipping(st, 0);

  // A point with a NaN or infinite coordinate has no place on the map: it
  // gets no symbol, and the line breaks there as a curve's does (on CYLI an
  // infinity would otherwise be drawn to the clamp at the frame).
  auto missing = [&](int i) { return !finite_values(xray[i], yray[i]); };
  if (st->marker_increment != 0) {
    const long long step = std::llabs(static_cast<long long>(st->marker_increment));
    for (long long i = 0; i < n; i += step) {
      if (missing(static_cast<int>(i))) continue;
      double xp, yp;
      user_to_plot(st, xray[i], yray[i], &xp, &yp);
      if (!std::isfinite(xp) || !std::isfinite(yp)) continue;
      draw_symbol(st, st->curve_symbol, round_to_int(xp), round_to_int(yp));
    }
  }
  if (st->marker_increment >= 0) {
    int passes = trunc_to_int(st->curve_thickness * st->unit_factor + 0.5);
    if (passes < 1) passes = 1;
    for (int p = 1; p <= passes; ++p) {
      const int offset = p % 2 == 0 ? p / 2 : -(p / 2);
      st->parallel_line_offset = offset / st->unit_factor;
      dash_reset(st);
      if (st->curve_interpolation != 0) warn(st, 14);
      bool broken = missing(0);
      if (!broken) map_move_to(st, xray[0], yray[0]);
      for (int i = 1; i < n; ++i) {
        if (missing(i)) {
          broken = true;
        } else if (broken || gap_exceeded(st, xray[i], xray[i - 1], yray[i], yray[i - 1]) != 0) {
          map_move_to(st, xray[i], yray[i]);
          broken = false;
        } else {
          map_line_to(st, xray[i], yray[i]);
        }
      }
    }
    st->parallel_line_offset = 0.0;
  }
  curve_cycle_end(st, &cycle);
  st->check_points = saved_check;
  if (clip) set_axis_clipping(st, 1);
}

void mapbas(const char *copt) {
  GlobalState *st = enter_query("mapbas");
  const int k = match_keyword(st, copt, "KELV+GSHL+GSHI+GSHH+GSHF+MAPF", 6);
  if (k > 0) st->map_base = k - 1;
}

namespace {

// Copies a path of at most 255 characters; a longer one is refused with
// warning 2, as a cut path could name another file.
bool store_path(GlobalState *st, char *dst, const char *src) {
  const char *path = src ? src : "";
  if (std::strlen(path) > 255) {
    warn(st, 2);
    return false;
  }
  copy_string(dst, path, 256);
  return true;
}

}  // namespace

void mapdir(const char *cdir) {
  GlobalState *st = enter_query("mapdir");
  if (store_path(st, st->map_directory, cdir)) st->map_directory_set = 1;
}

void mapfil(const char *cfile, const char *copt) {
  GlobalState *st = enter_query("mapfil");
  const int k = match_keyword(st, copt, "GSHH+MAPG", 2);
  if (k <= 0) return;
  char path[256];
  if (!store_path(st, path, cfile)) return;
  st->map_file_type = k;
  copy_string(st->map_file_path, path, 256);
}

void maplev(const char *copt) {
  GlobalState *st = enter_query("maplev");
  const int k = match_keyword(st, copt, "ALL +LAND+LAKE+BOTH+RIVE", 5);
  if (k > 0) st->map_level = k == 4 ? 0 : k - 1;
}

void mapmod(const char *copt) {
  GlobalState *st = enter_query("mapmod");
  const int k = match_keyword(st, copt, "STRA+INTE+GREA", 3);
  if (k > 0) st->map_line_mode = k - 1;
}

void maplab(const char *copt, const char *ckey) {
  GlobalState *st = enter_query("maplab");
  if (match_keyword(st, ckey, "LATI", 1) != 1) return;
  const int k = match_keyword(st, copt, "NONE+LEFT+RIGH+BOTH", 4);
  if (k > 0) st->map_latitude_labels = k - 1;
}

void mapopt(const char *copt, const char *ckey) {
  GlobalState *st = enter_query("mapopt");
  const int key = match_keyword(st, ckey, "XAXI+WORL", 2);
  if (key == 1) {
    const int k = match_keyword(st, copt, "STAN+AUTO", 2);
    if (k > 0) st->map_axis_option = k - 1;
  } else if (key == 2) {
    const int k = match_keyword(st, copt, "COAS+BORD+BOTH", 3);
    if (k > 0) st->map_world_option = k - 1;
  }
}
