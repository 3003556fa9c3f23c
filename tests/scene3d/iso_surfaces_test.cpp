// Iso-surfaces: the triangles of isopts for a sphere, a torus and a gyroid
// against skimage's marching cubes (area, vertices on the level set), the
// cases of single cells, clipping to the axis limits and the checks; the lit
// sphere of suriso in PNG, decoded by Pillow: round and without holes.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "kernel/kernel.h"
#include "raster/image_check.h"
#include "scene3d/scene_fixture.h"
#include "support/checksum.h"
#include "support/test_support.h"

namespace {

struct Grid {
  std::vector<double> x, y, z, w;
  int n() const { return static_cast<int>(x.size()); }
};

double shape(int kind, double x, double y, double z) {
  if (kind == 0) return x * x + y * y + z * z;
  if (kind == 1) return std::pow(std::sqrt(x * x + y * y) - 0.6, 2) + z * z;
  const double p = 3.14159265358979323846;
  return std::sin(p * x) * std::cos(p * y) + std::sin(p * y) * std::cos(p * z) + std::sin(p * z) * std::cos(p * x);
}

Grid grid(int kind, int n, double a = -1, double e = 1) {
  Grid g;
  for (int i = 0; i < n; ++i) g.x.push_back(a + (e - a) * i / (n - 1));
  g.y = g.z = g.x;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      for (int k = 0; k < n; ++k) g.w.push_back(shape(kind, g.x[i], g.y[j], g.z[k]));
  return g;
}

struct Vertices {
  std::vector<double> x, y, z;
  int n = 0;
};

Vertices iso_points(const Grid &g, double level, int nmax) {
  Vertices v;
  v.x.resize(std::max(nmax, 1));
  v.y.resize(std::max(nmax, 1));
  v.z.resize(std::max(nmax, 1));
  isopts(g.x.data(), g.n(), g.y.data(), g.n(), g.z.data(), g.n(), g.w.data(), level, v.x.data(), v.y.data(),
         v.z.data(), nmax, &v.n);
  return v;
}

void write_doubles(const char *file, const std::vector<double> &v) {
  FILE *f = std::fopen(file, "wb");
  std::fwrite(v.data(), sizeof(double), v.size(), f);
  std::fclose(f);
}

// The grid of shape `kind` and the vertices of isopts at `level` checked by
// iso_reference.py against skimage's marching cubes.
bool agrees_with_skimage(const Grid &g, double level, int kind, const Vertices &v, std::string *out) {
  std::vector<double> head = {double(g.n()), double(g.n()), double(g.n()), level, double(kind)};
  for (const auto *a : {&g.x, &g.y, &g.z, &g.w}) head.insert(head.end(), a->begin(), a->end());
  write_doubles("grid.bin", head);
  std::vector<double> tri;
  for (int i = 0; i < v.n; ++i) tri.insert(tri.end(), {v.x[i], v.y[i], v.z[i]});
  write_doubles("tri.bin", tri);
  return run_command("/usr/bin/python3 " KELVOR_SOURCE_DIR "/tests/scene3d/iso_reference.py grid.bin tri.bin",
                     out) == 0;
}

class IsoSurfaceTest : public SceneTest {
 protected:
  void open(double a = -1, double e = 1) {
    run([&] {
      metafl("GKSK");
      setfil("iso.met");
      kelini();
      nograf();
      graf3d(a, e, a, 1, a, e, a, 1, a, e, a, 1);
    });
    st_ = current_global_state();
  }
};

// The sphere of radius 0.6 with z on a logarithmic axis: the grid holds
// z = 10^u for u in -1 .. 1 and w = x^2 + y^2 + u^2.
Grid log_z_sphere(int n) {
  Grid g = grid(0, n);
  for (double &z : g.z) z = std::pow(10.0, z);
  return g;
}

// The lit sphere of suriso in PNG; log_z: the same sphere in box space on a
// logarithmic z axis.
DecodedImage lit_sphere(const char *shading, bool log_z, double *cx, double *cy) {
  const Grid g = log_z ? log_z_sphere(32) : grid(0, 32);
  capture_stdout([&] {
    metafl("PNG");
    setfil("sphere.png");
    filmod("DELE");
    kelini();
    nograf();
    if (log_z) axsscl("LOG", "Z");
    graf3d(-1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1);
    light("ON");
    shdmod(shading, "SURF");
    suriso(g.x.data(), 32, g.y.data(), 32, g.z.data(), 32, g.w.data(), 0.36);
  });
  GlobalState *st = current_global_state();
  abs3pt(0, 0, 0, cx, cy);
  *cx += st->origin_x;
  *cy += st->origin_y;
  const int page_width = st->page_width;
  capture_stdout([] { kelfin(); });
  DecodedImage im = pil_decode("sphere.png");
  *cx *= static_cast<double>(im.width) / page_width;
  *cy *= static_cast<double>(im.width) / page_width;
  return im;
}

TEST_F(IsoSurfaceTest, AgreesWithSkimageMarchingCubes) {
  open();
  const double levels[3] = {0.36, 0.0625, 0.0};
  for (int kind = 0; kind < 3; ++kind)
    for (int n : {32, 64}) {
      const Grid g = grid(kind, n);
      const int triangles = iso_points(g, levels[kind], 0).n;
      const Vertices v = iso_points(g, levels[kind], 3 * triangles + 30);
      ASSERT_GT(triangles, 100);
      EXPECT_EQ(v.n, 3 * triangles) << kind << " " << n;  // every cell lies inside the limits
      std::string out;
      EXPECT_TRUE(agrees_with_skimage(g, levels[kind], kind, v, &out)) << kind << " " << n << ": " << out;
    }
}

// A block of values that are not finite (the 5^3 points i 3..7, j and k
// 8..12 of a 21^3 sphere grid, half in the sphere and half out): the cells
// touching it have no triangles, every vertex is finite, the count agrees,
// and the rest is skimage's surface of the same function.
TEST_F(IsoSurfaceTest, NonFiniteBlockLeavesItsCellsEmpty) {
  open();
  const double inf = std::numeric_limits<double>::infinity();
  for (double bad : {std::nan(""), inf, -inf}) {
    SCOPED_TRACE(bad);
    Grid g = grid(0, 21);
    for (int i = 3; i <= 7; ++i)
      for (int j = 8; j <= 12; ++j)
        for (int k = 8; k <= 12; ++k) g.w[(i * 21 + j) * 21 + k] = bad;
    int triangles = 0;
    Vertices v;
    run([&] {
      triangles = iso_points(g, 0.36, 0).n;
      v = iso_points(g, 0.36, 3 * triangles + 30);
    });
    ASSERT_GT(triangles, 100);
    EXPECT_EQ(v.n, 3 * triangles);
    int not_finite = 0;
    for (int i = 0; i < v.n; ++i) not_finite += !std::isfinite(v.x[i]) || !std::isfinite(v.y[i]) || !std::isfinite(v.z[i]);
    EXPECT_EQ(not_finite, 0);
    std::string out;
    EXPECT_TRUE(agrees_with_skimage(g, 0.36, 0, v, &out)) << out;
  }
  close();
  EXPECT_EQ(output_.find("<<<< Warning"), std::string::npos) << output_;
}

TEST_F(IsoSurfaceTest, SingleCells) {
  open(0, 1);
  const double c[2] = {0, 1};
  auto cell = [&](std::array<double, 8> w, double level, std::vector<std::array<double, 3>> *points) {
    double x[12], y[12], z[12];
    int n = -1, count = -1;
    isopts(c, 2, c, 2, c, 2, w.data(), level, x, y, z, 12, &n);
    isopts(c, 2, c, 2, c, 2, w.data(), level, x, y, z, 0, &count);
    points->clear();
    for (int i = 0; i < n; ++i) points->push_back({x[i], y[i], z[i]});
    std::sort(points->begin(), points->end());
    return count;
  };
  // w is stored i * 4 + j * 2 + k; corner 0 is (0, 0, 0).
  std::vector<std::array<double, 3>> p, q;
  const std::vector<std::array<double, 3>> corner0 = {{0, 0, 0.5}, {0, 0.5, 0}, {0.5, 0, 0}};
  EXPECT_EQ(cell({0, 1, 1, 1, 1, 1, 1, 1}, 0.5, &p), 1);  // case 1: edges 1, 4 and 9
  EXPECT_EQ(p, corner0);
  EXPECT_EQ(cell({1, 0, 0, 0, 0, 0, 0, 0}, 0.5, &q), 1);  // its complement
  EXPECT_EQ(q, corner0);
  EXPECT_EQ(cell({1, 1, 1, 1, 1, 1, 1, 1}, 0.5, &p), 0);  // all on one side
  // A value equal to the level is not below it: no triangles; a level
  // within 1e-35 above it collapses the edge points onto the corner.
  EXPECT_EQ(cell({0.5, 1, 1, 1, 1, 1, 1, 1}, 0.5, &p), 0);
  EXPECT_EQ(cell({0, 1, 1, 1, 1, 1, 1, 1}, 1e-36, &p), 1);
  EXPECT_EQ(p, (std::vector<std::array<double, 3>>(3, {0, 0, 0})));
  // One layer of cells (nx = 1) has none.
  const double one[1] = {0};
  double x[3], y[3], z[3];
  int n = -1;
  const double w4[4] = {0, 1, 1, 1};
  run([&] { isopts(one, 1, c, 2, c, 2, w4, 0.5, x, y, z, 3, &n); });
  EXPECT_EQ(n, 0);
  EXPECT_EQ(output_.find("<<<< Warning"), std::string::npos) << output_;
}

TEST_F(IsoSurfaceTest, ClippedToTheAxisLimitsAndCutAtNmax) {
  // The sphere of radius 0.6 on a grid over -1..1 in a system over 0..1:
  // only the octant x, y, z >= 0 is returned, ending exactly at the limits.
  open(0, 1);
  const Grid g = grid(0, 21);
  const int all = iso_points(g, 0.36, 0).n;  // counts every cell
  const Vertices v = iso_points(g, 0.36, 3 * all);
  EXPECT_GT(v.n, 0);
  EXPECT_LT(v.n, 3 * all / 4);
  double zmin = 1;
  for (int i = 0; i < v.n; ++i) {
    for (double c : {v.x[i], v.y[i], v.z[i]}) {
      EXPECT_GE(c, 0.0);
      EXPECT_LE(c, 1.0);
    }
    zmin = std::min(zmin, v.z[i]);
  }
  EXPECT_EQ(zmin, 0.0);
  // nmax below what there is: the first nmax vertices, a triangle cut off.
  const Vertices cut = iso_points(g, 0.36, 7);
  EXPECT_EQ(cut.n, 7);
  EXPECT_EQ(cut.x[6], v.x[6]);
}

TEST_F(IsoSurfaceTest, LitSphereIsRoundAndWhole) {
  for (const char *shading : {"FLAT", "SMOOTH"}) {
    double cx, cy;
    const DecodedImage im = lit_sphere(shading, false, &cx, &cy);
    ASSERT_TRUE(im.ok());
    const unsigned char *bg = im.at(0, 0);
    auto ink = [&](int x, int y) {
      if (x < 0 || y < 0 || x >= im.width || y >= im.height) return false;
      const unsigned char *p = im.at(x, y);
      return std::abs(p[0] - bg[0]) + std::abs(p[1] - bg[1]) + std::abs(p[2] - bg[2]) > 30;
    };
    // The silhouette's distance from the projected centre in 72 directions.
    double rmin = 1e9, rmax = 0;
    for (int a = 0; a < 72; ++a) {
      const double t = a * 3.14159265358979 / 36;
      double r = 0;
      while (r < im.width && ink(static_cast<int>(cx + r * std::cos(t)), static_cast<int>(cy + r * std::sin(t))))
        r += 0.25;
      rmin = std::min(rmin, r);
      rmax = std::max(rmax, r);
    }
    EXPECT_GT(rmin, 20) << shading;
    EXPECT_LE(rmax - rmin, 4.0) << shading;
    // No hole: every pixel well inside the silhouette is inked.
    int holes = 0;
    for (int y = static_cast<int>(cy - rmin); y <= cy + rmin; ++y)
      for (int x = static_cast<int>(cx - rmin); x <= cx + rmin; ++x)
        if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) < rmin - 2 && !ink(x, y)) ++holes;
    EXPECT_EQ(holes, 0) << shading;
  }
}

