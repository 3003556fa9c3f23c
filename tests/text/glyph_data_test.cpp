// The built-in glyph tables: the telling rows, the record counts and slots of
// every set, and that every record stays inside its tables.
#include <string>
#include <vector>

#include "text/alphabets/alphabets.h"
#include "text/text_fixture.h"

namespace {

// The tests walk compact glyph tables and check known shapes, counts and bounds. A glyph record
// starts with its own length in words, followed by strokes of a point count and a start counted
// from 1; a negative count adds a third word that shifts the stroke. The two helpers fetch records
// and packed points for the spot checks of the letter A, while the last two tests do the walk
// themselves.
struct SetCase {
  const char *name;
  const GlyphSetData *data;
  // Differs from data only in the two greek rows that draw from a roman table; their own
  // coordinate_count must then be 0.
  const GlyphSetData *coordinates;  // the set whose coordinate table it uses
  int records;
  int slots;
  bool outline;
};

// Only sets with a row here are walked by the completeness test, so a new set needs one.
const SetCase kSets[] = {
    {"kelalf roman", &kelalf_roman_set, &kelalf_roman_set, 101, 132, false},
    {"kelalf greek", &kelalf_greek_set, &kelalf_roman_set, 52, 95, false},
    {"simplx roman", &simplx_roman_set, &simplx_roman_set, 101, 132, false},
    {"simplx greek", &simplx_greek_set, &simplx_roman_set, 52, 95, false},
    {"complx roman", &complx_roman_set, &complx_roman_set, 232, 233, false},
    {"greek", &greek_set, &greek_set, 73, 116, false},
    {"math", &math_set, &math_set, 88, 131, false},
    {"complx italic", &complx_italic_set, &complx_italic_set, 29, 102, false},
    {"script", &script_set, &script_set, 59, 102, false},
    {"cyrillic", &cyrillic_set, &cyrillic_set, 66, 95, false},
    {"duplx roman", &duplx_roman_set, &duplx_roman_set, 101, 132, false},
    {"triplx roman", &triplx_roman_set, &triplx_roman_set, 101, 132, false},
    {"gothic roman", &gothic_roman_set, &gothic_roman_set, 94, 95, false},
    {"gothic italic", &gothic_italic_set, &gothic_italic_set, 52, 95, false},
    {"gothic script", &gothic_script_set, &gothic_script_set, 59, 102, false},
    {"helve roman", &helve_roman_set, &helve_roman_set, 101, 132, true},
    {"helves roman", &helves_roman_set, &helves_roman_set, 101, 132, true},
    {"helvet roman", &helvet_roman_set, &helvet_roman_set, 101, 132, true},
    {"serif roman", &serif_roman_set, &serif_roman_set, 101, 132, true},
};

// The index words of record r (counted from 1).
std::vector<int> record_words(const GlyphSetData &d, int r) {
  // Records have no directory, so the start is found by adding up the lengths before it. Nothing
  // stops at the end of the table: r must lie between 1 and the record count.
  int at = 0;
  for (int k = 1; k < r; ++k) at += d.index_table[at];
  return std::vector<int>(d.index_table + at, d.index_table + at + d.index_table[at]);
}

// Packed point i (counted from 1).
std::pair<int, int> packed_point(const GlyphSetData &d, int i) {
  int w = d.x_table[i - 1];
  // x is the low byte and y the high byte, both signed: the point (8, 21) is stored as 21 * 256 +
  // 8 = 5384. The int8_t cast turns a byte of 255 into -1.
  return {static_cast<int8_t>(w & 0xFF), static_cast<int8_t>((w >> 8) & 0xFF)};
}

}  // namespace

TEST(GlyphData, SimplexCapitalAIsTheHersheyGlyph) {
  EXPECT_EQ(record_words(simplx_roman_set, 33), (std::vector<int>{5, 3, 307, 2, 310}));
  const std::pair<int, int> points[5] = {{0, 0}, {8, 21}, {16, 0}, {3, 7}, {13, 7}};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(packed_point(simplx_roman_set, 307 + i), points[i]) << i;
}

TEST(GlyphData, KelalfCapitalAReusesRunsByOffsets) {
  // The last word, 2050, is 8 * 256 + 2: the crossbar moves by dx 2 and dy 8 half units, so (0, 0)
  // to (4, 0) becomes (1, 4) to (5, 4).
  EXPECT_EQ(record_words(kelalf_roman_set, 33), (std::vector<int>{7, -6, 139, 2, -2, 10, 2050}));
  const std::pair<int, int> arch[6] = {{0, 0}, {0, 6}, {1, 7}, {3, 7}, {4, 6}, {4, 0}};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(packed_point(kelalf_roman_set, 139 + i), arch[i]) << i;
  EXPECT_EQ(packed_point(kelalf_roman_set, 10), std::make_pair(0, 0));
  EXPECT_EQ(packed_point(kelalf_roman_set, 11), std::make_pair(4, 0));
}

