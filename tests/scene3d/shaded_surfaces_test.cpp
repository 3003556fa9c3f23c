// Shaded surfaces of grids, triangles and parametric functions: the faces
// each pass hands over (read back from a PLY capture by meshio), the lit and
// z-coloured pictures read back by Pillow and pdftoppm, the parameter walks
// of surfcp and the settings the calls give back.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "scene3d/surface_render.h"

namespace {

class ShadedSurfaceTest : public SurfaceRenderTest {
 protected:
  // A PLY capture of what draw() hands over, on PNG output (a to e on each axis).
  std::vector<PlyFace> captured(const std::function<void()> &setup, const std::function<void()> &draw,
                                double a = -1, double e = 1) {
    open_page("PNG", "faces.png", a, e, [] {}, setup);
    return capture_faces(draw);
  }
};

// A gentle slope over -1..1 whose upper side faces the default eye.
struct SlopeGrid {
  std::vector<double> x{-1, -0.3, 0.4, 1}, y{-1, 0, 1}, z;
  SlopeGrid() {
    for (double xi : x)
      for (double yj : y) z.push_back(0.2 + 0.1 * xi + 0.05 * yj);
  }
  void draw() const { surshd(x.data(), 4, y.data(), 3, z.data()); }
};

double sphere_component(double t, double u, int c) {
  // Centre (1, 1, 1), radius 0.8: off the centre of its 0..2 box, so that a
  // normal moved like a point would lean to one side.
  const double r = 0.8;
  if (c == 1) return 1 + r * std::sin(u) * std::cos(t);
  if (c == 2) return 1 + r * std::sin(u) * std::sin(t);
  return 1 + r * std::cos(u);
}

double plane_component(double t, double u, int c) { return c == 1 ? t : c == 2 ? u : 0.5; }

}  // namespace

TEST_F(ShadedSurfaceTest, RefusedCallsWarnAndDrawNothing) {
  const SlopeGrid g;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char *what;
    std::function<void()> setup, draw;
    const char *warning;
  } cases[] = {
      {"one column", [] {}, [&] { surshd(g.x.data(), 1, g.y.data(), 3, g.z.data()); }, "Warning 2"},
      {"smooth on SVG", [] { shdmod("SMOO", "SURF"); }, [&] { g.draw(); }, "Warning 40"},
      {"zero step", [] {}, [] { surfcp(plane_component, 0, 1, 0.0, 0, 1, 0.5); }, "Warning 2"},
      {"step not a number", [] {}, [&] { surfcp(plane_component, 0, 1, 0.5, 0, 1, nan); }, "Warning 2"},
      {"infinite bound", [] {}, [] { surfcp(plane_component, 0, HUGE_VAL, 0.5, 0, 1, 0.5); }, "Warning 2"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    output_.clear();
    const bool svg = std::string(c.what) == "smooth on SVG";
    open_page(svg ? "SVG" : "PNG", svg ? "refused.svg" : "refused.png", -1, 1, [] {}, c.setup);
    EXPECT_TRUE(capture_faces(c.draw).empty());
    EXPECT_NE(output_.find(c.warning), std::string::npos) << output_;
  }
  // Outside a 3D system, and at the wrong level.
  output_.clear();
  run([&] {
    metafl("PNG");
    setfil("graf3.png");
    filmod("DELE");
    surshd(g.x.data(), 4, g.y.data(), 3, g.z.data());
    kelini();
    graf3(0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1);
    surshd(g.x.data(), 4, g.y.data(), 3, g.z.data());
  });
  close();
  EXPECT_NE(output_.find("Warning 3"), std::string::npos) << output_;
  EXPECT_NE(output_.find("Warning 35"), std::string::npos) << output_;
}

