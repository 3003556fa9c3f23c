// Internal interface of the vector fields and streamlines: the grid checks,
// the streamline grid and tracers that the 2D routines use and the 3D vector
// fields build on.
#pragma once

#include <initializer_list>

#include "kernel/state.h"

// True after warning 2 when one of the caller's arrays is missing.
bool missing_arrays(GlobalState *st, std::initializer_list<const void *> arrays);

// 0 when the n values are strictly increasing or strictly decreasing (one
// value passes); else 1 after warning 124.  NaN fails.
int check_monotonic(GlobalState *st, const double *array, int n);

// ---- Streamlines in 2D -------------------------------------------------------------
// Fields on a grid hold element (i, j) at index i x ny + j.  A traced line
// fills x[] and y[] (2 x stream_max_points each): the downstream part from
// the seed (forward_count points), then the upstream part from the seed
// again (backward_count points); each count is 0 or at least 2.

// Traces the streamline through (x0, y0) with the stream settings;
// spacing_test 0 stops at the grid's edge, 1 near the lines of the
// streamline grid.
void trace_streamline_2d(GlobalState *st, const double *xv, const double *yv, int nx, int ny, const double *xp,
                         const double *yp, double x0, double y0, int spacing_test, double *x, double *y,
                         int *forward_count, int *backward_count);
// The unit field vector at (x, y) by bilinear interpolation; ix, iy cache
// the grid interval (-1: none).  failed 1 outside the grid and where the
// field vanishes or is not finite.
void sample_field_2d(const double *xv, const double *yv, int nx, int ny, const double *xp, const double *yp,
                     double x, double y, double *vx, double *vy, int *ix, int *iy, int *failed);
// The first interval i of the monotonic array with value between array[i]
// and array[i + 1] (bounds included), -1 when none.
int find_grid_interval(const double *array, int n, double value);
// The same result, trying the interval hint and its neighbours first.
int find_grid_interval_near(const double *array, int n, double value, int hint);
void order_min_max(double a, double b, double *min, double *max);
// A candidate seed at signed distance d beside the segment from (x1, y1) to
// (x2, y2), beside point 1 (which 1) or point 2 (which 2).
void seed_offset_2d(double x1, double y1, double x2, double y2, int which, double d, double *sx, double *sy);
// Reorders a traced line in place into one polyline along the flow (the
// upstream end first) when both parts exist; gives its point count.
int join_stream_parts(double *const *coords, int dimension, int forward_count, int backward_count);
// Draws a traced line in the current 2D axis system, with arrows when the
// stream settings ask for them.
void draw_streamline(GlobalState *st, const double *x, const double *y, int forward_count, int backward_count);

// What the evenly spaced seeding needs of a kind of field: a tracer and
// the start points of the first-line search in order.
class StreamTracer2D {
 public:
  virtual void trace(double x0, double y0, int spacing_test, double *x, double *y, int *forward_count,
                     int *backward_count) = 0;
  // Start point k of the first-line search; false past the last one.
  virtual bool first_seed(long long k, double *x0, double *y0) = 0;
  // Whether a caller's seed lies in the field.
  virtual bool holds_seed(double x, double y) = 0;

 protected:
  ~StreamTracer2D() = default;
};

// The lines of stream and stmtri in the current axis window: from the n
// seeds (message 180 for each one outside the field) or, when n is 0,
// evenly spaced over the bounds.  Warning 53 when the buffers cannot be had.
void draw_streamlines_2d(GlobalState *st, StreamTracer2D &tracer, double xmin, double xmax, double ymin,
                         double ymax, const double *xs, const double *ys, int n);
// Evenly spaced streamlines over the bounds with the separating distance d
// (user units), drawn as they are found.  The buffers hold
// 2 x stream_max_points points per coordinate.  Warning 53 when the
// streamline grid cannot be made or a point could not be stored.
void seed_evenly_2d(GlobalState *st, StreamTracer2D &tracer, double xmin, double xmax, double ymin, double ymax,
                    double d, double *line_x, double *line_y, double *new_x, double *new_y);

// ---- Streamlines on triangulated data ---------------------------------------------
// 1 when (px, py) lies in the triangle (edges included); s and t are the
// barycentric weights of the third and the second corner.  Degenerate
// triangles contain nothing.
int barycentric_inside(double px, double py, double x1, double y1, double x2, double y2, double x3, double y3,
                       double *s, double *t);

