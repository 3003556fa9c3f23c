// Smooth curves through data points: de Boor's B-spline interpolation (the
// collocation matrix in band form, factored without pivoting), evaluated at
// evenly spaced points, as the curve modes SPLI and PSPL draw it and spline
// returns it; the parametric form takes the accumulated chord length as its
// parameter.  bezier evaluates a Bezier curve by de Casteljau's scheme.
#include <cmath>
#include <cstdlib>

#include "axes/axes.h"
#include "draw/draw.h"
#include "kernel/kernel.h"

namespace {

// Order k = spline_order + 1 of the B-splines is at most 11.
constexpr int kMaxOrder = 11;
// Half of the last knot distance beyond the last site: the single-precision
// value of 1e-7, so that the last site lies inside the last knot interval.
constexpr double kLastKnotShift = 1.0000000116860974e-7;
// The value a spline point that is not positive takes on a logarithmic y
// axis: the single-precision value of 1e-6.
constexpr double kLogFloor = 9.999999974752427e-7;

// Knot sequence t[0..n+k-1] of the sites s[0..n-1] for order k.
void spline_knots(const double *s, int n, int k, double *t) {
  for (int i = 0; i < k; ++i) t[i] = s[0];
  for (int i = k; i < n; ++i) {
    if (k % 2 == 1) {
      const int h = (k - 1) / 2;
      t[i] = (s[i - h] + s[i - 1 - h]) / 2;
    } else {
      t[i] = s[i - k / 2];
    }
  }
  for (int i = n; i < n + k; ++i) t[i] = s[n - 1] + kLastKnotShift;
}

// The k B-splines of order k that do not vanish at x, for the knot interval
// left (1-based: t(left) <= x < t(left + 1)), into b[0..k-1].
void bspline_basis(const double *t, int k, double x, int left, double *b) {
  double deltar[kMaxOrder], deltal[kMaxOrder];
  const double *T = t - 1;  // 1-based knots
  b[0] = 1.0;
  for (int j = 1; j < k; ++j) {
    deltar[j - 1] = T[left + j] - x;
    deltal[j - 1] = x - T[left + 1 - j];
    double saved = 0.0;
    for (int i = 1; i <= j; ++i) {
      const double term = b[i - 1] / (deltar[i - 1] + deltal[j - i]);
      b[i - 1] = saved + deltar[i - 1] * term;
      saved = deltal[j - i] * term;
    }
    b[j] = saved;
  }
}

// Band matrix stored by columns, rows values each: at(r, c) is stored row r
// of column c (1-based).  With nbandu diagonals above the main one, the
// matrix entry (i, j) lies in stored row nbandu + 1 + i - j of column j.
struct Band {
  double *w;
  int rows;
  double &at(int i, int j) const { return w[(i - 1) + static_cast<size_t>(j - 1) * rows]; }
};

// LU factorisation without pivoting in place; 2 when a pivot is 0, else 1.
int band_factor(const Band &a, int nrow, int nbandl, int nbandu) {
  const int middle = nbandu + 1;
  for (int i = 1; i < nrow; ++i) {
    const double pivot = a.at(middle, i);
    if (pivot == 0.0) return 2;
    const int jmax = nbandl < nrow - i ? nbandl : nrow - i;
    for (int j = 1; j <= jmax; ++j) a.at(middle + j, i) /= pivot;
    const int kmax = nbandu < nrow - i ? nbandu : nrow - i;
    for (int k = 1; k <= kmax; ++k) {
      const int ipk = i + k, midmk = middle - k;
      const double factor = a.at(midmk, ipk);
      for (int j = 1; j <= jmax; ++j) a.at(midmk + j, ipk) -= a.at(middle + j, i) * factor;
    }
  }
  return a.at(middle, nrow) == 0.0 ? 2 : 1;
}

// Solves the factored system in place: b holds the right-hand side and
// then the solution (0-based).
void band_solve(const Band &a, int nrow, int nbandl, int nbandu, double *b0) {
  const int middle = nbandu + 1;
  double *b = b0 - 1;
  for (int i = 1; i < nrow; ++i) {
    const int jmax = nbandl < nrow - i ? nbandl : nrow - i;
    for (int j = 1; j <= jmax; ++j) b[i + j] -= b[i] * a.at(middle + j, i);
  }
  for (int i = nrow; i > 1; --i) {
    b[i] /= a.at(middle, i);
    const int jmax = nbandu < i - 1 ? nbandu : i - 1;
    for (int j = 1; j <= jmax; ++j) b[i - j] -= b[i] * a.at(middle - j, i);
  }
  b[1] /= a.at(middle, 1);
}

// B-spline coefficients of the interpolant of values at the sites; 1, or 2
// when the collocation matrix is singular.  band holds (2k - 1) * n doubles.
int spline_coefficients(const double *sites, const double *values, const double *t, int n, int k, double *band,
                        double *coef) {
  const int rows = 2 * k - 1;
  const Band a{band, rows};
  for (size_t i = 0; i < static_cast<size_t>(rows) * n; ++i) band[i] = 0.0;
  const double *T = t - 1;
  int left = k;
  double b[kMaxOrder];
  for (int i = 1; i <= n; ++i) {
    const double s = sites[i - 1];
    const int limit = i + k < n + 1 ? i + k : n + 1;
    if (left < i) left = i;
    if (s < T[left]) return 2;
    while (s >= T[left + 1]) {
      ++left;
      if (left < limit) continue;
      --left;
      if (s > T[left + 1]) return 2;
      break;
    }
    bspline_basis(t, k, s, left, b);
    for (int j = 1; j <= k; ++j) {
      const int column = left - k + j;
      a.at(i - column + k, column) = b[j - 1];
    }
  }
  if (band_factor(a, n, k - 1, k - 1) != 1) return 2;
  for (int i = 0; i < n; ++i) coef[i] = values[i];
  band_solve(a, n, k - 1, k - 1, coef);
  // Coincident or unbounded sites leave no usable solution.
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(coef[i])) return 2;
  return 1;
}

