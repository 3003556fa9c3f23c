// Contour lines of triangulated data: every triangle cut at the level gives
// at most one segment; the segments are joined into lines by the triangle
// edges and vertices they share.  contri draws the lines, tripts returns
// their points.
//
// The joining takes, after each segment, the first unused segment in storage
// order that shares the current end; the segment ends are indexed by their
// keys, so that search costs no scan of the whole list.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "axes/axes.h"
#include "contour/contour.h"
#include "draw/draw.h"
#include "kernel/kernel.h"

namespace {

struct Segment {
  double x1, y1, x2, y2;
  int key1[2], key2[2];  // vertex pairs of the ends, (v, v) for a vertex
};

// The crossing of the level on the edge from S (alone on its side) to Q.
void edge_point(const double *x, const double *y, const double *z, int s, int q, double level, double *px,
                double *py, int key[2]) {
  const double t = (z[s] - level) / (z[s] - z[q]);
  *px = x[s] - t * (x[s] - x[q]);
  *py = y[s] - t * (y[s] - y[q]);
  key[0] = s;
  key[1] = q;
}

void vertex_point(const double *x, const double *y, int v, double *px, double *py, int key[2]) {
  *px = x[v];
  *py = y[v];
  key[0] = key[1] = v;
}

// Cuts one triangle (0-based vertices) at the level; false when it gives no
// segment.  A triangle with a missing or infinite value is a hole: the lines
// end at its edges.
bool cut_triangle(const double *x, const double *y, const double *z, const int v[3], double level, Segment *s) {
  if (!std::isfinite(z[v[0]]) || !std::isfinite(z[v[1]]) || !std::isfinite(z[v[2]])) return false;
  int above[3], below[3], on[3], na = 0, nb = 0, no = 0;
  for (int k = 0; k < 3; ++k) {
    const double zv = z[v[k]];
    if (zv < level)
      below[nb++] = v[k];
    else if (zv == level)
      on[no++] = v[k];
    else
      above[na++] = v[k];
  }
  if (na == 3 || nb == 3 || no == 3) return false;
  if (no == 2) {
    vertex_point(x, y, on[0], &s->x1, &s->y1, s->key1);
    vertex_point(x, y, on[1], &s->x2, &s->y2, s->key2);
    return true;
  }
  if (no == 1) {
    if (na != 1) return false;  // the line only touches a corner
    vertex_point(x, y, on[0], &s->x1, &s->y1, s->key1);
    edge_point(x, y, z, above[0], below[0], level, &s->x2, &s->y2, s->key2);
    return true;
  }
  if (na == 2) {
    edge_point(x, y, z, below[0], above[0], level, &s->x1, &s->y1, s->key1);
    edge_point(x, y, z, below[0], above[1], level, &s->x2, &s->y2, s->key2);
  } else {
    edge_point(x, y, z, above[0], below[0], level, &s->x1, &s->y1, s->key1);
    edge_point(x, y, z, above[0], below[1], level, &s->x2, &s->y2, s->key2);
  }
  return true;
}

bool is_vertex_key(const int key[2]) { return key[0] == key[1]; }

// The triangulated data of one call, with its vertex numbers checked: a
// triangle with a number outside 1..n is skipped, with warning 2 once.
struct TriangleData {
  GlobalState *st;
  const double *x, *y, *z;
  int n;
  const int *i1, *i2, *i3;
  int ntri;
  bool warned;

  bool vertices(int k, int v[3]) {
    v[0] = i1[k] - 1;
    v[1] = i2[k] - 1;
    v[2] = i3[k] - 1;
    for (int m = 0; m < 3; ++m) {
      if (v[m] < 0 || v[m] >= n) {
        if (!warned) warn_detail_integer(st, 2, v[m] + 1);
        warned = true;
        return false;
      }
    }
    return true;
  }
};

// One segment end in the key index.
struct EndRef {
  int64_t lo, hi;  // the key as an ordered pair
  int64_t end;     // 2 * segment + (0 for P1, 1 for P2)
};

// The segments of a level and their joining into lines.
struct LineJoiner {
  Segment *segments = nullptr;
  int64_t count = 0;
  uint8_t *used = nullptr;
  EndRef *ends = nullptr;
  int64_t *group = nullptr;   // by sorted position: start of its key group
  int64_t *where = nullptr;   // by end: its sorted position
  int64_t *cursor = nullptr;  // by group start: first position not known to be used
  double *lx = nullptr, *ly = nullptr;

