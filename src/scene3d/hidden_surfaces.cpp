// The two ways of removing hidden surfaces and their switches: the z-buffer
// (a picture with a depth per pixel, on PostScript and PDF a page image
// placed under the vector drawing when it ends) and the depth-sorted
// collection of faces drawn back to front when it ends; zbfini .. dbfmod.
#include <cstdint>

#include "draw/areas.h"
#include "draw/backends/writers.h"
#include "draw/draw.h"
#include "draw/output_record.h"
#include "draw/primitives.h"
#include "kernel/kernel.h"
#include "raster/raster.h"
#include "scene3d/face_output.h"
#include "scene3d/scene3d.h"
#include "screen/zbuffer.h"

namespace {

// Pixels of the page image per 0.05 mm on PostScript (36/254).
constexpr double kPostScriptImageFactor = 0.14173228346456693;

// Devices without pixels or a page image: the vector files but PostScript and PDF.
bool pixelless_device(int d) { return (d >= kDevConsole && d < kDevPost) || d > kDevRasterLast; }

void depth_buffer(GlobalState *st, int op, int *status) {
  scr_zbuffer_control(st, &op, &st->device_code, status);
}

// Gives the window its own size back after a page image.
void end_page_image(GlobalState *st) {
  if (st->zbuffer_page_image != 1) return;
  st->zbuffer_page_image = 0;
  st->window_width_pixels = st->zbuffer_saved_window_width;
  st->window_height_pixels = st->zbuffer_saved_window_height;
  st->zbuffer_image_scale = 1.0;
  if (st->device_code == kDevPdf) pdf_pen(st, 0.0, 0.0, 15);
}

// A page image size in pixels, or -1 when it is beyond the int range.
int image_pixels(double scale, double factor, int length, double f) {
  const double v = scale * factor * length * f + 0.5;
  return v >= 0 && v < 2147483647.0 ? static_cast<int>(v) : -1;
}

void zbuffer_begin(GlobalState *st, int *error) {
  if (st->zbuffer_active == 1) {
    warn_message(st, 120, "z-buffer is already in use");
    *error = 1;
    return;
  }
  const int d = st->device_code;
  if (pixelless_device(d)) {
    warn(st, 40);
    *error = 1;
    return;
  }
  st->zbuffer_requested = 1;
  const bool user_image = st->image_mode_open == 1;
  if (is_postscript_or_pdf(d) && !user_image) {
    st->zbuffer_saved_window_width = st->window_width_pixels;
    st->zbuffer_saved_window_height = st->window_height_pixels;
    const double f = d == kDevPdf ? 1.0 : kPostScriptImageFactor;
    const double k = st->zbuffer_resolution_factor;
    const int w = image_pixels(st->plot_to_pixel_scale, k, st->page_width, f);
    const int h = image_pixels(st->plot_to_pixel_scale, k, st->page_height, f);
    // A size beyond the int range is no image at all: the raster of image
    // mode refuses it with warning 53.
    st->window_width_pixels = w < 0 ? 0 : w;
    st->window_height_pixels = h < 0 ? 0 : h;
    st->zbuffer_image_scale = k * f;
    st->zbuffer_page_image = 1;
    if (d == kDevPdf) pdf_pen(st, 1.0, 0.0, 15);
  }
  if (!user_image && !imgini_internal(st)) {
    end_page_image(st);
    st->zbuffer_requested = 0;
    *error = 1;
    return;
  }
  if (st->zbuffer_depth_mode == 1) {
    int status = 0;
    depth_buffer(st, 0, &status);
    if (status == 1) warn(st, 53);
  }
  st->zbuffer_active = 1;
}

void zbuffer_end(GlobalState *st, int *error) {
  if (st->zbuffer_active == 0) {
    warn_message(st, 115, "No initialization of z-buffer");
    *error = 1;
    return;
  }
  // Whatever the begin made is freed, also when zbfmod changed in between.
  const OutputRecord *r = st->output_record;
  if (r && r->depth_test_on) {
    int status = 0;
    depth_buffer(st, 1, &status);
  }
  if (st->image_mode_open) imgfin_internal(st);
  end_page_image(st);
  st->zbuffer_requested = 0;
  st->zbuffer_active = 0;
}

void zbuffer_clear(GlobalState *st, int op, int *error) {
  if (st->zbuffer_depth_mode != 1) return;
  int status = 2;
  if (st->zbuffer_active == 1) depth_buffer(st, op, &status);
  if (status == 2) {
    warn_message(st, 115, "No initialization of z-buffer");
    *error = 2;
  }
}

// The fan of the face output, in plot coordinates and one colour.
void fill_fan(GlobalState *st, const double *x, const double *y, int n, int colour) {
  double tx[3] = {x[0], x[1], x[2]}, ty[3] = {y[0], y[1], y[2]};
  for (int j = 2; j < n; ++j) {
    if (j > 2) {
      const int s = (j & 1) ? 1 : 2;
      tx[s] = x[j];
      ty[s] = y[j];
    }
    fill_device_triangle(st, tx, ty, colour);
  }
}

void dsort_end(GlobalState *st) {
  // A list made while the mode was on is drawn and released also when the
  // mode is off by now, so that no stored face is lost.
  if (!st->depth_sort_list) {
    st->depth_sort_active = 0;
    return;
  }
  const int saved = st->current_colour;
  int mode = 2, count = 0, error = 0;
  dsort_list_control(st, &mode, &count, &error);
  flush_polyline(st);
  mode = 3;
  dsort_list_control(st, &mode, &count, &error);
  const int mesh = st->surface_mesh_mode;
  double x[kFaceCapacity], y[kFaceCapacity];
  for (int i = 0; i < count && mesh < 3; ++i) {
    int fill = 0, outline = 0, n = 0;
    dsort_get_polygon(st, x, y, &i, &fill, &outline, &n);
    if (n < 3) continue;
    fill_fan(st, x, y, n, fill);
    if (mesh != 1 && mesh != 2) continue;
    if (!dsort_outline_is_edge(st, i)) {
      set_colour(st, outline);
      polygon_outline(st, x, y, n);
      flush_polyline(st);
    } else if (outline >= 1 && outline <= n) {
      set_colour(st, st->mesh_colour_front);
      move_to(st, x[outline - 1], y[outline - 1]);
      const int e = outline == n ? 0 : outline;
      dash_line_to(st, x[e], y[e]);
      flush_polyline(st);
    }
  }
  int free_mode = 1;
  dsort_list_control(st, &free_mode, &count, &error);
  st->depth_sort_active = 0;
  set_colour(st, saved);
}

}  // namespace

