// Coastlines, borders and shaded map regions: what their routines share.
#pragma once

#include <vector>

#include "kernel/state.h"

// The wrap-around copies of map data: longitude shifts, and latitude shifts
// with their factors (-1 mirrors at a pole).  A point (lon, lat) is drawn at
// (lon + shift, lat * factor + latitude shift) in every combination.
struct MapCopies {
  double lon_shift[3];
  double lat_shift[3];
  double lat_factor[3];
  int lon_count;
  int lat_count;
};
void map_wrap_copies(GlobalState *st, MapCopies *copies);
bool map_pseudocylindrical(const GlobalState *st);
bool map_conic(const GlobalState *st);

// Clips a polygon in degrees to the map's range and subdivides its long
// edges (only those along the range's sides when asked): 0 and the new
// polygon in xs, ys, or 1 when nothing is left.
int map_clip_polygon(GlobalState *st, std::vector<double> &xs, std::vector<double> &ys,
                     bool border_edges_only = false);
// Clips a polygon in degrees to the visible cap of an azimuthal map (the
// points no farther from the projection centre than the map shows), along
// the cap's edge where the polygon leaves it: 0 and the new polygon in xs,
// ys, or 1 when nothing is left.
int map_clip_polygon_to_cap(GlobalState *st, std::vector<double> &xs, std::vector<double> &ys);

// 1 when a polygon in degrees is not drawn at all, 0 when it is drawn as it
// is, -1 when it must be clipped first (pseudo-cylindrical maps).
int map_polygon_fate(GlobalState *st, const std::vector<double> &xs, const std::vector<double> &ys);

// Projects the points in place with user_to_plot.
void project_polygon(GlobalState *st, std::vector<double> &xs, std::vector<double> &ys);

// Fills the polygons (plot units, origin shift added) by scan lines 0.9999
// plot units apart, even-odd; mode 1 fills the map window outside them.
// The crossing buffers grow with the data: a line has at most as many
// crossings as there are edges.
void fill_map_scanlines(GlobalState *st, int mode, std::vector<double> &xs, std::vector<double> &ys,
                        const std::vector<int> &counts);

void draw_map_borders(GlobalState *st);
// shdmap items 11..16: GSHHS land, lakes and sea.
void shade_gshhs_polygons(GlobalState *st, int item);

// shdmap items 0..10 on map1.dat (world draws item 0 as outlines).
void shade_map_continents(GlobalState *st, int item);
