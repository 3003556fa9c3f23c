// Replays a binary CGM file (ISO/IEC 8632-3) into a box of the page: the
// polylines with their line colours, scaled to the box with the extent of
// the drawn points.  A first pass finds the extent, a second one draws.
// Every other element is skipped by its length.
#include <cstring>

#include "draw/draw.h"
#include "kernel/kernel.h"
#include "raster/file_inclusion.h"

void cgm_reader_start(CgmWordReader *r, FILE *file) {
  r->file = file;
  r->position = 0;
  r->count = 0;
  r->first = true;
}

bool read_cgm_word(GlobalState *st, CgmWordReader *r, uint16_t *word) {
  if (!r->first && r->position < r->count) {
    *word = r->buffer[r->position++];
    return true;
  }
  uint8_t bytes[80];
  const size_t n = std::fread(bytes, 1, sizeof bytes, r->file) / 2;
  if (n == 0) {
    // The replay stops here; what was drawn stays.
    warn_message(st, 194, "Unexpected end of CGM file");
    return false;
  }
  for (size_t i = 0; i < n; ++i) r->buffer[i] = uint16_t((bytes[2 * i] << 8) | bytes[2 * i + 1]);
  r->count = int(n);
  r->first = false;
  r->position = 1;
  *word = r->buffer[0];
  return true;
}

namespace {

// The parameter bytes of one element, taken across its partitions (a long
// form length word with bit 15 set announces a further partition).
struct Params {
  GlobalState *st;
  CgmWordReader *words;
  uint32_t left;     // bytes of the current partition still to hand out
  bool more;         // another partition follows this one
  bool have_byte;    // low byte of the last word not yet handed out
  uint8_t low;
  bool failed;       // the file ended inside the element
};

bool read_length(Params *p) {
  uint16_t w;
  if (!read_cgm_word(p->st, p->words, &w)) {
    p->failed = true;
    return false;
  }
  p->more = (w & 0x8000) != 0;
  p->left = w & 0x7fff;
  p->have_byte = false;
  return true;
}

// The next parameter byte; false at the end of the element (or of the file).
bool next_byte(Params *p, uint8_t *b) {
  while (p->left == 0) {
    // The padding byte of an odd partition is dropped with it.
    p->have_byte = false;
    if (!p->more || !read_length(p)) return false;
  }
  --p->left;
  if (p->have_byte) {
    p->have_byte = false;
    *b = p->low;
    return true;
  }
  uint16_t w;
  if (!read_cgm_word(p->st, p->words, &w)) {
    p->failed = true;
    p->left = 0;
    p->more = false;
    return false;
  }
  *b = uint8_t(w >> 8);
  p->low = uint8_t(w & 0xff);
  p->have_byte = true;
  return true;
}

bool next_word(Params *p, int16_t *v) {
  uint8_t hi, lo;
  if (!next_byte(p, &hi) || !next_byte(p, &lo)) return false;
  *v = int16_t((hi << 8) | lo);
  return true;
}

// Reads what is left of the element; false when the file ended inside it.
bool skip_rest(Params *p) {
  uint8_t b;
  while (next_byte(p, &b)) {
  }
  return !p->failed;
}

struct Pass {
  GlobalState *st;
  CgmWordReader words;
  bool direct;      // colour selection mode direct: coordinates c / 2
  bool draw;        // second pass
  int xmax, ymax;   // extent of the first pass
  double box_x, bottom, scale;
};

double coordinate_value(const Pass &p, int16_t c) { return p.direct ? c / 2.0 : (c + 32767) / 2.0; }

void line_colour(Pass *pass, Params *p) {
  GlobalState *st = pass->st;
  uint8_t c[3];
  int n = 0;
  while (n < (pass->direct ? 3 : 1) && next_byte(p, &c[n])) ++n;
  if (n < (pass->direct ? 3 : 1) || st->file_colour_mode != 0) return;
  KeepRoutineName keep(st);
  if (!pass->direct) {
    set_colour(st, c[0]);
  } else if (c[0] == 0 && c[1] == 0 && c[2] == 0) {
    color("fore");
  } else if (c[0] == 255 && c[1] == 255 && c[2] == 255) {
    color("back");
  } else {
    setrgb(c[0] / 255.0, c[1] / 255.0, c[2] / 255.0);
  }
}

void polyline(Pass *pass, Params *p) {
  unsigned pen = 3;
  int16_t cx, cy;
  while (next_word(p, &cx) && next_word(p, &cy)) {
    const double u = coordinate_value(*pass, cx), v = coordinate_value(*pass, cy);
    if (pass->draw) {
      move_draw_device(pass->st, pass->box_x + u * pass->scale, pass->bottom - v * pass->scale, pen);
      pen = 2;
    } else {
      const int X = int(u + 0.5), Y = int(v + 0.5);
      if (X > pass->xmax) pass->xmax = X + 1;
      if (Y > pass->ymax) pass->ymax = Y + 1;
    }
  }
}

// Walks the elements up to END METAFILE; false when the file ends first.
bool walk(Pass *pass) {
  for (;;) {
    uint16_t head;
    if (!read_cgm_word(pass->st, &pass->words, &head)) return false;
    const int cls = head >> 12, id = (head >> 5) & 0x7f;
    Params p{};
    p.st = pass->st;
    p.words = &pass->words;
    p.left = head & 31;
    if (p.left == 31 && !read_length(&p)) return false;
    if (cls == 0 && id == 2) return true;
    if (cls == 2 && id == 2) {
      int16_t mode;
      if (next_word(&p, &mode) && mode == 1) pass->direct = true;
    } else if (cls == 4 && id == 1) {
      polyline(pass, &p);
    } else if (cls == 5 && id == 4 && pass->draw) {
      line_colour(pass, &p);
    }
    if (!skip_rest(&p)) return false;
  }
}

}  // namespace

int play_cgm_file(GlobalState *st, FILE *f, int box_x, int box_y, int box_w, int box_h) {
  Pass pass{};
  pass.st = st;
  cgm_reader_start(&pass.words, f);
  if (!walk(&pass)) return kPlayIncomplete;
  // Without a drawn point beyond the origin there is no extent to scale.
  if (pass.xmax == 0 && pass.ymax == 0) return kPlayNoPicture;
  std::rewind(f);
  cgm_reader_start(&pass.words, f);
  double s;
  if (pass.xmax == 0)
    s = double(box_h) / pass.ymax;
  else if (pass.ymax == 0)
    s = double(box_w) / pass.xmax;
  else
    s = double(box_w) / pass.xmax < double(box_h) / pass.ymax ? double(box_w) / pass.xmax
                                                               : double(box_h) / pass.ymax;
  flush_polyline(st);
  const int saved_colour = st->current_colour;
  pass.draw = true;
  pass.box_x = box_x;
  pass.bottom = box_y + pass.ymax * s;
  pass.scale = s;
  const bool complete = walk(&pass);
  flush_polyline(st);
  if (st->current_colour != saved_colour) set_colour(st, saved_colour);
  return complete ? 0 : kPlayIncomplete;
}

int play_cgm(GlobalState *st, const char *name, int x, int y, int w, int h) {
  FILE *f = name ? std::fopen(name, "rb") : nullptr;
  if (!f) return kPlayOpenError;
  const int result = play_cgm_file(st, f, x, y, w, h);
  std::fclose(f);
  return result;
}
