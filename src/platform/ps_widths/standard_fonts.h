// The names of the 35 standard PostScript fonts and the Latin-1 codes of the
// internal accented letters: what the text and the writers of device-font
// text (PostScript, PDF, SVG, IPE) both read.
#pragma once

// The 35 standard PostScript fonts, index 0 "Times-Roman" .. 34 "Symbol".
constexpr int kStandardFontCount = 35;
extern const char *const standard_font_names[kStandardFontCount];

// Latin-1 code of the internal codes 127..187 (accented letters and a few
// signs); 0 for codes outside that range.
int internal_to_latin1(int code);
