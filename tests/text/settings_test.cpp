// Text settings and their queries, the alphabet routines, basalf and getalf.
#include <cmath>

#include "text/text_fixture.h"

// Heights from 1 to 10000 are the accepted range: 0 and 10001 are refused and leave the default 36
// in place, while 10000 itself is taken.
TEST_F(TextTest, HeightRangeAndDefaults) {
  open_plot();
  EXPECT_EQ(gethgt(), 36);
  EXPECT_EQ(getang(), 0);
  std::string out = messages([] {
    height(0);
    height(10001);
  });
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in height!   ( 0)"), std::string::npos) << out;
  EXPECT_NE(out.find("( 10001)"), std::string::npos) << out;
  EXPECT_EQ(gethgt(), 36);
  height(10000);
  EXPECT_EQ(gethgt(), 10000);
}

// units comes before open_plot here. The inch default matches the usual 36 divided by 2.54, 14.17,
// as a whole number.
TEST_F(TextTest, DefaultHeightFollowsTheUnits) {
  units("INCH");
  open_plot();
  EXPECT_EQ(gethgt(), 14);
}

// Each setter is tried at or next to its limit. A refused value gives a warning and leaves the
// earlier setting alone.
TEST_F(TextTest, AngleSlantWidthAndItalicSettings) {
  open_plot();
  angle(30);
  EXPECT_EQ(getang(), 30);
  // The sine is kept beside the angle and must follow it: sin 30 = 0.5.
  EXPECT_NEAR(st_->text_angle_sin, 0.5, 1e-7);
  chaang(60.0);
  // The slant is stored as a tangent, tan 60 = 1.732, not as degrees. 60 is still allowed, 60.5 is
  // not.
  EXPECT_NEAR(st_->char_slant_setting, std::sqrt(3.0), 1e-6);
  std::string out = messages([] { chaang(60.5); });
  EXPECT_NE(out.find("Warning 2"), std::string::npos);
  EXPECT_NEAR(st_->char_slant_setting, std::sqrt(3.0), 1e-6);
  // The upper limit is exclusive: 2.0 is refused and 1.999 is taken.
  out = messages([] { chawth(2.0); });
  EXPECT_NE(out.find("Warning 2"), std::string::npos);
  chawth(1.999);
  EXPECT_DOUBLE_EQ(st_->char_width_factor, 1.999);
  out = messages([] {
    fixspc(0.0);
    iangle(46);
    txtbgd(-2);
  });
  EXPECT_NE(out.find("in fixspc"), std::string::npos);
  EXPECT_NE(out.find("in iangle!   ( 46)"), std::string::npos);
  EXPECT_NE(out.find("in txtbgd!   ( -2)"), std::string::npos);
  // The refused factor 0.0 must not switch fixed spacing on.
  EXPECT_EQ(st_->fixed_spacing_on, 0);
  iangle(45);
  // The italic angle is stored as its cotangent, cot 45 = 1.
  EXPECT_NEAR(st_->italic_cotangent, 1.0, 1e-7);
  // -1 is the lowest value taken, since -2 was refused above.
  txtbgd(-1);
  txtbgd(3);
  EXPECT_EQ(st_->text_background_colour, 3);
  // One keyword sets one direction: BOTT changes the vertical setting and leaves the horizontal
  // one from CENT.
  txtjus("CENT");
  txtjus("BOTT");
  EXPECT_EQ(st_->text_justify_horizontal, 1);
  EXPECT_EQ(st_->text_justify_vertical, 2);
}

TEST_F(TextTest, ControlCharactersAndTheirQuery) {
  open_plot();
  EXPECT_STREQ(getmix("EXP"), "[");
  EXPECT_STREQ(getmix("IND"), "]");
  EXPECT_STREQ(getmix("RES"), "$");
  EXPECT_STREQ(getmix("LEG"), "/");
  EXPECT_STREQ(getmix("TEX"), "\\");
  // newmix swaps the exponent, index and reset characters, while the LEG character stays "/".
  newmix();
  EXPECT_STREQ(getmix("EXP"), "^");
  EXPECT_STREQ(getmix("IND"), "_");
  EXPECT_STREQ(getmix("RES"), "%");
  EXPECT_STREQ(getmix("LEG"), "/");
  setmix("#", "TEX");
  EXPECT_STREQ(getmix("TEX"), "#");
  // An unknown keyword still returns a usable string, a single blank, along with its warning.
  std::string out = messages([] { EXPECT_STREQ(getmix("XYZ"), " "); });
  EXPECT_NE(out.find("Warning 2"), std::string::npos);
}

