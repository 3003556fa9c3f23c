// Text settings: height, angle, slant, spacing, width, fixed pitch, italics,
// line spacing, exponents and indices, frames, backgrounds, justification,
// control characters and the mixed alphabets.
#include <cmath>
#include <cstring>

#include "draw/draw.h"
#include "kernel/kernel.h"
#include "text/text.h"

namespace {

// The order of the keywords is the interface: the position found by match_keyword, from 1, selects
// the case in control_char.
const char kMixKeywords[] = "EXP +IND +RES +LEG +TEX ";
// Positions 1 to 6 are the character set numbers used by the plotter. Position 7 is no set but the
// instruction mode of mixed_alphabet_step.
const char kSetKeywords[] = "STAN+GREE+MATH+ITAL+SCRI+RUSS+INST";

// The default case serves k = 5. Callers return on 0, no match, before they get here.
int8_t *control_char(GlobalState *st, int k) {
  switch (k) {
    case 1: return &st->exponent_control_char;
    case 2: return &st->index_control_char;
    case 3: return &st->reset_control_char;
    case 4: return &st->legend_line_break_char;
    default: return &st->tex_escape_char;
  }
}

}  // namespace

void height(int n) {
  GlobalState *st = enter_routine(1, 3, "height");
  if (!st) return;
  if (n < 1 || n > 10000) {
    warn_detail_integer(st, 2, n);
    return;
  }
  st->char_height = n;
  // Glyph scales and trailing space depend on the height; clearing the loaded set makes
  // select_charset compute them again for the next character.
  st->loaded_charset = 0;
  // Device fonts follow the new height.
  if (st->font_kind == 1 && st->measuring_only != 1) {
    int d = st->device_code;
    if (d == kDevSvg) {
      svg_close_text_group(st);
    } else if (d != kDevPdf && d != kDevIpe) {
      char text[96];
      // Writes the font name in parentheses, and write_ps_size_record completes the record with
      // the size and operator.
      copy_string(text, "(", 95);
      append_string(text, st->ps_font_name, 95);
      append_string(text, ") ", 95);
      write_words(st, text, static_cast<int>(std::strlen(text)));
      write_ps_size_record(st);
    }
  } else if (st->font_kind == 2 && st->device_attributes_enabled == 1) {
    reselect_windows_font(st);
  } else if (st->font_kind == 3) {
    reselect_bdf_font(st);
  }
}

void write_ps_size_record(GlobalState *st) {
  // With a plot scale of 2, a font scale of 1000 and height 36, the size is about 10.2.
  float s = static_cast<float>(st->plot_to_pixel_scale * st->char_height * 0.28346456692913385 *
                               (1000.0 / st->ps_font_scale) / 2.0);
  // A size that the one decimal writes as 0 is written as 0.1: a font scaled
  // to 0 makes every PostScript reader fail on the text.
  auto size_text = [](double size, char *out, int capacity) {
    format_fixed(size < 0.05 ? 0.1 : size, 1, out, capacity, 0);
  };
  char text[64];
  size_text(s, text, 40);
  // Normal width needs one size and the font operator. A width factor of 0.5 at size 10.2 writes
  // 10.2 5.1 font2 instead.
  if (std::fabs(st->char_width_factor - 1.0) < st->epsilon) {
    append_string(text, " font ", 63);
  } else {
    char second[32];
    size_text(s * st->char_width_factor, second, 31);
    append_string(text, " ", 63);
    append_string(text, second, 63);
    append_string(text, " font2 ", 63);
  }
  write_words(st, text, static_cast<int>(std::strlen(text)));
}

void angle(int a) {
  GlobalState *st = enter_query("angle");
  st->text_angle = a;
  double r = a * st->deg_to_rad_factor;
  // The plotter works from the stored sine and cosine, so text_angle must not be changed without
  // them.
  st->text_angle_sin = std::sin(r);
  st->text_angle_cos = std::cos(r);
  // A Windows font is built for its angle: select it again.
  if (st->font_kind == 2 && st->device_attributes_enabled == 1) reselect_windows_font(st);
}

