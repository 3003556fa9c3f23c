// The scheme that every shaded surface follows: one call opens what hides
// surfaces for it (a z-buffer for smooth faces, a depth-sorted collection for
// flat ones) unless the caller has, draws a lower and an upper pass as survis
// asks, and closes what it opened.  A pass prepares its colours once, then
// culls, colours and hands over its faces one at a time.
#pragma once

#include <cstdint>

#include "kernel/kernel.h"
#include "kernel/state.h"
#include "scene3d/scene3d.h"

// What a call opened or changed for its duration.
struct SurfaceCall {
  GlobalState *st;
  int pattern;
  bool own_zbuffer, own_dsort;
};
// Opens the hidden-surface output of a call whose passes draw up to
// faces_per_pass faces each (the depth-sorted capacity, doubled for two
// passes); false when it could not be opened (nothing may be drawn then).
bool begin_surface_call(GlobalState *st, int64_t faces_per_pass, SurfaceCall *call);
// Closes what the call opened (drawing a collected list) and gives the
// shading pattern back.
void end_surface_call(const SurfaceCall &call);

// Runs pass(1) between the two exchanges of front and back material unless
// only the upper side is drawn, then pass(0) unless only the lower one is.
template <typename Pass>
void run_surface_passes(GlobalState *st, Pass pass) {
  if (st->surface_visibility != 1) {
    swap_front_back_material(st);
    pass(1);
    swap_front_back_material(st);
  }
  if (st->surface_visibility != 2) pass(0);
}

// One face: box corners with their colour fractions (room for the face
// output's clipping), the user values that colour the corners and one
// colour word.
struct SurfaceFace {
  double x[kFaceCapacity], y[kFaceCapacity], z[kFaceCapacity];
  double r[kFaceCapacity], g[kFaceCapacity], b[kFaceCapacity];
  double c[4];
  int n;
  int colour;
  // True when every corner has a place in the box: a face round a value
  // that is not finite (or has no logarithm) is left out.
  bool finite() const {
    for (int k = 0; k < n; ++k)
      if (!finite_values(x[k], y[k], z[k])) return false;
    return true;
  }
};

// The work round the faces of one pass: the colour, mesh colour and front
// diffuse material are remembered and given back at the end; the face
// colour of unlit faces is prepared once.
class SurfacePass {
 public:
  SurfacePass(GlobalState *st, int corners, int back);
  ~SurfacePass();
  SurfacePass(const SurfacePass &) = delete;
  SurfacePass &operator=(const SurfacePass &) = delete;

  int back() const { return back_; }
  // True when the faces are lit (lighting on, mesh mode not ONLY).
  bool lit() const { return lit_; }
  bool z_colours() const { return st_->zscale_colours_off == 0; }
  // Culling and the mesh modes LINE and POIN: true when the face is done.
  bool handled_without_fill(SurfaceFace &f) const;
  // Colours an unlit face (by the z colours of its corners, or the prepared
  // colour) and draws it.
  void draw_unlit(SurfaceFace &f) const;
  // The lit colour of corner k with the normal (nx, ny, nz), from the z
  // colour of the corner as diffuse material when z colours are on.
  void light_corner(SurfaceFace &f, int k, double nx, double ny, double nz) const;
  // The diffuse material of a corner by its user value (z colours on).
  void set_corner_material(double c) const;
  // Draws a face whose corners are lit: per corner under smooth shading into
  // a z-buffer, else their mean.
  void draw_lit(SurfaceFace &f) const;

 private:
  GlobalState *st_;
  int back_;
  int corners_;
  bool lit_;
  int colour_, mesh_front_;
  double diffuse_[3];
  int face_colour_ = 0;
  double fr_[4] = {}, fg_[4] = {}, fb_[4] = {};
  int point_colours_[4];
};
