// Image mode: direct access to the pixels of the output between imgini and
// imgfin.  On the raster devices the pixels are the device's raster; on
// PostScript and PDF a true-colour raster that imgfin writes into the page
// as an image.  The pixel routines, the own bitmap files of rimage and
// wimage, and the options imgmod, imgfmt, imgbox, imgsiz, imgclp, imgtpr.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "draw/backends/pdf_writer.h"
#include "draw/backends/writers.h"
#include "draw/device_entries.h"
#include "draw/draw.h"
#include "draw/output_record.h"
#include "kernel/kernel.h"
#include "raster/raster.h"

namespace {

constexpr double kPointsPerUnit = 0.1417322835;  // points per 0.05 mm

// A window, or a transparency group open over one: the screen's pixels.
bool screen_pixels(const GlobalState *st) {
  return is_screen_window(st->device_code) ||
         (st->transparency_depth == 1 && is_screen_window(st->transparency_saved_device));
}

// The pixel routines of the device: a window's image-mode buffer or the raster.
bool on_window(const GlobalState *st) { return is_screen_window(st->device_code); }

void write_pixels(GlobalState *st, const uint8_t *pixels, int *x, int *y, int *n, const int *mode) {
  if (on_window(st)) screen_entries().write_pixels(st, pixels, x, y, n, mode);
  else ras_write_pixels(st, pixels, x, y, n, mode);
}

void read_pixels(GlobalState *st, uint8_t *pixels, int *x, int *y, int *w, int *h, const int *mode) {
  if (on_window(st)) screen_entries().read_pixels(st, pixels, x, y, w, h, mode);
  else ras_read_pixels(st, pixels, x, y, w, h, mode);
}

// Devices that cannot give pixels: the vector files but PostScript and PDF.
bool pixelless_device(int d) { return (d >= kDevConsole && d < kDevPost) || d > kDevRasterLast; }

// Exchanges the window size and the size set by imgsiz. While image mode is open, image_size holds
// the window's real size, and a second call puts both back. The calls must therefore come in
// pairs.
void swap_image_size(GlobalState *st) {
  const int w = st->window_width_pixels, h = st->window_height_pixels;
  st->window_width_pixels = st->image_size[0];
  st->window_height_pixels = st->image_size[1];
  st->image_size[0] = w;
  st->image_size[1] = h;
}

bool open_with_pixels(GlobalState *st) {
  if (st->image_mode_open == 1) return true;
  warn(st, 55);
  return false;
}

// The first three characters of a keyword, upper-cased and padded.
int match_three(const char *keyword, const char *const *items, int n) {
  char key[4] = {' ', ' ', ' ', '\0'};
  const char *k = keyword ? keyword : "";
  for (int i = 0; i < 3 && k[i]; ++i) key[i] = static_cast<char>(k[i] >= 'a' && k[i] <= 'z' ? k[i] - 32 : k[i]);
  for (int i = 0; i < n; ++i)
    if (std::strncmp(key, items[i], 3) == 0) return i + 1;
  return 0;
}

// The raster of image mode written into the PostScript or PDF page.
void place_image(GlobalState *st) {
  // Three cases decide the place on the page: the box of the drawn pixels for a z-buffer, the box
  // set by imgbox, or the whole page. Each gives the left edge L, the bottom edge B with y counted
  // downward, and the extent Wd by Ht in plot units. The two output formats share these values and
  // the pixel rectangle x0 to x1, y0 to y1.
  const int ww = st->window_width_pixels, wh = st->window_height_pixels;
  const double W = st->page_width, H = st->page_height;
  int x0 = 0, y0 = 0, x1 = ww - 1, y1 = wh - 1;
  double L, B, Wd, Ht;
  if (st->zbuffer_requested == 1) {
    ras_bounding_box(st, &x0, &y0, &x1, &y1);
    // Nothing was drawn, so no image goes into the page.
    if (x1 < x0 || y1 < y0) return;
    // A window of one pixel in a direction has that pixel at the origin.
    const double dx = ww > 1 ? ww - 1 : 1, dy = wh > 1 ? wh - 1 : 1;
    // The first and last pixels are mapped to the page's edges. With 101 pixels, column 0 falls on
    // 0 and column 100 on page_width, so a fully drawn window gets the same place and extent as
    // the whole-page case below.
    L = st->page_width * static_cast<double>(x0) / dx;
    const double R = st->page_width * static_cast<double>(x1) / dx;
    const double T = st->page_height * static_cast<double>(y0) / dy;
    const double E = st->page_height * static_cast<double>(y1) / dy;
    Wd = R - L + 1;
    Ht = E - T + 1;
    B = T + Ht - 1;
  } else if (st->image_box_set == 1) {
    L = st->image_box[0];
    // The bottom edge is the last row inside the box: a box at 100 that is 50 high ends at 149.
    B = static_cast<double>(st->image_box[1]) + st->image_box[3] - 1;
    Wd = st->image_box[2];
    Ht = st->image_box[3];
  } else {
    L = 0;
    B = H;
    Wd = W + 1;
    Ht = H + 1;
  }
  const int w = x1 - x0 + 1, h = y1 - y0 + 1;
  const bool pdf = st->device_code == kDevPdf;
  const double k = pdf ? st->plot_to_pixel_scale : st->plot_to_pixel_scale * kPointsPerUnit;
  // A page wider than high is written turned by 90 degrees, unless page_rotation is 2.
  const bool turned = st->page_width > st->page_height && st->page_rotation != 2;
  // On a turned page the two axes change places. Otherwise y is measured from the bottom of the
  // page, hence H - B: the whole-page case has B = H and lands at the origin.
  const double ax = turned ? B * k : L * k;
  const double ay = turned ? L * k : (H - B) * k;
  const bool masked = st->image_transparent_colour != -1;
  const int rgb = 1;

  if (pdf) {
    if (masked) pdf_pen(st, 1, 0, 15);
    // The pixel size has to be given before the rows, and the position, rotation and extent follow
    // after them. The masking calls enclose the whole sequence.
    pdf_pen(st, w + 0.5, h + 0.5, 10);
    uint8_t row[3 * 4096];
    for (int y = y0; y <= y1; ++y) {
      // Rows in pieces of at most 4096 pixels.
      for (int x = x0; x <= x1; x += 4096) {
        // The readers take pointers, so each piece gets fresh copies and the loop variables stay
        // untouched. A row of 5000 pixels is sent as 4096 and then 904.
        int n = x1 - x + 1 < 4096 ? x1 - x + 1 : 4096, one = 1, xx = x, yy = y;
        ras_read_pixels(st, row, &xx, &yy, &n, &one, &rgb);
        pdf_write_raw(st, row, 3 * n);
      }
    }
    pdf_pen(st, 0, 0, 11);
    pdf_pen(st, ax, ay, 12);
    if (turned) pdf_pen(st, 0, 0, 13);
    pdf_pen(st, Wd * k, Ht * k, 14);
    if (masked) pdf_pen(st, 0, 0, 15);
    return;
  }

  ps_polyline(st, 0, 0, 9);
  char text[160];
  char a[40], b[40];
  write_words(st, "/DeviceRGB setcolorspace ", 25);
  put_fixed(a, ax, 3);
  put_fixed(b, ay, 3);
  int n = std::snprintf(text, sizeof text, "gsave %s %s translate ", a, b);
  write_words(st, text, n);
  if (turned) write_words(st, "90 rotate ", 10);
  put_fixed(a, Wd * k, 3);
  put_fixed(b, Ht * k, 3);
  n = std::snprintf(text, sizeof text, "%s %s scale ", a, b);
  write_words(st, text, n);
  write_words(st, "", -1);
  write_words(st, "<< ", 3);
  write_words(st, "", -1);
  // An image of type 4 leaves pixels of the mask colour, here pure white, unpainted, so what is
  // already on the page shows through. Type 1 paints every pixel.
  if ((st->zbuffer_requested == 1 && st->zbuffer_colour_plot != 1) || masked) {
    write_words(st, "/ImageType 4 ", 13);
    write_words(st, "", -1);
    write_words(st, "/MaskColor [255 255 255] ", 25);
  } else {
    write_words(st, "/ImageType 1 ", 13);
  }
  write_words(st, "", -1);
  const char *lines[7];
  char width[32], height[32], matrix[96];
  std::snprintf(width, sizeof width, "/Width %d", w);
  std::snprintf(height, sizeof height, "/Height %d", h);
  // The matrix maps the unit square to the pixels with the first row at the top: y = 1 gives row 0
  // and y = 0 gives row h. Without the negative height the image would be upside down.
  std::snprintf(matrix, sizeof matrix, "/ImageMatrix [%d 0 0 %d 0 %d] ", w, -h, h);
  lines[0] = width;
  lines[1] = height;
  lines[2] = "/BitsPerComponent 8 ";
  lines[3] = "/Decode [0 1 0 1 0 1] ";
  lines[4] = matrix;
  // The image operator reads its pixels from the program text itself, so the hexadecimal digits
  // must come directly after it with no other operators between.
  lines[5] = "/DataSource currentfile /ASCIIHexDecode filter ";
  lines[6] = ">> image ";
  for (const char *line : lines) {
    write_words(st, line, static_cast<int>(std::strlen(line)));
    write_words(st, "", -1);
  }
  // The hexadecimal digits fill the 80-character lines of the output line
  // writer: 40 pixels bytes to a line.
  static const char kHex[] = "0123456789ABCDEF";
  uint8_t pixels[3 * 4096];
  char digits[80];
  // The count carries on across pieces and rows, so lines break only when full. Digits are added
  // in pairs and 80 is even, so the test for exactly 80 cannot be missed.
  int fill = 0;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; x += 4096) {
      int count = x1 - x + 1 < 4096 ? x1 - x + 1 : 4096, one = 1, xx = x, yy = y;
      ras_read_pixels(st, pixels, &xx, &yy, &count, &one, &rgb);
      for (int i = 0; i < 3 * count; ++i) {
        digits[fill++] = kHex[pixels[i] >> 4];
        digits[fill++] = kHex[pixels[i] & 15];
        if (fill == 80) {
          write_words(st, digits, fill);
          fill = 0;
        }
      }
    }
  }
  if (fill > 0) write_words(st, digits, fill);
  write_words(st, "", -1);
  // The > ends the hexadecimal data; only after it does the interpreter read operators again. The
  // grestore undoes the translation, rotation and scaling made before the image.
  write_words(st, "> grestore ", 11);
}

