/* The workload of axis_system_bench_main made with PLplot, the peer: an
 * empty axis system (plenv) with axis names and a title (pllab), as 1000
 * plots of one page each into PDF (the same file name every time).  Prints
 * the same line: plots, seconds, peak resident kilobytes, -, bytes of the
 * last file, resident kilobytes at the start.
 *
 *   plplot_axis_peer output-file [plots]
 */
#include <plplot.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <time.h>

static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}

int main(int argc, char **argv) {
  struct rusage ru;
  struct stat sb;
  double t0, seconds;
  long start_kb;
  int i, plots;
  if (argc < 2) {
    fprintf(stderr, "usage: %s output-file [plots]\n", argv[0]);
    return 2;
  }
  plots = argc > 2 ? atoi(argv[2]) : 1000;
  getrusage(RUSAGE_SELF, &ru);
  start_kb = ru.ru_maxrss;
  t0 = now();
  for (i = 0; i < plots; ++i) {
    plsdev("pdf");
    plsfnam(argv[1]);
    plinit();
    plenv(0.0, 10.0, 0.0, 100.0, 0, 0);
    pllab("X axis", "Y axis", "An empty axis system");
    plend();
  }
  seconds = now() - t0;
  getrusage(RUSAGE_SELF, &ru);
  printf("%d %.4f %ld - %lld %ld\n", plots, seconds, ru.ru_maxrss,
         stat(argv[1], &sb) == 0 ? (long long)sb.st_size : -1LL, start_kb);
  return 0;
}
