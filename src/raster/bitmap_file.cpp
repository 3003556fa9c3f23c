// The library's own bitmap file: an 80-byte text header ("!Bitmap KELVOR ",
// a kind word and nine numbers of five characters) followed by the pixel
// rows from the top.  The raster writes the kind "VIRT "; the reader takes
// files of every kind and checks each header number before it trusts it.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "kernel/kernel.h"
#include "raster/raster.h"
#include "raster/raster_internal.h"

namespace {

constexpr char kMagic[] = "!Bitmap KELVOR ";
constexpr const char *kKinds[5] = {"GL   ", "WIN  ", "VIRT ", "X11  ", "OSX  "};
// A header number has five characters.
constexpr int kFieldMax = 99999;

// The colour-offset mapping of layout 0: 0 for v - offset = 0, else
// 2 (v - offset) - 1, kept to a byte.
inline uint8_t offset_index(int v, int offset) {
  const int k = v - offset;
  return static_cast<uint8_t>(k == 0 ? 0 : 2 * k - 1);
}

}  // namespace

// The header numbers a reader can rely on: a width and height, a row length
// that holds the row's pixels, a pixel layout and a colour offset, each in
// its range.
bool image_file_header_valid(const int h[9]) {
  const int bits = h[4];
  if (bits != 8 && bits != 24 && bits != 32) return false;
  if (h[0] < 1 || h[0] > kFieldMax || h[1] < 1 || h[1] > kFieldMax) return false;
  if (h[3] > kFieldMax || int64_t{h[3]} < int64_t{h[0]} * (bits / 8)) return false;
  return h[7] >= 0 && h[7] <= 7 && h[8] >= 0 && h[8] <= 255;
}

namespace {

// Reads exactly n bytes; false on a short file.
bool read_exactly(FILE *f, uint8_t *buffer, size_t n) { return std::fread(buffer, 1, n, f) == n; }

}  // namespace

void image_file_header_write(FILE *file, const int fields[9], int kind) {
  char header[81];
  std::memset(header, ' ', 80);
  header[80] = '\0';
  std::memcpy(header, kMagic, 15);
  std::memcpy(header + 15, kind >= 0 && kind <= 4 ? kKinds[kind] : "     ", 5);
  for (int k = 0; k < 9; ++k) {
    char number[16];
    const int n = std::snprintf(number, sizeof number, "%5d", fields[k]);
    // A number wider than its five characters keeps only its first five.
    std::memcpy(header + 20 + 6 * k, number, n > 5 ? 5 : static_cast<size_t>(n));
  }
  std::fwrite(header, 1, 80, file);
}

int image_file_header_read(FILE *file, int fields[9]) {
  char header[81];
  if (std::fread(header, 1, 80, file) != 80) return 1;
  header[80] = '\0';
  if (std::memcmp(header, kMagic, 14) != 0) return 1;
  char numbers[61];
  std::memcpy(numbers, header + 20, 60);
  numbers[60] = '\0';
  for (int k = 0; k < 9; ++k) fields[k] = nth_word_integer(numbers, k + 1);
  return 0;
}

int ras_write_bitmap_file(OutputRecord *r, FILE *file) {
  if (!r || !r->main_raster) return 1;
  const bool rgba = r->four_bytes_per_pixel;
  const int w = r->area_width, h = r->area_height;
  const int64_t row = int64_t{w} * (rgba ? 3 : 1);
  // A raster whose numbers do not fit the header's five characters cannot
  // be written as this file.
  if (row > kFieldMax || h > kFieldMax) return 1;
  const int fields[9] = {w, h, rgba ? 24 : 8, static_cast<int>(row), rgba ? 24 : 8, 32, 0, rgba ? 5 : 1, 0};
  image_file_header_write(file, fields, 2);
  if (!rgba) {
    std::fwrite(r->main_raster, 1, static_cast<size_t>(w) * static_cast<size_t>(h), file);
    return 0;
  }
  auto *buffer = static_cast<uint8_t *>(std::malloc(static_cast<size_t>(row)));
  if (!buffer) return 2;
  for (int y = 0; y < h; ++y) {
    pixels_to_rgb(r->main_raster + static_cast<size_t>(y) * static_cast<size_t>(r->row_bytes), buffer, w, 5);
    std::fwrite(buffer, 1, static_cast<size_t>(row), file);
  }
  std::free(buffer);
  return 0;
}

int ras_read_bitmap_file(OutputRecord *r, const char *name) {
  FILE *f = std::fopen(name, "rb");
  if (!f) return 1;
  return ras_read_bitmap_stream(r, f);
}

