// Pixel access of the graphics windows: image mode, which holds a copy of
// the window bitmap's bits as the pixel buffer between its start and end,
// the pixel writers and readers on that buffer, the screen palette index of
// palette displays, and the library's own "!Bitmap" files written from and
// read into a window.
#include <cstdlib>
#include <cstring>

#include "kernel/kernel.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "raster/raster.h"
#include "screen/screen.h"

namespace {

// Header numbers have five characters.
constexpr int kFieldMax = 99999;

// Depth 16 needs no size here, because the pixel readers and writers send it through the device
// context before they ask for a buffer address.
int bytes_per_pixel(int bits) { return bits == 24 ? 3 : bits == 32 ? 4 : 1; }


// The colour of pixel (x, y) and, for palette bytes, its colour index (-1 otherwise).
void load_pixel(const OutputRecord *r, int x, int y, int rgb[3], int *index) {
  const WindowManager *wm = r->window_manager;
  *index = -1;
  rgb[0] = rgb[1] = rgb[2] = 0;
  if (r->bits_per_pixel == 16) {
    const uint32_t c = wm->memory_dc ? gdi_get_pixel(wm->memory_dc, x, y) : 0;
    // GDI packs a colour with red in the lowest byte, the reverse of the order in the pixel
    // buffer.
    rgb[0] = static_cast<int>(c & 0xFF);
    rgb[1] = static_cast<int>((c >> 8) & 0xFF);
    rgb[2] = static_cast<int>((c >> 16) & 0xFF);
    return;
  }
  const uint8_t *p = scr_buffer_pixel(r, x, y);
  if (!p) return;
  if (r->bits_per_pixel >= 24) {
    rgb[0] = p[2];
    rgb[1] = p[1];
    rgb[2] = p[0];
    return;
  }
  // The mask keeps the index within the 256 colours when the offset was taken off a small byte:
  // byte 4 gives -6, which becomes 250.
  const int k = scr_palette_colour_index(r, p[0]) & 0xFF;
  *index = k;
  rgb[0] = r->red[k];
  rgb[1] = r->green[k];
  rgb[2] = r->blue[k];
}

// The window's own pixel kind of the file header.
int own_pixel_kind(const OutputRecord *r) {
  const int bits = r->bits_per_pixel;
  return bits == 24 ? 5 : bits == 32 ? 4 : bits <= 8 ? r->window_manager->colour_reduction : 0;
}

void release_temporary_bitmap(WindowManager *wm) {
  // image_dc is set only when image mode made its own bitmap. Without it current_bitmap is the
  // window's backing and must be left alone.
  if (!wm->image_dc) return;
  // The bitmap has to be out of the context before it can be deleted, so the old one is selected
  // back first.
  gdi_select_object(wm->image_dc, wm->image_old_bitmap);
  gdi_delete_dc(wm->image_dc);
  gdi_delete_object(wm->current_bitmap);
  wm->image_dc = nullptr;
  wm->image_old_bitmap = nullptr;
  wm->current_bitmap = nullptr;
}

// The byte count is cleared with the pointer because scr_buffer_pixel checks against it. Calling
// this without a buffer is harmless.
void release_pixel_buffer(WindowManager *wm) {
  std::free(wm->pixel_bits);
  wm->pixel_bits = nullptr;
  wm->pixel_buffer_bytes = 0;
}

// Reads exactly n bytes.
bool read_exactly(FILE *f, uint8_t *p, size_t n) { return std::fread(p, 1, n, f) == n; }

}  // namespace

// The single gate to the buffer: it answers null without a buffer or outside the bitmap, and the
// writers here simply skip a null. Note that it tests the bitmap's limits, not the clip rectangle;
// scr_pixel_box gives that one.
uint8_t *scr_buffer_pixel(const OutputRecord *r, int x, int y) {
  const WindowManager *wm = r->window_manager;
  if (!wm || !wm->pixel_bits) return nullptr;
  const BitmapInfo &bi = wm->bitmap_info;
  if (x < 0 || y < 0 || x >= bi.width || y >= bi.height) return nullptr;
  const int64_t step = bytes_per_pixel(r->bits_per_pixel);
  // Computed in 64 bits so that the product cannot overflow. With rows of 2560 bytes at 32 bits,
  // pixel (10, 2) lies at 5120 + 40 = 5160.
  const int64_t at = int64_t{y} * bi.row_bytes + x * step;
  // The whole pixel must fit, not just its first byte.
  if (at < 0 || at + step > wm->pixel_buffer_bytes) return nullptr;
  return wm->pixel_bits + at;
}

