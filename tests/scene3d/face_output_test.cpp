// The 3D face output and the hidden-surface switches: clipping and its
// vertex room, the depth-sort store and flush with its outlines, the line
// and point mesh modes, the warnings of the exported switches, the page
// image size, single triangles and lines, and kelfin with open collections.
#include <cmath>
#include <string>

#include "kernel/kernel.h"
#include "raster/image_check.h"
#include "raster/raster_render.h"
#include "scene3d/face_output.h"
#include "scene3d/scene3d.h"
#include "scene3d/scene_fixture.h"
#include "support/gkskel_reader.h"

namespace {

class FaceOutputTest : public SceneTest {
 protected:
  // The number of draws made in colour index c.
  static int draws_in_colour(const Metafile &m, int c) {
    int colour = -1, n = 0;
    for (const MetafileOp &op : m.ops) {
      if (op.kind == 'C') colour = op.colour;
      n += op.kind == 'D' && colour == c;
    }
    return n;
  }
  int stored_faces() {
    int mode = 3, count = 0, error = 0;
    dsort_list_control(st_, &mode, &count, &error);
    return count;
  }
  // Face i of the collection from its far end.
  int stored_vertices(int i, int *fill = nullptr, int *outline = nullptr) {
    double x[kFaceCapacity], y[kFaceCapacity];
    int f = 0, o = 0, n = 0;
    dsort_get_polygon(st_, x, y, &i, &f, &o, &n);
    if (fill) *fill = f;
    if (outline) *outline = o;
    return n;
  }
};

TEST_F(FaceOutputTest, ClippingByModeAndTheRoomOfClippedFaces) {
  open_scene("GKSK", "faces.met");
  struct Case {
    int clip_mode;
    double x[3], y[3], z[3];
    int stored;  // vertices stored, 0 for none
  };
  const Case cases[] = {
      // Touching the box faces exactly: not clipped.
      {0, {-1, 1, -1}, {-1, -1, 1}, {1, 1, 1}, 3},
      // Partly outside: cut to the box (a quadrilateral).
      {0, {-0.5, 1.5, -0.5}, {-0.5, -0.5, 0.5}, {0, 0, 0}, 4},
      // Corners cut off by one box face each, and by two: nine vertices,
      // more than the eight of old.
      {0, {1.2, -0.6, -0.6}, {-0.6, 1.2, -0.6}, {-0.6, -0.6, 1.2}, 6},
      {0, {1.5, 0, -1.5}, {-1.5, 1.5, 0}, {0, -1.5, 1.5}, 9},
      // The view volume: a face reaching behind the eye is dropped whole.
      {1, {0, 0, 0}, {0, 0, 0.5}, {0, 50, 0}, 0},
      {2, {-0.5, 1.5, -0.5}, {-0.5, -0.5, 0.5}, {0, 0, 0}, 3},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.stored);
    ASSERT_EQ(dbfini(), 0);
    st_->clip_mode_3d = c.clip_mode;
    double x[3] = {c.x[0], c.x[1], c.x[2]}, y[3] = {c.y[0], c.y[1], c.y[2]}, z[3] = {c.z[0], c.z[1], c.z[2]};
    draw_polygon_3d(st_, x, y, z, nullptr, nullptr, nullptr, 3, 1);
    EXPECT_EQ(x[1], c.x[1]);  // the caller's arrays are left alone
    if (c.stored == 0) {
      EXPECT_EQ(stored_faces(), 0);
    } else {
      ASSERT_EQ(stored_faces(), 1);
      EXPECT_EQ(stored_vertices(0), c.stored);
    }
    run([] { dbffin(); });
  }
}

