// GIF writer: GIF87a (GIF89a with a transparent colour) with one global
// table of 256 colours and one image, compressed by an LZW coder of its own
// whose codes are packed into sub-blocks of at most 255 bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "raster/image_writers.h"

namespace {

constexpr int kClearCode = 256;
constexpr int kEndCode = 257;
constexpr int kFirstFree = 258;
constexpr int kCodeLimit = 4095;  // never assigned: the coder starts again first
// Marks a free slot. Assigned codes stay below 4095, so no real code can be equal to it.
constexpr uint16_t kEmpty = 0xFFFF;

// Packing state kept between calls to put. The byte at position still has free_bits unused high
// bits, from 1 to 8, and failed stays set once a write has failed. The block is larger than 255
// because a 12-bit code that starts in byte 254 with one bit free ends in byte 256 before the full
// sub-block is written out.
struct Packer {
  uint8_t block[260];
  int position;
  int free_bits;
  FILE *file;
  bool failed;
};

inline void put(Packer *p, int code, int width) {
  p->position = gif_put_code(code, width, &p->free_bits, p->block, p->position, p->file, &p->failed);
}

}  // namespace

// Adds a code to the block, lowest bits first, and returns the new position. A width of -1 writes
// out what is left instead. For example, the 9-bit code 256 put into an empty block gives the
// bytes 0 and 1 and leaves 7 bits free in the second.
int gif_put_code(int code, int width, int *free_bits, uint8_t *block, int position, FILE *file, bool *failed) {
  if (width == -1) {
    // The partly filled byte counts too, hence the + 1. Earlier calls leave position at 254 or
    // less, so the count fits the single length byte.
    const uint8_t count = static_cast<uint8_t>(position + 1);
    if (!put_bytes(file, &count, 1) || !put_bytes(file, block, static_cast<size_t>(position) + 1)) *failed = true;
    return 0;
  }
  int free = *free_bits;
  // A code that exactly fills the byte also goes through here, so the next byte is started and
  // free never stays at 0.
  while (width >= free) {
    block[position] = static_cast<uint8_t>(block[position] + ((code & ((1 << free) - 1)) << (8 - free)));
    ++position;
    // Bits are added into the byte rather than stored, so whatever an earlier sub-block left there
    // must be cleared first.
    block[position] = 0;
    code >>= free;
    width -= free;
    free = 8;
  }
  if (width > 0) {
    block[position] = static_cast<uint8_t>(block[position] + ((code & ((1 << width) - 1)) << (8 - free)));
    free -= width;
  }
  *free_bits = free;
  if (position >= 255) {
    static const uint8_t kFull = 255;
    if (!put_bytes(file, &kFull, 1) || !put_bytes(file, block, 255)) *failed = true;
    // The bytes beyond the 255 just written, with the partly filled one last, become the start of
    // the next sub-block.
    std::memmove(block, block + 255, static_cast<size_t>(position - 255) + 1);
    position -= 255;
  }
  return position;
}

// Codes n palette indices as LZW data, from the minimum code size byte to the zero terminator. The
// tables in t form a hash from a known string plus one pixel to the code of the longer string.
// They belong to the caller and are emptied here. The result is false once any write has failed.
bool gif_compress(const uint8_t *indices, size_t n, LzwTables *t, FILE *file, int *next_free_code) {
  static const uint8_t kMinimumCodeSize = 8;
  if (!put_bytes(file, &kMinimumCodeSize, 1)) return false;
  Packer p;
  std::memset(p.block, 0, sizeof p.block);
  p.position = 0;
  p.free_bits = 8;
  p.file = file;
  p.failed = false;

  int width = 9;
  int next_free = kFirstFree;
  put(&p, kClearCode, width);
  for (int s = 0; s < kLzwSlots; ++s) t->codes[s] = kEmpty;
  int prefix = n > 0 ? indices[0] : 0;
  for (size_t i = 1; i < n && !p.failed; ++i) {
    const int c = indices[i];
    // With c at most 255 and prefix below 4096 the hash is below 4096, so the tables must have at
    // least that many slots.
    int s = (c << 4) ^ prefix;
    // The probe step depends on the first slot. Slot 0 needs a step of its own, since kLzwSlots -
    // 0 would lead back to the same slot for ever.
    const int d = s == 0 ? 1 : kLzwSlots - s;
    while (t->codes[s] != kEmpty && !(t->prefixes[s] == prefix && t->pixels[s] == c)) {
      s -= d;
      if (s < 0) s += kLzwSlots;
    }
    // The string with this pixel is already known: it becomes the new prefix and nothing is
    // written yet.
    if (t->codes[s] != kEmpty) {
      prefix = t->codes[s];
      continue;
    }
    t->codes[s] = static_cast<uint16_t>(next_free);
    t->prefixes[s] = static_cast<uint16_t>(prefix);
    t->pixels[s] = static_cast<uint8_t>(c);
    put(&p, prefix, width);
    prefix = c;
    // The test uses the code just assigned, before the increment. Once 512 has been given out,
    // codes are 10 bits wide. A decoder is one entry behind and fills 511 at that moment, so both
    // sides widen together.
    if (next_free == (1 << width)) ++width;
    ++next_free;
    // The clear code still goes out at the old width, because the decoder only returns to 9 bits
    // after reading it. The pending pixel in prefix is kept and becomes the first literal after
    // the clear.
    if (next_free == kCodeLimit) {
      put(&p, kClearCode, width);
      next_free = kFirstFree;
      width = 9;
      for (int k = 0; k < kLzwSlots; ++k) t->codes[k] = kEmpty;
    }
  }
  // A decoder whose table reaches the next width with the last code reads
  // the end code one bit wider; the zero bits of the flushed byte make it
  // the same code.
  put(&p, prefix, width);
  put(&p, kEndCode, width);
  put(&p, 0, -1);
  static const uint8_t kTerminator = 0;
  if (!p.failed && !put_bytes(file, &kTerminator, 1)) p.failed = true;
  if (next_free_code) *next_free_code = next_free;
  return !p.failed;
}

