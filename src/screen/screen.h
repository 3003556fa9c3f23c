// The parts of the screen back end that the kernel, the drawing layer and the
// text subsystem call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "draw/output_record.h"
#include "kernel/state.h"

// ---- Back-end control entry -------------------------------------------------
// The settings of the back ends that share the back-end record (clip, pen,
// caps and joins, opacity, cursors, callbacks), read or changed by opcode.
void screen_driver_control(GlobalState *st, int opcode, int *value, int set);
void set_screen_option(GlobalState *st, const int *opcode, const int *value);
void get_screen_value(GlobalState *st, const int *opcode, int *value);

// Fills in the screen's table of entry points (the drawing layer and the
// raster reach the screen through it).
void install_screen_entries();

// ---- Opening and selecting graphics windows ----------------------------------
// Opens the screen output of kelini (device 72..81): the page in plot units,
// the window geometry fields (updated), the desktop's bits per pixel out,
// the clrmod value, the client size out, the x11mod value and the options
// word (type x 100 + placement x 10 + background).  Returns 0, or 1 when the
// back-end record cannot be had (nothing is drawn then).
int scr_open(GlobalState *st, int device, int page_width, int page_height, int *geometry_mode, int *x, int *y,
             int *width, int *height, int *bits_out, int colour_reduction, int *width_out, int *height_out,
             int backing_mode, int options);
void scr_open_window(GlobalState *st, int device, int page_width, int page_height, int geometry_mode, int *x, int *y,
                     int *width, int *height, int *width_out, int *height_out);
// Window size and placement on the desktop of the record (frames of pop-ups are 0).
void scr_default_window_size(const OutputRecord *record, int device, int page_width, int page_height, int *width,
                             int *height);
void scr_fit_window_size(const OutputRecord *record, int *width, int *height);
void scr_window_placement(const OutputRecord *record, int device, int width, int height, int *x, int *y);
void scr_select_window(GlobalState *st, int n);
void scr_hide_window(GlobalState *st, int n, int hide);
void scr_close_window(GlobalState *st, int n);
void scr_set_title(GlobalState *st, const char *text);
// Gives the current window the icon of an icon file; 0, or 1 when the file
// cannot be loaded.
int scr_set_icon(GlobalState *st, const char *file);
// The display type of getdsp: 0 none, 1 X11, 2 Windows, other Mac.
void screen_display_type(int *type);
// Default title of window n: "KELVOR", " GL" on OpenGL, the number, and
// " / Working" when asked.
void scr_default_title(const OutputRecord *record, int n, int working, char *out, int capacity);
void scr_set_window_title(OutputRecord *record, int slot, int mode);

// The per-window copies of window n (scale, window geometry, page) taken
// from the plot's current values.
void scr_save_window_copies(GlobalState *st, int n);

// ---- Window settings --------------------------------------------------------
// Position 1 (SIZE) stores the routine called after a resize at the end of
// a plot, any other clears it; the record is made when there is none.
void store_window_callback(GlobalState *st, WindowSizeCallback routine, int position);
// The widget queries setxid asks: the window id of a widget id (-1 none)
// and the scroll flag of the draw widget with a window id (0 none).
extern "C" int gwgxid(int id);
void wg_draw_widget_scroll_flag(GlobalState *st, int window_id, int *flag);

// ---- Cursor input -------------------------------------------------------------
// Adds the scroll offsets of the current window to n points (direction 0)
// or takes them off (1).
void scr_scroll_adjust(OutputRecord *record, int32_t *xs, int32_t *ys, int n, int direction);
// Position input of csrpos (modes 0 STAN, 1 SET, 2 READ, 3 GET) and csrkey
// (mode 4): the position in pixels in and out, and the key code.
void scr_input_position(GlobalState *st, int *x, int *y, int *key, int mode);

// ---- Window procedure, waits, backing store -----------------------------------
intptr_t scr_window_proc(void *window, uint32_t message, uintptr_t wparam, intptr_t lparam);
void scr_xor_figure(void *window, int x1, int y1, int x2, int y2, int kind);
void scr_set_cursor(int shape);
void scr_create_backing(GlobalState *st, void *window);
void scr_keep_widget_backing(OutputRecord *record, int slot);
void scr_enable_close(OutputRecord *record, int enable);
int scr_new_page_wait(GlobalState *st);
// Runs the thread's message loop until the quit message; ending (a
// WinInputEnd) says how the loop ends when the event script runs out
// without a display.
void scr_message_loop(int ending, void *window);
// Scroll offsets of a slot's view into its picture (0 unless an external
// window with scroll bars is drawn into).
void scr_slot_scroll_offsets(const WindowManager *wm, const WindowSlot &slot, int *x0, int *y0);
// The saved initial pen and bitmap (and palette) of the first memory context.
void scr_initial_objects(void **pen, void **bitmap, void **palette);
// Selects the initial objects into a context and deletes it.
void scr_release_dc(void *dc);

