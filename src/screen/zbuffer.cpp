// The depth buffer of the back-end record and the depth-tested line.  The
// software path serves the in-memory raster (the raster devices themselves
// and the page image of PostScript and PDF) and the pixel buffer that image
// mode holds for a graphics window; OpenGL windows use their own depth test.
#include "screen/zbuffer.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "draw/output_record.h"
#include "raster/raster.h"
#include "raster/raster_internal.h"
#include "screen/screen.h"

namespace {

constexpr float kClearedDepth = 2.0f;

bool raster_device(const int *device_code) { return *device_code > 100; }

void fill_depths(OutputRecord *r) {
  const size_t n = static_cast<size_t>(r->zbuffer_width) * static_cast<size_t>(r->zbuffer_height);
  for (size_t i = 0; i < n; ++i) r->zbuffer[i] = kClearedDepth;
}

// The pixel of a coordinate: plus 0.5, truncated toward zero (held inside
// the int range).
int pixel_of(double v) { return raster::clamp_trunc(v + 0.5); }

struct LinePen {
  OutputRecord *r;
  raster::Box box;
  uint8_t rgb[3];
  int index;
  double epsilon;
  bool depth;
  bool screen;
};

// The clip rectangle within what the target has: the raster, or the
// window's drawing area and pixel buffer.
raster::Box target_box(const OutputRecord *r, bool screen) {
  if (!screen) return raster::clip_box(r);
  int b[4];
  scr_pixel_box(r, b);
  return raster::Box{b[0], b[1], b[2], b[3]};
}

// The OpenGL window's own depth test serves it, not the software buffer.
bool opengl_depth(const OutputRecord *r) { return r && r->opengl && r->draw_target != 2; }

void plot(const LinePen &p, int c, int row, double z) {
  if (!p.box.contains(c, row)) return;
  OutputRecord *r = p.r;
  float *stored = nullptr;
  if (p.depth) {
    if (c >= r->zbuffer_width || row >= r->zbuffer_height) return;
    stored = r->zbuffer + static_cast<size_t>(row) * static_cast<size_t>(r->zbuffer_width) + static_cast<size_t>(c);
    if (!(static_cast<double>(*stored) >= z - p.epsilon)) return;
  }
  if (p.screen) {
    scr_store_rgb(r, c, row, p.rgb[0], p.rgb[1], p.rgb[2]);
    if (stored) *stored = static_cast<float>(z);
    return;
  }
  uint8_t *px = raster::pixel_at(r, c, row);
  if (r->four_bytes_per_pixel) {
    px[0] = p.rgb[0];
    px[1] = p.rgb[1];
    px[2] = p.rgb[2];
    px[3] = r->alpha;
  } else {
    px[0] = static_cast<uint8_t>(p.index);
  }
  if (stored) *stored = static_cast<float>(z);
}

// Steps along the major axis from (a0, b0) to (a1, b1), a the major
// coordinate; rows outside the box are stepped over without a loop.
void step_line(const LinePen &p, bool steep, double a0, double b0, double z0, double a1, double b1, double z1) {
  const int first = pixel_of(a0), last = pixel_of(a1);
  const int64_t n = int64_t{last} - first;
  const double db = n != 0 ? (b1 - b0) / static_cast<double>(n) : 0.0;
  const double dz = n != 0 ? (z1 - z0) / static_cast<double>(n) : 0.0;
  const int lo = steep ? p.box.y0 : p.box.x0, hi = steep ? p.box.y1 : p.box.x1;
  int64_t k = lo > first ? int64_t{lo} - first : 0;
  const int64_t end = hi < last ? int64_t{hi} - first : n;
  double b = b0 + static_cast<double>(k) * db, z = z0 + static_cast<double>(k) * dz;
  for (; k <= end; ++k) {
    const int major = static_cast<int>(first + k), minor = pixel_of(b);
    if (steep)
      plot(p, minor, major, z);
    else
      plot(p, major, minor, z);
    b += db;
    z += dz;
  }
}

}  // namespace

