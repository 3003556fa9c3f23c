// The TeX-like text language: tokens, settings, the layout of scripts,
// operators, fractions, roots, accents and sized brackets, and the
// handling of bad input.  Layouts use kelalf at height 50, whose glyphs
// advance by exactly 49 plot units (one per unit of height below 50) without
// a gap, and are checked by finding each glyph, drawn again by messag, in
// the TeX line's drawing.
#include <cmath>
#include <cstring>

#include "text/tex.h"
#include "text/text_fixture.h"

namespace {

constexpr double f32(float v) { return static_cast<double>(v); }

// Tokens of a text as (token, kind) pairs up to the end.
std::vector<std::pair<int, int>> tokens(GlobalState *st, const char *text) {
  st->line_code_count = decode_text(st, text, st->line_codes, 256, st->char_coding);
  st->tex_token_pos = 0;
  st->tex_math_mode = 0;
  std::vector<std::pair<int, int>> out;
  for (int i = 0; i < 300; ++i) {
    int t = tex_next_token(st);
    if (t == kTexEnd) break;
    out.push_back({t, st->tex_token_kind});
  }
  return out;
}

using Tok = std::vector<std::pair<int, int>>;

// A TeX line and glyphs drawn by messag on the same plot, for finding the
// glyphs in the line.
class TexTest : public TextTest {
 protected:
  void open() {
    open_plot();
    height(50);
    texopt("OFF", "ITAL");
  }

  void tex(const char *line, int x = 100, int y = 100) {
    texmod("ON");
    messag(line, x, y);
    texmod("OFF");
  }

  // Draws a reference glyph at height h; returns its number.
  int reference(const char *text, int h) {
    int k = static_cast<int>(refs_.size());
    int old = gethgt();
    height(h);
    messag(text, 100 + 200 * (k % 4), 600 + 200 * (k / 4));
    height(old);
    refs_.push_back({100 + 200 * (k % 4), 600 + 200 * (k / 4)});
    return k;
  }

  void close() {
    std::vector<Polyline> lines = close_plot();
    line_.clear();
    ref_lines_.assign(refs_.size(), {});
    for (const Polyline &l : lines) {
      if (l.front().second < 550) {
        line_.push_back(l);
        continue;
      }
      // The reference whose cell holds the polyline's start.
      for (size_t k = 0; k < refs_.size(); ++k) {
        if (l.front().first >= refs_[k].first - 50 && l.front().first < refs_[k].first + 150 &&
            l.front().second >= refs_[k].second - 80 && l.front().second < refs_[k].second + 150)
          ref_lines_[k].push_back(l);
      }
    }
  }

  // Corner (upper left, as messag takes it) at which reference k appears in
  // the TeX line, the nth time; false when it does not.
  bool find(int k, double *x, double *y, int nth = 0) {
    const std::vector<Polyline> &g = ref_lines_[k];
    if (g.empty()) return false;
    for (size_t i = 0; i + g.size() <= line_.size(); ++i) {
      double dx = line_[i].front().first - g[0].front().first;
      double dy = line_[i].front().second - g[0].front().second;
      bool ok = true;
      for (size_t j = 0; ok && j < g.size(); ++j) {
        if (line_[i + j].size() != g[j].size()) ok = false;
        for (size_t p = 0; ok && p < g[j].size(); ++p)
          if (std::fabs(line_[i + j][p].first - g[j][p].first - dx) > 2e-3 ||
              std::fabs(line_[i + j][p].second - g[j][p].second - dy) > 2e-3)
            ok = false;
      }
      if (ok && nth-- == 0) {
        *x = refs_[k].first + dx;
        *y = refs_[k].second + dy;
        return true;
      }
    }
    return false;
  }

  // Checks that reference k stands in the line with its corner at (x, y).
  void expect_at(int k, double x, double y, int nth = 0) {
    double fx, fy;
    ASSERT_TRUE(find(k, &fx, &fy, nth)) << "reference " << k;
    EXPECT_NEAR(fx, x, 2e-3) << "reference " << k;
    EXPECT_NEAR(fy, y, 2e-3) << "reference " << k;
  }

  std::vector<std::pair<int, int>> refs_;
  std::vector<Polyline> line_;
  std::vector<std::vector<Polyline>> ref_lines_;
};

}  // namespace

// ---- Tokens and settings --------------------------------------------------------

