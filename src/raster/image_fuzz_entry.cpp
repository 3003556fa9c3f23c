// One entry for the fuzz targets and the replay tests of the image readers:
// the bytes are read as a file of the format through a memory stream.
#include <cstdlib>

#include "raster/loaded_image.h"

int image_fuzz_entry(int format, const uint8_t *data, size_t size) {
  // A memory stream needs at least one byte; an empty file is one byte
  // shorter than the shortest header anyway.
  static const uint8_t kEmpty[1] = {0};
  FILE *file = fmemopen(const_cast<uint8_t *>(size ? data : kEmpty), size ? size : 1, "rb");
  if (!file) return kImageFileError;
  // One zeroed state record serves every call; only its loaded image changes.
  static GlobalState *st = static_cast<GlobalState *>(std::calloc(1, sizeof(GlobalState)));
  if (!st) {
    std::fclose(file);
    return kImageNoMemory;
  }
  uint16_t probe = 1;
  st->host_little_endian = *reinterpret_cast<uint8_t *>(&probe);
  const int w = 64, h = 64;
  int status;
  switch (format) {
    case kFuzzBmp: status = read_bmp_file(st, file, 0, w, h, 0, 0); break;
    case kFuzzGif: status = read_gif_file(st, file, 0, w, h, 0, 0); break;
    case kFuzzPng: status = read_png_file(st, file, 0, w, h, 0, 0); break;
    default: status = read_tiff_file(st, file, 0, w, h, 0, 0); break;
  }
  loaded_image_release(st);
  std::fclose(file);
  return status;
}
