// The in-memory raster's state and lifecycle: opening, cropping, the bounding
// box of the drawing, erase, the current colour, the palette, the
// nearest-colour search and the move/draw buffer.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "draw/output_record.h"
#include "raster/raster.h"
#include "raster/raster_internal.h"

using raster::Box;

namespace raster {

// Fills pixels x0 to x1 of row y, both ends included and in either order, after cutting them to b.
// No other bounds test follows, so b must lie within the raster. With b from 0 to 9, a span from
// 12 to -3 is swapped and cut to 0..9, ten pixels.
void pen_span(const OutputRecord *r, const Box &b, int y, int x0, int x1) {
  if (y < b.y0 || y > b.y1) return;
  if (x0 > x1) std::swap(x0, x1);
  if (x0 < b.x0) x0 = b.x0;
  if (x1 > b.x1) x1 = b.x1;
  if (x0 > x1) return;
  uint8_t *p = pixel_at(r, x0, y);
  const size_t n = static_cast<size_t>(x1 - x0) + 1;
  if (!r->four_bytes_per_pixel) {
    std::memset(p, r->colour_index, n);
    return;
  }
  // The alpha byte is stored as it stands, replacing the old pixel without blending.
  const uint8_t px[4] = {r->colour_rgb[0], r->colour_rgb[1], r->colour_rgb[2], r->alpha};
  for (size_t i = 0; i < n; ++i, p += 4) std::memcpy(p, px, 4);
}

}  // namespace raster

namespace {

// The fill of a fresh raster: white with alpha 0 on a white true-colour page,
// zeros otherwise.
void fill_fresh(uint8_t *buffer, size_t bytes, bool white_rgba) {
  if (!white_rgba) {
    std::memset(buffer, 0, bytes);
    return;
  }
  std::memset(buffer, 255, bytes);
  for (size_t i = 3; i < bytes; i += 4) buffer[i] = 0;
}

// Must agree with fill_fresh: a one-byte raster starts as index 0 even on a white page, so only
// four-byte pixels can have 255 as background.
int background_value(const OutputRecord *r) { return r->white_background && r->four_bytes_per_pixel ? 255 : 0; }

// Alpha is not compared, so a pixel drawn in exactly the background colour counts as undrawn.
bool pixel_drawn(const OutputRecord *r, const uint8_t *p, int bg) {
  if (!r->four_bytes_per_pixel) return p[0] != bg;
  return p[0] != bg || p[1] != bg || p[2] != bg;
}

}  // namespace

void ras_open(GlobalState *st, int *page_width, int *page_height, int *window_width, int *window_height,
              int *geometry_mode, int *background_mode, int true_colour, int *error) {
  OutputRecord *r = ensure_output_record(st);
  *error = 0;
  if (!r) {
    *error = 1;
    return;
  }
  r->is_screen = 0;
  const int bpp = true_colour == 1 ? 4 : 1;
  const bool white = *background_mode == 2;
  // Mode 0 overwrites the caller's window size, and a square page counts as portrait. In any other
  // mode the window size is input.
  if (*geometry_mode == 0) {
    const bool portrait = *page_width <= *page_height;
    *window_width = portrait ? 603 : 853;
    *window_height = portrait ? 853 : 603;
  }
  // The size is a product of caller-set numbers: taken in 64 bits, and a
  // raster beyond the 32-bit range of the row and size arithmetic is refused.
  const int64_t w = *window_width, h = *window_height;
  const int64_t row = w * bpp;
  // Testing row first keeps row * h within 64 bits. At 30000 by 20000, four bytes per pixel need
  // 2,400,000,000 bytes and are refused, while one byte per pixel needs 600,000,000 and passes.
  if (w < 1 || h < 1 || row > INT32_MAX || row * h > INT32_MAX) {
    *error = 1;
    return;
  }
  const size_t bytes = static_cast<size_t>(row * h);
  // Allocated before the old raster is freed, so on failure the record keeps its old pixels and
  // dimensions.
  auto *buffer = static_cast<uint8_t *>(std::malloc(bytes));
  if (!buffer) {
    *error = 1;
    return;
  }
  // A raster opened again replaces the old one and its group raster.
  std::free(r->main_raster);
  std::free(r->alpha_raster);
  r->alpha_raster = nullptr;
  r->four_bytes_per_pixel = bpp == 4;
  r->white_background = white;
  r->bits_per_pixel = bpp == 4 ? 32 : 8;
  r->area_width = static_cast<int32_t>(w);
  r->area_height = static_cast<int32_t>(h);
  r->row_bytes = static_cast<int32_t>(row);
  r->main_raster = r->current_raster = buffer;
  r->draw_target = 1;
  fill_fresh(buffer, bytes, white && bpp == 4);
  r->clip_x1 = 0;
  r->clip_y1 = 0;
  r->clip_x2 = static_cast<int32_t>(w - 1);
  r->clip_y2 = static_cast<int32_t>(h - 1);
}

