// Fields of the per-thread state owned by the WMF and EMF writer.  The
// writer keeps its working state in the WmfRecord (draw/backends/wmf.h) on the
// state's wmf_record; the header form chosen by wmfmod is wmf_format of the
// output-file block.
#pragma once

#include <cstdint>

struct WmfWriterState {
  int wmf_reserved_;  // no fields of its own
};
