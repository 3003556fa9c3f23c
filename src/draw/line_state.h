// Line attributes of the per-thread state: width, join, cap, miter limit and
// the hardware switches that decide whether a device draws wide lines itself.
#pragma once

#include <cstdint>

struct LineAttributeState {
  int line_width;            // plot units; negative while the device draws widths itself
  int line_join;             // 0 sharp, 1 round, 2 truncated
  int line_cap;              // 0 cut, 1 round, 2 long
  double miter_limit;        // ratio of miter length to line width, at least 1
  int hidden_line_mode;      // 1 while line output goes through the floating horizon
  int horizon_state;
  uint8_t hardware_lines;    // hwmode LINE: devices that can draw wide lines do so
  uint8_t hardware_shading;  // hwmode SHAD: devices that can fill polygons do so
};
