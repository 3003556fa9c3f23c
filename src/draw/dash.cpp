// The dash walker: lines from the pen position follow the dash pattern, which
// runs on across calls, with optional dash colours and a parallel offset.
#include <cmath>

#include "draw/draw.h"
#include "kernel/kernel.h"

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
  // An attribute change (a colour, a width) draws the pending polyline and
  // empties the buffer; the line then goes on from the pen position, which
  // becomes the start of the new polyline, so that no segment is lost.
  if (st->polyline_count == 0 && d == 0.0 && (st->dash_pattern_length == 1 || st->dash_gap == 0))
    buffer_store_point(st, st->pen_x, st->pen_y);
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

// ---- Line styles, dash patterns and dash colours ---------------------------

namespace {

// The eight built-in styles, lengths in tenths of a millimetre.
struct LineStyle {
  int count;
  int lengths[4];
};
const LineStyle kLineStyles[8] = {
    {1, {1}},               // solid
    {2, {1, 10}},           // dot
    {2, {10, 10}},          // dash
    {4, {30, 15, 10, 15}},  // chndsh
    {4, {1, 15, 15, 15}},   // chndot
    {2, {20, 15}},          // dashm
    {2, {1, 20}},           // dotl
    {2, {30, 20}},          // dashl
};

void style_routine(const char *name, int n) {
  enter_query(name);
  lintyp(n);
}

}  // namespace

void lintyp(int n) {
  GlobalState *st = enter_routine(1, 3, "lintyp");
  if (!st) return;
  if (check_range(st, n, 0, 7)) return;
  st->line_style = n;
  const LineStyle &style = kLineStyles[n];
  int pattern[4];
  for (int i = 0; i < style.count; ++i) {
    int v = static_cast<int>(style.lengths[i] / st->unit_factor + 0.5);
    pattern[i] = v < 1 ? 1 : v;
  }
  myline(pattern, style.count);
}

void myline(const int *nray, int n) {
  GlobalState *st = enter_query("myline");
  if (check_range(st, n, 1, 10)) return;
  if (!nray) {
    warn(st, 2);
    return;
  }
  for (int i = 0; i < n; ++i) {
    if (nray[i] < 1) {
      warn_detail_integer(st, 2, nray[i]);
      return;
    }
  }
  for (int i = 0; i < n; ++i) st->dash_pattern[i] = nray[i];
  st->dash_pattern_length = n;
  dash_reset(st);
}

void linclr(const int *nray, int n) {
  GlobalState *st = enter_query("linclr");
  if (check_range(st, n, 0, 10)) return;
  if (n > 0 && !nray) {
    warn(st, 2);
    return;
  }
  for (int i = 0; i < n; ++i) {
    if (nray[i] < 0) {
      warn_detail_integer(st, 2, nray[i]);
      return;
    }
  }
  for (int i = 0; i < n; ++i) st->dash_colours[i] = nray[i];
  st->dash_colour_count = n;
  // The colour index runs on with the new list; when the list is shorter than
  // the index, the cycle starts again at its first colour.
  if (st->dash_colour_index < 1 || st->dash_colour_index > n) st->dash_colour_index = 1;
}

int gettyp() {
  GlobalState *st = enter_routine(1, 3, "gettyp");
  return st ? st->line_style : 0;
}

void solid() { style_routine("solid", 0); }
void dot() { style_routine("dot", 1); }
void dash() { style_routine("dash", 2); }
void chndsh() { style_routine("chndsh", 3); }
void chndot() { style_routine("chndot", 4); }
void dashm() { style_routine("dashm", 5); }
void dotl() { style_routine("dotl", 6); }
void dashl() { style_routine("dashl", 7); }
