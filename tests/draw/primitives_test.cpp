// Device primitives: filled rectangles, frames, triangles, the 24 marker
// symbols and the user symbol, the plot transformation and the plane
// projection, checked on the lines of the own metafile and on PDF renders.
#include <algorithm>
#include <cmath>
#include <regex>
#include <vector>

#include "draw/areas.h"
#include "draw/draw.h"
#include "draw/fill_geometry.h"
#include "draw/pdf_ps_render.h"
#include "draw/primitives.h"
#include "draw/transform.h"
#include "kernel/kernel.h"
#include "scene3d/scene3d.h"
#include "support/test_support.h"

namespace {

class PrimitivesTest : public KelvorTest {
 protected:
  void open(const char *format = "GKSK", const char *file = "plot.out") {
    metafl(format);
    setfil(file);
    page(1001, 1001);
    capture_stdout([] { kelini(); });
    st = current_global_state();
    ASSERT_EQ(st->level, 1);
  }
  void close() {
    capture_stdout([] { kelfin(); });
  }
  GlobalState *st = nullptr;
};

struct Box {
  double x1 = 1e300, y1 = 1e300, x2 = -1e300, y2 = -1e300;
  void add(double x, double y) {
    x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
  }
};

}  // namespace

TEST_F(PrimitivesTest, RectangleFilledWithLines) {
  open();
  setclr(5);
  // 10 units high at unit factor 1: lines 1.4 apart and a last one at y2.
  fill_rectangle(st, 100, 100, 200, 110, 3);
  EXPECT_EQ(getclr(), 3);
  // Completely outside the clipping window: nothing, colour unchanged.
  clpwin(0, 0, 500, 500);
  fill_rectangle(st, 600, 600, 700, 700, 7);
  EXPECT_EQ(getclr(), 3);
  // Partly outside: clipped to the window.
  fill_rectangle(st, 450, 300, 600, 302, 4);
  close();
  std::vector<double> ys;
  for (const Seg &s : gkskel_segments("plot.out")) {
    if (s.colour == 3) {
      EXPECT_NEAR(s.x1, 100, 1e-3);
      EXPECT_NEAR(s.x2, 200, 1e-3);
      ys.push_back(s.y1);
    }
    EXPECT_NE(s.colour, 7);
    if (s.colour == 4) {
      EXPECT_NEAR(std::max(s.x1, s.x2), 499, 1e-3);
    }
  }
  ASSERT_EQ(ys.size(), 9u);
  for (int k = 0; k < 8; ++k) EXPECT_NEAR(ys[k], 100 + 1.4 * k, 1e-3);
  EXPECT_NEAR(ys[8], 110, 1e-3);
}

TEST_F(PrimitivesTest, FramesOfBothThicknessesAndRotated) {
  open();
  draw_rectangle_frame(st, 100, 100, 50, 30, 3, 0);
  draw_rectangle_frame(st, 300, 100, 50, 30, -3, 0);
  draw_rectangle_frame(st, 500, 100, 50, 30, 0, 0);  // nothing
  st->frame_colour = 6;
  setclr(2);
  draw_rectangle_frame(st, 100, 300, 100, 20, 1, 90);  // turned up, counter-clockwise
  EXPECT_EQ(getclr(), 2);
  close();
  std::vector<Box> outward(3), inward(3);
  Box turned;
  int turned_lines = 0;
  std::vector<Seg> segs = gkskel_segments("plot.out");
  // Each pass is a closed polyline of four sides.
  for (size_t i = 0; i < segs.size(); ++i) {
    const Seg &s = segs[i];
    if (s.colour == 6) {
      turned.add(s.x1, s.y1);
      turned.add(s.x2, s.y2);
      ++turned_lines;
      continue;
    }
    Box &box = (s.x1 < 250 ? outward : inward)[(i / 4) % 3];
    box.add(s.x1, s.y1);
    box.add(s.x2, s.y2);
  }
  ASSERT_EQ(segs.size(), 24u + 4u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(outward[i].x1, 100 - i, 1e-3);
    EXPECT_NEAR(outward[i].y1, 100 - i, 1e-3);
    EXPECT_NEAR(outward[i].x2, 149 + i, 1e-3);
    EXPECT_NEAR(outward[i].y2, 129 + i, 1e-3);
    EXPECT_NEAR(inward[i].x1, 300 + i, 1e-3);
    EXPECT_NEAR(inward[i].x2, 349 - i, 1e-3);
  }
  // Width 100 along x turned by 90 degrees counter-clockwise: it runs upwards
  // from the corner.
  EXPECT_EQ(turned_lines, 4);
  EXPECT_NEAR(turned.x1, 100, 1e-3);
  EXPECT_NEAR(turned.x2, 119, 1e-3);
  EXPECT_NEAR(turned.y1, 201, 1e-3);
  EXPECT_NEAR(turned.y2, 300, 1e-3);
}

