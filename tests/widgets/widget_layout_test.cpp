// The main widget, containers and their layout, nesting, the guards and the
// widget table.
#include "widgets/widget_fixture.h"
#include "widgets/widgets.h"

namespace {

using WidgetLayoutTest = WidgetTest;

// Counts the pixels of the menu bar whose low byte is below 0x60, to tell whether dark text was
// drawn. The pixel starts out white, so one that is not read does not count.
int dark_menu_pixels(WinHandle window) {
  GdiHandle bar = win_menu_bar_bitmap(window);
  int w = 0, h = 0, n = 0;
  gdi_bitmap_size(bar, &w, &h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t p = 0xFFFFFF;
      gdi_read_bitmap(bar, x, y, 1, 1, &p);
      n += (p & 0xFF) < 0x60;
    }
  return n;
}

}  // namespace

TEST_F(WidgetLayoutTest, VerticalMainWidgetStacksWidgetsWithTheSpacings) {
  use_metrics(16, 7);
  const int main = wgini("VERT");
  ASSERT_EQ(main, 1);
  WidgetContext *c = context();
  // The spacings follow from the metrics: 8 is half a line and 28 is four characters. The margins
  // are two characters, 14, and half a line, 8.
  EXPECT_EQ(c->space_y, 8);
  EXPECT_EQ(c->space_x, 28);
  EXPECT_EQ(c->margin_x, 14);
  EXPECT_EQ(c->margin_y, 8);
  // An empty main widget is as high as its two vertical margins, 8 + 8.
  EXPECT_EQ(wg_geometry(c, 0)->height, 16);
  const int ids[3] = {label(main, u"a"), label(main, u"b"), label(main, u"c")};
  // Each label is 20 high and followed by the gap of 8, so the tops are 28 apart.
  const int expected_y[3] = {8, 36, 64};
  for (int k = 0; k < 3; ++k) {
    const GdiRect r = rect_of(ids[k]);
    EXPECT_EQ(r.top, expected_y[k]);
    EXPECT_EQ(r.left, 14);
    EXPECT_EQ(r.right - r.left, 20 * 7);  // the main widget's width
  }
  // 16 for the margins and 28 for each of three labels make 100; the gap after the last label is
  // included.
  EXPECT_EQ(wg_geometry(c, 0)->height, 100);
}

TEST_F(WidgetLayoutTest, RowOfAHorizontalContainerPushesTheNextWidgetBelowItsTallestChild) {
  use_metrics(16, 7);
  const int main = wgini("VERT");
  const int row = wgbas(main, "HORI");
  // Containers draw their IDs from the same count as other widgets, so the row follows the main
  // widget directly.
  ASSERT_EQ(row, 2);
  const int a = label(row, u"short", 20), b = label(row, u"tall", 50);
  const int below = label(main, u"below", 20);
  const GdiRect ra = rect_of(a), rb = rect_of(b), rl = rect_of(below);
  EXPECT_EQ(ra.top, 8);
  EXPECT_EQ(rb.top, 8);
  // The second child starts after the first one's width of 140 and the horizontal gap of 28, while
  // both share the same top.
  EXPECT_EQ(rb.left, ra.left + 20 * 7 + 28);
  // Below the tall child plus SY, not below the first one.
  EXPECT_EQ(rl.top, 8 + 50 + 8);
}

TEST_F(WidgetLayoutTest, FormParentsPlaceAtTheGivenPositionAndSize) {
  use_metrics(16, 7);
  const int main = wgini("FORM");
  WidgetContext *c = context();
  // A form takes the place and size of its next widget from these four fields, so they are filled
  // in before the label is made. The margins do not shift it.
  c->window_x = 30;
  c->window_y = 40;
  c->window_width = 100;
  c->window_height = 25;
  const GdiRect r = rect_of(label(main, u"x"));
  EXPECT_EQ(r.left, 30);
  EXPECT_EQ(r.top, 40);
  EXPECT_EQ(r.right, 130);
  EXPECT_EQ(r.bottom, 65);
  // The form grows to enclose its child: the right edge 130 plus 28, and the bottom edge 65 plus
  // 8.
  EXPECT_EQ(wg_geometry(c, 0)->width, 130 + 28);
  EXPECT_EQ(wg_geometry(c, 0)->height, 65 + 8);
}

TEST_F(WidgetLayoutTest, PercentWidthsAndCentredFixedWindows) {
  WidgetContext *c = wg_context("swgwth");
  // These must be set before wgini, which makes the window from them. On the 1920 x 1080 screen,
  // centring gives (1920 - 600) / 2 = 660 and (1080 - 400) / 2 = 340.
  c->widget_width = -50;
  c->centre = 1;
  c->size_set = 1;
  c->window_width = 600;
  c->window_height = 400;
  ASSERT_EQ(wgini("HORI"), 1);
  EXPECT_EQ(wg_widget_width(c), 960);
  GdiRect r{};
  win_get_window_rect(c->main_window, &r);
  EXPECT_EQ(r.left, 660);
  EXPECT_EQ(r.top, 340);
  EXPECT_EQ(r.right - r.left, 600);
}

