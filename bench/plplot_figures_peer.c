/* The figures of figures_bench_main made with PLplot, the peer we measure
 * against: 10^4 filled circles (plarc) or 10^4 arrows (plvect with its
 * default line arrow, on a 100 x 100 field) at the same page positions, into
 * its "pdf" device.  Prints the same line: workload, seconds, peak resident
 * kilobytes, -, file bytes, resident kilobytes at the start.
 *
 *   plplot_figures_peer circles|arrows output-file
 */
#include <math.h>
#include <plplot.h>
#include <stdio.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <time.h>

#define N 100

static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}

/* The page positions of the grid; PLplot's y runs upwards. */
static double grid_x(int i) { return 150 + (i % N) * 27; }
static double grid_y(int i) { return 2099 - (150 + (i / N) * 18); }

static PLFLT g_x0, g_y0, g_dx, g_dy;
static void grid_transform(PLFLT x, PLFLT y, PLFLT *tx, PLFLT *ty, PLPointer data) {
  (void)data;
  *tx = g_x0 + x * g_dx;
  *ty = g_y0 - y * g_dy;
}

int main(int argc, char **argv) {
  struct rusage ru;
  struct stat sb;
  double t0, seconds;
  long start_kb;
  int i, j;
  if (argc != 3) {
    fprintf(stderr, "usage: %s circles|arrows output-file\n", argv[0]);
    return 2;
  }
  getrusage(RUSAGE_SELF, &ru);
  start_kb = ru.ru_maxrss;
  t0 = now();
  plsdev("pdf");
  plsfnam(argv[2]);
  plinit();
  pladv(0);
  plvpor(0.0, 1.0, 0.0, 1.0);
  plwind(0.0, 2969.0, 0.0, 2099.0);
  if (strcmp(argv[1], "circles") == 0) {
    for (i = 0; i < N * N; ++i) plarc(grid_x(i), grid_y(i), 20, 20, 0, 360, 0, 1);
  } else {
    static PLFLT u_data[N][N], v_data[N][N];
    static PLFLT *u[N], *v[N];
    for (i = 0; i < N; ++i) {
      u[i] = u_data[i];
      v[i] = v_data[i];
      for (j = 0; j < N; ++j) {
        double a = (j * N + i) * 0.01;
        u[i][j] = 12 * cos(a);
        v[i][j] = 8 * sin(a);
      }
    }
    g_x0 = 150;
    g_y0 = 2099 - 150;
    g_dx = 27;
    g_dy = 18;
    plvect((PLFLT_MATRIX)u, (PLFLT_MATRIX)v, N, N, 1.0, grid_transform, NULL);
  }
  plend();
  seconds = now() - t0;
  getrusage(RUSAGE_SELF, &ru);
  printf("%s %.4f %ld - %lld %ld\n", argv[1], seconds, ru.ru_maxrss,
         stat(argv[2], &sb) == 0 ? (long long)sb.st_size : -1LL, start_kb);
  return 0;
}
