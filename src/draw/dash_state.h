// Dash pattern, dash colours and the dash walker of the per-thread state.
#pragma once

struct DashState {
  int line_style;
  int dash_pattern[10];
  int dash_pattern_length;
  int dash_colours[10];
  int dash_colour_count;
  double dash_remaining;
  int dash_gap;
  int dash_element;
  int dash_colour_index;
};
