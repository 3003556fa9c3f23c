// Map projections against PROJ on the unit sphere, the exact values of the
// projections' special cases, the map scaling of grafmp and the checks of
// its ranges and of projct, mappol, mapref and mapsph.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "axes/chart_fixture.h"
#include "maps/maps.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
double rad(double deg) { return deg * kPi / 180; }

// Angular distance in degrees between two points on the sphere.
double arc_degrees(double lon1, double lat1, double lon2, double lat2) {
  const double c = std::sin(rad(lat1)) * std::sin(rad(lat2)) +
                   std::cos(rad(lat1)) * std::cos(rad(lat2)) * std::cos(rad(lon1 - lon2));
  return std::acos(std::max(-1.0, std::min(1.0, c))) * 180 / kPi;
}

class MapTest : public ChartTest {
 protected:
  // A map of 1500 plot units high on the square page.
  void map(const char *projection, double xa, double xe, double xstep, double ya, double ye, double ystep) {
    axspos(250, 1750);
    axslen(1500, 1500);
    run([&] {
      projct(projection);
      grafmp(xa, xe, xa, xstep, ya, ye, ya, ystep);
    });
    ASSERT_EQ(getlev(), 2) << output_;
  }
};

struct Reference {
  const char *projection;
  double xa, xe, ya, ye;
  double centre_lon, centre_lat;  // mappol, for wide azimuthal maps
  const char *proj;                // PROJ's definition on the unit sphere
  double max_arc;                  // points at most this far from the centre (azimuthal)
};

// Each projection with the centre and parallels that grafmp chooses: the
// central meridian of the range, standard parallels at a quarter and three
// quarters of a conic range, the centre of a narrow azimuthal range, the
// mappol centre of a wide one.
const Reference kReferences[] = {
    {"MERC", -180, 180, -80, 80, 0, 0, "+proj=merc +lon_0=0", 0},
    {"EQUA", -60, 120, -90, 90, 0, 0, "+proj=cea +lon_0=30", 0},
    {"AITO", -180, 180, -90, 90, 0, 0, "+proj=aitoff +lon_0=0", 0},
    {"HAMM", -180, 180, -90, 90, 0, 0, "+proj=hammer +lon_0=0", 0},
    {"WINK", -180, 180, -90, 90, 0, 0, "+proj=wintri +lat_1=40 +lon_0=0", 0},
    {"SANS", -90, 270, -90, 90, 0, 0, "+proj=sinu +lon_0=90", 0},
    {"CONF", -30, 90, 20, 70, 0, 0, "+proj=lcc +lat_1=32.5 +lat_2=57.5 +lon_0=30", 0},
    {"CONF", -30, 90, -70, -20, 0, 0, "+proj=lcc +lat_1=-32.5 +lat_2=-57.5 +lon_0=30", 0},
    {"CONI", 0, 100, 30, 70, 0, 0, "+proj=eqdc +lat_1=40 +lat_2=60 +lon_0=50", 0},
    {"GNOM", -40, 40, 10, 90, 0, 0, "+proj=gnom +lon_0=0 +lat_0=50", 60},
    {"ORTH", -40, 40, 10, 90, 0, 0, "+proj=ortho +lon_0=0 +lat_0=50", 85},
    {"STER", -180, 180, -90, 90, 20, 30, "+proj=stere +lon_0=20 +lat_0=30", 85},
    {"AZIM", -180, 180, -90, 90, -100, -40, "+proj=aeqd +lon_0=-100 +lat_0=-40", 85},
    {"LAMB", -180, 180, -90, 90, 60, 70, "+proj=laea +lon_0=60 +lat_0=70", 85},
    {"STER", -120, 0, -80, 0, 0, 0, "+proj=stere +lon_0=-60 +lat_0=-40", 85},
};

