// The shaded triangles of the back ends and the scan-line spans beneath them:
// the depth-tested Gouraud triangle of the 3D face output and triflc, the
// triangle with an interpolated colour index of crvtri, and the triangles of
// a quadrilateral with bilinear colour indices of crvqdr.  The software path
// fills the in-memory raster or the pixel buffer that image mode holds for a
// graphics window; OpenGL windows draw their own triangles.
#include <cmath>
#include <cstdint>

#include "draw/output_record.h"
#include "raster/raster.h"
#include "raster/raster_internal.h"
#include "screen/screen.h"
#include "screen/zbuffer.h"

using raster::Box;

namespace {

// Rounds by adding one half before clamp_trunc. Rows and columns of the Gouraud path both go
// through here, so neighbouring triangles that share a vertex agree on its pixel.
int pixel_of(double v) { return raster::clamp_trunc(v + 0.5); }

// The test is written as a negated comparison so that a NaN also gives 0. Larger values stop at
// 255: 127.5 becomes 128, while 300 gives 255.
uint8_t to_byte(double v) {
  const double b = v + 0.5;
  if (!(b > 0.0)) return 0;
  return b >= 255.0 ? 255 : static_cast<uint8_t>(b);
}

// The clip rectangle within what the target has: the raster, or the
// window's drawing area and pixel buffer.
Box target_box(const OutputRecord *r, bool screen) {
  if (!screen) return raster::clip_box(r);
  int b[4];
  scr_pixel_box(r, b);
  return Box{b[0], b[1], b[2], b[3]};
}

// An OpenGL window counts as having no target, so the software fillers return before they touch a
// pixel buffer.
bool has_target(const OutputRecord *r, bool screen) {
  return screen ? scr_has_pixels(r) && !r->opengl : raster::has_raster(r);
}

// Colour values wrap around the 256 entries instead of stopping at the ends. The remainder of a
// negative number is negative in C++, hence the correction: 300 gives 44, and a remainder of -2
// gives 254.
int to_index(double v) {
  const int i = raster::clamp_trunc(v + 0.5) % 256;
  return i < 0 ? i + 256 : i;
}

// The values carried along an edge of a triangle: x, then the carried
// values (red, green, blue and depth, or one colour value).
constexpr int kValues = 5;
// Colour-index triangles fill only v[0] and v[1] and leave the rest zero, so the same stepping
// code serves both kinds of triangle.
struct EdgePoint {
  double v[kValues];
};

// rows must not be zero. walk_triangle ensures this by testing for equal rows before it asks for a
// step.
EdgePoint edge_step(const EdgePoint &from, const EdgePoint &to, int64_t rows) {
  EdgePoint s;
  for (int i = 0; i < kValues; ++i) s.v[i] = (to.v[i] - from.v[i]) / static_cast<double>(rows);
  return s;
}

// A larger times moves an edge over many rows with one multiplication, which keeps triangles
// reaching far outside the clip box cheap.
void advance(EdgePoint *p, const EdgePoint &s, int64_t times = 1) {
  if (times == 1) {
    for (int i = 0; i < kValues; ++i) p->v[i] += s.v[i];
    return;
  }
  for (int i = 0; i < kValues; ++i) p->v[i] += static_cast<double>(times) * s.v[i];
}

// What a filler draws on one row between a short-edge and a long-edge point.
struct SpanTarget {
  virtual void span(int row, const EdgePoint &short_edge, const EdgePoint &long_edge) = 0;
};

// Rows first..last (inclusive) with both edges advanced once per row, also
// across the rows outside the clip box, which are stepped over at once.
void walk_rows(SpanTarget &t, const Box &box, int64_t first, int64_t last, EdgePoint *s, const EdgePoint &ds,
               EdgePoint *l, const EdgePoint &dl) {
  // On return both edges stand at row last + 1, whatever was clipped; walk_triangle relies on this
  // to continue the long edge. With first 2, last 5 and box.y0 10, skip is 6 - 2 = 4, and nothing
  // is drawn.
  if (last < first) return;
  int64_t row = first;
  if (row < box.y0) {
    const int64_t skip = (box.y0 < last + 1 ? box.y0 : last + 1) - row;
    advance(s, ds, skip);
    advance(l, dl, skip);
    row += skip;
  }
  for (; row <= last && row <= box.y1; ++row) {
    t.span(static_cast<int>(row), *s, *l);
    advance(s, ds);
    advance(l, dl);
  }
  if (row <= last) {
    advance(s, ds, last - row + 1);
    advance(l, dl, last - row + 1);
  }
}

// The edge walk of the three fillers over the vertices ordered by y (a top,
// b middle, c bottom) and their rows; one-row triangles are the caller's.
void walk_triangle(SpanTarget &t, const Box &box, const EdgePoint &a, const EdgePoint &b, const EdgePoint &c,
                   int64_t ra, int64_t rb, int64_t rc) {
  EdgePoint s = a, l = a;
  // The upper part includes the middle row and the lower part starts one row below, so no row is
  // drawn twice. With rows 2, 5 and 9 the walks cover 2 to 5 and 6 to 9, and the long edge steps
  // by one seventh throughout.
  if (rb != ra) {
    const EdgePoint dl = edge_step(a, c, rc - ra), ds = edge_step(a, b, rb - ra);
    walk_rows(t, box, ra, rb, &s, ds, &l, dl);
    if (rc == rb) return;
    const EdgePoint dbc = edge_step(b, c, rc - rb);
    // The first walk left the short edge one step past b on the old slope, so it starts again from
    // b itself and moves one row down the new edge.
    s = b;
    advance(&s, dbc);
    walk_rows(t, box, rb + 1, rc, &s, dbc, &l, dl);
    return;
  }
  // With a flat top there is no upper part: a and b lie on the same row and the two edges start
  // from them directly.
  s = b;
  const EdgePoint ds = edge_step(b, c, rc - rb), dl = edge_step(a, c, rc - rb);
  walk_rows(t, box, rb, rc, &s, ds, &l, dl);
}

// ---- Depth-tested Gouraud spans ----------------------------------------------------

struct GouraudTarget : SpanTarget {
  OutputRecord *r;
  Box box;
  // These flags have no defaults; zbuffer_shaded_triangle sets all four before the first draw.
  bool depth, blend, swap, screen;

