// Map lines: the points curvmp visits in STRA, INTE and GREA mode (seen
// through a user projection that records them), great circles, thick curves
// and symbols, the cut at the visible cap, the guard against points without
// a plot position, gridmp's walks, and the map settings.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "axes/chart_fixture.h"
#include "maps/maps.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
double rad(double deg) { return deg * kPi / 180; }

struct LonLat {
  double lon, lat;
};
std::vector<LonLat> visited;

// The user projection of these tests: records the point and leaves it as
// plot offsets.
void record(double *x, double *y) { visited.push_back({*x, *y}); }

class MapLineTest : public ChartTest {
 protected:
  void recording_map() {
    open("GKSK", "lines.met");
    axspos(250, 1750);
    axslen(1500, 1500);
    setcbk(record, "MYPR");
    projct("MYPR");
    run([] { grafmp(-180, 180, -180, 60, -90, 90, -90, 30); });
    ASSERT_EQ(getlev(), 2);
    visited.clear();
  }
  // A map without axes or frame on a 1500 x 1500 rectangle.
  void bare_map(const char *file, const char *projection, double xa, double xe, double xorg, double xstep, double ya,
                double ye, double yorg, double ystep) {
    open("GKSK", file);
    axspos(250, 1750);
    axslen(1500, 1500);
    projct(projection);
    frame(0);
    setgrf("NONE", "NONE", "NONE", "NONE");
    run([&] { grafmp(xa, xe, xorg, xstep, ya, ye, yorg, ystep); });
  }
  std::vector<LonLat> curve(const char *mode, std::vector<double> lon, std::vector<double> lat) {
    mapmod(mode);
    visited.clear();
    run([&] { curvmp(lon.data(), lat.data(), static_cast<int>(lon.size())); });
    return visited;
  }
};

// Unit vector of a point.
void unit(double lon, double lat, double v[3]) {
  v[0] = std::cos(rad(lat)) * std::cos(rad(lon));
  v[1] = std::cos(rad(lat)) * std::sin(rad(lon));
  v[2] = std::sin(rad(lat));
}

}  // namespace

// STRA draws one segment; INTE one per degree of the longitude/latitude
// plane (one for points 0.9 degrees apart, ten for 10 degrees).
TEST_F(MapLineTest, StraightAndInterpolatedSegments) {
  recording_map();
  EXPECT_EQ(curve("STRA", {0, 40}, {0, 30}).size(), 2u);
  std::vector<LonLat> p = curve("INTE", {0, 10}, {0, 0});
  ASSERT_EQ(p.size(), 11u);
  for (int i = 0; i <= 10; ++i) EXPECT_NEAR(p[i].lon, i, 1e-12);
  EXPECT_EQ(curve("INTE", {0, 0.9}, {0, 0}).size(), 2u);
  // Points from the ends of the double range are not walked degree by degree
  // without end.
  EXPECT_LE(curve("INTE", {0, 1e300}, {0, 0}).size(), 100002u);
  close();
}

// GREA: the intermediate points between Paris and Tokyo lie on the great
// circle of the two cities within 1e-6 degrees, in order along it; close
// points are joined straight; from 170 to -170 the intermediate longitudes
// stay within 180 degrees of the start and the end keeps its own longitude.
TEST_F(MapLineTest, GreatCircles) {
  recording_map();
  const double lon1 = 2.35, lat1 = 48.86, lon2 = 139.69, lat2 = 35.68;
  std::vector<LonLat> p = curve("GREA", {lon1, lon2}, {lat1, lat2});
  double a[3], b[3], n[3];
  unit(lon1, lat1, a);
  unit(lon2, lat2, b);
  n[0] = a[1] * b[2] - a[2] * b[1];
  n[1] = a[2] * b[0] - a[0] * b[2];
  n[2] = a[0] * b[1] - a[1] * b[0];
  const double norm = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  const double arc = std::acos(a[0] * b[0] + a[1] * b[1] + a[2] * b[2]);
  const int m = static_cast<int>(arc / 0.01);
  ASSERT_EQ(p.size(), static_cast<size_t>(m));  // start, m - 2 between, end
  double last = 0;
  for (size_t i = 1; i + 1 < p.size(); ++i) {
    double v[3];
    unit(p[i].lon, p[i].lat, v);
    const double off = std::asin((v[0] * n[0] + v[1] * n[1] + v[2] * n[2]) / norm) * 180 / kPi;
    EXPECT_LT(std::fabs(off), 1e-6) << i;
    const double along = std::acos(std::min(1.0, a[0] * v[0] + a[1] * v[1] + a[2] * v[2]));
    EXPECT_GT(along, last);
    last = along;
  }
  EXPECT_EQ(p.back().lon, lon2);
  EXPECT_EQ(p.back().lat, lat2);

  EXPECT_EQ(curve("GREA", {10, 11}, {20, 20.5}).size(), 2u);  // less than 0.03 rad

  p = curve("GREA", {170, -170}, {0, 0});
  ASSERT_GT(p.size(), 10u);
  for (size_t i = 1; i + 1 < p.size(); ++i) {
    EXPECT_GT(p[i].lon, 170);
    EXPECT_LT(p[i].lon, 190);
  }
  EXPECT_EQ(p.back().lon, -170);
  close();
}

