// Widget value workloads for bench/peers.sh ("wgvalues"), run headless as
// whole processes; each prints the seconds of its loop alone:
//   wgvalues_bench_main text    10^4 swgtxt/gwgtxt round trips on a text field
//   wgvalues_bench_main table   a 100 x 100 table filled cell by cell with
//                               swgtbf and read back with one gwgtbl
//   wgvalues_bench_main million a 1000 x 1000 table created, filled with one
//                               swgtbl and read back with one gwgtbl
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "kelvor.h"
#include "widgets/widget_context.h"

int main(int argc, char **argv) {
  const char *what = argc > 1 ? argv[1] : "text";
  const int main_id = wgini("VERT");
  double seconds = 0, check = 0;
  using clock = std::chrono::steady_clock;
  if (std::strcmp(what, "text") == 0) {
    const int field = wgtxt(main_id, "");
    char in[32], out[257];
    const auto t0 = clock::now();
    for (int k = 0; k < 10000; ++k) {
      std::snprintf(in, sizeof in, "value %d", k);
      swgtxt(field, in);
      gwgtxt(field, out);
      check += out[6];
    }
    seconds = std::chrono::duration<double>(clock::now() - t0).count();
  } else if (std::strcmp(what, "million") == 0) {
    const int n = 1000;
    std::vector<double> in(static_cast<size_t>(n) * n), out(in.size());
    for (size_t k = 0; k < in.size(); ++k) in[k] = static_cast<double>(k % 100000) / 8;
    const auto t0 = clock::now();
    const int table = wgtbl(main_id, n, n);
    swgtbl(table, in.data(), n * n, 3, 0, "RTAB");
    gwgtbl(table, out.data(), n * n, 0, "RTAB");
    seconds = std::chrono::duration<double>(clock::now() - t0).count();
    for (size_t k = 0; k < out.size(); ++k) check += out[k] == in[k] ? 1 : 0;
  } else {
    const int n = 100;
    const int table = wgtbl(main_id, n, n);
    std::vector<double> values(static_cast<size_t>(n) * n);
    const auto t0 = clock::now();
    for (int r = 1; r <= n; ++r)
      for (int c = 1; c <= n; ++c) swgtbf(table, r + c / 1000.0, 3, r, c, "VALU");
    gwgtbl(table, values.data(), n * n, 0, "RTAB");
    seconds = std::chrono::duration<double>(clock::now() - t0).count();
    for (double v : values) check += v;
  }
  std::printf("%.6f %g\n", seconds, check);
  // The dialog is given up without its loop.
  wg_context("wgfin")->level = 0;
  return 0;
}
