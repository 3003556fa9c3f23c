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

int main(int argc, char **argv) {
  if (argc != 3 || (std::strcmp(argv[1], "lines") != 0 && std::strcmp(argv[1], "triangles") != 0)) {
    std::fprintf(stderr, "usage: gl_window_bench_main lines|triangles GL|XWIN\n");
    return 2;
  }
  constexpr int kW = 1280, kH = 905;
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
  unsigned a = 1, b = 7;
  if (argv[1][0] == 'l') {
    for (int i = 0; i < 1000000; ++i) {
      a = a * 1103515245u + 12345u;
      b = b * 1103515245u + 12345u;
      const int x0 = static_cast<int>((a >> 8) % kW), y0 = static_cast<int>((a >> 20) % kH);
      const int x1 = static_cast<int>((b >> 8) % kW), y1 = static_cast<int>((b >> 20) % kH);
      line(x0, y0, x1, y1);
    }
  } else {
    shdpat(16);  // solid, without outlines: triangles alone
    noarln();
    for (int i = 0; i < 100000; ++i) {
      a = a * 1103515245u + 12345u;
      const int x = static_cast<int>((a >> 8) % (kW - 20)), y = static_cast<int>((a >> 20) % (kH - 20));
      const int xs[3] = {x, x + 20, x + 7}, ys[3] = {y, y + 5, y + 19};
      setclr(1 + i % 254);
      areaf(xs, ys, 3);
    }
  }
  sendbf();
  // The picture is on the screen only when OpenGL has finished drawing it.
  if (st->output_record->opengl) gl_api().Finish();
  kelfin();
  return 0;
}
