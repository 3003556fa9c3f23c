// Fields of arrows in 2D axis systems (field, vecfld, vecmat) with the
// automatic vector scale and the colour by length, and the vector settings.
#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <set>
#include <utility>
#include <vector>

#include "axes/axes.h"
#include "contour/contour.h"
#include "draw/draw.h"
#include "draw/figures.h"
#include "fields/fields.h"
#include "kernel/kernel.h"

namespace {

// The quadratic search, for when the sweep cannot get its memory.
double closest_squared_distance_plain(const double *x, const double *y, const double *z, int n, double eps) {
  double best = -1.0;
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) {
      const double dz = z ? z[i] - z[j] : 0.0;
      const double d = (x[i] - x[j]) * (x[i] - x[j]) + (y[i] - y[j]) * (y[i] - y[j]) + dz * dz;
      if (d > eps && (best < 0 || d < best)) best = d;
    }
  return best;
}

double closest_squared_distance_sweep(const double *x, const double *y, const double *z, int n, double eps) {
  // Equal points are never a pair; dropping them keeps the sweep's window
  // small however many points coincide.
  std::vector<std::array<double, 3>> p;
  p.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) p.push_back({x[i], y[i], z ? z[i] : 0.0});
  std::sort(p.begin(), p.end());
  p.erase(std::unique(p.begin(), p.end()), p.end());
  double best = HUGE_VAL;
  bool found = false;
  // Sweep in x order; the window holds, ordered by y, the points less than
  // the best distance behind in x.  A pair closer than the best is closer in
  // x and in y alone, so it is met; every comparison that can lower the
  // best is made on the exact squared distance of the quadratic search.
  std::set<std::pair<double, size_t>> window;
  size_t left = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const double px = p[i][0], py = p[i][1], pz = p[i][2];
    while (left < i && (px - p[left][0]) * (px - p[left][0]) > best) {
      window.erase({p[left][1], left});
      ++left;
    }
    const double reach = found ? std::sqrt(best) * (1 + 1e-9) : HUGE_VAL;
    for (auto it = window.lower_bound({py - reach, 0}); it != window.end(); ++it) {
      const double dy = it->first - py;
      if (dy > 0 && dy * dy > best) break;
      const double dx = p[it->second][0] - px, dz = p[it->second][2] - pz;
      const double d = dx * dx + dy * dy + dz * dz;
      if (d > eps && d < best) {
        best = d;
        found = true;
      }
    }
    window.insert({py, i});
  }
  return found ? best : -1.0;
}

}  // namespace

double closest_squared_distance(const double *x, const double *y, const double *z, int n, double eps) {
  try {
    return closest_squared_distance_sweep(x, y, z, n, eps);
  } catch (const std::bad_alloc &) {
    return closest_squared_distance_plain(x, y, z, n, eps);
  }
}

namespace {

// The automatic factor: the closest spacing of the points inside the axis
// scaling over their longest vector; 1 when either is missing.
// point(i, &x, &y, &length) gives point i and its vector's length.
template <typename Point>
double automatic_scale(GlobalState *st, int n, Point point) {
  const double *r = st->scaling_range;
  std::vector<double> xs, ys;
  double vmax = 0;
  bool any = false;
  try {
    for (int i = 0; i < n; ++i) {
      double u, v, len;
      point(i, &u, &v, &len);
      if (!(u >= r[0] && u <= r[1] && v >= r[2] && v <= r[3])) continue;
      xs.push_back(u);
      ys.push_back(v);
      if (!any || len > vmax) vmax = len;
      any = true;
    }
  } catch (const std::bad_alloc &) {
    return 1.0;
  }
  const double d2 = closest_squared_distance(xs.data(), ys.data(), nullptr, static_cast<int>(xs.size()), st->epsilon);
  if (!(vmax > st->epsilon) || d2 < 0) return 1.0;
  return std::sqrt(d2) / vmax;
}

// Draws n arrows in the frame the three routines share;
// arrow(k, &x1, &y1, &x2, &y2, &length) gives arrow k in user coordinates
// and the length that colours it.
template <typename Arrow>
void draw_arrow_field(GlobalState *st, int n, Arrow arrow, int ivec, bool per_arrow_checks) {
  const bool by_length = st->vector_colour == -2;
  const int colour = st->current_colour;
  if (by_length && st->level == 2) {
    double lo = HUGE_VAL, hi = -HUGE_VAL;
    for (int k = 0; k < n; ++k) {
      double a, b, c, d, len;
      arrow(k, &a, &b, &c, &d, &len);
      if (!std::isfinite(len)) continue;
      lo = std::min(lo, len);
      hi = std::max(hi, len);
    }
    if (lo <= hi) set_z_scaling(st, lo, hi);
  }
  set_axis_clipping(st, 0);
  for (int k = 0; k < n; ++k) {
    double x1, y1, x2, y2, len;
    arrow(k, &x1, &y1, &x2, &y2, &len);
    if (per_arrow_checks) {
      const double xs[2] = {x1, x2}, ys[2] = {y1, y2};
      if (check_log_positive_xy(st, xs, ys, 2) != 0) continue;
      check_points_in_scaling(st, xs, ys, 2);
    }
    // Arrows of values that are no finite number are left out.
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) continue;
    double p1x, p1y, p2x, p2y;
    user_to_plot(st, x1, y1, &p1x, &p1y);
    user_to_plot(st, x2, y2, &p2x, &p2y);
    if (by_length) set_colour(st, z_to_colour(st, len));
    draw_arrow(st, p1x, p1y, p2x, p2y, ivec, 1, 0);
  }
  set_axis_clipping(st, 1);
  if (by_length && st->current_colour != colour) set_colour(st, colour);
}

