// The map workloads of bench/peers.sh drawn by KELVOR through its C
// interface, one plot per process: a map axis system (grafmp) of the whole
// globe, or of the northern mid-latitudes for the conic map, its grid of
// meridians and parallels every degree (gridmp), and a curve of 10^6 points
// (curvmp, INTE) winding over the globe.
//
//   maps_bench_main AITO|CONF|STER output-file
// plplot_maps_peer.c draws the same with PLplot.
#include <cmath>
#include <cstring>
#include <vector>

#include "kelvor.h"

namespace {

constexpr int kPoints = 1000000;

}  // namespace

int main(int argc, char **argv) {
  if (argc != 3) return 2;
  const char *projection = argv[1];
  metafl("PDF");
  setfil(argv[2]);
  filmod("DELE");
  kelini();
  errmod("PROT", "OFF");
  axspos(300, 1900);
  axslen(2400, 1600);
  projct(projection);
  const bool conic = std::strcmp(projection, "CONF") == 0;
  if (conic)
    grafmp(-60, 60, -60, 30, 20, 70, 20, 30);
  else
    grafmp(-180, 180, -180, 30, -90, 90, -90, 30);
  gridmp(30, 30);
  std::vector<double> lon(kPoints), lat(kPoints);
  for (int i = 0; i < kPoints; ++i) {
    const double t = 2 * 3.14159265358979323846 * i / (kPoints - 1);
    lon[i] = (conic ? 58 : 175) * std::sin(7 * t);
    lat[i] = conic ? 45 + 24 * std::sin(11 * t) : 85 * std::sin(11 * t);
  }
  mapmod("INTE");
  curvmp(lon.data(), lat.data(), kPoints);
  endgrf();
  kelfin();
  return 0;
}
