// Scattered points onto a regular grid over the axis range: each grid point
// takes the inverse-distance-weighted mean (Shepard's method) of the points
// within a window of a few grid cells around it.  Points whose value is not
// finite take no part, and weights beyond the range of doubles are refused.
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "kernel/kernel.h"
#include "scene3d/scene3d.h"

namespace {

void gridding_range(const GlobalState *st, double *xa, double *xe, double *ya, double *ye) {
  if (st->surface_range_set == 1) {
    *xa = st->surface_x_min, *xe = st->surface_x_max;
    *ya = st->surface_y_min, *ye = st->surface_y_max;
  } else if (st->axis_system_kind == 3) {
    *xa = st->box_x_start, *xe = st->box_x_end;
    *ya = st->box_y_start, *ye = st->box_y_end;
  } else {
    *xa = st->axis_scaling[0][0], *xe = st->axis_scaling[0][1];
    *ya = st->axis_scaling[1][0], *ye = st->axis_scaling[1][1];
  }
  if (st->axis_log[0] == 1) *xa = std::pow(10.0, *xa), *xe = std::pow(10.0, *xe);
  if (st->axis_log[1] == 1) *ya = std::pow(10.0, *ya), *ye = std::pow(10.0, *ye);
}

// The 1-based grid lines lo..hi that a point at grid position f (counted
// from 1) reaches with the half-width r; empty (lo > hi) when none.  The
// bounds are taken in doubles so that far points cannot overflow.
void window(double f, int r, int n, int *lo, int *hi) {
  const double a = std::trunc(f - r) + 1, b = std::trunc(f + r);
  *lo = a < 1 ? 1 : a > n ? n + 1 : static_cast<int>(a);
  *hi = b > n ? n : b < 1 ? 0 : static_cast<int>(b);
}

// 1 / d^p, the weight of a point at the distance d (d^2 = d2) from a grid point.
inline double weight_at(double d2, double p) { return p == 2.0 ? 1.0 / d2 : 1.0 / std::pow(std::sqrt(d2), p); }

// True when the weights of the window stay within the range of doubles on
// this grid: the weight at its far end does not vanish and the weight at a
// tenth of a grid step does not overflow; else the sums would end in 0 / 0
// or inf / inf.
bool weights_in_range(double dx, double dy, int rx, int ry, double p) {
  const double far = std::hypot((rx + 1.0) * dx, (ry + 1.0) * dy);
  const double near = std::fmin(std::fabs(dx), std::fabs(dy)) / 10;
  if (far > 0 && far <= DBL_MAX && !(weight_at(far * far, p) >= DBL_MIN)) return false;
  return !(near > 0 && !(weight_at(near * near, p) <= DBL_MAX));
}

}  // namespace

void getmat(const double *xray, const double *yray, const double *zray, int n, double *zmat, int nx, int ny,
            double zval, int *imat, double *wmat) {
  GlobalState *st = enter_routine(2, 3, "getmat");
  if (!st) return;
  if (n < 1 || nx < 2 || ny < 2 || !xray || !yray || !zray || !zmat || !imat || !wmat) {
    warn_detail_integer(st, 2, n < 1 ? n : nx < 2 ? nx : ny);
    return;
  }
  double xa, xe, ya, ye;
  gridding_range(st, &xa, &xe, &ya, &ye);
  const double dx = (xe - xa) / (nx - 1), dy = (ye - ya) / (ny - 1);
  const int rx = st->getmat_range_x, ry = st->getmat_range_y;
  const double p = st->getmat_weight_exponent;
  if (!weights_in_range(dx, dy, rx, ry, p)) {
    warn(st, 2);
    return;
  }
  const int64_t cells = static_cast<int64_t>(nx) * ny;
  for (int64_t c = 0; c < cells; ++c) {
    zmat[c] = 0.0;
    imat[c] = 0;
    wmat[c] = 0.0;
  }
  for (int k = 0; k < n; ++k) {
    const double fx = (xray[k] - xa) / dx + 1, fy = (yray[k] - ya) / dy + 1;
    if (!std::isfinite(fx) || !std::isfinite(fy) || !std::isfinite(zray[k])) continue;
    int i0, i1, j0, j1;
    window(fx, rx, nx, &i0, &i1);
    window(fy, ry, ny, &j0, &j1);
    for (int i = i0; i <= i1; ++i) {
      const double ex = xray[k] - (xa + (i - 1) * dx);
      for (int j = j0; j <= j1; ++j) {
        const double ey = yray[k] - (ya + (j - 1) * dy);
        const double d2 = ex * ex + ey * ey;
        const int64_t c = static_cast<int64_t>(i - 1) * ny + (j - 1);
        if (d2 == 0) {
          zmat[c] = zray[k];
          imat[c] = -1;
        } else if (imat[c] != -1) {
          const double w = weight_at(d2, p);
          if (w <= DBL_MAX) {
            imat[c] += 1;
            zmat[c] += w * zray[k];
            wmat[c] += w;
          } else {
            // So near that its weight overflows: the point counts as lying
            // on the grid point, the limit of the weighted mean.
            zmat[c] = zray[k];
            imat[c] = -1;
          }
        }
      }
    }
  }
  for (int64_t c = 0; c < cells; ++c) {
    if (imat[c] == 0)
      zmat[c] = zval;
    else if (imat[c] > 0)
      zmat[c] /= wmat[c];
  }
}

void mdfmat(int ix, int iy, double weight) {
  GlobalState *st = enter_query("mdfmat");
  if (ix < 1 || iy < 1) {
    warn_detail_integer(st, 2, ix < 1 ? ix : iy);
    return;
  }
  // The ratio of the weights of two points, one ten times as far from the
  // grid point as the other, is 10^weight: it must be a double.
  if (!(weight > 0) || !(weight <= DBL_MAX_10_EXP)) {
    warn(st, 2);
    return;
  }
  st->getmat_range_x = ix;
  st->getmat_range_y = iy;
  st->getmat_weight_exponent = weight;
}
