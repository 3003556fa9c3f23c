// A caller's list of 3D vertices drawn as faces (triangles, triangle strips
// and fans, quadrilaterals and quadrilateral strips) or as points and lines:
// vtx3d in the current colour or lit, vtxc3d with a colour per vertex,
// vtxn3d lit with a normal per vertex.  Faces go through the 3D face output,
// so hidden surfaces, clipping and the mesh apply as for every face.
#include "draw/areas.h"
#include "draw/draw.h"
#include "draw/figures.h"
#include "kernel/kernel.h"
#include "scene3d/scene3d.h"

namespace {

// Draws a caller's vertex list in three stages. draw_vertex_list checks the output state, turns
// the keyword into a Kind and brackets the drawing with figure transparency. Points and lines then
// go to vertex_list_lines, while the face kinds go to one or two FacePass objects, whose run()
// gathers corners and whose face() culls, colours and emits them. The order of Kind is binding: it
// follows the keyword list, and the kinds from kPoin on are the ones that are not faces. Mesh
// colour, current colour and shade pattern are changed on the way and put back afterwards.
enum Kind { kTria, kTstr, kPoly, kQuad, kQstr, kPoin, kLine, kCurv, kPlin };

// Which of the three routines draws: the face colours and culling differ.
enum Source { kPlain, kColoured, kNormals };

// Borrows the caller's arrays without copying them, so they must stay valid for the whole call.
// Arrays that a routine does not take are null.
struct VertexList {
  const double *x, *y, *z;
  const int *ic;                  // vtxc3d
  const double *xn, *yn, *zn;     // vtxn3d
  int n;
};

// A listed vertex in box coordinates with its colour fractions and normal.
struct Vertex {
  // The colour fractions are filled only for kColoured and the normal only for kNormals; otherwise
  // they stay zero.
  double x, y, z, r, g, b, nx, ny, nz;
};

// One pass over the list for one side of the faces. The constructor changes drawing state that the
// destructor puts back, so draw_vertex_list uses it as a temporary that ends with its statement,
// before the materials are swapped back.
class FacePass {
 public:
  FacePass(GlobalState *st, const VertexList &v, Kind kind, Source source, int back)
      : st_(st), v_(v), kind_(kind), source_(source), back_(back) {
    corners_ = kind == kQuad || kind == kQstr ? 4 : 3;
    colour_ = st->current_colour;
    mesh_front_ = st->mesh_colour_front;
    // A mesh colour of -1 follows the current colour; it is resolved for the length of the pass,
    // and the destructor brings the -1 back.
    if (st->mesh_colour_front == -1) st->mesh_colour_front = st->current_colour;
    const int mesh = st->surface_mesh_mode;
    const bool lit = st->lighting_on == 1;
    // The prepared colour is needed only where face() uses it. Lit faces with a mesh mode other
    // than 2 get their colour per face, and unlit modes 3 and 4 of uncoloured lists draw with the
    // mesh colour.
    const bool prepare = source == kColoured ? !lit || mesh == 2 : mesh == 2 || (!lit && mesh <= 1);
    if (prepare) set_face_colour(st, &face_colour_, fr_, fg_, fb_, corners_);
  }
  ~FacePass() {
    set_colour(st_, colour_);
    st_->mesh_colour_front = mesh_front_;
  }
  // A copy would run the restoring destructor a second time.
  FacePass(const FacePass &) = delete;
  FacePass &operator=(const FacePass &) = delete;

  void run() {
    Vertex slot[4];
    for (int i = 0; i < v_.n; ++i) {
      const Vertex p = vertex(i);
      switch (kind_) {
        case kTria:
        case kQuad:
          slot[i % corners_] = p;
          // Draws when a group is full, for quadrilaterals at i = 3, 7, 11; an incomplete last
          // group is dropped. With triangles slot[3] is never filled, which is harmless because
          // face() reads only corners_ vertices.
          if (i % corners_ == corners_ - 1) face(slot[0], slot[1], slot[2], slot[3]);
          break;
        case kTstr:
          // (P0, P1, P2), (P2, P1, P3), (P2, P3, P4), (P4, P3, P5) ...: every
          // triangle keeps the orientation of the first.
          if (i < 3) {
            slot[i] = p;
          } else {
            // The replaced corner alternates. At i = 3 P2 moves to slot 0, giving (P2, P1, P3); at
            // i = 4 P3 moves to slot 1, giving (P2, P3, P4).
            slot[i % 2 == 1 ? 0 : 1] = slot[2];
            slot[2] = p;
          }
          if (i >= 2) face(slot[0], slot[1], slot[2], slot[3]);
          break;
        case kPoly:
          if (i < 2) {
            slot[i] = p;
            break;
          }
          // P0 stays in slot 0 as the hub of the fan: i = 3 draws (P0, P2, P3).
          if (i > 2) slot[1] = slot[2];
          slot[2] = p;
          face(slot[0], slot[1], slot[2], slot[3]);
          break;
        default:  // kQstr: (P0, P1, P3, P2), (P2, P3, P5, P4) ..., one per new pair
          if (i < 2) {
            slot[i] = p;
          } else if (i % 2 == 0) {
            slot[2] = p;
          } else {
            // The new vertex goes before slot[2] so that the corners run around the outline; in
            // list order the sides would cross. The pair P2, P3 then becomes the leading edge of
            // the next face.
            face(slot[0], slot[1], p, slot[2]);
            slot[0] = slot[2];
            slot[1] = p;
          }
          break;
      }
    }
  }

