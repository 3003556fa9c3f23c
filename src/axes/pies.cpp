// piegrf: a pie chart in a hidden axis system, flat or three-dimensional
// (an elliptical top face with the visible front wall), one segment per value
// with its colour and pattern, outline, explosion, label, legend entry and
// shielded region, and the user routine of piecbk for every segment.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "axes/axes.h"
#include "axes/axis_numbers.h"
#include "axes/pies.h"
#include "draw/areas.h"
#include "draw/draw.h"
#include "draw/figures.h"
#include "draw/primitives.h"
#include "kernel/kernel.h"

namespace {

constexpr int kMaxLength = 1000000;

// Polar radius of the ellipse with semi-axes rx, ry at angle t (radians).
double ellipse_radius(double rx, double ry, double t) {
  const double c = std::cos(t), s = std::sin(t);
  return std::sqrt(1 / (c * c / (rx * rx) + s * s / (ry * ry)));
}

// The y semi-axis and wall height of a 3D pie of base radius r.
void pie_3d_shape(const GlobalState *st, int r, int *ry, int *depth) {
  double t = st->pie_3d_angle;
  if (t > 45) t = 90 - t;
  *ry = trunc_to_int((std::sqrt(st->pie_3d_angle / 90) + t / 500) * r);
  *depth = trunc_to_int(st->pie_3d_thickness * r);
}

// The colour of a segment's wall, set before it is drawn; returns whether
// it was changed.
bool set_wall_colour(GlobalState *st, int c) {
  if (st->pie_colour_count == 0 || st->pie_side_colours[c - 1] == -1) return false;
  set_colour(st, st->pie_side_colours[c - 1]);
  return true;
}

}  // namespace

// Segment areas on the page proportional to the values: the angles are
// those of elliptic sectors of the wanted areas.
void pie_3d_layout(GlobalState *st, const double *values, double *start, double *end, double *key, double *order,
                   int n, double S) {
  KeepRoutineName keep(st);
  const int r = std::min(st->axis_length[0], st->axis_length[1]) / 2;
  int ry, depth;
  pie_3d_shape(st, r, &ry, &depth);
  const double E = st->pi * r * ry;
  double C = 0, previous = 0;
  for (int s = 1; s <= n; ++s) {
    double A = st->pi * r * ry * std::fabs(values[s - 1]) / S;
    if (s == 1) A /= 2;
    C += A;
    const double phi = 2 * C / (static_cast<double>(r) * ry);
    double theta = std::atan2(ry * std::sin(std::acos(std::cos(phi))), r * std::cos(phi)) / st->deg_to_rad_factor;
    if (C > E / 2) theta = 360 - theta;
    if (s == 1) previous = 360 - theta;
    start[s - 1] = previous;
    end[s - 1] = theta;
    key[s - 1] = (previous + theta) / 2;
    order[s - 1] = s;
    previous = theta;
  }
  sortr2(key, order, n, "a");
}

void draw_pie_side_face(GlobalState *st, int cx, int cy, int rx, int ry, int depth, double sa, double ea) {
  const double w = (ea - sa) * st->deg_to_rad_factor;
  const double L = std::max(rx, ry) * w;
  int m = trunc_to_int(L / st->circle_spacing);
  if (m > 900) m = 900;
  if (m <= 0) m = trunc_to_int(L);
  if (m <= 0) return;
  if (m < 5) m = 5;
  const double step = w / m;
  const int capacity = 4 * m + 20;
  double *x = static_cast<double *>(std::malloc(2 * static_cast<size_t>(capacity) * sizeof(double)));
  if (!x) {
    warn(st, 53);
    return;
  }
  double *y = x + capacity;
  const double a0 = sa * st->deg_to_rad_factor, a1 = ea * st->deg_to_rad_factor;
  int top = 0;
  auto add = [&](double t) {
    const double rho = ellipse_radius(rx, ry, t);
    x[top] = rho * std::cos(t);
    y[top] = -rho * std::sin(t);
    ++top;
  };
  const int room = (capacity - 1) / 2 - 1;
  for (double t = a0; t <= a1 && top < room; t += step) add(t);
  add(a1);
  int count = top;
  for (int i = top - 1; i >= 0; --i) {
    x[count] = x[i];
    y[count] = y[i] + depth;
    ++count;
  }
  x[count] = x[0];
  y[count] = y[0];
  ++count;
  for (int i = 0; i < count; ++i) {
    x[i] += cx;
    y[i] += cy;
  }
  const int colour = st->current_colour;
  if (st->area_outline == 1) {
    move_to(st, x[0], y[0]);
    for (int i = 1; i < count; ++i) dash_line_to(st, x[i], y[i]);
  }
  if (st->shade_kind != 0) fill_polygon(st, x, y, count);
  if (st->current_colour != colour) set_colour(st, colour);
  std::free(x);
}

