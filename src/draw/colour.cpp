// Colours and colour tables: the nine built-in tables, the companion indices
// (foreground, background, colour-scale range, out-of-range colours), the
// curve colours and their 30-entry cycle, the exported colour routines, RGB and
// HSV conversions, and the colour-table file.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "draw/colour.h"
#include "draw/draw.h"
#include "kernel/kernel.h"

namespace {

// Keeps the 256-entry colour table of a thread and the colours and indices that depend on it.
// setvlt is the centre: it fills the table for a kind, adapts curve colours and companion indices
// to the device, then sends the palette and sets the foreground colour. Two packings are in use:
// table entries hold red in the high byte, while explicit colour words hold red in the low byte
// and 1 in the top byte, which tells them from a table index. myvlt called at level 0 leaves a
// flag that makes the next setvlt keep the user's table.
enum TableKind { kSmal = 0, kRain, kSpec, kGrey, kRrai, kRspe, kRgre, kVga, kTemp };

// Table entries, so red is 0xFF0000 here but 0x010000FF in kColourList. Copying such a value
// between the two kinds would exchange red and blue.
const int kSmallTable[9] = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF,
                            0xFFFF00, 0xFF8000, 0x00FFFF, 0xFF00FF};
const int kVgaTable[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                           0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Curve colours in the order white, red, green, yellow, blue, orange, cyan,
// magenta, black (explicit colour words, red in the low byte).
const int kColourList[9] = {0x01FFFFFF, 0x010000FF, 0x0100FF00, 0x0100FFFF, 0x01FF0000,
                            0x010080FF, 0x01FFFF00, 0x01FF00FF, 0x01000000};
// Stands in for kColourList with the grey tables, position by position, so a colour keyword picks
// its grey by the same index.
const int kGreyList[9] = {0x01FFFFFF, 0x01E6E6E6, 0x01B9B9B9, 0x01969696, 0x015F5F5F,
                          0x01D7D7D7, 0x01AFAFAF, 0x016E6E6E, 0x01000000};
constexpr int kBlack = 0x01000000;
constexpr int kWhite = 0x01FFFFFF;

// The rows that fix the rainbow table; the entries between two rows change
// linearly from one row to the next.
struct RainRow {
  int index, red, green, blue;
};
// The indices must rise strictly from 0 to 255: fill_rain divides by the distance between
// neighbouring rows and fills just the entries they span.
const RainRow kRainRows[] = {
    {0, 0, 0, 0},       {1, 34, 0, 68},     {5, 51, 0, 102},    {13, 51, 0, 170},   {18, 34, 0, 204},
    {22, 34, 0, 238},   {26, 17, 0, 255},   {30, 0, 0, 255},    {43, 0, 51, 255},   {65, 0, 136, 255},
    {96, 0, 255, 255},  {117, 0, 255, 170}, {138, 0, 255, 0},   {146, 68, 255, 0},  {192, 255, 255, 0},
    {213, 255, 170, 0}, {254, 255, 0, 0},   {255, 255, 255, 255},
};

// Single-precision bounds of the colour fractions of setrgb, intrgb, indrgb.
constexpr double kFractionLow = -0.0010000000474974513;
// Values at these bounds still round into 0..255 without clamping: 255 * 1.001 + 0.5 is cut to
// 255, and 255 * -0.001 + 0.5 to 0.
constexpr double kFractionHigh = 1.0010000467300415;

bool fraction_ok(double v) { return v >= kFractionLow && v <= kFractionHigh; }

// Does not mask its arguments: a component outside 0..255 would spill into its neighbour.
int pack_word(int red, int green, int blue) { return (red << 16) | (green << 8) | blue; }

// Adding 0.5 before the cut rounds to the nearest integer, so 0.5 becomes 128. The range must be
// checked beforehand.
int component_255(double c) { return static_cast<int>(255 * c + 0.5); }

// Fully saturated, full-value HSV colour of hue h degrees as 0..255 components.
void hue_to_rgb(double h, int *red, int *green, int *blue) {
  double r, g, b;
  hsv_to_rgb(h, 1.0, 1.0, &r, &g, &b);
  *red = component_255(r);
  *green = component_255(g);
  *blue = component_255(b);
}

void fill_rain(int *table) {
  const int rows = static_cast<int>(sizeof kRainRows / sizeof kRainRows[0]);
  for (int k = 0; k + 1 < rows; ++k) {
    const RainRow &a = kRainRows[k];
    const RainRow &b = kRainRows[k + 1];
    const int span = b.index - a.index;
    // Each stretch stops before its upper row, which the next stretch writes, so the last entry is
    // set after the loop. Entry 3 lies halfway between rows 1 and 5 and becomes (43, 0, 85).
    for (int i = a.index; i < b.index; ++i) {
      const double t = static_cast<double>(i - a.index) / span;
      int red = static_cast<int>(a.red + t * (b.red - a.red) + 0.5);
      int green = static_cast<int>(a.green + t * (b.green - a.green) + 0.5);
      int blue = static_cast<int>(a.blue + t * (b.blue - a.blue) + 0.5);
      table[i] = pack_word(red, green, blue);
    }
  }
  table[255] = 0xFFFFFF;
}

void fill_spec(int *table) {
  table[0] = 0x000000;
  table[255] = 0xFFFFFF;
  for (int i = 1; i <= 254; ++i) {
    int r, g, b;
    // The hue falls from 300 degrees (magenta) at entry 1 to 0 (red) at entry 254.
    hue_to_rgb(300.0 * (254 - i) / 253, &r, &g, &b);
    table[i] = pack_word(r, g, b);
  }
  // Must follow the loop, whose steps just miss the pure colours: entry 52 has hue 239.5 and would
  // be (0, 2, 255) instead of plain blue.
  table[52] = 0x0000FF;
  table[102] = 0x00FFFF;
  table[153] = 0x00FF00;
  table[204] = 0xFFFF00;
}

void fill_temp(int *table) {
  // Red rises first, green joins after 120 and blue after 190, so the table runs from black
  // through red and yellow to white. Entry 160 is (255, 76, 0), and at 255 the three ramps all
  // reach 255.
  for (int i = 0; i < 256; ++i) {
    int red = i < 150 ? static_cast<int>(1.7 * i + 0.5) : 255;
    int green = i < 120 ? 0 : static_cast<int>(1.8888888888888888 * (i - 120) + 0.5);
    int blue = i < 190 ? 0 : static_cast<int>(3.923076923076923 * (i - 190) + 0.5);
    table[i] = pack_word(red, green, blue);
  }
}

// SMAL and VGA fall to the default and leave the table untouched; setvlt copies those short tables
// itself.
void fill_builtin_table(int kind, int *table) {
  switch (kind) {
    case kRain:
    case kRrai:
      fill_rain(table);
      break;
    case kSpec:
    case kRspe:
      fill_spec(table);
      break;
    case kGrey:
    case kRgre:
      // The factor repeats the level in the three bytes: 128 gives 0x808080.
      for (int i = 0; i < 256; ++i) table[i] = i * 0x010101;
      break;
    case kTemp:
      fill_temp(table);
      break;
    default:
      break;
  }
  if (kind == kRrai || kind == kRspe || kind == kRgre) {
    // A reversed kind is its plain table turned end for end: 128 exchanges of i with 255 - i cover
    // the 256 entries once.
    for (int i = 0; i < 128; ++i) {
      int t = table[i];
      table[i] = table[255 - i];
      table[255 - i] = t;
    }
  }
}

// Index exchanged with entry 0 by a reversed page and revscr.
int reverse_partner(int kind) { return kind == kSmal ? 1 : kind == kVga ? 15 : 255; }

// SMAL and VGA belong to neither this group nor the plain one, so setvlt handles them in branches
// of their own.
bool is_reversed_kind(int kind) { return kind == kRrai || kind == kRspe || kind == kRgre; }
bool is_plain_kind(int kind) { return kind == kRain || kind == kSpec || kind == kGrey || kind == kTemp; }

// The checks and store of setind, shared with the file reader; warnings name
// the routine that was entered.
void store_table_entry(GlobalState *st, int i, double r, double g, double b) {
  if (check_range(st, i, 0, 255)) return;
  // The limits are widened by epsilon, and the negated test also rejects NaN, which would fail
  // each comparison. A rejected entry keeps its old colour.
  const double lo = -st->epsilon, hi = 1 + st->epsilon;
  if (!(r >= lo && r <= hi && g >= lo && g <= hi && b >= lo && b <= hi)) {
    warn(st, 2);
    return;
  }
  st->colour_table[i] = pack_word(component_255(r), component_255(g), component_255(b));
  // Only a chosen device keeps a palette.
  if (st->device_code >= kDevScreenWindow1) send_palette(st);
}

void save_colour_file(GlobalState *st, const char *file_name) {
  copy_string(st->colour_file_name, file_name, 256);
  // The lock spans choosing the name and creating the file, so that two threads cannot settle on
  // the same name in between. Each way out after this point has to release it with global_lock(1).
  global_lock(0);
  int r = choose_file_version(st, st->colour_file_name);
  if (r != 0) {
    global_lock(1);
    warn(st, r);
    return;
  }
  FILE *f = std::fopen(st->colour_file_name, "w");
  global_lock(1);
  if (!f) {
    warn(st, 36);
    return;
  }
  for (int i = 0; i < 256; ++i) {
    int red, green, blue;
    unpack_rgb(st->colour_table[i], &red, &green, &blue);
    // Six decimals are enough to get each component back on loading: 128 is written as 0.501961,
    // and 255 times that rounds to 128 again.
    std::fprintf(f, "%10.6f%10.6f%10.6f\n", static_cast<double>(static_cast<float>(red / 255.0)),
                 static_cast<double>(static_cast<float>(green / 255.0)),
                 static_cast<double>(static_cast<float>(blue / 255.0)));
  }
  // A write that did not reach the file is a file error, not a saved table.
  bool failed = std::ferror(f) != 0;
  // Closing writes out the last buffered lines, so a full disk may show up only here. ferror has
  // to be read before, since f is no longer valid afterwards.
  if (std::fclose(f) != 0) failed = true;
  if (failed) {
    warn(st, 36);
    return;
  }
  st->colour_table_from_file = 1;
}

// Reads one line into buffer (at most capacity - 1 characters, terminated);
// the rest of a longer line is skipped, so that every line of the file gives
// one table entry. Returns false at the end of the file.
bool read_file_line(FILE *f, char *buffer, int capacity) {
  // An empty line returns true with an empty buffer, and so does a last line without a line end
  // return its text; false means that no character was left.
  int n = 0;
  int c;
  bool any = false;
  while ((c = std::fgetc(f)) != EOF) {
    any = true;
    if (c == '\n') break;
    if (n < capacity - 1) buffer[n++] = static_cast<char>(c);
  }
  buffer[n] = '\0';
  return any;
}

// Splits a line at blanks, tabs, commas and the line end; converts up to three
// fields. Returns the number of fields found (at most 3).
int parse_three_fields(char *line, double values[3]) {
  // Runs of separators count as one, so two commas in a row do not make an empty field. Text that
  // is not a number still counts as a field and gives 0.
  int count = 0;
  char *p = line;
  while (count < 3) {
    while (*p == ' ' || *p == ',' || *p == '\t' || *p == '\r') ++p;
    if (*p == '\0') break;
    char *start = p;
    while (*p != '\0' && *p != ' ' && *p != ',' && *p != '\t' && *p != '\r') ++p;
    // The field is ended in place for strtod, then the character is put back so that the scan goes
    // on from it.
    char saved = *p;
    *p = '\0';
    values[count++] = static_cast<float>(std::strtod(start, nullptr));
    *p = saved;
  }
  return count;
}

void load_colour_file(GlobalState *st, const char *file_name) {
  FILE *f = std::fopen(file_name, "r");
  if (!f) {
    warn(st, 36);
    return;
  }
  char line[82];
  // The line number is the table index. A line with fewer than three fields uses up its index and
  // leaves that entry alone, and a short file leaves the rest of the table as it was.
  for (int i = 0; i < 256; ++i) {
    if (!read_file_line(f, line, sizeof line)) break;
    double v[3];
    if (parse_three_fields(line, v) < 3) continue;
    store_table_entry(st, i, v[0], v[1], v[2]);
  }
  std::fclose(f);
}

}  // namespace

