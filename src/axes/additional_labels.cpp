// User labels stored per axis (mylab) for label type MYLA, and additional
// labels drawn at any value of an axis or of the colour bar (addlab) in the
// style of that axis's own labels.
#include <cmath>
#include <cstring>

#include "axes/axes.h"
#include "axes/axis_numbers.h"
#include "draw/draw.h"
#include "kernel/kernel.h"
#include "text/text.h"

namespace {

// Where an additional label goes: the axis (0 x, 1 y, 2 z), its side (0 the
// first, 1 the second) and whether the axis runs horizontally.
struct LabelPlace {
  int axis;
  // Side 1 is where distances and tick lengths run negative, up or left on the page, so the usual
  // left y axis is side 1 while the usual bottom x axis is side 0.
  int side;
  bool horizontal;
};

// The axis word: XTOP, YLEF and YRIG by their first four characters, else
// one of the letters X, Y and Z.  False (after warning 2) for other words.
bool choose_place(GlobalState *st, const char *cax, LabelPlace *p) {
  char key[5];
  keyword_key(cax, key);
  if (std::strcmp(key, "XTOP") == 0) {
    *p = {0, 1, true};
    return true;
  }
  // The left y axis, as "Y"; the right one with YRIG.
  if (std::strcmp(key, "YLEF") == 0) {
    *p = {1, 1, false};
    return true;
  }
  if (std::strcmp(key, "YRIG") == 0) {
    *p = {1, 0, false};
    return true;
  }
  switch (match_keyword(st, cax, "x   +y   +z   ", 3)) {
    case 1:
      *p = {0, 0, true};
      return true;
    case 2:
      *p = {1, 1, false};
      return true;
    case 3: {
      // Positions 1 (left) and 4 (above) lie on side 1, and 3 (below) and 4 are horizontal; other
      // values give a vertical bar on the right, matching the default case of colour_bar_anchor.
      const int pos = st->colour_bar_position;
      *p = {2, pos == 1 || pos == 4 ? 1 : 0, pos == 3 || pos == 4};
      return true;
    }
    default:
      return false;
  }
}

// Limits of a logarithmic axis are stored as exponents, so a stored 2 comes back as 100, the user
// value that user_to_plot takes.
double scaling_value(const GlobalState *st, int axis, int which) {
  const double v = st->axis_scaling[axis][which];
  return st->axis_log[axis] == 1 ? std::pow(10.0, v) : v;
}

// The anchor on the outer edge of the colour bar of a colour axis system.
void colour_bar_anchor(GlobalState *st, double v, double *px, double *py) {
  const double *z = st->axis_scaling[2];
  if (st->axis_log[2] == 1) v = std::log10(v);
  const int zl = st->axis_length[2];
  // Offset along the bar from its start: with limits 0 to 10 and a length of 501, the value 5
  // gives 5 * 500 / 10 = 250.
  const double f = (v - z[0]) * (zl - 1) / (z[1] - z[0]);
  const int ax = st->axis_position_x, ay = st->axis_position_y;
  const int lx = st->axis_length[0], ly = st->axis_length[1];
  const int sx = st->colour_bar_shift_x, sy = st->colour_bar_shift_y;
  const int gap = st->colour_bar_spacing, width = st->colour_bar_width;
  const int just = st->colour_bar_justification;
  switch (st->colour_bar_position) {
    case 3:
    case 4:
      if (st->colour_bar_position == 3)
        *py = ay - sy + gap + width + axis_outer_space(st, 0);
      else
        *py = ay - sy - ly - gap - width - axis_outer_space(st, 2);
      *px = ax + sx + f;
      // A bar shorter or longer than the axis is centred for 1 and aligned with the axis end for
      // 2; otherwise both start together.
      if (just == 1) *px += (lx - zl) / 2;
      if (just == 2) *px += lx - zl;
      return;
    case 1:
      *px = ax + sx - axis_outer_space(st, 3) - gap - width;
      break;
    case 2:
      *px = ax + lx + sx + axis_outer_space(st, 1) + gap + width;
      break;
    default:
      *px = ax + lx + sx + gap + width;
      break;
  }
  *py = ay - sy - f;
  if (just == 1) *py -= (ly - zl) / 2;
  if (just == 2) *py -= ly - zl;
}

}  // namespace

