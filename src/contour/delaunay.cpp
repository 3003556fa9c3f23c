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
//
// The triangles form a list that each insertion scans in slot order: a
// triangle whose circle holds the new point is removed (the last triangle
// takes its slot and is examined next), one whose circle lies left of the
// point is complete and never examined again.  The scan need not look at
// every open triangle to find those: when a triangle is made, its circle is
// kept widened so that no point outside it can pass the in-circle test (the
// rounding of the centre, of the radius and of the determinant included),
// and filed in horizontal bands of the unit box: bands about as high as the
// points are apart, and coarser levels of them, each band of a level two of
// the level below, a circle going to the finest level where it meets at
// most two bands.  The point's bands give the candidates, which take the
// same tests as in a full scan; the removals are then made in the order the
// full scan makes them.  A triangle too thin to be tested makes the next
// insertion scan the whole list, as that scan stops at it.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "contour/contour.h"
#include "kernel/kernel.h"
#include "scene3d/scene3d.h"

namespace {

constexpr double kEps = 1e-8;
constexpr double kDegenerate = 1e-14;
constexpr double kCornerFactor = 0.8659999966621399;  // 0.866 in single precision

// What the tests of an open triangle find for the point being inserted.
enum Verdict { kOutside, kInside, kComplete, kDegenerateTriangle };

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

// An open triangle's place in the index: a key, valid while its generation
// matches the key's, with the widened circle (centre and radius).
struct Entry {
  int32_t key;
  uint32_t generation;
  double cx, cy, half;
};

// The edge vectors of a triangle from its first corner, with the squared
// lengths and twice the area.
struct Shape {
  double x1, y1, ax, ay, bx, by, det, A, B;
  Shape(const double *ux, const double *uy, const int c[3]) {
    x1 = ux[c[0] - 1], y1 = uy[c[0] - 1];
    ax = ux[c[1] - 1] - x1, ay = uy[c[1] - 1] - y1;
    bx = ux[c[2] - 1] - x1, by = uy[c[2] - 1] - y1;
    det = ax * by - ay * bx, A = ax * ax + ay * ay, B = bx * bx + by * by;
  }
  // Degenerate only at the level of rounding, relative to the triangle: the
  // sweep front of dense data holds thin triangles (1e4 uniform points give
  // areas below 1e-8 of the box).
  bool degenerate() const { return std::fabs(det) < kDegenerate * (A + B); }
};

// The circumcircle of a triangle that is not degenerate: the centre at
// (x1 + u, y1 + v), with the edge vectors for the in-circle test.
struct Circle {
  double x1, y1, ax, ay, bx, by, det;
  double u, v, r2, r, cx;
  explicit Circle(const Shape &s) : x1(s.x1), y1(s.y1), ax(s.ax), ay(s.ay), bx(s.bx), by(s.by), det(s.det) {
    const double f = 0.5 / s.det;
    u = f * (s.A * s.by - s.B * s.ay);
    v = f * (s.ax * s.B - s.bx * s.A);
    r2 = u * u + v * v;
    r = std::sqrt(r2);
    cx = s.x1 + u;
  }
  Circle() = default;
};

// The unpaired edges between two points, oldest first.
struct PairSlot {
  uint32_t stamp;
  int lo, hi;
  int first, last;  // -1: none
};

struct Triangulation {
  const double *ux, *uy;  // unit-box coordinates of the n points in the order of insertion
  int n;
  // 1-based vertex numbers in the order of insertion; n + 1 .. n + 3 are the
  // corners.  The caller's numbers replace them at the end.
  int *i1, *i2, *i3;
  int nmax;
  int ntri = 0;
  int *edge_start = nullptr, *edge_end = nullptr;
  int edge_capacity = 0;