// ---- Internal helpers ------------------------------------------------------

int colour_table_search_size(const GlobalState *st) {
  // SMAL has 9 colours and VGA 16; entries beyond those may still hold an earlier table and must
  // not be matched.
  return st->colour_table_kind == 0 ? 9 : st->colour_table_kind == 7 ? 16 : 256;
}

// Distance is the sum of the three component differences, and the lowest index wins a tie. In the
// SMAL table the grey (128, 128, 128) gives orange, entry 6, at 127 + 0 + 128 = 255, ahead of
// white at 381.
int nearest_table_colour(GlobalState *st, int red, int green, int blue) {
  int n = colour_table_search_size(st);
  int best = 0;
  int best_distance = 1 << 30;
  for (int i = 0; i < n; ++i) {
    int r, g, b;
    unpack_rgb(st->colour_table[i], &r, &g, &b);
    int d = std::abs(r - red) + std::abs(g - green) + std::abs(b - blue);
    if (d < best_distance) {
      best_distance = d;
      best = i;
      if (d == 0) break;
    }
  }
  return best;
}

void hsv_to_rgb(double h, double s, double v, double *r, double *g, double *b) {
  // i is the 60-degree sextant and f the position in it; h must not be negative. At h = 90 with
  // full s and v, i is 1 and f is 0.5, so q = 0.5 and the colour is (0.5, 1, 0).
  int i = static_cast<int>(h / 60);
  double f = h / 60 - i;
  double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 1:
      *r = q, *g = v, *b = p;
      break;
    case 2:
      *r = p, *g = v, *b = t;
      break;
    case 3:
      *r = p, *g = q, *b = v;
      break;
    case 4:
      *r = t, *g = p, *b = v;
      break;
    case 5:
      *r = v, *g = p, *b = q;
      break;
    default:  // 0, and 6 for h = 360
      *r = v, *g = t, *b = p;
      break;
  }
}

