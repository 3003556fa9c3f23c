// Drawing of one axis: the line, major and minor ticks (linear, logarithmic
// and date ticks), the labels and the name, each part in its own colour, and
// the per-side reduction of the parts that setgrf asks for.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "axes/axes.h"
#include "axes/axis_numbers.h"
#include "axes/position_runs.h"
#include "draw/draw.h"
#include "kernel/kernel.h"
#include "text/text.h"

// Draws one axis in a fixed order: line, ticks, labels, name, each in its own colour with the
// caller's colour put back in between. draw_axis runs the sequence, and the extent that
// draw_axis_labels returns goes to draw_axis_name, so the labels must come before the name.
// Direction is carried by signs in the shared state: for a flipped axis the tick lengths and the
// label and name distances turn negative, and are set back afterwards. Vertical positions fall as
// values rise, since y grows down the page. apply_axis_side_parts is called around this to leave
// out parts on one side.
void part_colour(GlobalState *st, int colour) {
  if (colour != -1) set_colour(st, colour);
}

// Compares first, so that no colour change is issued when the part was drawn in the current colour
// anyway.
void back_to(GlobalState *st, int colour) {
  if (st->current_colour != colour) set_colour(st, colour);
}

namespace {

// The tolerance of tick counts, as the single-precision 1e-4.
constexpr double kTickEps = 9.999999747378752e-5;

// One tick across an axis: horizontal axes get a vertical tick at x = p,
// vertical axes a horizontal one at y = p.
void tick_at(GlobalState *st, int axis, int p, int base, int length) {
  // The sign of length picks the side of the axis: positive goes down from a horizontal axis and
  // right from a vertical one.
  if (axis == 1)
    draw_tick_segment(st, p, base, p, base + length);
  else
    draw_tick_segment(st, base, p, base + length, p);
}

// Position along the axis of the value d.
int along(int axis, int x, int y, double d, double a, double f) {
  // The 0.5 makes the truncation round to the nearest unit for positive positions. With x = 100, a
  // = 0, d = 2.5 and f = 99.9 the sum is 350.25, giving 350.
  return axis == 1 ? trunc_to_int(x + 0.5 + (d - a) * f) : trunc_to_int(y + 0.5 - (d - a) * f);
}

}  // namespace

// Saves what draw_axis_labels may change for its label types. Only the first mixed alphabet slot
// is kept because only that one is overwritten, but all eight shift characters are, as they may be
// cleared together.
void keep_text_modes(const GlobalState *st, LabelTextModes *m) {
  m->script = st->script_control_chars_on;
  m->tex = st->tex_mode;
  m->mixed_on = st->mixed_alphabets_on;
  m->mixed_set = st->mixed_alphabet[0];
  m->mixed_start = st->mixed_start_char[0];
  m->mixed_end = st->mixed_end_char[0];
  m->eushft_defined = st->eushft_defined;
  for (int i = 0; i < 8; ++i) m->eushft_chars[i] = st->eushft_chars[i];
}

void restore_text_modes(GlobalState *st, const LabelTextModes *m) {
  st->script_control_chars_on = m->script;
  st->tex_mode = m->tex;
  st->mixed_alphabets_on = m->mixed_on;
  st->mixed_alphabet[0] = m->mixed_set;
  st->mixed_start_char[0] = m->mixed_start;
  st->mixed_end_char[0] = m->mixed_end;
  st->eushft_defined = m->eushft_defined;
  for (int i = 0; i < 8; ++i) st->eushft_chars[i] = m->eushft_chars[i];
}

// For these types draw_axis_labels turns a tiny rounding remainder into a true zero.
bool exponent_type(int type) { return type == 2 || type == 13 || type == 16; }

// Works from the absolute lengths, so repeated calls do not toggle the sign. A flip and tick
// position 1 cancel each other, and a call with 0, 0 gives positive lengths again.
void set_tick_direction(GlobalState *st, int flip, int tick_position) {
  int s = flip == 1 ? -1 : 1;
  if (tick_position == 1) s = -s;
  st->minor_tick_length = s * std::abs(st->minor_tick_length);
  st->major_tick_length = s * std::abs(st->major_tick_length);
}

// Every second tick is drawn from its far end back, so a tick starts on the side where the one
// before it ended. The flag lives in the state and carries on across calls.
void draw_tick_segment(GlobalState *st, int x1, int y1, int x2, int y2) {
  if (st->tick_direction_reversed)
    draw_segment(st, x2, y2, x1, y1);
  else
    draw_segment(st, x1, y1, x2, y2);
  st->tick_direction_reversed = !st->tick_direction_reversed;
}

