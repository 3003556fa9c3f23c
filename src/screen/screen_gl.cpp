// The OpenGL paths of the graphics windows: set-up and release of a window's
// rendering context, the primitives in immediate mode, bringing the back
// buffers to the front, outline-font display lists, and pixel transfer (pixel
// rows, the scan-line polygon fill, "!Bitmap" image files).  OpenGL counts y
// upwards, so every device y becomes H - 1 - y, H the drawing height.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "kernel/kernel.h"
#include "platform/gl.h"
#include "platform/platform.h"
#include "raster/raster.h"
#include "screen/screen.h"

namespace {

// The attribute group of the enable flags, saved and restored by scr_gl_show. It does not include
// the choice of draw buffer.
constexpr GlEnum kGlEnableBit = 0x00002000;
// Applied to the modelview matrix in scr_setup_opengl. Code that loads the identity, as
// scr_gl_draw_char does, works without it until the matrix is restored.
constexpr float kPixelShift = 0.375f;

// The flip undoes itself, so it serves both directions: with height 100, row 0 becomes 99 and row
// 99 becomes 0.
int flip(const OutputRecord *r, int y) { return r->area_height - 1 - y; }

float unit(uint8_t v) { return static_cast<float>(v) / 255.0f; }

// The row buffer of the pixel transfers: 4 bytes per pixel of the drawing
// width, grown when a wider row comes.
uint8_t *row_buffer(OutputRecord *r, int pixels) {
  // Asking for at least the drawing width lets later, narrower rows reuse the same buffer.
  const int want = std::max(pixels, r->area_width);
  if (want < 1) return nullptr;
  if (r->gl_row_buffer && want <= r->gl_row_pixels) return r->gl_row_buffer;
  auto *grown = static_cast<uint8_t *>(std::realloc(r->gl_row_buffer, 4 * static_cast<size_t>(want)));
  // A failed realloc leaves the old block valid, and the record still holds its pointer and size,
  // so nothing is lost.
  if (!grown) return nullptr;
  r->gl_row_buffer = grown;
  r->gl_row_pixels = want;
  return grown;
}

// Pointer and size are cleared together; the next row_buffer call then starts from null, which
// realloc treats as a fresh allocation.
void free_row_buffer(OutputRecord *r) {
  std::free(r->gl_row_buffer);
  r->gl_row_buffer = nullptr;
  r->gl_row_pixels = 0;
}

// Needs the target context to be current, since the lists are created there. If GenLists returns 0
// the base stays 0, and scr_gl_draw_char then draws nothing.
void build_font_lists(WindowManager *wm) {
  const GlApi &g = gl_api();
  wm->gl_list_base = g.GenLists(256);
  if (wm->gl_list_base) gl_build_font_lists(wm->font, wm->font_size, wm->gl_list_base);
}

// Must run while a context is current, because DeleteLists acts on the current one; the callers
// detach the context only afterwards.
void delete_font(WindowManager *wm) {
  if (!wm->winfont_selected) return;
  if (wm->gl_list_base) gl_api().DeleteLists(wm->gl_list_base, 256);
  wm->gl_list_base = 0;
  if (wm->font) gdi_delete_object(wm->font);
  wm->font = nullptr;
  wm->winfont_selected = 0;
}

void destroy_context(OutputRecord *r, WindowSlot &s) {
  WindowManager *wm = r->window_manager;
  if (!s.gl_dc) return;
  gl_destroy_surface(s.gl_dc);
  // The manager's handles are copies of one slot's. They are cleared when that slot goes, so the
  // primitives see a null gl_dc and stop drawing.
  if (wm->gl_dc == s.gl_dc) wm->gl_dc = wm->gl_context = nullptr;
  s.gl_dc = s.gl_context = nullptr;
}

void vertex(const OutputRecord *r, int x, int y) { gl_api().Vertex2i(x, flip(r, y)); }

}  // namespace

