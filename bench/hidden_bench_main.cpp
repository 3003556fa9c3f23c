// The hidden-line surfaces, iso-surfaces and gridding measured as whole
// processes by bench/measure.c (see bench/peers.sh):
//
//   hidden_bench_main surmat output.pdf        a 200 x 200 matrix with 4 x 4 interpolated lines
//   hidden_bench_main isopts n output.txt      the iso-surface of the blob on an n^3 grid, returned
//                                              (the seconds of the two isopts calls, wall and CPU,
//                                              on standard error)
//   hidden_bench_main suriso n output.pdf      the same drawn, lit, into PDF
//   hidden_bench_main getmat output.txt        10^5 scattered points onto a 200 x 200 matrix
#include <time.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "kelvor.h"

namespace {

double bumps(double x, double y) { return std::sin(3 * x) * std::cos(2 * y) + 0.5 * std::sin(7 * x * y); }

double blob(double x, double y, double z) {
  return x * x + y * y + z * z + 0.1 * std::sin(8 * x) * std::sin(8 * y) * std::sin(8 * z);
}

void open_3d(const char *format, const char *file, double a, double e) {
  metafl(format);
  setfil(file);
  filmod("DELE");
  kelini();
  nograf();
  graf3d(a, e, a, (e - a) / 4, a, e, a, (e - a) / 4, a, e, a, (e - a) / 4);
}

struct Blob {
  std::vector<double> x, w;
  explicit Blob(int n) : x(n), w(static_cast<size_t>(n) * n * n) {
    for (int i = 0; i < n; ++i) x[i] = -1 + 2.0 * i / (n - 1);
    size_t k = 0;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j)
        for (int l = 0; l < n; ++l) w[k++] = blob(x[i], x[j], x[l]);
  }
};

}  // namespace

int main(int argc, char **argv) {
  if (argc < 3) return 2;
  const char *what = argv[1];
  if (std::strcmp(what, "surmat") == 0) {
    const int n = 200;
    std::vector<double> z(n * n);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) z[i * n + j] = bumps(2.0 * i / (n - 1), 2.0 * j / (n - 1));
    open_3d("PDF", argv[2], 0, 2);
    surmat(z.data(), n, n, 4, 4);
    kelfin();
    return 0;
  }
  if (std::strcmp(what, "getmat") == 0) {
    const int n = 100000, nx = 200, ny = 200;
    std::vector<double> x(n), y(n), z(n), zmat(nx * ny), wmat(nx * ny);
    std::vector<int> imat(nx * ny);
    // The R2 low-discrepancy sequence: the same points in the numpy peer.
    for (int k = 0; k < n; ++k) {
      x[k] = 2 * std::fmod(0.5 + k * 0.7548776662466927, 1.0);
      y[k] = 2 * std::fmod(0.5 + k * 0.5698402909980532, 1.0);
      z[k] = bumps(x[k], y[k]);
    }
    metafl("GKSK");
    setfil("/dev/null");
    kelini();
    nograf();
    graf(0, 2, 0, 1, 0, 2, 0, 1);
    getmat(x.data(), y.data(), z.data(), n, zmat.data(), nx, ny, 0.0, imat.data(), wmat.data());
    endgrf();
    kelfin();
    double sum = 0;
    for (double v : zmat) sum += v;
    FILE *f = std::fopen(argv[2], "w");
    if (!f) return 1;
    std::fprintf(f, "%.17g\n", sum);
    std::fclose(f);
    return 0;
  }
  if (argc < 4) return 2;
  const int n = std::atoi(argv[2]);
  const Blob b(n);
  if (std::strcmp(what, "isopts") == 0) {
    open_3d("GKSK", "/dev/null", -1, 1);
    int triangles = 0, stored = 0;
    timespec wall0, cpu0, wall1, cpu1;
    clock_gettime(CLOCK_MONOTONIC, &wall0);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu0);
    isopts(b.x.data(), n, b.x.data(), n, b.x.data(), n, b.w.data(), 0.5, nullptr, nullptr, nullptr, 0, &triangles);
    std::vector<double> vx(3 * triangles + 3), vy(3 * triangles + 3), vz(3 * triangles + 3);
    isopts(b.x.data(), n, b.x.data(), n, b.x.data(), n, b.w.data(), 0.5, vx.data(), vy.data(), vz.data(),
           3 * triangles + 3, &stored);
    clock_gettime(CLOCK_MONOTONIC, &wall1);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu1);
    auto seconds = [](timespec a, timespec b) { return (b.tv_sec - a.tv_sec) + 1e-9 * (b.tv_nsec - a.tv_nsec); };
    std::fprintf(stderr, "%.6f %.6f\n", seconds(wall0, wall1), seconds(cpu0, cpu1));
    kelfin();
    FILE *f = std::fopen(argv[3], "w");
    if (!f) return 1;
    std::fprintf(f, "%d %d\n", triangles, stored);
    std::fclose(f);
    return 0;
  }
  if (std::strcmp(what, "suriso") == 0) {
    open_3d("PDF", argv[3], -1, 1);
    light("ON");
    suriso(b.x.data(), n, b.x.data(), n, b.x.data(), n, b.w.data(), 0.5);
    kelfin();
    return 0;
  }
  return 2;
}