// Mode 0 builds a reduced copy of the settings and swaps it in, leaving the originals in the saved
// fields; any other mode only swaps, which brings them back. The calls must come in pairs for the
// same side and cannot be nested, because there is one set of saved fields.
void apply_axis_side_parts(GlobalState *st, int side, int mode) {
  const int a = side == 1 || side == 3 ? 0 : 1;
  const int L = st->side_parts[side - 1];
  if (mode == 0) {
    st->saved_side_line_on = st->axis_line_on[a];
    st->saved_side_tick_count = st->tick_count[a];
    st->saved_side_label_type = st->label_type[a];
    copy_string(st->saved_side_name, st->axis_names[a], 132);
    // The parts drop out from the name inwards: level 3 loses the name, 2 also the labels, 1 also
    // the ticks, and 0 leaves nothing. The tests add up, so level 0 passes all four.
    if (L < 4) st->saved_side_name[0] = '\0';
    if (L < 3) st->saved_side_label_type = 0;
    if (L < 2) st->saved_side_tick_count = 0;
    if (L == 0) st->saved_side_line_on = 0;
  }
  char tmp[133];
  swap_ints(&st->saved_side_line_on, &st->axis_line_on[a]);
  swap_ints(&st->saved_side_tick_count, &st->tick_count[a]);
  swap_ints(&st->saved_side_label_type, &st->label_type[a]);
  swap_strings(st->saved_side_name, st->axis_names[a], tmp, 132);
}

