// Splines against an independent evaluation: the same knot rule, the dense
// collocation matrix from the Cox-de Boor recursion solved by Gaussian
// elimination with partial pivoting, and the spline summed from its basis
// functions.  Then the limits and warnings, the drawn curve of the modes
// SPLI and PSPL, and Bezier curves against the Bernstein form.
#include <cmath>
#include <string>
#include <vector>

#include "axes/curve_fixture.h"

namespace {

using Vec = std::vector<double>;

Vec knots_by_rule(const Vec &s, int k) {
  const int n = static_cast<int>(s.size());
  Vec t(n + k);
  for (int i = 0; i < k; ++i) t[i] = s[0];
  for (int i = k; i < n; ++i) t[i] = k % 2 ? (s[i - (k - 1) / 2] + s[i - 1 - (k - 1) / 2]) / 2 : s[i - k / 2];
  for (int i = n; i < n + k; ++i) t[i] = s[n - 1] + 1.0000000116860974e-7;
  return t;
}

// All B-splines of order k on the knots at x, by raising the order from 1.
Vec basis_functions(const Vec &t, int k, double x) {
  const int m = static_cast<int>(t.size());
  Vec b(m - 1, 0.0);
  for (int i = 0; i + 1 < m; ++i) b[i] = t[i] <= x && x < t[i + 1] ? 1.0 : 0.0;
  for (int j = 2; j <= k; ++j) {
    for (int i = 0; i + j < m; ++i) {
      double v = 0;
      if (t[i + j - 1] > t[i]) v += (x - t[i]) / (t[i + j - 1] - t[i]) * b[i];
      if (t[i + j] > t[i + 1]) v += (t[i + j] - x) / (t[i + j] - t[i + 1]) * b[i + 1];
      b[i] = v;
    }
  }
  b.resize(m - k);
  return b;
}

Vec solve_dense(std::vector<Vec> a, Vec b) {
  const size_t n = b.size();
  for (size_t c = 0; c < n; ++c) {
    size_t p = c;
    for (size_t r = c + 1; r < n; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
    std::swap(a[p], a[c]);
    std::swap(b[p], b[c]);
    for (size_t r = c + 1; r < n; ++r) {
      const double f = a[r][c] / a[c][c];
      for (size_t j = c; j < n; ++j) a[r][j] -= f * a[c][j];
      b[r] -= f * b[c];
    }
  }
  Vec x(n);
  for (size_t i = n; i-- > 0;) {
    double v = b[i];
    for (size_t j = i + 1; j < n; ++j) v -= a[i][j] * x[j];
    x[i] = v / a[i][i];
  }
  return x;
}

// The interpolating spline of order k through (s, v), as a function.
struct ReferenceSpline {
  Vec t, c;
  int k;
  ReferenceSpline(const Vec &s, const Vec &v, int order) : t(knots_by_rule(s, order)), k(order) {
    std::vector<Vec> a;
    for (double x : s) a.push_back(basis_functions(t, k, x));
    c = solve_dense(a, v);
  }
  double operator()(double x) const {
    const Vec b = basis_functions(t, k, x);
    double sum = 0;
    for (size_t i = 0; i < c.size(); ++i) sum += c[i] * b[i];
    return sum;
  }
};

double max_abs(const Vec &v) {
  double m = 0;
  for (double x : v) m = std::max(m, std::fabs(x));
  return m;
}

// a agrees with b within 1e-9 relative (to the size of the data where b is
// near zero).
::testing::AssertionResult agrees(double a, double b, double scale) {
  const double tol = 1e-9 * std::max(std::fabs(b), 1e-3 * scale);
  if (std::fabs(a - b) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " vs " << b << " (difference " << a - b << ")";
}

class SplineTest : public CurveTest {
 protected:
  // spline() with the current settings; the points it returned.
  bool call(const Vec &x, const Vec &y, Vec *xs, Vec *ys) {
    xs->assign(30001, 0.0);
    ys->assign(30001, 0.0);
    int m = -1;
    run([&] { spline(x.data(), y.data(), static_cast<int>(x.size()), xs->data(), ys->data(), &m); });
    if (m < 0) return false;
    xs->resize(m);
    ys->resize(m);
    return true;
  }
};

}  // namespace

// Ordinary splines of orders 3, 4 and 11 at their point limits, through
// irregular sites.
TEST_F(SplineTest, OrdinarySplinesMatchTheReference) {
  struct Case {
    int order_value, points, n;
  };
  open();
  for (const Case c : {Case{3, 200, 10}, Case{2, 57, 200}, Case{10, 30, 47}, Case{3, 5, 142}}) {
    SCOPED_TRACE(c.order_value);
    run([&] { splmod(c.order_value, c.points); });
    Vec x, y;
    for (int i = 0; i < c.n; ++i) {
      x.push_back(i + 0.3 * std::sin(1.7 * i));
      y.push_back(std::cos(0.9 * x.back()) + 0.1 * x.back());
    }
    Vec xs, ys;
    ASSERT_TRUE(call(x, y, &xs, &ys)) << output_;
    ASSERT_EQ(xs.size(), static_cast<size_t>(c.points + 1));
    EXPECT_EQ(xs.front(), x.front());
    EXPECT_EQ(ys.front(), y.front());
    EXPECT_EQ(xs.back(), x.back());
    EXPECT_EQ(ys.back(), y.back());
    const ReferenceSpline ref(x, y, c.order_value + 1);
    const double step = (x.back() - x.front()) / c.points;
    for (int j = 1; j < c.points; ++j) {
      EXPECT_NEAR(xs[j], x[0] + j * step, 1e-12 * std::fabs(x.back()));
      EXPECT_TRUE(agrees(ys[j], ref(xs[j]), max_abs(y))) << "point " << j;
    }
    // It interpolates: the reference passes through the data.
    for (size_t i = 0; i < x.size(); ++i) EXPECT_TRUE(agrees(ref(x[i]), y[i], max_abs(y)));
  }
  EXPECT_EQ(count("Warning"), 0) << output_;
  close();
}

// The parametric spline: x and y over the accumulated chord length.
TEST_F(SplineTest, ParametricSplineMatchesTheReference) {
  open();
  run([] { polcrv("PSPL"); });
  Vec x, y;
  for (int i = 0; i < 25; ++i) {
    const double a = 0.25 * i;
    x.push_back((1 + 0.3 * a) * std::cos(a));
    y.push_back((1 + 0.3 * a) * std::sin(a));
  }
  Vec xs, ys;
  ASSERT_TRUE(call(x, y, &xs, &ys)) << output_;
  ASSERT_EQ(xs.size(), 201u);
  Vec p{0};
  for (size_t i = 1; i < x.size(); ++i) p.push_back(p.back() + std::hypot(x[i] - x[i - 1], y[i] - y[i - 1]));
  const ReferenceSpline rx(p, x, 4), ry(p, y, 4);
  const double step = p.back() / 200;
  for (int j = 1; j < 200; ++j) {
    EXPECT_TRUE(agrees(xs[j], rx(j * step), max_abs(x))) << "point " << j;
    EXPECT_TRUE(agrees(ys[j], ry(j * step), max_abs(y))) << "point " << j;
  }
  EXPECT_EQ(xs.back(), x.back());
  close();
}

// On a logarithmic x axis the points are spaced evenly in log10 x.
TEST_F(SplineTest, LogarithmicSpacing) {
  open();
  run([] { scale("LOG", "X"); });
  const Vec x{1, 4, 10, 60, 200, 1000}, y{0, 1, 3, 2, 5, 4};
  Vec xs, ys;
  ASSERT_TRUE(call(x, y, &xs, &ys));
  const ReferenceSpline ref(x, y, 4);
  for (int j = 1; j < 200; ++j) {
    EXPECT_NEAR(xs[j], std::pow(10.0, 3.0 * j / 200), 1e-12 * xs[j]);
    EXPECT_TRUE(agrees(ys[j], ref(xs[j]), 5));
  }
  close();
}

// Point limits of spline (a fixed work block) and of the drawn spline, and
// the order and point settings.
TEST_F(SplineTest, LimitsAndWarnings) {
  open();
  Vec x, y, xs, ys;
  for (int i = 0; i < 143; ++i) x.push_back(i), y.push_back(i % 7);
  EXPECT_FALSE(call(x, y, &xs, &ys));
  EXPECT_NE(output_.find("Warning 31: Incorrect number of points for spline interpolation in spline!   ( 143)"),
            std::string::npos)
      << output_;
  x.pop_back(), y.pop_back();
  EXPECT_TRUE(call(x, y, &xs, &ys));
  EXPECT_EQ(xs.size(), 201u);
  EXPECT_FALSE(call({1, 2, 3}, {1, 2, 3}, &xs, &ys));
  EXPECT_EQ(count("Warning 31"), 2);
  EXPECT_FALSE(call({1, 2, 2, 3}, {1, 2, 3, 4}, &xs, &ys));
  EXPECT_EQ(count("Warning 32: No increasing x coordinates for spline interpolation"), 1) << output_;

  output_.clear();
  run([] { splmod(1, 3); });
  EXPECT_EQ(count("Warning 2:"), 2) << output_;
  EXPECT_EQ(st->spline_order, 3);
  EXPECT_EQ(st->spline_points, 200);
  run([] { splmod(10, 30000); });
  EXPECT_EQ(st->spline_order, 10);
  EXPECT_EQ(st->spline_points, 30000);
  // Order value 10 allows 47 points in spline.
  x.assign(48, 0), y.assign(48, 0);
  for (int i = 0; i < 48; ++i) x[i] = i;
  EXPECT_FALSE(call(x, y, &xs, &ys));
  x.pop_back(), y.pop_back();
  EXPECT_TRUE(call(x, y, &xs, &ys));
  EXPECT_EQ(xs.size(), 30001u);
  close();
}

// SPLI and PSPL in curve draw the points spline returns; too few points,
// falling x and coincident points draw nothing.
TEST_F(SplineTest, DrawnSplines) {
  open();
  system();
  const Vec x{1, 2.5, 4, 6, 9}, y{2, 6, 4, 6, 3};
  Vec xs, ys;
  run([] { polcrv("SPLI"); });
  ASSERT_TRUE(call(x, y, &xs, &ys));
  run([&] { curve(x.data(), y.data(), 5); });
  run([&] { curve(x.data(), y.data(), 3); });                         // 31
  const Vec fx{1, 2, 2, 3}, fy{1, 2, 3, 4};
  run([&] { curve(fx.data(), fy.data(), 4); });                       // 32
  run([] { polcrv("PSPL"); });
  run([&] { curve(fx.data(), fy.data(), 4); });                       // drawn
  const Vec cx{0, 1, 1, 2, 3}, cy{0, 1, 1, 0, 1};
  run([&] { curve(cx.data(), cy.data(), 5); });                       // 38
  EXPECT_NE(output_.find("Warning 31: Incorrect number of points for spline interpolation in curve!   ( 3)"),
            std::string::npos)
      << output_;
  EXPECT_EQ(count("Warning 32"), 1);
  EXPECT_EQ(count("Warning 38: Singular matrix"), 1);
  close();
  std::vector<Piece> p = pieces();
  ASSERT_EQ(p.size(), 2u);
  ASSERT_EQ(p[0].x.size(), 201u);
  for (size_t j = 0; j < 201; ++j) {
    EXPECT_NEAR(p[0].x[j], px(xs[j]), 0.6);
    EXPECT_NEAR(p[0].y[j], py(ys[j]), 0.6);
  }
  // The parametric curve through (1, 1), (2, 2), (2, 3), (3, 4).
  EXPECT_NEAR(p[1].x.front(), px(1), 0.6);
  EXPECT_NEAR(p[1].y.front(), py(1), 0.6);
  EXPECT_NEAR(p[1].x.back(), px(3), 0.6);
  EXPECT_NEAR(p[1].y.back(), py(4), 0.6);
  EXPECT_EQ(p[1].x.size(), 201u);
}

// Bezier curves against the Bernstein form; 2..21 control points.
TEST_F(SplineTest, BezierCurves) {
  open();
  double xp[5], yp[5];
  const double lx[2] = {0, 4}, ly[2] = {1, 3};
  run([&] { bezier(lx, ly, 2, xp, yp, 5); });
  for (int j = 0; j < 5; ++j) {
    EXPECT_NEAR(xp[j], j, 1e-12);
    EXPECT_NEAR(yp[j], 1 + 0.5 * j, 1e-12);
  }
  const double cx[4] = {0, 1, 3, 4}, cy[4] = {0, 3, -1, 2};
  std::vector<double> bx(101), by(101);
  run([&] { bezier(cx, cy, 4, bx.data(), by.data(), 101); });
  for (int j = 0; j <= 100; ++j) {
    const double t = j / 100.0, u = 1 - t;
    const double w[4] = {u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t};
    double ex = 0, ey = 0;
    for (int i = 0; i < 4; ++i) ex += w[i] * cx[i], ey += w[i] * cy[i];
    EXPECT_NEAR(bx[j], ex, 1e-12);
    EXPECT_NEAR(by[j], ey, 1e-12);
  }
  double many[22] = {0};
  xp[0] = 99;
  run([&] { bezier(many, many, 22, xp, yp, 5); });
  run([&] { bezier(many, many, 3, xp, yp, 1); });
  EXPECT_EQ(count("Warning 2:"), 2) << output_;
  EXPECT_EQ(xp[0], 99);
  close();
}
