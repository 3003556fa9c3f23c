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
