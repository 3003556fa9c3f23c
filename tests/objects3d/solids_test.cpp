// The solid primitives and their frame: faces emitted per pass, argument
// refusals, the placement of vertices and the clamping of boxes, counted
// and measured in the PLY capture of the faces.
#include <algorithm>
#include <cmath>
#include <functional>

#include "objects3d/objects3d.h"
#include "objects3d/solids_fixture.h"

namespace {

double largest_distance(const std::vector<std::array<double, 3>> &v, double cx, double cy, double cz) {
  double d = 0;
  for (const auto &p : v) d = std::max(d, std::hypot(p[0] - cx, p[1] - cy, p[2] - cz));
  return d;
}

}  // namespace

TEST_F(SolidsTest, FacesPerPassFollowTheVisibility) {
  // Closed solids draw their inner side only for BOTT and BOTH; open shells
  // also for AUTO; an open torus section is an open shell.
  struct Case {
    const char *name;
    std::function<void()> draw;
    int faces, auto_factor;
  } cases[] = {
      {"sphere", [] { sphe3d(0, 0, 0, 0.5, 8, 4); }, 32, 1},
      {"cone", [] { cone3d(0, 0, -0.5, 0.4, 1, 0.5, 6, 3); }, 18, 2},
      {"cylinder", [] { cyli3d(0, 0, -0.5, 0.3, 1, 8, 2); }, 16, 2},
      {"pike", [] { pike3d(0, 0, 0, 0.5, 0.5, 0.5, 0.2, 7, 3); }, 21, 2},
      {"tube", [] { tube3d(0, 0, 0, 0.5, 0.5, 0.5, 0.2, 7, 3); }, 21, 2},
      {"disk", [] { disk3d(0, 0, 0, 0, 0.5, 10, 2); }, 20, 2},
      {"pyramid 3", [] { pyra3d(0, 0, 0, 0.5, 0.5, 0.5, 3); }, 3, 2},
      {"pyramid 4 cut", [] { pyra3d(0, 0, 0, 0.5, 0.3, 0.6, 4); }, 4, 2},
      {"box", [] { quad3d(0, 0, 0, 0.5, 0.4, 0.3); }, 6, 1},
      {"cube", [] { plat3d(0, 0, 0, 0.4, "CUBE"); }, 6, 1},
      {"tetrahedron", [] { plat3d(0, 0, 0, 0.4, "TETR"); }, 4, 1},
      {"octahedron", [] { plat3d(0, 0, 0, 0.4, "OCTA"); }, 8, 1},
      {"dodecahedron", [] { plat3d(0, 0, 0, 0.4, "DODE"); }, 12, 1},
      {"icosahedron", [] { plat3d(0, 0, 0, 0.4, "ICOS"); }, 20, 1},
      {"closed torus", [] { torus3d(0, 0, 0, 0.3, 0.6, 0.2, 0, 360, 9, 5); }, 32, 1},
      {"torus section", [] { torus3d(0, 0, 0, 0.3, 0.6, 0.2, 0, 359, 9, 5); }, 32, 2},
  };
  open();
  for (const Case &c : cases) {
    const char *modes[] = {"AUTO", "TOP", "BOTT", "BOTH"};
    const int want[] = {c.faces * c.auto_factor, c.faces, c.faces, 2 * c.faces};
    for (int k = 0; k < 4; ++k) {
      run([&] { survis(modes[k]); });
      EXPECT_EQ(faces_of(c.draw), want[k]) << c.name << " " << modes[k];
    }
  }
  run([] { survis("AUTO"); });
  // Only edges or vertices in the line modes: no face reaches the face output.
  for (const char *mode : {"LINE", "POIN"}) {
    run([&] { surmsh(mode); });
    EXPECT_EQ(faces_of([] { sphe3d(0, 0, 0, 0.5, 8, 4); }), 0) << mode;
  }
  EXPECT_TRUE(output_.empty()) << output_;
}

TEST_F(SolidsTest, RefusedCallsDrawNothing) {
  struct Case {
    std::function<void()> draw;
    const char *message;  // nullptr: returns without a message
  } cases[] = {
      {[] { sphe3d(0, 0, 0, 0.5, 0, 4); }, "Warning 2: Incorrect parameter in sphe3d"},
      {[] { cone3d(0, 0, 0, 0.5, 1, 1, 4, 0); }, "Warning 2: Incorrect parameter in cone3d"},
      {[] { disk3d(0, 0, 0, 0.6, 0.5, 4, 1); }, "Warning 2: Incorrect parameter in disk3d"},
      {[] { pyra3d(0, 0, 0, 0.5, 1, 1, 5); }, "Warning 2: Incorrect parameter in pyra3d"},
      {[] { torus3d(0, 0, 0, 0.3, 0.6, 0.2, 0, 90, 1, 5); }, "Warning 2: Incorrect parameter in torus3d"},
      {[] { torus3d(0, 0, 0, 0.3, 0.6, 0.2, 90, 90, 4, 5); }, "Warning 8: Start angle greater/equal end angle"},
      {[] { plat3d(0, 0, 0, 0.5, "CUBX"); }, "Warning 2: Incorrect parameter in plat3d"},
      {[] { symb3d(6, 0, 0, 0); }, "Warning 2: Incorrect parameter in sym3d"},
      // m x n beyond 32 bits: refused as more than memory can hold.
      {[] { sphe3d(0, 0, 0, 0.5, 65536, 65536); }, "Warning 53: Not enough memory in sphe3d"},
      {[] { sphe3d(0, 0, 0, 0.0, 8, 4); }, nullptr},
      {[] { cyli3d(0, 0, 0, 0.5, 1e-40, 8, 4); }, nullptr},
  };
  open();
  for (const Case &c : cases) {
    output_.clear();
    EXPECT_EQ(faces_of(c.draw), 0) << (c.message ? c.message : "silent");
    if (c.message)
      EXPECT_NE(output_.find(c.message), std::string::npos) << output_;
    else
      EXPECT_TRUE(output_.empty()) << output_;
  }
  // Smooth shading needs a z-buffer.
  output_.clear();
  run([] { shdmod("SMOOTH", "SURFACE"); });
  EXPECT_EQ(faces_of([] { sphe3d(0, 0, 0, 0.5, 8, 4); }), 0);
  EXPECT_NE(output_.find("Warning 115: No initialization of z-buffer in sphe3d"), std::string::npos) << output_;
}

