// Record encoders of the two metafile formats: Windows Metafile (16-bit
// records counted in words, MS-WMF) and Enhanced Metafile (32-bit records
// counted in bytes, MS-EMF).  All values are little-endian.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "platform/gdi_internal.h"

namespace {

// WMF record functions.
constexpr uint16_t META_EOF = 0x0000;
constexpr uint16_t META_SAVEDC = 0x001E;
constexpr uint16_t META_SETBKMODE = 0x0102;
constexpr uint16_t META_SETMAPMODE = 0x0103;
constexpr uint16_t META_RESTOREDC = 0x0127;
constexpr uint16_t META_SELECTOBJECT = 0x012D;
constexpr uint16_t META_SETTEXTALIGN = 0x012E;
constexpr uint16_t META_DELETEOBJECT = 0x01F0;
constexpr uint16_t META_SETTEXTCOLOR = 0x0209;
constexpr uint16_t META_SETWINDOWORG = 0x020B;
constexpr uint16_t META_SETWINDOWEXT = 0x020C;
constexpr uint16_t META_LINETO = 0x0213;
constexpr uint16_t META_MOVETO = 0x0214;
constexpr uint16_t META_CREATEPENINDIRECT = 0x02FA;
constexpr uint16_t META_CREATEFONTINDIRECT = 0x02FB;
constexpr uint16_t META_CREATEBRUSHINDIRECT = 0x02FC;
constexpr uint16_t META_POLYGON = 0x0324;
constexpr uint16_t META_INTERSECTCLIPRECT = 0x0416;
constexpr uint16_t META_RECTANGLE = 0x041B;
constexpr uint16_t META_EXTTEXTOUT = 0x0A32;

// EMF record types.
constexpr uint32_t EMR_HEADER = 1;
constexpr uint32_t EMR_POLYGON = 3;
constexpr uint32_t EMR_SETWINDOWEXTEX = 9;
constexpr uint32_t EMR_SETWINDOWORGEX = 10;
constexpr uint32_t EMR_EOF = 14;
constexpr uint32_t EMR_SETMAPMODE = 17;
constexpr uint32_t EMR_SETBKMODE = 18;
constexpr uint32_t EMR_SETTEXTALIGN = 22;
constexpr uint32_t EMR_SETTEXTCOLOR = 24;
constexpr uint32_t EMR_MOVETOEX = 27;
constexpr uint32_t EMR_INTERSECTCLIPRECT = 30;
constexpr uint32_t EMR_SAVEDC = 33;
constexpr uint32_t EMR_RESTOREDC = 34;
constexpr uint32_t EMR_SELECTOBJECT = 37;
constexpr uint32_t EMR_CREATEPEN = 38;
constexpr uint32_t EMR_CREATEBRUSHINDIRECT = 39;
constexpr uint32_t EMR_DELETEOBJECT = 40;
constexpr uint32_t EMR_RECTANGLE = 43;
constexpr uint32_t EMR_LINETO = 54;
constexpr uint32_t EMR_EXTCREATEFONTINDIRECTW = 82;
constexpr uint32_t EMR_EXTTEXTOUTA = 83;
constexpr uint32_t EMR_EXTTEXTOUTW = 84;
constexpr uint32_t EMR_EXTCREATEPEN = 95;

// Also the offset of the description text, which follows the fixed part of the header directly.
constexpr uint32_t kEmfHeaderBytes = 108;  // with both header extensions
constexpr int kWmfHeaderWords = 9;
constexpr int kMaxDescription = 256;

// A growable little-endian byte buffer for one record.
class Record {
 public:
  Record() = default;
  // data_ can point into the object's own small_ array or at a heap block it owns, so a
  // member-wise copy would share storage or free a block twice.
  Record(const Record &) = delete;
  Record &operator=(const Record &) = delete;
  ~Record() {
    if (data_ != small_) std::free(data_);
  }
  // A byte that finds no room is dropped and ok_ turns false for good. Encoders can therefore
  // write a whole record unchecked and leave the test of ok() to the end.
  void u8(uint8_t v) {
    if (!reserve(1)) return;
    data_[size_++] = v;
  }
  // Stores the low 16 bits, low byte first, so 0x0102 becomes 02 01. u32 builds on this, which
  // keeps the byte order independent of the host.
  void u16(uint32_t v) {
    u8(static_cast<uint8_t>(v));
    u8(static_cast<uint8_t>(v >> 8));
  }
  void s16(int32_t v) {
    // WMF coordinates are 16-bit: values beyond that range are clamped.
    if (v > 32767) v = 32767;
    if (v < -32768) v = -32768;
    u16(static_cast<uint32_t>(v) & 0xFFFF);
  }
  void u32(uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  }
  void s32(int32_t v) { u32(static_cast<uint32_t>(v)); }
  // Copies the bit pattern, because a cast would convert the number and drop its fraction.
  void f32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    u32(bits);
  }
  void rect(const GdiRect &r) {
    s32(r.left);
    s32(r.top);
    s32(r.right);
    s32(r.bottom);
  }
  // Ends even after a failed allocation, when u8 no longer adds bytes: growth fails only at a full
  // buffer, and capacities are 256 doubled some number of times, so size_ is then already a
  // multiple of 2 and 4. Another multiple would need that checked again.
  void pad_to(size_t multiple) {
    while (size_ % multiple != 0) u8(0);
  }
  // Overwrites four bytes already written, which is how size fields are filled in once the length
  // is known. It does nothing when the range is not fully inside the record.
  void put_u32_at(size_t at, uint32_t v) {
    if (at + 4 > size_) return;
    for (int i = 0; i < 4; ++i) data_[at + i] = static_cast<uint8_t>(v >> (8 * i));
  }
  size_t size() const { return size_; }
  bool ok() const { return ok_; }
  const uint8_t *data() const { return data_; }

