// The polygon method of conshd and conshd2: the region above each level,
// bounded by the level's contour lines and closed along the grid border
// where the lines leave the grid, is filled as polygons in the level's
// colour, level after level in the caller's order.  Lines that close round
// lower ground inside the region, or round a hole of missing values, are
// holes of the region: each is joined to the ring round it by a horizontal
// cut, so that every device fills the region with its holes left empty.
// On maps the rings are brought onto the map by whole turns of longitude and
// clipped to its outline first.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <vector>

#include "axes/axes.h"
#include "contour/contour.h"
#include "draw/draw.h"
#include "draw/primitives.h"
#include "kernel/kernel.h"
#include "maps/map_shading.h"

namespace {

// A point in plot units and in user coordinates.
struct Point {
  double x, y, ux, uy;
};

// The lines of one level in plot units, as the tracer hands them over.
struct LevelLines {
  struct Line {
    size_t first, end;
    int64_t entry, exit;  // border edges, -1 inside the grid
  };
  std::vector<Point> points;
  std::vector<Line> lines;
  bool failed = false;
  bool thin = true;
};

// Takes a point unless it lies within half a plot unit of the line's last
// one in both directions (when thinned: on maps the points are thinned only
// once they are on the map, as points that coincide on the plot, at a pole
// say, may lie apart in longitude).
void keep_point(std::vector<Point> &points, size_t first, const Point &p, bool thin = true) {
  if (thin && points.size() > first) {
    const Point &last = points.back();
    if (std::fabs(p.x - last.x) <= 0.5 && std::fabs(p.y - last.y) <= 0.5) return;
  }
  points.push_back(p);
}

void collect_point(GlobalState *st, void *context, double x, double y) {
  LevelLines &l = *static_cast<LevelLines *>(context);
  if (l.failed) return;
  try {
    if (st->contour_pen_state == 3) {
      l.lines.push_back(LevelLines::Line{l.points.size(), l.points.size(), -1, -1});
      st->contour_pen_state = 2;
    }
    double px, py;
    user_to_plot(st, x, y, &px, &py);
    keep_point(l.points, l.lines.back().first, Point{px, py, x, y}, l.thin);
  } catch (const std::bad_alloc &) {
    l.failed = true;
  }
}

void collect_ends(GlobalState *, void *context, int64_t entry, int64_t exit) {
  LevelLines &l = *static_cast<LevelLines *>(context);
  if (l.failed || l.lines.empty()) return;
  LevelLines::Line &line = l.lines.back();
  line.end = l.points.size();
  line.entry = entry;
  line.exit = exit;
}

// Twice the signed area of the points first .. end-1.
double ring_area(const std::vector<Point> &p, size_t first, size_t end) {
  double a = 0;
  for (size_t k = first; k < end; ++k) {
    const Point &u = p[k], &v = p[k + 1 < end ? k + 1 : first];
    a += u.x * v.y - v.x * u.y;
  }
  return a;
}

// A region of one level: its rings, closed round the points above the level.
class LevelRegion {
 public:
  LevelRegion(GlobalState *st, const ContourGrid &g) : st_(st), g_(g) {}

  // Fills the region above the level in the current colour; false when
  // memory ran out.
  bool fill(double level) {
    level_ = level;
    lines_.points.clear();
    lines_.lines.clear();
    lines_.failed = false;
    rings_.clear();
    points_.clear();
    if (trace_contour_level(st_, g_, level, collect_point, &lines_, collect_ends) != 0) return true;
    if (lines_.failed) return false;
    close_rings();
    if (rings_.empty()) return true;
    const double reference = reference_orientation();
    if (outline_ == kNoOutline) {
      fill_rings(reference);
      return true;
    }
    // Each copy on the map: the rings shifted, clipped and projected anew.
    std::vector<Point> points;
    std::vector<Ring> rings;
    points.swap(points_);
    rings.swap(rings_);
    for (int t = 0; t < turns_; ++t) {
      points_.clear();
      rings_.clear();
      for (const Ring &r : rings) map_ring(points, r, shifts_[t]);
      fill_rings(reference);
    }
    return true;
  }

