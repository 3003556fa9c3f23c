// Numbers and messages at user coordinates, placed at the plot position of
// the point in the current axis system.
#include <cmath>

#include "axes/axes.h"
#include "kernel/kernel.h"

namespace {

// The plot position of a user point for rlnumb and rlmess.
void user_position(GlobalState *st, double xp, double yp, int *nx, int *ny) {
  if (std::fabs(xp - 999.0) < 0.1 && std::fabs(yp - 999.0) < 0.1) {
    *nx = 999;
    *ny = 999;
    return;
  }
  double px, py;
  user_to_plot(st, xp, yp, &px, &py);
  // Plot positions far off the page are kept within the range of an int.
  auto position = [](double v) {
    if (!(v == v)) return 0;
    if (v > 1e9) return 1000000000;
    if (v < -1e9) return -1000000000;
    return static_cast<int>(v + 0.5);
  };
  *nx = position(px);
  *ny = position(py);
}

}  // namespace

void rlnumb(double x, int ndig, double xp, double yp) {
  GlobalState *st = enter_routine(2, 3, "rlnumb");
  if (!st) return;
  KeepRoutineName keep(st);
  if (check_range(st, ndig, -1, 100)) return;
  int nx, ny;
  user_position(st, xp, yp, &nx, &ny);
  st->internal_coordinates = 1;
  number(x, ndig, nx, ny);
  st->internal_coordinates = 0;
}

void rlmess(const char *text, double xp, double yp) {
  GlobalState *st = enter_routine(2, 3, "rlmess");
  if (!st) return;
  KeepRoutineName keep(st);
  int nx, ny;
  user_position(st, xp, yp, &nx, &ny);
  st->internal_coordinates = 1;
  messag(text, nx, ny);
  st->internal_coordinates = 0;
}