// Needs a window manager. At 16 bits the pixel goes straight to the device context, so it shows
// without waiting for the end of image mode; at other depths it lands in the buffer.
void scr_store_rgb(OutputRecord *r, int x, int y, int red, int green, int blue) {
  WindowManager *wm = r->window_manager;
  if (r->bits_per_pixel == 16) {
    if (wm->memory_dc) gdi_set_pixel(wm->memory_dc, x, y, gdi_rgb(red, green, blue));
    return;
  }
  uint8_t *p = scr_buffer_pixel(r, x, y);
  if (!p) return;
  if (r->bits_per_pixel >= 24) {
    // The buffer holds blue, green, red. At 32 bits the fourth byte is left as it was.
    p[0] = static_cast<uint8_t>(blue);
    p[1] = static_cast<uint8_t>(green);
    p[2] = static_cast<uint8_t>(red);
  } else {
    p[0] = static_cast<uint8_t>(scr_palette_index(r, nearest_colour_index(r, red, green, blue)));
  }
}

// The index wraps to a byte, 256 to 0 and -1 to 255. Palette displays store it directly, which
// avoids the search for the nearest colour that a detour through RGB would cost.
void scr_store_index(OutputRecord *r, int x, int y, int index) {
  index &= 0xFF;
  if (r->bits_per_pixel <= 8) {
    if (uint8_t *p = scr_buffer_pixel(r, x, y)) *p = static_cast<uint8_t>(scr_palette_index(r, index));
    return;
  }
  scr_store_rgb(r, x, y, r->red[index], r->green[index], r->blue[index]);
}

// Tells whether image mode has something to draw on, which is the device context at 16 bits and
// the buffer otherwise.
bool scr_has_pixels(const OutputRecord *r) {
  const WindowManager *wm = r ? r->window_manager : nullptr;
  if (!wm) return false;
  return r->bits_per_pixel == 16 ? wm->memory_dc != nullptr : wm->pixel_bits != nullptr;
}

// The limits are inclusive. When nothing is left, a lower limit exceeds its upper one, and a loop
// from one to the other does not run. A clip of 0 to 799 in an area 640 wide ends at 639.
void scr_pixel_box(const OutputRecord *r, int box[4]) {
  // The clip rectangle within the drawing area and within the pixel buffer.
  const WindowManager *wm = r->window_manager;
  int w = r->area_width, h = r->area_height;
  if (wm && wm->pixel_bits) {
    if (wm->bitmap_info.width < w) w = wm->bitmap_info.width;
    if (wm->bitmap_info.height < h) h = wm->bitmap_info.height;
  }
  box[0] = r->clip_x1 > 0 ? r->clip_x1 : 0;
  box[1] = r->clip_y1 > 0 ? r->clip_y1 : 0;
  box[2] = r->clip_x2 < w - 1 ? r->clip_x2 : w - 1;
  box[3] = r->clip_y2 < h - 1 ? r->clip_y2 : h - 1;
}

void scr_erase_pixel_buffer(OutputRecord *r) {
  WindowManager *wm = r->window_manager;
  if (!wm || !wm->pixel_bits) return;
  // A byte fill works because the background is black or white, so its colour bytes are equal; on
  // palette displays one byte is the whole pixel.
  int v = r->white_background ? 255 : 0;
  if (r->bits_per_pixel <= 8) v = scr_palette_index(r, nearest_colour_index(r, v, v, v));
  std::memset(wm->pixel_bits, v, static_cast<size_t>(wm->pixel_buffer_bytes));
}

