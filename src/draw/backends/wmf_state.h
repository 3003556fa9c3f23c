// Fields of the per-thread state owned by the WMF and EMF writer.
#pragma once

#include <cstdint>

struct WmfWriterState {
  int wmf_reserved_;  // placeholder until the writer adds its fields
};
