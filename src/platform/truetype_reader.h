// A small reader of the metric tables of TrueType (and OpenType) font files:
// head, hhea, maxp, hmtx and a format-4 cmap.  It reads from a caller-owned
// buffer and checks every offset against the buffer's size, so malformed
// files are refused or give zero widths, never a read outside the buffer.
#pragma once

#include <cstddef>
#include <cstdint>

struct TtfMetrics {
  const uint8_t *data;  // the font file (not owned)
  size_t size;
  uint16_t units_per_em;
  int16_t ascender;     // hhea, font units
  int16_t descender;    // hhea, negative below the baseline
  int16_t line_gap;
  uint16_t num_glyphs;  // maxp
  uint16_t num_hmetrics;
  uint32_t hmtx_offset;  // hmtx table: num_hmetrics (advance, lsb) pairs, then lsbs
  uint32_t hmtx_length;
  uint32_t cmap_offset;  // the chosen format-4 subtable; 0 when the font has none
  uint32_t cmap_length;
  uint8_t cmap_symbol;   // 1 when the subtable is the symbol encoding (3, 0)
};

// Result codes of ttf_read_metrics.
enum TtfStatus {
  kTtfOk = 0,
  kTtfTooShort = 1,      // shorter than the table directory says
  kTtfBadDirectory = 2,  // not a font file, or a table outside the file
  kTtfMissingTable = 3,  // head, hhea, maxp or hmtx missing or too short
  kTtfBadValues = 4,     // units per em or metric counts out of range
};

// Reads the metric tables of the font in data[0..size).  The result refers
// to data, which must outlive it.  A font without a usable format-4 cmap is
// accepted (every code then maps to glyph 0).
int ttf_read_metrics(const uint8_t *data, size_t size, TtfMetrics *out);

// Glyph index of a Unicode code point through the format-4 cmap; 0 (the
// missing glyph) when the code is not mapped.  For a symbol cmap, codes
// below 256 are also looked up at 0xF000 + code.
uint16_t ttf_glyph_index(const TtfMetrics *m, uint32_t code);

// Advance width of a glyph in font units (glyphs past the last long metric
// take its advance); 0 when the table cannot give one.
int ttf_advance_width(const TtfMetrics *m, uint16_t glyph);

// ---- The table directory and bounded reads, shared with the glyph reader ----
// Big-endian values at pos of data[0..size); 0 for any value not wholly inside.
uint16_t ttf_be16(const uint8_t *data, size_t size, uint64_t pos);
uint32_t ttf_be32(const uint8_t *data, size_t size, uint64_t pos);
uint32_t ttf_tag(const char *name);

struct TtfTableRef {
  uint32_t offset;  // from the start of the file
  uint32_t length;
};

// Results of ttf_find_table.
enum TtfTableStatus { kTtfTableFound = 0, kTtfTableMissing = 1, kTtfTableOutside = 2 };

// Looks a table up in the directory held in dir[0..dir_size) (the offset
// table and the table records, as at the start of the file); a table whose
// extent lies outside a file of file_size bytes is reported as outside.
int ttf_find_table(const uint8_t *dir, size_t dir_size, uint64_t file_size, uint32_t tag, TtfTableRef *ref);

// Fuzzing entry: reads a buffer as a font and queries the cmap and advances
// for a spread of code points.  Returns the status of ttf_read_metrics.
int ttf_fuzz_entry(const uint8_t *data, size_t size);