// Counts ticks by an index j from org, with j = 0 on org itself and negative j towards a. Those
// with j a multiple of m are major. The caller must pass differing a and e and a non-zero step,
// since both are divided by, and lengths that already carry their sign.
void draw_axis_ticks(GlobalState *st, double a, double e, double org, double step, int n, int minor, int major,
                     int ticks, int x, int y, int log, int tick_position, int axis) {
  if (ticks <= 0) return;
  const int i = axis - 1;
  // n plot units have n - 1 gaps, so e falls on the last unit: 1000 units over 0 to 10 give 99.9
  // units per value.
  const double f = (n - 1) / (e - a);
  int m = ticks;
  double u = step;

  // Logarithmic minor ticks at 2..9 times each power of ten.
  bool log_minor = false;
  if (log == 1 && ticks >= 2) {
    const double s = st->log_tick_mode == 0 ? 1.0 : round_nearest(step);
    if ((std::fabs(step - s) < kTickEps || std::fabs(step + s) < kTickEps) &&
        std::fabs(org - round_nearest(org)) < kTickEps) {
      // The decades become the major ticks with no linear division (m = 1); the 2 to 9 multiples
      // follow at the end. This needs org on a whole power and a step of one decade, or of whole
      // decades when the log tick mode is not 0.
      log_minor = true;
      u = step < 0 ? -1.0 : 1.0;
      m = 1;
    }
  }
  const bool dates = st->label_kind[i] == 3;
  const int tick_mode = st->date_tick_mode[i];
  if (dates) {
    if (st->date_label_step[i] == 0) m = 1;
    // Mode 1 puts a tick at every whole unit of the date scale, mode 7 divides each unit into 24,
    // whatever the label step is.
    if (tick_mode == 1 || tick_mode == 7) {
      u = step < 0 ? -1.0 : 1.0;
      m = tick_mode == 1 ? 1 : 24;
    }
  }
  const double delta = u / m;
  // The small tolerance keeps a tick at the axis end that rounding would place just outside. With
  // a = 0, e = 10, org = 1, step = 2 and two parts, delta is 1 and j runs from -1 to 9: major
  // ticks at 1, 3, 5, 7, 9 and minor ones at the even values.
  const long long jlo = trunc_to_count((org - a) / delta + kTickEps);
  const long long jhi = trunc_to_count((e - org) / delta + kTickEps);

  // Ticks that meet on one plot unit are drawn there once, and those off
  // the page not at all, so that the work ends with the page's size:
  // visit(first, last) for each run of j in -jlo..jhi of one position on
  // the page.
  const long long extent = axis == 1 ? st->page_width : st->page_height;
  // The origin may move the drawing either way, so the page range is widened by its size on both
  // sides and one unit more.
  const long long shift = std::llabs(static_cast<long long>(axis == 1 ? st->origin_x : st->origin_y));
  const long long lo = -1 - shift, hi = extent + 1 + shift;
  auto walk_positions = [&](auto position, auto visit) {
    long long j0 = -jlo, j1 = jhi;
    if (j0 > j1) return;
    // The searches rely on positions that only rise or only fall with j. They fall on a vertical
    // axis and on reversed scales, so the page limits trade places.
    const bool rising = position(j1) >= position(j0);
    j0 = first_where(j0, j1, [&](long long j) { return rising ? position(j) >= lo : position(j) <= hi; });
    j1 = first_where(j0, j1, [&](long long j) { return rising ? position(j) > hi : position(j) < lo; }) - 1;
    for_each_run(j0, j1, position, visit);
  };

  int base = axis == 1 ? y : x;
  int minor_base = base, major_base = base;
  // Centred ticks start half a length before the axis: with a length of 24 they run from 12 before
  // to 12 after it.
  if (tick_position == 2) {
    minor_base -= minor / 2;
    major_base -= major / 2;
  }

  if (dates && st->date_label_step[i] != 0) {
    // Major ticks at the label dates, minor ticks by the tick mode; both
    // start from the major base.
    const int label_step = st->date_label_step[i];
    double nominal;
    const int count = count_month_steps(st, org, e, label_step);
    for (int k = 0; k <= count; ++k) {
      const double d = date_step_offset(st, org, e, &nominal, k, label_step);
      tick_at(st, axis, along(axis, x, y, d, a, f), major_base, major);
    }
    if (tick_mode == 1) {
      // In this mode u is 1 or -1 and m is 1, so delta equals u and the range of j found above
      // fits these positions.
      auto position = [&](long long j) { return along(axis, x, y, org + j * u, a, f); };
      walk_positions(position, [&](long long j, long long) { tick_at(st, axis, position(j), major_base, minor); });
    } else if (tick_mode >= 2 && tick_mode <= 6) {
      const int mode = tick_mode - 1;
      // Counted separately from org to each end, as calendar steps are not equally long. The sign
      // of j then picks the end to walk towards and its size the number of steps.
      const int back = count_month_steps(st, org, a, mode), ahead = count_month_steps(st, org, e, mode);
      for (long long j = -back; j <= ahead; ++j) {
        const double d = date_step_offset(st, org, j < 0 ? a : e, &nominal, static_cast<int>(std::llabs(j)), mode);
        tick_at(st, axis, along(axis, x, y, d, a, f), major_base, minor);
      }
    }
  } else {
    const double p0 = axis == 1 ? x + 0.5 + (org - a) * f : y + 0.5 - (org - a) * f;
    auto position = [&](long long j) {
      const double offset = j * f * delta;
      return trunc_to_int(axis == 1 ? p0 + offset : p0 - offset);
    };
    // Where ticks meet, a major one is drawn where one of them is major, a
    // minor one where one is minor.
    walk_positions(position, [&](long long first, long long last) {
      // The remainder of a negative number is negative in C++, so m is added. For first = -3 and m
      // = 2 this gives 1, hence first_major = -2; with last = 3 there are three major ticks among
      // seven, so the minor one is drawn too.
      const long long r = ((first % m) + m) % m;
      const long long first_major = r == 0 ? first : first + (m - r);
      const long long majors = first_major <= last ? (last - first_major) / m + 1 : 0;
      const int p = position(first);
      if (majors > 0) tick_at(st, axis, p, major_base, major);
      if (majors < last - first + 1) tick_at(st, axis, p, minor_base, minor);
    });
  }

  if (log_minor) {
    // One decade more at each end, because its multiples may still reach into the axis: with org =
    // 0 and a = -0.5, the decade of 0.1 supplies the ticks 0.4 to 0.9, while 0.2 and 0.3 fail the
    // range test below.
    const int klo = trunc_to_int((org - a) / u + kTickEps + 1);
    const int khi = trunc_to_int((e - org) / u + kTickEps + 1);
    const double lo = a < e ? a : e, hi = a < e ? e : a;
    for (long long j = -klo; j <= khi; ++j) {
      for (int k = 2; k <= 9; ++k) {
        const double v = std::log10(k * std::pow(10.0, org + j * u));
        if (v < lo || v > hi) continue;
        const int off = round_nearest((v - a) * f);
        tick_at(st, axis, axis == 1 ? x + off : y - off, minor_base, minor);
      }
    }
  }
}

