// world, shdmap and the region routines on small map files written here
// (read back from GKSKEL as pen moves and draws): GSHHS levels, rivers and
// date-line jumps, MAPG pen lifts, selections of continents and regions,
// and the capacities that real data used to overflow.
#include <cmath>
#include <cstdint>
#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "axes/chart_fixture.h"

namespace {

using Points = std::vector<std::pair<double, double>>;

void put_be(std::string &b, int32_t v) {
  for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<char>(static_cast<uint32_t>(v) >> s));
}
void gshhs(std::string &b, int id, int level, const Points &pts, double north = 50) {
  put_be(b, id);
  put_be(b, static_cast<int>(pts.size()));
  put_be(b, level | 7 << 8);
  for (int i = 0; i < 3; ++i) put_be(b, 0);
  put_be(b, static_cast<int32_t>(north * 1e6));
  for (int i = 0; i < 4; ++i) put_be(b, 0);  // area and the extension of version 7
  for (auto &p : pts) {
    put_be(b, static_cast<int32_t>(std::lround((p.first < 0 ? p.first + 360 : p.first) * 1e6)));
    put_be(b, static_cast<int32_t>(std::lround(p.second * 1e6)));
  }
}
// A map<n>.dat file of identified polygons (ascending identifiers).
void map_dat(const std::string &path, const std::vector<std::pair<int, Points>> &polygons) {
  std::vector<int32_t> v;
  for (auto &p : polygons) {
    v.push_back(p.first * 1000);
    v.push_back(-1);
    for (auto &q : p.second) {
      v.push_back(static_cast<int32_t>(std::lround((q.first + 180) * 1000)));
      v.push_back(static_cast<int32_t>(std::lround((q.second + 90) * 1000)));
    }
  }
  v.push_back(-9000);
  while (v.size() % 20) v.push_back(-1000);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char *>(v.data()), v.size() * 4);
}
Points square(double lon, double lat, double size = 5) {
  return {{lon, lat}, {lon + size, lat}, {lon + size, lat + size}, {lon, lat + size}};
}

class MapShadingTest : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    mkdir("m", 0755);
  }
  // A CYLI world map (or another projection) in GKSKEL without axes.
  void map(const char *proj = "CYLI", double ya = -90, double ye = 90) {
    open("GKSK", "map.met");
    nograf();
    mapdir("m");
    projct(proj);
    run([&] { grafmp(-180, 180, -180, 90, ya, ye, ya, 30); });
    ASSERT_EQ(getlev(), 2) << output_;
  }
  bool warning(int n) const { return output_.find("Warning " + std::to_string(n) + ":") != std::string::npos; }
  int draws() {
    close();
    return static_cast<int>(segments().size());
  }
};

}  // namespace

TEST_F(MapShadingTest, WorldFromGshhsByLevelRiversAndDateLine) {
  std::string b;
  gshhs(b, 1, 1, {{10, 10}, {20, 10}, {20, 20}});
  gshhs(b, 2, 2, {{30, 30}, {40, 30}, {40, 40}});
  gshhs(b, 3, 1, {{170, 0}, {179, 0}, {-179, 5}, {-170, 5}});  // across the date line: a move
  std::ofstream("m/gshhs_l.b", std::ios::binary) << b;
  std::string r;
  gshhs(r, 1, 1, {{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}});
  std::ofstream("m/wdb_rivers_l.b", std::ios::binary) << r;
  struct Case {
    const char *level;
    int draws;
  } cases[] = {{"ALL", 6}, {"LAND", 4}, {"LAKE", 2}, {"RIVE", 4}};
  for (auto &c : cases) {
    map();
    mapbas("GSHL");
    maplev(c.level);
    run([] { world(); });
    EXPECT_FALSE(warned()) << output_;
    EXPECT_EQ(draws(), c.draws) << c.level;
    output_.clear();
  }
}

TEST_F(MapShadingTest, WorldFromMapgAndMissingFiles) {
  std::ofstream("m/p.txt") << "0 0\n10 0\n10 10\n# second line\n20 20\n30 20\n";
  map();
  mapbas("MAPF");
  run([] { world(); });
  EXPECT_TRUE(warning(118)) << output_;  // no mapfil yet
  mapfil("m/p.txt", "MAPG");
  run([] { world(); });
  EXPECT_EQ(draws(), 3);
  output_.clear();
  // A missing coastline file: warning 36 naming it, and no borders after it.
  map();
  mapbas("GSHI");
  mapopt("BOTH", "WORL");
  run([] { world(); });
  EXPECT_TRUE(warning(36)) << output_;
  EXPECT_NE(output_.find("gshhs_i.b"), std::string::npos);
  EXPECT_EQ(output_.find("map0.dat"), std::string::npos);
  EXPECT_EQ(draws(), 0);
}

