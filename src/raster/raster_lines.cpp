// The raster's line rasteriser: dots, thin and thickened lines, antialiased
// lines, wide lines with caps and joins, and the two fills wide lines are
// built from (the filled disc and the even-odd scan-line fill).
//
// Every pixel written lies inside the raster: the boxes of raster_internal.h
// cut each run, and the Bresenham walks visit only the steps whose major
// coordinate can reach the box, so points far outside cost nothing.
#include <cmath>
#include <cstdint>
#include <utility>

#include "raster/raster.h"
#include "raster/raster_internal.h"

using raster::Box;
using raster::clip_box;
using raster::flag_box;
using raster::pen_span;
using raster::put_pen_checked;

namespace {

// The offsets of the extra rows or columns of a thickened line: +1, -1, +2,
// -2, ... for k = 1 .. w - 1.
inline int thickening_offset(int k, int d) { return ((k + 1) / 2) * d; }

// Bresenham walk of major length len (>= 0) from major coordinate a0 in
// steps of sa, minor coordinate b0 in steps of sb, minor length dm.  Calls
// plot(major, minor) for the steps whose major coordinate lies in lo..hi,
// with the same pixels as the full walk from the first point.
template <class Plot>
void walk(int64_t a0, int64_t b0, int64_t len, int64_t dm, int sa, int sb, int64_t lo, int64_t hi, Plot plot) {
  // Steps k = 0..len at major coordinate a0 + k * sa.
  int64_t k0 = 0, k1 = len;
  if (sa > 0) {
    if (lo - a0 > k0) k0 = lo - a0;
    if (hi - a0 < k1) k1 = hi - a0;
  } else {
    if (a0 - hi > k0) k0 = a0 - hi;
    if (a0 - lo < k1) k1 = a0 - lo;
  }
  if (k0 > k1) return;
  const int64_t e0 = -(len / 2);
  // After k steps the minor coordinate has moved m times and the error is
  // e0 + k * dm - m * len, which stays in (-len, 0].
  int64_t e = e0, m = 0;
  if (k0 > 0 && len > 0) {
    const int64_t E = e0 + k0 * dm;
    m = E > 0 ? (E + len - 1) / len : 0;
    e = E - m * len;
  }
  int64_t a = a0 + k0 * sa, b = b0 + m * sb;
  for (int64_t k = k0; k <= k1; ++k) {
    plot(a, b);
    a += sa;
    e += dm;
    if (e > 0) {
      e -= len;
      b += sb;
    }
  }
}

inline int sign_of(int64_t v) { return v < 0 ? -1 : 1; }

// Thickened span of a horizontal (horizontal = true) or vertical run.
void span_thickened(OutputRecord *r, bool horizontal, int at, int from, int to) {
  if (from > to) {
    int t = from;
    from = to;
    to = t;
  }
  const Box rect = clip_box(r);
  const Box own = flag_box(r);
  // The run's own row (or column): cut to the clip rectangle while clipping
  // is on, to the raster's bounds otherwise.
  const int lo = horizontal ? own.y0 : own.x0, hi = horizontal ? own.y1 : own.x1;
  if (at < lo || at > hi) {
    if (r->clipping_on) return;
  }
  if (r->clipping_on) {
    const int a = horizontal ? rect.x0 : rect.y0, b = horizontal ? rect.x1 : rect.y1;
    if (from < a) from = a;
    if (to > b) to = b;
  }
  auto run = [&](int line) {
    if (horizontal) {
      pen_span(r, own, line, from, to);
    } else {
      const int y0 = from < own.y0 ? own.y0 : from, y1 = to > own.y1 ? own.y1 : to;
      if (line < own.x0 || line > own.x1) return;
      for (int y = y0; y <= y1; ++y) raster::put_pen(r, line, y);
    }
  };
  run(at);
  const int w = r->device_line_width;
  const int rlo = horizontal ? rect.y0 : rect.x0, rhi = horizontal ? rect.y1 : rect.x1;
  int d = 1;
  for (int k = 1; k < w; ++k) {
    const int64_t line = int64_t{at} + thickening_offset(k, d);
    if (line < rlo || line > rhi) continue;
    // The extra rows hold the run's columns within the raster.
    if (horizontal) {
      pen_span(r, raster::raster_box(r), static_cast<int>(line), from, to);
    } else {
      const Box all = raster::raster_box(r);
      const int y0 = from < all.y0 ? all.y0 : from, y1 = to > all.y1 ? all.y1 : to;
      for (int y = y0; y <= y1; ++y) raster::put_pen(r, static_cast<int>(line), y);
    }
    d = -d;
  }
}

// Level and upright segments are spans (thickened across): true when the
// segment was one of them and is drawn.
bool level_or_upright_segment(OutputRecord *r, int x0, int y0, int x1, int y1) {
  if (y0 == y1) span_thickened(r, true, y0, x0, x1);
  else if (x0 == x1) span_thickened(r, false, x0, y0, y1);
  else return false;
  return true;
}

// One segment of the thin (unclipped) line: spans for level and upright
// segments, else the walk from the first point.
void thin_segment(OutputRecord *r, int x0, int y0, int x1, int y1) {
  if (level_or_upright_segment(r, x0, y0, x1, y1)) return;
  const Box b = raster::raster_box(r);
  const int64_t dx = int64_t{x1} - x0, dy = int64_t{y1} - y0;
  const int64_t ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy;
  if (ax <= ay) {
    walk(y0, x0, ay, ax, sign_of(dy), sign_of(dx), b.y0, b.y1, [&](int64_t y, int64_t x) {
      if (x >= b.x0 && x <= b.x1) raster::put_pen(r, static_cast<int>(x), static_cast<int>(y));
    });
  } else {
    walk(x0, y0, ax, ay, sign_of(dx), sign_of(dy), b.x0, b.x1, [&](int64_t x, int64_t y) {
      if (y >= b.y0 && y <= b.y1) raster::put_pen(r, static_cast<int>(x), static_cast<int>(y));
    });
  }
}

// One segment of the clipped line of width 1..3.
void clipped_segment(OutputRecord *r, int x0, int y0, int x1, int y1, bool rgba) {
  if (level_or_upright_segment(r, x0, y0, x1, y1)) return;
  const Box rect = clip_box(r);
  const int w = r->device_line_width;
  const int64_t ax = x1 > x0 ? int64_t{x1} - x0 : int64_t{x0} - x1;
  const int64_t ay = y1 > y0 ? int64_t{y1} - y0 : int64_t{y0} - y1;
  const bool y_major = ax <= ay;
  // Ordered so that the major coordinate grows.
  if ((y_major && y1 < y0) || (!y_major && x1 < x0)) {
    std::swap(x0, x1);
    std::swap(y0, y1);
  }
  const int64_t len = y_major ? ay : ax, dm = y_major ? ax : ay;
  const int sb = y_major ? (x1 < x0 ? -1 : 1) : (y1 < y0 ? -1 : 1);
  const int lo = y_major ? rect.y0 : rect.x0, hi = y_major ? rect.y1 : rect.x1;
  const int mlo = y_major ? rect.x0 : rect.y0, mhi = y_major ? rect.x1 : rect.y1;
  walk(y_major ? y0 : x0, y_major ? x0 : y0, len, dm, 1, sb, lo, hi, [&](int64_t a, int64_t b) {
    // a is within the rectangle's major range here.
    const bool inside = b >= mlo && b <= mhi;
    if (inside) {
      if (y_major)
        raster::put_pen(r, static_cast<int>(b), static_cast<int>(a));
      else
        raster::put_pen(r, static_cast<int>(a), static_cast<int>(b));
    }
    // The indexed line thickens only around a centre pixel inside.
    if (w <= 1 || (!rgba && !inside)) return;
    int d = 1;
    for (int k = 1; k < w; ++k) {
      const int64_t c = b + thickening_offset(k, d);
      d = -d;
      if (c < mlo || c > mhi) continue;
      if (y_major)
        raster::put_pen(r, static_cast<int>(c), static_cast<int>(a));
      else
        raster::put_pen(r, static_cast<int>(a), static_cast<int>(c));
    }
  });
}

inline uint8_t blend_component(uint8_t c, uint8_t target, double t) {
  double v = c + t * (static_cast<double>(target) - c) + 0.5;
  if (v < 0) v = 0;
  if (v > 255) v = 255;
  return static_cast<uint8_t>(v);
}

void blend_pixel(OutputRecord *r, const Box &b, int64_t x, int64_t y, double t) {
  if (x < b.x0 || x > b.x1 || y < b.y0 || y > b.y1) return;
  uint8_t *p = raster::pixel_at(r, static_cast<int>(x), static_cast<int>(y));
  for (int i = 0; i < 3; ++i) p[i] = blend_component(p[i], r->colour_rgb[i], t);
  p[3] = r->alpha;
}

void antialiased_segment(OutputRecord *r, int x0, int y0, int x1, int y1) {
  if (y0 == y1) {
    ras_hline_rgba(r, x0, y0, x1);
    return;
  }
  if (x0 == x1) {
    ras_vline_rgba(r, x0, y0, y1);
    return;
  }
  const int64_t dx = int64_t{x1} - x0, dy = int64_t{y1} - y0;
  const int64_t ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy;
  if (ax == ay) {
    ras_diagonal_line_rgba(r, x0, y0, x1, y1);
    return;
  }
  const Box b = clip_box(r);
  put_pen_checked(r, b, x0, y0);
  put_pen_checked(r, b, x1, y1);
  const bool x_major = ax > ay;
  if ((x_major && x1 < x0) || (!x_major && y1 < y0)) {
    std::swap(x0, x1);
    std::swap(y0, y1);
  }
  const double m = x_major ? static_cast<double>(y1 - int64_t{y0}) / static_cast<double>(x1 - int64_t{x0})
                           : static_cast<double>(x1 - int64_t{x0}) / static_cast<double>(y1 - int64_t{y0});
  double f0 = x_major ? y0 : x0;
  const int64_t start = x_major ? x0 : y0, end = x_major ? x1 : y1;
  const int64_t lo = x_major ? b.x0 : b.y0, hi = x_major ? b.x1 : b.y1;
  // Columns (or rows) strictly between the end points, only where the box is.
  int64_t first = start + 1, last = end - 1;
  if (first < lo) first = lo;
  if (last > hi) last = hi;
  // The position grows by m per step; a walk cut at the box's edge starts
  // where the whole walk would be.
  if (first > start + 1) f0 += m * static_cast<double>(first - 1 - start);
  for (int64_t a = first; a <= last; ++a) {
    f0 += m;
    const double f_at = f0;
    const double whole = std::trunc(f_at);
    const double f = f_at - whole;
    const int64_t i = static_cast<int64_t>(whole);
    if (x_major) {
      blend_pixel(r, b, a, i + 1, f);
      blend_pixel(r, b, a, i, 1 - f);
    } else {
      blend_pixel(r, b, i + 1, a, f);
      blend_pixel(r, b, i, a, 1 - f);
    }
  }
}

struct Point {
  double x, y;
};

void fill_polygon_points(OutputRecord *r, const Point *p, int n) {
  double xs[8], ys[8];
  for (int i = 0; i < n; ++i) {
    xs[i] = p[i].x;
    ys[i] = p[i].y;
  }
  int overflow = 0;
  ras_scanline_fill(r, xs, ys, n, &overflow);
}

// The join at vertex v between the previous quadrilateral p and the next q.
void wide_join(OutputRecord *r, const Point *p, const Point *q, Point v, int radius) {
  const int join = r->device_line_join;
  if (join == 1) {
    ras_fill_disc(r, raster::clamp_trunc(v.x), raster::clamp_trunc(v.y), radius, 0);
    return;
  }
  if (join == 2) {
    const Point a[3] = {p[1], q[0], v}, b[3] = {p[2], q[3], v};
    fill_polygon_points(r, a, 3);
    fill_polygon_points(r, b, 3);
    return;
  }
  Point x;
  if (ras_line_intersection(p[0].x, p[0].y, p[1].x, p[1].y, q[0].x, q[0].y, q[1].x, q[1].y, &x.x, &x.y)) {
    const Point a[4] = {p[1], x, q[0], v};
    fill_polygon_points(r, a, 4);
  }
  if (ras_line_intersection(p[2].x, p[2].y, p[3].x, p[3].y, q[2].x, q[2].y, q[3].x, q[3].y, &x.x, &x.y)) {
    const Point a[4] = {p[2], x, q[3], v};
    fill_polygon_points(r, a, 4);
  }
}

}  // namespace

