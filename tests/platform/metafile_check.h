// Structural readers of Windows Metafile and Enhanced Metafile files for the
// tests: they walk every record, check the header totals against what is
// really there, and replay the object table, so a file that a player would
// misread fails here with a message naming the first problem.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Two parsers turn the bytes of a metafile into a check result that holds the header fields and a
// list of records. Each returns at the first failed test with the message set and ok still false,
// and sets ok only after the last test, so fields and records read before a failure remain for
// inspection. The le16 and le32 readers do no range checks, whereas the accessors of the record
// views answer 0 past the end. Tests look at ok first, then pick records by their number through
// with().
struct WmfRecordView {
  uint32_t size_words;
  uint16_t function;
  std::vector<uint16_t> params;
  // Words are signed here, so 0xFFFF reads as -1. A missing parameter reads as 0, just like a
  // stored zero.
  int16_t p(size_t i) const { return i < params.size() ? static_cast<int16_t>(params[i]) : 0; }
};

struct WmfCheck {
  bool ok = false;
  std::string error;
  bool placeable = false;
  std::string placeable_bytes;
  uint16_t objects = 0;
  uint32_t max_record = 0;
  std::vector<WmfRecordView> records;
  // Keeps file order. The pointers lead into records, so they last only as long as this result and
  // an unchanged vector.
  std::vector<const WmfRecordView *> with(uint16_t function) const {
    std::vector<const WmfRecordView *> out;
    for (const WmfRecordView &r : records)
      if (r.function == function) out.push_back(&r);
    return out;
  }
};

// The casts to uint8_t keep a byte of 0x80 or more from being sign-extended into the other half.
inline uint16_t le16(const std::string &b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}
inline uint32_t le32(const std::string &b, size_t at) { return le16(b, at) | (static_cast<uint32_t>(le16(b, at + 2)) << 16); }
inline int32_t le32s(const std::string &b, size_t at) { return static_cast<int32_t>(le32(b, at)); }

inline WmfCheck check_wmf(const std::string &file) {
  WmfCheck c;
  std::string b = file;
  // Once the 22-byte placeable header is cut off, every later offset and the size total count from
  // the standard header.
  if (b.size() >= 22 && le32(b, 0) == 0x9AC6CDD7u) {
    c.placeable = true;
    c.placeable_bytes = b.substr(0, 22);
    b = b.substr(22);
  }
  if (b.size() < 18) return c.error = "shorter than the header", c;
  if (le16(b, 0) != 1 && le16(b, 0) != 2) return c.error = "bad type", c;
  if (le16(b, 2) != 9) return c.error = "bad header size", c;
  if (le16(b, 4) != 0x0300) return c.error = "bad version", c;
  // The 64-bit product cannot wrap: 0x80000000 words would otherwise come to 0 bytes.
  if (le32(b, 6) * 2ull != b.size()) return c.error = "size in words differs from the file", c;
  c.objects = le16(b, 10);
  c.max_record = le32(b, 12);
  size_t at = 18;
  uint32_t max_seen = 0;
  std::vector<int> table(c.objects, 0);  // 1 = slot holds an object
  while (at < b.size()) {
    if (b.size() - at < 6) return c.error = "record header past the end", c;
    WmfRecordView r;
    r.size_words = le32(b, at);
    r.function = le16(b, at + 4);
    // Three words are the size and function alone. The minimum also guarantees that the walk moves
    // forward.
    if (r.size_words < 3 || r.size_words * 2ull > b.size() - at) return c.error = "record size out of range", c;
    // A record of 5 words yields words 3 and 4, bytes 6 to 9, as p(0) and p(1).
    for (uint32_t i = 3; i < r.size_words; ++i) r.params.push_back(le16(b, at + 2 * i));
    max_seen = std::max(max_seen, r.size_words);
    const uint16_t f = r.function;
    // Creation records for pens, fonts and brushes name no slot; the object takes the lowest free
    // one. With 0, 1 and 2 in use, deleting 2 puts the next object there.
    if (f == 0x02FA || f == 0x02FB || f == 0x02FC) {
      size_t slot = 0;
      while (slot < table.size() && table[slot]) ++slot;
      if (slot >= table.size()) return c.error = "more objects than the header's NumberOfObjects", c;
      table[slot] = 1;
    } else if (f == 0x012D || f == 0x01F0) {
      // 0xFFFF lies outside even the largest table, so a record without a parameter fails the next
      // test.
      uint16_t slot = r.params.empty() ? 0xFFFF : r.params[0];
      if (slot >= table.size() || !table[slot]) return c.error = "select or delete of an empty object slot", c;
      if (f == 0x01F0) table[slot] = 0;
    }
    c.records.push_back(r);
    at += r.size_words * 2ull;
    if (f == 0x0000) break;
  }
  if (c.records.empty() || c.records.back().function != 0x0000 || c.records.back().size_words != 3)
    return c.error = "no end record", c;
  if (at != b.size()) return c.error = "bytes after the end record", c;
  if (max_seen != c.max_record) return c.error = "MaxRecord differs from the largest record", c;
  c.ok = true;
  return c;
}

