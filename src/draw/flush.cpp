// Drawing the polyline buffer: the centre line through clipping, the floating
// horizon or the shielded regions to the device, and thick lines as closed
// outlines at growing distances from the centre line.
#include <cmath>

#include "draw/draw.h"

namespace {

constexpr double kPi = 3.1415927;
constexpr double kFullTurn = 6.28319;

// Output of a segment whose start is the device pen position.
inline void visible_segment(GlobalState *st, double x1, double y1, double x2, double y2) {
  // Hidden-line mode takes precedence over shielding. The plain case passes only the end point,
  // which is right only while the device pen already stands at (x1, y1).
  if (st->hidden_line_mode == 1) {
    floating_horizon_pen(st, x1, y1, 3);
    floating_horizon_pen(st, x2, y2, 2);
  } else if (st->shield_region_count != 0) {
    shield_clip_segment(st, x1, y1, x2, y2);
  } else {
    move_draw_device(st, x2, y2, 2);
  }
}

struct Point {
  double x, y;
};

void move_if_inside(GlobalState *st, Point p, unsigned pen) {
  // A point outside the window leaves the pen where it was.
  if (!point_outside_clip(st, p.x, p.y)) move_draw_device(st, p.x, p.y, pen);
}

// Draws the inner points of a half circle, from 90 degrees left of angle clockwise to 90 degrees
// right of it, about 2.5 units apart. Radius 10 gives 12 points. Below about 2.4 there would be
// fewer than 3, so nothing is drawn. The caller draws the closing piece from *last, which is moved
// along here.
void draw_cap_arc(GlobalState *st, double cx, double cy, double r, double angle, Point *last) {
  int m = static_cast<int>(kPi * r / 2.5);
  if (m < 3) return;
  double step = kPi / (m + 1);
  for (int j = 1; j <= m; ++j) {
    double t = angle + kPi / 2 - j * step;
    Point q{cx + r * std::cos(t), cy - r * std::sin(t)};
    clip_segment(st, last->x, last->y, q.x, q.y);
    *last = q;
  }
}

// Intersection of the lines through a1-a2 and b1-b2; false when parallel.
bool offset_intersection(Point a1, Point a2, Point b1, Point b2, Point *m) {
  double dxa = a2.x - a1.x, dya = a2.y - a1.y;
  double dxb = b2.x - b1.x, dyb = b2.y - b1.y;
  bool va = std::fabs(dxa) < 1e-9, vb = std::fabs(dxb) < 1e-9;
  if (va && vb) return false;
  // A vertical line has no finite slope, so its x is used directly and y comes from the other
  // line.
  if (va) {
    double kb = dyb / dxb;
    m->x = a1.x;
    m->y = b1.y + kb * (a1.x - b1.x);
    return true;
  }
  if (vb) {
    double ka = dya / dxa;
    m->x = b1.x;
    m->y = a1.y + ka * (b1.x - a1.x);
    return true;
  }
  double ka = dya / dxa, kb = dyb / dxb;
  // Nearly equal slopes would put the intersection far away or divide by zero, so they count as
  // parallel.
  if (std::fabs(ka - kb) < 0.001) return false;
  m->x = (b1.y - a1.y + ka * a1.x - kb * b1.x) / (ka - kb);
  m->y = a1.y + ka * (m->x - a1.x);
  return true;
}

// A segment shifted sideways, with its direction angle t measured with y upwards. The joins and
// caps use t again.
struct Offset {
  Point start, end;
  double t;
};

// The shift goes to the left of the direction of travel: a segment to the right moves up by d, and
// the same segment walked backwards moves down. This lets polyline_outline produce both sides with
// one positive d.
Offset offset_segment(const double *px, const double *py, int a, int b, double d) {
  double t = safe_atan2(py[a] - py[b], px[b] - px[a]);
  double ox = -std::sin(t) * d, oy = -std::cos(t) * d;
  return Offset{{px[a] + ox, py[a] + oy}, {px[b] + ox, py[b] + oy}, t};
}

// The outline is a rectangle lengthened by e at both ends. From (0, 0) to (100, 0) with d and e
// both 5, the corners are (-5, -5), (105, -5), (105, 5) and (-5, 5). For round caps flush_polyline
// passes e as 0, so the arcs start at the line's own ends.
void two_point_outline(GlobalState *st, double d, double e) {
  Point p0{st->polyline_x[0], st->polyline_y[0]}, p1{st->polyline_x[1], st->polyline_y[1]};
  double a = safe_atan2(p0.y - p1.y, p1.x - p0.x);
  double s = std::sin(a), c = std::cos(a);
  double ux = c, uy = -s, vx = -s, vy = -c;
  Point c1{p0.x - e * ux + d * vx, p0.y - e * uy + d * vy};
  Point c2{p1.x + e * ux + d * vx, p1.y + e * uy + d * vy};
  Point c3{p1.x + e * ux - d * vx, p1.y + e * uy - d * vy};
  Point c4{p0.x - e * ux - d * vx, p0.y - e * uy - d * vy};
  move_if_inside(st, c1, 3);
  clip_segment(st, c1.x, c1.y, c2.x, c2.y);
  Point last = c2;
  if (st->line_cap == 1) draw_cap_arc(st, p1.x, p1.y, d, a, &last);
  clip_segment(st, last.x, last.y, c3.x, c3.y);
  clip_segment(st, c3.x, c3.y, c4.x, c4.y);
  last = c4;
  // The angle of the reversed direction makes this arc bulge away from the line.
  if (st->line_cap == 1) draw_cap_arc(st, p0.x, p0.y, d, safe_atan2(p1.y - p0.y, p0.x - p1.x), &last);
  clip_segment(st, last.x, last.y, c1.x, c1.y);
}

// Walks the points forwards for one side and backwards for the other. It needs at least 3 points,
// since the joins run from index 1 to n - 2. An open line gives one outline through both ends, a
// closed one two separate loops.
void polyline_outline(GlobalState *st, double d, double e) {
  const int n = st->polyline_count;
  const double *px = st->polyline_x, *py = st->polyline_y;
  const bool closed = std::fabs(px[0] - px[n - 1]) < 0.5 && std::fabs(py[0] - py[n - 1]) < 0.5;
  Point first{0, 0};
  Point last{0, 0};
  for (int side = 1; side <= 2; ++side) {
    const int step = side == 1 ? 1 : -1;
    const int f = side == 1 ? 1 : n - 2;
    const int l = side == 1 ? n - 2 : 1;
    Offset prev;
    int m0;
    if (!closed) {
      int p = f - step;
      prev = offset_segment(px, py, p, f, d);
      prev.start.x -= e * std::cos(prev.t);
      prev.start.y += e * std::sin(prev.t);
      if (side == 1) first = prev.start;
      // The second side starts with pen code 2, so the end cap of the first side is joined to it
      // by a drawn line.
      move_if_inside(st, prev.start, side == 1 ? 3 : 2);
      m0 = f;
    } else {
      int i0 = f - step;
      // The last point repeats the first, so the segment arriving at the seam starts at index l.
      // The seam then gets a join like the other corners.
      prev = offset_segment(px, py, l, i0, d);
      m0 = i0;
    }
    for (int m = m0;; m += step) {
      int q = m + step;
      Offset next = offset_segment(px, py, m, q, d);
      bool bevel = st->line_join != 0;
      Point miter{next.start.x, next.start.y};
      if (!bevel) {
        // turn is the angle between the two segments and h half of the smaller opening. A right
        // angle gives h = 45 degrees and a miter length of 1.41 line widths. With miter_limit 2,
        // openings below 60 degrees are bevelled.
        double turn = kPi - prev.t + next.t;
        if (turn < 0)
          turn += kFullTurn;
        else if (turn > kFullTurn)
          turn -= kFullTurn;
        double h = turn <= kPi ? turn / 2 : kPi - turn / 2;
        double sh = std::sin(h);
        double miter_length = sh == 0 ? st->line_width : st->line_width / sh;
        if (st->miter_limit * st->line_width < miter_length) bevel = true;
      }
      if (!bevel && !offset_intersection(prev.start, prev.end, next.start, next.end, &miter)) miter = next.start;
      // At the seam of a closed line only the starting point is set; the side arriving there is
      // drawn last, back to first.
      if (closed && m == m0) {
        first = bevel ? prev.end : miter;
        move_if_inside(st, first, 3);
        if (bevel) clip_segment(st, first.x, first.y, next.start.x, next.start.y);
      } else if (bevel) {
        clip_segment(st, prev.start.x, prev.start.y, prev.end.x, prev.end.y);
        clip_segment(st, prev.end.x, prev.end.y, next.start.x, next.start.y);
      } else {
        clip_segment(st, prev.start.x, prev.start.y, miter.x, miter.y);
      }
      // After a miter the next side starts at the miter point.
      if (!bevel) next.start = miter;
      prev = next;
      if (m == l) break;
    }
    if (!closed) {
      int endv = l + step;
      Point end{px[endv] + e * std::cos(prev.t) - d * std::sin(prev.t),
                py[endv] - e * std::sin(prev.t) - d * std::cos(prev.t)};
      clip_segment(st, prev.start.x, prev.start.y, end.x, end.y);
      last = end;
      if (st->line_cap == 1) draw_cap_arc(st, px[endv], py[endv], d, prev.t, &last);
    } else {
      clip_segment(st, prev.start.x, prev.start.y, first.x, first.y);
      last = first;
    }
  }
  // Closes an open outline at its starting end. For a closed line both points are the same.
  clip_segment(st, last.x, last.y, first.x, first.y);
}

}  // namespace

