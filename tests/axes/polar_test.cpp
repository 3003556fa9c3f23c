// Polar axis systems drawn in PDF and read back by Poppler: the circles of
// the system and its grids are circles round the centre of the caller's
// rectangle, curves lie at their radii, the labels stand where the angle
// axis puts them (also turned by polmod and on extra scales of ypolar),
// and the grids and failures of grdpol, grid and grafp.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "axes/chart_fixture.h"

namespace {

// The rectangle of these tests: 1600 x 1200 with its lower-left corner at
// (200, 1600), so the circle of diameter 1200 is centred at (1000, 1000).
constexpr int kRectX = 200, kRectY = 1600, kRectW = 1600, kRectH = 1200;
constexpr double kCx = 1000, kCy = 1000, kR = 600;
constexpr double kPi = 3.14159265358979323846;

double rad(double deg) { return deg * kPi / 180; }

// Angles of rays that keep clear of the two diameters with their ticks and
// of the ticks of the angle axis (every 15 degrees).
std::vector<double> clear_angles() {
  std::vector<double> a;
  for (int d = 5; d < 360; d += 4)
    if (std::fabs(std::remainder(d, 90.0)) > 12 && std::fabs(std::remainder(d, 15.0)) >= 4) a.push_back(rad(d));
  return a;
}

class PolarTest : public ChartTest {
 protected:
  void system(double xe = 10, double xorg = 0, double xstep = 2, double yorg = 0, double ystep = 30) {
    axspos(kRectX, kRectY);
    axslen(kRectW, kRectH);
    run([&] { grafp(xe, xorg, xstep, yorg, ystep); });
    ASSERT_EQ(getlev(), 2) << output_;
  }
  // Words beyond the ticks of the circle (angle labels) and within.
  void split_words(std::vector<PdfWord> *outside, std::vector<PdfWord> *inside) {
    for (const PdfWord &w : pdf_words(file_)) {
      const double dx = w.cx() - pt_x(kCx), dy = w.cy() - pt_y(kCy);
      (std::hypot(dx, dy) > (kR + 24) * scale_ ? outside : inside)->push_back(w);
    }
  }
  const PdfWord *word(const std::vector<PdfWord> &words, const std::string &text) {
    for (const PdfWord &w : words)
      if (w.text == text) return &w;
    return nullptr;
  }
};

}  // namespace

// The axis circle, the grid circles of grdpol and a curve of constant
// radius: at every angle their ink lies at the same distance from the
// centre of the rectangle, within a pixel, at the radii the radius scale
// gives; the caller's axis lengths are back afterwards.
TEST_F(PolarTest, CirclesAreCirclesRoundTheCentre) {
  open("PDF", "circles.pdf");
  labels("NONE", "XY");
  system();
  EXPECT_EQ(st_->axis_origin_x, kCx);
  EXPECT_EQ(st_->axis_origin_y, kCy);
  int nx, ny, nz;
  getlen(&nx, &ny, &nz);
  EXPECT_EQ(nx, kRectW);
  EXPECT_EQ(ny, kRectH);
  const double f = (kRectH - 1) / 20.0;  // plot units per unit of radius
  double xs[361], ys[361];
  for (int i = 0; i <= 360; ++i) xs[i] = 7, ys[i] = rad(i);
  run([&] {
    grdpol(1, 0);
    curve(xs, ys, 361);
  });
  close();
  EXPECT_FALSE(warned()) << output_;

  // Grid circles at the rounded plot radii of 2, 4, ..., 10, the curve at
  // 7, and the axis circle of half the square's side.
  const std::vector<double> expected = {120, 240, 360, 7 * f, 480, kR};
  GreyImage image = render();
  ASSERT_TRUE(image.ok());
  std::vector<std::vector<double>> found(expected.size());
  for (double theta : clear_angles()) {
    const std::vector<double> radii = ink_radii(image, kCx, kCy, theta, 60, kR + 6);
    ASSERT_EQ(radii.size(), expected.size()) << "at " << theta * 180 / kPi << " degrees";
    for (size_t k = 0; k < radii.size(); ++k) {
      EXPECT_NEAR(radii[k], expected[k], 1.0) << "circle " << k << " at " << theta * 180 / kPi;
      found[k].push_back(radii[k]);
    }
  }
  for (size_t k = 0; k < found.size(); ++k) {
    const auto [lo, hi] = std::minmax_element(found[k].begin(), found[k].end());
    EXPECT_LE(*hi - *lo, 1.0) << "circle " << k;
  }
}

