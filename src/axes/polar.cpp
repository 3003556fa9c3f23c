// Polar axis systems: grafp (and its second name polar) opens a circle of
// radius R with two radius axes along the diameters and an angle axis round
// it; ypolar adds angle scales on other circles, grdpol draws a polar grid
// (also round the user origin of a linear system), polmod sets where angle 0
// lies and in which sense angles run.  The circle drawers are shared with
// the Smith charts.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "axes/axes.h"
#include "axes/axis_numbers.h"
#include "axes/position_runs.h"
#include "draw/areas.h"
#include "draw/draw.h"
#include "draw/figures.h"
#include "kernel/kernel.h"
#include "text/text.h"

namespace {

// The single-precision tolerances of the angle axis.
constexpr double kLabelEps = 0.0010000000474974513;
// Added to end / d before the grid circles are counted, so that a circle meant to fall on the axis
// end is not lost to rounding: 0.3 / 0.1 gives 2.9999999999999996, which would cut to 2.
constexpr double kCircleEps = 9.999999747378752e-05;


// The shading pattern 0 for an outline, and back.
int outline_pattern(GlobalState *st) {
  // The caller hands this value to restore_pattern once its circles are drawn.
  const int kept = st->shade_pattern;
  if (kept != 0) select_shade_pattern(st, 0);
  return kept;
}

void restore_pattern(GlobalState *st, int kept) {
  if (st->shade_pattern != kept) select_shade_pattern(st, kept);
}

// An angle of the angle axis turned by polmod.
double turned_angle(const GlobalState *st, double phi) {
  // With TOP and clockwise, phi = pi/2 gives 2 pi - pi/2 + pi/2 = 2 pi, a quarter turn clockwise
  // from the top. The result can exceed a full turn; draw_polar_angle_label folds it back before
  // choosing a position.
  const double quarter = st->polar_start_direction * st->pi / 2;
  return st->polar_clockwise == 1 ? 2 * st->pi - phi + quarter : phi + quarter;
}

// The space outside the circle taken by the angle axis's ticks.
int outer_tick_space(const GlobalState *st) {
  // The cases mirror draw_polar_tick: position 0 lies wholly outside, 2 half outside, and 1
  // inside, which takes no space. Labels and the axis name start beyond this space.
  if (st->tick_count[1] == 0) return 0;
  if (st->tick_position[1] == 0) return st->major_tick_length;
  if (st->tick_position[1] == 2) return st->major_tick_length / 2;
  return 0;
}

// The plot distance from the centre of the user point (r, 0): the radius of
// grid circles.  Polar systems measure it along the turned angle 0.
// The distance from (cx, cy) to the page's farthest corner, in plot units.
long long farthest_page_corner(const GlobalState *st, int cx, int cy) {
  // The larger distance to either page edge is taken in x and in y. The whole origin shift is then
  // added whatever its sign, so the result may be too large but does not cut off circles that
  // still meet the page.
  const double dx = std::max(std::fabs(static_cast<double>(cx)), std::fabs(static_cast<double>(st->page_width) - cx));
  const double dy = std::max(std::fabs(static_cast<double>(cy)), std::fabs(static_cast<double>(st->page_height) - cy));
  const long long shift = std::llabs(static_cast<long long>(st->origin_x)) + std::llabs(static_cast<long long>(st->origin_y));
  return static_cast<long long>(std::ceil(std::hypot(dx, dy))) + shift;
}

// Polar systems take the full distance, since polmod may turn angle 0 away from the horizontal.
// Other systems take the x distance alone, so the circles follow the x scaling; the absolute value
// keeps the radius positive on a descending axis.
int grid_radius(GlobalState *st, double r, int cx, int cy) {
  double xp, yp;
  user_to_plot(st, r, 0.0, &xp, &yp);
  if (st->axis_system_kind == 1) {
    const double dx = round_plot(xp) - cx, dy = round_plot(yp) - cy;
    return round_plot(std::sqrt(dx * dx + dy * dy));
  }
  return std::abs(round_plot(xp) - cx);
}

}  // namespace

