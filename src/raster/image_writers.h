// The image-file writers behind write_image_file: the arguments they share,
// checked file writes, the pixel source and the colour quantiser that gives
// palette files of a true-colour picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "kernel/state.h"
#include "raster/raster.h"

// The leading arguments every writer takes.  The rectangle lies inside the
// window or raster and is at least one pixel wide and high.
struct ImageWriterArgs {
  GlobalState *st;
  FILE *file;                // the open output file (not used by PNG into memory)
  const char *name;          // its name
  int device_code;
  int host_little_endian;    // 1: binary fields are swapped into big-endian formats
  int x, y, w, h;            // upper-left pixel and size
  int image_clip_set;
  const int *colour_table;   // 256 words 0x00RRGGBB
  int entries;               // table entries written (256)
  int raster_colour_format;  // 0 palette, 1 RGB, 2 bilevel
  int colour_depth;          // 8 or 24
};

// Writer status values besides 0: a write to the file failed, a buffer could
// not be had, the compression library failed (PNG: start, compress, end).
constexpr int kImageWriteFailed = -1;
constexpr int kImageNoMemory = -2;
constexpr int kImageZlibStart = -3;
constexpr int kImageZlibCompress = -4;
constexpr int kImageZlibEnd = -5;

// Writes n bytes; false when the file took fewer (a full disk).
inline bool put_bytes(FILE *file, const void *data, size_t n) {
  return n == 0 || (file && std::fwrite(data, 1, n, file) == n);
}

// Little-endian 16- and 32-bit fields, swapped on a big-endian host.
void put_le16(uint8_t *out, int value, int host_little_endian);
void put_le32(uint8_t *out, uint32_t value, int host_little_endian);

// A palette picture: one index per pixel and the 256 entries, from the
// colour table or, for a true-colour picture (colour_depth above 8), from
// the quantiser.  background: the index of the background colour (entry
// background_index of the colour table), mapped through the quantiser when
// it made the palette.
struct PaletteImage {
  uint8_t *indices;          // w x h, malloc'ed
  uint8_t red[256], green[256], blue[256];
  int background;
  int quantised;
};
// 0, or kImageNoMemory with nothing held.
int read_palette_image(const ImageWriterArgs &a, PaletteImage *image);
void free_palette_image(PaletteImage *image);

// ---- The writers ---------------------------------------------------------------
// Each sets *status: 0 or one of the values above.
void write_tiff_image(const ImageWriterArgs &a, int resolution, int resolution_unit, int background_mode,
                      int *status);
void write_bmp_image(const ImageWriterArgs &a, int resolution, int *status);
void write_ppm_image(const ImageWriterArgs &a, int *status);
// File mode: status 0 or an error.  Memory mode (memory 1): status the length
// of the PNG file, which is placed in buffer unless size is 0; 0 when buffer
// is too small; or an error.
void write_png_image(const ImageWriterArgs &a, int transparency, int memory, uint8_t *buffer, int size,
                     int *status);
void write_gif_image(const ImageWriterArgs &a, int background_index, int transparency, int *status);
void write_ps_raster_image(const ImageWriterArgs &a, int page_set, const int page[2], int origin_set,
                           const int origin[2], int *status);
void write_pdf_raster_image(const ImageWriterArgs &a, int page_set, const int page[2], int origin_set,
                            const int origin[2], int pdf_options, int *status);

// ---- PNG pieces ----------------------------------------------------------------
// CRC-32 of the PNG chunks; the table is built once for the process.
uint32_t png_crc32(const uint8_t *data, int length);
// Appends n bytes at offset length of a buffer of size bytes: the new length,
// or 0 when they do not fit; size 0 only counts.
int memory_write(uint8_t *buffer, int size, int length, const uint8_t *data, int n);

// ---- GIF pieces ----------------------------------------------------------------
// Packs the low width bits of code into the sub-block buffer (at least 257
// bytes), writing every full sub-block; width -1 flushes.  Returns the new
// position; *free_bits is updated; *failed is set when a write fails.
int gif_put_code(int code, int width, int *free_bits, uint8_t *block, int position, FILE *file, bool *failed);
// The three arrays of the LZW coder's hash table (5021 slots each).
struct LzwTables {
  uint16_t *codes;     // 0xFFFF = empty
  uint16_t *prefixes;
  uint8_t *pixels;
};
constexpr int kLzwSlots = 5021;
// The LZW image data of n indices (minimum code size 8) in sub-blocks, up to
// and including the block terminator.  False when a write failed.
// next_free_code receives the coder's next free code at the end.
bool gif_compress(const uint8_t *indices, size_t n, LzwTables *tables, FILE *file, int *next_free_code);

// ---- The octree quantiser ------------------------------------------------------
// Reduces w x h triples to at most 256 colours: the index image and the
// first k entries of red, green and blue (the others stay as they are; the
// callers zero them).  When extra is given, that colour is put into the tree
// too and *extra_index receives its entry.  Result k, or -1 when a node
// could not be allocated.
int quantize_octree(const uint8_t *rgb, int w, int h, uint8_t *indices, uint8_t *red, uint8_t *green,
                    uint8_t *blue, const uint8_t *extra = nullptr, int *extra_index = nullptr);
