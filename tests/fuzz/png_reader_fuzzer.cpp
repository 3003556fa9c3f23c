// libFuzzer target of the PNG reader; seed corpus: corpus/png.
#include <cstddef>
#include <cstdint>

#include "raster/loaded_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  image_fuzz_entry(kFuzzPng, data, size);
  return 0;
}
