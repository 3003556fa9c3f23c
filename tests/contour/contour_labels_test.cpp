// Labelled contour lines: the label texts read back from the PDF lie on the
// lines, a thick line repeats its gaps in every pass with one text, concrv
// labels a caller's curve, the label settings check their values, and
// qplcon makes a whole plot.
#include <cmath>
#include <string>
#include <vector>

#include "axes/chart_fixture.h"
#include "contour/contour.h"

namespace {

class ContourLabelTest : public ChartTest {
 protected:
  static constexpr int kX = 300, kY = 1700, kLen = 1400;

  void system(const char *format, const char *file) {
    open(format, file, std::string(format) == "PDF");
    run([] {
      axspos(kX, kY);
      axslen(kLen, kLen);
      graf(-1.0, 1.0, -1.0, 0.5, -1.0, 1.0, -1.0, 0.5);
    });
  }
  // The circle x^2 + y^2 = level on a 41 x 41 grid, labelled with its value.
  void labelled_circle(double level, int thickness) {
    for (int i = 0; i < 41; ++i) gx_.push_back(-1.0 + i / 20.0);
    for (int i = 0; i < 41; ++i)
      for (int j = 0; j < 41; ++j) gz_.push_back(gx_[i] * gx_[i] + gx_[j] * gx_[j]);
    run([&] {
      labels("FLOAT", "CONTUR");
      thkcrv(thickness);
      contur(gx_.data(), 41, gx_.data(), 41, gz_.data(), level);
    });
  }
  // Words inside the axis rectangle (the axis labels lie outside).
  bool inside(const PdfWord &w) const {
    const double x = plot_x(w.cx()), y = plot_y(w.cy());
    return x > kX + 20 && x < kX + kLen - 20 && y < kY - 20 && y > kY - kLen + 20;
  }
  // Plot position of a PDF point.
  double plot_x(double pt) const { return pt / scale_; }
  double plot_y(double pt) const { return kPage - (media_height_ - pt) / scale_; }
  std::vector<double> gx_, gz_;
};

TEST_F(ContourLabelTest, LabelTextsLieOnTheLinesAndThickLinesRepeatTheGaps) {
  system("PDF", "labels.pdf");
  labelled_circle(0.5, 1);
  const double h = st_->char_height;
  close();
  EXPECT_FALSE(warned()) << output_;
  ASSERT_EQ(run_command("qpdf --check labels.pdf"), 0);
  const std::vector<PdfWord> words = pdf_words("labels.pdf");
  // The centre of the system and the circle's radius in plot units.
  const double cx = kX + (kLen - 1) / 2.0, cy = kY - (kLen - 1) / 2.0;
  const double r = std::sqrt(0.5) * (kLen - 1) / 2.0;
  int on_line = 0;
  for (const PdfWord &w : words) {
    if (w.text != "0.5" || !inside(w)) continue;
    const double d = std::hypot(plot_x(w.cx()) - cx, plot_y(w.cy()) - cy);
    EXPECT_NEAR(d, r, 0.75 * h) << w.cx() << " " << w.cy();
    ++on_line;
  }
  // 100 plot units to the first label, then one every 500 units of line.
  EXPECT_GE(on_line, 3);
  EXPECT_LE(on_line, static_cast<int>(2 * M_PI * r / 500) + 1);

  // Thick lines: the passes keep the gaps and write the text once.
  auto drawn = [&](int thickness, int *texts) {
    system("GKSK", "labels.met");
    labelled_circle(0.5, thickness);
    close();
    system("PDF", "thick.pdf");
    labelled_circle(0.5, thickness);
    close();
    *texts = 0;
    for (const PdfWord &w : pdf_words("thick.pdf")) *texts += w.text == "0.5" && inside(w);
    file_ = "labels.met";
    return segments().size();
  };
  int thin_texts, thick_texts;
  const size_t axes = [&] {
    system("GKSK", "labels.met");
    close();
    return segments().size();
  }();
  const double thin = static_cast<double>(drawn(1, &thin_texts) - axes);
  const double thick = static_cast<double>(drawn(3, &thick_texts) - axes);
  EXPECT_EQ(thick_texts, thin_texts);
  EXPECT_EQ(thin_texts, on_line);
  EXPECT_GT(thick / thin, 2.5);
  EXPECT_LT(thick / thin, 3.5);
}

TEST_F(ContourLabelTest, ConcrvLabelsACurveAndLeavesTheAngleAtZero) {
  system("PDF", "curve.pdf");
  std::vector<double> x, y;
  for (int k = 0; k <= 200; ++k) {
    x.push_back(-0.9 + 1.8 * k / 200);
    y.push_back(0.3);
  }
  run([&] {
    labels("CONLAB", "CONTUR");
    conlab("abcdefghijklmnopqrstuvwxyz");
    angle(30);
    concrv(x.data(), y.data(), static_cast<int>(x.size()), 2.5);
  });
  EXPECT_EQ(st_->text_angle, 0);
  EXPECT_EQ(std::string(st_->contour_label_text), "abcdefghijklmnopqrst");
  const double h = st_->char_height;
  close();
  // The line y = 0.3 lies 0.65 of the axis length above its bottom.
  const double line_y = kY - 0.65 * (kLen - 1);
  int texts = 0;
  for (const PdfWord &w : pdf_words("curve.pdf")) {
    if (w.text != "abcdefghijklmnopqrst") continue;
    EXPECT_NEAR(plot_y(w.cy()), line_y, 0.75 * h);
    ++texts;
  }
  EXPECT_GE(texts, 1);
}

TEST_F(ContourLabelTest, SettingsRefuseValuesOutsideTheirRanges) {
  system("GKSK", "settings.met");
  run([] {
    conmod(-0.1, 2.0);
    conmod(0.5, 1.0);
    congap(-1.0);
    conang(361.0);
  });
  EXPECT_EQ(count("Warning 2: Incorrect parameter in conmod!"), 2) << output_;
  EXPECT_EQ(count("Warning 2: Incorrect parameter in congap!"), 1);
  EXPECT_EQ(count("Warning 2: Incorrect parameter in conang!"), 1);
  EXPECT_EQ(st_->contour_label_margin, 0.5);
  EXPECT_EQ(st_->contour_label_arc_ratio, 1.5);
  EXPECT_EQ(st_->contour_label_gap, 0.5);
  EXPECT_EQ(st_->contour_label_max_bend, 5.0);
  run([] {
    conmod(0.0, 1.25);
    congap(0.0);
    conang(360.0);
  });
  EXPECT_EQ(st_->contour_label_arc_ratio, 1.25);
  EXPECT_EQ(st_->contour_label_max_bend, 360.0);
}

TEST_F(ContourLabelTest, QplconMakesAWholePlotAndRefusesAnEmptyMatrix) {
  std::vector<double> z;
  for (int i = 0; i < 30; ++i)
    for (int j = 0; j < 20; ++j) z.push_back(std::sin(i / 5.0) * std::cos(j / 4.0));
  metafl("PDF");
  setfil("quick.pdf");
  run([&] { qplcon(z.data(), 0, 20, 5); });
  EXPECT_EQ(count("Warning 2: Incorrect parameter in qplcon!   ( 0)"), 1) << output_;
  EXPECT_EQ(getlev(), 0);
  EXPECT_FALSE(file_exists("quick.pdf"));
  run([&] { qplcon(z.data(), 30, 20, 0); });
  EXPECT_EQ(count("Warning 113: Bad number of levels in qplcon!"), 1) << output_;
  EXPECT_EQ(getlev(), 0);
  ASSERT_EQ(run_command("qpdf --check quick.pdf"), 0);
  int labelled = 0;
  for (const PdfWord &w : pdf_words("quick.pdf")) labelled += w.text.find('.') != std::string::npos;
  EXPECT_GT(labelled, 3);
}

}  // namespace
