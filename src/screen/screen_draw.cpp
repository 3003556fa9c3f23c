// Drawing primitives of the graphics windows: colours and the palette-entry
// table, erase, fills, points, polygons, the 24 marker symbols, triangles,
// colour tables, the pending screen run and the direct-pixel path.  Every
// primitive draws on the drawing context of the current window (the memory
// context of its backing bitmap, or the window's own), or in OpenGL on an
// OpenGL window.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "kernel/kernel.h"
#include "platform/gdi.h"
#include "platform/gl.h"
#include "raster/raster.h"
#include "raster/raster_internal.h"
#include "screen/screen.h"

namespace {

// Null stands for a null state, a missing record or a record without a window manager, so a caller
// that gets a manager may use st->output_record without testing it again.
WindowManager *manager(GlobalState *st) {
  return st && st->output_record ? st->output_record->window_manager : nullptr;
}

// A record not marked as a screen also gives null here, and the callers then draw nothing instead
// of touching a window.
GdiHandle context(GlobalState *st) {
  WindowManager *wm = manager(st);
  return wm && st->output_record->is_screen ? wm->memory_dc : nullptr;
}

// A temporary solid brush of the current colour, selected until released.
struct TempBrush {
  GdiHandle dc, brush, previous;
  // If the brush cannot be made, previous stays null, the destructor has nothing to undo, and the
  // drawing goes on with the brush already in the context.
  TempBrush(GdiHandle d, uint32_t colour) : dc(d), brush(gdi_create_solid_brush(colour)), previous(nullptr) {
    if (brush) previous = gdi_select_object(dc, brush);
  }
  ~TempBrush() {
    // The earlier brush goes back first, because GDI does not delete an object that is still
    // selected in a context.
    if (previous) gdi_select_object(dc, previous);
    if (brush) gdi_delete_object(brush);
  }
};

void fill_gdi_rect(GdiHandle dc, int x, int y, int w, int h, uint32_t colour) {
  GdiHandle brush = gdi_create_solid_brush(colour);
  if (!brush) return;
  // GDI leaves the right and bottom edges out of a fill, so x + w is the first column not painted:
  // x = 10 and w = 5 paint columns 10 to 14. The sums are made in 64 bits and held to INT32_MAX,
  // since a wrapped edge would be negative.
  GdiRect r{x, y, static_cast<int32_t>(std::min<int64_t>(int64_t{x} + w, INT32_MAX)),
            static_cast<int32_t>(std::min<int64_t>(int64_t{y} + h, INT32_MAX))};
  gdi_fill_rect(dc, &r, brush);
  gdi_delete_object(brush);
}

// Colour-table index k as the current colour on a palette display.
void palette_colour(OutputRecord *r, WindowManager *wm, int k) {
  const int e = scr_palette_entry(r->table_kind, wm->palette_mode, wm->colour_reduction, k);
  // High byte 1 in colour_ref marks a palette entry, which scr_gdi_colour looks up: entry 5
  // becomes 0x01000005. In a colour passed to scr_set_colour the same high byte means something
  // else, a packed red, green and blue value.
  wm->colour_ref = 0x01000000u + static_cast<uint32_t>(e);
  // This is the byte scr_set_pixel_direct stores on a one-byte-per-pixel buffer, so it has to
  // change together with colour_ref.
  r->palette_index = static_cast<uint8_t>(e);
}

// The pen of the current colour and width, selected in place of the last.
void make_pen(OutputRecord *r, WindowManager *wm) {
  GdiHandle dc = wm->memory_dc;
  const uint32_t colour = scr_gdi_colour(wm);
  // Width 1 takes the simple pen; other widths need the extended pen, which carries the style bits
  // in pen_style. Widths below 1 are raised to 1.
  GdiHandle pen = r->device_line_width == 1
                      ? gdi_create_pen(kGdiPsSolid, 1, colour)
                      : gdi_ext_create_pen(wm->pen_style, static_cast<uint32_t>(std::max(r->device_line_width, 1)),
                                           kGdiBsSolid, colour);
  // On failure the last pen stays selected and recorded, so lines are still drawn, in the earlier
  // colour and width.
  if (!pen) return;
  GdiHandle old = wm->pen, previous = nullptr;
  wm->pen = pen;
  if (dc) {
    gdi_set_text_colour(dc, colour);
    previous = gdi_select_object(dc, pen);
    // The pen just pushed out of this context can be deleted now. The test at the end leaves it
    // out, so that one handle is not deleted twice.
    if (previous && previous != pen) gdi_delete_object(previous);
  }
  // A pen still selected elsewhere (another window's context) is refused
  // here and stays until that context is released.
  if (old && old != pen && old != previous) gdi_delete_object(old);
}

}  // namespace

