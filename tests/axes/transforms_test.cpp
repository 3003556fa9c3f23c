// User-to-plot transforms and the exported conversions, checked against
// independent formulas and by round trips.
#include <climits>
#include <cmath>
#include <complex>

#include "axes/axis_fixture.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

TEST_F(AxisTest, LinearAxisPositionsAndInverses) {
  open_plot();
  linear_system(0, 10, 1001, 0, 5, 501, 300, 1500);
  EXPECT_DOUBLE_EQ(xposn(5.0), 800.0);
  EXPECT_EQ(nxposn(5.0), 800);
  EXPECT_DOUBLE_EQ(xinvrs(800), 5.0);
  EXPECT_DOUBLE_EQ(yposn(2.5), 1250.0);
  EXPECT_EQ(nyposn(2.5), 1250);
  EXPECT_DOUBLE_EQ(yinvrs(1250), 2.5);
  EXPECT_DOUBLE_EQ(x2dpos(5.0, 2.5), 800.0);
  EXPECT_DOUBLE_EQ(y2dpos(5.0, 2.5), 1250.0);
  // Beyond 1e6 plot units user_to_plot holds the position, xposn does not.
  double xp, yp;
  user_to_plot(st_, 1e9, -1e9, &xp, &yp);
  EXPECT_EQ(xp, 1e6);
  EXPECT_EQ(yp, 1e6);
  user_to_plot(st_, -1e9, 1e9, &xp, &yp);
  EXPECT_EQ(xp, -1e6);
  EXPECT_EQ(yp, -1e6);
  EXPECT_GT(xposn(1e9), 1e6);
}

TEST_F(AxisTest, RoundTripsOnLinearAndLogarithmicAxes) {
  open_plot();
  struct System {
    const char *scale;
    double xa, xe, ya, ye;  // exponents on logarithmic axes
  } systems[] = {{"LIN", -3.5, 12.25, 100, -40}, {"LOG", -2, 4, 0, 9}, {"LIN", 1e-6, 3e-6, -1e7, 1e7}};
  for (const System &s : systems) {
    scale(s.scale, "XY");
    linear_system(s.xa, s.xe, 1700, s.ya, s.ye, 1200, 250, 1700);
    for (int ix = 250; ix < 1950; ix += 37) {
      const double x = xinvrs(ix);
      EXPECT_NEAR(xposn(x), ix, 1e-9 * ix) << s.scale << " x " << ix;
    }
    for (int iy = 500; iy <= 1700; iy += 29) {
      const double y = yinvrs(iy);
      EXPECT_NEAR(yposn(y), iy, 1e-9 * iy) << s.scale << " y " << iy;
    }
    // User to plot and back through pt2pos.
    for (double u = 0.05; u < 1; u += 0.1) {
      double x = s.xa + u * (s.xe - s.xa), y = s.ya + (1 - u) * (s.ye - s.ya);
      if (std::string(s.scale) == "LOG") {
        x = std::pow(10.0, x);
        y = std::pow(10.0, y);
      }
      double xp, yp, xu, yu;
      user_to_plot(st_, x, y, &xp, &yp);
      pt2pos(xp, yp, &xu, &yu);
      EXPECT_NEAR(xu, x, 1e-9 * std::fabs(x)) << s.scale;
      EXPECT_NEAR(yu, y, 1e-9 * std::fabs(y)) << s.scale;
    }
  }
}

TEST_F(AxisTest, NonPositiveValuesOnLogarithmicAxes) {
  open_plot();
  scale("LOG", "X");
  linear_system(-3, 3, 601, 0, 1, 101, 100, 500);
  double xp, yp;
  user_to_plot(st_, 0.0, 0.5, &xp, &yp);
  EXPECT_EQ(xp, -1e6);
  user_to_plot(st_, -1.0, 0.5, &xp, &yp);
  EXPECT_TRUE(std::isnan(xp));
  neglog(1e-3);
  user_to_plot(st_, 0.0, 0.5, &xp, &yp);
  EXPECT_DOUBLE_EQ(xp, 100.0);
  user_to_plot(st_, -5.0, 0.5, &xp, &yp);
  EXPECT_DOUBLE_EQ(xp, 100.0);
  std::string out = messages([] { neglog(0.0); });
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in neglog!\n"), std::string::npos) << out;
}

// Positions that are not numbers or lie far off the page become defined
// integers: NaN gives 0, huge values the ends of the int range.
TEST_F(AxisTest, IntegerPositionsOfNaNAndHugeValues) {
  open_plot();
  linear_system(0, 10, 1001, 0, 5, 501, 300, 1500);
  EXPECT_EQ(nxposn(NAN), 0);
  EXPECT_EQ(nyposn(NAN), 0);
  EXPECT_EQ(nxposn(1e300), INT_MAX);
  EXPECT_EQ(nxposn(-1e300), INT_MIN);
  EXPECT_EQ(nyposn(-1e300), INT_MAX);
  double xp, yp;
  user_to_plot(st_, NAN, 1.0, &xp, &yp);
  EXPECT_TRUE(std::isnan(xp));
  st_->axis_system_kind = 1;
  st_->axis_scale_factor[0] = 1e300;
  EXPECT_EQ(user_length_to_plot(st_, 1e300), INT_MAX);
  EXPECT_EQ(user_length_to_plot(st_, NAN), 0);
  st_->nan_handling = 1;
  EXPECT_EQ(is_missing_value(st_, NAN), 1);
  EXPECT_EQ(is_missing_value(st_, 1.0), 0);
  st_->nan_handling = 0;
  EXPECT_EQ(is_missing_value(st_, NAN), 0);
}

