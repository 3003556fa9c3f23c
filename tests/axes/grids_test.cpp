// Grids, lines and axes through the user origin, and single axes: grid
// lines in a Poppler render fall on the label positions that xposn and
// yposn give (and between them by the count), origin lines and crossing axes
// only where 0 lies inside the other axis's range, single axes anywhere on
// the page with their labels where pdftotext finds them.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "axes/chart_fixture.h"

namespace {

constexpr int kAxisX = 400, kAxisY = 1500, kAxisW = 1200, kAxisH = 1000;

class GridTest : public ChartTest {
 protected:
  void system(double xa, double xe, double xstep, double ya, double ye, double ystep, bool axes = true) {
    if (!axes) nograf();
    axspos(kAxisX, kAxisY);
    axslen(kAxisW, kAxisH);
    run([&] { graf(xa, xe, xa, xstep, ya, ye, ya, ystep); });
    ASSERT_EQ(getlev(), 2) << output_;
  }
};

}  // namespace

// grid(nx, ny): lines at every label and nx - 1 (ny - 1) more between two
// labels, from edge to edge of the system; grid(0, 1) only the y lines.
TEST_F(GridTest, LinesFallOnTheLabels) {
  struct Case {
    int nx, ny;
  };
  for (const Case &c : {Case{1, 1}, Case{2, 1}, Case{0, 1}, Case{1, 2}}) {
    SCOPED_TRACE(std::to_string(c.nx) + "," + std::to_string(c.ny));
    output_.clear();
    open("PDF", "grid.pdf");
    system(0, 10, 2, 0, 5, 1);
    run([&] { grid(c.nx, c.ny); });
    // The plot positions of every half step, from xposn and yposn.
    std::vector<double> xs, ys;
    for (int k = 0; k <= 10; ++k) xs.push_back(xposn(k));
    for (int k = 0; k <= 10; ++k) ys.push_back(yposn(k / 2.0));
    const double top = kAxisY - kAxisH + 1;
    close();
    EXPECT_FALSE(warned()) << output_;
    GreyImage image = render();
    ASSERT_TRUE(image.ok());

    // Vertical lines: sampled at rows clear of the horizontal ones.
    for (int k = 1; k < 10; ++k) {
      const bool label = k % 2 == 0;
      const bool line = c.nx == 2 || (c.nx == 1 && label);
      for (double y : {ys[1] + 12, (ys[4] + ys[5]) / 2, top + 12})
        EXPECT_EQ(ink(image, xs[k], y), line) << "x " << k << " at " << y;
    }
    // Horizontal lines: sampled at columns clear of the vertical ones.
    for (int k = 1; k < 10; ++k) {
      const bool label = k % 2 == 0;
      const bool line = c.ny == 2 || label;
      for (double x : {kAxisX + 60.0, (xs[4] + xs[5]) / 2 + 25, kAxisX + kAxisW - 60.0})
        EXPECT_EQ(ink(image, x, ys[k]), line) << "y " << k << " at " << x;
    }
    delglb();
  }
}

// A negative count is reported and draws no lines in its direction; the
// lines of the other direction are clipped to the inside of the system, so
// the ones on its edges are left to the axes.
TEST_F(GridTest, NegativeCount) {
  open("GKSK", "negative.met");
  system(0, 10, 2, 0, 5, 1, false);
  std::vector<double> ys;
  for (int k = 1; k <= 4; ++k) ys.push_back(yposn(k));
  run([] { grid(-1, 1); });
  close();
  EXPECT_EQ(count("Warning 2: Incorrect parameter in grid!   ( -1)"), 1) << output_;
  std::vector<Seg> segs = segments();
  ASSERT_EQ(segs.size(), 4u);
  std::sort(segs.begin(), segs.end(), [](const Seg &p, const Seg &q) { return p.y1 > q.y1; });
  for (size_t k = 0; k < segs.size(); ++k) {
    EXPECT_EQ(segs[k].y1, segs[k].y2);
    EXPECT_NEAR(segs[k].y1, ys[k], 0.5);
    EXPECT_GT(segs[k].length(), kAxisW - 4);
  }
}

