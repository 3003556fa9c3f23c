// Segment clipping against the shielded regions: a segment is split at its
// crossings with the region outlines, and each piece is drawn when its
// midpoint lies outside every region in effect, or passed as a pen move.
#include <cmath>

#include "draw/areas.h"
#include "draw/draw.h"
#include "draw/shield.h"
#include "kernel/kernel.h"

namespace {

// Turns a pen draw into a chain of device moves: shield_vector keeps the last point and hands the
// segment from there to shield_clip_segment, which walks the region table to collect split points.
// The clipping helpers may add points beyond the segment's ends or off the region's outline,
// because sort_split_points discards the former and point_in_shield judges each remaining piece
// afresh. The table and the last point live in GlobalState, while the split list belongs to one
// segment.
constexpr double kTolerance = 0.0010000000474974513;
constexpr double kFullTurn = 6.2831853;
// shield_clip_segment starts on a region only while the list holds at most 300 points. A pie adds
// up to four, two on the arc and two on the radial edges, so 300 + 4 = 304 just fits; polygons
// check the capacity themselves.
constexpr int kSplitCapacity = 304;

// The split points of one segment, in fixed storage.
struct SplitList {
  double x[kSplitCapacity];
  double y[kSplitCapacity];
  int count = 0;
  void add(double px, double py) {
    if (count >= kSplitCapacity) return;
    x[count] = px;
    y[count] = py;
    ++count;
  }
};

// Where the region values start and what they hold, read back from the table.
struct Region {
  int kind;
  int state;
  // Points into the table itself, so a Region must not outlive a change of shield_words.
  const int16_t *v;  // the values after the code and identifier words
};

// Visits the regions in table order until visit returns false. A code word of 312 splits into kind
// 3, owner 1 and state 2; regions with a nonzero state are visited too, so the visitor has to skip
// them.
template <typename Visit>
void for_each_region(const GlobalState *st, Visit visit) {
  const int16_t *w = st->shield_words;
  const int used = st->shield_table_used;
  for (int i = 0, k = 0; k < st->shield_region_count && i + 2 <= used; ++k) {
    const int code = w[i];
    const int kind = code / 100;
    int size;
    switch (kind) {
      case kShieldRectangle: size = 6; break;
      case kShieldCircle: size = 5; break;
      case kShieldRotatedRectangle:
      case kShieldEllipse:
      case kShieldPie: size = 7; break;
      // A triangle takes 2 * 3 + 3 = 9 words: code, identifier, count and three coordinate pairs.
      // The count is read only when its word lies within the used part.
      case kShieldPolygon: size = i + 3 <= used ? 2 * w[i + 2] + 3 : 0; break;
      default: size = 0;
    }
    // Without a usable size the start of the next region is unknown, so the walk ends here.
    if (size <= 0 || i + size > used) return;
    if (!visit(Region{kind, code % 10, w + i + 2})) return;
    i += size;
  }
}

// Adds the ends of the segment moved onto the window xa..xb, ya..yb; true
// when the segment lies wholly inside.  Each pass puts one coordinate onto
// the window, so the loop is bounded.
bool clip_segment_rectangle(double x1, double y1, double x2, double y2, int xa, int xb, int ya, int yb,
                            SplitList *list) {
  bool moved1 = false, moved2 = false;
  for (int pass = 0;; ++pass) {
    int cx1, cy1, cx2, cy2;
    const int n1 = clip_region_codes(x1, y1, &cx1, &cy1, xa, ya, xb, yb);
    const int n2 = clip_region_codes(x2, y2, &cx2, &cy2, xa, ya, xb, yb);
    if (n1 == 0 && n2 == 0) break;
    // Both ends lie beyond the same side, so the segment misses the window; ends moved in earlier
    // passes are not added either.
    if ((cx1 == cx2 && cx1 != 2) || (cy1 == cy2 && cy1 != 2)) return false;
    if (pass >= 8) return false;
    const bool first = n1 != 0;
    const int code_x = first ? cx1 : cx2, code_y = first ? cy1 : cy2;
    double nx, ny;
    if (code_x != 2) {
      // With a window of 0..10 on both axes, the segment (-5, 5) to (5, 5) has its first end moved
      // to (0, 5), which becomes the only split point.
      nx = code_x == 1 ? xa : xb;
      ny = interpolate_y_at(x1, y1, x2, y2, nx);
    } else {
      ny = code_y == 1 ? ya : yb;
      nx = interpolate_x_at(x1, y1, x2, y2, ny);
    }
    if (first) {
      x1 = nx;
      y1 = ny;
      moved1 = true;
    } else {
      x2 = nx;
      y2 = ny;
      moved2 = true;
    }
  }
  if (!moved1 && !moved2) return true;
  if (moved1) list->add(x1, y1);
  if (moved2) list->add(x2, y2);
  return false;
}

// The crossings of the segment's line with the ellipse of radii a, b about
// (cx, cy); true when both ends lie inside.
bool clip_segment_ellipse(double x1, double y1, double x2, double y2, double cx, double cy, double a, double b,
                          SplitList *list) {
  const double u1 = x1 - cx, v1 = y1 - cy, u2 = x2 - cx, v2 = y2 - cy;
  // An ellipse is convex, so two ends inside put the whole segment inside. Otherwise the crossings
  // are those of the endless line, and the ones beyond the ends are dropped later.
  if (u1 * u1 / (a * a) + v1 * v1 / (b * b) <= 1 && u2 * u2 / (a * a) + v2 * v2 / (b * b) <= 1) return true;
  double xs[2], ys[2];
  const int n = ellipse_line_intersections(a, b, u1, v1, u2, v2, xs, ys);
  for (int i = 0; i < n; ++i) list->add(xs[i] + cx, ys[i] + cy);
  return false;
}

// Works relative to the centre with y pointing down, hence the negated sines. It never reports a
// segment as wholly inside, since a pie wider than half a turn is not convex; the midpoint test
// settles that case.
void clip_segment_pie(double x1, double y1, double x2, double y2, double cx, double cy, double r, double a,
                      double b, SplitList *list) {
  const double u1 = x1 - cx, v1 = y1 - cy, u2 = x2 - cx, v2 = y2 - cy;
  const int ir = static_cast<int>(r);
  int cx1, cy1, cx2, cy2;
  clip_region_codes(u1, v1, &cx1, &cy1, -ir, -ir, ir, ir);
  clip_region_codes(u2, v2, &cx2, &cy2, -ir, -ir, ir, ir);
  if ((cx1 == cx2 && cx1 != 2) || (cy1 == cy2 && cy1 != 2)) return;
  double rx[2], ry[2];
  bool radial[2];
  const double angles[2] = {a, b};
  for (int k = 0; k < 2; ++k)
    radial[k] = line_intersection(u1, v1, u2, v2, 0, 0, r * std::cos(angles[k]), -r * std::sin(angles[k]),
                                  &rx[k], &ry[k]) != 0;
  double xs[2], ys[2];
  const int n = ellipse_line_intersections(r, r, u1, v1, u2, v2, xs, ys);
  for (int i = 0; i < n; ++i) {
    // Raises the angle to at least a before comparing it with b. For a pie from 5.5 to 7.0, a
    // crossing at 0.5 becomes about 6.78 and is kept.
    double t = std::atan2(-ys[i], xs[i]);
    while (t < a) t += kFullTurn;
    if (t <= b) list->add(xs[i] + cx, ys[i] + cy);
  }
  // These are crossings with the full lines through the centre, possibly outside the pie. A
  // surplus point merely cuts a piece in two, and both halves get the same pen code.
  for (int k = 0; k < 2; ++k)
    if (radial[k]) list->add(rx[k] + cx, ry[k] + cy);
}

void clip_segment_polygon(GlobalState *st, double x1, double y1, double x2, double y2, const int16_t *v,
                          SplitList *list) {
  const int n = v[0];
  const int16_t *p = v + 1;
  for (int k = 0; k < n; ++k) {
    if (list->count >= kSplitCapacity) {
      warn(st, 26);
      return;
    }
    // The first edge closes the outline from the last point to point 0. Edges are treated as
    // endless lines, so a crossing may lie off the edge itself.
    const int from = k == 0 ? n - 1 : k - 1, to = k;
    double x, y;
    if (line_intersection(x1, y1, x2, y2, p[2 * from], p[2 * from + 1], p[2 * to], p[2 * to + 1], &x, &y))
      list->add(x, y);
  }
}

// Keeps the points strictly between the ends along the segment's longer
// extent and orders them from the first end to the second.
void sort_split_points(double x1, double y1, double x2, double y2, SplitList *list) {
  // Sorting on the longer extent keeps the key distinct; on a vertical segment all x values would
  // tie.
  const bool along_x = std::fabs(x2 - x1) >= std::fabs(y2 - y1);
  const double *key = along_x ? list->x : list->y;
  const double lo = along_x ? std::fmin(x1, x2) : std::fmin(y1, y2);
  const double hi = along_x ? std::fmax(x1, x2) : std::fmax(y1, y2);
  const bool ascending = along_x ? x2 > x1 : y2 > y1;
  int kept = 0;
  for (int i = 0; i < list->count; ++i) {
    // Written as a negation so that a NaN coordinate is dropped as well. Compacting in place works
    // because kept never passes i.
    if (!(key[i] > lo && key[i] < hi)) continue;
    list->x[kept] = list->x[i];
    list->y[kept] = list->y[i];
    ++kept;
  }
  list->count = kept;
  // Insertion sort: the lists are short, and the order is that of sortr2.
  for (int i = 1; i < kept; ++i) {
    const double px = list->x[i], py = list->y[i], k = along_x ? px : py;
    int j = i - 1;
    // For a segment from x = 10 to x = 0, points at 3 and 7 end up as 7, 3, the order in which the
    // pen meets them.
    while (j >= 0 && (ascending ? key[j] > k : key[j] < k)) {
      list->x[j + 1] = list->x[j];
      list->y[j + 1] = list->y[j];
      --j;
    }
    list->x[j + 1] = px;
    list->y[j + 1] = py;
  }
}

bool inside_region(const Region &r, double x, double y) {
  const int16_t *v = r.v;
  switch (r.kind) {
    case kShieldRectangle: return x >= v[0] && x <= v[2] && y >= v[1] && y <= v[3];
    case kShieldRotatedRectangle: {
      const double t = v[4] / 1000.0;
      double u = x - v[0], w = y - v[1];
      // Turns the point into the region's own frame, where the test is that of an upright
      // rectangle starting at 0, 0.
      rotate_points(&u, &w, 1, std::sin(t), std::cos(t));
      return u >= 0 && u <= v[2] - v[0] && w >= 0 && w <= v[3] - v[1];
    }
    case kShieldCircle: {
      const double dx = x - v[0], dy = y - v[1];
      return dx * dx + dy * dy <= static_cast<double>(v[2]) * v[2];
    }
    case kShieldEllipse: {
      const double t = v[4] / 1000.0;
      double u = x - v[0], w = y - v[1];
      rotate_points(&u, &w, 1, std::sin(t), std::cos(t));
      const double a = v[2], b = v[3];
      return u * u / (a * a) + w * w / (b * b) <= 1;
    }
    case kShieldPie: {
      const double dx = x - v[0], dy = y - v[1], r = v[2];
      if (dx * dx + dy * dy > r * r) return false;
      // The centre has no meaningful angle, so it counts as inside whatever the pie's range.
      if (std::fabs(dx) < 1e-5 && std::fabs(dy) < 1e-5) return true;
      const double a = v[3] / 1000.0, b = v[4] / 1000.0;
      double t = std::atan2(-dy, dx);
      // Shifts the angle by full turns towards the range, from below or above. With a = -4 and b =
      // -3, an angle of 3 becomes about -3.28 and is inside.
      if (t < a)
        while (t < a) t += kFullTurn;
      else
        while (t > b) t -= kFullTurn;
      return t >= a && t <= b;
    }
    case kShieldPolygon: {
      const int n = v[0];
      const int16_t *p = v + 1;
      // Polygon corners are whole numbers, so a y close to one is shifted by 0.1 to keep the test
      // line from running through a corner, which would upset the crossing count.
      const double ys = std::fabs(y - std::round(y)) < 0.01 ? y + 0.10000000149011612 : y;
      int crossings = 0;
      for (int k = 0; k < n; ++k) {
        const int from = k == 0 ? n - 1 : k - 1;
        const double xp = p[2 * from], yp = p[2 * from + 1], xc = p[2 * k], yc = p[2 * k + 1];
        if (std::fabs(yc - yp) <= 0.001) continue;
        if (ys < std::fmin(yp, yc) || ys > std::fmax(yp, yc)) continue;
        // Counts edges at or left of x. In a square of 0..10, the point (5, 5) counts one edge and
        // is inside; (15, 5) counts two and is outside.
        if (x >= xp + (ys - yp) * (xc - xp) / (yc - yp)) ++crossings;
      }
      return crossings % 2 == 1;
    }
  }
  return false;
}

}  // namespace

