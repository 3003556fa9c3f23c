// Colour plots read back by real consumers: the colour of curve3 points and
// of a crvmat ramp in a pdftoppm render against the colour table, the span
// of the colour bar, cells that tile the axis rectangle, the same plot as
// PNG and PDF, the rectangles and mesh of crvmat in the PDF content, and
// qplclr's file through qpdf.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "axes/axes.h"
#include "contour/colour_fixture.h"
#include "draw/pdf_ps_render.h"
#include "raster/image_check.h"

namespace {

class ColourRenderTest : public ColourPlotTest {
 protected:
  void open_pdf(const char *file = "plot.pdf") {
    open("PDF", file);
    scale_ = st_->plot_to_pixel_scale;
    media_height_ = st_->pdf_state->media_height;
  }
  // Pixel of a plot position in a render at dpi.
  int pixel_x(double x, int dpi) const { return static_cast<int>(x * scale_ * dpi / 72.0); }
  int pixel_y(double y, int dpi) const { return static_cast<int>((media_height_ - (kPage - y) * scale_) * dpi / 72.0); }
  static int colour_distance(const unsigned char *got, const int want[3]) {
    int worst = 0;
    for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(got[c] - want[c]));
    return worst;
  }
  static bool paper(const unsigned char *p) { return p[0] >= 250 && p[1] >= 250 && p[2] >= 250; }

  double scale_ = 0;
  int media_height_ = 0;
};

// z of the ramp: x.
std::vector<double> ramp(int nx, int ny) {
  std::vector<double> z(static_cast<size_t>(nx) * ny);
  for (int i = 0; i < nx; ++i)
    for (int j = 0; j < ny; ++j) z[static_cast<size_t>(i) * ny + j] = 10.0 * i / (nx - 1);
  return z;
}

}  // namespace

TEST_F(ColourRenderTest, PointsTakeTheirTableColourAndTheBarSpansTheAxis) {
  open_pdf();
  setres(30, 30);
  system();
  const double x[7] = {1, 3, 5, 8, 9, 2, 7}, y[7] = {1, 7, 5, 2, 9, 9, 8}, z[7] = {0.5, 2.5, 5, 7.5, 9.9, -1, 11};
  // The table entries, read while the plot is open.
  int index[7], want[7][3];
  for (int i = 0; i < 7; ++i) {
    index[i] = nzposn(z[i]);
    table_rgb(index[i], want[i]);
  }
  run([&] { curve3(x, y, z, 7); });
  close();
  const int dpi = 150;
  const ColourImage image = render_pdf_colour("plot.pdf", dpi);
  ASSERT_TRUE(image.ok());
  for (int i = 0; i < 7; ++i) {
    const unsigned char *got = image.at(pixel_x(px(x[i]), dpi), pixel_y(py(y[i]), dpi));
    EXPECT_LE(colour_distance(got, want[i]), 8) << "point " << i << " index " << index[i];
  }
  // The bar beside the system (FIXE): its ink along its middle runs the
  // length of the z axis, one plot unit more at each end on PDF.
  const int column = pixel_x(kAxisX + kLength + 85 + 42, dpi);
  int top = -1, bottom = -1;
  for (int row = pixel_y(kAxisY - kLength - 40, dpi); row <= pixel_y(kAxisY + 40, dpi); ++row) {
    if (paper(image.at(column, row))) continue;
    if (top < 0) top = row;
    bottom = row;
  }
  const double span = (kLength + 1) * scale_ * dpi / 72.0;
  EXPECT_NEAR(bottom - top + 1, span, 3) << top << " .. " << bottom;
  EXPECT_NEAR(top, pixel_y(kAxisY - kLength + 1, dpi), 2);
}

TEST_F(ColourRenderTest, RampCellsFollowTheScaleAndTileTheAxis) {
  open_pdf();
  nobar();
  autres(0, 0);
  system();
  const int nx = 11, ny = 2, ixpts = 4;
  const std::vector<double> z = ramp(nx, ny);
  const int cells = (nx - 1) * ixpts;
  std::vector<std::array<int, 3>> want(cells);
  for (int k = 0; k < cells; ++k) table_rgb(nzposn(10.0 * k / cells), want[k].data());
  run([&] { crvmat(z.data(), nx, ny, ixpts, 1); });
  close();
  const int dpi = 150;
  const ColourImage image = render_pdf_colour("plot.pdf", dpi);
  ASSERT_TRUE(image.ok());
  for (int k = 0; k < cells; ++k) {
    const double x = 10.0 * (k + 0.5) / cells;
    for (double y : {0.5, 5.0, 9.5}) {
      const unsigned char *got = image.at(pixel_x(px(x), dpi), pixel_y(py(y), dpi));
      EXPECT_LE(colour_distance(got, want[k].data()), 8) << "cell " << k << " y " << y;
    }
  }
  int white = 0;
  for (int row = pixel_y(py(10), dpi) + 1; row < pixel_y(py(0), dpi); ++row)
    for (int col = pixel_x(px(0), dpi) + 1; col < pixel_x(px(10), dpi); ++col) white += paper(image.at(col, row));
  EXPECT_EQ(white, 0);
}