void ras_draw_polyline(OutputRecord *r, const int *xs, const int *ys, int n) {
  if (!raster::has_raster(r) || n < 1) return;
  const int w = r->device_line_width;
  const bool rgba = r->four_bytes_per_pixel;
  if (w >= 4 && n >= 2)
    ras_wide_line(r, xs, ys, n);
  else if (n == 1)
    rgba ? ras_dot_rgba(r, xs[0], ys[0]) : ras_dot_indexed(r, xs[0], ys[0]);
  else if (rgba && r->line_smoothing == 1 && w == 1)
    ras_antialiased_line(r, xs, ys, n);
  else if (!r->clipping_on && w < 2)
    rgba ? ras_line_rgba(r, xs, ys, n) : ras_line_indexed(r, xs, ys, n);
  else
    rgba ? ras_clipped_line_rgba(r, xs, ys, n) : ras_clipped_line_indexed(r, xs, ys, n);
}

namespace {

void dot(OutputRecord *r, int x, int y) {
  if (!raster::has_raster(r)) return;
  const int w = r->device_line_width, cap = r->device_line_cap;
  const Box b = clip_box(r);
  if (w != 1 && cap != 0) {
    if (cap == 1) {
      ras_fill_disc(r, x, y, w / 2, 0);
      return;
    }
    const int64_t x0 = int64_t{x} - w / 2, y0 = int64_t{y} - w / 2;
    for (int64_t j = 0; j < w; ++j) {
      const int64_t row = y0 + j;
      if (row < b.y0 || row > b.y1) continue;
      const int64_t from = x0 < b.x0 ? b.x0 : x0, to = x0 + w - 1 > b.x1 ? b.x1 : x0 + w - 1;
      if (from <= to) pen_span(r, b, static_cast<int>(row), static_cast<int>(from), static_cast<int>(to));
    }
    return;
  }
  put_pen_checked(r, b, x, y);
}

}  // namespace