TEST_F(FaceOutputTest, DepthSortStoresMeanDepthAndFlushesFarFirstWithItsOutlines) {
  open_scene("GKSK", "faces.met");
  run([] {
    surmsh("ON");
    mshclr(3);
    EXPECT_EQ(dbfini(), 0);
  });
  double x[3] = {-0.5, 0.5, -0.5}, y[3] = {-0.5, -0.5, 0.5};
  double zn[3] = {0.5, 0.5, 0.5}, zf[3] = {-0.5, -0.5, -0.5};
  st_->mesh_colour_front = 3;
  draw_polygon_3d(st_, x, y, zn, nullptr, nullptr, nullptr, 3, 5);  // near
  draw_polygon_3d(st_, x, y, zf, nullptr, nullptr, nullptr, 3, 6);  // far
  draw_polygon_3d(st_, x, y, zf, nullptr, nullptr, nullptr, 3, 7);  // far again, stored later
  // A face of the filled contours on 3D surfaces: only its edge 2.
  st_->mesh_edge_only = 2;
  draw_polygon_3d(st_, x, y, zn, nullptr, nullptr, nullptr, 3, 8);
  st_->mesh_edge_only = 0;
  int sort = 2, count = 0, error = 0;
  dsort_list_control(st_, &sort, &count, &error);
  int fill[4], outline[4];
  for (int i = 0; i < 4; ++i) ASSERT_EQ(stored_vertices(i, &fill[i], &outline[i]), 3);
  // Far first, equal keys in storing order; near faces last.
  EXPECT_EQ(fill[0], 6);
  EXPECT_EQ(fill[1], 7);
  EXPECT_EQ(fill[2], 5);
  EXPECT_EQ(fill[3], 8);
  EXPECT_EQ(outline[0], 3);
  EXPECT_EQ(outline[3], 2);
  EXPECT_TRUE(dsort_outline_is_edge(st_, 3));
  EXPECT_FALSE(dsort_outline_is_edge(st_, 0));
  run([] { dbffin(); });
  EXPECT_EQ(st_->depth_sort_list, nullptr);
  close();
  // Three whole outlines and one edge in the mesh colour.
  const Metafile m = read_gkskel(read_file("faces.met"), 2969, 2099);
  EXPECT_EQ(draws_in_colour(m, 3), 3 * 3 + 1);
}

TEST_F(FaceOutputTest, LineAndPointModesDrawAtOnceEvenWhileCollecting) {
  open_scene("GKSK", "faces.met");
  run([] { EXPECT_EQ(dbfini(), 0); });
  const double x[3] = {-0.5, 0.5, -0.5}, y[3] = {-0.5, -0.5, 0.5}, z[3] = {0, 0, 0};
  st_->surface_mesh_mode = 1;
  draw_polygon_edges_3d(st_, x, y, z, 3, 4);  // collected faces get no edges now
  st_->surface_mesh_mode = 3;
  draw_polygon_edges_3d(st_, x, y, z, 3, 4);
  st_->surface_mesh_mode = 4;
  st_->symbol_size = 35;
  const int colours[1] = {9};
  draw_points_3d(st_, x, y, z, colours, 1);
  flush_polyline(st_);
  run([] { dbffin(); });
  close();
  const Metafile m = read_gkskel(read_file("faces.met"), 2969, 2099);
  EXPECT_EQ(draws_in_colour(m, 4), 3);
  // The cross of symbol size 35: two strokes 14 plot units long.
  std::vector<double> lengths;
  int colour = -1;
  double px = 0, py = 0;
  for (const MetafileOp &op : m.ops) {
    if (op.kind == 'C') colour = op.colour;
    if (op.kind == 'D' && colour == 9) lengths.push_back(std::hypot(op.x - px, op.y - py));
    if (op.kind != 'C') {
      px = op.x;
      py = op.y;
    }
  }
  ASSERT_EQ(lengths.size(), 2u);
  EXPECT_NEAR(lengths[0], 14, 1.01);
  EXPECT_NEAR(lengths[1], 14, 1.01);
}

