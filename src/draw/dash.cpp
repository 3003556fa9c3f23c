// The dash walker: lines from the pen position follow the dash pattern, which
// runs on across calls, with optional dash colours and a parallel offset.
#include <cmath>

#include "draw/draw.h"

void buffer_store_point(GlobalState *st, double x, double y);

void dash_reset(GlobalState *st) {
  st->dash_gap = 0;
  st->dash_element = 1;
  st->dash_colour_index = 1;
  st->dash_remaining = st->dash_pattern[0];
}

namespace {
void set_dash_colour(GlobalState *st) {
  if (st->dash_pattern_length != 1 && st->dash_colour_count > 0) {
    int i = st->dash_colour_index;
    if (i < 1 || i > st->dash_colour_count) i = 1;
    set_colour(st, st->dash_colours[i - 1]);
  }
}
}  // namespace

void dash_line_to(GlobalState *st, double x, double y) {
  double X = x + st->origin_x;
  double Y = y + st->origin_y;
  const double d = st->parallel_line_offset;
  if (st->dash_pattern_length == 1 && d == 0.0) {
    st->pen_x = X;
    st->pen_y = Y;
    buffer_store_point(st, X, Y);
    return;
  }
  double a = safe_atan2(st->pen_y - Y, X - st->pen_x);
  double s = std::sin(a), c = std::cos(a);
  double L = st->pen_y == Y ? std::fabs(X - st->pen_x) : std::fabs((st->pen_y - Y) / s);
  if (!std::isfinite(L)) L = 0;  // a NaN point must not spoil the walker
  if (d != 0.0) {
    X -= s * d;
    Y -= c * d;
    st->pen_x -= s * d;
    st->pen_y -= c * d;
    if (st->parallel_move_pending == 1) {
      set_dash_colour(st);
      polyline_start(st, st->pen_x, st->pen_y);
      st->parallel_move_pending = 0;
    } else if (st->dash_gap == 1) {
      polyline_start(st, st->pen_x, st->pen_y);
    } else {
      polyline_append(st, st->pen_x, st->pen_y);
    }
    if (st->dash_pattern_length == 1) {
      polyline_append(st, X, Y);
      st->pen_x = X + s * d;
      st->pen_y = Y + c * d;
      return;
    }
  }
  // A pattern element of zero length would never advance the walker; the
  // setters keep every element at least 1, and NaN lengths end the walk.
  while (st->dash_remaining <= L && st->dash_remaining > 0) {
    st->pen_x += c * st->dash_remaining;
    st->pen_y -= s * st->dash_remaining;
    if (st->dash_gap == 1) {
      set_dash_colour(st);
      polyline_start(st, st->pen_x, st->pen_y);
    } else {
      polyline_append(st, st->pen_x, st->pen_y);
    }
    if (++st->dash_element > st->dash_pattern_length) st->dash_element = 1;
    st->dash_gap = 1 - st->dash_gap;
    if (st->dash_gap == 1 && ++st->dash_colour_index > st->dash_colour_count) st->dash_colour_index = 1;
    L -= st->dash_remaining;
    st->dash_remaining = st->dash_pattern[st->dash_element - 1];
  }
  if (st->dash_gap == 1)
    polyline_start(st, X, Y);
  else
    polyline_append(st, X, Y);
  st->dash_remaining -= L;
  st->pen_x = X + s * d;
  st->pen_y = Y + c * d;
}
