// The raster entries of the filled primitives: rectangles, points, polygons,
// the 24 marker symbols and flat triangles.
#include <cstdint>
#include <initializer_list>

#include "raster/raster.h"
#include "raster/raster_internal.h"

using raster::Box;
using raster::clip_box;
using raster::pen_span;

namespace {

// Makes a colour word the pen of the record for one primitive and puts the
// current colour back afterwards.
class ColourWordPen {
 public:
  // A top byte of 1 marks packed components with red lowest: 0x010000ff gives red 255, green 0,
  // blue 0. Any other word is a table index taken from its low byte, so 0x105 selects entry 5. The
  // old index and components are saved before either is changed.
  ColourWordPen(OutputRecord *r, int colour) : r_(r), index_(r->colour_index) {
    for (int i = 0; i < 3; ++i) rgb_[i] = r->colour_rgb[i];
    if ((colour >> 24) == 1) {
      const int red = colour & 0xff, green = (colour >> 8) & 0xff, blue = (colour >> 16) & 0xff;
      r->colour_rgb[0] = static_cast<uint8_t>(red);
      r->colour_rgb[1] = static_cast<uint8_t>(green);
      r->colour_rgb[2] = static_cast<uint8_t>(blue);
      // put_pen writes just the index on a one-byte raster, so the components must be matched to a
      // table entry there; a four-byte raster takes them directly.
      if (!r->four_bytes_per_pixel) r->colour_index = static_cast<uint8_t>(nearest_colour_index(r, red, green, blue));
    } else {
      const int i = colour & 0xff;
      r->colour_index = static_cast<uint8_t>(i);
      r->colour_rgb[0] = r->red[i];
      r->colour_rgb[1] = r->green[i];
      r->colour_rgb[2] = r->blue[i];
    }
  }
  // Runs on scope exit, so a primitive's colour lasts only as long as the pen object in its entry.
  ~ColourWordPen() {
    r_->colour_index = index_;
    for (int i = 0; i < 3; ++i) r_->colour_rgb[i] = rgb_[i];
  }
  ColourWordPen(const ColourWordPen &) = delete;
  ColourWordPen &operator=(const ColourWordPen &) = delete;

 private:
  OutputRecord *r_;
  uint8_t index_;
  uint8_t rgb_[3];
};

// Null means there is nothing to draw on and the entry must return. The flush comes before the
// record is handed out, and so before the entry's own pixels.
OutputRecord *drawing_record(GlobalState *st) {
  OutputRecord *r = st->output_record;
  if (!raster::has_raster(r)) return nullptr;
  ras_flush_pending(st);
  return r;
}

void polyline(OutputRecord *r, const int *xs, const int *ys, int n) { ras_draw_polyline(r, xs, ys, n); }

// Holds at most 9 points, the length of the closed octagon. The overflow result can be dropped,
// since 9 edges cannot reach the fill's limit of 99 crossings in a row.
void filled(OutputRecord *r, const int *xs, const int *ys, int n) {
  double dx[9], dy[9];
  for (int i = 0; i < n; ++i) {
    dx[i] = xs[i];
    dy[i] = ys[i];
  }
  int overflow = 0;
  ras_scanline_fill(r, dx, dy, n, &overflow);
}

bool listed(int n, std::initializer_list<int> symbols) {
  for (int s : symbols)
    if (s == n) return true;
  return false;
}

}  // namespace

void ras_fill_rect(GlobalState *st, int x0, int y0, int x1, int y1, int colour) {
  OutputRecord *r = drawing_record(st);
  if (!r) return;
  // Cut to the clip rectangle while clipping is on; to the raster's own
  // bounds always, so that no rectangle reaches outside the buffer.
  const Box b = raster::flag_box(r);
  if (x0 < b.x0) x0 = b.x0;
  if (y0 < b.y0) y0 = b.y0;
  if (x1 > b.x1) x1 = b.x1;
  if (y1 > b.y1) y1 = b.y1;
  // Corners are not swapped: a rectangle with x0 > x1 or y0 > y1 draws nothing, just like one the
  // cut has emptied.
  if (x0 > x1 || y0 > y1) return;
  ColourWordPen pen(r, colour);
  for (int y = y0; y <= y1; ++y) pen_span(r, b, y, x0, x1);
}

