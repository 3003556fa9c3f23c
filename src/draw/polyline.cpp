// The polyline buffer, the pen position and the exported pen routines.
#include "draw/draw.h"
#include "kernel/kernel.h"

namespace {

// Stores a point at the end of the buffer (already in final plot units),
// transforms it in place and flushes a full buffer, restarting from its last
// point.
inline void store_point(GlobalState *st, double x, double y) {
  int n = st->polyline_count;
  st->polyline_x[n] = x;
  st->polyline_y[n] = y;
  if (st->plane_active == 1 || st->plot_transform_on) transform_stored_point(st, &st->polyline_x[n], &st->polyline_y[n]);
  st->polyline_count = n + 1;
  // Slot 99 is the last one, so the flush comes as soon as it is filled and the next store finds
  // room. The saved point is already transformed; it goes straight back into slot 0, as another
  // store_point would transform it twice.
  if (st->polyline_count == 100) {
    double lx = st->polyline_x[99], ly = st->polyline_y[99];
    flush_polyline(st);
    st->polyline_x[0] = lx;
    st->polyline_y[0] = ly;
    st->polyline_count = 1;
  }
}

// With the origin at the page bottom, y = 100 on a page 2100 high becomes 2000; internal
// coordinates pass through unchanged.
double mirrored_y(GlobalState *st, double y) {
  return (st->page_origin_bottom == 1 && st->internal_coordinates != 1) ? st->page_height - y : y;
}

}  // namespace

void buffer_store_point(GlobalState *st, double x, double y) { store_point(st, x, y); }

void move_to(GlobalState *st, double x, double y) {
  st->pen_x = x + st->origin_x;
  st->pen_y = y + st->origin_y;
  // With a parallel offset, only the pen position and the pending flag are set; the buffer is left
  // as it is.
  if (st->parallel_line_offset != 0.0) {
    st->parallel_move_pending = 1;
    return;
  }
  // The colour index counts from 1, and one out of range falls back to the first colour: with 3
  // colours, index 4 selects dash_colours[0].
  if (st->dash_pattern_length != 1 && st->dash_colour_count > 0) {
    int i = st->dash_colour_index;
    if (i < 1 || i > st->dash_colour_count) i = 1;
    set_colour(st, st->dash_colours[i - 1]);
  }
  // The old line must go out before its slot 0 is overwritten. The pen keeps the untransformed
  // position; only the buffered copy is transformed.
  flush_polyline(st);
  st->polyline_x[0] = st->pen_x;
  st->polyline_y[0] = st->pen_y;
  if (st->plane_active == 1 || st->plot_transform_on) transform_stored_point(st, &st->polyline_x[0], &st->polyline_y[0]);
  st->polyline_count = 1;
}

// Unlike move_to, this adds no origin shift and leaves the pen position and dash colour alone, so
// callers pass shifted coordinates.
void polyline_start(GlobalState *st, double x, double y) {
  flush_polyline(st);
  st->polyline_x[0] = x;
  st->polyline_y[0] = y;
  if (st->plane_active == 1 || st->plot_transform_on) transform_stored_point(st, &st->polyline_x[0], &st->polyline_y[0]);
  st->polyline_count = 1;
}

// Drops repeats before storing: A, A followed by B becomes A, B, while A, A alone stays as two
// points. From three points on, a new point equal to the last replaces it, so the count does not
// grow.
void polyline_append(GlobalState *st, double x, double y) {
  int n = st->polyline_count;
  if (n == 2) {
    if (st->polyline_x[0] == st->polyline_x[1] && st->polyline_y[0] == st->polyline_y[1]) st->polyline_count = 1;
  } else if (n > 2) {
    if (x == st->polyline_x[n - 1] && y == st->polyline_y[n - 1]) st->polyline_count = n - 1;
  }
  store_point(st, x, y);
}

void polyline_segment(GlobalState *st, const double xs[2], const double ys[2]) {
  polyline_start(st, xs[0], ys[0]);
  polyline_append(st, xs[1], ys[1]);
}

void draw_segment(GlobalState *st, int x1, int y1, int x2, int y2) {
  // move_to may switch to a dash colour, so the caller's colour is remembered here.
  int colour = st->current_colour;
  move_to(st, x1, y1);
  dash_line_to(st, x2, y2);
  if (st->current_colour != colour) set_colour(st, colour);
}

// ---- Exported routines ----------------------------------------------------

void line(int nx1, int ny1, int nx2, int ny2) {
  GlobalState *st = enter_routine(1, 3, "line");
  if (!st) return;
  draw_segment(st, nx1, apply_page_origin_y(st, ny1), nx2, apply_page_origin_y(st, ny2));
}

void strtpt(double x, double y) {
  GlobalState *st = enter_routine(1, 3, "strtpt");
  if (!st) return;
  move_to(st, x, mirrored_y(st, y));
}

void connpt(double x, double y) {
  GlobalState *st = enter_routine(1, 3, "connpt");
  if (!st) return;
  dash_line_to(st, x, mirrored_y(st, y));
}

void xmove(double x, double y) {
  GlobalState *st = enter_routine(1, 3, "xmove");
  if (!st) return;
  polyline_start(st, x, mirrored_y(st, y));
}

void xdraw(double x, double y) {
  GlobalState *st = enter_routine(1, 3, "xdraw");
  if (!st) return;
  // Storing directly keeps repeated points, which polyline_append would drop.
  store_point(st, x, mirrored_y(st, y));
}

void pagera() {
  GlobalState *st = enter_routine(1, 3, "pagera");
  if (!st) return;
  const double W = st->page_width, H = st->page_height;
  // The first corner is repeated at the end to close the frame.
  polyline_start(st, 0, 0);
  polyline_append(st, 0, H);
  polyline_append(st, W, H);
  polyline_append(st, W, 0);
  polyline_append(st, 0, 0);
}
