// The per-plot defaults of the 3D view and of the lighting.
#pragma once

#include "kernel/state.h"

void view_3d_defaults(GlobalState *st);
void lighting_defaults(GlobalState *st);