// ---- The circle drawers ----------------------------------------------------------

void draw_polar_axis_circle(GlobalState *st, int cx, int cy, int r) {
  if (st->axis_line_on[1] == 0) return;
  const int colour = st->current_colour;
  const int pattern = outline_pattern(st);
  part_colour(st, st->axis_part_colour[1][0]);
  draw_arc_figure(st, cx, cy, r, r, 0, 360, 0, 1, 0);
  back_to(st, colour);
  restore_pattern(st, pattern);
}

// phi is in radians and already turned by turned_angle. Plot y grows downwards, hence the minus
// before the sine. With r = 1000, length 24 and position 2 the tick runs from radius 988 to 1012.
void draw_polar_tick(GlobalState *st, int cx, int cy, int r, int length, double phi) {
  double r1 = r, r2 = r + length;
  if (st->tick_position[1] == 1) {
    r1 = r - length;
    r2 = r;
  } else if (st->tick_position[1] == 2) {
    r1 = r - length / 2.0;
    r2 = r + length / 2.0;
  }
  const double c = std::cos(phi), s = std::sin(phi);
  draw_tick_segment(st, round_plot(cx + c * r1), round_plot(cy - s * r1), round_plot(cx + c * r2),
                    round_plot(cy - s * r2));
}

// Returns the text width, from which draw_polar_angle_axis finds the widest label and so the place
// of the axis name. phi is the turned angle; v is only the value written.
int draw_polar_angle_label(GlobalState *st, int cx, int cy, int r, int index, double v, double phi) {
  double deg = std::fmod(phi / st->deg_to_rad_factor, 360.0);
  if (deg < 0) deg += 360.0;
  // A tiny negative angle plus 360 can round to exactly 360, which belongs to the start of the
  // circle.
  if (deg >= 360.0) deg = 0.0;
  const int d = st->label_distance[1] + outer_tick_space(st);

  char text[81];
  format_axis_label(st, v, index, 0, 2, text, sizeof text);
  const int w = measure_label(st, text);
  const int h = st->char_height;
  const double c = std::cos(phi), s = std::sin(phi);
  double x, y;
  int angle = 0;
  // Here x and y become the upper left corner of an upright text box. Near the top and bottom it
  // is centred on the ray, on the right it starts there and on the left it ends there, so the text
  // stays outside the circle.
  if (st->polar_labels_horizontal == 1) {
    x = cx + c * (r + d);
    y = cy - s * (r + d);
    if (deg < 80 || deg > 280) {
      y -= h / 2.0;
    } else if (deg <= 100) {
      y -= h;
      x -= w / 2.0;
    } else if (deg < 260) {
      y -= h / 2.0;
      x -= w;
    } else {
      x -= w / 2.0;
    }
  } else if (st->label_orientation[1] == 0) {
    // Labels along the ray read outwards on the right half. The small tolerance keeps a computed
    // 90 degrees on this side despite rounding.
    if (deg <= 90.001 || deg > 270.001) {
      angle = trunc_to_int(deg);
      x = cx + c * (r + d) - s * h / 2.0;
      y = cy - s * (r + d) - c * h / 2.0;
    } else {
      // On the left half the text is turned by 180 degrees so that it is not upside down. It then
      // reads towards the centre and must start its own width further out.
      angle = trunc_to_int(deg - 180);
      x = cx + c * (r + d + w) + s * h / 2.0;
      y = cy - s * (r + d + w) + c * h / 2.0;
    }
  } else {
    // Labels across the ray have their base towards the centre: at 90 degrees the text angle is 0,
    // and the corner lies h above the gap and w / 2 to the left.
    angle = trunc_to_int(deg - 90);
    x = cx + c * (r + d + h) - s * w / 2.0;
    y = cy - s * (r + d + h) - c * w / 2.0;
  }
  draw_text_at_height_angle(st, text, round_plot(x), round_plot(y), angle, h);
  return w;
}

