// Geometry, title, font and colour setters: values stored for the next
// widgets and dialogs, the layout and windows that follow from them, the
// font cache, and the colours of one existing widget on its surface.
#include <functional>

#include "widgets/widget_fixture.h"

namespace {

using WidgetGeometryTest = WidgetTest;

// Runs fn with stderr captured and returns what it wrote, so a test compares the whole text and an
// empty result proves silence. Google Test allows one stderr capture at a time, so fn must not
// start its own.
std::string errors(const std::function<void()> &fn) {
  testing::internal::CaptureStderr();
  fn();
  return testing::internal::GetCapturedStderr();
}

// The buffer starts zeroed, so a call that writes nothing into it gives an empty string.
std::string title_of(WinHandle h) {
  char title[512] = {0};
  win_get_title(h, title, sizeof title);
  return title;
}

// Reads a 1 x 1 block of the window's client bitmap and masks off the top byte, so that only the
// 24 colour bits are compared. A read that writes nothing gives 0, the same as black.
uint32_t pixel(WinHandle w, int x, int y) {
  uint32_t p = 0;
  gdi_read_bitmap(win_client_bitmap(w), x, y, 1, 1, &p);
  return p & 0xFFFFFF;
}

}  // namespace

// One call of swgclr and its outcome. The colour has red in the low byte and blue in the third,
// and it is compared only when the call is accepted.
struct ColourCase {
  double r, g, b;
  bool accepted;
  uint32_t colour;
};

TEST_F(WidgetGeometryTest, SwgclrChecksAndRoundsTheComponents) {
  WidgetContext *c = wg_context("swgclr");
  const ColourCase cases[] = {
      {1.00001, 0, 0, true, 0x0000FF},    {1.0001, 0, 0, false, 0},       {0.5, 0.5, 0.5, true, 0x808080},
      {-0.00001, 1, 0.2, true, 0x33FF00}, {0, -0.001, 0, false, 0},
  };
  for (const ColourCase &k : cases) {
    // Cleared for each case, or the flag left by an accepted case would look as if a refused one
    // had set it.
    c->colour_set[kWgColFore] = 0;
    const std::string seen = errors([&] { swgclr(k.r, k.g, k.b, "FORE"); });
    EXPECT_EQ(seen, k.accepted ? "" : "[swgclr] >>>> Not allowed parameter!\n") << k.r << " " << k.g;
    EXPECT_EQ(c->colour_set[kWgColFore], k.accepted ? 1 : 0);
    if (k.accepted) EXPECT_EQ(c->default_colours[kWgColFore], k.colour);
  }
  swgclr(0, 0, 1, "PBAR");
  swgclr(2, 2, 2, "RESET");  // the components do not matter
  // RESET clears only the flag. The stored colour stays behind, so the flag decides whether a
  // default colour applies, not the value.
  EXPECT_EQ(c->colour_set[kWgColPbar], 0);
  EXPECT_EQ(c->default_colours[kWgColPbar], 0xFF0000u);
  EXPECT_EQ(errors([] { swgclr(0, 0, 0, "SIDE"); }), "[swgclr] >>>> Not allowed parameter SIDE!\n");
}

TEST_F(WidgetGeometryTest, SwgbgdAndSwgfgdRepaintAnExistingWidget) {
  EXPECT_EQ(errors([] { swgbgd(1, 1, 0, 0); }), "[swgbgd] >>>> No call between wgini and wgfin!\n");
  swgopt("OK", "CLOS");
  const int main = wgini("VERT");
  const int text = label(main, u"");
  const int inactive = label(main, u"");
  const int hidden = label(main, u"");
  reawgt();
  WidgetContext *c = context();
  // IDs count from 1 and the last label has the highest one, so hidden + 1 is the first ID not
  // given out. Tables are indexed by ID - 1.
  EXPECT_EQ(errors([&] { swgbgd(hidden + 1, 1, 0, 0); }), "[swgbgd] >>>> Not allowed ID!\n");
  EXPECT_EQ(errors([&] { swgfgd(0, 1, 0, 0); }), "[swgfgd] >>>> Not allowed ID!\n");
  swgbgd(text, 0, 0, 1);
  EXPECT_EQ(c->background_colours[text - 1], 0xFF0000u);
  // Bit 1 of the flags marks an own background and bit 2 an own text colour; with both set the
  // value is 3, as checked after swgfgd.
  EXPECT_EQ(c->records[text - 1].colour_flags, 1);
  // The label has no text, so a pixel two in from its corner shows the background alone.
  const GdiRect r = rect_of(text);
  // The surface holds 0xRRGGBB.
  EXPECT_EQ(pixel(c->main_window, r.left + 2, r.top + 2), 0x0000FFu);
  swgfgd(text, 0, 1, 0);
  EXPECT_EQ(c->records[text - 1].colour_flags, 3);
  EXPECT_EQ(c->text_colours[text - 1], 0x00FF00u);
  swgatt(inactive, "INAC", "STAT");
  swgatt(hidden, "INVI", "STAT");
  // Neither status gives a message, but the effects differ: the calls for the inactive widget are
  // dropped and its flags stay 0, while the hidden widget records its background and has flag 1.
  EXPECT_EQ(errors([&] {
              swgbgd(inactive, 1, 0, 0);
              swgfgd(inactive, 1, 0, 0);
              swgbgd(hidden, 1, 0, 0);
            }),
            "");
  EXPECT_EQ(c->records[inactive - 1].colour_flags, 0);
  EXPECT_EQ(c->records[hidden - 1].colour_flags, 1);
  // The script has to be in place before wgfin, whose event loop takes the close from it.
  use_event_script("close\n");
  wgfin();
}

