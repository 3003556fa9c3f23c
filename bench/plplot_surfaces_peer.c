/* The surface workloads of bench/peers.sh drawn by PLplot (the peer): a 3D
 * box with its axes (plw3d, plbox3) and plsurf3d of the same n x n grid,
 * flat and coloured by z (MAG_COLOR), or shaded by a light source
 * (pllightsource, no MAG_COLOR), into its pdf or pngcairo device.
 *
 *   plplot_surfaces_peer flat|smooth n pdf|pngcairo output-file
 */
#include <math.h>
#include <plplot.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char **argv) {
  PLFLT **z, *x;
  int i, j, n, smooth;
  if (argc < 5) return 2;
  smooth = strcmp(argv[1], "smooth") == 0;
  n = atoi(argv[2]);
  if (n < 2) return 2;
  x = malloc(sizeof(PLFLT) * n);
  if (!x) return 1;
  for (i = 0; i < n; ++i) x[i] = -1 + 2.0 * i / (n - 1);
  plAlloc2dGrid(&z, n, n);
  for (i = 0; i < n; ++i)
    for (j = 0; j < n; ++j) z[i][j] = 0.5 * sin(3 * x[i]) * cos(3 * x[j]);
  plsdev(argv[3]);
  plsfnam(argv[4]);
  plspage(0.0, 0.0, 853, 603, 0, 0); /* our PNG size */
  plinit();
  pladv(0);
  plvpor(0.0, 1.0, 0.0, 0.9);
  plwind(-1.0, 1.0, -0.9, 1.1);
  plw3d(1.0, 1.0, 1.0, -1, 1, -1, 1, -1, 1, 30.0, 40.0);
  plbox3("bnstu", "X axis", 0.5, 0, "bnstu", "Y axis", 0.5, 0, "bcdmnstuv", "Z axis", 0.5, 0);
  if (smooth) pllightsource(1.0, 1.0, 1.0);
  plsurf3d(x, x, (PLFLT_MATRIX)z, n, n, smooth ? 0 : MAG_COLOR, NULL, 0);
  plend();
  plFree2dGrid(z, n, n);
  free(x);
  return 0;
}
