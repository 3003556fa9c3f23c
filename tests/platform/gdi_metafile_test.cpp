// The metafile drawing contexts of the platform layer: records, object
// tables, selection rules, clipping state, bounds and text.
#include <string>

#include "platform/font_files.h"
#include "platform/gdi.h"
#include "platform/metafile_check.h"
#include "support/test_support.h"

namespace {

class GdiTest : public KelvorTest {
 protected:
  // Closes a context and returns the file's bytes.
  std::string finish(GdiHandle dc, const char *name) {
    GdiHandle mf = gdi_dc_kind(dc) == kGdiDcWindowsMetafile ? gdi_close_metafile(dc) : gdi_close_enh_metafile(dc);
    EXPECT_NE(mf, nullptr);
    if (gdi_get_object_type(mf) == kGdiObjMetafile) EXPECT_EQ(gdi_delete_metafile(mf), 1);
    else EXPECT_EQ(gdi_delete_enh_metafile(mf), 1);
    return read_file(name);
  }
};

bool liberation_installed() { return file_exists("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"); }

}  // namespace

TEST_F(GdiTest, WmfObjectsAreCreatedOnFirstSelectAndSlotsAreReused) {
  GdiHandle dc = gdi_create_metafile("a.wmf");
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(gdi_dc_kind(dc), kGdiDcWindowsMetafile);
  GdiHandle red = gdi_create_pen(kGdiPsSolid, 3, gdi_rgb(255, 0, 0));
  GdiHandle blue = gdi_create_pen(kGdiPsSolid, 1, gdi_rgb(0, 0, 255));
  GdiHandle brush = gdi_create_solid_brush(gdi_rgb(0, 255, 0));
  GdiHandle stock_pen = gdi_select_object(dc, red);
  EXPECT_EQ(stock_pen, gdi_get_stock_object(kGdiBlackPen));
  EXPECT_EQ(gdi_select_object(dc, brush), gdi_get_stock_object(kGdiWhiteBrush));
  EXPECT_EQ(gdi_select_object(dc, blue), red);
  EXPECT_EQ(gdi_select_object(dc, red), blue);  // already recorded: select only
  // A selected object cannot be deleted.
  EXPECT_EQ(gdi_delete_object(red), 0);
  EXPECT_EQ(gdi_delete_object(blue), 1);
  EXPECT_EQ(gdi_delete_object(blue), 0);  // the handle is gone
  GdiHandle green = gdi_create_pen(kGdiPsSolid, 1, gdi_rgb(0, 255, 0));
  EXPECT_EQ(gdi_select_object(dc, green), red);
  EXPECT_EQ(gdi_delete_object(red), 1);
  gdi_move_to(dc, 1, 2);
  gdi_line_to(dc, 300, 400);
  gdi_select_object(dc, stock_pen);
  EXPECT_EQ(gdi_delete_object(green), 1);
  gdi_select_object(dc, gdi_get_stock_object(kGdiWhiteBrush));
  EXPECT_EQ(gdi_delete_object(brush), 1);

  WmfCheck w = check_wmf(finish(dc, "a.wmf"));
  ASSERT_TRUE(w.ok) << w.error;
  // red, brush and blue live at once; green takes blue's slot and the stock
  // pen red's, so three slots serve all six objects.
  EXPECT_EQ(w.objects, 3);
  auto pens = w.with(0x02FA);
  ASSERT_EQ(pens.size(), 4u);
  EXPECT_EQ(pens[0]->p(1), 3);  // width of the red pen
  EXPECT_EQ(static_cast<uint16_t>(pens[0]->p(3)), 0x00FF);
  auto deletes = w.with(0x01F0);
  ASSERT_EQ(deletes.size(), 4u);
  EXPECT_EQ(deletes[0]->p(0), 2);  // blue was the third object
  auto lines = w.with(0x0213);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->p(0), 400);  // y first
  EXPECT_EQ(lines[0]->p(1), 300);
}

