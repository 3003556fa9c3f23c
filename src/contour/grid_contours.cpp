// Contour lines of gridded data: the tracer that finds every line of one
// level (open lines from the border first, closed lines inside afterwards),
// following each through the four centre triangles of the grid cells, and
// contur, contur2 and conmat, which draw its lines through the contour point
// sink.
//
// A missing value (NaN) or an infinity has no level crossings, and neither has
// a grid point whose coordinates are missing or infinite.  For lines, a cell
// with such a corner is a hole: a line ends where it meets the hole, and the
// lines that start there are traced from the hole's edge as from the border.
// For the filled contours of the polygon method, such a point lies below
// every level and its crossings lie on its finite neighbours, so that a line
// closes round the hole along the edges of its cells: the bands round it are
// filled, the hole is not.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "axes/axes.h"
#include "contour/contour.h"
#include "draw/draw.h"
#include "kernel/kernel.h"

namespace {

struct Corner {
  int i, j;
};

// The step from the base corner to the next corner counter-clockwise round
// it, by the step (di, dj) from the base corner to the high corner.
inline Corner step_from(Corner base, Corner high) {
  const int di = high.i - base.i, dj = high.j - base.j;
  static const signed char kStep[3][3][2] = {
      {{0, -1}, {0, -1}, {-1, 0}},  // di = -1: dj = -1, 0, +1
      {{1, 0}, {0, 0}, {-1, 0}},    // di = 0
      {{1, 0}, {0, 1}, {0, 1}},     // di = +1
  };
  const signed char *s = kStep[di + 1][dj + 1];
  return Corner{base.i + s[0], base.j + s[1]};
}

struct Tracer {
  GlobalState *st;
  const ContourGrid &g;
  double level;
  ContourSink sink;
  void *context;
  ContourLineEnds ends;
  // Steps left before the walk gives up: every step crosses a grid edge or a
  // centre segment, so a sound walk never comes near it.
  int64_t steps_left;
  // Cells with a missing or infinite corner end the lines (set only when the
  // grid holds such a value and the lines are not traced for filling).
  bool holes;
  // The border edge at which the line being followed left the grid, -1 while
  // it has not.
  int64_t exit_edge = -1;

  double zv(Corner c) const { return g.z[static_cast<int64_t>(c.i) * g.ny + c.j]; }
  double xv(Corner c) const { return g.arrays ? g.x[static_cast<int64_t>(c.i) * g.ny + c.j] : g.x[c.i]; }
  double yv(Corner c) const { return g.arrays ? g.y[static_cast<int64_t>(c.i) * g.ny + c.j] : g.y[c.j]; }
  bool high(double z) const { return z > level && std::isfinite(z); }
  bool inside(Corner c) const { return c.i >= 0 && c.j >= 0 && c.i < g.nx && c.j < g.ny; }
  bool finite(Corner c) const { return std::isfinite(zv(c)); }
  // The cell that a line crossing the edge (L, H) enters lies on the grid
  // and has four finite corners.
  bool enters_cell(Corner L, Corner H) const {
    const Corner N = step_from(L, H);
    return inside(N) && finite(L) && finite(H) && finite(N) && finite(step_from(N, H));
  }

  // The crossing of the level between a high and a low point; a low end
  // without a value gives the high end itself.
  void crossing(double xh, double yh, double zh, double xl, double yl, double zl) {
    double px = xh, py = yh;
    if (!(!std::isfinite(zl) || std::fabs(zh - zl) < 1e-35 || std::fabs(zh - level) < 1e-35)) {
      const double t = (zh - level) / (zh - zl);
      px = xh - t * (xh - xl);
      py = yh - t * (yh - yl);
    }
    sink(st, context, px, py);
  }
  void crossing(Corner h, Corner l) { crossing(xv(h), yv(h), zv(h), xv(l), yv(l), zv(l)); }

