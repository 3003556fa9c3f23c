// Working block of the contour tracers and of the contour point sink.
#pragma once

#include <cstdint>

struct ContourTraceState {
  // The level being traced and the pen state of the sink: 3 the next point
  // starts a line, 2 it continues it, 4 the series ends.
  double contour_level;
  int contour_pen_state;
  int contour_polygon_mode;  // 1 while the polygon method of the filled contours traces
  int contour_map_clip;      // the map outline the fills are clipped to, while a cell reaches past it

  // Visited-edge mask of the level being traced (one bit per grid point).
  int edge_mask_width;  // 32-bit words
  int edge_mask_nx;     // grid points along x, which number the bits
  uint32_t *edge_mask;

  // Label measures of the lines being drawn (plot units).
  double contour_label_gap_length;
  double contour_label_length;
  char contour_label_text[21];

  // Label stretch search of the sink: one block of 1000 doubles, x first.
  double *label_stretch_x;
  double *label_stretch_y;
  int label_stretch_count;
  int label_stretch_active;
  double label_run_length;
  double label_stretch_arc;
  double label_next_distance;
  double label_prev_x, label_prev_y;
  double label_stretch_start_x, label_stretch_start_y;
  double label_segment_angle, label_prev_segment_angle;

  // conpts: the crossings computed in its last call.
  int contour_polygon_count;
};
