// Hidden surfaces seen by real consumers: two overlapping triangles of known
// colours drawn in the wrong order, under a z-buffer (PNG, and PDF with its
// white-masked page image over the vector drawing) and depth-sorted (SVG and
// PDF), and the switches and their warnings.
#include <string>

#include "kernel/kernel.h"
#include "raster/image_check.h"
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
