// Internal interface of the vector fields and streamlines: the grid checks,
// the streamline grid and tracers that the 2D routines use and the 3D vector
// fields build on.
#pragma once

#include "kernel/state.h"

// 0 when the n values are strictly increasing or strictly decreasing (one
// value passes); else 1 after warning 124.  NaN fails.
int check_monotonic(GlobalState *st, const double *array, int n);
