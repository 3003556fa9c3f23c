// The message boxes and ready-made dialogs answered by event scripts: what
// each returns, what dwgerr says afterwards, and the windows of dwglis and
// dwgtxt measured while they run.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <ostream>

#include "platform/platform.h"
#include "platform/window_internal.h"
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


// For the time it lives the program is not ended: were a dialog left
// without the answer a script gives, the script's end would close it and
// end the program (with status 0, as a passed test ends).
class EndsNoProgram {
 public:
  EndsNoProgram() {
    platform_set_exit_hook([](int) {
      std::fputs("the program was ended\n", stderr);
      std::_Exit(1);
    });
  }
  ~EndsNoProgram() { platform_set_exit_hook(nullptr); }
  EndsNoProgram(const EndsNoProgram &) = delete;
  EndsNoProgram &operator=(const EndsNoProgram &) = delete;
};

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
  // The focus starts on the list, where Return chooses; Tab goes on to OK and Cancel.
  const EndsNoProgram answered;
  const ListCase cases[] = {
      {"key RETURN\n", 2, 2, 0},
      {"key DOWN\nkey RETURN\n", 2, 3, 0},
      {"key UP\nkey TAB\nkey TAB\nkey RETURN\n", 2, 2, 1},
      {"key HOME\nkey TAB\nkey RETURN\n", 3, 1, 0},
  };
  for (const ListCase &k : cases) {
    use_event_script(k.script);
    EXPECT_EQ(dwglis("Choose", "red|green|blue", k.selection), k.result) << k.script;
    EXPECT_EQ(dwgerr(), k.cancelled) << k.script;
    // The three entries are gone again.
    EXPECT_EQ(context()->count, 0);
  }
}

namespace {

// Where the list of the dwglis window shown now lies, in its client area.
GdiRect g_list{};

intptr_t list_finding_proc(WinHandle h, uint32_t message, uintptr_t wp, intptr_t lp) {
  if (message == kWmPaint && !win_get_parent(h)) {
    WidgetContext *c = WidgetTest::context();
    for (int i = 0; i < c->count; ++i)
      if (c->records[i].type == kWgList && c->windows[i] && win_get_parent(c->windows[i]) == h) {
        GdiRect r{};
        win_get_window_rect(c->windows[i], &r);
        int x = 0, y = 0;
        win_client_to_screen(h, &x, &y);
        g_list = GdiRect{r.left - x, r.top - y, r.right - x, r.bottom - y};
      }
  }
  return wg_window_proc(h, message, wp, lp);
}

}  // namespace

