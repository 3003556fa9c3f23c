// Advance widths of the 35 standard PostScript fonts for the codes 32..133
// (ASCII and the internal codes 127..133).  Each of the 25 tables holds 102
// one-byte widths packed as 51 16-bit words, the high byte holding the even
// entry; a byte is the font's advance in units of 7.112 thousandths of the
// font size.  The Courier family has no table: every width is 84.
#pragma once

#include <cstdint>

extern const uint16_t ps_width_tables[25][51];

// Width table (1..25) of each standard font index 0..34; 0 for Courier.
extern const uint8_t ps_font_width_table_of[35];

// Width byte of a code 32..133 in table 1..25; 84 for table 0 (Courier).
// Codes and tables outside those ranges give 0.
int ps_width_byte(int table, int code);
