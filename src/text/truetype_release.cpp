// Release of a loaded TrueType font at the end of a plot.  Fonts are loaded by
// the TrueType routines; until they exist there is never one to free beyond
// the pointer.
#include <cstdlib>

#include "kernel/state.h"

void ttf_free(GlobalState *st) {
  std::free(st->truetype_state);
  st->truetype_state = nullptr;
}
