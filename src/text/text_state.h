// Pen, symbol and text settings, and the fonts and alphabets, of the per-thread state.
#pragma once

#include <cstdint>

struct PenTextState {
  int pen_width;
  int user_symbol_points;

  // ---- Text settings --------------------------------------------------------
  int char_height;                  // plot units, 1..10000
  int text_angle;                   // degrees, counter-clockwise
  double text_angle_sin, text_angle_cos;
  double char_slant_setting;        // tangent of the slant (chaang)
  double char_spacing_setting;      // extra space after each character, fraction of the height
  double char_width_factor;         // chawth
  int fixed_spacing_on;             // fixspc
  double fixed_spacing_factor;
  double italic_cotangent;          // iangle
  double line_spacing;              // linesp, in character heights
  double script_shift_factor;       // setbas
  double script_size_factor;        // setexp
  int shaded_chars;                 // shdcha
  int message_frame;                // frmess
  int text_background_colour;       // txtbgd, -1 none
  int text_justify_horizontal;      // 0 LEFT, 1 CENT, 2 RIGH
  int text_justify_vertical;        // 0 TOP, 1 MIDD, 2 BOTT
  int script_control_chars_on;      // mixalf
  int8_t exponent_control_char, index_control_char, reset_control_char;
  int8_t legend_line_break_char, tex_escape_char;
  int mixed_alphabets_on;           // smxalf
  int mixed_alphabet[6];            // per slot: character set 1..6, 7 instructions, 0 unused
  int mixed_start_char[6];
  int mixed_end_char[6];
  // Mixed-alphabet working state of the current line.
  int mixed_slot_active;
  int mixed_slot_end_char;
  char instruction_buffer[21];
  int instruction_length;
  int instruction_letters;
  char mix_char_buffer[10];         // getmix: two bytes per kind

  // ---- Working state of the current text line ---------------------------------
  uint32_t line_codes[256];
  int line_code_count;
  double text_pen_x, text_pen_y;    // baseline point of the next glyph, origin shift included
  double line_start_x, line_start_y;
  int line_start_height;
  int line_start_colour;
  int line_start_charset;
  int measuring_only;               // non-zero: characters advance the pen without output
  double glyph_trailing_space;
  double line_width_factor, line_char_spacing, line_slant;
  int fixed_pitch_active;
  double fixed_pitch_factor;
  double baseline_shift, baseline_shift_extra;
  double tab_positions[20];
  char ps_user_font_name[81];
  uint8_t ps_user_font_index;

  // ---- TeX text language ------------------------------------------------------
  int tex_mode;
  int tex_limits_on;
  int tex_italic;
  char tex_bracket_mode;
  double tex_exponent_factor;
  double tex_bracket_height_factor, tex_bracket_width_factor;
  double tex_operator_space;
  double tex_baseline;              // vertical offset of the glyphs, up from the pen's line
  double tex_bracket_inner_space;   // H1BR: after an opening, before a closing sized bracket (fifths of h)
  double tex_bracket_outer_space;   // H2BR: before an opening, after a closing sized bracket
  int tex_root_index_open;          // 1 while the index of a root is read: [ and ] are structural
  int tex_script_level;             // 0 display, 1 text, 2 script, 3 scriptscript
  int tex_script_shift_small;       // exponents are raised less (inside indices and denominators)
  int tex_base_height;              // the height the level table scales
  double tex_space_unit;            // a fifth of the current height
  // Tokenizer: the next code to read, math mode, the last token's kind
  // (256 character, 257 command, 258 structural) and command name.
  int tex_token_pos;
  int tex_math_mode;
  int tex_token_kind;
  char tex_command_name[33];
  double tex_line_ascent, tex_line_descent;    // extents of the line's last pass
  double tex_group_ascent, tex_group_descent;  // extents since the last left bracket
  // Widths and heights measured in the measuring pass, read in the drawing
  // pass, indexed by the operator's or fraction's number in the line.
  double tex_limit_below_width[20], tex_limit_above_width[20];
  double tex_frac_num_width[20], tex_frac_den_width[20];
  double tex_frac_num_depth[20], tex_frac_den_rise[20];
  double tex_frac_num_height[20], tex_frac_den_height[20];

  // ---- Numbers ----------------------------------------------------------------
  int32_t number_format;            // 0 FLOA, 1 EXP, 2 FEXP, 3 LOG, 4 XEXP
  char number_mode[4];              // decimal, group separator, sign, equal spacing
};

struct FontState {
  // ---- Codings and accent shifts ------------------------------------------------
  int char_coding;                  // 0 STAN, 1 ISO1, 2 ISO2, 3 ISO3, 4 ISO5, 5 KOI8, 6 UTF8, 7 ISO7
  int eushft_chars[8];
  int eushft_defined;
  char shift_char_buffer[16];

  // ---- Alphabets: the table of character sets ---------------------------------------
  const int16_t *charset_x_table[6];
  const int16_t *charset_y_table[6];
  const int16_t *charset_index_table[6];
  short charset_packed[6];
  int charset_slots[6];
  int charset_index_start[6];
  int charset_x_units[6], charset_y_units[6];
  double charset_spacing[6];
  // Sizes of the tables of each set, so that record walks and coordinate
  // reads stay inside them.
  int charset_index_words[6];
  int charset_coordinate_count[6];
  int charset_count;
  int charset_index_total;
  int blank_width_units;
  int alphabet_number;
  int current_charset;
  int base_charset;
  double fixed_pitch_cell_factor;
  char alphabet_name_buffer[12];

  // ---- The loaded character set of the character plotter ----------------------------
  int loaded_charset;
  const int16_t *glyph_x_table, *glyph_y_table, *glyph_index_table;
  short glyph_packed;
  int glyph_index_start;
  int glyph_index_words;
  int glyph_coordinate_count;
  double glyph_x_scale, glyph_y_scale;
  int glyph_italic_slant;
  int previous_glyph_from_roman;
  double outline_x[200], outline_y[200];

  // ---- Device fonts ---------------------------------------------------------------
  int font_kind;                    // 0 vector, 1 PostScript, 2 Windows, 3 BDF, 4 TrueType
  int ps_font_index;
  int ps_font_scale;
  char ps_font_name[81];
  int16_t device_font_widths[256];
  uint8_t ps_font_mode;             // psmode: 0 NONE, 1 GREE, 2 ITAL, 3 BOTH
  uint8_t ps_font_switched;
};
