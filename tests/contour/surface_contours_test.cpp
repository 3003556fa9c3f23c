// Filled contours on a 3D surface: band areas of a paraboloid seen straight
// from above (pdftoppm), the band of a value on a level, a cell across many
// levels, the mesh lines on the levels (own metafile), the passes and the
// refused calls (PLY capture read back by meshio).
#include <array>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "scene3d/surface_render.h"
#include "support/gkskel_reader.h"

namespace {

class SurfaceContourTest : public SurfaceRenderTest {
 protected:
  // Straight from above, orthographic, x to the right and y upwards; z from 0 to 2.
  void open_top(const char *format, const char *file, const std::function<void()> &setup = [] {}) {
    run([&] {
      metafl(format);
      setfil(file);
      filmod("DELE");
      kelini();
      axspos(700, 1850);
      axslen(1500, 1500);
      nograf();
      proj3d("ORTH");
      view3d(0, 0, 10, "ABS");
      setup();
      graf3d(-1, 1, -1, 0.5, -1, 1, -1, 0.5, 0, 2, 0, 0.5);
    });
    st_ = current_global_state();
    scale_ = st_->plot_to_pixel_scale;
  }
  std::vector<PlyFace> captured(const std::function<void()> &setup, const std::function<void()> &draw) {
    open_top("PNG", "bands.png", setup);
    return capture_faces(draw);
  }
  double corner_[4] = {0, 0, 0, 0};  // plot corners (-1, -1) and (1, 1) of the grid
  double st_origin_[2] = {0, 0};
};

struct Grid {
  int n;
  std::vector<double> x, z;
  Grid(int n, const std::function<double(double, double)> &f) : n(n), x(n), z(n * n) {
    for (int i = 0; i < n; ++i) x[i] = -1 + 2.0 * i / (n - 1);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) z[i * n + j] = f(x[i], x[j]);
  }
  void draw(const double *levels, int nlev) const { conshd3d(x.data(), n, x.data(), n, z.data(), levels, nlev); }
};

// Area of the disc of radius r inside the square -1..1.
double disc_in_square(double r) {
  if (r <= 1) return std::acos(-1.0) * r * r;
  return r * r * (std::acos(-1.0) - 4 * std::acos(1 / r)) + 4 * std::sqrt(r * r - 1);
}

std::array<int, 3> face_colour(const PlyFace &f) { return f.colours[0]; }

}  // namespace