TEST_F(IsoSurfaceTest, LogarithmicAxes) {
  // Clipped in the axis's own space: with z limits 10^0 .. 10^1 only the
  // upper half is returned, cut exactly at z = 1.
  const Grid g = log_z_sphere(21);
  run([] {
    metafl("GKSK");
    kelini();
    nograf();
    axsscl("LOG", "Z");
    graf3d(-1, 1, -1, 1, -1, 1, -1, 1, 0, 1, 0, 1);
  });
  Vertices v;
  v.x.resize(30000), v.y.resize(30000), v.z.resize(30000);
  isopts(g.x.data(), 21, g.y.data(), 21, g.z.data(), 21, g.w.data(), 0.36, v.x.data(), v.y.data(), v.z.data(),
         30000, &v.n);
  ASSERT_GT(v.n, 0);
  ASSERT_LT(v.n, 30000);
  EXPECT_EQ(*std::min_element(v.z.begin(), v.z.begin() + v.n), 1.0);
  EXPECT_GT(*std::max_element(v.z.begin(), v.z.begin() + v.n), 3.0);
  close();
}

TEST_F(IsoSurfaceTest, NormalsOnALogarithmicAxisLightAsOnALinearOne) {
  // The gradient is taken in user units and turned into a box normal: the
  // lit colours match those of the linear axis within the differences of
  // the finite differences on the unevenly spaced grid.
  double cx, cy;
  const DecodedImage lin = lit_sphere("FLAT", false, &cx, &cy), log = lit_sphere("FLAT", true, &cx, &cy);
  ASSERT_TRUE(lin.ok());
  ASSERT_TRUE(log.ok());
  ASSERT_EQ(lin.rgba.size(), log.rgba.size());
  long inside = 0, apart = 0;
  for (int y = 0; y < lin.height; ++y)
    for (int x = 0; x < lin.width; ++x) {
      const unsigned char *a = lin.at(x, y), *b = log.at(x, y), *bg = lin.at(0, 0);
      if (std::abs(a[0] - bg[0]) + std::abs(a[1] - bg[1]) + std::abs(a[2] - bg[2]) <= 30) continue;
      ++inside;
      apart += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 30;
    }
  EXPECT_GT(inside, 1000);
  EXPECT_LT(apart, inside / 50) << apart << " of " << inside;
}

