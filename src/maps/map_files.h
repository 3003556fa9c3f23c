// The map data files: map<n>.dat of the library, GSHHS shorelines and WDB
// rivers, and the caller's text files of longitude and latitude.
#pragma once

#include <cstdint>
#include <cstdio>

#include "kernel/state.h"

// Opens map file `number` (0..17 map<n>.dat, 21..24 GSHHS or river files by
// resolution, 25 the mapfil file); null after warning 36 naming the path.
FILE *open_map_file(GlobalState *st, int number);
// Reads up to count little-endian 32-bit integers; 1 when the end of the
// file was reached.
int read_ints(GlobalState *st, int32_t *buffer, int count, FILE *file);

// Events of a map<n>.dat stream.
enum class MapDatEvent { Point, Terminator };

// Streams a map<n>.dat file in blocks of 20 values: sink(Point, lon, lat, 0)
// for every complete point, sink(Terminator, 0, 0, id) at the end of a line
// or polygon with the identifier of the polygon that follows; the sink
// returns false to stop.  After -9000 the sink gets Terminator with end set.
template <class Sink>
void stream_map_dat(GlobalState *st, FILE *file, Sink &&sink) {
  int32_t block[20];
  int32_t slots[2] = {0, 0};
  int slot = 0;
  while (read_ints(st, block, 20, file) == 0) {
    for (int32_t v : block) {
      if (v >= 0) {
        slots[slot++] = v;
        if (slot == 2) {
          slot = 0;
          if (!sink(MapDatEvent::Point, slots[0] / 1000.0 - 180.0, slots[1] / 1000.0 - 90.0, 0, false)) return;
        }
      } else if (v != -1000) {
        slot = 0;
        const double q = slots[0] / 1000.0;
        const int id = static_cast<int>(q + 0.5);
        if (!sink(MapDatEvent::Terminator, 0.0, 0.0, id, v == -9000) || v == -9000) return;
      }
    }
  }
}

struct GshhsHeader {
  int id;
  int n;
  int level;
  int version;
  double north;  // degrees
};

// The next polygon header: 1 read, 0 the end of the file (a short header),
// -1 a negative point count (warning 119).
int read_gshhs_header(GlobalState *st, FILE *file, GshhsHeader *header);
// One point pair in degrees, longitudes above 180 taken less 360; false
// after warning 119 when the pair is short.
bool read_gshhs_point(GlobalState *st, FILE *file, double *lon, double *lat);
// One line of a MAPG file: 0 at the end of the file, 1 a pen lift ("#"),
// 2 a point.
int read_mapg_line(FILE *file, double *lon, double *lat);

// Runs every reader over the bytes (the fuzz targets).
void map_files_fuzz_entry(const uint8_t *data, size_t size);
