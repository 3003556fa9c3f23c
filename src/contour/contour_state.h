// Colour-bar and contouring blocks of the per-thread state.
#pragma once

#include <cstdint>

// Groups the settings of the colour bar and of surfaces and contours; the two defaults routines
// give most of them starting values, which routines such as graf3 and zscale then read or change
// through GlobalState.
struct ColourBarState {
  int colour_bar_enabled;
  int colour_bar_width;
  int colour_bar_spacing;
  int colour_bar_shift_x, colour_bar_shift_y;
  int colour_bar_frame;
  int colour_bar_position;
  int colour_bar_justification;
  int colour_bar_label_extension;
  int skip_background_points;
  int colour_resolution_mode;
  int colour_point_width, colour_point_height;
};

struct SurfaceContourState {
  int contour_label_active;
  uint8_t clip_chars_to_circle;
  int keep_horizon;
  int surface_iso_lines;
  int surface_colours_set;
  int surface_visibility;
  // Becomes 1 only when zscale gets two different limits.
  int z_colour_scale_on;
  int mesh_edge_only;
  int contour_label_orientation;
  int contour_label_mode;
  int contour_colour_count;
  int contour_label_digits;
  int contour_label_colour;
  double contour_label_distance;
  double contour_label_margin;
  double contour_label_arc_ratio;
  double contour_label_max_bend;
  double contour_label_gap;
};
