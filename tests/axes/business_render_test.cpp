// Bars and pies in PDF read back by real consumers: the device-font labels
// of bars and pie segments from pdftotext -bbox (each text exact and on its
// bar or segment), the segment areas of flat and 3D pies measured in a
// pdftoppm render, and the filled legend samples of bar series.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "axes/axis_render.h"
#include "kernel/kernel.h"
#include "support/test_support.h"

namespace {

constexpr int kPageSize = 2000;
// The axis rectangle: user x and y from 0 to 10 at 100 plot units each; a
// pie in it has the centre (1000, 1000) and the radius 500.
constexpr int kAxisX = 500, kAxisY = 1500, kAxisLength = 1001;
constexpr double kPi = 3.141592653589793;

struct RgbImage {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  const unsigned char *at(int x, int y) const { return &rgb[3 * (static_cast<size_t>(y) * width + x)]; }
};

// A binary PPM (P6, maxval 255) as pdftoppm writes it.
RgbImage read_ppm(const std::string &path) {
  RgbImage image;
  const std::string data = read_file(path);
  int w = 0, h = 0, maxval = 0, used = 0;
  if (std::sscanf(data.c_str(), "P6 %d %d %d%n", &w, &h, &maxval, &used) != 3 || maxval != 255) return image;
  const size_t start = static_cast<size_t>(used) + 1;
  if (data.size() < start + 3 * static_cast<size_t>(w) * h) return image;
  image.width = w;
  image.height = h;
  image.rgb.assign(data.begin() + static_cast<long>(start), data.begin() + static_cast<long>(start + 3ull * w * h));
  return image;
}

class BusinessRenderTest : public PlotOutputTest {
 protected:
  void open() {
    metafl("PDF");
    setfil("plot.pdf");
    filmod("DELE");
    page(kPageSize + 1, kPageSize + 1);
    capture_stdout([] { kelini(); });
    st_ = current_global_state();
    ASSERT_EQ(st_->level, 1);
    psfont("Helvetica");
    nograf();
    axspos(kAxisX, kAxisY);
    axslen(kAxisLength, kAxisLength);
    scale_ = st_->plot_to_pixel_scale;
    media_height_ = st_->pdf_state->media_height;
    h_ = st_->char_height;
    output_.clear();
  }
  void system() { output_ += capture_stdout([] { graf(0, 10, 0, 2, 0, 10, 0, 2); }); }
  // The plot ends without endgrf, as a caller may end it.
  void close() { output_ += capture_stdout([] { kelfin(); }); }
  // Page points (from the upper-left corner) of a plot position, and back.
  double pt_x(double x) const { return x * scale_; }
  double pt_y(double y) const { return media_height_ - (kPageSize - y) * scale_; }
  double plot_x(double x) const { return x / scale_; }
  double plot_y(double y) const { return kPageSize - (media_height_ - y) / scale_; }
  double px(double x) const { return kAxisX + 100 * x; }
  double py(double y) const { return kAxisY - 100 * y; }
  // The labels of the page, words of one line joined.
  std::vector<AxisLabel> page_labels() const { return join_label_words(pdf_words("plot.pdf"), h_ * scale_); }
  // The text lines of the page: words that follow on one line with at most
  // a blank between them, joined with one blank ("25.0 %" of a percentage).
  std::vector<AxisLabel> page_lines() const {
    const double h = h_ * scale_;
    std::vector<AxisLabel> lines;
    for (const PdfWord &w : pdf_words("plot.pdf")) {
      if (!lines.empty()) {
        AxisLabel &last = lines.back();
        if (std::fabs(w.y1 - last.box.y1) < 0.2 * h && w.x0 >= last.box.x1 - 0.1 * h && w.x0 - last.box.x1 < 0.8 * h) {
          last.text += " " + w.text;
          last.box.x1 = std::max(last.box.x1, w.x1);
          last.box.y0 = std::min(last.box.y0, w.y0);
          continue;
        }
      }
      lines.push_back({w.text, w, w});
    }
    return lines;
  }

  GlobalState *st_ = nullptr;
  double scale_ = 0, media_height_ = 0;
  int h_ = 0;
};

}  // namespace