// Returns the extent of the labels across the axis, 0 when there are none; draw_axis_name uses it
// to stay clear of them. Past the first return, the text modes are changed and must be restored
// before leaving.
int draw_axis_labels(GlobalState *st, double a, double e, double org, double step, int n, int flip, int x, int y,
                     int log, int axis) {
  const int i = axis - 1;
  const int type = st->label_type[i];
  if (type == 0) return 0;

  LabelTextModes kept;
  keep_text_modes(st, &kept);
  int just = st->label_justification[i];
  const bool raised = log == 1 && st->label_log_form[i] == 1;
  const int style = st->label_exponent_style[i];
  int w10 = 0;
  if (raised) {
    st->script_control_chars_on = 1;
    st->tex_mode = 0;
    // With raised exponents a label is centred by the width of its base, so that the exponent does
    // not push the 10 off its tick.
    w10 = measure_label(st, "10");
    if (just == 0) just = 1;
  }
  if (type == 12 && just == 0) just = st->labels_right_justified == 1 ? 2 : 1;
  if (st->label_kind[i] == 2 || type == 2 || type == 16) {
    st->script_control_chars_on = 1;
    st->tex_mode = 0;
  }
  if (type == 16) {
    st->mixed_alphabets_on = 1;
    st->mixed_alphabet[0] = 3;
    st->mixed_start_char[0] = '{';
    st->mixed_end_char[0] = '}';
  }
  const int language = st->date_language[i];
  if (type == 14 && (language == 1 || language == 2)) {
    // Clears leftover characters only when none are defined; otherwise the other shift characters
    // stay in force for the labels.
    if (st->eushft_defined != 1)
      for (int &c : st->eushft_chars) c = 0;
    st->eushft_defined = 1;
    st->eushft_chars[language == 1 ? 0 : 4] = '!';
  }

  const int H = st->char_height;
  // Summed in 64 bits and clamped afterwards. On a flipped axis both terms are already negative:
  // from y = 2000 with 24 and 24 the labels begin at 2048, or end at 1952 when flipped. Ticks at
  // position 1 point away from the labels and add nothing.
  long long far = static_cast<long long>(axis == 1 ? y : x) + st->label_distance[i];
  if (st->tick_count[i] != 0) {
    if (st->tick_position[i] == 0) far += st->major_tick_length;
    if (st->tick_position[i] == 2) far += st->major_tick_length / 2;
  }
  const int L = clamp_to_int(far);

  const bool month_dates = type == 14 && st->date_label_step[i] != 0;
  int N = month_dates ? count_month_steps(st, org, e, st->date_label_step[i])
                      : trunc_to_int((e - org) / step + 0.0001);
  // Labels placed between ticks number one less than the ticks.
  if (st->label_position[i] == 1) N -= 1;
  int first, last, stride;
  end_label_selection(N, st->end_labels[i], &first, &last, &stride);

  // The digits must show both the start and the step exactly enough, so the larger need wins. The
  // result stays in the state after the call.
  if (st->label_digits_auto[i] == 1 && st->auto_scale_on[i] == 0 && !month_dates)
    st->label_digits[i] = std::max(label_digits_needed(org), label_digits_needed(step));

  // Orientation, the extent across the axis (returned), and the shift h that
  // centres a label written across the axis on its tick.
  const double raise = st->script_shift_factor + st->script_size_factor;
  const bool vertical = st->label_orientation[i] != 0;
  int angle = 0, w = 0;
  double h = 0.0;
  int cross = 0;  // the labels' fixed position across the axis
  auto centring_shift = [&]() {
    h = H / 2;
    if (raised && style == 1) h = H - raise * (H / 2);
  };
  if (axis == 1) {
    if (vertical) {
      angle = st->label_orientation[0] == 2 ? 270 : 90;
      w = max_label_width(st, e, org, step, 1);
      centring_shift();
      if (angle == 270) h = -h;
    } else {
      w = raised ? trunc_to_int(raise * H + 0.5) : H;
      // The text hangs down from its anchor, so on the far side it is lifted by its height to end
      // at L.
      if (flip == 1)
        cross = L - H;
      else
        cross = raised ? trunc_to_int(L + (raise - 1) * H) : L;
    }
  } else {
    if (vertical) {
      w = raised ? trunc_to_int(raise * H + 0.5) : H;
      angle = 90;
      if (flip == 1) {
        cross = L - H;
      } else if (st->reverse_y_name == 1) {
        cross = raised ? trunc_to_int(L + (raise - 1) * H) : L;
      } else {
        angle = 270;
        // Turned by 270 degrees, the text's body lies left of its anchor, hence the extra height.
        cross = L + H;
      }
    } else {
      w = max_label_width(st, e, org, step, 2);
      centring_shift();
    }
  }

  const double f = (n - 1) / (e - a);
  const bool shifted = st->label_position[i] == 2;
  for (long long k = first; k <= last; k += stride) {
    double nominal;
    double v = month_dates ? date_step_offset(st, org, e, &nominal, static_cast<int>(k), st->date_label_step[i])
                           : org + k * step;
    // A sum such as -0.3 + 3 * 0.1 leaves about 5.6e-17, which would print as an odd exponent. The
    // test against half a step keeps genuine small values: with step 1e-8, the value 1e-8 stays.
    if (exponent_type(type) && std::fabs(v) < 1e-7 && std::fabs(v) < std::fabs(step / 2)) v = 0.0;
    // The label at zero is left out where the axes cross.
    if (!(st->crossed_axes == 1 && std::fabs(v) < st->epsilon)) {
      // A negative count of user labels makes them run in reverse order, from index N down.
      const int index = type == 12 && st->user_label_count[i] < 0 ? static_cast<int>(N - k) : static_cast<int>(k);
      char text[81];
      format_axis_label(st, v, index, log, axis, text, sizeof text);
      // Moved only after the text is made, so the label still shows the value of its own step.
      if (st->label_position[i] == 1) v += step / 2;
      const int t = measure_label(st, text);
      int xl, yl;
      if (axis == 1) {
        if (!vertical) {
          const int tw = raised && style == 0 ? w10 : t;
          xl = trunc_to_int(x + 0.5 + (v - a) * f - tw / 2.0);
          yl = cross;
        } else {
          xl = trunc_to_int(x + 0.5 + (v - a) * f - h);
          if (flip == 1) {
            if (just == 1 || just == 4)
              yl = angle == 270 ? L - w : L;
            else
              yl = angle == 270 ? L - t : L - w + t;
          } else {
            // At 90 degrees text runs up from yl: L + t ends each label at L beside the axis, L +
            // w lines up their starts at the far edge. At 270 degrees it runs down, so the start
            // moves back by t.
            yl = just == 1 || just == 3 ? L + w : L + t;
            if (angle == 270) yl -= t;
          }
        }
      } else {
        if (vertical) {
          const int tw = raised && style == 1 ? w10 : t;
          yl = trunc_to_int(y - 0.5 - (v - a) * f + tw / 2);
          if (angle == 270) yl -= tw;
          xl = cross;
        } else {
          yl = trunc_to_int(y - 0.5 - (v - a) * f - h);
          if (flip == 1)
            xl = just == 1 || just == 3 ? L - w : L - t;
          else
            xl = just == 1 || just == 4 ? L : L + w - t;
        }
      }
      if (shifted) {
        // Labels held within the axis at its ends.
        const bool along_axis = axis == 1 ? !vertical : vertical;
        // The size along the axis is the text width when the label runs with the axis, else its
        // height. With x = 300, n = 1000 and a width of 80, a label at 1260 is pulled back to
        // 1220.
        const int tl = along_axis ? t : H;
        if (axis == 1) {
          if (angle != 270) {
            if (xl < x) xl = x;
            if (xl + tl > x + n) xl = x + n - tl;
          } else {
            // Here the anchor is the right edge of the turned text, so the height is tested to its
            // left.
            if (xl - H < x) xl = x + H;
            if (xl > x + n) xl = x + n;
          }
        } else {
          if (angle != 90) {
            if (yl + tl > y) yl = y - tl;
            if (yl < y - n) yl = y - n;
          } else {
            if (yl > y) yl = y;
            if (yl - tl < y - n) yl = y - n + tl;
          }
        }
      }
      draw_text_at_height_angle(st, text, xl, yl, angle, H);
    }
    if (stride <= 0) break;  // ENDS with a single label: drawn once
  }
  restore_text_modes(st, &kept);
  return w;
}