TEST_F(PrimitivesTest, SymbolsOnTheMetafile) {
  open();
  st->symbol_size = 100;
  // Symbol 3 at size 100 on (500, 500): two lines through the centre.
  draw_symbol(st, 3, 500, 500);
  close();
  std::vector<Seg> segs = gkskel_segments("plot.out");
  ASSERT_EQ(segs.size(), 2u);
  EXPECT_NEAR(segs[0].x1, 450, 1e-3);
  EXPECT_NEAR(segs[0].x2, 550, 1e-3);
  EXPECT_NEAR(segs[0].y1, 500, 1e-3);
  EXPECT_NEAR(segs[1].y1, 450, 1e-3);
  EXPECT_NEAR(segs[1].y2, 550, 1e-3);
  EXPECT_NEAR(segs[1].x1, 500, 1e-3);

  // Every symbol spans its size around its centre; filled ones are hatched
  // inside their outline.
  open("GKSK", "symbols.out");
  st->symbol_size = 100;
  for (int n = 0; n < 24; ++n) {
    setclr(n + 1);
    draw_symbol(st, n, 150 + 140 * (n % 6), 150 + 140 * (n / 6));
  }
  setclr(30);
  draw_symbol(st, 24, 500, 500);   // outside the table: nothing
  draw_symbol(st, -1, 500, 500);   // none
  // A symbol angle below 0.001 degrees counts as no rotation.
  st->symbol_angle = 0.0005;
  setclr(31);
  draw_symbol(st, 2, 500, 900);
  // Rotated by 90 degrees counter-clockwise the triangle's apex points left.
  st->symbol_angle = 90;
  setclr(32);
  draw_symbol(st, 2, 800, 900);
  close();
  std::vector<Box> boxes(33);
  std::vector<int> lines(33, 0);
  for (const Seg &s : gkskel_segments("symbols.out")) {
    if (s.colour < 1 || s.colour > 32) continue;
    boxes[s.colour].add(s.x1, s.y1);
    boxes[s.colour].add(s.x2, s.y2);
    ++lines[s.colour];
  }
  for (int n = 0; n < 24; ++n) {
    SCOPED_TRACE(n);
    const double cx = 150 + 140 * (n % 6), cy = 150 + 140 * (n / 6);
    const Box &b = boxes[n + 1];
    const bool circle = n == 15 || n == 21 || n == 22 || n == 23;
    const double r = circle ? 49 : 50;
    EXPECT_NEAR(b.x1, cx - r, 1e-3);
    EXPECT_NEAR(b.x2, cx + r, 1e-3);
    EXPECT_NEAR(b.y1, cy - r, 1e-3);
    EXPECT_NEAR(b.y2, n >= 22 ? cy : cy + r, 1e-3);  // the half circle is the upper half
    const bool filled = (n >= 16 && n <= 21) || n == 23;
    if (filled)
      EXPECT_GT(lines[n + 1], 30);
    else
      EXPECT_LT(lines[n + 1], 30);
  }
  EXPECT_EQ(lines[30], 0);
  EXPECT_EQ(lines[31], 3);
  EXPECT_NEAR(boxes[31].y1, 850, 1e-3);
  EXPECT_NEAR(boxes[32].x1, 750, 1e-3);  // apex at the left
  EXPECT_NEAR(boxes[32].x2, 850, 1e-3);
  EXPECT_NEAR(boxes[32].y1, 850, 1e-3);
  EXPECT_NEAR(boxes[32].y2, 950, 1e-3);
}

TEST_F(PrimitivesTest, UserSymbol) {
  open();
  double ux[5] = {-1, 1, 1, -1, -1}, uy[5] = {1, 1, 0, 0, 1};
  st->symbol_size = 100;
  st->user_symbol_points = 5;
  st->user_symbol_x = ux;
  st->user_symbol_y = uy;
  st->user_symbol_number = 30;
  st->user_symbol_fill = 0;
  draw_symbol(st, 30, 500, 500);
  st->user_symbol_points = 0;
  st->user_symbol_x = st->user_symbol_y = nullptr;
  close();
  Box b;
  for (const Seg &s : gkskel_segments("plot.out")) b.add(s.x1, s.y1), b.add(s.x2, s.y2);
  // Units of half the size, y upwards.
  EXPECT_NEAR(b.x1, 450, 1e-3);
  EXPECT_NEAR(b.x2, 550, 1e-3);
  EXPECT_NEAR(b.y1, 450, 1e-3);
  EXPECT_NEAR(b.y2, 500, 1e-3);
}

