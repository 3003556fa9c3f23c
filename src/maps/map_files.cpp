// Naming, finding and reading the map files.
#include "maps/map_files.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "kelvor.h"
#include "kernel/kernel.h"

namespace {

// Builds a map file's path from its number and the map settings, opens it, and decodes its records
// into integers or degrees. The readers take the opened file and keep no position of their own, so
// the n points after a polygon header must be read before the next header. Closing the file is
// left to the caller. GSHHS words are big-endian and map<n>.dat integers little-endian, so each
// host swaps just one of the two.
constexpr size_t kMaxPath = 255;

const char *const kGshhsNames[4] = {"gshhs_l.b", "gshhs_i.b", "gshhs_h.b", "gshhs_f.b"};
const char *const kRiverNames[4] = {"wdb_rivers_l.b", "wdb_rivers_i.b", "wdb_rivers_h.b", "wdb_rivers_f.b"};

// Reverses the byte order: 0x11223344 becomes 0x44332211. Unsigned shifts keep a sign bit from
// spreading.
uint32_t swap32(uint32_t v) {
  return (v >> 24) | ((v >> 8) & 0xff00u) | ((v << 8) & 0xff0000u) | (v << 24);
}

// Reads n big-endian words; false when fewer were read.
bool read_words(GlobalState *st, FILE *file, int32_t *words, int n) {
  if (std::fread(words, 4, n, file) != static_cast<size_t>(n)) return false;
  if (st->host_little_endian == 1)
    for (int i = 0; i < n; ++i) words[i] = static_cast<int32_t>(swap32(static_cast<uint32_t>(words[i])));
  return true;
}

}  // namespace

FILE *open_map_file(GlobalState *st, int number) {
  std::string path;
  const char *mode = "rb";
  bool wanted = true;
  char dir[256] = "";
  if (number >= 0 && number <= 17) {
    if (st->map_directory_set == 1) {
      path = std::string(st->map_directory) + "/map";
    } else {
      installation_directory(st, dir, sizeof dir);
      path = std::string(dir) + "/map/map";
    }
    path += std::to_string(number) + ".dat";
  } else if (number >= 21 && number <= 24) {
    if (st->map_directory_set == 1) {
      path = std::string(st->map_directory) + "/";
    } else {
      installation_directory(st, dir, sizeof dir);
      path = std::string(dir) + "/map/";
    }
    // The number less 21 is the resolution index: 23 gives gshhs_h.b, or wdb_rivers_h.b at map
    // level 4, the RIVE choice of maplev.
    path += (st->map_level == 4 ? kRiverNames : kGshhsNames)[number - 21];
  } else if (number == 25 && st->map_file_type != 0) {
    path = st->map_file_path;
    if (st->map_file_type == 2) mode = "r";
  } else {
    wanted = false;
    // Nothing will be opened, but the warning below still needs a path to name.
    installation_directory(st, dir, sizeof dir);
    path = dir;
  }
  // A path too long for the library's buffers is refused whole: a cut one
  // could name another file.
  FILE *file = wanted && path.size() <= kMaxPath ? std::fopen(path.c_str(), mode) : nullptr;
  if (!file) warn_detail_text(st, 36, path.c_str());
  return file;
}

int read_ints(GlobalState *st, int32_t *buffer, int count, FILE *file) {
  const size_t got = std::fread(buffer, 4, count, file);
  // The unread tail is zeroed so that no values of an earlier block remain in the buffer. The end
  // of the file shows only once a read runs past it: a file ending on a block boundary returns 0
  // for its last block and 1 on the next call.
  if (got < static_cast<size_t>(count)) std::memset(buffer + got, 0, (count - got) * 4);
  // The library's map files are little-endian on every host.
  if (st->host_little_endian != 1)
    for (size_t i = 0; i < got; ++i) buffer[i] = static_cast<int32_t>(swap32(static_cast<uint32_t>(buffer[i])));
  return std::feof(file) ? 1 : 0;
}

