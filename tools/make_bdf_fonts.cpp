// Generates the twelve BDF bitmap fonts of bmpfnt (data/fonts/*.bdf) from the
// library's own alphabets: complx and simplx (stroke alphabets) and helve
// (an outline alphabet, filled), each drawn by the library into its virtual raster
// with a capital height of the file's pixel size, one glyph at a time, and
// cut to the glyph's ink.
//
//   cmake --build build --target make_bdf_fonts
//   build/make_bdf_fonts data/fonts
//
// Glyph records are written for the encodings 0..264 that the text output
// asks for (ISO-8859-1 and the further letters of the internal codes), in
// order, so that record 32 is the blank that stands in for missing codes.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "draw/draw.h"
#include "kelvor.h"
#include "draw/output_record.h"
#include "kernel/kernel.h"
#include "raster/raster.h"
#include "text/text.h"

namespace {

constexpr int kSide = 160;            // raster and page in pixels (one plot unit each)
constexpr int kOriginX = 40, kTop = 40;

struct Glyph {
  int encoding;
  int advance;
  int width, height, x_offset, y_offset;
  std::vector<std::string> rows;
};

std::string utf8(int c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

// Draws one character and reads its ink; the glyph relative to the pen.
Glyph render(GlobalState *st, int encoding, int size) {
  Glyph g{encoding, 0, 0, 0, 0, 0, {}};
  erase();
  // The pen of a text line starts at its top plus the height less one: the
  // baseline of the glyphs, and the origin of a BDF glyph.
  const int pen_x = kOriginX, pen_y = kTop + size - 1;
  const std::string text = utf8(encoding);
  messag(text.c_str(), kOriginX, kTop);
  flush_polyline(st);
  // The advance of the character (its width and the glyph gap), measured
  // between two others, so that a blank counts too.
  const double advance = nlmess(("H" + text + "H").c_str()) - nlmess("HH");
  std::vector<unsigned char> px(static_cast<size_t>(kSide) * kSide);
  int x = 0, y = 0, w = kSide, h = kSide, mode = 0;
  ras_read_pixels(st, px.data(), &x, &y, &w, &h, &mode);
  int x0 = kSide, y0 = kSide, x1 = -1, y1 = -1;
  for (int j = 0; j < kSide; ++j)
    for (int i = 0; i < kSide; ++i)
      if (px[static_cast<size_t>(j) * kSide + i]) {
        if (i < x0) x0 = i;
        if (i > x1) x1 = i;
        if (j < y0) y0 = j;
        if (j > y1) y1 = j;
      }
  // The BDF advance leaves out the glyph gap that the text output adds
  // after every bitmap glyph (0.15 of the height).
  g.advance = static_cast<int>(advance - 0.15 * size + 0.5);
  if (g.advance < 1) g.advance = 1;
  if (x1 < 0) {
    g.width = g.height = 1;
    g.rows.push_back("00");
    return g;
  }
  g.width = x1 - x0 + 1;
  g.height = y1 - y0 + 1;
  g.x_offset = x0 - pen_x;
  g.y_offset = pen_y - y1;
  const int bytes = (g.width + 7) / 8;
  for (int j = y0; j <= y1; ++j) {
    std::string row;
    for (int b = 0; b < bytes; ++b) {
      int v = 0;
      for (int k = 0; k < 8; ++k) {
        const int i = x0 + 8 * b + k;
        if (i <= x1 && px[static_cast<size_t>(j) * kSide + i]) v |= 0x80 >> k;
      }
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02X", v);
      row += hex;
    }
    g.rows.push_back(row);
  }
  return g;
}

bool write_font(const std::string &path, const char *name, const char *alphabet, int size,
                const std::vector<Glyph> &glyphs) {
  FILE *f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  int bx0 = 0, by0 = 0, bx1 = 0, by1 = 0, ascent = 0, descent = 0;
  for (const Glyph &g : glyphs) {
    if (g.x_offset < bx0) bx0 = g.x_offset;
    if (g.y_offset < by0) by0 = g.y_offset;
    if (g.x_offset + g.width > bx1) bx1 = g.x_offset + g.width;
    if (g.y_offset + g.height > by1) by1 = g.y_offset + g.height;
  }
  ascent = by1;
  descent = -by0;
  std::fprintf(f, "STARTFONT 2.1\n");
  std::fprintf(f, "COMMENT KELVOR bitmap font %s: the %s alphabet of the library at a capital height of %d pixels,\n",
               name, alphabet, size);
  std::fprintf(f, "COMMENT rasterised by tools/make_bdf_fonts.cpp.\n");
  std::fprintf(f, "FONT -KELVOR-%s-Medium-R-Normal--%d-%d-75-75-P-0-ISO10646-1\n", alphabet, size, size * 10);
  std::fprintf(f, "SIZE %d 75 75\n", size);
  std::fprintf(f, "FONTBOUNDINGBOX %d %d %d %d\n", bx1 - bx0, by1 - by0, bx0, by0);
  std::fprintf(f, "STARTPROPERTIES 2\nFONT_ASCENT %d\nFONT_DESCENT %d\nENDPROPERTIES\n", ascent, descent);
  std::fprintf(f, "CHARS %d\n", static_cast<int>(glyphs.size()));
  for (const Glyph &g : glyphs) {
    std::fprintf(f, "STARTCHAR uni%04X\nENCODING %d\nSWIDTH %d 0\nDWIDTH %d 0\nBBX %d %d %d %d\nBITMAP\n", g.encoding,
                 g.encoding, g.advance * 1000 / size, g.advance, g.width, g.height, g.x_offset, g.y_offset);
    for (const std::string &row : g.rows) std::fprintf(f, "%s\n", row.c_str());
    std::fprintf(f, "ENDCHAR\n");
  }
  std::fprintf(f, "ENDFONT\n");
  std::fclose(f);
  return true;
}

}  // namespace

int main(int argc, char **argv) {
  const std::string dir = argc > 1 ? argv[1] : "data/fonts";
  metafl("VIRT");
  GlobalState *st = current_global_state();
  st->window_geometry_mode = 2;
  st->requested_window_width = kSide;
  st->requested_window_height = kSide;
  st->raster_colour_format = 0;
  page(kSide, kSide);
  sclmod("FULL");
  kelini();
  unit(nullptr);
  if (st->level != 1 || st->plot_to_pixel_scale != 1.0) {
    std::fprintf(stderr, "make_bdf_fonts: no raster of one pixel per plot unit\n");
    return 1;
  }
  chacod("UTF8");
  linwid(1);
  struct Font {
    const char *name, *alphabet;
    void (*select)();
    int size;
  } fonts[12] = {{"complx10", "complx", complx, 10}, {"complx12", "complx", complx, 12},
                 {"complx14", "complx", complx, 14}, {"complx18", "complx", complx, 18},
                 {"simplx8", "simplx", simplx, 8},   {"simplx10", "simplx", simplx, 10},
                 {"simplx12", "simplx", simplx, 12}, {"simplx14", "simplx", simplx, 14},
                 {"helve10", "helve", helve, 10},    {"helve12", "helve", helve, 12},
                 {"helve14", "helve", helve, 14},    {"helve18", "helve", helve, 18}};
  // The encodings the text output asks for: those of the internal codes
  // 32..264 (ISO-8859-1 and further Latin letters), and the control codes
  // as blanks, so that record 32 is the blank.
  std::vector<int> encodings;
  for (int c = 0; c < 32; ++c) encodings.push_back(c);
  std::vector<bool> seen(0x10000, false);
  for (int c = 32; c <= 264; ++c) {
    const int e = map_latin_char_code(c, 0, 2);
    if (e < 32 || e >= 0x10000 || seen[e]) continue;
    seen[e] = true;
    encodings.push_back(e);
  }
  std::sort(encodings.begin(), encodings.end());
  for (const Font &font : fonts) {
    font.select();
    // The outline alphabet is drawn filled.
    st->shaded_chars = font.select == helve ? 1 : 0;
    height(font.size);
    std::vector<Glyph> glyphs;
    const Glyph blank = render(st, ' ', font.size);
    for (int e : encodings) {
      if (e < 32) {
        Glyph g = blank;
        g.encoding = e;
        glyphs.push_back(g);
      } else {
        glyphs.push_back(render(st, e, font.size));
      }
    }
    const std::string path = dir + "/" + font.name + ".bdf";
    if (!write_font(path, font.name, font.alphabet, font.size, glyphs)) {
      std::fprintf(stderr, "make_bdf_fonts: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s: %d glyphs\n", path.c_str(), static_cast<int>(glyphs.size()));
  }
  kelfin();
  return 0;
}
