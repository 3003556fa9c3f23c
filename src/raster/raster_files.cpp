// Raster files (BMP, GIF, PNG, TIFF) put somewhere other than a plain copy on
// the page: ldimg loads the pixels into a caller's array, include_raster_file
// draws them into a box of the page for incfil, mapimg draws a georeferenced
// image into the axis system (usually a map), grfimg onto a grfini plane.
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "axes/axes.h"
#include "draw/draw.h"
#include "draw/primitives.h"
#include "kernel/kernel.h"
#include "maps/maps.h"
#include "raster/file_inclusion.h"
#include "raster/inclusion_seams.h"
#include "raster/loaded_image.h"
#include "raster/raster.h"
#include "scene3d/scene3d.h"

namespace {

// Status of the crop step of include_raster_file: the window does not lie
// inside the image (a reader's own -3 is a syntax error).
constexpr int kCropOutside = -1003;
// ldimg: the decoded image needs more elements than the caller has.
constexpr int kArrayTooSmall = -1012;

void report_status(GlobalState *st, int status) {
  switch (status) {
    case kImageFileError: warn(st, 36); break;
    case kImageNoMemory: warn(st, 53); break;
    case kCropOutside: warn_message(st, 123, "clipping window is outside of image"); break;
    case kArrayTooSmall: warn_message(st, 123, "Not enough space in array"); break;
    case -11: warn_message(st, 123, "Not supported TIFF feature"); break;
    default: warn_message(st, 123, "Syntax error in image file"); break;
  }
}

using Reader = void (*)(GlobalState *, const char *, int *, int *, int *, int *, int *, int *);

Reader reader_of(int kind) {
  switch (kind) {
    case kFileBmp: return read_bmp_image;
    case kFileGif: return read_gif_image;
    case kFilePng: return read_png_image;
    default: return read_tiff_image;
  }
}

// Loads the image into the thread's loaded image; the reader's status.
int load_image(GlobalState *st, const char *name, int kind) {
  int target = 0, x = 0, y = 0, status = kImageFileError;
  reader_of(kind)(st, name, &target, &st->window_width_pixels, &st->window_height_pixels, &x, &y, &status);
  if (status == kImageOk && !st->loaded_image) status = kImageSyntaxError;
  return status;
}

// The explicit colour word of red, green and blue bytes, as intrgb makes it.
inline int rgb_word(const uint8_t *p) { return 0x01000000 | (p[2] << 16) | (p[1] << 8) | p[0]; }

// The file kind for the routines that read pixels: 0 after the warning.
int pixel_file_kind(GlobalState *st, const char *name, int *w, int *h) {
  const int kind = detect_file_type(st, name, w, h);
  if (kind == kFileUnreadable) {
    warn(st, 36);
    return 0;
  }
  if (!is_raster_file_kind(kind)) {
    warn(st, 56);
    return 0;
  }
  return kind;
}

// Loads an image file of a pixel kind for drawing it row by row: its size
// and a buffer of one RGB row (freed by the caller, who also releases the
// loaded image); null after the warning when it cannot.
uint8_t *open_image_rows(GlobalState *st, const char *name, int *w, int *h) {
  int sw, sh;
  const int kind = pixel_file_kind(st, name, &sw, &sh);
  if (kind == 0) return nullptr;
  const int status = load_image(st, name, kind);
  if (status != kImageOk) {
    report_status(st, status);
    return nullptr;
  }
  *w = st->loaded_image->image_width;
  *h = st->loaded_image->image_height;
  auto *row = static_cast<uint8_t *>(std::malloc(size_t(*w) * 3));
  if (!row) {
    loaded_image_release(st);
    warn(st, 53);
  }
  return row;
}

}  // namespace

// ---- Into a caller's array ------------------------------------------------------

