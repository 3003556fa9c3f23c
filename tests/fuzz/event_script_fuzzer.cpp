// libFuzzer target of the event script reader (KELVOR_EVENTS).
#include <cstddef>
#include <cstdint>

#include "platform/event_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  script_fuzz_entry(data, size);
  return 0;
}