// xaxgit and yaxgit draw the line through 0 across the system only when 0
// lies inside the other axis's range (not on its border), silently.
TEST_F(GridTest, OriginLines) {
  struct Case {
    double a, e;
    bool which_x;  // xaxgit, else yaxgit
    bool drawn;
  };
  for (const Case &c : {Case{-5, 5, true, true}, Case{0, 10, true, false}, Case{-5, 5, false, true},
                        Case{0, 10, false, false}}) {
    SCOPED_TRACE(std::to_string(c.a) + (c.which_x ? " x" : " y"));
    output_.clear();
    open("GKSK", "origin.met");
    system(c.a, c.e, 1, c.a, c.e, 1, false);
    const double zero_x = xposn(0), zero_y = yposn(0);
    run([&] { c.which_x ? xaxgit() : yaxgit(); });
    close();
    EXPECT_FALSE(warned()) << output_;
    const std::vector<Seg> segs = segments();
    if (!c.drawn) {
      EXPECT_TRUE(segs.empty());
    } else {
      ASSERT_EQ(segs.size(), 1u);
      const Seg &s = segs[0];
      if (c.which_x) {
        EXPECT_NEAR(s.y1, zero_y, 0.5);
        EXPECT_NEAR(s.y2, zero_y, 0.5);
        EXPECT_NEAR(std::min(s.x1, s.x2), kAxisX, 0.5);
        EXPECT_NEAR(std::max(s.x1, s.x2), kAxisX + kAxisW - 1, 0.5);
      } else {
        EXPECT_NEAR(s.x1, zero_x, 0.5);
        EXPECT_NEAR(s.x2, zero_x, 0.5);
        EXPECT_NEAR(std::min(s.y1, s.y2), kAxisY - kAxisH + 1, 0.5);
        EXPECT_NEAR(std::max(s.y1, s.y2), kAxisY, 0.5);
      }
    }
    delglb();
  }
}

// cross in a system scaled -1..1: two axes through the centre with their
// line and ticks (majors of 24 at the labels, minors of 16 between), no
// labels; the label types are as before.  Outside the range nothing.
TEST_F(GridTest, CrossingAxes) {
  open("GKSK", "cross.met");
  system(-1, 1, 0.5, -1, 1, 0.5, false);
  const double cx = xposn(0), cy = yposn(0);
  run([] { cross(); });
  EXPECT_EQ(st_->label_type[0], 1);
  EXPECT_EQ(st_->label_type[1], 1);
  close();
  EXPECT_FALSE(warned()) << output_;
  int x_line = 0, y_line = 0, x_ticks = 0, y_ticks = 0, majors = 0;
  for (const Seg &s : segments()) {
    const double length = s.length();
    if (s.y1 == s.y2 && length > 100) {
      EXPECT_NEAR(s.y1, cy, 0.5);
      ++x_line;
    } else if (s.x1 == s.x2 && length > 100) {
      EXPECT_NEAR(s.x1, cx, 0.5);
      ++y_line;
    } else if (s.x1 == s.x2) {
      // A tick of the x axis, from the axis downwards.
      EXPECT_NEAR(std::min(s.y1, s.y2), cy, 0.5);
      ++x_ticks;
      majors += length == 24;
    } else {
      EXPECT_NEAR(std::min(s.x1, s.x2), cx, 0.5);
      ++y_ticks;
      majors += length == 24;
      EXPECT_TRUE(length == 24 || length == 16) << length;
    }
  }
  EXPECT_EQ(x_line, 1);
  EXPECT_EQ(y_line, 1);
  EXPECT_EQ(x_ticks, 9);
  EXPECT_EQ(y_ticks, 9);
  EXPECT_EQ(majors, 10);
  delglb();

  output_.clear();
  open("GKSK", "cross.met");
  system(0, 1, 0.5, 0, 1, 0.5, false);
  run([] {
    xcross();
    ycross();
  });
  close();
  EXPECT_FALSE(warned()) << output_;
  EXPECT_TRUE(segments().empty());
}

