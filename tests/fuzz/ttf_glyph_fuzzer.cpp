// libFuzzer target of the TrueType glyph reader: ttf_open on the fuzzed
// font and ttf_draw_glyph on every code of its character map.  Built only
// with clang (see CMakeLists.txt in this directory); seed it with the
// fixtures of corpus/ttf_glyph.
#include <cstdlib>
#include <string>

#include "ttf_glyph_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const std::string dir = [] {
    const char *base = std::getenv("TMPDIR");
    std::string d = std::string(base && *base ? base : "/tmp") + "/kelvor-ttf-fuzz-XXXXXX";
    char *made = mkdtemp(&d[0]);
    return std::string(made ? made : "/tmp");
  }();
  ttf_glyph_fuzz_one(data, size, dir);
  return 0;
}