// Turns a colour number into the byte stored on a palette display; scr_palette_colour_index goes
// back. The two must be changed together, or pixels read back would have other colours than those
// written.
int scr_palette_index(const OutputRecord *r, int c) {
  const WindowManager *wm = r->window_manager;
  // The second remainder handles negative numbers: -1 becomes 255.
  c = ((c % 256) + 256) % 256;
  const int reduction = wm ? wm->colour_reduction : 1;
  // The sum may pass 255 and wraps when the caller stores a byte: 250 gives 260, stored as 4.
  // Reading takes 10 off and masks, which gives 250 again.
  if (!wm || wm->colour_mode == 0) return reduction == 1 ? c : c + 10;
  // Reduction 0 folds pairs of colours into one entry: 1 and 2 both give 11, and 255 gives 138.
  // Other reductions but 1 repeat after 128 colours, so 130 gives 12.
  if (r->bits_per_pixel != 4) return reduction == 0 ? (c + 1) / 2 + 10 : reduction == 1 ? c : c % 128 + 10;
  // The ends 0 and 255 keep entries of their own, and 1 to 254 are spread over 1 to 14: 128 gives
  // 8.02 and so 8.
  if (reduction == 0) return c == 0 ? 0 : c == 255 ? 15 : static_cast<int>(1.5 + (c - 1) * 13.0 / 253.0);
  return c % 16;
}

int scr_palette_colour_index(const OutputRecord *r, int b) {
  const WindowManager *wm = r->window_manager;
  const int reduction = wm ? wm->colour_reduction : 1;
  // The result can be negative for bytes below 10; load_pixel masks it.
  if (!wm || wm->colour_mode == 0) return reduction == 1 ? b : b - 10;
  if (r->bits_per_pixel != 4) {
    if (reduction == 0) {
      const int k = b - 10;
      // Each folded pair returns as its odd member: colour 2 was stored as 11 and comes back as 1.
      return k == 0 ? 0 : 2 * k - 1;
    }
    return reduction == 1 ? b : b - 10;
  }
  // The spread is reversed with some loss: colour 128, stored as 8, is read as 137, while 1 and
  // 254 return exactly.
  if (reduction == 0) return b == 0 ? 0 : b == 15 ? 255 : static_cast<int>(1.5 + (b - 1) * 253.0 / 13.0);
  return b;
}

void scr_write_pixel(GlobalState *st, const int *x, const int *y, const int *colour) {
  OutputRecord *r = st->output_record;
  if (r && r->window_manager && r->opengl) return scr_gl_write_pixel(r, *x, *y, *colour);
  if (!r || !r->window_manager || r->opengl) return;
  int c = *colour;
  int red, green, blue;
  // A top byte of 1 marks a packed RGB value, anything else is a colour index. 0x010000FF is pure
  // red, whereas 255 is colour 255.
  if ((static_cast<uint32_t>(c) >> 24) != 1) {
    // An index is compared with the transparent index before it is wrapped, and an RGB value with
    // the transparent colour's components, so each form is tested in its own terms.
    if (r->transparent_colour != -1 && c == r->transparent_colour) return;
    const PaletteEntry &e = r->window_manager->palette_entries[((c % 256) + 256) % 256];
    red = e.red, green = e.green, blue = e.blue;
    if (r->bits_per_pixel <= 8) {
      if (uint8_t *p = scr_buffer_pixel(r, *x, *y)) *p = static_cast<uint8_t>(scr_palette_index(r, c));
      return;
    }
  } else {
    red = c & 0xFF, green = (c >> 8) & 0xFF, blue = (c >> 16) & 0xFF;
    if (r->transparent_colour != -1 && red == r->transparent_rgb[0] && green == r->transparent_rgb[1] &&
        blue == r->transparent_rgb[2])
      return;
  }
  scr_store_rgb(r, *x, *y, red, green, blue);
}

