// Byte-order helpers: image files keep the byte order of their format, and the
// readers and writers convert with these on a host of the other order.
#include "raster/byte_order.h"

#include <cstring>

#include "kernel/kernel.h"

void swap_bytes_32(void *words, int n) {
  auto *p = static_cast<uint8_t *>(words);
  for (int i = 0; i < n; ++i, p += 4) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    v = (v >> 24) | ((v >> 8) & 0xff00u) | ((v << 8) & 0xff0000u) | (v << 24);
    std::memcpy(p, &v, 4);
  }
}

void swap_bytes_16(void *words, int n) {
  auto *p = static_cast<uint8_t *>(words);
  for (int i = 0; i < n; ++i, p += 2) {
    const uint8_t t = p[0];
    p[0] = p[1];
    p[1] = t;
  }
}

void swap_red_blue(uint8_t *triples, int n) {
  for (int i = 0; i < n; ++i, triples += 3) {
    const uint8_t t = triples[0];
    triples[0] = triples[2];
    triples[2] = t;
  }
}

// The caller's byte swapping of 16- and 32-bit integer arrays.
void swapi2(int16_t *array, int n) { swap_bytes_16(array, n); }

void swapi4(int32_t *array, int n) { swap_bytes_32(array, n); }
