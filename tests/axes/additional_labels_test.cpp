// User labels of mylab, shown by the label type MYLA, and additional labels
// of addlab on each side of the axis system, read back with pdftotext and a
// Poppler render: each text at the labels' distance from its axis with its
// tick, YLEF on the left axis like Y, the anchor of a logarithmic axis at
// the power of ten of its end.
#include <string>
#include <vector>

#include "axes/axes.h"
#include "axes/chart_fixture.h"

namespace {

constexpr int kAxisX = 400, kAxisY = 1500, kAxisW = 1200, kAxisH = 1000;
constexpr int kTop = kAxisY - kAxisH + 1, kRight = kAxisX + kAxisW - 1;

class LabelTest : public ChartTest {
 protected:
  void system(bool log_y = false) {
    axspos(kAxisX, kAxisY);
    axslen(kAxisW, kAxisH);
    if (log_y) scale("LOG", "Y");
    run([&] { log_y ? graf(0, 10, 0, 2, 0, 3, 0, 1) : graf(0, 10, 0, 2, 0, 5, 0, 1); });
    ASSERT_EQ(getlev(), 2) << output_;
  }
  const PdfWord *word(const std::string &text) {
    for (const PdfWord &w : words_)
      if (w.text == text) return &w;
    return nullptr;
  }
  std::vector<PdfWord> words_;
};

}  // namespace

TEST_F(LabelTest, UserLabelsAreStoredPerAxis) {
  open("GKSK", "mylab.met");
  run([] { mylab("one", 1, "XY"); });
  EXPECT_STREQ(st_->user_labels[0], "one");
  EXPECT_STREQ(st_->user_labels[100], "one");
  EXPECT_EQ(st_->user_label_count[0], 1);
  EXPECT_EQ(st_->user_label_count[1], 1);
  EXPECT_EQ(st_->user_label_count[2], 0);
  EXPECT_FALSE(warned()) << output_;

  run([] { mylab("uno", 1, "x"); });
  EXPECT_EQ(count("Warning 6: Same tick number as in a call before in mylab!   ( 1)"), 1) << output_;
  EXPECT_STREQ(st_->user_labels[0], "uno");

  run([] { mylab("far", 101, "X"); });
  EXPECT_EQ(count("Warning 2: Incorrect parameter in mylab!   ( 101)"), 1) << output_;
  EXPECT_EQ(st_->user_label_count[0], 1);

  const std::string forty(40, 'w');
  run([&] { mylab(forty.c_str(), 7, "Z"); });
  EXPECT_EQ(std::string(st_->user_labels[206]), std::string(32, 'w'));
  EXPECT_EQ(st_->user_label_count[2], 7);
}

// Label type MYLA shows the n-th stored text at the n-th label.
TEST_F(LabelTest, UserLabelsOnAnAxis) {
  open("PDF", "mylab.pdf", true);
  const char *days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  for (int k = 0; k < 6; ++k) mylab(days[k], k + 1, "X");
  labels("MYLA", "X");
  system();
  std::vector<double> xs;
  for (int k = 0; k < 6; ++k) xs.push_back(xposn(2 * k));
  close();
  EXPECT_FALSE(warned()) << output_;
  words_ = pdf_words(file_);
  for (int k = 0; k < 6; ++k) {
    const PdfWord *w = word(days[k]);
    ASSERT_TRUE(w) << days[k];
    EXPECT_NEAR(w->cx(), pt_x(xs[k]), 0.5 * h_pt()) << days[k];
    EXPECT_GT(w->y0, pt_y(kAxisY));
  }
}