// Positive settings count characters: 10 x 7 = 70 pixels. Negative ones are percentages of the
// 1920 pixel screen width: -50 gives 960, and -1 gives 19.2, cut to 19.
TEST_F(WidgetGeometryTest, SwgwthGivesCharactersOrPercentOfTheScreen) {
  WidgetContext *c = wg_context("swgwth");
  use_metrics(16, 7);
  const std::pair<int, int> cases[] = {{10, 70}, {-100, 1920}, {-50, 960}, {-1, 19}};
  for (auto [setting, pixels] : cases) {
    swgwth(setting);
    EXPECT_EQ(wg_widget_width(c), pixels) << setting;
  }
  // 0 and -101 lie just outside the two ranges. A refused value leaves the setting as it was, here
  // the -1 of the last case.
  for (int bad : {0, -101})
    EXPECT_EQ(errors([&] { swgwth(bad); }), "[swgwth] >>>> Bad value!\n");
  EXPECT_EQ(c->widget_width, -1);
}

TEST_F(WidgetGeometryTest, SwgspcSetsThePixelGaps) {
  WidgetContext *c = wg_context("swgspc");
  use_metrics(16, 7);
  // Both percentages are taken from the screen width, the vertical one too: 10 % of 1920 is 192
  // for each gap.
  swgspc(-10, -10);
  EXPECT_EQ(c->space_x, 192);
  EXPECT_EQ(c->space_y, 192);
  // Positive values count characters across and lines down, and fractions are allowed: 2 x 7 = 14
  // and 1.5 x 16 = 24.
  swgspc(2, 1.5);
  EXPECT_EQ(c->space_x, 14);
  EXPECT_EQ(c->space_y, 24);
  EXPECT_EQ(errors([] { swgspc(-100.01, 1); }), "[swgspc] >>>> Bad value!\n");
  EXPECT_EQ(c->spacing_x, 2.0f);
  // The margins of main widgets stay as the set-up made them.
  EXPECT_EQ(c->margin_x, 0);
}

TEST_F(WidgetGeometryTest, MarginsMoveEveryWidgetOfTheLayout) {
  use_metrics(16, 7);
  swgmrg(5, "left");
  swgmrg(3, "TOP");
  swgoff(2, 3);
  // swgoff takes the side as a number, 3 being the lower margin. The number 4 is ignored without a
  // message, whereas swgmrg reports a side name it does not know.
  EXPECT_EQ(errors([] { swgoff(9, 4); }), "");
  EXPECT_EQ(errors([] { swgmrg(9, "MIDDLE"); }), "[swgmrg] >>>> Not allowed parameter MIDDLE!\n");
  WidgetContext *c = wg_context("swgmrg");
  EXPECT_EQ(c->margins[0], 5);
  EXPECT_EQ(c->margins[1], 3);
  EXPECT_EQ(c->margins[2], 0);
  EXPECT_EQ(c->margins[3], 2);
  swgopt("OK", "CLOS");
  const int main = wgini("VERT");
  const int first = label(main, u"a", 20);
  const int second = label(main, u"b", 20);
  // SY = 8, MX = 14, MY = 8: each widget is 3 + 2 pixels further down.
  EXPECT_EQ(rect_of(first).left, 14 + 5);
  EXPECT_EQ(rect_of(first).top, 8 + 3);
  // The first label ends at 8 + 3 + 20 = 31. Its lower margin of 2, the gap of 8 and the upper
  // margin of 3 put the second at 44.
  EXPECT_EQ(rect_of(second).top, 8 + 20 + 8 + 3 + 2 + 3);
  use_event_script("close\n");
  wgfin();
}

