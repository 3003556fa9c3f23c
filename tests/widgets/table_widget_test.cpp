// The table widget: its record and cells, sizes, grid gaps, column widths,
// scroll bars and scrolling, the size limit, and scripted typing and Tab.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "kelvor.h"
#include "platform/platform.h"
#include "widgets/widget_fixture.h"
#include "widgets/widget_values.h"

namespace {

class TableWidgetTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // A table never ends the program: if it did, the test fails.
    platform_set_exit_hook([](int) {
      std::fputs("the program was ended\n", stderr);
      std::_Exit(1);
    });
    use_metrics(15, 8);  // rows of 4 x 15 / 3 = 20 pixels
    main_ = wgini("VERT");
    c_ = context();
  }
  void TearDown() override {
    platform_set_exit_hook(nullptr);
    WidgetTest::TearDown();
  }
  // Handles what the event script and the painting left queued.
  static void settle(int rounds = 50) {
    for (int k = 0; k < rounds; ++k) doevnt();
  }
  // The pixels of the table window in the rectangle of cell k as it lies now.
  static std::vector<uint32_t> cell_pixels(WidgetContext *c, int id, int64_t k) {
    const TableRecord *t = wg_table(c, id - 1);
    int64_t x, y;
    int w, h;
    table_cell_rect(t, k, &x, &y, &w, &h);
    const int dx = t->horizontal_position, dy = t->vertical_position;
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    gdi_read_bitmap(win_client_bitmap(c->windows[id - 1]), static_cast<int>(x) - dx, static_cast<int>(y) - dy, w, h,
                    pixels.data());
    return pixels;
  }
  TableRecord *table(int id) { return wg_table(c_, id - 1); }
  // A table whose columns are all that many characters wide.
  int table_of_columns(int rows, int columns, float characters) {
    std::vector<float> widths(static_cast<size_t>(columns), characters);
    c_->column_widths = widths.data();
    c_->column_width_count = columns;
    const int id = wgtbl(main_, rows, columns);
    c_->column_widths = nullptr;
    c_->column_width_count = 0;
    return id;
  }
  static std::string text(const TableCell &cell) {
    const uint16_t *s = table_cell_text(&cell);
    return std::string(s, s + wstr_length(s));
  }
  // Where the table's edit lies in the table window.
  static GdiRect edit_rect(const TableRecord *t) {
    GdiRect r{}, w{};
    win_get_window_rect(t->edit, &r);
    win_get_window_rect(win_get_parent(t->edit), &w);
    return GdiRect{r.left - w.left, r.top - w.top, r.right - w.left, r.bottom - w.top};
  }
  struct Rect {
    int64_t x, y;
    int width, height;
  };
  static Rect cell_rect(const TableRecord *t, int64_t k) {
    Rect r{};
    table_cell_rect(t, k, &r.x, &r.y, &r.width, &r.height);
    return r;
  }
  int main_ = 0;
  WidgetContext *c_ = nullptr;
};

}  // namespace