  // The map's outline and the turns of longitude that bring the grid onto it.
  void set_map(double lo, double hi) {
    outline_ = map_outline(st_);
    lines_.thin = outline_ == kNoOutline;
    turns_ = 1;
    shifts_[0] = 0;
    if (outline_ == kTurnsOnly || outline_ == kRangeOutline) turns_ = map_turns(st_, lo, hi, shifts_);
  }

 private:
  struct Ring {
    size_t first, end;
  };

  int64_t border_count() const { return 2 * static_cast<int64_t>(g_.nx - 1) + 2 * static_cast<int64_t>(g_.ny - 1); }
  // Grid point of border position k (counter-clockwise from (0, 0)).
  void border_point(int64_t k, int *i, int *j) const {
    const int64_t mx = g_.nx - 1, my = g_.ny - 1;
    if (k < mx) {
      *i = static_cast<int>(k), *j = 0;
    } else if (k < mx + my) {
      *i = static_cast<int>(mx), *j = static_cast<int>(k - mx);
    } else if (k < 2 * mx + my) {
      *i = static_cast<int>(mx - (k - mx - my)), *j = static_cast<int>(my);
    } else {
      *i = 0, *j = static_cast<int>(my - (k - 2 * mx - my));
    }
  }
  int64_t at(int i, int j) const { return static_cast<int64_t>(i) * g_.ny + j; }
  double xv(int i, int j) const { return g_.arrays ? g_.x[at(i, j)] : g_.x[i]; }
  double yv(int i, int j) const { return g_.arrays ? g_.y[at(i, j)] : g_.y[j]; }
  // A border point above the level, as the tracer takes it.
  bool high(int64_t k) const {
    int i, j;
    border_point(k, &i, &j);
    const double z = g_.z[at(i, j)];
    return z > level_ && std::isfinite(z) && std::isfinite(xv(i, j)) && std::isfinite(yv(i, j));
  }
  void add_border_point(size_t first, int64_t k) {
    int i, j;
    border_point(k, &i, &j);
    double px, py;
    user_to_plot(st_, xv(i, j), yv(i, j), &px, &py);
    keep_point(points_, first, Point{px, py, xv(i, j), yv(i, j)}, lines_.thin);
  }
  void add_line(size_t first, const LevelLines::Line &line) {
    for (size_t k = line.first; k < line.end; ++k) keep_point(points_, first, lines_.points[k], lines_.thin);
  }
  void end_ring(size_t first, bool keep) {
    if (keep && points_.size() - first >= 3) {
      rings_.push_back(Ring{first, points_.size()});
    } else {
      points_.resize(first);
    }
  }