 private:
  Vertex vertex(int i) const {
    Vertex p{v_.x[i], v_.y[i], v_.z[i], 0, 0, 0, 0, 0, 0};
    user_points_to_box_transformed(st_, &p.x, &p.y, &p.z, 1);
    if (source_ == kColoured) colour_to_fractions(st_, v_.ic[i], &p.r, &p.g, &p.b);
    if (source_ == kNormals) {
      p.nx = v_.xn[i];
      p.ny = v_.yn[i];
      p.nz = v_.zn[i];
    }
    return p;
  }

  void face(const Vertex &a, const Vertex &b, const Vertex &c, const Vertex &d) {
    const Vertex *corner[4] = {&a, &b, &c, &d};
    const int m = corners_;
    double x[kFaceCapacity], y[kFaceCapacity], z[kFaceCapacity];
    double r[kFaceCapacity], g[kFaceCapacity], bl[kFaceCapacity];
    for (int k = 0; k < m; ++k) {
      x[k] = corner[k]->x;
      y[k] = corner[k]->y;
      z[k] = corner[k]->z;
      // Copied afresh for each face, because the lighting and colouring below overwrite these
      // arrays.
      r[k] = fr_[k];
      g[k] = fg_[k];
      bl[k] = fb_[k];
    }
    const int cull = st_->cull_mode;
    // A face whose side equals the cull mode is dropped. Coloured lists skip the test when the
    // mode is 0; the other two make it in any case.
    if (source_ != kColoured || cull != 0) {
      if (face_side(st_, x, y, z, source_ == kColoured ? 0 : back_) == cull) return;
    }
    const int mesh = st_->surface_mesh_mode;
    const bool lit = st_->lighting_on == 1;
    int colour = face_colour_;
    if (source_ != kColoured && !lit && (mesh == 3 || mesh == 4)) {
      // Unlit edges and corners, as the other face producers draw them.
      if (mesh == 3) {
        draw_polygon_edges_3d(st_, x, y, z, m, st_->mesh_colour_front);
      } else {
        // The point output takes a colour per point, so the one mesh colour is repeated for up to
        // four corners.
        const int colours[4] = {st_->mesh_colour_front, st_->mesh_colour_front, st_->mesh_colour_front,
                                st_->mesh_colour_front};
        draw_points_3d(st_, x, y, z, colours, m);
      }
      return;
    }
    if (mesh != 2) {
      if (source_ == kPlain && lit) {
        light_face_flat(st_, x, y, z, r, g, bl, m, &colour, back_);
      } else if (source_ == kNormals && lit) {
        for (int k = 0; k < m; ++k) {
          // The back pass lights the other side, so a normal (0, 0, 1) is used as (0, 0, -1).
          const double s = back_ == 1 ? -1.0 : 1.0;
          light_colour(st_, x[k], y[k], z[k], s * corner[k]->nx, s * corner[k]->ny, s * corner[k]->nz, &r[k], &g[k],
                       &bl[k]);
        }
        finish_lit_face(st_, r, g, bl, m, &colour);
      } else if (source_ == kColoured) {
        for (int k = 0; k < m; ++k) {
          r[k] = corner[k]->r;
          g[k] = corner[k]->g;
          bl[k] = corner[k]->b;
        }
        finish_lit_face(st_, r, g, bl, m, &colour);
      }
    }
    draw_polygon_3d(st_, x, y, z, r, g, bl, m, colour);
  }

