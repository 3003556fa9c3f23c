// Map block of the per-thread state.
#pragma once

struct MapState {
  int map_projection;
};