TEST(GlyphData, HelveCapitalAOutline) {
  EXPECT_EQ(record_words(helve_roman_set, 33), (std::vector<int>{5, 9, 1314, 4, 1323}));
  // Outline sets keep x and y in separate tables, and a contour repeats its first point at the
  // end.
  const int outer[9][2] = {{78, 200}, {108, 200}, {188, 0}, {156, 0}, {134, 58},
                           {56, 58},  {34, 0},    {0, 0},   {78, 200}};
  const int counter[4][2] = {{94, 164}, {64, 84}, {122, 84}, {94, 164}};
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(helve_roman_set.x_table[1313 + i], outer[i][0]);
    EXPECT_EQ(helve_roman_set.y_table[1313 + i], outer[i][1]);
  }
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(helve_roman_set.x_table[1322 + i], counter[i][0]);
    EXPECT_EQ(helve_roman_set.y_table[1322 + i], counter[i][1]);
  }
}

// Every record of every set lies inside its index table, every stroke inside
// the coordinate table, and no record is empty; outline glyphs fit the
// 157 points (with the bridges between contours) that their fill may take.
TEST(GlyphData, EverySetIsCompleteAndInsideItsTables) {
  for (const SetCase &c : kSets) {
    const GlyphSetData &d = *c.data;
    EXPECT_EQ(d.records, c.records) << c.name;
    EXPECT_EQ(d.slots, c.slots) << c.name;
    int coords = c.coordinates->coordinate_count;
    // The count can be negative; its magnitude is the number of points.
    if (coords < 0) coords = -coords;
    ASSERT_GT(coords, 0) << c.name;
    EXPECT_EQ(d.coordinate_count == 0, c.coordinates != c.data) << c.name;
    int at = 0, records = 0;
    while (at < d.index_words) {
      int len = d.index_table[at];
      // Three words are the length and one plain stroke. Stopping here also keeps a zero length
      // from looping forever.
      ASSERT_GE(len, 3) << c.name << " record " << records + 1;
      ASSERT_LE(at + len, d.index_words) << c.name;
      int points = 0, contours = 0;
      for (int j = 1; j < len;) {
        int n = d.index_table[at + j];
        int s = d.index_table[at + j + 1];
        // The sign decides the step, so it must be read before n is made positive below.
        j += n < 0 ? 3 : 2;
        ASSERT_LE(j, len) << c.name << " record " << records + 1;
        if (n < 0) n = -n;
        EXPECT_GE(n, 2) << c.name << " record " << records + 1;
        EXPECT_GE(s, 1);
        EXPECT_LE(s + n - 1, coords) << c.name << " record " << records + 1;
        points += n;
        ++contours;
      }
      // Each further contour costs one bridge: helve's A needs 9 + 4 + 2 - 1 = 14.
      if (c.outline) EXPECT_LE(points + contours - 1, 157) << c.name << " record " << records + 1;
      at += len;
      ++records;
    }
    EXPECT_EQ(records, c.records) << c.name;
  }
}

// The 6 x 7 alphabet keeps every glyph inside its 6-unit cell.
TEST(GlyphData, KelalfGlyphsStayInTheirCell) {
  for (const GlyphSetData *d : {&kelalf_roman_set, &kelalf_greek_set}) {
    int at = 0;
    while (at < d->index_words) {
      int len = d->index_table[at];
      for (int j = 1; j < len;) {
        int n = d->index_table[at + j];
        int s = d->index_table[at + j + 1];
        int dx = 0, dy = 0;
        if (n < 0) {
          n = -n;
          int w = d->index_table[at + j + 2];
          dx = static_cast<int8_t>(w & 0xFF);
          dy = static_cast<int8_t>((w >> 8) & 0xFF);
          j += 3;
        } else {
          j += 2;
        }
        for (int i = 0; i < n; ++i) {
          // Both alphabets index the roman coordinate table, the greek one having none of its own.
          std::pair<int, int> p = packed_point(kelalf_roman_set, s + i);
          // Offsets count half units, so odd values place a stroke between grid points.
          double x = p.first + dx * 0.5, y = p.second + dy * 0.5;
          EXPECT_GE(x, 1.0);
          EXPECT_LE(x, 5.0);
          EXPECT_GE(y, -2.0);
          EXPECT_LE(y, 9.0);
        }
      }
      at += len;
    }
  }
}
