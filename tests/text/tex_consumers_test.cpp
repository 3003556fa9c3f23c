// TeX lines checked by real consumers of the files: with a PostScript font
// in PDF, read back by pdftotext -bbox (sizes, baselines, reading order);
// with a stroke alphabet, rendered by pdftoppm and compared with the
// rendering of the same characters placed by messag where the layout rules
// put them.
#include <cmath>
#include <functional>
#include <map>
#include <regex>

#include "draw/pdf_ps_render.h"
#include "kernel/kernel.h"

namespace {

constexpr double f32(float v) { return static_cast<double>(v); }
constexpr double kPoints = 72.0 / 254.0;  // points per plot unit

// The three script lines and the fraction, at height 60: scripts are
// (int)(0.6 * 60 + 0.5) = 36 high, exponents raised by 1.1 * 36, indices
// lowered by 0.6 * 36.
const char *const kLines[4] = {"$x^2$", "$y_3$", "$z_4^5$", "\\frac{ab}{cd}"};
const int kCornerX[4] = {100, 600, 1100, 100};
const int kCornerY[4] = {100, 100, 100, 350};
const double kUp = f32(1.1f) * 36, kDown = f32(0.6f) * 36;
const double kBar = f32(0.42f) * 60, kGap = f32(0.3f) * 60;

void open_pdf(const char *file) {
  metafl("PDF");
  page(1600, 600);
  setfil(file);
  filmod("DELE");
  kelini();
  height(60);
  texopt("OFF", "ITAL");
}

struct Word {
  double x0, y0, x1, y1;
  std::string text;
};

std::vector<Word> words_of(const std::string &pdf) {
  std::string out;
  run_command("pdftotext -bbox '" + pdf + "' -", &out);
  std::vector<Word> words;
  std::regex re("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
  for (std::sregex_iterator it(out.begin(), out.end(), re), end; it != end; ++it)
    words.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4]), (*it)[5]});
  return words;
}

const Word *word(const std::vector<Word> &words, const std::string &text) {
  for (const Word &w : words)
    if (w.text == text) return &w;
  return nullptr;
}

int order(const std::vector<Word> &words, const std::string &text) {
  for (size_t i = 0; i < words.size(); ++i)
    if (words[i].text == text) return static_cast<int>(i);
  return -1;
}

// Ink (grey below 128) of a rendering.
struct Ink {
  int width = 0, height = 0;
  std::vector<char> on;
  bool at(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && on[y * width + x]; }
};

Ink ink_of(const std::string &pdf) {
  Ink ink;
  if (run_command("pdftoppm -gray -r 254 -singlefile '" + pdf + "' ink") != 0) return ink;
  GreyImage g = read_pgm("ink.pgm");
  ink.width = g.width;
  ink.height = g.height;
  ink.on.resize(g.pixels.size());
  for (size_t i = 0; i < g.pixels.size(); ++i) ink.on[i] = g.pixels[i] < 128;
  return ink;
}

// Share of the ink of a that lies within one pixel of ink of b.
double covered(const Ink &a, const Ink &b) {
  long total = 0, near = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if (!a.at(x, y)) continue;
      ++total;
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dx = -1; dx <= 1 && !found; ++dx) found = b.at(x + dx, y + dy);
      if (found) ++near;
    }
  }
  return total ? static_cast<double>(near) / total : 0.0;
}

int R(double v) { return round_nearest(v); }

// The pen of the last line, without the origin shift.
double pen_x() { return current_global_state()->text_pen_x; }

// Draws the four lines' characters with messag where the layout puts them;
// `exponent_up` lets a test move the exponents.
void hand_placed(double exponent_up) {
  GlobalState *st = current_global_state();
  const int B = kCornerY[0] + 59;
  const char *base[3] = {"x", "y", "z"};
  for (int i = 0; i < 3; ++i) {
    messag(base[i], kCornerX[i], kCornerY[i]);
    const double p = pen_x();
    height(36);
    if (i == 0) messag("2", R(p), R(B - exponent_up - 35));
    if (i == 1) messag("3", R(p), R(B + kDown - 35));
    if (i == 2) {
      messag("4", R(p), R(B + kDown - 35));
      messag("5", R(p), R(B - exponent_up - 35));
    }
    height(60);
  }
  // The fraction: after one glyph gap, the parts centred over the wider.
  const double nw = nlmess("ab"), dw = nlmess("cd"), m = std::fmax(nw, dw);
  const double g = st->glyph_trailing_space;  // of the set just measured
  const int F = kCornerY[3] + 59;
  const double P = kCornerX[3] + g;
  messag("ab", R(P + (m - nw) / 2), R(F - kBar - kGap - 59));
  messag("cd", R(P + (m - dw) / 2), R(F - kBar + kGap + 60 - 59));
  line(R(P), R(F - kBar), R(P + m), R(F - kBar));
}

}  // namespace

