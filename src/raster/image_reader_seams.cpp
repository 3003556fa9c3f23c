// Pixel access of the image readers before the image-file export and the
// screen's pixel routines are built: the output is read back from the
// raster (a window reads as black), and nothing is written into a window.
// Each is weak, so the real routine replaces it.
#include <cstring>

#include "kernel/device_codes.h"
#include "raster/raster.h"
#include "screen/screen.h"

__attribute__((weak)) void scr_write_pixels(GlobalState *, const uint8_t *, const int *, const int *, const int *,
                                            const int *) {}

__attribute__((weak)) void read_output_pixels(GlobalState *st, int device, uint8_t *buffer, int x, int y, int w,
                                              int h, int mode) {
  if (!is_screen_window(device)) {
    ras_read_pixels(st, buffer, &x, &y, &w, &h, &mode);
    return;
  }
  const int64_t n = int64_t(w) * (h < 0 ? -h : h) * (mode == 0 ? 1 : 3);
  if (n > 0) std::memset(buffer, 0, size_t(n));
}