// Radius labels from the centre along the horizontal diameter, the radius
// name centred over the radius; angle labels 0 .. 330 with the one at 360
// left out, placed round the circle as horizontal labels: 90 centred above,
// 180 ending at the circle, 270 centred below, 0 starting at it.
TEST_F(PolarTest, LabelsOfBothAxes) {
  open("PDF", "labels.pdf", true);
  digits(-1, "XY");
  name("Radius", "X");
  labtyp("HORI", "POL");
  system();
  const double f = (kRectH - 1) / 20.0;
  close();
  EXPECT_FALSE(warned()) << output_;
  std::vector<PdfWord> outside, inside;
  split_words(&outside, &inside);

  std::vector<std::string> texts;
  for (const PdfWord &w : outside) texts.push_back(w.text);
  std::sort(texts.begin(), texts.end());
  std::vector<std::string> angles;
  for (int a = 0; a < 360; a += 30) angles.push_back(std::to_string(a));
  std::sort(angles.begin(), angles.end());
  EXPECT_EQ(texts, angles);

  // The radius labels: the ones inside the circle, right of the centre.
  std::vector<PdfWord> radius;
  for (const PdfWord &w : inside)
    if (w.cy() > pt_y(kCy) && w.text != "Radius") radius.push_back(w);
  std::sort(radius.begin(), radius.end(), [](const PdfWord &p, const PdfWord &q) { return p.x0 < q.x0; });
  ASSERT_EQ(radius.size(), 6u);
  const double h = h_pt();
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(radius[k].text, std::to_string(2 * k));
    EXPECT_NEAR(radius[k].cx(), pt_x(kCx + 2 * k * f), 0.5 * h);
  }

  // The rectangle is wider than the square: the name still stands over the
  // radius, half way between the centre and the circle.
  const PdfWord *name = word(inside, "Radius");
  ASSERT_TRUE(name);
  EXPECT_NEAR(name->cx(), pt_x(kCx + kR / 2), 0.5 * h);
  EXPECT_GT(name->y0, radius[0].y1);

  const double d = (24 + 24) * scale_;  // label distance and tick
  const PdfWord *top = word(outside, "90"), *left = word(outside, "180"), *bottom = word(outside, "270"),
                *right = word(outside, "0");
  ASSERT_TRUE(top && left && bottom && right);
  EXPECT_NEAR(top->cx(), pt_x(kCx), 0.3 * h);
  EXPECT_NEAR(top->y1, pt_y(kCy - kR) - d, 0.4 * h);
  EXPECT_NEAR(left->x1, pt_x(kCx - kR) - d, 0.3 * h);
  EXPECT_NEAR(left->cy(), pt_y(kCy), 0.4 * h);
  EXPECT_NEAR(bottom->cx(), pt_x(kCx), 0.3 * h);
  EXPECT_NEAR(bottom->y0, pt_y(kCy + kR) + d, 0.4 * h);
  EXPECT_NEAR(right->x0, pt_x(kCx + kR) + d, 0.3 * h);
  EXPECT_NEAR(right->cy(), pt_y(kCy), 0.4 * h);
}