// PROJ's points (unit sphere) of the longitudes and latitudes.
void proj_points(const std::string &definition, const std::vector<double> &lons, const std::vector<double> &lats,
                 std::vector<double> *X, std::vector<double> *Y) {
  std::ostringstream input;
  input.precision(17);
  for (size_t i = 0; i < lons.size(); ++i) input << lons[i] << ' ' << lats[i] << '\n';
  write_file("points.txt", input.str());
  std::string out;
  ASSERT_EQ(run_command("proj " + definition + " +R=1 -f %.15f < points.txt", &out), 0) << out;
  std::istringstream lines(out);
  double a, b;
  while (lines >> a >> b) {
    X->push_back(a);
    Y->push_back(b);
  }
  ASSERT_EQ(X->size(), lons.size()) << out;
}

// The largest distance of the plot points from PROJ's after one fitted
// scale and shift (y flipped), by least squares for x = s X + tx,
// y = -s Y + ty; the scale in *scale.
double worst_after_fit(const std::vector<double> &xs, const std::vector<double> &ys, const std::vector<double> &X,
                       const std::vector<double> &Y, double *scale) {
  const size_t n = xs.size();
  double mX = 0, mY = 0, mx = 0, my = 0;
  for (size_t i = 0; i < n; ++i) mX += X[i] / n, mY += Y[i] / n, mx += xs[i] / n, my += ys[i] / n;
  double num = 0, den = 0;
  for (size_t i = 0; i < n; ++i) {
    num += (X[i] - mX) * (xs[i] - mx) - (Y[i] - mY) * (ys[i] - my);
    den += (X[i] - mX) * (X[i] - mX) + (Y[i] - mY) * (Y[i] - mY);
  }
  const double s = num / den, tx = mx - s * mX, ty = my + s * mY;
  *scale = s;
  double worst = 0;
  for (size_t i = 0; i < n; ++i) worst = std::max(worst, std::hypot(s * X[i] + tx - xs[i], -s * Y[i] + ty - ys[i]));
  return worst;
}

}  // namespace

// The plot points of 100 random points per map (pos2pt) agree with PROJ's
// after one fitted scale and shift (y flipped), within 0.5 plot units on a
// map 1500 units high.
TEST_F(MapTest, ProjectionsAgreeWithProj) {
  std::mt19937 random(33);
  for (const Reference &r : kReferences) {
    SCOPED_TRACE(std::string(r.projection) + " " + r.proj);
    open("GKSK", "map.met");
    if (r.max_arc > 0 && r.ye - r.ya > 90) mappol(r.centre_lon, r.centre_lat);
    map(r.projection, r.xa, r.xe, 30, r.ya, r.ye, 10);
    const double lon0 = st_->map_centre_longitude, lat0 = st_->map_centre_latitude;
    std::uniform_real_distribution<double> lon(r.xa, r.xe), lat(r.ya, r.ye);
    std::vector<double> lons, lats, xs, ys;
    while (lons.size() < 100) {
      const double u = lon(random), v = lat(random);
      if (r.max_arc > 0 && arc_degrees(u, v, lon0, lat0) > r.max_arc) continue;
      double xp, yp;
      pos2pt(u, v, &xp, &yp);
      lons.push_back(u);
      lats.push_back(v);
      xs.push_back(xp);
      ys.push_back(yp);
    }
    close();
    std::vector<double> X, Y;
    proj_points(r.proj, lons, lats, &X, &Y);
    if (HasFatalFailure()) return;
    double s;
    EXPECT_LT(worst_after_fit(xs, ys, X, Y, &s), 0.5);
    EXPECT_GT(s, 100);
  }
}

