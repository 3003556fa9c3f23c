// The 3D face output: every filled 3D face is captured for PLY output,
// clipped by the 3D clip mode, projected, and then stored in the depth-sort
// list, rasterised into the z-buffered picture or filled on the device as a
// fan of triangles, and outlined by the surface mesh mode.  The two
// companions draw the edges of a face or crosses at its vertices.
#include "scene3d/face_output.h"

#include "draw/areas.h"
#include "draw/draw.h"
#include "draw/primitives.h"
#include "kernel/kernel.h"
#include "scene3d/scene3d.h"
#include "screen/zbuffer.h"

namespace {

// This one test settles both how a face is coloured (fractions per vertex) and where it goes
// (pixels of the picture instead of device plot coordinates).
bool per_vertex(const GlobalState *st) { return st->zbuffer_active != 0 || st->image_mode_open != 0; }

// An open z-buffer or image takes precedence over an active collection, so a face headed for the
// pixel picture is not stored in the list.
bool collecting(const GlobalState *st) {
  return st->depth_sort_active == 1 && st->depth_sort_mode == 1 && st->zbuffer_active == 0 &&
         st->image_mode_open == 0;
}

// A projected point: plot coordinates and depth from homogeneous ones.
void project(const GlobalState *st, double X, double Y, double Z, double W, double *px, double *py, double *d) {
  *px = st->projection_scale * X / W + st->projection_centre_x;
  *py = -st->projection_scale * Y / W + st->projection_centre_y;
  *d = Z / W;
}

double pixel_factor(const GlobalState *st) { return st->plot_to_pixel_scale * st->zbuffer_image_scale; }

// Plot coordinates with the origin shift already added, to pixels.
void shifted_to_pixel(const GlobalState *st, double qx, double qy, double *x, double *y) {
  const double f = pixel_factor(st);
  // On a turned page the axes swap and x is counted back from the page width: with a width of 2000
  // and a factor of 0.5, (300, 800) becomes pixel (400, 850).
  if (st->page_rotation == 1) {
    *x = qy * f;
    *y = (st->page_width - qx) * f;
  } else {
    *x = qx * f;
    *y = qy * f;
  }
}

// For coordinates still without the origin; draw_points_3d adds the origin itself and so calls
// shifted_to_pixel directly, which avoids adding it twice.
void to_pixel(const GlobalState *st, double px, double py, double *x, double *y) {
  shifted_to_pixel(st, st->origin_x + px, st->origin_y + py, x, y);
}

// The end points must already be in pixels; the depths stay as project gave them.
void zbuffer_line(GlobalState *st, double x0, double y0, double d0, double x1, double y1, double d1, int colour) {
  const double x[2] = {x0, x1}, y[2] = {y0, y1}, z[2] = {d0, d1};
  scr_zbuffer_line(st, x, y, &colour, z, &st->device_code);
}

// The local arrays are not checked here: the caller must have limited n to kFaceCapacity, as
// draw_polygon_3d does first.
void capture_face(GlobalState *st, const double *x, const double *y, const double *z, const double *r,
                  const double *g, const double *b, int n, int colour) {
  double ux[kFaceCapacity], uy[kFaceCapacity], uz[kFaceCapacity];
  double ur[kFaceCapacity], ug[kFaceCapacity], ub[kFaceCapacity];
  for (int i = 0; i < n; ++i) box_to_user_3d(st, x[i], y[i], z[i], &ux[i], &uy[i], &uz[i]);
  // Without usable fractions the one colour word is converted once and given to every vertex.
  if (per_vertex(st) && r && g && b) {
    for (int i = 0; i < n; ++i) {
      ur[i] = r[i];
      ug[i] = g[i];
      ub[i] = b[i];
    }
  } else {
    double fr, fg, fb;
    colour_to_fractions(st, colour, &fr, &fg, &fb);
    for (int i = 0; i < n; ++i) {
      ur[i] = fr;
      ug[i] = fg;
      ub[i] = fb;
    }
  }
  int error = 0;
  ply_add_polygon(st, ux, uy, uz, ur, ug, ub, &n, &error);
  // A failed capture only warns; the face is still drawn.
  if (error) warn(st, 53);
}

}  // namespace

bool project_segment_3d(GlobalState *st, double x[2], double y[2], double z[2], double px[2], double py[2],
                        double d[2]) {
  const int clip = st->clip_mode_3d;
  // Mode 0 cuts in box coordinates before the view transform, mode 1 in homogeneous coordinates
  // after it; with any other mode the segment passes uncut.
  if (clip == 0) {
    int c[3];
    if ((box_outcode_3d(st, x[0], y[0], z[0], &c[0], &c[1], &c[2]) != 0 ||
         box_outcode_3d(st, x[1], y[1], z[1], &c[0], &c[1], &c[2]) != 0) &&
        !clip_line_box_3d(st, x, y, z))
      return false;
  }
  double X[2], Y[2], Z[2], W[2];
  for (int e = 0; e < 2; ++e) apply_view_matrix(st, x[e], y[e], z[e], &X[e], &Y[e], &Z[e], &W[e]);
  // This has to come before project, which divides by W.
  if (clip == 1 && (outside_view_volume(X[0], Y[0], Z[0], W[0]) || outside_view_volume(X[1], Y[1], Z[1], W[1])) &&
      !clip_line_view_volume(X, Y, Z, W))
    return false;
  for (int e = 0; e < 2; ++e) project(st, X[e], Y[e], Z[e], W[e], &px[e], &py[e], &d[e]);
  return true;
}

