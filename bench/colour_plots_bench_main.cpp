// The colour-plot workloads of bench/peers.sh drawn by KELVOR through its C
// interface, one plot per process: a graf3 axis system with its colour bar
// and crvmat of a smooth matrix, the rectangles sized by autres to tile the
// axis rectangle.
//   matrix1000  a 1000 x 1000 matrix, one rectangle per matrix point
//   matrix200x4 a 200 x 200 matrix with 4 x 4 interpolated points per cell
//
//   colour_plots_bench_main WORKLOAD PDF|PNG output-file
// plplot_colour_peer.c draws the same data with PLplot's plimage and
// plshades.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "kelvor.h"

namespace {

std::vector<double> matrix(int n) {
  std::vector<double> z(static_cast<size_t>(n) * n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const double x = 6.0 * i / (n - 1), y = 6.0 * j / (n - 1);
      z[static_cast<size_t>(i) * n + j] = std::sin(x) * std::cos(y) + 0.1 * x;
    }
  return z;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s matrix1000|matrix200x4 PDF|PNG output-file\n", argv[0]);
    return 2;
  }
  int n = 0, sub = 0;
  if (std::strcmp(argv[1], "matrix1000") == 0) {
    n = 1000, sub = 1;
  } else if (std::strcmp(argv[1], "matrix200x4") == 0) {
    n = 200, sub = 4;
  } else {
    std::fprintf(stderr, "unknown workload %s\n", argv[1]);
    return 2;
  }
  const std::vector<double> z = matrix(n);
  metafl(argv[2]);
  setfil(argv[3]);
  filmod("DELE");
  errmod("PROT", "OFF");
  kelini();
  name("X", "X");
  name("Y", "Y");
  name("Z", "Z");
  autres(n, n);
  graf3(1, n, 1, n / 5, 1, n, 1, n / 5, -1.0, 1.6, -1.0, 0.5);
  crvmat(z.data(), n, n, sub, sub);
  endgrf();
  kelfin();
  return 0;
}