// With rgb set the row holds three bytes for each pixel in the order red, green, blue, otherwise
// one colour index. Parts of the row outside the buffer are dropped, so callers may pass a row
// that sticks out on either side.
void scr_gdi_pixel_row(OutputRecord *r, const uint8_t *pixels, int x, int y, int count, int rgb) {
  const WindowManager *wm = r->window_manager;
  if (!wm) return;
  const bool transparent = r->transparent_colour != -1;
  // A transparent colour needs a test for each pixel, so such rows take the general loop below.
  if (rgb && r->bits_per_pixel == 32 && transparent == false) {
    // The common case in one pass over the row.
    int64_t first = x < 0 ? -int64_t{x} : 0, last = int64_t{count} - 1;
    // The row is cut to the bitmap before the loop: with x 630, 20 pixels and a width of 640, the
    // last one used is number 9. An x of -3 starts at pixel 3 in the same way.
    if (int64_t{x} + last >= wm->bitmap_info.width) last = int64_t{wm->bitmap_info.width} - 1 - x;
    for (int64_t i = first; i <= last; ++i) {
      uint8_t *p = scr_buffer_pixel(r, static_cast<int>(x + i), y);
      if (!p) continue;
      const uint8_t *s = pixels + 3 * i;
      p[0] = s[2];
      p[1] = s[1];
      p[2] = s[0];
    }
    return;
  }
  for (int i = 0; i < count; ++i) {
    const int px = x + i;
    if (rgb) {
      const uint8_t *s = pixels + 3 * static_cast<size_t>(i);
      if (transparent && s[0] == r->transparent_rgb[0] && s[1] == r->transparent_rgb[1] &&
          s[2] == r->transparent_rgb[2])
        continue;
      scr_store_rgb(r, px, y, s[0], s[1], s[2]);
    } else {
      const int k = pixels[i];
      if (transparent && k == r->transparent_colour) continue;
      if (r->bits_per_pixel <= 8) {
        if (uint8_t *p = scr_buffer_pixel(r, px, y)) *p = static_cast<uint8_t>(scr_palette_index(r, k));
        continue;
      }
      // Here the colours come from the window manager's entry table, while scr_store_index takes
      // them from the record's red, green and blue tables.
      const PaletteEntry &e = wm->palette_entries[k];
      scr_store_rgb(r, px, y, e.red, e.green, e.blue);
    }
  }
}

void scr_write_pixels(GlobalState *st, const uint8_t *pixels, const int *x, const int *y, const int *n,
                      const int *mode) {
  OutputRecord *r = st->output_record;
  if (r && r->window_manager && r->opengl) return scr_gl_pixel_row(r, pixels, *x, *y, *n, *mode);
  if (!r || !r->window_manager || r->opengl) return;
  scr_gdi_pixel_row(r, pixels, *x, *y, *n, *mode);
}

void scr_read_pixel(GlobalState *st, const int *x, const int *y, int *colour, const int *rgb) {
  *colour = 0;
  OutputRecord *r = st->output_record;
  if (r && r->window_manager && r->opengl) *colour = scr_gl_read_pixel(r, *x, *y, *rgb);
  if (!r || !r->window_manager || r->opengl) return;
  int c[3], index;
  load_pixel(r, *x, *y, c, &index);
  // The top byte 1 makes the value fit for scr_write_pixel as it stands: a red pixel reads as
  // 0x010000FF. For an index, true colour pixels are matched to the nearest colour of the table.
  if (*rgb == 1) *colour = 0x01000000 + c[0] + 256 * c[1] + 65536 * c[2];
  else *colour = index >= 0 ? index : nearest_colour_index(r, c[0], c[1], c[2]);
}

