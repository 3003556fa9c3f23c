// Where a shaded map polygon lies against the visible cap or the map's
// range, and the clipping of polygons to the range of pseudo-cylindrical
// maps, whose device clip window is not narrowed, and to the visible cap of
// azimuthal maps.
#include <cmath>

#include "maps/map_shading.h"
#include "maps/maps.h"

int classify_polygon_cap(GlobalState *st, const double *lon, const double *lat, int n) {
  bool visible = false, hidden = false;
  for (int i = 0; i < n; ++i) {
    double x = lon[i], y = lat[i];
    azimuthal_distance_azimuth(st, &x, &y);
    if (st->map_visible_radius >= y) {
      visible = true;
    } else {
      hidden = true;
    }
  }
  if (visible && !hidden) return 0;
  if (hidden && !visible) return 1;
  return 2;
}

int classify_polygon_window(const double *xs, const double *ys, int n, double xa, double xe, double ya, double ye) {
  bool left = false, right = false, inside_x = false, below = false, above = false, inside_y = false;
  for (int i = 0; i < n; ++i) {
    if (xs[i] < xa) {
      left = true;
    } else if (xs[i] > xe) {
      right = true;
    } else {
      inside_x = true;
    }
    if (ys[i] < ya) {
      below = true;
    } else if (ys[i] > ye) {
      above = true;
    } else {
      inside_y = true;
    }
  }
  if (!left && !right && !below && !above) return 0;
  if ((left && !right && !inside_x) || (right && !left && !inside_x)) return 1;
  if ((below && !above && !inside_y) || (above && !below && !inside_y)) return 1;
  return -1;
}

namespace {

// Keeps the part of the polygon on one side of a vertical (vertical true:
// x against the limit) or horizontal line; keep_above chooses >= or <=.
void clip_side(const std::vector<double> &xs, const std::vector<double> &ys, std::vector<double> &ox,
               std::vector<double> &oy, bool vertical, double limit, bool keep_above) {
  ox.clear();
  oy.clear();
  const size_t n = xs.size();
  auto inside = [&](size_t i) {
    const double v = vertical ? xs[i] : ys[i];
    return keep_above ? v >= limit : v <= limit;
  };
  for (size_t i = 0; i < n; ++i) {
    const size_t p = i == 0 ? n - 1 : i - 1;
    const bool in_i = inside(i), in_p = inside(p);
    if (in_i != in_p) {
      const double vp = vertical ? xs[p] : ys[p], vi = vertical ? xs[i] : ys[i];
      const double t = (limit - vp) / (vi - vp);
      ox.push_back(vertical ? limit : xs[p] + t * (xs[i] - xs[p]));
      oy.push_back(vertical ? ys[p] + t * (ys[i] - ys[p]) : limit);
    }
    if (in_i) {
      ox.push_back(xs[i]);
      oy.push_back(ys[i]);
    }
  }
}

}  // namespace

namespace {
constexpr double kTurn = 2 * 3.14159265358979323846;
}  // namespace

