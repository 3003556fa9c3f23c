// kelini: opening a plot.
#include <cstdio>
#include <cstdlib>

#include <sys/stat.h>

#include "draw/backends/writers.h"
#include "draw/draw.h"
#include "kernel/kernel.h"
#include "plot/plot.h"
#include "raster/raster.h"
#include "screen/screen.h"

namespace {

void kelini_page_defaults(GlobalState *st) {
  // The page sides are at least one unit, so that scales never divide by
  // zero, and below the end of the int range (units changed after page may
  // make them larger), so that the page's last coordinate + 1 is an int.
  auto side = [](double v) {
    const int n = device_round(v);
    return n < 1 ? 1 : n > 2147483646 ? 2147483646 : n;
  };
  st->page_width = side(st->page_size_width / st->unit_factor);
  st->page_height = side(st->page_size_height / st->unit_factor);
  st->default_axis_length_x = static_cast<int>(2.0 * (st->page_width + 1) / 3 + 0.5);
  st->default_axis_length_y = static_cast<int>(2.0 * (st->page_height + 1) / 3 + 0.5);
  st->default_axis_position_x = (st->page_width - st->default_axis_length_x) / 2;
  st->default_axis_position_y = st->page_height - convert_to_page_units(st, 300);
  st->page_number = 1;
}

void open_plot_file(GlobalState *st) {
  name_plot_file(st);
  st->output_line_length = 80;
  st->line_buffer_fill = 0;
  const int d = st->device_code;
  if (d == kDevVirt || is_metafile_context(d) || d == kDevPdf) return;
  if (!is_raster(d)) {
    st->output_line = static_cast<char *>(std::calloc(82, 1));
    if (!st->output_line) {
      warn(st, 53);
      st->level = 0;
      return;
    }
  }
  if (!lock_file_version(st, st->plot_file_name)) return;
  bool binary = d == kDevCgm || is_raster(d);
  st->plot_file = std::fopen(st->plot_file_name, binary ? "wb" : "w");
  global_lock(1);
  if (!st->plot_file) {
    warn(st, 36);
    st->level = 0;
  }
}

// Releases what a failed opening left behind, so that nothing stays open;
// the file it had just created holds nothing and is removed.  Only an empty
// regular file goes: a device, a pipe or a symbolic link the user named stays.
void release_failed_open(GlobalState *st) {
  if (st->plot_file) {
    std::fclose(st->plot_file);
    st->plot_file = nullptr;
    struct stat sb;
    if (lstat(st->plot_file_name, &sb) == 0 && S_ISREG(sb.st_mode) && sb.st_size == 0)
      std::remove(st->plot_file_name);
  }
  std::free(st->output_line);
  st->output_line = nullptr;
}

void start_plot_counters(GlobalState *st) {
  st->level = 1;
  st->vector_count = 0;
  st->warning_count = 0;
  st->closed_plot_state = 0;
  st->polyline_count = 0;
  st->nan_point_count = 0;
  st->points_outside_scaling = 0;
  st->metafile_last_code = 0;
}

void choose_background_mode(GlobalState *st) {
  st->background_mode = st->screen_mode;
  if (st->screen_mode == 4) {
    const int d = st->device_code;
    st->background_mode =
        (d == kDevPdf || d == kDevEps || d == kDevPs || d == kDevSvg || d == kDevIpe || d == kDevEmf) ? 2 : 0;
  }
}

// The library's own metafile when no format was chosen.
void default_output_device(GlobalState *st) {
  if (st->device_code == 0) {
    st->device_code = kDevGkskel;
    copy_string(st->format_keyword, "GKSK", 4);
  }
}

// The window position and size by the geometry mode: 0 a default window
// shaped like the page, 1 as set by window, 2 the size set by winsiz.
void size_window(GlobalState *st) {
  st->plot_file = nullptr;
  st->window_x_pixels = 0;
  st->window_y_pixels = 0;
  if (st->window_geometry_mode == 1) {
    st->window_x_pixels = st->requested_window_x;
    st->window_y_pixels = st->requested_window_y;
    st->window_width_pixels = st->requested_window_width;
    st->window_height_pixels = st->requested_window_height;
  } else if (st->window_geometry_mode == 2) {
    st->window_width_pixels = st->requested_window_width;
    st->window_height_pixels = st->requested_window_height;
  } else {
    bool landscape = st->page_width > st->page_height;
    st->window_width_pixels = landscape ? 853 : 603;
    st->window_height_pixels = landscape ? 603 : 853;
  }
}

// Opens the plot's graphics window, or the plot file with its header; false
// (level 0) when the output cannot be opened.
bool open_output(GlobalState *st) {
  if (is_screen_window(st->device_code)) {
    open_screen_output(st);
  } else {
    open_plot_file(st);
    if (st->level == 1) begin_plot_output(st);
  }
  if (st->level != 1) {
    release_failed_open(st);
    return false;
  }
  return true;
}

// The plot attributes of an opened plot.
void start_plot_attributes(GlobalState *st) {
  // Messages go to the console: an error file still open from a message
  // before the plot is closed, so that flag and file stay consistent.
  if (st->messages_to_window != 1 && st->error_device == 0) close_error_file(st);
  set_default_attributes(st);
  if (st->first_background_mode == -1) st->first_background_mode = st->background_mode;
  if (st->colour_depth > 8 && is_screen_device(st->device_code) && st->external_window_state == 0 &&
      st->background_mode != st->first_background_mode)
    erase();
  int one = 1;
  screen_driver_control(st, 31, &one, 1);
}

}  // namespace

void kelini() {
  GlobalState *st = enter_routine(0, 0, "kelini");
  if (!st) return;
  KeepRoutineName keep(st);
  start_plot_counters(st);
  choose_background_mode(st);
  default_output_device(st);
  // Every supported host of the original platform was little-endian; here the
  // byte order is the host's own, as found when the record was made.
  st->host_little_endian = host_is_little_endian() ? 1 : 0;
  st->device_attributes_enabled = 1;
  kelini_page_defaults(st);
  size_window(st);
  st->colour_depth = 8;
  if (!open_output(st)) return;
  start_plot_attributes(st);
}

void qqlang(int v) {
  GlobalState *st = enter_routine(1, 3, "qqlang");
  if (!st) return;
  screen_driver_control(st, 31, &v, 1);
}
