// triang: the Delaunay triangulation of scattered points, inserted one by
// one in the order of increasing x inside an enclosing super-triangle.
//
// Every decision is exact: the orientation and in-circle signs are those of
// the caller's doubles (scaled by a power of two, which changes no sign), so
// a triangulation is never built on a rounded guess and never fails while
// the points are not all on one line.
//
// The super-triangle's corners are taken as points at infinity: corner k
// lies at o + lambda_k M d_k with M growing without bound, d_k the direction
// of the corner the caller receives.  Each sign that involves a corner is the
// sign of the leading coefficient of its determinant as a polynomial in M,
// so all of them are the signs of one real configuration, and no triangle of
// the convex hull is lost to a corner that is too near.  The factors lambda_k
// are chosen so that the circle through a point a and two corners becomes
// the half-plane beyond a in the direction away from the third corner.  With
// o left of every point, a point level with the lowest point lies outside the
// circle through it and the two lower corners.
//
// The triangles form a list: each insertion finds the triangle that holds
// the new point by a walk from a triangle of a point inserted nearby, grows
// the cavity through neighbours while the new point lies strictly inside
// their circles (so the cavity is star-shaped round the point, and a point
// on a circle leaves it alone), removes the cavity's triangles in list order
// (the last triangle takes each freed slot) and appends one new triangle for
// each edge of the cavity's border, in the order the removed triangles give
// their edges.  At the end the triangles with a corner are removed the same
// way.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "contour/contour.h"
#include "contour/exact_predicates.h"
#include "kernel/kernel.h"

namespace {

constexpr double kEps = 1e-8;
constexpr double kCornerFactor = 0.8659999966621399;  // 0.866 in single precision
// Coordinates below this, with the largest scaled to [0.5, 1), count as 0:
// then every coordinate is a multiple of 2^-252 and no exact product of four
// differences underflows.
constexpr double kFlush = 0x1p-200;

// The corners at infinity: directions, factors lambda_k and the point o (in
// the scaled coordinates, which lie in (-1, 1)).  c^2, 2c^2 - 0.5 and
// c^2 + 0.25 are exact doubles.
const double kDirection[3][2] = {{-kCornerFactor, -0.5}, {kCornerFactor, -0.5}, {0.0, 1.0}};
constexpr double kC2 = kCornerFactor * kCornerFactor;
const double kLambda[3] = {2 * kC2 - 0.5, 2 * kC2 - 0.5, kC2 + 0.25};
const double kOrigin[2] = {-2.0, 0.0};

// A growing array from the C allocator.
template <typename T>
struct Array {
  T *v = nullptr;
  int size = 0, capacity = 0;
  Array() = default;
  Array(const Array &) = delete;
  Array &operator=(const Array &) = delete;
  ~Array() { std::free(v); }
  bool reserve(int n) {
    if (n <= capacity) return true;
    int c = capacity > 0 ? capacity : 16;
    while (c < n) c = c > INT32_MAX / 2 ? n : 2 * c;
    T *p = static_cast<T *>(std::realloc(v, sizeof(T) * static_cast<size_t>(c)));
    if (!p) return false;
    v = p;
    capacity = c;
    return true;
  }
  bool push(const T &x) {
    if (size == capacity && !reserve(size + 1)) return false;
    v[size++] = x;
    return true;
  }
};

// Exact values for the rare ties at two corners, from a pool of one
// evaluation.
struct Value {
  double *v;
  int n;
};
struct Pool {
  double *base = nullptr;
  size_t size = 0, used = 0;
  bool failed = false;
  ~Pool() { std::free(base); }
  double *take(size_t k) {  // k is far below size
    if (used + k > size) {
      failed = true;
      used = 0;  // the result is discarded
    }
    double *p = base + used;
    used += k;
    return p;
  }
  Value number(double x) {
    Value r{take(1), 0};
    if (x != 0.0) r.v[r.n++] = x;
    return r;
  }
  Value difference(double a, double b) {
    Value r{take(2), 0};
    r.n = exact::difference(a, b, r.v);
    return r;
  }
  Value add(Value a, Value b) {
    Value r{take(static_cast<size_t>(a.n + b.n)), 0};
    r.n = exact::sum(a.v, a.n, b.v, b.n, r.v);
    return r;
  }
  Value subtract(Value a, Value b) {
    Value m{take(static_cast<size_t>(b.n)), b.n};
    for (int k = 0; k < b.n; ++k) m.v[k] = -b.v[k];
    return add(a, m);
  }
  Value times(Value a, double b) {
    Value r{take(2 * static_cast<size_t>(a.n)), 0};
    r.n = exact::scale(a.v, a.n, b, r.v);
    return r;
  }
  Value times(Value a, Value b) {
    const size_t k = 2 * static_cast<size_t>(a.n) * static_cast<size_t>(b.n);
    double *w1 = take(2 * static_cast<size_t>(a.n)), *w2 = take(k);
    Value r{take(k), 0};
    r.n = exact::product(a.v, a.n, b.v, b.n, r.v, w1, w2);
    return r;
  }
};

// A border edge of the cavity: its points and the half-edge beyond it
// (-1: none).
struct Border {
  int start, end, beyond;
};

// A triangle of the list: corners (vertex numbers from 0; n .. n + 2 are the
// corners at infinity) and per edge k (corner k to corner k + 1) the
// half-edge 4t + k' of the neighbour across it, -1 for none.  While a point
// is inserted, the cavity's border edges hold markers instead: -2 - 2j on the
// outer side and -3 - 2j on the inner side of border edge j.  mark is
// 2 stamp + 1 for a triangle in the cavity of insertion stamp, 2 stamp for
// one tested and left.  (One triangle in half a cache line.)
struct Triangle {
  int v[3], n[3];
  uint32_t mark;
  int unused;
};

struct Triangulation {
  int n = 0;
  const double *P = nullptr;  // scaled points in the order of insertion, (x, y) pairs
  Triangle *tri = nullptr;
  int ntri = 0, capacity = 0;
  int *vertex_triangle = nullptr;  // a triangle at each vertex
  int *link_stamp = nullptr, *link_triangle = nullptr;
  uint32_t stamp = 0;
  Array<int> cavity, stack, emitted;
  Array<Border> border;
  exact::Scratch *scratch = nullptr;
  Pool pool;
  bool failed = false;  // memory ran out in a tie
  uint32_t walk_state = 12345;

