// Vertex lists: the faces each kind assembles and their colours (read back
// from a PLY capture by meshio), the segments of the line kinds (read back
// from the own metafile), culling, passes and the refused calls.
#include <array>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "scene3d/surface_render.h"
#include "support/gkskel_reader.h"

namespace {

// Draws vertex lists on a small 3D page and compares what comes out with vertex indices, counts
// and colours worked out in the tests. Face kinds go through captured(), which opens a page,
// records the drawing as PLY, closes the plot and returns the faces. Line kinds have no faces to
// capture, so their test reads the segments back from a metafile and names each by its two end
// vertices. The refused calls are checked by their warnings in output_.
class VertexListTest : public SurfaceRenderTest {
 protected:
  // setup runs between kelini and graf3d, draw between plyini and plyfin. The plot is closed on
  // return, so whatever needs an open plot must be done inside draw.
  std::vector<PlyFace> captured(const std::function<void()> &setup, const std::function<void()> &draw) {
    open_page("PNG", "list.png", -1, 1, [] {}, setup);
    return capture_faces(draw);
  }
};

// Points on a rising spiral inside the box, all different, counter-clockwise
// seen from above.
struct Points {
  std::vector<double> x, y, z;
  // The radius grows from 0.1 to below 0.9 and z from -0.9 to below 0.9, so the points stay inside
  // the box of -1 to 1. As z rises with each point, a corner read back matches one index only.
  explicit Points(int n) {
    for (int i = 0; i < n; ++i) {
      const double a = 0.9 * i, r = 0.1 + 0.8 * i / n;
      x.push_back(r * std::cos(a));
      y.push_back(r * std::sin(a));
      z.push_back(-0.9 + 1.8 * i / n);
    }
  }
  std::array<double, 3> at(int i) const { return {x[i], y[i], z[i]}; }
};

// The tolerance allows for coordinates that went through text files on their way back.
bool same_point(const std::array<double, 3> &a, const std::array<double, 3> &b) {
  return std::fabs(a[0] - b[0]) < 1e-6 && std::fabs(a[1] - b[1]) < 1e-6 && std::fabs(a[2] - b[2]) < 1e-6;
}

}  // namespace

TEST_F(VertexListTest, EachKindAssemblesItsFacesInOrder) {
  // The faces hold 0-based vertex indices in drawing order. Incomplete groups are dropped: TRIA
  // leaves vertex 6 of 7, QUAD vertex 8 of 9. TSTR swaps two corners in its second triangle (2, 1,
  // 3) to keep the winding, and QSTR takes its second pair reversed (0, 1, 3, 2) so that the
  // outline does not cross itself.
  struct Case {
    const char *kind;
    int n;
    std::vector<std::vector<int>> faces;
  } cases[] = {
      {"TRIA", 7, {{0, 1, 2}, {3, 4, 5}}},
      {"TSTR", 5, {{0, 1, 2}, {2, 1, 3}, {2, 3, 4}}},
      {"POLY", 5, {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}}},
      {"QUAD", 9, {{0, 1, 2, 3}, {4, 5, 6, 7}}},
      {"QSTR", 6, {{0, 1, 3, 2}, {2, 3, 5, 4}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.kind);
    const Points p(c.n);
    const std::vector<PlyFace> faces =
        captured([] { shdmod("OFF", "CULL"); }, [&] { vtx3d(p.x.data(), p.y.data(), p.z.data(), c.n, c.kind); });
    ASSERT_EQ(faces.size(), c.faces.size());
    for (size_t f = 0; f < faces.size(); ++f) {
      // Corners are compared in order, so a face with the right vertices but another start or
      // winding fails.
      ASSERT_EQ(faces[f].points.size(), c.faces[f].size());
      for (size_t k = 0; k < c.faces[f].size(); ++k)
        EXPECT_TRUE(same_point(faces[f].points[k], p.at(c.faces[f][k]))) << "face " << f << " corner " << k;
    }
  }
}

