// The standard PostScript fonts and the device-font routes of the text
// output: font table, Latin-1 mapping of the internal accented codes, and the
// placement of device-font glyphs.
#pragma once

#include <cstdint>

#include "kernel/state.h"

// The 35 standard PostScript fonts, index 0 "Times-Roman" .. 34 "Symbol".
constexpr int kStandardFontCount = 35;
extern const char *const standard_font_names[kStandardFontCount];

// Latin-1 code of the internal codes 127..187 (accented letters and a few
// signs); 0 for codes outside that range.
int internal_to_latin1(int code);
