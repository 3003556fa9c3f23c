// Output format keywords, device codes and default file extensions.
#include <cstring>

#include "kernel/kernel.h"

namespace {

// Translates the format keyword of a program into a device code, and a device code into the
// extension of the default file name. Keywords pass through keyword_key before the table is
// scanned, so the table's keys must be upper case and padded with blanks to four characters.
struct FormatEntry {
  const char *key;
  int code;
};

// The size must equal the number of entries: a larger one would leave null keys, which the lookup
// hands to memcmp.
const FormatEntry kFormats[36] = {
    {"GKSK", kDevGkskel}, {"CGM ", kDevCgm}, {"HPGL", kDevHpgl}, {"HPA4", kDevHpglA4}, {"HPA3", kDevHpglA3},
    {"HPA2", kDevHpglA2}, {"HPA1", kDevHpglA1}, {"CONS", kDevConsole}, {"POST", kDevPost}, {"PSCL", kDevPscl},
    {"XWIN", kDevScreenWindow1}, {"XWI1", kDevScreenWindow1}, {"XWI2", kDevScreenWindow1 + 1},
    {"XWI3", kDevScreenWindow1 + 2}, {"XWI4", kDevScreenWindow1 + 3}, {"XWI5", kDevScreenWindow1 + 4},
    {"XWI6", kDevScreenWindow1 + 5}, {"XWI7", kDevScreenWindow1 + 6}, {"XWI8", kDevScreenWindow8},
    {"XWND", kDevScreen}, {"TIFF", kDevTiff}, {"IMAG", kDevImag}, {"VIRT", kDevVirt}, {"PNG ", kDevPng},
    {"JAVA", kDevJava}, {"WMF ", kDevWmf}, {"EMF ", kDevEmf}, {"PPM ", kDevPpm}, {"PDF ", kDevPdf},
    {"EPS ", kDevEps}, {"BMP ", kDevBmp}, {"PS  ", kDevPs}, {"SVG ", kDevSvg}, {"IPE ", kDevIpe},
    {"GIF ", kDevGif}, {"GL  ", kDevOpenGl},
};

struct ExtensionEntry {
  int code;
  const char *ext;
};

// Windows and the virtual raster are left out and so get the blank extension.
const ExtensionEntry kExtensions[] = {
    {kDevGkskel, "met"}, {kDevCgm, "cgm"}, {kDevHpgl, "hpg"}, {kDevHpglA4, "hpg"}, {kDevHpglA3, "hpg"},
    {kDevHpglA2, "hpg"}, {kDevHpglA1, "hpg"}, {kDevPost, "psc"}, {kDevPscl, "psc"}, {kDevTiff, "tif"},
    {kDevImag, "img"}, {kDevPng, "png"}, {kDevWmf, "wmf"}, {kDevEmf, "emf"}, {kDevJava, "java"},
    {kDevGif, "gif"}, {kDevPpm, "ppm"}, {kDevPdf, "pdf"}, {kDevEps, "eps"}, {kDevBmp, "bmp"}, {kDevPs, "ps"},
    {kDevSvg, "svg"}, {kDevIpe, "ipe"},
};

}  // namespace

int format_keyword_to_code(GlobalState *st, const char *keyword) {
  char key[5];
  keyword_key(keyword, key);
  // The byte order of the keys makes this range cover exactly MET1 to MET9; "MET0" falls below it,
  // finds no table entry and ends in warning 2.
  if (std::memcmp(key, "MET1", 4) >= 0 && std::memcmp(key, "MET9", 4) <= 0) return kDevScreen;
  for (const FormatEntry &e : kFormats) {
    if (std::memcmp(e.key, key, 4) == 0) return e.code;
  }
  warn_detail_text(st, 2, keyword ? keyword : "");
  return 0;
}

int default_extension(int code, char *buffer, int capacity) {
  // Three blanks stay in place for a code that the table does not list.
  const char *ext = "   ";
  if (code == kDevJava) {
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
  return code == kDevJava ? 4 : 3;
}

const char *getmfl() {
  GlobalState *st = enter_routine(1, 3, "getmfl");
  // After a refusal the keyword in the record is returned all the same.
  if (!st) st = current_global_state();
  return st->format_keyword;
}