int read_gshhs_header(GlobalState *st, FILE *file, GshhsHeader *h) {
  int32_t w[8];
  if (!read_words(st, file, w, 8)) return 0;
  h->id = w[0];
  h->n = w[1];
  // The third word packs the level in its low byte and the version in the next: 0x0701 is level 1,
  // version 7.
  h->level = w[2] & 255;
  h->version = (w[2] >> 8) & 255;
  h->north = w[6] * 1e-6;
  if (h->n < 0) {
    warn_message(st, 119, "Read error");
    return -1;
  }
  // Older and newer headers carry extra bytes after the eight words. They must be skipped, or the
  // points that follow would be read out of step.
  const int extension = h->version == 0 ? 4 : h->version >= 7 ? 12 : 0;
  char skip[12];
  if (extension > 0 && std::fread(skip, 1, extension, file) != static_cast<size_t>(extension)) {
    // A header cut inside its extension: no points follow.
    if (h->n > 0) {
      warn_message(st, 119, "Read error");
      return -1;
    }
  }
  return 1;
}

bool read_gshhs_point(GlobalState *st, FILE *file, double *lon, double *lat) {
  int32_t w[2];
  if (!read_words(st, file, w, 2)) {
    warn_message(st, 119, "Read error");
    return false;
  }
  *lon = w[0] * 1e-6;
  // 190 becomes -170.
  if (*lon > 180.0) *lon -= 360.0;
  *lat = w[1] * 1e-6;
  return true;
}

int read_mapg_line(FILE *file, double *lon, double *lat) {
  char line[132];
  if (!std::fgets(line, sizeof line, file)) return 0;
  if (line[0] == '#') return 1;
  const char *p = line;
  while (*p == ' ') ++p;
  // The search starts behind the leading blanks, which would otherwise be taken for the separator:
  // "  10.5 48" gives 10.5 and 48. A tab counts only when no blank follows the first value.
  const char *sep = std::strchr(p, ' ');
  if (!sep) sep = std::strchr(line, '\t');
  if (!sep) {
    *lon = 0.0;
    *lat = 0.0;
    return 2;
  }
  *lon = std::strtod(line, nullptr);
  *lat = std::strtod(sep + 1, nullptr);
  return 2;
}

void map_files_fuzz_entry(const uint8_t *data, size_t size) {
  // A plot on a small virtual raster with messages off, for the warnings.
  GlobalState *plot = current_global_state();
  if (!plot || plot->level < 1) {
    metafl("VIRT");
    page(400, 300);
    kelini();
    unit(nullptr);
    plot = current_global_state();
  }
  if (!plot) return;
  GlobalState &st = *plot;
  for (int kind = 0; kind < 3; ++kind) {
    // fmemopen may refuse a length of zero, so empty input is read from an empty temporary file.
    FILE *f = size > 0 ? fmemopen(const_cast<uint8_t *>(data), size, kind == 2 ? "r" : "rb") : std::tmpfile();
    if (!f) return;
    double sum = 0.0;
    if (kind == 0) {
      stream_map_dat(&st, f, [&](MapDatEvent e, double lon, double lat, int id, bool) {
        sum += e == MapDatEvent::Point ? lon + lat : id;
        return true;
      });
    } else if (kind == 1) {
      GshhsHeader h;
      bool ok = true;
      while (ok && read_gshhs_header(&st, f, &h) == 1)
        for (int i = 0; i < h.n && ok; ++i) {
          double lon, lat;
          ok = read_gshhs_point(&st, f, &lon, &lat);
          sum += lon + lat;
        }
    } else {
      double lon, lat;
      int r;
      while ((r = read_mapg_line(f, &lon, &lat)) != 0)
        if (r == 2) sum += lon + lat;
    }
    std::fclose(f);
    // The volatile store keeps the compiler from dropping the sums.
    volatile double sink = sum;
    (void)sink;
  }
}