void ras_point(GlobalState *st, int x, int y, int colour) {
  OutputRecord *r = drawing_record(st);
  if (!r) return;
  // The clip rectangle holds here even while clipping_on is 0, unlike in ras_fill_rect. One pixel
  // is written whatever the line width.
  const Box b = clip_box(r);
  if (!b.contains(x, y)) return;
  ColourWordPen pen(r, colour);
  raster::put_pen(r, x, y);
}

// Takes no colour word and paints with the record's current pen. The overflow flag is cleared
// first so that it is defined even without a raster; it becomes 1 when a row has more than 99
// crossings.
void ras_fill_polygon(GlobalState *st, double *xs, double *ys, int *n, int *overflow) {
  *overflow = 0;
  OutputRecord *r = drawing_record(st);
  if (!r) return;
  ras_scanline_fill(r, xs, ys, *n, overflow);
}

// A marker is built from strokes, and one number may match several blocks: 8 is the upright cross
// plus the diagonal one, 14 the square plus a triangle. Numbers outside 0..23 draw nothing.
void ras_symbol(GlobalState *st, int n, int x, int y, int size) {
  OutputRecord *r = drawing_record(st);
  if (!r || n < 0 || n > 23) return;
  // Centres and sizes far beyond any raster are held where their arithmetic
  // cannot overflow; such markers lie outside the raster either way.
  constexpr int kFar = 1 << 28;
  x = x < -kFar ? -kFar : x > kFar ? kFar : x;
  y = y < -kFar ? -kFar : y > kFar ? kFar : y;
  size = size < -kFar ? -kFar : size > kFar ? kFar : size;
  // Both halvings truncate, so sizes 20 and 21 both give h = 10 and q = 5.
  const int h = size / 2, q = h / 2;
  const uint8_t clipping = r->clipping_on;
  // ras_draw_polyline and the spans consult this flag, while the disc and polygon fills clip
  // regardless. Setting it keeps outline and filling within the same rectangle; the end of the
  // routine puts it back, so no return may be added in between.
  r->clipping_on = 1;
  if (listed(n, {3, 8, 9, 10, 12})) {
    const int ax[2] = {x - h, x + h}, ay[2] = {y, y};
    const int bx[2] = {x, x}, by[2] = {y - h, y + h};
    polyline(r, ax, ay, 2);
    polyline(r, bx, by, 2);
  }
  if (listed(n, {4, 7, 8, 13})) {
    const int ax[2] = {x - h, x + h}, ay[2] = {y - h, y + h};
    const int bx[2] = {x - h, x + h}, by[2] = {y + h, y - h};
    polyline(r, ax, ay, 2);
    polyline(r, bx, by, 2);
  }
  if (listed(n, {0, 7, 12, 14, 16})) {
    // The first corner is repeated to close the outline. For wide lines, equal end points also
    // make ras_wide_line join the ends instead of capping them.
    const int px[5] = {x - h, x + h, x + h, x - h, x - h}, py[5] = {y - h, y - h, y + h, y + h, y - h};
    polyline(r, px, py, 5);
    // The scan-line fill leaves out its top row, which the outline drawn just before supplies.
    if (n == 16) filled(r, px, py, 5);
  }
  if (listed(n, {1, 10, 13, 17})) {
    const int px[9] = {x - q, x + q, x + h, x + h, x + q, x - q, x - h, x - h, x - q};
    const int py[9] = {y - h, y - h, y - q, y + q, y + h, y + h, y + q, y - q, y - h};
    polyline(r, px, py, 9);
    if (n == 17) filled(r, px, py, 9);
  }
  if (listed(n, {2, 11, 14, 18})) {
    const int px[4] = {x, x + h, x - h, x}, py[4] = {y - h, y + h, y + h, y - h};
    polyline(r, px, py, 4);
    if (n == 18) filled(r, px, py, 4);
  }
  if (listed(n, {6, 11, 20})) {
    const int px[4] = {x, x - h, x + h, x}, py[4] = {y + h, y - h, y - h, y + h};
    polyline(r, px, py, 4);
    if (n == 20) filled(r, px, py, 4);
  }
  if (listed(n, {5, 9, 19})) {
    const int px[5] = {x, x + h, x, x - h, x}, py[5] = {y - h, y, y + h, y, y - h};
    polyline(r, px, py, 5);
    if (n == 19) filled(r, px, py, 5);
  } else if (n == 15) {
    ras_circle(r, x, y, h, 0);
  } else if (n == 22) {
    ras_circle(r, x, y, h, 1);
    // The diameter closes the half circle.
    ras_hline_indexed(r, x - h, y, x + h);
  } else if (n == 21) {
    ras_fill_disc(r, x, y, h, 0);
  } else if (n == 23) {
    ras_fill_disc(r, x, y, h, 1);
  }
  r->clipping_on = clipping;
}

