// Streamlines of 3D fields on rectangular grids: the trilinear sampler, the
// tracer, the drawer through the 3D pipeline with its arrows, seeds on rings
// about the lines, stream3d and stmpts3d.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "draw/draw.h"
#include "fields/fields.h"
#include "fields/stream_grid.h"
#include "fields/trace_core.h"
#include "kernel/kernel.h"
#include "scene3d/scene3d.h"

namespace {

// Candidate seeds are accepted a hair inside the separating distance.
constexpr double kAcceptFactor = 0.9990000128746033;

// Holds for ascending and descending axes, with both end nodes counted as inside; NaN gives false.
bool inside(double v, const double *a, int n) {
  double lo, hi;
  order_min_max(a[0], a[n - 1], &lo, &hi);
  return v >= lo && v <= hi;
}

// Reads a[i + 1], so i must already be known to lie between 0 and the last interval.
bool in_interval(const double *a, int i, double v) {
  return v >= std::min(a[i], a[i + 1]) && v <= std::max(a[i], a[i + 1]);
}

// The arrows along one part of a drawn line, walked in box coordinates.
void part_arrows_3d(GlobalState *st, const double *x, const double *y, const double *z, int n, bool downstream,
                    double spacing) {
  // Half the spacing is enough for the first arrow, since k starts at 2; later arrows need the
  // full spacing.
  double s = 0, k = 2;
  bool tip = false;
  double t[3] = {0, 0, 0}, p[3], q[3];
  user_to_box_3d(st, x[0], y[0], z[0], &p[0], &p[1], &p[2]);
  const int code = st->stream_arrow_code;
  for (int cur = 1; cur < n; ++cur) {
    user_to_box_3d(st, x[cur], y[cur], z[cur], &q[0], &q[1], &q[2]);
    s += std::sqrt((q[0] - p[0]) * (q[0] - p[0]) + (q[1] - p[1]) * (q[1] - p[1]) + (q[2] - p[2]) * (q[2] - p[2]));
    if (s > spacing / k) {
      // The previous point stays where it is while arrows would crowd.
      if (tip && std::sqrt((t[0] - q[0]) * (t[0] - q[0]) + (t[1] - q[1]) * (t[1] - q[1]) +
                           (t[2] - q[2]) * (t[2] - q[2])) < spacing / 10)
        continue;
      // Points are walked outward from the seed, so upstream the arrow goes from the current point
      // back to the previous one to follow the field.
      const double *from = downstream ? p : q, *to = downstream ? q : p;
      arrow_3d(st, from[0], from[1], from[2], to[0], to[1], to[2], code, 2);
      // The tip must be copied before p is overwritten below, since to may point at p.
      std::memcpy(t, to, sizeof t);
      tip = true;
      k = 1;
      s = 0;
    }
    std::memcpy(p, q, sizeof p);
  }
}

// The evenly spaced lines: the first line from the grid nodes, then seeds on
// rings about every stored line.  Buffers of 2 x stream_max_points points
// per coordinate.
void seed_evenly_3d(GlobalState *st, const double *xv, const double *yv, const double *zv, int nx, int ny, int nz,
                    const double *xp, const double *yp, const double *zp, const double *bounds, double *line,
                    double *candidate) {
  // The buffers hold x, y and z one after the other: with 1000 points as the limit, y starts at
  // 2000 and z at 4000.
  const size_t part = 2 * static_cast<size_t>(st->stream_max_points);
  double *lx = line, *ly = line + part, *lz = line + 2 * part;
  double *cx = candidate, *cy = candidate + part, *cz = candidate + 2 * part;
  // The distance grows with the number of ring seeds: 4 seeds, a separation of 0.05 and an x
  // extent of 10 give d = 2.
  const double d = st->stream_ring_seeds * st->stream_separation * (bounds[1] - bounds[0]);
  int error;
  stream_grid_control(st, bounds[0], bounds[1], bounds[2], bounds[3], bounds[4], bounds[5], d, 3, 0, &error);
  if (error) {
    warn(st, 53);
    return;
  }
  int f = 0, b = 0;
  bool found = false;
  // found ends all three loops at the first node whose line has at least three points in one part;
  // that line is drawn and stored to start the spreading.
  for (int i = 0; i < nx && !found; ++i)
    for (int j = 0; j < ny && !found; ++j)
      for (int l = 0; l < nz && !found; ++l) {
        trace_streamline_3d(st, xv, yv, zv, nx, ny, nz, xp, yp, zp, xp[i], yp[j], zp[l], 0, lx, ly, lz, &f, &b);
        if (f > 2 || b >= 3) {
          draw_streamline_3d(st, lx, ly, lz, f, b);
          stream_grid_add_line(st, lx, ly, lz, f, b, 0, &error);
          found = true;
        }
      }
  // With no qualifying first line the loop starts beside the last trace,
  // which is neither drawn nor stored.
  const float pi = static_cast<float>(st->pi);
  const int rings = st->stream_ring_seeds;
  int finished = 0;
  while (!finished) {
    const int total = f + b;
    // With 4 rings the angles are 0, 90, 180 and 270 degrees, and the whole line is walked at one
    // angle before the next is taken. A count of 0 or less skips the loop, so the division by
    // rings is not reached.
    for (int r = 0; r < rings && total >= 2; ++r) {
      const double angle = r * 2 * pi / rings;
      for (int k = 0; k < total; ++k) {
        double sx, sy, sz;
        int failed;
        // Point 0 has no predecessor and is passed as the second end of the segment from 1 to 0,
        // so its ring is built on the same backward direction as the others.
        if (k > 0)
          seed_offset_3d(st, lx[k], ly[k], lz[k], lx[k - 1], ly[k - 1], lz[k - 1], 1, d, angle, &sx, &sy, &sz,
                         &failed);
        else
          seed_offset_3d(st, lx[1], ly[1], lz[1], lx[0], ly[0], lz[0], 2, d, angle, &sx, &sy, &sz, &failed);
        // Two points that coincide in the box give no direction for a ring, so this seed is
        // dropped and the walk goes on.
        if (failed) continue;
        int close;
        stream_grid_too_close(st, sx, sy, sz, kAcceptFactor, &close);
        if (close) continue;
        int nf, nb;
        // The candidate buffers keep the line being walked intact, and the new line is stored
        // before the next seed is tested, so that seed is measured against it as well.
        trace_streamline_3d(st, xv, yv, zv, nx, ny, nz, xp, yp, zp, sx, sy, sz, 1, cx, cy, cz, &nf, &nb);
        stream_grid_add_line(st, cx, cy, cz, nf, nb, 1, &error);
        draw_streamline_3d(st, cx, cy, cz, nf, nb);
      }
    }
    // This overwrites lx, ly, lz and both counts, so it must wait until the rings about the
    // present line are finished.
    stream_grid_next_line(st, lx, ly, lz, &f, &b, &finished);
  }
  stream_grid_control(st, 0, 0, 0, 0, 0, 0, d, 3, 1, &error);
  if (error) warn(st, 53);
}

// The refusals that stream3d and stmpts3d share: counts below 2 (warning
// 2 with the count) and grid coordinates that are not monotonic.
bool bad_grid(GlobalState *st, int nx, int ny, int nz, const double *xv, const double *yv, const double *zv,
              const double *xp, const double *yp, const double *zp) {
  // The counts are tested before the arrays and the arrays before their order, because
  // check_monotonic reads the first and last nodes. The first refusal ends the tests, so a call
  // gives one warning.
  if (nx < 2 || ny < 2 || nz < 2) {
    warn_detail_integer(st, 2, nx < 2 ? nx : (ny < 2 ? ny : nz));
    return true;
  }
  if (missing_arrays(st, {xv, yv, zv, xp, yp, zp})) return true;
  return check_monotonic(st, xp, nx) || check_monotonic(st, yp, ny) || check_monotonic(st, zp, nz);
}

}  // namespace