// Maps a colour-table index to an entry of the window's palette. scr_load_colour_table fills the
// entries by the reverse mapping, so the two must be changed together.
int scr_palette_entry(int table_kind, int palette_mode, int reduction, int k) {
  // The double remainder also brings negative numbers into 0..255: -1 becomes 255, and 300 becomes
  // 44.
  k = ((k % 256) + 256) % 256;
  // Entry 0 is kept for index 0 alone, and the other indices run round entries 1 to 8: 8 gives 8,
  // 9 gives 1, 16 gives 8.
  if (table_kind == 0) return k == 0 ? 0 : (k % 8 == 0 ? 8 : k % 8);
  if (table_kind == 7) return k % 16;
  // With reduction 0 two neighbouring indices share an entry: 1 and 2 give 1, 3 gives 2, 255 gives
  // 128, so entries 0 to 128 are used.
  if (palette_mode == 1) return reduction == 0 ? (k + 1) / 2 : reduction == 1 ? k : k % 128;
  // Indices 0 and 255 keep the end entries 0 and 15, and 1 to 254 are spread over 1 to 14: 1 gives
  // 1, 128 gives 8, 254 gives 14.
  if (reduction == 0) return k == 0 ? 0 : k == 255 ? 15 : static_cast<int>(1.5 + (k - 1) * 13.0 / 253.0);
  return k % 16;
}

uint32_t scr_gdi_colour(const WindowManager *wm) {
  if ((wm->colour_ref >> 24) == 1) {
    const PaletteEntry &e = wm->palette_entries[wm->colour_ref & 0xFF];
    return gdi_rgb(e.red, e.green, e.blue);
  }
  return wm->colour_ref & 0x00FFFFFF;
}

// Makes c the current colour for whichever path the window uses: the OpenGL colour, or colour_ref
// and palette_index with a new pen. The primitives that take a colour call this first, so that
// colour remains current after them.
void scr_set_colour(GlobalState *st, int c) {
  OutputRecord *r = st->output_record;
  WindowManager *wm = manager(st);
  if (!wm) return;
  r->colour = static_cast<uint32_t>(c);
  // The flush has to come before colour_rgb, colour_ref and the pen change, because
  // scr_draw_pending_run paints with whatever they hold when it runs.
  flush_pending_vectors(st, 1);
  if (wm->palette_mode == 0 && !r->opengl) return;
  // High byte 1 means packed components with red lowest, so 0x010000FF is full red. Any other
  // value is a table index and is wrapped into 0..255.
  if ((static_cast<uint32_t>(c) >> 24) != 1) {
    const int k = ((c % 256) + 256) % 256;
    r->colour_index = static_cast<uint8_t>(k);
    if (r->opengl) {
      r->colour_rgb[0] = r->red[k];
      r->colour_rgb[1] = r->green[k];
      r->colour_rgb[2] = r->blue[k];
      scr_gl_colour(r);
      return;
    }
    // In mode 3 the components are read from the window's palette entries, and colour_ref becomes
    // a plain colour without the palette mark.
    if (wm->palette_mode == 3) {
      const PaletteEntry &e = wm->palette_entries[k];
      r->colour_rgb[0] = e.red;
      r->colour_rgb[1] = e.green;
      r->colour_rgb[2] = e.blue;
      wm->colour_ref = gdi_rgb(e.red, e.green, e.blue);
    } else {
      palette_colour(r, wm, k);
    }
  } else {
    r->colour_rgb[0] = static_cast<uint8_t>(c & 0xFF);
    r->colour_rgb[1] = static_cast<uint8_t>((c >> 8) & 0xFF);
    r->colour_rgb[2] = static_cast<uint8_t>((c >> 16) & 0xFF);
    if (r->opengl) {
      scr_gl_colour(r);
      return;
    }
    // The marker byte must be masked off here, or scr_gdi_colour would take the value for a
    // palette reference and look up its low byte as an entry.
    if (wm->palette_mode == 3) wm->colour_ref = static_cast<uint32_t>(c) & 0x00FFFFFF;
    else palette_colour(r, wm, nearest_colour_index(r, r->colour_rgb[0], r->colour_rgb[1], r->colour_rgb[2]));
  }
  // The pen is made last since its colour is derived from colour_ref. The OpenGL branches have
  // returned by now and never make one.
  make_pen(r, wm);
}

