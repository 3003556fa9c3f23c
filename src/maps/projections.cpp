// Map projections: the four families (cylindrical, pseudo-cylindrical, conic,
// azimuthal) that turn longitude and latitude into projection coordinates,
// the caller's own projection of setcbk, the cut of lines at the visible cap
// of azimuthal maps, and the settings projct, setcbk, mappol, mapref, mapsph.
#include <algorithm>
#include <cmath>

#include "draw/output_record.h"
#include "kernel/kernel.h"
#include "maps/maps.h"

namespace {

// Single-precision constants of the formulas.
constexpr double kMercatorPole = 89.98999786376953;
constexpr double kConfLimit = 179.99000549316406;
constexpr double kCos40 = 0.7660444;
constexpr double kPiExact = 3.14159265358979323846;
constexpr double kSqrt2 = 1.41421356237309504880;

// Held within [-1, 1]; a NaN stays NaN, so that a point without a position
// does not land at the map's centre.
double clamp_unit(double v) { return v > 1 ? 1.0 : v < -1 ? -1.0 : v; }

enum Code {
  kCyli = 0, kMerc = 1, kUtm = 4, kEqua = 6,
  kMoll = 10, kAito = 11, kHamm = 12, kWink = 13, kSans = 14, kElli = 15,
  kConf = 20, kAlbe = 21, kPoly = 22, kConi = 23,
  kGnom = 30, kOrth = 31, kSter = 32, kAzim = 33, kLamb = 34,
  kUser = 100
};

constexpr int kCodes[23] = {kCyli, kMerc, 2, 3, 4, 5, kEqua, kMoll, kAito, kHamm, kWink, kSans,
                            kElli, kConf, kAlbe, kPoly, kConi, kGnom, kOrth, kSter, kAzim, kLamb, kUser};

// The cone constants of the standard parallels c1, c2 (colatitudes, radians).
void compute_cone_constants(GlobalState *st) {
  const double c1 = st->map_standard_parallel_1, c2 = st->map_standard_parallel_2;
  if (c1 != c2) {
    st->map_parallel_mode = 2;
    const double cm = (c1 + c2) / 2, h = (c2 - c1) / 2;
    st->conic_mid_colatitude = cm;
    st->conic_n_equidistant = std::cos(cm) * std::sin(h) / h;
    st->conic_rho_equidistant = std::tan(cm) * h / std::tan(h);
    const double na = (std::cos(c1) + std::cos(c2)) / 2;
    st->conic_n_albers = na;
    // rho^2 = C + 4 sin^2(c/2) / n with C = (4 / n^2) sin^2(c1/2) sin^2(c2/2):
    // the equal-area cone true to scale on both parallels.
    const double h1 = std::sin(c1 / 2), h2 = std::sin(c2 / 2);
    st->conic_c_albers = 4 / (na * na) * h1 * h1 * h2 * h2;
    const double s1 = std::sin(c1), s2 = std::sin(c2);
    const double nl = (std::log10(s2) - std::log10(s1)) / (std::log10(std::tan(c2 / 2)) - std::log10(std::tan(c1 / 2)));
    st->conic_n_lambert = nl;
    st->conic_f_lambert = s2 / (nl * std::pow(std::tan(c2 / 2), nl));
  } else {
    st->map_parallel_mode = 1;
    st->conic_n_equidistant = std::cos(c1);
    st->conic_rho_equidistant = std::tan(c1);
    const double h = std::cos(c1 / 2);
    st->conic_n_albers = h * h;
    st->conic_c_albers = 2 / h;
    st->conic_f_lambert = std::tan(c1) / std::pow(std::tan(c1 / 2), std::cos(c1));
  }
}

// The auxiliary angle t of Mollweide's projection at latitude p (radians):
// 2t + sin 2t = pi sin p, solved by Newton's method.  Near the poles the
// start comes from 2d - sin 2d ~ 4/3 d^3 for d = pi/2 - t, where the
// derivative vanishes and a start at t = p converges only linearly.
double mollweide_angle(double p) {
  const double a = std::fabs(p);
  const double pole = kPiExact / 2 - a;
  if (!(pole > 0)) return p < 0 ? -kPiExact / 2 : p > 0 ? kPiExact / 2 : p;
  const double target = kPiExact * std::sin(a);
  double t = a;
  if (a > 1.4) {
    const double s = std::sin(pole / 2);
    t = kPiExact / 2 - std::cbrt(3 * kPiExact * 2 * s * s / 4);
  }
  for (int i = 0; i < 50; ++i) {
    const double c = std::cos(t);
    const double slope = 4 * c * c;
    if (!(slope > 0)) break;
    const double step = (2 * t + std::sin(2 * t) - target) / slope;
    t -= step;
    if (std::fabs(step) < 1e-15) break;
  }
  t = std::min(t, kPiExact / 2);
  return p < 0 ? -t : t;
}

// Transverse Mercator of UTM: about the central meridian of the zone that
// holds the map's central longitude, x measured from where the map's central
// meridian meets the equator.  Points 90 degrees from the zone's meridian
// lie at infinity: they are held at 89.99 degrees, as Mercator's poles are.

// The map's central meridian east of the zone's (radians).
double utm_shift(const GlobalState *st) {
  double c = (st->axis_scaling[0][0] + st->axis_scaling[0][1]) / 2;
  c -= 360 * std::floor((c + 180) / 360);
  const double zone = std::min(59.0, std::floor((c + 180) / 6));
  return st->deg_to_rad_factor * (c - (-177 + 6 * zone));
}

// x of the point l east of the zone's meridian at latitude p (radians).
double utm_easting(const GlobalState *st, double l, double p) {
  const double limit = std::sin(st->deg_to_rad_factor * kMercatorPole);
  return std::atanh(std::max(-limit, std::min(limit, std::cos(p) * std::sin(l))));
}

// lam: the longitude difference from the map's central meridian, phi the
// latitude (radians).
void transverse_mercator(const GlobalState *st, double lam, double phi, double *x, double *y) {
  const double shift = utm_shift(st);
  const double l = lam + shift;
  *x = utm_easting(st, l, phi) - utm_easting(st, shift, 0.0);
  *y = std::atan2(std::sin(phi), std::cos(phi) * std::cos(l));
}

// The inverse of the great-circle step shared by the azimuthal maps and by
// Aitoff's and Hammer's projections: the point at angular distance c from
// (lon0, lat0) (radians) in the direction b (radians, clockwise from north).
void point_at_distance(double lat0, double c, double b, double *dlon, double *lat) {
  const double s = std::sin(lat0) * std::cos(c) + std::cos(lat0) * std::sin(c) * std::cos(b);
  *lat = std::asin(clamp_unit(s));
  *dlon = std::atan2(std::sin(b) * std::sin(c) * std::cos(lat0), std::cos(c) - std::sin(lat0) * s);
}

// Inverses of the families: projection coordinates back to the longitude
// difference from the central meridian and the latitude (degrees); false
// for projections without one.
bool invert_cylindrical(const GlobalState *st, double X, double Y, double *lam, double *phi) {
  const double d = st->deg_to_rad_factor;
  switch (st->map_projection) {
    case kMerc:
      *phi = 2 * (std::atan(std::exp(Y)) / d - 45);
      break;
    case kEqua:
      *phi = std::asin(clamp_unit(Y)) / d;
      break;
    case kUtm: {
      const double shift = utm_shift(st);
      const double e = X + utm_easting(st, shift, 0.0);
      *phi = std::asin(clamp_unit(std::sin(Y) / std::cosh(e))) / d;
      *lam = (std::atan2(std::sinh(e), std::cos(Y)) - shift) / d;
      return true;
    }
    default:  // EXAC, CORR, OBLI
      *phi = Y;
      break;
  }
  *lam = X / d;
  return true;
}

bool invert_pseudocylindrical(const GlobalState *st, double X, double Y, double *lam, double *phi) {
  const double d = st->deg_to_rad_factor;
  switch (st->map_projection) {
    case kAito:
    case kHamm: {
      // (x/2, y) of Aitoff is the distance alpha of (lam/2, phi) from (0, 0)
      // in the direction beta; Hammer's (x/4, y/2) is sin(alpha/2) there.
      const bool aitoff = st->map_projection == kAito;
      const double u = aitoff ? X / 2 : X / 4, v = aitoff ? Y : Y / 2;
      const double r = std::hypot(u, v);
      const double alpha = aitoff ? r : 2 * std::asin(std::min(1.0, r));
      double half, lat;
      point_at_distance(0.0, alpha, std::atan2(u, v), &half, &lat);
      *lam = 2 * half / d;
      *phi = lat / d;
      return true;
    }
    case kSans:
      *phi = Y / d;
      *lam = std::cos(Y) > 0 ? X / std::cos(Y) / d : 0.0;
      return true;
    case kMoll: {
      const double t = std::asin(clamp_unit(Y / kSqrt2));
      *phi = std::asin(clamp_unit((2 * t + std::sin(2 * t)) / kPiExact)) / d;
      *lam = std::cos(t) > 0 ? X * kPiExact / (2 * kSqrt2 * std::cos(t)) / d : 0.0;
      return true;
    }
    case kElli:
      *lam = X;
      *phi = Y;
      return true;
    default:  // WINK
      return false;
  }
}

// theta: the cone angle, rho the radius.
bool invert_conic(GlobalState *st, double theta, double rho, double *lam, double *phi) {
  if (st->map_parallel_mode == 0) compute_cone_constants(st);
  const double d = st->deg_to_rad_factor;
  const bool two = st->map_parallel_mode == 2;
  double n = 1, c = rho;
  switch (st->map_projection) {
    case kConf:
      n = two ? st->conic_n_lambert : st->conic_n_equidistant;
      c = 2 * std::atan(std::pow(rho / st->conic_f_lambert, 1 / n));
      break;
    case kAlbe:
      n = st->conic_n_albers;
      c = two ? 2 * std::asin(clamp_unit(std::sqrt(std::max(0.0, (rho * rho - st->conic_c_albers) * n / 4))))
              : 2 * std::asin(clamp_unit(rho / st->conic_c_albers));
      break;
    case kConi:
      n = st->conic_n_equidistant;
      c = rho - st->conic_rho_equidistant + (two ? st->conic_mid_colatitude : st->map_standard_parallel_1);
      break;
    default:  // POLY
      break;
  }
  *lam = theta / n / d;
  *phi = st->map_southern_cone == 1 ? c / d - 90 : 90 - c / d;
  return true;
}

// The angular distance from the projection centre of radius r.
double azimuthal_distance(const GlobalState *st, double r) {
  switch (st->map_projection) {
    case kGnom:
      return std::atan(r);
    case kOrth:
      return r <= 1 ? std::asin(r) : kPiExact - std::asin(std::max(-1.0, 2 - r));
    case kSter:
      return 2 * std::atan(r / 2);
    case kLamb:
      return 2 * std::asin(std::min(1.0, r / 2));
    default:  // AZIM
      return r;
  }
}

// The absolute longitude and latitude at azimuth theta and distance c.
}  // namespace

