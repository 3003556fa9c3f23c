// Internal routines of the IPE writer beyond the entry points in writers.h.
#pragma once

#include "kernel/state.h"

// The colour as Ipe writes it: three components separated by one blank, each
// "1" for 255, "0" for 0, else component / 255 with three decimals.
void ipe_colour_string(int red, int green, int blue, char *text, int capacity);
// Opens a page with its layer "alpha" and the view showing it.
void ipe_begin_page(GlobalState *st);
// Page break: writes the pending strokes, ends the page and opens the next.
void ipe_new_page(GlobalState *st);
// One character with internal code c at the plot-unit position (x, y), w its
// advance in plot units.
void ipe_text(GlobalState *st, int c, double x, double y, double w);
