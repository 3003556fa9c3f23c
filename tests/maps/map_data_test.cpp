// The map files and their readers (fixtures written here), the polygon
// classification and clipping, and world and shdmap checked against
// independent references: a Python reader of the committed files, Pillow
// fills and PROJ projections.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <set>
#include <sys/stat.h>
#include <string>
#include <vector>

#include "axes/chart_fixture.h"
#include "maps/map_files.h"
#include "maps/map_shading.h"
#include "maps/maps.h"

namespace {

// The committed map data and the Python reader come from the source tree, while fixtures and drawn
// files use relative names and land in the working directory.
const std::string kMapData = KELVOR_SOURCE_DIR "/data/map";
const std::string kReference = KELVOR_SOURCE_DIR "/tests/maps/map_reference.py";

// The temporary stream is destroyed at the end of the statement, which flushes and closes the
// file, so a caller can open it for reading straight away.
void write_bytes(const std::string &path, const std::vector<uint8_t> &bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char *>(bytes.data()), bytes.size());
}
// Appends v with its highest byte first, as the GSHHS fixtures need. The cast to unsigned comes
// before the shift so that negative values give their two's complement bytes: -1 becomes four
// bytes of 0xFF.
void put_be(std::vector<uint8_t> &b, int32_t v) {
  for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> s));
}
// The same with the lowest byte first, for the values of the map .dat fixtures.
void put_le(std::vector<uint8_t> &b, int32_t v) {
  for (int s = 0; s <= 24; s += 8) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> s));
}
// A GSHHS polygon of the given layout version with points in degrees.
void gshhs_polygon(std::vector<uint8_t> &b, int id, int level, int version,
                   const std::vector<std::pair<double, double>> &pts, int n = INT32_MIN, double north = 10) {
  put_be(b, id);
  // INT32_MIN stands for "use the real number of points"; any other n is written as it is, so a
  // header can claim more points than follow, or a negative count.
  put_be(b, n == INT32_MIN ? static_cast<int>(pts.size()) : n);
  // The level takes the low byte and the version the bits above it: level 2 in version 7 gives 2 +
  // 7 * 256 = 1794.
  put_be(b, level | version << 8);
  for (int i = 0; i < 3; ++i) put_be(b, 0);
  put_be(b, static_cast<int32_t>(north * 1e6));
  put_be(b, 0);
  // Version 0 headers carry 4 more bytes, versions from 7 on carry 12, and those between carry
  // none. The filler is not zero, so a reader that skips the wrong number of bytes gets
  // coordinates that miss the expected ones.
  const int extension = version == 0 ? 4 : version >= 7 ? 12 : 0;
  for (int i = 0; i < extension; ++i) b.push_back(0xAB);
  for (auto &p : pts) {
    // Coordinates are stored as whole millionths of a degree, longitude first; rounding keeps a
    // product just below an integer from losing a unit.
    put_be(b, static_cast<int32_t>(std::lround(p.first * 1e6)));
    put_be(b, static_cast<int32_t>(std::lround(p.second * 1e6)));
  }
}

struct Event {
  bool point;
  double lon, lat;
  int id;
};

// Writes the values to m.dat, overwriting that of an earlier call, and returns the reader's events
// in order. The callback returns true each time and drops the last argument, so neither an early
// stop nor that flag is tested here.
std::vector<Event> stream(GlobalState *st, const std::vector<int32_t> &values) {
  std::vector<uint8_t> b;
  for (int32_t v : values) put_le(b, v);
  write_bytes("m.dat", b);
  FILE *f = std::fopen("m.dat", "rb");
  std::vector<Event> out;
  stream_map_dat(st, f, [&](MapDatEvent e, double lon, double lat, int id, bool) {
    out.push_back({e == MapDatEvent::Point, lon, lat, id});
    return true;
  });
  std::fclose(f);
  return out;
}

