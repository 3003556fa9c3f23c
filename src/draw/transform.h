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

// The page position (plot units, origin shift excluded) of a point of the 3D
// box: the 3D scene supplies it, for the planes that grfini opens.
using BoxPointProjection = void (*)(const GlobalState *st, double x, double y, double z, double *px, double *py);
void set_box_point_projection(BoxPointProjection projection);
