// Numeric utilities for callers: date and time text, circles through three
// points, sample moments, coordinate conversions, matrix resampling and one
// polygon clipping pass.
#include <cmath>
#include <cstring>

#include "kernel/kernel.h"

namespace {
// Degrees per radian factor of the conversions (3.141592654 / 180).
constexpr double kDegree = 0.017453292522222223;
}

// Works on the caller's own numbers, independent of the plot settings. Apart from the date and
// time text, the routines enter at levels 0 to 3, so they can also be called before a plot is
// begun. The coordinate conversions overwrite their input, and therefore read a point's old values
// before storing new ones. trfmat and polclp fill separate output arrays that the caller provides.
void dattim(char *date, char *time) {
  copy_string(date, date_string(), 10);
  copy_string(time, time_string(), 8);
}

// Moves the first point to the origin, solves for the centre (u, v) at equal distance from all
// three points, and moves it back. For (0,0), (2,0), (0,2): d = 4, f = 0.125, a = b = 4, so the
// centre is (1, 1) and the radius sqrt(2).
void circ3p(double x1, double y1, double x2, double y2, double x3, double y3, double *xm, double *ym,
            double *r) {
  GlobalState *st = enter_routine(0, 3, "circ3p");
  if (!st) return;
  double dx2 = x2 - x1, dy2 = y2 - y1, dx3 = x3 - x1, dy3 = y3 - y1;
  double d = dx2 * dy3 - dy2 * dx3;
  // Written as a negation so that a NaN determinant is refused too. The results are left unset in
  // that case.
  if (!(std::fabs(d) >= 1e-35)) {
    set_custom_message(st, "Points are collinear");
    warn(st, 102);
    return;
  }
  double f = 0.5 / d;
  double a = dx2 * dx2 + dy2 * dy2;
  double b = dx3 * dx3 + dy3 * dy3;
  double u = f * (a * dy3 - b * dy2);
  double v = f * (dx2 * b - dx3 * a);
  *r = std::sqrt(u * u + v * v);
  *xm = x1 + u;
  *ym = y1 + v;
}

// The moments build on each other, and each option returns as soon as its value is known. For 2,
// 4, 6: MEAN is 4, AVER 4/3, VARI 8/2 = 4 and STAN 2.
double moment(const double *x, int n, const char *option) {
  GlobalState *st = enter_routine(0, 3, "moment");
  if (!st) return 0.0;
  // Two values are needed because the variance divides by n - 1; the limit holds for every option.
  if (n < 2) {
    set_custom_message(st, "n must be greater than 1");
    warn(st, 106);
    return 0.0;
  }
  int k = match_keyword(st, option, "MEAN+AVER+VARI+STAN+THIR+FOUR", 6);
  if (k == 0) return 0.0;
  double sum = 0.0;
  for (int i = 0; i < n; ++i) sum += x[i];
  double m = sum / n;
  if (k == 1) return m;
  if (k == 2) {
    double s = 0.0;
    for (int i = 0; i < n; ++i) s += std::fabs(x[i] - m);
    return s / n;
  }
  double var = 0.0;
  for (int i = 0; i < n; ++i) var += (x[i] - m) * (x[i] - m);
  var /= (n - 1);
  if (k == 3) return var;
  double s = std::sqrt(var);
  if (k == 4) return s;
  // Equal values give a zero deviation, by which the next loop would divide.
  if (s == 0.0) {
    set_custom_message(st, "Variance = 0. Value cannot be calculated");
    warn(st, 107);
    return 0.0;
  }
  double acc = 0.0;
  for (int i = 0; i < n; ++i) {
    double z = (x[i] - m) / s;
    acc += k == 5 ? z * z * z : z * z * z * z;
  }
  // Taking off 3 makes the fourth moment 0 for a normal distribution.
  return k == 5 ? acc / n : acc / n - 3.0;
}

namespace {
// Matches the two conversion keywords; 0 when either fails or both are equal.
bool conversion_keywords(GlobalState *st, const char *from, const char *to, const char *list, int n,
                         int *kf, int *kt) {
  *kf = match_keyword(st, from, list, n);
  *kt = match_keyword(st, to, list, n);
  // Both keywords have been matched by now, so two bad ones give two warnings.
  if (*kf == 0 || *kt == 0) return false;
  if (*kf == *kt) {
    set_custom_message(st, "No conversion necessary");
    warn(st, 110);
    return false;
  }
  return true;
}
}  // namespace