// ---- Exported routines -----------------------------------------------------

namespace {
// The keywords of setvlt, in the order of colour_table_kind.
const char kTableKeywords[] = "SMAL+RAIN+SPEC+GREY+RRAI+RSPE+RGRE+VGA +TEMP";
}  // namespace

void colour_table_short_name(int kind, char *out) {
  // An unknown kind is named as RAIN.
  if (kind < 0 || kind > 8) kind = 1;
  int n = 0;
  for (int i = 0; i < 4; ++i) {
    // Each keyword takes four characters and a plus sign, hence the step of 5. The padding blank
    // ends "vga" early, and out needs room for five characters.
    char c = kTableKeywords[5 * kind + i];
    if (c == ' ') break;
    out[n++] = static_cast<char>(c - 'A' + 'a');
  }
  out[n] = '\0';
}

// Accepts a table index as well as an explicit colour word, so color can mix the current colour
// with the background whichever form each has.
void colour_to_fractions(GlobalState *st, int colour, double *red, double *green, double *blue) {
  int r, g, b;
  colour_word_components(st, colour, &r, &g, &b);
  *red = r / 255.0;
  *green = g / 255.0;
  *blue = b / 255.0;
}

void default_colour_cycle(GlobalState *st) {
  for (int i = 1; i <= 30; ++i) {
    // Repeats the first eight curve colours; the ninth is left out. Entry 8 has remainder 0 and is
    // taken as 8, entry 9 starts over at 1, and entry 30 ends on colour 6.
    int k = i % 8;
    if (k == 0) k = 8;
    st->colour_cycle[i - 1] = st->curve_colours[k - 1];
  }
}

