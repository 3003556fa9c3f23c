// The drawing-layer services the text code calls beyond draw.h: filled
// polygons and frames, hatching, point rotation, shading patterns, the SVG
// and IPE text writers and shielded rectangles.  The declarations repeat
// those of the drawing layer's own headers.
#pragma once

#include "kernel/state.h"

using HatchSegmentCallback = void (*)(GlobalState *st, double xs[2], double ys[2]);

void fill_polygon(GlobalState *st, double *xs, double *ys, int n);
void draw_rectangle_frame(GlobalState *st, int x, int y, int width, int height, int thickness, double angle);
int hatch_polygon(GlobalState *st, int n, const double *x, const double *y, double spacing, int link_size,
                  int *links, int crossing_capacity, double *crossings, int crossing_link_size,
                  int *crossing_links, HatchSegmentCallback callback);
void rotate_points(double *x, double *y, int n, double s, double c);
void select_shade_pattern(GlobalState *st, int n);
void svg_text(GlobalState *st, int c, double x, double y, double w);
void ipe_text(GlobalState *st, int c, double x, double y, double w);
extern "C" void shlrct(int nx, int ny, int nw, int nh, double theta);
