// Images on a grfini plane: grfimg puts the pixels of a raster file (BMP,
// GIF, PNG, TIFF) pixel by pixel at their projected places on a screen or
// raster device.
#include <cstdint>
#include <cstdlib>

#include "draw/draw.h"
#include "kernel/device_codes.h"
#include "kernel/kernel.h"
#include "raster/file_inclusion.h"
#include "raster/loaded_image.h"
#include "raster/raster.h"
#include "scene3d/scene3d.h"
#include "screen/screen.h"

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