void chaang(double a) {
  GlobalState *st = enter_query("chaang");
  // The negated test also rejects NaN, for which every comparison is false.
  if (!(a >= -60.0 && a <= 60.0)) {
    warn(st, 2);
    return;
  }
  // Equals the tangent of a, the shift along the text per unit of height: 45 gives 1.
  st->char_slant_setting = 1.0 / std::tan((90.0 - a) * st->deg_to_rad_factor);
}

void chaspc(double f) {
  GlobalState *st = enter_query("chaspc");
  st->char_spacing_setting = f;
}

void chawth(double w) {
  GlobalState *st = enter_query("chawth");
  if (!(w > 0.0 && w < 2.0)) {
    warn(st, 2);
    return;
  }
  st->char_width_factor = w;
}

void fixspc(double f) {
  GlobalState *st = enter_query("fixspc");
  if (!(f > 0.0)) {
    warn(st, 2);
    return;
  }
  st->fixed_spacing_on = 1;
  st->fixed_spacing_factor = f;
}

void iangle(int a) {
  GlobalState *st = enter_query("iangle");
  if (check_range(st, a, 1, 45)) return;
  // Holds the cotangent of a, because glyph_plot_point divides by it. The range of 1 to 45 keeps
  // it at about 1 or above, so never zero.
  st->italic_cotangent = std::tan((90 - a) * st->deg_to_rad_factor);
}

void linesp(double f) {
  GlobalState *st = enter_query("linesp");
  st->line_spacing = f;
}

void setbas(double f) {
  GlobalState *st = enter_query("setbas");
  st->script_shift_factor = f;
}

void setexp(double f) {
  GlobalState *st = enter_query("setexp");
  st->script_size_factor = f;
}

void shdcha() {
  GlobalState *st = enter_query("shdcha");
  st->shaded_chars = 1;
}

void frmess(int n) {
  GlobalState *st = enter_query("frmess");
  st->message_frame = n;
}

void txtbgd(int c) {
  GlobalState *st = enter_query("txtbgd");
  if (check_range(st, c, -1, -2)) return;
  st->text_background_colour = c;
}

void txtjus(const char *keyword) {
  GlobalState *st = enter_query("txtjus");
  int k = match_keyword(st, keyword, "LEFT+CENT+RIGH+TOP +MIDD+BOTT", 6);
  // Each group is stored from 0: CENT, the second keyword, gives 1, and so does MIDD, the fifth.
  // Without a match k is 0 and neither setting changes.
  if (k >= 1 && k <= 3) st->text_justify_horizontal = k - 1;
  if (k >= 4) st->text_justify_vertical = k - 4;
}

int gethgt() {
  GlobalState *st = enter_routine(1, 3, "gethgt");
  return st ? st->char_height : 0;
}

int getang() {
  GlobalState *st = enter_routine(1, 3, "getang");
  return st ? st->text_angle : 0;
}

void mixalf() {
  GlobalState *st = enter_query("mixalf");
  st->script_control_chars_on = 1;
}

void setmix(const char *c, const char *keyword) {
  GlobalState *st = enter_query("setmix");
  int k = match_keyword(st, keyword, kMixKeywords, 5);
  if (k == 0) return;
  *control_char(st, k) = static_cast<int8_t>(c ? c[0] : 0);
}

void newmix() {
  GlobalState *st = enter_query("newmix");
  // Only these three characters are set; those for LEG and TEX keep their values.
  st->exponent_control_char = '^';
  st->index_control_char = '_';
  st->reset_control_char = '%';
}

const char *getmix(const char *keyword) {
  static const char kBlank[] = " ";
  GlobalState *st = enter_routine(1, 3, "getmix");
  if (!st) return kBlank;
  int k = match_keyword(st, keyword, kMixKeywords, 5);
  if (k == 0) return kBlank;
  // Each keyword has its own two bytes in the state, so results for different keywords can be held
  // together. A later call with the same keyword overwrites the earlier result.
  char *slot = st->mix_char_buffer + 2 * (k - 1);
  slot[0] = static_cast<char>(*control_char(st, k));
  slot[1] = '\0';
  return slot;
}