  // The position of a border point counter-clockwise from (0, 0).
  int64_t border_index(Corner c) const {
    const int64_t mx = g.nx - 1, my = g.ny - 1;
    if (c.j == 0) return c.i;
    if (c.i == mx) return mx + c.j;
    if (c.j == my) return mx + my + (mx - c.i);
    return 2 * mx + my + (my - c.j);
  }
  // The border edge between two neighbouring border points.
  int64_t border_edge(Corner a, Corner b) const {
    const int64_t ka = border_index(a), kb = border_index(b);
    if (ka + 1 == kb) return ka;
    if (kb + 1 == ka) return kb;
    return ka > kb ? ka : kb;  // the edge from the last border point back to (0, 0)
  }

  void follow(Corner L, Corner H) {
    st->contour_pen_state = 3;
    exit_edge = -1;
    while (steps_left-- > 0) {
      crossing(H, L);
      if (H.i == L.i + 1 && H.j == L.j && edge_visit_mask(st, H.i, H.j, 1) == 1) return;
      const Corner N = step_from(L, H);
      if (!inside(N)) {
        exit_edge = border_edge(L, H);
        return;
      }
      const Corner O = step_from(N, H);
      const double zh = zv(H), zl = zv(L), zn = zv(N), zo = zv(O);
      const bool complete = std::isfinite(zh) && std::isfinite(zl) && std::isfinite(zn) && std::isfinite(zo);
      if (holes && !complete) return;
      // The centre of a cell with a corner without a value lies below the level.
      const double zc = complete ? (zh + zl + zn + zo) / 4.0 : NAN;
      double xc, yc;
      if (g.arrays) {
        xc = (xv(H) + xv(L) + xv(N) + xv(O)) / 4.0;
        yc = (yv(H) + yv(L) + yv(N) + yv(O)) / 4.0;
      } else {
        xc = (g.x[H.i] + g.x[N.i]) / 2.0;
        yc = (g.y[H.j] + g.y[N.j]) / 2.0;
      }
      if (high(zc)) {
        crossing(xc, yc, zc, xv(L), yv(L), zl);
        if (high(zn)) {
          H = N;
        } else {
          crossing(xc, yc, zc, xv(N), yv(N), zn);
          if (high(zo)) {
            L = N;
            H = O;
          } else {
            crossing(xc, yc, zc, xv(O), yv(O), zo);
            L = O;
          }
        }
      } else {
        crossing(xv(H), yv(H), zh, xc, yc, zc);
        if (!high(zo)) {
          L = O;
        } else {
          crossing(xv(O), yv(O), zo, xc, yc, zc);
          if (!high(zn)) {
            L = N;
            H = O;
          } else {
            crossing(xv(N), yv(N), zn, xc, yc, zc);
            H = N;
          }
        }
      }
    }
  }

  // A line starts at the edge from a low point to a high one, when it enters
  // a cell there that it can cross.
  bool starts(Corner from, Corner to) const {
    return !high(zv(from)) && high(zv(to)) && (!holes || enters_cell(from, to));
  }
  // Follows the line from the edge (from, to) and tells where it ended.
  void trace(Corner from, Corner to, int64_t entry_edge) {
    follow(from, to);
    if (ends) ends(st, context, entry_edge, exit_edge);
  }
  // A line starts wherever the border walk steps from a low point onto a high one.
  void border_step(Corner from, Corner to) {
    if (starts(from, to)) trace(from, to, border_index(from));
  }

  // The lines that start at the edges of the holes, cell by cell.
  void hole_starts() {
    for (int j = 0; j + 1 < g.ny; ++j) {
      for (int i = 0; i + 1 < g.nx; ++i) {
        const Corner c[4] = {{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}};
        if (finite(c[0]) && finite(c[1]) && finite(c[2]) && finite(c[3])) continue;
        for (int k = 0; k < 4; ++k) {
          const Corner p = c[k], q = c[(k + 1) % 4];
          // The line enters the neighbour across the edge, never this cell.
          if (starts(p, q)) trace(p, q, -1);
          if (starts(q, p)) trace(q, p, -1);
        }
      }
    }
  }

