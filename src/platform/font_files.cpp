// Face-name mapping, the index of installed TrueType files and the cache of
// loaded files.  Files stay loaded for the life of the process (fonts are few
// and small); all shared tables are guarded by one mutex.
#include "platform/font_files.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/truetype_reader.h"
#include "platform/ps_widths/ps_font_widths.h"

// Entries are allocated singly and not freed once published, because ResolvedFont keeps a pointer
// to one and font_file_data hands out its bytes.
struct LoadedFontFile {
  char path[512];
  uint8_t *data;
  size_t size;
  TtfMetrics metrics;
};

namespace {

constexpr const char *kDefaultSearchPath = "/usr/share/fonts/truetype";
constexpr int kMaxIndexedFiles = 4096;
// Once 32 files are loaded, further ones are refused and their fonts use the PostScript widths.
constexpr int kMaxLoadedFiles = 32;
constexpr long kMaxFontFileBytes = 64L << 20;

struct IndexedFile {
  char name[128];  // lower-case file name
  char path[512];
};

// Functions whose names end in _locked expect the caller to hold this mutex.
std::mutex g_font_lock;
char g_search_path[1024] = "";
IndexedFile *g_index = nullptr;
int g_index_count = 0;
bool g_index_built = false;
LoadedFontFile *g_loaded[kMaxLoadedFiles];
int g_loaded_count = 0;

void lower_copy(char *dst, const char *src, size_t cap) {
  size_t i = 0;
  for (; src[i] && i + 1 < cap; ++i) dst[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(src[i])));
  dst[i] = '\0';
}

bool has_font_suffix(const char *lower_name) {
  size_t n = std::strlen(lower_name);
  return n > 4 && (std::strcmp(lower_name + n - 4, ".ttf") == 0 || std::strcmp(lower_name + n - 4, ".otf") == 0);
}

// Walks the tree depth first, at levels 0 to 8. The depth limit also ends loops made by symbolic
// links, since stat follows them.
void index_directory(const char *dir, int depth) {
  if (depth > 8 || g_index_count >= kMaxIndexedFiles) return;
  DIR *d = opendir(dir);
  if (!d) return;
  while (struct dirent *e = readdir(d)) {
    // Skips hidden entries and above all "." and "..", which would send the recursion back into
    // the same folders.
    if (e->d_name[0] == '.') continue;
    char path[512];
    int n = std::snprintf(path, sizeof path, "%s/%s", dir, e->d_name);
    if (n < 0 || n >= static_cast<int>(sizeof path)) continue;
    struct stat sb;
    if (stat(path, &sb) != 0) continue;
    if (S_ISDIR(sb.st_mode)) {
      index_directory(path, depth + 1);
    } else if (S_ISREG(sb.st_mode) && g_index_count < kMaxIndexedFiles) {
      char lower[128];
      // An overlong name is left out, since a shortened copy would lose its suffix and could no
      // longer be found by its full name.
      if (std::strlen(e->d_name) >= sizeof lower) continue;
      lower_copy(lower, e->d_name, sizeof lower);
      if (!has_font_suffix(lower)) continue;
      IndexedFile &f = g_index[g_index_count++];
      std::memcpy(f.name, lower, sizeof lower);
      std::memcpy(f.path, path, sizeof path);
    }
  }
  closedir(d);
}

void build_index_locked() {
  if (g_index_built) return;
  // Set first, so a failed allocation is not retried until the search path changes. The table
  // itself is allocated once and refilled on a rebuild.
  g_index_built = true;
  if (!g_index) g_index = static_cast<IndexedFile *>(std::calloc(kMaxIndexedFiles, sizeof(IndexedFile)));
  if (!g_index) return;
  g_index_count = 0;
  const char *list = g_search_path[0] ? g_search_path : kDefaultSearchPath;
  char dir[1024];
  const char *p = list;
  while (*p) {
    const char *colon = std::strchr(p, ':');
    size_t len = colon ? static_cast<size_t>(colon - p) : std::strlen(p);
    // Empty elements are skipped: "/a::/b" indexes /a and then /b.
    if (len > 0 && len < sizeof dir) {
      std::memcpy(dir, p, len);
      dir[len] = '\0';
      index_directory(dir, 0);
    }
    if (!colon) break;
    p = colon + 1;
  }
}