  // The rings of the region: closed lines as they are; open lines joined
  // along the border, from where one leaves the grid over the points above
  // the level to where the next one enters it.
  void close_rings() {
    const int64_t n = border_count();
    std::vector<int64_t> entering(static_cast<size_t>(n > 0 ? n : 0), -1);
    std::vector<char> used(lines_.lines.size(), 0);
    bool open = false;
    for (size_t k = 0; k < lines_.lines.size(); ++k) {
      const LevelLines::Line &line = lines_.lines[k];
      if (line.entry >= 0 && line.entry < n) entering[static_cast<size_t>(line.entry)] = static_cast<int64_t>(k);
      open |= line.entry >= 0;
    }
    for (size_t k = 0; k < lines_.lines.size(); ++k) {
      const LevelLines::Line &line = lines_.lines[k];
      if (line.entry >= 0 || line.exit >= 0) continue;
      const size_t first = points_.size();
      add_line(first, line);
      end_ring(first, true);
    }
    for (size_t start = 0; start < lines_.lines.size(); ++start) {
      if (used[start] || lines_.lines[start].entry < 0) continue;
      const size_t first = points_.size();
      size_t current = start;
      bool closed = false;
      for (int64_t guard = 0; guard <= n; ++guard) {
        used[current] = 1;
        const LevelLines::Line &line = lines_.lines[current];
        add_line(first, line);
        if (line.exit < 0 || line.exit >= n) break;
        // Along the border from the high end of the exit edge, keeping the
        // region on the right.
        const int dir = high(line.exit) ? -1 : 1;
        int64_t k = dir < 0 ? line.exit : (line.exit + 1) % n;
        if (!high(k)) break;
        add_border_point(first, k);
        int64_t next = (k + dir + n) % n;
        for (int64_t steps = 0; steps < n && high(next); ++steps) {
          k = next;
          add_border_point(first, k);
          next = (k + dir + n) % n;
        }
        const int64_t edge = dir < 0 ? next : k;
        const int64_t following = entering[static_cast<size_t>(edge)];
        if (following < 0) break;
        if (static_cast<size_t>(following) == start) {
          closed = true;
          break;
        }
        if (used[static_cast<size_t>(following)]) break;
        current = static_cast<size_t>(following);
      }
      end_ring(first, closed);
    }
    // No line reaches the border: the whole border bounds the region when it
    // lies above the level.
    if (!open && n > 0) {
      bool all = true;
      for (int64_t k = 0; k < n && all; ++k) all = high(k);
      if (all) {
        const size_t first = points_.size();
        for (int64_t k = n - 1; k >= 0; --k) add_border_point(first, k);
        end_ring(first, true);
      }
    }
  }

  // The sign of twice the area of a ring that runs round the grid the way
  // the border is numbered; rings round lower ground run the same way,
  // those round the region the other way.
  double reference_orientation() {
    const int64_t n = border_count();
    const size_t first = points_.size();
    for (int64_t k = 0; k < n; ++k) add_border_point(first, k);
    const double a = ring_area(points_, first, points_.size());
    points_.resize(first);
    return a > 0 ? 1.0 : a < 0 ? -1.0 : 0.0;
  }

  // A ring shifted by whole turns of longitude and clipped to the map's
  // outline, in plot units.
  void map_ring(const std::vector<Point> &from, const Ring &r, double shift) {
    std::vector<double> xs, ys;
    xs.reserve(r.end - r.first);
    ys.reserve(r.end - r.first);
    for (size_t k = r.first; k < r.end; ++k) xs.push_back(from[k].ux + shift), ys.push_back(from[k].uy);
    // A ring wholly beyond the cap may still enclose it.
    const int fate = map_piece_fate(st_, outline_, xs.data(), ys.data(), static_cast<int>(xs.size()));
    if (fate == 1 && outline_ != kCapOutline) return;
    if (fate != 0 && (outline_ == kCapOutline ? map_clip_polygon_to_cap(st_, xs, ys)
                                              : map_clip_polygon(st_, xs, ys, true)) != 0)
      return;
    const size_t first = points_.size();
    for (size_t k = 0; k < xs.size(); ++k) {
      double px, py;
      user_to_plot(st_, xs[k], ys[k], &px, &py);
      keep_point(points_, first, Point{px, py, xs[k], ys[k]});
    }
    end_ring(first, true);
  }

  // Where a hole is joined to the ring round it: the point of the ring's
  // edge (from point edge to the next) straight left of the hole's leftmost
  // point.
  struct Cut {
    size_t ring, edge;
    double along;  // position on the edge, 0 at its start
    double x;
    size_t hole, leftmost;
  };
  // Cuts in the order a walk round the rings meets them.
  static bool walk_order(const Cut &a, const Cut &b) {
    return a.ring != b.ring ? a.ring < b.ring : a.edge != b.edge ? a.edge < b.edge : a.along < b.along;
  }