void invert_azimuthal(const GlobalState *st, double theta, double c, double *lon, double *lat) {
  const double d = st->deg_to_rad_factor;
  const double lam0 = st->map_centre_longitude, phi0 = st->map_centre_latitude;
  if (phi0 == 90.0) {
    *lat = 90 - c / d;
    *lon = theta / d + 90 + lam0;
    return;
  }
  if (phi0 == -90.0) {
    *lat = c / d - 90;
    *lon = -theta / d + 90 + lam0;
    return;
  }
  // theta = A + pi/2 with A counter-clockwise from north.
  double a = theta - st->pi / 2;
  if (a <= -kPiExact) a += 2 * kPiExact;
  double dlon, p;
  point_at_distance(d * phi0, c, -a, &dlon, &p);
  *lat = p / d;
  *lon = lam0 + dlon / d;
}

double colatitude(const GlobalState *st, double lat) { return st->map_southern_cone == 1 ? 90 + lat : 90 - lat; }

void project_cylindrical(GlobalState *st, double *x, double *y) {
  const double d = st->deg_to_rad_factor;
  *x *= d;
  switch (st->map_projection) {
    case kMerc: {
      double lat = *y;
      if (lat == 90.0) lat = kMercatorPole;
      if (lat == -90.0) lat = -kMercatorPole;
      *y = std::log(std::tan(d * (45 + lat / 2)));
      break;
    }
    case kEqua:
      *y = std::sin(d * *y);
      break;
    case kCyli:
      *y *= d;
      break;
    case kUtm:
      transverse_mercator(st, *x, d * *y, x, y);
      break;
    default:  // EXAC, CORR, OBLI: the latitude stays in degrees
      break;
  }
}

