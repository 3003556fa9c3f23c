// TrueType fonts for text lines: the font that ttfont loads (read by the
// platform layer's glyph reader) and the drawing of a character from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "kernel/state.h"
#include "platform/truetype_glyphs.h"

// Reads the font file at path and makes it the state's font; the previous
// font stays loaded when the new one cannot be read.  Returns the code.
int ttf_open(GlobalState *st, const char *path, int swap, int *code);
double ttf_draw_glyph(GlobalState *st, int code);
void ttf_draw_outline(GlobalState *st, const double *xs, const double *ys, const int *counts, int contours);
void ttf_free(GlobalState *st);
// Reports a reader code with its warning (nothing for 0).
void ttf_report(GlobalState *st, int code);
