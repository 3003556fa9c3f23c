// Many small plots, each an axis system with one curve of 1000 points, drawn
// one after the other into a graphics window of 853 x 603 pixels that closes
// at kelfin without a wait (XWIN, headless when no display is set), or
// written as PNG files of the same size under one name (PNG).  bench/peers.sh
// runs the two as whole processes side by side.
//
//   window_plots_bench_main XWIN|PNG count [file]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kelvor.h"

int main(int argc, char **argv) {
  const bool window = argc >= 3 && std::strcmp(argv[1], "XWIN") == 0;
  if (argc < 3 || (!window && (std::strcmp(argv[1], "PNG") != 0 || argc != 4))) {
    std::fprintf(stderr, "usage: window_plots_bench_main XWIN|PNG count [file]\n");
    return 2;
  }
  const int count = std::atoi(argv[2]);
  static double x[1000], y[1000];
  for (int i = 0; i < 1000; ++i) {
    x[i] = i * 0.01;
    y[i] = std::sin(x[i] * 3.0) * std::exp(-x[i] * 0.2);
  }
  for (int k = 0; k < count; ++k) {
    metafl(argv[1]);
    if (window) {
      winsiz(853, 603);
    } else {
      setfil(argv[3]);
      filmod("DELE");
    }
    kelini();
    if (window) winmod("NONE");
    unit(nullptr);
    graf(0.0, 10.0, 0.0, 2.0, -1.0, 1.0, -1.0, 0.5);
    setrgb(0.1, 0.3, 0.8);
    curve(x, y, 1000);
    endgrf();
    kelfin();
  }
  return 0;
}
