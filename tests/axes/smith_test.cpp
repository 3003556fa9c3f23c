// Smith charts drawn in PDF and read back by Poppler: the unit circle and
// curves of constant reflection-coefficient magnitude are circles, lines of
// constant resistance (gridre, and curve in the CURV mode) lie on their
// circles, the labels stand at the resistances and reactances; getrco and
// getico agree with the complex arithmetic of std::complex.
#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "axes/chart_fixture.h"

namespace {

using Complex = std::complex<double>;

// The chart: a 1400 x 1400 square with its lower-left corner at (300, 1700).
// The unit circle is drawn round (1000, 1000) with radius 700; the
// transform puts the reflection coefficient g at (300 + (Re g + 1) f,
// 1700 - (Im g + 1) f) with f = 1399 / 2.
constexpr int kRectX = 300, kRectY = 1700, kSide = 1400;
constexpr double kCx = 1000, kCy = 1000, kR = 700, kF = (kSide - 1) / 2.0;
constexpr double kPi = 3.14159265358979323846;

double plot_x(Complex g) { return kRectX + (g.real() + 1) * kF; }
double plot_y(Complex g) { return kRectY - (g.imag() + 1) * kF; }

// The distance in radii nearest to r.
double nearest(const std::vector<double> &radii, double r) {
  double best = 1e9;
  for (double v : radii)
    if (std::fabs(v - r) < std::fabs(best - r)) best = v;
  return best;
}

class SmithTest : public ChartTest {
 protected:
  void chart(const std::vector<double> &xray, const std::vector<double> &yray) {
    axspos(kRectX, kRectY);
    axslen(kSide, kSide);
    run([&] { grafr(xray.data(), static_cast<int>(xray.size()), yray.data(), static_cast<int>(yray.size())); });
    ASSERT_EQ(getlev(), 2) << output_;
  }
  // The ink of a circle round (cx, cy) of radius r, seen along rays clear
  // of the horizontal diameter: within a pixel of r at every angle.
  void expect_circle(const GreyImage &image, double cx, double cy, double r, double from_deg, double to_deg) {
    std::vector<double> found;
    for (double d = from_deg; d <= to_deg; d += 7) {
      if (std::fabs(std::remainder(d, 180.0)) < 8) continue;
      const double v = nearest(ink_radii(image, cx, cy, d * kPi / 180, 5, r + 40), r);
      EXPECT_NEAR(v, r, 1.0) << "at " << d << " degrees";
      found.push_back(v);
    }
    ASSERT_FALSE(found.empty());
    const auto [lo, hi] = std::minmax_element(found.begin(), found.end());
    EXPECT_LE(*hi - *lo, 1.0);
  }
};

}  // namespace

// The unit circle round the centre of the square, and a curve through the
// impedances of reflection coefficients of magnitude 0.5 on the circle of
// radius 0.5 round the transform's centre.
TEST_F(SmithTest, CirclesOfConstantMagnitude) {
  open("PDF", "magnitude.pdf");
  chart({}, {});
  EXPECT_EQ(st_->axis_origin_x, kCx);
  EXPECT_EQ(st_->axis_origin_y, kCy);
  std::vector<double> xs, ys;
  for (int i = 0; i <= 720; ++i) {
    const Complex g = std::polar(0.5, i * kPi / 360);
    const Complex z = (1.0 + g) / (1.0 - g);
    xs.push_back(z.real());
    ys.push_back(z.imag());
  }
  run([&] { curve(xs.data(), ys.data(), static_cast<int>(xs.size())); });
  close();
  EXPECT_FALSE(warned()) << output_;
  GreyImage image = render();
  ASSERT_TRUE(image.ok());
  expect_circle(image, kCx, kCy, kR, 0, 359);
  expect_circle(image, plot_x(0), plot_y(0), 0.5 * kF, 0, 359);
}

// Lines of constant resistance: gridre(1, -10, 10, 200) follows most of the
// circle of resistance 1, which passes through the centre of the chart; a
// curve of two points in the CURV mode follows the circle of resistance 2
// between them; gridim(0, ...) runs along the diameter.
TEST_F(SmithTest, LinesOfConstantResistance) {
  open("PDF", "resistance.pdf");
  chart({}, {});
  const double xs[2] = {2, 2}, ys[2] = {-3, 3};
  run([&] {
    gridre(1, -10, 10, 200);
    polcrv("CURV");
    curve(xs, ys, 2);
  });
  close();
  EXPECT_FALSE(warned()) << output_;
  GreyImage image = render();
  ASSERT_TRUE(image.ok());
  // Resistance r: the circle round g = r / (r + 1) of radius 1 / (r + 1).
  expect_circle(image, plot_x(0.5), plot_y(0), 0.5 * kF, 60, 300);
  EXPECT_TRUE(ink(image, plot_x(0), plot_y(0)));
  // The arc of resistance 2 between the coefficients of 2 - 3i and 2 + 3i,
  // through the left end of its circle.
  const Complex c = 2.0 / 3.0;
  const double a = std::arg((Complex(2, 3) - 1.0) / (Complex(2, 3) + 1.0) - c) * 180 / kPi;
  expect_circle(image, plot_x(c), plot_y(0), kF / 3, a + 5, 360 - a - 5);
}