class MapDataTest : public ChartTest {
 protected:
  // A map in PDF over the whole world; control points "lon lat x y" in PDF
  // points for the reference's mapping.
  // A pole map is a wide stereographic one centred on the north pole.
  void world_map(const char *file, const char *proj, bool pole = false) {
    // The document stays open on return: the caller draws on the map and then calls close() before
    // the file is compared.
    open("PDF", file);
    setenv("KELVOR", KELVOR_SOURCE_DIR "/data", 1);
    axspos(300, 1600);
    axslen(1500, 1100);
    if (pole) mappol(0, 90);
    nograf();
    projct(proj);
    run([&] { grafmp(-180, 180, -180, 90, -90, 90, -90, 30); });
    std::ofstream c("control.txt");
    // Both loops step through exactly representable values. A world map gives 7 longitudes by 7
    // latitudes, 49 control points; a pole map keeps only latitudes 15, 40 and 65, which makes 21.
    // The stream closes when the function returns, so control.txt is complete before the reference
    // script runs.
    for (double lon = -150; lon <= 150; lon += 50)
      for (double lat = pole ? 15 : -75; lat <= 75; lat += 25) {
        double x, y;
        pos2pt(lon, lat, &x, &y);
        c << lon << ' ' << lat << ' ' << pt_x(x) << ' ' << pt_y(y) << '\n';
      }
  }
  // Runs the script with the map directory as its last argument. A failing exit status is recorded
  // without ending the test, and the output is returned for the caller to parse.
  std::string reference(const std::string &args) {
    std::string out;
    EXPECT_EQ(run_command("/usr/bin/python3 " + kReference + " " + args + " " + kMapData, &out), 0) << out;
    return out;
  }
};

}  // namespace

TEST(MapFiles, CommittedFilesParseByTheirLayout) {
  std::string out;
  ASSERT_EQ(run_command("/usr/bin/python3 " + kReference + " files " + kMapData, &out), 0) << out;
  long total = 0;
  for (int n = 0; n <= 8; ++n) {
    // Opening at the end makes tellg() the file's size, so the sum can be held against the limit
    // of 2 MiB.
    std::ifstream f(kMapData + "/map" + std::to_string(n) + ".dat", std::ios::binary | std::ios::ate);
    total += f.tellg();
  }
  EXPECT_LT(total, 2L * 1024 * 1024);
}

TEST_F(MapDataTest, MapDatPairsIdentifiersAndEnd) {
  open("PDF", "x.pdf");
  // A pair continues across -1000; the value before a terminator names the
  // next polygon; a lone first slot never becomes a point; -9000 ends all.
  std::vector<int32_t> v = {185000, -1000, 95000, 185000, 95000, 12000, -1, 10000, 20000, 7000, -5,
                            1000,   2000,  -9000, 1,      2,     3,     4,  5,     6,     7,    8};
  const auto e = stream(st_, v);
  // The 22 values make one full block of 20 and a rest of 2. Longitudes are stored as (lon + 180)
  // * 1000 and latitudes as (lat + 90) * 1000, so 185000 and 95000 give 5 and 5, and 10000 and
  // 20000 give -170 and -70. An identifier is in thousands too: 12000 before -1 is polygon 12.
  ASSERT_EQ(e.size(), 7u);
  EXPECT_TRUE(e[0].point && e[0].lon == 5 && e[0].lat == 5);
  EXPECT_TRUE(e[1].point);
  EXPECT_TRUE(!e[2].point && e[2].id == 12);
  EXPECT_TRUE(e[3].point && e[3].lon == -170 && e[3].lat == -70);
  EXPECT_TRUE(!e[4].point && e[4].id == 7);
  EXPECT_TRUE(e[5].point && e[5].lon == -179 && e[5].lat == -88);
  EXPECT_TRUE(!e[6].point);  // -9000: nothing after it is read
  // A final block of fewer than 20 values is never examined.
  EXPECT_TRUE(stream(st_, {185000, 95000, -9000}).empty());
  close();
}