int scr_setup_opengl(GlobalState *st, int width, int height, int slot_index) {
  OutputRecord *r = st->output_record;
  WindowManager *wm = r->window_manager;
  // The mask keeps the index within 0..7, so 9 means slot 1. The other functions that take a slot
  // index use the same mask.
  WindowSlot &s = wm->slots[slot_index & 7];
  // The preset value gives a slot without a window a message too, as gl_create_surface is not
  // called for it.
  int failure = kGlNoPixelFormat, error = 0;
  GdiHandle surface = s.window ? gl_create_surface(s.window, wm->backing_store, &failure, &error) : nullptr;
  if (!surface) {
    static const char *const kTexts[5] = {"", "Pixel format for OPENGL not available:",
                                          "Can't set pixel format for OPENGL:",
                                          "Can't create an OPENGL rendering context:",
                                          "Can't activate the OPENGL rendering context:"};
    char text[96];
    std::snprintf(text, sizeof text, "%s %d", kTexts[failure >= 1 && failure <= 4 ? failure : 1], error);
    platform_message_box(text, "kelini");
    return 0;
  }
  // The slot owns the surface for its lifetime, while the manager's copy says which one is being
  // drawn on; nearly all the drawing code tests that copy.
  wm->gl_dc = s.gl_dc = surface;
  wm->gl_context = s.gl_context = gl_surface_context(surface);
  const GlApi &g = gl_api();
  // A font chosen before this context existed has no lists in it yet.
  if (wm->winfont_selected && wm->font) build_font_lists(wm);
  g.Viewport(0, 0, width, height);
  g.MatrixMode(kGlProjection);
  g.LoadIdentity();
  // One unit equals one pixel with the origin at the lower left, which is why device rows have to
  // be flipped.
  g.Ortho(0, width, 0, height, 1, -1);
  g.MatrixMode(kGlModelview);
  g.LoadIdentity();
  // Integer coordinates are moved into their pixels (not onto the edges
  // between pixels), so that points, lines and raster positions land on the
  // pixels the GDI and raster paths draw.
  g.Translatef(kPixelShift, kPixelShift, 0.0f);
  // With backing store, drawing stays in the back buffer until scr_gl_show copies it forward.
  // Without it, drawing goes straight to the front and showing is just a flush.
  const GlEnum buffer = wm->backing_store ? kGlBack : kGlFront;
  g.DrawBuffer(buffer);
  g.ReadBuffer(buffer);
  g.Disable(kGlDepthTest);
  // The scissor test is on from the start with the full size, so scr_gl_scissor has only to move
  // the rectangle.
  g.Enable(kGlScissorTest);
  g.Scissor(0, 0, width, height);
  // Rows of the pixel transfers are packed (three-byte pixels).
  g.PixelStorei(kGlUnpackAlignment, 1);
  g.PixelStorei(kGlPackAlignment, 1);
  // scr_gl_clear passes no colour of its own and relies on the one set here.
  const float c = r->white_background ? 1.0f : 0.0f;
  g.ClearColor(c, c, c, 1.0f);
  g.Clear(kGlColorBufferBit);
  return 1;
}

void scr_release_gl(OutputRecord *r, int slot_index) {
  WindowManager *wm = r->window_manager;
  WindowSlot &s = wm->slots[slot_index & 7];
  if (!s.gl_context) return;
  // The order matters: lists and font while the context is still current, then the detach, then
  // the surface.
  delete_font(wm);
  gl_make_current(nullptr);
  destroy_context(r, s);
  free_row_buffer(r);
}

void scr_gl_select(OutputRecord *r, int slot_index) {
  WindowManager *wm = r->window_manager;
  const WindowSlot &s = wm->slots[slot_index & 7];
  free_row_buffer(r);
  // A slot without a context puts null in both handles, and the primitives then do nothing until
  // another slot is selected.
  wm->gl_dc = s.gl_dc;
  wm->gl_context = s.gl_context;
  if (!s.gl_dc) return;
  gl_make_current(s.gl_dc);
  // Display lists belong to their context: the new one gets its own.
  if (wm->winfont_selected && wm->font) build_font_lists(wm);
}

void scr_gl_close(OutputRecord *r, int slot_index) {
  WindowManager *wm = r->window_manager;
  gl_make_current(nullptr);
  // The slot being closed need not be the current one, so its context is made current for deleting
  // the lists and detached again before it is destroyed.
  if (wm->slots[slot_index & 7].gl_dc) {
    gl_make_current(wm->slots[slot_index & 7].gl_dc);
    delete_font(wm);
    gl_make_current(nullptr);
  }
  destroy_context(r, wm->slots[slot_index & 7]);
  free_row_buffer(r);
}

