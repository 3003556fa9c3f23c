// Throughput of the image-file writers on a true-colour picture of many
// colours: 2000 x 2000 pixels (a smooth gradient with a wave across it,
// some 10^5 colours) painted through image mode and written at kelfin.  GIF
// goes through the octree quantiser; PPM gives the same picture to a peer.
// Prints one line: format, seconds, peak resident kilobytes, -, file bytes,
// resident kilobytes at the start.
//
//   image_files_bench_main GIF|PNG|PPM|TIFF|BMP output-file
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "kelvor.h"
#include "kernel/state.h"

namespace {

constexpr int kSize = 2000;

void paint() {
  imgini();
  imgmod("RGB");
  std::vector<unsigned char> row(3 * kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      row[3 * x] = static_cast<unsigned char>(x * 255 / (kSize - 1));
      row[3 * x + 1] = static_cast<unsigned char>(y * 255 / (kSize - 1));
      row[3 * x + 2] = static_cast<unsigned char>(127.5 + 127 * std::sin((x + 2 * y) / 150.0));
    }
    wpxrow(row.data(), 0, y, kSize);
  }
  imgfin();
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s GIF|PNG|PPM|TIFF|BMP output-file\n", argv[0]);
    return 2;
  }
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
  st->requested_window_width = kSize;
  st->requested_window_height = kSize;
  kelini();
  unit(nullptr);
  if (getlev() != 1) return 1;
  paint();
  kelfin();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  getrusage(RUSAGE_SELF, &ru);
  struct stat sb;
  const long long bytes = stat(argv[2], &sb) == 0 ? static_cast<long long>(sb.st_size) : -1;
  std::printf("%s %.4f %ld - %lld %ld\n", argv[1], seconds, ru.ru_maxrss, bytes, start_kb);
  delglb();
  return 0;
}