// Fixed grids keep their triangles: a checksum of the counts and of every
// vertex in order, for random values on an uneven grid with x descending,
// whole values with levels equal to grid values, the blob clipped to limits
// inside the grid on every side, a cut at nmax; and of the lit iso-surface
// that suriso draws into PNG.
TEST_F(IsoSurfaceTest, FixedGridsKeepTheirTriangles) {
  struct Case {
    const char *name;
    int nx, ny, nz;
    int values;  // 0 random in [0, 1), 1 whole numbers 0 .. 3, 2 the blob
    std::vector<double> levels;
    double a, e;  // the axis limits
    int nmax;     // -1: all that the count gives
  };
  const Case cases[] = {
      {"random 14 x 11 x 9", 14, 11, 9, 0, {0.5, 0.3}, -1, 1, -1},
      {"whole values 12 x 13 x 10", 12, 13, 10, 1, {1, 2, 1.5, 0, 3}, -1, 1, -1},
      {"blob 24^3 clipped", 24, 24, 24, 2, {0.36, 0.5}, -0.55, 0.7, -1},
      {"random cut at 100", 14, 11, 9, 0, {0.5}, -1, 1, 100},
  };
  const uint64_t expected[] = {0xc17d28534c9a66a1ull, 0x9d8e4bcc005df4b8ull, 0x0e55a4ef041e28c4ull,
                               0xacc8b75e91cd23dbull};
  for (size_t c = 0; c < sizeof cases / sizeof cases[0]; ++c) {
    const Case &k = cases[c];
    SCOPED_TRACE(k.name);
    Grid g;
    for (int i = 0; i < k.nx; ++i) g.x.push_back(0.95 - 1.9 * i / (k.nx - 1) + 0.01 * std::sin(i));
    for (int j = 0; j < k.ny; ++j) g.y.push_back(-1 + 2.0 * j * j / ((k.ny - 1) * (k.ny - 1)));
    for (int l = 0; l < k.nz; ++l) g.z.push_back(-0.9 + 1.8 * l / (k.nz - 1));
    Uniform u(40 + c);
    for (int i = 0; i < k.nx; ++i)
      for (int j = 0; j < k.ny; ++j)
        for (int l = 0; l < k.nz; ++l)
          g.w.push_back(k.values == 0   ? u()
                        : k.values == 1 ? std::floor(4 * u())
                                        : shape(0, g.x[i], g.y[j], g.z[l]) + 0.05 * u());
    open(k.a, k.e);
    Checksum sum;
    for (double level : k.levels) {
      int count = -1, n = -1;
      run([&] {
        isopts(g.x.data(), k.nx, g.y.data(), k.ny, g.z.data(), k.nz, g.w.data(), level, nullptr, nullptr, nullptr,
               0, &count);
      });
      const int nmax = k.nmax >= 0 ? k.nmax : 3 * count + 3;
      std::vector<double> x(nmax), y(nmax), z(nmax);
      run([&] {
        isopts(g.x.data(), k.nx, g.y.data(), k.ny, g.z.data(), k.nz, g.w.data(), level, x.data(), y.data(),
               z.data(), nmax, &n);
      });
      sum.add(count);
      sum.add(n);
      for (int v = 0; v < n; ++v) sum.add(x[v]), sum.add(y[v]), sum.add(z[v]);
    }
    close();
    EXPECT_EQ(output_.find("<<<< Warning"), std::string::npos) << output_;
    EXPECT_EQ(sum.h, expected[c]) << std::hex << sum.h;
  }
  for (const char *shading : {"FLAT", "SMOOTH"}) {
    double cx, cy;
    lit_sphere(shading, false, &cx, &cy);
    Checksum sum;
    sum.add(read_file("sphere.png"));
    EXPECT_EQ(sum.h, shading[0] == 'F' ? 0x964989e7e9a4a334ull : 0xfb95ad2437cee761ull) << shading << std::hex << " "
                                                                                        << sum.h;
  }
}