void scr_gl_close_all(OutputRecord *r) {
  WindowManager *wm = r->window_manager;
  delete_font(wm);
  gl_make_current(nullptr);
  // Slots without a surface are passed over inside destroy_context, so the loop needs no test.
  for (WindowSlot &s : wm->slots) destroy_context(r, s);
  free_row_buffer(r);
}

// A null window shows every open slot that has a surface; otherwise just the slot of that window
// is copied.
void scr_gl_show(OutputRecord *r, void *window) {
  WindowManager *wm = r->window_manager;
  if (!wm->gl_dc) return;
  const GlApi &g = gl_api();
  if (!wm->backing_store) {
    g.Flush();
    return;
  }
  for (const WindowSlot &s : wm->slots) {
    if (!s.open || !s.gl_dc || (window && s.window != window)) continue;
    gl_make_current(s.gl_dc);
    // The copy is a picture of the back buffer, whatever clip, depth test
    // or blending the drawing has on.
    g.PushAttrib(kGlEnableBit);
    g.Disable(kGlScissorTest);
    g.Disable(kGlDepthTest);
    g.Disable(kGlBlend);
    g.DrawBuffer(kGlFront);
    g.RasterPos2i(0, 0);
    // Copying, unlike a buffer swap, leaves the back buffer's picture intact, so later drawing can
    // add to it.
    g.CopyPixels(0, 0, s.draw_width, s.draw_height, kGlColor);
    // The back buffer is chosen again by hand, because the pushed enable flags do not cover it.
    g.DrawBuffer(kGlBack);
    g.PopAttrib();
  }
  // The loop may have left another slot's context current; drawing must continue in the selected
  // one.
  gl_make_current(wm->gl_dc);
  g.Flush();
}

// ---- Primitives ----------------------------------------------------------------------

void scr_gl_colour(OutputRecord *r) {
  if (r->window_manager && r->window_manager->gl_dc)
    gl_api().Color3f(unit(r->colour_rgb[0]), unit(r->colour_rgb[1]), unit(r->colour_rgb[2]));
}

void scr_gl_clear(OutputRecord *r) {
  if (r->window_manager && r->window_manager->gl_dc) gl_api().Clear(kGlColorBufferBit);
}

void scr_gl_rect(OutputRecord *r, int x, int y, int width, int height) {
  if (!r->window_manager || !r->window_manager->gl_dc) return;
  const GlApi &g = gl_api();
  const int H = r->area_height;
  g.Begin(kGlQuads);
  g.Vertex2i(x, H - 1 - y);
  g.Vertex2i(x + width - 1, H - 1 - y);
  g.Vertex2i(x + width - 1, H - y - height);
  g.Vertex2i(x, H - y - height);
  g.End();
}

void scr_gl_points(OutputRecord *r, unsigned mode, const ScreenPoint *points, int n) {
  if (!r->window_manager || !r->window_manager->gl_dc || n < 1) return;
  const GlApi &g = gl_api();
  g.Begin(mode);
  for (int i = 0; i < n; ++i) vertex(r, points[i].x, points[i].y);
  g.End();
}

void scr_gl_line(GlobalState *st, double x0, double y0, double x1, double y1) {
  OutputRecord *r = st->output_record;
  if (!r || !r->window_manager || !r->window_manager->gl_dc) return;
  const GlApi &g = gl_api();
  const double H = r->area_height;
  // Ends less than half a pixel apart in both directions become a point, because a line strip that
  // short may light no pixel: x from 10.0 to 10.4 on one row is drawn as a point.
  if (std::abs(x0 - x1) < 0.5 && std::abs(y0 - y1) < 0.5) {
    g.Begin(kGlPoints);
    g.Vertex2f(static_cast<float>(x0), static_cast<float>(H - 1 - y0));
  } else {
    g.Begin(kGlLineStrip);
    g.Vertex2f(static_cast<float>(x0), static_cast<float>(H - 1 - y0));
    g.Vertex2f(static_cast<float>(x1), static_cast<float>(H - 1 - y1));
  }
  g.End();
}

void scr_gl_line_width(OutputRecord *r, int width) {
  // OpenGL rejects a width of zero or less, so such values become 1.
  if (r->window_manager && r->window_manager->gl_dc) gl_api().LineWidth(static_cast<float>(width > 0 ? width : 1));
}

