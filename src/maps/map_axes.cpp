// Map axes and grids: xaxmap and yaxmap put longitude and latitude ticks and
// labels where the meridians and parallels cross the axis line (linearly on
// CYLI maps), gridmp draws meridians and parallels as map lines.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "axes/axes.h"
#include "axes/axis_numbers.h"
#include "axes/position_runs.h"
#include "draw/draw.h"
#include "draw/primitives.h"
#include "kernel/kernel.h"
#include "maps/map_axes.h"
#include "maps/maps.h"
#include "text/text.h"

namespace {

// The single-precision 1e-4 of tick and label counts.
constexpr double kCountEps = 9.999999747378752e-05;
// The single-precision 179.9, east end of azimuthal grids.
constexpr double kAzimuthalEast = 179.89999389648438;

bool cylindrical(const GlobalState *st) { return st->map_projection < 10; }

// The first crossing of a meridian (walked north from -90) with the
// horizontal line at plot y, or of a parallel (walked east from -180) with
// the vertical line at plot x, in steps of 1 degree: the position along the
// axis line, or false when there is none.
bool walk_to_crossing(GlobalState *st, bool meridian, double fixed, double line, double *along) {
  const double from = meridian ? -90 : -180, to = meridian ? 90 : 180;
  auto plot = [&](double t, double *x, double *y) {
    if (meridian)
      user_to_plot(st, fixed, t, x, y);
    else
      user_to_plot(st, t, fixed, x, y);
  };
  double x0, y0;
  plot(from, &x0, &y0);
  for (double t = from + 1; t <= to; t += 1) {
    double x1, y1;
    plot(t, &x1, &y1);
    // Meridians cross where plot y falls through the line (y grows down),
    // parallels where plot x rises through it.
    if (meridian ? (y1 <= line && line <= y0) : (x0 <= line && line <= x1)) {
      *along = meridian ? interpolate_x_at(x0, y0, x1, y1, line) : interpolate_y_at(x0, y0, x1, y1, line);
      return true;
    }
    x0 = x1;
    y0 = y1;
  }
  return false;
}

// Where the meridian lon crosses the horizontal axis line at plot y (its x),
// or the parallel lat the vertical axis line at plot x (its y); false when
// it does not cross it within the axis.
bool axis_crossing(GlobalState *st, int axis, double v, int x, int y, int *p) {
  double along, xp, yp;
  if (cylindrical(st)) {
    if (axis == 1)
      user_to_plot(st, v, st->axis_scaling[1][0], &along, &yp);
    else
      user_to_plot(st, st->axis_scaling[0][0], v, &xp, &along);
  } else if (!walk_to_crossing(st, axis == 1, v, axis == 1 ? y : x, &along)) {
    return false;
  }
  if (!std::isfinite(along)) return false;
  const int q = round_to_int(along);
  if (axis == 1 ? (q < st->axis_position_x || q > st->axis_window_right)
                : (q < st->axis_window_top || q > st->axis_position_y))
    return false;
  *p = q;
  return true;
}

void draw_map_axis_ticks(GlobalState *st, double a, double e, double org, double step, int n, int x, int y,
                         int axis) {
  const int i = axis - 1;
  const int count = st->tick_count[i];
  if (count == 0) return;
  const double delta = step / count;
  const int klo = -trunc_to_int((org - a) / delta + kCountEps), khi = trunc_to_int((e - org) / delta + kCountEps);
  const double f = (n - 1) / (e - a);
  const int base = axis == 1 ? y : x;
  // The tick position along the axis, or kNone where the line does not
  // cross it.
  constexpr long long kNone = -(1LL << 40);
  auto position = [&](long long k) -> long long {
    int p;
    if (st->map_projection == 0)
      return axis == 1 ? trunc_to_int(x + 0.5 + (org - a) * f + k * f * delta)
                       : trunc_to_int(y + 0.5 - (org - a) * f - k * f * delta);
    return axis_crossing(st, axis, org + k * delta, x, y, &p) ? p : kNone;
  };
  auto tick = [&](int p, int t) {
    const int b = st->tick_position[i] == 2 ? base - t / 2 : base;
    if (axis == 1)
      draw_tick_segment(st, p, b, p, b + t);
    else
      draw_tick_segment(st, b, p, b + t, p);
  };
  if (static_cast<double>(khi) - klo < n) {
    for (long long k = klo; k <= khi; ++k) {
      const long long p = position(k);
      if (p != kNone) tick(static_cast<int>(p), k % count == 0 ? st->major_tick_length : st->minor_tick_length);
    }
    return;
  }
  // More ticks than the axis has plot units: ticks that meet on one plot
  // unit are drawn there once, a major one where one of them is major and a
  // minor one where one is minor.
  for_each_run(klo, khi, position, [&](long long first, long long last) {
    const long long p = position(first);
    if (p == kNone) return;
    const long long r = ((first % count) + count) % count;
    const long long first_major = r == 0 ? first : first + (count - r);
    const long long majors = first_major <= last ? (last - first_major) / count + 1 : 0;
    if (majors > 0) tick(static_cast<int>(p), st->major_tick_length);
    if (majors < last - first + 1) tick(static_cast<int>(p), st->minor_tick_length);
  });
}

// Returns the extent of the labels across the axis.
int draw_map_axis_labels(GlobalState *st, double a, double e, double org, double step, int n, int side, int x,
                         int y, int axis) {
  const int i = axis - 1;
  if (st->label_type[i] == 0) return 0;
  const int kept_justification = st->label_justification[i];
  const int kept_script = st->script_control_chars_on, kept_tex = st->tex_mode;
  if (st->label_type[i] == 12 && st->label_justification[i] == 0)
    st->label_justification[i] = st->labels_right_justified == 1 ? 2 : 1;
  if (st->label_kind[i] == 2 || st->label_type[i] == 2) {
    st->script_control_chars_on = 1;
    st->tex_mode = 0;
  }
  const int justification = st->label_justification[i];

  int b = (axis == 1 ? y : x) + st->label_distance[i];
  if (st->tick_count[i] != 0) {
    if (st->tick_position[i] == 0) b += st->major_tick_length;
    if (st->tick_position[i] == 2) b += st->major_tick_length / 2;
  }
  int count = trunc_to_int((e - org) / step + kCountEps);
  if (st->label_position[i] == 1) --count;
  int first, last, stride;
  end_label_selection(count, st->end_labels[i], &first, &last, &stride);
  const double f = (n - 1) / (e - a);
  if (st->label_digits_auto[i] == 1 && st->auto_scale_on[i] == 0)
    st->label_digits[i] = std::max(label_digits_needed(org), label_digits_needed(step));

  const int h = st->char_height;
  const bool vertical_labels = st->label_orientation[i] != 0;
  int extent, angle = 0, text_x = 0, text_y = 0;
  if (axis == 1) {
    if (!vertical_labels) {
      extent = h;
      text_y = side == 0 ? b : b - h;
    } else {
      angle = 90;
      extent = max_label_width(st, e, org, step, axis);
    }
  } else if (vertical_labels) {
    extent = h;
    angle = 90;
    text_x = b - h;
    if (side == 0) {
      if (st->reverse_y_name == 1) {
        text_x = b;
      } else {
        text_x = b + h;
        angle = 270;
      }
    }
  } else {
    extent = max_label_width(st, e, org, step, axis);
  }

  // A stride of 0 (ENDS without an interval) draws the first label once.
  const int advance = stride > 0 ? stride : last - first + 1;
  for (int k = first; k <= last; k += advance) {
    double v = org + k * step;
    char text[81];
    format_axis_label(st, v, k, 0, axis, text, sizeof text);
    if (st->label_position[i] == 1) v += step / 2;
    int p;
    if (st->map_projection == 0)
      p = axis == 1 ? trunc_to_int(x + 0.5 + (v - a) * f) : trunc_to_int(y + 0.5 - (v - a) * f);
    else if (!axis_crossing(st, axis, v, x, y, &p))
      continue;
    const int w = measure_label(st, text);
    if (axis == 2 && vertical_labels) {
      const double q = st->map_projection == 0 ? y - 0.5 - (v - a) * f : p;
      text_y = trunc_to_int(q + (w / 2));
      if (angle == 270) text_y -= w;
      if (st->label_position[i] == 2) {
        // The label runs upwards from its y for angle 90, downwards for 270.
        const int low = angle == 270 ? y - n + 1 : y - n + 1 + w;
        const int high = angle == 270 ? y - w : y;
        text_y = std::max(low, std::min(text_y, high));
      }
    } else if (axis == 2) {
      text_y = trunc_to_int(p - h / 2.0);
      if (side == 1)
        text_x = justification == 1 || justification == 3 ? b - extent : b - w;
      else
        text_x = justification == 1 || justification == 4 ? b : b + extent - w;
      if (st->label_position[i] == 2) text_y = std::max(y - n + 1, std::min(text_y, y - h));
    } else if (vertical_labels) {
      text_x = trunc_to_int(p - h / 2.0);
      if (side == 1)
        text_y = justification == 1 || justification == 4 ? b : b - extent + w;
      else
        text_y = justification == 1 || justification == 3 ? b + extent : b + w;
      if (st->label_position[i] == 2) text_x = std::max(x, std::min(text_x, x + n - h));
    } else {
      text_x = p - w / 2;
      if (st->label_position[i] == 2) text_x = std::max(x, std::min(text_x, x + n - w));
    }
    draw_text_at_height_angle(st, text, text_x, text_y, angle, h);
  }
  st->label_justification[i] = kept_justification;
  st->script_control_chars_on = kept_script;
  st->tex_mode = kept_tex;
  return extent;
}

// One grid line: the meridian or parallel `fixed` from `from` to `to`, in
// steps of 1 degree, or in one step on cylindrical maps.
void grid_line(GlobalState *st, bool meridian, double fixed, double from, double to, bool one_step) {
  auto point = [&](double t, bool draw) {
    const double lon = meridian ? fixed : t, lat = meridian ? t : fixed;
    if (draw)
      map_draw_to(st, lon, lat);
    else
      map_move_to(st, lon, lat);
  };
  point(from, false);
  if (one_step) {
    point(to, true);
    return;
  }
  for (double t = from; t <= to; t += 1.0) point(t, true);
}

// Up to this many lines of one kind are all drawn; of more, lines that meet
// on the page are thinned out.
constexpr double kAllGridLines = 10000;

// The largest distance where lines are drawn, in plot units per degree,
// between grid lines of one kind a degree apart: the lines are sampled a
// degree apart at their points a degree apart, and a pair counts where
// either point lies on the page (within the axis window where the grid is
// clipped to it, on the visible cap of azimuthal maps).
double densest_line_spacing(GlobalState *st, bool meridians, double low, double high, double from, double to) {
  const int code = st->map_projection;
  const bool pseudo = code >= 10 && code < 20, azimuthal = code >= 30 && code < 40;
  double x0 = -st->origin_x, x1 = st->page_width - st->origin_x;
  double y0 = -st->origin_y, y1 = st->page_height - st->origin_y;
  if (!pseudo) {
    x0 = std::max(x0, static_cast<double>(st->axis_position_x));
    x1 = std::min(x1, static_cast<double>(st->axis_window_right));
    y0 = std::max(y0, static_cast<double>(st->axis_window_top));
    y1 = std::min(y1, static_cast<double>(st->axis_position_y));
  }
  auto shown = [&](double lon, double lat, double x, double y) {
    if (!(x >= x0 && x <= x1 && y >= y0 && y <= y1)) return false;
    if (!azimuthal) return true;
    double theta = lon, c = lat;
    azimuthal_distance_azimuth(st, &theta, &c);
    return c <= st->map_visible_radius;
  };
  auto plot = [&](double v, double t, double *x, double *y) {
    if (meridians)
      user_to_plot(st, v, t, x, y);
    else
      user_to_plot(st, t, v, x, y);
  };
  auto on_page = [&](double v, double t, double x, double y) {
    return meridians ? shown(v, t, x, y) : shown(t, v, x, y);
  };
  double widest = 0;
  for (double v = low; v + 1 <= high; v += 1)
    for (double t = from; t <= to; t += 1) {
      double xa, ya, xb, yb;
      plot(v, t, &xa, &ya);
      plot(v + 1, t, &xb, &yb);
      const double d = std::hypot(xb - xa, yb - ya);
      if (std::isfinite(d) && (on_page(v, t, xa, ya) || on_page(v + 1, t, xb, yb))) widest = std::max(widest, d);
    }
  return widest;
}

// The meridians or parallels of every n-th part of the label step, from the
// first label up to `high` and then from below it down to `low`.  Of more
// lines than kAllGridLines, every m-th is drawn when m of them still lie
// within half a plot unit where the lines are widest apart: the page shows
// the same solid band, and a million lines cost as much as a few thousand.
void grid_lines(GlobalState *st, bool meridians, int n, double low, double high, double from, double to, bool cyl) {
  if (n <= 0) return;
  const double *scaling = st->axis_scaling[meridians ? 0 : 1];
  // The step's size: a step of the wrong sign would never reach the end.
  const double s = std::fabs(scaling[3]) / n, org = scaling[2];
  if (!(s > 0)) return;
  long long every = 1;
  if ((high - low) / s > kAllGridLines) {
    const double spacing = s * densest_line_spacing(st, meridians, low, high, from, to);
    every = spacing > 0 ? static_cast<long long>(std::min(1e15, 0.5 / spacing)) : 1000000000000000LL;
  }
  if (every < 2) {
    for (double v = org; v <= high; v += s) grid_line(st, meridians, v, from, to, cyl);
    for (double v = org - s; v >= low; v -= s) grid_line(st, meridians, v, from, to, cyl);
    return;
  }
  const double step = s * static_cast<double>(every);
  for (long long k = 0; org + k * step <= high; ++k) grid_line(st, meridians, org + k * step, from, to, cyl);
  for (long long k = 1; org - k * step >= low; ++k) grid_line(st, meridians, org - k * step, from, to, cyl);
}

void draw_map_grid(GlobalState *st, int nx, int ny) {
  const int code = st->map_projection;
  const int colour = st->current_colour;
  const bool pseudo = code >= 10 && code < 20;
  if (!pseudo) set_axis_clipping(st, 0);
  double west = st->axis_scaling[0][0], east = st->axis_scaling[0][1];
  double south = st->axis_scaling[1][0], north = st->axis_scaling[1][1];
  if (code >= 20) {
    west = -180;
    east = code < 40 && code >= 30 ? kAzimuthalEast : 180;
    south = -90;
    north = 90;
  }
  const bool cyl = code < 10;
  grid_lines(st, false, ny, south, north, west, east, cyl);
  grid_lines(st, true, nx, west, east, south, north, cyl);
  if (!pseudo) set_axis_clipping(st, 1);
  back_to(st, colour);
}

// The checks of xaxmap and yaxmap: the ranges against the projection, then
// the scaling; true when the axis can be drawn.
bool map_axis_usable(GlobalState *st, double xa, double xe, double ya, double ye, double a, double e, double org,
                     double step, int n, int px, int py) {
  if (check_map_range(st, xa, xe, ya, ye) != 0) return false;
  return check_axis_params(st, a, e, org, step, n, px, py) == 0;
}

}  // namespace

