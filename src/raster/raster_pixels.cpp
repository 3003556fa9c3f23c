// Pixel access to the raster: single pixels and rows written and read in
// palette indices or red, green, blue triples, with the transparent colour
// of image mode.  Every access is held to the raster: what lies outside is
// skipped when writing and reads as 0.
#include <cstdint>
#include <cstring>

#include "raster/raster.h"
#include "raster/raster_internal.h"

namespace {

// A transparent_colour of -1 means none is set, and no index then counts as transparent.
bool index_is_transparent(const OutputRecord *r, int index) {
  return r->transparent_colour != -1 && index == r->transparent_colour;
}

bool rgb_is_transparent(const OutputRecord *r, int red, int green, int blue) {
  return r->transparent_colour != -1 && red == r->transparent_rgb[0] && green == r->transparent_rgb[1] &&
         blue == r->transparent_rgb[2];
}

// index goes into the colour tables or the pixel byte without a range check; the callers here pass
// 0 to 255.
void store_index(OutputRecord *r, uint8_t *p, int index) {
  if (r->four_bytes_per_pixel) {
    p[0] = r->red[index];
    p[1] = r->green[index];
    p[2] = r->blue[index];
    p[3] = r->alpha;
  } else {
    p[0] = static_cast<uint8_t>(index);
  }
}

// A palette raster cannot hold the triple itself, so the nearest table entry is stored and reading
// back may give another colour.
void store_rgb(OutputRecord *r, uint8_t *p, int red, int green, int blue) {
  if (r->four_bytes_per_pixel) {
    p[0] = static_cast<uint8_t>(red);
    p[1] = static_cast<uint8_t>(green);
    p[2] = static_cast<uint8_t>(blue);
    p[3] = r->alpha;
  } else {
    p[0] = static_cast<uint8_t>(nearest_colour_index(r, red, green, blue));
  }
}

bool inside(const OutputRecord *r, int64_t x, int64_t y) {
  return x >= 0 && y >= 0 && x < r->area_width && y < r->area_height;
}

}  // namespace

void ras_write_pixel(GlobalState *st, const int *x, const int *y, const int *colour) {
  OutputRecord *r = st->output_record;
  if (!raster::has_raster(r)) return;
  // Drawing still pending has to reach the raster first, or it would land on top of this newer
  // pixel.
  ras_flush_pending(st);
  if (!inside(r, *x, *y)) return;
  uint8_t *p = raster::pixel_at(r, *x, *y);
  const int c = *colour;
  // A top byte of 1 marks a packed colour with red lowest: 0x01FF8000 gives red 0, green 128, blue
  // 255. Other values are cut to their low byte and taken as a palette index, so 256 means 0.
  if ((c >> 24) == 1) {
    const int red = c & 0xff, green = (c >> 8) & 0xff, blue = (c >> 16) & 0xff;
    if (!rgb_is_transparent(r, red, green, blue)) store_rgb(r, p, red, green, blue);
    return;
  }
  const int index = c & 0xff;
  if (!index_is_transparent(r, index)) store_index(r, p, index);
}

void ras_write_pixels(GlobalState *st, const uint8_t *pixels, const int *x, const int *y, const int *n,
                      const int *mode) {
  OutputRecord *r = st->output_record;
  if (!raster::has_raster(r)) return;
  ras_flush_pending(st);
  ras_write_row(r, pixels, *x, *y, *n, *mode);
}

// Works on the record directly and flushes nothing; ras_write_pixels does that before the call.
// Mode 0 takes one index byte per pixel, other modes three colour bytes.
void ras_write_row(OutputRecord *r, const uint8_t *pixels, int x, int y, int n, int mode) {
  if (!raster::has_raster(r) || n <= 0 || y < 0 || y >= r->area_height) return;
  const int step = mode == 0 ? 1 : 3;
  // Only the columns of the row that lie in the raster.
  int64_t first = x < 0 ? -int64_t{x} : 0;
  int64_t last = int64_t{n} - 1;
  // On a raster 100 wide, x = 95 and n = 10 cut last from 9 to 4, while x = -3 gives first = 3. A
  // row wholly outside leaves first above last, and the loop does not run.
  if (int64_t{x} + last >= r->area_width) last = int64_t{r->area_width} - 1 - x;
  for (int64_t i = first; i <= last; ++i) {
    const uint8_t *s = pixels + i * step;
    uint8_t *p = raster::pixel_at(r, static_cast<int>(x + i), y);
    if (mode == 0) {
      if (!index_is_transparent(r, s[0])) store_index(r, p, s[0]);
    } else if (!rgb_is_transparent(r, s[0], s[1], s[2])) {
      store_rgb(r, p, s[0], s[1], s[2]);
    }
  }
}