TEST_F(KelvorTest, TexLinesWithAPostScriptFontReadBackByPdftotext) {
  capture_stdout([] {
    open_pdf("tex.pdf");
    psfont("Helvetica");
    texmod("ON");
    for (int i = 0; i < 4; ++i) messag(kLines[i], kCornerX[i], kCornerY[i]);
    kelfin();
  });
  std::vector<Word> w = words_of("tex.pdf");
  for (const char *t : {"x", "2", "y", "3", "z", "4", "5", "ab", "cd"}) ASSERT_NE(word(w, t), nullptr) << t;
  const Word &x = *word(w, "x"), &two = *word(w, "2");
  // Box heights scale with the font size: the scripts 36 / 60 of the base.
  const double base_height = x.y1 - x.y0;
  for (const char *t : {"2", "3", "4", "5"}) {
    const Word &s = *word(w, t);
    EXPECT_NEAR((s.y1 - s.y0) / base_height, 0.6, 0.01) << t;
  }
  // The baseline lies a fixed share of the box below its top; the base's
  // baseline is known (59 plot units below the corner).
  const double base_line = (kCornerY[0] + 59) * kPoints;
  const double k = (base_line - x.y0) / base_height;
  auto baseline = [&](const Word &s) { return s.y0 + k * (s.y1 - s.y0); };
  EXPECT_NEAR(baseline(two), base_line - kUp * kPoints, 0.3);
  EXPECT_NEAR(baseline(*word(w, "3")), base_line + kDown * kPoints, 0.3);
  EXPECT_NEAR(baseline(*word(w, "4")), base_line + kDown * kPoints, 0.3);
  EXPECT_NEAR(baseline(*word(w, "5")), base_line - kUp * kPoints, 0.3);
  // Scripts follow their base; index and exponent start together.
  EXPECT_GT(two.x0, x.x1);
  EXPECT_NEAR(word(w, "4")->x0, word(w, "5")->x0, 0.3);
  // The fraction: numerator above the denominator, both centred.
  const Word &num = *word(w, "ab"), &den = *word(w, "cd");
  const double frac_line = (kCornerY[3] + 59) * kPoints;
  EXPECT_LT(num.y1, den.y0);
  EXPECT_NEAR(baseline(num), frac_line - (kBar + kGap) * kPoints, 0.3);
  EXPECT_NEAR(baseline(den), frac_line + (60 + kGap - kBar) * kPoints, 0.3);
  EXPECT_NEAR((num.x0 + num.x1) / 2, (den.x0 + den.x1) / 2, 1.0);
  // Reading order: each base before its scripts, numerator before denominator.
  EXPECT_LT(order(w, "x"), order(w, "2"));
  EXPECT_LT(order(w, "2"), order(w, "y"));
  EXPECT_LT(order(w, "y"), order(w, "3"));
  EXPECT_LT(order(w, "z"), order(w, "4"));
  EXPECT_LT(order(w, "ab"), order(w, "cd"));
}

TEST_F(KelvorTest, TexLinesWithStrokeAlphabetsRenderAsTheirHandPlacedCharacters) {
  for (void (*alphabet)() : {complx, simplx}) {
    capture_stdout([&] {
      open_pdf("tex.pdf");
      alphabet();
      texmod("ON");
      for (int i = 0; i < 4; ++i) messag(kLines[i], kCornerX[i], kCornerY[i]);
      kelfin();
      open_pdf("hand.pdf");
      alphabet();
      hand_placed(kUp);
      kelfin();
      open_pdf("wrong.pdf");
      alphabet();
      hand_placed(f32(0.9f) * 36);
      kelfin();
    });
    Ink tex = ink_of("tex.pdf"), hand = ink_of("hand.pdf"), wrong = ink_of("wrong.pdf");
    ASSERT_GT(tex.width, 0);
    EXPECT_GE(covered(tex, hand), 0.98);
    EXPECT_GE(covered(hand, tex), 0.98);
    // Exponents raised by 0.9 instead of 1.1 script heights are told apart.
    EXPECT_LT(covered(tex, wrong), 0.97);
  }
}
