// Memory drawing contexts of the platform layer: the pixel rules of pens,
// fills, ellipse figures, clipping, the NOT operation, block transfers and
// text drawn from the TrueType files.
#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own count of the heap (its header is not in every compiler).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include "platform/gdi.h"
#include "support/test_support.h"

namespace {

constexpr uint32_t kRed = gdi_rgb(255, 0, 0);

class GdiMemoryTest : public KelvorTest {
 protected:
  void SetUp() override {
    KelvorTest::SetUp();
    dc_ = gdi_create_compatible_dc(nullptr);
    bitmap_ = gdi_create_compatible_bitmap(dc_, 100, 80);
    ASSERT_NE(dc_, nullptr);
    ASSERT_NE(bitmap_, nullptr);
    old_bitmap_ = gdi_select_object(dc_, bitmap_);
  }
  void TearDown() override {
    gdi_select_object(dc_, old_bitmap_);
    EXPECT_EQ(gdi_delete_object(bitmap_), 1);
    EXPECT_EQ(gdi_delete_dc(dc_), 1);
    for (GdiHandle h : objects_) gdi_delete_object(h);
    KelvorTest::TearDown();
  }
  GdiHandle keep(GdiHandle h) {
    objects_.push_back(h);
    return h;
  }
  // Selects a pen (freed at the end; the previous one is put back first).
  void pen(uint32_t style, int width, uint32_t colour = kRed) {
    GdiHandle p = width == 1 && !(style & kGdiPsGeometric) ? gdi_create_pen(kGdiPsSolid, 1, colour)
                                                          : gdi_ext_create_pen(style, width, kGdiBsSolid, colour);
    ASSERT_NE(p, nullptr);
    gdi_select_object(dc_, keep(p));
  }
  bool ink(int x, int y) { return gdi_get_pixel(dc_, x, y) != 0; }
  int count_ink() {
    int n = 0;
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 100; ++x) n += ink(x, y);
    return n;
  }
  // Bounding box of the ink: x0, y0, x1, y1.
  std::vector<int> ink_box() {
    std::vector<int> b{INT_MAX, INT_MAX, -1, -1};
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 100; ++x)
        if (ink(x, y)) {
          b[0] = std::min(b[0], x), b[1] = std::min(b[1], y);
          b[2] = std::max(b[2], x), b[3] = std::max(b[3], y);
        }
    return b;
  }
  GdiHandle dc_ = nullptr, bitmap_ = nullptr, old_bitmap_ = nullptr;
  std::vector<GdiHandle> objects_;
};

}  // namespace

TEST_F(GdiMemoryTest, CosmeticLinesLeaveOutTheirLastPixel) {
  pen(kGdiPsSolid, 1);
  gdi_move_to(dc_, 10, 10);
  gdi_line_to(dc_, 20, 10);
  EXPECT_TRUE(ink(10, 10));
  EXPECT_TRUE(ink(19, 10));
  EXPECT_FALSE(ink(20, 10));
  EXPECT_EQ(count_ink(), 10);
  const GdiPoint diagonal[3] = {{30, 30}, {40, 40}, {50, 30}};
  EXPECT_EQ(gdi_polyline(dc_, diagonal, 3), 1);
  EXPECT_TRUE(ink(40, 40));
  EXPECT_FALSE(ink(50, 30));
  EXPECT_EQ(count_ink(), 30);
  EXPECT_EQ(gdi_get_pixel(dc_, 35, 35), kRed);
}

