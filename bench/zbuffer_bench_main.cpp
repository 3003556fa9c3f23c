// The 3D faces of a wavy surface through the hidden-surface machinery, as
// whole processes measured by bench/measure.c:
//
//   zbuffer_bench_main zbuffer PNG|PDF scale file [triangles]   zbftri under zbfini (zbfscl scale)
//   zbuffer_bench_main dsort file [faces]                       tria3d between dbfini and dbffin, PDF
//   zbuffer_bench_main ply file.ply [faces]                     tria3d captured by plyini into a PNG,
//                                                               written by plyfin
//
// The surface is a grid of n x m cells over the unit square, two triangles
// per cell, coloured by height (zbuffer) or in one colour (dsort, ply).
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kelvor.h"

namespace {

double height_at(double u, double v) { return 0.5 * std::sin(6.0 * u) * std::cos(5.0 * v); }

// Cells of a grid close to square with about cells cells.
void grid(long cells, int *n, int *m) {
  *n = static_cast<int>(std::sqrt(static_cast<double>(cells)) + 0.5);
  if (*n < 1) *n = 1;
  *m = static_cast<int>((cells + *n - 1) / *n);
}

void open_plot(const char *format, const char *file) {
  metafl(format);
  setfil(file);
  filmod("DELE");
  if (std::strcmp(format, "PNG") == 0) imgfmt("RGB");
  kelini();
  errmod("PROT", "OFF");
  axspos(700, 1850);
  axslen(1500, 1500);
  nograf();
  graf3d(0.0, 1.0, 0.0, 0.2, 0.0, 1.0, 0.0, 0.2, -1.0, 1.0, -1.0, 0.5);
}

// Every triangle of the surface, in order: fn(x[3], y[3], z[3]).
template <typename F>
void surface(long triangles, F fn) {
  int n, m;
  grid(triangles / 2, &n, &m);
  long drawn = 0;
  for (int i = 0; i < n && drawn < triangles; ++i) {
    for (int j = 0; j < m && drawn < triangles; ++j) {
      const double u0 = static_cast<double>(i) / n, u1 = static_cast<double>(i + 1) / n;
      const double v0 = static_cast<double>(j) / m, v1 = static_cast<double>(j + 1) / m;
      const double x1[3] = {u0, u1, u1}, y1[3] = {v0, v0, v1};
      const double z1[3] = {height_at(u0, v0), height_at(u1, v0), height_at(u1, v1)};
      const double x2[3] = {u0, u1, u0}, y2[3] = {v0, v1, v1};
      const double z2[3] = {z1[0], z1[2], height_at(u0, v1)};
      fn(x1, y1, z1);
      ++drawn;
      if (drawn < triangles) {
        fn(x2, y2, z2);
        ++drawn;
      }
    }
  }
}

int colour_of(double h) { return intrgb(0.5 + h, 0.3, 0.5 - h); }

}  // namespace

int main(int argc, char **argv) {
  if (argc < 3) return 2;
  const std::string mode = argv[1];
  if (mode == "zbuffer") {
    if (argc < 5) return 2;
    const long count = argc > 5 ? std::atol(argv[5]) : 1000000;
    open_plot(argv[2], argv[4]);
    zbfscl(std::atof(argv[3]));
    if (zbfini() != 0) return 1;
    surface(count, [](const double *x, const double *y, const double *z) {
      const int c[3] = {colour_of(z[0]), colour_of(z[1]), colour_of(z[2])};
      zbftri(x, y, z, c);
    });
    zbffin();
  } else if (mode == "dsort") {
    const long count = argc > 3 ? std::atol(argv[3]) : 200000;
    open_plot("PDF", argv[2]);
    color("RED");
    if (dbfini() != 0) return 1;
    surface(count, [](const double *x, const double *y, const double *z) { tria3d(x, y, z); });
    dbffin();
  } else if (mode == "ply") {
    const long count = argc > 3 ? std::atol(argv[3]) : 100000;
    const std::string picture = std::string(argv[2]) + ".png";
    open_plot("PNG", picture.c_str());
    plyini("STAN");
    color("RED");
    surface(count, [](const double *x, const double *y, const double *z) { tria3d(x, y, z); });
    plyfin(argv[2], "surface");
  } else {
    return 2;
  }
  endgrf();
  kelfin();
  return 0;
}
