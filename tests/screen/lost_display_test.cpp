// The X server going away while a plot's window waits at kelfin: the wait
// ends as it ends without a display, one warning says the display is gone,
// kelfin returns and the process goes on; the next plot runs headless.  On
// a plain window and on an OpenGL window, each on an Xvfb of its own.  The
// same for the waits of the message boxes, the ready-made dialogs and wgfin:
// each gives the answer it gives without a display.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

#include "kelvor.h"
#include "kernel/kernel.h"
#include "platform/window.h"
#include "screen/screen.h"
#include "support/event_script.h"
#include "support/test_support.h"
#include "support/xvfb_server.h"
#include "widgets/widget_context.h"

namespace {

struct LostCase {
  const char *name;
  const char *format;
  bool glx;
  bool while_drawing;  // the server goes away before the plot is pushed to it, not during the wait
};

class WithoutScript : public KelvorTest {
 protected:
  void SetUp() override {
    KelvorTest::SetUp();
    clear_event_script();
  }
  void TearDown() override {
    unsetenv("DISPLAY");
    KelvorTest::TearDown();
  }
};

class LostDisplayTest : public WithoutScript, public testing::WithParamInterface<LostCase> {};

// A plot of one line; kelfin's wait is the default one (the right button).
void plot(const char *format) {
  metafl(format);
  winsiz(400, 300);
  kelini();
  line(100, 100, 2000, 1500);
  kelfin();
}

int count(const std::string &text, const std::string &part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

}  // namespace

TEST_P(LostDisplayTest, KelfinReturnsAndTheNextPlotRunsHeadless) {
  const LostCase &k = GetParam();
  Xvfb x;
  ASSERT_TRUE(x.start(k.glx)) << "Xvfb cannot be started";
  setenv("DISPLAY", x.display.c_str(), 1);
  std::string first, second, second_out;
  bool shown = false, gl = false;
  // On a thread of its own, whose display connection is its own.
  std::thread t([&] {
#if defined(__SANITIZE_ADDRESS__)
    // Mesa's driver keeps allocations of its own to the end of the process.
    __lsan::ScopedDisabler mesa_keeps_its_own;
#endif
    shown = win_has_display() == 1;
    // The server goes away a second after the plot began to wait, or
    // before the drawing is sent to it.
    std::thread killer([&] {
      if (k.while_drawing) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      x.kill_now();
    });
    testing::internal::CaptureStderr();
    metafl(k.format);
    winsiz(400, 300);
    kelini();
    gl = current_global_state()->output_record->opengl != 0;
    if (k.while_drawing) x.kill_now();
    line(100, 100, 2000, 1500);
    sendbf();
    kelfin();
    first = testing::internal::GetCapturedStderr();
    killer.join();
    testing::internal::CaptureStderr();
    second_out = capture_stdout([&] { plot(k.format); });
    second = testing::internal::GetCapturedStderr();
    delglb();
  });
  t.join();
  ASSERT_TRUE(shown);
  if (k.glx && !gl) GTEST_SKIP() << "the Xvfb display has no GLX";
  EXPECT_EQ(count(first, "[kelvor] the X display is gone: the windows go on without it\n"), 1) << first;
  EXPECT_NE(first.find("[kelvor] no more input"), std::string::npos) << first;
  EXPECT_EQ(first.find("X connection"), std::string::npos) << first;
  // Without a display from the start: no second warning, and the wait ends by itself.
  EXPECT_EQ(second.find("display is gone"), std::string::npos) << second;
  EXPECT_NE(second.find("[kelvor] no more input"), std::string::npos) << second;
  // An OpenGL window falls back as without a display.
  EXPECT_EQ(second_out.find("Warning 181") != std::string::npos, k.glx) << second_out;
}

INSTANTIATE_TEST_SUITE_P(Windows, LostDisplayTest,
                         testing::Values(LostCase{"Plain", "XWIN", false, false}, LostCase{"OpenGl", "GL", true, false},
                                         LostCase{"PlainWhileDrawing", "XWIN", false, true}),
                         [](const testing::TestParamInfo<LostCase> &info) { return std::string(info.param.name); });

namespace {

struct DialogCase {
  const char *name;
  std::function<std::string()> run;  // the dialog, and what it gave
  const char *answer;                // what it gives without a display and without input
};

void PrintTo(const DialogCase &k, std::ostream *os) { *os << k.name; }

class LostDisplayDialogTest : public WithoutScript, public testing::WithParamInterface<DialogCase> {};

// Closing the frame of dwglis and dwgtxt would end the program: here it
// only ends the dialog, as after OK or Cancel.
void closing_ends_only_the_dialog(const char *routine) { wg_context(routine)->closing_ends_program = 0; }

std::string and_cancelled(const std::string &answer) { return answer + " " + std::to_string(dwgerr()); }

std::string text_of(char *text) {
  std::string s = text ? text : "(null)";
  freeptr(text);
  return s;
}

}  // namespace

TEST_P(LostDisplayDialogTest, TheWaitEndsWithTheAnswerWithoutADisplay) {
  const DialogCase &k = GetParam();
  Xvfb x;
  ASSERT_TRUE(x.start(false)) << "Xvfb cannot be started";
  setenv("DISPLAY", x.display.c_str(), 1);
  std::string answer, err;
  bool shown = false;
  std::mutex lock;
  std::condition_variable ended;
  bool done = false;
  std::thread t([&] {
#if defined(__SANITIZE_ADDRESS__)
    // The connection given up is never closed, as closing would talk to the
    // server; the list that keeps it goes with the process's statics.
    __lsan::ScopedDisabler lost_connection_stays;
#endif
    shown = win_has_display() == 1;
    std::thread killer([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      x.kill_now();
    });
    testing::internal::CaptureStderr();
    answer = k.run();
    err = testing::internal::GetCapturedStderr();
    killer.join();
    delglb();
    std::lock_guard<std::mutex> guard(lock);
    done = true;
    ended.notify_all();
  });
  {
    // A wait that never ends would hold the test to its time limit.
    std::unique_lock<std::mutex> guard(lock);
    if (!ended.wait_for(guard, std::chrono::seconds(30), [&] { return done; })) {
      std::fprintf(stderr, "%s still waits 30 s after the display went away\n", k.name);
      std::_Exit(1);
    }
  }
  t.join();
  ASSERT_TRUE(shown);
  EXPECT_EQ(answer, k.answer);
  EXPECT_EQ(count(err, "[kelvor] the X display is gone: the windows go on without it\n"), 1) << err;
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, LostDisplayDialogTest,
    testing::Values(DialogCase{"Msgbox",
                               [] {
                                 msgbox("Done");
                                 return std::string("returned");
                               },
                               "returned"},
                    DialogCase{"Dwgbut", [] { return std::to_string(dwgbut("Sure?", 0)); }, "0"},
                    DialogCase{"Dwgfil", [] { return and_cancelled(text_of(dwgfil("Pick", "old.txt", "*.txt"))); },
                               "old.txt 1"},
                    DialogCase{"Dwglis",
                               [] {
                                 closing_ends_only_the_dialog("dwglis");
                                 return and_cancelled(std::to_string(dwglis("Pick", "a|b", 2)));
                               },
                               "2 1"},
                    DialogCase{"Dwgtxt",
                               [] {
                                 closing_ends_only_the_dialog("dwgtxt");
                                 return and_cancelled(text_of(dwgtxt("Name", "Zoe")));
                               },
                               "Zoe 1"},
                    DialogCase{"Wgfin",
                               [] {
                                 swgopt("OK", "CLOS");
                                 wglab(wgini("VERT"), "Waiting");
                                 wgfin();
                                 return std::string("returned");
                               },
                               "returned"}),
    [](const testing::TestParamInfo<DialogCase> &info) { return std::string(info.param.name); });
