// Raster files (BMP, GIF, PNG, TIFF) put somewhere other than a plain copy on
// the page: ldimg loads the pixels into a caller's array, include_raster_file
// draws them into a box of the page for incfil; the georeferenced images of
// the maps and the images on a grfini plane read them row by row here.
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "draw/draw.h"
#include "draw/primitives.h"
#include "kernel/kernel.h"
#include "raster/file_inclusion.h"
#include "raster/loaded_image.h"
#include "raster/raster.h"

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

}  // namespace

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
