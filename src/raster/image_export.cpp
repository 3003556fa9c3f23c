// Image-file export: write_image_file, the dispatcher that kelfin and the
// export routines call; the pixel source of the writers; the export
// routines expimg, rtiff, rpng, rppm, rbmp, rgif and rbfpng; the writer
// options bmpmod, tifmod, pngmod and gifmod.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "draw/device_entries.h"
#include "draw/draw.h"
#include "draw/output_record.h"
#include "kernel/kernel.h"
#include "raster/byte_order.h"
#include "raster/image_writers.h"
#include "raster/raster.h"

namespace {

// Status for a rectangle without pixels. The dispatcher sets it itself after the writer has
// returned, and it leads to warning 2.
constexpr int kImageEmpty = -6;

// The pixel size of what the writers read: the raster's own size on the
// raster devices (ras_crop may have made it smaller than the window), the
// window size otherwise.
void output_size(GlobalState *st, int *w, int *h) {
  const OutputRecord *r = st->output_record;
  if (!is_screen_window(st->device_code) && r && r->main_raster) {
    *w = r->area_width;
    *h = r->area_height;
    return;
  }
  *w = st->window_width_pixels;
  *h = st->window_height_pixels;
}

// The sums are formed in 64 bits, so a corner near the int limit cannot wrap around and seem to
// fit. In a width of 100, a clip at 90 that is 10 wide fits and one that is 11 wide does not.
bool clip_fits(const int clip[4], int w, int h) {
  return clip[0] >= 0 && clip[1] >= 0 && clip[2] >= 1 && clip[3] >= 1 && int64_t{clip[0]} + clip[2] <= w &&
         int64_t{clip[1]} + clip[3] <= h;
}

// Collects what a writer needs from the state, together with the rectangle to write. The file and
// the name are null when rbfpng has the PNG written into memory.
ImageWriterArgs writer_args(GlobalState *st, FILE *file, const char *name, int x, int y, int w, int h) {
  ImageWriterArgs a;
  a.st = st;
  a.file = file;
  a.name = name;
  a.device_code = st->device_code;
  a.host_little_endian = st->host_little_endian;
  a.x = x;
  a.y = y;
  a.w = w;
  a.h = h;
  a.image_clip_set = st->image_clip_set;
  a.colour_table = st->colour_table;
  a.entries = 256;
  a.raster_colour_format = st->raster_colour_format;
  a.colour_depth = st->colour_depth;
  return a;
}

// Device test of the export routines: a window or a raster.
bool exportable_device(GlobalState *st) {
  const int d = st->device_code;
  if (is_screen_window(d) || is_raster(d)) return true;
  warn(st, 40);
  return false;
}

// The export routines: names the file under the global lock, opens it and
// writes it in the mode.
void export_image(const char *routine, const char *file_name, int mode) {
  GlobalState *st = enter_routine(1, 3, routine);
  if (!st || !exportable_device(st)) return;
  char name[257];
  // Only mode 8, PostScript, is opened as text. The other formats hold binary data that newline
  // translation would damage.
  FILE *file = open_versioned_file(st, file_name, mode == 8 ? "w" : "wb", name);
  if (!file) return;
  // Kept so that a failed close is reported only when the writing itself has not already given a
  // warning.
  const int warnings = st->warning_count;
  write_image_file(st, file, name, mode);
  // A close that fails loses what the file buffer held.
  if (std::fclose(file) != 0 && st->warning_count == warnings) warn_detail_text(st, 36, name);
}

}  // namespace

// Stores the low 16 bits of the value, low byte first, whatever the host order: 0x0102 becomes the
// bytes 02 01. The copy takes the host's order and the swap corrects it on a big-endian host.
// Higher bits are lost, so 65536 is stored as 0.
void put_le16(uint8_t *out, int value, int host_little_endian) {
  const uint16_t v = static_cast<uint16_t>(value);
  std::memcpy(out, &v, 2);
  if (!host_little_endian) swap_bytes_16(out, 1);
}

void put_le32(uint8_t *out, uint32_t value, int host_little_endian) {
  std::memcpy(out, &value, 4);
  if (!host_little_endian) swap_bytes_32(out, 1);
}

