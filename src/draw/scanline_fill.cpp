// The scan-line polygon fill: horizontal lines between pairs of crossings of
// all polygons together (even-odd rule), or the stretches of the axis
// rectangle outside them.  It draws plain lines through the polyline
// buffer, so it works on every device.
#include <cmath>

#include "draw/areas.h"
#include "kernel/kernel.h"

namespace {

// Checks the caller's arrays; false when nothing can be filled.
bool usable(const int *counts, int polygons, const int *link_sizes, double spacing, int crossing_capacity,
            int crossing_link_capacity) {
  if (polygons < 0 || !(spacing > 0.0) || !std::isfinite(spacing)) return false;
  if (crossing_capacity < 0 || crossing_link_capacity < crossing_capacity + 1) return false;
  for (int i = 0; i < polygons; ++i)
    if (counts[i] < 0 || link_sizes[i] < counts[i] + 1) return false;
  return true;
}

}  // namespace

void fill_polygons_scanline(GlobalState *st, int mode, const double *xs, const double *ys, const int *counts,
                            int polygons, double spacing, int *vertex_links, const int *link_sizes,
                            int crossing_capacity, double *crossings, int crossing_link_capacity,
                            int *crossing_links, ScanlineRowEnds row_ends) {
  KeepRoutineName keep(st);
  st->hatching_active = 1;
  if (!usable(counts, polygons, link_sizes, spacing, crossing_capacity, crossing_link_capacity)) {
    st->hatching_active = 0;
    return;
  }

  // Each polygon's vertices sorted by y, and the range of all points.
  double ymin = INFINITY, ymax = -INFINITY;
  for (int i = 0, point = 0, link = 0; i < polygons; point += counts[i], link += link_sizes[i], ++i) {
    const int n = counts[i];
    if (n == 0) continue;
    sort_vertex_list(ys + point, n, vertex_links + link, link_sizes[i]);
    for (int j = 0; j < n; ++j) {
      ymin = std::fmin(ymin, ys[point + j]);
      ymax = std::fmax(ymax, ys[point + j]);
    }
  }

  double top, bottom, left = 0.0, right = 0.0;
  if (mode == 1) {
    top = static_cast<double>(st->axis_position_y - st->axis_length[1] + st->origin_y);
    bottom = static_cast<double>(st->axis_position_y + st->origin_y);
    left = static_cast<double>(st->axis_position_x + st->origin_x);
    right = static_cast<double>(st->axis_position_x + st->axis_length[0] + st->origin_x);
  } else {
    top = ymin;
    bottom = ymax;
  }
  if (!std::isfinite(top) || !std::isfinite(bottom)) {
    st->hatching_active = 0;
    return;
  }
  top -= spacing / 2;
  bottom += spacing / 2;
  // Lines beyond the clipping window (and any wide line's reach) are clipped
  // away when drawn: they are skipped, so that a figure far larger than the
  // page costs no more than the page.  The lines kept stay on their grid.
  long first_line = 0;
  if (mode == 0 && st->plane_active == 0 && !st->plot_transform_on) {
    double low, high;
    if (st->clip_shape == 0) {
      low = st->clip_window[1];
      high = st->clip_window[3];
    } else {
      low = st->clip_circle_y - st->clip_circle_radius;
      high = st->clip_circle_y + st->clip_circle_radius;
    }
    const double margin = std::fabs(static_cast<double>(st->line_width)) + spacing + 1.0;
    low -= margin;
    high += margin;
    if (top < low) first_line = static_cast<long>(std::fmin(std::floor((low - top) / spacing), 1e15));
    if (bottom > high) bottom = high;
  }
  if (mode != 1) row_ends = nullptr;
  double latitude = 90.0;

  for (long line = first_line;; ++line) {
    const double y = top + line * spacing;
    if (!(y <= bottom)) break;
    if (row_ends) row_ends(st, y, latitude, &left, &right, &latitude);

    // Crossings of the edges that reach beyond the line from a vertex at or
    // above it; vertices whose edges are done leave their list.
    int count = 0;
    for (int i = 0, point = 0, link = 0; i < polygons; point += counts[i], link += link_sizes[i], ++i) {
      const int n = counts[i];
      if (n == 0) continue;
      const double *px = xs + point, *py = ys + point;
      int *links = vertex_links + link;
      int prev = 0, v = links[n];
      while (v != 0 && py[v - 1] <= y) {
        const int next = links[v - 1];
        const int w_next = v % n + 1, w_prev = (v + n - 2) % n + 1;
        const double yv = py[v - 1], yn = py[w_next - 1], yp = py[w_prev - 1];
        if ((yv >= yn && yv >= yp) || (y >= yn && y >= yp)) {
          if (prev == 0) {
            links[n] = next;
          } else {
            links[prev - 1] = next;
          }
        } else {
          const int neighbours[2] = {w_next, w_prev};
          for (int w : neighbours) {
            if (!(py[w - 1] > y)) continue;
            if (count >= crossing_capacity) {
              warn_detail_integer(st, 26, crossing_capacity + 1);
              st->hatching_active = 0;
              return;
            }
            crossings[count++] = px[v - 1] + (px[w - 1] - px[v - 1]) * ((y - yv) / (py[w - 1] - yv));
          }
          prev = v;
        }
        v = next;
      }
    }

    int c = 0;
    if (count > 0) {
      sort_vertex_list(crossings, count, crossing_links, crossing_link_capacity);
      c = remove_equal_pairs(crossings, crossing_links, crossing_links[count]);
    }
    if (mode == 1) {
      xmove(left, y);
      while (c != 0) {
        const int d = crossing_links[c - 1];
        if (d == 0) break;
        xdraw(crossings[c - 1], y);
        xmove(crossings[d - 1], y);
        c = crossing_links[d - 1];
      }
      xdraw(right, y);
    } else {
      while (c != 0) {
        const int d = crossing_links[c - 1];
        if (d == 0) break;
        xmove(crossings[d - 1], y);
        xdraw(crossings[c - 1], y);
        c = crossing_links[d - 1];
      }
    }
  }
  st->hatching_active = 0;
}
