// Iso-surfaces of a function on a rectilinear 3D grid by marching cubes:
// every cell is triangulated by one of 128 cases (a cell and its complement
// share their triangles); suriso hands the triangles to the 3D face output
// with normals from the gradient of the function, isopts returns them.  A
// cell with a corner value that is not finite has no triangles.
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "draw/areas.h"
#include "draw/draw.h"
#include "kernel/kernel.h"
#include "scene3d/face_output.h"
#include "scene3d/scene3d.h"

namespace {

// Per case: the class of the base configuration, then the edges (1..12) of
// its triangles, three per triangle, 0 in the places left over.
constexpr uint8_t kIsoCases[128][13] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {1, 1, 4, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {1, 1, 2, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {2, 4, 2, 10, 10, 4, 9, 0, 0, 0, 0, 0, 0},
    {1, 2, 3, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {3, 1, 4, 9, 2, 3, 11, 0, 0, 0, 0, 0, 0},
    {2, 1, 3, 11, 11, 1, 10, 0, 0, 0, 0, 0, 0},
    {5, 4, 3, 9, 9, 10, 11, 11, 9, 3, 0, 0, 0},
    {1, 3, 4, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {2, 3, 1, 9, 9, 3, 12, 0, 0, 0, 0, 0, 0},
    {3, 1, 2, 10, 3, 4, 12, 0, 0, 0, 0, 0, 0},
    {5, 3, 2, 12, 12, 9, 10, 10, 12, 2, 0, 0, 0},
    {2, 2, 4, 12, 12, 2, 11, 0, 0, 0, 0, 0, 0},
    {5, 2, 1, 11, 11, 12, 9, 9, 11, 1, 0, 0, 0},
    {5, 1, 4, 10, 10, 11, 12, 12, 10, 4, 0, 0, 0},
    {8, 9, 10, 11, 11, 12, 9, 0, 0, 0, 0, 0, 0},
    {1, 5, 8, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {2, 8, 4, 1, 1, 8, 5, 0, 0, 0, 0, 0, 0},
    {3, 5, 8, 9, 1, 2, 10, 0, 0, 0, 0, 0, 0},
    {5, 5, 10, 8, 2, 4, 8, 2, 10, 8, 0, 0, 0},
    {4, 5, 8, 9, 2, 3, 11, 0, 0, 0, 0, 0, 0},
    {6, 8, 4, 1, 1, 8, 5, 2, 3, 11, 0, 0, 0},
    {6, 1, 3, 11, 11, 1, 10, 5, 8, 9, 0, 0, 0},
    {11, 3, 4, 8, 8, 3, 10, 10, 8, 5, 10, 11, 3},
    {3, 5, 8, 9, 3, 4, 12, 0, 0, 0, 0, 0, 0},
    {5, 8, 12, 5, 5, 1, 3, 3, 5, 12, 0, 0, 0},
    {7, 5, 8, 9, 1, 2, 10, 3, 4, 12, 0, 0, 0},
    {9, 8, 5, 10, 10, 8, 2, 2, 8, 12, 12, 2, 3},
    {6, 2, 4, 12, 12, 2, 11, 5, 8, 9, 0, 0, 0},
    {14, 2, 11, 12, 12, 8, 5, 5, 12, 2, 2, 5, 1},
    {12, 5, 8, 9, 1, 4, 10, 10, 4, 12, 12, 11, 10},
    {5, 10, 11, 12, 12, 8, 10, 10, 5, 8, 0, 0, 0},
    {1, 5, 6, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {3, 1, 4, 9, 5, 6, 10, 0, 0, 0, 0, 0, 0},
    {2, 5, 1, 2, 2, 5, 6, 0, 0, 0, 0, 0, 0},
    {5, 5, 9, 6, 6, 2, 4, 4, 6, 9, 0, 0, 0},
    {3, 5, 6, 10, 2, 3, 11, 0, 0, 0, 0, 0, 0},
    {7, 5, 6, 10, 2, 3, 11, 1, 4, 9, 0, 0, 0},
    {5, 6, 11, 5, 3, 1, 5, 3, 11, 5, 0, 0, 0},
    {9, 5, 6, 11, 11, 5, 3, 3, 5, 9, 9, 3, 4},
    {4, 5, 6, 10, 3, 4, 12, 0, 0, 0, 0, 0, 0},
    {6, 3, 1, 9, 9, 3, 12, 5, 6, 10, 0, 0, 0},
    {6, 5, 1, 2, 2, 5, 6, 3, 4, 12, 0, 0, 0},
    {14, 3, 12, 9, 9, 5, 6, 6, 9, 3, 3, 6, 2},
    {6, 2, 4, 12, 12, 2, 11, 6, 5, 10, 0, 0, 0},
    {12, 6, 5, 10, 2, 1, 11, 11, 1, 9, 9, 12, 11},
    {11, 4, 1, 5, 5, 4, 11, 11, 5, 6, 11, 12, 4},
    {5, 11, 12, 9, 9, 5, 11, 11, 6, 5, 0, 0, 0},
    {2, 8, 6, 10, 10, 8, 9, 0, 0, 0, 0, 0, 0},
    {5, 1, 10, 4, 4, 8, 6, 6, 4, 10, 0, 0, 0},
    {5, 9, 1, 8, 8, 6, 2, 2, 8, 1, 0, 0, 0},
    {8, 2, 4, 8, 8, 6, 2, 0, 0, 0, 0, 0, 0},
    {6, 8, 6, 10, 10, 8, 9, 2, 3, 11, 0, 0, 0},
    {12, 1, 10, 4, 4, 8, 6, 6, 4, 10, 2, 3, 11},
    {14, 11, 6, 8, 8, 9, 1, 1, 8, 11, 11, 1, 3},
    {5, 11, 3, 6, 6, 8, 4, 4, 6, 3, 0, 0, 0},
    {6, 8, 6, 10, 10, 8, 9, 3, 4, 12, 0, 0, 0},
    {11, 10, 6, 8, 8, 10, 3, 3, 8, 12, 3, 1, 10},
    {12, 3, 12, 2, 2, 6, 8, 8, 2, 12, 4, 1, 9},
    {5, 3, 12, 2, 2, 6, 8, 8, 2, 12, 0, 0, 0},
    {10, 2, 4, 12, 12, 2, 11, 8, 6, 10, 10, 8, 9},
    {6, 6, 8, 12, 12, 6, 11, 1, 2, 10, 0, 0, 0},
    {6, 6, 8, 12, 12, 6, 11, 1, 4, 9, 0, 0, 0},
    {2, 6, 8, 12, 12, 6, 11, 0, 0, 0, 0, 0, 0},
    {1, 6, 7, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {4, 1, 4, 9, 6, 7, 11, 0, 0, 0, 0, 0, 0},
    {3, 1, 2, 10, 6, 7, 11, 0, 0, 0, 0, 0, 0},
    {6, 4, 2, 10, 10, 4, 9, 6, 7, 11, 0, 0, 0},
    {2, 6, 2, 3, 3, 6, 7, 0, 0, 0, 0, 0, 0},
    {6, 6, 2, 3, 3, 6, 7, 4, 1, 9, 0, 0, 0},
    {5, 6, 10, 7, 7, 3, 1, 1, 7, 10, 0, 0, 0},
    {14, 4, 9, 10, 10, 6, 7, 7, 10, 4, 4, 7, 3},
    {3, 6, 7, 11, 3, 4, 12, 0, 0, 0, 0, 0, 0},
    {6, 3, 1, 9, 9, 3, 12, 7, 6, 11, 0, 0, 0},
    {7, 6, 7, 11, 3, 4, 12, 1, 2, 10, 0, 0, 0},
    {12, 7, 6, 11, 3, 2, 12, 12, 2, 10, 10, 9, 12},
    {5, 12, 7, 4, 4, 2, 6, 6, 4, 7, 0, 0, 0},
    {11, 1, 2, 6, 6, 1, 12, 12, 6, 7, 12, 9, 1},
    {9, 6, 7, 12, 12, 6, 4, 4, 6, 10, 10, 4, 1},
    {5, 12, 9, 10, 10, 6, 12, 12, 7, 6, 0, 0, 0},
    {3, 5, 8, 9, 6, 7, 11, 0, 0, 0, 0, 0, 0},
    {6, 8, 4, 1, 1, 8, 5, 6, 7, 11, 0, 0, 0},
    {7, 1, 2, 10, 6, 7, 11, 5, 8, 9, 0, 0, 0},
    {12, 10, 5, 2, 2, 4, 8, 8, 2, 5, 6, 7, 11},
    {6, 6, 2, 3, 3, 6, 7, 5, 8, 9, 0, 0, 0},
    {10, 1, 5, 4, 4, 8, 5, 2, 6, 3, 3, 7, 6},
    {12, 9, 8, 1, 1, 3, 7, 7, 1, 8, 5, 6, 10},
    {6, 7, 3, 4, 4, 7, 8, 6, 5, 10, 0, 0, 0},
    {7, 3, 4, 12, 5, 8, 9, 6, 7, 11, 0, 0, 0},
    {12, 6, 11, 5, 3, 1, 5, 3, 11, 5, 7, 8, 12},
    {13, 1, 4, 9, 2, 3, 11, 5, 6, 10, 7, 8, 12},
    {7, 2, 3, 11, 7, 8, 12, 5, 6, 10, 0, 0, 0},
    {12, 7, 12, 6, 4, 2, 6, 4, 12, 6, 8, 5, 9},
    {6, 5, 1, 2, 2, 5, 6, 8, 7, 12, 0, 0, 0},
    {7, 1, 4, 9, 5, 6, 10, 7, 8, 12, 0, 0, 0},
    {3, 5, 6, 10, 7, 8, 12, 0, 0, 0, 0, 0, 0},
    {2, 5, 7, 11, 11, 5, 10, 0, 0, 0, 0, 0, 0},
    {6, 5, 7, 11, 11, 5, 10, 1, 4, 9, 0, 0, 0},
    {5, 2, 11, 1, 1, 5, 7, 7, 1, 11, 0, 0, 0},
    {11, 11, 7, 5, 5, 11, 4, 4, 5, 9, 4, 2, 11},
    {5, 10, 2, 5, 5, 7, 3, 3, 5, 2, 0, 0, 0},
    {12, 9, 4, 3, 3, 7, 5, 5, 3, 9, 1, 2, 10},
    {8, 1, 5, 7, 7, 3, 1, 0, 0, 0, 0, 0, 0},
    {5, 4, 9, 3, 3, 7, 5, 5, 3, 9, 0, 0, 0},
    {6, 5, 7, 11, 11, 5, 10, 3, 4, 12, 0, 0, 0},
    {10, 3, 1, 9, 9, 3, 12, 5, 7, 11, 11, 5, 10},
    {12, 2, 11, 1, 1, 5, 7, 7, 1, 11, 3, 4, 12},
    {6, 7, 5, 9, 9, 7, 12, 2, 3, 11, 0, 0, 0},
    {14, 10, 5, 7, 7, 12, 4, 4, 7, 10, 10, 4, 2},
    {6, 7, 5, 9, 9, 7, 12, 1, 2, 10, 0, 0, 0},
    {5, 12, 4, 7, 7, 5, 1, 1, 7, 4, 0, 0, 0},
    {2, 7, 5, 9, 9, 7, 12, 0, 0, 0, 0, 0, 0},
    {5, 9, 10, 11, 11, 7, 9, 9, 8, 7, 0, 0, 0},
    {14, 1, 10, 11, 11, 7, 8, 8, 11, 1, 1, 8, 4},
    {9, 7, 8, 9, 9, 7, 1, 1, 7, 11, 11, 1, 2},
    {5, 7, 11, 8, 8, 4, 2, 2, 8, 11, 0, 0, 0},
    {11, 2, 3, 7, 7, 2, 9, 9, 7, 8, 9, 10, 2},
    {6, 7, 3, 4, 4, 7, 8, 1, 2, 10, 0, 0, 0},
    {5, 8, 9, 7, 1, 3, 7, 1, 9, 7, 0, 0, 0},
    {2, 7, 3, 4, 4, 7, 8, 0, 0, 0, 0, 0, 0},
    {12, 8, 7, 12, 4, 3, 9, 9, 3, 11, 11, 10, 9},
    {6, 1, 3, 11, 11, 1, 10, 7, 8, 12, 0, 0, 0},
    {7, 7, 8, 12, 1, 4, 9, 2, 3, 11, 0, 0, 0},
    {3, 2, 3, 11, 7, 8, 12, 0, 0, 0, 0, 0, 0},
    {6, 4, 2, 10, 10, 4, 9, 8, 7, 12, 0, 0, 0},
    {4, 7, 8, 12, 1, 2, 10, 0, 0, 0, 0, 0, 0},
    {3, 1, 4, 9, 7, 8, 12, 0, 0, 0, 0, 0, 0},
    {1, 7, 8, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0}
};

constexpr int kClassTriangles[15] = {0, 1, 2, 2, 2, 3, 3, 3, 2, 4, 4, 4, 4, 4, 4};

// Grid offsets of the eight corners of a cell and the corners of its twelve
// edges (start first).
constexpr int kCornerOffset[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                     {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
constexpr int kEdgeCorners[12][2] = {{0, 1}, {1, 2}, {2, 3}, {0, 3}, {4, 5}, {5, 6},
                                     {6, 7}, {4, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
// Per axis the corner pairs along the cell edges of that axis (lower grid
// index first).
constexpr int kAxisPairs[3][4][2] = {{{0, 1}, {3, 2}, {4, 5}, {7, 6}},
                                     {{0, 3}, {1, 2}, {4, 7}, {5, 6}},
                                     {{0, 4}, {1, 5}, {2, 6}, {3, 7}}};

struct IsoGrid {
  const double *x, *y, *z, *w;
  int nx, ny, nz;
  double value(int i, int j, int k) const {
    return w[(static_cast<int64_t>(i) * ny + j) * static_cast<int64_t>(nz) + k];
  }
};

// Corner coordinates (user units), values and gradients of one cell.
struct IsoCell {
  double p[3][8];
  double w[8];
  double g[3][8];
};

// Up to four triangles of a cell: points and normals.
struct IsoTriangles {
  double p[12][3];
  double n[12][3];
};

// True when the eight corner values of a cell are finite: a cell with a NaN
// or an infinity has no triangles.  cell_finite tests a loaded cell,
// corners_finite the cell (i, j, k) of the grid.
bool cell_finite(const IsoCell &c) {
  bool ok = true;
  for (int v = 0; v < 8; v += 2) ok &= finite_values(c.w[v], c.w[v + 1]);
  return ok;
}

bool corners_finite(const IsoGrid &g, int i, int j, int k) {
  const int64_t nz = g.nz, plane = static_cast<int64_t>(g.ny) * nz;
  const double *w = g.w + (i * plane + j * nz + k);
  // The two columns of each x index, two values (k, k + 1) each.
  const double *col[4] = {w, w + nz, w + plane, w + plane + nz};
  bool ok = true;
  for (const double *c : col) ok &= finite_values(c[0], c[1]);
  return ok;
}

void load_cell(const IsoGrid &g, int i, int j, int k, IsoCell *c) {
  for (int v = 0; v < 8; ++v) {
    const int a = i + kCornerOffset[v][0], b = j + kCornerOffset[v][1], d = k + kCornerOffset[v][2];
    c->p[0][v] = g.x[a];
    c->p[1][v] = g.y[b];
    c->p[2][v] = g.z[d];
    c->w[v] = g.value(a, b, d);
  }
}

// The derivative along one axis at grid index q of n: central inside, one-
// sided at the two borders and beside a value that is not finite (the
// neighbour inside the cell always is).
template <typename Value>
double grid_derivative(const double *coord, int n, int q, Value value) {
  int lo = q > 0 ? q - 1 : q, hi = q < n - 1 ? q + 1 : q;
  const double d = (value(hi) - value(lo)) / (coord[hi] - coord[lo]);
  if (std::isfinite(d)) return d;
  if (!std::isfinite(value(lo))) lo = q;
  if (!std::isfinite(value(hi))) hi = q;
  return (value(hi) - value(lo)) / (coord[hi] - coord[lo]);
}

void iso_gradient(const IsoGrid &g, int i, int j, int k, IsoCell *c) {
  for (int v = 0; v < 8; ++v) {
    const int a = i + kCornerOffset[v][0], b = j + kCornerOffset[v][1], d = k + kCornerOffset[v][2];
    c->g[0][v] = grid_derivative(g.x, g.nx, a, [&](int q) { return g.value(q, b, d); });
    c->g[1][v] = grid_derivative(g.y, g.ny, b, [&](int q) { return g.value(a, q, d); });
    c->g[2][v] = grid_derivative(g.z, g.nz, d, [&](int q) { return g.value(a, b, q); });
  }
}

// The axis limits in user values (exponents raised on logarithmic axes), so
// that they compare with the cell's coordinates; smaller first.
void user_limits(const GlobalState *st, double lim[3][2]) {
  const double raw[3][2] = {{st->box_x_start, st->box_x_end},
                            {st->box_y_start, st->box_y_end},
                            {st->box_z_start, st->box_z_end}};
  for (int a = 0; a < 3; ++a) {
    double lo = raw[a][0], hi = raw[a][1];
    if (st->axis_log[a] == 1) lo = std::pow(10.0, lo), hi = std::pow(10.0, hi);
    lim[a][0] = lo < hi ? lo : hi;
    lim[a][1] = lo < hi ? hi : lo;
  }
}

// 1 when the cell lies outside the limits; else 0 with the cell shrunk to
// them and the values of moved corners interpolated along the cell edges.
int iso_clip_to_box(const double lim[3][2], IsoCell *c) {
  for (int a = 0; a < 3; ++a) {
    double *coord = c->p[a];
    const bool swap = coord[kAxisPairs[a][0][0]] > coord[kAxisPairs[a][0][1]];
    int nearc[4], farc[4];
    for (int e = 0; e < 4; ++e) {
      nearc[e] = kAxisPairs[a][e][swap ? 1 : 0];
      farc[e] = kAxisPairs[a][e][swap ? 0 : 1];
    }
    double lo = lim[a][0], hi = lim[a][1];
    double near_v = coord[nearc[0]], far_v = coord[farc[0]];
    if (far_v < lo || near_v > hi) return 1;
    if (near_v < lo) {
      const double t = (lo - near_v) / (far_v - near_v);
      for (int e = 0; e < 4; ++e) {
        c->w[nearc[e]] += t * (c->w[farc[e]] - c->w[nearc[e]]);
        coord[nearc[e]] = lo;
      }
      near_v = lo;
    }
    if (far_v > hi) {
      const double t = (hi - near_v) / (far_v - near_v);
      for (int e = 0; e < 4; ++e) {
        c->w[farc[e]] = c->w[nearc[e]] + t * (c->w[farc[e]] - c->w[nearc[e]]);
        coord[farc[e]] = hi;
      }
    }
  }
  return 0;
}

// The case row of the corners below the level (bit v for corner v): a cell
// and its complement share a row.  0 for no triangles.
int case_of(int below) { return below > 127 ? 255 - below : below; }

// The case row of a cell.
int case_index(const double w[8], double level) {
  int index = 0;
  for (int v = 0; v < 8; ++v)
    if (level > w[v]) index |= 1 << v;
  return case_of(index);
}

int case_triangles(int index) { return kClassTriangles[kIsoCases[index][0]]; }

// The level crossing on the edge a-b, component by component of n values;
// a point on a corner (within 1e-35 of the level) is that corner.
void iso_edge_point(const double *a, const double *b, int n, double wa, double wb, double level, double *out) {
  const double da = level - wa, dw = wb - wa;
  if (std::fabs(da) < 1e-35 || std::fabs(dw) < 1e-35) {
    for (int i = 0; i < n; ++i) out[i] = a[i];
  } else if (std::fabs(level - wb) < 1e-35) {
    for (int i = 0; i < n; ++i) out[i] = b[i];
  } else {
    const double t = da / dw;
    for (int i = 0; i < n; ++i) out[i] = a[i] + t * (b[i] - a[i]);
  }
}

// The normal of the surface at the user point p in box coordinates: the
// gradient is a covector, so each component is divided by the axis's
// derivative of box over user coordinate (which holds the point's value on
// a logarithmic axis), then turned by the object matrix's inverse transpose.
void gradient_to_box(const GlobalState *st, const double p[3], const double g[3], double out[3]) {
  const double len[3] = {st->box_length_x, st->box_length_y, st->box_length_z};
  const double span[3] = {st->box_x_end - st->box_x_start, st->box_y_end - st->box_y_start,
                          st->box_z_end - st->box_z_start};
  for (int a = 0; a < 3; ++a) {
    const double factor = span[a] / len[a];
    out[a] = st->axis_log[a] == 1 ? g[a] * factor * p[a] * std::log(10.0) : g[a] * factor;
  }
  if (st->object_matrix_active != 1) return;
  const double *m = st->object_matrix;
  // Rows of the cofactor matrix of the linear part, signed by its determinant.
  const double c[9] = {m[5] * m[10] - m[6] * m[9], m[6] * m[8] - m[4] * m[10], m[4] * m[9] - m[5] * m[8],
                       m[2] * m[9] - m[1] * m[10], m[0] * m[10] - m[2] * m[8], m[1] * m[8] - m[0] * m[9],
                       m[1] * m[6] - m[2] * m[5], m[2] * m[4] - m[0] * m[6], m[0] * m[5] - m[1] * m[4]};
  const double det = m[0] * c[0] + m[1] * c[1] + m[2] * c[2];
  const double s = det < 0 ? -1.0 : 1.0, v[3] = {out[0], out[1], out[2]};
  for (int a = 0; a < 3; ++a) out[a] = s * (c[a] * v[0] + c[3 + a] * v[1] + c[6 + a] * v[2]);
}

// mode 0 points and normals in box coordinates, 1 the count only, 2 points
// in user coordinates.  The number of triangles.
int iso_cell_triangles(GlobalState *st, const IsoCell &c, double level, int mode, IsoTriangles *out) {
  const int index = case_index(c.w, level);
  if (index == 0) return 0;
  const uint8_t *row = kIsoCases[index];
  const int t = case_triangles(index);
  if (mode == 1) return t;
  double ep[12][3], en[12][3];
  bool done[12] = {};
  for (int v = 0; v < 3 * t; ++v) {
    const int e = row[1 + v] - 1;
    if (!done[e]) {
      done[e] = true;
      const int a = kEdgeCorners[e][0], b = kEdgeCorners[e][1];
      const double pa[3] = {c.p[0][a], c.p[1][a], c.p[2][a]}, pb[3] = {c.p[0][b], c.p[1][b], c.p[2][b]};
      iso_edge_point(pa, pb, 3, c.w[a], c.w[b], level, ep[e]);
      if (mode == 0) {
        const double ga[3] = {c.g[0][a], c.g[1][a], c.g[2][a]}, gb[3] = {c.g[0][b], c.g[1][b], c.g[2][b]};
        iso_edge_point(ga, gb, 3, c.w[a], c.w[b], level, en[e]);
      }
    }
    if (mode == 2) {
      for (int i = 0; i < 3; ++i) out->p[v][i] = ep[e][i];
      continue;
    }
    user_to_box_transformed(st, ep[e][0], ep[e][1], ep[e][2], &out->p[v][0], &out->p[v][1], &out->p[v][2]);
    gradient_to_box(st, ep[e], en[e], out->n[v]);
  }
  return t;
}

int check_iso_grid(GlobalState *st, const double *x, int nx, const double *y, int ny, const double *z, int nz) {
  return check_monotonic(st, x, nx) != 0 || check_monotonic(st, y, ny) != 0 || check_monotonic(st, z, nz) != 0;
}

// Calls fn(i, j, k, index) for every cell that the level crosses, in the
// order of the values in memory (x outermost, z innermost), index its case
// row.  Whether each value lies below the level is found once, a plane of
// one x index at a time.  NaN and +Inf count as not below, -Inf as below:
// the caller leaves out the cells with such a corner.  False, with warning
// 53, when there is no memory for it.
template <typename F>
bool for_each_crossed_cell(GlobalState *st, const IsoGrid &g, double level, F fn) {
  const int nx = g.nx, ny = g.ny, nz = g.nz;
  if (nx < 2 || ny < 2 || nz < 2) return true;
  const int64_t plane = static_cast<int64_t>(ny) * nz;
  // Two planes of bytes, each with 8 to spare for the reads below.
  unsigned char *bytes = static_cast<unsigned char *>(std::calloc(static_cast<size_t>(2 * (plane + 8)), 1));
  if (!bytes) {
    warn(st, 53);
    return false;
  }
  unsigned char *at_i = bytes, *at_next = bytes + plane + 8;
  auto below = [&](int i, unsigned char *out) {
    const double *w = g.w + i * plane;
    for (int64_t q = 0; q < plane; ++q) out[q] = level > w[q];
  };
  below(0, at_i);
  for (int i = 0; i + 1 < nx; ++i) {
    below(i + 1, at_next);
    for (int j = 0; j + 1 < ny; ++j) {
      // The corners' columns: (i, j), (i, j + 1), (i + 1, j), (i + 1, j + 1).
      const unsigned char *a = at_i + static_cast<int64_t>(j) * nz, *b = a + nz;
      const unsigned char *c = at_next + static_cast<int64_t>(j) * nz, *d = c + nz;
      for (int k = 0; k + 1 < nz; k += 8) {
        // Eight cells at a time: most have all corners on one side.
        uint64_t v[8];
        std::memcpy(&v[0], a + k, 8);
        std::memcpy(&v[1], a + k + 1, 8);
        std::memcpy(&v[2], b + k, 8);
        std::memcpy(&v[3], b + k + 1, 8);
        std::memcpy(&v[4], c + k, 8);
        std::memcpy(&v[5], c + k + 1, 8);
        std::memcpy(&v[6], d + k, 8);
        std::memcpy(&v[7], d + k + 1, 8);
        uint64_t any = 0, all = ~uint64_t{0};
        for (uint64_t x : v) any |= x, all &= x;
        if (any == all) continue;
        for (int q = k; q < k + 8 && q + 1 < nz; ++q) {
          const int bits = a[q] | c[q] << 1 | d[q] << 2 | b[q] << 3 | a[q + 1] << 4 | c[q + 1] << 5 | d[q + 1] << 6 |
                           b[q + 1] << 7;
          const int index = case_of(bits);
          if (index != 0) fn(i, j, q, index);
        }
      }
    }
    unsigned char *t = at_i;
    at_i = at_next;
    at_next = t;
  }
  std::free(bytes);
  return true;
}

// Per cell along one axis, how the limits meet it (as iso_clip_to_box
// judges): 0 it lies inside them, 1 they cut it, 2 it lies outside.
void axis_cuts(const double *coord, int n, const double lim[2], signed char *cut) {
  for (int q = 0; q + 1 < n; ++q) {
    const bool swap = coord[q] > coord[q + 1];
    const double near_v = swap ? coord[q + 1] : coord[q], far_v = swap ? coord[q] : coord[q + 1];
    cut[q] = far_v < lim[0] || near_v > lim[1] ? 2 : near_v < lim[0] || far_v > lim[1] ? 1 : 0;
  }
}

// Calls fn(i, j, k) for the cells, z outermost, x innermost: every cell
// that the limits do not leave outside, except those they leave whole that
// have no triangles.  fn returns false to stop.  The cells with triangles
// are marked first in the order of the values in memory, which runs across
// this order.  False, with warning 53, when there is no memory for the marks.
template <typename F>
bool for_each_cell(GlobalState *st, const IsoGrid &g, const double lim[3][2], double level, F fn) {
  const int nx = g.nx, ny = g.ny, nz = g.nz;
  if (nx < 2 || ny < 2 || nz < 2) return true;
  const int64_t words = (nx - 1 + 63) / 64, rows = static_cast<int64_t>(ny - 1) * (nz - 1);
  // The marks, rows (k, j) of words; then per cell along x the cuts of the
  // limits as bits (cut, outside), and per cell along each axis as bytes.
  const size_t size = sizeof(uint64_t) * static_cast<size_t>((rows + 2) * words) + static_cast<size_t>(nx + ny + nz);
  uint64_t *marks = static_cast<uint64_t *>(std::calloc(size, 1));
  if (!marks) {
    warn(st, 53);
    return false;
  }
  uint64_t *cut_x_bits = marks + rows * words, *out_x_bits = cut_x_bits + words;
  signed char *cut_x = reinterpret_cast<signed char *>(out_x_bits + words), *cut_y = cut_x + nx, *cut_z = cut_y + ny;
  axis_cuts(g.x, nx, lim[0], cut_x);
  axis_cuts(g.y, ny, lim[1], cut_y);
  axis_cuts(g.z, nz, lim[2], cut_z);
  for (int i = 0; i + 1 < nx; ++i) {
    if (cut_x[i] == 1) cut_x_bits[i >> 6] |= uint64_t{1} << (i & 63);
    if (cut_x[i] == 2) out_x_bits[i >> 6] |= uint64_t{1} << (i & 63);
  }
  if (!for_each_crossed_cell(st, g, level, [&](int i, int j, int k, int) {
        marks[(static_cast<int64_t>(k) * (ny - 1) + j) * words + (i >> 6)] |= uint64_t{1} << (i & 63);
      })) {
    std::free(marks);
    return false;
  }
  bool going = true;
  for (int k = 0; k + 1 < nz && going; ++k) {
    if (cut_z[k] == 2) continue;
    for (int j = 0; j + 1 < ny && going; ++j) {
      if (cut_y[j] == 2) continue;
      if ((cut_z[k] | cut_y[j]) != 0) {
        // The limits cut the whole row: every cell may gain triangles.
        for (int i = 0; i + 1 < nx && going; ++i)
          if (cut_x[i] != 2) going = fn(i, j, k);
        continue;
      }
      const uint64_t *row = marks + (static_cast<int64_t>(k) * (ny - 1) + j) * words;
      for (int64_t q = 0; q < words && going; ++q) {
        for (uint64_t m = (row[q] | cut_x_bits[q]) & ~out_x_bits[q]; m != 0 && going; m &= m - 1)
          going = fn(static_cast<int>(q * 64 + __builtin_ctzll(m)), j, k);
      }
    }
  }
  std::free(marks);
  return true;
}

int64_t iso_cell_points(GlobalState *st, const IsoGrid &g, double level) {
  int64_t count = 0;
  for_each_crossed_cell(st, g, level, [&](int i, int j, int k, int index) {
    if (corners_finite(g, i, j, k)) count += case_triangles(index);
  });
  return count;
}

void lit_fractions(GlobalState *st, const IsoTriangles &t, int v0, double *r, double *g, double *b) {
  for (int v = 0; v < 3; ++v) {
    double n[3] = {t.n[v0 + v][0], t.n[v0 + v][1], t.n[v0 + v][2]};
    const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (len > 1e-35)
      for (double &q : n) q /= len;
    light_colour(st, t.p[v0 + v][0], t.p[v0 + v][1], t.p[v0 + v][2], n[0], n[1], n[2], &r[v], &g[v], &b[v]);
  }
}

void iso_draw_cells(GlobalState *st, const IsoGrid &g, double level, int back) {
  const int saved_colour = st->current_colour, saved_mesh = st->mesh_colour_front, saved_clip = st->clip_mode_3d;
  if (st->mesh_colour_front == -1) st->mesh_colour_front = st->current_colour;
  const int mesh = st->surface_mesh_mode, mesh_colour = st->mesh_colour_front;
  const int point_colours[3] = {mesh_colour, mesh_colour, mesh_colour};
  const bool lit = st->lighting_on == 1;
  st->internal_coordinates = 1;
  int face_colour = st->current_colour;
  double base_r[3] = {}, base_g[3] = {}, base_b[3] = {};
  if (mesh == 2 || (!lit && (mesh == 0 || mesh == 1))) set_face_colour(st, &face_colour, base_r, base_g, base_b, 3);
  if (lit && st->clip_mode_3d == 0) st->clip_mode_3d = 2;
  const bool per_vertex = st->zbuffer_active != 0 || st->image_mode_open != 0;
  double lim[3][2];
  user_limits(st, lim);
  IsoCell c;
  IsoTriangles tri;
  for_each_cell(st, g, lim, level, [&](int i, int j, int k) {
    load_cell(g, i, j, k, &c);
    if (!cell_finite(c) || iso_clip_to_box(lim, &c) != 0 || case_index(c.w, level) == 0) return true;
    iso_gradient(g, i, j, k, &c);
    const int t = iso_cell_triangles(st, c, level, 0, &tri);
    if (back == 1)
      for (int v = 0; v < 3 * t; ++v)
        for (double &q : tri.n[v]) q = -q;
    for (int f = 0; f < t; ++f) {
      const int v0 = 3 * f;
      const double(*p)[3] = tri.p + v0;
      if (st->cull_mode != 0) {
        double dot = 0;
        for (int a = 0; a < 3; ++a) {
          const double view = (p[0][a] + p[2][a]) / 2 - st->view_point[a];
          dot += view * (tri.n[v0][a] + tri.n[v0 + 1][a] + tri.n[v0 + 2][a]) / 3;
        }
        if ((dot > 0 ? 1 : 2) == st->cull_mode) continue;
      }
      double x[kFaceCapacity], y[kFaceCapacity], z[kFaceCapacity];
      double r[kFaceCapacity], gr[kFaceCapacity], b[kFaceCapacity];
      for (int v = 0; v < 3; ++v) {
        x[v] = p[v][0], y[v] = p[v][1], z[v] = p[v][2];
        r[v] = base_r[v], gr[v] = base_g[v], b[v] = base_b[v];
      }
      if (mesh == 3) {
        draw_polygon_edges_3d(st, x, y, z, 3, mesh_colour);
        continue;
      }
      if (mesh == 4) {
        draw_points_3d(st, x, y, z, point_colours, 3);
        continue;
      }
      int colour = face_colour;
      if (lit && mesh != 2) {
        lit_fractions(st, tri, v0, r, gr, b);
        if (st->smooth_shading == 0) {
          const double ar = (r[0] + r[1] + r[2]) / 3, ag = (gr[0] + gr[1] + gr[2]) / 3,
                       ab = (b[0] + b[1] + b[2]) / 3;
          if (!per_vertex) colour = intrgb(ar, ag, ab);
          for (int v = 0; v < 3; ++v) r[v] = ar, gr[v] = ag, b[v] = ab;
        }
      }
      draw_polygon_3d(st, x, y, z, r, gr, b, 3, colour);
    }
    return true;
  });
  set_colour(st, saved_colour);
  st->mesh_colour_front = saved_mesh;
  st->clip_mode_3d = saved_clip;
  st->internal_coordinates = 0;
}

}  // namespace

void suriso(const double *x, int nx, const double *y, int ny, const double *z, int nz, const double *w,
            double level) {
  GlobalState *st = enter_routine(3, 3, "suriso");
  if (!st || check_3d_output(st, 0) != 0) return;
  if (!x || !y || !z || !w) {
    warn(st, 2);
    return;
  }
  if (check_iso_grid(st, x, nx, y, ny, z, nz)) return;
  const IsoGrid g{x, y, z, w, nx, ny, nz};
  const int pattern = st->shade_pattern;
  bool own_zbuffer = false, own_sort = false;
  int error = 0;
  if (st->smooth_shading == 1) {
    if (st->zbuffer_active == 0) {
      zbuf_control(st, 0, &error);
      if (error != 0) return;
      own_zbuffer = true;
    }
  } else if (st->zbuffer_active == 0 && st->image_mode_open == 0 && st->surface_mesh_mode < 3) {
    if (st->depth_sort_active == 0) {
      dsort_control(st, 0, 0, &error);
      if (error != 0) return;
      own_sort = true;
    }
    select_shade_pattern(st, 16);
  }
  if (st->surface_visibility != 1) {
    swap_front_back_material(st);
    iso_draw_cells(st, g, level, 1);
    swap_front_back_material(st);
  }
  if (st->surface_visibility != 2) iso_draw_cells(st, g, level, 0);
  if (own_zbuffer) zbuf_control(st, 1, &error);
  if (own_sort) dsort_control(st, 1, 0, &error);
  if (st->shade_pattern != pattern) select_shade_pattern(st, pattern);
}

void isopts(const double *x, int nx, const double *y, int ny, const double *z, int nz, const double *w, double level,
            double *xtri, double *ytri, double *ztri, int nmax, int *n) {
  if (n) *n = 0;
  GlobalState *st = enter_routine(3, 3, "isopts");
  if (!st) return;
  if (st->axis_system_kind != 3) {
    warn(st, 35);
    return;
  }
  if (!x || !y || !z || !w || !n || (nmax > 0 && (!xtri || !ytri || !ztri))) {
    warn(st, 2);
    return;
  }
  if (check_iso_grid(st, x, nx, y, ny, z, nz)) return;
  const IsoGrid g{x, y, z, w, nx, ny, nz};
  if (nmax == 0) {
    // A count beyond the int range is held at its end.
    const int64_t count = iso_cell_points(st, g, level);
    *n = count > INT_MAX ? INT_MAX : static_cast<int>(count);
    return;
  }
  double lim[3][2];
  user_limits(st, lim);
  IsoCell c;
  IsoTriangles tri;
  int stored = 0;
  for_each_cell(st, g, lim, level, [&](int i, int j, int k) {
    if (stored >= nmax) return false;
    load_cell(g, i, j, k, &c);
    if (!cell_finite(c) || iso_clip_to_box(lim, &c) != 0) return true;
    const int t = iso_cell_triangles(st, c, level, 2, &tri);
    for (int f = 0; f < t; ++f) {
      double *p[3] = {tri.p[3 * f], tri.p[3 * f + 1], tri.p[3 * f + 2]};
      double bx[3], by[3], bz[3];
      for (int v = 0; v < 3; ++v) user_to_box_transformed(st, p[v][0], p[v][1], p[v][2], &bx[v], &by[v], &bz[v]);
      if (face_side(st, bx, by, bz, 0) == 1) std::swap(p[0], p[2]);
      for (int v = 0; v < 3 && stored < nmax; ++v, ++stored) {
        xtri[stored] = p[v][0];
        ytri[stored] = p[v][1];
        ztri[stored] = p[v][2];
      }
    }
    return true;
  });
  *n = stored;
}
