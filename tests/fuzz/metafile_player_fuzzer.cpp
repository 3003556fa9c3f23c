// libFuzzer target of the own metafile player.  Built only with clang (see
// CMakeLists.txt in this directory); seeds in corpus/metafile.
#include <cstddef>
#include <cstdint>

#include "raster/file_inclusion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  metafile_fuzz_entry(data, size);
  return 0;
}