void scr_load_colour_table(GlobalState *st, int kind, const int *table) {
  OutputRecord *r = st->output_record;
  WindowManager *wm = manager(st);
  if (!r) return;
  for (int i = 0; i < 256; ++i) {
    // Table values hold red in bits 16 to 23 and blue lowest, the reverse of the packed colours
    // that scr_set_colour accepts.
    r->red[i] = static_cast<uint8_t>((table[i] >> 16) & 0xFF);
    r->green[i] = static_cast<uint8_t>((table[i] >> 8) & 0xFF);
    r->blue[i] = static_cast<uint8_t>(table[i] & 0xFF);
  }
  r->table_kind = static_cast<uint8_t>(kind);
  if (!wm || wm->palette_mode == 0 || r->opengl) return;
  // Kinds 0 and 7 fill just the entries scr_palette_entry can return for them, 0 to 8 and 0 to 15.
  const int n = kind == 0 ? 9 : kind == 7 ? 16 : wm->palette_size;
  for (int i = 0; i < n && i < 256; ++i) {
    int j = i;
    // Undoes the halving in scr_palette_entry by taking the lower index of each pair: entry 1
    // takes colour 1, entry 2 colour 3, entry 128 colour 255.
    if (wm->palette_size == 129 && kind != 0 && kind != 7 && wm->colour_reduction == 0) j = i == 0 ? 0 : 2 * i - 1;
    // The 16-entry counterpart: entry 1 takes colour 1, entry 2 colour 20, entry 14 colour 254,
    // and the ends take 0 and 255. Index 20 maps back to entry 2.
    if (wm->palette_size == 16 && kind != 0 && kind != 7 && wm->colour_reduction == 0)
      j = i == 0 ? 0 : i == 15 ? 255 : static_cast<int>(1.5 + (i - 1) * 253.0 / 13.0);
    wm->palette_entries[i].red = r->red[j];
    wm->palette_entries[i].green = r->green[j];
    wm->palette_entries[i].blue = r->blue[j];
  }
}

// Off OpenGL the erase is a fill with index 0, which leaves 0 as the current colour. The OpenGL
// clear uses the context's clear colour and leaves the current one alone.
void scr_erase(GlobalState *st) {
  OutputRecord *r = st->output_record;
  if (!manager(st)) return;
  flush_pending_vectors(st, 1);
  if (r->opengl) scr_gl_clear(r);
  else scr_fill_rect(st, 0, 0, r->area_width, r->area_height, 0);
}