 private:
  // Doubles the capacity until n more bytes fit, so byte 257 moves the record from small_ to a
  // block of 512. On failure the old contents stay owned and valid, but ok_ blocks further writes.
  bool reserve(size_t n) {
    if (!ok_) return false;
    if (size_ + n <= capacity_) return true;
    size_t cap = capacity_ * 2;
    while (cap < size_ + n) cap *= 2;
    uint8_t *p = static_cast<uint8_t *>(std::malloc(cap));
    if (!p) {
      ok_ = false;
      return false;
    }
    std::memcpy(p, data_, size_);
    if (data_ != small_) std::free(data_);
    data_ = p;
    capacity_ = cap;
    return true;
  }
  uint8_t small_[256];
  uint8_t *data_ = small_;
  size_t size_ = 0, capacity_ = sizeof small_;
  bool ok_ = true;
};

// After the first short write the context stays failed and later output is dropped. A context
// without a file drops the bytes without failing, while the emit functions still count them.
void write_bytes(GdiDc *dc, const uint8_t *p, size_t n) {
  if (dc->failed || !dc->file) return;
  if (std::fwrite(p, 1, n, dc->file) != n) dc->failed = 1;
}

// Starts a WMF record: the size field is filled in by emit_wmf.
void wmf_start(Record &r, uint16_t function) {
  r.u32(0);
  r.u16(function);
}

// Completes a record begun with wmf_start. The size at offset 0 is in words and includes itself: 4
// bytes of size, 2 of function and one 2-byte value give 8 bytes, stored as 4. The byte total and
// the largest record are kept because mf_end puts both in the file header.
void emit_wmf(GdiDc *dc, Record &r) {
  if (!r.ok()) {
    dc->failed = 1;
    return;
  }
  r.pad_to(2);
  uint32_t words = static_cast<uint32_t>(r.size() / 2);
  r.put_u32_at(0, words);
  write_bytes(dc, r.data(), r.size());
  dc->record_count++;
  dc->bytes += r.size();
  if (words > dc->max_record_words) dc->max_record_words = words;
}

