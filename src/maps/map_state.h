// Map block of the per-thread state.
#pragma once

struct MapState {
  int map_projection;        // 20..29 conic, 30..39 azimuthal
  int map_nonrectangular;    // 1 when the visible map area is not the axis rectangle
  int map_axis_option;
  int map_level;
  int map_base;
  int map_latitude_labels;
  int map_world_option;
  int map_parallel_mode;
  int map_no_limit_clip;
  int map_label_form;
  int map_file_type;
  int map_directory_set;
  int map_line_mode;
  double map_visible_radius; // radians
  double map_centre_longitude;
  double map_centre_latitude;
  int map_southern_cone;     // 1: conic colatitudes from the south pole, y flipped
  double map_conic_mean_radius; // y origin of conic maps
};
