/* The decoding of image_readers_bench_main done by the reference libraries,
 * the peers we measure against: libpng's simplified reader
 * (png_image_finish_read into an RGB buffer), libtiff's TIFFReadScanline
 * into the rows of an RGB buffer, giflib's DGifSlurp with the colour table
 * applied to an RGB buffer, and for BMP a plain fread of the rows into an
 * RGB buffer.  Prints the same line: format, seconds, peak resident
 * kilobytes, -, pixel count, resident kilobytes at the start.
 *
 *   image_peer PNG|TIFF|GIF|BMP file
 */
#include <gif_lib.h>
#include <png.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <tiffio.h>
#include <time.h>

static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}

static long decode_png(const char *name) {
  png_image image;
  memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, name)) return -1;
  image.format = PNG_FORMAT_RGB;
  png_bytep buffer = malloc(PNG_IMAGE_SIZE(image));
  if (!buffer || !png_image_finish_read(&image, NULL, buffer, 0, NULL)) return -1;
  free(buffer);
  return (long)image.width * image.height;
}

static long decode_tiff(const char *name) {
  TIFF *tif = TIFFOpen(name, "r");
  uint32_t w, h, row;
  if (!tif) return -1;
  TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
  TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
  unsigned char *rgb = malloc((size_t)w * h * 3);
  if (!rgb || TIFFScanlineSize(tif) != (tmsize_t)w * 3) return -1;
  for (row = 0; row < h; ++row)
    if (TIFFReadScanline(tif, rgb + (size_t)row * w * 3, row, 0) < 0) return -1;
  free(rgb);
  TIFFClose(tif);
  return (long)w * h;
}

/* A 24-bit bottom-up BMP: the pixel offset, width and height from the
 * header, then the rows, each read into its place. */
static long decode_bmp(const char *name) {
  unsigned char head[54];
  FILE *f = fopen(name, "rb");
  if (!f || fread(head, 1, 54, f) != 54) return -1;
  long offset = head[10] | head[11] << 8 | head[12] << 16 | (long)head[13] << 24;
  long w = head[18] | head[19] << 8 | head[20] << 16 | (long)head[21] << 24;
  long h = head[22] | head[23] << 8 | head[24] << 16 | (long)head[25] << 24;
  long stride = (w * 3 + 3) / 4 * 4, row;
  unsigned char *rgb = malloc((size_t)w * h * 3), pad[4];
  if (!rgb || fseek(f, offset, SEEK_SET) != 0) return -1;
  for (row = h - 1; row >= 0; --row)
    if (fread(rgb + (size_t)row * w * 3, 1, (size_t)w * 3, f) != (size_t)w * 3 ||
        fread(pad, 1, (size_t)(stride - w * 3), f) != (size_t)(stride - w * 3))
      return -1;
  free(rgb);
  fclose(f);
  return w * h;
}

static long decode_gif(const char *name) {
  int error;
  GifFileType *gif = DGifOpenFileName(name, &error);
  if (!gif || DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1) return -1;
  const SavedImage *im = &gif->SavedImages[0];
  const ColorMapObject *map = im->ImageDesc.ColorMap ? im->ImageDesc.ColorMap : gif->SColorMap;
  long n = (long)im->ImageDesc.Width * im->ImageDesc.Height;
  unsigned char *rgb = malloc((size_t)n * 3);
  if (!rgb || !map) return -1;
  for (long i = 0; i < n; ++i) {
    const GifColorType *c = &map->Colors[im->RasterBits[i] % map->ColorCount];
    rgb[i * 3] = c->Red;
    rgb[i * 3 + 1] = c->Green;
    rgb[i * 3 + 2] = c->Blue;
  }
  free(rgb);
  DGifCloseFile(gif, &error);
  return n;
}

int main(int argc, char **argv) {
  struct rusage ru;
  long start_kb, pixels;
  double t0, seconds;
  if (argc != 3) {
    fprintf(stderr, "usage: %s PNG|TIFF|GIF|BMP file\n", argv[0]);
    return 2;
  }
  getrusage(RUSAGE_SELF, &ru);
  start_kb = ru.ru_maxrss;
  t0 = now();
  pixels = strcmp(argv[1], "PNG") == 0 ? decode_png(argv[2])
           : strcmp(argv[1], "TIFF") == 0 ? decode_tiff(argv[2])
           : strcmp(argv[1], "BMP") == 0  ? decode_bmp(argv[2])
                                          : decode_gif(argv[2]);
  seconds = now() - t0;
  getrusage(RUSAGE_SELF, &ru);
  if (pixels < 0) {
    fprintf(stderr, "%s: cannot decode\n", argv[2]);
    return 1;
  }
  printf("%s %.4f %ld - %ld %ld\n", argv[1], seconds, ru.ru_maxrss, pixels, start_kb);
  return 0;
}