void ras_dot_indexed(OutputRecord *r, int x, int y) { dot(r, x, y); }
void ras_dot_rgba(OutputRecord *r, int x, int y) { dot(r, x, y); }

void ras_line_indexed(OutputRecord *r, const int *xs, const int *ys, int n) {
  if (!raster::has_raster(r)) return;
  for (int i = 1; i < n; ++i) thin_segment(r, xs[i - 1], ys[i - 1], xs[i], ys[i]);
}
void ras_line_rgba(OutputRecord *r, const int *xs, const int *ys, int n) { ras_line_indexed(r, xs, ys, n); }

void ras_hline_indexed(OutputRecord *r, int x0, int y, int x1) {
  if (raster::has_raster(r)) span_thickened(r, true, y, x0, x1);
}
void ras_hline_rgba(OutputRecord *r, int x0, int y, int x1) { ras_hline_indexed(r, x0, y, x1); }
void ras_vline_indexed(OutputRecord *r, int x, int y0, int y1) {
  if (raster::has_raster(r)) span_thickened(r, false, x, y0, y1);
}
void ras_vline_rgba(OutputRecord *r, int x, int y0, int y1) { ras_vline_indexed(r, x, y0, y1); }

void ras_clipped_line_indexed(OutputRecord *r, const int *xs, const int *ys, int n) {
  if (!raster::has_raster(r)) return;
  for (int i = 1; i < n; ++i) clipped_segment(r, xs[i - 1], ys[i - 1], xs[i], ys[i], false);
}
void ras_clipped_line_rgba(OutputRecord *r, const int *xs, const int *ys, int n) {
  if (!raster::has_raster(r)) return;
  for (int i = 1; i < n; ++i) clipped_segment(r, xs[i - 1], ys[i - 1], xs[i], ys[i], true);
}

