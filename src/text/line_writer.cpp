// The text line writer and its measuring twin: messag, nlmess, the line box
// behind and around a line, and the entry with a given height and angle.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "draw/draw.h"
#include "text/draw_services.h"
#include "kernel/kernel.h"
#include "text/text.h"

namespace {

// A plot position as an int: truncated toward zero, kept within the range
// any page can use (settings such as the line spacing take any value).
int to_plot_int(double v) {
  // NaN passes both range tests, and casting it to int is undefined, so it becomes 0.
  if (!(v == v)) return 0;
  if (v > 1e9) return 1000000000;
  if (v < -1e9) return -1000000000;
  return static_cast<int>(v);
}

// The nearest int, halves away from zero, within the same range.
int nearest_int(double v) {
  if (!(v == v)) return 0;
  if (v > 1e9) return 1000000000;
  if (v < -1e9) return -1000000000;
  return round_nearest(v);
}

// Steps 4 to 6 of a line start: the per-line copies of the settings.
void start_line_state(GlobalState *st, int n, int measuring) {
  // Text commands change these copies while a line runs, so the user's settings survive it. Height
  // and colour are the exception: they change in place, and the values saved here bring them back
  // at the line end.
  st->previous_glyph_from_roman = -1;
  st->line_code_count = n;
  st->measuring_only = measuring;
  st->loaded_charset = 0;
  st->line_start_height = st->char_height;
  // While a Greek or italic stand-in is selected, the saved name is still the
  // user's font.
  if (st->font_kind == 1 && st->ps_font_mode != 0 && st->ps_font_switched == 0) {
    copy_string(st->ps_user_font_name, st->ps_font_name, 80);
    // The saved name loses "-German" and whatever follows it, so a later reselection starts from
    // the plain font name.
    char *german = std::strstr(st->ps_user_font_name, "-German");
    if (german) *german = '\0';
    st->ps_user_font_index = static_cast<uint8_t>(st->ps_font_index);
  }
  st->current_charset = st->base_charset;
  st->line_start_charset = st->base_charset;
  st->mixed_slot_active = 0;
  st->line_start_colour = st->current_colour;
  st->fixed_pitch_active = st->fixed_spacing_on;
  st->fixed_pitch_factor = st->fixed_spacing_factor;
  st->line_char_spacing = st->char_spacing_setting;
  st->line_width_factor = st->char_width_factor;
  st->line_slant = st->char_slant_setting;
  st->baseline_shift = 0.0;
  st->baseline_shift_extra = 0.0;
}

void clear_tabs(GlobalState *st) {
  for (double &t : st->tab_positions) t = 0.0;
}

bool outside_page(const GlobalState *st, int x, int y) {
  // The borders belong to the page: x equal to page_width is still inside.
  return x < 0 || x > st->page_width || y < 0 || y > st->page_height;
}

void warn_out_of_page(GlobalState *st, const char *what, int x, int y) {
  char text[81];
  std::snprintf(text, sizeof text, "%s (%5d/%5d) out of page", what, x, y);
  warn_message(st, 193, text);
}

void set_height_if(GlobalState *st, int h) {
  if (st->char_height != h) height(h);
}

void restore_height_colour(GlobalState *st) {
  // Relies on the height and colour saved by start_line_state, so it must not run before that
  // call.
  set_height_if(st, st->line_start_height);
  if (st->current_colour != st->line_start_colour) set_colour(st, st->line_start_colour);
}

void restore_user_ps_font(GlobalState *st) {
  // The flag is cleared only after the reselection, and without a switched font nothing happens.
  if (st->ps_font_switched == 1) {
    select_ps_font(st, st->ps_user_font_name);
    st->ps_font_switched = 0;
  }
}

// The end of the last glyph without its trailing space, as a distance from
// the plot origin of the measurement.
int measured_distance(const GlobalState *st) {
  // Works only while the pen started at (0, 0), as nlmess arranges. The straight distance does not
  // depend on the text angle: a pen at (123, 0) with a trailing space of 3 measures 120.
  double t = st->glyph_trailing_space;
  double px = st->text_pen_x - st->text_angle_cos * t;
  double py = st->text_pen_y + st->text_angle_sin * t;
  return nearest_int(std::sqrt(px * px + py * py));
}

// The control character is signed, so a code from 128 to 255 can't match one.
bool is_code(uint32_t code, int8_t control) { return static_cast<int32_t>(code) == control; }

// The box of a line: corner, length and height in plot units (no origin shift).
struct LineBox {
  int x, y, width, height;
};

LineBox line_box(GlobalState *st, const char *text, int x, int y, int exponent, int index) {
  int asc, desc, len;
  // This measures the line through nlmess and so overwrites the per-line state. A caller must be
  // done with that state, or set it up afterwards.
  text_extent(st, text, &asc, &desc, &len);
  double h = st->char_height;
  double L = st->line_spacing;
  double s = (st->script_size_factor + st->script_shift_factor - 1.0) * h;
  // The line spacing beyond 1 gives an equal margin on all sides. With h = 40, L = 1.5, a length
  // of 200 and no scripts, the margin is 20 and the box is 240 by 80, starting 20 left of and 20
  // above the corner at angle 0. A TeX ascent above h moves the top up further.
  double a = -(L - 1.0) * h;
  double b = -(L - 1.0) * h - (asc - h) - exponent * s - index * s;
  LineBox box;
  box.height = to_plot_int(2.0 * (L - 1.0) * h + asc + desc + exponent * s + index * s);
  box.x = to_plot_int(x + st->text_angle_cos * a + st->text_angle_sin * b);
  box.y = to_plot_int(y - st->text_angle_sin * a + st->text_angle_cos * b);
  box.width = to_plot_int(len + 2.0 * (L - 1.0) * h);
  return box;
}

// The upper left corner (plot units without origin shift) of a line that
// continues at the text pen.
void continued_corner(const GlobalState *st, int *x, int *y) {
  // Undoes the step from corner to baseline that draw_text_line makes for a new line. At angle 0
  // and height 40 the corner lies 39 above the pen.
  double h1 = st->char_height - 1;
  *x = to_plot_int(std::round(st->text_pen_x - st->origin_x - st->text_angle_sin * h1));
  *y = to_plot_int(std::round(st->text_pen_y - st->origin_y - st->text_angle_cos * h1));
}

}  // namespace