TEST_F(GdiTest, WmfMappingAndFillRectKeepTheSelection) {
  GdiHandle dc = gdi_create_metafile("b.wmf");
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(gdi_set_map_mode(dc, kGdiMmAnisotropic), kGdiMmText);
  gdi_set_window_org(dc, 0, 0);
  gdi_set_window_ext(dc, 1020, 520);
  GdiHandle pen = gdi_create_pen(kGdiPsSolid, 1, 0);
  gdi_select_object(dc, pen);
  GdiHandle fill = gdi_create_solid_brush(gdi_rgb(1, 2, 3));
  GdiRect r{10, 20, 110, 70};
  EXPECT_EQ(gdi_fill_rect(dc, &r, fill), 1);
  EXPECT_EQ(gdi_get_current_object(dc, kGdiObjPen), pen);
  EXPECT_EQ(gdi_get_current_object(dc, kGdiObjBrush), gdi_get_stock_object(kGdiWhiteBrush));
  EXPECT_EQ(gdi_delete_object(fill), 1);
  gdi_select_object(dc, gdi_get_stock_object(kGdiBlackPen));
  gdi_delete_object(pen);

  WmfCheck w = check_wmf(finish(dc, "b.wmf"));
  ASSERT_TRUE(w.ok) << w.error;
  ASSERT_GE(w.records.size(), 3u);
  EXPECT_EQ(w.records[0].function, 0x0103);
  EXPECT_EQ(w.records[0].p(0), 8);
  EXPECT_EQ(w.records[2].function, 0x020C);
  EXPECT_EQ(w.records[2].p(0), 520);
  EXPECT_EQ(w.records[2].p(1), 1020);
  auto rects = w.with(0x041B);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0]->p(0), 70);  // bottom, right, top, left
  EXPECT_EQ(rects[0]->p(1), 110);
  EXPECT_EQ(rects[0]->p(2), 20);
  EXPECT_EQ(rects[0]->p(3), 10);
  // The rectangle is drawn with a null pen and the fill brush.
  auto pens = w.with(0x02FA);
  bool null_pen = false;
  for (auto *p : pens) null_pen |= p->p(0) == 5;
  EXPECT_TRUE(null_pen);
}

TEST_F(GdiTest, EmfStockObjectsAreSelectedByNumberAndNeverDeleted) {
  GdiHandle dc = gdi_create_enh_metafile(nullptr, "c.emf", nullptr, "KELVOR\0");
  ASSERT_NE(dc, nullptr);
  GdiHandle null_pen = gdi_get_stock_object(kGdiNullPen);
  gdi_select_object(dc, null_pen);
  EXPECT_EQ(gdi_delete_object(null_pen), 1);  // stock objects ignore deletion
  EXPECT_EQ(gdi_get_stock_object(kGdiNullPen), null_pen);
  GdiHandle pen = gdi_ext_create_pen(kGdiPsGeometric | kGdiPsEndcapRound | kGdiPsJoinBevel, 6, kGdiBsSolid,
                                     gdi_rgb(10, 20, 30));
  ASSERT_NE(pen, nullptr);
  // A cosmetic extended pen is one unit wide.
  EXPECT_EQ(gdi_ext_create_pen(kGdiPsCosmetic, 4, kGdiBsSolid, 0), nullptr);
  EXPECT_EQ(gdi_select_object(dc, pen), null_pen);
  gdi_select_object(dc, null_pen);
  gdi_delete_object(pen);

  EmfCheck e = check_emf(finish(dc, "c.emf"));
  ASSERT_TRUE(e.ok) << e.error;
  EXPECT_EQ(e.description, std::u16string(u"KELVOR\0\0", 8));
  EXPECT_EQ(e.handles, 2u);  // the metafile itself and the one pen
  auto selects = e.with(37);
  ASSERT_EQ(selects.size(), 3u);
  EXPECT_EQ(selects[0]->u(8), 0x80000008u);
  auto ext = e.with(95);
  ASSERT_EQ(ext.size(), 1u);
  EXPECT_EQ(ext[0]->size, 52u);
  EXPECT_EQ(ext[0]->u(28), 0x11000u);  // geometric, round cap, bevel join
  EXPECT_EQ(ext[0]->u(32), 6u);
  EXPECT_EQ(ext[0]->u(40), 0x1E140Au);
}

TEST_F(GdiTest, SavedStatesRestoreSelectionAndDeferDeletion) {
  GdiHandle dc = gdi_create_metafile("d.wmf");
  ASSERT_NE(dc, nullptr);
  GdiHandle first = gdi_create_pen(kGdiPsSolid, 1, 1);
  GdiHandle second = gdi_create_pen(kGdiPsSolid, 1, 2);
  gdi_select_object(dc, first);
  EXPECT_EQ(gdi_save_dc(dc), 1);
  EXPECT_EQ(gdi_intersect_clip_rect(dc, 5, 6, 50, 60), kGdiSimpleRegion);
  gdi_select_object(dc, second);
  // Only the saved state refers to the first pen: its deletion waits.
  EXPECT_EQ(gdi_delete_object(first), 1);
  EXPECT_EQ(gdi_restore_dc(dc, -1), 1);
  EXPECT_EQ(gdi_get_current_object(dc, kGdiObjPen), first);
  EXPECT_EQ(gdi_restore_dc(dc, -1), 0);  // nothing saved any more
  gdi_select_object(dc, second);         // replaces the first pen: deleted now
  gdi_select_object(dc, gdi_get_stock_object(kGdiBlackPen));
  gdi_delete_object(second);

  WmfCheck w = check_wmf(finish(dc, "d.wmf"));
  ASSERT_TRUE(w.ok) << w.error;
  std::vector<uint16_t> order;
  for (const WmfRecordView &r : w.records) order.push_back(r.function);
  auto pos = [&](uint16_t f, size_t from = 0) {
    for (size_t i = from; i < order.size(); ++i)
      if (order[i] == f) return i;
    return order.size();
  };
  size_t restore = pos(0x0127), first_delete = pos(0x01F0);
  EXPECT_LT(pos(0x001E), pos(0x0416));
  EXPECT_LT(restore, order.size());
  EXPECT_EQ(w.records[restore].p(0), -1);
  EXPECT_GT(first_delete, restore);  // the deletion follows the restore
  auto clip = w.with(0x0416);
  ASSERT_EQ(clip.size(), 1u);
  EXPECT_EQ(clip[0]->p(0), 60);
  EXPECT_EQ(clip[0]->p(3), 5);
}