void scr_gl_line_smoothing(OutputRecord *r) {
  if (!r->window_manager || !r->window_manager->gl_dc) return;
  if (r->line_smoothing) gl_api().Enable(kGlLineSmooth);
  else gl_api().Disable(kGlLineSmooth);
}

void scr_gl_scissor(OutputRecord *r) {
  if (!r->window_manager || !r->window_manager->gl_dc) return;
  // The clip bounds are inclusive and count downwards, while the scissor wants its lower left
  // corner and a size. With height 100, rows 10 to 19 give a bottom of 80 and a height of 10.
  gl_api().Scissor(r->clip_x1, r->area_height - r->clip_y2 - 1, r->clip_x2 - r->clip_x1 + 1,
                   r->clip_y2 - r->clip_y1 + 1);
}

void scr_gl_blending(OutputRecord *r, int on) {
  if (!r->window_manager || !r->window_manager->gl_dc) return;
  const GlApi &g = gl_api();
  if (on) {
    g.Enable(kGlBlend);
    g.BlendFunc(kGlSrcAlpha, kGlOneMinusSrcAlpha);
  } else {
    g.Disable(kGlBlend);
  }
}

void scr_gl_draw_char(OutputRecord *r, int code, int x, int y) {
  WindowManager *wm = r->window_manager;
  if (!wm || !wm->gl_dc || !wm->gl_list_base) return;
  const GlApi &g = gl_api();
  g.PushMatrix();
  g.PushAttrib(kGlListBit);
  g.ListBase(wm->gl_list_base);
  // The identity drops the pixel shift for the glyph; PopMatrix brings it back.
  g.LoadIdentity();
  g.Translatef(static_cast<float>(x), static_cast<float>(flip(r, y)), 0.0f);
  g.Scalef(static_cast<float>(wm->font_size), static_cast<float>(wm->font_size), 1.0f);
  // OpenGL applies these transforms in reverse order of the calls: the glyph is rotated about its
  // origin, scaled to the font size, then moved to its place.
  g.Rotatef(static_cast<float>(wm->font_angle), 0.0f, 0.0f, 1.0f);
  // The mask keeps the code within the 256 lists that were generated.
  g.CallList(wm->gl_list_base + (static_cast<unsigned>(code) & 0xFF));
  g.PopAttrib();
  g.PopMatrix();
}

void scr_gl_font_selected(OutputRecord *r) {
  WindowManager *wm = r->window_manager;
  if (!wm || !wm->gl_dc || !wm->font) return;
  // The old font's lists go before the new ones are made; wm->font must already hold the new font.
  if (wm->gl_list_base) gl_api().DeleteLists(wm->gl_list_base, 256);
  wm->gl_list_base = 0;
  build_font_lists(wm);
}

// ---- Depth test and shaded triangles --------------------------------------------------

void scr_gl_depth_control(GlobalState *st, int op) {
  OutputRecord *r = st->output_record;
  if (!r->window_manager || !r->window_manager->gl_dc) return;
  const GlApi &g = gl_api();
  switch (op) {
    case 0:
      g.Enable(kGlDepthTest);
      // Less-or-equal lets a later shape at the same depth replace an earlier one. The clear that
      // follows removes old depths, which could otherwise hide the new drawing.
      g.DepthFunc(kGlLequal);
      g.Clear(kGlDepthBufferBit);
      r->depth_test_on = 1;
      break;
    case 1:
      g.Disable(kGlDepthTest);
      r->depth_test_on = 0;
      break;
    case 2:
      g.Clear(kGlDepthBufferBit);
      break;
    case 3:
      g.Clear(kGlColorBufferBit);
      break;
    default:
      break;
  }
}

void scr_gl_zbuffer_line(GlobalState *st, const double *x, const double *y, const int *colour, const double *z) {
  OutputRecord *r = st->output_record;
  if (!r->window_manager || !r->window_manager->gl_dc) return;
  scr_set_colour(st, *colour);
  const GlApi &g = gl_api();
  const double H = r->area_height;
  g.Begin(kGlLineStrip);
  // With the projection set up here a smaller z is nearer. Taking 0.001 off lifts the line just in
  // front of a surface through the same points, so the depth test does not break it up.
  for (int i = 0; i < 2; ++i)
    g.Vertex3f(static_cast<float>(x[i]), static_cast<float>(H - 1 - y[i]), static_cast<float>(z[i] - 0.001));
  g.End();
}