TEST_F(TableWidgetTest, HeadersAddARowAndAColumnOfReadOnlyCells) {
  c_->table_header = 3;
  c_->table_editable = 1;
  const int id = wgtbl(main_, 3, 2);
  TableRecord *t = table(id);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->rows, 3);
  EXPECT_EQ(t->columns, 2);
  EXPECT_EQ(t->cell_count, 12);
  EXPECT_EQ(table_cell_row(t, 0), 0);
  EXPECT_EQ(table_cell_column(t, 0), 0);
  EXPECT_EQ(table_cell_index(t, 1, 1), 4);
  EXPECT_EQ(table_cell_row(t, 4), 1);
  EXPECT_EQ(table_cell_column(t, 4), 1);
  for (int k = 0; k < t->cell_count; ++k) {
    const TableCell &cell = t->cells[k];
    const bool header = table_cell_row(t, k) == 0 || table_cell_column(t, k) == 0;
    EXPECT_EQ(cell.editable, header ? 0 : 1) << k;
    EXPECT_EQ(cell.alignment, 1) << k;
  }
  // One edit, a child of the table window, serves the cells.
  EXPECT_EQ(win_get_parent(t->edit), c_->windows[id - 1]);
  EXPECT_EQ(win_get_control_id(t->edit), id - 1);
  EXPECT_EQ(win_get_window_proc(t->edit), wg_cell_proc);
  // Addressing without headers and with each one alone.
  const struct {
    int header, r, col;
    int64_t want;
  } cases[] = {{0, 1, 1, 0}, {0, 3, 2, 5}, {1, 1, 1, 2}, {1, 0, 2, 1}, {2, 1, 0, 0}, {2, 2, 2, 5}, {0, 0, 1, -1},
               {0, 4, 1, -1}, {3, 3, 3, -1}};
  for (const auto &k : cases) {
    TableRecord probe = *t;
    probe.header = static_cast<uint8_t>(k.header);
    EXPECT_EQ(table_cell_index(&probe, k.r, k.col), k.want) << k.header << " " << k.r << " " << k.col;
  }
}

TEST_F(TableWidgetTest, LongTablesScrollAfterTheVisibleRows) {
  const struct {
    int mode, height, bars;
  } cases[] = {{0, 8 * 20, 3}, {2, 20 * 20, 0}, {1, 8 * 20, 3}};
  // The vertical bar of "AUTO" leaves no room for columns that fill the
  // width, so a horizontal one joins it; narrow columns keep the vertical alone.
  for (const auto &k : cases) {
    c_->table_scroll = static_cast<uint8_t>(k.mode);
    const int id = wgtbl(main_, 20, 3);
    const TableRecord *t = table(id);
    EXPECT_EQ(c_->records[id - 1].height, k.height) << k.mode;
    EXPECT_EQ(t->scroll_bars, k.bars) << k.mode;
    EXPECT_EQ(t->total_height, 20 * 20);
    EXPECT_EQ(t->row_height, 20);
  }
  float narrow[3] = {2, 2, 2};
  c_->column_widths = narrow;
  c_->column_width_count = 3;
  c_->table_scroll = 0;
  EXPECT_EQ(table(wgtbl(main_, 20, 3))->scroll_bars, 2);
  c_->column_widths = nullptr;
  c_->column_width_count = 0;
}

TEST_F(TableWidgetTest, CellsLeaveOnePixelGapsForGridAndFrame) {
  const struct {
    int grid, frame;
  } cases[] = {{0, 1}, {2, 0}, {3, 0}, {1, 1}, {0, 0}};
  for (const auto &k : cases) {
    c_->table_grid = static_cast<uint8_t>(k.grid);
    c_->frame = static_cast<uint8_t>(k.frame);
    const int id = wgtbl(main_, 2, 3);
    const TableRecord *t = table(id);
    const int w = t->standard_column_width, r = t->row_height;
    for (int k2 = 0; k2 < t->cell_count; ++k2) {
      const int row = table_cell_row(t, k2), column = table_cell_column(t, k2);
      const bool last_row = row == 2, last_column = column == 3;
      const bool row_gap = k.grid == 1 || k.grid == 2 || (last_row && k.frame);
      const bool column_gap = k.grid == 1 || k.grid == 3 || (last_column && k.frame);
      const Rect cell = cell_rect(t, k2);
      EXPECT_EQ(cell.height, r - (row_gap ? 1 : 0)) << k.grid << k.frame << " " << k2;
      EXPECT_EQ(cell.width, w - (column_gap ? 1 : 0)) << k.grid << k.frame << " " << k2;
      EXPECT_EQ(cell.x, (column - 1) * w);
      EXPECT_EQ(cell.y, (row - 1) * r);
      // The edit goes exactly over the cell.
      wg_table_edit_cell(c_, id - 1, k2, false);
      const GdiRect at = edit_rect(t);
      EXPECT_EQ(at.left, cell.x);
      EXPECT_EQ(at.top, cell.y);
      EXPECT_EQ(at.right - at.left, cell.width);
      EXPECT_EQ(at.bottom - at.top, cell.height);
    }
  }
}