// In an admittance chart a CURV segment between two impedances follows the
// straight line between their admittances: (1, -3) and (1, 3) have the
// admittances 0.1 + 0.3i and 0.1 - 0.3i, on the circle of conductance 0.1
// round g = 0.1 / 1.1 of radius 1 / 1.1, through its left end.
TEST_F(SmithTest, AdmittanceChartCurves) {
  open("PDF", "admittance.pdf");
  axstyp("ADMI");
  chart({}, {});
  const double xs[2] = {1, 1}, ys[2] = {-3, 3};
  run([&] {
    polcrv("CURV");
    curve(xs, ys, 2);
  });
  close();
  EXPECT_FALSE(warned()) << output_;
  GreyImage image = render();
  ASSERT_TRUE(image.ok());
  const Complex c = 0.1 / 1.1;
  const Complex y = 1.0 / Complex(1, -3);
  const double a = std::arg((y - 1.0) / (y + 1.0) - c) * 180 / kPi;
  expect_circle(image, plot_x(c), plot_y(0), kF / 1.1, a + 3, 360 - a - 3);
}

// Labels at the resistances along the diameter, and at reactances 0, 1 and
// -1 at the left end, the top and the bottom of the circle.
TEST_F(SmithTest, LabelsAtResistancesAndReactances) {
  open("PDF", "labels.pdf", true);
  labtyp("HORI", "POL");
  const std::vector<double> xray = {0, 0.5, 1, 2, 5};
  chart(xray, {0, 1, -1});
  close();
  EXPECT_FALSE(warned()) << output_;
  const double h = h_pt(), d = 48 * scale_;
  std::vector<PdfWord> real_axis;
  const PdfWord *left = nullptr, *top = nullptr, *bottom = nullptr;
  const std::vector<PdfWord> words = pdf_words(file_);
  for (const PdfWord &w : words) {
    if (w.x1 < pt_x(kCx - kR)) {
      if (w.text == "0.0") left = &w;
    } else if (w.y1 < pt_y(kCy - kR)) {
      if (w.text == "1.0") top = &w;
    } else if (w.y0 > pt_y(kCy + kR)) {
      if (w.text == "-1.0") bottom = &w;
    } else {
      real_axis.push_back(w);
    }
  }
  ASSERT_EQ(real_axis.size(), xray.size());
  const char *texts[] = {"0.0", "0.5", "1.0", "2.0", "5.0"};
  for (size_t k = 0; k < xray.size(); ++k) {
    EXPECT_EQ(real_axis[k].text, texts[k]);
    const Complex g = (xray[k] - 1) / (xray[k] + 1);
    EXPECT_NEAR(real_axis[k].cx(), pt_x(plot_x(g)), 0.5 * h) << texts[k];
    EXPECT_NEAR(real_axis[k].y0, pt_y(kCy) + d, 0.4 * h) << texts[k];
  }
  ASSERT_TRUE(left && top && bottom);
  EXPECT_NEAR(left->x1, pt_x(kCx - kR) - d, 0.3 * h);
  EXPECT_NEAR(left->cy(), pt_y(kCy), 0.4 * h);
  EXPECT_NEAR(top->cx(), pt_x(kCx), 0.3 * h);
  EXPECT_NEAR(top->y1, pt_y(kCy - kR) - d, 0.4 * h);
  EXPECT_NEAR(bottom->cx(), pt_x(kCx), 0.3 * h);
  EXPECT_NEAR(bottom->y0, pt_y(kCy + kR) + d, 0.4 * h);
}

