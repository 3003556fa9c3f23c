// Internal colour helpers of the drawing layer.
#pragma once

#include "kernel/state.h"

// The four-letter name of a colour-table kind in lower case ("rain", "vga"),
// as the print drivers take it; out needs 5 bytes.  A kind outside the nine
// tables gives the rainbow table's name.
void colour_table_short_name(int kind, char *out);

// HSV (hue in degrees 0..360, saturation and value 0..1) to RGB fractions.
void hsv_to_rgb(double h, double s, double v, double *r, double *g, double *b);
