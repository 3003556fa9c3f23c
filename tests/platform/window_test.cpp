// Windows, message queues, injected events and message boxes of the
// platform layer, without a display.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/event_script.h"
#include "platform/window.h"
#include "support/event_script.h"
#include "support/test_support.h"

namespace {

std::vector<WinMsg> g_seen;

// The process's resident memory (VmRSS), in KiB.
long resident_kib() {
  FILE *f = std::fopen("/proc/self/status", "r");
  char line[256];
  long kib = -1;
  while (f && std::fgets(line, sizeof line, f))
    if (std::sscanf(line, "VmRSS: %ld", &kib) == 1) break;
  if (f) std::fclose(f);
  return kib;
}

intptr_t recording_proc(WinHandle w, uint32_t m, uintptr_t wp, intptr_t lp) {
  g_seen.push_back(WinMsg{w, m, wp, lp});
  return win_default_proc(w, m, wp, lp);
}

class WindowTest : public KelvorTest {
 protected:
  void SetUp() override {
    KelvorTest::SetUp();
    unsetenv("DISPLAY");
    g_seen.clear();
    // Registered once per process (a test run alone starts a fresh one).
    win_register_class("testwin", recording_proc, kCursorArrow, gdi_rgb(255, 255, 255));
  }
  void TearDown() override {
    clear_event_script();
    KelvorTest::TearDown();
  }
  void script(const std::string &text) { use_event_script(text); }
  WinHandle open(int x = 100, int y = 50) {
    WinHandle w = win_create_window("testwin", "a title", kWsOverlappedWindow, x, y, 308, 231, nullptr, nullptr);
    EXPECT_NE(w, nullptr);
    win_show_window(w, 1);
    return w;
  }
  // Runs a message loop until the quit message; the messages the procedure saw.
  std::vector<uint32_t> loop() {
    WinMsg m;
    while (win_get_message(&m)) {
      win_translate_message(&m);
      win_dispatch_message(&m);
    }
    std::vector<uint32_t> kinds;
    for (const WinMsg &s : g_seen)
      if (s.message != kWmPaint) kinds.push_back(s.message);
    return kinds;
  }
};

}  // namespace

TEST_F(WindowTest, CreationSendsCreateAndSizeWithTheClientOfTheFrame) {
  WinMetrics m;
  win_get_metrics(&m);
  EXPECT_EQ(m.desktop_width, 1920);
  EXPECT_EQ(m.desktop_height, 1080);
  EXPECT_EQ(m.bits_per_pixel, 32);
  EXPECT_EQ(m.caption_height, 23);
  EXPECT_EQ(m.frame_x, 4);
  EXPECT_EQ(m.frame_y, 4);
  EXPECT_EQ(m.vscroll_width, 17);
  WinHandle w = open();
  ASSERT_GE(g_seen.size(), 2u);
  EXPECT_EQ(g_seen[0].message, kWmCreate);
  EXPECT_EQ(g_seen[1].message, kWmSize);
  EXPECT_EQ(win_low_word(g_seen[1].lparam), 300);
  EXPECT_EQ(win_high_word(g_seen[1].lparam), 200);
  GdiRect r;
  win_get_window_rect(w, &r);
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.bottom, 50 + 231);
  // The id callers see turns back into the handle.
  const int id = static_cast<int>(reinterpret_cast<uintptr_t>(w) & 0xFFFFFFFF);
  EXPECT_EQ(win_is_window(reinterpret_cast<WinHandle>(static_cast<intptr_t>(id))), 1);
  EXPECT_EQ(win_active_window(), w);
  // A paint is made for the shown window when the queue is empty.
  WinMsg msg;
  ASSERT_EQ(win_peek_message(&msg, 1), 1);
  EXPECT_EQ(msg.message, kWmPaint);
  win_dispatch_message(&msg);
  EXPECT_EQ(win_peek_message(&msg, 1), 0);
  EXPECT_EQ(win_unregister_class("testwin"), 0);  // a window of it exists
  EXPECT_EQ(win_destroy_window(w), 1);
  EXPECT_EQ(g_seen.back().message, kWmDestroy);
  EXPECT_EQ(win_is_window(w), 0);
  EXPECT_EQ(win_unregister_class("testwin"), 1);
  EXPECT_EQ(win_register_class("testwin", recording_proc, kCursorArrow, 0), 1);
}

