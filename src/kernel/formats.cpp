// Output format keywords, device codes and default file extensions.
#include <cstring>

#include "kernel/kernel.h"
#include "screen/screen.h"

namespace {

struct FormatEntry {
  const char *key;
  int code;
};

const FormatEntry kFormats[36] = {
    {"GKSK", 201}, {"CGM ", 211}, {"HPGL", 401}, {"HPA4", 402}, {"HPA3", 403}, {"HPA2", 404},
    {"HPA1", 405}, {"CONS", 101}, {"POST", 501}, {"PSCL", 502}, {"XWIN", 72},  {"XWI1", 72},
    {"XWI2", 73},  {"XWI3", 74},  {"XWI4", 75},  {"XWI5", 76},  {"XWI6", 77},  {"XWI7", 78},
    {"XWI8", 79},  {"XWND", 80},  {"TIFF", 601}, {"IMAG", 602}, {"VIRT", 603}, {"PNG ", 604},
    {"JAVA", 701}, {"WMF ", 221}, {"EMF ", 231}, {"PPM ", 605}, {"PDF ", 511}, {"EPS ", 503},
    {"BMP ", 606}, {"PS  ", 504}, {"SVG ", 801}, {"IPE ", 802}, {"GIF ", 607}, {"GL  ", 81},
};

struct ExtensionEntry {
  int code;
  const char *ext;
};

const ExtensionEntry kExtensions[] = {
    {201, "met"}, {211, "cgm"}, {401, "hpg"}, {402, "hpg"}, {403, "hpg"}, {404, "hpg"},
    {405, "hpg"}, {501, "psc"}, {502, "psc"}, {601, "tif"}, {602, "img"}, {604, "png"},
    {221, "wmf"}, {231, "emf"}, {701, "java"}, {607, "gif"}, {605, "ppm"}, {511, "pdf"},
    {503, "eps"}, {606, "bmp"}, {504, "ps"}, {801, "svg"}, {802, "ipe"},
};

}  // namespace

int format_keyword_to_code(GlobalState *st, const char *keyword) {
  char key[5];
  keyword_key(keyword, key);
  if (std::memcmp(key, "MET1", 4) >= 0 && std::memcmp(key, "MET9", 4) <= 0) return 80;
  for (const FormatEntry &e : kFormats) {
    if (std::memcmp(e.key, key, 4) == 0) return e.code;
  }
  warn_detail_text(st, 2, keyword ? keyword : "");
  return 0;
}

int default_extension(int code, char *buffer, int capacity) {
  const char *ext = "   ";
  if (code == 701) {
    ext = "java";
  } else {
    for (const ExtensionEntry &e : kExtensions) {
      if (e.code == code) {
        ext = e.ext;
        break;
      }
    }
  }
  copy_string(buffer, ext, capacity);
  return code == 701 ? 4 : 3;
}

void metafl(const char *keyword) {
  GlobalState *st = enter_routine(0, 0, "metafl");
  if (!st) return;
  int code = format_keyword_to_code(st, keyword);
  if (code == 0) return;
  if (code == 101) code = 80;
  if (code == 81) {
    int available = 0;
    scr_window_state(st, 0, &available);
    if (available == 0) {
      set_custom_message(st, "OPENGL is not supported");
      warn_message(st, 181, "OPENGL is not supported");
      code = 80;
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

const char *getmfl() {
  GlobalState *st = enter_routine(1, 3, "getmfl");
  if (!st) st = current_global_state();
  return st->format_keyword;
}
