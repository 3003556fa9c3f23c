// 3D vector fields and streamlines: stmpts3d in a helical field against an
// RK4 written here, the separation of evenly spaced lines through nested
// tori measured on the captured arrow heads, seeds on a logarithmic axis,
// the cone heads read back by VTK and assimp, a vecmat3d field agreeing in
// PDF and in PNG under a z-buffer, the object matrix, and the refusals.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "fields/fields.h"
#include "objects3d/solids_fixture.h"
#include "scene3d/scene3d.h"

namespace {

struct Field3D {
  int nx = 0, ny = 0, nz = 0;
  std::vector<double> xp, yp, zp, xv, yv, zv;
};

// n^3 nodes from -1 to 1 on each axis with the components of f.
Field3D field_3d(int n, const std::function<void(const double *, double *)> &f) {
  Field3D g;
  g.nx = g.ny = g.nz = n;
  for (int i = 0; i < n; ++i) g.xp.push_back(-1 + 2.0 * i / (n - 1));
  g.yp = g.zp = g.xp;
  const size_t total = static_cast<size_t>(n) * n * n;
  g.xv.resize(total);
  g.yv.resize(total);
  g.zv.resize(total);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      for (int l = 0; l < n; ++l) {
        const double p[3] = {g.xp[i], g.yp[j], g.zp[l]};
        double v[3];
        f(p, v);
        const size_t k = (static_cast<size_t>(i) * n + j) * n + l;
        g.xv[k] = v[0];
        g.yv[k] = v[1];
        g.zv[k] = v[2];
      }
  return g;
}

constexpr double kRise = 0.3;

// vx = -y, vy = x, vz = c: helices on the cylinders about the z axis.  The
// field is linear, so trilinear interpolation reproduces it exactly.
void helix(const double *p, double *v) {
  v[0] = -p[1];
  v[1] = p[0];
  v[2] = kRise;
}

// Flow on the nested tori about the circle of radius 0.5 in the plane z = 0:
// round the tube and along it.
void tori(const double *p, double *v) {
  const double rho = std::hypot(p[0], p[1]), s = rho - 0.5;
  const double er[2] = {p[0] / rho, p[1] / rho};
  v[0] = -p[2] * er[0] - 0.6 * er[1];
  v[1] = -p[2] * er[1] + 0.6 * er[0];
  v[2] = s;
}

struct Line3D {
  std::vector<double> x, y, z;
  int n = -7;  // left unchanged by a refusal
};

Line3D points_3d(const Field3D &g, double x0, double y0, double z0, int nmax) {
  Line3D p;
  p.x.assign(nmax > 0 ? nmax + 1 : 1, 1234.5);
  p.y = p.z = p.x;
  stmpts3d(g.xv.data(), g.yv.data(), g.zv.data(), g.nx, g.ny, g.nz, g.xp.data(), g.yp.data(), g.zp.data(), x0, y0,
           z0, p.x.data(), p.y.data(), p.z.data(), nmax, &p.n);
  return p;
}

// One pass of classical RK4 on the unit helical field with step h, until
// the next point leaves [-1, 1]^3 or max points are held.
std::vector<std::array<double, 3>> rk4_pass(std::array<double, 3> p, double h, int max) {
  auto unit = [](const std::array<double, 3> &q) {
    double v[3];
    helix(q.data(), v);
    const double len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return std::array<double, 3>{v[0] / len, v[1] / len, v[2] / len};
  };
  auto add = [](const std::array<double, 3> &a, const std::array<double, 3> &b, double t) {
    return std::array<double, 3>{a[0] + t * b[0], a[1] + t * b[1], a[2] + t * b[2]};
  };
  std::vector<std::array<double, 3>> out{p};
  while (static_cast<int>(out.size()) < max) {
    const auto k1 = unit(p), k2 = unit(add(p, k1, h / 2)), k3 = unit(add(p, k2, h / 2)), k4 = unit(add(p, k3, h));
    std::array<double, 3> q;
    for (int c = 0; c < 3; ++c) q[c] = p[c] + h * k1[c] / 6 + h * k2[c] / 3 + h * k3[c] / 3 + h * k4[c] / 6;
    if (std::fabs(q[0]) > 1 || std::fabs(q[1]) > 1 || std::fabs(q[2]) > 1) break;
    out.push_back(q);
    p = q;
  }
  return out;
}

using Field3DStateTest = PlotOutputTest;

TEST_F(Field3DStateTest, HelixPointsFollowTheCylinderAndAnRk4WrittenHere) {
  const Field3D g = field_3d(9, helix);
  Line3D p;
  double h = 0;
  run([&] {
    metafl("GKSK");
    setfil("helix.gks");
    filmod("DELE");
    kelini();
    stmmod("RK4", "INTE");
    h = current_global_state()->stream_step * 2;
    p = points_3d(g, 0.6, 0.0, 0.1, 1200);
    kelfin();
  });
  EXPECT_EQ(output_.find("Warning "), std::string::npos) << output_;
  // 600 points each way at most; the helix leaves through z = +-1.
  auto down = rk4_pass({0.6, 0.0, 0.1}, h, 600), up = rk4_pass({0.6, 0.0, 0.1}, -h, 600);
  ASSERT_GT(down.size(), 50u);
  ASSERT_GT(up.size(), 50u);
  std::vector<std::array<double, 3>> expected(up.rbegin(), up.rend() - 1);
  expected.insert(expected.end(), down.begin(), down.end());
  ASSERT_EQ(p.n, static_cast<int>(expected.size()));
  double off_cylinder = 0, off_reference = 0;
  for (int k = 0; k < p.n; ++k) {
    off_cylinder = std::max(off_cylinder, std::fabs(std::hypot(p.x[k], p.y[k]) - 0.6));
    off_reference = std::max({off_reference, std::fabs(p.x[k] - expected[k][0]), std::fabs(p.y[k] - expected[k][1]),
                              std::fabs(p.z[k] - expected[k][2])});
    if (k > 0) EXPECT_GT(p.z[k], p.z[k - 1]) << k;
  }
  EXPECT_LT(off_cylinder, 1e-6);
  EXPECT_LT(off_reference, 1e-9);
  EXPECT_EQ(p.x[1200], 1234.5);  // nothing past nmax
}

TEST_F(Field3DStateTest, LinesEndAtTheSourceTheyRunInto) {
  // A source at the origin: the upstream part ends there, the downstream
  // part runs to the edge of the grid.
  const Field3D g = field_3d(11, [](const double *p, double *v) {
    v[0] = p[0];
    v[1] = 2 * p[1];
    v[2] = p[2];
  });
  run([] {
    metafl("GKSK");
    setfil("plot.out");
    filmod("DELE");
    kelini();
  });
  for (const char *method : {"EULE", "RK2", "RK4"}) {
    SCOPED_TRACE(method);
    run([&] { stmmod(method, "INTE"); });
    Line3D p;
    run([&] { p = points_3d(g, 0.03, 0.02, -0.01, 2102); });
    EXPECT_EQ(output_.find("<<<< Warning"), std::string::npos) << output_;
    ASSERT_GT(p.n, 40);
    ASSERT_LT(p.n, 80);
    int near = 0;
    for (int k = 0; k < p.n; ++k) near += std::sqrt(p.x[k] * p.x[k] + p.y[k] * p.y[k] + p.z[k] * p.z[k]) < 0.012;
    EXPECT_LE(near, 12);
    EXPECT_GT(std::max({std::fabs(p.x[p.n - 1]), std::fabs(p.y[p.n - 1]), std::fabs(p.z[p.n - 1])}), 0.97);
  }
}

TEST_F(Field3DStateTest, RefusalsOfStmpts3d) {
  Field3D g = field_3d(5, helix);
  struct Case {
    int nz, nmax;
    bool monotonic;
    const char *warning;
  } cases[] = {
      {1, 10, true, "Warning 2: Incorrect parameter in stmpts3d!   ( 1)"},
      {5, 3, true, "Warning 2: Incorrect parameter in stmpts3d!   ( 3)"},
      {5, 10, false, "Warning 124: Arrays must be monoton in stmpts3d!"},
  };
  run([] {
    metafl("GKSK");
    setfil("refuse.gks");
    filmod("DELE");
    kelini();
  });
  for (const Case &c : cases) {
    Field3D h = g;
    h.nz = c.nz;
    if (!c.monotonic) h.zp[2] = h.zp[3];
    Line3D p;
    run([&] { p = points_3d(h, 0.1, 0.1, 0.1, c.nmax); });
    EXPECT_EQ(p.n, -7);
    EXPECT_NE(output_.find(c.warning), std::string::npos) << output_;
  }
  Line3D p;
  run([&] { p = points_3d(g, 0.1, 0.1, 1.5, 10); });
  EXPECT_EQ(p.n, 0);
  EXPECT_NE(output_.find("Warning 180: Starting point is outside in stmpts3d!"), std::string::npos) << output_;
  // nmax 4: two points each way, the seed once.
  run([&] { p = points_3d(g, 0.1, 0.1, 0.1, 4); });
  EXPECT_EQ(p.n, 3);
  run([] { kelfin(); });
}

double distance(const std::array<double, 3> &a, const std::array<double, 3> &b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

class Fields3DTest : public SolidsTest {
 protected:
  // The tips of the captured cones, per_arrow faces each: the vertex that
  // the cone's faces name most often (its faces meet there).
  std::vector<std::array<double, 3>> cone_tips(int per_arrow) const {
    std::vector<std::array<double, 3>> tips;
    const PlyCollector *c = st_->ply_collector;
    std::vector<int> uses(static_cast<size_t>(c->vertex_count), 0);
    int at = 0, face = 0;
    std::vector<int> named;
    while (at < c->list_length) {
      const int n = c->face_list[at];
      for (int k = 1; k <= n; ++k) {
        ++uses[c->face_list[at + k]];
        named.push_back(c->face_list[at + k]);
      }
      at += n + 1;
      if (++face % per_arrow == 0) {
        int best = named[0];
        for (int vtx : named)
          if (uses[vtx] > uses[best]) best = vtx;
        tips.push_back({c->ply_x[best], c->ply_y[best], c->ply_z[best]});
        for (int vtx : named) uses[vtx] = 0;
        named.clear();
      }
    }
    return tips;
  }
  void stream(const Field3D &g, const double *xs, const double *ys, const double *zs, int n) {
    stream3d(g.xv.data(), g.yv.data(), g.zv.data(), g.nx, g.ny, g.nz, g.xp.data(), g.yp.data(), g.zp.data(), xs, ys,
             zs, n);
  }
};

TEST_F(Fields3DTest, EvenlySpacedLinesThroughToriKeepTheirDistance) {
  // Solid arrows every few steps: the tips of the captured cones are
  // points of the drawn lines.
  open();
  const Field3D g = field_3d(32, tori);
  const int per_arrow = faces_of([] { vectr3(0, 0, 0, 0.5, 0, 0, -2); });
  ASSERT_GT(per_arrow, 0);
  run([&] {
    stmmod("ON", "ARRO");
    stmopt(-2, "ARRO");
    stmval(0.025, "ARRO");  // 0.05 in the box of side 2
    stmval(0.05, "DIST");
    hsym3d(0.01);
    stream(g, nullptr, nullptr, nullptr, 0);
  });
  EXPECT_EQ(output_, "");
  std::vector<std::array<double, 3>> tips = cone_tips(per_arrow);
  ASSERT_GT(tips.size(), 100u);
  tips.erase(tips.begin());  // the arrow that was counted
  // Tips at most an arrow spacing and a step apart in draw order belong to
  // one part of a line.  A
  // line's upstream part begins at its seed, a step from where its
  // downstream part began: the two parts are one line.
  const double d = 4 * 0.05 * 2, h = 0.02, near = 1.5 * (0.05 + h);
  std::vector<int> line(tips.size(), 0);
  size_t part_start = 0;
  for (size_t k = 1; k < tips.size(); ++k) {
    line[k] = line[k - 1];
    if (distance(tips[k], tips[k - 1]) <= near) continue;
    if (distance(tips[k], tips[part_start]) > near) ++line[k];
    part_start = k;
  }
  ASSERT_GT(line.back(), 10);
  double nearest = HUGE_VAL;
  for (size_t a = 0; a < tips.size(); ++a)
    for (size_t b = a + 1; b < tips.size(); ++b)
      if (line[a] != line[b]) nearest = std::min(nearest, distance(tips[a], tips[b]));
  EXPECT_GE(nearest, 0.5 * d - h);
}

TEST_F(Fields3DTest, TinySeparationIsRefusedBeforeTheGridIsMade) {
  // 2501^3 cells: more than 32 bits can count, refused as out of memory.
  open("GKSK", "tiny.gks", nullptr, false);
  const Field3D g = field_3d(5, helix);
  run([&] {
    stmval(1e-4, "DIST");
    stream(g, nullptr, nullptr, nullptr, 0);
  });
  EXPECT_NE(output_.find("Warning 53: Not enough memory in stream3d!"), std::string::npos) << output_;
  EXPECT_EQ(st_->stream_grid, nullptr);
  // Seeds with line arrows along the lines: the one outside is reported.
  const double xs[] = {0.2, 0.2}, ys[] = {0.0, 0.0}, zs[] = {0.0, 1.5};
  run([&] {
    stmmod("ON", "ARRO");
    stream(g, xs, ys, zs, 2);
  });
  EXPECT_NE(output_.find("Warning 180: Starting point is outside in stream3d!"), std::string::npos) << output_;
}

TEST_F(Fields3DTest, RefusedArrowFields) {
  open("GKSK", "refuse.gks", nullptr, false);
  const double p[2] = {0, 0.5};
  struct Case {
    std::function<void()> call;
    const char *warning;
  } cases[] = {
      {[&] { vecf3d(p, p, p, p, p, p, 0, 1); }, "Warning 2: Incorrect parameter in vecf3d!   ( 0)"},
      {[&] { field3d(p, p, p, p, p, p, 2, -3); }, "Warning 2: Incorrect parameter in field3d!"},
      {[&] { vectr3(0, 0, 0, 1, 1, 1, 10000); }, "Warning 2: Incorrect parameter in vectr3!"},
      {[&] { vecmat3d(p, p, p, 2, 0, 2, p, p, p, 1); }, "Warning 2: Incorrect parameter in vecmat3d!   ( 0)"},
  };
  for (const Case &c : cases) {
    run(c.call);
    EXPECT_NE(output_.find(c.warning), std::string::npos) << output_;
  }
  run([&] {
    endgrf();
    graf3(-1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1);  // level 3, but no 3D axis system
    vecf3d(p, p, p, p, p, p, 2, 1);
  });
  EXPECT_NE(output_.find("Warning 35"), std::string::npos) << output_;
}

TEST_F(Fields3DTest, SeedsOnTheRingAboutASegmentAreUserValuesOnALogAxis) {
  run([] {
    metafl("VIRT");
    setfil("log.out");
    kelini();
    axsscl("LOG", "Z");
    nograf();
    graf3d(-1, 1, -1, 0.5, -1, 1, -1, 0.5, 0, 2, 0, 1);  // z from 1 to 100
  });
  GlobalState *st = current_global_state();
  const double p1[3] = {0.1, -0.2, 3.0}, p2[3] = {0.3, 0.1, 30.0}, d = 0.16;
  double b1[3], b2[3];
  user_to_box_3d(st, p1[0], p1[1], p1[2], &b1[0], &b1[1], &b1[2]);
  user_to_box_3d(st, p2[0], p2[1], p2[2], &b2[0], &b2[1], &b2[2]);
  const std::array<double, 3> axis{b2[0] - b1[0], b2[1] - b1[1], b2[2] - b1[2]};
  for (int which : {1, 2})
    for (int r = 0; r < 4; ++r) {
      double s[3];
      int failed = -1;
      seed_offset_3d(st, p1[0], p1[1], p1[2], p2[0], p2[1], p2[2], which, d, r * M_PI / 2, &s[0], &s[1], &s[2],
                     &failed);
      ASSERT_EQ(failed, 0);
      // A user value: inside the z range 1 .. 100, not an exponent.
      EXPECT_GT(s[2], 1.0);
      EXPECT_LT(s[2], 100.0);
      double b[3];
      user_to_box_3d(st, s[0], s[1], s[2], &b[0], &b[1], &b[2]);
      const double *centre = which == 1 ? b1 : b2;
      const std::array<double, 3> off{b[0] - centre[0], b[1] - centre[1], b[2] - centre[2]};
      EXPECT_NEAR(distance(off, {0, 0, 0}), d, 1e-12) << which << " " << r;
      EXPECT_NEAR(off[0] * axis[0] + off[1] * axis[1] + off[2] * axis[2], 0, 1e-12) << which << " " << r;
    }
  // Points that coincide in the box give no seed.
  double s[3];
  int failed = 0;
  seed_offset_3d(st, 0.1, 0.1, 5, 0.1, 0.1, 5, 1, d, 0, &s[0], &s[1], &s[2], &failed);
  EXPECT_EQ(failed, 1);
  run([] { kelfin(); });
}

TEST_F(Fields3DTest, ObjectMatrixIsAppliedOnceAndRestored) {
  open();
  // A shift by 0.2 along x.
  for (int k = 0; k < 12; ++k) st_->object_matrix[k] = k % 5 == 0 ? 1.0 : 0.0;
  st_->object_matrix[3] = 0.2;
  st_->object_matrix_active = 1;
  const int per_arrow = faces_of([] { vectr3(-0.5, 0, 0, 0.5, 0, 0, -2); });
  EXPECT_EQ(per_arrow, 2 * 10 * 5);
  EXPECT_EQ(st_->object_matrix_active, 1);
  const std::vector<std::array<double, 3>> tips = cone_tips(per_arrow);
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_NEAR(tips[0][0], 0.7, 1e-6);
  // No head for a zero length, and the matrix stays on.
  EXPECT_EQ(faces_of([] { vectr3(0.1, 0.1, 0.1, 0.1, 0.1, 0.1, -2); }), 0);
  EXPECT_EQ(st_->object_matrix_active, 1);
  // Line arrows are drawn as line work only.
  EXPECT_EQ(faces_of([] { vectr3(-0.5, 0, 0, 0.5, 0, 0, 1501); }), 0);
  EXPECT_EQ(st_->object_matrix_active, 1);
  EXPECT_TRUE(output_.empty()) << output_;
}

TEST_F(Fields3DTest, ConeHeadsReadBackByVtkAndAssimp) {
  open("VIRT", "cones.out", nullptr, false);
  run([] {
    const double x1[] = {-0.5}, y1[] = {0}, z1[] = {0}, x2[] = {0.5}, y2[] = {0}, z2[] = {0};
    plyini("STAN");
    field3d(x1, y1, z1, x2, y2, z2, 1, -2);
    plyfin("long.ply", "long");
    const double a1[] = {0}, b1[] = {-0.6}, c1[] = {-0.6}, a2[] = {0}, b2[] = {0.2}, c2[] = {0};
    vecopt(1.0, "LENG");  // the cone alone
    plyini("STAN");
    field3d(a1, b1, c1, a2, b2, c2, 1, -2);
    plyfin("slant.ply", "slant");
  });
  EXPECT_TRUE(output_.empty()) << output_;
  std::string out;
  EXPECT_EQ(run_command("/usr/bin/python3 " KELVOR_SOURCE_DIR "/tests/fields/cone_heads.py . 2>&1", &out), 0) << out;
}

TEST_F(Fields3DTest, VectorFieldAgreesInPdfAndInPngUnderAZBuffer) {
  // Cones alone, wide enough to be measured by their ink.
  const Field3D g = field_3d(3, helix);
  auto draw = [&](const char *format, const char *file, bool zbuffer) {
    metafl(format);
    setfil(file);
    filmod("DELE");
    imgfmt("RGB");
    kelini();
    nograf();
    graf3d(-1, 1, -1, 0.5, -1, 1, -1, 0.5, -1, 1, -1, 0.5);
    if (zbuffer) zbfini();
    light("ON");
    vecopt(1.0, "LENG");
    vecopt(30, "ANGL");
    vecmat3d(g.xv.data(), g.yv.data(), g.zv.data(), g.nx, g.ny, g.nz, g.xp.data(), g.yp.data(), g.zp.data(), -2);
    if (zbuffer) zbffin();
    endgrf();
    kelfin();
  };
  run([&] {
    draw("PDF", "field.pdf", false);
    draw("PNG", "field.png", true);
  });
  ASSERT_EQ(run_command("qpdf --check field.pdf"), 0);
  ASSERT_EQ(run_command("pngcheck -q field.png"), 0);
  std::string out;
  ASSERT_EQ(run_command("/usr/bin/python3 " KELVOR_SOURCE_DIR "/tests/objects3d/ink_iou.py field.pdf field.png", &out),
            0)
      << out;
  EXPECT_GE(std::atof(out.c_str()), 0.8) << out;
}

}  // namespace