  void span(int row, const EdgePoint &se, const EdgePoint &le) override {
    // Which edge lies on the left depends on the triangle and can change where the edges cross, so
    // the order is decided afresh for each row.
    const EdgePoint &L = le.v[0] > se.v[0] ? se : le;
    const EdgePoint &R = le.v[0] > se.v[0] ? le : se;
    draw(row, L, R);
  }

  void draw(int row, const EdgePoint &L, const EdgePoint &R) {
    const int cl = pixel_of(L.v[0]), cr = pixel_of(R.v[0]);
    if (row < box.y0 || row > box.y1 || cl > box.x1 || cr < box.x0) return;
    double slope[kValues] = {0, 0, 0, 0, 0};
    // Different columns imply different x, so the division is defined. Within a single column the
    // slopes stay zero.
    if (cl != cr)
      for (int i = 1; i < kValues; ++i) slope[i] = (L.v[i] - R.v[i]) / (L.v[0] - R.v[0]);
    const int from = cl > box.x0 ? cl : box.x0, to = cr < box.x1 ? cr : box.x1;
    float *depths = nullptr;
    if (depth) {
      if (row >= r->zbuffer_height) return;
      depths = r->zbuffer + static_cast<size_t>(row) * static_cast<size_t>(r->zbuffer_width);
    }
    for (int c = from; c <= to; ++c) {
      const double x = c;
      double v[kValues];
      for (int i = 1; i < kValues; ++i) {
        // Rounded end columns can lie just outside the exact span, and there the end values are
        // held instead of extrapolated. For x from 10.4 to 12.6 the columns are 10 to 13: column
        // 10 takes the left values and column 13 the right ones.
        if (x < L.v[0])
          v[i] = L.v[i];
        else if (x > R.v[0])
          v[i] = R.v[i];
        else
          v[i] = L.v[i] + (x - L.v[0]) * slope[i];
      }
      const double z = v[4];
      if (depths) {
        if (c >= r->zbuffer_width) break;
        const double stored = depths[c];
        // Smaller z is nearer. An opaque pixel may replace one of equal depth, but a blended one
        // must be nearer by more than 0.001, so a pixel where two triangles meet at the same depth
        // is not mixed twice. The negated form also rejects a NaN.
        if (blend ? !(stored > z + 0.001) : !(stored >= z - 0.000001)) continue;
      }
      write(c, row, to_byte(v[1]), to_byte(v[2]), to_byte(v[3]));
      if (depths) depths[c] = static_cast<float>(z);
    }
  }

