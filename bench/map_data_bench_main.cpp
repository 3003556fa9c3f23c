// The map data workloads of bench/peers.sh drawn by KELVOR, one plot per
// process: the coastlines of the library's own map files (world) or the
// land filled by scan lines (shdmap LAND) on a map of the whole globe, or
// of the northern mid-latitudes for the conic map.
//
//   KELVOR=data map_data_bench_main CYLI|AITO|CONF world|land output-file
// plplot_map_data_peer.c draws the same with PLplot's plmap and plmapfill.
#include <cstring>

#include "kelvor.h"

int main(int argc, char **argv) {
  if (argc != 4) return 2;
  const char *projection = argv[1];
  const bool land = std::strcmp(argv[2], "land") == 0;
  metafl("PDF");
  setfil(argv[3]);
  filmod("DELE");
  kelini();
  errmod("PROT", "OFF");
  axspos(300, 1900);
  axslen(2400, 1600);
  projct(projection);
  if (std::strcmp(projection, "CONF") == 0)
    grafmp(-60, 60, -60, 30, 20, 70, 20, 30);
  else
    grafmp(-180, 180, -180, 30, -90, 90, -90, 30);
  if (land)
    shdmap("LAND");
  else
    world();
  endgrf();
  kelfin();
  return 0;
}
