// Entry points of the vector-format writers that the device dispatch, the
// output opening and kelfin call.  Device coordinates are doubles in the
// writer's units unless a routine takes integers.
#pragma once

#include <cstdio>

#include "kernel/state.h"

// CGM: mode 1 at open, 2 at a new page.  Codes 0 init, 2 draw, 3 move, 9 flush,
// 999 flush and free.
void cgm_write_header(GlobalState *st, int mode);
void cgm_polyline(GlobalState *st, double x, double y, int code);

// PostScript and EPS: mode 0 header, prolog and page set-up; mode 1 trailer.
void ps_write_prolog(GlobalState *st, FILE *file, int mode);
void ps_polyline(GlobalState *st, double x, double y, int code);

// PDF: status 0 success, -1 file cannot be created, -2 not enough memory.
void pdf_open(GlobalState *st, const char *file_name, int width, int height, int options, int rotate,
              int *status);
void pdf_pen(GlobalState *st, double x, double y, int code);
void pdf_set_colour(GlobalState *st, int red, int green, int blue, int which);
void pdf_fill_rect(GlobalState *st, double x, double y, double width, double height);
// Adds count triangles (u, v of three corners each, PDF units, all turned
// the same way) to the path being built, and with last fills the path in
// the fill colour: triangles given in one run of calls are one path.
void pdf_fill_triangles(GlobalState *st, const float *corners, int count, bool last);

// WMF and EMF: error 0, -1 metafile not created, -2 no memory.
void wmf_open(GlobalState *st, int device_code, const char *file_name, int extent_width, int extent_height,
              int placeable, int large_extent, int *error);
void wmf_close(GlobalState *st);
void wmf_set_colour(GlobalState *st, int red, int green, int blue, int pen_width);
void wmf_pen(GlobalState *st, int x, int y, int pen);
void wmf_fill_rect(GlobalState *st, int x, int y, int width, int height, int red, int green, int blue);

// SVG: code 1 header (x, y = drawing size), 2 draw, 3 move, 6 width, 9 flush,
// 999 flush, close and free.
void svg_pen(GlobalState *st, double x, double y, int code);
void svg_set_colour(GlobalState *st, int red, int green, int blue);
void svg_fill_rect(GlobalState *st, double x, double y, double width, double height, int red, int green,
                   int blue);

// IPE: code 1 header, 2 draw, 3 move, 6 and 9 flush, 999 trailer.
void ipe_pen(GlobalState *st, double x, double y, int code);
void ipe_set_colour(GlobalState *st, int red, int green, int blue);
void ipe_fill_rect(GlobalState *st, double a, double b, double c, double d, int red, int green, int blue);
