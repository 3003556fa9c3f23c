// Map projections: the four families (cylindrical, pseudo-cylindrical, conic,
// azimuthal) that turn longitude and latitude into projection coordinates,
// the caller's own projection of setcbk, the cut of lines at the visible cap
// of azimuthal maps, and the settings projct, setcbk, mappol, mapref, mapsph.
#include <algorithm>
#include <cmath>

#include "kernel/kernel.h"
#include "maps/maps.h"
#include "screen/output_record.h"

namespace {

// Single-precision constants of the formulas.
constexpr double kMercatorPole = 89.98999786376953;
constexpr double kConfLimit = 179.99000549316406;
constexpr double kCos40 = 0.7660444;

// Held within [-1, 1]; a NaN stays NaN, so that a point without a position
// does not land at the map's centre.
double clamp_unit(double v) { return v > 1 ? 1.0 : v < -1 ? -1.0 : v; }

enum Code {
  kCyli = 0, kMerc = 1, kEqua = 6,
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
    const double s1 = std::sin(c1), s2 = std::sin(c2);
    st->conic_c_albers = 4 / (na * na) * s1 * s1 * s2 * s2;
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

}  // namespace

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
    default:  // EXAC, CORR, UTM, OBLI: the latitude stays in degrees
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
  }
  // MOLL and ELLI keep their degrees.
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
      case kAlbe:
        lam *= st->conic_n_albers;
        rho = std::sqrt(st->conic_c_albers + 4 * std::sin(c / 2) / st->conic_n_albers);
        break;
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