void scr_gl_shaded_triangle(GlobalState *st, const double *x, const double *y, const double *z, const double *red,
                            const double *green, const double *blue) {
  OutputRecord *r = st->output_record;
  if (!r->window_manager || !r->window_manager->gl_dc) return;
  const GlApi &g = gl_api();
  const double H = r->area_height;
  // One alpha, scaled from 0..255 to 0..1, serves all three corners, while the colours are
  // interpolated between them.
  const float a = static_cast<float>(r->alpha) / 255.0f;
  g.Begin(kGlTriangles);
  for (int i = 0; i < 3; ++i) {
    if (r->alpha_blending_on)
      g.Color4f(static_cast<float>(red[i]), static_cast<float>(green[i]), static_cast<float>(blue[i]), a);
    else
      g.Color3f(static_cast<float>(red[i]), static_cast<float>(green[i]), static_cast<float>(blue[i]));
    g.Vertex3f(static_cast<float>(x[i]), static_cast<float>(H - 1 - y[i]), static_cast<float>(z[i]));
  }
  g.End();
}

void scr_gl_index_triangle(GlobalState *st, const int *x, const int *y, const int *colours) {
  OutputRecord *r = st->output_record;
  if (!r->window_manager || !r->window_manager->gl_dc) return;
  const GlApi &g = gl_api();
  g.Begin(kGlTriangles);
  for (int i = 0; i < 3; ++i) {
    const uint32_t c = static_cast<uint32_t>(colours[i]);
    uint8_t rgb[3];
    // Each corner picks its own form, packed components or a table index, so one triangle may mix
    // the two.
    if ((c >> 24) == 1) {
      rgb[0] = static_cast<uint8_t>(c & 0xFF);
      rgb[1] = static_cast<uint8_t>((c >> 8) & 0xFF);
      rgb[2] = static_cast<uint8_t>((c >> 16) & 0xFF);
    } else {
      const int k = ((colours[i] % 256) + 256) % 256;
      rgb[0] = r->red[k];
      rgb[1] = r->green[k];
      rgb[2] = r->blue[k];
    }
    g.Color3f(unit(rgb[0]), unit(rgb[1]), unit(rgb[2]));
    vertex(r, x[i], y[i]);
  }
  g.End();
  // The current colour of the other primitives again.
  scr_gl_colour(r);
}

// ---- Pixel transfer ----------------------------------------------------------------

void scr_gl_pixel(OutputRecord *r, int x, int y, const uint8_t rgb[3]) {
  if (!r->window_manager || !r->window_manager->gl_dc) return;
  const uint8_t p[4] = {rgb[0], rgb[1], rgb[2], 255};
  const GlApi &g = gl_api();
  g.RasterPos2i(x, flip(r, y));
  g.DrawPixels(1, 1, kGlRgba, kGlUnsignedByte, p);
}

void scr_gl_write_pixel(OutputRecord *r, int x, int y, int c) {
  uint8_t rgb[3];
  if ((static_cast<uint32_t>(c) >> 24) != 1) {
    // The index is compared as it was passed, before wrapping, so 256 does not match a transparent
    // index 0 although both show the same table colour.
    if (r->transparent_colour != -1 && c == r->transparent_colour) return;
    const int k = ((c % 256) + 256) % 256;
    rgb[0] = r->red[k];
    rgb[1] = r->green[k];
    rgb[2] = r->blue[k];
  } else {
    rgb[0] = static_cast<uint8_t>(c & 0xFF);
    rgb[1] = static_cast<uint8_t>((c >> 8) & 0xFF);
    rgb[2] = static_cast<uint8_t>((c >> 16) & 0xFF);
    // Packed colours are compared by their components, since transparent_colour itself may be an
    // index.
    if (r->transparent_colour != -1 && std::memcmp(rgb, r->transparent_rgb, 3) == 0) return;
  }
  scr_gl_pixel(r, x, y, rgb);
}