void draw_map_axis(GlobalState *st, double a, double e, double org, double step, int n, const char *name, int side,
                   int x, int y, int axis) {
  const int i = axis - 1;
  const int colour = st->current_colour;
  const int kept_label = st->label_distance[i], kept_name = st->name_distance[i];
  if (side == 1) {
    st->label_distance[i] = -kept_label;
    st->name_distance[i] = -kept_name;
  }
  set_tick_direction(st, side, st->tick_position[i]);
  if (st->axis_line_on[i] == 1 && st->map_nonrectangular == 0) {
    part_colour(st, st->axis_part_colour[i][0]);
    if (axis == 1)
      draw_segment(st, x, y, x + n - 1, y);
    else
      draw_segment(st, x, y, x, y - n + 1);
    back_to(st, colour);
  }
  part_colour(st, st->axis_part_colour[i][1]);
  draw_map_axis_ticks(st, a, e, org, step, n, x, y, axis);
  back_to(st, colour);
  part_colour(st, st->axis_part_colour[i][2]);
  const int extent = draw_map_axis_labels(st, a, e, org, step, n, side, x, y, axis);
  back_to(st, colour);
  part_colour(st, st->axis_part_colour[i][3]);
  draw_axis_name(st, name ? name : "", n, side, x, y, extent, axis);
  back_to(st, colour);
  set_tick_direction(st, 0, 0);
  st->label_distance[i] = kept_label;
  st->name_distance[i] = kept_name;
}