// Reads a rectangle from the window or the raster. Mode 0 gives one index byte per pixel and any
// other mode three colour bytes, so the buffer must hold w * h or 3 * w * h bytes. The readers
// take pointers, and the addresses passed are those of this function's own parameters.
void read_output_pixels(GlobalState *st, int device, uint8_t *buffer, int x, int y, int w, int h, int mode) {
  const int m = mode == 0 ? 0 : 1;
  if (is_screen_window(device)) {
    screen_entries().read_pixels(st, buffer, &x, &y, &w, &h, &m);
    return;
  }
  ras_read_pixels(st, buffer, &x, &y, &w, &h, &m);
}

// Delivers the output as one index byte per pixel with a palette of 256 colours. Up to 8 bits of
// depth the indices and the colour table are taken as they are; above that the RGB pixels are
// quantised to a new palette. The result is 0 or kImageNoMemory. After success the caller must
// release the image with free_palette_image.
int read_palette_image(const ImageWriterArgs &a, PaletteImage *image) {
  std::memset(image, 0, sizeof *image);
  const size_t n = static_cast<size_t>(a.w) * static_cast<size_t>(a.h);
  image->indices = static_cast<uint8_t *>(std::calloc(n, 1));
  if (!image->indices) return kImageNoMemory;
  const int background = a.st->background_index & 0xff;
  if (a.colour_depth <= 8) {
    read_output_pixels(a.st, a.device_code, image->indices, a.x, a.y, a.w, a.h, 0);
    // A table word holds red, green and blue from the high to the low byte: 0xFF8000 gives 255,
    // 128 and 0.
    for (int i = 0; i < 256; ++i) {
      image->red[i] = static_cast<uint8_t>((a.colour_table[i] >> 16) & 0xff);
      image->green[i] = static_cast<uint8_t>((a.colour_table[i] >> 8) & 0xff);
      image->blue[i] = static_cast<uint8_t>(a.colour_table[i] & 0xff);
    }
    image->background = background;
    return 0;
  }
  auto *rgb = static_cast<uint8_t *>(std::calloc(n, 3));
  if (!rgb) {
    free_palette_image(image);
    return kImageNoMemory;
  }
  read_output_pixels(a.st, a.device_code, rgb, a.x, a.y, a.w, a.h, 1);
  const int word = a.colour_table[background];
  // The background colour is handed to the quantiser, which returns its place in the new palette
  // through entry. The old table index means nothing in a quantised palette.
  const uint8_t colour[3] = {static_cast<uint8_t>((word >> 16) & 0xff), static_cast<uint8_t>((word >> 8) & 0xff),
                             static_cast<uint8_t>(word & 0xff)};
  int entry = 0;
  const int k = quantize_octree(rgb, a.w, a.h, image->indices, image->red, image->green, image->blue, colour, &entry);
  // Freed before the result is tested, so the success and failure paths both release it.
  std::free(rgb);
  if (k < 0) {
    free_palette_image(image);
    return kImageNoMemory;
  }
  image->background = entry;
  image->quantised = 1;
  return 0;
}

// Only the index array is on the heap. The pointer is reset, so a second call does no harm, as
// when read_palette_image has failed and the GIF writer still runs its cleanup.
void free_palette_image(PaletteImage *image) {
  std::free(image->indices);
  image->indices = nullptr;
}

namespace {
void write_image_file_body(GlobalState *st, FILE *file, const char *name, int mode);
}  // namespace

// Writes the current output to an open file in the format chosen by mode. Failures are reported as
// warnings, not returned, and the file stays open for the caller to close.
void write_image_file(GlobalState *st, FILE *file, const char *name, int mode) {
  flush_polyline(st);
  // A window's pixels are read in image mode, opened for the file when the
  // caller has not.
  const bool window = is_screen_window(st->device_code) ||
                      (st->transparency_depth == 1 && is_screen_window(st->transparency_saved_device));
  const bool opened = window && st->image_mode_open != 1;
  if (opened && !imgini_internal(st)) return;
  write_image_file_body(st, file, name, mode);
  // Image mode is closed only if it was opened here. A caller who was already working in it finds
  // it still open.
  if (opened) imgfin_internal(st);
}

