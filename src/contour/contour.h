// Internal interface of the colour plots and contouring as the other
// subsystems use it.
#pragma once

#include "kernel/state.h"

// 0 when the user point lies within the axis scaling; 1 or 2 when x or y is
// missing or outside (after its message); such points are not drawn.
int check_point_in_scaling(GlobalState *st, double x, double y);
