// 3D clipping: segments against the box and the view volume checked against
// an independent parametric clipper written here, the polygon clipper near
// box corners, and the 3D pen that clips, projects and lifts.
#include <cmath>
#include <random>
#include <string>

#include "kernel/kernel.h"
#include "scene3d/scene3d.h"
#include "scene3d/scene_fixture.h"
#include "support/test_support.h"

namespace {

// The visible parameter range [t0, t1] of P0 + t (P1 - P0) inside the
// half-spaces a . P + b >= 0 (Liang-Barsky); false when nothing is left.
template <int N, int M>
bool visible_range(const double (&a)[N][M], const double *p0, const double *p1, int dim, double *t0, double *t1) {
  *t0 = 0;
  *t1 = 1;
  for (int i = 0; i < N; ++i) {
    double f0 = a[i][dim], f1 = a[i][dim];
    for (int j = 0; j < dim; ++j) {
      f0 += a[i][j] * p0[j];
      f1 += a[i][j] * p1[j];
    }
    if (f0 < 0 && f1 < 0) return false;
    if (f0 >= 0 && f1 >= 0) continue;
    const double t = f0 / (f0 - f1);
    if (f0 < 0)
      *t0 = std::max(*t0, t);
    else
      *t1 = std::min(*t1, t);
  }
  return *t1 > *t0;
}

class ClippingTest : public SceneTest {
 protected:
  void open() { open_scene("GKSK", "clip.met", 1.0, 2, 3, 1.5); }
};

TEST_F(ClippingTest, BoxClippingMatchesAParametricClipper) {
  open();
  const double h[3] = {1.0, 1.5, 0.75};
  const double planes[6][4] = {{1, 0, 0, h[0]}, {-1, 0, 0, h[0]}, {0, 1, 0, h[1]},
                               {0, -1, 0, h[1]}, {0, 0, 1, h[2]}, {0, 0, -1, h[2]}};
  std::mt19937 rng(35);
  std::uniform_real_distribution<double> u(-3, 3);
  int visible = 0, cut_twice = 0;
  for (int n = 0; n < 4000; ++n) {
    double p0[3] = {u(rng), u(rng), u(rng)}, p1[3] = {u(rng), u(rng), u(rng)};
    double x[2] = {p0[0], p1[0]}, y[2] = {p0[1], p1[1]}, z[2] = {p0[2], p1[2]};
    double t0, t1;
    const bool want = visible_range(planes, p0, p1, 3, &t0, &t1);
    const int got = clip_line_box_3d(st_, x, y, z);
    // Segments that only touch an edge or a corner may go either way.
    if (want && t1 - t0 < 1e-9) continue;
    ASSERT_EQ(got, want ? 1 : 0) << n;
    if (!want) continue;
    ++visible;
    if (t0 > 0 && t1 < 1) ++cut_twice;
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR((k == 0 ? x : k == 1 ? y : z)[0], p0[k] + t0 * (p1[k] - p0[k]), 1e-9) << n;
      EXPECT_NEAR((k == 0 ? x : k == 1 ? y : z)[1], p0[k] + t1 * (p1[k] - p0[k]), 1e-9) << n;
    }
  }
  EXPECT_GT(visible, 300);
  EXPECT_GT(cut_twice, 100);
  // A segment lying in the plane x = -Lx/2 counts as inside on x.
  double x[2] = {-1, -1}, y[2] = {-3, 3}, z[2] = {0, 0};
  ASSERT_EQ(clip_line_box_3d(st_, x, y, z), 1);
  EXPECT_EQ(y[0], -1.5);
  EXPECT_EQ(y[1], 1.5);
}

