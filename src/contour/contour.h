// Internal interface of the colour plots and contouring as the other
// subsystems use it.
#pragma once

#include "kernel/state.h"

// 0 when the user point lies within the axis scaling; 1 or 2 when x or y is
// missing or outside (after its message); such points are not drawn.
int check_point_in_scaling(GlobalState *st, double x, double y);

// ---- The colour scale ----------------------------------------------------------
// Sets the scale for z from za to ze (exponents on a logarithmic z axis): the
// ascending user range and the colours per z unit.
void set_z_scaling(GlobalState *st, double za, double ze);
// The first z label and the z label step of the colour axis.
void set_z_label_range(GlobalState *st, double zor, double zstep);
// Colour-table index of z on the current scale: the below or above colour
// outside the range (and the below colour for NaN), else an index of the
// colour range, never outside it.
int z_to_colour(GlobalState *st, double z);

// ---- The colour bar ------------------------------------------------------------
// A bar of every colour of the colour range with its axis: length n plot
// units from the lower-left corner (nx, ny), vertical or horizontal, labels
// on side 0 (right, below) or 1 (left, above); a to b are exponents when log.
void draw_colour_bar(GlobalState *st, double a, double b, double org, double step, int n, int log, int horizontal,
                     const char *name, int side, int nx, int ny);
// Rounds the limits of a logarithmic bar outwards to whole exponents: mode 1
// the start, 2 both ends.
void round_bar_range(GlobalState *st, double *a, double *b, double *org, int mode);
// The bar of the current graf3 system, placed by posbar and jusbar.
void place_colour_bar(GlobalState *st);

// ---- Colour-coded points -------------------------------------------------------
// Size of the rectangles of countx x county points spread over the lengths,
// rounded up; on every device but the screen windows one unit larger, so
// that neighbours overlap.
void point_block_size(GlobalState *st, int *w, int *h, long long countx, long long county, int lengthx,
                      int lengthy);
