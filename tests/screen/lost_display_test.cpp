// The X server going away while a plot's window waits at kelfin: the wait
// ends as it ends without a display, one warning says the display is gone,
// kelfin returns and the process goes on; the next plot runs headless.  On
// a plain window and on an OpenGL window, each on an Xvfb of its own.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "kelvor.h"
#include "kernel/kernel.h"
#include "platform/window.h"
#include "screen/screen.h"
#include "support/event_script.h"
#include "support/test_support.h"
#include "support/xvfb_server.h"

namespace {

struct LostCase {
  const char *name;
  const char *format;
  bool glx;
  bool while_drawing;  // the server goes away before the plot is pushed to it, not during the wait
};

class LostDisplayTest : public KelvorTest, public testing::WithParamInterface<LostCase> {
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
