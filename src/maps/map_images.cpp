// Georeferenced images: mapimg draws the pixels of a raster file (BMP, GIF,
// PNG, TIFF) into the axis system, usually a map, each pixel as the cell the
// six parameters place it in.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "axes/axes.h"
#include "axes/axis_clipping.h"
#include "draw/draw.h"
#include "draw/primitives.h"
#include "kernel/kernel.h"
#include "maps/maps.h"
#include "raster/file_inclusion.h"
#include "raster/loaded_image.h"

// Reads an image row by row and paints each pixel as a cell between two opposite corners, computed
// from the six parameters and taken through the user-to-plot transform. Cells outside the visible
// cap or the axis range are skipped before they are projected. Clipping, colour, the loaded image
// and the row buffer are all restored or released at the end, so an exit added inside the loops
// must do the same.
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
      // Without cross terms the cell stays an upright rectangle. The half steps centre pixel 0 on
      // p5: with p1 = 0.5 and p5 = 10 it spans 9.75 to 10.25. The corners are sorted below, as a
      // negative step swaps them.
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
        // Only a cell with both corners hidden is dropped; one across the cap's edge is still
        // drawn.
        if (classify_polygon_cap(st, lon, lat, 2) == 1) continue;
      } else if (pseudo_cylindrical) {
        const double cx[4] = {ax, ax, bx, bx}, cy[4] = {ay, by, by, ay};
        // Dropped when all four corners lie beyond the same side of the range.
        if (classify_polygon_window(cx, cy, 4, a[0][0], a[0][1], a[1][0], a[1][1]) == 1) continue;
      }
      user_to_plot(st, ax, ay, &px, &py);
      user_to_plot(st, bx, by, &qx, &qy);
      // Two triangles sharing the diagonal between the projected corners fill the cell.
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
