// The pixel writer of the graphics windows until the screen back end has
// it: no graphics window can be opened yet, so nothing calls it but grfimg
// on a window.  Weak, so the screen's own routine replaces it.
#include "raster/inclusion_seams.h"

__attribute__((weak)) void scr_write_pixel(GlobalState *, const int *, const int *, const int *) {}
