// Bounded string building, number formatting with the library's own rounding,
// a word parser, angles, and the date and time texts.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "kernel/kernel.h"

int copy_string(char *dst, const char *src, int n) {
  int i = 0;
  if (src) {
    for (; i < n && src[i] != '\0'; ++i) dst[i] = src[i];
  }
  dst[i] = '\0';
  return i;
}

int copy_string_twin(char *dst, const char *src, int n) { return copy_string(dst, src, n); }

int append_string(char *dst, const char *src, int n) {
  int len = static_cast<int>(std::strlen(dst));
  if (src) {
    for (int i = 0; len < n && src[i] != '\0'; ++i) dst[len++] = src[i];
  }
  dst[len] = '\0';
  return len;
}

int append_integer(char *dst, int value, int n) {
  char number[16];
  format_integer(value, number, sizeof number, 0, 0);
  if (dst[0] != '\0') append_string(dst, " ", n);
  return append_string(dst, number, n);
}

int append_number(char *dst, double x, int decimals, int n) {
  char number[128];
  format_fixed(x, decimals, number, sizeof number, 0);
  if (dst[0] != '\0') append_string(dst, " ", n);
  return append_string(dst, number, n);
}

int substring_position(const char *text, const char *pattern) {
  const char *p = std::strstr(text, pattern);
  return p ? static_cast<int>(p - text) + 1 : 0;
}

const char *find_substring(const char *text, const char *pattern) { return std::strstr(text, pattern); }

const char *find_char(const char *text, int c) { return std::strchr(text, c); }

int nth_word_integer(const char *text, int n) {
  const char *p = text;
  int word = 0;
  bool in_separator = true;
  for (; *p; ++p) {
    bool sep = *p == ' ' || *p == '\t';
    if (!sep && in_separator) {
      if (++word == n) break;
    }
    in_separator = sep;
  }
  if (*p == '\0') return 0;
  int sign = 1;
  if (*p == '+' || *p == '-') {
    if (*p == '-') sign = -1;
    ++p;
  }
  int64_t value = 0;
  for (; *p && *p != ' ' && *p != '\n' && *p != '\t'; ++p) {
    // Accumulate in 64 bits and wrap like a 32-bit int, without overflow.
    if (*p >= '0' && *p <= '9') value = static_cast<int32_t>(static_cast<uint32_t>(value * 10 + (*p - '0')));
  }
  return static_cast<int>(static_cast<int32_t>(static_cast<uint32_t>(sign * value)));
}

const char *empty_string_pointer() { return ""; }

int format_integer(int value, char *dst, int capacity, int width, int zero_fill) {
  if (capacity <= 0) return 0;
  bool negative = value < 0;
  // Work with the magnitude in 64 bits so that the most negative int is safe.
  int64_t m = negative ? -static_cast<int64_t>(value) : value;
  char digits[24];
  int nd = 0;
  do {
    digits[nd++] = static_cast<char>('0' + m % 10);
    m /= 10;
  } while (m > 0);
  int len = 0;
  auto put = [&](char c) {
    if (len < capacity - 1) dst[len++] = c;
  };
  if (width > 0) {
    if (width > capacity - 1) width = capacity - 1;
    int fill = width - nd - (negative ? 1 : 0);
    for (int i = 0; i < fill; ++i) put(zero_fill == 1 ? '0' : ' ');
  }
  if (negative) put('-');
  for (int i = nd - 1; i >= 0; --i) put(digits[i]);
  dst[len] = '\0';
  return len;
}

namespace {

// Unsigned integer of up to 160 32-bit limbs, least significant first: enough
// for a double (up to 2^1024) times 10^1080.
struct BigDecimal {
  uint32_t limb[160];
  int n = 0;