void draw_polar_angle_name(GlobalState *st, int cx, int cy, int r, int widest, const char *name) {
  if (!name || trmlen(name) == 0) return;
  // The name goes below the lowest point of the circle, past everything drawn there: ticks, then
  // labels, with their distances.
  int y = cy + r + outer_tick_space(st) + st->name_distance[1];
  if (st->label_type[1] != 0) {
    // Labels along the ray reach down by their width at the bottom of the circle, the others by
    // one character height.
    const bool radial = st->polar_labels_horizontal != 1 && st->label_orientation[1] == 0;
    y += st->label_distance[1] + (radial ? widest : st->char_height);
  }
  const int w = measure_label(st, name);
  const int colour = st->current_colour;
  part_colour(st, st->axis_part_colour[1][3]);
  draw_text_at_height_angle(st, name, cx - w / 2, y, 0, st->char_height);
  back_to(st, colour);
}

// Saves the two text modes before changing them; each call needs a matching end_angle_labels, or
// the changed modes would stay on for later text.
AngleLabelModes begin_angle_labels(GlobalState *st) {
  const AngleLabelModes kept{st->script_control_chars_on, st->tex_mode};
  if (st->label_kind[1] == 2 || st->label_type[1] == 2) {
    st->script_control_chars_on = 1;
    st->tex_mode = 0;
  }
  part_colour(st, st->axis_part_colour[1][2]);
  return kept;
}

void end_angle_labels(GlobalState *st, const AngleLabelModes &kept, int colour) {
  st->script_control_chars_on = kept.script;
  st->tex_mode = kept.tex;
  back_to(st, colour);
}

// Spreads the scale a..b over one full turn. Ticks run both ways from org, labels only from org
// towards b. The caller must have checked the scale, because step and b - a are divisors here.
void draw_polar_angle_axis(GlobalState *st, double a, double b, double org, double step, int cx, int cy, int r,
                           const char *name) {
  draw_polar_axis_circle(st, cx, cy, r);
  const int colour = st->current_colour;
  const double turn = 2 * st->pi;

  const int n = st->tick_count[1];
  if (n != 0) {
    part_colour(st, st->axis_part_colour[1][1]);
    const double d = step / n;
    // For a = 0, b = 360, org = 30, step = 30 and two ticks per step, d is 15 and k runs from -2
    // to 22. Even k fall on labelled values and get the major length.
    const int klo = -trunc_to_int((org - a) / d + kLabelEps), khi = trunc_to_int((b - org) / d + kLabelEps);
    for (long long k = klo; k <= khi; ++k) {
      const double v = org + k * d;
      const double phi = turned_angle(st, turn * (v - a) / (b - a));
      draw_polar_tick(st, cx, cy, r, k % n == 0 ? st->major_tick_length : st->minor_tick_length, phi);
    }
    back_to(st, colour);
  }

  int widest = 0;
  if (st->label_type[1] != 0) {
    const AngleLabelModes kept = begin_angle_labels(st);
    // With automatic scaling the digits stay as they are; grafp has set them to -1 for that case.
    if (st->label_digits_auto[1] == 1 && st->auto_scale_on[1] == 0)
      st->label_digits[1] = std::max(label_digits_needed(org), label_digits_needed(step));
    // A scale of 0 to 360 by 30 gives m = 12, but label 12 lies a full turn after label 0 and is
    // left out, so 12 labels remain, 0 to 330.
    const int m = trunc_to_int((b - org) / step + kLabelEps);
    const double first = turn * (org - a) / (b - a);
    for (int i = 0; i <= m; ++i) {
      const double v = org + i * step;
      const double phi = turn * (v - a) / (b - a);
      // The label a full turn after the first would cover it.
      if (i == m && i > 0 && std::fabs(phi - first) >= turn - kLabelEps) continue;
      widest = std::max(widest, draw_polar_angle_label(st, cx, cy, r, i, v, turned_angle(st, phi)));
    }
    end_angle_labels(st, kept, colour);
  }
  draw_polar_angle_name(st, cx, cy, r, widest, name);
}

