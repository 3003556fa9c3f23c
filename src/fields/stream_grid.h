// The streamline grid: cells of the points of the streamlines drawn so far
// during an evenly spaced seeding, the proximity test against them and the
// queue of stored lines that seeds are taken beside.  Serves 2D and 3D.
#pragma once

#include "kernel/state.h"

struct StreamCell {
  double *points;  // point_count x dimension coordinates, interleaved
  int point_count;
  int capacity;    // points the list holds before it must grow
};

struct StreamLineEntry {
  double *points;  // (forward_count + backward_count) x dimension, interleaved
  int forward_count, backward_count;
};

struct StreamGrid {
  double x_min, x_max, y_min, y_max, z_min, z_max;
  double cell_size;
  int dimension;
  int cells_x, cells_y, cells_z;
  int line_count, line_capacity, current_line;
  StreamCell *cells;
  StreamLineEntry *lines;
  int store_failed;
};

// Grids of more cells than this are refused as out of memory.
constexpr double kStreamGridMaxCells = 1e8;

// Mode 0 creates st->stream_grid over the bounds (z read in 3D only), mode 1
// destroys it.  error: 1 when creation failed (no memory, or more cells than
// kStreamGridMaxCells) or, on destruction, when a point could not be stored.
void stream_grid_control(GlobalState *st, double x_min, double x_max, double y_min, double y_max, double z_min,
                         double z_max, double cell_size, int dimension, int mode, int *error);
// Stores a traced line (z read in 3D only) and registers its points in their
// cells; keep_current 0 makes it the current line.  error 1 when the line
// could not be stored.
void stream_grid_add_line(GlobalState *st, const double *x, const double *y, const double *z, int forward_count,
                          int backward_count, int keep_current, int *error);
// result 0 when (x, y[, z]) lies inside the grid and no stored point is
// closer than factor x cell_size; else 1.
void stream_grid_too_close(GlobalState *st, double x, double y, double z, double factor, int *result);
// Releases the current line and copies the next one into x, y (and z in 3D);
// finished 1 when there is none.
void stream_grid_next_line(GlobalState *st, double *x, double *y, double *z, int *forward_count,
                           int *backward_count, int *finished);
