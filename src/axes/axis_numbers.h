// Conversions of computed values to integers that stay defined for every
// double: values beyond the range are held at its ends and NaN gives 0.
#pragma once

#include <cmath>

// Rounds half away from zero.
inline long long round_half_away(double v) {
  if (!(v == v)) return 0;
  const double r = v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5);
  if (r >= 9.2e18) return 9200000000000000000LL;
  if (r <= -9.2e18) return -9200000000000000000LL;
  return static_cast<long long>(r);
}

// Truncates towards zero into the int range.
inline int trunc_to_int(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(v);
}

// A sum formed in 64 bits, held within the int range.
inline int clamp_to_int(long long v) {
  return v > 2147483647LL ? 2147483647 : v < -2147483647LL - 1 ? -2147483647 - 1 : static_cast<int>(v);
}

// Truncates a count of steps towards zero, held within +-1e18 so that
// differences of two counts stay in the range of long long.
inline long long trunc_to_count(double v) {
  if (!(v == v)) return 0;
  if (v >= 1e18) return 1000000000000000000LL;
  if (v <= -1e18) return -1000000000000000000LL;
  return static_cast<long long>(v);
}

// Rounds a plot coordinate of the axes to the nearest unit (half up),
// truncated into the int range.
inline int round_plot(double v) { return trunc_to_int(v + 0.5); }

// Rounds half away from zero into the int range.
inline int round_to_int(double v) {
  const long long r = round_half_away(v);
  if (r > 2147483647LL) return 2147483647;
  if (r < -2147483647LL - 1) return -2147483647 - 1;
  return static_cast<int>(r);
}