void scr_fill_rect(GlobalState *st, int x, int y, int width, int height, int colour) {
  // An empty or negative size returns before the colour is set, so such a call changes nothing at
  // all.
  if (width < 1 || height < 1 || !manager(st)) return;
  scr_set_colour(st, colour);
  OutputRecord *r = st->output_record;
  WindowManager *wm = r->window_manager;
  if (r->opengl) {
    scr_gl_rect(r, x, y, width, height);
    return;
  }
  if (r->direct_pixels) {
    // The counters are 64-bit because y + height may pass the int range; pixels outside the buffer
    // are dropped one by one in scr_set_pixel_direct.
    for (int64_t j = y; j < int64_t{y} + height; ++j)
      for (int64_t i = x; i < int64_t{x} + width; ++i) scr_set_pixel_direct(r, static_cast<int>(i), static_cast<int>(j));
    return;
  }
  GdiHandle dc = context(st);
  if (!dc) return;
  if (width == 1 && height == 1) gdi_set_pixel(dc, x, y, scr_gdi_colour(wm));
  else fill_gdi_rect(dc, x, y, width, height, scr_gdi_colour(wm));
}

void scr_point(GlobalState *st, int x, int y, int colour) {
  if (!manager(st)) return;
  scr_set_colour(st, colour);
  OutputRecord *r = st->output_record;
  if (r->opengl) {
    const ScreenPoint p{x, y};
    scr_gl_points(r, kGlPoints, &p, 1);
    return;
  }
  if (r->direct_pixels) {
    scr_set_pixel_direct(r, x, y);
    return;
  }
  if (GdiHandle dc = context(st)) gdi_set_pixel(dc, x, y, scr_gdi_colour(r->window_manager));
}

void scr_fill_polygon(GlobalState *st, double *xs, double *ys, int *n, int *error) {
  *error = 0;
  OutputRecord *r = st->output_record;
  if (r && r->opengl && manager(st) && *n >= 1) {
    // Three or four corners go to OpenGL as a single primitive. Other counts use the scan-line
    // fill, which pairs edge crossings and so also copes with concave outlines.
    if (*n == 3 || *n == 4) {
      ScreenPoint p[4];
      // The y is flipped, rounded and flipped back, so the later flip in vertex() yields a row
      // rounded in OpenGL's direction. With height 100, y = 10.5 is stored as 99 - 89 = 10, where
      // plain rounding would give 11.
      for (int i = 0; i < *n; ++i)
        p[i] = ScreenPoint{raster::clamp_trunc(xs[i] + 0.5), r->area_height - 1 - raster::clamp_trunc(r->area_height - 1 - ys[i] + 0.5)};
      scr_gl_points(r, *n == 3 ? kGlTriangles : kGlQuads, p, *n);
    } else {
      scr_gl_fill_polygon(r, xs, ys, *n, error);
    }
    return;
  }
  GdiHandle dc = context(st);
  if (!dc || st->output_record->opengl || *n < 1) return;
  auto *points = static_cast<GdiPoint *>(std::malloc(sizeof(GdiPoint) * static_cast<size_t>(*n)));
  if (!points) {
    *error = 1;
    return;
  }
  for (int i = 0; i < *n; ++i)
    points[i] = GdiPoint{raster::clamp_trunc(xs[i] + 0.5), raster::clamp_trunc(ys[i] + 0.5)};
  {
    // GDI outlines a polygon with the selected pen and fills it with the selected brush. The pen
    // already has the current colour, and the temporary brush gives the inside the same one.
    TempBrush brush(dc, scr_gdi_colour(st->output_record->window_manager));
    gdi_polygon(dc, points, *n);
  }
  std::free(points);
}