TEST_F(ClippingTest, ViewVolumeClippingMatchesAParametricClipper) {
  // -W <= X <= W, -W <= Y <= W, 0 <= Z <= W.
  const double planes[6][5] = {{1, 0, 0, 1, 0}, {-1, 0, 0, 1, 0}, {0, 1, 0, 1, 0},
                               {0, -1, 0, 1, 0}, {0, 0, 1, 0, 0},  {0, 0, -1, 1, 0}};
  std::mt19937 rng(36);
  std::uniform_real_distribution<double> u(-2, 2), w(0.1, 3);
  int visible = 0;
  for (int n = 0; n < 4000; ++n) {
    double p0[4] = {u(rng), u(rng), u(rng), w(rng)}, p1[4] = {u(rng), u(rng), u(rng), w(rng)};
    double X[2] = {p0[0], p1[0]}, Y[2] = {p0[1], p1[1]}, Z[2] = {p0[2], p1[2]}, W[2] = {p0[3], p1[3]};
    double t0, t1;
    const bool want = visible_range(planes, p0, p1, 4, &t0, &t1);
    const int got = clip_line_view_volume(X, Y, Z, W);
    ASSERT_EQ(got, want ? 1 : 0) << n;
    if (!want) continue;
    ++visible;
    const double *c[4] = {X, Y, Z, W};
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(c[k][0], p0[k] + t0 * (p1[k] - p0[k]), 1e-9) << n;
      EXPECT_NEAR(c[k][1], p0[k] + t1 * (p1[k] - p0[k]), 1e-9) << n;
    }
  }
  EXPECT_GT(visible, 300);
}

TEST_F(ClippingTest, PolygonsCutNearACornerKeepAllTheirVertices) {
  open();
  // A triangle in the plane x + y + z = 0 of a cube whose three edges each
  // cut off one corner of the cube's hexagonal section: 9 vertices.
  st_->box_length_y = st_->box_length_z = 2.0;
  const double v = 2.6 / std::sqrt(2.0);
  double x[kClipPolygonCapacity] = {-v, 0, v}, y[kClipPolygonCapacity] = {v, -v, 0},
         z[kClipPolygonCapacity] = {0, v, -v};
  double r[kClipPolygonCapacity] = {}, g[kClipPolygonCapacity] = {}, b[kClipPolygonCapacity] = {};
  const int n = clip_polygon_box_3d(st_, x, y, z, r, g, b, 3);
  EXPECT_EQ(n, 9);
  for (int i = 0; i < n; ++i) {
    EXPECT_LE(std::fabs(x[i]), 1.0 + 1e-12);
    EXPECT_LE(std::fabs(y[i]), 1.0 + 1e-12);
    EXPECT_LE(std::fabs(z[i]), 1.0 + 1e-12);
    EXPECT_NEAR(x[i] + y[i] + z[i], 0.0, 1e-12);
  }
  // A triangle crossing one face becomes a quadrilateral.
  double tx[kClipPolygonCapacity] = {0, 2, 0}, ty[kClipPolygonCapacity] = {0, 0, 1},
         tz[kClipPolygonCapacity] = {0, 0, 0};
  EXPECT_EQ(clip_polygon_box_3d(st_, tx, ty, tz, r, g, b, 3), 4);
  // One wholly outside is dropped.
  double ox[kClipPolygonCapacity] = {3, 4, 3}, oy[kClipPolygonCapacity] = {0, 0, 1},
         oz[kClipPolygonCapacity] = {0, 0, 0};
  EXPECT_EQ(clip_polygon_box_3d(st_, ox, oy, oz, r, g, b, 3), 0);
}

TEST_F(ClippingTest, PenEndsOnTheBoxFaceAndReentersWithAMove) {
  open();
  double px, py;
  const double ox = st_->origin_x, oy = st_->origin_y;
  move_to_3d(st_, 0, 0, 0);
  draw_to_3d(st_, 2, 0, 0);  // leaves through x = 1
  ASSERT_EQ(st_->polyline_count, 2);
  project_box_point(st_, 1, 0, 0, &px, &py);
  EXPECT_NEAR(st_->polyline_x[1], px + ox, 1e-9);
  EXPECT_NEAR(st_->polyline_y[1], py + oy, 1e-9);
  draw_to_3d(st_, 2, 3, 0);  // wholly outside: nothing
  EXPECT_EQ(st_->polyline_count, 2);
  draw_to_3d(st_, 0, 0, 0.5);  // back in through the edge region: a move onto the face
  ASSERT_EQ(st_->polyline_count, 2);
  double x[2] = {2, 0}, y[2] = {3, 0}, z[2] = {0, 0.5};
  ASSERT_EQ(clip_line_box_3d(st_, x, y, z), 1);
  project_box_point(st_, x[0], y[0], z[0], &px, &py);
  EXPECT_NEAR(st_->polyline_x[0], px + ox, 1e-9);
  EXPECT_NEAR(st_->polyline_y[0], py + oy, 1e-9);
  EXPECT_TRUE(std::fabs(std::fabs(x[0]) - 1.0) < 1e-12 || std::fabs(std::fabs(y[0]) - 1.5) < 1e-12);
}

