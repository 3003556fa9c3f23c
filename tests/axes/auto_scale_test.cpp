// Automatic scaling: the parameters that setscl and gaxpar choose for linear,
// logarithmic, time and date axes, and the month steps of date axes.
#include <cmath>

#include "axes/axis_fixture.h"

namespace {

struct ScaleCase {
  const char *axis;   // "X": 2000 units, horizontal labels; "Y": 1500 units, horizontal labels
  const char *scale;  // "LIN" or "LOG"
  const char *type;   // label type
  const char *mode;   // "NOEX" or "EXTE"
  double a1, a2;      // data limits (exponents on logarithmic axes)
  double a, b, org, step;
  int ndig;
};

}  // namespace

TEST_F(AxisTest, ScalingChosenFromDataRanges) {
  open_plot();
  axslen(2000, 1500);
  basdat(1, 1, 2000);
  const ScaleCase cases[] = {
      // Linear axes.
      {"X", "LIN", "FLOA", "NOEX", 0.3, 87.2, 0.3, 87.2, 10, 10, -1},
      {"X", "LIN", "FLOA", "NOEX", 0, 1, 0, 1, 0, 0.2, 1},
      {"X", "LIN", "FLOA", "EXTE", 0.3, 87.2, 0, 90, 0, 10, -1},
      {"X", "LIN", "FLOA", "EXTE", 87.2, 0.3, 90, 0, 90, -10, -1},
      {"X", "LIN", "FLOA", "NOEX", 87.2, 0.3, 87.2, 0.3, 80, -10, -1},
      {"Y", "LIN", "FLOA", "NOEX", 0.0012, 0.0047, 0.0012, 0.0047, 0.0015, 0.0005, 4},
      {"Y", "LIN", "FLOA", "NOEX", 1e-20, 3e-20, 1e-20, 3e-20, 1e-20, 5e-21, 21},
      {"Y", "LIN", "FLOA", "NOEX", 2e8, 9e8, 2e8, 9e8, 2e8, 1e8, -1},
      // The decade is found across the whole range of doubles.
      {"Y", "LIN", "FLOA", "NOEX", -1e-300, 1e300, -1e-300, 1e300, -1e-300, 2e299, -1},
      {"Y", "LIN", "FLOA", "NOEX", -37, -3, -37, -3, -35, 5, -1},
      {"Y", "LIN", "FLOA", "EXTE", -5, 5, -6, 6, -6, 2, -1},
      {"Y", "LIN", "FLOA", "NOEX", 5, 5, 4, 6, 4, 0.5, 1},
      // Exponent labels follow the mantissa with their decimals.
      {"Y", "LIN", "EXP", "NOEX", 0, 1e5, 0, 1e5, 0, 2e4, 1},
      {"Y", "LIN", "EXP", "NOEX", 0.00012, 0.00087, 0.00012, 0.00087, 0.0002, 0.0002, 1},
      // Logarithmic axes across decades (limits are exponents).
      {"Y", "LOG", "FLOA", "NOEX", 0, 3, 0, 3, 0, 1, -1},
      {"Y", "LOG", "FLOA", "NOEX", 0, 15, 0, 15, 0, 1, -1},
      {"Y", "LOG", "FLOA", "NOEX", -1.5, 3.5, -1.5, 3.5, -1, 1, -1},
      // Times in seconds.
      {"Y", "LIN", "TIME", "NOEX", 0, 3600, 0, 3600, 0, 900, 1},
      {"Y", "LIN", "TIME", "NOEX", 0, 86400, 0, 86400, 0, 14400, 1},
      {"Y", "LIN", "TIME", "NOEX", 0, 100, 0, 100, 0, 20, 1},
      // 50 hours: 10 hours taken 1.2 times in single precision.
      {"Y", "LIN", "SECO", "NOEX", 0, 180000, 0, 180000, 0, 600 * 1.2000000476837158 * 60, 1},
      {"Y", "LIN", "TIME", "NOEX", 130, 3700, 130, 3700, 600, 600, 1},
      // Dates (day numbers from 1 January 2000): days, weeks, then first days of months.
      {"X", "LIN", "DATE", "NOEX", 10.2, 40, 10.2, 40, 10, 7, 1},
      {"X", "LIN", "DATE", "NOEX", 14, 114, 14, 114, 31, 1, 1},    // 15 Jan -> 1 Feb 2000
      {"X", "LIN", "DATE", "NOEX", 31, 131, 31, 131, 31, 1, 1},    // 1 Feb stays
      {"X", "LIN", "DATE", "NOEX", 50, 250, 50, 250, 91, 1, 1},    // 20 Feb 2000 -> 1 Apr (leap year)
      {"X", "LIN", "DATE", "NOEX", 416, 1016, 416, 1016, 547, 1, 1},  // 20 Feb 2001 -> 1 Jul 2001
      {"X", "LIN", "DATE", "NOEX", 416, 1916, 416, 1916, 731, 1, 1},  // -> 1 Jan 2002
      {"X", "LIN", "DATE", "NOEX", 365, 500, 365, 500, 366, 1, 1},    // 31 Dec 2000 -> 1 Jan 2001
  };
  for (const ScaleCase &c : cases) {
    capture_stdout([&] {
      scale(c.scale, c.axis);
      labels(c.type, c.axis);
    });
    double a = -99, b = -99, org = -99, step = -99;
    int ndig = -99;
    capture_stdout([&] { gaxpar(c.a1, c.a2, c.mode, c.axis, &a, &b, &org, &step, &ndig); });
    const std::string where = std::string(c.axis) + " " + c.type + " " + c.mode + " " + std::to_string(c.a1) +
                              ".." + std::to_string(c.a2);
    EXPECT_NEAR(a, c.a, 1e-12 * std::fabs(c.a)) << where;
    EXPECT_NEAR(b, c.b, 1e-12 * std::fabs(c.b)) << where;
    EXPECT_DOUBLE_EQ(org, c.org) << where;
    EXPECT_DOUBLE_EQ(step, c.step) << where;
    EXPECT_EQ(ndig, c.ndig) << where;
  }
}