TEST_F(GdiTest, EmfBoundsAndFrameFollowWhatWasDrawn) {
  GdiHandle dc = gdi_create_enh_metafile(nullptr, "e.emf", nullptr, "KELVOR\0");
  ASSERT_NE(dc, nullptr);
  gdi_move_to(dc, 10, 20);
  gdi_line_to(dc, 110, 70);  // cosmetic pen: the points themselves
  GdiHandle wide = gdi_ext_create_pen(kGdiPsGeometric, 10, kGdiBsSolid, 0);
  GdiHandle old = gdi_select_object(dc, wide);
  gdi_move_to(dc, 200, 100);
  gdi_line_to(dc, 200, 150);  // grows by half the width: x 195..205
  gdi_save_dc(dc);
  gdi_intersect_clip_rect(dc, 0, 0, 301, 160);
  GdiPoint tri[3] = {{250, 100}, {400, 100}, {300, 300}};
  gdi_polygon(dc, tri, 3);  // cut by the clip to x <= 300, y <= 159
  gdi_restore_dc(dc, -1);
  gdi_select_object(dc, old);
  gdi_delete_object(wide);
  EmfCheck e = check_emf(finish(dc, "e.emf"));
  ASSERT_TRUE(e.ok) << e.error;
  EXPECT_EQ(e.bounds[0], 10);
  EXPECT_EQ(e.bounds[1], 20);
  EXPECT_EQ(e.bounds[2], 300);
  EXPECT_EQ(e.bounds[3], 159);
  // Frame in hundredths of a millimetre at 96 pixels per inch.
  EXPECT_EQ(e.frame[0], 265);
  EXPECT_EQ(e.frame[2], 7963);
  auto polys = e.with(3);
  ASSERT_EQ(polys.size(), 1u);
  EXPECT_EQ(polys[0]->u(24), 3u);
  EXPECT_EQ(polys[0]->s(28 + 8 * 2 + 4), 300);

  GdiHandle empty = gdi_create_enh_metafile(nullptr, "f.emf", nullptr, nullptr);
  EmfCheck f = check_emf(finish(empty, "f.emf"));
  ASSERT_TRUE(f.ok) << f.error;
  EXPECT_EQ(f.bounds[2], -1);
  EXPECT_TRUE(f.description.empty());
  EXPECT_EQ(f.handles, 1u);
}

