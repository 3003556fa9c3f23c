// Colour state of the per-thread state.
#pragma once

#include <cstdint>

struct ColourState {
  int current_colour;
  int colour_table_kind;
  uint8_t keep_user_colour_table;
};
