// Hidden surfaces seen by real consumers: overlapping triangles of known
// colours drawn in the wrong order, under a z-buffer (PNG, and PDF with its
// white-masked page image over the vector drawing) and depth-sorted (SVG and
// PDF); the raster z-buffer against the PDF page image of the same scene,
// and the Gouraud colour at a triangle's centroid.
#include <cmath>
#include <string>

#include "kernel/kernel.h"
#include "raster/image_check.h"
#include "raster/raster_render.h"
#include "scene3d/scene3d.h"
#include "scene3d/scene_fixture.h"

namespace {

struct Counts {
  int red = 0, green = 0, white = 0, dark = 0;
};

// The colours of the pixels, without a border of the given width.
template <typename At>
Counts count_colours(int w, int h, At at, int border = 0) {
  Counts c;
  for (int y = border; y < h - border; ++y)
    for (int x = border; x < w - border; ++x) {
      const unsigned char *p = at(x, y);
      c.red += p[0] > 200 && p[1] < 60 && p[2] < 60;
      c.green += p[1] > 200 && p[0] < 60 && p[2] < 60;
      c.white += p[0] > 240 && p[1] > 240 && p[2] > 240;
      c.dark += p[0] < 100 && p[1] < 100 && p[2] < 100;
    }
  return c;
}

Counts count_image(const DecodedImage &im) {
  return count_colours(im.width, im.height, [&](int x, int y) { return im.at(x, y); });
}

Counts count_image(const ColourImage &im, int border = 0) {
  return count_colours(im.width, im.height, [&](int x, int y) { return im.at(x, y); }, border);
}

class HiddenSurfacesTest : public SceneTest {
 protected:
  // A red square of two triangles at z = 0.55, near the eye (which looks
  // down), over a small green triangle at z = 0.45 that it covers; the near
  // faces first or last; with zbftri or with tria3d in the current colour.
  static void triangles(bool zbuffer, bool near_first) {
    const double sx[2][3] = {{0.05, 0.95, 0.05}, {0.95, 0.95, 0.05}};
    const double sy[2][3] = {{0.05, 0.05, 0.95}, {0.05, 0.95, 0.95}};
    const double tx[3] = {0.4, 0.6, 0.4}, ty[3] = {0.4, 0.4, 0.6};
    const double zn[3] = {0.55, 0.55, 0.55}, zf[3] = {0.45, 0.45, 0.45};
    const int red = intrgb(1, 0, 0), green = intrgb(0, 1, 0);
    auto face = [&](const double *x, const double *y, const double *z, int c) {
      if (zbuffer) {
        const int colours[3] = {c, c, c};
        zbftri(x, y, z, colours);
      } else {
        setrgb(c == red ? 1 : 0, c == red ? 0 : 1, 0);
        tria3d(x, y, z);
      }
    };
    for (int k = 0; k < 2; ++k) {
      if ((k == 0) == near_first) {
        face(sx[0], sy[0], zn, red);
        face(sx[1], sy[1], zn, red);
      } else {
        face(tx, ty, zf, green);
      }
    }
  }
};

TEST_F(HiddenSurfacesTest, ZBufferHidesTheFarTriangleInPng) {
  for (int mode = 0; mode < 3; ++mode) {
    SCOPED_TRACE(mode);
    const std::string file = "zb" + std::to_string(mode) + ".png";
    open_scene("PNG", file.c_str());
    run([&] {
      if (mode == 2) zbfmod("OFF");
      EXPECT_EQ(zbfini(), 0);
      triangles(true, mode != 1);
      zbffin();
    });
    close();
    const DecodedImage im = pil_decode(file);
    ASSERT_TRUE(im.ok());
    const Counts c = count_image(im);
    EXPECT_GT(c.red, 1000);
    // Without the depth test the far triangle, drawn last, wins.
    if (mode == 2)
      EXPECT_GT(c.green, 100);
    else
      EXPECT_EQ(c.green, 0);
  }
}

TEST_F(HiddenSurfacesTest, PdfPageImageIsMaskedOverTheVectorDrawing) {
  open_scene("PDF", "zb.pdf");
  run([] {
    // A dark page under everything: it must show through every pure white
    // pixel of the page image.
    recfll(0, 0, 2969, 2099, intrgb(0.2, 0.2, 0.2));
    EXPECT_EQ(zbfini(), 0);
    triangles(true, false);
    zbffin();
  });
  close();
  ASSERT_EQ(run_command("qpdf --check zb.pdf"), 0);
  EXPECT_NE(read_file("zb.pdf").find("/Mask [255 255 255 255 255 255]"), std::string::npos);
  const ColourImage im = render_pdf_colour("zb.pdf", 50);
  ASSERT_TRUE(im.ok());
  // The last row and column of the page lie beyond the dark rectangle.
  const Counts c = count_image(im, 2);
  EXPECT_GT(c.red, 1000);
  EXPECT_EQ(c.green, 0);
  EXPECT_EQ(c.white, 0);
}

TEST_F(HiddenSurfacesTest, DepthSortFillsBackToFrontOnVectorFormats) {
  for (const char *format : {"SVG", "PDF"}) {
    SCOPED_TRACE(format);
    const std::string file = std::string("ds.") + (format[0] == 'S' ? "svg" : "pdf");
    open_scene(format, file.c_str());
    run([] {
      EXPECT_EQ(dbfini(), 0);
      triangles(false, true);
      dbffin();
    });
    close();
    ColourImage im;
    if (format[0] == 'S') {
      ASSERT_EQ(run_command("rsvg-convert -o ds.png ds.svg"), 0);
      const DecodedImage d = pil_decode("ds.png");
      ASSERT_TRUE(d.ok());
      const Counts c = count_image(d);
      EXPECT_GT(c.red, 1000);
      EXPECT_EQ(c.green, 0);
    } else {
      im = render_pdf_colour(file, 50);
      ASSERT_TRUE(im.ok());
      const Counts c = count_image(im);
      EXPECT_GT(c.red, 1000);
      EXPECT_EQ(c.green, 0);
    }
  }
}

}  // namespace