  // The interior edges (i - 1, j) -> (i, j) that step from a low point onto a
  // high one, found in the order of the values in memory: one bit per edge
  // in rows of words, bit i of row j.  Null when there is no memory for it.
  uint64_t *low_high_steps(int64_t words) const {
    const int nx = g.nx, ny = g.ny;
    // The bits, then whether each point of two grid lines is high (a byte
    // each, 8 to spare).
    const size_t bytes = sizeof(uint64_t) * static_cast<size_t>(words * ny) + 2 * (static_cast<size_t>(ny) + 8);
    uint64_t *bits = static_cast<uint64_t *>(std::calloc(bytes, 1));
    if (!bits) return nullptr;
    unsigned char *before = reinterpret_cast<unsigned char *>(bits + words * ny), *now = before + ny + 8;
    for (int j = 0; j < ny; ++j) before[j] = high(g.z[j]);
    for (int i = 1; i < nx; ++i) {
      const double *z = g.z + static_cast<int64_t>(i) * ny;
      for (int j = 0; j < ny; ++j) now[j] = high(z[j]);
      uint64_t *column = bits + (i >> 6);
      const uint64_t bit = uint64_t{1} << (i & 63);
      // Eight points at a time: few steps are marked.
      for (int j = 1; j <= ny - 2; j += 8) {
        uint64_t a, b;
        std::memcpy(&a, now + j, 8);
        std::memcpy(&b, before + j, 8);
        if ((a & ~b) == 0) continue;
        for (int k = j; k < j + 8 && k <= ny - 2; ++k)
          if (now[k] && !before[k]) column[k * words] |= bit;
      }
      unsigned char *t = before;
      before = now;
      now = t;
    }
    return bits;
  }

  void run() {
    const int nx = g.nx, ny = g.ny;
    for (int i = 1; i < nx; ++i) border_step({i - 1, 0}, {i, 0});
    for (int j = 1; j < ny; ++j) border_step({nx - 1, j - 1}, {nx - 1, j});
    for (int i = nx - 2; i >= 0; --i) border_step({i + 1, ny - 1}, {i, ny - 1});
    for (int j = ny - 2; j >= 0; --j) border_step({0, j + 1}, {0, j});
    if (holes) hole_starts();
    // Closed lines start at the interior edges row by row; the rows of the
    // grid run across the values' order in memory, so the edges that can
    // start a line are found first.
    const int64_t words = (nx + 63) / 64;
    uint64_t *steps = ny > 2 ? low_high_steps(words) : nullptr;
    for (int j = 1; j <= ny - 2; ++j) {
      const uint64_t *row = steps ? steps + j * words : nullptr;
      for (int i = 1; i < nx; ++i) {
        if (row) {
          // The next marked edge.
          uint64_t w = row[i >> 6] & (~uint64_t{0} << (i & 63));
          int64_t k = i >> 6;
          while (w == 0 && ++k < words) w = row[k];
          if (w == 0) break;
          i = static_cast<int>(k * 64 + __builtin_ctzll(w));
        }
        const Corner h{i, j}, l{i - 1, j};
        if (starts(l, h) && edge_visit_mask(st, i, j, 0) == 0) trace(l, h, -1);
      }
    }
    std::free(steps);
  }
};

bool has_gaps(const ContourGrid &g) {
  const int64_t n = static_cast<int64_t>(g.nx) * g.ny;
  for (int64_t k = 0; k < n; ++k)
    if (!std::isfinite(g.z[k])) return true;
  return false;
}

bool all_finite(const double *v, int64_t n) {
  for (int64_t k = 0; k < n; ++k)
    if (!std::isfinite(v[k])) return false;
  return true;
}

// The values of the grid with NaN at the points whose coordinates are
// missing or infinite, or null when every coordinate is finite (or after
// warning 53, with *failed set).
double *mask_coordinate_gaps(GlobalState *st, const ContourGrid &g, bool *failed) {
  *failed = false;
  const int64_t n = static_cast<int64_t>(g.nx) * g.ny;
  const bool finite = g.arrays ? all_finite(g.x, n) && all_finite(g.y, n) : all_finite(g.x, g.nx) && all_finite(g.y, g.ny);
  if (finite) return nullptr;
  double *z = static_cast<double *>(std::malloc(sizeof(double) * static_cast<size_t>(n)));
  if (!z) {
    warn(st, 53);
    *failed = true;
    return nullptr;
  }
  for (int i = 0; i < g.nx; ++i)
    for (int j = 0; j < g.ny; ++j) {
      const int64_t k = static_cast<int64_t>(i) * g.ny + j;
      const bool usable = g.arrays ? std::isfinite(g.x[k]) && std::isfinite(g.y[k])
                                   : std::isfinite(g.x[i]) && std::isfinite(g.y[j]);
      z[k] = usable ? g.z[k] : NAN;
    }
  return z;
}

// The position of the bit of grid point (i, j): bit j * nx + i + 1.
inline int64_t mask_bit(int i, int j, int nx) {
  return static_cast<int64_t>(j) * nx + i + 1;
}

}  // namespace