TEST_F(WidgetLayoutTest, RefusalsLeaveLevelAndCountAsTheyWere) {
  ASSERT_EQ(wgini("VERT"), 1);
  WidgetContext *c = context();
  testing::internal::CaptureStderr();
  EXPECT_EQ(wgini("DIAG"), -1);
  // Only ID 1 exists at this point, so 5 names no parent.
  EXPECT_EQ(wgbas(5, "VERT"), -1);
  EXPECT_EQ(wgbas(1, "ROWS"), -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[wgini] >>>> Not allowed parameter DIAG!\n[wgbas] >>>> Not allowed parent ID!\n"
            "[wgbas] >>>> Not allowed parameter ROWS!\n");
  // A refused call must not leave a half-opened level or a counted record behind, or later IDs and
  // the nesting would be off.
  EXPECT_EQ(c->level, 1);
  EXPECT_EQ(c->count, 1);
}

// A second wgini before wgfin nests from the current count; the ninth level is refused.
TEST_F(WidgetLayoutTest, EightLevelsNestAndANinthIsRefused) {
  for (int level = 1; level <= 8; ++level) {
    const int main = wgini("VERT");
    ASSERT_GT(main, 0) << level;
    label(main, u"x");
    EXPECT_EQ(context()->level, level);
  }
  WidgetContext *c = context();
  // Each level adds a main widget and a label, so eight levels make 16 records, and the main
  // widgets have the odd IDs 1, 3, 5 and so on.
  EXPECT_EQ(c->count, 16);
  testing::internal::CaptureStderr();
  EXPECT_EQ(wgini("VERT"), -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[wgini] >>>> Too many nested widgets!\n");
  EXPECT_EQ(c->count, 16);
  // Nested dialogs open at the enclosing one's position plus 3/4 and 2/3 of its extent.
  EXPECT_EQ(c->level_main_ids[1], 3);
}

TEST_F(WidgetLayoutTest, TableGrowsInStepsAndKeepsItsRecords) {
  WidgetContext *c = wg_context("wgini");
  ASSERT_EQ(wgini("VERT"), 1);
  for (int k = 1; k <= 100; ++k) {
    // Room is reserved first, because wg_init_record fills the entry at the current count. It does
    // not raise the count; the caller does that once the record is complete.
    ASSERT_EQ(wg_reserve(c, 1), 0);
    wg_init_record(c, 0, kWgLabel);
    c->records[c->count].value = k;
    ++c->count;
  }
  // The main widget and 100 labels are 101 records, one more than the first 100 entries hold, so
  // the table grew once to 200.
  EXPECT_EQ(c->capacity, 200);
  for (int k = 1; k <= 100; ++k) EXPECT_EQ(c->records[k].value, k);
  // Entries gained by growing start out empty, so a window that was not created reads as null.
  EXPECT_EQ(c->windows[150], nullptr);
}

TEST_F(WidgetLayoutTest, DefaultColoursGoToNewRecordsScalesTakingTheirOwn) {
  WidgetContext *c = wg_context("swgclr");
  c->colour_set[kWgColBack] = c->colour_set[kWgColScro] = 1;
  c->default_colours[kWgColBack] = 0x0000FF;
  c->default_colours[kWgColScro] = 0x00FF00;
  wg_init_record(c, 0, kWgHScale);
  EXPECT_EQ(c->records[0].colour_flags, 1);
  // A scale takes the SCRO colour as its background, not the BACK colour, although both are set.
  // The flag is the ordinary background bit.
  EXPECT_EQ(c->background_colours[0], 0x00FF00u);
  ASSERT_NE(c->brushes[0], nullptr);
  c->count = 1;
}

TEST_F(WidgetLayoutTest, ContextLivesWhileADialogIsOpenAndNamesAreCut) {
  WidgetContext *c = wg_context("averylongname");
  // Routine names are kept to eight characters.
  EXPECT_STREQ(c->routine_name, "averylon");
  ASSERT_EQ(wgini("VERT"), 1);
  GlobalState *st = current_global_state();
  // A level above 0 makes this call leave the context alone. Once the level is 0 it is freed, and
  // c must be fetched again before use; the new context starts with the default settings.
  wg_context_free(st);
  EXPECT_EQ(st->widget_context, c);
  c->level = 0;
  wg_context_free(st);
  EXPECT_EQ(st->widget_context, nullptr);
  c = wg_context("wgini");
  EXPECT_EQ(c->capacity, 100);
  EXPECT_EQ(c->widget_width, 20);
  EXPECT_EQ(c->item_separator, '|');
}

TEST_F(WidgetLayoutTest, GuardsNameTheRoutine) {
  testing::internal::CaptureStderr();
  wgfin();
  reawgt();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[wgfin] >>>> No call to wgini before!\n[reawgt] >>>> No call between wgini and wgfin!\n");
}

// The fit counts the caption twice: the second is the menu bar's height, so
// the client area below the drawn bar holds the widgets and the bottom margin.
TEST_F(WidgetLayoutTest, TheFittedDialogHoldsItsWidgetsBelowTheMenuBar) {
  use_metrics(16, 7);
  const int main = wgini("VERT");
  const int ids[3] = {label(main, u"a"), label(main, u"b"), label(main, u"c")};
  // Call this before measuring: it fits the window to its widgets and paints the bar.
  reawgt();
  WidgetContext *c = context();
  ASSERT_EQ(win_menu_bar_height(c->main_window), kMenuBarHeight);
  GdiRect client{};
  win_get_client_rect(c->main_window, &client);
  const GdiRect last = rect_of(ids[2]);
  EXPECT_EQ(rect_of(ids[0]).top, c->margin_y);
  // The bottom edge lies one margin below the last label. Without the allowance for the menu bar,
  // that label would be cut off.
  EXPECT_EQ(client.bottom, last.bottom + c->margin_y);
  EXPECT_GT(dark_menu_pixels(c->main_window), 20);  // "Exit" and "Help" are painted on the bar
}
