// The calendar of date axes: the base date of basdat and the conversions
// between dates and day numbers of the proleptic Gregorian calendar.
#include <climits>

#include "axes/axes.h"
#include "kernel/kernel.h"

namespace {

constexpr int kDaysPer400Years = 146097;

long long floor_div(long long a, long long b) { return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0); }

// Leap years among 1..y (negative counts below 1), for any year.
long long leap_years_through(long long y) { return floor_div(y, 4) - floor_div(y, 100) + floor_div(y, 400); }

// Day of the year, 1 for 1 January: the days of the months before and the day.
// A day beyond its month's length simply counts on into the next month.
int day_of_year(int day, int month, int year) {
  int n = day;
  for (int m = 1; m < month && m <= 12; ++m) n += days_in_month(m, year);
  return n;
}

// Days from (d1, m1, y1) to (d2, m2, y2): the year lengths between the two
// years, then the two days of the year.
long long days_between(int d1, int m1, int y1, int d2, int m2, int y2) {
  const long long years = 365LL * (static_cast<long long>(y2) - y1) + leap_years_through(y2 - 1LL) -
                          leap_years_through(y1 - 1LL);
  return years + day_of_year(d2, m2, y2) - day_of_year(d1, m1, y1);
}

bool require_base_date(GlobalState *st, int number) {
  if (st->base_date_set == 1) return true;
  set_custom_message(st, "No base date is defined with basdat");
  warn(st, number);
  return false;
}

int saturate_int(long long v) {
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

}  // namespace

bool day_number_to_date(GlobalState *st, long long n, int *day, int *month, int *year) {
  if (!require_base_date(st, 111)) return false;
  long long k = st->base_day_of_year + n;
  long long y = st->base_year;
  // Whole 400-year cycles first: the calendar repeats after each of them.
  if (k < 1 || k > kDaysPer400Years) {
    const long long cycles = floor_div(k - 1, kDaysPer400Years);
    k -= cycles * kDaysPer400Years;
    y += cycles * 400;
  }
  auto year_length = [](long long year) { return 365 + is_leap_year(static_cast<int>(year)); };
  while (k < 1) {
    --y;
    k += year_length(y);
  }
  while (k > year_length(y)) {
    k -= year_length(y);
    ++y;
  }
  int m = 1;
  while (m < 12 && k > days_in_month(m, static_cast<int>(y))) {
    k -= days_in_month(m, static_cast<int>(y));
    ++m;
  }
  *day = static_cast<int>(k);
  *month = m;
  *year = static_cast<int>(y);
  return true;
}

long long day_number_of_date(const GlobalState *st, int day, int month, int year) {
  return days_between(st->base_day, st->base_month, st->base_year, day, month, year);
}

int weekday_of_date(int day, int month, int year) {
  // 5 July 1999 was a Monday.
  const long long n = days_between(5, 7, 1999, day, month, year);
  return static_cast<int>(((n % 7) + 7) % 7) + 1;
}

void basdat(int iday, int imon, int iyear) {
  GlobalState *st = enter_routine(0, 3, "basdat");
  if (!st || check_date(st, iday, imon, iyear) != 0) return;
  st->base_day = iday;
  st->base_month = imon;
  st->base_year = iyear;
  st->base_day_of_year = day_of_year(iday, imon, iyear);
  st->base_date_set = 1;
}

int incdat(int iday, int imon, int iyear) {
  GlobalState *st = enter_routine(0, 3, "incdat");
  if (!st || check_date(st, iday, imon, iyear) != 0) return 0;
  if (!require_base_date(st, 105)) return 0;
  return saturate_int(days_between(st->base_day, st->base_month, st->base_year, iday, imon, iyear));
}

void trfdat(int ndays, int *iday, int *imon, int *iyear) {
  GlobalState *st = enter_routine(0, 3, "trfdat");
  if (!st) return;
  int d, m, y;
  if (!day_number_to_date(st, ndays, &d, &m, &y)) return;
  if (iday) *iday = d;
  if (imon) *imon = m;
  if (iyear) *iyear = y;
}

int nwkday(int iday, int imon, int iyear) {
  GlobalState *st = enter_routine(0, 3, "nwkday");
  if (!st || check_date(st, iday, imon, iyear) != 0) return 0;
  return weekday_of_date(iday, imon, iyear);
}
