// Throughput of the figures and the shield clipper, written to PDF.  One
// workload per process, so that the peak resident memory belongs to it
// alone.  Prints one line: workload, seconds, peak resident kilobytes,
// allocations, file bytes, resident kilobytes at the start.
//
//   CIRCLES   10^4 filled circles of radius 20 over the default page
//   ARROWS    10^4 arrows with the open head of the vector settings
//   CURVE     a curve of 10^5 points among 100 text lines
//   SHIELDED  the same with the 100 text lines shielded
// For CURVE and SHIELDED the seconds are those of the curve alone.
//
//   figures_bench_main CIRCLES|ARROWS|CURVE|SHIELDED output-file
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "draw/draw.h"
#include "allocation_counter.h"
#include "kelvor.h"
#include "kernel/kernel.h"


namespace {

// Positions shared with the PLplot peer: a 100 x 100 grid over the page.
double grid_x(int i) { return 150 + (i % 100) * 27; }
double grid_y(int i) { return 150 + (i / 100) * 18; }

}  // namespace

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s CIRCLES|ARROWS|CURVE|SHIELDED output-file\n", argv[0]);
    return 2;
  }
  struct rusage ru;
  getrusage(RUSAGE_SELF, &ru);
  const long start_kb = ru.ru_maxrss;
  const char *work = argv[1];
  metafl("PDF");
  setfil(argv[2]);
  filmod("DELE");
  auto t0 = std::chrono::steady_clock::now();
  long a0 = g_allocations;
  kelini();
  unit(nullptr);  // no protocol box in the timing line
  GlobalState *st = current_global_state();
  if (!st || st->level != 1) return 1;
  double seconds = -1;
  if (std::strcmp(work, "CIRCLES") == 0) {
    shdpat(16);
    for (int i = 0; i < 10000; ++i) circle(static_cast<int>(grid_x(i)), static_cast<int>(grid_y(i)), 20);
  } else if (std::strcmp(work, "ARROWS") == 0) {
    for (int i = 0; i < 10000; ++i) {
      const double a = i * 0.01;
      const int x = static_cast<int>(grid_x(i)), y = static_cast<int>(grid_y(i));
      vector(x, y, x + static_cast<int>(12 * std::cos(a)), y - static_cast<int>(8 * std::sin(a)), -1);
    }
  } else if (std::strcmp(work, "CURVE") == 0 || std::strcmp(work, "SHIELDED") == 0) {
    if (work[0] == 'S') shield("MESS", "ON");
    height(30);
    for (int i = 0; i < 100; ++i) messag("TEXT", 150 + (i % 10) * 270, 150 + (i / 10) * 180);
    flush_polyline(st);
    auto c0 = std::chrono::steady_clock::now();
    move_to(st, 100, 1000);
    for (int i = 1; i < 100000; ++i) dash_line_to(st, 100 + (i % 2700) * 1.0, 1000 + 800 * std::sin(i * 0.01));
    flush_polyline(st);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - c0).count();
  } else {
    std::fprintf(stderr, "unknown workload %s\n", work);
    return 2;
  }
  kelfin();
  long allocations = g_allocations - a0;
  if (seconds < 0) seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  getrusage(RUSAGE_SELF, &ru);
  struct stat sb;
  long long bytes = stat(argv[2], &sb) == 0 ? static_cast<long long>(sb.st_size) : -1;
  std::printf("%s %.4f %ld %ld %lld %ld\n", work, seconds, ru.ru_maxrss, allocations, bytes, start_kb);
  delglb();
  return 0;
}
