// Internal interface of the 3D objects: the object transformation, the
// frame shared by every solid (its two passes and the emission of its
// faces), the mesh builders, the tube of 3D curves and the solid symbols.
// The builders work in box coordinates and hand every face to the 3D face
// output; the vector fields build their arrow heads with cylinder_mesh.
#pragma once

#include <cstdint>

#include "kernel/state.h"
#include "scene3d/scene3d.h"

void objects_3d_defaults(GlobalState *st);
// Sets the object matrix to the identity and switches it on, unless it is on.
void object_matrix_identity(GlobalState *st);

// ---- The frame of a solid ------------------------------------------------------------
// A size in user units along axis 0 (x), 1 (y) or 2 (z) in box units (never negative).
double size_to_box(const GlobalState *st, double size, int axis);

// Steps of the solid frame around the builder calls of one solid: the
// solid fill pattern, the clip switch (clipping off while the cube of
// half-size `half` around the box point c lies inside the box; half < 0:
// no switch) and the transparency group; undone by the destructor.
class SolidScope {
 public:
  SolidScope(GlobalState *st, const double *c, double half);
  ~SolidScope();
  SolidScope(const SolidScope &) = delete;
  SolidScope &operator=(const SolidScope &) = delete;

 private:
  GlobalState *st_;
  int pattern_;
  int clip_mode_;
  bool pattern_changed_;
  bool group_open_;
};

// The two passes of a solid by the visibility setting (survis): the inner
// pass (materials exchanged, back_pass 1) for BOTT and BOTH, and also for
// AUTO when the solid is open (open_shell); then the outer pass unless BOTT.
template <class Builder>
void draw_solid_passes(GlobalState *st, bool open_shell, Builder build) {
  const int v = st->surface_visibility;
  if (v == 2 || v == 3 || (v == 0 && open_shell)) {
    swap_front_back_material(st);
    build(1);
    swap_front_back_material(st);
  }
  if (v != 2) build(0);
}

// The builder frame: keeps the current colour and the mesh colour and puts
// them back when it ends, chooses the face colour of unlit faces, and sends
// each placed face to the face output by the mesh mode, culled and lit.
class MeshEmitter {
 public:
  MeshEmitter(GlobalState *st, int back_pass);
  ~MeshEmitter();
  MeshEmitter(const MeshEmitter &) = delete;
  MeshEmitter &operator=(const MeshEmitter &) = delete;

  // One face of n (3..8) placed vertices.  With normal centres (cx, cy, cz,
  // one per vertex) the face is lit radially, without them flat; `side`
  // names the first of the three vertices that the side test uses.
  void face(const double *x, const double *y, const double *z, int n, const double *cx = nullptr,
            const double *cy = nullptr, const double *cz = nullptr, int side = 0);
  // A face lit by the caller (per-vertex fractions, face colour for devices).
  void lit_face(const double *x, const double *y, const double *z, const double *r, const double *g,
                const double *b, int n, int colour, int side = 0);
  // The face colour and vertex fractions again, after the current colour
  // changed (the segment colours of tubes).
  void refresh_face_colour();
  // True when the caller has to light the faces itself.
  bool lit() const { return lit_; }
  int back_pass() const { return back_pass_; }
  int saved_colour() const { return saved_colour_; }

 private:
  bool culled(const double *x, const double *y, const double *z, int side) const;
  void output(const double *x, const double *y, const double *z, const double *r, const double *g, const double *b,
              int n, int colour);

  GlobalState *st_;
  int back_pass_;
  int saved_colour_;
  int saved_mesh_colour_;
  bool lit_;
  int face_colour_;
  double fr_[8], fg_[8], fb_[8];
  int point_colours_[8];
};

// ---- Mesh builders (box coordinates, one call per pass) ------------------------------
void sphere_mesh(GlobalState *st, double cx, double cy, double cz, double radius, int m, int n, int back_pass);
void cone_mesh(GlobalState *st, double cx, double cy, double cz, double r, double hc, double hf, int m, int n,
               int back_pass);
// A shell from the first point to the second: radius r at the first point,
// tapered to a tip exactly at the second point when tapered is 1.  The
// current colour and the mesh colour are unchanged afterwards.
void cylinder_mesh(GlobalState *st, double x1, double y1, double z1, double x2, double y2, double z2, double r,
                   double length, int m, int n, int back_pass, int tapered);
void disk_mesh(GlobalState *st, double cx, double cy, double cz, double r1, double r2, int m, int n, int back_pass);
void pyramid_mesh(GlobalState *st, double cx, double cy, double cz, double a, double hc, double hf, int sides,
                  int back_pass);
void box_mesh(GlobalState *st, double cx, double cy, double cz, double dx, double dy, double dz, int back_pass);
// Angles in radians; m points along the ring, n around the section.
void torus_mesh(GlobalState *st, double cx, double cy, double cz, double r1, double r2, double h, double a1,
                double a2, int m, int n, int back_pass);
void torus_point(double t, double p, double r1, double r2, double h, double *x, double *y, double *z);
// kind 1 tetrahedron, 2 octahedron, 3 dodecahedron, 4 icosahedron.
void platonic_faces(GlobalState *st, double cx, double cy, double cz, double a, int kind, int back_pass);

// The vertex and face tables of the Platonic solids for edge length a:
// the vertex count, and per face its vertex count and indices.
struct PlatonicSolid {
  int vertex_count, face_count, face_size;
  double x[20], y[20], z[20];
  const int *faces;  // face_count x face_size indices
};
void platonic_table(int kind, double a, PlatonicSolid *solid);

// False, after warning 53, when m x n faces of a builder are more than can
// be had; formed in 64 bits.
bool mesh_size_ok(GlobalState *st, int m, int n);

// ---- Tubes and solid symbols ---------------------------------------------------------
// The faces of a tube along the user points: radius count 1 (one radius) or
// n (one per point), colour count 0 (no colours) or n.
void curve_tube_mesh(GlobalState *st, const double *x, const double *y, const double *z, int n, const double *r,
                     int nr, const int *ic, int nc, int back_pass);
// Solid symbol k (modulo 6: cube, tetrahedron, octahedron, dodecahedron,
// icosahedron, sphere; -1 nothing) centred on a box point, both passes.
void solid_symbol_3d(GlobalState *st, int symbol, double x, double y, double z);
// Opens an own z-buffer (smooth shading) or depth-sort list for a 3D curve
// when none is active and selects the solid pattern; 1 after a warning.
int open_curve_buffer(GlobalState *st, int *opened);
void close_curve_buffer(GlobalState *st, int opened);
