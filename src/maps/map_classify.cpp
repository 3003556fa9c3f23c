// Where a shaded map polygon lies against the visible cap or the map's
// range, and the clipping of polygons to the range of pseudo-cylindrical
// maps, whose device clip window is not narrowed.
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

int map_clip_polygon(GlobalState *st, std::vector<double> &xs, std::vector<double> &ys) {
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
    if (d > 2.0) {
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
