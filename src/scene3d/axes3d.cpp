// The axes of the 3D axis system (2D axes laid into box faces, or projected
// lines with labels in the page plane), the box edges and the grids on the
// bottom and back faces.
#include <cmath>
#include <cstdlib>

#include "axes/axes.h"
#include "axes/axis_numbers.h"
#include "draw/draw.h"
#include "kernel/kernel.h"
#include "scene3d/scene3d.h"
#include "text/text.h"

namespace {

// Signs of the half sides of the corners 1..8.
constexpr int kCorner[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                               {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};

// k counts from 1 and the box is centred on the origin: in a box of 4 by 2 by 2, corner 7 is (2,
// 1, 1).
void corner(const GlobalState *st, int k, double p[3]) {
  p[0] = kCorner[k - 1][0] * st->box_length_x / 2.0;
  p[1] = kCorner[k - 1][1] * st->box_length_y / 2.0;
  p[2] = kCorner[k - 1][2] * st->box_length_z / 2.0;
}

// The plane stays open until close_box_plane, so callers pair the two calls around their 2D
// drawing.
void open_corner_plane(GlobalState *st, int a, int b, int c) {
  double p1[3], p2[3], p3[3];
  corner(st, a, p1);
  corner(st, b, p2);
  corner(st, c, p3);
  open_box_plane(st, p1, p2, p3);
}

// The placement of the in-plane axes by the region of the eye: per axis
// the plane code abc, the reverse flag and the end-label value.
struct Placement {
  // plane packs three corner numbers as decimal digits. reverse runs the scale from its other end,
  // and ends replaces the axis's end_labels setting while axis_end_labels_3d is 1.
  int plane, reverse, ends;
};
// One row per eye region, the z region varying fastest, then y, then x; the columns are the x, y
// and z axes. The order must match the index computed in draw_3d_axes_in_planes.
constexpr Placement kPlacement[27][3] = {
    {{432, 0, 1}, {321, 1, 0}, {437, 0, 1}}, {{126, 0, 1}, {415, 1, 0}, {437, 0, 1}},
    {{123, 0, 1}, {412, 1, 0}, {437, 0, 1}}, {{432, 0, 1}, {321, 1, 0}, {415, 0, 1}},
    {{123, 0, 1}, {415, 1, 0}, {415, 0, 1}}, {{123, 0, 1}, {412, 1, 0}, {415, 0, 1}},
    {{214, 1, 0}, {321, 1, 1}, {326, 0, 1}}, {{348, 1, 0}, {415, 1, 1}, {326, 0, 1}},
    {{341, 1, 0}, {412, 1, 1}, {326, 0, 1}}, {{432, 0, 0}, {143, 0, 1}, {126, 0, 1}},
    {{126, 0, 0}, {234, 0, 1}, {126, 0, 1}}, {{123, 0, 0}, {234, 0, 1}, {126, 0, 1}},
    {{432, 0, 0}, {143, 0, 1}, {126, 0, 1}}, {{123, 0, 0}, {234, 0, 1}, {126, 0, 1}},
    {{123, 0, 0}, {234, 0, 1}, {126, 0, 1}}, {{214, 1, 0}, {321, 1, 1}, {348, 0, 1}},
    {{348, 1, 0}, {412, 1, 1}, {348, 0, 1}}, {{341, 1, 0}, {412, 1, 1}, {348, 0, 1}},
    {{432, 0, 0}, {143, 0, 1}, {148, 0, 1}}, {{126, 0, 0}, {237, 0, 1}, {148, 0, 1}},
    {{123, 0, 0}, {234, 0, 1}, {148, 0, 1}}, {{214, 1, 1}, {143, 0, 0}, {237, 0, 1}},
    {{341, 1, 1}, {237, 0, 0}, {237, 0, 1}}, {{341, 1, 1}, {234, 0, 0}, {237, 0, 1}},
    {{214, 1, 1}, {143, 0, 0}, {215, 0, 1}}, {{348, 1, 1}, {237, 0, 0}, {215, 0, 1}},
    {{341, 1, 1}, {234, 0, 0}, {215, 0, 1}},
};

// Region 2 includes both limits, so an eye exactly level with a face counts as within the box.
int eye_region(double e, double half) { return e < -half ? 1 : e > half ? 3 : 2; }

constexpr int kMylab = 12;  // label type MYLA

}  // namespace

// Draws each box axis as a 2D axis on a box plane. Settings in st are changed for one axis at a
// time and put back before the next, so any exit added inside the loop has to undo them too. s
// holds start, end, label origin and step for each axis.
void draw_3d_axes_in_planes(GlobalState *st, const double s[12]) {
  const double *eye = st->view_point;
  const int rx = eye_region(eye[0], st->box_length_x / 2.0);
  const int ry = eye_region(eye[1], st->box_length_y / 2.0);
  const int rz = eye_region(eye[2], st->box_length_z);  // the whole height
  // Regions 1, 3 and 2 in x, y and z give 0 + 6 + 1, which is row 7.
  const Placement *row = kPlacement[(rx - 1) * 9 + (ry - 1) * 3 + (rz - 1)];

  for (int k = 0; k < 3; ++k) {
    const int axis = k + 1;
    // The x and y axes are both drawn as 2D x axes, the z axis as a 2D y axis. The swap brings the
    // settings of y or z into the slot used for drawing, and j is the index of that slot.
    const int axis2d = k == 2 ? 2 : 1;
    const int j = axis2d - 1;
    if (axis != axis2d) swap_axis_settings(st, axis, axis2d);
    int side = k == 2 ? 1 : 0;
    int line_y = st->axis_position_y;
    // This is the same test as rz == 1. Seen from below, the x and y axis lines move to the other
    // end of the plane and change side: position 1000 with length 500 gives 501.
    if (eye[2] < -st->box_length_z && axis2d == 1) {
      line_y = st->axis_position_y - st->axis_length[1] + 1;
      side = 1;
    }
    const int kept_ends = st->end_labels[j];
    if (st->axis_end_labels_3d == 1) st->end_labels[j] = row[k].ends;
    const int code = row[k].plane;
    open_corner_plane(st, code / 100, code / 10 % 10, code % 10);

    double a = s[4 * k], e = s[4 * k + 1], org = s[4 * k + 2], step = s[4 * k + 3];
    const int kept_count = st->user_label_count[j];
    // The labels must keep their places, so the origin moves to the last label and the step
    // changes sign. A scale from 0 to 10 with origin 0 and step 3 gives n = 3, origin 9, step -3
    // and runs from 10 to 0. The 0.0001 keeps a quotient such as 2.99999 from losing a step.
    if (row[k].reverse == 1) {
      const int n = trunc_to_int((e - org) / step + 0.0001);
      org += n * step;
      step = -step;
      swap_doubles(&a, &e);
      if (st->label_type[j] == kMylab) st->user_label_count[j] = -st->user_label_count[j];
    }
    const int kept_orientation = st->label_orientation[j];
    // Orientation 0 is left alone. Otherwise the quadrant of the eye decides: from (5, 5) the x
    // axis gets 2 and the y axis 1, from (5, -5) the other way round.
    if (axis2d == 1 && kept_orientation != 0) {
      const bool same_sign = (eye[0] >= 0 && eye[1] >= 0) || (eye[0] <= 0 && eye[1] <= 0);
      st->label_orientation[j] = (k == 0 ? same_sign : !same_sign) ? 2 : 1;
    }
    draw_axis(st, a, e, org, step, st->axis_length[j], st->axis_names[k], side, st->axis_position_x, line_y,
              st->axis_log[j], axis2d);
    // These values go back before the second swap, while slot j still belongs to the axis just
    // drawn; afterwards they would land on a different axis.
    st->end_labels[j] = kept_ends;
    st->label_orientation[j] = kept_orientation;
    st->user_label_count[j] = std::abs(kept_count);
    if (axis != axis2d) swap_axis_settings(st, axis, axis2d);
    close_box_plane(st);
  }
}

// ---- Projected axes ----------------------------------------------------------------

namespace {

// What the drawing steps need to know about one axis, filled in by draw_3d_axes_projected. Angles
// are in radians; ticks and label offsets run along beta, and side picks the direction.
struct ProjectedAxis {
  double a, e, org, step;  // scaling (exponents on logarithmic axes)
  int log;
  double base[3];     // user point on the axis; coordinate k varies
  int k;              // 0 x, 1 y, 2 z
  double alpha, beta;  // page angles of the axis and of the other axis
  int side;
};

// Plot point of the value v (an exponent on logarithmic axes) on the axis.
void axis_point(GlobalState *st, const ProjectedAxis &ax, double v, double *px, double *py) {
  // On a logarithmic axis the exponent 2 becomes the user value 100; base supplies the two fixed
  // coordinates.
  double p[3] = {ax.base[0], ax.base[1], ax.base[2]};
  p[ax.k] = ax.log == 1 ? std::pow(10.0, v) : v;
  user_to_plot_3d(st, p[0], p[1], p[2], px, py);
}

// Side 0 runs against beta and side 1 along it: with beta 0 and length 20 the tick ends at px - 20
// or px + 20. The sine has the opposite sign because plot y grows downwards.
void draw_tick(GlobalState *st, const ProjectedAxis &ax, double v, int length) {
  double px, py;
  axis_point(st, ax, v, &px, &py);
  const double d = ax.side == 1 ? -1.0 : 1.0;
  move_to(st, px, py);
  dash_line_to(st, px - std::cos(ax.beta) * length * d, py + std::sin(ax.beta) * length * d);
}

void draw_projected_ticks(GlobalState *st, const ProjectedAxis &ax) {
  const int i = ax.k;
  const int n = st->tick_count[i];
  if (n <= 0) return;
  const double a = ax.a, e = ax.e, org = ax.org, step = ax.step;
  const double lo = a < e ? a : e, hi = a < e ? e : a;
  const bool whole = std::fabs(org - std::round(org)) < 1e-9;
  const bool unit_step = std::fabs(std::fabs(step) - 1.0) < 1e-9 ||
                         (st->log_tick_mode == 1 && std::fabs(step - std::round(step)) < 1e-9);
  // Ticks at 2 to 9 within a decade need labels on whole exponents; other logarithmic axes fall
  // through to the even division below.
  if (ax.log == 1 && n > 1 && whole && unit_step) {
    // The loop runs over whole decades and the tests clip them to the axis. From 0.5 to 2, decade
    // 0 gives minor ticks at 4 to 9 only, since log10(3) = 0.477 is below 0.5.
    for (int p = static_cast<int>(std::floor(lo)) - 1; p <= static_cast<int>(std::ceil(hi)); ++p) {
      if (p >= lo - 1e-9 && p <= hi + 1e-9) draw_tick(st, ax, p, st->major_tick_length);
      for (int m = 2; m <= 9; ++m) {
        const double v = p + std::log10(static_cast<double>(m));
        if (v > lo && v < hi) draw_tick(st, ax, v, st->minor_tick_length);
      }
    }
    return;
  }
  // Ticks are counted from the label origin in both directions, so each n-th one is major wherever
  // the axis starts. For 0 to 10 with origin 2, step 4 and n = 2, t runs from -1 to 4 and the
  // major ticks fall on 2, 6 and 10. On a falling axis sub is negative and the same counts hold.
  const double sub = step / n;
  const int from = -trunc_to_int((org - a) / sub + 0.0001), to = trunc_to_int((e - org) / sub + 0.0001);
  for (int t = from; t <= to; ++t) {
    const bool major = t % n == 0;
    draw_tick(st, ax, org + t * sub, major ? st->major_tick_length : st->minor_tick_length);
  }
}

// The labels; returns the width used to place the name (w) and the label
// text height (t).
void draw_projected_labels(GlobalState *st, const ProjectedAxis &ax, int *w_out, int *t_out) {
  const int i = ax.k, axis = i + 1;
  const int type = st->label_type[i];
  const int style = st->label_style_3d;  // 1 HORI, 2 PARA, 3 OTHE
  const int H = st->char_height;
  const bool raised = ax.log == 1 && st->label_log_form[i] == 1;
  const bool exponent_labels = raised || type == 2 || type == 16;
  const double raise = st->script_shift_factor + st->script_size_factor;
  const int text_height = exponent_labels ? trunc_to_int(raise * H + 0.5) : H;
  // True where a label reaches away from the axis by its width rather than its height.
  const bool widest = ax.k == 2 || style == 1 || (ax.side == 1 && style == 3);
  *t_out = text_height;
  *w_out = widest ? max_label_width(st, ax.e, ax.org, ax.step, axis) : text_height;
  // Both sizes are already set here, so the name can be placed even without labels.
  if (type == 0) return;

  LabelTextModes kept;
  keep_text_modes(st, &kept);
  // Exponents are set with control characters, hence the switch; the kept modes must be restored
  // on every way out from here.
  if (raised || st->label_kind[i] == 2 || type == 2 || type == 16) {
    st->script_control_chars_on = 1;
    st->tex_mode = 0;
  }
  const int w10 = raised ? measure_label(st, "10") : 0;

  double D = st->label_distance[i];
  if (st->tick_count[i] > 0) {
    if (st->tick_position[i] == 0) D += st->major_tick_length;
    if (st->tick_position[i] == 2) D += st->major_tick_length / 2;
  }
  // Labels along the axis need extra room for the raised exponent: raise 1.5 and height 40 add 20.
  if (!widest && exponent_labels) D += (raise - 1.0) * H;

  // N is the index of the last label. From 0 to 10 in steps of 2 it is 5, or 4 when the labels
  // stand between the ticks.
  int N = trunc_to_int((ax.e - ax.org) / ax.step + 0.0001);
  if (st->label_position[i] == 1) N -= 1;
  int first, last, stride;
  end_label_selection(N, st->end_labels[i], &first, &last, &stride);
  if (st->label_digits_auto[i] == 1 && st->auto_scale_on[i] == 0)
    st->label_digits[i] = std::max(label_digits_needed(ax.org), label_digits_needed(ax.step));

  const double ca = std::cos(ax.alpha), sa = std::sin(ax.alpha), cb = std::cos(ax.beta), sb = std::sin(ax.beta);
  const int deg_alpha = round_nearest(ax.alpha * 180.0 / M_PI), deg_beta = round_nearest(ax.beta * 180.0 / M_PI);
  for (long long k = first; k <= last; k += stride) {
    double v = ax.org + k * ax.step;
    // Rounding can leave a tiny rest instead of zero, as -0.3 + 3 * 0.1 leaves about 5e-17, which
    // an exponent format would show.
    if (exponent_type(type) && std::fabs(v) < 1e-7 && std::fabs(v) < std::fabs(ax.step / 2)) v = 0.0;
    if (!(st->crossed_axes == 1 && std::fabs(v) < st->epsilon)) {
      // A negative count takes the user labels backwards: with N = 5, label 0 uses entry 5.
      const int index = type == kMylab && st->user_label_count[i] < 0 ? static_cast<int>(N - k) : static_cast<int>(k);
      char text[81];
      format_axis_label(st, v, index, ax.log, axis, text, sizeof text);
      // The shift comes after the formatting, so the text keeps the value of the tick while its
      // place moves half a step on.
      if (st->label_position[i] == 1) v += ax.step / 2;
      double px, py;
      axis_point(st, ax, v, &px, &py);
      int w = measure_label(st, text);
      // Only the width of the 10 counts here, so exponents of different length do not move the
      // base.
      if (raised && ax.side == 0 && style != 1 && st->label_exponent_style[i] == 0) w = w10;
      double x, y;
      int angle = 0;
      if (ax.k == 2) {
        x = px + cb * D - w;
        y = py - sb * D - H / 2.0;
      } else if (style == 1) {
        if (ax.side == 0) {
          x = px - cb * D - w;
          y = py + sb * D;
        } else {
          x = px + cb * D;
          y = py - sb * D - H / 2.0;
        }
      } else if (ax.side == 0) {
        // Going back half the text width along the axis centres the label on its tick.
        x = px - cb * D - ca * w / 2.0;
        y = py + sb * D + sa * w / 2.0;
        angle = deg_alpha;
      } else if (style == 2) {
        x = px + cb * D - ca * w / 2.0;
        y = py - sb * D + sa * w / 2.0;
        angle = deg_alpha;
      } else {
        // The text runs along beta, away from the axis; half the character height along the axis
        // centres it on the tick.
        x = px + cb * D + ca * H / 2.0;
        y = py - sb * D - sa * H / 2.0;
        angle = deg_beta;
      }
      draw_text_at_height_angle(st, text, trunc_to_int(x), trunc_to_int(y), angle, H);
    }
    // A stride of zero or less would never get past last, so the loop ends after one label.
    if (stride <= 0) break;
  }
  restore_text_modes(st, &kept);
}

void draw_projected_axis_name(GlobalState *st, const ProjectedAxis &ax, const char *name, int W, int t) {
  if (trmlen(name) == 0) return;
  const int i = ax.k;
  const int Hn = st->name_height;
  const int kept_height = st->char_height;
  // The name must be measured at its own height, so the switch precedes text_extent and is undone
  // at the end.
  if (kept_height != Hn) height(Hn);
  int A, Dn, l;
  text_extent(st, name, &A, &Dn, &l);
  double o = st->name_distance[i];
  if (st->tick_count[i] > 0) {
    if (st->tick_position[i] == 0) o += st->major_tick_length;
    if (st->tick_position[i] == 2) o += st->major_tick_length / 2;
  }
  if (st->label_type[i] != 0) o += st->label_distance[i];
  // A horizontal label reaches out by its height t from a level axis and by more of its width W
  // the steeper the axis is, hence the sine.
  double O;
  if (ax.k == 2)
    O = o;
  else if (st->label_style_3d == 1)
    O = o + A - Hn + t + std::fabs(std::sin(ax.alpha)) * W;
  else
    O = o + W + A - Hn;
  if (ax.side == 1) O = -O;
  // The middle is taken between exponents on a logarithmic axis: 0 to 4 puts the name at 100.
  const double mid = (ax.a + ax.e) / 2.0;
  double mx, my;
  axis_point(st, ax, mid, &mx, &my);
  const double ca = std::cos(ax.alpha), sa = std::sin(ax.alpha), cb = std::cos(ax.beta), sb = std::sin(ax.beta);
  double x = mx - cb * O - ca * l / 2.0;
  const double y = my + sb * O + sa * l / 2.0;
  if (ax.k == 2) x -= W + A;
  draw_text_at_height_angle(st, name, trunc_to_int(x), trunc_to_int(y), round_nearest(ax.alpha * 180.0 / M_PI), Hn);
  if (kept_height != Hn) height(kept_height);
}

void draw_projected_axis(GlobalState *st, const ProjectedAxis &ax) {
  const int i = ax.k;
  const int colour = st->current_colour;
  const int *parts = st->axis_part_colour[i];
  const int kept_label_distance = st->label_distance[i], kept_name_distance = st->name_distance[i];
  if (ax.k == 2) {
    // The z axis is drawn as side 1, which would put its texts along +beta. Negated distances
    // bring labels and name to the opposite side; both are restored at the end.
    st->label_distance[i] = -kept_label_distance;
    st->name_distance[i] = -kept_name_distance;
  }
  set_tick_direction(st, ax.k == 2 ? 1 : 0, st->tick_position[i]);

  if (st->axis_line_on[i]) {
    part_colour(st, parts[0]);
    double x1, y1, x2, y2;
    axis_point(st, ax, ax.a, &x1, &y1);
    axis_point(st, ax, ax.e, &x2, &y2);
    move_to(st, x1, y1);
    dash_line_to(st, x2, y2);
    back_to(st, colour);
  }
  part_colour(st, parts[1]);
  draw_projected_ticks(st, ax);
  back_to(st, colour);
  int W = 0, t = 0;
  part_colour(st, parts[2]);
  // The labels must come before the name, because W and t tell how far out the name has to go.
  draw_projected_labels(st, ax, &W, &t);
  back_to(st, colour);
  part_colour(st, parts[3]);
  draw_projected_axis_name(st, ax, st->axis_names[i], W, t);
  back_to(st, colour);

  set_tick_direction(st, 0, 0);
  st->label_distance[i] = kept_label_distance;
  st->name_distance[i] = kept_name_distance;
}

}  // namespace

void draw_3d_axes_projected(GlobalState *st, const double s[12]) {
  KeepRoutineName keep(st);
  flush_polyline(st);
  const uint8_t kept_internal = st->internal_coordinates;
  // Set for the whole drawing and restored after the last flush, so that buffered lines are still
  // drawn under it.
  st->internal_coordinates = 1;
  // Axis ends in user units (10^ on logarithmic axes).
  double lo[3], hi[3];
  for (int k = 0; k < 3; ++k) {
    lo[k] = st->axis_log[k] == 1 ? std::pow(10.0, s[4 * k]) : s[4 * k];
    hi[k] = st->axis_log[k] == 1 ? std::pow(10.0, s[4 * k + 1]) : s[4 * k + 1];
  }
  const double ex = st->view_point[0], ey = st->view_point[1];
  // Where the axes lie by the quadrant of the eye.
  double x_at_y, y_at_x, z_at[2];
  bool x_turned, y_turned;
  int x_side, y_side;
  // On rising scales the x and y axes meet at the box corner nearest the eye, and the z axis
  // stands on the next corner to the left. From ex >= 0 and ey < 0 the near corner is (hi, lo) and
  // z stands at (lo, lo). Side 0 is the axis left of the near corner, side 1 the one right of it.
  if (ex >= 0 && ey < 0) {
    x_at_y = lo[1], y_at_x = hi[0], z_at[0] = lo[0], z_at[1] = lo[1];
    x_turned = false, y_turned = false, x_side = 0, y_side = 1;
  } else if (ex >= 0) {
    x_at_y = hi[1], y_at_x = hi[0], z_at[0] = hi[0], z_at[1] = lo[1];
    x_turned = true, y_turned = false, x_side = 1, y_side = 0;
  } else if (ey >= 0) {
    x_at_y = hi[1], y_at_x = lo[0], z_at[0] = hi[0], z_at[1] = hi[1];
    x_turned = true, y_turned = true, x_side = 0, y_side = 1;
  } else {
    x_at_y = lo[1], y_at_x = lo[0], z_at[0] = lo[0], z_at[1] = hi[1];
    x_turned = false, y_turned = true, x_side = 1, y_side = 0;
  }
  ProjectedAxis ax[3];
  const double bases[3][3] = {{0, x_at_y, lo[2]}, {y_at_x, 0, lo[2]}, {z_at[0], z_at[1], 0}};
  const bool turned[3] = {x_turned, y_turned, false};
  for (int k = 0; k < 3; ++k) {
    ProjectedAxis &a = ax[k];
    a.a = s[4 * k];
    a.e = s[4 * k + 1];
    a.org = s[4 * k + 2];
    a.step = s[4 * k + 3];
    a.log = st->axis_log[k];
    a.k = k;
    for (int c = 0; c < 3; ++c) a.base[c] = bases[k][c];
    double x1, y1, x2, y2;
    axis_point(st, a, a.a, &x1, &y1);
    axis_point(st, a, a.e, &x2, &y2);
    // A turned axis runs from right to left on the page, so its angle is taken from end to start;
    // otherwise its texts would be upside down.
    a.alpha = turned[k] ? std::atan2(y2 - y1, x1 - x2) : std::atan2(y1 - y2, x2 - x1);
  }
  // Ticks of x run parallel to y and the reverse, so this needs both alpha values from the loop. z
  // takes the angle of the side 0 axis, at whose outer end it stands.
  ax[0].beta = ax[1].alpha;
  ax[1].beta = ax[0].alpha;
  ax[2].beta = x_side == 0 ? ax[0].alpha : ax[1].alpha;
  ax[0].side = x_side;
  ax[1].side = y_side;
  ax[2].side = 1;
  for (const ProjectedAxis &a : ax) draw_projected_axis(st, a);
  flush_polyline(st);
  st->internal_coordinates = kept_internal;
}

// ---- Exported routines -------------------------------------------------------------

void labl3d(const char *copt) {
  GlobalState *st = enter_query("labl3d");
  const int k = match_keyword(st, copt, "STAN+HORI+PARA+OTHE", 4);
  // The style is stored from 0, so OTHE matches as 4 and is kept as 3; an unmatched word changes
  // nothing.
  if (k > 0) st->label_style_3d = k - 1;
}

void flab3d(void) {
  GlobalState *st = enter_query("flab3d");
  // With the flag cleared, draw_3d_axes_in_planes keeps the user's end_labels instead of those in
  // kPlacement.
  st->axis_end_labels_3d = 0;
}

void box3d(void) {
  GlobalState *st = enter_routine(3, 3, "box3d");
  if (!st) return;
  KeepRoutineName keep(st);
  if (st->axis_system_kind != 3) {
    warn(st, 35);
    return;
  }
  const int colour = st->current_colour;
  const uint8_t kept_matrix = st->object_matrix_active;
  st->object_matrix_active = 0;
  // One stroke draws the bottom, the edge from 1 to 5 and the top, which is nine edges; kEdges
  // adds the three uprights left over.
  static const int kPath[10] = {1, 2, 3, 4, 1, 5, 6, 7, 8, 5};
  static const int kEdges[3][2] = {{6, 2}, {3, 7}, {8, 4}};
  double p[3];
  for (int i = 0; i < 10; ++i) {
    corner(st, kPath[i], p);
    if (i == 0)
      move_to_3d(st, p[0], p[1], p[2]);
    else
      draw_to_3d(st, p[0], p[1], p[2]);
  }
  for (const auto &edge : kEdges) {
    corner(st, edge[0], p);
    move_to_3d(st, p[0], p[1], p[2]);
    corner(st, edge[1], p);
    draw_to_3d(st, p[0], p[1], p[2]);
  }
  // The flush comes before the object matrix is switched back on, so no pending box line meets it.
  flush_polyline(st);
  st->object_matrix_active = kept_matrix;
  if (st->current_colour != colour) set_colour(st, colour);
}

namespace {

// Grids one face: the plane through corners a, b, c carries a 2D system
// with the scaling of box axes u and v (0 x, 1 y, 2 z).
void grid_face(GlobalState *st, int a, int b, int c, int u, int v, int igrid, int jgrid) {
  KeepRoutineName keep(st);
  const double s[3][4] = {{st->box_x_start, st->box_x_end, st->box_x_label_origin, st->box_x_step},
                          {st->box_y_start, st->box_y_end, st->box_y_label_origin, st->box_y_step},
                          {st->box_z_start, st->box_z_end, st->box_z_label_origin, st->box_z_step}};
  // The 2D system takes the log flags of the two box axes; the box scaling
  // is final, so automatic scaling stays out of it.
  const int kept_log[2] = {st->axis_log[0], st->axis_log[1]};
  const int kept_auto[2] = {st->auto_scale_on[0], st->auto_scale_on[1]};
  // For a face of y and z, u = 1 and v = 2, so slots 0 and 1 take the flags of y and z.
  const int log_u = st->axis_log[u], log_v = st->axis_log[v];
  st->axis_log[0] = log_u;
  st->axis_log[1] = log_v;
  st->auto_scale_on[0] = st->auto_scale_on[1] = 0;
  open_corner_plane(st, a, b, c);
  graf(s[u][0], s[u][1], s[u][2], s[u][3], s[v][0], s[v][1], s[v][2], s[v][3]);
  // The grid is drawn only if graf has reached level 2; the settings are restored in either case.
  if (st->level == 2) grid(igrid, jgrid);
  st->axis_log[0] = kept_log[0];
  st->axis_log[1] = kept_log[1];
  st->auto_scale_on[0] = kept_auto[0];
  st->auto_scale_on[1] = kept_auto[1];
  close_box_plane(st);
}

}  // namespace

void grid3d(int igrid, int jgrid, const char *copt) {
  GlobalState *st = enter_routine(3, 3, "grid3d");
  if (!st) return;
  KeepRoutineName keep(st);
  if (st->axis_system_kind != 3) {
    warn(st, 35);
    return;
  }
  int k = match_keyword(st, copt, "ALL +BACK+BOTT", 3);
  if (k == 0) k = 1;
  if (igrid < 0) {
    warn_detail_integer(st, 2, igrid);
    igrid = 0;
  }
  if (jgrid < 0) {
    warn_detail_integer(st, 2, jgrid);
    jgrid = 0;
  }
  const int suppressed = st->axes_suppressed;
  // Keeps graf from drawing 2D axes on the faces, as only its scaling is wanted.
  st->axes_suppressed = 1;
  if (k == 1 || k == 3) grid_face(st, 1, 2, 3, 0, 1, igrid, jgrid);
  if (k == 1 || k == 2) {
    const double ex = st->view_point[0], ey = st->view_point[1];
    // The faces x = -hx, x = +hx, y = -hy and y = +hy.
    auto x_low = [&] { grid_face(st, 1, 4, 8, 1, 2, igrid, jgrid); };
    auto x_high = [&] { grid_face(st, 2, 3, 7, 1, 2, igrid, jgrid); };
    auto y_low = [&] { grid_face(st, 1, 2, 6, 0, 2, igrid, jgrid); };
    auto y_high = [&] { grid_face(st, 4, 3, 7, 0, 2, igrid, jgrid); };
    // The back faces lie opposite the eye: from +x and -y they are x = -hx and y = +hy.
    if (ex > 0 && ey < 0) {
      x_low();
      y_high();
    } else if (ex > 0 && ey > 0) {
      y_low();
      x_low();
    } else if (ex < 0 && ey > 0) {
      y_low();
      x_high();
    } else if (ex < 0 && ey < 0) {
      y_high();
      x_high();
    }
  }
  st->axes_suppressed = suppressed;
}
