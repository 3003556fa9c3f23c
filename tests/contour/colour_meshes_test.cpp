// Colour-coded quadrilaterals and triangles read back by Pillow and qpdf:
// flat faces in the colour of their mean z, smooth faces with the colour
// index interpolated across them (bilinearly in a quadrilateral), the
// z-buffer a smooth call opens or borrows, the mesh and the refused calls.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "contour/colour_fixture.h"

namespace {

class ColourMeshTest : public ColourPlotTest {
 protected:
  static int distance(const unsigned char *got, const int want[3]) {
    int worst = 0;
    for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(got[c] - want[c]));
    return worst;
  }
};

// Two quadrilaterals side by side and three points that make no face.
const double kQx[11] = {1, 4, 4, 1, 5, 9, 9, 5, 2, 3, 2};
const double kQy[11] = {1, 1, 8, 8, 1, 1, 8, 8, 9, 9, 9.5};
const double kQz[11] = {0, 0, 10, 10, 1, 9, 3, 6, 5, 5, 5};

}  // namespace

TEST_F(ColourMeshTest, FlatFacesTakeTheColourOfTheirMeanZ) {
  open_png("flat.png");
  int first[3], second[3];
  table_rgb(nzposn(5.0), first);
  table_rgb(nzposn((1 + 9 + 3 + 6) / 4.0), second);
  run([] { crvqdr(kQx, kQy, kQz, 11); });
  const double tx[4] = {1, 9, 5, 5}, ty[4] = {1, 1, 9, 3}, tz[4] = {2, 8, 4, 0};
  const int i1[2] = {1, 1}, i2[2] = {2, 5}, i3[2] = {3, 3};
  int triangle[3];
  table_rgb(nzposn((2 + 8 + 4) / 3.0), triangle);
  close();
  DecodedImage im = pil_decode("flat.png");
  ASSERT_TRUE(im.ok());
  for (double y : {2.0, 4.5, 7.0}) {
    EXPECT_LE(distance(at(im, 2.5, y), first), 8) << y;
    EXPECT_LE(distance(at(im, 7.0, y), second), 8) << y;
  }
  // The leftover points 8..10 make no face: paper between them.
  const unsigned char *paper = im.at(0, 0);
  const unsigned char *left = at(im, 2.2, 9.2);
  EXPECT_TRUE(left[0] == paper[0] && left[1] == paper[1] && left[2] == paper[2]);
  // Triangles: a vertex number beyond the points skips its triangle with
  // one warning; the good one is drawn.
  output_.clear();
  open_png("tri.png");
  run([&] { crvtri(tx, ty, tz, 4, i1, i2, i3, 2); });
  close();
  EXPECT_NE(output_.find("Warning 2"), std::string::npos) << output_;
  im = pil_decode("tri.png");
  ASSERT_TRUE(im.ok());
  EXPECT_LE(distance(at(im, 5, 3.5), triangle), 8);
}

