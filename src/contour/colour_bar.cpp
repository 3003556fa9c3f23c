// The colour bar: a strip of one rectangle per colour of the colour range
// with an axis of the z labels, beside a graf3 system or anywhere on the page
// (zaxis, zaxlg), and the settings that place and size it.
#include <climits>
#include <cmath>

#include "axes/axes.h"
#include "axes/axis_numbers.h"
#include "contour/contour.h"
#include "draw/draw.h"
#include "draw/primitives.h"
#include "kernel/kernel.h"

namespace {

// Sums of settings the caller may have made large stay in the int range.
int clamp_int(long long v) { return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v)); }

}  // namespace

// Widens a range to whole numbers, away from its other end: mode 1 moves the start, mode 2 both
// ends, and other modes leave everything alone. Going from 0.3 to 2.4, mode 1 gives 0 to 2.4 and
// mode 2 gives 0 to 3. The label origin follows the new start.
void round_bar_range(GlobalState *st, double *a, double *b, double *org, int mode) {
  if (mode != 1 && mode != 2) return;
  // trunc cuts towards zero, so each sign needs its own offset: a rising start of -1.3 becomes
  // trunc(-2.3) = -2. Epsilon keeps a start such as 1.9999999 at 2 when it misses the whole number
  // by less than epsilon.
  const double e = st->epsilon;
  const double start = *a, end = *b;
  double na;
  if (end >= start)
    na = start >= 0 ? std::trunc(start + e) : std::trunc(start - 1 + e);
  else
    na = start >= 0 ? std::trunc(start + 1 - e) : std::trunc(start - e);
  *a = na;
  *org = na;
  if (mode != 2) return;
  // The direction is judged against the rounded start, which is already the start of the axis.
  if (end >= na)
    *b = end >= 0 ? std::trunc(end + 1 - e) : std::trunc(end - e);
  else
    *b = end >= 0 ? std::trunc(end + e) : std::trunc(end - 1 + e);
}

// Draws the colour strip, then its frame, then the axis. (nx, ny) is the lower left corner, n the
// length along the axis and w the thickness across it, both counted in plot units including the
// end points; n units therefore span n - 1.
void draw_colour_bar(GlobalState *st, double a, double b, double org, double step, int n, int log, int horizontal,
                     const char *name, int side, int nx, int ny) {
  const int w = st->colour_bar_width;
  const int first = st->colour_scale_first, last = st->colour_scale_last;
  double xstart = nx, ystart = ny, length = n - 1.0;
  double a2 = a, b2 = b, org2 = org;
  if (log == 1 && st->colour_bar_label_extension != 0) {
    round_bar_range(st, &a2, &b2, &org2, st->colour_bar_label_extension);
    // The colours cover the given range inside the rounded axis.
    if (b2 != a2) {
      // For 0.5 to 2.5 widened to 0 to 3 with n = 301, the colours take 2 * 301 / 3 - 1, about
      // 199.7 units, and start 50 units into the axis. Equal rounded limits skip this, since the
      // division would fail, and the colours keep the full length.
      length = (b - a) * n / (b2 - a2) - 1;
      const int off = round_nearest((a - a2) * (n - 1) / (b2 - a2));
      if (horizontal)
        xstart = static_cast<double>(nx) + off;
      else
        ystart = static_cast<double>(ny) - off;
    }
  }
  // An empty colour range gives a count of zero or less; the strip is then left out, but the frame
  // and axis are still drawn.
  const int count = last - first + 1;
  const int saved_colour = st->current_colour;
  const int saved_crossed = st->crossed_axes;
  // The bar's axis must not inherit the crossed axes of the main system; the saved value returns
  // at the end.
  st->crossed_axes = 0;
  if (count > 0) {
    const double d = length / count;
    // PostScript and PDF readers leave a hairline at the ends otherwise.
    const double stretch = is_postscript_or_pdf(st->device_code) ? 1.0 : 0.0;
    double prev = horizontal ? xstart - stretch : ystart + stretch;
    for (int i = 1; i <= count; ++i) {
      // Each edge is computed from the start rather than added to the last one, so rounding errors
      // do not build up along the strip. Neighbouring rectangles share an edge through prev.
      double cur = horizontal ? xstart + i * d : ystart - i * d;
      if (i == count) cur += horizontal ? stretch : -stretch;
      const int colour = first + i - 1;
      if (horizontal) {
        // The length is negative when the colour range covers less than one plot unit of the
        // widened axis; the reversed rectangles are then skipped.
        if (cur - prev >= 0) fill_rectangle(st, prev, ny - w + 1.0, cur, ny, colour);
      } else {
        if (prev - cur >= 0) fill_rectangle(st, nx, cur, nx + w - 1.0, prev, colour);
      }
      prev = cur;
    }
  }
  // Filling changes the current colour, so it is restored here for the frame and axis.
  set_colour(st, saved_colour);
  if (st->colour_bar_frame != 0) {
    if (horizontal)
      draw_rectangle_frame(st, trunc_to_int(xstart), clamp_int(1LL * ny - w + 1), n, w, st->colour_bar_frame, 0.0);
    else
      draw_rectangle_frame(st, nx, clamp_int(static_cast<long long>(ystart) - n + 1), w, n, st->colour_bar_frame, 0.0);
  }
  // The bar's axis takes the z settings of the y (vertical) or x axis.
  // Its logarithm flag too, which the label widths are measured with.
  const int axis = horizontal ? 1 : 2;
  // The second swap below undoes this one, so no return may come between them. The log flag is
  // changed after the first swap and restored before the second, which keeps the nesting intact.
  swap_axis_settings(st, axis, 3);
  const int saved_log = st->axis_log[axis - 1];
  st->axis_log[axis - 1] = log;
  // Side 1 puts the axis on the upper edge of a horizontal bar or the left edge of a vertical one;
  // otherwise it runs along the lower or right edge.
  if (horizontal)
    draw_axis(st, a2, b2, org2, step, n, name, side, nx, side == 1 ? clamp_int(1LL * ny - w + 1) : ny, log, 1);
  else
    draw_axis(st, a2, b2, org2, step, n, name, side, side == 1 ? nx : clamp_int(1LL * nx + w - 1), ny, log, 2);
  st->axis_log[axis - 1] = saved_log;
  swap_axis_settings(st, axis, 3);
  st->crossed_axes = saved_crossed;
}

