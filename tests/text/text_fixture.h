// Helpers of the text tests: a plot on a square GKSKEL page with the text
// defaults, and the drawn polylines read back from the metafile.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "kernel/kernel.h"
#include "support/gkskel_reader.h"
#include "support/test_support.h"
#include "text/text.h"

using Point = std::pair<double, double>;
using Polyline = std::vector<Point>;

class TextTest : public KelvorTest {
 protected:
  // Opens a plot on a 1001 x 1001 GKSKEL page with the text defaults.
  void open_plot() {
    metafl("GKSK");
    page(1001, 1001);
    output_ = capture_stdout([] { kelini(); });
    st_ = current_global_state();
    text_default_attributes(st_);
    text_default_alphabet(st_);
  }

  // Closes the plot and returns the polylines drawn (each starting at a move).
  std::vector<Polyline> close_plot() {
    output_ += capture_stdout([] { kelfin(); });
    Metafile m = read_gkskel(read_file("kelvor.met"), 1000, 1000);
    std::vector<Polyline> lines;
    for (const MetafileOp &op : m.ops) {
      if (op.kind == 'M') {
        lines.push_back({{op.x, op.y}});
      } else if (op.kind == 'D' && !lines.empty()) {
        lines.back().push_back({op.x, op.y});
      }
    }
    return lines;
  }

  // Runs fn inside a plot and returns what it printed.
  std::string messages(const std::function<void()> &fn) { return capture_stdout(fn); }

  GlobalState *st_ = nullptr;
  std::string output_;
};

// Extent of a set of polylines.
struct Box {
  double x0 = 1e30, y0 = 1e30, x1 = -1e30, y1 = -1e30;
};

inline Box extent(const std::vector<Polyline> &lines) {
  Box b;
  for (const Polyline &l : lines) {
    for (const Point &p : l) {
      b.x0 = std::min(b.x0, p.first);
      b.x1 = std::max(b.x1, p.first);
      b.y0 = std::min(b.y0, p.second);
      b.y1 = std::max(b.y1, p.second);
    }
  }
  return b;
}
