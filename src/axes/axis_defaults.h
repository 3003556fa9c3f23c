// The per-plot defaults of the axis systems and 2D plots (see axis_defaults.cpp).
#pragma once

#include "kernel/state.h"

void axis_settings_defaults(GlobalState *st);
void axis_system_defaults(GlobalState *st);
void curve_defaults(GlobalState *st);
void legend_bar_pie_defaults(GlobalState *st);
// x and y lengths from the defaults of kelini; z (with_z) as the y length.
void default_axis_lengths(GlobalState *st, bool with_z);
// The 30-entry cycles of line styles and shading patterns (the colour cycle
// comes with the colour table).
void default_line_style_cycle(GlobalState *st);
void default_pattern_cycle(GlobalState *st);