void plot_to_zbuffer_pixel(const GlobalState *st, double px, double py, double *x, double *y) {
  to_pixel(st, px, py, x, y);
}

void draw_polygon_3d(GlobalState *st, const double *xs, const double *ys, const double *zs, const double *rs,
                     const double *gs, const double *bs, int n, int colour) {
  if (n < 3 || n > kFaceCapacity) return;
  const bool shaded = per_vertex(st) && rs && gs && bs;
  // Captured ahead of clipping, so the collector receives the whole face even where the picture
  // shows only a part or nothing of it.
  if (st->ply_output_on) capture_face(st, xs, ys, zs, rs, gs, bs, n, colour);

  // The face is worked on in copies with room for the clipped polygon.
  double x[kFaceCapacity], y[kFaceCapacity], z[kFaceCapacity];
  // Zeroed because the clipper and the fan copy the colours even when the face has none.
  double r[kFaceCapacity] = {}, g[kFaceCapacity] = {}, b[kFaceCapacity] = {};
  for (int i = 0; i < n; ++i) {
    x[i] = xs[i];
    y[i] = ys[i];
    z[i] = zs[i];
    if (shaded) {
      r[i] = rs[i];
      g[i] = gs[i];
      b[i] = bs[i];
    }
  }
  const int clip = st->clip_mode_3d;
  if (clip == 0) {
    // The box is centred on the origin, so half lengths bound it. It is convex: a face with all
    // its vertices inside needs no clipping.
    const double hx = st->box_length_x / 2.0, hy = st->box_length_y / 2.0, hz = st->box_length_z / 2.0;
    bool outside = false;
    for (int i = 0; i < n && !outside; ++i)
      outside = x[i] < -hx || x[i] > hx || y[i] < -hy || y[i] > hy || z[i] < -hz || z[i] > hz;
    if (outside) {
      n = clip_polygon_box_3d(st, x, y, z, r, g, b, n);
      if (n < 3) return;
    }
  }
  double px[kFaceCapacity], py[kFaceCapacity], d[kFaceCapacity];
  bool dropped = false;
  for (int i = 0; i < n; ++i) {
    double X, Y, Z, W;
    apply_view_matrix(st, x[i], y[i], z[i], &X, &Y, &Z, &W);
    // Unlike a segment, a face is not cut in mode 1: one vertex outside the view volume drops it
    // whole.
    if (clip == 1 && outside_view_volume(X, Y, Z, W)) dropped = true;
    project(st, X, Y, Z, W, &px[i], &py[i], &d[i]);
  }
  if (dropped) return;

  if (collecting(st) && st->depth_sort_list) {
    // The sort key is the mean depth of the vertices: 0.2, 0.4 and 0.6 give 0.4.
    double key = 0;
    for (int i = 0; i < n; ++i) key += d[i];
    key /= n;
    // One value carries either an edge number or an outline colour; when the list is drawn,
    // dsort_outline_is_edge tells which.
    const int outline = st->mesh_edge_only != 0 ? st->mesh_edge_only : st->mesh_colour_front;
    int error = 0;
    dsort_add_polygon(st, px, py, &n, &key, &colour, &outline, &error);
    return;
  }

  const bool zbuffered = per_vertex(st);
  // Converting in place works because to_pixel takes its coordinates by value. From here on px and
  // py are pixels for both the fan and the outline.
  if (zbuffered)
    for (int i = 0; i < n; ++i) to_pixel(st, px[i], py[i], &px[i], &py[i]);

  // The fan (0,1,2), (0,3,2), (0,3,4) ...: vertex j replaces slot 1 when
  // j is odd and slot 2 when it is even.
  double tx[3] = {px[0], px[1], px[2]}, ty[3] = {py[0], py[1], py[2]}, td[3] = {d[0], d[1], d[2]};
  double tr[3] = {r[0], r[1], r[2]}, tg[3] = {g[0], g[1], g[2]}, tb[3] = {b[0], b[1], b[2]};
  // Vertex 0 stays in slot 0 throughout, so the fan covers the face exactly when it is convex.
  for (int j = 2; j < n; ++j) {
    if (j > 2) {
      const int s = (j & 1) ? 1 : 2;
      tx[s] = px[j];
      ty[s] = py[j];
      td[s] = d[j];
      tr[s] = r[j];
      tg[s] = g[j];
      tb[s] = b[j];
    }
    if (zbuffered)
      zbuffer_shaded_triangle(st, tx, ty, td, tr, tg, tb, &st->device_code);
    else
      fill_device_triangle(st, tx, ty, colour);
  }

  const int mesh = st->surface_mesh_mode;
  if (mesh != 1 && mesh != 2) return;
  // 0 outlines the whole face; k from 1 to n draws only the edge from vertex k to the next. With n
  // = 4, k = 2 joins indices 1 and 2, and k = 4 joins 3 back to 0. Other values draw nothing.
  const int k = st->mesh_edge_only;
  const int mc = st->mesh_colour_front;
  if (zbuffered) {
    if (k == 0) {
      for (int i = 0; i + 1 < n; ++i) zbuffer_line(st, px[i], py[i], d[i], px[i + 1], py[i + 1], d[i + 1], mc);
      zbuffer_line(st, px[0], py[0], d[0], px[n - 1], py[n - 1], d[n - 1], mc);
    } else if (k >= 1 && k < n) {
      zbuffer_line(st, px[k - 1], py[k - 1], d[k - 1], px[k], py[k], d[k], mc);
    } else if (k == n) {
      zbuffer_line(st, px[0], py[0], d[0], px[n - 1], py[n - 1], d[n - 1], mc);
    }
    return;
  }
  if (k == 0) {
    set_colour(st, mc);
    polygon_outline(st, px, py, n);
    flush_polyline(st);
  } else if (k >= 1 && k <= n) {
    set_colour(st, mc);
    move_to(st, px[k - 1], py[k - 1]);
    const int e = k == n ? 0 : k;
    dash_line_to(st, px[e], py[e]);
    flush_polyline(st);
  }
}

