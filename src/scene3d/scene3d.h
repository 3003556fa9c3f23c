// The parts of the 3D scenes that the drawing layer and kelfin call.
#pragma once

#include "kernel/state.h"

void zbuf_control(GlobalState *st, int mode, int *error);
void dsort_control(GlobalState *st, int mode, int count, int *error);
void ply_write(GlobalState *st, const char *file_name, const char *object_name, int *mode, int *error);
void colour_to_fractions(GlobalState *st, int colour, double *red, double *green, double *blue);
