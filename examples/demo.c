/* Sample program of the KELVOR library, run by scripts/demo in demo-output/.
   It draws the same page in every vector format the library writes and as
   PNG (true colour) and GIF (a palette image) files: lines of several
   widths, styles and colours, filled and hatched areas, text in stroke,
   outline and PostScript fonts, and numbers; and a line plot with a legend,
   a labelled contour plot, a colour plot of a matrix with its colour bar and
   a 3D axis system with its box, a grid and a helix, map grids in three
   projections, a filled contour plot with its colour bar, a vector field
   with streamlines and a line integral convolution image in every format
   as well; a shaded world map as PDF and PNG; a z-buffered scene of
   Gouraud-shaded faces with a depth-tested line as PNG and PDF, its faces
   also written as a PLY mesh; and a lit, smooth shaded surface coloured by
   height with its colour bar as PNG and PDF. */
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

/* A line plot: an axis system with a title, a curve, a curve of symbols
   only, a spline through a few points and a legend. */
static void draw_line_plot(void) {
  static char legend_lines[3 * 24];
  double x[100], y1[100], y2[20], x2[20], xs[9], ys[9];
  int i;
  for (i = 0; i < 100; ++i) {
    x[i] = i * 0.1;
    y1[i] = 6.5 + 2.0 * sin(x[i]);
  }
  for (i = 0; i < 20; ++i) {
    x2[i] = 0.25 + i * 0.5;
    y2[i] = 4.0 + 1.2 * cos(x2[i]);
  }
  for (i = 0; i < 9; ++i) {
    xs[i] = 1.0 + i;
    ys[i] = 1.0 + 0.2 * xs[i] + 0.6 * sin(0.9 * xs[i]);
  }
  kelini();
  errmod("PROT", "OFF");
  name("Time in s", "X");
  name("Amplitude", "Y");
  titlin("KELVOR line plot", 1);
  titlin("Curves, symbols, a spline and a legend", 3);
  legini(legend_lines, 3, 24);
  leglin(legend_lines, "2 sin(t) + 6.5", 1);
  leglin(legend_lines, "1.2 cos(t) + 4, symbols", 2);
  leglin(legend_lines, "spline through 9 points", 3);
  legtit("Legend");
  graf(0.0, 10.0, 0.0, 2.0, 0.0, 10.0, 0.0, 2.0);
  title();
  /* The curves stay off the legend's area. */
  shield("LEGEND", "ON");
  chncrv("COLOR");
  thkcrv(2);
  curve(x, y1, 100);
  thkcrv(1);
  incmrk(-1);
  marker(3);
  curve(x2, y2, 20);
  incmrk(1);
  marker(21);
  polcrv("SPLI");
  curve(xs, ys, 9);
  legend(legend_lines, 7);
  endgrf();
  kelfin();
}

/* Map grids in three projections on one page: Aitoff of the world, a
   Lambert conformal cone over Europe and Asia and a stereographic view of a
   hemisphere, each with the great circle from Paris to Delhi; the labels
   are whole degrees. */
static void draw_maps(void) {
  static const char *const projections[] = {"AITO", "CONF", "STER"};
  const double city_lon[2] = {2.35, 77.21}, city_lat[2] = {48.86, 28.61};
  static const int position[3][4] = {{250, 950, 1250, 625}, {1750, 950, 1100, 650}, {985, 2000, 1000, 1000}};
  int i;
  kelini();
  errmod("PROT", "OFF");
  height(30);
  messag("KELVOR maps: Aitoff, Lambert conformal conic and stereographic grids", 100, 60);
  maplab("LEFT", "LATI");
  labels("MAP", "XY");
  labdig(-1, "XY");
  for (i = 0; i < 3; ++i) {
    axspos(position[i][0], position[i][1]);
    axslen(position[i][2], position[i][3]);
    projct(projections[i]);
    color("FORE");
    if (i == 0)
      grafmp(-180.0, 180.0, -180.0, 60.0, -90.0, 90.0, -90.0, 30.0);
    else if (i == 1)
      grafmp(-20.0, 100.0, -20.0, 20.0, 20.0, 70.0, 20.0, 10.0);
    else
      grafmp(-180.0, 180.0, -180.0, 60.0, -90.0, 90.0, -90.0, 30.0);
    color("BLUE");
    gridmp(1, 1);
    color("RED");
    mapmod("GREA");
    thkcrv(2);
    curvmp(city_lon, city_lat, 2);
    thkcrv(1);
    color("FORE");
    endgrf();
  }
  kelfin();
}