// ---- Exported routines ----------------------------------------------------------

void xaxmap(double a, double b, double orig, double step, const char *cstr, int nt, int ny) {
  GlobalState *st = enter_routine(2, 3, "xaxmap");
  if (!st) return;
  const int y = apply_page_origin_y(st, ny);
  const int n = st->axis_length[0], x = st->axis_position_x;
  if (!map_axis_usable(st, a, b, st->axis_scaling[1][0], st->axis_scaling[1][1], a, b, orig, step, n, x, y)) return;
  draw_map_axis(st, a, b, orig, step, n, cstr, nt, x, y, 1);
}

void yaxmap(double a, double b, double orig, double step, const char *cstr, int nt, int nx) {
  GlobalState *st = enter_routine(2, 3, "yaxmap");
  if (!st) return;
  const int n = st->axis_length[1], y = st->axis_position_y;
  if (!map_axis_usable(st, st->axis_scaling[0][0], st->axis_scaling[0][1], a, b, a, b, orig, step, n, nx, y)) return;
  draw_map_axis(st, a, b, orig, step, n, cstr, nt, nx, y, 2);
}

void gridmp(int ixgrid, int iygrid) {
  GlobalState *st = enter_routine(2, 3, "gridmp");
  if (!st) return;
  draw_map_grid(st, ixgrid, iygrid);
}