  void write(int c, int row, uint8_t red, uint8_t green, uint8_t blue) {
    if (screen) {
      write_window(c, row, red, green, blue);
      return;
    }
    uint8_t *p = raster::pixel_at(r, c, row);
    if (!r->four_bytes_per_pixel) {
      uint8_t rgb[3] = {red, green, blue};
      // The exchange comes before the search, so the palette entry is chosen for the colour that
      // is finally shown.
      if (swap) swap_black_white(rgb);
      p[0] = static_cast<uint8_t>(nearest_colour_index(r, rgb[0], rgb[1], rgb[2]));
      return;
    }
    if (blend) {
      // Alpha 255 replaces the old colour and 0 keeps it. With alpha 51, old 100 and new 200 give
      // 80 + 40 = 120.
      const double a = r->alpha / 255.0;
      red = static_cast<uint8_t>((1 - a) * p[0] + a * red + 0.5);
      green = static_cast<uint8_t>((1 - a) * p[1] + a * green + 0.5);
      blue = static_cast<uint8_t>((1 - a) * p[2] + a * blue + 0.5);
    }
    uint8_t rgb[3] = {red, green, blue};
    // The exchange is applied to the mixed colour, so a blended pixel is turned over only if the
    // result is exactly black or white.
    if (swap) swap_black_white(rgb);
    p[0] = rgb[0];
    p[1] = rgb[1];
    p[2] = rgb[2];
    p[3] = r->alpha;
  }

  // A window's pixel: blended with the buffer's blue, green, red on true
  // colour displays.
  void write_window(int c, int row, uint8_t red, uint8_t green, uint8_t blue) {
    uint8_t rgb[3] = {red, green, blue};
    if (blend) {
      const uint8_t *q = scr_buffer_pixel(r, c, row);
      if (!q) return;
      const double a = r->alpha / 255.0;
      rgb[0] = static_cast<uint8_t>((1 - a) * q[2] + a * red + 0.5);
      rgb[1] = static_cast<uint8_t>((1 - a) * q[1] + a * green + 0.5);
      rgb[2] = static_cast<uint8_t>((1 - a) * q[0] + a * blue + 0.5);
    }
    if (swap) swap_black_white(rgb);
    scr_store_rgb(r, c, row, rgb[0], rgb[1], rgb[2]);
  }
};

// ---- Integer spans of the colour-index triangles ------------------------------------

struct IndexTarget : SpanTarget {
  OutputRecord *r;
  Box box;
  bool screen = false;
  // The three pointers are set together. When qx is set, each pixel takes its colour from the
  // quadrilateral and the values carried along the edges are ignored.
  const int *qx = nullptr, *qy = nullptr, *qc = nullptr;  // the quadrilateral, or none

  void span(int row, const EdgePoint &se, const EdgePoint &le) override {
    const int cs = pixel_of(se.v[0]), cl = pixel_of(le.v[0]);
    if (cs >= cl)
      draw(row, cl, le.v[1], cs, se.v[1]);
    else
      draw(row, cs, se.v[1], cl, le.v[1]);
  }

