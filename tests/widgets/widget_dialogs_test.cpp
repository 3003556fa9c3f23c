// The message boxes and ready-made dialogs answered by event scripts: what
// each returns, what dwgerr says afterwards, and the windows of dwglis and
// dwgtxt measured while they run.
#include <sys/stat.h>

#include <functional>
#include <ostream>

#include "widgets/widget_fixture.h"

namespace {

using WidgetDialogsTest = WidgetTest;

std::string take(char *text) {
  std::string s = text ? text : "(null)";
  freeptr(text);
  return s;
}

// The rectangles of a dialog window and its controls, recorded by a
// procedure put in front of the widget window procedure.
struct Seen {
  GdiRect outer{};
  std::vector<GdiRect> children;  // the controls at the probes, desktop rectangles
  bool topmost = false;
};
Seen g_seen;
std::vector<std::pair<int, int>> g_probes;  // points of the client area
WinHandle g_dialog = nullptr;

intptr_t recording_proc(WinHandle h, uint32_t message, uintptr_t wp, intptr_t lp) {
  if (message == kWmPaint && h != g_dialog && !win_get_parent(h)) {
    g_dialog = h;
    g_seen = Seen{};
    win_get_window_rect(h, &g_seen.outer);
    g_seen.topmost = win_is_topmost(h) != 0;
    for (auto [x, y] : g_probes) {
      GdiRect r{};
      win_get_window_rect(win_child_at(h, &x, &y), &r);
      g_seen.children.push_back(r);
    }
  }
  return wg_window_proc(h, message, wp, lp);
}

// Every later main widget window passes through the recording procedure
// (the class can be replaced while no window of it exists).
bool record_dialog_windows() {
  wg_platform();
  g_dialog = nullptr;
  return win_unregister_class("MainWidget") &&
         win_register_class("MainWidget", recording_proc, kCursorArrow, kColourButtonFace);
}


}  // namespace

struct ButtonCase {
  const char *script;
  int yes_default;
  int answer;
};

TEST_F(WidgetDialogsTest, DwgbutGivesTheScriptedOrTheDefaultAnswer) {
  const ButtonCase cases[] = {
      {"answer YES\n", 0, 1}, {"answer NO\n", 1, 0}, {"", 1, 1}, {"", 0, 0},
  };
  for (const ButtonCase &k : cases) {
    use_event_script(k.script);
    EXPECT_EQ(dwgbut("Go on?", k.yes_default), k.answer) << k.script << k.yes_default;
  }
  // The message boxes leave dwgerr alone.
  EXPECT_EQ(dwgerr(), 0);
}

TEST_F(WidgetDialogsTest, MessagesBreakAtTheSeparatorAndCarryTheTitle) {
  testing::internal::CaptureStderr();
  msgbox("one|two");
  swgtit("Title");
  dwgmsg("three");
  swgmix("#", "SEP");
  msgbox("a|b#c");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[] one / two\n[Title] three\n[Title] a|b / c\n");
}

