// triang against scipy.spatial.Delaunay for random points, the empty
// circumcircle and counter-clockwise order of every triangle, the small
// examples exactly, the status warnings, and data far from the unit scale;
// the regular point sets users triangulate (turned lattices, hexagonal and
// polar grids, rounded values, polygons with their centre, fans, clusters)
// checked in exact arithmetic; collinear points; and the routines that read
// triangles on two of those triangulations.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "contour/colour_fixture.h"
#include "scene3d/surface_render.h"
#include "support/checksum.h"
#include "support/gkskel_reader.h"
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
      {"not a number", {0, 1, std::nan("")}, {0, 0, 1}, 7, "Warning 2: Incorrect parameter in triang!", 0},
      {"infinite", {0, 1, 0}, {0, HUGE_VAL, 1}, 7, "Warning 2: Incorrect parameter in triang!", 0},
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

// Point sets of the kinds users triangulate, where the circles and lines of
// nearly every triangle are ties up to rounding.
struct PointSet {
  std::string name;
  std::vector<double> x, y;
};

std::vector<PointSet> regular_point_sets() {
  constexpr double pi = 3.14159265358979323846;
  std::vector<PointSet> sets;
  auto add = [&](const std::string &name) -> PointSet & {
    sets.push_back({name, {}, {}});
    return sets.back();
  };
  auto turned = [&](int m, int k, int degrees) {
    PointSet &s = add(std::to_string(m) + " x " + std::to_string(k) + " lattice turned by " +
                      std::to_string(degrees) + " degrees");
    const double c = std::cos(degrees * pi / 180), d = std::sin(degrees * pi / 180);
    for (int i = 0; i < m; ++i)
      for (int j = 0; j < k; ++j) s.x.push_back(c * i - d * j), s.y.push_back(d * i + c * j);
  };
  auto ring = [](PointSet &s, int count, double r, double phase) {
    for (int k = 0; k < count; ++k) {
      const double t = 2 * pi * k / count + phase;
      s.x.push_back(r * std::cos(t)), s.y.push_back(r * std::sin(t));
    }
  };
  // Collinear only up to rounding: the smallest case that lost everything.
  PointSet &four = add("four points");
  four.x = {0.27, 0.97, 0.19, 0.05};
  four.y = {0.79, 0.36, 0.55, 0.13};
  for (int degrees = 1; degrees <= 90; ++degrees) turned(3, 3, degrees);
  turned(30, 30, 30);
  turned(100, 100, 7);
  turned(64, 40, 45);
  {
    PointSet &s = add("hexagonal 40 x 40");
    for (int j = 0; j < 40; ++j)
      for (int i = 0; i < 40; ++i) s.x.push_back(i + 0.5 * (j % 2)), s.y.push_back(j * std::sqrt(3.0) / 2);
  }
  {
    PointSet &s = add("polar 24 rings of 48 and the centre");
    s.x.push_back(0), s.y.push_back(0);
    for (int r = 1; r <= 24; ++r) ring(s, 48, r, 0);
  }
  {
    PointSet &s = add("concentric rings of 6 r points");
    s.x.push_back(0), s.y.push_back(0);
    for (int r = 1; r <= 20; ++r) ring(s, 6 * r, r, 0.1 * r);
  }
  for (const char *jitter : {"1e-12", "1e-9", "1e-6"}) {
    PointSet &s = add(std::string("lattice 40 x 40 jittered by ") + jitter);
    const double size = std::atof(jitter);
    Uniform u(61);
    for (int i = 0; i < 40; ++i)
      for (int j = 0; j < 40; ++j) s.x.push_back(i + size * u()), s.y.push_back(j + size * u());
  }
  for (int seed = 1; seed <= 3; ++seed) {
    PointSet &s = add("2000 points with 2 decimals, seed " + std::to_string(seed));
    Uniform u(seed);
    for (int k = 0; k < 2000; ++k) s.x.push_back(std::round(100 * u()) / 100), s.y.push_back(std::round(100 * u()) / 100);
  }
  {
    PointSet &s = add("4000 points with 3 decimals");
    Uniform u(7);
    for (int k = 0; k < 4000; ++k)
      s.x.push_back(std::round(1000 * u()) / 1000), s.y.push_back(std::round(1000 * u()) / 1000);
  }
  {
    PointSet &s = add("240-gon and its centre");
    ring(s, 240, 1, 0);
    s.x.push_back(0), s.y.push_back(0);
  }
  ring(add("1252 points on one circle"), 1252, 1, 0);
  {
    PointSet &s = add("ring of 500 and its centre");
    s.x.push_back(0.25), s.y.push_back(-0.5);
    ring(s, 500, 3, 0.3);
    for (size_t k = 1; k < s.x.size(); ++k) s.x[k] += 0.25, s.y[k] -= 0.5;
  }
  for (int count : {66, 400}) {
    PointSet &s = add(std::to_string(count) + " points on a sloped row and an apex");
    for (int k = 0; k < count; ++k) s.x.push_back(0.1 * k), s.y.push_back(0.03 * k);
    s.x.push_back(0.05 * count), s.y.push_back(2.0);
  }
  {
    PointSet &s = add("unit square and four points 3e-8 apart");
    s.x = {0, 1, 0, 1, 0.5, 0.5 + 3e-8, 0.5, 0.5 + 3e-8};
    s.y = {0, 0, 1, 1, 0.5, 0.5, 0.5 + 3e-8, 0.5 + 3e-8};
  }
  {
    PointSet &s = add("1000 points and a cluster of 1000 within 1e-6");
    Uniform u(9);
    for (int k = 0; k < 1000; ++k) s.x.push_back(u()), s.y.push_back(u());
    for (int k = 0; k < 1000; ++k) s.x.push_back(0.5 + 1e-6 * u()), s.y.push_back(0.5 + 1e-6 * u());
  }
  // Lattices with a partly filled last row.
  for (int count : {10, 23, 103}) {
    PointSet &s = add(std::to_string(count) + " points in rows of 4");
    for (int k = 0; k < count; ++k) s.x.push_back(k % 4), s.y.push_back(k / 4);
  }
  {
    PointSet &s = add("uniform 300 at 1e-300");
    Uniform u(10);
    for (int k = 0; k < 300; ++k) s.x.push_back(1e-300 * u()), s.y.push_back(1e-300 * u());
  }
  {
    PointSet &s = add("uniform 300 at 1e300");
    Uniform u(11);
    for (int k = 0; k < 300; ++k) s.x.push_back(1e300 * u()), s.y.push_back(-1e300 * u());
  }
  return sets;
}

