// Colour-bar and contouring blocks of the per-thread state.
#pragma once

#include <cstdint>

struct ColourBarState {
  int colour_bar_enabled;
};

struct SurfaceContourState {
  int contour_label_active;
  uint8_t clip_chars_to_circle;
};
