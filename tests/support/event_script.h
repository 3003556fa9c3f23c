// Event scripts of the graphics windows in tests: the script is written to
// the working directory and named by KELVOR_EVENTS; the layer reads it anew.
#pragma once

#include <cstdlib>
#include <string>

#include "platform/window.h"
#include "support/test_support.h"

inline void use_event_script(const std::string &text) {
  write_file("events.txt", text);
  setenv("KELVOR_EVENTS", "events.txt", 1);
  win_reset_events();
}

inline void clear_event_script() {
  unsetenv("KELVOR_EVENTS");
  win_reset_events();
}
