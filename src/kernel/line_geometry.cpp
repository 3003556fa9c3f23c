// Small line geometry shared by the clippers.
#include <cmath>

#include "kernel/kernel.h"

// Interpolates along a line; coordinates closer than 1e-35 count as equal, which keeps a zero
// divisor out of the formula.
double interpolate_x_at(double x1, double y1, double x2, double y2, double y) {
  if (std::fabs(y1 - y2) < 1e-35) return x1;
  return x1 + (y - y1) * (x2 - x1) / (y2 - y1);
}

double interpolate_y_at(double x1, double y1, double x2, double y2, double x) {
  if (std::fabs(x2 - x1) < 1e-35) return y1;
  return y1 + (x - x1) * (y2 - y1) / (x2 - x1);
}
