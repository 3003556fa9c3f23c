// Colour state of the per-thread state: the current colour and the colour table.
#pragma once

#include <cstdint>

struct ColourState {
  int current_colour;        // colour word as last given to set_colour
  int colour_table[256];     // 0x00RRGGBB
  int colour_table_kind;
  uint8_t keep_user_colour_table;
};
