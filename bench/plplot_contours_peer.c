/* The grid contour workload of bench/peers.sh drawn by PLplot (the peer):
 * plcont of a 1000 x 1000 grid with LEVELS levels, labelled or not
 * (pl_setcontlabelparam), into its pdf device.
 *
 *   plplot_contours_peer LEVELS LABELS output-file
 */
#include <math.h>
#include <plplot.h>
#include <stdio.h>
#include <stdlib.h>

#define GRID 1000

static double field(double x, double y) { return sin(3 * x) * cos(2 * y) + 0.5 * sin(7 * x * y); }

static PLFLT xg[GRID], yg[GRID];

static void transform(PLFLT x, PLFLT y, PLFLT *tx, PLFLT *ty, PLPointer data) {
  (void)data;
  *tx = 2.0 * x / (GRID - 1);
  *ty = 2.0 * y / (GRID - 1);
}

int main(int argc, char **argv) {
  int levels, labelled, i, j;
  PLFLT **z, clevel[100];
  if (argc < 4) return 2;
  levels = atoi(argv[1]);
  labelled = atoi(argv[2]);
  plAlloc2dGrid(&z, GRID, GRID);
  for (i = 0; i < GRID; ++i) xg[i] = yg[i] = 2.0 * i / (GRID - 1);
  for (i = 0; i < GRID; ++i)
    for (j = 0; j < GRID; ++j) z[i][j] = field(xg[i], yg[j]);
  for (i = 0; i < levels; ++i) clevel[i] = levels == 1 ? 0.1 : -1.4 + 2.8 * i / (levels - 1);
  plsdev("pdf");
  plsfnam(argv[3]);
  plinit();
  plenv(0.0, 2.0, 0.0, 2.0, 0, 0);
  if (labelled) pl_setcontlabelparam(0.006, 0.3, 0.1, 1);
  plcont((PLFLT_MATRIX)z, GRID, GRID, 1, GRID, 1, GRID, clevel, levels, transform, NULL);
  plend();
  plFree2dGrid(z, GRID, GRID);
  return 0;
}
