// The TrueType glyph reader: the font record (cmap, loca, head, maxp and
// glyf read from a file or a buffer), the glyph loader with its
// quadratic-contour flattening, shared by the text subsystem's ttfont and the
// platform layer's text drawing.
//
// Every offset, count and length taken from the file is checked against the
// table it points into: a glyph whose data do not fit its table is reported
// and draws nothing.
#include "platform/truetype_glyphs.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/truetype_reader.h"

namespace {

// The most points one glyph may flatten to (a bound far above any real
// glyph, so that counts of a damaged font cannot overflow).
constexpr int64_t kMaxGlyphPoints = 4000000;
// The largest font file read.
constexpr uint64_t kMaxTableBytes = 1ull << 30;

// ---- Bounded reads in one table -------------------------------------------------

struct TtfCursor {
  const uint8_t *data;
  // pos never passes end, which the subtractions in the readers rely on.
  size_t end;     // reads stop here
  size_t pos;
  // Stays set once a read fails. Failed reads return 0, so a caller can make a run of reads and
  // test this once before it uses the values.
  bool bad;       // a read went past the end
};

uint8_t read_u8(TtfCursor *c) {
  if (c->pos >= c->end) {
    c->bad = true;
    return 0;
  }
  return c->data[c->pos++];
}

uint16_t read_u16(TtfCursor *c) {
  // The test for end < 2 comes first, because end - 2 would wrap around to a huge value on a tiny
  // range.
  if (c->end < 2 || c->pos > c->end - 2) {
    c->bad = true;
    // A lone last byte is given up too, so reads after a failed one fail as well instead of
    // resuming at a wrong place.
    c->pos = c->end;
    return 0;
  }
  uint16_t v = static_cast<uint16_t>((c->data[c->pos] << 8) | c->data[c->pos + 1]);
  c->pos += 2;
  return v;
}

int16_t read_s16(TtfCursor *c) { return static_cast<int16_t>(read_u16(c)); }

// A 2.14 fixed-point value: the integer part v >> 14 plus the fraction.
double read_f2dot14(TtfCursor *c) {
  // The shift keeps the sign and the fraction is added upwards: 0x6000 gives 1 + 0.5 = 1.5, and
  // 0xE000 gives -1 + 0.5 = -0.5.
  int v = read_s16(c);
  float f = static_cast<float>(v >> 14) + static_cast<float>(v & 0x3FFF) / 16384.0f;
  return static_cast<double>(f);
}

void skip(TtfCursor *c, size_t n) {
  if (n > c->end - c->pos) {
    c->bad = true;
    c->pos = c->end;
    return;
  }
  c->pos += n;
}

// ---- Reading the font -----------------------------------------------------------------

bool read_at(const TtfSource *s, uint64_t offset, uint64_t length, uint8_t *out) {
  // Written as a subtraction, because offset + length could overflow.
  if (offset > s->size || length > s->size - offset) return false;
  if (s->data) {
    std::memcpy(out, s->data + offset, static_cast<size_t>(length));
    return true;
  }
  // fseek takes a long, which has 32 bits on some platforms.
  if (!s->file || offset > static_cast<uint64_t>(LONG_MAX)) return false;
  if (std::fseek(s->file, static_cast<long>(offset), SEEK_SET) != 0) return false;
  return std::fread(out, 1, static_cast<size_t>(length), s->file) == length;
}

// Glyph extent [start, end) in glyf of glyph index i; false when the loca
// entries do not fit the glyf table.
bool glyph_extent(const TrueTypeState *tt, int i, size_t *start, size_t *end) {
  uint64_t a, b;
  // Entry i + 1 exists for the last glyph too, since ttf_read_font loads one entry more than there
  // are glyphs.
  if (tt->index_to_loc_format != 0) {
    a = tt->long_loca[i];
    b = tt->long_loca[i + 1];
  } else {
    // The short format stores half the offset, so an entry of 50 means byte 100.
    a = 2ull * tt->short_loca[i];
    b = 2ull * tt->short_loca[i + 1];
  }
  if (b < a || b > tt->glyf_length) return false;
  *start = static_cast<size_t>(a);
  *end = static_cast<size_t>(b);
  return true;
}

// Height of A: yMax of the glyph of code 65.
int16_t height_of_a(const TrueTypeState *tt) {
  // Coding 1 leaves the code as it is, without the remapping of the internal codes.
  int i = ttf_code_to_glyph(tt, 65, 1);
  if (i < 0) i = 0;
  size_t start, end;
  // Index 0 may have been forced above, so a font without glyphs is tested for. The 10 bytes are
  // the contour count and the four bounds, of which yMax is the last, at offset 8.
  if (tt->num_glyphs == 0 || !glyph_extent(tt, i, &start, &end) || end - start < 10) return 0;
  TtfCursor c{tt->glyf, end, start + 8, false};
  return read_s16(&c);
}

// ---- Flattening --------------------------------------------------------------------

struct Flattener {
  TtfOutline *out;
  // Goes on counting past the capacity, so the caller learns the full size and can tell that the
  // points did not fit.
  int64_t count;      // points emitted so far (all contours)
  int segments;       // points per quadratic segment
  // False in a pass that only counts the points.
  bool collect;
};

void emit(Flattener *f, double x, double y) {
  if (f->collect && f->count < f->out->capacity) {
    f->out->xs[f->count] = x;
    f->out->ys[f->count] = y;
  }
  f->count += 1;
}

// Emits n - 1 points and leaves out the start, which the contour has emitted already. With 5
// segments t runs through 0.25, 0.5, 0.75 and 1, so the last point is the end of the curve. The
// counting pass adds the same n - 1, which keeps the two passes in step.
void emit_curve(Flattener *f, double x0, double y0, double cx, double cy, double tx, double ty) {
  const int n = f->segments;
  if (!f->collect) {
    f->count += n - 1;
    return;
  }
  for (int j = 1; j <= n - 1; ++j) {
    double t = static_cast<double>(j) / (n - 1), u = 1.0 - t;
    emit(f, u * u * x0 + 2 * u * t * cx + t * t * tx, u * u * y0 + 2 * u * t * cy + t * t * ty);
  }
}

// One contour of raw points: on-curve points joined straight, off-curve
// points as controls of quadratic segments (with the implied on-curve
// midpoints), closed back to its start.
void flatten_contour(Flattener *f, const double *xs, const double *ys, const uint8_t *on, int m) {
  if (m <= 0) return;
  double sx, sy;
  int first;
  // The contour needs a start on the curve: the first point, else the last one, which is then
  // taken off the list, else the midpoint between the two.
  if (on[0]) {
    sx = xs[0];
    sy = ys[0];
    first = 1;
  } else if (on[m - 1]) {
    sx = xs[m - 1];
    sy = ys[m - 1];
    first = 0;
    --m;
  } else {
    sx = (xs[m - 1] + xs[0]) / 2.0;
    sy = (ys[m - 1] + ys[0]) / 2.0;
    first = 0;
  }
  emit(f, sx, sy);
  double px = sx, py = sy, cx = 0.0, cy = 0.0;
  bool previous_on = true;
  for (int i = first; i <= m; ++i) {
    // After the last point the contour returns to its start.
    const bool closing = i == m;
    const double qx = closing ? sx : xs[i], qy = closing ? sy : ys[i];
    const bool q_on = closing || on[i];
    // A control point is pending. If this point is off the curve too, the curve ends at the
    // implied midpoint and this point becomes the next control: controls (10, 0) and (20, 10) meet
    // at (15, 5).
    if (!previous_on) {
      double tx = q_on ? qx : (cx + qx) / 2.0, ty = q_on ? qy : (cy + qy) / 2.0;
      emit_curve(f, px, py, cx, cy, tx, ty);
      px = tx;
      py = ty;
      if (!q_on) {
        cx = qx;
        cy = qy;
      }
    } else if (!q_on) {
      cx = qx;
      cy = qy;
    } else {
      // On the closing step this emits the start once more. A closing curve ends there as well, so
      // the last point of a contour repeats its first.
      emit(f, qx, qy);
      px = qx;
      py = qy;
    }
    previous_on = q_on;
  }
}

// ---- Simple glyphs ---------------------------------------------------------------------

// Loads the simple glyph in glyf[start, end) after the points and contours
// gathered so far.
int load_simple_glyph(const TrueTypeState *tt, size_t start, size_t end, Flattener *f) {
  TtfCursor c{tt->glyf, end, start, false};
  const int k = read_s16(&c);
  // A negative count marks a composite glyph. It is refused here, so components cannot contain
  // further composites and the loading cannot recurse.
  if (k <= 0) return kTtfCodeNoContours;
  // Steps over the glyph's bounds, four 16-bit values.
  skip(&c, 8);
  int32_t *ends = static_cast<int32_t *>(std::malloc(sizeof(int32_t) * static_cast<size_t>(k)));
  if (!ends) return kTtfCodeMemory;
  int previous = -1;
  for (int i = 0; i < k; ++i) {
    ends[i] = read_u16(&c);
    // The end points must rise strictly, which gives each contour at least one point and makes the
    // last entry the largest index.
    if (ends[i] <= previous) c.bad = true;
    previous = ends[i];
  }
  // Tested before the last entry is used as a size. From here on n lies between 1 and 65536.
  if (c.bad) {
    std::free(ends);
    return kTtfCodeRead;
  }
  const int n = ends[k - 1] + 1;
  // Reads the length of the instructions and steps over them, since they are not executed.
  skip(&c, read_u16(&c));
  double *xs = static_cast<double *>(std::malloc(sizeof(double) * static_cast<size_t>(n)));
  double *ys = static_cast<double *>(std::malloc(sizeof(double) * static_cast<size_t>(n)));
  uint8_t *flags = static_cast<uint8_t *>(std::malloc(static_cast<size_t>(n)));
  uint8_t *on = static_cast<uint8_t *>(std::malloc(static_cast<size_t>(n)));
  int code = kTtfCodeOk;
  if (!xs || !ys || !flags || !on) code = kTtfCodeMemory;
  // Flags, each with an optional repeat count that must stay inside the
  // glyph's points.
  for (int i = 0; code == kTtfCodeOk && i < n && !c.bad;) {
    uint8_t flag = read_u8(&c);
    int repeat = (flag & 8) ? read_u8(&c) : 0;
    // A flag covers repeat + 1 points. With 10 points and i = 8, a repeat of 1 fills the rest and
    // a repeat of 2 is an error.
    if (repeat >= n - i) {
      c.bad = true;
      break;
    }
    for (int r = 0; r <= repeat; ++r) flags[i++] = flag;
  }
  // Coordinates: short deltas (bit 1 or 2) signed by bit 4 or 5, else a
  // 16-bit delta unless the same-value bit repeats the previous value.
  for (int axis = 0; code == kTtfCodeOk && axis < 2 && !c.bad; ++axis) {
    // All x deltas come before all y deltas, so one loop serves both with different flag bits.
    const uint8_t short_bit = axis == 0 ? 2 : 4, same_bit = axis == 0 ? 16 : 32;
    double *v = axis == 0 ? xs : ys;
    int64_t value = 0;
    for (int i = 0; i < n && !c.bad; ++i) {
      const uint8_t flag = flags[i];
      if (flag & short_bit) {
        int d = read_u8(&c);
        // For a short delta the same-value bit is the sign instead: byte 5 adds 5 with the bit set
        // and subtracts 5 without it.
        value += (flag & same_bit) ? d : -d;
      } else if (!(flag & same_bit)) {
        value += read_s16(&c);
      }
      v[i] = static_cast<double>(value);
    }
  }
  // A failed read may leave the arrays partly filled, so this has to come before they are used.
  if (code == kTtfCodeOk && c.bad) code = kTtfCodeRead;
  if (code == kTtfCodeOk) {
    for (int i = 0; i < n; ++i) on[i] = flags[i] & 1;
    // The step sets first from the contour just finished before i moves on, so the order of the
    // two expressions matters.
    for (int i = 0, first = 0; i < k; first = ends[i] + 1, ++i) {
      const int64_t before = f->count;
      flatten_contour(f, xs + first, ys + first, on + first, ends[i] - first + 1);
      // Tested after each contour, so the count stays far below the int range that the point
      // counts are stored in.
      if (f->count > kMaxGlyphPoints) {
        code = kTtfCodeOverflow;
        break;
      }
      // Contours without room are still counted below, which lets ttf_load_glyph report that they
      // did not fit.
      if (f->collect && f->out->contours < f->out->contour_capacity)
        f->out->contour_counts[f->out->contours] = static_cast<int>(f->count - before);
      f->out->contours += 1;
    }
  }
  std::free(ends);
  std::free(xs);
  std::free(ys);
  std::free(flags);
  std::free(on);
  return code;
}

}  // namespace

