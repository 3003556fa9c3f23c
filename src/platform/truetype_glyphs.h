// The TrueType glyph reader: the font record (the character map, the glyph
// locations and the glyph data) and the glyph loader that turns a glyph's
// quadratic contours into polylines.  The tables are found with the
// bounds-checked directory reader of truetype_reader.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

struct TrueTypeState {
  uint16_t *short_loca;       // numGlyphs + 1 offsets / 2 (indexToLocFormat 0)
  uint32_t *long_loca;        // numGlyphs + 1 offsets (indexToLocFormat 1)
  uint16_t *end_codes;        // cmap format 4, segCount entries each
  uint16_t *start_codes;
  uint16_t *id_deltas;
  uint16_t *range_offsets;    // idRangeOffset followed by the glyphIdArray
  uint8_t *glyf;              // the whole glyf table
  uint32_t glyf_length;
  uint32_t range_offset_count;
  int16_t index_to_loc_format;
  int16_t height_of_a;        // font units that correspond to the character height
  uint16_t num_glyphs;
  uint16_t cmap_format;
  uint16_t cmap_length;
  uint16_t seg_count;
  uint8_t swap;               // the host is little-endian (values are assembled big-endian)
};

// Result codes of the reader.
enum TtfCode {
  kTtfCodeOk = 0,
  kTtfCodeOpen = 1,
  kTtfCodeMemory = 2,
  kTtfCodeRead = 3,           // a read error, or glyph data that do not fit their table
  kTtfCodeNoMicrosoftCmap = 4,
  kTtfCodeCmapFormat = 5,
  kTtfCodeOverflow = 6,       // more points than the capacity
  kTtfCodeNoContours = 7,     // a component without contours of its own
  kTtfCodeGlyphIndex = 8,
  kTtfCodeMissingCmap = 11,   // 11..15 missing cmap, loca, head, maxp, glyf
  kTtfCodeBadCmap = 21,       // 21..24 bad size of cmap, loca, head, maxp
};

// Where the font's bytes come from: an open file or a buffer.
struct TtfSource {
  FILE *file;
  const uint8_t *data;
  uint64_t size;
};

// The points of a glyph: with capacity 0 only counted.  Points are plot
// units relative to the glyph origin, y upwards; each contour is closed by
// a copy of its first point.
struct TtfOutline {
  double *xs, *ys;
  int capacity;
  int points;
  int *contour_counts;
  int contour_capacity;
  int contours;
};

// Reads a font into a new record; returns a code and the record (null on
// failure).  The record is freed with ttf_release.
TrueTypeState *ttf_read_font(const TtfSource *source, int swap, int *code);
// Reads a table record's bytes from the source into new memory.
uint8_t *ttf_read_table(const struct TtfTableRef *table, const TtfSource *source, int *code);
int ttf_parse_cmap(TrueTypeState *tt, const uint8_t *cmap, uint32_t length);
// Glyph index of a character code in the coding, -1 outside the font.
int ttf_code_to_glyph(const TrueTypeState *tt, int code, int coding);
// Loads the glyph of a code at the height: counts (capacity 0) or fills the outline.
int ttf_load_glyph(TrueTypeState *tt, int code, int height, int coding, TtfOutline *out);
void ttf_release(TrueTypeState *tt);
