// Stand-in for the operating-system services the library relies on: thread
// identity, the process exit hook, message boxes and the configuration file
// that takes the place of a system registry.
#pragma once

#include <cstdint>
#include <cstddef>

// Kernel thread identifier of the calling thread.
uint32_t platform_thread_id();

// Ends the process with the given status.  Tests replace the hook to observe
// the exit without leaving the test process.
using PlatformExitHook = void (*)(int status);
[[noreturn]] void platform_exit(int status);
void platform_set_exit_hook(PlatformExitHook hook);

// Shows a modal message with one OK button: one line "[caption] text" on
// standard error (win_message_box).  It never blocks without a display or
// when an event script drives the run; on a display with no script it waits
// for the user's OK.
void platform_message_box(const char *text, const char *caption);

// Value of "key=value" in the configuration file (/etc/kelvor.conf, or the file
// named by KELVOR_CONF).  Returns 0 and copies at most capacity characters when
// found, 1 otherwise (the buffer is then unchanged).
int platform_config_value(const char *key, char *buffer, size_t capacity);
