// Pen, symbol and text settings, and the fonts and alphabets, of the per-thread state.
#pragma once

#include <cstdint>

struct PenTextState {
  int pen_width;
  int user_symbol_points;
  int char_height;
  double text_angle;
};

struct FontState {
  int char_coding;
};
