// A complete line plot read back by real consumers: three curves (a line,
// symbols only, a spline), a legend and a title in PDF, EPS and SVG.  The
// renders agree with each other; each curve's ink passes through the plot
// positions xposn and yposn give for its points, within a pixel at 254 dpi
// (one pixel per plot unit); the legend's samples lie inside its frame; and
// missing values and gaps leave the line out between their points.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "axes/axis_render.h"
#include "kernel/kernel.h"
#include "support/test_support.h"

namespace {

constexpr int kAxisX = 400, kAxisY = 1500, kAxisW = 1201, kAxisH = 1001;

struct Point {
  double x, y;  // plot units
};

// Where a format's render puts plot positions, at px pixels per plot unit.
struct RenderMap {
  double px = 1, col0 = 0, row0 = 0;
  int col(double x) const { return static_cast<int>(std::lround(col0 + x * px)); }
  int row(double y) const { return static_cast<int>(std::lround(row0 + y * px)); }
};

struct Format {
  const char *keyword, *file;
  GreyImage (*render)(const std::string &, double, double);
};

class LinePlotTest : public KelvorTest {
 protected:
  void open(const Format &f) {
    metafl(f.keyword);
    setfil(f.file);
    filmod("DELE");
    page(2001, 2001);
    capture_stdout([] { kelini(); });
    st_ = current_global_state();
    ASSERT_NE(st_, nullptr);
    scale_ = st_->plot_to_pixel_scale;
    map_ = RenderMap();
    // PDF pages stand on their media box from its lower edge; SVG pages
    // start at the top.
    if (st_->device_code == kDevPdf) map_.row0 = st_->pdf_state->media_height / scale_ - st_->page_height;
    axspos(kAxisX, kAxisY);
    axslen(kAxisW, kAxisH);
  }
  void close() { output_ += capture_stdout([] { kelfin(); }); }

