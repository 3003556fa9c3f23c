/* The map workloads of maps_bench_main drawn with PLplot, the peer: the same
 * projections (Aitoff, Lambert conformal conic, stereographic) as a
 * transform callback of plmeridians, which draws the meridians and
 * parallels every degree, and of the 10^6 curve points, transformed by the
 * same callback and drawn with plline.  The same data as ours.
 *
 *   plplot_maps_peer aito|conf|ster output-file
 */
#include <math.h>
#include <plplot.h>
#include <string.h>

#define POINTS 1000000

static PLFLT x[POINTS], y[POINTS];

#include "plplot_map_projections.h"

int main(int argc, char **argv) {
  int i;
  if (argc != 3) return 2;
  projection = strcmp(argv[1], "aito") == 0 ? 0 : strcmp(argv[1], "conf") == 0 ? 1 : 2;
  plsdev("pdf");
  plsfnam(argv[2]);
  plinit();
  if (projection == 1) {
    setup_conformal();
    plenv(-0.6, 0.6, -0.5, 0.35, 1, -1);
    plmeridians(transform, 1.0, 1.0, -60.0, 60.0, 20.0, 70.0);
  } else if (projection == 0) {
    plenv(-3.2, 3.2, -1.6, 1.6, 1, -1);
    plmeridians(transform, 1.0, 1.0, -180.0, 180.0, -90.0, 90.0);
  } else {
    plenv(-2.1, 2.1, -2.1, 2.1, 1, -1);
    plmeridians(transform, 1.0, 1.0, -180.0, 180.0, -90.0, 90.0);
  }
  for (i = 0; i < POINTS; ++i) {
    const double t = 2 * 3.14159265358979323846 * i / (POINTS - 1);
    x[i] = (projection == 1 ? 58 : 175) * sin(7 * t);
    y[i] = projection == 1 ? 45 + 24 * sin(11 * t) : 85 * sin(11 * t);
  }
  transform(POINTS, x, y);
  plline(POINTS, x, y);
  plend();
  return 0;
}
