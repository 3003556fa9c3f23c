// shdmod and setfce: each object's list sets its own field, the shared CURV
// list keeps its two fields apart, a wrong keyword changes nothing, and both
// take effect outside a plot after their level warning.
#include <string>

#include "axes/axis_fixture.h"

namespace {

int field_of(GlobalState *st, const char *keyword) {
  char key[5];
  keyword_key(keyword, key);
  const std::string object = key;
  if (object == "SURF") return st->smooth_shading;
  if (object == "CONT") return st->contour_shading_method;
  if (object == "CELL") return st->contour_outer_bands;
  if (object == "COLO") return st->contour_band_colour;
  if (object == "CULL") return st->cull_mode;
  if (object == "SYMB") return st->solid_symbols_3d;
  return object == "ZSCA" ? st->zscale_colours_off : -1;
}

}  // namespace

TEST_F(AxisTest, ShadingModesSetTheirFields) {
  open_plot();
  const struct {
    const char *option, *object;
    int value;
  } cases[] = {
      {"smooth", "surface", 1}, {"FLAT", "SURF", 0}, {"POLY", "CONT", 1}, {"NONE", "CELL", 3},
      {"UPPE", "CELL", 1},   {"MIDD", "COLO", 1}, {"FRON", "CULL", 2}, {"OFF", "CULL", 0},
      {"3D", "SYMB", 1},     {"OFF", "ZSCA", 1},
  };
  for (const auto &c : cases) {
    shdmod(c.option, c.object);
    EXPECT_EQ(field_of(st_, c.object), c.value) << c.option << " " << c.object;
  }

  // CURV: tubes and the point kind are separate fields of one list.
  shdmod("PIXE", "CURV");
  shdmod("3D", "CURV");
  EXPECT_EQ(st_->curve_colour_mode, 2);
  EXPECT_EQ(st_->tube_curves_3d, 1);
  shdmod("SYMB", "CURV");
  EXPECT_EQ(st_->curve_colour_mode, 1);
  EXPECT_EQ(st_->tube_curves_3d, 1);

  // SMOO is no CONT option; an unknown object leaves its option unexamined.
  std::string out = messages([] {
    shdmod("SMOO", "CONT");
    shdmod("SMOO", "FACE");
  });
  EXPECT_EQ(st_->contour_shading_method, 1);
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in shdmod!   (SMOO)"), std::string::npos) << out;
  EXPECT_NE(out.find("(FACE)"), std::string::npos) << out;
  EXPECT_EQ(out.find("(SMOO)", out.find("(SMOO)") + 1), std::string::npos) << out;

  setfce("bott");
  EXPECT_EQ(st_->material_face, 1);
  out = messages([] { setfce("SIDE"); });
  EXPECT_EQ(st_->material_face, 1);
  EXPECT_NE(out.find("(SIDE)"), std::string::npos) << out;

  // The next plot starts from the defaults.
  close_plot();
  out = messages([] {
    shdmod("SMOO", "SURF");
    setfce("TOP");
  });
  EXPECT_NE(out.find("Warning 3: Incorrect level in shdmod!"), std::string::npos) << out;
  EXPECT_NE(out.find("Warning 3: Incorrect level in setfce!"), std::string::npos) << out;
  st_ = current_global_state();
  EXPECT_EQ(st_->smooth_shading, 1);
  EXPECT_EQ(st_->material_face, 0);
  open_plot();
  EXPECT_EQ(st_->smooth_shading, 0);
  EXPECT_EQ(st_->curve_colour_mode, 0);
  EXPECT_EQ(st_->tube_curves_3d, 0);
  EXPECT_EQ(st_->cull_mode, 1);
  EXPECT_EQ(st_->material_face, 2);
  EXPECT_EQ(st_->surface_mesh_mode, 0);
  EXPECT_EQ(st_->mesh_colour_front, -1);
  EXPECT_EQ(st_->mesh_colour_back, -1);
  EXPECT_EQ(st_->surface_range_set, 0);
}