void scr_fill_triangle(GlobalState *st, int xs[3], int ys[3], int *colour) {
  if (!manager(st)) return;
  scr_set_colour(st, *colour);
  if (st->output_record->opengl) {
    const ScreenPoint p[3] = {{xs[0], ys[0]}, {xs[1], ys[1]}, {xs[2], ys[2]}};
    scr_gl_points(st->output_record, kGlTriangles, p, 3);
    return;
  }
  GdiHandle dc = context(st);
  if (!dc) return;
  const uint32_t c = scr_gdi_colour(st->output_record->window_manager);
  // Corners on one row enclose no area, so a line is drawn instead. GDI leaves out a line's last
  // pixel, hence the end one further on: corners 3, 9 and 5 draw from 3 to 10 and paint 3 to 9.
  if (ys[0] == ys[1] && ys[1] == ys[2]) {
    const int lo = std::min({xs[0], xs[1], xs[2]}), hi = std::max({xs[0], xs[1], xs[2]});
    gdi_move_to(dc, lo, ys[0]);
    gdi_line_to(dc, hi == INT32_MAX ? hi : hi + 1, ys[0]);
    return;
  }
  // The same for corners in one column. Three equal corners have already been caught by the row
  // case.
  if (xs[0] == xs[1] && xs[1] == xs[2]) {
    const int lo = std::min({ys[0], ys[1], ys[2]}), hi = std::max({ys[0], ys[1], ys[2]});
    gdi_move_to(dc, xs[0], lo);
    gdi_line_to(dc, xs[0], hi == INT32_MAX ? hi : hi + 1);
    return;
  }
  const GdiPoint p[3] = {{xs[0], ys[0]}, {xs[1], ys[1]}, {xs[2], ys[2]}};
  TempBrush brush(dc, c);
  gdi_polygon(dc, p, 3);
}

void scr_polyline_points(OutputRecord *r, const ScreenPoint *points, int n) {
  if (r->opengl) return scr_gl_points(r, kGlLineStrip, points, n);
  if ( !r->window_manager || !r->window_manager->memory_dc || n < 2) return;
  // The cast needs ScreenPoint and GdiPoint to have the same layout; a field added to either would
  // break it.
  gdi_polyline(r->window_manager->memory_dc, reinterpret_cast<const GdiPoint *>(points), n);
}

void scr_polygon_points(OutputRecord *r, const ScreenPoint *points, int n) {
  if (r->opengl) return scr_gl_points(r, kGlPolygon, points, n);
  if ( !r->window_manager || !r->window_manager->memory_dc || n < 2) return;
  // The inside takes whatever brush is selected, so scr_symbol selects its own before it asks for
  // a filled shape.
  gdi_polygon(r->window_manager->memory_dc, reinterpret_cast<const GdiPoint *>(points), n);
}

