// The clipping window, segment clipping against a rectangle or a circle, and
// the device clip rectangle.
#include <cmath>
#include <cstdio>

#include "draw/backends/writers.h"
#include "draw/device_entries.h"
#include "draw/draw.h"
#include "kernel/kernel.h"

namespace {
// Cuts line segments down to the part inside a rectangular window or a clipping circle and passes
// the rest on for drawing. clip_segment chooses the shape from clip_shape, moves the outside ends
// onto the boundary and calls draw_visible_segment, which sends the result to the hidden-line,
// shield or plain device path. A flag travels with the segment: 1 means the start was moved, so
// the pen must first go there. clpwin stores the window as inclusive corners x1, y1, x2, y2 in
// clip_window and hands the same array to set_device_clip_window, which turns it into device
// commands.
constexpr double kRectTolerance = 0.0010000000474974513;
// Serves both as the distance from the radius at which the bisection stops and as the length,
// measured as |dx| + |dy|, below which a segment with both ends outside is dropped.
constexpr double kCircleTolerance = 0.10000000149011612;

bool is_nan(double a, double b, double c, double d) {
  return std::isnan(a) || std::isnan(b) || std::isnan(c) || std::isnan(d);
}

// Bisection on a segment between an outside point (ox, oy) and an inside point
// (ix, iy) of the clipping circle; returns the last midpoint.
void circle_bisect(double cx, double cy, double R, double ox, double oy, double ix, double iy, double *mx,
                   double *my) {
  // (ox, oy) stays outside or on the circle and (ix, iy) inside it, so the crossing lies between
  // them. With radius 100 about the origin, outside x = 300 and inside x = 0, the midpoints run
  // 150, 75, 112.5 and so on to 99.902, the tenth, which is within 0.1. The limit of 20 halvings
  // ends the search where that tolerance is never met.
  double x = ox, y = oy;
  for (int k = 0; k < 20; ++k) {
    x = (ox + ix) / 2;
    y = (oy + iy) / 2;
    double r = std::hypot(x - cx, y - cy);
    if (std::fabs(r - R) < kCircleTolerance) break;
    if (r >= R) {
      ox = x;
      oy = y;
    } else {
      ix = x;
      iy = y;
    }
  }
  *mx = x;
  *my = y;
}
}  // namespace

// Returns 1 for outside and 0 for inside. The tests are written so that a NaN coordinate fails
// them and counts as outside for both shapes.
int point_outside_clip(GlobalState *st, double x, double y) {
  if (st->clip_shape == 0) {
    const int *w = st->clip_window;
    bool inside = x >= w[0] - kRectTolerance && x <= w[2] + kRectTolerance && y >= w[1] - kRectTolerance &&
                  y <= w[3] + kRectTolerance;
    return inside ? 0 : 1;
  }
  double r = std::hypot(x - st->clip_circle_x, y - st->clip_circle_y);
  return r <= st->clip_circle_radius ? 0 : 1;
}

// Codes each axis as 1 before the window, 2 within it and 3 beyond it, and returns how many axes
// are outside (0 to 2). For a window of 100..500 by 100..400, the point (50, 200) gives codes 1
// and 2 and the result 1.
int clip_region_codes(double x, double y, int *code_x, int *code_y, int x1, int y1, int x2, int y2) {
  *code_x = x < x1 - kRectTolerance ? 1 : x <= x2 + kRectTolerance ? 2 : 3;
  *code_y = y < y1 - kRectTolerance ? 1 : y <= y2 + kRectTolerance ? 2 : 3;
  return (*code_x != 2) + (*code_y != 2);
}

// With flag 0 the device pen must already stand at (x1, y1), because the plain path sends just the
// end point. Flag 1 adds the pen-up move to the start, and -1 draws nothing.
void draw_visible_segment(GlobalState *st, double x1, double y1, double x2, double y2, int flag) {
  if (flag == -1) return;
  if (flag == 1) move_draw_device(st, x1, y1, 3);
  if (st->hidden_line_mode == 1) {
    floating_horizon_pen(st, x1, y1, 3);
    floating_horizon_pen(st, x2, y2, 2);
  } else if (st->shield_region_count != 0) {
    shield_clip_segment(st, x1, y1, x2, y2);
  } else {
    move_draw_device(st, x2, y2, 2);
  }
}