void draw_axis_name(GlobalState *st, const char *name, int n, int flip, int x, int y, int w, int axis) {
  KeepRoutineName keep(st);
  if (trmlen(name) == 0) return;
  const int i = axis - 1;
  long long distance = st->name_distance[axis == 1 ? 0 : 1];
  if (st->tick_count[i] != 0) {
    if (st->tick_position[i] == 0) distance += st->major_tick_length;
    if (st->tick_position[i] == 2) distance += st->major_tick_length / 2;
  }
  if (st->label_type[i] != 0) distance += st->label_distance[i];
  const int d = clamp_to_int(distance);

  const int H = st->name_height;
  const int kept_height = st->char_height;
  // text_extent takes no height of its own, so the name's height is set for measuring and the old
  // one put back before drawing.
  if (kept_height != H) height(H);
  int A, D, T;
  text_extent(st, name, &A, &D, &T);
  int s = 0;
  // A name longer than the axis gives a negative shift and overhangs equally at both ends; n =
  // 1000 and T = 300 give 350.
  if (st->name_justification[i] == 0)
    s = static_cast<int>(static_cast<float>(n - T) / 2.0f);
  else if (st->name_justification[i] == 2)
    s = n - T;
  if (st->char_height != kept_height) height(kept_height);

  long long xn, yn;  // summed in 64 bits: the distances may reach the ends of the int range
  int angle;
  if (axis == 1) {
    angle = 0;
    xn = static_cast<long long>(x) + s;
    yn = flip == 0 ? static_cast<long long>(y) + d + w + A - H : static_cast<long long>(y) + d - H - w - D;
  } else if (flip == 1) {
    angle = 90;
    xn = static_cast<long long>(x) + d - w - A;
    yn = static_cast<long long>(y) - s;
  } else if (st->reverse_y_name == 1) {
    angle = 90;
    yn = static_cast<long long>(y) - s;
    xn = static_cast<long long>(x) + d + w + D;
  } else {
    angle = 270;
    // This text runs downwards, so it is measured from the upper end of the axis, y - n + 1.
    yn = static_cast<long long>(y) - n + s + 1;
    xn = static_cast<long long>(x) + d + w + A;
  }
  draw_text_at_height_angle(st, name, clamp_to_int(xn), clamp_to_int(yn), angle, H);
}

