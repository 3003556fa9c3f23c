// Fields of the per-thread state owned by the CGM writer.
#pragma once

#include <cstdint>

struct CgmWriterState {
  // Options kept from plot to plot (the flags and the version are in the
  // output-files block).
  char cgm_picture_name[257];   // cgmpic; used while cgm_picture_name_set
  int cgm_background_rgb[3];    // cgmbgd; white when no background was set

  // Per plot.
  int cgm_picture_count;        // number of the current picture, 1 at open
  int cgm_point_count;          // points buffered (0..100)
  int16_t *cgm_points_x;        // one allocation of 200 values: x then y
  int16_t *cgm_points_y;
  int16_t cgm_last_x, cgm_last_y;  // where the next draw continues
};