// Here the type comes first and the size second, so emit_emf patches offset 4 where emit_wmf
// patches offset 0.
void emf_start(Record &r, uint32_t type) {
  r.u32(type);
  r.u32(0);
}

// The size is in bytes and includes the 8 bytes of type and size: a record with one 32-bit value
// stores 12. Padding comes before the patch so that the size covers it. The totals feed the
// closing header.
void emit_emf(GdiDc *dc, Record &r) {
  if (!r.ok()) {
    dc->failed = 1;
    return;
  }
  r.pad_to(4);
  r.put_u32_at(4, static_cast<uint32_t>(r.size()));
  write_bytes(dc, r.data(), r.size());
  dc->record_count++;
  dc->bytes += r.size();
}

bool is_wmf(const GdiDc *dc) { return dc->kind == kGdiDcWindowsMetafile; }

// Simple records of one or two 16-bit or 32-bit values.
void wmf_words(GdiDc *dc, uint16_t function, std::initializer_list<int32_t> words) {
  Record r;
  wmf_start(r, function);
  for (int32_t w : words) r.s16(w);
  emit_wmf(dc, r);
}

void emf_values(GdiDc *dc, uint32_t type, std::initializer_list<int32_t> values) {
  Record r;
  emf_start(r, type);
  for (int32_t v : values) r.s32(v);
  emit_emf(dc, r);
}

// A frame value in hundredths of a millimetre, held within 32 bits (the
// bounds of a drawing far off the page reach the ends of that range).
int32_t frame_value(double v) {
  // The negated comparison also catches NaN, which becomes 0. Limiting comes before the cast
  // because converting an out-of-range double to an integer is undefined.
  if (!(v > -2147483648.0)) return v != v ? 0 : static_cast<int32_t>(-2147483647 - 1);
  if (v > 2147483647.0) return 2147483647;
  return static_cast<int32_t>(v);
}

// The EMF header, written at the start and again, complete, at the end.
void write_emf_header(GdiDc *dc, uint32_t handles) {
  Record r;
  emf_start(r, EMR_HEADER);
  // A right edge of -1 with a left edge of 0 marks an empty rectangle, as the edges are inclusive.
  GdiRect bounds = dc->have_bounds ? dc->bounds : GdiRect{0, 0, -1, -1};
  GdiRect frame = dc->frame;
  if (!dc->frame_given) {
    if (dc->have_bounds) {
      // Frame in hundredths of a millimetre, from the reference display.
      const double sx = kRefDeviceMillimetresX * 100.0 / kRefDevicePixelsX;
      const double sy = kRefDeviceMillimetresY * 100.0 / kRefDevicePixelsY;
      frame.left = frame_value(std::round(bounds.left * sx));
      frame.top = frame_value(std::round(bounds.top * sy));
      // The right pixel is included, so the frame runs to just before the next pixel starts. With
      // a scale of 25, pixels 0 to 3 give round(4 * 25) - 1 = 99. Adding 1.0 in floating point
      // avoids integer overflow at the largest bound.
      frame.right = frame_value(std::round((bounds.right + 1.0) * sx) - 1);
      frame.bottom = frame_value(std::round((bounds.bottom + 1.0) * sy) - 1);
    } else {
      frame = GdiRect{0, 0, -1, -1};
    }
  }
  r.rect(bounds);
  r.rect(frame);
  r.u32(0x464D4520);  // " EMF"
  r.u32(0x00010000);
  r.u32(static_cast<uint32_t>(dc->bytes));  // nBytes (final value at the end)
  r.u32(dc->record_count);
  r.u16(handles);
  r.u16(0);
  // The length counts 16-bit units, not bytes, matching the loop below that writes one u16 per
  // unit.
  r.u32(static_cast<uint32_t>(dc->description_length));
  r.u32(dc->description_length ? kEmfHeaderBytes : 0);
  r.u32(0);  // palette entries
  r.s32(kRefDevicePixelsX);
  r.s32(kRefDevicePixelsY);
  r.s32(kRefDeviceMillimetresX);
  r.s32(kRefDeviceMillimetresY);
  r.u32(0);  // no pixel format
  r.u32(0);
  r.u32(0);  // not OpenGL
  r.s32(kRefDeviceMillimetresX * 1000);
  r.s32(kRefDeviceMillimetresY * 1000);
  for (int i = 0; i < dc->description_length; ++i) r.u16(dc->description[i]);
  r.pad_to(4);
  r.put_u32_at(4, static_cast<uint32_t>(r.size()));
  if (!r.ok()) {
    dc->failed = 1;
    return;
  }
  write_bytes(dc, r.data(), r.size());
}

