/* The peer of scene3d_bench_main: PLplot's 3D box with its axes (plw3d,
 * plbox3) and the same 10^6-point 3D line (plline3) into its pdf device.
 *
 *   plplot_scene3d_peer output-file [points]
 */
#include <math.h>
#include <plplot.h>
#include <stdlib.h>

int main(int argc, char **argv) {
  if (argc < 2) return 2;
  int n = argc > 2 ? atoi(argv[2]) : 1000000;
  PLFLT *x = malloc(sizeof(PLFLT) * n), *y = malloc(sizeof(PLFLT) * n), *z = malloc(sizeof(PLFLT) * n);
  if (!x || !y || !z) return 1;
  for (int i = 0; i < n; ++i) {
    double t = i * 200.0 * 2 * M_PI / n;
    x[i] = 5 + 4.5 * cos(t) * (0.5 + 0.5 * cos(t / 97));
    y[i] = 5 + 4.5 * sin(t) * (0.5 + 0.5 * cos(t / 97));
    z[i] = 10.0 * i / n;
  }
  plsdev("pdf");
  plsfnam(argv[1]);
  plinit();
  pladv(0);
  plvpor(0.0, 1.0, 0.0, 0.9);
  plwind(-1.0, 1.0, -0.9, 1.1);
  plw3d(1.0, 1.0, 1.0, 0, 10, 0, 10, 0, 10, 30.0, 40.0);
  plbox3("bnstu", "X axis", 2.0, 0, "bnstu", "Y axis", 2.0, 0, "bcdmnstuv", "Z axis", 2.0, 0);
  plline3(n, x, y, z);
  plend();
  free(x);
  free(y);
  free(z);
  return 0;
}
