/* The drawing of vector_formats_bench_main made with PLplot, the peer we
 * measure against: one polyline of 10^6 points over the same page
 * coordinates, handed over in runs of 1000 points that share their end
 * points (so that neither side holds the whole input in memory).  Prints the
 * same line: device, seconds, peak resident kilobytes, -, file bytes, resident
 * kilobytes at the start.
 *
 *   plplot_peer pdf|psc|pngcairo output-file
 *
 * The PNG devices draw on the 853 x 603 pixels of our default window.
 */
#include <math.h>
#include <plplot.h>
#include <stdio.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <time.h>

#define POINTS 1000000
#define RUN 1000

static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}

int main(int argc, char **argv) {
  static PLFLT x[RUN + 1], y[RUN + 1];
  struct rusage ru;
  struct stat sb;
  double t0, seconds;
  int i, n;
  long start_kb;
  if (argc != 3) {
    fprintf(stderr, "usage: %s pdf|psc|pngcairo output-file\n", argv[0]);
    return 2;
  }
  getrusage(RUSAGE_SELF, &ru);
  start_kb = ru.ru_maxrss;
  t0 = now();
  plsdev(argv[1]);
  if (strncmp(argv[1], "png", 3) == 0) plspage(0, 0, 853, 603, 0, 0);
  plsfnam(argv[2]);
  plinit();
  pladv(0);
  plvpor(0.0, 1.0, 0.0, 1.0);
  plwind(0.0, 2969.0, 0.0, 2099.0);
  x[0] = 100;
  y[0] = 1000;
  n = 1;
  for (i = 1; i < POINTS; ++i) {
    x[n] = 100 + (i % 2700);
    y[n] = 1000 + 800 * sin(i * 0.001);
    ++n;
    if (n == RUN + 1 || i == POINTS - 1) {
      plline(n, x, y);
      x[0] = x[n - 1];
      y[0] = y[n - 1];
      n = 1;
    }
  }
  plend();
  seconds = now() - t0;
  getrusage(RUSAGE_SELF, &ru);
  printf("%s %.4f %ld - %lld %ld\n", argv[1], seconds, ru.ru_maxrss,
         stat(argv[2], &sb) == 0 ? (long long)sb.st_size : -1LL, start_kb);
  return 0;
}
