// The modal loop, doevnt, callbacks, nested dialogs and the ending rules,
// driven by event scripts.
#include "widgets/widget_fixture.h"

namespace {

using WidgetLoopTest = WidgetTest;

// Records the id handed to the callback. Ids are one more than the widget's index, so an expected
// "click 2" means the record at index 1.
void count_click(int id) { WidgetTest::calls().push_back("click " + std::to_string(id)); }

// Closing the main widget from its frame gives back the texts instead of
// ending the program.
void close_is_ok() { wg_context("swgopt")->close_action = 1; }

}  // namespace

// EXPECT_EXIT runs the block in a child process. Had wgfin returned, std::exit(3) would give
// another code, so code 0 shows that the program ended inside wgfin.
TEST_F(WidgetLoopTest, ClosingTheMainWidgetFromItsFrameEndsTheProgram) {
  EXPECT_EXIT(
      {
        const int main = wgini("VERT");
        label(main, u"text");
        use_event_script("close\n");
        wgfin();
        std::exit(3);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(WidgetLoopTest, WithCloseActionOkTheLoopEndsAndTheProgramGoesOn) {
  close_is_ok();
  const int main = wgini("VERT");
  label(main, u"text");
  use_event_script("close\n");
  wgfin();
  WidgetContext *c = context();
  EXPECT_EQ(c->level, 0);
  EXPECT_EQ(c->all_finished, 1);
  EXPECT_EQ(c->closing_ends_program, 1);
  testing::internal::CaptureStderr();
  // The first wgfin brought the level back to 0, so a second one finds no dialog and has to report
  // that instead of waiting for events.
  wgfin();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[wgfin] >>>> No call to wgini before!\n");
}

// With close_is_ok a frame close would make wgfin return and reach exit(3). Code 0 therefore comes
// from the Quit command, which does not follow close_action.
TEST_F(WidgetLoopTest, QuitMenuEntryEndsTheProgram) {
  EXPECT_EXIT(
      {
        close_is_ok();
        wgini("VERT");
        win_choose_menu_command(context()->main_window, kWgCmdQuit);
        wgfin();
        std::exit(3);
      },
      testing::ExitedWithCode(0), "");
}

// close_action keeps its default here, under which a close from the frame ends the program.
// Getting past wgfin shows that the OK command ended the loop.
TEST_F(WidgetLoopTest, OkMenuEntryEndsOnlyTheDialog) {
  const int main = wgini("VERT");
  label(main, u"x");
  ASSERT_EQ(win_choose_menu_command(context()->main_window, kWgCmdOk), 1);
  wgfin();
  EXPECT_EQ(context()->level, 0);
}

// Widget index 900 was the Quit command of the menu: now it is a widget.
TEST_F(WidgetLoopTest, WidgetsAtTheOldMenuIdsAreWidgets) {
  close_is_ok();
  const int main = wgini("VERT");
  WidgetContext *c = context();
  // The main widget holds index 0, and the loop adds 899 bare label records at 1 to 899 without
  // windows. The next widget then gets index 900 and id 901.
  for (int k = 1; k < 900; ++k) {
    ASSERT_EQ(wg_reserve(c, 1), 0);
    wg_init_record(c, 0, kWgLabel);
    ++c->count;
  }
  const int b = button(main, u"at 900", count_click);
  ASSERT_EQ(b, 901);
  // The command number is a widget index. 900 is the button and calls back with 901, while 901,
  // 902 and 999 lie beyond the 901 records and must be ignored although they carry the same window
  // handle.
  for (int id : {900, 901, 902, 999})
    win_post_message(c->main_window, kWmCommand, static_cast<uintptr_t>(id), reinterpret_cast<intptr_t>(c->windows[b - 1]));
  use_event_script("close\n");
  wgfin();
  EXPECT_EQ(calls(), std::vector<std::string>{"click 901"});
}

TEST_F(WidgetLoopTest, CallbacksRunFirstSecondThirdForEachAction) {
  close_is_ok();
  const int main = wgini("VERT");
  const int b = button(main, u"press", count_click);
  WidgetContext *c = context();
  static int user = 7;
  c->records[b - 1].second_callback = [](int id, void *data) {
    WidgetTest::calls().push_back("second " + std::to_string(id) + " " + std::to_string(*static_cast<int *>(data)));
  };
  c->records[b - 1].user_data = &user;
  c->records[b - 1].third_callback = [](int id, int, int) { WidgetTest::calls().push_back("third " + std::to_string(id)); };
  reawgt();
  use_event_script(click_on(b) + "close\n");
  wgfin();
  EXPECT_EQ(calls(), (std::vector<std::string>{"click 2", "second 2 7", "third 2"}));
}

TEST_F(WidgetLoopTest, DoevntDispatchesScriptedEventsDuringAComputation) {
  close_is_ok();
  const int main = wgini("VERT");
  const int b = button(main, u"press", count_click);
  reawgt();
  use_event_script(click_on(b) + click_on(b));
  // Two clicks need far fewer than fifty calls. The calls left over must return without waiting,
  // or the computation would hang.
  for (int step = 0; step < 50; ++step) doevnt();
  EXPECT_EQ(calls(), (std::vector<std::string>{"click 2", "click 2"}));
  use_event_script("close\n");
  wgfin();
  EXPECT_EQ(context()->level, 0);
}

TEST_F(WidgetLoopTest, DoevntWithoutDialogOrScreenPlotReturnsAtOnce) {
  use_event_script("close\n");
  doevnt();
  // The event is still there for whoever waits next.
  ScriptEvent e;
  EXPECT_TRUE(script_next(&e));
  EXPECT_EQ(e.kind, kEvClose);
}

namespace {

int g_depth = 0;
int g_refused = 0;
int g_outer_enabled = -1;

// Serves as the callback of the button it creates, so a click in one level opens the next from
// inside the running wgfin of the level before. When wgini refuses with a negative id it returns
// without wgfin, since no new level exists to be ended.
void open_deeper(int) {
  // The button of the second level: its loop runs now.
  if (g_depth == 1) g_outer_enabled = win_is_enabled(wg_context("wgpbut")->windows[0]);
  const int main = wgini("VERT");
  if (main < 0) {
    ++g_refused;
    return;
  }
  ++g_depth;
  WidgetTest::button(main, u"deeper", open_deeper);
  wgfin();
}

}  // namespace

TEST_F(WidgetLoopTest, EightNestedLevelsOpenFromCallbacksAndANinthIsRefused) {
  close_is_ok();
  g_depth = g_refused = 0;
  g_outer_enabled = -1;
  const int main = wgini("VERT");
  const int b = button(main, u"deeper", open_deeper);
  reawgt();
  std::string script;
  // Seven clicks take the outer dialog to eight levels, the eighth click is refused, and eight
  // closes unwind the levels from the inside out. All the nested loops take their events from this
  // one script.
  for (int k = 0; k < 8; ++k) script += click_on(b);
  for (int k = 0; k < 8; ++k) script += "close\n";
  use_event_script(script);
  testing::internal::CaptureStderr();
  wgfin();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(g_depth, 7);
  EXPECT_EQ(g_refused, 1);
  EXPECT_NE(err.find("[wgini] >>>> Too many nested widgets!"), std::string::npos);
  EXPECT_EQ(context()->level, 0);
  // The outer dialog took no input while the inner ones ran.
  EXPECT_EQ(g_outer_enabled, 0);
}

namespace {

void nested_ok_dialog(int) {
  const int main = wgini("VERT");
  WidgetTest::ok_button(main);
  WidgetContext *c = wg_context("wgfin");
  // Taken before wgfin, because afterwards main_window belongs to the outer dialog again.
  WinHandle nested = c->main_window;
  wgfin();
  WidgetTest::calls().push_back(c->main_window != nested && c->level == 1 ? "back in level 1" : "wrong");
}

}  // namespace

TEST_F(WidgetLoopTest, OkInANestedDialogEndsOnlyThatDialog) {
  close_is_ok();
  const int main = wgini("VERT");
  const int b = button(main, u"open", nested_ok_dialog);
  reawgt();
  WidgetContext *c = context();
  const std::string open = click_on(b);
  // The nested dialog's OK button lies where the outer one's button does.
  use_event_script(open + open + "close\n");
  wgfin();
  EXPECT_EQ(calls(), std::vector<std::string>{"back in level 1"});
  EXPECT_EQ(c->level, 0);
  EXPECT_EQ(c->dialog_result, 1);
}

TEST_F(WidgetLoopTest, ReawgtShowsOnceAndWgfinDoesNotMoveTheWindowAgain) {
  close_is_ok();
  const int main = wgini("VERT");
  const int b = button(main, u"where", [](int) {
    GdiRect r{};
    win_get_window_rect(wg_context("wgpbut")->main_window, &r);
    WidgetTest::calls().push_back(std::to_string(r.left) + " " + std::to_string(r.top));
  });
  reawgt();
  WidgetContext *c = context();
  GdiRect shown{};
  win_get_window_rect(c->main_window, &shown);
  // Moved after reawgt has placed it. The callback reads the position while wgfin runs its loop,
  // so placing the window a second time would give something other than "300 200".
  win_move_window(c->main_window, 300, 200, shown.right - shown.left, shown.bottom - shown.top);
  use_event_script(click_on(b) + "close\n");
  wgfin();
  EXPECT_EQ(calls(), std::vector<std::string>{"300 200"});
}

// No script is set, so wgfin finds the input empty. close_is_ok matters, as the close that follows
// would otherwise end the test program.
TEST_F(WidgetLoopTest, ScriptRunningOutClosesTheDialogAsAUserWould) {
  close_is_ok();
  wgini("VERT");
  testing::internal::CaptureStderr();
  wgfin();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("no more input"), std::string::npos);
  EXPECT_EQ(context()->level, 0);
}
