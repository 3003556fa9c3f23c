// Fields of the per-thread state owned by the PostScript writer.
#pragma once

#include <cstdint>

struct PsWriterState {
  int ps_reserved_;  // placeholder until the writer adds its fields
};
