// The first-use settings, written once into a record when it is made: the
// output options, page, file names, window geometry and error device that
// kelini and reset leave alone.
#include "kernel/kernel.h"
#include "raster/raster.h"
#include "screen/screen.h"

void write_first_use_defaults(GlobalState *st) {
  // Every routine reaches the pixel back ends through a record, and every
  // record is made here first: so their tables of entry points are in place
  // before any routine can call through them, also before the first kelini.
  install_raster_entries();
  install_screen_entries();
  st->level = 0;
  st->device_code = 0;
  st->pi = 3.1415927410125732;
  st->deg_to_rad_factor = 0.01745329277777778;
  st->epsilon = 1e-35;
  st->host_little_endian = host_is_little_endian() ? 1 : 0;
  st->message_unit = 6;
  st->message_file = nullptr;
  st->warnings_on = 1;
  st->error_device = 0;
  st->error_file_name_set = 0;
  st->error_file_open = 0;
  st->messages_to_window = 0;
  st->page_size_width = 2969.0;
  st->page_size_height = 2099.0;
  copy_string(st->page_format_name, "DA4L", 4);
  st->unit_factor = 1.0;
  st->scale_factor = 1.0;
  st->scale_mode = 0;
  st->page_rotation = 0;
  st->screen_mode = 4;
  st->first_background_mode = -1;
  st->window_geometry_mode = 0;
  st->window_justification = 0;
  st->external_window_state = 0;
  st->screen_colour_mode = 0;
  st->backing_store_mode = 0;
  st->plot_file_name_state = 0;
  st->file_mode = 0;
  st->file_separator = 0;
  st->file_number_form = 0;
  st->file_digits = 4;
  st->include_scaling = 0;
  st->install_dir_set = 0;
  st->output_line = nullptr;
  st->cgm_version = 1;
  st->cgm_picture_name_set = 0;
  st->cgm_background_set = 0;
  st->hardware_origin_set = 0;
  st->hardware_page_set = 0;
  st->hardware_scale = 1.0;
  st->hpgl_plotter_kind = 0;
  st->ps_single_page = 0;
  st->ps_info_set = 0;
  st->pdf_options = 1;
  st->wmf_format = 0;
  st->pen_width = 1;
  st->flush_in_progress = 0;
  st->horizon_state = 0;
  st->keep_user_colour_table = 0;
  st->internal_coordinates = 0;
  st->user_symbol_points = 0;
  st->clip_chars_to_circle = 0;
  st->zbuffer_image_scale = 1.0;
  st->nan_handling = 0;
  for (int &q : st->quick_scale_fixed) q = 0;
  st->base_date_set = 0;
  st->raster_colour_format = 0;
  st->tiff_resolution = 100;
  st->tiff_resolution_unit = 2;
  st->bmp_resolution = 2500;
  st->png_transparency = 0;
  st->gif_transparency = 0;
}
