// Services of image mode and of the screen that the inclusion of raster
// files calls.
#pragma once

#include "kernel/state.h"

// Opens image mode without the routine entry (the caller has checked the
// level and the device): true when image mode is open after it.
bool imgini_internal(GlobalState *st);
void imgfin_internal(GlobalState *st);
// One pixel of the current graphics window (the caller tests the window).
void scr_write_pixel(GlobalState *st, int x, int y, int colour);

extern "C" {
void imgini(void);
void imgfin(void);
void wpxrow(const unsigned char *iray, int ix, int iy, int n);
}