// ---- The line writer ------------------------------------------------------------

void draw_text_line(GlobalState *st, const char *text, int x, int y) {
  KeepRoutineName keep(st);
  // The position (999, 999) is no place on the page but asks for the text to go on at the pen.
  bool continued = x == 999 && y == 999;
  int box_x = x, box_y = y;
  if (continued) continued_corner(st, &box_x, &box_y);

  // The background goes first so that the glyphs lie on top of it. It also measures the line,
  // which would spoil the per-line state if it came after start_line_state.
  if (st->text_background_colour != -1) draw_text_background(st, text, box_x, box_y);

  // Decoded into the shared buffer and not a local one, because the TeX renderer takes its input
  // from there.
  int n = decode_text(st, text, st->line_codes, 256, st->char_coding);
  if (n <= 0) return;
  n = apply_accent_shifts(st, st->line_codes, n);
  if (n <= 0) return;

  start_line_state(st, n, 0);

  // Contour labels and text on a plane skip both page checks.
  bool checks = st->contour_label_active != 1 && st->plane_active == 0;
  if (!continued) {
    // The caller gives the upper left corner, but the pen runs on the baseline, height - 1 further
    // down: y = 100 at height 40 and angle 0 puts it at 139 plus the origin.
    double h1 = st->char_height - 1;
    st->text_pen_x = x + st->origin_x + st->text_angle_sin * h1;
    st->text_pen_y = y + st->origin_y + st->text_angle_cos * h1;
    // A continued line skips this block and keeps the earlier line start and tabulators, so
    // tabulator commands still count from where the first piece began.
    st->line_start_x = st->text_pen_x;
    st->line_start_y = st->text_pen_y;
    if (st->mixed_alphabets_on) clear_tabs(st);
    if (checks && outside_page(st, x + st->origin_x, y + st->origin_y))
      warn_out_of_page(st, "Startpoint", x + st->origin_x, y + st->origin_y);
  }

  int exponent_seen = 0, index_seen = 0;
  if (st->tex_mode == 1) {
    int mixed = st->mixed_alphabets_on;
    st->mixed_alphabets_on = 0;
    // TeX text is run twice: a dry pass first, and the drawing pass only if that succeeds, so a
    // faulty formula leaves nothing half drawn.
    st->measuring_only = 1;
    st->tex_token_pos = 0;
    double px = st->text_pen_x, py = st->text_pen_y;
    int status = tex_render_line(st, 1);
    st->measuring_only = 0;
    st->loaded_charset = 0;
    // The dry pass may have changed height and colour; the drawing pass has to start from the same
    // values.
    restore_height_colour(st);
    if (status == 0) {
      // The dry pass used up the tokens and moved the pen, so both are set back.
      st->tex_token_pos = 0;
      st->text_pen_x = px;
      st->text_pen_y = py;
      tex_render_line(st, 0);
    }
    st->mixed_alphabets_on = mixed;
  } else if (st->script_control_chars_on == 0) {
    for (int i = 0; i < n; ++i) plot_char(st, st->line_codes[i]);
  } else {
    // The sum of the moves that lead back to the baseline, so a reset can undo any number of
    // nested exponents and indices in one step.
    double ax = 0.0, ay = 0.0;
    for (int i = 0; i < n; ++i) {
      uint32_t c = st->line_codes[i];
      if (is_code(c, st->exponent_control_char)) {
        exponent_seen = 1;
        // An exponent shifts by the height before it is reduced, an index by the reduced one. With
        // height 40, shift factor 0.8 and size factor 0.6, an exponent goes up 32 and an index
        // down 19.2.
        double s = st->char_height * st->script_shift_factor;
        st->text_pen_y -= st->text_angle_cos * s;
        st->text_pen_x -= st->text_angle_sin * s;
        ay += st->text_angle_cos * s;
        ax += st->text_angle_sin * s;
        set_height_if(st, nearest_int(st->char_height * st->script_size_factor));
      } else if (is_code(c, st->index_control_char)) {
        index_seen = 1;
        set_height_if(st, nearest_int(st->char_height * st->script_size_factor));
        double s = st->char_height * st->script_shift_factor;
        st->text_pen_y += st->text_angle_cos * s;
        st->text_pen_x += st->text_angle_sin * s;
        ay -= st->text_angle_cos * s;
        ax -= st->text_angle_sin * s;
      } else if (is_code(c, st->reset_control_char)) {
        set_height_if(st, st->line_start_height);
        st->text_pen_x += ax;
        st->text_pen_y += ay;
        ax = ay = 0.0;
      } else {
        plot_char(st, c);
      }
    }
    // A line that ends inside an exponent or index still leaves the pen on the baseline, ready for
    // a continued text.
    st->text_pen_x += ax;
    st->text_pen_y += ay;
  }

  if (checks) {
    // The trailing space is taken off, so a last glyph that just fits gives no warning.
    double t = st->glyph_trailing_space;
    int ex = nearest_int(st->text_pen_x - st->text_angle_cos * t);
    int ey = nearest_int(st->text_pen_y + st->text_angle_sin * t);
    if (outside_page(st, ex, ey)) warn_out_of_page(st, "Endpoint", ex, ey);
  }

  // Must come before the box below is measured, since line_box works with the current height.
  restore_height_colour(st);
  // The user's font comes back at the line end, before the frame or the
  // shield measures the line.
  restore_user_ps_font(st);

  bool shield = st->auto_shield[0] == 1;
  if (shield || st->message_frame != 0) {
    LineBox box = line_box(st, text, box_x, box_y, exponent_seen, index_seen);
    if (st->message_frame != 0)
      draw_rectangle_frame(st, box.x, box.y, box.width, box.height, st->message_frame,
                           static_cast<double>(st->text_angle));
    if (shield) {
      // The box is in plot coordinates already: shlrct must not mirror it
      // again under the bottom page origin.
      const uint8_t internal = st->internal_coordinates;
      st->internal_coordinates = 1;
      st->shield_owner = 1;
      shlrct(box.x, box.y, box.width, box.height, static_cast<double>(st->text_angle));
      st->shield_owner = 0;
      st->internal_coordinates = internal;
    }
  }
}

