/*
 * Wraps a few system services for the rest of the program. An exit flushes the open streams, runs
 * the hook if one is set and then ends the process. The hook is one plain global shared by the
 * threads. Configuration lookups reopen the file on each call, so nothing is cached between them.
 */
#include "platform/platform.h"

#include "platform/window.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/syscall.h>
#include <unistd.h>

uint32_t platform_thread_id() { return static_cast<uint32_t>(syscall(SYS_gettid)); }

static PlatformExitHook g_exit_hook = nullptr;

void platform_set_exit_hook(PlatformExitHook hook) { g_exit_hook = hook; }

void platform_exit(int status) {
  std::fflush(nullptr);
  // A hook that returns does not prevent the exit below.
  if (g_exit_hook) g_exit_hook(status);
  std::exit(status);
}

void platform_message_box(const char *text, const char *caption) { win_message_box(text, caption, kMbOk); }

int platform_config_value(const char *key, char *buffer, size_t capacity) {
  const char *path = std::getenv("KELVOR_CONF");
  if (!path || !*path) path = "/etc/kelvor.conf";
  FILE *f = std::fopen(path, "r");
  if (!f) return 1;
  char line[512];
  size_t keylen = std::strlen(key);
  int result = 1;
  while (std::fgets(line, sizeof line, f)) {
    size_t len = std::strlen(line);
    // A line longer than the buffer is skipped whole, never read in pieces.
    if (len == sizeof line - 1 && line[len - 1] != '\n') {
      int c;
      while ((c = std::fgetc(f)) != EOF && c != '\n') {
      }
      continue;
    }
    while (len > 0 && (line[len - 1] == '\n' || line[len - 1] == '\r')) line[--len] = '\0';
    const char *p = line;
    while (*p == ' ' || *p == '\t') ++p;
    if (std::strncmp(p, key, keylen) != 0) continue;
    p += keylen;
    while (*p == ' ' || *p == '\t') ++p;
    // Rejects longer names that start with the key: looking for "ab", the line "abc=1" stops at
    // "c".
    if (*p != '=') continue;
    ++p;
    while (*p == ' ' || *p == '\t') ++p;
    if (capacity == 0) break;
    std::strncpy(buffer, p, capacity);
    buffer[capacity] = '\0';
    result = 0;
    break;
  }
  std::fclose(f);
  return result;
}
