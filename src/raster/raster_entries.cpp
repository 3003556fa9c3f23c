// The in-memory raster's table of entry points for the drawing layer.
#include "draw/device_entries.h"
#include "raster/raster.h"

namespace {

// Assigns the raster's routines to a value-initialised table, so a pointer slot not set here stays
// null. The finished constant has static storage, and install_raster_entries registers its address
// for the raster device kind.
DeviceEntries make_raster_entries() {
  DeviceEntries e{};
  e.open_raster = ras_open;
  e.vector = ras_vector;
  e.set_colour = ras_set_colour;
  e.load_colour_table = ras_load_colour_table;
  e.erase = ras_erase;
  e.fill_rect = ras_fill_rect;
  e.point = ras_point;
  e.fill_polygon = ras_fill_polygon;
  e.fill_triangle = ras_fill_triangle;
  e.symbol = ras_symbol;
  return e;
}

const DeviceEntries kRasterEntries = make_raster_entries();

}  // namespace

void install_raster_entries() { set_device_entries(DeviceKind::kRaster, &kRasterEntries); }
