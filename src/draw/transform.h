// The plot transformation and the plane projection of grfini.
#pragma once

#include "kernel/state.h"

// Starts the plot transformation from the identity unless it is already on.
void init_plot_transform(GlobalState *st);
// x' = m0 x + m1 y + m2, y' = m3 x + m4 y + m5.
void apply_plot_transform(GlobalState *st, double *x, double *y);
// Replaces a plot point of the plane's 2D axis system by its projected
// position on the page (origin shift included).
void project_plane_point(GlobalState *st, double *x, double *y);
