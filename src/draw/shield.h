// Shielded regions: areas that lines must not cross.
#pragma once

#include "kernel/state.h"

// Registers a shielded rectangle.  The shield routines are not in the build
// yet; a fallback that registers nothing stands in, so the region count stays 0.
extern "C" void shlrct(int nx, int ny, int nw, int nh, double theta);
// Registers a shielded rectangle of the current owner (upper-left corner,
// width and height in plot units).  The same fallback stands in for it.
extern "C" void shlrec(int nx, int ny, int nw, int nh);
