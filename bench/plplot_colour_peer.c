/* The colour-plot workloads of colour_plots_bench_main drawn with PLplot, the
 * peer: the same matrix in an axis system (plenv), as an image of cells
 * (plimage) or as filled contours of 100 levels (plshades).  For the 200 x
 * 200 matrix with 4 x 4 subdivisions plimage gets the bilinearly refined
 * 797 x 797 matrix, so both sides fill the same number of cells.
 *
 *   plplot_colour_peer matrix1000|matrix200x4 image|shades pdf|pngcairo output-file
 */
#include <math.h>
#include <plplot.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static PLFLT value(int n, int i, int j) {
  const double x = 6.0 * i / (n - 1), y = 6.0 * j / (n - 1);
  return sin(x) * cos(y) + 0.1 * x;
}

int main(int argc, char **argv) {
  int n, sub, m, i, j;
  PLFLT **z;
  if (argc < 5) {
    fprintf(stderr, "usage: %s matrix1000|matrix200x4 image|shades pdf|pngcairo output-file\n", argv[0]);
    return 2;
  }
  if (strcmp(argv[1], "matrix1000") == 0) {
    n = 1000, sub = 1;
  } else {
    n = 200, sub = 4;
  }
  /* The points the picture shows: (n - 1) sub + 1 per row, interpolated. */
  m = (n - 1) * sub + 1;
  plAlloc2dGrid(&z, m, m);
  for (i = 0; i < m; ++i)
    for (j = 0; j < m; ++j) {
      const int a = i / sub, b = j / sub;
      const double t = (double)(i % sub) / sub, u = (double)(j % sub) / sub;
      const int a1 = a + 1 < n ? a + 1 : a, b1 = b + 1 < n ? b + 1 : b;
      z[i][j] = (1 - t) * (1 - u) * value(n, a, b) + (1 - t) * u * value(n, a, b1) + t * (1 - u) * value(n, a1, b) +
                t * u * value(n, a1, b1);
    }
  plsdev(argv[3]);
  plsfnam(argv[4]);
  plinit();
  plenv(1, n, 1, n, 0, 0);
  pllab("X", "Y", "");
  if (strcmp(argv[2], "image") == 0) {
    plimage((PLFLT_MATRIX)z, m, m, 1, n, 1, n, -1.0, 1.6, 1, n, 1, n);
  } else {
    PLFLT levels[101];
    for (i = 0; i <= 100; ++i) levels[i] = -1.0 + 2.6 * i / 100;
    plshades((PLFLT_MATRIX)z, m, m, NULL, 1, n, 1, n, levels, 101, 0, 0, 0, plfill, 1, NULL, NULL);
  }
  plend();
  plFree2dGrid(z, m, m);
  return 0;
}
