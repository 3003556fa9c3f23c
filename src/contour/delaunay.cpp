// triang: the Delaunay triangulation of scattered points by the incremental
// circumcircle method, inserting the points in the order of increasing x
// inside an enclosing super-triangle.
//
// The computation runs on the points moved and scaled into the unit box, so
// that the tolerances judge the shape of the data, not its units; the
// tests of a triangle scale with the triangle, so that a dense cloud of
// points is not taken for a collinear one.
// The super-triangle's corners are taken as points at infinity in the three
// directions of the corners the caller receives: a circle through such a
// corner is the half-plane it tends to as the corner moves away.  So no
// triangle of the convex hull is lost to a circle that reaches a corner.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "contour/contour.h"
#include "kernel/kernel.h"
#include "scene3d/scene3d.h"

namespace {

constexpr double kEps = 1e-8;
constexpr double kDegenerate = 1e-14;
constexpr double kCornerFactor = 0.8659999966621399;  // 0.866 in single precision

struct Triangulation {
  const double *ux, *uy;  // unit-box coordinates of the n points
  int n;
  int *i1, *i2, *i3;  // 1-based vertex numbers; n + 1 .. n + 3 are the corners
  int nmax;
  int ntri = 0;
  uint64_t *open = nullptr;  // bit set: the triangle is not yet complete
  int *edge_start = nullptr, *edge_end = nullptr;
  int edge_capacity = 0;