TEST_F(AxisTest, GaxparLeavesTheSettingsAsItFoundThem) {
  open_plot();
  labels("DATE", "X");
  basdat(1, 1, 2000);
  st_->date_tick_mode[0] = 3;
  double a, b, org, step;
  int ndig;
  gaxpar(0, 400, "NOEX", "x", &a, &b, &org, &step, &ndig);
  int ix, iy, iz;
  getscm(&ix, &iy, &iz);
  EXPECT_EQ(ix, 0);
  EXPECT_EQ(st_->label_digits[0], 1);
  EXPECT_EQ(st_->date_label_step[0], 0);
  EXPECT_EQ(st_->date_tick_mode[0], 3);
  // An axis other than X, Y or Z, or a bad mode: warning 2 and no outputs.
  a = b = 7;
  std::string out = messages([&] {
    gaxpar(0, 10, "NOEX", "Q", &a, &b, &org, &step, &ndig);
    gaxpar(0, 10, "WIDE", "X", &a, &b, &org, &step, &ndig);
  });
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in gaxpar!   (Q)"), std::string::npos) << out;
  EXPECT_NE(out.find("(WIDE)"), std::string::npos) << out;
  EXPECT_EQ(a, 7);
  EXPECT_EQ(b, 7);
}

TEST_F(AxisTest, SetsclStoresTheRangesThatTheAxisSystemsUse) {
  open_plot();
  const double data[] = {3.0, -2.0, 7.5, 1.0};
  setscl(data, 4, "XY");
  int ix, iy, iz;
  getscm(&ix, &iy, &iz);
  EXPECT_EQ(ix + iy * 10 + iz * 100, 11);
  EXPECT_EQ(st_->auto_scale_min[1], -2.0);
  EXPECT_EQ(st_->auto_scale_max[1], 7.5);
  setscl(data, 4, "ZAXIS");
  setscl(data, 4, "YRESET");
  getscm(&ix, &iy, &iz);
  EXPECT_EQ(ix + iy * 10 + iz * 100, 101);
  setscl(data, 4, "reset");
  getscm(&ix, &iy, &iz);
  EXPECT_EQ(ix + iy * 10 + iz * 100, 0);
  // "YAXIS" names only y although it contains an X.
  setscl(data, 4, "YAXIS");
  getscm(&ix, &iy, &iz);
  EXPECT_EQ(ix + iy * 10 + iz * 100, 10);

  // No data: warning 2 and nothing changes.
  std::string out = messages([&] { setscl(data, 0, "X"); });
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in setscl!   ( 0)"), std::string::npos) << out;
  getscm(&ix, &iy, &iz);
  EXPECT_EQ(ix, 0);

  // Equal values: warning 25 and one unit on each side.
  const double same[] = {5, 5, 5};
  out = messages([&] { setscl(same, 3, "X"); });
  EXPECT_NE(out.find("Warning 25: Minimum equal maximum"), std::string::npos) << out;
  EXPECT_EQ(st_->auto_scale_min[0], 4.0);
  EXPECT_EQ(st_->auto_scale_max[0], 6.0);

  // Only at level 1.
  st_->level = 2;
  out = messages([&] { setscl(data, 4, "RESET"); });
  EXPECT_NE(out.find("Warning 3"), std::string::npos);
  st_->level = 1;
}

