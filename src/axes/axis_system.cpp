// The rectangular 2D axis system of graf and the steps that every axis
// system shares: the parameter check, the scaling record, the centring on
// the page, the axis window and the background; endgrf closes the system.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "axes/axes.h"
#include "axes/axis_numbers.h"
#include "draw/areas.h"
#include "draw/draw.h"
#include "draw/figures.h"
#include "draw/primitives.h"
#include "kernel/kernel.h"
#include "screen/screen.h"

void swap_doubles(double *a, double *b) {
  const double t = *a;
  *a = *b;
  *b = t;
}

void swap_ints(int *a, int *b) {
  const int t = *a;
  *a = *b;
  *b = t;
}

void swap_strings(char *a, char *b, char *tmp, int n) {
  copy_string(tmp, a, n);
  copy_string(a, b, n);
  copy_string(b, tmp, n);
}

int check_axis_params(GlobalState *st, double a, double e, double org, double step, int n, int px, int py) {
  // An infinite or missing value gives no scaling to draw: its ticks and
  // labels would never end.
  if (!std::isfinite(a) || !std::isfinite(e) || !std::isfinite(org) || !std::isfinite(step)) {
    warn(st, 2);
    return 1;
  }
  if (std::fabs(e - a) < st->epsilon) {
    warn(st, 10);
    return 1;
  }
  if (std::fabs(step) < st->epsilon) {
    warn(st, 9);
    return 1;
  }
  // Labels ten times denser than the page has plot units would be written
  // one over the other, a walk without end for the tiniest steps.  Dense
  // but finite axes (daily labels over decades, a polar angle step of a
  // tenth of a degree) are still drawn.
  if (denser_than_page(st, std::fabs((e - a) / step) / 10)) {
    warn(st, 2);
    return 1;
  }
  if (n < 2) {
    warn(st, 11);
    return 1;
  }
  // The remaining findings are reported; the axis is still drawn.
  if (px + st->origin_x < 0) warn_detail_integer(st, 4, px + st->origin_x);
  if (py + st->origin_y < 0) warn_detail_integer(st, 5, py + st->origin_y);
  if (e > a) {
    if (org < a || org > e) warn(st, 12);
    if (step < 0) warn(st, 50);
  } else {
    if (org > a || org < e) warn(st, 12);
    if (step > 0) warn(st, 50);
  }
  return 0;
}

namespace {

// Scaling of one axis i (0 x, 1 y) from a to e on the axis length.
void store_axis_scaling(GlobalState *st, int i, double a, double e, double org, double step) {
  st->axis_scaling[i][0] = a;
  st->axis_scaling[i][1] = e;
  st->axis_scale_factor[i] = (st->axis_length[i] - 1) / (e - a);
  double lo = a, hi = e;
  if (st->axis_log[i] == 1) {
    if (st->auto_scale_on[i] == 1) {
      lo = st->auto_scale_min[i];
      hi = st->auto_scale_max[i];
    } else {
      lo = std::pow(10.0, a);
      hi = std::pow(10.0, e);
    }
  }
  if (a > e) swap_doubles(&lo, &hi);
  st->scaling_range[2 * i] = lo;
  st->scaling_range[2 * i + 1] = hi;
  st->axis_scaling[i][2] = org;
  st->axis_scaling[i][3] = step;
}

}  // namespace

void set_axis_scaling(GlobalState *st, double xa, double xe, double xorg, double xstep, double ya, double ye,
                      double yorg, double ystep) {
  store_axis_scaling(st, 0, xa, xe, xorg, xstep);
  st->plot_origin_x = st->axis_position_x;
  store_axis_scaling(st, 1, ya, ye, yorg, ystep);
  st->plot_origin_y = st->axis_position_y;
}

