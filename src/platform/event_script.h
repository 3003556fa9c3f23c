// The event script named by KELVOR_EVENTS: one event per line, '#' starts
// a comment.  Events are taken in order by the message loops of every thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum ScriptEventKind {
  kEvMove = 1,    // a = x, b = y
  kEvDown,        // a = x, b = y, c = 0 left / 1 right
  kEvUp,
  kEvClick,
  kEvKey,         // c = virtual key, a = the character it types (0 none), b = 1 with shift
  kEvText,        // text
  kEvWheel,       // a = notches
  kEvResize,      // a = width, b = height
  kEvClose,
  kEvAnswer,      // a = kIdOk .. kIdNo
  kEvFile,        // text = the name, a = 1; a = 0 for CANCEL
  kEvWait,        // a = milliseconds
  kEvMenu,        // text = the item's label, pop-ups' labels before it joined by '/' ("File/Quit")
};

// Only the events that carry a text hold one, of its own length: a script
// takes memory in proportion to its bytes.
struct ScriptEvent {
  int kind;
  int a, b, c;
  std::string text;
};

// The next event of the script; false when it is exhausted (or absent).
// Lines that are not events are reported once on standard error and skipped.
bool script_next(ScriptEvent *event);
// The next event when it is an answer of the kind (kEvAnswer or kEvFile),
// taken only then.
bool script_take_if(int kind, ScriptEvent *event);
// True while the script has events left.
bool script_has_more();
// True when KELVOR_EVENTS names a script (read or not): a script drives the
// run, so nothing waits for a user once it is spent.
bool script_named();
// Rereads the variable on next use.
void script_reset();

// Parses a script's text into events; lines that are not events are
// reported on standard error with the name and line number (not when the
// name is null).
void script_parse(const char *data, size_t size, const char *name, std::vector<ScriptEvent> *events);
// Fuzzing entry: the number of events a buffer parses into.
int script_fuzz_entry(const uint8_t *data, size_t size);
