// Throughput of the PDF, PostScript and EPS writers (and of the raster with
// the PNG writer): one polyline of 10^6 points on the default page, written
// to a file.  One format per process, so
// that the peak resident memory belongs to that format alone.  Prints one
// line: format, seconds, peak resident kilobytes, allocations, file bytes,
// resident kilobytes at the start.
//
//   vector_formats_bench_main PDF|PDFPLAIN|PS|EPS|PNG output-file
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

constexpr int kPoints = 1000000;

// The drawing the PLplot peer makes too: x runs through the page width
// again and again, y follows a slow sine.
void draw_polyline(GlobalState *st) {
  move_to(st, 100, 1000);
  for (int i = 1; i < kPoints; ++i) dash_line_to(st, 100 + (i % 2700), 1000 + 800 * std::sin(i * 0.001));
  flush_polyline(st);
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s PDF|PDFPLAIN|PS|EPS|PNG output-file\n", argv[0]);
    return 2;
  }
  struct rusage ru;
  getrusage(RUSAGE_SELF, &ru);
  const long start_kb = ru.ru_maxrss;
  const char *format = argv[1];
  const bool plain = std::strcmp(format, "PDFPLAIN") == 0;
  metafl(plain ? "PDF" : format);
  if (plain) pdfmod("OFF", "COMP");
  setfil(argv[2]);
  filmod("DELE");
  auto t0 = std::chrono::steady_clock::now();
  long a0 = g_allocations;
  kelini();
  unit(nullptr);  // no protocol box in the timing line
  GlobalState *st = current_global_state();
  if (!st || st->level != 1) return 1;
  draw_polyline(st);
  kelfin();
  long allocations = g_allocations - a0;
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  getrusage(RUSAGE_SELF, &ru);
  struct stat sb;
  long long bytes = stat(argv[2], &sb) == 0 ? static_cast<long long>(sb.st_size) : -1;
  std::printf("%s %.4f %ld %ld %lld %ld\n", format, seconds, ru.ru_maxrss, allocations, bytes, start_kb);
  delglb();
  return 0;
}
