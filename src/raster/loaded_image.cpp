// The thread's loaded image: rows stored into it, taken out again, cropped,
// resampled and written into the output, and the row path of the readers
// that write straight into a window or the raster.
#include "raster/loaded_image.h"

#include <cstdlib>
#include <cstring>

#include "draw/device_entries.h"
#include "kernel/device_codes.h"
#include "raster/raster.h"

// Takes 64-bit values so that sizes read from a file header can be tested before they are
// narrowed. Each side is bounded before the product is formed, and the product then has to meet
// the same limit.
bool image_size_acceptable(int64_t w, int64_t h) {
  return w >= 1 && h >= 1 && w <= kMaxImagePixels && h <= kMaxImagePixels && w * h <= kMaxImagePixels;
}

// Upper bound on the bytes that d bytes of LZW data can unpack to, with codes at least bits wide.
// The table grows by at most one entry per code, so the k-th code stands for at most k bytes, and
// no string is longer than the 4096 entries of a 12-bit table. For d = 9 and bits = 9 there are 9
// codes and the bound is 45. bits must not be 0.
int64_t lzw_output_bound(int64_t d, int bits) {
  const int64_t codes = d * 8 / bits + 1;
  return codes <= 4096 ? codes * (codes + 1) / 2 : 4096 * codes;
}

// Counts 16-bit elements. A form from 1 up holds one colour plane, form 0 three planes, and a
// negative form packed RGB bytes, two to an element and rounded up: 3 x 1 pixels are 9 bytes, so 5
// elements.
int64_t image_array_elements(int64_t w, int64_t h, int form) {
  if (form >= 1) return w * h;
  if (form == 0) return 3 * w * h;
  return (3 * w * h + 1) / 2;
}

namespace {

// Borrowed: the pointed-to description must stay valid for as long as it is set, because each
// image creation on this thread reads it.
thread_local const ImageArray *t_image_array = nullptr;

void free_image(LoadedImage *image) {
  if (!image) return;
  // With an array, rgb is either null or points into the array's own memory, which belongs to
  // whoever supplied it.
  if (!image->array) std::free(image->rgb);
  std::free(image->alpha);
  std::free(image);
}

// A record with zero-filled planes, or null when memory is short.
LoadedImage *new_image(int width, int height, int area_width, int area_height, bool with_alpha, int alpha_applied) {
  // Zeroed fields matter here: array stays null, which marks rgb as owned, and free_image can take
  // a half-built record.
  auto *image = static_cast<LoadedImage *>(std::calloc(1, sizeof(LoadedImage)));
  if (!image) return nullptr;
  const size_t pixels = size_t(width) * size_t(height);
  image->rgb = static_cast<uint8_t *>(std::calloc(pixels, 3));
  image->alpha = with_alpha ? static_cast<uint8_t *>(std::calloc(pixels, 1)) : nullptr;
  if (!image->rgb || (with_alpha && !image->alpha)) {
    free_image(image);
    return nullptr;
  }
  image->image_width = width;
  image->image_height = height;
  image->area_width = area_width;
  image->area_height = area_height;
  image->alpha_applied = static_cast<uint8_t>(alpha_applied);
  return image;
}

// Alpha counts only while it still has to be blended; applying it a second time would darken or
// fade the picture.
bool uses_alpha(const LoadedImage *image) { return image->alpha && !image->alpha_applied; }

// Sample position of destination index j of n over a source of m samples:
// the base index and the weight of the next one.
void sample_position(int j, int m, int n, int *index, double *fraction) {
  // A single destination sample would divide by zero below, and a single source sample would give
  // index -1 in the last clamp.
  if (n <= 1 || m <= 1) {
    *index = 0;
    *fraction = 0.0;
    return;
  }
  // Maps the end samples onto each other. With m = 4 and n = 7, j = 3 gives 9 / 6 = 1.5: index 1,
  // fraction 0.5.
  const double s = double(int64_t(j) * (m - 1)) / double(n - 1);
  int i = int(s);
  double f = s - i;
  if (i < 0) {
    i = 0;
    f = 0.0;
  }
  // The last position has no next sample, so it is expressed as the one before with full weight on
  // its neighbour: for m = 4, position 3 becomes index 2, fraction 1.
  if (i >= m - 1) {
    i = m - 2;
    f = 1.0;
  }
  *index = i;
  *fraction = f;
}

void write_rows(GlobalState *st, const LoadedImage *image, uint8_t *scratch, int x, int y, int device) {
  const int w = image->image_width;
  const bool alpha = uses_alpha(image);
  uint8_t *row = static_cast<uint8_t *>(std::malloc(size_t(w) * 3));
  if (!row) return;
  for (int r = 0; r < image->image_height; ++r) {
    // The blend rewrites the row, so it goes out from a copy.
    std::memcpy(row, image->rgb + size_t(r) * w * 3, size_t(w) * 3);
    output_row_blended(st, row, alpha ? image->alpha + size_t(r) * w : nullptr, scratch, x, y + r, w,
                       image->area_width, image->area_height, device);
  }
  std::free(row);
}

}  // namespace