// Every set triangulates without a warning, and every answer passes the
// exact checks of contour_reference.py: counter-clockwise triangles, every
// point used that the duplicate rule keeps, the triangles tiling the convex
// hull, every inner edge locally Delaunay, and scipy's count where scipy is
// exact.
TEST_F(TriangulationTest, RegularPointSetsTriangulateExactly) {
  const std::vector<PointSet> sets = regular_point_sets();
  FILE *f = std::fopen("cases.txt", "w");
  ASSERT_NE(f, nullptr);
  for (const PointSet &s : sets) {
    SCOPED_TRACE(s.name);
    const Triangles t = triangulate(s.x, s.y);
    EXPECT_EQ(t.output, "");
    EXPECT_GT(t.ntri, 0);
    std::string name = s.name;
    for (char &c : name)
      if (c == ' ') c = '_';
    std::fprintf(f, "case %s\n%d\n", name.c_str(), static_cast<int>(s.x.size()));
    for (size_t k = 0; k < s.x.size(); ++k) std::fprintf(f, "%.17g %.17g\n", s.x[k], s.y[k]);
    std::fprintf(f, "%d\n", t.ntri);
    for (int k = 0; k < t.ntri; ++k) std::fprintf(f, "%d %d %d\n", t.i1[k], t.i2[k], t.i3[k]);
  }
  std::fclose(f);
  std::string out;
  EXPECT_EQ(run_command("/usr/bin/python3 " KELVOR_SOURCE_DIR "/tests/contour/contour_reference.py exact cases.txt",
                        &out),
            0)
      << out;
  EXPECT_EQ(out.rfind("OK ", 0), 0u) << out;
}

