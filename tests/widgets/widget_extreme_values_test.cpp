// Extreme values that the widget setters and creators accept or refuse:
// a dialog built after each must run to its end without overflow or an
// out-of-range conversion (the sanitizer build stops at the first), and
// what cannot be shown is refused with the routine's box or saturated.
#include <climits>
#include <cmath>
#include <functional>
#include <limits>

#include "widgets/widget_fixture.h"

namespace {

// NaN compares false with every number, so a range test that looks only for values too small or
// too large lets it through. The setters therefore need cases for it apart from the infinities.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// swgray with one width for a table of two columns.
void column_widths_then_table(int main, double width) {
  // Only the first width varies; the plain 5 in the second column keeps a refusal down to the
  // value under test. The widths are set before wgtbl because the table takes them up when it is
  // created.
  const double widths[2] = {width, 5};
  swgray(widths, 2, "TABL");
  wgtbl(main, 2, 2);
}

// Reads a cell of row 1 back as text. The buffer starts zeroed, so if the getter writes nothing
// the result is an empty string, which cannot pass for "kept".
std::string cell_text(int table, int column) {
  char text[81] = {0};
  gwgtbs(table, 1, column, text);
  return text;
}

// One row of the table. The two callables run at different stages of the same dialog, and box is
// compared with everything written to standard error, so several boxes must be joined in call
// order, each with its newline.
struct ExtremeCase {
  const char *name;
  std::function<void()> settings;        // before wgini
  std::function<void(int main)> widgets;  // inside the dialog
  const char *box;                        // the error box written, "" none
};

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
std::string case_name(const testing::TestParamInfo<ExtremeCase> &info) { return info.param.name; }
void PrintTo(const ExtremeCase &k, std::ostream *os) { *os << k.name; }

class WidgetExtremeValuesTest : public WidgetTest, public testing::WithParamInterface<ExtremeCase> {};

// The lambdas run only inside the test body, so each row starts from a fresh fixture. INT_MIN
// recurs because int has no positive counterpart for it: negating it, or subtracting 1 from it,
// overflows.
const ExtremeCase kCases[] = {
    {"SwgsizMinimum", [] { swgsiz(INT_MIN, INT_MIN); }, [](int m) { wglab(m, "a"); }, ""},
    {"SwgwinMinimum", [] { swgwin(INT_MIN, INT_MIN, INT_MIN, INT_MIN); }, [](int m) { wglab(m, "a"); }, ""},
    {"SwgwinMaximum", [] { swgwin(INT_MAX, INT_MAX, INT_MAX, INT_MAX); }, [](int m) { wglab(m, "a"); }, ""},
    {"SwgwthMaximum", [] { swgwth(INT_MAX); }, [](int m) { wgtxt(m, "a"); }, ""},
    {"SwgmrgMaximum", [] { swgmrg(INT_MAX, "LEFT"); }, [](int m) { wglab(m, "a"); }, ""},
    {"SwgoffMaximum", [] { swgoff(INT_MAX, 1); }, [](int m) { wglab(m, "a"); }, ""},
    {"SwgoffMinimum", [] { swgoff(INT_MIN, 3); }, [](int m) { wglab(m, "a"); }, ""},
    {"SwgspcNaN", [] { swgspc(kNaN, kNaN); }, [](int m) { wglab(m, "a"); }, "[swgspc] >>>> Bad value!\n"},
    {"SwgspcTwoToThe31", [] { swgspc(2147483648.0, 1); }, [](int m) { wglab(m, "a"); }, ""},
    {"WgpbarInfinite", [] {}, [](int m) { wgpbar(m, 0, kInf, 1); }, "[wgpbar] >>>> Bad scaling values!\n"},
    {"WgltxtPercent", [] {}, [](int m) { wgltxt(m, "l", "t", INT_MAX); }, ""},
    {"SwgdrwInfinite", [] { swgdrw(kInf); }, [](int m) { wgdraw(m); }, ""},
    {"SwgsclNaN", [] {}, [](int m) { swgscl(wgscl(m, "s", 0, 10, 5, 1), kNaN); },
     "[swgscl] >>>> Value is out of range!\n"},
    {"SwgsclDrawNaN", [] { swgtyp("SCRO", "DRAW"); }, [](int m) { swgscl(-wgdraw(m), kNaN); }, ""},
    {"SwgvalNaN", [] {}, [](int m) { swgval(wgpbar(m, 0, 10, 1), kNaN); }, "[swgval] >>>> Value is out of range!\n"},
    {"WgpbarBlocks", [] {}, [](int m) { swgval(wgpbar(m, 0, 1e30, 1e-30), 1e29); }, ""},
    {"DwglisWidth", [] { swgwth(INT_MAX); },
     [](int) {
       // This inner dialog needs its own answer. The test installs the closing script of the outer
       // dialog only after this lambda has returned.
       use_event_script("key RETURN\n");
       dwglis("l", "a|b", 1);
     },
     ""},
    {"WgstxtTallerThanTheScreen", [] {}, [](int m) { swgtxt(wgstxt(m, 100000, 20), "line"); }, ""},
    {"ItmncatCapacity", [] {},
     [](int) {
       // The array has 8 bytes, but the call is told INT_MIN, so taking even the length of "a"
       // from that capacity would overflow.
       char list[8] = "a";
       itmncat(list, INT_MIN, "item");
     },
     "[itmncat] >>>> Not enough space in first parameter!\n"},
    {"QueryIdMinimum", [] {}, [](int) { gwgint(INT_MIN); }, "[gwgint] >>>> Not allowed ID!\n"},
    {"SetterIdMinimum", [] {}, [](int) { swgint(INT_MIN, 1); }, "[swgint] >>>> Not allowed ID!\n"},
    {"TableIdMinimum", [] {},
     [](int m) {
       // With a real table present, the refusals below come from the ID alone. An ID becomes an
       // index by subtracting 1, which overflows for INT_MIN unless it is refused first.
       wgtbl(m, 2, 2);
       double values[2] = {1, 2};
       char text[81] = {0};
       EXPECT_EQ(wgtbl(INT_MIN, 2, 2), -1);
       EXPECT_EQ(gwgtbi(INT_MIN, 1, 1), 0);
       EXPECT_EQ(gwgtbf(INT_MIN, 1, 1), 0.0);
       gwgtbs(INT_MIN, 1, 1, text);
       gwgtbl(INT_MIN, values, 2, 1, "ROW");
       swgtbs(INT_MIN, "a", 1, 1, "VALU");
       swgtbf(INT_MIN, 1.5, 1, 1, 1, "VALU");
       swgtbi(INT_MIN, 1, 1, 1, "VALU");
       swgtbl(INT_MIN, values, 2, 1, 1, "ROW");
     },
     "[wgtbl] >>>> Not allowed parent ID!\n[gwgtbi] >>>> Not allowed ID!\n[gwgtbf] >>>> Not allowed ID!\n"
     "[gwgtbs] >>>> Not allowed ID!\n[gwgtbl] >>>> Not allowed ID!\n[swgtbs] >>>> Not allowed ID!\n"
     "[swgtbf] >>>> Not allowed ID!\n[swgtbi] >>>> Not allowed ID!\n[swgtbl] >>>> Not allowed ID!\n"},
    // Column widths whose pixels no int holds are refused; the table then
    // takes its standard widths.
    {"SwgrayInfinite", [] {}, [](int m) { column_widths_then_table(m, kInf); }, "[swgray] >>>> Bad value!\n"},
    {"SwgrayMinusInfinite", [] {}, [](int m) { column_widths_then_table(m, -kInf); }, "[swgray] >>>> Bad value!\n"},
    {"SwgrayHuge", [] {}, [](int m) { column_widths_then_table(m, 1e300); }, "[swgray] >>>> Bad value!\n"},
    {"SwgrayMinusHuge", [] {}, [](int m) { column_widths_then_table(m, -1e300); }, "[swgray] >>>> Bad value!\n"},
    {"SwgrayThreeHundredMillion", [] {}, [](int m) { column_widths_then_table(m, 3e8); },
     "[swgray] >>>> Bad value!\n"},
    {"SwgrayNaN", [] {}, [](int m) { column_widths_then_table(m, kNaN); }, "[swgray] >>>> Bad value!\n"},
    {"SwgrayLargest", [] {}, [](int m) { column_widths_then_table(m, 10000); }, ""},
    // Numbers beyond int read from a field or a cell are no numbers a caller can have.
    {"GwgintBeyondInt", [] {},
     [](int m) {
       // The first two values lie outside int, the second by just one. Their result 0 could also
       // be a real entry, so the two expected boxes tell the difference. The next two are the
       // exact limits and must pass without a box.
       EXPECT_EQ(gwgint(wgtxt(m, "3000000000")), 0);
       EXPECT_EQ(gwgint(wgtxt(m, "-2147483649")), 0);
       EXPECT_EQ(gwgint(wgtxt(m, " 2147483647 and more")), INT_MAX);
       EXPECT_EQ(gwgint(wgtxt(m, "-2147483648")), INT_MIN);
     },
     "[gwgint] >>>> Value is out of range!\n[gwgint] >>>> Value is out of range!\n"},
    {"GwgtbiBeyondInt", [] {},
     [](int m) {
       const int t = wgtbl(m, 1, 2);
       swgtbs(t, "3000000000", 1, 1, "VALU");
       // The first number still fits in 64 bits; this one, with 23 digits, does not, so the
       // conversion itself overflows.
       swgtbs(t, "99999999999999999999999", 1, 2, "VALU");
       EXPECT_EQ(gwgtbi(t, 1, 1), 0);
       EXPECT_EQ(gwgtbi(t, 1, 2), 0);
     },
     "[gwgtbi] >>>> Value is out of range!\n[gwgtbi] >>>> Value is out of range!\n"},
    // Numbers without digits leave the cells as they were.
    {"SwgtbfNaNAndInfinities", [] {},
     [](int m) {
       const int t = wgtbl(m, 1, 3);
       // Column -1 writes the text to every column of row 1, giving all three cells something to
       // lose.
       swgtbs(t, "kept", 1, -1, "VALU");
       swgtbf(t, kNaN, 2, 1, 1, "VALU");
       swgtbf(t, kInf, 2, 1, 2, "VALU");
       swgtbf(t, -kInf, 2, 1, 3, "VALU");
       for (int col = 1; col <= 3; ++col) EXPECT_EQ(cell_text(t, col), "kept") << col;
     },
     "[swgtbf] >>>> Bad value!\n[swgtbf] >>>> Bad value!\n[swgtbf] >>>> Bad value!\n"},
    {"SwgtblNaN", [] {},
     [](int m) {
       const int t = wgtbl(m, 1, 3);
       swgtbs(t, "kept", 1, -1, "VALU");
       const double values[3] = {1.5, kNaN, -kInf};
       // With two decimals 1.5 becomes "1.50". The two bad values are skipped cell by cell, yet
       // the whole call writes a single box.
       swgtbl(t, values, 3, 2, 1, "ROW");
       EXPECT_EQ(cell_text(t, 1), "1.50");
       EXPECT_EQ(cell_text(t, 2), "kept");
       EXPECT_EQ(cell_text(t, 3), "kept");
     },
     "[swgtbl] >>>> Bad value!\n"},
};

}  // namespace