void ras_antialiased_line(OutputRecord *r, const int *xs, const int *ys, int n) {
  if (!raster::has_raster(r) || !r->four_bytes_per_pixel) return;
  for (int i = 1; i < n; ++i) antialiased_segment(r, xs[i - 1], ys[i - 1], xs[i], ys[i]);
}

void ras_diagonal_line_rgba(OutputRecord *r, int x0, int y0, int x1, int y1) {
  if (!raster::has_raster(r)) return;
  if (x1 < x0) {
    std::swap(x0, x1);
    std::swap(y0, y1);
  }
  const Box b = clip_box(r);
  const int step = y1 < y0 ? -1 : 1;
  int64_t first = x0, last = x1;
  if (first < b.x0) first = b.x0;
  if (last > b.x1) last = b.x1;
  for (int64_t x = first; x <= last; ++x) {
    const int64_t y = y0 + (x - x0) * step;
    if (y >= b.y0 && y <= b.y1) raster::put_pen(r, static_cast<int>(x), static_cast<int>(y));
  }
}

void ras_wide_line(OutputRecord *r, const int *xs, const int *ys, int n) {
  if (!raster::has_raster(r) || n < 2) return;
  const double h = r->device_line_width / 2.0;
  const int radius = static_cast<int>(h);
  const bool closed = xs[0] == xs[n - 1] && ys[0] == ys[n - 1];
  const int cap = r->device_line_cap, join = r->device_line_join;
  Point prev[4], first[4];
  double first_angle = 0, last_angle = 0;
  for (int i = 1; i < n; ++i) {
    double a;
    if (xs[i] == xs[i - 1])
      a = ys[i - 1] >= ys[i] ? 1.570796 : -1.570796;
    else
      a = std::atan2(static_cast<double>(ys[i - 1]) - ys[i], static_cast<double>(xs[i]) - xs[i - 1]);
    const double ox = h * std::sin(a), oy = h * std::cos(a);
    const Point p0{static_cast<double>(xs[i - 1]), static_cast<double>(ys[i - 1])};
    const Point p1{static_cast<double>(xs[i]), static_cast<double>(ys[i])};
    const Point q[4] = {{p0.x - ox, p0.y - oy}, {p1.x - ox, p1.y - oy}, {p1.x + ox, p1.y + oy}, {p0.x + ox, p0.y + oy}};
    if (i > 1) wide_join(r, prev, q, p0, radius);
    fill_polygon_points(r, q, 4);
    if (join == 1 && i < n - 1) ras_fill_disc(r, xs[i], ys[i], radius, 0);
    for (int k = 0; k < 4; ++k) prev[k] = q[k];
    if (i == 1) {
      for (int k = 0; k < 4; ++k) first[k] = q[k];
      first_angle = a;
    }
    last_angle = a;
  }
  if (closed) {
    wide_join(r, prev, first, Point{static_cast<double>(xs[0]), static_cast<double>(ys[0])}, radius);
    return;
  }
  if (cap == 2) {
    for (int end = 0; end < 2; ++end) {
      const double a = end == 0 ? first_angle : last_angle;
      const double ox = h * std::sin(a), oy = h * std::cos(a), ux = h * std::cos(a), uy = -h * std::sin(a);
      const int k = end == 0 ? 0 : n - 1;
      const Point p{static_cast<double>(xs[k]), static_cast<double>(ys[k])};
      if (end == 0) {
        const Point s[4] = {{p.x - ux - ox, p.y - uy - oy}, {p.x - ox, p.y - oy}, {p.x + ox, p.y + oy},
                            {p.x - ux + ox, p.y - uy + oy}};
        fill_polygon_points(r, s, 4);
      } else {
        const Point s[4] = {{p.x - ox, p.y - oy}, {p.x + ux - ox, p.y + uy - oy}, {p.x + ux + ox, p.y + uy + oy},
                            {p.x + ox, p.y + oy}};
        fill_polygon_points(r, s, 4);
      }
    }
  } else if (cap == 1) {
    ras_fill_disc(r, xs[0], ys[0], radius, 0);
    ras_fill_disc(r, xs[n - 1], ys[n - 1], radius, 0);
  }
}

