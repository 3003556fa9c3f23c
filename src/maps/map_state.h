// Map block of the per-thread state.
#pragma once

struct MapState {
  int map_projection;        // 20..29 conic, 30..39 azimuthal
  int map_nonrectangular;    // 1 when the visible map area is not the axis rectangle
};
