// triang against scipy.spatial.Delaunay for random points, the empty
// circumcircle and counter-clockwise order of every triangle, the small
// examples exactly, the status warnings, and data far from the unit scale.
#include <cmath>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

struct Triangles {
  std::vector<double> x, y;
  std::vector<int> i1, i2, i3;
  int ntri = 0;
  std::string output;
};

Triangles triangulate(std::vector<double> x, std::vector<double> y, int nmax = -1) {
  Triangles t;
  const int n = static_cast<int>(x.size());
  if (nmax < 0) nmax = 2 * n + 1;
  t.x = x;
  t.y = y;
  t.x.resize(n + 3);
  t.y.resize(n + 3);
  t.i1.assign(nmax > 0 ? nmax : 1, 0);
  t.i2 = t.i3 = t.i1;
  t.output = capture_stdout(
      [&] { t.ntri = triang(t.x.data(), t.y.data(), n, t.i1.data(), t.i2.data(), t.i3.data(), nmax); });
  return t;
}

std::vector<std::vector<int>> as_list(const Triangles &t) {
  std::vector<std::vector<int>> v;
  for (int k = 0; k < t.ntri; ++k) v.push_back({t.i1[k], t.i2[k], t.i3[k]});
  return v;
}

using TriangulationTest = KelvorTest;

TEST_F(TriangulationTest, SmallExamplesStatusAndCorners) {
  const Triangles kite = triangulate({0, 2, 1, 1}, {0, 0, 1, -1});
  EXPECT_EQ(as_list(kite), (std::vector<std::vector<int>>{{3, 4, 2}, {3, 1, 4}}));
  EXPECT_EQ(kite.output, "");
  // The enclosing triangle's corners stay in positions n .. n + 2.
  const double c = 0.8659999966621399;
  EXPECT_DOUBLE_EQ(kite.x[4], 1 - c * 6);
  EXPECT_DOUBLE_EQ(kite.y[4], -3);
  EXPECT_DOUBLE_EQ(kite.x[5], 1 + c * 6);
  EXPECT_DOUBLE_EQ(kite.y[5], -3);
  EXPECT_DOUBLE_EQ(kite.x[6], 1);
  EXPECT_DOUBLE_EQ(kite.y[6], 6);
  const Triangles square = triangulate({0, 1, 0, 1}, {0, 0, 1, 1});
  EXPECT_EQ(as_list(square), (std::vector<std::vector<int>>{{3, 2, 4}, {3, 1, 2}}));

  struct Case {
    const char *name;
    std::vector<double> x, y;
    int nmax;
    const char *warning;  // null: none
    int ntri;
  };
  const Case cases[] = {
      {"nmax 2n", {0, 1, 0}, {0, 0, 1}, 6, "Warning 2: Incorrect parameter in triang!", 0},
      {"nmax 2n + 1", {0, 1, 0}, {0, 0, 1}, 7, nullptr, 1},
      {"one point", {3}, {4}, 3, "Warning 102: Points are collinear in triang!", 0},
      {"coinciding", {1, 1, 1}, {2, 2, 2}, 7, "Warning 102: Points are collinear in triang!", 0},
      {"two points", {0, 1}, {0, 1}, 5, nullptr, 0},
      {"three on a line", {0, 1, 2}, {0, 1, 2}, 7, nullptr, 0},
      {"duplicates", {0, 1, 0, 1e-9, 1}, {0, 0, 1, 0, 1e-9}, 11, nullptr, 1},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.name);
    const Triangles t = triangulate(k.x, k.y, k.nmax);
    EXPECT_EQ(t.ntri, k.ntri);
    if (k.warning)
      EXPECT_NE(t.output.find(k.warning), std::string::npos) << t.output;
    else
      EXPECT_EQ(t.output, "");
  }
}

// Random points: the triangles of scipy, each counter-clockwise with no
// point inside its circumcircle (20000 points: dense enough for the thin
// triangles of the sweep front).  The same points scaled to micrometres or
// to astronomical units give the same triangles.
TEST_F(TriangulationTest, RandomPointsMatchScipyOnEveryScale) {
  std::mt19937 rng(20261227);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  for (int n : {300, 2000, 20000}) {
    SCOPED_TRACE(n);
    std::vector<double> x(n), y(n);
    for (int k = 0; k < n; ++k) {
      x[k] = u(rng);
      y[k] = u(rng);
    }
    const Triangles t = triangulate(x, y);
    EXPECT_EQ(t.output, "");
    ASSERT_GT(t.ntri, 0);
    for (int k = 0; k < t.ntri; ++k) {
      const int a = t.i1[k] - 1, b = t.i2[k] - 1, c = t.i3[k] - 1;
      const double ax = x[a], ay = y[a], bx = x[b], by = y[b], cx = x[c], cy = y[c];
      ASSERT_GT((bx - ax) * (cy - ay) - (by - ay) * (cx - ax), 0.0) << k;
      if (n > 300) continue;
      for (int p = 0; p < n; ++p) {
        if (p == a || p == b || p == c) continue;
        const double dx = ax - x[p], dy = ay - y[p], ex = bx - x[p], ey = by - y[p], fx = cx - x[p], fy = cy - y[p];
        const double incircle = (dx * dx + dy * dy) * (ex * fy - fx * ey) - (ex * ex + ey * ey) * (dx * fy - fx * dy) +
                                (fx * fx + fy * fy) * (dx * ey - ex * dy);
        ASSERT_LE(incircle, 1e-12) << "point " << p << " inside triangle " << k;
      }
    }
    FILE *f = std::fopen("points.txt", "w");
    ASSERT_NE(f, nullptr);
    std::fprintf(f, "%d\n", n);
    for (int k = 0; k < n; ++k) std::fprintf(f, "%.17g %.17g\n", x[k], y[k]);
    std::fprintf(f, "%d\n", t.ntri);
    for (int k = 0; k < t.ntri; ++k) std::fprintf(f, "%d %d %d\n", t.i1[k], t.i2[k], t.i3[k]);
    std::fclose(f);
    std::string out;
    EXPECT_EQ(run_command("/usr/bin/python3 " KELVOR_SOURCE_DIR
                          "/tests/contour/contour_reference.py delaunay points.txt",
                          &out),
              0)
        << out;

    if (n > 2000) continue;
    for (double scale : {1e-6, 1.5e11}) {
      SCOPED_TRACE(scale);
      std::vector<double> sx(n), sy(n);
      for (int k = 0; k < n; ++k) {
        sx[k] = 7.0 * scale + x[k] * scale;
        sy[k] = -3.0 * scale + y[k] * scale;
      }
      const Triangles s = triangulate(sx, sy);
      EXPECT_EQ(s.output, "");
      std::set<std::vector<int>> a, b;
      for (auto v : as_list(t)) a.insert(v);
      for (auto v : as_list(s)) b.insert(v);
      EXPECT_EQ(a, b);
    }
  }
}

}  // namespace
