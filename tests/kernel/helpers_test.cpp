// String, number and time helpers.
#include <cmath>
#include <cstring>

#include "kernel/kernel.h"
#include "support/test_support.h"

// Limits count characters without the terminator, and for appending they cap the total length:
// "abc" plus "xyz" at 5 gives "abcxy". The returned value is the resulting length.
TEST(TextHelpers, CopyAndAppend) {
  char buf[16];
  EXPECT_EQ(copy_string(buf, "abcdef", 4), 4);
  EXPECT_STREQ(buf, "abcd");
  copy_string(buf, "abc", 10);
  EXPECT_EQ(append_string(buf, "xyz", 5), 5);
  EXPECT_STREQ(buf, "abcxy");
  buf[0] = '\0';
  append_integer(buf, 12, 15);
  EXPECT_STREQ(buf, "12");
  char line[40] = " <<<< Warning";
  append_integer(line, 12, 39);
  // A blank is put before the number only when the string already holds text.
  EXPECT_STREQ(line, " <<<< Warning 12");
  buf[0] = '\0';
  append_number(buf, 2.25, 1, 15);
  EXPECT_STREQ(buf, "2.3");
  // Positions count from 1, which leaves 0 free for "not found".
  EXPECT_EQ(substring_position("hello world", "wor"), 7);
  EXPECT_EQ(substring_position("hello", "xyz"), 0);
}

TEST(TextHelpers, FormatInteger) {
  char buf[16];
  format_integer(5, buf, sizeof buf, 3, 1);
  EXPECT_STREQ(buf, "005");
  format_integer(-42, buf, sizeof buf, 5, 0);
  EXPECT_STREQ(buf, "  -42");
  // The size includes the terminator, so 3 keeps two digits.
  format_integer(12345, buf, 3, 0, 0);
  EXPECT_STREQ(buf, "12");
  format_integer(0, buf, sizeof buf, 0, 0);
  EXPECT_STREQ(buf, "0");
  // The smallest int has no positive counterpart, so simply negating it would overflow.
  format_integer(-2147483647 - 1, buf, sizeof buf, 0, 0);
  EXPECT_STREQ(buf, "-2147483648");
}

TEST(TextHelpers, FormatFixed) {
  struct Case {
    double x;
    int decimals, width;
    // Zero decimals keep the point and -1 drops it. A negative value that rounds to zero loses its
    // sign at width 0 but keeps it at width 6. NaN and infinity print as zero.
    const char *expected;
  } cases[] = {
      {2.5, 0, 0, "3."},      {-0.004, 2, 0, "0.00"},  {-0.004, 2, 6, " -0.00"}, {0.05, 1, 0, "0.1"},
      {123.456, -1, 0, "123"}, {7, 2, 8, "    7.00"}, {-1.5, 1, 0, "-1.5"},     {0.0, 3, 0, "0.000"},
      {1e300, 2, 0, nullptr},  {NAN, 2, 0, "0.00"},    {INFINITY, 1, 0, "0.0"},
  };
  for (const Case &c : cases) {
    char buf[128];
    format_fixed(c.x, c.decimals, buf, sizeof buf, c.width);
    // For 1e300 only the call itself is exercised, with no text compared.
    if (c.expected) EXPECT_STREQ(buf, c.expected) << c.x;
  }
  char small[4];
  format_fixed(123.25, 2, small, sizeof small, 0);
  EXPECT_STREQ(small, "123");
}

TEST(TextHelpers, RoundingAndAngles) {
  // Halves round away from zero.
  EXPECT_EQ(round_nearest(-2.5), -3);
  EXPECT_EQ(round_nearest(2.5), 3);
  EXPECT_EQ(round_nearest(2.4999), 2);
  EXPECT_DOUBLE_EQ(normalise_angle(-0.000001), -0.000001);
  EXPECT_DOUBLE_EQ(normalise_angle(7.0), 7.0 - 2 * 3.1415927410125732);
  // This factor is 3.1415927 / 180, slightly different from the pi used by normalise_angle.
  EXPECT_DOUBLE_EQ(degrees_to_radians(180), 180 * 0.01745329277777778);
  EXPECT_DOUBLE_EQ(min_double(1, 2), 1);
}

TEST(TextHelpers, NthWordInteger) {
  const char *text = "  10 20\t30";
  EXPECT_EQ(nth_word_integer(text, 1), 10);
  EXPECT_EQ(nth_word_integer(text, 3), 30);
  EXPECT_EQ(nth_word_integer(text, 4), 0);
  EXPECT_EQ(nth_word_integer("a12b -3.5", 1), 12);
  // Characters other than digits and the sign are skipped within a word, so "-3.5" reads as -35. A
  // missing word gives 0, the same as a word "0".
  EXPECT_EQ(nth_word_integer("a12b -3.5", 2), -35);
  EXPECT_EQ(nth_word_integer("+7", 1), 7);
}

TEST(TextHelpers, DateAndTime) {
  const char *d = date_string();
  ASSERT_EQ(std::strlen(d), 10u);
  EXPECT_EQ(d[2], '.');
  EXPECT_EQ(d[5], '.');
  const char *t = time_string();
  ASSERT_EQ(std::strlen(t), 8u);
  EXPECT_EQ(t[2], ':');
  // The buffers hold 10 and 8 characters plus the terminator.
  char date[11], time[9];
  dattim(date, time);
  EXPECT_EQ(std::strlen(date), 10u);
  EXPECT_EQ(std::strlen(time), 8u);
}

TEST(Calendar, LeapYears) {
  EXPECT_EQ(is_leap_year(1996), 1);
  EXPECT_EQ(is_leap_year(1900), 0);
  EXPECT_EQ(is_leap_year(2000), 1);
  EXPECT_EQ(is_leap_year(2100), 0);
  // Negative years follow the same divisibility rule.
  EXPECT_EQ(is_leap_year(-4), 1);
  EXPECT_EQ(days_in_month(2, 2000), 29);
  EXPECT_EQ(days_in_month(2, 1900), 28);
}