TEST_F(TextTest, MixedAlphabetSlots) {
  open_plot();
  // Filled with "xx" so the check shows that gmxalf overwrites both buffers with a blank when the
  // alphabet has no slot, where it returns 0.
  char start[4] = "xx", end[4] = "xx";
  EXPECT_EQ(gmxalf("GREE", start, end), 0);
  EXPECT_STREQ(start, " ");
  EXPECT_STREQ(end, " ");
  // STAN is the base alphabet at this point, so it cannot also be a mixed one. This refusal and
  // that of slot 7 must leave mixed alphabets off.
  std::string out = messages([] { smxalf("STAN", "<", ">", 1); });
  EXPECT_NE(out.find("Warning 19: The basealphabet cannot be used in smxalf!"), std::string::npos) << out;
  out = messages([] { smxalf("GREE", "<", ">", 7); });
  EXPECT_NE(out.find("( 7)"), std::string::npos) << out;
  EXPECT_EQ(st_->mixed_alphabets_on, 0);
  smxalf("GREE", "<", ">", 2);
  // Slots need not be filled in order. gmxalf finds the alphabet by name and returns its slot
  // number, here 5.
  smxalf("INST", "{", "}", 5);
  EXPECT_EQ(gmxalf("GREE", start, end), 2);
  EXPECT_STREQ(start, "<");
  EXPECT_STREQ(end, ">");
  EXPECT_EQ(gmxalf("INST", start, end), 5);
  EXPECT_STREQ(start, "{");
}

// basalf chooses the base set, while routines such as complx choose the alphabet. The two are
// separate settings, so the base set picked by RUSS must survive the whole loop.
TEST_F(TextTest, AlphabetSelectionAndBaseSet) {
  open_plot();
  EXPECT_STREQ(getalf(), "STANDARD");
  EXPECT_EQ(st_->alphabet_number, 1);
  basalf("GREE");
  EXPECT_STREQ(getalf(), "GREEK");
  basalf("RUSS");
  EXPECT_STREQ(getalf(), "RUSSIAN");
  std::string out = messages([] { basalf("XXXX"); });
  EXPECT_NE(out.find("Warning 2"), std::string::npos);
  EXPECT_STREQ(getalf(), "RUSSIAN");
  struct Alphabet {
    void (*routine)();
    int number;
    int blank;
  } alphabets[] = {{complx, 3, 9}, {simplx, 4, 9}, {duplx, 5, 9}, {triplx, 6, 9}, {gothic, 7, 9},
                   {helve, 11, 60}, {helves, 12, 60}, {helvet, 13, 60}, {serif, 14, 60}, {kelalf, 1, 6}};
  // kelalf has to stay last in the table, because the checks after the loop read the set table it
  // leaves behind.
  for (const Alphabet &a : alphabets) {
    a.routine();
    EXPECT_EQ(st_->alphabet_number, a.number);
    EXPECT_EQ(st_->charset_count, 6);
    EXPECT_EQ(st_->blank_width_units, a.blank);
    EXPECT_EQ(st_->font_kind, 0);
    // Selecting an alphabet leaves the base set alone.
    EXPECT_EQ(st_->base_charset, 6);
  }
  // The set table of kelalf: its own Roman and Greek sets, shared sets after.
  EXPECT_EQ(st_->charset_x_units[0], 6);
  EXPECT_EQ(st_->charset_x_units[2], 20);
  EXPECT_EQ(st_->charset_index_start[0], 0);
  EXPECT_EQ(st_->charset_index_start[3], 0);  // the italic set reuses the Roman records
  EXPECT_NE(st_->charset_index_start[1], 0);
  // Both sets read one shared coordinate table and differ in where their index starts.
  EXPECT_EQ(st_->charset_x_table[1], st_->charset_x_table[0]);
  EXPECT_DOUBLE_EQ(st_->charset_spacing[4], 0.0);
  gothic();
  EXPECT_DOUBLE_EQ(st_->charset_spacing[4], 0.25);
  helve();
  // The expected values are 0.2 and 1.4 in single precision widened to double, so a plain double
  // 0.2 would fail this comparison.
  EXPECT_DOUBLE_EQ(st_->charset_spacing[0], 0.20000000298023224);
  EXPECT_DOUBLE_EQ(st_->fixed_pitch_cell_factor, 1.399999976158142);
}

// open_plot is left out on purpose. Queries then return 0, or a null pointer from getalf, which
// callers must test before using it as a string.
TEST_F(TextTest, TextRoutinesNeedAnOpenPlot) {
  std::string out = messages([] {
    messag("A", 10, 10);
    EXPECT_EQ(nlmess("A"), 0);
    EXPECT_EQ(gethgt(), 0);
    EXPECT_EQ(getalf(), nullptr);
  });
  EXPECT_NE(out.find("Warning 3: Incorrect level in messag!"), std::string::npos) << out;
  EXPECT_NE(out.find("in nlmess!"), std::string::npos) << out;
}
