// PLY capture: the faces of a plot read back by a strict parser and by
// meshio, the sharing of vertices (against a model of the stored vertices
// by value), and the refusals of plyini and plyfin.
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "kernel/kernel.h"
#include "scene3d/face_output.h"
#include "scene3d/scene3d.h"
#include "scene3d/scene_fixture.h"

namespace {

class PlyCaptureTest : public SceneTest {
 protected:
  // The strict parser's (and meshio's) reading of the file as JSON text.
  static std::string parse(const std::string &file, bool meshio = false) {
    std::string out;
    const std::string cmd = std::string("/usr/bin/python3 ") + KELVOR_SOURCE_DIR + "/tests/scene3d/ply_strict.py '" +
                            file + "'" + (meshio ? " meshio" : "");
    if (run_command(cmd, &out) != 0) return "failed: " + out;
    return out;
  }
  static void face(const double *x, const double *y, const double *z, int n) {
    double xs[8], ys[8], zs[8];
    for (int i = 0; i < n; ++i) {
      xs[i] = x[i];
      ys[i] = y[i];
      zs[i] = z[i];
    }
    GlobalState *st = current_global_state();
    user_points_to_box_transformed(st, xs, ys, zs, n);
    draw_polygon_3d(st, xs, ys, zs, nullptr, nullptr, nullptr, n, st->current_colour);
  }
};

TEST_F(PlyCaptureTest, SharedEdgeFileReadBackByStrictParserAndMeshio) {
  open_scene("PNG", "ply.png");
  run([] {
    plyini("STAN");
    setrgb(1, 0.5, 0);
    // Two triangles sharing the edge (1,0,0.25)-(0,1,0.25), in user
    // coordinates; the second vertex differs from the first triangle's only
    // beyond single precision.
    const double x1[3] = {0, 1, 0}, y1[3] = {0, 0, 1}, z1[3] = {0.25, 0.25, 0.25};
    const double x2[3] = {1 + 1e-12, 1, 0}, y2[3] = {0, 1, 1}, z2[3] = {0.25, 0.25, 0.25};
    face(x1, y1, z1, 3);
    face(x2, y2, z2, 3);
    // A quadrilateral far outside the box: captured before clipping.
    const double x3[4] = {5, 6, 6, 5}, y3[4] = {5, 5, 6, 6}, z3[4] = {5, 5, 5, 5};
    face(x3, y3, z3, 4);
    plyfin("out.ply", "two triangles");
  });
  EXPECT_EQ(st_->ply_output_on, 0);
  EXPECT_EQ(st_->ply_collector, nullptr);
  const std::string json = parse("out.ply", true);
  EXPECT_NE(json.find("\"object\": \"two triangles\""), std::string::npos) << json;
  // 4 + 4 vertices; faces 3 0 1 2, 3 1 3 2 and the quadrilateral.
  EXPECT_NE(json.find("\"faces\": [[0, 1, 2], [1, 3, 2], [4, 5, 6, 7]]"), std::string::npos) << json;
  EXPECT_NE(json.find("[0.0, 0.0, 0.25, 255, 128, 0]"), std::string::npos) << json;
  EXPECT_NE(json.find("[5.0, 6.0, 5.0, 255, 128, 0]"), std::string::npos) << json;
  EXPECT_NE(json.find("\"meshio_points\": 8"), std::string::npos) << json;
  EXPECT_NE(json.find("\"meshio_cells\": 3"), std::string::npos) << json;
  EXPECT_NE(json.find("\"meshio_red\": [255, 255, 255, 255, 255, 255, 255, 255]"), std::string::npos) << json;
}

TEST_F(PlyCaptureTest, PerVertexColoursUnderAZBufferKeepCornersApart) {
  open_scene("PNG", "ply.png");
  run([] {
    plyini("STAN");
    EXPECT_EQ(zbfini(), 0);
    const double x1[3] = {0, 1, 0}, y1[3] = {0, 0, 1}, z1[3] = {0.5, 0.5, 0.5};
    const double x2[3] = {1, 1, 0}, y2[3] = {0, 1, 1};
    const int c1[3] = {intrgb(0, 0, 0), intrgb(1, 1, 1), intrgb(1, 1, 1)};
    const int c2[3] = {intrgb(0, 0, 1), intrgb(0, 0, 1), intrgb(0, 0, 1)};
    zbftri(x1, y1, z1, c1);
    zbftri(x2, y2, z1, c2);
    zbffin();
    plyfin("colours.ply", "");
  });
  const std::string json = parse("colours.ply");
  // Different colours at the shared corners: six vertices.
  EXPECT_NE(json.find("\"faces\": [[0, 1, 2], [3, 4, 5]]"), std::string::npos) << json;
  EXPECT_NE(json.find("[0.0, 0.0, 0.5, 0, 0, 0]"), std::string::npos) << json;
  EXPECT_NE(json.find("[1.0, 0.0, 0.5, 255, 255, 255]"), std::string::npos) << json;
}

TEST_F(PlyCaptureTest, VertexNumbersMatchAPlainSearchOfAllStoredVertices) {
  open_scene("GKSK", "ply.met");
  st_->ply_output_on = 1;
  std::mt19937 random(7);
  std::uniform_int_distribution<int> coordinate(0, 60), colour(0, 2), count(3, 8);
  // The stored vertices by value (the two zeros compare equal, as floats
  // do) with their numbers in storing order.
  std::map<std::tuple<float, float, float, int, int, int>, int32_t> model;
  std::vector<int32_t> want;
  const double levels[3] = {0.0, 0.5, 1.0};
  for (int f = 0; f < 4000; ++f) {
    const int n = count(random);
    double x[8], y[8], z[8], r[8], g[8], b[8];
    want.push_back(n);
    for (int i = 0; i < n; ++i) {
      x[i] = coordinate(random) / 7.0;
      y[i] = coordinate(random) / 7.0;
      z[i] = i % 2 == 0 ? -0.0 : 0.0;
      r[i] = levels[colour(random)];
      g[i] = levels[colour(random)];
      b[i] = 0.25;
      const auto key = std::make_tuple(static_cast<float>(x[i]), static_cast<float>(y[i]), static_cast<float>(z[i]),
                                       static_cast<int>(r[i] * 255 + 0.5), static_cast<int>(g[i] * 255 + 0.5), 64);
      const auto found = model.emplace(key, static_cast<int32_t>(model.size()));
      want.push_back(found.first->second);
    }
    int error = 0;
    ply_add_polygon(st_, x, y, z, r, g, b, &n, &error);
    ASSERT_EQ(error, 0);
  }
  const PlyCollector *c = st_->ply_collector;
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->face_count, 4000);
  ASSERT_EQ(c->vertex_count, static_cast<int32_t>(model.size()));
  EXPECT_GT(c->vertex_count, 10000);  // past the first growth of the arrays
  ASSERT_EQ(c->list_length, static_cast<int32_t>(want.size()));
  EXPECT_TRUE(std::equal(want.begin(), want.end(), c->face_list));
  close();
  EXPECT_EQ(st_->ply_collector, nullptr);
}

