// PNG writer: the fewest chunks a valid file needs (signature, IHDR, PLTE
// for palette pictures, tRNS when transparency is on, one IDAT and IEND),
// into an open file or into a caller's buffer.  The rows are filtered with
// filter type None and compressed into one zlib stream as they are read.
#include <zlib.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "raster/image_writers.h"

namespace {

struct CrcTable {
  uint32_t words[256];
  CrcTable() {
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      words[n] = c;
    }
  }
};

// Built on first use (thread-safely: a function-local static) and kept for
// the life of the process, so that no thread can lose it while another
// writes a file.
const uint32_t *crc_table() {
  static const CrcTable table;
  return table.words;
}

uint32_t crc_update(uint32_t crc, const uint8_t *data, size_t n) {
  const uint32_t *t = crc_table();
  for (size_t i = 0; i < n; ++i) crc = t[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
  return crc;
}

void put_be32(uint8_t *out, uint32_t v) {
  out[0] = static_cast<uint8_t>(v >> 24);
  out[1] = static_cast<uint8_t>(v >> 16);
  out[2] = static_cast<uint8_t>(v >> 8);
  out[3] = static_cast<uint8_t>(v);
}

// Where the bytes go: the file (each write checked) or the caller's buffer.
struct PngSink {
  FILE *file;
  bool memory;
  uint8_t *buffer;
  int size;
  int length;       // bytes placed in memory mode
  bool too_small;   // memory mode: a piece did not fit
  bool failed;      // file mode: a write failed
};

bool emit(PngSink *s, const uint8_t *data, size_t n) {
  if (s->too_small || s->failed) return false;
  if (!s->memory) {
    if (!put_bytes(s->file, data, n)) s->failed = true;
    return !s->failed;
  }
  if (n > static_cast<size_t>(INT_MAX - s->length)) {
    s->too_small = true;
    return false;
  }
  const int r = memory_write(s->buffer, s->size, s->length, data, static_cast<int>(n));
  if (r == 0) {
    s->too_small = true;
    return false;
  }
  s->length = r;
  return true;
}

// One chunk: length, type, data and the CRC over type and data.
bool write_chunk(PngSink *s, const char type[4], const uint8_t *data, size_t n) {
  uint8_t head[8];
  put_be32(head, static_cast<uint32_t>(n));
  std::memcpy(head + 4, type, 4);
  uint32_t crc = crc_update(0xFFFFFFFFu, head + 4, 4);
  crc = crc_update(crc, data, n);
  uint8_t tail[4];
  put_be32(tail, ~crc);
  return emit(s, head, 8) && emit(s, data, n) && emit(s, tail, 4);
}

}  // namespace

uint32_t png_crc32(const uint8_t *data, int length) {
  // The table is never released: a length of -1 only returns 0.
  if (length < 0) return 0;
  return ~crc_update(0xFFFFFFFFu, data, static_cast<size_t>(length));
}

int memory_write(uint8_t *buffer, int size, int length, const uint8_t *data, int n) {
  if (size != 0 && (size < 0 || int64_t{length} + n > size)) return 0;
  if (size != 0 && n > 0) std::memcpy(buffer + length, data, static_cast<size_t>(n));
  return length + n;
}

