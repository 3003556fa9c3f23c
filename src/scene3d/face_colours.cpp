// The colour of one 3D face as every face producer picks it: the flat
// colour of the face (current colour, hidden-line background or the surclr
// colour), or the lit colour of its vertices with one face normal or with a
// normal from a centre point per vertex.  Under a z-buffer or in image mode
// the colours are also given as fractions per vertex.
#include <cmath>

#include "draw/draw.h"
#include "kernel/kernel.h"
#include "scene3d/scene3d.h"

namespace {

bool shading_per_vertex(const GlobalState *st) { return st->zbuffer_active != 0 || st->image_mode_open != 0; }

}  // namespace

void finish_lit_face(GlobalState *st, double *r, double *g, double *b, int n, int *colour) {
  const bool fractions = shading_per_vertex(st);
  if (fractions && st->smooth_shading == 1) return;
  double mr = 0, mg = 0, mb = 0;
  for (int i = 0; i < n; ++i) {
    mr += r[i];
    mg += g[i];
    mb += b[i];
  }
  mr /= n;
  mg /= n;
  mb /= n;
  if (!fractions) {
    *colour = intrgb(mr, mg, mb);
    return;
  }
  for (int i = 0; i < n; ++i) {
    r[i] = mr;
    g[i] = mg;
    b[i] = mb;
  }
}

void set_face_colour(GlobalState *st, int *colour, double *r, double *g, double *b, int n) {
  int c = st->current_colour;
  if (st->surface_mesh_mode == 2) {
    c = st->background_index;
    if (shading_per_vertex(st) && st->lighting_on == 1 && st->background_mode == 2) c = c == 0 ? 255 : c == 255 ? 0 : c;
  } else if (st->lighting_on == 0 && st->surface_colours_set == 1 && st->surface_top_colour != -1) {
    c = st->surface_top_colour;
  }
  *colour = c;
  if (!shading_per_vertex(st) || n < 1) return;
  colour_to_fractions(st, c, &r[0], &g[0], &b[0]);
  for (int i = 1; i < n; ++i) {
    r[i] = r[0];
    g[i] = g[0];
    b[i] = b[0];
  }
}

void light_face_flat(GlobalState *st, const double *x, const double *y, const double *z, double *r, double *g,
                     double *b, int n, int *colour, int flip) {
  if (n < 3) return;
  double nx, ny, nz;
  triangle_normal(x[0], y[0], z[0], x[1], y[1], z[1], x[2], y[2], z[2], &nx, &ny, &nz, flip);
  for (int i = 0; i < n; ++i) light_colour(st, x[i], y[i], z[i], nx, ny, nz, &r[i], &g[i], &b[i]);
  finish_lit_face(st, r, g, b, n, colour);
}

void light_face_radial(GlobalState *st, const double *x, const double *y, const double *z, const double *cx,
                       const double *cy, const double *cz, double *r, double *g, double *b, int n, int *colour,
                       int flip) {
  if (n < 1) return;
  for (int i = 0; i < n; ++i) {
    double N[3] = {x[i] - cx[i], y[i] - cy[i], z[i] - cz[i]};
    if (flip == 1)
      for (double &c : N) c = -c;
    const double l = std::sqrt(N[0] * N[0] + N[1] * N[1] + N[2] * N[2]);
    if (l > 1e-30)
      for (double &c : N) c /= l;
    light_colour(st, x[i], y[i], z[i], N[0], N[1], N[2], &r[i], &g[i], &b[i]);
  }
  finish_lit_face(st, r, g, b, n, colour);
}
