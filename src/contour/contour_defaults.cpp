// The defaults of the colour bar and of the surfaces and contours, restored at
// every kelini.
#include "contour/contour_defaults.h"
#include "kernel/kernel.h"

namespace {

// Fills the colour-bar, surface and contour settings of the state with fixed starting values,
// passing lengths through pu to get page units; the two routines work independently of each other.
inline int pu(GlobalState *st, int n) { return convert_to_page_units(st, n); }

}  // namespace

void colour_bar_defaults(GlobalState *st) {
  st->colour_bar_width = pu(st, 85);
  st->colour_bar_spacing = pu(st, 85);
  st->colour_bar_shift_x = 0;
  st->colour_bar_shift_y = 0;
  st->skip_background_points = 0;
  // With mode 0, graf3 leaves the point width and height set below as they are; modes 1 and 3
  // upwards make it recompute them.
  st->colour_resolution_mode = 0;
  st->colour_bar_frame = 0;
  st->colour_bar_position = 0;
  st->colour_bar_justification = 0;
  // Never below 1, so a unit that converts to 0 still gives a point with a size.
  const int point = pu(st, 1) < 1 ? 1 : pu(st, 1);
  st->colour_point_width = point;
  st->colour_point_height = point;
  st->colour_bar_enabled = 1;
}

void surface_contour_defaults(GlobalState *st) {
  st->keep_horizon = 0;
  st->surface_iso_lines = 0;
  st->surface_colours_set = 0;
  // Clears only the switch; the limits stored by zscale stay in their fields.
  st->z_colour_scale_on = 0;
  st->surface_visibility = 0;
  st->contour_label_orientation = 0;
  st->contour_label_mode = 0;
  st->contour_label_active = 0;
  st->contour_colour_count = 0;
  st->mesh_edge_only = 0;
  st->contour_label_digits = 1;
  st->contour_label_distance = pu(st, 500);
  st->contour_label_colour = -1;
  st->contour_label_margin = 0.5;
  st->contour_label_arc_ratio = 1.5;
  st->contour_label_max_bend = 5.0;
  st->contour_label_gap = 0.5;
}