TEST_F(PlyCaptureTest, RefusalsAndReleases) {
  open_scene("PNG", "ply.png");
  EXPECT_NE(capture_stdout([] { plyfin("a.ply", "a"); }).find("Warning 191"), std::string::npos);
  EXPECT_NE(capture_stdout([] { plyini("BIN"); }).find("Warning 2"), std::string::npos);
  EXPECT_EQ(st_->ply_output_on, 0);
  run([] { plyini("STAN"); });
  EXPECT_NE(capture_stdout([] { plyini("STAN"); }).find("Warning 190"), std::string::npos);
  const double x[3] = {0, 1, 0}, y[3] = {0, 0, 1}, z[3] = {0, 0, 0};
  run([&] { face(x, y, z, 3); });
  ASSERT_NE(st_->ply_collector, nullptr);
  // A file that cannot be opened: warning 36, the collection released.
  EXPECT_NE(capture_stdout([] { plyfin("no/such/dir/a.ply", "a"); }).find("Warning 36"), std::string::npos);
  EXPECT_EQ(st_->ply_collector, nullptr);
  EXPECT_EQ(st_->ply_output_on, 0);
  // A name refused by the file mode: the collection released all the same.
  write_file("kept.ply", "old");
  run([&] {
    filmod("BREA");
    plyini("STAN");
    face(x, y, z, 3);
  });
  const std::string refused = capture_stdout([] { plyfin("kept.ply", "a"); });
  EXPECT_NE(refused.find("Warning"), std::string::npos) << refused;
  EXPECT_EQ(st_->ply_collector, nullptr);
  EXPECT_EQ(read_file("kept.ply"), "old");
  // kelfin drops a capture without writing it.
  run([&] {
    plyini("STAN");
    face(x, y, z, 3);
  });
  close();
  EXPECT_EQ(st_->ply_collector, nullptr);
  EXPECT_EQ(st_->ply_output_on, 1);
}

}  // namespace
