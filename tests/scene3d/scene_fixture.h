// The fixture of the 3D tests: a plot with a 3D axis system opened without
// its axes, the three axes from 0 to e with box sides lx, ly, lz.
#pragma once

#include "kernel/kernel.h"
#include "support/test_support.h"

class SceneTest : public PlotOutputTest {
 protected:
  void open_scene(const char *format, const char *file, double e = 1.0, double lx = 2, double ly = 2,
                  double lz = 2) {
    run([&] {
      metafl(format);
      setfil(file);
      kelini();
      axis3d(lx, ly, lz);
      nograf();
      graf3d(0, e, 0, e / 5, 0, e, 0, e / 5, 0, e, 0, e / 5);
    });
    st_ = current_global_state();
  }
  GlobalState *st_ = nullptr;
};
