// Drawing into an OpenGL window (device 81) or a GDI window of the same size:
// 10^6 line segments or 10^5 solid triangles without outlines, each in a
// colour of its own, into window 1 of 1280 x 905 pixels, shown once (the back buffer
// copied to the front and finished) and closed.  Needs a display with GLX
// for GL.  bench/peers.sh runs it as a whole process beside bench/glx_peer.c.
//
//   gl_window_bench_main lines|triangles GL|XWIN
#include <cstdio>
#include <cstring>

#include "kelvor.h"
#include "kernel/kernel.h"
#include "platform/gl.h"
#include "screen/screen.h"
#include "window_workloads.h"

int main(int argc, char **argv) {
  if (argc != 3 || (std::strcmp(argv[1], "lines") != 0 && std::strcmp(argv[1], "triangles") != 0)) {
    std::fprintf(stderr, "usage: gl_window_bench_main lines|triangles GL|XWIN\n");
    return 2;
  }
  constexpr int kW = kWindowWidth, kH = kWindowHeight;
  metafl(argv[2]);
  GlobalState *st = current_global_state();
  st->window_geometry_mode = 2;
  st->requested_window_width = kW;
  st->requested_window_height = kH;
  page(kW, kH);
  sclmod("FULL");
  kelini();
  if (std::strcmp(argv[2], "GL") == 0 && !st->output_record->opengl) {
    std::fprintf(stderr, "gl_window_bench_main: no OpenGL window\n");
    return 1;
  }
  st->window_finish_mode = 3;  // closed at kelfin, without a wait
  draw_window_workload(argv[1][0] == 'l', true);
  sendbf();
  // The picture is on the screen only when OpenGL has finished drawing it.
  if (st->output_record->opengl) gl_api().Finish();
  kelfin();
  return 0;
}
