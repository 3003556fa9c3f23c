/* The peer of solids_bench_main SPHERE: PLplot's plsurf3d draws the same
 * sphere of about 40,000 faces, coloured by height without lighting, into
 * its psc device.  plsurf3d takes a height field, so the sphere is its two
 * hemispheres, each on a 142 x 142 grid (2 x 141 x 141 = 39,762 cells).
 *
 *   plplot_solids_peer output-file
 */
#include <math.h>
#include <plplot.h>
#include <stdlib.h>

#define N 142

int main(int argc, char **argv) {
  if (argc < 2) return 2;
  static PLFLT x[N], y[N];
  PLFLT **up, **down;
  plAlloc2dGrid(&up, N, N);
  plAlloc2dGrid(&down, N, N);
  for (int i = 0; i < N; ++i) x[i] = y[i] = -0.9 + 1.8 * i / (N - 1);
  for (int i = 0; i < N; ++i)
    for (int j = 0; j < N; ++j) {
      const double q = 0.81 - x[i] * x[i] - y[j] * y[j];
      up[i][j] = q > 0 ? sqrt(q) : 0.0;
      down[i][j] = -up[i][j];
    }
  plsdev("psc");
  plsfnam(argv[1]);
  plinit();
  pladv(0);
  plvpor(0.0, 1.0, 0.0, 0.9);
  plwind(-1.0, 1.0, -0.9, 1.1);
  plw3d(1.0, 1.0, 1.0, -1, 1, -1, 1, -1, 1, 30.0, 40.0);
  PLFLT clevel[1];
  plsurf3d(x, y, (PLFLT_MATRIX)down, N, N, MAG_COLOR, clevel, 0);
  plsurf3d(x, y, (PLFLT_MATRIX)up, N, N, MAG_COLOR, clevel, 0);
  plend();
  plFree2dGrid(up, N, N);
  plFree2dGrid(down, N, N);
  return 0;
}
