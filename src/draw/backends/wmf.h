// The WMF and EMF writer: lines, filled rectangles and polygons recorded into
// a metafile drawing context of the platform layer, and the placeable header
// in front of a finished WMF file.
#pragma once

#include <cstdint>

#include "kernel/state.h"

// The metafile record of a thread, on the state's wmf_record.
struct WmfRecord {
  void *metafile_dc;      // the metafile drawing context
  void *white_brush;      // solid white brush selected at open
  void *previous_object;  // the object that brush replaced
  int wmf_device_code;    // kDevWmf or kDevEmf
  int pen_created;        // 0 until the first colour
  int placeable_header;   // 1: write the placeable header at close (WMF only)
  int large_extent;       // 1: the extent needed the fallback scale
  int extent_height;      // drawing size in metafile units
  int extent_width;
  char wmf_file_name[257];
  int32_t *polygon_points;  // x, y pairs of the polygon being collected
  int polygon_count;
  int polygon_capacity;     // points the array can hold
};

// The most vertices a WMF polygon record holds (its count is 16 bits).
constexpr int kWmfMaxPolygonPoints = 32767;

// Error cell: 0, -1 the metafile could not be created, -2 no memory.
void wmf_open(GlobalState *st, int device_code, const char *file_name, int extent_width, int extent_height,
              int placeable, int large_extent, int *error);
void wmf_close(GlobalState *st);
void wmf_set_colour(GlobalState *st, int red, int green, int blue, int pen_width);
void wmf_pen(GlobalState *st, int x, int y, int pen);
void wmf_fill_rect(GlobalState *st, int x, int y, int width, int height, int red, int green, int blue);
// Mode 1 begins a polygon of a points, 9 fills it, any other mode adds (a, b).
void wmf_polygon(GlobalState *st, int a, int b, int mode);
// n points in plot units without the origin shift.
void wmf_draw_polygon(GlobalState *st, const double *xs, const double *ys, int n);
// Frees a record kept after a failed placeable-header step (state release).
void wmf_free(GlobalState *st);

// The 22-byte placeable header of a drawing of width x height units.
void wmf_placeable_header(int width, int height, int large_extent, uint8_t out[22]);
// Template of the temporary file of the placeable step (for mkstemps with
// the 4-character suffix ".tmp"): the name cut at its last dot, ".XXXXXX.tmp".
void wmf_temporary_name(const char *file_name, char *out, int capacity);
