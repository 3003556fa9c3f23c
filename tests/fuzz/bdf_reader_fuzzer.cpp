// libFuzzer target of the BDF font reader.  Built only with clang (see
// CMakeLists.txt in this directory); run with the fixtures of corpus/bdf as
// the seed corpus.
#include <cstddef>
#include <cstdint>

#include "text/bdf_fonts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  bdf_fuzz_entry(data, size);
  return 0;
}
