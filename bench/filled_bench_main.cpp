// The filled-contour workloads of bench/peers.sh drawn by KELVOR through its
// C interface, one plot per process:
//   conshd CELL|POLY PDF|PNG file  a steep field on a 200 x 200 grid, 50 levels
//   confll PDF|PNG file            a field at 50176 points, the 99458 triangles
//                                  of their lattice, 30 levels
// plplot_filled_peer.c and filled_peer.py draw the same with PLplot and
// matplotlib.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "kelvor.h"

namespace {

// The fields (the peers compute the same).
double steep(double x, double y) { return 20.0 * (std::sin(3 * x) * std::cos(2 * y) + 0.5 * std::sin(7 * x * y)); }
double smooth(double x, double y) { return std::sin(3 * x) * std::cos(2 * y) + 0.5 * std::sin(7 * x * y); }

void open_plot(const char *format, const char *file) {
  metafl(format);
  setfil(file);
  filmod("DELE");
  errmod("PROT", "OFF");
  kelini();
  axspos(300, 1900);
  axslen(1700, 1700);
  graf(0.0, 2.0, 0.0, 0.5, 0.0, 2.0, 0.0, 0.5);
}

void grid_bands(const char *method, const char *format, const char *file) {
  constexpr int n = 200;
  std::vector<double> x(n), y(n), z(static_cast<size_t>(n) * n), levels(50);
  for (int i = 0; i < n; ++i) x[i] = y[i] = 2.0 * i / (n - 1);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) z[static_cast<size_t>(i) * n + j] = steep(x[i], y[j]);
  for (int k = 0; k < 50; ++k) levels[k] = -29.0 + 58.0 * k / 49;
  open_plot(format, file);
  shdmod(method, "CONT");
  conshd(x.data(), n, y.data(), n, z.data(), levels.data(), 50);
  kelfin();
}

void triangle_bands(const char *format, const char *file) {
  constexpr int m = 224;
  std::vector<double> x, y, z, levels(30);
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < m; ++j) {
      x.push_back(2.0 * i / (m - 1));
      y.push_back(2.0 * j / (m - 1));
      z.push_back(smooth(x.back(), y.back()));
    }
  std::vector<int> a, b, c;
  for (int i = 0; i + 1 < m; ++i)
    for (int j = 0; j + 1 < m; ++j) {
      const int p = i * m + j + 1;  // 1-based
      a.push_back(p), b.push_back(p + m), c.push_back(p + m + 1);
      a.push_back(p), b.push_back(p + m + 1), c.push_back(p + 1);
    }
  for (int k = 0; k < 30; ++k) levels[k] = -1.4 + 2.8 * k / 29;
  open_plot(format, file);
  confll(x.data(), y.data(), z.data(), m * m, a.data(), b.data(), c.data(), static_cast<int>(a.size()),
         levels.data(), 30);
  kelfin();
}

}  // namespace

int main(int argc, char **argv) {
  if (argc >= 5 && std::strcmp(argv[1], "conshd") == 0) {
    grid_bands(argv[2], argv[3], argv[4]);
    return 0;
  }
  if (argc >= 4 && std::strcmp(argv[1], "confll") == 0) {
    triangle_bands(argv[2], argv[3]);
    return 0;
  }
  std::fprintf(stderr, "usage: %s conshd CELL|POLY PDF|PNG file | confll PDF|PNG file\n", argv[0]);
  return 2;
}