int line_intersection(double xa0, double ya0, double xa1, double ya1, double xb0, double yb0, double xb1,
                      double yb1, double *x, double *y) {
  const bool va = xa0 == xa1, vb = xb0 == xb1;
  if (!va && !vb) {
    const double m1 = (ya1 - ya0) / (xa1 - xa0), m2 = (yb1 - yb0) / (xb1 - xb0);
    if (std::fabs(m1 - m2) < kTolerance) return 0;
    // Uses y = m x + c for both lines: slopes 1 and -1 with intercepts 0 and 10 meet at (5, 5).
    // Vertical lines have no slope and are handled below.
    const double c1 = ya0 - m1 * xa0, c2 = yb0 - m2 * xb0;
    *x = (c1 - c2) / (m2 - m1);
    *y = (c1 * m2 - c2 * m1) / (m2 - m1);
    return 1;
  }
  if (va && vb) return 0;
  if (va) {
    *x = xa0;
    *y = yb0 + (xa0 - xb0) * (yb1 - yb0) / (xb1 - xb0);
  } else {
    *x = xb0;
    *y = ya0 + (xb0 - xa0) * (ya1 - ya0) / (xa1 - xa0);
  }
  return 1;
}

int point_in_shield(GlobalState *st, double x, double y) {
  bool inside = false;
  // The walk stops at the first region that holds the point. The result serves directly as a pen
  // code: 3 moves, 2 draws.
  for_each_region(st, [&](const Region &r) {
    if (r.state == 0 && inside_region(r, x, y)) inside = true;
    return !inside;
  });
  return inside ? 3 : 2;
}

