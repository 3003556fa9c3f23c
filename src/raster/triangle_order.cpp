// Ordering of three triangle vertices by y, shared by the flat and shaded
// triangles of the screen and the raster.  The comparisons fix which of two
// equal values comes first.
#include "raster/raster.h"

void triangle_vertex_order(const int y[3], int *lowest, int *middle, int *highest) {
  int a, b, c;
  if (y[0] >= y[1]) {
    if (y[2] > y[1])
      y[2] < y[0] ? (a = 1, b = 2, c = 0) : (a = 1, b = 0, c = 2);
    else
      a = 2, b = 1, c = 0;
  } else {
    if (y[2] > y[0])
      y[2] < y[1] ? (a = 0, b = 2, c = 1) : (a = 0, b = 1, c = 2);
    else
      a = 2, b = 0, c = 1;
  }
  *lowest = a;
  *middle = b;
  *highest = c;
}

void triangle_vertex_order_double(const double y[3], int *lowest, int *middle, int *highest) {
  int a, b, c;
  if (y[1] > y[0]) {
    if (y[0] >= y[2])
      a = 2, b = 0, c = 1;
    else
      y[2] >= y[1] ? (a = 0, b = 1, c = 2) : (a = 0, b = 2, c = 1);
  } else {
    if (y[1] >= y[2])
      a = 2, b = 1, c = 0;
    else
      y[2] >= y[0] ? (a = 1, b = 0, c = 2) : (a = 1, b = 2, c = 0);
  }
  *lowest = a;
  *middle = b;
  *highest = c;
}