// ---- The font record --------------------------------------------------------------

void ttf_release(TrueTypeState *tt) {
  if (!tt) return;
  std::free(tt->short_loca);
  std::free(tt->long_loca);
  std::free(tt->end_codes);
  std::free(tt->start_codes);
  std::free(tt->id_deltas);
  std::free(tt->range_offsets);
  std::free(tt->glyf);
  std::free(tt);
}

// The caller frees the returned bytes. On failure the result is null and code holds the reason.
uint8_t *ttf_read_table(const TtfTableRef *table, const TtfSource *source, int *code) {
  if (table->length > kMaxTableBytes) {
    *code = kTtfCodeRead;
    return nullptr;
  }
  // At least one byte is asked for, since malloc(0) may return null and would look like a lack of
  // memory.
  uint8_t *bytes = static_cast<uint8_t *>(std::malloc(table->length > 0 ? table->length : 1));
  if (!bytes) {
    *code = kTtfCodeMemory;
    return nullptr;
  }
  if (!read_at(source, table->offset, table->length, bytes)) {
    std::free(bytes);
    *code = kTtfCodeRead;
    return nullptr;
  }
  *code = kTtfCodeOk;
  return bytes;
}

int ttf_parse_cmap(TrueTypeState *tt, const uint8_t *cmap, uint32_t length) {
  const int n = ttf_be16(cmap, length, 2);
  uint64_t sub = 0;
  bool found = false;
  for (int i = 0; i < n; ++i) {
    const uint64_t rec = 4 + 8 * static_cast<uint64_t>(i);
    if (rec + 8 > length) break;
    // Platform 3 with encoding 1 is the Windows table for Unicode. The first such record is taken.
    if (ttf_be16(cmap, length, rec) == 3 && ttf_be16(cmap, length, rec + 2) == 1) {
      sub = ttf_be32(cmap, length, rec + 4);
      found = true;
      break;
    }
  }
  if (!found) return kTtfCodeNoMicrosoftCmap;
  if (sub + 14 > length) return kTtfCodeBadCmap;
  if (ttf_be16(cmap, length, sub) != 4) return kTtfCodeCmapFormat;
  uint32_t sub_length = ttf_be16(cmap, length, sub + 2);
  // The field holds twice the number of segments.
  const uint32_t segs = ttf_be16(cmap, length, sub + 6) / 2u;
  // The four arrays must lie inside the subtable, and the subtable inside
  // the table; a length field past the table is cut to the table.
  if (sub_length > length - sub) sub_length = static_cast<uint32_t>(length - sub);
  // The 16 bytes are the 14-byte header and the 2-byte pad after the end codes, and the four
  // arrays take 8 bytes per segment. With 3 segments that is 40, so a subtable of 60 bytes leaves
  // 20 bytes, or 10 glyph ids.
  const uint64_t arrays = 16 + 8 * static_cast<uint64_t>(segs);
  if (segs == 0 || arrays > sub_length) return kTtfCodeBadCmap;
  const uint32_t glyph_ids = static_cast<uint32_t>((sub_length - arrays) / 2);
  tt->cmap_format = 4;
  tt->cmap_length = static_cast<uint16_t>(sub_length);
  tt->seg_count = static_cast<uint16_t>(segs);
  // Range offsets and glyph ids go into one array, because a range offset counts from its own
  // place onwards into the ids behind it.
  tt->range_offset_count = segs + glyph_ids;
  tt->end_codes = static_cast<uint16_t *>(std::malloc(2 * segs));
  tt->start_codes = static_cast<uint16_t *>(std::malloc(2 * segs));
  tt->id_deltas = static_cast<uint16_t *>(std::malloc(2 * segs));
  tt->range_offsets = static_cast<uint16_t *>(std::malloc(2 * static_cast<size_t>(tt->range_offset_count)));
  if (!tt->end_codes || !tt->start_codes || !tt->id_deltas || !tt->range_offsets) {
    std::free(tt->end_codes);
    std::free(tt->start_codes);
    std::free(tt->id_deltas);
    std::free(tt->range_offsets);
    // Set to null so that ttf_release, which the caller runs on failure, does not free them again.
    tt->end_codes = tt->start_codes = tt->id_deltas = tt->range_offsets = nullptr;
    return kTtfCodeMemory;
  }
  const uint64_t ends = sub + 14, starts = ends + 2 * segs + 2, deltas = starts + 2 * segs, ranges = deltas + 2 * segs;
  for (uint32_t i = 0; i < segs; ++i) {
    tt->end_codes[i] = ttf_be16(cmap, length, ends + 2 * i);
    tt->start_codes[i] = ttf_be16(cmap, length, starts + 2 * i);
    tt->id_deltas[i] = ttf_be16(cmap, length, deltas + 2 * i);
  }
  for (uint32_t i = 0; i < tt->range_offset_count; ++i) tt->range_offsets[i] = ttf_be16(cmap, length, ranges + 2 * i);
  return kTtfCodeOk;
}