void trfco1(double *x, int n, const char *from, const char *to) {
  GlobalState *st = enter_routine(0, 3, "trfco1");
  if (!st) return;
  int kf, kt;
  if (!conversion_keywords(st, from, to, "DEGR+RADI", 2, &kf, &kt)) return;
  // The keywords are known to differ, so kf alone settles the direction.
  for (int i = 0; i < n; ++i) x[i] = kf == 1 ? x[i] * kDegree : x[i] / kDegree;
}

// In polar form x holds the angle in degrees and y the radius: rectangular (3, 4) becomes (53.13,
// 5).
void trfco2(double *x, double *y, int n, const char *from, const char *to) {
  GlobalState *st = enter_routine(0, 3, "trfco2");
  if (!st) return;
  int kf, kt;
  if (!conversion_keywords(st, from, to, "RECT+POLA", 2, &kf, &kt)) return;
  for (int i = 0; i < n; ++i) {
    if (kf == 2) {
      double a = x[i] * kDegree, r = y[i];
      x[i] = r * std::cos(a);
      y[i] = r * std::sin(a);
    } else if (x[i] == 0.0 && y[i] == 0.0) {
      // The angle at the origin is set to 0, since atan2 can give 180 degrees for signed zeros.
      x[i] = 0.0;
      y[i] = 0.0;
    } else {
      double xi = x[i], yi = y[i];
      y[i] = std::sqrt(xi * xi + yi * yi);
      x[i] = std::atan2(yi, xi) / kDegree;
    }
  }
}

// Spherical points are longitude, latitude and radius in x, y and z; cylindrical ones are angle,
// radius and height. All angles are in degrees. Rectangular (0, 0, 5) becomes spherical (0, 90,
// 5).
void trfco3(double *x, double *y, double *z, int n, const char *from, const char *to) {
  GlobalState *st = enter_routine(0, 3, "trfco3");
  if (!st) return;
  int kf, kt;
  if (!conversion_keywords(st, from, to, "RECT+SPHE+CYLI", 3, &kf, &kt)) return;
  for (int i = 0; i < n; ++i) {
    // Copies are needed because the branches store results while the old values are still in use.
    double xi = x[i], yi = y[i], zi = z[i];
    if (kf == 2 && kt == 1) {  // spherical to rectangular
      double lon = xi * kDegree, lat = yi * kDegree, r = zi;
      x[i] = r * std::cos(lon) * std::cos(lat);
      y[i] = r * std::sin(lon) * std::cos(lat);
      z[i] = r * std::sin(lat);
    } else if (kf == 1 && kt == 2) {  // rectangular to spherical
      double s = xi * xi + yi * yi;
      z[i] = std::sqrt(s + zi * zi);
      // Also on the z axis, where the latitude is +90 or -90 degrees.
      y[i] = std::atan2(zi, std::sqrt(s)) / kDegree;
      x[i] = (xi == 0.0 && yi == 0.0) ? 0.0 : std::atan2(yi, xi) / kDegree;
    } else if (kf == 3 && kt == 1) {  // cylindrical to rectangular
      double a = xi * kDegree, r = yi;
      x[i] = r * std::cos(a);
      y[i] = r * std::sin(a);
    } else if (kf == 1 && kt == 3) {  // rectangular to cylindrical
      y[i] = std::sqrt(xi * xi + yi * yi);
      x[i] = (xi == 0.0 && yi == 0.0) ? 0.0 : std::atan2(yi, xi) / kDegree;
    } else if (kf == 3 && kt == 2) {  // cylindrical to spherical
      // The angle in x means the same in both systems and is left as it is.
      z[i] = std::sqrt(yi * yi + zi * zi);
      // The same pole rule as from rectangular: the latitude is 0 only at the
      // origin itself, +90 or -90 degrees on the axis.
      y[i] = (yi == 0.0 && zi == 0.0) ? 0.0 : std::atan2(zi, yi) / kDegree;
    } else {  // spherical to cylindrical
      double lat = yi * kDegree, r = zi;
      y[i] = r * std::cos(lat);
      z[i] = r * std::sin(lat);
    }
  }
}

