// Internal colour helpers of the drawing layer.
#pragma once

#include "kernel/state.h"

// HSV (hue in degrees 0..360, saturation and value 0..1) to RGB fractions.
void hsv_to_rgb(double h, double s, double v, double *r, double *g, double *b);