void text_extent(GlobalState *st, const char *text, int *ascent, int *descent, int *length) {
  KeepRoutineName keep(st);
  *ascent = st->char_height;
  *descent = 0;
  *length = nlmess(text);
  // The TeX ascent and descent are left behind by the measuring run, so nlmess has to come first.
  // An empty or failed line has length 0 and keeps the plain height.
  if (st->tex_mode == 1 && *length != 0) {
    *ascent = to_plot_int(st->tex_line_ascent + 0.5);
    *descent = to_plot_int(-st->tex_line_descent + 0.5);
  }
}

void draw_text_background(GlobalState *st, const char *text, int x, int y) {
  int exponent = 0, index = 0;
  // The box needs to know about exponents and indices before anything is drawn, so the text is
  // decoded and scanned on its own. In TeX mode the measured ascent and descent cover them.
  if (st->tex_mode != 1 && st->script_control_chars_on) {
    uint32_t codes[256];
    int n = decode_text(st, text, codes, 256, st->char_coding);
    if (n <= 0) return;
    n = apply_accent_shifts(st, codes, n);
    if (n <= 0) return;
    for (int i = 0; i < n; ++i) {
      if (is_code(codes[i], st->exponent_control_char)) exponent = 1;
      if (is_code(codes[i], st->index_control_char)) index = 1;
    }
  }
  LineBox box = line_box(st, text, x, y, exponent, index);
  // Offsets of the corners along and down from the box corner. A width of 240 covers the offsets 0
  // to 239, hence the - 1.
  double us[4] = {0.0, 0.0, box.width - 1.0, box.width - 1.0};
  double vs[4] = {0.0, box.height - 1.0, box.height - 1.0, 0.0};
  double xs[4], ys[4];
  for (int i = 0; i < 4; ++i) {
    xs[i] = box.x + st->text_angle_cos * us[i] + st->text_angle_sin * vs[i];
    ys[i] = box.y - st->text_angle_sin * us[i] + st->text_angle_cos * vs[i];
  }
  // Colour and pattern are saved, switched only where they differ and put back, so the glyphs that
  // follow get the text colour.
  int colour = st->current_colour;
  int pattern = st->shade_pattern;
  if (colour != st->text_background_colour) set_colour(st, st->text_background_colour);
  if (pattern != 16) select_shade_pattern(st, 16);
  fill_polygon(st, xs, ys, 4);
  if (st->current_colour != colour) set_colour(st, colour);
  if (st->shade_pattern != pattern) select_shade_pattern(st, pattern);
}