// The knot interval of x among xt[0..lxt-1]: the 1-based left with
// xt(left) <= x < xt(left + 1), searched from *ilo on (doubling its step,
// then bisecting).  flag -1 below the first knot, 1 at or beyond the last.
int knot_interval(const double *xt0, int lxt, double x, int *ilo_io, int *flag) {
  const double *xt = xt0 - 1;
  int ilo = *ilo_io, ihi = ilo + 1;
  auto done = [&](int left, int f) {
    *ilo_io = ilo < 1 ? 1 : ilo;
    *flag = f;
    return left;
  };
  if (ihi >= lxt) {
    if (x >= xt[lxt]) return done(lxt, 1);
    if (lxt <= 1) return done(1, -1);
    ilo = lxt - 1;
    ihi = lxt;
  }
  if (x >= xt[ihi]) {
    for (int step = 1;; step *= 2) {
      ilo = ihi;
      ihi = ilo + step;
      if (ihi >= lxt) {
        if (x >= xt[lxt]) return done(lxt, 1);
        ihi = lxt;
        break;
      }
      if (x < xt[ihi]) break;
    }
  } else if (!(x >= xt[ilo])) {
    for (int step = 1;; step *= 2) {
      ihi = ilo;
      ilo = ihi - step;
      if (ilo <= 1) {
        ilo = 1;
        if (x < xt[1]) return done(1, -1);
        break;
      }
      if (x >= xt[ilo]) break;
    }
  } else {
    return done(ilo, 0);
  }
  for (;;) {
    const int middle = (ilo + ihi) / 2;
    if (middle == ilo) return done(ilo, 0);
    if (x < xt[middle])
      ihi = middle;
    else
      ilo = middle;
  }
}