TEST_F(MapDataTest, GshhsVersionsLongitudesAndShortFiles) {
  open("PDF", "x.pdf");
  struct Case {
    // The versions lie on both sides of each change in header length: 4 extra bytes, none, 12 and
    // 12.
    int version;
  } cases[] = {{0}, {6}, {7}, {9}};
  for (auto c : cases) {
    std::vector<uint8_t> b;
    gshhs_polygon(b, 1, 1, c.version, {{350, 10}, {180, -20}});
    gshhs_polygon(b, 2, 2, c.version, {{1, 2}});
    write_bytes("g.b", b);
    FILE *f = std::fopen("g.b", "rb");
    GshhsHeader h;
    double lon, lat;
    ASSERT_EQ(read_gshhs_header(st_, f, &h), 1) << c.version;
    EXPECT_EQ(h.n, 2);
    EXPECT_EQ(h.version, c.version);
    ASSERT_TRUE(read_gshhs_point(st_, f, &lon, &lat));
    // Longitudes above 180 come back west of Greenwich, 350 as -10, while 180 itself keeps its
    // sign.
    EXPECT_NEAR(lon, -10, 1e-9);
    ASSERT_TRUE(read_gshhs_point(st_, f, &lon, &lat));
    EXPECT_NEAR(lon, 180, 1e-9);
    // This header is found only if the first one's extension and both points were consumed to the
    // exact byte.
    ASSERT_EQ(read_gshhs_header(st_, f, &h), 1);
    EXPECT_EQ(h.level, 2);
    ASSERT_TRUE(read_gshhs_point(st_, f, &lon, &lat));
    EXPECT_EQ(read_gshhs_header(st_, f, &h), 0);  // the normal end
    std::fclose(f);
  }
  EXPECT_FALSE(warned()) << output_;
  // A header claiming far more points than the file holds, a truncated last
  // pair and a negative count: read errors, nothing read beyond the file.
  struct Bad {
    int n;
    int bytes_cut;
  } bad[] = {{2000000000, 0}, {3, 4}, {-5, 0}};
  for (auto c : bad) {
    std::vector<uint8_t> b;
    gshhs_polygon(b, 1, 1, 7, {{1, 1}, {2, 2}, {3, 3}}, c.n);
    // Cutting 4 bytes removes the last latitude and leaves the third longitude without its
    // partner.
    b.resize(b.size() - c.bytes_cut);
    write_bytes("g.b", b);
    // Without this the warning from the previous case would satisfy the check below.
    output_.clear();
    FILE *f = std::fopen("g.b", "rb");
    GshhsHeader h;
    int read = 0;
    double lon, lat;
    run([&] {
      if (read_gshhs_header(st_, f, &h) == 1)
        while (read < h.n && read_gshhs_point(st_, f, &lon, &lat)) ++read;
    });
    std::fclose(f);
    EXPECT_NE(output_.find("Warning 119"), std::string::npos) << c.n << output_;
    EXPECT_LE(read, 3);
  }
  close();
}

TEST(MapFiles, MapgLines) {
  std::ofstream("p.txt") << "10.5 47.25\n   -3.0\t51.5\n\n# pen up\n" << std::string(200, '1') << "\n";
  FILE *f = std::fopen("p.txt", "r");
  double lon, lat;
  ASSERT_EQ(read_mapg_line(f, &lon, &lat), 2);
  EXPECT_TRUE(lon == 10.5 && lat == 47.25);
  ASSERT_EQ(read_mapg_line(f, &lon, &lat), 2);
  EXPECT_TRUE(lon == -3.0 && lat == 51.5);
  // An empty line counts as a point at 0 0, not as a break; the line with text instead of numbers
  // is the one that returns 1.
  ASSERT_EQ(read_mapg_line(f, &lon, &lat), 2);
  EXPECT_TRUE(lon == 0 && lat == 0);
  EXPECT_EQ(read_mapg_line(f, &lon, &lat), 1);
  EXPECT_EQ(read_mapg_line(f, &lon, &lat), 2);  // a long line is read in pieces
  EXPECT_EQ(read_mapg_line(f, &lon, &lat), 2);
  EXPECT_EQ(read_mapg_line(f, &lon, &lat), 0);
  std::fclose(f);
}

