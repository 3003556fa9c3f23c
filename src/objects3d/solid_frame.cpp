// The frame shared by every solid: sizes in box units, the scope of a solid
// (solid pattern, clip switch, transparency group) and the emission of its
// faces (colours kept and restored, culling, mesh modes, lighting).
#include <cmath>
#include <cstdint>

#include "draw/areas.h"
#include "draw/draw.h"
#include "kernel/kernel.h"
#include "objects3d/objects3d.h"
#include "raster/raster.h"
#include "scene3d/face_output.h"
#include "scene3d/scene3d.h"

namespace {

// True when a z-buffer is active or image mode is open. SolidScope leaves the shading pattern
// alone in that case.
bool per_vertex_colours(const GlobalState *st) { return st->zbuffer_active != 0 || st->image_mode_open != 0; }

}  // namespace

// Scales by box length per user unit of the chosen axis: with a box length of 2 and an axis from 0
// to 10, size 5 becomes 5 * 2 / 10 = 1. The absolute value gives the same result for an axis from
// 10 to 0 and for a size of -5.
double size_to_box(const GlobalState *st, double size, int axis) {
  const double a = axis == 0 ? st->box_x_start : axis == 1 ? st->box_y_start : st->box_z_start;
  const double e = axis == 0 ? st->box_x_end : axis == 1 ? st->box_y_end : st->box_z_end;
  const double L = axis == 0 ? st->box_length_x : axis == 1 ? st->box_length_y : st->box_length_z;
  return std::fabs(size * L / (e - a));
}

bool mesh_size_ok(GlobalState *st, int m, int n) {
  // Both factors are widened before the product. With m = n = 65536 the count is 4294967296, which
  // does not fit a 32-bit int but compares correctly here and is refused.
  const int64_t faces = static_cast<int64_t>(m) * static_cast<int64_t>(n);
  if (faces > INT32_MAX) {
    warn(st, 53);
    return false;
  }
  return true;
}

// The pattern and clip mode are saved in the initialiser list, before the body can change them.
// The centre may be null for solids that want no clip switch.
SolidScope::SolidScope(GlobalState *st, const double *c, double half)
    : st_(st), pattern_(st->shade_pattern), clip_mode_(st->clip_mode_3d), pattern_changed_(false),
      group_open_(false) {
  if (!per_vertex_colours(st)) {
    select_shade_pattern(st, 16);
    pattern_changed_ = true;
  }
  // Only clip mode 0 is switched; another setting stays as it is. The null and sign tests come
  // first, so c is not read without a centre.
  if (c && half >= 0 && st->clip_mode_3d == 0 && sphere_inside_box(st, c[0], c[1], c[2], half) == 1)
    st->clip_mode_3d = 2;
  // The flag records that a group was really opened, so the destructor does not depend on the
  // transparency settings still being the same.
  if (st->transparency_auto == 1 && st->alpha_value != 255) {
    transparency_group(st, 1);
    group_open_ = true;
  }
}

SolidScope::~SolidScope() {
  // The group is closed first, while the clip mode and pattern of the solid are still in force;
  // then those two are put back.
  if (group_open_) transparency_group(st_, 2);
  st_->clip_mode_3d = clip_mode_;
  if (pattern_changed_) select_shade_pattern(st_, pattern_);
}

MeshEmitter::MeshEmitter(GlobalState *st, int back_pass)
    : st_(st), back_pass_(back_pass), saved_colour_(st->current_colour),
      saved_mesh_colour_(st->mesh_colour_front), lit_(false), face_colour_(st->current_colour) {
  // A mesh colour of -1 follows the current colour. The substitution lasts for this emitter only:
  // the destructor writes the saved -1 back, so a later solid takes up the current colour of its
  // own time.
  if (st->mesh_colour_front == -1) st->mesh_colour_front = st->current_colour;
  for (int &c : point_colours_) c = st->mesh_colour_front;
  const int mode = st->surface_mesh_mode;
  // Mesh mode 2 takes its colours from set_face_colour even with lighting on, so the caller must
  // not light the faces.
  lit_ = st->lighting_on == 1 && mode != 2;
  for (int i = 0; i < 8; ++i) fr_[i] = fg_[i] = fb_[i] = 0.0;
  refresh_face_colour();
}

void MeshEmitter::refresh_face_colour() {
  const int mode = st_->surface_mesh_mode;
  face_colour_ = st_->current_colour;
  // The fractions are refreshed in mode 2, or in modes 0 and 1 without lighting. Otherwise they
  // keep their previous values, since lit faces bring their own and modes 3 and 4 draw with the
  // mesh colour.
  if (mode == 2 || (st_->lighting_on != 1 && (mode == 0 || mode == 1)))
    set_face_colour(st_, &face_colour_, fr_, fg_, fb_, 8);
}

MeshEmitter::~MeshEmitter() {
  set_colour(st_, saved_colour_);
  st_->mesh_colour_front = saved_mesh_colour_;
}

bool MeshEmitter::culled(const double *x, const double *y, const double *z, int side) const {
  if (st_->cull_mode == 0) return false;
  // The pointers are moved on by side, so the test starts at that vertex; side + 2 must stay below
  // the vertex count of the face.
  return face_side(st_, x + side, y + side, z + side, back_pass_) == st_->cull_mode;
}

void MeshEmitter::output(const double *x, const double *y, const double *z, const double *r, const double *g,
                         const double *b, int n, int colour) {
  draw_polygon_3d(st_, x, y, z, r, g, b, n, colour);
}

void MeshEmitter::face(const double *x, const double *y, const double *z, int n, const double *cx, const double *cy,
                       const double *cz, int side) {
  // Culling comes before the choice of mesh mode, so a culled face also loses its edges and
  // points.
  if (culled(x, y, z, side)) return;
  const int mode = st_->surface_mesh_mode;
  if (mode == 3) {
    draw_polygon_edges_3d(st_, x, y, z, n, st_->mesh_colour_front);
    return;
  }
  if (mode == 4) {
    draw_points_3d(st_, x, y, z, point_colours_, n);
    return;
  }
  if (!lit_) {
    output(x, y, z, fr_, fg_, fb_, n, face_colour_);
    return;
  }
  double r[8], g[8], b[8];
  int colour = st_->current_colour;
  // Only cx is tested; cy and cz must be given along with it. The local colour arrays limit n to
  // 8.
  if (cx)
    light_face_radial(st_, x, y, z, cx, cy, cz, r, g, b, n, &colour, back_pass_);
  else
    light_face_flat(st_, x, y, z, r, g, b, n, &colour, back_pass_);
  output(x, y, z, r, g, b, n, colour);
}

void MeshEmitter::lit_face(const double *x, const double *y, const double *z, const double *r, const double *g,
                           const double *b, int n, int colour, int side) {
  if (culled(x, y, z, side)) return;
  const int mode = st_->surface_mesh_mode;
  if (mode == 3) {
    // The caller's fractions and colour are ignored in modes 3 and 4, which use the mesh colour as
    // in face().
    draw_polygon_edges_3d(st_, x, y, z, n, st_->mesh_colour_front);
  } else if (mode == 4) {
    draw_points_3d(st_, x, y, z, point_colours_, n);
  } else {
    output(x, y, z, r, g, b, n, colour);
  }
}