TEST_F(AxisTest, PolarSystemsAgainstTheirFormula) {
  open_plot();
  st_->level = 2;
  st_->axis_system_kind = 1;
  st_->axis_origin_x = 1000;
  st_->axis_origin_y = 900;
  st_->axis_scale_factor[0] = 40;
  const double points[][2] = {{1, 0}, {2.5, 0.3}, {10, 2}, {7, -1.1}, {3, 5.5}};
  for (int k = 0; k < 4; ++k) {
    for (int clockwise = 0; clockwise < 2; ++clockwise) {
      st_->polar_start_direction = k;
      st_->polar_clockwise = clockwise;
      for (const auto &p : points) {
        const double angle = k * kPi / 2 + (clockwise ? -p[1] : p[1]);
        const std::complex<double> z = std::polar(p[0] * 40, angle);
        double xp, yp;
        user_to_plot(st_, p[0], p[1], &xp, &yp);
        EXPECT_NEAR(xp, 1000 + z.real(), 1e-3);
        EXPECT_NEAR(yp, 900 - z.imag(), 1e-3);
        EXPECT_EQ(user_length_to_plot(st_, p[0]), static_cast<int>(p[0] * 40 + 0.5));
        // pt2pos gives the radius and the same direction.
        double r, a;
        pt2pos(xp, yp, &r, &a);
        EXPECT_NEAR(r, p[0], 1e-9);
        EXPECT_NEAR(std::remainder(a - p[1], 2 * kPi), 0, 1e-9);
      }
    }
  }
  // TOP, anticlockwise: (r, 0) straight above the centre; clockwise: (r, pi/2) to the right.
  st_->polar_start_direction = 1;
  st_->polar_clockwise = 0;
  double xp, yp;
  user_to_plot(st_, 2, 0, &xp, &yp);
  EXPECT_NEAR(xp, 1000, 1e-3);
  EXPECT_NEAR(yp, 820, 1e-3);
  st_->polar_clockwise = 1;
  user_to_plot(st_, 2, kPi / 2, &xp, &yp);
  EXPECT_NEAR(xp, 1080, 1e-3);
  EXPECT_NEAR(yp, 900, 1e-3);
  // The centre: radius about 0 and angle exactly 0.
  double r = 1, a = 1;
  pt2pos(1000.05, 899.95, &r, &a);
  EXPECT_LT(r, 0.01);
  EXPECT_EQ(a, 0.0);
  // yposn and nyposn refuse polar systems; xposn does not.
  std::string out = messages([] {
    EXPECT_EQ(yposn(1.0), 0.0);
    EXPECT_EQ(nyposn(1.0), 0);
  });
  EXPECT_NE(out.find("Warning 109: Routine does not work for polar axis systems in yposn"), std::string::npos)
      << out;
  EXPECT_NE(out.find("in nyposn"), std::string::npos) << out;
  out = messages([] { xposn(1.0); });
  EXPECT_EQ(out, "");
}

TEST_F(AxisTest, SmithChartsAgainstTheReflectionCoefficient) {
  open_plot();
  st_->level = 2;
  st_->axis_system_kind = 4;
  st_->axis_scaling[0][0] = st_->axis_scaling[1][0] = -1;
  st_->axis_scale_factor[0] = st_->axis_scale_factor[1] = 500;
  st_->plot_origin_x = 400;
  st_->plot_origin_y = 1600;
  const double points[][2] = {{1, 0}, {0, 0}, {0.5, 0.5}, {2, -1}, {0, 1}, {10, 3}, {-1, 0}};
  for (int admittance = 0; admittance < 2; ++admittance) {
    st_->smith_admittance = admittance;
    for (const auto &p : points) {
      std::complex<double> z(p[0], p[1]);
      std::complex<double> g;
      if (admittance && std::norm(z) < 1e-35)
        g = 1.0;
      else {
        if (admittance) z = 1.0 / z;
        g = std::norm(z + 1.0) < 1e-35 ? std::complex<double>(-1.0) : (z - 1.0) / (z + 1.0);
      }
      double xp, yp;
      user_to_plot(st_, p[0], p[1], &xp, &yp);
      EXPECT_NEAR(xp, 400 + (g.real() + 1) * 500, 1e-9) << p[0] << " " << p[1] << " " << admittance;
      EXPECT_NEAR(yp, 1600 - (g.imag() + 1) * 500, 1e-9) << p[0] << " " << p[1] << " " << admittance;
    }
  }
  // Lengths are the horizontal distance between the images of 0 and r.
  st_->smith_admittance = 0;
  double x0, y0, x1, y1;
  user_to_plot(st_, 0, 0, &x0, &y0);
  user_to_plot(st_, 3, 0, &x1, &y1);
  EXPECT_EQ(user_length_to_plot(st_, 3), static_cast<int>(std::fabs(x1 - x0) + 0.5));
  EXPECT_EQ(user_length_to_plot(st_, 3), 750);
  // Other kinds have no user lengths.
  st_->axis_system_kind = 0;
  EXPECT_EQ(user_length_to_plot(st_, 3), 0);
}