// polmod("TOP", "CLOC"): angle 0 at the top and 90 degrees at the right,
// for the labels and for curve points alike.
TEST_F(PolarTest, PolmodTurnsLabelsAndCurves) {
  open("PDF", "turned.pdf", true);
  digits(-1, "XY");
  labtyp("HORI", "POL");
  polmod("TOP", "CLOC");
  system();
  // A radial line at the user angle 30 degrees.
  const double xs[2] = {2, 9}, ys[2] = {rad(30), rad(30)};
  run([&] { curve(xs, ys, 2); });
  close();
  EXPECT_FALSE(warned()) << output_;
  std::vector<PdfWord> outside, inside;
  split_words(&outside, &inside);
  const double h = h_pt(), d = 48 * scale_;
  const PdfWord *zero = word(outside, "0"), *ninety = word(outside, "90");
  ASSERT_TRUE(zero && ninety);
  EXPECT_NEAR(zero->cx(), pt_x(kCx), 0.3 * h);
  EXPECT_NEAR(zero->y1, pt_y(kCy - kR) - d, 0.4 * h);
  EXPECT_NEAR(ninety->x0, pt_x(kCx + kR) + d, 0.3 * h);
  EXPECT_NEAR(ninety->cy(), pt_y(kCy), 0.4 * h);

  // 30 degrees clockwise from the top is 60 degrees on the page.
  GreyImage image = render();
  ASSERT_TRUE(image.ok());
  for (double r : {200.0, 300.0, 400.0}) {
    EXPECT_TRUE(ink(image, kCx + r * std::cos(rad(60)), kCy - r * std::sin(rad(60)))) << r;
    EXPECT_FALSE(ink(image, kCx + r * std::cos(rad(30)), kCy - r * std::sin(rad(30)), 3)) << r;
  }
}

// Stems from the centre and filled bars as wedges of the bar width times
// the angle step round their angle, in a real polar system.
TEST_F(PolarTest, StemsAndWedges) {
  open("PDF", "wedges.pdf");
  labels("NONE", "XY");
  ticks(0, "XY");
  system();
  const double f = (kRectH - 1) / 20.0;
  const double stem_r[2] = {6, 8}, stem_a[2] = {rad(40), rad(130)};
  const double bar_r[2] = {6, 6}, bar_a[2] = {rad(220), rad(310)};
  run([&] {
    polcrv("STEM");
    curve(stem_r, stem_a, 2);
    barwth(0.2);
    polcrv("FBAR");
    curve(bar_r, bar_a, 2);
  });
  close();
  EXPECT_FALSE(warned()) << output_;
  GreyImage image = render();
  ASSERT_TRUE(image.ok());
  auto at = [&](double deg, double r) { return ink(image, kCx + r * std::cos(rad(deg)), kCy - r * std::sin(rad(deg))); };
  for (int k = 0; k < 2; ++k) {
    const double deg = k == 0 ? 40 : 130, r = stem_r[k] * f;
    EXPECT_TRUE(at(deg, 100) && at(deg, r / 2) && at(deg, r - 5)) << deg;
    EXPECT_FALSE(at(deg, r + 10)) << deg;
  }
  // Half the bar width of the 90 degree step on each side: 9 degrees.
  for (double deg : {220.0, 310.0}) {
    for (double r : {150.0, 250.0, 6 * f - 8}) {
      EXPECT_TRUE(at(deg, r) && at(deg - 7, r) && at(deg + 7, r)) << deg << " " << r;
      EXPECT_FALSE(at(deg - 11, r) || at(deg + 11, r)) << deg << " " << r;
    }
    EXPECT_FALSE(at(deg, 6 * f + 10)) << deg;
  }
}

// ypolar(0, 24, 0, 3, ..., 60) in a system that draws no axes of its own:
// labels 0 .. 21 on a circle 60 units outside the polar circle (24
// coincides with 0), major ticks at the labels and minor ticks half way.
TEST_F(PolarTest, ExtraAngleScale) {
  open("PDF", "ypolar.pdf", true);
  digits(-1, "XY");
  labtyp("HORI", "POL");
  nograf();
  system();
  run([] { ypolar(0, 24, 0, 3, "Hours", 60); });
  close();
  EXPECT_FALSE(warned()) << output_;
  std::vector<PdfWord> outside, inside;
  split_words(&outside, &inside);
  std::vector<std::string> texts;
  bool name = false;
  for (const PdfWord &w : outside) {
    if (w.text == "Hours")
      name = true;
    else
      texts.push_back(w.text);
  }
  EXPECT_TRUE(name);
  std::sort(texts.begin(), texts.end());
  std::vector<std::string> hours;
  for (int k = 0; k < 24; k += 3) hours.push_back(std::to_string(k));
  std::sort(hours.begin(), hours.end());
  EXPECT_EQ(texts, hours);

  // Ticks from the circle of radius 660 outwards: majors of 24 units at
  // every 45 degrees, minors of 16 half way.
  GreyImage image = render();
  ASSERT_TRUE(image.ok());
  const double r = kR + 60;
  for (int k = 0; k < 8; ++k) {
    const double major = rad(45 * k), minor = rad(45 * k + 22.5);
    EXPECT_TRUE(ink(image, kCx + (r + 20) * std::cos(major), kCy - (r + 20) * std::sin(major))) << k;
    EXPECT_TRUE(ink(image, kCx + (r + 10) * std::cos(minor), kCy - (r + 10) * std::sin(minor))) << k;
    EXPECT_FALSE(ink(image, kCx + (r + 21) * std::cos(minor), kCy - (r + 21) * std::sin(minor))) << k;
  }
}

