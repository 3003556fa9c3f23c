// Axis label texts of every label type, and the measurements built on them.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "axes/axis_fixture.h"

namespace {

struct LabelCase {
  const char *type;      // keyword of labels
  int axis;              // 1 x, 2 y, 3 z
  int digits;            // label_digits
  int log;               // logarithmic flag passed to the formatter
  double value;          // value, or day of the month for DATE cases
  int month, year;       // DATE cases: the date whose day number is formatted
  void (*settings)();    // further options, or null
  const char *text;
};

const char *axis_string(int axis) { return axis == 1 ? "X" : axis == 2 ? "Y" : "Z"; }

}  // namespace

TEST_F(AxisTest, LabelTextsOfEveryType) {
  open_plot();
  basdat(1, 1, 2000);
  const LabelCase cases[] = {
      // Plain numbers: decimals, trailing point, rounding, negative zero.
      {"FLOA", 1, 0, 0, 3, 0, 0, nullptr, "3."},
      {"FLOA", 1, -1, 0, 3, 0, 0, nullptr, "3"},
      {"FLOA", 1, 2, 0, 3, 0, 0, nullptr, "3.00"},
      {"FLOA", 1, 2, 0, 0.125, 0, 0, nullptr, "0.13"},
      {"FLOA", 1, -1, 0, -2.5, 0, 0, nullptr, "-3"},
      {"FLOA", 1, 1, 0, -0.04, 0, 0, nullptr, "0.0"},
      {"FLOA", 1, 1, 0, -0.0, 0, 0, nullptr, "0.0"},
      // Powers of ten in the three notations; rounding carries into the exponent.
      {"EXP", 1, 1, 0, 0.00012, 0, 0, nullptr, "1.2*10[-4$"},
      {"FEXP", 1, 1, 0, 0.00012, 0, 0, nullptr, "1.2E-4"},
      {"XEXP", 1, 1, 0, 0.00012, 0, 0, nullptr, "1.2{D}10[-4$"},
      {"EXP", 1, 1, 0, 9.97, 0, 0, nullptr, "1.0*10[1$"},
      {"EXP", 2, 1, 0, 1500, 0, 0, nullptr, "1.5*10[3$"},
      {"EXP", 2, 2, 1, 3, 0, 0, nullptr, "1.00*10[3$"},
      {"EXP", 1, -1, 0, -96000, 0, 0, nullptr, "-1*10[5$"},
      // Logarithmic axes: LOG and CLOG raise the exponent, FLOA writes the
      // power, ELOG the exponent; LOG on a linear axis writes the value.
      {"LOG", 2, -1, 1, 2, 0, 0, nullptr, "10[2$"},
      {"CLOG", 2, 1, 1, -1.5, 0, 0, nullptr, "10[-1.5$"},
      {"FLOA", 2, -1, 1, 2, 0, 0, nullptr, "100"},
      {"ELOG", 2, -1, 1, 2, 0, 0, nullptr, "2"},
      {"LOG", 2, -1, 0, 2, 0, 0, nullptr, "2"},
      // Times: rounded minutes carry into the hour, negative times wrap,
      // times past 24 hours wrap as well.
      {"TIME", 1, 1, 0, 3599, 0, 0, nullptr, "0100"},
      {"TIME", 1, 1, 0, -60, 0, 0, nullptr, "2359"},
      {"TIME", 1, 1, 0, 34200, 0, 0, nullptr, "0930"},
      {"TIME", 1, 1, 0, 34200, 0, 0, [] { timopt(); }, "09:30"},
      {"TIME", 1, 1, 0, 90000, 0, 0, nullptr, "0100"},
      {"TIME", 1, 1, 0, -172800 - 3600, 0, 0, nullptr, "2300"},
      {"HOUR", 1, 1, 0, 5400, 0, 0, nullptr, "2"},
      {"HOUR", 1, 1, 0, 84600, 0, 0, nullptr, "0"},
      {"SECO", 1, 1, 0, 34205, 0, 0, nullptr, "093005"},
      {"SECO", 1, 1, 0, 34205, 0, 0, [] { timopt(); }, "09:30:05"},
      {"SECO", 1, 1, 0, 3599, 0, 0, nullptr, "005959"},
      // Map degrees with folding and hemisphere letters.
      {"MAP", 1, -1, 0, -30, 0, 0, nullptr, "30[o$ W"},
      {"MAP", 1, -1, 0, 190, 0, 0, nullptr, "170[o$ W"},
      {"MAP", 1, -1, 0, 0, 0, 0, nullptr, "0[o$"},
      {"MAP", 2, -1, 0, 100, 0, 0, nullptr, "80[o$ N"},
      {"MAP", 2, 1, 0, -45.5, 0, 0, nullptr, "45.5[o$ S"},
      {"MAP", 3, -1, 0, 10, 0, 0, nullptr, "10[o$ N"},
      {"MAPN", 1, -1, 0, 30, 0, 0, nullptr, "30 E"},
      {"LMAP", 1, -1, 0, 30, 0, 0, nullptr, "30[o$ e"},
      {"LMAP", 2, -1, 0, -20, 0, 0, nullptr, "20[o$ s"},
      {"DMAP", 1, -1, 0, -200, 0, 0, nullptr, "-200[o$  "},
      // Dates: the default form, then other forms, languages and cases.
      {"DATE", 1, 1, 0, 5, 3, 2024, nullptr, "5-Mar-2024"},
      {"DATE", 1, 1, 0, 5, 3, 2024,
       [] {
         labmod("DAY", "LONG", "X");
         labmod("MONTH", "SHORT", "X");
         labmod("YEAR", "SHORT", "X");
         labmod("FORM", "YMD", "X");
         labmod("SEP", "/", "X");
       },
       "24/3/05"},
      {"DATE", 2, 1, 0, 2, 3, 2024,
       [] {
         labmod("LANG", "GERMAN", "Y");
         labmod("DAY", "NAME", "Y");
         labmod("MONTH", "NAME", "Y");
         labmod("YEAR", "NONE", "Y");
       },
       "Sa-M!ar"},
      {"DATE", 2, 1, 0, 1, 3, 2024,
       [] {
         labmod("LANG", "GERMAN", "Y");
         labmod("DAY", "NAME", "Y");
         labmod("MONTH", "FULL", "Y");
         labmod("FORM", "YMD", "Y");
       },
       "2024-M!arz-Fr"},
      {"DATE", 1, 1, 0, 6, 3, 2024,
       [] {
         labmod("LANG", "SPANISH", "X");
         labmod("DAY", "FULL", "X");
         labmod("MONTH", "NONE", "X");
         labmod("YEAR", "NONE", "X");
       },
       "Mi!ercoles"},
      {"DATE", 1, 1, 0, 6, 3, 2024,
       [] {
         labmod("LANG", "SPANISH", "X");
         labmod("DAY", "NAME", "X");
         labmod("MONTH", "TINY", "X");
       },
       "Mi!e-M-2024"},
      {"DATE", 1, 1, 0, 9, 1, 2021,
       [] {
         labmod("LANG", "SPANISH", "X");
         labmod("DAY", "NAME", "X");
         labmod("MONTH", "TINY", "X");
         labmod("CASE", "UPPER", "X");
       },
       "S!AB-E-2021"},
      {"DATE", 3, 1, 0, 31, 12, 1999,
       [] {
         labmod("DAY", "FULL", "Z");
         labmod("MONTH", "FULL", "Z");
         labmod("CASE", "UPPER", "Z");
         labmod("FORM", "MDY", "Z");
         labmod("SEP", " ", "Z");
       },
       "DECEMBER FRIDAY 1999"},
      {"DATE", 1, 1, 0, 29, 2, 2000,
       [] {
         labmod("MONTH", "TINY", "X");
         labmod("YEAR", "SHORT", "X");
         labmod("FORM", "DYM", "X");
       },
       "29-00-F"},
      {"DATE", 1, 1, 0, 1, 1, 2000,
       [] {
         labmod("DAY", "NONE", "X");
         labmod("MONTH", "NONE", "X");
         labmod("YEAR", "NONE", "X");
       },
       ""},
  };
  for (const LabelCase &c : cases) {
    capture_stdout([&] { set_default_attributes(st_); });
    capture_stdout([&] { labels(c.type, axis_string(c.axis)); });
    st_->label_digits[c.axis - 1] = c.digits;
    if (c.settings) capture_stdout(c.settings);
    double v = c.value;
    if (c.month != 0) v = incdat(static_cast<int>(c.value), c.month, c.year);
    char text[81];
    format_axis_label(st_, v, 0, c.log, c.axis, text, sizeof text);
    EXPECT_STREQ(text, c.text) << c.type << " axis " << c.axis << " value " << c.value;
  }
}