int edge_visit_mask(GlobalState *st, int i, int j, int mode) {
  if (mode == -1) {
    std::free(st->edge_mask);
    st->edge_mask = nullptr;
    st->edge_mask_width = 0;
    // The mask of i x j points holds i * j + 1 bits.
    const int64_t bits = static_cast<int64_t>(i) * j + 1;
    const int64_t words = (bits + 31) / 32;
    if (i < 0 || j < 0 || words > INT32_MAX) {
      warn(st, 53);
      return 1;
    }
    st->edge_mask = static_cast<uint32_t *>(std::calloc(static_cast<size_t>(words), sizeof(uint32_t)));
    if (!st->edge_mask) {
      warn(st, 53);
      return 1;
    }
    st->edge_mask_width = static_cast<int>(words);
    st->edge_mask_nx = i;  // numbers the bits
    return 0;
  }
  if (mode < 0) {
    std::free(st->edge_mask);
    st->edge_mask = nullptr;
    st->edge_mask_width = 0;
    return 0;
  }
  if (!st->edge_mask) return 0;
  const int64_t b = mask_bit(i, j, st->edge_mask_nx);
  uint32_t &word = st->edge_mask[b / 32];
  const uint32_t bit = 1u << (b % 32);
  const int was = (word & bit) != 0;
  if (mode > 0) word |= bit;
  return was;
}

int trace_contour_level(GlobalState *st, const ContourGrid &grid, double level, ContourSink sink, void *context,
                        ContourLineEnds ends) {
  st->contour_level = level;
  if (grid.nx < 1 || grid.ny < 1) return 0;
  // The mask first: a grid too large for it is refused before a value is read.
  if (edge_visit_mask(st, grid.nx, grid.ny, -1) != 0) return 1;
  bool failed;
  double *masked = mask_coordinate_gaps(st, grid, &failed);
  if (failed) {
    edge_visit_mask(st, 0, 0, -2);
    return 1;
  }
  const ContourGrid g{grid.x, grid.y, masked ? masked : grid.z, grid.nx, grid.ny, grid.arrays};
  const bool holes = st->contour_polygon_mode != 1 && has_gaps(g);
  Tracer t{st, g, level, sink, context, ends, 8 * (static_cast<int64_t>(g.nx) * g.ny + 8), holes};
  t.run();
  edge_visit_mask(st, 0, 0, -2);
  std::free(masked);
  return 0;
}