TEST_F(TextTest, TokensOfTheDecodedLine) {
  open_plot();
  const int C = kTexCharacter, N = kTexCommand, S = kTexStructural;
  EXPECT_EQ(tokens(st_, "$x^2$"), (Tok{{'x', C}, {kTexExponentMark, S}, {'2', C}}));
  EXPECT_EQ(tokens(st_, "x^2_"), (Tok{{'x', C}, {'^', C}, {'2', C}, {'_', C}}));
  EXPECT_EQ(tokens(st_, "a b"), (Tok{{'a', C}, {' ', C}, {'b', C}}));
  EXPECT_EQ(tokens(st_, "$a b$"), (Tok{{'a', C}, {'b', C}}));
  EXPECT_EQ(tokens(st_, "{a}"), (Tok{{'{', S}, {'a', C}, {'}', S}}));
  EXPECT_EQ(tokens(st_, "$[a]$"), (Tok{{'[', C}, {'a', C}, {']', C}}));
  // A blank that ends a name is consumed, any other terminator stays.
  EXPECT_EQ(tokens(st_, "\\alpha b"), (Tok{{N, N}, {'b', C}}));
  EXPECT_EQ(tokens(st_, "\\alpha+b"), (Tok{{N, N}, {'+', C}, {'b', C}}));
  // Escaped structural characters and the doubled escape are characters.
  EXPECT_EQ(tokens(st_, "\\{\\}\\$\\^\\_\\[\\]\\\\"),
            (Tok{{'{', C}, {'}', C}, {'$', C}, {'^', C}, {'_', C}, {'[', C}, {']', C}, {'\\', C}}));
  // Codes from 126 up are ordinary characters.
  EXPECT_EQ(tokens(st_, "~\xC4"), (Tok{{'~', C}, {0xC4, C}}));

  struct Name {
    const char *text, *name;
  } names[] = {{"\\,x", ",x"}, {"\\, x", ","}, {"\\not=", "not="}, {"\\not x", "not"},
               {"\\", ""},     {"\\a.b(", "a.b"}};
  for (const Name &n : names) {
    tokens(st_, n.text);
    st_->tex_token_pos = 0;
    EXPECT_EQ(tex_next_token(st_), N) << n.text;
    EXPECT_STREQ(st_->tex_command_name, n.name) << n.text;
  }
  // Names in their tables.
  double factor = 0;
  EXPECT_EQ(tex_lookup_command("not=", kTexSymbol, nullptr), 73);
  EXPECT_EQ(tex_lookup_command("not", kTexSymbol, nullptr), 149);
  EXPECT_EQ(tex_lookup_command("Omega", kTexGreek, nullptr), 'W');
  EXPECT_EQ(tex_lookup_command("!", kTexSpacing, &factor), 0);
  EXPECT_DOUBLE_EQ(factor, -3 / 18.0);
  EXPECT_EQ(tex_lookup_command("tiny", kTexSize, &factor), 0);
  EXPECT_EQ(factor, 0.4819999933242798);
  EXPECT_EQ(tex_lookup_command("alpha", kTexSymbol, nullptr), -1);
  EXPECT_EQ(tex_lookup_command(",x", kTexSpacing, &factor), -1);
  // A name longer than 32 characters matches nothing.
  tokens(st_, "\\sphericalanglesphericalanglesphericalangle");
  st_->tex_token_pos = 0;
  tex_next_token(st_);
  for (int c = 1; c <= 12; ++c) EXPECT_EQ(tex_lookup_command(st_->tex_command_name, c, &factor), -1);
  // Another escape character.
  setmix("!", "TEX");
  EXPECT_EQ(tokens(st_, "!alpha \\"), (Tok{{N, N}, {'\\', C}}));
  // The backslash is then no terminator: it belongs to the name.
  EXPECT_EQ(tokens(st_, "!alpha\\"), (Tok{{N, N}}));
  close_plot();
}

