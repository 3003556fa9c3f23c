// The in-memory raster: the back end of the raster devices, of image mode and
// of transparency groups.  Pixels hang on the back-end record (OutputRecord):
// one byte per pixel (a palette index) or four (red, green, blue, alpha),
// rows from the top, no padding.  Coordinates are integer pixels, y downwards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "kernel/state.h"

struct OutputRecord;

// Fills in the raster's table of entry points (the drawing layer reaches the
// raster through it).
void install_raster_entries();

// ---- State and lifecycle ---------------------------------------------------
// true_colour: 1 four bytes per pixel, 0 or 2 one byte.  error 1 when the
// pixel buffer cannot be had (also for a size beyond the 32-bit range).
void ras_open(GlobalState *st, int *page_width, int *page_height, int *window_width, int *window_height,
              int *geometry_mode, int *background_mode, int true_colour, int *error);
// Replaces the raster by its sub-rectangle; status 0, -3 not inside, -2 no memory.
void ras_crop(GlobalState *st, int x, int y, int w, int h, int *status);
// Smallest rectangle of the pixels that differ from the background;
// (width, height, -1, -1) when there is none.
void ras_bounding_box(GlobalState *st, int *x0, int *y0, int *x1, int *y1);
uint8_t *ras_current_buffer(GlobalState *st);
void ras_erase(GlobalState *st);
void ras_set_colour(GlobalState *st, int colour);
void ras_load_colour_table(GlobalState *st, int kind, const int *table);
void ras_free(GlobalState *st);
// Pen move (any pen but 2) or draw (2) into the 100-point move/draw buffer.
void ras_vector(GlobalState *st, int x, int y, int pen);
// Draws the pending run of the move/draw buffer and keeps its last point as
// the pen position.
void ras_flush_pending(GlobalState *st);
int nearest_colour_index(const OutputRecord *record, int red, int green, int blue);

// ---- Lines -------------------------------------------------------------------
void ras_draw_polyline(OutputRecord *r, const int *xs, const int *ys, int n);
void ras_dot_indexed(OutputRecord *r, int x, int y);
void ras_dot_rgba(OutputRecord *r, int x, int y);
void ras_line_indexed(OutputRecord *r, const int *xs, const int *ys, int n);
void ras_line_rgba(OutputRecord *r, const int *xs, const int *ys, int n);
void ras_hline_indexed(OutputRecord *r, int x0, int y, int x1);
void ras_hline_rgba(OutputRecord *r, int x0, int y, int x1);
void ras_vline_indexed(OutputRecord *r, int x, int y0, int y1);
void ras_vline_rgba(OutputRecord *r, int x, int y0, int y1);
void ras_clipped_line_indexed(OutputRecord *r, const int *xs, const int *ys, int n);
void ras_clipped_line_rgba(OutputRecord *r, const int *xs, const int *ys, int n);
void ras_antialiased_line(OutputRecord *r, const int *xs, const int *ys, int n);
void ras_diagonal_line_rgba(OutputRecord *r, int x0, int y0, int x1, int y1);
void ras_wide_line(OutputRecord *r, const int *xs, const int *ys, int n);
// 1 and the intersection of the lines a0-a1 and b0-b1, or 0 when parallel.
int ras_line_intersection(double ax0, double ay0, double ax1, double ay1, double bx0, double by0, double bx1,
                          double by1, double *x, double *y);
void ras_fill_disc(OutputRecord *r, int cx, int cy, int radius, int upper_half);
// Even-odd fill in the pen colour; overflow 1 when a row had more than 99 crossings.
void ras_scanline_fill(OutputRecord *r, const double *xs, const double *ys, int n, int *overflow);

// ---- Fills, markers and triangles -------------------------------------------
void ras_fill_rect(GlobalState *st, int x0, int y0, int x1, int y1, int colour);
void ras_point(GlobalState *st, int x, int y, int colour);
// Fills the polygon of n pixel points in the current colour; overflow 1 when a
// scan line has too many crossings.
void ras_fill_polygon(GlobalState *st, double *xs, double *ys, int *n, int *overflow);
// Marker symbol 0..23 of size pixels centred at (x, y).
void ras_symbol(GlobalState *st, int symbol, int x, int y, int size);
void ras_circle(OutputRecord *r, int cx, int cy, int radius, int upper_half);
void ras_circle_spans(OutputRecord *r, int cx, int cy, int a, int b, int upper_half);
void ras_fill_triangle(GlobalState *st, int xs[3], int ys[3], int *colour);
// Indices of the least, middle and greatest of three values.
void triangle_vertex_order(const int y[3], int *lowest, int *middle, int *highest);
void triangle_vertex_order_double(const double y[3], int *lowest, int *middle, int *highest);

