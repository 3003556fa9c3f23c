// Pieces of the per-plot defaults that reset restores one group at a time.
#pragma once

#include "kernel/state.h"

// x and y lengths from the defaults of kelini; z (with_z) as the y length.
void default_axis_lengths(GlobalState *st, bool with_z);
// Messages to the error file when one is open, else to standard output.
void default_message_destination(GlobalState *st);
// The clipping window of the whole page.
void default_page_clip_window(GlobalState *st);
// The 30-entry cycles of line styles, colours (from the curve colours) and
// shading patterns.
void default_line_style_cycle(GlobalState *st);
void default_colour_cycle(GlobalState *st);
void default_pattern_cycle(GlobalState *st);