// Affects only images created afterwards; null returns to planes allocated by the record itself.
void set_image_array(const ImageArray *array) { t_image_array = array; }

namespace {

// A record whose rows go into the array.
LoadedImage *new_array_image(const ImageArray *a, int width, int height, int area_width, int area_height,
                             bool fills_every_pixel) {
  auto *image = static_cast<LoadedImage *>(std::calloc(1, sizeof(LoadedImage)));
  if (!image) return nullptr;
  image->array = a->elements;
  image->array_form = a->form;
  image->image_width = width;
  image->image_height = height;
  image->area_width = area_width;
  image->area_height = area_height;
  const size_t pixels = size_t(width) * size_t(height);
  // Packed bytes can share the ordinary rgb path. For the other forms rgb stays null, which is how
  // loaded_image_put_row knows to store 16-bit planes.
  if (a->form == -1) image->rgb = reinterpret_cast<uint8_t *>(a->elements);
  // Pixels that no row reaches are 0, as in planes of the record's own.
  if (!fills_every_pixel)
    std::memset(a->elements, 0, a->form == -1 ? pixels * 3 : pixels * (a->form == 0 ? 3 : 1) * sizeof(int16_t));
  return image;
}

}  // namespace

int loaded_image_create(GlobalState *st, int width, int height, int area_width, int area_height, bool with_alpha,
                        int alpha_applied, bool fills_every_pixel) {
  // The old image goes first, so after a failed creation the thread has no loaded image at all.
  loaded_image_release(st);
  const ImageArray *a = t_image_array;
  // Must precede the record's creation, which may already clear the array.
  if (a && image_array_elements(width, height, a->form) > a->capacity) return kImageArrayTooSmall;
  // The array branch makes no alpha plane, whatever with_alpha says.
  LoadedImage *image = a ? new_array_image(a, width, height, area_width, area_height, fills_every_pixel)
                         : new_image(width, height, area_width, area_height, with_alpha, alpha_applied);
  if (!image) return kImageNoMemory;
  st->loaded_image = image;
  return kImageOk;
}

void loaded_image_release(GlobalState *st) {
  free_image(st->loaded_image);
  st->loaded_image = nullptr;
}

// n = -1 is the request to release the image. Otherwise the caller must keep the run inside the
// image, as only a missing image and an empty run are tested here.
void loaded_image_row(GlobalState *st, uint8_t *buffer, int *x, int *y, int *n) {
  if (*n == -1) {
    loaded_image_release(st);
    return;
  }
  const LoadedImage *image = st->loaded_image;
  if (!image || *n <= 0) return;
  std::memcpy(buffer, image->rgb + (size_t(*y) * image->image_width + *x) * 3, size_t(*n) * 3);
}

