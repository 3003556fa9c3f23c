// The depth buffer of the back ends (the ZBuffer of the back-end record: one
// float per pixel of the drawing area, row-major, cleared to 2.0; smaller is
// nearer) with its depth-tested lines, and the shaded triangles and their
// spans.  Coordinates are device pixels, y downwards; a double coordinate
// becomes a pixel by adding 0.5 and truncating.  As the back end's other
// entries, the arguments come by reference.  The software paths draw into the
// in-memory raster (device codes above 100); screens draw nothing here.
#pragma once

#include <cstdint>

#include "kernel/state.h"

struct OutputRecord;

// op 0 begins, 1 ends, 2 resets the depths to 2.0, 3 erases the pixels;
// status 0 done, 1 no memory for the buffer, 2 already on (op 0) or not on
// (ops 1..3).  Other ops do nothing.
void scr_zbuffer_control(GlobalState *st, const int *op, const int *device_code, int *status);
// A line between two pixel points with their depths in one colour word; while
// the depth test is on a pixel is drawn when stored >= z - depth epsilon.
void scr_zbuffer_line(GlobalState *st, const double x[2], const double y[2], const int *colour, const double z[2],
                      const int *device_code);
// A Gouraud triangle: colour fractions 0..1 and a depth per corner; while the
// depth test is on a pixel is painted (and its depth stored) when
// stored >= z - 0.000001 (blended: stored > z + 0.001).  Returns 0.
int zbuffer_shaded_triangle(GlobalState *st, const double x[3], const double y[3], const double z[3],
                            const double red[3], const double green[3], const double blue[3],
                            const int *device_code);
// A triangle of integer corners with a colour-table index per corner,
// interpolated as a number across it.
void shaded_triangle(GlobalState *st, const int x[3], const int y[3], const int colours[3], const int *device_code);
// Triangle which (1: corners 0, 1, 2; else 0, 3, 2) of a quadrilateral whose
// pixels take the index of their bilinear position in the whole quadrilateral.
void shaded_quad_triangle(GlobalState *st, const int x[4], const int y[4], const int colours[4], int which,
                          const int *device_code);
// The colour value at a pixel of the quadrilateral, -1 outside it.
int quad_bilinear_colour(int column, int row, const int x[4], const int y[4], const int colours[4]);
// Pure white becomes black and pure black white; other colours stay.
void swap_black_white(uint8_t rgb[3]);