// grid(1, 1) with an angle step of 30 is grdpol(1, 12); grdpol(2, 8) draws
// circles at every unit of radius and 8 radial lines 45 degrees apart.
TEST_F(PolarTest, PolarGrids) {
  struct Case {
    bool use_grid;
    int nrad, nang, circles;
  };
  for (const Case &c : {Case{true, 1, 1, 5}, Case{false, 2, 8, 10}}) {
    SCOPED_TRACE(c.use_grid ? "grid" : "grdpol");
    open("PDF", "grid.pdf");
    labels("NONE", "XY");
    ticks(0, "XY");
    noline("XY");
    frame(0);
    system();
    run([&] { c.use_grid ? grid(c.nrad, c.nang) : grdpol(c.nrad, c.nang); });
    close();
    EXPECT_FALSE(warned()) << output_;
    const int lines = c.use_grid ? 12 : c.nang;
    GreyImage image = render();
    ASSERT_TRUE(image.ok());
    // Between two radial lines a ray crosses only the circles.
    const double between = 2 * kPi / lines / 2;
    const std::vector<double> radii = ink_radii(image, kCx, kCy, between, 30, kR + 6);
    ASSERT_EQ(static_cast<int>(radii.size()), c.circles);
    for (int k = 0; k < c.circles; ++k) EXPECT_NEAR(radii[k], kR * (k + 1) / c.circles, 1.0);
    // Along a circle of no grid line: ink at the radial lines only.
    const double r = kR * 0.55;
    for (int k = 0; k < lines; ++k) {
      const double on = 2 * kPi * k / lines, off = on + between;
      EXPECT_TRUE(ink(image, kCx + r * std::cos(on), kCy - r * std::sin(on))) << k;
      EXPECT_FALSE(ink(image, kCx + r * std::cos(off), kCy - r * std::sin(off), 2)) << k;
    }
    delglb();
  }
}

// grdpol in a linear system draws round the user origin when it lies in the
// scaling (borders included), clipped to the system; elsewhere warning 104,
// and on logarithmic axes warning 103, without drawing.
TEST_F(PolarTest, PolarGridInALinearSystem) {
  struct Case {
    double a, e;
    bool log, drawn;
    const char *warning;
  };
  const Case cases[] = {{-5, 5, false, true, nullptr},
                        {0, 10, false, true, nullptr},
                        {2, 10, false, false, "Warning 104: No origin found in axis system scaling in grdpol"},
                        {0, 2, true, false, "Warning 103: Non linear scaling in grdpol"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.a);
    output_.clear();
    open("GKSK", "linear.met");
    nograf();
    axspos(500, 1500);
    axslen(1001, 1001);
    if (c.log) scale("LOG", "XY");
    run([&] { graf(c.a, c.e, c.a, 1, c.a, c.e, c.a, 1); });
    ASSERT_EQ(getlev(), 2);
    run([] { grdpol(1, 4); });
    close();
    const std::vector<Seg> segs = segments();
    if (c.warning) {
      EXPECT_NE(output_.find(c.warning), std::string::npos) << output_;
      EXPECT_TRUE(segs.empty());
    } else {
      EXPECT_FALSE(warned()) << output_;
      ASSERT_FALSE(segs.empty());
      for (const Seg &s : segs) {
        for (double x : {s.x1, s.x2}) EXPECT_TRUE(x >= 500 && x <= 1500) << x;
        for (double y : {s.y1, s.y2}) EXPECT_TRUE(y >= 500 && y <= 1500) << y;
      }
    }
    delglb();
  }
}