// Reports the outcome of the own bitmap file's reader or writer.
void report_bitmap_status(GlobalState *st, int status, const char *name) {
  if (status == 1) warn_detail_text(st, 36, name);
  else if (status == 2) warn(st, 53);
  else if (status == 3) warn(st, 56);
  else if (status == 4) warn(st, 40);
}

bool bitmap_device(GlobalState *st) {
  if (is_screen_window(st->device_code) || is_raster(st->device_code)) return true;
  warn(st, 40);
  return false;
}

}  // namespace

// Opens image mode without testing whether it is already open; the callers do that. The result is
// false if the screen or the raster could not be prepared, and then the mode flag is not set.
// Raster devices need only the flag, since their pixels already exist.
bool imgini_internal(GlobalState *st) {
  flush_polyline(st);
  const int d = st->device_code;
  if (screen_pixels(st)) {
    const int start = 0;
    int status = 0;
    screen_entries().image_mode(st, &start, &status);
    if (status != 0) {
      // With no plot open there is no window to take the image: the caller
      // (triflc at level 0) has said so with warning 3 already.
      if (st->level != 0) warn(st, 53);
      return false;
    }
    st->image_mode_open = 1;
    return true;
  }
  if (is_postscript_or_pdf(d)) {
    // The size from imgsiz must be in place before the raster is made from it. A z-buffer keeps
    // the window's own size.
    const bool sized = st->image_size_set == 1 && st->zbuffer_requested == 0;
    if (sized) swap_image_size(st);
    // A raster of exactly the window size (a geometry mode other than the
    // default keeps the size given).
    int pw = st->page_width, ph = st->page_height, geometry = 1, background = st->background_mode, error = 0;
    ras_open(st, &pw, &ph, &st->window_width_pixels, &st->window_height_pixels, &geometry, &background, 1, &error);
    if (error) {
      warn(st, 53);
      // Image mode stays closed: the window keeps its own size.
      if (sized) swap_image_size(st);
      return false;
    }
    // The new raster needs the current colour table before indexed pixels are written to it.
    ras_load_colour_table(st, st->colour_table_kind, st->colour_table);
  }
  st->image_mode_open = 1;
  return true;
}