TEST_F(SolidsTest, PlacementOfVertices) {
  open();
  // The sphere's vertices lie on its radius, also for a negative radius.
  for (double r : {0.5, -0.5}) {
    const int from = vertex_count();
    run([&] { sphe3d(0.1, -0.2, 0.3, r, 12, 6); });
    for (const auto &p : vertices(from)) EXPECT_NEAR(std::hypot(p[0] - 0.1, p[1] + 0.2, p[2] - 0.3), 0.5, 1e-6);
  }
  // The pike ends exactly in its second point; its base circle has the radius.
  int from = vertex_count();
  run([] { pike3d(-0.2, 0.1, -0.3, 0.4, 0.5, 0.6, 0.25, 9, 4); });
  auto v = vertices(from);
  const double tip = std::min_element(v.begin(), v.end(), [](const auto &a, const auto &b) {
                       return std::hypot(a[0] - 0.4, a[1] - 0.5, a[2] - 0.6) <
                              std::hypot(b[0] - 0.4, b[1] - 0.5, b[2] - 0.6);
                     }) - v.begin();
  EXPECT_NEAR(std::hypot(v[tip][0] - 0.4, v[tip][1] - 0.5, v[tip][2] - 0.6), 0.0, 1e-6);
  EXPECT_NEAR(largest_distance(v, -0.2, 0.1, -0.3), std::hypot(0.6, 0.4, 0.9), 1e-6);
  // A cone with heights 2 and 1 is the one with heights 1 and 2: the shell
  // runs from radius r at the base to r/2 at the smaller height.
  from = vertex_count();
  run([] { cone3d(0, 0, -0.5, 0.4, 0.5, 1.0, 8, 2); });
  const auto first = vertices(from);
  from = vertex_count();
  run([] { cone3d(0, 0, -0.5, 0.4, 1.0, 0.5, 8, 2); });
  EXPECT_EQ(vertex_count(), from) << "the second cone shares every vertex of the first";
  double top = -1, top_radius = 0;
  for (const auto &p : first) top = std::max(top, p[2]);
  for (const auto &p : first)
    if (std::fabs(p[2] - top) < 1e-6) top_radius = std::max(top_radius, std::hypot(p[0], p[1]));
  EXPECT_NEAR(top, 0.0, 1e-6);
  EXPECT_NEAR(top_radius, 0.2, 1e-6);
}

TEST_F(SolidsTest, BoxesAreCutAtTheWallsUnlessPlacedFreely) {
  struct Case {
    const char *name;
    std::function<void()> setup, undo;
    double want_x;
  } cases[] = {
      {"clamped", [] {}, [] {}, 1.0},
      {"clipping off", [] { clip3d("NONE"); }, [] { clip3d("WORLD"); }, 1.1},
      {"primitive rotation", [] { rot3d(0, 0, 0.01); }, [] { rot3d(0, 0, 0); }, 1.1},
      {"object matrix", [] { tr3rot(0, 0, 0); }, [] { tr3res(); }, 1.1},
  };
  open();
  for (const Case &c : cases) {
    run(c.setup);
    const int from = vertex_count();
    // Each box elsewhere in y, so that no vertex is shared with one before.
    const double y = 0.2 * (&c - cases);
    run([&] { quad3d(0.9, y, 0, 0.4, 0.1, 0.1); });
    double x = -2;
    for (const auto &p : vertices(from)) x = std::max(x, p[0]);
    EXPECT_NEAR(x, c.want_x, 1e-4) << c.name;
    run(c.undo);
  }
}

TEST_F(SolidsTest, PlatonicEdgesHaveTheGivenLength) {
  for (int kind = 1; kind <= 4; ++kind) {
    PlatonicSolid p;
    platonic_table(kind, 0.7, &p);
    for (int f = 0; f < p.face_count; ++f) {
      for (int k = 0; k < p.face_size; ++k) {
        const int a = p.faces[f * p.face_size + k], b = p.faces[f * p.face_size + (k + 1) % p.face_size];
        EXPECT_NEAR(std::hypot(p.x[a] - p.x[b], p.y[a] - p.y[b], p.z[a] - p.z[b]), 0.7, 1e-12)
            << "kind " << kind << " face " << f;
      }
    }
  }
}
