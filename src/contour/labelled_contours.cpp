// The contour point sink through which every 2D contour line is drawn: it
// converts the points to plot units and draws the line, cutting gaps for
// labels into straight stretches.  Also the label settings, the one-line front end
// plot_contour_points, concrv, and what the drawing routines change for their
// duration.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "axes/axes.h"
#include "contour/contour.h"
#include "draw/draw.h"
#include "draw/primitives.h"
#include "kernel/kernel.h"
#include "text/text.h"

namespace {

// Capacity of each coordinate buffer. Once it is full, labelled_step overwrites the last entry, so
// the index stays below 500.
constexpr int kStretchPoints = 500;

void set_text_angle(GlobalState *st, int degrees) {
  KeepRoutineName keep(st);
  angle(degrees);
}

// Decimals of the level value in a label.
int label_digits(const GlobalState *st, double level) {
  // A setting of -2 derives the decimals from the level itself; other values are passed on
  // unchanged.
  return st->contour_label_digits == -2 ? label_digits_needed(level) : st->contour_label_digits;
}

// Length of the label text of a level in plot units.
int label_text_length(GlobalState *st, int mode, double level) {
  if (mode == 2) return measure_label(st, st->contour_label_text);
  KeepRoutineName keep(st);
  return nlnumb(level, label_digits(st, level));
}

// Plot units truncated toward zero, held within the int range.
int plot_int(double v) {
  // The negated comparisons also catch NaN, which becomes 0. Clamping comes before the cast
  // because converting an out-of-range double to int is undefined. So 3.9 gives 3, -3.9 gives -3
  // and 1e12 gives 2147483647.
  if (!(v > -2147483647.0)) return v != v ? 0 : -2147483647;
  if (!(v < 2147483647.0)) return 2147483647;
  return static_cast<int>(v);
}

// Draws the buffered points as plain line and empties the buffer. It leaves label_stretch_active
// alone, so a caller that goes on collecting must set a new start point.
void draw_stretch(GlobalState *st) {
  for (int k = 0; k < st->label_stretch_count; ++k) dash_line_to(st, st->label_stretch_x[k], st->label_stretch_y[k]);
  st->label_stretch_count = 0;
}

// The label text in the gap of the chord from G to E of length D.
void write_label(GlobalState *st, double gx, double gy, double ex, double ey, double D) {
  const double dx = ex - gx, dy = ey - gy, eps = st->epsilon, pi = st->pi;
  // Plot y grows downwards, hence the minus: a chord from (0,0) to (100,-100) gives +45 degrees. A
  // vertical chord is set to 90 degrees directly, which avoids dividing by zero.
  const double a = std::fabs(dx) <= eps ? pi / 2.0 : -std::atan(dy / dx);
  const double deg = a * 180.0 / pi;
  const double h = st->char_height;
  // Extent of the text along the line, without the gaps on both sides: the text length, or the
  // character height when the label stands across the line.
  const double W = st->contour_label_length - st->contour_label_gap_length;
  const int mode = st->contour_label_mode;
  double T, off = 0.0, sign = 1.0;
  const bool across = st->contour_label_orientation == 1;
  if (!across) {
    set_text_angle(st, round_nearest(deg));
    T = h;
  } else {
    if (std::fabs(dy) < eps)
      set_text_angle(st, 90);
    else
      set_text_angle(st, round_nearest(deg >= 0.0 ? deg - 90.0 : deg + 90.0));
    T = label_text_length(st, mode, st->contour_level);
    // The text is placed by its upper left corner. On a line rising to the right, the top of
    // crosswise text faces away from the left end, so the corner lies one character height further
    // along. On a falling line the top faces the left end, and the text starts on the other side
    // of the line.
    if ((dx > 0.0 && dy < 0.0) || (dx <= 0.0 && dy > 0.0)) {
      off = h;
    } else {
      sign = -1.0;
    }
  }
  // Centres the text in the chord: D = 140 and W = 100 leave 20 at each end.
  const double h2 = (D - W) / 2.0;
  double tx, ty;
  if (std::fabs(dx) < eps) {
    tx = gx - T / 2.0;
    ty = across ? (dy < 0.0 ? ey : gy) + h2 : (dy < 0.0 ? gy : ey) - h2;
  } else if (across && std::fabs(dy) < eps) {
    ty = gy + T / 2.0;
    tx = (dx < 0.0 ? ex : gx) + h2;
  } else {
    // Measures from the left end whichever way the line is drawn, so the label reads from left to
    // right.
    const double bx = dx > 0.0 ? gx : ex, by = dx > 0.0 ? gy : ey;
    const double px = bx + std::cos(a) * (h2 + off), py = by - std::sin(a) * (h2 + off);
    tx = px - sign * std::sin(a) * T / 2.0;
    ty = py - sign * std::cos(a) * T / 2.0;
  }
  const int ix = plot_int(tx), iy = plot_int(ty);
  const int line_colour = st->current_colour;
  if (st->contour_label_colour != -1) set_colour(st, st->contour_label_colour);
  st->contour_label_active = 1;
  if (mode == 2)
    draw_text_line(st, st->contour_label_text, ix, iy);
  else
    draw_number(st, st->contour_level, label_digits(st, st->contour_level), ix, iy);
  st->contour_label_active = 0;
  if (st->contour_label_colour != -1) set_colour(st, line_colour);
}

// Cuts the gap into the buffered stretch and writes the label into it.
void place_label(GlobalState *st) {
  // Points closer to the start than f * L are drawn, and the last of them becomes G. The first at
  // (f + 1) * L or more becomes E, and those between are dropped for the straight chord. With L =
  // 100, f = 0.5 and points at 30, 80 and 160 on a straight line, G is 30, E is 160, and the gap
  // runs from 45 to 145.
  const double *bx = st->label_stretch_x, *by = st->label_stretch_y;
  const int c = st->label_stretch_count;
  const double f = st->contour_label_margin, L = st->contour_label_length;
  const double sx = st->label_stretch_start_x, sy = st->label_stretch_start_y;
  int g = -1, e = c - 1;
  for (int k = 0; k < c; ++k) {
    const double d = std::hypot(bx[k] - sx, by[k] - sy);
    if (d < f * L) {
      dash_line_to(st, bx[k], by[k]);
      g = k;
    } else if (d >= (f + 1.0) * L) {
      e = k;
      break;
    }
  }
  const double gx = g >= 0 ? bx[g] : sx, gy = g >= 0 ? by[g] : sy;
  const double ex = bx[e], ey = by[e];
  const double D = std::hypot(ex - gx, ey - gy);
  if (D > 0.0) {
    const double ux = (ex - gx) / D, uy = (ey - gy) / D;
    dash_line_to(st, gx + (D - L) / 2.0 * ux, gy + (D - L) / 2.0 * uy);
    // Mode 3 leaves the gap open without text, so the repeated passes of a thick line don't write
    // the label again.
    if (st->contour_label_mode != 3) write_label(st, gx, gy, ex, ey, D);
    move_to(st, gx + (D + L) / 2.0 * ux, gy + (D + L) / 2.0 * uy);
  }
  for (int k = e; k < c; ++k) dash_line_to(st, bx[k], by[k]);
  st->label_stretch_active = 0;
  st->label_run_length = 0.0;
  st->label_stretch_count = 0;
}

// A point of a labelled line after its first one (plot units).
void labelled_step(GlobalState *st, double px, double py) {
  const double dx = px - st->label_prev_x, dy = py - st->label_prev_y;
  const double s = std::hypot(dx, dy);
  // The previous point is not moved here, so very short steps add up until they reach half a plot
  // unit.
  if (s < 0.5) return;
  if (st->label_stretch_active == 0) {
    const double dir = std::fabs(dx) <= st->epsilon ? 90.0 : -std::atan(dy / dx) * 180.0 / st->pi;
    st->label_run_length += s;
    st->label_segment_angle = dir;
    const bool bent = std::fabs(dir - st->label_prev_segment_angle) > st->contour_label_max_bend;
    st->label_prev_segment_angle = dir;
    // A label may start only after enough line has been drawn and where the direction changes
    // little from the segment before. Until then, points are drawn at once.
    if (st->label_run_length < st->label_next_distance || bent) {
      dash_line_to(st, px, py);
    } else {
      // The stretch begins at the previous point, because the current segment is buffered and not
      // yet drawn.
      st->label_stretch_start_x = st->label_prev_x;
      st->label_stretch_start_y = st->label_prev_y;
      st->label_stretch_arc = 0.0;
      st->label_next_distance = st->contour_label_distance;
      st->label_stretch_active = 1;
    }
  }
  st->label_prev_x = px;
  st->label_prev_y = py;
  if (st->label_stretch_active == 0) return;

  const double chord = std::hypot(px - st->label_stretch_start_x, py - st->label_stretch_start_y);
  st->label_run_length = chord;
  int &c = st->label_stretch_count;
  if (c >= kStretchPoints) c = kStretchPoints - 1;
  st->label_stretch_x[c] = px;
  st->label_stretch_y[c] = py;
  c += 1;
  // Room for the label plus a margin at each end: a margin of 0.5 and a length of 100 need a chord
  // of 200.
  const double need = (1.0 + 2.0 * st->contour_label_margin) * st->contour_label_length;
  if (chord < need) {
    st->label_stretch_arc += s;
    // A path much longer than its chord is too curved for a straight label. With a ratio of 1.5,
    // an arc of 90 over a chord of 50 exceeds 75, so the points are drawn and the search restarts
    // here.
    if (st->label_stretch_arc > st->contour_label_arc_ratio * chord) {
      draw_stretch(st);
      st->label_stretch_start_x = px;
      st->label_stretch_start_y = py;
      st->label_stretch_arc = 0.0;
    }
  } else if (c == 1) {
    // One segment that covers the needed length by itself is drawn without a label, and collecting
    // restarts at its end.
    draw_stretch(st);
    st->label_stretch_start_x = px;
    st->label_stretch_start_y = py;
    st->label_stretch_arc = 0.0;
  } else {
    place_label(st);
  }
}

}  // namespace