// Distinct points on one line have no triangle: 0 and no warning, found in
// about the time of sorting them (10^5 points once took minutes).
TEST_F(TriangulationTest, CollinearPointsGiveNoTriangleQuickly) {
  const int n = 100000;
  std::vector<double> x(n), y(n), vx(n), vy(n);
  Uniform u(12);
  for (int k = 0; k < n; ++k) {
    const double t = u();
    x[k] = std::floor(1e6 * t), y[k] = 2 - 0.5 * x[k];  // exact doubles on 0.5 x + y = 2
    vx[k] = 0.5, vy[k] = t;
  }
  Triangles sloped, upright;
  EXPECT_LT(seconds([&] { sloped = triangulate(x, y), upright = triangulate(vx, vy); }), 10.0);
  EXPECT_EQ(sloped.ntri, 0);
  EXPECT_EQ(sloped.output, "");
  EXPECT_EQ(upright.ntri, 0);
  EXPECT_EQ(upright.output, "");
}

// A triangulation of points fitted into [1, 9] x [1, 9] and values at them.
struct Mesh {
  std::vector<double> x, y, z;
  std::vector<int> i1, i2, i3;
  int n() const { return static_cast<int>(x.size()); }
  int ntri() const { return static_cast<int>(i1.size()); }
};

Mesh fitted_mesh(const PointSet &s, double (*f)(double, double)) {
  double xmin = s.x[0], xmax = s.x[0], ymin = s.y[0], ymax = s.y[0];
  for (size_t k = 0; k < s.x.size(); ++k) {
    xmin = std::min(xmin, s.x[k]), xmax = std::max(xmax, s.x[k]);
    ymin = std::min(ymin, s.y[k]), ymax = std::max(ymax, s.y[k]);
  }
  const double extent = std::max(xmax - xmin, ymax - ymin);
  Mesh m;
  for (size_t k = 0; k < s.x.size(); ++k) {
    m.x.push_back(1 + 8 * (s.x[k] - xmin) / extent);
    m.y.push_back(1 + 8 * (s.y[k] - ymin) / extent);
    m.z.push_back(f(m.x.back(), m.y.back()));
  }
  const Triangles t = triangulate(m.x, m.y);
  m.i1.assign(t.i1.begin(), t.i1.begin() + t.ntri);
  m.i2.assign(t.i2.begin(), t.i2.begin() + t.ntri);
  m.i3.assign(t.i3.begin(), t.i3.begin() + t.ntri);
  return m;
}

// The lines of a mesh's border edges (the edges of one triangle only), as
// unit normals and offsets: a x + b y + c is the distance to the left.
std::vector<std::array<double, 3>> border_lines(const Mesh &m) {
  std::set<std::pair<int, int>> edges;
  for (int k = 0; k < m.ntri(); ++k) {
    const int v[3] = {m.i1[k] - 1, m.i2[k] - 1, m.i3[k] - 1};
    for (int e = 0; e < 3; ++e) edges.insert({v[e], v[(e + 1) % 3]});
  }
  std::vector<std::array<double, 3>> lines;
  for (const auto &e : edges) {
    if (edges.count({e.second, e.first})) continue;
    const double ax = m.x[e.first], ay = m.y[e.first], bx = m.x[e.second], by = m.y[e.second];
    const double length = std::hypot(bx - ax, by - ay), a = -(by - ay) / length, b = (bx - ax) / length;
    lines.push_back({a, b, -(a * ax + b * ay)});
  }
  return lines;
}

// Whether (x, y) lies left of every border line by more than margin.
bool well_inside(const std::vector<std::array<double, 3>> &border, double x, double y, double margin) {
  for (const auto &l : border)
    if (l[0] * x + l[1] * y + l[2] < margin) return false;
  return true;
}

class TriangulationConsumerTest : public ColourPlotTest {};

