// Throughput of the polyline flush and the device dispatch: one polyline of
// 10^6 points, and 10^4 polylines of 100 points, into each format given on the
// command line (default GKSK, HPGL and JAVA), with the peak resident memory.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "draw/draw.h"
#include "kelvor.h"
#include "kernel/kernel.h"

namespace {

double peak_rss_mb() {
  struct rusage ru;
  getrusage(RUSAGE_SELF, &ru);
  return ru.ru_maxrss / 1024.0;
}

double run(const char *format, bool one_long, const char *file) {
  metafl(format);
  setfil(file);
  filmod("DELE");
  auto t0 = std::chrono::steady_clock::now();
  kelini();
  unit(nullptr);  // no protocol box between the rows
  GlobalState *st = current_global_state();
  const int total = 1000000;
  if (one_long) {
    move_to(st, 100, 1000);
    for (int i = 1; i < total; ++i) dash_line_to(st, 100 + (i % 2700), 1000 + 800 * std::sin(i * 0.001));
  } else {
    for (int k = 0; k < total / 100; ++k) {
      move_to(st, 100, 100 + k % 1900);
      for (int i = 1; i < 100; ++i) dash_line_to(st, 100 + 27 * i, 100 + (k + i) % 1900);
    }
  }
  kelfin();
  auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(t1 - t0).count();
}

}  // namespace

int main(int argc, char **argv) {
  std::vector<const char *> formats;
  for (int i = 1; i < argc; ++i) formats.push_back(argv[i]);
  if (formats.empty()) formats = {"GKSK", "HPGL", "JAVA"};
  std::printf("%-6s %-16s %12s %14s %10s\n", "format", "drawing", "seconds", "points/s", "peak MB");
  for (const char *f : formats) {
    for (int mode = 0; mode < 2; ++mode) {
      std::string file = std::string("/tmp/kelvor-bench.") + f;
      double sec = run(f, mode == 0, file.c_str());
      std::printf("%-6s %-16s %12.3f %14.0f %10.1f\n", f, mode == 0 ? "1 x 10^6 points" : "10^4 x 100", sec,
                  1e6 / sec, peak_rss_mb());
      unlink(file.c_str());
    }
  }
  delglb();
  return 0;
}