TEST_F(TextTest, TexSettingsAndTheirErrors) {
  open_plot();
  std::string out = messages([] {
    texmod("ON");
    texopt("OFF", "LIMI");
    texopt("OFF", "ITAL");
    texopt("VECT", "BRAC");
    texval(0.8, "EXP");
    texval(-1, "H1BR");
    texval(2, "H2BR");
    texval(1.5, "VBRA");
    texval(3, "OPER");
    texval(0.5, "WBRA");
  });
  EXPECT_EQ(out, "");
  EXPECT_EQ(st_->tex_mode, 1);
  EXPECT_EQ(st_->tex_limits_on, 0);
  EXPECT_EQ(st_->tex_italic, 0);
  EXPECT_EQ(st_->tex_bracket_mode, 1);
  EXPECT_EQ(st_->tex_exponent_factor, 0.8);
  EXPECT_EQ(st_->tex_bracket_inner_space, -1);
  EXPECT_EQ(st_->tex_bracket_outer_space, 2);
  EXPECT_EQ(st_->tex_bracket_height_factor, 1.5);
  EXPECT_EQ(st_->tex_operator_space, 3);
  EXPECT_EQ(st_->tex_bracket_width_factor, 0.5);
  const char *bad[] = {"texval", "texopt", "texopt", "texmod", "texval"};
  int i = 0;
  for (auto call : std::vector<void (*)()>{[] { texval(0, "VBRA"); }, [] { texopt("ON", "BRAC"); },
                                           [] { texopt("ON", "SIZE"); }, [] { texmod("MAYBE"); },
                                           [] { texval(-2, "WBRA"); }}) {
    out = messages(call);
    EXPECT_NE(out.find("Warning 2: Incorrect parameter in " + std::string(bad[i])), std::string::npos) << out;
    ++i;
  }
  EXPECT_EQ(st_->tex_bracket_height_factor, 1.5);
  EXPECT_EQ(st_->tex_bracket_width_factor, 0.5);
  EXPECT_EQ(st_->tex_bracket_mode, 1);
  EXPECT_EQ(st_->tex_mode, 1);
  close_plot();
}

// ---- Layout -----------------------------------------------------------------------

// Base height 50: scripts at level 2 are (int)(0.6 * 50 + 0.5) = 30 high,
// exponents raised by 1.1 * 30, indices lowered by 0.6 * 30.  The line's
// baseline lies at 149.
TEST_F(TexTest, ExponentsAndIndices) {
  open();
  tex("$x^2y$", 100, 100);
  tex("$x_2y$", 400, 100);
  tex("$x_1^2y$", 700, 100);
  int x = reference("x", 50), y = reference("y", 50), two = reference("2", 30), one = reference("1", 30);
  close();
  const double up = f32(1.1f) * 30, down = f32(0.6f) * 30;
  expect_at(x, 100, 100);
  expect_at(two, 149, 149 - up - 29);
  expect_at(y, 178, 100);
  expect_at(two, 449, 149 + down - 29, 1);
  expect_at(y, 478, 100, 1);
  // Index and exponent start at the same place; the exponent is raised by
  // 1.1 (the index's flag is restored after it).
  expect_at(one, 749, 149 + down - 29);
  expect_at(two, 749, 149 - up - 29, 2);
  expect_at(y, 778, 100, 2);
}

TEST_F(TexTest, NestedScriptsAndScriptsInIndices) {
  open();
  tex("$x^{a^b}$", 100, 100);
  tex("$x_{a^b}$", 500, 100);
  int a = reference("a", 30), b = reference("b", 25);
  close();
  // Level 3 is 0.5 of the base height; an exponent in an index group is
  // raised by 0.9 of its script height.
  const double up30 = f32(1.1f) * 30;
  expect_at(a, 149, 149 - up30 - 29);
  expect_at(b, 178, 149 - up30 - f32(1.1f) * 25 - 24);
  expect_at(a, 549, 149 + f32(0.6f) * 30 - 29, 1);
  expect_at(b, 578, 149 + f32(0.6f) * 30 - f32(0.9f) * 25 - 24, 1);
}

TEST_F(TexTest, OperatorSpacingFunctionsAndSymbols) {
  open();
  tex("$a+b$", 100, 100);
  tex("a+b", 500, 100);
  tex("$\\sin x$", 100, 300);
  int a = reference("a", 50), b = reference("b", 50), s = reference("s", 50), x = reference("x", 50);
  close();
  // 0.2 h before and after the operator, in math mode only.
  expect_at(a, 100, 100);
  expect_at(b, 100 + 49 + 10 + 49 + 10, 100);
  expect_at(b, 500 + 98, 100, 1);
  // A function name is upright with a glyph gap (none in kelalf) on each side.
  expect_at(s, 100, 300);
  expect_at(x, 100 + 3 * 49, 300);
}