  Array<int> slot_key;  // per slot: the key of the open triangle there, -1 when complete
  Array<int> key_slot;
  Array<uint32_t> key_generation;
  Array<Circle> key_circle;  // of the filed triangles
  Array<int> free_keys;
  Array<Entry> everywhere;  // tested for every point: corners at infinity, circles not finite
  Array<Entry> *bands = nullptr;  // the levels one after the other, the finest first
  int band_count = 0;             // of the finest level
  double band_scale = 0.0;        // finest bands per unit of y
  int levels = 0;
  int level_start[32] = {};
  bool scan_all = false;    // a triangle too thin to be tested is open
  Array<int> found, cavity;
  // The grouping of a cavity's edges by their points.
  Array<PairSlot> pair_slots;
  uint32_t pair_stamp = 0;
  Array<int> unpaired_next;

  ~Triangulation() { delete[] bands; }

  int band(double y) const {
    const double b = y * band_scale;
    if (!(b > 0.0)) return 0;
    if (b >= band_count) return band_count - 1;
    return static_cast<int>(b);
  }
  bool live(Entry e) const { return key_generation.v[e.key] == e.generation; }
  void release(int key) {
    ++key_generation.v[key];
    free_keys.v[free_keys.size++] = key;  // room was made when the key was
  }
  // The triangle at slot t is complete.
  void complete(int t) {
    release(slot_key.v[t]);
    slot_key.v[t] = -1;
  }
  void remove(int t) {
    const int last = ntri - 1;
    if (slot_key.v[t] >= 0) release(slot_key.v[t]);
    slot_key.v[t] = -1;
    if (t != last) {
      i1[t] = i1[last];
      i2[t] = i2[last];
      i3[t] = i3[last];
      const int key = slot_key.v[last];
      slot_key.v[t] = key;
      if (key >= 0) key_slot.v[key] = t;
    }
    ntri = last;
  }
  bool open(int t);
  // Adds to found the keys of the list's triangles (boxed: those whose
  // widened circles hold p), dropping the entries of removed and complete
  // triangles and of circles left of p (the points come in increasing x).
  void collect(Array<Entry> &list, double px, double py, bool boxed);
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

// The tests of a triangle's circle for the point p.
Verdict examine(const Circle &c, double px, double py) {
  // Complete when the circle lies left of p, with a margin for the rounding
  // of large circles: a triangle kept open only costs time.
  if (px - c.cx - c.r > 1e-9 * (1.0 + c.r)) return kComplete;
  // Inside: r^2 - |p - centre|^2 = incircle / det, the incircle determinant
  // taken from coordinates relative to p, which keeps its precision for the
  // large circles of thin triangles.
  const double adx = c.x1 - px, ady = c.y1 - py;
  const double bdx = adx + c.ax, bdy = ady + c.ay, cdx = adx + c.bx, cdy = ady + c.by;
  const double incircle = (adx * adx + ady * ady) * (bdx * cdy - cdx * bdy) -
                          (bdx * bdx + bdy * bdy) * (adx * cdy - cdx * ady) +
                          (cdx * cdx + cdy * cdy) * (adx * bdy - bdx * ady);
  return incircle / c.det > kEps * (c.r2 < 1.0 ? c.r2 : 1.0) ? kInside : kOutside;
}

// The tests of the open triangle at slot j for the point p.
Verdict examine(const Triangulation &T, int j, double px, double py) {
  const int c[3] = {T.i1[j], T.i2[j], T.i3[j]};
  const int n = T.n;
  if (c[0] > n || c[1] > n || c[2] > n) return inside_ideal_circle(T, c, px, py) ? kInside : kOutside;
  const Shape s(T.ux, T.uy, c);
  if (s.degenerate()) return kDegenerateTriangle;
  return examine(Circle(s), px, py);
}

// Files the triangle just made at slot t under a new key.  False when
// memory ran out.
bool Triangulation::open(int t) {
  if (!slot_key.reserve(t + 1)) return false;
  if (slot_key.size <= t) slot_key.size = t + 1;
  int key;
  if (free_keys.size > 0) {
    key = free_keys.v[--free_keys.size];
  } else {
    key = key_slot.size;
    if (!key_slot.push(0) || !key_generation.push(0) || !key_circle.push(Circle{}) ||
        !free_keys.reserve(key + 1))
      return false;
  }
  slot_key.v[t] = key;
  key_slot.v[key] = t;
  Entry entry{key, key_generation.v[key], 0.0, 0.0, 0.0};
  const int c[3] = {i1[t], i2[t], i3[t]};
  if (c[0] > n || c[1] > n || c[2] > n) return everywhere.push(entry);
  const Shape s(ux, uy, c);
  if (s.degenerate()) {
    scan_all = true;
    return true;
  }
  const Circle &circle = key_circle.v[key] = Circle(s);
  const double r = circle.r, cx = circle.cx, cy = s.y1 + circle.v;
  // The centre and radius carry the rounding of the edge vectors' products
  // (relative error rel of the determinant); the in-circle determinant is
  // off by at most 260 eps |p - corner|^4 / |det| for p in the unit box,
  // which moves the boundary of the test out by cut, or by its root where
  // the circle reaches across the box.
  // (The bounds take the reciprocal's rounding with the rest.)
  const double eps = DBL_EPSILON, inverse = 1.0 / std::fabs(s.det), AB = s.A + s.B;
  const double rel = eps * AB * inverse + 2 * eps;
  const double e = 2.2 * (rel + 4 * eps) * r +
                   4 * eps * AB * (std::fabs(s.ax) + std::fabs(s.ay) + std::fabs(s.bx) + std::fabs(s.by)) * inverse;
  const double cut = 300 * eps * inverse;
  double pad = cut;
  if (2 * (r + 2 * e) >= 0.5 || cut >= 0.06) {
    const double root = std::sqrt(cut);
    if (2 * (r + 2 * e) + root >= 0.999) pad = cut > root ? cut : root;
  }
  const double half = (r + 4 * e + pad) * (1 + 16 * eps) + 16 * eps * (1 + std::fabs(cx) + std::fabs(cy));
  const double low = cy - half, high = cy + half;
  if (!(std::isfinite(low) && std::isfinite(high) && std::isfinite(cx))) return everywhere.push(entry);
  entry.cx = cx;
  entry.cy = cy;
  entry.half = half;
  const int first = band(low), last = band(high);
  int level = 0;
  while ((last >> level) - (first >> level) > 1) ++level;
  for (int b = first >> level; b <= last >> level; ++b)
    if (!bands[level_start[level] + b].push(entry)) return false;
  return true;
}

void Triangulation::collect(Array<Entry> &list, double px, double py, bool boxed) {
  for (int k = 0; k < list.size;) {
    const Entry e = list.v[k];
    if (!live(e)) {
      list.v[k] = list.v[--list.size];
      continue;
    }
    if (boxed) {
      const double dx = px - e.cx;
      if (dx > e.half) {
        // Left of p for good: complete, whatever the tests would say.
        complete(key_slot.v[e.key]);
        list.v[k] = list.v[--list.size];
        continue;
      }
      const double dy = py - e.cy;
      if (!(dx * dx + dy * dy <= e.half * e.half)) {
        ++k;
        continue;
      }
    }
    found.v[found.size++] = e.key;  // room for every open triangle
    ++k;
  }
}

// Adds the edges of the triangle at slot j to the cavity's; false when the
// edge buffer is full.
bool take_edges(Triangulation &T, int j, int &edges) {
  if (edges + 3 >= T.edge_capacity) return false;
  const int c[3] = {T.i1[j], T.i2[j], T.i3[j]};
  T.edge_start[edges] = c[0];
  T.edge_end[edges++] = c[1];
  T.edge_start[edges] = c[1];
  T.edge_end[edges++] = c[2];
  T.edge_start[edges] = c[2];
  T.edge_end[edges++] = c[0];
  return true;
}

// Removes the triangles whose circles hold p, in slot order, collecting
// their edges.  Status 3 when the edge buffer fills, 4 at a triangle too
// thin to be tested.
int remove_cavity(Triangulation &T, double px, double py, int &edges) {
  if (T.scan_all) {
    // Every open triangle in slot order.
    for (int j = 0; j < T.ntri;) {
      if (T.slot_key.v[j] < 0) {
        ++j;
        continue;
      }
      const Verdict verdict = examine(T, j, px, py);
      if (verdict == kDegenerateTriangle) return 4;
      if (verdict == kComplete) T.complete(j);
      if (verdict != kInside) {
        ++j;
        continue;
      }
      if (!take_edges(T, j, edges)) return 3;
      T.remove(j);  // slot j now holds the last triangle: examine it next
    }
    T.scan_all = false;
    return 0;
  }
  T.found.size = 0;
  T.collect(T.everywhere, px, py, false);
  const int everywhere = T.found.size;
  const int b = T.band(py);
  for (int level = 0; level < T.levels; ++level) T.collect(T.bands[T.level_start[level] + (b >> level)], px, py, true);
  T.cavity.size = 0;
  for (int k = 0; k < T.found.size; ++k) {
    const int key = T.found.v[k], j = T.key_slot.v[key];
    const Verdict verdict = k < everywhere ? examine(T, j, px, py) : examine(T.key_circle.v[key], px, py);
    if (verdict == kDegenerateTriangle) return 4;  // not filed: never found here
    if (verdict == kComplete) T.complete(j);
    if (verdict != kInside) continue;
    // Ascending slots.
    int at = T.cavity.size++;
    while (at > 0 && T.cavity.v[at - 1] > j) {
      T.cavity.v[at] = T.cavity.v[at - 1];
      --at;
    }
    T.cavity.v[at] = j;
  }
  // A scan meets the lowest slot first; removing it moves the last triangle
  // there, which the scan examines next.
  int lo = 0, hi = T.cavity.size;
  while (lo < hi) {
    const int s = T.cavity.v[lo];
    if (!take_edges(T, s, edges)) return 3;
    if (hi - 1 > lo && T.cavity.v[hi - 1] == T.ntri - 1)
      --hi;
    else
      ++lo;
    T.remove(s);
  }
  return 0;
}

// Edges shared by two removed triangles are inside the cavity: each edge
// a in turn, unless already paired, pairs with the first later edge that
// runs back along it and is not yet paired, and both are marked 0.  Many
// edges are paired in one pass instead, the same pairs: each edge pairs
// with the earliest unpaired edge before it that runs the other way between
// the same points (the unpaired edges of two points always run one way).
// A hash table finds the edges of the same points.  False when memory ran
// out.
bool pair_inner_edges(Triangulation &T, int edges) {
  int *start = T.edge_start, *end = T.edge_end;
  if (edges <= 16) {
    for (int a = 0; a < edges; ++a) {
      if (start[a] == 0) continue;
      for (int b = a + 1; b < edges; ++b) {
        if (start[b] == end[a] && end[b] == start[a]) {
          start[a] = start[b] = 0;
          break;
        }
      }
    }
    return true;
  }
  int size = 64;
  while (size < 2 * edges) size *= 2;
  if (!T.pair_slots.reserve(size) || !T.unpaired_next.reserve(edges)) return false;
  if (T.pair_slots.size < size) {
    for (int k = T.pair_slots.size; k < size; ++k) T.pair_slots.v[k] = PairSlot{0, 0, 0, 0, 0};
    T.pair_slots.size = size;
  }
  const uint32_t stamp = ++T.pair_stamp;
  int *next = T.unpaired_next.v;
  for (int a = 0; a < edges; ++a) {
    const bool up = start[a] < end[a];
    const int lo = up ? start[a] : end[a], hi = up ? end[a] : start[a];
    uint32_t h = static_cast<uint32_t>(lo) * 0x9e3779b1u ^ static_cast<uint32_t>(hi) * 0x85ebca77u;
    h ^= h >> 15;
    PairSlot *slot;
    for (;; ++h) {
      slot = &T.pair_slots.v[h & (size - 1)];
      if (slot->stamp != stamp || (slot->lo == lo && slot->hi == hi)) break;
    }
    next[a] = -1;
    if (slot->stamp != stamp) {
      *slot = PairSlot{stamp, lo, hi, a, a};
      continue;
    }
    const int first = slot->first;
    if (first >= 0 && (start[first] < end[first]) != up) {
      start[first] = start[a] = 0;
      slot->first = next[first];
      continue;
    }
    // Unpaired, after the others of its points.
    if (first >= 0)
      next[slot->last] = a;
    else
      slot->first = a;
    slot->last = a;
  }
  return true;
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
  int32_t *order = static_cast<int32_t *>(std::malloc(sizeof(int32_t) * static_cast<size_t>(n)));
  double *unit = static_cast<double *>(std::malloc(sizeof(double) * 2 * static_cast<size_t>(n)));
  T.edge_start = static_cast<int *>(std::malloc(sizeof(int) * static_cast<size_t>(edge_capacity)));
  T.edge_end = static_cast<int *>(std::malloc(sizeof(int) * static_cast<size_t>(edge_capacity)));
  struct Release {
    void *p[4];
    ~Release() {
      for (void *q : p) std::free(q);
    }
  } release{{order, unit, T.edge_start, T.edge_end}};
  if (!order || !unit || !T.edge_start || !T.edge_end) {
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
  // The points in the order of insertion, so that the sweep front's points
  // lie together in memory.
  double *ux = unit, *uy = unit + n;
  for (int k = 0; k < n; ++k) {
    ux[k] = (x[order[k]] - xmin) / extent;
    uy[k] = (y[order[k]] - ymin) / extent;
  }
  T.ux = ux;
  T.uy = uy;
  T.n = n;
  T.i1 = i1;
  T.i2 = i2;
  T.i3 = i3;
  T.nmax = nmax;
  T.edge_capacity = edge_capacity;

  // Bands about as high as the points are apart across the sweep line.
  const double xr = (xmax - xmin) / extent, yr = (ymax - ymin) / extent;
  const double root_n = std::sqrt(static_cast<double>(n));
  double bands = std::sqrt(n * yr / (xr > 0.0 ? xr : 1.0));
  if (!(bands >= 1.0)) bands = 1.0;
  if (bands > 2 * root_n + 1) bands = 2 * root_n + 1;
  T.band_count = static_cast<int>(bands);
  T.band_scale = yr > 0.0 ? T.band_count / yr : 0.0;
  int all_bands = 0;
  for (;;) {
    const int count = ((T.band_count - 1) >> T.levels) + 1;
    T.level_start[T.levels++] = all_bands;
    all_bands += count;
    if (count == 1) break;
  }
  T.bands = new (std::nothrow) Array<Entry>[all_bands];
  if (!T.bands) {
    status = 2;
    return;
  }

  i1[0] = n + 1;
  i2[0] = n + 2;
  i3[0] = n + 3;
  T.ntri = 1;
  if (!T.open(0)) {
    status = 2;
    return;
  }

  for (int pos = 0; pos < n; ++pos) {
    const double px = ux[pos], py = uy[pos];
    bool duplicate = false;
    for (int q = pos - 1; q >= 0 && std::fabs(ux[q] - px) < kEps; --q) {
      if (std::fabs(uy[q] - py) < kEps) {
        duplicate = true;
        break;
      }
    }
    if (duplicate) continue;

    if (!T.found.reserve(T.key_slot.size) || !T.cavity.reserve(T.key_slot.size)) {
      status = 2;
      return;
    }
    int edges = 0;
    status = remove_cavity(T, px, py, edges);
    if (status != 0) return;
    if (!pair_inner_edges(T, edges)) {
      status = 2;
      return;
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
      i3[t] = pos + 1;
      if (!T.open(t)) {
        status = 2;
        return;
      }
    }
  }
  for (int j = 0; j < T.ntri;) {
    if (i1[j] > n || i2[j] > n || i3[j] > n)
      T.remove(j);
    else
      ++j;
  }
  for (int j = 0; j < T.ntri; ++j) {
    i1[j] = order[i1[j] - 1] + 1;
    i2[j] = order[i2[j] - 1] + 1;
    i3[j] = order[i3[j] - 1] + 1;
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