TEST_F(ClippingTest, EyeVolumeClipsAtTheFrontPlane) {
  open();
  run([] { clip3d("EYE"); });
  // From the centre towards the eye (4, -5, 4) and past it: the end is cut
  // where the homogeneous segment leaves the view volume.
  move_to_3d(st_, 0, 0, 0);
  draw_to_3d(st_, 8, -10, 8);
  ASSERT_EQ(st_->polyline_count, 2);
  double X[2], Y[2], Z[2], W[2];
  apply_view_matrix(st_, 0, 0, 0, &X[0], &Y[0], &Z[0], &W[0]);
  apply_view_matrix(st_, 8, -10, 8, &X[1], &Y[1], &Z[1], &W[1]);
  ASSERT_EQ(clip_line_view_volume(X, Y, Z, W), 1);
  const double px = st_->projection_scale * X[1] / W[1] + st_->projection_centre_x;
  const double py = -st_->projection_scale * Y[1] / W[1] + st_->projection_centre_y;
  EXPECT_NEAR(st_->polyline_x[1], px + st_->origin_x, 1e-9);
  EXPECT_NEAR(st_->polyline_y[1], py + st_->origin_y, 1e-9);
  // The cut lies on the edge of the view square.
  EXPECT_NEAR(std::max(std::fabs(X[1] / W[1]), std::fabs(Y[1] / W[1])), 1.0, 1e-9);
}

TEST_F(ClippingTest, NoClippingDropsWhatLiesBehindTheEye) {
  open();
  run([] { clip3d("NONE"); });
  // The eye is (4, -5, 4): (12, -15, 12) lies behind it.  The visible part
  // ends near the eye's plane; nothing is divided by a non-positive W.
  move_to_3d(st_, 0, 0, 0);
  draw_to_3d(st_, 12, -15, 12);
  draw_to_3d(st_, 16, -20, 16);  // behind to behind: nothing
  for (int i = 0; i < st_->polyline_count; ++i) {
    EXPECT_TRUE(std::isfinite(st_->polyline_x[i]) && std::isfinite(st_->polyline_y[i]));
  }
  const int before = st_->polyline_count;
  EXPECT_EQ(before, 2);
  // Coming back in front starts with a move from the cut point.
  draw_to_3d(st_, 0.5, 0.5, 0.5);
  ASSERT_EQ(st_->polyline_count, 2);
  double px, py;
  project_box_point(st_, 0.5, 0.5, 0.5, &px, &py);
  EXPECT_NEAR(st_->polyline_x[1], px + st_->origin_x, 1e-9);
  // Mode NONE keeps points outside the box.
  move_to_3d(st_, 3, 0, 0);
  draw_to_3d(st_, 3, 1, 0);
  project_box_point(st_, 3, 1, 0, &px, &py);
  EXPECT_NEAR(st_->polyline_x[1], px + st_->origin_x, 1e-9);
}

TEST_F(ClippingTest, PolylineLiftsThePenAtAGapInZ) {
  open();
  st_->gap_check_on[2] = 1;
  st_->gap_size[2] = 0.3;
  const double x[3] = {0.1, 0.2, 0.3}, y[3] = {0.5, 0.5, 0.5}, z[3] = {0.1, 0.2, 0.9};
  draw_polyline_3d(st_, x, y, z, 3);
  // The third point starts a new line: the buffer holds only it.
  EXPECT_EQ(st_->polyline_count, 1);
  EXPECT_EQ(exceeds_gap_3d(st_, 0, 0, 0, 0, 0.9, 0.2), 1);
  EXPECT_EQ(exceeds_gap_3d(st_, 5, 0, 5, 0, 0.2, 0.1), 0);
}

}  // namespace