// The 3D counterpart of sample_field_2d: it returns a unit direction, carries the cell in ix, iy
// and iz between calls, and on failure leaves vx, vy and vz unset.
void sample_field_3d(const double *xv, const double *yv, const double *zv, int nx, int ny, int nz, const double *xp,
                     const double *yp, const double *zp, double x, double y, double z, double *vx, double *vy,
                     double *vz, int *ix, int *iy, int *iz, int *failed) {
  *failed = 1;
  // The index ranges come first in the condition, since in_interval reads the nodes at the index
  // and one beyond. An index of -1 from an earlier failed search therefore leads to a new search.
  const bool cached = *ix >= 0 && *iy >= 0 && *iz >= 0 && *ix < nx - 1 && *iy < ny - 1 && *iz < nz - 1 &&
                      in_interval(xp, *ix, x) && in_interval(yp, *iy, y) && in_interval(zp, *iz, z);
  if (!cached) {
    *ix = find_grid_interval_near(xp, nx, x, *ix);
    *iy = find_grid_interval_near(yp, ny, y, *iy);
    *iz = find_grid_interval_near(zp, nz, z, *iz);
    if (*ix < 0 || *iy < 0 || *iz < 0) return;
  }
  const int i = *ix, j = *iy, l = *iz;
  const double tx = (x - xp[i]) / (xp[i + 1] - xp[i]);
  const double ty = (y - yp[j]) / (yp[j + 1] - yp[j]);
  const double tz = (z - zp[l]) / (zp[l + 1] - zp[l]);
  // z runs fastest: with ny = 4 and nz = 5 a step in x is 20 elements and a step in y is 5, so
  // cell (1, 2, 3) starts at 20 + 10 + 3 = 33.
  const size_t sx = static_cast<size_t>(ny) * nz, sy = static_cast<size_t>(nz);
  const size_t k000 = i * sx + j * sy + l;
  auto interpolate = [&](const double *v) {
    // The eight corners are reduced to four along x, to two along y and to one along z.
    auto along_x = [&](size_t k) { return (1 - tx) * v[k] + tx * v[k + sx]; };
    const double a0 = along_x(k000), a1 = along_x(k000 + sy);          // iz
    const double b0 = along_x(k000 + 1), b1 = along_x(k000 + sy + 1);  // iz + 1
    const double c0 = a0 + ty * (a1 - a0), c1 = b0 + ty * (b1 - b0);
    return c0 + tz * (c1 - c0);
  };
  const double u = interpolate(xv), v = interpolate(yv), w = interpolate(zv);
  // Dividing by the length leaves the direction alone, so a strong field does not lengthen the
  // steps of the tracer.
  const double len = std::sqrt(u * u + v * v + w * w);
  // A vanishing field ends a line, and so does one that is not finite.
  if (!(len >= 1e-35) || !std::isfinite(len)) return;
  *vx = u / len;
  *vy = v / len;
  *vz = w / len;
  *failed = 0;
}

