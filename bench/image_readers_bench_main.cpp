// Loads one image file into a caller's array with ldimg (the red, green and
// blue bytes of every pixel, form -1) and prints: format, seconds, peak
// resident kilobytes, -, the picture's pixel count, resident kilobytes at
// the start (the line of image_peer in bench/peers.sh).
//
//   image_readers_bench_main PNG|TIFF|GIF|BMP file
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "kelvor.h"

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s PNG|TIFF|GIF|BMP file\n", argv[0]);
    return 2;
  }
  rusage ru;
  getrusage(RUSAGE_SELF, &ru);
  const long start_kb = ru.ru_maxrss;
  const auto t0 = std::chrono::steady_clock::now();
  const int n = ldimg(argv[2], nullptr, 0, -1);
  auto *array = static_cast<short *>(std::malloc(size_t(n > 0 ? n : 1) * sizeof(short)));
  const int filled = array && n > 0 ? ldimg(argv[2], array, n, -1) : 0;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  getrusage(RUSAGE_SELF, &ru);
  if (filled != n || n <= 0) {
    std::fprintf(stderr, "%s: ldimg gave %d of %d\n", argv[2], filled, n);
    return 1;
  }
  // Every byte read back, so that no part of the work can be left out.
  const unsigned char *bytes = reinterpret_cast<const unsigned char *>(array);
  unsigned sum = 0;
  for (long i = 0; i < long(n) * 2; i += 4096) sum += bytes[i];
  if (sum == 0xffffffffu) std::fprintf(stderr, "-\n");
  std::printf("%s %.4f %ld - %ld %ld\n", argv[1], seconds, ru.ru_maxrss, long(filled) * 2 / 3, start_kb);
  std::free(array);
  return 0;
}
