// The twelve bitmap fonts of the pixel devices: bmpfnt picks a BDF file of
// the fonts folder by family and pixel height, keeps it in the back-end
// record's cache, and the device-glyph placement draws its glyphs pixel by
// pixel into the raster.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "kelvor.h"
#include "draw/output_record.h"
#include "kernel/kernel.h"
#include "raster/raster_internal.h"
#include "text/bdf_fonts.h"
#include "text/device_fonts.h"
#include "text/text.h"

namespace {

constexpr const char *kFontFiles[12] = {"complx10", "complx12", "complx14", "complx18", "simplx8",  "simplx10",
                                        "simplx12", "simplx14", "helve10",  "helve12",  "helve14",  "helve18"};

// The font file of a family (1..3) for a pixel height.
int font_slot(int family, int h) {
  static const int kSlots[3][5] = {{0, 0, 1, 2, 3}, {4, 5, 6, 7, 7}, {8, 8, 9, 10, 11}};
  const int column = h < 9 ? 0 : h < 11 ? 1 : h < 13 ? 2 : h < 17 ? 3 : 4;
  return kSlots[family - 1][column];
}

// Reads one font file into a new font; the code of the reader.
int bdf_parse(const char *path, BdfFont **out) {
  *out = nullptr;
  auto *font = static_cast<BdfFont *>(std::calloc(1, sizeof(BdfFont)));
  if (!font) return kBdfNoMemory;
  FILE *f = std::fopen(path, "r");
  if (!f) {
    bdf_free_font(font);
    return kBdfOpenError;
  }
  const int code = bdf_read_font(f, font);
  std::fclose(f);
  if (code != kBdfOk) {
    bdf_free_font(font);
    return code;
  }
  *out = font;
  return kBdfOk;
}

// Pixel offset of a glyph bit: the value rounded to the nearest integer.
inline int64_t round_offset(double v) {
  const double r = std::floor(v + 0.5);
  return r < -1e9 ? -1000000000 : r > 1e9 ? 1000000000 : static_cast<int64_t>(r);
}

}  // namespace

void bdf_select_font(GlobalState *st, int family, int height, int16_t *widths, int *code) {
  *code = kBdfOk;
  OutputRecord *r = ensure_output_record(st);
  if (!r) {
    *code = kBdfNoMemory;
    return;
  }
  const int slot = font_slot(family, height);
  if (!r->bdf_font_loaded[slot]) {
    char dir[257];
    installation_directory(st, dir, 256);
    char path[257];
    copy_string(path, dir, 256);
    append_string(path, "/fonts/", 256);
    append_string(path, kFontFiles[slot], 256);
    append_string(path, ".bdf", 256);
    BdfFont *font = nullptr;
    // A path cut at its 256 characters names no font file.
    *code = std::strlen(dir) + std::strlen(kFontFiles[slot]) + 11 > 256 ? kBdfOpenError : bdf_parse(path, &font);
    if (*code != kBdfOk) return;
    r->bdf_fonts[slot] = font;
    r->bdf_font_loaded[slot] = 1;
  }
  r->current_bdf_font = r->bdf_fonts[slot];
  for (int c = 32; c <= 264; ++c) {
    const BdfGlyph *g = bdf_find_glyph(r->current_bdf_font, map_latin_char_code(c, 0, 2));
    const int64_t w = g ? int64_t{g->advance_x} * 10 : 0;
    widths[c - 32] = static_cast<int16_t>(w < -32768 ? -32768 : w > 32767 ? 32767 : w);
  }
}

void bdf_free_fonts(OutputRecord *r) {
  for (int i = 0; i < 12; ++i) {
    bdf_free_font(r->bdf_fonts[i]);
    r->bdf_fonts[i] = nullptr;
    r->bdf_font_loaded[i] = 0;
  }
  r->current_bdf_font = nullptr;
}

void bdf_set_pixel(OutputRecord *r, int device_code, int x, int y) {
  // Graphics windows set their glyph pixels through the screen back end,
  // which is not in this build; a screen inside a transparency group draws
  // as a raster device.
  if (is_screen_window(device_code) || !raster::has_raster(r)) return;
  if (!raster::clip_box(r).contains(x, y)) return;
  uint8_t *p = raster::pixel_at(r, x, y);
  if (r->four_bytes_per_pixel) {
    p[0] = r->colour_rgb[0];
    p[1] = r->colour_rgb[1];
    p[2] = r->colour_rgb[2];
  } else {
    p[0] = r->colour_index;
  }
}

void bdf_draw_glyph(GlobalState *st, int code, int x, int y, int angle, int device_code) {
  OutputRecord *r = st->output_record;
  if (!r || !r->current_bdf_font) return;
  double s, c;
  if (angle == 0) {
    s = 0, c = 1;
  } else if (angle == 90) {
    s = 1, c = 0;
  } else {
    s = std::sin(angle * 3.1415927 / 180);
    c = std::cos(angle * 3.1415927 / 180);
  }
  const BdfFont *font = r->current_bdf_font;
  const BdfGlyph *g = bdf_find_glyph(font, map_latin_char_code(code, 0, 2));
  // A code the font lacks takes its glyph record 32 (the blank in the fonts
  // that come with the library).
  if (!g && font->glyph_count > 32) g = &font->glyphs[32];
  bdf_glyph_bits(g, [&](int64_t k, int64_t row) {
    const int64_t px = x + round_offset(c * static_cast<double>(k) - s * static_cast<double>(row));
    const int64_t py = y - round_offset(s * static_cast<double>(k) + c * static_cast<double>(row));
    if (px < 0 || py < 0 || px > INT32_MAX || py > INT32_MAX) return;
    bdf_set_pixel(r, device_code, static_cast<int>(px), static_cast<int>(py));
  });
}

void bmpfnt(const char *family) {
  GlobalState *st = enter_query("bmpfnt");
  if (!st) return;
  KeepRoutineName keep(st);
  const int d = st->device_code;
  if ((d >= kDevConsole && d < kDevTiff) || d > kDevRasterLast) {
    set_custom_message(st, "Bitmat fonts can only be used for raster output");
    warn(st, 157);
    return;
  }
  const double s = st->plot_to_pixel_scale;
  const double hv = s < 0.3 ? st->char_height * s * 1.2 : st->char_height * s;
  const int h = raster::clamp_trunc(hv);
  const int k = match_keyword(st, family, "COMP+SIMP+HELV", 3);
  if (k == 0) return;
  complx();
  int code = 0;
  bdf_select_font(st, k, h, st->device_font_widths, &code);
  if (code == kBdfNoMemory) {
    set_custom_message(st, "Not enough memory for bitmap font");
    warn(st, 158);
    return;
  }
  if (code == kBdfOpenError) {
    set_custom_message(st, "Open error for bitmap font");
    warn(st, 159);
    return;
  }
  st->font_kind = 3;
  copy_string(st->ps_font_name, family ? family : "", 80);
}

void reselect_bdf_font(GlobalState *st) {
  KeepRoutineName keep(st);
  char family[81];
  copy_string(family, st->ps_font_name, 80);
  bmpfnt(family);
}
