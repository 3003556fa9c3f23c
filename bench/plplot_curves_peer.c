/* The workloads of curves_bench_main drawn with PLplot, the peer: one axis
 * system (plenv) with 10 curves of 10^5 points (plline), a legend (pllegend)
 * and the axis names and title (pllab); and 10^5 points drawn as symbols
 * (plpoin, a plus sign).  The same data as ours.
 *
 *   plplot_curves_peer lineplot|symbols pdf|psc output-file
 */
#include <math.h>
#include <plplot.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define POINTS 100000
#define CURVES 10

static PLFLT x[POINTS], y[POINTS];

static void lineplot(void) {
  int k, i;
  char texts[CURVES][16];
  const char *text[CURVES];
  PLINT opt[CURVES], colours[CURVES], styles[CURVES], none[CURVES];
  PLFLT widths[CURVES], scales[CURVES];
  const char *symbols[CURVES];
  PLFLT width, height;
  plenv(0.0, 10.0, -1.0, 11.0, 0, 0);
  pllab("Time", "Signal", "Ten curves of 100000 points");
  for (k = 0; k < CURVES; ++k) {
    for (i = 0; i < POINTS; ++i) {
      x[i] = 10.0 * i / (POINTS - 1);
      y[i] = k + 0.4 * sin(x[i] * (3 + k)) + 0.05 * sin(i * 0.37);
    }
    plcol0(1 + k % 15);
    plline(POINTS, x, y);
    snprintf(texts[k], sizeof texts[k], "Curve %d", k + 1);
    text[k] = texts[k];
    opt[k] = PL_LEGEND_LINE;
    colours[k] = 1 + k % 15;
    styles[k] = 1;
    widths[k] = 1.0;
    none[k] = 0;
    scales[k] = 1.0;
    symbols[k] = "";
  }
  plcol0(15);
  pllegend(&width, &height, PL_LEGEND_BACKGROUND | PL_LEGEND_BOUNDING_BOX, PL_POSITION_TOP | PL_POSITION_RIGHT |
           PL_POSITION_OUTSIDE, 0.0, 0.0, 0.1, 0, 15, 1, 0, 0, CURVES, opt, 1.0, 1.0, 2.0, 1.0, colours, text, NULL,
           NULL, NULL, NULL, colours, styles, widths, none, scales, none, symbols);
}

static void symbols(void) {
  int i;
  for (i = 0; i < POINTS; ++i) {
    x[i] = 10.0 * ((i * 7919) % POINTS) / POINTS;
    y[i] = 5 + 4.5 * sin(i * 0.001) * cos(i * 0.0007);
  }
  plenv(0.0, 10.0, 0.0, 10.0, 0, 0);
  plpoin(POINTS, x, y, 2);
}

int main(int argc, char **argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: %s lineplot|symbols pdf|psc output-file\n", argv[0]);
    return 2;
  }
  plsdev(argv[2]);
  plsfnam(argv[3]);
  plinit();
  if (strcmp(argv[1], "lineplot") == 0) {
    lineplot();
  } else if (strcmp(argv[1], "symbols") == 0) {
    symbols();
  } else {
    fprintf(stderr, "unknown workload %s\n", argv[1]);
    return 2;
  }
  plend();
  return 0;
}