void scr_symbol(GlobalState *st, int s, int x, int y, int d) {
  OutputRecord *r = st->output_record;
  // OpenGL windows draw the line and polygon shapes; the arc shapes are GDI's.
  GdiHandle dc = r && r->opengl ? nullptr : context(st);
  if ((!dc && !(r && r->opengl && manager(st))) || s < 0 || s > 23) return;
  // The half size is at least 1, so a tiny symbol still shows. A size of 10 gives h = 5 and q = 2;
  // at h = 1, q is 0 and the octagon shrinks to a diamond.
  int h = d / 2;
  if (h < 1) h = 1;
  const int q = h / 2;
  // The shapes of each symbol: plus, cross, square, octagon, triangle up,
  // triangle down, diamond, circle, disc, half circle, half disc.
  enum { kPlus = 1, kCross = 2, kSquare = 4, kOctagon = 8, kUp = 16, kDown = 32, kDiamond = 64, kCircle = 128,
         kDisc = 256, kHalfCircle = 512, kHalfDisc = 1024 };
  static const int kShapes[24] = {kSquare,         kOctagon,      kUp,           kPlus,   kCross,  kDiamond,
                                  kDown,           kCross | kSquare, kPlus | kCross, kPlus | kDiamond,
                                  kPlus | kOctagon, kUp | kDown,  kPlus | kSquare, kCross | kOctagon,
                                  kSquare | kUp,   kCircle,       kSquare,       kOctagon, kUp,    kDiamond,
                                  kDown,           kDisc,         kHalfCircle,   kHalfDisc};
  int shapes = kShapes[s];
  // Symbols 16 to 20 are the filled forms of square, octagon, triangle up, diamond and triangle
  // down. The disc and half disc are filled by their own GDI calls and need just the brush.
  const bool filled = s >= 16 && s <= 20;
  TempBrush *brush = nullptr;
  if (dc && ((s >= 16 && s <= 21) || s == 23)) brush = new TempBrush(dc, scr_gdi_colour(r->window_manager));
  // Closed shapes list their first point again at the end, because a polyline does not close
  // itself.
  auto outline = [&](std::initializer_list<ScreenPoint> pts) {
    std::vector<ScreenPoint> v(pts);
    scr_polyline_points(r, v.data(), static_cast<int>(v.size()));
    if (filled) scr_polygon_points(r, v.data(), static_cast<int>(v.size()));
  };
  if (shapes & kPlus) {
    outline({{x - h, y}, {x + h, y}});
    outline({{x, y - h}, {x, y + h}});
  }
  if (shapes & kCross) {
    outline({{x - h, y - h}, {x + h, y + h}});
    outline({{x - h, y + h}, {x + h, y - h}});
  }
  if (shapes & kSquare) outline({{x - h, y - h}, {x + h, y - h}, {x + h, y + h}, {x - h, y + h}, {x - h, y - h}});
  if (shapes & kOctagon)
    outline({{x - q, y - h}, {x + q, y - h}, {x + h, y - q}, {x + h, y + q}, {x + q, y + h}, {x - q, y + h},
             {x - h, y + q}, {x - h, y - q}, {x - q, y - h}});
  if (shapes & kUp) outline({{x, y - h}, {x + h, y + h}, {x - h, y + h}, {x, y - h}});
  if (shapes & kDown) outline({{x, y + h}, {x - h, y - h}, {x + h, y - h}, {x, y + h}});
  if (shapes & kDiamond) outline({{x, y - h}, {x + h, y}, {x, y + h}, {x - h, y}, {x, y - h}});
  // Without a GDI context these bits must go, or the calls below would get a null handle. Symbols
  // 15, 21, 22 and 23 therefore draw nothing on an OpenGL window.
  if (!dc) shapes &= ~(kCircle | kDisc | kHalfCircle | kHalfDisc);
  // Equal start and end points make GDI draw the whole ellipse.
  if (shapes & kCircle) gdi_arc(dc, x - h, y - h, x + h, y + h, x + h, y, x + h, y);
  if (shapes & kDisc) gdi_ellipse(dc, x - h, y - h, x + h, y + h);
  if (shapes & kHalfCircle) {
    // Arcs run counter-clockwise by default, so going from the right end to the left end gives the
    // upper half; the line below closes it.
    gdi_arc(dc, x - h, y - h, x + h, y + h, x + h, y, x - h, y);
    const ScreenPoint line[2] = {{x - h, y}, {x + h, y}};
    scr_polyline_points(r, line, 2);
  }
  if (shapes & kHalfDisc) gdi_chord(dc, x - h, y - h, x + h, y + h, x + h, y, x - h, y);
  delete brush;
}

// Gathers points into the pending run. Pen 2 adds a point, 999 draws the run and carries on from
// its last point, and any other value draws it and starts afresh at x, y.
void scr_vector(GlobalState *st, int x, int y, int pen) {
  OutputRecord *r = st->output_record;
  WindowManager *wm = manager(st);
  if (!wm || r->opengl) return;
  int &n = wm->screen_count;
  if (pen == 2) {
    if (n == 0) return;  // a draw before the first move
    const ScreenPoint &last = wm->screen_points[n - 1];
    if (last.x != x || last.y != y) wm->screen_points[n++] = ScreenPoint{x, y};
    // This makes a dot possible: a move and a draw to the same place leave one point, no longer
    // marked as carried, and scr_draw_pending_run paints it.
    wm->screen_line_carried = 0;
    // A run of 100 points is drawn at once, and its last point, which is x, y, starts the next run
    // so that the line stays joined.
    if (n < 100) return;
  }
  scr_draw_pending_run(r, wm->screen_points, n);
  if (pen != 999) wm->screen_points[0] = ScreenPoint{x, y};
  else if (n > 1) wm->screen_points[0] = wm->screen_points[n - 1];
  // The carried mark says that point 0 is merely a starting place, so a flush before the next draw
  // paints no stray dot.
  wm->screen_line_carried = 1;
  n = 1;
}

