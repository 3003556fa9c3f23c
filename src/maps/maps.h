// The map projections that the user-to-plot transform calls for map axis
// systems.  Each works in place on one point.
#pragma once

#include "kernel/state.h"

// x: longitude minus the central longitude (degrees), y: latitude (degrees);
// both replaced by the projected coordinates of the family's projection.
void project_cylindrical(GlobalState *st, double *x, double *y);
void project_pseudocylindrical(GlobalState *st, double *x, double *y);
// Conic maps: x becomes the cone angle (radians) and y the radius.
void project_conic(GlobalState *st, double *x, double *y);
// Azimuthal maps: the point becomes its azimuth (radians, in lon) and its
// angular distance from the projection centre (radians, in lat).
void azimuthal_distance_azimuth(GlobalState *st, double *lon, double *lat);
// The radius function of the current azimuthal projection, 0 for other codes.
double azimuthal_radius(GlobalState *st, double c);
// Calls the caller's projection routine of setcbk, which replaces x and y by
// plot offsets; without one they keep the longitude and latitude.
void invoke_projection_routine(GlobalState *st, double *x, double *y);
// Where a polygon of n points lies on an azimuthal map: 0 every point on the
// visible cap, 1 none, 2 some (also for n = 0).
int classify_polygon_cap(GlobalState *st, const double *lon, const double *lat, int n);
// Where a polygon lies against the rectangle xa..xe, ya..ye: 0 no point
// outside, 1 entirely beyond one side, -1 otherwise.
int classify_polygon_window(const double *xs, const double *ys, int n, double xa, double xe, double ya, double ye);
