// Metric tables of TrueType font files, read with bounds checks throughout.
#include "platform/truetype_reader.h"

// Decodes the big-endian tables of a font held in memory and answers glyph and width queries from
// them. ttf_read_metrics comes first: it finds the tables through ttf_find_table, stores their
// offsets and key values in a TtfMetrics, and picks one character map. ttf_glyph_index then turns
// a code into a glyph through that map, and ttf_advance_width turns the glyph into a width. The
// table reads go through ttf_be16 and ttf_be32, which give 0 past the end, so a 0 may mean a short
// buffer as well as a stored zero.
uint16_t ttf_be16(const uint8_t *d, size_t size, uint64_t pos) {
  // pos is compared with size before the subtraction, which would otherwise wrap. With size 10,
  // pos 8 reads the last two bytes and pos 9 gives 0.
  if (!d || pos > size || size - pos < 2) return 0;
  return static_cast<uint16_t>((d[pos] << 8) | d[pos + 1]);
}

uint32_t ttf_be32(const uint8_t *d, size_t size, uint64_t pos) {
  if (!d || pos > size || size - pos < 4) return 0;
  // The bytes are widened to unsigned before the shift, since a byte of 0x80 or more shifted by 24
  // does not fit a signed int.
  return (static_cast<uint32_t>(d[pos]) << 24) | (static_cast<uint32_t>(d[pos + 1]) << 16) |
         (static_cast<uint32_t>(d[pos + 2]) << 8) | d[pos + 3];
}

uint32_t ttf_tag(const char *t) {
  // Going through uint8_t keeps a negative char from spreading its sign over the other letters.
  // Exactly four characters are read, and the result compares equal to ttf_be32 of the same four
  // bytes.
  return (static_cast<uint32_t>(static_cast<uint8_t>(t[0])) << 24) |
         (static_cast<uint32_t>(static_cast<uint8_t>(t[1])) << 16) |
         (static_cast<uint32_t>(static_cast<uint8_t>(t[2])) << 8) | static_cast<uint8_t>(t[3]);
}

int ttf_find_table(const uint8_t *dir, size_t dir_size, uint64_t file_size, uint32_t want, TtfTableRef *ref) {
  const int num_tables = ttf_be16(dir, dir_size, 4);
  for (int i = 0; i < num_tables; ++i) {
    // Records of 16 bytes follow a 12-byte header: record 2 starts at 44 and needs a directory of
    // at least 60 bytes.
    uint64_t rec = 12 + 16 * static_cast<uint64_t>(i);
    if (rec + 16 > dir_size) break;
    if (ttf_be32(dir, dir_size, rec) != want) continue;
    uint64_t offset = ttf_be32(dir, dir_size, rec + 8), length = ttf_be32(dir, dir_size, rec + 12);
    // The length is held against what is left after offset, so the sum is never formed. In a file
    // of 1000 bytes, offset 900 with length 100 passes and 101 does not. ref stays untouched on
    // this path.
    if (offset > file_size || length > file_size - offset) return kTtfTableOutside;
    ref->offset = static_cast<uint32_t>(offset);
    ref->length = static_cast<uint32_t>(length);
    return kTtfTableFound;
  }
  return kTtfTableMissing;
}