TEST_F(AxisTest, UserLabelsAndDatesWithoutBaseDate) {
  open_plot();
  labels("MYLAB", "Y");
  std::strcpy(st_->user_labels[100], "low");
  std::strcpy(st_->user_labels[101], "high");
  st_->user_label_count[1] = 2;
  char text[81];
  format_axis_label(st_, 7.0, 1, 0, 2, text, sizeof text);
  EXPECT_STREQ(text, "high");
  format_axis_label(st_, 7.0, 2, 0, 2, text, sizeof text);
  EXPECT_STREQ(text, "");
  // A date label needs the base date: warning 111 and an empty text.
  labels("DATE", "X");
  std::string out = messages([&] { format_axis_label(st_, 3.0, 0, 0, 1, text, sizeof text); });
  EXPECT_NE(out.find("Warning 111: No base date is defined with basdat"), std::string::npos) << out;
  EXPECT_STREQ(text, "");
  // A short buffer holds what fits.
  labels("EXP", "X");
  format_axis_label(st_, 1500.0, 0, 0, 1, text, 5);
  EXPECT_STREQ(text, "1.5*");
}

TEST_F(AxisTest, DecimalsNeeded) {
  const struct {
    double v;
    int digits;
  } cases[] = {{5, -1},    {150, -1},  {0.5, 1},     {0.25, 2},    {0.05, 2},   {0, -1},     {-0.125, 3},
               {1.5, 1},   {2.0001, 4}, {123.456, 3}, {1e-7, 7},    {NAN, -1},   {INFINITY, -1}};
  for (const auto &c : cases) EXPECT_EQ(label_digits_needed(c.v), c.digits) << c.v;
}