TEST_F(ColourRenderTest, PngAndPdfInkAgree) {
  const int nx = 30, ny = 20;
  std::vector<double> z(nx * ny);
  for (int i = 0; i < nx; ++i)
    for (int j = 0; j < ny; ++j) z[i * ny + j] = 5 + 5 * std::sin(i / 4.0) * std::cos(j / 3.0);
  auto draw = [&](const char *format, const char *file) {
    open(format, file);
    autres(nx, ny);
    system();
    run([&] { crvmat(z.data(), nx, ny, 2, 2); });
    const double s = st_->plot_to_pixel_scale;
    close();
    return s;
  };
  const double png_scale = draw("PNG", "plot.png");
  const double pdf_scale = draw("PDF", "plot.pdf");
  const DecodedImage png = pil_decode("plot.png");
  ASSERT_TRUE(png.ok());
  char cmd[256];
  std::snprintf(cmd, sizeof cmd, "pdftoppm -r %.4f -singlefile plot.pdf rendered", png_scale * 72.0 / pdf_scale);
  ASSERT_EQ(run_command(cmd), 0);
  const ColourImage pdf = read_ppm_file("rendered.ppm");
  ASSERT_TRUE(pdf.ok());
  const int w = std::min(png.width, pdf.width), h = std::min(png.height, pdf.height);
  ASSERT_GT(w, 400);
  long both = 0, either = 0;
  for (int yy = 0; yy < h; ++yy) {
    for (int xx = 0; xx < w; ++xx) {
      const unsigned char *a = png.at(xx, yy);
      const bool ink_png = a[0] != 0 || a[1] != 0 || a[2] != 0;  // the raster's background is black
      const bool ink_pdf = !paper(pdf.at(xx, yy));
      both += ink_png && ink_pdf;
      either += ink_png || ink_pdf;
    }
  }
  ASSERT_GT(either, 0);
  EXPECT_GE(static_cast<double>(both) / either, 0.9) << both << " / " << either;
}

TEST_F(ColourRenderTest, MatrixRectanglesAndMesh) {
  pdfmod("OFF", "COMP");
  open_pdf();
  nobar();
  autres(3, 3);
  system();
  const std::vector<double> z = ramp(3, 3);
  // Marks in the content between the calls; counted once the file is written.
  std::vector<long> marks{output_mark(st_)};
  // One rectangle per point: 2 nx - 1 per row with two subdivisions.
  run([&] { crvmat(z.data(), 3, 3, 1, 1); });
  marks.push_back(output_mark(st_));
  run([&] { crvmat(z.data(), 3, 3, 2, 2); });
  marks.push_back(output_mark(st_));
  // A missing value skips its exact cell only and is counted.
  autres(0, 0);
  std::vector<double> holed = z;
  holed[4] = std::numeric_limits<double>::quiet_NaN();
  nancrv("ON");
  const int missing = st_->nan_point_count;
  run([&] { crvmat(holed.data(), 3, 3, 1, 1); });
  marks.push_back(output_mark(st_));
  EXPECT_EQ(st_->nan_point_count, missing + 1);
  // The mesh alone (ONLY) in its own colour, through the matrix points.
  nancrv("OFF");
  st_->surface_mesh_mode = 2;
  st_->mesh_colour_front = 3;
  run([&] { crvmat(z.data(), 3, 3, 1, 1); });
  marks.push_back(output_mark(st_));
  EXPECT_EQ(st_->current_colour, 255);
  int mesh[3];
  table_rgb(3, mesh);
  close();
  const std::string pdf = read_file("plot.pdf");
  const int rectangles[4] = {9, 25, 3, 0};
  for (int k = 0; k < 4; ++k) {
    const std::string part = pdf.substr(static_cast<size_t>(marks[k]), static_cast<size_t>(marks[k + 1] - marks[k]));
    EXPECT_EQ(count_occurrences(part, " re\n"), rectangles[k]) << k;
  }
  const int dpi = 150;
  const ColourImage image = render_pdf_colour("plot.pdf", dpi);
  ASSERT_TRUE(image.ok());
  EXPECT_LE(colour_distance(image.at(pixel_x(px(5), dpi), pixel_y(py(2.5), dpi)), mesh), 60);
  EXPECT_LE(colour_distance(image.at(pixel_x(px(7.5), dpi), pixel_y(py(5), dpi)), mesh), 60);
}

