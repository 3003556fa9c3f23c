// WMF and EMF plots through the public interface: metafl, wmfmod, kelini,
// drawing and kelfin.
#include <string>

#include "kernel/kernel.h"
#include "platform/metafile_check.h"
#include "support/test_support.h"

namespace {

class WmfPlotTest : public KelvorTest {
 protected:
  // Returns what the plot printed to stdout, so callers can look for warnings; the metafile itself
  // is read back from the working directory.
  std::string plot(const char *format, void (*set_up)() = nullptr) {
    return capture_stdout([&] {
      metafl(format);
      // Has to run before kelini: wmfmod is refused with a level warning once the level is 1.
      if (set_up) set_up();
      kelini();
      line(100, 100, 2000, 1500);
      line(0, 0, 2968, 2098);
      kelfin();
    });
  }
};

}  // namespace

TEST_F(WmfPlotTest, DefaultPageInTwips) {
  std::string out = plot("WMF");
  EXPECT_EQ(out.find("<<<< Warning"), std::string::npos) << out;
  const std::string file = read_file("kelvor.wmf");
  WmfCheck w = check_wmf(file);
  ASSERT_TRUE(w.ok) << w.error;
  EXPECT_FALSE(w.placeable);
  // 2969 x 2099 plot units at 5.6692914962768555 twips each, plus 20.
  auto ext = w.with(0x020C);
  ASSERT_EQ(ext.size(), 1u);
  // Height comes before width in this record, so p(1) is the width: 2969 * 5.66929 = 16832.1,
  // rounded to 16832.
  EXPECT_EQ(ext[0]->p(1), 16832 + 20);
  EXPECT_EQ(ext[0]->p(0), 11900 + 20);
  auto lines = w.with(0x0213);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]->p(1), 16826);  // x = 2968 at the twips scale
  // The conversion to SVG is checked only where wmf2svg is installed.
  if (run_command("command -v wmf2svg") == 0) {
    std::string log;
    EXPECT_EQ(run_command("wmf2svg -o kelvor.svg kelvor.wmf", &log), 0) << log;
    EXPECT_NE(read_file("kelvor.svg").find("<line"), std::string::npos);
  }
}

TEST_F(WmfPlotTest, PlaceableHeaderFromWmfmod) {
  plot("WMF", [] { wmfmod("PLAC", "FORM"); });
  const std::string file = read_file("kelvor.wmf");
  WmfCheck w = check_wmf(file);
  ASSERT_TRUE(w.ok) << w.error;
  ASSERT_TRUE(w.placeable);
  // Little-endian words after the key and three zero words: 0x41C0 = 16832, 0x2E7C = 11900 and
  // 0x05A0 = 1440 units per inch.
  const unsigned char start[16] = {0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0, 0xC0, 0x41, 0x7C, 0x2E, 0xA0, 0x05};
  EXPECT_EQ(file.substr(0, 16), std::string(reinterpret_cast<const char *>(start), 16));
  EXPECT_FALSE(file_exists("kelvor.tmp"));
}

TEST_F(WmfPlotTest, LargePageFallsBackToOneUnitPerPlotUnit) {
  plot("WMF", [] {
    wmfmod("PLAC", "FORM");
    // In twips 7000 plot units would be about 39685, beyond the signed 16-bit coordinates of a
    // WMF.
    page(7001, 5001);  // 7000 x 5000 plot units
  });
  const std::string file = read_file("kelvor.wmf");
  WmfCheck w = check_wmf(file);
  ASSERT_TRUE(w.ok) << w.error;
  ASSERT_TRUE(w.placeable);
  EXPECT_EQ(le16(file, 10), 7000);
  EXPECT_EQ(le16(file, 12), 5000);
  // 254 units per inch makes one unit 0.1 mm.
  EXPECT_EQ(le16(file, 14), 254);
}

TEST_F(WmfPlotTest, EnhancedMetafileInPixels) {
  std::string out = plot("EMF", [] { wmfmod("PLAC", "FORM"); });
  EXPECT_EQ(out.find("<<<< Warning"), std::string::npos) << out;
  const std::string file = read_file("kelvor.emf");
  EmfCheck e = check_emf(file);
  ASSERT_TRUE(e.ok) << e.error;
  // The explicit length keeps the two trailing nulls in the comparison.
  EXPECT_EQ(e.description, std::u16string(u"KELVOR\0\0", 8));
  // The second line spans the page: 2968 x 0.28680 pixels across.
  EXPECT_EQ(e.bounds[0], 0);
  EXPECT_EQ(e.bounds[2], 851);
  // 2098 x 0.28680 = 601.7, rounded to the nearest pixel.
  EXPECT_EQ(e.bounds[3], 602);
}
