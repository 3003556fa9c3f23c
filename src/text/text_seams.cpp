// Stand-ins for the parts of the text subsystem that later work fills: the
// PostScript, PDF, Windows and BDF device fonts, TrueType glyphs, the TeX
// renderer and the instruction alphabet.  Each is a weak symbol with the least
// behaviour its callers need, so the real definition replaces it at link time.
// None of them can be reached yet: the device-font routes need a font
// selected by psfont, winfnt, bmpfnt or the TrueType loader, TeX lines need
// texmod, and only the instruction alphabet is reachable (smxalf "INST"),
// whose commands are then consumed without effect.
#include "text/text.h"

#define KELVOR_PENDING __attribute__((weak))

KELVOR_PENDING void place_ps_glyph(GlobalState *, int, double, double, double) {}

KELVOR_PENDING void place_device_glyph(GlobalState *, int, double, double, double) {}

KELVOR_PENDING int winfont_char_width(GlobalState *, int) { return 0; }

KELVOR_PENDING double ttf_draw_glyph(GlobalState *, int) { return 0.0; }

// No TeX renderer yet: the line is treated as empty.
KELVOR_PENDING int tex_render_line(GlobalState *, int) { return 0; }

KELVOR_PENDING void execute_instruction(GlobalState *, const char *, int) {}

KELVOR_PENDING void svg_close_text_group(GlobalState *) {}

KELVOR_PENDING void reselect_windows_font(GlobalState *) {}

KELVOR_PENDING void reselect_bdf_font(GlobalState *) {}

KELVOR_PENDING void select_ps_font(GlobalState *, const char *) {}

// No italic partners until the font table with its partners exists.
KELVOR_PENDING int ps_italic_partner(int) { return -1; }

KELVOR_PENDING const char *ps_font_table_name(int) { return "Times-Roman"; }
