/* The workloads of workloads_bench_main drawn with PLplot, the peer: the same
 * geometry in world coordinates equal to KELVOR's plot units (PLplot's y
 * grows upwards, so y is mirrored).  The labels are stroked where the device
 * has the option (drvopt text=0; its svg device has not), as our stroke font
 * is; fontlabels are the device's own text.
 *
 *   plplot_workloads WORKLOAD pdf|psc|svg output-file
 */
#include <math.h>
#include <plplot.h>
#include <stdio.h>
#include <string.h>

#define RUN 1000

static PLFLT mirror(double y) { return 2099.0 - y; }

static void open_plot(const char *device, const char *file, int stroked_text) {
  plsdev(device);
  plsfnam(file);
  if (stroked_text && strcmp(device, "svg") != 0) plsetopt("drvopt", "text=0");
  plinit();
  pladv(0);
  plvpor(0.0, 1.0, 0.0, 1.0);
  plwind(0.0, 2969.0, 0.0, 2099.0);
}

static void polyline(void) {
  static PLFLT x[RUN + 1], y[RUN + 1];
  int i, n = 1;
  x[0] = 100;
  y[0] = mirror(1000);
  for (i = 1; i < 1000000; ++i) {
    x[n] = 100 + (i % 2700);
    y[n] = mirror(1000 + 800 * sin(i * 0.001));
    ++n;
    if (n == RUN + 1 || i == 1000000 - 1) {
      plline(n, x, y);
      x[0] = x[n - 1];
      y[0] = y[n - 1];
      n = 1;
    }
  }
}

static void polylines(void) {
  PLFLT x[100], y[100];
  int k, i;
  for (k = 0; k < 10000; ++k) {
    x[0] = 100;
    y[0] = mirror(100 + k % 1900);
    for (i = 1; i < 100; ++i) {
      x[i] = 100 + 27 * i;
      y[i] = mirror(100 + (k + i) % 1900);
    }
    plline(100, x, y);
  }
}

static void labels(void) {
  char text[32];
  int k;
  plschr(3.6, 1.0);
  for (k = 0; k < 2000; ++k) {
    snprintf(text, sizeof text, "Label %04d: abcdefgh", k);
    plptex(100 + (k % 4) * 700, mirror(100 + (k / 4) % 40 * 48 + 36), 1.0, 0.0, 0.0, text);
  }
}

static void triangles(void) {
  int k;
  for (k = 0; k < 100000; ++k) {
    PLFLT x0 = 100 + (k % 270) * 10, y0 = 100 + (k / 270 % 190) * 10;
    PLFLT x[3] = {x0, x0 + 9, x0}, y[3] = {mirror(y0), mirror(y0), mirror(y0 + 9)};
    plscol0(1, k % 256, k / 256 % 256, k * 7 % 256);
    plcol0(1);
    plfill(3, x, y);
  }
}

static void markers(void) {
  int k;
  plcol0(2);
  for (k = 0; k < 100000; ++k) {
    PLFLT cx = 100 + (k % 270) * 10, cy = 100 + (k / 270 % 190) * 10;
    PLFLT x[4] = {cx - 4, cx + 4, cx + 4, cx - 4}, y[4] = {mirror(cy - 4), mirror(cy - 4), mirror(cy + 4),
                                                          mirror(cy + 4)};
    plfill(4, x, y);
  }
}

static void page_polyline(int page) {
  static PLFLT x[1000], y[1000];
  int i;
  x[0] = 100;
  y[0] = mirror(1000);
  for (i = 1; i < 1000; ++i) {
    x[i] = 100 + (i * 7 + page) % 2700;
    y[i] = mirror(1000 + 800 * sin(i * 0.01 + page));
  }
  plline(1000, x, y);
}

/* 200 pages of four pies of eight segments: each wedge (radius 450, as ours
 * in its 1200 x 900 axis system) filled with one of PLplot's eight hatch
 * patterns, outlined, and labelled with its percentage. */
static void pies(void) {
  static const double values[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  int page, k, s, i;
  for (page = 0; page < 200; ++page) {
    if (page > 0) {
      pladv(0);
      plvpor(0.0, 1.0, 0.0, 1.0);
      plwind(0.0, 2969.0, 0.0, 2099.0);
    }
    for (k = 0; k < 4; ++k) {
      const double cx = 200 + (k % 2) * 1400 + 600, cy = mirror(1000 + (k / 2) * 1000 - 450), r = 450;
      double a0 = 0;
      for (s = 0; s < 8; ++s) {
        const double a1 = a0 + values[s] * 2 * M_PI / 36;
        PLFLT x[66], y[66];
        char label[16];
        x[0] = cx;
        y[0] = cy;
        for (i = 0; i <= 63; ++i) {
          const double t = a0 + (a1 - a0) * i / 63;
          x[i + 1] = cx + r * cos(t);
          y[i + 1] = cy + r * sin(t);
        }
        x[65] = cx;
        y[65] = cy;
        plpsty(s % 8 + 1);
        plfill(65, x, y);
        plline(66, x, y);
        snprintf(label, sizeof label, "%.1f %%", values[s] * 100 / 36);
        plptex(cx + 1.2 * r * cos((a0 + a1) / 2), cy + 1.2 * r * sin((a0 + a1) / 2), 1, 0, 0.5, label);
        a0 = a1;
      }
    }
  }
}

int main(int argc, char **argv) {
  const char *w, *device, *file;
  int pages = 0;
  if (argc != 4) {
    fprintf(stderr, "usage: %s WORKLOAD pdf|psc|svg output-file\n", argv[0]);
    return 2;
  }
  w = argv[1];
  device = argv[2];
  file = argv[3];
  if (strcmp(w, "plots") == 0) {
    int k;
    for (k = 0; k < 1000; ++k) {
      PLFLT x[2] = {100, 2800}, y[2];
      y[0] = mirror(100 + k);
      y[1] = mirror(2000 - k);
      open_plot(device, file, 0);
      plline(2, x, y);
      plend();
    }
    return 0;
  }
  if (strcmp(w, "pages200") == 0) pages = 200;
  if (strcmp(w, "pages16000") == 0) pages = 16000;
  /* The svg device writes one page a file: the pages of the pies go to a
   * family of files (file.1, file.2, ...) instead of being dropped. */
  if (strcmp(w, "pies") == 0 && strcmp(device, "svg") == 0) plsfam(1, 1, 0);
  open_plot(device, file, strcmp(w, "labels") == 0 || strcmp(w, "pies") == 0);
  if (pages > 0) {
    int p;
    for (p = 0; p < pages; ++p) {
      if (p > 0) {
        pladv(0);
        plvpor(0.0, 1.0, 0.0, 1.0);
        plwind(0.0, 2969.0, 0.0, 2099.0);
      }
      page_polyline(p);
    }
  } else if (strcmp(w, "polyline") == 0) {
    polyline();
  } else if (strcmp(w, "polylines") == 0) {
    polylines();
  } else if (strcmp(w, "labels") == 0 || strcmp(w, "fontlabels") == 0) {
    labels();
  } else if (strcmp(w, "triangles") == 0) {
    triangles();
  } else if (strcmp(w, "markers") == 0) {
    markers();
  } else if (strcmp(w, "pies") == 0) {
    pies();
  } else {
    fprintf(stderr, "unknown workload %s\n", w);
    plend();
    return 2;
  }
  plend();
  return 0;
}
