// The axis system read back by real consumers: label texts and their places
// from pdftotext, ticks and stroke-font labels in Poppler renders, and the
// same system in PDF, EPS and SVG rendered alike.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "axes/axis_render.h"
#include "kernel/kernel.h"
#include "support/test_support.h"

namespace {

// The axis rectangle of these tests on a square page of 2000 plot units.
constexpr int kPageSize = 2000;
constexpr int kAxisX = 400, kAxisY = 1500, kAxisW = 1200, kAxisH = 1000;

class AxisRenderTest : public KelvorTest {
 protected:
  // Opens a plot of the format on the square page; device fonts for the
  // labels when asked.
  void open(const char *format, const char *file, bool helvetica) {
    metafl(format);
    setfil(file);
    filmod("DELE");
    page(kPageSize + 1, kPageSize + 1);
    capture_stdout([] { kelini(); });
    st_ = current_global_state();
    ASSERT_NE(st_, nullptr);
    ASSERT_EQ(st_->level, 1);
    if (helvetica) psfont("Helvetica");
    axspos(kAxisX, kAxisY);
    axslen(kAxisW, kAxisH);
    output_.clear();
    scale_ = st_->plot_to_pixel_scale;
    if (st_->device_code == kDevPdf) media_height_ = st_->pdf_state->media_height;
    height_ = st_->char_height;
  }
  void close() { output_ += capture_stdout([] { kelfin(); }); }

  // Page points (from the upper-left corner) of a PDF plot position.
  double pt_x(double x) const { return x * scale_; }
  double pt_y(double y) const { return media_height_ - (kPageSize - y) * scale_; }
  double h_pt() const { return height_ * scale_; }
  // Render pixels of a plot position at px pixels per plot unit.
  int col(double x, double px) const { return static_cast<int>(std::lround(x * px)); }
  int row(double y, double px) const { return static_cast<int>(std::lround(pt_y(y) * px / scale_)); }

  GlobalState *st_ = nullptr;
  double scale_ = 0, media_height_ = 0;
  int height_ = 0;
  std::string output_;
};

// Plot positions of user values along the test's axes (exponents on
// logarithmic axes).
double x_at(double v, double a, double e) { return kAxisX + (v - a) * (kAxisW - 1) / (e - a); }
double y_at(double v, double a, double e) { return kAxisY - (v - a) * (kAxisH - 1) / (e - a); }

struct LabelCase {
  const char *name;
  std::function<void()> setup;
  double x[4], y[4];
  std::vector<std::string> x_labels, y_labels;
  bool x_centred_on_base;            // raised labels centre their "10"
  std::vector<double> x_major, x_minor, y_major, y_minor;  // tick values
};

std::vector<double> range(double from, double to, double step) {
  std::vector<double> v;
  for (double x = from; x <= to + 1e-9 * std::fabs(step); x += step) v.push_back(x);
  return v;
}

// Logarithmic minor ticks: k * 10^j for k = 2..9 inside the exponent range.
std::vector<double> log_minor(double a, double e) {
  std::vector<double> v;
  for (int j = static_cast<int>(std::floor(a)); j <= static_cast<int>(std::ceil(e)); ++j)
    for (int k = 2; k <= 9; ++k) {
      const double x = j + std::log10(static_cast<double>(k));
      if (x >= a && x <= e) v.push_back(x);
    }
  return v;
}

std::vector<LabelCase> label_cases() {
  std::vector<LabelCase> cases;
  cases.push_back({"linear", [] {}, {0, 10, 0, 2}, {0, 5, 0, 1},
                   {"0.0", "2.0", "4.0", "6.0", "8.0", "10.0"}, {"0.0", "1.0", "2.0", "3.0", "4.0", "5.0"}, false,
                   range(0, 10, 2), range(1, 9, 2), range(0, 5, 1), range(0.5, 4.5, 1)});
  cases.push_back({"logarithmic",
                   [] {
                     scale("LOG", "XY");
                     labels("LOG", "XY");
                     digits(-1, "XY");
                   },
                   {0, 3, 0, 1}, {-1, 2, -1, 1},
                   {"10^0", "10^1", "10^2", "10^3"}, {"10^-1", "10^0", "10^1", "10^2"}, true,
                   range(0, 3, 1), log_minor(0, 3), range(-1, 2, 1), log_minor(-1, 2)});
  // Day 0 is 30 December 2019; the y labels step by months from 1 January.
  cases.push_back({"dates",
                   [] {
                     basdat(30, 12, 2019);
                     labels("DATE", "XY");
                     labmod("STEP", "MONT", "Y");
                   },
                   {0, 10, 0, 2}, {2, 200, 2, 1},
                   {"30-Dec-2019", "1-Jan-2020", "3-Jan-2020", "5-Jan-2020", "7-Jan-2020", "9-Jan-2020"},
                   {"1-Jan-2020", "1-Feb-2020", "1-Mar-2020", "1-Apr-2020", "1-May-2020", "1-Jun-2020", "1-Jul-2020"},
                   false, range(0, 10, 2), {}, {2, 33, 62, 93, 123, 154, 184}, {}});
  cases.push_back({"times",
                   [] {
                     timopt();
                     labels("TIME", "X");
                     labels("SECO", "Y");
                   },
                   {0, 7200, 0, 1800}, {0, 120, 0, 30},
                   {"00:00", "00:30", "01:00", "01:30", "02:00"},
                   {"00:00:00", "00:00:30", "00:01:00", "00:01:30", "00:02:00"}, false,
                   range(0, 7200, 1800), range(900, 6300, 1800), range(0, 120, 30), range(15, 105, 30)});
  cases.push_back({"powers of ten", [] { labels("EXP", "XY"); }, {0, 50000, 0, 10000}, {-2e-3, 3e-3, -2e-3, 1e-3},
                   {"0.0*10^0", "1.0*10^4", "2.0*10^4", "3.0*10^4", "4.0*10^4", "5.0*10^4"},
                   {"-2.0*10^-3", "-1.0*10^-3", "0.0*10^0", "1.0*10^-3", "2.0*10^-3", "3.0*10^-3"}, false,
                   range(0, 50000, 10000), range(5000, 45000, 10000), range(-2e-3, 3e-3, 1e-3),
                   range(-1.5e-3, 2.5e-3, 1e-3)});
  return cases;
}

}  // namespace