void set_axis_window(GlobalState *st, int nx, int ny) {
  const int m = st->grace_margin;
  // In 64 bits: lengths and margins may reach the ends of the int range.
  const long long px = st->axis_position_x, py = st->axis_position_y;
  const long long ox = st->origin_x, oy = st->origin_y;
  st->active_grace_margin = m;
  int *w = st->axis_window;
  w[0] = clamp_to_int(std::max(ox + px - m, 0LL));
  w[1] = clamp_to_int(std::max(oy + py - ny + 1 - m, 0LL));
  w[2] = clamp_to_int(std::min(ox + px + nx + m - 1, static_cast<long long>(st->page_width)));
  w[3] = clamp_to_int(std::min(oy + py + m, static_cast<long long>(st->page_height)));
  st->axis_window_right = clamp_to_int(px + nx - 1);
  st->axis_window_top = clamp_to_int(py - ny + 1);
  // The circle of circular clipping, in single precision.
  const float cx = static_cast<float>(px + ox) + static_cast<float>(nx) / 2.0f;
  const float cy = static_cast<float>(py + oy) - static_cast<float>(ny) / 2.0f;
  const float r = static_cast<float>(std::min(nx, ny)) / 2.0f + static_cast<float>(m);
  st->clip_circle_x = cx;
  st->clip_circle_y = cy;
  st->clip_circle_radius = r;
}

void fill_axis_background(GlobalState *st) {
  const int colour = st->axis_background_colour;
  if (colour == -1) return;
  const int saved_colour = st->current_colour, saved_pattern = st->shade_pattern;
  const int nx = st->axis_length[0], ny = st->axis_length[1];
  const int px = st->axis_position_x, py = st->axis_position_y;
  const int kind = st->axis_system_kind;
  const int proj = st->map_projection;
  const double ya = st->axis_scaling[1][0], ye = st->axis_scaling[1][1];
  const bool wide_azimuthal = proj >= 30 && proj <= 39 && ye - ya > 90;

  if (kind == 0 || (kind == 2 && (proj < 10 || (proj >= 20 && proj <= 29) || (proj >= 30 && proj <= 39 && !wide_azimuthal)))) {
    fill_rectangle(st, px, py - ny + 1, px + nx - 1, py, colour);
  } else if (kind == 2 && proj >= 10 && proj <= 19) {
    // The outline of a pseudo-cylindrical map: its left edge upwards, then its
    // right edge downwards, one point per degree of latitude.
    const int n = trunc_to_int(ye - ya + 1.5);
    if (n > 0) {
      double *xs = static_cast<double *>(std::malloc(sizeof(double) * 2 * static_cast<size_t>(n)));
      double *ys = static_cast<double *>(std::malloc(sizeof(double) * 2 * static_cast<size_t>(n)));
      if (!xs || !ys) {
        warn(st, 53);
      } else {
        const double xa = st->axis_scaling[0][0], xe = st->axis_scaling[0][1];
        for (int k = 0; k < n; ++k) {
          user_to_plot(st, xa, ya + k, &xs[k], &ys[k]);
          user_to_plot(st, xe, ye - k, &xs[n + k], &ys[n + k]);
        }
        select_shade_pattern(st, 16);
        set_colour(st, colour);
        fill_polygon(st, xs, ys, 2 * n);
      }
      std::free(xs);
      std::free(ys);
    }
  } else if (kind == 1 || kind == 4 || (kind == 2 && wide_azimuthal)) {
    // A filled circle: round the centre of polar and Smith-chart systems,
    // round the projection centre of wide azimuthal maps.
    const bool map = kind == 2;
    const int cx = map ? round_nearest(st->plot_origin_x) : st->axis_origin_x;
    const int cy = map ? round_nearest(st->plot_origin_y) : st->axis_origin_y;
    const int r = map ? std::min(nx, ny) / 2 : nx / 2;
    select_shade_pattern(st, 16);
    set_colour(st, colour);
    draw_arc_figure(st, cx, cy, r, r, 0, 360, 0, 1, 0);
  }
  if (st->shade_pattern != saved_pattern) select_shade_pattern(st, saved_pattern);
  set_colour(st, saved_colour);
}

