// The axes of map axis systems, shared by grafmp and xaxmap/yaxmap.
#pragma once

#include "kernel/state.h"

// One map axis of length n from (x, y): axis 1 horizontal (longitudes, x
// settings), 2 vertical (latitudes, y settings); side 1 puts labels and name
// above or to the left.  Ticks and labels sit where the meridians or
// parallels cross the axis line.
void draw_map_axis(GlobalState *st, double a, double e, double org, double step, int n, const char *name, int side,
                   int x, int y, int axis);
