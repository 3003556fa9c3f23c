// The per-plot defaults of the 3D view and of the lighting.
#pragma once

#include "kernel/state.h"

void view_3d_defaults(GlobalState *st);
void lighting_defaults(GlobalState *st);
// The shading modes, setfce's face and the surface mesh and range switches.
void shading_mode_defaults(GlobalState *st);