// Mollweide, the Albers equal-area conic (two parallels at a quarter and
// three quarters of the range; one parallel of mapref is the cone through it
// and the pole) and UTM's transverse Mercator about the meridian of the
// zone that holds the map's centre agree with PROJ's on a grid of points
// within 1e-6 of the map's width.
TEST_F(MapTest, MollweideAlbersAndUtmAgreeWithProj) {
  struct Named {
    const char *projection;
    double xa, xe, ya, ye;
    double parallel;  // mapref (p, p) when not 0
    const char *proj;
  };
  const Named cases[] = {
      {"MOLL", -180, 180, -90, 90, 0, "+proj=moll +lon_0=0"},
      {"MOLL", -60, 120, -70, 30, 0, "+proj=moll +lon_0=30"},
      {"ALBE", -30, 90, 20, 70, 0, "+proj=aea +lat_1=32.5 +lat_2=57.5 +lon_0=30"},
      {"ALBE", -100, 20, -70, -10, 0, "+proj=aea +lat_1=-25 +lat_2=-55 +lon_0=-40"},
      {"ALBE", -20, 20, 30, 50, 40, "+proj=aea +lat_1=40 +lat_2=90 +lon_0=0"},
      {"UTM ", 6, 12, 40, 60, 0, "+proj=tmerc +lon_0=9"},
      {"UTM ", 0, 10, -80, 80, 0, "+proj=tmerc +lon_0=3"},
      {"UTM ", 160, 196, -30, 30, 0, "+proj=tmerc +lon_0=177"},
  };
  for (const Named &c : cases) {
    SCOPED_TRACE(std::string(c.projection) + " " + c.proj);
    open("GKSK", "map.met");
    if (c.parallel != 0) mapref(c.parallel, c.parallel);
    map(c.projection, c.xa, c.xe, 10, c.ya, c.ye, 10);
    std::vector<double> lons, lats, xs, ys;
    for (int i = 0; i <= 12; ++i)
      for (int j = 0; j <= 8; ++j) {
        lons.push_back(c.xa + i * (c.xe - c.xa) / 12);
        // Off the poles themselves, where PROJ's Mollweide stops its
        // iteration early (x of 1.8e-5 at latitude 90).
        lats.push_back(c.ya + (j + 0.5) * (c.ye - c.ya) / 9);
        double xp, yp;
        pos2pt(lons.back(), lats.back(), &xp, &yp);
        xs.push_back(xp);
        ys.push_back(yp);
      }
    close();
    std::vector<double> X, Y;
    proj_points(c.proj, lons, lats, &X, &Y);
    if (HasFatalFailure()) return;
    const double width = *std::max_element(xs.begin(), xs.end()) - *std::min_element(xs.begin(), xs.end());
    double s;
    EXPECT_LT(worst_after_fit(xs, ys, X, Y, &s) / width, 1e-6);
  }
}

