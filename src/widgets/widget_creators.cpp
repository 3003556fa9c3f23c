// The shared steps of the widget creators: the frame with its converted
// texts, the RGB bitmap from a caller's pixels and the icons of icon files
// and of the layer's system icons.
#include "widgets/widget_creators.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "kernel/kernel.h"
#include "platform/system_icons.h"
#include "raster/loaded_image.h"

WgFrame::WgFrame(const char *routine) : c_(wg_context(routine)), texts_{}, count_(0) {}

WgFrame::~WgFrame() { release(); }

const uint16_t *WgFrame::text(const char *bytes) {
  if (!c_ || count_ == kMaxTexts) return nullptr;
  uint16_t *wide = wg_to_wide(c_, bytes ? bytes : "", c_->coding);
  if (wide) texts_[count_++] = wide;
  return wide;
}

void WgFrame::release() {
  for (int k = 0; k < count_; ++k) std::free(texts_[k]);
  count_ = 0;
}

int wg_check_parent_and_room(WidgetContext *c, int parent, int n) {
  return wg_check_parent(c, parent) || wg_reserve(c, n) ? 1 : 0;
}

WinHandle wg_make_control(WidgetContext *c, int i, const char *class_name, const uint16_t *text, uint32_t style, int x,
                          int y, int w, int h, int flags) {
  WinHandle window = win_create_control(class_name, text, style | kWsVisible, x, y, w, h, c->main_window, i);
  c->windows[i] = window;
  if (window && (flags & kWgKeyProc)) c->previous_procs[i] = win_set_window_proc(window, wg_key_proc);
  if (flags & kWgTakesFocus) wg_initial_focus(c);
  if (flags & kWgWithFont) wg_apply_font(c);
  return window;
}

uint32_t wg_image_alignment(int justification) {
  return justification == 1 ? 0x0300u : justification == 2 ? 0x0200u : 0x0100u;
}

namespace {

// A 32-bit bitmap holding 0x00RRGGBB pixels (w x h, rows from the top); null when memory is short.
GdiHandle bitmap_of_pixels(const uint32_t *pixels, int w, int h) {
  GdiHandle dc = gdi_create_compatible_dc(nullptr);
  GdiHandle bitmap = dc ? gdi_create_compatible_bitmap(dc, w, h) : nullptr;
  if (dc) gdi_delete_dc(dc);
  if (!bitmap) return nullptr;
  // The layer's bits are blue, green, red and a zero byte per pixel, which
  // is the little-endian word 0x00RRGGBB.
  const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
  std::vector<uint8_t> bits;
  try {
    bits.resize(n * 4);
  } catch (const std::bad_alloc &) {
    gdi_delete_object(bitmap);
    return nullptr;
  }
  for (size_t k = 0; k < n; ++k) {
    bits[4 * k] = static_cast<uint8_t>(pixels[k]);
    bits[4 * k + 1] = static_cast<uint8_t>(pixels[k] >> 8);
    bits[4 * k + 2] = static_cast<uint8_t>(pixels[k] >> 16);
    bits[4 * k + 3] = 0;
  }
  gdi_set_bitmap_bits(bitmap, bits.size(), bits.data());
  return bitmap;
}

}  // namespace

GdiHandle wg_rgb_bitmap(WidgetContext *c, const unsigned char *pixels, int width, int height) {
  const int64_t n = static_cast<int64_t>(width) * height;
  GdiHandle bitmap = nullptr;
  if (pixels && width >= 1 && height >= 1 && n <= kWgMaxBitmapPixels) {
    // The memory context of the main widget's window holds the new bitmap
    // while its pixels are set, as a compatible bitmap of that window.
    GdiHandle window_dc = c->main_window ? win_get_dc(c->main_window) : nullptr;
    GdiHandle dc = gdi_create_compatible_dc(window_dc);
    bitmap = dc ? gdi_create_compatible_bitmap(dc, width, height) : nullptr;
    if (bitmap) {
      std::vector<uint8_t> bits;
      try {
        bits.resize(static_cast<size_t>(n) * 4);
      } catch (const std::bad_alloc &) {
        gdi_delete_object(bitmap);
        bitmap = nullptr;
      }
      if (bitmap) {
        for (int64_t k = 0; k < n; ++k) {
          bits[4 * k] = pixels[3 * k + 2];
          bits[4 * k + 1] = pixels[3 * k + 1];
          bits[4 * k + 2] = pixels[3 * k];
          bits[4 * k + 3] = 0;
        }
        gdi_set_bitmap_bits(bitmap, bits.size(), bits.data());
      }
    }
    if (dc) gdi_delete_dc(dc);
    if (window_dc) win_release_dc(c->main_window, window_dc);
  }
  if (!bitmap) wg_error_box("Cannot create bitmap", c->routine_name);
  return bitmap;
}

