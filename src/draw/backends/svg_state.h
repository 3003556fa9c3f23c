// Fields of the per-thread state owned by the SVG writer.
#pragma once

#include <cstdint>

struct SvgWriterState {
  int svg_reserved_;  // placeholder until the writer adds its fields
};