namespace {

uint16_t u16(const uint8_t *d, size_t size, uint64_t pos) { return ttf_be16(d, size, pos); }

int16_t s16(const uint8_t *d, size_t size, uint64_t pos) { return static_cast<int16_t>(u16(d, size, pos)); }

uint32_t u32(const uint8_t *d, size_t size, uint64_t pos) { return ttf_be32(d, size, pos); }

uint32_t tag(const char *t) { return ttf_tag(t); }

using TableRef = TtfTableRef;

// Finds a table in the directory; its extent is known to lie inside the file.
bool find_table(const uint8_t *d, size_t size, uint32_t want, TableRef *ref) {
  // The whole buffer serves as directory and file at once, and a table lying outside it counts as
  // not found.
  return ttf_find_table(d, size, size, want, ref) == kTtfTableFound;
}

// Checks a format-4 subtable at table_offset + sub within the cmap table and
// returns its length, 0 when unusable.
uint32_t format4_length(const uint8_t *d, size_t size, const TableRef &cmap, uint32_t sub) {
  // The fixed part takes 16 bytes: 14 of header and a 2-byte pad between the end codes and the
  // start codes.
  if (sub >= cmap.length || cmap.length - sub < 16) return 0;
  uint64_t at = static_cast<uint64_t>(cmap.offset) + sub;
  if (u16(d, size, at) != 4) return 0;
  uint32_t length = u16(d, size, at + 2);
  // Some fonts give a length past the table's end; use what is really there.
  if (length > cmap.length - sub) length = cmap.length - sub;
  uint32_t seg_x2 = u16(d, size, at + 6);
  if (seg_x2 == 0 || seg_x2 % 2 != 0) return 0;
  // Four arrays of seg_x2 bytes follow, so 4 segments (seg_x2 = 8) need 16 + 32 = 48 bytes.
  // lookup_format4 relies on this and does not check the arrays again.
  if (16 + 4 * static_cast<uint64_t>(seg_x2) > length) return 0;
  return length;
}

}  // namespace

int ttf_read_metrics(const uint8_t *data, size_t size, TtfMetrics *out) {
  *out = TtfMetrics{};
  if (!data || size < 12) return kTtfTooShort;
  uint32_t version = u32(data, size, 0);
  if (version != 0x00010000u && version != tag("true") && version != tag("OTTO")) return kTtfBadDirectory;
  int num_tables = u16(data, size, 4);
  if (num_tables == 0) return kTtfBadDirectory;
  if (12 + 16 * static_cast<uint64_t>(num_tables) > size) return kTtfTooShort;

  TableRef head{}, hhea{}, maxp{}, hmtx{}, cmap{};
  // The least lengths cover the fields read below: hhea is read up to byte 35, maxp up to byte 5.
  if (!find_table(data, size, tag("head"), &head) || head.length < 54 ||
      !find_table(data, size, tag("hhea"), &hhea) || hhea.length < 36 ||
      !find_table(data, size, tag("maxp"), &maxp) || maxp.length < 6 ||
      !find_table(data, size, tag("hmtx"), &hmtx))
    return kTtfMissingTable;

  out->data = data;
  out->size = size;
  out->units_per_em = u16(data, size, head.offset + 18);
  out->ascender = s16(data, size, hhea.offset + 4);
  out->descender = s16(data, size, hhea.offset + 6);
  out->line_gap = s16(data, size, hhea.offset + 8);
  out->num_hmetrics = u16(data, size, hhea.offset + 34);
  out->num_glyphs = u16(data, size, maxp.offset + 4);
  out->hmtx_offset = hmtx.offset;
  out->hmtx_length = hmtx.length;
  // Each long metric takes 4 bytes, so 100 of them need an hmtx of at least 400. On failure the
  // record is cleared again, which makes later queries return 0.
  if (out->units_per_em < 16 || out->units_per_em > 16384 || out->num_hmetrics == 0 ||
      4 * static_cast<uint64_t>(out->num_hmetrics) > hmtx.length) {
    *out = TtfMetrics{};
    return kTtfBadValues;
  }

  if (find_table(data, size, tag("cmap"), &cmap) && cmap.length >= 4) {
    int n = u16(data, size, cmap.offset + 2);
    // Preference: Windows Unicode BMP, Unicode platform, Windows symbol.
    int best_rank = 0;
    for (int i = 0; i < n; ++i) {
      uint64_t rec = 4 + 8 * static_cast<uint64_t>(i);
      if (rec + 8 > cmap.length) break;
      uint16_t platform = u16(data, size, cmap.offset + rec);
      uint16_t encoding = u16(data, size, cmap.offset + rec + 2);
      uint32_t sub = u32(data, size, cmap.offset + rec + 4);
      int rank = (platform == 3 && encoding == 1) ? 3 : platform == 0 ? 2 : (platform == 3 && encoding == 0) ? 1 : 0;
      // Only a strictly better rank gets through, so the first of two equal records stays.
      if (rank <= best_rank) continue;
      uint32_t length = format4_length(data, size, cmap, sub);
      // The rank rises only after the subtable has proved usable; a broken Windows map therefore
      // does not shut out a sound Unicode one.
      if (length == 0) continue;
      best_rank = rank;
      out->cmap_offset = cmap.offset + sub;
      out->cmap_length = length;
      out->cmap_symbol = rank == 1;
    }
  }
  return kTtfOk;
}

