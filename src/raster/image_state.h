// Image mode and transparency block of the per-thread state.
#pragma once

struct ImageState {
  int image_mode_open;
  int raster_colour_format;  // 0 palette, 1 RGB, 2 bilevel
  int alpha_value;
  int transparency_auto;
  int transparency_depth;
  int transparency_background;
  int transparency_saved_device;  // device code while the outermost group is open
  int pixel_colour_mode;     // 0 index bytes, 1 RGB
  int pixel_row_order;       // 0 rows run down, 1 up
  int image_box_set;
  int image_box[4];          // x, y (upper-left, plot units), width, height
  int image_size_set;
  int image_size[2];         // pixel size of the PostScript and PDF image raster
  int image_clip[4];         // x, y, width, height in pixels of the image files
  int image_transparent_colour;
  int zbuffer_requested;
  int zbuffer_colour_plot;
};
