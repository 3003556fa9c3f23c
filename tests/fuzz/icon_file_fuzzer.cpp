// libFuzzer target of the icon-file reader of the widgets (.ico with BMP or
// PNG images).  Built only with clang (see CMakeLists.txt in this
// directory); run with the fixtures of corpus/ico as the seed corpus.  The
// first two bytes choose the wanted size (0 and 0: the icon's own).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "kernel/state.h"
#include "widgets/widget_creators.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 2) return 0;
  static GlobalState *st = static_cast<GlobalState *>(std::calloc(1, sizeof(GlobalState)));
  if (!st) return 0;
  uint16_t probe = 1;
  st->host_little_endian = *reinterpret_cast<uint8_t *>(&probe);
  uint32_t *pixels = nullptr;
  int w = 0, h = 0;
  if (wg_decode_icon(st, data + 2, size - 2, data[0] % 80, data[1] % 80, 0xF0F0F0, &pixels, &w, &h)) {
    // Every pixel of the result is readable.
    volatile uint32_t sum = 0;
    for (size_t k = 0; k < size_t(w) * h; ++k) sum = sum + pixels[k];
    std::free(pixels);
  }
  return 0;
}
