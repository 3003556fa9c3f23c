// The per-plot defaults of the maps and polar settings.
#pragma once

#include "kernel/state.h"

void map_defaults(GlobalState *st);
// Hands the map projections to the axis systems' user-to-plot transform.
void install_map_transforms();