// Finds the lower left corner of the bar from the position and lengths of the axis system, then
// draws with the z scaling. Sums are formed in long long and clamped only when handed over, so
// large settings cannot overflow on the way. A positive dy moves the bar up because plot y grows
// downwards.
void place_colour_bar(GlobalState *st) {
  const long long xp = st->axis_position_x, yp = st->axis_position_y;
  const long long lx = st->axis_length[0], ly = st->axis_length[1], lz = st->axis_length[2];
  const long long w = st->colour_bar_width, s = st->colour_bar_spacing;
  const long long dx = st->colour_bar_shift_x, dy = st->colour_bar_shift_y;
  const int pos = st->colour_bar_position, just = st->colour_bar_justification;
  const bool horizontal = pos == 3 || pos == 4;
  long long nx = 0, ny = 0;
  int side = 0;
  if (horizontal) {
    // Centring a bar of 1000 on an x axis of 2000 that starts at 400 gives nx = 900; end
    // justification gives 1400.
    nx = just == 1 ? xp + dx + (lx - lz) / 2 : (just == 2 ? xp + lx - lz + dx : xp + dx);
    if (pos == 3) {
      // ny is the lower edge, so a bar below the axes needs its own width added to the gap and the
      // space taken by the axis labels. Above the axes no width is needed.
      ny = yp - dy + s + w + axis_outer_space(st, 0);
    } else {
      ny = yp - ly - dy - s - axis_outer_space(st, 2);
      side = 1;
    }
  } else {
    // The y axis runs upwards from yp, so end justification places the top of the bar level with
    // the top of the axis.
    ny = just == 1 ? yp - dy - (ly - lz) / 2 : (just == 2 ? yp - ly + lz - dy : yp - dy);
    if (pos == 1) {
      // The width is subtracted because nx is the left edge, and side 1 turns the labels away from
      // the axis system.
      nx = xp + dx - axis_outer_space(st, 3) - w - s;
      side = 1;
    } else if (pos == 2) {
      nx = xp + lx + dx + axis_outer_space(st, 1) + s;
    } else {
      // Position 0 keeps only the set spacing, so the bar does not move with the size of the
      // labels on the right axis.
      nx = xp + lx + dx + s;
    }
  }
  const double *z = st->axis_scaling[2];
  draw_colour_bar(st, z[0], z[1], z[2], z[3], st->axis_length[2], st->axis_log[2], horizontal ? 1 : 0,
                  st->axis_names[2], side, clamp_int(nx), clamp_int(ny));
}