// Bar labels: the value text of each label type and digit setting, and its
// place: inside at the end (AUTO when the box fits), above the end or below
// a downward bar, left of the bar, beside the end of a lying bar, and moved
// clear of the depth of a 3D bar.
TEST_F(BusinessRenderTest, BarLabels) {
  struct Case {
    const char *name;
    std::function<void()> options;
    double position, start, end;
    const char *text;
    // The label's box in plot units, the bar's front face, the character height.
    std::function<bool(double x0, double y0, double x1, double y1, double h)> placed;
  };
  // The bar at x = 5 is 150 plot units wide (a label step of 2): 925..1075.
  // The text stands 0.25 h inside its box, whose place follows from the end
  // E (and the start A) of the bar; pdftotext's box of the text begins at
  // the top of the text cell and reaches below it by the font's descent, so
  // the checks use its top and its sides.
  auto top_at = [](double y0, double want, double h) { return std::fabs(y0 - want) < 0.2 * h; };
  auto centred = [](double x0, double x1) { return std::fabs((x0 + x1) / 2 - 1000) < 2; };
  const std::vector<Case> cases = {
      // 22: by = E + 1.25 h, the text 1.5 h below the end.
      {"AUTO inside below the top", [] {}, 5, 1, 8, "8.0",
       [=](double x0, double y0, double x1, double, double h) {
         return centred(x0, x1) && top_at(y0, py(8) + 1.5 * h, h);
       }},
      // 12: by = E - 2.25 h, the text 1 h above the end.
      {"AUTO above a narrow bar", [] { barwth(-40); }, 5, 1, 8, "8.0",
       [=](double x0, double y0, double x1, double, double h) {
         return centred(x0, x1) && top_at(y0, py(8) - 2 * h, h);
       }},
      // A downward bar: 22 reflects to 24, by = A - 2.75 h with A its end
      // (the text's foot 1.5 h above the end).
      {"AUTO inside a downward bar at its end", [] {}, 5, 8, 2, "2.0",
       [=](double x0, double y0, double x1, double, double h) {
         return centred(x0, x1) && top_at(y0, py(2) - 2.5 * h, h);
       }},
      // 12 reflects to 15: by = A + 0.75 h, the text 1 h below the end.
      {"AUTO below a narrow downward bar", [] { barwth(-40); }, 5, 8, 2, "2.0",
       [=](double x0, double y0, double x1, double, double h) {
         return centred(x0, x1) && top_at(y0, py(2) + h, h);
       }},
      // 21: bx = x0 - L - 1.25 h, the text ends 1 h left of the bar.
      {"LEFT: left of the bar, level with its end inside", [] { labpos("LEFT", "BARS"); }, 5, 1, 8, "8.0",
       [=](double, double y0, double x1, double, double h) {
         return std::fabs(x1 - (925 - h)) < 0.3 * h && top_at(y0, py(8) + 1.5 * h, h);
       }},
      {"CENT in the middle", [] { labpos("CENT", "BARS"); }, 5, 2, 8, "8.0",
       [=](double x0, double y0, double x1, double, double h) {
         return centred(x0, x1) && top_at(y0, 1000 - 0.5 * h, h);
       }},
      {"DELT with no decimal point", [] { labels("DELT", "BARS"); labdig(-1, "BARS"); }, 5, 1, 8, "7",
       [=](double x0, double, double x1, double, double) { return centred(x0, x1); }},
      {"POSI with two decimals", [] { labels("POSI", "BARS"); labdig(2, "BARS"); }, 5, 1, 8, "5.00",
       [=](double x0, double, double x1, double, double) { return centred(x0, x1); }},
      {"MINI of a downward bar", [] { labels("MINI", "BARS"); }, 5, 8, 2.5, "2.5", nullptr},
      // Lying bar, 22: bx = E - L - 1.75 h, the text ends 1.5 h before the
      // end; centred across the bar.
      {"lying bar: inside at its end", [] { bartyp("HORI"); }, 5, 1, 8, "8.0",
       [=](double, double y0, double x1, double, double h) {
         return std::fabs(x1 - (px(8) - 1.5 * h)) < 0.3 * h && top_at(y0, 1000 - 0.5 * h, h);
       }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    delglb();
    open();
    run([] { labels("SECO", "BARS"); });
    run(c.options);
    system();
    double x[1] = {c.position}, s[1] = {c.start}, e[1] = {c.end};
    run([&] { bars(x, s, e, 1); });
    EXPECT_EQ(output_.find("Warning"), std::string::npos) << output_;
    close();
    const std::vector<AxisLabel> found = page_labels();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].text, c.text);
    const PdfWord &b = found[0].box;
    if (c.placed)
      EXPECT_TRUE(c.placed(plot_x(b.x0), plot_y(b.y0), plot_x(b.x1), plot_y(b.y1), h_))
          << plot_x(b.x0) << " " << plot_y(b.y0) << " " << plot_x(b.x1) << " " << plot_y(b.y1);
  }

  // OUTS on a 3D upright bar moves half the depth to the right and the whole
  // depth up: depth 60 at 30 degrees gives trunc(51.96 / 2) and trunc(30).
  double place[2][2];
  for (int solid = 0; solid < 2; ++solid) {
    delglb();
    open();
    run([&] {
      labels("SECO", "BARS");
      labpos("OUTS", "BARS");
      if (solid) {
        bartyp("3DVE");
        baropt(60, 30);
      }
    });
    system();
    double x[1] = {5}, s[1] = {1}, e[1] = {6};
    run([&] { bars(x, s, e, 1); });
    close();
    const std::vector<AxisLabel> found = page_labels();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].text, "6.0");
    place[solid][0] = plot_x(found[0].box.x0);
    place[solid][1] = plot_y(found[0].box.y0);
  }
  EXPECT_NEAR(place[1][0] - place[0][0], 25, 1);
  EXPECT_NEAR(place[1][1] - place[0][1], -30, 1);
}

