// Plot transformation and shielded regions of the per-thread state.
#pragma once

#include <cstdint>

struct TransformShieldState {
  int plot_transform_on;
  int shield_region_count;
};