void zbuf_control(GlobalState *st, int mode, int *error) {
  *error = 0;
  switch (mode) {
    case 0:
      zbuffer_begin(st, error);
      return;
    case 1:
      zbuffer_end(st, error);
      return;
    case 2:
    case 3:
      zbuffer_clear(st, mode, error);
      return;
    default:
      return;
  }
}

void dsort_control(GlobalState *st, int mode, int64_t capacity, int *error) {
  *error = 0;
  if (mode == 1) {
    dsort_end(st);
    return;
  }
  if (mode != 0) return;
  if (st->depth_sort_active == 1) {
    // An open collection keeps its faces.
    *error = 1;
    return;
  }
  if (st->depth_sort_mode == 1) {
    int make = 0, want = capacity > 0 && capacity <= INT32_MAX ? static_cast<int>(capacity) : 0;
    if (capacity > INT32_MAX) *error = 1;
    if (!*error) dsort_list_control(st, &make, &want, error);
    if (*error) {
      warn(st, 53);
      *error = 1;
      return;
    }
  }
  st->depth_sort_active = 1;
}

// ---- Exported routines -----------------------------------------------------------

int zbfini() {
  GlobalState *st = enter_routine(1, 3, "zbfini");
  if (!st) return 1;
  if (pixelless_device(st->device_code)) {
    warn(st, 40);
    return 1;
  }
  int error = 0;
  zbuf_control(st, 0, &error);
  return error;
}

namespace {
void zbuffer_entry(const char *name, int mode) {
  GlobalState *st = enter_routine(1, 3, name);
  if (!st) return;
  int error = 0;
  zbuf_control(st, mode, &error);
}
}  // namespace

void zbffin() { zbuffer_entry("zbffin", 1); }
void zbfres() { zbuffer_entry("zbfres", 2); }
void zbfers() { zbuffer_entry("zbfers", 3); }

void zbfmod(const char *opt) {
  GlobalState *st = enter_query("zbfmod");
  if (!st) return;
  const int k = match_keyword(st, opt, "OFF +ON  ", 2);
  if (k > 0) st->zbuffer_depth_mode = static_cast<uint8_t>(k - 1);
}

void zbfscl(double factor) {
  GlobalState *st = enter_query("zbfscl");
  if (!st) return;
  if (!(factor >= 1.0 && factor <= 10.0)) {
    warn(st, 2);
    return;
  }
  st->zbuffer_resolution_factor = factor;
}

int dbfini() {
  GlobalState *st = enter_routine(1, 3, "dbfini");
  if (!st) return 1;
  if (st->depth_sort_active == 1) {
    warn_message(st, 120, "Depth buffer is already in use");
    return 1;
  }
  int error = 0;
  dsort_control(st, 0, 0, &error);
  return error;
}

void dbffin() {
  GlobalState *st = enter_routine(1, 3, "dbffin");
  if (!st) return;
  if (st->depth_sort_active == 0) {
    warn_message(st, 115, "No initialization of depth buffer");
    return;
  }
  int error = 0;
  dsort_control(st, 1, 0, &error);
}

void dbfmod(const char *opt) {
  GlobalState *st = enter_query("dbfmod");
  if (!st) return;
  const int k = match_keyword(st, opt, "OFF +ON  ", 2);
  if (k > 0) st->depth_sort_mode = static_cast<uint8_t>(k - 1);
}
