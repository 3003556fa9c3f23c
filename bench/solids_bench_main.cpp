// The solids workloads of bench/peers.sh, each run as a whole process:
//   SPHERE file.ps   a lit sphere of 200 x 200 faces, depth-sorted, to PostScript
//   SYMBOLS file.png 10^4 solid sphere symbols under a z-buffer to PNG
//   BARS file.png    10^4 3D bars under a z-buffer to PNG
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "kelvor.h"

namespace {

void open(const char *format, const char *file) {
  metafl(format);
  setfil(file);
  filmod("DELE");
  imgfmt("RGB");
  kelini();
  unit(nullptr);
  nograf();
  graf3d(-1, 1, -1, 0.5, -1, 1, -1, 0.5, -1, 1, -1, 0.5);
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 3) return 2;
  const char *what = argv[1];
  if (std::strcmp(what, "SPHERE") == 0) {
    open("PS", argv[2]);
    light("ON");
    dbfini();
    sphe3d(0, 0, 0, 0.9, 200, 200);
    dbffin();
  } else if (std::strcmp(what, "SYMBOLS") == 0) {
    open("PNG", argv[2]);
    zbfini();
    light("ON");
    for (int i = 0; i < 10000; ++i) {
      const double t = i * 0.01;
      symb3d(5, 0.8 * std::cos(t) * std::cos(t / 37), 0.8 * std::sin(t) * std::cos(t / 37), 0.8 * std::sin(t / 37));
    }
    zbffin();
  } else if (std::strcmp(what, "BARS") == 0) {
    open("PNG", argv[2]);
    zbfini();
    const int n = 10000;
    std::vector<double> x(n), y(n), z1(n, -1.0), z2(n), w(n, 0.015);
    std::vector<int> ic(n);
    for (int i = 0; i < n; ++i) {
      x[i] = -0.99 + 0.02 * (i % 100);
      y[i] = -0.99 + 0.02 * (i / 100);
      z2[i] = -1 + std::exp(-4 * (x[i] * x[i] + y[i] * y[i])) * 1.8;
      ic[i] = 1 + i % 250;
    }
    bars3d(x.data(), y.data(), z1.data(), z2.data(), w.data(), w.data(), ic.data(), n);
    zbffin();
  } else {
    return 2;
  }
  kelfin();
  return 0;
}