// Every label text as expected, at the place of its tick; the ticks as ink
// at their places in the render and nothing between them.
TEST_F(AxisRenderTest, LabelTypesReadBackAtTheirTicks) {
  for (const LabelCase &c : label_cases()) {
    SCOPED_TRACE(c.name);
    open("PDF", "labels.pdf", true);
    c.setup();
    capture_stdout([&] { graf(c.x[0], c.x[1], c.x[2], c.x[3], c.y[0], c.y[1], c.y[2], c.y[3]); });
    ASSERT_EQ(getlev(), 2);
    endgrf();
    close();
    EXPECT_EQ(output_.find("<<<< Warning"), std::string::npos) << output_;

    const double h = h_pt();
    std::vector<PdfWord> below, left;
    for (const PdfWord &w : pdf_words("labels.pdf")) {
      // The y labels end 48 plot units left of the axis (tick and label
      // distance); the x labels stand below it.
      if (w.x1 < pt_x(kAxisX - 40))
        left.push_back(w);
      else if (w.y0 > pt_y(kAxisY))
        below.push_back(w);
    }
    std::vector<AxisLabel> xl = join_label_words(below, h), yl = join_label_words(left, h);
    std::sort(xl.begin(), xl.end(), [](const AxisLabel &p, const AxisLabel &q) { return p.box.x0 < q.box.x0; });
    std::sort(yl.begin(), yl.end(), [](const AxisLabel &p, const AxisLabel &q) { return p.box.y0 > q.box.y0; });

    ASSERT_EQ(xl.size(), c.x_labels.size());
    for (size_t k = 0; k < xl.size(); ++k) {
      EXPECT_EQ(xl[k].text, c.x_labels[k]);
      const double centre = c.x_centred_on_base ? xl[k].base.cx() : xl[k].box.cx();
      EXPECT_NEAR(centre, pt_x(x_at(c.x_major[k], c.x[0], c.x[1])), 0.5 * h) << xl[k].text;
    }
    ASSERT_EQ(yl.size(), c.y_labels.size());
    for (size_t k = 0; k < yl.size(); ++k) {
      EXPECT_EQ(yl[k].text, c.y_labels[k]);
      EXPECT_NEAR(yl[k].box.cy(), pt_y(y_at(c.y_major[k], c.y[0], c.y[1])), 0.5 * h) << yl[k].text;
    }

    // Ticks: 24 plot units long (major), 16 (minor), outwards; one pixel per
    // plot unit.
    const double px = 1.0;
    GreyImage image = render_pdf_at("labels.pdf", scale_, px);
    ASSERT_TRUE(image.ok());
    std::vector<std::pair<double, int>> xt, yt;  // plot position, length
    for (double v : c.x_major) xt.push_back({x_at(v, c.x[0], c.x[1]), 24});
    for (double v : c.x_minor) xt.push_back({x_at(v, c.x[0], c.x[1]), 16});
    for (double v : c.y_major) yt.push_back({y_at(v, c.y[0], c.y[1]), 24});
    for (double v : c.y_minor) yt.push_back({y_at(v, c.y[0], c.y[1]), 16});
    std::sort(xt.begin(), xt.end());
    std::sort(yt.begin(), yt.end());
    for (const auto &[x, length] : xt) {
      EXPECT_TRUE(ink_near(image, col(x, px), row(kAxisY + length - 4, px), 1)) << "x tick at " << x;
      EXPECT_FALSE(ink_near(image, col(x, px), row(kAxisY + length + 6, px), 1)) << "x tick longer at " << x;
    }
    for (size_t k = 1; k < xt.size(); ++k) {
      const double mid = (xt[k - 1].first + xt[k].first) / 2;
      EXPECT_FALSE(ink_near(image, col(mid, px), row(kAxisY + 8, px), 1)) << "ink between x ticks at " << mid;
    }
    for (const auto &[y, length] : yt) {
      EXPECT_TRUE(ink_near(image, col(kAxisX - length + 4, px), row(y, px), 1)) << "y tick at " << y;
      EXPECT_FALSE(ink_near(image, col(kAxisX - length - 6, px), row(y, px), 1)) << "y tick longer at " << y;
    }
    for (size_t k = 1; k < yt.size(); ++k) {
      const double mid = (yt[k - 1].first + yt[k].first) / 2;
      EXPECT_FALSE(ink_near(image, col(kAxisX - 8, px), row(mid, px), 1)) << "ink between y ticks at " << mid;
    }
    delglb();
  }
}