TEST_F(TableWidgetTest, WindowIsTwoPixelsNarrowerAndKeepsItsClientSizePlusOne) {
  const int id = wgtbl(main_, 2, 3);
  const TableRecord *t = table(id);
  const int layout_width = wg_geometry(c_, main_ - 1)->width;
  EXPECT_EQ(c_->records[id - 1].width, layout_width - 2);
  EXPECT_EQ(t->standard_column_width, (layout_width - 2) / 3);
  GdiRect client{};
  win_get_client_rect(c_->windows[id - 1], &client);
  EXPECT_EQ(t->client_width, client.right + 1);
  EXPECT_EQ(t->client_height, client.bottom + 1);
  EXPECT_EQ(t->total_width, 3 * t->standard_column_width);
}

TEST_F(TableWidgetTest, ColumnWidthListsInCharactersAndPercentages) {
  float halves[2] = {-50, -50}, wide[2] = {30, 30}, short_list[1] = {5};
  const int W = wg_geometry(c_, main_ - 1)->width - 2;
  struct Case {
    float *list;
    int count, header, columns;
    int want0, want1, bars;
  } cases[] = {
      {halves, 2, 0, 2, W / 2, W / 2, 0},
      {wide, 2, 0, 2, 240, 240, 0},   // as many entries as columns: no scroll bars forced
      {wide, 2, 2, 2, 240, 240, 3},   // a header column makes three columns
      {short_list, 1, 0, 3, 40, W / 3, 0},
  };
  for (const Case &k : cases) {
    c_->column_widths = k.list;
    c_->column_width_count = k.count;
    c_->table_header = static_cast<uint8_t>(k.header);
    const int id = wgtbl(main_, 2, k.columns);
    const TableRecord *t = table(id);
    EXPECT_EQ(table_column_width(t, 0), k.want0);
    EXPECT_EQ(table_column_width(t, 1), k.want1);
    EXPECT_EQ(t->scroll_bars, k.bars) << k.count << " " << k.header;
    EXPECT_EQ(cell_rect(t, 1).x, k.want0);
  }
  c_->column_widths = nullptr;
  c_->column_width_count = 0;
}

// Tables scroll by pixels; the bars take their room from the window.
TEST_F(TableWidgetTest, ScrollingMovesEveryCellByTheOffset) {
  c_->table_scroll = 1;
  float wide[3] = {30, 30, 30};
  c_->column_widths = wide;
  c_->column_width_count = 3;
  const int id = wgtbl(main_, 20, 2);
  c_->column_widths = nullptr;
  c_->column_width_count = 0;
  TableRecord *t = table(id);
  ASSERT_EQ(t->scroll_bars, 3);
  win_send_message(c_->windows[id - 1], kWmVScroll, kSbBottom, 0);
  win_send_message(c_->windows[id - 1], kWmHScroll, kSbThumbPosition | (50 << 16), 0);
  GdiRect client{};
  win_get_client_rect(c_->windows[id - 1], &client);
  EXPECT_EQ(client.right, c_->records[id - 1].width - 17);
  EXPECT_EQ(client.bottom, 8 * 20 - 17);
  // At the foot the last row ends where the window does.
  EXPECT_EQ(t->vertical_position, 20 * 20 - client.bottom);
  EXPECT_EQ(t->horizontal_position, 50);
  const int dx = 50, dy = 20 * 20 - client.bottom;
  for (int k : {0, 1, 39}) {
    wg_table_edit_cell(c_, id - 1, k, false);
    const GdiRect at = edit_rect(t);
    EXPECT_EQ(at.left, cell_rect(t, k).x - dx) << k;
    EXPECT_EQ(at.top, cell_rect(t, k).y - dy) << k;
  }
}