// Returns a record that the caller must give to ttf_release, or null with the reason in code. The
// directory is checked first, then head and maxp are read, since their values decide how loca is
// read.
TrueTypeState *ttf_read_font(const TtfSource *source, int swap, int *code) {
  *code = kTtfCodeOk;
  // The offset table and the table records.
  uint8_t header[12];
  if (!read_at(source, 0, 12, header)) {
    *code = kTtfCodeRead;
    return nullptr;
  }
  const int num_tables = ttf_be16(header, 12, 4);
  const size_t dir_size = 12 + 16 * static_cast<size_t>(num_tables);
  uint8_t *dir = static_cast<uint8_t *>(std::malloc(dir_size));
  if (!dir) {
    *code = kTtfCodeMemory;
    return nullptr;
  }
  if (!read_at(source, 0, dir_size, dir)) {
    std::free(dir);
    *code = kTtfCodeRead;
    return nullptr;
  }
  static const char *const kTags[5] = {"cmap", "loca", "head", "maxp", "glyf"};
  TtfTableRef refs[5] = {};
  int status[5];
  for (int i = 0; i < 5; ++i) status[i] = ttf_find_table(dir, dir_size, source->size, ttf_tag(kTags[i]), &refs[i]);
  std::free(dir);
  // The checks in order, a later failure replacing an earlier one.
  int check = kTtfCodeOk;
  // The codes of missing tables follow the order of kTags, so with several missing the last one is
  // reported.
  for (int i = 0; i < 5; ++i)
    if (status[i] == kTtfTableMissing) check = kTtfCodeMissingCmap + i;
  // The fixed lengths also make the later reads at fixed offsets in head and maxp fit their
  // buffers.
  if (status[2] == kTtfTableFound && refs[2].length != 54) check = 23;
  if (status[3] == kTtfTableFound && refs[3].length != 32) check = 24;
  if (check == kTtfCodeOk)
    for (int i = 0; i < 5; ++i)
      if (status[i] == kTtfTableOutside) check = kTtfCodeRead;
  if (check != kTtfCodeOk) {
    *code = check;
    return nullptr;
  }

  // Zeroed memory leaves every table pointer null, so the fail label can release the record at any
  // stage.
  TrueTypeState *tt = static_cast<TrueTypeState *>(std::calloc(1, sizeof(TrueTypeState)));
  if (!tt) {
    *code = kTtfCodeMemory;
    return nullptr;
  }
  tt->swap = static_cast<uint8_t>(swap);
  int units_per_em = 0;
  {
    uint8_t *head = ttf_read_table(&refs[2], source, code);
    if (!head) goto fail;
    tt->index_to_loc_format = static_cast<int16_t>(ttf_be16(head, 54, 50));
    units_per_em = ttf_be16(head, 54, 18);
    std::free(head);
    uint8_t *maxp = ttf_read_table(&refs[3], source, code);
    if (!maxp) goto fail;
    tt->num_glyphs = ttf_be16(maxp, 32, 4);
    std::free(maxp);
  }
  {
    // The extra entry marks the end of the last glyph.
    const uint32_t entries = tt->num_glyphs + 1u;
    const uint32_t width = tt->index_to_loc_format != 0 ? 4 : 2;
    // A loca table that is too short is refused, so any glyph index below num_glyphs can be looked
    // up without a further test.
    if (refs[1].length < static_cast<uint64_t>(entries) * width) {
      *code = 22;
      goto fail;
    }
    uint8_t *loca = ttf_read_table(&refs[1], source, code);
    if (!loca) goto fail;
    if (width == 4) {
      tt->long_loca = static_cast<uint32_t *>(std::malloc(sizeof(uint32_t) * entries));
      if (tt->long_loca)
        for (uint32_t i = 0; i < entries; ++i) tt->long_loca[i] = ttf_be32(loca, refs[1].length, 4ull * i);
    } else {
      tt->short_loca = static_cast<uint16_t *>(std::malloc(sizeof(uint16_t) * entries));
      if (tt->short_loca)
        for (uint32_t i = 0; i < entries; ++i) tt->short_loca[i] = ttf_be16(loca, refs[1].length, 2ull * i);
    }
    std::free(loca);
    // One of the two arrays is tried, depending on the format, so both being null means that the
    // allocation failed.
    if (!tt->long_loca && !tt->short_loca) {
      *code = kTtfCodeMemory;
      goto fail;
    }
  }
  {
    uint8_t *cmap = ttf_read_table(&refs[0], source, code);
    if (!cmap) goto fail;
    *code = ttf_parse_cmap(tt, cmap, refs[0].length);
    std::free(cmap);
    if (*code != kTtfCodeOk) goto fail;
  }
  tt->glyf = ttf_read_table(&refs[4], source, code);
  if (!tt->glyf) goto fail;
  tt->glyf_length = refs[4].length;
  // Needs cmap, loca and glyf, so it comes after all of them are loaded.
  tt->height_of_a = height_of_a(tt);
  // A font without a usable A (a symbol font) is scaled by its em instead.
  if (tt->height_of_a <= 0) tt->height_of_a = static_cast<int16_t>(units_per_em > 0 && units_per_em < 32768 ? units_per_em : 1000);
  return tt;

fail:
  ttf_release(tt);
  return nullptr;
}

