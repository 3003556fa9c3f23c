// Internal routines of the SVG writer beyond the entry points in writers.h,
// and the point buffer it shares with the IPE writer.
#pragma once

#include "draw/draw.h"
#include "kernel/state.h"

// Groups: 0 closes an open group, 1 opens the stroke group, 2 the text group
// of the current font.  Groups are never nested.
void svg_group(GlobalState *st, int mode);
// The points of a polyline or polygon element, " x, y" with two decimals,
// five to a line.
void svg_put_points(PlotText *out, const double *x, const double *y, int n);
// Opens the text group (svg_group mode 2).
void svg_text_group(GlobalState *st);
// One character with internal code c at the plot-unit position (x, y), w its
// advance in plot units.
void svg_text(GlobalState *st, int c, double x, double y, double w);

// The shared 100-point buffer of the SVG and IPE writers.
void svg_ipe_alloc_buffer(GlobalState *st);  // allocate (once) and empty
void svg_ipe_free_buffer(GlobalState *st);
// Appends a draw point (an empty buffer starts at the last point); true when
// the buffer is full and must be written.
bool svg_ipe_buffer_point(GlobalState *st, double x, double y);
// Keeps the last buffered point as the start of the next draw and empties.
void svg_ipe_keep_last(GlobalState *st);
// Starts a new run at (x, y).
void svg_ipe_start_run(GlobalState *st, double x, double y);
