/* Sample program of the KELVOR library, run by scripts/demo in demo-output/.
   It draws the same page in every vector format the library writes and as
   PNG (true colour) and GIF (a palette image) files: lines of several
   widths, styles and colours, filled and hatched areas, text in stroke,
   outline and PostScript fonts, and numbers. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "kelvor.h"

static void draw_page(const char *format) {
  static const char *const styles[] = {"SOLID", "DOT", "DASH", "CHNDSH", "CHNDOT", "DASHM", "DOTL", "DASHL"};
  int i, nx[64], ny[64];

  kelini();
  errmod("PROT", "OFF");
  pagera();
  height(60);
  complx();
  messag("KELVOR sample page", 150, 120);
  height(30);
  messag("Output format:", 150, 220);
  messag(format, 180 + nlmess("Output format:"), 220);

  /* A sine curve in the rainbow colours, drawn as pen moves. */
  for (i = 0; i <= 200; ++i) {
    double x = 150 + i * 8.0, y = 700 - 250 * sin(i * 0.0628);
    setclr(1 + (i * 254) / 200);
    if (i == 0)
      strtpt(x, y);
    else
      connpt(x, y);
  }

  /* The eight line styles, and lines of growing width. */
  color("FORE");
  for (i = 0; i < 8; ++i) {
    lintyp(i);
    line(1900, 300 + 60 * i, 2500, 300 + 60 * i);
    height(24);
    messag(styles[i], 2540, 290 + 60 * i);
  }
  solid();
  lncap("ROUND");
  for (i = 1; i <= 5; ++i) {
    linwid(4 * i);
    setclr(30 + 40 * i);
    line(1900 + 150 * (i - 1), 900, 2000 + 150 * (i - 1), 800);
  }
  linwid(1);

  /* Filled and hatched areas. */
  for (i = 0; i < 6; ++i) {
    double a = i * 3.14159265 / 3;
    nx[i] = (int)(400 + 200 * cos(a));
    ny[i] = (int)(1400 + 200 * sin(a));
  }
  setclr(200);
  shdpat(16);
  areaf(nx, ny, 6);
  for (i = 0; i < 6; ++i) nx[i] += 500;
  setclr(60);
  shdpat(5);
  areaf(nx, ny, 6);
  shdpat(16);
  recfll(1400, 1250, 300, 300, 120);

  /* Text in an outline alphabet and, on PostScript-family devices, a
     standard PostScript font; numbers in fixed and exponent form. */
  color("FORE");
  height(40);
  helve();
  shdcha();
  messag("Filled outline alphabet", 150, 1750);
  if (strcmp(format, "PDF") == 0 || strcmp(format, "POST") == 0 || strcmp(format, "SVG") == 0) {
    psfont("Palatino-Italic");
    messag("PostScript font: Palatino-Italic", 150, 1850);
  }
  complx();
  messag("Numbers:", 1900, 1750);
  number(3.14159265, 4, 1930 + nlmess("Numbers:"), 1750);
  number(-273.15, 2, 1930 + nlmess("Numbers:"), 1850);
  kelfin();
}

int main(void) {
  static const char *const formats[] = {"PDF", "POST", "EPS", "SVG",  "IPE", "CGM", "WMF",
                                        "EMF", "HPGL", "GKSK", "JAVA", "PNG", "GIF"};
  static const char *const names[] = {"demo.pdf", "demo.ps",  "demo.eps", "demo.svg",  "demo.ipe",
                                      "demo.cgm", "demo.wmf", "demo.emf", "demo.hpg",  "demo.met",
                                      "demo.java", "demo.png", "demo.gif"};
  char date[11], time[9];
  size_t i;

  dattim(date, time);
  printf("KELVOR demo, %s %s\n", date, time);
  filmod("DELE");
  for (i = 0; i < sizeof formats / sizeof formats[0]; ++i) {
    metafl(formats[i]);
    setfil(names[i]);
    imgfmt(strcmp(formats[i], "PNG") == 0 ? "RGB" : "IND");
    draw_page(formats[i]);
    printf("wrote %s\n", names[i]);
  }
  delglb();
  return 0;
}