namespace {

uint16_t lookup_format4(const TtfMetrics *m, uint32_t code) {
  if (code > 0xFFFF || m->cmap_length == 0) return 0;
  const uint8_t *d = m->data;
  const size_t size = m->size;
  const uint64_t base = m->cmap_offset;
  const uint64_t end = base + m->cmap_length;
  const uint32_t seg_x2 = u16(d, size, base + 6);
  // With seg_x2 = 8 the arrays start at 14, 24, 32 and 40 from the subtable's start.
  const uint64_t ends = base + 14, starts = ends + seg_x2 + 2, deltas = starts + seg_x2,
                 ranges = deltas + seg_x2;
  // Binary search for the first segment whose end code is at least code.
  uint32_t lo = 0, hi = seg_x2 / 2;
  while (lo < hi) {
    uint32_t mid = (lo + hi) / 2;
    if (u16(d, size, ends + 2 * mid) < code) lo = mid + 1;
    else hi = mid;
  }
  if (lo >= seg_x2 / 2) return 0;
  uint16_t start = u16(d, size, starts + 2 * lo);
  if (code < start) return 0;
  uint16_t delta = u16(d, size, deltas + 2 * lo);
  uint16_t range = u16(d, size, ranges + 2 * lo);
  uint32_t glyph;
  if (range == 0) {
    // The sum wraps at 65536, which lets delta act as a negative number: code 65 with delta 0xFFE3
    // gives glyph 36.
    glyph = (code + delta) & 0xFFFF;
  } else {
    // The range value counts bytes from its own slot in the array. For start 65, code 67 and range
    // 10 the glyph lies 14 bytes past that slot.
    uint64_t at = ranges + 2 * lo + range + 2 * static_cast<uint64_t>(code - start);
    if (at + 2 > end) return 0;
    glyph = u16(d, size, at);
    // A stored 0 means no glyph and must stay 0; adding delta would turn it into a real one.
    if (glyph != 0) glyph = (glyph + delta) & 0xFFFF;
  }
  if (glyph >= m->num_glyphs) return 0;
  return static_cast<uint16_t>(glyph);
}

}  // namespace

uint16_t ttf_glyph_index(const TtfMetrics *m, uint32_t code) {
  if (!m || !m->data) return 0;
  uint16_t g = lookup_format4(m, code);
  if (g == 0 && m->cmap_symbol && code < 256) g = lookup_format4(m, 0xF000 + code);
  return g;
}

int ttf_advance_width(const TtfMetrics *m, uint16_t glyph) {
  if (!m || !m->data || m->num_hmetrics == 0) return 0;
  uint32_t index = glyph < m->num_hmetrics ? glyph : m->num_hmetrics - 1u;
  uint64_t at = static_cast<uint64_t>(m->hmtx_offset) + 4 * static_cast<uint64_t>(index);
  // Only the two bytes of the advance must lie in the table, not the bearing after them.
  if (4 * static_cast<uint64_t>(index) + 2 > m->hmtx_length) return 0;
  return u16(m->data, m->size, at);
}

int ttf_fuzz_entry(const uint8_t *data, size_t size) {
  TtfMetrics m;
  int status = ttf_read_metrics(data, size, &m);
  if (status != kTtfOk) return status;
  // The last probe lies just past 16 bits, which lookup_format4 refuses.
  static const uint32_t probes[] = {0, 32, 65, 97, 196, 255, 0x391, 0x410, 0x20AC, 0xF041, 0xFFFF, 0x10000};
  unsigned sum = 0;
  for (uint32_t code : probes) sum += static_cast<unsigned>(ttf_advance_width(&m, ttf_glyph_index(&m, code)));
  for (uint32_t g = 0; g < 300; ++g) sum += static_cast<unsigned>(ttf_advance_width(&m, static_cast<uint16_t>(g)));
  sum += static_cast<unsigned>(ttf_advance_width(&m, 0xFFFF));
  // The volatile store uses the sum, so the compiler cannot drop the queries.
  volatile unsigned sink = sum;
  (void)sink;
  return status;
}