// ---- Update ---------------------------------------------------------------------
void scr_update(GlobalState *st);
int scr_send_mb2(GlobalState *st);
// kind 0 desktop, 1 client size of the current window, 2 its position.
void scr_get_metrics(GlobalState *st, int *width, int *height, int *depth, int *kind);
// The GDI colour (0x00BBGGRR) of the current colour reference.
uint32_t scr_gdi_colour(const WindowManager *wm);
// Palette entry of colour index k for the table kind, palette mode (1 or 2)
// and colour reduction.
int scr_palette_entry(int table_kind, int palette_mode, int colour_reduction, int k);
// Draws the open polyline / filled polygon of n points in the current window.
void scr_polyline_points(OutputRecord *record, const ScreenPoint *points, int n);
void scr_polygon_points(OutputRecord *record, const ScreenPoint *points, int n);
void scr_set_pixel_direct(OutputRecord *record, int x, int y);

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
// Frees the first kept picture of the window.
void scr_free_widget_backing_of(OutputRecord *record, void *window);
void scr_close_all(GlobalState *st);
// Draws the pending lines and brings a graphics window up to date.
extern "C" void sendbf(void);
// ---- Pixel access and image mode ----------------------------------------------
// The pixel routines of image mode on a window; the callers check the
// coordinates, and writes are held to the pixel buffer besides.
// Writes n pixels of window row y from column x (mode 0 indices, 1 RGB).
void scr_write_pixels(GlobalState *st, const uint8_t *pixels, const int *x, const int *y, const int *n,
                      const int *mode);
void scr_write_pixel(GlobalState *st, const int *x, const int *y, const int *colour);
void scr_gdi_pixel_row(OutputRecord *record, const uint8_t *pixels, int x, int y, int count, int rgb);
// colour: an index, or with rgb 1 the explicit word 0x01BBGGRR.
void scr_read_pixel(GlobalState *st, const int *x, const int *y, int *colour, const int *rgb);
// nx x |ny| pixels from (x, y); ny < 0 reads the rows from y upwards.
void scr_read_pixels(GlobalState *st, uint8_t *buffer, const int *x, const int *y, const int *nx, const int *ny,
                     const int *rgb);
// The byte that an 8-bit pixel buffer holds for colour index c, and back.
int scr_palette_index(const OutputRecord *record, int c);
int scr_palette_colour_index(const OutputRecord *record, int b);
// finish 0 starts image mode (the window's bits copied into the pixel
// buffer), else ends it; status 0, or 1 when memory or a bitmap is lacking
// (or what the compositing of a transparency group gives).
void scr_image_mode(GlobalState *st, const int *finish, int *status);
void scr_copy_window_to_raster(OutputRecord *record);
// The "!Bitmap" file of a window: direction 0 writes into the open file,
// else reads the named file; status 0, or the codes of the reader.
void scr_image_file(GlobalState *st, FILE *file, const char *name, const int *direction, int *status);
int scr_gdi_write_image(OutputRecord *record, FILE *file);
// 0 done, 1 not opened, 2 no memory, 3 not a "!Bitmap" file of the library
// (or a header that does not hold together), 4 a depth the window cannot take.
int scr_gdi_read_image(OutputRecord *record, const char *name);
int scr_gdi_read_stream(OutputRecord *record, FILE *file);
int scr_gl_write_image(OutputRecord *record, FILE *file);
// The OpenGL forms of the depth buffer (op as scr_zbuffer_control's), the
// depth-tested line and the shaded triangles (colour words per corner for
// the index triangles).
void scr_gl_depth_control(GlobalState *st, int op);
void scr_gl_zbuffer_line(GlobalState *st, const double *x, const double *y, const int *colour, const double *z);
void scr_gl_shaded_triangle(GlobalState *st, const double *x, const double *y, const double *z, const double *red,
                            const double *green, const double *blue);
void scr_gl_index_triangle(GlobalState *st, const int *x, const int *y, const int *colours);
int scr_gl_read_image(OutputRecord *record, const char *name);
// The pixel buffer's pixel (x, y), null outside it.
uint8_t *scr_buffer_pixel(const OutputRecord *record, int x, int y);
// Writes a colour, or colour-table index, at (x, y) of the window in the
// form of its depth: blue, green, red in the buffer, a palette byte, or a
// pixel of the drawing context on 16-bit displays.
void scr_store_rgb(OutputRecord *record, int x, int y, int red, int green, int blue);
void scr_store_index(OutputRecord *record, int x, int y, int index);
// Whether the depth-tested and shaded drawing has a window's pixels to draw into.
bool scr_has_pixels(const OutputRecord *record);
// The clip rectangle (x0, y0, x1, y1) held to the drawing area and the pixel buffer.
void scr_pixel_box(const OutputRecord *record, int box[4]);
// Fills the whole pixel buffer with the background.
void scr_erase_pixel_buffer(OutputRecord *record);
// Fuzzing entry of the window reader.
int screen_bitmap_fuzz_entry(const uint8_t *data, size_t size);