TEST_F(SurfaceContourTest, BandAreasOfAParaboloidSeenFromAbove) {
  const Grid g(61, [](double x, double y) { return x * x + y * y; });
  const double levels[5] = {0, 0.25, 0.5, 1.0, 1.5};
  open_top("PDF", "bands.pdf");
  run([&] { g.draw(levels, 5); });
  rel3pt(-1, -1, 0, &corner_[0], &corner_[1]);
  rel3pt(1, 1, 0, &corner_[2], &corner_[3]);
  st_origin_[0] = st_->origin_x, st_origin_[1] = st_->origin_y;
  // Band k (1..5) holds level[k-1] <= z < level[k]; its colour is that of
  // its lower level on the scale of the call.
  std::vector<std::array<int, 3>> colours;
  for (int k = 1; k <= 5; ++k) {
    std::array<int, 3> c;
    colour_bytes(nzposn(levels[k - 1]), c.data());
    colours.push_back(c);
  }
  close();
  ASSERT_EQ(run_command("qpdf --check bands.pdf"), 0);
  // Rendered without anti-aliasing at six times the usual resolution, the
  // square of the grid and a margin only: each later (nearer, higher) piece
  // overpaints its neighbours by a fraction of a pixel.
  const double px = 6 * kPixelsPerUnit;
  const double xa = (corner_[0] + st_origin_[0]) * px, xb = (corner_[2] + st_origin_[0]) * px;
  const double ya = (corner_[1] + st_origin_[1]) * px, yb = (corner_[3] + st_origin_[1]) * px;
  const int left = static_cast<int>(std::min(xa, xb)) - 20, top = static_cast<int>(std::min(ya, yb)) - 20;
  char cmd[320];
  std::snprintf(cmd, sizeof cmd,
                "pdftoppm -aa no -aaVector no -r %.4f -x %d -y %d -W %d -H %d -singlefile bands.pdf rendered",
                px * 72.0 / scale_, left, top, static_cast<int>(std::fabs(xb - xa)) + 40,
                static_cast<int>(std::fabs(yb - ya)) + 40);
  ASSERT_EQ(run_command(cmd), 0);
  Picture p;
  ASSERT_TRUE(read_netpbm("rendered.ppm", "P6", 3, &p.width, &p.height, &p.rgb));
  std::vector<long> count(5, 0);
  long total = 0;
  for (int v = 0; v < p.height; ++v)
    for (int u = 0; u < p.width; ++u)
      for (int k = 0; k < 5; ++k)
        if (channel_distance(p.at(u, v), colours[k].data()) <= 8) {
          ++count[k];
          ++total;
          break;
        }
  ASSERT_GT(total, 1000000);
  double below = 0;
  for (int k = 0; k < 5; ++k) {
    const double area = k < 4 ? disc_in_square(std::sqrt(levels[k + 1])) : 4.0;
    const double exact = area - below;
    below = area;
    EXPECT_NEAR(4.0 * count[k] / total, exact, 0.02 * exact) << "band " << k + 1;
  }
}

TEST_F(SurfaceContourTest, ValueOnALevelBelongsToTheBandAbove) {
  const Grid g(2, [](double, double) { return 0.5; });
  const double levels[2] = {1.0, 0.5};
  std::array<int, 3> want;
  const std::vector<PlyFace> faces = captured([] {}, [&] {
    g.draw(levels, 2);
    colour_bytes(nzposn(0.5), want.data());
  });
  ASSERT_EQ(faces.size(), 2u);
  for (const PlyFace &f : faces) EXPECT_EQ(face_colour(f), want);
}

TEST_F(SurfaceContourTest, CellAcrossManyLevelsIsCutAtEveryOne) {
  // One cell rising from 0 to 2 across 80 levels: every band gets its piece.
  const Grid g(2, [](double x, double y) { return 0.5 * (x + 1) + 0.5 * (y + 1); });
  std::vector<double> levels;
  for (int k = 1; k <= 80; ++k) levels.push_back(2.0 * k / 81);
  std::set<std::array<int, 3>> seen, want;
  const std::vector<PlyFace> faces = captured([] {}, [&] {
    g.draw(levels.data(), 80);
    for (double l : levels) {
      std::array<int, 3> c;
      colour_bytes(nzposn(l), c.data());
      want.insert(c);
    }
  });
  for (const PlyFace &f : faces) seen.insert(face_colour(f));
  EXPECT_GT(faces.size(), 100u);
  for (const auto &c : want) EXPECT_EQ(seen.count(c), 1u) << c[0] << " " << c[1] << " " << c[2];
  EXPECT_EQ(current_global_state()->mesh_edge_only, 0);
}

