// Number texts, their formats and number modes, and the conversions between
// numbers and text.
#include <string>

#include "text/text_fixture.h"

namespace {

// Formats x under the number format and mode held in st, so callers set numfmt and numode first.
// The return type copies the text out of the local buffer before it goes out of scope.
std::string text_of(GlobalState *st, double x, int ndig) {
  char text[160];
  number_string(st, x, ndig, text, sizeof text);
  return text;
}

}  // namespace

// ndig counts decimals: 0 keeps the bare point ("1235.") and -1 drops it ("1235"). Rounding comes
// before the sign and exponent are settled: -0.004 gives "0.00" without a minus, and the mantissa
// 9.96 rounds to 10.0 and is rescaled to "1.0*10[1".
TEST_F(TextTest, NumberTextsOfTheFormats) {
  open_plot();
  struct Case {
    const char *format;
    double x;
    int ndig;
    const char *text;
  } cases[] = {
      {"FLOA", 1234.5678, 2, "1234.57"}, {"FLOA", 1234.5678, 0, "1235."}, {"FLOA", 1234.5678, -1, "1235"},
      {"FLOA", -0.004, 2, "0.00"},       {"EXP", 9.96, 1, "1.0*10[1"},    {"EXP", 0.0, 1, "0.0*10[0"},
      {"EXP", -2500.0, 2, "-2.50*10[3"}, {"EXP", 9.6, -1, "1*10[1"},      {"FEXP", 0.00015, 2, "1.50E-4"},
      {"LOG", 2.5, 1, "10[2.5$"},        {"XEXP", 12.0, 1, "1.2{D}10[1"},
  };
  for (const Case &c : cases) {
    numfmt(c.format);
    EXPECT_EQ(text_of(st_, c.x, c.ndig), c.text) << c.format << " " << c.x << " " << c.ndig;
  }
}

// The first numode word picks the decimal mark, the second the group separator and the third the
// plus sign. Each call replaces the modes of the one before.
TEST_F(TextTest, NumberModesOfTheMantissa) {
  open_plot();
  numode("COMM", "POIN", "NONE", "NOEQ");
  EXPECT_EQ(text_of(st_, 1234567.891, 2), "1.234.567,89");
  // Whole groups of three: no separator in front of the first digit.
  EXPECT_EQ(text_of(st_, 123.0, -1), "123");
  EXPECT_EQ(text_of(st_, 123456.0, -1), "123.456");
  EXPECT_EQ(text_of(st_, -123456.0, -1), "-123.456");
  numode("COMM", "SPAC", "NONE", "NOEQ");
  // Decimals are grouped from the decimal mark outwards, so 1234567 becomes "123 456 7" with the
  // short group last, while whole digits are grouped from the mark leftwards.
  EXPECT_EQ(text_of(st_, 1234567.1234567, 7), "1 234 567,123 456 7");
  // A half rounds away from zero: -1234.5 gives 1235, where rounding to even would give 1234.
  EXPECT_EQ(text_of(st_, -1234.5, -1), "-1 235");
  EXPECT_EQ(text_of(st_, 123456.123456, 6), "123 456,123 456");
  EXPECT_EQ(text_of(st_, 0.123, 3), "0,123");
  numode("POIN", "NONE", "PLUS", "NOEQ");
  EXPECT_EQ(text_of(st_, 12.5, 1), "+12.5");
  // PLUS puts its sign in front whatever the value's own sign, hence "+-".
  EXPECT_EQ(text_of(st_, -12.5, 1), "+-12.5");
  // The mode applies to the mantissa only.
  numode("COMM", "NONE", "NONE", "NOEQ");
  numfmt("EXP");
  EXPECT_EQ(text_of(st_, 1500.0, 1), "1,5*10[3");
  // A rejected keyword must leave the earlier mode in force, so the decimal mark is still the
  // comma.
  std::string out = messages([] { numode("XXXX", "NONE", "NONE", "NOEQ"); });
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in numode!   (XXXX)"), std::string::npos) << out;
  EXPECT_EQ(st_->number_mode[0], ',');
}