TEST_F(TexTest, AutomaticItalicsAndFontCommands) {
  open();
  texopt("ON", "ITAL");
  tex("$x2{\\rm x}x$", 100, 100);
  basalf("ITAL");
  int xi = reference("x", 50);
  basalf("STAN");
  int x = reference("x", 50), two = reference("2", 50);
  close();
  expect_at(xi, 100, 100);
  expect_at(two, 149, 100);
  expect_at(x, 198, 100);
  expect_at(xi, 247, 100, 1);
}

TEST_F(TexTest, SumWithLimitsAndIntegralShifts) {
  open();
  tex("$\\sum_{a}^{b}$", 100, 150);
  tex("$\\int_{a}^{b}$", 400, 150);
  texopt("OFF", "LIMI");
  tex("$\\sum_{a}^{b}c$", 700, 150);
  int a = reference("a", 30), b = reference("b", 30);
  close();
  // Lower limit 1.8, upper 2.3 script heights from the baseline (199).
  double ax, ay, bx, by;
  ASSERT_TRUE(find(a, &ax, &ay));
  ASSERT_TRUE(find(b, &bx, &by));
  EXPECT_NEAR(ay, 199 + f32(1.8f) * 30 - 29, 2e-3);
  EXPECT_NEAR(by, 199 - f32(2.3f) * 30 - 29, 2e-3);
  EXPECT_NEAR(ax, bx, 2e-3);  // both centred on the operator
  // Integral limits: the upper one 0.5 h right, the lower 0.5 h left.
  double iax, iay, ibx, iby;
  ASSERT_TRUE(find(a, &iax, &iay, 1));
  ASSERT_TRUE(find(b, &ibx, &iby, 1));
  EXPECT_NEAR(ibx - iax, 50, 2e-3);
  // Without limits both are scripts after the operator, starting together.
  double sax, say, sbx, sby;
  ASSERT_TRUE(find(a, &sax, &say, 2));
  ASSERT_TRUE(find(b, &sbx, &sby, 2));
  EXPECT_NEAR(sax, sbx, 2e-3);
  EXPECT_NEAR(say, 199 + f32(0.6f) * 30 - 29, 2e-3);
  EXPECT_NEAR(sby, 199 - f32(1.1f) * 30 - 29, 2e-3);
  EXPECT_GT(sax, ax - 100 + 700);
}

TEST_F(TexTest, FractionsCentreTheirParts) {
  open();
  tex("\\frac{a}{b}", 100, 100);
  tex("$\\frac{ab}{c}d$", 400, 100);
  int a = reference("a", 50), b = reference("b", 50), c = reference("c", 50), d = reference("d", 50);
  close();
  // The bar 0.42 h above the baseline (149), the numerator's baseline 0.3 h
  // above the bar, the denominator's top 0.3 h below it.
  const double bar = f32(0.42f) * 50, gap = f32(0.3f) * 50;
  expect_at(a, 100, 149 - bar - gap - 49);
  expect_at(b, 100, 149 - bar + gap + 50 - 49);
  expect_at(a, 400, 149 - bar - gap - 49, 1);
  expect_at(c, 400 + 24.5, 149 - bar + gap + 50 - 49);
  expect_at(d, 400 + 98, 100);
  // The bars: one line at the bar's level over the wider part.
  int bars = 0;
  for (const Polyline &l : line_) {
    if (l.size() == 2 && std::fabs(l[0].second - (149 - bar)) < 2e-3 && std::fabs(l[1].second - l[0].second) < 2e-3) {
      double length = std::fabs(l[1].first - l[0].first);
      EXPECT_TRUE(std::fabs(length - 49) < 2e-3 || std::fabs(length - 98) < 2e-3) << length;
      ++bars;
    }
  }
  EXPECT_EQ(bars, 2);
}

TEST_F(TexTest, RootsWithAndWithoutIndex) {
  open();
  tex("\\sqrt{x}", 100, 100);
  tex("\\sqrt[3]{x}", 500, 100);
  int x = reference("x", 50), three = reference("3", 30);
  close();
  // The radicand starts 1.2 h after the root.
  expect_at(x, 160, 100);
  expect_at(x, 560, 100, 1);
  // The index at level 2, raised by 1.25 script heights, at the root's start.
  expect_at(three, 500, 149 - f32(1.25f) * 30 - 29);
  // The sign: from half a height up at the start, down to the baseline, up
  // to 0.4 h over the radicand's top and along over it.
  bool sign = false;
  for (const Polyline &l : line_) {
    if (std::fabs(l.front().first - 100) < 2e-3 && std::fabs(l.front().second - 124) < 2e-3) {
      sign = true;
      EXPECT_NEAR(l.back().first, 100 + f32(1.2f) * 50 + 49, 2e-3);
      EXPECT_NEAR(l.back().second, 149 - f32(0.4f) * 50 - 50, 2e-3);
    }
  }
  EXPECT_TRUE(sign);
}