TEST_F(AxisTest, PageOriginAtTheBottom) {
  metafl("GKSK");
  setfil("axes.met");
  page(2971, 2100);  // a page 2099 plot units high
  capture_stdout([] { kelini(); });
  pagorg("BOTTOM");
  st_ = current_global_state();
  ASSERT_EQ(st_->page_height, 2099);
  linear_system(0, 10, 1001, 0, 10, 1001, 300, 1499);
  // User y 9 lies at plot y 599.
  EXPECT_DOUBLE_EQ(yposn(9.0), 1500.0);
  EXPECT_EQ(nyposn(9.0), 1500);
  EXPECT_DOUBLE_EQ(yinvrs(1500), 9.0);
  double xp, yp, x, y;
  pos2pt(5.0, 9.0, &xp, &yp);
  EXPECT_DOUBLE_EQ(yp, 1500.0);
  pt2pos(800.0, 1500.0, &x, &y);
  EXPECT_DOUBLE_EQ(y, 9.0);
  double xs[2] = {0, 10}, ys[2] = {9, 0};
  trfrel(xs, ys, 2);
  EXPECT_DOUBLE_EQ(xs[1], 1300.0);
  EXPECT_DOUBLE_EQ(ys[0], 1500.0);
  EXPECT_DOUBLE_EQ(ys[1], 2099.0 - 1499.0);
  // Inside a routine that passes its own plot coordinates nothing is mirrored.
  st_->internal_coordinates = 1;
  EXPECT_DOUBLE_EQ(yposn(9.0), 599.0);
  st_->internal_coordinates = 0;
}

TEST_F(AxisTest, ConversionsOutsideAnAxisSystem) {
  open_plot();
  double x = 5, y = 5;
  std::string out = messages([&] {
    EXPECT_EQ(xposn(1.0), 0.0);
    EXPECT_EQ(xinvrs(10), 0.0);
    pt2pos(10, 10, &x, &y);
  });
  EXPECT_NE(out.find("Warning 3: Incorrect level in pt2pos!   ( 1)"), std::string::npos) << out;
  EXPECT_EQ(x, 0.0);
  EXPECT_EQ(y, 0.0);
  // pos2pt has no level check.
  linear_system(0, 10, 1001, 0, 10, 1001, 300, 1500);
  st_->level = 1;
  double xp = 0, yp = 0;
  out = messages([&] { pos2pt(5, 5, &xp, &yp); });
  EXPECT_EQ(out, "");
  EXPECT_DOUBLE_EQ(xp, 800);
  EXPECT_DOUBLE_EQ(yp, 1000);
}

TEST_F(AxisTest, MapSystemsUseTheProjectionAndANumericInverse) {
  open_plot();
  // A map system: longitudes -60..40, latitudes 10..70 with the one y scale.
  linear_system(-60, 40, 1001, 10, 70, 601, 200, 1400);
  st_->axis_system_kind = 2;
  st_->map_projection = 1;
  st_->plot_origin_x = 700;
  st_->plot_origin_y = 1100;
  double xp, yp;
  user_to_plot(st_, 0.0, 20.0, &xp, &yp);
  // Mercator from the central longitude -10: both plot directions take the
  // y scale.
  const double d = st_->deg_to_rad_factor;
  EXPECT_DOUBLE_EQ(xp, 700 + 10 * d * st_->axis_scale_factor[1]);
  EXPECT_DOUBLE_EQ(yp, 1100 - std::log(std::tan(d * (45 + 10))) * st_->axis_scale_factor[1]);
  double lon, lat;
  pt2pos(xp, yp, &lon, &lat);
  double xq, yq;
  user_to_plot(st_, lon, lat, &xq, &yq);
  EXPECT_LT((xq - xp) * (xq - xp) + (yq - yp) * (yq - yp), 0.001);
  // The same in a system without the map branch, and in a graf system
  // drawn after a map system: the linear transform and its inverse.
  user_to_plot_no_map(st_, 0.0, 20.0, &xp, &yp);
  EXPECT_DOUBLE_EQ(xp, 700 + 60 * st_->axis_scale_factor[0]);
  st_->axis_system_kind = 0;
  user_to_plot(st_, 0.0, 20.0, &xp, &yp);
  EXPECT_DOUBLE_EQ(xp, 700 + 60 * st_->axis_scale_factor[0]);
  pt2pos(xp, yp, &lon, &lat);
  EXPECT_NEAR(lon, 0.0, 1e-12);
  EXPECT_NEAR(lat, 20.0, 1e-12);
}