TEST_F(PrimitivesTest, SymbolsRenderInPdf) {
  open("PDF", "symbols.pdf");
  setclr(intrgb(0, 0, 0));
  st->symbol_size = 100;
  for (int n = 0; n < 24; ++n) draw_symbol(st, n, 150 + 140 * (n % 6), 150 + 140 * (n / 6));
  close();
  std::string out;
  ASSERT_EQ(run_command("qpdf --check symbols.pdf", &out), 0) << out;
  const int dpi = 254;  // one pixel per plot unit
  GreyImage image = render_pdf("symbols.pdf", dpi);
  ASSERT_TRUE(image.ok());
  const int top = image.height - 1000;
  for (int n = 0; n < 24; ++n) {
    SCOPED_TRACE(n);
    const int cx = 150 + 140 * (n % 6), cy = 150 + 140 * (n / 6);
    Box b;
    int dark = 0;
    for (int y = cy - 65; y <= cy + 65; ++y)
      for (int x = cx - 65; x <= cx + 65; ++x)
        if (image.at(x, top + y) < 128) b.add(x, y), ++dark;
    ASSERT_GT(dark, 0);
    const double r = (n == 15 || n >= 21) ? 49 : 50;
    // The outline is drawn with the line width of the device (a few pixels).
    EXPECT_NEAR((b.x1 + b.x2) / 2, cx, 2);
    EXPECT_NEAR(b.x2 - b.x1, 2 * r, 6);
    if (n < 22) {
      EXPECT_NEAR((b.y1 + b.y2) / 2, cy, 2);
      EXPECT_NEAR(b.y2 - b.y1, 2 * r, 6);
    }
    const bool filled = (n >= 16 && n <= 21) || n == 23;
    // Filled symbols are dark at their centre of area, outlines are not.
    const int probe_y = n == 18 ? cy + 20 : n == 20 ? cy - 20 : n == 23 ? cy - 20 : cy;
    const int probe_x = (n == 3 || n == 4 || n >= 7 && n <= 13) ? cx + 20 : cx;
    if (filled)
      EXPECT_LT(image.at(probe_x, top + probe_y), 128);
    else if (n != 3 && n != 4 && n != 8 && n != 11)
      EXPECT_GT(image.at(probe_x + 3, top + probe_y + 7), 128);
  }
}

TEST_F(PrimitivesTest, TrianglesOnPostScript) {
  open("POST", "tri.ps");
  const double x[3] = {100, 400, 100}, y[3] = {100, 100, 400};
  fill_device_triangle(st, x, y, intrgb(0, 0, 1));
  close();
  std::string ps = read_file("tri.ps");
  EXPECT_TRUE(std::regex_search(ps, std::regex("-?[0-9]+ -?[0-9]+ -?[0-9]+ -?[0-9]+ -?[0-9]+ -?[0-9]+ tri ")));
  std::string out;
  EXPECT_EQ(run_command("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage tri.ps", &out), 0) << out;
}

TEST_F(PrimitivesTest, PlotTransformation) {
  open();
  trfshf(100, 0);
  line(0, 0, 10, 0);
  trfres();
  line(0, 20, 10, 20);
  trfshf(5, 5);
  line(0, 40, 10, 40);
  trfres();
  // A transformation between two appends affects only what follows.
  strtpt(0, 600);
  connpt(100, 600);
  trfshf(0, 50);
  connpt(200, 600);
  trfres();
  close();
  std::vector<Seg> segs = gkskel_segments("plot.out");
  ASSERT_EQ(segs.size(), 5u);
  EXPECT_NEAR(segs[0].x1, 100, 1e-3);
  EXPECT_NEAR(segs[0].x2, 110, 1e-3);
  EXPECT_NEAR(segs[1].x1, 0, 1e-3);
  EXPECT_NEAR(segs[1].y1, 20, 1e-3);
  EXPECT_NEAR(segs[2].x1, 5, 1e-3);
  EXPECT_NEAR(segs[2].y1, 45, 1e-3);
  EXPECT_NEAR(segs[3].y2, 600, 1e-3);
  EXPECT_NEAR(segs[4].x2, 200, 1e-3);
  EXPECT_NEAR(segs[4].y2, 650, 1e-3);

  // The matrices by their points.
  open("GKSK", "second.out");
  trfrot(90, 0, 0);
  double x = 10, y = 0;
  apply_plot_transform(st, &x, &y);
  EXPECT_NEAR(x, 0, 1e-5);
  EXPECT_NEAR(y, -10, 1e-5);  // upwards on the page
  trfres();
  trfshf(10, 0);
  trfscl(2, 2);
  x = 0, y = 0;
  apply_plot_transform(st, &x, &y);
  EXPECT_NEAR(x, 20, 1e-12);
  EXPECT_NEAR(y, 0, 1e-12);
  // With the page origin at the bottom the centre's y counts from the bottom.
  trfres();
  pagorg("BOTT");
  trfrot(180, 300, 100);  // the plot point (300, 900)
  x = 300, y = 900;
  apply_plot_transform(st, &x, &y);
  EXPECT_NEAR(x, 300, 1e-3);
  EXPECT_NEAR(y, 900, 1e-3);
  x = 310, y = 900;
  apply_plot_transform(st, &x, &y);
  EXPECT_NEAR(x, 290, 1e-3);
  close();

  // The trf routines act at level 0 too, after warning 3.
  std::string out = capture_stdout([] { trfshf(1, 1); });
  EXPECT_NE(out.find("Warning 3:"), std::string::npos);
  EXPECT_EQ(st->plot_transform_on, 1);
  // kelini switches the transformation off.
  open("GKSK", "third.out");
  EXPECT_EQ(st->plot_transform_on, 0);
  close();
}