// Pie labels: the percentages inside their segments at the distance rr - ri
// from the centre along the middle angle; outside labels beside their bend
// point on the middle direction; the prefix and the data line of BOTH;
// aligned columns; a segment centred on 180 degrees labelled on the left.
TEST_F(BusinessRenderTest, PieLabels) {
  const double values[4] = {1, 2, 3, 4};
  // Middle angles and half sweeps of the four segments (S = 10).
  const double middle[4] = {0, 54, 144, 270}, half[4] = {18, 36, 54, 72};
  open();
  run([&] { piegrf(nullptr, 0, values, 4); });
  close();
  std::vector<AxisLabel> found = page_lines();
  ASSERT_EQ(found.size(), 4u);
  for (int s = 0; s < 4; ++s) {
    SCOPED_TRACE(s);
    char text[16];
    std::snprintf(text, sizeof text, "%d.0 %%", 10 * (s + 1));
    const AxisLabel *label = nullptr;
    for (const AxisLabel &l : found)
      if (l.text == text) label = &l;
    ASSERT_NE(label, nullptr) << text;
    const double x = plot_x(label->box.cx()), y = plot_y(label->box.cy());
    double a = std::atan2(1000 - y, x - 1000) * 180 / kPi;
    if (a < middle[s] - 180) a += 360;
    EXPECT_LT(std::fabs(a - middle[s]), half[s]);
    // The inscribed circle of the segment's triangle; its centre.
    const double hr = half[s] * kPi / 180, R = 500;
    double ri = R / 2;
    if (half[s] < 90) {
      const double A = R / std::cos(hr), C = 2 * A * std::sin(hr), Q = (2 * A + C) / 2;
      ri = std::sqrt((Q - A) * (Q - A) * (Q - C) / Q);
    }
    const double m = middle[s] * kPi / 180;
    EXPECT_NEAR(x, 1000 + std::cos(m) * (R - ri), 0.3 * h_);
    EXPECT_NEAR(y, 1000 - std::sin(m) * (R - ri), 0.5 * h_);
  }

  // Outside labels with the text towards the pie (INWA): its inner edge lies
  // q2 + f + g from the bend point at rl + d1 = 600 along the middle angle.
  delglb();
  open();
  run([&] {
    labpos("EXTE", "PIE");
    labtyp("INWA", "PIE");
    labels("BOTH", "PIE");
    pielab("val", "LEFT");
    piegrf(nullptr, 0, values, 4);
  });
  close();
  found = page_lines();
  ASSERT_EQ(found.size(), 8u);
  const int f = st_->frame_thickness, g = static_cast<int>(static_cast<float>(h_ * 1.5f) / 4);
  for (int s = 0; s < 4; ++s) {
    SCOPED_TRACE(s);
    char data[16], percent[16];
    std::snprintf(data, sizeof data, "val %d.0", s + 1);
    std::snprintf(percent, sizeof percent, "%d.0 %%", 10 * (s + 1));
    const AxisLabel *first = nullptr, *second = nullptr;
    for (const AxisLabel &l : found) {
      if (l.text == data) first = &l;
      if (l.text == percent) second = &l;
    }
    ASSERT_TRUE(first && second);
    const double m = middle[s] * kPi / 180;
    const double ax = 1000 + std::trunc(std::cos(m) * 600), ay = 1000 - std::trunc(std::sin(m) * 600);
    const bool left = middle[s] > 90 && middle[s] <= 270;
    const double tilt = std::min({std::fabs(middle[s]), std::fabs(middle[s] - 180), std::fabs(middle[s] - 360)});
    const int q2 = tilt < 10 ? 40 : tilt < 30 ? 53 : 80;
    for (const AxisLabel *l : {first, second}) {
      const double edge = left ? plot_x(l->box.x1) : plot_x(l->box.x0);
      EXPECT_NEAR(edge, left ? ax - q2 - f - g : ax + q2 + f + g, 3) << l->text;
    }
    // The data line above the percentage line, the two around the bend point.
    const double y1 = plot_y(first->box.cy()), y2 = plot_y(second->box.cy());
    EXPECT_NEAR(y2 - y1, std::trunc(1.5 * h_), 2);
    EXPECT_NEAR((y1 + y2) / 2, ay, 0.4 * h_);
  }

  // ALIG: boxes of one width in two columns, the text centred in them.
  delglb();
  open();
  run([&] {
    labpos("ALIG", "PIE");
    const double v[4] = {1, 2, 3, 44};
    piegrf(nullptr, 0, v, 4);
  });
  close();
  found = page_lines();
  ASSERT_EQ(found.size(), 4u);
  std::vector<double> left, right;
  for (const AxisLabel &l : found) (plot_x(l.box.cx()) < 1000 ? left : right).push_back(plot_x(l.box.cx()));
  ASSERT_EQ(left.size() + right.size(), 4u);
  for (const std::vector<double> *column : {&left, &right})
    for (double c : *column) EXPECT_NEAR(c, column->front(), 1.0);

  // A segment centred on 180 degrees has its outside label on the left.
  delglb();
  open();
  run([&] {
    pierot(180);
    labpos("EXTE", "PIE");
    const double v[2] = {1, 3};
    piegrf(nullptr, 0, v, 2);
  });
  close();
  found = page_lines();
  ASSERT_EQ(found.size(), 2u);
  for (const AxisLabel &l : found)
    if (l.text == "25.0 %") EXPECT_LT(plot_x(l.box.x1), 500);
}

