// paghdr: a one-line page header with the date, the time and the library
// version, in one of the four page corners, horizontal or vertical.
#include "text/page_header.h"

#include "kernel/kernel.h"
#include "text/text.h"

void paghdr(const char *text1, const char *text2, int position, int direction) {
  GlobalState *st = enter_routine(1, 3, "paghdr");
  if (!st) return;
  KeepRoutineName keep(st);
  // Positions -4 to -1 name the same corners as 1 to 4, so p holds the corner while position keeps
  // its sign for page_header_text, which reads it to choose the date order. Values such as 0 or -5
  // pass through unchanged and fail the range check.
  int p = position >= -4 && position < 0 ? -position : position;
  if (p < 1 || p > 4) {
    warn_detail_integer(st, 2, position);
    p = position = 1;
  }
  if (direction < 0 || direction > 1) {
    warn_detail_integer(st, 2, direction);
    direction = 1;
  }
  char line[133];
  page_header_text(position, text1, text2, line, 132);

  // Vertical text reads upward (90) at the left edge and downward (270) at the right edge.
  const int a = direction == 0 ? 0 : (p == 1 || p == 4) ? 90 : 270;
  const int saved_angle = st->text_angle;
  const int saved_height = st->char_height;
  angle(a);
  const int h = static_cast<int>(0.6 * saved_height);
  height(h);
  // Measured after height(h), because the length must be that of the reduced characters.
  const int l = nlmess(line);
  const int W = st->page_width, H = st->page_height;
  int x, y;
  if (direction == 0) {
    x = (p == 1 || p == 4) ? 100 : W - 100 - l;
    y = (p == 1 || p == 2) ? H - 15 - h : 15;
  } else {
    switch (p) {
      case 1: x = 15; y = H - 100; break;
      // Text at 270 degrees runs towards larger y, so it starts a full length early and ends 100
      // units above the bottom edge.
      case 2: x = W - 15; y = H - l - 100; break;
      case 3: x = W - 15; y = 100; break;
      default: x = 15; y = 100 + l; break;
    }
  }
  draw_text_line(st, line, x, y);
  angle(saved_angle);
  height(saved_height);
}

void page_header_text(int position, const char *text1, const char *text2, char *line, int capacity) {
  char info[41];
  char date[11];
  copy_string(date, date_string(), 10);
  if (position < 0) {
    // month/day/year
    char us[11] = {date[3], date[4], '/', date[0], date[1], '/', date[6], date[7], date[8], date[9], '\0'};
    // With 24 as the first two characters of the date and 12 as the fourth and fifth, the result
    // begins 12/24/.
    copy_string(date, us, 10);
  }
  copy_string(info, date, 40);
  append_string(info, ", ", 40);
  append_string(info, time_string(), 40);
  append_string(info, ", ", 40);
  append_string(info, "KELVOR", 40);
  append_string(info, " ", 40);
  char version[16];
  format_fixed(11.5, 1, version, sizeof version, 0);
  append_string(info, version, 40);
  append_string(info, " ", 40);

  line[0] = '\0';
  append_string(line, text1 ? text1 : "", capacity);
  append_string(line, " ", capacity);
  append_string(line, info, capacity);
  append_string(line, text2 ? text2 : "", capacity);
}
