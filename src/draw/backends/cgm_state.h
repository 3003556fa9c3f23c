// Fields of the per-thread state owned by the CGM writer.
#pragma once

#include <cstdint>

struct CgmWriterState {
  int cgm_reserved_;  // placeholder until the writer adds its fields
};
