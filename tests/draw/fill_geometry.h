// Helpers of the area, dash and primitive tests: plots on a square GKSKEL page
// read back as segments, and small geometry on them.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "support/gkskel_reader.h"
#include "support/test_support.h"

struct Seg {
  double x1, y1, x2, y2;
  int colour;  // colour index in force when the segment was drawn
  double length() const { return std::hypot(x2 - x1, y2 - y1); }
};

// The drawn segments of a GKSKEL file of a square page of `page` plot units.
inline std::vector<Seg> gkskel_segments(const std::string &file, double page = 1000) {
  Metafile m = read_gkskel(read_file(file), page, page);
  std::vector<Seg> segs;
  double px = 0, py = 0;
  int colour = -1;
  for (const MetafileOp &op : m.ops) {
    if (op.kind == 'C') {
      colour = op.colour;
    } else {
      if (op.kind == 'D') segs.push_back({px, py, op.x, op.y, colour});
      px = op.x;
      py = op.y;
    }
  }
  return segs;
}

// Even-odd point-in-polygon test.
inline bool inside_polygon(const std::vector<double> &xs, const std::vector<double> &ys, double x, double y) {
  bool in = false;
  const size_t n = xs.size();
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    if ((ys[i] > y) != (ys[j] > y) && x < (xs[j] - xs[i]) * (y - ys[i]) / (ys[j] - ys[i]) + xs[i]) in = !in;
  }
  return in;
}

// Distance of a point from the polygon's border.
inline double distance_to_border(const std::vector<double> &xs, const std::vector<double> &ys, double x, double y) {
  double best = 1e300;
  const size_t n = xs.size();
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    double dx = xs[i] - xs[j], dy = ys[i] - ys[j];
    double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((x - xs[j]) * dx + (y - ys[j]) * dy) / len2 : 0;
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    best = std::fmin(best, std::hypot(x - (xs[j] + t * dx), y - (ys[j] + t * dy)));
  }
  return best;
}

// A point lies inside the polygon or on its border (within tol).
inline bool inside_or_on(const std::vector<double> &xs, const std::vector<double> &ys, double x, double y,
                         double tol = 0.01) {
  return inside_polygon(xs, ys, x, y) || distance_to_border(xs, ys, x, y) <= tol;
}

// Direction of a segment on the page in degrees 0..180, counter-clockwise
// (plot y grows downwards).
inline double page_angle(const Seg &s) {
  double a = std::atan2(-(s.y2 - s.y1), s.x2 - s.x1) * 180 / 3.141592653589793;
  while (a < 0) a += 180;
  while (a >= 180) a -= 180;
  return a;
}