  explicit BigDecimal(uint64_t v) {
    while (v) {
      limb[n++] = static_cast<uint32_t>(v);
      v >>= 32;
    }
  }
  bool zero() const { return n == 0; }
  void multiply(uint32_t f) {
    uint64_t carry = 0;
    for (int i = 0; i < n; ++i) {
      uint64_t t = static_cast<uint64_t>(limb[i]) * f + carry;
      limb[i] = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
    if (carry) limb[n++] = static_cast<uint32_t>(carry);
  }
  void shift_left(int k) {
    if (n == 0) return;
    const int words = k / 32, bits = k % 32;
    uint32_t out[160] = {};
    for (int i = 0; i < n && i + words < 160; ++i) {
      uint64_t v = static_cast<uint64_t>(limb[i]) << bits;
      out[i + words] |= static_cast<uint32_t>(v);
      if (i + words + 1 < 160) out[i + words + 1] |= static_cast<uint32_t>(v >> 32);
    }
    n = n + words + 1 < 160 ? n + words + 1 : 160;
    std::memcpy(limb, out, sizeof limb);
    while (n > 0 && limb[n - 1] == 0) --n;
  }
  // Adds 2^k.
  void add_power_of_two(int k) {
    const int word = k / 32;
    while (n <= word) limb[n++] = 0;
    uint64_t carry = static_cast<uint64_t>(1) << (k % 32);
    for (int i = word; carry && i < 160; ++i) {
      if (i == n) limb[n++] = 0;
      uint64_t t = static_cast<uint64_t>(limb[i]) + carry;
      limb[i] = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
  }
  void shift_right(int k) {
    const int words = k / 32, bits = k % 32;
    if (words >= n) {
      n = 0;
      return;
    }
    for (int i = 0; i < n - words; ++i) {
      uint64_t v = limb[i + words];
      if (i + words + 1 < n) v |= static_cast<uint64_t>(limb[i + words + 1]) << 32;
      limb[i] = static_cast<uint32_t>(v >> bits);
    }
    n -= words;
    while (n > 0 && limb[n - 1] == 0) --n;
  }
  // Divides by d and returns the remainder.
  uint32_t divide(uint32_t d) {
    uint64_t r = 0;
    for (int i = n - 1; i >= 0; --i) {
      uint64_t t = (r << 32) | limb[i];
      limb[i] = static_cast<uint32_t>(t / d);
      r = t % d;
    }
    while (n > 0 && limb[n - 1] == 0) --n;
    return static_cast<uint32_t>(r);
  }
};

// Fractional digits beyond which a double's exact expansion (at most 1074)
// has only zeros.
constexpr int kExactDecimals = 1080;
// Digits of the integer part (at most 309) and of kExactDecimals decimals.
constexpr int kMaxDigits = 1420;

// Decimal digits, least significant first, of the exact value m x 10^d rounded
// half up to an integer (m finite and not negative, 0 <= d <= kExactDecimals).
int exact_rounded_digits(double m, int d, char *digits) {
  int e = 0;
  double f = std::frexp(m, &e);  // m = f 2^e, 0.5 <= f < 1
  BigDecimal v(static_cast<uint64_t>(std::ldexp(f, 53)));
  e -= 53;                       // m = v 2^e exactly
  for (int k = d; k > 0; k -= 9) {
    static const uint32_t kPow[10] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000,
                                      1000000000};
    v.multiply(kPow[k < 9 ? k : 9]);
  }
  if (e > 0) {
    v.shift_left(e);
  } else if (e < 0) {
    v.add_power_of_two(-e - 1);
    v.shift_right(-e);
  }
  int nd = 0;
  while (!v.zero()) {
    uint32_t r = v.divide(1000000000);
    for (int i = 0; i < 9; ++i) {
      digits[nd++] = static_cast<char>('0' + r % 10);
      r /= 10;
    }
  }
  while (nd > 0 && digits[nd - 1] == '0') --nd;
  return nd;
}

}  // namespace

int format_fixed(double x, int decimals, char *dst, int capacity, int width) {
  if (capacity <= 0) return 0;
  bool negative = x < 0;
  double m = std::fabs(x);
  // The digits of m rounded at `decimals`.  Where m x 10^decimals stays an
  // exact integer of a double, the double computation gives them; beyond it
  // the exact decimal expansion of m is rounded instead, so that neither many
  // decimals nor large values gain wrong digits.  Decimals past the end of
  // the exact expansion are zeros (pad).
  static const double kPow10[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const int d = decimals > 0 ? decimals : 0;
  char digits[kMaxDigits];
  int nd_digits = 0;
  int64_t pad = 0;
  double v = d <= 22 ? std::floor(m * kPow10[d] + 0.5) : 0.0;
  if (!std::isfinite(m)) {
    nd_digits = 0;  // NaN and infinity have no digits: written as 0
  } else if (d <= 22 && v < 9007199254740992.0) {
    uint64_t u = static_cast<uint64_t>(v);
    while (u > 0) {
      digits[nd_digits++] = static_cast<char>('0' + u % 10);
      u /= 10;
    }
  } else {
    const int de = d < kExactDecimals ? d : kExactDecimals;
    nd_digits = exact_rounded_digits(m, de, digits);
    pad = d - de;
  }
  if (nd_digits == 0) {
    digits[nd_digits++] = '0';
    pad = 0;
  }
  const int64_t nd = nd_digits + pad;
  // The digit at position i counted from the least significant one.
  auto digit_at = [&](int64_t i) { return i < pad ? '0' : digits[i - pad]; };

  const int sign = negative ? 1 : 0;
  int len = 0;
  auto full = [&]() { return len >= capacity - 1; };
  auto put = [&](char c) {
    if (len < capacity - 1) dst[len++] = c;
  };
  if (width > 0) {
    int64_t L = nd > decimals ? nd + sign + (decimals >= 0 ? 1 : 0) : static_cast<int64_t>(decimals) + sign + 2;
    for (int64_t i = 0; i < width - L && !full(); ++i) put(' ');
  }
  if (negative) put('-');
  if (nd <= decimals) {
    put('0');
    put('.');
    for (int64_t i = 0; i < decimals - nd && !full(); ++i) put('0');
  }
  for (int64_t i = nd - 1; i >= 0 && !full(); --i) {
    put(digit_at(i));
    if (decimals > 0 && i == decimals && nd > decimals) put('.');
  }
  if (decimals == 0) put('.');
  dst[len] = '\0';
  if (width == 0 && len > 0 && dst[0] == '-') {
    bool only_zero = true;
    for (int i = 1; i < len; ++i) {
      if (dst[i] != '0' && dst[i] != '.') only_zero = false;
    }
    if (only_zero) {
      std::memmove(dst, dst + 1, static_cast<size_t>(len));
      --len;
    }
  }
  return len;
}

namespace {

// "00" .. "99": two digits per division.
const char kDigitPairs[201] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Decimal digits of u, written backwards ending just before end; returns the
// start of the digits.
inline char *digits_before(char *end, uint64_t u) {
  while (u >= 100) {
    const unsigned pair = static_cast<unsigned>(u % 100) * 2;
    u /= 100;
    *--end = kDigitPairs[pair + 1];
    *--end = kDigitPairs[pair];
  }
  if (u >= 10) {
    const unsigned pair = static_cast<unsigned>(u) * 2;
    *--end = kDigitPairs[pair + 1];
    *--end = kDigitPairs[pair];
  } else {
    *--end = static_cast<char>('0' + u);
  }
  return end;
}

// Decimal digits of u at p; returns the end.  Coordinates and colour
// components mostly have at most four digits.
inline char *put_unsigned(char *p, uint64_t u) {
  if (u < 100) {
    if (u < 10) {
      *p++ = static_cast<char>('0' + u);
    } else {
      *p++ = kDigitPairs[2 * u];
      *p++ = kDigitPairs[2 * u + 1];
    }
  } else if (u < 10000) {
    const unsigned high = static_cast<unsigned>(u) / 100, low = static_cast<unsigned>(u) % 100;
    if (high < 10) {
      *p++ = static_cast<char>('0' + high);
    } else {
      *p++ = kDigitPairs[2 * high];
      *p++ = kDigitPairs[2 * high + 1];
    }
    *p++ = kDigitPairs[2 * low];
    *p++ = kDigitPairs[2 * low + 1];
  } else {
    int n = 5;
    for (uint64_t t = u / 100000; t != 0; t /= 10) ++n;
    p += n;
    digits_before(p, u);
  }
  return p;
}

inline char *put_pair(char *p, unsigned v) {
  *p++ = kDigitPairs[2 * v];
  *p++ = kDigitPairs[2 * v + 1];
  return p;
}

// The scaled value q with decimals (0..4) fraction digits, after an optional
// sign.
int put_scaled(char *out, bool negative, uint64_t q, int decimals) {
  char *p = out;
  if (negative) *p++ = '-';
  switch (decimals) {
    case 0:
      p = put_unsigned(p, q);
      break;
    case 1:
      p = put_unsigned(p, q / 10);
      *p++ = '.';
      *p++ = static_cast<char>('0' + q % 10);
      break;
    case 2:
      p = put_unsigned(p, q / 100);
      *p++ = '.';
      p = put_pair(p, static_cast<unsigned>(q % 100));
      break;
    case 3: {
      p = put_unsigned(p, q / 1000);
      *p++ = '.';
      const unsigned f = static_cast<unsigned>(q % 1000);
      *p++ = static_cast<char>('0' + f / 100);
      p = put_pair(p, f % 100);
      break;
    }
    default: {
      p = put_unsigned(p, q / 10000);
      *p++ = '.';
      const unsigned f = static_cast<unsigned>(q % 10000);
      p = put_pair(p, f / 100);
      p = put_pair(p, f % 100);
      break;
    }
  }
  *p = '\0';
  return static_cast<int>(p - out);
}

}  // namespace

int put_decimal(char *out, long long v) {
  char *p = out;
  const uint64_t u = v < 0 ? 0ULL - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  if (v < 0) *p++ = '-';
  p = put_unsigned(p, u);
  *p = '\0';
  return static_cast<int>(p - out);
}

int put_fixed(char *out, double x, int decimals) {
  static const double kScale[4] = {1.0, 10.0, 100.0, 1000.0};
  // Numbers beyond 10^12 (coordinates of points far off the page) are held
  // there, so that they are written in full as plain numbers readers take.
  constexpr double kLimit = 1e12;
  if (x > kLimit) x = kLimit;
  if (x < -kLimit) x = -kLimit;
  if (decimals < 1 || decimals > 3) return format_fixed(x, decimals, out, 33, 0);
  const double m = std::fabs(x) * kScale[decimals] + 0.5;
  if (!(m < 9.0e15)) return format_fixed(x, decimals, out, 33, 0);
  const uint64_t q = static_cast<uint64_t>(m);
  // A value that rounds to zero has no sign.
  return put_scaled(out, x < 0 && q != 0, q, decimals);
}

int put_printf_fixed(char *out, double x, int decimals) {
  // 10^d = 2^a * b with b odd, so that the scaled mantissa stays below 2^63.
  static const int kTwos[5] = {0, 1, 2, 3, 4};
  static const uint64_t kOdd[5] = {1, 5, 25, 125, 625};
  static const double kLimit[5] = {9.0e15, 9.0e14, 9.0e13, 9.0e12, 9.0e11};
  const double ax = std::fabs(x);
  if (decimals < 0 || decimals > 4 || !(ax < kLimit[decimals])) {
    // Large, infinite or NaN values, and other precisions: printf itself.
    const int n = std::snprintf(out, 330, "%.*f", decimals, x);
    return n < 0 ? 0 : n < 330 ? n : 329;
  }
  // |x| = m * 2^e exactly; the scaled value |x| * 10^d = m * b * 2^(e + a).
  uint64_t bits;
  std::memcpy(&bits, &ax, sizeof bits);
  const int biased = static_cast<int>(bits >> 52);
  uint64_t m = bits & ((1ULL << 52) - 1);
  int e;
  if (biased == 0) {
    e = -1074;
  } else {
    m |= 1ULL << 52;
    e = biased - 1075;
  }
  const uint64_t scaled = m * kOdd[decimals];
  e += kTwos[decimals];
  uint64_t q;
  if (e >= 0) {
    q = scaled << e;  // an integer already: below the limit, so it fits
  } else if (e <= -64) {
    q = 0;  // below 2^63 * 2^-64 = one half: rounds to zero
  } else {
    const int k = -e;
    q = scaled >> k;
    const uint64_t rest = scaled & ((1ULL << k) - 1);
    const uint64_t half = 1ULL << (k - 1);
    if (rest > half || (rest == half && (q & 1) != 0)) ++q;
  }
  return put_scaled(out, std::signbit(x), q, decimals);
}

int round_nearest(double x) {
  return x >= 0 ? static_cast<int>(x + 0.5) : static_cast<int>(x - 0.5);
}

double degrees_to_radians(double a) { return a * 0.01745329277777778; }

double normalise_angle(double a) {
  const double two_pi = 2.0 * 3.1415927410125732;
  const double tol = 9.999999747378752e-6;
  if (!std::isfinite(a)) return a;
  // Far from the range the steps below would take (nearly) for ever.
  if (std::fabs(a) > 1000 * two_pi) a = std::fmod(a, two_pi);
  while (a < -tol) a += two_pi;
  while (a > two_pi + tol) a -= two_pi;
  return a;
}

double min_double(double a, double b) { return b > a ? a : b; }

int handle_to_id(void *h) {
  return static_cast<int>(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(h) & 0xffffffffu));
}

void *id_to_handle(int id) { return reinterpret_cast<void *>(static_cast<intptr_t>(id)); }

void current_time(time_t *t) { std::time(t); }

namespace {
// Each thread has its own buffers, so that plots of several threads (thread
// mode) never share them; localtime_r keeps the runtime's buffer out as well.
thread_local struct tm t_local_time;
thread_local char g_date_text[11];
thread_local char g_time_text[9];

void put_two(char *dst, int v) {
  char buf[8];
  format_integer(v, buf, sizeof buf, 2, 1);
  dst[0] = buf[0];
  dst[1] = buf[1];
}
}  // namespace

struct tm *local_time(const time_t *t) {
  if (!localtime_r(t, &t_local_time)) t_local_time = tm{};
  return &t_local_time;
}

const char *date_string() {
  time_t t;
  current_time(&t);
  struct tm *lt = local_time(&t);
  char year[8];
  put_two(g_date_text, lt->tm_mday);
  g_date_text[2] = '.';
  put_two(g_date_text + 3, lt->tm_mon + 1);
  g_date_text[5] = '.';
  format_integer(lt->tm_year + 1900, year, sizeof year, 4, 1);
  std::memcpy(g_date_text + 6, year, 4);
  g_date_text[10] = '\0';
  return g_date_text;
}

const char *time_string() {
  time_t t;
  current_time(&t);
  struct tm *lt = local_time(&t);
  put_two(g_time_text, lt->tm_hour);
  g_time_text[2] = ':';
  put_two(g_time_text + 3, lt->tm_min);
  g_time_text[5] = ':';
  put_two(g_time_text + 6, lt->tm_sec);
  g_time_text[8] = '\0';
  return g_time_text;
}
