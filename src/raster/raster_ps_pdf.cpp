// One-page PostScript and PDF documents that hold the picture as one
// true-colour image scaled onto the printable area, turned by 90 degrees
// when it is wider than high.  The PDF goes through the PDF writer's object
// writer with a document record of its own.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "draw/backends/pdf_writer.h"
#include "kernel/kernel.h"
#include "raster/image_writers.h"

namespace {

constexpr double kPointsPerUnit = 0.1417322835;  // points per 0.05 mm
constexpr double kCreatorVersion = 10.3;

struct Placement {
  double ox, oy;  // origin of the area (0.05 mm)
  double pw, ph;  // printable area (0.05 mm)
  bool landscape;
  double sx, sy;  // image size in points
};

Placement place(const ImageWriterArgs &a, int page_set, const int page[2], int origin_set, const int origin[2]) {
  Placement p;
  p.ox = origin_set ? 2.0 * origin[0] : 150;
  p.oy = origin_set ? 2.0 * origin[1] : 200;
  p.pw = page_set ? 2.0 * page[0] : 3900;
  p.ph = page_set ? 2.0 * page[1] : 5600;
  p.landscape = a.w > a.h;
  const double s = p.landscape ? std::min(p.ph / a.w, p.pw / a.h) : std::min(p.pw / a.w, p.ph / a.h);
  p.sx = s * a.w * kPointsPerUnit;
  p.sy = s * a.h * kPointsPerUnit;
  return p;
}

// Numbers with the given decimals, separated by blanks, after head.
int numbers_line(char *out, size_t capacity, const char *head, const double *v, int n, int decimals,
                 const char *tail) {
  int len = std::snprintf(out, capacity, "%s", head);
  for (int i = 0; i < n; ++i) {
    // A blank goes before a number unless the text is empty or already ends in a blank or an
    // opening bracket. put_fixed is not told the capacity, so out needs room for its longest
    // number.
    if (len > 0 && out[len - 1] != ' ' && out[len - 1] != '[') out[len++] = ' ';
    len += put_fixed(out + len, v[i], decimals);
  }
  len += std::snprintf(out + len, capacity - static_cast<size_t>(len), "%s", tail);
  return len;
}

}  // namespace

void write_ps_raster_image(const ImageWriterArgs &a, int page_set, const int page[2], int origin_set,
                           const int origin[2], int *status) {
  *status = 0;
  // An empty picture is reported with the memory status, before place would divide by its size.
  if (a.w < 1 || a.h < 1) {
    *status = kImageNoMemory;
    return;
  }
  const Placement p = place(a, page_set, page, origin_set, origin);
  const double f = kPointsPerUnit;
  char text[1024];
  int n = std::snprintf(text, sizeof text, "%s\n", "%!PS-Adobe-2.0");
  // The lower corner is cut to whole points and the upper one raised by 1 before the cut, so that
  // the box encloses the area: the defaults give 21 28 575 823.
  n += std::snprintf(text + n, sizeof text - n, "%s %d %d %d %d\n", "%%BoundingBox: ", static_cast<int>(p.ox * f),
                     static_cast<int>(p.oy * f), static_cast<int>((p.pw + p.ox) * f + 1.0),
                     static_cast<int>((p.ph + p.oy) * f + 1.0));
  n += std::snprintf(text + n, sizeof text - n, "%s %4.1f\n", "%%Creator: KELVOR ", kCreatorVersion);
  const double origin_points[2] = {p.ox * f, p.oy * f};
  n += numbers_line(text + n, sizeof text - n, "", origin_points, 2, 3, " translate \n");
  n += std::snprintf(text + n, sizeof text - n, "/DeviceRGB setcolorspace\n");
  // The 90 degree turn swings the picture to the left of the origin, so a landscape one starts
  // from the right edge of the area. With 400 by 200 pixels and the default area it then covers x
  // from 155.91 to 552.76.
  const double shift[2] = {p.landscape ? p.pw * f : 0.0, 0.0};
  n += numbers_line(text + n, sizeof text - n, "gsave", shift, 2, 3, " translate \n");
  if (p.landscape) n += std::snprintf(text + n, sizeof text - n, "90 rotate\n");
  const double size[2] = {p.sx, p.sy};
  n += numbers_line(text + n, sizeof text - n, "", size, 2, 3, " scale \n");
  // The negative height in ImageMatrix puts the first row of data at the top. With currentfile as
  // the source, the hex digits must follow directly after the image operator.
  n += std::snprintf(text + n, sizeof text - n,
                     "<<\n/ImageType 1\n/Width %d\n/Height %d\n/BitsPerComponent 8\n/Decode [0 1 0 1 0 1]\n"
                     "/ImageMatrix [%d 0 0 %d 0 %d] \n/DataSource currentfile /ASCIIHexDecode filter\n"
                     ">> image\n",
                     a.w, a.h, a.w, -a.h, a.h);
  if (!put_bytes(a.file, text, static_cast<size_t>(n))) {
    *status = kImageWriteFailed;
    return;
  }
  const size_t count = static_cast<size_t>(a.w) * static_cast<size_t>(a.h) * 3;
  auto *pixels = static_cast<uint8_t *>(std::calloc(count, 1));
  if (!pixels) {
    *status = kImageNoMemory;
    return;
  }
  read_output_pixels(a.st, a.device_code, pixels, a.x, a.y, a.w, a.h, 1);
  static const char kHex[] = "0123456789ABCDEF";
  // Lines of 40 bytes, gathered into larger pieces for the file.
  char chunk[81 * 100];
  size_t fill = 0;
  bool ok = true;
  for (size_t i = 0; i < count && ok; i += 40) {
    const size_t end = std::min(count, i + 40);
    for (size_t k = i; k < end; ++k) {
      chunk[fill++] = kHex[pixels[k] >> 4];
      chunk[fill++] = kHex[pixels[k] & 15];
    }
    chunk[fill++] = '\n';
    // A full line takes 80 digits and a newline. The chunk holds 100 such lines and is written out
    // once another would not fit.
    if (fill + 81 > sizeof chunk) {
      ok = put_bytes(a.file, chunk, fill);
      fill = 0;
    }
  }
  std::free(pixels);
  // The > ends the hex data for the filter, and grestore undoes the shift, turn and scale made
  // since gsave.
  static const char kEnd[] = "\n> grestore showpage\n";
  ok = ok && put_bytes(a.file, chunk, fill) && put_bytes(a.file, kEnd, sizeof kEnd - 1);
  if (!ok) *status = kImageWriteFailed;
}

