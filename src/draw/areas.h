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
// True when an area is filled solid into a transparency group below full
// opacity (pixel devices) and lines are one pixel thin.  The outline of the
// area then lies on the edges of its fill, in the fill's colour, and the
// fill gives each pixel of an edge shared with a neighbour to one of the two:
// the outline is left out, or it would blend the shared edges twice.
bool outline_within_blended_fill(const GlobalState *st);
// An area in plot coordinates, outlined and filled by the area settings; an
// area whose points all coincide is drawn as that point.  fill_polygon may
// change x and y.
void draw_area_polygon(GlobalState *st, double *x, double *y, int n);

// The ends of the scan line at plot y where a fill outside the polygons stops
// at a curved border: guess is the value carried from the line before (the
// first line gets 90), next the one for the line after.
using ScanlineRowEnds = void (*)(GlobalState *st, double y, double guess, double *left, double *right,
                                 double *next);
// Fills several closed polygons at once with horizontal lines `spacing`
// plot units apart, by the even-odd rule over all of them.  Mode 0 fills
// the polygons; mode 1 fills the axis rectangle outside them (on
// pseudo-cylindrical maps each line ends at the map's border, which row_ends
// finds).  Points are
// plot units including the origin shift, polygon after polygon, with
// counts[i] points each; the lines are drawn with xmove and xdraw.  Work
// arrays of the caller: vertex_links, one segment of link_sizes[i] (at least
// counts[i] + 1) entries per polygon; crossings of crossing_capacity values;
// crossing_links of crossing_link_capacity (at least crossing_capacity + 1)
// entries.  More crossings on one line than the capacity give warning 26
// and end the fill.
void fill_polygons_scanline(GlobalState *st, int mode, const double *xs, const double *ys, const int *counts,
                            int polygons, double spacing, int *vertex_links, const int *link_sizes,
                            int crossing_capacity, double *crossings, int crossing_link_capacity,
                            int *crossing_links, ScanlineRowEnds row_ends);