TEST_F(GdiMemoryTest, FillsCoverLeftAndTopEdgesAndPolygonsUseTheAlternateRule) {
  GdiRect r{10, 20, 30, 25};
  EXPECT_EQ(gdi_fill_rect(dc_, &r, keep(gdi_create_solid_brush(kRed))), 1);
  EXPECT_EQ(count_ink(), 20 * 5);
  EXPECT_TRUE(ink(10, 20));
  EXPECT_TRUE(ink(29, 24));
  EXPECT_FALSE(ink(30, 24));
  gdi_fill_rect(dc_, &r, gdi_get_stock_object(kGdiBlackBrush));
  // A five-pointed star drawn in one stroke: the alternate rule leaves its
  // pentagon open.
  gdi_select_object(dc_, gdi_get_stock_object(kGdiNullPen));
  gdi_select_object(dc_, keep(gdi_create_solid_brush(kRed)));
  GdiPoint star[5];
  for (int i = 0; i < 5; ++i) {
    const double a = -M_PI / 2 + i * 4 * M_PI / 5;
    star[i] = GdiPoint{static_cast<int>(50 + 35 * std::cos(a)), static_cast<int>(40 + 35 * std::sin(a))};
  }
  EXPECT_EQ(gdi_polygon(dc_, star, 5), 1);
  EXPECT_FALSE(ink(50, 40));
  EXPECT_TRUE(ink(50, 12));
}

TEST_F(GdiMemoryTest, WidePensDrawTheirCapsAndJoins) {
  struct Case {
    uint32_t cap;
    int left, right;  // extent of a 10-pixel line from x 30 to 70
    bool corner;      // the cap's outer corner is inked
  } cases[] = {{kGdiPsEndcapFlat, 30, 69, true}, {kGdiPsEndcapSquare, 25, 74, true}, {kGdiPsEndcapRound, 25, 74, false}};
  for (const Case &c : cases) {
    GdiRect all{0, 0, 100, 80};
    gdi_fill_rect(dc_, &all, gdi_get_stock_object(kGdiBlackBrush));
    pen(kGdiPsGeometric | c.cap | kGdiPsJoinBevel, 10);
    gdi_move_to(dc_, 30, 40);
    gdi_line_to(dc_, 70, 40);
    std::vector<int> box = ink_box();
    EXPECT_EQ(box[0], c.left) << c.cap;
    EXPECT_EQ(box[2], c.right) << c.cap;
    EXPECT_EQ(box[1], 35) << c.cap;
    EXPECT_EQ(box[3], 44) << c.cap;
    EXPECT_EQ(ink(c.left, 35), c.corner) << c.cap;
  }
  // A right angle: the miter join fills the outer corner, the bevel cuts it.
  for (uint32_t join : {kGdiPsJoinMiter, kGdiPsJoinBevel}) {
    GdiRect all{0, 0, 100, 80};
    gdi_fill_rect(dc_, &all, gdi_get_stock_object(kGdiBlackBrush));
    pen(kGdiPsGeometric | kGdiPsEndcapFlat | join, 10);
    const GdiPoint corner[3] = {{20, 60}, {60, 60}, {60, 20}};
    gdi_polyline(dc_, corner, 3);
    EXPECT_EQ(ink(64, 64), join == kGdiPsJoinMiter) << join;
    EXPECT_TRUE(ink(60, 60));
  }
}

TEST_F(GdiMemoryTest, EllipsesArcsAndChords) {
  gdi_select_object(dc_, gdi_get_stock_object(kGdiNullPen));
  gdi_select_object(dc_, keep(gdi_create_solid_brush(kRed)));
  EXPECT_EQ(gdi_ellipse(dc_, 10, 10, 71, 71), 1);
  const double area = M_PI * 30.5 * 30.5;
  EXPECT_NEAR(count_ink(), area, area * 0.03);
  std::vector<int> box = ink_box();
  EXPECT_EQ(box, (std::vector<int>{10, 10, 70, 70}));
  GdiRect all{0, 0, 100, 80};
  gdi_fill_rect(dc_, &all, gdi_get_stock_object(kGdiBlackBrush));
  // The upper half: counter-clockwise from the right end to the left end.
  EXPECT_EQ(gdi_chord(dc_, 10, 10, 71, 71, 70, 40, 10, 40), 1);
  box = ink_box();
  EXPECT_LE(box[3], 41);
  EXPECT_EQ(box[1], 10);
  gdi_fill_rect(dc_, &all, gdi_get_stock_object(kGdiBlackBrush));
  pen(kGdiPsSolid, 1);
  EXPECT_EQ(gdi_arc(dc_, 10, 10, 71, 71, 70, 40, 70, 40), 1);  // a whole circle
  EXPECT_TRUE(ink(40, 10));
  EXPECT_TRUE(ink(40, 70));
  EXPECT_FALSE(ink(40, 40));
}