// Text lines of the legend buffer stand above the value line in the box; a
// blank text line takes no line step, so the value line stays in the box
// that was measured without it.
TEST_F(BusinessRenderTest, PieLabelTextLines) {
  open();
  char buffer[4 * 10];
  const double values[2] = {1, 1};
  run([&] {
    legini(buffer, 4, 10);
    leglin(buffer, "alpha", 1);
    leglin(buffer, "beta", 3);
    leglin(buffer, "gamma", 4);
    labpos("EXTE", "PIE");
    piegrf(buffer, 2, values, 2);
  });
  EXPECT_EQ(output_.find("Warning"), std::string::npos) << output_;
  close();
  const std::vector<AxisLabel> found = page_lines();
  auto find = [&](const std::string &text, double side) -> const AxisLabel * {
    for (const AxisLabel &l : found)
      if (l.text == text && (plot_x(l.box.cx()) - 1000) * side > 0) return &l;
    return nullptr;
  };
  // Segment 1 on the right: "alpha", a blank line, "50.0 %".
  const AxisLabel *alpha = find("alpha", 1), *value1 = find("50.0 %", 1);
  ASSERT_TRUE(alpha && value1);
  const double step = std::trunc(1.5 * h_);
  EXPECT_NEAR(plot_y(value1->box.cy()) - plot_y(alpha->box.cy()), step, 2);
  // Both lines centred on the bend point at 0 degrees (y 1000).
  EXPECT_NEAR((plot_y(value1->box.cy()) + plot_y(alpha->box.cy())) / 2, 1000, 0.4 * h_);
  // Segment 2 on the left: "beta", "gamma", then the value.
  const AxisLabel *beta = find("beta", -1), *gamma = find("gamma", -1), *value2 = find("50.0 %", -1);
  ASSERT_TRUE(beta && gamma && value2);
  EXPECT_NEAR(plot_y(gamma->box.cy()) - plot_y(beta->box.cy()), step, 2);
  EXPECT_NEAR(plot_y(value2->box.cy()) - plot_y(gamma->box.cy()), step, 2);
}