TEST_F(ShadedSurfaceTest, EachPassHandsOverTheFacesItsSideAndCullingLeave) {
  const SlopeGrid g;
  struct Case {
    const char *visibility, *cull, *mesh;
    size_t faces;
  } cases[] = {
      {"AUTO", "ON", "OFF", 6},  {"TOP", "ON", "OFF", 6},  {"BOTT", "ON", "OFF", 0}, {"BOTH", "ON", "OFF", 6},
      {"BOTH", "OFF", "OFF", 12}, {"BOTT", "OFF", "ON", 6}, {"AUTO", "ON", "LINE", 0}, {"AUTO", "ON", "POIN", 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.visibility) + " " + c.cull + " " + c.mesh);
    const std::vector<PlyFace> faces = captured(
        [&] {
          survis(c.visibility);
          shdmod(c.cull, "CULL");
          surmsh(c.mesh);
        },
        [&] { g.draw(); });
    ASSERT_EQ(faces.size(), c.faces);
    // Every corner is a point of the grid, in user coordinates.
    for (const PlyFace &f : faces) {
      ASSERT_EQ(f.points.size(), 4u);
      for (const auto &p : f.points) {
        bool on_grid = false;
        for (size_t i = 0; i < g.x.size(); ++i)
          for (size_t j = 0; j < g.y.size(); ++j)
            on_grid |= std::fabs(p[0] - g.x[i]) < 1e-6 && std::fabs(p[1] - g.y[j]) < 1e-6 &&
                       std::fabs(p[2] - g.z[i * 3 + j]) < 1e-6;
        EXPECT_TRUE(on_grid) << p[0] << " " << p[1] << " " << p[2];
      }
    }
  }
  // Triangles: two of three good ones and one with a point number beyond the
  // points, skipped with one warning for both passes.
  const double x[4] = {-1, 1, 1, -1}, y[4] = {-1, -1, 1, 1}, z[4] = {0.1, 0.2, 0.3, 0.2};
  const int i1[3] = {1, 1, 2}, i2[3] = {2, 3, 9}, i3[3] = {3, 4, 3};
  output_.clear();
  std::vector<PlyFace> faces = captured([] { shdmod("OFF", "CULL"); }, [&] { surtri(x, y, z, 4, i1, i2, i3, 3); });
  EXPECT_EQ(faces.size(), 4u);  // two triangles, both sides
  for (const PlyFace &f : faces) EXPECT_EQ(f.points.size(), 3u);
  size_t first = output_.find("Warning 2");
  EXPECT_NE(first, std::string::npos) << output_;
  EXPECT_EQ(output_.find("Warning 2", first + 1), std::string::npos) << output_;
  faces = captured([] {}, [&] { surtri(x, y, z, 4, i1, i2, i3, 0); });
  EXPECT_TRUE(faces.empty());
}

TEST_F(ShadedSurfaceTest, LitFlatPlaneTakesTheColourOfItsNormal) {
  const std::vector<double> x{-1, 0, 1}, y{-1, 0, 1}, z(9, 0.5);
  const auto lit = [] {
    light("ON");
    shdmod("OFF", "ZSCA");
    // A light far above: the same direction, and so the same colour, everywhere.
    litpos(1, 0, 0, 1e6, "ABS");
  };
  open_page("PNG", "plane.png", -1, 1, [] {}, lit);
  int want[3];
  colour_bytes(getlit(0, 0, 0, 0, 0, 1), want);
  run([&] { surshd(x.data(), 3, y.data(), 3, z.data()); });
  close();
  Picture p = read_png("plane.png");
  ASSERT_TRUE(p.ok());
  long ink = 0, off = 0;
  for (int v = 0; v < p.height; ++v)
    for (int u = 0; u < p.width; ++u)
      if (p.ink(u, v)) {
        ++ink;
        off += channel_distance(p.at(u, v), want) > 1;
      }
  EXPECT_GT(ink, 10000);
  EXPECT_EQ(off, 0);
  // The plane turned over (x runs backwards): its upper side faces away, and
  // the upper pass alone culls every face.
  const std::vector<double> back{1, 0, -1};
  open_page("PNG", "away.png", -1, 1, [] {}, [&] {
    lit();
    survis("TOP");
  });
  run([&] { surshd(back.data(), 3, y.data(), 3, z.data()); });
  close();
  p = read_png("away.png");
  ASSERT_TRUE(p.ok());
  ink = 0;
  for (int v = 0; v < p.height; ++v)
    for (int u = 0; u < p.width; ++u) ink += p.ink(u, v);
  EXPECT_EQ(ink, 0);
}