int ldimg(const char *cfl, short *iray, int nmax, int nopt) {
  GlobalState *st = enter_routine(0, 3, "ldimg");
  if (!st) return 0;
  if (check_range(st, nmax, 0, -1) != 0) return 0;
  int sw, sh;
  const int kind = detect_file_type(st, cfl, &sw, &sh);
  if (kind == kFileUnreadable) {
    warn(st, 36);
    return 0;
  }
  const bool five = kind == kFileTiff5;
  if (check_range(st, nopt, -1, five ? 5 : 3) != 0) return 0;
  if (!is_raster_file_kind(kind)) {
    warn(st, 56);
    return 0;
  }
  if (five) {
    // The need is counted from the strips as the read counts it, so that
    // the two agree also where the last strip is short.
    int capacity = 0, form = nopt, status = 0;
    read_tiff_to_array(st, cfl, reinterpret_cast<int16_t *>(iray), &capacity, &form, &status);
    if (status >= 0 && nmax != 0) {
      if (nmax < status) {
        report_status(st, kArrayTooSmall);
        return 0;
      }
      capacity = nmax;
      read_tiff_to_array(st, cfl, reinterpret_cast<int16_t *>(iray), &capacity, &form, &status);
    }
    if (status < 0) {
      report_status(st, status == -12 ? kArrayTooSmall : status);
      return 0;
    }
    return status;
  }
  // A BMP stored top-down carries a negative height.  The pixel cap comes
  // before the sides are multiplied.
  const int64_t height = sh < 0 ? -int64_t(sh) : sh;
  if (sw != 0 && height != 0 && !image_size_acceptable(sw, height)) {
    report_status(st, kImageSyntaxError);
    return 0;
  }
  const int64_t need = image_array_elements(sw, height, nopt);
  if (need > INT_MAX) {
    report_status(st, kArrayTooSmall);
    return 0;
  }
  if (nmax == 0) return int(need);
  if (nmax < need) {
    report_status(st, kArrayTooSmall);
    return 0;
  }
  // The reader stores its rows straight into the array, after checking the
  // room against the size it decodes, which the size stored in the header
  // need not be.
  const ImageArray array{reinterpret_cast<int16_t *>(iray), nmax, nopt};
  set_image_array(&array);
  int status = load_image(st, cfl, kind);
  set_image_array(nullptr);
  int64_t n = 0;
  if (status == kImageOk)
    n = image_array_elements(st->loaded_image->image_width, st->loaded_image->image_height, nopt);
  loaded_image_release(st);
  if (status != kImageOk) {
    report_status(st, status == kImageArrayTooSmall ? kArrayTooSmall : status);
    return 0;
  }
  return int(n);
}

// ---- Into a box of the page ----------------------------------------------------

