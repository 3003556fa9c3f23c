// Replays the library's own text metafile (GKSKEL) into a box of the page:
// pen moves, draws and colours, scaled to the box with the picture's aspect
// ratio kept and anchored at the box's upper-left corner.
#include <cmath>
#include <cstring>

#include "draw/draw.h"
#include "kernel/kernel.h"
#include "raster/file_inclusion.h"

namespace {

constexpr int kLineLength = 81;

// One text line without its line end ("\n" or "\r\n"); false at the end of
// the file.  A longer line is read in pieces of 81 characters.
bool read_line(FILE *f, char *line, int *length) {
  if (!std::fgets(line, kLineLength + 1, f)) return false;
  int n = int(std::strlen(line));
  while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r')) --n;
  line[n] = '\0';
  *length = n;
  return true;
}

// A page side of the header: a decimal number in ten characters, blanks
// around it.  False for anything else.
bool header_number(const char *p, int n, double *value) {
  int i = 0;
  while (i < n && p[i] == ' ') ++i;
  double v = 0;
  int digits = 0;
  while (i < n && p[i] >= '0' && p[i] <= '9') {
    v = v * 10 + (p[i++] - '0');
    ++digits;
  }
  if (i < n && p[i] == '.') {
    double scale = 0.1;
    for (++i; i < n && p[i] >= '0' && p[i] <= '9'; ++i, scale /= 10) {
      v += (p[i] - '0') * scale;
      ++digits;
    }
  }
  while (i < n && p[i] == ' ') ++i;
  *value = v;
  return digits > 0 && i == n;
}

struct Replay {
  GlobalState *st;
  double box_x, bottom, scale;  // plot x = box_x + x * scale, plot y = bottom - y * scale
  unsigned pen;
  int offset;
  double x, y;
  int held;  // coordinates of the pending point: 0, 1 (x) or 2 (x and y)
};

void send_held_point(Replay *r) {
  if (r->held != 2) return;
  move_draw_device(r->st, r->box_x + r->x * r->scale, r->bottom - r->y * r->scale, r->pen);
  r->held = 0;
}

// One field of ten characters; true at the end code.
bool play_field(Replay *r, const char *field) {
  auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : -1; };
  int n = 0;
  for (int i = 0; i < 2; ++i)
    if (digit(field[i]) >= 0) n = n * 10 + digit(field[i]);
  if (n == 0 || n == 1) {
    int f = 0;
    for (int i = 3; i < 10; ++i) f = f * 10 + (digit(field[i]) >= 0 ? digit(field[i]) : 0);
    send_held_point(r);
    // The writer puts a minus sign before points left of or below the page.
    const double v = (field[0] == '-' || field[1] == '-' ? -1 : 1) * (n + f / 1e7);
    if (r->held == 0) {
      r->x = v;
      r->held = 1;
    } else {
      r->y = v;
      r->held = 2;
    }
    return false;
  }
  if (n == 2 || n == 3) {
    r->pen = unsigned(n);
    return false;
  }
  if (n == 9) {
    send_held_point(r);
    return true;
  }
  if (n == 99) {
    r->offset += 89;
    return false;
  }
  send_held_point(r);
  int index = r->offset + n - 9;
  r->offset = 0;
  if (index == 256) index = 0;
  // The writer gives 1 .. 256; anything else is no colour of the table.
  if (index < 0 || index > 255) return false;
  GlobalState *st = r->st;
  if (st->colour_table_kind >= 4 && st->colour_table_kind <= 6 && st->colour_depth > 8) {
    if (index == 0)
      index = 255;
    else if (index == 255)
      index = 0;
  }
  if (st->file_colour_mode == 0) set_colour(st, index);
  return false;
}

}  // namespace

int play_text_metafile_file(GlobalState *st, FILE *f, int box_x, int box_y, int box_w, int box_h) {
  char line[kLineLength + 2];
  int n;
  if (!read_line(f, line, &n)) return kPlayNoPicture;
  char padded[21];
  std::memset(padded, ' ', 20);
  std::memcpy(padded, line, size_t(n < 20 ? n : 20));
  double w, h;
  // Without two positive page sides nothing can be scaled: nothing is
  // drawn, and the file counts as a metafile that is not complete (a text
  // file of one word is taken for a metafile because it matches no other kind).
  if (!header_number(padded, 10, &w) || !header_number(padded + 10, 10, &h) || !(w > 0) || !(h > 0) ||
      !std::isfinite(w * 100) || !std::isfinite(h * 100))
    return kPlayIncomplete;
  w *= 100;
  h *= 100;
  flush_polyline(st);
  const double s = double(box_w) / w < double(box_h) / h ? double(box_w) / w : double(box_h) / h;
  const double m = w > h ? w : h;
  Replay r{};
  r.st = st;
  r.box_x = box_x;
  r.bottom = box_y + h * s;
  r.scale = s * m;
  // Points before the first pen code are moves: the device writers take
  // other codes for commands of their own.
  r.pen = 3;
  const int saved_colour = st->current_colour;
  int result = kPlayIncomplete;
  while (result == kPlayIncomplete && read_line(f, line, &n)) {
    for (int k = 0; k < 8 && k * 10 < n; ++k) {
      char field[10];
      std::memset(field, ' ', 10);
      std::memcpy(field, line + k * 10, size_t(n - k * 10 < 10 ? n - k * 10 : 10));
      if (play_field(&r, field)) {
        result = 0;
        break;
      }
    }
  }
  flush_polyline(st);
  if (st->current_colour != saved_colour) set_colour(st, saved_colour);
  return result;
}

int play_text_metafile(GlobalState *st, const char *name, int x, int y, int w, int h) {
  FILE *f = name ? std::fopen(name, "r") : nullptr;
  if (!f) return kPlayOpenError;
  const int result = play_text_metafile_file(st, f, x, y, w, h);
  std::fclose(f);
  return result;
}
