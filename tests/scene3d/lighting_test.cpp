// The lighting model: getlit against an independent numpy model, exact to
// the packed byte, the published figures, the setters' refusals and sides,
// the zero-length guard and the exchange of front and back settings.
#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "kernel/kernel.h"
#include "scene3d/scene3d.h"
#include "support/test_support.h"

namespace {

struct Light {
  int on;
  double pos[3], ambient[3], diffuse[3], specular[3], c0, c1, c2;
};

// The model's settings as the test sets them through the routines.
struct Scene {
  double eye[3] = {4, -5, 4};
  double ga[3] = {0.20000000298023224, 0.20000000298023224, 0.20000000298023224};
  double ma[3] = {0.20000000298023224, 0.20000000298023224, 0.20000000298023224};
  double md[3] = {0.800000011920929, 0.800000011920929, 0.800000011920929};
  double ms[3] = {0, 0, 0};
  double shininess = 0;
  Light lights[8];
  Scene() {
    for (int k = 0; k < 8; ++k) lights[k] = {k == 0 ? 1 : 0, {4, -5, 4}, {0, 0, 0}, {1, 1, 1}, {1, 1, 1}, 1, 0, 0};
  }
};

struct Query {
  double p[3], n[3];
};

class LightingTest : public PlotOutputTest {
 protected:
  void open(const double eye[3]) {
    run([&] {
      metafl("GKSK");
      setfil("light.met");
      kelini();
      view3d(eye[0], eye[1], eye[2], "ABS");
      nograf();
      graf3d(0, 1, 0, 0.5, 0, 1, 0, 0.5, 0, 1, 0, 0.5);
      light("ON");
    });
    st_ = current_global_state();
  }
  // Sets the scene's lights and front material through the routines.
  void apply(const Scene &s) {
    run([&] {
      matop3(s.ma[0], s.ma[1], s.ma[2], "AMBI");
      matop3(s.md[0], s.md[1], s.md[2], "DIFF");
      matop3(s.ms[0], s.ms[1], s.ms[2], "SPEC");
      matopt(s.shininess, "EXPO");
      for (int k = 0; k < 8; ++k) {
        const Light &l = s.lights[k];
        litmod(k + 1, l.on ? "ON" : "OFF");
        litpos(k + 1, l.pos[0], l.pos[1], l.pos[2], "ABS");
        litop3(k + 1, l.ambient[0], l.ambient[1], l.ambient[2], "AMBI");
        litop3(k + 1, l.diffuse[0], l.diffuse[1], l.diffuse[2], "DIFF");
        litop3(k + 1, l.specular[0], l.specular[1], l.specular[2], "SPEC");
        litopt(k + 1, l.c0, "CONS");
        litopt(k + 1, l.c1, "LINE");
        litopt(k + 1, l.c2, "QUAD");
      }
    });
  }
  static void describe(std::ostringstream &out, const Scene &s, const Query &q) {
    auto put = [&](const double *v, int n) {
      for (int i = 0; i < n; ++i) out << ' ' << v[i];
    };
    put(s.eye, 3);
    put(s.ga, 3);
    put(s.ma, 3);
    put(s.md, 3);
    put(s.ms, 3);
    out << ' ' << s.shininess;
    for (const Light &l : s.lights) {
      out << ' ' << l.on;
      put(l.pos, 3);
      put(l.ambient, 3);
      put(l.diffuse, 3);
      put(l.specular, 3);
      out << ' ' << l.c0 << ' ' << l.c1 << ' ' << l.c2;
    }
    put(q.p, 3);
    put(q.n, 3);
    out << '\n';
  }
  GlobalState *st_ = nullptr;
};

TEST_F(LightingTest, GetlitAgreesWithTheNumpyModelToTheByte) {
  std::vector<Scene> scenes(6);
  // 1: defaults.  2: specular with shininess and an ambient part of the light.
  scenes[1].ms[0] = 0.5, scenes[1].ms[1] = 0.7, scenes[1].ms[2] = 0.3;
  scenes[1].shininess = 10;
  for (double &a : scenes[1].lights[0].ambient) a = 0.3;
  // 3: attenuation.
  scenes[2].lights[0].c1 = 0.2;
  scenes[2].lights[0].c2 = 0.05;
  scenes[2].lights[0].c0 = 0.5;
  // 4: eight coloured lights round the box.
  for (int k = 0; k < 8; ++k) {
    Light &l = scenes[3].lights[k];
    l.on = 1;
    const double a = k * 0.785;
    l.pos[0] = 6 * std::cos(a), l.pos[1] = 6 * std::sin(a), l.pos[2] = (k % 3) - 1.0;
    l.diffuse[0] = 0.1 * k, l.diffuse[1] = 0.3, l.diffuse[2] = 0.05 * (8 - k);
    l.specular[0] = 0.2, l.specular[1] = 0.1 * k, l.specular[2] = 0.4;
    l.ambient[0] = 0.01 * k;
    l.c1 = 0.1;
  }
  scenes[3].ms[0] = scenes[3].ms[1] = scenes[3].ms[2] = 0.25;
  scenes[3].shininess = 3.5;
  // 5: specular with shininess 0 adds s where RV > 0.
  scenes[4].ms[0] = scenes[4].ms[1] = scenes[4].ms[2] = 0.1;
  scenes[4].lights[0].pos[0] = 1, scenes[4].lights[0].pos[1] = -6, scenes[4].lights[0].pos[2] = 5;
  // 6: another eye and the focus off the centre do not matter to the model.
  scenes[5].eye[0] = -3, scenes[5].eye[1] = 7, scenes[5].eye[2] = -2;
  scenes[5].md[1] = 0.4;
  scenes[5].ms[2] = 0.6;
  scenes[5].shininess = 25;
  scenes[5].lights[0].pos[0] = -2, scenes[5].lights[0].pos[1] = 5, scenes[5].lights[0].pos[2] = 3;

  const double s = 1 / std::sqrt(3.0);
  const Query queries[] = {
      {{0, 0, 1}, {0, 0, 1}},       {{0.5, -1, 0.2}, {0, -1, 0}},   {{1, 0.3, -0.4}, {1, 0, 0}},
      {{-1, 0.5, 0.5}, {-1, 0, 0}}, {{0.2, 0.2, -1}, {0, 0, -1}},   {{0.9, -0.9, 0.9}, {s, -s, s}},
      {{0, 1, 0}, {0, 1, 0}},       {{-0.3, -0.7, 0.1}, {-s, -s, s}},
  };
  std::ostringstream in;
  in.precision(17);
  for (const Scene &sc : scenes)
    for (const Query &q : queries) describe(in, sc, q);
  write_file("light.txt", in.str());
  ASSERT_EQ(run_command("/usr/bin/python3 " KELVOR_SOURCE_DIR
                        "/tests/scene3d/lighting_reference.py light.txt light_ref.txt"),
            0);
  std::istringstream ref(read_file("light_ref.txt"));
  int index = 0;
  for (const Scene &sc : scenes) {
    open(sc.eye);
    apply(sc);
    for (const Query &q : queries) {
      long long want = -1;
      ref >> want;
      EXPECT_EQ(getlit(q.p[0], q.p[1], q.p[2], q.n[0], q.n[1], q.n[2]), want) << "query " << index;
      ++index;
    }
    close();
  }
  EXPECT_EQ(index, 48);
}

TEST_F(LightingTest, PublishedFiguresAndSaturation) {
  const double eye[3] = {4, -5, 4};
  open(eye);
  const double d = std::sqrt(57.0);
  double r, g, b;
  // The unit normal straight at light 1: 0.2 x 0.2 + 0.8 x 1 x 1 = 0.84.
  light_colour(st_, 0, 0, 0, 4 / d, -5 / d, 4 / d, &r, &g, &b);
  EXPECT_NEAR(r, 0.84, 1e-7);
  EXPECT_NEAR(b, 0.84, 1e-7);
  light_colour(st_, 0, 0, 0, -4 / d, 5 / d, -4 / d, &r, &g, &b);
  EXPECT_NEAR(g, 0.04, 1e-7);
  // A constant term of 0 is stored as 1e-10: every lit channel saturates.
  run([] { litopt(1, 0.0, "CONS"); });
  EXPECT_EQ(st_->light_attenuation_constant[0], 1e-10);
  light_colour(st_, 0, 0, 0, 0, 0, 1, &r, &g, &b);
  EXPECT_EQ(r, 1.0);
  EXPECT_EQ(g, 1.0);
  // Lighting off: the current colour.
  run([] {
    light("OFF");
    setrgb(0.2, 0.4, 0.6);
  });
  EXPECT_EQ(getlit(0, 0, 0, 0, 0, 1), st_->current_colour);
}

TEST_F(LightingTest, LightOrEyeOnThePointGivesNoNaN) {
  // The directions have zero length: the light's diffuse and specular parts
  // are left out, its ambient part and the global ambient remain.
  const double eye[3] = {4, -5, 4};
  open(eye);
  run([] {
    matopt(0.5, "SPEC");
    litop3(1, 0.5, 0.25, 0.0, "AMBI");
    litpos(1, 0.5, 0.5, 0.5, "ABS");
  });
  double r, g, b;
  light_colour(st_, 0.5, 0.5, 0.5, 0, 0, 1, &r, &g, &b);
  const double ga = 0.20000000298023224 * 0.20000000298023224;
  EXPECT_NEAR(r, ga + 0.20000000298023224 * 0.5, 1e-12);
  EXPECT_NEAR(g, ga + 0.20000000298023224 * 0.25, 1e-12);
  EXPECT_NEAR(b, ga, 1e-12);
  light_colour(st_, 4, -5, 4, 0, 0, 1, &r, &g, &b);
  EXPECT_TRUE(std::isfinite(r) && std::isfinite(g) && std::isfinite(b));
  EXPECT_GT(getlit(0.5, 0.5, 0.5, 0, 0, 1), 0);
}

TEST_F(LightingTest, SettersCheckNumberKeywordAndSignAndChooseTheSide) {
  const double eye[3] = {4, -5, 4};
  open(eye);
  EXPECT_NE(capture_stdout([] { litopt(9, 1, "DIFF"); }).find("Warning 2"), std::string::npos);
  EXPECT_NE(capture_stdout([] { litop3(1, 1, 1, 1, "QUAD"); }).find("Warning 2"), std::string::npos);
  EXPECT_NE(capture_stdout([] { matop3(0.1, -0.1, 0.1, "DIFF"); }).find("Warning 1"), std::string::npos);
  EXPECT_NE(capture_stdout([] { litopt(2, -1, "LINE"); }).find("Warning 1"), std::string::npos);
  EXPECT_EQ(st_->light_attenuation_linear[1], 0.0);
  EXPECT_EQ(st_->material_diffuse[0][1], 0.800000011920929);
  run([] {
    setfce("BOTT");
    matopt(0.5, "DIFF");
    matop3(0.3, 0.3, 0.3, "AMBI");
    matopt(10.0, "EXPO");
  });
  EXPECT_EQ(st_->material_diffuse[0][0], 0.5);
  EXPECT_EQ(st_->material_diffuse[1][0], 0.800000011920929);
  EXPECT_EQ(st_->material_ambient[1][2], 0.3);
  EXPECT_EQ(st_->material_ambient[0][2], 0.20000000298023224);
  EXPECT_EQ(st_->material_shininess[1], 10.0);
  EXPECT_EQ(st_->material_shininess[0], 0.0);
  // litmod warns outside a plot but still stores.
  run([] { kelfin(); });
  EXPECT_NE(capture_stdout([] { litmod(3, "ON"); }).find("Warning 3"), std::string::npos);
  EXPECT_EQ(st_->light_on[2], 1);
  EXPECT_NE(capture_stdout([] { EXPECT_EQ(getlit(0, 0, 0, 0, 0, 1), 0); }).find("Warning 3"), std::string::npos);
}

TEST_F(LightingTest, UserAndAngleLightsInsideTheSystemAndForTheNext) {
  const double eye[3] = {4, -5, 4};
  open(eye);
  // The system spans 0..1 on each axis: USER 1.5 is box 2.
  run([] { litpos(2, 1.5, 0.5, 1.0, "USER"); });
  EXPECT_DOUBLE_EQ(st_->light_x[1], 2.0);
  EXPECT_DOUBLE_EQ(st_->light_y[1], 0.0);
  EXPECT_DOUBLE_EQ(st_->light_z[1], 1.0);
  EXPECT_EQ(st_->light_position_mode[1], 1);
  // The next system, scaled 0..10, converts the position as given.
  run([] {
    endgrf();
    nograf();
    graf3d(0, 10, 0, 5, 0, 10, 0, 5, 0, 10, 0, 5);
  });
  EXPECT_DOUBLE_EQ(st_->light_x[1], -0.7);
  EXPECT_DOUBLE_EQ(st_->light_z[1], -0.8);
  EXPECT_EQ(st_->light_position_mode[1], 1);
  // Below level 3 the mode waits for graf3d: ANGL 90 degrees, 0 up, 3 away.
  run([] {
    endgrf();
    litpos(3, 90, 0, 3, "ANGL");
  });
  EXPECT_EQ(st_->light_position_mode[2], 3);
  run([] {
    nograf();
    graf3d(0, 10, 0, 5, 0, 10, 0, 5, 0, 10, 0, 5);
  });
  EXPECT_NEAR(st_->light_x[2], 3.0, 1e-6);
  EXPECT_NEAR(st_->light_y[2], 0.0, 1e-6);
}

TEST_F(LightingTest, SwappingFrontAndBackTwiceRestoresEverything) {
  const double eye[3] = {4, -5, 4};
  open(eye);
  run([] {
    surclr(3, 5);
    setfce("BOTT");
    mshclr(7);
    matop3(0.1, 0.2, 0.3, "DIFF");
  });
  GlobalState before = *st_;
  swap_front_back_material(st_);
  EXPECT_EQ(st_->mesh_colour_front, 7);
  EXPECT_EQ(st_->surface_top_colour, 5);
  EXPECT_EQ(st_->material_diffuse[0][2], 0.3);
  swap_front_back_material(st_);
  EXPECT_EQ(std::memcmp(&before, st_, sizeof before), 0);
  // Lighting off: the materials stay.
  run([] { light("OFF"); });
  swap_front_back_material(st_);
  EXPECT_EQ(st_->material_diffuse[0][2], 0.800000011920929);
  EXPECT_EQ(st_->mesh_colour_back, -1);
}

}  // namespace
