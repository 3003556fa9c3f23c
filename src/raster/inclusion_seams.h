// The screen service that images on grfini planes call.
#pragma once

#include "kernel/state.h"

// One pixel of the current graphics window (the caller tests the window).
void scr_write_pixel(GlobalState *st, int x, int y, int colour);