  void fill_rings(double reference) {
    if (rings_.empty()) return;
    std::vector<char> is_hole(rings_.size(), 0);
    bool holes = false;
    for (size_t r = 0; r < rings_.size(); ++r) {
      const double a = ring_area(points_, rings_[r].first, rings_[r].end);
      is_hole[r] = reference != 0 && a * reference > 0;
      holes |= is_hole[r] != 0;
    }
    if (!holes) {
      for (const Ring &r : rings_) fill_points(r.first, r.end);
      return;
    }
    std::vector<Cut> cuts = find_cuts(is_hole);
    std::sort(cuts.begin(), cuts.end(), walk_order);
    for (size_t r = 0; r < rings_.size(); ++r)
      if (!is_hole[r]) fill_joined(r, cuts);
  }

  // For each hole, the nearest ring edge straight left of its leftmost
  // point; holes with none (not enclosed) are left out.
  std::vector<Cut> find_cuts(const std::vector<char> &is_hole) {
    double ymin = HUGE_VAL, ymax = -HUGE_VAL;
    for (const Point &p : points_) ymin = std::fmin(ymin, p.y), ymax = std::fmax(ymax, p.y);
    // Edges sorted into bands of y, so that each search looks at few.
    const size_t bands = std::min<size_t>(4096, points_.size() / 8 + 1);
    const double height = (ymax - ymin) / static_cast<double>(bands);
    auto band_of = [&](double y) {
      if (!(height > 0)) return static_cast<size_t>(0);
      const double b = std::floor((y - ymin) / height);
      return b < 0 ? 0 : b >= static_cast<double>(bands) ? bands - 1 : static_cast<size_t>(b);
    };
    struct EdgeRef {
      size_t ring, edge;
    };
    std::vector<std::vector<EdgeRef>> in_band(bands);
    for (size_t r = 0; r < rings_.size(); ++r) {
      const Ring &ring = rings_[r];
      for (size_t k = ring.first; k < ring.end; ++k) {
        const Point &a = points_[k], &b = points_[k + 1 < ring.end ? k + 1 : ring.first];
        if (a.y == b.y) continue;
        const size_t b0 = band_of(std::fmin(a.y, b.y)), b1 = band_of(std::fmax(a.y, b.y));
        for (size_t q = b0; q <= b1; ++q) in_band[q].push_back(EdgeRef{r, k - ring.first});
      }
    }
    std::vector<Cut> cuts;
    for (size_t h = 0; h < rings_.size(); ++h) {
      if (!is_hole[h]) continue;
      const Ring &hole = rings_[h];
      size_t m = hole.first;
      for (size_t k = hole.first; k < hole.end; ++k)
        if (points_[k].x < points_[m].x) m = k;
      const Point p = points_[m];
      bool found = false;
      Cut best{0, 0, 0, -HUGE_VAL, h, m - hole.first};
      for (const EdgeRef &e : in_band[band_of(p.y)]) {
        if (e.ring == h) continue;
        const Ring &ring = rings_[e.ring];
        const size_t k = ring.first + e.edge;
        const Point &a = points_[k], &b = points_[k + 1 < ring.end ? k + 1 : ring.first];
        // Half-open in y, so that a ray through a vertex meets one of its edges.
        if (!((a.y <= p.y && p.y < b.y) || (b.y <= p.y && p.y < a.y))) continue;
        const double t = (p.y - a.y) / (b.y - a.y);
        const double x = a.x + t * (b.x - a.x);
        if (x > p.x || x <= best.x) continue;
        best = Cut{e.ring, e.edge, t, x, h, m - hole.first};
        found = true;
      }
      if (found) cuts.push_back(best);
    }
    return cuts;
  }

