// The screen service that images on grfini planes call.
#pragma once

#include "kernel/state.h"

// One pixel of the current graphics window (the caller tests the window);
// the arguments by reference, as the screen back end takes them.
void scr_write_pixel(GlobalState *st, const int *x, const int *y, const int *colour);