int ras_read_bitmap_stream(OutputRecord *r, FILE *f) {
  int h[9];
  if (image_file_header_read(f, h) != 0 || !image_file_header_valid(h) || !raster::has_raster(r)) {
    std::fclose(f);
    return 3;
  }
  const int fw = h[0], fh = h[1], bits = h[4], layout = h[7], offset = h[8];
  const size_t frow = static_cast<size_t>(h[3]);
  const int W = r->area_width, H = r->area_height;
  const bool rgba = r->four_bytes_per_pixel;
  const int rows = fh < H ? fh : H;
  int status = 0;

  if (static_cast<int64_t>(frow) == r->row_bytes && fh == H && bits == 8 && !rgba) {
    // The whole picture in one piece.
    const size_t bytes = frow * static_cast<size_t>(H);
    if (!read_exactly(f, r->current_raster, bytes)) status = 3;
    if (status == 0 && layout == 0)
      for (size_t i = 0; i < bytes; ++i) r->current_raster[i] = offset_index(r->current_raster[i], offset);
    std::fclose(f);
    return status;
  }

  uint8_t *buffer = static_cast<uint8_t *>(std::malloc(frow));
  if (!buffer) {
    std::fclose(f);
    return 2;
  }
  if (((bits == 8 && !rgba) || (bits == 24 && rgba)) && fw <= W) {
    // Rows of the raster's own kind, stored from column 0: the file row's
    // pixels, not its padding.
    for (int y = 0; y < rows; ++y) {
      if (!read_exactly(f, buffer, frow)) {
        status = 3;
        break;
      }
      uint8_t *p = r->current_raster + static_cast<size_t>(y) * static_cast<size_t>(r->row_bytes);
      if (bits == 8) {
        for (int x = 0; x < fw; ++x) p[x] = layout == 0 ? offset_index(buffer[x], offset) : buffer[x];
      } else {
        for (int x = 0; x < fw; ++x, p += 4) {
          std::memcpy(p, buffer + 3 * static_cast<size_t>(x), 3);
          p[3] = r->alpha;
        }
      }
    }
    std::free(buffer);
    std::fclose(f);
    return status;
  }

  // Any other file: converted pixel by pixel through the row writer, so
  // that the transparent colour and the alpha of drawing apply.
  const int n = fw < W ? fw : W;
  const int mode = bits >= 24 ? 1 : 0;
  uint8_t *rgb = nullptr;
  if (bits == 32) {
    rgb = static_cast<uint8_t *>(std::malloc(3 * static_cast<size_t>(n)));
    if (!rgb) {
      std::free(buffer);
      std::fclose(f);
      return 2;
    }
  }
  for (int y = 0; y < rows; ++y) {
    if (!read_exactly(f, buffer, frow)) {
      status = 3;
      break;
    }
    const uint8_t *pixels = buffer;
    if (bits == 8 && layout == 0) {
      for (int x = 0; x < fw; ++x) buffer[x] = offset_index(buffer[x], offset);
    } else if (bits == 32) {
      pixels_to_rgb(buffer, rgb, n, layout < 4 ? 4 : layout);
      pixels = rgb;
    }
    ras_write_row(r, pixels, 0, y, n, mode);
  }
  std::free(rgb);
  std::free(buffer);
  std::fclose(f);
  return status;
}

void ras_image_file(GlobalState *st, FILE *file, const char *name, const int *mode, int *status) {
  *status = 0;
  OutputRecord *r = st->output_record;
  if (r) ras_flush_pending(st);
  if (*mode == 0)
    *status = file ? ras_write_bitmap_file(r, file) : 1;
  else
    *status = name ? ras_read_bitmap_file(r, name) : 1;
}

int bitmap_fuzz_entry(const uint8_t *data, size_t size) {
  // The first byte chooses the raster: its low bit true colour, the next
  // bits a width and height of 1 to 8 pixels; the rest is the file.
  if (size < 1) return -1;
  const int w = 1 + ((data[0] >> 1) & 7), h = 1 + ((data[0] >> 4) & 7);
  const bool rgba = data[0] & 1;
  auto *r = static_cast<OutputRecord *>(std::calloc(1, sizeof(OutputRecord)));
  if (!r) return -1;
  r->area_width = w;
  r->area_height = h;
  r->row_bytes = w * (rgba ? 4 : 1);
  r->four_bytes_per_pixel = rgba;
  r->table_kind = 3;
  r->transparent_colour = data[0] & 8 ? 5 : -1;
  r->alpha = 255;
  for (int i = 0; i < 256; ++i) {
    r->red[i] = static_cast<uint8_t>(i);
    r->green[i] = static_cast<uint8_t>(255 - i);
    r->blue[i] = static_cast<uint8_t>(i * 7);
  }
  // A buffer of exactly the raster's size, so that any write past it shows.
  r->main_raster = r->current_raster =
      static_cast<uint8_t *>(std::calloc(static_cast<size_t>(r->row_bytes) * h, 1));
  FILE *f = size > 1 ? fmemopen(const_cast<uint8_t *>(data + 1), size - 1, "rb") : std::tmpfile();
  int status = -1;
  if (f && r->main_raster)
    status = ras_read_bitmap_stream(r, f);
  else if (f)
    std::fclose(f);
  std::free(r->main_raster);
  std::free(r);
  return status;
}