/* Shaded maps from the library's map files (Natural Earth): the world in
   Aitoff's projection with the sea and the land filled by scan lines and
   the coastlines and borders drawn over them, and the countries of Europe
   on a conic map beside it, each in a colour of its own. */
static void draw_world_map(void) {
  int ids[52], patterns[52], colours[52], i;
  kelini();
  errmod("PROT", "OFF");
  height(30);
  messag("KELVOR world map: shdmap SEA and LAND, world with borders; shdeur", 100, 60);
  labels("MAP", "XY");
  labdig(-1, "XY");
  axspos(120, 1600);
  axslen(1700, 850);
  projct("AITO");
  color("FORE");
  grafmp(-180.0, 180.0, -180.0, 60.0, -90.0, 90.0, -90.0, 30.0);
  color("CYAN");
  shdmap("SEA");
  color("GREEN");
  shdmap("LAND");
  color("FORE");
  mapopt("BOTH", "WORL");
  world();
  color("BLUE");
  gridmp(1, 1);
  color("FORE");
  endgrf();
  for (i = 0; i < 52; ++i) {
    ids[i] = i + 1;
    patterns[i] = 16;
    colours[i] = 60 + (i * 37) % 180;
  }
  axspos(2000, 1600);
  axslen(880, 950);
  projct("CONF");
  grafmp(-25.0, 45.0, -20.0, 20.0, 35.0, 72.0, 40.0, 10.0);
  shdeur(ids, patterns, colours, 52);
  mapopt("COAS", "WORL");
  world();
  endgrf();
  kelfin();
}

/* A labelled contour plot: the lines of a function with two peaks and a
   valley on a 60 x 50 grid, each level in a colour of its own with its value
   in gaps along the line; the zero level drawn thick and dashed; and the
   contours of the same function sampled at scattered points, triangulated. */
static double contour_field(double x, double y) {
  return 3.0 * exp(-((x - 1) * (x - 1) + (y - 0.5) * (y - 0.5))) +
         2.0 * exp(-((x + 1.2) * (x + 1.2) + (y + 0.8) * (y + 0.8)) / 0.6) -
         1.5 * exp(-((x + 1) * (x + 1) + (y - 1.4) * (y - 1.4)) / 0.5);
}

static void draw_contour_plot(void) {
  enum { NX = 60, NY = 50, NP = 400 };
  static double x[NX], y[NY], z[NX * NY];
  static double px[NP + 3], py[NP + 3], pz[NP];
  static int i1[2 * NP + 1], i2[2 * NP + 1], i3[2 * NP + 1];
  int i, j, ntri;
  unsigned seed = 12345;
  for (i = 0; i < NX; ++i) x[i] = -3.0 + 6.0 * i / (NX - 1);
  for (j = 0; j < NY; ++j) y[j] = -2.5 + 5.0 * j / (NY - 1);
  for (i = 0; i < NX; ++i)
    for (j = 0; j < NY; ++j)
      z[i * NY + j] = contour_field(x[i], y[j]);
  kelini();
  errmod("PROT", "OFF");
  name("x", "X");
  name("y", "Y");
  titlin("A grid (contur)", 1);
  axspos(300, 1750);
  axslen(1100, 1100);
  labdig(1, "CONTUR");
  graf(-3.0, 3.0, -3.0, 1.0, -2.5, 2.5, -2.5, 1.0);
  title();
  labels("FLOAT", "CONTUR");
  /* The labels of the lines are smaller than those of the axes. */
  height(24);
  for (i = 0; i < 9; ++i) {
    double level = -1.2 + 0.4 * i;
    if (i == 3) continue;
    setclr(30 + 25 * i);
    contur(x, NX, y, NY, z, level);
  }
  color("FORE");
  thkcrv(3);
  lintyp(2);
  contur(x, NX, y, NY, z, 0.0);
  thkcrv(1);
  solid();
  endgrf();

  /* The same function at scattered points: triangulated, then contoured. */
  for (i = 0; i < NP; ++i) {
    seed = seed * 1103515245u + 12345u;
    px[i] = -3.0 + 6.0 * ((seed >> 8) % 10000) / 9999.0;
    seed = seed * 1103515245u + 12345u;
    py[i] = -2.5 + 5.0 * ((seed >> 8) % 10000) / 9999.0;
    pz[i] = contour_field(px[i], py[i]);
  }
  ntri = triang(px, py, NP, i1, i2, i3, 2 * NP + 1);
  height(36);
  titlin("Scattered data (triang, contri)", 1);
  axspos(1750, 1750);
  graf(-3.0, 3.0, -3.0, 1.0, -2.5, 2.5, -2.5, 1.0);
  title();
  height(24);
  for (i = 0; i < 9; ++i) {
    if (i == 3) continue;
    setclr(30 + 25 * i);
    contri(px, py, pz, NP, i1, i2, i3, ntri, -1.2 + 0.4 * i);
  }
  color("FORE");
  endgrf();
  kelfin();
}