void ras_crop(GlobalState *st, int x, int y, int w, int h, int *status) {
  *status = 0;
  OutputRecord *r = st->output_record;
  if (!r || !r->main_raster) {
    *status = -3;
    return;
  }
  // Queued points use the coordinates of the uncropped raster, so they must be drawn before it is
  // replaced.
  ras_flush_pending(st);
  const int64_t W = r->area_width, H = r->area_height;
  if (w < 1 || h < 1 || x < 0 || y < 0 || x >= W || y >= H || int64_t{x} + w > W || int64_t{y} + h > H) {
    *status = -3;
    return;
  }
  // Rows have no padding, so a row length equal to the width means one byte per pixel: width 100
  // gives 100 or 400.
  const int bpp = r->row_bytes == r->area_width ? 1 : 4;
  const size_t row = static_cast<size_t>(w) * bpp;
  auto *buffer = static_cast<uint8_t *>(std::malloc(row * static_cast<size_t>(h)));
  if (!buffer) {
    *status = -2;
    return;
  }
  for (int j = 0; j < h; ++j) {
    const uint8_t *from = r->main_raster + static_cast<size_t>(y + j) * static_cast<size_t>(r->row_bytes) +
                          static_cast<size_t>(x) * bpp;
    std::memcpy(buffer + static_cast<size_t>(j) * row, from, row);
  }
  std::free(r->main_raster);
  // The group raster had the old size; the next group makes a new one.
  std::free(r->alpha_raster);
  r->alpha_raster = nullptr;
  // current_raster must move as well, or it would still point into the freed buffer.
  r->main_raster = r->current_raster = buffer;
  r->area_width = w;
  r->area_height = h;
  r->row_bytes = static_cast<int32_t>(row);
  r->clip_x2 = w - 1;
  r->clip_y2 = h - 1;
}

// Two passes shrink the box from opposite sides, each row being searched only beyond the best edge
// so far. With pixels at (5,2) and (3,7), the downward pass sets left 5 and top 2, then left 3;
// the upward pass sets right 3 and bottom 7, then right 5.
void ras_bounding_box(GlobalState *st, int *x0, int *y0, int *x1, int *y1) {
  OutputRecord *r = st->output_record;
  *x0 = r ? r->area_width : 0;
  *y0 = r ? r->area_height : 0;
  *x1 = *y1 = -1;
  if (!raster::has_raster(r)) return;
  ras_flush_pending(st);
  const int W = r->area_width, H = r->area_height, bg = background_value(r);
  int found_row = -1;
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W && x < *x0; ++x) {
      if (pixel_drawn(r, raster::pixel_at(r, x, y), bg)) {
        *x0 = x;
        if (found_row < 0) found_row = y;
        break;
      }
    }
  }
  if (found_row < 0) return;
  *y0 = found_row;
  for (int y = H - 1; y >= 0; --y) {
    for (int x = W - 1; x > *x1; --x) {
      if (pixel_drawn(r, raster::pixel_at(r, x, y), bg)) {
        *x1 = x;
        if (*y1 < 0) *y1 = y;
        break;
      }
    }
  }
}

// The pointer is borrowed and goes stale after ras_open, ras_crop or ras_free. Points still queued
// by ras_vector are not yet in these pixels.
uint8_t *ras_current_buffer(GlobalState *st) { return st->output_record ? st->output_record->current_raster : nullptr; }

void ras_erase(GlobalState *st) {
  OutputRecord *r = st->output_record;
  if (!raster::has_raster(r)) return;
  // Drawn first so that the queued lines are erased too, instead of appearing later on the fresh
  // page.
  ras_flush_pending(st);
  fill_fresh(r->current_raster, static_cast<size_t>(r->row_bytes) * static_cast<size_t>(r->area_height),
             r->white_background && r->four_bytes_per_pixel);
}

void ras_set_colour(GlobalState *st, int colour) {
  OutputRecord *r = ensure_output_record(st);
  if (!r) return;
  // The queued points belong to the old colour and must be drawn before it changes.
  ras_flush_pending(st);
  r->colour = static_cast<uint32_t>(colour);
  // A top byte of 1 marks a direct colour with red lowest: 0x01FF8000 is red 0, green 128, blue
  // 255. Any other value is a palette index taken from the low eight bits.
  if ((colour >> 24) == 1) {
    r->colour_rgb[0] = static_cast<uint8_t>(colour & 0xff);
    r->colour_rgb[1] = static_cast<uint8_t>((colour >> 8) & 0xff);
    r->colour_rgb[2] = static_cast<uint8_t>((colour >> 16) & 0xff);
    if (r->four_bytes_per_pixel) return;
    const int i = nearest_colour_index(r, r->colour_rgb[0], r->colour_rgb[1], r->colour_rgb[2]);
    r->colour_index = static_cast<uint8_t>(i);
    // A palette raster can show only its entries, so the requested colour gives way to the one
    // found.
    r->colour_rgb[0] = r->red[i];
    r->colour_rgb[1] = r->green[i];
    r->colour_rgb[2] = r->blue[i];
    return;
  }
  const int i = colour & 0xff;
  r->colour_index = static_cast<uint8_t>(i);
  r->colour_rgb[0] = r->red[i];
  r->colour_rgb[1] = r->green[i];
  r->colour_rgb[2] = r->blue[i];
}

