// Table cells read and written one at a time and through arrays: the cells
// an array covers, the header rows and columns the setters reach, verify
// masks, colours, codings and the guards' error boxes.
#include <cstring>
#include <string>
#include <vector>

#include "kelvor.h"
#include "widgets/widget_fixture.h"
#include "widgets/widget_table.h"
#include "widgets/widget_values.h"

namespace {

// Each test starts inside an open dialog, makes tables with table(), changes them through the
// public swgtb* setters and checks the result in two ways: through the gwgtb* queries, or straight
// from the cell records with cell() and stored(). error_boxes wraps calls whose message text
// matters and is compared exactly. Tests that need the state after the dialog script a "close"
// event before wgfin; the others leave the dialog open for TearDown. Row and column numbers start
// at 1 for data cells, with 0 for headers.
class TableCellsTest : public WidgetTest {
 protected:
  // The base class sets up first, and the CLOS option is given before wgini so that it already
  // holds when a test scripts its "close" event.
  void SetUp() override {
    WidgetTest::SetUp();
    swgopt("OK", "CLOS");
    main_ = wgini("VERT");
  }
  // The order is the reverse of SetUp: the dialog goes before the base state under it. Tests that
  // have called wgfin themselves come through here too.
  void TearDown() override {
    end_open_dialog();
    WidgetTest::TearDown();
  }
  // A table made with the header option 0 NONE, 1 header row, 2 header column, 3 both.
  int table(int rows, int columns, int header = 0, int mask = 0) {
    // The header, mask and editability go into the context because wgtbl takes no arguments for
    // them, so they must be set before the call.
    WidgetContext *c = context();
    c->table_header = static_cast<uint8_t>(header);
    c->verify_mask = static_cast<uint8_t>(mask);
    c->table_editable = 1;
    const int id = wgtbl(main_, rows, columns);
    // The mask is cleared again so that it does not stay in the context for a widget made without
    // this helper.
    c->verify_mask = 0;
    return id;
  }
  // Widget ids count from 1 and records from 0, hence id - 1. The pointer leads into the table's
  // own cell array, so a later setter call shows through it.
  static TableCell *cell(int id, int r, int col) {
    const TableRecord *t = wg_ptr<TableRecord>(context()->records[id - 1].value);
    return &t->cells[table_cell_index(t, r, col)];
  }
  // Each 16-bit unit is narrowed to one char, so the result is only meaningful for ASCII texts. It
  // bypasses gwgtbs and the length limits of that query.
  static std::string stored(int id, int r, int col) {
    const uint16_t *s = table_cell_text(cell(id, r, col));
    return std::string(s, s + wstr_length(s));
  }
  // The text the table's edit shows when it goes over the cell.
  static std::string shown(int id, int r, int col) {
    const TableRecord *t = wg_ptr<TableRecord>(context()->records[id - 1].value);
    // This really moves the table's edit onto the cell, and it stays there afterwards; later steps
    // of a test can depend on that.
    wg_table_edit_cell(context(), id - 1, table_cell_index(t, r, col), false);
    uint16_t s[100];
    win_get_text(t->edit, s, 100);
    return std::string(s, s + wstr_length(s));
  }
  int main_ = 0;
};

}  // namespace

// The digits argument decides the text: 0 leaves a trailing point ("1."), -1 gives a plain integer
// ("11"). With CTAB the array 11, 21, 12, 22, 13, 23 fills column 1 first, so its fifth element
// lands in row 1, column 3.
TEST_F(TableCellsTest, RowsColumnsAndTablesGoThroughArraysInTheirOrder) {
  const int t = table(2, 3);
  const double row[3] = {1, 2, 3}, all[6] = {11, 21, 12, 22, 13, 23};
  swgtbl(t, row, 3, 0, 2, "ROW");
  EXPECT_EQ(stored(t, 2, 1) + stored(t, 2, 2) + stored(t, 2, 3), "1.2.3.");
  swgtbl(t, all, 6, -1, 0, "CTAB");  // column by column
  EXPECT_EQ(stored(t, 1, 1) + " " + stored(t, 2, 1) + " " + stored(t, 1, 3), "11 21 13");
  double out[6] = {};
  gwgtbl(t, out, 6, 0, "rtab");  // row by row
  EXPECT_EQ(std::vector<double>(out, out + 6), (std::vector<double>{11, 12, 13, 21, 22, 23}));
  gwgtbl(t, out, 6, 0, "CTAB");
  EXPECT_EQ(std::vector<double>(out, out + 6), (std::vector<double>{11, 21, 12, 22, 13, 23}));
  double column[2] = {};
  gwgtbl(t, column, 2, 3, "COLU");
  EXPECT_EQ(column[0], 13);
  EXPECT_EQ(column[1], 23);
}