double safe_atan2(double dy, double dx) {
  // Nearly vertical directions get a fixed quarter turn. A segment of zero length counts as +90
  // degrees, so its offset is still defined.
  if (std::fabs(dx) <= 1e-6) return dy < 0 ? -1.570796 : 1.570796;
  return std::atan2(dy, dx);
}

void flush_polyline(GlobalState *st) {
  const int n = st->polyline_count;
  if (n == 0) return;
  st->flush_in_progress = 1;
  const double *px = st->polyline_x, *py = st->polyline_y;

  // Until the first point outside the window, segments need no clipping.
  bool clipped = point_outside_clip(st, px[0], py[0]) != 0;
  if (!clipped) move_draw_device(st, px[0], py[0], 3);
  for (int i = 1; i < n; ++i) {
    if (!clipped && point_outside_clip(st, px[i], py[i])) clipped = true;
    if (!clipped)
      visible_segment(st, px[i - 1], py[i - 1], px[i], py[i]);
    else
      clip_segment(st, px[i - 1], py[i - 1], px[i], py[i]);
    // A segment from a missing point draws nothing and leaves the pen where
    // it was: the line goes on from the next point with a move.
    if (clipped && (std::isnan(px[i - 1]) || std::isnan(py[i - 1]))) move_if_inside(st, Point{px[i], py[i]}, 3);
  }

  if (st->line_width > 1 && n > 1) {
    // nw is the width in units scaled by unit_factor. Width 10 at factor 1 gives 3 passes at
    // distances 1.5, 3 and 5; the last always lies at exactly half of nw, so the outer edge is
    // right. Dividing by unit_factor leads back to plot units.
    int nw = static_cast<int>(st->line_width * st->unit_factor + 0.5);
    if (nw > 1) {
      int passes = (nw + 1) / 3;
      for (int k = 1; k <= passes; ++k) {
        double d = (k == passes ? nw / 2.0 : 3.0 * k / 2.0) / st->unit_factor;
        // Only cap 2 lengthens the ends, by the distance of the current pass.
        double e = st->line_cap == 2 ? d : 0.0;
        if (n == 2)
          two_point_outline(st, d, e);
        else
          polyline_outline(st, d, e);
      }
    }
  }
  // The buffer is emptied only now because the outline passes read the same points as the centre
  // line.
  st->polyline_count = 0;
  st->flush_in_progress = 0;
}
