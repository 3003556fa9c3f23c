// Single triangles and lines into the hidden-surface machinery: tria3d (a
// one-face surface with culling, material sides, lighting and mesh modes),
// zbftri (a triangle with a colour per vertex into an open z-buffer), zbflin
// (a line depth-tested against the faces drawn), triflc (plot-coordinate
// triangles with smoothly interpolated colours), and the z-buffered line of
// the 3D pen.
#include "draw/areas.h"
#include "draw/draw.h"
#include "kernel/kernel.h"
#include "scene3d/face_output.h"
#include "scene3d/scene3d.h"
#include "screen/screen.h"
#include "screen/zbuffer.h"

namespace {

// True for codes from kDevConsole up to, but not including, kDevPost, and for codes above
// kDevRasterLast; triflc turns these devices away before it touches the z-buffer.
bool pixelless_device(int d) { return (d >= kDevConsole && d < kDevPost) || d > kDevRasterLast; }

// The checks of zbftri and zbflin: a 3D axis system and an open z-buffer.
bool zbuffer_ready(GlobalState *st) {
  if (st->axis_system_kind != 3) {
    warn(st, 35);
    return false;
  }
  // Only the value 1 counts as open here, while tria3d and triflc test for 0.
  if (st->zbuffer_active != 1) {
    warn_message(st, 115, "No initialization of z-buffer");
    return false;
  }
  return true;
}

void screen_option(GlobalState *st, int opcode) {
  int value = 0;
  set_screen_option(st, &opcode, &value);
}

}  // namespace

void zbuf_draw_line_3d(GlobalState *st, double x1, double y1, double z1, double x2, double y2, double z2,
                       int colour) {
  double x[2] = {x1, x2}, y[2] = {y1, y2}, z[2] = {z1, z2}, px[2], py[2], d[2];
  // px, py and d hold nothing usable until the projection succeeds, so a false result has to end
  // the call here.
  if (!project_segment_3d(st, x, y, z, px, py, d)) return;
  for (int e = 0; e < 2; ++e) plot_to_zbuffer_pixel(st, px[e], py[e], &px[e], &py[e]);
  scr_zbuffer_line(st, px, py, &colour, d, &st->device_code);
}

void fill_shaded_triangle_z(GlobalState *st, const double x[3], const double y[3], const int colours[3]) {
  const double f = st->plot_to_pixel_scale * st->zbuffer_image_scale;
  // Each vertex gets depth 0, so depth cannot tell one triangle from another.
  double px[3], py[3], z[3] = {0, 0, 0}, r[3], g[3], b[3];
  for (int i = 0; i < 3; ++i) {
    // On a rotated page, plot y runs along pixel x, and pixel y counts back from the page width.
    // With f = 0.5, page width 2000 and origin 0, the point (300, 400) lands on (200, 850);
    // unrotated it lands on (150, 200).
    if (st->page_rotation == 1) {
      px[i] = (y[i] + st->origin_y) * f;
      py[i] = (st->page_width - x[i] - st->origin_x) * f;
    } else {
      px[i] = (x[i] + st->origin_x) * f;
      py[i] = (y[i] + st->origin_y) * f;
    }
    colour_to_fractions(st, colours[i], &r[i], &g[i], &b[i]);
  }
  zbuffer_shaded_triangle(st, px, py, z, r, g, b, &st->device_code);
}