TEST_F(AxisTest, WidestLabelOfAnAxis) {
  open_plot();
  const int widest = nlmess("-10");
  labdig(-1, "X");
  EXPECT_EQ(max_label_width(st_, 5, -10, 5, 1), widest);
  // Measuring leaves the routine name of later warnings alone.
  EXPECT_STREQ(st_->routine_name, "labdig");
  // Crossed systems measure only labels of zero and above.
  axstyp("CROSS");
  EXPECT_EQ(max_label_width(st_, 5, -10, 5, 1), std::max(nlmess("0"), nlmess("5")));
  axstyp("RECT");
  // ENDS with no interval measures the single label once; FIRS only the first.
  axends("ENDS", "X");
  EXPECT_EQ(max_label_width(st_, 100, 100, 5, 1), nlmess("100"));
  axends("FIRST", "X");
  EXPECT_EQ(max_label_width(st_, 1000, 0, 5, 1), nlmess("0"));
  // Logarithmic labels are measured with the script characters on.
  axends("NONE", "X");
  scale("LOG", "X");
  labels("LOG", "X");
  const int plain = nlmess("10[3$");
  st_->script_control_chars_on = 1;
  int raised = 0;
  for (const char *t : {"10[0$", "10[1$", "10[2$", "10[3$"}) raised = std::max(raised, nlmess(t));
  st_->script_control_chars_on = 0;
  EXPECT_EQ(max_label_width(st_, 3, 0, 1, 1), raised);
  EXPECT_LT(raised, plain);
  EXPECT_EQ(st_->script_control_chars_on, 0);
  // A step that is not a number gives a single label, not a runaway count.
  EXPECT_GE(max_label_width(st_, 3, 0, NAN, 1), 0);
}
