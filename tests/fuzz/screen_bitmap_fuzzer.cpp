// libFuzzer target of the reader of "!Bitmap" files into a graphics
// window.  Built only with clang (see CMakeLists.txt in this directory); the
// fixtures of corpus/bitmap are its seeds (their first byte chooses the
// window they are read into).
#include <cstddef>
#include <cstdint>

#include "screen/screen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  screen_bitmap_fuzz_entry(data, size);
  return 0;
}