int axis_outer_space(GlobalState *st, int side) {
  const int a = side == 0 || side == 2 ? 0 : 1;
  const int L = st->side_parts[side];
  int space = 0;
  if (st->tick_count[a] > 0 && L >= 2) {
    const int major = std::abs(st->major_tick_length);
    if (st->tick_position[a] == 0) space += major;
    if (st->tick_position[a] == 2) space += major / 2;
  }
  if (st->label_type[a] > 0 && L >= 3) {
    // Labels standing across the axis take their width, others one line.
    const bool across = a == 0 ? st->label_orientation[0] != 0 : st->label_orientation[1] == 0;
    const double *s = st->axis_scaling[a];
    space += std::abs(st->label_distance[a]) + (across ? max_label_width(st, s[1], s[2], s[3], a + 1) : st->char_height);
  }
  if (L == 4 && trmlen(st->axis_names[a]) >= 1) space += std::abs(st->name_distance[a]) + st->name_height;
  return space;
}

void center_axis_system(GlobalState *st) {
  int b = 0, l = 0, t = 0, r = 0;
  if (st->axes_suppressed != 2) {
    b = axis_outer_space(st, 0);
    l = axis_outer_space(st, 3);
    if (st->upper_right_axes_off != 1) {
      t = axis_outer_space(st, 2);
      r = axis_outer_space(st, 1);
    }
  }

  // Title lines: the first above the system, the last below it.
  int j = 0;
  for (int i = 1; i <= 4; ++i) {
    if (trmlen(st->title_lines[i - 1]) == 0) continue;
    if (st->title_position == 0) {
      j = i;
      break;
    }
    j = i;
  }
  int T = 0;
  if (j > 0) {
    const double h = st->title_height != 0 ? st->title_height : st->char_height;
    if (st->title_position != 0) {
      T = trunc_to_int(st->title_shift + (j - 1) * st->line_spacing * h + 5 * h - 1.0);
      b = std::max(b, T);
    } else {
      T = trunc_to_int(st->title_shift + (4 - j) * st->line_spacing * h + 3 * h - 1.0);
      t = std::max(t, T);
    }
  }

  if (st->colour_bar_enabled == 1 && st->colour_axis_system == 1) {
    int w = st->colour_bar_shift_x + st->colour_bar_spacing + st->colour_bar_width;
    if (st->tick_count[2] > 0) {
      if (st->tick_position[2] == 0) w += st->major_tick_length;
      if (st->tick_position[2] == 2) w += st->major_tick_length / 2;
    }
    const int pos = st->colour_bar_position;
    if (st->label_type[2] == 1) {
      const bool vertical = st->label_orientation[2] != 0, beside = pos >= 0 && pos <= 2;
      const double *z = st->axis_scaling[2];
      w += st->label_distance[2] + (vertical != beside ? max_label_width(st, z[1], z[2], z[3], 3) : st->char_height);
    }
    if (st->axis_names[2][0] != '\0') w += st->name_distance[2] + st->name_height;
    switch (pos) {
      case 0:
        r = std::max(r, w);
        break;
      case 1:
        l = std::max(l, w + axis_outer_space(st, 3));
        break;
      case 2:
        r = std::max(r, w + axis_outer_space(st, 1));
        break;
      case 3:
        b = std::max(b, w + axis_outer_space(st, 0));
        break;
      case 4:
        t = std::max(t, w + (T < 1 || st->title_position != 0 ? axis_outer_space(st, 2) : T));
        break;
      default:
        break;
    }
  }

  const int nx = st->axis_length[0], ny = st->axis_length[1];
  st->origin_x = (st->page_width - nx - l - r) / 2 + l - st->axis_position_x;
  st->origin_y = (st->page_height + ny + b + t) / 2 - b - st->axis_position_y;
}

// ---- Exported routines -------------------------------------------------------------

namespace {

// One side of the rectangle between the exchange of its setgrf parts.
void draw_side(GlobalState *st, int side, const double v[4], int n, int axis, int flip, int x, int y) {
  const int i = axis - 1;
  apply_axis_side_parts(st, side, 0);
  draw_axis(st, v[0], v[1], v[2], v[3], n, st->axis_names[i], flip, x, y, st->axis_log[i], axis);
  apply_axis_side_parts(st, side, 1);
}

}  // namespace