  ~LineJoiner() {
    std::free(segments);
    std::free(used);
    std::free(ends);
    std::free(group);
    std::free(where);
    std::free(cursor);
    std::free(lx);
    std::free(ly);
  }

  // Extraction in two passes: count, allocate, store.  False after warning 53.
  bool extract(TriangleData &d, double level) {
    Segment s;
    int v[3];
    bool two_on = false;
    for (int k = 0; k < d.ntri; ++k)
      if (d.vertices(k, v) && cut_triangle(d.x, d.y, d.z, v, level, &s)) ++count;
    if (count == 0) return true;
    const size_t m = static_cast<size_t>(count);
    segments = static_cast<Segment *>(std::malloc(sizeof(Segment) * m));
    used = static_cast<uint8_t *>(std::calloc(m, 1));
    ends = static_cast<EndRef *>(std::malloc(sizeof(EndRef) * 2 * m));
    group = static_cast<int64_t *>(std::malloc(sizeof(int64_t) * 2 * m));
    where = static_cast<int64_t *>(std::malloc(sizeof(int64_t) * 2 * m));
    cursor = static_cast<int64_t *>(std::malloc(sizeof(int64_t) * 2 * m));
    lx = static_cast<double *>(std::malloc(sizeof(double) * (m + 1)));
    ly = static_cast<double *>(std::malloc(sizeof(double) * (m + 1)));
    if (!segments || !used || !ends || !group || !where || !cursor || !lx || !ly) {
      warn(d.st, 53);
      return false;
    }
    int64_t i = 0;
    for (int k = 0; k < d.ntri && i < count; ++k) {
      if (!d.vertices(k, v) || !cut_triangle(d.x, d.y, d.z, v, level, &segments[i])) continue;
      if (is_vertex_key(segments[i].key1) && is_vertex_key(segments[i].key2)) two_on = true;
      ++i;
    }
    count = i;
    if (two_on) drop_repeated_edges();
    index_ends();
    return true;
  }

  // A triangle edge on the level shows up in both triangles that share it:
  // of the segments between the same two vertices only the first stays.
  void drop_repeated_edges() {
    int64_t m = 0;
    for (int64_t i = 0; i < count; ++i) {
      const Segment &s = segments[i];
      if (!is_vertex_key(s.key1) || !is_vertex_key(s.key2)) continue;
      const int a = s.key1[0], b = s.key2[0];
      ends[m++] = EndRef{std::min(a, b), std::max(a, b), i};
    }
    std::sort(ends, ends + m, [](const EndRef &p, const EndRef &q) {
      return p.lo != q.lo ? p.lo < q.lo : p.hi != q.hi ? p.hi < q.hi : p.end < q.end;
    });
    for (int64_t k = 1; k < m; ++k)
      if (ends[k].lo == ends[k - 1].lo && ends[k].hi == ends[k - 1].hi) used[ends[k].end] = 1;
  }

  void index_ends() {
    const int64_t m = 2 * count;
    for (int64_t i = 0; i < count; ++i) {
      const Segment &s = segments[i];
      ends[2 * i] = EndRef{std::min(s.key1[0], s.key1[1]), std::max(s.key1[0], s.key1[1]), 2 * i};
      ends[2 * i + 1] = EndRef{std::min(s.key2[0], s.key2[1]), std::max(s.key2[0], s.key2[1]), 2 * i + 1};
    }
    std::sort(ends, ends + m, [](const EndRef &p, const EndRef &q) {
      return p.lo != q.lo ? p.lo < q.lo : p.hi != q.hi ? p.hi < q.hi : p.end < q.end;
    });
    for (int64_t k = 0; k < m; ++k) {
      const bool starts = k == 0 || ends[k].lo != ends[k - 1].lo || ends[k].hi != ends[k - 1].hi;
      group[k] = starts ? k : group[k - 1];
      where[ends[k].end] = k;
      cursor[k] = k;
    }
  }

  // The first unused segment in storage order with an end of the same key
  // as end e: the index of its matching end, or -1.
  int64_t next_end(int64_t e) {
    const int64_t g = group[where[e]];
    const int64_t m = 2 * count;
    int64_t &c = cursor[g];
    while (c < m && group[c] == g && used[ends[c].end / 2]) ++c;
    for (int64_t k = c; k < m && group[k] == g; ++k)
      if (!used[ends[k].end / 2]) return ends[k].end;
    return -1;
  }

  void point_of(int64_t e, double *px, double *py) const {
    const Segment &s = segments[e / 2];
    *px = e % 2 == 0 ? s.x1 : s.x2;
    *py = e % 2 == 0 ? s.y1 : s.y2;
  }

