/*
 * Turns polygon contours, holes and nested islands included, into triangles given as indices into
 * the caller's points. Contours are first stripped of repeated points, and nesting depth then
 * sorts them into outer rings and holes. Each hole is spliced into its outer ring through a
 * two-way bridge, leaving one ring that ear clipping can consume. Winding must be settled before
 * bridging and clipping, because both the splice and the ear test take the interior to lie on the
 * left.
 */
#include "platform/ear_clip.h"

#include <algorithm>
#include <cmath>

namespace {

struct Pts {
  const double *x, *y;
  // Twice the signed area of triangle abc: positive when a, b, c turn counter-clockwise, zero when
  // they lie on one line.
  double cross(int a, int b, int c) const { return (x[b] - x[a]) * (y[c] - y[a]) - (y[b] - y[a]) * (x[c] - x[a]); }
  bool same(int a, int b) const { return x[a] == x[b] && y[a] == y[b]; }
};

// Shoelace sum, positive for a counter-clockwise ring: the square (0,0), (1,0), (1,1), (0,1) sums
// to 2 and gives 1.
double signed_area(const Pts &p, const std::vector<int> &ring) {
  double a = 0;
  for (size_t i = 0, n = ring.size(); i < n; ++i) {
    const int u = ring[i], v = ring[(i + 1) % n];
    a += p.x[u] * p.y[v] - p.x[v] * p.y[u];
  }
  return a / 2;
}

// Even-odd test: flips once for each edge crossed to the right of the point. The two height
// comparisons differ only on non-level edges, so the division never meets a zero.
bool inside(const Pts &p, const std::vector<int> &ring, double px, double py) {
  bool in = false;
  for (size_t i = 0, n = ring.size(), j = n - 1; i < n; j = i++) {
    const double xi = p.x[ring[i]], yi = p.y[ring[i]], xj = p.x[ring[j]], yj = p.y[ring[j]];
    if ((yi > py) != (yj > py) && px < xj + (xi - xj) * (py - yj) / (yi - yj)) in = !in;
  }
  return in;
}

// Segments ab and cd cross at a point inside both (touching ends do not count).
bool crosses(const Pts &p, int a, int b, int c, int d) {
  if (p.same(a, c) || p.same(a, d) || p.same(b, c) || p.same(b, d)) return false;
  const double d1 = p.cross(a, b, c), d2 = p.cross(a, b, d), d3 = p.cross(c, d, a), d4 = p.cross(c, d, b);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool ring_crosses(const Pts &p, const std::vector<int> &ring, int a, int b) {
  for (size_t i = 0, n = ring.size(); i < n; ++i)
    if (crosses(p, a, b, ring[i], ring[(i + 1) % n])) return true;
  return false;
}

// Joins a hole into the ring through a bridge from the hole's rightmost
// point to the nearest ring point that sees it without crossing an edge.
void bridge(const Pts &p, std::vector<int> &ring, const std::vector<int> &hole,
            const std::vector<const std::vector<int> *> &others) {
  size_t hm = 0;
  for (size_t i = 1; i < hole.size(); ++i)
    if (p.x[hole[i]] > p.x[hole[hm]]) hm = i;
  const int m = hole[hm];
  std::vector<size_t> order(ring.size());
  for (size_t i = 0; i < ring.size(); ++i) order[i] = i;
  auto dist = [&](size_t i) {
    const double dx = p.x[ring[i]] - p.x[m], dy = p.y[ring[i]] - p.y[m];
    // Points to the right come first: a ray to the right always finds the ring.
    return dx * dx + dy * dy + (dx < 0 ? 1e300 : 0.0);
  };
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return dist(a) < dist(b); });
  // If no ring point passes the tests below, this first candidate is used, so the hole is joined
  // regardless.
  size_t j = order[0];
  for (size_t k : order) {
    const int v = ring[k];
    if (ring_crosses(p, ring, m, v) || ring_crosses(p, hole, m, v)) continue;
    bool blocked = false;
    for (const std::vector<int> *o : others)
      if (ring_crosses(p, *o, m, v)) blocked = true;
    if (!blocked) {
      j = k;
      break;
    }
  }
  // The bridge is walked in both directions, so both its ends appear twice. Ring 0 1 2 3 with j =
  // 1 and hole 4 5 6 7 with hm = 2 become 0 1 6 7 4 5 6 1 2 3.
  std::vector<int> joined;
  joined.reserve(ring.size() + hole.size() + 2);
  joined.insert(joined.end(), ring.begin(), ring.begin() + static_cast<long>(j) + 1);
  for (size_t i = 0; i <= hole.size(); ++i) joined.push_back(hole[(hm + i) % hole.size()]);
  joined.push_back(ring[j]);
  joined.insert(joined.end(), ring.begin() + static_cast<long>(j) + 1, ring.end());
  ring.swap(joined);
}

bool in_triangle(const Pts &p, int a, int b, int c, int q) {
  return p.cross(a, b, q) >= 0 && p.cross(b, c, q) >= 0 && p.cross(c, a, q) >= 0;
}