int scr_gl_read_pixel(OutputRecord *r, int x, int y, int rgb) {
  // The zeros stand if there is no context to read from, and the pixel then counts as black.
  uint8_t p[4] = {0, 0, 0, 0};
  scr_gl_read_row(r, x, y, 1, 1, p);
  // Packed in the form scr_set_colour accepts: red 255, green 128 and blue 0 give 0x010080FF.
  if (rgb == 1) return 0x01000000 + p[0] + 256 * p[1] + 65536 * p[2];
  return nearest_colour_index(r, p[0], p[1], p[2]);
}

void scr_gl_read_pixels(OutputRecord *r, uint8_t *buffer, int x, int y, int nx, int ny, int rgb) {
  const bool reversed = ny < 0;
  // A negative ny returns the rows from y upwards on the screen: y = 9 and ny = -4 give top = 6,
  // and the output holds rows 9, 8, 7 and 6.
  const int rows = reversed ? -ny : ny, top = reversed ? y - rows + 1 : y;
  if (nx < 1) return;
  const size_t out_row = static_cast<size_t>(nx) * (rgb ? 3 : 1);
  for (int j = 0; j < rows; ++j) {
    const int row = reversed ? top + rows - 1 - j : top + j;
    uint8_t *o = buffer + static_cast<size_t>(j) * out_row;
    if (rgb) {
      // scr_gl_read_row writes nothing when there is no context, so the row is cleared first.
      std::memset(o, 0, out_row);
      scr_gl_read_row(r, x, row, nx, 0, o);
      continue;
    }
    // Indices are found by nearest colour, one pixel read at a time, which is much slower than the
    // component form.
    for (int i = 0; i < nx; ++i) o[i] = static_cast<uint8_t>(scr_gl_read_pixel(r, x + i, row, 0));
  }
}

void scr_gl_read_row(OutputRecord *r, int x, int y, int n, int rgba, uint8_t *out) {
  if (!r->window_manager || !r->window_manager->gl_dc || n < 1) return;
  // The caller's buffer needs 4 bytes per pixel with rgba set, else 3, with no padding, as the
  // pack alignment is 1.
  gl_api().ReadPixels(x, flip(r, y), n, 1, rgba ? kGlRgba : kGlRgb, kGlUnsignedByte, out);
}

void scr_gl_pixel_row(OutputRecord *r, const uint8_t *pixels, int x, int y, int count, int rgb) {
  if (!r->window_manager || !r->window_manager->gl_dc || count < 1) return;
  uint8_t *buffer = row_buffer(r, count);
  if (!buffer) return;
  for (int i = 0; i < count; ++i) {
    uint8_t *p = buffer + 4 * static_cast<size_t>(i);
    if (rgb) {
      std::memcpy(p, pixels + 3 * static_cast<size_t>(i), 3);
    } else {
      const uint8_t k = pixels[i];
      p[0] = r->red[k];
      p[1] = r->green[k];
      p[2] = r->blue[k];
    }
    p[3] = 255;
  }
  const GlApi &g = gl_api();
  const int row = flip(r, y);
  // Without a transparent colour the whole row goes out in one call.
  if (r->transparent_colour == -1) {
    g.RasterPos2i(x, row);
    g.DrawPixels(count, 1, kGlRgba, kGlUnsignedByte, buffer);
    return;
  }
  const uint8_t *t = r->transparent_rgb;
  int start = -1;
  // The loop runs one past the end so that a run reaching the last pixel is closed too. For a row
  // of two visible pixels, one transparent and one visible, it draws pixels 0 to 1 and then pixel
  // 3.
  for (int i = 0; i <= count; ++i) {
    const uint8_t *p = buffer + 4 * static_cast<size_t>(i);
    // The end test comes first, so the bytes beyond the row are never read.
    const bool skip = i == count || (p[0] == t[0] && p[1] == t[1] && p[2] == t[2]);
    if (!skip && start < 0) start = i;
    if (skip && start >= 0) {
      g.RasterPos2i(x + start, row);
      g.DrawPixels(i - start, 1, kGlRgba, kGlUnsignedByte, buffer + 4 * static_cast<size_t>(start));
      start = -1;
    }
  }
}