TEST_F(WidgetGeometryTest, PositionSizeAndTitleOfTheNextMainWidget) {
  swgopt("OK", "CLOS");
  swgopt("CENT", "POSI");
  swgpos(100, 50);
  WidgetContext *c = wg_context("swgpos");
  // swgpos switches off the centring asked for just before, so the later of the two calls decides.
  EXPECT_EQ(c->centre, 0);
  swgsiz(300, 200);
  swgtit("Options");
  const int main = wgini("VERT");
  label(main, u"x");
  reawgt();
  GdiRect r{};
  win_get_window_rect(c->main_window, &r);
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.top, 50);
  // The size set is that of the window rectangle, not of the client area inside it.
  EXPECT_EQ(r.right - r.left, 300);
  EXPECT_EQ(r.bottom - r.top, 200);
  EXPECT_EQ(title_of(c->main_window), "Options");
  use_event_script("close\n");
  wgfin();
  // Both flags end with the loop; swgwin sets them together again.
  EXPECT_EQ(c->position_set + c->size_set, 0);
  swgwin(10, 20, 30, 40);
  EXPECT_EQ(c->window_x + c->window_y + c->window_width + c->window_height, 100);
  EXPECT_EQ(c->position_set + c->size_set, 2);
  // A title is cut at 132 characters, in the caller's coding.
  swgopt("UTF8", "CODI");
  std::string title;
  // Each character takes two bytes in UTF-8, so the title is 280 bytes long. The cut counts
  // characters, not bytes: 132 remain and the last one is still whole.
  for (int k = 0; k < 140; ++k) title += "\xC3\xA9";
  swgtit(title.c_str());
  EXPECT_EQ(wstr_length(c->title), 132);
  EXPECT_EQ(c->title[131], 0xE9);
}

TEST_F(WidgetGeometryTest, StepAndDrawRatioMustBePositive) {
  WidgetContext *c = wg_context("swgstp");
  EXPECT_EQ(errors([] { swgstp(0); }), "[swgstp] >>>> Non positive paramter!\n");
  EXPECT_EQ(errors([] { swgdrw(-1); }), "[swgdrw] >>>> Non positive paramter!\n");
  // Refused values leave the defaults of both settings in place.
  EXPECT_EQ(c->scale_step, -1.0f);
  EXPECT_EQ(c->draw_ratio, 1.0f);
  // 0.25 and 0.5 have exact binary forms, so the stored floats can be compared for equality.
  swgstp(0.25);
  swgdrw(0.5);
  EXPECT_EQ(c->scale_step, 0.25f);
  EXPECT_EQ(c->draw_ratio, 0.5f);
}

namespace {

// The metrics of a font as the layer gives them.
void metrics_of(GdiHandle font, int *char_width, int *line_height) {
  // Metrics belong to the font selected into a device context, so a memory context is made for the
  // query. The old font is selected back before the context is deleted, so the font is not left
  // selected in it.
  GdiHandle dc = gdi_create_compatible_dc(nullptr);
  GdiHandle old = gdi_select_object(dc, font);
  GdiTextMetrics tm{};
  gdi_get_text_metrics(dc, &tm);
  gdi_select_object(dc, old);
  gdi_delete_dc(dc);
  *char_width = tm.average_char_width;
  *line_height = tm.height + tm.external_leading;
}

}  // namespace

