// Internal interface of the drawing layer.
#pragma once

#include "kernel/state.h"

// x where the line through (x1, y1) and (x2, y2) reaches y; x1 for a level line.
double interpolate_x_at(double x1, double y1, double x2, double y2, double y);
// y where the line reaches x; y1 for an upright line.
double interpolate_y_at(double x1, double y1, double x2, double y2, double x);