// Must agree with what write_emf_header produces, because mf_begin counts the header with it. A
// description of 5 units gives 108 + 10 = 118, rounded up to 120.
uint32_t emf_header_size(const GdiDc *dc) {
  uint32_t n = kEmfHeaderBytes + 2 * static_cast<uint32_t>(dc->description_length);
  return (n + 3) & ~3u;
}

// The font's face name as at most 31 characters.
void face_bytes(const GdiLogFont &lf, char out[32]) {
  std::memset(out, 0, 32);
  for (int i = 0; i < 31 && lf.face_name[i]; ++i) out[i] = lf.face_name[i];
}

}  // namespace

// Reserves the place of the file header and starts the totals from its size. The records follow
// directly, and mf_end comes back to fill in the header.
void mf_begin(GdiDc *dc) {
  if (is_wmf(dc)) {
    // Zeros hold the place of the 18 header bytes, whose values are known at the end.
    uint8_t header[2 * kWmfHeaderWords] = {};
    write_bytes(dc, header, sizeof header);
    dc->bytes = sizeof header;
    dc->max_record_words = 0;
  } else {
    // Cut before the size is computed, so that the counted header, this one and the closing one
    // have the same length.
    if (dc->description_length > kMaxDescription) dc->description_length = kMaxDescription;
    dc->bytes = emf_header_size(dc);
    // The header is itself a record in this format, so counting starts at 1.
    dc->record_count = 1;
    write_emf_header(dc, 1);
  }
}

// Emits the end record first so that the totals include it, then rewinds and writes the header
// over the one from mf_begin. The file must be seekable, and its position is left just after the
// header, not at the end of the data.
void mf_end(GdiDc *dc) {
  if (is_wmf(dc)) {
    Record eof;
    wmf_start(eof, META_EOF);
    emit_wmf(dc, eof);
    if (dc->failed || !dc->file) return;
    Record h;
    h.u16(1);  // memory-style metafile, as Windows writes to files too
    h.u16(kWmfHeaderWords);
    h.u16(0x0300);
    // The size is in words and takes in the 18-byte header, which mf_begin put into bytes.
    h.u32(static_cast<uint32_t>(dc->bytes / 2));
    h.u16(static_cast<uint32_t>(dc->slots_high));
    h.u32(dc->max_record_words);
    h.u16(0);
    if (std::fseek(dc->file, 0, SEEK_SET) != 0) {
      dc->failed = 1;
      return;
    }
    write_bytes(dc, h.data(), h.size());
  } else {
    Record eof;
    emf_start(eof, EMR_EOF);
    eof.u32(0);   // no palette entries
    eof.u32(16);  // offset of the (empty) palette
    eof.u32(20);  // size of this record, repeated last
    emit_emf(dc, eof);
    if (dc->failed || !dc->file) return;
    if (std::fseek(dc->file, 0, SEEK_SET) != 0) {
      dc->failed = 1;
      return;
    }
    // Slot 0 of the handle table is the metafile itself.
    int high = dc->slots_high < 1 ? 1 : dc->slots_high;
    write_emf_header(dc, static_cast<uint32_t>(high));
  }
}

