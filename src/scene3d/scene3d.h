// The parts of the 3D scenes that the drawing layer and kelfin call.
#pragma once

#include <cstdint>

#include "kernel/state.h"

void zbuf_control(GlobalState *st, int mode, int *error);
void dsort_control(GlobalState *st, int mode, int count, int *error);
void ply_write(GlobalState *st, const char *file_name, const char *object_name, int *mode, int *error);
void colour_to_fractions(GlobalState *st, int colour, double *red, double *green, double *blue);
// The homogeneous projected point of a box point: rows 0..3 of the view
// matrix times (x, y, z, 1).
void apply_view_matrix(GlobalState *st, double x, double y, double z, double *X, double *Y, double *Z, double *W);
// The shading modes, setfce's face and the surface mesh and range switches as
// every kelini restores them.
void shading_mode_defaults(GlobalState *st);

// ---- Depth-sort list ---------------------------------------------------------
// The faces of a depth-sorted collection: each a projected polygon in plot
// units (one allocation of 2n + 1 floats: n + 0.5, then x0, y0, x1, y1 ...)
// with its depth key, fill colour word and outline word.
struct DepthSortList {
  float **polygons;
  int32_t *order;
  int32_t *fill_colours;
  int32_t *outline_words;
  double *keys;
  int32_t capacity;
  int32_t count;
};
// mode 0 creates the list for capacity faces (10000 when 0; error 1 when it
// cannot be had), 1 frees it, 2 sorts it by key, 3 returns the count in capacity.
void dsort_list_control(GlobalState *st, int *mode, int *capacity, int *error);
// Stores one polygon of n points (error 1 when memory runs out).
void dsort_add_polygon(GlobalState *st, const double *x, const double *y, const int *n, const double *key,
                       const int *fill, const int *outline, int *error);
// Polygon i counted from the far end of the sorted order (0 = the largest
// key), at most 12 points; n = 0 when i is not below the count.
void dsort_get_polygon(GlobalState *st, double *x, double *y, const int *i, int *fill, int *outline, int *n);
// Permutes index[0..n-1] so that keys[index[0]] <= keys[index[1]] <= ...;
// equal keys come in decreasing index value.
void sort_index_by_key(const double *keys, int32_t *index, int n);
