// 3D bars, solid symbols and 3D curves: which faces they emit, where, and
// the legend entries of the bars.
#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>

#include "objects3d/solids_fixture.h"

namespace {

struct Extent {
  double lo[3] = {9, 9, 9}, hi[3] = {-9, -9, -9};
};

Extent extent(const std::vector<std::array<double, 3>> &v) {
  Extent e;
  for (const auto &p : v)
    for (int i = 0; i < 3; ++i) {
      e.lo[i] = std::min(e.lo[i], p[i]);
      e.hi[i] = std::max(e.hi[i], p[i]);
    }
  return e;
}

// Vertices closer than 1e-6 count once (the seam of a ring closes within
// the rounding of the angle steps).
int distinct(const std::vector<std::array<double, 3>> &v) {
  std::vector<std::array<double, 3>> kept;
  for (const auto &p : v) {
    bool seen = false;
    for (const auto &q : kept) seen = seen || std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]) < 1e-6;
    if (!seen) kept.push_back(p);
  }
  return static_cast<int>(kept.size());
}

}  // namespace

TEST_F(SolidsTest, BarsOutsideTheRangeAreSkippedOneByOne) {
  open();
  const double x[3] = {-0.5, 1.5, 0.5}, y[3] = {0, 0, 0}, z1[3] = {-1, -1, -1}, z2[3] = {0.2, 0.4, 1.6};
  const double w[3] = {0.2, 0.2, -0.2};
  const int ic[3] = {1, 2, 3};
  // Only the two sides and the lid that face the eye: three faces a bar.
  EXPECT_EQ(faces_of([&] { bars3d(x, y, z1, z2, w, w, ic, 3); }), 6);
  const Extent e = extent(vertices());
  EXPECT_NEAR(e.hi[2], 1.0, 1e-6) << "the top cut at the z range";
  EXPECT_NEAR(e.lo[0], -0.6, 1e-6);
  EXPECT_NEAR(e.hi[0], 0.6, 1e-6) << "a negative width draws like the positive one";
}

TEST_F(SolidsTest, BarsRecordOneLegendEntryPerColour) {
  open();
  const double x[4] = {-0.6, -0.2, 0.2, 0.6}, y[4] = {0, 0, 0, 0}, z1[4] = {0, 0, 0, 0};
  const double z2[4] = {0.5, 0.6, 0.7, 0.8}, w[4] = {0.2, 0.2, 0.2, 0.2};
  const int ic[4] = {1, 2, 1, 3};
  const int colour = st_->current_colour;
  run([&] { bars3d(x, y, z1, z2, w, w, ic, 4); });
  EXPECT_EQ(st_->legend_curve_count, 3);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(st_->legend_entry_colour[k], k + 1);
  EXPECT_EQ(st_->current_colour, colour) << "the colour is restored";
  EXPECT_EQ(st_->surface_mesh_mode, 0) << "the mesh mode is restored";
}

TEST_F(SolidsTest, BarLidsFaceTheEye) {
  for (double ez : {4.0, -4.0}) {
    const double eye[3] = {3, -4, ez};
    open("VIRT", "solids.out", eye);
    const double x = 0, y = 0, z1 = -0.5, z2 = 0.5, w = 0.4;
    const int ic = -1;
    run([&] { bars3d(&x, &y, &z1, &z2, &w, &w, &ic, 1); });
    // The lid is the face whose four corners share one height.
    const PlyCollector *c = st_->ply_collector;
    ASSERT_NE(c, nullptr);
    int lids = 0;
    for (int f = 0, k = 0; f < c->face_count; ++f, k += 5) {
      const int *v = c->face_list + k + 1;
      const float z = c->ply_z[v[0]];
      if (c->ply_z[v[1]] == z && c->ply_z[v[2]] == z && c->ply_z[v[3]] == z) {
        ++lids;
        EXPECT_FLOAT_EQ(z, ez > 0 ? 0.5f : -0.5f);
      }
    }
    EXPECT_EQ(lids, 1);
    close();
  }
}

TEST_F(SolidsTest, SolidSymbolSizes) {
  open();
  // The sphere symbol has the diameter 1.25 x the base size 0.08.
  int from = vertex_count();
  EXPECT_EQ(faces_of([] { symb3d(5, 0, 0, 0); }), 50);
  for (const auto &p : vertices(from)) EXPECT_NEAR(std::hypot(p[0], p[1], p[2]), 0.05, 1e-6);
  struct Case {
    const char *name;
    std::function<void()> setting;
    double side[3];
  } cases[] = {
      {"grid of 11 points", [] { autres3d(11, 11, 11); }, {0.2, 0.2, 0.2}},
      {"base size", [] { hsym3d(0.1); }, {0.1, 0.1, 0.1}},
      {"cell sizes", [] { setres3d(0.3, 0.1, 0.2); }, {0.3, 0.1, 0.2}},
      {"one cell size refused", [] { setres3d(0, 0.05, 0.05); }, {0.3, 0.05, 0.05}},
  };
  for (const Case &c : cases) {
    output_.clear();
    run(c.setting);
    from = vertex_count();
    EXPECT_EQ(faces_of([] { symb3d(0, 0.5, 0.5, 0.5); }), 6) << c.name;
    const Extent e = extent(vertices(from));
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(e.hi[i] - e.lo[i], c.side[i], 1e-6) << c.name << " axis " << i;
  }
  EXPECT_EQ(st_->symbol_size_mode_3d, 1);
  EXPECT_NE(output_.find("Warning 2: Incorrect parameter in setres3d"), std::string::npos) << output_;
  EXPECT_EQ(output_.find("Warning", output_.find("Warning") + 1), std::string::npos) << "one warning only";
}