// The special cases of the projections, as exact values.
TEST_F(MapTest, SpecialCasesOfTheProjections) {
  open("GKSK", "map.met");
  const double d = st_->deg_to_rad_factor;
  struct Case {
    const char *what;
    double got, want;
  };
  std::vector<Case> cases;
  auto cylindrical = [&](double lat) {
    double x = 0, y = lat;
    project_cylindrical(st_, &x, &y);
    return y;
  };
  st_->map_projection = 1;  // MERC: the poles as the single-precision 89.99
  cases.push_back({"MERC 90", cylindrical(90), std::log(std::tan(d * (45 + 89.98999786376953 / 2)))});
  cases.push_back({"MERC -90", cylindrical(-90), std::log(std::tan(d * (45 - 89.98999786376953 / 2)))});
  cases.push_back({"MERC 89.999", cylindrical(89.999), std::log(std::tan(d * (45 + 89.999 / 2)))});
  st_->map_projection = 31;  // ORTH beyond 90 degrees from the centre
  cases.push_back({"ORTH 100", azimuthal_radius(st_, 100 * d), 2 - std::sin(100 * d)});
  cases.push_back({"ORTH 60", azimuthal_radius(st_, 60 * d), std::sin(60 * d)});
  st_->map_projection = 30;  // GNOM is held at 85 degrees
  cases.push_back({"GNOM 120", azimuthal_radius(st_, 120 * d), std::tan(85 * d)});
  st_->map_projection = 0;
  cases.push_back({"CYLI radius", azimuthal_radius(st_, 1.0), 0.0});
  // Both ends on the limit of the cap: nothing to cut.
  st_->map_projection = 32;
  double c1 = st_->map_visible_radius, c2 = st_->map_visible_radius;
  cases.push_back({"cap on limit", static_cast<double>(clip_to_visible_cap(st_, &c1, &c2)), 0.0});
  c1 = 0.5, c2 = 2.0;
  cases.push_back({"cap cut", static_cast<double>(clip_to_visible_cap(st_, &c1, &c2)), 1.0});
  cases.push_back({"cap cut end", c2, st_->map_visible_radius});
  c1 = 1.8, c2 = 2.0;
  cases.push_back({"cap beyond", static_cast<double>(clip_to_visible_cap(st_, &c1, &c2)), -1.0});
  close();

  // One standard parallel: the one-parallel constants.
  for (const char *projection : {"CONF", "ALBE"}) {
    open("GKSK", "map.met");
    mapref(40, 40);
    map(projection, -20, 20, 10, 30, 50, 10);
    double x = 10, y = 40;
    project_conic(st_, &x, &y);
    EXPECT_EQ(st_->map_parallel_mode, 1);
    if (projection[0] == 'C') {
      cases.push_back({"CONF n", st_->conic_n_equidistant, std::cos(50 * d)});
      cases.push_back({"CONF angle", x, 10 * d * std::cos(50 * d)});
    } else {
      cases.push_back({"ALBE n", st_->conic_n_albers, std::cos(25 * d) * std::cos(25 * d)});
      cases.push_back({"ALBE angle", x, 10 * d * std::cos(25 * d) * std::cos(25 * d)});
    }
    close();
  }
  for (const Case &c : cases) EXPECT_NEAR(c.got, c.want, 1e-12 * std::max(1.0, std::fabs(c.want))) << c.what;
}

// grafmp's scaling: conic parallels and the southern cone, the centre of
// azimuthal maps, the polar orientation, the scale of wide gnomonic maps.
TEST_F(MapTest, MapScaling) {
  open("GKSK", "map.met");
  const double d = st_->deg_to_rad_factor;
  map("CONF", -30, 30, 10, 20, 60, 10);
  EXPECT_NEAR(st_->map_standard_parallel_1, 60 * d, 1e-12);  // colatitude of 30
  EXPECT_NEAR(st_->map_standard_parallel_2, 40 * d, 1e-12);  // of 50
  EXPECT_EQ(st_->map_southern_cone, 0);
  // The latitude limits on the central meridian lie 1499 units apart round
  // the centre of the axis rectangle.
  double x, y;
  pos2pt(0, 20, &x, &y);
  EXPECT_NEAR(y, 1000 + 749.5, 1e-9);
  pos2pt(0, 60, &x, &y);
  EXPECT_NEAR(y, 1000 - 749.5, 1e-9);
  close();

  // South of the equator: colatitudes from the south pole, north still up.
  open("GKSK", "map.met");
  map("CONF", -30, 30, 10, -60, -20, 10);
  EXPECT_EQ(st_->map_southern_cone, 1);
  double y_south, y_north;
  pos2pt(0, -60, &x, &y_south);
  pos2pt(0, -20, &x, &y_north);
  EXPECT_NEAR(y_south, 1000 + 749.5, 1e-9);
  EXPECT_NEAR(y_north, 1000 - 749.5, 1e-9);
  close();

  // mapref serves the next conic map only.
  open("GKSK", "map.met");
  mapref(30, 50);
  map("CONF", -30, 30, 10, 10, 70, 10);
  EXPECT_NEAR(st_->map_standard_parallel_1, 60 * d, 1e-12);
  endgrf();
  run([] { grafmp(-30, 30, -30, 10, 10, 70, 10, 10); });
  EXPECT_NEAR(st_->map_standard_parallel_1, 65 * d, 1e-12);
  close();

  // A narrow azimuthal map is centred on its range whatever mappol said.
  open("GKSK", "map.met");
  mappol(50, 10);
  map("STER", -20, 40, 10, 0, 90, 10);
  EXPECT_EQ(st_->map_centre_longitude, 10);
  EXPECT_EQ(st_->map_centre_latitude, 45);
  EXPECT_EQ(st_->map_nonrectangular, 0);
  close();

  // A polar map: the centre meridian straight below the pole, 90 degrees
  // east of it to the right.
  open("GKSK", "map.met");
  mappol(30, 90);
  map("AZIM", -180, 180, 30, -90, 90, 30);
  EXPECT_EQ(st_->map_nonrectangular, 1);
  double cx, cy;
  pos2pt(0, 90, &cx, &cy);
  EXPECT_NEAR(cx, 1000, 1e-9);
  EXPECT_NEAR(cy, 1000, 1e-9);
  // (Exact but for the single-precision pi of the polar angle.)
  pos2pt(30, 60, &x, &y);
  EXPECT_NEAR(x, cx, 1e-4);
  EXPECT_GT(y, cy + 100);
  pos2pt(120, 60, &x, &y);
  EXPECT_NEAR(y, cy, 1e-4);
  EXPECT_GT(x, cx + 100);
  // The visible cap of 90 degrees fills the circle of the smaller length.
  pos2pt(30, 0, &x, &y);
  EXPECT_NEAR(y - cy, 749.5, 1e-3);
  close();

  // A wide gnomonic map with mapsph (90) is scaled with tan 85.
  open("GKSK", "map.met");
  mapsph(90);
  map("GNOM", -180, 180, 30, -90, 90, 30);
  EXPECT_NEAR(st_->axis_scale_factor[1], 1499 / (2 * std::tan(85 * d)), 1e-9);
  close();

  // A pseudo-cylindrical map takes its scale on the central meridian, also
  // when the longitude range is not symmetric about 0.
  open("GKSK", "map.met");
  map("AITO", 0, 360, 30, 0, 60, 10);
  const double scale = st_->axis_scale_factor[1];
  close();
  open("GKSK", "map.met");
  map("AITO", -180, 180, 30, 0, 60, 10);
  EXPECT_DOUBLE_EQ(st_->axis_scale_factor[1], scale);
  EXPECT_NEAR(scale, 1499 / (60 * d), 1e-9);
  close();
}