struct EmfRecordView {
  uint32_t type;
  uint32_t size;
  std::string bytes;  // the whole record
  // Offsets count from the start of the record, so its type is at 0, its size at 4 and its first
  // field at 8.
  uint32_t u(size_t at) const { return at + 4 <= bytes.size() ? le32(bytes, at) : 0; }
  int32_t s(size_t at) const { return static_cast<int32_t>(u(at)); }
};

struct EmfCheck {
  bool ok = false;
  std::string error;
  int32_t bounds[4] = {0, 0, 0, 0};
  int32_t frame[4] = {0, 0, 0, 0};
  uint32_t handles = 0;
  std::u16string description;
  std::vector<EmfRecordView> records;
  std::vector<const EmfRecordView *> with(uint32_t type) const {
    std::vector<const EmfRecordView *> out;
    for (const EmfRecordView &r : records)
      if (r.type == type) out.push_back(&r);
    return out;
  }
};

inline EmfCheck check_emf(const std::string &b) {
  EmfCheck c;
  if (b.size() < 88) return c.error = "shorter than the header", c;
  if (le32(b, 0) != 1) return c.error = "first record is not the header", c;
  if (le32(b, 40) != 0x464D4520u) return c.error = "no EMF signature", c;
  for (int i = 0; i < 4; ++i) {
    c.bounds[i] = le32s(b, 8 + 4 * i);
    c.frame[i] = le32s(b, 24 + 4 * i);
  }
  const uint32_t n_bytes = le32(b, 48), n_records = le32(b, 52);
  c.handles = le16(b, 56);
  const uint32_t n_desc = le32(b, 60), off_desc = le32(b, 64);
  if (n_bytes != b.size()) return c.error = "nBytes differs from the file size", c;
  const uint32_t header_size = le32(b, 4);
  if (n_desc && (off_desc < 88 || off_desc + 2ull * n_desc > header_size)) return c.error = "description outside the header", c;
  for (uint32_t i = 0; i < n_desc; ++i) c.description.push_back(static_cast<char16_t>(le16(b, off_desc + 2 * i)));
  // The walk starts at 0 because the header is itself a record and counts towards nRecords.
  size_t at = 0;
  std::vector<int> table(c.handles, 0);
  while (at < b.size()) {
    if (b.size() - at < 8) return c.error = "record header past the end", c;
    EmfRecordView r;
    r.type = le32(b, at);
    r.size = le32(b, at + 4);
    if (r.size < 8 || r.size % 4 != 0 || r.size > b.size() - at) return c.error = "record size not a multiple of 4 or out of range", c;
    r.bytes = b.substr(at, r.size);
    const uint32_t t = r.type;
    if (t == 38 || t == 39 || t == 82 || t == 95) {
      uint32_t ih = r.u(8);
      // Index 0 stands for the metafile itself, so a header count of 2 leaves room for one object,
      // at index 1.
      if (ih == 0 || ih >= table.size()) return c.error = "object index outside the handle table", c;
      if (table[ih]) return c.error = "object created over a live one", c;
      table[ih] = 1;
    } else if (t == 37 || t == 40) {
      uint32_t ih = r.u(8);
      // The high bit marks a stock object, as in 0x80000008; it has no table entry and can be
      // selected without being created.
      bool stock = (ih & 0x80000000u) != 0;
      if (stock && t == 40) return c.error = "deletion of a stock object", c;
      if (!stock && (ih >= table.size() || !table[ih])) return c.error = "select or delete of an empty handle", c;
      if (t == 40) table[ih] = 0;
    }
    c.records.push_back(r);
    at += r.size;
    if (t == 14) break;
  }
  if (c.records.empty() || c.records.back().type != 14) return c.error = "EMR_EOF is not the last record", c;
  if (at != b.size()) return c.error = "bytes after EMR_EOF", c;
  if (c.records.size() != n_records) return c.error = "nRecords differs from the records", c;
  // The last four bytes of the end record repeat its size: a 20-byte record holds 20 at offset 16.
  if (c.records.back().u(c.records.back().size - 4) != c.records.back().size) return c.error = "EOF size not repeated", c;
  c.ok = true;
  return c;
}
