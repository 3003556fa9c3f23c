// BDF bitmap fonts (Glyph Bitmap Distribution Format, text form): the reader
// of the font files and the glyph records it builds.  The files are read
// from the installation directory, so every count, row and line is checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "kernel/state.h"

struct OutputRecord;

struct BdfGlyph {
  char *bitmap;  // hexadecimal rows from BITMAP to ENDCHAR, each ended by a line feed
  int32_t width, height, x_offset, y_offset;  // BBX
  int32_t advance_x, advance_y;               // DWIDTH
  int32_t encoding;                           // ENCODING; -1 when none was given
};

struct BdfFont {
  BdfGlyph *glyphs;
  int32_t point_size, x_resolution, y_resolution;                            // SIZE
  int32_t box_width, box_height, box_x_offset, box_y_offset;                 // FONTBOUNDINGBOX
  int32_t glyph_count;                                                       // glyphs read
};

constexpr int kBdfOk = 0;
constexpr int kBdfOpenError = 1;
constexpr int kBdfNoMemory = 2;

// Limits of the reader: the line length kept, the bitmap text of one glyph,
// and the glyph count a font may announce.
constexpr int kBdfLineMax = 512;
constexpr int kBdfBitmapMax = 1023;
constexpr int kBdfGlyphMax = 65536;

// Reads a font from an open text file into font (zeroed by the caller);
// kBdfOk or kBdfNoMemory.  The glyphs already read stay in font either way.
int bdf_read_font(FILE *file, BdfFont *font);
void bdf_free_font(BdfFont *font);
// The glyph of an encoding, or null.
const BdfGlyph *bdf_find_glyph(const BdfFont *font, int encoding);
// Calls set(k, r) for every set bit of the glyph: k the bit column from the
// BBX x offset on, r the bitmap row counted upwards from the baseline.
template <class Set>
void bdf_glyph_bits(const BdfGlyph *g, Set set) {
  if (!g || !g->bitmap) return;
  int64_t r = int64_t{g->height} + g->y_offset - 1;
  int64_t k = g->x_offset;
  for (const char *p = g->bitmap; *p; ++p) {
    const char c = *p;
    if (c == '\n') {
      --r;
      k = g->x_offset;
      continue;
    }
    int v;
    if (c >= '0' && c <= '9')
      v = c - '0';
    else if (c >= 'A' && c <= 'F')
      v = c - 'A' + 10;
    else
      continue;
    for (int bit = 3; bit >= 0; --bit, ++k)
      if ((v >> bit) & 1) set(k, r);
  }
}

// Fuzzing entry of the reader: parses the bytes as a font file and walks
// every glyph; returns the reader's code.
int bdf_fuzz_entry(const uint8_t *data, size_t size);

// ---- The bitmap fonts of the text output -----------------------------------
// Picks the font file of the family (1 COMP, 2 SIMP, 3 HELV) for the pixel
// height, reads it at its first use and makes it current; fills widths[c - 32]
// for the codes 32..264 in tenths of a pixel.  code 0, 1 open error, 2 no memory.
void bdf_select_font(GlobalState *st, int family, int height, int16_t *widths, int *code);
void bdf_set_pixel(OutputRecord *record, int device_code, int x, int y);
// Releases the fonts kept in the record.
void bdf_free_fonts(OutputRecord *record);
