// Quick plots: the screen they default to is refused until graphics windows
// exist; after metafl they write whole PDF files that qpdf accepts, with
// the axes scaled from the data or fixed by qplscl (read back with
// pdftotext); qplcrv builds one plot over several calls (the curves found
// in a Poppler render); data series without values draw nothing.
#include <dirent.h>

#include <algorithm>
#include <string>
#include <vector>

#include "axes/chart_fixture.h"

namespace {

std::vector<std::string> files_here() {
  std::vector<std::string> names;
  if (DIR *d = opendir(".")) {
    while (dirent *e = readdir(d))
      if (e->d_name[0] != '.') names.push_back(e->d_name);
    closedir(d);
  }
  return names;
}

std::vector<std::string> sorted_words(const std::string &file) {
  std::vector<std::string> texts;
  for (const PdfWord &w : pdf_words(file)) texts.push_back(w.text);
  std::sort(texts.begin(), texts.end());
  return texts;
}

std::vector<std::string> sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

class QuickPlotTest : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    for (int i = 0; i < 50; ++i) x_[i] = i, y_[i] = i % 5 - 2;
  }
  void pdf(const char *file) {
    file_ = file;
    metafl("PDF");
    setfil(file);
    filmod("DELE");
  }
  double x_[50], y_[50];
};

}  // namespace

// Without metafl the quick plots choose the screen, which kelini refuses:
// warning 210 and nothing else, no file, level 0.
TEST_F(QuickPlotTest, ScreenIsRefused) {
  run([&] { qplot(x_, y_, 50); });
  EXPECT_EQ(count("Warning 210: Output device not available in kelini!   (CONS)"), 1) << output_;
  EXPECT_EQ(count("<<<< Warning"), 1) << output_;
  EXPECT_EQ(getlev(), 0);
  EXPECT_TRUE(files_here().empty());
}

// After metafl("PDF") a whole plot: automatic scaling from the data, or the
// scaling fixed by qplscl for the axes it names until XRESET or RESET; the
// fixed scaling outlives kelini.
TEST_F(QuickPlotTest, ScalingFromDataOrFixed) {
  const std::vector<std::string> y_labels = {"-2", "-1", "0", "1", "2"};
  const std::vector<std::string> x_auto = {"0", "10", "20", "30", "40"};
  const std::vector<std::string> x_fixed = {"0.0", "20.0", "40.0", "60.0", "80.0", "100.0"};
  struct Case {
    const char *name;
    void (*setup)();
    const std::vector<std::string> &x;
    bool x_fixed_after;
  };
  const Case cases[] = {{"automatic", [] {}, x_auto, false},
                        {"fixed x", [] { qplscl(0, 100, 0, 20, "X"); }, x_fixed, true},
                        {"still fixed", [] {}, x_fixed, true},
                        {"x reset", [] { qplscl(0, 0, 0, 0, "XRESET"); }, x_auto, false},
                        {"reset", [] {
                           qplscl(0, 100, 0, 20, "XY");
                           qplscl(0, 0, 0, 0, "RESET");
                         },
                         x_auto, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    output_.clear();
    pdf("quick.pdf");
    run([&] {
      c.setup();
      qplot(x_, y_, 50);
    });
    EXPECT_FALSE(warned()) << output_;
    EXPECT_EQ(getlev(), 0);
    std::string check;
    EXPECT_EQ(run_command("qpdf --check quick.pdf", &check), 0) << check;
    std::vector<std::string> expected = y_labels;
    expected.insert(expected.end(), c.x.begin(), c.x.end());
    EXPECT_EQ(sorted_words("quick.pdf"), sorted(expected));
    EXPECT_EQ(current_global_state()->quick_scale_fixed[0], c.x_fixed_after ? 1 : 0);
    EXPECT_EQ(current_global_state()->quick_scale_fixed[1], 0);
  }
}

// A series of no values gives warning 2 and no plot: no file is opened.
TEST_F(QuickPlotTest, NoValuesNoPlot) {
  pdf("empty.pdf");
  run([&] {
    qplot(x_, y_, 0);
    qplsca(x_, y_, -3);
    qplcrv(x_, y_, 0, "FIRS");
    qplot(nullptr, y_, 5);
  });
  EXPECT_EQ(count("Warning 2: Incorrect parameter in qplot!   ( 0)"), 1) << output_;
  EXPECT_EQ(count("Warning 2: Incorrect parameter in qplsca!   ( -3)"), 1) << output_;
  EXPECT_EQ(count("Warning 2: Incorrect parameter in qplcrv!   ( 0)"), 1) << output_;
  EXPECT_EQ(count("Warning 2: Incorrect parameter in qplot!   ( 5)"), 1) << output_;
  EXPECT_EQ(count("<<<< Warning"), 4) << output_;
  EXPECT_EQ(getlev(), 0);
  EXPECT_TRUE(files_here().empty());
}

// qplcrv: FIRS opens the plot and its axis system, NEXT adds curves, LAST
// adds the last one and closes the plot; all four curves are in the render.
// NEXT without an open axis system and unknown keywords are refused.
TEST_F(QuickPlotTest, CurveOverSeveralCalls) {
  pdf("several.pdf");
  page(kPage + 1, kPage + 1);
  const double xs[2] = {0, 10}, diagonal[2] = {0, 5};
  run([&] { qplcrv(xs, diagonal, 2, "FIRS"); });
  ASSERT_EQ(getlev(), 2) << output_;
  st_ = current_global_state();
  scale_ = st_->plot_to_pixel_scale;
  media_height_ = st_->pdf_state->media_height;
  const double mid = xposn(5);
  std::vector<double> rows;
  for (int k = 1; k <= 3; ++k) rows.push_back(yposn(k));
  const double diagonal_mid = yposn(2.5);
  for (int k = 1; k <= 3; ++k) {
    const double level[2] = {static_cast<double>(k), static_cast<double>(k)};
    run([&] { qplcrv(xs, level, 2, k < 3 ? "NEXT" : "LAST"); });
  }
  EXPECT_EQ(getlev(), 0);
  EXPECT_FALSE(warned()) << output_;
  GreyImage image = render();
  ASSERT_TRUE(image.ok());
  EXPECT_TRUE(ink(image, mid, diagonal_mid));
  for (double y : rows) {
    EXPECT_TRUE(ink(image, mid, y)) << y;
    EXPECT_FALSE(ink(image, mid, y + 40, 3)) << y;
  }

  run([&] {
    qplcrv(xs, diagonal, 2, "NEXT");
    qplcrv(xs, diagonal, 2, "LAST");
    qplcrv(xs, diagonal, 2, "MIDD");
  });
  EXPECT_EQ(count("Warning 3: Incorrect level in qplcrv"), 2) << output_;
  EXPECT_EQ(count("Warning 2: Incorrect parameter in qplcrv!   (MIDD)"), 1) << output_;
}

// qplsca draws symbols only, so that even a single point is shown (the
// scaling widens its empty ranges); the marker setting it made stays until
// the next kelini.
TEST_F(QuickPlotTest, ScatterPlot) {
  pdf("scatter.pdf");
  run([&] { qplsca(x_, y_, 1); });
  EXPECT_EQ(getlev(), 0);
  EXPECT_EQ(count("Warning 25: Minimum equal maximum (added -1 and +1) in setscl"), 2) << output_;
  EXPECT_EQ(count("<<<< Warning"), 2) << output_;
  EXPECT_EQ(current_global_state()->marker_increment, -1);
  std::string check;
  EXPECT_EQ(run_command("qpdf --check scatter.pdf", &check), 0) << check;
}
