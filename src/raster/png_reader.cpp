// PNG reader: every colour type and bit depth of the format, the five
// filters, Adam7 interlacing, transparency (tRNS) and the background colour
// (bKGD).  The IDAT chunks are gathered whole and inflated one row at a time.
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "raster/loaded_image.h"

namespace {

// Beyond the shared codes: kPngCorrupt ends decoding when zlib rejects the data, kPngBadPalette is
// reported only after the rows have been delivered, and kPngEndFailed comes from inflateEnd when
// nothing failed before it.
constexpr int kPngCorrupt = -4, kPngBadPalette = -5, kPngEndFailed = -6;
// The largest chunk length the format allows; a length up to this also stays positive when
// converted to a 32-bit long.
constexpr uint32_t kMaxChunk = 0x7fffffffu;

uint32_t be32(const uint8_t *p) { return (uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }

struct PngInfo {
  uint32_t width, height;
  int depth, colour_type, interlace;
  size_t row_length;  // one filtered row with its filter byte
  uint8_t palette[768];
  // Counted in bytes, three per entry; 0 means that no PLTE chunk has been read.
  int palette_length;
  // The raw tRNS bytes: one opacity per palette index for type 3, otherwise 16-bit samples with
  // the high byte first, whatever the depth of the picture.
  uint8_t transparency[256];
  int transparency_length;  // -1 no tRNS chunk kept
  bool background_present;
  int background_index;     // -1 unless a palette image names one
  uint8_t background[3];
  // True for colour types 4 and 6 only. Transparency from tRNS is not counted here, so the code
  // that allocates opacities tests transparency_length as well.
  bool has_alpha;
};

// Bytes of n pixels without the filter byte. Samples below 8 bits are packed and the last byte is
// padded: 10 pixels of depth 1 take (10 + 7) / 8 = 2 bytes. The interlaced path passes the width
// of a pass instead of the picture's.
int64_t png_row_bytes(const PngInfo &info, int64_t n) {
  switch (info.colour_type) {
    case 0:
    case 3: return (n * info.depth + 7) / 8;
    case 2: return n * 3 * info.depth / 8;
    case 4: return n * 2 * info.depth / 8;
    case 6: return n * 4 * info.depth / 8;
    default: return 0;
  }
}

// The distance from a byte to the matching byte of the pixel on its left, as the filters need it.
// Packed samples give 1, since the filters work on whole bytes; 16-bit RGBA gives 4 * 2 * 8 / 8 =
// 8.
int png_pixel_bytes(const PngInfo &info) {
  switch (info.colour_type) {
    case 0: return info.depth == 16 ? 2 : 1;
    case 2: return 3 * info.depth / 8;
    case 4: return 2 * info.depth / 8;
    case 6: return 4 * info.depth / 8;
    default: return 1;
  }
}

// The depths the format allows for each colour type.
bool valid_type_and_depth(int type, int depth) {
  switch (type) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6: return depth == 8 || depth == 16;
    default: return false;
  }
}

// Pixels per row of an Adam7 pass, rounded up. With width 10, pass 3 starts at column 2 in steps
// of 4: (10 - 2 + 3) / 4 = 2, namely columns 2 and 6. The comparison keeps the unsigned
// subtraction from wrapping when the picture ends before the first column of the pass.
int png_adam7_width(int pass, uint32_t width) {
  static const int kColumn[7] = {0, 4, 0, 2, 0, 1, 0}, kStep[7] = {8, 8, 4, 4, 2, 2, 1};
  return width > uint32_t(kColumn[pass]) ? int((width - kColumn[pass] + kStep[pass] - 1) / kStep[pass]) : 0;
}

// Returns whichever of left (a), above (b) and upper left (c) is closest to a + b - c. For 10, 20,
// 12 the estimate is 18, the distances are 8, 2 and 6, and the result is 20. Ties must go to a,
// then b, as the encoder assumed the same order.
int paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = p > a ? p - a : a - p, pb = p > b ? p - b : b - p, pc = p > c ? p - c : c - p;
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// Undoes the row's filter in place; row and previous hold length bytes
// without the filter byte.
void png_unfilter(uint8_t *row, const uint8_t *previous, size_t length, int type, size_t d) {
  // Bytes are restored from left to right because row[i - d] must already be unfiltered when it is
  // used. Sums wrap modulo 256, as the format intends. Type 0 and unknown types leave the row as
  // it is.
  switch (type) {
    case 1:
      for (size_t i = d; i < length; ++i) row[i] = uint8_t(row[i] + row[i - d]);
      break;
    case 2:
      for (size_t i = 0; i < length; ++i) row[i] = uint8_t(row[i] + previous[i]);
      break;
    case 3:
      // The first d bytes have no pixel on their left, which counts as zero, so only half of the
      // byte above is added.
      for (size_t i = 0; i < d && i < length; ++i) row[i] = uint8_t(row[i] + (previous[i] >> 1));
      for (size_t i = d; i < length; ++i) row[i] = uint8_t(row[i] + ((row[i - d] + previous[i]) >> 1));
      break;
    case 4:
      // With left and upper left both zero the Paeth predictor always yields the byte above, so
      // the call is not needed here.
      for (size_t i = 0; i < d && i < length; ++i) row[i] = uint8_t(row[i] + previous[i]);
      for (size_t i = d; i < length; ++i) row[i] = uint8_t(row[i] + paeth(row[i - d], previous[i], previous[i - d]));
      break;
    default:
      break;
  }
}

// Sample k of a row of sub-byte samples, most significant first.
inline int packed_sample(const uint8_t *row, int k, int depth) {
  // For depth 2 a byte holds 4 samples: sample 5 is in byte 1, shifted down by (4 - 1 - 1) * 2 = 4
  // bits and masked with 3.
  const int per_byte = 8 / depth;
  return (row[k / per_byte] >> ((per_byte - 1 - k % per_byte) * depth)) & ((1 << depth) - 1);
}

void png_gray_to_rgb(uint8_t *rgb, uint8_t *alpha, const uint8_t *row, const PngInfo &info, int n) {
  const int depth = info.depth;
  const bool trns = info.transparency_length >= 2;
  const uint8_t *t = info.transparency;
  for (int k = 0; k < n; ++k) {
    int g;
    bool clear = false;
    if (depth == 16) {
      // Only the high byte reaches the picture, but the transparent value is compared with both
      // bytes, so a pixel that differs just in its low byte stays opaque.
      g = row[k * 2];
      clear = trns && row[k * 2] == t[0] && row[k * 2 + 1] == t[1];
    } else if (depth == 8) {
      g = row[k];
      clear = trns && row[k] == t[1];
    } else {
      const int v = packed_sample(row, k, depth);
      // The factors stretch the largest sample to 255: 15 * 17, 3 * 85 and 1 * 255. The
      // transparent value is compared with the unscaled sample, as tRNS stores it.
      g = v * (depth == 4 ? 17 : depth == 2 ? 85 : 255);
      clear = trns && v == t[1];
    }
    rgb[k * 3] = rgb[k * 3 + 1] = rgb[k * 3 + 2] = uint8_t(g);
    if (alpha) alpha[k] = clear ? 0 : 255;
  }
}

void png_rgb_row(uint8_t *rgb, uint8_t *alpha, const uint8_t *row, const PngInfo &info, int n) {
  const bool trns = info.transparency_length >= 6;
  const uint8_t *t = info.transparency;
  if (info.depth == 16) {
    for (int k = 0; k < n; ++k) {
      const uint8_t *p = row + k * 6;
      rgb[k * 3] = p[0];
      rgb[k * 3 + 1] = p[2];
      rgb[k * 3 + 2] = p[4];
      if (alpha) alpha[k] = trns && std::memcmp(p, t, 6) == 0 ? 0 : 255;
    }
    return;
  }
  // When the row serves as its own RGB row, source and destination are the same memory, and memcpy
  // must not be called on overlapping areas.
  if (rgb != row) std::memcpy(rgb, row, size_t(n) * 3);
  if (alpha) {
    for (int k = 0; k < n; ++k) {
      const uint8_t *p = row + k * 3;
      // At depth 8 the tRNS samples still take two bytes each, so the values to compare are the
      // low bytes at 1, 3 and 5.
      alpha[k] = trns && p[0] == t[1] && p[1] == t[3] && p[2] == t[5] ? 0 : 255;
    }
  }
}

// Result 1 when an index had no palette entry.
int png_palette_to_rgb(uint8_t *rgb, uint8_t *alpha, const uint8_t *row, const PngInfo &info, int n) {
  int missing = 0;
  const int entries = info.palette_length / 3;
  for (int k = 0; k < n; ++k) {
    int v = info.depth == 8 ? row[k] : packed_sample(row, k, info.depth);
    // Indices past the end of tRNS are opaque, and so are all of them when the length is -1. This
    // comes before a missing index is replaced by 0, so such a pixel does not pick up the opacity
    // of entry 0.
    if (alpha) alpha[k] = v < info.transparency_length ? info.transparency[v] : 255;
    if (v >= entries) {
      // A missing index is drawn with entry 0 and decoding goes on; the caller reports it at the
      // end. Entry 0 exists because decode refuses a palette picture without a palette.
      v = 0;
      missing = 1;
    }
    std::memcpy(rgb + k * 3, info.palette + v * 3, 3);
  }
  return missing;
}

void png_gray_alpha_row(uint8_t *rgb, uint8_t *alpha, const uint8_t *row, const PngInfo &info, int n) {
  // Offsets in bytes: at depth 16 a pixel is gray high, gray low, opacity high, opacity low, and
  // only the high bytes are used.
  const int step = info.depth == 16 ? 4 : 2, a = info.depth == 16 ? 2 : 1;
  for (int k = 0; k < n; ++k) {
    rgb[k * 3] = rgb[k * 3 + 1] = rgb[k * 3 + 2] = row[k * step];
    if (alpha) alpha[k] = row[k * step + a];
  }
}

void png_rgba_row(uint8_t *rgb, uint8_t *alpha, const uint8_t *row, const PngInfo &info, int n) {
  const int step = info.depth == 16 ? 8 : 4, s = info.depth == 16 ? 2 : 1;
  for (int k = 0; k < n; ++k) {
    const uint8_t *p = row + k * step;
    rgb[k * 3] = p[0];
    rgb[k * 3 + 1] = p[s];
    rgb[k * 3 + 2] = p[2 * s];
    if (alpha) alpha[k] = p[3 * s];
  }
}

// Mixes each colour with the background by its opacity and rounds to nearest. Colour 200 over
// background 100 at opacity 128 gives about 100.4 + 49.8 + 0.5, stored as 150.
void blend_with_background(uint8_t *rgb, const uint8_t *alpha, const uint8_t *background, int n) {
  for (int k = 0; k < n; ++k) {
    const double a = alpha[k] / 255.0;
    for (int c = 0; c < 3; ++c)
      rgb[k * 3 + c] = uint8_t(int(a * rgb[k * 3 + c] + (1.0 - a) * background[c] + 0.5));
  }
}

// Converts n pixels; returns 1 when a palette index had no entry.
int convert_row(uint8_t *rgb, uint8_t *alpha, const uint8_t *row, const PngInfo &info, int n) {
  int missing = 0;
  switch (info.colour_type) {
    case 0: png_gray_to_rgb(rgb, alpha, row, info, n); break;
    case 2: png_rgb_row(rgb, alpha, row, info, n); break;
    case 3: missing = png_palette_to_rgb(rgb, alpha, row, info, n); break;
    case 4: png_gray_alpha_row(rgb, alpha, row, info, n); break;
    // Only type 6 gets here, since valid_type_and_depth has rejected every type that the format
    // does not define.
    default: png_rgba_row(rgb, alpha, row, info, n); break;
  }
  // has_alpha also guarantees that alpha is not null, because both row readers allocate opacities
  // for these types.
  if (info.has_alpha && info.background_present) blend_with_background(rgb, alpha, info.background, n);
  return missing;
}

struct RowBuffers {
  // Unfiltering needs the restored row above, so the two are swapped after each row. Both start as
  // zeros, which is what the filters expect above the first row.
  uint8_t *current, *previous;  // filtered rows, filter byte first
  uint8_t *rgb, *alpha;
};

void free_buffers(RowBuffers *b) {
  std::free(b->current);
  std::free(b->previous);
  std::free(b->rgb);
  std::free(b->alpha);
}

// On failure some of the buffers may be allocated; the caller then passes them to free_buffers,
// which accepts null pointers.
bool alloc_buffers(RowBuffers *b, const PngInfo &info, bool opacity) {
  b->current = static_cast<uint8_t *>(std::calloc(info.row_length, 1));
  b->previous = static_cast<uint8_t *>(std::calloc(info.row_length, 1));
  b->rgb = static_cast<uint8_t *>(std::calloc(info.width, 3));
  b->alpha = opacity ? static_cast<uint8_t *>(std::calloc(info.width, 1)) : nullptr;
  return b->current && b->previous && b->rgb && (!opacity || b->alpha);
}

// The IDAT data: where each chunk's bytes lie in the file, read through a
// buffer into the inflater as it needs them.
struct IdatExtent {
  long offset;
  uint32_t length;
};
struct IdatStream {
  z_stream z;
  FILE *file;
  std::vector<IdatExtent> extents;
  size_t next;    // the extent to read from
  uint32_t left;  // its bytes not yet read
  uint8_t buffer[65536];
};

// More compressed bytes into the inflater; false when none are left.
bool refill(IdatStream *in) {
  // The compressed stream may be cut anywhere between IDAT chunks, so the extents are fed to the
  // inflater as one sequence. The seek happens only at the start of an extent; the following reads
  // rely on nothing else moving the file position. A failed seek or a short read counts as the end
  // of the data.
  while (in->left == 0) {
    if (in->next == in->extents.size()) return false;
    const IdatExtent &e = in->extents[in->next++];
    if (fseek(in->file, e.offset, SEEK_SET) != 0) return false;
    in->left = e.length;
  }
  const size_t n = in->left < sizeof in->buffer ? in->left : sizeof in->buffer;
  if (fread(in->buffer, 1, n, in->file) != n) return false;
  in->left -= uint32_t(n);
  in->z.next_in = in->buffer;
  in->z.avail_in = uInt(n);
  return true;
}

// Inflates one filtered row of length bytes: 1 filled, 0 the data ended,
// or kPngCorrupt.
int inflate_row(IdatStream *in, uint8_t *row, size_t length, bool *stream_end) {
  if (*stream_end) return 0;
  z_stream *z = &in->z;
  z->next_out = row;
  z->avail_out = uInt(length);
  while (z->avail_out > 0) {
    if (z->avail_in == 0 && !refill(in)) break;
    const int r = inflate(z, Z_NO_FLUSH);
    // Z_BUF_ERROR is not in this list: it only means that no progress was possible with the input
    // at hand, and the loop then refills.
    if (r == Z_DATA_ERROR || r == Z_MEM_ERROR || r == Z_NEED_DICT || r == Z_STREAM_ERROR) return kPngCorrupt;
    if (r == Z_STREAM_END) {
      *stream_end = true;
      break;
    }
  }
  // A partly filled row counts as missing. A row completed exactly at the end of the stream still
  // counts, and the next call returns 0 through stream_end.
  return z->avail_out == 0 ? 1 : 0;
}

int png_read_rows(RowSink *sink, const PngInfo &info, IdatStream *z) {
  const bool opacity = info.has_alpha || info.transparency_length >= 0;
  RowBuffers b{};
  if (!alloc_buffers(&b, info, opacity)) {
    free_buffers(&b);
    return kImageNoMemory;
  }
  // The scratch row is needed only where rows go to the output together with opacities; it is
  // freed at the end of this function.
  if (sink->target != 0 && opacity && !info.background_present) {
    sink->scratch = static_cast<uint8_t *>(std::calloc(info.width, 3));
    if (!sink->scratch) {
      free_buffers(&b);
      return kImageNoMemory;
    }
  }
  const size_t length = info.row_length - 1;
  const size_t d = size_t(png_pixel_bytes(info));
  // 8-bit truecolour rows are their own RGB rows.
  const bool in_place = info.colour_type == 2 && info.depth == 8;
  int status = kImageOk, missing = 0;
  bool stream_end = false;
  uint32_t r = 0;
  for (; r < info.height; ++r) {
    const int got = inflate_row(z, b.current, info.row_length, &stream_end);
    if (got < 0) status = got;
    if (got <= 0) break;
    png_unfilter(b.current + 1, b.previous + 1, length, b.current[0], d);
    // Using the row in place works because convert_row does not blend type 2: these bytes become
    // the previous row, and the next row's filter must find them unchanged.
    uint8_t *rgb = in_place ? b.current + 1 : b.rgb;
    missing |= convert_row(rgb, b.alpha, b.current + 1, info, int(info.width));
    sink_row(sink, rgb, info.background_present ? nullptr : b.alpha, 0, int(r), int(info.width));
    uint8_t *t = b.previous;
    b.previous = b.current;
    b.current = t;
  }
  // The rows of a loaded image that the data does not reach are black.
  if (sink->target == 0 && status == kImageOk && r < info.height) {
    // decode told loaded_image_create that every pixel will be written, so an array was not
    // cleared beforehand and these rows have to be delivered. For direct output the missing rows
    // are simply not drawn.
    std::memset(b.rgb, 0, size_t(info.width) * 3);
    if (b.alpha) std::memset(b.alpha, 0, info.width);
    for (; r < info.height; ++r) sink_row(sink, b.rgb, b.alpha, 0, int(r), int(info.width));
  }
  free_buffers(&b);
  std::free(sink->scratch);
  sink->scratch = nullptr;
  return status == kImageOk && missing ? kPngBadPalette : status;
}

// The passes scatter pixels over the whole picture, so they are collected in the loaded image even
// when the target is a device, and placed on the output once all passes are in.
int png_read_interlaced(RowSink *sink, LoadedImage *image, const PngInfo &info, IdatStream *z) {
  static const int kRow[7] = {0, 0, 4, 0, 2, 0, 1}, kColumn[7] = {0, 4, 0, 2, 0, 1, 0};
  static const int kRowStep[7] = {8, 8, 8, 4, 4, 2, 2}, kColumnStep[7] = {8, 8, 4, 4, 2, 2, 1};
  const bool opacity = info.has_alpha || info.transparency_length >= 0;
  RowBuffers b{};
  if (!alloc_buffers(&b, info, opacity)) {
    free_buffers(&b);
    return kImageNoMemory;
  }
  const size_t d = size_t(png_pixel_bytes(info));
  int status = kImageOk, missing = 0;
  bool stream_end = false, ended = false;
  for (int pass = 0; pass < 7 && !ended; ++pass) {
    const int n = png_adam7_width(pass, info.width);
    // An empty pass has no bytes in the stream, not even filter bytes, so nothing may be read for
    // it.
    if (n == 0 || info.height <= uint32_t(kRow[pass])) continue;
    const size_t length = size_t(png_row_bytes(info, n));
    // Each pass is filtered like a picture of its own, so its first row must see zeros above it
    // and not the last row of the pass before.
    std::memset(b.previous, 0, length + 1);
    for (uint32_t row = kRow[pass]; row < info.height; row += kRowStep[pass]) {
      const int got = inflate_row(z, b.current, length + 1, &stream_end);
      if (got < 0) status = got;
      if (got <= 0) {
        // Stops the remaining passes too. Short data is no error: pixels not reached keep the
        // zeros from loaded_image_create, which was not promised a full picture here.
        ended = true;
        break;
      }
      png_unfilter(b.current + 1, b.previous + 1, length, b.current[0], d);
      missing |= convert_row(b.rgb, b.alpha, b.current + 1, info, n);
      for (int k = 0; k < n; ++k) {
        // In pass 3, pixel k = 1 belongs to column 2 + 1 * 4 = 6.
        const size_t column = kColumn[pass] + size_t(k) * kColumnStep[pass];
        const size_t at = size_t(row) * info.width + column;
        if (!image->rgb) {
          loaded_image_put_row(sink->st, b.rgb + k * 3, nullptr, int(column), int(row), 1);  // planes of an array
          continue;
        }
        std::memcpy(image->rgb + at * 3, b.rgb + k * 3, 3);
        if (b.alpha && image->alpha) image->alpha[at] = b.alpha[k];
      }
      uint8_t *t = b.previous;
      b.previous = b.current;
      b.current = t;
    }
  }
  free_buffers(&b);
  if (status == kImageOk && sink->target != 0) {
    int w = image->image_width, h = image->image_height, x = sink->x, y = sink->y, target = sink->target;
    place_loaded_image(sink->st, &target, &w, &h, &x, &y, &status);
  }
  return status == kImageOk && missing ? kPngBadPalette : status;
}

// Reads exactly n bytes; false on a short file.
bool read_exact(FILE *f, void *to, size_t n) { return fread(to, 1, n, f) == n; }

// Reads the chunks after the header; the places of the IDAT data go into
// extents (when given) and their sizes are summed into *data_size.
int read_chunks(FILE *f, PngInfo *info, std::vector<IdatExtent> *extents, size_t *data_size) {
  if (fseek(f, 0, SEEK_END) != 0) return kImageSyntaxError;
  const long file_size = ftell(f);
  // The chunks start after the 8-byte signature and the 25 bytes of IHDR: length, type, 13 bytes
  // of data and CRC.
  if (file_size < 0 || fseek(f, 33, SEEK_SET) != 0) return kImageSyntaxError;
  for (;;) {
    uint8_t head[8];
    // A file that stops here, without IEND, is accepted with the chunks read so far; one that
    // stops within the chunk type is not.
    if (!read_exact(f, head, 4)) break;
    if (!read_exact(f, head + 4, 4)) return kImageSyntaxError;
    const uint32_t length = be32(head);
    // A chunk never reaches past the end of the file.
    if (length > kMaxChunk || long(length) > file_size - ftell(f)) return kImageSyntaxError;
    const uint8_t *type = head + 4;
    if (std::memcmp(type, "IEND", 4) == 0) break;
    if (std::memcmp(type, "IDAT", 4) == 0) {
      if (*data_size + length > 0xffffffffu) return kImageSyntaxError;  // zlib takes 32-bit counts
      if (extents && length > 0) extents->push_back(IdatExtent{ftell(f), length});
      if (fseek(f, long(length), SEEK_CUR) != 0) return kImageSyntaxError;
      *data_size += length;
    } else if (std::memcmp(type, "PLTE", 4) == 0) {
      // The length is checked before the read because 768 bytes, 256 entries, is all that palette
      // holds.
      if (length == 0 || length % 3 != 0 || length > 768 || !read_exact(f, info->palette, length))
        return kImageSyntaxError;
      info->palette_length = int(length);
    } else if (std::memcmp(type, "tRNS", 4) == 0 && info->colour_type != 4 && info->colour_type != 6) {
      // A gray or RGB picture names one transparent colour; a palette picture gives up to 256
      // opacities, the size of the array.
      const bool fits = info->colour_type == 0 ? length == 2 : info->colour_type == 2 ? length == 6 : length <= 256;
      if (!fits || !read_exact(f, info->transparency, length)) return kImageSyntaxError;
      info->transparency_length = int(length);
    } else if (std::memcmp(type, "bKGD", 4) == 0) {
      uint8_t v[6] = {};
      const uint32_t want = info->colour_type == 3 ? 1 : (info->colour_type == 0 || info->colour_type == 4) ? 2 : 6;
      // A chunk of another length is passed over.
      if (length == want) {
        if (!read_exact(f, v, want)) return kImageSyntaxError;
        info->background_present = true;
        // Background samples are stored as 16 bits at every depth. Depth 16 keeps the high byte,
        // the others the low one: at depth 8 the bytes 0 and 200 give 200.
        const int at = info->depth == 16 ? 0 : 1;
        if (info->colour_type == 3) {
          // Only the index is kept here; decode looks up the colour once all chunks have been
          // read.
          info->background_index = v[0];
        } else if (want == 2) {
          info->background[0] = info->background[1] = info->background[2] = v[at];
        } else {
          for (int c = 0; c < 3; ++c) info->background[c] = v[c * 2 + at];
        }
      } else if (fseek(f, long(length), SEEK_CUR) != 0) {
        return kImageSyntaxError;
      }
    } else if (fseek(f, long(length), SEEK_CUR) != 0) {
      return kImageSyntaxError;
    }
    if (fseek(f, 4, SEEK_CUR) != 0) return kImageSyntaxError;  // the CRC, not checked
  }
  return kImageOk;
}

// Everything that can be checked from the header and chunk list is settled before anything of the
// picture's size is allocated. Only then is the loaded image made, the data inflated, and the
// state released in reverse.
int decode(GlobalState *st, FILE *f, int target, int limit_width, int limit_height, int x, int y) {
  uint8_t head[33];
  if (!read_exact(f, head, 33)) return kImageSyntaxError;
  auto *info = static_cast<PngInfo *>(std::calloc(1, sizeof(PngInfo)));
  if (!info) return kImageNoMemory;
  // Offsets count from the start of the file: 16 and 20 are the first IHDR fields. The values are
  // unchecked until the test below.
  info->width = be32(head + 16);
  info->height = be32(head + 20);
  info->depth = head[24];
  info->colour_type = head[25];
  info->interlace = head[28];
  // 0 would mean a tRNS chunk without entries, which still asks for opacities, so absence needs a
  // value of its own.
  info->transparency_length = -1;
  info->background_index = -1;
  info->has_alpha = info->colour_type == 4 || info->colour_type == 6;
  int status = kImageOk;
  if (!valid_type_and_depth(info->colour_type, info->depth) || info->interlace > 1 ||
      !image_size_acceptable(info->width, info->height))
    status = kImageSyntaxError;
  else
    info->row_length = size_t(png_row_bytes(*info, info->width)) + 1;
  // The parentheses zero the whole object, which gives zlib the null allocator fields and empty
  // input that inflateInit expects.
  auto *in = new (std::nothrow) IdatStream();
  if (!in) {
    std::free(info);
    return kImageNoMemory;
  }
  in->file = f;
  size_t data_size = 0;
  const bool check_only = target == kImageCheckOnly;
  if (status == kImageOk) status = read_chunks(f, info, check_only ? nullptr : &in->extents, &data_size);
  // Deflate gives at most 258 bytes for two bits: rows beyond what the
  // compressed data can hold are not in the file.
  if (status == kImageOk &&
      png_row_bytes(*info, info->width) * int64_t(info->height) > 1032 * (int64_t(data_size) + 1))
    status = kImageSyntaxError;
  if (status == kImageOk && info->colour_type == 3) {
    if (info->palette_length == 0) status = kImageSyntaxError;
    // A background index beyond the palette is ignored.
    if (info->background_index >= 0) {
      if (info->background_index * 3 < info->palette_length)
        std::memcpy(info->background, info->palette + info->background_index * 3, 3);
      else
        info->background_present = false;
    }
  }
  if (check_only) {
    delete in;
    std::free(info);
    return status;
  }
  const bool opacity = info->has_alpha || info->transparency_length >= 0;
  // An interlaced picture needs the loaded image as a work area whatever the target is.
  const bool loads = target == 0 || info->interlace == 1;
  if (status == kImageOk && loads)
    status = loaded_image_create(st, int(info->width), int(info->height), limit_width, limit_height, opacity,
                                 info->background_present ? 1 : 0, info->interlace == 0);
  if (status == kImageOk) {
    if (inflateInit(&in->z) != Z_OK) {
      status = kImageSyntaxError;
    } else {
      RowSink sink{st, target, x, y, limit_width, limit_height, nullptr};
      if (info->interlace == 0)
        status = png_read_rows(&sink, *info, in);
      else
        status = png_read_interlaced(&sink, st->loaded_image, *info, in);
      // An earlier error is kept in preference to this one.
      if (inflateEnd(&in->z) != Z_OK && status == kImageOk) status = kPngEndFailed;
    }
  }
  delete in;
  std::free(info);
  // The loaded image outlives this call only for target 0 and a clean result; kPngBadPalette also
  // discards it.
  if (loads && (status != kImageOk || target != 0)) loaded_image_release(st);
  return status;
}

}  // namespace

int read_png_file(GlobalState *st, FILE *file, int target, int limit_width, int limit_height, int x, int y) {
  return decode(st, file, target, limit_width, limit_height, x, y);
}

void read_png_image(GlobalState *st, const char *name, int *target, int *limit_width, int *limit_height, int *x,
                    int *y, int *status) {
  // Binary mode, because chunk offsets and compressed bytes must not be altered by line-end
  // translation.
  FILE *file = std::fopen(name, "rb");
  if (!file) {
    *status = kImageFileError;
    return;
  }
  *status = read_png_file(st, file, *target, *limit_width, *limit_height, *x, *y);
  std::fclose(file);
}
