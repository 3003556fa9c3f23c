// The output side of the image readers, for the fuzz targets: they load
// into a LoadedImage only, so nothing reaches a window or the raster.
#include <cstdint>

struct GlobalState;

void ras_write_pixels(GlobalState *, const uint8_t *, const int *, const int *, const int *, const int *) {}
void scr_write_pixels(GlobalState *, const uint8_t *, const int *, const int *, const int *, const int *) {}
void read_output_pixels(GlobalState *, int, uint8_t *, int, int, int, int, int) {}