void loaded_image_put_row(GlobalState *st, const uint8_t *rgb, const uint8_t *alpha, int x, int y, int n) {
  LoadedImage *image = st->loaded_image;
  if (!image || y < 0 || y >= image->image_height || x < 0 || x >= image->image_width || n <= 0) return;
  // Clips at the right edge: width 10, x = 8 and n = 5 store 2 pixels.
  if (n > image->image_width - x) n = image->image_width - x;
  const size_t at = size_t(y) * image->image_width + x;
  if (image->rgb) {
    std::memcpy(image->rgb + at * 3, rgb, size_t(n) * 3);
    if (alpha && image->alpha) std::memcpy(image->alpha + at, alpha, size_t(n));
    return;
  }
  // Planes of 16-bit elements in the array.
  int16_t *to = image->array + at;
  // Planes follow one another: in a 4 x 2 image, pixel 5 goes to elements 5, 13 and 21.
  if (image->array_form == 0) {
    const size_t plane = size_t(image->image_width) * image->image_height;
    for (int i = 0; i < n; ++i) {
      to[i] = rgb[i * 3];
      to[plane + i] = rgb[i * 3 + 1];
      to[2 * plane + i] = rgb[i * 3 + 2];
    }
  } else {
    // Forms 1, 2 and 3 pick the red, green or blue byte of each triple.
    const uint8_t *from = rgb + image->array_form - 1;
    for (int i = 0; i < n; ++i) to[i] = from[i * 3];
  }
}

// Clips the row to the area, then writes it. Blending happens in place, so the caller's rgb is
// changed; scratch must hold as many pixels as the unclipped row.
void output_row_blended(GlobalState *st, uint8_t *rgb, const uint8_t *alpha, uint8_t *scratch, int x, int y, int n,
                        int area_width, int area_height, int device) {
  if (y < 0 || y >= area_height || x >= area_width) return;
  int skip = 0;
  if (x < 0) {
    // For x = -3 and n = 10, the first 3 pixels are skipped and 7 are written from column 0.
    skip = -x;
    n += x;
    x = 0;
  }
  if (n > area_width - x) n = area_width - x;
  if (n <= 0) return;
  uint8_t *run = rgb + size_t(skip) * 3;
  if (alpha && scratch) {
    uint8_t *under = scratch + size_t(skip) * 3;
    read_output_pixels(st, device, under, x, y, n, 1, 1);
    for (int i = 0; i < n; ++i) {
      // Alpha 128 with 200 over 100 gives 150.2, stored as 150; the added 0.5 rounds to nearest.
      const double a = alpha[skip + i] / 255.0;
      for (int k = 0; k < 3; ++k) {
        uint8_t &c = run[i * 3 + k];
        c = static_cast<uint8_t>(int(a * c + (1.0 - a) * under[i * 3 + k] + 0.5));
      }
    }
  }
  int mode = 1;
  if (is_screen_window(device))
    screen_entries().write_pixels(st, run, &x, &y, &n, &mode);
  else
    ras_write_pixels(st, run, &x, &y, &n, &mode);
}

// Target 0 stores into the loaded image at (c, r); another value is a device code, and the sink's
// origin is added.
void sink_row(RowSink *sink, uint8_t *rgb, const uint8_t *alpha, int c, int r, int n) {
  if (sink->target == 0)
    loaded_image_put_row(sink->st, rgb, alpha, c, r, n);
  else
    output_row_blended(sink->st, rgb, alpha, sink->scratch, sink->x + c, sink->y + r, n, sink->area_width,
                       sink->area_height, sink->target);
}

// Lets a reader fill n whole rows directly. Null means the rows have to go through sink_row, as
// with 16-bit planes or an alpha plane, which a pointer to rgb alone would leave unfilled. Testing
// r against height - n avoids overflow in r + n.
uint8_t *sink_rows(RowSink *sink, int r, int n) {
  LoadedImage *image = sink->st->loaded_image;
  if (sink->target != 0 || !image || !image->rgb || image->alpha || r < 0 || n < 1 || r > image->image_height - n)
    return nullptr;
  return image->rgb + size_t(r) * image->image_width * 3;
}

