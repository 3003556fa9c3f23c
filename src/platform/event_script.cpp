/*
 * Turns a text file of simulated input events into a queue that several threads can draw from, one
 * event per call. The text is cut into lines, the first word of a line chooses how the rest is
 * parsed, and accepted lines are appended in file order. Loading is lazy: the first access after
 * start-up or after a reset reads the file. One mutex guards the queue, the read position and both
 * flags, so an event goes to a single caller.
 */
#include "platform/event_script.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/window.h"

namespace {

std::mutex g_script_lock;
bool g_loaded = false;
// Set before the file is opened, so a script that cannot be read still counts as named.
bool g_named = false;
std::vector<ScriptEvent> g_events;
size_t g_next = 0;

// Moves p past the number only on success. Text directly after the digits is left for the caller:
// "12abc" yields 12, and the next parse_int or rest_is_blank then rejects the line.
bool parse_int(const char *&p, int *v) {
  while (*p == ' ' || *p == '\t') ++p;
  char *end = nullptr;
  const long n = std::strtol(p, &end, 10);
  // end == p means that no digits were found. On overflow strtol returns the limits of long, which
  // the range test also refuses, so errno need not be read.
  if (end == p || n < -1000000 || n > 1000000) return false;
  *v = static_cast<int>(n);
  p = end;
  return true;
}

// Stores at most cap - 1 characters but moves p past the whole word, so an overlong word cannot
// leak its tail into the next argument. At the end of the line the result is an empty string.
const char *word(const char *&p, char *out, size_t cap) {
  while (*p == ' ' || *p == '\t') ++p;
  size_t n = 0;
  while (*p && *p != ' ' && *p != '\t') {
    if (n + 1 < cap) out[n++] = *p;
    ++p;
  }
  out[n] = '\0';
  return out;
}

bool rest_is_blank(const char *p) {
  while (*p == ' ' || *p == '\t') ++p;
  return *p == '\0';
}

bool equals(const char *a, const char *b) { return strcasecmp(a, b) == 0; }

// A line as a message shows it: control and high bytes as \xHH.
std::string escaped(const std::string &line, size_t from) {
  std::string out;
  for (size_t i = from; i < line.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(line[i]);
    if (b >= 0x20 && b < 0x7F) {
      out += static_cast<char>(b);
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      out += hex;
    }
  }
  return out;
}

// Named keys are tried before single characters. "a" gives c = 65, a = 97, b = 0; "A" gives the
// same key with b = 1; "?" gives c = 0 and a = 63.
bool parse_key(const char *name, ScriptEvent *e) {
  struct Named {
    const char *name;
    int vk, ch, shift;
  } keys[] = {{"RETURN", kVkReturn, 13, 0}, {"ESCAPE", kVkEscape, 27, 0}, {"TAB", kVkTab, 9, 0},
              {"SHIFT-TAB", kVkTab, 0, 1},  {"SPACE", kVkSpace, ' ', 0}, {"LEFT", kVkLeft, 0, 0},
              {"UP", kVkUp, 0, 0},          {"RIGHT", kVkRight, 0, 0},  {"DOWN", kVkDown, 0, 0},
              {"HOME", kVkHome, 0, 0},      {"END", kVkEnd, 0, 0},      {"BACKSPACE", kVkBack, 8, 0},
              {"PAGEUP", kVkPrior, 0, 0},   {"PAGEDOWN", kVkNext, 0, 0}};
  for (const Named &k : keys)
    if (equals(name, k.name)) {
      e->c = k.vk;
      e->a = k.ch;
      e->b = k.shift;
      return true;
    }
  const unsigned char c = static_cast<unsigned char>(name[0]);
  if (c > 32 && c < 127 && name[1] == '\0') {
    e->c = std::isalnum(c) ? std::toupper(c) : 0;
    e->a = c;
    e->b = std::isupper(c) ? 1 : 0;
    return true;
  }
  return false;
}

// The kind is set before the arguments are checked, so after a false return *e may be half filled
// and has to be dropped.
bool parse_line(const char *line, ScriptEvent *e) {
  *e = ScriptEvent{};
  const char *p = line;
  char verb[32], arg[64];
  word(p, verb, sizeof verb);
  if (equals(verb, "move") || equals(verb, "resize")) {
    e->kind = equals(verb, "move") ? kEvMove : kEvResize;
    return parse_int(p, &e->a) && parse_int(p, &e->b) && rest_is_blank(p) &&
           (e->kind == kEvMove || (e->a > 0 && e->b > 0));
  }
  if (equals(verb, "down") || equals(verb, "up") || equals(verb, "click")) {
    e->kind = equals(verb, "down") ? kEvDown : equals(verb, "up") ? kEvUp : kEvClick;
    word(p, arg, sizeof arg);
    if (!equals(arg, "left") && !equals(arg, "right")) return false;
    e->c = equals(arg, "right") ? 1 : 0;
    return parse_int(p, &e->a) && parse_int(p, &e->b) && rest_is_blank(p);
  }
  if (equals(verb, "key")) {
    e->kind = kEvKey;
    word(p, arg, sizeof arg);
    return parse_key(arg, e) && rest_is_blank(p);
  }
  if (equals(verb, "text")) {
    e->kind = kEvText;
    // One separator is removed and further blanks belong to the text. A bare "text" is accepted
    // with an empty string.
    if (*p == ' ' || *p == '\t') ++p;
    e->text = p;
    return true;
  }
  if (equals(verb, "wheel")) {
    e->kind = kEvWheel;
    return parse_int(p, &e->a) && rest_is_blank(p);
  }
  if (equals(verb, "close")) {
    e->kind = kEvClose;
    return rest_is_blank(p);
  }
  if (equals(verb, "answer")) {
    e->kind = kEvAnswer;
    word(p, arg, sizeof arg);
    e->a = equals(arg, "OK") ? kIdOk : equals(arg, "YES") ? kIdYes : equals(arg, "NO") ? kIdNo
           : equals(arg, "CANCEL") ? kIdCancel : 0;
    return e->a != 0 && rest_is_blank(p);
  }
  if (equals(verb, "file")) {
    e->kind = kEvFile;
    while (*p == ' ' || *p == '\t') ++p;
    e->text = p;
    e->a = equals(p, "CANCEL") ? 0 : 1;
    return !e->text.empty();
  }
  if (equals(verb, "menu")) {
    e->kind = kEvMenu;
    while (*p == ' ' || *p == '\t') ++p;
    e->text = p;
    return !e->text.empty();
  }
  if (equals(verb, "wait")) {
    e->kind = kEvWait;
    return parse_int(p, &e->a) && e->a >= 0 && rest_is_blank(p);
  }
  return false;
}

void load_locked() {
  if (g_loaded) return;
  // Set before reading, so a failed open is reported once and not tried again until script_reset.
  g_loaded = true;
  g_events.clear();
  g_next = 0;
  const char *path = std::getenv("KELVOR_EVENTS");
  g_named = path && *path;
  if (!g_named) return;
  FILE *f = std::fopen(path, "rb");
  if (!f) {
    std::fprintf(stderr, "[kelvor] cannot read the event script %s\n", path);
    return;
  }
  std::string text;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
  std::fclose(f);
  script_parse(text.data(), text.size(), path, &g_events);
}

}  // namespace

