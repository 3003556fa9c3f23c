// conpts: the contour lines of a grid level as point arrays for the caller,
// traced as contur traces them; nothing is drawn.
#include "contour/contour.h"
#include "kernel/kernel.h"

namespace {

// Collects the crossings of one contour level in the caller's arrays. conpts wraps those arrays in
// a PointStore and hands it to trace_contour_level, which passes each crossing to
// store_contour_point. The lines lie end to end in xpts and ypts, and iray holds their lengths, so
// a reader finds a line by summing the lengths before it.
struct PointStore {
  double *xpts, *ypts;
  int maxpts;
  int *iray;
  int maxlin;
  int *nlins;
  int64_t count;  // crossings computed so far
  bool points_warned;
};

void store_contour_point(GlobalState *st, void *context, double x, double y) {
  PointStore &s = *static_cast<PointStore *>(context);
  if (st->contour_pen_state == 3) {
    if (*s.nlins < s.maxlin) {
      s.iray[*s.nlins] = 0;
      *s.nlins += 1;
    } else {
      warn_message(st, 117, "Overflow - Too many contour lines");
    }
    // Marks the line as begun; left at 3, the next crossing would open another line.
    st->contour_pen_state = 2;
  }
  // Counts on past maxpts: 130 crossings with maxpts 100 store 100 points and leave count at 130.
  s.count += 1;
  if (s.count <= s.maxpts) {
    s.xpts[s.count - 1] = x;
    s.ypts[s.count - 1] = y;
    if (*s.nlins > 0) s.iray[*s.nlins - 1] += 1;
  } else if (!s.points_warned) {
    s.points_warned = true;
    warn_message(st, 116, "Overflow - Too many contour points");
  }
}

}  // namespace

void conpts(const double *x, int nx, const double *y, int ny, const double *z, double zlev, double *xpts,
            double *ypts, int maxpts, int *iray, int maxlin, int *nlins) {
  GlobalState *st = enter_routine(0, 3, "conpts");
  if (!st || !nlins) return;
  *nlins = 0;
  if (nx < 0 || ny < 0) {
    warn_detail_integer(st, 2, nx < ny ? nx : ny);
    return;
  }
  if (!x || !y || !z || nx == 0 || ny == 0) return;
  // A null array becomes a capacity of zero, so the sink never writes through it.
  if (!xpts || !ypts) maxpts = 0;
  if (!iray) maxlin = 0;
  PointStore store{xpts, ypts, maxpts < 0 ? 0 : maxpts, iray, maxlin, nlins, 0, false};
  st->contour_polygon_count = 0;
  trace_contour_level(st, ContourGrid{x, y, z, nx, ny, false}, zlev, store_contour_point, &store);
  st->contour_polygon_count = static_cast<int>(store.count < INT32_MAX ? store.count : INT32_MAX);
}
