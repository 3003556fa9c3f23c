// Drawing into graphics windows of 1280 x 905 pixels: 10^6 line segments
// into window 1 (lines) or spread over 4 or 8 windows (lines4, lines8, a
// block of segments per window), 10^5 filled triangles (triangles), or 20
// rounds of wpixls and rpixls of the whole window in image mode (pixels);
// shown once and closed.  Runs headless, or on the X display when DISPLAY is
// set.  bench/peers.sh runs it as a whole process beside bench/xlib_peer.c.
// The time of the last frame push is written to standard error.
//
//   window_bench_main lines|lines4|lines8|triangles|pixels
#include <chrono>
#include <cstdio>
#include <cstring>

#include "kelvor.h"
#include "kernel/kernel.h"
#include "screen/screen.h"
#include "window_workloads.h"

int main(int argc, char **argv) {
  const char *w = argc == 2 ? argv[1] : "";
  const int windows = std::strcmp(w, "lines") == 0 ? 1 : std::strcmp(w, "lines4") == 0 ? 4
                      : std::strcmp(w, "lines8") == 0 ? 8 : 0;
  if (windows == 0 && std::strcmp(w, "triangles") != 0 && std::strcmp(w, "pixels") != 0) {
    std::fprintf(stderr, "usage: window_bench_main lines|lines4|lines8|triangles|pixels\n");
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
  unsigned a = 1, b = 7;
  for (int n = 2; n <= windows; ++n) opnwin(n);
  if (windows > 0) {
    for (int i = 0; i < 1000000; ++i) {
      if (windows > 1 && i % (1000000 / windows) == 0) selwin(1 + i / (1000000 / windows));
      a = a * 1103515245u + 12345u;
      b = b * 1103515245u + 12345u;
      const int x0 = static_cast<int>((a >> 8) % kW), y0 = static_cast<int>((a >> 20) % kH);
      const int x1 = static_cast<int>((b >> 8) % kW), y1 = static_cast<int>((b >> 20) % kH);
      line(x0, y0, x1, y1);
    }
  } else if (w[0] == 'p') {
    static unsigned char in[kW * kH * 3], out[kW * kH * 3];
    for (size_t i = 0; i < sizeof in; ++i) in[i] = static_cast<unsigned char>(i * 7);
    imgmod("RGB");
    imgini();
    for (int round = 0; round < 20; ++round) {
      in[round] = static_cast<unsigned char>(round);
      wpixls(in, 0, 0, kW, kH);
      rpixls(out, 0, 0, kW, kH);
    }
    imgfin();
    if (std::memcmp(in, out, sizeof in) != 0) std::fprintf(stderr, "pixels read back differ\n");
  } else {
    draw_window_workload(false, false);
  }
  const auto t0 = std::chrono::steady_clock::now();
  sendbf();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  std::fprintf(stderr, "push %.2f ms\n", ms);
  kelfin();
  return 0;
}
