// libFuzzer target of the BMP reader; seed corpus: corpus/bmp.
#include <cstddef>
#include <cstdint>

#include "raster/loaded_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  image_fuzz_entry(kFuzzBmp, data, size);
  return 0;
}