int ras_line_intersection(double ax0, double ay0, double ax1, double ay1, double bx0, double by0, double bx1,
                          double by1, double *x, double *y) {
  const bool a_vertical = ax0 == ax1, b_vertical = bx0 == bx1;
  if (a_vertical && b_vertical) return 0;
  if (a_vertical) {
    const double mb = (by1 - by0) / (bx1 - bx0);
    *x = ax0;
    *y = by0 + (ax0 - bx0) * mb;
    return 1;
  }
  const double ma = (ay1 - ay0) / (ax1 - ax0);
  if (b_vertical) {
    *x = bx0;
    *y = ay0 + (bx0 - ax0) * ma;
    return 1;
  }
  const double mb = (by1 - by0) / (bx1 - bx0);
  if (std::fabs(ma - mb) < 0.0010000000474974513) return 0;
  const double ca = ay0 - ax0 * ma, cb = by0 - bx0 * mb;
  *x = (ca - cb) / (mb - ma);
  *y = (ca * mb - cb * ma) / (mb - ma);
  return 1;
}

void ras_fill_disc(OutputRecord *r, int cx, int cy, int radius, int upper_half) {
  if (!raster::has_raster(r) || radius < 0) return;
  const Box b = clip_box(r);
  const int64_t R = radius;
  auto row = [&](int64_t k, int64_t y) {
    const double s = k == 0 ? 0.0 : std::sqrt(static_cast<double>(2 * R * k - k * k));
    const int x0 = raster::clamp_trunc(cx - s + 0.5), x1 = raster::clamp_trunc(cx + s + 0.5);
    pen_span(r, b, static_cast<int>(y), x0, x1);
  };
  // Upper rows cy - r + k and, unless only the upper half is wanted, the
  // mirrored rows cy + r - k, each only over the rows of the box.
  int64_t k0 = int64_t{b.y0} - cy + R, k1 = int64_t{b.y1} - cy + R;
  if (k0 < 0) k0 = 0;
  if (k1 > R) k1 = R;
  for (int64_t k = k0; k <= k1; ++k) row(k, int64_t{cy} - R + k);
  if (upper_half) return;
  k0 = int64_t{cy} + R - b.y1;
  k1 = int64_t{cy} + R - b.y0;
  if (k0 < 0) k0 = 0;
  if (k1 > R) k1 = R;
  for (int64_t k = k0; k <= k1; ++k) row(k, int64_t{cy} + R - k);
}

