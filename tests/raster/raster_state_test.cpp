// The raster's state and lifecycle: opening, sizes, the fresh fill, the
// bounding box, cropping, colours, the palette search and the move/draw
// buffer, and the raster devices at kelini.
#include <cstring>

#include "raster/raster_render.h"
#include "screen/screen.h"

namespace {

class RasterStateTest : public RasterTest {
 protected:
  // An indexed (or true-colour) raster of w x h pixels.
  OutputRecord *open(int w, int h, bool true_colour = false) {
    st = open_virtual_raster(w, h, true_colour);
    return st ? st->output_record : nullptr;
  }
  uint8_t index_at(int x, int y) const {
    const OutputRecord *r = st->output_record;
    return r->current_raster[static_cast<size_t>(y) * r->row_bytes + x];
  }
  GlobalState *st = nullptr;
};

}  // namespace

TEST_F(RasterStateTest, DefaultWindowSizeFollowsThePageShape) {
  struct Case {
    int page_w, page_h, w, h;
  } cases[] = {{2100, 2970, 603, 853}, {1000, 1000, 603, 853}, {2970, 2100, 853, 603}};
  metafl("VIRT");
  for (const Case &c : cases) {
    GlobalState *s = current_global_state();
    int pw = c.page_w, ph = c.page_h, ww = 1, wh = 1, gm = 0, bg = 0, error = -1;
    ras_open(s, &pw, &ph, &ww, &wh, &gm, &bg, 1, &error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(ww, c.w);
    EXPECT_EQ(wh, c.h);
    EXPECT_EQ(s->output_record->area_width, c.w);
    EXPECT_EQ(s->output_record->row_bytes, 4 * c.w);
    EXPECT_EQ(s->output_record->clip_x2, c.w - 1);
    EXPECT_EQ(s->output_record->clip_y2, c.h - 1);
    ras_free(s);
    EXPECT_EQ(s->output_record->main_raster, nullptr);
    EXPECT_EQ(s->output_record->current_raster, nullptr);
  }
}

TEST_F(RasterStateTest, FreshRasterIsWhiteOnlyOnAWhiteTrueColourPage) {
  metafl("VIRT");
  GlobalState *s = current_global_state();
  for (int tc = 0; tc < 2; ++tc) {
    for (int bg : {0, 2}) {
      int pw = 10, ph = 10, ww = 3, wh = 2, gm = 2, error = -1;
      ras_open(s, &pw, &ph, &ww, &wh, &gm, &bg, tc, &error);
      ASSERT_EQ(error, 0);
      const OutputRecord *r = s->output_record;
      const int n = ww * wh * (tc ? 4 : 1);
      for (int i = 0; i < n; ++i) {
        const int want = tc && bg == 2 ? (i % 4 == 3 ? 0 : 255) : 0;
        ASSERT_EQ(r->main_raster[i], want) << "true colour " << tc << " background " << bg << " byte " << i;
      }
      ras_free(s);
    }
  }
}

// The size is a product of caller-set numbers: it is taken in 64 bits, and a
// raster beyond the 32-bit range (or without pixels) is refused at kelini
// with warning 53, leaving no plot open.
TEST_F(RasterStateTest, TooLargeARasterIsRefusedWithWarning53) {
  struct Case {
    int w, h;
  } cases[] = {{70000, 70000}, {2147483647, 2}, {40000, 20000}, {0, 100}, {100, -5}};
  for (const Case &c : cases) {
    metafl("VIRT");
    GlobalState *s = current_global_state();
    s->window_geometry_mode = 2;
    s->requested_window_width = c.w;
    s->requested_window_height = c.h;
    s->raster_colour_format = 1;
    std::string out = capture_stdout([] { kelini(); });
    EXPECT_EQ(s->level, 0) << c.w << " x " << c.h;
    EXPECT_NE(out.find("Warning 53:"), std::string::npos) << out;
    EXPECT_TRUE(s->output_record == nullptr || s->output_record->main_raster == nullptr);
  }
}

TEST_F(RasterStateTest, EveryRasterFormatOpensTheRaster) {
  ASSERT_NE(open(20, 10), nullptr);
  EXPECT_EQ(st->output_record->is_screen, 0);
  EXPECT_EQ(st->output_record->draw_target, 1);
  close_plot();
  EXPECT_EQ(st->output_record->main_raster, nullptr);
  for (const char *format : {"TIFF", "PNG", "PPM", "BMP", "GIF"}) {
    metafl(format);
    capture_stdout([] { kelini(); });
    EXPECT_EQ(getlev(), 1) << format;
    EXPECT_NE(st->output_record->main_raster, nullptr) << format;
    close_plot();
  }
}

TEST_F(RasterStateTest, BoundingBoxOfTheDrawing) {
  OutputRecord *r = open(20, 12, true);
  ASSERT_NE(r, nullptr);
  int x0, y0, x1, y1;
  ras_bounding_box(st, &x0, &y0, &x1, &y1);
  EXPECT_EQ(x0, 20);
  EXPECT_EQ(y0, 12);
  EXPECT_EQ(x1, -1);
  EXPECT_EQ(y1, -1);
  // Alpha alone does not count.
  r->main_raster[(3 * 20 + 4) * 4 + 3] = 200;
  ras_bounding_box(st, &x0, &y0, &x1, &y1);
  EXPECT_EQ(x1, -1);
  r->main_raster[(7 * 20 + 5) * 4 + 1] = 9;
  ras_bounding_box(st, &x0, &y0, &x1, &y1);
  EXPECT_EQ(x0, 5);
  EXPECT_EQ(y0, 7);
  EXPECT_EQ(x1, 5);
  EXPECT_EQ(y1, 7);
  r->main_raster[(2 * 20 + 9) * 4 + 2] = 1;
  r->main_raster[(10 * 20 + 1) * 4 + 0] = 1;
  ras_bounding_box(st, &x0, &y0, &x1, &y1);
  EXPECT_EQ(x0, 1);
  EXPECT_EQ(y0, 2);
  EXPECT_EQ(x1, 9);
  EXPECT_EQ(y1, 10);
}

TEST_F(RasterStateTest, CropKeepsASubRectangleOfAtLeastOnePixel) {
  OutputRecord *r = open(10, 8);
  ASSERT_NE(r, nullptr);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 10; ++x) r->main_raster[y * 10 + x] = static_cast<uint8_t>(10 * y + x);
  struct Case {
    int x, y, w, h, status;
  } refused[] = {{4, 0, 7, 8, -3}, {0, 3, 10, 6, -3}, {-1, 0, 2, 2, -3}, {10, 0, 1, 1, -3},
                 {2, 2, 0, 3, -3}, {2, 2, 3, 0, -3},  {2, 2, -4, 3, -3}};
  for (const Case &c : refused) {
    int status = 0;
    ras_crop(st, c.x, c.y, c.w, c.h, &status);
    EXPECT_EQ(status, c.status) << c.x << " " << c.y << " " << c.w << " " << c.h;
    EXPECT_EQ(r->area_width, 10);
  }
  int status = -1;
  ras_crop(st, 4, 3, 6, 5, &status);  // x + w = width is inside
  ASSERT_EQ(status, 0);
  EXPECT_EQ(r->area_width, 6);
  EXPECT_EQ(r->area_height, 5);
  EXPECT_EQ(r->row_bytes, 6);
  EXPECT_EQ(r->clip_x2, 5);
  EXPECT_EQ(r->clip_y2, 4);
  EXPECT_EQ(r->current_raster, r->main_raster);
  EXPECT_EQ(r->main_raster[0], 34);
  EXPECT_EQ(r->main_raster[5 * 6 - 1], 79);
}