void ras_load_colour_table(GlobalState *st, int kind, const int *table) {
  OutputRecord *r = st->output_record;
  if (!r) return;
  // These sizes must match the last index in nearest_colour_index. Entries beyond n keep their
  // earlier values.
  const int n = kind == 0 ? 9 : kind == 7 ? 16 : 256;
  r->table_kind = static_cast<uint8_t>(kind);
  for (int i = 0; i < n; ++i) {
    // Red is the high byte here, the reverse of ras_set_colour: 0xFF8000 is red 255, green 128,
    // blue 0.
    r->red[i] = static_cast<uint8_t>((table[i] >> 16) & 0xff);
    r->green[i] = static_cast<uint8_t>((table[i] >> 8) & 0xff);
    r->blue[i] = static_cast<uint8_t>(table[i] & 0xff);
  }
}

int nearest_colour_index(const OutputRecord *r, int red, int green, int blue) {
  const int last = r->table_kind == 0 ? 8 : r->table_kind == 7 ? 15 : 255;
  auto is = [r](int i, int v) { return r->red[i] == v && r->green[i] == v && r->blue[i] == v; };
  // Pure black and white try both ends of the table first, so a duplicate in the middle is not
  // preferred.
  if (red == 0 && green == 0 && blue == 0) {
    if (is(0, 0)) return 0;
    if (is(last, 0)) return last;
  } else if (red == 255 && green == 255 && blue == 255) {
    if (is(0, 255)) return 0;
    if (is(last, 255)) return last;
  }
  int best = 1000, best_index = 0;
  // The scan direction settles ties, since only a smaller distance replaces the best: the lowest
  // index wins when blue is above 0, the highest when it is 0.
  const int step = blue > 0 ? 1 : -1;
  for (int k = 0, i = blue > 0 ? 0 : last; k <= last; ++k, i += step) {
    const int d = std::abs(red - r->red[i]) + std::abs(green - r->green[i]) + std::abs(blue - r->blue[i]);
    if (d == 0) return i;
    if (d < best) {
      best = d;
      best_index = i;
    }
  }
  return best_index;
}

void ras_free(GlobalState *st) {
  OutputRecord *r = st->output_record;
  if (!r) return;
  std::free(r->main_raster);
  std::free(r->alpha_raster);
  r->main_raster = nullptr;
  r->alpha_raster = nullptr;
  r->current_raster = nullptr;
}

void ras_vector(GlobalState *st, int x, int y, int pen) {
  OutputRecord *r = st->output_record;
  if (!r) return;
  int &n = r->raster_count;
  if (pen == 2) {
    // A repeated point is not stored, but the flag below is still cleared, so a move to (4,4) and
    // a draw to (4,4) leave one point that is later drawn as a dot. A draw with no earlier point
    // stores nothing.
    if (n > 0 && (x != r->raster_x[n - 1] || y != r->raster_y[n - 1])) {
      r->raster_x[n] = x;
      r->raster_y[n] = y;
      ++n;
    }
    r->raster_line_carried = 0;
    // At 100 points the code falls through: the run is drawn and its last point starts the next
    // one, so the line stays joined.
    if (n < 100) return;
  }
  if (n > 1 || (n == 1 && r->raster_line_carried == 0)) ras_draw_polyline(r, r->raster_x, r->raster_y, n);
  r->raster_x[0] = x;
  r->raster_y[0] = y;
  n = 1;
  r->raster_line_carried = 1;
}

void ras_flush_pending(GlobalState *st) {
  OutputRecord *r = st->output_record;
  if (!r) return;
  int &n = r->raster_count;
  // A lone carried point is only the pen position, so flushing twice draws nothing more.
  if (n == 0 || (n == 1 && r->raster_line_carried)) return;
  ras_draw_polyline(r, r->raster_x, r->raster_y, n);
  // n refers to raster_count itself, so the last point must be copied before n becomes 1.
  r->raster_x[0] = r->raster_x[n - 1];
  r->raster_y[0] = r->raster_y[n - 1];
  r->raster_line_carried = 1;
  n = 1;
}