TEST_F(TexTest, AccentsFollowTheShapeOfTheirGroup) {
  open();
  tex("\\overline{ace}", 100, 100);
  tex("\\overline{bdf}", 400, 100);
  tex("\\underline{ab}", 700, 100);
  close();
  // Over tall letters 0.3 h above the group's top, 0.3 h lower over small
  // ones; the underline 0.3 h below the baseline.
  std::vector<double> levels;
  for (const Polyline &l : line_)
    if (l.size() == 2 && std::fabs(l[0].second - l[1].second) < 1e-6 && std::fabs(l[1].first - l[0].first) > 90)
      levels.push_back(l[0].second);
  ASSERT_EQ(levels.size(), 3u);
  EXPECT_NEAR(levels[0], 149 - 50, 2e-3);
  EXPECT_NEAR(levels[1], 149 - 50 - f32(0.3f) * 50, 2e-3);
  EXPECT_NEAR(levels[2], 149 + f32(0.3f) * 50, 2e-3);
}

TEST_F(TexTest, VectorArrowHasHeadsOfOneGlyphGap) {
  open();
  simplx();
  tex("\\vec{a}", 100, 100);
  close();
  // simplx: the glyph gap is a quarter of the height (12.5).  The shaft is
  // the long level line; the two heads start at its tip.
  const Polyline *shaft = nullptr;
  for (const Polyline &l : line_)
    if (l.size() == 2 && std::fabs(l[0].second - l[1].second) < 1e-6 && std::fabs(l[1].first - l[0].first) > 20)
      shaft = &l;
  ASSERT_NE(shaft, nullptr);
  const Point tip = shaft->back();
  std::vector<Point> heads;
  for (const Polyline &l : line_)
    if (&l != shaft && l.size() == 2 && std::fabs(l[0].first - tip.first) < 2e-3 &&
        std::fabs(l[0].second - tip.second) < 2e-3)
      heads.push_back(l[1]);
  ASSERT_EQ(heads.size(), 2u);
  for (const Point &h : heads) EXPECT_NEAR(tip.first - h.first, 12.5, 2e-3);
  EXPECT_NEAR(std::fabs(heads[0].second - heads[1].second), 25, 2e-3);
  EXPECT_NEAR(heads[0].second + heads[1].second, 2 * tip.second, 2e-3);
}

TEST_F(TexTest, FixedAndFittingBrackets) {
  open();
  tex("\\big(", 100, 100);
  texval(2, "VBRA");
  tex("\\big(", 300, 100);
  texval(1, "VBRA");
  tex("\\left(\\frac{a}{b}\\right)", 500, 100);
  int big = reference("(", 62), bigger = reference("(", 125), fit = reference("(", 117), close_fit = reference(")", 117);
  close();
  // big: (int)(1.25 h0) high, lowered by 0.125 h0.
  expect_at(big, 100, 149 + 6.25 - 61);
  expect_at(bigger, 300, 149 + 37.5 - 124);
  // The pair around a fraction: 0.9 times the contents' full height (the
  // numerator's top 86 above, the denominator's baseline 44 below), placed
  // by the depth of the contents.
  const double bottom = -(f32(0.42f) * 50 - f32(0.3f) * 50 - 50);
  ASSERT_NEAR(bottom, 44, 1e-4);
  const double shift = f32(0.9f) * bottom;
  expect_at(fit, 500, 149 + shift - 116);
  double x, y;
  ASSERT_TRUE(find(close_fit, &x, &y));
  EXPECT_NEAR(y, 149 + shift - 116, 2e-3);
  EXPECT_GT(x, 500 + 49);
}

