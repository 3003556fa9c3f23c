/* A program built against the installed library: it writes one small PDF plot
   into the working directory and checks that the file was written. */
#include <stdio.h>
#include <string.h>

#include "kelvor.h"

int main(void) {
  char head[5] = {0};
  FILE *file;
  metafl("PDF");
  setfil("consumer.pdf");
  kelini();
  pagera();
  line(200, 200, 2000, 1500);
  kelfin();
  file = fopen("consumer.pdf", "rb");
  if (!file) return 1;
  if (fread(head, 1, 4, file) != 4) head[0] = 0;
  fclose(file);
  if (strcmp(head, "%PDF") != 0) return 2;
  printf("consumer: KELVOR %4.1f\n", getver());
  return 0;
}
