// The instruction alphabet: commands between the switching characters of an
// instruction slot move the pen, keep tabulators, shift the baseline,
// change height, slant, width and sets, draw lines and marker symbols.
// kelalf at height 36 advances every glyph by exactly 35 plot units and
// puts no gap after it, so the expected drawings can be hand-placed.
#include <algorithm>
#include <cmath>
#include <functional>

#include "draw/primitives.h"
#include "text/text_fixture.h"

namespace {

// The polylines drawn above y = 500 and those below it moved up by 500, each
// set sorted, so that a line and its hand-placed equivalent compare.
void split(const std::vector<Polyline> &lines, std::vector<Polyline> *top, std::vector<Polyline> *bottom) {
  for (const Polyline &l : lines) {
    if (l.front().second < 500) {
      top->push_back(l);
    } else {
      Polyline m = l;
      for (Point &p : m) p.second -= 500;
      bottom->push_back(m);
    }
  }
  std::sort(top->begin(), top->end());
  std::sort(bottom->begin(), bottom->end());
}

bool same(const std::vector<Polyline> &a, const std::vector<Polyline> &b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].size() != b[i].size()) return false;
    for (size_t j = 0; j < a[i].size(); ++j)
      if (std::fabs(a[i][j].first - b[i][j].first) > 1e-3 || std::fabs(a[i][j].second - b[i][j].second) > 1e-3)
        return false;
  }
  return true;
}

class InstructionTest : public TextTest {
 protected:
  // Draws the instruction line at (100, 100) and the reference at y + 500;
  // true when the two drawings agree.
  bool agrees(const char *line, const std::function<void()> &reference, int h = 36) {
    open_plot();
    smxalf("INST", "{", "}", 1);
    height(h);
    messag(line, 100, 100);
    height(h);
    reference();
    std::vector<Polyline> top, bottom;
    split(close_plot(), &top, &bottom);
    return !top.empty() && same(top, bottom);
  }
};

}  // namespace

TEST_F(InstructionTest, PenMovesAndTabulators) {
  EXPECT_TRUE(agrees("AB{P3}CD{G3}E", [] {
    messag("ABCD", 100, 600);
    messag("E", 170, 600);
  }));
  EXPECT_TRUE(agrees("ABC{T}E", [] {
    messag("ABC", 100, 600);
    messag("E", 100, 600);
  }));
  EXPECT_TRUE(agrees("ABC{T0}E{T35}F", [] {
    messag("ABC", 100, 600);
    messag("EF", 100, 600);
  }));
  // Two heights on; back by a height and a half; F and C move by blanks
  // (35) and glyph gaps (none in kelalf).
  EXPECT_TRUE(agrees("A{A2}E{A-1.5}F{F2}G{C3}H", [] {
    messag("A", 100, 600);
    messag("E", 207, 600);
    messag("F", 188, 600);
    messag("GH", 293, 600);
  }));
}

TEST_F(InstructionTest, BaselineShiftsExponentsAndHeights) {
  // U and D set the shift from the line's start height; UX ends it.
  EXPECT_TRUE(agrees("A{U0.5}B{D}C{UX}D", [] {
    messag("A", 100, 600);
    messag("B", 135, 582);
    messag("C", 170, 636);
    messag("D", 205, 600);
  }));
  // E raises by 0.75 h and shrinks to 0.6 h (22); I lowers by 0.35 of the
  // current height; EX returns to the line's baseline and height.
  EXPECT_TRUE(agrees("A{E}B{EX}C", [] {
    messag("A", 100, 600);
    height(22);
    messag("B", 135, 600 + 35 - 27 - 21);
    height(36);
    messag("C", 156, 600);
  }));
  // At height 40: I lowers by 0.35 h = 14 and shrinks to 24.
  EXPECT_TRUE(agrees("A{I}B{R}C", [] {
    messag("A", 100, 600);
    height(24);
    messag("B", 139, 600 + 39 + 14 - 23);
    height(40);
    messag("C", 162, 600);
  }, 40));
  // H: a factor on the current height, a negative one on the start height.
  EXPECT_TRUE(agrees("A{H2}B{H-0.5}C{HX}D", [] {
    messag("A", 100, 600);
    height(72);
    messag("B", 135, 600 + 35 - 71);
    height(18);
    messag("C", 206, 600 + 35 - 17);
    height(36);
    messag("D", 223, 600);
  }));
}

