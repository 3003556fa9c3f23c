// Fields of the per-thread state owned by the PDF writer.
#pragma once

#include <cstdint>

struct PdfWriterState {
  int pdf_reserved_;  // placeholder until the writer adds its fields
};