  GlobalState *st_ = nullptr;
  double scale_ = 1;
  RenderMap map_;
  std::string output_;
};

const Format kFormats[] = {{"PDF", "lineplot.pdf", render_pdf_at},
                           {"EPS", "lineplot.eps", render_eps_at},
                           {"SVG", "lineplot.svg", render_svg_at}};

// What the plot drew, in plot units: the data points of each curve, points
// of the spline between them, and the legend frame and samples.
struct LinePlot {
  std::vector<Point> line, symbols, spline_points, spline_curve;
  Point frame0, frame1;           // corners of the legend frame
  Point sample_from, sample_to;   // the line sample of entry 1
  Point symbol_sample;            // the symbol of entry 2
};

LinePlot draw_line_plot(GlobalState *st) {
  LinePlot plot;
  double lx[19], ly[19], sx[10], sy[10], px[9], py[9];
  for (int i = 0; i < 19; ++i) lx[i] = 0.5 + 0.5 * i, ly[i] = 7 + 1.2 * std::sin(lx[i]);
  for (int i = 0; i < 10; ++i) sx[i] = 0.5 + i, sy[i] = 4.5 + 0.8 * std::cos(sx[i]);
  for (int i = 0; i < 9; ++i) px[i] = 1 + i, py[i] = 1.5 + 0.15 * px[i] + 0.5 * std::sin(0.8 * px[i]);
  static char buf[3 * 20];
  name("Time", "X");
  name("Signal", "Y");
  titlin("A line plot with a legend", 1);
  legini(buf, 3, 20);
  leglin(buf, "line", 1);
  leglin(buf, "symbols", 2);
  leglin(buf, "spline", 3);
  graf(0, 10, 0, 2, 0, 10, 0, 2);
  title();
  curve(lx, ly, 19);
  incmrk(-1);
  marker(3);
  curve(sx, sy, 10);
  incmrk(0);
  polcrv("SPLI");
  curve(px, py, 9);
  double xs[201], ys[201];
  int m = 0;
  spline(px, py, 9, xs, ys, &m);
  legend(buf, 3);
  for (int i = 0; i < 19; ++i) plot.line.push_back({xposn(lx[i]), yposn(ly[i])});
  for (int i = 0; i < 10; ++i) plot.symbols.push_back({xposn(sx[i]), yposn(sy[i])});
  for (int i = 0; i < 9; ++i) plot.spline_points.push_back({xposn(px[i]), yposn(py[i])});
  for (int j = 0; j < m; j += 10) plot.spline_curve.push_back({xposn(xs[j]), yposn(ys[j])});
  // The legend at the upper right corner of the page.
  const int W = nxlegn(buf), H = nylegn(buf);
  const int h = st->char_height, f = st->frame_thickness;
  const int P = h / 2, M = static_cast<int>(0.5 * st->line_spacing * h), T = static_cast<int>(2.25 * h);
  const int x = st->page_width - W - P + 2, y = P;
  plot.frame0 = {static_cast<double>(x), static_cast<double>(y)};
  plot.frame1 = {static_cast<double>(x + W - 3), static_cast<double>(y + H - 3)};
  const int xe = x + M + f, ye = y + M + f + T, L = 4 * h;
  plot.sample_from = {static_cast<double>(xe), static_cast<double>(ye + h / 2)};
  plot.sample_to = {static_cast<double>(xe + L), static_cast<double>(ye + h / 2)};
  plot.symbol_sample = {static_cast<double>(xe + L / 2), static_cast<double>(ye + static_cast<int>(1.5 * h) + h / 2)};
  endgrf();
  return plot;
}

// The ink of the plot in one render: r is the distance in pixels within
// which ink counts as on its place.
void check_render(const GreyImage &image, const RenderMap &map, const LinePlot &plot, int r) {
  auto ink = [&](Point p, int d) { return ink_near(image, map.col(p.x), map.row(p.y), d); };
  for (const Point &p : plot.line) EXPECT_TRUE(ink(p, r)) << "line at " << p.x << ", " << p.y;
  for (size_t i = 1; i < plot.line.size(); ++i) {
    const Point mid{(plot.line[i - 1].x + plot.line[i].x) / 2, (plot.line[i - 1].y + plot.line[i].y) / 2};
    EXPECT_TRUE(ink(mid, r)) << "line between points at " << mid.x;
    // Nothing drawn 30 units above or below the line.
    EXPECT_FALSE(ink({mid.x, mid.y - 30}, r));
    EXPECT_FALSE(ink({mid.x, mid.y + 30}, r));
  }
  for (const Point &p : plot.symbols) {
    EXPECT_TRUE(ink(p, r)) << "symbol at " << p.x << ", " << p.y;
    // Symbols only: no line half way to the next point.
    EXPECT_FALSE(ink({p.x + 50, p.y}, r)) << "line after the symbol at " << p.x;
  }
  for (const Point &p : plot.spline_points) EXPECT_TRUE(ink(p, r)) << "spline point at " << p.x;
  for (const Point &p : plot.spline_curve) EXPECT_TRUE(ink(p, r)) << "spline at " << p.x;

  // The legend: its frame, and the samples inside it with a blank band
  // outside the frame all round.
  EXPECT_TRUE(ink(plot.frame0, r));
  EXPECT_TRUE(ink(plot.frame1, r));
  EXPECT_TRUE(ink({plot.frame1.x, plot.frame0.y}, r));
  EXPECT_TRUE(ink({plot.frame0.x, plot.frame1.y}, r));
  for (double t = 0; t <= 1.0; t += 0.125) {
    const Point s{plot.sample_from.x + t * (plot.sample_to.x - plot.sample_from.x), plot.sample_from.y};
    EXPECT_TRUE(ink(s, r)) << "line sample at " << s.x;
    EXPECT_GT(s.x, plot.frame0.x + 5);
    EXPECT_LT(s.x, plot.frame1.x - 5);
  }
  EXPECT_TRUE(ink(plot.symbol_sample, r));
  EXPECT_GT(plot.symbol_sample.y, plot.frame0.y + 5);
  EXPECT_LT(plot.symbol_sample.y, plot.frame1.y - 5);
  int outside = 0;
  for (double x = plot.frame0.x - 6; x <= plot.frame1.x + 6; ++x)
    for (int d : {-5, -4, 4, 5}) outside += ink({x, d < 0 ? plot.frame0.y + d : plot.frame1.y + d}, 0);
  for (double y = plot.frame0.y - 6; y <= plot.frame1.y + 6; ++y)
    for (int d : {-5, -4, 4, 5}) outside += ink({d < 0 ? plot.frame0.x + d : plot.frame1.x + d, y}, 0);
  EXPECT_EQ(outside, 0);
}

}  // namespace