// The caller's count never takes an array past the row, column or table.
TEST_F(TableCellsTest, ArrayCountsThatDoNotFitAreReportedAndKeptInside) {
  const int t = table(2, 5);
  const double values[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // A short array is reported but still used: four values go into the five-column row and the
  // fifth cell stays empty.
  EXPECT_EQ(error_boxes([&] { swgtbl(t, values, 4, 0, 2, "ROW"); }), "[swgtbl] >>>> Number of elements does not match!\n");
  EXPECT_EQ(stored(t, 2, 4), "4.");
  EXPECT_EQ(stored(t, 2, 5), "");
  EXPECT_EQ(error_boxes([&] { swgtbl(t, values, 5, 0, 3, "ROW"); }), "[swgtbl] >>>> Index does not match!\n");
  // More elements than the row has: the row is filled and nothing beyond it.
  EXPECT_EQ(error_boxes([&] { swgtbl(t, values, 8, 0, 1, "ROW"); }), "[swgtbl] >>>> Number of elements does not match!\n");
  EXPECT_EQ(stored(t, 1, 5), "5.");
  EXPECT_EQ(stored(t, 2, 1), "1.");  // the earlier row 2 stays
  double out[12];
  // The value -7 marks untouched elements: row 1 fills out[0] to out[4], and the other seven must
  // still hold it.
  for (double &v : out) v = -7;
  EXPECT_EQ(error_boxes([&] { gwgtbl(t, out, 12, 1, "ROW"); }), "[gwgtbl] >>>> Number of elements does not match!\n");
  EXPECT_EQ(out[4], 5);
  for (int k = 5; k < 12; ++k) EXPECT_EQ(out[k], -7) << k;
  // No elements at all: refused, nothing read or written.
  for (int n : {0, -3}) {
    // The null array proves the order of the checks, since touching it before the count is refused
    // would crash the test.
    EXPECT_EQ(error_boxes([&] { swgtbl(t, nullptr, n, 0, 1, "ROW"); }), "[swgtbl] >>>> Number of elements does not match!\n");
    EXPECT_EQ(error_boxes([&] { gwgtbl(t, nullptr, n, 1, "COLU"); }), "[gwgtbl] >>>> Number of elements does not match!\n");
  }
  EXPECT_EQ(error_boxes([&] { swgtbl(t, values, 5, -3, 1, "ROW"); }), "[swgtbl] >>>> Bad number of digits!\n");
  EXPECT_EQ(error_boxes([&] { swgtbl(t, values, 5, 0, 1, "DIAG"); }), "[swgtbl] >>>> Not allowed parameter DIAG!\n");
}

TEST_F(TableCellsTest, NumbersWrittenWithDecimalsReadBackAsTextAndNumbers) {
  const int t = table(2, 2);
  struct Case {
    double value;
    int decimals;
    const char *text;
    int integer;
  } cases[] = {{3.14159, 2, "3.14", 3}, {-2.5, 0, "-3.", -3}, {1234.5, -1, "1235", 1235}, {0.125, -2, "0.125", 0}};
  for (const Case &k : cases) {
    swgtbf(t, k.value, k.decimals, 1, 2, "VALU");
    char text[81];
    gwgtbs(t, 1, 2, text);
    EXPECT_STREQ(text, k.text);
    EXPECT_DOUBLE_EQ(gwgtbf(t, 1, 2), std::strtod(k.text, nullptr));
    EXPECT_EQ(gwgtbi(t, 1, 2), k.integer) << k.text;
  }
  swgtbi(t, -42, 2, 1, "VALU");
  EXPECT_EQ(gwgtbi(t, 2, 1), -42);
  // A "d" exponent is accepted as in Fortran, which strtod would not do: 2.5d2 reads as 250.
  swgtbs(t, "2.5d2", 2, 2, "VALU");
  EXPECT_DOUBLE_EQ(gwgtbf(t, 2, 2), 250.0);
  // Values set during the dialog are there after it.
  use_event_script("close\n");
  wgfin();
  // Cell (1, 2) was overwritten by each case in turn, so the last one, 0.125, is what remains.
  EXPECT_DOUBLE_EQ(gwgtbf(t, 1, 2), 0.125);
  EXPECT_EQ(gwgtbi(t, 2, 1), -42);
}

TEST_F(TableCellsTest, MinusOneAndZeroReachTheHeadersTheTableHas) {
  const int both = table(2, 2, 3), plain = table(2, 2, 0), columns_only = table(2, 2, 2);
  swgtbs(both, "h", -1, 0, "VALU");
  for (int r = 0; r <= 2; ++r) EXPECT_EQ(stored(both, r, 0), "h") << r;  // the corner too
  EXPECT_EQ(stored(both, 0, 1), "");
  // Addressing a header column the table lacks is silently ignored, and the text must not slip
  // into the first data column instead.
  EXPECT_EQ(error_boxes([&] { swgtbs(plain, "h", -1, 0, "VALU"); }), "");
  for (int r = 1; r <= 2; ++r) EXPECT_EQ(stored(plain, r, 1), "");
  // With a header column but no header row, -1 for both covers rows 1 to 2 and columns 0 to 2.
  swgtbs(columns_only, "x", -1, -1, "VALU");
  for (int r = 1; r <= 2; ++r)
    for (int col = 0; col <= 2; ++col) EXPECT_EQ(stored(columns_only, r, col), "x");
  // Editability changes the data cells only.
  swgtbs(both, "OFF", -1, -1, "EDIT");
  EXPECT_EQ(cell(both, 1, 1)->editable, 0);
  swgtbs(both, "on", -1, -1, "EDIT");
  for (int r = 0; r <= 2; ++r)
    for (int col = 0; col <= 2; ++col) EXPECT_EQ(cell(both, r, col)->editable, r > 0 && col > 0 ? 1 : 0);
  struct Case {
    int row, column;
    const char *box;
  } cases[] = {{3, 1, "[swgtbs] >>>> Parameter out of range!\n"}, {1, -2, "[swgtbs] >>>> Parameter out of range!\n"}};
  for (const Case &k : cases) EXPECT_EQ(error_boxes([&] { swgtbs(both, "v", k.row, k.column, "VALU"); }), k.box);
  // The caption is upper case for a refused keyword but lower case for a bad index, and the
  // comparison is exact.
  EXPECT_EQ(error_boxes([&] { swgtbs(both, "v", 1, 1, "COLOUR"); }), "[SWGTBS] >>>> Not allowed parameter COLOUR!\n");
  EXPECT_EQ(error_boxes([&] { swgtbs(both, "MIDDLE", 1, 1, "ALIG"); }), "[SWGTBS] >>>> Not allowed parameter MIDDLE!\n");
}

TEST_F(TableCellsTest, VerifyMasksOnCellsRefuseWhatTheyMust) {
  const int t = table(2, 2, 0, 1);  // "INTE" on every cell
  // Four cells are addressed but a single box appears, and the text is not stored.
  EXPECT_EQ(error_boxes([&] { swgtbs(t, "12a", -1, -1, "VALU"); }), "[swgtbs] >>>> String does not match verify mask!\n");
  EXPECT_EQ(stored(t, 1, 1), "");
  EXPECT_EQ(error_boxes([&] { swgtbf(t, 3.14159, 2, -1, -1, "VALU"); }), "[swgtbf] >>>> Value does not match verify mask!\n");
  EXPECT_EQ(error_boxes([&] { swgtbs(t, "-12", 1, 1, "VALU"); }), "");
  EXPECT_EQ(shown(t, 1, 1), "-12");
  // The cell under the table's edit written before a refusal leaves the
  // box the setter's caption.
  swgtbs(t, "NONE", 1, 1, "VERI");
  // Cells are written one by one without rollback: (1, 1) has no mask now and keeps "7a", although
  // a later cell refuses it.
  EXPECT_EQ(error_boxes([&] { swgtbs(t, "7a", -1, -1, "VALU"); }), "[swgtbs] >>>> String does not match verify mask!\n");
  EXPECT_EQ(shown(t, 1, 1), "7a");
  // A letter typed into the cell is refused and the text stays.
  reawgt();
  use_event_script(click_on(t) + "text 7x\n");
  // doevnt returns to the test after handling events, unlike wgfin, so the script is worked
  // through in a bounded number of calls.
  for (int k = 0; k < 50; ++k) doevnt();
  EXPECT_EQ(stored(t, 1, 1).find('x'), std::string::npos) << stored(t, 1, 1);
  // A mask the present texts do not fit is not set, and said once.
  swgtbs(t, "NONE", -1, -1, "VERI");
  swgtbs(t, "ab", 2, -1, "VALU");
  EXPECT_EQ(error_boxes([&] { swgtbs(t, "DIGI", -1, -1, "VERI"); }),
            "[swgtbs] >>>> Verify mask does not match current cell value!\n");
  // The mask is decided cell by cell: the "ab" cells keep 0 while those that fit take the new one.
  EXPECT_EQ(cell(t, 2, 1)->verify_mask, 0);
  EXPECT_EQ(cell(t, 1, 2)->verify_mask, 5);  // empty texts fit
  EXPECT_EQ(error_boxes([&] { swgtbs(t, "NOPE", 1, 1, "VERI"); }), "[SWGTBS] >>>> Not allowed parameter NOPE!\n");
}

TEST_F(TableCellsTest, TextsKeepTheirBytesInEachCodingWithinEightyBytes) {
  struct Case {
    int coding;
    std::string text;
  } cases[] = {{1, "Größe ΔΣ 日本"}, {2, "\xCF\xF0\xE8\xE2\xE5\xF2"}, {3, "\xCA\xE1\xEB\xE7"}};
  for (const Case &k : cases) {
    // The coding is set before the text is written and stays the same for reading, so the
    // conversion to 16-bit units and back has to return identical bytes.
    context()->coding = static_cast<uint8_t>(k.coding);
    const int t = table(1, 1);
    swgtbs(t, k.text.c_str(), 1, 1, "VALU");
    char out[81];
    gwgtbs(t, 1, 1, out);
    EXPECT_EQ(std::string(out), k.text) << k.coding;
  }
  context()->coding = 1;
  const int t = table(1, 1);
  std::string forty_two;
  for (int k = 0; k < 40; ++k) forty_two += "é";  // 80 bytes
  char out[100];
  std::memset(out, '#', sizeof out);
  swgtbs(t, (forty_two + "é").c_str(), 1, 1, "VALU");  // 41 characters, all stored
  gwgtbs(t, 1, 1, out);
  EXPECT_EQ(std::string(out), forty_two);
  // Byte 80 holds the terminator, so everything from 81 on must keep its filler.
  for (int b = 81; b < 100; ++b) ASSERT_EQ(out[b], '#') << b;
  swgtbs(t, ("a" + forty_two).c_str(), 1, 1, "VALU");
  gwgtbs(t, 1, 1, out);
  // "a" and 40 two-byte characters make 81 bytes. A cut at 80 would split the last one, so 79
  // bytes come back: "a" and 39 characters.
  EXPECT_EQ(std::string(out), "a" + forty_two.substr(0, 78));  // the cut keeps whole characters
}

TEST_F(TableCellsTest, ACellOfEightyCharactersReadsWholeAfterTheDialog) {
  const int t = table(1, 1);
  const std::string eighty(80, 'z');
  swgtbs(t, eighty.c_str(), 1, 1, "VALU");
  char out[81];
  gwgtbs(t, 1, 1, out);
  EXPECT_EQ(std::string(out), std::string(79, 'z'));  // a live read takes 79
  use_event_script("close\n");
  wgfin();
  gwgtbs(t, 1, 1, out);
  // The full text shows that the limit of 79 lay in the live read and not in what the cell stored.
  EXPECT_EQ(std::string(out), eighty);
}

TEST_F(TableCellsTest, ColoursAlignmentAndInactiveTables) {
  const int t = table(2, 2);
  swgtbi(t, 0x0000FF, 1, 1, "BACK");
  GdiHandle first = cell(t, 1, 1)->background_brush;
  swgtbi(t, 0x00FF00, 1, 1, "BACK");
  // The system may give the new brush the handle value of the old one, so the release can only be
  // checked when the two differ.
  if (first != cell(t, 1, 1)->background_brush) EXPECT_EQ(gdi_get_object_type(first), 0);  // released
  EXPECT_EQ(cell(t, 1, 1)->background_colour, 0x00FF00u);
  swgtbi(t, 0xFF0000, 1, 1, "FORE");
  EXPECT_EQ(cell(t, 1, 1)->colour_mode, 3);
  swgtbi(t, 0, 1, 1, "SYST");
  EXPECT_EQ(cell(t, 1, 1)->colour_mode, 0);
  EXPECT_EQ(cell(t, 1, 1)->background_brush, nullptr);
  swgtbs(t, "keep", 2, 2, "VALU");
  swgtbs(t, "RIGH", 2, 2, "ALIG");
  EXPECT_EQ(cell(t, 2, 2)->alignment, 2);
  // This call also puts the edit over cell (2, 2), which the style check below relies on.
  EXPECT_EQ(shown(t, 2, 2), "keep");
  // The edit over the cell takes its alignment.
  EXPECT_EQ(win_get_style(wg_ptr<TableRecord>(context()->records[t - 1].value)->edit) & 3, kEsRight);
  context()->records[t - 1].state = 1;
  // An inactive table drops the write without any message.
  EXPECT_EQ(error_boxes([&] { swgtbs(t, "no", 1, 1, "VALU"); }), "");
  EXPECT_EQ(stored(t, 1, 1), "");
}

TEST_F(TableCellsTest, QueriesAndColumnWidthsRefuseWhatTheyCannotServe) {
  const int t = table(2, 2);
  const int lab = wglis(main_, "a", 0);
  struct Case {
    void (*call)(int);
    int id;
    const char *box;
  } cases[] = {
      {[](int id) { EXPECT_EQ(gwgtbi(id, 0, 1), 0); }, t, "[gwgtbi] >>>> Parameter is out of range!\n"},
      {[](int id) { EXPECT_DOUBLE_EQ(gwgtbf(id, 1, 3), 0.0); }, t, "[gwgtbf] >>>> Parameter is out of range!\n"},
      {[](int id) { EXPECT_EQ(gwgtbi(id, 1, 1), 0); }, lab, "[gwgtbi] >>>> Widget is not a Table Widget!\n"},
      {[](int id) { EXPECT_EQ(gwgtbi(id, 1, 1), 0); }, 0, "[gwgtbi] >>>> Not allowed ID!\n"},
      {[](int id) { swgtbf(id, 1, 0, 1, 1, "VALU"); }, lab, "[swgtbf] >>>> Not allowed ID!\n"},
      {[](int id) { swgtbf(id, 1, -3, 1, 1, "VALU"); }, t, "[swgtbf] >>>> Bad number of digits!\n"},
      {[](int id) { swgtbi(id, 1, 1, 1, "BORD"); }, t, "[swgtbi] >>>> Not allowed parameter BORD!\n"},
  };
  // The lambdas capture nothing, so they convert to plain function pointers and get the widget id
  // from the case. The failing queries must return 0 as well as show their box.
  for (const Case &k : cases) EXPECT_EQ(error_boxes([&] { k.call(k.id); }), k.box) << k.box;
  const double widths[3] = {10, -25.5, 0};
  EXPECT_EQ(error_boxes([&] { swgray(widths, 0, "TABL"); }), "[swgray] >>>> Bad value!\n");
  swgray(widths, 3, "TABL");
  WidgetContext *c = context();
  ASSERT_EQ(c->column_width_count, 3);
  // Widths are kept as float; -25.5 is exact in binary, so plain equality works.
  EXPECT_EQ(c->column_widths[1], -25.5f);
  use_event_script("close\n");
  wgfin();
  // Cell values can still be read after wgfin, but column widths can no longer be set.
  EXPECT_EQ(error_boxes([&] { swgray(widths, 3, "TABL"); }), "[swgray] >>>> No call between wgini and wgfin!\n");
}
