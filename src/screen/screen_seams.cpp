// Screen services of the OpenGL windows and of transparency groups over a
// window, which this build does not have: OpenGL windows are reported as
// unavailable (metafl("GL") falls back to a GDI window), so no OpenGL line
// is ever drawn, and a transparency group over a window composites nothing.
#include "screen/screen.h"

void scr_gl_line(GlobalState *, double, double, double, double) {}
int scr_composite_into_window(OutputRecord *, int, int, int, int) { return 0; }