// Columns of the standard width show five characters at least (C = 8: 5 x 8
// and the edit's insets and the grid line, 47 pixels) and the table scrolls
// sideways instead; a table that may not scroll shares its width out.
TEST_F(TableWidgetTest, ColumnsStayReadableAndTheRestScrolls) {
  const int W = wg_geometry(c_, main_ - 1)->width - 2;
  const struct {
    int mode, rows, columns, width, bars;
  } cases[] = {{0, 2, 256, 47, 3}, {0, 20, 40, 47, 3}, {1, 2, 40, 47, 3}, {2, 2, 256, W / 256, 0},
               {0, 2, 2, W / 2, 0}};
  for (const auto &k : cases) {
    c_->table_scroll = static_cast<uint8_t>(k.mode);
    const int id = wgtbl(main_, k.rows, k.columns);
    const TableRecord *t = table(id);
    EXPECT_EQ(t->standard_column_width, k.width) << k.columns;
    EXPECT_EQ(t->total_width, k.columns * k.width) << k.columns;
    EXPECT_EQ(t->scroll_bars, k.bars) << k.columns;
  }
}

// The bars of a 20-row table are clicked, dragged and wheeled as a user
// does: a line is a row (20 pixels) or a column (47), a notch three rows,
// and the thumb dragged to the foot shows the last row, whose cell a click
// then reaches.
TEST_F(TableWidgetTest, TheBarsTheWheelAndTheThumbScrollAsAUserDoes) {
  c_->table_editable = 1;
  const int id = wgtbl(main_, 20, 10);
  TableRecord *t = table(id);
  ASSERT_EQ(t->scroll_bars, 3);
  reawgt();
  const GdiRect at = rect_of(id);
  GdiRect client{};
  win_get_client_rect(c_->windows[id - 1], &client);
  const auto point = [&](int x, int y) { return std::to_string(at.left + x) + " " + std::to_string(at.top + y); };
  const int bar_x = client.right + 8, bar_y = client.bottom + 8;
  use_event_script("click left " + point(bar_x, client.bottom - 5) + "\nclick left " + point(client.right - 5, bar_y) +
                   "\n");
  settle();
  EXPECT_EQ(t->vertical_position, 20);
  EXPECT_EQ(t->horizontal_position, 47);
  use_event_script("move " + point(20, 20) + "\nwheel -1\n");
  settle();
  EXPECT_EQ(t->vertical_position, 80);
  // The thumb: 17 pixels below the window's top at position 0, here moved
  // by 80 of the 400 - client rows' pixels over the track less the thumb.
  const int track = client.bottom - 34, thumb = track * client.bottom / 400, last = 400 - client.bottom;
  const int grab = 17 + 80 * (track - thumb) / last + thumb / 2;
  use_event_script("down left " + point(bar_x, grab) + "\nmove " + point(bar_x, client.bottom + 40) + "\nup left " +
                   point(bar_x, client.bottom + 40) + "\n");
  settle();
  EXPECT_EQ(t->vertical_position, last);
  // Still a column to the right: the cell is the last row's second.
  use_event_script("click left " + point(10, client.bottom - 5) + "\ntext 42\n");
  settle();
  EXPECT_EQ(t->edit_cell, 19 * 10 + 1);
  EXPECT_EQ(gwgtbi(id, 20, 2), 42);
  // Page Up and Home go back by the bar's trough and ends.
  win_send_message(c_->windows[id - 1], kWmVScroll, kSbPageUp, 0);
  EXPECT_EQ(t->vertical_position, last - client.bottom);
  win_send_message(c_->windows[id - 1], kWmVScroll, kSbTop, 0);
  EXPECT_EQ(t->vertical_position, 0);
}