TEST_F(ShadedSurfaceTest, FlatDomeAgreesInPdfAndPngAndFollowsTheColourScale) {
  // A dome seen from high above: every face visible, eight faces a side so
  // that each face centre lies well inside its face.
  constexpr int n = 9;
  std::vector<double> x(n), y(n), z(n * n);
  for (int i = 0; i < n; ++i) x[i] = y[i] = -1 + 2.0 * i / (n - 1);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) z[i * n + j] = 0.9 - 0.4 * (x[i] * x[i] + y[j] * y[j]);
  const auto view = [] { view3d(2, -3, 7, "ABS"); };
  Picture pictures[2];
  const char *files[2] = {"dome.pdf", "dome.png"};
  for (int f = 0; f < 2; ++f) {
    SCOPED_TRACE(files[f]);
    open_page(f == 0 ? "PDF" : "PNG", files[f], -1, 1, [] {}, view);
    run([&] {
      if (f == 1) EXPECT_EQ(zbfini(), 0);
      surshd(x.data(), n, y.data(), n, z.data());
      if (f == 1) zbffin();
    });
    // Points inside the faces and the colours of their mean z on the scale the
    // call set, read while the plot is open.
    std::vector<std::array<double, 2>> centres;
    std::vector<std::array<int, 3>> colours;
    for (int i = 0; i + 1 < n; ++i)
      for (int j = 0; j + 1 < n; ++j) {
        const double zm = (z[i * n + j] + z[(i + 1) * n + j] + z[(i + 1) * n + j + 1] + z[i * n + j + 1]) / 4;
        // A point of the first triangle of the face, away from the diagonal
        // that its two triangles share (where renderers blend their edges).
        double u = 0, v = 0;
        const double zp = 0.35 * 0.65 * z[i * n + j] + 0.65 * 0.65 * z[(i + 1) * n + j] +
                          0.65 * 0.35 * z[(i + 1) * n + j + 1] + 0.35 * 0.35 * z[i * n + j + 1];
        pixel(0.35 * x[i] + 0.65 * x[i + 1], 0.65 * y[j] + 0.35 * y[j + 1], zp, &u, &v);
        centres.push_back({u, v});
        std::array<int, 3> c;
        colour_bytes(nzposn(zm), c.data());
        colours.push_back(c);
      }
    close();
    if (f == 0) EXPECT_EQ(run_command("qpdf --check dome.pdf"), 0);
    pictures[f] = f == 0 ? read_pdf(files[f]) : read_png(files[f]);
    ASSERT_TRUE(pictures[f].ok());
    for (size_t k = 0; k < centres.size(); ++k) {
      const int u = static_cast<int>(centres[k][0]), v = static_cast<int>(centres[k][1]);
      ASSERT_TRUE(pictures[f].inside(u, v));
      EXPECT_LE(channel_distance(pictures[f].at(u, v), colours[k].data()), 8) << "face " << k;
    }
  }
  long both = 0, either = 0;
  const int w = std::min(pictures[0].width, pictures[1].width), h = std::min(pictures[0].height, pictures[1].height);
  for (int v = 0; v < h; ++v)
    for (int u = 0; u < w; ++u) {
      const bool a = pictures[0].ink(u, v), b = pictures[1].ink(u, v);
      both += a && b;
      either += a || b;
    }
  ASSERT_GT(either, 0);
  EXPECT_GE(static_cast<double>(both) / either, 0.9);
}

