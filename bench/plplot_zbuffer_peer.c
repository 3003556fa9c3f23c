/* The peer of zbuffer_bench_main: PLplot's plsurf3d of the same wavy surface
 * on the same grid (n x m cells of two triangles each on our side), coloured
 * by height, into its pdf or pngcairo device.
 *
 *   plplot_zbuffer_peer pdf|pngcairo output-file [triangles]
 */
#include <math.h>
#include <plplot.h>
#include <stdlib.h>

int main(int argc, char **argv) {
  if (argc < 3) return 2;
  long triangles = argc > 3 ? atol(argv[3]) : 1000000;
  int n = (int)(sqrt((double)(triangles / 2)) + 0.5);
  if (n < 1) n = 1;
  int m = (int)((triangles / 2 + n - 1) / n);
  PLFLT *x = malloc(sizeof(PLFLT) * (n + 1)), *y = malloc(sizeof(PLFLT) * (m + 1));
  PLFLT **z;
  if (!x || !y) return 1;
  plAlloc2dGrid(&z, n + 1, m + 1);
  for (int i = 0; i <= n; ++i) x[i] = (double)i / n;
  for (int j = 0; j <= m; ++j) y[j] = (double)j / m;
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j <= m; ++j) z[i][j] = 0.5 * sin(6.0 * x[i]) * cos(5.0 * y[j]);
  plsdev(argv[1]);
  plsfnam(argv[2]);
  plinit();
  pladv(0);
  plvpor(0.0, 1.0, 0.0, 0.9);
  plwind(-1.0, 1.0, -0.9, 1.1);
  plw3d(1.0, 1.0, 1.0, 0, 1, 0, 1, -1, 1, 30.0, 40.0);
  plbox3("bnstu", "", 0.2, 0, "bnstu", "", 0.2, 0, "bcdmnstuv", "", 0.5, 0);
  plsurf3d(x, y, (PLFLT_MATRIX)z, n + 1, m + 1, MAG_COLOR, NULL, 0);
  plend();
  plFree2dGrid(z, n + 1, m + 1);
  free(x);
  free(y);
  return 0;
}
