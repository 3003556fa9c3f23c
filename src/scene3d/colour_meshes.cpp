// Colour-coded irregular meshes in a colour axis system: quadrilaterals
// given as runs of four points (crvqdr) and triangles given by vertex
// numbers (crvtri), each filled in the colour of its mean z (flat) or with
// the colours of its vertices interpolated across it through a colour-only
// z-buffer (smooth), and outlined as a mesh when surmsh asks for it.
#include "axes/axes.h"
#include "contour/contour.h"
#include "draw/areas.h"
#include "draw/draw.h"
#include "draw/primitives.h"
#include "kernel/kernel.h"
#include "scene3d/scene3d.h"
#include "screen/zbuffer.h"

namespace {

// A plot point as a pixel of the z-buffer's raster.
void plot_to_zbuffer_pixel(const GlobalState *st, double x, double y, int *px, int *py) {
  const double s = st->plot_to_pixel_scale * st->zbuffer_image_scale;
  if (st->page_rotation == 1) {
    *px = device_round((y + st->origin_y) * s);
    *py = device_round((st->page_width - x - st->origin_x) * s);
  } else {
    *px = device_round((x + st->origin_x) * s);
    *py = device_round((y + st->origin_y) * s);
  }
}

void fill_shaded_triangle(GlobalState *st, const double px[3], const double py[3], const int colours[3]) {
  int x[3], y[3];
  for (int k = 0; k < 3; ++k) plot_to_zbuffer_pixel(st, px[k], py[k], &x[k], &y[k]);
  shaded_triangle(st, x, y, colours, &st->device_code);
}

void fill_shaded_quad(GlobalState *st, const double px[4], const double py[4], const int colours[4]) {
  int x[4], y[4];
  for (int k = 0; k < 4; ++k) plot_to_zbuffer_pixel(st, px[k], py[k], &x[k], &y[k]);
  shaded_quad_triangle(st, x, y, colours, 1, &st->device_code);
  shaded_quad_triangle(st, x, y, colours, 2, &st->device_code);
}

// The faces of either routine: face k has corners vertex(k, 0 .. corners-1)
// (0-based point numbers), or none when vertex gives -1.
struct Mesh {
  const double *x, *y, *z;
  int faces, corners;
  const int *i1, *i2, *i3;  // crvtri, 1-based
  int n;
  // The point number of corner a of face k, -1 when it lies outside the points.
  int vertex(int k, int a) const {
    if (corners == 4) return 4 * k + a;
    const int v = (a == 0 ? i1 : a == 1 ? i2 : i3)[k];
    return v >= 1 && v <= n ? v - 1 : -1;
  }
};

// The plot corners of face k; false (after warning 2, once per call) when
// one of its vertex numbers lies outside the points.
bool face_corners(GlobalState *st, const Mesh &mesh, int k, double *px, double *py, int *at, bool *warned) {
  for (int a = 0; a < mesh.corners; ++a) {
    at[a] = mesh.vertex(k, a);
    if (at[a] < 0) {
      if (!*warned) warn_detail_integer(st, 2, (a == 0 ? mesh.i1 : a == 1 ? mesh.i2 : mesh.i3)[k]);
      *warned = true;
      return false;
    }
    user_to_plot(st, mesh.x[at[a]], mesh.y[at[a]], &px[a], &py[a]);
  }
  return true;
}

void colour_mesh(GlobalState *st, const Mesh &mesh) {
  if (st->axis_system_kind == 3) {
    warn(st, 35);
    return;
  }
  const int mesh_mode = st->surface_mesh_mode;
  const bool smooth = st->smooth_shading == 1 && mesh_mode != 2;
  const int saved_depth_mode = st->zbuffer_depth_mode;
  bool own_zbuffer = false;
  if (smooth) {
    const int d = st->device_code;
    if ((d >= 101 && d <= 500) || d >= 701) {
      warn(st, 40);
      return;
    }
    if (st->zbuffer_active == 0) {
      st->zbuffer_depth_mode = 0;
      int error = 0;
      zbuf_control(st, 0, &error);
      if (error != 0) {
        st->zbuffer_depth_mode = saved_depth_mode;
        return;
      }
      own_zbuffer = true;
    }
  }
  st->internal_coordinates = 1;
  st->zbuffer_colour_plot = 1;
  const int colour = st->current_colour;
  set_axis_clipping(st, 0);
  bool warned = false;
  double px[4], py[4];
  int at[4];
  if (mesh_mode != 2) {
    const int pattern = st->shade_pattern;
    select_shade_pattern(st, 16);
    if (!smooth) begin_tile_fill(st);
    for (int k = 0; k < mesh.faces; ++k) {
      if (!face_corners(st, mesh, k, px, py, at, &warned)) continue;
      if (smooth) {
        int colours[4];
        for (int a = 0; a < mesh.corners; ++a) colours[a] = z_to_colour(st, mesh.z[at[a]]);
        if (mesh.corners == 4)
          fill_shaded_quad(st, px, py, colours);
        else
          fill_shaded_triangle(st, px, py, colours);
        continue;
      }
      double sum = 0.0;
      for (int a = 0; a < mesh.corners; ++a) sum += mesh.z[at[a]];
      const int c = z_to_colour(st, sum / mesh.corners);
      fill_device_triangle(st, px, py, c);
      if (mesh.corners == 4) {
        // The second triangle of a quadrilateral: corners 1, 4, 3.
        const double qx[3] = {px[0], px[3], px[2]}, qy[3] = {py[0], py[3], py[2]};
        fill_device_triangle(st, qx, qy, c);
      }
    }
    end_tile_fill(st);
    set_colour(st, colour);
    select_shade_pattern(st, pattern);
  }
  if (own_zbuffer) {
    st->zbuffer_depth_mode = saved_depth_mode;
    int error = 0;
    zbuf_control(st, 1, &error);
  }
  if (mesh_mode >= 1 && mesh_mode <= 3) {
    const bool coloured = st->mesh_colour_front != -1;
    if (coloured) set_colour(st, st->mesh_colour_front);
    for (int k = 0; k < mesh.faces; ++k)
      if (face_corners(st, mesh, k, px, py, at, &warned)) polygon_outline(st, px, py, mesh.corners);
    if (coloured) set_colour(st, colour);
  }
  set_axis_clipping(st, 1);
  st->internal_coordinates = 0;
  st->zbuffer_colour_plot = 0;
  // The page image of the z-buffer covers the frame of the axis system.
  if (smooth && st->frame_thickness != 0 && st->axes_suppressed == 0)
    draw_rectangle_frame(st, st->axis_position_x, st->axis_position_y - st->axis_length[1] + 1, st->axis_length[0],
                         st->axis_length[1], st->frame_thickness, 0);
}

}  // namespace

void crvqdr(const double *x, const double *y, const double *z, int n) {
  GlobalState *st = enter_routine(3, 3, "crvqdr");
  if (!st || !x || !y || !z) return;
  colour_mesh(st, Mesh{x, y, z, n > 0 ? n / 4 : 0, 4, nullptr, nullptr, nullptr, n});
}

void crvtri(const double *x, const double *y, const double *z, int n, const int *i1, const int *i2, const int *i3,
            int ntri) {
  GlobalState *st = enter_routine(3, 3, "crvtri");
  if (!st || !x || !y || !z || !i1 || !i2 || !i3) return;
  colour_mesh(st, Mesh{x, y, z, ntri > 0 ? ntri : 0, 3, i1, i2, i3, n});
}
