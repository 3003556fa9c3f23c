// A shaded surface of an n x n grid drawn by surshd in a 3D axis system with
// its axes: flat and coloured by z (faces depth-sorted), or smooth and lit
// (faces into a z-buffer), into PDF or PNG.  Measured as a whole process by
// bench/measure.c beside bench/plplot_surfaces_peer.c and
// bench/surfaces_peer.py.
//
//   surfaces_bench_main flat|smooth n PDF|PNG output-file
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "kelvor.h"

int main(int argc, char **argv) {
  if (argc < 5) return 2;
  const bool smooth = std::strcmp(argv[1], "smooth") == 0;
  const int n = std::atoi(argv[2]);
  if (n < 2) return 2;
  std::vector<double> x(n), z(static_cast<size_t>(n) * n);
  for (int i = 0; i < n; ++i) x[i] = -1 + 2.0 * i / (n - 1);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) z[static_cast<size_t>(i) * n + j] = 0.5 * std::sin(3 * x[i]) * std::cos(3 * x[j]);
  metafl(argv[3]);
  setfil(argv[4]);
  filmod("DELE");
  imgfmt("RGB");
  kelini();
  name("X axis", "X");
  name("Y axis", "Y");
  name("Z axis", "Z");
  if (smooth) {
    shdmod("SMOO", "SURF");
    light("ON");
  }
  graf3d(-1, 1, -1, 0.5, -1, 1, -1, 0.5, -1, 1, -1, 0.5);
  surshd(x.data(), n, x.data(), n, z.data());
  kelfin();
  return 0;
}