void script_parse(const char *data, size_t size, const char *name, std::vector<ScriptEvent> *events) {
  std::string line;
  int number = 0;
  size_t at = 0;
  while (at < size) {
    const size_t end = std::find(data + at, data + size, '\n') - data;
    // Only the first 1000 bytes of a line are kept. The next line still starts after the newline,
    // so the tail is dropped and not parsed as a line of its own.
    line.assign(data + at, std::min<size_t>(end - at, 1000));
    at = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A line is text: whatever follows a zero byte is not read.
    line.resize(std::strlen(line.c_str()));
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    ScriptEvent e;
    if (parse_line(line.c_str() + start, &e)) events->push_back(std::move(e));
    else if (name) std::fprintf(stderr, "[kelvor] %s:%d: not an event: %s\n", name, number, escaped(line, start).c_str());
  }
}

int script_fuzz_entry(const uint8_t *data, size_t size) {
  std::vector<ScriptEvent> events;
  script_parse(reinterpret_cast<const char *>(data), size, nullptr, &events);
  return static_cast<int>(events.size());
}

bool script_next(ScriptEvent *event) {
  std::lock_guard<std::mutex> lock(g_script_lock);
  load_locked();
  if (g_next >= g_events.size()) return false;
  *event = std::move(g_events[g_next++]);
  return true;
}

bool script_take_if(int kind, ScriptEvent *event) {
  std::lock_guard<std::mutex> lock(g_script_lock);
  load_locked();
  // An event of another kind stays at the front of the queue for script_next, and *event is left
  // untouched.
  if (g_next >= g_events.size() || g_events[g_next].kind != kind) return false;
  *event = std::move(g_events[g_next++]);
  return true;
}

bool script_has_more() {
  std::lock_guard<std::mutex> lock(g_script_lock);
  load_locked();
  return g_next < g_events.size();
}

bool script_named() {
  std::lock_guard<std::mutex> lock(g_script_lock);
  load_locked();
  return g_named;
}

void script_reset() {
  std::lock_guard<std::mutex> lock(g_script_lock);
  // The old events and position stay until the next access, when load_locked clears them before it
  // reads the variable again.
  g_loaded = false;
}
