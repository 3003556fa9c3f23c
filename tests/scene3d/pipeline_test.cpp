// The placement helpers of the 3D pipeline and the data checks of 3D user
// points.
#include <cmath>
#include <string>

#include "kernel/kernel.h"
#include "scene3d/scene3d.h"
#include "scene3d/scene_fixture.h"
#include "support/test_support.h"

namespace {

class PipelineTest : public SceneTest {
 protected:
  void open() { open_scene("GKSK", "pipeline.met", 10.0); }
};

TEST_F(PipelineTest, LinearAxisMapsOntoTheBox) {
  open();
  const double u[3] = {0, 5, 10}, b[3] = {-1, 0, 1};
  for (int i = 0; i < 3; ++i) {
    double bx, by, bz;
    user_to_box_3d(st_, u[i], u[i], u[i], &bx, &by, &bz);
    EXPECT_DOUBLE_EQ(bx, b[i]);
    EXPECT_DOUBLE_EQ(bz, b[i]);
  }
}

TEST_F(PipelineTest, PointsOutsideTheScalingAndMissingValues) {
  open();
  st_->check_points = 1;
  st_->nan_handling = 1;
  const double x[3] = {1, 11, NAN}, y[3] = {1, 5, 5}, z[3] = {1, 5, 5};
  const int outside = st_->points_outside_scaling, nans = st_->nan_point_count;
  const std::string out = capture_stdout([&] { check_points_in_scaling_3d(st_, x, y, z, 3); });
  EXPECT_NE(out.find("(  1.1000e+01 /  5.0000e+00 /  5.0000e+00) out of axis scaling"), std::string::npos) << out;
  EXPECT_EQ(st_->points_outside_scaling, outside + 1);
  EXPECT_EQ(st_->nan_point_count, nans + 1);
  // Non-positive values on a logarithmic z axis: warning 27, axis 3 failing.
  st_->axis_log[2] = 1;
  const double zl[3] = {1, 0, 5};
  std::string warned = capture_stdout([&] { EXPECT_EQ(check_log_positive_3d(st_, x, y, zl, 2), 3); });
  EXPECT_NE(warned.find("Warning 27"), std::string::npos);
  EXPECT_EQ(check_log_positive_3d(st_, x, y, z, 2), 0);
  st_->axis_log[2] = 0;
}

TEST_F(PipelineTest, PlacementHelpers) {
  open();
  // A segment along +z: the identity rotation, shifted back by half of it.
  double m[12];
  segment_orientation_matrix(0, 0, 0, 0, 0, 2, 2, m);
  const double want[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, -1};
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(m[i], want[i], 1e-15) << i;
  // A segment along +x turns the local z axis onto x.
  segment_orientation_matrix(0, 0, 0, 3, 0, 0, 3, m);
  double x = 0, y = 0, z = 1;
  transform_points_3x4(&x, &y, &z, 1, m);
  EXPECT_NEAR(x, 1 - 1.5, 1e-12);
  EXPECT_NEAR(z, 0, 1e-12);
  // Closest point: parallel lines give P2, crossing lines the crossing.
  closest_point_on_line(0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0, &x, &y, &z);
  EXPECT_EQ(x, 1.0);
  closest_point_on_line(-1, 0, 0, 1, 0, 0, 0.25, -1, 1, 0.25, 1, 1, &x, &y, &z);
  EXPECT_NEAR(x, 0.25, 1e-15);
  EXPECT_NEAR(y, 0, 1e-15);
  // A cube touching a face from inside is inside; one touching from outside is not.
  EXPECT_EQ(sphere_inside_box(st_, 0.5, 0, 0, 0.5), 1);
  EXPECT_EQ(sphere_inside_box(st_, 1.5, 0, 0, 0.5), 0);
  EXPECT_EQ(sphere_inside_box(st_, 0.5000001, 0, 0, 0.5), 0);
  // Rotation about z by 90 degrees, then the shift to the centre.
  st_->rotation_active[2] = 1;
  st_->rotation_sin[2] = 1;
  st_->rotation_cos[2] = 0;
  x = 1, y = 0, z = 0;
  place_primitive_vertices(st_, &x, &y, &z, 1, 0.5, 0.5, 0.5);
  EXPECT_DOUBLE_EQ(x, 0.5);
  EXPECT_DOUBLE_EQ(y, 1.5);
  EXPECT_DOUBLE_EQ(z, 0.5);
  st_->rotation_active[2] = 0;
}

}  // namespace
