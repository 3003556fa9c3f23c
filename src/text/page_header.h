// The text of the page header of paghdr.
#pragma once

// The one-line page header: text1, a blank, date, time and library version,
// then text2, cut at capacity characters.  A negative position writes the
// date as month/day/year.
void page_header_text(int position, const char *text1, const char *text2, char *line, int capacity);