  GlobalState *st_;
  const VertexList &v_;
  Kind kind_;
  Source source_;
  int back_;
  int corners_;
  int colour_, mesh_front_;
  int face_colour_ = 0;
  double fr_[4] = {}, fg_[4] = {}, fb_[4] = {};
};

// Points and lines, in batches of 100 vertices converted together; a line
// carries the last vertex of a batch over as the first of the next.
void vertex_list_lines(GlobalState *st, const VertexList &v, Kind kind) {
  constexpr int kBatch = 100;
  double x[kBatch], y[kBatch], z[kBatch];
  int colours[kBatch];
  // count is the number of buffered vertices and converted the number of leading ones already in
  // box coordinates. Without the second, a carried vertex would be transformed twice.
  int count = 0, converted = 0;
  double first[3] = {0, 0, 0};
  bool have_first = false;
  const auto segment = [&](int a, int b, int colour) {
    const double sx[2] = {x[a], x[b]}, sy[2] = {y[a], y[b]}, sz[2] = {z[a], z[b]};
    draw_polygon_edges_3d(st, sx, sy, sz, 2, colour);
  };
  for (int i = 0; i < v.n; ++i) {
    x[count] = v.x[i];
    y[count] = v.y[i];
    z[count] = v.z[i];
    colours[count] = v.ic ? v.ic[i] : st->current_colour;
    ++count;
    const bool last = i == v.n - 1;
    if (count < kBatch && !last) continue;
    user_points_to_box_transformed(st, x + converted, y + converted, z + converted, count - converted);
    if (kind == kPoin) {
      draw_points_3d(st, x, y, z, colours, count);
      count = converted = 0;
    } else if (kind == kLine) {
      // Each pair is a separate line and an odd last vertex is dropped. No pair is split between
      // batches because kBatch is even.
      for (int k = 0; k + 1 < count; k += 2) segment(k, k + 1, st->current_colour);
      count = converted = 0;
    } else {
      if (!have_first) {
        first[0] = x[0], first[1] = y[0], first[2] = z[0];
        have_first = true;
      }
      // A segment takes the colour of its starting vertex.
      for (int k = 0; k + 1 < count; ++k) segment(k, k + 1, v.ic ? colours[k] : st->current_colour);
      x[0] = x[count - 1], y[0] = y[count - 1], z[0] = z[count - 1];
      colours[0] = colours[count - 1];
      // The carried vertex leaves room for 99 new ones: a curve of 250 vertices is read as 100, 99
      // and 51.
      count = converted = 1;
    }
  }
  // After the last batch index 0 holds the final vertex, so this segment closes the outline in
  // that vertex's colour.
  if (kind == kPlin && have_first) {
    const double sx[2] = {x[0], first[0]}, sy[2] = {y[0], first[1]}, sz[2] = {z[0], first[2]};
    draw_polygon_edges_3d(st, sx, sy, sz, 2, colours[0]);
  }
}

void draw_vertex_list(GlobalState *st, const VertexList &v, const char *copt, Source source) {
  if (check_3d_output(st, 1) != 0) return;
  const int k = match_keyword(st, copt, "TRIA+TSTR+POLY+QUAD+QSTR+POIN+LINE+CURV+PLIN", 9);
  if (k == 0) return;
  const Kind kind = static_cast<Kind>(k - 1);
  if (!v.x || !v.y || !v.z || v.n < 1) return;
  // The early returns all come before this call, so each begin is matched by its end.
  figure_transparency_begin(st);
  if (kind >= kPoin) {
    vertex_list_lines(st, v, kind);
  } else {
    const int pattern = st->shade_pattern;
    if (st->zbuffer_active == 0 && st->image_mode_open == 0) select_shade_pattern(st, 16);
    const int visibility = st->surface_visibility;
    // Visibility 2 draws only the back pass, 3 the back pass and then the front, other values only
    // the front. Coloured lists take a single pass and ignore the setting.
    if (source != kColoured && (visibility == 2 || visibility == 3)) {
      swap_front_back_material(st);
      FacePass(st, v, kind, source, 1).run();
      swap_front_back_material(st);
    }
    if (source == kColoured || visibility != 2) FacePass(st, v, kind, source, 0).run();
    if (st->shade_pattern != pattern) select_shade_pattern(st, pattern);
  }
  figure_transparency_end(st);
}

}  // namespace

void vtx3d(const double *x, const double *y, const double *z, int n, const char *copt) {
  GlobalState *st = enter_routine(3, 3, "vtx3d");
  if (st) draw_vertex_list(st, VertexList{x, y, z, nullptr, nullptr, nullptr, nullptr, n}, copt, kPlain);
}

void vtxc3d(const double *x, const double *y, const double *z, const int *ic, int n, const char *copt) {
  GlobalState *st = enter_routine(3, 3, "vtxc3d");
  if (st && ic) draw_vertex_list(st, VertexList{x, y, z, ic, nullptr, nullptr, nullptr, n}, copt, kColoured);
}

void vtxn3d(const double *x, const double *y, const double *z, const double *xn, const double *yn, const double *zn,
            int n, const char *copt) {
  GlobalState *st = enter_routine(3, 3, "vtxn3d");
  if (st && xn && yn && zn)
    draw_vertex_list(st, VertexList{x, y, z, nullptr, xn, yn, zn, n}, copt, kNormals);
}