TEST_F(GdiTest, TextRecordsCarryTheFontAndItsAdvances) {
  if (!liberation_installed()) GTEST_SKIP() << "fonts-liberation not installed";
  GdiHandle dc = gdi_create_enh_metafile(nullptr, "t.emf", nullptr, "KELVOR\0");
  GdiHandle font = gdi_create_font(-2048, 0, 900, 900, kGdiFwBold, 1, kGdiAnsiCharset, "Arial Bold Italic");
  ASSERT_NE(font, nullptr);
  EXPECT_NE(std::string(gdi_font_file(font)).find("LiberationSans-BoldItalic"), std::string::npos);
  GdiHandle old = gdi_select_object(dc, font);
  int widths[2];
  ASSERT_EQ(gdi_get_char_width(dc, 'A', 'B', widths), 1);
  EXPECT_EQ(widths[0], 1479);  // font units at an em of 2048
  GdiTextMetrics tm;
  ASSERT_EQ(gdi_get_text_metrics(dc, &tm), 1);
  EXPECT_EQ(tm.ascent, 1854);
  EXPECT_EQ(tm.descent, 434);
  EXPECT_EQ(tm.internal_leading, 240);
  gdi_set_text_colour(dc, gdi_rgb(0, 0, 255));
  gdi_set_bk_mode(dc, kGdiTransparent);
  const uint16_t wide[] = {'A', 0x0416, 'a'};
  EXPECT_EQ(gdi_text_out_w(dc, 100, 200, wide, 3), 1);
  EXPECT_EQ(gdi_text_out(dc, 10, 20, "Ab", 2), 1);
  gdi_select_object(dc, old);
  gdi_delete_object(font);
  EmfCheck e = check_emf(finish(dc, "t.emf"));
  ASSERT_TRUE(e.ok) << e.error;
  auto fonts = e.with(82);
  ASSERT_EQ(fonts.size(), 1u);
  EXPECT_EQ(fonts[0]->size, 104u);
  EXPECT_EQ(fonts[0]->s(12), -2048);
  EXPECT_EQ(fonts[0]->s(20), 900);   // escapement
  EXPECT_EQ(fonts[0]->s(28), 700);   // weight
  EXPECT_EQ(fonts[0]->bytes[32], 1);  // italic
  EXPECT_EQ(fonts[0]->bytes[40], 'A');
  auto w = e.with(84);
  ASSERT_EQ(w.size(), 1u);
  EXPECT_EQ(w[0]->s(36), 100);
  EXPECT_EQ(w[0]->u(44), 3u);
  uint32_t off_string = w[0]->u(48), off_dx = w[0]->u(72);
  EXPECT_EQ(le16(w[0]->bytes, off_string + 2), 0x0416);
  EXPECT_EQ(w[0]->s(off_dx), 1479);
  EXPECT_EQ(w[0]->s(off_dx + 4), 1899);
  // Rotated by 90 degrees the text runs upwards from the reference point.
  EXPECT_LT(w[0]->s(12), 200 - 1479);
  auto a = e.with(83);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0]->bytes.substr(a[0]->u(48), 2), "Ab");
}

TEST_F(GdiTest, WmfTextIsSingleByte) {
  GdiHandle dc = gdi_create_metafile("t.wmf");
  GdiHandle font = gdi_create_font(-20, 0, 0, 0, kGdiFwNormal, 0, kGdiAnsiCharset, "Times New Roman");
  GdiHandle old = gdi_select_object(dc, font);
  const uint16_t text[] = {'x', 0x00E9, 0x20AC, 0x0416};
  EXPECT_EQ(gdi_text_out_w(dc, 5, 6, text, 4), 1);
  gdi_select_object(dc, old);
  gdi_delete_object(font);
  WmfCheck w = check_wmf(finish(dc, "t.wmf"));
  ASSERT_TRUE(w.ok) << w.error;
  // The font, then the stock font it replaced, recorded when selected back.
  auto fonts = w.with(0x02FB);
  ASSERT_EQ(fonts.size(), 2u);
  EXPECT_EQ(fonts[0]->p(0), -20);
  auto t = w.with(0x0A32);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0]->p(0), 6);
  EXPECT_EQ(t[0]->p(2), 4);
  // x, e-acute, the euro sign in Windows-1252, and "?" for a Cyrillic letter.
  EXPECT_EQ(t[0]->params[4], 0xE978);
  EXPECT_EQ(t[0]->params[5], 0x3F80);
}

TEST_F(GdiTest, BadHandlesAndFilesAreRefused) {
  EXPECT_EQ(gdi_create_metafile("no/such/dir/x.wmf"), nullptr);
  EXPECT_EQ(gdi_create_enh_metafile(nullptr, "", nullptr, nullptr), nullptr);
  int not_a_handle = 0;
  EXPECT_EQ(gdi_dc_kind(&not_a_handle), kGdiDcInvalid);
  EXPECT_EQ(gdi_delete_object(&not_a_handle), 0);
  EXPECT_EQ(gdi_line_to(&not_a_handle, 1, 1), 0);
  GdiHandle dc = gdi_create_metafile("g.wmf");
  GdiHandle brush = gdi_create_solid_brush(0);
  GdiHandle mf = gdi_close_metafile(dc);
  ASSERT_NE(mf, nullptr);
  // The context is gone: calls on it are refused, the brush lives on.
  EXPECT_EQ(gdi_select_object(dc, brush), nullptr);
  EXPECT_EQ(gdi_close_enh_metafile(mf), nullptr);
  EXPECT_EQ(gdi_delete_enh_metafile(mf), 0);  // wrong kind
  EXPECT_EQ(gdi_delete_metafile(mf), 1);
  EXPECT_EQ(gdi_delete_object(brush), 1);
  EXPECT_TRUE(check_wmf(read_file("g.wmf")).ok);
}

TEST_F(GdiTest, WriteFailureIsReportedAtClose) {
  if (!file_exists("/dev/full")) GTEST_SKIP();
  GdiHandle dc = gdi_create_metafile("/dev/full");
  ASSERT_NE(dc, nullptr);
  for (int i = 0; i < 2000; ++i) gdi_line_to(dc, i, i);
  EXPECT_EQ(gdi_close_metafile(dc), nullptr);
}
