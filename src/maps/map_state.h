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
  int map_parallel_mode;     // -1 mapref given, 0 constants due, 1 or 2 parallels computed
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
  // Standard parallels: degrees from mapref, colatitudes in radians after grafmp.
  double map_standard_parallel_1;
  double map_standard_parallel_2;
  // Cone constants, computed on the first conic point of a map system.
  double conic_n_equidistant;
  double conic_n_albers;
  double conic_n_lambert;
  double conic_rho_equidistant;
  double conic_c_albers;
  double conic_f_lambert;
  double conic_mid_colatitude;
  // The map line point of map_move_to, map_line_to and azimuthal map_draw_to.
  double map_last_longitude;
  double map_last_latitude;
  int map_pen_lost;          // 1 after a point with no finite plot position
  char map_file_path[256];
  char map_directory[256];
};
