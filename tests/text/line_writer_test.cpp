// Text lines drawn and measured: positions, advances, exponents and indices,
// continuation, page checks and decoding errors.
#include <cmath>

#include "text/text_fixture.h"

TEST_F(TextTest, KelalfCapitalADrawnAtItsGridPoints) {
  open_plot();
  messag("A", 100, 100);
  std::vector<Polyline> lines = close_plot();
  // Height 36: the 7 units of the cap height span 35 plot units, the 6 units
  // of the advance 35 too; the baseline lies 35 below the given corner.
  const double sx = 35.0 / 6.0, sy = 5.0;
  ASSERT_EQ(lines.size(), 2u);
  const int legs[6][2] = {{1, 0}, {1, 6}, {2, 7}, {4, 7}, {5, 6}, {5, 0}};
  ASSERT_EQ(lines[0].size(), 6u);
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(lines[0][i].first, 100 + legs[i][0] * sx, 1e-3);
    EXPECT_NEAR(lines[0][i].second, 135 - legs[i][1] * sy, 1e-3);
  }
  ASSERT_EQ(lines[1].size(), 2u);
  EXPECT_NEAR(lines[1][0].first, 100 + 1 * sx, 1e-3);
  EXPECT_NEAR(lines[1][0].second, 135 - 4 * sy, 1e-3);
  EXPECT_NEAR(lines[1][1].first, 100 + 5 * sx, 1e-3);
}

namespace {

// The pen advance of a line as the writer leaves it (angle 0): from the line
// start to the end of the last glyph.
double drawn_length(GlobalState *st) { return st->text_pen_x - st->line_start_x - st->glyph_trailing_space; }

}  // namespace

// nlmess returns what the writer covers, in every alphabet and mode.
TEST_F(TextTest, MeasuredLengthEqualsDrawnLength) {
  open_plot();
  void (*alphabets[])() = {kelalf, simplx, complx, duplx, triplx, gothic, helve, helves, helvet, serif};
  const char *texts[] = {"Hello, World", "x[2]3$ - y", "1.5 A", "\xC4pfel"};
  for (auto alphabet : alphabets) {
    alphabet();
    for (const char *text : texts) {
      for (int fixed = 0; fixed < 2; ++fixed) {
        if (fixed) fixspc(1.0);
        mixalf();
        int length = nlmess(text);
        messag(text, 50, 300);
        EXPECT_EQ(length, round_nearest(drawn_length(st_))) << text << " alphabet " << st_->alphabet_number;
        st_->fixed_spacing_on = 0;
        st_->script_control_chars_on = 0;
      }
    }
  }
  close_plot();
}

TEST_F(TextTest, KelalfAdvanceIsFixedAndBlanksCount) {
  open_plot();
  EXPECT_EQ(nlmess("ABC"), 105);
  EXPECT_EQ(nlmess("i.W"), 105);
  EXPECT_EQ(nlmess("A B"), 105);
  EXPECT_EQ(nlmess("A   "), 35);
  EXPECT_EQ(nlmess(" A"), 70);
  EXPECT_EQ(nlmess("   "), 0);
  EXPECT_EQ(nlmess(""), 0);
  // Fixed pitch: every glyph, the blank too, takes the cell plus the spacing.
  simplx();
  fixspc(1.0);
  chaspc(0.5);
  double cell = 1.399999976158142 * 35;
  EXPECT_EQ(nlmess("iWi"), round_nearest(3 * cell + 2 * 0.5 * 36));
  EXPECT_EQ(nlmess("i i"), round_nearest(3 * cell + 2 * 0.5 * 36));
}

TEST_F(TextTest, BlankTextsDrawNothingWithoutWarning) {
  open_plot();
  std::string out = messages([] {
    messag("   ", 100, 100);
    messag("", 100, 100);
  });
  EXPECT_EQ(out, "");
  out = messages([] { messag(std::string(257, 'x').c_str(), 100, 100); });
  EXPECT_NE(out.find("Warning 174: Not enough space in array in messag!"), std::string::npos) << out;
  EXPECT_TRUE(close_plot().empty());
}

TEST_F(TextTest, MeasuringDrawsNothing) {
  open_plot();
  EXPECT_GT(nlmess("Measured only"), 0);
  EXPECT_TRUE(close_plot().empty());
}

TEST_F(TextTest, ExponentRaisesAndResetReturnsToTheBaseline) {
  open_plot();
  mixalf();
  messag("[3", 100, 200);
  messag("3", 400, 200);
  height(29);
  messag("3", 700, 200);
  EXPECT_EQ(gethgt(), 29);
  std::vector<Polyline> lines = close_plot();
  ASSERT_EQ(lines.size(), 6u);
  // The exponent is the 3 at 0.8 times the height (29), its baseline raised
  // by 0.6 of the full height (21.6): the plain 3 of height 29 whose
  // baseline lies 28 below its corner, moved by 235 - 21.6 - 228.
  for (int k = 0; k < 2; ++k) {
    ASSERT_EQ(lines[k].size(), lines[4 + k].size());
    for (size_t i = 0; i < lines[k].size(); ++i) {
      EXPECT_NEAR(lines[k][i].first, lines[4 + k][i].first - 600, 1e-3);
      EXPECT_NEAR(lines[k][i].second, lines[4 + k][i].second + (235 - 21.6 - 228), 1e-3);
    }
  }
}