// Resamples by bilinear interpolation, with the corner values of both grids coinciding. The second
// index runs fastest. z and z2 must not overlap, as z is read throughout the writing.
void trfmat(const double *z, int nx, int ny, double *z2, int nx2, int ny2) {
  GlobalState *st = enter_routine(0, 3, "trfmat");
  if (!st) return;
  if (nx < 2 || ny < 2 || nx2 < 2 || ny2 < 2) {
    warn(st, 2);
    return;
  }
  double fx = static_cast<double>(nx - 1) / (nx2 - 1);
  double fy = static_cast<double>(ny - 1) / (ny2 - 1);
  for (int i = 0; i < nx2; ++i) {
    // Positions count from 1: from 3 to 5 columns fx is 0.5, so i = 1 gives p = 1.5, halfway
    // between the first two.
    double p = 1 + i * fx;
    int i1 = static_cast<int>(p);
    double tx = p - i1;
    // The last position has no neighbour beyond it, so it is taken as the far end of the last
    // cell.
    if (i1 >= nx) {
      i1 = nx - 1;
      tx = 1;
    }
    for (int j = 0; j < ny2; ++j) {
      double q = 1 + j * fy;
      int j1 = static_cast<int>(q);
      double ty = q - j1;
      if (j1 >= ny) {
        j1 = ny - 1;
        ty = 1;
      }
      z2[i * ny2 + j] = (1 - tx) * (1 - ty) * z[(i1 - 1) * ny + j1 - 1] + (1 - tx) * ty * z[(i1 - 1) * ny + j1] +
                        tx * (1 - ty) * z[i1 * ny + j1 - 1] + tx * ty * z[i1 * ny + j1];
    }
  }
}

// Keeps the part of a polygon on one side of a single line; a rectangle takes four calls, each fed
// with the previous result. The square (0,0), (4,0), (4,4), (0,4) cut with TOP at 2 gives (0,2),
// (0,0), (4,0), (4,2). The result is 0 when nothing remains as well as after a warning.
int polclp(const double *x, const double *y, int n, double *xout, double *yout, int nmax, double value,
           const char *edge) {
  GlobalState *st = enter_routine(0, 3, "polclp");
  if (!st) return 0;
  int k = match_keyword(st, edge, "TOP +LEFT+BOTT+RIGH", 4);
  if (k == 0) return 0;
  if (n < 1 || nmax < 1) {
    warn_detail_integer(st, 2, n < 1 ? n : nmax);
    return 0;
  }
  auto inside = [&](double px, double py) {
    switch (k) {
      case 1: return py <= value;
      case 2: return px >= value;
      case 3: return py >= value;
      default: return px <= value;
    }
  };
  int count = 0;
  // The limit is checked before every store, so the output arrays are never
  // written past nmax.
  auto emit = [&](double px, double py) {
    if (count >= nmax) {
      // Counting goes on past the limit so that the check at the end notices the overflow.
      ++count;
      return;
    }
    xout[count] = px;
    yout[count] = py;
    ++count;
  };
  auto crossing = [&](double cx, double cy, double px, double py) {
    // The clipped coordinate is stored as value itself, not interpolated, so the point lies
    // exactly on the edge.
    if (k == 1 || k == 3)
      emit(interpolate_x_at(cx, cy, px, py, value), value);
    else
      emit(value, interpolate_y_at(cx, cy, px, py, value));
  };
  // Starting from the last point closes the polygon, so the first need not be repeated.
  double px = x[n - 1], py = y[n - 1];
  for (int i = 0; i < n; ++i) {
    double cx = x[i], cy = y[i];
    bool cin = inside(cx, cy), pin = inside(px, py);
    if (cin && pin) {
      emit(cx, cy);
    } else if (cin) {
      // On the way in, the crossing comes before the point, which keeps the outline in order.
      crossing(cx, cy, px, py);
      emit(cx, cy);
    } else if (pin) {
      crossing(cx, cy, px, py);
    }
    px = cx;
    py = cy;
  }
  if (count > nmax) {
    set_custom_message(st, "Too many points");
    warn(st, 112);
    return 0;
  }
  return count;
}
