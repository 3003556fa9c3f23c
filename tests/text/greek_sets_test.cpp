// The Greek set of every alphabet follows the code table: the letters reached
// from Unicode (and the Greek set's Latin positions C and G) are gamma and
// chi, never swapped.  The alphabet tables agree with their generator.
#include <cmath>
#include <cstdio>

#include "text_fixture.h"

namespace {

struct Shape {
  double diagonal = 0;   // share of the stroke length running at 25..65 degrees
  double low_width = 0;  // width of the ink below the baseline, over the glyph width
};

// Shape of one glyph drawn with its upper left corner at 100, 100 and height
// 300: the baseline lies at y = 399.
Shape shape_of(const std::vector<Polyline> &lines) {
  Shape s;
  double total = 0, diag = 0;
  Box b = extent(lines);
  double low0 = 1e30, low1 = -1e30;
  for (const Polyline &l : lines) {
    for (size_t i = 0; i + 1 < l.size(); ++i) {
      double dx = l[i + 1].first - l[i].first, dy = l[i + 1].second - l[i].second;
      double len = std::hypot(dx, dy);
      total += len;
      double a = std::atan2(std::fabs(dy), std::fabs(dx)) * 180 / M_PI;
      if (a > 25 && a < 65) diag += len;
    }
    for (const Point &p : l) {
      if (p.second > 399 + 20) {
        low0 = std::min(low0, p.first);
        low1 = std::max(low1, p.first);
      }
    }
  }
  s.diagonal = total > 0 ? diag / total : 0;
  s.low_width = low1 > low0 ? (low1 - low0) / (b.x1 - b.x0) : 0;
  return s;
}

}  // namespace

class GreekSetTest : public TextTest {
 protected:
  Shape glyph(void (*alphabet)(), const char *utf8) {
    open_plot();
    alphabet();
    chacod("UTF8");
    height(300);
    messag(utf8, 100, 100);
    Shape s = shape_of(close_plot());
    std::remove("kelvor.met");
    return s;
  }
};

TEST_F(GreekSetTest, GammaAndChiInEveryAlphabet) {
  struct Alphabet {
    const char *name;
    void (*select)();
  };
  const Alphabet alphabets[] = {{"kelalf", kelalf}, {"simplx", simplx}, {"complx", complx}, {"duplx", duplx},
                                {"triplx", triplx}, {"gothic", gothic}, {"helve", helve},   {"serif", serif}};
  for (const Alphabet &a : alphabets) {
    Shape gamma = glyph(a.select, "\xCE\x93"), chi = glyph(a.select, "\xCE\xA7");
    EXPECT_LT(gamma.diagonal, 0.2) << a.name << " capital gamma";
    EXPECT_GT(chi.diagonal, 0.6) << a.name << " capital chi";
    Shape small_gamma = glyph(a.select, "\xCE\xB3"), small_chi = glyph(a.select, "\xCF\x87");
    EXPECT_LT(small_gamma.low_width, 0.5) << a.name << " small gamma";
    EXPECT_GT(small_chi.low_width, 0.7) << a.name << " small chi";
  }
}

// The committed glyph tables are what tools/gen_alphabets.py makes from its
// sources (the kelalf design and the Hershey and DejaVu fonts).
TEST(GlyphTables, CommittedTablesMatchGenerator) {
  if (!file_exists("/usr/share/hershey-fonts/rowmans.jhf") ||
      !file_exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"))
    GTEST_SKIP() << "hershey-fonts-data or fonts-dejavu-core not installed";
  const std::string out = ::testing::TempDir() + "alphabets_regenerated";
  std::string log;
  ASSERT_EQ(run_command("rm -rf '" + out + "' && /usr/bin/python3 " KELVOR_SOURCE_DIR "/tools/gen_alphabets.py '" +
                            out + "'",
                        &log),
            0)
      << log;
  for (const char *name : {"kelalf", "simplx", "complx", "complx_italic", "greek", "math", "script", "cyrillic",
                           "duplx", "triplx", "gothic", "helve", "helves", "helvet", "serif"}) {
    std::string file = std::string(name) + ".cpp";
    EXPECT_EQ(read_file(out + "/" + file), read_file(KELVOR_SOURCE_DIR "/src/text/alphabets/" + file)) << file;
  }
  run_command("rm -rf '" + out + "'");
}
