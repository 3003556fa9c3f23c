// GIF reader: the first image of a GIF87a or GIF89a file, interlaced or not,
// with its global or local colour table.  Extensions before the image are
// parsed block by block; transparency is not used.
#include <cstdlib>
#include <cstring>

#include "raster/loaded_image.h"

namespace {

constexpr int kTableSize = 4096;

struct GifDecoder {
  FILE *file;
  RowSink sink;
  // Codes, least significant bit first, gathered across sub-blocks.
  uint32_t bits;
  int bit_count;
  uint8_t block[255];  // the current sub-block, read whole
  int block_at;        // the next byte of it
  int block_left;      // bytes left in it
  bool data_ended;    // the terminator (or the end of the file) was met
  bool terminator_read;
  int code_size;
  int image_width, image_height;
  bool interlaced;
  int pass;
  int current_row;
  int row_fill;
  int rows_delivered;
  uint8_t table[256 * 3];  // the colour table in use; missing entries are black
  uint8_t *row;
  uint16_t prefix[kTableSize];
  uint8_t suffix[kTableSize];
  uint8_t stack[kTableSize];
};

// A colour table of 2^(size code + 1) entries into the zeroed table.
bool read_table(FILE *f, int size_code, uint8_t *table) {
  std::memset(table, 0, 256 * 3);
  const size_t n = size_t(1) << (size_code + 1);
  return fread(table, 3, n, f) == n;
}

// Skips the sub-blocks of an extension up to its terminator.
bool skip_sub_blocks(FILE *f) {
  for (;;) {
    const int n = getc(f);
    if (n == EOF) return false;
    if (n == 0) return true;
    if (fseek(f, n, SEEK_CUR) != 0) return false;
  }
}

// Bytes of the image data's sub-blocks from the code size byte at the file
// position on; the position is kept.
int64_t data_bytes(FILE *f) {
  const long at = ftell(f);
  int64_t total = 0;
  if (at >= 0 && getc(f) != EOF) {
    for (;;) {
      const int n = getc(f);
      if (n == EOF || n == 0 || fseek(f, n, SEEK_CUR) != 0) break;
      total += n;
    }
  }
  fseek(f, at, SEEK_SET);
  return total;
}

// The next code, or -1 when the image data has ended.
int next_code(GifDecoder *d) {
  while (d->bit_count < d->code_size) {
    if (d->data_ended) return -1;
    if (d->block_left == 0) {
      const int n = getc(d->file);
      if (n == EOF || n == 0) {
        d->data_ended = true;
        d->terminator_read = n == 0;
        return -1;
      }
      // A sub-block cut short by the end of the file gives the bytes it has.
      d->block_left = int(fread(d->block, 1, size_t(n), d->file));
      d->block_at = 0;
      if (d->block_left == 0) {
        d->data_ended = true;
        return -1;
      }
    }
    --d->block_left;
    d->bits |= uint32_t(d->block[d->block_at++]) << d->bit_count;
    d->bit_count += 8;
  }
  const int code = int(d->bits & ((1u << d->code_size) - 1));
  d->bits >>= d->code_size;
  d->bit_count -= d->code_size;
  return code;
}

void advance_row(GifDecoder *d) {
  static const int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
  if (!d->interlaced) {
    ++d->current_row;
    return;
  }
  d->current_row += kStep[d->pass];
  while (d->current_row >= d->image_height && d->pass < 3) d->current_row = kStart[++d->pass];
}

void put_pixels(GifDecoder *d, const uint8_t *indices, int n) {
  for (int i = 0; i < n; ++i) {
    std::memcpy(d->row + size_t(d->row_fill) * 3, d->table + indices[i] * 3, 3);
    if (++d->row_fill == d->image_width) {
      // Rows past the image's height are dropped.
      if (d->current_row < d->image_height) {
        sink_row(&d->sink, d->row, nullptr, 0, d->current_row, d->image_width);
        ++d->rows_delivered;
      }
      d->row_fill = 0;
      advance_row(d);
    }
  }
}

// Decodes the image data; kImageOk once the end code is read, or once data
// that lacks it has filled every row.
int lzw_decode(GifDecoder *d, int *ended_by_code) {
  *ended_by_code = 0;
  const int m = getc(d->file);
  if (m < 2 || m > 11) return kImageSyntaxError;
  const int clear = 1 << m, end = clear + 1;
  int next = clear + 2, limit = 2 * clear;
  d->code_size = m + 1;
  int previous = -1, first = 0;
  for (;;) {
    int code = next_code(d);
    if (code < 0) break;
    if (code == end) {
      *ended_by_code = 1;
      return kImageOk;
    }
    if (code == clear) {
      next = clear + 2;
      limit = 2 * clear;
      d->code_size = m + 1;
      previous = -1;
      continue;
    }
    if (previous < 0) {
      // The first code of the data or after a clear code is a literal.
      if (code > clear) return kImageSyntaxError;
      const uint8_t c = uint8_t(code);
      put_pixels(d, &c, 1);
      previous = first = code;
      continue;
    }
    if (code > next || (code == next && next >= kTableSize)) return kImageSyntaxError;
    int depth = kTableSize;
    int walk = code;
    if (code == next) {
      d->stack[--depth] = uint8_t(first);
      walk = previous;
    }
    while (walk >= clear) {
      if (depth == 0) return kImageSyntaxError;
      d->stack[--depth] = d->suffix[walk];
      walk = d->prefix[walk];
    }
    if (depth == 0) return kImageSyntaxError;
    first = walk;
    d->stack[--depth] = uint8_t(walk);
    put_pixels(d, d->stack + depth, kTableSize - depth);
    if (next < kTableSize) {
      d->prefix[next] = uint16_t(previous);
      d->suffix[next] = uint8_t(first);
      ++next;
      if (next == limit && d->code_size < 12) {
        ++d->code_size;
        limit *= 2;
      }
    }
    previous = code;
  }
  return d->rows_delivered == d->image_height ? kImageOk : kImageSyntaxError;
}

int decode(GlobalState *st, FILE *f, int target, int limit_width, int limit_height, int x, int y) {
  uint8_t head[13];
  if (fread(head, 1, 13, f) != 13) return kImageSyntaxError;
  const int64_t screen_width = head[6] | (head[7] << 8), screen_height = head[8] | (head[9] << 8);
  auto *d = static_cast<GifDecoder *>(std::calloc(1, sizeof(GifDecoder)));
  if (!d) return kImageNoMemory;
  d->file = f;
  d->sink = RowSink{st, target, x, y, limit_width, limit_height, nullptr};
  int status = kImageOk;
  if ((head[10] & 0x80) && !read_table(f, head[10] & 7, d->table)) status = kImageSyntaxError;
  // Blocks up to the image separator: extensions are skipped whole, so a
  // separator byte inside one is never taken for the image.
  while (status == kImageOk) {
    const int b = getc(f);
    if (b == 0x2C) break;
    if (b == EOF || b == 0x3B) {
      status = kImageSyntaxError;
    } else if (b == 0x21) {
      if (getc(f) == EOF || !skip_sub_blocks(f)) status = kImageSyntaxError;
    }
  }
  uint8_t desc[9];
  if (status == kImageOk && fread(desc, 1, 9, f) != 9) status = kImageSyntaxError;
  if (status == kImageOk) {
    d->image_width = desc[4] | (desc[5] << 8);
    d->image_height = desc[6] | (desc[7] << 8);
    d->interlaced = (desc[8] & 0x40) != 0;
    if (d->image_width < 1 || d->image_height < 1 || !image_size_acceptable(screen_width, screen_height))
      status = kImageSyntaxError;
  }
  if (status == kImageOk && (desc[8] & 0x80) && !read_table(f, desc[8] & 7, d->table)) status = kImageSyntaxError;
  // The image, and the screen that is loaded, must be no larger than what
  // the image's codes can fill.
  if (status == kImageOk) {
    const int64_t bound = lzw_output_bound(data_bytes(f), 3);
    if (int64_t(d->image_width) * d->image_height > bound || screen_width * screen_height > bound)
      status = kImageSyntaxError;
  }
  if (status == kImageOk && target == kImageCheckOnly) {
    std::free(d);
    return kImageOk;
  }
  if (status == kImageOk && target == 0)
    status = loaded_image_create(st, int(screen_width), int(screen_height), limit_width, limit_height, false, 0);
  if (status == kImageOk) {
    d->row = static_cast<uint8_t *>(std::calloc(size_t(d->image_width), 3));
    if (!d->row) status = kImageNoMemory;
  }
  int ended_by_code = 0;
  if (status == kImageOk) status = lzw_decode(d, &ended_by_code);
  if (status == kImageOk && ended_by_code) {
    // After the sub-block that held the end code (read whole), the
    // terminator (an extension standing in its place is skipped first).
    int b = getc(f);
    if (b == 0x21) b = getc(f) != EOF && skip_sub_blocks(f) ? getc(f) : EOF;
    if (b != 0) status = kImageSyntaxError;
  }
  std::free(d->row);
  std::free(d);
  return status;
}

}  // namespace

int read_gif_file(GlobalState *st, FILE *file, int target, int limit_width, int limit_height, int x, int y) {
  const int status = decode(st, file, target, limit_width, limit_height, x, y);
  if (status != kImageOk && target == 0) loaded_image_release(st);
  return status;
}

void read_gif_image(GlobalState *st, const char *name, int *target, int *limit_width, int *limit_height, int *x,
                    int *y, int *status) {
  FILE *file = std::fopen(name, "rb");
  if (!file) {
    *status = kImageFileError;
    return;
  }
  *status = read_gif_file(st, file, *target, *limit_width, *limit_height, *x, *y);
  std::fclose(file);
}