int map_clip_polygon_to_cap(GlobalState *st, std::vector<double> &xs, std::vector<double> &ys) {
  const double r = st->map_projection == 30 ? gnomonic_limit(st) : st->map_visible_radius;
  const size_t n = xs.size();
  if (n < 3) return 1;
  // Azimuth and how far beyond the cap (radians) a point lies; NaN counts
  // as beyond.
  auto place = [&](double lon, double lat, double *azimuth) {
    azimuthal_distance_azimuth(st, &lon, &lat);
    *azimuth = lon;
    return lat - r;
  };
  std::vector<double> beyond(n), azimuth(n);
  size_t first = n;
  for (size_t i = 0; i < n; ++i) {
    beyond[i] = place(xs[i], ys[i], &azimuth[i]);
    if (first == n && beyond[i] <= 0) first = i;
  }
  // The polygon's turning sense in longitude and latitude: the parts of the
  // cap's edge it takes in follow it the same way round (azimuths fall for
  // a polygon that turns clockwise).
  double area = 0;
  for (size_t i = 0; i < n; ++i) area += xs[i] * ys[(i + 1) % n] - xs[(i + 1) % n] * ys[i];
  const double sense = area < 0 ? -1.0 : 1.0;
  std::vector<double> ox, oy;
  auto edge_of_cap = [&](double from, double to, bool whole) {
    double sweep = to - from;
    if (whole) {
      sweep = sense * kTurn;
    } else {
      while (sweep * sense < 0) sweep += sense * kTurn;
      while (sweep * sense >= kTurn) sweep -= sense * kTurn;
      // The same point, entered where it was left.
      if (std::fabs(sweep) > kTurn - 1e-9) sweep = 0;
    }
    const int steps = static_cast<int>(std::ceil(std::fabs(sweep) / (kTurn / 180)));
    for (int k = 1; k < steps; ++k) {
      double lon, lat;
      invert_azimuthal(st, from + sweep * k / steps, r, &lon, &lat);
      ox.push_back(lon);
      oy.push_back(lat);
    }
  };
  if (first == n) {
    // Nothing within the cap: the cap lies wholly inside the polygon when
    // its centre does, else nothing is left.
    const double cx = st->map_centre_longitude, cy = st->map_centre_latitude;
    bool in = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++)
      if ((ys[i] > cy) != (ys[j] > cy) && cx < xs[j] + (xs[i] - xs[j]) * (cy - ys[j]) / (ys[i] - ys[j])) in = !in;
    if (!in) return 1;
    edge_of_cap(0, 0, true);
    xs.swap(ox);
    ys.swap(oy);
    return xs.size() < 3 ? 1 : 0;
  }
  double left = 0;  // the azimuth where the polygon last left the cap
  for (size_t m = 1; m <= n; ++m) {
    const size_t i = (first + m) % n, p = (first + m - 1) % n;
    const bool in_i = beyond[i] <= 0, in_p = beyond[p] <= 0;
    if (in_i != in_p) {
      // The crossing by halving the edge, from the end inside.
      const size_t a = in_p ? p : i, b = in_p ? i : p;
      double t_in = 0, t_out = 1, unused;
      for (int k = 0; k < 40; ++k) {
        const double t = (t_in + t_out) / 2;
        if (place(xs[a] + t * (xs[b] - xs[a]), ys[a] + t * (ys[b] - ys[a]), &unused) <= 0)
          t_in = t;
        else
          t_out = t;
      }
      const double lon = xs[a] + t_in * (xs[b] - xs[a]), lat = ys[a] + t_in * (ys[b] - ys[a]);
      double at;
      place(lon, lat, &at);
      if (in_p) {
        left = at;
      } else {
        edge_of_cap(left, at, false);
      }
      ox.push_back(lon);
      oy.push_back(lat);
    }
    if (in_i) {
      ox.push_back(xs[i]);
      oy.push_back(ys[i]);
    }
  }
  xs.swap(ox);
  ys.swap(oy);
  return xs.size() < 3 ? 1 : 0;
}

int map_clip_polygon(GlobalState *st, std::vector<double> &xs, std::vector<double> &ys, bool border_edges_only) {
  const double xa = st->axis_scaling[0][0], xe = st->axis_scaling[0][1];
  const double ya = st->axis_scaling[1][0], ye = st->axis_scaling[1][1];
  std::vector<double> wx, wy;
  clip_side(xs, ys, wx, wy, true, xa, true);
  if (wx.size() < 3) return 1;
  clip_side(wx, wy, xs, ys, true, xe, false);
  if (xs.size() < 3) return 1;
  clip_side(xs, ys, wx, wy, false, ya, true);
  if (wx.size() < 3) return 1;
  clip_side(wx, wy, xs, ys, false, ye, false);
  if (xs.size() < 3) return 1;

  // Long straight edges are subdivided so that they follow the projection's
  // curves (steps of at most 0.2 degrees).
  const size_t k = xs.size();
  wx.clear();
  wy.clear();
  for (size_t i = 0; i < k; ++i) {
    const size_t p = i == 0 ? k - 1 : i - 1;
    wx.push_back(xs[p]);
    wy.push_back(ys[p]);
    const double dx = xs[i] - xs[p], dy = ys[i] - ys[p];
    const double d = std::sqrt(dx * dx + dy * dy);
    const bool border = (xs[i] == xs[p] && (xs[i] == xa || xs[i] == xe)) || (ys[i] == ys[p] && (ys[i] == ya || ys[i] == ye));
    if (d > 2.0 && (border || !border_edges_only)) {
      const int s = static_cast<int>(5.0 * d);
      for (int j = 1; j < s; ++j) {
        wx.push_back(xs[p] + dx * j / s);
        wy.push_back(ys[p] + dy * j / s);
      }
    }
  }
  wx.push_back(xs[k - 1]);
  wy.push_back(ys[k - 1]);
  xs.swap(wx);
  ys.swap(wy);
  return 0;
}