TEST_F(FaceOutputTest, SwitchesAndTheirWarnings) {
  struct Case {
    const char *format;
    int result;
  };
  for (const Case &c : {Case{"SVG", 1}, Case{"CGM", 1}, Case{"PDF", 0}, Case{"PNG", 0}}) {
    SCOPED_TRACE(c.format);
    open_scene(c.format, (std::string("sw.") + c.format).c_str());
    int result = -1;
    const std::string out = capture_stdout([&] { result = zbfini(); });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(out.find("Warning 40") != std::string::npos, c.result == 1);
    if (result == 0) {
      EXPECT_NE(capture_stdout([&] { result = zbfini(); }).find("Warning 120"), std::string::npos);
      EXPECT_EQ(result, 1);
      run([] { zbffin(); });
    }
    close();
  }
  open_scene("PNG", "sw2.png");
  EXPECT_NE(capture_stdout([] { zbffin(); }).find("Warning 115"), std::string::npos);
  EXPECT_NE(capture_stdout([] { zbfres(); }).find("Warning 115"), std::string::npos);
  EXPECT_NE(capture_stdout([] { zbfers(); }).find("Warning 115"), std::string::npos);
  run([] { zbfmod("OFF"); });
  EXPECT_EQ(capture_stdout([] { zbfres(); }).find("Warning"), std::string::npos);
  EXPECT_NE(capture_stdout([] { zbfmod("HALF"); }).find("Warning 2"), std::string::npos);
  EXPECT_EQ(st_->zbuffer_depth_mode, 0);
  EXPECT_NE(capture_stdout([] { zbfscl(0.5); }).find("Warning 2"), std::string::npos);
  EXPECT_EQ(st_->zbuffer_resolution_factor, 1.5);
  run([] { zbfscl(10.0); });
  EXPECT_EQ(st_->zbuffer_resolution_factor, 10.0);
  EXPECT_NE(capture_stdout([] { dbffin(); }).find("Warning 115"), std::string::npos);
  int result = -1;
  run([&] { result = dbfini(); });
  EXPECT_EQ(result, 0);
  EXPECT_NE(capture_stdout([&] { result = dbfini(); }).find("Warning 120"), std::string::npos);
  EXPECT_EQ(result, 1);
  run([] { dbffin(); });
  // With dbfmod OFF the pair still works and no list is made.
  run([&] {
    dbfmod("OFF");
    result = dbfini();
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(st_->depth_sort_active, 1);
  EXPECT_EQ(st_->depth_sort_list, nullptr);
  EXPECT_EQ(capture_stdout([] { dbffin(); }).find("Warning"), std::string::npos);
  EXPECT_EQ(st_->depth_sort_active, 0);
  // A capacity beyond the list's range: warning 53, no collection.
  run([] { dbfmod("ON"); });
  int error = 0;
  EXPECT_NE(capture_stdout([&] { dsort_control(st_, 0, int64_t{3} << 31, &error); }).find("Warning 53"),
            std::string::npos);
  EXPECT_EQ(error, 1);
  EXPECT_EQ(st_->depth_sort_active, 0);
  // Faces stored before dbfmod("OFF") are still drawn at the end.
  run([] {
    const double x[3] = {0.1, 0.9, 0.1}, y[3] = {0.1, 0.1, 0.9}, z[3] = {0.5, 0.5, 0.5};
    EXPECT_EQ(dbfini(), 0);
    setrgb(1, 0, 0);
    tria3d(x, y, z);
    dbfmod("OFF");
    dbffin();
  });
  EXPECT_EQ(st_->depth_sort_list, nullptr);
  int red = 0;
  const std::vector<unsigned char> px = raster_pixels(st_);
  for (size_t i = 0; i < px.size(); i += 3) red += px[i] == 255 && px[i + 1] == 0;
  EXPECT_GT(red, 1000);
  EXPECT_EQ(capture_stdout([] { zbfini(); }).find("Warning"), std::string::npos);
}

TEST_F(FaceOutputTest, PdfPageImageSizeFollowsTheResolutionFactor) {
  for (double factor : {1.5, 10.0}) {
    SCOPED_TRACE(factor);
    open_scene("PDF", "size.pdf");
    const int w0 = st_->window_width_pixels, h0 = st_->window_height_pixels;
    run([&] {
      zbfscl(factor);
      EXPECT_EQ(zbfini(), 0);
    });
    const double s = st_->plot_to_pixel_scale;
    EXPECT_EQ(st_->window_width_pixels, static_cast<int>(s * factor * st_->page_width + 0.5));
    EXPECT_EQ(st_->window_height_pixels, static_cast<int>(s * factor * st_->page_height + 0.5));
    EXPECT_EQ(st_->output_record->area_width, st_->window_width_pixels);
    EXPECT_EQ(st_->zbuffer_image_scale, factor);
    run([] { zbffin(); });
    EXPECT_EQ(st_->window_width_pixels, w0);
    EXPECT_EQ(st_->window_height_pixels, h0);
    EXPECT_EQ(st_->zbuffer_image_scale, 1.0);
    close();
  }
}

TEST_F(FaceOutputTest, KelfinEndsAnOpenCollectionAndAnOpenZBuffer) {
  const double x[3] = {0.1, 0.9, 0.1}, y[3] = {0.1, 0.1, 0.9}, z[3] = {0.5, 0.5, 0.5};
  // PDF: a collection and a z-buffer open at once (the z-buffer gets the faces).
  open_scene("PDF", "open.pdf");
  run([&] {
    EXPECT_EQ(dbfini(), 0);
    setrgb(1, 0, 0);
    tria3d(x, y, z);
    EXPECT_EQ(zbfini(), 0);
    const double x2[3] = {0.5, 0.9, 0.5}, y2[3] = {0.5, 0.5, 0.9}, z2[3] = {0.9, 0.9, 0.9};
    const int green[3] = {intrgb(0, 1, 0), intrgb(0, 1, 0), intrgb(0, 1, 0)};
    zbftri(x2, y2, z2, green);
  });
  close();
  EXPECT_EQ(st_->zbuffer_active, 0);
  EXPECT_EQ(st_->depth_sort_active, 0);
  EXPECT_EQ(run_command("qpdf --check open.pdf"), 0);
  open_scene("PNG", "open.png");
  run([&] {
    EXPECT_EQ(zbfini(), 0);
    const int c[3] = {intrgb(1, 0, 0), intrgb(1, 0, 0), intrgb(1, 0, 0)};
    zbftri(x, y, z, c);
  });
  close();
  EXPECT_EQ(run_command("pngcheck -q open.png"), 0);
  const DecodedImage im = pil_decode("open.png");
  ASSERT_TRUE(im.ok());
  int red = 0;
  for (int yy = 0; yy < im.height; ++yy)
    for (int xx = 0; xx < im.width; ++xx) red += im.at(xx, yy)[0] == 255 && im.at(xx, yy)[1] == 0;
  EXPECT_GT(red, 1000);
  const ColourImage page = render_pdf_colour("open.pdf", 30);
  ASSERT_TRUE(page.ok());
  int page_red = 0, page_green = 0;
  for (int yy = 0; yy < page.height; ++yy)
    for (int xx = 0; xx < page.width; ++xx) {
      const unsigned char *p = page.at(xx, yy);
      page_red += p[0] > 200 && p[1] < 60 && p[2] < 60;
      page_green += p[1] > 200 && p[0] < 60 && p[2] < 60;
    }
  EXPECT_GT(page_red, 200);
  EXPECT_GT(page_green, 20);
}

TEST_F(FaceOutputTest, SingleTrianglesAndLines) {
  open_scene("PNG", "single.png");
  const double x[3] = {0.1, 0.9, 0.1}, y[3] = {0.1, 0.1, 0.9}, z[3] = {0.5, 0.5, 0.5};
  const double xr[3] = {0.1, 0.1, 0.9}, yr[3] = {0.1, 0.9, 0.1};
  int c[3] = {1, 1, 1};
  EXPECT_NE(capture_stdout([&] { zbftri(x, y, z, c); }).find("Warning 115"), std::string::npos);
  EXPECT_NE(capture_stdout([] { zbflin(0, 0, 0, 1, 1, 1); }).find("Warning 115"), std::string::npos);
  // Culling: a triangle turned away from the eye (clockwise seen from
  // above) is skipped in cull mode 1, drawn in mode 0.
  run([] { EXPECT_EQ(dbfini(), 0); });
  st_->cull_mode = 1;
  run([&] { tria3d(xr, yr, z); });
  EXPECT_EQ(stored_faces(), 0);
  st_->cull_mode = 0;
  run([&] { tria3d(xr, yr, z); });
  EXPECT_EQ(stored_faces(), 1);
  // Mesh mode LINE: edges at once, nothing stored.
  run([&] {
    surmsh("LINE");
    tria3d(x, y, z);
    surmsh("OFF");
    dbffin();
  });
  // A line lying on a face already drawn stays visible.
  run([&] {
    EXPECT_EQ(zbfini(), 0);
    const int red[3] = {intrgb(1, 0, 0), intrgb(1, 0, 0), intrgb(1, 0, 0)};
    zbftri(x, y, z, red);
    setrgb(0, 0, 1);
    zbflin(0.2, 0.2, 0.5, 0.6, 0.3, 0.5);
  });
  int blue = 0;
  {
    const std::vector<unsigned char> px = raster_pixels(st_);
    for (size_t i = 0; i < px.size(); i += 3) blue += px[i] == 0 && px[i + 1] == 0 && px[i + 2] == 255;
  }
  EXPECT_GT(blue, 20);
  // triflc inside the user's z-buffer leaves it open; seven points are two
  // triangles and a point ignored.
  const double tx[7] = {10, 200, 10, 300, 500, 300, 999}, ty[7] = {10, 10, 200, 10, 10, 200, 999};
  const int tc[7] = {3, 3, 3, 4, 4, 4, 5};
  run([&] { triflc(tx, ty, tc, 7); });
  EXPECT_EQ(st_->zbuffer_active, 1);
  EXPECT_EQ(st_->zbuffer_colour_plot, 0);
  run([] { zbffin(); });
  close();
  open_scene("SVG", "single.svg");
  EXPECT_NE(capture_stdout([&] { triflc(tx, ty, tc, 7); }).find("Warning 40"), std::string::npos);
}

TEST_F(FaceOutputTest, TriflcOpensItsOwnZBufferWithoutDepth) {
  GlobalState *st = open_virtual_raster(400, 300);
  ASSERT_NE(st, nullptr);
  const double tx[7] = {10, 200, 10, 250, 390, 250, 999}, ty[7] = {10, 10, 200, 10, 10, 200, 999};
  const int red = intrgb(1, 0, 0), green = intrgb(0, 1, 0);
  const int tc[7] = {red, red, red, green, green, green, red};
  run([&] { triflc(tx, ty, tc, 7); });
  EXPECT_EQ(st->zbuffer_active, 0);
  EXPECT_EQ(st->zbuffer_depth_mode, 1);
  EXPECT_EQ(st->output_record->zbuffer, nullptr);
  const std::vector<unsigned char> px = raster_pixels(st);
  auto at = [&](int x, int y) { return &px[(static_cast<size_t>(y) * 400 + x) * 3]; };
  EXPECT_EQ(at(50, 50)[0], 255);
  EXPECT_EQ(at(300, 50)[1], 255);
  EXPECT_EQ(at(380, 290)[0] | at(380, 290)[1], 0);
  close_plot();
}

}  // namespace