TEST_F(ShadedSurfaceTest, SmoothLitCornersAverageTheLitColoursOfTheFacesRoundThem) {
  constexpr int n = 4, m = 3;
  const std::vector<double> x{-1, -0.2, 0.3, 1}, y{-1, 0.1, 1};
  std::vector<double> z(n * m);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < m; ++j) z[i * m + j] = 0.3 * std::sin(2 * x[i]) + 0.2 * y[j] * y[j];
  // The expected colour of each grid point, from getlit with the normals of
  // the faces round it (box coordinates from pos3pt), while the plot is open.
  std::vector<std::array<double, 3>> want(n * m);
  const auto expect = [&] {
    auto box = [&](int i, int j, double p[3]) { pos3pt(x[i], y[j], z[i * m + j], &p[0], &p[1], &p[2]); };
    for (int I = 0; I < n; ++I)
      for (int J = 0; J < m; ++J) {
        const int faces[4][2] = {{I - 1, J}, {I - 1, J - 1}, {I, J - 1}, {I, J}};
        double P[3], sum[3] = {0, 0, 0};
        int count = 0;
        box(I, J, P);
        for (const auto &f : faces) {
          if (f[0] < 0 || f[1] < 0 || f[0] >= n - 1 || f[1] >= m - 1) continue;
          double a[3], b[3], c[3], N[3];
          box(f[0], f[1], a);
          box(f[0] + 1, f[1], b);
          box(f[0] + 1, f[1] + 1, c);
          triangle_normal(a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2], &N[0], &N[1], &N[2], 0);
          int rgb[3];
          colour_bytes(getlit(P[0], P[1], P[2], N[0], N[1], N[2]), rgb);
          for (int k = 0; k < 3; ++k) sum[k] += rgb[k];
          ++count;
        }
        for (int k = 0; k < 3; ++k) want[I * m + J][k] = sum[k] / count;
      }
  };
  const std::vector<PlyFace> faces = captured(
      [] {
        shdmod("SMOO", "SURF");
        shdmod("OFF", "ZSCA");
        survis("TOP");
        light("ON");
      },
      [&] {
        expect();
        surshd(x.data(), n, y.data(), m, z.data());
      });
  ASSERT_EQ(faces.size(), static_cast<size_t>((n - 1) * (m - 1)));
  for (const PlyFace &f : faces)
    for (size_t k = 0; k < f.points.size(); ++k) {
      int at = -1;
      for (int i = 0; i < n; ++i)
        for (int j = 0; j < m; ++j)
          if (std::fabs(f.points[k][0] - x[i]) < 1e-6 && std::fabs(f.points[k][1] - y[j]) < 1e-6) at = i * m + j;
      ASSERT_GE(at, 0);
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(f.colours[k][c], want[at][c], 1.01) << "point " << at;
    }
}

TEST_F(ShadedSurfaceTest, SettingsComeBackAndACallersCollectionStaysOpen) {
  const SlopeGrid g;
  open_page("PNG", "settings.png");
  run([&] {
    setclr(7);
    mshclr(-1);
    shdpat(3);
    light("ON");
    matop3(0.1, 0.4, 0.7, "DIFF");
  });
  const int pattern = st_->shade_pattern;
  run([&] { g.draw(); });
  EXPECT_EQ(st_->current_colour, 7);
  EXPECT_EQ(st_->mesh_colour_front, -1);
  EXPECT_EQ(st_->shade_pattern, pattern);
  EXPECT_DOUBLE_EQ(st_->material_diffuse[0][1], 0.4);
  EXPECT_EQ(st_->depth_sort_active, 0);
  EXPECT_EQ(st_->zbuffer_active, 0);
  run([&] {
    EXPECT_EQ(dbfini(), 0);
    g.draw();
  });
  EXPECT_EQ(st_->depth_sort_active, 1);
  run([] { dbffin(); });
  close();
}

