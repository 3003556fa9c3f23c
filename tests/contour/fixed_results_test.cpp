// triang and conpts keep their results for fixed inputs: a checksum of the
// triangles in their order and of the contour points and line counts, taken
// for random points of a fixed seed and for degenerate inputs (duplicate,
// collinear and co-circular points, clusters; levels at grid values, lines
// along and across the border, grids of one or two rows).
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/checksum.h"
#include "support/test_support.h"

namespace {

struct PointSet {
  const char *name;
  std::vector<double> x, y;
};

std::vector<PointSet> point_sets() {
  std::vector<PointSet> sets;
  auto add = [&](const char *name) -> PointSet & {
    sets.push_back({name, {}, {}});
    return sets.back();
  };
  {
    PointSet &s = add("uniform 3000");
    Uniform u(1);
    for (int k = 0; k < 3000; ++k) s.x.push_back(u()), s.y.push_back(u());
  }
  {
    // A strip 1000 times wider than high: thin triangles with large circles.
    PointSet &s = add("strip 20000");
    Uniform u(2);
    for (int k = 0; k < 20000; ++k) s.x.push_back(1000 * u()), s.y.push_back(u());
  }
  {
    // Exact copies of earlier points and copies moved by less than the
    // tolerance, spread through the order.
    PointSet &s = add("duplicates");
    Uniform u(3);
    for (int k = 0; k < 2000; ++k) s.x.push_back(u()), s.y.push_back(u());
    for (int k = 0; k < 400; ++k) {
      const int q = static_cast<int>(u() * 2000);
      const double d = k % 2 ? 0.0 : 1e-10;
      s.x.push_back(s.x[q] + d), s.y.push_back(s.y[q] - d);
    }
  }
  {
    // Points on a line, with a few beside it.
    PointSet &s = add("collinear");
    Uniform u(4);
    for (int k = 0; k < 500; ++k) {
      const double t = u();
      s.x.push_back(t), s.y.push_back(0.3 * t + 0.1);
    }
    for (int k = 0; k < 20; ++k) s.x.push_back(u()), s.y.push_back(u());
  }
  {
    PointSet &s = add("all collinear");
    for (int k = 0; k < 60; ++k) s.x.push_back(k * 0.25), s.y.push_back(2.0 - k * 0.5);
  }
  {
    // A lattice: four points on every circle of a cell.
    PointSet &s = add("lattice 45 x 40");
    for (int i = 0; i < 45; ++i)
      for (int j = 0; j < 40; ++j) s.x.push_back(i), s.y.push_back(j);
  }
  {
    PointSet &s = add("rotated lattice 30 x 30");
    const double c = std::cos(0.5), d = std::sin(0.5);
    for (int i = 0; i < 30; ++i)
      for (int j = 0; j < 30; ++j) s.x.push_back(c * i - d * j), s.y.push_back(d * i + c * j);
  }
  {
    PointSet &s = add("jittered lattice 40 x 40");
    Uniform u(6);
    for (int i = 0; i < 40; ++i)
      for (int j = 0; j < 40; ++j) s.x.push_back(i + 1e-7 * u()), s.y.push_back(j + 1e-7 * u());
  }
  {
    PointSet &s = add("circle 30");
    for (int k = 0; k < 30; ++k) {
      const double t = 2 * 3.14159265358979323846 * k / 30;
      s.x.push_back(std::cos(t)), s.y.push_back(std::sin(t));
    }
  }
  {
    // Far from the origin: the coordinates keep about 8 digits of the unit box.
    PointSet &s = add("offset uniform 30000");
    Uniform u(7);
    for (int k = 0; k < 30000; ++k) s.x.push_back(1e8 + u()), s.y.push_back(-5e7 + u());
  }
  {
    // Every point on one circle, and its centre.
    PointSet &s = add("circle 240");
    for (int k = 0; k < 240; ++k) {
      const double t = 2 * 3.14159265358979323846 * k / 240;
      s.x.push_back(std::cos(t)), s.y.push_back(std::sin(t));
    }
    s.x.push_back(0), s.y.push_back(0);
  }
  {
    // A tight cluster among scattered points.
    PointSet &s = add("cluster");
    Uniform u(5);
    for (int k = 0; k < 1000; ++k) s.x.push_back(u()), s.y.push_back(u());
    for (int k = 0; k < 300; ++k) s.x.push_back(0.5 + 1e-6 * u()), s.y.push_back(0.5 + 1e-6 * u());
  }
  {
    // Nearly collinear points first, then points beside them: triangles
    // thinner than any tolerance.
    PointSet &s = add("nearly collinear");
    for (int k = 0; k < 40; ++k) s.x.push_back(k), s.y.push_back(k % 3 == 1 ? 1e-15 : 0.0);
    for (int k = 0; k < 40; ++k) s.x.push_back(40 + k), s.y.push_back(1 + (k % 7));
  }
  return sets;
}

using FixedResultsTest = KelvorTest;

TEST_F(FixedResultsTest, TriangulationsKeepTheirTrianglesInOrder) {
  const std::vector<PointSet> sets = point_sets();
  const uint64_t expected[] = {
      0x67375a9759a1494full, 0x30d8c85011df465bull, 0xf2cd42a1b023efdaull, 0x44b675cff69c039eull,
      0x2651f953e0aa7264ull, 0x1fae9705c77a165eull, 0xb4bc4114fe0c020full, 0x4445e9687f0eded1ull,
      0x0edc0d3baec49556ull, 0xaafcac594de8ac8aull, 0xf4b1cd98d64d679bull, 0x52cca1bdbe1b01c4ull,
      0xa13587159f34a1c0ull};
  ASSERT_EQ(sets.size(), sizeof expected / sizeof expected[0]);
  for (size_t c = 0; c < sets.size(); ++c) {
    const PointSet &s = sets[c];
    SCOPED_TRACE(s.name);
    const int n = static_cast<int>(s.x.size()), nmax = 2 * n + 1;
    std::vector<double> x = s.x, y = s.y;
    x.resize(n + 3);
    y.resize(n + 3);
    std::vector<int> i1(nmax), i2(nmax), i3(nmax);
    int ntri = 0;
    const std::string out =
        capture_stdout([&] { ntri = triang(x.data(), y.data(), n, i1.data(), i2.data(), i3.data(), nmax); });
    Checksum sum;
    sum.add(ntri);
    for (int k = 0; k < ntri; ++k) sum.add(i1[k]), sum.add(i2[k]), sum.add(i3[k]);
    sum.add(out);
    for (int k = n; k < n + 3; ++k) sum.add(x[k]), sum.add(y[k]);
    EXPECT_EQ(sum.h, expected[c]) << std::hex << sum.h << std::dec << ": " << ntri << " triangles " << out;
  }
}

struct GridCase {
  const char *name;
  int nx, ny;
  std::function<double(int, int)> z;  // the value at grid point (i, j)
  std::vector<double> levels;
  int maxpts = 200000, maxlin = 5000;
};

std::vector<GridCase> grid_cases() {
  std::vector<GridCase> cases;
  auto random_grid = [](int nx, int ny, uint64_t seed, bool whole) {
    auto v = std::make_shared<std::vector<double>>();
    Uniform u(seed);
    for (int k = 0; k < nx * ny; ++k) v->push_back(whole ? std::floor(5 * u()) : u());
    return [v, ny](int i, int j) { return (*v)[static_cast<size_t>(i) * ny + j]; };
  };
  cases.push_back({"random 157 x 93", 157, 93, random_grid(157, 93, 11, false), {0.2, 0.5, 0.77}});
  cases.push_back({"random 61 x 240", 61, 240, random_grid(61, 240, 12, false), {0.5}});
  // Whole values 0 .. 4 and levels equal to them: points on the grid points.
  cases.push_back({"whole values 80 x 71", 80, 71, random_grid(80, 71, 13, true), {0, 1, 2, 2.5, 3, 4}});
  // Closed rings inside, and rings cut by the border.
  auto bowl = [](int i, int j) {
    const double x = (i - 50) / 50.0, y = (j - 40) / 40.0;
    return x * x + y * y;
  };
  cases.push_back({"bowl 101 x 81", 101, 81, bowl, {0.09, 0.5, 1.0, 1.5}});
  // Saddles of equal centre values, and a plane whose lines meet the corners.
  auto saddles = [](int i, int j) { return static_cast<double>(((i / 3) + (j / 3)) % 2) - 0.5 * ((i + j) % 2); };
  cases.push_back({"saddles 64 x 52", 64, 52, saddles, {0.0, 0.25, -0.25}});
  auto plane = [](int i, int j) { return static_cast<double>(i - j); };
  cases.push_back({"plane 30 x 45", 30, 45, plane, {0, -44, 29, -0.5, 10}});
  // A level along a border row: the border walk meets equal values.
  auto edge = [](int i, int j) { return j == 0 || i == 29 ? 1.0 : std::sin(0.3 * i) * std::cos(0.2 * j); };
  cases.push_back({"border row 30 x 25", 30, 25, edge, {1.0, 0.5, 0.0}});
  cases.push_back({"one row", 40, 1, random_grid(40, 1, 14, false), {0.5}});
  cases.push_back({"two rows", 2, 50, random_grid(2, 50, 15, false), {0.5}});
  cases.push_back({"two columns", 50, 2, random_grid(50, 2, 16, false), {0.5}});
  // Too small buffers: warnings, and what fitted.
  GridCase small{"small buffers", 157, 93, random_grid(157, 93, 11, false), {0.5}};
  small.maxpts = 3000;
  small.maxlin = 40;
  cases.push_back(small);
  return cases;
}

TEST_F(FixedResultsTest, GridContoursKeepTheirPointsAndLines) {
  const std::vector<GridCase> cases = grid_cases();
  const uint64_t expected[] = {0x0ddbe49b7413dd17ull, 0xe7416b9fe140739bull, 0x922bf4f6de44821bull,
                               0x629f5ba750516f27ull, 0xd0abd58e8edc4160ull, 0x85f9866534036f36ull,
                               0x254892c5e1bcff94ull, 0xe9bb41ca366bbf57ull, 0x7c583e75c9215014ull,
                               0xbfce7550fd1d991full, 0x26ebae89ce426293ull};
  ASSERT_EQ(cases.size(), sizeof expected / sizeof expected[0]);
  for (size_t c = 0; c < cases.size(); ++c) {
    const GridCase &g = cases[c];
    SCOPED_TRACE(g.name);
    std::vector<double> x(g.nx), y(g.ny), z;
    // Unevenly spaced coordinates.
    for (int i = 0; i < g.nx; ++i) x[i] = i + 0.01 * i * i;
    for (int j = 0; j < g.ny; ++j) y[j] = -2.0 + 0.5 * j - 0.001 * j * j;
    for (int i = 0; i < g.nx; ++i)
      for (int j = 0; j < g.ny; ++j) z.push_back(g.z(i, j));
    Checksum sum;
    std::vector<double> xp(g.maxpts), yp(g.maxpts);
    std::vector<int> iray(g.maxlin);
    int points = 0, lines = 0;
    for (double level : g.levels) {
      int nlins = -1;
      const std::string out = capture_stdout([&] {
        conpts(x.data(), g.nx, y.data(), g.ny, z.data(), level, xp.data(), yp.data(), g.maxpts, iray.data(),
               g.maxlin, &nlins);
      });
      sum.add(nlins);
      sum.add(out);
      int count = 0;
      for (int k = 0; k < nlins; ++k) {
        sum.add(iray[k]);
        count += iray[k];
      }
      for (int k = 0; k < count && k < g.maxpts; ++k) sum.add(xp[k]), sum.add(yp[k]);
      points += count;
      lines += nlins;
    }
    EXPECT_EQ(sum.h, expected[c]) << std::hex << sum.h << std::dec << ": " << lines << " lines, " << points
                                  << " points";
  }
}

}  // namespace