TEST_F(SurfaceContourTest, MeshLinesAreTheEdgesOnTheLevels) {
  // A plane rising with x: the contour lines are x = -0.5, 0 and 0.5.  With
  // 9 points a side they run along grid lines (edges of uncut triangles), with 8
  // through the cells (edges of the cuts).
  for (int n : {9, 8}) {
    SCOPED_TRACE(n);
    const Grid g(n, [](double x, double) { return 0.5 * (x + 1); });
    const double levels[3] = {0.25, 0.5, 0.75};
    open_top("GKSK", "mesh.met", [] {
      surmsh("ON");
      mshclr(250);
    });
    double x0, y0, x1, y1;
    rel3pt(-1, -1, 0, &x0, &y0);
    rel3pt(1, 1, 0, &x1, &y1);
    run([&] { g.draw(levels, 3); });
    const double ox = st_->origin_x, oy = st_->origin_y;
    close();
    const Metafile m = read_gkskel(read_file("mesh.met"), 2970, 2100);
    ASSERT_TRUE(m.well_formed);
    auto user_x = [&](double px) { return -1 + 2 * (px - ox - x0) / (x1 - x0); };
    auto user_y = [&](double py) { return -1 + 2 * (py - oy - y0) / (y1 - y0); };
    // Length of the mesh lines (colour 250; the metafile fills areas with
    // lines of their own colour) found along each level.
    double along[3] = {0, 0, 0};
    double u = 0, v = 0;
    int stray = 0, colour = -1;
    for (const MetafileOp &op : m.ops) {
      if (op.kind == 'C') colour = op.colour;
      if (op.kind == 'D' && colour == 250) {
        const double a = user_x(u), b = user_x(op.x);
        int level = -1;
        for (int k = 0; k < 3; ++k)
          if (std::fabs(a - (k - 1) * 0.5) < 0.01 && std::fabs(b - (k - 1) * 0.5) < 0.01) level = k;
        if (level < 0)
          ++stray;
        else
          along[level] += std::fabs(user_y(op.y) - user_y(v));
      }
      if (op.kind != 'C') u = op.x, v = op.y;
    }
    EXPECT_EQ(stray, 0);
    // Each level line is drawn from both sides: as the upper edge of the
    // pieces below it and as the lower edge of the pieces above it.
    for (double l : along) EXPECT_NEAR(l, 4.0, 0.05);
  }
}

TEST_F(SurfaceContourTest, PassesAndCullingChooseThePieces) {
  // Four cells in one band: eight triangles a pass.
  const Grid g(3, [](double x, double y) { return 0.3 + 0.05 * x + 0.02 * y; });
  const double levels[1] = {1.5};
  struct Case {
    const char *visibility, *cull;
    size_t faces;
  } cases[] = {{"AUTO", "ON", 8}, {"TOP", "ON", 8}, {"BOTT", "ON", 0}, {"BOTH", "OFF", 16}, {"BOTT", "FRON", 8}};
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.visibility) + " " + c.cull);
    const auto setup = [&] {
      survis(c.visibility);
      shdmod(c.cull, "CULL");
    };
    EXPECT_EQ(captured(setup, [&] { g.draw(levels, 1); }).size(), c.faces);
  }
}

TEST_F(SurfaceContourTest, RefusedCallsWarn) {
  const Grid g(3, [](double x, double) { return x + 1; });
  const double levels[3] = {0.5, 1.0, 1.0};
  struct Case {
    const char *what;
    std::function<void()> draw;
    const char *message;
    bool drawn;
  } cases[] = {
      {"one column", [&] { conshd3d(g.x.data(), 1, g.x.data(), 3, g.z.data(), levels, 2); }, "Warning 2", false},
      {"no level", [&] { g.draw(levels, 0); }, "Warning 2", false},
      {"identical levels", [&] { g.draw(levels, 3); }, "Identical levels", false},
      {"fewer colours", [&] {
         const int colours[1] = {40};
         conclr(colours, 1);
         g.draw(levels, 2);
       },
       "More contour levels as defined colours", true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    output_.clear();
    const std::vector<PlyFace> faces = captured([] {}, c.draw);
    EXPECT_NE(output_.find(c.message), std::string::npos) << output_;
    EXPECT_EQ(!faces.empty(), c.drawn);
  }
  output_.clear();
  run([&] {
    metafl("PNG");
    setfil("graf3.png");
    kelini();
    graf3(0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1);
    g.draw(levels, 2);
  });
  close();
  EXPECT_NE(output_.find("Warning 35"), std::string::npos) << output_;
}