// Tab into a cell out of view scrolls the table until the cell is whole in
// view; Shift+Tab back to the first cell scrolls back.
TEST_F(TableWidgetTest, TabIntoACellOutOfViewScrollsItIn) {
  c_->table_editable = 1;
  const int id = wgtbl(main_, 30, 10);
  TableRecord *t = table(id);
  reawgt();
  GdiRect client{};
  win_get_client_rect(c_->windows[id - 1], &client);
  std::string keys =
      "click left " + std::to_string(rect_of(id).left + 5) + " " + std::to_string(rect_of(id).top + 5) + "\n";
  for (int k = 0; k < 127; ++k) keys += "key TAB\n";
  use_event_script(keys + "text far\n");
  settle(400);
  EXPECT_EQ(t->edit_cell, 127);
  char text[81];
  gwgtbs(id, 13, 8, text);
  EXPECT_STREQ(text, "far");
  const Rect cell = cell_rect(t, 127);
  const GdiRect edit = edit_rect(t);
  EXPECT_GT(t->vertical_position, 0);
  EXPECT_GT(t->horizontal_position, 0);
  EXPECT_EQ(edit.left, cell.x - t->horizontal_position);
  EXPECT_GE(edit.left, 0);
  EXPECT_LE(edit.right, client.right);
  EXPECT_GE(edit.top, 0);
  EXPECT_LE(edit.bottom, client.bottom);
  keys.clear();
  for (int k = 0; k < 127; ++k) keys += "key SHIFT-TAB\n";
  use_event_script(keys);
  settle(400);
  EXPECT_EQ(t->edit_cell, 0);
  EXPECT_EQ(t->vertical_position, 0);
  EXPECT_EQ(t->horizontal_position, 0);
}

TEST_F(TableWidgetTest, SizesAreCheckedBeforeAnythingIsMade) {
  const int count = c_->count;
  testing::internal::CaptureStderr();
  EXPECT_EQ(wgtbl(main_, 0, 5), -1);
  EXPECT_EQ(wgtbl(main_, 5, -1), -1);
  EXPECT_EQ(wgtbl(main_, 1001, 1000), -1);
  EXPECT_EQ(wgtbl(main_, 100000, 100000), -1);  // beyond 32 bits
  c_->table_header = 3;
  EXPECT_EQ(wgtbl(main_, 1000, 1000), -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[wgtbl] >>>> Bad parameter!\n[wgtbl] >>>> Bad parameter!\n[wgtbl] >>>> Too many widgets!\n"
            "[wgtbl] >>>> Too many widgets!\n[wgtbl] >>>> Too many widgets!\n");
  EXPECT_EQ(c_->count, count);
  c_->table_header = 0;
}

TEST_F(TableWidgetTest, CellsTakeTypedTextAndTabMovesOn) {
  c_->table_editable = 1;
  c_->verify_mask = 1;  // integers
  const int id = wgtbl(main_, 2, 2);
  reawgt();
  TableRecord *t = table(id);
  const GdiRect table_at = rect_of(id);
  const Rect first = cell_rect(t, 0);
  use_event_script("click left " + std::to_string(table_at.left + first.width / 2) + " " +
                   std::to_string(table_at.top + first.height / 2) +
                   "\ntext 12\nkey TAB\ntext 3x4\nkey TAB\nkey TAB\ntext 7\nkey SHIFT-TAB\ntext 5\n");
  for (int k = 0; k < 100; ++k) doevnt();
  EXPECT_EQ(text(t->cells[0]), "12");
  EXPECT_EQ(text(t->cells[1]), "34");  // the letter is refused
  EXPECT_EQ(text(t->cells[2]), "5");
  EXPECT_EQ(text(t->cells[3]), "7");
}

