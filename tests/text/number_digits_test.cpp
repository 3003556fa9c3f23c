// Number texts beyond the ordinary: NaN and the infinities by name, exact
// digits for many decimals and large values, and texts too long for number.
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "text/text_fixture.h"

namespace {

const double kInf = std::numeric_limits<double>::infinity();

std::string fcha_text(double x, int ndig) {
  char out[81];
  int n = fcha(x, ndig, out);
  EXPECT_EQ(n, static_cast<int>(std::string(out).size()));
  return out;
}

}  // namespace

class NumberDigitsTest : public TextTest {
 protected:
  // The polylines a call draws at 100, 100 on a fresh plot.
  std::vector<Polyline> drawn(const std::function<void()> &draw) {
    open_plot();
    draw();
    std::vector<Polyline> lines = close_plot();
    std::remove("kelvor.met");
    return lines;
  }
};

TEST_F(NumberDigitsTest, FchaAndFlenGiveExactDigits) {
  struct Case {
    double x;
    int ndig;
    std::string text;
  } cases[] = {
      {1.0, 84, "1." + std::string(78, '0')},  // cut at 80 characters
      {123.0, 40, "123." + std::string(40, '0')},
      {1e25, -1, "10000000000000000905969664"},
      {1.5e39, -1, "1499999999999999985121613283319091298304"},
      {-2.5e21, 1, "-2500000000000000000000.0"},
      {0.1, 30, "0.100000000000000005551115123126"},
      {2.5, 0, "3."},
      {1.005, 2, "1.00"},
      {-0.004, 2, "0.00"},
      {std::nan(""), 2, "NaN"},
      {kInf, 2, "Inf"},
      {-kInf, -1, "-Inf"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(fcha_text(c.x, c.ndig), c.text) << c.x << " " << c.ndig;
    // flen counts what fcha writes, for every ndig.
    EXPECT_EQ(flen(c.x, c.ndig), static_cast<int>(c.text.size()) + (c.x < 0 && c.text[0] != '-' ? 1 : 0))
        << c.x << " " << c.ndig;
  }
  for (int ndig = -1; ndig <= 100; ++ndig) {
    for (double x : {1.0, 123.0, -3.14159, 0.4, 1e25, 6.02214076e23}) {
      char out[81];
      EXPECT_EQ(flen(x, ndig), fcha(x, ndig, out)) << x << " " << ndig;
    }
  }
  // Cases with their own rules, and ndig at the end of the int range.
  EXPECT_EQ(flen(-3.14159, 2), 5);
  EXPECT_EQ(flen(0.4, -1), 1);
  EXPECT_EQ(flen(-0.001, 2), 5);  // the minus sign is counted, fcha drops it
  EXPECT_EQ(flen(1.5, 2147483647), 80);
  EXPECT_EQ(fcha_text(1.5, 2147483647), "1.5" + std::string(77, '0'));
}

TEST_F(NumberDigitsTest, NumberDrawsNamesOfNonFiniteValues) {
  struct Case {
    double x;
    const char *name;
  } cases[] = {{std::nan(""), "NaN"}, {kInf, "Inf"}, {-kInf, "-Inf"}};
  for (const char *format : {"FLOA", "EXP", "LOG"}) {
    for (const Case &c : cases) {
      std::vector<Polyline> number_lines = drawn([&] {
        numfmt(format);
        number(c.x, 2, 100, 100);
      });
      std::vector<Polyline> name_lines = drawn([&] { messag(c.name, 100, 100); });
      EXPECT_FALSE(name_lines.empty());
      EXPECT_EQ(number_lines, name_lines) << format << " " << c.name;
      open_plot();
      numfmt(format);
      EXPECT_EQ(nlnumb(c.x, 2), nlmess(c.name)) << format << " " << c.name;
      close_plot();
      std::remove("kelvor.met");
    }
  }
}

TEST_F(NumberDigitsTest, PlainNumbersUpTo50CharactersAndNoneCut) {
  open_plot();
  // 40 and 41 digits: two lengths, and the exact digits drawn.
  int l39 = nlnumb(1.5e39, -1), l40 = nlnumb(1.5e40, -1);
  EXPECT_GT(l40, l39);
  EXPECT_EQ(l39, nlmess("1499999999999999985121613283319091298304"));
  EXPECT_EQ(l40, nlmess("15000000000000001060141952447820087689216"));
  // 50 characters fit; 51 are refused with warning 2 and nothing is drawn.
  EXPECT_GT(nlnumb(1e48, 0), 0);
  std::string out = messages([] { EXPECT_EQ(nlnumb(1e50, 0), 0); });
  EXPECT_EQ(out, " <<<< Warning 2: Incorrect parameter in nlnumb!\n");
  close_plot();
  std::remove("kelvor.met");

  std::vector<Polyline> lines = drawn([this] { output_ += messages([] { number(123.0, 99, 100, 100); }); });
  EXPECT_TRUE(lines.empty());
  EXPECT_NE(output_.find("Warning 2: Incorrect parameter in number!"), std::string::npos) << output_;
  // Grouping keeps its 40-character area: a longer grouped text is refused.
  open_plot();
  numode("POIN", "SPAC", "NONE", "NOEQ");
  EXPECT_GT(nlnumb(1e29, -1), 0);  // 30 digits and 9 blanks
  out = messages([] { EXPECT_EQ(nlnumb(1e30, -1), 0); });
  EXPECT_NE(out.find("Warning 2"), std::string::npos) << out;
  close_plot();
}