// Antipodal ends span no one great circle (sin D = 0): the line is
// interpolated instead of giving undefined points; nearly antipodal ends
// still follow a great circle.  Either way every point is defined and the
// line goes on in small steps from one end to the other.
TEST_F(MapLineTest, AntipodalEndsGiveNoUndefinedPoints) {
  recording_map();
  const double ends[][4] = {{0, 0, 180, 0}, {-30, 40, 150, -40}, {10, 30, -170, -30}, {0, 90, 0, -90}};
  for (const auto &e : ends) {
    std::vector<LonLat> p = curve("GREA", {e[0], e[2]}, {e[1], e[3]});
    ASSERT_GT(p.size(), 100u);
    EXPECT_EQ(p.front().lon, e[0]);
    EXPECT_EQ(p.back().lat, e[3]);
    for (size_t i = 1; i < p.size(); ++i) {
      ASSERT_TRUE(std::isfinite(p[i].lon) && std::isfinite(p[i].lat)) << i;
      double a[3], b[3];
      unit(p[i - 1].lon, p[i - 1].lat, a);
      unit(p[i].lon, p[i].lat, b);
      EXPECT_LT(std::acos(std::min(1.0, a[0] * b[0] + a[1] * b[1] + a[2] * b[2])), rad(2)) << i;
    }
  }
  close();
}

// Thick curves are drawn in trunc(thickness x unit factor + 0.5) passes;
// incmrk (-1) draws symbols only, 0 lines only; a curve interpolation other
// than LINE gives warning 14 per pass.
TEST_F(MapLineTest, PassesAndSymbols) {
  recording_map();
  const double lon[3] = {0, 1, 2}, lat[3] = {0, 0, 0};
  mapmod("STRA");
  const int passes = static_cast<int>(3 * st_->unit_factor + 0.5);
  thkcrv(3);
  visited.clear();
  run([&] { curvmp(lon, lat, 3); });
  EXPECT_EQ(visited.size(), 3u * passes);
  thkcrv(1);
  incmrk(-1);
  visited.clear();
  run([&] { curvmp(lon, lat, 3); });
  EXPECT_EQ(visited.size(), 3u);
  incmrk(0);
  polcrv("SPLI");
  output_.clear();
  visited.clear();
  run([&] { curvmp(lon, lat, 3); });
  EXPECT_EQ(visited.size(), 3u);
  EXPECT_EQ(count("Warning 14:"), 1) << output_;
  polcrv("LINE");
  output_.clear();
  run([&] { curvmp(lon, lat, 0); });
  EXPECT_EQ(count("Warning 2: Incorrect parameter in curvmp"), 1) << output_;
  close();
}

// On an azimuthal map a segment with both ends beyond mapsph's radius draws
// nothing; one whose end lies beyond it ends on the limit circle at the
// end's polar angle.
TEST_F(MapLineTest, SegmentsAreCutAtTheVisibleCap) {
  open("GKSK", "cap.met");
  axspos(250, 1750);
  axslen(1500, 1500);
  mapsph(60);
  projct("AZIM");
  frame(0);
  noclip();
  run([] { grafmp(-180, 180, -180, 60, -90, 90, -90, 30); });
  ASSERT_EQ(getlev(), 2);
  mapmod("STRA");
  const double lon1[2] = {70, 80}, lat1[2] = {0, 10};  // both beyond 60 degrees
  const double lon2[2] = {0, 90}, lat2[2] = {0, 0};    // from the centre eastwards
  run([&] {
    curvmp(lon1, lat1, 2);
    curvmp(lon2, lat2, 2);
  });
  close();
  std::vector<Seg> segs = segments();
  ASSERT_EQ(segs.size(), 1u);
  // The circle of 60 degrees has the radius of the axis circle: 749.5 units.
  EXPECT_NEAR(segs[0].x1, 1000, 0.6);
  EXPECT_NEAR(segs[0].y1, 1000, 0.6);
  EXPECT_NEAR(segs[0].x2, 1000 + 749.5, 0.6);
  EXPECT_NEAR(segs[0].y2, 1000, 0.6);
}