  bool is_open(int t) const { return (open[t >> 6] >> (t & 63)) & 1u; }
  void set_open(int t, bool v) {
    if (v)
      open[t >> 6] |= uint64_t{1} << (t & 63);
    else
      open[t >> 6] &= ~(uint64_t{1} << (t & 63));
  }
  // The next open triangle at slot t or after it, or ntri.
  int next_open(int t) const {
    if (t >= ntri) return ntri;
    int w = t >> 6;
    uint64_t bits = open[w] & (~uint64_t{0} << (t & 63));
    const int words = (ntri + 63) >> 6;
    while (bits == 0) {
      if (++w >= words) return ntri;
      bits = open[w];
    }
    const int found = (w << 6) + __builtin_ctzll(bits);
    return found < ntri ? found : ntri;
  }
  void remove(int t) {
    const int last = ntri - 1;
    i1[t] = i1[last];
    i2[t] = i2[last];
    i3[t] = i3[last];
    set_open(t, is_open(last));
    set_open(last, false);
    ntri = last;
  }
};

// Twice the signed area of (a, b, p): positive when p lies left of a -> b.
inline double orient(double ax, double ay, double bx, double by, double px, double py) {
  return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// Whether p lies inside the circle of a triangle with one or more corners at
// infinity.  Corners come counter-clockwise; numbers above n are corners.
bool inside_ideal_circle(const Triangulation &T, const int c[3], double px, double py) {
  const int n = T.n;
  int ideal = 0;
  for (int k = 0; k < 3; ++k) ideal += c[k] > n;
  if (ideal == 3) return true;
  if (ideal == 1) {
    // The half-plane left of the edge a -> b that follows the corner.
    int k = 0;
    while (c[k] <= n) ++k;
    const int a = c[(k + 1) % 3] - 1, b = c[(k + 2) % 3] - 1;
    const double ax = T.ux[a], ay = T.uy[a], bx = T.ux[b], by = T.uy[b];
    const double o = orient(ax, ay, bx, by, px, py);
    if (o > 0.0) return true;
    if (o < 0.0) return false;
    // On the line: inside only between a and b (on the chord).
    return (px - ax) * (px - bx) + (py - ay) * (py - by) < 0.0;
  }
  // Two corners: the half-plane through the real corner a that faces away
  // from the direction of the third corner.
  int a = 0, missing = n + 1 + n + 2 + n + 3;
  for (int k = 0; k < 3; ++k) {
    if (c[k] <= n)
      a = c[k] - 1;
    else
      missing -= c[k];
  }
  static const double kDirection[3][2] = {{-kCornerFactor, -0.5}, {kCornerFactor, -0.5}, {0.0, 1.0}};
  const double *d = kDirection[missing - n - 1];
  return (px - T.ux[a]) * d[0] + (py - T.uy[a]) * d[1] < 0.0;
}

}  // namespace

void delaunay_triangulate(double *x, double *y, const int &n_in, int *i1, int *i2, int *i3, const int &nmax_in,
                          int &ntri, int &status) {
  ntri = 0;
  status = 0;
  const int n = n_in, nmax = nmax_in;
  if (n < 0 || static_cast<int64_t>(nmax) < 2 * static_cast<int64_t>(n) + 1) {
    status = 1;
    return;
  }
  if (n == 0) return;

  Triangulation T;
  const int edge_capacity = n > 100 ? n : 100;
  const size_t open_words = (static_cast<size_t>(nmax) + 64) / 64;
  int32_t *order = static_cast<int32_t *>(std::malloc(sizeof(int32_t) * static_cast<size_t>(n)));
  double *unit = static_cast<double *>(std::malloc(sizeof(double) * 2 * static_cast<size_t>(n)));
  T.open = static_cast<uint64_t *>(std::calloc(open_words, sizeof(uint64_t)));
  T.edge_start = static_cast<int *>(std::malloc(sizeof(int) * static_cast<size_t>(edge_capacity)));
  T.edge_end = static_cast<int *>(std::malloc(sizeof(int) * static_cast<size_t>(edge_capacity)));
  struct Release {
    void *p[5];
    ~Release() {
      for (void *q : p) std::free(q);
    }
  } release{{order, unit, T.open, T.edge_start, T.edge_end}};
  if (!order || !unit || !T.open || !T.edge_start || !T.edge_end) {
    status = 2;
    return;
  }

  // Points of equal x are inserted in their given order.  The index sort
  // puts equal keys in decreasing index value, so it sorts the numbering
  // turned round (keys in unit for the moment).
  for (int k = 0; k < n; ++k) {
    order[k] = k;
    unit[k] = x[n - 1 - k];
  }
  sort_index_by_key(unit, order, n);
  for (int k = 0; k < n; ++k) order[k] = n - 1 - order[k];

  double xmin = x[0], xmax = x[0], ymin = y[0], ymax = y[0];
  for (int k = 1; k < n; ++k) {
    if (x[k] < xmin) xmin = x[k];
    if (x[k] > xmax) xmax = x[k];
    if (y[k] < ymin) ymin = y[k];
    if (y[k] > ymax) ymax = y[k];
  }
  const double extent = xmax - xmin >= ymax - ymin ? xmax - xmin : ymax - ymin;
  const double dmax = 3.0 * extent;
  const double xm = (xmin + xmax) / 2.0, ym = (ymin + ymax) / 2.0;
  x[n] = xm - kCornerFactor * dmax;
  y[n] = ym - 0.5 * dmax;
  x[n + 1] = xm + kCornerFactor * dmax;
  y[n + 1] = ym - 0.5 * dmax;
  x[n + 2] = xm;
  y[n + 2] = ym + dmax;
  // Coinciding points leave no triangle to start from.
  if (!(extent > 0.0 && std::isfinite(extent))) {
    status = 4;
    return;
  }
  double *ux = unit, *uy = unit + n;
  for (int k = 0; k < n; ++k) {
    ux[k] = (x[k] - xmin) / extent;
    uy[k] = (y[k] - ymin) / extent;
  }
  T.ux = ux;
  T.uy = uy;
  T.n = n;
  T.i1 = i1;
  T.i2 = i2;
  T.i3 = i3;
  T.nmax = nmax;
  T.edge_capacity = edge_capacity;

  i1[0] = n + 1;
  i2[0] = n + 2;
  i3[0] = n + 3;
  T.ntri = 1;
  T.set_open(0, true);

  for (int pos = 0; pos < n; ++pos) {
    const int p = order[pos];
    const double px = ux[p], py = uy[p];
    bool duplicate = false;
    for (int q = pos - 1; q >= 0 && std::fabs(ux[order[q]] - px) < kEps; --q) {
      if (std::fabs(uy[order[q]] - py) < kEps) {
        duplicate = true;
        break;
      }
    }
    if (duplicate) continue;

    int edges = 0;
    for (int j = T.next_open(0); j < T.ntri; j = T.next_open(j)) {
      const int c[3] = {i1[j], i2[j], i3[j]};
      bool inside;
      if (c[0] > n || c[1] > n || c[2] > n) {
        inside = inside_ideal_circle(T, c, px, py);
      } else {
        const double x1 = ux[c[0] - 1], y1 = uy[c[0] - 1];
        const double ax = ux[c[1] - 1] - x1, ay = uy[c[1] - 1] - y1;
        const double bx = ux[c[2] - 1] - x1, by = uy[c[2] - 1] - y1;
        // Degenerate only at the level of rounding, relative to the
        // triangle: the sweep front of dense data holds thin triangles
        // (1e4 uniform points give areas below 1e-8 of the box).
        const double det = ax * by - ay * bx, A = ax * ax + ay * ay, B = bx * bx + by * by;
        if (std::fabs(det) < kDegenerate * (A + B)) {
          status = 4;
          return;
        }
        const double f = 0.5 / det;
        const double u = f * (A * by - B * ay), v = f * (ax * B - bx * A);
        const double r2 = u * u + v * v, r = std::sqrt(r2);
        const double cx = x1 + u;
        // Complete when the circle lies left of p, with a margin for the
        // rounding of large circles: a triangle kept open only costs time.
        if (px - cx - r > 1e-9 * (1.0 + r)) {
          T.set_open(j, false);
          ++j;
          continue;
        }
        // Inside: r^2 - |p - centre|^2 = incircle / det, the incircle
        // determinant taken from coordinates relative to p, which keeps
        // its precision for the large circles of thin triangles.
        const double adx = x1 - px, ady = y1 - py;
        const double bdx = adx + ax, bdy = ady + ay, cdx = adx + bx, cdy = ady + by;
        const double incircle = (adx * adx + ady * ady) * (bdx * cdy - cdx * bdy) -
                                (bdx * bdx + bdy * bdy) * (adx * cdy - cdx * ady) +
                                (cdx * cdx + cdy * cdy) * (adx * bdy - bdx * ady);
        inside = incircle / det > kEps * (r2 < 1.0 ? r2 : 1.0);
      }
      if (!inside) {
        ++j;
        continue;
      }


      if (edges + 3 >= T.edge_capacity) {
        status = 3;
        return;
      }
      T.edge_start[edges] = c[0];
      T.edge_end[edges++] = c[1];
      T.edge_start[edges] = c[1];
      T.edge_end[edges++] = c[2];
      T.edge_start[edges] = c[2];
      T.edge_end[edges++] = c[0];
      T.remove(j);  // slot j now holds the last triangle: examine it next
    }
    // Edges shared by two removed triangles are inside the cavity.
    for (int a = 0; a < edges; ++a) {
      if (T.edge_start[a] == 0) continue;
      for (int b = a + 1; b < edges; ++b) {
        if (T.edge_start[b] == T.edge_end[a] && T.edge_end[b] == T.edge_start[a]) {
          T.edge_start[a] = T.edge_start[b] = 0;
          break;
        }
      }
    }
    for (int a = 0; a < edges; ++a) {
      if (T.edge_start[a] == 0) continue;
      if (T.ntri >= nmax) {
        status = 5;
        return;
      }
      const int t = T.ntri++;
      i1[t] = T.edge_start[a];
      i2[t] = T.edge_end[a];
      i3[t] = p + 1;
      T.set_open(t, true);


    }
  }
  for (int j = 0; j < T.ntri;) {
    if (i1[j] > n || i2[j] > n || i3[j] > n)
      T.remove(j);
    else
      ++j;
  }
  ntri = T.ntri;
}

int triang(double *xray, double *yray, int n, int *i1ray, int *i2ray, int *i3ray, int nmax) {
  GlobalState *st = enter_routine(0, 3, "triang");
  if (!st) return 0;
  if (!xray || !yray || !i1ray || !i2ray || !i3ray) {
    warn(st, 2);
    return 0;
  }
  int ntri = 0, status = 0;
  delaunay_triangulate(xray, yray, n, i1ray, i2ray, i3ray, nmax, ntri, status);
  switch (status) {
    case 0:
      return ntri;
    case 1:
      warn(st, 2);
      break;
    case 2:
      warn(st, 53);
      break;
    case 3:
      warn_message(st, 121, "Overflow - Too many edges");
      break;
    case 4:
      warn_message(st, 102, "Points are collinear");
      break;
    default:
      warn_message(st, 121, "Overflow - Too many triangles");
      break;
  }
  return 0;
}