void write_png_image(const ImageWriterArgs &a, int transparency, int memory, uint8_t *buffer, int size,
                     int *status) {
  *status = 0;
  if (a.w < 1 || a.h < 1) {
    *status = memory ? 0 : kImageNoMemory;
    return;
  }
  PngSink sink{a.file, memory != 0, buffer, size, 0, false, false};
  // A caller's buffer that is not there holds nothing.
  if (sink.memory && !buffer && size != 0) sink.size = -1;
  const bool rgb = a.raster_colour_format == 1;
  const size_t w = static_cast<size_t>(a.w), h = static_cast<size_t>(a.h);
  const size_t row_bytes = rgb ? 3 * w : w;

  static const uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
  uint8_t ihdr[13];
  put_be32(ihdr, static_cast<uint32_t>(a.w));
  put_be32(ihdr + 4, static_cast<uint32_t>(a.h));
  ihdr[8] = 8;
  ihdr[9] = rgb ? 2 : 3;
  ihdr[10] = ihdr[11] = ihdr[12] = 0;

  uint8_t *pixels = nullptr;
  PaletteImage palette;
  std::memset(&palette, 0, sizeof palette);
  uint8_t *filtered = nullptr;
  uint8_t *packed = nullptr;

  if (!emit(&sink, kSignature, 8) || !write_chunk(&sink, "IHDR", ihdr, 13)) goto done;

  if (!rgb) {
    if (read_palette_image(a, &palette) != 0) {
      *status = kImageNoMemory;
      goto done;
    }
    pixels = palette.indices;
    palette.indices = nullptr;
    uint8_t plte[768];
    for (int i = 0; i < 256; ++i) {
      plte[3 * i] = palette.red[i];
      plte[3 * i + 1] = palette.green[i];
      plte[3 * i + 2] = palette.blue[i];
    }
    if (!write_chunk(&sink, "PLTE", plte, sizeof plte)) goto done;
  }

  if (transparency == 1) {
    if (rgb) {
      static const uint8_t kWhite[6] = {0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF};
      if (!write_chunk(&sink, "tRNS", kWhite, 6)) goto done;
    } else {
      // Entry 0 is transparent; in a quantised palette the entry of the
      // background colour, since entry 0 may hold any colour there.
      const int entry = palette.quantised ? palette.background : 0;
      uint8_t alpha[256];
      std::memset(alpha, 255, sizeof alpha);
      alpha[entry] = 0;
      if (!write_chunk(&sink, "tRNS", alpha, static_cast<size_t>(entry) + 1)) goto done;
    }
  }

  {
    // The filtered rows (filter byte 0, then the pixels) are deflated one at
    // a time as they are read: the stream is the one a single call over all
    // rows gives, and no copy of the picture is made.  True-colour rows come
    // from the output row by row.
    const size_t s = h * (row_bytes + 1);
    if (s > UINT_MAX) {
      *status = kImageNoMemory;
      goto done;
    }
    filtered = static_cast<uint8_t *>(std::malloc(row_bytes + 1));
    if (!filtered) {
      *status = kImageNoMemory;
      goto done;
    }
    z_stream z;
    std::memset(&z, 0, sizeof z);
    if (deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK) {
      *status = kImageZlibStart;
      goto done;
    }
    // Room for the whole stream: s + s/100 + 13, or zlib's own bound when
    // that is larger (only the pages that the stream fills are touched).
    size_t room = s + s / 100 + 13;
    const size_t bound = deflateBound(&z, static_cast<uLong>(s));
    if (bound > room) room = bound;
    packed = room <= UINT_MAX ? static_cast<uint8_t *>(std::malloc(room)) : nullptr;
    if (!packed) {
      deflateEnd(&z);
      *status = kImageNoMemory;
      goto done;
    }
    z.next_out = packed;
    z.avail_out = static_cast<uInt>(room);
    int r = Z_OK;
    for (size_t j = 0; j < h && r == Z_OK; ++j) {
      filtered[0] = 0;
      if (rgb)
        read_output_pixels(a.st, a.device_code, filtered + 1, a.x, a.y + static_cast<int>(j), a.w, 1, 1);
      else
        std::memcpy(filtered + 1, pixels + j * row_bytes, row_bytes);
      z.next_in = filtered;
      z.avail_in = static_cast<uInt>(row_bytes + 1);
      r = deflate(&z, j + 1 == h ? Z_FINISH : Z_NO_FLUSH);
      if (r == Z_OK && z.avail_in != 0) r = Z_BUF_ERROR;
    }
    const size_t packed_length = z.total_out;
    const int end = deflateEnd(&z);
    if (r != Z_STREAM_END) {
      *status = kImageZlibCompress;
      goto done;
    }
    if (end != Z_OK) {
      *status = kImageZlibEnd;
      goto done;
    }
    std::free(pixels);
    pixels = nullptr;
    std::free(filtered);
    filtered = nullptr;
    if (!write_chunk(&sink, "IDAT", packed, packed_length)) goto done;
  }
  write_chunk(&sink, "IEND", nullptr, 0);

done:
  std::free(pixels);
  std::free(filtered);
  std::free(packed);
  free_palette_image(&palette);
  if (*status < 0) return;
  if (sink.failed) {
    *status = kImageWriteFailed;
  } else if (sink.memory) {
    *status = sink.too_small ? 0 : sink.length;
  }
}
