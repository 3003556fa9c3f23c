// The kernel's own per-plot defaults: the core settings, the output-file
// options and the message destination, restored at every kelini and by reset.
#include "kernel/defaults.h"
#include "kernel/kernel.h"

void plot_core_defaults(GlobalState *st) {
  st->origin_x = 0;
  st->origin_y = 0;
  st->clip_border = 0;
  st->clip_mode = 0;
  st->page_origin_bottom = 0;
  st->window_finish_mode = 0;
  st->window_continue_key = 0;
  st->window_delay_ms = 10000;
  st->window_type = 0;
  st->cursor_shape = 1;
  st->cursor_position_mode = 0;
  st->cursor_units_pixels = 0;
  st->next_window_page_set = 0;
  st->zbuffer_resolution_factor = 1.5;
  st->zbuffer_depth_mode = 1;
  st->depth_sort_mode = 1;
  st->warnings_on = 1;
  st->protocol_mode = 1;
}

void output_file_defaults(GlobalState *st) {
  st->file_box_set = 0;
  st->file_colour_mode = 0;
  st->image_clip_set = 0;
  st->tiff_window_set = 0;
  st->colour_table_from_file = 0;
  st->ply_output_on = 0;
  st->file_window_set = 0;
  st->tiff_origin[0] = st->tiff_origin[1] = 0;
}

void default_message_destination(GlobalState *st) {
  st->message_file = st->error_file;
  st->message_unit = st->error_file ? 17 : 6;
}