// ---- Glyphs ------------------------------------------------------------------------

int ttf_code_to_glyph(const TrueTypeState *tt, int code, int coding) {
  static const uint8_t kLatin1[61] = {196, 214, 220, 228, 246, 252, 223, 197, 216, 198, 229, 248, 230, 209, 241, 199,
                                      231, 203, 207, 235, 239, 193, 201, 205, 211, 218, 225, 233, 237, 243, 250, 192,
                                      200, 204, 210, 217, 224, 232, 236, 242, 249, 194, 202, 206, 212, 219, 226, 234,
                                      238, 244, 251, 195, 227, 213, 245, 221, 253, 255, 161, 191, 169};
  int c = code;
  if (coding == 0) {
    // The table has 61 entries for the codes 127..187.
    if (c >= 127 && c <= 187) c = kLatin1[c - 127];
    else if (c == 263) c = 164;
    else if (c == 264) c = 169;
  }
  int segment = -1;
  // The search runs on after a match, so the last segment that contains the code wins.
  for (int i = 0; i < tt->seg_count; ++i)
    if (tt->start_codes[i] <= c && c <= tt->end_codes[i]) segment = i;
  int index = 0;
  if (segment >= 0) {
    const int delta = tt->id_deltas[segment];
    const int range = tt->range_offsets[segment];
    if (range == 0) {
      // The delta is added modulo 65536, which lets it act as a negative number: code 65 with
      // delta 65507 gives 65572, cut to 36.
      index = (c + delta) & 0xFFFF;
    } else {
      // The range offset counts bytes from the segment's own entry, so half of it counts entries.
      // For segment 2 with offset 10, the code 3 above the segment's start is at 2 + 5 + 3 = 10.
      const uint64_t at = static_cast<uint64_t>(segment) + range / 2 + static_cast<uint64_t>(c - tt->start_codes[segment]);
      const int v = at < tt->range_offset_count ? tt->range_offsets[at] : 0;
      // A stored 0 means no glyph and must stay 0, so the delta is not added to it.
      index = v != 0 ? (v + delta) & 0xFFFF : 0;
    }
  }
  return index < tt->num_glyphs ? index : -1;
}

