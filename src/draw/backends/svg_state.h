// Fields of the per-thread state owned by the SVG writer; the point buffer,
// pen width and colour are shared with the IPE writer.
#pragma once

#include <cstdint>

struct SvgWriterState {
  int svg_ipe_point_count;          // points buffered (0..100)
  double *svg_ipe_points_x;         // one allocation of 200 values: x then y
  double *svg_ipe_points_y;
  double svg_ipe_last_x, svg_ipe_last_y;  // where the next draw continues
  double svg_ipe_pen_width;         // stroke width in device units
  uint8_t svg_ipe_rgb[3];           // current colour
  uint8_t svg_group_state;          // 0 none, 1 stroke group, 2 text group open
  int svg_group_font;               // standard font of the open text group
};