// ---- Icon files ---------------------------------------------------------------------------------

namespace {

uint32_t u16(const unsigned char *p) { return p[0] | uint32_t(p[1]) << 8; }
uint32_t u32(const unsigned char *p) { return u16(p) | u16(p + 2) << 16; }

uint32_t blend(uint32_t rgb, unsigned alpha, uint32_t background) {
  uint32_t out = 0;
  for (int s = 0; s < 24; s += 8) {
    const unsigned f = (rgb >> s) & 0xFF, b = (background >> s) & 0xFF;
    out |= ((f * alpha + b * (255 - alpha) + 127) / 255) << s;
  }
  return out;
}

// A device-independent bitmap of an icon: the header, a palette for up to
// 8 bits, the colour rows from the bottom and the 1-bit AND mask of
// transparent pixels after them.  Height in the header counts both.
bool decode_dib(const unsigned char *d, size_t size, uint32_t background, std::vector<uint32_t> *out, int *ow,
                int *oh) {
  if (size < 40) return false;
  const uint32_t header = u32(d);
  const int32_t w = static_cast<int32_t>(u32(d + 4)), h2 = static_cast<int32_t>(u32(d + 8));
  const uint32_t bits = u16(d + 14), compression = u32(d + 16);
  if (header < 40 || header > size || w < 1 || w > 1024 || h2 < 2 || h2 > 2048 || compression != 0) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
  const int h = h2 / 2;
  uint32_t colours = bits <= 8 ? u32(d + 32) : 0;
  if (bits <= 8 && (colours == 0 || colours > (1u << bits))) colours = 1u << bits;
  const size_t palette = header, rows = palette + size_t(colours) * 4;
  const size_t stride = ((size_t(w) * bits + 31) / 32) * 4, mask_stride = ((size_t(w) + 31) / 32) * 4;
  const size_t mask = rows + stride * h;
  if (mask > size) return false;
  const bool has_mask = mask + mask_stride * h <= size;
  bool any_alpha = false;
  if (bits == 32)
    for (int y = 0; y < h && !any_alpha; ++y)
      for (int x = 0; x < w && !any_alpha; ++x) any_alpha = d[rows + stride * y + 4 * size_t(x) + 3] != 0;
  out->assign(size_t(w) * h, background);
  for (int y = 0; y < h; ++y) {
    const unsigned char *row = d + rows + stride * (h - 1 - y);
    const unsigned char *mrow = has_mask ? d + mask + mask_stride * (h - 1 - y) : nullptr;
    for (int x = 0; x < w; ++x) {
      uint32_t rgb, alpha = 255;
      if (bits == 24 || bits == 32) {
        const unsigned char *p = row + size_t(x) * (bits / 8);
        rgb = uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
        if (bits == 32 && any_alpha) alpha = p[3];
      } else {
        const size_t bit = size_t(x) * bits;
        const unsigned index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
        if (index >= colours) return false;
        const unsigned char *p = d + palette + 4 * size_t(index);
        rgb = uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
      }
      if (!any_alpha && mrow && ((mrow[x / 8] >> (7 - x % 8)) & 1)) alpha = 0;
      (*out)[size_t(y) * w + x] = blend(rgb, alpha, background);
    }
  }
  *ow = w;
  *oh = h;
  return true;
}

// A PNG image of an icon through the library's PNG reader; the thread's
// loaded image stays as it was.
bool decode_png(GlobalState *st, const unsigned char *d, size_t size, uint32_t background, std::vector<uint32_t> *out,
                int *ow, int *oh) {
  if (!st) return false;
  FILE *file = fmemopen(const_cast<unsigned char *>(d), size, "rb");
  if (!file) return false;
  LoadedImage *kept = st->loaded_image;
  st->loaded_image = nullptr;
  const int status = read_png_file(st, file, 0, 1 << 15, 1 << 15, 0, 0);
  std::fclose(file);
  const LoadedImage *image = st->loaded_image;
  bool ok = status == kImageOk && image && image->rgb && image->image_width <= 1024 && image->image_height <= 1024;
  if (ok) {
    const int w = image->image_width, h = image->image_height;
    out->resize(size_t(w) * h);
    for (size_t k = 0; k < out->size(); ++k) {
      const uint8_t *p = image->rgb + 3 * k;
      const uint32_t rgb = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
      (*out)[k] = image->alpha && !image->alpha_applied ? blend(rgb, image->alpha[k], background) : rgb;
    }
    *ow = w;
    *oh = h;
  }
  loaded_image_release(st);
  st->loaded_image = kept;
  return ok;
}

}  // namespace

