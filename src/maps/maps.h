// Internal interface of the maps that other subsystems call: the map
// projections that the user-to-plot transform calls for map axis systems
// (each works in place on one point) and the row ends of pseudo-cylindrical
// maps that the scan-line fill of the drawing layer asks for.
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
// The inverse of azimuthal_distance_azimuth: the longitude and latitude of
// the point at azimuth theta and angular distance c (radians).
void invert_azimuthal(const GlobalState *st, double theta, double c, double *lon, double *lat);
// The radius function of the current azimuthal projection, 0 for other codes.
double azimuthal_radius(GlobalState *st, double c);
// Calls the caller's projection routine of setcbk, which replaces x and y by
// plot offsets; without one they keep the longitude and latitude.
void invoke_projection_routine(GlobalState *st, double *x, double *y);
// The projection of the current family in place: cylindrical, pseudo-
// cylindrical and conic maps take the longitude difference from the central
// meridian; azimuthal maps take the absolute longitude and give the polar
// angle in x and the unscaled radius in y.  Codes of 40 and above do nothing.
void project_lonlat(GlobalState *st, double *x, double *y);
// The longitude and latitude of the plot point (xp, yp) of a map axis system
// by the projection's own inverse; false for projections without one (WINK,
// the user projection and codes of no family).  Where the projection holds
// points on a limit (Mercator's poles, the gnomonic cap), the point on the
// limit is returned.
bool invert_map_point(GlobalState *st, double xp, double yp, double *lon, double *lat);
// 90 - lat, or 90 + lat on a southern cone (degrees).
double colatitude(const GlobalState *st, double lat);
// The angular radius up to which the gnomonic projection draws: the visible
// cap, at most 85 degrees (radians).
double gnomonic_limit(const GlobalState *st);
// Cuts the segment between the angular distances c1 and c2 (radians) from
// the projection centre at the visible cap: 0 both ends on the cap, -1 none
// (not drawn), 1 the end beyond the cap moved onto its limit.
int clip_to_visible_cap(GlobalState *st, double *c1, double *c2);

// ---- Map axis systems and map lines -----------------------------------------
// 0 when the longitude range xa..xe and latitude range ya..ye suit the
// current projection; 1 after warning 2.
int check_map_range(GlobalState *st, double xa, double xe, double ya, double ye);
// The map scaling of grafmp: one scale for both directions, the plot origin
// at the projection point (0, 0), the centre and parallels of the map.
void setup_map_scaling(GlobalState *st, double xa, double xe, double ya, double ye, double xorg, double xstep,
                       double yorg, double ystep);
// 1 for an azimuthal map whose latitude span exceeds 90 degrees: circular
// window, projection centre of mappol.
bool wide_azimuthal_map(const GlobalState *st);
// Pen moves and lines in longitude and latitude: map_move_to moves, map_draw_to
// draws a straight plot line (cut at the visible cap of azimuthal maps),
// map_line_to draws by the mapmod mode (straight, interpolated, great circle).
void map_move_to(GlobalState *st, double lon, double lat);
void map_draw_to(GlobalState *st, double lon, double lat);
void map_line_to(GlobalState *st, double lon, double lat);

// For the scan line at plot y inside a pseudo-cylindrical map: the plot x of
// the map's left and right border, searched downwards in latitude from the
// guess; the latitude used is returned for the next line.
void map_row_ends(GlobalState *st, double y, double latitude_guess, double *left, double *right,
                  double *latitude);
// Where a polygon of n points lies on an azimuthal map: 0 every point on the
// visible cap, 1 none, 2 some (also for n = 0).
int classify_polygon_cap(GlobalState *st, const double *lon, const double *lat, int n);
// Where a polygon lies against the rectangle xa..xe, ya..ye: 0 no point
// outside, 1 entirely beyond one side, -1 otherwise.
int classify_polygon_window(const double *xs, const double *ys, int n, double xa, double xe, double ya, double ye);