// With a capacity of 0 this only counts points and contours, which tells a caller how large the
// arrays must be. With room it also stores the points, scaled to the height. Failures leave points
// at 0.
int ttf_load_glyph(TrueTypeState *tt, int code, int height, int coding, TtfOutline *out) {
  out->points = 0;
  out->contours = 0;
  const int index = ttf_code_to_glyph(tt, code, coding);
  if (index < 0) return kTtfCodeGlyphIndex;
  size_t start, end;
  if (!glyph_extent(tt, index, &start, &end)) return kTtfCodeRead;
  if (end == start) return kTtfCodeOk;  // an empty glyph
  TtfCursor c{tt->glyf, end, start, false};
  const int k = read_s16(&c);
  if (c.bad) return kTtfCodeRead;
  if (k == 0) return kTtfCodeOk;
  // Larger text gets finer curves: a height of 100 gives 20, and small heights stay at 5.
  Flattener f{out, 0, height / 5 > 5 ? height / 5 : 5, out->capacity > 0};
  int result = kTtfCodeOk;
  if (k > 0) {
    result = load_simple_glyph(tt, start, end, &f);
  } else {
    // Components, each a simple glyph placed by offsets and a transformation.
    skip(&c, 8);
    uint16_t flags;
    do {
      flags = read_u16(&c);
      const uint16_t component = read_u16(&c);
      double dx, dy;
      // Bit 1 selects 16-bit offsets. Without it they are signed bytes.
      if (flags & 1) {
        dx = read_s16(&c);
        dy = read_s16(&c);
      } else {
        dx = static_cast<int8_t>(read_u8(&c));
        dy = static_cast<int8_t>(read_u8(&c));
      }
      double a = 1.0, b = 0.0, cc = 0.0, d = 1.0;
      // At most one form of the transformation is read: one scale for both axes, a scale for each,
      // or the full matrix. Without these flags it stays the identity.
      if (flags & 8) {
        a = d = read_f2dot14(&c);
      } else if (flags & 64) {
        a = read_f2dot14(&c);
        d = read_f2dot14(&c);
      } else if (flags & 128) {
        a = read_f2dot14(&c);
        b = read_f2dot14(&c);
        cc = read_f2dot14(&c);
        d = read_f2dot14(&c);
      }
      // One test covers all reads of this component. It also ends the loop when the data run out.
      if (c.bad) {
        result = kTtfCodeRead;
        break;
      }
      if (component >= tt->num_glyphs) {
        result = kTtfCodeGlyphIndex;
        break;
      }
      size_t cs, ce;
      if (!glyph_extent(tt, component, &cs, &ce)) {
        result = kTtfCodeRead;
        break;
      }
      if (ce == cs) {
        result = kTtfCodeNoContours;
        break;
      }
      // Marks where this component's points begin, so that the transformation leaves those of
      // earlier components alone.
      const int64_t first = f.count;
      result = load_simple_glyph(tt, cs, ce, &f);
      if (result != kTtfCodeOk) break;
      if (f.collect) {
        // The count may have passed the capacity, and points beyond it were not stored.
        const int64_t last = f.count < out->capacity ? f.count : out->capacity;
        for (int64_t i = first; i < last; ++i) {
          // Both old values are copied first, since each new coordinate depends on the two of
          // them. With a = d = 0.5, b = cc = 0 and dx = 100, an x of 200 stays at 200.
          const double x = out->xs[i], y = out->ys[i];
          out->xs[i] = a * x + cc * y + dx;
          out->ys[i] = b * x + d * y + dy;
        }
      }
    } while (flags & 32);
  }
  if (result != kTtfCodeOk) return result;
  if (f.count > kMaxGlyphPoints) return kTtfCodeOverflow;
  // Points or contours that did not fit make the whole glyph fail, so a cut outline is not handed
  // out as complete.
  if (f.collect && (f.count > out->capacity || out->contours > out->contour_capacity)) {
    out->points = 0;
    return kTtfCodeOverflow;
  }
  out->points = static_cast<int>(f.count);
  if (f.collect) {
    // Scales font units so that the top of the A comes to height: with an A of 1400 units and a
    // height of 100, a coordinate of 700 becomes 50.
    const double s = static_cast<double>(static_cast<float>(height) / static_cast<float>(tt->height_of_a));
    for (int i = 0; i < out->points; ++i) {
      out->xs[i] *= s;
      out->ys[i] *= s;
    }
  }
  return kTtfCodeOk;
}