void scr_zbuffer_control(GlobalState *st, const int *op, const int *device_code, int *status) {
  *status = 0;
  OutputRecord *r = st->output_record;
  if (opengl_depth(r)) {
    scr_gl_depth_control(st, *op);
    return;
  }
  if (*op < 0 || *op > 3) return;
  const bool on = r && r->depth_test_on;
  if (*op == 0) {
    if (on) {
      *status = 2;
      return;
    }
    if (!r) {
      *status = 1;
      return;
    }
    const int64_t w = r->area_width > 0 ? r->area_width : 0, h = r->area_height > 0 ? r->area_height : 0;
    const int64_t n = w * h;
    // A buffer beyond the 32-bit pixel count of the back end cannot be had.
    float *buffer = n > 0 && n <= INT32_MAX ? static_cast<float *>(std::calloc(static_cast<size_t>(n), sizeof(float)))
                                            : nullptr;
    if (!buffer) {
      *status = 1;
      return;
    }
    r->zbuffer = buffer;
    r->zbuffer_width = static_cast<int32_t>(w);
    r->zbuffer_height = static_cast<int32_t>(h);
    r->depth_test_on = 1;
    fill_depths(r);
    return;
  }
  if (!on) {
    *status = 2;
    return;
  }
  switch (*op) {
    case 1:
      std::free(r->zbuffer);
      r->zbuffer = nullptr;
      r->zbuffer_width = r->zbuffer_height = 0;
      r->depth_test_on = 0;
      return;
    case 2:
      fill_depths(r);
      return;
    default:
      if (!raster_device(device_code)) {
        if (r->bits_per_pixel == 16) scr_fill_rect(st, 0, 0, r->area_width, r->area_height, 0);
        else scr_erase_pixel_buffer(r);
        return;
      }
      if (r->current_raster && r->row_bytes > 0 && r->area_height > 0) {
        const size_t bytes = static_cast<size_t>(r->row_bytes) * static_cast<size_t>(r->area_height);
        if (r->white_background && r->four_bytes_per_pixel) {
          std::memset(r->current_raster, 255, bytes);
          for (size_t i = 3; i < bytes; i += 4) r->current_raster[i] = 0;
        } else {
          std::memset(r->current_raster, 0, bytes);
        }
      }
      return;
  }
}

void scr_zbuffer_line(GlobalState *st, const double x[2], const double y[2], const int *colour, const double z[2],
                      const int *device_code) {
  OutputRecord *r = st->output_record;
  if (opengl_depth(r)) {
    scr_gl_zbuffer_line(st, x, y, colour, z);
    return;
  }
  const bool screen = !raster_device(device_code);
  if (screen ? !scr_has_pixels(r) : !raster::has_raster(r)) return;
  LinePen p;
  p.r = r;
  p.screen = screen;
  p.box = target_box(r, screen);
  const int c = *colour;
  if ((c >> 24) == 1) {
    p.rgb[0] = static_cast<uint8_t>(c & 0xff);
    p.rgb[1] = static_cast<uint8_t>((c >> 8) & 0xff);
    p.rgb[2] = static_cast<uint8_t>((c >> 16) & 0xff);
  } else {
    const int i = ((c % 256) + 256) % 256;
    p.rgb[0] = r->red[i];
    p.rgb[1] = r->green[i];
    p.rgb[2] = r->blue[i];
  }
  p.index = r->four_bytes_per_pixel ? 0 : nearest_colour_index(r, p.rgb[0], p.rgb[1], p.rgb[2]);
  p.depth = r->depth_test_on && r->zbuffer;
  p.epsilon = static_cast<double>(r->depth_epsilon);
  if (p.box.empty()) return;
  const int c0 = pixel_of(x[0]), r0 = pixel_of(y[0]), c1 = pixel_of(x[1]), r1 = pixel_of(y[1]);
  if (c0 == c1 && r0 == r1) {
    plot(p, c0, r0, z[0]);
    return;
  }
  if (std::llabs(int64_t{c1} - c0) <= std::llabs(int64_t{r1} - r0)) {
    const int s = y[1] > y[0] ? 0 : 1, e = 1 - s;
    step_line(p, true, y[s], x[s], z[s], y[e], x[e], z[e]);
  } else {
    const int s = x[1] > x[0] ? 0 : 1, e = 1 - s;
    step_line(p, false, x[s], y[s], z[s], x[e], y[e], z[e]);
  }
}