  // Fills the ring with the holes joined to it (and those joined to them),
  // walked as one outline that enters each hole along its cut and comes
  // back along the same cut.
  void fill_joined(size_t outer, const std::vector<Cut> &cuts) {
    struct Step {
      size_t ring, start, done;  // the ring's points taken so far, from start on
      size_t cut;                // the next cut to look at on the edge being walked
      double cut_x, cut_y;       // where this walk left its parent ring
    };
    outline_points_.clear();
    std::vector<Step> walk;
    walk.push_back(Step{outer, 0, 0, 0, 0, 0});
    while (!walk.empty()) {
      Step &s = walk.back();
      const Ring &ring = rings_[s.ring];
      const size_t n = ring.end - ring.first;
      // Each ring is walked all round, back to its first point.
      if (s.done == n + 1) {
        const Step finished = s;
        walk.pop_back();
        if (!walk.empty()) outline_points_.push_back(Point{finished.cut_x, finished.cut_y, 0, 0});
        continue;
      }
      const size_t v = (s.start + s.done) % n;
      // The cuts on the edge that ends at this point come before it.
      if (s.done > 0) {
        const size_t edge = (v + n - 1) % n;
        if (s.cut == 0) {
          const Cut key{s.ring, edge, -HUGE_VAL, 0, 0, 0};
          s.cut = 1 + static_cast<size_t>(std::lower_bound(cuts.begin(), cuts.end(), key, walk_order) - cuts.begin());
        }
        const size_t c = s.cut - 1;
        if (c < cuts.size() && cuts[c].ring == s.ring && cuts[c].edge == edge) {
          ++s.cut;
          const Cut &cut = cuts[c];
          const double y = points_[rings_[cut.hole].first + cut.leftmost].y;
          outline_points_.push_back(Point{cut.x, y, 0, 0});
          walk.push_back(Step{cut.hole, cut.leftmost, 0, 0, cut.x, y});
          continue;
        }
      }
      outline_points_.push_back(points_[ring.first + v]);
      ++s.done;
      s.cut = 0;
    }
    fill_outline(outline_points_);
  }

  void fill_points(size_t first, size_t end) {
    outline_points_.assign(points_.begin() + static_cast<std::ptrdiff_t>(first),
                    points_.begin() + static_cast<std::ptrdiff_t>(end));
    fill_outline(outline_points_);
  }

  void fill_outline(const std::vector<Point> &outline) {
    const size_t n = outline.size();
    if (n < 3 || n > INT32_MAX) return;
    xs_.resize(n);
    ys_.resize(n);
    for (size_t k = 0; k < n; ++k) xs_[k] = outline[k].x, ys_[k] = outline[k].y;
    fill_polygon(st_, xs_.data(), ys_.data(), static_cast<int>(n));
  }

  GlobalState *st_;
  const ContourGrid &g_;
  double level_ = 0;
  LevelLines lines_;
  std::vector<Point> points_;
  std::vector<Ring> rings_;
  std::vector<Point> outline_points_;
  std::vector<double> xs_, ys_;
  int outline_ = kNoOutline, turns_ = 1;
  double shifts_[kMaxTurns] = {0};
};

}  // namespace

void fill_level_regions(GlobalState *st, const ContourGrid &grid, const double *zlev, int nlev) {
  if (grid.nx < 2 || grid.ny < 2) return;
  st->contour_polygon_mode = 1;
  try {
    LevelRegion region(st, grid);
    // The longitudes of the grid, for the copies on a map.
    const int64_t points = static_cast<int64_t>(grid.nx) * grid.ny;
    double lo = HUGE_VAL, hi = -HUGE_VAL;
    for (int64_t k = 0; k < (grid.arrays ? points : grid.nx); ++k)
      if (std::isfinite(grid.x[k])) lo = std::fmin(lo, grid.x[k]), hi = std::fmax(hi, grid.x[k]);
    region.set_map(lo, hi);
    for (int k = 1; k <= nlev; ++k) {
      set_colour(st, level_colour(st, zlev, nlev, k));
      if (!region.fill(zlev[k - 1])) {
        warn(st, 53);
        break;
      }
    }
  } catch (const std::bad_alloc &) {
    warn(st, 53);
  }
  st->contour_polygon_mode = 0;
}