// Ends image mode. On PostScript and PDF this is when the pixels reach the page; until then they
// exist only in the raster.
void imgfin_internal(GlobalState *st) {
  flush_polyline(st);
  if (screen_pixels(st)) {
    const int finish = 1;
    int status = 0;
    screen_entries().image_mode(st, &finish, &status);
    if (status != 0) warn(st, 53);
  } else if (is_postscript_or_pdf(st->device_code)) {
    // The order matters: placing the image reads the raster and the window size, so freeing the
    // one and restoring the other must come after it.
    place_image(st);
    ras_free(st);
    if (st->image_size_set == 1 && st->zbuffer_requested == 0) swap_image_size(st);
  }
  st->image_mode_open = 0;
}

void imgini() {
  GlobalState *st = enter_routine(1, 3, "imgini");
  if (!st) return;
  if (st->image_mode_open == 1) {
    warn(st, 54);
    return;
  }
  if (pixelless_device(st->device_code)) {
    warn(st, 40);
    return;
  }
  imgini_internal(st);
}

void imgfin() {
  GlobalState *st = enter_routine(1, 3, "imgfin");
  if (!st) return;
  if (st->image_mode_open != 1) {
    warn(st, 55);
    return;
  }
  imgfin_internal(st);
}

void wpixel(int ix, int iy, int nclr) {
  GlobalState *st = enter_routine(1, 3, "wpixel");
  if (!st || !open_with_pixels(st)) return;
  if (on_window(st)) {
    // A pixel outside the window is dropped without a warning, whereas reading one there gives
    // warning 58.
    if (ix >= 0 && iy >= 0 && ix < st->window_width_pixels && iy < st->window_height_pixels)
      screen_entries().write_pixel(st, &ix, &iy, &nclr);
    return;
  }
  ras_write_pixel(st, &ix, &iy, &nclr);
}

