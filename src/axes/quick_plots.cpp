// Quick plots: whole plots from one call.  Each opens the plot when none is
// open (on the screen unless an output format was chosen), scales the axes
// from the data unless qplscl fixed them, draws the axis system, the data and
// the titles, and closes the plot.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "axes/axes.h"
#include "draw/areas.h"
#include "kernel/kernel.h"
#include "screen/screen.h"

namespace {

// The most bars of one bar graph.
constexpr int kMaxBars = 100;

// Opens the plot when none is open; false when none could be opened (the
// refusal was reported by kelini).
bool quick_start(GlobalState *st) {
  if (st->level == 0) {
    if (st->device_code == 0) metafl("cons");
    kelini();
  }
  if (st->level == 0) return false;
  pagera();
  hwfont();
  return true;
}

void quick_close() {
  title();
  kelfin();
}

// The four values of axis i for the axis system: the fixed scaling of
// qplscl, or zeros for automatic scaling from n data values.
void quick_scaling(GlobalState *st, int i, const double *data, int n, double v[4]) {
  if (st->quick_scale_fixed[i] == 1) {
    v[0] = st->quick_scale_start[i];
    v[1] = st->quick_scale_end[i];
    v[2] = st->quick_scale_first[i];
    v[3] = st->quick_scale_step[i];
    return;
  }
  static const char *const kAxis[3] = {"X", "Y", "Z"};
  setscl(data, n, kAxis[i]);
  v[0] = v[1] = v[2] = v[3] = 0.0;
}

// The range of the values of a matrix that have one: missing values and
// infinities are holes in the plot (the matrix may hold more values than an
// int counts).  With no finite value, the last value stands for the range.
void finite_range(const double *zmat, int nx, int ny, double range[2]) {
  const int64_t count = static_cast<int64_t>(nx) * ny;
  int64_t first = 0;
  while (first + 1 < count && !std::isfinite(zmat[first])) ++first;
  range[0] = range[1] = zmat[first];
  for (int64_t i = first + 1; i < count; ++i) {
    if (!std::isfinite(zmat[i])) continue;
    if (zmat[i] < range[0]) range[0] = zmat[i];
    if (zmat[i] > range[1]) range[1] = zmat[i];
  }
}

// The start of a matrix plot (an empty matrix leaves nothing to plot) and
// its scalings: x over 1..nx, y over 1..ny and z over the range of the
// finite values, found as setscl finds it.
bool quick_matrix_start(GlobalState *st, const double *zmat, int nx, int ny, double x[4], double y[4],
                        double z[4]) {
  if (!st) return false;
  if (nx < 1 || ny < 1 || !zmat) {
    warn_detail_integer(st, 2, nx < 1 ? nx : ny);
    return false;
  }
  if (!quick_start(st)) return false;
  double zrange[2];
  finite_range(zmat, nx, ny, zrange);
  const double xrange[2] = {1.0, static_cast<double>(nx)}, yrange[2] = {1.0, static_cast<double>(ny)};
  quick_scaling(st, 0, xrange, 2, x);
  quick_scaling(st, 1, yrange, 2, y);
  quick_scaling(st, 2, zrange, 2, z);
  return true;
}

// The axis system of a line or scatter plot.
void quick_system(GlobalState *st, const double *xray, const double *yray, int n) {
  double x[4], y[4];
  quick_scaling(st, 0, xray, n, x);
  quick_scaling(st, 1, yray, n, y);
  graf(x[0], x[1], x[2], x[3], y[0], y[1], y[2], y[3]);
}

// Data series of no values leave no plot to make.
bool quick_values(GlobalState *st, const double *ray, int n) {
  if (n >= 1 && ray) return true;
  warn_detail_integer(st, 2, n);
  return false;
}

bool quick_data(GlobalState *st, const double *xray, const double *yray, int n) {
  return quick_values(st, yray ? xray : nullptr, n);
}

}  // namespace

void qplscl(double a, double e, double org, double step, const char *cax) {
  GlobalState *st = enter_routine(0, 3, "qplscl");
  if (!st) return;
  char w[4] = {' ', ' ', ' ', '\0'};
  for (int k = 0; k < 3 && cax && cax[k] != '\0'; ++k)
    w[k] = cax[k] >= 'a' && cax[k] <= 'z' ? static_cast<char>(cax[k] - 'a' + 'A') : cax[k];
  if (std::strcmp(w, "XRE") == 0 || std::strcmp(w, "YRE") == 0 || std::strcmp(w, "ZRE") == 0) {
    st->quick_scale_fixed[w[0] - 'X'] = 0;
    return;
  }
  if (std::strcmp(w, "RES") == 0) {
    for (int &fixed : st->quick_scale_fixed) fixed = 0;
    return;
  }
  for (int i = 0; i < 3; ++i) {
    if (!std::strchr(w, 'X' + i)) continue;
    st->quick_scale_fixed[i] = 1;
    st->quick_scale_start[i] = a;
    st->quick_scale_end[i] = e;
    st->quick_scale_first[i] = org;
    st->quick_scale_step[i] = step;
  }
}

void qplot(const double *xray, const double *yray, int n) {
  GlobalState *st = enter_routine(0, 3, "qplot");
  KeepRoutineName keep(st);
  if (!st || !quick_data(st, xray, yray, n) || !quick_start(st)) return;
  quick_system(st, xray, yray, n);
  curve(xray, yray, n);
  quick_close();
}

