// Internal interface of the text subsystem: decoding, the character plotter,
// alphabets, the text line writer, number texts and the per-plot defaults.
// Coordinates are plot units (0.1 mm at scale 1, y downwards).
#pragma once

#include <cstdint>

#include "kernel/state.h"

// ---- Decoding, accent shifts and code mapping --------------------------------
// Decodes text in the coding into at most max codes; the count without
// trailing blanks, -1 after a UTF-8 syntax error, -2 when max is exceeded.
int decode_text(GlobalState *st, const char *text, uint32_t *codes, int max, int coding);
// Replaces shift-character pairs by accented letters; returns the new count.
int apply_accent_shifts(GlobalState *st, uint32_t *codes, int n);
// Maps a decoded code to the internal code of *set (which it may change).
int map_char_code(GlobalState *st, uint32_t code, int *set);
// Device character code of an internal code: kind 1 Windows fonts, 2 BDF fonts.
int map_latin_char_code(int code, int coding, int kind);
// Writes codes as UTF-8 (or their low bytes in other codings) into out;
// returns the length, or -1 with warning 174.
int encode_utf8(GlobalState *st, const int *codes, int n, char *out, int capacity, int coding);
// Unicode value of an internal code 127..264, 0 for other codes.
int internal_code_unicode(int code);

// ---- Settings ----------------------------------------------------------------
// One step of the mixed alphabets for a code; 1 when the code was consumed.
int mixed_alphabet_step(GlobalState *st, uint32_t code, int *set);
int strip_blanks(char *text, int n);
// The PostScript font-size record ("s font " or "s s' font2 ") of the current height.
void write_ps_size_record(GlobalState *st);

// ---- Alphabets -----------------------------------------------------------------
void init_alphabet(GlobalState *st, int number);
void register_charset(GlobalState *st, const int16_t *xt, const int16_t *yt, int nc, const int16_t *it,
                      int ni, int slots);

// ---- Character plotter -----------------------------------------------------------
void plot_char(GlobalState *st, uint32_t code);
void select_charset(GlobalState *st, int set);
int map_greek_to_symbol(int code);
void substitute_glyph(GlobalState *st, int *g, int *from_roman);
double glyph_width(GlobalState *st, int length, int start, double factor);
void read_stroke_header(GlobalState *st, int start, int *position, double factor, int *coordinate,
                        int *count, double *dx, double *dy);
void draw_glyph_strokes(GlobalState *st, const int16_t *xs, const int16_t *ys, int n, double dx, double dy,
                        double sx, double sy);
void add_glyph_contour(GlobalState *st, const int16_t *xs, const int16_t *ys, int n, double dx, double dy,
                       double sx, double sy, int *count);
void fill_glyph_outline(GlobalState *st, int count);
void draw_glyph_hatch_segment(GlobalState *st, double xs[2], double ys[2]);
int char_outside_clip_circle(GlobalState *st, double px, double py, double u, double v);
void split_word_bytes(int word, int *low, int *high);

// ---- Text line writer and measuring -------------------------------------------------
void draw_text_line(GlobalState *st, const char *text, int x, int y);
void text_extent(GlobalState *st, const char *text, int *ascent, int *descent, int *length);
void draw_text_background(GlobalState *st, const char *text, int x, int y);
void draw_text_at_height_angle(GlobalState *st, const char *text, int x, int y, int angle, int height);

// ---- Numbers ------------------------------------------------------------------------
// The exponent forms of a number text: form 1 "*10", 2 "E", 4 "{D}10".
int format_pow10(GlobalState *st, double x, int ndig, char *out, int size, int form);
// The text that number draws for x: format, exponent part and number mode;
// false when it would not fit (more than 50 characters, 40 with grouping).
bool number_string(GlobalState *st, double x, int ndig, char *text, int size);
// "NaN", "Inf" or "-Inf" for a value without digits; null for a finite one.
const char *non_finite_text(double x);
// format_fixed, or the text of non_finite_text.
int number_text_fixed(double x, int ndig, char *out, int size);
void draw_number(GlobalState *st, double x, int ndig, int nx, int ny);

// ---- Per-plot defaults ----------------------------------------------------------------
// The text and font defaults of every kelini and reset("ALL"): the settings,
// height(pu(36)) and angle(0).  Call text_default_alphabet afterwards (last
// step of the defaults) to load kelalf.
void text_default_attributes(GlobalState *st);
void text_default_alphabet(GlobalState *st);

// ---- Device fonts, TrueType fonts, the TeX renderer and the instruction alphabet ------
void place_ps_glyph(GlobalState *st, int code, double px, double py, double w);
void place_device_glyph(GlobalState *st, int code, double px, double py, double w);
int winfont_char_width(GlobalState *st, int code);
// Draws (or, while measuring, only measures) one TrueType glyph at the pen; returns its advance.
double ttf_draw_glyph(GlobalState *st, int code);
// Releases the loaded TrueType font (also at kelfin).
void ttf_free(GlobalState *st);
// The TeX renderer: pass 1 measures, 0 draws; 0 at the end of the line, 1 after a warning.
int tex_render_line(GlobalState *st, int pass);
// Executes one command of the instruction alphabet (1..20 characters; the
// first two are made capitals in place).
void execute_instruction(GlobalState *st, char *command, int length);
// Device fonts at a new height: the SVG text group is closed, Windows and BDF
// fonts are selected again.
void svg_close_text_group(GlobalState *st);
void reselect_windows_font(GlobalState *st);
void reselect_bdf_font(GlobalState *st);
// Selects a PostScript font by name (font switches inside a line).
void select_ps_font(GlobalState *st, const char *name);
// Italic partner of a standard PostScript font, -1 when it has none.
int ps_italic_partner(int index);
const char *ps_font_table_name(int index);
