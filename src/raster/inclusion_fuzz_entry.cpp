// Entries of the fuzz targets and the replay tests of the file-inclusion
// readers: the bytes are read as one file through a memory stream.
#include <cstdlib>
#include <cstring>

#include "kernel/kernel.h"
#include "raster/file_inclusion.h"

namespace {

FILE *memory_file(const uint8_t *data, size_t size) {
  // A memory stream needs at least one byte; the empty file is its own case.
  static const uint8_t kEmpty[1] = {0};
  if (size == 0) return fmemopen(const_cast<uint8_t *>(kEmpty), 1, "rb");
  return fmemopen(const_cast<uint8_t *>(data), size, "rb");
}

// A plot on a small virtual raster, opened once with messages off, that the
// players draw into.
GlobalState *player_plot() {
  GlobalState *st = current_global_state();
  if (st && st->level >= 1) return st;
  metafl("VIRT");
  page(400, 300);
  kelini();
  unit(nullptr);
  return current_global_state();
}

}  // namespace

int metafile_fuzz_entry(const uint8_t *data, size_t size) {
  GlobalState *st = player_plot();
  FILE *f = size ? memory_file(data, size) : nullptr;
  if (!st || !f) return kPlayOpenError;
  const int result = play_text_metafile_file(st, f, 10, 20, 300, 200);
  std::fclose(f);
  return result;
}

int cgm_fuzz_entry(const uint8_t *data, size_t size) {
  GlobalState *st = player_plot();
  FILE *f = size ? memory_file(data, size) : nullptr;
  if (!st || !f) return kPlayOpenError;
  const int result = play_cgm_file(st, f, 10, 20, 300, 200);
  std::fclose(f);
  return result;
}

int file_type_fuzz_entry(const uint8_t *data, size_t size) {
  if (size == 0) return kFileEmpty;
  FILE *f = memory_file(data, size);
  if (!f) return kFileUnreadable;
  uint16_t probe = 1;
  int w, h;
  const int kind = detect_file_kind(f, *reinterpret_cast<uint8_t *>(&probe) == 1, &w, &h);
  std::fclose(f);
  return kind;
}

int fits_fuzz_entry(const uint8_t *data, size_t size) {
  GlobalState *st = enter_routine(0, 3, "fitsopn");
  FILE *f = memory_file(data, size);
  if (!st || !f) {
    if (f) std::fclose(f);
    return -1;
  }
  st->message_unit = 0;  // the warnings are counted, not printed
  const int status = fits_open_stream(st, f);
  if (status == -2) return status;
  static const char *const kKeys[] = {"SIMPLE", "BITPIX", "NAXIS", "NAXIS1", "EXTNAME", "OBJECT", "BSCALE"};
  char text[16];
  for (int hdu = 1; hdu <= 4; ++hdu) {
    for (const char *key : kKeys) {
      fitstyp(key);
      fitsval(key);
      fitsflt(key);
      fitsstr(key, text, sizeof text);
    }
    const int bytes = fitsimg(nullptr, 0);
    if (bytes > 0 && bytes <= (1 << 20)) {
      auto *buffer = static_cast<unsigned char *>(std::malloc(size_t(bytes)));
      if (buffer) fitsimg(buffer, bytes);
      std::free(buffer);
    }
    if (fitshdu(hdu + 1) < 0) break;
  }
  fitscls();
  return status;
}