// The WMF records carry no slot: a reader gives a new object the lowest free index, so the
// caller's slot numbers have to follow the same rule. The EMF records store the slot explicitly.
// An object that is neither pen nor brush is written as a font.
void mf_create_object(GdiDc *dc, const GdiObject *o, int slot) {
  Record r;
  if (is_wmf(dc)) {
    if (o->node.type == kGdiObjPen) {
      // The 16-bit pen style keeps line style, end cap and join.
      wmf_start(r, META_CREATEPENINDIRECT);
      r.u16(o->pen_style & 0xFFFF);
      r.s16(o->pen_width);
      // The pen width is stored as a point, of which only x counts.
      r.s16(0);
      r.u32(o->pen_colour);
    } else if (o->node.type == kGdiObjBrush) {
      wmf_start(r, META_CREATEBRUSHINDIRECT);
      r.u16(o->brush_style);
      r.u32(o->brush_colour);
      r.u16(o->brush_hatch);
    } else {
      const GdiLogFont &f = o->font;
      wmf_start(r, META_CREATEFONTINDIRECT);
      r.s16(f.height);
      r.s16(f.width);
      r.s16(f.escapement);
      r.s16(f.orientation);
      r.s16(f.weight);
      r.u8(f.italic);
      r.u8(f.underline);
      r.u8(f.strike_out);
      r.u8(f.char_set);
      r.u8(f.out_precision);
      r.u8(f.clip_precision);
      r.u8(f.quality);
      r.u8(f.pitch_and_family);
      char face[32];
      face_bytes(f, face);
      for (char c : face) r.u8(static_cast<uint8_t>(c));
    }
    emit_wmf(dc, r);
    return;
  }
  // A pen not marked as extended fits the short record. The other form adds a brush style, and its
  // zero offsets and sizes say that no bitmap follows.
  if (o->node.type == kGdiObjPen && !o->pen_extended) {
    emf_start(r, EMR_CREATEPEN);
    r.u32(static_cast<uint32_t>(slot));
    r.u32(o->pen_style);
    r.s32(o->pen_width);
    r.s32(0);
    r.u32(o->pen_colour);
  } else if (o->node.type == kGdiObjPen) {
    emf_start(r, EMR_EXTCREATEPEN);
    r.u32(static_cast<uint32_t>(slot));
    r.u32(0);  // no brush bitmap
    r.u32(0);
    r.u32(0);
    r.u32(0);
    r.u32(o->pen_style);
    r.s32(o->pen_width);
    r.u32(o->pen_brush_style);
    r.u32(o->pen_colour);
    r.u32(0);  // hatch
    r.u32(0);  // no style entries
  } else if (o->node.type == kGdiObjBrush) {
    emf_start(r, EMR_CREATEBRUSHINDIRECT);
    r.u32(static_cast<uint32_t>(slot));
    r.u32(o->brush_style);
    r.u32(o->brush_colour);
    r.u32(o->brush_hatch);
  } else {
    const GdiLogFont &f = o->font;
    emf_start(r, EMR_EXTCREATEFONTINDIRECTW);
    r.u32(static_cast<uint32_t>(slot));
    r.s32(f.height);
    r.s32(f.width);
    r.s32(f.escapement);
    r.s32(f.orientation);
    r.s32(f.weight);
    r.u8(f.italic);
    r.u8(f.underline);
    r.u8(f.strike_out);
    r.u8(f.char_set);
    r.u8(f.out_precision);
    r.u8(f.clip_precision);
    r.u8(f.quality);
    r.u8(f.pitch_and_family);
    char face[32];
    face_bytes(f, face);
    // Face names are Windows-1252 text; Latin-1 covers what the layer maps.
    for (char c : face) r.u16(static_cast<uint8_t>(c));
  }
  emit_emf(dc, r);
}