void graf(double xa, double xe, double xorg, double xstep, double ya, double ye, double yorg, double ystep) {
  GlobalState *st = enter_routine(1, 1, "graf");
  if (!st) return;
  st->level = 2;
  st->axis_system_kind = 0;

  auto_scale_axis(st, &xa, &xe, &xorg, &xstep, 1);
  auto_scale_axis(st, &ya, &ye, &yorg, &ystep, 2);
  // Both axes are checked, so that every finding is reported.
  const int bad_x = check_axis_params(st, xa, xe, xorg, xstep, 2, 1 - st->origin_x, 1 - st->origin_y);
  const int bad_y = check_axis_params(st, ya, ye, yorg, ystep, 2, 1 - st->origin_x, 1 - st->origin_y);
  if (bad_x || bad_y) {
    st->level = 1;
    return;
  }
  if (st->crossed_axes == 1 && (st->axis_log[0] == 1 || st->axis_log[1] == 1)) {
    warn_message(st, 150, "Crossed axis systems must have linear scaling");
    st->level = 1;
    return;
  }
  set_axis_scaling(st, xa, xe, xorg, xstep, ya, ye, yorg, ystep);

  const int nx = st->axis_length[0], ny = st->axis_length[1];
  if (st->crossed_axes == 1) {
    const double eps = st->epsilon;
    const double *range = st->scaling_range;
    if (range[0] - eps > 0 || range[1] + eps < 0 || range[2] - eps > 0 || range[3] + eps < 0) {
      warn_message(st, 151, "No origin found for crossed axis system");
      st->level = 1;
      return;
    }
    if (st->axis_origin_given == 1) {
      // The rectangle moves so that the user origin lands where axsorg put it.
      st->axis_position_x = trunc_to_int((nx - 1) * xa / (xe - xa)) + st->axis_origin_x;
      st->plot_origin_x = st->axis_position_x;
      st->axis_position_y = st->axis_origin_y + trunc_to_int(ny - (ny - 1) * ye / (ye - ya)) - 1;
      st->plot_origin_y = st->axis_position_y;
    } else {
      double xp, yp;
      user_to_plot_no_map(st, 0.0, 0.0, &xp, &yp);
      st->axis_origin_x = trunc_to_int(xp + 0.5);
      st->axis_origin_y = trunc_to_int(yp + 0.5);
    }
  }

  if (st->center_state == 1 && st->plane_active != 1) {
    center_axis_system(st);
    st->center_state = 2;
  }
  set_axis_window(st, nx, ny);
  if (st->axes_suppressed != 0) return;
  if (st->axis_background_colour != -1) fill_axis_background(st);

  const double x[4] = {xa, xe, xorg, xstep}, y[4] = {ya, ye, yorg, ystep};
  const int px = st->axis_position_x, py = st->axis_position_y;
  if (st->crossed_axes == 0) {
    draw_side(st, 1, x, nx, 1, 0, px, py);
    draw_side(st, 4, y, ny, 2, 1, px, py);
    if (st->upper_right_axes_off == 0) {
      draw_side(st, 3, x, nx, 1, 1, px, py - ny + 1);
      draw_side(st, 2, y, ny, 2, 0, px + nx - 1, py);
    }
    if (st->frame_thickness != 0) draw_rectangle_frame(st, px, py - ny + 1, nx, ny, st->frame_thickness, 0.0);
  } else {
    draw_side(st, 1, x, nx, 1, 0, px, st->axis_origin_y);
    draw_side(st, 4, y, ny, 2, 1, st->axis_origin_x, py);
  }
}

void endgrf(void) {
  GlobalState *st = enter_routine(1, 3, "endgrf");
  if (!st) return;
  KeepRoutineName keep(st);
  if (st->clip_border == 2) {
    // The axis system stops being the clipping window.
    st->clip_border = 0;
    const uint8_t mode = st->clip_mode;
    st->clip_mode = 0;
    set_axis_clipping(st, 1);
    st->clip_mode = mode;
  }
  st->legend_curve_count = 0;
  st->colour_axis_system = 0;
  st->bar_series_count = 0;
  st->contour_count = 0;
  st->shaded_curve_count = 0;
  st->curve_legend_index = 1;
  st->level = 1;
  resatt();
  if (st->buffer_mode == 1) sendbf();
}
