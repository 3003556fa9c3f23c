// The image-mode and transparency defaults, restored at every kelini.
#include "kernel/kernel.h"
#include "raster/image_defaults.h"

void image_defaults(GlobalState *st) {
  st->image_mode_open = 0;
  st->pixel_colour_mode = 0;
  st->pixel_row_order = 0;
  // Clearing the box and size flags is enough to drop both settings, because image mode reads the
  // stored values only while the flag is 1.
  st->image_box_set = 0;
  st->image_size_set = 0;
  st->alpha_value = 255;
  st->transparency_depth = 0;
  st->transparency_auto = 0;
  st->transparency_background = 0;
  st->zbuffer_requested = 0;
  st->zbuffer_colour_plot = 0;
  st->image_transparent_colour = -1;
}