// Ranges grafmp refuses (warning 2, level 1) and those it accepts at the
// tolerance of 0.1 degree.
TEST_F(MapTest, RangesOfTheProjections) {
  struct Range {
    const char *projection;
    double xa, xe, ya, ye;
    bool accepted;
  } ranges[] = {
      {"MERC", -180, 180, -86, 80, false}, {"MERC", -180, 180, -85.1, 85.1, true},
      {"CYLI", -540, 540, -180.1, 180.1, true}, {"CYLI", -180, 180, -181, 0, false},
      {"CONF", -30, 30, -10, 10, false},     {"CONF", -30, 30, -0.1, 30, true},
      {"AITO", -180, 190, -90, 90, false},   {"STER", -100, 100, 0, 90, false},
      {"STER", -100, 100, -90, 90, true},    {"MERC", 10, 10, 0, 20, false},
  };
  for (const Range &r : ranges) {
    SCOPED_TRACE(std::string(r.projection) + " " + std::to_string(r.xa) + " " + std::to_string(r.ya));
    open("GKSK", "map.met");
    output_.clear();
    run([&] {
      projct(r.projection);
      grafmp(r.xa, r.xe, r.xa, 10, r.ya, r.ye, r.ya, 10);
    });
    EXPECT_EQ(getlev(), r.accepted ? 2 : 1);
    EXPECT_EQ(output_.find("Warning   2") != std::string::npos || output_.find("Warning 2") != std::string::npos,
              !r.accepted)
        << output_;
    close();
  }
}

