// The vector-format workloads of bench/peers.sh, drawn through the public
// interface only, as a user's program draws them; plplot_workloads.c draws
// the same geometry with PLplot.  One workload and one format per process:
//
//   workloads_bench_main WORKLOAD PDF|PS|SVG output-file
//
// Workloads (plot units of the default 2970 x 2100 page, y downwards):
//   polyline   one polyline of 10^6 points
//   polylines  10^4 polylines of 100 points
//   labels     2000 labels of 20 characters in the default stroke font
//   fontlabels the same labels in the device's own font (hwfont)
//   triangles  10^5 filled triangles, each in a colour of its own
//   markers    10^5 filled square markers
//   plots      1000 plots of one line each, one after the other
//   pages200   200 pages of a 1000-point polyline
//   pages16000 16000 pages of a 1000-point polyline
//   pies       200 pages of four pie charts with the default patterns
#include <cmath>
#include <cstdio>
#include <cstring>

#include "kelvor.h"

namespace {

void open_plot(const char *format, const char *file) {
  metafl(format);
  setfil(file);
  filmod("DELE");
  kelini();
  unit(nullptr);  // no end-of-plot protocol on the output
}

void polyline() {
  strtpt(100, 1000);
  for (int i = 1; i < 1000000; ++i) connpt(100 + (i % 2700), 1000 + 800 * std::sin(i * 0.001));
}

void polylines() {
  for (int k = 0; k < 10000; ++k) {
    strtpt(100, 100 + k % 1900);
    for (int i = 1; i < 100; ++i) connpt(100 + 27 * i, 100 + (k + i) % 1900);
  }
}

void labels() {
  char text[32];
  for (int k = 0; k < 2000; ++k) {
    std::snprintf(text, sizeof text, "Label %04d: abcdefgh", k);
    messag(text, 100 + (k % 4) * 700, 100 + (k / 4) % 40 * 48);
  }
}

void triangles() {
  for (int k = 0; k < 100000; ++k) {
    setrgb((k % 256) / 255.0, (k / 256 % 256) / 255.0, (k * 7 % 256) / 255.0);
    const double x0 = 100 + (k % 270) * 10, y0 = 100 + (k / 270 % 190) * 10;
    const double x[3] = {x0, x0 + 9, x0}, y[3] = {y0, y0, y0 + 9};
    trifll(x, y);
  }
}

void markers() {
  for (int k = 0; k < 100000; ++k) point(100 + (k % 270) * 10, 100 + (k / 270 % 190) * 10, 8, 8, -1);
}

// 200 pages of four pie charts of eight segments each, with the default
// segment patterns (hatchings) and percentage labels.
void pies() {
  const double values[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  for (int page = 0; page < 200; ++page) {
    if (page > 0) newpag();
    for (int k = 0; k < 4; ++k) {
      axspos(200 + (k % 2) * 1400, 1000 + (k / 2) * 1000);
      axslen(1200, 900);
      piegrf(nullptr, 0, values, 8);
      endgrf();
    }
  }
}

void page_polyline(int page) {
  strtpt(100, 1000);
  for (int i = 1; i < 1000; ++i) connpt(100 + (i * 7 + page) % 2700, 1000 + 800 * std::sin(i * 0.01 + page));
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s WORKLOAD PDF|PS|SVG output-file\n", argv[0]);
    return 2;
  }
  const char *w = argv[1], *format = argv[2], *file = argv[3];
  if (std::strcmp(w, "plots") == 0) {
    for (int k = 0; k < 1000; ++k) {
      open_plot(format, file);
      line(100, 100 + k, 2800, 2000 - k);
      kelfin();
    }
    return 0;
  }
  int pages = 0;
  if (std::strcmp(w, "pages200") == 0) pages = 200;
  if (std::strcmp(w, "pages16000") == 0) pages = 16000;
  open_plot(format, file);
  if (getlev() != 1) return 1;
  if (pages > 0) {
    for (int p = 0; p < pages; ++p) {
      if (p > 0) newpag();
      page_polyline(p);
    }
  } else if (std::strcmp(w, "polyline") == 0) {
    polyline();
  } else if (std::strcmp(w, "polylines") == 0) {
    polylines();
  } else if (std::strcmp(w, "pies") == 0) {
    pies();
  } else if (std::strcmp(w, "labels") == 0) {
    labels();
  } else if (std::strcmp(w, "fontlabels") == 0) {
    hwfont();
    labels();
  } else if (std::strcmp(w, "triangles") == 0) {
    triangles();
  } else if (std::strcmp(w, "markers") == 0) {
    markers();
  } else {
    std::fprintf(stderr, "unknown workload %s\n", w);
    kelfin();
    return 2;
  }
  kelfin();
  return 0;
}
