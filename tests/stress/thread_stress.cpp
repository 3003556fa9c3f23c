// Thread-mode stress run: eight threads each make plots in six formats with the
// default file names at the same time.  Run under ThreadSanitizer by CI, where
// any data race fails it; every run also checks that each plot got a file of
// its own.
#include <dirent.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "kelvor.h"

namespace {

constexpr int kThreads = 8;
constexpr int kRounds = 2;
const char *const kFormats[] = {"POST", "SVG", "CGM", "PDF", "IPE", "JAVA"};
const char *const kExtensions[] = {"psc", "svg", "cgm", "pdf", "ipe", "java"};

void plots(int t) {
  for (int round = 0; round < kRounds; ++round) {
    for (const char *format : kFormats) {
      metafl(format);
      kelini();
      pagera();
      paghdr("Thread", "", 2, 0);
      char date[11], time[9];
      dattim(date, time);
      messag(date, 200, 200);
      height(40);
      number(t + round / 10.0, 2, 200, 400);
      linwid(5);
      line(100, 100, 2000, 1500);
      kelfin();
    }
  }
  delglb();
}

bool non_empty(const std::string &path) {
  struct stat sb;
  return stat(path.c_str(), &sb) == 0 && sb.st_size > 0;
}

}  // namespace

int main() {
  char tmpl[] = "/tmp/kelvor-stress-XXXXXX";
  const char *dir = mkdtemp(tmpl);
  if (!dir || chdir(dir) != 0) return 2;
  // The end-of-plot boxes would fill the log.
  if (!std::freopen("protocol.txt", "w", stdout)) return 2;

  thrini(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) threads.emplace_back(plots, t);
  for (std::thread &th : threads) th.join();
  thrfin();
  std::fflush(stdout);

  // Every plot has its own version of the default name (kelvor.psc,
  // kelvor_1.psc ...): sixteen files of each format, none of them empty.
  int counts[6] = {0, 0, 0, 0, 0, 0};
  int empty = 0;
  if (DIR *d = opendir(".")) {
    while (const dirent *e = readdir(d)) {
      const char *dot = std::strrchr(e->d_name, '.');
      if (!dot || std::strncmp(e->d_name, "kelvo", 5) != 0) continue;
      for (int f = 0; f < 6; ++f) {
        if (std::strcmp(dot + 1, kExtensions[f]) != 0) continue;
        ++counts[f];
        if (!non_empty(e->d_name)) ++empty;
      }
    }
    closedir(d);
  }
  int missing = empty;
  for (int f = 0; f < 6; ++f) {
    if (counts[f] != kThreads * kRounds) {
      std::fprintf(stderr, "%d files of .%s in %s, expected %d\n", counts[f], kExtensions[f], dir,
                   kThreads * kRounds);
      ++missing;
    }
  }
  if (empty) std::fprintf(stderr, "%d empty plot files in %s\n", empty, dir);
  if (missing == 0) {
    std::string cmd = std::string("rm -rf '") + dir + "'";
    if (std::system(cmd.c_str()) != 0) return 2;
  }
  return missing == 0 ? 0 : 1;
}