int include_raster_file(GlobalState *st, const char *name, int kind, int nx, int ny, int nw, int nh, int iw,
                        int ih) {
  const int d = st->device_code;
  const bool page_image = is_postscript_or_pdf(d);
  if (ih < 0) ih = ih == INT_MIN ? 0 : -ih;  // a BMP stored top-down; INT_MIN is no height
  // The page image is made at the size the file states before the reader
  // runs: without a size there is no raster to make, and the reader first
  // checks that the file holds the picture it states.
  if (page_image) {
    int status = kImageSyntaxError, target = kImageCheckOnly, zero = 0;
    if (iw >= 1 && ih >= 1) reader_of(kind)(st, name, &target, &zero, &zero, &zero, &zero, &status);
    if (status != kImageOk) {
      copy_string(st->routine_name, "incfil", 8);
      report_status(st, status);
      return status;
    }
  }
  const int saved_mode = st->pixel_colour_mode;
  const int saved_box_set = st->image_box_set, saved_size_set = st->image_size_set;
  int saved_box[4], saved_size[2];
  std::memcpy(saved_box, st->image_box, sizeof saved_box);
  std::memcpy(saved_size, st->image_size, sizeof saved_size);
  st->pixel_colour_mode = 1;
  st->image_box_set = 1;
  st->image_box[0] = nx;
  st->image_box[1] = ny;
  st->image_box[2] = nw;
  st->image_box[3] = nh;
  st->image_size_set = 1;
  st->image_size[0] = iw;
  st->image_size[1] = ih;
  auto restore = [&]() {
    st->pixel_colour_mode = saved_mode;
    st->image_box_set = saved_box_set;
    st->image_size_set = saved_size_set;
    std::memcpy(st->image_box, saved_box, sizeof saved_box);
    std::memcpy(st->image_size, saved_size, sizeof saved_size);
  };

  const double s = st->plot_to_pixel_scale;
  const bool turned = st->page_rotation == 1;
  int X = 0, Y = 0;
  if (!page_image) {
    X = turned ? device_round(s * ny) : device_round(s * nx);
    Y = turned ? device_round(s * (st->page_width - nx)) : device_round(s * ny);
  }
  // An image mode opened before stays in use and is ended here.
  if (st->image_mode_open) {
    warn(st, 54);
  } else if (!imgini_internal(st)) {
    restore();
    return 0;
  }
  int status = kImageOk;
  const int *win = st->file_window;
  if (page_image || (st->include_scaling == 0 && !st->file_window_set)) {
    int target = d;
    reader_of(kind)(st, name, &target, &st->window_width_pixels, &st->window_height_pixels, &X, &Y, &status);
    if (status == kImageOk && st->file_window_set) {
      ras_crop(st, win[0], win[1], win[2], win[3], &status);
      if (status == -3) status = kCropOutside;
      if (status == kImageOk) {
        st->window_width_pixels = win[2];
        st->window_height_pixels = win[3];
      }
    }
  } else {
    status = load_image(st, name, kind);
    if (status == kImageOk && st->file_window_set) {
      int cx = win[0], cy = win[1], cw = win[2], ch = win[3];
      crop_loaded_image(st, &cx, &cy, &cw, &ch, &status);
      if (status == -3) status = kCropOutside;
    }
    if (status == kImageOk) {
      int target = d, tw, th, px = 0, py = 0;
      if (st->include_scaling == 1) {
        tw = device_round(s * (turned ? nh : nw));
        th = device_round(s * (turned ? nw : nh));
        px = X;
        py = Y;
      } else if (st->include_scaling == 2) {
        tw = st->window_width_pixels;
        th = st->window_height_pixels;
      } else {
        tw = st->loaded_image->image_width;
        th = st->loaded_image->image_height;
      }
      place_loaded_image(st, &target, &tw, &th, &px, &py, &status);
    }
    loaded_image_release(st);
  }
  if (status != kImageOk) {
    copy_string(st->routine_name, "incfil", 8);
    report_status(st, status);
  }
  if (page_image && status == kCropOutside) {
    // The page image would be the whole picture the window was to cut:
    // image mode ends without writing it, as imgfin does otherwise.
    ras_free(st);
    st->window_width_pixels = st->image_size[0];
    st->window_height_pixels = st->image_size[1];
    st->image_mode_open = 0;
  } else {
    imgfin_internal(st);
  }
  restore();
  return status;
}

// ---- Georeferenced images -----------------------------------------------------------