void draw_text_at_height_angle(GlobalState *st, const char *text, int x, int y, int a, int h) {
  KeepRoutineName keep(st);
  int old_height = st->char_height;
  int old_angle = st->text_angle;
  if (h != old_height) height(h);
  if (a != old_angle) angle(a);
  // Here (999, 999) is a real position. Moving x to 1000 keeps draw_text_line from reading it as a
  // continuation.
  draw_text_line(st, text, (x == 999 && y == 999) ? x + 1 : x, y);
  if (st->char_height != old_height) height(old_height);
  if (st->text_angle != old_angle) angle(old_angle);
}

// ---- Exported routines ----------------------------------------------------------

void messag(const char *text, int x, int y) {
  GlobalState *st = enter_routine(1, 3, "messag");
  if (!st) return;
  KeepRoutineName keep(st);
  // The continuation mark must not be mirrored under a bottom page origin, or it would no longer
  // be recognised.
  if (!(x == 999 && y == 999)) y = apply_page_origin_y(st, y);
  double dx = 0.0, dy = 0.0;
  if (st->text_justify_horizontal != 0) {
    // Centred text moves back by half its length, right justified text by all of it.
    int len = nlmess(text);
    dx = st->text_justify_horizontal == 1 ? len / 2.0 : len;
  }
  if (st->text_justify_vertical == 1) dy = st->char_height / 2.0;
  if (st->text_justify_vertical == 2) dy = st->char_height;
  double c = st->text_angle_cos, s = st->text_angle_sin;
  // The shift is turned with the text: at angle 0 a centred text of length 200 at x = 500 starts
  // at 400. Without justification 999 + 0.5 truncates to 999, so the continuation mark gets
  // through.
  int nx = to_plot_int(x - dx * c - dy * s + 0.5);
  int ny = to_plot_int(y + dx * s - dy * c + 0.5);
  draw_text_line(st, text, nx, ny);
}

