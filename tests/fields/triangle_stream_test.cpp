// Streamlines on triangulated data: the barycentric test, point location
// with the bucket grid against the plain scan in list order, stmtri's
// checks of its data, lines that end at the edge of the triangulated region,
// and evenly spaced lines over a triangulated vortex.
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "fields/field_fixture.h"
#include "fields/fields.h"

namespace {

TEST(BarycentricTest, EdgesIncludedDegenerateExcluded) {
  struct Case {
    double px, py;
    int inside;
  } cases[] = {{0.2, 0.2, 1}, {0.5, 0.0, 1}, {0.5, 0.5, 1}, {0.0, 0.0, 1}, {1.0, 0.0, 1},
               {0.6, 0.6, 0},  {-0.01, 0.5, 0}, {0.5, -1e-12, 0}};
  double s, t;
  for (const Case &c : cases) EXPECT_EQ(barycentric_inside(c.px, c.py, 0, 0, 1, 0, 0, 1, &s, &t), c.inside) << c.px << " " << c.py;
  barycentric_inside(0.25, 0.5, 0, 0, 1, 0, 0, 1, &s, &t);
  EXPECT_DOUBLE_EQ(s, 0.5);   // weight of the third corner (0, 1)
  EXPECT_DOUBLE_EQ(t, 0.25);  // weight of the second corner (1, 0)
  // Zero area: three points on a line, or a repeated point.
  EXPECT_EQ(barycentric_inside(0.5, 0.5, 0, 0, 1, 1, 2, 2, &s, &t), 0);
  EXPECT_EQ(barycentric_inside(0, 0, 0, 0, 0, 0, 1, 1, &s, &t), 0);
}

struct Mesh {
  std::vector<double> x, y;
  std::vector<int> i1, i2, i3;
  int n() const { return static_cast<int>(x.size()); }
  int ntri() const { return static_cast<int>(i1.size()); }
};

// Regular nodes on [x0, x1] x [y0, y1], two triangles a square.
void add_strip(Mesh *m, double x0, double x1, double y0, double y1, int cols, int rows) {
  const int base = m->n();
  for (int i = 0; i <= cols; ++i)
    for (int j = 0; j <= rows; ++j) {
      m->x.push_back(x0 + (x1 - x0) * i / cols);
      m->y.push_back(y0 + (y1 - y0) * j / rows);
    }
  auto node = [&](int i, int j) { return base + i * (rows + 1) + j + 1; };
  for (int i = 0; i < cols; ++i)
    for (int j = 0; j < rows; ++j) {
      m->i1.push_back(node(i, j));
      m->i2.push_back(node(i + 1, j));
      m->i3.push_back(node(i + 1, j + 1));
      m->i1.push_back(node(i, j));
      m->i2.push_back(node(i + 1, j + 1));
      m->i3.push_back(node(i, j + 1));
    }
}

TEST(TriangleLocatorTest, BucketsGiveTheFirstTriangleInListOrder) {
  // Overlapping strips, so that points lie in several triangles, and
  // queries on nodes, on shared edges and at random.
  Mesh m;
  add_strip(&m, -1, 1, -1, 1, 12, 12);
  add_strip(&m, -0.5, 1.5, -0.3, 0.7, 9, 5);
  TriangleLocator indexed(m.x.data(), m.y.data(), m.i1.data(), m.i2.data(), m.i3.data(), m.ntri());
  ASSERT_TRUE(indexed.indexed());
  std::vector<std::pair<double, double>> queries;
  for (int k = 0; k < m.n(); ++k) queries.push_back({m.x[k], m.y[k]});
  for (int k = 0; k + 1 < m.n(); ++k) queries.push_back({(m.x[k] + m.x[k + 1]) / 2, (m.y[k] + m.y[k + 1]) / 2});
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> u(-1.2, 1.7);
  for (int k = 0; k < 3000; ++k) queries.push_back({u(rng), u(rng)});
  int cached = -1;
  for (const auto &[x, y] : queries) {
    int first = -1;
    double s, t;
    for (int k = 0; k < m.ntri() && first < 0; ++k) {
      const int a = m.i1[k] - 1, b = m.i2[k] - 1, c = m.i3[k] - 1;
      if (barycentric_inside(x, y, m.x[a], m.y[a], m.x[b], m.y[b], m.x[c], m.y[c], &s, &t)) first = k;
    }
    int triangle = -1;
    EXPECT_EQ(indexed.locate(x, y, &triangle, &s, &t), first) << x << " " << y;
    // The cached triangle wins while it holds the point.
    const int kept = cached;
    const int found = indexed.locate(x, y, &cached, &s, &t);
    if (kept >= 0 && found != first) EXPECT_EQ(found, kept);
    if (found < 0) cached = kept;
  }
}

using TriangleStreamTest = FieldPlotTest;

TEST_F(TriangleStreamTest, RefusesBadDataAndSeedsOutside) {
  open_system("GKSK", "refused.gks");
  Mesh m;
  add_strip(&m, -1, 1, -1, 1, 2, 2);
  std::vector<double> u(m.n(), 1.0), v(m.n(), 0.0);
  const double xs[] = {0.0, 5.0}, ys[] = {0.0, 0.0};
  std::vector<int> bad = m.i2;
  bad[3] = m.n() + 1;
  run([&] {
    stmtri(u.data(), v.data(), m.x.data(), m.y.data(), m.n(), m.i1.data(), bad.data(), m.i3.data(), m.ntri(), xs, ys, 1);
    bad[3] = 0;
    stmtri(u.data(), v.data(), m.x.data(), m.y.data(), m.n(), m.i1.data(), bad.data(), m.i3.data(), m.ntri(), xs, ys, 1);
    stmtri(u.data(), v.data(), m.x.data(), m.y.data(), 3, m.i1.data(), m.i2.data(), m.i3.data(), 1, xs, ys, 1);
    stmtri(u.data(), v.data(), m.x.data(), m.y.data(), m.n(), m.i1.data(), m.i2.data(), m.i3.data(), 1, xs, ys, 1);
    stmtri(u.data(), v.data(), m.x.data(), m.y.data(), m.n(), m.i1.data(), m.i2.data(), m.i3.data(), m.ntri(), xs, ys, 2);
  });
  EXPECT_EQ(count("Warning 2: Incorrect parameter in stmtri!   ( 10)"), 1) << output_;
  EXPECT_EQ(count("Warning 2: Incorrect parameter in stmtri!   ( 0)"), 1) << output_;
  EXPECT_EQ(count("Warning 2: Incorrect parameter in stmtri!   ( 3)"), 1) << output_;
  EXPECT_EQ(count("Warning 2: Incorrect parameter in stmtri!   ( 1)"), 1) << output_;
  EXPECT_EQ(count("Warning 180: Starting point is outside in stmtri!"), 1) << output_;
}

TEST_F(TriangleStreamTest, LinesEndAtTheEdgeOfTheTriangulatedRegion) {
  open_system("GKSK", "gap.gks");
  // Two strips with a gap between x = -0.1 and x = 0.1; flow to +x.
  Mesh m;
  add_strip(&m, -1, -0.1, -0.5, 0.5, 6, 4);
  add_strip(&m, 0.1, 1, -0.5, 0.5, 6, 4);
  std::vector<double> u(m.n(), 1.0), v(m.n(), 0.2);
  const double xs[] = {-0.8}, ys[] = {0.0};
  color("RED");
  run([&] { stmtri(u.data(), v.data(), m.x.data(), m.y.data(), m.n(), m.i1.data(), m.i2.data(), m.i3.data(), m.ntri(), xs, ys, 1); });
  color("FORE");
  close();
  EXPECT_FALSE(warned()) << output_;
  double right = -HUGE_VAL, left = HUGE_VAL;
  int drawn = 0;
  // The lines are those in another colour than the axis frame drawn first.
  const std::vector<Seg> segs = segments();
  ASSERT_FALSE(segs.empty());
  for (const Seg &s : segs) {
    if (s.colour == segs[0].colour) continue;
    ++drawn;
    for (double px : {s.x1, s.x2}) {
      right = std::max(right, (px - kAxisX) / units() - 1);
      left = std::min(left, (px - kAxisX) / units() - 1);
    }
  }
  ASSERT_GT(drawn, 10);
  // Steps of 0.02 (the x range 2 of the triangles): the line stops within a
  // step of the gap and never reaches the right strip.
  EXPECT_LE(right, -0.1 + 1e-3);
  EXPECT_GT(right, -0.1 - 0.025);
  EXPECT_GE(left, -1.0 - 1e-3);
  EXPECT_LT(left, -1.0 + 0.025);
}

TEST_F(TriangleStreamTest, LinesEndAtTheSourceTheyRunInto) {
  // A source at the origin of a triangulated square: the line from a seed
  // beside it draws a few segments near the source, not hundreds.
  Mesh m;
  add_strip(&m, -1, 1, -1, 1, 20, 20);
  std::vector<double> u(m.x), v(m.n());
  for (int k = 0; k < m.n(); ++k) v[k] = 2 * m.y[k];
  const double xs[] = {0.03}, ys[] = {0.02};
  for (const char *method : {"EULE", "RK2", "RK4"}) {
    SCOPED_TRACE(method);
    open_system("GKSK", "source.gks");
    color("RED");
    run([&] {
      stmmod(method, "INTE");
      stmtri(u.data(), v.data(), m.x.data(), m.y.data(), m.n(), m.i1.data(), m.i2.data(), m.i3.data(), m.ntri(),
             xs, ys, 1);
    });
    color("FORE");
    close();
    EXPECT_FALSE(warned()) << output_;
    const std::vector<Seg> segs = segments();
    ASSERT_FALSE(segs.empty());
    int drawn = 0, near = 0;
    for (const Seg &s : segs) {
      if (s.colour == segs[0].colour) continue;
      ++drawn;
      near += std::hypot(s.x2 - plot_x(0), s.y2 - plot_y(0)) < 0.012 * units();
    }
    EXPECT_GT(drawn, 20);
    EXPECT_LE(near, 12);
  }
}

TEST_F(TriangleStreamTest, EvenlySpacedLinesOfATriangulatedVortex) {
  open_system("PDF", "trivortex.pdf");
  Mesh m;
  add_strip(&m, -1, 1, -1, 1, 20, 20);
  std::vector<double> u(m.n()), v(m.n());
  for (int k = 0; k < m.n(); ++k) {
    u[k] = -m.y[k];
    v[k] = m.x[k];
  }
  run([&] { stmtri(u.data(), v.data(), m.x.data(), m.y.data(), m.n(), m.i1.data(), m.i2.data(), m.i3.data(), m.ntri(), nullptr, nullptr, 0); });
  close();
  EXPECT_FALSE(warned()) << output_;
  const GreyImage image = render();
  ASSERT_TRUE(image.ok());
  const double separation = 0.02 * 2 * units();
  for (double theta : {0.4, 2.0, 3.6, 5.0}) {
    const std::vector<double> radii = ink_radii(image, plot_x(0), plot_y(0), theta, 0.15 * units(), 0.9 * units());
    ASSERT_GT(radii.size(), 10u) << theta;
    for (size_t k = 1; k < radii.size(); ++k) {
      EXPECT_GE(radii[k] - radii[k - 1], 0.5 * separation) << theta << " ring " << k;
      EXPECT_LE(radii[k] - radii[k - 1], 2 * separation) << theta << " ring " << k;
    }
  }
}

}  // namespace