  // Needs cl <= cr; span and the one-row case of index_triangle both order the ends first.
  void draw(int row, int cl, double vl, int cr, double vr) {
    if (row < box.y0 || row > box.y1 || cl > box.x1 || cr < box.x0) return;
    // The slope uses whole columns, so the end columns get exactly the edge values. From column 10
    // with value 20 to column 14 with value 60 it is 10, and column 12 gets 40.
    const double slope = cl != cr ? (vl - vr) / static_cast<double>(cl - cr) : 0.0;
    const int from = cl > box.x0 ? cl : box.x0, to = cr < box.x1 ? cr : box.x1;
    for (int c = from; c <= to; ++c) {
      int i;
      if (qx) {
        const int q = quad_bilinear_colour(c, row, qx, qy, qc);
        // -1 marks a pixel that the quadrilateral does not cover; the raster keeps what it had
        // there.
        if (q == -1) continue;
        i = ((q % 256) + 256) % 256;
      } else {
        i = to_index(vl + static_cast<double>(c - cl) * slope);
      }
      if (screen) {
        scr_store_index(r, c, row, i);
        continue;
      }
      uint8_t *p = raster::pixel_at(r, c, row);
      if (r->four_bytes_per_pixel) {
        p[0] = r->red[i];
        p[1] = r->green[i];
        p[2] = r->blue[i];
        p[3] = r->alpha;
      } else {
        p[0] = static_cast<uint8_t>(i);
      }
    }
  }
};

// The software path of the two integer fillers: corners x, y with one
// colour value each.
void index_triangle(GlobalState *st, const int x[3], const int y[3], const double v[3], IndexTarget &t) {
  OutputRecord *r = st->output_record;
  if (!has_target(r, t.screen)) return;
  // Queued lines go into the raster first, so that a triangle drawn after them lies on top of
  // them.
  if (!t.screen) flush_pending_vectors(st, 0);
  t.r = r;
  t.box = target_box(r, t.screen);
  if (t.box.empty()) return;
  int a, b, c;
  triangle_vertex_order(y, &a, &b, &c);
  const int64_t ra = y[a], rb = y[b], rc = y[c];
  EdgePoint p[3];
  for (int i = 0; i < 3; ++i) p[i] = EdgePoint{{static_cast<double>(x[i]), v[i], 0, 0, 0}};
  // A triangle of one row has no edges to walk. It is drawn as two spans that meet at the middle
  // vertex, because one span from end to end would lose that vertex's colour.
  if (ra == rb && rb == rc) {
    int lo, mid, hi;
    triangle_vertex_order(x, &lo, &mid, &hi);
    t.draw(static_cast<int>(ra), x[lo], v[lo], x[mid], v[mid]);
    t.draw(static_cast<int>(ra), x[mid], v[mid], x[hi], v[hi]);
    return;
  }
  walk_triangle(t, t.box, p[a], p[b], p[c], ra, rb, rc);
}

}  // namespace

// Only exact black and exact white change places; every other colour, greys included, stays as it
// is.
void swap_black_white(uint8_t rgb[3]) {
  if (rgb[0] == 255 && rgb[1] == 255 && rgb[2] == 255) {
    rgb[0] = rgb[1] = rgb[2] = 0;
  } else if (rgb[0] == 0 && rgb[1] == 0 && rgb[2] == 0) {
    rgb[0] = rgb[1] = rgb[2] = 255;
  }
}

// Device codes up to 100 mean a window, higher ones the raster. Each path returns 0, also when
// there is no target or the clip box is empty.
int zbuffer_shaded_triangle(GlobalState *st, const double x[3], const double y[3], const double z[3],
                            const double red[3], const double green[3], const double blue[3],
                            const int *device_code) {
  OutputRecord *r = st->output_record;
  const bool screen = *device_code <= 100;
  if (screen && r && r->opengl && r->draw_target != 2) {
    scr_gl_shaded_triangle(st, x, y, z, red, green, blue);
    return 0;
  }
  if (!has_target(r, screen)) return 0;
  if (!screen) flush_pending_vectors(st, 0);
  GouraudTarget t;
  t.r = r;
  t.screen = screen;
  t.box = target_box(r, screen);
  if (t.box.empty()) return 0;
  t.depth = r->depth_test_on && r->zbuffer;
  // Mixing needs real colour components, so palette windows and one-byte rasters draw opaque even
  // when blending is on.
  t.blend = r->alpha_blending_on && (screen ? r->bits_per_pixel >= 24 : r->four_bytes_per_pixel != 0);
  t.swap = r->white_background && r->lighting_flag;
  int a, b, c;
  triangle_vertex_order_double(y, &a, &b, &c);
  const int64_t ra = pixel_of(y[a]);
  // Vertices less than 0.1 apart in y share a row, which keeps nearly flat edges from being split
  // by rounding. For y of 10.45 and 10.52, plain rounding gives rows 10 and 11; here both get 10.
  const int64_t rb = std::fabs(y[b] - y[a]) < 0.1 ? ra : pixel_of(y[b]);
  const int64_t rc = std::fabs(y[c] - y[a]) < 0.1 ? ra : std::fabs(y[c] - y[b]) < 0.1 ? rb : pixel_of(y[c]);
  EdgePoint p[3];
  // Colour components are expected from 0 to 1 and scaled to bytes here; to_byte limits what falls
  // outside after interpolation.
  for (int i = 0; i < 3; ++i) p[i] = EdgePoint{{x[i], 255.0 * red[i], 255.0 * green[i], 255.0 * blue[i], z[i]}};
  if (ra == rb && rb == rc) {
    int lo, mid, hi;
    triangle_vertex_order_double(x, &lo, &mid, &hi);
    t.draw(static_cast<int>(ra), p[lo], p[mid]);
    t.draw(static_cast<int>(ra), p[mid], p[hi]);
    return 0;
  }
  walk_triangle(t, t.box, p[a], p[b], p[c], ra, rb, rc);
  return 0;
}

