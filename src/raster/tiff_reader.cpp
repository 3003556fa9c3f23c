// TIFF reader: the first image of a baseline TIFF file in either byte
// order, strips or tiles, uncompressed, LZW or PackBits, with the horizontal
// predictor; greyscale, RGB and palette images of 1 to 32 bits per sample,
// 32-bit floating-point samples scaled by their range.  A second entry copies
// images of five 16-bit samples per pixel into a caller's array.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "raster/byte_order.h"
#include "raster/loaded_image.h"
#include "raster/tiff_decompress.h"

namespace {

constexpr int kTiffPaletteMissing = -5, kTiffUnsupported = -11;

struct TiffInfo {
  FILE *file;
  int64_t file_size;
  bool file_little_endian;
  bool host_little_endian;
  uint32_t width, height;
  int compression, photometric, samples, planar, predictor;
  int bits[3];
  int bits_given;
  int bits_per_pixel;
  int sample_format[3];
  int formats_given;
  uint32_t rows_per_strip;
  uint32_t *strip_offsets, *strip_byte_counts;
  uint32_t strip_count, strip_byte_count_count;
  uint32_t tile_width, tile_length;
  uint32_t *tile_offsets, *tile_byte_counts;
  uint32_t tile_offset_count, tile_byte_count_count;
  uint8_t *colour_map;  // high bytes: all reds, all greens, all blues
  uint32_t colour_map_entries;
  double minimum, maximum;
  bool range_found;
};

void free_info(TiffInfo *info) {
  std::free(info->strip_offsets);
  std::free(info->strip_byte_counts);
  std::free(info->tile_offsets);
  std::free(info->tile_byte_counts);
  std::free(info->colour_map);
  std::free(info);
}

uint32_t value_of(const TiffInfo *info, const uint8_t *p, int size) {
  if (size == 1) return p[0];
  if (size == 2) return info->file_little_endian ? uint32_t(p[0] | (p[1] << 8)) : uint32_t((p[0] << 8) | p[1]);
  return info->file_little_endian ? p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24)
                                  : (uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

int type_size(int type) { return type == 1 ? 1 : type == 3 ? 2 : type == 4 ? 4 : 0; }

bool read_at(TiffInfo *info, int64_t offset, void *to, size_t n) {
  if (offset < 0 || offset + int64_t(n) > info->file_size) return false;
  return fseek(info->file, long(offset), SEEK_SET) == 0 && fread(to, 1, n, info->file) == n;
}

// The count values of an entry, from its value field or from the offset it
// holds; null with status -3 when they lie outside the file, -2 without memory.
uint32_t *entry_values(TiffInfo *info, const uint8_t *entry, uint32_t *count, int *status) {
  const int type = int(value_of(info, entry + 2, 2));
  const int size = type_size(type);
  const uint32_t n = value_of(info, entry + 4, 4);
  if (size == 0 || n == 0 || uint64_t(n) * size > uint64_t(info->file_size)) {
    *status = kImageSyntaxError;
    return nullptr;
  }
  auto *values = static_cast<uint32_t *>(std::calloc(n, sizeof(uint32_t)));
  uint8_t *raw = static_cast<uint8_t *>(std::calloc(n, size_t(size)));
  if (!values || !raw) {
    std::free(values);
    std::free(raw);
    *status = kImageNoMemory;
    return nullptr;
  }
  bool ok = true;
  if (uint64_t(n) * size <= 4)
    std::memcpy(raw, entry + 8, size_t(n) * size);
  else
    ok = read_at(info, value_of(info, entry + 8, 4), raw, size_t(n) * size);
  for (uint32_t i = 0; ok && i < n; ++i) values[i] = value_of(info, raw + size_t(i) * size, size);
  std::free(raw);
  if (!ok) {
    std::free(values);
    *status = kImageSyntaxError;
    return nullptr;
  }
  *count = n;
  return values;
}

// Reads the directory at the offset into the info record and checks it.
int tiff_read_ifd(TiffInfo *info, uint32_t offset) {
  uint8_t head[2];
  if (!read_at(info, offset, head, 2)) return kImageSyntaxError;
  const uint32_t entries = value_of(info, head, 2);
  if (int64_t(offset) + 2 + int64_t(entries) * 12 > info->file_size) return kImageSyntaxError;
  info->compression = 1;
  info->samples = 1;
  info->planar = 1;
  info->predictor = 1;
  info->bits[0] = info->bits[1] = info->bits[2] = 1;
  info->sample_format[0] = info->sample_format[1] = info->sample_format[2] = 1;
  for (uint32_t e = 0; e < entries; ++e) {
    uint8_t entry[12];
    if (!read_at(info, int64_t(offset) + 2 + int64_t(e) * 12, entry, 12)) return kImageSyntaxError;
    const uint32_t tag = value_of(info, entry, 2);
    int status = kImageOk;
    uint32_t n = 0;
    uint32_t *values = nullptr;
    switch (tag) {
      case 256: case 257: case 259: case 262: case 277: case 278: case 284: case 317: case 322: case 323:
        values = entry_values(info, entry, &n, &status);
        if (values) {
          const uint32_t v = values[0];
          switch (tag) {
            case 256: info->width = v; break;
            case 257: info->height = v; break;
            case 259: info->compression = int(v & 0xffff); break;
            case 262: info->photometric = int(v & 0xffff); break;
            case 277: info->samples = int(v & 0xffff); break;
            case 278: info->rows_per_strip = v; break;
            case 284: info->planar = int(v & 0xffff); break;
            case 317: info->predictor = int(v & 0xffff); break;
            case 322: info->tile_width = v; break;
            default: info->tile_length = v; break;
          }
        }
        std::free(values);
        break;
      case 258:
      case 339:
        values = entry_values(info, entry, &n, &status);
        if (values) {
          int *to = tag == 258 ? info->bits : info->sample_format;
          const int given = n < 3 ? int(n) : 3;
          for (int i = 0; i < given; ++i) to[i] = int(values[i] > 0xffff ? 0xffff : values[i]);
          if (tag == 258) info->bits_given = given; else info->formats_given = given;
        }
        std::free(values);
        break;
      case 273:
        std::free(info->strip_offsets);
        info->strip_offsets = entry_values(info, entry, &info->strip_count, &status);
        break;
      case 279:
        std::free(info->strip_byte_counts);
        info->strip_byte_counts = entry_values(info, entry, &info->strip_byte_count_count, &status);
        break;
      case 324:
        std::free(info->tile_offsets);
        info->tile_offsets = entry_values(info, entry, &info->tile_offset_count, &status);
        break;
      case 325:
        std::free(info->tile_byte_counts);
        info->tile_byte_counts = entry_values(info, entry, &info->tile_byte_count_count, &status);
        break;
      case 320:
        values = entry_values(info, entry, &n, &status);
        if (values) {
          std::free(info->colour_map);
          info->colour_map_entries = n / 3;
          info->colour_map = static_cast<uint8_t *>(std::calloc(size_t(n / 3) * 3 + 1, 1));
          if (!info->colour_map) status = kImageNoMemory;
          for (uint32_t i = 0; info->colour_map && i < info->colour_map_entries * 3; ++i)
            info->colour_map[i] = uint8_t(values[i] >> 8);
        }
        std::free(values);
        break;
      default:
        break;
    }
    if (status != kImageOk) return status;
  }
  if (!info->strip_offsets) info->strip_count = 0;
  if (info->strip_count > 0 && info->strip_byte_count_count < info->strip_count &&
      !(info->strip_byte_count_count == 0 && info->compression == 1 && info->strip_count == 1))
    return kImageSyntaxError;
  if (info->tile_offset_count > 0 && info->tile_byte_count_count < info->tile_offset_count) return kImageSyntaxError;

  // Features outside what the row converters know.
  bool unsupported = false;
  const int b = info->bits[0];
  for (int i = 1; i < info->bits_given; ++i) unsupported |= info->bits[i] != b;
  unsupported |= b != 1 && b != 2 && b != 4 && b != 8 && b != 16 && b != 32;
  unsupported |= info->compression != 1 && info->compression != 5 && info->compression != 32773;
  unsupported |= info->photometric > 3;
  unsupported |= info->samples != 1 && info->samples != 3 && info->samples != 5;
  unsupported |= info->samples == 5 && info->compression != 1;
  unsupported |= info->planar == 2;
  unsupported |= info->predictor != 1 && info->predictor != 2;
  unsupported |= info->predictor == 2 && b != 8;
  const int f = info->sample_format[0];
  for (int i = 1; i < info->formats_given; ++i) unsupported |= info->sample_format[i] != f;
  unsupported |= f != 1 && f != 3;
  unsupported |= f == 3 && b != 32;
  unsupported |= info->photometric == 3 && b > 8;
  unsupported |= b == 32 && f == 1 && info->samples > 1;
  if (unsupported) return kTiffUnsupported;
  // Every sample has the same width, also where BitsPerSample gives one value.
  info->bits_per_pixel = b * (info->samples < 3 ? info->samples : 3);

  if (info->strip_count > 0 && info->strip_byte_count_count == 0) {
    // One uncompressed strip without its count holds the whole picture.
    info->strip_byte_counts = static_cast<uint32_t *>(std::calloc(1, sizeof(uint32_t)));
    if (!info->strip_byte_counts) return kImageNoMemory;
    // (The size is checked against the pixel cap before it is multiplied.)
    const uint64_t bytes = image_size_acceptable(info->width, info->height)
                               ? (uint64_t(info->width) * info->height * info->bits_per_pixel + 7) / 8
                               : uint64_t(0xffffffffu);
    info->strip_byte_counts[0] = bytes > 0xffffffffu ? 0xffffffffu : uint32_t(bytes);
    info->strip_byte_count_count = 1;
  }
  if (info->rows_per_strip == 0 || info->rows_per_strip > info->height) info->rows_per_strip = info->height;
  return kImageOk;
}

// Opens the directory of the file: byte order, first directory offset.
int tiff_open(TiffInfo *info, bool strict_order) {
  uint8_t head[8];
  if (fseek(info->file, 0, SEEK_END) != 0) return kImageSyntaxError;
  info->file_size = ftell(info->file);
  if (info->file_size < 8 || !read_at(info, 0, head, 8)) return kImageSyntaxError;
  if (strict_order && !((head[0] == 'I' && head[1] == 'I') || (head[0] == 'M' && head[1] == 'M')))
    return kImageSyntaxError;
  info->file_little_endian = head[0] == 'I';
  return tiff_read_ifd(info, value_of(info, head + 4, 4));
}

// ---- Row conversion -------------------------------------------------------

inline int packed_sample(const uint8_t *row, int64_t k, int depth) {
  const int per_byte = 8 / depth;
  return (row[k / per_byte] >> ((per_byte - 1 - k % per_byte) * depth)) & ((1 << depth) - 1);
}

float float_sample(const TiffInfo *info, const uint8_t *p) {
  uint8_t b[4];
  std::memcpy(b, p, 4);
  if (info->file_little_endian != info->host_little_endian) swap_bytes_32(b, 1);
  float v;
  std::memcpy(&v, b, 4);
  return v;
}

void tiff_convert_samples(uint8_t *rgb, const uint8_t *row, int n, const TiffInfo *info) {
  const int b = info->bits[0];
  const int high = info->file_little_endian ? 1 : 0;
  const double range = info->maximum - info->minimum;
  for (int k = 0; k < n; ++k) {
    int g;
    switch (b) {
      case 32: {
        double v = 0;
        if (range > 0) v = std::trunc((float_sample(info, row + size_t(k) * 4) - info->minimum) * 255 / range + 0.5);
        g = v >= 0 ? (v <= 255 ? int(v) : 255) : 0;  // NaN and out-of-range samples are clamped
        break;
      }
      case 16: g = row[size_t(k) * 2 + high]; break;
      case 8: g = row[k]; break;
      case 4: g = packed_sample(row, k, 4) * 17; break;
      case 2: g = packed_sample(row, k, 2) * 85; break;
      default: g = packed_sample(row, k, 1) * 255; break;
    }
    if (info->photometric == 0) g = 255 - g;
    rgb[k * 3] = rgb[k * 3 + 1] = rgb[k * 3 + 2] = uint8_t(g);
  }
}

void tiff_expand_bits(uint8_t *rgb, const uint8_t *row, int n, const TiffInfo *info) {
  const int b = info->bits[0];
  const int high = info->file_little_endian ? 1 : 0;
  const int64_t samples = int64_t(n) * 3;
  switch (b) {
    case 8: std::memcpy(rgb, row, size_t(samples)); break;
    case 16:
      for (int64_t i = 0; i < samples; ++i) rgb[i] = row[i * 2 + high];
      break;
    case 4:
      for (int64_t i = 0; i < samples; ++i) rgb[i] = uint8_t(packed_sample(row, i, 4) * 17);
      break;
    default:
      for (int64_t i = 0; i < samples; ++i) rgb[i] = uint8_t(packed_sample(row, i, 2) * 85);
      break;
  }
}

// Result 1 when an index had no colour map entry.
int tiff_palette_to_rgb(uint8_t *rgb, const uint8_t *row, int n, const TiffInfo *info) {
  const uint32_t entries = info->colour_map_entries;
  const uint8_t *map = info->colour_map;
  int missing = 0;
  for (int k = 0; k < n; ++k) {
    uint32_t v = info->bits[0] == 8 ? row[k] : uint32_t(packed_sample(row, k, info->bits[0]));
    if (v >= entries) {
      v = 0;
      missing = 1;
    }
    rgb[k * 3] = map[v];
    rgb[k * 3 + 1] = map[entries + v];
    rgb[k * 3 + 2] = map[2 * entries + v];
  }
  return missing;
}

int convert_row(uint8_t *rgb, const uint8_t *row, int n, const TiffInfo *info) {
  if (info->photometric == 3) return tiff_palette_to_rgb(rgb, row, n, info);
  if (info->photometric == 2)
    tiff_expand_bits(rgb, row, n, info);
  else
    tiff_convert_samples(rgb, row, n, info);
  return 0;
}

// ---- Strips and tiles -----------------------------------------------------

// One strip or tile: its raw bytes expanded into decoded (for compressed
// data) and the predictor undone; *data points at the rows, *size is their
// byte count.
struct Chunk {
  uint8_t *raw;
  uint8_t *decoded;
  size_t capacity;  // of decoded
};

// The horizontal predictor undone over the whole rows of size bytes.
void undo_predictor(const TiffInfo *info, uint8_t *data, size_t size, size_t row_bytes) {
  if (info->predictor != 2) return;
  const size_t d = info->photometric == 2 ? 3 : 1;
  for (size_t r = 0; r + row_bytes <= size; r += row_bytes) {
    uint8_t *p = data + r;
    for (size_t i = d; i < row_bytes; ++i) p[i] = uint8_t(p[i] + p[i - d]);
  }
}

// Compressed data is decoded into c->decoded, or into `into` (capacity bytes
// as well) when given.
int load_chunk(TiffInfo *info, Chunk *c, uint32_t offset, uint32_t count, size_t row_bytes, uint8_t **data,
               size_t *size, uint8_t *into = nullptr) {
  if (!read_at(info, offset, c->raw, count)) return kImageSyntaxError;
  if (info->compression == 1) {
    *data = c->raw;
    *size = count;
  } else {
    int status = 0;
    uint8_t *out = into ? into : c->decoded;
    *size = info->compression == 5 ? tiff_lzw_decode(c->raw, count, out, c->capacity, &status)
                                   : unpack_packbits(c->raw, count, out, c->capacity, &status);
    if (status != 0) return status;
    *data = out;
  }
  undo_predictor(info, *data, *size, row_bytes);
  return kImageOk;
}

// The chunks to walk: offsets and byte counts of strips or of tiles.
struct Layout {
  const uint32_t *offsets, *counts;
  uint32_t count;      // chunks present and needed
  uint32_t across;     // chunks per band (1 for strips)
  uint32_t chunk_width, chunk_rows;
  size_t row_bytes;    // bytes of one row of a chunk
  bool complete;       // every chunk of the picture is present
};

// Widens the range of the floating-point samples with every visible sample.
int float_range(TiffInfo *info, Chunk *c, const Layout &l) {
  for (uint32_t i = 0; i < l.count; ++i) {
    uint8_t *data;
    size_t size;
    const int status = load_chunk(info, c, l.offsets[i], l.counts[i], l.row_bytes, &data, &size);
    if (status != kImageOk) return status;
    const uint32_t column = (i % l.across) * l.chunk_width;
    const uint32_t top = (i / l.across) * l.chunk_rows;
    const uint32_t visible = info->width - column < l.chunk_width ? info->width - column : l.chunk_width;
    for (uint32_t k = 0; k < l.chunk_rows && top + k < info->height && (k + 1) * l.row_bytes <= size; ++k) {
      for (uint32_t j = 0; j < visible; ++j) {
        const float v = float_sample(info, data + k * l.row_bytes + size_t(j) * 4);
        if (std::isnan(v)) continue;
        if (!info->range_found || v < info->minimum) info->minimum = v;
        if (!info->range_found || v > info->maximum) info->maximum = v;
        info->range_found = true;
      }
    }
  }
  return kImageOk;
}

// Whether the chunks' rows, once decoded, are the loaded image's rows as they
// stand: strips of 8-bit RGB (a predictor is undone in place).
bool stored_rows(const TiffInfo *info, const Layout &l) {
  return info->photometric == 2 && info->bits[0] == 8 && l.chunk_width == info->width;
}

// Uncompressed chunks of integer samples are read a block of rows at a time
// (of about this many bytes); rows that are already the loaded image's RGB
// bytes are read straight into it.
constexpr size_t kBlockBytes = size_t(1) << 20;

int read_uncompressed(TiffInfo *info, RowSink *sink, const Layout &l) {
  const size_t block_rows = l.row_bytes >= kBlockBytes ? 1 : kBlockBytes / l.row_bytes;
  uint8_t *block = static_cast<uint8_t *>(std::malloc(block_rows * l.row_bytes + 1));
  uint8_t *rgb = static_cast<uint8_t *>(std::calloc(l.chunk_width, 3));
  int status = block && rgb ? kImageOk : kImageNoMemory, missing = 0;
  const bool as_stored = stored_rows(info, l) && info->predictor == 1;
  for (uint32_t i = 0; status == kImageOk && i < l.count; ++i) {
    const uint32_t column = (i % l.across) * l.chunk_width;
    const uint32_t top = (i / l.across) * l.chunk_rows;
    if (top >= info->height) break;
    const uint32_t rows = info->height - top < l.chunk_rows ? info->height - top : l.chunk_rows;
    // A strip or tile must hold every row it stands for.
    if (l.counts[i] < rows * l.row_bytes) {
      status = kImageSyntaxError;
      break;
    }
    const uint32_t visible = info->width - column < l.chunk_width ? info->width - column : l.chunk_width;
    for (uint32_t k = 0; status == kImageOk && k < rows; k += uint32_t(block_rows)) {
      const uint32_t n = rows - k < block_rows ? rows - k : uint32_t(block_rows);
      const int64_t at = int64_t(l.offsets[i]) + int64_t(k) * int64_t(l.row_bytes);
      uint8_t *direct = as_stored ? sink_rows(sink, int(top + k), int(n)) : nullptr;
      if (!read_at(info, at, direct ? direct : block, n * l.row_bytes)) {
        status = kImageSyntaxError;
        break;
      }
      if (direct) continue;
      undo_predictor(info, block, n * l.row_bytes, l.row_bytes);
      for (uint32_t j = 0; j < n; ++j) {
        missing |= convert_row(rgb, block + j * l.row_bytes, int(visible), info);
        sink_row(sink, rgb, nullptr, int(column), int(top + k + j), int(visible));
      }
    }
  }
  std::free(block);
  std::free(rgb);
  return status == kImageOk && missing ? kTiffPaletteMissing : status;
}

int read_chunks(TiffInfo *info, RowSink *sink, const Layout &l) {
  for (uint32_t i = 0; i < l.count; ++i)
    if (int64_t(l.offsets[i]) + l.counts[i] > info->file_size) return kImageSyntaxError;
  if (info->compression == 1 && info->sample_format[0] != 3) return read_uncompressed(info, sink, l);
  uint32_t largest = 0;
  for (uint32_t i = 0; i < l.count; ++i)
    if (l.counts[i] > largest) largest = l.counts[i];
  const size_t full = l.row_bytes * l.chunk_rows;
  Chunk c{};
  c.raw = static_cast<uint8_t *>(std::calloc(largest + size_t(1), 1));
  c.capacity = full;
  c.decoded = info->compression != 1 ? static_cast<uint8_t *>(std::calloc(full + 1, 1)) : nullptr;
  uint8_t *rgb = static_cast<uint8_t *>(std::calloc(l.chunk_width, 3));
  int status = kImageOk, missing = 0;
  if (!c.raw || !rgb || (info->compression != 1 && !c.decoded)) status = kImageNoMemory;
  if (status == kImageOk && info->sample_format[0] == 3) status = float_range(info, &c, l);
  for (uint32_t i = 0; status == kImageOk && i < l.count; ++i) {
    const uint32_t column = (i % l.across) * l.chunk_width;
    const uint32_t top = (i / l.across) * l.chunk_rows;
    if (top >= info->height) break;
    uint8_t *data;
    size_t size;
    const uint32_t rows = info->height - top < l.chunk_rows ? info->height - top : l.chunk_rows;
    // A whole strip of 8-bit RGB rows decodes straight into the loaded image.
    uint8_t *direct = stored_rows(info, l) && rows == l.chunk_rows ? sink_rows(sink, int(top), int(rows)) : nullptr;
    status = load_chunk(info, &c, l.offsets[i], l.counts[i], l.row_bytes, &data, &size, direct);
    if (status != kImageOk) break;
    // A strip or tile must hold every row it stands for.
    if (size < rows * l.row_bytes) {
      status = kImageSyntaxError;
      break;
    }
    if (direct) continue;
    const uint32_t visible = info->width - column < l.chunk_width ? info->width - column : l.chunk_width;
    for (uint32_t k = 0; k < rows; ++k) {
      missing |= convert_row(rgb, data + k * l.row_bytes, int(visible), info);
      sink_row(sink, rgb, nullptr, int(column), int(top + k), int(visible));
    }
  }
  std::free(c.raw);
  std::free(c.decoded);
  std::free(rgb);
  return status == kImageOk && missing ? kTiffPaletteMissing : status;
}

// Most bytes that a chunk of count stored bytes decodes to.
int64_t decoded_bound(const TiffInfo *info, uint32_t count) {
  if (info->compression == 5) return lzw_output_bound(count, 9);
  if (info->compression == 32773) return int64_t(count) * 64 + 128;  // two bytes give at most 128
  return count;
}

// Whether the chunks lie in the file and their data can hold the bytes of
// every row of the picture: exactly for uncompressed data, by the decoders'
// largest expansion otherwise.  (A file may put more rows into a strip than
// RowsPerStrip says, so the bytes are summed over the chunks.)
bool layout_holds_picture(const TiffInfo *info, const Layout &l) {
  int64_t held = 0;
  for (uint32_t i = 0; i < l.count; ++i) {
    if (int64_t(l.offsets[i]) + l.counts[i] > info->file_size) return false;
    held += decoded_bound(info, l.counts[i]);
  }
  // Every band of chunks covers its rows across the whole width.
  return held >= int64_t(info->height) * l.across * int64_t(l.row_bytes);
}

Layout strip_layout(const TiffInfo *info) {
  Layout l{};
  l.offsets = info->strip_offsets;
  l.counts = info->strip_byte_counts;
  l.across = 1;
  l.chunk_width = info->width;
  l.chunk_rows = info->rows_per_strip;
  l.row_bytes = size_t((uint64_t(info->width) * info->bits_per_pixel + 7) / 8);
  const uint64_t needed = (uint64_t(info->height) + l.chunk_rows - 1) / l.chunk_rows;
  l.count = info->strip_count < needed ? info->strip_count : uint32_t(needed);
  l.complete = l.count == needed;
  return l;
}

Layout tile_layout(const TiffInfo *info) {
  Layout l{};
  l.offsets = info->tile_offsets;
  l.counts = info->tile_byte_counts;
  l.across = uint32_t((uint64_t(info->width) + info->tile_width - 1) / info->tile_width);
  const uint64_t down = (uint64_t(info->height) + info->tile_length - 1) / info->tile_length;
  const uint64_t needed = l.across * down;
  l.count = needed < info->tile_offset_count ? uint32_t(needed) : info->tile_offset_count;
  l.complete = l.count == needed;
  l.chunk_width = info->tile_width;
  l.chunk_rows = info->tile_length;
  l.row_bytes = size_t((uint64_t(info->tile_width) * info->bits_per_pixel + 7) / 8);
  return l;
}

// The strips, or else the tiles, of the picture; false when the file cannot
// hold what the directory states (no chunks at all included).
bool picture_layout(const TiffInfo *info, Layout *l) {
  if (info->strip_count > 0) {
    *l = strip_layout(info);
  } else {
    if (info->tile_offset_count == 0 || !image_size_acceptable(info->tile_width, info->tile_length)) return false;
    *l = tile_layout(info);
  }
  return layout_holds_picture(info, *l);
}

int decode(GlobalState *st, FILE *f, int target, int limit_width, int limit_height, int x, int y) {
  auto *info = static_cast<TiffInfo *>(std::calloc(1, sizeof(TiffInfo)));
  if (!info) return kImageNoMemory;
  info->file = f;
  info->host_little_endian = st->host_little_endian != 0;
  int status = tiff_open(info, false);
  if (status == kImageOk) {
    // The samples must be what the photometric interpretation names.
    const int p = info->photometric;
    if (!image_size_acceptable(info->width, info->height) || (p == 2 && info->samples != 3) ||
        (p != 2 && info->samples != 1) || (p == 3 && info->colour_map_entries == 0))
      status = kImageSyntaxError;
    // Rows without a conversion: 1-bit and floating-point RGB, 32-bit
    // integer greyscale.
    else if ((p == 2 && (info->bits[0] == 1 || info->bits[0] == 32)) ||
             (info->bits[0] == 32 && info->sample_format[0] != 3))
      status = kTiffUnsupported;
  }
  Layout l{};
  if (status == kImageOk && !picture_layout(info, &l)) status = kImageSyntaxError;
  if (status == kImageOk && target == 0)
    // Each chunk gives all its rows or the read fails.
    status = loaded_image_create(st, int(info->width), int(info->height), limit_width, limit_height, false, 0,
                                 l.complete);
  if (status == kImageOk && target != kImageCheckOnly) {
    RowSink sink{st, target, x, y, limit_width, limit_height, nullptr};
    status = read_chunks(info, &sink, l);
  }
  free_info(info);
  return status;
}

}  // namespace

int read_tiff_file(GlobalState *st, FILE *file, int target, int limit_width, int limit_height, int x, int y) {
  const int status = decode(st, file, target, limit_width, limit_height, x, y);
  if (status != kImageOk && target == 0) loaded_image_release(st);
  return status;
}

void read_tiff_image(GlobalState *st, const char *name, int *target, int *limit_width, int *limit_height, int *x,
                     int *y, int *status) {
  FILE *file = std::fopen(name, "rb");
  if (!file) {
    *status = kImageFileError;
    return;
  }
  *status = read_tiff_file(st, file, *target, *limit_width, *limit_height, *x, *y);
  std::fclose(file);
}

void read_tiff_to_array(GlobalState *st, const char *name, int16_t *array, int *capacity, int *form, int *status) {
  FILE *file = std::fopen(name, "rb");
  if (!file) {
    *status = kImageFileError;
    return;
  }
  auto *info = static_cast<TiffInfo *>(std::calloc(1, sizeof(TiffInfo)));
  if (!info) {
    std::fclose(file);
    *status = kImageNoMemory;
    return;
  }
  info->file = file;
  info->host_little_endian = st->host_little_endian != 0;
  int result = tiff_open(info, true);
  const int f = *form;
  if (result == kImageOk && (f < -1 || f > 5)) result = kImageSyntaxError;
  // The pixels are the whole five-sample groups of the strips as they are
  // stored (a short last strip holds fewer); each strip lies in the file,
  // so the sums stay far inside 64 bits.
  uint64_t m = 0, pixels = 0;
  const uint32_t s = info->strip_count;
  for (uint32_t i = 0; result == kImageOk && i < s; ++i) {
    if (int64_t(info->strip_offsets[i]) + info->strip_byte_counts[i] > info->file_size) result = kImageSyntaxError;
    if (info->strip_byte_counts[i] > m) m = info->strip_byte_counts[i];
    pixels += info->strip_byte_counts[i] / 10;
  }
  const uint64_t needed = f == -1 ? (3 * pixels + 1) / 2 : f == 0 ? 5 * pixels : pixels;
  if (result == kImageOk && needed > 0x7fffffff) result = kImageSyntaxError;
  if (result == kImageOk && *capacity != 0 && uint64_t(*capacity) < needed) result = kTiffOverflow;
  if (result == kImageOk && *capacity != 0) {
    const uint64_t plane = pixels;
    auto *bytes = reinterpret_cast<uint8_t *>(array);
    const uint64_t byte_capacity = uint64_t(*capacity) * 2;
    uint64_t pixel = 0, byte_at = 0;
    uint8_t *raw = static_cast<uint8_t *>(std::calloc(m + 1, 1));
    if (!raw) result = kImageNoMemory;
    const int high = info->file_little_endian ? 1 : 0;
    for (uint32_t i = 0; result == kImageOk && i < s; ++i) {
      const uint32_t count = info->strip_byte_counts[i];
      if (!read_at(info, info->strip_offsets[i], raw, count)) {
        result = kImageSyntaxError;
        break;
      }
      for (uint32_t p = 0; p + 10 <= count; p += 10, ++pixel) {
        uint16_t v[5];
        for (int k = 0; k < 5; ++k) v[k] = uint16_t(value_of(info, raw + p + k * 2, 2));
        if (f == -1) {
          if (byte_at + 3 > byte_capacity) break;
          for (int k = 2; k >= 0; --k) bytes[byte_at++] = raw[p + k * 2 + high];
        } else if (f == 0) {
          if (pixel >= plane) break;
          for (int k = 0; k < 5; ++k) array[k * plane + pixel] = int16_t(v[k]);
        } else {
          if (pixel >= needed) break;
          array[pixel] = int16_t(v[f - 1]);
        }
      }
    }
    std::free(raw);
  }
  *status = result == kImageOk ? int(needed) : result;
  free_info(info);
  std::fclose(file);
}
