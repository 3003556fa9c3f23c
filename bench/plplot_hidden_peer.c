/* The peer of hidden_bench_main surmat: the 200 x 200 matrix refined 4 x 4
 * (797 x 797 points, the lines surmat draws) as PLplot's hidden-line surface
 * plot3d or its mesh plmesh, with the 3D box, into its pdf device.
 *
 *   plplot_hidden_peer plot3d|plmesh output-file
 */
#include <math.h>
#include <plplot.h>
#include <stdlib.h>
#include <string.h>

static double bumps(double x, double y) { return sin(3 * x) * cos(2 * y) + 0.5 * sin(7 * x * y); }

int main(int argc, char **argv) {
  if (argc < 3) return 2;
  const int n = 200, s = 4, m = (n - 1) * s + 1;
  PLFLT *x = malloc(sizeof(PLFLT) * m), *y = malloc(sizeof(PLFLT) * m);
  PLFLT **z;
  plAlloc2dGrid(&z, m, m);
  if (!x || !y || !z) return 1;
  /* Bilinear refinement of the grid values, as surmat interpolates. */
  double *g = malloc(sizeof(double) * n * n);
  if (!g) return 1;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) g[i * n + j] = bumps(2.0 * i / (n - 1), 2.0 * j / (n - 1));
  for (int a = 0; a < m; ++a) {
    x[a] = y[a] = 2.0 * a / (m - 1);
    for (int b = 0; b < m; ++b) {
      int i = a / s, j = b / s;
      if (i > n - 2) i = n - 2;
      if (j > n - 2) j = n - 2;
      double t = (a - i * s) / (double)s, w = (b - j * s) / (double)s;
      z[a][b] = (1 - t) * (1 - w) * g[i * n + j] + (1 - t) * w * g[i * n + j + 1] + t * (1 - w) * g[(i + 1) * n + j] +
                t * w * g[(i + 1) * n + j + 1];
    }
  }
  plsdev("pdf");
  plsfnam(argv[2]);
  plinit();
  pladv(0);
  plvpor(0.0, 1.0, 0.0, 0.9);
  plwind(-1.0, 1.0, -0.9, 1.1);
  plw3d(1.0, 1.0, 1.0, 0, 2, 0, 2, -1.5, 1.5, 30.0, 40.0);
  plbox3("bnstu", "X", 0.5, 0, "bnstu", "Y", 0.5, 0, "bcdmnstuv", "Z", 0.5, 0);
  if (strcmp(argv[1], "plot3d") == 0)
    plot3d(x, y, (const PLFLT *const *)z, m, m, DRAW_LINEXY, 0);
  else
    plmesh(x, y, (const PLFLT *const *)z, m, m, DRAW_LINEXY);
  plend();
  plFree2dGrid(z, m, m);
  free(x);
  free(y);
  free(g);
  return 0;
}