TEST_F(TexTest, EmptySidesOfBracketPairs) {
  open();
  // A name takes in ".": the empty bracket is written after a blank.
  tex("\\left .x\\right)", 100, 100);
  tex("\\left(x\\right .", 500, 100);
  // Contents one height high: brackets of (int)(0.9 * 50 + 0.5) = 45.
  int opening = reference("(", 45), closing = reference(")", 45);
  close();
  double x, y;
  // Only the closing bracket of the first line, after "." and x.
  ASSERT_TRUE(find(closing, &x, &y));
  EXPECT_NEAR(x, 198, 2e-3);
  EXPECT_NEAR(y, 149 - 44, 2e-3);
  EXPECT_FALSE(find(closing, &x, &y, 1));
  // Only the opening bracket of the second line.
  ASSERT_TRUE(find(opening, &x, &y));
  EXPECT_NEAR(x, 500, 2e-3);
  EXPECT_FALSE(find(opening, &x, &y, 1));
}

TEST_F(TexTest, SizesColoursAndGroupsRestore) {
  open();
  tex("{\\Large a}a{\\red b}b", 100, 100);
  EXPECT_EQ(gethgt(), 50);
  int big = reference("a", 72), a = reference("a", 50), b = reference("b", 50);
  close();
  expect_at(big, 100, 149 - 71);
  expect_at(a, 171, 100);
  expect_at(b, 220, 100);
  expect_at(b, 269, 100, 1);
}

TEST_F(TexTest, MeasuredLengthEqualsDrawnLength) {
  open();
  texmod("ON");
  const char *lines[] = {"$x^2_i + \\frac{a+b}{c}$", "\\sqrt[3]{\\alpha} \\sum_{i=1}^{n}", "\\left(\\frac{1}{2}\\right)",
                         "$\\lim_{x \\to 0} \\sin x$", "a \\quad b \\, c \\! d", "\\overline{abc}\\vec{x}"};
  for (void (*alphabet)() : {kelalf, simplx, complx}) {
    alphabet();
    for (const char *text : lines) {
      int length = nlmess(text);
      messag(text, 100, 300);
      EXPECT_EQ(length, round_nearest(st_->text_pen_x - st_->line_start_x - st_->glyph_trailing_space)) << text;
    }
  }
  close_plot();
}

// ---- Bad input -----------------------------------------------------------------------