// Fills rows of nx pixels without padding, three bytes each for RGB and one for an index, so the
// buffer needs |ny| * nx times that size. If nx is not positive, nothing is written.
void scr_read_pixels(GlobalState *st, uint8_t *buffer, const int *x, const int *y, const int *nx, const int *ny,
                     const int *rgb) {
  OutputRecord *r = st->output_record;
  if (r && r->window_manager && r->opengl) return scr_gl_read_pixels(r, buffer, *x, *y, *nx, *ny, *rgb);
  int rows = *ny, top = *y;
  const bool reversed = rows < 0;
  // A negative ny reads upwards from y. For y 10 and ny -3, top becomes 8, and the rows are
  // delivered as 10, 9, 8.
  if (reversed) {
    rows = -rows;
    top = top - rows + 1;
  }
  const int step = *rgb ? 3 : 1;
  const size_t out_row = static_cast<size_t>(*nx > 0 ? *nx : 0) * step;
  if (!r || !r->window_manager || r->opengl || out_row == 0) return;
  const WindowManager *wm = r->window_manager;
  for (int j = 0; j < rows; ++j) {
    const int row = reversed ? top + rows - 1 - j : top + j;
    uint8_t *o = buffer + static_cast<size_t>(j) * out_row;
    if (step == 3 && r->bits_per_pixel == 32 && row >= 0 && row < wm->bitmap_info.height && *x >= 0 &&
        int64_t{*x} + *nx <= wm->bitmap_info.width) {
      // A whole row of the 32-bit buffer at once.
      const uint8_t *p = scr_buffer_pixel(r, *x, row);
      for (int i = 0; i < *nx; ++i, p += 4, o += 3) {
        o[0] = p[2];
        o[1] = p[1];
        o[2] = p[0];
      }
      continue;
    }
    for (int i = 0; i < *nx; ++i, o += step) {
      int c[3], index;
      // Pixels outside the window come out as black, so the output rectangle keeps its full size.
      load_pixel(r, *x + i, row, c, &index);
      if (step == 3) {
        o[0] = static_cast<uint8_t>(c[0]);
        o[1] = static_cast<uint8_t>(c[1]);
        o[2] = static_cast<uint8_t>(c[2]);
      } else {
        o[0] = static_cast<uint8_t>(index >= 0 ? index : nearest_colour_index(r, c[0], c[1], c[2]));
      }
    }
  }
}

// The raster wants red, green, blue, 0, so the outer bytes trade places on the way. Where the
// drawing area exceeds the buffer the raster is set to black.
void scr_copy_window_to_raster(OutputRecord *r) {
  const WindowManager *wm = r->window_manager;
  if (!wm || !wm->pixel_bits || !r->current_raster || r->bits_per_pixel < 24) return;
  for (int y = 0; y < r->area_height; ++y) {
    uint8_t *d = r->current_raster + static_cast<size_t>(y) * static_cast<size_t>(r->row_bytes);
    for (int x = 0; x < r->area_width; ++x, d += 4) {
      const uint8_t *p = scr_buffer_pixel(r, x, y);
      d[0] = p ? p[2] : 0;
      d[1] = p ? p[1] : 0;
      d[2] = p ? p[0] : 0;
      d[3] = 0;
    }
  }
}