void setvlt(const char *ctab) {
  GlobalState *st = enter_routine(1, 3, "setvlt");
  if (!st) return;
  int k = match_keyword(st, ctab, kTableKeywords, 9);
  if (k == 0) return;
  const int kind = k - 1;
  const int d = st->device_code;
  const bool p_device = d == kDevPost || d == kDevCgm || d == kDevWmf;
  // Stored before the table is filled, because later searches and exchanges take the table's size
  // and its partner of entry 0 from the kind.
  st->colour_table_kind = kind;

  // Curve colours.
  const bool grey = kind == kGrey || kind == kRgre;
  std::memcpy(st->curve_colours, grey ? kGreyList : kColourList, sizeof st->curve_colours);
  int *cc = st->curve_colours;
  // For these kinds the ninth curve colour repeats the first, so BLAC and WHIT start out equal.
  // The branches below then change them for the device and page.
  if (kind == kSmal || grey) cc[8] = cc[0];
  if (kind == kSmal && p_device) {
    cc[0] = cc[8] = kBlack;
  } else if (is_plain_kind(kind) && (d == kDevCgm || d == kDevWmf)) {
    cc[0] = kBlack;
  } else if (is_reversed_kind(kind)) {
    if (p_device)
      cc[0] = cc[8] = kBlack;
    else if (st->colour_depth < 9)
      std::swap(cc[0], cc[8]);
  } else if (kind == kVga && p_device) {
    cc[0] = kBlack;
    cc[8] = kWhite;
  }

  // The table.
  if (st->keep_user_colour_table == 1) {
    // A table given to myvlt at level 0 is kept this once in place of the built-in one. Clearing
    // the flag makes the next setvlt fill the table normally.
    st->keep_user_colour_table = 0;
  } else if (kind == kSmal) {
    // Copies nine entries and leaves 9 to 255 unchanged.
    std::memcpy(st->colour_table, kSmallTable, sizeof kSmallTable);
    if (p_device) std::swap(st->colour_table[0], st->colour_table[1]);
  } else if (kind == kVga) {
    std::memcpy(st->colour_table, kVgaTable, sizeof kVgaTable);
    if (p_device) std::swap(st->colour_table[0], st->colour_table[15]);
  } else {
    fill_builtin_table(kind, st->colour_table);
  }

  // Companion indices.
  st->foreground_index = 255;
  st->background_index = 0;
  st->colour_below_index = 0;
  st->colour_above_index = 255;
  // On these devices the plain tables use entry 0 as foreground and 255 as background, the reverse
  // of the default just set.
  if ((d == kDevPost || d == kDevWmf || d == kDevCgm || d == kDevJava) && is_plain_kind(kind)) {
    st->foreground_index = 0;
    st->background_index = 255;
  } else if (kind == kSmal) {
    // One past the last of the nine colours, so that the scale range worked out below runs from 1
    // to 8.
    st->colour_above_index = 9;
    st->foreground_index = 1;
  } else if (kind == kVga) {
    st->colour_above_index = 15;
    st->foreground_index = 15;
  } else if (is_reversed_kind(kind) && st->colour_depth >= 9 && d != kDevPost && d != kDevCgm &&
             !is_metafile_context(d)) {
    st->foreground_index = 0;
    st->background_index = 255;
  }
  // Worked out before the reversed page exchanges the two limits. With 255 below and 0 above, the
  // same sums would give 256 and -1.
  st->colour_scale_first = st->colour_below_index + 1;
  st->colour_scale_last = st->colour_above_index - 1;

  // Reversed page: white paper.
  if (st->background_mode == 2 &&
      (is_screen_window(d) || d == kDevPscl || d == kDevEps || d == kDevPs || d == kDevPdf || d == kDevEmf ||
       d >= kDevTiff)) {
    // Changes the colour in entry 0 while the index stays the same, so whatever draws with index 0
    // gets the partner's colour.
    std::swap(st->colour_table[0], st->colour_table[reverse_partner(kind)]);
    std::swap(st->colour_below_index, st->colour_above_index);
    if (kind == kSmal || grey)
      cc[0] = cc[8] = kBlack;
    else
      std::swap(cc[0], cc[8]);
  }

  // The cycle copies curve_colours, so it follows the last change to them. The foreground colour
  // is set at the end, when table, indices and palette agree.
  default_colour_cycle(st);
  send_palette(st);
  set_colour(st, st->foreground_index);
}

