/* Sample program of the KELVOR library: it is run by scripts/demo in the
   directory demo-output/. */
#include <stdio.h>

#include "kelvor.h"

int main(void) {
  char date[11], time[9];
  double angles[3] = {0.0, 90.0, 180.0};
  double x[2] = {1.0, 0.0}, y[2] = {1.0, 2.0};
  double samples[5] = {2.0, 4.0, 4.0, 5.0, 7.0};

  dattim(date, time);
  printf("KELVOR demo, %s %s\n", date, time);

  metafl("PDF");
  setpag("DA4L");
  printf("Output format chosen: PDF on a DA4 landscape page\n");

  trfco1(angles, 3, "DEGR", "RADI");
  printf("90 degrees = %.6f radians\n", angles[1]);
  trfco2(x, y, 2, "RECT", "POLA");
  printf("(1, 1) in polar form: angle %.4f, radius %.4f\n", x[0], y[0]);
  sortr1(samples, 5, "DESC");
  printf("Samples sorted descending: %g %g %g %g %g, mean %g\n", samples[0], samples[1], samples[2],
         samples[3], samples[4], moment(samples, 5, "MEAN"));
  delglb();
  return 0;
}
