// Stand-in for the part of the text subsystem that is not in the build yet:
// BDF bitmap fonts.  It is a weak symbol with the least behaviour its caller
// needs (no bitmap font can be loaded yet, so there is none to select again
// at a new height); the real definition replaces it at link time.
#include "text/text.h"

#define KELVOR_PENDING __attribute__((weak))

KELVOR_PENDING void reselect_bdf_font(GlobalState *) {}