void mapimg(const char *cfl, double p1, double p2, double p3, double p4, double p5, double p6) {
  GlobalState *st = enter_routine(2, 3, "mapimg");
  if (!st) return;
  int w, h;
  uint8_t *row = open_image_rows(st, cfl, &w, &h);
  if (!row) return;
  const int projection = st->map_projection;
  const bool rotated = std::fabs(p2) > st->epsilon || std::fabs(p3) > st->epsilon;
  const bool pseudo_cylindrical = projection >= 10 && projection <= 19;
  const bool azimuthal_cap = projection >= 30 && projection <= 39 && st->map_nonrectangular == 1;
  if (!pseudo_cylindrical) set_axis_clipping(st, 0);
  const int saved_colour = st->current_colour;
  const double(&a)[3][4] = st->axis_scaling;
  for (int j = 0; j < h; ++j) {
    int x0 = 0, y0 = j, n = w;
    loaded_image_row(st, row, &x0, &y0, &n);
    for (int i = 0; i < w; ++i) {
      const int colour = rgb_word(row + size_t(i) * 3);
      double px, py, qx, qy;
      if (!rotated && projection < 10) {
        user_to_plot(st, p1 * (i - 0.5) + p5, p4 * (j - 0.5) + p6, &px, &py);
        user_to_plot(st, p1 * (i + 0.5) + p5, p4 * (j + 0.5) + p6, &qx, &qy);
        fill_rectangle(st, px < qx ? px : qx, py < qy ? py : qy, px < qx ? qx : px, py < qy ? qy : py, colour);
        continue;
      }
      const double ax = p5 + p1 * (i - 0.5) + p3 * (j - 0.5), ay = p6 + p2 * (i - 0.5) + p4 * (j - 0.5);
      const double bx = p5 + p1 * (i + 0.5) + p3 * (j + 0.5), by = p6 + p2 * (i + 0.5) + p4 * (j + 0.5);
      if (azimuthal_cap) {
        double lon[2] = {ax, bx}, lat[2] = {ay, by};
        if (classify_polygon_cap(st, lon, lat, 2) == 1) continue;
      } else if (pseudo_cylindrical) {
        const double cx[4] = {ax, ax, bx, bx}, cy[4] = {ay, by, by, ay};
        if (classify_polygon_window(cx, cy, 4, a[0][0], a[0][1], a[1][0], a[1][1]) == 1) continue;
      }
      user_to_plot(st, ax, ay, &px, &py);
      user_to_plot(st, bx, by, &qx, &qy);
      const double t1x[3] = {px, qx, qx}, t1y[3] = {py, py, qy};
      const double t2x[3] = {px, px, qx}, t2y[3] = {py, qy, qy};
      fill_device_triangle(st, t1x, t1y, colour);
      fill_device_triangle(st, t2x, t2y, colour);
    }
  }
  if (st->current_colour != saved_colour) set_colour(st, saved_colour);
  if (!pseudo_cylindrical) set_axis_clipping(st, 1);
  loaded_image_release(st);
  std::free(row);
}

// ---- Onto a 3D plane ---------------------------------------------------------------

void grfimg(const char *cfl) {
  GlobalState *st = enter_routine(1, 3, "grfimg");
  if (!st) return;
  if (st->plane_active != 1) {
    warn(st, 34);
    return;
  }
  const int d = st->device_code;
  if (!is_screen_window(d) && !is_raster(d)) {
    warn(st, 40);
    return;
  }
  int w, h;
  uint8_t *row = open_image_rows(st, cfl, &w, &h);
  if (!row) return;
  if (!st->image_mode_open && !imgini_internal(st)) {
    loaded_image_release(st);
    std::free(row);
    return;
  }
  const double s = st->plot_to_pixel_scale;
  const bool turned = st->page_rotation == 1;
  for (int j = 0; j < h; ++j) {
    int x0 = 0, y0 = j, n = w;
    loaded_image_row(st, row, &x0, &y0, &n);
    // An image of one column or row lies along the plane's first edge.
    const double v = h > 1 ? double(j) / (h - 1) : 0.0;
    for (int i = 0; i < w; ++i) {
      const double u = w > 1 ? double(i) / (w - 1) : 0.0;
      double p[3];
      for (int k = 0; k < 3; ++k) p[k] = st->plane_origin[k] + u * st->plane_edge_u[k] + v * st->plane_edge_v[k];
      double X, Y, Z, W;
      apply_view_matrix(st, p[0], p[1], p[2], &X, &Y, &Z, &W);
      if (W == 0) continue;
      const double x = st->projection_scale * X / W + st->projection_centre_x + st->origin_x;
      const double y = -st->projection_scale * Y / W + st->projection_centre_y + st->origin_y;
      const int px = turned ? device_round(s * y) : device_round(s * x);
      const int py = turned ? device_round(s * (st->page_width - x)) : device_round(s * y);
      const int colour = rgb_word(row + size_t(i) * 3);
      if (is_screen_window(d)) {
        if (px >= 0 && py >= 0 && px < st->window_width_pixels && py < st->window_height_pixels)
          scr_write_pixel(st, &px, &py, &colour);
      } else {
        ras_write_pixel(st, &px, &py, &colour);
      }
    }
  }
  imgfin_internal(st);
  loaded_image_release(st);
  std::free(row);
}