void shaded_triangle(GlobalState *st, const int x[3], const int y[3], const int colours[3], const int *device_code) {
  const OutputRecord *r = st->output_record;
  if (r && r->opengl) {
    scr_gl_index_triangle(st, x, y, colours);
    return;
  }
  const double v[3] = {static_cast<double>(colours[0]), static_cast<double>(colours[1]),
                       static_cast<double>(colours[2])};
  IndexTarget t;
  t.screen = *device_code <= 100;
  index_triangle(st, x, y, v, t);
}

void shaded_quad_triangle(GlobalState *st, const int x[4], const int y[4], const int colours[4], int which,
                          const int *device_code) {
  // The two triangles are corners 0, 1, 2 and corners 0, 3, 2, which share the diagonal from 0 to
  // 2. Calls with both values of which fill the quadrilateral.
  const int k = which == 1 ? 1 : 3;
  const int tx[3] = {x[0], x[k], x[2]}, ty[3] = {y[0], y[k], y[2]};
  const OutputRecord *r = st->output_record;
  if (r && r->opengl) {
    const int tc[3] = {colours[0], colours[k], colours[2]};
    scr_gl_index_triangle(st, tx, ty, tc);
    return;
  }
  // The corner values are placeholders that draw never reads once qx is set. Both halves evaluate
  // the same four-corner surface, so the colours run on across the diagonal.
  const double v[3] = {0, 0, 0};
  IndexTarget t;
  t.screen = *device_code <= 100;
  t.qx = x;
  t.qy = y;
  t.qc = colours;
  index_triangle(st, tx, ty, v, t);
}

// Finds u and v such that the pixel equals corner 0 + u * a + v * b + u * v * e, where a leads to
// corner 1, b to corner 3 and e is the departure from a parallelogram. Eliminating u leaves A * v
// * v + B * v + C = 0.
int quad_bilinear_colour(int column, int row, const int x[4], const int y[4], const int colours[4]) {
  constexpr double t = 0.01;
  const double ax = x[1] - x[0], ay = y[1] - y[0];
  const double bx = x[3] - x[0], by = y[3] - y[0];
  const double ex = static_cast<double>(x[2]) - x[3] - x[1] + x[0], ey = static_cast<double>(y[2]) - y[3] - y[1] + y[0];
  const double dx = static_cast<double>(column) - x[0], dy = static_cast<double>(row) - y[0];
  const double A = bx * ey - by * ex;
  const double B = dy * ex - dx * ey + bx * ay - by * ax;
  const double C = dy * ax - dx * ay;
  // The margin of 0.01 on each side keeps pixels on the border from being lost to rounding.
  auto inside = [](double w) { return w >= -t && w <= 1 + t; };
  auto u_of = [&](double v) { return (dx - v * bx) / (ax + v * ex); };
  double u, v;
  // A vanishes for a parallelogram, among others, and the equation becomes linear. On a square of
  // side 10 from the origin, pixel (5, 5) has B = -100 and C = 50, so v and u are both 0.5.
  if (std::fabs(A) < t) {
    if (std::fabs(B) < t) return -1;
    v = -C / B;
    u = u_of(v);
    if (!inside(u) || !inside(v)) return -1;
  } else {
    const double D = B * B - 4 * A * C;
    if (D < 0) return -1;
    if (std::fabs(D) < t) {
      v = -B / (2 * A);
      u = u_of(v);
      if (!inside(u) || !inside(v)) return -1;
    } else {
      const double s = std::sqrt(D);
      v = (-B + s) / (2 * A);
      u = u_of(v);
      // A quadratic has two solutions, and only one inside the unit square belongs to the pixel;
      // the second root is tried when the first falls outside.
      if (!inside(u) || !inside(v)) {
        v = (-B - s) / (2 * A);
        u = u_of(v);
        if (!inside(u) || !inside(v)) return -1;
      }
    }
  }
  const double c0 = colours[0], c1 = colours[1], c2 = colours[2], c3 = colours[3];
  // For u = v = 0.5 and corner colours 0, 100, 0, 100 this is 50 + 50 - 50 + 0.5, which gives 50.
  const double value = c0 + u * (c1 - c0) + v * (c3 - c0) + u * v * (c2 - c3 - c1 + c0) + 0.5;
  return raster::clamp_trunc(value);
}
