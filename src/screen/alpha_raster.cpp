// The back ends' half of transparency groups: drawing into the alpha raster
// (a second raster of four bytes per pixel) and compositing it onto the
// picture with the opacity each pixel was drawn with.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "draw/output_record.h"
#include "platform/gdi.h"
#include "raster/raster.h"
#include "screen/screen.h"

// Collects the drawing of a transparency group in a raster of its own and merges it into the
// picture when the group ends. scr_transparency_mode redirects drawing to that raster in mode 1;
// mode 2 composites it and puts the earlier target back, so the two belong in that order. The
// composite goes to OpenGL, to the window's bitmap or to the main raster, depending on the output
// record. A nonzero fourth byte marks a pixel as drawn, and the bitmap and main raster paths clear
// it after blending, so the raster can serve the next group.
int scr_composite_alpha_raster(OutputRecord *r) {
  // Alpha drawing is defined on rasters of four bytes per pixel.
  if (!r->alpha_raster || !r->four_bytes_per_pixel) return 0;
  int x0, y0, x1, y1;
  alpha_bounding_box(r, &x0, &y0, &x1, &y1);
  // An inverted box means that there is nothing to merge.
  if (x1 < x0 || y1 < y0) return 0;
  if (r->is_screen && r->opengl) return scr_gl_composite(r, x0, y0, x1, y1);
  if (r->is_screen) return scr_composite_into_window(r, x0, y0, x1, y1);
  if (!r->main_raster) return 0;
  const int bg = group_background(r);
  for (int y = y0; y <= y1; ++y) {
    // One offset serves both rasters because they share the row length: x0 = 10, y0 = 2 and 400
    // bytes per row give 840.
    const size_t offset = static_cast<size_t>(y) * static_cast<size_t>(r->row_bytes) + 4 * static_cast<size_t>(x0);
    uint8_t *s = r->alpha_raster + offset;
    uint8_t *d = r->main_raster + offset;
    for (int x = x0; x <= x1; ++x, s += 4, d += 4) {
      if (s[3] == 0) continue;
      blend_group_pixel(d, s, r->blend_kind, bg);
      // The main raster takes over the group's opacity before the mark is cleared.
      d[3] = s[3];
      s[3] = 0;
    }
  }
  return 0;
}

int scr_composite_into_window(OutputRecord *r, int x0, int y0, int x1, int y1) {
  WindowManager *wm = r->window_manager;
  // The result 1 reaches the caller of mode 2 as its status.
  if (!wm || !wm->memory_dc) return 1;
  const int w = x1 - x0 + 1, h = y1 - y0 + 1;
  // The box of the window's picture in a bitmap of its own, combined there
  // and copied back.
  GdiHandle bitmap = gdi_create_compatible_bitmap(wm->memory_dc, w, h);
  GdiHandle dc = bitmap ? gdi_create_compatible_dc(wm->memory_dc) : nullptr;
  const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
  // Each step is tried only if the one before succeeded, so this pointer alone tells whether all
  // three did.
  auto *bits = dc ? static_cast<uint8_t *>(std::malloc(bytes)) : nullptr;
  if (!bits) {
    if (dc) gdi_delete_dc(dc);
    if (bitmap) gdi_delete_object(bitmap);
    return 1;
  }
  GdiHandle previous = gdi_select_object(dc, bitmap);
  gdi_bit_blt(dc, 0, 0, w, h, wm->memory_dc, x0, y0, kGdiSrcCopy);
  gdi_get_bitmap_bits(bitmap, bytes, bits);
  const int bg = group_background(r);
  for (int y = 0; y < h; ++y) {
    uint8_t *s = r->alpha_raster + static_cast<size_t>(y0 + y) * static_cast<size_t>(r->row_bytes) + 4 * size_t(x0);
    // Rows of the copied bitmap are w * 4 bytes long and start at the box, unlike those of the
    // alpha raster.
    uint8_t *d = bits + static_cast<size_t>(y) * static_cast<size_t>(w) * 4;
    for (int x = 0; x < w; ++x, s += 4, d += 4) {
      if (s[3] == 0) continue;
      uint8_t rgb[3] = {d[2], d[1], d[0]};  // the bitmap holds blue, green, red
      blend_group_pixel(rgb, s, r->blend_kind, bg);
      d[0] = rgb[2];
      d[1] = rgb[1];
      d[2] = rgb[0];
      s[3] = 0;
    }
  }
  gdi_set_bitmap_bits(bitmap, bytes, bits);
  gdi_bit_blt(wm->memory_dc, x0, y0, w, h, dc, 0, 0, kGdiSrcCopy);
  std::free(bits);
  // GDI cannot delete a bitmap that is still selected into a device context, so the previous one
  // is selected first.
  gdi_select_object(dc, previous);
  gdi_delete_dc(dc);
  gdi_delete_object(bitmap);
  return 0;
}

void scr_transparency_mode(GlobalState *st, const int *mode, int *status) {
  *status = 0;
  OutputRecord *r = ensure_output_record(st);
  if (!r) {
    *status = 1;
    return;
  }
  switch (*mode) {
    case 1: {
      // Pending vectors belong to the old target and must go out before it changes.
      flush_pending_vectors(st, r->is_screen ? 1 : 0);
      if (r->alpha_raster && (r->alpha_width != r->area_width || r->alpha_height != r->area_height ||
                              (r->is_screen && r->row_bytes != 4 * r->area_width))) {
        // The drawing changed its size since the raster was made (another
        // window, a cropped raster): a raster of the new size replaces it.
        std::free(r->alpha_raster);
        r->alpha_raster = nullptr;
      }
      if (!r->alpha_raster) {
        if (r->is_screen) {
          r->row_bytes = 4 * r->area_width;
          r->four_bytes_per_pixel = 1;
        }
        // Multiplied in 64 bits, so that a large raster does not overflow an int.
        const int64_t bytes = int64_t{r->row_bytes} * r->area_height;
        auto *buffer = bytes > 0 ? static_cast<uint8_t *>(std::malloc(static_cast<size_t>(bytes))) : nullptr;
        // On failure the current raster and draw target are still the old ones.
        if (!buffer) {
          *status = 1;
          return;
        }
        if (r->white_background && r->four_bytes_per_pixel) {
          std::memset(buffer, 255, static_cast<size_t>(bytes));
          // The raster starts white, but with each fourth byte 0, so no pixel counts as drawn yet.
          for (int64_t i = 3; i < bytes; i += 4) buffer[i] = 0;
        } else {
          std::memset(buffer, 0, static_cast<size_t>(bytes));
        }
        r->alpha_raster = buffer;
        r->alpha_width = r->area_width;
        r->alpha_height = r->area_height;
      }
      if (r->is_screen) ras_set_colour(st, static_cast<int>(r->colour));
      r->current_raster = r->alpha_raster;
      r->saved_draw_target = r->draw_target;
      r->draw_target = 2;
      break;
    }
    case 2:
      // The group's last vectors must reach the alpha raster before it is merged.
      flush_pending_vectors(st, 0);
      // Composites only if drawing really went to the alpha raster.
      if (r->draw_target == 2) *status = scr_composite_alpha_raster(r);
      r->current_raster = r->main_raster;
      r->draw_target = r->saved_draw_target;
      if (r->is_screen) scr_set_colour(st, static_cast<int>(r->colour));
      break;
    case 3:
      r->alpha_blending_on = 1;
      if (r->opengl) scr_gl_blending(r, 1);
      break;
    case 4:
      r->alpha_blending_on = 0;
      if (r->opengl) scr_gl_blending(r, 0);
      break;
    default:
      break;
  }
}