// Meets the infinite line through the two points with the ellipse of half axes a and b about the
// origin. The caller must shift its points to that centre and check that the hits lie on its
// segment. Returns 0, 1 or 2, and with 0 leaves xs and ys unset.
int ellipse_line_intersections(double a, double b, double x1, double y1, double x2, double y2, double xs[2],
                               double ys[2]) {
  // A steep line would make the slope huge or divide by zero, so it is taken as vertical at x1.
  if (std::fabs(x1 - x2) < 0.1) {
    double k = (1 - x1 * x1 / (a * a)) * b * b;
    if (!(k >= 0)) return 0;
    xs[0] = xs[1] = x1;
    ys[0] = std::sqrt(k);
    ys[1] = -std::sqrt(k);
    return k == 0 ? 1 : 2;
  }
  // Putting y = mx + c into the ellipse gives x² + 2px + (a²c² - a²b²)/D = 0, with q as p² minus
  // the constant term. For a = b = 5 and the line y = 3, p is 0 and q is 16, so the hits are (4,
  // 3) and (-4, 3).
  double m = (y2 - y1) / (x2 - x1);
  double c = y1 - m * x1;
  double D = b * b + a * a * m * m;
  double p = a * a * m * c / D;
  double q = p * p - (a * a * c * c - a * a * b * b) / D;
  if (!(q >= 0)) return 0;
  xs[0] = -p + std::sqrt(q);
  xs[1] = -p - std::sqrt(q);
  ys[0] = m * xs[0] + c;
  ys[1] = m * xs[1] + c;
  return q == 0 ? 1 : 2;
}

void clip_segment(GlobalState *st, double x1, double y1, double x2, double y2) {
  // A segment with a missing coordinate has no visible part.
  if (is_nan(x1, y1, x2, y2)) return;
  if (st->clip_shape != 1) {
    const int *w = st->clip_window;
    int flag = 0;
    // Each pass moves one end onto one edge and codes both ends again. In a window of 0..100 by
    // 0..100, the segment (-50, 0) to (100, 150) becomes (0, 50) to (100, 150), then (0, 50) to
    // (50, 100), and the third pass draws it with flag 1.
    for (int guard = 0; guard < 8; ++guard) {
      int cx1, cy1, cx2, cy2;
      int n1 = clip_region_codes(x1, y1, &cx1, &cy1, w[0], w[1], w[2], w[3]);
      int n2 = clip_region_codes(x2, y2, &cx2, &cy2, w[0], w[1], w[2], w[3]);
      if (n1 == 0 && n2 == 0) {
        draw_visible_segment(st, x1, y1, x2, y2, flag);
        return;
      }
      // Both ends beyond the same edge means nothing can be visible. After this test an end
      // outside on one axis has a different code from the other end there, so the interpolations
      // below never divide by a zero span.
      if ((cx1 == cx2 && cx1 != 2) || (cy1 == cy2 && cy1 != 2)) return;
      // For projections 20 to 29 a segment from beyond one side edge to beyond the other is
      // dropped whole instead of being cut to the window's width.
      if (st->map_projection >= 20 && st->map_projection <= 29 &&
          ((cx1 == 1 && cx2 == 3) || (cx1 == 3 && cx2 == 1)))
        return;
      // The start is brought in before the end. Once it has moved, flag stays 1 for the remaining
      // passes, since the pen is not at the new start.
      bool move_first = n1 != 0;
      if (move_first) flag = 1;
      int code_x = move_first ? cx1 : cx2, code_y = move_first ? cy1 : cy2;
      double nx, ny;
      if (code_x == 1 || code_x == 3) {
        nx = code_x == 1 ? w[0] : w[2];
        ny = interpolate_y_at(x1, y1, x2, y2, nx);
      } else {
        ny = code_y == 1 ? w[1] : w[3];
        nx = interpolate_x_at(x1, y1, x2, y2, ny);
      }
      if (move_first) {
        x1 = nx;
        y1 = ny;
      } else {
        x2 = nx;
        y2 = ny;
      }
    }
    // Each pass puts one coordinate onto the window, so at most four passes
    // are needed; a segment still outside after that has no visible part.
    return;
  }

  const double cx = st->clip_circle_x, cy = st->clip_circle_y, R = st->clip_circle_radius;
  double r1 = std::hypot(x1 - cx, y1 - cy), r2 = std::hypot(x2 - cx, y2 - cy);
  int flag = 0;
  if (r1 <= R && r2 <= R) {
    flag = 0;
  } else if (r1 > R && r2 <= R) {
    // The ends are passed by value, so the crossing can be written straight over the outside end.
    circle_bisect(cx, cy, R, x1, y1, x2, y2, &x1, &y1);
    flag = 1;
  } else if (r1 <= R && r2 > R) {
    circle_bisect(cx, cy, R, x2, y2, x1, y1, &x2, &y2);
    flag = 0;
  } else {
    if (st->map_projection >= 30 && st->map_projection <= 39 && st->map_nonrectangular == 1 &&
        st->hatching_active == 0)
      return;
    // Both ends are outside here, so the segment shows only if it crosses the circle twice. A
    // tangent, with one hit, is not drawn.
    if (std::fabs(x1 - x2) + std::fabs(y1 - y2) < kCircleTolerance) return;
    double xs[2], ys[2];
    if (ellipse_line_intersections(R, R, x1 - cx, y1 - cy, x2 - cx, y2 - cy, xs, ys) < 2) return;
    // The hits belong to the infinite line, so both must fall in the segment's bounding box. With
    // radius 100 about the origin, (150, 0) to (300, 0) has hits at x = 100 and -100, neither of
    // them on the segment.
    double lo_x = std::fmin(x1, x2), hi_x = std::fmax(x1, x2), lo_y = std::fmin(y1, y2), hi_y = std::fmax(y1, y2);
    bool inside = true;
    for (int i = 0; i < 2; ++i) {
      double px = xs[i] + cx, py = ys[i] + cy;
      if (px < lo_x || px > hi_x || py < lo_y || py > hi_y) inside = false;
    }
    if (!inside) return;
    // The hits come with the larger x first (the larger y for a steep line), not in drawing
    // direction, so flag 1 has to take the pen to the first of them.
    x1 = xs[0] + cx;
    y1 = ys[0] + cy;
    x2 = xs[1] + cx;
    y2 = ys[1] + cy;
    flag = 1;
  }
  draw_visible_segment(st, x1, y1, x2, y2, flag);
}

