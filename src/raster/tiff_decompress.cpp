// LZW and PackBits expansion of TIFF image data.
#include "raster/tiff_decompress.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr int kClear = 256, kEnd = 257, kFirstEntry = 258, kEntries = 4096;

// Each entry's string stands in the output already: the string of the
// previous code followed by the first byte of the next one.  An entry is
// kept as the place and length of that copy.
struct LzwEntry {
  uint32_t position;
  uint16_t length;
  uint8_t first;
};
struct LzwTables {
  LzwEntry entry[kEntries];
};


}  // namespace

uint32_t tiff_get_bits(const uint8_t *input, size_t length, int width, uint64_t *bit_position) {
  const uint64_t at = *bit_position / 8;
  uint32_t v = 0;
  for (int i = 0; i < 3; ++i) v = (v << 8) | (at + i < length ? input[at + i] : 0);
  v = (v << 8) << (*bit_position % 8);
  *bit_position += uint64_t(width);
  return v >> (32 - width);
}

size_t tiff_lzw_decode(const uint8_t *input, size_t length, uint8_t *output_bytes, size_t capacity, int *status) {
  *status = 0;
  auto *tables = static_cast<LzwTables *>(std::calloc(1, sizeof(LzwTables)));
  if (!tables) {
    *status = -2;
    return 0;
  }
  // Writes of output bytes cannot change the tables or the input.
  LzwTables *__restrict t = tables;
  uint8_t *__restrict output = output_bytes;
  int result = 0;
  for (int i = 0; i < 256; ++i) {
    t->entry[i].length = 1;
    t->entry[i].first = uint8_t(i);
  }
  // Codes come most significant bit first out of a 64-bit reservoir.
  uint64_t bits = 0;
  int bit_count = 0;
  size_t in = 0, out = 0;
  int width = 9, next = kFirstEntry, previous = -1;
  size_t previous_at = 0;
  for (;;) {
    if (bit_count < width) {
      if (in + 8 <= length) {
        uint64_t v;
        std::memcpy(&v, input + in, 8);
        v = __builtin_bswap64(v);
        bits |= v >> bit_count;
        const int taken = (63 - bit_count) >> 3;
        in += size_t(taken);
        bit_count += taken * 8;
      } else {
        while (bit_count <= 56 && in < length) {
          bits |= uint64_t(input[in++]) << (56 - bit_count);
          bit_count += 8;
        }
        if (bit_count < width) break;  // the input has ended
      }
    }
    const int code = int(bits >> (64 - width));
    bits <<= width;
    bit_count -= width;
    if (code < 256 && previous >= 0 && out < capacity && next < kEntries) {
      // The common case: a literal after another code.
      LzwEntry &made = t->entry[next];
      made.first = t->entry[previous].first;
      made.length = uint16_t(t->entry[previous].length + 1);
      made.position = uint32_t(previous_at);
      ++next;
      if (width < 12 && next == (1 << width) - 1) ++width;
      previous = code;
      previous_at = out;
      output[out++] = uint8_t(code);
      continue;
    }
    if (code == kEnd) break;
    if (code == kClear) {
      width = 9;
      next = kFirstEntry;
      previous = -1;
      continue;
    }
    if (previous < 0) {
      // The first code of the data and after a clear code is a literal.
      if (code >= kFirstEntry) {
        result = -3;
        break;
      }
      if (out < capacity) {
        previous_at = out;
        output[out++] = uint8_t(code);
      } else {
        result = kTiffOverflow;
      }
      previous = code;
      continue;
    }
    if (code > next) {
      result = -3;
      break;
    }
    // The string of the code, or for the code about to be made the previous
    // string followed by its own first byte.
    const bool fresh = code == next;
    const int base = fresh ? previous : code;
    const LzwEntry &e = t->entry[base];
    const size_t m = e.length;
    const size_t n = m + (fresh ? 1 : 0);
    const uint8_t first = e.first;
    const size_t at = out;
    if (out + n <= capacity) {
      uint8_t *to = output + out;
      if (base < 256) {
        to[0] = uint8_t(base);
      } else {
        const uint8_t *from = output + e.position;
        for (size_t k = 0; k < m; ++k) to[k] = from[k];
      }
      if (fresh) to[m] = first;
      out += n;
    } else {
      // What fits is kept; the rest is dropped, and so is all that follows.
      if (out < capacity) {
        const size_t room = capacity - out;  // below n, so within the copy
        if (base < 256)
          output[out] = uint8_t(base);
        else
          std::memmove(output + out, output + e.position, room);
      }
      out = capacity;
      result = kTiffOverflow;
    }
    if (next < kEntries) {
      LzwEntry &made = t->entry[next];
      made.first = t->entry[previous].first;
      made.length = uint16_t(t->entry[previous].length + 1);
      made.position = uint32_t(previous_at);
      ++next;
      // The width grows one code early: 10 bits once entry 510 is made.
      if (width < 12 && next == (1 << width) - 1) ++width;
    } else {
      result = kTiffOverflow;
    }
    previous = code;
    previous_at = at;
  }
  std::free(tables);
  *status = result;
  return out;
}

size_t unpack_packbits(const uint8_t *input, size_t length, uint8_t *output, size_t capacity, int *status) {
  *status = 0;
  size_t in = 0, out = 0;
  while (out < capacity && in < length) {
    const int n = int8_t(input[in++]);
    if (n >= 0) {
      const size_t count = size_t(n) + 1;
      if (in + count > length || out + count > capacity) {
        *status = kTiffOverflow;
        break;
      }
      std::memcpy(output + out, input + in, count);
      in += count;
      out += count;
    } else if (n != -128) {
      const size_t count = size_t(1 - n);
      if (in >= length || out + count > capacity) {
        *status = kTiffOverflow;
        break;
      }
      std::memset(output + out, input[in++], count);
      out += count;
    }
  }
  return out;
}