/* The start of the 3D plots: the page, its frame, the font, the axis
   system's place and the axis names. */
static void open_3d_page(void) {
  kelini();
  errmod("PROT", "OFF");
  pagera();
  complx();
  axspos(700, 1850);
  axslen(1500, 1500);
  name("X-axis", "X");
  name("Y-axis", "Y");
  name("Z-axis", "Z");
}

/* A 3D axis system seen from the default eye, its box, grids on the bottom
   and back faces and a helix drawn in box coordinates through x3drel. */
static void draw_scene_3d(void) {
  int i;
  open_3d_page();
  titlin("A 3D axis system with a grid", 2);
  graf3d(0.0, 10.0, 0.0, 2.0, 0.0, 10.0, 0.0, 2.0, 0.0, 10.0, 0.0, 2.0);
  box3d();
  grid3d(1, 1, "ALL");
  color("RED");
  for (i = 0; i <= 400; ++i) {
    const double t = i * 0.0785;
    const double x = 5.0 + 4.0 * cos(t), y = 5.0 + 4.0 * sin(t), z = 10.0 * i / 400.0;
    if (i == 0)
      strtpt(x3drel(x, y, z), y3drel(x, y, z));
    else
      connpt(x3drel(x, y, z), y3drel(x, y, z));
  }
  color("FORE");
  title();
  endgrf();
  kelfin();
}

/* A lit surface: smooth shading through the z-buffer that surshd opens, the
   diffuse colour of each grid point taken from its height, and the colour
   bar of the heights beside the box. */
static void draw_lit_surface(void) {
  enum { N = 60 };
  double x[N], z[N * N];
  int i, j;
  for (i = 0; i < N; ++i) x[i] = -2.0 + 4.0 * i / (N - 1);
  for (i = 0; i < N; ++i)
    for (j = 0; j < N; ++j) z[i * N + j] = exp(-0.5 * (x[i] * x[i] + x[j] * x[j])) * cos(2.0 * x[i]);
  kelini();
  errmod("PROT", "OFF");
  pagera();
  complx();
  axspos(500, 1850);
  axslen(1500, 1500);
  titlin("A lit shaded surface", 2);
  name("X axis", "X");
  name("Y axis", "Y");
  name("Z axis", "Z");
  shdmod("SMOO", "SURF");
  light("ON");
  graf3d(-2.0, 2.0, -2.0, 1.0, -2.0, 2.0, -2.0, 1.0, -1.0, 1.0, -1.0, 0.5);
  surshd(x, N, x, N, z);
  zaxis(-1.0, 1.0, -1.0, 0.5, 1400, "Height", 0, 0, 2300, 1800);
  title();
  endgrf();
  kelfin();
}

/* A z-buffered scene: a surface of two crossing waves built from Gouraud
   triangles coloured by height, a tilted plane through it and a
   depth-tested line that dives under the surface; the faces are captured
   as a PLY mesh. */