void trace_streamline_3d(GlobalState *st, const double *xv, const double *yv, const double *zv, int nx, int ny,
                         int nz, const double *xp, const double *yp, const double *zp, double x0, double y0,
                         double z0, int spacing_test, double *x, double *y, double *z, int *forward_count,
                         int *backward_count) {
  double lo[3], hi[3];
  order_min_max(xp[0], xp[nx - 1], &lo[0], &hi[0]);
  order_min_max(yp[0], yp[ny - 1], &lo[1], &hi[1]);
  order_min_max(zp[0], zp[nz - 1], &lo[2], &hi[2]);
  // The step is a fraction of the x extent and is used for all three directions, so the y and z
  // extents have no influence on it.
  const double h = st->stream_step * (hi[0] - lo[0]);
  const double closure = st->stream_closure_distance * std::fabs(xp[nx - 1] - xp[0]);
  int ix = -1, iy = -1, iz = -1;
  auto sample = [&](const double *p, double *v) {
    int failed;
    sample_field_3d(xv, yv, zv, nx, ny, nz, xp, yp, zp, p[0], p[1], p[2], &v[0], &v[1], &v[2], &ix, &iy, &iz,
                    &failed);
    return failed == 0;
  };
  auto stop = [&](const double *q) {
    // A free trace ends at the limits of the grid. With the spacing test it ends near a stored
    // line instead, and points off the grid are left to sample, which fails there.
    if (spacing_test == 0) {
      for (int c = 0; c < 3; ++c)
        if (q[c] < lo[c] || q[c] > hi[c]) return true;
      return false;
    }
    int result;
    stream_grid_too_close(st, q[0], q[1], q[2], st->stream_stop_factor, &result);
    return result == 1;
  };
  // trace_passes handles a point as an array of components, so the start and the output pointers
  // are gathered in the order x, y, z.
  const double p0[3] = {x0, y0, z0};
  double *const out[3] = {x, y, z};
  trace_passes<3>(st, h, closure, p0, out, forward_count, backward_count, sample, stop);
}

