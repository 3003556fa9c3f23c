// The parts of the screen back end that the kernel, the drawing layer and the
// text subsystem call.
#pragma once

#include "kernel/state.h"
#include "screen/output_record.h"

// For window number 0, whether OpenGL windows are available (1) or not (0).
void scr_window_state(GlobalState *st, int window, int *state);
void scr_finish_wait(GlobalState *st, int wait_word);
void scr_call_resize_callback(GlobalState *st);
void scr_vector(GlobalState *st, int x, int y, int pen);
void scr_gl_line(GlobalState *st, double x1, double y1, double x2, double y2);
void scr_set_colour(GlobalState *st, int colour);
void scr_load_colour_table(GlobalState *st, int kind, const int *table);
void scr_erase(GlobalState *st);
// The new-page wait of newpag: the user confirms the page before it is cleared.
void screen_new_page(GlobalState *st);
void scr_fill_rect(GlobalState *st, int x, int y, int width, int height, int colour);
void scr_point(GlobalState *st, int x, int y, int colour);
// Fills the polygon of n pixel points in the current colour; error 1 when
// memory is missing.
void scr_fill_polygon(GlobalState *st, double *xs, double *ys, int *n, int *error);
void scr_fill_triangle(GlobalState *st, int xs[3], int ys[3], int *colour);
// Marker symbol 0..23 of size pixels centred at (x, y).
void scr_symbol(GlobalState *st, int symbol, int x, int y, int size);
void scr_free_widget_backing(GlobalState *st, WidgetBacking *backing);
void scr_close_all(GlobalState *st);
// Draws the pending lines and brings a graphics window up to date.
extern "C" void sendbf(void);
// Writes n pixels of window row y from column x (mode 0 indices, 1 RGB).
void scr_write_pixels(GlobalState *st, const uint8_t *pixels, const int *x, const int *y, const int *n,
                      const int *mode);

// Draws the pending raster (0) or screen (1) run of vectors and keeps its
// last point as the pen position.
void flush_pending_vectors(GlobalState *st, int which);
// Draws one pending run of the screen buffer into the current window.
void scr_draw_pending_run(OutputRecord *record, const ScreenPoint *points, int n);

// Indices of the least, middle and greatest of three values.
void triangle_vertex_order(const int y[3], int *lowest, int *middle, int *highest);
void triangle_vertex_order_double(const double y[3], int *lowest, int *middle, int *highest);

// Transparency groups on the back ends: mode 1 begins drawing into the alpha
// raster, 2 composites it and ends; 3 and 4 switch the blending of
// depth-tested drawing on and off.  status 0, or 1 when memory is short.
void scr_transparency_mode(GlobalState *st, const int *mode, int *status);
int scr_composite_alpha_raster(OutputRecord *record);
// Blends a group pixel s (with its opacity in s[3]) into the colour bytes d.
void blend_group_pixel(uint8_t *d, const uint8_t *s, int blend_kind, int bg);
// The picture's pixel behind the raster pixel p: while a transparency group
// is open on an in-memory raster, the group's pixel blended over the main
// raster's (built in scratch), else p itself.
const uint8_t *shown_pixel(const OutputRecord *record, const uint8_t *p, uint8_t scratch[4]);
void alpha_bounding_box(const OutputRecord *record, int *x0, int *y0, int *x1, int *y1);
// Blends the box of the alpha raster into the current window; 0, or 1 when
// the window's pixels cannot be had.
int scr_composite_into_window(OutputRecord *record, int x0, int y0, int x1, int y1);

// Pen and clip requests of the control entry for the drawing context of a
// screen window or an open WMF/EMF metafile.
void scr_apply_pen(GlobalState *st, int width);
void scr_apply_clip(GlobalState *st, int off);