// The common entry: level 2 or 3, and no 3D axis system.
GlobalState *enter_vectors(const char *name) {
  GlobalState *st = enter_routine(2, 3, name);
  if (st && st->level == 3 && st->axis_system_kind == 3) {
    warn(st, 35);
    return nullptr;
  }
  return st;
}

bool bad_arrow_code(GlobalState *st, int ivec) {
  if (ivec >= -1 && ivec <= 9999) return false;
  warn(st, 2);
  return true;
}

}  // namespace

void field(const double *x1, const double *y1, const double *x2, const double *y2, int n, int ivec) {
  GlobalState *st = enter_vectors("field");
  if (!st) return;
  if (n < 1 || ivec < -1 || ivec > 9999) {
    warn(st, 2);
    return;
  }
  if (missing_arrays(st, {x1, y1, x2, y2})) return;
  auto arrow = [&](int k, double *a, double *b, double *e, double *d, double *len) {
    *a = x1[k];
    *b = y1[k];
    *e = x2[k];
    *d = y2[k];
    *len = std::sqrt((*e - *a) * (*e - *a) + (*d - *b) * (*d - *b));
  };
  draw_arrow_field(st, n, arrow, ivec, true);
}

void vecfld(const double *xv, const double *yv, const double *xp, const double *yp, int n, int ivec) {
  GlobalState *st = enter_vectors("vecfld");
  if (!st || bad_arrow_code(st, ivec)) return;
  if (n < 1) {
    warn_detail_integer(st, 2, n);
    return;
  }
  if (missing_arrays(st, {xv, yv, xp, yp})) return;
  if (check_log_positive_xy(st, xp, yp, n) != 0) return;
  check_points_in_scaling(st, xp, yp, n);
  auto length = [&](int k) { return std::sqrt(xv[k] * xv[k] + yv[k] * yv[k]); };
  double f = st->vector_scale;
  if (!(f > st->epsilon)) f = automatic_scale(st, n, [&](int i, double *u, double *v, double *len) {
      *u = xp[i];
      *v = yp[i];
      *len = length(i);
    });
  auto arrow = [&](int k, double *a, double *b, double *e, double *d, double *len) {
    *a = xp[k];
    *b = yp[k];
    *e = xp[k] + f * xv[k];
    *d = yp[k] + f * yv[k];
    *len = length(k);
  };
  draw_arrow_field(st, n, arrow, ivec, false);
}

void vecmat(const double *xv, const double *yv, int nx, int ny, const double *xp, const double *yp, int ivec) {
  GlobalState *st = enter_vectors("vecmat");
  if (!st || bad_arrow_code(st, ivec)) return;
  if (nx < 1 || ny < 1) {
    warn_detail_integer(st, 2, nx < 1 ? nx : ny);
    return;
  }
  if (missing_arrays(st, {xv, yv, xp, yp})) return;
  // Both run, so that both axes are reported.
  const int bad_x = check_log_positive(st, xp, nx, 1), bad_y = check_log_positive(st, yp, ny, 2);
  if (bad_x || bad_y) return;
  const long long total = static_cast<long long>(nx) * ny;
  if (total > 0x7fffffff) {
    warn(st, 53);
    return;
  }
  const int n = static_cast<int>(total);
  auto length = [&](int k) { return std::sqrt(xv[k] * xv[k] + yv[k] * yv[k]); };
  double f = st->vector_scale;
  if (!(f > st->epsilon)) f = automatic_scale(st, n, [&](int k, double *u, double *v, double *len) {
      *u = xp[k / ny];
      *v = yp[k % ny];
      *len = length(k);
    });
  auto arrow = [&](int k, double *a, double *b, double *e, double *d, double *len) {
    *a = xp[k / ny];
    *b = yp[k % ny];
    *e = *a + f * xv[k];
    *d = *b + f * yv[k];
    *len = length(k);
  };
  draw_arrow_field(st, n, arrow, ivec, false);
}

void vecclr(int iclr) {
  GlobalState *st = enter_query("vecclr");
  if (!st || check_range(st, iclr, -2, -3) != 0) return;
  st->vector_colour = iclr;
}

void vecopt(double x, const char *ckey) {
  GlobalState *st = enter_query("vecopt");
  if (!st) return;
  const int key = match_keyword(st, ckey, "ANGL+SCAL+LENG+SIZE", 4);
  if (key == 0) return;
  const bool ok = key == 1 ? x >= 0 && x <= 90 : (key == 2 ? x >= 0 : (key == 3 ? x >= 0 && x <= 1 : x > 0));
  if (!ok) {
    warn(st, 2);
    return;
  }
  if (key == 1)
    st->arrow_head_angle = static_cast<int>(x + 0.5);
  else if (key == 2)
    st->vector_scale = x;
  else if (key == 3)
    st->arrow_head_length = x;
  else
    st->arrow_size = x;
}