TEST_F(InstructionTest, SlantWidthAndSets) {
  EXPECT_TRUE(agrees("{Z30}AB{ZX}C", [] {
    chaang(30);
    messag("AB", 100, 600);
    chaang(0);
    messag("C", 170, 600);
  }));
  // Z below half a degree gives no slant.
  EXPECT_TRUE(agrees("{Z0.3}AB", [] { messag("AB", 100, 600); }));
  EXPECT_TRUE(agrees("{W1.5}AB{WX}C", [] {
    chawth(1.5);
    messag("AB", 100, 600);
    chawth(1.0);
    messag("C", 205, 600);
  }));
  // M: the line's ordinary characters continue in the Greek set.
  EXPECT_TRUE(agrees("A{M2}BC{MX}D", [] {
    messag("A", 100, 600);
    basalf("GREE");
    messag("BC", 135, 600);
    basalf("STAN");
    messag("D", 999, 999);
  }));
}

TEST_F(InstructionTest, SymbolsAndLines) {
  // S5: marker 5, one height wide, centred h/2 along and up; the pen moves
  // one height on.
  EXPECT_TRUE(agrees("A{S5}B", [this] {
    messag("A", 100, 600);
    st_->symbol_size = 36;
    st_->symbol_angle = 0;
    draw_symbol(st_, 5, 153, 617);
    messag("B", 171, 600);
  }));
  // L underlines from tabulator 1 to the pen 0.2 h below the baseline, J
  // twice, V strikes through at half height.
  EXPECT_TRUE(agrees("{P1}AB{L1}C{J}D{V1}", [] {
    messag("ABCD", 100, 600);
    line(100, 642, 170, 642);
    line(100, 642, 205, 642);
    line(100, 649, 205, 649);
    line(100, 617, 240, 617);
  }));
}

TEST_F(InstructionTest, MeasuringCountsMovesAndDrawsNothing) {
  open_plot();
  smxalf("INST", "{", "}", 1);
  // The measure is the furthest point reached, also after going back.
  EXPECT_EQ(nlmess("ABC{T}A"), 105);
  EXPECT_EQ(nlmess("A{S5}B"), 35 + 36 + 35);
  EXPECT_EQ(nlmess("{P1}AB{L1}"), 70);
  EXPECT_TRUE(close_plot().empty());
}

TEST_F(InstructionTest, BadCommandsWarnAndAreSkipped) {
  struct Case {
    const char *line;
    const char *warning;
  } cases[] = {
      {"A{G25}B", "Warning 44: Instruction code: incorrect tabulator index in messag!   (G25)"},
      {"A{P2.5}B", "Warning 45: Instruction code: no integer value in messag!   (P2.5)"},
      {"A{PX}B", "Warning 45"},
      {"A{E2}B", "Warning 43: Instruction code: incorrect parameter in messag!   (E2)"},
      {"A{RX}B", "Warning 43"},
      {"A{Z70}B", "Warning 43"},
      {"A{S22}B", "Warning 43"},
      {"A{M7}B", "Warning 43"},
      {"A{N256}B", "Warning 43"},
      {"A{Q}B", "Warning 46: Instruction code: unknown command in messag!   (Q)"},
      {"A{q}B", "Warning 46"},
  };
  open_plot();
  smxalf("INST", "{", "}", 1);
  for (const Case &c : cases) {
    std::string out = messages([&] { messag(c.line, 100, 100); });
    EXPECT_NE(out.find(c.warning), std::string::npos) << c.line << ": " << out;
  }
  // A character that is no part of a number, given to the interpreter as
  // one command (in a line "+" would start a command of its own).
  char command[] = "a1+";
  std::string out = messages([&] { execute_instruction(st_, command, 3); });
  EXPECT_NE(out.find("Warning 43: Instruction code: incorrect parameter in messag!   (A1+)"), std::string::npos)
      << out;
  // The line goes on after a bad command: both letters are drawn.
  std::vector<Polyline> lines = close_plot();
  EXPECT_GE(lines.size(), 2 * (sizeof cases / sizeof cases[0]));
}
