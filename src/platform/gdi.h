// Drawing contexts and drawing objects of the platform layer, shaped like the
// Windows GDI services the library was written against.  A drawing context
// has a kind, and every drawing call dispatches on it; the kinds built so far
// record into Windows Metafile (WMF) and Enhanced Metafile (EMF) files.
//
// Handles are opaque pointers; a null handle is the failure result.  Every
// call checks its handles first, so a stale or foreign handle is refused
// rather than followed.  Objects (pens, brushes, fonts) belong to no context:
// selecting one into a metafile context records its creation there on first
// use, and deleting it records the deletion in every metafile that holds it.
// An object that is selected into a context (or into a saved state of one)
// cannot be deleted, as in GDI.  All calls are thread-safe.
//
// Coordinates are logical units of the context, y growing downwards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

using GdiHandle = void *;

struct GdiPoint {
  int32_t x, y;
};

struct GdiRect {
  int32_t left, top, right, bottom;
};

// Colour reference 0x00BBGGRR.
constexpr uint32_t gdi_rgb(int red, int green, int blue) {
  return static_cast<uint32_t>(red & 0xFF) | (static_cast<uint32_t>(green & 0xFF) << 8) |
         (static_cast<uint32_t>(blue & 0xFF) << 16);
}
constexpr uint32_t kGdiInvalidColour = 0xFFFFFFFFu;

// Kinds of drawing contexts.
// Memory contexts draw into the 32-bit bitmap selected into them; window
// contexts into the client surface of a window of the window layer.
enum GdiDcKind {
  kGdiDcInvalid = 0,
  kGdiDcWindowsMetafile = 1,
  kGdiDcEnhancedMetafile = 2,
  kGdiDcMemory = 3,
  kGdiDcWindow = 4,
};

// Object types, as the GDI object-type query numbers them.
enum GdiObjectType {
  kGdiObjPen = 1,
  kGdiObjBrush = 2,
  kGdiObjDc = 3,
  kGdiObjMetaDc = 4,
  kGdiObjFont = 6,
  kGdiObjBitmap = 7,
  kGdiObjMetafile = 9,
  kGdiObjMemDc = 10,
  kGdiObjEnhMetaDc = 12,
  kGdiObjEnhMetafile = 13,
};

// Pen styles: a line style, an end cap, a join and the pen type.
constexpr uint32_t kGdiPsSolid = 0x0;
constexpr uint32_t kGdiPsNull = 0x5;
constexpr uint32_t kGdiPsEndcapRound = 0x000;
constexpr uint32_t kGdiPsEndcapSquare = 0x100;
constexpr uint32_t kGdiPsEndcapFlat = 0x200;
constexpr uint32_t kGdiPsJoinRound = 0x0000;
constexpr uint32_t kGdiPsJoinBevel = 0x1000;
constexpr uint32_t kGdiPsJoinMiter = 0x2000;
constexpr uint32_t kGdiPsCosmetic = 0x00000;
constexpr uint32_t kGdiPsGeometric = 0x10000;

// Brush styles.
constexpr uint32_t kGdiBsSolid = 0;
constexpr uint32_t kGdiBsNull = 1;

// Stock objects.
enum GdiStockObject {
  kGdiWhiteBrush = 0,
  kGdiBlackBrush = 4,
  kGdiNullBrush = 5,
  kGdiWhitePen = 6,
  kGdiBlackPen = 7,
  kGdiNullPen = 8,
  kGdiSystemFont = 13,
  kGdiDefaultBitmap = 21,  // the 1 x 1 bitmap of fresh memory contexts
};

// Mapping modes, background modes, text alignment.
constexpr int kGdiMmText = 1;
constexpr int kGdiMmAnisotropic = 8;
constexpr int kGdiTransparent = 1;
constexpr int kGdiOpaque = 2;
constexpr uint32_t kGdiTaLeft = 0;
constexpr uint32_t kGdiTaRight = 2;
constexpr uint32_t kGdiTaCenter = 6;
constexpr uint32_t kGdiTaTop = 0;
constexpr uint32_t kGdiTaBottom = 8;
constexpr uint32_t kGdiTaBaseline = 24;

// Font weights and character sets.
constexpr int kGdiFwNormal = 400;
constexpr int kGdiFwBold = 700;
constexpr int kGdiAnsiCharset = 0;
constexpr int kGdiDefaultCharset = 1;

// Raster operations of the pen (SetROP2) and of block transfers.
constexpr int kGdiR2Not = 6;       // every pixel drawn is inverted
constexpr int kGdiR2CopyPen = 13;  // the pen colour (the default)
constexpr uint32_t kGdiSrcCopy = 0x00CC0020;
constexpr uint32_t kGdiDstInvert = 0x00550009;

