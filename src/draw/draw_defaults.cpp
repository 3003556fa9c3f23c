// The defaults of the line attributes, the plot transformation and shielding
// and the clipping window, restored at every kelini and by reset.
#include "draw/draw_defaults.h"
#include "kernel/kernel.h"

void line_defaults(GlobalState *st) {
  st->line_style = 0;
  st->line_join = 2;
  st->line_cap = 2;
  st->miter_limit = 2.0;
  st->hidden_line_mode = 0;
  st->max_symbol_number = 23;
  st->user_symbol_number = 0;
  st->symbol_angle = 0.0;
  st->hardware_lines = 1;
  st->hardware_shading = 1;
}

void transform_shield_defaults(GlobalState *st) {
  st->plot_transform_on = 0;
  st->shield_table_used = 0;
  st->shield_owner = 0;
  st->shield_region_count = 0;
  for (int &a : st->auto_shield) a = 0;
}

void default_page_clip_window(GlobalState *st) {
  st->clip_window[0] = 0;
  st->clip_window[1] = 0;
  st->clip_window[2] = st->page_width;
  st->clip_window[3] = st->page_height;
}