// ---- Pixel access and the own bitmap file ("!Bitmap" file) -------------------
void ras_write_pixel(GlobalState *st, const int *x, const int *y, const int *colour);
void ras_write_pixels(GlobalState *st, const uint8_t *pixels, const int *x, const int *y, const int *n,
                      const int *mode);
// n pixels of row y from column x: mode 0 one index byte each, else three
// bytes red, green, blue.  Pixels outside the raster are skipped.
void ras_write_row(OutputRecord *r, const uint8_t *pixels, int x, int y, int n, int mode);
void ras_read_pixel(GlobalState *st, const int *x, const int *y, int *value, const int *mode);
// |h| rows from y (downwards for h > 0, upwards for h < 0) of w pixels from
// column x; pixels outside the raster read as 0.
void ras_read_pixels(GlobalState *st, uint8_t *pixels, const int *x, const int *y, const int *w, const int *h,
                     const int *mode);
// Reads h rows of w pixels from (x, y) of the window or raster of the device:
// mode 0 one index byte per pixel, otherwise RGB triples.
void read_output_pixels(GlobalState *st, int device, uint8_t *buffer, int x, int y, int w, int h, int mode);
// Mode 0 writes the raster into the open file; any other mode reads the named
// file into the raster.  status 0, 1 file error, 2 no memory, 3 bad file.
void ras_image_file(GlobalState *st, FILE *file, const char *name, const int *mode, int *status);
int ras_write_bitmap_file(OutputRecord *r, FILE *file);
int ras_read_bitmap_file(OutputRecord *r, const char *name);
// The same from an open binary file, which it closes.
int ras_read_bitmap_stream(OutputRecord *r, FILE *file);
// Fuzzing entry of the reader: the first byte chooses a small raster, the
// rest is read as a file into it; the reader's status.
int bitmap_fuzz_entry(const uint8_t *data, size_t size);
// The 80-byte header: kind 0 "GL   ", 1 "WIN  ", 2 "VIRT ", 3 "X11  ", 4 "OSX  ".
void image_file_header_write(FILE *file, const int fields[9], int kind);
// 0 and the nine fields, or 1 when the file holds no header of the library.
int image_file_header_read(FILE *file, int fields[9]);
// Header numbers a reader can rely on: 8, 24 or 32 bits, a size, a row length
// that holds the row's pixels, a pixel layout and a colour offset in range.
bool image_file_header_valid(const int fields[9]);
void pixels_to_rgb(const uint8_t *source, uint8_t *rgb, int n, int layout);

// ---- Image files and image mode ------------------------------------------------
// Writes the window or raster (the imgclp rectangle when set) as the image
// file of mode 1 TIFF, 2 own bitmap file, 4 PNG, 5 PPM, 6 BMP, 7 GIF,
// 8 PostScript or 9 PDF page into the open file; failures are warnings.
void write_image_file(GlobalState *st, FILE *file, const char *name, int mode);
// Image mode opened and closed without the routine entry (the caller has
// checked the level and the device): true when image mode is open after it.
bool imgini_internal(GlobalState *st);
void imgfin_internal(GlobalState *st);

// ---- Pixels of transparency groups -------------------------------------------
// Blends a group pixel s (with its opacity in s[3]) into the colour bytes d.
void blend_group_pixel(uint8_t *d, const uint8_t *s, int blend_kind, int bg);
// The background byte a group is blended against: 255 on white four-byte
// pictures, else 0.
int group_background(const OutputRecord *record);
// The picture's pixel behind the raster pixel p: while a transparency group
// is open on an in-memory raster, the group's pixel blended over the main
// raster's (built in scratch), else p itself.
const uint8_t *shown_pixel(const OutputRecord *record, const uint8_t *p, uint8_t scratch[4]);
void alpha_bounding_box(const OutputRecord *record, int *x0, int *y0, int *x1, int *y1);