// Calls come in pairs: *finish 0 copies the window's bits into the buffer, another value puts them
// back and frees what the start took. A start that fails reports status 1 and frees what it had
// allocated.
void scr_image_mode(GlobalState *st, const int *finish, int *status) {
  *status = 0;
  OutputRecord *r = st->output_record;
  WindowManager *wm = r ? r->window_manager : nullptr;
  if (!wm) {
    *status = 1;
    return;
  }
  // Vectors still pending have to reach the window first, or the copy would lack them and the end
  // of image mode would paint over them.
  flush_pending_vectors(st, 1);
  if (r->opengl) return;
  if (*finish == 0) {
    release_pixel_buffer(wm);  // of an image mode that its windows did not outlive
    // Without a backing store there is no bitmap to read bits from, so a temporary one of the
    // client area's size takes a copy of the window.
    if (!wm->backing_store) {
      GdiRect c{0, 0, 0, 0};
      win_get_client_rect(wm->current_window, &c);
      GdiHandle bitmap = gdi_create_compatible_bitmap(wm->memory_dc, c.right, c.bottom);
      GdiHandle dc = bitmap ? gdi_create_compatible_dc(wm->memory_dc) : nullptr;
      if (!dc) {
        if (bitmap) gdi_delete_object(bitmap);
        *status = 1;
        return;
      }
      wm->current_bitmap = bitmap;
      wm->image_dc = dc;
      wm->image_old_bitmap = gdi_select_object(dc, bitmap);
      // At 16 bits pixels are read and written in memory_dc itself, so neither this copy nor the
      // one back at the end is made.
      if (r->bits_per_pixel != 16) gdi_bit_blt(dc, 0, 0, c.right, c.bottom, wm->memory_dc, 0, 0, kGdiSrcCopy);
    }
    int w = 0, h = 0;
    // The size is asked of the bitmap itself, as the buffer must match it exactly for the bits to
    // be fetched and returned whole.
    gdi_bitmap_size(wm->current_bitmap, &w, &h);
    const int bits = r->bits_per_pixel;
    wm->bitmap_info = BitmapInfo{0, w, h, w * 4, 1, static_cast<int16_t>(bits), nullptr};
    // The layer's bitmaps are 32-bit: their bits are blue, green, red, 0.
    wm->pixel_buffer_bytes = wm->bitmap_info.row_bytes * h;
    wm->pixel_bits = w > 0 && h > 0 ? static_cast<uint8_t *>(std::malloc(static_cast<size_t>(wm->pixel_buffer_bytes)))
                                    : nullptr;
    if (!wm->pixel_bits) {
      wm->pixel_buffer_bytes = 0;
      release_temporary_bitmap(wm);
      *status = 1;
      return;
    }
    gdi_get_bitmap_bits(wm->current_bitmap, static_cast<size_t>(wm->pixel_buffer_bytes), wm->pixel_bits);
    // Decided once for the whole of image mode: it selects the formulas of both palette index
    // functions, so bytes written and read in between agree.
    wm->colour_mode = wm->palette_size != 256 && r->table_kind != 0 && r->table_kind != 7 ? 1 : 0;
    // When the raster is the target, the window's pixels are only its starting content, and the
    // copy is released at once.
    if (r->draw_target == 2) {
      scr_copy_window_to_raster(r);
      release_pixel_buffer(wm);
      release_temporary_bitmap(wm);
    }
    // Set last, so that a failed start leaves the flag unchanged.
    r->direct_pixels = 1;
    return;
  }
  if (r->draw_target == 2) {
    *status = scr_composite_alpha_raster(r);
  } else {
    // The bits must return to the bitmap before the buffer is freed, and the temporary bitmap must
    // reach the window before it is released.
    if (wm->pixel_bits && r->bits_per_pixel != 16)
      gdi_set_bitmap_bits(wm->current_bitmap, static_cast<size_t>(wm->pixel_buffer_bytes), wm->pixel_bits);
    release_pixel_buffer(wm);
    if (wm->image_dc) {
      const WindowSlot &s = wm->slots[wm->current_slot & 7];
      if (r->bits_per_pixel != 16) gdi_bit_blt(wm->memory_dc, 0, 0, s.view_width, s.view_height, wm->image_dc, 0, 0,
                                               kGdiSrcCopy);
      release_temporary_bitmap(wm);
    }
  }
  r->direct_pixels = 0;
}

// Returns 0 when written, 1 when there is no buffer or a number is too large for the header, and 2
// when memory runs out. The file stays open, unlike in the reader, which closes its stream.
int scr_gdi_write_image(OutputRecord *r, FILE *file) {
  const WindowManager *wm = r->window_manager;
  if (!wm || !wm->pixel_bits) return 1;
  const BitmapInfo &bi = wm->bitmap_info;
  const int bits = bi.bits_per_pixel, w = r->area_width, h = r->area_height;
  if (w > kFieldMax || h > kFieldMax || bi.row_bytes > kFieldMax) return 1;
  if (bits != 24) {
    const int fields[9] = {w, h, bi.planes == 1 ? bits : bi.planes, bi.row_bytes, bits, 32, 0, own_pixel_kind(r),
                           bits <= 8 ? 10 : 0};
    image_file_header_write(file, fields, 1);
    std::fwrite(wm->pixel_bits, 1, static_cast<size_t>(wm->pixel_buffer_bytes), file);
    return 0;
  }
  // A 24-bit body is written red, green, blue, as its pixel kind 5 says.
  const int fields[9] = {w, h, 24, bi.row_bytes, 24, 32, 0, 5, 0};
  // The exchange of red and blue is done in a copy of the row, because the buffer is still the
  // window's image. The copy also carries over any padding at the row's end.
  auto *row = static_cast<uint8_t *>(std::malloc(static_cast<size_t>(bi.row_bytes)));
  if (!row) return 2;
  image_file_header_write(file, fields, 1);
  for (int y = 0; y < bi.height; ++y) {
    const uint8_t *p = wm->pixel_bits + static_cast<size_t>(y) * bi.row_bytes;
    std::memcpy(row, p, static_cast<size_t>(bi.row_bytes));
    for (int x = 0; x < bi.width; ++x) {
      row[3 * x] = p[3 * x + 2];
      row[3 * x + 2] = p[3 * x];
    }
    std::fwrite(row, 1, static_cast<size_t>(bi.row_bytes), file);
  }
  std::free(row);
  return 0;
}

