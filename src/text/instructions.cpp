// The instruction alphabet: short commands inside a text line (a capital
// letter, optionally followed by a number or X) that move the pen, set and
// use tabulators, shift the baseline, change height, width, spacing, slant,
// fixed pitch, character set and colour, draw lines and marker symbols.
#include <cmath>

#include "draw/draw.h"
#include "draw/primitives.h"
#include "kernel/kernel.h"
#include "text/text.h"

namespace {

// What followed the command letter. kAlone takes a default that each command sets for itself, and
// kWithX mostly goes back to a setting or to the state at the line start.
enum Form { kAlone, kNumber, kWithX };

struct Instruction {
  Form form;
  bool integer;   // a number without a decimal point
  double value;
};

// Reads the number after the command letter; false after warning 43.
bool parse_number(const char *text, int length, double *value, bool *integer) {
  // The digits before and after the point are summed apart, so a further point can drop the
  // decimals and keep the whole part: "A2.5.75" gives 2.75. Any point, even in "3.", makes the
  // number non-integer. A minus counts wherever it stands, and no digits at all give zero.
  double whole = 0.0, fraction = 0.0, scale = 1.0;
  bool negative = false, decimal = false;
  for (int i = 1; i < length; ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      if (decimal) {
        scale /= 10.0;
        fraction += (c - '0') * scale;
      } else {
        whole = whole * 10.0 + (c - '0');
      }
    } else if (c == '-') {
      negative = true;
    } else if (c == '.') {
      // A further point starts the decimal part again.
      decimal = true;
      fraction = 0.0;
      scale = 1.0;
    } else {
      return false;
    }
  }
  double v = whole + fraction;
  *value = negative ? -v : v;
  *integer = !decimal;
  return true;
}

// An integer argument held in the int range.
int as_int(double v) {
  // Casting a double beyond the int range is undefined, so the value is held at a limit before the
  // cast.
  if (v > 1e9) return 1000000000;
  if (v < -1e9) return -1000000000;
  return static_cast<int>(v);
}

int round_held(double v) {
  // Only NaN differs from itself. It would pass both range tests below, so it is turned into 0
  // here.
  if (!(v == v)) return 0;
  if (v > 1e9) return 1000000000;
  if (v < -1e9) return -1000000000;
  return round_nearest(v);
}

// Moves the pen by d along the text direction; a negative d moves it back. Plot y grows downward,
// hence the minus: at 90 degrees d = 10 takes 10 off y.
void along(GlobalState *st, double d) {
  st->text_pen_x += d * st->text_angle_cos;
  st->text_pen_y -= d * st->text_angle_sin;
}

// The pen put at distance d along the text from the line start.
void from_line_start(GlobalState *st, double d) {
  st->text_pen_x = st->line_start_x + d * st->text_angle_cos;
  st->text_pen_y = st->line_start_y - d * st->text_angle_sin;
}

void set_height(GlobalState *st, int h) {
  if (h != st->char_height) height(h);
}

// A point u along and v up from (x, y), as integer plot units without the
// origin shift.
void plot_point(const GlobalState *st, double x, double y, double u, double v, int *px, int *py) {
  // The text pen includes the page origin, which is taken off again after the rotation. At angle 0
  // the point (100, 200) with u = 10 and v = 5 becomes (110, 195) before that.
  double X = x + u * st->text_angle_cos - v * st->text_angle_sin;
  double Y = y - u * st->text_angle_sin - v * st->text_angle_cos;
  *px = round_held(X - st->origin_x);
  *py = round_held(Y - st->origin_y);
}

}  // namespace

