// The vector-field workloads of bench/peers.sh drawn by KELVOR, one per
// process:
//   stream SEP FILE   evenly spaced streamlines (RK2) of a 256 x 256 field of
//                     four vortices on [0, 1] x [0, 1], separation SEP, to PDF
//   lines SEP         the number of streamlines that stream draws there
//   lic N FILE        licpts of an N x N sampling of the same field over
//                     txture (K = 10, fast length 100), the image as raw
//                     doubles
// fields_peer.py does the same with matplotlib's streamplot and numpy.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fields/fields.h"
#include "fields/stream_grid.h"
#include "kelvor.h"
#include "kernel/kernel.h"

namespace {

// Four vortices of alternating sense (fields_peer.py computes the same).
void vortices(double x, double y, double *u, double *v) {
  static const double cx[4] = {0.3, 0.7, 0.3, 0.7}, cy[4] = {0.3, 0.3, 0.7, 0.7}, s[4] = {1, -1, -1, 1};
  *u = *v = 0;
  for (int k = 0; k < 4; ++k) {
    const double dx = x - cx[k], dy = y - cy[k], g = s[k] * std::exp(-(dx * dx + dy * dy) / 0.03);
    *u += -dy * g;
    *v += dx * g;
  }
}

struct Field {
  int n;
  std::vector<double> x, y, u, v;
};

Field make_field(int n) {
  Field f{n, std::vector<double>(n), std::vector<double>(n), std::vector<double>(static_cast<size_t>(n) * n),
          std::vector<double>(static_cast<size_t>(n) * n)};
  for (int i = 0; i < n; ++i) f.x[i] = f.y[i] = static_cast<double>(i) / (n - 1);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) vortices(f.x[i], f.y[j], &f.u[static_cast<size_t>(i) * n + j], &f.v[static_cast<size_t>(i) * n + j]);
  return f;
}

// Counts the lines of the evenly spaced seeding: every trace with the
// spacing test is a line drawn, and so is the first line.
class CountingTracer final : public StreamTracer2D {
 public:
  CountingTracer(GlobalState *st, const Field &f) : st_(st), f_(f) {}
  void trace(double x0, double y0, int spacing_test, double *x, double *y, int *fc, int *bc) override {
    trace_streamline_2d(st_, f_.u.data(), f_.v.data(), f_.n, f_.n, f_.x.data(), f_.y.data(), x0, y0, spacing_test, x, y, fc, bc);
    if (spacing_test == 1) ++lines;
    else if (!first_found && (*fc > 2 || *bc >= 3)) first_found = true;
  }
  bool first_seed(long long k, double *x0, double *y0) override {
    if (first_found || k >= static_cast<long long>(f_.n) * f_.n) return false;
    *x0 = f_.x[k / f_.n];
    *y0 = f_.y[k % f_.n];
    return true;
  }
  bool holds_seed(double, double) override { return true; }
  long long lines = 0;
  bool first_found = false;

 private:
  GlobalState *st_;
  const Field &f_;
};

void open_plot(const char *file) {
  metafl("PDF");
  setfil(file);
  filmod("DELE");
  kelini();
  errmod("PROT", "OFF");
  axspos(300, 1900);
  axslen(1700, 1700);
  graf(0.0, 1.0, 0.0, 0.25, 0.0, 1.0, 0.0, 0.25);
}

}  // namespace

int main(int argc, char **argv) {
  if (argc >= 4 && std::strcmp(argv[1], "stream") == 0) {
    const Field f = make_field(256);
    open_plot(argv[3]);
    stmval(std::atof(argv[2]), "DIST");
    stream(f.u.data(), f.v.data(), f.n, f.n, f.x.data(), f.y.data(), nullptr, nullptr, 0);
    kelfin();
    return 0;
  }
  if (argc >= 3 && std::strcmp(argv[1], "lines") == 0) {
    const Field f = make_field(256);
    open_plot("/dev/null");
    stmval(std::atof(argv[2]), "DIST");
    GlobalState *st = current_global_state();
    const size_t half = 2 * static_cast<size_t>(st->stream_max_points);
    std::vector<double> a(2 * half), b(2 * half);
    CountingTracer tracer(st, f);
    seed_evenly_2d(st, tracer, 0, 1, 0, 1, st->stream_separation, a.data(), a.data() + half, b.data(), b.data() + half);
    std::printf("%lld\n", tracer.lines + (tracer.first_found ? 1 : 0));
    kelfin();
    return 0;
  }
  if (argc >= 4 && std::strcmp(argv[1], "lic") == 0) {
    const int n = std::atoi(argv[2]);
    const Field f = make_field(n);
    std::vector<int> texture(static_cast<size_t>(n) * n), hits(texture.size());
    std::vector<double> image(texture.size());
    txture(texture.data(), n, n);
    metafl("PDF");
    setfil("/dev/null");
    kelini();
    errmod("PROT", "OFF");
    licpts(f.u.data(), f.v.data(), n, n, texture.data(), hits.data(), image.data());
    kelfin();
    FILE *out = std::fopen(argv[3], "wb");
    if (!out) return 1;
    std::fwrite(image.data(), sizeof(double), image.size(), out);
    std::fclose(out);
    return 0;
  }
  std::fprintf(stderr, "usage: %s stream SEP FILE | lines SEP | lic N FILE\n", argv[0]);
  return 2;
}
