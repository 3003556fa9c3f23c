// Fields of the per-thread state owned by the PostScript writer.
#pragma once

#include <cstdint>

struct PsWriterState {
  char *ps_info_text;    // the psmeta header line (heap copy) while ps_info_set is 1
  int ps_point_count;    // points in the polyline buffer (0..100)
  int *ps_points_x;      // one allocation of 200 ints: x then y, device units
  int *ps_points_y;
  int ps_last_x;         // last point of the last stroke, where a draw continues
  int ps_last_y;
};