// Finds one seed on a ring about a line segment. The work is done in box coordinates, so the ring
// is round in the box even when the axes have different scales, and the result is turned back into
// user coordinates at the end.
void seed_offset_3d(GlobalState *st, double x1, double y1, double z1, double x2, double y2, double z2, int which,
                    double d, double angle, double *sx, double *sy, double *sz, int *failed) {
  *failed = 0;
  double b1[3], b2[3];
  user_to_box_3d(st, x1, y1, z1, &b1[0], &b1[1], &b1[2]);
  user_to_box_3d(st, x2, y2, z2, &b2[0], &b2[1], &b2[2]);
  const double L = std::sqrt((b2[0] - b1[0]) * (b2[0] - b1[0]) + (b2[1] - b1[1]) * (b2[1] - b1[1]) +
                             (b2[2] - b1[2]) * (b2[2] - b1[2]));
  // The negated test catches a NaN length as well as coinciding points. sx, sy and sz are not
  // written then, so the caller must look at failed.
  if (!(L >= 1e-35)) {
    *failed = 1;
    return;
  }
  double m[12];
  segment_orientation_matrix(b1[0], b1[1], b1[2], b2[0], b2[1], b2[2], L, m);
  // Converts d from units of the x axis to box units: d = 5 on an axis from 0 to 100 with a box
  // length of 2 gives 0.1. The absolute value covers an axis that runs downward.
  const double r = std::fabs(d * st->box_length_x / (st->box_x_end - st->box_x_start));
  // The point is first set on a circle in a local frame whose third axis follows the segment, at
  // height 0 for end 1 and L for end 2. The matrix has to be applied before the placement about
  // the middle of the segment.
  double qx = r * std::cos(angle), qy = r * std::sin(angle), qz = which == 1 ? 0.0 : L;
  transform_points_3x4(&qx, &qy, &qz, 1, m);
  place_primitive_vertices(st, &qx, &qy, &qz, 1, (b1[0] + b2[0]) / 2, (b1[1] + b2[1]) / 2, (b1[2] + b2[2]) / 2);
  // Back through the box mapping, and through 10^x on logarithmic axes.
  box_to_user_3d(st, qx, qy, qz, sx, sy, sz);
}

void draw_streamline_3d(GlobalState *st, const double *x, const double *y, const double *z, int forward_count,
                        int backward_count) {
  // Remembered because the pen colour may change while a part is drawn and does change for the
  // arrows when vector_colour is not negative.
  const int colour = st->current_colour;
  const int starts[2] = {0, forward_count}, counts[2] = {forward_count, backward_count};
  for (int part = 0; part < 2; ++part) {
    if (counts[part] <= 0) continue;
    const int s = starts[part];
    double bx, by, bz;
    user_to_box_3d(st, x[s], y[s], z[s], &bx, &by, &bz);
    move_to_3d(st, bx, by, bz);
    for (int k = 1; k < counts[part]; ++k) {
      user_to_box_3d(st, x[s + k], y[s + k], z[s + k], &bx, &by, &bz);
      draw_to_3d(st, bx, by, bz);
    }
    if (st->current_colour != colour) set_colour(st, colour);
  }
  if (st->stream_arrows == 1) {
    if (st->vector_colour >= 0) set_colour(st, st->vector_colour);
    // The spacing is scaled by the box length because part_arrows_3d measures its distances in box
    // coordinates.
    const double spacing = st->stream_arrow_spacing * st->box_length_x;
    for (int part = 0; part < 2; ++part)
      if (counts[part] > 0)
        part_arrows_3d(st, x + starts[part], y + starts[part], z + starts[part], counts[part], part == 0, spacing);
    if (st->current_colour != colour) set_colour(st, colour);
  }
}

// ---- Exported routines -------------------------------------------------------------