namespace {

void write_image_file_body(GlobalState *st, FILE *file, const char *name, int mode) {
  int ww = 0, wh = 0;
  output_size(st, &ww, &wh);
  int x = 0, y = 0, w = ww, h = wh;
  // A clip that no longer fits gives a warning and the whole output is written instead.
  if (st->image_clip_set == 1) {
    // The clip was checked against the window when imgclp was called; the
    // raster may have shrunk since (ras_crop, imgsiz).
    if (clip_fits(st->image_clip, ww, wh)) {
      x = st->image_clip[0];
      y = st->image_clip[1];
      w = st->image_clip[2];
      h = st->image_clip[3];
    } else {
      warn(st, 2);
    }
  }
  const ImageWriterArgs a = writer_args(st, file, name, x, y, w, h);
  int status = 0;
  switch (mode) {
    case 1:
      write_tiff_image(a, st->tiff_resolution, st->tiff_resolution_unit, st->background_mode, &status);
      break;
    case 2: {
      // The bitmap routines read this flag as 0 for writing and 1 for reading, as wimage uses it.
      const int write = 0;
      if (is_screen_window(st->device_code)) screen_entries().image_file(st, file, name, &write, &status);
      else ras_image_file(st, file, name, &write, &status);
      // These routines report 1 and 2 on a scale of their own, which is translated so that the
      // common reporting below can handle them.
      if (status == 1) status = kImageWriteFailed;
      if (status == 2) status = kImageNoMemory;
      break;
    }
    case 4:
      write_png_image(a, st->png_transparency, 0, nullptr, 0, &status);
      break;
    case 5:
      write_ppm_image(a, &status);
      break;
    case 6:
      write_bmp_image(a, st->bmp_resolution, &status);
      break;
    case 7:
      write_gif_image(a, st->background_index, st->gif_transparency, &status);
      break;
    case 8:
      write_ps_raster_image(a, st->hardware_page_set, st->hardware_page, st->hardware_origin_set,
                            st->hardware_origin, &status);
      break;
    case 9:
      write_pdf_raster_image(a, st->hardware_page_set, st->hardware_page, st->hardware_origin_set,
                             st->hardware_origin, st->pdf_options, &status);
      break;
    default:
      return;
  }
  // An empty rectangle overrides whatever the writer returned. The GIF writer, for one, reports it
  // as lack of memory, which would give the wrong warning.
  if (w < 1 || h < 1) status = kImageEmpty;
  // What the file buffer still holds is written now, so that a full disk is
  // reported here with the file's name rather than found at the close.
  if (status == 0 && file && (std::fflush(file) != 0 || std::ferror(file))) status = kImageWriteFailed;
  if (status == kImageWriteFailed) {
    warn_detail_text(st, 36, name ? name : "");
    // The failure has just been reported, so the flag is cleared and a later ferror on the same
    // stream does not find it again.
    if (file) std::clearerr(file);
  } else if (status == kImageNoMemory) {
    warn(st, 53);
  } else if (status == kImageEmpty) {
    warn(st, 2);
  } else if (status != 0 && mode == 4) {
    // The text must be in place before the warning that prints it.
    set_custom_message(st, "ZLIB error");
    warn(st, 126);
  }
}

}  // namespace

void expimg(const char *cfil, const char *copt) {
  GlobalState *st = enter_routine(1, 3, "expimg");
  if (!st || !exportable_device(st)) return;
  const int k = match_keyword(st, copt, "TIFF+IMAG+PDF +PNG +PPM +BMP +GIF +PS  ", 8);
  if (k == 0) return;
  // The keyword's position in the list is the mode, so PNG gives 4 and GIF gives 7. PDF is the
  // exception: it stands third but has mode 9 in the dispatcher. A new format must keep the list
  // and the switch in step.
  export_image("expimg", cfil, k == 3 ? 9 : k);
}

void rtiff(const char *cfil) { export_image("rtiff", cfil, 1); }
void rpng(const char *cfil) { export_image("rpng", cfil, 4); }
void rppm(const char *cfil) { export_image("rppm", cfil, 5); }
void rbmp(const char *cfil) { export_image("rbmp", cfil, 6); }
void rgif(const char *cfil) { export_image("rgif", cfil, 7); }

