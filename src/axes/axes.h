// Internal interface of the 2D axis systems as the other subsystems use it.
#pragma once

#include "kernel/state.h"

// Converts a user point of the current axis system to plot coordinates
// (plot units of the page, y downwards).
void user_to_plot(GlobalState *st, double x, double y, double *px, double *py);
// The same without map projections (a map system is treated as linear).
void user_to_plot_no_map(GlobalState *st, double x, double y, double *px, double *py);
// A user length in plot units for polar systems and Smith charts; 0 in
// other kinds of axis system.
int user_length_to_plot(GlobalState *st, double r);
// Warns about points outside the axis scaling and counts missing values;
// drawing goes on.
void check_points_in_scaling(GlobalState *st, const double *x, const double *y, int n);
// Non-zero (after warning 27) when a value is not positive on a logarithmic
// axis without a substitute; the caller then draws nothing.
int check_log_positive_xy(GlobalState *st, const double *x, const double *y, int n);
