// libFuzzer target of the TIFF LZW decoder on its own; seed corpus:
// corpus/lzw (strips of LZW files).  The output buffer is as large as the
// strips of the seeds.
#include <cstddef>
#include <cstdint>

#include "raster/tiff_decompress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static uint8_t out[8192];
  int status;
  tiff_lzw_decode(data, size, out, sizeof out, &status);
  return 0;
}
