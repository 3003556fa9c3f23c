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

// Runs the messages a script gives until it is spent (at most so many rounds).
inline void run_event_script(const std::string &text, int rounds = 400) {
  use_event_script(text);
  for (int k = 0; k < rounds && (win_queue_status() || win_pump_input()); ++k) {
    WinMsg m;
    while (win_peek_message(&m, 1)) {
      if (m.message == kWmQuit) break;
      win_translate_message(&m);
      win_dispatch_message(&m);
    }
  }
}