void color(const char *cname) {
  GlobalState *st = enter_routine(1, 3, "color");
  if (!st) return;
  int k = match_keyword(st, cname, "WHIT+RED +GREE+YELL+BLUE+ORAN+CYAN+MAGE+BLAC+FORE+BACK+GRAY+HALF", 13);
  if (k == 0) return;
  int colour;
  // The first nine keywords follow the order of curve_colours, so WHIT yields black where setvlt
  // has put black in the first place. FORE and BACK pass table indices, the others explicit words.
  if (k <= 9) {
    colour = st->curve_colours[k - 1];
  } else if (k == 10) {
    colour = st->foreground_index;
  } else if (k == 11) {
    colour = st->background_index;
  } else if (k == 12) {
    colour = intrgb(0.5, 0.5, 0.5);
  } else {
    double r1, g1, b1, r2, g2, b2;
    // HALF averages the current colour with the background: red on white gives (1, 0.5, 0.5).
    colour_to_fractions(st, st->current_colour, &r1, &g1, &b1);
    colour_to_fractions(st, st->background_index, &r2, &g2, &b2);
    colour = intrgb((r1 + r2) / 2, (g1 + g2) / 2, (b1 + b2) / 2);
  }
  set_colour(st, colour);
}

void setclr(int n) {
  GlobalState *st = enter_routine(1, 3, "setclr");
  if (!st) return;
  // Catches the -1 that intrgb returns for fractions out of range. There is no upper limit here,
  // since explicit colour words are far above 255.
  if (n < 0) {
    warn_detail_integer(st, 2, n);
    return;
  }
  set_colour(st, n);
}

