// Image mode and transparency block of the per-thread state.
#pragma once

struct ImageState {
  int image_mode_open;
  int raster_colour_format;  // 0 palette, 1 RGB, 2 bilevel
  int alpha_value;
  int transparency_auto;
  int transparency_depth;
};