// Point location in a triangulation (point numbers 1-based, checked by the
// caller): the cached triangle when it holds the point, else the first
// triangle in list order that does; -1 when none.  A bucket grid over the
// triangles' boxes narrows the scan without changing that result.
class TriangleLocator {
 public:
  TriangleLocator(const double *xp, const double *yp, const int *i1, const int *i2, const int *i3, int ntri);
  ~TriangleLocator();
  TriangleLocator(const TriangleLocator &) = delete;
  TriangleLocator &operator=(const TriangleLocator &) = delete;
  // False when the bucket grid could not be allocated (the scan then runs
  // over the whole list).
  bool indexed() const { return bucket_start_ != nullptr; }
  int locate(double x, double y, int *triangle, double *s, double *t) const;

 private:
  bool inside(int k, double x, double y, double *s, double *t) const;
  const double *xp_, *yp_;
  const int *i1_, *i2_, *i3_;
  int ntri_;
  double x0_ = 0, y0_ = 0, cell_w_ = 1, cell_h_ = 1;
  int cols_ = 0, rows_ = 0;
  int *bucket_start_ = nullptr;  // cols x rows + 1 offsets into bucket_items_
  int *bucket_items_ = nullptr;  // triangle numbers, ascending per bucket
};

// The bounds of the points that the triangles use.
void triangle_bounds(const double *xp, const double *yp, const int *i1, const int *i2, const int *i3, int ntri,
                     double *xmin, double *xmax, double *ymin, double *ymax);

// ---- Vector fields ------------------------------------------------------------------
// The smallest squared distance above eps between two of the n points (z
// null: points in the plane), or a negative value when no pair is that far
// apart.  A sweep in x with a window ordered by y; exact.
double closest_squared_distance(const double *x, const double *y, const double *z, int n, double eps);

// ---- Line integral convolution ------------------------------------------------------
// The box filter along a traced line (grid-index coordinates) for the pixel
// of its seed: adds the mean to result and one to hits there; mean and count
// give the window.
void lic_convolve_streamline(GlobalState *st, const double *x, const double *y, int forward_count,
                             int backward_count, const int *texture, int *hits, double *result, int nx, int ny,
                             double *mean, int *count);
// Moves the window to downstream (forward) or upstream (backward) point m and
// gives that point's pixel the window's mean.
void lic_fast_forward(GlobalState *st, const double *x, const double *y, int forward_count, int backward_count,
                      int m, const int *texture, int *hits, double *result, int nx, int ny, double *mean,
                      int *count);
void lic_fast_backward(GlobalState *st, const double *x, const double *y, int forward_count, int backward_count,
                       int m, const int *texture, int *hits, double *result, int nx, int ny, double *mean,
                       int *count);

// ---- Vector fields and streamlines in 3D --------------------------------------------
// Fields on a 3D grid hold element (i, j, l) at index i x ny x nz + j x nz + l.

// One arrow between two box points: a line arrow projected into the page
// (code -1 .. 9999) or a line shaft with a solid cone head (code -2).
// head_mode 0 fixed head, 1 head by the arrow's length, 2 head only, its
// length the 3D symbol size.
void arrow_3d(GlobalState *st, double x1, double y1, double z1, double x2, double y2, double z2, int code,
              int head_mode);
// The buffer that solid arrows are drawn into: the open z-buffer or
// depth-sort list, else one of their own.  1 to stop (warning 40, or the
// buffer could not be begun); opened tells solid_arrows_end what to end.
int solid_arrows_begin(GlobalState *st, int *opened);
void solid_arrows_end(GlobalState *st, int opened);

// The unit field vector at (x, y, z) by trilinear interpolation; ix, iy, iz
// cache the grid interval (-1: none).
void sample_field_3d(const double *xv, const double *yv, const double *zv, int nx, int ny, int nz, const double *xp,
                     const double *yp, const double *zp, double x, double y, double z, double *vx, double *vy,
                     double *vz, int *ix, int *iy, int *iz, int *failed);
// As trace_streamline_2d with a third coordinate.
void trace_streamline_3d(GlobalState *st, const double *xv, const double *yv, const double *zv, int nx, int ny,
                         int nz, const double *xp, const double *yp, const double *zp, double x0, double y0,
                         double z0, int spacing_test, double *x, double *y, double *z, int *forward_count,
                         int *backward_count);
// Draws a traced line through the 3D pipeline, with solid or line arrows
// when the stream settings ask for them.
void draw_streamline_3d(GlobalState *st, const double *x, const double *y, const double *z, int forward_count,
                        int backward_count);
// A candidate seed at distance d (user units, x scale) on the circle about
// point 1 (which 1) or point 2 (which 2) of a segment, in the plane normal
// to it, at the angle given; failed 1 when the two points coincide in box
// coordinates.  The seed is a user value on every axis, logarithmic ones too.
void seed_offset_3d(GlobalState *st, double x1, double y1, double z1, double x2, double y2, double z2, int which,
                    double d, double angle, double *sx, double *sy, double *sz, int *failed);