// ---- Stand-alone bars ------------------------------------------------------------

namespace {

// ny is converted for the page origin before the parameter check, so the check and the drawing see
// the same position. A null name becomes an empty title, and side or direction values other than 1
// count as 0.
void stand_alone_bar(const char *routine, int log, double a, double b, double org, double step, int length,
                     const char *name, int side, int direction, int nx, int ny) {
  GlobalState *st = enter_routine(1, 3, routine);
  if (!st) return;
  ny = apply_page_origin_y(st, ny);
  if (check_axis_params(st, a, b, org, step, length, nx, ny) != 0) return;
  draw_colour_bar(st, a, b, org, step, length, log, direction == 1 ? 1 : 0, name ? name : "", side == 1 ? 1 : 0,
                  nx, ny);
}

}  // namespace

void zaxis(double a, double b, double org, double step, int length, const char *name, int side, int direction,
           int nx, int ny) {
  stand_alone_bar("zaxis", 0, a, b, org, step, length, name, side, direction, nx, ny);
}

// The limits are exponents of ten, which is why the label extension can round them to full
// decades.
void zaxlg(double a, double b, double org, double step, int length, const char *name, int side, int direction,
           int nx, int ny) {
  stand_alone_bar("zaxlg", 1, a, b, org, step, length, name, side, direction, nx, ny);
}

// ---- Settings ------------------------------------------------------------------------

void nobar(void) {
  if (GlobalState *st = enter_query("nobar")) st->colour_bar_enabled = 0;
}

void frmbar(int thickness) {
  // Any nonzero thickness, negative ones included, makes draw_colour_bar call for a frame.
  if (GlobalState *st = enter_query("frmbar")) st->colour_bar_frame = thickness;
}

void jusbar(const char *keyword) {
  GlobalState *st = enter_query("jusbar");
  if (!st) return;
  // The order of the keywords fixes the stored codes read by place_colour_bar: start 0, centre 1,
  // end 2. An unmatched keyword keeps the old setting.
  const int k = match_keyword(st, keyword, "STAR+CENT+END ", 3);
  if (k > 0) st->colour_bar_justification = k - 1;
}

void posbar(const char *keyword) {
  GlobalState *st = enter_query("posbar");
  if (!st) return;
  // Stored as fixed 0, left 1, right 2, bottom 3 and top 4; reordering the list would move the
  // bar.
  const int k = match_keyword(st, keyword, "FIXE+LEFT+RIGH+BOTT+TOP ", 5);
  if (k > 0) st->colour_bar_position = k - 1;
}

namespace {

// A spacing or shift of the bar beyond 2^26 plot units puts it far off any
// page; held there, the sums that place the bar, the titles, the additional
// labels and a centred axis system stay in the int range.
int bar_offset(int v) {
  // The limit is 67108864, so a few such terms still add up to far less than the int maximum.
  constexpr int kLimit = 1 << 26;
  return v > kLimit ? kLimit : v < -kLimit ? -kLimit : v;
}

}  // namespace

void spcbar(int distance) {
  if (GlobalState *st = enter_query("spcbar")) st->colour_bar_spacing = bar_offset(distance);
}

void vkxbar(int shift) {
  if (GlobalState *st = enter_query("vkxbar")) st->colour_bar_shift_x = bar_offset(shift);
}

void vkybar(int shift) {
  if (GlobalState *st = enter_query("vkybar")) st->colour_bar_shift_y = bar_offset(shift);
}

void widbar(int width) {
  GlobalState *st = enter_query("widbar");
  // A width outside 0 to 10000 is refused and the previous one stays.
  if (!st || check_range(st, width, 0, 10000) != 0) return;
  st->colour_bar_width = width;
}

void expzlb(const char *keyword) {
  GlobalState *st = enter_query("expzlb");
  if (!st) return;
  // The codes 0, 1 and 2 are passed on as the mode of round_bar_range, and draw_colour_bar uses
  // them for logarithmic bars only.
  const int k = match_keyword(st, keyword, "NONE+FIRS+BOTH", 3);
  if (k > 0) st->colour_bar_label_extension = k - 1;
}

int getwid(void) {
  GlobalState *st = enter_routine(1, 3, "getwid");
  // A refused call returns 0, which a caller cannot tell from a bar width set to 0.
  return st ? st->colour_bar_width : 0;
}