// The settings of the projections: keywords, ranges, levels.
TEST_F(MapTest, ProjectionSettings) {
  open("GKSK", "map.met");
  projct("UTM");
  EXPECT_EQ(st_->map_projection, 4);
  projct("lamb");
  EXPECT_EQ(st_->map_projection, 34);
  run([] { projct("XXXX"); });
  EXPECT_EQ(st_->map_projection, 34);
  EXPECT_EQ(count("Warning"), 1) << output_;
  run([] {
    mappol(180.1, -90.1);
    mappol(181, 0);
    mapsph(0);
    mapsph(90.5);
    mapsph(45);
  });
  EXPECT_EQ(st_->map_centre_longitude, 180.1);
  EXPECT_EQ(st_->map_centre_latitude, -90.1);
  EXPECT_NEAR(st_->map_visible_radius, 45 * st_->deg_to_rad_factor, 1e-15);
  EXPECT_EQ(count("Warning"), 4) << output_;
  close();
}

// mapref takes only parallels strictly between the poles that do not lie on
// both sides of the equator, and no Lambert cone on the equator itself: the
// refused ones would give infinite or undefined cone constants.
TEST_F(MapTest, MaprefRefusesParallelsWithoutACone) {
  open("GKSK", "map.met");
  projct("CONF");
  const double refused[][2] = {{90, 90}, {-90, -30}, {30, 90}, {-20, 20}, {0, 0}};
  for (const auto &p : refused) {
    output_.clear();
    run([&] { mapref(p[0], p[1]); });
    EXPECT_NE(output_.find("Warning"), std::string::npos) << p[0] << " " << p[1];
    EXPECT_EQ(st_->map_parallel_mode, 0);
  }
  // On the equator the parallels of an equidistant cone are fine; a later
  // choice of CONF refuses them at grafmp.
  projct("CONI");
  run([] { mapref(0, 0); });
  EXPECT_EQ(st_->map_parallel_mode, -1);
  projct("CONF");
  output_.clear();
  axspos(250, 1750);
  run([] { grafmp(-30, 30, -30, 10, 0, 40, 0, 10); });
  EXPECT_EQ(getlev(), 1);
  EXPECT_NE(output_.find("Warning"), std::string::npos);
  run([] { mapref(89.9, 89.9); });
  run([] { grafmp(-30, 30, -30, 10, 60, 89, 60, 10); });
  ASSERT_EQ(getlev(), 2);
  double x, y;
  pos2pt(10, 70, &x, &y);
  EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
  close();
}

// setcbk without projct ("MYPR") changes nothing; MYPR without a routine
// draws longitude and latitude as plot offsets from the lower-left corner.
TEST_F(MapTest, UserProjection) {
  open("GKSK", "map.met");
  axspos(250, 1750);
  axslen(1500, 1500);
  setcbk([](double *x, double *y) {
    *x *= 2;
    *y *= 3;
  }, "MYPR");
  run([] { grafmp(-180, 180, -180, 30, -90, 90, -90, 30); });
  double x, y;
  pos2pt(10, 20, &x, &y);
  EXPECT_NEAR(x, 250 + 190 * 1499 / 360.0, 1e-9);  // CYLI: linear
  close();

  open("GKSK", "map.met");
  axspos(250, 1750);
  axslen(1500, 1500);
  projct("MYPR");
  run([] { grafmp(-180, 180, -180, 30, -90, 90, -90, 30); });
  pos2pt(10, 20, &x, &y);
  EXPECT_EQ(x, 250 + 10);
  EXPECT_EQ(y, 1750 - 20);
  endgrf();
  setcbk([](double *x, double *y) {
    *x *= 2;
    *y *= 3;
  }, "MYPR");
  run([] { grafmp(-180, 180, -180, 30, -90, 90, -90, 30); });
  pos2pt(10, 20, &x, &y);
  EXPECT_EQ(x, 250 + 20);
  EXPECT_EQ(y, 1750 - 60);
  close();
}

namespace {

// A user projection without an inverse: a sheared, bent plane.
void bent_plane(double *x, double *y) {
  const double lon = *x, lat = *y;
  *x = 4 * lon + 0.5 * lat + 0.002 * lat * lat;
  *y = 6 * lat - 0.001 * lon * lon;
}

}  // namespace