TEST_F(VertexListTest, CullingAndPassesChooseTheFacesDrawn) {
  // Two triangles seen from above, the second wound the other way.
  const double x[6] = {-1, 1, 0, -1, 0, 1}, y[6] = {-1, -1, 1, -1, 1, -1}, z[6] = {0, 0, 0, 0.1, 0.1, 0.1};
  // With AUTO, ON and FRON each drop one of the two opposite windings. BOTH makes two passes, so
  // without culling 2 triangles give 4 faces.
  struct Case {
    const char *visibility, *cull;
    size_t faces;
  } cases[] = {{"AUTO", "ON", 1}, {"AUTO", "OFF", 2}, {"AUTO", "FRON", 1}, {"BOTH", "OFF", 4}, {"BOTT", "ON", 1}};
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.visibility) + " " + c.cull);
    const auto setup = [&] {
      survis(c.visibility);
      shdmod(c.cull, "CULL");
    };
    EXPECT_EQ(captured(setup, [&] { vtx3d(x, y, z, 6, "TRIA"); }).size(), c.faces);
  }
  // vtxc3d draws one pass whatever survis says.
  const int ic[6] = {1, 2, 3, 4, 5, 6};
  // The same settings gave 4 faces with vtx3d above.
  EXPECT_EQ(captured([] { survis("BOTH"), shdmod("OFF", "CULL"); }, [&] { vtxc3d(x, y, z, ic, 6, "TRIA"); }).size(),
            2u);
}

