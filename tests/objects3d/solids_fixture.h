// The fixture of the 3D object tests: a 3D axis system from -1 to 1 on each
// axis in a box of side 2, so that user and box coordinates agree, with
// every 3D face captured for PLY output.
#pragma once

#include <array>
#include <cmath>
#include <vector>

#include "kernel/kernel.h"
#include "scene3d/face_output.h"
#include "support/test_support.h"

class SolidsTest : public PlotOutputTest {
 protected:
  // view: the eye in box coordinates ("ABS"), or none for the default.
  // Faces turned away from the eye are kept, so that every face counts.
  void open(const char *format = "VIRT", const char *file = "solids.out", const double *view = nullptr,
            bool capture = true) {
    run([&] {
      metafl(format);
      setfil(file);
      kelini();
      shdmod("OFF", "CULL");
      if (capture) plyini("STAN");
      if (view) view3d(view[0], view[1], view[2], "ABS");
      nograf();
      graf3d(-1, 1, -1, 0.5, -1, 1, -1, 0.5, -1, 1, -1, 0.5);
    });
    st_ = current_global_state();
  }
  int faces() const { return st_->ply_collector ? st_->ply_collector->face_count : 0; }
  // Faces that fn adds to the capture.
  template <typename F>
  int faces_of(F fn) {
    const int before = faces();
    run(fn);
    return faces() - before;
  }
  // The captured vertices from number `from` on.
  std::vector<std::array<double, 3>> vertices(int from = 0) const {
    std::vector<std::array<double, 3>> v;
    const PlyCollector *c = st_->ply_collector;
    for (int i = from; c && i < c->vertex_count; ++i) v.push_back({c->ply_x[i], c->ply_y[i], c->ply_z[i]});
    return v;
  }
  int vertex_count() const { return st_->ply_collector ? st_->ply_collector->vertex_count : 0; }
  GlobalState *st_ = nullptr;
};