// Tables of 65 536 cells and more: the cells are no windows, so the window
// table's 65 535 do not bound them.
TEST_F(TableWidgetTest, TablesUpToAMillionCellsAreMadeFilledAndReadBack) {
  c_->table_editable = 1;
  const struct {
    int rows, columns;
  } sizes[] = {{256, 256}, {1000, 100}, {1000, 1000}};
  for (const auto &k : sizes) {
    const int id = wgtbl(main_, k.rows, k.columns);
    ASSERT_GT(id, 0) << k.rows << " x " << k.columns;
    const int n = k.rows * k.columns;
    std::vector<double> in(static_cast<size_t>(n)), out(static_cast<size_t>(n), -1);
    for (int e = 0; e < n; ++e) in[e] = e % 9973 + 0.25;
    swgtbl(id, in.data(), n, 2, 0, "RTAB");
    gwgtbl(id, out.data(), n, 0, "RTAB");
    EXPECT_EQ(out, in) << k.rows << " x " << k.columns;
    char text[81];
    gwgtbs(id, k.rows, k.columns, text);
    EXPECT_STREQ(text, (std::to_string((n - 1) % 9973) + ".25").c_str());
  }
  // Shown, the last cell is reached by scrolling and typed into.
  const int id = table_of_columns(256, 256, 4);
  TableRecord *t = table(id);
  reawgt();
  win_send_message(c_->windows[id - 1], kWmVScroll, kSbBottom, 0);
  win_send_message(c_->windows[id - 1], kWmHScroll, kSbBottom, 0);
  const GdiRect table_at = rect_of(id);
  GdiRect client{};
  win_get_client_rect(c_->windows[id - 1], &client);
  const std::string point =
      std::to_string(table_at.left + client.right - 5) + " " + std::to_string(table_at.top + client.bottom - 5);
  use_event_script("click left " + point + "\ntext 42\n");
  for (int k = 0; k < 50; ++k) doevnt();
  EXPECT_EQ(gwgtbi(id, 256, 256), 42);
  EXPECT_EQ(t->edit_cell, t->cell_count - 1);
}

// Tab selects the text of the cell it reaches, so typing replaces it.
TEST_F(TableWidgetTest, TabSelectsTheTextOfTheCellItReaches) {
  c_->table_editable = 1;
  const int id = wgtbl(main_, 1, 3);
  swgtbs(id, "Zo\xC3\xAB", 1, 2, "VALU");
  swgtbs(id, "Bo", 1, 1, "VALU");
  reawgt();
  const GdiRect at = rect_of(id);
  use_event_script("click left " + std::to_string(at.left + 5) + " " + std::to_string(at.top + 5) +
                   "\nkey END\ntext b\nkey TAB\ntext Ann\nkey TAB\ntext x\nkey SHIFT-TAB\ntext Eve\n");
  settle();
  char text[81];
  gwgtbs(id, 1, 1, text);
  EXPECT_STREQ(text, "Bob");  // a click puts the caret and selects nothing
  gwgtbs(id, 1, 2, text);
  EXPECT_STREQ(text, "Eve");  // "Ann" replaced "Zoë", then Shift+Tab came back to it
  gwgtbs(id, 1, 3, text);
  EXPECT_STREQ(text, "x");
}

// The cells painted as data look exactly as the edit does that goes over
// them: alignments, read-only header cells, own colours, texts too wide.
TEST_F(TableWidgetTest, CellsArePaintedAsTheirEditPaintsItself) {
  c_->table_header = 3;
  c_->table_editable = 1;
  const int id = wgtbl(main_, 3, 3);
  swgtbs(id, "head", 0, -1, "VALU");
  swgtbs(id, "a rather long text that does not fit", 1, 1, "VALU");
  swgtbs(id, "left", 1, 2, "VALU");
  swgtbs(id, "LEFT", 1, 2, "ALIG");
  swgtbs(id, "right", 2, 2, "VALU");
  swgtbs(id, "RIGH", 2, 2, "ALIG");
  swgtbs(id, "ro", 2, 3, "VALU");
  swgtbs(id, "OFF", 2, 3, "EDIT");
  swgtbi(id, 0x3366CC, 3, 1, "BACK");
  swgtbs(id, "blue", 3, 1, "VALU");
  swgtbi(id, 0x00AA00, 3, 2, "FORE");
  swgtbs(id, "green", 3, 2, "VALU");
  swgtbi(id, 0x0000FF, 3, 3, "BACK");
  swgtbi(id, 0xFFFFFF, 3, 3, "FORE");
  swgtbs(id, "both", 3, 3, "VALU");
  reawgt();
  settle();
  const TableRecord *t = table(id);
  for (int64_t k = 1; k < t->cell_count; ++k) {
    const std::vector<uint32_t> painted = cell_pixels(c_, id, k);
    wg_table_edit_cell(c_, id - 1, k, false);
    settle();
    EXPECT_EQ(cell_pixels(c_, id, k), painted) << "cell " << k;
    // The cell left behind is painted as it showed under the edit.
    wg_table_edit_cell(c_, id - 1, 0, false);
    settle();
    EXPECT_EQ(cell_pixels(c_, id, k), painted) << "cell " << k;
  }
}