TEST_F(WidgetDialogsTest, AMessageThatCannotBeConvertedShowsOnlyTheConversionError) {
  swgopt("UTF8", "CODI");
  testing::internal::CaptureStderr();
  EXPECT_EQ(dwgbut("\xA9", 1), -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[dwgbut] >>>> Syntax error in UTF string!\n");
}

struct ListCase {
  const char *script;
  int selection;
  int result;
  int cancelled;
};

TEST_F(WidgetDialogsTest, DwglisGivesTheChosenItemOrTheGivenOneAfterCancel) {
  // The focus starts on OK; Shift+Tab goes to the list, Tab back to OK and on to Cancel.
  const ListCase cases[] = {
      {"key RETURN\n", 2, 2, 0},
      {"key SHIFT-TAB\nkey DOWN\nkey TAB\nkey RETURN\n", 2, 3, 0},
      {"key SHIFT-TAB\nkey UP\nkey TAB\nkey TAB\nkey RETURN\n", 2, 2, 1},
      {"key SHIFT-TAB\nkey HOME\nkey TAB\nkey RETURN\n", 3, 1, 0},
  };
  for (const ListCase &k : cases) {
    use_event_script(k.script);
    EXPECT_EQ(dwglis("Choose", "red|green|blue", k.selection), k.result) << k.script;
    EXPECT_EQ(dwgerr(), k.cancelled) << k.script;
    // The three entries are gone again.
    EXPECT_EQ(context()->count, 0);
  }
}

TEST_F(WidgetDialogsTest, DwglisOutOfRangeSelectionTakesTheFirstItem) {
  for (int selection : {0, 4}) {
    use_event_script("key RETURN\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(dwglis("Choose", "red|green|blue", selection), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[dwglis] >>>> Selected list element out of range!\n");
  }
}

TEST_F(WidgetDialogsTest, DwglisWindowFromTheFontMetrics) {
  use_metrics(16, 7);
  ASSERT_TRUE(record_dialog_windows());
  WidgetContext *c = wg_context("dwglis");
  wg_setup(c);
  std::string items = "i1";
  for (int k = 2; k <= 20; ++k) items += "|i" + std::to_string(k);
  struct Case {
    const char *label;
    int width_setting;
    int items;
    int rows, lines;
  };
  const Case cases[] = {{"one line", 20, 20, 12, 1}, {"two|lines", -50, 3, 4, 2}};
  for (const Case &k : cases) {
    swgwth(k.width_setting);
    swgopt("TOP", "DIAL");
    use_event_script("key RETURN\n");
    const std::string list = k.items == 20 ? items : "a|b|c";
    const WgPlatformValues &p = wg_platform();
    const int L = 16, C = 7, SY = c->space_y, MX = c->margin_x, MY = c->margin_y;
    const int W = k.width_setting > 0 ? k.width_setting * C : p.screen_width / 2;
    const int list_y = MY + k.lines * L + SY;
    g_probes = {{MX + 2, list_y + 2}, {MX + C + 2, list_y + k.rows * L + 2}, {MX + W - 9 * C + 2, list_y + k.rows * L + 2}};
    ASSERT_EQ(dwglis(k.label, list.c_str(), 1), 1);
    const int width = W + 2 * p.frame_width + 2 * MX;
    const int height = k.rows * L + 2 * p.caption_height + 2 * p.frame_height + 2 * MY + SY + (k.lines + 1) * L;
    EXPECT_EQ(g_seen.outer.right - g_seen.outer.left, width) << k.label;
    EXPECT_EQ(g_seen.outer.bottom - g_seen.outer.top, height) << k.label;
    EXPECT_EQ(g_seen.outer.left, (p.screen_width - width) / 2);
    EXPECT_EQ(g_seen.outer.top, (p.screen_height - height) / 2);
    EXPECT_TRUE(g_seen.topmost);
    // The list below the labels and the spacing, W wide and rows lines high;
    // OK and Cancel below it, 8 characters wide and 1.5 lines high.
    const int ox = g_seen.outer.left + p.frame_width, oy = g_seen.outer.top + p.frame_height + p.caption_height;
    ASSERT_EQ(g_seen.children.size(), 3u);
    const GdiRect box = g_seen.children[0];
    EXPECT_EQ(box.left - ox, MX);
    EXPECT_EQ(box.top - oy, list_y);
    EXPECT_EQ(box.right - box.left, W);
    EXPECT_EQ(box.bottom - box.top, k.rows * L);
    const GdiRect ok = g_seen.children[1];
    EXPECT_EQ(ok.left - ox, MX + C);
    EXPECT_EQ(ok.right - ok.left, 8 * C);
    EXPECT_EQ(ok.bottom - ok.top, 24);
    const GdiRect cancel = g_seen.children[2];
    EXPECT_EQ(cancel.left - ox, MX + W - 9 * C);
    g_dialog = nullptr;
  }
}

TEST_F(WidgetDialogsTest, DwgtxtWindowFromTheFontMetrics) {
  use_metrics(16, 7);
  ASSERT_TRUE(record_dialog_windows());
  WidgetContext *c = wg_context("dwgtxt");
  wg_setup(c);
  const WgPlatformValues &p = wg_platform();
  const int L = 16, C = 7, W = 20 * C, SY = c->space_y, MX = c->margin_x, MY = c->margin_y;
  const int edit_y = MY + 3 * L + SY;
  g_probes = {{MX + 2, edit_y + 2}, {MX + C + 2, edit_y + 40 + 2}};
  for (int k = 0; k < 3; ++k) g_probes.push_back({MX + 2, MY + k * L + 2});
  use_event_script("key RETURN\n");
  EXPECT_EQ(take(dwgtxt("first|second|third", "x")), "x");
  EXPECT_EQ(g_seen.outer.right - g_seen.outer.left, W + 2 * p.frame_width + 2 * MX);
  EXPECT_EQ(g_seen.outer.bottom - g_seen.outer.top,
            2 * p.caption_height + 4 * L + 2 * p.frame_height + 2 * MY + 3 * L + SY);
  EXPECT_FALSE(g_seen.topmost);
  const int ox = g_seen.outer.left + p.frame_width, oy = g_seen.outer.top + p.frame_height + p.caption_height;
  ASSERT_EQ(g_seen.children.size(), 5u);
  const GdiRect edit = g_seen.children[0];
  EXPECT_EQ(edit.left - ox, MX);
  EXPECT_EQ(edit.top - oy, edit_y);
  EXPECT_EQ(edit.right - edit.left, W);
  EXPECT_EQ(edit.bottom - edit.top, 3 * L / 2);
  const GdiRect ok = g_seen.children[1];
  EXPECT_EQ(ok.top - oy, edit_y + 40);
  EXPECT_EQ(ok.right - ok.left, 8 * C);
  // The three labels one line apart from the top margin.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(g_seen.children[2 + k].top - oy, MY + k * L);
}

struct TextCase {
  const char *coding;
  const char *script;
  const char *initial;
  std::string result;
  int cancelled;
};

TEST_F(WidgetDialogsTest, DwgtxtGivesTheTypedTextOrTheInitialOneAfterCancel) {
  const TextCase cases[] = {
      {"ANSI", "key END\ntext more\nkey RETURN\n", "start ", "start more", 0},
      {"ANSI", "text more\nkey TAB\nkey RETURN\n", "", "more", 0},
      {"ANSI", "text more\nkey TAB\nkey TAB\nkey RETURN\n", "start", "start", 1},
      {"UTF8", "text \xC3\xA9t\xC3\xA9 \xD0\x96\nkey RETURN\n", "", "\xC3\xA9t\xC3\xA9 \xD0\x96", 0},
      {"RUSS", "key END\ntext \xD0\x96\nkey RETURN\n", "\xC0", "\xC0\xC6", 0},
  };
  for (const TextCase &k : cases) {
    swgopt(k.coding, "CODI");
    use_event_script(k.script);
    EXPECT_EQ(take(dwgtxt("Name", k.initial)), k.result) << k.script;
    EXPECT_EQ(dwgerr(), k.cancelled) << k.script;
    EXPECT_EQ(context()->count, 0);
  }
}

TEST_F(WidgetDialogsTest, DwgtxtKeepsTheFirst256CharactersOfALongInitialText) {
  const std::string initial(300, 'a');
  use_event_script("key TAB\nkey TAB\nkey RETURN\n");
  EXPECT_EQ(take(dwgtxt("Name", initial.c_str())), std::string(256, 'a'));
}

TEST_F(WidgetDialogsTest, ClosingATextDialogFromItsFrameEndsTheProgram) {
  // Also when the script runs out: the layer then closes the window as the user would.
  for (const char *script : {"close\n", ""}) {
    EXPECT_EXIT(
        {
          use_event_script(script);
          char *text = dwgtxt("Name", "x");
          freeptr(text);
          std::exit(3);
        },
        testing::ExitedWithCode(0), "")
        << script;
  }
}

namespace {

// Standard error of a death test that holds (or lacks) a text.
class HoldsText : public testing::MatcherInterface<const std::string &> {
 public:
  HoldsText(std::string part, bool held) : part_(std::move(part)), held_(held) {}
  bool MatchAndExplain(const std::string &s, testing::MatchResultListener *) const override {
    return (s.find(part_) != std::string::npos) == held_;
  }
  void DescribeTo(std::ostream *os) const override { *os << (held_ ? "holds " : "lacks ") << part_; }

 private:
  std::string part_;
  bool held_;
};

testing::Matcher<const std::string &> holds(const std::string &part, bool held = true) {
  return testing::MakeMatcher(new HoldsText(part, held));
}

}  // namespace

TEST_F(WidgetDialogsTest, AProgramEndedForWantOfInputSaysSoOnStandardError) {
  struct Case {
    const char *routine;
    void (*run)();
  } cases[] = {
      {"dwglis", [] { dwglis("Choose", "a|b", 1); }},
      {"dwgtxt", [] { freeptr(dwgtxt("Name", "x")); }},
      {"wgfin",
       [] {
         wgini("VERT");
         wgfin();
       }},
  };
  for (const Case &k : cases) {
    const std::string line = std::string("[kelvor] no more input: ") + k.routine + " ends the program\n";
    EXPECT_EXIT(
        {
          use_event_script("");
          k.run();
          std::exit(3);
        },
        testing::ExitedWithCode(0), holds(line))
        << k.routine;
    // A close the user gave is an end of its own: nothing is said.
    EXPECT_EXIT(
        {
          use_event_script("close\n");
          k.run();
          std::exit(3);
        },
        testing::ExitedWithCode(0), holds("ends the program", false))
        << k.routine;
  }
}

TEST_F(WidgetDialogsTest, ADialogFromACallbackLeavesTheCloseRuleOfItsDialog) {
  // Confirming a list dialog opened before wgini does not take away the
  // program's end at the close of the main widget that follows.
  use_event_script("key RETURN\n");
  EXPECT_EQ(dwglis("Choose", "a|b", 2), 2);
  EXPECT_EQ(context()->closing_ends_program, 1);
}

TEST_F(WidgetDialogsTest, DwgfilGivesTheScriptedNameOrTheInitialOneAfterCancel) {
  mkdir("pictures", 0755);
  struct Case {
    const char *initial;
    const char *script;
    std::string result;
    int cancelled;
  };
  const Case cases[] = {
      {"old.png", "file new.png\n", "new.png", 0},
      {"pictures/", "file a.png\n", "pictures/a.png", 0},
      {"pictures/", "file CANCEL\n", "pictures/", 1},
      {"old.png", "file CANCEL\n", "old.png", 1},
  };
  for (const Case &k : cases) {
    use_event_script(k.script);
    testing::internal::CaptureStderr();
    EXPECT_EQ(take(dwgfil("Picture", k.initial, "*.png")), k.result) << k.script;
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(dwgerr(), k.cancelled) << k.script;
  }
  // With swgtyp "SAVE" the Save dialog asks.
  swgtyp("SAVE", "FILE");
  use_event_script("file out.png\n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(take(dwgfil("Picture", "", "*.png")), "out.png");
  EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("[Save]", 0), 0u);
}

namespace {

std::vector<std::string> g_listed;
void list_files(WinHandle dialog) {
  int x = (kFileListRect.left + kFileListRect.right) / 2, y = kFileListRect.top + 4;
  WinHandle list = win_child_at(dialog, &x, &y);
  g_listed.clear();
  const int n = static_cast<int>(win_send_message(list, kLbGetCount, 0, 0));
  for (int k = 0; k < n; ++k) {
    uint16_t item[256] = {0};
    win_send_message(list, kLbGetText, static_cast<uintptr_t>(k), reinterpret_cast<intptr_t>(item));
    char out[512];
    win_utf16_to_utf8(item, out, sizeof out);
    g_listed.push_back(out);
  }
}

}  // namespace

TEST_F(WidgetDialogsTest, DwgfilUserMaskIsTheWholeFilter) {
  write_file("a.txt", "");
  write_file("b.png", "");
  win_set_dialog_hook(list_files);
  const std::pair<const char *, std::vector<std::string>> cases[] = {
      {"STAN", {"../", "a.txt", "b.png", "events.txt"}},  // the mask and all files
      {"USER", {"../", "b.png"}},
  };
  for (const auto &k : cases) {
    swgopt(k.first, "MASK");
    use_event_script("file CANCEL\n");
    testing::internal::CaptureStderr();
    take(dwgfil("Text", "", k.first == std::string("USER") ? "Pictures+*.png" : "*.png"));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(g_listed, k.second) << k.first;
  }
  win_set_dialog_hook(nullptr);
}

TEST_F(WidgetDialogsTest, DwgerrBeforeAnyDialogIsZero) { EXPECT_EQ(dwgerr(), 0); }

namespace {

void ask_from_callback(int) {
  WidgetTest::calls().push_back("list " + std::to_string(dwglis("Pick", "a|b|c", 3)));
  WidgetTest::calls().push_back("yes " + std::to_string(dwgbut("Sure?", 0)));
}

}  // namespace

TEST_F(WidgetDialogsTest, DialogsFromACallbackRunInsideTheDialogLoop) {
  swgopt("OK", "CLOS");
  const int main = wgini("VERT");
  const int b = button(main, u"ask", ask_from_callback);
  const int widgets = context()->count;
  reawgt();
  use_event_script(click_on(b) + "key SHIFT-TAB\nkey UP\nkey TAB\nkey RETURN\nanswer YES\n" + click_on(b) +
                   "key TAB\nkey RETURN\n" + "close\n");
  testing::internal::CaptureStderr();
  wgfin();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(calls(), (std::vector<std::string>{"list 2", "yes 1", "list 3", "yes 0"}));
  EXPECT_EQ(context()->count, widgets);
  EXPECT_EQ(context()->level, 0);
}
