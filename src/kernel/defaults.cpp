// The per-plot defaults, restored at every kelini.
#include "draw/backends/ps_writer.h"
#include "draw/draw.h"
#include "kernel/kernel.h"
#include "kernel/plot.h"
#include "screen/output_record.h"

void set_default_attributes(GlobalState *st) {
  // Solid lines, dash walker at the start of its pattern.
  st->dash_pattern[0] = 1;
  st->dash_pattern_length = 1;
  st->dash_colour_count = 0;
  st->line_style = 0;
  dash_reset(st);

  st->current_colour = 0;

  // Messages go to the error file when one is open, else to standard output.
  st->message_file = st->error_file;
  st->message_unit = st->error_file ? 17 : 6;

  st->clip_window[0] = 0;
  st->clip_window[1] = 0;
  st->clip_window[2] = st->page_width;
  st->clip_window[3] = st->page_height;

  // Plot core, messages and window.
  st->origin_x = 0;
  st->origin_y = 0;
  st->clip_border = 0;
  st->clip_mode = 0;
  st->page_origin_bottom = 0;
  st->window_finish_mode = 0;
  st->window_continue_key = 0;
  st->window_delay_ms = 10000;
  st->window_type = 0;
  st->warnings_on = 1;
  st->protocol_mode = 1;

  // Lines.
  st->line_join = 2;
  st->line_cap = 2;
  st->miter_limit = 2.0;
  st->hidden_line_mode = 0;
  st->parallel_line_offset = 0.0;
  st->parallel_move_pending = 0;

  // Clipping shape.
  st->clip_shape = 0;
  st->hatching_active = 0;
  st->map_projection = 0;

  st->check_points = 1;
  if (st->nan_handling != -1) st->nan_handling = 0;
  st->colour_table_from_file = 0;
  st->ply_output_on = 0;
  st->plot_transform_on = 0;

  const int opcode = 99, value = 99;
  set_screen_option(st, &opcode, &value);
  st->hardware_lines = 1;
  st->hardware_shading = 1;
  // A psmeta line belongs to the plot whose header was just written.
  ps_info_free(st);
  linwid(1);
}