// Segment areas in a render are proportional to the values within 2 %: the
// faces of a flat pie, and the top faces of a 3D pie (their elliptic sectors
// are laid out for it), told apart from the walls by their colours.
TEST_F(BusinessRenderTest, SegmentAreasFollowTheValues) {
  const double values[4] = {2, 3, 4, 5};
  const int top[4][3] = {{230, 30, 30}, {30, 180, 30}, {30, 30, 230}, {220, 200, 20}};
  const int wall[4][3] = {{120, 10, 10}, {10, 90, 10}, {10, 10, 120}, {110, 100, 10}};
  for (int solid = 0; solid < 2; ++solid) {
    SCOPED_TRACE(solid);
    delglb();
    open();
    run([&] {
      int tops[4], walls[4];
      for (int i = 0; i < 4; ++i) {
        tops[i] = intrgb(top[i][0] / 255.0, top[i][1] / 255.0, top[i][2] / 255.0);
        walls[i] = intrgb(wall[i][0] / 255.0, wall[i][1] / 255.0, wall[i][2] / 255.0);
      }
      pieclr(tops, walls, 4);
      chnpie("NONE");
      shdpat(16);
      labels("NONE", "PIE");
      if (solid) pietyp("3D");
      piegrf(nullptr, 0, values, 4);
    });
    EXPECT_EQ(output_.find("Warning"), std::string::npos) << output_;
    close();
    // One pixel per plot unit.
    char cmd[256];
    std::snprintf(cmd, sizeof cmd, "pdftoppm -r %.4f -singlefile plot.pdf render", 72.0 / scale_);
    ASSERT_EQ(run_command(cmd), 0);
    const RgbImage image = read_ppm("render.ppm");
    ASSERT_GT(image.width, 1500);
    std::vector<std::vector<int>> palette = {{255, 255, 255}, {0, 0, 0}};
    for (int i = 0; i < 4; ++i) palette.push_back({top[i][0], top[i][1], top[i][2]});
    for (int i = 0; i < 4; ++i) palette.push_back({wall[i][0], wall[i][1], wall[i][2]});
    std::vector<long> pixels(palette.size(), 0);
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        const unsigned char *p = image.at(x, y);
        size_t best = 0;
        long best_d = 1L << 40;
        for (size_t k = 0; k < palette.size(); ++k) {
          long d = 0;
          for (int c = 0; c < 3; ++c) d += (p[c] - palette[k][c]) * (p[c] - palette[k][c]);
          if (d < best_d) best_d = d, best = k;
        }
        ++pixels[best];
      }
    long faces = 0;
    for (int i = 0; i < 4; ++i) faces += pixels[2 + i];
    // A flat pie of radius 500, or an ellipse of 500 x 398.
    EXPECT_NEAR(faces, kPi * 500 * (solid ? 398 : 500), 0.02 * kPi * 500 * 500);
    for (int i = 0; i < 4; ++i) {
      const double share = static_cast<double>(pixels[2 + i]) / faces, want = values[i] / 14;
      EXPECT_NEAR(share / want, 1.0, 0.02) << i << ": " << pixels[2 + i];
    }
    if (solid) EXPECT_GT(pixels[6] + pixels[7] + pixels[8] + pixels[9], 10000);
  }
}

// The legend shows bar series as samples filled with their patterns.
TEST_F(BusinessRenderTest, LegendSamplesOfFilledSeries) {
  long ink[2];
  for (int filled = 0; filled < 2; ++filled) {
    delglb();
    open();
    system();
    char buffer[2 * 12];
    run([&] {
      shdpat(filled ? 16 : 0);
      patcyc(2, filled ? 16 : 0);
      double x[2] = {2, 6}, s[2] = {1, 1}, e[2] = {3, 4};
      bars(x, s, e, 2);
      bars(x, s, e, 2);
      legini(buffer, 2, 12);
      leglin(buffer, "first", 1);
      leglin(buffer, "second", 2);
      legpos(1100, 600);
      legend(buffer, 3);
    });
    EXPECT_EQ(output_.find("Warning"), std::string::npos) << output_;
    const int w = st_->legend_width, hl = st_->legend_height;
    close();
    const GreyImage image = render_pdf_at("plot.pdf", scale_, 1.0);
    ASSERT_TRUE(image.ok());
    ink[filled] = 0;
    for (int y = 600; y < 600 + hl; ++y)
      for (int x = 1100; x < 1100 + w; ++x)
        if (image.at(x, static_cast<int>(std::lround(pt_y(y) / scale_))) < 128) ++ink[filled];
  }
  // Two samples of 4 x 1 character heights filled solid.
  EXPECT_GT(ink[1] - ink[0], 2 * 4 * h_ * h_ / 2);
}