TEST_F(GdiMemoryTest, ClipNotAndBlitsStayInsideTheSurfaces) {
  GdiRect clip{20, 20, 40, 30};
  gdi_select_clip_rect(dc_, &clip);
  GdiRect all{-100, -100, 1000, 1000};
  gdi_fill_rect(dc_, &all, keep(gdi_create_solid_brush(kRed)));
  EXPECT_EQ(count_ink(), 20 * 10);
  EXPECT_EQ(gdi_save_dc(dc_), 1);
  gdi_select_clip_rect(dc_, nullptr);
  pen(kGdiPsSolid, 1);
  EXPECT_EQ(gdi_set_rop2(dc_, kGdiR2Not), kGdiR2CopyPen);
  gdi_move_to(dc_, 0, 25);
  gdi_line_to(dc_, 100, 25);
  EXPECT_EQ(gdi_get_pixel(dc_, 5, 25), gdi_rgb(255, 255, 255));
  EXPECT_EQ(gdi_get_pixel(dc_, 25, 25), gdi_rgb(0, 255, 255));
  gdi_move_to(dc_, 0, 25);
  gdi_line_to(dc_, 100, 25);  // drawn again: erased
  EXPECT_EQ(count_ink(), 200);
  EXPECT_EQ(gdi_restore_dc(dc_, -1), 1);
  // Lines and blits far outside, up to the ends of the int range, write
  // nothing outside and do not crash.
  gdi_move_to(dc_, INT_MIN, INT_MIN);
  gdi_line_to(dc_, INT_MAX, INT_MAX);
  EXPECT_EQ(gdi_set_pixel(dc_, 100, 0, kRed), kGdiInvalidColour);
  GdiHandle other = gdi_create_compatible_dc(dc_);
  GdiHandle small = gdi_create_compatible_bitmap(other, 10, 10);
  GdiHandle previous = gdi_select_object(other, small);
  GdiRect ten{0, 0, 10, 10};
  gdi_fill_rect(other, &ten, gdi_get_stock_object(kGdiWhiteBrush));
  gdi_select_clip_rect(dc_, nullptr);
  // The restored state has the black pen and the clip again: the diagonal
  // blackens ten pixels of the red rectangle and nothing else.
  EXPECT_EQ(count_ink(), 190);
  EXPECT_FALSE(ink(25, 25));
  EXPECT_EQ(gdi_bit_blt(dc_, 95, 75, 50, 50, other, 0, 0, kGdiSrcCopy), 1);
  EXPECT_EQ(gdi_bit_blt(dc_, INT_MAX - 5, INT_MIN, INT_MAX, INT_MAX, other, INT_MIN, 0, kGdiSrcCopy), 1);
  EXPECT_EQ(gdi_get_pixel(dc_, 99, 79), gdi_rgb(255, 255, 255));
  EXPECT_EQ(count_ink(), 190 + 25);
  // A bitmap selected into one context cannot go into another or be deleted.
  EXPECT_EQ(gdi_select_object(dc_, small), nullptr);
  EXPECT_EQ(gdi_delete_object(small), 0);
  gdi_select_object(other, previous);
  EXPECT_EQ(gdi_delete_object(small), 1);
  EXPECT_EQ(gdi_delete_dc(other), 1);
}