// Gives the box as x0, y0, x1, y1, widened by margin before the plot transformation is undone.
// False means that no usable box exists and box must not be relied on: an active plane, a
// near-singular transformation, or limits that are not finite or are crossed.
bool visible_plot_box(GlobalState *st, double margin, double box[4]) {
  if (st->plane_active == 1) return false;
  double x0, y0, x1, y1;
  if (st->clip_shape == 0) {
    x0 = st->clip_window[0];
    y0 = st->clip_window[1];
    x1 = st->clip_window[2];
    y1 = st->clip_window[3];
  } else {
    const double r = std::fabs(st->clip_circle_radius);
    x0 = st->clip_circle_x - r;
    y0 = st->clip_circle_y - r;
    x1 = st->clip_circle_x + r;
    y1 = st->clip_circle_y + r;
  }
  x0 -= margin;
  y0 -= margin;
  x1 += margin;
  y1 += margin;
  if (st->plot_transform_on == 1) {
    // The points enter the buffer before the plot transformation: the box is
    // the bounding box of the window's preimage.
    const double *m = st->plot_transform;
    const double det = m[0] * m[4] - m[1] * m[3];
    if (!std::isfinite(det) || !(std::fabs(det) > 1e-200)) return false;
    const double cx[4] = {x0, x1, x1, x0}, cy[4] = {y0, y0, y1, y1};
    x0 = y0 = INFINITY;
    x1 = y1 = -INFINITY;
    for (int i = 0; i < 4; ++i) {
      const double u = cx[i] - m[2], v = cy[i] - m[5];
      // Inverts x' = m0 x + m1 y + m2, y' = m3 x + m4 y + m5. With scale 2 and shifts 10 and 20,
      // det is 4 and the corner (110, 220) goes back to (50, 100).
      const double px = (m[4] * u - m[1] * v) / det, py = (m[0] * v - m[3] * u) / det;
      x0 = std::fmin(x0, px);
      x1 = std::fmax(x1, px);
      y0 = std::fmin(y0, py);
      y1 = std::fmax(y1, py);
    }
  }
  box[0] = x0;
  box[1] = y0;
  box[2] = x1;
  box[3] = y1;
  return std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1) && x0 <= x1 && y0 <= y1;
}