namespace {

// The part of a run of n pixels from column ix that lies in the window:
// the first array pixel, the column and the count; false when none does.
bool cut_run(int ix, int n, int ww, int *skip, int *x, int *count) {
  // With ix = -3, n = 10 and a window 5 wide, three pixels are skipped and 7 remain from column 0,
  // of which 5 fit: skip 3, x 0, count 5. In 64 bits neither the negation nor the sum can
  // overflow.
  int64_t first = ix, length = n, offset = 0;
  if (first < 0) {
    offset = -first;
    length -= offset;
    first = 0;
  }
  if (first + length > ww) length = ww - first;
  // A count of zero or less ends here too, with the three results left unset.
  if (length <= 0) return false;
  *skip = static_cast<int>(offset);
  *x = static_cast<int>(first);
  *count = static_cast<int>(length);
  return true;
}

}  // namespace

void wpxrow(const unsigned char *iray, int ix, int iy, int n) {
  GlobalState *st = enter_routine(1, 3, "wpxrow");
  if (!st || !open_with_pixels(st) || !iray) return;
  const int ww = st->window_width_pixels, wh = st->window_height_pixels;
  if (iy < 0 || iy >= wh || ix >= ww) return;
  int skip = 0, x = 0, count = 0;
  if (!cut_run(ix, n, ww, &skip, &x, &count)) return;
  const int mode = st->pixel_colour_mode;
  // The array starts at the pixel for ix, so the part cut off on the left must be stepped over, at
  // three bytes per pixel in RGB mode and one otherwise.
  write_pixels(st, iray + static_cast<size_t>(skip) * (mode == 1 ? 3 : 1), &x, &iy, &count, &mode);
}

void wpixls(const unsigned char *iray, int ix, int iy, int nw, int nh) {
  GlobalState *st = enter_routine(1, 3, "wpixls");
  if (!st || !open_with_pixels(st) || !iray) return;
  const int ww = st->window_width_pixels, wh = st->window_height_pixels;
  const bool bottom = st->pixel_row_order == 1;
  // In bottom order iy is the lowest row and the array runs upward from it. With iy = 9 and nh = 4
  // the array rows go to 9, 8, 7 and 6, so the top is 6.
  const int64_t top = bottom ? int64_t{iy} - nh + 1 : iy;
  if (nw < 1 || nh < 1 || ix >= ww || top >= wh || int64_t{ix} + nw <= 0 || top + nh <= 0) return;
  int skip = 0, x = 0, count = 0;
  if (!cut_run(ix, nw, ww, &skip, &x, &count)) return;
  const int mode = st->pixel_colour_mode;
  const size_t bpp = mode == 1 ? 3 : 1;
  for (int k = 0; k < nh; ++k) {
    const int64_t row = bottom ? int64_t{iy} - k : top + k;
    // A row outside the window is left out but still counted in k, so the rows after it keep their
    // place in the array.
    if (row < 0 || row >= wh) continue;
    int y = static_cast<int>(row);
    // The step between array rows is the full width nw, not the clipped count.
    write_pixels(st, iray + (static_cast<size_t>(k) * static_cast<size_t>(nw) + skip) * bpp, &x, &y, &count, &mode);
  }
}