void scale_bilinear(const LoadedImage *source, LoadedImage *destination) {
  const int sw = source->image_width, sh = source->image_height;
  const int dw = destination->image_width, dh = destination->image_height;
  const bool alpha = uses_alpha(source) && destination->alpha;
  // A source of one row or column has no second sample to weigh.
  const int step_x = sw > 1 ? 1 : 0;
  // The second sample is read even when its weight is 0, so a zero step keeps that read inside the
  // plane.
  const size_t step_y = sh > 1 ? size_t(sw) : 0;
  for (int j = 0; j < dh; ++j) {
    int iy;
    double fy;
    sample_position(j, sh, dh, &iy, &fy);
    for (int i = 0; i < dw; ++i) {
      int ix;
      double fx;
      sample_position(i, sw, dw, &ix, &fx);
      // The four weights add up to 1, so results stay within 0 to 255. Fractions are cut off:
      // halfway between 10 and 21 gives 15.
      const double w00 = (1 - fy) * (1 - fx), w01 = (1 - fy) * fx, w10 = fy * (1 - fx), w11 = fy * fx;
      const size_t p00 = size_t(iy) * sw + ix, p01 = p00 + step_x, p10 = p00 + step_y, p11 = p10 + step_x;
      uint8_t *out = destination->rgb + (size_t(j) * dw + i) * 3;
      for (int k = 0; k < 3; ++k) {
        const uint8_t *s = source->rgb + k;
        out[k] = static_cast<uint8_t>(int(w00 * s[p00 * 3] + w01 * s[p01 * 3] + w10 * s[p10 * 3] + w11 * s[p11 * 3]));
      }
      if (alpha) {
        const uint8_t *a = source->alpha;
        destination->alpha[size_t(j) * dw + i] =
            static_cast<uint8_t>(int(w00 * a[p00] + w01 * a[p01] + w10 * a[p10] + w11 * a[p11]));
      }
    }
  }
}

// Consumes the loaded image: once there is one, it is released on every path, including failures.
// Without one the status is still kImageOk.
void place_loaded_image(GlobalState *st, int *target, int *width, int *height, int *x, int *y, int *status) {
  *status = kImageOk;
  LoadedImage *image = st->loaded_image;
  if (!image) return;
  const int tw = *width, th = *height;
  const bool alpha = uses_alpha(image);
  uint8_t *scratch = nullptr;
  LoadedImage *scaled = nullptr;
  if (alpha && tw > 0) {
    scratch = static_cast<uint8_t *>(std::calloc(size_t(tw), 3));
    if (!scratch) *status = kImageNoMemory;
  }
  if (*status == kImageOk) {
    if (tw == image->image_width && th == image->image_height) {
      write_rows(st, image, scratch, *x, *y, *target);
    } else if (image_size_acceptable(tw, th)) {
      // Alpha is resampled along with the colours and marked as not applied, so write_rows still
      // blends it.
      scaled = new_image(tw, th, image->area_width, image->area_height, alpha, 0);
      if (!scaled) {
        *status = kImageNoMemory;
      } else {
        scale_bilinear(image, scaled);
        write_rows(st, scaled, scratch, *x, *y, *target);
      }
    } else if (tw > 0 && th > 0) {
      *status = kImageNoMemory;
    }
  }
  std::free(scratch);
  free_image(scaled);
  loaded_image_release(st);
}

void crop_loaded_image(GlobalState *st, int *x, int *y, int *width, int *height, int *status) {
  LoadedImage *image = st->loaded_image;
  const int64_t cx = *x, cy = *y, w = *width, h = *height;
  // The 64-bit sums cannot overflow for int arguments. A rejected rectangle leaves the loaded
  // image as it was.
  if (!image || cx < 0 || cy < 0 || w < 1 || h < 1 || cx >= image->image_width || cy >= image->image_height ||
      cx + w > image->image_width || cy + h > image->image_height) {
    *status = kImageSyntaxError;
    return;
  }
  const bool alpha = uses_alpha(image);
  // Built with new_image because loaded_image_create would release the source before its rows are
  // copied. The result owns its planes even if the source lay in an array.
  LoadedImage *cropped = new_image(int(w), int(h), image->area_width, image->area_height, alpha, 0);
  if (!cropped) {
    *status = kImageNoMemory;
    return;
  }
  for (int64_t r = 0; r < h; ++r) {
    const size_t from = size_t(cy + r) * image->image_width + size_t(cx);
    const size_t to = size_t(r) * size_t(w);
    std::memcpy(cropped->rgb + to * 3, image->rgb + from * 3, size_t(w) * 3);
    if (alpha) std::memcpy(cropped->alpha + to, image->alpha + from, size_t(w));
  }
  free_image(image);
  st->loaded_image = cropped;
  *status = kImageOk;
}
