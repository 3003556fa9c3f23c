// Inner records of the drawing-context layer, shared by the dispatcher
// (gdi.cpp) and the metafile recorders (metafile_records.cpp).  Everything
// here runs with the layer's lock held.
#pragma once

#include <cstdint>
#include <cstdio>

#include "platform/font_files.h"
#include "platform/gdi.h"

// Every handle starts with this node; live handles are linked in one list.
struct GdiNode {
  uint32_t magic;
  int type;  // GdiObjectType
  GdiNode *prev, *next;
};

struct GdiObject {
  GdiNode node;
  int stock_index;  // -1 for created objects
  // Pens.
  uint32_t pen_style;
  int32_t pen_width;
  uint32_t pen_colour;
  uint8_t pen_extended;  // created with the extended call
  uint32_t pen_brush_style;
  // Brushes.
  uint32_t brush_style;
  uint32_t brush_colour;
  uint32_t brush_hatch;
  // Fonts.
  GdiLogFont font;
  ResolvedFont resolved;
};

// A 32-bit surface: pixels 0x00RRGGBB, rows from the top, no padding.
struct GdiBitmap {
  GdiNode node;
  int32_t width, height;
  uint32_t *pixels;
  int selected;  // memory contexts that hold it
  int stock;     // the 1 x 1 bitmap of a fresh memory context
  int dirty;     // drawn into through a window context since last taken
};

struct GdiDcState {
  GdiObject *pen, *brush, *font;
  uint32_t text_colour;
  int bk_mode;
  uint32_t text_align;
  int map_mode;
  GdiPoint window_org;
  GdiPoint window_ext;
  GdiPoint position;
  int clip_on;
  GdiRect clip;  // device units, inclusive
  int rop2;      // kGdiR2CopyPen or kGdiR2Not
};

struct GdiDc {
  GdiNode node;
  int kind;  // GdiDcKind
  GdiBitmap *bitmap;  // memory and window contexts: the surface drawn into
  FILE *file;
  int failed;  // a write or an allocation failed
  GdiDcState st;
  GdiDcState *saved;
  int saved_count, saved_capacity;
  // Object table of the metafile: slot -> object (null = free).
  GdiObject **slots;
  int slot_capacity;
  int slots_high;  // one past the highest slot ever used
  // Totals for the header.
  uint32_t record_count;
  uint64_t bytes;
  uint32_t max_record_words;
  // EMF: frame given at creation, and the bounds of what was drawn.
  int frame_given;
  GdiRect frame;
  int have_bounds;
  GdiRect bounds;
  uint16_t description[256];
  int description_length;  // characters, both terminators included
};

struct GdiMetafile {
  GdiNode node;
};

// ---- Recorders -----------------------------------------------------------------
// Each writes one record (or a few) of the context's kind to its file; a
// write failure sets dc->failed.
void mf_begin(GdiDc *dc);
void mf_end(GdiDc *dc);  // writes the end record and the final header
void mf_create_object(GdiDc *dc, const GdiObject *object, int slot);
void mf_select_object(GdiDc *dc, const GdiObject *object, int slot);  // slot -1: EMF stock object
void mf_delete_object(GdiDc *dc, int slot);
void mf_set_map_mode(GdiDc *dc, int mode);
void mf_set_window_org(GdiDc *dc, int x, int y);
void mf_set_window_ext(GdiDc *dc, int x, int y);
void mf_save_dc(GdiDc *dc);
void mf_restore_dc(GdiDc *dc, int saved);
void mf_intersect_clip_rect(GdiDc *dc, const GdiRect &r);
void mf_set_text_colour(GdiDc *dc, uint32_t colour);
void mf_set_bk_mode(GdiDc *dc, int mode);
void mf_set_text_align(GdiDc *dc, uint32_t align);
void mf_move_to(GdiDc *dc, int x, int y);
void mf_line_to(GdiDc *dc, int x, int y);
void mf_rectangle(GdiDc *dc, const GdiRect &r, const GdiRect &device_bounds);
void mf_polygon(GdiDc *dc, const GdiPoint *points, int count, const GdiRect &device_bounds);
// Text as 16-bit code units (wide) or bytes (ANSI); dx holds the advance of
// each unit in logical units.
void mf_text_out(GdiDc *dc, int x, int y, const uint16_t *units, const uint8_t *bytes, int count,
                 const int32_t *dx, const GdiRect &device_bounds);

// Reference display of enhanced metafiles without a reference context.
constexpr int kRefDevicePixelsX = 1920;
constexpr int kRefDevicePixelsY = 1440;
constexpr int kRefDeviceMillimetresX = 508;
constexpr int kRefDeviceMillimetresY = 381;

// ---- Raster drawing of memory and window contexts -----------------------------
// Coordinates are device pixels; every write is cut to the surface and the
// clip rectangle.  Colours are GDI references (0x00BBGGRR).
void rs_polyline(GdiDc *dc, const GdiPoint *points, int count);  // the last pixel is left out
void rs_fill_polygon(GdiDc *dc, const double *xs, const double *ys, const int *contour_counts, int contours,
                     int winding, uint32_t colour);
void rs_polygon(GdiDc *dc, const GdiPoint *points, int count);  // brush fill, then the pen outline
void rs_fill_rect(GdiDc *dc, const GdiRect &r, uint32_t colour);
void rs_rectangle(GdiDc *dc, const GdiRect &r);
// Ellipse (kind 0), arc (1), chord (2) and pie (3) of the box, from the
// radial through (xs, ys) counter-clockwise to the radial through (xe, ye).
void rs_ellipse_figure(GdiDc *dc, int kind, const GdiRect &box, int xs, int ys, int xe, int ye);
void rs_set_pixel(GdiDc *dc, int x, int y, uint32_t colour);
uint32_t rs_get_pixel(GdiDc *dc, int x, int y);
// Text as code points at the reference point, in the selected font, text colour
// and escapement; advances in device pixels.
void rs_text(GdiDc *dc, double x, double y, const uint32_t *codes, int count);
int rs_glyph_outline(const GdiObject *font, uint32_t code, GdiGlyphOutline *out);