void setrgb(double r, double g, double b) {
  GlobalState *st = enter_routine(1, 3, "setrgb");
  if (!st) return;
  // intrgb makes the same test but reports failure just by returning -1; testing here gives the
  // user a warning under this routine's name.
  if (!fraction_ok(r) || !fraction_ok(g) || !fraction_ok(b)) {
    warn(st, 2);
    return;
  }
  set_colour(st, intrgb(r, g, b));
}

// Needs no thread state. The fractions (1, 0.5, 0) give 0x010080FF, the orange of kColourList.
int intrgb(double r, double g, double b) {
  if (!fraction_ok(r) || !fraction_ok(g) || !fraction_ok(b)) return -1;
  return 0x01000000 + component_255(b) * 0x10000 + component_255(g) * 0x100 + component_255(r);
}

int indrgb(double r, double g, double b) {
  GlobalState *st = enter_routine(1, 3, "indrgb");
  if (!st) return -1;
  if (!fraction_ok(r) || !fraction_ok(g) || !fraction_ok(b)) {
    warn(st, 2);
    return -1;
  }
  return nearest_table_colour(st, component_255(r), component_255(g), component_255(b));
}

int getclr() {
  GlobalState *st = enter_routine(1, 3, "getclr");
  return st ? st->current_colour : 0;
}

void getrgb(double *r, double *g, double *b) {
  GlobalState *st = enter_routine(1, 3, "getrgb");
  if (!st) return;
  colour_to_fractions(st, st->current_colour, r, g, b);
}

void getind(int i, double *r, double *g, double *b) {
  GlobalState *st = enter_routine(1, 3, "getind");
  if (!st) return;
  int red, green, blue;
  // A top byte of 1 marks an explicit colour word, which is taken apart directly. Other values
  // must be an index of 0..255, and if not, r, g and b are left unset.
  if ((i >> 24) == 1) {
    colour_word_components(st, i, &red, &green, &blue);
  } else {
    if (check_range(st, i, 0, 255)) return;
    unpack_rgb(st->colour_table[i], &red, &green, &blue);
  }
  *r = red / 255.0;
  *g = green / 255.0;
  *b = blue / 255.0;
}

void setind(int i, double r, double g, double b) {
  GlobalState *st = enter_routine(1, 3, "setind");
  if (!st) return;
  store_table_entry(st, i, r, g, b);
}

const char *getvlt() {
  GlobalState *st = enter_routine(1, 3, "getvlt");
  if (!st) return nullptr;
  static const char *const kNames[9] = {"SMALL", "RAIN", "SPEC", "GREY", "RRAIN", "RSPEC", "RGREY", "VGA", "TEMP"};
  int kind = st->colour_table_kind;
  // The name is copied into the thread's state, so the pointer outlives the call, but the next
  // getvlt of that thread writes to the same buffer.
  copy_string(st->colour_table_name, kNames[kind >= 0 && kind < 9 ? kind : 1], 7);
  return st->colour_table_name;
}