int nlmess(const char *text) {
  GlobalState *st = enter_routine(1, 3, "nlmess");
  if (!st) return 0;
  KeepRoutineName keep(st);
  uint32_t codes[256];
  int n = decode_text(st, text, codes, 256, st->char_coding);
  if (n <= 0) return 0;
  n = apply_accent_shifts(st, codes, n);
  if (n <= 0) return 0;

  // Measuring runs the same glyph code as drawing and so moves the real pen. The position is kept
  // here, which lets a measurement leave a later continued text undisturbed.
  double pen_x = st->text_pen_x, pen_y = st->text_pen_y;
  double start_x = st->line_start_x, start_y = st->line_start_y;
  // The TeX renderer reads the line from line_codes, which may hold the codes
  // of a line being drawn; they are put back afterwards.
  uint32_t saved_codes[256];
  int saved_count = st->line_code_count;
  bool tex = st->tex_mode == 1;
  if (tex) {
    std::memcpy(saved_codes, st->line_codes, sizeof saved_codes);
    std::memcpy(st->line_codes, codes, sizeof(uint32_t) * static_cast<size_t>(n));
  }
  int saved_charset = st->current_charset;
  start_line_state(st, n, 1);
  // Starting from zero makes the pen position itself the measured distance.
  st->text_pen_x = st->text_pen_y = 0.0;
  st->line_start_x = st->line_start_y = 0.0;

  int m = 0;
  if (!tex) {
    if (st->mixed_alphabets_on) clear_tabs(st);
    for (int i = 0; i < n; ++i) {
      uint32_t c = codes[i];
      if (st->script_control_chars_on) {
        if (is_code(c, st->exponent_control_char) || is_code(c, st->index_control_char)) {
          // Exponents and indices change only the height here. A sideways shift would lengthen the
          // straight distance that measured_distance takes.
          set_height_if(st, nearest_int(st->char_height * st->script_size_factor));
          continue;
        }
        if (is_code(c, st->reset_control_char)) {
          set_height_if(st, st->line_start_height);
          continue;
        }
      }
      plot_char(st, c);
      int d = measured_distance(st);
      // The farthest point counts, not the last one, because a text command can move the pen back.
      // A line that reaches 120 and returns to 90 has length 120.
      if (d > m) m = d;
    }
  } else {
    int mixed = st->mixed_alphabets_on;
    st->mixed_alphabets_on = 0;
    st->tex_token_pos = 0;
    int status = tex_render_line(st, 1);
    st->loaded_charset = 0;
    restore_height_colour(st);
    // The second pass repeats the drawing order with measuring_only still set. A failure in either
    // pass gives length 0.
    if (status == 0) {
      st->tex_token_pos = 0;
      st->text_pen_x = st->text_pen_y = 0.0;
      status = tex_render_line(st, 0);
      if (status == 0) m = measured_distance(st);
    }
    st->mixed_alphabets_on = mixed;
    std::memcpy(st->line_codes, saved_codes, sizeof saved_codes);
  }
  st->line_code_count = saved_count;

  // The line start values saved above are the user's own, so this undoes height and colour
  // commands met while measuring.
  restore_height_colour(st);
  st->text_pen_x = pen_x;
  st->text_pen_y = pen_y;
  st->line_start_x = start_x;
  st->line_start_y = start_y;
  // Set to 0 and not to an earlier value, so drawing is on after each measurement that gets this
  // far.
  st->measuring_only = 0;
  st->current_charset = saved_charset;
  restore_user_ps_font(st);
  return m;
}
