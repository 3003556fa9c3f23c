// Binary files opened by unit number for callers (units 0..99).
#include <cstdio>
#include <mutex>

#include "kernel/kernel.h"

namespace {

constexpr int kUnits = 100;

struct UserFileTable {
  uint8_t state[kUnits];  // 0 free, else open mode + 1
  FILE *file[kUnits];
};

// One table for the process.  A mutex of its own keeps two threads from
// claiming or closing one unit at the same time; each call holds it only for
// the duration of that call.
UserFileTable g_files;
std::mutex g_files_mutex;

// Takes no lock itself, so callers hold g_files_mutex before the lookup and while they use the
// FILE. The range test stands first because it guards the index into state. A unit out of range
// and a unit not open both give null, which callers turn into -1.
FILE *open_unit(int unit) {
  if (unit < 0 || unit >= kUnits || g_files.state[unit] == 0) return nullptr;
  return g_files.file[unit];
}

}  // namespace

int openfl(const char *name, int unit, int mode) {
  GlobalState *st = enter_routine(0, 3, "OPENFL");
  if (!st) return -1;
  if (unit < 0 || unit >= kUnits) {
    warn_detail_integer(st, 2, unit);
    return -1;
  }
  if (mode < 0 || mode > 2) {
    warn_detail_integer(st, 2, mode);
    return -1;
  }
  std::lock_guard<std::mutex> guard(g_files_mutex);
  // A unit in use is refused before fopen runs, so mode 1 ("wb") cannot empty a file on behalf of
  // a busy unit.
  if (g_files.state[unit] != 0) return 2;
  static const char *const kModes[3] = {"rb", "wb", "ab"};
  FILE *f = name ? std::fopen(name, kModes[mode]) : nullptr;
  if (!f) return 1;
  g_files.file[unit] = f;
  // Stored one higher because mode 0 (read) would otherwise look like a free unit; append, mode 2,
  // is kept as 3.
  g_files.state[unit] = static_cast<uint8_t>(mode + 1);
  return 0;
}

int closfl(int unit) {
  GlobalState *st = enter_routine(0, 3, "CLOSFL");
  if (!st) return -1;
  if (unit < 0 || unit >= kUnits) {
    warn_detail_integer(st, 2, unit);
    return -1;
  }
  std::lock_guard<std::mutex> guard(g_files_mutex);
  // Closing a unit that is not open changes nothing and still returns 0.
  if (g_files.state[unit] != 0) {
    std::fclose(g_files.file[unit]);
    g_files.file[unit] = nullptr;
    g_files.state[unit] = 0;
  }
  return 0;
}

int readfl(int unit, unsigned char *buffer, int n) {
  std::lock_guard<std::mutex> guard(g_files_mutex);
  FILE *f = open_unit(unit);
  // A negative n must stop here, since the cast to size_t would make it a huge count. A null
  // buffer passes only with n = 0.
  if (!f || n < 0 || (n > 0 && !buffer)) return -1;
  return static_cast<int>(std::fread(buffer, 1, static_cast<size_t>(n), f));
}

int writfl(int unit, const unsigned char *buffer, int n) {
  std::lock_guard<std::mutex> guard(g_files_mutex);
  FILE *f = open_unit(unit);
  if (!f || n < 0 || (n > 0 && !buffer)) return -1;
  return static_cast<int>(std::fwrite(buffer, 1, static_cast<size_t>(n), f));
}

int skipfl(int unit, int n) {
  std::lock_guard<std::mutex> guard(g_files_mutex);
  FILE *f = open_unit(unit);
  if (!f) return -1;
  return std::fseek(f, n, SEEK_CUR) == 0 ? 0 : 1;
}

int posifl(int unit, int position) {
  std::lock_guard<std::mutex> guard(g_files_mutex);
  FILE *f = open_unit(unit);
  if (!f) return -1;
  return std::fseek(f, position, SEEK_SET) == 0 ? 0 : 1;
}

int tellfl(int unit) {
  std::lock_guard<std::mutex> guard(g_files_mutex);
  FILE *f = open_unit(unit);
  if (!f) return -1;
  // A failing ftell gives -1, the same value as a unit that is not open.
  return static_cast<int>(std::ftell(f));
}
