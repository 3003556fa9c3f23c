// fbars: financial bars of open, high, low and close values, drawn as a
// vertical line with two side ticks or as candlesticks with wicks and a body
// that is filled when the last value lies below the first.
#include <cmath>

#include "axes/axes.h"
#include "draw/areas.h"
#include "draw/draw.h"
#include "draw/primitives.h"
#include "kernel/kernel.h"

namespace {

// A line in the colour word (-1: the current colour), the colour set back after it.
void coloured_line(GlobalState *st, int colour, double x1, double y1, double x2, double y2) {
  const int current = st->current_colour;
  if (colour != -1) set_colour(st, colour);
  move_to(st, x1, y1);
  dash_line_to(st, x2, y2);
  if (st->current_colour != current) set_colour(st, current);
}

}  // namespace

// The early returns come before the coordinate mode, clipping, pattern and colour are touched, so
// they have nothing to restore. y1ray and y4ray give the left and right tick or the two ends of
// the body, y3ray and y2ray the ends of the vertical line.
void fbars(const double *xray, const double *y1ray, const double *y2ray, const double *y3ray, const double *y4ray,
           int n) {
  GlobalState *st = enter_routine(2, 3, "fbars");
  if (!st) return;
  if (check_range(st, n, 1, 0)) return;
  if (!xray || !y1ray || !y2ray || !y3ray || !y4ray) {
    warn(st, 2);
    return;
  }
  st->internal_coordinates = 1;
  double hw = 0;
  const double b = st->bar_width;
  // A positive width is a fraction of the plot distance between the first two points: 0.5 with
  // points 80 apart gives hw = 20. That one value serves all bars, even when x is unevenly spaced.
  // Zero leaves hw at 0.
  if (b > 0) {
    double p0, p1, y;
    if (n >= 2) {
      user_to_plot_no_map(st, xray[0], y1ray[0], &p0, &y);
      user_to_plot_no_map(st, xray[1], y1ray[1], &p1, &y);
    } else {
      // A single point has no neighbour, so one step of the x-axis scaling stands in for the
      // spacing. On a log axis the scaling holds exponents, which are raised to user values first.
      double f = st->axis_scaling[0][2], g = f + st->axis_scaling[0][3];
      if (st->axis_log[0] == 1) {
        f = std::pow(10.0, f);
        g = std::pow(10.0, g);
      }
      user_to_plot_no_map(st, f, y1ray[0], &p0, &y);
      user_to_plot_no_map(st, g, y1ray[0], &p1, &y);
    }
    hw = std::fabs(b * (p1 - p0)) / 2;
  } else if (b < 0) {
    hw = std::fabs(b) / 2;
  }

  set_axis_clipping(st, 0);
  const int colour = st->current_colour, pattern = st->shade_pattern;
  select_shade_pattern(st, 16);
  const int *bc = st->bar_colours;
  const bool ticks = st->financial_bar_style == 0;
  for (int i = 0; i < n; ++i) {
    double px, pf, ph, pl, pc, unused;
    user_to_plot_no_map(st, xray[i], y1ray[i], &px, &pf);
    user_to_plot_no_map(st, xray[i], y2ray[i], &unused, &ph);
    user_to_plot_no_map(st, xray[i], y3ray[i], &unused, &pl);
    user_to_plot_no_map(st, xray[i], y4ray[i], &unused, &pc);
    if (ticks) {
      coloured_line(st, bc[0], px, pl, px, ph);
      coloured_line(st, bc[1], px, pf, px - hw, pf);
      coloured_line(st, bc[2], px, pc, px + hw, pc);
      continue;
    }
    // Equal first and last values count as not falling.
    const bool falling = y4ray[i] < y1ray[i];
    if (falling) {
      // The wicks stop at the body, so no line crosses an outlined one.
      coloured_line(st, bc[0], px, pl, px, pc);
      coloured_line(st, bc[0], px, pf, px, ph);
    } else {
      coloured_line(st, bc[0], px, pl, px, pf);
      coloured_line(st, bc[0], px, pc, px, ph);
    }
    double x[4] = {px - hw, px + hw, px + hw, px - hw};
    double y[4] = {pf, pf, pc, pc};
    const int current = st->current_colour;
    // A falling body is filled even without a colour of its own; a rising one is filled only when
    // bc[1] is set, and outlined otherwise.
    if (falling) {
      if (bc[2] != -1) set_colour(st, bc[2]);
      fill_polygon(st, x, y, 4);
    } else if (bc[1] == -1) {
      polygon_outline(st, x, y, 4);
    } else {
      set_colour(st, bc[1]);
      fill_polygon(st, x, y, 4);
    }
    if (st->current_colour != current) set_colour(st, current);
  }
  set_axis_clipping(st, 1);
  st->internal_coordinates = 0;
  select_shade_pattern(st, pattern);
  if (st->current_colour != colour) set_colour(st, colour);
}