void addlab(const char *cstr, double v, int itic, const char *cax) {
  GlobalState *st = enter_routine(2, 3, "addlab");
  if (!st) return;
  if (st->axis_system_kind == 3) {
    warn_message(st, 101, "Additional labels for graf3d are not supported");
    return;
  }
  LabelPlace place;
  if (!choose_place(st, cax, &place)) return;
  if (place.axis == 2 && st->level != 3) {
    warn(st, 3);
    return;
  }
  if (!cstr) cstr = "";
  const int i = place.axis;
  const bool second = place.side == 1;
  // No path below returns early, so these values are put back at the end.
  const int kept_label_distance = st->label_distance[i], kept_name_distance = st->name_distance[i];
  if (second) {
    // Negating in long long and clamping avoids overflow for the smallest int.
    st->label_distance[i] = clamp_to_int(-static_cast<long long>(st->label_distance[i]));
    st->name_distance[i] = clamp_to_int(-static_cast<long long>(st->name_distance[i]));
  }
  const int tick_position = st->tick_position[i];
  set_tick_direction(st, place.side, tick_position);

  double ax, ay;
  if (i == 2) {
    colour_bar_anchor(st, v, &ax, &ay);
  } else if (i == 0) {
    // The label sits where its axis crosses the other one: the y start for the bottom axis, the y
    // end for the top one.
    user_to_plot(st, v, scaling_value(st, 1, second ? 1 : 0), &ax, &ay);
  } else {
    user_to_plot(st, scaling_value(st, 0, second ? 0 : 1), v, &ax, &ay);
  }
  const int px = trunc_to_int(ax + 0.5), py = trunc_to_int(ay + 0.5);

  // Read after set_tick_direction, so it carries the sign of the side and enlarges a negative
  // distance correctly.
  const int major = st->major_tick_length;
  if (itic != 0) {
    const int t = itic == 1 ? st->minor_tick_length : major;
    // Centred ticks start half a length before the axis: t = 24 runs from -12 to +12.
    const int shift = tick_position == 2 ? t / 2 : 0;
    if (place.horizontal)
      draw_segment(st, px, py - shift, px, py - shift + t);
    else
      draw_segment(st, px - shift, py, px - shift + t, py);
  }

  const int w = measure_label(st, cstr);
  const int h = st->char_height;
  long long distance = st->label_distance[i];
  if (tick_position == 0) distance += major;
  if (tick_position == 2) distance += major / 2;
  const int e = clamp_to_int(distance);
  const int J = st->label_justification[i];
  const bool vertical = st->label_orientation[i] != 0;
  // Called just for the justifications that align on the longest label.
  auto widest = [&]() {
    const double *s = st->axis_scaling[i];
    return max_label_width(st, s[1], s[2], s[3], i + 1);
  };
  double x, y;
  int angle = 0;
  if (place.horizontal && !vertical) {
    x = px - w / 2.0;
    y = py + e - (second ? h : 0);
  } else if (place.horizontal) {
    // Justification 1 aligns the text starts, 3 the edges far from the axis, 4 the edges near it,
    // and other values the ends. Below the axis with e = 30, w = 80 and a longest label of 120, 1
    // and 3 start at py + 150, the others at py + 110.
    if (!second)
      y = J == 1 || J == 3 ? py + e + widest() : py + e + w;
    else
      y = J == 1 || J == 4 ? py + e : py + e - widest() + w;
    x = px - h / 2.0;
    angle = 90;
  } else if (!vertical) {
    if (!second)
      x = J == 1 || J == 4 ? px + e : px + e + widest() - w;
    else
      x = J == 1 || J == 3 ? px + e - widest() : px + e - w;
    y = py - h / 2.0;
  } else if (second) {
    // Text at 90 degrees extends right from x by its height, so subtracting h leaves its right
    // edge at px + e.
    x = px + e - h;
    y = py + w / 2.0;
    angle = 90;
  } else if (st->reverse_y_name == 1) {
    x = px + e;
    y = py + w / 2.0;
    angle = 90;
  } else {
    // At 270 degrees the text extends left from x, hence the added h, and it reads downwards from
    // half its length above the tick.
    x = px + e + h;
    y = py - w / 2.0;
    angle = 270;
  }
  draw_text_at_height_angle(st, cstr, trunc_to_int(x), trunc_to_int(y), angle, h);

  set_tick_direction(st, 0, 0);
  st->label_distance[i] = kept_label_distance;
  st->name_distance[i] = kept_name_distance;
}

void mylab(const char *cstr, int n, const char *cax) {
  GlobalState *st = enter_query("mylab");
  if (check_range(st, n, 1, 100) != 0) return;
  if (!cstr) cstr = "";
  int named[3] = {0, 0, 0};
  store_axis_setting(cax ? cax : "", 1, &named[0], &named[1], &named[2]);
  for (int i = 0; i < 3; ++i) {
    if (!named[i]) continue;
    // Each axis owns 100 consecutive slots: label 5 of the y axis is slot 104.
    char *slot = st->user_labels[100 * i + n - 1];
    if (trmlen(slot) > 0) warn_detail_integer(st, 6, n);
    copy_string(slot, cstr, 32);
    // The count is the highest number set, not how many labels were given: setting just label 7
    // makes it 7.
    if (st->user_label_count[i] < n) st->user_label_count[i] = n;
  }
}