TEST_F(MapDataTest, MapFilePathsAndOverlongPaths) {
  open("PDF", "x.pdf");
  mkdir("d", 0755);
  // One file for each number opened below: 1 is map1.dat, 21 the GSHHS file, and 22 the rivers
  // file once maplev has chosen RIVE. Their content does not matter, as they are only opened.
  for (const char *name : {"d/map1.dat", "d/gshhs_l.b", "d/wdb_rivers_i.b"}) std::ofstream(name) << "x";
  mapdir("d");
  for (int number : {1, 21}) {
    FILE *f = open_map_file(st_, number);
    EXPECT_NE(f, nullptr) << number;
    if (f) std::fclose(f);
  }
  maplev("RIVE");
  FILE *f = open_map_file(st_, 22);
  EXPECT_NE(f, nullptr);
  if (f) std::fclose(f);
  EXPECT_FALSE(warned()) << output_;
  // A directory of 250 characters gives a path over 255: refused whole with
  // warning 36 naming it, never a cut path opened.
  const std::string dir(250, 'q');
  mapdir(dir.c_str());
  run([&] { EXPECT_EQ(open_map_file(st_, 1), nullptr); });
  EXPECT_NE(output_.find("(" + dir.substr(0, 40)), std::string::npos) << output_;
  EXPECT_NE(output_.find("Warning 36"), std::string::npos);
  close();
}

TEST(MapClassify, WindowCapAndClip) {
  struct Case {
    std::vector<double> x, y;
    // 1 means that all points lie beyond the same side, -1 that they lie beyond opposite sides
    // with none inside, and 0 that the polygon has a point in the window or is empty. A point on
    // the border counts as inside.
    int expected;
  } cases[] = {
      {{-20, -15, -12}, {0, 5, 0}, 1},   // all west of xa
      {{-20, 200, -15}, {0, 5, 0}, -1},  // beyond both sides, none between
      {{-10, 0, 5}, {0, 5, 0}, 0},       // a point on xa
      {{0, 5, 2}, {95, 96, 97}, 1},      // above
      {{}, {}, 0},
  };
  for (auto &c : cases)
    EXPECT_EQ(classify_polygon_window(c.x.data(), c.y.data(), static_cast<int>(c.x.size()), -10, 10, -90, 90),
              c.expected);
}

TEST_F(MapDataTest, ClippingSubdividesTheCutEdgeAndCapClassifies) {
  open("PDF", "x.pdf");
  projct("MOLL");
  run([] { grafmp(-180, 180, -180, 90, -90, 90, -90, 30); });
  // A rectangle 10 degrees wide whose middle is the map's western limit, so the clip has to
  // replace its western half by an edge along -180.
  std::vector<double> x = {-185, -175, -175, -185}, y = {0, 0, 10, 10};
  ASSERT_EQ(map_clip_polygon(st_, x, y), 0);
  // The set merges repeated points, such as the closing one, so it counts distinct latitudes: 10 /
  // 0.2 = 50 steps have 51 ends. The exact comparison with -180 requires cut points to lie on the
  // limit itself, without rounding error.
  std::set<double> on_edge;
  for (size_t i = 0; i < x.size(); ++i)
    if (x[i] == -180) on_edge.insert(y[i]);
  EXPECT_EQ(on_edge.size(), 51u);  // 10 degrees along xa in steps of 0.2
  EXPECT_TRUE(x.front() == x.back() && y.front() == y.back());
  for (double v : x) EXPECT_GE(v, -180);
  std::vector<double> gone_x = {-200, -190, -195}, gone_y = {0, 0, 5};
  EXPECT_EQ(map_clip_polygon(st_, gone_x, gone_y), 1);
  endgrf();
  projct("ORTH");
  run([] { grafmp(-180, 180, -180, 90, -90, 90, -90, 30); });
  ASSERT_EQ(st_->map_nonrectangular, 1);
  const double far_x[] = {170, 175, 178}, far_y[] = {0, 5, 0}, near_x[] = {0, 5, 170}, near_y[] = {0, 5, 0};
  // 1 stands for a polygon wholly beyond the visible cap and 2 for one that is partly beyond it.
  // The last call leaves out the far third point, and the result drops to 0.
  EXPECT_EQ(classify_polygon_cap(st_, far_x, far_y, 3), 1);
  EXPECT_EQ(classify_polygon_cap(st_, near_x, near_y, 3), 2);
  EXPECT_EQ(classify_polygon_cap(st_, near_x, near_y, 2), 0);
  close();
}

