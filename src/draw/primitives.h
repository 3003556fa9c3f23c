// Device primitives of the drawing layer: filled rectangles, points, frames,
// filled polygons and triangles, and the marker symbols.  Coordinates are
// plot units without the origin shift unless a routine says otherwise.
#pragma once

#include "kernel/state.h"

// Fills the axis-parallel rectangle (x1, y1)..(x2, y2) in the colour word.
void fill_rectangle(GlobalState *st, double x1, double y1, double x2, double y2, int colour);
// Sets one pixel on the screen or the raster.
void draw_point(GlobalState *st, double x, double y, int colour);
// A rectangular frame with its corner of smallest coordinates at (x, y);
// positive thickness grows outwards, negative inwards; angle in degrees,
// counter-clockwise.
void draw_rectangle_frame(GlobalState *st, int x, int y, int width, int height, int thickness, double angle);
// Fills a polygon of n points with the current shading pattern and colour.
// The arrays are work space: they hold shifted, scaled or rotated values
// afterwards.
void fill_polygon(GlobalState *st, double *xs, double *ys, int n);
// A single-colour triangle of the 3D face output.
void fill_device_triangle(GlobalState *st, const double xs[3], const double ys[3], int colour);
// Tiles that meet edge to edge without overlapping (the triangles of a
// triangulation, the cells of a mesh): between begin and end, the device
// triangles filled on PDF are gathered and each colour's triangles filled
// as one path at the end, so that anti-aliasing viewers open no seams along
// the edges they share.  Other devices fill each triangle as it comes.
void begin_tile_fill(GlobalState *st);
void end_tile_fill(GlobalState *st);
// Marker symbol n (-1 none, 0..23, or the user symbol's number) centred at (x, y).
void draw_symbol(GlobalState *st, int n, int x, int y);
