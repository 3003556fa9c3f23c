// Pixel access of the image readers before the raster's pixel routines, the
// image-file export and the screen's pixel routines are built: nothing is
// written, and the output reads as black.  Each is weak, so the real
// routine replaces it.
#include <cstring>

#include "raster/raster.h"
#include "screen/screen.h"

__attribute__((weak)) void ras_write_pixels(GlobalState *, const uint8_t *, const int *, const int *, const int *,
                                            const int *) {}
__attribute__((weak)) void scr_write_pixels(GlobalState *, const uint8_t *, const int *, const int *, const int *,
                                            const int *) {}
__attribute__((weak)) void read_output_pixels(GlobalState *, int, uint8_t *buffer, int, int, int w, int h,
                                              int mode) {
  const int64_t n = int64_t(w) * (h < 0 ? -h : h) * (mode == 0 ? 1 : 3);
  if (n > 0) std::memset(buffer, 0, size_t(n));
}
