// Helpers of the image-reader tests: a bare state record, the readers by
// format, and files of bytes written on the fly.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "raster/loaded_image.h"
#include "support/test_support.h"
#include "support/byte_strings.h"

const std::string kImageCorpus = KELVOR_SOURCE_DIR "/tests/fuzz/corpus";

// A zeroed state record of its own, freed with its loaded image.
struct ReaderState {
  GlobalState *st;
  ReaderState() : st(static_cast<GlobalState *>(std::calloc(1, sizeof(GlobalState)))) {
    uint16_t probe = 1;
    st->host_little_endian = *reinterpret_cast<uint8_t *>(&probe);
  }
  ~ReaderState() {
    loaded_image_release(st);
    std::free(st);
  }
  LoadedImage *image() const { return st->loaded_image; }
};

using ImageReader = void (*)(GlobalState *, const char *, int *, int *, int *, int *, int *, int *);

inline ImageReader reader_for(const std::string &path) {
  const std::string ext = path.substr(path.rfind('.') + 1);
  if (ext == "bmp") return read_bmp_image;
  if (ext == "gif") return read_gif_image;
  if (ext == "png") return read_png_image;
  return read_tiff_image;
}

// Loads the file into the state's loaded image (target 0); the status.
inline int load_image(ReaderState &s, const std::string &path, int area_w = 1000, int area_h = 1000) {
  int target = 0, x = 0, y = 0, status = 99;
  reader_for(path)(s.st, path.c_str(), &target, &area_w, &area_h, &x, &y, &status);
  return status;
}

// Pixel (i, j) of the loaded image as 0xRRGGBB.
inline int pixel(const LoadedImage *im, int i, int j) {
  const uint8_t *p = im->rgb + (size_t(j) * im->image_width + i) * 3;
  return (p[0] << 16) | (p[1] << 8) | p[2];
}
