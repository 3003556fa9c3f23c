// Surface settings, the face routines (side, normal, colour fractions), the
// face colour routines and the output check of 3D drawing routines, and the
// edge cases of box3d and grid3d.
#include <cmath>
#include <string>

#include "draw/draw.h"
#include "kernel/kernel.h"
#include "scene3d/scene3d.h"
#include "scene3d/scene_fixture.h"
#include "support/test_support.h"

namespace {

class SurfaceFacesTest : public SceneTest {
 protected:
  void open(const char *format = "GKSK", const char *file = "faces.met") { open_scene(format, file); }
};

TEST_F(SurfaceFacesTest, SettersStoreAndRefuse) {
  open();
  run([] {
    surclr(3, -1);
    surmsh("ONLY");
    suropt("YISO");
    survis("BOTT");
    sursze(1, 2, 3, 4);
  });
  EXPECT_EQ(st_->surface_colours_set, 1);
  EXPECT_EQ(st_->surface_top_colour, 3);
  EXPECT_EQ(st_->surface_bottom_colour, -1);
  EXPECT_EQ(st_->surface_mesh_mode, 2);
  EXPECT_EQ(st_->surface_iso_lines, 2);
  EXPECT_EQ(st_->surface_visibility, 2);
  EXPECT_EQ(st_->surface_range_set, 1);
  EXPECT_EQ(st_->surface_y_max, 4.0);
  EXPECT_NE(capture_stdout([] { sursze(5, 5, 0, 1); }).find("Warning 10"), std::string::npos);
  EXPECT_EQ(st_->surface_x_min, 1.0);
  EXPECT_NE(capture_stdout([] { surclr(-2, 0); }).find("Warning 2"), std::string::npos);
  EXPECT_EQ(st_->surface_top_colour, 3);
  EXPECT_NE(capture_stdout([] { mshclr(-2); }).find("Warning 2"), std::string::npos);
  EXPECT_NE(capture_stdout([] { surmsh("HALF"); }).find("Warning 2"), std::string::npos);
  EXPECT_EQ(st_->surface_mesh_mode, 2);
  run([] {
    setfce("BOTT");
    mshclr(9);
  });
  EXPECT_EQ(st_->mesh_colour_front, -1);
  EXPECT_EQ(st_->mesh_colour_back, 9);
  run([] {
    setfce("BOTH");
    mshclr(4);
  });
  EXPECT_EQ(st_->mesh_colour_front, 4);
  EXPECT_EQ(st_->mesh_colour_back, 4);
}

TEST_F(SurfaceFacesTest, FaceSideNormalAndFractions) {
  open();
  // The eye (4, -5, 4) looks down on the face z = 0: counter-clockwise from
  // above it is turned towards the eye, reversed away from it.
  const double x[3] = {0, 1, 1}, y[3] = {0, 0, 1}, z[3] = {0, 0, 0};
  EXPECT_EQ(face_side(st_, x, y, z, 0), 2);
  EXPECT_EQ(face_side(st_, x, y, z, 1), 1);
  // Edge-on: the face contains the line of sight.
  const double ex[3] = {0, 4, 0}, ey[3] = {0, -5, 0}, ez[3] = {0, 4, 1};
  EXPECT_EQ(face_side(st_, ex, ey, ez, 0), 2);
  double nx, ny, nz;
  triangle_normal(0, 0, 0, 2, 0, 0, 2, 2, 0, &nx, &ny, &nz, 0);
  EXPECT_EQ(nz, 1.0);
  triangle_normal(0, 0, 0, 2, 0, 0, 2, 2, 0, &nx, &ny, &nz, 1);
  EXPECT_EQ(nz, -1.0);
  triangle_normal(1, 1, 1, 1, 1, 1, 1, 1, 1, &nx, &ny, &nz, 0);
  EXPECT_EQ(nx, 0.0);
  EXPECT_EQ(nz, 0.0);
  double r, g, b;
  colour_to_fractions(st_, 0x01FF0000, &r, &g, &b);
  EXPECT_EQ(r, 0.0);
  EXPECT_EQ(b, 1.0);
  double r1, g1, b1;
  colour_to_fractions(st_, 257, &r, &g, &b);
  colour_to_fractions(st_, 1, &r1, &g1, &b1);
  EXPECT_EQ(r, r1);
  EXPECT_EQ(g, g1);
  EXPECT_EQ(b, b1);
}

TEST_F(SurfaceFacesTest, FaceColoursFlatAndLit) {
  open();
  double r[4], g[4], b[4];
  int colour = -5;
  run([] { surclr(7, 8); });
  set_face_colour(st_, &colour, r, g, b, 4);
  EXPECT_EQ(colour, 7);
  run([] { surmsh("ONLY"); });
  set_face_colour(st_, &colour, r, g, b, 4);
  EXPECT_EQ(colour, st_->background_index);
  // Lit without z-buffer: the mean lit colour is packed.
  run([] {
    surmsh("OFF");
    light("ON");
  });
  const double x[3] = {0, 1, 1}, y[3] = {0, 0, 1}, z[3] = {0, 0, 0};
  light_face_flat(st_, x, y, z, r, g, b, 3, &colour, 0);
  const double mr = (r[0] + r[1] + r[2]) / 3, mg = (g[0] + g[1] + g[2]) / 3, mb = (b[0] + b[1] + b[2]) / 3;
  EXPECT_EQ(colour, intrgb(mr, mg, mb));
  EXPECT_NE(r[0], r[2]);  // the arrays keep the per-vertex values
  // Radial normals from a centre below the face point upwards.
  const double cx[3] = {0, 1, 1}, cy[3] = {0, 0, 1}, cz[3] = {-1, -1, -1};
  int radial = 0;
  light_face_radial(st_, x, y, z, cx, cy, cz, r, g, b, 3, &radial, 0);
  EXPECT_EQ(radial, colour);
}

TEST_F(SurfaceFacesTest, OutputCheckRefusesSmoothShadingOnSvg) {
  open("SVG", "faces.svg");
  run([] { shdmod("SMOO", "SURF"); });
  EXPECT_NE(capture_stdout([&] { EXPECT_EQ(check_3d_output(st_, 0), 1); }).find("Warning 40"), std::string::npos);
  close();
  open("PDF", "faces.pdf");
  run([] { shdmod("SMOO", "SURF"); });
  EXPECT_NE(capture_stdout([&] { EXPECT_EQ(check_3d_output(st_, 1), 1); }).find("Warning 115"), std::string::npos);
  EXPECT_EQ(check_3d_output(st_, 0), 0);
  st_->axis_system_kind = 0;
  EXPECT_NE(capture_stdout([&] { EXPECT_EQ(check_3d_output(st_, 0), 1); }).find("Warning 35"), std::string::npos);
}

TEST_F(SurfaceFacesTest, GridAndBoxEdgeCases) {
  open();
  // The eye exactly above the plane x = 0: BACK grids nothing.
  run([] {
    endgrf();
    view3d(0, -5, 4, "ABS");
    nograf();
    graf3d(0, 1, 0, 0.5, 0, 1, 0, 0.5, 0, 1, 0, 0.5);
  });
  const long before = st_->vector_count;
  run([] { grid3d(2, 2, "BACK"); });
  EXPECT_EQ(st_->vector_count, before);
  EXPECT_EQ(getlev(), 3);
  EXPECT_EQ(st_->axis_system_kind, 3);
  // A bad keyword counts as ALL, negative counts as 0, both after warning 2.
  std::string out = capture_stdout([] { grid3d(-1, 1, "SIDE"); });
  EXPECT_NE(out.find("Warning 2"), std::string::npos);
  EXPECT_GT(st_->vector_count, before);
  // Later warnings name grid3d again, not the graf and grid inside it.
  EXPECT_STREQ(st_->routine_name, "grid3d");
  // box3d outside a 3D system.
  st_->axis_system_kind = 0;
  EXPECT_NE(capture_stdout([] { box3d(); }).find("Warning 35"), std::string::npos);
  st_->axis_system_kind = 3;
  // The object matrix is off for box3d and back afterwards.
  st_->object_matrix_active = 1;
  const double shift[12] = {1, 0, 0, 5, 0, 1, 0, 5, 0, 0, 1, 5};
  for (int i = 0; i < 12; ++i) st_->object_matrix[i] = shift[i];
  const long count = st_->vector_count;
  run([] { box3d(); });
  EXPECT_GT(st_->vector_count, count);  // not shifted out of the box
  EXPECT_EQ(st_->object_matrix_active, 1);
}

TEST_F(SurfaceFacesTest, DefaultEyePutsTheZAxisOnTheFrontLeftEdge) {
  // The default eye lies in region (3, 1, 3): the z axis, drawn last, lies
  // in the plane of corners 1, 4, 8, so that it runs from corner 1 up to 5.
  run([] {
    metafl("GKSK");
    setfil("axes.met");
    kelini();
  });
  st_ = current_global_state();
  const int height = st_->char_height, name_height = st_->name_height;
  run([] { graf3d(0, 1, 0, 0.5, 0, 1, 0, 0.5, 0, 1, 0, 0.5); });
  EXPECT_STREQ(st_->routine_name, "graf3d");
  EXPECT_EQ(getlev(), 3);
  EXPECT_EQ(st_->plane_active, 0);
  EXPECT_EQ(st_->plane_origin[0], -1.0);
  EXPECT_EQ(st_->plane_origin[1], -1.0);
  EXPECT_EQ(st_->plane_origin[2], -1.0);
  EXPECT_EQ(st_->plane_edge_u[1], 2.0);
  EXPECT_EQ(st_->plane_edge_v[2], 2.0);
  // The heights raised for the axes are back.
  EXPECT_EQ(st_->char_height, height);
  EXPECT_EQ(st_->name_height, name_height);
  EXPECT_EQ(output_.find("Warning"), std::string::npos) << output_;
}

}  // namespace
