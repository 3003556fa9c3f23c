// The parts of the screen back end that the kernel and the drawing layer call.
#pragma once

#include "kernel/state.h"

// For window number 0, whether OpenGL windows are available (1) or not (0).
void scr_window_state(GlobalState *st, int window, int *state);