void ras_read_pixel(GlobalState *st, const int *x, const int *y, int *value, const int *mode) {
  *value = 0;
  OutputRecord *r = st->output_record;
  if (!raster::has_raster(r)) return;
  ras_flush_pending(st);
  if (!inside(r, *x, *y)) return;
  uint8_t scratch[4];
  const uint8_t *p = shown_pixel(r, raster::pixel_at(r, *x, *y), scratch);
  int red, green, blue;
  if (r->four_bytes_per_pixel) {
    red = p[0], green = p[1], blue = p[2];
  } else {
    red = r->red[p[0]], green = r->green[p[0]], blue = r->blue[p[0]];
  }
  // Mode 0 on a four-byte raster has to search the palette for the colour. Other modes pack it in
  // the form ras_write_pixel accepts: red 255, green 128, blue 0 gives 0x010080FF.
  if (*mode == 0)
    *value = r->four_bytes_per_pixel ? nearest_colour_index(r, red, green, blue) : p[0];
  else
    *value = 0x01000000 + blue * 65536 + green * 256 + red;
}

void ras_read_pixels(GlobalState *st, uint8_t *pixels, const int *x, const int *y, const int *w, const int *h,
                     const int *mode) {
  OutputRecord *r = st->output_record;
  // The sign of h only gives the direction; widening before the negation keeps even the smallest
  // int in range.
  const int64_t width = *w, rows = *h < 0 ? -int64_t{*h} : *h;
  if (width <= 0 || rows == 0) return;
  const int step = *mode == 0 ? 1 : 3;
  // Without a raster the rows are still cleared, so the caller gets zeros rather than old buffer
  // contents.
  const bool have = raster::has_raster(r);
  if (have) ras_flush_pending(st);
  uint8_t *out = pixels;
  const size_t row_out = size_t(width) * size_t(step);
  for (int64_t j = 0; j < rows; ++j, out += row_out) {
    // A negative h walks towards lower rows: y = 10 and h = -3 read rows 10, 9 and 8.
    const int64_t row = *h > 0 ? int64_t{*y} + j : int64_t{*y} - j;
    // The run of the row that lies inside the raster; 0 around it.
    int64_t c0 = 0, c1 = 0;
    if (have && row >= 0 && row < r->area_height) {
      c0 = *x < 0 ? (-int64_t{*x} < width ? -int64_t{*x} : width) : 0;
      // For width 10 on a raster 100 wide, x = 95 gives the run 0 to 5 and x = -3 the run 3 to 10,
      // end excluded. At x = 200 c1 comes out as -100 and is raised to c0, so the run is empty.
      c1 = int64_t{r->area_width} - *x < width ? int64_t{r->area_width} - *x : width;
      if (c1 < c0) c1 = c0;
    }
    std::memset(out, 0, size_t(c0) * size_t(step));
    std::memset(out + size_t(c1) * size_t(step), 0, size_t(width - c1) * size_t(step));
    if (c1 == c0) continue;
    const uint8_t *p = raster::pixel_at(r, static_cast<int>(*x + c0), static_cast<int>(row));
    uint8_t *o = out + size_t(c0) * size_t(step);
    const int64_t n = c1 - c0;
    if (r->four_bytes_per_pixel) {
      // Inside an open transparency group each pixel is shown composited.
      uint8_t scratch[4];
      if (step == 1) {
        for (int64_t i = 0; i < n; ++i, p += 4) {
          const uint8_t *q = shown_pixel(r, p, scratch);
          o[i] = static_cast<uint8_t>(nearest_colour_index(r, q[0], q[1], q[2]));
        }
      } else {
        for (int64_t i = 0; i < n; ++i, p += 4, o += 3) {
          const uint8_t *q = shown_pixel(r, p, scratch);
          o[0] = q[0];
          o[1] = q[1];
          o[2] = q[2];
        }
      }
    } else if (step == 1) {
      std::memcpy(o, p, size_t(n));
    } else {
      for (int64_t i = 0; i < n; ++i, o += 3) {
        o[0] = r->red[p[i]];
        o[1] = r->green[p[i]];
        o[2] = r->blue[p[i]];
      }
    }
  }
}

// Layouts 5 and 6 hold red first, 4 and 7 blue first; the fourth byte of each pixel is dropped.
// For other layouts rgb stays untouched.
void pixels_to_rgb(const uint8_t *source, uint8_t *rgb, int n, int layout) {
  if (layout == 5 || layout == 6) {
    for (int i = 0; i < n; ++i, source += 4, rgb += 3) std::memcpy(rgb, source, 3);
  } else if (layout == 4 || layout == 7) {
    for (int i = 0; i < n; ++i, source += 4, rgb += 3) {
      rgb[0] = source[2];
      rgb[1] = source[1];
      rgb[2] = source[0];
    }
  }
}
