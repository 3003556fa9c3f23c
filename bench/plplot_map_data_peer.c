/* The map data workloads of map_data_bench_main drawn with PLplot, the
 * peer: the coastlines of PLplot's own map data ("globe") with plmap, or the
 * land filled with plmapfill, in plain longitude and latitude, Aitoff or
 * Lambert conformal conic (a transform callback), to its pdf device.
 *
 *   plplot_map_data_peer cyli|aito|conf world|land output-file
 */
#include <string.h>

#include "plplot_map_projections.h"

int main(int argc, char **argv) {
  if (argc != 4) return 2;
  projection = strcmp(argv[1], "aito") == 0 ? 0 : strcmp(argv[1], "conf") == 0 ? 1 : 3;
  const int land = strcmp(argv[2], "land") == 0;
  plsdev("pdf");
  plsfnam(argv[3]);
  plinit();
  double xa = -180, xe = 180, ya = -90, ye = 90;
  if (projection == 1) {
    setup_conformal();
    plenv(-0.6, 0.6, -0.5, 0.35, 1, -1);
    xa = -60, xe = 60, ya = 20, ye = 70;
  } else if (projection == 0) {
    plenv(-3.2, 3.2, -1.6, 1.6, 1, -1);
  } else {
    plenv(-180, 180, -90, 90, 1, -1);
  }
  void (*form)(PLINT, PLFLT *, PLFLT *) = projection == 3 ? NULL : transform;
  if (land)
    plmapfill(form, "globe", xa, xe, ya, ye, NULL, 0);
  else
    plmap(form, "globe", xa, xe, ya, ye);
  plend();
  return 0;
}
