/* A program that defines a function of its own with the name of a library
   routine: its own calls reach its function, and the library's calls of
   the routine (qplot ends with title) reach the library's. */
#include <stdio.h>

#include "kelvor.h"

static int own_title_calls;

void title(void) { ++own_title_calls; }

int main(void) {
  double x[3] = {0.0, 1.0, 2.0}, y[3] = {0.0, 1.0, 4.0};
  metafl("PDF");
  setfil("own_names.pdf");
  filmod("DELE");
  qplot(x, y, 3);
  if (own_title_calls != 0) {
    fprintf(stderr, "qplot called the program's title %d times\n", own_title_calls);
    return 1;
  }
  title();
  if (own_title_calls != 1) return 2;
  puts("own names OK");
  return 0;
}