TEST_F(ColourMeshTest, SmoothFacesInterpolateTheIndicesOfTheirCorners) {
  struct Case {
    const char *what;
    bool quads;
  } cases[] = {{"crvqdr", true}, {"crvtri", false}};
  // A mesh of cells with known z at the corners: quadrilaterals of a 4 x 4
  // grid, and the same cells cut into triangles.
  std::vector<double> x, y, z;
  std::vector<int> i1, i2, i3;
  auto zf = [](double u, double v) { return 0.08 * u * u + 0.25 * v; };
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      const double u[4] = {1.0 + 2 * i, 3.0 + 2 * i, 3.0 + 2 * i, 1.0 + 2 * i};
      const double v[4] = {1.0 + 2 * j, 1.0 + 2 * j, 3.0 + 2 * j, 3.0 + 2 * j};
      for (int k = 0; k < 4; ++k) x.push_back(u[k]), y.push_back(v[k]), z.push_back(zf(u[k], v[k]));
      const int b = static_cast<int>(x.size()) - 3;  // 1-based number of the first corner
      i1.push_back(b), i2.push_back(b + 1), i3.push_back(b + 2);
      i1.push_back(b), i2.push_back(b + 2), i3.push_back(b + 3);
    }
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    open_png("smooth.png");
    run([] { shdmod("SMOO", "SURF"); });
    // The expected index at the cell centres (quadrilaterals: the mean of
    // the four corner indices) and at the triangle centroids (the mean of
    // three), before it is rounded to a table entry.
    std::vector<std::array<double, 2>> where;
    std::vector<double> want;
    for (size_t q = 0; q < x.size() / 4; ++q) {
      int idx[4];
      for (int k = 0; k < 4; ++k) idx[k] = nzposn(z[4 * q + k]);
      if (c.quads) {
        where.push_back({(x[4 * q] + x[4 * q + 1]) / 2, (y[4 * q] + y[4 * q + 3]) / 2});
        want.push_back((idx[0] + idx[1] + idx[2] + idx[3]) / 4.0);
        continue;
      }
      const int tri[2][3] = {{0, 1, 2}, {0, 2, 3}};
      for (const auto &t : tri) {
        where.push_back({(x[4 * q + t[0]] + x[4 * q + t[1]] + x[4 * q + t[2]]) / 3,
                         (y[4 * q + t[0]] + y[4 * q + t[1]] + y[4 * q + t[2]]) / 3});
        want.push_back((idx[t[0]] + idx[t[1]] + idx[t[2]]) / 3.0);
      }
    }
    run([&] {
      if (c.quads)
        crvqdr(x.data(), y.data(), z.data(), static_cast<int>(x.size()));
      else
        crvtri(x.data(), y.data(), z.data(), static_cast<int>(x.size()), i1.data(), i2.data(), i3.data(),
               static_cast<int>(i1.size()));
    });
    EXPECT_EQ(st_->zbuffer_active, 0);
    EXPECT_EQ(st_->zbuffer_depth_mode, 1);
    int table[256][3];
    for (int i = 0; i < 256; ++i) table_rgb(i, table[i]);
    close();
    const DecodedImage im = pil_decode("smooth.png");
    ASSERT_TRUE(im.ok());
    for (size_t k = 0; k < where.size(); ++k) {
      // The table entry below or above the interpolated index.
      const int *below = table[static_cast<int>(std::floor(want[k]))];
      const int *above = table[static_cast<int>(std::ceil(want[k]))];
      const unsigned char *got = at(im, where[k][0], where[k][1]);
      EXPECT_LE(std::min(distance(got, below), distance(got, above)), 8) << "face " << k;
    }
  }
}

TEST_F(ColourMeshTest, SmoothOutputNeedsAZBufferDeviceAndBorrowsTheCallers) {
  // SVG cannot take it: warning 40 and nothing drawn, not even the mesh.
  open("SVG", "smooth.svg");
  system();
  run([] {
    shdmod("SMOO", "SURF");
    surmsh("ON");
    crvqdr(kQx, kQy, kQz, 8);
  });
  close();
  EXPECT_NE(output_.find("Warning 40"), std::string::npos) << output_;
  EXPECT_EQ(read_file("smooth.svg").find("<path"), std::string::npos);
  // A caller's z-buffer receives the faces and stays open.
  open_png("borrowed.png");
  run([&] {
    shdmod("SMOO", "SURF");
    EXPECT_EQ(zbfini(), 0);
    crvqdr(kQx, kQy, kQz, 8);
  });
  EXPECT_EQ(st_->zbuffer_active, 1);
  run([] { zbffin(); });
  close();
  // In a 3D system: warning 35.
  output_.clear();
  open("PNG", "three.png");
  run([] {
    graf3d(0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1);
    crvqdr(kQx, kQy, kQz, 8);
  });
  close();
  EXPECT_NE(output_.find("Warning 35"), std::string::npos) << output_;
}

TEST_F(ColourMeshTest, MeshOnlyOutlinesTheFacesWithoutAPageImage) {
  for (const char *mesh : {"OFF", "ONLY"}) {
    SCOPED_TRACE(mesh);
    open("PDF", "mesh.pdf");
    system();
    run([&] {
      shdmod("SMOO", "SURF");
      surmsh(mesh);
      crvqdr(kQx, kQy, kQz, 8);
    });
    close();
    ASSERT_EQ(run_command("qpdf --check mesh.pdf"), 0);
    std::string text;
    ASSERT_EQ(run_command("qpdf --qdf --object-streams=disable mesh.pdf -", &text), 0);
    const bool image = text.find("/Subtype /Image") != std::string::npos;
    EXPECT_EQ(image, std::string(mesh) == "OFF");
  }
}