void scr_set_pixel_direct(OutputRecord *r, int x, int y) {
  WindowManager *wm = r->window_manager;
  if (!wm || !wm->pixel_bits) return;
  // Writes are held to the pixel buffer, whatever the caller passes.
  const BitmapInfo &bi = wm->bitmap_info;
  if (x < 0 || y < 0 || x >= bi.width || y >= bi.height || bi.row_bytes <= 0) return;
  const int64_t bpp = r->bits_per_pixel;
  const int64_t step = bpp == 24 ? 3 : bpp == 32 ? 4 : 1;
  const int64_t at = int64_t{y} * bi.row_bytes + x * step;
  // Pixels of 16 bits are not packed by hand but given to GDI, which converts the colour.
  if (bpp == 16) {
    if (wm->memory_dc) gdi_set_pixel(wm->memory_dc, x, y, scr_gdi_colour(wm));
    return;
  }
  // The whole pixel must fit, not just its first byte, so at + step is compared with the buffer's
  // size.
  if (at < 0 || at + step > wm->pixel_buffer_bytes) return;
  uint8_t *p = wm->pixel_bits + at;
  if (step > 1) {
    // Blue comes first in a Windows bitmap. The fourth byte of a 32-bit pixel is left as it was.
    p[0] = r->colour_rgb[2];
    p[1] = r->colour_rgb[1];
    p[2] = r->colour_rgb[0];
  } else {
    p[0] = r->palette_index;
  }
}

void scr_draw_pending_run(OutputRecord *r, const ScreenPoint *points, int n) {
  WindowManager *wm = r->window_manager;
  if (!wm || n == 0 || (n == 1 && wm->screen_line_carried)) return;
  if (r->direct_pixels) {
    if (n == 1) {
      scr_set_pixel_direct(r, points[0].x, points[0].y);
      return;
    }
    for (int i = 0; i + 1 < n; ++i) {
      int x0 = points[i].x, y0 = points[i].y;
      const int x1 = points[i + 1].x, y1 = points[i + 1].y;
      const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0), sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
      scr_set_pixel_direct(r, x0, y0);
      if (dx <= dy) {
        // Each step down adds dx to the error, and x moves when it passes zero. For dx = 2 and dy
        // = 4 it starts at -2 and x moves on steps 2 and 4, ending exactly on the end point.
        int e = -dy / 2;
        for (int k = 0; k < dy; ++k) {
          y0 += sy;
          e += dx;
          if (e > 0) e -= dy, x0 += sx;
          scr_set_pixel_direct(r, x0, y0);
        }
      } else {
        // The same stepping along x for flatter lines: dx = 5 and dy = 2 move y on steps 2 and 4.
        int e = -dx / 2;
        for (int k = 0; k < dx; ++k) {
          x0 += sx;
          e += dy;
          if (e > 0) e -= dx, y0 += sy;
          scr_set_pixel_direct(r, x0, y0);
        }
      }
    }
    return;
  }
  GdiHandle dc = wm->memory_dc;
  if (!dc || !r->is_screen) return;
  const uint32_t c = scr_gdi_colour(wm);
  if (n == 1) {
    const int w = r->device_line_width, x = points[0].x, y = points[0].y;
    if (w != 1 && r->device_line_cap != 0) {
      if (r->device_line_cap == 2) {
        // The square is centred on the point: w = 5 covers x - 2 to x + 2.
        fill_gdi_rect(dc, x - w / 2, y - w / 2, w, w, c);
      } else {
        TempBrush brush(dc, c);
        // The ellipse is tiny; its outline, drawn with the selected wide pen, gives the dot its
        // size.
        gdi_ellipse(dc, x, y, x + 1, y + 1);
      }
    } else {
      gdi_set_pixel(dc, x, y, c);
    }
    return;
  }
  gdi_polyline(dc, reinterpret_cast<const GdiPoint *>(points), n);
  // GDI's polyline leaves out the final pixel, so it is set separately.
  gdi_set_pixel(dc, points[n - 1].x, points[n - 1].y, c);
}