// Takes over the stream and closes it on every path, so the caller must not. Returns 0 on success,
// 2 without memory, 3 for a bad header, a short body or no buffer, and 4 for a depth that cannot
// be converted. Rows stored before a short read stay in the window.
int scr_gdi_read_stream(OutputRecord *r, FILE *f) {
  WindowManager *wm = r->window_manager;
  int hd[9];
  if (image_file_header_read(f, hd) != 0) {
    std::fclose(f);
    return 3;
  }
  const int fw = hd[0], fh = hd[1], frow = hd[3], d = hd[4], k = hd[7], o = hd[8];
  // Every number the reader relies on is checked before it is trusted.
  const bool valid = fw >= 1 && fw <= kFieldMax && fh >= 1 && fh <= kFieldMax && (d == 8 || d == 16 || d == 24 || d == 32) &&
                     frow <= kFieldMax && int64_t{frow} >= int64_t{fw} * (d / 8) && k >= 0 && k <= 7 && o >= 0 &&
                     o <= 255;
  if (!valid || !wm || !wm->pixel_bits) {
    std::fclose(f);
    return 3;
  }
  const BitmapInfo &bi = wm->bitmap_info;
  const int bits = r->bits_per_pixel;
  // A file of another depth is converted only from 8, 24 or 32 bits.
  if (d != bits && (d < 8 || d == 16)) {
    std::fclose(f);
    return 4;
  }
  const int K = own_pixel_kind(r);
  int status = 0;
  // When row length, height, depth and pixel kind all agree, the body has the buffer's own layout
  // and is read in one piece.
  if (frow == bi.row_bytes && fh == bi.height && d == bits && k == K) {
    if (!read_exactly(f, wm->pixel_bits, static_cast<size_t>(wm->pixel_buffer_bytes))) status = 3;
    if (status == 0 && bits == 8) {
      for (int i = 0; i < wm->pixel_buffer_bytes; ++i) {
        uint8_t &b = wm->pixel_bits[i];
        // Kind 1 bytes are mapped like colour numbers. For the others the file's offset is
        // exchanged for the window's 10: with offset 16, a stored 20 becomes 14.
        if (k == 1) b = static_cast<uint8_t>(scr_palette_index(r, b));
        else if (o != 10) b = static_cast<uint8_t>(b + 10 - o);
      }
    }
    std::fclose(f);
    return status;
  }
  // A file taller than the window is cut at the bottom; a shorter one leaves the remaining rows as
  // they were.
  const int rows = fh < bi.height ? fh : bi.height;
  // Rows no longer than the buffer's can be read straight into place, and the rest of each buffer
  // row keeps its content.
  if (d == bits && frow <= bi.row_bytes && k == K) {
    for (int y = 0; y < rows; ++y) {
      uint8_t *p = wm->pixel_bits + static_cast<size_t>(y) * bi.row_bytes;
      if (!read_exactly(f, p, static_cast<size_t>(frow))) {
        status = 3;
        break;
      }
      if (bits == 8 && k != 1 && o != 10)
        for (int i = 0; i < frow; ++i) p[i] = static_cast<uint8_t>(p[i] + 10 - o);
    }
    std::fclose(f);
    return status;
  }
  // Holds a full row of the file even when only n pixels are used, since the stream has to advance
  // by whole rows.
  auto *row = static_cast<uint8_t *>(std::malloc(static_cast<size_t>(frow)));
  if (!row) {
    std::fclose(f);
    return 2;
  }
  const int n = fw < bi.width ? fw : bi.width;
  const int rgb = d == 24 || d == 32 ? 1 : 0;
  uint8_t *triples = nullptr;
  if (d == 32) {
    triples = static_cast<uint8_t *>(std::malloc(3 * static_cast<size_t>(n)));
    if (!triples) {
      std::free(row);
      std::fclose(f);
      return 2;
    }
  }
  for (int y = 0; y < rows; ++y) {
    if (!read_exactly(f, row, static_cast<size_t>(frow))) {
      status = 3;
      break;
    }
    const uint8_t *pixels = row;
    // Folded colours are unfolded to colour numbers, as scr_palette_colour_index does: with offset
    // 10, byte 12 gives 2 and then 3.
    if (d == 8 && k == 0) {
      for (int i = 0; i < fw; ++i) {
        const int kk = row[i] - o;
        row[i] = static_cast<uint8_t>(kk == 0 ? 0 : 2 * kk - 1);
      }
    } else if (d == 32) {
      pixels_to_rgb(row, triples, n, k < 4 ? 4 : k);
      pixels = triples;
    }
    // Going through the common row writer applies the transparent colour and the window's own
    // depth.
    scr_gdi_pixel_row(r, pixels, 0, y, n, rgb);
  }
  std::free(triples);
  std::free(row);
  std::fclose(f);
  return status;
}