TEST_F(TextTest, ResetCharacterContinuesOnTheLineBaseline) {
  open_plot();
  mixalf();
  messag("1[2$3", 100, 200);
  messag("123", 100, 400);
  std::vector<Polyline> lines = close_plot();
  // kelalf 1 and 3 have two strokes each, 2 one: the 3 after the reset has
  // the height and baseline of the plain line, shifted by the narrower 2.
  ASSERT_EQ(lines.size(), 10u);
  double shift = lines[3][0].first - lines[8][0].first;
  EXPECT_LT(shift, 0.0);
  for (int k = 3; k < 5; ++k) {
    for (size_t i = 0; i < lines[k].size(); ++i) {
      EXPECT_NEAR(lines[k][i].first, lines[5 + k][i].first + shift, 1e-3);
      EXPECT_NEAR(lines[k][i].second, lines[5 + k][i].second - 200, 1e-3);
    }
  }
}

TEST_F(TextTest, IndexThenExponentNestsWithoutReset) {
  open_plot();
  mixalf();
  messag("]1[3", 100, 200);
  std::vector<Polyline> lines = close_plot();
  ASSERT_EQ(lines.size(), 4u);
  // The index 1 at height 29 lowered by 17.4; the exponent from there at
  // height 23 raised by 17.4: back on the line's baseline (235).
  Box three = extent({lines[2], lines[3]});
  EXPECT_NEAR(three.y1, 235.0, 1e-3);
  EXPECT_NEAR(three.y1 - three.y0, 22 * 6.0 / 7.0 + 22.0 / 7.0, 1e-3);
}

TEST_F(TextTest, ContinuationJoinsLines) {
  open_plot();
  messag("AB", 100, 100);
  messag("C", 999, 999);
  messag("ABC", 100, 300);
  std::vector<Polyline> lines = close_plot();
  ASSERT_EQ(lines.size() % 2, 0u);
  size_t half = lines.size() / 2;
  for (size_t k = 0; k < half; ++k) {
    ASSERT_EQ(lines[k].size(), lines[half + k].size());
    for (size_t i = 0; i < lines[k].size(); ++i) {
      EXPECT_NEAR(lines[k][i].first, lines[half + k][i].first, 1e-3);
      EXPECT_NEAR(lines[k][i].second, lines[half + k][i].second - 200, 1e-3);
    }
  }
}

TEST_F(TextTest, JustificationShiftsTheContinuationMarker) {
  open_plot();
  txtjus("CENT");
  messages([] { messag("A", 999, 999); });
  // 999 - 35 / 2 + 0.5 truncated: 982, a new line whose baseline lies 35 below.
  EXPECT_DOUBLE_EQ(st_->line_start_x, 982);
  EXPECT_DOUBLE_EQ(st_->line_start_y, 999 + 35);
  close_plot();
}

TEST_F(TextTest, PageChecksOfStartAndEnd) {
  open_plot();
  int w = st_->page_width;
  std::string out = messages([&] { messag("A", w, 100); });
  EXPECT_EQ(out.find("Startpoint"), std::string::npos) << out;
  EXPECT_NE(out.find("Endpoint"), std::string::npos) << out;
  out = messages([&] { messag("A", w + 1, 100); });
  char expected[80];
  std::snprintf(expected, sizeof expected, " <<<< Warning 193: Startpoint (%5d/  100) out of page in messag!\n",
                w + 1);
  EXPECT_NE(out.find(expected), std::string::npos) << out;
  // Contour labels skip both checks.
  st_->contour_label_active = 1;
  out = messages([&] { messag("A", w + 1, 100); });
  EXPECT_EQ(out, "");
  close_plot();
}

TEST_F(TextTest, HeightAngleEntryNeverContinues) {
  open_plot();
  messages([&] { draw_text_at_height_angle(st_, "A", 999, 999, 0, 36); });
  EXPECT_DOUBLE_EQ(st_->line_start_x, 1000);
  EXPECT_DOUBLE_EQ(st_->line_start_y, 999 + 35);
  close_plot();
}

TEST_F(TextTest, TurnedTextRunsUpThePage) {
  open_plot();
  angle(90);
  messag("AA", 100, 500);
  std::vector<Polyline> lines = close_plot();
  ASSERT_EQ(lines.size(), 4u);
  // The baseline lies 35 to the right of the corner; the second A is 35
  // further up.
  EXPECT_NEAR(lines[0][0].first, 100 + 35, 1e-3);
  EXPECT_NEAR(lines[0][0].second, 500 - 35.0 / 6.0, 1e-3);
  EXPECT_NEAR(lines[2][0].second, lines[0][0].second - 35, 1e-3);
}