// Driven by contour_pen_state: 3 starts a new line at this point, 2 continues it, and 4 ignores
// the coordinates and only flushes what is still buffered.
void draw_labelled_contour(GlobalState *st, double x, double y) {
  if (st->contour_pen_state == 4) {
    if (st->label_stretch_x) draw_stretch(st);
    return;
  }
  double px, py;
  user_to_plot(st, x, y, &px, &py);
  if (st->contour_label_mode == 0 || !st->label_stretch_x) {
    if (st->contour_pen_state == 3) {
      move_to(st, px, py);
      st->contour_pen_state = 2;
    } else {
      dash_line_to(st, px, py);
    }
    return;
  }
  if (st->contour_pen_state == 3) {
    // Flushes the tail of the preceding line before the pen moves; otherwise its points would be
    // joined to the new line.
    draw_stretch(st);
    st->label_run_length = 0.0;
    st->label_stretch_active = 0;
    // The first label waits for 100 plot units of line; later ones use contour_label_distance.
    st->label_next_distance = 100.0;
    st->label_prev_x = px;
    st->label_prev_y = py;
    move_to(st, px, py);
    st->contour_pen_state = 2;
    return;
  }
  labelled_step(st, px, py);
}

void contour_sink_point(GlobalState *st, void *, double x, double y) { draw_labelled_contour(st, x, y); }

