// Screen services available before the graphics windows exist.  This build
// has no OpenGL windows, so requests for one fall back to the screen.
#include <cstdlib>

#include "kernel/kernel.h"
#include "screen/screen.h"

void scr_window_state(GlobalState *st, int window, int *state) {
  (void)st;
  (void)window;
  *state = 0;
}

void output_record_free(GlobalState *st) {
  std::free(st->output_record);
  st->output_record = nullptr;
}
