// Map axes and grids: xaxmap and yaxmap put longitude and latitude ticks and
// labels where the meridians and parallels cross the axis line (linearly on
// CYLI maps), gridmp draws meridians and parallels as map lines.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "axes/axes.h"
#include "axes/axis_numbers.h"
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

// Where the meridian lon crosses the horizontal axis line at plot y: its x,
// or false when it does not cross it within the axis.
bool meridian_axis_crossing(GlobalState *st, double lon, int y, int *x) {
  double xp, yp;
  if (cylindrical(st)) {
    user_to_plot(st, lon, st->axis_scaling[1][0], &xp, &yp);
  } else {
    double x0, y0;
    user_to_plot(st, lon, -90.0, &x0, &y0);
    bool found = false;
    for (int lat = -89; lat <= 90 && !found; ++lat) {
      double x1, y1;
      user_to_plot(st, lon, lat, &x1, &y1);
      if (y1 <= y && y <= y0) {
        xp = interpolate_x_at(x0, y0, x1, y1, y);
        found = true;
      }
      x0 = x1;
      y0 = y1;
    }
    if (!found) return false;
  }
  if (!std::isfinite(xp)) return false;
  const int p = round_to_int(xp);
  if (p < st->axis_position_x || p > st->axis_window_right) return false;
  *x = p;
  return true;
}

// Where the parallel lat crosses the vertical axis line at plot x.
bool parallel_axis_crossing(GlobalState *st, double lat, int x, int *y) {
  double xp, yp;
  if (cylindrical(st)) {
    user_to_plot(st, st->axis_scaling[0][0], lat, &xp, &yp);
  } else {
    double x0, y0;
    user_to_plot(st, -180.0, lat, &x0, &y0);
    bool found = false;
    for (int lon = -179; lon <= 180 && !found; ++lon) {
      double x1, y1;
      user_to_plot(st, lon, lat, &x1, &y1);
      if (x0 <= x && x <= x1) {
        yp = interpolate_y_at(x0, y0, x1, y1, x);
        found = true;
      }
      x0 = x1;
      y0 = y1;
    }
    if (!found) return false;
  }
  if (!std::isfinite(yp)) return false;
  const int p = round_to_int(yp);
  if (p < st->axis_window_top || p > st->axis_position_y) return false;
  *y = p;
  return true;
}

// The position along the axis of the value v: the crossing on projected
// maps, linear on CYLI maps (k ticks of delta from org).
bool position_along(GlobalState *st, int axis, double v, int x, int y, int *p) {
  if (axis == 1) return meridian_axis_crossing(st, v, y, p);
  return parallel_axis_crossing(st, v, x, p);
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
  for (long long k = klo; k <= khi; ++k) {
    const double v = org + k * delta;
    const int t = k % count == 0 ? st->major_tick_length : st->minor_tick_length;
    int p;
    if (st->map_projection == 0) {
      p = axis == 1 ? trunc_to_int(x + 0.5 + (org - a) * f + k * f * delta)
                    : trunc_to_int(y + 0.5 - (org - a) * f - k * f * delta);
    } else if (!position_along(st, axis, v, x, y, &p)) {
      continue;
    }
    const int b = st->tick_position[i] == 2 ? base - t / 2 : base;
    if (axis == 1)
      draw_tick_segment(st, p, b, p, b + t);
    else
      draw_tick_segment(st, b, p, b + t, p);
  }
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

  for (int k = first; k <= last && stride > 0; k += stride) {
    double v = org + k * step;
    char text[81];
    format_axis_label(st, v, k, 0, axis, text, sizeof text);
    if (st->label_position[i] == 1) v += step / 2;
    int p;
    if (st->map_projection == 0)
      p = axis == 1 ? trunc_to_int(x + 0.5 + (v - a) * f) : trunc_to_int(y + 0.5 - (v - a) * f);
    else if (!position_along(st, axis, v, x, y, &p))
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

// One line of a grid from (lon0, lat0) through the points of a 1-degree walk.
template <typename Point>
void grid_line(GlobalState *st, double from, double to, bool one_step, Point point) {
  double lon, lat;
  point(from, &lon, &lat);
  map_move_to(st, lon, lat);
  if (one_step) {
    point(to, &lon, &lat);
    map_draw_to(st, lon, lat);
    return;
  }
  for (double t = from; t <= to; t += 1.0) {
    point(t, &lon, &lat);
    map_draw_to(st, lon, lat);
  }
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
  if (ny > 0) {
    // The step's size: a step of the wrong sign would never reach the end.
    const double s = std::fabs(st->axis_scaling[1][3]) / ny;
    const double org = st->axis_scaling[1][2];
    auto parallel = [&](double lat) {
      grid_line(st, west, east, cyl, [lat](double t, double *lon, double *la) {
        *lon = t;
        *la = lat;
      });
    };
    if (s > 0) {
      for (double lat = org; lat <= north; lat += s) parallel(lat);
      for (double lat = org - s; lat >= south; lat -= s) parallel(lat);
    }
  }
  if (nx > 0) {
    const double s = std::fabs(st->axis_scaling[0][3]) / nx;
    const double org = st->axis_scaling[0][2];
    auto meridian = [&](double lon) {
      grid_line(st, south, north, cyl, [lon](double t, double *lo, double *lat) {
        *lo = lon;
        *lat = t;
      });
    };
    if (s > 0) {
      for (double lon = org; lon <= east; lon += s) meridian(lon);
      for (double lon = org - s; lon >= west; lon -= s) meridian(lon);
    }
  }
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
