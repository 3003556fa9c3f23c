// The parts of the raster subsystem that the drawing layer and kelfin call.
#pragma once

#include <cstdint>
#include <cstdio>

#include "kernel/state.h"

void ras_open(GlobalState *st, int *page_width, int *page_height, int *window_width, int *window_height,
              int *geometry_mode, int *background_mode, int true_colour, int *error);
void ras_vector(GlobalState *st, int x, int y, int pen);
void ras_set_colour(GlobalState *st, int colour);
void ras_load_colour_table(GlobalState *st, int kind, const int *table);
void ras_erase(GlobalState *st);
void ras_fill_rect(GlobalState *st, int x1, int y1, int x2, int y2, int colour);
void ras_point(GlobalState *st, int x, int y, int colour);
// Fills the polygon of n pixel points in the current colour; error 1 when a
// scan line has too many crossings.
void ras_fill_polygon(GlobalState *st, double *xs, double *ys, int *n, int *error);
void ras_fill_triangle(GlobalState *st, int xs[3], int ys[3], int *colour);
// Marker symbol 0..23 of size pixels centred at (x, y).
void ras_symbol(GlobalState *st, int symbol, int x, int y, int size);
void ras_free(GlobalState *st);
void write_image_file(GlobalState *st, FILE *file, const char *name, int mode);
void imgfin_internal(GlobalState *st);
void transparency_group(GlobalState *st, int mode);
// Draws the pending raster (0) or screen (1) run of vectors.
void flush_pending_vectors(GlobalState *st, int kind);
// Writes n pixels of row y from column x: mode 0 palette indices, 1 RGB
// triples; pixels of the transparent colour are skipped.
void ras_write_pixels(GlobalState *st, const uint8_t *pixels, const int *x, const int *y, const int *n,
                      const int *mode);
// Reads h rows of w pixels from (x, y) of the window or raster of the device:
// mode 0 one index byte per pixel, otherwise RGB triples.
void read_output_pixels(GlobalState *st, int device, uint8_t *buffer, int x, int y, int w, int h, int mode);
