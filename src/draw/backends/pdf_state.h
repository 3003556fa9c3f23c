// Fields of the per-thread state owned by the PDF writer.  The document itself
// lives in the PdfState sub-record (pdf_state); the option word is pdf_options
// in the output-file block.
#pragma once

#include <cstdint>

struct PdfWriterState {};