TEST_F(AxisTest, AutomaticScalingOfLogarithmicAndDateAxes) {
  open_plot();
  axslen(2000, 1500);
  scale("LOG", "Y");
  const double decades[] = {1, 1000};
  setscl(decades, 2, "Y");
  double a = 0, e = 0, org = 0, step = 0;
  auto_scale_axis(st_, &a, &e, &org, &step, 2);
  EXPECT_DOUBLE_EQ(a, 0);
  EXPECT_DOUBLE_EQ(e, 3);
  EXPECT_DOUBLE_EQ(org, 0);
  EXPECT_DOUBLE_EQ(step, 1);
  EXPECT_EQ(st_->label_log_form[1], 1);

  // A non-positive minimum: warning 23, exponent -1 and the stored minimum 0.1.
  const double negative[] = {-5, 100};
  setscl(negative, 2, "Y");
  std::string out = messages([&] { auto_scale_axis(st_, &a, &e, &org, &step, 2); });
  EXPECT_NE(out.find("Warning 23: Non positive minimum for log scaling (set to 0.1)"), std::string::npos) << out;
  EXPECT_EQ(a, -1);
  EXPECT_EQ(st_->auto_scale_min[1], 0.10000000149011612);
  const double none_positive[] = {-5, -1};
  setscl(none_positive, 2, "Y");
  out = messages([&] { auto_scale_axis(st_, &a, &e, &org, &step, 2); });
  EXPECT_NE(out.find("Warning 24: Non positive maximum for log scaling (set to 1.0)"), std::string::npos) << out;
  EXPECT_EQ(e, 0);
  EXPECT_EQ(st_->auto_scale_max[1], 1.0);

  // A date axis over 100 days steps by months.
  basdat(1, 1, 2000);
  labels("DATE", "X");
  const double days[] = {14, 114};
  setscl(days, 2, "X");
  auto_scale_axis(st_, &a, &e, &org, &step, 1);
  EXPECT_EQ(org, 31);
  EXPECT_EQ(st_->date_label_step[0], 1);
  // Without automatic scaling nothing changes.
  setscl(days, 2, "XRESET");
  a = 1, e = 2, org = 3, step = 4;
  auto_scale_axis(st_, &a, &e, &org, &step, 1);
  EXPECT_EQ(a + e + org + step, 10);
}

TEST_F(AxisTest, MonthStepsOfDateAxes) {
  open_plot();
  basdat(1, 1, 2000);
  // From 1 Jan 2000: Jan 31, Feb 29, Mar 31 ... complete months up to day 366.
  EXPECT_EQ(count_month_steps(st_, 0, 366, 1), 12);
  EXPECT_EQ(count_month_steps(st_, 0, 365, 1), 11);
  EXPECT_EQ(count_month_steps(st_, 0, 366, 2), 4);
  EXPECT_EQ(count_month_steps(st_, 0, 366, 4), 1);
  // A descending range counts the same distance forwards.
  EXPECT_EQ(count_month_steps(st_, 60, 0, 1), count_month_steps(st_, 60, 120, 1));
  EXPECT_EQ(count_month_steps(st_, 60, 0, 1), 1);
  double nominal = 0;
  EXPECT_EQ(date_step_offset(st_, 0, 100, &nominal, 2, 1), 60);  // 1 Mar 2000
  EXPECT_EQ(nominal, 30);
  EXPECT_EQ(date_step_offset(st_, 0, 1000, &nominal, 1, 4), 366);
  EXPECT_EQ(nominal, 365);
  EXPECT_EQ(date_step_offset(st_, 0, -100, &nominal, 1, 2), -92);  // 1 Oct 1999
  EXPECT_EQ(date_step_offset(st_, 5, 100, &nominal, 0, 3), 5);
  date_step_offset(st_, 0, 100, &nominal, 1, 7);
  EXPECT_EQ(nominal, 1461);
}
