/* A plain C99 program against the public header: it must compile with every
   warning an error, link against the shared library and run. */
#include <stdio.h>
#include <string.h>

#include "kelvor.h"

int main(void) {
  char date[11], time[9];
  double x[3] = {3.0, 1.0, 2.0};
  int16_t s[1] = {0x1234};
  if (getlev() != 0) return 1;
  sortr1(x, 3, "ASC");
  if (x[0] != 1.0 || x[2] != 3.0) return 2;
  swapi2(s, 1);
  if (s[0] != 0x3412) return 3;
  dattim(date, time);
  if (strlen(date) != 10 || strlen(time) != 8) return 4;
  metafl("PDF");
  delglb();
  puts("C interface OK");
  return 0;
}