void rpixel(int ix, int iy, int *nclr) {
  GlobalState *st = enter_routine(1, 3, "rpixel");
  if (!st || !open_with_pixels(st)) return;
  if (ix < 0 || iy < 0 || ix >= st->window_width_pixels || iy >= st->window_height_pixels) {
    warn(st, 58);
    return;
  }
  int value = 0;
  if (on_window(st)) screen_entries().read_pixel(st, &ix, &iy, &value, &st->pixel_colour_mode);
  else ras_read_pixel(st, &ix, &iy, &value, &st->pixel_colour_mode);
  // The pixel is read into a local value first, so a null nclr is accepted.
  if (nclr) *nclr = value;
}

void rpxrow(unsigned char *iray, int ix, int iy, int n) {
  GlobalState *st = enter_routine(1, 3, "rpxrow");
  if (!st || !open_with_pixels(st)) return;
  const int ww = st->window_width_pixels, wh = st->window_height_pixels;
  // Reading does not clip: a run that is partly outside is refused whole and the array stays as it
  // was. The sum is formed in 64 bits, so a large n cannot wrap around and pass.
  if (iy < 0 || iy >= wh || ix < 0 || (n > 0 && int64_t{ix} + n > ww)) {
    warn(st, 58);
    return;
  }
  if (n <= 0 || !iray) return;
  int one = 1;
  read_pixels(st, iray, &ix, &iy, &n, &one, &st->pixel_colour_mode);
}

void rpixls(unsigned char *iray, int ix, int iy, int nw, int nh) {
  GlobalState *st = enter_routine(1, 3, "rpixls");
  if (!st || !open_with_pixels(st)) return;
  const int ww = st->window_width_pixels, wh = st->window_height_pixels;
  const bool bottom = st->pixel_row_order == 1;
  // The rows covered, in ascending order for both directions, so that one test serves both.
  const int64_t first = bottom ? int64_t{iy} - nh + 1 : iy, last = bottom ? iy : int64_t{iy} + nh - 1;
  if (nw < 1 || nh < 1 || ix < 0 || int64_t{ix} + nw > ww || first < 0 || last >= wh) {
    warn(st, 58);
    return;
  }
  if (!iray) return;
  // The sign carries the direction: a negative count goes upward from iy in bottom order.
  int rows = bottom ? -nh : nh;
  read_pixels(st, iray, &ix, &iy, &nw, &rows, &st->pixel_colour_mode);
}

// Writes the pixels to a bitmap file of the library's own format. On a window, image mode is
// opened for the call if needed and closed again only in that case.
void rimage(const char *cfl) {
  GlobalState *st = enter_routine(1, 3, "rimage");
  if (!st || !bitmap_device(st)) return;
  flush_polyline(st);
  char name[257];
  FILE *file = open_versioned_file(st, cfl, "wb", name);
  if (!file) return;
  const int write = 0;
  int status = 0;
  if (screen_pixels(st)) {
    // A window's pixels are there only in image mode: opened for the call.
    const bool opened = st->image_mode_open != 1;
    if (opened && !imgini_internal(st)) {
      std::fclose(file);
      return;
    }
    screen_entries().image_file(st, file, name, &write, &status);
    if (opened) imgfin_internal(st);
  } else {
    ras_image_file(st, file, name, &write, &status);
  }
  // The error flag must be read before the close, since the stream is gone afterwards. The close
  // can also fail when it writes out the buffer. Either failure becomes status 1, but only if the
  // writer itself reported none.
  bool failed = std::ferror(file) != 0;
  if (std::fclose(file) != 0) failed = true;
  if (status == 0 && failed) status = 1;
  report_bitmap_status(st, status, name);
}