void stream3d(const double *xv, const double *yv, const double *zv, int nx, int ny, int nz, const double *xp,
              const double *yp, const double *zp, const double *xs, const double *ys, const double *zs, int n) {
  GlobalState *st = enter_routine(3, 3, "stream3d");
  // A null st is caught before bad_grid, which needs it for its warnings.
  if (!st || bad_grid(st, nx, ny, nz, xv, yv, zv, xp, yp, zp)) return;
  if (n > 0 && missing_arrays(st, {xs, ys, zs})) return;
  const size_t part = 2 * static_cast<size_t>(st->stream_max_points);
  double *line = static_cast<double *>(std::malloc(sizeof(double) * 3 * part));
  // The second buffer serves the even seeding, so given seeds do without it. It is not requested
  // when the first allocation failed, and then freeing a null line does no harm.
  double *candidate = n == 0 && line ? static_cast<double *>(std::malloc(sizeof(double) * 3 * part)) : nullptr;
  if (!line || (n == 0 && !candidate)) {
    std::free(line);
    warn(st, 53);
    return;
  }
  int opened = 0;
  // Both buffers exist by now, so a failed start has to free them. opened stays 0 for other arrow
  // codes and is passed to solid_arrows_end on the normal way out.
  if (st->stream_arrow_code == -2 && solid_arrows_begin(st, &opened) != 0) {
    std::free(candidate);
    std::free(line);
    return;
  }
  double bounds[6];
  order_min_max(xp[0], xp[nx - 1], &bounds[0], &bounds[1]);
  order_min_max(yp[0], yp[ny - 1], &bounds[2], &bounds[3]);
  order_min_max(zp[0], zp[nz - 1], &bounds[4], &bounds[5]);
  if (n > 0) {
    for (int k = 0; k < n; ++k) {
      // A seed outside the grid costs a warning and is passed over; the remaining seeds are still
      // drawn.
      if (!(inside(xs[k], xp, nx) && inside(ys[k], yp, ny) && inside(zs[k], zp, nz))) {
        warn_message(st, 180, "Starting point is outside");
        continue;
      }
      int f, b;
      trace_streamline_3d(st, xv, yv, zv, nx, ny, nz, xp, yp, zp, xs[k], ys[k], zs[k], 0, line, line + part,
                          line + 2 * part, &f, &b);
      draw_streamline_3d(st, line, line + part, line + 2 * part, f, b);
    }
  } else if (n == 0) {
    seed_evenly_3d(st, xv, yv, zv, nx, ny, nz, xp, yp, zp, bounds, line, candidate);
  }
  std::free(candidate);
  std::free(line);
  solid_arrows_end(st, opened);
}

void stmpts3d(const double *xv, const double *yv, const double *zv, int nx, int ny, int nz, const double *xp,
              const double *yp, const double *zp, double x0, double y0, double z0, double *xray, double *yray,
              double *zray, int nmax, int *nray) {
  GlobalState *st = enter_routine(1, 3, "stmpts3d");
  if (!st) return;
  // nmax is judged here when the grid counts are good; otherwise bad_grid reports the bad count,
  // so one warning is given and not two.
  if (nx >= 2 && ny >= 2 && nz >= 2 && nmax < 4) {
    warn_detail_integer(st, 2, nmax);
    return;
  }
  if (bad_grid(st, nx, ny, nz, xv, yv, zv, xp, yp, zp) || missing_arrays(st, {xray, yray, zray, nray})) return;
  // nray was found to be non-null above, so the count of 0 can be stored for a refused start.
  if (!(inside(x0, xp, nx) && inside(y0, yp, ny) && inside(z0, zp, nz))) {
    warn_message(st, 180, "Starting point is outside");
    *nray = 0;
    return;
  }
  // The limit is changed after the last early return, so the single restore at the end is enough.
  const int kept = st->stream_max_points;
  st->stream_max_points = nmax / 2;
  int f, b;
  // The two parts come back one behind the other in the caller's arrays, and join_stream_parts
  // turns them in place into one line in flow order with the seed kept once.
  trace_streamline_3d(st, xv, yv, zv, nx, ny, nz, xp, yp, zp, x0, y0, z0, 0, xray, yray, zray, &f, &b);
  double *const coords[3] = {xray, yray, zray};
  *nray = join_stream_parts(coords, 3, f, b);
  st->stream_max_points = kept;
}
