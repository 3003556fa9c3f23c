// Shielded regions: areas that lines must not cross.
#pragma once

#include "kernel/state.h"

// Registers a shielded rectangle.  The shield routines are not in the build
// yet; a fallback that registers nothing stands in, so the region count stays 0.
extern "C" void shlrct(int nx, int ny, int nw, int nh, double theta);
