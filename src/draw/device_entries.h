// The entry points of the pixel back ends that the layers below them call:
// one table per kind of device (the graphics windows of the screen, the
// in-memory raster of the raster formats).  The back ends stand above the
// drawing layer and fill their tables in when the first record is made, so
// that no routine, not even one called before kelini, meets a table of nulls;
// an entry a kind does not have is null.
#pragma once

#include <cstdint>
#include <cstdio>

#include "kernel/state.h"

struct DeviceEntries {
  // Opening the output of kelini: the graphics window (see scr_open) or the
  // in-memory raster (see ras_open).
  int (*open_window)(GlobalState *st, int device, int page_width, int page_height, int *geometry_mode, int *x,
                     int *y, int *width, int *height, int *bits_out, int colour_reduction, int *width_out,
                     int *height_out, int backing_mode, int options);
  void (*open_raster)(GlobalState *st, int *page_width, int *page_height, int *window_width, int *window_height,
                      int *geometry_mode, int *background_mode, int true_colour, int *error);
  void (*save_window_copies)(GlobalState *st, int n);
  void (*new_page)(GlobalState *st);

  // Pen moves and draws in device pixels, lines of OpenGL windows, colours.
  void (*vector)(GlobalState *st, int x, int y, int pen);
  void (*gl_line)(GlobalState *st, double x1, double y1, double x2, double y2);
  void (*set_colour)(GlobalState *st, int colour);
  void (*load_colour_table)(GlobalState *st, int kind, const int *table);
  void (*erase)(GlobalState *st);

  // Filled primitives in device pixels (the screen's rectangle is a corner
  // and the size, the raster's two corners).
  void (*fill_rect)(GlobalState *st, int x0, int y0, int x1, int y1, int colour);
  void (*point)(GlobalState *st, int x, int y, int colour);
  void (*fill_polygon)(GlobalState *st, double *xs, double *ys, int *n, int *status);
  void (*fill_triangle)(GlobalState *st, int xs[3], int ys[3], int *colour);
  void (*symbol)(GlobalState *st, int symbol, int x, int y, int size);

  // Pixel access, image mode and image files of a window.
  void (*write_pixel)(GlobalState *st, const int *x, const int *y, const int *colour);
  void (*write_pixels)(GlobalState *st, const uint8_t *pixels, const int *x, const int *y, const int *n,
                       const int *mode);
  void (*read_pixel)(GlobalState *st, const int *x, const int *y, int *colour, const int *rgb);
  void (*read_pixels)(GlobalState *st, uint8_t *buffer, const int *x, const int *y, const int *nx, const int *ny,
                      const int *rgb);
  void (*image_mode)(GlobalState *st, const int *finish, int *status);
  void (*image_file)(GlobalState *st, FILE *file, const char *name, const int *mode, int *status);

  // The control entry of the back-end record (opcode and value, see
  // set_screen_option) and the switch of transparency groups on it.
  void (*set_option)(GlobalState *st, const int *opcode, const int *value);
  void (*transparency_mode)(GlobalState *st, const int *mode, int *status);
};

enum class DeviceKind { kScreen, kRaster };

// Installs the table of a kind (kept, not copied).
void set_device_entries(DeviceKind kind, const DeviceEntries *entries);
// The table of a kind; until its back end has installed it, a table of nulls.
const DeviceEntries &device_entries(DeviceKind kind);

inline const DeviceEntries &screen_entries() { return device_entries(DeviceKind::kScreen); }
inline const DeviceEntries &raster_entries() { return device_entries(DeviceKind::kRaster); }

// The control entry of the back-end record, through the screen's table.
inline void set_backend_option(GlobalState *st, int opcode, int value) {
  screen_entries().set_option(st, &opcode, &value);
}