static void draw_zbuffer_scene(const char *ply) {
  enum { N = 30 };
  int i, j, k;
  kelini();
  errmod("PROT", "OFF");
  pagera();
  complx();
  axspos(700, 1850);
  axslen(1500, 1500);
  titlin("A z-buffered scene", 2);
  if (ply) plyini("STAN");
  graf3d(0.0, 1.0, 0.0, 0.2, 0.0, 1.0, 0.0, 0.2, -1.0, 1.0, -1.0, 0.5);
  box3d();
  zbfscl(4.0);
  if (zbfini() == 0) {
    for (i = 0; i < N; ++i) {
      for (j = 0; j < N; ++j) {
        double x[4], y[4], z[4];
        int c[4];
        for (k = 0; k < 4; ++k) {
          const double u = (i + (k == 1 || k == 2)) / (double)N, v = (j + (k >= 2)) / (double)N;
          const double h = 0.5 * sin(6.0 * u) * cos(5.0 * v);
          x[k] = u;
          y[k] = v;
          z[k] = h;
          c[k] = intrgb(0.5 + h, 0.3, 0.5 - h);
        }
        {
          const double ax[3] = {x[0], x[1], x[2]}, ay[3] = {y[0], y[1], y[2]}, az[3] = {z[0], z[1], z[2]};
          const double bx[3] = {x[0], x[2], x[3]}, by[3] = {y[0], y[2], y[3]}, bz[3] = {z[0], z[2], z[3]};
          const int ac[3] = {c[0], c[1], c[2]}, bc[3] = {c[0], c[2], c[3]};
          zbftri(ax, ay, az, ac);
          zbftri(bx, by, bz, bc);
        }
      }
    }
    {
      const double px[3] = {0.0, 1.0, 0.0}, py[3] = {0.0, 0.0, 1.0}, pz[3] = {-0.6, 0.2, 0.6};
      const double qx[3] = {1.0, 1.0, 0.0}, qy[3] = {0.0, 1.0, 1.0}, qz[3] = {0.2, 1.0, 0.6};
      const int grey[3] = {intrgb(0.8, 0.8, 0.8), intrgb(0.6, 0.6, 0.6), intrgb(0.9, 0.9, 0.9)};
      zbftri(px, py, pz, grey);
      zbftri(qx, qy, qz, grey);
    }
    color("FORE");
    zbflin(0.0, 0.5, 0.9, 1.0, 0.5, -0.9);
    color("FORE");
    zbffin();
  }
  if (ply) plyfin(ply, "z-buffered scene");
  title();
  endgrf();
  kelfin();
}

/* A surface drawn as grid lines with its hidden parts removed: a matrix of
   the contour field with three interpolated lines per grid interval, the
   upper side in blue and the lower side in red. */
static void draw_hidden_surface(void) {
  enum { N = 40 };
  static double z[N * N];
  int i, j;
  for (i = 0; i < N; ++i)
    for (j = 0; j < N; ++j) z[i * N + j] = contour_field(-3.0 + 6.0 * i / (N - 1), -3.0 + 6.0 * j / (N - 1));
  open_3d_page();
  titlin("A hidden-line surface (surmat)", 2);
  view3d(-5.0, -6.0, 4.0, "ABS");
  graf3d(-3.0, 3.0, -3.0, 1.0, -3.0, 3.0, -3.0, 1.0, -1.5, 3.0, -1.5, 0.5);
  box3d();
  surclr(intrgb(0.1, 0.2, 0.8), intrgb(0.8, 0.1, 0.1));
  surmat(z, N, N, 3, 3);
  title();
  endgrf();
  kelfin();
}

/* An iso-surface: where a function on a 40^3 grid takes the value 0.5, a
   ball with a wavy skin, lit and drawn back to front. */
static void draw_iso_surface(void) {
  enum { N = 40 };
  static double g[N], w[N * N * N];
  int i, j, k;
  for (i = 0; i < N; ++i) g[i] = -1.0 + 2.0 * i / (N - 1);
  for (i = 0; i < N; ++i)
    for (j = 0; j < N; ++j)
      for (k = 0; k < N; ++k)
        w[(i * N + j) * N + k] = g[i] * g[i] + g[j] * g[j] + g[k] * g[k] + 0.1 * sin(8 * g[i]) * sin(8 * g[j]) *
                                                                             sin(8 * g[k]);
  open_3d_page();
  titlin("An iso-surface (suriso), lit", 2);
  graf3d(-1.0, 1.0, -1.0, 0.5, -1.0, 1.0, -1.0, 0.5, -1.0, 1.0, -1.0, 0.5);
  box3d();
  light("ON");
  suriso(g, N, g, N, g, N, w, 0.5);
  title();
  endgrf();
  kelfin();
}