namespace {

// A full system: names, a logarithmic y axis, titles with an underline.
void draw_sample_system() {
  name("Time in s", "X");
  name("Amplitude", "Y");
  titlin("Sample axis system", 1);
  titlin("Second title line", -3);
  scale("LOG", "Y");
  labels("LOG", "Y");
  digits(-1, "Y");
  graf(0, 10, 0, 2, -1, 2, -1, 1);
  title();
  endgrf();
}

}  // namespace

// The same axis system in PDF, EPS and SVG: the renders, laid over each
// other by their ink, agree pixel by pixel, within a pixel for the
// widths of their lines.
TEST_F(AxisRenderTest, VectorFormatsRenderAlike) {
  struct Format {
    const char *keyword, *file;
    GreyImage (*render)(const std::string &, double, double);
  };
  const Format formats[] = {{"PDF", "alike.pdf", render_pdf_at},
                            {"EPS", "alike.eps", render_eps_at},
                            {"SVG", "alike.svg", render_svg_at}};
  const double px = 0.5;
  std::vector<GreyImage> images;
  for (const Format &f : formats) {
    SCOPED_TRACE(f.keyword);
    open(f.keyword, f.file, false);
    capture_stdout(draw_sample_system);
    close();
    images.push_back(f.render(f.file, scale_, px));
    ASSERT_TRUE(images.back().ok());
    delglb();
  }
  const InkBox reference = ink_box(images[0]);
  // The ink spans the system with its labels, names and titles: about
  // 1450 x 1300 plot units.
  EXPECT_NEAR(reference.x1 - reference.x0, 1450 * px, 150 * px);
  for (size_t i = 1; i < images.size(); ++i) {
    SCOPED_TRACE(formats[i].keyword);
    const InkBox b = ink_box(images[i]);
    EXPECT_NEAR(b.x1 - b.x0, reference.x1 - reference.x0, 3);
    EXPECT_NEAR(b.y1 - b.y0, reference.y1 - reference.y0, 3);
    EXPECT_LT(unmatched_ink(images[0], images[i], 1), 0.03);
    EXPECT_LT(unmatched_ink(images[i], images[0], 1), 0.03);
  }
}

// Labels in the default stroke alphabet: the ink of each label under the
// lower x axis is centred on its tick.
TEST_F(AxisRenderTest, StrokeFontLabelsCentredOnTicks) {
  open("PDF", "stroke.pdf", false);
  capture_stdout([] { graf(0, 10, 0, 2, 0, 5, 0, 1); });
  endgrf();
  close();
  const double px = 1.0;
  GreyImage image = render_pdf_at("stroke.pdf", scale_, px);
  ASSERT_TRUE(image.ok());
  // Labels stand below the ticks (24) and the label distance (24), one
  // character height high.
  const int top = row(kAxisY + 48, px), bottom = row(kAxisY + 48 + height_, px);
  for (int k = 0; k <= 5; ++k) {
    const double tick = x_at(2.0 * k, 0, 10);
    int first = -1, last = -1;
    for (int x = col(tick - 110, px); x <= col(tick + 110, px); ++x)
      for (int y = top; y <= bottom; ++y)
        if (image.at(x, y) < 128) {
          if (first < 0) first = x;
          last = x;
          break;
        }
    ASSERT_GE(first, 0) << "no label under the tick at " << tick;
    EXPECT_NEAR((first + last) / 2.0, col(tick, px), 0.12 * height_ * px) << "label at " << tick;
  }
}