TEST_F(ColourRenderTest, QplclrWritesACompletePdf) {
  metafl("PDF");
  setfil("quick.pdf");
  filmod("DELE");
  const std::vector<double> z = ramp(20, 15);
  run([&] { qplclr(z.data(), 20, 15); });
  EXPECT_EQ(getlev(), 0);
  std::string out;
  EXPECT_EQ(run_command("qpdf --check quick.pdf", &out), 0) << out;
  // Refused matrices read nothing.
  output_.clear();
  run([] { qplclr(nullptr, 0, 5); });
  EXPECT_NE(output_.find("Warning 2: Incorrect parameter in qplclr!"), std::string::npos) << output_;
}

TEST_F(ColourRenderTest, PointCountsBeyondInt) {
  open("VIRT");
  nobar();
  autres(10000, 10000);
  system();
  // (10000 - 1) x 220000 + 1 points along x overflow an int product.
  const double z[4] = {0, 0, 10, 10};
  run([&] { crvmat(z, 2, 2, 220000, 1); });
  int w = 0, h = 0;
  getres(&w, &h);
  EXPECT_EQ(w, 2);
  EXPECT_EQ(output_.find("Warning"), std::string::npos) << output_;
}

// The colour bar's box as rendered: the pixels that are neither paper nor
// grey (the axis system is drawn in black).
TEST_F(ColourRenderTest, BarPlacement) {
  const int w = 85, s = 85, lz = 501;
  const struct {
    const char *position, *justification;
    int shift_x, shift_y;
    // Expected box in plot units: x range, y range (y downwards).
    double x1, x2, y1, y2;
  } cases[] = {
      {"FIXE", "STAR", 0, 0, kAxisX + kLength + s, kAxisX + kLength + s + w - 1, kAxisY - lz + 1, kAxisY},
      {"FIXE", "CENT", 40, 30, kAxisX + kLength + s + 40, kAxisX + kLength + s + w - 1 + 40,
       kAxisY - 30 - (kLength - lz) / 2 - lz + 1, kAxisY - 30 - (kLength - lz) / 2},
      {"TOP", "END", 0, 0, kAxisX + kLength - lz, kAxisX + kLength - 1, 0, 0},
      {"LEFT", "STAR", 200, 0, 0, 0, kAxisY - lz + 1, kAxisY},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.position) + " " + c.justification);
    open_pdf();
    posbar(c.position);
    jusbar(c.justification);
    vkxbar(c.shift_x);
    vkybar(c.shift_y);
    st_->axis_length[2] = lz;
    system();
    // The sides the table takes from the labels.
    const int top_space = axis_outer_space(st_, 2), left_space = axis_outer_space(st_, 3);
    close();
    const int dpi = 100;
    const ColourImage image = render_pdf_colour("plot.pdf", dpi);
    ASSERT_TRUE(image.ok());
    int bx1 = image.width, bx2 = -1, by1 = image.height, by2 = -1;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const unsigned char *p = image.at(x, y);
        if (paper(p) || std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) < 24) continue;
        bx1 = std::min(bx1, x), bx2 = std::max(bx2, x), by1 = std::min(by1, y), by2 = std::max(by2, y);
      }
    }
    double x1 = c.x1, x2 = c.x2, y1 = c.y1, y2 = c.y2;
    if (std::string(c.position) == "TOP") {
      y2 = kAxisY - kLength - s - top_space;
      y1 = y2 - w + 1;
    } else if (std::string(c.position) == "LEFT") {
      x1 = kAxisX + c.shift_x - left_space - w - s;
      x2 = x1 + w - 1;
    }
    // One pixel of tolerance and the PDF's unit at each end along the bar.
    EXPECT_NEAR(bx1, pixel_x(x1, dpi), 2);
    EXPECT_NEAR(bx2, pixel_x(x2, dpi), 2);
    EXPECT_NEAR(by1, pixel_y(y1, dpi), 2);
    EXPECT_NEAR(by2, pixel_y(y2, dpi), 2);
  }
}

