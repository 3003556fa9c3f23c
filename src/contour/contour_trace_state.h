// Working block of the contour tracers and of the contour point sink.
#pragma once

#include <cstdint>

struct ContourTraceState {
  // The level being traced and the pen state of the sink: 3 the next point
  // starts a line, 2 it continues it, 4 the series ends.
  double contour_level;
  int contour_pen_state;
  int contour_polygon_mode;  // 1: the sink collects polygons and fills the closed ones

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

  // Polygon mode: the points of the line being collected, in plot units.
  double *contour_polygon_x;
  double *contour_polygon_y;
  int contour_polygon_count;
  int contour_polygon_capacity;
  int contour_polygon_overflow;  // 1 once growing the buffers failed
};
