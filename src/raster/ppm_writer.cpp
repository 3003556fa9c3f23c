// PPM writer: the binary portable pixmap P6, red, green and blue bytes of
// every pixel, top row first.
#include <cstdio>
#include <cstdlib>

#include "raster/image_writers.h"

void write_ppm_image(const ImageWriterArgs &a, int *status) {
  *status = 0;
  if (a.w < 1 || a.h < 1) {
    *status = kImageNoMemory;
    return;
  }
  char head[48];
  const int n = std::snprintf(head, sizeof head, "P6\n%d %d\n255\n", a.w, a.h);
  if (!put_bytes(a.file, head, static_cast<size_t>(n))) {
    *status = kImageWriteFailed;
    return;
  }
  const size_t count = static_cast<size_t>(a.w) * static_cast<size_t>(a.h);
  auto *pixels = static_cast<uint8_t *>(std::calloc(count, 3));
  if (!pixels) {
    *status = kImageNoMemory;
    return;
  }
  read_output_pixels(a.st, a.device_code, pixels, a.x, a.y, a.w, a.h, 1);
  if (!put_bytes(a.file, pixels, 3 * count)) *status = kImageWriteFailed;
  std::free(pixels);
}
