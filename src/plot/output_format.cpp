// metafl: the output format of the next plot.  An OpenGL window is chosen
// only where the screen back end can open one.
#include "kernel/kernel.h"
#include "screen/screen.h"

void metafl(const char *keyword) {
  GlobalState *st = enter_routine(0, 0, "metafl");
  if (!st) return;
  int code = format_keyword_to_code(st, keyword);
  if (code == 0) return;
  if (code == kDevConsole) code = kDevScreen;
  if (code == kDevOpenGl) {
    int available = 0;
    scr_window_state(st, 0, &available);
    if (available == 0) {
      set_custom_message(st, "OPENGL is not supported");
      warn_message(st, 181, "OPENGL is not supported");
      code = kDevScreen;
    }
  }
  st->device_code = code;
  char key[5];
  int i = 0;
  for (; i < 4 && keyword[i] != '\0'; ++i) {
    char c = keyword[i];
    key[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  key[i] = '\0';
  copy_string(st->format_keyword, key, 4);
  st->format_chosen = 1;
}
