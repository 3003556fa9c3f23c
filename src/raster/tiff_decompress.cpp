// LZW and PackBits expansion of TIFF image data.
#include "raster/tiff_decompress.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr int kClear = 256, kEnd = 257, kFirstEntry = 258, kEntries = 4096;

struct LzwTables {
  uint16_t prefix[kEntries];
  uint16_t length[kEntries];  // length of each entry's string
  uint8_t suffix[kEntries];
  uint8_t first[kEntries];    // first byte of each entry's string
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

size_t tiff_lzw_decode(const uint8_t *input, size_t length, uint8_t *output, size_t capacity, int *status) {
  *status = 0;
  auto *t = static_cast<LzwTables *>(std::calloc(1, sizeof(LzwTables)));
  if (!t) {
    *status = -2;
    return 0;
  }
  for (int i = 0; i < 256; ++i) {
    t->length[i] = 1;
    t->suffix[i] = t->first[i] = uint8_t(i);
  }
  const uint64_t total_bits = uint64_t(length) * 8;
  uint64_t position = 0;
  size_t out = 0;
  int width = 9, limit = 512, next = kFirstEntry, previous = -1;
  while (position + uint64_t(width) <= total_bits) {
    const int code = int(tiff_get_bits(input, length, width, &position));
    if (code == kEnd) break;
    if (code == kClear) {
      width = 9;
      limit = 512;
      next = kFirstEntry;
      previous = -1;
      continue;
    }
    if (previous < 0) {
      // The first code of the data and after a clear code is a literal.
      if (code >= kFirstEntry) {
        *status = -3;
        break;
      }
      if (out < capacity)
        output[out++] = uint8_t(code);
      else
        *status = kTiffOverflow;
      previous = code;
      continue;
    }
    if (code > next || code >= kEntries || (code == next && next >= kEntries)) {
      *status = -3;
      break;
    }
    // The string of the code, or of the previous code and its first byte
    // for the code about to be made.
    const bool fresh = code == next;
    const int base = fresh ? previous : code;
    const size_t n = size_t(t->length[base]) + (fresh ? 1 : 0);
    const uint8_t first = t->first[base];
    if (out + n <= capacity) {
      uint8_t *end = output + out + n;
      if (fresh) *--end = first;
      int c = base;
      for (; c >= kFirstEntry; c = t->prefix[c]) *--end = t->suffix[c];
      *--end = uint8_t(c);
      out += n;
    } else {
      // What fits is kept; the rest is dropped.
      *status = kTiffOverflow;
      out = capacity;
    }
    if (next < kEntries) {
      t->prefix[next] = uint16_t(previous);
      t->suffix[next] = first;
      t->first[next] = t->first[previous];
      t->length[next] = uint16_t(t->length[previous] + 1);
      ++next;
      if (next == limit - 1 && width < 12) {
        ++width;
        limit *= 2;
      }
    } else {
      *status = kTiffOverflow;
    }
    previous = code;
  }
  std::free(t);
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