TEST_F(WidgetDialogsTest, ADoubleClickOnAnItemOfDwglisChoosesIt) {
  wg_platform();
  ASSERT_TRUE(win_unregister_class("MainWidget") &&
              win_register_class("MainWidget", list_finding_proc, kCursorArrow, kColourButtonFace));
  // The list lies below the label's line and the spacing, at the margins;
  // its items are lines of the system font.  Two clicks on the third item.
  WidgetContext *c = wg_context("dwglis");
  wg_setup(c);
  const int top = c->margin_y + c->line_height + c->space_y, h = layer_system_line_height();
  const std::string click =
      "click left " + std::to_string(c->margin_x + 20) + " " + std::to_string(top + 1 + 2 * h + h / 2) + "\n";
  use_event_script(click + click);
  g_list = GdiRect{};
  const EndsNoProgram answered;
  EXPECT_EQ(dwglis("Choose", "red|green|blue|cyan", 1), 3);
  EXPECT_EQ(dwgerr(), 0);
  EXPECT_EQ(g_list.top, top);
  EXPECT_EQ(g_list.left, c->margin_x);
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

// dwglis of 30 items shows 12 rows and a bar: a drag of its thumb to the
// foot brings the last item into view, a click chooses it and OK gives it.
TEST_F(WidgetDialogsTest, DwglisReachesEveryItemByItsScrollBar) {
  use_metrics(16, 7);
  WidgetContext *c = wg_context("dwglis");
  wg_setup(c);
  swgwth(20);
  std::string items = "i1";
  for (int k = 2; k <= 30; ++k) items += "|i" + std::to_string(k);
  const int L = 16, W = 20 * 7, MX = c->margin_x, list_y = c->margin_y + L + c->space_y, height = 12 * L;
  // The list's rows are its font's lines: the system font's.
  const int lh = layer_system_line_height(), rows = (height - 2) / lh;
  const int bar_x = MX + W - 8, thumb = (height - 34) * rows / 30;
  const auto at = [](int x, int y) { return std::to_string(x) + " " + std::to_string(y); };
  use_event_script("down left " + at(bar_x, list_y + 17 + thumb / 2) + "\nmove " + at(bar_x, list_y + height + 20) +
                   "\nup left " + at(bar_x, list_y + height + 20) + "\nclick left " +
                   at(MX + 20, list_y + 1 + (rows - 1) * lh + lh / 2) + "\nkey TAB\nkey RETURN\n");
  EXPECT_EQ(dwglis("Choose", items.c_str(), 1), 30);
  EXPECT_EQ(dwgerr(), 0);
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
      // The initial text is selected: typing replaces it.
      {"UTF8", "text Ann\nkey RETURN\n", "Zo\xC3\xAB", "Ann", 0},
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
std::string g_caption;
WinHandle file_list(WinHandle dialog) {
  int x = (kFileListRect.left + kFileListRect.right) / 2, y = kFileListRect.top + 4;
  return win_child_at(dialog, &x, &y);
}
void list_files(WinHandle dialog) {
  WinHandle list = file_list(dialog);
  char title[256];
  win_get_title(dialog, title, sizeof title);
  g_caption = title;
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

// Presses twice on the list's second entry (the first file after "../").
void double_click_second(WinHandle dialog) {
  WinHandle list = file_list(dialog);
  const int h = static_cast<int>(win_send_message(list, kLbGetItemHeight, 0, 0));
  for (int k = 0; k < 2; ++k) win_send_message(list, kWmLButtonDown, 0, win_make_lparam(20, 1 + h + h / 2));
}

}  // namespace

TEST_F(WidgetDialogsTest, DwgfilShowsItsLabelAndTheFilesOfItsMask) {
  write_file("a.txt", "");
  write_file("b.png", "");
  write_file("c.png", "");
  win_set_dialog_hook(list_files);
  const struct {
    const char *kind, *mask;
    std::vector<std::string> listed;
  } cases[] = {
      {"STAN", "*.txt", {"../", "a.txt", "events.txt"}},  // the mask's files; all files is the second choice
      {"USER", "Pictures+*.png+Text+*.txt", {"../", "b.png", "c.png"}},
  };
  for (const auto &k : cases) {
    swgopt(k.kind, "MASK");
    use_event_script("file CANCEL\n");
    testing::internal::CaptureStderr();
    take(dwgfil("Choose the data", "", k.mask));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(g_listed, k.listed) << k.kind;
    EXPECT_EQ(g_caption, "Choose the data") << k.kind;
  }
  win_set_dialog_hook(nullptr);
}

TEST_F(WidgetDialogsTest, ADoubleClickOnAFileChoosesIt) {
  write_file("a.txt", "");
  win_set_dialog_hook(double_click_second);
  clear_event_script();
  testing::internal::CaptureStderr();
  EXPECT_EQ(take(dwgfil("Data", "old.txt", "*.txt")), "a.txt");
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(dwgerr(), 0);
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
  use_event_script(click_on(b) + "key UP\nkey TAB\nkey RETURN\nanswer YES\n" + click_on(b) +
                   "key TAB\nkey RETURN\n" + "close\n");
  testing::internal::CaptureStderr();
  wgfin();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(calls(), (std::vector<std::string>{"list 2", "yes 1", "list 3", "yes 0"}));
  EXPECT_EQ(context()->count, widgets);
  EXPECT_EQ(context()->level, 0);
}

namespace {

const char *dialog_before(int k) {
  switch (k) {
    case 0: dwglis("Pick", "a|b", 1); return "dwglis";
    case 1: freeptr(dwgtxt("Name", "x")); return "dwgtxt";
    case 2: dwgbut("Sure?", 1); return "dwgbut";
    default: msgbox("Done"); return "msgbox";
  }
}

void ask_list(int) { WidgetTest::calls().push_back("list " + std::to_string(dwglis("Pick", "a|b", 1))); }

}  // namespace

TEST_F(WidgetDialogsTest, TheNextDialogTakesTheKeysWhateverDialogRanBefore) {
  swgopt("OK", "CLOS");  // so that a dialog left without keys ends at the script's end
  for (int k = 0; k < 4; ++k) {
    use_event_script("key RETURN\nkey END\ntext Ann\nkey TAB\nkey RETURN\n");
    testing::internal::CaptureStderr();
    const char *before = dialog_before(k);
    const int main = wgini("VERT");
    const int t = wgtxt(main, "Zo");
    wgok(main);
    wgfin();
    testing::internal::GetCapturedStderr();
    char out[300] = {0};
    gwgtxt(t, out);
    EXPECT_STREQ(out, "ZoAnn") << before;
  }
}

TEST_F(WidgetDialogsTest, ADialogFromACallbackGivesTheFocusBack) {
  swgopt("OK", "CLOS");
  const int main = wgini("VERT");
  const int t = wgtxt(main, "");
  const int b = button(main, u"ask", ask_list);
  reawgt();
  // The list dialog is confirmed; Shift+Tab then goes from the button back to the field.
  use_event_script(click_on(b) + "key RETURN\nkey SHIFT-TAB\ntext Ann\nclose\n");
  wgfin();
  char out[300] = {0};
  gwgtxt(t, out);
  EXPECT_EQ(calls(), std::vector<std::string>{"list 1"});
  EXPECT_STREQ(out, "Ann");
}

TEST_F(WidgetDialogsTest, EscapeCancelsTheListAndTextDialogs) {
  // Escape on the list, on OK and on Cancel; each script goes on to confirm
  // the dialog, were Escape not taken.
  const EndsNoProgram answered;
  for (const char *keys : {"key DOWN\nkey ESCAPE\nkey RETURN\n", "key TAB\nkey ESCAPE\nkey RETURN\n",
                           "key SHIFT-TAB\nkey ESCAPE\nkey TAB\nkey TAB\nkey RETURN\n"}) {
    use_event_script(keys);
    EXPECT_EQ(dwglis("Choose", "red|green|blue", 2), 2) << keys;
    EXPECT_EQ(dwgerr(), 1) << keys;
  }
  for (const char *keys : {"text Ann\nkey ESCAPE\nkey RETURN\n", "key TAB\nkey ESCAPE\nkey RETURN\n"}) {
    use_event_script(keys);
    EXPECT_EQ(take(dwgtxt("Name", "Zoe")), "Zoe") << keys;
    EXPECT_EQ(dwgerr(), 1) << keys;
  }
  EXPECT_EQ(context()->count, 0);
}