void draw_polygon_edges_3d(GlobalState *st, const double *x, const double *y, const double *z, int n, int colour) {
  if (n < 1) return;
  // In these modes the stored faces are painted when the collection ends and would cover edges
  // drawn now. Above 2 the stored faces are not painted, so the edges are drawn at once.
  if (collecting(st) && st->surface_mesh_mode <= 2) return;
  const bool zbuffered = per_vertex(st);
  bool coloured = false;
  for (int i = 0; i < n; ++i) {
    const int j = i + 1 < n ? i + 1 : 0;
    // Copies, because project_segment_3d clips its end points in place.
    double ex[2] = {x[i], x[j]}, ey[2] = {y[i], y[j]}, ez[2] = {z[i], z[j]};
    double px[2], py[2], d[2];
    // Each edge is clipped alone, so a hidden one does not stop the rest.
    if (!project_segment_3d(st, ex, ey, ez, px, py, d)) continue;
    if (zbuffered) {
      for (int e = 0; e < 2; ++e) to_pixel(st, px[e], py[e], &px[e], &py[e]);
      zbuffer_line(st, px[0], py[0], d[0], px[1], py[1], d[1], colour);
      continue;
    }
    // The colour is set at the first visible edge; a face with none leaves the current colour
    // untouched.
    if (!coloured) {
      if (colour != st->current_colour) set_colour(st, colour);
      coloured = true;
    }
    // Every edge gets its own move, since clipping can leave gaps between neighbours.
    move_to(st, px[0], py[0]);
    dash_line_to(st, px[1], py[1]);
  }
}

void draw_points_3d(GlobalState *st, const double *x, const double *y, const double *z, const int *colours, int n) {
  // Half the cross width, forced odd: a symbol size of 36 gives 7, 40 gives 8 and then 9, and
  // sizes from 0 to 4 give 1.
  int h = st->symbol_size / 5;
  if (h % 2 == 0) ++h;
  const bool zbuffered = per_vertex(st);
  const double hf = h * pixel_factor(st);
  const int clip = st->clip_mode_3d;
  for (int i = 0; i < n; ++i) {
    int c[3];
    // Only the centre is tested, so the arms of a cross near the limit may reach beyond it.
    if (clip == 0 && box_outcode_3d(st, x[i], y[i], z[i], &c[0], &c[1], &c[2]) != 0) continue;
    double X, Y, Z, W;
    apply_view_matrix(st, x[i], y[i], z[i], &X, &Y, &Z, &W);
    if (clip == 1 && outside_view_volume(X, Y, Z, W)) continue;
    double px, py, d;
    project(st, X, Y, Z, W, &px, &py, &d);
    const double qx = st->origin_x + px, qy = st->origin_y + py;
    if (zbuffered) {
      double sx, sy;
      shifted_to_pixel(st, qx, qy, &sx, &sy);
      // Both arms keep the depth of the vertex, so the cross lies parallel to the picture plane.
      zbuffer_line(st, sx - hf, sy, d, sx + hf, sy, d, colours[i]);
      zbuffer_line(st, sx, sy - hf, d, sx, sy + hf, d, colours[i]);
      continue;
    }
    if (colours[i] != st->current_colour) set_colour(st, colours[i]);
    polyline_start(st, qx - h, qy);
    polyline_append(st, qx + h, qy);
    polyline_start(st, qx, qy - h);
    polyline_append(st, qx, qy + h);
  }
}