  // Calls line(xs, ys, npts) for each joined line of more than one point.
  template <typename Line>
  void join(Line line) {
    for (int64_t s = 0; s < count; ++s) {
      if (used[s]) continue;
      used[s] = 1;
      int64_t npts = 0;
      point_of(2 * s + 1, &lx[npts], &ly[npts]);
      ++npts;
      int64_t current = 2 * s + 1;
      for (int side = 0; side < 2; ++side) {
        for (;;) {
          const int64_t e = next_end(current);
          if (e < 0) break;
          used[e / 2] = 1;
          current = e ^ 1;  // the other end of that segment
          point_of(current, &lx[npts], &ly[npts]);
          ++npts;
        }
        if (side == 0) {
          std::reverse(lx, lx + npts);
          std::reverse(ly, ly + npts);
          point_of(2 * s, &lx[npts], &ly[npts]);
          ++npts;
          current = 2 * s;
        }
      }
      if (npts > 1) line(lx, ly, npts);
    }
  }
};

TriangleData triangle_data(GlobalState *st, const double *x, const double *y, const double *z, int n,
                           const int *i1, const int *i2, const int *i3, int ntri) {
  if (!x || !y || !z || !i1 || !i2 || !i3 || n < 0) ntri = 0;
  return TriangleData{st, x, y, z, n, i1, i2, i3, ntri < 0 ? 0 : ntri, false};
}

}  // namespace

void contri(const double *x, const double *y, const double *z, int n, const int *i1ray, const int *i2ray,
            const int *i3ray, int ntri, double zlev) {
  GlobalState *st = enter_routine(2, 3, "contri");
  if (!st) return;
  TriangleData data = triangle_data(st, x, y, z, n, i1ray, i2ray, i3ray, ntri);
  st->contour_polygon_mode = 0;
  ContourDrawSaved saved;
  contour_draw_begin(st, &saved);
  const bool joined = st->contour_label_mode != 0 || saved.passes > 1 || st->dash_pattern_length != 1;
  if (!joined) {
    Segment s;
    int v[3];
    for (int k = 0; k < data.ntri; ++k) {
      if (!data.vertices(k, v) || !cut_triangle(x, y, z, v, zlev, &s)) continue;
      double px, py;
      user_to_plot(st, s.x1, s.y1, &px, &py);
      move_to(st, px, py);
      user_to_plot(st, s.x2, s.y2, &px, &py);
      dash_line_to(st, px, py);
    }
    contour_draw_end(st, &saved, -2);
    return;
  }
  {
    LineJoiner joiner;
    if (joiner.extract(data, zlev)) {
      joiner.join([&](const double *xs, const double *ys, int64_t npts) {
        const int m = static_cast<int>(npts);
        for (int p = 1; p <= saved.passes; ++p) {
          contour_pass_begin(st, &saved, p);
          plot_contour_points(st, xs, ys, m, zlev);
        }
        st->contour_label_mode = saved.label_mode;
      });
    }
  }
  contour_draw_end(st, &saved, 0);
}

void tripts(const double *x, const double *y, const double *z, int n, const int *i1ray, const int *i2ray,
            const int *i3ray, int ntri, double zlev, double *xpts, double *ypts, int maxpts, int *iray,
            int maxray, int *nlins) {
  if (nlins) *nlins = 0;
  GlobalState *st = enter_routine(0, 3, "tripts");
  if (!st || !nlins) return;
  if (!xpts || !ypts || maxpts < 0) maxpts = 0;
  if (!iray || maxray < 0) maxray = 0;
  TriangleData data = triangle_data(st, x, y, z, n, i1ray, i2ray, i3ray, ntri);
  LineJoiner joiner;
  if (!joiner.extract(data, zlev)) return;
  int stored = 0;
  bool points_warned = false, lines_warned = false;
  joiner.join([&](const double *xs, const double *ys, int64_t npts) {
    for (int64_t k = 0; k < npts; ++k) {
      if (stored < maxpts) {
        xpts[stored] = xs[k];
        ypts[stored] = ys[k];
        ++stored;
      } else if (!points_warned) {
        points_warned = true;
        warn_message(st, 116, "Overflow - Too many contour points");
      }
    }
    if (*nlins < maxray) {
      iray[*nlins] = static_cast<int>(npts);
      *nlins += 1;
    } else if (!lines_warned) {
      lines_warned = true;
      warn_message(st, 117, "Overflow - Too many contour lines");
    }
  });
}
