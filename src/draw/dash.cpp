// The dash walker: lines from the pen position follow the dash pattern, which
// runs on across calls, with optional dash colours and a parallel offset.
#include <cmath>
#include <utility>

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

// The walker's step to the next pattern element.
void next_element(GlobalState *st) {
  if (++st->dash_element > st->dash_pattern_length) st->dash_element = 1;
  st->dash_gap = 1 - st->dash_gap;
  if (st->dash_gap == 1 && ++st->dash_colour_index > st->dash_colour_count) st->dash_colour_index = 1;
  st->dash_remaining = st->dash_pattern[st->dash_element - 1];
}

}  // namespace

// Whole cycles of the pattern (two when it has an odd number of elements, so
// that dashes and gaps come back to their places) are passed arithmetically.
void dash_advance(GlobalState *st, double length) {
  if (!(length >= 0) || !(st->dash_remaining > 0)) return;
  if (st->dash_remaining > length) {
    st->dash_remaining -= length;
    return;
  }
  length -= st->dash_remaining;
  next_element(st);
  int elements = st->dash_pattern_length;
  double cycle = 0;
  for (int i = 0; i < elements; ++i) cycle += st->dash_pattern[i];
  if (elements % 2 == 1) {
    elements *= 2;
    cycle *= 2;
  }
  if (length >= cycle) {
    const double cycles = std::floor(length / cycle);
    length = std::fmod(length, cycle);
    // Each cycle starts elements / 2 gaps, each the next dash colour.
    if (st->dash_colour_count > 0) {
      const int n = st->dash_colour_count;
      const int steps = static_cast<int>(std::fmod(cycles, n)) * (elements / 2) % n;
      st->dash_colour_index = (st->dash_colour_index - 1 + steps) % n + 1;
    } else {
      st->dash_colour_index = 1;
    }
  }
  while (st->dash_remaining <= length) {
    length -= st->dash_remaining;
    next_element(st);
  }
  st->dash_remaining -= length;
}

namespace {

// Stretches shorter than this are walked even where they cannot be seen, so
// that ordinary lines keep their output exactly.
constexpr double kSkipLength = 100000.0;

// The lengths at the start and at the end of a walk from (x, y) along
// (c, -s) over L that cannot reach the clipping window; 0 where the walk is
// short or nothing is known.
void invisible_ends(GlobalState *st, double x, double y, double c, double s, double L, double *lead,
                    double *tail) {
  *lead = *tail = 0;
  const double margin = std::fabs(static_cast<double>(st->line_width)) + 10.0;
  double box[4];
  if (!visible_plot_box(st, margin, box)) return;
  double t0 = 0, t1 = L;
  const double p[2] = {x, y}, u[2] = {c, -s};
  for (int k = 0; k < 2; ++k) {
    const double lo = box[k], hi = box[k + 2];
    if (u[k] == 0) {
      if (p[k] < lo || p[k] > hi) t1 = -1;
      continue;
    }
    double a = (lo - p[k]) / u[k], b = (hi - p[k]) / u[k];
    if (a > b) std::swap(a, b);
    t0 = std::fmax(t0, a);
    t1 = std::fmin(t1, b);
  }
  if (!(t1 > t0)) {
    if (L > kSkipLength) *lead = L;  // nothing of the walk can be seen
    return;
  }
  if (t0 > kSkipLength) *lead = t0;
  if (L - t1 > kSkipLength) *tail = L - t1;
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
  // Long stretches that cannot reach the clipping window are not cut into
  // dashes: the pattern moves on over them arithmetically.
  double lead = 0, tail = 0;
  invisible_ends(st, st->pen_x, st->pen_y, c, s, L, &lead, &tail);
  if (lead > 0) {
    dash_advance(st, lead);
    st->pen_x += c * lead;
    st->pen_y -= s * lead;
    L -= lead;
    if (st->dash_gap == 0) {
      set_dash_colour(st);
      polyline_start(st, st->pen_x, st->pen_y);
    }
  }
  L -= tail;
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
    L -= st->dash_remaining;
    next_element(st);
  }
  const double ex = X - c * tail, ey = Y + s * tail;
  if (st->dash_gap == 1)
    polyline_start(st, ex, ey);
  else
    polyline_append(st, ex, ey);
  st->dash_remaining -= L;
  if (tail > 0) {
    dash_advance(st, tail);
    if (st->dash_gap == 0) set_dash_colour(st);
    polyline_start(st, X, Y);
  }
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
  KeepRoutineName keep(enter_query(name));
  lintyp(n);
}

}  // namespace

void lintyp(int n) {
  GlobalState *st = enter_routine(1, 3, "lintyp");
  if (!st) return;
  KeepRoutineName keep(st);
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