TEST_F(IsoSurfaceTest, Checks) {
  const Grid g = grid(0, 4);
  double x[3], y[3], z[3];
  int n = 5;
  const std::string level = capture_stdout(
      [&] { isopts(g.x.data(), 4, g.y.data(), 4, g.z.data(), 4, g.w.data(), 0.5, x, y, z, 3, &n); });
  EXPECT_NE(level.find("Warning 3"), std::string::npos);
  EXPECT_EQ(n, 0);
  open();
  std::vector<double> bad = g.x;
  bad[2] = bad[1];
  n = 5;
  const std::string monotonic =
      capture_stdout([&] { isopts(bad.data(), 4, g.y.data(), 4, g.z.data(), 4, g.w.data(), 0.5, x, y, z, 0, &n); });
  EXPECT_NE(monotonic.find("Warning 124"), std::string::npos) << monotonic;
  EXPECT_EQ(n, 0);
  EXPECT_NE(capture_stdout([&] { suriso(g.x.data(), 4, bad.data(), 4, g.z.data(), 4, g.w.data(), 0.5); })
                .find("Warning 124"),
            std::string::npos);
  close();
  run([] {
    metafl("GKSK");
    kelini();
    graf3(0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1);
  });
  EXPECT_NE(capture_stdout([&] { isopts(g.x.data(), 4, g.y.data(), 4, g.z.data(), 4, g.w.data(), 0.5, x, y, z, 0,
                                        &n); })
                .find("Warning 35"),
            std::string::npos);
  EXPECT_NE(capture_stdout([&] { suriso(g.x.data(), 4, g.y.data(), 4, g.z.data(), 4, g.w.data(), 0.5); })
                .find("Warning 35"),
            std::string::npos);
}

}  // namespace
