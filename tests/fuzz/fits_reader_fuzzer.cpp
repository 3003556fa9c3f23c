// libFuzzer target of the FITS reader: every query routine over each unit.
// Built only with clang (see CMakeLists.txt in this directory); seeds in
// corpus/fits.
#include <cstddef>
#include <cstdint>

#include "raster/file_inclusion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fits_fuzz_entry(data, size);
  return 0;
}