void project_pseudocylindrical(GlobalState *st, double *x, double *y) {
  const double d = st->deg_to_rad_factor;
  const double lam = *x, phi = *y;
  const int code = st->map_projection;
  if (code == kAito || code == kHamm || code == kWink) {
    const double alpha = std::acos(clamp_unit(std::cos(d * lam / 2) * std::cos(d * phi)));
    double beta = alpha != 0 ? std::acos(clamp_unit(std::sin(d * phi) / std::sin(alpha))) : 0.0;
    if (lam < 0) beta = -beta;
    if (code == kAito) {
      *y = alpha * std::cos(beta);
      *x = 2 * alpha * std::sin(beta);
    } else if (code == kHamm) {
      *y = 2 * std::sin(alpha / 2) * std::cos(beta);
      *x = 4 * std::sin(alpha / 2) * std::sin(beta);
    } else {
      *y = (d * phi + alpha * std::cos(beta)) / 2;
      *x = (d * lam * kCos40 + 2 * alpha * std::sin(beta)) / 2;
    }
  } else if (code == kSans) {
    *y = d * phi;
    *x = d * lam * std::cos(d * phi);
  } else if (code == kMoll) {
    const double t = mollweide_angle(d * phi);
    *x = 2 * kSqrt2 / kPiExact * d * lam * std::cos(t);
    *y = kSqrt2 * std::sin(t);
  }
  // ELLI keeps its degrees.
}

