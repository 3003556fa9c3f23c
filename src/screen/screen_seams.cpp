// Screen services of transparency groups over a window, which this build
// does not have: a transparency group over a window composites nothing.
#include "screen/screen.h"

int scr_composite_into_window(OutputRecord *, int, int, int, int) { return 0; }