TEST_F(WindowTest, ScriptEventsBecomeTheMessagesOfTheActiveWindow) {
  script("# a comment\n"
         "click right 10 20\n"
         "key a\n"
         "key RETURN\n"
         "text \xC3\xA9!\n"
         "wheel -2\n"
         "resize 400 300\n"
         "bogus \x1B[2J line \xFF\n"
         "close\n");
  WinHandle first = open();
  WinHandle w = open(300, 300);  // shown last: the active window
  g_seen.clear();
  testing::internal::CaptureStderr();
  std::vector<uint32_t> kinds = loop();
  const std::string err = testing::internal::GetCapturedStderr();
  // The bad line's control and high bytes are shown escaped, not sent to the terminal.
  EXPECT_NE(err.find("events.txt:8: not an event: bogus \\x1B[2J line \\xFF\n"), std::string::npos) << err;
  const std::vector<uint32_t> expected = {kWmMouseMove, kWmRButtonDown, kWmRButtonUp, kWmKeyDown, kWmKeyUp, kWmChar,
                                          kWmKeyDown,   kWmKeyUp,       kWmChar,      kWmChar,    kWmChar,  kWmMouseWheel,
                                          kWmSize,      kWmExitSizeMove, kWmSysCommand, kWmClose,  kWmDestroy};
  ASSERT_GE(kinds.size(), expected.size());
  EXPECT_EQ(std::vector<uint32_t>(kinds.begin(), kinds.begin() + expected.size()), expected);
  for (const WinMsg &m : g_seen) {
    if (m.message != kWmPaint) EXPECT_EQ(m.window, w);
    if (m.message == kWmRButtonUp) {
      EXPECT_EQ(win_low_word(m.lparam), 10);
      EXPECT_EQ(win_high_word(m.lparam), 20);
    }
  }
  std::vector<uintptr_t> chars;
  for (const WinMsg &m : g_seen)
    if (m.message == kWmChar) chars.push_back(m.wparam);
  EXPECT_EQ(chars, (std::vector<uintptr_t>{'a', 13, 0xE9, '!'}));
  // With the window gone and the script exhausted, the loop ends by its quit.
  EXPECT_NE(err.find("[kelvor] no more input"), std::string::npos);
  EXPECT_EQ(win_is_window(w), 0);
  EXPECT_EQ(win_active_window(), first);
  win_destroy_window(first);
}

TEST_F(WindowTest, ALongScriptTakesMemoryInProportionToItsBytes) {
  // 10^6 lines of 9 bytes on average, one in four with a text.
  std::string text;
  for (int i = 0; i < 250000; ++i) text += "move 1 2\nkey a\ntext ab\nwait 0\n";
  text += "text the end\n";
  script(text);
  const long before = resident_kib();
  ASSERT_TRUE(script_has_more());
  const long grown = resident_kib() - before;
  std::printf("script of %zu bytes, resident memory grew by %ld KiB\n", text.size(), grown);
  // A kilobyte per line would be a gigabyte.
  EXPECT_LT(grown, 200L * 1024) << "KiB";
  ScriptEvent e;
  int n = 0;
  while (script_next(&e)) ++n;
  EXPECT_EQ(n, 1000001);
  EXPECT_EQ(e.kind, kEvText);
  EXPECT_EQ(e.text, "the end");
}

TEST_F(WindowTest, AnExhaustedScriptEndsTheWaitAsTheUserWould) {
  struct Case {
    int ending;
    bool close_enabled;
    uint32_t first_message;
  } cases[] = {{kWinEndRightClick, true, kWmRButtonUp}, {kWinEndClose, true, kWmSysCommand},
               {kWinEndClose, false, kWmSysCommand}, {kWinEndQuit, true, 0}};
  for (const Case &c : cases) {
    WinHandle w = open();
    win_enable_close(w, c.close_enabled ? 1 : 0);
    g_seen.clear();
    WinEnding previous = win_set_ending(c.ending, w);
    testing::internal::CaptureStderr();
    std::vector<uint32_t> kinds = loop();
    const std::string err = testing::internal::GetCapturedStderr();
    win_restore_ending(previous);
    EXPECT_NE(err.find("[kelvor] no more input\n"), std::string::npos);
    if (c.first_message) {
      ASSERT_FALSE(kinds.empty()) << c.ending;
      EXPECT_EQ(kinds[0], c.first_message);
    } else {
      EXPECT_TRUE(kinds.empty());
    }
    // A closed window is gone; a greyed Close leaves it.
    EXPECT_EQ(win_is_window(w), c.ending == kWinEndClose && c.close_enabled ? 0 : 1) << c.ending;
    win_destroy_window(w);
  }
}

TEST_F(WindowTest, MessageBoxesWriteOneLineAndTakeTheScriptsAnswer) {
  script("answer NO\nanswer CANCEL\nfile out/plot.png\nfile CANCEL\n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(win_message_box("first line\nsecond", "kelini", kMbYesNo), kIdNo);
  EXPECT_EQ(win_message_box("x", "c", kMbOk), kIdOk);  // CANCEL does not fit an OK box: the default
  EXPECT_EQ(win_message_box("y", "c", kMbOkCancel | kMbDefButton2), kIdCancel);
  char name[64] = "";
  EXPECT_EQ(win_file_dialog(name, sizeof name), 1);
  EXPECT_STREQ(name, "out/plot.png");
  EXPECT_EQ(win_file_dialog(name, sizeof name), 0);
  EXPECT_EQ(win_file_dialog(name, sizeof name), 0);  // no more answers: Cancel
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "[kelini] first line / second\n[c] x\n[c] y\n");
}