void ras_circle(OutputRecord *r, int cx, int cy, int radius, int upper_half) {
  if (!raster::has_raster(r)) return;
  // Midpoint walk over one eighth of the circle, the rest coming from reflection. Radius 3 visits
  // (0,3), (1,3) and (2,2), with d going -2, 1, 2. The point before the loop makes radius 0 a
  // single position at the centre.
  int a = 0, b = radius, d = 1 - radius;
  ras_circle_spans(r, cx, cy, a, b, upper_half);
  while (a < b) {
    ++a;
    if (d >= 0) {
      --b;
      d += 2 * (a - b) + 1;
    } else {
      d += 2 * a + 1;
    }
    ras_circle_spans(r, cx, cy, a, b, upper_half);
  }
}

void ras_circle_spans(OutputRecord *r, int cx, int cy, int a, int b, int upper_half) {
  if (!raster::has_raster(r)) return;
  const Box box = clip_box(r);
  const int w = r->device_line_width;
  auto put = [&](int64_t x, int64_t y) {
    if (x >= box.x0 && x <= box.x1 && y >= box.y0 && y <= box.y1)
      raster::put_pen(r, static_cast<int>(x), static_cast<int>(y));
  };
  // Each point, then its extra pixels across the circle (up and down for the
  // points near the top and bottom, sideways for those near the sides).
  auto plot = [&](int64_t x, int64_t y, bool vertical) {
    put(x, y);
    // Offsets alternate outward from the point: width 4 adds +1, -1 and +2.
    int dir = 1;
    for (int k = 1; k < w; ++k) {
      const int64_t o = ((k + 1) / 2) * dir;
      dir = -dir;
      put(vertical ? x : x + o, vertical ? y + o : y);
    }
  };
  // The sums are formed in 64 bits so that a far centre cannot overflow before the box test.
  // Reflections coincide when a is 0 or equals b, which merely rewrites the same pixels.
  const int64_t X = cx, Y = cy;
  plot(X + a, Y - b, true);
  plot(X - a, Y - b, true);
  plot(X + b, Y - a, false);
  plot(X - b, Y - a, false);
  if (upper_half) return;
  plot(X + a, Y + b, true);
  plot(X - a, Y + b, true);
  plot(X + b, Y + a, false);
  plot(X - b, Y + a, false);
}