void project_conic(GlobalState *st, double *x, double *y) {
  if (st->map_parallel_mode == 0) compute_cone_constants(st);
  const double d = st->deg_to_rad_factor;
  const int code = st->map_projection;
  double lam = d * *x, c = d * colatitude(st, *y);
  double rho = c;
  if (code == kConf && c > kConfLimit * d) c = 179.99 * d;
  if (st->map_parallel_mode == 2) {
    switch (code) {
      case kConf:
        lam *= st->conic_n_lambert;
        rho = st->conic_f_lambert * std::pow(std::tan(c / 2), st->conic_n_lambert);
        break;
      case kAlbe: {
        lam *= st->conic_n_albers;
        const double h = std::sin(c / 2);
        rho = std::sqrt(st->conic_c_albers + 4 * h * h / st->conic_n_albers);
        break;
      }
      case kConi:
        lam *= st->conic_n_equidistant;
        rho = st->conic_rho_equidistant + c - st->conic_mid_colatitude;
        break;
      default:
        break;
    }
  } else {
    switch (code) {
      case kConf:
        lam *= st->conic_n_equidistant;
        rho = st->conic_f_lambert * std::pow(std::tan(c / 2), st->conic_n_equidistant);
        break;
      case kAlbe:
        lam *= st->conic_n_albers;
        rho = st->conic_c_albers * std::sin(c / 2);
        break;
      case kConi:
        lam *= st->conic_n_equidistant;
        rho = st->conic_rho_equidistant + c - st->map_standard_parallel_1;
        break;
      default:
        break;
    }
  }
  *x = lam;
  *y = rho;
}