TEST_F(LinePlotTest, CurvesLegendAndTitleInEveryFormat) {
  const double px = 1.0;  // one pixel per plot unit: 254 dpi
  std::vector<GreyImage> images;
  RenderMap pdf_map;
  for (const Format &f : kFormats) {
    SCOPED_TRACE(f.keyword);
    open(f);
    LinePlot plot;
    output_ = capture_stdout([&] { plot = draw_line_plot(st_); });
    EXPECT_EQ(output_.find("Warning"), std::string::npos) << output_;
    RenderMap map = map_;
    close();
    images.push_back(f.render(f.file, scale_, px));
    ASSERT_TRUE(images.back().ok());
    delglb();
    const bool eps = std::string(f.keyword) == "EPS";
    if (eps) {
      // Cropped to its bounding box: placed like the PDF by the ink.
      const InkBox a = ink_box(images[0]), b = ink_box(images.back());
      map = pdf_map;
      map.col0 += b.x0 - a.x0;
      map.row0 += b.y0 - a.y0;
    } else if (images.size() == 1) {
      pdf_map = map;
    }
    // Ghostscript strokes the thin lines a pixel wider (its fill adjustment).
    check_render(images.back(), map, plot, eps ? 2 : 1);
  }
  ASSERT_EQ(images.size(), 3u);
  for (size_t i = 1; i < images.size(); ++i) {
    SCOPED_TRACE(kFormats[i].keyword);
    const InkBox a = ink_box(images[0]), b = ink_box(images[i]);
    EXPECT_NEAR(b.x1 - b.x0, a.x1 - a.x0, 3);
    EXPECT_NEAR(b.y1 - b.y0, a.y1 - a.y0, 3);
    const int r = std::string(kFormats[i].keyword) == "EPS" ? 2 : 1;
    EXPECT_LT(unmatched_ink(images[0], images[i], r), 0.03);
    EXPECT_LT(unmatched_ink(images[i], images[0], r), 0.03);
  }
}

// A missing value and a gap leave the line out between their neighbours.
TEST_F(LinePlotTest, MissingValuesAndGapsLeaveTheLineOut) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const Format &f : {kFormats[0], kFormats[2]}) {
    SCOPED_TRACE(f.keyword);
    open(f);
    std::vector<Point> drawn, left_out;
    output_ = capture_stdout([&] {
      nograf();
      graf(0, 10, 0, 2, 0, 10, 0, 2);
      nancrv("ON");
      const double x[5] = {1, 2, 3, 4, 5}, y[5] = {2, 3, nan, 5, 6};
      curve(x, y, 5);
      gapcrv(1.0);
      const double gx[4] = {6, 6.5, 9, 9.5}, gy[4] = {2, 3, 4, 5};
      curve(gx, gy, 4);
      auto at = [](double u, double v) { return Point{xposn(u), yposn(v)}; };
      for (double t : {0.25, 0.5, 0.75}) {
        drawn.push_back(at(1 + t, 2 + t));
        drawn.push_back(at(4 + t, 5 + t));
        drawn.push_back(at(6 + 0.5 * t, 2 + t));
        drawn.push_back(at(9 + 0.5 * t, 4 + t));
        // Between (2, 3) and (4, 5) past the missing point, and across the gap.
        left_out.push_back(at(2 + 2 * t, 3 + 2 * t));
        left_out.push_back(at(6.5 + 2.5 * t, 3 + t));
      }
      endgrf();
    });
    const RenderMap map = map_;
    close();
    const GreyImage image = f.render(f.file, scale_, 1.0);
    ASSERT_TRUE(image.ok());
    delglb();
    for (const Point &p : drawn) EXPECT_TRUE(ink_near(image, map.col(p.x), map.row(p.y), 1)) << p.x << ", " << p.y;
    for (const Point &p : left_out) EXPECT_FALSE(ink_near(image, map.col(p.x), map.row(p.y), 2)) << p.x << ", " << p.y;
  }
}