void tria3d(const double *xray, const double *yray, const double *zray) {
  GlobalState *st = enter_routine(3, 3, "tria3d");
  if (!st || !xray || !yray || !zray) return;
  if (check_3d_output(st, 1) != 0) return;
  // The conversion to box coordinates overwrites its arrays, so the caller's values are copied
  // first; the extra room is for the clipping of the face output.
  double x[kFaceCapacity], y[kFaceCapacity], z[kFaceCapacity];
  double r[kFaceCapacity] = {}, g[kFaceCapacity] = {}, b[kFaceCapacity] = {};
  for (int i = 0; i < 3; ++i) {
    x[i] = xray[i];
    y[i] = yray[i];
    z[i] = zray[i];
  }
  user_points_to_box_transformed(st, x, y, z, 3);
  const int side = face_side(st, x, y, z, 0);
  // face_side gives 1 or 2, so a cull_mode of 0 culls nothing. Returning here is harmless because
  // no state has been changed yet.
  if (side == st->cull_mode) return;
  const bool swapped = side == 1;
  // The colour and lighting steps below work on the front material, so a face of side 1 gets the
  // back material put in its place until the end.
  if (swapped) swap_front_back_material(st);
  const int saved_pattern = st->shade_pattern;
  const bool solid = st->zbuffer_active == 0 && st->image_mode_open == 0;
  if (solid) select_shade_pattern(st, 16);
  // The mesh colour is saved after the exchange and given back before the second one, so the two
  // restores must stay nested in this order.
  const int saved_colour = st->current_colour, saved_mesh = st->mesh_colour_front;
  if (st->mesh_colour_front == -1) st->mesh_colour_front = st->current_colour;
  const int mesh = st->surface_mesh_mode;
  int colour = st->current_colour;
  // Lit faces in mesh modes 0 and 1 skip this and get their colour from light_face_flat below;
  // mode 2 takes this colour even with lighting on.
  if (mesh == 2 || (st->lighting_on == 0 && mesh <= 1)) set_face_colour(st, &colour, r, g, b, 3);
  if (mesh == 3) {
    draw_polygon_edges_3d(st, x, y, z, 3, st->mesh_colour_front);
  } else if (mesh == 4) {
    const int colours[3] = {st->mesh_colour_front, st->mesh_colour_front, st->mesh_colour_front};
    draw_points_3d(st, x, y, z, colours, 3);
  } else {
    if (st->lighting_on == 1 && mesh != 2) light_face_flat(st, x, y, z, r, g, b, 3, &colour, 0);
    draw_polygon_3d(st, x, y, z, r, g, b, 3, colour);
  }
  if (solid) select_shade_pattern(st, saved_pattern);
  set_colour(st, saved_colour);
  st->mesh_colour_front = saved_mesh;
  if (swapped) swap_front_back_material(st);
}

void zbftri(const double *xray, const double *yray, const double *zray, const int *iclr) {
  GlobalState *st = enter_routine(3, 3, "zbftri");
  // The z-buffer check comes before the pointer checks, so a missing z-buffer is reported even
  // when an array is null.
  if (!st || !zbuffer_ready(st) || !xray || !yray || !zray || !iclr) return;
  double x[kFaceCapacity], y[kFaceCapacity], z[kFaceCapacity];
  double r[kFaceCapacity], g[kFaceCapacity], b[kFaceCapacity];
  for (int i = 0; i < 3; ++i) {
    x[i] = xray[i];
    y[i] = yray[i];
    z[i] = zray[i];
    colour_to_fractions(st, iclr[i], &r[i], &g[i], &b[i]);
  }
  user_points_to_box_transformed(st, x, y, z, 3);
  // The colours travel per vertex in r, g and b, so the colour word is just 0.
  draw_polygon_3d(st, x, y, z, r, g, b, 3, 0);
}

void zbflin(double x1, double y1, double z1, double x2, double y2, double z2) {
  GlobalState *st = enter_routine(3, 3, "zbflin");
  if (!st || !zbuffer_ready(st)) return;
  user_to_box_transformed(st, x1, y1, z1, &x1, &y1, &z1);
  user_to_box_transformed(st, x2, y2, z2, &x2, &y2, &z2);
  // Options 17 and 18 bracket the line and must stay paired; zbuf_draw_line_3d may draw nothing,
  // but control still reaches the second one.
  screen_option(st, 17);
  zbuf_draw_line_3d(st, x1, y1, z1, x2, y2, z2, st->current_colour);
  screen_option(st, 18);
}

void triflc(const double *xray, const double *yray, const int *iclr, int n) {
  GlobalState *st = enter_query("triflc");
  if (!st) return;
  if (pixelless_device(st->device_code)) {
    warn(st, 40);
    return;
  }
  if (!xray || !yray || !iclr || n < 3) return;
  const uint8_t saved_mode = st->zbuffer_depth_mode;
  // A z-buffer that the caller opened is used as it stands: its depth mode is left alone and it
  // stays open afterwards.
  const bool own = st->zbuffer_active == 0;
  if (own) {
    // The mode is set before opening, so a failed open has to put it back before leaving.
    st->zbuffer_depth_mode = 0;
    int error = 0;
    zbuf_control(st, 0, &error);
    if (error) {
      st->zbuffer_depth_mode = saved_mode;
      return;
    }
  }
  st->zbuffer_colour_plot = 1;
  const int saved_colour = st->current_colour;
  // Points are taken in separate threes and a remainder is ignored: n = 7 draws the triangles
  // starting at 0 and 3, and the seventh point is unused.
  for (int i = 0; i + 2 < n; i += 3) fill_shaded_triangle_z(st, xray + i, yray + i, iclr + i);
  set_colour(st, saved_colour);
  if (own) {
    st->zbuffer_depth_mode = saved_mode;
    int error = 0;
    zbuf_control(st, 1, &error);
  }
  // Cleared only after the close, so zbuf_control still finds the flag set while it closes the
  // z-buffer.
  st->zbuffer_colour_plot = 0;
}