TEST_F(WidgetGeometryTest, SwgfntMakesTheFontAndTheMetricsOfNewWidgets) {
  WidgetContext *c = wg_context("swgfnt");
  swgfnt("standard", 0);
  // With no other font chosen before, the state stays 0. After another font the same call leaves
  // 2, as the next test shows.
  EXPECT_EQ(c->font_state, 0);
  struct Case {
    const char *name;
    const char *file_part;
  };
  const Case cases[] = {{"Arial Bold", "Sans-Bold"}, {"Courier", "Mono-Regular"}, {"Arial Italic", "Sans-Italic"}};
  for (const Case &k : cases) {
    swgfnt(k.name, 30);
    EXPECT_EQ(c->font_state, 1);
    EXPECT_NE(std::string(gdi_font_file(c->widget_font)).find(k.file_part), std::string::npos)
        << k.name << ": " << gdi_font_file(c->widget_font);
    int cw = 0, lh = 0;
    // The expected sizes are measured from the chosen font itself, so the test does not depend on
    // fixed numbers for a font file.
    metrics_of(c->widget_font, &cw, &lh);
    EXPECT_EQ(c->char_width, cw);
    EXPECT_EQ(c->line_height, lh);
  }
  const int big_line = c->line_height;
  swgfnt("Arial Bold", 12);
  EXPECT_LT(c->line_height, big_line);
  // The size is part of a cache entry's identity: three fonts at 30 and Arial Bold again at 12
  // make four entries.
  EXPECT_EQ(c->font_cache_count, 4);
  // Choosing a font again only selects it.
  GdiHandle bold = c->font_cache[0];
  swgfnt("Arial Bold", 30);
  EXPECT_EQ(c->font_cache_count, 4);
  EXPECT_EQ(c->widget_font, bold);
  EXPECT_EQ(c->line_height, big_line);
  // New widgets are given the font.
  swgopt("OK", "CLOS");
  const int main = wgini("VERT");
  const int text = label(main, u"x");
  EXPECT_EQ(reinterpret_cast<GdiHandle>(win_send_message(c->windows[text - 1], kWmGetFont, 0, 0)), bold);
  use_event_script("close\n");
  wgfin();
  // The outermost wgfin releases the fonts and goes back to the system font.
  EXPECT_EQ(c->font_state, 0);
  EXPECT_EQ(c->font_cache_count, 0);
}

TEST_F(WidgetGeometryTest, StandardRestoresTheSystemFontAndACachedFontIsInUseAgain) {
  WidgetContext *c = wg_context("swgfnt");
  wg_setup(c);
  const int system_line = c->line_height;
  swgfnt("Arial", 40);
  // The large font must really be taller, or the equality after STANDARD would not show that the
  // metrics went back.
  ASSERT_GT(c->line_height, system_line);
  swgfnt("STANDARD", 0);
  EXPECT_EQ(c->font_state, 2);
  EXPECT_EQ(c->line_height, system_line);
  swgopt("OK", "CLOS");
  int main = wgini("VERT");
  int text = label(main, u"x");
  // A window that was given no font answers this message with 0, which stands for the system font.
  EXPECT_EQ(win_send_message(c->windows[text - 1], kWmGetFont, 0, 0), 0);
  // A cache hit after STANDARD gives the new widgets that font again, laid
  // out and drawn with it alike.
  swgfnt("Arial", 40);
  EXPECT_EQ(c->font_state, 1);
  text = label(main, u"y");
  // STANDARD does not empty the cache: Arial 40 is still its first entry and is given to the
  // second label.
  EXPECT_EQ(reinterpret_cast<GdiHandle>(win_send_message(c->windows[text - 1], kWmGetFont, 0, 0)), c->font_cache[0]);
  use_event_script("close\n");
  wgfin();
}

TEST_F(WidgetGeometryTest, AFullFontCacheNeverDropsTheFontInUse) {
  WidgetContext *c = wg_context("swgfnt");
  // Each name is new, so each call adds an entry, and Face k ends up at index k - 1.
  for (int k = 1; k <= 100; ++k) swgfnt(("Face " + std::to_string(k)).c_str(), 10);
  ASSERT_EQ(c->font_cache_count, 100);
  // The 100th font is in use: the 101st takes the place of the 99th.
  GdiHandle in_use = c->widget_font;
  swgfnt("Face 101", 10);
  EXPECT_EQ(c->font_cache_count, 100);
  // Face 99 at index 98 is dropped, Face 100 moves down into its place, and Face 101 takes the
  // freed index 99.
  EXPECT_STREQ(c->font_cache_names[98], "Face 100");
  EXPECT_EQ(c->font_cache[98], in_use);
  // The type query shows that the handle is still a live font and was not deleted by the
  // replacement.
  EXPECT_EQ(gdi_get_object_type(in_use), kGdiObjFont);
  EXPECT_STREQ(c->font_cache_names[99], "Face 101");
  // With an older font in use, the last entry goes.
  swgfnt("Face 5", 10);
  // Face 5 was found in the cache and keeps its early place. So Face 101, at index 99, can be
  // dropped, and Face 100 stays at 98.
  swgfnt("Face 102", 10);
  EXPECT_STREQ(c->font_cache_names[99], "Face 102");
  EXPECT_STREQ(c->font_cache_names[98], "Face 100");
  for (int k = 0; k < 100; ++k) EXPECT_STRNE(c->font_cache_names[k], "Face 101");
}