TEST_F(TextTest, SyntaxErrorsStopTheLineWithTheirWarning) {
  struct Case {
    const char *line;
    const char *warning;
  } cases[] = {
      {"\\sqrt\\sqrt\\sqrt\\sqrt\\sqrt\\sqrt\\sqrt\\sqrt\\sqrt x", "Warning 136: Too many nested roots"},
      {"\\frac x", "Warning 137: Syntax error for fractions"},
      {"\\frac{\\frac{\\frac{\\frac{\\frac{\\frac{\\frac{\\frac{\\frac{", "Warning 138: Too many fractions"},
      {"\\frac{a}{b}\\frac{a}{b}\\frac{a}{b}\\frac{a}{b}\\frac{a}{b}\\frac{a}{b}\\frac{a}{b}\\frac{a}{b}\\frac{a}{b}"
       "\\frac{a}{b}\\frac{a}{b}\\frac{a}{b}\\frac{a}{b}\\frac{a}{b}\\frac{a}{b}\\frac{a}{b}\\frac{a}{b}"
       "\\frac{a}{b}\\frac{a}{b}\\frac{a}{b}\\frac{a}{b}",
       "Warning 138: Too many fractions"},
      {"\\overline x", "Warning 139: Syntax error for overstrike"},
      {"\\hat x", "Warning 139: Syntax error for hat"},
      {"\\tilde x", "Warning 139: Syntax error for tilde"},
      {"\\dot x", "Warning 139: Syntax error for dot"},
      {"\\vec x", "Warning 140: Syntax error for vec"},
      {"\\underline x", "Warning 141: Syntax error for understrike"},
      {"\\colour{red}", "Warning 142: Unknown TeX command"},
      {"a \\limits", "Warning 142"},
      {"x\\", "Warning 142"},
      {"\\big x", "Warning 143: Not allowed bracket symbol"},
      {"\\big", "Warning 143: Not allowed bracket symbol"},
      {"$x^{x^{x^{x^{x^{x^{x^{x^{x^y}}}}}}}}$", "Warning 143: Too many nested exponents/indices"},
      {"$x^2^3$", "Warning 144: Syntax error for Indices/Exponents"},
      {"$x_2_3$", "Warning 144"},
      {"{{{{{{{{{a}}}}}}}}}", "Warning 146: Too many nested parenthesis"},
      {"a}", "Warning 147: Unbalanced parenthesis"},
      {"\\frac{a} b", "Warning 148: Missing denominator for fractions"},
      {"\\frac{a}", "Warning 148"},
      {"\\frac", "Warning 137"},
      {"\\left <x\\right)", "Warning 176: Not allowed bracket symbol"},
      {"\\left.x", "Warning 142"},  // "." belongs to the name
      {"\\left", "Warning 176: Not allowed bracket symbol"},
      {"x \\right)", "Warning 176: Missing left bracket symbol"},
      {"\\left(\\left(\\left(\\left(\\left(\\left(\\left(\\left(\\left(\\left(\\left(\\left(\\left(\\left("
       "\\left(\\left(\\left(\\left(\\left(\\left(\\left(",
       "Warning 177: Too many brackets"},
      {"$\\sum_1\\sum_1\\sum_1\\sum_1\\sum_1\\sum_1\\sum_1\\sum_1\\sum_1\\sum_1\\sum_1\\sum_1\\sum_1\\sum_1\\sum_1"
       "\\sum_1\\sum_1\\sum_1\\sum_1\\sum_1\\sum_1$",
       "Warning 143: Too many operators with limits"},
  };
  open_plot();
  texmod("ON");
  for (const Case &c : cases) {
    std::string out = messages([&] {
      number(1.0, 1, 100, 100);
      messag(c.line, 100, 300);
    });
    EXPECT_NE(out.find(c.warning), std::string::npos) << c.line << ": " << out;
    // Under the name messag, once: the drawing pass does not run.  (The end
    // point of the line, where the measuring pass stopped, is still checked.)
    EXPECT_NE(out.find(" in messag!"), std::string::npos) << out;
    size_t end = out.find(" <<<< Warning 193");
    if (end != std::string::npos) out.erase(end);
    EXPECT_EQ(out.find("Warning", out.find("Warning") + 1), std::string::npos) << c.line << ": " << out;
  }
  // Measuring reports under the same name.
  std::string out = messages([] { nlmess("a}"); });
  EXPECT_NE(out.find("Warning 147: Unbalanced parenthesis in messag!"), std::string::npos) << out;
  // Nothing of the failed lines is drawn: only the numbers.
  texmod("OFF");
  std::vector<Polyline> lines = close_plot();
  for (const Polyline &l : lines)
    for (const Point &p : l) EXPECT_LT(p.second, 200) << "drawn at " << p.first << ", " << p.second;
}

TEST_F(TextTest, UnclosedStructuresAndLongLinesAreSafe) {
  open_plot();
  texmod("ON");
  std::string out = messages([] {
    // Unclosed groups, roots, scripts, brackets and fractions at the end of
    // the line are not reported.
    messag("{a", 100, 100);
    messag("$x^", 100, 200);
    messag("$x^{2", 100, 200);
    messag("\\sqrt[3", 100, 300);
    messag("\\left( x", 100, 400);
    messag("\\frac{a}{b", 100, 500);
    messag("$\\sum", 100, 600);
    messag("\\sqrt", 100, 700);
  });
  EXPECT_EQ(out, "");
  // The next line starts from the baseline at text level.
  messag("x", 100, 800);
  EXPECT_EQ(st_->tex_baseline, 0.0);
  EXPECT_EQ(st_->tex_script_level, 0);
  EXPECT_EQ(gethgt(), 36);
  // 256 codes of markup; 257 codes are refused by the decoder.
  std::string braces(256, '{');
  out = messages([&] { messag(braces.c_str(), 100, 100); });
  EXPECT_NE(out.find("Warning 146"), std::string::npos) << out;
  std::string dollars(256, '$'), escapes(256, '\\'), marks = "$" + std::string(255, '^');
  out = messages([&] { messag(dollars.c_str(), 100, 100); });
  EXPECT_EQ(out, "");
  // 128 backslashes run past the page's end; nothing else is reported.
  out = messages([&] { messag(escapes.c_str(), 100, 100); });
  EXPECT_EQ(out.find("Warning 1"), out.find("Warning 193")) << out;
  out = messages([&] { messag(marks.c_str(), 100, 100); });
  EXPECT_NE(out.find("Warning 144"), std::string::npos) << out;
  out = messages([&] { messag((braces + "{").c_str(), 100, 100); });
  EXPECT_NE(out.find("Warning 174: Not enough space in array"), std::string::npos) << out;
  close_plot();
}
