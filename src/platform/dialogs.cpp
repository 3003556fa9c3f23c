// The layer's own Open/Save dialog: no system library is loaded for it.
#include <cstdio>
#include <string>

#include "platform/controls.h"

int win_open_save_dialog(const WinFileRequest *request, char *name, int capacity) {
  if (!request || !name || capacity < 1) return 0;
  std::string line = request->save ? "[Save] " : "[Open] ";
  line += request->folder && *request->folder ? request->folder : ".";
  if (request->proposed && *request->proposed) {
    line += " ";
    line += request->proposed;
  }
  line += '\n';
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
  return win_file_dialog(name, capacity);
}