  const double *point(int v) const { return P + 2 * static_cast<size_t>(v); }
  int &across(int half_edge) { return tri[half_edge >> 2].n[half_edge & 3]; }

  int orient_edge(int u, int w, const double *q) const;
  int in_circle(int t, const double *q);
  int tie_at_two_corners(const double *a, int i, int j, const double *q);
  int locate(int start, const double *q);
  void move(int from, int to, uint32_t inside);
};

// The sign of cross(v - u, d) for a corner direction d.
int cross_direction(const double *v, const double *u, const double *d) {
  if (d[0] == 0.0) return v[0] > u[0] ? 1 : (v[0] < u[0] ? -1 : 0);  // d = (0, 1)
  return exact::dot(v[0], u[0], d[1], v[1], u[1], -d[0]);
}

// The orientation of the edge u -> w and the point q.
int Triangulation::orient_edge(int u, int w, const double *q) const {
  if (u < n) {
    if (w < n) return exact::orient(point(u), point(w), q);
    // (a, K, q) = (q, a, K) = lambda M cross(a - q, d) + orient(q, a, o).
    const int s = cross_direction(point(u), q, kDirection[w - n]);
    return s != 0 ? s : exact::orient(q, point(u), kOrigin);
  }
  if (w < n) {
    // (K, b, q) = (b, q, K) = lambda M cross(q - b, d) + orient(b, q, o).
    const int s = cross_direction(q, point(w), kDirection[u - n]);
    return s != 0 ? s : exact::orient(point(w), q, kOrigin);
  }
  return w - n == (u - n + 1) % 3 ? 1 : -1;  // the corners run counter-clockwise
}

// Whether q lies inside the circle of the triangle at slot t (positive),
// on it (0) or outside (negative).
int Triangulation::in_circle(int t, const double *q) {
  const int *c = tri[t].v;
  const int corners = (c[0] >= n) + (c[1] >= n) + (c[2] >= n);
  if (corners == 0) return exact::in_circle(point(c[0]), point(c[1]), point(c[2]), q, *scratch);
  if (corners == 1) {
    // The half-plane left of the edge a -> b that follows the corner; on
    // its line, the chord between a and b.
    const int k = c[0] >= n ? 0 : (c[1] >= n ? 1 : 2);
    const double *a = point(c[(k + 1) % 3]), *b = point(c[(k + 2) % 3]);
    const int s = exact::orient(a, b, q);
    if (s != 0) return s;
    const int axis = a[0] != b[0] ? 0 : 1;
    const double lo = a[axis] < b[axis] ? a[axis] : b[axis], hi = a[axis] < b[axis] ? b[axis] : a[axis];
    return lo < q[axis] && q[axis] < hi ? 1 : -1;
  }
  if (corners == 2) {
    // The half-plane beyond the point a in the direction away from the
    // third corner k: (a - q) . d_k > 0.
    const int r = c[0] < n ? 0 : (c[1] < n ? 1 : 2);
    const double *a = point(c[r]);
    const int i = c[(r + 1) % 3] - n, j = c[(r + 2) % 3] - n, k = 3 - i - j;
    const int s = exact::dot(a[0], q[0], kDirection[k][0], a[1], q[1], kDirection[k][1]);
    return s != 0 ? s : tie_at_two_corners(a, i, j, q);
  }
  return 1;
}

// q on the line through a that bounds the half-plane of the triangle
// (a, K_i, K_j): the sign of the next coefficients of the in-circle
// determinant in M.  With alpha = a - q, w = o - q, the factors l and the
// directions d of the corners:
//   M^2: |alpha|^2 l_i l_j (d_i x d_j) + (l_j^2 |d_j|^2 - l_i^2 |d_i|^2) (alpha x w)
//        + 2 l_i l_j ((d_j . w) (alpha x d_i) - (d_i . w) (alpha x d_j))
//   M^1: |alpha|^2 (l_i (d_i x w) - l_j (d_j x w)) + 2 (l_j (d_j . w) - l_i (d_i . w)) (alpha x w)
//        + |w|^2 (l_i (alpha x d_i) - l_j (alpha x d_j))
// (the M^0 coefficient is 0).  Outside when all are 0.
int Triangulation::tie_at_two_corners(const double *a, int i, int j, const double *q) {
  if (!pool.base) {
    pool.size = 1 << 15;  // an evaluation takes a few thousand at most
    pool.base = static_cast<double *>(std::malloc(sizeof(double) * pool.size));
    if (!pool.base) {
      failed = true;
      return -1;
    }
  }
  pool.used = 0;
  Pool &p = pool;
  const double *di = kDirection[i], *dj = kDirection[j];
  const double li = kLambda[i], lj = kLambda[j];
  const Value ax = p.difference(a[0], q[0]), ay = p.difference(a[1], q[1]);
  const Value wx = p.difference(kOrigin[0], q[0]), wy = p.difference(kOrigin[1], q[1]);
  const Value A = p.add(p.times(ax, ax), p.times(ay, ay)), W = p.add(p.times(wx, wx), p.times(wy, wy));
  auto cross_with = [&](Value ux, Value uy, const double *d) {  // u x d
    return p.subtract(p.times(ux, d[1]), p.times(uy, d[0]));
  };
  auto dot_with = [&](const double *d) { return p.add(p.times(wx, d[0]), p.times(wy, d[1])); };  // d . w
  auto norm = [&](const double *d) { return p.add(p.times(p.number(d[0]), d[0]), p.times(p.number(d[1]), d[1])); };
  const Value aw = p.subtract(p.times(ax, wy), p.times(ay, wx));                 // alpha x w
  const Value adi = cross_with(ax, ay, di), adj = cross_with(ax, ay, dj);         // alpha x d
  const Value dwi = dot_with(di), dwj = dot_with(dj);                             // d . w
  const Value lilj = p.times(p.number(li), lj);
  const Value dd = p.subtract(p.times(p.number(di[0]), dj[1]), p.times(p.number(di[1]), dj[0]));  // d_i x d_j
  const Value squares = p.subtract(p.times(p.times(norm(dj), lj), lj), p.times(p.times(norm(di), li), li));
  const Value c2 = p.add(p.add(p.times(A, p.times(lilj, dd)), p.times(squares, aw)),
                         p.times(p.subtract(p.times(dwj, adi), p.times(dwi, adj)), p.times(lilj, 2.0)));
  if (p.failed) {
    failed = true;
    return -1;
  }
  if (c2.n > 0) return exact::sign(c2.v, c2.n);
  // d x w = -(w x d).
  const Value diw = p.subtract(p.times(wy, di[0]), p.times(wx, di[1]));
  const Value djw = p.subtract(p.times(wy, dj[0]), p.times(wx, dj[1]));
  const Value c1 = p.add(
      p.add(p.times(A, p.subtract(p.times(diw, li), p.times(djw, lj))),
            p.times(p.subtract(p.times(dwj, 2 * lj), p.times(dwi, 2 * li)), aw)),
      p.times(W, p.subtract(p.times(adi, li), p.times(adj, lj))));
  if (p.failed) {
    failed = true;
    return -1;
  }
  return c1.n > 0 ? exact::sign(c1.v, c1.n) : -1;
}

// The triangle that holds q (inside or on its border), by a walk from the
// triangle at slot start that crosses an edge with q beyond it, the first
// edge tried chosen at random (such a walk always ends).
int Triangulation::locate(int start, const double *q) {
  int t = start, came = -1;
  for (;;) {
    walk_state = walk_state * 1103515245u + 12345u;
    const int first = static_cast<int>((walk_state >> 16) % 3);
    int next = -1;
    for (int r = 0; r < 3; ++r) {
      const int k = (first + r) % 3;
      if (k == came) continue;
      if (orient_edge(tri[t].v[k], tri[t].v[k == 2 ? 0 : k + 1], q) < 0) {
        next = tri[t].n[k];
        break;
      }
    }
    if (next < 0) return t;  // the corners' edges have every point on their inner side
    t = next >> 2;
    came = next & 3;
  }
}

// Moves the triangle at slot from to slot to, keeping the links to it.
void Triangulation::move(int from, int to, uint32_t inside) {
  tri[to] = tri[from];
  if (tri[from].mark == inside) return;  // removed later
  for (int k = 0; k < 3; ++k) {
    const int v = tri[from].v[k], h = tri[from].n[k];
    if (h >= 0)
      across(h) = 4 * to + k;
    else if (h <= -2)
      border.v[(-2 - h) / 2].beyond = 4 * to + k;  // the outer side of a border edge
    if (vertex_triangle[v] == from) vertex_triangle[v] = to;
  }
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
  // Half-edges are numbered 4t + k in ints.
  if (n > (INT32_MAX / 4 - 1) / 2) {
    status = 2;
    return;
  }

  double xmin = x[0], xmax = x[0], ymin = y[0], ymax = y[0];
  bool finite = true;
  for (int k = 0; k < n; ++k) {
    if (!(std::isfinite(x[k]) && std::isfinite(y[k]))) finite = false;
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
  if (!finite) {
    status = 1;
    return;
  }
  // Coinciding points leave no triangle to start from.
  if (!(extent > 0.0)) {
    status = 4;
    return;
  }

  Triangulation T;
  const int capacity = 2 * n + 1;  // the triangles of n points and the corners
  const size_t nv = static_cast<size_t>(n) + 3, nt = static_cast<size_t>(capacity);
  int32_t *order = static_cast<int32_t *>(std::malloc(sizeof(int32_t) * static_cast<size_t>(n)));
  double *P = static_cast<double *>(std::malloc(sizeof(double) * 2 * static_cast<size_t>(n)));
  T.tri = static_cast<Triangle *>(std::malloc(sizeof(Triangle) * nt));
  T.vertex_triangle = static_cast<int *>(std::malloc(sizeof(int) * nv));
  T.link_stamp = static_cast<int *>(std::calloc(nv, sizeof(int)));
  T.link_triangle = static_cast<int *>(std::malloc(sizeof(int) * nv));
  T.scratch = static_cast<exact::Scratch *>(std::malloc(sizeof(exact::Scratch)));
  struct Release {
    void *p[7];
    ~Release() {
      for (void *q : p) std::free(q);
    }
  } release{{order, P, T.tri, T.vertex_triangle, T.link_stamp, T.link_triangle, T.scratch}};
  for (void *p : release.p) {
    if (!p) {
      status = 2;
      return;
    }
  }

  // Points of equal x are inserted in their given order.  The index sort
  // puts equal keys in decreasing index value, so it sorts the numbering
  // turned round (keys in P for the moment).
  for (int k = 0; k < n; ++k) {
    order[k] = k;
    P[k] = x[n - 1 - k];
  }
  sort_index_by_key(P, order, n);
  for (int k = 0; k < n; ++k) order[k] = n - 1 - order[k];

  // The points scaled by a power of two so that the largest coordinate lies
  // in [0.5, 1), in the order of insertion.
  double largest = 0.0;
  for (int k = 0; k < n; ++k) {
    const double a = std::fabs(x[k]) > std::fabs(y[k]) ? std::fabs(x[k]) : std::fabs(y[k]);
    if (a > largest) largest = a;
  }
  int exponent = 0;
  std::frexp(largest, &exponent);
  // Two factors when 2^-exponent is no double.
  const double f1 = std::ldexp(1.0, -exponent / 2), f2 = std::ldexp(1.0, -exponent - (-exponent / 2));
  auto scaled = [&](double v) {
    const double s = (v * f1) * f2;
    return std::fabs(s) < kFlush ? 0.0 : s;
  };
  for (int k = 0; k < n; ++k) {
    P[2 * k] = scaled(x[order[k]]);
    P[2 * k + 1] = scaled(y[order[k]]);
  }
  T.n = n;
  T.P = P;
  T.capacity = capacity;
  // The bounds in the scaled units (the duplicate test works in the box of
  // the points scaled to unit extent).
  double sxmin = P[0], sxmax = P[0], symin = P[1], symax = P[1];
  for (int k = 1; k < n; ++k) {
    const double a = P[2 * k], b = P[2 * k + 1];
    if (a < sxmin) sxmin = a;
    if (a > sxmax) sxmax = a;
    if (b < symin) symin = b;
    if (b > symax) symax = b;
  }
  const double sextent = sxmax - sxmin >= symax - symin ? sxmax - sxmin : symax - symin;

  // Points all on one line have no triangle.
  {
    int other = -1;
    for (int k = 1; k < n && other < 0; ++k)
      if (P[2 * k] != P[0] || P[2 * k + 1] != P[1]) other = k;
    bool collinear = true;
    for (int k = 1; k < n && collinear && other > 0; ++k)
      if (exact::orient(P, P + 2 * other, P + 2 * k) != 0) collinear = false;
    if (collinear) return;
  }

  // Each new point's walk starts at the last point inserted in its band of
  // y, or at the last point inserted, whichever is nearer.  The bands are
  // about 8 times as high as the points are apart across the sweep line:
  // the walks are shortest so (a walk along the sweep line is short, one
  // across it long).
  const double xr = (sxmax - sxmin) / sextent, yr = (symax - symin) / sextent;
  const double root_n = std::sqrt(static_cast<double>(n));
  double bands = std::sqrt(n * yr / (xr > 0.0 ? xr : 1.0)) / 8;
  if (!(bands >= 1.0)) bands = 1.0;
  if (bands > 2 * root_n + 1) bands = 2 * root_n + 1;
  const int band_count = static_cast<int>(bands);
  const double band_scale = symax > symin ? band_count / (symax - symin) : 0.0;
  Array<int> band_last;
  if (!band_last.reserve(band_count)) {
    status = 2;
    return;
  }
  for (int b = 0; b < band_count; ++b) band_last.v[b] = -1;

  Triangle *tri = T.tri;
  tri[0] = Triangle{{n, n + 1, n + 2}, {-1, -1, -1}, 0, 0};
  T.ntri = 1;
  for (int k = 0; k < 3; ++k) T.vertex_triangle[n + k] = 0;
  int last_inserted = -1;

  for (int pos = 0; pos < n; ++pos) {
    const double *q = P + 2 * static_cast<size_t>(pos);
    const double ux = (q[0] - sxmin) / sextent, uy = (q[1] - symin) / sextent;
    bool duplicate = false;
    for (int r = pos - 1; r >= 0 && std::fabs((P[2 * r] - sxmin) / sextent - ux) < kEps; --r) {
      if (std::fabs((P[2 * r + 1] - symin) / sextent - uy) < kEps) {
        duplicate = true;
        break;
      }
    }
    if (duplicate) continue;

    // The triangle holding the point.
    const double yb = (q[1] - symin) * band_scale;
    const int band = yb >= band_count ? band_count - 1 : (yb > 0.0 ? static_cast<int>(yb) : 0);
    int from = band_last.v[band];
    if (last_inserted >= 0 && from != last_inserted) {
      if (from < 0) {
        from = last_inserted;
      } else {
        auto distance = [&](int v) {
          const double dx = P[2 * v] - q[0], dy = P[2 * v + 1] - q[1];
          return dx * dx + dy * dy;
        };
        if (distance(last_inserted) < distance(from)) from = last_inserted;
      }
    }
    const int holder = T.locate(from >= 0 ? T.vertex_triangle[from] : 0, q);

    // The cavity: the triangles whose circles hold the point strictly,
    // reached through neighbours from the holder.  Its border edges get
    // markers on both sides.
    ++T.stamp;
    const uint32_t inside = 2 * T.stamp + 1, outside = 2 * T.stamp;
    T.cavity.size = T.stack.size = T.border.size = T.emitted.size = 0;
    if (!T.cavity.push(holder) || !T.stack.push(holder)) {
      status = 2;
      return;
    }
    tri[holder].mark = inside;
    while (T.stack.size > 0) {
      const int c = T.stack.v[--T.stack.size];
      for (int k = 0; k < 3; ++k) {
        const int h = tri[c].n[k];
        if (h >= 0) {
          const int u = h >> 2;
          if (tri[u].mark == inside) continue;
          if (tri[u].mark != outside) {
            if (T.in_circle(u, q) > 0) {
              tri[u].mark = inside;
              if (!T.cavity.push(u) || !T.stack.push(u)) {
                status = 2;
                return;
              }
              continue;
            }
            tri[u].mark = outside;
          }
          T.across(h) = -2 - 2 * T.border.size;
        }
        tri[c].n[k] = -3 - 2 * T.border.size;
        if (!T.border.push(Border{tri[c].v[k], tri[c].v[k == 2 ? 0 : k + 1], h})) {
          status = 2;
          return;
        }
      }
    }
    if (T.failed) {
      status = 2;
      return;
    }

    // Removed in slot order: the scan meets the lowest slot first; removing
    // it moves the last triangle there, which the scan examines next.
    int *cav = T.cavity.v;
    const int count = T.cavity.size;
    if (count > 16) {
      std::sort(cav, cav + count);
    } else {
      for (int a = 1; a < count; ++a) {
        const int s = cav[a];
        int at = a;
        while (at > 0 && cav[at - 1] > s) {
          cav[at] = cav[at - 1];
          --at;
        }
        cav[at] = s;
      }
    }
    if (!T.emitted.reserve(T.border.size)) {
      status = 2;
      return;
    }
    int lo = 0, hi = count;
    while (lo < hi) {
      const int s = cav[lo];
      for (int k = 0; k < 3; ++k) {
        const int h = tri[s].n[k];
        if (h < 0) T.emitted.v[T.emitted.size++] = (-3 - h) / 2;  // a cavity triangle's border marker
      }
      if (hi - 1 > lo && cav[hi - 1] == T.ntri - 1)
        --hi;
      else
        ++lo;
      const int last = T.ntri - 1;
      if (s != last) T.move(last, s, inside);
      T.ntri = last;
    }

    // A new triangle (start, end, point) on each border edge, linked to the
    // triangle beyond it and to its neighbours among the new ones.
    const int first_new = T.ntri;
    if (T.ntri + T.emitted.size > capacity || T.ntri + T.emitted.size > nmax) {
      status = 5;
      return;
    }
    for (int e = 0; e < T.emitted.size; ++e) {
      const Border &b = T.border.v[T.emitted.v[e]];
      const int t = T.ntri++;
      tri[t] = Triangle{{b.start, b.end, pos}, {b.beyond, -1, -1}, 0, 0};
      if (b.beyond >= 0) T.across(b.beyond) = 4 * t;
      T.link_stamp[b.start] = static_cast<int>(T.stamp);
      T.link_triangle[b.start] = t;
      T.vertex_triangle[b.start] = t;
    }
    for (int t = first_new; t < T.ntri; ++t) {
      const int end = tri[t].v[1];
      const int u = T.link_stamp[end] == static_cast<int>(T.stamp) ? T.link_triangle[end] : -1;
      if (u < 0) {  // the border is a closed path: never
        status = 4;
        return;
      }
      tri[t].n[1] = 4 * u + 2;
      tri[u].n[2] = 4 * t + 1;
    }
    T.vertex_triangle[pos] = first_new;
    band_last.v[band] = pos;
    last_inserted = pos;
  }

  // The triangles with a corner go, each time the last triangle taking the
  // freed slot, which is examined again.
  for (int j = 0; j < T.ntri;) {
    if (tri[j].v[0] >= n || tri[j].v[1] >= n || tri[j].v[2] >= n) {
      tri[j] = tri[--T.ntri];
    } else {
      ++j;
    }
  }
  for (int j = 0; j < T.ntri; ++j) {
    i1[j] = order[tri[j].v[0]] + 1;
    i2[j] = order[tri[j].v[1]] + 1;
    i3[j] = order[tri[j].v[2]] + 1;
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
