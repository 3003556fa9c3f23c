// libFuzzer target of the TIFF reader; seed corpus: corpus/tiff.
#include <cstddef>
#include <cstdint>

#include "raster/loaded_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  image_fuzz_entry(kFuzzTiff, data, size);
  return 0;
}