// Value at x of the spline of order k with n coefficients on the knots t;
// 0 outside the knots.  *ilo is the search position kept between calls.
double spline_value(const double *t, const double *coef, int n, int k, double x, int *ilo) {
  int flag = 0;
  const int i = knot_interval(t, n + k, x, ilo, &flag);
  if (flag != 0) return 0.0;
  const double *T = t - 1, *C = coef - 1;
  double aj[kMaxOrder + 1], dl[kMaxOrder + 1], dr[kMaxOrder + 1];  // 1-based
  const int km1 = k - 1;
  if (km1 == 0) return C[i];
  int jcmin = 1;
  const int imk = i - k;
  if (imk < 0) {
    jcmin = 1 - imk;
    for (int j = 1; j <= i; ++j) dl[j] = x - T[i + 1 - j];
    for (int j = i; j <= km1; ++j) {
      aj[k - j] = 0.0;
      dl[j] = dl[i];
    }
  } else {
    for (int j = 1; j <= km1; ++j) dl[j] = x - T[i + 1 - j];
  }
  int jcmax = k;
  const int nmi = n - i;
  if (nmi < 0) {
    jcmax = k + nmi;
    for (int j = 1; j <= jcmax; ++j) dr[j] = T[i + j] - x;
    for (int j = jcmax; j <= km1; ++j) {
      aj[j + 1] = 0.0;
      dr[j] = dr[jcmax];
    }
  } else {
    for (int j = 1; j <= km1; ++j) dr[j] = T[i + j] - x;
  }
  for (int jc = jcmin; jc <= jcmax; ++jc) aj[jc] = C[imk + jc];
  for (int j = 1; j <= km1; ++j) {
    const int kmj = k - j;
    int ilo_ = kmj;
    for (int jj = 1; jj <= kmj; ++jj) {
      aj[jj] = (aj[jj + 1] * dl[ilo_] + aj[jj] * dr[jj]) / (dl[ilo_] + dr[jj]);
      --ilo_;
    }
  }
  return aj[1];
}

// Work storage of one spline of n sites and order k.
struct SplineWork {
  double *band;    // (2k - 1) * n
  double *params;  // n, parametric splines only
  double *coef_a;  // n: y, or x of a parametric spline
  double *coef_b;  // n: y of a parametric spline
  double *knots;   // at least n + k
};

// Computes the spline of the current mode through the n points and hands
// the points j = 1 .. spline_points - 1 to sink(j, X, Y).  0 on success, else
// the warning to give (32, 38).  log_x spaces the points of an ordinary
// spline logarithmically.
template <class Sink>
int spline_points_of(GlobalState *st, const double *x, const double *y, int n, int k, const SplineWork &w,
                     bool parametric, bool log_x, Sink sink) {
  const int m = st->spline_points;
  int position = 1;
  if (!parametric) {
    for (int i = 0; i + 1 < n; ++i)
      if (x[i] >= x[i + 1]) return 32;
    spline_knots(x, n, k, w.knots);
    if (spline_coefficients(x, y, w.knots, n, k, w.band, w.coef_a) != 1) return 38;
    if (log_x) {
      const double l0 = std::log10(x[0]);
      const double step = (std::log10(x[n - 1]) - l0) / m;
      for (int j = 1; j < m; ++j) {
        const double X = std::pow(10.0, l0 + j * step);
        sink(j, X, spline_value(w.knots, w.coef_a, n, k, X, &position));
      }
    } else {
      const double step = (x[n - 1] - x[0]) / m;
      for (int j = 1; j < m; ++j) {
        const double X = x[0] + j * step;
        sink(j, X, spline_value(w.knots, w.coef_a, n, k, X, &position));
      }
    }
    return 0;
  }
  double *p = w.params;
  p[0] = 0.0;
  for (int i = 0; i + 1 < n; ++i) {
    const double dx = x[i + 1] - x[i], dy = y[i + 1] - y[i];
    p[i + 1] = p[i] + std::sqrt(dx * dx + dy * dy);
  }
  spline_knots(p, n, k, w.knots);
  if (spline_coefficients(p, x, w.knots, n, k, w.band, w.coef_a) != 1) return 38;
  if (spline_coefficients(p, y, w.knots, n, k, w.band, w.coef_b) != 1) return 38;
  const double step = (p[n - 1] - p[0]) / m;
  for (int j = 1; j < m; ++j) {
    const double t = p[0] + j * step;
    const double X = spline_value(w.knots, w.coef_a, n, k, t, &position);
    const double Y = spline_value(w.knots, w.coef_b, n, k, t, &position);
    sink(j, X, Y);
  }
  return 0;
}

void spline_warning(GlobalState *st, int code) {
  if (code != 0) warn(st, code);
}

}  // namespace

