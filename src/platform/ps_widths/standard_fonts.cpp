// Tables shared by the writers of device-font text (PostScript, PDF, SVG, IPE).
#include "platform/ps_widths/standard_fonts.h"

#include <cstdint>

const char *const standard_font_names[kStandardFontCount] = {
    "Times-Roman",
    "Times-Bold",
    "Times-Italic",
    "Times-BoldItalic",
    "Helvetica",
    "Helvetica-Bold",
    "Helvetica-Oblique",
    "Helvetica-BoldOblique",
    "Helvetica-Narrow",
    "Helvetica-Narrow-Bold",
    "Helvetica-Narrow-Oblique",
    "Helvetica-Narrow-BoldOblique",
    "NewCenturySchlbk-Roman",
    "NewCenturySchlbk-Italic",
    "NewCenturySchlbk-Bold",
    "NewCenturySchlbk-BoldItalic",
    "ZapfChancery-MediumItalic",
    "ZapfDingbats",
    "Courier",
    "Courier-Bold",
    "Courier-Oblique",
    "Courier-BoldOblique",
    "AvantGarde-Book",
    "AvantGarde-Demi",
    "AvantGarde-BookOblique",
    "AvantGarde-DemiOblique",
    "Bookman-Light",
    "Bookman-LightItalic",
    "Bookman-Demi",
    "Bookman-DemiItalic",
    "Palatino-Roman",
    "Palatino-Italic",
    "Palatino-Bold",
    "Palatino-BoldItalic",
    "Symbol",
};

namespace {

// Codes 127..187: the umlauts A O U a o u, sharp s, A ring, O stroke, AE,
// a ring, o stroke, ae, N and n tilde, C and c cedilla, E I e i diaeresis,
// the acute, grave and circumflex vowels (upper then lower case), A a O o
// tilde, Y and y acute, y diaeresis, inverted exclamation and question
// marks, and the copyright sign.
constexpr uint8_t kLatin1[61] = {
    196, 214, 220, 228, 246, 252, 223, 197, 216, 198, 229, 248, 230, 209, 241, 199,
    231, 203, 207, 235, 239, 193, 201, 205, 211, 218, 225, 233, 237, 243, 250, 192,
    200, 204, 210, 217, 224, 232, 236, 242, 249, 194, 202, 206, 212, 219, 226, 234,
    238, 244, 251, 195, 227, 213, 245, 221, 253, 255, 161, 191, 169,
};

}  // namespace

int internal_to_latin1(int code) {
  if (code < 127 || code > 187) return 0;
  return kLatin1[code - 127];
}
