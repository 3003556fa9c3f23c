// Internal interface of the maps that other subsystems call: the scan-line
// polygon fill (also used for TrueType glyph outlines) and the row ends of
// pseudo-cylindrical maps.
#pragma once

#include "kernel/state.h"

// Fills several closed polygons at once with horizontal lines `spacing`
// plot units apart, by the even-odd rule over all of them.  Mode 0 fills
// the polygons; mode 1 fills the axis rectangle outside them (on
// pseudo-cylindrical maps each line ends at the map's border).  Points are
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
                            int *crossing_links);

// For the scan line at plot y inside a pseudo-cylindrical map: the plot x of
// the map's left and right border, searched downwards in latitude from the
// guess; the latitude used is returned for the next line.
void map_row_ends(GlobalState *st, double y, double latitude_guess, double *left, double *right,
                  double *latitude);