// expzlb on a logarithmic bar: the colours cover only the given range
// inside the axis of whole exponents.
TEST_F(ColourRenderTest, ExtendedLogarithmicBar) {
  open_pdf();
  expzlb("BOTH");
  const int n = 601, nx = 1500, ny = 1600;
  run([&] { zaxlg(0.5, 5.5, 0.5, 1, n, "", 0, 0, nx, ny); });
  close();
  const int dpi = 100;
  const ColourImage image = render_pdf_colour("plot.pdf", dpi);
  ASSERT_TRUE(image.ok());
  const int column = pixel_x(nx + 42, dpi);
  int top = -1, bottom = -1;
  for (int row = 0; row < image.height; ++row) {
    if (paper(image.at(column, row))) continue;
    if (top < 0) top = row;
    bottom = row;
  }
  // 0.5 .. 5.5 of 0 .. 6: from 1/12 to 11/12 of the bar.
  EXPECT_NEAR(bottom, pixel_y(ny - (n - 1) / 12.0, dpi), 2);
  EXPECT_NEAR(top, pixel_y(ny - (n - 1) * 11 / 12.0, dpi), 2);
}

// nobgd drops points in the below colour only; PIXE sets single pixels on a
// raster and falls back to rectangles on PDF.
TEST_F(ColourRenderTest, BackgroundPointsAndPixelMode) {
  pdfmod("OFF", "COMP");
  open_pdf();
  nobar();
  setres(30, 30);
  system();
  const double x[3] = {2, 5, 8}, y[3] = {5, 5, 5}, z[3] = {-1, 5, 11};
  std::vector<long> marks{output_mark(st_)};
  nobgd();
  run([&] { curve3(x, y, z, 3); });
  marks.push_back(output_mark(st_));
  shdmod("PIXE", "CURV");
  run([&] { curve3(x, y, z, 3); });
  marks.push_back(output_mark(st_));
  close();
  const std::string pdf = read_file("plot.pdf");
  for (int k = 0; k < 2; ++k)
    EXPECT_EQ(count_occurrences(pdf.substr(static_cast<size_t>(marks[k]), static_cast<size_t>(marks[k + 1] - marks[k])),
                                " re\n"),
              2)
        << k;

  open("PNG", "plot.png");
  nobar();
  setres(30, 30);
  system();
  shdmod("PIXE", "CURV");
  const double s = st_->plot_to_pixel_scale;
  int want[3];
  table_rgb(nzposn(5), want);
  run([&] { curvx3(x, 5, z, 3); });
  close();
  const DecodedImage png = pil_decode("plot.png");
  ASSERT_TRUE(png.ok());
  const int cx = static_cast<int>(std::lround(px(5) * s)), cy = static_cast<int>(std::lround(py(5) * s));
  EXPECT_LE(colour_distance(png.at(cx, cy), want), 0);
  EXPECT_GT(colour_distance(png.at(cx + 3, cy), want), 40);
  EXPECT_GT(colour_distance(png.at(cx, cy + 3), want), 40);
}

// A colour range with its first index above the last: the bar keeps the
// caller's order and so has no rectangles, only its frame and axis.
TEST_F(ColourRenderTest, ReversedColourRangeBar) {
  pdfmod("OFF", "COMP");
  open_pdf();
  frmbar(2);
  std::vector<long> marks{output_mark(st_)};
  run([] { zaxis(0, 10, 0, 2, 500, "z", 0, 0, 1000, 1500); });
  marks.push_back(output_mark(st_));
  colran(200, 10);
  run([] { zaxis(0, 10, 0, 2, 500, "z", 0, 0, 1000, 1500); });
  marks.push_back(output_mark(st_));
  close();
  const std::string pdf = read_file("plot.pdf");
  const std::string normal = pdf.substr(static_cast<size_t>(marks[0]), static_cast<size_t>(marks[1] - marks[0]));
  const std::string reversed = pdf.substr(static_cast<size_t>(marks[1]), static_cast<size_t>(marks[2] - marks[1]));
  EXPECT_EQ(count_occurrences(normal, " re\n"), 254);
  EXPECT_EQ(count_occurrences(reversed, " re\n"), 0);
  // The frame and the axis are drawn all the same.
  EXPECT_GT(count_occurrences(reversed, " l\n"), 10);
}
