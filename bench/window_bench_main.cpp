// Drawing into a graphics window: 10^6 line segments or 10^5 filled
// triangles into window 1 of 1280 x 905 pixels, shown once and closed.  Runs
// headless, or on the X display when DISPLAY is set.  bench/peers.sh runs it
// as a whole process beside bench/xlib_peer.c.  The time of the one frame
// push is written to standard error.
//
//   window_bench_main lines|triangles
#include <chrono>
#include <cstdio>
#include <cstring>

#include "kelvor.h"
#include "kernel/kernel.h"
#include "screen/screen.h"

int main(int argc, char **argv) {
  if (argc != 2 || (std::strcmp(argv[1], "lines") != 0 && std::strcmp(argv[1], "triangles") != 0)) {
    std::fprintf(stderr, "usage: window_bench_main lines|triangles\n");
    return 2;
  }
  constexpr int kW = 1280, kH = 905;
  metafl("XWIN");
  GlobalState *st = current_global_state();
  st->window_geometry_mode = 2;
  st->requested_window_width = kW;
  st->requested_window_height = kH;
  page(kW, kH);
  sclmod("FULL");
  kelini();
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
    for (int i = 0; i < 100000; ++i) {
      a = a * 1103515245u + 12345u;
      const int x = static_cast<int>((a >> 8) % (kW - 20)), y = static_cast<int>((a >> 20) % (kH - 20));
      const int xs[3] = {x, x + 20, x + 7}, ys[3] = {y, y + 5, y + 19};
      areaf(xs, ys, 3);
    }
  }
  const auto t0 = std::chrono::steady_clock::now();
  sendbf();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  std::fprintf(stderr, "push %.2f ms\n", ms);
  kelfin();
  return 0;
}
