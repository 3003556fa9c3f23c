// An empty axis system with axis names and two title lines, drawn as 1000
// plots of one page each into PDF (the same file name every time).  Prints
// one line: plots, seconds, peak resident kilobytes, allocations per plot,
// bytes of the last file, resident kilobytes at the start.
//
//   axis_system_bench_main output-file [plots]
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "allocation_counter.h"
#include "kelvor.h"


int main(int argc, char **argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s output-file [plots]\n", argv[0]);
    return 2;
  }
  const int plots = argc > 2 ? std::atoi(argv[2]) : 1000;
  struct rusage ru;
  getrusage(RUSAGE_SELF, &ru);
  const long start_kb = ru.ru_maxrss;
  auto t0 = std::chrono::steady_clock::now();
  const long a0 = g_allocations;
  for (int i = 0; i < plots; ++i) {
    metafl("PDF");
    setfil(argv[1]);
    filmod("DELE");
    kelini();
    unit(nullptr);  // no protocol box in the timing
    name("X axis", "X");
    name("Y axis", "Y");
    titlin("An empty axis system", 1);
    titlin("drawn 1000 times", 3);
    graf(0.0, 10.0, 0.0, 2.0, 0.0, 100.0, 0.0, 20.0);
    title();
    endgrf();
    kelfin();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  const long allocations = (g_allocations - a0) / (plots > 0 ? plots : 1);
  getrusage(RUSAGE_SELF, &ru);
  struct stat sb;
  const long long bytes = stat(argv[1], &sb) == 0 ? static_cast<long long>(sb.st_size) : -1;
  std::printf("%d %.4f %ld %ld %lld %ld\n", plots, seconds, ru.ru_maxrss, allocations, bytes, start_kb);
  return 0;
}