// pt2pos gives back the point pos2pt placed, within 1e-6 degrees, on a grid
// of points over each map (on the visible cap of wide azimuthal maps), also
// where the old grid search locked onto another cell: the wide orthographic
// map centred at (20, 40), points near the poles of pseudo-cylindrical maps.
TEST_F(MapTest, PlotPointsGoBackToTheirLongitudeAndLatitude) {
  struct Map {
    const char *projection;
    double xa, xe, ya, ye;
    double centre_lon, centre_lat;  // mappol of wide azimuthal maps
  };
  const Map maps[] = {
      {"ORTH", -180, 180, -90, 90, 20, 40},  {"ORTH", -40, 40, 10, 90, 0, 0},  {"STER", -180, 180, -90, 90, -100, -40},
      {"GNOM", -180, 180, -90, 90, 60, 70},  {"AZIM", -180, 180, -90, 90, 0, 90}, {"LAMB", -180, 180, -90, 90, 0, -90},
      {"MERC", -180, 180, -80, 80, 0, 0},    {"EQUA", -60, 120, -90, 90, 0, 0}, {"UTM ", 0, 10, -80, 80, 0, 0},
      {"MOLL", -180, 180, -90, 90, 0, 0},    {"AITO", -180, 180, -90, 90, 0, 0}, {"HAMM", -180, 180, -90, 90, 0, 0},
      {"WINK", -180, 180, -90, 90, 0, 0},    {"SANS", -90, 270, -90, 90, 0, 0}, {"ELLI", -180, 180, -90, 90, 0, 0},
      {"CONF", -30, 90, 20, 70, 0, 0},       {"ALBE", -100, 20, -70, -10, 0, 0}, {"CONI", 0, 100, 30, 70, 0, 0},
      {"POLY", -60, 60, 10, 80, 0, 0},       {"MYPR", -180, 180, -90, 90, 0, 0},
  };
  for (const Map &m : maps) {
    SCOPED_TRACE(m.projection);
    open("GKSK", "map.met");
    const bool wide = m.ye - m.ya > 90 && (m.projection[0] == 'O' || m.projection[0] == 'S' ||
                                           m.projection[0] == 'G' || m.projection[0] == 'A' ||
                                           m.projection[0] == 'L');
    if (wide) mappol(m.centre_lon, m.centre_lat);
    if (m.projection[0] == 'M' && m.projection[1] == 'Y') setcbk(bent_plane, "MYPR");
    map(m.projection, m.xa, m.xe, 30, m.ya, m.ye, 10);
    const bool azimuthal = m.projection[0] == 'O' || m.projection[0] == 'G' ||
                           (m.projection[0] == 'S' && m.projection[1] == 'T') ||
                           (m.projection[0] == 'A' && m.projection[1] == 'Z') ||
                           (m.projection[0] == 'L' && m.projection[1] == 'A');
    const double lon0 = st_->map_centre_longitude, lat0 = st_->map_centre_latitude;
    const double cap = m.projection[0] == 'G' ? 80 : 89;
    double worst = 0;
    int points = 0;
    for (int i = 0; i < 40; ++i)
      for (int j = 0; j < 30; ++j) {
        // Off the edges and the poles, where a longitude has no point of
        // its own.
        const double lon = m.xa + (i + 0.5) * (m.xe - m.xa) / 40, lat = m.ya + (j + 0.5) * (m.ye - m.ya) / 30;
        if (azimuthal && arc_degrees(lon, lat, lon0, lat0) > cap) continue;
        double xp, yp, u = 0, v = 0;
        pos2pt(lon, lat, &xp, &yp);
        pt2pos(xp, yp, &u, &v);
        const double e = std::max(std::fabs(std::remainder(u - lon, 360.0)), std::fabs(v - lat));
        if (e > worst) worst = e;
        EXPECT_LE(e, 1e-6) << lon << " " << lat << " came back as " << u << " " << v;
        ++points;
      }
    EXPECT_GT(points, 300);
    close();
  }
}