bool wg_decode_icon(GlobalState *st, const unsigned char *data, size_t size, int want_width, int want_height,
                    uint32_t background, uint32_t **pixels, int *width, int *height) {
  // The header: a reserved zero, the type 1 and the number of images, then
  // one entry of 16 bytes per image (width and height, 0 meaning 256; the
  // size and offset of its data).
  if (size < 6 || u16(data) != 0 || u16(data + 2) != 1) return false;
  const size_t count = u16(data + 4);
  if (count == 0 || 6 + 16 * count > size) return false;
  // Nearest in area to the wanted size, the largest when none is wanted.
  size_t best = count;
  long best_score = 0;
  for (size_t k = 0; k < count; ++k) {
    const unsigned char *e = data + 6 + 16 * k;
    const long w = e[0] ? e[0] : 256, h = e[1] ? e[1] : 256;
    const uint32_t bytes = u32(e + 8), offset = u32(e + 12);
    if (offset >= size || bytes > size - offset || bytes == 0) continue;
    const long score = want_width > 0 && want_height > 0 ? -std::labs(w * h - long(want_width) * want_height) : w * h;
    if (best == count || score > best_score) {
      best = k;
      best_score = score;
    }
  }
  if (best == count) return false;
  const unsigned char *e = data + 6 + 16 * best;
  const unsigned char *image = data + u32(e + 12);
  const size_t bytes = u32(e + 8);
  std::vector<uint32_t> decoded;
  int w = 0, h = 0;
  static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  const bool ok = bytes >= 8 && std::memcmp(image, kPng, 8) == 0
                      ? decode_png(st, image, bytes, background, &decoded, &w, &h)
                      : decode_dib(image, bytes, background, &decoded, &w, &h);
  if (!ok) return false;
  // Scaled to the wanted size by the nearest source pixel.
  const int tw = want_width > 0 && want_height > 0 ? want_width : w;
  const int th = want_width > 0 && want_height > 0 ? want_height : h;
  if (static_cast<int64_t>(tw) * th > kWgMaxBitmapPixels) return false;
  auto *out = static_cast<uint32_t *>(std::malloc(size_t(tw) * th * sizeof(uint32_t)));
  if (!out) return false;
  for (int y = 0; y < th; ++y)
    for (int x = 0; x < tw; ++x)
      out[size_t(y) * tw + x] = decoded[size_t(int64_t(y) * h / th) * w + size_t(int64_t(x) * w / tw)];
  *pixels = out;
  *width = tw;
  *height = th;
  return true;
}

GdiHandle wg_load_icon(WidgetContext *c, const uint16_t *file, int *width, int *height) {
  GdiHandle bitmap = nullptr;
  if (c->icon_id != -1) {
    // By id: the system's icons; the library has no icon resources of its own.
    bitmap = win_system_icon(c->icon_id);
  } else if (file && file[0]) {
    // File names are the caller's bytes again, in the widget coding.
    char *name = wg_from_wide(c, file, c->coding);
    FILE *f = name ? std::fopen(name, "rb") : nullptr;
    std::free(name);
    if (!f) return nullptr;
    std::vector<unsigned char> data;
    unsigned char chunk[4096];
    size_t n;
    // Icon files are small; a file beyond 16 MB is not taken as one.
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0 && data.size() < (size_t(16) << 20))
      data.insert(data.end(), chunk, chunk + n);
    std::fclose(f);
    uint32_t *pixels = nullptr;
    int w = 0, h = 0;
    if (!data.empty() && wg_decode_icon(current_global_state(), data.data(), data.size(), *width, *height,
                                        kColourButtonFace >> 16 | (kColourButtonFace & 0xFF00) |
                                            (kColourButtonFace & 0xFF) << 16,
                                        &pixels, &w, &h)) {
      bitmap = bitmap_of_pixels(pixels, w, h);
      std::free(pixels);
    }
  }
  if (bitmap) gdi_bitmap_size(bitmap, width, height);
  return bitmap;
}

void wg_add_tooltip(WinHandle window, const uint16_t *text) {
  // The layer keeps the tooltip window and its hover delay; nothing has to
  // be loaded, so a tooltip the layer cannot make simply stays away.
  if (window && text && text[0]) win_add_tooltip(window, text);
}
