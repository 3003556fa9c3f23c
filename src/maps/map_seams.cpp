// Stand-in for the map projections that the scan-line fill calls in its map
// mode.  Before the map axis systems exist no pseudo-cylindrical map can be
// set up, so the fill never asks for row ends; this weak definition gives
// the axis rectangle's ends (the border of a plain map), and the real one
// replaces it at link time.
#include "maps/maps.h"

__attribute__((weak)) void map_row_ends(GlobalState *st, double, double latitude_guess, double *left,
                                        double *right, double *latitude) {
  *left = static_cast<double>(st->axis_position_x + st->origin_x);
  *right = static_cast<double>(st->axis_position_x + st->axis_length[0] + st->origin_x);
  *latitude = latitude_guess;
}
