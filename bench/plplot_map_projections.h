/* The projections of the PLplot map peers as PLplot transform callbacks:
 * Aitoff, Lambert conformal conic (standard parallels 32.5 and 57.5, set up
 * by setup_conformal), stereographic, and 3 for plain longitude and latitude. */
#include <math.h>
#include <plplot.h>

#define D (3.14159265358979323846 / 180)

static int projection; /* 0 Aitoff, 1 Lambert conformal conic, 2 stereographic, 3 none */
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
    else if (projection == 2)
      stereographic(&px[i], &py[i]);
  }
}


static void setup_conformal(void) {
  const double c1 = (90 - 32.5) * D, c2 = (90 - 57.5) * D;
  cone_n = (log(sin(c2)) - log(sin(c1))) / (log(tan(c2 / 2)) - log(tan(c1 / 2)));
  cone_f = sin(c2) / (cone_n * pow(tan(c2 / 2), cone_n));
  cone_rho0 = cone_f * pow(tan(45 * D / 2), cone_n);
}