// Must run for each level before its points, since the text length depends on the level. With a
// gap factor of 0.5, height 36 and text length 100, the gaps take 36 and the total is 136. Mode 3
// returns early and keeps the lengths of the labelled pass, so the gaps match.
void contour_label_measures(GlobalState *st, double level) {
  const int mode = st->contour_label_mode;
  if (mode != 1 && mode != 2) return;
  st->contour_label_gap_length = 2.0 * st->contour_label_gap * st->char_height;
  const double W = st->contour_label_orientation == 1 ? st->char_height : label_text_length(st, mode, level);
  st->contour_label_length = W + st->contour_label_gap_length;
}

bool contour_stretch_alloc(GlobalState *st) {
  // One block holds both arrays, x in the first half and y in the second, so only the x pointer
  // may be freed.
  double *block = static_cast<double *>(std::malloc(sizeof(double) * 2 * kStretchPoints));
  if (!block) {
    warn(st, 53);
    return false;
  }
  st->label_stretch_x = block;
  st->label_stretch_y = block + kStretchPoints;
  st->label_stretch_count = 0;
  st->label_stretch_active = 0;
  return true;
}

void contour_stretch_free(GlobalState *st) {
  std::free(st->label_stretch_x);
  // With the pointers cleared, draw_labelled_contour falls back to plain lines.
  st->label_stretch_x = st->label_stretch_y = nullptr;
  st->label_stretch_count = 0;
}

