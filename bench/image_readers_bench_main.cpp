// Decodes one image file into a loaded image with the library's reader of
// its format and prints: format, seconds, peak resident kilobytes, -, the
// picture's pixel count, resident kilobytes at the start (the line of
// image_peer in bench/peers.sh).
//
//   image_readers_bench_main PNG|TIFF|GIF file
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "raster/loaded_image.h"

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s PNG|TIFF|GIF file\n", argv[0]);
    return 2;
  }
  rusage ru;
  getrusage(RUSAGE_SELF, &ru);
  const long start_kb = ru.ru_maxrss;
  auto *st = static_cast<GlobalState *>(std::calloc(1, sizeof(GlobalState)));
  st->host_little_endian = 1;
  int target = 0, w = 4000, h = 3000, x = 0, y = 0, status = 0;
  const auto t0 = std::chrono::steady_clock::now();
  if (std::strcmp(argv[1], "PNG") == 0)
    read_png_image(st, argv[2], &target, &w, &h, &x, &y, &status);
  else if (std::strcmp(argv[1], "TIFF") == 0)
    read_tiff_image(st, argv[2], &target, &w, &h, &x, &y, &status);
  else
    read_gif_image(st, argv[2], &target, &w, &h, &x, &y, &status);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  getrusage(RUSAGE_SELF, &ru);
  if (status != 0 || !st->loaded_image) {
    std::fprintf(stderr, "%s: status %d\n", argv[2], status);
    return 1;
  }
  const long pixels = long(st->loaded_image->image_width) * st->loaded_image->image_height;
  std::printf("%s %.4f %ld - %ld %ld\n", argv[1], seconds, ru.ru_maxrss, pixels, start_kb);
  loaded_image_release(st);
  std::free(st);
  return 0;
}
