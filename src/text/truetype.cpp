// TrueType fonts: ttfont, the font reader (cmap, loca, head, maxp and glyf),
// the glyph loader with its quadratic-contour flattening, and the drawing of
// characters from the outlines, filled by scan lines while shdcha is on.
//
// Every offset, count and length taken from the file is checked against the
// table it points into: a glyph whose data do not fit its table is reported
// and draws nothing.
#include "text/truetype.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "draw/areas.h"
#include "kernel/kernel.h"
#include "platform/font_files.h"
#include "platform/truetype_reader.h"
#include "text/text.h"

// Loads a TrueType font into the state and measures or draws its characters one at a time. ttfont
// finds the file and ttf_open puts the font it reads into truetype_state. ttf_draw_glyph then
// fetches an outline for each character, works out its width, turns the points to the text angle
// and passes them to ttf_draw_outline. Failure codes from loading and drawing both end in
// ttf_report.
void ttf_free(GlobalState *st) {
  ttf_release(st->truetype_state);
  st->truetype_state = nullptr;
}

int ttf_open(GlobalState *st, const char *path, int swap, int *code) {
  FILE *file = std::fopen(path, "rb");
  if (!file) {
    *code = kTtfCodeOpen;
    return *code;
  }
  TtfSource source{file, nullptr, 0};
  // The size stays 0 if the seek or ftell fails. After a successful seek the file is left
  // positioned at its end, so the reader cannot count on starting at the first byte.
  if (std::fseek(file, 0, SEEK_END) == 0) {
    long size = std::ftell(file);
    source.size = size > 0 ? static_cast<uint64_t>(size) : 0;
  }
  TrueTypeState *tt = ttf_read_font(&source, swap, code);
  std::fclose(file);
  if (tt) {
    // The old font has to go before the assignment: ttf_free releases whatever truetype_state
    // points to, which afterwards would be the new font.
    ttf_free(st);
    st->truetype_state = tt;
  }
  return *code;
}

void ttf_report(GlobalState *st, int code) {
  static const char *const kTables[5] = {"cmap", "loca", "head", "maxp", "glyf"};
  char text[81];
  switch (code) {
    case kTtfCodeOk: return;
    case kTtfCodeOpen: warn(st, 36); return;
    case kTtfCodeMemory: warn(st, 53); return;
    case kTtfCodeRead:
      set_custom_message(st, "Read error or damaged data in TrueType font");
      warn(st, 119);
      return;
    case kTtfCodeNoMicrosoftCmap:
      set_custom_message(st, "No Microsoft encoding found in table cmap");
      warn(st, 183);
      return;
    case kTtfCodeCmapFormat:
      set_custom_message(st, "Format should be 4 in table cmap");
      warn(st, 184);
      return;
    case kTtfCodeOverflow:
      set_custom_message(st, "Overflow for contour points");
      warn(st, 187);
      return;
    case kTtfCodeNoContours:
      set_custom_message(st, "Bad number of contours");
      warn(st, 188);
      return;
    case kTtfCodeGlyphIndex:
      set_custom_message(st, "Bad glyph index");
      warn(st, 189);
      return;
    default:
      break;
  }
  // The code's offset picks the table name: 13 gives kTables[2], "Missing table head", and 21
  // gives "Bad size in table cmap". The size codes stop at 24, so they never name glyf.
  if (code >= 11 && code <= 15) {
    copy_string(text, "Missing table ", 80);
    append_string(text, kTables[code - 11], 80);
    set_custom_message(st, text);
    warn(st, 185);
  } else if (code >= 21 && code <= 24) {
    copy_string(text, "Bad size in table ", 80);
    append_string(text, kTables[code - 21], 80);
    set_custom_message(st, text);
    warn(st, 186);
  }
}

void ttf_draw_outline(GlobalState *st, const double *xs, const double *ys, const int *counts, int contours) {
  // The caller's flag is put back on the last line, so an early return added in between would
  // leave internal coordinates switched on.
  const uint8_t internal = st->internal_coordinates;
  st->internal_coordinates = 1;
  int total = 0;
  // The contours lie one after another in xs and ys. Counts of 4, 0 and 3 start at 0, 4 and 4. No
  // closing line is added, so a contour closes only if its last point repeats its first.
  for (int i = 0, first = 0; i < contours; first += counts[i], ++i) {
    if (counts[i] <= 0) continue;
    xmove(xs[first], ys[first]);
    for (int j = 1; j < counts[i]; ++j) xdraw(xs[first + j], ys[first + j]);
    total += counts[i];
  }
  if (st->shaded_chars && total > 0) {
    const double spacing =
        (st->device_code == kDevWmf ? 0.3999899923801422 : 0.9999899864196777) * st->shade_density_factor;
    int *sizes = static_cast<int *>(std::malloc(sizeof(int) * static_cast<size_t>(contours)));
    int *links = static_cast<int *>(std::malloc(sizeof(int) * (static_cast<size_t>(total) + 20u * contours)));
    if (!sizes || !links) {
      warn(st, 53);
    } else {
      // Each contour gets 20 spare entries, matching the size of links: counts of 4 and 3 give 24
      // and 23, together the 47 allocated as 7 + 2 * 20.
      for (int i = 0; i < contours; ++i) sizes[i] = counts[i] + 20;
      double crossings[25];
      int crossing_links[25];
      fill_polygons_scanline(st, 0, xs, ys, counts, contours, spacing, links, sizes, 20, crossings, 25,
                             crossing_links, nullptr);
    }
    std::free(sizes);
    std::free(links);
  }
  st->internal_coordinates = internal;
}