// Gnomonic maps: points 90 degrees or more from the centre are not mirrored
// onto the near side; a line towards them is cut at 85 degrees (here far
// beyond the map, so it leaves the map through its lower edge).  Points
// without a plot position (NaN data) break the line instead of reaching
// the device.
TEST_F(MapLineTest, NoMirroredOrUndefinedPoints) {
  bare_map("gnom.met", "GNOM", -40, 40, -40, 20, 10, 90, 10, 20);
  ASSERT_EQ(getlev(), 2);
  double cx, cy;
  pos2pt(0, 50, &cx, &cy);
  const double lon[2] = {0, 0}, lat[2] = {50, -60};
  mapmod("STRA");
  run([&] { curvmp(lon, lat, 2); });
  close();
  std::vector<Seg> segs = segments();
  ASSERT_FALSE(segs.empty());
  for (const Seg &s : segs) {
    EXPECT_GE(s.y1, cy - 0.6);
    EXPECT_GE(s.y2, cy - 0.6);
  }
  EXPECT_NEAR(segs.back().y2, 1750, 1.0);

  bare_map("nan.met", "MERC", -180, 180, -180, 60, -80, 80, -80, 20);
  const double x[5] = {0, 10, NAN, 30, 40}, y[5] = {0, 10, 20, 30, 40};
  mapmod("STRA");
  run([&] { curvmp(x, y, 5); });
  close();
  EXPECT_EQ(read_file("nan.met").find("nan"), std::string::npos);
  segs = segments();
  ASSERT_EQ(segs.size(), 2u);
  for (const Seg &s : segs) EXPECT_TRUE(std::isfinite(s.x1 + s.y1 + s.x2 + s.y2));
}

// gridmp walks by the size of the label step: a step given with the wrong
// sign (warning 50 from grafmp) draws the same grid instead of never ending;
// gridmp (0, 2) draws parallels only, at half the y label step from the first
// label both ways.
TEST_F(MapLineTest, GridWalks) {
  std::vector<Seg> expected;
  for (int sign : {1, -1}) {
    bare_map("grid.met", "MERC", -180, 180, -120, sign * 60.0, -85, 85, -60, sign * 40.0);
    ASSERT_EQ(getlev(), 2);
    run([] { gridmp(1, 1); });
    close();
    if (sign == 1) {
      expected = segments();
      // Meridians -120 .. 120 (those at +-180 lie beyond the axis), parallels
      // -60 .. 60.
      EXPECT_EQ(expected.size(), 5u + 4u);
    } else {
      EXPECT_NE(output_.find("Warning 50:"), std::string::npos) << output_;
      std::vector<Seg> got = segments();
      EXPECT_EQ(got.size(), expected.size());
    }
  }
  bare_map("half.met", "MERC", -180, 180, -120, 60, -85, 85, -60, 40);
  run([] { gridmp(0, 2); });
  close();
  std::vector<Seg> segs = segments();
  ASSERT_EQ(segs.size(), 9u);  // -60, -40, ..., 80, then -80
  for (const Seg &s : segs) EXPECT_EQ(s.y1, s.y2);
}

// The map settings: keyword lists, BOTH stored as ALL, storing at level 0
// with warning 3, and paths of at most 255 characters (a longer one is
// refused with warning 2 instead of being cut into another name).
TEST_F(MapLineTest, MapSettings) {
  output_ += capture_stdout([] { mapbas("GSHH"); });
  GlobalState *st = current_global_state();
  ASSERT_NE(st, nullptr);
  EXPECT_EQ(st->map_base, 3);
  EXPECT_NE(output_.find("Warning 3: Incorrect level in mapbas"), std::string::npos) << output_;
  struct Case {
    std::function<void()> call;
    int *field;
    int want;
  } cases[] = {
      {[] { maplev("BOTH"); }, &st->map_level, 0},     {[] { maplev("RIVE"); }, &st->map_level, 4},
      {[] { maplev("LAKE"); }, &st->map_level, 2},     {[] { mapmod("GREA"); }, &st->map_line_mode, 2},
      {[] { maplab("BOTH", "LATI"); }, &st->map_latitude_labels, 3},
      {[] { maplab("LEFT", "XXXX"); }, &st->map_latitude_labels, 3},
      {[] { mapopt("AUTO", "XAXI"); }, &st->map_axis_option, 1},
      {[] { mapopt("BOTH", "WORL"); }, &st->map_world_option, 2},
      {[] { mapopt("XXXX", "WORL"); }, &st->map_world_option, 2},
      {[] { mapfil("coast.dat", "MAPG"); }, &st->map_file_type, 2},
      {[] { mapfil("other.dat", "XXXX"); }, &st->map_file_type, 2},
  };
  for (const Case &c : cases) {
    capture_stdout(c.call);
    EXPECT_EQ(*c.field, c.want);
  }
  EXPECT_STREQ(st->map_file_path, "coast.dat");

  const std::string longest(255, 'd'), too_long(256, 'd');
  capture_stdout([&] { mapdir(longest.c_str()); });
  EXPECT_EQ(st->map_directory, longest);
  EXPECT_EQ(st->map_directory_set, 1);
  st->map_directory_set = 0;
  std::string out = capture_stdout([&] {
    mapdir(too_long.c_str());
    mapfil(too_long.c_str(), "GSHH");
  });
  EXPECT_EQ(st->map_directory_set, 0);
  EXPECT_EQ(st->map_directory, longest);
  EXPECT_EQ(st->map_file_type, 2);
  EXPECT_STREQ(st->map_file_path, "coast.dat");
  EXPECT_EQ(count_occurrences(out, "Warning 2:"), 2) << out;
}