TEST_F(MapShadingTest, ContinentSelectionAndConicAntarctica) {
  map_dat("m/map1.dat", {{1, square(0, -85)}, {2, square(10, 0)}, {3, square(20, 40)}, {5, square(0, 50)},
                         {8, square(12, 1, 1)}});
  struct Case {
    const char *proj, *item;
    double ya;
    int draws;
  } cases[] = {
      {"CYLI", "EURA", -90, 8}, {"CYLI", "EURO", -90, 8}, {"CYLI", "ALL", -90, 20}, {"CYLI", "LAKE", -90, 4},
      {"CONI", "ANTA", 0, 0},   {"CONI", "ALL", 0, 16},   // Antarctica left out, the rest drawn
  };
  for (auto &c : cases) {
    map(c.proj, c.ya, c.proj[1] == 'O' ? 80 : 90);
    shdpat(0);
    run([&] { shdmap(c.item); });
    EXPECT_FALSE(warned()) << output_;
    const int n = draws();
    if (c.proj[1] == 'Y') {
      EXPECT_EQ(n, c.draws) << c.proj << c.item;
    } else {
      EXPECT_EQ(n > 0, c.draws > 0) << c.proj << c.item;
    }
    output_.clear();
  }
  map();
  run([] { shdmap("OCEA"); });
  EXPECT_TRUE(warning(2)) << output_;
}

TEST_F(MapShadingTest, LandWithMoreCrossingsThanTheOldCapacity) {
  // 80 narrow polygons side by side: 160 crossings on each scan line.
  std::vector<std::pair<int, Points>> polygons;
  for (int k = 0; k < 80; ++k) polygons.push_back({2, {{-170 + 4.0 * k, -10}, {-168 + 4.0 * k, -10},
                                                       {-168 + 4.0 * k, 10}, {-170 + 4.0 * k, 10}}});
  map_dat("m/map1.dat", polygons);
  map();
  run([] { shdmap("LAND"); });
  EXPECT_FALSE(warning(26)) << output_;
  const auto segs = (close(), segments());
  std::map<long, int> per_line;
  for (auto &sg : segs) per_line[std::lround(sg.y1 * 10)] += 1;
  int most = 0;
  for (auto &l : per_line) most = std::max(most, l.second);
  EXPECT_EQ(most, 80);  // every polygon on every line
}

TEST_F(MapShadingTest, GshhsLandLongPolygonsAdjacentJumpsAndSea) {
  std::string b;
  Points big;  // more points than the old per-polygon capacity of 8200
  for (int i = 0; i < 9000; ++i) big.push_back({-100 + 40.0 * std::cos(i * 6.2831853 / 9000),
                                                40 + 20.0 * std::sin(i * 6.2831853 / 9000)});
  gshhs(b, 1, 1, big);
  // Two adjacent date-line jumps: the point between them has no place on
  // the vertical by the plain interpolation.
  gshhs(b, 2, 1, {{0, 0}, {0, 10}, {30, 10}, {60, 10}, {60, 0}});
  gshhs(b, 3, 3, square(100, 0));  // an island in a lake: never shaded
  std::ofstream("m/gshhs_l.b", std::ios::binary) << b;
  map();
  shdpat(16);
  run([] { shdmap("GSHL"); });
  EXPECT_FALSE(warned()) << output_;
  close();
  const auto segs = segments();
  EXPECT_FALSE(segs.empty());
  for (auto &s : segs) ASSERT_TRUE(std::isfinite(s.x1 + s.y1 + s.x2 + s.y2));
  for (auto &s : segs) EXPECT_FALSE(s.x1 > 1400 && s.y1 > 900 && s.y1 < 1000 && s.x1 < 1200);
  output_.clear();
  map();
  run([] { shdmap("LSEA"); });
  EXPECT_FALSE(warned()) << output_;
  EXPECT_GT(draws(), 500);
  output_.clear();
  std::remove("m/gshhs_l.b");
  map();
  run([] { shdmap("LSEA"); });
  EXPECT_TRUE(warning(36)) << output_;
  EXPECT_EQ(draws(), 0);
}

TEST_F(MapShadingTest, RegionsGroupsLegendColourAndPattern) {
  map_dat("m/map2.dat", {{15, square(0, 40)}, {20, square(10, 40)}, {34, square(20, 40)}, {40, square(30, 40)}});
  map();
  setclr(7);
  shdpat(3);
  const int colour = st_->current_colour, pattern = st_->shade_pattern;
  const int ids[] = {15}, patterns[] = {0}, colours[] = {2};
  run([&] { shdeur(ids, patterns, colours, 1); });
  EXPECT_FALSE(warned()) << output_;
  EXPECT_EQ(st_->current_colour, colour);
  EXPECT_EQ(st_->shade_pattern, pattern);
  EXPECT_EQ(st_->legend_curve_count, 1);
  EXPECT_EQ(draws(), 12);  // 15 with 34 and 40 of its group, outlines only
  output_.clear();
  // All polygons with the first entry except the group's (the last match wins).
  map();
  const int ids2[] = {0, 15}, patterns2[] = {0, 0}, colours2[] = {3, 4};
  run([&] { shdeur(ids2, patterns2, colours2, 2); });
  close();
  int with3 = 0, with4 = 0;
  for (auto &s : segments()) (s.colour == 3 ? with3 : s.colour == 4 ? with4 : with3) += 1;
  EXPECT_EQ(with3, 4);
  EXPECT_EQ(with4, 12);
  output_.clear();
  map();
  run([&] { shdusa(ids, patterns, colours, 0); });
  EXPECT_TRUE(warning(2)) << output_;
  EXPECT_EQ(st_->legend_curve_count, 0);
  EXPECT_EQ(draws(), 0);
}