// Failures: logarithmic axes (warning 132) and bad scalings leave the level
// at 1; grafp at level 2 is refused; polmod applies the keyword that
// matches; negative grid counts are reported.
TEST_F(PolarTest, Failures) {
  open("GKSK", "fail.met");
  scale("LOG", "X");
  run([] { grafp(10, 0, 2, 0, 30); });
  EXPECT_EQ(getlev(), 1);
  EXPECT_EQ(count("Warning 132: Polar axis systems must have linear scaling in grafp"), 1) << output_;
  scale("LIN", "X");
  run([] { polar(10, 0, 0, 0, 30); });
  EXPECT_EQ(getlev(), 1);
  EXPECT_EQ(count("Warning 9: Step equal zero in polar"), 1) << output_;

  run([] { polmod("UP", "CLOC"); });
  EXPECT_EQ(count("Warning 2: Incorrect parameter in polmod!   (UP)"), 1) << output_;
  EXPECT_EQ(st_->polar_start_direction, 0);
  EXPECT_EQ(st_->polar_clockwise, 1);

  run([] { grafp(10, 0, 2, 0, 30); });
  ASSERT_EQ(getlev(), 2);
  run([] { grafp(10, 0, 2, 0, 30); });
  EXPECT_EQ(count("Warning 3: Incorrect level in grafp"), 1) << output_;
  run([] { grdpol(-1, 4); });
  EXPECT_EQ(count("Warning 2: Incorrect parameter in grdpol!   ( -1)"), 1) << output_;
  run([] { ypolar(0, 24, 0, 0, "", 60); });
  EXPECT_EQ(count("Warning 9: Step equal zero in ypolar"), 1) << output_;
}

// Automatic scaling of the radius starts at the centre whatever the data.
TEST_F(PolarTest, AutomaticRadiusStartsAtZero) {
  open("GKSK", "auto.met");
  const double data[2] = {3, 17};
  setscl(data, 2, "X");
  system(0, 0, 0, 0, 30);
  double a, e, org, step;
  getgrf(&a, &e, &org, &step, "X");
  EXPECT_EQ(org, 0.0);
  EXPECT_GE(e, 17.0);
  EXPECT_EQ(a, -e);
  EXPECT_EQ(st_->auto_scale_min[0], 3.0);
}

// With angle 0 turned to the top (or any start direction) grdpol still
// draws its circles at the radii of the radius scale, and its radial lines
// stay at the page angles 120, 240 and 360 degrees (not turned by polmod).
TEST_F(PolarTest, PolarGridWithTurnedAngles) {
  open("PDF", "turned_grid.pdf");
  labels("NONE", "XY");
  ticks(0, "XY");
  noline("XY");
  frame(0);
  polmod("TOP", "CLOC");
  system();
  run([] { grdpol(1, 3); });
  close();
  EXPECT_FALSE(warned()) << output_;
  GreyImage image = render();
  ASSERT_TRUE(image.ok());
  const std::vector<double> radii = ink_radii(image, kCx, kCy, rad(60), 30, kR + 6);
  ASSERT_EQ(radii.size(), 5u);
  for (int k = 0; k < 5; ++k) EXPECT_NEAR(radii[k], 120.0 * (k + 1), 1.0);
  const double r = kR * 0.55;
  for (double deg : {0.0, 120.0, 240.0})
    EXPECT_TRUE(ink(image, kCx + r * std::cos(rad(deg)), kCy - r * std::sin(rad(deg)))) << deg;
  for (double deg : {90.0, 210.0, 330.0})
    EXPECT_FALSE(ink(image, kCx + r * std::cos(rad(deg)), kCy - r * std::sin(rad(deg)), 2)) << deg;
}