void scr_gl_fill_polygon(OutputRecord *r, const double *xs, const double *ys, int n, int *status) {
  *status = 0;
  if (!r->window_manager || !r->window_manager->gl_dc || n < 1) return;
  uint8_t *buffer = row_buffer(r, r->area_width);
  if (!buffer) {
    *status = 1;
    return;
  }
  double lo = ys[0], hi = ys[0];
  for (int i = 1; i < n; ++i) lo = std::min(lo, ys[i]), hi = std::max(hi, ys[i]);
  int first = static_cast<int>(lo + 0.5), last = static_cast<int>(hi + 0.5);
  if (first > r->clip_y2 || last < r->clip_y1) return;
  first = std::max(first, r->clip_y1);
  last = std::min(last, r->clip_y2);
  // Every crossing of a row is kept (not only the first 99), so that a
  // polygon with many edges loses no span.
  std::vector<int> crossings;
  const GlApi &g = gl_api();
  for (int row = first; row <= last; ++row) {
    crossings.clear();
    for (int i = 0; i < n; ++i) {
      const int j = i + 1 < n ? i + 1 : 0;
      const double yi = ys[i], yj = ys[j];
      // An edge counts for rows above its lower y up to and including its upper y. Edges 10 to 20
      // and 20 to 30 meet at row 20 but only the first counts there, and level edges count
      // nowhere, so crossings come in pairs.
      if (!((yi < row && row <= yj) || (yj < row && row <= yi))) continue;
      // A nearly level edge takes its first corner's x, which avoids dividing by a tiny
      // difference. Otherwise x is interpolated: from (0, 10) to (10, 20), row 15 gives 5.5,
      // stored as 5.
      const double xc = std::abs(yi - yj) < 0.01 ? xs[i] + 0.5 : xs[i] + (xs[j] - xs[i]) * (row - yi) / (yj - yi) + 0.5;
      // The clamp precedes the cast because converting a double outside the int range is
      // undefined.
      crossings.push_back(static_cast<int>(std::clamp(xc, -1e9, 1e9)));
    }
    std::sort(crossings.begin(), crossings.end());
    // Sorted crossings taken two by two bound the inside of the polygon, so places the outline
    // encloses twice stay open.
    for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
      int a = crossings[k], b = crossings[k + 1];
      // Starts only grow along the sorted list, so once one lies right of the clip all later spans
      // do too.
      if (a > r->clip_x2) break;
      if (b < r->clip_x1) continue;
      a = std::max(a, r->clip_x1);
      b = std::min(b, r->clip_x2);
      if (b < a) continue;
      for (int x = a; x <= b; ++x) {
        uint8_t *p = buffer + 4 * static_cast<size_t>(x - a);
        p[0] = r->colour_rgb[0];
        p[1] = r->colour_rgb[1];
        p[2] = r->colour_rgb[2];
        p[3] = 255;
      }
      g.RasterPos2i(a, flip(r, row));
      g.DrawPixels(b - a + 1, 1, kGlRgba, kGlUnsignedByte, buffer);
    }
  }
}

int scr_gl_composite(OutputRecord *r, int x0, int y0, int x1, int y1) {
  // Both ends are inclusive, hence the extra pixel. Result 1 means no memory; without a context
  // there is nothing to do and the result is 0.
  uint8_t *buffer = row_buffer(r, x1 - x0 + 1);
  if (!buffer) return 1;
  if (!r->window_manager || !r->window_manager->gl_dc) return 0;
  const int bg = r->white_background && r->four_bytes_per_pixel ? 255 : 0;
  const GlApi &g = gl_api();
  const int n = x1 - x0 + 1;
  for (int y = y0; y <= y1; ++y) {
    // Each row is read back, blended in memory and written again, so pixels that are skipped
    // return unchanged.
    scr_gl_read_row(r, x0, y, n, 1, buffer);
    uint8_t *s = r->alpha_raster + static_cast<size_t>(y) * static_cast<size_t>(r->row_bytes) + 4 * static_cast<size_t>(x0);
    for (int i = 0; i < n; ++i, s += 4) {
      if (s[3] == 0) continue;
      uint8_t *d = buffer + 4 * static_cast<size_t>(i);
      blend_group_pixel(d, s, r->blend_kind, bg);
      d[3] = 255;
      // Clearing the alpha marks the pixel as used, so a second call does not blend it again.
      s[3] = 0;
    }
    g.RasterPos2i(x0, flip(r, y));
    g.DrawPixels(n, 1, kGlRgba, kGlUnsignedByte, buffer);
  }
  return 0;
}

