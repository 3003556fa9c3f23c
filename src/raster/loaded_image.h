// Loaded images and the image-file readers.  A reader decodes a file one row
// at a time and either stores every row into the thread's LoadedImage
// (target 0) or writes it straight into the output (a device code).
#pragma once

#include <cstdint>
#include <cstdio>

#include "kernel/state.h"

struct LoadedImage {
  uint8_t *rgb;            // image_width x image_height x 3 bytes, rows from the top
  uint8_t *alpha;          // opacities in the same order, or null
  int32_t image_width;
  int32_t image_height;
  int32_t area_width;      // output area that written rows are clipped to
  int32_t area_height;
  uint8_t alpha_applied;   // 1: colours already blended against the file's background
  int16_t *array;          // ldimg's array that takes the rows in place of planes of its own, or null
  int array_form;          // its form: -1 the bytes (rgb then points into it), 0 three planes, 1..3 one
};

// Results shared by the readers.
constexpr int kImageOk = 0;
constexpr int kImageFileError = -1;
constexpr int kImageNoMemory = -2;
constexpr int kImageSyntaxError = -3;

// Largest picture a reader accepts, in pixels: its planes stay well inside
// the 32-bit sizes of the records.  The fuzz targets build with a smaller
// cap, so that each run stays fast.
#ifndef KELVOR_MAX_IMAGE_PIXELS
#define KELVOR_MAX_IMAGE_PIXELS (int64_t(1) << 28)
#endif
constexpr int64_t kMaxImagePixels = KELVOR_MAX_IMAGE_PIXELS;

// Whether w x h is a picture size a reader may allocate (w, h >= 1).
bool image_size_acceptable(int64_t w, int64_t h);

// The target that only checks a file: a reader given it reads the header and
// measures the stored data against the picture it states, then returns
// without decoding or allocating anything of the picture's size.  Callers
// that must allocate the picture before decoding (the page image of incfil)
// ask it first, so that a small file cannot claim a huge picture.
constexpr int kImageCheckOnly = -1;
// Most bytes that d bytes of LZW codes of at least `bits` bits expand to:
// the j-th code after a clear code stands for at most j bytes, and no string
// is longer than the 4096 entries of the table.
int64_t lzw_output_bound(int64_t d, int bits);

// ldimg's array.  While one is set for the thread, the loaded image that a
// reader makes stores its rows straight into the array in the array's form
// and holds no planes of its own (nor opacities): the array is the only
// buffer of the picture's size.
struct ImageArray {
  int16_t *elements;
  int64_t capacity;  // elements
  int form;          // -1 red, green, blue bytes; 0 three planes; 1..3 the plane of one colour
};
void set_image_array(const ImageArray *array);  // null: loaded images have planes again
// Elements of an array of the form for a w x h picture.
int64_t image_array_elements(int64_t w, int64_t h, int form);
constexpr int kImageArrayTooSmall = -12;

// Makes the thread's LoadedImage with zero-filled planes (the alpha plane
// only when wanted); kImageOk, kImageNoMemory, or kImageArrayTooSmall when
// an array is set that cannot hold the picture.  A reader that writes every
// pixel or fails says so (fills_every_pixel), and an array then is not
// cleared first.
int loaded_image_create(GlobalState *st, int width, int height, int area_width, int area_height, bool with_alpha,
                        int alpha_applied, bool fills_every_pixel = false);
// Releases the loaded image, if any, and clears loaded_image.
void loaded_image_release(GlobalState *st);

// n = -1 releases the image; otherwise copies 3n bytes of row y from column x.
void loaded_image_row(GlobalState *st, uint8_t *buffer, int *x, int *y, int *n);
void loaded_image_put_row(GlobalState *st, const uint8_t *rgb, const uint8_t *alpha, int x, int y, int n);
// Clips the row to the area, blends it over the output where it carries
// opacities (scratch holds at least 3n bytes) and writes it at (x, y).
void output_row_blended(GlobalState *st, uint8_t *rgb, const uint8_t *alpha, uint8_t *scratch, int x, int y, int n,
                        int area_width, int area_height, int device);
void scale_bilinear(const LoadedImage *source, LoadedImage *destination);
void place_loaded_image(GlobalState *st, int *target, int *width, int *height, int *x, int *y, int *status);
void crop_loaded_image(GlobalState *st, int *x, int *y, int *width, int *height, int *status);

// Where a reader sends its rows: the loaded image or the output.
struct RowSink {
  GlobalState *st;
  int target;              // 0 the loaded image, else the device code
  int x, y;                // output position of the picture's upper left pixel
  int area_width, area_height;
  uint8_t *scratch;        // blending row of the output path, 3 x width bytes
};
// Delivers n pixels of picture row r from column c.
void sink_row(RowSink *sink, uint8_t *rgb, const uint8_t *alpha, int c, int r, int n);
// Where the n whole rows from picture row r lie one after another as red,
// green and blue bytes, for a reader that stores them itself in place of
// delivering them (a loaded image without opacities); null where rows go
// elsewhere.
uint8_t *sink_rows(RowSink *sink, int r, int n);

// The readers: file name, target (0 or a device code), the output area's
// width and height, the output position, and the result.
void read_bmp_image(GlobalState *st, const char *name, int *target, int *limit_width, int *limit_height, int *x,
                    int *y, int *status);
void read_gif_image(GlobalState *st, const char *name, int *target, int *limit_width, int *limit_height, int *x,
                    int *y, int *status);
void read_png_image(GlobalState *st, const char *name, int *target, int *limit_width, int *limit_height, int *x,
                    int *y, int *status);
void read_tiff_image(GlobalState *st, const char *name, int *target, int *limit_width, int *limit_height, int *x,
                     int *y, int *status);
// The same readers over an open binary file, which the caller closes.
int read_bmp_file(GlobalState *st, FILE *file, int target, int limit_width, int limit_height, int x, int y);
int read_gif_file(GlobalState *st, FILE *file, int target, int limit_width, int limit_height, int x, int y);
int read_png_file(GlobalState *st, FILE *file, int target, int limit_width, int limit_height, int x, int y);
int read_tiff_file(GlobalState *st, FILE *file, int target, int limit_width, int limit_height, int x, int y);

// Five-sample TIFF images into a caller's array of 16-bit elements.
void read_tiff_to_array(GlobalState *st, const char *name, int16_t *array, int *capacity, int *form, int *status);

// Decodes the bytes as one file of the format into a loaded image and
// releases it again; the entry of the fuzz targets and the replay tests.
int image_fuzz_entry(int format, const uint8_t *data, size_t size);
constexpr int kFuzzBmp = 0, kFuzzGif = 1, kFuzzPng = 2, kFuzzTiff = 3;
