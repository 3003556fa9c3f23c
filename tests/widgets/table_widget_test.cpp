// The table widget: its record and cells, sizes, grid gaps, column widths,
// scroll bars and scrolling, the size limit, and scripted typing and Tab.
#include <string>

#include "kelvor.h"
#include "widgets/widget_fixture.h"
#include "widgets/widget_values.h"

namespace {

class TableWidgetTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    use_metrics(15, 8);  // rows of 4 x 15 / 3 = 20 pixels
    main_ = wgini("VERT");
    c_ = context();
  }
  TableRecord *table(int id) { return wg_table(c_, id - 1); }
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

TEST_F(TableWidgetTest, ScrollingMovesEveryCellByItsShare) {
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
  EXPECT_EQ(t->vertical_position, 100);
  EXPECT_EQ(t->horizontal_position, 50);
  const int dx = 50 * (t->total_width - t->client_width + 1) / 100;
  const int dy = t->total_height - t->client_height + 1;
  for (int k : {0, 1, 39}) {
    wg_table_edit_cell(c_, id - 1, k, false);
    const GdiRect at = edit_rect(t);
    EXPECT_EQ(at.left, cell_rect(t, k).x - dx) << k;
    EXPECT_EQ(at.top, cell_rect(t, k).y - dy) << k;
  }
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
