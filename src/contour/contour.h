// Internal interface of the colour plots and contouring as the other
// subsystems use it.
#pragma once

#include <cstdint>

#include "kernel/state.h"

// ---- Grid contour tracing ------------------------------------------------------
// A grid of nx x ny values, z[i * ny + j] at grid point (i, j): at (x[i], y[j])
// for a vector grid, at (x[i * ny + j], y[i * ny + j]) for an array grid.
struct ContourGrid {
  const double *x, *y, *z;
  int nx, ny;
  bool arrays;
};
// Receives the crossings of the traced lines in user coordinates; the tracer
// sets contour_pen_state to 3 before the first point of each line.
typedef void (*ContourSink)(GlobalState *st, void *context, double x, double y);

// Told after each traced line where it entered and left the grid: the
// border edges are numbered counter-clockwise from grid point (0, 0) along
// the bottom row, the right column, the top row and the left column, edge k
// joining the border points k and k + 1 (the last one back to (0, 0)); -1
// for a line that did not start or end at the border (a closed line, or one
// that ends at a hole).
typedef void (*ContourLineEnds)(GlobalState *st, void *context, int64_t entry_edge, int64_t exit_edge);

// Traces every line of one level: open lines from the border (bottom row,
// right column, top row, left column), then closed lines from the unvisited
// x-edges of the inner rows.  A line keeps the points above the level on its
// right (in a frame of i to the right and j upwards); a closed line repeats
// its first point.  A cell with a missing or infinite corner value or
// coordinate is a hole: lines end at it, and those that start at its edges
// follow the border's lines.  In polygon mode such points lie below every
// level instead, so that lines close round them.  Returns 1 when the
// visited-edge mask could not be had (warning 53), else 0.
int trace_contour_level(GlobalState *st, const ContourGrid &grid, double level, ContourSink sink, void *context,
                        ContourLineEnds ends = nullptr);
// The visited-edge mask: mode -1 allocates it for nx x ny points (1 after
// warning 53 when it cannot be had), another negative mode frees it, 0 tests
// the bit of (i, j) and a positive mode tests and sets it.
int edge_visit_mask(GlobalState *st, int i, int j, int mode);

// ---- The contour point sink ------------------------------------------------------
// Draws the lines handed to it point by point (user coordinates) with labels
// in gaps.  Acts by contour_pen_state.
void draw_labelled_contour(GlobalState *st, double x, double y);
// The sink as a ContourSink.
void contour_sink_point(GlobalState *st, void *context, double x, double y);
// One line of n user points through the sink, with its label measures and
// stretch buffer (false after warning 53 when the buffer cannot be had).
bool plot_contour_points(GlobalState *st, const double *x, const double *y, int n, double level);
// Label measures of a level (contour_label_gap_length, contour_label_length)
// by the current label mode; mode 3 keeps the measures already computed.
void contour_label_measures(GlobalState *st, double level);
// The label stretch buffer of one drawing call; false after warning 53.
bool contour_stretch_alloc(GlobalState *st);
void contour_stretch_free(GlobalState *st);

// What a contour drawing routine changes for its duration, and the passes
// of a thick line.
struct ContourDrawSaved {
  int colour;
  int label_mode;
  int text_angle;
  int marker_increment;
  int passes;
};
// Marker increment 0, the next legend entry, the clipping narrowed to the
// axis system and characters clipped to a circular window while labels are on.
void contour_draw_begin(GlobalState *st, ContourDrawSaved *saved);
// Pass p (1-based): the line offset 0, +1, -1, +2 ... and, from the second
// pass on, gaps without text.
void contour_pass_begin(GlobalState *st, const ContourDrawSaved *saved, int pass);
// Puts everything back (the text angle to the saved one, or to angle_after
// when it is 0 or more).
void contour_draw_end(GlobalState *st, const ContourDrawSaved *saved, int angle_after);

// ---- Delaunay triangulation ----------------------------------------------------------
// The computation of triang: status 0 done (no triangle for collinear
// points), 1 a negative n, nmax below 2n + 1 or a coordinate that is not
// finite, 2 no memory, 4 all points coincide, 5 triangle list full (never met
// while nmax >= 2n + 1).  The edge list grows, so 3 (edge buffer full) is
// not met.
void delaunay_triangulate(double *x, double *y, const int &n, int *i1, int *i2, int *i3, const int &nmax, int &ntri,
                          int &status);

