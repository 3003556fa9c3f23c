// The contour workloads of bench/peers.sh drawn by KELVOR through its C
// interface, one plot per process:
//   contur LEVELS LABELS  a 1000 x 1000 grid, LEVELS levels, labels 0 or 1, into PDF
//   triang N              the Delaunay triangulation of N uniform random points
//   lattice M DEGREES     the Delaunay triangulation of an M x M lattice turned
//                         by DEGREES
//   conpts N LEVELS       the lines of LEVELS levels of the grid function on an
//                         N x N grid as points (nothing drawn)
//   contri                10 levels of a function at the triangles of 50000
//                         random points (about 10^5 triangles), labelled, into PDF
//
//   contours_bench_main WORKLOAD ARGS... output-file
// plplot_contours_peer.c and contours_peer.py draw the same with PLplot,
// matplotlib, scipy and contourpy.  triang, lattice and conpts print the seconds of
// their core calls alone, wall and CPU, on standard error.
#include <time.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "kelvor.h"

namespace {

constexpr int kGrid = 1000;

// The field of the grid workloads (the peers compute the same).
double field(double x, double y) { return std::sin(3 * x) * std::cos(2 * y) + 0.5 * std::sin(7 * x * y); }

void open_plot(const char *file) {
  metafl("PDF");
  setfil(file);
  filmod("DELE");
  errmod("PROT", "OFF");
  kelini();
  axspos(300, 1900);
  axslen(1700, 1700);
  graf(0.0, 2.0, 0.0, 0.5, 0.0, 2.0, 0.0, 0.5);
}

void grid_contours(int levels, bool labelled, const char *file) {
  std::vector<double> x(kGrid), y(kGrid), z(static_cast<size_t>(kGrid) * kGrid);
  for (int i = 0; i < kGrid; ++i) x[i] = y[i] = 2.0 * i / (kGrid - 1);
  for (int i = 0; i < kGrid; ++i)
    for (int j = 0; j < kGrid; ++j) z[static_cast<size_t>(i) * kGrid + j] = field(x[i], y[j]);
  open_plot(file);
  if (labelled) labels("FLOAT", "CONTUR");
  for (int k = 0; k < levels; ++k) {
    const double level = levels == 1 ? 0.1 : -1.4 + 2.8 * k / (levels - 1);
    contur(x.data(), kGrid, y.data(), kGrid, z.data(), level);
  }
  kelfin();
}

// Wall and CPU seconds since the last call.
struct CoreTimer {
  timespec wall0{}, cpu0{};
  CoreTimer() { start(); }
  void start() {
    clock_gettime(CLOCK_MONOTONIC, &wall0);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu0);
  }
  void report() const {
    timespec wall1, cpu1;
    clock_gettime(CLOCK_MONOTONIC, &wall1);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu1);
    auto seconds = [](timespec a, timespec b) { return (b.tv_sec - a.tv_sec) + 1e-9 * (b.tv_nsec - a.tv_nsec); };
    std::fprintf(stderr, "%.6f %.6f\n", seconds(wall0, wall1), seconds(cpu0, cpu1));
  }
};

// conpts of levels levels on an n x n grid of the field.
int grid_points(int n, int levels) {
  std::vector<double> x(n), z(static_cast<size_t>(n) * n);
  for (int i = 0; i < n; ++i) x[i] = 2.0 * i / (n - 1);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) z[static_cast<size_t>(i) * n + j] = field(x[i], x[j]);
  const int maxpts = 8 * n * 100, maxlin = 100000;
  std::vector<double> xp(maxpts), yp(maxpts);
  std::vector<int> iray(maxlin);
  long total = 0;
  CoreTimer timer;
  for (int k = 0; k < levels; ++k) {
    const double level = levels == 1 ? 0.1 : -1.4 + 2.8 * k / (levels - 1);
    int nlins = 0;
    conpts(x.data(), n, x.data(), n, z.data(), level, xp.data(), yp.data(), maxpts, iray.data(), maxlin, &nlins);
    for (int l = 0; l < nlins; ++l) total += iray[l];
  }
  timer.report();
  std::printf("%ld points\n", total);
  return total > 0 ? 0 : 1;
}

void random_points(int n, std::vector<double> *x, std::vector<double> *y) {
  std::mt19937 rng(99);
  std::uniform_real_distribution<double> u(0.0, 2.0);
  x->resize(n + 3);
  y->resize(n + 3);
  for (int k = 0; k < n; ++k) {
    (*x)[k] = u(rng);
    (*y)[k] = u(rng);
  }
}

// An M x M lattice turned by the angle a (radians), in x and y with room
// for the corners.
void turned_lattice(int m, double a, std::vector<double> *x, std::vector<double> *y) {
  const double c = std::cos(a), s = std::sin(a);
  x->resize(static_cast<size_t>(m) * m + 3);
  y->resize(static_cast<size_t>(m) * m + 3);
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < m; ++j) {
      (*x)[static_cast<size_t>(i) * m + j] = c * i - s * j;
      (*y)[static_cast<size_t>(i) * m + j] = s * i + c * j;
    }
}

// triang of the first n points, the call timed.
int timed_triangulation(std::vector<double> &x, std::vector<double> &y, int n) {
  std::vector<int> a(2 * n + 1), b(2 * n + 1), c(2 * n + 1);
  CoreTimer timer;
  const int ntri = triang(x.data(), y.data(), n, a.data(), b.data(), c.data(), 2 * n + 1);
  timer.report();
  std::printf("%d triangles\n", ntri);
  return ntri > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc >= 5 && std::strcmp(argv[1], "contur") == 0) {
    grid_contours(std::atoi(argv[2]), std::atoi(argv[3]) != 0, argv[4]);
    return 0;
  }
  if (argc >= 3 && std::strcmp(argv[1], "triang") == 0) {
    const int n = std::atoi(argv[2]);
    std::vector<double> x, y;
    random_points(n, &x, &y);
    return timed_triangulation(x, y, n);
  }
  if (argc >= 4 && std::strcmp(argv[1], "lattice") == 0) {
    const int m = std::atoi(argv[2]);
    std::vector<double> x, y;
    turned_lattice(m, std::atof(argv[3]) * M_PI / 180, &x, &y);
    return timed_triangulation(x, y, m * m);
  }
  if (argc >= 4 && std::strcmp(argv[1], "conpts") == 0) return grid_points(std::atoi(argv[2]), std::atoi(argv[3]));
  if (argc >= 3 && std::strcmp(argv[1], "contri") == 0) {
    const int n = 50000;
    std::vector<double> x, y, z(n);
    random_points(n, &x, &y);
    for (int k = 0; k < n; ++k) z[k] = field(x[k], y[k]);
    std::vector<int> a(2 * n + 1), b(2 * n + 1), c(2 * n + 1);
    const int ntri = triang(x.data(), y.data(), n, a.data(), b.data(), c.data(), 2 * n + 1);
    open_plot(argv[2]);
    labels("FLOAT", "CONTUR");
    for (int k = 0; k < 10; ++k)
      contri(x.data(), y.data(), z.data(), n, a.data(), b.data(), c.data(), ntri, -1.4 + 2.8 * k / 9);
    kelfin();
    std::printf("%d triangles\n", ntri);
    return 0;
  }
  std::fprintf(stderr, "usage: %s contur LEVELS LABELS file | triang N | lattice M DEGREES | conpts N LEVELS | contri file\n", argv[0]);
  return 2;
}