// Cuts a counter-clockwise ring (which may visit a point twice along a
// bridge) into triangles.
void clip_ring(const Pts &p, const std::vector<int> &ring, std::vector<int> *out) {
  const int n = static_cast<int>(ring.size());
  if (n < 3) return;
  std::vector<int> prev(n), next(n);
  for (int i = 0; i < n; ++i) prev[i] = (i + n - 1) % n, next[i] = (i + 1) % n;
  // An ear is a strictly convex corner whose triangle holds no other vertex still linked in the
  // ring.
  auto is_ear = [&](int e) {
    const int a = ring[prev[e]], b = ring[e], c = ring[next[e]];
    if (p.cross(a, b, c) <= 0) return false;
    for (int v = next[next[e]]; v != prev[e]; v = next[v]) {
      const int q = ring[v];
      // Bridge ends recur under other ring positions; since in_triangle counts the border as
      // inside, such copies would block valid ears.
      if (p.same(q, a) || p.same(q, b) || p.same(q, c)) continue;
      if (in_triangle(p, a, b, c, q)) return false;
    }
    return true;
  };
  int count = n, e = 0, stop = 0;
  bool force = false;
  while (count > 3) {
    const int a = prev[e], c = next[e];
    // A whole round without an ear (rounding on nearly straight runs) cuts
    // the vertex anyway so that the loop ends.
    if (force || is_ear(e)) {
      // A forced cut at a straight or reflex corner only unlinks the vertex and emits no triangle.
      if (p.cross(ring[a], ring[e], ring[c]) > 0) {
        out->push_back(ring[a]);
        out->push_back(ring[e]);
        out->push_back(ring[c]);
      }
      next[a] = c;
      prev[c] = a;
      --count;
      // The cut changed the angle at a, so the search resumes there and a new round is counted
      // from it.
      e = stop = a;
      force = false;
      continue;
    }
    e = c;
    if (e == stop) force = true;
  }
  const int a = prev[e], c = next[e];
  if (p.cross(ring[a], ring[e], ring[c]) > 0) {
    out->push_back(ring[a]);
    out->push_back(ring[e]);
    out->push_back(ring[c]);
  }
}

}  // namespace

// Contours lie one after another in xs and ys, with counts giving their lengths. Triangles are
// appended as index triples, each counter-clockwise; what the vector already holds stays.
void ear_clip_contours(const double *xs, const double *ys, const int *counts, int contours,
                       std::vector<int> *triangles) {
  const Pts p{xs, ys};
  std::vector<std::vector<int>> rings;
  int start = 0;
  for (int k = 0; k < contours; ++k) {
    std::vector<int> r;
    const int n = counts[k];
    for (int i = 0; i < n; ++i) {
      const int idx = start + i;
      if (!r.empty() && p.same(r.back(), idx)) continue;
      r.push_back(idx);
    }
    while (r.size() > 1 && p.same(r.front(), r.back())) r.pop_back();
    // Advances by the full count, dropped duplicates included, so indices keep matching the
    // caller's arrays.
    start += n;
    if (r.size() >= 3 && std::fabs(signed_area(p, r)) > 0) rings.push_back(std::move(r));
  }
  const size_t m = rings.size();
  // Nesting depth: how many other rings hold a ring's first point.
  std::vector<int> depth(m, 0), parent(m, -1);
  std::vector<double> area(m);
  for (size_t i = 0; i < m; ++i) area[i] = std::fabs(signed_area(p, rings[i]));
  for (size_t i = 0; i < m; ++i)
    for (size_t j = 0; j < m; ++j)
      if (i != j && inside(p, rings[j], xs[rings[i][0]], ys[rings[i][0]])) {
        ++depth[i];
        // The parent is the smallest ring that holds it.
        if (parent[i] < 0 || area[j] < area[static_cast<size_t>(parent[i])]) parent[i] = static_cast<int>(j);
      }
  // Even depth is filled and odd depth is a hole, so an island inside a hole has depth 2 and is
  // clipped as an outer ring of its own. Outer rings end up counter-clockwise and holes clockwise.
  for (size_t i = 0; i < m; ++i) {
    const bool hole = depth[i] % 2 == 1;
    if ((signed_area(p, rings[i]) > 0) == hole) std::reverse(rings[i].begin(), rings[i].end());
  }
  for (size_t i = 0; i < m; ++i) {
    if (depth[i] % 2 == 1) continue;
    std::vector<size_t> holes;
    for (size_t j = 0; j < m; ++j)
      if (depth[j] % 2 == 1 && parent[j] == static_cast<int>(i)) holes.push_back(j);
    auto max_x = [&](size_t h) {
      double v = -1e300;
      for (int q : rings[h]) v = std::max(v, xs[q]);
      return v;
    };
    // Holes reaching furthest right join first, so a later hole can bridge to one already merged
    // into the ring.
    std::sort(holes.begin(), holes.end(), [&](size_t a, size_t b) { return max_x(a) > max_x(b); });
    std::vector<int> ring = rings[i];
    for (size_t k = 0; k < holes.size(); ++k) {
      std::vector<const std::vector<int> *> others;
      // Holes still waiting are not part of the ring yet, so bridge must check separately that it
      // does not cut through them.
      for (size_t l = k + 1; l < holes.size(); ++l) others.push_back(&rings[holes[l]]);
      bridge(p, ring, rings[holes[k]], others);
    }
    clip_ring(p, ring, triangles);
  }
}