/* A colour plot: a graf3 axis system with its colour bar, a matrix drawn
   with interpolated colours and a few points drawn as coloured symbols. */
static void draw_colour_plot(void) {
  static double z[41 * 31];
  double px[12], py[12], pz[12];
  int i, j;
  for (i = 0; i < 41; ++i) {
    for (j = 0; j < 31; ++j) {
      const double x = i * 0.25, y = j * 0.25;
      z[i * 31 + j] = 2.0 * sin(0.7 * x) * cos(0.9 * y) + 0.2 * x;
    }
  }
  for (i = 0; i < 12; ++i) {
    px[i] = 0.5 + 0.8 * i;
    py[i] = 3.75 + 3.0 * sin(0.6 * i);
    pz[i] = -2.0 + 0.5 * i;
  }
  kelini();
  errmod("PROT", "OFF");
  name("x", "X");
  name("y", "Y");
  name("z", "Z");
  titlin("KELVOR colour plot", 1);
  titlin("crvmat with 4 x 4 subdivisions, points drawn as symbols", 3);
  autres(41, 31);
  axspos(450, 1800);
  /* The colour bar is as long as the z axis: as long as the y axis here. */
  ax3len(2000, 1500, 1500);
  graf3(0.0, 10.0, 0.0, 2.0, 0.0, 7.5, 0.0, 1.5, -2.5, 4.0, -2.5, 1.0);
  crvmat(z, 41, 31, 4, 4);
  shdmod("SYMB", "CURV");
  marker(21);
  hsymbl(40);
  curve3(px, py, pz, 12);
  shdmod("RECT", "CURV");
  title();
  endgrf();
  kelfin();
}

/* A filled contour plot: the bands between 14 levels of the contour field on
   an 80 x 60 grid, filled cell by cell in the colours of the colour scale,
   with its colour bar and the zero level drawn over the bands as a line. */
static void draw_filled_plot(void) {
  enum { NX = 80, NY = 60, NLEV = 14 };
  static double x[NX], y[NY], z[NX * NY], levels[NLEV];
  int i, j;
  for (i = 0; i < NX; ++i) x[i] = -3.0 + 6.0 * i / (NX - 1);
  for (j = 0; j < NY; ++j) y[j] = -2.5 + 5.0 * j / (NY - 1);
  for (i = 0; i < NX; ++i)
    for (j = 0; j < NY; ++j) z[i * NY + j] = contour_field(x[i], y[j]);
  for (i = 0; i < NLEV; ++i) levels[i] = -1.5 + 0.35 * i;
  kelini();
  errmod("PROT", "OFF");
  name("x", "X");
  name("y", "Y");
  name("z", "Z");
  titlin("KELVOR filled contours", 1);
  titlin("Bands between 14 levels, with the colour bar", 3);
  axspos(450, 1800);
  /* The colour bar is as long as the z axis: as long as the y axis here. */
  ax3len(2000, 1500, 1500);
  graf3(-3.0, 3.0, -3.0, 1.0, -2.5, 2.5, -2.5, 1.0, -1.5, 3.05, -1.5, 0.5);
  conshd(x, NX, y, NY, z, levels, NLEV);
  color("FORE");
  contur(x, NX, y, NY, z, 0.0);
  title();
  endgrf();
  kelfin();
}

/* A vortex field: a pair of counter-rotating vortices in a uniform stream,
   as arrows on a coarse grid (vecmat, coloured by length) over its evenly
   spaced streamlines with arrows (stream). */
static void vortex_pair(double x, double y, double *u, double *v) {
  const double r1 = (x + 1) * (x + 1) + y * y + 0.05, r2 = (x - 1) * (x - 1) + y * y + 0.05;
  *u = 0.3 - y / r1 + y / r2;
  *v = (x + 1) / r1 - (x - 1) / r2;
}