void set_device_clip_window(GlobalState *st, const int window[4], int reset) {
  const int d = st->device_code;
  const double s = st->plot_to_pixel_scale;
  const double W = st->page_width, H = st->page_height;
  const double x1 = window[0], y1 = window[1], x2 = window[2], y2 = window[3];
  if (is_screen_window(d) || is_metafile_context(d) || is_raster(d)) {
    int X1, Y1, X2, Y2;
    // The turned page maps y to X and W - x to Y. With s = 0.5 and W = 2000, x from 200 to 600
    // gives Y1 = 900 and Y2 = 700, which are then exchanged.
    if (st->page_rotation == 1) {
      X1 = device_round(s * y1);
      Y1 = device_round(s * (W - x1));
      X2 = device_round(s * y2);
      Y2 = device_round(s * (W - x2));
      // The page's x runs upwards on the turned device: the rectangle's
      // top is the window's right edge.
      if (Y1 > Y2) {
        const int t = Y1;
        Y1 = Y2;
        Y2 = t;
      }
    } else {
      X1 = device_round(s * x1);
      Y1 = device_round(s * y1);
      X2 = device_round(s * x2);
      Y2 = device_round(s * y2);
    }
    // Options 11 to 14 carry the corners and 33 the reset switch, sent last. The corners go out on
    // a reset too.
    const int values[5] = {X1, Y1, X2, Y2, reset != 0 ? 1 : 0};
    for (int i = 0; i < 5; ++i) {
      const int opcode = i < 4 ? 11 + i : 33;
      set_backend_option(st, opcode, values[i]);
    }
  } else if (is_postscript(d)) {
    // The pending path is flushed first so that it is drawn under the old clip. PostScript can
    // only shrink a clip path, so initclip must come before each new window.
    ps_polyline(st, 0, 0, 9);
    write_words(st, "initclip ", 9);
    if (reset) return;
    int X1, Y1, X2, Y2;
    // A landscape page, unless page_rotation is 2, exchanges x and y. Otherwise y is turned over,
    // as PostScript counts it from the bottom.
    if (W > H && st->page_rotation != 2) {
      X1 = device_round(s * y1);
      Y1 = device_round(s * x1);
      X2 = device_round(s * y2);
      Y2 = device_round(s * x2);
    } else {
      X1 = device_round(s * x1);
      Y1 = device_round(s * (H - y1));
      X2 = device_round(s * x2);
      Y2 = device_round(s * (H - y2));
    }
    char text[64];
    // Four integers of up to 11 characters, their blanks and the operator need at most 52
    // characters, so the text fits and n is its true length.
    int n = std::snprintf(text, sizeof text, "%d %d %d %d clp ", X1, Y1, X2, Y2);
    write_words(st, text, n);
  } else if (d == kDevPdf) {
    if (reset) {
      move_draw_device(st, 1 / s, 1 / s, 18);
    } else {
      move_draw_device(st, x1, y1, 16);
      move_draw_device(st, x2, y2, 17);
      move_draw_device(st, 0, 0, 18);
    }
  }
}

// ---- Exported routines ----------------------------------------------------

void clpwin(int nx, int ny, int nw, int nh) {
  GlobalState *st = enter_routine(1, 3, "clpwin");
  if (!st) return;
  if (nx < 0 || ny < 0) {
    warn_detail_integer(st, 2, nx < ny ? nx : ny);
    return;
  }
  // The corners are inclusive, so a width of 1 is the smallest window: nx = 100 with nw = 200 ends
  // at 299.
  if (nw < 1 || nh < 1) {
    warn_detail_integer(st, 2, nw < nh ? nw : nh);
    return;
  }
  int y1 = apply_page_origin_y(st, ny);
  // In 64 bits: a window reaching past the int range lies off the page.
  const int64_t x2 = static_cast<int64_t>(nx) + nw - 1, y2 = static_cast<int64_t>(y1) + nh - 1;
  if (x2 <= st->page_width && y2 <= st->page_height) {
    // Buffered points belong to the old window and must be drawn before it changes. A window that
    // does not fit the page takes the other branch and leaves the old one in force.
    flush_polyline(st);
    st->clip_border = 1;
    st->clip_window[0] = nx;
    st->clip_window[1] = y1;
    st->clip_window[2] = static_cast<int>(x2);
    st->clip_window[3] = static_cast<int>(y2);
    set_device_clip_window(st, st->clip_window, 0);
  } else {
    warn(st, 2);
  }
}

void clpmod(const char *copt) {
  GlobalState *st = enter_query("clpmod");
  int k = match_keyword(st, copt, "AUTO+NONE+CIRC+RECT", 4);
  // Stores AUTO, NONE, CIRC and RECT as 0 to 3. An unknown keyword gives 0 from the match and
  // keeps the present mode.
  if (k > 0) st->clip_mode = static_cast<uint8_t>(k - 1);
}

void getclp(int *nx, int *ny, int *nw, int *nh) {
  GlobalState *st = enter_routine(1, 3, "getclp");
  if (!st) return;
  // Corners are inclusive, so the size is the difference plus 1: 100 to 299 gives 200, as passed
  // to clpwin.
  const int *w = st->clip_window;
  *nx = w[0];
  *ny = apply_page_origin_y(st, w[1]);
  *nw = w[2] - w[0] + 1;
  *nh = w[3] - w[1] + 1;
}
