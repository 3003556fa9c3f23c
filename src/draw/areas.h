// Shading patterns, the scan-line hatcher and the area helpers.
#pragma once

#include <cmath>

#include "kernel/state.h"

// Called for every hatch segment; xs and ys may be changed by the callee.
using HatchSegmentCallback = void (*)(GlobalState *st, double xs[2], double ys[2]);

// Pattern 0..17 from the table, or a code of 18 and more taken as it is.
void select_shade_pattern(GlobalState *st, int n);
void set_hatch_pattern(GlobalState *st, int angle, int kind, int spacing_digit, int cross);
// Hatches a polygon whose hatch lines are horizontal (the caller rotated it):
// link arrays of at least n + 1 and crossing_capacity + 1 entries; crossings
// holds crossing_capacity values.  Scan lines outside scan_min .. scan_max
// (the part of the rotated frame that can be seen) are left out.  Returns 0,
// or 26 after too many crossings on one scan line (warned here).
int hatch_polygon(GlobalState *st, int n, const double *x, const double *y, double spacing, int link_size,
                  int *links, int crossing_capacity, double *crossings, int crossing_link_size,
                  int *crossing_links, HatchSegmentCallback callback, double scan_min = -HUGE_VAL,
                  double scan_max = HUGE_VAL);
// Stable ascending sort of values[0..n-1] as a linked list of the 1-based
// indices: link[n] holds the first index, link[i - 1] the index after i, 0
// ends the list.  size is the number of entries of link (at least n + 1).
void sort_vertex_list(const double *values, int n, int *link, int size);
// Removes neighbouring pairs of equal values from a sorted list (as
// sort_vertex_list leaves it, head first), pass after pass, until a pass
// removes none.  Returns the new head.
int remove_equal_pairs(const double *values, int *link, int head);
void draw_hatch_segment(GlobalState *st, double xs[2], double ys[2]);
// In place: x' = c x - s y, y' = s x + c y.
void rotate_points(double *x, double *y, int n, double s, double c);
// The closed outline of a polygon in the current line style and colour.
void polygon_outline(GlobalState *st, const double *x, const double *y, int n);
// An area in plot coordinates, outlined and filled by the area settings; an
// area whose points all coincide is drawn as that point.  fill_polygon may
// change x and y.
void draw_area_polygon(GlobalState *st, double *x, double *y, int n);