static void draw_vector_plot(void) {
  enum { NS = 101, NA = 17 };
  static double sx[NS], sy[NS], su[NS * NS], sv[NS * NS];
  static double ax[NA], ay[NA], au[NA * NA], av[NA * NA];
  int i, j;
  for (i = 0; i < NS; ++i) sx[i] = sy[i] = -3.0 + 6.0 * i / (NS - 1);
  for (i = 0; i < NS; ++i)
    for (j = 0; j < NS; ++j) vortex_pair(sx[i], sy[j], &su[i * NS + j], &sv[i * NS + j]);
  for (i = 0; i < NA; ++i) ax[i] = ay[i] = -2.8 + 5.6 * i / (NA - 1);
  for (i = 0; i < NA; ++i)
    for (j = 0; j < NA; ++j) vortex_pair(ax[i], ay[j], &au[i * NA + j], &av[i * NA + j]);
  kelini();
  errmod("PROT", "OFF");
  titlin("KELVOR vector field", 1);
  titlin("stream with arrows, vecmat coloured by length", 3);
  axspos(750, 1850);
  axslen(1450, 1450);
  graf(-3.0, 3.0, -3.0, 1.0, -3.0, 3.0, -3.0, 1.0);
  color("GRAY");
  stmmod("ON", "ARRO");
  /* Closed streamlines round the vortices end when they come back to their
     start: each is traced once. */
  stmmod("ON", "CLOS");
  stmval(0.025, "DIST");
  stream(su, sv, NS, NS, sx, sy, NULL, NULL, 0);
  vecclr(-2);
  vecmat(au, av, NA, NA, ax, ay, 1501);
  vecclr(-1);
  stmmod("OFF", "ARRO");
  stmmod("OFF", "CLOS");
  color("FORE");
  title();
  endgrf();
  kelfin();
}

/* The line integral convolution of the same field over a random texture,
   shown as a colour matrix with crvmat; the means of 21 texture values
   gather round the middle grey, so the scale spans 90 to 170. */
static void draw_lic_plot(void) {
  enum { N = 200 };
  static double u[N * N], v[N * N], w[N * N];
  static int texture[N * N], hits[N * N];
  int i, j;
  for (i = 0; i < N; ++i)
    for (j = 0; j < N; ++j) vortex_pair(-3.0 + 6.0 * i / (N - 1), -3.0 + 6.0 * j / (N - 1), &u[i * N + j], &v[i * N + j]);
  txture(texture, N, N);
  kelini();
  errmod("PROT", "OFF");
  licpts(u, v, N, N, texture, hits, w);
  titlin("KELVOR line integral convolution", 1);
  titlin("licpts over txture, drawn with crvmat", 3);
  setvlt("GREY");
  /* One rectangle per grid point, so that the cells tile the axis system. */
  autres(N, N);
  axspos(750, 1850);
  ax3len(1450, 1450, 1450);
  graf3(-3.0, 3.0, -3.0, 1.0, -3.0, 3.0, -3.0, 1.0, 90.0, 170.0, 90.0, 20.0);
  crvmat(w, N, N, 1, 1);
  title();
  endgrf();
  kelfin();
}

/* 3D objects: lit solids turned by rot3d, a torus section, a tube along a
   helix with a radius and colour per point, solid symbols, and a 3D bar
   graph whose colours give the legend entries; drawn back to front. */
static void draw_solids(void) {
  static double hx[60], hy[60], hz[60], hr[60];
  static int hc[60];
  double bx[12], by[12], bz1[12], bz2[12], bw[12];
  int bc[12];
  char legend_buffer[3 * 12 + 4];
  int i;
  for (i = 0; i < 60; ++i) {
    const double t = i * 0.2;
    hx[i] = 7.5 + 1.5 * cos(t);
    hy[i] = 7.5 + 1.5 * sin(t);
    hz[i] = 1.0 + 0.13 * i;
    hr[i] = 0.03 + 0.02 * sin(0.3 * t);
    hc[i] = 30 + 3 * i;
  }
  for (i = 0; i < 12; ++i) {
    bx[i] = 1.0 + (i % 4) * 1.0;
    by[i] = 6.0 + (i / 4) * 1.2;
    bz1[i] = 0.0;
    bz2[i] = 1.0 + 0.6 * (i % 5);
    bw[i] = 0.6;
    bc[i] = i % 3 == 0 ? 50 : i % 3 == 1 ? 150 : 230;
  }
  open_3d_page();
  titlin("3D solids, a tube and a 3D bar graph", 2);
  legini(legend_buffer, 3, 12);
  leglin(legend_buffer, "Low", 1);
  leglin(legend_buffer, "Middle", 2);
  leglin(legend_buffer, "High", 3);
  legtit("Bars");
  graf3d(0.0, 10.0, 0.0, 2.0, 0.0, 10.0, 0.0, 2.0, 0.0, 10.0, 0.0, 2.0);
  box3d();
  dbfini();
  light("ON");
  sphe3d(2.5, 2.5, 7.5, 1.5, 30, 15);
  rot3d(30.0, 0.0, 20.0);
  cone3d(8.0, 7.0, 6.0, 1.2, 3.0, 3.0, 24, 4);
  plat3d(5.0, 5.0, 8.5, 1.2, "ICOS");
  rot3d(0.0, 0.0, 0.0);
  torus3d(2.5, 2.5, 3.0, 0.8, 2.0, 0.8, 0.0, 270.0, 36, 12);
  crvt3d(hx, hy, hz, hr, hc, 60);
  hsym3d(0.1);
  for (i = 0; i < 5; ++i) symb3d(i, 8.5, 8.0, 1.0 + 2.0 * i);
  light("OFF");
  dbffin();
  bars3d(bx, by, bz1, bz2, bw, bw, bc, 12);
  color("FORE");
  /* Inside the page's frame, right of the box. */
  legpos(2350, 300);
  legend(legend_buffer, 3);
  title();
  endgrf();
  kelfin();
}

