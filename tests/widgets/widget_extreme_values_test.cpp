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

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

struct ExtremeCase {
  const char *name;
  std::function<void()> settings;        // before wgini
  std::function<void(int main)> widgets;  // inside the dialog
  const char *box;                        // the error box written, "" none
};

std::string case_name(const testing::TestParamInfo<ExtremeCase> &info) { return info.param.name; }
void PrintTo(const ExtremeCase &k, std::ostream *os) { *os << k.name; }

class WidgetExtremeValuesTest : public WidgetTest, public testing::WithParamInterface<ExtremeCase> {};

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
       use_event_script("key RETURN\n");
       dwglis("l", "a|b", 1);
     },
     ""},
    {"WgstxtTallerThanTheScreen", [] {}, [](int m) { swgtxt(wgstxt(m, 100000, 20), "line"); }, ""},
    {"ItmncatCapacity", [] {},
     [](int) {
       char list[8] = "a";
       itmncat(list, INT_MIN, "item");
     },
     "[itmncat] >>>> Not enough space in first parameter!\n"},
    {"QueryIdMinimum", [] {}, [](int) { gwgint(INT_MIN); }, "[gwgint] >>>> Not allowed ID!\n"},
    {"SetterIdMinimum", [] {}, [](int) { swgint(INT_MIN, 1); }, "[swgint] >>>> Not allowed ID!\n"},
};

}  // namespace

TEST_P(WidgetExtremeValuesTest, TheDialogRunsToItsEnd) {
  const ExtremeCase &k = GetParam();
  swgopt("OK", "CLOS");
  std::string seen = error_boxes([&] {
    k.settings();
    const int main = wgini("VERT");
    ASSERT_GT(main, 0);
    k.widgets(main);
    // No window outgrows the screen.
    for (int i = 0; i < context()->count; ++i) {
      GdiRect r{};
      if (context()->records[i].type == kWgPopup || context()->records[i].type == kWgMenuEntry ||
          !win_get_window_rect(context()->windows[i], &r))
        continue;
      EXPECT_LE(r.right - r.left, 1920) << i;
      EXPECT_LE(r.bottom - r.top, 1080) << i;
    }
    use_event_script("close\n");
    wgfin();
  });
  EXPECT_EQ(seen, k.box);
  EXPECT_EQ(context()->level, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, WidgetExtremeValuesTest, testing::ValuesIn(kCases), case_name);
