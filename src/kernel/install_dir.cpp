// The installation directory holding the library's data files: environment
// variable KELVOR, then the kelenv directory, then the configuration file, then
// the data directory chosen when the library was built.
#include <cstdlib>
#include <cstring>

#include "kernel/kernel.h"
#include "platform/platform.h"

#ifndef KELVOR_DATA_DIR
#define KELVOR_DATA_DIR "/usr/local/share/kelvor"
#endif

void kelenv(const char *directory) {
  GlobalState *st = enter_routine(0, 3, "kelenv");
  if (!st) return;
  char key[5] = {0, 0, 0, 0, 0};
  for (int i = 0; i < 4 && directory && directory[i]; ++i) {
    char c = directory[i];
    key[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  if (std::strcmp(key, "NONE") == 0) {
    st->install_dir_set = 0;
  } else {
    copy_string(st->install_dir, directory ? directory : "", 256);
    st->install_dir_set = 1;
  }
}

int read_install_dir_registry(char *buffer, int capacity) {
  // The configuration value holds at most 131 characters, as the 132-byte value
  // of the registry it stands for; a longer one counts as missing.
  char value[256];
  if (platform_config_value("Path", value, sizeof value - 1) != 0) return 1;
  if (std::strlen(value) > 131) return 1;
  copy_string(buffer, value, capacity);
  return 0;
}

void find_install_dir(const char *selector, char *buffer, int capacity) {
  bool kelenv_selector = std::strcmp(selector, "KELENV") == 0;
  const char *env = std::getenv(kelenv_selector ? "KELVOR" : selector);
  if (env) {
    copy_string(buffer, env, capacity);
    return;
  }
  if (!kelenv_selector) {
    if (read_install_dir_registry(buffer, capacity) != 0) copy_string(buffer, KELVOR_DATA_DIR, capacity);
  }
}

void installation_directory(GlobalState *st, char *buffer, int capacity) {
  if (st->install_dir_set == 1) {
    copy_string(buffer, st->install_dir, capacity);
    find_install_dir("KELENV", buffer, capacity);
  } else {
    find_install_dir("KELVOR", buffer, capacity);
  }
}