void write_pdf_raster_image(const ImageWriterArgs &a, int page_set, const int page[2], int origin_set,
                            const int origin[2], int pdf_options, int *status) {
  *status = 0;
  if (a.w < 1 || a.h < 1) {
    *status = kImageNoMemory;
    return;
  }
  const Placement p = place(a, page_set, page, origin_set, origin);
  const double f = kPointsPerUnit;
  auto *pdf = static_cast<PdfState *>(std::calloc(1, sizeof(PdfState)));
  if (!pdf) {
    *status = kImageNoMemory;
    return;
  }
  // As the PDF back end opens its documents, into the open file.
  pdf->file = a.file;
  pdf->compress = static_cast<uint8_t>(pdf_options & 1);
  pdf->buffering = pdf->compress;
  pdf->rotate_page = p.landscape ? 1 : 0;
  // The page is just the printable area in whole points, so the origin plays no part: the default
  // 3900 by 5600 units give 553 by 794.
  pdf->media_width = static_cast<int>(p.pw * f + 0.5);
  pdf->media_height = static_cast<int>(p.ph * f + 0.5);
  for (int i = 0; i < 3; ++i) pdf->fill_rgb[i] = pdf->stroke_rgb[i] = -1;
  pdf->current_page = 1;
  pdf->page_first_object = 1;
  pdf->pen_state = 3;
  if (pdf_begin_object(pdf, -1, 0) != 0) {
    // From here on each path that frees the record clears this pointer first.
    pdf->file = nullptr;
    pdf_state_free(pdf);
    *status = kImageNoMemory;
    return;
  }
  pdf_write(pdf, "%PDF-1.3\n", -1);
  pdf_write_objects(pdf, 1, 1);
  pdf_write(pdf, "0.709 w\n2 J\n2 j\n", -1);
  const size_t count = static_cast<size_t>(a.w) * static_cast<size_t>(a.h) * 3;
  auto *pixels = static_cast<uint8_t *>(std::calloc(count, 1));
  if (!pixels) {
    // The file is the caller's: it stays open.
    pdf->file = nullptr;
    pdf_state_free(pdf);
    *status = kImageNoMemory;
    return;
  }
  read_output_pixels(a.st, a.device_code, pixels, a.x, a.y, a.w, a.h, 1);
  // A PDF stream cannot contain another, so the page content is closed here, the image written as
  // an object of its own, and the content taken up again afterwards.
  pdf_write_objects(pdf, 1, 2);
  pdf->image_width = a.w;
  pdf->image_height = a.h;
  pdf_write_objects(pdf, 5, 1);
  // In rows, as pdf_write takes int counts.
  const size_t row = static_cast<size_t>(a.w) * 3;
  for (int y = 0; y < a.h; ++y) pdf_write(pdf, pixels + row * static_cast<size_t>(y), static_cast<int>(row));
  pdf_write_objects(pdf, 5, 2);
  std::free(pixels);

  pdf_write_objects(pdf, 1, 1);
  char text[256];
  const double shift[2] = {p.landscape ? p.pw * f : 0.0, 0.0};
  int n = numbers_line(text, sizeof text, "q\n1 0 0 1", shift, 2, 2, " cm\n");
  pdf_write(pdf, text, n);
  // The same quarter turn as in the PostScript writer. Each cm acts within the coordinates set by
  // the earlier ones, so the shift has to come first and the scale last.
  if (p.landscape) pdf_write(pdf, "0 1 -1 0 0 0 cm\n", -1);
  char sx[40], sy[40];  // put_fixed needs 33
  put_fixed(sx, p.sx, 2);
  put_fixed(sy, p.sy, 2);
  // A PDF image fills the unit square, so this scale gives it its size in points.
  n = std::snprintf(text, sizeof text, "%s 0 0 %s 0 0 cm\n/Image%d Do\nQ\n", sx, sy, pdf->image_count);
  pdf_write(pdf, text, n);
  pdf_write_objects(pdf, 1, 2);
  pdf_write_objects(pdf, 3, 0);
  pdf_write_objects(pdf, 4, 0);
  // Both flags have to be read before the record is freed; a write failure takes precedence over a
  // memory one.
  const bool failed = pdf->write_failed != 0;
  const bool short_table = pdf->table_failed != 0;
  pdf->file = nullptr;
  pdf_state_free(pdf);
  if (failed) *status = kImageWriteFailed;
  else if (short_table) *status = kImageNoMemory;
}