// The first match wins, so a folder earlier in the search path takes precedence. The result points
// into the index, which a rebuild overwrites, so use it while the lock is held.
const char *find_indexed_locked(const char *lower_name) {
  for (int i = 0; i < g_index_count; ++i)
    if (std::strcmp(g_index[i].name, lower_name) == 0) return g_index[i].path;
  return nullptr;
}

// Files are cached by path. A failed load is not remembered and is tried again on the next
// request.
const LoadedFontFile *load_file_locked(const char *path) {
  for (int i = 0; i < g_loaded_count; ++i)
    if (std::strcmp(g_loaded[i]->path, path) == 0) return g_loaded[i];
  if (g_loaded_count >= kMaxLoadedFiles) return nullptr;
  FILE *f = std::fopen(path, "rb");
  if (!f) return nullptr;
  LoadedFontFile *lf = nullptr;
  long size = -1;
  if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
  if (size > 0 && size <= kMaxFontFileBytes && std::fseek(f, 0, SEEK_SET) == 0) {
    lf = static_cast<LoadedFontFile *>(std::calloc(1, sizeof(LoadedFontFile)));
    uint8_t *data = static_cast<uint8_t *>(std::malloc(static_cast<size_t>(size)));
    // The file is published only when it was read in full and its metrics parse. Both allocations
    // are checked here together, so one branch can free whatever exists; free accepts null.
    if (lf && data && std::fread(data, 1, static_cast<size_t>(size), f) == static_cast<size_t>(size) &&
        ttf_read_metrics(data, static_cast<size_t>(size), &lf->metrics) == kTtfOk) {
      std::snprintf(lf->path, sizeof lf->path, "%s", path);
      lf->data = data;
      lf->size = static_cast<size_t>(size);
      g_loaded[g_loaded_count++] = lf;
    } else {
      std::free(data);
      std::free(lf);
      lf = nullptr;
    }
  }
  std::fclose(f);
  return lf;
}

// Face name in lower case without blanks and without the words "bold" and
// "italic"; returns the result's length.
int normalise_face(const char *face, char *out, size_t cap) {
  // "Times New Roman Bold" becomes "timesnewroman". Only whole words are dropped, so "Boldface"
  // keeps its text. A null face gives an empty string.
  size_t o = 0;
  const char *p = face ? face : "";
  while (*p) {
    while (*p == ' ' || *p == '\t') ++p;
    const char *word = p;
    while (*p && *p != ' ' && *p != '\t') ++p;
    size_t len = static_cast<size_t>(p - word);
    if (len == 0) break;
    if ((len == 4 && strncasecmp(word, "bold", 4) == 0) || (len == 6 && strncasecmp(word, "italic", 6) == 0))
      continue;
    for (size_t i = 0; i < len && o + 1 < cap; ++i)
      out[o++] = static_cast<char>(std::tolower(static_cast<unsigned char>(word[i])));
  }
  out[o] = '\0';
  return static_cast<int>(o);
}

struct KnownFace {
  const char *face;
  int family;
};

// Faces with an installed metric-compatible family.
const KnownFace kKnownFaces[] = {
    {"timesnewroman", kFamilySerif}, {"times", kFamilySerif},          {"timesroman", kFamilySerif},
    {"liberationserif", kFamilySerif}, {"arial", kFamilySans},         {"helvetica", kFamilySans},
    {"liberationsans", kFamilySans},  {"mssansserif", kFamilySans},    {"microsoftsansserif", kFamilySans},
    {"arialnarrow", kFamilySansNarrow}, {"helveticanarrow", kFamilySansNarrow},
    {"liberationsansnarrow", kFamilySansNarrow}, {"couriernew", kFamilyMono}, {"courier", kFamilyMono},
    {"liberationmono", kFamilyMono},
};

// Indexed by FontFamilyKind, so the order has to follow that enum.
const char *const kFamilyFiles[4] = {"liberationsans", "liberationserif", "liberationmono",
                                     "liberationsansnarrow"};

int known_family(const char *norm) {
  for (const KnownFace &k : kKnownFaces)
    if (std::strcmp(k.face, norm) == 0) return k.family;
  return -1;
}

// The order of the tests decides mixed names: "dejavusansmono" is mono although it contains
// "sans", and "dejavuserifcondensed" is narrow before the serif test is reached.
int guess_family(const char *norm) {
  static const char *const mono[] = {"mono", "courier", "console", "consolas", "typewriter", "fixed"};
  static const char *const serif[] = {"times", "roman", "georgia", "garamond", "cambria", "palatino",
                                      "bookman", "century", "antiqua", "schoolbook"};
  for (const char *w : mono)
    if (std::strstr(norm, w)) return kFamilyMono;
  if (std::strstr(norm, "narrow") || std::strstr(norm, "condensed")) return kFamilySansNarrow;
  if (std::strstr(norm, "serif") && !std::strstr(norm, "sans")) return kFamilySerif;
  for (const char *w : serif)
    if (std::strstr(norm, w)) return kFamilySerif;
  return kFamilySans;
}

