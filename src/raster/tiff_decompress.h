// Decoders of compressed TIFF strips and tiles: LZW (compression 5) and
// PackBits (compression 32773).  Both write into a buffer of fixed size.
#pragma once

#include <cstddef>
#include <cstdint>

// Compressed data that overflows its strip or tile.
constexpr int kTiffOverflow = -12;

// The next width-bit code at the bit position, most significant bit first;
// bytes past the input read as 0.  The position grows by width.
uint32_t tiff_get_bits(const uint8_t *input, size_t length, int width, uint64_t *bit_position);
// Returns the bytes written; status 0, -2 (tables), -3 (a code that cannot
// stand where it is) or kTiffOverflow.  Decoding stops at the end code or at
// the end of the input.
size_t tiff_lzw_decode(const uint8_t *input, size_t length, uint8_t *output, size_t capacity, int *status);
// Returns the bytes written; status 0 or kTiffOverflow.
size_t unpack_packbits(const uint8_t *input, size_t length, uint8_t *output, size_t capacity, int *status);
