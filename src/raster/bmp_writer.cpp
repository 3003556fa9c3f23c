// BMP writer: a Windows bitmap with the 40-byte info header, 24 bits per
// pixel for RGB pictures and 8 bits with a 256-entry palette otherwise;
// rows bottom-up, each padded to a multiple of four bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "raster/byte_order.h"
#include "raster/image_writers.h"

void write_bmp_image(const ImageWriterArgs &a, int resolution, int *status) {
  *status = 0;
  if (a.w < 1 || a.h < 1) {
    *status = kImageNoMemory;
    return;
  }
  const int le = a.host_little_endian;
  const bool rgb = a.raster_colour_format == 1;
  const uint32_t B = rgb ? 3 : 1, P = rgb ? 0 : 256;
  const size_t w = static_cast<size_t>(a.w), h = static_cast<size_t>(a.h);
  const uint32_t R = static_cast<uint32_t>((w * B + 3) / 4 * 4);
  uint8_t head[54];
  std::memset(head, 0, sizeof head);
  head[0] = 'B';
  head[1] = 'M';
  put_le32(head + 2, 54 + 4 * P + R * static_cast<uint32_t>(h), le);
  put_le32(head + 10, 54 + 4 * P, le);
  put_le32(head + 14, 40, le);
  put_le32(head + 18, static_cast<uint32_t>(a.w), le);
  put_le32(head + 22, static_cast<uint32_t>(a.h), le);
  put_le16(head + 26, 1, le);
  put_le16(head + 28, static_cast<int>(8 * B), le);
  put_le32(head + 34, R * static_cast<uint32_t>(h), le);
  put_le32(head + 38, static_cast<uint32_t>(resolution), le);
  put_le32(head + 42, static_cast<uint32_t>(resolution), le);
  put_le32(head + 46, P, le);
  put_le32(head + 50, P, le);
  if (!put_bytes(a.file, head, sizeof head)) {
    *status = kImageWriteFailed;
    return;
  }

  uint8_t *pixels = nullptr;
  PaletteImage image;
  std::memset(&image, 0, sizeof image);
  bool ok = true;
  // True-colour rows are read from the output one at a time, bottom row
  // first; palette pictures are quantised whole.
  if (!rgb) {
    if (read_palette_image(a, &image) != 0) {
      *status = kImageNoMemory;
      return;
    }
    pixels = image.indices;
    image.indices = nullptr;
    uint8_t palette[1024];
    for (int i = 0; i < 256; ++i) {
      palette[4 * i] = image.blue[i];
      palette[4 * i + 1] = image.green[i];
      palette[4 * i + 2] = image.red[i];
      palette[4 * i + 3] = 0;
    }
    ok = put_bytes(a.file, palette, sizeof palette);
  }
  auto *row = static_cast<uint8_t *>(std::calloc(R, 1));
  if (!row) {
    std::free(pixels);
    *status = kImageNoMemory;
    return;
  }
  for (size_t k = h; ok && k-- > 0;) {
    if (rgb) {
      read_output_pixels(a.st, a.device_code, row, a.x, a.y + static_cast<int>(k), a.w, 1, 1);
      swap_red_blue(row, static_cast<int>(w));
    } else {
      std::memcpy(row, pixels + k * w, w);
    }
    ok = put_bytes(a.file, row, R);
  }
  std::free(row);
  std::free(pixels);
  if (!ok) *status = kImageWriteFailed;
}
