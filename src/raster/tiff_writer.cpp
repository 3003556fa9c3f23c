// TIFF writer: baseline TIFF 6.0, little-endian, uncompressed, one row per
// strip; a palette picture (with a ColorMap), an RGB picture or a bilevel
// picture of one bit per pixel.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "raster/image_writers.h"

namespace {

// The kind fixes the number of directory entries, the bytes per row and the block between the
// rationals and the first strip: 1536 bytes of colour map, 6 bytes of sample depths, or nothing.
enum TiffKind { kPalette, kRgb, kBilevel };

struct Entry {
  uint16_t tag, type;
  uint32_t count, value;
};

// Writes one 12-byte directory entry. A single SHORT goes inline with the other two bytes cleared;
// anything else, including the three SHORTs of the RGB sample depths, fills all four bytes with a
// LONG or a file offset.
void put_entry(uint8_t *out, const Entry &e, int le) {
  put_le16(out, e.tag, le);
  put_le16(out + 2, e.type, le);
  put_le32(out + 4, e.count, le);
  // A SHORT value stands in the first two bytes of the field.
  if (e.type == 3 && e.count == 1) {
    put_le16(out + 8, static_cast<int>(e.value), le);
    out[10] = out[11] = 0;
  } else {
    put_le32(out + 8, e.value, le);
  }
}

}  // namespace