// The indexed file of a base name in the given style, trying the usual
// suffixes of style names.
const char *find_styled_locked(const char *base, int bold, int italic) {
  // Suffixes in order of preference; the empty one finds plain names such as "arial.ttf" and "bd"
  // finds "arialbd.ttf". A style that is not found is not replaced by another one here;
  // font_resolve then tries the family's own files.
  static const char *const regular[] = {"-regular", "", "-roman", "-book"};
  static const char *const b[] = {"-bold", "bd"};
  static const char *const i[] = {"-italic", "-oblique", "i"};
  static const char *const bi[] = {"-bolditalic", "-boldoblique", "bi", "z"};
  const char *const *list = regular;
  int n = 4;
  if (bold && italic) list = bi, n = 4;
  else if (bold) list = b, n = 2;
  else if (italic) list = i, n = 3;
  for (int k = 0; k < n; ++k) {
    char name[160];
    for (const char *ext : {".ttf", ".otf"}) {
      std::snprintf(name, sizeof name, "%s%s%s", base, list[k], ext);
      if (const char *path = find_indexed_locked(name)) return path;
    }
  }
  return nullptr;
}

// Standard PostScript width table of a family in a style (0 = Courier).
int ps_table_of(int family, int bold, int italic) {
  switch (family) {
    // Serif uses tables 1 to 4: regular, bold, italic, bold italic. The sans and mono tables do
    // not depend on italic.
    case kFamilySerif: return 1 + (bold ? 1 : 0) + (italic ? 2 : 0);
    case kFamilyMono: return 0;
    case kFamilySansNarrow: return bold ? 8 : 7;
    default: return bold ? 6 : 5;
  }
}

// Nearest code 32..133 of the width tables for a Unicode character.
int ps_code_of(uint32_t code) {
  if (code >= 32 && code <= 126) return static_cast<int>(code);
  switch (code) {
    case 0xC4: return 127;
    case 0xD6: return 128;
    case 0xDC: return 129;
    case 0xE4: return 130;
    case 0xF6: return 131;
    case 0xFC: return 132;
    case 0xDF: return 133;
    default: break;
  }
  if (code >= 0xC0 && code <= 0xFF) {
    // Accented Latin-1 letters advance like their base letters.
    static const char base[] = "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYTsaaaaaaaceeeeiiiidnooooo/ouuuuyty";
    // For example 0xE9 is entry 41, an "e". The string has 64 entries, one for each code from 0xC0
    // to 0xFF.
    return static_cast<unsigned char>(base[code - 0xC0]);
  }
  return 'n';
}

}  // namespace

int font_family_of_face(const char *face) {
  char norm[128];
  normalise_face(face, norm, sizeof norm);
  int family = known_family(norm);
  return family >= 0 ? family : guess_family(norm);
}

void font_set_search_path(const char *dirs) {
  std::lock_guard<std::mutex> lock(g_font_lock);
  std::snprintf(g_search_path, sizeof g_search_path, "%s", dirs ? dirs : "");
  // Only the index is marked stale, and the next lookup rebuilds it. Loaded files stay, so fonts
  // that already point at them keep working.
  g_index_built = false;
}

