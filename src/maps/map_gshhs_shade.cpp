// GSHHS shading of shdmap: land and lake polygons one by one, or the sea
// outside them in one scan-line fill.  Antarctica is closed along the south
// pole, and polygons crossing the date line are kept from running across
// the map.
#include <cmath>
#include <cstdio>
#include <new>
#include <vector>

#include "axes/axes.h"
#include "draw/draw.h"
#include "draw/primitives.h"
#include "kernel/kernel.h"
#include "maps/map_files.h"
#include "maps/map_shading.h"
#include "maps/maps.h"

namespace {

struct GshhsPolygon {
  std::vector<double> xs, ys;
  int file_points = 0;  // the points without the pole points
  int first_jump = 0;
  int last_jump = 0;
};

void fill_copy(GlobalState *st, const std::vector<double> &xs, const std::vector<double> &ys, int from, int count) {
  std::vector<double> x(xs.begin() + from, xs.begin() + from + count), y(ys.begin() + from, ys.begin() + from + count);
  fill_polygon(st, x.data(), y.data(), count);
}

// A land or lake polygon, projected: the outline breaks at the date-line
// jumps, and a polygon with two jumps is filled in two pieces.
void shade_land_polygon(GlobalState *st, GshhsPolygon &p) {
  project_polygon(st, p.xs, p.ys);
  const int c = static_cast<int>(p.xs.size());
  const int first = p.first_jump, last = p.last_jump;
  if (st->area_outline == 1) {
    move_to(st, p.xs[0], p.ys[0]);
    for (int i = 1; i < p.file_points; ++i) {
      if (i == first || i == last) {
        move_to(st, p.xs[i], p.ys[i]);
      } else {
        dash_line_to(st, p.xs[i], p.ys[i]);
      }
    }
  }
  if (st->shade_kind == 0) return;
  if (first == last) {
    fill_copy(st, p.xs, p.ys, 0, c);
    return;
  }
  fill_copy(st, p.xs, p.ys, first, last - first);
  // The part between the jumps is laid onto the vertical through the last
  // jump, so that the rest fills as one polygon.  A single point between
  // adjacent jumps goes halfway between its neighbours on that line.
  const double yf = p.ys[first], yl = p.ys[last];
  const int span = last - first - 1;
  for (int j = 0; j <= span; ++j) {
    p.xs[first + j] = p.xs[last];
    p.ys[first + j] = span == 0 ? (yf + yl) / 2.0 : yf + j * (yl - yf) / span;
  }
  fill_copy(st, p.xs, p.ys, 0, c);
}

// Copies a sea polygon into the collection, split where it crosses the date
// line in the far north.
void collect_sea_polygon(const GshhsPolygon &p, double s, double t, std::vector<double> &cx, std::vector<double> &cy,
                         std::vector<int> &counts) {
  const int c = static_cast<int>(p.xs.size());
  int j1 = -1, j2 = -1, met = 0;
  for (int i = 0; i < c; ++i) {
    const int prev = i == 0 ? c - 1 : i - 1;
    if (std::fabs(p.xs[i] - p.xs[prev]) > 100.0 && p.ys[i] - t > 60.0) {
      ++met;
      if (j1 < 0) {
        j1 = i;
      } else if (j2 < 0) {
        j2 = i;
      }
    }
    const double x = met == 1 && p.xs[i] - s < 0.0 ? 180.0 + s : p.xs[i];
    cx.push_back(x);
    cy.push_back(p.ys[i]);
  }
  counts.push_back(c);
  if (j1 < 0) return;
  int size = 0;
  if (j2 >= 0) {
    for (int i = j1; i < j2; ++i, ++size) {
      cx.push_back(p.xs[i] - s > 0.0 ? static_cast<double>(-179.99f) + s : p.xs[i]);
      cy.push_back(p.ys[i]);
    }
  }
  counts.push_back(size);
}

}  // namespace

void shade_gshhs_polygons(GlobalState *st, int item) {
  const int resolution = (item - 11) % 3;
  const bool sea = item >= 14;
  const int minimum = resolution == 0 ? 20 : resolution == 1 ? 50 : 100;
  MapCopies copies;
  map_wrap_copies(st, &copies);
  const bool conic_north = map_conic(st) && st->axis_scaling[1][0] > -0.1;
  std::vector<double> cx, cy;
  std::vector<int> counts;
  try {
    GshhsPolygon p;
    for (int i = 0; i < copies.lon_count; ++i) {
      for (int j = 0; j < copies.lat_count; ++j) {
        FILE *file = open_map_file(st, 21 + resolution);
        if (!file) return;
        const double s = copies.lon_shift[i], t = copies.lat_shift[j], f = copies.lat_factor[j];
        GshhsHeader h;
        bool ok = true;
        while (ok && read_gshhs_header(st, file, &h) == 1) {
          const bool antarctic = h.north < -60.0;
          const bool shaded = (h.level == 1 || h.level == 2) && !(antarctic && conic_north);
          p.xs.clear();
          p.ys.clear();
          p.file_points = p.first_jump = p.last_jump = 0;
          int recorded = -1;
          double previous = 0.0;
          for (int k = 0; k < h.n; ++k) {
            double lon, lat;
            if (!(ok = read_gshhs_point(st, file, &lon, &lat))) break;
            if (!shaded) continue;
            const int c = static_cast<int>(p.xs.size());
            if (c > 0 && std::fabs(lon - previous) > 15.0) {
              if (antarctic) {
                p.xs.push_back(previous + s);
                p.ys.push_back(-90.0 * f + t);
                p.xs.push_back(lon + s);
                p.ys.push_back(-90.0 * f + t);
                previous = lon;
                continue;
              }
              if (h.id != recorded) {
                p.first_jump = p.last_jump = c;
                recorded = h.id;
              } else {
                p.last_jump = c;
              }
            }
            previous = lon;
            p.xs.push_back(lon + s);
            p.ys.push_back(lat * f + t);
            ++p.file_points;
          }
          if (!ok || p.xs.empty()) continue;
          if (map_polygon_fate(st, p.xs, p.ys) == 1) continue;
          if (!sea) {
            shade_land_polygon(st, p);
          } else if (static_cast<int>(p.xs.size()) > minimum) {
            collect_sea_polygon(p, s, t, cx, cy, counts);
          }
        }
        std::fclose(file);
      }
    }
  } catch (const std::bad_alloc &) {
    warn_message(st, 114, "Internal error: Overflow of map coordinates");
  }
  if (sea) fill_map_scanlines(st, 1, cx, cy, counts);
}
