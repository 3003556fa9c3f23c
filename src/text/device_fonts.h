// The standard PostScript fonts and the device-font routes of the text
// output: font table, Latin-1 mapping of the internal accented codes, and the
// placement of device-font glyphs.
#pragma once

#include <cstdint>

#include "kernel/state.h"
#include "platform/ps_widths/standard_fonts.h"

// Cap height of a standard font in thousandths of the font size.
int standard_font_cap_height(int index);

// Makes the font of the given name current (the work of psfont, for the font
// switches inside a line); the caller has entered a routine.
void select_ps_font(GlobalState *st, const char *name);
// Italic partner of a standard font, -1 when it has none.
int ps_italic_partner(int index);
const char *ps_font_table_name(int index);

// Placement of one glyph of a device font at the text pen (px, py) with the
// advance w (plot units).
void place_ps_glyph(GlobalState *st, int code, double px, double py, double w);
void place_device_glyph(GlobalState *st, int code, double px, double py, double w);
// Width of a code of 256 or above in the Windows font, tenths of a pixel.
int winfont_char_width(GlobalState *st, int code);

// Device fonts at a new height: the SVG text group closes, the Windows font
// is made again.
void svg_close_text_group(GlobalState *st);
void reselect_windows_font(GlobalState *st);

// The BDF glyph drawer of the bitmap fonts.
void bdf_draw_glyph(GlobalState *st, int code, int x, int y, int angle, int device_code);

// Windows fonts in the drawing context of the output: the WMF/EMF metafile
// context (graphics windows come with the screen back end).  Selecting fills
// widths[c - 32] for the codes 32..255 in tenths of a pixel; status 1 when
// the font could not be made.
void scr_select_winfont(GlobalState *st, const char *name, int unused, int size, int angle, int16_t *widths,
                        int coding, int *status);
// One character with the top of its cell at the device pixel (ix, iy).
void scr_draw_char_winfont(GlobalState *st, int code, int ix, int iy, int coding, int width);
// Width of one character in tenths of a pixel.
void scr_char_width_winfont(GlobalState *st, int code, int coding, int *width);
