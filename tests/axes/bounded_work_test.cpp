// Work that grows with an argument the routines accept: data spanning many
// decades, grids of millions of lines, Smith-chart lines of millions of
// points, frames of millions of circles or rectangles.  Each must finish in
// a moment and draw what the same call draws with a moderate argument that
// shows the same: lines that meet on one plot unit or lie off the page are
// not walked one by one.
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "axes/axis_render.h"
#include "raster/image_check.h"
#include "support/test_support.h"

namespace {

constexpr double kLimit = 5.0;  // seconds, with room for the sanitizers

// A square PNG page with an axis system of 1200 x 1200 plot units.
void png_plot(const char *file, const std::function<void()> &draw) {
  capture_stdout([&] {
    metafl("PNG");
    setfil(file);
    filmod("DELE");
    page(2001, 2001);
    kelini();
    axspos(400, 1600);
    axslen(1200, 1200);
    draw();
    if (getlev() >= 2) endgrf();
    kelfin();
  });
}

// The calls with a huge and with a moderate argument draw the same, the
// huge one within the time limit.
void expect_same_drawing(const std::function<void(int)> &draw, int huge, int moderate) {
  const double t = seconds([&] { png_plot("huge.png", [&] { draw(huge); }); });
  EXPECT_LT(t, kLimit);
  png_plot("moderate.png", [&] { draw(moderate); });
  const DecodedImage a = pil_decode("huge.png"), b = pil_decode("moderate.png");
  ASSERT_TRUE(a.ok() && b.ok());
  EXPECT_EQ(stray_pixels(a, b), 0);
  EXPECT_EQ(stray_pixels(b, a), 0);
}

void polar_system() { grafp(10, 0, 2, 0, 30); }

void smith_chart() {
  const double re[3] = {0.5, 1, 2}, im[3] = {0.5, 1, 2};
  grafr(re, 3, im, 3);
}

void legend_of_one_curve() {
  char buffer[40];
  legini(buffer, 1, 10);
  leglin(buffer, "curve", 1);
  legend(buffer, 3);
}

}  // namespace

// Data spanning 1e56 to 1e300: the quick plots and graf choose a step of
// the data's own decade, so that each axis has a handful of labels.
TEST_F(KelvorTest, AutomaticScalingOfHugeRanges) {
  for (double top : {1e56, 1e57, 1e300}) {
    SCOPED_TRACE(top);
    const double x[3] = {0, 1, top}, y[3] = {0, 1, 2};
    const std::function<void()> plots[] = {[&] { qplot(x, y, 3); }, [&] { qplsca(x, y, 3); },
                                           [&] { qplbar(x, 3); }, [&] {
                                             kelini();
                                             hwfont();
                                             setscl(x, 3, "XY");
                                             graf(0, 0, 0, 0, 0, 0, 0, 0);
                                             endgrf();
                                             kelfin();
                                           }};
    for (const auto &plot : plots) {
      const double t = seconds([&] {
        capture_stdout([&] {
          metafl("PDF");
          setfil("scaled.pdf");
          filmod("DELE");
          plot();
        });
      });
      EXPECT_LT(t, kLimit);
      const size_t words = pdf_words("scaled.pdf").size();
      EXPECT_GT(words, 4u);
      EXPECT_LT(words, 40u);
    }
  }
}

// Grid lines closer than one plot unit: every plot unit of the axis system
// is covered, as with as many lines as the axis has units.
TEST_F(KelvorTest, GridsOfMillionsOfLines) {
  expect_same_drawing(
      [](int n) {
        graf(0, 10, 0, 2, 0, 10, 0, 2);
        grid(n, n);
      },
      INT_MAX, 2000);
  expect_same_drawing(
      [](int n) {
        graf(-10, 10, -10, 5, -10, 10, -10, 5);
        grdpol(n, n);
      },
      INT_MAX, 20000);
  expect_same_drawing(
      [](int n) {
        polar_system();
        grid(n, n);
      },
      INT_MAX, 20000);
}

// Smith-chart lines of millions of points follow the same arcs as lines of
// many thousands.
TEST_F(KelvorTest, SmithChartLinesOfMillionsOfPoints) {
  expect_same_drawing(
      [](int n) {
        smith_chart();
        gridre(1, -5, 5, n);
        gridim(1, 0, 5, n);
      },
      INT_MAX, 200000);
}

// Frames of the int range around polar systems, Smith charts and legends:
// the circles and rectangles beyond the page (outwards), or past the
// centre (inwards), are not drawn one by one.
TEST_F(KelvorTest, FramesOfTheIntRange) {
  for (int sign : {1, -1}) {
    SCOPED_TRACE(sign);
    expect_same_drawing(
        [](int n) {
          frame(n);
          polar_system();
          legend_of_one_curve();
        },
        sign > 0 ? INT_MAX : INT_MIN, sign * 4000);
    expect_same_drawing(
        [](int n) {
          frame(n);
          smith_chart();
        },
        sign > 0 ? INT_MAX : INT_MIN, sign * 4000);
  }
}

// Label steps so small that the labels outnumber ten times the plot units
// of the page: the axis systems refuse them at once with warning 2, as they
// refuse a step of zero, and stay closed.
TEST_F(KelvorTest, LabelStepsFinerThanThePageAreRefused) {
  struct Case {
    const char *warning;
    void (*open)();
  } cases[] = {
      {"Warning 2: Incorrect parameter in graf!", [] { graf(0, 10, 0, 1e-9, 0, 10, 0, 2); }},
      {"Warning 2: Incorrect parameter in graf!", [] { graf(0, 1, 0, 0.5, 1, 0, 1, -1e-12); }},
      {"Warning 2: Incorrect parameter in graf3d!", [] { graf3d(0, 1, 0, 0.5, 0, 1, 0, 0.5, 0, 1e6, 0, 1e-3); }},
      {"Warning 2: Incorrect parameter in graf3!", [] { graf3(0, 1, 0, 0.5, 0, 1, 0, 0.5, 0, 1, 0, 1e-9); }},
      {"Warning 2: Incorrect parameter in grafp!", [] { grafp(1, 0, 0.5, 0, 1e-9); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.warning);
    std::string out;
    const double t = seconds([&] {
      out = capture_stdout([&] {
        metafl("PDF");
        setfil("refused.pdf");
        filmod("DELE");
        kelini();
        c.open();
        EXPECT_EQ(getlev(), 1);
        kelfin();
      });
    });
    EXPECT_LT(t, kLimit);
    EXPECT_NE(out.find(c.warning), std::string::npos) << out;
  }
  // Labels closer than the plot units of the axis, within ten per plot
  // unit of the page, are still drawn, and in time.
  std::string out;
  const double t = seconds([&] {
    out = capture_stdout([] {
      metafl("PDF");
      setfil("dense.pdf");
      filmod("DELE");
      kelini();
      graf(0, 20000, 0, 1, 0, 10, 0, 2);
      EXPECT_EQ(getlev(), 2);
      kelfin();
    });
  });
  EXPECT_LT(t, kLimit);
  EXPECT_EQ(out.find("<<<< Warning"), std::string::npos) << out;
}
