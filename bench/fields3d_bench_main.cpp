// The 3D vector-field workloads of bench/peers.sh drawn by KELVOR, one per
// process, each into PNG under a z-buffer:
//   stream N FILE         stream3d, evenly spaced (RK4), of the nested-tori
//                         field on an N^3 grid over [-1, 1]^3
//   seeds N SEEDFILE      the same seeding without drawing: writes each seed
//                         that starts a line ("x y z" a line) and prints the
//                         points traced in total
//   vecf3d N FILE         vecf3d with solid arrows of N points of the same
//                         field, automatic scale, lit
// fields3d_peer.py does the same with VTK.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <unistd.h>

#include "fields/fields.h"
#include "fields/stream_grid.h"
#include "kelvor.h"
#include "kernel/kernel.h"

namespace {

// Flow round the tube and along the circle of radius 0.5 in z = 0
// (fields3d_peer.py computes the same).
void tori(double x, double y, double z, double *u, double *v, double *w) {
  const double rho = std::hypot(x, y) + 1e-12, er0 = x / rho, er1 = y / rho;
  *u = -z * er0 - 0.6 * er1;
  *v = -z * er1 + 0.6 * er0;
  *w = rho - 0.5;
}

struct Field {
  int n;
  std::vector<double> p, u, v, w;
};

Field make_field(int n) {
  Field f{n, std::vector<double>(n), {}, {}, {}};
  const size_t total = static_cast<size_t>(n) * n * n;
  f.u.resize(total);
  f.v.resize(total);
  f.w.resize(total);
  for (int i = 0; i < n; ++i) f.p[i] = -1 + 2.0 * i / (n - 1);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      for (int l = 0; l < n; ++l) {
        const size_t k = (static_cast<size_t>(i) * n + j) * n + l;
        tori(f.p[i], f.p[j], f.p[l], &f.u[k], &f.v[k], &f.w[k]);
      }
  return f;
}

void open_plot(const char *file) {
  metafl("PNG");
  setfil(file);
  filmod("DELE");
  imgfmt("RGB");
  kelini();
  errmod("PROT", "OFF");
  unit(nullptr);
  nograf();
  graf3d(-1, 1, -1, 0.5, -1, 1, -1, 0.5, -1, 1, -1, 0.5);
  stmmod("RK4", "INTE");
}

// The seeding loop of stream3d with the seeds and points recorded: the
// first line from the grid nodes, then the ring seeds that pass the
// distance test.
long long record_seeds(const Field &g, FILE *out) {
  GlobalState *st = current_global_state();
  const int n = g.n;
  const double *p = g.p.data(), *u = g.u.data(), *v = g.v.data(), *w = g.w.data();
  const size_t part = 2 * static_cast<size_t>(st->stream_max_points);
  std::vector<double> line(3 * part), cand(3 * part);
  double *lx = line.data(), *ly = lx + part, *lz = ly + part;
  double *cx = cand.data(), *cy = cx + part, *cz = cy + part;
  const double d = st->stream_ring_seeds * st->stream_separation * 2;
  int error, f = 0, b = 0;
  stream_grid_control(st, -1, 1, -1, 1, -1, 1, d, 3, 0, &error);
  if (error) return -1;
  long long points = 0;
  bool found = false;
  for (int i = 0; i < n && !found; ++i)
    for (int j = 0; j < n && !found; ++j)
      for (int l = 0; l < n && !found; ++l) {
        trace_streamline_3d(st, u, v, w, n, n, n, p, p, p, p[i], p[j], p[l], 0, lx, ly, lz, &f, &b);
        if (f > 2 || b >= 3) {
          std::fprintf(out, "%.17g %.17g %.17g\n", p[i], p[j], p[l]);
          points += f + b;
          stream_grid_add_line(st, lx, ly, lz, f, b, 0, &error);
          found = true;
        }
      }
  const double accept = 0.9990000128746033;  // stream3d's factor for seeds
  const float pi = static_cast<float>(st->pi);
  const int rings = st->stream_ring_seeds;
  int finished = 0;
  while (!finished) {
    const int total = f + b;
    for (int r = 0; r < rings && total >= 2; ++r) {
      const double angle = r * 2 * pi / rings;
      for (int k = 0; k < total; ++k) {
        double sx, sy, sz;
        int failed, close, nf, nb;
        const int a = k > 0 ? k : 1, c = k > 0 ? k - 1 : 0;
        seed_offset_3d(st, lx[a], ly[a], lz[a], lx[c], ly[c], lz[c], k > 0 ? 1 : 2, d, angle, &sx, &sy, &sz,
                       &failed);
        if (failed) continue;
        stream_grid_too_close(st, sx, sy, sz, accept, &close);
        if (close) continue;
        trace_streamline_3d(st, u, v, w, n, n, n, p, p, p, sx, sy, sz, 1, cx, cy, cz, &nf, &nb);
        stream_grid_add_line(st, cx, cy, cz, nf, nb, 1, &error);
        std::fprintf(out, "%.17g %.17g %.17g\n", sx, sy, sz);
        points += nf + nb;
      }
    }
    stream_grid_next_line(st, lx, ly, lz, &f, &b, &finished);
  }
  stream_grid_control(st, 0, 0, 0, 0, 0, 0, d, 3, 1, &error);
  return points;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s stream N FILE | seeds N SEEDFILE | vecf3d N FILE\n", argv[0]);
    return 2;
  }
  const int n = std::atoi(argv[2]);
  if (std::strcmp(argv[1], "stream") == 0) {
    const Field g = make_field(n);
    open_plot(argv[3]);
    zbfini();
    stream3d(g.u.data(), g.v.data(), g.w.data(), n, n, n, g.p.data(), g.p.data(), g.p.data(), nullptr, nullptr,
             nullptr, 0);
    zbffin();
  } else if (std::strcmp(argv[1], "seeds") == 0) {
    const Field g = make_field(n);
    FILE *out = std::fopen(argv[3], "w");
    if (!out) return 1;
    char png[] = "/tmp/kelvor-seeds-XXXXXX";
    const int fd = mkstemp(png);
    if (fd < 0) return 1;
    close(fd);
    open_plot(png);
    const long long points = record_seeds(g, out);
    std::fclose(out);
    kelfin();
    std::remove(png);
    std::printf("%lld\n", points);
    return points < 0;
  } else if (std::strcmp(argv[1], "vecf3d") == 0) {
    // Points of the R3 low-discrepancy sequence in [-0.9, 0.9]^3.
    std::vector<double> x(n), y(n), z(n), u(n), v(n), w(n);
    for (int i = 0; i < n; ++i) {
      x[i] = -0.9 + 1.8 * std::fmod(0.5 + 0.8191725133961645 * i, 1.0);
      y[i] = -0.9 + 1.8 * std::fmod(0.5 + 0.6710436067037893 * i, 1.0);
      z[i] = -0.9 + 1.8 * std::fmod(0.5 + 0.5497004779019703 * i, 1.0);
      tori(x[i], y[i], z[i], &u[i], &v[i], &w[i]);
    }
    open_plot(argv[3]);
    zbfini();
    light("ON");
    vecf3d(u.data(), v.data(), w.data(), x.data(), y.data(), z.data(), n, -2);
    zbffin();
  } else {
    return 2;
  }
  kelfin();
  return 0;
}