// Kinds 4 and 7 exchange the first and third byte of each four-byte pixel; for other kinds the
// data stays as it is.
void swap_red_blue_pixels(uint8_t *pixels, int count, int kind) {
  if (kind != 4 && kind != 7) return;
  for (int i = 0; i < count; ++i) std::swap(pixels[4 * static_cast<size_t>(i)], pixels[4 * static_cast<size_t>(i) + 2]);
}

// Writes the header and then the rows from the top down, w * 3 bytes each without padding. The
// file is left open for the caller to close.
int scr_gl_write_image(OutputRecord *r, FILE *file) {
  const int w = r->area_width, h = r->area_height;
  if (w < 1 || h < 1) return 1;
  auto *row = static_cast<uint8_t *>(std::malloc(3 * static_cast<size_t>(w)));
  if (!row) return 1;
  const int fields[9] = {w, h, 24, 3 * w, 24, 32, 0, 5, 0};
  image_file_header_write(file, fields, 0);
  for (int y = 0; y < h; ++y) {
    // A row that cannot be read goes out black instead of repeating the one before it.
    std::memset(row, 0, 3 * static_cast<size_t>(w));
    scr_gl_read_row(r, 0, y, w, 0, row);
    std::fwrite(row, 1, 3 * static_cast<size_t>(w), file);
  }
  std::free(row);
  return 0;
}

// Returns 0 when done, 1 if the file does not open, 2 for lack of memory, and 3 for a bad header
// or a file that ends early.
int scr_gl_read_image(OutputRecord *r, const char *file_name) {
  FILE *f = std::fopen(file_name, "rb");
  if (!f) return 1;
  int h[9];
  if (image_file_header_read(f, h) != 0 || !image_file_header_valid(h)) {
    std::fclose(f);
    return 3;
  }
  const int fw = h[0], fh = h[1], bits = h[4], offset = h[8];
  int kind = h[7];
  // A 32-bit image with a lower kind is treated as kind 4, so its red and blue are exchanged
  // before drawing.
  if (bits == 32 && kind < 4) kind = 4;
  const size_t frow = static_cast<size_t>(h[3]);
  auto *line = static_cast<uint8_t *>(std::malloc(frow));
  auto *rgb = bits == 8 ? static_cast<uint8_t *>(std::malloc(3 * static_cast<size_t>(fw))) : nullptr;
  if (!line || (bits == 8 && !rgb)) {
    std::free(line);
    std::free(rgb);
    std::fclose(f);
    return 2;
  }
  // A larger image is cut at the right and bottom, not scaled.
  const int rows = std::min(fh, r->area_height), columns = std::min(fw, r->area_width);
  const GlApi &g = gl_api();
  int status = 0;
  for (int y = 0; y < rows; ++y) {
    // The full file row is read even when fewer columns are shown, which keeps the next read at
    // the start of a row. On a short read the rows already drawn stay.
    if (std::fread(line, 1, frow, f) != frow) {
      status = 3;
      break;
    }
    // Without a context the rows are still read, so a file that ends early is reported all the
    // same.
    if (!r->window_manager || !r->window_manager->gl_dc || columns < 1) continue;
    g.RasterPos2i(0, flip(r, y));
    if (bits == 32) {
      swap_red_blue_pixels(line, columns, kind);
      g.DrawPixels(columns, 1, kGlRgba, kGlUnsignedByte, line);
    } else if (bits == 24) {
      g.DrawPixels(columns, 1, kGlRgb, kGlUnsignedByte, line);
    } else {
      for (int x = 0; x < columns; ++x) {
        int k = line[x];
        // Kind 0 holds shifted, halved indices, spread out again as for the 129-entry palette:
        // with offset 16, byte 20 gives d = 4 and index 7.
        if (kind == 0) {
          const int d = k - offset;
          k = d == 0 ? 0 : 2 * d - 1;
        }
        // Indices are kept to the colour table, whatever the file holds.
        k = ((k % 256) + 256) % 256;
        rgb[3 * x] = r->red[k];
        rgb[3 * x + 1] = r->green[k];
        rgb[3 * x + 2] = r->blue[k];
      }
      g.DrawPixels(columns, 1, kGlRgb, kGlUnsignedByte, rgb);
    }
  }
  std::free(line);
  std::free(rgb);
  std::fclose(f);
  return status;
}
