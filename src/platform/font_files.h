// Fonts of the platform layer: the mapping of Windows face names onto
// installed metric-compatible TrueType files, and the advance widths and
// vertical metrics that text output and measuring need.  When no file is
// found the widths come from the standard PostScript width tables.
#pragma once

#include <cstddef>
#include <cstdint>

// Families a face name falls back to when no file of its own is installed.
enum FontFamilyKind { kFamilySans = 0, kFamilySerif = 1, kFamilyMono = 2, kFamilySansNarrow = 3 };

// A resolved font at one size: what a font object keeps.
struct ResolvedFont {
  const struct LoadedFontFile *file;  // null: the PostScript tables are used
  int family;                         // FontFamilyKind
  int bold, italic;
  double em_pixels;                   // size of the em in logical units
  int ascent, descent;                // rounded, logical units
  int internal_leading, external_leading;
};

// Family a face name maps to (the words "Bold" and "Italic" are ignored).
int font_family_of_face(const char *face);

// Resolves a face name, a GDI height (negative: em height; positive: cell
// height; 0: a default of 12), a weight (700 and above is bold) and italics.
// Never fails: without a file the PostScript tables stand in.
void font_resolve(const char *face, int height, int weight, int italic, ResolvedFont *out);

// Advance of a Unicode character in logical units (not rounded).
double font_advance(const ResolvedFont *font, uint32_t code);

// The bytes of the loaded file of the font (kept for the life of the process)
// and its units per em; 0 when the PostScript tables stand in.
int font_file_data(const ResolvedFont *font, const uint8_t **data, size_t *size, int *units_per_em);

// Path of the TrueType file the font uses, or "" when none.
const char *font_file_path(const ResolvedFont *font);

// Finds a font file in the directories searched for font files: a bare
// file name anywhere below them (compared without case), a relative path
// below one of them.  Writes the path (at most capacity - 1 characters) and
// returns 1, or returns 0.
int font_find_system_file(const char *name, char *path, int capacity);

// Directories searched for font files, separated by ':' (default
// "/usr/share/fonts/truetype"); a null or empty list restores the default.
// Clears the cache of loaded files, so it is meant for tests and set-up.
void font_set_search_path(const char *dirs);