// The routines that read triangles, on a turned lattice and on points of one
// circle (where folded triangles once gave two contour lines for one):
// tripts gives matplotlib's tricontour lines on the same triangles, contri
// draws their segments, crvtri and confll fill the hull without a gap,
// surtri hands over every triangle as a face, and stmtri draws streamlines
// from seeds round a vortex, all without a warning.
TEST_F(TriangulationConsumerTest, RoutinesReadTheTrianglesOfRegularSets) {
  const std::vector<PointSet> sets = regular_point_sets();
  auto named = [&](const std::string &name) {
    for (const PointSet &s : sets)
      if (s.name == name) return s;
    return PointSet{};
  };
  struct Case {
    Mesh mesh;
    std::vector<double> levels;
  } cases[] = {
      {fitted_mesh(named("30 x 30 lattice turned by 30 degrees"),
                   [](double x, double y) { return std::sin(x) * std::cos(0.7 * y); }),
       {0.2, -0.45}},
      {fitted_mesh(named("1252 points on one circle"), [](double x, double y) { return x + 0.3 * y; }), {7.1}},
  };
  FILE *f = std::fopen("lines.txt", "w");
  ASSERT_NE(f, nullptr);
  for (const Case &c : cases) {
    const Mesh &m = c.mesh;
    SCOPED_TRACE(m.n());
    ASSERT_GT(m.ntri(), 0);
    // tripts, and contri drawing each segment of those lines.
    int segments = 0;
    for (double level : c.levels) {
      std::vector<double> xp(100000), yp(100000);
      std::vector<int> counts(1000);
      int nlins = 0;
      run([&] {
        tripts(m.x.data(), m.y.data(), m.z.data(), m.n(), m.i1.data(), m.i2.data(), m.i3.data(), m.ntri(), level,
               xp.data(), yp.data(), 100000, counts.data(), 1000, &nlins);
      });
      ASSERT_GT(nlins, 0);
      std::fprintf(f, "%d\n", m.n());
      for (int k = 0; k < m.n(); ++k) std::fprintf(f, "%.17g %.17g %.17g\n", m.x[k], m.y[k], m.z[k]);
      std::fprintf(f, "%d\n", m.ntri());
      for (int k = 0; k < m.ntri(); ++k) std::fprintf(f, "%d %d %d\n", m.i1[k], m.i2[k], m.i3[k]);
      std::fprintf(f, "%.17g\n%d\n", level, nlins);
      int total = 0;
      for (int l = 0; l < nlins; ++l) std::fprintf(f, "%d\n", counts[l]), total += counts[l], segments += counts[l] - 1;
      for (int k = 0; k < total; ++k) std::fprintf(f, "%.17g %.17g\n", xp[k], yp[k]);
    }
    auto moves = [&](const std::function<void()> &draw) {
      open("GKSK", "mesh.met");
      system();
      run(draw);
      close();
      int count[2] = {0, 0};
      for (const MetafileOp &op : read_gkskel(read_file("mesh.met"), kPage, kPage).ops)
        count[0] += op.kind == 'M', count[1] += op.kind == 'D';
      return std::make_pair(count[0], count[1]);
    };
    const auto axes = moves([] {});
    const auto contours = moves([&] {
      for (double level : c.levels)
        contri(m.x.data(), m.y.data(), m.z.data(), m.n(), m.i1.data(), m.i2.data(), m.i3.data(), m.ntri(), level);
    });
    EXPECT_EQ(contours.first - axes.first, segments);
    std::vector<double> u(m.n()), v(m.n());
    for (int k = 0; k < m.n(); ++k) u[k] = -(m.y[k] - 5), v[k] = m.x[k] - 5;
    const double xs[3] = {6, 7, 6.5}, ys[3] = {5, 5, 5.5};
    const auto streams = moves([&] {
      stmtri(u.data(), v.data(), m.x.data(), m.y.data(), m.n(), m.i1.data(), m.i2.data(), m.i3.data(), m.ntri(), xs,
             ys, 3);
    });
    EXPECT_GT(streams.second - axes.second, 100);

    // crvtri and confll paint every pixel well inside the hull and none
    // well outside it.
    double zmin = m.z[0], zmax = m.z[0];
    for (double z : m.z) zmin = std::min(zmin, z), zmax = std::max(zmax, z);
    const std::vector<double> levels = {zmin - 1, zmin + 0.4 * (zmax - zmin), zmax + 1};
    for (const char *routine : {"crvtri", "confll"}) {
      SCOPED_TRACE(routine);
      open_png("filled.png", zmin, zmax, zmin, (zmax - zmin) / 4);
      run([&] {
        if (routine[1] == 'r')
          crvtri(m.x.data(), m.y.data(), m.z.data(), m.n(), m.i1.data(), m.i2.data(), m.i3.data(), m.ntri());
        else
          confll(m.x.data(), m.y.data(), m.z.data(), m.n(), m.i1.data(), m.i2.data(), m.i3.data(), m.ntri(),
                 levels.data(), 3);
      });
      close();
      const DecodedImage im = pil_decode("filled.png");
      ASSERT_TRUE(im.ok());
      const unsigned char *paper = im.at(0, 0);
      const std::vector<std::array<double, 3>> border = border_lines(m);
      int gaps = 0, spills = 0;
      for (double x = 0.55; x < 9.5; x += 0.1)
        for (double y = 0.55; y < 9.5; y += 0.1) {
          const unsigned char *p = at(im, x, y);
          const bool painted = p[0] != paper[0] || p[1] != paper[1] || p[2] != paper[2];
          if (well_inside(border, x, y, 0.03)) gaps += !painted;
          if (!well_inside(border, x, y, -0.03)) spills += painted;
        }
      EXPECT_EQ(gaps, 0);
      EXPECT_EQ(spills, 0);
    }

    // surtri: each triangle a face, with its three points.
    run([&] {
      metafl("PNG");
      setfil("surface.png");
      filmod("DELE");
      kelini();
      axspos(300, 1800);
      axslen(1500, 1500);
      nograf();
      shdmod("OFF", "CULL");
      graf3d(0, 10, 0, 2, 0, 10, 0, 2, zmin - 1, zmax + 1, zmin - 1, 1);
      plyini("STAN");
      surtri(m.x.data(), m.y.data(), m.z.data(), m.n(), m.i1.data(), m.i2.data(), m.i3.data(), m.ntri());
      plyfin("capture.ply", "test");
    });
    close();
    // The captured points back to vertex numbers (they are written as
    // floats), nearest within 1e-5.
    std::vector<std::pair<double, int>> by_x;
    for (int k = 0; k < m.n(); ++k) by_x.push_back({m.x[k], k + 1});
    std::sort(by_x.begin(), by_x.end());
    auto vertex = [&](double x, double y) {
      auto it = std::lower_bound(by_x.begin(), by_x.end(), std::make_pair(x - 1e-5, 0));
      for (; it != by_x.end() && it->first < x + 1e-5; ++it)
        if (std::fabs(m.y[it->second - 1] - y) < 1e-5) return it->second;
      return 0;
    };
    std::set<std::vector<int>> faces, triangles;
    for (const PlyFace &face : read_ply_faces("capture.ply")) {
      std::vector<int> k;
      for (const auto &p : face.points) k.push_back(vertex(p[0], p[1]));
      std::sort(k.begin(), k.end());
      faces.insert(k);
    }
    for (int t = 0; t < m.ntri(); ++t) {
      std::vector<int> k = {m.i1[t], m.i2[t], m.i3[t]};
      std::sort(k.begin(), k.end());
      triangles.insert(k);
    }
    EXPECT_EQ(faces, triangles);
  }
  std::fclose(f);
  EXPECT_EQ(output_.find("<<<< Warning"), std::string::npos) << output_;
  std::string out;
  EXPECT_EQ(
      run_command("/usr/bin/python3 " KELVOR_SOURCE_DIR "/tests/contour/contour_reference.py tricontour lines.txt",
                  &out),
      0)
      << out;
}

}  // namespace
