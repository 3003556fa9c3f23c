// Colour state of the per-thread state: the current colour, the colour table
// with its companion indices, and the default curve colours.
#pragma once

#include <cstdint>

struct ColourState {
  int current_colour;        // colour word as last given to set_colour
  int colour_table[256];     // 0x00RRGGBB
  int colour_table_kind;     // 0 SMAL, 1 RAIN, 2 SPEC, 3 GREY, 4 RRAI, 5 RSPE, 6 RGRE, 7 VGA, 8 TEMP
  uint8_t keep_user_colour_table;
  int foreground_index;
  int background_index;
  int colour_scale_first;    // first and last index of colour scales
  int colour_scale_last;
  int colour_below_index;    // colours for values below and above the scale range
  int colour_above_index;
  int curve_colours[9];      // explicit colours: white, red, green, yellow, blue, orange, cyan, magenta, black
  char colour_table_name[8]; // buffer for getvlt
};
