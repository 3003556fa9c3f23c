// A 3D axis system with its axes, box and grids and a 3D line of 10^6
// points (a wound helix through the box) into PDF, drawn through the 3D pen
// with box clipping.  The file is written to the named output; measured as
// a whole process by bench/measure.c.
//
//   scene3d_bench_main output-file [points]
#include <cmath>
#include <cstdlib>
#include <vector>

#include "kelvor.h"
#include "kernel/state.h"
#include "scene3d/scene3d.h"

int main(int argc, char **argv) {
  if (argc < 2) return 2;
  const int n = argc > 2 ? std::atoi(argv[2]) : 1000000;
  std::vector<double> x(n), y(n), z(n);
  for (int i = 0; i < n; ++i) {
    const double t = i * 200.0 * 2 * M_PI / n;
    x[i] = 5 + 4.5 * std::cos(t) * (0.5 + 0.5 * std::cos(t / 97));
    y[i] = 5 + 4.5 * std::sin(t) * (0.5 + 0.5 * std::cos(t / 97));
    z[i] = 10.0 * i / n;
  }
  metafl("PDF");
  setfil(argv[1]);
  filmod("DELE");
  kelini();
  unit(nullptr);
  name("X axis", "X");
  name("Y axis", "Y");
  name("Z axis", "Z");
  graf3d(0, 10, 0, 2, 0, 10, 0, 2, 0, 10, 0, 2);
  box3d();
  grid3d(1, 1, "ALL");
  draw_polyline_3d(current_global_state(), x.data(), y.data(), z.data(), n);
  kelfin();
  return 0;
}