namespace {

std::vector<std::string> &chosen() {
  static std::vector<std::string> seen;
  return seen;
}

void note_cell(int id, int row, int column) {
  chosen().push_back(std::to_string(id) + ":" + std::to_string(row) + "," + std::to_string(column));
}

}  // namespace

// A click reaches the cell under the pointer wherever the table is scrolled
// to; a release in a read-only cell reports that cell once.
TEST_F(TableWidgetTest, ClicksReachTheCellUnderThePointer) {
  c_->table_scroll = 1;
  const int id = table_of_columns(400, 50, 5);
  swgcb2(id, note_cell);
  chosen().clear();
  reawgt();
  TableRecord *t = table(id);
  win_send_message(c_->windows[id - 1], kWmVScroll, kSbThumbPosition | (4000 << 16), 0);
  win_send_message(c_->windows[id - 1], kWmHScroll, kSbThumbPosition | (700 << 16), 0);
  const int dx = 700, dy = 4000;
  ASSERT_EQ(t->horizontal_position, dx);
  ASSERT_EQ(t->vertical_position, dy);
  // The cell whose middle lies nearest the table's middle.
  const int64_t r = (dy + t->client_height / 2) / t->row_height;
  const int64_t j = (dx + t->client_width / 2) / table_column_width(t, 0);
  const Rect cell = cell_rect(t, r * 50 + j);
  const GdiRect at = rect_of(id);
  const std::string point = std::to_string(at.left + cell.x - dx + cell.width / 2) + " " +
                            std::to_string(at.top + cell.y - dy + cell.height / 2);
  use_event_script("click left " + point + "\n");
  settle();
  EXPECT_EQ(t->edit_cell, r * 50 + j);
  EXPECT_EQ(chosen(), (std::vector<std::string>{std::to_string(id) + ":" + std::to_string(r + 1) + "," +
                                                std::to_string(j + 1)}));
  // Editable, the cell takes what is typed; its callbacks run per change.
  swgtbs(id, "ON", static_cast<int>(r + 1), static_cast<int>(j + 1), "EDIT");
  chosen().clear();
  use_event_script("click left " + point + "\ntext 7\n");
  settle();
  EXPECT_EQ(gwgtbi(id, static_cast<int>(r + 1), static_cast<int>(j + 1)), 7);
  EXPECT_EQ(chosen().size(), 1u);
}

// With the layer's window table full a table is refused with its box, the
// windows it got are given back, and the program goes on.
TEST_F(TableWidgetTest, AFullWindowTableRefusesATableAndTheProgramGoesOn) {
  c_->table_editable = 1;
  std::vector<WinHandle> fillers = fill_window_table(0);
  const int count = c_->count;
  // No room for the table window, then room for it but not for its edit.
  for (int room = 0; room < 2; ++room) {
    EXPECT_EQ(error_boxes([&] { EXPECT_EQ(wgtbl(main_, 256, 256), -1); }), "[wgtbl] >>>> Not enough memory!\n");
    EXPECT_EQ(c_->count, count);
    EXPECT_EQ(free_window_slots(), room);
    free_windows(&fillers, 1);
  }
  const int id = wgtbl(main_, 256, 256);
  EXPECT_GT(id, 0);
  EXPECT_EQ(free_window_slots(), 0);
  swgtbs(id, "7", 256, 256, "VALU");
  EXPECT_EQ(gwgtbi(id, 256, 256), 7);
  free_windows(&fillers, -1);
}