// addlab on each side: the text at the labels' distance (label distance
// plus the major tick) outside the axis, centred on the value along a
// horizontal axis and on it across a vertical one, and its tick from the
// axis outwards.
TEST_F(LabelTest, AdditionalLabelsOnEverySide) {
  open("PDF", "addlab.pdf", true);
  system();
  struct Case {
    const char *text, *axis;
    double v;
    double px, py;  // plot position of the value on the axis
  };
  std::vector<Case> cases = {{"Bottom", "X", 2.5, xposn(2.5), kAxisY},
                             {"Above", "XTOP", 7.5, xposn(7.5), kTop},
                             {"Leftside", "Y", 2.25, kAxisX, yposn(2.25)},
                             {"Leftword", "YLEF", 3.75, kAxisX, yposn(3.75)},
                             {"Rightside", "YRIG", 1.25, kRight, yposn(1.25)}};
  // Labels right of a vertical axis are aligned at the right end of the
  // widest regular label.
  const int widest = max_label_width(st_, 5, 0, 1, 2);
  run([&] {
    for (const Case &c : cases) addlab(c.text, c.v, 2, c.axis);
  });
  EXPECT_EQ(st_->label_distance[0], 24);
  EXPECT_EQ(st_->label_distance[1], 24);
  EXPECT_EQ(st_->major_tick_length, 24);
  close();
  EXPECT_FALSE(warned()) << output_;
  words_ = pdf_words(file_);
  GreyImage image = render();
  ASSERT_TRUE(image.ok());
  const double h = h_pt(), d = 48 * scale_;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    const PdfWord *w = word(c.text);
    ASSERT_TRUE(w);
    const std::string axis = c.axis;
    if (axis == "X") {
      EXPECT_NEAR(w->cx(), pt_x(c.px), 0.3 * h);
      EXPECT_NEAR(w->y0, pt_y(c.py) + d, 0.4 * h);
      EXPECT_TRUE(ink(image, c.px, c.py + 12));
    } else if (axis == "XTOP") {
      EXPECT_NEAR(w->cx(), pt_x(c.px), 0.3 * h);
      EXPECT_NEAR(w->y1, pt_y(c.py) - d, 0.4 * h);
      EXPECT_TRUE(ink(image, c.px, c.py - 12));
    } else if (axis == "YRIG") {
      EXPECT_NEAR(w->cy(), pt_y(c.py), 0.4 * h);
      EXPECT_NEAR(w->x1, pt_x(c.px) + d + widest * scale_, 0.3 * h);
      EXPECT_TRUE(ink(image, c.px + 12, c.py));
    } else {
      EXPECT_NEAR(w->cy(), pt_y(c.py), 0.4 * h);
      EXPECT_NEAR(w->x1, pt_x(c.px) - d, 0.3 * h);
      EXPECT_TRUE(ink(image, c.px - 12, c.py));
    }
  }
}

// On a logarithmic y axis scaled from exponent 0 to 3 the top edge is at
// user y = 1000: the label on XTOP stands above it.
TEST_F(LabelTest, LogarithmicAxisEnd) {
  open("PDF", "addlog.pdf", true);
  system(true);
  const double x = xposn(5);
  run([] { addlab("Upper", 5, 0, "XTOP"); });
  close();
  EXPECT_FALSE(warned()) << output_;
  words_ = pdf_words(file_);
  const PdfWord *w = word("Upper");
  ASSERT_TRUE(w);
  EXPECT_NEAR(w->cx(), pt_x(x), 0.3 * h_pt());
  EXPECT_NEAR(w->y1, pt_y(kTop) - 48 * scale_, 0.4 * h_pt());
}

// The colour bar needs a colour axis system, other words are refused, and
// outside an axis system nothing is drawn.
TEST_F(LabelTest, AdditionalLabelFailures) {
  open("GKSK", "fail.met");
  run([] { addlab("a", 1, 1, "X"); });
  EXPECT_EQ(count("Warning 3: Incorrect level in addlab"), 1) << output_;
  nograf();
  system();
  run([] {
    addlab("z", 1, 1, "Z");
    addlab("q", 1, 1, "Q");
  });
  EXPECT_EQ(count("Warning 3: Incorrect level in addlab"), 2) << output_;
  EXPECT_EQ(count("Warning 2: Incorrect parameter in addlab!   (Q)"), 1) << output_;
  close();
  EXPECT_TRUE(segments().empty());
}
