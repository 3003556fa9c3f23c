// The line-plot workloads of bench/peers.sh drawn by KELVOR through its C
// interface, one plot per process:
//   lineplot  one axis system with 10 curves of 10^5 points each, a legend
//             and a title
//   symbols   10^5 points drawn as symbols (a plus sign) in an axis system
//
//   curves_bench_main WORKLOAD PDF|PS output-file
// plplot_curves_peer.c draws the same with PLplot.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "kelvor.h"

namespace {

constexpr int kPoints = 100000;
constexpr int kCurves = 10;

void open_plot(const char *format, const char *file) {
  metafl(format);
  setfil(file);
  filmod("DELE");
  errmod("PROT", "OFF");
  kelini();
}

void lineplot() {
  std::vector<double> x(kPoints), y(kPoints);
  static char buffer[kCurves * 16];
  name("Time", "X");
  name("Signal", "Y");
  titlin("Ten curves of 100000 points", 1);
  legini(buffer, kCurves, 16);
  for (int k = 0; k < kCurves; ++k) {
    char text[16];
    std::snprintf(text, sizeof text, "Curve %d", k + 1);
    leglin(buffer, text, k + 1);
  }
  graf(0, 10, 0, 2, -1, 11, -1, 2);
  title();
  chncrv("COLOR");
  for (int k = 0; k < kCurves; ++k) {
    for (int i = 0; i < kPoints; ++i) {
      x[i] = 10.0 * i / (kPoints - 1);
      y[i] = k + 0.4 * std::sin(x[i] * (3 + k)) + 0.05 * std::sin(i * 0.37);
    }
    curve(x.data(), y.data(), kPoints);
  }
  legend(buffer, 3);
  endgrf();
}

void symbols() {
  std::vector<double> x(kPoints), y(kPoints);
  for (int i = 0; i < kPoints; ++i) {
    x[i] = 10.0 * ((i * 7919) % kPoints) / kPoints;
    y[i] = 5 + 4.5 * std::sin(i * 0.001) * std::cos(i * 0.0007);
  }
  graf(0, 10, 0, 2, 0, 10, 0, 2);
  incmrk(-1);
  marker(3);
  curve(x.data(), y.data(), kPoints);
  endgrf();
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s lineplot|symbols PDF|PS output-file\n", argv[0]);
    return 2;
  }
  open_plot(argv[2], argv[3]);
  if (std::strcmp(argv[1], "lineplot") == 0) {
    lineplot();
  } else if (std::strcmp(argv[1], "symbols") == 0) {
    symbols();
  } else {
    std::fprintf(stderr, "unknown workload %s\n", argv[1]);
    return 2;
  }
  kelfin();
  return 0;
}
