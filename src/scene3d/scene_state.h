// 3D view and lighting blocks of the per-thread state.
#pragma once

#include <cstdint>

struct View3DState {
  int zbuffer_active;
  uint8_t depth_sort_active;
  double zbuffer_image_scale;
  int plane_active;          // 1 while a grfini plane maps 2D output into 3D
};

struct LightingState {
  int lighting_on;
};
