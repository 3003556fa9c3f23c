// libFuzzer target of the file-kind detection.  Built only with clang (see
// CMakeLists.txt in this directory); seeds in corpus/filetype.
#include <cstddef>
#include <cstdint>

#include "raster/file_inclusion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  file_type_fuzz_entry(data, size);
  return 0;
}