// Single axes at level 1: xaxis(0, 10, 0, 2, 1000, "X", 0, 400, 1800)
// labels 0 .. 10 below the line starting at (400, 1800) with its name
// under them; yaxis with flip 1 labels to the left; xaxlg takes exponents.
TEST_F(GridTest, SingleAxes) {
  open("PDF", "single.pdf", true);
  run([] {
    xaxis(0, 10, 0, 2, 1000, "Xname", 0, 400, 1800);
    yaxis(0, 5, 0, 1, 801, "Yname", 1, 300, 1600);
    xaxlg(0, 3, 0, 1, 901, "", 1, 700, 400);
  });
  EXPECT_EQ(getlev(), 1);
  close();
  EXPECT_FALSE(warned()) << output_;
  const double h = h_pt(), d = 48 * scale_;
  std::vector<PdfWord> below, left, above;
  bool xname = false, yname = false;
  for (const PdfWord &w : pdf_words(file_)) {
    if (w.text == "Xname") {
      xname = true;
      EXPECT_GT(w.y0, pt_y(1800) + d + h);
    } else if (w.text == "Yname") {
      yname = true;
      EXPECT_LT(w.x1, pt_x(300) - d - h);
    } else if (w.y0 > pt_y(1800)) {
      below.push_back(w);
    } else if (w.x1 < pt_x(300)) {
      left.push_back(w);
    } else if (w.y1 < pt_y(400)) {
      above.push_back(w);
    }
  }
  EXPECT_TRUE(xname && yname);
  std::sort(below.begin(), below.end(), [](const PdfWord &p, const PdfWord &q) { return p.x0 < q.x0; });
  ASSERT_EQ(below.size(), 6u);
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(below[k].text, std::to_string(2 * k) + ".0");
    EXPECT_NEAR(below[k].cx(), pt_x(400 + 2 * k * 999 / 10.0), 0.5 * h);
    EXPECT_NEAR(below[k].y0, pt_y(1800) + d, 0.4 * h);
  }
  std::sort(left.begin(), left.end(), [](const PdfWord &p, const PdfWord &q) { return p.y0 > q.y0; });
  ASSERT_EQ(left.size(), 6u);
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(left[k].text, std::to_string(k) + ".0");
    EXPECT_NEAR(left[k].cy(), pt_y(1600 - k * 800 / 5.0), 0.5 * h);
    EXPECT_NEAR(left[k].x1, pt_x(300) - d, 0.4 * h);
  }
  std::sort(above.begin(), above.end(), [](const PdfWord &p, const PdfWord &q) { return p.x0 < q.x0; });
  ASSERT_EQ(above.size(), 4u);
  const char *powers[] = {"1.0", "10.0", "100.0", "1000.0"};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(above[k].text, powers[k]);
    EXPECT_NEAR(above[k].cx(), pt_x(700 + k * 300), 0.5 * h);
  }
}

// Bad scalings and lengths of single axes: the warnings of the parameter
// check and nothing drawn.
TEST_F(GridTest, SingleAxisFailures) {
  open("GKSK", "single.met");
  run([] {
    xaxis(0, 0, 0, 2, 1000, "X", 0, 400, 1800);
    yaxis(0, 10, 0, 0, 1000, "Y", 0, 400, 1800);
    xaxlg(0, 3, 0, 1, 1, "X", 0, 400, 1800);
  });
  close();
  EXPECT_EQ(count("Warning 10: Begin and end of scaling are equal in xaxis"), 1) << output_;
  EXPECT_EQ(count("Warning 9: Step equal zero in yaxis"), 1) << output_;
  EXPECT_EQ(count("Warning 11: Axis length < 2 in xaxlg"), 1) << output_;
  EXPECT_TRUE(segments().empty());
}