TEST_F(RasterStateTest, NearestColourIndex) {
  OutputRecord r;
  std::memset(&r, 0, sizeof r);
  // Palette kind 0: entries 0..8, entry 0 white, entry 8 black.
  r.table_kind = 0;
  r.red[0] = r.green[0] = r.blue[0] = 255;
  EXPECT_EQ(nearest_colour_index(&r, 0, 0, 0), 8);
  EXPECT_EQ(nearest_colour_index(&r, 255, 255, 255), 0);
  // Equal distances: blue 0 searches downwards (the higher index wins),
  // blue above 0 upwards.
  r.table_kind = 7;
  r.red[3] = 100;
  r.red[5] = 120;
  EXPECT_EQ(nearest_colour_index(&r, 110, 0, 0), 5);
  r.blue[3] = r.blue[5] = 10;
  EXPECT_EQ(nearest_colour_index(&r, 110, 0, 10), 3);
  // Kind 7 searches 16 entries only.
  r.red[20] = 110;
  EXPECT_NE(nearest_colour_index(&r, 110, 0, 0), 20);
  r.table_kind = 3;
  EXPECT_EQ(nearest_colour_index(&r, 110, 0, 0), 20);
}

TEST_F(RasterStateTest, ExplicitColourOnAnIndexedRasterTakesThePaletteEntry) {
  OutputRecord *r = open(4, 4);
  ASSERT_NE(r, nullptr);
  const int requested = 0x01000000 | (3 << 16) | (250 << 8) | 7;  // red 7, green 250, blue 3
  ras_set_colour(st, requested);
  const int i = r->colour_index;
  EXPECT_EQ(r->colour, static_cast<uint32_t>(requested));
  EXPECT_EQ(r->colour_rgb[0], r->red[i]);
  EXPECT_EQ(r->colour_rgb[1], r->green[i]);
  EXPECT_EQ(r->colour_rgb[2], r->blue[i]);
  EXPECT_EQ(i, nearest_colour_index(r, 7, 250, 3));
  // An index is the word's low byte.
  ras_set_colour(st, 256 + 40);
  EXPECT_EQ(r->colour_index, 40);
  EXPECT_EQ(r->colour_rgb[0], r->red[40]);
}

