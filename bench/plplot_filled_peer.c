/* The filled-contour grid workload of bench/peers.sh drawn by PLplot (the
 * peer): plshades of the steep field on a 200 x 200 grid with the bands of
 * 50 levels (and the two outer bands) into its pdf or pngcairo device.
 *
 *   plplot_filled_peer pdf|pngcairo output-file
 */
#include <math.h>
#include <plplot.h>
#include <stdio.h>
#include <stdlib.h>

#define GRID 200

static double steep(double x, double y) { return 20.0 * (sin(3 * x) * cos(2 * y) + 0.5 * sin(7 * x * y)); }

int main(int argc, char **argv) {
  PLFLT **z, edges[52];
  int i, j;
  if (argc < 3) return 2;
  plAlloc2dGrid(&z, GRID, GRID);
  for (i = 0; i < GRID; ++i)
    for (j = 0; j < GRID; ++j) z[i][j] = steep(2.0 * i / (GRID - 1), 2.0 * j / (GRID - 1));
  edges[0] = -1e9;
  for (i = 0; i < 50; ++i) edges[i + 1] = -29.0 + 58.0 * i / 49;
  edges[51] = 1e9;
  plsdev(argv[1]);
  plsfnam(argv[2]);
  plinit();
  plenv(0.0, 2.0, 0.0, 2.0, 0, 0);
  plshades((PLFLT_MATRIX)z, GRID, GRID, NULL, 0.0, 2.0, 0.0, 2.0, edges, 52, 0, 0, 0, plfill, 1, NULL, NULL);
  plend();
  plFree2dGrid(z, GRID, GRID);
  return 0;
}
