// libFuzzer target of the TrueType metric reader of the platform layer.
// Built only with clang (see CMakeLists.txt in this directory); run with the
// fixtures of corpus/ttf as the seed corpus.
#include <cstddef>
#include <cstdint>

#include "platform/truetype_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  ttf_fuzz_entry(data, size);
  return 0;
}