TEST_F(RasterStateTest, MoveDrawBuffer) {
  OutputRecord *r = open(12, 12);
  ASSERT_NE(r, nullptr);
  ras_set_colour(st, 7);
  // A move, a zero-length draw and a move draw one dot.
  ras_vector(st, 1, 1, 3);
  ras_vector(st, 1, 1, 2);
  ras_vector(st, 5, 5, 3);
  EXPECT_EQ(index_at(1, 1), 7);
  // Two moves draw nothing; a draw without a pending point is dropped.
  ras_erase(st);
  r->raster_count = 0;
  ras_vector(st, 3, 3, 2);
  EXPECT_EQ(r->raster_count, 0);
  ras_vector(st, 2, 2, 3);
  ras_vector(st, 8, 8, 3);
  flush_pending_vectors(st, 0);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) ASSERT_EQ(index_at(x, y), 0);
  // A move and 99 draws fill the buffer: the 100 points are drawn at once
  // and the last starts the next run.
  ras_vector(st, 0, 0, 3);
  for (int i = 1; i <= 99; ++i) ras_vector(st, i % 2 ? 11 : 0, i % 12, 2);
  EXPECT_EQ(r->raster_count, 1);
  EXPECT_EQ(r->raster_line_carried, 1);
  EXPECT_EQ(r->raster_x[0], 11);
  EXPECT_EQ(r->raster_y[0], 99 % 12);
  EXPECT_EQ(index_at(0, 0), 7);
  EXPECT_EQ(index_at(11, 1), 7);
}

TEST_F(RasterStateTest, EraseFillsWithTheBackground) {
  metafl("VIRT");
  GlobalState *s = current_global_state();
  s->screen_mode = 2;  // a white page
  OutputRecord *r = open(5, 5, true);
  ASSERT_NE(r, nullptr);
  ras_fill_rect(st, 0, 0, 4, 4, 0x01000000 | 0x123456);
  ras_erase(st);
  for (int i = 0; i < 25 * 4; ++i) ASSERT_EQ(r->main_raster[i], i % 4 == 3 ? 0 : 255);
}