void azimuthal_distance_azimuth(GlobalState *st, double *lon, double *lat) {
  const double d = st->deg_to_rad_factor;
  const double lam = *lon, phi = *lat;
  const double lam0 = st->map_centre_longitude, phi0 = st->map_centre_latitude;
  double c, theta;
  if (phi0 == 90.0) {
    c = d * (90 - phi);
    theta = d * (lam - 90 - lam0);
  } else if (phi0 == -90.0) {
    c = d * (phi + 90);
    theta = -d * (lam - 90 - lam0);
  } else {
    const double s0 = std::sin(d * phi0), c0 = std::cos(d * phi0), s = std::sin(d * phi);
    c = std::acos(clamp_unit(s0 * s + c0 * std::cos(d * phi) * std::cos(d * std::fabs(lam0 - lam))));
    if (c == 0) {
      theta = d * (lam - 90);
    } else {
      double a = std::acos(clamp_unit((s - std::cos(c) * s0) / (std::sin(c) * c0)));
      const double diff = lam - lam0;
      const bool east = lam0 >= 0 ? (diff > 0 || diff < -180) : (diff > 0 && diff < 180);
      if (east) a = -a;
      theta = a + st->pi / 2;
    }
  }
  *lon = theta;
  *lat = c;
}

double gnomonic_limit(const GlobalState *st) { return std::min(st->map_visible_radius, 85 * st->deg_to_rad_factor); }

double azimuthal_radius(GlobalState *st, double c) {
  switch (st->map_projection) {
    case kGnom:
      // Points at or beyond the limit would land mirrored or at infinity:
      // they are held on the limit circle.
      return std::tan(std::min(c, gnomonic_limit(st)));
    case kOrth:
      return c <= st->pi / 2 ? std::sin(c) : 2 - std::sin(c);
    case kSter:
      return 2 * std::tan(c / 2);
    case kAzim:
      return c;
    case kLamb:
      return 2 * std::sin(c / 2);
    default:
      return 0.0;
  }
}

void project_lonlat(GlobalState *st, double *x, double *y) {
  const int code = st->map_projection;
  if (code < 10) {
    project_cylindrical(st, x, y);
  } else if (code < 20) {
    project_pseudocylindrical(st, x, y);
  } else if (code < 30) {
    project_conic(st, x, y);
  } else if (code < 40) {
    azimuthal_distance_azimuth(st, x, y);
    *y = azimuthal_radius(st, *y);
  }
}

bool invert_map_point(GlobalState *st, double xp, double yp, double *lon, double *lat) {
  const int code = st->map_projection;
  const double s = st->axis_scale_factor[1];
  const double X = (xp - st->plot_origin_x) / s, Y = (st->plot_origin_y - yp) / s;
  const double centre = (st->axis_scaling[0][0] + st->axis_scaling[0][1]) / 2;
  double lam = 0, phi = 0;
  bool found;
  if (code < 10) {
    found = invert_cylindrical(st, X, Y, &lam, &phi);
  } else if (code < 20) {
    found = invert_pseudocylindrical(st, X, Y, &lam, &phi);
  } else if (code < 30) {
    const double below = st->map_conic_mean_radius - (st->map_southern_cone == 1 ? -Y : Y);
    found = invert_conic(st, std::atan2(X, below), std::hypot(X, below), &lam, &phi);
  } else if (code < 40) {
    invert_azimuthal(st, std::atan2(Y, X), azimuthal_distance(st, std::hypot(X, Y)), &lam, &phi);
    lam -= centre;
    found = true;
  } else {
    found = false;
  }
  if (!found) return false;
  double u = centre + lam;
  // Longitudes a turn apart are one point: the one within the map's range.
  // Azimuthal maps turn by 2 pi radians of the degree factor, a little
  // less than 360 degrees.
  const double turn = code >= 30 && code < 40 ? 2 * kPiExact / st->deg_to_rad_factor : 360;
  const double xa = st->axis_scaling[0][0], xe = st->axis_scaling[0][1];
  if (u < xa && u + turn <= xe + 1e-9) u += turn;
  if (u > xe && u - turn >= xa - 1e-9) u -= turn;
  *lon = u;
  *lat = phi;
  return true;
}

