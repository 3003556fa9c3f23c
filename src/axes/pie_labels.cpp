// Labels of pie segments: text lines from the caller's legend buffer and a
// value line (data value, percentage or both), in a box placed inside the
// segment when it fits its inscribed circle and otherwise outside the pie,
// joined to the rim by a broken or straight line with an arrow head.
#include <cmath>
#include <cstring>

#include "axes/axes.h"
#include "axes/axis_numbers.h"
#include "axes/pies.h"
#include "draw/draw.h"
#include "draw/figures.h"
#include "draw/primitives.h"
#include "kernel/kernel.h"
#include "text/text.h"

namespace {

constexpr int kWorkLine = 80;  // characters of a text line kept for a label

// The label's lines: up to L text lines of the buffer and up to two value lines.
struct LabelLines {
  int text_count = 0;
  char text[80][kWorkLine + 1];  // L is held at most at the buffer's 80 lines
  int value_count = 0;
  char value[2][kWorkLine];
};

// Text line i (1-based) of the buffer into out, at most its line length
// and kWorkLine characters.
void buffer_text_line(const GlobalState *st, const char *labels, long long i, char *out) {
  const int n = st->legend_line_length;
  const char *p = labels + static_cast<size_t>(i - 1) * static_cast<size_t>(n);
  int len = 0;
  while (len < n && len < kWorkLine && p[len] != '\0') {
    out[len] = p[len];
    ++len;
  }
  out[len] = '\0';
}

void collect_lines(GlobalState *st, const char *labels, int L, int s, double v, double p, LabelLines *lines) {
  lines->text_count = 0;
  // Only a buffer that legini set up in this plot gives lines, and only
  // those within the count it was given.
  if (labels && st->legend_initialised == 1) {
    for (int k = 1; k <= L && lines->text_count < 80; ++k) {
      const long long i = static_cast<long long>(s - 1) * L + k;
      if (i > st->legend_line_count) break;
      if (i >= 1) buffer_text_line(st, labels, i, lines->text[lines->text_count++]);
    }
  }
  const char *prefix = st->pie_label_left, *suffix = st->pie_label_right;
  lines->value_count = 0;
  switch (st->pie_label_type) {
    case 1:
      format_pie_value(lines->value[0], kWorkLine, prefix, suffix, p, st->pie_percent_digits, true);
      lines->value_count = 1;
      break;
    case 2:
      format_pie_value(lines->value[0], kWorkLine, prefix, suffix, v, st->pie_data_digits, false);
      lines->value_count = 1;
      break;
    case 3:
      format_pie_value(lines->value[0], kWorkLine, prefix, suffix, v, st->pie_data_digits, false);
      format_pie_value(lines->value[1], kWorkLine, "", "", p, st->pie_percent_digits, true);
      lines->value_count = 2;
      break;
    default:
      break;
  }
}

void measure_lines(GlobalState *st, const LabelLines &lines, int *width, int *height) {
  KeepRoutineName keep(st);
  const int f = st->frame_thickness;
  int n_lines = 0, W = 0;
  for (int i = 0; i < lines.text_count; ++i) {
    const int len = nlmess(lines.text[i]);
    if (len > W) W = len;
    if (len > 0) n_lines += 1;
  }
  n_lines += lines.value_count;
  if (n_lines == 0) {
    *width = 0;
    *height = 0;
    return;
  }
  const double h = st->char_height, H = h * st->line_spacing;
  const float lead = static_cast<float>((n_lines - 0.5) * st->char_height);
  *height = round_to_int(lead * st->line_spacing + h + 2.0 * f);
  for (int i = 0; i < lines.value_count; ++i) {
    const int len = nlmess(lines.value[i]);
    if (len > W) W = len;
  }
  *width = round_to_int(W + 0.5 * H + 2.0 * f);
}

// Draws the lines into the box with upper-left corner (bx, by) and width w;
// j 0 centred, 1 left, 2 right.
void draw_lines(GlobalState *st, const LabelLines &lines, int bx, int by, int w, int j) {
  // In 64 bits: a frame may be as thick as the int range.
  const long long f = st->frame_thickness;
  const float H = static_cast<float>(st->char_height * st->line_spacing);
  const int g = trunc_to_int(H / 4);
  const int step = trunc_to_int(H);
  int y = clamp_to_int(by + f + g);
  auto draw_one = [&](const char *text, int len) {
    long long x = bx + f + g;
    if (j == 0) x = bx + (static_cast<long long>(w) - len) / 2;
    if (j == 2) x = bx + w - f - g - len;
    draw_text_at_height_angle(st, text, clamp_to_int(x), y, 0, st->char_height);
  };
  for (int i = 0; i < lines.text_count; ++i) {
    const int len = nlmess(lines.text[i]);
    // A line without length was not counted in the box: it takes no step
    // either, so the value line stays inside the box.
    if (len <= 0) continue;
    draw_one(lines.text[i], len);
    y = clamp_to_int(static_cast<long long>(y) + step);
  }
  for (int i = 0; i < lines.value_count; ++i) {
    if (i == 1) y = clamp_to_int(static_cast<long long>(y) + trunc_to_int(st->char_height * st->line_spacing));
    draw_one(lines.value[i], nlmess(lines.value[i]));
  }
}

// Polar radius of the ellipse with semi-axes a (x) and b (y) at angle t (radians).
double ellipse_radius(double a, double b, double t) {
  const double c = std::cos(t), s = std::sin(t);
  return std::sqrt(1 / (c * c / (a * a) + s * s / (b * b)));
}

// True when angle m (degrees, in [0, 360)) lies within tol degrees of 0, 180 or 360.
bool near_horizontal(double m, double tol) { return m < tol || std::fabs(m - 180) < tol || 360 - m < tol; }

}  // namespace

