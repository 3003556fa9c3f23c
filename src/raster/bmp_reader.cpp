// BMP reader: 1, 4, 8 and 24 bits per pixel, uncompressed or run-length
// encoded (RLE8, RLE4), with any information header of 40 bytes or more
// (V4 and V5 headers included) and rows stored bottom-up or top-down.
#include <cstdlib>
#include <cstring>

#include "raster/byte_order.h"
#include "raster/loaded_image.h"

namespace {

constexpr int64_t kBlockBytes = int64_t(1) << 20;

uint32_t le32(const uint8_t *p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t le16(const uint8_t *p) { return uint16_t(p[0] | (p[1] << 8)); }

struct BmpPalette {
  uint8_t rgb[256 * 3];
};

struct BmpRle {
  FILE *file;
  RowSink *sink;
  const BmpPalette *palette;
  uint8_t *row;  // 3 x width bytes
  int width, height;
  int bits;
};

// Paints count pixels of the run from column c of file row k and delivers
// the part inside the picture; index(i) gives the i-th pixel's index.
template <typename Index>
void rle_run(BmpRle *d, int64_t c, int64_t k, int count, Index index) {
  const int64_t visible = c >= d->width ? 0 : (c + count > d->width ? d->width - c : count);
  for (int i = 0; i < visible; ++i) std::memcpy(d->row + size_t(i) * 3, d->palette->rgb + index(i) * 3, 3);
  if (visible > 0 && c >= 0 && k < d->height)
    sink_row(d->sink, d->row, nullptr, int(c), d->height - 1 - int(k), int(visible));
}

int decode_rle(BmpRle *d) {
  int64_t c = 0, k = 0;
  uint8_t data[256];
  for (;;) {
    const int b = getc(d->file);
    if (b == EOF) return kImageSyntaxError;
    if (b > 0) {
      const int v = getc(d->file);
      if (v == EOF) return kImageSyntaxError;
      if (d->bits == 8)
        rle_run(d, c, k, b, [v](int) { return v; });
      else
        rle_run(d, c, k, b, [v](int i) { return i % 2 == 0 ? v >> 4 : v & 15; });
      c += b;
      continue;
    }
    const int e = getc(d->file);
    if (e == EOF) return kImageSyntaxError;
    if (e == 0) {
      c = 0;
      ++k;
    } else if (e == 1) {
      return kImageOk;
    } else if (e == 2) {
      const int dx = getc(d->file), dy = getc(d->file);
      if (dx == EOF || dy == EOF) return kImageSyntaxError;
      c += dx;
      k += dy;
    } else {
      // Absolute run of e pixels, padded to a whole 16-bit word.
      const int bytes = d->bits == 8 ? e : (e + 1) / 2;
      const int stored = bytes + (bytes & 1);
      if (fread(data, 1, size_t(stored), d->file) != size_t(stored)) return kImageSyntaxError;
      if (d->bits == 8)
        rle_run(d, c, k, e, [&data](int i) { return data[i]; });
      else
        rle_run(d, c, k, e, [&data](int i) { return i % 2 == 0 ? data[i / 2] >> 4 : data[i / 2] & 15; });
      c += e;
    }
  }
}

// Reverses the order of n rows of blue, green, red triples and turns each
// into red, green, blue.
void reverse_rows(uint8_t *rows, int64_t n, int64_t length) {
  for (int64_t j = 0; j < n / 2; ++j) {
    uint8_t *a = rows + j * length, *b = rows + (n - 1 - j) * length;
    for (int64_t i = 0; i < length; i += 3) {
      const uint8_t a0 = a[i], a1 = a[i + 1], a2 = a[i + 2];
      a[i] = b[i + 2];
      a[i + 1] = b[i + 1];
      a[i + 2] = b[i];
      b[i] = a2;
      b[i + 1] = a1;
      b[i + 2] = a0;
    }
  }
  if (n % 2) swap_red_blue(rows + n / 2 * length, int(length / 3));
}

// One file row into RGB: 24 bits in place, indices through the palette.
void convert_row(uint8_t *file_row, uint8_t *rgb, int width, int bits, const BmpPalette &palette) {
  switch (bits) {
    case 24:
      swap_red_blue(file_row, width);
      return;
    case 8:
      for (int i = 0; i < width; ++i) std::memcpy(rgb + size_t(i) * 3, palette.rgb + file_row[i] * 3, 3);
      return;
    case 4:
      for (int i = 0; i < width; ++i) {
        const int v = i % 2 == 0 ? file_row[i / 2] >> 4 : file_row[i / 2] & 15;
        std::memcpy(rgb + size_t(i) * 3, palette.rgb + v * 3, 3);
      }
      return;
    default:
      for (int i = 0; i < width; ++i) {
        const int v = (file_row[i / 8] >> (7 - i % 8)) & 1;
        std::memcpy(rgb + size_t(i) * 3, palette.rgb + v * 3, 3);
      }
  }
}

int decode(GlobalState *st, FILE *f, int target, int limit_width, int limit_height, int x, int y) {
  uint8_t head[54];
  if (fread(head, 1, 54, f) != 54) return kImageSyntaxError;
  const uint32_t data_offset = le32(head + 10);
  const uint32_t header_size = le32(head + 14);
  const int32_t width = int32_t(le32(head + 18));
  const int32_t raw_height = int32_t(le32(head + 22));
  const int bits = le16(head + 28);
  const uint32_t compression = le32(head + 30);
  const uint32_t colours_used = le32(head + 46);
  // The core header of 12 bytes has other fields; a picture needs a size.
  if (header_size < 40 || header_size > 0x10000 || width < 1 || raw_height == 0 || raw_height == INT32_MIN)
    return kImageSyntaxError;
  const bool top_down = raw_height < 0;
  const int32_t height = top_down ? -raw_height : raw_height;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return kImageSyntaxError;
  if (compression > 2 || (compression == 1 && bits != 8) || (compression == 2 && bits != 4))
    return kImageSyntaxError;
  if (compression != 0 && top_down) return kImageSyntaxError;
  if (!image_size_acceptable(width, height)) return kImageSyntaxError;

  // The table holds at most 2^bits entries; indices past it take entry 0.
  BmpPalette palette;
  std::memset(&palette, 0, sizeof palette);
  int64_t table_end = 14 + int64_t(header_size);
  if (bits < 24) {
    const uint32_t most = 1u << bits;
    const uint32_t n = colours_used == 0 || colours_used > most ? most : colours_used;
    uint8_t quad[256 * 4];
    if (fseek(f, long(table_end), SEEK_SET) != 0 || fread(quad, 4, n, f) != n) return kImageSyntaxError;
    for (uint32_t i = 0; i < 256; ++i) {
      const uint8_t *q = quad + (i < n ? i : 0) * 4;
      palette.rgb[i * 3] = q[2];
      palette.rgb[i * 3 + 1] = q[1];
      palette.rgb[i * 3 + 2] = q[0];
    }
    table_end += int64_t(n) * 4;
  }
  const int64_t start = data_offset != 0 ? int64_t(data_offset) : table_end;
  if (start < 14 + int64_t(header_size) || fseek(f, long(start), SEEK_SET) != 0) return kImageSyntaxError;

  const int64_t stride = (int64_t(width) * bits + 31) / 32 * 4;
  if (fseek(f, 0, SEEK_END) != 0) return kImageSyntaxError;
  const int64_t data = ftell(f) - start;
  if (data < 0 || fseek(f, long(start), SEEK_SET) != 0) return kImageSyntaxError;
  // Uncompressed rows must all be in the file.  Run-length codes move the
  // position by at most 255 columns per two bytes and 255 rows per four
  // bytes: a picture larger than they can reach is not what the file holds.
  if (compression == 0 ? data < stride * height : height > data * 64 + 1 || width > data * 128 + 255)
    return kImageSyntaxError;
  if (target == kImageCheckOnly) return kImageOk;
  // Uncompressed rows are read a block of about 1 MB at a time.
  const int64_t block_rows = stride >= kBlockBytes ? 1 : (kBlockBytes / stride < height ? kBlockBytes / stride : height);
  uint8_t *block =
      compression == 0 ? static_cast<uint8_t *>(std::malloc(size_t(block_rows) * size_t(stride))) : nullptr;
  uint8_t *rgb = bits < 24 ? static_cast<uint8_t *>(std::calloc(size_t(width), 3)) : nullptr;
  int status = kImageOk;
  if ((compression == 0 && !block) || (bits < 24 && !rgb)) status = kImageNoMemory;
  if (status == kImageOk && target == 0)
    status = loaded_image_create(st, width, height, limit_width, limit_height, false, 0, compression == 0);
  RowSink sink{st, target, x, y, limit_width, limit_height, nullptr};
  for (int64_t k = 0; status == kImageOk && compression == 0 && k < height; k += block_rows) {
    const int64_t n = height - k < block_rows ? height - k : block_rows;
    // Unpadded 24-bit rows are read straight into their places in the loaded
    // image, then put in picture order.
    const int first = int(top_down ? k : height - k - n);
    uint8_t *to = bits == 24 && stride == int64_t(width) * 3 ? sink_rows(&sink, first, int(n)) : nullptr;
    if (to) {
      if (fread(to, 1, size_t(n * stride), f) != size_t(n * stride)) {
        status = kImageSyntaxError;
        break;
      }
      if (top_down)
        swap_red_blue(to, int(n * width));
      else
        reverse_rows(to, n, stride);
      continue;
    }
    if (fread(block, 1, size_t(n * stride), f) != size_t(n * stride)) {
      status = kImageSyntaxError;
      break;
    }
    for (int64_t j = 0; j < n; ++j) {
      uint8_t *file_row = block + j * stride;
      const int r = int(top_down ? k + j : height - 1 - (k + j));
      uint8_t *to = bits == 24 ? sink_rows(&sink, r, 1) : nullptr;
      if (to) {
        // Blue, green, red straight into the loaded image as red, green, blue.
        for (int64_t i = 0; i < int64_t(width) * 3; i += 3) {
          to[i] = file_row[i + 2];
          to[i + 1] = file_row[i + 1];
          to[i + 2] = file_row[i];
        }
        continue;
      }
      convert_row(file_row, rgb, width, bits, palette);
      sink_row(&sink, bits == 24 ? file_row : rgb, nullptr, 0, r, width);
    }
  }
  if (status == kImageOk && compression != 0) {
    BmpRle rle{f, &sink, &palette, rgb, width, height, bits};
    status = decode_rle(&rle);
  }
  std::free(block);
  std::free(rgb);
  return status;
}

}  // namespace

int read_bmp_file(GlobalState *st, FILE *file, int target, int limit_width, int limit_height, int x, int y) {
  const int status = decode(st, file, target, limit_width, limit_height, x, y);
  if (status != kImageOk && target == 0) loaded_image_release(st);
  return status;
}

void read_bmp_image(GlobalState *st, const char *name, int *target, int *limit_width, int *limit_height, int *x,
                    int *y, int *status) {
  FILE *file = std::fopen(name, "rb");
  if (!file) {
    *status = kImageFileError;
    return;
  }
  *status = read_bmp_file(st, file, *target, *limit_width, *limit_height, *x, *y);
  std::fclose(file);
}
