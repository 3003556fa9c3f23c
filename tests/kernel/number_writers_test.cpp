// The fast number writers of the plot files against what they stand in for:
// put_printf_fixed against printf's "%.Nf" (the SVG coordinates), put_decimal
// against "%lld" and put_fixed against format_fixed (the PDF numbers).
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "kernel/kernel.h"
#include "support/test_support.h"

namespace {

std::string ours(double x, int decimals) {
  char text[400];
  const int n = put_printf_fixed(text, x, decimals);
  EXPECT_EQ(n, static_cast<int>(std::strlen(text)));
  return text;
}

// Checks every value with every precision the writers use; reports the first
// few differences.
void expect_like_printf(const std::vector<double> &values) {
  int failures = 0;
  char a[400], b[400];
  for (double x : values) {
    for (int d = 0; d <= 4 && failures < 10; ++d) {
      put_printf_fixed(a, x, d);
      std::snprintf(b, sizeof b, "%.*f", d, x);
      if (std::strcmp(a, b) != 0) {
        ADD_FAILURE() << std::hexfloat << x << " with " << d << " decimals: " << a << ", printf " << b;
        ++failures;
      }
    }
  }
}

}  // namespace

// 10^7 values, spread over four threads: coordinates of every size, values a
// few units in the last place around the decimal ties, and random mantissas
// up to 2^53, over the sizes where the fast path ends and printf takes over.
TEST(NumberWriters, PrintfFixedMatchesPrintfOnRandomValues) {
  constexpr int kThreads = 4;
  constexpr int kPerThread = 2500000;
  std::vector<long> mismatches(kThreads, 0);
  std::vector<std::string> first(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &mismatches, &first] {
      std::mt19937_64 rng(12345 + t);
      std::uniform_real_distribution<double> coordinate(-20000.0, 20000.0);
      std::uniform_real_distribution<double> wide(-1e12, 1e12);
      char a[400], b[400];
      for (int i = 0; i < kPerThread; ++i) {
        double x;
        switch (i % 4) {
          case 0:
            x = coordinate(rng);
            break;
          case 1:
            x = wide(rng);
            break;
          case 2: {
            // Near the tie k + 5 / 10^(d+1) of some precision d.
            const long k = static_cast<long>(rng() % 20000001) - 10000000;
            x = (static_cast<double>(k) + 0.5) / std::pow(10.0, static_cast<double>(rng() % 5));
            for (int s = static_cast<int>(rng() % 5) - 2; s != 0; s += s > 0 ? -1 : 1)
              x = std::nextafter(x, s > 0 ? INFINITY : -INFINITY);
            break;
          }
          default:
            // Up to 2^53: across the end of the fast path of every precision.
            x = std::ldexp(static_cast<double>(rng() >> 11), -static_cast<int>(rng() % 80));
            if (rng() & 1) x = -x;
            break;
        }
        const int d = static_cast<int>(rng() % 5);
        put_printf_fixed(a, x, d);
        std::snprintf(b, sizeof b, "%.*f", d, x);
        if (std::strcmp(a, b) != 0 && mismatches[t]++ == 0) {
          char where[64];
          std::snprintf(where, sizeof where, "%a with %d decimals", x, d);
          first[t] = std::string(where) + ": " + a + ", printf " + b;
        }
      }
    });
  }
  for (std::thread &t : threads) t.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(mismatches[t], 0) << first[t];
}

// Every x.xx5 between -2000 and 2000 (the nearest doubles, which lie on either
// side of the tie) and the exact binary ties n + j/8, n + j/16, n + 1/4 and
// n + 1/2, which printf rounds to even.
TEST(NumberWriters, PrintfFixedOnTies) {
  std::vector<double> values;
  for (long k = -2000000; k <= 2000000; k += 10) values.push_back((k + 5) / 1000.0);
  for (int n = -3000; n <= 3000; ++n) {
    for (int j = 1; j < 16; j += 2) values.push_back(n + j / 16.0);
    for (int j = 1; j < 8; j += 2) values.push_back(n + j / 8.0);
    values.push_back(n + 0.25);
    values.push_back(n + 0.5);
  }
  expect_like_printf(values);
  // Ties to even, as printf does.
  EXPECT_EQ(ours(0.125, 2), "0.12");
  EXPECT_EQ(ours(0.375, 2), "0.38");
  EXPECT_EQ(ours(2.5, 0), "2");
  EXPECT_EQ(ours(-0.0625, 3), "-0.062");
}

TEST(NumberWriters, PrintfFixedSignsAndSpecialValues) {
  expect_like_printf({0.0, -0.0, -0.001, -0.004999, -0.005, 0.005, -1e-300, 4.9e-324, -4.9e-324, DBL_MIN, -DBL_MIN,
                      DBL_MAX, -DBL_MAX, INFINITY, -INFINITY, NAN, -NAN, 1e-5, 0.99999, 9.995, -9.995, 1e15, 1e22,
                      123456789.125});
  EXPECT_EQ(ours(-0.0, 2), "-0.00");
  EXPECT_EQ(ours(-0.001, 2), "-0.00");
}

// Around 2^53 and around the end of the fast path of each precision
// (0.9 x 10^(16 - d)), where the writer hands over to printf.
TEST(NumberWriters, PrintfFixedNearTheLimitsOfExactIntegers) {
  std::vector<double> values;
  const double centres[] = {9007199254740992.0, 4503599627370496.0, 9.0e15, 9.0e14, 9.0e13, 9.0e12, 9.0e11,
                            9007199254740992.0 / 100, 9007199254740992.0 / 1000, 9007199254740992.0 / 10000};
  for (double c : centres) {
    for (double sign : {1.0, -1.0}) {
      double x = sign * c, y = x;
      for (int i = 0; i < 64; ++i) {
        values.push_back(x);
        values.push_back(y);
        x = std::nextafter(x, INFINITY);
        y = std::nextafter(y, -INFINITY);
      }
    }
  }
  expect_like_printf(values);
}

TEST(NumberWriters, DecimalMatchesPrintf) {
  std::vector<long long> values = {0, 1, -1, 9, -9, 10, 99, 100, -100, 999, 1000, 9999, 10000, -10000, 99999,
                                   100000, 2147483647, -2147483647 - 1, LLONG_MAX, LLONG_MIN};
  std::mt19937_64 rng(7);
  for (int i = 0; i < 100000; ++i) {
    const long long v = static_cast<long long>(rng());
    values.push_back(v >> (rng() % 64));
  }
  for (long long v : values) {
    char a[32], b[32];
    const int n = put_decimal(a, v);
    std::snprintf(b, sizeof b, "%lld", v);
    ASSERT_STREQ(a, b);
    ASSERT_EQ(n, static_cast<int>(std::strlen(b)));
  }
}

// The library's own rounding (half away from zero, no "-0.00"), as
// format_fixed gives it, on random coordinates and colour fractions.
TEST(NumberWriters, FixedMatchesFormatFixed) {
  std::mt19937_64 rng(3);
  std::uniform_real_distribution<double> coordinate(-5000.0, 5000.0);
  for (int i = 0; i < 200000; ++i) {
    const double x = i % 2 ? coordinate(rng) : static_cast<double>(rng() % 256) / 255.0;
    for (int d = 1; d <= 3; ++d) {
      char a[64], b[64];
      put_fixed(a, x, d);
      format_fixed(x, d, b, sizeof b, 0);
      ASSERT_STREQ(a, b) << x << " with " << d;
    }
  }
}