void font_resolve(const char *face, int height, int weight, int italic, ResolvedFont *out) {
  *out = ResolvedFont{};
  char norm[128];
  normalise_face(face, norm, sizeof norm);
  int known = known_family(norm);
  out->family = known >= 0 ? known : guess_family(norm);
  out->bold = weight >= 700;
  out->italic = italic != 0;
  {
    std::lock_guard<std::mutex> lock(g_font_lock);
    build_index_locked();
    const char *path = nullptr;
    // Only a face outside the known table is looked up under its own name. "Arial" goes straight
    // to the files of its family.
    if (known < 0 && norm[0]) path = find_styled_locked(norm, out->bold, out->italic);
    if (!path) path = find_styled_locked(kFamilyFiles[out->family], out->bold, out->italic);
    // When loading fails, file stays null and the built-in metrics below apply.
    if (path) out->file = load_file_locked(path);
  }
  double asc, desc, gap;
  if (out->file) {
    const TtfMetrics &m = out->file->metrics;
    double upem = m.units_per_em;
    asc = m.ascender / upem;
    // Font files store the descender as a negative number; here it becomes a positive depth.
    desc = -m.descender / upem;
    gap = m.line_gap / upem;
    // The sum is a divisor for positive heights, so unusable metrics are replaced before it is
    // used.
    if (asc + desc <= 0) asc = 0.9, desc = 0.2;
  } else {
    // Typical vertical metrics of the standard families.
    static const double kAsc[4] = {0.905, 0.891, 0.833, 0.905}, kDesc[4] = {0.212, 0.216, 0.300, 0.212};
    asc = kAsc[out->family];
    desc = kDesc[out->family];
    gap = 0.033;
  }
  // With the sans metrics 0.905 and 0.212, height 16 gives an em of 16 / 1.117 = 14.32, ascent 13,
  // descent 3 and internal leading 16 - 14 = 2. Height -16 gives an em of 16, ascent 14, descent 3
  // and internal leading 1.
  if (height < 0) out->em_pixels = -static_cast<double>(height);
  else if (height > 0) out->em_pixels = height / (asc + desc);
  else out->em_pixels = 12.0;
  out->ascent = static_cast<int>(std::lround(asc * out->em_pixels));
  out->descent = static_cast<int>(std::lround(desc * out->em_pixels));
  out->internal_leading = out->ascent + out->descent - static_cast<int>(std::lround(out->em_pixels));
  if (out->internal_leading < 0) out->internal_leading = 0;
  out->external_leading = static_cast<int>(std::lround(gap * out->em_pixels));
  if (out->external_leading < 0) out->external_leading = 0;
}

double font_advance(const ResolvedFont *font, uint32_t code) {
  if (!font || code < 32) return 0.0;
  if (font->file) {
    const TtfMetrics &m = font->file->metrics;
    // Scales font units to the em: 1139 units of 2048 at 16 pixels give about 8.9.
    return ttf_advance_width(&m, ttf_glyph_index(&m, code)) * font->em_pixels / m.units_per_em;
  }
  int table = ps_table_of(font->family, font->bold, font->italic);
  return ps_width_byte(table, ps_code_of(code)) * 7.112 / 1000.0 * font->em_pixels;
}

const char *font_file_path(const ResolvedFont *font) { return font && font->file ? font->file->path : ""; }

int font_file_data(const ResolvedFont *font, const uint8_t **data, size_t *size, int *units_per_em) {
  if (!font || !font->file) return 0;
  *data = font->file->data;
  *size = font->file->size;
  *units_per_em = font->file->metrics.units_per_em;
  return 1;
}

int font_find_system_file(const char *name, char *path, int capacity) {
  if (!name || !name[0] || !path || capacity <= 0) return 0;
  // From here on a failure leaves an empty string in path.
  path[0] = '\0';
  std::lock_guard<std::mutex> lock(g_font_lock);
  if (!std::strchr(name, '/')) {
    // A bare file name: any folder below the TrueType folders, in any case.
    char lower[128];
    if (std::strlen(name) >= sizeof lower) return 0;
    lower_copy(lower, name, sizeof lower);
    build_index_locked();
    const char *found = find_indexed_locked(lower);
    // A path that does not fit is refused rather than cut short.
    if (!found || static_cast<int>(std::strlen(found)) >= capacity) return 0;
    std::snprintf(path, static_cast<size_t>(capacity), "%s", found);
    return 1;
  }
  // A relative path: below one of the folders.
  const char *list = g_search_path[0] ? g_search_path : kDefaultSearchPath;
  const char *p = list;
  while (*p) {
    const char *colon = std::strchr(p, ':');
    size_t len = colon ? static_cast<size_t>(colon - p) : std::strlen(p);
    char candidate[1024];
    int n = std::snprintf(candidate, sizeof candidate, "%.*s/%s", static_cast<int>(len), p, name);
    struct stat sb;
    // An empty element is passed over, as it would turn the relative name into one below the root.
    // This branch compares names with their case, unlike the index.
    if (len > 0 && n > 0 && n < capacity && n < static_cast<int>(sizeof candidate) && stat(candidate, &sb) == 0 &&
        S_ISREG(sb.st_mode)) {
      std::snprintf(path, static_cast<size_t>(capacity), "%s", candidate);
      return 1;
    }
    if (!colon) break;
    p = colon + 1;
  }
  return 0;
}