// Draws the pending raster (0) or screen (1) run of vectors and keeps its
// last point as the pen position.
void flush_pending_vectors(GlobalState *st, int which);
// Draws one pending run of the screen buffer into the current window.
void scr_draw_pending_run(OutputRecord *record, const ScreenPoint *points, int n);

// Transparency groups on the back ends: mode 1 begins drawing into the alpha
// raster, 2 composites it and ends; 3 and 4 switch the blending of
// depth-tested drawing on and off.  status 0, or 1 when memory is short.
void scr_transparency_mode(GlobalState *st, const int *mode, int *status);
int scr_composite_alpha_raster(OutputRecord *record);
// Blends the box of the alpha raster into the current window; 0, or 1 when
// the window's pixels cannot be had.
int scr_composite_into_window(OutputRecord *record, int x0, int y0, int x1, int y1);

// Pen and clip requests of the control entry for the drawing context of a
// screen window or an open WMF/EMF metafile.
void scr_apply_pen(GlobalState *st, int width);
void scr_apply_clip(GlobalState *st, int off);

// ---- OpenGL windows -------------------------------------------------------------
// Makes the slot's window an OpenGL window of the drawing size: 1, or 0 after
// a message box when a step of the set-up fails (the window is then drawn
// with GDI).
int scr_setup_opengl(GlobalState *st, int width, int height, int slot);
// Releases the slot's rendering context (and the font's display lists).
void scr_release_gl(OutputRecord *record, int slot);
// The OpenGL half of selecting and of closing a window, and of closing all.
void scr_gl_select(OutputRecord *record, int slot);
void scr_gl_close(OutputRecord *record, int slot);
void scr_gl_close_all(OutputRecord *record);
// Shows the back buffers of the open OpenGL windows (of one window when
// window is not null) in their front buffers.
void scr_gl_show(OutputRecord *record, void *window);
// The current colour, clearing, and the primitives in OpenGL (y as given,
// flipped at the call).
void scr_gl_colour(OutputRecord *record);
void scr_gl_clear(OutputRecord *record);
void scr_gl_rect(OutputRecord *record, int x, int y, int width, int height);
// Vertices of one OpenGL primitive (points, line strip, triangles, quads, polygon).
void scr_gl_points(OutputRecord *record, unsigned mode, const ScreenPoint *points, int n);
void scr_gl_line_width(OutputRecord *record, int width);
void scr_gl_line_smoothing(OutputRecord *record);
void scr_gl_scissor(OutputRecord *record);
void scr_gl_blending(OutputRecord *record, int on);
// The outline glyph of the code's low byte at (x, y), and new display lists
// after a font was selected.
void scr_gl_draw_char(OutputRecord *record, int code, int x, int y);
void scr_gl_font_selected(OutputRecord *record);
// One pixel of the colour, and a row of n pixels read as RGB or RGBA bytes.
void scr_gl_pixel(OutputRecord *record, int x, int y, const uint8_t rgb[3]);
void scr_gl_read_row(OutputRecord *record, int x, int y, int n, int rgba, uint8_t *out);
// count pixels of row y from column x: colour-table indices (rgb 0) or red,
// green, blue bytes; pixels of the transparent colour are left out.
void scr_gl_pixel_row(OutputRecord *record, const uint8_t *pixels, int x, int y, int count, int rgb);
// Even-odd scan fill of the polygon in the current colour inside the clip
// rectangle; status 1 when the row buffer cannot be had.
void scr_gl_fill_polygon(OutputRecord *record, const double *xs, const double *ys, int n, int *status);
// Pixel access of image mode on OpenGL windows: one pixel of a colour word
// (the transparent colour left out), one pixel read as a colour word (rgb 1)
// or the nearest colour index, and a block of rows as index or RGB bytes.
void scr_gl_write_pixel(OutputRecord *record, int x, int y, int colour);
int scr_gl_read_pixel(OutputRecord *record, int x, int y, int rgb);
void scr_gl_read_pixels(OutputRecord *record, uint8_t *buffer, int x, int y, int nx, int ny, int rgb);
// Blends the box of the alpha raster into the OpenGL window row by row; 0,
// or 1 when the row buffer cannot be had.
int scr_gl_composite(OutputRecord *record, int x0, int y0, int x1, int y1);
// Exchanges the first and third byte of four-byte pixels of kinds 4 and 7.
void swap_red_blue_pixels(uint8_t *pixels, int count, int kind);
