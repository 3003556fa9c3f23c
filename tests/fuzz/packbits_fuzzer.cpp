// libFuzzer target of the TIFF PackBits decoder on its own; seed corpus:
// corpus/packbits.
#include <cstddef>
#include <cstdint>

#include "raster/tiff_decompress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static uint8_t out[8192];
  int status;
  unpack_packbits(data, size, out, sizeof out, &status);
  return 0;
}
