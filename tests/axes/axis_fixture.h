// Helpers of the axis tests: an open plot on the default GKSKEL page, and
// axis systems set up directly in the scaling record as the axis-system
// routines leave them.
#pragma once

#include <algorithm>
#include <functional>
#include <string>

#include "axes/axes.h"
#include "kernel/kernel.h"
#include "plot/plot.h"
#include "support/test_support.h"

class AxisTest : public KelvorTest {
 protected:
  void open_plot() {
    metafl("GKSK");
    setfil("axes.met");
    output_ = capture_stdout([] { kelini(); });
    st_ = current_global_state();
    ASSERT_EQ(st_->level, 1);
  }

  void close_plot() { output_ += capture_stdout([] { kelfin(); }); }

  void TearDown() override {
    if (GlobalState *st = current_global_state()) {
      if (st->level > 0) capture_stdout([] { kelfin(); });
    }
    KelvorTest::TearDown();
  }

  // A rectangular system of kind 0 at level 2: x from xa to xe on nx plot
  // units, y from ya to ye on ny, the lower-left corner at (px, py).  Log axes
  // take exponents, as the axis-system routines store them.
  void linear_system(double xa, double xe, int nx, double ya, double ye, int ny, int px, int py) {
    st_->level = 2;
    st_->axis_system_kind = 0;
    st_->axis_length[0] = nx;
    st_->axis_length[1] = ny;
    st_->axis_position_x = px;
    st_->axis_position_y = py;
    st_->axis_scaling[0][0] = xa;
    st_->axis_scaling[0][1] = xe;
    st_->axis_scaling[1][0] = ya;
    st_->axis_scaling[1][1] = ye;
    st_->axis_scale_factor[0] = (nx - 1) / (xe - xa);
    st_->axis_scale_factor[1] = (ny - 1) / (ye - ya);
    st_->plot_origin_x = px;
    st_->plot_origin_y = py;
    st_->scaling_range[0] = std::min(xa, xe);
    st_->scaling_range[1] = std::max(xa, xe);
    st_->scaling_range[2] = std::min(ya, ye);
    st_->scaling_range[3] = std::max(ya, ye);
  }

  std::string messages(const std::function<void()> &fn) { return capture_stdout(fn); }

  GlobalState *st_ = nullptr;
  std::string output_;
};
