// libFuzzer target of the map file readers: each input is read as a
// map<n>.dat file, as a GSHHS or WDB file and as a MAPG text file.  Built
// only with clang (see CMakeLists.txt in this directory); the fixtures of
// corpus/map are the seed corpus.
#include <cstddef>
#include <cstdint>

#include "maps/map_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  map_files_fuzz_entry(data, size);
  return 0;
}
