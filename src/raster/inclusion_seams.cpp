// Image mode as far as the raster devices need it, until image mode itself
// is in the build: on a raster device it is only the flag, and a pixel row
// goes straight into the raster.  Other devices cannot open it yet.  No
// graphics window can be opened either.  Each is weak, so the real routine
// replaces it.
#include "kernel/kernel.h"
#include "raster/inclusion_seams.h"
#include "raster/raster.h"

__attribute__((weak)) bool imgini_internal(GlobalState *st) {
  if (!is_raster(st->device_code)) return false;
  st->image_mode_open = 1;
  return true;
}

__attribute__((weak)) void scr_write_pixel(GlobalState *, int, int, int) {}

extern "C" {
__attribute__((weak)) void imgini(void) {
  GlobalState *st = enter_routine(1, 3, "imgini");
  if (!st) return;
  if (st->image_mode_open) {
    warn(st, 54);
    return;
  }
  imgini_internal(st);
}

__attribute__((weak)) void imgfin(void) {
  GlobalState *st = enter_routine(1, 3, "imgfin");
  if (!st) return;
  if (!st->image_mode_open) {
    warn(st, 55);
    return;
  }
  imgfin_internal(st);
}

__attribute__((weak)) void wpxrow(const unsigned char *iray, int ix, int iy, int n) {
  GlobalState *st = enter_routine(1, 3, "wpxrow");
  if (!st || !st->image_mode_open) return;
  int mode = st->pixel_colour_mode;
  ras_write_pixels(st, iray, &ix, &iy, &n, &mode);
}
}