bool plot_contour_points(GlobalState *st, const double *x, const double *y, int n, double level) {
  st->contour_level = level;
  const bool labelled = st->contour_label_mode != 0;
  if (labelled) {
    contour_label_measures(st, level);
    if (!contour_stretch_alloc(st)) return false;
  }
  st->contour_pen_state = 3;
  for (int i = 0; i < n; ++i) draw_labelled_contour(st, x[i], y[i]);
  // The flush must come before the buffer is freed, or the end of the line would be lost.
  st->contour_pen_state = 4;
  draw_labelled_contour(st, 0.0, 0.0);
  if (labelled) contour_stretch_free(st);
  return true;
}

// ---- What the drawing routines change for their duration --------------------------

void contour_draw_begin(GlobalState *st, ContourDrawSaved *saved) {
  saved->colour = st->current_colour;
  saved->marker_increment = st->marker_increment;
  st->marker_increment = 0;
  st->contour_count += 1;
  legend_record_curve(st, st->contour_count);
  saved->label_mode = st->contour_label_mode;
  saved->text_angle = st->text_angle;
  const double thickness = st->curve_thickness * st->unit_factor + 0.5;
  // Rounds the thickness to a number of parallel lines: 3.2 units give 3. NaN and out-of-range
  // values fail the test and give one pass.
  saved->passes = thickness >= 2.0 && thickness < 2147483647.0 ? static_cast<int>(thickness) : 1;
  set_axis_clipping(st, 0);
  if (st->contour_label_mode != 0 && st->clip_shape == 1) st->clip_chars_to_circle = 1;
}

void contour_pass_begin(GlobalState *st, const ContourDrawSaved *saved, int pass) {
  if (pass >= 2 && saved->label_mode != 0) st->contour_label_mode = 3;
  // Spreads the passes around the true line: passes 1 to 5 give offsets 0, 1, -1, 2, -2.
  const int k = pass % 2 == 0 ? pass / 2 : -(pass / 2);
  st->parallel_line_offset = k / st->unit_factor;
}

void contour_draw_end(GlobalState *st, const ContourDrawSaved *saved, int angle_after) {
  st->parallel_line_offset = 0.0;
  st->clip_chars_to_circle = 0;
  set_axis_clipping(st, 1);
  // Undoes the switch to mode 3 made by contour_pass_begin.
  st->contour_label_mode = saved->label_mode;
  // Zero or more sets that angle, -1 restores the saved one, and lower values leave the angle as
  // it is.
  if (angle_after >= 0)
    set_text_angle(st, angle_after);
  else if (angle_after == -1)
    set_text_angle(st, saved->text_angle);
  st->marker_increment = saved->marker_increment;
  if (st->current_colour != saved->colour) set_colour(st, saved->colour);
}

// ---- Label settings -----------------------------------------------------------------

void conlab(const char *text) {
  GlobalState *st = enter_query("conlab");
  copy_string(st->contour_label_text, text ? text : "", 20);
}

void conmod(double fac, double quot) {
  GlobalState *st = enter_query("conmod");
  // Written as a negation so that NaN is rejected too. The ratio must exceed 1 because a path is
  // never shorter than its chord.
  if (!(fac >= 0.0 && quot > 1.0)) {
    warn(st, 2);
    return;
  }
  st->contour_label_margin = fac;
  st->contour_label_arc_ratio = quot;
}

void congap(double fac) {
  GlobalState *st = enter_query("congap");
  if (!(fac >= 0.0)) {
    warn(st, 2);
    return;
  }
  st->contour_label_gap = fac;
}

void conang(double deg) {
  GlobalState *st = enter_query("conang");
  // Segment directions lie between -90 and 90, so a limit of 180 or more never blocks a label.
  if (!(deg >= 0.0 && deg <= 360.0)) {
    warn(st, 2);
    return;
  }
  st->contour_label_max_bend = deg;
}

void concrv(const double *x, const double *y, int n, double zlev) {
  GlobalState *st = enter_routine(2, 3, "concrv");
  if (!st) return;
  if (n < 0) {
    warn_detail_integer(st, 2, n);
    return;
  }
  if (!x || !y || check_log_positive_xy(st, x, y, n)) return;
  ContourDrawSaved saved;
  contour_draw_begin(st, &saved);
  for (int p = 1; p <= saved.passes; ++p) {
    contour_pass_begin(st, &saved, p);
    dash_reset(st);
    // Leaves the loop rather than the function, so contour_draw_end still restores the settings.
    if (!plot_contour_points(st, x, y, n, zlev)) break;
  }
  contour_draw_end(st, &saved, 0);
}