namespace {

// A z-buffered scene on the raster and in PDF at one plot unit per raster
// pixel: a blue triangle half hidden by a nearer Gouraud triangle.
void zbuffer_scene(GlobalState *, bool) {
  axspos(40, 280);
  axslen(320, 260);
  axis3d(2, 2, 2);
  nograf();
  graf3d(0, 1, 0, 0.2, 0, 1, 0, 0.2, 0, 1, 0, 0.2);
  zbfscl(10);
  zbfini();
  const double x[3] = {0.05, 0.95, 0.05}, y[3] = {0.05, 0.05, 0.95}, zf[3] = {0.3, 0.3, 0.3};
  const int blue[3] = {intrgb(0, 0, 1), intrgb(0, 0, 1), intrgb(0, 0, 1)};
  zbftri(x, y, zf, blue);
  const double xn[3] = {0.3, 0.95, 0.95}, yn[3] = {0.3, 0.3, 0.95}, zn[3] = {0.7, 0.7, 0.7};
  const int rgb[3] = {intrgb(1, 0, 0), intrgb(0, 1, 0), intrgb(0, 0, 1)};
  zbftri(xn, yn, zn, rgb);
  zbffin();
  endgrf();
}

TEST_F(HiddenSurfacesTest, RasterZBufferMatchesThePdfPageImage) {
  InkMask raster;
  const double iou = raster_pdf_iou(400, 300, zbuffer_scene, &raster);
  EXPECT_GE(iou, 0.9);
  EXPECT_GT(raster.count(), 5000);
}

TEST_F(HiddenSurfacesTest, GouraudColourAtTheCentroidIsTheMeanOfTheCorners) {
  GlobalState *st = open_virtual_raster(400, 300);
  ASSERT_NE(st, nullptr);
  run([] {
    axspos(40, 280);
    axslen(320, 260);
    axis3d(2, 2, 2);
    nograf();
    graf3d(0, 1, 0, 0.2, 0, 1, 0, 0.2, 0, 1, 0, 0.2);
    zbfini();
    const double x[3] = {0.05, 0.95, 0.05}, y[3] = {0.05, 0.05, 0.95}, z[3] = {0.5, 0.5, 0.5};
    const int rgb[3] = {intrgb(1, 0, 0), intrgb(0, 1, 0), intrgb(0, 0, 1)};
    zbftri(x, y, z, rgb);
  });
  // The centroid of the drawn pixels is the centroid of the projected triangle.
  const std::vector<unsigned char> px = raster_pixels(st);
  double sx = 0, sy = 0;
  int n = 0;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x) {
      const unsigned char *p = &px[(static_cast<size_t>(y) * 400 + x) * 3];
      if (p[0] | p[1] | p[2]) {
        sx += x;
        sy += y;
        ++n;
      }
    }
  ASSERT_GT(n, 3000);
  const unsigned char *c =
      &px[(static_cast<size_t>(std::lround(sy / n)) * 400 + static_cast<size_t>(std::lround(sx / n))) * 3];
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(c[k], 85, 3) << k;
  run([] { zbffin(); });
  close_plot();
}

}  // namespace