// Writes the PNG into the caller's buffer of n bytes and returns its length, or 0 after a failure.
// It takes the whole output size, without the clip rectangle used for files.
int rbfpng(char *cbuf, int n) {
  GlobalState *st = enter_routine(1, 3, "rbfpng");
  if (!st) return 0;
  if (!exportable_device(st)) return 0;
  flush_polyline(st);
  const bool opened = st->image_mode_open != 1;
  if (opened && !imgini_internal(st)) return 0;
  int ww = 0, wh = 0;
  output_size(st, &ww, &wh);
  const ImageWriterArgs a = writer_args(st, nullptr, nullptr, 0, 0, ww, wh);
  int status = 0;
  write_png_image(a, st->png_transparency, 1, reinterpret_cast<uint8_t *>(cbuf), n, &status);
  if (opened) imgfin_internal(st);
  // For a buffer, the writer's status is the number of bytes stored when positive. Zero means that
  // n was too small.
  if (status == 0) {
    set_custom_message(st, "Buffer too small for PNG file");
    warn(st, 125);
    return 0;
  }
  // Tested before the general negative case, so that lack of memory keeps its own warning.
  if (status == kImageNoMemory) {
    warn(st, 53);
    return 0;
  }
  if (status < 0) {
    set_custom_message(st, "ZLIB error");
    warn(st, 126);
    return 0;
  }
  return status;
}

void bmpmod(int n, const char *cunit, const char *copt) {
  GlobalState *st = enter_routine(0, 0, "bmpmod");
  if (!st) return;
  if (match_keyword(st, copt, "RESO", 1) == 0) return;
  const int unit = match_keyword(st, cunit, "METE+INCH", 2);
  if (unit == 1) st->bmp_resolution = n;
  // The resolution is kept per metre, so a value per inch is multiplied by 100 / 2.54 and rounded:
  // 72 gives 2834.6 and is stored as 2835.
  if (unit == 2) st->bmp_resolution = static_cast<int>(static_cast<int>(int64_t{n} * 100) / 2.54 + 0.5);
}

void tifmod(int n, const char *cunit, const char *copt) {
  GlobalState *st = enter_routine(0, 0, "tifmod");
  if (!st) return;
  if (match_keyword(st, copt, "RESO", 1) == 0) return;
  const int unit = match_keyword(st, cunit, "INCH+CM  ", 2);
  // An unknown unit leaves both the old resolution and the old unit in force, so the pair stays
  // consistent.
  if (unit == 0) return;
  st->tiff_resolution = n;
  // TIFF's own unit codes: 2 for the inch and 3 for the centimetre.
  st->tiff_resolution_unit = unit == 1 ? 2 : 3;
}

namespace {

// pngmod and gifmod: the option must begin with the four letters TRAN.
int transparency_option(GlobalState *st, const char *cval, const char *copt) {
  char key[5] = {0, 0, 0, 0, 0};
  const char *o = copt ? copt : "";
  // At most four characters are compared, in upper case, so "transparency" is accepted and a
  // shorter word such as "TRA" is not.
  for (int i = 0; i < 4 && o[i]; ++i) key[i] = static_cast<char>(o[i] >= 'a' && o[i] <= 'z' ? o[i] - 32 : o[i]);
  if (std::strcmp(key, "TRAN") != 0) {
    warn_detail_text(st, 2, o);
    return -1;
  }
  const int k = match_keyword(st, cval, "OFF +ON  ", 2);
  // OFF becomes 0 and ON becomes 1. The -1 for an unknown value tells the callers to keep their
  // present setting.
  return k == 0 ? -1 : k - 1;
}

}  // namespace

void pngmod(const char *cval, const char *copt) {
  GlobalState *st = enter_routine(0, 0, "pngmod");
  if (!st) return;
  const int v = transparency_option(st, cval, copt);
  if (v >= 0) st->png_transparency = v;
}

void gifmod(const char *cval, const char *copt) {
  GlobalState *st = enter_routine(0, 0, "gifmod");
  if (!st) return;
  const int v = transparency_option(st, cval, copt);
  if (v >= 0) st->gif_transparency = v;
}