// The length nlnumb returns is what number draws, in every format and mode.
TEST_F(TextTest, NumberLengthEqualsDrawnLength) {
  open_plot();
  const char *formats[] = {"FLOA", "EXP", "FEXP", "LOG", "XEXP"};
  for (const char *format : formats) {
    for (int equal = 0; equal < 2; ++equal) {
      numfmt(format);
      numode("COMM", "SPAC", "PLUS", equal ? "EQUA" : "NOEQ");
      // Measured before drawing, under the same format and mode, so that both calls build the same
      // text.
      int length = nlnumb(-12345.678, 2);
      number(-12345.678, 2, 50, 400);
      // The pen stops behind the gap that follows the last glyph. That gap is not part of the
      // length and is taken off before rounding to the integer nlnumb returns.
      EXPECT_EQ(length, round_nearest(st_->text_pen_x - st_->line_start_x - st_->glyph_trailing_space)) << format;
      EXPECT_GT(length, 0);
    }
  }
  // The settings switched for the call are back.
  EXPECT_EQ(st_->script_control_chars_on, 0);
  EXPECT_EQ(st_->fixed_spacing_on, 0);
  EXPECT_EQ(st_->mixed_alphabets_on, 0);
  close_plot();
}

// 101 and -2 lie outside the accepted digit counts. A rejected nlnumb returns 0, and the empty
// plot shows that the rejected number drew nothing.
TEST_F(TextTest, NumberDigitRangeIsChecked) {
  open_plot();
  std::string out = messages([] {
    number(1.0, 101, 100, 100);
    EXPECT_EQ(nlnumb(1.0, -2), 0);
  });
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in number!   ( 101)"), std::string::npos) << out;
  EXPECT_NE(out.find("in nlnumb!   ( -2)"), std::string::npos) << out;
  EXPECT_TRUE(close_plot().empty());
}

// No axis system is set up after open_plot, so both calls stop with the level warning. They must
// also leave internal_coordinates at 0 and draw nothing.
TEST_F(TextTest, UserCoordinateFormsNeedAnAxisSystem) {
  open_plot();
  std::string out = messages([] {
    rlnumb(1.0, 1, 2.0, 3.0);
    rlmess("A", 2.0, 3.0);
  });
  EXPECT_NE(out.find("Warning 3: Incorrect level in rlnumb!"), std::string::npos) << out;
  EXPECT_NE(out.find("in rlmess!"), std::string::npos) << out;
  EXPECT_EQ(st_->internal_coordinates, 0);
  EXPECT_TRUE(close_plot().empty());
}

// Lengths count the sign and the decimal point: "-3.14" is 5, "0" is 1 and "0." is 2.
TEST(NumberConversions, TextsAndLengths) {
  char out[100];
  EXPECT_EQ(fcha(-3.14159, 2, out), 5);
  EXPECT_STREQ(out, "-3.14");
  EXPECT_EQ(flen(-3.14159, 2), 5);
  EXPECT_EQ(flen(0.4, -1), 1);
  EXPECT_EQ(flen(0.4, 0), 2);
  // Rounding carries into a new digit, 999.96 to "1000.0", so the length must come from the
  // rounded value: 6, not 5.
  EXPECT_EQ(flen(999.96, 1), 6);
  EXPECT_EQ(fcha(999.96, 1, out), 6);
  EXPECT_STREQ(out, "1000.0");
  // A negative value that rounds to zero: flen counts the sign fcha leaves out.
  EXPECT_EQ(flen(-0.001, 1), 4);
  EXPECT_EQ(fcha(-0.001, 1, out), 3);
  EXPECT_EQ(intcha(-5, out), 2);
  EXPECT_STREQ(out, "-5");
  EXPECT_EQ(intlen(-5), 2);
  EXPECT_EQ(intlen(0), 1);
  EXPECT_EQ(intlen(123456789), 9);
  // The smallest ten-digit value, checked next to a nine-digit one to catch a digit count that is
  // off by one.
  EXPECT_EQ(intlen(1000000000), 10);
  EXPECT_EQ(intcha(2147483647, out), 10);
  EXPECT_STREQ(out, "2147483647");
}

TEST(NumberConversions, ExponentFormsOfFormatPow10) {
  GlobalState *st = enter_query("test");
  st->exponent_control_char = '^';
  char out[40];
  // The last argument selects the exponent's form: 1 writes "*10" and the control character, 2
  // writes "E", and 4 writes "{D}10" and the control character.
  format_pow10(st, 123.0, 2, out, sizeof out, 1);
  EXPECT_STREQ(out, "1.23*10^2");
  format_pow10(st, -0.05, 0, out, sizeof out, 2);
  EXPECT_STREQ(out, "-5.E-2");
  // 99.5 scales to 9.95, which rounds to 10 without decimals. It is rescaled to 1 and the exponent
  // goes up from 1 to 2.
  format_pow10(st, 99.5, -1, out, sizeof out, 4);
  EXPECT_STREQ(out, "1{D}10^2");
  // Values without an exponent keep 0 and never hang the scaling.
  format_pow10(st, 1.0 / 0.0, 1, out, sizeof out, 2);
  EXPECT_STREQ(out, "0.0E0");
}
