// Internal interface of the 2D axis systems as the other subsystems use it.
#pragma once

#include "kernel/state.h"

// Converts a user point of the current axis system to plot coordinates
// (plot units of the page, y downwards).
void user_to_plot(GlobalState *st, double x, double y, double *px, double *py);
