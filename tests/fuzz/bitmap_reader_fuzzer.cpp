// libFuzzer target of the reader of the library's own bitmap file.  Built
// only with clang (see CMakeLists.txt in this directory); run with the
// fixtures of corpus/bitmap as the seed corpus (their first byte chooses the
// raster they are read into).
#include <cstddef>
#include <cstdint>

#include "raster/raster.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  bitmap_fuzz_entry(data, size);
  return 0;
}
