// 3D curves: curv3d as lines with symbols or as a tube with solid symbols,
// curv4d as solid symbols coloured by a fourth value, crvt3d as a tube with
// a radius and a colour per point; the 3D pen of strt3d and conn3d; and the
// tube builder with mitred joints.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "axes/axes.h"
#include "contour/contour.h"
#include "draw/areas.h"
#include "draw/draw.h"
#include "draw/primitives.h"
#include "kernel/kernel.h"
#include "objects3d/objects3d.h"
#include "raster/raster.h"
#include "scene3d/face_output.h"
#include "scene3d/scene3d.h"

namespace {

// Draws curves in space as thin lines, as tubes built from faces, or as symbols at the points. The
// three curve routines enter through one shared check of level, axis system and input, open a
// z-buffer or depth sort when faces need one, draw, and then close only what they opened
// themselves. Both kinds of tube come from one builder, which turns neighbouring points into
// segments and joins these at common corners; it runs once per visible side. Drawing settings live
// in the global state, so what a routine changes for its own drawing is put back before it ends.
// The remaining routines move the 3D pen or store the tube radius and side count used later.
bool per_vertex_colours(const GlobalState *st) { return st->zbuffer_active != 0 || st->image_mode_open != 0; }

// What close_curve_buffer has to end: 1 an own z-buffer, 2 an own depth sort.
enum { kNoBuffer = 0, kOwnZbuffer = 1, kOwnDepthSort = 2 };

// A segment of a tube: the orientation of its local frame, its midpoint,
// length and the radii at its two ends.
struct TubeSegment {
  // Three rows of four numbers, in the form transform_points_3x4 takes.
  double M[12];
  double mid[3];
  // The radii belong to local z = 0 and z = length; when they differ, the segment is a piece of a
  // cone.
  double length, r0, r1;
};

// The two ends must differ, since the orientation is derived from their distance; curve_tube_mesh
// keeps them at least epsilon apart. The result is true in every case and the callers do not read
// it.
bool make_segment(double ax, double ay, double az, double bx, double by, double bz, double r0, double r1,
                  TubeSegment *s) {
  s->length = std::sqrt((bx - ax) * (bx - ax) + (by - ay) * (by - ay) + (bz - az) * (bz - az));
  segment_orientation_matrix(ax, ay, az, bx, by, bz, s->length, s->M);
  s->mid[0] = (ax + bx) / 2;
  s->mid[1] = (ay + by) / 2;
  s->mid[2] = (az + bz) / 2;
  s->r0 = r0;
  s->r1 = r1;
  return true;
}

// The generator line of a segment at angle a: placed start and end points.
void generator(GlobalState *st, const TubeSegment &s, double ca, double sa, double p[2][3]) {
  // In the local frame the axis is z, from 0 at the first point to the length at the second. A
  // given angle therefore names the matching generator on neighbouring segments, which is what the
  // mitring relies on.
  double x[2] = {s.r0 * ca, s.r1 * ca}, y[2] = {s.r0 * sa, s.r1 * sa}, z[2] = {0.0, s.length};
  transform_points_3x4(x, y, z, 2, s.M);
  place_primitive_vertices(st, x, y, z, 2, s.mid[0], s.mid[1], s.mid[2]);
  for (int i = 0; i < 2; ++i) {
    p[i][0] = x[i];
    p[i][1] = y[i];
    p[i][2] = z[i];
  }
}

// The order of the two lines matters: the callers pass the earlier segment first, so that both
// sides of a joint ask the same question and get the same corner.
void nearest(const double a[2][3], const double b[2][3], double out[3]) {
  closest_point_on_line(a[0][0], a[0][1], a[0][2], a[1][0], a[1][1], a[1][2], b[0][0], b[0][1], b[0][2], b[1][0],
                        b[1][1], b[1][2], &out[0], &out[1], &out[2]);
}

double distance(const double *a, const double *b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

bool finite_point(const double p[3]) { return finite_values(p[0], p[1], p[2]); }

// The point of a curve whose centre a symbol marks, or false when clipping
// drops it or it has no place (a coordinate that is not finite).
bool symbol_point_visible(GlobalState *st, double x, double y, double z) {
  double b[3];
  user_to_box_transformed(st, x, y, z, &b[0], &b[1], &b[2]);
  // Tested before the clipping, because NaN compares false with any limit and could otherwise pass
  // as a point inside the box.
  if (!finite_point(b)) return false;
  int c[3];
  return st->clip_mode_3d == 2 || box_outcode_3d(st, b[0], b[1], b[2], &c[0], &c[1], &c[2]) == 0;
}

// The passes of a tube: the inner one for BOTT and BOTH, the outer one
// unless BOTT, inside a transparency group under automatic transparency.
template <class Builder>
void tube_passes(GlobalState *st, Builder build) {
  // Opaque drawing (alpha 255) needs no group. The group spans both passes, so inner and outer
  // faces belong to the same one.
  const bool group = st->transparency_auto == 1 && st->alpha_value != 255;
  if (group) transparency_group(st, 1);
  const int v = st->surface_visibility;
  // The inner side goes first, between two swaps of the material. A builder that changes the
  // material must put it back before it returns, or the second swap would carry the change along.
  if (v == 2 || v == 3) {
    swap_front_back_material(st);
    build(1);
    swap_front_back_material(st);
  }
  if (v != 2) build(0);
  if (group) transparency_group(st, 2);
}

// The entry of the 3D curve routines: the level, warning 35 outside a 3D
// axis system, warning 2 with the count below min_points points (or for a
// missing array) and the test of logarithmic axes; null when refused.
// clear_pattern: the legend entry of the curve keeps no pattern.
GlobalState *enter_curve_3d(const char *name, bool clear_pattern, const double *x, const double *y,
                            const double *z, bool arrays_given, int n, int min_points) {
  GlobalState *st = enter_routine(3, 3, name);
  if (!st) return nullptr;
  if (clear_pattern) st->legend_stores_pattern = 0;
  if (st->axis_system_kind != 3) {
    warn(st, 35);
    return nullptr;
  }
  // The count and the pointers are tested before the logarithm check, as that one is handed the
  // arrays.
  if (n < min_points) {
    warn_detail_integer(st, 2, n);
    return nullptr;
  }
  if (!x || !y || !z || !arrays_given) {
    warn(st, 2);
    return nullptr;
  }
  if (check_log_positive_3d(st, x, y, z, n) != 0) return nullptr;
  return st;
}

}  // namespace

// A nonzero result means that nothing was left open, so callers return without closing. On
// success, opened names what this call started; a buffer that was already active is not recorded
// and stays the business of whoever opened it.
int open_curve_buffer(GlobalState *st, int *opened) {
  *opened = kNoBuffer;
  int error = 0;
  if (st->smooth_shading == 1) {
    const int d = st->device_code;
    if ((d >= 101 && d <= 500) || d >= 701) {
      warn(st, 40);
      return 1;
    }
    if (st->zbuffer_active == 0) {
      zbuf_control(st, 0, &error);
      if (error != 0) return 1;
      *opened = kOwnZbuffer;
    }
    return 0;
  }
  // With a z-buffer or raster image already in use, faces go there directly: no depth sort is
  // opened and the shade pattern stays as it was.
  if (per_vertex_colours(st)) return 0;
  if (st->depth_sort_active == 0 && st->surface_mesh_mode != 3 && st->surface_mesh_mode != 4) {
    dsort_control(st, 0, 0, &error);
    if (error != 0) return 1;
    *opened = kOwnDepthSort;
  }
  // The caller's pattern is not saved here, so each curve routine remembers it beforehand and
  // selects it again after the close.
  select_shade_pattern(st, 16);
  return 0;
}

// Ends just what open_curve_buffer reported; with kNoBuffer it does nothing, so callers need no
// test of their own.
void close_curve_buffer(GlobalState *st, int opened) {
  int error = 0;
  if (opened == kOwnZbuffer) zbuf_control(st, 1, &error);
  if (opened == kOwnDepthSort) dsort_control(st, 1, 0, &error);
}

// With nr equal to n each point has its own radius, otherwise r[0] serves for all. The sign of a
// radius is dropped. Colours are optional: ic may be null with nc 0.
void curve_tube_mesh(GlobalState *st, const double *x, const double *y, const double *z, int n, const double *r,
                     int nr, const int *ic, int nc, int back_pass) {
  int sides = st->tube_sides;
  if (sides == 0) {
    double largest = 0.0;
    for (int i = 0; i < nr; ++i) largest = std::fmax(largest, std::fabs(r[i]));
    // An automatic side count grows with the largest radius: 0.125 gives 25 sides, 0.01 gives 2
    // and is raised to 8, 0.5 gives 100 and is cut to 40. The limit of 40 is applied before the
    // conversion, so a huge radius cannot overflow the int.
    sides = static_cast<int>(std::fmin(200.0 * largest, 40.0));
    sides = std::clamp(sides, 8, 40);
  }
  if (!mesh_size_ok(st, n - 1, sides)) return;
  const double dp = 2.0 * st->pi / sides;
  const bool per_point = nr == n;
  MeshEmitter out(st, back_pass);
  double diffuse[3];
  // The loop overwrites the front diffuse colour when lighting is on; this copy goes back at the
  // end.
  for (int c = 0; c < 3; ++c) diffuse[c] = st->material_diffuse[0][c];
  auto radius = [&](int i) { return std::fabs(per_point ? r[i] : r[0]); };
  auto box_point = [&](int i, double p[3]) { user_to_box_3d(st, x[i], y[i], z[i], &p[0], &p[1], &p[2]); };

  TubeSegment prev{}, cur{}, next{};
  bool have_prev = false;
  int i = 1;
  // i is the index of the point where the current segment ends; the segment starts at i - 1.
  while (i < n) {
    if (exceeds_gap_3d(st, x[i], x[i - 1], y[i], y[i - 1], z[i], z[i - 1]) == 1) {
      ++i;
      continue;
    }
    // A segment takes the colour of its starting point, so the colour of the last point is not
    // used. The value -1 stands for the colour the emitter saved.
    if (ic && i - 1 < nc) {
      const int colour = ic[i - 1] == -1 ? out.saved_colour() : ic[i - 1];
      if (out.lit()) {
        colour_to_fractions(st, colour, &st->material_diffuse[0][0], &st->material_diffuse[0][1],
                            &st->material_diffuse[0][2]);
      } else {
        set_colour(st, colour);
        out.refresh_face_colour();
      }
    }
    double a[3], b[3];
    box_point(i - 1, a);
    box_point(i, b);
    // A point that is not finite breaks the tube, as it breaks a line.
    if (!finite_point(a) || !finite_point(b)) {
      have_prev = false;
      ++i;
      continue;
    }
    // Coinciding points give no direction for a segment. The previous segment is kept, so the
    // joint is still formed with the next real one.
    if (distance(a, b) < st->epsilon) {
      ++i;
      continue;
    }
    make_segment(a[0], a[1], a[2], b[0], b[1], b[2], radius(i - 1), radius(i), &cur);
    int j = i + 1;
    double q[3];
    // Looks past points that coincide with b for the next one that gives a direction. For P0, P1,
    // P1, P2 the first segment ends at index 1 and is mitred with the one towards index 3. A point
    // that is not finite also stops the search.
    for (; j < n; ++j) {
      box_point(j, q);
      if (!finite_point(q) || distance(q, b) >= st->epsilon) break;
    }
    // The index test comes first because q is not set when b is the last point.
    const bool have_next = j < n && finite_point(q);
    if (have_next) make_segment(b[0], b[1], b[2], q[0], q[1], q[2], radius(i), radius(j), &next);

    // The axis points of the segment, centres of the lighting normals.
    double ax[2] = {0.0, 0.0}, ay[2] = {0.0, 0.0}, az[2] = {0.0, cur.length};
    transform_points_3x4(ax, ay, az, 2, cur.M);
    place_primitive_vertices(st, ax, ay, az, 2, cur.mid[0], cur.mid[1], cur.mid[2]);
    const double ncx[4] = {ax[0], ax[0], ax[1], ax[1]}, ncy[4] = {ay[0], ay[0], ay[1], ay[1]};
    const double ncz[4] = {az[0], az[0], az[1], az[1]};

    // Corners at the side angles: start and end of each generator, mitred
    // with the previous and the next segment.
    double start[2][3], end[2][3];
    // The end of one segment and the start of the next are both computed from the same two
    // generators in the same order, so neighbouring pieces meet without a crack. At an open end
    // the generator's own end point is used.
    auto corners = [&](double angle, double s[3], double e[3]) {
      const double ca = std::cos(angle), sa = std::sin(angle);
      double g[2][3];
      generator(st, cur, ca, sa, g);
      if (have_prev) {
        double pg[2][3];
        generator(st, prev, ca, sa, pg);
        nearest(pg, g, s);
      } else {
        for (int c = 0; c < 3; ++c) s[c] = g[0][c];
      }
      if (have_next) {
        double ng[2][3];
        generator(st, next, ca, sa, ng);
        nearest(g, ng, e);
      } else {
        for (int c = 0; c < 3; ++c) e[c] = g[1][c];
      }
    };
    corners(0.0, start[1], end[1]);
    for (int k = 0; k < sides; ++k) {
      // The leading edge of one face becomes the trailing edge of the next, so each side angle is
      // computed once.
      for (int c = 0; c < 3; ++c) {
        start[0][c] = start[1][c];
        end[0][c] = end[1][c];
      }
      corners((k + 1) * dp, start[1], end[1]);
      const double fx[4] = {start[0][0], start[1][0], end[1][0], end[0][0]};
      const double fy[4] = {start[0][1], start[1][1], end[1][1], end[0][1]};
      const double fz[4] = {start[0][2], start[1][2], end[1][2], end[0][2]};
      // Vertices run start, start, end, end; the lighting centres are listed in that order too.
      out.face(fx, fy, fz, 4, ncx, ncy, ncz);
    }
    prev = cur;
    have_prev = true;
    // Without a next point the tube ends; past a point that is not finite
    // it starts anew.
    if (j >= n) break;
    // Point j - 1 is b or coincides with it, so the next segment starts where this one stopped. If
    // point j is not finite, the next round clears the previous segment.
    i = j;
  }
  for (int c = 0; c < 3; ++c) st->material_diffuse[0][c] = diffuse[c];
}

// ---- Exported routines -------------------------------------------------------------

void curv3d(const double *x, const double *y, const double *z, int n) {
  GlobalState *st = enter_curve_3d("curv3d", true, x, y, z, true, n, 1);
  if (!st) return;
  KeepRoutineName keep(st);
  const int pattern = st->shade_pattern;
  int opened = kNoBuffer;
  // The buffer is opened before the state below is altered, so a refusal can return with nothing
  // to restore.
  if ((st->tube_curves_3d == 1 || st->solid_symbols_3d == 1) && open_curve_buffer(st, &opened) != 0) return;
  const int check_points = st->check_points;
  st->internal_coordinates = 1;
  CurveCycleSaved saved;
  curve_cycle_begin(st, &saved);
  check_points_in_scaling_3d(st, x, y, z, n);
  st->check_points = 0;

  // Zero draws the line alone, a positive value adds a symbol at every inc-th point, a negative
  // one draws symbols only. With -3 and ten points, symbols stand at indices 0, 3, 6 and 9.
  const int inc = st->marker_increment;
  if (inc != 0) {
    const int curve_colour = st->current_colour;
    const int line_style = st->line_style, dash_length = st->dash_pattern_length;
    int dash[10];
    for (int k = 0; k < 10; ++k) dash[k] = st->dash_pattern[k];
    lintyp(0);
    if (st->marker_colour != -1) set_colour(st, st->marker_colour);
    // Evaluated after open_curve_buffer, so a z-buffer opened for this curve also leads to solid
    // symbols.
    const bool flat = st->solid_symbols_3d != 1 && !per_vertex_colours(st);
    const int step = std::abs(inc);
    for (int i = 0; i < n; i += step) {
      if (!symbol_point_visible(st, x[i], y[i], z[i])) continue;
      if (flat) {
        double bx, by, bz, px, py;
        user_to_box_transformed(st, x[i], y[i], z[i], &bx, &by, &bz);
        abs3pt(bx, by, bz, &px, &py);
        draw_symbol(st, st->curve_symbol, static_cast<int>(px + 0.5), static_cast<int>(py + 0.5));
      } else {
        double bx, by, bz;
        // The solid takes the plain box position, because its builder applies the object matrix
        // when placing the vertices; the flat symbol above has no such step and needs the
        // transformed one.
        user_to_box_3d(st, x[i], y[i], z[i], &bx, &by, &bz);
        solid_symbol_3d(st, st->curve_symbol, bx, by, bz);
      }
    }
    // The length is checked because the copy holds ten entries. The line style is set afterwards,
    // so the saved value has the last word.
    if (dash_length >= 1 && dash_length <= 10) myline(dash, dash_length);
    st->line_style = line_style;
    if (st->current_colour != curve_colour) set_colour(st, curve_colour);
  }

  if (inc >= 0) {
    if (st->curve_interpolation != 0) warn_message(st, 14, "Linear interpolation must be used");
    if (st->tube_curves_3d != 1) {
      // A thick line is drawn as parallel strokes, one per plot unit of thickness and at least
      // one. For t = 4 the offsets are 0, 1, -1 and 2. Dashes restart on each stroke so that they
      // line up.
      int t = static_cast<int>(st->curve_thickness * st->unit_factor + 0.5);
      if (t < 1) t = 1;
      for (int k = 1; k <= t; ++k) {
        const int offset = k % 2 == 0 ? k / 2 : -(k / 2);
        st->parallel_line_offset = offset / st->unit_factor;
        dash_reset(st);
        draw_polyline_3d(st, x, y, z, n);
      }
      flush_polyline(st);
      st->parallel_line_offset = 0.0;
    } else {
      tube_passes(st, [&](int back) {
        curve_tube_mesh(st, x, y, z, n, &st->tube_thickness_3d, 1, nullptr, 0, back);
      });
    }
  }

  // Closed before pattern and point check are restored, so that anything drawn by the close still
  // uses the settings of the curve.
  close_curve_buffer(st, opened);
  if (st->shade_pattern != pattern) select_shade_pattern(st, pattern);
  st->check_points = check_points;
  st->internal_coordinates = 0;
  curve_cycle_end(st, &saved);
}

void curv4d(const double *x, const double *y, const double *z, const double *w, int n) {
  GlobalState *st = enter_curve_3d("curv4d", true, x, y, z, w != nullptr, n, 1);
  if (!st) return;
  if (st->z_colour_scale_on == 1) {
    set_z_scaling(st, st->z_colour_scale_start, st->z_colour_scale_end);
  } else {
    // The range covers the values of all points, including those clipped later. fmin and fmax
    // ignore NaN when the other value is a number.
    double lo = w[0], hi = w[0];
    for (int i = 1; i < n; ++i) {
      lo = std::fmin(lo, w[i]);
      hi = std::fmax(hi, w[i]);
    }
    set_z_scaling(st, lo, hi);
  }
  const int pattern = st->shade_pattern, colour = st->current_colour, visibility = st->surface_visibility;
  // Without an explicit choice both sides of the symbols are drawn; the refusal below has to undo
  // this as well.
  if (visibility == 0) st->surface_visibility = 3;
  double diffuse[2][3];
  for (int f = 0; f < 2; ++f)
    for (int c = 0; c < 3; ++c) diffuse[f][c] = st->material_diffuse[f][c];
  int opened = kNoBuffer;
  if (open_curve_buffer(st, &opened) != 0) {
    st->surface_visibility = visibility;
    return;
  }
  st->internal_coordinates = 1;
  check_points_in_scaling_3d(st, x, y, z, n);
  for (int i = 0; i < n; ++i) {
    if (!symbol_point_visible(st, x[i], y[i], z[i])) continue;
    const int c = z_to_colour(st, w[i]);
    if (st->lighting_on == 1) {
      double fr, fg, fb;
      colour_to_fractions(st, c, &fr, &fg, &fb);
      // Both sides get the colour, since the solid may be drawn from inside and outside.
      for (int f = 0; f < 2; ++f) {
        st->material_diffuse[f][0] = fr;
        st->material_diffuse[f][1] = fg;
        st->material_diffuse[f][2] = fb;
      }
    }
    set_colour(st, c);
    double bx, by, bz;
    user_to_box_3d(st, x[i], y[i], z[i], &bx, &by, &bz);
    solid_symbol_3d(st, st->curve_symbol, bx, by, bz);
  }
  close_curve_buffer(st, opened);
  if (st->current_colour != colour) set_colour(st, colour);
  if (st->shade_pattern != pattern) select_shade_pattern(st, pattern);
  st->surface_visibility = visibility;
  for (int f = 0; f < 2; ++f)
    for (int c = 0; c < 3; ++c) st->material_diffuse[f][c] = diffuse[f][c];
  st->internal_coordinates = 0;
}

// At least two points are needed, as one makes no segment.
void crvt3d(const double *x, const double *y, const double *z, const double *r, const int *ic, int n) {
  GlobalState *st = enter_curve_3d("crvt3d", false, x, y, z, r != nullptr, n, 2);
  if (!st) return;
  const int pattern = st->shade_pattern;
  int opened = kNoBuffer;
  if (open_curve_buffer(st, &opened) != 0) return;
  tube_passes(st, [&](int back) { curve_tube_mesh(st, x, y, z, n, r, n, ic, ic ? n : 0, back); });
  close_curve_buffer(st, opened);
  if (st->shade_pattern != pattern) select_shade_pattern(st, pattern);
}

void strt3d(double x, double y, double z) {
  GlobalState *st = enter_routine(3, 3, "strt3d");
  if (!st) return;
  move_to_3d(st, x, y, z);
}

void conn3d(double x, double y, double z) {
  GlobalState *st = enter_routine(3, 3, "conn3d");
  if (!st) return;
  draw_to_3d(st, x, y, z);
}

void thkc3d(double radius) {
  GlobalState *st = enter_query("thkc3d");
  if (!st) return;
  // Written as a negated test so that NaN is refused along with zero and negative values.
  if (!(radius > 0)) {
    warn(st, 2);
    return;
  }
  st->tube_thickness_3d = radius;
}

void mshcrv(int sides) {
  GlobalState *st = enter_query("mshcrv");
  if (!st) return;
  // Fewer than four sides selects the automatic count of curve_tube_mesh: mshcrv(3) stores 0.
  st->tube_sides = sides >= 4 ? sides : 0;
}
