// Titles over the axis system, and text and numbers at user coordinates,
// read back from the PDF text (Helvetica) and a Poppler render.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "axes/axes.h"
#include "axes/axis_render.h"
#include "kernel/kernel.h"
#include "support/test_support.h"

namespace {

constexpr int kPage = 2000;  // page(2001, 2001)
constexpr int kX = 400, kY = 1500, kW = 1200, kH = 1000;

class TitleTest : public KelvorTest {
 protected:
  void open() {
    metafl("PDF");
    setfil("titles.pdf");
    filmod("DELE");
    page(kPage + 1, kPage + 1);
    capture_stdout([] { kelini(); });
    st_ = current_global_state();
    ASSERT_EQ(st_->level, 1);
    psfont("Helvetica");
    axspos(kX, kY);
    axslen(kW, kH);
    labels("NONE", "XY");
    scale_ = st_->plot_to_pixel_scale;
    media_height_ = st_->pdf_state->media_height;
  }
  void graf_and(const std::function<void()> &fn) {
    output_ += capture_stdout([&] {
      graf(0, 10, 0, 2, 0, 5, 0, 1);
      fn();
      endgrf();
      kelfin();
    });
  }
  void TearDown() override {
    if (GlobalState *st = current_global_state())
      if (st->level > 0) capture_stdout([] { kelfin(); });
    KelvorTest::TearDown();
  }
  const PdfWord *word(const std::string &text) {
    words_ = pdf_words("titles.pdf");
    for (const PdfWord &w : words_)
      if (w.text == text) return &w;
    return nullptr;
  }
  double pt_x(double x) const { return x * scale_; }
  double pt_y(double y) const { return media_height_ - (kPage - y) * scale_; }
  double h(int height = 36) const { return height * scale_; }

  GlobalState *st_ = nullptr;
  double scale_ = 0, media_height_ = 0;
  std::vector<PdfWord> words_;
  std::string output_;
};

}  // namespace

// The rows are fixed: line 1 stands 3 line spacings and 3 heights above the
// top edge, line 4 3 heights above it; below the system line 1 is 4 heights
// under the bottom edge.  vkytit moves every line.
TEST_F(TitleTest, RowsAboveAndBelow) {
  struct Case {
    const char *name;
    int line;
    std::function<void()> setup;
    double top;  // plot y of the text's upper edge
  };
  const int top_edge = kY - kH;
  const Case cases[] = {
      {"line 1 above", 1, [] {}, top_edge - 3 * 1.5 * 36 - 3 * 36},
      {"line 4 above", 4, [] {}, top_edge - 3 * 36},
      {"line 1 below", 1, [] { titpos("BELO"); }, kY + 4 * 36},
      {"line 3 below", 3, [] { titpos("BELO"); }, kY + 2 * 1.5 * 36 + 4 * 36},
      {"shifted down above", 1, [] { vkytit(-50); }, top_edge - 3 * 1.5 * 36 - 3 * 36 + 50},
      {"shifted down below", 1, [] { titpos("BELO"); vkytit(-50); }, kY + 4 * 36 + 50},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    open();
    c.setup();
    titlin("Heading", c.line);
    graf_and([] { title(); });
    const PdfWord *w = word("Heading");
    ASSERT_NE(w, nullptr);
    EXPECT_NEAR(w->y0, pt_y(c.top), 0.15 * h());
    EXPECT_NEAR(w->cx(), pt_x(kX + kW / 2.0), 0.5 * h());
    delglb();
  }
}

TEST_F(TitleTest, JustificationAndHeight) {
  open();
  lfttit();
  titjus("RIGH");  // the last call wins
  EXPECT_EQ(getcen(), 2);
  titlin("Right", 2);
  graf_and([] { title(); });
  const PdfWord *w = word("Right");
  ASSERT_NE(w, nullptr);
  EXPECT_NEAR(w->x1, pt_x(kX + kW), 0.3 * h());
  delglb();

  open();
  lfttit();
  EXPECT_EQ(getcen(), 1);
  htitle(60);
  titlin("Tall", 1);
  int height_after = 0;
  graf_and([&] {
    title();
    height_after = st_->char_height;
  });
  EXPECT_EQ(height_after, 36);
  w = word("Tall");
  ASSERT_NE(w, nullptr);
  EXPECT_NEAR(w->x0, pt_x(kX), 0.2 * h());
  EXPECT_NEAR(w->y0, pt_y(kY - kH - 3 * 1.5 * 60 - 3 * 60), 0.15 * h(60));
  // Helvetica's box is 1.29 times its capital height.
  EXPECT_NEAR((w->y1 - w->y0) / h(60), 1.29, 0.05);
}

// A negative line number underlines the line from half a character height
// before it to half a height after it; giving the line again without the
// sign removes the underline.
TEST_F(TitleTest, UnderlinedLine) {
  for (int underlined = 1; underlined >= 0; --underlined) {
    SCOPED_TRACE(underlined);
    open();
    titlin("Underlined", -2);
    if (!underlined) titlin("Underlined", 2);
    graf_and([] { title(); });
    const PdfWord *w = word("Underlined");
    ASSERT_NE(w, nullptr);
    const double px = 1.0;
    GreyImage image = render_pdf_at("titles.pdf", scale_, px);
    ASSERT_TRUE(image.ok());
    const int top = kY - kH - static_cast<int>(2 * 1.5 * 36) - 3 * 36;
    const int y = static_cast<int>(top + 1.2 * 36);
    const int row = static_cast<int>(std::lround(pt_y(y) / scale_));
    const double x0 = w->x0 / scale_, x1 = w->x1 / scale_;
    auto ink = [&](double x) { return ink_near(image, static_cast<int>(std::lround(x)), row, 1); };
    EXPECT_EQ(ink(x0 - 12), underlined == 1);
    EXPECT_EQ(ink((x0 + x1) / 2), underlined == 1);
    EXPECT_EQ(ink(x1 + 12), underlined == 1);
    EXPECT_FALSE(ink(x0 - 26));
    EXPECT_FALSE(ink(x1 + 26));
    delglb();
  }
}