// getrco and getico against (z - 1) / (z + 1) and (1 + g) / (1 - g), with
// 1 / z in admittance charts, and their limits at the poles.
TEST_F(SmithTest, CoefficientsAgreeWithComplexArithmetic) {
  open("GKSK", "coefficients.met");
  const Complex impedances[] = {{1, 0}, {0, 0}, {0, 1}, {2, -3}, {0.3, 0.7}, {50, 0}, {0.01, -20}, {4, 4}};
  for (int admittance = 0; admittance < 2; ++admittance) {
    axstyp(admittance ? "ADMI" : "IMPE");
    for (const Complex &z : impedances) {
      if (admittance && std::abs(z) == 0) continue;
      const Complex w = admittance ? 1.0 / z : z;
      const Complex g = (w - 1.0) / (w + 1.0);
      double xr, yi;
      getrco(z.real(), z.imag(), &xr, &yi);
      EXPECT_NEAR(xr, g.real(), 1e-12) << z;
      EXPECT_NEAR(yi, g.imag(), 1e-12) << z;
      if (std::abs(1.0 - g) < 1e-9) continue;
      double x, y;
      getico(g.real(), g.imag(), &x, &y);
      const Complex back = (1.0 + g) / (1.0 - g);
      const Complex expected = admittance ? 1.0 / back : back;
      EXPECT_NEAR(x, expected.real(), 1e-9 * (1 + std::abs(expected))) << z;
      EXPECT_NEAR(y, expected.imag(), 1e-9 * (1 + std::abs(expected))) << z;
      EXPECT_NEAR(x, z.real(), 1e-9 * (1 + std::abs(z))) << z;
      EXPECT_NEAR(y, z.imag(), 1e-9 * (1 + std::abs(z))) << z;
    }
  }
  struct Limit {
    bool admittance;
    bool forward;
    double a, b, ra, rb;
  };
  const Limit limits[] = {{false, true, 1, 0, 0, 0},   {false, true, 0, 0, -1, 0}, {false, true, 0, 1, 0, 1},
                          {false, true, -1, 0, -1, 0}, {false, false, 0, 0, 1, 0}, {false, false, 1, 0, 1e35, 0},
                          {true, true, 1, 0, 0, 0},    {true, true, 0, 1, 0, -1},  {true, true, 0, 0, 1, 0},
                          {true, false, -1, 0, 1e35, 0}};
  for (const Limit &l : limits) {
    axstyp(l.admittance ? "ADMI" : "IMPE");
    double u = 7, v = 7;
    if (l.forward)
      getrco(l.a, l.b, &u, &v);
    else
      getico(l.a, l.b, &u, &v);
    EXPECT_DOUBLE_EQ(u, l.ra) << l.a << " " << l.b << " " << l.admittance << l.forward;
    EXPECT_DOUBLE_EQ(v, l.rb) << l.a << " " << l.b << " " << l.admittance << l.forward;
  }
  close();
  // Outside levels 1..3 nothing is written.
  double u = 7, v = 7;
  run([&] { getrco(1, 0, &u, &v); });
  EXPECT_EQ(u, 7);
  EXPECT_EQ(count("Warning 3: Incorrect level in getrco"), 1) << output_;
}

// Failures: logarithmic axes and negative resistances leave the level at 1;
// gridre and gridim need a Smith chart, two points and real parts of at
// least 0; grid does not draw in a Smith chart.
TEST_F(SmithTest, Failures) {
  open("GKSK", "fail.met");
  const double good[2] = {0, 1}, bad[3] = {0, -1, 2};
  scale("LOG", "Y");
  run([&] { grafr(good, 2, good, 2); });
  EXPECT_EQ(getlev(), 1);
  EXPECT_EQ(count("Warning 132: Axis systems must have linear scaling in grafr"), 1) << output_;
  scale("LIN", "Y");
  run([&] { grafr(bad, 3, good, 2); });
  EXPECT_EQ(getlev(), 1);
  EXPECT_EQ(count("Warning 2: Incorrect parameter in grafr!"), 1) << output_;

  run([] { graf(0, 1, 0, 1, 0, 1, 0, 1); });
  run([] { gridre(1, -10, 10, 200); });
  EXPECT_EQ(count("Warning 35: No call to GRAFR before in gridre"), 1) << output_;
  run([] { endgrf(); });

  run([&] { grafr(good, 2, good, 2); });
  ASSERT_EQ(getlev(), 2);
  run([&] {
    gridre(1, -10, 10, 1);
    gridre(-0.5, -10, 10, 20);
    gridim(1, -1, 2, 20);
    grid(1, 1);
  });
  EXPECT_EQ(count("Warning 2: Incorrect parameter in gridre"), 2) << output_;
  EXPECT_EQ(count("Warning 2: Incorrect parameter in gridim"), 1) << output_;
  EXPECT_EQ(count("Warning 35: Routine does not work for GRAFR in grid"), 1) << output_;
  run([&] { grafr(good, 2, good, 2); });
  EXPECT_EQ(count("Warning 3: Incorrect level in grafr"), 1) << output_;
}