// Reads such a bitmap file back into the output. No stream is passed, only the name, and the flag
// 1 selects reading.
void wimage(const char *cfl) {
  GlobalState *st = enter_routine(1, 3, "wimage");
  if (!st || !bitmap_device(st)) return;
  const int read = 1;
  int status = 0;
  if (screen_pixels(st)) {
    flush_polyline(st);
    const bool opened = st->image_mode_open != 1;
    if (opened && !imgini_internal(st)) return;
    screen_entries().image_file(st, nullptr, cfl ? cfl : "", &read, &status);
    if (opened) imgfin_internal(st);
  } else {
    ras_image_file(st, nullptr, cfl ? cfl : "", &read, &status);
  }
  report_bitmap_status(st, status, cfl ? cfl : "");
}

void imgmod(const char *cmod) {
  GlobalState *st = enter_query("imgmod");
  if (!st) return;
  static const char *const kItems[4] = {"IND", "RGB", "TOP", "BOT"};
  const int k = match_three(cmod, kItems, 4);
  if (k == 0) {
    warn_detail_text(st, 2, cmod ? cmod : "");
  } else if (k <= 2) {
    // The list holds two separate pairs: items 1 and 2 set the colour mode to 0 or 1, items 3 and
    // 4 the row order to 0 or 1. One call changes one setting and leaves the other.
    st->pixel_colour_mode = k - 1;
  } else {
    st->pixel_row_order = k - 3;
  }
}

void imgfmt(const char *cfmt) {
  GlobalState *st = enter_routine(0, 0, "imgfmt");
  if (!st) return;
  static const char *const kItems[3] = {"IND", "RGB", "BIL"};
  const int k = match_three(cfmt, kItems, 3);
  if (k == 0)
    warn_detail_text(st, 2, cfmt ? cfmt : "");
  else
    st->raster_colour_format = k - 1;
}

namespace {

// The checks of imgbox and imgclp: a corner not left of or above the
// origin and a size of at least one.
bool box_valid(GlobalState *st, int nx, int ny, int nw, int nh) {
  if (nx < 0 || ny < 0) {
    // The smaller of the two is reported, which is sure to be an offending value: for -5 and 3 the
    // warning shows -5.
    warn_detail_integer(st, 2, nx < ny ? nx : ny);
    return false;
  }
  if (nw < 1 || nh < 1) {
    warn_detail_integer(st, 2, nw < nh ? nw : nh);
    return false;
  }
  // The far corner must lie within the int range too.
  if (int64_t{nx} + nw - 1 > INT_MAX || int64_t{ny} + nh - 1 > INT_MAX) {
    warn(st, 2);
    return false;
  }
  return true;
}

}  // namespace

void imgbox(int nx, int ny, int nw, int nh) {
  GlobalState *st = enter_query("imgbox");
  if (!st || !box_valid(st, nx, ny, nw, nh)) return;
  st->image_box_set = 1;
  st->image_box[0] = nx;
  // The y value is stored with the page origin already applied, so a later change of origin does
  // not move the box.
  st->image_box[1] = apply_page_origin_y(st, ny);
  st->image_box[2] = nw;
  st->image_box[3] = nh;
}

void imgsiz(int nw, int nh) {
  GlobalState *st = enter_query("imgsiz");
  if (!st) return;
  if (nw < 1 || nh < 1) {
    warn_detail_integer(st, 2, nw < nh ? nw : nh);
    return;
  }
  // The size is only noted here. It takes effect when image mode is next opened on PostScript or
  // PDF, and only without a z-buffer.
  st->image_size_set = 1;
  st->image_size[0] = nw;
  st->image_size[1] = nh;
}

void imgclp(int nx, int ny, int nw, int nh) {
  GlobalState *st = enter_query("imgclp");
  if (!st || !box_valid(st, nx, ny, nw, nh)) return;
  // The clip must lie inside the window as it is now. It is tested again when a file is written,
  // because the output may have changed size by then.
  if (int64_t{nx} + nw > st->window_width_pixels || int64_t{ny} + nh > st->window_height_pixels) {
    warn(st, 2);
    return;
  }
  st->image_clip_set = 1;
  st->image_clip[0] = nx;
  st->image_clip[1] = ny;
  st->image_clip[2] = nw;
  st->image_clip[3] = nh;
}

void imgtpr(int nclr) {
  GlobalState *st = enter_query("imgtpr");
  if (!st) return;
  // The value -1 means no transparent colour. Any other value makes image mode on PostScript and
  // PDF write a masked image.
  st->image_transparent_colour = nclr;
  set_backend_option(st, 32, nclr);
}
