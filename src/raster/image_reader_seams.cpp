// Pixel writes of the image readers into a screen window before the
// screen's pixel routines are built: nothing is written into a window.  It
// is weak, so the real routine replaces it.
#include "raster/raster.h"
#include "screen/screen.h"

__attribute__((weak)) void scr_write_pixels(GlobalState *, const uint8_t *, const int *, const int *, const int *,
                                            const int *) {}