// A missing name or a file that cannot be opened gives 1, a value the stream reader does not use.
int scr_gdi_read_image(OutputRecord *r, const char *name) {
  FILE *f = name ? std::fopen(name, "rb") : nullptr;
  if (!f) return 1;
  return scr_gdi_read_stream(r, f);
}

// Direction 0 writes to the open file, any other reads the file of the given name. Status stays 1
// if there is no window.
void scr_image_file(GlobalState *st, FILE *file, const char *name, const int *direction, int *status) {
  OutputRecord *r = st->output_record;
  *status = 1;
  if (!r || !r->window_manager) return;
  if (r->opengl) {
    // The OpenGL windows have their own writer and reader.
    *status = *direction == 0 ? scr_gl_write_image(r, file) : scr_gl_read_image(r, name);
    return;
  }
  *status = *direction == 0 ? (file ? scr_gdi_write_image(r, file) : 1) : scr_gdi_read_image(r, name);
}

int screen_bitmap_fuzz_entry(const uint8_t *data, size_t size) {
  // The first byte chooses a 32-bit window of 1 to 8 x 1 to 8 pixels; the
  // rest is the file.  The pixel buffer has exactly the window's size.
  if (size < 1) return -1;
  // Width comes from bits 1 to 3 and height from bits 4 to 6, so they vary independently: 0x57
  // gives 4 x 6.
  const int w = 1 + ((data[0] >> 1) & 7), h = 1 + ((data[0] >> 4) & 7);
  auto *r = static_cast<OutputRecord *>(std::calloc(1, sizeof(OutputRecord)));
  auto *wm = static_cast<WindowManager *>(std::calloc(1, sizeof(WindowManager)));
  int status = -1;
  if (r && wm) {
    r->window_manager = wm;
    r->bits_per_pixel = 32;
    r->area_width = w;
    r->area_height = h;
    // Bit 0 turns on a transparent colour, which sends RGB rows through the general loop of
    // scr_gdi_pixel_row instead of its quick one.
    r->transparent_colour = data[0] & 1 ? 5 : -1;
    wm->palette_size = 256;
    wm->bitmap_info = BitmapInfo{0, w, h, 4 * w, 1, 32, nullptr};
    wm->pixel_buffer_bytes = 4 * w * h;
    wm->pixel_bits = static_cast<uint8_t *>(std::calloc(static_cast<size_t>(wm->pixel_buffer_bytes), 1));
    // An empty temporary file stands for empty input, because some C libraries refuse a memory
    // stream of size zero.
    FILE *f = size > 1 ? fmemopen(const_cast<uint8_t *>(data + 1), size - 1, "rb") : std::tmpfile();
    // The reader closes f itself; only when it is not called does the stream have to be closed
    // here.
    if (f && wm->pixel_bits) status = scr_gdi_read_stream(r, f);
    else if (f) std::fclose(f);
    std::free(wm->pixel_bits);
  }
  std::free(wm);
  std::free(r);
  return status;
}