TEST_F(GdiMemoryTest, TextIsDrawnFromTheTrueTypeFile) {
  GdiHandle font = keep(gdi_create_font(-40, 0, 0, 0, kGdiFwNormal, 0, kGdiAnsiCharset, "Arial"));
  gdi_select_object(dc_, font);
  if (std::string(gdi_font_file(font)).empty()) GTEST_SKIP() << "no TrueType file installed";
  gdi_set_text_colour(dc_, kRed);
  gdi_set_text_align(dc_, kGdiTaLeft | kGdiTaBaseline);
  int w = 0, h = 0;
  ASSERT_EQ(gdi_get_text_extent(dc_, "HI", 2, &w, &h), 1);
  EXPECT_GT(w, 30);
  EXPECT_GT(h, 40);
  ASSERT_EQ(gdi_text_out(dc_, 10, 60, "HI", 2), 1);
  std::vector<int> box = ink_box();
  // Capitals stand on the baseline and reach about 0.73 em above it.
  EXPECT_EQ(box[3], 59);
  EXPECT_NEAR(60 - box[1], 29, 2);
  EXPECT_GE(box[0], 10);
  EXPECT_LE(box[2], 10 + w);
  // The same text turned by 90 degrees runs upwards.
  GdiRect all{0, 0, 100, 80};
  gdi_fill_rect(dc_, &all, gdi_get_stock_object(kGdiBlackBrush));
  GdiHandle turned = keep(gdi_create_font(-30, 0, 900, 900, kGdiFwBold, 1, kGdiAnsiCharset, "Arial"));
  gdi_select_object(dc_, turned);
  gdi_text_out(dc_, 60, 75, "HI", 2);
  box = ink_box();
  EXPECT_GT(box[3] - box[1], box[2] - box[0]);
  EXPECT_LE(box[2], 60);
}

// A block transfer copies the pixels whose source lies in the source bitmap
// into the destination's clip, and leaves every other pixel as it was.
TEST_F(GdiMemoryTest, BlitsCopyOnlyTheSourcePixelsThatExistIntoTheClip) {
  constexpr int kS = 300;  // large enough for its pixels to be kept when freed
  GdiHandle other = gdi_create_compatible_dc(dc_);
  GdiHandle source = gdi_create_compatible_bitmap(other, kS, kS);
  ASSERT_NE(source, nullptr);
  GdiHandle previous = gdi_select_object(other, source);
  std::vector<uint32_t> pixels(kS * kS);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFFu;
  ASSERT_EQ(gdi_set_bitmap_bits(source, pixels.size() * 4, pixels.data()), pixels.size() * 4);
  std::vector<uint32_t> before(100 * 80);
  for (size_t i = 0; i < before.size(); ++i) before[i] = static_cast<uint32_t>(i * 40503u) & 0xFFFFFFu;
  struct Case {
    int x, y, w, h, sx, sy;
    bool clip;
  };
  const Case cases[] = {{-7, 3, 120, 60, -5, 10, false},   {20, -4, 50, 90, kS - 30, -2, false},
                        {10, 10, 80, 60, 0, kS - 40, true}, {-3, -3, 106, 86, -1, -1, true}};
  for (const Case &k : cases) {
    ASSERT_EQ(gdi_set_bitmap_bits(bitmap_, before.size() * 4, before.data()), before.size() * 4);
    const GdiRect clip{12, 5, 71, 66};
    gdi_select_clip_rect(dc_, k.clip ? &clip : nullptr);
    EXPECT_EQ(gdi_bit_blt(dc_, k.x, k.y, k.w, k.h, other, k.sx, k.sy, kGdiSrcCopy), 1);
    gdi_select_clip_rect(dc_, nullptr);
    std::vector<uint32_t> after(before.size());
    ASSERT_EQ(gdi_get_bitmap_bits(bitmap_, after.size() * 4, after.data()), after.size() * 4);
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 100; ++x) {
        const int qx = k.sx + x - k.x, qy = k.sy + y - k.y;
        const bool in_clip = !k.clip || (x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom);
        const bool copied = in_clip && x >= k.x && x < k.x + k.w && y >= k.y && y < k.y + k.h && qx >= 0 &&
                            qx < kS && qy >= 0 && qy < kS;
        const uint32_t want = copied ? pixels[static_cast<size_t>(qy) * kS + qx] : before[y * 100 + x];
        ASSERT_EQ(after[y * 100 + x], want) << "case at " << k.x << "," << k.y << " pixel " << x << "," << y;
      }
  }
  gdi_select_object(other, previous);
  EXPECT_EQ(gdi_delete_object(source), 1);
  // A new bitmap of the deleted one's size starts black, as every new bitmap
  // does, though it may take over the deleted one's pixels; a bitmap grown to
  // that size keeps its own pixels and fills the rest.
  GdiHandle fresh = gdi_create_compatible_bitmap(other, kS, kS);
  ASSERT_NE(fresh, nullptr);
  std::vector<uint32_t> seen(kS * kS, 1);
  ASSERT_EQ(gdi_get_bitmap_bits(fresh, seen.size() * 4, seen.data()), seen.size() * 4);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), 0u), static_cast<long>(seen.size()));
  ASSERT_EQ(gdi_set_bitmap_bits(fresh, pixels.size() * 4, pixels.data()), pixels.size() * 4);
  EXPECT_EQ(gdi_delete_object(fresh), 1);
  GdiHandle grown = gdi_create_compatible_bitmap(other, kS, kS / 2);
  ASSERT_NE(grown, nullptr);
  ASSERT_EQ(gdi_set_bitmap_bits(grown, pixels.size() * 2, pixels.data()), pixels.size() * 2);
  ASSERT_EQ(gdi_resize_bitmap(grown, kS, kS, gdi_rgb(0, 0, 255)), 1);
  ASSERT_EQ(gdi_get_bitmap_bits(grown, seen.size() * 4, seen.data()), seen.size() * 4);
  for (size_t i = 0; i < seen.size(); ++i)
    ASSERT_EQ(seen[i], i < seen.size() / 2 ? pixels[i] : 0x0000FFu) << i;
  EXPECT_EQ(gdi_delete_object(grown), 1);
  EXPECT_EQ(gdi_delete_dc(other), 1);
}