void ras_scanline_fill(OutputRecord *r, const double *xs, const double *ys, int n, int *overflow) {
  *overflow = 0;
  if (!raster::has_raster(r) || n < 1) return;
  const Box b = clip_box(r);
  double ymin = ys[0], ymax = ys[0];
  for (int i = 1; i < n; ++i) {
    if (ys[i] < ymin) ymin = ys[i];
    if (ys[i] > ymax) ymax = ys[i];
  }
  int first = raster::clamp_trunc(ymin + 0.5), last = raster::clamp_trunc(ymax + 0.5);
  if (first > b.y1 || last < b.y0) return;
  if (first < b.y0) first = b.y0;
  if (last > b.y1) last = b.y1;
  const int right_end = raster::blended_fills(r) ? 1 : 0;
  int crossings[100];
  for (int row = first; row <= last; ++row) {
    const double y = row;
    int count = 0;
    for (int i = 0; i < n; ++i) {
      const int j = i + 1 < n ? i + 1 : 0;
      const double yi = ys[i], yj = ys[j];
      const double lo = yi < yj ? yi : yj, hi = yi < yj ? yj : yi;
      if (!(y > lo && y <= hi)) continue;
      double x;
      if (std::fabs(yi - yj) < 0.01)
        x = xs[i] + 0.5;
      else
        x = xs[i] + (xs[j] - xs[i]) * (y - yi) / (yj - yi) + 0.5;
      if (count >= 99) {
        *overflow = 1;
        continue;
      }
      crossings[count++] = raster::clamp_trunc(x);
    }
    for (int i = 1; i < count; ++i) {
      const int v = crossings[i];
      int k = i;
      while (k > 0 && crossings[k - 1] > v) {
        crossings[k] = crossings[k - 1];
        --k;
      }
      crossings[k] = v;
    }
    for (int i = 0; i + 1 < count; i += 2) {
      const int left = crossings[i], right = crossings[i + 1] - right_end;
      if (left > right || left > b.x1 || right < b.x0) continue;
      pen_span(r, b, row, left, right);
    }
  }
}