TEST_F(TextTest, SetsSubstitutionsAndImitatedItalics) {
  open_plot();
  simplx();
  // A Greek digit comes from the Roman set, upright.
  messag("0", 100, 100);
  basalf("GREE");
  messag("0", 100, 300);
  // Italics of simplx are the Roman glyphs slanted by the italic angle.
  basalf("STAN");
  messag("A", 400, 100);
  basalf("ITAL");
  messag("A", 400, 300);
  std::vector<Polyline> lines = close_plot();
  ASSERT_EQ(lines.size(), 6u);
  for (size_t i = 0; i < lines[0].size(); ++i) {
    EXPECT_NEAR(lines[0][i].first, lines[1][i].first, 1e-3);
    EXPECT_NEAR(lines[0][i].second, lines[1][i].second - 200, 1e-3);
  }
  for (int k = 2; k < 4; ++k) {
    for (size_t i = 0; i < lines[k].size(); ++i) {
      double v = 135 - lines[k][i].second;
      EXPECT_NEAR(lines[k + 2][i].second, 335 - v, 1e-3);
      EXPECT_NEAR(lines[k + 2][i].first, lines[k][i].first + v / 3.7320001125335693, 1e-3);
    }
  }
}

TEST_F(TextTest, ScriptDigitAfterAScriptLetterGetsAGap) {
  open_plot();
  simplx();
  basalf("SCRI");
  int letter = nlmess("a");
  int both = nlmess("a0");
  basalf("STAN");
  int digit = nlmess("0");
  // The digit's advance plus the Roman trailing space as the gap (the script
  // set itself has no spacing).
  EXPECT_EQ(both, round_nearest(letter + 0.25 * 36 + digit));
}

TEST_F(TextTest, CodesBeyondTheRecordsAreBlanks) {
  open_plot();
  simplx();
  EXPECT_EQ(nlmess("\x86" "A"), nlmess(" A"));
  EXPECT_EQ(nlmess("\xC4" "A"), nlmess("\xC4" "A"));
  EXPECT_NE(nlmess("\x7F" "A"), nlmess(" A"));  // 127 is Ä, a record of every Roman set
  complx();
  EXPECT_NE(nlmess("\x86" "A"), nlmess(" A"));
}

TEST_F(TextTest, MixedAlphabetSwitchesAreNotDrawn) {
  open_plot();
  smxalf("GREE", "<", ">", 1);
  int mixed = nlmess("<a>");
  basalf("GREE");
  int greek = nlmess("a");
  EXPECT_EQ(mixed, greek);
  basalf("STAN");
  messag("x<a>", 100, 100);
  std::vector<Polyline> lines = close_plot();
  EXPECT_FALSE(lines.empty());
}

TEST_F(TextTest, Utf8GreekAndCyrillicUseTheirSets) {
  open_plot();
  chacod("UTF8");
  int alpha = nlmess("\xCE\xB1");  // α
  int zhe = nlmess("\xD0\x96");    // Ж
  chacod("STAN");
  basalf("GREE");
  EXPECT_EQ(alpha, nlmess("a"));
  basalf("RUSS");
  EXPECT_EQ(zhe, nlmess("H"));
}

TEST_F(TextTest, OutlineGlyphIsDrawnAsItsContours) {
  open_plot();
  helve();
  messag("A", 100, 100);
  std::vector<Polyline> lines = close_plot();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), 9u);
  EXPECT_EQ(lines[1].size(), 4u);
  const double s = 35.0 / 200.0;
  EXPECT_NEAR(lines[0][0].first, 100 + 78 * s, 1e-3);
  EXPECT_NEAR(lines[0][0].second, 135 - 200 * s, 1e-3);
  EXPECT_NEAR(lines[0][2].first, 100 + 188 * s, 1e-3);
}

TEST_F(TextTest, FrameAroundAMessage) {
  open_plot();
  frmess(1);
  messag("A", 100, 100);
  std::vector<Polyline> lines = close_plot();
  // The glyph's two strokes and the frame: corner (82, 82), 71 x 72 (line
  // spacing 1.5 adds half a height on every side).
  ASSERT_GE(lines.size(), 3u);
  Box frame = extent({lines.back()});
  EXPECT_NEAR(frame.x0, 82, 1e-3);
  EXPECT_NEAR(frame.y0, 82, 1e-3);
  EXPECT_NEAR(frame.x1, 82 + 70, 1e-3);
  EXPECT_NEAR(frame.y1, 82 + 71, 1e-3);
}

TEST_F(TextTest, ExtremeSettingsKeepPositionsInRange) {
  open_plot();
  linesp(1e300);
  frmess(1);
  chaspc(1e300);
  std::string out = messages([] {
    messag("AB", 100, 100);
    EXPECT_EQ(nlmess("AB"), 1000000000);
  });
  EXPECT_NE(out.find("Endpoint (1000000000/  135) out of page"), std::string::npos) << out;
  close_plot();
}
