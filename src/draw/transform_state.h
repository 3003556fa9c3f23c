// Plot transformation and shielded regions of the per-thread state.
#pragma once

#include <cstdint>

struct TransformShieldState {
  int plot_transform_on;
  double plot_transform[6];  // x' = m0 x + m1 y + m2, y' = m3 x + m4 y + m5
  int shield_region_count;
  int shield_table_used;     // words of the region table in use
  int shield_owner;          // owner code of regions being registered
  int auto_shield[5];        // messages, symbols, bars, pies, legends
};
