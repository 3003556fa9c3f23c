// Reader of BDF font files.  Lines are cut at 512 characters (the rest of a
// longer line is skipped), a glyph's bitmap text at 1023 characters, and
// glyph data are stored only into the records that CHARS announced; a glyph
// without ENDCHAR is not stored, and the glyphs after it are read as usual.
#include <cstdlib>
#include <cstring>

#include "kernel/kernel.h"
#include "text/bdf_fonts.h"

namespace {

// Reads one line into buffer (kBdfLineMax characters at most, the rest of
// the line skipped); the line ends at its first carriage return or line
// feed.  False at the end of the file.
bool read_line(FILE *f, char *buffer) {
  int n = 0, c = 0;
  bool any = false, ended = false;
  while ((c = std::getc(f)) != EOF) {
    any = true;
    if (c == '\n') break;
    if (c == '\r') ended = true;
    if (!ended && n < kBdfLineMax) buffer[n++] = static_cast<char>(c);
  }
  buffer[n] = '\0';
  return any;
}

bool starts_with(const char *line, const char *key) { return std::strncmp(line, key, std::strlen(key)) == 0; }

int number(const char *line, int n) { return nth_word_integer(line, n); }

}  // namespace

int bdf_read_font(FILE *f, BdfFont *font) {
  char line[kBdfLineMax + 1];
  char collected[kBdfBitmapMax + 1];
  int collected_length = 0;
  bool collecting = false;
  int32_t count = 0;   // records allocated by CHARS
  int32_t current = 0; // record of the glyph being read
  while (read_line(f, line)) {
    if (collecting) {
      if (starts_with(line, "ENDCHAR")) {
        collecting = false;
        if (current < count) {
          char *text = static_cast<char *>(std::malloc(static_cast<size_t>(collected_length) + 1));
          if (!text) return kBdfNoMemory;
          std::memcpy(text, collected, static_cast<size_t>(collected_length));
          text[collected_length] = '\0';
          font->glyphs[current].bitmap = text;
          font->glyph_count = current + 1;
        }
        // Glyphs before CHARS take no record.
        if (count > 0) ++current;
        continue;
      }
      // Bitmap rows are hexadecimal: a glyph or the font beginning inside
      // one means its ENDCHAR is missing.  That glyph is dropped and the
      // line read as what it is.
      if (starts_with(line, "STARTCHAR") || starts_with(line, "ENDFONT")) {
        collecting = false;
        if (current < count) font->glyphs[current].encoding = -1;
      }
    }
    if (collecting) {
      // The row and its line feed, as far as the bitmap text has room.
      for (const char *p = line; *p && collected_length < kBdfBitmapMax; ++p) collected[collected_length++] = *p;
      if (collected_length < kBdfBitmapMax) collected[collected_length++] = '\n';
      continue;
    }
    if (starts_with(line, "COMMENT") || starts_with(line, "STARTFONT") || starts_with(line, "FONT ")) continue;
    if (starts_with(line, "SIZE ")) {
      font->point_size = number(line, 2);
      font->x_resolution = number(line, 3);
      font->y_resolution = number(line, 4);
    } else if (starts_with(line, "FONTBOUNDINGBOX")) {
      font->box_width = number(line, 2);
      font->box_height = number(line, 3);
      font->box_x_offset = number(line, 4);
      font->box_y_offset = number(line, 5);
    } else if (starts_with(line, "CHARS ")) {
      // Only the first CHARS counts; a count beyond any font is refused as
      // the memory it would take.
      if (font->glyphs) continue;
      const int n = number(line, 2);
      if (n > kBdfGlyphMax) return kBdfNoMemory;
      if (n <= 0) continue;
      font->glyphs = static_cast<BdfGlyph *>(std::calloc(static_cast<size_t>(n), sizeof(BdfGlyph)));
      if (!font->glyphs) return kBdfNoMemory;
      for (int i = 0; i < n; ++i) font->glyphs[i].encoding = -1;
      count = n;
    } else if (current < count && starts_with(line, "ENCODING ")) {
      font->glyphs[current].encoding = number(line, 2);
    } else if (current < count && starts_with(line, "DWIDTH ")) {
      font->glyphs[current].advance_x = number(line, 2);
      font->glyphs[current].advance_y = number(line, 3);
    } else if (current < count && starts_with(line, "BBX ")) {
      BdfGlyph &g = font->glyphs[current];
      g.width = number(line, 2);
      g.height = number(line, 3);
      g.x_offset = number(line, 4);
      g.y_offset = number(line, 5);
    } else if (starts_with(line, "BITMAP")) {
      collecting = true;
      collected_length = 0;
    }
  }
  return kBdfOk;
}

void bdf_free_font(BdfFont *font) {
  if (!font) return;
  if (font->glyphs) {
    for (int i = 0; i < font->glyph_count; ++i) std::free(font->glyphs[i].bitmap);
    std::free(font->glyphs);
  }
  std::free(font);
}

const BdfGlyph *bdf_find_glyph(const BdfFont *font, int encoding) {
  if (!font || !font->glyphs) return nullptr;
  for (int i = 0; i < font->glyph_count; ++i)
    if (font->glyphs[i].encoding == encoding) return &font->glyphs[i];
  return nullptr;
}

int bdf_fuzz_entry(const uint8_t *data, size_t size) {
  FILE *f = size > 0 ? fmemopen(const_cast<uint8_t *>(data), size, "r") : std::tmpfile();
  if (!f) return kBdfOpenError;
  auto *font = static_cast<BdfFont *>(std::calloc(1, sizeof(BdfFont)));
  if (!font) {
    std::fclose(f);
    return kBdfNoMemory;
  }
  const int code = bdf_read_font(f, font);
  std::fclose(f);
  int64_t bits = 0;
  for (int i = 0; i < font->glyph_count; ++i) {
    bdf_glyph_bits(&font->glyphs[i], [&](int64_t k, int64_t r) { bits += (k ^ r) & 1; });
    // Every glyph record stays within the text it owns.
    if (font->glyphs[i].bitmap && std::strlen(font->glyphs[i].bitmap) > static_cast<size_t>(kBdfBitmapMax))
      std::abort();
  }
  bdf_free_font(font);
  return bits < 0 ? -1 : code;
}