void shield_clip_segment(GlobalState *st, double x1, double y1, double x2, double y2) {
  // A segment with a coordinate that is not finite has no place on the page:
  // it is dropped, and the pen follows to its end when that is a point.
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) {
    if (std::isfinite(x2) && std::isfinite(y2)) move_draw_device(st, x2, y2, 3);
    return;
  }
  // Start of the piece still to be passed to the device; it advances with each split point used.
  double cx = x1, cy = y1;
  if (!(std::fabs(x1 - x2) < kTolerance && std::fabs(y1 - y2) < kTolerance)) {
    SplitList list;
    bool wholly_inside = false;
    for_each_region(st, [&](const Region &r) {
      if (r.state != 0) return true;
      if (list.count > 300) {
        warn(st, 26);
        return false;
      }
      const int16_t *v = r.v;
      switch (r.kind) {
        case kShieldRectangle:
          wholly_inside = clip_segment_rectangle(x1, y1, x2, y2, v[0], v[2], v[1], v[3], &list);
          break;
        case kShieldRotatedRectangle:
        case kShieldEllipse: {
          const double t = v[4] / 1000.0, s = std::sin(t), c = std::cos(t);
          double ux[2] = {x1 - v[0], x2 - v[0]}, uy[2] = {y1 - v[1], y2 - v[1]};
          rotate_points(ux, uy, 2, s, c);
          // Only the points added by this region are in its rotated frame, so only those from
          // first on are turned and shifted back.
          const int first = list.count;
          if (r.kind == kShieldRotatedRectangle)
            wholly_inside = clip_segment_rectangle(ux[0], uy[0], ux[1], uy[1], 0, v[2] - v[0], 0, v[3] - v[1], &list);
          else
            wholly_inside = clip_segment_ellipse(ux[0], uy[0], ux[1], uy[1], 0, 0, v[2], v[3], &list);
          rotate_points(list.x + first, list.y + first, list.count - first, -s, c);
          for (int i = first; i < list.count; ++i) {
            list.x[i] += v[0];
            list.y[i] += v[1];
          }
          break;
        }
        case kShieldCircle:
          wholly_inside = clip_segment_ellipse(x1, y1, x2, y2, v[0], v[1], v[2], v[2], &list);
          break;
        case kShieldPie:
          clip_segment_pie(x1, y1, x2, y2, v[0], v[1], v[2], v[3] / 1000.0, v[4] / 1000.0, &list);
          break;
        case kShieldPolygon:
          clip_segment_polygon(st, x1, y1, x2, y2, v, &list);
          break;
      }
      // A segment wholly inside one region needs no further splitting. Stopping here also keeps
      // the flag from being overwritten by a later region.
      return !wholly_inside;
    });
    if (wholly_inside) {
      move_draw_device(st, x2, y2, 3);
      return;
    }
    sort_split_points(x1, y1, x2, y2, &list);
    for (int i = 0; i < list.count; ++i) {
      const double px = list.x[i], py = list.y[i];
      // Regions sharing an outline yield coinciding points; skipping them avoids empty pieces.
      if (std::fabs(px - cx) < kTolerance && std::fabs(py - cy) < kTolerance) continue;
      move_draw_device(st, px, py, static_cast<unsigned>(point_in_shield(st, (cx + px) / 2, (cy + py) / 2)));
      cx = px;
      cy = py;
    }
  }
  move_draw_device(st, x2, y2, static_cast<unsigned>(point_in_shield(st, (cx + x2) / 2, (cy + y2) / 2)));
}

void shield_vector(GlobalState *st, double x, double y, int pen) {
  if (st->shield_region_count == 0 || pen == 3)
    move_draw_device(st, x, y, static_cast<unsigned>(pen));
  else
    shield_clip_segment(st, st->shield_last_x, st->shield_last_y, x, y);
  // Stored on both paths, so a region registered later still finds the right start point. After a
  // point that is not finite, the next draw becomes a pen move to its end.
  st->shield_last_x = x;
  st->shield_last_y = y;
}
