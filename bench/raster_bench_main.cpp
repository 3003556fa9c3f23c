// Throughput of the in-memory raster: one polyline of 10^6 points drawn into
// a true-colour virtual raster of 2001 x 1401 pixels with the pen width 1,
// the pen width 4 (wide lines with joins) and antialiased, and 10^5 filled
// triangles; with the peak resident memory.  Each case given on the command
// line runs in this process; run one case per process for its own peak:
//
//   build/bench/raster_bench_main width1
//   build/bench/raster_bench_main width4
//   build/bench/raster_bench_main smooth
//   build/bench/raster_bench_main triangles
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "draw/draw.h"
#include "draw/primitives.h"
#include "kelvor.h"
#include "kernel/kernel.h"
#include "screen/screen.h"

namespace {

double peak_rss_mb() {
  struct rusage ru;
  getrusage(RUSAGE_SELF, &ru);
  return ru.ru_maxrss / 1024.0;
}

GlobalState *open_raster() {
  metafl("VIRT");
  GlobalState *st = current_global_state();
  st->window_geometry_mode = 2;
  st->requested_window_width = 2001;
  st->requested_window_height = 1401;
  st->raster_colour_format = 1;
  page(2001, 1401);
  sclmod("FULL");
  kelini();
  unit(nullptr);  // no protocol box between the rows
  return st;
}

// Seconds for the case; the work counted in *items.
double run(const std::string &name, long *items) {
  auto t0 = std::chrono::steady_clock::now();
  GlobalState *st = open_raster();
  if (name == "triangles") {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> x(0, 2000), y(0, 1400), d(-40, 40);
    const int total = 100000;
    for (int i = 0; i < total; ++i) {
      const double cx = x(rng), cy = y(rng);
      const double xs[3] = {cx + d(rng), cx + d(rng), cx + d(rng)}, ys[3] = {cy + d(rng), cy + d(rng), cy + d(rng)};
      fill_device_triangle(st, xs, ys, 0x01000000 | (i & 0xFFFFFF));
    }
    *items = total;
  } else {
    if (name == "width4") linwid(4);
    if (name == "smooth") {
      const int opcode = 34, value = 2;
      set_screen_option(st, &opcode, &value);
    }
    const int total = 1000000;
    move_to(st, 20, 700);
    for (int i = 1; i < total; ++i) dash_line_to(st, 20 + (i % 1960), 700 + 600 * std::sin(i * 0.001));
    *items = total;
  }
  kelfin();
  auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(t1 - t0).count();
}

}  // namespace

int main(int argc, char **argv) {
  std::vector<std::string> cases;
  for (int i = 1; i < argc; ++i) cases.push_back(argv[i]);
  if (cases.empty()) cases = {"width1", "width4", "smooth", "triangles"};
  std::printf("%-10s %10s %14s %10s\n", "case", "seconds", "items/s", "peak MB");
  for (const std::string &c : cases) {
    long items = 0;
    const double sec = run(c, &items);
    std::printf("%-10s %10.3f %14.0f %10.1f\n", c.c_str(), sec, items / sec, peak_rss_mb());
  }
  delglb();
  return 0;
}
