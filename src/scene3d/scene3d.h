// The parts of the 3D scenes that the drawing layer and kelfin call.
#pragma once

#include "kernel/state.h"

void zbuf_control(GlobalState *st, int mode, int *error);
void dsort_control(GlobalState *st, int mode, int count, int *error);
void ply_write(GlobalState *st, const char *file_name, const char *object_name, int *mode, int *error);
void colour_to_fractions(GlobalState *st, int colour, double *red, double *green, double *blue);
// The homogeneous projected point of a box point: rows 0..3 of the view
// matrix times (x, y, z, 1).
void apply_view_matrix(GlobalState *st, double x, double y, double z, double *X, double *Y, double *Z, double *W);
