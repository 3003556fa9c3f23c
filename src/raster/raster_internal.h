// Helpers shared by the raster's drawing files: pixel addressing, the pen
// pixel, and the boxes every write is held to.  A write never leaves the
// raster: each box is cut to the raster's own bounds, whatever clip rectangle
// a caller has sent.
#pragma once

#include <cstddef>
#include <cstdint>

#include "draw/output_record.h"

namespace raster {

// Inclusive pixel rectangle; empty when x0 > x1 or y0 > y1.
struct Box {
  int x0, y0, x1, y1;
  bool contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
  bool empty() const { return x0 > x1 || y0 > y1; }
};

inline bool has_raster(const OutputRecord *r) {
  return r && r->current_raster && r->area_width > 0 && r->area_height > 0;
}

inline Box raster_box(const OutputRecord *r) {
  if (!has_raster(r)) return Box{0, 0, -1, -1};
  return Box{0, 0, r->area_width - 1, r->area_height - 1};
}

// The clip rectangle within the raster ("inside" of the drawing routines).
inline Box clip_box(const OutputRecord *r) {
  Box b = raster_box(r);
  if (r->clip_x1 > b.x0) b.x0 = r->clip_x1;
  if (r->clip_y1 > b.y0) b.y0 = r->clip_y1;
  if (r->clip_x2 < b.x1) b.x1 = r->clip_x2;
  if (r->clip_y2 < b.y1) b.y1 = r->clip_y2;
  return b;
}

// The box of the routines that clip only while clipping is on: the clip
// rectangle then, the raster's bounds otherwise.
inline Box flag_box(const OutputRecord *r) { return r->clipping_on ? clip_box(r) : raster_box(r); }

inline int bytes_per_pixel(const OutputRecord *r) { return r->four_bytes_per_pixel ? 4 : 1; }

inline uint8_t *pixel_at(const OutputRecord *r, int x, int y) {
  return r->current_raster + static_cast<size_t>(y) * static_cast<size_t>(r->row_bytes) +
         static_cast<size_t>(x) * static_cast<size_t>(bytes_per_pixel(r));
}

// The pen pixel: the colour index, or red, green, blue and the alpha of drawing.
inline void put_pen(const OutputRecord *r, int x, int y) {
  uint8_t *p = pixel_at(r, x, y);
  if (r->four_bytes_per_pixel) {
    p[0] = r->colour_rgb[0];
    p[1] = r->colour_rgb[1];
    p[2] = r->colour_rgb[2];
    p[3] = r->alpha;
  } else {
    p[0] = r->colour_index;
  }
}

inline void put_pen_checked(const OutputRecord *r, const Box &b, int x, int y) {
  if (b.contains(x, y)) put_pen(r, x, y);
}

// True while fills are blended: they go into the pixels of a transparency
// group below full opacity, and each group is blended over the picture on
// its own.  A pixel on an edge that two fills share must then be painted by
// one of them only, or it is blended twice: the fills leave out the right
// end of each span and their top row (the scan-line fill leaves out the top
// row always).  Opaque drawing keeps its pixels as they are.
inline bool blended_fills(const OutputRecord *r) {
  return r->draw_target == 2 && r->current_raster == r->alpha_raster && r->alpha != 255;
}

// Pen pixels x0..x1 of row y, cut to the box.
void pen_span(const OutputRecord *r, const Box &b, int y, int x0, int x1);

// A double as an int, truncated toward zero and held well inside the int
// range, so that pixel arithmetic on it cannot overflow.
inline int clamp_trunc(double v) {
  constexpr double kLimit = 1073741823.0;
  if (!(v > -kLimit)) return v != v ? 0 : -1073741823;
  if (v >= kLimit) return 1073741823;
  return static_cast<int>(v);
}

}  // namespace raster
