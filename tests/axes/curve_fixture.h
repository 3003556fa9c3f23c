// Fixture of the curve, spline and legend tests: a square GKSKEL page with
// an axis system of graf whose axes are not drawn (nograf), so that the file
// holds only what the test draws, read back as pen moves and draws in plot
// units.  The system maps user (x, y) to plot (500 + 1000 (x - xa) / (xe - xa),
// 1500 - 1000 (y - ya) / (ye - ya)).
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "draw/fill_geometry.h"
#include "kernel/kernel.h"
#include "support/gkskel_reader.h"
#include "support/test_support.h"

// One connected run of draws: its points from the move on.
struct Piece {
  std::vector<double> x, y;
};

class CurveTest : public PlotOutputTest {
 protected:
  static constexpr int kPage = 2001;
  static constexpr int kAxisX = 500, kAxisY = 1500, kAxisLength = 1001;

  void open() {
    metafl("GKSK");
    setfil("curve.met");
    filmod("DELE");
    page(kPage, kPage);
    output_ = capture_stdout([] { kelini(); });
    st = current_global_state();
    ASSERT_NE(st, nullptr);
    nograf();
    axspos(kAxisX, kAxisY);
    axslen(kAxisLength, kAxisLength);
  }
  // The axis system; steps of a fifth of each range.
  void system(double xa = 0, double xe = 10, double ya = 0, double ye = 10) {
    xa_ = xa, xe_ = xe, ya_ = ya, ye_ = ye;
    output_ += capture_stdout([&] { graf(xa, xe, xa, (xe - xa) / 5, ya, ye, ya, (ye - ya) / 5); });
    ASSERT_EQ(getlev(), 2);
  }

  double px(double x) const { return kAxisX + (x - xa_) * (kAxisLength - 1) / (xe_ - xa_); }
  double py(double y) const { return kAxisY - (y - ya_) * (kAxisLength - 1) / (ye_ - ya_); }

  std::vector<MetafileOp> ops() const { return read_gkskel(read_file("curve.met"), kPage - 1, kPage - 1).ops; }
  std::vector<Seg> segments() const { return gkskel_segments("curve.met", kPage - 1); }
  // The drawn pieces; a move to the point where the last piece ended
  // continues it.
  std::vector<Piece> pieces() const {
    std::vector<Piece> out;
    double lx = 1e300, ly = 1e300;
    bool open_piece = false;
    for (const MetafileOp &op : ops()) {
      if (op.kind == 'M') {
        open_piece = std::fabs(op.x - lx) < 1e-6 && std::fabs(op.y - ly) < 1e-6 && !out.empty();
        if (!open_piece) out.push_back({{op.x}, {op.y}});
        open_piece = true;
      } else if (op.kind == 'D' && open_piece) {
        out.back().x.push_back(op.x);
        out.back().y.push_back(op.y);
      }
      if (op.kind != 'C') lx = op.x, ly = op.y;
    }
    // A move that no draw followed is no piece.
    std::vector<Piece> drawn;
    for (const Piece &p : out)
      if (p.x.size() > 1) drawn.push_back(p);
    return drawn;
  }
  int count(const std::string &piece) const {
    int n = 0;
    for (size_t at = output_.find(piece); at != std::string::npos; at = output_.find(piece, at + 1)) ++n;
    return n;
  }

  GlobalState *st = nullptr;
  double xa_ = 0, xe_ = 10, ya_ = 0, ye_ = 10;
};
