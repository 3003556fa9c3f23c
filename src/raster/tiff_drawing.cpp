// wtiff: draws a TIFF file of the library's own layout (little-endian,
// uncompressed, one row per strip, palette or RGB) pixel row by pixel row
// through image mode; tiforg and tifwin place it and cut a window from it.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "kernel/kernel.h"
#include "raster/file_inclusion.h"
#include "raster/raster.h"

namespace {

uint16_t le16(const uint8_t *p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t le32(const uint8_t *p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }

bool read_bytes(FILE *f, void *to, size_t n) { return std::fread(to, 1, n, f) == n; }

struct OwnTiff {
  int width, height;
  bool rgb;
  bool grey;  // photometric 0 or 1: a bilevel or greyscale file, no palette
  int entries;
};

// Reads the header and the directory up to the next-directory offset;
// false when the file is not of the own layout.
bool read_directory(FILE *f, OwnTiff *t) {
  uint8_t head[10];
  if (!read_bytes(f, head, 4) || head[0] != 'I') return false;
  if (!read_bytes(f, head + 4, 6)) return false;
  t->entries = le16(head + 8);
  if (t->entries != 10 && t->entries != 11 && t->entries != 13 && t->entries != 14) return false;
  t->width = t->height = 0;
  t->rgb = t->grey = false;
  for (int e = 0; e < t->entries; ++e) {
    uint8_t entry[12];
    if (!read_bytes(f, entry, 12)) return false;
    const int tag = le16(entry), value = le16(entry + 8);
    if (tag == 256) t->width = value;
    if (tag == 257) t->height = value;
    if (tag == 262 && value == 2) t->rgb = true;
    if (tag == 262 && value <= 1) t->grey = true;
  }
  // Files other than RGB are drawn as palette files from their ColorMap, one
  // byte per pixel: a bilevel or greyscale file (rtiff after imgfmt("BIL"))
  // has neither, and its rows must not replace the colour table.
  if (t->grey || (t->rgb && (t->entries == 11 || t->entries == 14))) return false;
  uint8_t next[4];
  return read_bytes(f, next, 4) && le32(next) == 0;
}

}  // namespace

void wtiff(const char *cfil) {
  GlobalState *st = enter_routine(1, 3, "wtiff");
  if (!st) return;
  KeepRoutineName keep(st);
  const int d = st->device_code;
  if (!is_screen_window(d) && !is_postscript_or_pdf(d) && !is_raster(d)) {
    warn(st, 40);
    return;
  }
  FILE *f = cfil ? std::fopen(cfil, "rb") : nullptr;
  if (!f) {
    warn(st, 36);
    return;
  }
  OwnTiff t{};
  // A file of the layout without a picture has nothing to draw either.
  if (!read_directory(f, &t) || t.width < 1 || t.height < 1) {
    warn(st, 56);
    std::fclose(f);
    return;
  }
  const int h = t.height, w = t.width;
  long skip = 4L * h + (t.entries >= 13 ? 4L : 2L) * h + (t.entries == 11 ? 0 : 16);
  if (t.rgb) skip += 6;
  std::fseek(f, skip, SEEK_CUR);
  if (!t.rgb) {
    auto *fractions = static_cast<double *>(std::calloc(768, sizeof(double)));
    if (!fractions) {
      warn(st, 53);
      std::fclose(f);
      return;
    }
    uint8_t raw[1536] = {};
    (void)read_bytes(f, raw, sizeof raw);
    for (int i = 0; i < 768; ++i) fractions[i] = le16(raw + 2 * i) / 65535.0;
    myvlt(fractions, fractions + 256, fractions + 512, 256);
    std::free(fractions);
  }
  const int bytes_per_pixel = t.rgb ? 3 : 1;
  auto *row = static_cast<uint8_t *>(std::calloc(size_t(w), size_t(bytes_per_pixel)));
  if (!row) {
    warn(st, 53);
    std::fclose(f);
    return;
  }
  const int saved_mode = st->pixel_colour_mode;
  if (t.rgb) st->pixel_colour_mode = 1;
  int first = 0, last = h, x = 0, length = w;
  if (st->tiff_window_set) {
    const int *win = st->tiff_window;
    first = win[1];
    last = int64_t(win[1]) + win[3] < h ? win[1] + win[3] : h;
    x = win[0];
    length = int64_t(win[0]) + win[2] > w ? w - win[0] : win[2];
    // A window that starts right of the picture leaves nothing to draw.
    if (x >= w) last = 0;
  }
  imgini();
  if (st->image_mode_open) {
    for (int r = 0; r < last; ++r) {
      (void)read_bytes(f, row, size_t(w) * bytes_per_pixel);
      // Rows below the end of the int range lie off every page.
      const int64_t y = int64_t{st->tiff_origin[1]} + (r - first);
      if (r >= first && y <= INT_MAX)
        wpxrow(row + size_t(x) * bytes_per_pixel, st->tiff_origin[0], static_cast<int>(y), length);
    }
    imgfin();
  }
  st->pixel_colour_mode = saved_mode;
  std::fclose(f);
  std::free(row);
}

void tiforg(int nx, int ny) {
  GlobalState *st = enter_query("tiforg");
  if (nx < 0 || ny < 0) {
    warn_detail_integer(st, 2, nx < ny ? nx : ny);
    return;
  }
  st->tiff_origin[0] = nx;
  st->tiff_origin[1] = ny;
}

void tifwin(int nx, int ny, int nw, int nh) {
  GlobalState *st = enter_query("tifwin");
  if (nx < 0 || ny < 0) {
    warn_detail_integer(st, 2, nx < ny ? nx : ny);
  } else if (nw < 1 || nh < 1) {
    warn_detail_integer(st, 2, nw < nh ? nw : nh);
  } else {
    st->tiff_window_set = 1;
    st->tiff_window[0] = nx;
    st->tiff_window[1] = ny;
    st->tiff_window[2] = nw;
    st->tiff_window[3] = nh;
  }
}