TEST_P(WidgetExtremeValuesTest, TheDialogRunsToItsEnd) {
  const ExtremeCase &k = GetParam();
  // Makes the scripted close finish the dialog, so wgfin returns and the checks after it run;
  // otherwise closing would end the program.
  swgopt("OK", "CLOS");
  std::string seen = error_boxes([&] {
    k.settings();
    const int main = wgini("VERT");
    // A failure here leaves only the lambda, so the checks after it still run.
    ASSERT_GT(main, 0);
    k.widgets(main);
    // No window outgrows the screen.
    for (int i = 0; i < context()->count; ++i) {
      GdiRect r{};
      if (context()->records[i].type == kWgPopup || context()->records[i].type == kWgMenuEntry ||
          !win_get_window_rect(context()->windows[i], &r))
        continue;
      // The limits are the pixels of a 1920 by 1080 screen. The wgstxt case asking for 100000 must
      // come out at 1080 or less.
      EXPECT_LE(r.right - r.left, 1920) << i;
      EXPECT_LE(r.bottom - r.top, 1080) << i;
    }
    use_event_script("close\n");
    wgfin();
  });
  // An empty box means that nothing at all was written, so an unexpected message fails the case
  // too.
  EXPECT_EQ(seen, k.box);
  EXPECT_EQ(context()->level, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, WidgetExtremeValuesTest, testing::ValuesIn(kCases), case_name);
