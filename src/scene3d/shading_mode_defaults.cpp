// The shading modes, the face of setfce and the surface mesh and range
// settings as every kelini restores them.  The sursze limits are kept: only
// the switch that puts them in force is cleared.
#include "scene3d/scene3d.h"

void shading_mode_defaults(GlobalState *st) {
  st->smooth_shading = 0;
  st->contour_shading_method = 0;
  st->curve_colour_mode = 0;
  st->contour_outer_bands = 0;
  st->contour_band_colour = 0;
  st->tube_curves_3d = 0;
  st->cull_mode = 1;
  st->solid_symbols_3d = 0;
  st->zscale_colours_off = 0;
  st->material_face = 2;

  st->surface_mesh_mode = 0;
  st->mesh_colour_front = -1;
  st->mesh_colour_back = -1;
  st->surface_range_set = 0;
}
