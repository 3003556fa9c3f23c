// The fixture of the window tests: no display, no event script, and every
// plot and window of a test closed after it.
#pragma once

#include <cstdlib>

#include "kelvor.h"
#include "support/event_script.h"
#include "support/test_support.h"

class WindowTest : public KelvorTest {
 protected:
  void SetUp() override {
    KelvorTest::SetUp();
    unsetenv("DISPLAY");
    clear_event_script();
  }
  void TearDown() override {
    if (getlev() != 0) capture_stdout([] { kelfin(); });
    winfin();
    clear_event_script();
    KelvorTest::TearDown();
  }
};