void draw_polar_frame(GlobalState *st, int cx, int cy, int r) {
  const long long t = std::llabs(static_cast<long long>(st->frame_thickness));
  // A frame of thickness 1 would repeat the circle the angle axis has already drawn.
  if (t == 0 || (t == 1 && st->axis_line_on[1] != 0)) return;
  const int colour = st->current_colour;
  const int pattern = outline_pattern(st);
  part_colour(st, st->frame_colour);
  // The sign gives the direction of growth: from r = 500, thickness 3 draws radii 500, 501 and
  // 502, and -3 draws 500, 499 and 498.
  const int sign = st->frame_thickness < 0 ? -1 : 1;
  // The circles end at radius 1 inwards, and outwards where they no longer
  // meet the page.
  const long long outermost = farthest_page_corner(st, cx, cy) + 1;
  for (long long k = 0; k < t; ++k) {
    const long long radius = r + sign * k;
    if (radius < 1 ? sign < 0 : radius > outermost) break;
    if (radius >= 1) draw_arc_figure(st, cx, cy, static_cast<int>(radius), static_cast<int>(radius), 0, 360, 0, 1, 0);
  }
  back_to(st, colour);
  restore_pattern(st, pattern);
}

// The centre of the caller's lx x ly rectangle, or the rectangle round the
// centre given by axsorg.
static void centre_of_rectangle(GlobalState *st, int lx, int ly) {
  // The axis position is the lower left corner, as y grows downwards. A given origin of (1000,
  // 900) with a 2000 x 1500 rectangle puts it at (0, 1650).
  if (st->axis_origin_given == 1) {
    st->axis_position_x = st->axis_origin_x - lx / 2;
    st->axis_position_y = st->axis_origin_y + ly / 2;
  } else {
    st->axis_origin_x = st->axis_position_x + lx / 2;
    st->axis_origin_y = st->axis_position_y - ly / 2;
  }
}

// Centres the square of side l in the rectangle: 2000 x 1500 with l = 1500 moves the plot origin
// 250 units right and none up. The axis position must be settled first, as both origins derive
// from it.
void place_square_system(GlobalState *st, int lx, int ly, int l) {
  centre_of_rectangle(st, lx, ly);
  st->plot_origin_x = st->axis_position_x + (lx - l) / 2;
  st->plot_origin_y = st->axis_position_y - (ly - l) / 2;
}