TEST_F(VertexListTest, ListedColoursAndNormalsColourTheVertices) {
  const double x[3] = {-0.8, 0.8, 0}, y[3] = {-0.8, -0.6, 0.8}, z[3] = {0, 0.2, 0.4};
  // The top byte 1 marks an explicit RGB word with red in the lowest byte.
  const int ic[3] = {0x010000FF, 0x0100FF00, 0x01FF0000};  // red, green, blue
  // Without a z-buffer the face takes the mean colour; with one and smooth
  // shading every vertex keeps its own.
  std::vector<PlyFace> faces = captured([] { shdmod("OFF", "CULL"); }, [&] { vtxc3d(x, y, z, ic, 3, "TRIA"); });
  ASSERT_EQ(faces.size(), 1u);
  // Each channel is 255 at one vertex and 0 at the other two: 255 / 3 = 85.
  for (const auto &c : faces[0].colours) EXPECT_EQ(c, (std::array<int, 3>{85, 85, 85}));
  faces = captured([] { shdmod("OFF", "CULL"), shdmod("SMOO", "SURF"); },
                   [&] {
                     EXPECT_EQ(zbfini(), 0);
                     vtxc3d(x, y, z, ic, 3, "TRIA");
                     zbffin();
                   });
  ASSERT_EQ(faces.size(), 1u);
  EXPECT_EQ(faces[0].colours[0], (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(faces[0].colours[1], (std::array<int, 3>{0, 255, 0}));
  EXPECT_EQ(faces[0].colours[2], (std::array<int, 3>{0, 0, 255}));
  // Normals: each vertex lit with its own, taken as given.
  const double xn[3] = {0, 0.6, 0}, yn[3] = {0, 0, -0.6}, zn[3] = {1, 0.8, 0.8};
  // Filled inside draw, since getlit and pos3pt need the plot and its lighting, which are gone
  // once captured() returns.
  std::array<int, 3> want[3];
  faces = captured([] { shdmod("OFF", "CULL"), shdmod("SMOO", "SURF"), light("ON"); },
                   [&] {
                     for (int k = 0; k < 3; ++k) {
                       double b[3];
                       pos3pt(x[k], y[k], z[k], &b[0], &b[1], &b[2]);
                       colour_bytes(getlit(b[0], b[1], b[2], xn[k], yn[k], zn[k]), want[k].data());
                     }
                     EXPECT_EQ(zbfini(), 0);
                     vtxn3d(x, y, z, xn, yn, zn, 3, "TRIA");
                     zbffin();
                   });
  ASSERT_EQ(faces.size(), 1u);
  for (int k = 0; k < 3; ++k)
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(faces[0].colours[k][c], want[k][c], 1);
}

TEST_F(VertexListTest, LineKindsDrawTheirSegmentsAcrossBatches) {
  // LINE joins separate pairs, so 5 vertices give 0-1 and 2-3. CURV gives n - 1 segments, and PLIN
  // adds the closing one: 100 + 1 = 101.
  struct Case {
    const char *kind;
    int n;
    size_t segments;
  } cases[] = {{"LINE", 5, 2}, {"CURV", 150, 149}, {"PLIN", 101, 101}, {"CURV", 1, 0}};
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.n));
    const Points p(c.n);
    open_page("GKSK", "lines.met");
    run([&] { vtx3d(p.x.data(), p.y.data(), p.z.data(), c.n, c.kind); });
    // The plot points of the vertices, to name the segments by their ends.
    std::vector<std::array<double, 2>> at;
    // Done before close(), while rel3pt still has the scaling of this plot.
    for (int i = 0; i < c.n; ++i) {
      double u, v;
      rel3pt(p.x[i], p.y[i], p.z[i], &u, &v);
      at.push_back({u + st_->origin_x, v + st_->origin_y});
    }
    close();
    const Metafile m = read_gkskel(read_file("lines.met"), 2970, 2100);
    ASSERT_TRUE(m.well_formed);
    // The vertex nearest to a point, within 2 plot units.
    auto vertex = [&](double u, double v) {
      // Stays -1 when no vertex is near enough, which the caller asserts against.
      int best = -1;
      double d = 2;
      for (int i = 0; i < c.n; ++i) {
        const double e = std::hypot(at[i][0] - u, at[i][1] - v);
        if (e < d) best = i, d = e;
      }
      return best;
    };
    // The smaller index comes first, so direction and repeated strokes do not change the count.
    std::set<std::pair<int, int>> segments;
    double u = 0, v = 0;
    for (const MetafileOp &op : m.ops) {
      if (op.kind == 'D') {
        const int a = vertex(u, v), b = vertex(op.x, op.y);
        ASSERT_TRUE(a >= 0 && b >= 0) << op.x << " " << op.y;
        segments.insert({std::min(a, b), std::max(a, b)});
      }
      // Updated after the segment is taken, because a D runs from the previous position to its own
      // point.
      if (op.kind != 'C') u = op.x, v = op.y;
    }
    EXPECT_EQ(segments.size(), c.segments);
    const std::string kind = c.kind;
    for (int i = 0; i + 1 < c.n; ++i) {
      // For LINE the odd i must be absent: 1-2 would join two separate pairs.
      const bool wanted = kind != "LINE" || i % 2 == 0;
      EXPECT_EQ(segments.count({i, i + 1}), wanted ? 1u : 0u) << i;
    }
    if (kind == "PLIN") EXPECT_EQ(segments.count({0, c.n - 1}), 1u);
  }
}

TEST_F(VertexListTest, RefusedCallsWarn) {
  const Points p(3);
  open_page("PNG", "refused.png");
  run([&] { vtx3d(p.x.data(), p.y.data(), p.z.data(), 3, "TRIS"); });
  EXPECT_NE(output_.find("Warning 2"), std::string::npos) << output_;
  run([&] {
    // Smooth shading is asked for without zbfini, which makes vtx3d warn.
    shdmod("SMOO", "SURF");
    vtx3d(p.x.data(), p.y.data(), p.z.data(), 3, "TRIA");
  });
  EXPECT_NE(output_.find("No initialization of z-buffer"), std::string::npos) << output_;
  close();
  // Unlit LINE and POIN draw the edges and the corners, no face.
  const auto mesh = [](const char *mode) { return [mode] { shdmod("OFF", "CULL"), surmsh(mode); }; };
  EXPECT_TRUE(captured(mesh("LINE"), [&] { vtx3d(p.x.data(), p.y.data(), p.z.data(), 3, "TRIA"); }).empty());
  EXPECT_TRUE(captured(mesh("POIN"), [&] { vtx3d(p.x.data(), p.y.data(), p.z.data(), 3, "TRIA"); }).empty());
}
