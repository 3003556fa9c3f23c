// Automatic scaling: the data ranges of setscl, the choice of first label,
// step and decimals for linear, logarithmic, time and date axes, gaxpar, and
// the month steps of date axes.
#include <cmath>
#include <cstring>

#include "axes/axes.h"
#include "axes/axis_numbers.h"
#include "draw/draw.h"
#include "kernel/kernel.h"

namespace {

// More decades than a double spans, from the smallest subnormal to the
// largest finite value.
constexpr int kMaxDecades = 650;

// Months per step of the date modes MONT, QUAR, HALF, YEAR, DMON, DYEA, QYEA.
int months_of_mode(int mode) {
  static const int kMonths[8] = {0, 1, 3, 6, 12, 2, 24, 48};
  return mode >= 0 && mode <= 7 ? kMonths[mode] : 0;
}

// The day of a (possibly fractional) day number whose date is looked up.
int whole_day(double d) { return trunc_to_int(d < 0 ? d - 0.1 : d + 0.1); }

// Labels run along the axis: horizontal labels on x, vertical ones on y and z.
bool labels_along_axis(const GlobalState *st, int i) {
  return i == 0 ? st->label_orientation[i] == 0 : st->label_orientation[i] == 1;
}

bool exponent_label_type(int type) { return type == 2 || type == 13 || type == 16; }

// First multiple of the step at or above a; false when a / step leaves the
// integer range.
bool first_label(double a, double step, double *org) {
  const double t = a / step;
  if (!(t >= -2147483647.0 && t <= 2147483647.0)) {
    *org = a;
    return false;
  }
  double k = std::trunc(t);
  if (std::fabs(t - k) < 1e-15) {
    *org = a;
    return true;
  }
  if (a >= 0) k += 1;
  *org = k * step;
  return true;
}

void scale_dates(GlobalState *st, int i, double a, double e, double *org, double *step) {
  const double r = e - a;
  *step = 1;
  st->date_label_step[i] = 0;
  st->date_tick_mode[i] = 0;
  *org = device_round(a);
  if (r < 36) {
    *step = r < 6 ? 1 : r < 11 ? 2 : r < 16 ? 3 : 7;
    return;
  }
  int step_mode = r < 160 ? 1 : r < 500 ? 2 : r < 1000 ? 3 : 4;
  st->date_label_step[i] = step_mode;
  int day, month, year;
  // Without a base date (warning 111) the first label stays on the start day.
  if (!day_number_to_date(st, static_cast<long long>(*org), &day, &month, &year)) return;
  if (day != 1) {
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
  // The first month at or after this one that begins a step of the mode.
  const int stride = step_mode == 1 ? 1 : step_mode == 2 ? 3 : step_mode == 3 ? 6 : 12;
  while ((month - 1) % stride != 0) {
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
  *org = static_cast<double>(day_number_of_date(st, 1, month, year));
}

void scale_times(double a, double e, double *org, double *step) {
  const int s = trunc_to_int(e - a);
  if (s < 120) {
    *step = s < 8 ? 1 : s < 15 ? 2 : s < 30 ? 5 : s < 60 ? 10 : 20;
  } else {
    const int m = trunc_to_int((e - a) / 60);
    double minutes;
    if (m < 240) {
      minutes = m < 8 ? 1 : m < 15 ? 2 : m < 30 ? 5 : m < 60 ? 10 : m < 120 ? 15 : 30;
    } else {
      const int h = m / 60;
      int p = 0, power = 1;
      while (h / power > 9) {
        ++p;
        power *= 10;
      }
      const int d = h / power;
      minutes = std::pow(10.0, p) * 60;
      if (d == 1)
        minutes /= 5;
      else if (d == 2 || d == 3)
        minutes /= 2.5;
      else if (d == 8 || d == 9)
        minutes *= 2;
      if (minutes > 300) minutes *= 1.2000000476837158;
    }
    *step = minutes * 60;
  }
  const long long n = round_half_away(a), k = round_half_away(*step);
  *org = k == 0 || n % k == 0 ? a : static_cast<double>((n / k + 1) * k);
}

void scale_numbers(GlobalState *st, int i, double a, double e, double *org, double *step, double spacing) {
  const bool log = st->axis_log[i] == 1;
  const int type = st->label_type[i];
  const double range = e - a;
  // The decade of the range, anywhere in the range of doubles (a step held
  // below the range's decade would make the axes walk millions of ticks).
  int p = 0;
  for (int n = 0; n < kMaxDecades && range / std::pow(10.0, p) >= 10; ++n) ++p;
  for (int n = 0; n < kMaxDecades && range / std::pow(10.0, p) < 1; ++n) --p;
  const double q = range / std::pow(10.0, p);
  const double d = std::trunc(q);
  *step = std::pow(10.0, p);
  int D = p < 0 ? -p : -1;

  double S = spacing;
  if (labels_along_axis(st, i) && st->level >= 1 && st->level <= 3) {
    double o;
    first_label(a, *step, &o);
    st->label_digits[i] = D;
    char text[81];
    format_axis_label(st, o, 1, st->axis_log[i], i + 1, text, sizeof text);
    const int w = trunc_to_int(1.25 * measure_label(st, text));
    if (w > S) S = w;
  }

  const int n = st->axis_length[i];
  auto divided = [&](double divisor) {
    *step /= divisor;
    if (p < 0)
      ++D;
    else if (p == 0)
      D = 1;
  };
  if (d >= 5 && d <= 9) {
    if (n / static_cast<int>(d) < S || (d >= 7 && exponent_label_type(type))) *step *= 2;
  } else if (d == 1 && !log) {
    if (n / 2 >= S) {
      if (exponent_label_type(type) && q > 1.7999999523162842)
        divided(2);
      else if (n / 5 >= S)
        divided(5);
      else
        divided(2);
    }
  } else if (d == 1 && log) {
    if (*step > 2) *step = 1;
  } else if ((d == 2 || d == 3) && !log) {
    if (n / (2 * static_cast<int>(d)) >= S) divided(2);
  }
  st->label_digits[i] = D;

  if (!first_label(a, *step, org)) {
    *step = e - a;
    st->label_digits[i] = 3;
    return;
  }

  if (exponent_label_type(type)) {
    double M = 0;
    int count = 0;
    for (double x = *org; x <= e && count < 1000; x += *step, ++count) M = std::fmax(M, std::fabs(x));
    if (std::isfinite(M)) {
      if (M >= 10) {
        while (M >= 10) {
          M /= 10;
          if (D >= 1) ++D;
        }
      } else if (M > 0 && M < 1) {
        while (M < 1) {
          M *= 10;
          --D;
        }
      }
    }
    st->label_digits[i] = D < 1 ? 1 : D;
  }
}

}  // namespace

void auto_scale_axis(GlobalState *st, double *a, double *e, double *org, double *step, int axis) {
  if (axis < 1 || axis > 3) return;
  const int i = axis - 1;
  if (st->auto_scale_on[i] == 0) return;
  *a = st->auto_scale_min[i];
  *e = st->auto_scale_max[i];
  const double spacing = labels_along_axis(st, i) ? 200 : 100;

  if (st->axis_log[i] == 1) {
    st->label_log_form[i] = 1;
    if (*a > 0) {
      *a = std::log10(*a);
    } else {
      warn(st, 23);
      *a = -1;
      st->auto_scale_min[i] = 0.10000000149011612;
    }
    if (*e > 0) {
      *e = std::log10(*e);
    } else {
      warn(st, 24);
      st->auto_scale_max[i] = 1.0;
      *e = 0;
    }
  }

  if (st->label_kind[i] == 3) {
    scale_dates(st, i, *a, *e, org, step);
  } else if (st->axis_log[i] != 1 && st->label_kind[i] == 1) {
    scale_times(*a, *e, org, step);
  } else {
    scale_numbers(st, i, *a, *e, org, step, spacing);
  }
}

int count_month_steps(GlobalState *st, double d1, double d2, int mode) {
  const double end = d2 >= d1 ? d2 : 2 * d1 - d2;
  const int per_step = months_of_mode(mode);
  int day, month, year;
  if (!day_number_to_date(st, whole_day(d1), &day, &month, &year)) {
    // Without a base date: months of 30 days.
    const int c = trunc_to_int((end - d1) / 30);
    return mode == 1 || per_step == 0 ? c : c / per_step;
  }
  (void)day;
  // Ranges of millions of years are counted by the mean month length.
  if (!(end - d1 < 1e9)) {
    const int c = trunc_to_int((end - d1) / 30.436875);
    return mode == 1 || per_step == 0 ? c : c / per_step;
  }
  int c = 0;
  double sum = 0;
  while (c < 2147483647) {
    sum += days_in_month(month, year);
    if (!(d1 + sum <= end)) break;
    ++c;
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
  return mode == 1 || per_step == 0 ? c : c / per_step;
}

double date_step_offset(GlobalState *st, double d1, double d2, double *nominal, int k, int mode) {
  const double length = mode == 4 ? 365 : mode == 6 ? 730 : mode == 7 ? 1461 : 30;
  if (nominal) *nominal = length;
  const long long months = static_cast<long long>(k) * months_of_mode(mode);
  if (k == 0) return d1;
  const bool forwards = d2 >= d1;
  int day, month, year;
  if (!day_number_to_date(st, whole_day(d1), &day, &month, &year)) {
    // Without a base date: months of 30 days.
    return d1 + (forwards ? 30.0 : -30.0) * static_cast<double>(months);
  }
  (void)day;
  double sum = 0;
  for (long long s = 0; s < months; ++s) {
    if (forwards) {
      sum += days_in_month(month, year);
      if (++month > 12) {
        month = 1;
        ++year;
      }
    } else {
      if (--month < 1) {
        month = 12;
        --year;
      }
      sum -= days_in_month(month, year);
    }
  }
  return d1 + sum;
}

// ---- Exported routines ------------------------------------------------------------

void setscl(const double *ray, int n, const char *axes) {
  GlobalState *st = enter_routine(1, 1, "setscl");
  if (!st) return;
  char option[4] = {' ', ' ', ' ', '\0'};
  int len = 0;
  for (; axes && len < 3 && axes[len] != '\0'; ++len) {
    const char c = axes[len];
    option[len] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  if (len == 0) return;
  if (std::strcmp(option, "XRE") == 0 || std::strcmp(option, "YRE") == 0 || std::strcmp(option, "ZRE") == 0) {
    st->auto_scale_on[option[0] - 'X'] = 0;
    return;
  }
  if (std::strcmp(option, "RES") == 0) {
    for (int &on : st->auto_scale_on) on = 0;
    return;
  }
  // The data range needs at least one value.
  if (n < 1 || !ray) {
    warn_detail_integer(st, 2, n);
    return;
  }
  // NaN values have no place on an axis: the range is that of the others.
  int first = 0;
  while (first < n && std::isnan(ray[first])) ++first;
  if (first == n) {
    warn_detail_integer(st, 2, n);
    return;
  }
  double lo = ray[first], hi = ray[first];
  for (int k = first + 1; k < n; ++k) {
    if (ray[k] < lo) lo = ray[k];
    if (ray[k] > hi) hi = ray[k];
  }
  if (std::fabs(hi - lo) < 1e-35) {
    warn(st, 25);
    lo -= 1;
    hi += 1;
  }
  const bool single = std::strcmp(option, "XAX") == 0 || std::strcmp(option, "YAX") == 0 ||
                      std::strcmp(option, "ZAX") == 0;
  for (int a = 0; a < 3; ++a) {
    const char letter = static_cast<char>('X' + a);
    const bool named = single ? option[0] == letter : std::strchr(option, letter) != nullptr;
    if (!named) continue;
    st->auto_scale_min[a] = lo;
    st->auto_scale_max[a] = hi;
    st->auto_scale_on[a] = 1;
  }
}

void gaxpar(double a1, double a2, const char *mode, const char *axis, double *a, double *b, double *org,
            double *step, int *ndig) {
  GlobalState *st = enter_query("gaxpar");
  const int m = match_keyword(st, mode, "NOEX+EXTE", 2);
  if (m == 0) return;
  const char c = axis ? axis[0] : '\0';
  const char letter = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  if (letter != 'X' && letter != 'Y' && letter != 'Z') {
    warn_detail_text(st, 2, axis ? axis : "");
    return;
  }
  const int i = letter - 'X';

  // Everything that the computation changes is put back at the end.
  const int saved_on = st->auto_scale_on[i];
  const double saved_min = st->auto_scale_min[i], saved_max = st->auto_scale_max[i];
  const int saved_digits = st->label_digits[i], saved_step_mode = st->date_label_step[i];
  const int saved_tick_mode = st->date_tick_mode[i], saved_log_form = st->label_log_form[i];

  if (std::fabs(a2 - a1) < 1e-35) {
    warn(st, 25);
    a1 -= 1;
    a2 += 1;
  }
  st->auto_scale_on[i] = 1;
  double lo = std::fmin(a1, a2), hi = std::fmax(a1, a2);
  const bool log = st->axis_log[i] == 1;
  st->auto_scale_min[i] = log ? std::pow(10.0, lo) : lo;
  st->auto_scale_max[i] = log ? std::pow(10.0, hi) : hi;
  double o = 0, s = 0;
  auto_scale_axis(st, &lo, &hi, &o, &s, i + 1);

  if (m == 2) {
    const double eps = st->epsilon;
    if (o - lo > eps) {
      lo = o - s;
      o = lo;
    }
    double x = o;
    for (int k = 0; k < 100 && hi - x > eps; ++k) x += s;
    hi = x;
  }
  const int digits = st->label_digits[i];

  st->auto_scale_on[i] = saved_on;
  st->auto_scale_min[i] = saved_min;
  st->auto_scale_max[i] = saved_max;
  st->label_digits[i] = saved_digits;
  st->date_label_step[i] = saved_step_mode;
  st->date_tick_mode[i] = saved_tick_mode;
  st->label_log_form[i] = saved_log_form;

  if (a1 > a2) {
    for (int k = 0; k < 100 && o + s <= hi + st->epsilon; ++k) o += s;
    const double t = lo;
    lo = hi;
    hi = t;
    s = -s;
  }
  if (a) *a = lo;
  if (b) *b = hi;
  if (org) *org = o;
  if (step) *step = s;
  if (ndig) *ndig = digits;
}
