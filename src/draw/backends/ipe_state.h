// Fields of the per-thread state owned by the IPE writer.
#pragma once

#include <cstdint>

struct IpeWriterState {
  int ipe_reserved_;  // placeholder until the writer adds its fields
};