double ttf_draw_glyph(GlobalState *st, int code) {
  const bool fixed = st->fixed_pitch_active == 1;
  const int h = st->char_height;
  // Without fixed pitch this is a provisional width, kept for blanks, failed loads and glyphs
  // without points. The division is in integers, so heights 36 and 39 both give 9.
  double w = fixed ? st->fixed_pitch_factor * st->fixed_pitch_cell_factor * st->line_width_factor * (h - 1)
                   : static_cast<double>(h / 4);
  TrueTypeState *tt = st->truetype_state;
  if (!tt || code == 32) return w;
  // The glyph is loaded twice: first into an outline without arrays, to learn the number of points
  // and contours, then into arrays of just that size. Both calls need the same code, height and
  // coding.
  TtfOutline count{};
  int result = ttf_load_glyph(tt, code, h, st->char_coding, &count);
  if (result != kTtfCodeOk) {
    ttf_report(st, result);
    return w;
  }
  if (count.points == 0) return w;
  TtfOutline out{};
  out.capacity = count.points;
  out.contour_capacity = count.contours;
  out.xs = static_cast<double *>(std::malloc(sizeof(double) * static_cast<size_t>(count.points)));
  out.ys = static_cast<double *>(std::malloc(sizeof(double) * static_cast<size_t>(count.points)));
  out.contour_counts = static_cast<int *>(std::malloc(sizeof(int) * static_cast<size_t>(count.contours)));
  if (!out.xs || !out.ys || !out.contour_counts) {
    result = kTtfCodeMemory;
  } else {
    result = ttf_load_glyph(tt, code, h, st->char_coding, &out);
  }
  if (result != kTtfCodeOk) {
    ttf_report(st, result);
  } else {
    double xmin = out.xs[0], xmax = out.xs[0];
    for (int i = 1; i < out.points; ++i) {
      xmin = std::fmin(xmin, out.xs[i]);
      xmax = std::fmax(xmax, out.xs[i]);
    }
    // The width is that of the outline alone: x from 2 to 20 gives 18. Subtracting xmin below
    // makes the glyph start at the pen.
    if (!fixed) w = xmax - xmin;
    if (st->measuring_only == 0) {
      const double s = st->text_angle_sin, c = st->text_angle_cos;
      const double shift = st->baseline_shift + st->baseline_shift_extra;
      double bx = st->text_pen_x - shift * s, by = st->text_pen_y - shift * c;
      if (fixed) {
        const double d = (w - xmax + 1) / 2;
        bx += d * c;
        by -= d * s;
      }
      for (int i = 0; i < out.points; ++i) {
        const double u = out.xs[i] - xmin, v = out.ys[i];
        // Outline y grows upwards and page y downwards, hence the minus signs. At angle 0 a point
        // (u, v) lands at (bx + u, by - v), at 90 degrees at (bx - v, by - u).
        out.xs[i] = bx + u * c - v * s;
        out.ys[i] = by - v * c - u * s;
      }
      ttf_draw_outline(st, out.xs, out.ys, out.contour_counts, out.contours);
    }
  }
  // Reached also when only some of the allocations succeeded, since free accepts null.
  std::free(out.xs);
  std::free(out.ys);
  std::free(out.contour_counts);
  return w;
}

// ---- The exported routine --------------------------------------------------------------

namespace {

bool readable(const char *path) {
  FILE *f = std::fopen(path, "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

// The font file: the name as given, else below the system's TrueType
// folders, else in the fonts folder of the installation directory.
bool find_font_file(GlobalState *st, const char *name, char *path) {
  if (std::strlen(name) <= 256 && readable(name)) {
    copy_string(path, name, 256);
    return true;
  }
  if (font_find_system_file(name, path, 257) && readable(path)) return true;
  char dir[257];
  installation_directory(st, dir, 256);
  // The lengths are added up first so that a cut-off path is never tried: a directory of 240
  // characters leaves 9 for the name.
  if (std::strlen(dir) + std::strlen("/fonts/") + std::strlen(name) <= 256) {
    copy_string(path, dir, 256);
    append_string(path, "/fonts/", 256);
    append_string(path, name, 256);
    if (readable(path)) return true;
  }
  return false;
}

}  // namespace

void ttfont(const char *name) {
  GlobalState *st = enter_query("ttfont");
  char path[257];
  if (!name || !find_font_file(st, name, path)) {
    warn(st, 36);
    return;
  }
  int code = kTtfCodeOk;
  // TrueType files are big-endian, so the bytes need swapping just when the host is little-endian.
  ttf_open(st, path, st->host_little_endian, &code);
  if (code != kTtfCodeOk) {
    ttf_report(st, code);
    return;
  }
  // Set only after a successful load, so a failed call leaves the previous font selected.
  st->font_kind = 4;
  copy_string(st->ps_font_name, path, 80);
}