void draw_spline_curve(GlobalState *st, const double *x, const double *y, int n) {
  const int k = st->spline_order + 1;
  if (n < k) {
    warn_detail_integer(st, 31, n);
    return;
  }
  const bool parametric = st->curve_interpolation == 4;
  const size_t N = static_cast<size_t>(n);
  // band, parameters, two coefficient arrays and the knots in one block.
  const size_t band = static_cast<size_t>(2 * k - 1) * N;
  double *block = static_cast<double *>(std::malloc((band + 4 * N + 20) * sizeof(double)));
  if (!block) {
    warn(st, 53);
    return;
  }
  const SplineWork w{block, block + band, block + band + N, block + band + 2 * N, block + band + 3 * N};
  const bool log_y = st->axis_log[1] == 1;
  bool started = false;
  // The first data point, the evaluated points, the last data point.
  auto pen = [&](double X, double Y, bool draw) {
    double xp, yp;
    user_to_plot_no_map(st, X, Y, &xp, &yp);
    if (draw)
      dash_line_to(st, xp, yp);
    else
      move_to(st, xp, yp);
  };
  const int code = spline_points_of(st, x, y, n, k, w, parametric, !parametric && st->axis_log[0] == 1,
                                    [&](int, double X, double Y) {
                                      if (!started) {
                                        pen(x[0], y[0], false);
                                        started = true;
                                      }
                                      if (!parametric && log_y && Y <= 0) Y = kLogFloor;
                                      pen(X, Y, true);
                                    });
  if (code == 0) {
    if (!started) pen(x[0], y[0], false);
    pen(x[n - 1], y[n - 1], true);
  }
  spline_warning(st, code);
  std::free(block);
}

// ---- Exported routines -------------------------------------------------------------

void splmod(int ngrad, int npts) {
  GlobalState *st = enter_query("splmod");
  // Both are checked, so that two bad values give two warnings.
  const int bad_order = check_range(st, ngrad, 2, 10);
  const int bad_points = check_range(st, npts, 5, 30000);
  if (bad_order || bad_points) return;
  st->spline_order = ngrad;
  st->spline_points = npts;
}

void spline(const double *xray, const double *yray, int n, double *xsray, double *ysray, int *nspl) {
  GlobalState *st = enter_routine(1, 3, "spline");
  if (!st) return;
  const int k = st->spline_order + 1;
  if (!((2 * k - 1) * static_cast<long long>(n) <= 1000 && n >= k)) {
    warn_detail_integer(st, 31, n);
    return;
  }
  if (!xray || !yray || !xsray || !ysray || !nspl) {
    warn(st, 2);
    return;
  }
  // One block: the band matrix, the parameters, two coefficient arrays and
  // the knots.
  double *block = static_cast<double *>(std::malloc(1820 * sizeof(double)));
  if (!block) {
    warn(st, 53);
    return;
  }
  const SplineWork w{block, block + 1000, block + 1200, block + 1400, block + 1600};
  const bool parametric = st->curve_interpolation == 4;
  const int m = st->spline_points;
  const int code = spline_points_of(st, xray, yray, n, k, w, parametric, !parametric && st->axis_log[0] == 1,
                                    [&](int j, double X, double Y) {
                                      xsray[j] = X;
                                      ysray[j] = Y;
                                    });
  if (code == 0) {
    xsray[0] = xray[0];
    ysray[0] = yray[0];
    xsray[m] = xray[n - 1];
    ysray[m] = yray[n - 1];
    *nspl = m + 1;
  }
  spline_warning(st, code);
  std::free(block);
}

void bezier(const double *xray, const double *yray, int nray, double *xpray, double *ypray, int npray) {
  GlobalState *st = enter_routine(0, 3, "bezier");
  if (!st) return;
  if (check_range(st, nray, 2, 21) || check_range(st, npray, 2, 32000)) return;
  if (!xray || !yray || !xpray || !ypray) {
    warn(st, 2);
    return;
  }
  const double h = 1.0 / (npray - 1);
  xpray[0] = xray[0];
  ypray[0] = yray[0];
  double t = h;
  double ax[21], ay[21];
  for (int j = 1; j <= npray - 2; ++j) {
    for (int i = 0; i <= nray - 2; ++i) {
      ax[i] = xray[i] + t * (xray[i + 1] - xray[i]);
      ay[i] = yray[i] + t * (yray[i + 1] - yray[i]);
    }
    for (int level = nray - 2; level >= 1; --level) {
      for (int i = 0; i < level; ++i) {
        ax[i] += t * (ax[i + 1] - ax[i]);
        ay[i] += t * (ay[i + 1] - ay[i]);
      }
    }
    xpray[j] = ax[0];
    ypray[j] = ay[0];
    t += h;
  }
  xpray[npray - 1] = xray[nray - 1];
  ypray[npray - 1] = yray[nray - 1];
}