// Above a colour system whose bar stands on top, the titles move up by the
// room of the bar: the upper axis ticks, bar spacing and width, the label
// distance and one line of z labels.
TEST_F(TitleTest, ColourBarOnTopMovesTheTitlesUp) {
  for (int below = 0; below < 2; ++below) {
    SCOPED_TRACE(below);
    open();
    if (below) titpos("BELO");
    titlin("Bar", 4);
    graf_and([&] {
      st_->colour_axis_system = 1;
      st_->colour_bar_position = 4;
      title();
    });
    const PdfWord *w = word("Bar");
    ASSERT_NE(w, nullptr);
    const double room = 24 + 85 + 85 + 24 + 36;
    const double top = below ? kY + 3 * 1.5 * 36 + 4 * 36 : kY - kH - room - 3 * 36;
    EXPECT_NEAR(w->y0, pt_y(top), 0.15 * h());
    delglb();
  }
}

TEST_F(TitleTest, WarningsAndQueries) {
  open();
  std::string out = capture_stdout([] {
    titlin("x", 0);
    titlin("x", -5);
    htitle(0);
    title();
  });
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in titlin!   ( 0)"), std::string::npos) << out;
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in titlin!   ( 5)"), std::string::npos) << out;
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in htitle!   ( 0)"), std::string::npos) << out;
  EXPECT_NE(out.find("Warning 3: Incorrect level in title!"), std::string::npos) << out;
  EXPECT_EQ(st_->title_height, 0);
  vkytit(17);
  int shift = 0, bar_x = -1, bar_y = -1;
  getvk(&shift, &bar_x, &bar_y);
  EXPECT_EQ(shift, 17);
  EXPECT_EQ(bar_x, 0);
  EXPECT_EQ(bar_y, 0);
  // No line given: title draws nothing and warns nothing.
  capture_stdout([] { graf(0, 10, 0, 2, 0, 5, 0, 1); });
  EXPECT_EQ(capture_stdout([] { title(); }), "");
  capture_stdout([] { kelfin(); });
  EXPECT_TRUE(pdf_words("titles.pdf").empty());
}

// rlmess and rlnumb place their text's upper-left corner at the plot
// position of a user point of the current axis system, also on a page with
// its origin at the bottom and on logarithmic axes.
TEST_F(TitleTest, TextAndNumbersAtUserCoordinates) {
  struct Case {
    const char *name;
    std::function<void()> setup;
    double x[4], y[4];
    double ux, uy;  // the user point of the text
    double ny;      // user y of the number, at ux
    int level;
  };
  const Case cases[] = {
      {"level 2", [] {}, {0, 10, 0, 2}, {0, 5, 0, 1}, 5, 2.5, 3.5, 2},
      {"level 3", [] {}, {0, 10, 0, 2}, {0, 5, 0, 1}, 5, 2.5, 3.5, 3},
      {"page origin at the bottom", [] { pagorg("BOTT"); }, {0, 10, 0, 2}, {0, 5, 0, 1}, 2, 3, 4, 2},
      {"logarithmic", [] { scale("LOG", "XY"); }, {0, 3, 0, 1}, {0, 2, 0, 1}, 100, 1, 10, 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    open();
    c.setup();
    output_ = capture_stdout([&] {
      graf(c.x[0], c.x[1], c.x[2], c.x[3], c.y[0], c.y[1], c.y[2], c.y[3]);
      // No colour or 3D system exists yet; one leaves the level at 3.
      st_->level = c.level;
      rlmess("Hello", c.ux, c.uy);
      rlnumb(3.25, 2, c.ux, c.ny);
      st_->level = 2;
      endgrf();
      kelfin();
    });
    EXPECT_EQ(output_.find("<<<< Warning"), std::string::npos) << output_;
    const bool log = c.name == std::string("logarithmic");
    auto user = [&](double v) { return log ? std::log10(v) : v; };
    const double px = kX + (user(c.ux) - c.x[0]) * (kW - 1) / (c.x[1] - c.x[0]);
    auto plot_y = [&](double v) { return kY - (user(v) - c.y[0]) * (kH - 1) / (c.y[1] - c.y[0]); };
    const PdfWord *w = word("Hello");
    ASSERT_NE(w, nullptr);
    EXPECT_NEAR(w->x0, pt_x(px), 0.3 * h());
    EXPECT_NEAR(w->y0, pt_y(plot_y(c.uy)), 0.15 * h());
    const PdfWord *n = word("3.25");
    ASSERT_NE(n, nullptr);
    EXPECT_NEAR(n->x0, pt_x(px), 0.3 * h());
    EXPECT_NEAR(n->y0, pt_y(plot_y(c.ny)), 0.15 * h());
    delglb();
  }
}