TEST_F(MapDataTest, WrapCopies) {
  open("PDF", "x.pdf");
  struct Case {
    const char *proj;
    double xa, xe, ya, ye;
    int lon, lat;
    // The shift in degrees of the first copy. An axis from 200 to 300 needs one copy moved by 360,
    // which takes -160 .. -60 there; 0 to 360 needs a second copy as well. A latitude axis
    // reaching 100, past the pole, doubles the latitude copies.
    double first_shift;
  } cases[] = {
      {"CYLI", -180, 180, -90, 90, 1, 1, 0},  {"CYLI", 0, 360, -90, 90, 2, 1, 360},
      {"MOLL", 0, 360, -90, 90, 2, 1, 360},   {"CONI", 0, 360, 0, 80, 1, 1, 0},
      {"CYLI", 200, 300, -90, 90, 1, 1, 360}, {"CYLI", -180, 180, -90, 100, 1, 2, 0},
  };
  for (auto &c : cases) {
    projct(c.proj);
    // The limits are set directly in the state, without grafmp, so the copies follow from the
    // projection and these four numbers.
    st_->axis_scaling[0][0] = c.xa;
    st_->axis_scaling[0][1] = c.xe;
    st_->axis_scaling[1][0] = c.ya;
    st_->axis_scaling[1][1] = c.ye;
    MapCopies m;
    map_wrap_copies(st_, &m);
    EXPECT_EQ(m.lon_count, c.lon) << c.proj << c.xa;
    EXPECT_EQ(m.lat_count, c.lat) << c.proj << c.xa;
    if (m.lon_count > 0) EXPECT_EQ(m.lon_shift[0], c.first_shift);
  }
  close();
}

TEST_F(MapDataTest, LandAgainstPillowAndSeaItsComplement) {
  for (const char *item : {"LAND", "SEA"}) {
    world_map(item[0] == 'L' ? "land.pdf" : "sea.pdf", "CYLI");
    run([&] { shdmap(item); });
    // The document has to be closed before the reference script reads the file.
    close();
    EXPECT_EQ(count("<<<< Warning"), 0) << output_;
    const double iou = std::stod(reference(std::string(item[0] == 'L' ? "land " : "sea ") + file_ +
                                           " control.txt 100 linear"));
    EXPECT_GE(iou, 0.9) << item;
    std::printf("%s IoU %.4f\n", item, iou);
    // The warning count of the next round must cover its own map only.
    output_.clear();
  }
}

TEST_F(MapDataTest, WorldAgainstProj) {
  struct Case {
    const char *proj, *file, *proj_string;
    // The pole map is centred by mappol(0, 90), which matches lat_0=90 in its PROJ string.
    bool pole;
  } cases[] = {{"AITO", "aito.pdf", "+proj=aitoff", false}, {"STER", "ster.pdf", "+proj=stere +lat_0=90", true}};
  for (auto &c : cases) {
    world_map(c.file, c.proj, c.pole);
    run([] { world(); });
    close();
    EXPECT_EQ(count("<<<< Warning"), 0) << output_;
    double ours, theirs;
    // The quotes keep a PROJ string with a space in it as one shell argument. Asserting that two
    // numbers were parsed keeps unset values out of the comparisons below.
    ASSERT_EQ(std::sscanf(reference(std::string("lines ") + c.file + " control.txt 150 '" + c.proj_string + "'").c_str(),
                          "%lf %lf", &ours, &theirs),
              2);
    std::printf("%s near-overlap %.4f %.4f\n", c.proj, ours, theirs);
    EXPECT_GE(ours, 0.9) << c.proj;
    EXPECT_GE(theirs, 0.9) << c.proj;
    output_.clear();
  }
}