void myvlt(const double *xr, const double *xg, const double *xb, int n) {
  GlobalState *st = enter_routine(0, 3, "myvlt");
  if (!st) return;
  if (check_range(st, n, 1, 256)) return;
  if (!xr || !xg || !xb) {
    warn(st, 2);
    return;
  }
  const double lo = -st->epsilon, hi = 1 + st->epsilon;
  // The whole input is tested before anything is stored, so one bad value leaves the table
  // unchanged. With n below 256 the entries from n on keep their colours.
  for (int i = 0; i < n; ++i) {
    const double v[3] = {xr[i], xg[i], xb[i]};
    for (double c : v) {
      if (!(c >= lo && c <= hi)) {
        warn(st, 2);
        return;
      }
    }
  }
  for (int i = 0; i < n; ++i)
    st->colour_table[i] = pack_word(round_nearest(255 * xr[i]), round_nearest(255 * xg[i]), round_nearest(255 * xb[i]));
  // At level 0 the palette is not sent; the flag tells the next setvlt not to overwrite these
  // colours.
  if (st->level == 0)
    st->keep_user_colour_table = 1;
  else
    send_palette(st);
}

void revscr() {
  GlobalState *st = enter_routine(1, 3, "revscr");
  if (!st) return;
  // A second call undoes the first, as long as the kind has not changed between them.
  std::swap(st->colour_table[0], st->colour_table[reverse_partner(st->colour_table_kind)]);
  // For PostScript and PDF the current colour is set again so that it is looked up in the changed
  // table; other devices get the new palette.
  if (is_postscript_or_pdf(st->device_code))
    set_colour(st, st->current_colour);
  else
    send_palette(st);
}

void hsvrgb(double h, double s, double v, double *r, double *g, double *b) {
  GlobalState *st = enter_routine(0, 3, "hsvrgb");
  if (!st) return;
  const double tol = 9.999999747378752e-5;
  // A value out of range or NaN gives a warning and leaves r, g and b unset.
  if (!(h >= -tol && h <= 360 + tol && s >= -tol && s <= 1 + tol && v >= -tol && v <= 1 + tol)) {
    warn(st, 2);
    return;
  }
  // Hues just outside 0..360 within the tolerance stay in the first and last
  // sextant.
  if (h < 0) h = 0;
  hsv_to_rgb(h, s, v, r, g, b);
}

void rgbhsv(double r, double g, double b, double *h, double *s, double *v) {
  GlobalState *st = enter_routine(0, 3, "rgbhsv");
  if (!st) return;
  const double lo = -9.999999747378752e-5, hi = 1.000100016593933;
  if (!(r >= lo && r <= hi && g >= lo && g <= hi && b >= lo && b <= hi)) {
    warn(st, 2);
    return;
  }
  double mx = r > g ? r : g;
  if (b > mx) mx = b;
  double mn = r < g ? r : g;
  if (b < mn) mn = b;
  *v = mx;
  *s = mx != 0 ? (mx - mn) / mx : 0;
  // A grey has no hue and takes 0. Returning here also keeps the divisions by mx - mn below from
  // dividing by zero.
  if (*s == 0) {
    *h = 0;
    return;
  }
  double rc = (mx - r) / (mx - mn), gc = (mx - g) / (mx - mn), bc = (mx - b) / (mx - mn);
  double hue;
  // The largest and smallest components fix the sextant and the middle one the place in it. For
  // (1, 0.5, 0), gc is 0.5, so hue is 0.5 and h is 30. Pure red takes 5 + bc = 6 and comes out as
  // 360, not 0; hsv_to_rgb gives the same colour for both.
  if (r == mx)
    hue = g == mn ? 5 + bc : 1 - gc;
  else if (g == mx)
    hue = b == mn ? 1 + rc : 3 - bc;
  else
    hue = r == mn ? 3 + gc : 5 - rc;
  *h = 60 * hue;
}

void vltfil(const char *cfile, const char *copt) {
  GlobalState *st = enter_routine(1, 3, "VLTFIL");
  if (!st) return;
  // Loading replaces entries but leaves the table kind, curve colours and companion indices as the
  // last setvlt set them.
  int k = match_keyword(st, copt, "SAVE+LOAD", 2);
  if (k == 0) return;
  const char *name = cfile ? cfile : "";
  if (k == 1)
    save_colour_file(st, name);
  else
    load_colour_file(st, name);
}