void mf_select_object(GdiDc *dc, const GdiObject *o, int slot) {
  if (is_wmf(dc)) {
    wmf_words(dc, META_SELECTOBJECT, {slot});
  } else {
    // A negative slot means a stock object, named by its index with the top bit set: index 7
    // becomes 0x80000007. The object pointer is read just in that case.
    uint32_t index = slot >= 0 ? static_cast<uint32_t>(slot) : 0x80000000u | static_cast<uint32_t>(o->stock_index);
    Record r;
    emf_start(r, EMR_SELECTOBJECT);
    r.u32(index);
    emit_emf(dc, r);
  }
}

void mf_delete_object(GdiDc *dc, int slot) {
  if (is_wmf(dc)) wmf_words(dc, META_DELETEOBJECT, {slot});
  else emf_values(dc, EMR_DELETEOBJECT, {slot});
}

void mf_set_map_mode(GdiDc *dc, int mode) {
  if (is_wmf(dc)) wmf_words(dc, META_SETMAPMODE, {mode});
  else emf_values(dc, EMR_SETMAPMODE, {mode});
}

// WMF keeps the y value first in its point records.
void mf_set_window_org(GdiDc *dc, int x, int y) {
  if (is_wmf(dc)) wmf_words(dc, META_SETWINDOWORG, {y, x});
  else emf_values(dc, EMR_SETWINDOWORGEX, {x, y});
}

void mf_set_window_ext(GdiDc *dc, int x, int y) {
  if (is_wmf(dc)) wmf_words(dc, META_SETWINDOWEXT, {y, x});
  else emf_values(dc, EMR_SETWINDOWEXTEX, {x, y});
}

void mf_save_dc(GdiDc *dc) {
  if (is_wmf(dc)) wmf_words(dc, META_SAVEDC, {});
  else emf_values(dc, EMR_SAVEDC, {});
}

// A negative value counts back from the latest save, so -1 undoes the last one; both encodings
// keep the sign.
void mf_restore_dc(GdiDc *dc, int saved) {
  if (is_wmf(dc)) wmf_words(dc, META_RESTOREDC, {saved});
  else emf_values(dc, EMR_RESTOREDC, {saved});
}

// WMF stores the edges in reverse, from bottom to left, while EMF uses the order of GdiRect.
// mf_rectangle follows the same pattern.
void mf_intersect_clip_rect(GdiDc *dc, const GdiRect &c) {
  if (is_wmf(dc)) wmf_words(dc, META_INTERSECTCLIPRECT, {c.bottom, c.right, c.top, c.left});
  else emf_values(dc, EMR_INTERSECTCLIPRECT, {c.left, c.top, c.right, c.bottom});
}

// Written with u32 in both formats, since wmf_words would clamp the colour to 16 bits.
void mf_set_text_colour(GdiDc *dc, uint32_t colour) {
  Record r;
  if (is_wmf(dc)) {
    wmf_start(r, META_SETTEXTCOLOR);
    r.u32(colour);
    emit_wmf(dc, r);
  } else {
    emf_start(r, EMR_SETTEXTCOLOR);
    r.u32(colour);
    emit_emf(dc, r);
  }
}

void mf_set_bk_mode(GdiDc *dc, int mode) {
  if (is_wmf(dc)) wmf_words(dc, META_SETBKMODE, {mode});
  else emf_values(dc, EMR_SETBKMODE, {mode});
}

void mf_set_text_align(GdiDc *dc, uint32_t align) {
  Record r;
  if (is_wmf(dc)) {
    wmf_start(r, META_SETTEXTALIGN);
    // Stored low word first, so the flags fill the first word and a zero word follows for values
    // below 65536.
    r.u32(align);
    emit_wmf(dc, r);
  } else {
    emf_start(r, EMR_SETTEXTALIGN);
    r.u32(align);
    emit_emf(dc, r);
  }
}

void mf_move_to(GdiDc *dc, int x, int y) {
  if (is_wmf(dc)) wmf_words(dc, META_MOVETO, {y, x});
  else emf_values(dc, EMR_MOVETOEX, {x, y});
}

