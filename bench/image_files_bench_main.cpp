// Throughput of the image-file writers on a true-colour picture of many
// colours: 2000 x 2000 pixels (a smooth gradient with a wave across it,
// some 10^5 colours) painted through image mode and written at kelfin.  GIF
// goes through the octree quantiser; PPM gives the same picture to a peer.
// Prints one line: format, seconds, peak resident kilobytes, -, file bytes,
// resident kilobytes at the start.  A width and height give another size.
//
//   image_files_bench_main GIF|PNG|PPM|TIFF|BMP output-file [width height]
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "kelvor.h"
#include "kernel/state.h"

namespace {

void paint(int w, int h) {
  imgini();
  imgmod("RGB");
  std::vector<unsigned char> row(3 * size_t(w));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      row[3 * x] = static_cast<unsigned char>(x * 255 / (w - 1));
      row[3 * x + 1] = static_cast<unsigned char>(y * 255 / (h - 1));
      row[3 * x + 2] = static_cast<unsigned char>(127.5 + 127 * std::sin((x + 2 * y) / 150.0));
    }
    wpxrow(row.data(), 0, y, w);
  }
  imgfin();
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 3 && argc != 5) {
    std::fprintf(stderr, "usage: %s GIF|PNG|PPM|TIFF|BMP output-file [width height]\n", argv[0]);
    return 2;
  }
  const int w = argc == 5 ? std::atoi(argv[3]) : 2000, h = argc == 5 ? std::atoi(argv[4]) : 2000;
  if (w < 2 || h < 2) return 2;
  struct rusage ru;
  getrusage(RUSAGE_SELF, &ru);
  const long start_kb = ru.ru_maxrss;
  auto t0 = std::chrono::steady_clock::now();
  metafl(argv[1]);
  setfil(argv[2]);
  filmod("DELE");
  imgfmt("RGB");
  GlobalState *st = current_global_state();
  st->window_geometry_mode = 2;
  st->requested_window_width = w;
  st->requested_window_height = h;
  kelini();
  unit(nullptr);
  if (getlev() != 1) return 1;
  paint(w, h);
  kelfin();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  getrusage(RUSAGE_SELF, &ru);
  struct stat sb;
  const long long bytes = stat(argv[2], &sb) == 0 ? static_cast<long long>(sb.st_size) : -1;
  std::printf("%s %.4f %ld - %lld %ld\n", argv[1], seconds, ru.ru_maxrss, bytes, start_kb);
  delglb();
  return 0;
}
