// The widget window procedure: values and callbacks from the controls'
// notifications, scales, the focus ring, resizes, the painters and the
// Open/Save dialog.
#include <unistd.h>

#include <climits>
#include <cstring>

#include "widgets/widget_fixture.h"

namespace {

// SetUp opens a main widget for each test and none of them calls wgfin; events go through pump
// while the dialog stays open. main_ is an id counting from 1, but scale_ is an index counting
// from 0, so the two need different arithmetic.
class WidgetProcTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    main_ = wgini("VERT");
    c_ = context();
  }
  // Dispatches what is queued (and what the script gives) without waiting.
  void pump() {
    // One scripted action can give several messages, so doevnt is called far more often than the
    // scripts here need. Calls that find nothing must return.
    for (int k = 0; k < 100; ++k) doevnt();
  }
  int text_field(int parent) {
    const int i = wg_create_widget(wg_context("wgtxt"), parent - 1, kWgText, "edit", nullptr, kEsAutoHScroll,
                                   c_->line_height + 8, kWgKeyProc | kWgTakesFocus);
    // Room for 256 UTF-16 units and the end mark, zeroed so that the field starts empty. The
    // record holds the address as a number.
    c_->records[i].value = wg_from_ptr(std::calloc(257, sizeof(uint16_t)));
    c_->records[i].first_callback = count_call;
    return i + 1;
  }
  // Makes a scale from its parts: the bar with positions 0 to 100 and, directly after it, the
  // label that shows the value. The index is handed on in scale_, so scroll and scale_label work
  // on the newest scale.
  GdiRect scale(int type, int decimals) {
    const int i = wg_create_widget(wg_context("wgscl"), main_ - 1, type, "scrollbar", nullptr,
                                   type == kWgHScale ? kSbsHorz : kSbsVert, 20, 0);
    c_->records[i].auxiliary = decimals;
    c_->records[i].first_callback = count_call;
    win_send_message(c_->windows[i], kSbmSetRange, 0, 100);
    // The value label after it holds the limits.
    const int v = label(main_, u"");
    const float lo = 0, hi = 10;
    int32_t a, b;
    // Copying keeps the bits of the floats 0 and 10. A plain conversion would store the integer
    // 10, which is a different pattern.
    std::memcpy(&a, &lo, 4);
    std::memcpy(&b, &hi, 4);
    c_->records[v - 1].value = a;
    c_->records[v - 1].auxiliary = b;
    scale_ = i;
    return GdiRect{};
  }
  std::string scale_label() {
    uint16_t text[64];
    win_get_text(c_->windows[scale_ + 1], text, 64);
    return std::string(text, text + wstr_length(text));
  }
  void scroll(int request) {
    // Sent to the main window with the bar's handle, the way a scroll bar tells its parent. The
    // bar itself gets no request here, so moving it is left to the window procedure.
    win_send_message(c_->main_window, c_->records[scale_].type == kWgHScale ? kWmHScroll : kWmVScroll,
                     static_cast<uintptr_t>(request), reinterpret_cast<intptr_t>(c_->windows[scale_]));
  }
  static void count_call(int id) { calls().push_back(std::to_string(id)); }
  int main_ = 0;
  int scale_ = 0;
  WidgetContext *c_ = nullptr;
};

}  // namespace

TEST_F(WidgetProcTest, ClickingTheThirdOfFiveRadiosChecksOnlyIt) {
  int first = -1;
  for (int k = 0; k < 5; ++k) {
    const int i = wg_create_widget(c_, main_ - 1, kWgRadio, "button", nullptr, kBsAutoRadioButton, 20, 0);
    if (first < 0) first = i;
    c_->records[i].auxiliary = first;
  }
  reawgt();
  // first is an index and click_on takes an id: the third button has index first + 2 and id first
  // + 3.
  use_event_script(click_on(first + 3));
  pump();
  for (int k = 0; k < 5; ++k) {
    // The choice is stored in all five records as 3, counted from 1, while just the control at k =
    // 2 is checked.
    EXPECT_EQ(c_->records[first + k].value, 3) << k;
    EXPECT_EQ(win_send_message(c_->windows[first + k], kBmGetCheck, 0, 0), k == 2 ? 1 : 0) << k;
  }
}

TEST_F(WidgetProcTest, TextCallbacksFollowTheCallbackOption) {
  const int t = text_field(main_);
  reawgt();
  struct Case {
    int option;
    size_t on_typing, on_return;
  } cases[] = {{0, 0, 1}, {1, 1, 0}, {2, 1, 1}};
  // Option 0 calls back for Return, 1 for typing and 2 for both. The rounds share one field, and
  // Return adds nothing to it, so three rounds leave "aaa".
  for (const Case &k : cases) {
    c_->text_callback = static_cast<uint8_t>(k.option);
    calls().clear();
    use_event_script("text a\n");
    pump();
    EXPECT_EQ(calls().size(), k.on_typing) << k.option;
    calls().clear();
    use_event_script("key RETURN\n");
    pump();
    EXPECT_EQ(calls().size(), k.on_return) << k.option;
  }
  EXPECT_EQ(std::u16string(wg_ptr<char16_t>(c_->records[t - 1].value)), u"aaa");
}

