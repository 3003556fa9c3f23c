// Quick plots: the screen they default to is refused until graphics windows
// exist; after metafl they write whole PDF files that qpdf accepts, with
// the axes scaled from the data or fixed by qplscl (read back with
// pdftotext); qplcrv builds one plot over several calls (the curves found
// in a Poppler render); data series without values draw nothing; qplclr
// scales from the finite values of its matrix.
#include <dirent.h>

#include <algorithm>
#include <cmath>
#include <functional>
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

// Without metafl the quick plots choose the screen: with no display and no
// event script the plot is drawn into a window kept in memory and the end of
// plot wait ends by itself, without a file.
TEST_F(QuickPlotTest, ScreenRunsWithoutADisplay) {
  unsetenv("DISPLAY");
  unsetenv("KELVOR_EVENTS");
  const std::function<void()> plots[] = {[&] { qplot(x_, y_, 50); }, [&] { qplbar(y_, 50); },
                                         [&] { qplpie(x_ + 1, 5); }};
  for (const auto &plot : plots) {
    output_.clear();
    testing::internal::CaptureStderr();
    run(plot);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "[kelvor] no more input\n");
    // The data's own warnings (bars below the scaling) come as on any device.
    EXPECT_EQ(count("Warning 210"), 0) << output_;
    EXPECT_EQ(count("Warning 154"), 0) << output_;
    EXPECT_EQ(count("Fileformat: CONS"), 1) << output_;
    EXPECT_EQ(getlev(), 0);
    EXPECT_TRUE(files_here().empty());
    delglb();
  }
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
    qplbar(y_, 0);
    qplpie(nullptr, 3);
  });
  EXPECT_EQ(count("Warning 2: Incorrect parameter in qplot!   ( 0)"), 1) << output_;
  EXPECT_EQ(count("Warning 2: Incorrect parameter in qplsca!   ( -3)"), 1) << output_;
  EXPECT_EQ(count("Warning 2: Incorrect parameter in qplcrv!   ( 0)"), 1) << output_;
  EXPECT_EQ(count("Warning 2: Incorrect parameter in qplot!   ( 5)"), 1) << output_;
  EXPECT_EQ(count("Warning 2: Incorrect parameter in qplbar!   ( 0)"), 1) << output_;
  EXPECT_EQ(count("Warning 2: Incorrect parameter in qplpie!   ( 3)"), 1) << output_;
  EXPECT_EQ(count("<<<< Warning"), 6) << output_;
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
  EXPECT_EQ(count("Warning 25: Minimum equal maximum (added -1 and +1) in qplsca"), 2) << output_;
  EXPECT_EQ(count("<<<< Warning"), 2) << output_;
  EXPECT_EQ(current_global_state()->marker_increment, -1);
  std::string check;
  EXPECT_EQ(run_command("qpdf --check scatter.pdf", &check), 0) << check;
}

// qplbar in an open plot: one solid bar per value at the positions 1 .. m,
// each labelled above with its value; beyond 100 values warning 112 and the
// first 100 bars (the values after them, far larger, do not reach the
// scaling).  All values negative: the y data range is 0 .. 0.
TEST_F(QuickPlotTest, BarGraph) {
  struct Case {
    int n, bars;
  };
  for (const Case &c : {Case{5, 5}, Case{150, 100}}) {
    SCOPED_TRACE(c.n);
    output_.clear();
    open("PDF", "bars.pdf");
    axspos(200, 1800);
    axslen(1600, 1400);
    std::vector<double> values;
    for (int i = 0; i < c.n; ++i) values.push_back(i < 100 ? i % 5 + 1 : 1e6);
    run([&] { qplbar(values.data(), c.n); });
    EXPECT_EQ(getlev(), 0);
    EXPECT_EQ(count("Warning 112: Too many points in qplbar"), c.n > 100 ? 1 : 0) << output_;
    EXPECT_EQ(count("<<<< Warning"), c.n > 100 ? 1 : 0) << output_;
    std::string check;
    EXPECT_EQ(run_command("qpdf --check bars.pdf", &check), 0) << check;

    // The bars crossing a row just above the x axis, inside the y axes (the
    // last bar reaches the right one).
    GreyImage image = render();
    ASSERT_TRUE(image.ok());
    std::vector<double> centres;
    int from = -1;
    for (int x = 204; x <= 1795; ++x) {
      const bool on = image.at(col(x), row(1790)) < 128;
      if (on && from < 0) from = x;
      if ((!on || x == 1795) && from >= 0) centres.push_back((from + x - 1) / 2.0), from = -1;
    }
    ASSERT_EQ(static_cast<int>(centres.size()), c.bars) << ::testing::PrintToString(centres);
    if (c.n > 5) continue;
    // Equal steps, the tops rising with the values, the labels above them.
    const double step = centres[1] - centres[0];
    std::vector<double> tops;
    for (double x : centres) {
      double y = 1790;
      while (y > 400 && image.at(col(x), row(y - 1)) < 128) --y;
      tops.push_back(y);
    }
    for (int k = 0; k < 5; ++k) {
      SCOPED_TRACE(k);
      EXPECT_NEAR(centres[k] - centres[0], k * step, 1.5);
      if (k > 0) EXPECT_NEAR(tops[k - 1] - tops[k], tops[0] - tops[1], 1.5);
      const PdfWord *label = nullptr;
      const std::vector<PdfWord> words = pdf_words(file_);
      for (const PdfWord &w : words)
        if (w.text == std::to_string(k + 1) + ".0") label = &w;
      ASSERT_TRUE(label);
      EXPECT_NEAR(label->cx(), pt_x(centres[k]), 0.5 * h_pt());
      EXPECT_LT(label->y1, pt_y(tops[k]));
      EXPECT_GT(label->y1, pt_y(tops[k]) - 2 * h_pt());
    }
    delglb();
  }

  output_.clear();
  pdf("negative.pdf");
  const double negative[3] = {-1, -2, -3};
  run([&] { qplbar(negative, 3); });
  EXPECT_EQ(count("Warning 25: Minimum equal maximum (added -1 and +1) in qplbar"), 1) << output_;
  EXPECT_EQ(getlev(), 0);
}

