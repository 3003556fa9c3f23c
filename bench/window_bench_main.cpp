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
#include "window_workloads.h"

int main(int argc, char **argv) {
  if (argc != 2 || (std::strcmp(argv[1], "lines") != 0 && std::strcmp(argv[1], "triangles") != 0)) {
    std::fprintf(stderr, "usage: window_bench_main lines|triangles\n");
    return 2;
  }
  constexpr int kW = kWindowWidth, kH = kWindowHeight;
  metafl("XWIN");
  GlobalState *st = current_global_state();
  st->window_geometry_mode = 2;
  st->requested_window_width = kW;
  st->requested_window_height = kH;
  page(kW, kH);
  sclmod("FULL");
  kelini();
  st->window_finish_mode = 3;  // closed at kelfin, without a wait
  draw_window_workload(argv[1][0] == 'l', false);
  const auto t0 = std::chrono::steady_clock::now();
  sendbf();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  std::fprintf(stderr, "push %.2f ms\n", ms);
  kelfin();
  return 0;
}