TEST_F(ShadedSurfaceTest, ParametricWalksCountTheirCellsAndEnd) {
  struct Case {
    const char *what;
    double tmin, tmax, tstep, umin, umax, ustep;
    size_t faces;
  } cases[] = {
      // 0..1.5 by 1: t cells at 0 and 1 (1 <= 1.5 - 0.5), u only at 0 (1 < 1 fails).
      {"half step beyond", 0, 1.5, 1, 0, 1.5, 1, 2},
      {"downwards with a negative step", 1.5, 0, -1, 0, 1.5, 1, 2},
      {"downwards with a step of the wrong sign", 1.5, 0, 1, 1.5, 0, 1, 2},
      {"upwards with a step of the wrong sign", 0, 1.5, -1, 0, 1.5, -1, 2},
      {"tenths", 0, 1, 0.1, 0, 1, 0.25, 40},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<PlyFace> faces =
        captured([] { survis("TOP"), shdmod("OFF", "CULL"); },
                 [&] { surfcp(plane_component, c.tmin, c.tmax, c.tstep, c.umin, c.umax, c.ustep); }, 0, 2);
    EXPECT_EQ(faces.size(), c.faces);
  }
  // Far from 0 a step of 1 is below the spacing of doubles: a walk by
  // repeated addition would stay where it starts; the k-th value as
  // first + k * step moves on and ends.
  open_page("PNG", "far.png", 0, 2);
  run([] { surfcp(plane_component, 1e16, 1e16 + 16, 1, 0, 1, 0.5); });
  close();
}

TEST_F(ShadedSurfaceTest, LitSphereIsSymmetricAboutTheLightThatFacesIt) {
  open_page("PNG", "sphere.png", 0, 2, [] {}, [] {
    shdmod("SMOO", "SURF");
    shdmod("OFF", "ZSCA");
    // Eye and light straight in front of the box, on the plane x = 0 of its
    // centre, unequal box sides.
    axis3d(2, 1.4, 2);
    view3d(0, -6, 0.5, "ABS");
    light("ON");
    litpos(1, 0, -6, 0.5, "ABS");
  });
  double cu, cv;
  pixel(1, 1, 1, &cu, &cv);
  const double pi = std::acos(-1.0);
  run([&] { surfcp(sphere_component, 0, 2 * pi, pi / 72, 0, pi, pi / 72); });
  close();
  const Picture p = read_png("sphere.png");
  ASSERT_TRUE(p.ok());
  // The picture mirrored about the column of the centre (pixel u has its
  // centre at u + 0.5): the same colours, inside 0.9 of the radius, where
  // the faces are not cut by the outline.
  const int centre = static_cast<int>(std::lround(2 * cu - 1)), row = static_cast<int>(cv);
  int left = 0;
  while (left < p.width && !p.ink(left, row)) ++left;
  const double reach = 0.9 * (cu - left);
  long pairs = 0, off = 0;
  int worst = 0;
  for (int v = 0; v < p.height; ++v)
    for (int u = 0; 2 * u < centre; ++u) {
      const int w = centre - u;
      if (std::hypot(u + 0.5 - cu, v + 0.5 - cv) > reach || !p.ink(u, v) || !p.ink(w, v)) continue;
      ++pairs;
      const int mirror[3] = {p.at(w, v)[0], p.at(w, v)[1], p.at(w, v)[2]};
      const int d = channel_distance(p.at(u, v), mirror);
      off += d > 2;
      worst = std::max(worst, d);
    }
  EXPECT_GT(pairs, 20000);
  // A face and its mirror image split their quadrilateral along the other
  // diagonal, which moves a few interpolated colours by one more unit.
  EXPECT_LE(off, pairs / 200) << off << " of " << pairs;
  EXPECT_LE(worst, 4);
}
