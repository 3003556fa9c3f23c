// Lines through the user origin of the current axis system.
#include "axes/axes.h"
#include "draw/draw.h"

void draw_origin_lines(GlobalState *st, int which) {
  const int colour = st->current_colour;
  st->internal_coordinates = 1;
  const double eps = st->epsilon;
  const int nx = st->axis_length[0], ny = st->axis_length[1];
  // The y = 0 line when 0 lies inside the y range, the x = 0 line likewise.
  if ((which == 1 || which == 3) && st->scaling_range[2] + eps < 0 && st->scaling_range[3] - eps > 0) {
    double xp, yp;
    user_to_plot_no_map(st, st->axis_scaling[0][0], 0.0, &xp, &yp);
    move_to(st, st->axis_position_x, yp);
    dash_line_to(st, st->axis_position_x + nx - 1, yp);
  }
  if ((which == 2 || which == 3) && st->scaling_range[0] + eps < 0 && st->scaling_range[1] - eps > 0) {
    double xp, yp;
    user_to_plot_no_map(st, 0.0, st->axis_scaling[1][0], &xp, &yp);
    move_to(st, xp, st->axis_position_y);
    dash_line_to(st, xp, st->axis_position_y - ny + 1);
  }
  st->internal_coordinates = 0;
  if (st->current_colour != colour) set_colour(st, colour);
}
