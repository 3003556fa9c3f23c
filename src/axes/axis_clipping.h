// Narrowing the clipping window to the axis system and back.
#pragma once

#include "kernel/state.h"

// Mode 0 saves the clipping window and narrows it to the axis system; mode 1
// restores the saved window.
void set_axis_clipping(GlobalState *st, int mode);
