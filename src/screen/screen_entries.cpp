// The screen's table of entry points for the layers below it.
#include "draw/device_entries.h"
#include "screen/screen.h"

namespace {

DeviceEntries make_screen_entries() {
  // Value initialisation makes every entry null first, so one that is not assigned below stays
  // null instead of holding rubbish.
  DeviceEntries e{};
  e.open_window = scr_open;
  e.save_window_copies = scr_save_window_copies;
  e.new_page = screen_new_page;
  e.vector = scr_vector;
  e.gl_line = scr_gl_line;
  e.set_colour = scr_set_colour;
  e.load_colour_table = scr_load_colour_table;
  e.erase = scr_erase;
  e.fill_rect = scr_fill_rect;
  e.point = scr_point;
  e.fill_polygon = scr_fill_polygon;
  e.fill_triangle = scr_fill_triangle;
  e.symbol = scr_symbol;
  e.write_pixel = scr_write_pixel;
  e.write_pixels = scr_write_pixels;
  e.read_pixel = scr_read_pixel;
  e.read_pixels = scr_read_pixels;
  e.image_mode = scr_image_mode;
  e.image_file = scr_image_file;
  e.set_option = set_screen_option;
  e.transparency_mode = scr_transparency_mode;
  return e;
}

// The table lives as long as the program. That matters because set_device_entries is given its
// address, and a local table would leave that pointer dangling.
const DeviceEntries kScreenEntries = make_screen_entries();

}  // namespace

void install_screen_entries() { set_device_entries(DeviceKind::kScreen, &kScreenEntries); }