// Results of the clip calls.
constexpr int kGdiRegionError = 0;
constexpr int kGdiNullRegion = 1;
constexpr int kGdiSimpleRegion = 2;

struct GdiLogFont {
  int32_t height;       // < 0: character (em) height; > 0: cell height; 0: default
  int32_t width;        // 0: the font's own proportions
  int32_t escapement;   // tenths of a degree, counter-clockwise
  int32_t orientation;
  int32_t weight;       // 400 normal, 700 bold
  uint8_t italic, underline, strike_out, char_set;
  uint8_t out_precision, clip_precision, quality, pitch_and_family;
  char face_name[32];   // terminated
};

struct GdiTextMetrics {
  int32_t height, ascent, descent;
  int32_t internal_leading, external_leading;
  int32_t average_char_width, max_char_width;
};

// ---- Metafile contexts ------------------------------------------------------
// A Windows metafile on a file; null when the file cannot be created.
GdiHandle gdi_create_metafile(const char *file_name);
// An enhanced metafile on a file.  Without a reference context the layer's
// reference display (96 pixels per inch) is used; without a frame the frame
// is computed at close from the bounds of what was drawn.  The description
// is "application\0picture\0\0" (up to its double terminator) or null.
GdiHandle gdi_create_enh_metafile(GdiHandle reference_dc, const char *file_name, const GdiRect *frame,
                                  const char *description);
// Finish the file and release the context; the results are metafile handles
// (null when the file could not be written completely).
GdiHandle gdi_close_metafile(GdiHandle dc);
GdiHandle gdi_close_enh_metafile(GdiHandle dc);
// Release a metafile handle; the file stays on disk.
int gdi_delete_metafile(GdiHandle metafile);
int gdi_delete_enh_metafile(GdiHandle metafile);

// Kind of a drawing context (kGdiDcInvalid for anything else).
int gdi_dc_kind(GdiHandle dc);
// Type of any handle of this layer, 0 for an unknown handle.
int gdi_get_object_type(GdiHandle handle);

// ---- Context state ------------------------------------------------------------
int gdi_set_map_mode(GdiHandle dc, int mode);  // previous mode, 0 on failure
int gdi_set_window_org(GdiHandle dc, int x, int y);
int gdi_set_window_ext(GdiHandle dc, int x, int y);
int gdi_save_dc(GdiHandle dc);                 // the saved level, 0 on failure
int gdi_restore_dc(GdiHandle dc, int saved);   // negative: relative to the latest
int gdi_intersect_clip_rect(GdiHandle dc, int left, int top, int right, int bottom);
uint32_t gdi_set_text_colour(GdiHandle dc, uint32_t colour);  // previous, or kGdiInvalidColour
uint32_t gdi_get_text_colour(GdiHandle dc);  // kGdiInvalidColour without a context
int gdi_set_bk_mode(GdiHandle dc, int mode);   // previous mode, 0 on failure
uint32_t gdi_set_text_align(GdiHandle dc, uint32_t align);

// ---- Objects --------------------------------------------------------------------
GdiHandle gdi_create_pen(uint32_t style, int width, uint32_t colour);
// An extended pen with a solid (or null) brush: geometric pens of any width
// with end cap and join, or cosmetic pens of width 1.
GdiHandle gdi_ext_create_pen(uint32_t style, uint32_t width, uint32_t brush_style, uint32_t colour);
GdiHandle gdi_create_solid_brush(uint32_t colour);
GdiHandle gdi_create_font_indirect(const GdiLogFont *font);
// Shorthand of the indirect form with the other fields at their defaults.
GdiHandle gdi_create_font(int height, int width, int escapement, int orientation, int weight, int italic,
                          int char_set, const char *face_name);
GdiHandle gdi_get_stock_object(int index);
// Selects a pen, brush or font and returns the one of that type it replaces.
GdiHandle gdi_select_object(GdiHandle dc, GdiHandle object);
// The currently selected object of a type (pen, brush or font).
GdiHandle gdi_get_current_object(GdiHandle dc, int type);
int gdi_delete_object(GdiHandle object);

// ---- Drawing ----------------------------------------------------------------------
int gdi_move_to(GdiHandle dc, int x, int y);
int gdi_line_to(GdiHandle dc, int x, int y);
// Fills [left, right) x [top, bottom) with a brush without selecting it.
int gdi_fill_rect(GdiHandle dc, const GdiRect *rect, GdiHandle brush);
int gdi_rectangle(GdiHandle dc, int left, int top, int right, int bottom);
// A closed polygon filled with the brush and outlined with the pen.
int gdi_polygon(GdiHandle dc, const GdiPoint *points, int count);