int main(void) {
  static const char *const formats[] = {"PDF", "POST", "EPS", "SVG",  "IPE", "CGM", "WMF",
                                        "EMF", "HPGL", "GKSK", "JAVA", "PNG", "GIF"};
  static const char *const names[] = {"demo.pdf", "demo.ps",  "demo.eps", "demo.svg",  "demo.ipe",
                                      "demo.cgm", "demo.wmf", "demo.emf", "demo.hpg",  "demo.met",
                                      "demo.java", "demo.png", "demo.gif"};
  static const struct {
    const char *base;
    void (*draw)(void);
  } plots[] = {{"lineplot", draw_line_plot}, {"contours", draw_contour_plot}, {"colour", draw_colour_plot},
               {"scene3d", draw_scene_3d}, {"maps", draw_maps},
               {"filled", draw_filled_plot}, {"vectors", draw_vector_plot}, {"lic", draw_lic_plot},
               {"solids", draw_solids}, {"hidden", draw_hidden_surface}, {"isosurf", draw_iso_surface}};
  char date[11], time[9];
  size_t i;

  dattim(date, time);
  printf("KELVOR demo, %s %s\n", date, time);
  filmod("DELE");
  /* The raster files on a white background, as the PDF and PostScript pages
     (they are white on black by default). */
  scrmod("REVE");
  /* Exact colours in the raster files: true colour in PNG files, and GIF
     files, always palette images, take the picture's colours through the
     colour quantiser.  In the default palette files ("IND") every explicit
     colour would become the nearest entry of the colour table. */
  imgfmt("RGB");
  for (i = 0; i < sizeof formats / sizeof formats[0]; ++i) {
    metafl(formats[i]);
    setfil(names[i]);
    draw_page(formats[i]);
    printf("wrote %s\n", names[i]);
  }
  for (i = 0; i < sizeof formats / sizeof formats[0]; ++i) {
    char file[32];
    size_t k;
    for (k = 0; k < sizeof plots / sizeof plots[0]; ++k) {
      metafl(formats[i]);
      snprintf(file, sizeof file, "%s%s", plots[k].base, strchr(names[i], '.'));
      setfil(file);
      plots[k].draw();
      printf("wrote %s\n", file);
    }
  }
  metafl("PDF");
  setfil("worldmap.pdf");
  draw_world_map();
  printf("wrote worldmap.pdf\n");
  metafl("PNG");
  setfil("worldmap.png");
  draw_world_map();
  printf("wrote worldmap.png\n");
  metafl("PNG");
  setfil("zbuffer.png");
  draw_zbuffer_scene("zbuffer.ply");
  printf("wrote zbuffer.png and zbuffer.ply\n");
  metafl("PDF");
  setfil("zbuffer.pdf");
  draw_zbuffer_scene(NULL);
  printf("wrote zbuffer.pdf\n");
  metafl("PNG");
  setfil("surface.png");
  draw_lit_surface();
  printf("wrote surface.png\n");
  metafl("PDF");
  setfil("surface.pdf");
  draw_lit_surface();
  printf("wrote surface.pdf\n");
  delglb();
  return 0;
}
