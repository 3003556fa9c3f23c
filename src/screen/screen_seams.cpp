// Screen services of the OpenGL windows and of transparency groups over a
// window, which this build does not have: OpenGL windows are reported as
// unavailable (metafl("GL") falls back to a GDI window), so no OpenGL line
// is ever drawn, and a transparency group over a window composites nothing.
#include <cstdio>

#include "screen/screen.h"

void scr_gl_line(GlobalState *, double, double, double, double) {}
int scr_composite_into_window(OutputRecord *, int, int, int, int) { return 0; }
// The "!Bitmap" writer and reader of OpenGL windows: no OpenGL window is
// ever opened, so these only refuse (1: nothing written, the file not read).
int scr_gl_write_image(OutputRecord *, FILE *) { return 1; }
int scr_gl_read_image(OutputRecord *, const char *) { return 1; }