// ---- Text ---------------------------------------------------------------------------
// Text in the selected font and the text colour at the reference point given
// by the text alignment.  ANSI text is Windows-1252; wide text is UTF-16.
int gdi_text_out(GdiHandle dc, int x, int y, const char *text, int count);
int gdi_text_out_w(GdiHandle dc, int x, int y, const uint16_t *text, int count);
// Advance widths of the Unicode characters first..last in the selected font,
// rounded or as floats; at most 65536 characters per call.
int gdi_get_char_width(GdiHandle dc, uint32_t first, uint32_t last, int *widths);
int gdi_get_char_width_float(GdiHandle dc, uint32_t first, uint32_t last, float *widths);
int gdi_get_text_metrics(GdiHandle dc, GdiTextMetrics *metrics);
// The outline of a character of a font in pixels of the font's size, y
// upwards from the baseline, each contour closed by a copy of its first
// point, and its advance: 1 (an empty outline for a blank), 0 for a bad handle.
// With ansi 1 the code is a Windows-1252 byte, else a Unicode code point.
struct GdiGlyphOutline {
  std::vector<double> xs, ys;
  std::vector<int> counts;
  double advance;
};
int gdi_glyph_outline(GdiHandle font, uint32_t code, int ansi, GdiGlyphOutline *out);
// The installed file the selected font is drawn with ("" when the standard
// PostScript widths stand in), for diagnostics and tests.
const char *gdi_font_file(GdiHandle font);

// ---- Memory and window contexts ----------------------------------------------------------
// A memory context compatible with any context (or none); the stock 1 x 1
// bitmap is selected into it until another is.
GdiHandle gdi_create_compatible_dc(GdiHandle dc);
// A 32-bit bitmap filled with black, as GDI makes it; null when memory is short.
GdiHandle gdi_create_compatible_bitmap(GdiHandle dc, int width, int height);
// A window context drawing into the bitmap (the window layer's client surface).
GdiHandle gdi_create_surface_dc(GdiHandle bitmap);
// Releases a memory or window context; the selected bitmap stays.
int gdi_delete_dc(GdiHandle dc);
// Changes a bitmap's size, keeping the pixels of the common part (new pixels
// take the fill colour 0x00BBGGRR).  0 when memory is short.
int gdi_resize_bitmap(GdiHandle bitmap, int width, int height, uint32_t fill);
// Size of a bitmap; 0 for anything else.
int gdi_bitmap_size(GdiHandle bitmap, int *width, int *height);
// Copies rows of a bitmap as 0x00RRGGBB words (x, y, w, h inside the bitmap,
// cut to it); the number of pixels copied.
int gdi_read_bitmap(GdiHandle bitmap, int x, int y, int w, int h, uint32_t *out);
// The bitmap's bits as they lie in memory (rows from the top, each pixel
// blue, green, red, 0): at most bytes of them copied out or in; the number
// of bytes copied.
size_t gdi_get_bitmap_bits(GdiHandle bitmap, size_t bytes, void *out);
size_t gdi_set_bitmap_bits(GdiHandle bitmap, size_t bytes, const void *bits);
// 1 when the bitmap was drawn into through a window context since the last call.
int gdi_bitmap_take_dirty(GdiHandle bitmap);
// Runs fn on the bitmap's pixels under the layer's lock (presenters read them).
int gdi_with_bitmap(GdiHandle bitmap, void (*fn)(void *data, const uint32_t *pixels, int width, int height),
                    void *data);
// Block transfer of w x h pixels from (sx, sy) of src to (x, y) of dst, cut to
// both surfaces and dst's clip; rop kGdiSrcCopy or kGdiDstInvert (no source).
int gdi_bit_blt(GdiHandle dst, int x, int y, int w, int h, GdiHandle src, int sx, int sy, uint32_t rop);
int gdi_set_rop2(GdiHandle dc, int mode);  // previous mode, 0 on failure
// Makes the rectangle [left, right) x [top, bottom) the clip region (null: none).
int gdi_select_clip_rect(GdiHandle dc, const GdiRect *rect);
// Sets a pixel; the colour set, or kGdiInvalidColour outside the surface.
uint32_t gdi_set_pixel(GdiHandle dc, int x, int y, uint32_t colour);
uint32_t gdi_get_pixel(GdiHandle dc, int x, int y);
// An open polyline in the pen: every pixel but the last.
int gdi_polyline(GdiHandle dc, const GdiPoint *points, int count);
// Ellipse in the box [left, right) x [top, bottom): filled with the brush,
// outlined with the pen.
int gdi_ellipse(GdiHandle dc, int left, int top, int right, int bottom);
// Arc of the box's ellipse, counter-clockwise from the radial through the
// start point to the radial through the end point; chord closes and fills it.
int gdi_arc(GdiHandle dc, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye);
int gdi_chord(GdiHandle dc, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye);
// Width and height of a text line in the selected font.
int gdi_get_text_extent(GdiHandle dc, const char *text, int count, int *width, int *height);
