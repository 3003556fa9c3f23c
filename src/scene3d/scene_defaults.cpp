// The defaults of the 3D view and of the lighting, restored at every kelini.
#include "kernel/kernel.h"
#include "scene3d/scene_defaults.h"

// Resets settings and switches only: depth_sort_active is cleared here, but no list is freed. With
// plane_active at 0, grfimg refuses to draw until a plane is set up.
void view_3d_defaults(GlobalState *st) {
  st->box_length_x = st->box_length_y = st->box_length_z = 2.0;
  st->view_point_mode = 0;
  st->focus_mode = 0;
  for (double &f : st->focus_box) f = 0.0;
  st->label_style_3d = 0;
  st->plane_active = 0;
  st->no_hidden_lines = 0;
  st->clip_mode_3d = 0;
  st->view_up_angle = 0.0;
  st->view_half_angle = 0.24497869610786438;
  st->clip_front = 1.0;
  st->clip_back = -1.0;
  st->axis_end_labels_3d = 1;
  st->depth_sort_active = 0;
  st->projection_mode = 0;
  st->getmat_range_x = 2;
  st->getmat_range_y = 2;
  st->getmat_weight_exponent = 2.0;
  st->ortho_scale = 1.0;
}

void lighting_defaults(GlobalState *st) {
  st->lighting_on = 0;
  // All eight lights get the same position and colours, but only light 0 is on.
  for (int i = 0; i < 8; ++i) {
    st->light_x[i] = 4.0;
    st->light_y[i] = -5.0;
    st->light_z[i] = 4.0;
    st->light_position_mode[i] = 1;
    // Mode 0 means no position is waiting, so old values in light_later_position need no clearing.
    st->light_later_mode[i] = 0;
    st->light_on[i] = i == 0 ? 1 : 0;
    for (int c = 0; c < 3; ++c) {
      st->light_ambient[i][c] = 0.0;
      st->light_diffuse[i][c] = 1.0;
      st->light_specular[i][c] = 1.0;
    }
    st->light_attenuation_constant[i] = 1.0;
    st->light_attenuation_linear[i] = 0.0;
    st->light_attenuation_quadratic[i] = 0.0;
  }
  for (int f = 0; f < 2; ++f) {
    for (int c = 0; c < 3; ++c) {
      // These are 0.2 and 0.8 in single precision, written out as doubles; shortening them would
      // slightly change computed colours.
      st->material_ambient[f][c] = 0.20000000298023224;
      st->material_diffuse[f][c] = 0.800000011920929;
      st->material_specular[f][c] = 0.0;
    }
    st->material_shininess[f] = 0.0;
  }
  for (double &g : st->global_ambient) g = 0.20000000298023224;
}