TEST_F(SolidsTest, CurveSymbolsAndTubes) {
  open();
  const double x[5] = {-0.8, -0.4, 0, 0.4, 0.8}, y[5] = {0, 0.1, 0, 0.1, 0}, z[5] = {0, 0, 0.2, 0, 0};
  // Symbols at every second point and no line: three solid cubes.
  run([] {
    shdmod("3D", "SYMB");
    marker(0);
    incmrk(-2);
  });
  EXPECT_EQ(faces_of([&] { curv3d(x, y, z, 5); }), 18);
  // Under a z-buffer the symbols are solids even with solid symbols off
  // (the curve before advanced the symbol of the attribute cycle).
  run([] {
    shdmod("2D", "SYMB");
    marker(0);
    zbfini();
  });
  EXPECT_EQ(faces_of([&] { curv3d(x, y, z, 5); }), 18);
  run([] { zbffin(); });
  run([] {
    incmrk(0);
    shdmod("3D", "CURV");
  });
  // Tube sides from the radius: 200 x 0.04 = 8, clamped to 8 .. 40.
  struct Sides {
    double radius;
    int sides;
  } sides[] = {{0.04, 8}, {0.1, 20}, {0.3, 40}, {0.01, 8}};
  for (const Sides &s : sides) {
    run([&] { thkc3d(s.radius); });
    EXPECT_EQ(faces_of([&] { curv3d(x, y, z, 5); }), 4 * s.sides) << s.radius;
  }
  run([] { mshcrv(12); });
  EXPECT_EQ(faces_of([&] { curv3d(x, y, z, 5); }), 48);
  run([] { mshcrv(3); });
  EXPECT_EQ(st_->tube_sides, 0) << "below 4 sides means automatic";

  // crvt3d: a repeated point adds no segment, and the tube goes on without
  // a gap: the rings of the joints are shared by both segments.
  const double tx[5] = {-0.5, 0, 0, 0.3, 0.6}, ty[5] = {0, 0.2, 0.2, 0, 0.1}, tz[5] = {0, 0.1, 0.1, 0, 0.3};
  const double r[5] = {0.05, 0.1, 0.1, 0.08, 0.06};
  const int ic[5] = {-1, -1, -1, -1, -1};
  const int pattern = st_->shade_pattern;
  const int from = vertex_count();
  EXPECT_EQ(faces_of([&] { crvt3d(tx, ty, tz, r, ic, 5); }), 3 * 20);
  EXPECT_EQ(distinct(vertices(from)), 4 * 20) << "four rings";
  EXPECT_EQ(st_->shade_pattern, pattern);

  // Lit, each segment takes its colour as the diffuse material; the
  // material is the caller's again afterwards.
  const int colours[5] = {50, 100, 150, 200, 250};
  double diffuse[3];
  for (int c = 0; c < 3; ++c) diffuse[c] = st_->material_diffuse[0][c];
  EXPECT_EQ(faces_of([&] {
              light("ON");
              crvt3d(tx, ty, tz, r, colours, 5);
              light("OFF");
            }),
            3 * 20);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(st_->material_diffuse[0][c], diffuse[c]);
  EXPECT_TRUE(output_.empty()) << output_;
}

TEST_F(SolidsTest, FourthValueColoursBothSidesOfEachSymbol) {
  open();
  const double x[3] = {-0.5, 0, 0.5}, y[3] = {0, 0, 0}, z[3] = {0, 0, 0}, w[3] = {0, 5, 10};
  run([] { marker(0); });
  const int colour = st_->current_colour;
  // Under AUTO both sides of every cube: 2 x 6 faces a point.
  EXPECT_EQ(faces_of([&] { curv4d(x, y, z, w, 3); }), 36);
  EXPECT_EQ(st_->surface_visibility, 0);
  EXPECT_EQ(st_->current_colour, colour);
  // The lowest and the highest value get the two ends of the colour scale.
  const PlyCollector *c = st_->ply_collector;
  const int first = c->face_list[1], last = c->face_list[(c->face_count - 1) * 5 + 1];
  EXPECT_NE(std::make_tuple(c->ply_red[first], c->ply_green[first], c->ply_blue[first]),
            std::make_tuple(c->ply_red[last], c->ply_green[last], c->ply_blue[last]));
  EXPECT_TRUE(output_.empty()) << output_;
}
