// The user-to-plot transform of map axis systems, which the maps supply when
// a plot opens (the axis systems call it without knowing the projections).
#pragma once

#include "kernel/state.h"

// The plot point of a longitude and latitude; false for projection codes of
// no family (the point then takes the linear branch).
using MapToPlot = bool (*)(GlobalState *st, double x, double y, double *xp, double *yp);
// The longitude and latitude of a plot point.
using MapToUser = void (*)(GlobalState *st, double xp, double yp, double *x, double *y);
void set_map_transforms(MapToPlot to_plot, MapToUser to_user);