namespace {

void trace_drawn_level(GlobalState *st, const ContourGrid &grid, double level) {
  st->contour_level = level;
  if (st->contour_label_mode != 0) contour_label_measures(st, level);
  st->label_stretch_count = 0;
  if (trace_contour_level(st, grid, level, contour_sink_point, nullptr) != 0) return;
  st->contour_pen_state = 4;
  draw_labelled_contour(st, 0.0, 0.0);
}

// A grid that can be traced: negative sizes are refused with warning 2; an
// empty grid, or missing arrays, draw nothing.
bool grid_usable(GlobalState *st, const double *x, const double *y, const double *z, int nx, int ny) {
  if (nx < 0 || ny < 0) {
    warn_detail_integer(st, 2, nx < ny ? nx : ny);
    return false;
  }
  return x && y && z && nx > 0 && ny > 0;
}

void draw_grid_level(GlobalState *st, const ContourGrid &grid, double level) {
  if (st->contour_label_mode != 0 && !contour_stretch_alloc(st)) return;
  st->contour_polygon_mode = 0;
  ContourDrawSaved saved;
  contour_draw_begin(st, &saved);
  for (int p = 1; p <= saved.passes; ++p) {
    contour_pass_begin(st, &saved, p);
    dash_reset(st);
    trace_drawn_level(st, grid, level);
  }
  contour_draw_end(st, &saved, -1);
  contour_stretch_free(st);
}

}  // namespace

void contur(const double *x, int nx, const double *y, int ny, const double *z, double zlev) {
  GlobalState *st = enter_routine(2, 3, "contur");
  if (!st || !grid_usable(st, x, y, z, nx, ny)) return;
  if (check_log_positive(st, x, nx, 1) || check_log_positive(st, y, ny, 2)) return;
  draw_grid_level(st, ContourGrid{x, y, z, nx, ny, false}, zlev);
}

void contur2(const double *x, const double *y, const double *z, int nx, int ny, double zlev) {
  GlobalState *st = enter_routine(2, 3, "contur2");
  if (!st || !grid_usable(st, x, y, z, nx, ny)) return;
  const int64_t count = static_cast<int64_t>(nx) * ny;
  if (count > INT32_MAX) {
    warn(st, 53);
    return;
  }
  const int n = static_cast<int>(count);
  if (check_log_positive(st, x, n, 1) || check_log_positive(st, y, n, 2)) return;
  draw_grid_level(st, ContourGrid{x, y, z, nx, ny, true}, zlev);
}

void conmat(const double *z, int nx, int ny, double zlev) {
  GlobalState *st = enter_routine(2, 3, "conmat");
  if (!st) return;
  KeepRoutineName keep(st);
  const int smaller = nx < ny ? nx : ny;
  if (smaller < 2) {
    warn_detail_integer(st, 2, smaller);
    return;
  }
  double *x = static_cast<double *>(std::malloc(sizeof(double) * (static_cast<size_t>(nx) + ny)));
  if (!x) {
    warn(st, 53);
    return;
  }
  double *y = x + nx;
  // The sursze range when one was given, else the axis scaling; powers of
  // ten on logarithmic axes, equal steps in user coordinates.
  double range[2][2];
  const double given[2][2] = {{st->surface_x_min, st->surface_x_max}, {st->surface_y_min, st->surface_y_max}};
  for (int a = 0; a < 2; ++a) {
    for (int k = 0; k < 2; ++k) {
      range[a][k] = st->surface_range_set == 1 ? given[a][k] : st->axis_scaling[a][k];
      if (st->axis_log[a] == 1) range[a][k] = std::pow(10.0, range[a][k]);
    }
  }
  for (int i = 0; i < nx; ++i) x[i] = range[0][0] + i * (range[0][1] - range[0][0]) / (nx - 1);
  for (int j = 0; j < ny; ++j) y[j] = range[1][0] + j * (range[1][1] - range[1][0]) / (ny - 1);
  contur(x, nx, y, ny, z, zlev);
  std::free(x);
}
