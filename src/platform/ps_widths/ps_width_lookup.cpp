// Lookup into the packed width tables of the standard PostScript fonts.
#include "platform/ps_widths/ps_font_widths.h"

int ps_width_byte(int table, int code) {
  if (code < 32 || code > 133) return 0;
  if (table == 0) return 84;
  if (table < 1 || table > 25) return 0;
  int entry = code - 32;
  uint16_t word = ps_width_tables[table - 1][entry / 2];
  return entry % 2 == 0 ? word >> 8 : word & 0xFF;
}