TEST_F(WidgetProcTest, ScaleRequestsMoveToTheEndsAndShowTheValue) {
  scale(kWgHScale, 1);
  scroll(kSbTop);  // SB_LEFT
  EXPECT_EQ(scale_label(), "0.0");
  scroll(kSbBottom);  // SB_RIGHT
  EXPECT_EQ(scale_label(), "10.0");
  EXPECT_EQ(win_send_message(c_->windows[scale_], kSbmGetPos, 0, 0), 100);
  scale(kWgVScale, 2);
  scroll(kSbTop);
  // The top of a vertical scale is its upper limit, while the left end of a horizontal one is its
  // lower limit, so kSbTop gives 10 here and 0 above.
  EXPECT_EQ(scale_label(), "10.00");
}

TEST_F(WidgetProcTest, EndOptionCallsHorizontalScalesOnlyWhenTheMoveEnds) {
  c_->scale_callback = 2;
  scale(kWgHScale, 0);
  scroll(kSbLineDown);
  scroll(kSbLineDown);
  EXPECT_TRUE(calls().empty());
  scroll(kSbEndScroll);
  EXPECT_EQ(calls().size(), 1u);
  calls().clear();
  scale(kWgVScale, 0);
  scroll(kSbLineDown);
  scroll(kSbLineDown);
  scroll(kSbEndScroll);
  // A vertical scale calls back for both line moves despite the END option, and the end message
  // adds no third call.
  EXPECT_EQ(calls().size(), 2u);
}

TEST_F(WidgetProcTest, TabGoesRoundTheFocusableWidgets) {
  const int t = text_field(main_);
  label(main_, u"not focusable");
  const int b = button(main_, u"b", nullptr);
  reawgt();
  EXPECT_EQ(c_->focus_index, t - 1);
  use_event_script("key TAB\n");
  pump();
  EXPECT_EQ(win_get_focus(), c_->windows[b - 1]);
  use_event_script("key TAB\n");
  pump();
  EXPECT_EQ(win_get_focus(), c_->windows[t - 1]);
  use_event_script("key SHIFT-TAB\n");
  pump();
  EXPECT_EQ(win_get_focus(), c_->windows[b - 1]);
  EXPECT_EQ(c_->focus_index, b - 1);
}

TEST_F(WidgetProcTest, TabReachesScalesBoxesAndDropDownListsAndTheirKeysWork) {
  const int t = wgtxt(main_, "x");
  const int box = wgbox(main_, "a|b|c", 2);
  const int scale = wgscl(main_, "Level", 0, 10, 5, 0);
  const int list = wglis(main_, "p|q|r", 1);
  const int drop = wgdlis(main_, "u|v|w", 1);
  const int ok = wgok(main_);
  reawgt();
  // A box is one stop, at its checked button; a scale at its bar.
  const int stops[] = {box + 1, scale, list, drop, ok, t};
  for (int id : stops) {
    use_event_script("key TAB\n");
    pump();
    EXPECT_EQ(win_get_focus(), c_->windows[id - 1]) << id;
    EXPECT_EQ(c_->focus_index, id - 1) << id;
  }
  // Backwards from the text the stops are ok, then drop, where DOWN goes from 1 to 2; then list
  // and scale, where RIGHT twice adds 0.1 each; then the box, where DOWN moves from button 2 to 3.
  // Index box + 1 is that third button.
  use_event_script("key SHIFT-TAB\nkey SHIFT-TAB\nkey DOWN\nkey SHIFT-TAB\nkey SHIFT-TAB\nkey RIGHT\nkey RIGHT\n"
                   "key SHIFT-TAB\nkey DOWN\n");
  pump();
  EXPECT_EQ(gwglis(drop), 2);
  EXPECT_NEAR(gwgscl(scale), 5.2, 1e-6);  // two lines of 50
  EXPECT_EQ(gwgbox(box), 3);
  EXPECT_EQ(win_get_focus(), c_->windows[box + 1]);
}