// Runs one command in three stages: the argument is parsed, the letter is checked, then the switch
// changes the pen or the per-line state. A rejected command warns and leaves that state as it was.
// The text must be writable, since its first two characters may be turned into capitals, but it
// needs no terminator.
void execute_instruction(GlobalState *st, char *text, int length) {
  if (!text || length <= 0) return;
  // Keeps the command within detail, which holds 20 characters and the terminator.
  if (length > 20) length = 20;
  for (int i = 0; i < 2 && i < length; ++i)
    if (text[i] >= 'a' && text[i] <= 'z') text[i] = static_cast<char>(text[i] - 'a' + 'A');
  char detail[21];
  for (int i = 0; i < length; ++i) detail[i] = text[i];
  detail[length] = '\0';

  Instruction in{kAlone, true, 0.0};
  // Whatever follows the X is ignored, so "HX5" acts as "HX".
  if (length > 1 && text[1] == 'X') {
    in.form = kWithX;
  } else if (length > 1) {
    in.form = kNumber;
    if (!parse_number(text, length, &in.value, &in.integer)) {
      warn_detail_text(st, 43, detail);
      return;
    }
  }
  const char command = text[0];
  // B, Q and X are no commands. The argument was parsed first, so a bad number after one of them
  // gives warning 43 and not 46.
  if (command < 'A' || command > 'Z' || command == 'B' || command == 'Q' || command == 'X') {
    warn_detail_text(st, 46, detail);
    return;
  }

  // These are taken before the switch, so a command that changes the height still computes its
  // shift from the old one.
  const int h = st->char_height;
  const int h0 = st->line_start_height;
  const double g = st->glyph_trailing_space;
  auto bad = [st, &detail](int n) { warn_detail_text(st, n, detail); };
  // The integer argument of a command with a default; false after a warning.
  auto integer_arg = [&](int alone, int *n) {
    // X and any number with a point are refused, "2.0" included.
    if (in.form == kWithX || (in.form == kNumber && !in.integer)) {
      bad(45);
      return false;
    }
    *n = in.form == kAlone ? alone : as_int(in.value);
    return true;
  };
  auto tab_arg = [&](int *n) {
    if (!integer_arg(1, n)) return false;
    // The slot is used as n - 1, so this range keeps the index inside the tabulator array.
    if (*n < 1 || *n > 20) {
      bad(44);
      return false;
    }
    return true;
  };

  switch (command) {
    case 'P': {
      int n;
      if (!tab_arg(&n)) return;
      // The distance from the line start is stored, not a coordinate, so the tabulator follows the
      // text angle. A start at (100, 50) and a pen at (130, 10) store 50.
      st->tab_positions[n - 1] = std::hypot(st->text_pen_x - st->line_start_x, st->text_pen_y - st->line_start_y);
      break;
    }
    case 'G': {
      int n;
      if (!tab_arg(&n)) return;
      // A slot still at zero takes the pen back to the line start.
      from_line_start(st, st->tab_positions[n - 1]);
      break;
    }
    case 'T': {
      int n;
      if (!integer_arg(0, &n)) return;
      from_line_start(st, n);
      break;
    }
    case 'A':
      if (in.form == kWithX) break;
      along(st, (in.form == kAlone ? 1.0 : in.value) * h);
      break;
    case 'C': {
      int n;
      if (!integer_arg(1, &n)) return;
      select_charset(st, st->line_start_charset);
      // The trailing space is read after the character set is selected; g was taken before and may
      // belong to another set.
      along(st, n * st->glyph_trailing_space);
      break;
    }
    case 'F': {
      int n;
      if (!integer_arg(1, &n)) return;
      double step;
      if (st->fixed_pitch_active == 1) {
        // Under fixed pitch the step comes from the cell factors and the height. Otherwise it is
        // the blank width of the line's character set, which must be selected before it is read.
        step = st->fixed_pitch_factor * st->fixed_pitch_cell_factor * st->line_width_factor * (h - 1);
      } else {
        select_charset(st, st->line_start_charset);
        step = st->blank_width_units * st->glyph_x_scale;
      }
      along(st, n * step);
      break;
    }
    case 'U':
    case 'D': {
      double shift = 0.0;
      if (in.form == kAlone) {
        shift = h0;
      } else if (in.form == kNumber) {
        // The sign picks the reference height and not the direction. With h0 = 40 and h = 24, U0.5
        // raises by 20 and U-0.5 raises by 12. X leaves the shift at zero.
        shift = std::fabs(in.value) * (in.value > 0 ? h0 : h);
      }
      st->baseline_shift = command == 'U' ? shift : -shift;
      break;
    }
    case 'E':
    case 'I':
      if (in.form == kNumber) {
        bad(43);
        return;
      }
      if (in.form == kWithX) {
        st->baseline_shift = 0.0;
        set_height(st, h0);
      } else {
        // The shift adds up and the height shrinks each time, so commands nest. From height 40, E
        // raises by 30 and sets 24; a second E adds 18 and sets 14. X undoes all levels at once.
        st->baseline_shift += command == 'E' ? 0.75 * h : -0.35 * h;
        set_height(st, round_held(0.6 * h));
      }
      break;
    case 'R':
      if (in.form != kAlone) {
        bad(43);
        return;
      }
      st->baseline_shift = 0.0;
      set_height(st, h0);
      break;
    case 'H':
      if (in.form == kAlone) {
        set_height(st, round_held(0.6 * h));
      } else if (in.form == kWithX) {
        set_height(st, h0);
      } else if (in.value > 0) {
        set_height(st, round_held(in.value * h));
      } else {
        // A value not above zero is scaled by the line start height, with its sign removed: H-0.5
        // with h0 = 40 gives 20.
        set_height(st, -round_held(in.value * h0));
      }
      break;
    case 'K':
      if (in.form == kWithX) {
        st->fixed_pitch_active = 0;
      } else {
        st->fixed_pitch_active = 1;
        st->fixed_pitch_factor = in.form == kAlone ? static_cast<double>(0.8f) : in.value;
      }
      break;
    case 'O':
      // Kept apart from baseline_shift, so E, I, R, U and D leave it alone; symbols and lines add
      // both.
      st->baseline_shift_extra = in.form == kAlone ? h : (in.form == kWithX ? 0.0 : in.value * h);
      break;
    case 'S': {
      int n;
      if (!integer_arg(0, &n)) return;
      if (n < 0 || n > 21) {
        bad(43);
        return;
      }
      select_charset(st, st->line_start_charset);
      // Measuring skips the drawing but not the pen move below, so the measured length agrees with
      // the drawn line.
      if (st->measuring_only == 0) {
        const int size = st->symbol_size;
        const double angle = st->symbol_angle;
        st->symbol_size = h;
        st->symbol_angle = st->text_angle;
        int x, y;
        // The symbol's centre lies half a height along and half a height up from the pen. The
        // user's symbol size and angle are borrowed for the call and put back.
        plot_point(st, st->text_pen_x, st->text_pen_y, h / 2.0,
                   h / 2.0 + st->baseline_shift + st->baseline_shift_extra, &x, &y);
        draw_symbol(st, n, x, y);
        st->symbol_size = size;
        st->symbol_angle = angle;
      }
      along(st, h + st->glyph_trailing_space);
      break;
    }
    case 'M': {
      int n;
      if (in.form == kWithX) {
        st->line_start_charset = st->base_charset;
        break;
      }
      if (!integer_arg(1, &n)) return;
      if (n < 1 || n > 6) {
        bad(43);
        return;
      }
      // Only the line's set is changed here; C, F and S select it when they run.
      st->line_start_charset = n;
      break;
    }
    case 'N': {
      int n;
      if (in.form == kWithX) {
        set_colour(st, st->line_start_colour);
        break;
      }
      if (!integer_arg(1, &n)) return;
      if (n < 0 || n > 255) {
        bad(43);
        return;
      }
      set_colour(st, n);
      break;
    }
    case 'W':
      st->line_width_factor = in.form == kAlone ? 1.0 : (in.form == kWithX ? st->char_width_factor : in.value);
      // Zero is no set number that M accepts, so no set counts as loaded and glyph data made with
      // the old factor is not reused. Y does the same.
      st->loaded_charset = 0;
      break;
    case 'Y':
      st->line_char_spacing = in.form == kAlone ? 0.0 : (in.form == kWithX ? st->char_spacing_setting : in.value);
      st->loaded_charset = 0;
      break;
    case 'Z':
      if (in.form == kAlone) {
        st->line_slant = 0.0;
      } else if (in.form == kWithX) {
        st->line_slant = st->char_slant_setting;
      } else if (!(in.value >= -60.0 && in.value <= 60.0)) {
        bad(43);
        return;
      } else if (std::fabs(in.value) < 0.5) {
        st->line_slant = 0.0;
      } else {
        // The slant is the tangent of the angle, taken through its complement: 45 gives 1 and -60
        // gives about -1.73. Angles under half a degree were set to zero above.
        st->line_slant = 1.0 / std::tan((90.0 - in.value) * 3.1415927 / 180.0);
      }
      break;
    case 'L':
    case 'J':
    case 'V': {
      // Measuring leaves before the argument is checked, so a bad tabulator number warns only when
      // the line is drawn.
      if (st->measuring_only != 0) break;
      int n;
      if (!tab_arg(&n)) return;
      // Height above the baseline. With h = 40, V draws at 20 above, L at 8 below, and J at 8 and
      // 16 below.
      const double d = command == 'V' ? static_cast<double>(0.5f * static_cast<float>(h))
                                      : -static_cast<double>(0.2f * static_cast<float>(h));
      const int lines = command == 'J' ? 2 : 1;
      double sx = st->line_start_x + st->tab_positions[n - 1] * st->text_angle_cos;
      double sy = st->line_start_y - st->tab_positions[n - 1] * st->text_angle_sin;
      for (int i = 1; i <= lines; ++i) {
        double v = i * d + st->baseline_shift + st->baseline_shift_extra;
        int x1, y1, x2, y2;
        plot_point(st, sx, sy, 0.0, v, &x1, &y1);
        // The line ends before the trailing space of the last glyph, and the pen itself stays
        // where it is.
        plot_point(st, st->text_pen_x, st->text_pen_y, -g, v, &x2, &y2);
        draw_segment(st, x1, y1, x2, y2);
      }
      break;
    }
    default:
      bad(46);
      return;
  }
}