void draw_axis(GlobalState *st, double a, double e, double org, double step, int n, const char *name, int flip,
               int x, int y, int log, int axis) {
  const int i = axis - 1;
  const int kept_label_distance = st->label_distance[i], kept_name_distance = st->name_distance[i];
  if (flip == 1) {
    // Negated in 64 bits, since the lowest int has no positive counterpart.
    st->label_distance[i] = clamp_to_int(-static_cast<long long>(st->label_distance[i]));
    st->name_distance[i] = clamp_to_int(-static_cast<long long>(st->name_distance[i]));
  }
  // The four entries colour the line, ticks, labels and name, in that order.
  const int *colours = st->axis_part_colour[axis == 1 ? 0 : 1];
  const int kept_colour = st->current_colour;
  set_tick_direction(st, flip, st->tick_position[i]);

  if (st->axis_line_on[i] != 0) {
    part_colour(st, colours[0]);
    if (axis == 1)
      draw_segment(st, x, y, clamp_to_int(static_cast<long long>(x) + n - 1), y);
    else
      draw_segment(st, x, y, x, clamp_to_int(static_cast<long long>(y) - n + 1));
    back_to(st, kept_colour);
  }

  part_colour(st, colours[1]);
  draw_axis_ticks(st, a, e, org, step, n, st->minor_tick_length, st->major_tick_length, st->tick_count[i], x, y,
                  log, st->tick_position[i], axis);
  back_to(st, kept_colour);

  part_colour(st, colours[2]);
  const int w = draw_axis_labels(st, a, e, org, step, n, flip, x, y, log, axis);
  back_to(st, kept_colour);

  part_colour(st, colours[3]);
  if (st->crossed_axes == 1 || st->axis_system_kind == 1) {
    // The name stands along the part of the axis from the origin to its end.
    // A polar system's axes start at the corner of its square, which lies
    // inside the caller's rectangle when that is not square.
    const bool polar = st->axis_system_kind == 1;
    const int x0 = polar ? trunc_to_int(st->plot_origin_x) : st->axis_position_x;
    const int y0 = polar ? trunc_to_int(st->plot_origin_y) : st->axis_position_y;
    // For x0 = 300, an origin at 700 and n = 1000, the name is justified over the remaining 600
    // units.
    const int length = axis == 1 ? n - (st->axis_origin_x - x0) : n - (y0 - st->axis_origin_y);
    draw_axis_name(st, name, length, flip, st->axis_origin_x, st->axis_origin_y, w, axis);
  } else {
    draw_axis_name(st, name, n, flip, x, y, w, axis);
  }
  back_to(st, kept_colour);

  // Leaves the tick lengths positive, as the next axis and the defaults expect, before the two
  // distances regain their kept values.
  set_tick_direction(st, 0, 0);
  st->label_distance[i] = kept_label_distance;
  st->name_distance[i] = kept_name_distance;
}
