/* The map workloads of maps_bench_main drawn with PLplot, the peer: the same
 * projections (Aitoff, Lambert conformal conic, stereographic) as a
 * transform callback of plmeridians, which draws the meridians and
 * parallels every degree, and of the 10^6 curve points, transformed by the
 * same callback and drawn with plline.  The same data as ours.
 *
 *   plplot_maps_peer aito|conf|ster output-file
 */
#include <math.h>
#include <plplot.h>
#include <string.h>

#define POINTS 1000000
#define D (3.14159265358979323846 / 180)

static PLFLT x[POINTS], y[POINTS];
static int projection; /* 0 Aitoff, 1 Lambert conformal conic, 2 stereographic */
static double cone_n, cone_f, cone_rho0;

static void aitoff(PLFLT *px, PLFLT *py) {
  const double lam = *px * D, phi = *py * D;
  const double a = acos(cos(lam / 2) * cos(phi));
  const double s = a > 0 ? a / sin(a) : 1;
  *px = 2 * s * cos(phi) * sin(lam / 2);
  *py = s * sin(phi);
}

static void conformal(PLFLT *px, PLFLT *py) {
  const double theta = cone_n * *px * D;
  const double rho = cone_f * pow(tan((90 - *py) * D / 2), cone_n);
  *px = rho * sin(theta);
  *py = cone_rho0 - rho * cos(theta);
}

static void stereographic(PLFLT *px, PLFLT *py) {
  const double lam = *px * D, phi = *py * D;
  const double c = cos(phi) * cos(lam);
  if (c < 0) { /* the far hemisphere: on the rim */
    const double r = hypot(cos(phi) * sin(lam), sin(phi));
    *px = r > 0 ? 2 * cos(phi) * sin(lam) / r : 0;
    *py = r > 0 ? 2 * sin(phi) / r : 0;
    return;
  }
  *px = 2 * cos(phi) * sin(lam) / (1 + c);
  *py = 2 * sin(phi) / (1 + c);
}

static void transform(PLINT n, PLFLT *px, PLFLT *py) {
  PLINT i;
  for (i = 0; i < n; ++i) {
    if (projection == 0)
      aitoff(&px[i], &py[i]);
    else if (projection == 1)
      conformal(&px[i], &py[i]);
    else
      stereographic(&px[i], &py[i]);
  }
}

int main(int argc, char **argv) {
  int i;
  if (argc != 3) return 2;
  projection = strcmp(argv[1], "aito") == 0 ? 0 : strcmp(argv[1], "conf") == 0 ? 1 : 2;
  plsdev("pdf");
  plsfnam(argv[2]);
  plinit();
  if (projection == 1) {
    const double c1 = (90 - 32.5) * D, c2 = (90 - 57.5) * D;
    cone_n = (log(sin(c2)) - log(sin(c1))) / (log(tan(c2 / 2)) - log(tan(c1 / 2)));
    cone_f = sin(c2) / (cone_n * pow(tan(c2 / 2), cone_n));
    cone_rho0 = cone_f * pow(tan(45 * D / 2), cone_n);
    plenv(-0.6, 0.6, -0.5, 0.35, 1, -1);
    plmeridians(transform, 1.0, 1.0, -60.0, 60.0, 20.0, 70.0);
  } else if (projection == 0) {
    plenv(-3.2, 3.2, -1.6, 1.6, 1, -1);
    plmeridians(transform, 1.0, 1.0, -180.0, 180.0, -90.0, 90.0);
  } else {
    plenv(-2.1, 2.1, -2.1, 2.1, 1, -1);
    plmeridians(transform, 1.0, 1.0, -180.0, 180.0, -90.0, 90.0);
  }
  for (i = 0; i < POINTS; ++i) {
    const double t = 2 * 3.14159265358979323846 * i / (POINTS - 1);
    x[i] = (projection == 1 ? 58 : 175) * sin(7 * t);
    y[i] = projection == 1 ? 45 + 24 * sin(11 * t) : 85 * sin(11 * t);
  }
  transform(POINTS, x, y);
  plline(POINTS, x, y);
  plend();
  return 0;
}