namespace {

// The bytes the program holds on the heap now.
size_t heap_in_use() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
#endif
}

}  // namespace

TEST(GdiSparePixelsTest, ResizesKeepNothingAndBitmapsOfOneSizeReuseTheirPixels) {
  constexpr size_t kBytes = size_t{1060} * 1060 * 4;  // the size the resizes end at
  GdiHandle b = gdi_create_compatible_bitmap(nullptr, 1024, 1024);
  ASSERT_NE(b, nullptr);
  const size_t before = heap_in_use();
  // Four resizes hold the last size only, not the pixels of the others.
  for (int side : {1030, 1040, 1050, 1060}) ASSERT_EQ(gdi_resize_bitmap(b, side, side, 0), 1);
  EXPECT_LT(heap_in_use(), before + kBytes / 2);
  // A deleted bitmap's pixels are kept for the next bitmap of its size ...
  ASSERT_EQ(gdi_delete_object(b), 1);
  const size_t kept = heap_in_use();
  EXPECT_GT(kept + kBytes / 2, before + kBytes / 4);
  GdiHandle again = gdi_create_compatible_bitmap(nullptr, 1060, 1060);
  ASSERT_NE(again, nullptr);
  EXPECT_LT(heap_in_use(), kept + kBytes / 2);
  // ... and let go when a bitmap of another size comes.
  ASSERT_EQ(gdi_delete_object(again), 1);
  GdiHandle other = gdi_create_compatible_bitmap(nullptr, 512, 512);
  ASSERT_NE(other, nullptr);
  EXPECT_LT(heap_in_use(), kept - kBytes / 2);
  EXPECT_EQ(gdi_delete_object(other), 1);
}