void qplsca(const double *xray, const double *yray, int n) {
  GlobalState *st = enter_routine(0, 3, "qplsca");
  KeepRoutineName keep(st);
  if (!st || !quick_data(st, xray, yray, n) || !quick_start(st)) return;
  incmrk(-1);
  quick_system(st, xray, yray, n);
  curve(xray, yray, n);
  quick_close();
}

void qplcrv(const double *xray, const double *yray, int n, const char *copt) {
  GlobalState *st = enter_routine(0, 3, "qplcrv");
  if (!st) return;
  KeepRoutineName keep(st);
  const int k = match_keyword(st, copt, "FIRS+NEXT+LAST", 3);
  if (k == 0) return;
  if (k == 1) {
    if (!quick_data(st, xray, yray, n) || !quick_start(st)) return;
    quick_system(st, xray, yray, n);
    curve(xray, yray, n);
    title();
    sendbf();
    return;
  }
  if (st->level < 2) {
    warn(st, 3);
    return;
  }
  curve(xray, yray, n);
  if (k == 2)
    sendbf();
  else
    kelfin();
}

void qplbar(const double *yray, int n) {
  GlobalState *st = enter_routine(0, 3, "qplbar");
  KeepRoutineName keep(st);
  if (!st || !quick_values(st, yray, n)) return;
  if (st->level == 0 && st->device_code == 0) metafl("cons");
  int m = n;
  if (n > kMaxBars) {
    warn_message(st, 112, "Too many points");
    m = kMaxBars;
  }
  // Copies, since bars may write positions and starts back.
  double positions[kMaxBars], bottoms[kMaxBars], tops[kMaxBars];
  double ymax = 0.0;
  for (int i = 0; i < m; ++i) {
    positions[i] = i + 1;
    bottoms[i] = 0.0;
    tops[i] = yray[i];
    if (yray[i] > ymax) ymax = yray[i];
  }
  if (!quick_start(st)) return;
  const double xrange[2] = {0.5, m + 0.5}, yrange[2] = {0.0, 1.5 * ymax};
  double x[4], y[4];
  quick_scaling(st, 0, xrange, 2, x);
  quick_scaling(st, 1, yrange, 2, y);
  graf(x[0], x[1], x[2], x[3], y[0], y[1], y[2], y[3]);
  select_shade_pattern(st, 16);
  labpos("outside", "bars");
  labels("second", "bars");
  bars(positions, bottoms, tops, m);
  color("fore");
  quick_close();
}

void qplpie(const double *xray, int n) {
  GlobalState *st = enter_routine(0, 3, "qplpie");
  KeepRoutineName keep(st);
  if (!st || !quick_values(st, xray, n) || !quick_start(st)) return;
  // The segments filled without labels, then outlined with their values
  // outside.
  chnpie("both");
  for (int i = 1; i <= 30; ++i) patcyc(i, 16);
  labels("none", "pie");
  piegrf(" ", 0, xray, n);
  endgrf();
  select_shade_pattern(st, 0);
  color("fore");
  chnpie("none");
  labels("data", "pie");
  labpos("external", "pie");
  piegrf(" ", 0, xray, n);
  quick_close();
}

void qplclr(const double *zmat, int nx, int ny) {
  GlobalState *st = enter_routine(0, 3, "qplclr");
  KeepRoutineName keep(st);
  double x[4], y[4], z[4];
  if (!quick_matrix_start(st, zmat, nx, ny, x, y, z)) return;
  autres(nx, ny);
  graf3(x[0], x[1], x[2], x[3], y[0], y[1], y[2], y[3], z[0], z[1], z[2], z[3]);
  crvmat(zmat, nx, ny, 1, 1);
  quick_close();
}

void qplsur(const double *zmat, int nx, int ny) {
  GlobalState *st = enter_routine(0, 3, "qplsur");
  KeepRoutineName keep(st);
  double x[4], y[4], z[4];
  if (!quick_matrix_start(st, zmat, nx, ny, x, y, z)) return;
  graf3d(x[0], x[1], x[2], x[3], y[0], y[1], y[2], y[3], z[0], z[1], z[2], z[3]);
  surmat(zmat, nx, ny, 1, 1);
  quick_close();
}

void qplcon(const double *zmat, int nx, int ny, int nlev) {
  GlobalState *st = enter_routine(0, 3, "qplcon");
  if (!st) return;
  KeepRoutineName keep(st);
  // An empty matrix leaves nothing to plot: no plot is opened.
  if (nx < 1 || ny < 1 || !zmat) {
    warn_detail_integer(st, 2, nx < ny ? nx : ny);
    return;
  }
  if (st->level == 0 && st->device_code == 0) metafl("cons");
  int k = nlev;
  if (nlev < 1) {
    warn_message(st, 113, "Bad number of levels");
    k = 8;
  }
  // The levels span the values that have one.
  double range[2];
  finite_range(zmat, nx, ny, range);
  const double zmin = range[0], zmax = range[1];
  const double dz = k > 1 ? (zmax - zmin) / (k - 1) : 0.0;
  if (!quick_start(st)) return;
  const double xrange[2] = {1.0, static_cast<double>(nx)}, yrange[2] = {1.0, static_cast<double>(ny)};
  double x[4], y[4];
  quick_scaling(st, 0, xrange, 2, x);
  quick_scaling(st, 1, yrange, 2, y);
  labels("float", "contour");
  graf(x[0], x[1], x[2], x[3], y[0], y[1], y[2], y[3]);
  height(static_cast<int>(25.0 / st->unit_factor + 0.5));
  for (int i = 0; i < k; ++i) conmat(zmat, nx, ny, zmin + i * dz);
  height(static_cast<int>(36.0 / st->unit_factor + 0.5));
  quick_close();
}