// ---- The colour scale ----------------------------------------------------------
// Sets the scale for z from za to ze (exponents on a logarithmic z axis): the
// ascending user range and the colours per z unit.
void set_z_scaling(GlobalState *st, double za, double ze);
// The first z label and the z label step of the colour axis.
void set_z_label_range(GlobalState *st, double zor, double zstep);
// Colour-table index of z on the current scale: the below or above colour
// outside the range (and the below colour for NaN), else an index of the
// colour range, never outside it.
int z_to_colour(GlobalState *st, double z);

// ---- The colour bar ------------------------------------------------------------
// A bar of every colour of the colour range with its axis: length n plot
// units from the lower-left corner (nx, ny), vertical or horizontal, labels
// on side 0 (right, below) or 1 (left, above); a to b are exponents when log.
void draw_colour_bar(GlobalState *st, double a, double b, double org, double step, int n, int log, int horizontal,
                     const char *name, int side, int nx, int ny);
// Rounds the limits of a logarithmic bar outwards to whole exponents: mode 1
// the start, 2 both ends.
void round_bar_range(GlobalState *st, double *a, double *b, double *org, int mode);
// The bar of the current graf3 system, placed by posbar and jusbar.
void place_colour_bar(GlobalState *st);

// ---- Colour-coded points -------------------------------------------------------
// Size of the rectangles of countx x county points spread over the lengths,
// rounded up; on every device but the screen windows one unit larger, so
// that neighbours overlap.
void point_block_size(GlobalState *st, int *w, int *h, long long countx, long long county, int lengthx,
                      int lengthy);

// ---- Filled contours -------------------------------------------------------------
// The band of z over n ascending levels: 0 at or below levels[0], k for
// levels[k-1] < z <= levels[k], n above levels[n-1]; NaN gives 0.
int find_level_interval(double z, const double *levels, int n);
// The colour word of band k (0..n) by the band-colour and outer-band modes
// and the explicit colours of conclr, or -1 when the band is not filled.
int level_colour(GlobalState *st, const double *levels, int n, int k);
// Legend entries 1..n of the band colours (entry k in the colour of band k,
// none for a band not filled), the shading pattern kept with them.
void record_band_legend(GlobalState *st, const double *levels, int n);
// Fills a polygon of plot points in the current colour, projected through
// an active plane; outlined as well on PostScript devices.
void fill_user_polygon(GlobalState *st, const double *x, const double *y, int n);
// Fills the axis-parallel cell between two user corners in the colour word.
void fill_contour_cell(GlobalState *st, double x1, double y1, double x2, double y2, int colour);
// How the fills of a map meet its outline: kTurnsOnly brings longitudes
// onto the map by whole turns (cylindrical maps, whose outline is the axis
// rectangle), kRangeOutline does so and clips to the longitude and latitude
// range (pseudo-cylindrical maps), kCapOutline clips to the visible cap
// (azimuthal maps).  Other systems and maps: kNoOutline.
enum MapOutline { kNoOutline = 0, kTurnsOnly = 1, kRangeOutline = 2, kCapOutline = 3 };
constexpr int kMaxTurns = 4;
int map_outline(const GlobalState *st);
// The shifts by whole turns (multiples of 360) that bring the longitudes
// lo .. hi onto the map's longitude range where they meet it: their count.
int map_turns(const GlobalState *st, double lo, double hi, double shifts[kMaxTurns]);
// Where a polygon of user points lies against the outline: 0 within it,
// 1 wholly beyond it, 2 across it.
int map_piece_fate(GlobalState *st, int outline, const double *ux, const double *uy, int n);
// Fills the polygon of user points in the current colour, clipped to the
// outline contour_map_clip names.
void fill_map_piece(GlobalState *st, const double *ux, const double *uy, int n);
// The polygon method: for each level in the caller's order, the region of
// the grid above it (its lines closed along the border, holes of lower
// ground and of missing values left out) in the colour of the level.
void fill_level_regions(GlobalState *st, const ContourGrid &grid, const double *zlev, int nlev);