TEST_F(WidgetProcTest, AListWithTheFocusShowsAFocusMark) {
  wgtxt(main_, "");  // the first focus
  const int list = wglis(main_, "p|q|r", 2);
  reawgt();
  WinHandle h = c_->windows[list - 1];
  const int lh = static_cast<int>(win_send_message(h, kLbGetItemHeight, 0, 0));
  auto top_row_of_selection = [&] {
    win_update_window(h);
    uint32_t row[8] = {0};
    // The first item is lh pixels high and begins at y = 1, so 1 + lh is the top line of item 2,
    // the selected one.
    gdi_read_bitmap(win_client_bitmap(h), 4, 1 + lh, 8, 1, row);
    return std::vector<uint32_t>(row, row + 8);
  };
  // The surface holds red in the high byte, the colour reference blue.
  const uint32_t sel = ((kColourSelection & 0xFF) << 16) | (kColourSelection & 0xFF00) | (kColourSelection >> 16);
  EXPECT_EQ(top_row_of_selection(), std::vector<uint32_t>(8, sel));
  swgfoc(list);
  // A dotted line round the selected item.
  EXPECT_EQ(top_row_of_selection(), (std::vector<uint32_t>{sel, 0, sel, 0, sel, 0, sel, 0}));
}

TEST_F(WidgetProcTest, FinishedResizeCallsTheThirdCallbackOnce) {
  label(main_, u"x");
  c_->records[main_ - 1].third_callback = [](int id, int w, int h) {
    calls().push_back(std::to_string(id) + " " + std::to_string(w) + " " + std::to_string(h));
  };
  reawgt();
  use_event_script("resize 300 200\n");
  pump();
  EXPECT_EQ(calls(), std::vector<std::string>{"1 300 200"});
}

TEST_F(WidgetProcTest, ProgressBarBlocksStopAtTheValueEdge) {
  reawgt();
  win_move_window(c_->main_window, 0, 0, 300, 100);
  ASSERT_EQ(wg_reserve(c_, 1), 0);
  wg_init_record(c_, 0, kWgProgressBar);
  auto *data = static_cast<float *>(std::calloc(8, sizeof(float)));
  auto *aux = static_cast<int32_t *>(std::calloc(4, sizeof(int32_t)));
  const float v[8] = {0, 100, 10, 35, 10, 10, 204, 20};
  std::memcpy(data, v, sizeof v);
  aux[0] = 8 | 16;
  aux[1] = 0xFFFFFF;
  aux[3] = 0x00FF00;
  c_->records[c_->count].value = wg_from_ptr(data);
  c_->records[c_->count].auxiliary = wg_from_ptr(aux);
  ++c_->count;
  wg_paint_progress_bars(c_, -1);
  GdiHandle surface = win_client_bitmap(c_->main_window);
  uint32_t row[204];
  // The frame takes offset 0, leaving 202 of 204 pixels inside. Value 35 of 100 gives 70.7, so
  // green ends at offset 70. Blocks are 18 wide with gaps of 2 and start at 1, 21, 41 and 61; the
  // last would run to 78 and is cut at 70.
  ASSERT_EQ(gdi_read_bitmap(surface, 10, 15, 204, 1, row), 204);
  const uint32_t green = 0x00FF00, white = 0xFFFFFF;
  EXPECT_EQ(row[0], 0u);  // the frame
  EXPECT_EQ(row[1], green);
  for (int left : {21, 41, 61}) {
    EXPECT_EQ(row[left], green) << left;
    EXPECT_EQ(row[left - 1], white) << left;  // the gap before each block
  }
  EXPECT_EQ(row[18], green);
  EXPECT_EQ(row[19], white);
  EXPECT_EQ(row[70], green);
  EXPECT_EQ(row[71], white);
  EXPECT_EQ(row[81], white);
}

TEST_F(WidgetProcTest, FileDialogStartsInAFolderAndGivesTheNameBack) {
  char cwd[PATH_MAX];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  uint16_t name[257];
  // The name ends in a separator, so it is a folder without a file name. The dialog starts there
  // and the answer is joined to it, with the backslash given back as a slash.
  const char16_t folder[] = u"/data/runs\\";
  std::memcpy(name, folder, sizeof folder);
  use_event_script("file result.txt\n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(wg_file_dialog(c_, c_->main_window, name), 1);
  EXPECT_EQ(std::u16string(reinterpret_cast<char16_t *>(name)), u"/data/runs/result.txt");
  c_->file_dialog_kind = 1;
  use_event_script("file CANCEL\n");
  const char16_t proposed[] = u"out.csv";
  std::memcpy(name, proposed, sizeof proposed);
  EXPECT_EQ(wg_file_dialog(c_, c_->main_window, name), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[Open] /data/runs/\n[Save] . out.csv\n");
  char after[PATH_MAX];
  ASSERT_NE(getcwd(after, sizeof after), nullptr);
  // Choosing from another folder must leave the working directory as it was, since relative file
  // names are resolved against it.
  EXPECT_STREQ(after, cwd);
}
