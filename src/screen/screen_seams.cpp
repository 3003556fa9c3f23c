// Screen services of the OpenGL windows, which this build does not have:
// OpenGL windows are reported as unavailable (metafl("GL") falls back to a
// GDI window), so none of these is ever reached.
#include <cstdio>

#include "screen/screen.h"

void scr_gl_line(GlobalState *, double, double, double, double) {}
// The "!Bitmap" writer and reader of OpenGL windows: no OpenGL window is
// ever opened, so these only refuse (1: nothing written, the file not read).
int scr_gl_write_image(OutputRecord *, FILE *) { return 1; }
int scr_gl_read_image(OutputRecord *, const char *) { return 1; }
// The OpenGL depth test, depth-tested lines and shaded triangles, likewise
// never reached.
void scr_gl_depth_control(GlobalState *, int) {}
void scr_gl_zbuffer_line(GlobalState *, const double *, const double *, const int *, const double *) {}
void scr_gl_shaded_triangle(GlobalState *, const double *, const double *, const double *, const double *,
                            const double *, const double *) {}
void scr_gl_index_triangle(GlobalState *, const int *, const int *, const int *) {}
