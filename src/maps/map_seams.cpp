// Stand-ins for the map projections until the map systems exist.  No map
// projection can be selected yet (map_projection stays 0), so the map branch of
// the user-to-plot transform is never taken; each stand-in is a weak symbol that
// the real projection replaces.
#include "maps/maps.h"

__attribute__((weak)) void project_cylindrical(GlobalState *, double *, double *) {}
__attribute__((weak)) void project_pseudocylindrical(GlobalState *, double *, double *) {}
__attribute__((weak)) void project_conic(GlobalState *, double *, double *) {}
__attribute__((weak)) void azimuthal_distance_azimuth(GlobalState *, double *, double *) {}
__attribute__((weak)) double azimuthal_radius(GlobalState *, double) { return 0.0; }
__attribute__((weak)) void invoke_projection_routine(GlobalState *, double *, double *) {}

// The scan-line fill's map mode asks for the row ends of pseudo-cylindrical
// maps; until those maps exist the border is the axis rectangle's.
__attribute__((weak)) void map_row_ends(GlobalState *st, double, double latitude_guess, double *left,
                                        double *right, double *latitude) {
  *left = static_cast<double>(st->axis_position_x + st->origin_x);
  *right = static_cast<double>(st->axis_position_x + st->axis_length[0] + st->origin_x);
  *latitude = latitude_guess;
}