int clip_to_visible_cap(GlobalState *st, double *c1, double *c2) {
  const double r = st->map_projection == kGnom ? gnomonic_limit(st) : st->map_visible_radius;
  // A NaN distance counts as beyond the cap.
  const bool in1 = *c1 <= r, in2 = *c2 <= r;
  if (in1 && in2) return 0;
  if (!in1 && !in2) return -1;
  if (in1)
    *c2 = r;
  else
    *c1 = r;
  return 1;
}

bool store_projection_callback(GlobalState *st, ProjectionCallback routine, int index) {
  OutputRecord *record = ensure_output_record(st);
  if (!record) {
    warn(st, 53);
    return false;
  }
  if (index == 1) record->projection_callback = routine;
  return true;
}

void invoke_projection_routine(GlobalState *st, double *x, double *y) {
  const OutputRecord *record = st->output_record;
  if (record && record->projection_callback) record->projection_callback(x, y);
}

// ---- Exported routines ----------------------------------------------------------

void projct(const char *cproj) {
  GlobalState *st = enter_routine(1, 1, "projct");
  if (!st) return;
  const int k = match_keyword(st, cproj,
                              "CYLI+MERC+EXAC+CORR+UTM +OBLI+EQUA+MOLL+AITO+HAMM+WINK+SANS+ELLI+CONF+ALBE+POLY+CONI+"
                              "GNOM+ORTH+STER+AZIM+LAMB+MYPR",
                              23);
  if (k > 0) st->map_projection = kCodes[k - 1];
}

void setcbk(void (*routine)(double *x, double *y), const char *copt) {
  GlobalState *st = enter_routine(0, 3, "setcbk");
  if (!st) return;
  const int k = match_keyword(st, copt, "MYPR", 1);
  if (k > 0) store_projection_callback(st, routine, k);
}

void mappol(double xpol, double ypol) {
  GlobalState *st = enter_routine(1, 1, "mappol");
  if (!st) return;
  if (!(xpol >= -180.1 && xpol <= 180.1 && ypol >= -90.1 && ypol <= 90.1)) {
    warn(st, 2);
    return;
  }
  st->map_centre_longitude = xpol;
  st->map_centre_latitude = ypol;
}

void mapref(double ylower, double yupper) {
  GlobalState *st = enter_routine(1, 1, "mapref");
  if (!st) return;
  // Parallels at the poles give no cone (log10 sin 0, tan 0), and a Lambert
  // cone on the equator has n = 0: both are refused.
  const bool poles = !(ylower > -90 && ylower < 90 && yupper > -90 && yupper < 90);
  const bool across = ylower < -0.1 && yupper > 0.1;
  const bool flat = st->map_projection == kConf && ylower == 0 && yupper == 0;
  if (poles || across || flat) {
    warn(st, 2);
    return;
  }
  st->map_standard_parallel_1 = ylower;
  st->map_standard_parallel_2 = yupper;
  st->map_parallel_mode = -1;
}

void mapsph(double xrad) {
  GlobalState *st = enter_routine(1, 1, "mapsph");
  if (!st) return;
  if (!(xrad > 0 && xrad <= 90)) {
    warn(st, 2);
    return;
  }
  st->map_visible_radius = xrad * st->deg_to_rad_factor;
}
