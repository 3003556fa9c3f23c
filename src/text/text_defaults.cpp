// The text and font defaults restored at every kelini and by reset("ALL").
#include "kernel/kernel.h"
#include "text/text.h"

// Puts the text, TeX and font fields of the state back to their starting values by plain
// assignment, then sets the character height and angle through height and angle. Choosing the
// default alphabet is a separate routine, so a caller that wants both has to call both.
void text_default_attributes(GlobalState *st) {
  // Text.
  st->char_slant_setting = 0.0;
  st->char_spacing_setting = 0.0;
  st->char_width_factor = 1.0;
  st->line_spacing = 1.5;
  // Both factors are single-precision constants widened to double: 0.6f is stored as about
  // 0.600000024, so a plain 0.6 would give slightly different positions.
  st->script_shift_factor = static_cast<double>(0.6f);
  st->script_size_factor = static_cast<double>(0.8f);
  st->script_control_chars_on = 0;
  st->tex_mode = 0;
  st->fixed_spacing_on = 0;
  st->glyph_italic_slant = 0;
  st->message_frame = 0;
  st->number_format = 0;
  st->tex_limits_on = 1;
  st->tex_exponent_factor = 1.0;
  st->text_justify_horizontal = 0;
  st->text_justify_vertical = 0;
  st->text_background_colour = -1;
  st->tex_baseline = 0.0;
  st->tex_bracket_inner_space = 0.0;
  st->tex_bracket_outer_space = 0.0;
  st->tex_bracket_height_factor = 1.0;
  st->tex_bracket_width_factor = 1.0;
  st->tex_operator_space = 1.0;
  st->tex_root_index_open = 0;
  st->tex_script_level = 0;
  st->tex_script_shift_small = 0;
  st->tex_bracket_mode = 0;
  st->exponent_control_char = '[';
  st->index_control_char = ']';
  st->reset_control_char = '$';
  st->legend_line_break_char = '/';
  st->tex_escape_char = '\\';
  // These are characters, not numbers: the decimal sign is a point, and the other three slots hold
  // the digit '0', not a zero byte.
  st->number_mode[0] = '.';
  st->number_mode[1] = '0';
  st->number_mode[2] = '0';
  st->number_mode[3] = '0';

  // Fonts and alphabets.
  st->current_charset = 1;
  st->alphabet_number = 1;
  st->base_charset = 1;
  st->eushft_defined = 0;
  st->font_kind = 0;
  st->mixed_alphabets_on = 0;
  st->shaded_chars = 0;
  st->char_coding = 0;
  for (int &set : st->mixed_alphabet) set = 0;
  st->tex_italic = 1;
  st->italic_cotangent = 3.7320001125335693;
  st->ps_font_switched = 0;
  st->ps_font_mode = 0;

  height(convert_to_page_units(st, 36));
  angle(0);
}

void text_default_alphabet(GlobalState *st) {
  (void)st;
  kelalf();
}
