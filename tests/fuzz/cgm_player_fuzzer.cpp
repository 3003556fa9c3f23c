// libFuzzer target of the CGM player.  Built only with clang (see
// CMakeLists.txt in this directory); seeds in corpus/cgm.
#include <cstddef>
#include <cstdint>

#include "raster/file_inclusion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  cgm_fuzz_entry(data, size);
  return 0;
}
