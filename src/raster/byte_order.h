// Byte-order helpers of the binary image files and the caller's swapi2/swapi4.
#pragma once

#include <cstdint>

// Reverses the byte order of each of n 32-bit words in place; n <= 0 does nothing.
void swap_bytes_32(void *words, int n);
// Exchanges the two bytes of each of n 16-bit words in place; n <= 0 does nothing.
void swap_bytes_16(void *words, int n);
// Exchanges the first and third byte of each of n 3-byte triples in place.
void swap_red_blue(uint8_t *triples, int n);