void smxalf(const char *keyword, const char *start, const char *end, int n) {
  GlobalState *st = enter_query("smxalf");
  if (check_range(st, n, 1, 6)) return;
  int k = match_keyword(st, keyword, kSetKeywords, 7);
  if (k == 0) return;
  // The base alphabet cannot also be a mixed one; the call then leaves the slot as it was.
  if (k == st->base_charset) {
    warn(st, 19);
    return;
  }
  st->mixed_alphabets_on = 1;
  st->mixed_alphabet[n - 1] = k;
  st->mixed_start_char[n - 1] = static_cast<signed char>(start ? start[0] : 0);
  st->mixed_end_char[n - 1] = static_cast<signed char>(end ? end[0] : 0);
}

int gmxalf(const char *keyword, char *start, char *end) {
  GlobalState *st = enter_routine(1, 3, "gmxalf");
  if (!st) return 0;
  // The outputs become a single blank before the keyword is checked, so they are valid strings
  // when 0 is returned. Each buffer needs two bytes.
  if (start) {
    start[0] = ' ';
    start[1] = '\0';
  }
  if (end) {
    end[0] = ' ';
    end[1] = '\0';
  }
  int k = match_keyword(st, keyword, kSetKeywords, 7);
  if (k == 0) return 0;
  // The lowest slot with the alphabet wins, and its number is returned from 1, as smxalf takes it.
  for (int i = 0; i < 6; ++i) {
    if (st->mixed_alphabet[i] == k) {
      if (start) start[0] = static_cast<char>(st->mixed_start_char[i]);
      if (end) end[0] = static_cast<char>(st->mixed_end_char[i]);
      return i + 1;
    }
  }
  return 0;
}

// ---- Internal --------------------------------------------------------------------

int mixed_alphabet_step(GlobalState *st, uint32_t code, int *set) {
  if (st->mixed_alphabets_on != 1) return 0;
  int c = static_cast<int>(code);
  if (st->mixed_slot_active == 0) {
    for (int i = 0; i < 6; ++i) {
      if (st->mixed_alphabet[i] > 0 && st->mixed_start_char[i] == c) {
        *set = st->mixed_alphabet[i];
        st->mixed_slot_active = 1;
        st->mixed_slot_end_char = st->mixed_end_char[i];
        if (*set == 7) {
          st->instruction_length = 0;
          st->instruction_letters = 0;
        }
        return 1;
      }
    }
    return 0;
  }
  if (c == st->mixed_slot_end_char) {
    st->mixed_slot_active = 0;
    // The last instruction has no following letter to trigger it, so it runs here, before the set
    // is put back and the mode is lost.
    if (*set == 7 && st->instruction_length > 0) {
      st->instruction_buffer[st->instruction_length] = '\0';
      execute_instruction(st, st->instruction_buffer, st->instruction_length);
    }
    *set = st->line_start_charset;
    return 1;
  }
  if (*set != 7) return 0;
  // Keeps at most 20 characters with the terminator at index 20 at the latest. Further characters
  // replace the last one.
  auto append = [st](int ch) {
    if (st->instruction_length < 20) {
      st->instruction_buffer[st->instruction_length++] = static_cast<char>(ch);
    } else {
      st->instruction_buffer[19] = static_cast<char>(ch);
    }
    st->instruction_buffer[st->instruction_length] = '\0';
  };
  if (c == ' ') return 1;
  // Digits, point, minus and X belong to the current instruction and do not count as a new letter.
  if (c == 'X' || c == 'x' || c == '.' || c == '-' || (c >= '0' && c <= '9')) {
    append(c);
    return 1;
  }
  st->instruction_letters += 1;
  // A second letter ends the instruction before it. For A45H2, the H runs A45 and starts a new
  // buffer, and H2 runs at the end character.
  if (st->instruction_letters >= 2) {
    if (st->instruction_length > 0) execute_instruction(st, st->instruction_buffer, st->instruction_length);
    st->instruction_length = 0;
    st->instruction_buffer[0] = '\0';
    st->instruction_letters = 1;
  }
  append(c);
  return 1;
}

// Works in place, as the write index never passes the read index. Without blanks the terminator
// lands at text[n], so the buffer needs n + 1 bytes.
int strip_blanks(char *text, int n) {
  int o = 0;
  for (int i = 0; i < n && text[i] != '\0'; ++i) {
    if (text[i] != ' ') text[o++] = text[i];
  }
  text[o] = '\0';
  return o;
}
