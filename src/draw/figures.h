// Figures of the drawing layer: round figures, arrows and wind barbs, and the
// pieces that the user-coordinate forms share with the plot-coordinate ones.
#pragma once

#include "kernel/state.h"

// Circle, ellipse, elliptical arc or pie sector as a polygon, centred at
// (xm, ym) (plot units, after page-origin mirroring, without the origin
// shift), radii r1 along x and r2 along y, from alpha counter-clockwise to
// beta (degrees; equal angles give a full turn), turned by theta degrees.
// style_flag 0 draws the outline solid; sector_flag 1 always closes an open
// arc through the centre.  Returns 1 when an outline was drawn (it is left in
// the polyline buffer unless a fill followed), else 0.
int draw_arc_figure(GlobalState *st, int xm, int ym, int r1, int r2, double alpha, double beta, double theta,
                     int style_flag, int sector_flag);

// One arrow from (x1, y1) to (x2, y2) (plot units without the origin shift).
// code: the four-digit arrow code, or -1 for the open head of the vector
// settings; mode 0 plain, 1 head scaled by the arrow length, 2 head only;
// no_shaft 1 suppresses every shaft.
void draw_arrow(GlobalState *st, double x1, double y1, double x2, double y2, int code, int mode, int no_shaft);

// The rounded rectangle of rndrec without the routine entry (so that rlrnd
// keeps its own name in warnings).
void draw_rounded_rectangle(GlobalState *st, int nx, int ny, int nw, int nh, int iopt);

// Automatic transparency of the figure routines: begin before drawing and
// end after it, while transparency_auto is 1 and alpha_value is not 255.
void figure_transparency_begin(GlobalState *st);
void figure_transparency_end(GlobalState *st);

// Frees the user symbol's points (with the state record).
void user_symbol_free(GlobalState *st);
