// The calendar of date axes against the C library's own date arithmetic.
#include <climits>
#include <ctime>

#include "axes/axis_fixture.h"

namespace {

time_t utc(int day, int month, int year) {
  struct tm t = {};
  t.tm_mday = day;
  t.tm_mon = month - 1;
  t.tm_year = year - 1900;
  return timegm(&t);
}

struct tm date_of(time_t seconds) {
  struct tm t = {};
  gmtime_r(&seconds, &t);
  return t;
}

}  // namespace

TEST_F(AxisTest, CalendarAgreesWithTheCLibraryFrom1900To2100) {
  const struct {
    int day, month, year;
    int stride;  // days between checked dates
  } bases[] = {{1, 1, 1900, 1}, {29, 2, 2000, 3}, {31, 12, 2100, 5}};
  for (const auto &base : bases) {
    basdat(base.day, base.month, base.year);
    const time_t t0 = utc(base.day, base.month, base.year);
    int checked = 0;
    for (time_t t = utc(1, 1, 1900); t <= utc(31, 12, 2100); t += 86400LL * base.stride) {
      const struct tm d = date_of(t);
      const int n = static_cast<int>((t - t0) / 86400);
      ASSERT_EQ(incdat(d.tm_mday, d.tm_mon + 1, d.tm_year + 1900), n) << d.tm_mday << "." << d.tm_mon + 1 << "."
                                                                      << d.tm_year + 1900;
      int day = 0, month = 0, year = 0;
      trfdat(n, &day, &month, &year);
      ASSERT_EQ(day * 1000000 + month * 10000 + year, d.tm_mday * 1000000 + (d.tm_mon + 1) * 10000 + d.tm_year + 1900)
          << n;
      ASSERT_EQ(nwkday(d.tm_mday, d.tm_mon + 1, d.tm_year + 1900), (d.tm_wday + 6) % 7 + 1);
      ++checked;
    }
    EXPECT_GT(checked, 14000);
  }
  // Day numbers far from the base date, to the ends of the int range.
  basdat(1, 1, 2000);
  for (int n : {1000000, -1000000, 123456789, INT_MAX, INT_MIN}) {
    const struct tm d = date_of(utc(1, 1, 2000) + static_cast<time_t>(n) * 86400);
    int day, month, year;
    trfdat(n, &day, &month, &year);
    EXPECT_EQ(day, d.tm_mday) << n;
    EXPECT_EQ(month, d.tm_mon + 1) << n;
    EXPECT_EQ(year, d.tm_year + 1900) << n;
  }
  EXPECT_EQ(incdat(1, 1, 2000000), static_cast<int>((utc(1, 1, 2000000) - utc(1, 1, 2000)) / 86400));
}

TEST_F(AxisTest, CalendarEdgeCases) {
  basdat(1, 1, 2000);
  EXPECT_EQ(incdat(1, 3, 2000), 60);
  EXPECT_EQ(incdat(31, 12, 1999), -1);
  int day, month, year;
  trfdat(-1, &day, &month, &year);
  EXPECT_EQ(day * 1000000 + month * 10000 + year, 31121999);
  trfdat(366, &day, &month, &year);
  EXPECT_EQ(day * 1000000 + month * 10000 + year, 1012001);
  trfdat(0, &day, &month, &year);
  EXPECT_EQ(day * 1000000 + month * 10000 + year, 1012000);
  basdat(1, 1, 1900);
  EXPECT_EQ(incdat(1, 3, 1900), 59);
  // The weekday leaves the caller's base date alone.
  EXPECT_EQ(nwkday(5, 7, 1999), 1);
  EXPECT_EQ(nwkday(4, 7, 1999), 7);
  EXPECT_EQ(nwkday(1, 1, 2000), 6);
  EXPECT_EQ(incdat(1, 3, 1900), 59);
  // The 31st of a 30-day month is accepted and counts as the 1st of the next.
  EXPECT_EQ(incdat(31, 4, 1900), incdat(1, 5, 1900));
  // Dates that do not exist.
  std::string out = capture_stdout([] {
    EXPECT_EQ(incdat(29, 2, 2001), 0);
    EXPECT_EQ(nwkday(32, 1, 2001), 0);
    EXPECT_EQ(incdat(1, 1, 999), 0);
  });
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in incdat!   ( 29)"), std::string::npos) << out;
  EXPECT_NE(out.find("in nwkday!   ( 32)"), std::string::npos) << out;
  EXPECT_NE(out.find("in incdat!   ( 999)"), std::string::npos) << out;
  // A bad base date keeps the old one.
  capture_stdout([] { basdat(30, 2, 2004); });
  EXPECT_EQ(incdat(1, 1, 1900), 0);
  for (int y : {1996, 2000, 2004, 2400}) EXPECT_EQ(is_leap_year(y), 1) << y;
  for (int y : {1900, 2100, 2001, 1800}) EXPECT_EQ(is_leap_year(y), 0) << y;
}

TEST_F(AxisTest, BaseDateIsNeededAndOutlivesPlots) {
  int day = -5, month = -5, year = -5;
  std::string out = capture_stdout([&] {
    EXPECT_EQ(incdat(1, 1, 2000), 0);
    trfdat(10, &day, &month, &year);
  });
  EXPECT_NE(out.find("Warning 105: No base date is defined with basdat in incdat"), std::string::npos) << out;
  EXPECT_NE(out.find("Warning 111: No base date is defined with basdat in trfdat"), std::string::npos) << out;
  EXPECT_EQ(day, -5);
  // Set before kelini, kept over kelfin and the next kelini.
  basdat(1, 1, 2020);
  open_plot();
  close_plot();
  open_plot();
  EXPECT_EQ(incdat(1, 2, 2020), 31);
}