namespace {

// Rows row0..row1 of a triangle: the walkers start at xa and xb and move by
// sa and sb per row; each row fills between them, without the right end
// pixel when right_end is 1.
void triangle_rows(OutputRecord *r, const Box &b, int64_t row0, int64_t row1, double *xa, double sa, double *xb,
                   double sb, int right_end) {
  if (row0 < b.y0) {
    // Rows above the box only move the walkers.
    const int64_t skip = (row1 < b.y0 ? row1 + 1 : int64_t{b.y0}) - row0;
    *xa += sa * static_cast<double>(skip);
    *xb += sb * static_cast<double>(skip);
    // With the box starting at row 10, rows 4..20 skip 6 and resume at 10. Rows 4..7 skip 4, which
    // leaves the loop nothing to draw but the walkers fully advanced.
    row0 += skip;
  }
  for (int64_t row = row0; row <= row1; ++row) {
    // Rows below the box are not drawn, yet the walkers still move past them, because
    // ras_fill_triangle carries the long edge's position into its second half.
    if (row > b.y1) {
      const int64_t rest = row1 - row + 1;
      *xa += sa * static_cast<double>(rest);
      *xb += sb * static_cast<double>(rest);
      return;
    }
    int left = raster::clamp_trunc(*xa + 0.5), right = raster::clamp_trunc(*xb + 0.5);
    // The middle vertex may lie on either side of the long edge, so the ends are ordered before
    // the right one is shortened.
    if (left > right) {
      int t = left;
      left = right;
      right = t;
    }
    right -= right_end;
    if (!(left > right || left > b.x1 || right < b.x0)) pen_span(r, b, static_cast<int>(row), left, right);
    *xa += sa;
    *xb += sb;
  }
}

}  // namespace

// The colour goes through ras_set_colour instead of a ColourWordPen, so nothing here puts the
// previous one back.
void ras_fill_triangle(GlobalState *st, int xs[3], int ys[3], int *colour) {
  ras_set_colour(st, *colour);
  OutputRecord *r = st->output_record;
  if (!raster::has_raster(r)) return;
  Box b = clip_box(r);
  int t, m, o;
  triangle_vertex_order(ys, &t, &m, &o);
  const int64_t yt = ys[t], ym = ys[m], yb = ys[o];
  // Blended fills leave out the top row and the right end of each span.
  const int right_end = raster::blended_fills(r) ? 1 : 0;
  if (right_end) {
    if (yt == yb) return;
    // Raising the box's top, rather than the starting row, lets triangle_rows skip the top row and
    // still advance both walkers by it.
    if (yt + 1 > b.y0) b.y0 = static_cast<int>(yt + 1);
  }
  // All three vertices share a row: the slopes below would divide by zero, so the span from the
  // smallest to the largest x is drawn directly.
  if (yt == ym && ym == yb) {
    if (yt < b.y0 || yt > b.y1) return;
    int lo, mid, hi;
    triangle_vertex_order(xs, &lo, &mid, &hi);
    if (xs[hi] < b.x0 || xs[lo] > b.x1) return;
    pen_span(r, b, static_cast<int>(yt), xs[lo], xs[hi]);
    return;
  }
  const double xt = xs[t], xm = xs[m], xb = xs[o];
  const double long_slope = (xb - xt) / static_cast<double>(yb - yt);
  if (ym != yt) {
    double wa = xt, wb = xt;
    // The upper part includes the middle row and leaves wb one row past it. For (0,0), (10,4),
    // (4,8) the long slope is 0.5, and after rows 0..4 wb is 2.5, its place on row 5.
    triangle_rows(r, b, yt, ym, &wa, (xm - xt) / static_cast<double>(ym - yt), &wb, long_slope, right_end);
    if (ym != yb) {
      const double slope = (xb - xm) / static_cast<double>(yb - ym);
      // The middle row is already painted, so the short edge starts one step below its vertex. In
      // that example the slope is -1.5 and wa begins at 8.5 on row 5. Painting the row again would
      // blend it twice in a blended fill.
      wa = xm + slope;
      triangle_rows(r, b, ym + 1, yb, &wa, slope, &wb, long_slope, right_end);
    }
    return;
  }
  // With a level top edge the walkers start at its two ends. The bottom vertex lies on another row
  // here, so neither slope divides by zero.
  double wa = xm, wb = xt;
  triangle_rows(r, b, yt, yb, &wa, (xb - xm) / static_cast<double>(yb - ym), &wb, long_slope, right_end);
}
