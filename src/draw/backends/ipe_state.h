// Fields of the per-thread state owned by the IPE writer (its point buffer,
// pen width and colour are the shared fields of the SVG writer's block).
#pragma once

#include <cstdint>

struct IpeWriterState {
  int ipe_page_count;  // pages begun in the current drawing
};
