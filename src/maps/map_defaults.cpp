// The map defaults, restored at every kelini.
#include "kernel/kernel.h"
#include "maps/map_defaults.h"

// Installs the projection transforms, then puts the map, polar, clip and hatching settings of the
// plot state back to their starting values.
void map_defaults(GlobalState *st) {
  install_map_transforms();
  st->map_projection = 0;
  st->map_axis_option = 0;
  st->map_level = 0;
  st->map_base = 0;
  st->map_latitude_labels = 0;
  st->map_world_option = 0;
  st->map_parallel_mode = 0;
  st->map_no_limit_clip = 0;
  st->map_label_form = 0;
  st->map_file_type = 0;
  st->map_directory_set = 0;
  st->map_line_mode = 1;
  // Radians, slightly above a quarter turn, so that a point 90 degrees from the centre still
  // passes the cap test.
  st->map_visible_radius = 1.57079635;
  st->map_centre_longitude = 0.0;
  st->map_centre_latitude = 0.0;
  st->map_southern_cone = 0;
  st->polar_start_direction = 0;
  st->polar_clockwise = 0;
  st->polar_labels_horizontal = 0;
  st->clip_shape = 0;
  st->hatching_active = 0;
}
