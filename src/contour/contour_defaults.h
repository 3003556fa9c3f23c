// The per-plot defaults of the colour bar, the surfaces and the contours.
#pragma once

#include "kernel/state.h"

void colour_bar_defaults(GlobalState *st);
void surface_contour_defaults(GlobalState *st);
