// Line attributes and the polyline buffer of the per-thread state.
#pragma once

#include <cstdint>

struct LineState {
  int line_width;
  uint8_t flush_in_progress;
  int horizon_state;
  int hidden_line_mode;
};
