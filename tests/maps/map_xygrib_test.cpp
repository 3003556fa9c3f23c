// The optional tier on real GSHHS and WDB data: Debian's xygrib-maps, its
// river and border files as they are and its shorelines turned into GSHHS
// files by tools/gshhs_from_rim.  world and shdmap on a 0..360 map draw
// without overflows or read errors.  Skipped when the package is absent.
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "axes/chart_fixture.h"

namespace {

const std::string kXygrib = "/usr/share/maps/gshhs";

class MapXygribTest : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    if (access((kXygrib + "/gshhs_3.rim").c_str(), R_OK) != 0) GTEST_SKIP() << "xygrib-maps is not installed";
    mkdir("m", 0755);
    const std::string tool = "/usr/bin/python3 " KELVOR_SOURCE_DIR "/tools/gshhs_from_rim ";
    ASSERT_EQ(run_command(tool + kXygrib + "/gshhs_3.rim m/gshhs_l.b"), 0);
    ASSERT_EQ(run_command(tool + kXygrib + "/gshhs_2.rim m/gshhs_i.b"), 0);
    for (const char *f : {"wdb_rivers_l.b", "wdb_rivers_i.b"})
      ASSERT_EQ(symlink((kXygrib + "/" + f).c_str(), (std::string("m/") + f).c_str()), 0);
  }
};

}  // namespace

TEST_F(MapXygribTest, WorldAndShdmapOnGshhsAndWdbData) {
  struct Case {
    const char *base, *level, *item;
  } cases[] = {{"GSHL", "ALL", "GSHL"}, {"GSHL", "ALL", "LSEA"}, {"GSHI", "ALL", "GSHI"},
               {"GSHI", "RIVE", nullptr}, {"GSHL", "LAKE", nullptr}};
  for (auto &c : cases) {
    open("PDF", "x.pdf");
    mapdir("m");
    mapbas(c.base);
    maplev(c.level);
    shdpat(16);
    run([&] {
      grafmp(0, 360, 0, 90, -90, 90, -90, 30);
      if (c.item) shdmap(c.item);
      world();
    });
    close();
    for (const char *w : {"Warning 26:", "Warning 114:", "Warning 119:", "Warning 36:"})
      EXPECT_EQ(output_.find(w), std::string::npos) << c.base << c.level << output_;
    output_.clear();
  }
}