TEST_F(PrimitivesTest, PlaneProjection) {
  open();
  // A plane in the box's x-y plane seen straight on: X = x, Y = y, W = 1.
  st->axis_position_x = 100;
  st->axis_position_y = 600;
  st->axis_length[0] = st->axis_length[1] = 501;
  for (int i = 0; i < 3; ++i) st->plane_origin[i] = st->plane_edge_u[i] = st->plane_edge_v[i] = 0;
  st->plane_edge_u[0] = 1;
  st->plane_edge_v[1] = 1;
  for (double &m : st->view_matrix) m = 0;
  st->view_matrix[0] = st->view_matrix[5] = st->view_matrix[15] = 1;
  st->projection_scale = 200;
  st->projection_centre_x = 500;
  st->projection_centre_y = 500;
  // The plane is set by hand here: hand the drawing layer the box projection
  // as opening a plane does.
  set_box_point_projection(project_box_point);
  double x = 350, y = 350;
  project_plane_point(st, &x, &y);
  EXPECT_NEAR(x, 600, 1e-9);
  EXPECT_NEAR(y, 400, 1e-9);

  st->plane_active = 1;
  line(100, 600, 600, 100);  // the whole plane: (500, 500) to (700, 300)
  // A filled rectangle inside the plane becomes the projected quadrilateral.
  shdpat(16);
  fill_rectangle(st, 100, 100, 600, 600, 4);
  EXPECT_EQ(st->plane_active, 1);
  st->plane_active = 0;
  close();
  std::vector<Seg> segs = gkskel_segments("plot.out");
  ASSERT_FALSE(segs.empty());
  EXPECT_NEAR(segs[0].x1, 500, 1e-3);
  EXPECT_NEAR(segs[0].y1, 500, 1e-3);
  EXPECT_NEAR(segs[0].x2, 700, 1e-3);
  EXPECT_NEAR(segs[0].y2, 300, 1e-3);
  Box fill;
  for (const Seg &s : segs)
    if (s.colour == 4) fill.add(s.x1, s.y1), fill.add(s.x2, s.y2);
  EXPECT_NEAR(fill.x1, 500, 0.01);
  EXPECT_NEAR(fill.x2, 700, 0.01);
  EXPECT_NEAR(fill.y1, 300, 0.01);
  EXPECT_NEAR(fill.y2, 500, 0.01);
}

TEST_F(PrimitivesTest, PageFill) {
  open();
  setclr(9);
  std::string out = capture_stdout([] { pagfll(-1); });
  EXPECT_NE(out.find("Warning 2:"), std::string::npos);
  pagfll(4);
  EXPECT_EQ(getclr(), 9);
  close();
  Box b;
  int lines = 0;
  for (const Seg &s : gkskel_segments("plot.out")) {
    if (s.colour != 4) continue;
    b.add(s.x1, s.y1);
    b.add(s.x2, s.y2);
    ++lines;
  }
  EXPECT_NEAR(b.x1, 0, 1e-3);
  EXPECT_NEAR(b.x2, 1000, 1e-3);
  EXPECT_NEAR(b.y1, 0, 1e-3);
  EXPECT_NEAR(b.y2, 1000, 1e-3);
  EXPECT_EQ(lines, 716);  // 1000 / 1.4 + 1 lines and the last one on the lower edge
  out = capture_stdout([] { pagfll(3); });
  EXPECT_NE(out.find("Warning 3:"), std::string::npos);
}