void write_gif_image(const ImageWriterArgs &a, int background_index, int transparency, int *status) {
  *status = 0;
  // The caller replaces this status with its own one for an empty rectangle.
  if (a.w < 1 || a.h < 1) {
    *status = kImageNoMemory;
    return;
  }
  LzwTables t;
  t.codes = static_cast<uint16_t *>(std::calloc(kLzwSlots, sizeof(uint16_t)));
  t.prefixes = static_cast<uint16_t *>(std::calloc(kLzwSlots, sizeof(uint16_t)));
  t.pixels = static_cast<uint8_t *>(std::calloc(kLzwSlots, 1));
  PaletteImage image;
  // Zeroed before the first goto, so that the cleanup at done can free the image even when it was
  // never read.
  std::memset(&image, 0, sizeof image);
  bool ok = true;
  if (!t.codes || !t.prefixes || !t.pixels) {
    *status = kImageNoMemory;
    goto done;
  }
  {
    const int le = a.host_little_endian;
    uint8_t head[13];
    std::memcpy(head, transparency == 1 ? "GIF89a" : "GIF87a", 6);
    put_le16(head + 6, a.w, le);
    put_le16(head + 8, a.h, le);
    // The 0x80 bit announces the global table and the low three bits, 7, give its size as 2^(7+1)
    // = 256 entries.
    head[10] = 0xF7;
    if (read_palette_image(a, &image) != 0) {
      *status = kImageNoMemory;
      goto done;
    }
    // In a quantised palette the background colour has the entry the
    // quantiser gave it; the header names that entry, not the table index.
    const uint8_t background = static_cast<uint8_t>(image.quantised ? image.background : background_index & 0xff);
    head[11] = background;
    head[12] = 0;
    if (!put_bytes(a.file, head, 13)) {
      *status = kImageWriteFailed;
      goto done;
    }
    uint8_t table[768];
    for (int i = 0; i < 256; ++i) {
      table[3 * i] = image.red[i];
      table[3 * i + 1] = image.green[i];
      table[3 * i + 2] = image.blue[i];
    }
    ok = put_bytes(a.file, table, sizeof table);
    if (ok && transparency == 1) {
      // The block names the transparent entry and must come before the image descriptor it applies
      // to. It uses the same background entry as the header, so a quantised palette stays
      // consistent.
      const uint8_t control[8] = {0x21, 0xF9, 4, 1, 0, 0, background, 0};
      ok = put_bytes(a.file, control, 8);
    }
    uint8_t descriptor[10] = {0x2C, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    put_le16(descriptor + 5, a.w, le);
    put_le16(descriptor + 7, a.h, le);
    ok = ok && put_bytes(a.file, descriptor, 10);
    const size_t n = static_cast<size_t>(a.w) * static_cast<size_t>(a.h);
    ok = ok && gif_compress(image.indices, n, &t, a.file, nullptr);
    static const uint8_t kTrailer = 0x3B;
    ok = ok && put_bytes(a.file, &kTrailer, 1);
    if (!ok) *status = kImageWriteFailed;
  }
done:
  free_palette_image(&image);
  std::free(t.codes);
  std::free(t.prefixes);
  std::free(t.pixels);
}