// qplpie: the segments filled without labels, then outlined with the data
// values outside the pie, each value once.
TEST_F(QuickPlotTest, PieChart) {
  open("PDF", "pie.pdf");
  axspos(500, 1500);
  axslen(1001, 1001);
  const double values[5] = {1, 2, 3, 4, 5};
  run([&] { qplpie(values, 5); });
  EXPECT_EQ(getlev(), 0);
  EXPECT_FALSE(warned()) << output_;
  std::string check;
  EXPECT_EQ(run_command("qpdf --check pie.pdf", &check), 0) << check;

  const double cx = 1000, cy = 1000, r = 500, pi = 3.14159265358979323846;
  std::vector<std::string> texts;
  for (const PdfWord &w : pdf_words(file_)) {
    texts.push_back(w.text);
    EXPECT_GT(std::hypot(w.cx() - pt_x(cx), w.cy() - pt_y(cy)), r * scale_) << w.text;
  }
  EXPECT_EQ(sorted(texts), sorted({"1.0", "2.0", "3.0", "4.0", "5.0"}));

  // Filled inside (the lightest colour, yellow, is still grey 226), and
  // an outline on the rim.
  GreyImage image = render();
  ASSERT_TRUE(image.ok());
  for (int d = 0; d < 360; d += 5) {
    const double c = std::cos(d * pi / 180), s = std::sin(d * pi / 180);
    EXPECT_LT(image.at(col(cx + 0.5 * r * c), row(cy - 0.5 * r * s)), 240) << d;
    EXPECT_TRUE(ink(image, cx + r * c, cy - r * s)) << d;
    EXPECT_FALSE(ink(image, cx + (r + 8) * c, cy - (r + 8) * s, 2)) << d;
  }
}

// qplclr takes its z range from the finite values, as qplcon does: one NaN
// or infinity among them leaves the axes, the colour bar and its labels as
// they are without it, and the picture changes only round that cell.
TEST_F(QuickPlotTest, ColourPlotScalesFromTheFiniteValues) {
  const int nx = 20, ny = 15, bad_i = 7, bad_j = 6;
  std::vector<double> z(nx * ny);
  for (int i = 0; i < nx; ++i)
    for (int j = 0; j < ny; ++j) z[i * ny + j] = i + 2.0 * j;
  auto plot = [&](const char *file, double bad) {
    output_.clear();
    std::vector<double> zb = z;
    if (bad != 0) zb[bad_i * ny + bad_j] = bad;
    pdf(file);
    run([&] { qplclr(zb.data(), nx, ny); });
    EXPECT_FALSE(warned()) << output_;
    std::string check;
    EXPECT_EQ(run_command(std::string("qpdf --check ") + file, &check), 0) << check;
    return render_pdf(file, 72);
  };
  const GreyImage clean = plot("clean.pdf", 0);
  ASSERT_TRUE(clean.ok());
  const std::vector<std::string> words = sorted_words("clean.pdf");
  ASSERT_GT(words.size(), 10u);
  for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    SCOPED_TRACE(bad);
    const GreyImage got = plot("bad.pdf", bad);
    ASSERT_TRUE(got.ok());
    ASSERT_EQ(got.pixels.size(), clean.pixels.size());
    EXPECT_EQ(sorted_words("bad.pdf"), words);
    // The pixels that changed lie within one cell's box.
    int box[4] = {got.width, got.height, -1, -1};
    for (int y = 0; y < got.height; ++y)
      for (int x = 0; x < got.width; ++x)
        if (std::abs(got.at(x, y) - clean.at(x, y)) > 8)
          box[0] = std::min(box[0], x), box[1] = std::min(box[1], y), box[2] = std::max(box[2], x),
          box[3] = std::max(box[3], y);
    EXPECT_LE(box[2] - box[0], got.width / nx) << box[0] << " " << box[2];
    EXPECT_LE(box[3] - box[1], got.height / ny) << box[1] << " " << box[3];
  }
}
