// The image-file dispatcher before the image writers exist: the library's
// own bitmap file (mode 2, the IMAG device) is written; the other formats
// come with their writers, and kelini refuses their devices until then.
// Image mode is not in the build either: its end only clears the flag.
#include "draw/draw.h"
#include "kernel/kernel.h"
#include "raster/raster.h"
#include "screen/screen.h"

void write_image_file(GlobalState *st, FILE *file, const char *name, int mode) {
  flush_polyline(st);
  if (mode != 2 || is_screen_window(st->device_code)) return;
  const int write = 0;
  int status = 0;
  ras_image_file(st, file, name, &write, &status);
  if (status == 1) warn(st, 36);
  if (status == 2) warn(st, 53);
}

void imgfin_internal(GlobalState *st) { st->image_mode_open = 0; }