void format_pie_value(char *line, int capacity, const char *prefix, const char *suffix, double number, int digits,
                      bool percentage) {
  if (capacity <= 0) return;
  line[0] = '\0';
  if (prefix && trmlen(prefix) > 0) {
    append_string(line, prefix, capacity);
    append_string(line, " ", capacity);
  }
  if (digits == -2) digits = label_digits_needed(number);
  char text[48];
  number_text_fixed(number, digits, text, sizeof text);
  append_string(line, text, capacity);
  append_string(line, percentage ? " % " : " ", capacity);
  if (suffix && trmlen(suffix) > 0) append_string(line, suffix, capacity);
}

void measure_pie_label(GlobalState *st, const char *labels, int lines_per_segment, int segment, double value,
                       double percentage, int *width, int *height) {
  LabelLines lines;
  collect_lines(st, labels, lines_per_segment, segment, value, percentage, &lines);
  measure_lines(st, lines, width, height);
}

bool draw_pie_label(GlobalState *st, const char *labels, int L, const PieSegment &seg, const PieLabelPlace &pl) {
  KeepRoutineName keep(st);
  if (!((L > 0 || st->pie_label_type > 0) && seg.label == 1)) return false;
  LabelLines lines;
  collect_lines(st, labels, L, seg.number, seg.value, seg.percentage, &lines);
  int w = 0, hgt = 0;
  measure_lines(st, lines, &w, &hgt);
  // A label without any line has no box, frame or shielding.
  if (hgt == 0) return false;

  const double m = pl.middle;
  double mm = std::fmod(m, 360.0);
  if (mm < 0) mm += 360.0;
  const double rad = m * st->deg_to_rad_factor;
  const double cm = std::cos(rad), sm = std::sin(rad);
  const bool left = mm > 90 && mm <= 270;
  const double eps = st->epsilon;

  const int d1 = trunc_to_int(80 * st->pie_distance[0] + 0.5);
  const int d2 = trunc_to_int(80 * st->pie_distance[1] + 0.5);
  double rr, rl;
  if (pl.pie_3d) {
    const double rho = ellipse_radius(pl.r, pl.ry, rad);
    rr = trunc_to_int(rho);
    rl = rho + st->pie_gap * st->pie_distance[0];
  } else {
    rr = pl.R;
    rl = pl.R + st->pie_gap * st->pie_distance[0];
  }
  const int ox = pl.cx + pl.dx, oy = pl.cy + pl.dy;

  bool inside = false;
  int bx = 0, by = 0, ax = 0, ay = 0, px = 0, py = 0;
  if (st->pie_label_position == 0) {
    const double R = pl.R, h = pl.half_sweep;
    double ri;
    if (std::fabs(h - 180) < eps) {
      ri = R;
    } else if (std::fabs(h) >= 90) {
      ri = R / 2;
    } else {
      const double hr = h * st->deg_to_rad_factor;
      const double a = std::fabs(R / std::cos(hr));
      const double c = std::fabs(2 * a * std::sin(hr));
      const double q = (2 * a + c) / 2;
      ri = q > 0 ? std::sqrt((q - a) * (q - a) * (q - c) / q) : 0.0;
    }
    if (2 * ri >= std::sqrt(static_cast<double>(w) * w + static_cast<double>(hgt) * hgt)) {
      inside = true;
      bx = ox + trunc_to_int(cm * (rr - ri)) - w / 2;
      by = oy - trunc_to_int(sm * (rr - ri)) - hgt / 2;
    }
  }
  if (!inside) {
    if (st->pie_label_position == 2) w = pl.aligned_width;
    ax = ox + trunc_to_int(cm * (rl + d1));
    ay = oy - trunc_to_int(sm * (rl + d1));
    px = ox + trunc_to_int(cm * rl);
    py = oy - trunc_to_int(sm * rl);
    if (pl.pie_3d && mm > 180 + eps && mm < 360 - eps) {
      // The front half: the wall hangs below the rim.
      const int drop = mm > 185 + eps && mm < 355 - eps ? pl.depth : pl.depth / 2;
      ay += drop;
      py += drop;
    }
    const int q2 = near_horizontal(mm, 10) ? d2 / 2 : near_horizontal(mm, 30) ? trunc_to_int(2.0 * d2 / 3) : d2;
    // In 64 bits: a thick frame makes the box as wide as the int range.
    long long x;
    if (left)
      x = st->pie_label_position == 2 ? static_cast<long long>(ox) - pl.r - d2 / 2 - d1 - w
                                      : static_cast<long long>(ax) - w - q2;
    else
      x = st->pie_label_position == 2 ? static_cast<long long>(ox) + pl.r + d1 + d2 / 2
                                      : static_cast<long long>(ax) + q2;
    bx = clamp_to_int(x + seg.label_dx);
    by = clamp_to_int(static_cast<long long>(ay) - hgt / 2 + seg.label_dy);
  }

  int j = st->pie_label_justification;
  if (j == 3) j = 0;
  if (j == 4) j = left ? 1 : 2;
  if (j == 5) j = left ? 2 : 1;

  // The box inside the frame, in 64 bits (frames may be as thick as the int range).
  const long long f = st->frame_thickness;
  const int ix = clamp_to_int(bx + f), iy = clamp_to_int(by + f);
  const int iw = clamp_to_int(w - 2 * f), ih = clamp_to_int(hgt - 2 * f);
  if (inside && seg.offset > 0) recfll(ix, iy, iw, ih, st->background_index);
  const int colour = st->current_colour;
  const bool own_colour = st->pie_label_colour != -1;
  if (own_colour) set_colour(st, st->pie_label_colour);
  draw_lines(st, lines, bx, by, w, j);
  if (inside) {
    if (own_colour && st->current_colour != colour) set_colour(st, colour);
    shlrec(ix, iy, iw, ih);
    return true;
  }
  draw_rectangle_frame(st, ix, iy, iw, ih, st->frame_thickness, 0.0);
  const int end_x = left ? bx + w : bx, end_y = ay + seg.label_dy;
  if (st->pie_vector_mode == 0) {
    draw_arrow(st, ax, ay, px, py, st->pie_vector_arrow, 0, 0);
    draw_segment(st, end_x, end_y, ax, ay);
  } else if (st->pie_vector_mode == 1) {
    draw_arrow(st, end_x, end_y, px, py, st->pie_vector_arrow, 0, 0);
  }
  if (own_colour && st->current_colour != colour) set_colour(st, colour);
  return false;
}