void write_tiff_image(const ImageWriterArgs &a, int resolution, int resolution_unit, int background_mode,
                      int *status) {
  *status = 0;
  if (a.w < 1 || a.h < 1) {
    *status = kImageNoMemory;
    return;
  }
  const int le = a.host_little_endian;
  const TiffKind kind = a.raster_colour_format == 1 ? kRgb : a.raster_colour_format == 2 ? kBilevel : kPalette;
  const uint32_t w = static_cast<uint32_t>(a.w), h = static_cast<uint32_t>(a.h);
  // A bilevel row is rounded up to whole bytes, so 10 pixels take (10 + 7) / 8 = 2 bytes.
  const uint32_t row = kind == kRgb ? 3 * w : kind == kPalette ? w : (w + 7) / 8;
  const uint32_t n = kind == kPalette ? 14 : 13;
  // 14 is 8 bytes of header, 2 of entry count and 4 of closing zero. An RGB picture of 10 by 4
  // gets strip_offsets 170, strip_counts 186, rationals 202, extra 218 and data 224; the writes
  // below must keep this order.
  const uint32_t strip_offsets = 14 + 12 * n;
  const uint32_t strip_counts = strip_offsets + 4 * h;
  const uint32_t rationals = strip_counts + 4 * h;
  const uint32_t extra = rationals + 16;
  const uint32_t data = extra + (kind == kPalette ? 1536 : kind == kRgb ? 6 : 0);

  // Header, directory, the two strip arrays and the rationals in one piece.
  const size_t head_size = extra;
  auto *head = static_cast<uint8_t *>(std::calloc(head_size, 1));
  if (!head) {
    *status = kImageNoMemory;
    return;
  }
  head[0] = 'I';
  head[1] = 'I';
  put_le16(head + 2, 42, le);
  put_le32(head + 4, 8, le);
  put_le16(head + 8, static_cast<int>(n), le);
  // Tags ascend, as TIFF requires. The colour map is last, so n = 13 drops it for the other kinds.
  // With a single row the strip entries hold the value itself, because one LONG fits the field.
  const Entry entries[14] = {
      {254, 4, 1, 0},
      {256, 4, 1, w},
      {257, 4, 1, h},
      {258, 3, kind == kRgb ? 3u : 1u, kind == kRgb ? extra : kind == kBilevel ? 1u : 8u},
      {259, 3, 1, 1},
      {262, 3, 1, kind == kPalette ? 3u : kind == kRgb ? 2u : 1u},
      {273, 4, h, h == 1 ? data : strip_offsets},
      {277, 3, 1, kind == kRgb ? 3u : 1u},
      {278, 3, 1, 1},
      {279, 4, h, h == 1 ? row : strip_counts},
      {282, 5, 1, rationals},
      {283, 5, 1, rationals + 8},
      {296, 3, 1, static_cast<uint32_t>(static_cast<uint16_t>(resolution_unit))},
      {320, 3, 768, extra},
  };
  for (uint32_t i = 0; i < n; ++i) put_entry(head + 10 + 12 * i, entries[i], le);
  put_le32(head + 10 + 12 * n, 0, le);
  for (uint32_t k = 0; k < h; ++k) {
    put_le32(head + strip_offsets + 4 * k, data + k * row, le);
    put_le32(head + strip_counts + 4 * k, row, le);
  }
  for (int k = 0; k < 2; ++k) {
    put_le32(head + rationals + 8 * k, static_cast<uint32_t>(resolution), le);
    put_le32(head + rationals + 8 * k + 4, 1, le);
  }
  const bool written = put_bytes(a.file, head, head_size);
  std::free(head);
  if (!written) {
    *status = kImageWriteFailed;
    return;
  }

  const size_t pixels = static_cast<size_t>(w) * h;
  bool ok = true;
  if (kind == kPalette) {
    PaletteImage image;
    if (read_palette_image(a, &image) != 0) {
      *status = kImageNoMemory;
      return;
    }
    auto *map = static_cast<uint8_t *>(std::calloc(768, 2));
    if (!map) {
      free_palette_image(&image);
      *status = kImageNoMemory;
      return;
    }
    const uint8_t *planes[3] = {image.red, image.green, image.blue};
    // The map holds all reds, then all greens, then all blues. The factor 257 stretches a byte
    // over 16 bits: 255 becomes 65535 and 128 becomes 32896.
    for (int c = 0; c < 3; ++c)
      for (int i = 0; i < 256; ++i) put_le16(map + 2 * (256 * c + i), planes[c][i] * 257, le);
    // The map must go out first: it fills the 1536 bytes between extra and data, where the first
    // strip begins.
    ok = put_bytes(a.file, map, 1536) && put_bytes(a.file, image.indices, pixels);
    std::free(map);
    free_palette_image(&image);
  } else {
    // RGB and bilevel rows are read from the output one at a time.
    const bool triples = kind == kRgb || a.colour_depth > 8;
    auto *buffer = static_cast<uint8_t *>(std::calloc(w, triples ? 3 : 1));
    auto *packed = kind == kBilevel ? static_cast<uint8_t *>(std::calloc(row, 1)) : nullptr;
    if (!buffer || (kind == kBilevel && !packed)) {
      std::free(buffer);
      std::free(packed);
      *status = kImageNoMemory;
      return;
    }
    if (kind == kRgb) {
      uint8_t bits[6];
      for (int k = 0; k < 3; ++k) put_le16(bits + 2 * k, 8, le);
      ok = put_bytes(a.file, bits, 6);
    }
    // Pixels of the background grey (black, or white on a white page) get
    // the bit of that grey; every other pixel the opposite one.
    const int reference = background_mode == 2 ? 255 : 0;
    // Entry 262 is 1 here, so a set bit means white. With reference 0 only pure black stays 0, and
    // a dark grey of 10, 10, 10 turns white.
    const int same_bit = reference == 255 ? 1 : 0;
    for (uint32_t y = 0; ok && y < h; ++y) {
      read_output_pixels(a.st, a.device_code, buffer, a.x, a.y + static_cast<int>(y), a.w, 1, triples ? 1 : 0);
      if (kind == kRgb) {
        ok = put_bytes(a.file, buffer, static_cast<size_t>(w) * 3);
        continue;
      }
      // Bits are only ORed in below, so those of the previous row must go first.
      std::memset(packed, 0, row);
      for (uint32_t x = 0; x < w; ++x) {
        int r, g, b;
        if (triples) {
          r = buffer[3 * x], g = buffer[3 * x + 1], b = buffer[3 * x + 2];
        } else {
          const int word = a.colour_table[buffer[x]];
          r = (word >> 16) & 0xff, g = (word >> 8) & 0xff, b = word & 0xff;
        }
        const bool same = r == reference && g == reference && b == reference;
        // The leftmost pixel takes the highest bit: x = 10 sets 0x80 >> 2 = 0x20 in byte 1.
        if ((same ? same_bit : 1 - same_bit) != 0) packed[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
      }
      ok = put_bytes(a.file, packed, row);
    }
    std::free(buffer);
    std::free(packed);
  }
  if (!ok) *status = kImageWriteFailed;
}
