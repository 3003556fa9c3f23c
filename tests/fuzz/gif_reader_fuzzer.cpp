// libFuzzer target of the GIF reader; seed corpus: corpus/gif.
#include <cstddef>
#include <cstdint>

#include "raster/loaded_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  image_fuzz_entry(kFuzzGif, data, size);
  return 0;
}
