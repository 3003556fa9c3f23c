// The polyline buffer, the pen position and the per-plot state of the
// device dispatch.
#pragma once

#include <cstdint>

struct PolylineState {
  int polyline_count;
  double polyline_x[100];
  double polyline_y[100];
  double pen_x, pen_y;
  int parallel_move_pending;
  double parallel_line_offset;
  uint8_t flush_in_progress;

  // Clipping window (plot units, both corners included) and its kind.
  int clip_window[4];
  uint8_t clip_border;       // 0 page, 1 clpwin window, 2 axis system
  uint8_t clip_mode;         // clpmod: 0 AUTO, 1 NONE, 2 CIRC, 3 RECT
  int clip_shape;            // 0 rectangle, 1 circle
  double clip_circle_x, clip_circle_y, clip_circle_radius;
  int hatching_active;
  // The single-colour tiles gathered between begin_tile_fill and
  // end_tile_fill (primitives.cpp owns the record), or null.
  void *tile_batch;

  // Last points and codes of the writers that keep no buffer of their own.
  int metafile_last_code;
  double opengl_last_x, opengl_last_y;
  int java_last_x, java_last_y;
  int java_statement_count;  // statements in the current Java method
  int java_method_count;     // methods the applet's body is split into
};
