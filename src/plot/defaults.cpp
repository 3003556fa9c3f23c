// The per-plot defaults, restored at every kelini and by reset("ALL"): every
// plot setting of every subsystem, each subsystem's own defaults called in
// turn.  The first-use settings (output options, page, file names, window
// geometry, error device) are not touched.
#include "axes/axis_defaults.h"
#include "contour/contour_defaults.h"
#include "draw/areas.h"
#include "draw/backends/ps_writer.h"
#include "draw/draw.h"
#include "draw/draw_defaults.h"
#include "draw/logo.h"
#include "kernel/defaults.h"
#include "kernel/kernel.h"
#include "maps/map_defaults.h"
#include "objects3d/objects3d.h"
#include "plot/plot.h"
#include "raster/image_defaults.h"
#include "scene3d/scene3d.h"
#include "scene3d/scene_defaults.h"
#include "screen/screen.h"
#include "text/text.h"

void set_default_attributes(GlobalState *st) {
  KeepRoutineName keep(st);
  // 1. Solid lines.
  const int solid_pattern[1] = {1};
  myline(solid_pattern, 1);

  // 2. The colour table of the device.
  st->current_colour = 0;
  setvlt(st->device_code == kDevPost ? "rgrey" : "rainbo");

  // 3. Messages go to the error file when one is open, else to standard output.
  default_message_destination(st);

  // 4. Axis system and clipping window.
  st->axis_position_x = st->default_axis_position_x;
  st->axis_position_y = st->default_axis_position_y;
  default_axis_lengths(st, true);
  default_page_clip_window(st);

  // 5. The field defaults.
  plot_core_defaults(st);
  line_defaults(st);
  text_default_attributes(st);
  axis_settings_defaults(st);
  axis_system_defaults(st);
  colour_bar_defaults(st);
  view_3d_defaults(st);
  shading_mode_defaults(st);
  map_defaults(st);
  select_shade_pattern(st, 0);
  curve_defaults(st);
  st->shade_density_factor = 1.0;
  resatt();
  legend_bar_pie_defaults(st);
  surface_contour_defaults(st);
  transform_shield_defaults(st);
  output_file_defaults(st);
  image_defaults(st);
  lighting_defaults(st);
  objects_3d_defaults(st);
  logo_defaults(st);
  st->parallel_move_pending = 0;

  // 6. The 30-entry cycles.
  default_line_style_cycle(st);
  default_colour_cycle(st);
  default_pattern_cycle(st);

  // 7. NaN handling, unless the plot refused it.
  if (st->nan_handling != -1) st->nan_handling = 0;

  // 8. A psmeta line belongs to the plot whose header was just written.
  ps_info_free(st);

  // 9. The screen back end restores its own defaults.
  const int opcode = 99, value = 99;
  set_screen_option(st, &opcode, &value);

  // 10. Line width, then the default alphabet.
  linwid(1);
  text_default_alphabet(st);
}
