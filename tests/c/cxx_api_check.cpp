// The public header in a C++ program: it must compile with every warning an
// error, and its routines must link by their C names (extern "C").
#include <cstring>

#include "kelvor.h"

int main() {
  double x[3] = {3.0, 1.0, 2.0};
  sortr1(x, 3, "ASC");
  if (x[0] != 1.0 || x[2] != 3.0) return 2;
  char text[81];
  if (intcha(-42, text) != 3 || std::strcmp(text, "-42") != 0) return 3;
  metafl("SVG");
  if (std::strcmp(getmfl(), "SVG") != 0) return 4;
  delglb();
  return 0;
}