void draw_polar_grid(GlobalState *st, int nrad, int nang) {
  if (st->axis_log[0] == 1 || st->axis_log[1] == 1) {
    warn_message(st, 103, "Non linear scaling");
    return;
  }
  const bool polar = st->axis_system_kind == 1;
  if (!polar) {
    const double eps = st->epsilon;
    const double *range = st->scaling_range;
    // Zero must lie within both ranges, give or take epsilon, because the grid is centred on the
    // user origin.
    if (range[0] - eps > 0 || range[1] + eps < 0 || range[2] - eps > 0 || range[3] + eps < 0) {
      warn_message(st, 104, "No origin found in axis system scaling");
      return;
    }
  }
  const int pattern = outline_pattern(st);
  int cx, cy;
  if (polar) {
    cx = st->axis_origin_x;
    cy = st->axis_origin_y;
  } else {
    double xp, yp;
    user_to_plot(st, 0.0, 0.0, &xp, &yp);
    cx = round_plot(xp);
    cy = round_plot(yp);
    set_axis_clipping(st, 0);
  }

  // Circles and lines that meet on one plot unit are drawn once, circles
  // beyond the page not at all.
  const double end = st->axis_scaling[0][1];
  if (nrad > 0) {
    // nrad counts circles per axis step: a step of 10 with nrad = 2 and an axis end of 30 gives
    // circles at 5, 10 and so on to 30, six in all.
    const double d = st->axis_scaling[0][3] / nrad;
    const long long n = trunc_to_count(end / d + kCircleEps);
    auto radius = [&](long long k) { return grid_radius(st, k * d, cx, cy); };
    const long long outermost = farthest_page_corner(st, cx, cy) + 1;
    // The bisection relies on radii that do not shrink as k grows. When none is beyond the page,
    // first_where returns n + 1 and last is n.
    const long long last = first_where(1, n, [&](long long k) { return radius(k) > outermost; }) - 1;
    for_each_run(1, last, radius, [&](long long k, long long) {
      const int r = radius(k);
      if (r != 0) draw_arc_figure(st, cx, cy, r, r, 0, 360, 0, 1, 0);
    });
  }
  if (nang > 0) {
    const int R = grid_radius(st, end, cx, cy);
    const double alpha = 2 * st->pi / nang;
    // The ends of the lines, with the quadrant, within which they move
    // monotonically.
    auto line_end = [&](long long k) {
      const double phi = k * alpha;
      // The quadrant is part of the key because equal ends must stand together for for_each_run,
      // and an end coordinate can return to an earlier value in another quadrant.
      return std::array<long long, 3>{static_cast<long long>(phi / (st->pi / 2)), trunc_to_int(cx + R * std::cos(phi)),
                                      trunc_to_int(cy - R * std::sin(phi))};
    };
    for_each_run(1, nang, line_end, [&](long long k, long long) {
      const std::array<long long, 3> e = line_end(k);
      draw_segment(st, cx, cy, static_cast<int>(e[1]), static_cast<int>(e[2]));
    });
  }
  if (!polar) set_axis_clipping(st, 1);
  restore_pattern(st, pattern);
}

// ---- Exported routines -------------------------------------------------------------

void grafp(double xe, double xorg, double xstep, double yorg, double ystep) {
  GlobalState *st = enter_routine(1, 1, "grafp");
  if (!st) return;
  if (st->axis_log[0] == 1 || st->axis_log[1] == 1) {
    warn_message(st, 132, "Polar axis systems must have linear scaling");
    return;
  }
  // Set ahead of the checks, and put back to 1 below when they refuse the scaling.
  st->level = 2;
  st->axis_system_kind = 1;
  if (st->auto_scale_on[0] == 1) {
    // The radius starts at the centre whatever the data.
    const double kept = st->auto_scale_min[0];
    st->auto_scale_min[0] = 0.0;
    double xa = 0.0;
    auto_scale_axis(st, &xa, &xe, &xorg, &xstep, 1);
    st->auto_scale_min[0] = kept;
  }
  if (st->auto_scale_on[1] == 1) {
    yorg = 0.0;
    ystep = 30.0;
    st->label_digits[1] = -1;
  }
  const int px = 1 - st->origin_x, py = 1 - st->origin_y;
  // Both checks run before either result is tested, so a bad radius scaling does not hide a bad
  // angle scaling.
  const int bad_x = check_axis_params(st, 0.0, xe, xorg, xstep, 2, px, py);
  const int bad_y = check_axis_params(st, 0.0, 360.0, yorg, ystep, 2, px, py);
  if (bad_x || bad_y) {
    st->level = 1;
    return;
  }

  const int lx = st->axis_length[0], ly = st->axis_length[1];
  const int l = std::min(lx, ly);
  // The square's side replaces both lengths while the axes are placed and drawn; the caller's
  // lengths come back at the end.
  st->axis_length[0] = l;
  st->axis_length[1] = l;
  // The radius axis spans the whole diameter, from -xe to xe, which puts radius 0 at the centre
  // and xe at l / 2.
  set_axis_scaling(st, -xe, xe, xorg, xstep, 0.0, 360.0, yorg, ystep);
  place_square_system(st, lx, ly, l);
  if (st->center_state == 1 && st->plane_active != 1) {
    center_axis_system(st);
    st->center_state = 2;
  }
  set_axis_window(st, lx, ly);

  if (st->axes_suppressed == 0) {
    const int px0 = trunc_to_int(st->plot_origin_x), py0 = trunc_to_int(st->plot_origin_y);
    const int cx = st->axis_origin_x, cy = st->axis_origin_y;
    if (st->axis_background_colour != -1) fill_axis_background(st);
    // The horizontal radius axis with the bottom side's parts.
    apply_axis_side_parts(st, 1, 0);
    draw_axis(st, -xe, xe, xorg, xstep, l, st->axis_names[0], 0, px0, cy, st->axis_log[0], 1);
    apply_axis_side_parts(st, 1, 1);
    // The vertical one with the x settings and the top side's parts.
    apply_axis_side_parts(st, 3, 0);
    // The swap lets the vertical axis use the x settings. It must be undone before the angle axis,
    // which reads its own settings at index 1.
    swap_axis_settings(st, 1, 2);
    draw_axis(st, -xe, xe, xorg, xstep, l, st->axis_names[0], 1, cx, py0, st->axis_log[1], 2);
    swap_axis_settings(st, 1, 2);
    apply_axis_side_parts(st, 3, 1);
    draw_polar_angle_axis(st, 0.0, 360.0, yorg, ystep, cx, cy, l / 2, st->axis_names[1]);
    draw_polar_frame(st, cx, cy, l / 2);
  }
  st->axis_length[0] = lx;
  st->axis_length[1] = ly;
}