void mf_line_to(GdiDc *dc, int x, int y) {
  if (is_wmf(dc)) wmf_words(dc, META_LINETO, {y, x});
  else emf_values(dc, EMR_LINETO, {x, y});
}

// The device bounds go unused because neither rectangle record has a field for them.
void mf_rectangle(GdiDc *dc, const GdiRect &c, const GdiRect &) {
  if (is_wmf(dc)) wmf_words(dc, META_RECTANGLE, {c.bottom, c.right, c.top, c.left});
  else emf_values(dc, EMR_RECTANGLE, {c.left, c.top, c.right, c.bottom});
}

// The WMF point array has x before y, unlike the move and line records. The device bounds go only
// into the EMF record, ahead of the count.
void mf_polygon(GdiDc *dc, const GdiPoint *points, int count, const GdiRect &device_bounds) {
  Record r;
  if (is_wmf(dc)) {
    wmf_start(r, META_POLYGON);
    r.s16(count);
    for (int i = 0; i < count; ++i) {
      r.s16(points[i].x);
      r.s16(points[i].y);
    }
    emit_wmf(dc, r);
  } else {
    emf_start(r, EMR_POLYGON);
    r.rect(device_bounds);
    r.u32(static_cast<uint32_t>(count));
    for (int i = 0; i < count; ++i) {
      r.s32(points[i].x);
      r.s32(points[i].y);
    }
    emit_emf(dc, r);
  }
}

// WMF takes the text from bytes even when units is given; EMF prefers units and falls back to
// bytes when it is null. dx must hold count advances in either format.
void mf_text_out(GdiDc *dc, int x, int y, const uint16_t *units, const uint8_t *bytes, int count,
                 const int32_t *dx, const GdiRect &device_bounds) {
  Record r;
  if (is_wmf(dc)) {
    wmf_start(r, META_EXTTEXTOUT);
    r.s16(y);
    r.s16(x);
    r.s16(count);
    r.u16(0);  // no clipping or opaque rectangle
    for (int i = 0; i < count; ++i) r.u8(bytes[i]);
    // The advances start on a word boundary: with 3 characters the text ends at byte 17 and one
    // zero is added.
    r.pad_to(2);
    for (int i = 0; i < count; ++i) r.s16(dx[i]);
    emit_wmf(dc, r);
    return;
  }
  const bool wide = units != nullptr;
  emf_start(r, wide ? EMR_EXTTEXTOUTW : EMR_EXTTEXTOUTA);
  r.rect(device_bounds);
  r.u32(1);  // compatible graphics mode
  // Scale from logical units to hundredths of a millimetre.
  r.f32(static_cast<float>(kRefDeviceMillimetresX * 100.0 / kRefDevicePixelsX));
  r.f32(static_cast<float>(kRefDeviceMillimetresY * 100.0 / kRefDevicePixelsY));
  // Size of the fixed fields: 36 bytes up to the two scales, then 40 for position, count, offsets,
  // options and rectangle. A field added or removed here changes it.
  const uint32_t string_offset = 76;
  uint32_t string_bytes = static_cast<uint32_t>(count) * (wide ? 2u : 1u);
  // Must match the padding written after the text. Five wide characters take 10 bytes, rounded to
  // 12, so the advances start at 88; five single bytes round to 8 and give 84.
  uint32_t dx_offset = string_offset + ((string_bytes + 3) & ~3u);
  r.s32(x);
  r.s32(y);
  r.u32(static_cast<uint32_t>(count));
  r.u32(string_offset);
  r.u32(0);  // options
  r.rect(GdiRect{0, 0, -1, -1});
  r.u32(dx_offset);
  for (int i = 0; i < count; ++i) {
    if (wide) r.u16(units[i]);
    else r.u8(bytes[i]);
  }
  r.pad_to(4);
  for (int i = 0; i < count; ++i) r.s32(dx[i]);
  emit_emf(dc, r);
}