void draw_pie_cut_faces(GlobalState *st, int cx, int cy, int rx, int ry, int depth, double a0, double a1) {
  const int colour = st->current_colour;
  auto wall = [&](double a) {
    const double t = a * st->deg_to_rad_factor;
    const double rho = ellipse_radius(rx, ry, t);
    const double px = cx + rho * std::cos(t), py = cy - rho * std::sin(t);
    double x[5] = {static_cast<double>(cx), px, px, static_cast<double>(cx), static_cast<double>(cx)};
    double y[5] = {static_cast<double>(cy), py, py + depth, static_cast<double>(cy) + depth, static_cast<double>(cy)};
    if (st->area_outline == 1) {
      move_to(st, x[0], y[0]);
      for (int i = 1; i < 5; ++i) dash_line_to(st, x[i], y[i]);
    }
    if (st->shade_kind != 0) fill_polygon(st, x, y, 4);
  };
  // The radial walls that face the viewer.
  if ((a0 >= 0 && a0 <= 90) || (a0 >= 270 && a0 <= 360)) wall(a0);
  if (a1 >= 90 && a1 <= 270) wall(a1);
  if (st->current_colour != colour) set_colour(st, colour);
}

void draw_pie_chart(GlobalState *st, const char *labels, int L, const double *values, int n, double S) {
  KeepRoutineName keep(st);
  const int colour0 = st->current_colour, pattern0 = st->shade_pattern;
  const int cx = st->axis_position_x + st->axis_length[0] / 2;
  const int cy = st->axis_position_y - st->axis_length[1] / 2;
  const int r = std::min(st->axis_length[0], st->axis_length[1]) / 2;
  const bool pie_3d = st->pie_3d == 1;
  int ry3 = 0, depth = 0;
  double *layout = nullptr;
  double *start = nullptr, *end = nullptr, *key = nullptr, *order = nullptr;
  if (pie_3d) {
    pie_3d_shape(st, r, &ry3, &depth);
    layout = static_cast<double *>(std::calloc(4 * static_cast<size_t>(n), sizeof(double)));
    if (!layout) {
      warn(st, 53);
      return;
    }
    start = layout, end = layout + n, key = layout + 2 * n, order = layout + 3 * n;
    pie_3d_layout(st, values, start, end, key, order, n, S);
  }

  int aligned_width = 0;
  if (st->pie_label_position == 2 && (L != 0 || st->pie_label_type != 0)) {
    for (int s = 1; s <= n; ++s) {
      const double v = std::fabs(values[s - 1]);
      int w = 0, h = 0;
      measure_pie_label(st, labels, L, s, v, v * 100 / S, &w, &h);
      aligned_width = std::max(aligned_width, w);
    }
  }

  double a0 = 360 - std::fabs(values[0]) * 360 / (2 * S) + st->pie_rotation;
  for (int k = 1; k <= n; ++k) {
    int s;
    double a1;
    if (pie_3d) {
      s = trunc_to_int(order[k - 1] + 0.5);
      if (s < 1 || s > n) continue;
      a0 = start[s - 1];
      a1 = end[s - 1];
    } else {
      s = k;
      a1 = a0 + std::fabs(values[s - 1]) * 360 / S;
    }

    // 1, 2: value, cycle entry, colour and pattern.
    const double v = std::fabs(values[s - 1]), p = v * 100 / S;
    const int c = s % 30 == 0 ? 30 : s % 30;
    const int change = st->pie_attribute_change;
    if (change == 1 || change == 3) {
      set_colour(st, st->colour_cycle[c - 1]);
    } else if (st->pie_colour_count != 0) {
      const int top = st->pie_top_colours[c - 1];
      set_colour(st, top != -1 ? top : colour0);
    }
    if (change == 2 || change == 3) select_shade_pattern(st, st->pattern_cycle[c - 1]);

    // 3, 4: the sweep, the half sweep and the middle angle.  Segment 1 of a
    // 3D pie runs from 360 - theta1 through 0 to theta1.
    double sweep = a1 - a0;
    if (pie_3d && sweep < 0) sweep += 360;
    const bool full = n == 1 || std::fabs(sweep) > 359.999;
    const double h = pie_3d && s == 1 ? a1 : (a1 - a0) / 2;
    const double m = a0 + h;

    // 5: the segment's values and the user routine.
    PieSegment seg;
    seg.number = s;
    seg.value = v;
    seg.percentage = p;
    seg.radius = r;
    seg.offset = st->pie_explode == 1 || values[s - 1] < 0 ? round_to_int(r * 8 / 100.0) : 0;
    seg.direction = m;
    seg.label_dx = seg.label_dy = 0;
    seg.draw = seg.label = 1;
    if (st->pie_callback_on == 1) {
      int number = seg.number;
      double value = seg.value, percentage = seg.percentage;
      invoke_pie_routine(st, &number, &value, &percentage, &seg.radius, &seg.offset, &seg.direction, &seg.label_dx,
                         &seg.label_dy, &seg.draw, &seg.label);
      // Lengths from the routine are held within 10^6 plot units (100 m), so
      // that the sums of the chart stay in the int range.
      for (int *length : {&seg.radius, &seg.offset, &seg.label_dx, &seg.label_dy})
        *length = std::clamp(*length, -kMaxLength, kMaxLength);
    }

    // 6: the legend entry.
    legend_record_curve(st, c);

    // 7: geometry and the label.
    if (pie_3d) seg.radius = r;
    const int rx = seg.radius, ry = pie_3d ? ry3 : seg.radius;
    const double dir = seg.direction * st->deg_to_rad_factor;
    const int dx = trunc_to_int(std::cos(dir) * seg.offset), dy = trunc_to_int(-std::sin(dir) * seg.offset);
    const int sx = cx + dx, sy = cy + dy;
    PieLabelPlace place{cx, cy, dx, dy, r, seg.radius, pie_3d, ry3, depth, m, h, aligned_width};
    const int regions = st->shield_region_count;
    bool label_inside = draw_pie_label(st, labels, L, seg, place);
    // Only a box that was registered is removed after the face.
    label_inside = label_inside && st->shield_region_count > regions;

    // 8, 9: the end brought below 360, and whether the face is drawn.  The
    // test takes the segment's own sweep, so that a segment crossing 0
    // degrees is neither lost (a sweep near 360) nor drawn as a whole circle
    // (an empty one); 3D pies also drop an empty first segment.
    if (a1 > 360) a1 -= 360;
    bool T = sweep > 0.1 || full;
    if (pie_3d) T = T && (std::fabs(a0 - 360) > 0.1 || s > 1);

    const bool outlines = pie_3d || st->pie_border_colour != -1;
    const int outline0 = st->area_outline;
    // 10, 11: the face, then the label's shielding box is removed.
    if (seg.draw == 1) {
      if (outlines) st->area_outline = 0;
      if (T) draw_arc_figure(st, sx, sy, rx, ry, a0, a1, 0.0, 1, 1);
    }
    if (label_inside) shlres(1);

    // 12: the walls of a 3D segment.
    bool front = false;
    double sa = 0, ea = 0;
    if (pie_3d && seg.draw == 1) {
      const double eps = st->epsilon;
      if (a0 > 180 + eps || a1 > 180 + eps || full) {
        front = true;
        if (a0 > 180 + eps) {
          sa = a0;
          ea = a1 > 180 + eps ? a1 : 360;
        }
        if (a1 > 180 + eps) {
          ea = a1;
          sa = a0 > 180 + eps ? a0 : 180;
        }
        if (full) {
          sa = 180;
          ea = 360;
        }
        if (T) {
          const int colour = st->current_colour;
          const bool own = set_wall_colour(st, c);
          draw_pie_side_face(st, sx, sy, rx, ry, depth, sa, ea);
          if (own) set_colour(st, colour);
        }
      }
      if (seg.offset > 0) draw_pie_cut_faces(st, sx, sy, rx, ry, depth, a0, a1);
    }

    // 13: outlines in the border colour (the foreground for 3D pies).
    if (seg.draw == 1 && outlines) {
      const int colour = st->current_colour;
      if (st->pie_border_colour != -1)
        set_colour(st, st->pie_border_colour);
      else
        color("fore");
      st->area_outline = outline0;
      const int kind = st->shade_kind;
      st->shade_kind = 0;
      if (T) {
        draw_arc_figure(st, sx, sy, rx, ry, a0, a1, 0.0, 1, 1);
        if (pie_3d && front) draw_pie_side_face(st, sx, sy, rx, ry, depth, sa, ea);
      }
      if (pie_3d && seg.offset > 0) draw_pie_cut_faces(st, sx, sy, rx, ry, depth, a0, a1);
      st->shade_kind = kind;
      if (st->current_colour != colour) set_colour(st, colour);
    }
    st->area_outline = outline0;

    // 14: the automatic shielding of the segment.
    if (st->auto_shield[3] != 0) {
      st->shield_owner = 4;
      shlpie(sx, sy, seg.radius, a0, a1);
      st->shield_owner = 0;
    }
    a0 = a1;
  }

  std::free(layout);
  set_colour(st, colour0);
  select_shade_pattern(st, pattern0);
}

// ---- Exported routine -----------------------------------------------------------

void piegrf(const char *cbuf, int nlin, const double *xray, int n) {
  GlobalState *st = enter_routine(1, 1, "piegrf");
  if (!st) return;
  KeepRoutineName keep(st);
  st->legend_stores_pattern = 1;
  if (n <= 0) {
    warn_detail_integer(st, 2, n);
    return;
  }
  if (!xray) {
    warn(st, 2);
    return;
  }
  double S = 0;
  for (int i = 0; i < n; ++i) S += std::fabs(xray[i]);
  // A NaN or infinite value leaves no share for the segments.
  if (!(S > st->epsilon) || !std::isfinite(S)) {
    warn(st, 29);
    return;
  }
  const int suppressed = st->axes_suppressed;
  st->axes_suppressed = 2;
  graf(0, 5, 0, 1, 0, 5, 0, 1);
  st->axes_suppressed = suppressed;
  st->internal_coordinates = 1;
  draw_pie_chart(st, cbuf, nlin, xray, n, S);
  st->internal_coordinates = 0;
}