void polar(double xe, double xorg, double xstep, double yorg, double ystep) {
  GlobalState *st = enter_routine(1, 1, "polar");
  if (!st) return;
  KeepRoutineName keep(st);
  grafp(xe, xorg, xstep, yorg, ystep);
}

void ypolar(double a, double b, double org, double step, const char *cname, int ndist) {
  GlobalState *st = enter_routine(2, 3, "ypolar");
  if (!st) return;
  // A scale that cannot be divided would give no end of ticks and labels.
  if (check_axis_params(st, a, b, org, step, 2, 1 - st->origin_x, 1 - st->origin_y) != 0) return;
  const int lx = st->axis_length[0], ly = st->axis_length[1];
  const int l = std::min(lx, ly);
  // The centre is worked out again from the current position or axsorg origin, so the scale is
  // concentric with a circle opened from the same values; ndist is added to that circle's radius.
  centre_of_rectangle(st, lx, ly);
  draw_polar_angle_axis(st, a, b, org, step, st->axis_origin_x, st->axis_origin_y, l / 2 + ndist,
                        cname ? cname : "");
}

void grdpol(int nrad, int nang) {
  GlobalState *st = enter_routine(2, 3, "grdpol");
  if (!st) return;
  if (nrad < 0) warn_detail_integer(st, 2, nrad);
  if (nang < 0) warn_detail_integer(st, 2, nang);
  // A count of zero or less leaves out its part of the grid: after the warning, nrad = -1 with
  // nang = 12 still draws the 12 lines.
  draw_polar_grid(st, nrad, nang);
}

void polmod(const char *cpos, const char *cdir) {
  GlobalState *st = enter_query("polmod");
  const int k = match_keyword(st, cpos, "RIGH+TOP +LEFT+BOTT", 4);
  // The keyword's place counts from 1, so TOP gives 1, one quarter turn. An unmatched word leaves
  // the setting unchanged, and axes already drawn are not affected.
  if (k > 0) st->polar_start_direction = k - 1;
  const int j = match_keyword(st, cdir, "ANTI+CLOC", 2);
  if (j > 0) st->polar_clockwise = j - 1;
}
