// The 3D axis system: the view matrix against an independent numpy model,
// the default view's published figures, the view setters and their
// refusals, and the level protocol of graf3d, grfini and grffin.
#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

#include "kernel/kernel.h"
#include "scene3d/scene3d.h"
#include "support/test_support.h"

namespace {

struct ViewCase {
  int vmode;  // 0 automatic, 1 ABS, 2 USER, 3 ANGL
  double v[3];
  int fmode;  // 0 centre, 1 ABS, 2 USER
  double f[3];
  double up, angle;  // degrees; angle 0 keeps the default opening
  double front, back, ortho;
  int proj;  // 0 PERS, 1 ORTH
  double lengths[3];
  double lim[6];
  int px, py, nx, ny;
};

const ViewCase kCases[] = {
    {0, {0, 0, 0}, 0, {0, 0, 0}, 0, 0, 1, -1, 1, 0, {2, 2, 2}, {0, 10, 0, 10, 0, 10}, 300, 1800, 1500, 1500},
    {1, {6, -3, 2}, 0, {0, 0, 0}, 0, 0, 1, -1, 1, 0, {2, 2, 2}, {0, 10, 0, 10, 0, 10}, 300, 1800, 1500, 1500},
    {1, {-7, 4, -3}, 1, {0.2, -0.1, 0.3}, 25, 40, 2, -1, 1, 0, {2, 3, 1.5}, {0, 10, -5, 5, 1, 2}, 250, 1700, 1600,
     1200},
    {2, {30, -20, 15}, 2, {5, 0, 1.5}, -40, 0, 1.5, 20, 1, 0, {2, 2, 2}, {0, 10, -5, 5, 1, 2}, 300, 1800, 1400, 1500},
    {3, {30, 20, 10}, 0, {0, 0, 0}, 0, 60, 1, 12, 1, 0, {2, 2, 2}, {0, 1, 0, 1, 0, 1}, 300, 1800, 1500, 1500},
    {3, {-120, -35, 8}, 0, {0, 0, 0}, 90, 0, 0.5, -1, 1, 0, {3, 2, 2}, {0, 1, 0, 1, 0, 1}, 300, 1800, 1500, 1500},
    {1, {0, 0, 9}, 0, {0, 0, 0}, 30, 0, 1, -1, 1, 0, {2, 2, 2}, {0, 1, 0, 1, 0, 1}, 300, 1800, 1500, 1500},
    {1, {0, 0, -9}, 0, {0, 0, 0}, 0, 0, 1, -1, 1, 0, {2, 2, 2}, {0, 1, 0, 1, 0, 1}, 300, 1800, 1500, 1500},
    {1, {5, -6, 4}, 0, {0, 0, 0}, 0, 0, 1, -1, 1.5, 1, {2, 2, 2}, {0, 1, 0, 1, 0, 1}, 300, 1800, 1500, 1500},
    {3, {200, 45, 6}, 1, {0.5, 0, 0}, 15, 0, 1, 30, 0.8, 1, {2, 1, 2}, {0, 1, 0, 1, 0, 1}, 300, 1800, 1500,
     1100},
};

class ViewTest : public PlotOutputTest {
 protected:
  void open(int px = 300, int py = 1800, int nx = 1500, int ny = 1500) {
    run([&] {
      metafl("GKSK");
      setfil("view.met");
      kelini();
      axspos(px, py);
      axslen(nx, ny);
    });
    st_ = current_global_state();
  }
  void open_system(double a = 0, double e = 10) {
    run([&] {
      nograf();
      graf3d(a, e, a, (e - a) / 5, a, e, a, (e - a) / 5, a, e, a, (e - a) / 5);
    });
  }
  GlobalState *st_ = nullptr;
};

TEST_F(ViewTest, ProjectedCornersAgreeWithTheNumpyModel) {
  std::ostringstream in;
  in.precision(17);
  for (const ViewCase &c : kCases) {
    in << c.vmode << ' ' << c.v[0] << ' ' << c.v[1] << ' ' << c.v[2] << ' ' << c.fmode << ' ' << c.f[0] << ' '
       << c.f[1] << ' ' << c.f[2] << ' ' << c.up << ' ' << c.angle << ' ' << c.front << ' ' << c.back << ' '
       << c.ortho << ' ' << c.proj;
    for (double l : c.lengths) in << ' ' << l;
    for (double l : c.lim) in << ' ' << l;
    in << ' ' << c.px << ' ' << c.py << ' ' << c.nx << ' ' << c.ny << '\n';
  }
  write_file("cases.txt", in.str());
  ASSERT_EQ(run_command("/usr/bin/python3 " KELVOR_SOURCE_DIR "/tests/scene3d/view_reference.py cases.txt ref.txt"),
            0);
  std::istringstream ref(read_file("ref.txt"));
  int index = 0;
  for (const ViewCase &c : kCases) {
    SCOPED_TRACE(index++);
    open(c.px, c.py, c.nx, c.ny);
    static const char *const kView[] = {"", "ABS", "USER", "ANGL"};
    static const char *const kFocus[] = {"", "ABS", "USER"};
    run([&] {
      axis3d(c.lengths[0], c.lengths[1], c.lengths[2]);
      if (c.vmode != 0) view3d(c.v[0], c.v[1], c.v[2], kView[c.vmode]);
      if (c.fmode != 0) vfoc3d(c.f[0], c.f[1], c.f[2], kFocus[c.fmode]);
      vup3d(c.up);
      if (c.angle != 0) vang3d(c.angle);
      vclp3d(c.front, c.back);
      proj3d(c.proj == 0 ? "PERS" : "ORTH");
      vscl3d(c.ortho);
      nograf();
      const double *l = c.lim;
      graf3d(l[0], l[1], l[0], (l[1] - l[0]) / 4, l[2], l[3], l[2], (l[3] - l[2]) / 4, l[4], l[5], l[4],
             (l[5] - l[4]) / 4);
    });
    ASSERT_EQ(getlev(), 3);
    std::vector<double> want(27);
    for (double &v : want) ref >> v;
    for (int k = 0; k < 9; ++k) {
      const double s[3] = {k == 8 ? 0.0 : (k == 1 || k == 2 || k == 5 || k == 6 ? 1.0 : -1.0),
                           k == 8 ? 0.0 : (k == 2 || k == 3 || k == 6 || k == 7 ? 1.0 : -1.0),
                           k == 8 ? 0.0 : (k >= 4 ? 1.0 : -1.0)};
      const double x = s[0] * c.lengths[0] / 2, y = s[1] * c.lengths[1] / 2, z = s[2] * c.lengths[2] / 2;
      double xp = 0, yp = 0;
      abs3pt(x, y, z, &xp, &yp);
      EXPECT_NEAR(xp, want[2 * k], 1e-9) << "point " << k;
      EXPECT_NEAR(yp, want[2 * k + 1], 1e-9) << "point " << k;
      double X, Y, Z, W;
      apply_view_matrix(st_, x, y, z, &X, &Y, &Z, &W);
      EXPECT_NEAR(Z / W, want[18 + k], 1e-9) << "point " << k;
    }
    close();
  }
}

TEST_F(ViewTest, DefaultViewGivesThePublishedFigures) {
  open();
  open_system();
  auto rounded = [](double v) { return std::round(v * 1e4) / 1e4; };
  double X, Y, Z, W;
  apply_view_matrix(st_, 0, 0, 0, &X, &Y, &Z, &W);
  EXPECT_EQ(rounded(W), 1.8875);
  EXPECT_EQ(rounded(Z / W), 0.8675);
  EXPECT_NEAR(X, 0, 1e-12);
  EXPECT_NEAR(Y, 0, 1e-12);
  const struct {
    double p[3], x, y;
  } corners[] = {{{1, 1, 1}, 0.7861, 0.5206}, {{-1, -1, 1}, -0.8163, 0.4445}, {{1, -1, -1}, 0.0907, -0.9250}};
  for (const auto &c : corners) {
    apply_view_matrix(st_, c.p[0], c.p[1], c.p[2], &X, &Y, &Z, &W);
    EXPECT_EQ(rounded(X / W), c.x);
    EXPECT_EQ(rounded(Y / W), c.y);
  }
  // The whole box inside the square of half side projection_scale.
  for (int k = 0; k < 8; ++k) {
    apply_view_matrix(st_, k & 1 ? 1 : -1, k & 2 ? 1 : -1, k & 4 ? 1 : -1, &X, &Y, &Z, &W);
    EXPECT_LT(std::fabs(X / W), 1.0);
    EXPECT_LT(std::fabs(Y / W), 1.0);
  }
  double xp, yp;
  abs3pt(0, 0, 0, &xp, &yp);
  EXPECT_DOUBLE_EQ(xp, 300 + 750.0);
  EXPECT_DOUBLE_EQ(yp, 1800 - 750.0);
}

TEST_F(ViewTest, ViewPointInsideTheBoxFallsBackToTheDefault) {
  open();
  std::string out = capture_stdout([] { view3d(0, 0, 0, "ABS"); });
  open_system();
  EXPECT_NE(output_.find("Warning 33"), std::string::npos) << output_;
  EXPECT_DOUBLE_EQ(st_->view_point[0], 4.0);
  EXPECT_DOUBLE_EQ(st_->view_point[1], -5.0);
  EXPECT_DOUBLE_EQ(st_->view_point[2], 4.0);
  // ANGL: distance 10, 20 degrees up, 30 degrees from y towards x; the
  // converted point stays in box coordinates for later systems.
  run([] {
    endgrf();
    view3d(30, 20, 10, "ANGL");
  });
  open_system();
  const double d = 3.1415927 / 180;
  EXPECT_NEAR(st_->view_point[0], 10 * std::cos(20 * d) * std::sin(30 * d), 1e-12);
  EXPECT_NEAR(st_->view_point[1], 10 * std::cos(20 * d) * std::cos(30 * d), 1e-12);
  EXPECT_NEAR(st_->view_point[2], 10 * std::sin(20 * d), 1e-12);
  EXPECT_EQ(st_->view_point_mode, 1);
}

TEST_F(ViewTest, SettersRefuseWhatTheyCannotUse) {
  open();
  struct Refusal {
    const char *what;
    void (*call)();
  };
  const Refusal refusals[] = {
      {"vang3d 180", [] { vang3d(180); }},  {"vang3d 0", [] { vang3d(0); }},
      {"axis3d 0", [] { axis3d(2, 0, 2); }}, {"view3d bad keyword", [] { view3d(1, 2, 3, "XYZ"); }},
      {"vscl3d 0", [] { vscl3d(0); }},       {"clip3d bad keyword", [] { clip3d("BOX"); }},
  };
  const double half = st_->view_half_angle;
  for (const Refusal &r : refusals)
    EXPECT_NE(capture_stdout(r.call).find("Warning 2"), std::string::npos) << r.what;
  EXPECT_EQ(st_->view_half_angle, half);
  EXPECT_EQ(st_->box_length_y, 2.0);
  EXPECT_EQ(st_->view_point_mode, 0);
  EXPECT_EQ(st_->ortho_scale, 1.0);
  EXPECT_EQ(st_->clip_mode_3d, 0);

  // Front 2 without back plane; a back plane before the front is refused.
  EXPECT_EQ(capture_stdout([] { vclp3d(2, 0); }), "");
  EXPECT_EQ(st_->clip_front, 2.0);
  EXPECT_EQ(st_->clip_back, -1.0);
  EXPECT_NE(capture_stdout([] { vclp3d(2, 1); }).find("Warning 2"), std::string::npos);
  EXPECT_EQ(st_->clip_back, -1.0);
  EXPECT_EQ(capture_stdout([] { vclp3d(2, 8); }), "");
  EXPECT_EQ(st_->clip_back, 8.0);
}

TEST_F(ViewTest, BackPlaneEqualToFrontIsRefused) {
  // It would leave no depth range: the depth scaling divides by zero.
  open();
  run([] { vclp3d(1.5, 6); });
  EXPECT_NE(capture_stdout([] { vclp3d(1.5, 1.5); }).find("Warning 2"), std::string::npos);
  EXPECT_EQ(st_->clip_back, 6.0);
  open_system();
  for (double v : st_->view_matrix) EXPECT_TRUE(std::isfinite(v));
}

TEST_F(ViewTest, LevelsOfTheAxisSystemAndItsPlanes) {
  open();
  // A failed axis leaves level 1; a first label outside the scaling only warns.
  run([] { graf3d(0, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1); });
  EXPECT_EQ(getlev(), 1);
  EXPECT_NE(output_.find("Warning 10"), std::string::npos);
  EXPECT_NE(capture_stdout([] { grffin(); }).find("Warning 34"), std::string::npos);
  std::string out = capture_stdout([] {
    nograf();
    graf3d(0, 1, 2, 0.5, 0, 1, 0, 0.5, 0, 1, 0, 0.5);
  });
  EXPECT_NE(out.find("Warning 12"), std::string::npos);
  EXPECT_EQ(getlev(), 3);
  EXPECT_EQ(st_->axis_system_kind, 3);
  run([] { grfini(-1, -1, -1, 1, -1, -1, 1, 1, -1); });
  EXPECT_EQ(getlev(), 1);
  EXPECT_EQ(st_->plane_active, 1);
  EXPECT_EQ(st_->plane_edge_v[1], 2.0);
  run([] { grffin(); });
  EXPECT_EQ(getlev(), 3);
  EXPECT_EQ(st_->plane_active, 0);
  // grfini in a system of another kind.
  st_->axis_system_kind = 0;
  EXPECT_NE(capture_stdout([] { grfini(0, 0, 0, 1, 0, 0, 1, 1, 0); }).find("Warning 35"), std::string::npos);
  EXPECT_EQ(getlev(), 3);
}

TEST_F(ViewTest, UserViewPointOnALogAxisIsReadAsAnExponent) {
  open();
  run([] {
    axsscl("LOG", "X");
    view3d(4, -10, 5, "USER");
    nograf();
    graf3d(0, 2, 0, 1, 0, 1, 0, 0.5, 0, 1, 0, 0.5);
  });
  ASSERT_EQ(getlev(), 3);
  // x = 4 on the exponent scale 0..2 of a box side 2 is box x 3.
  EXPECT_DOUBLE_EQ(st_->view_point[0], 3.0);
  EXPECT_DOUBLE_EQ(st_->view_point[1], -21.0);
  EXPECT_DOUBLE_EQ(st_->box_x_user_min, 1.0);
  EXPECT_DOUBLE_EQ(st_->box_x_user_max, 100.0);
  double bx, by, bz;
  pos3pt(10, 0.5, 0.5, &bx, &by, &bz);
  EXPECT_DOUBLE_EQ(bx, 0.0);
  double x, y, z;
  box_to_user_3d(st_, 0.3, -0.2, 0.7, &x, &y, &z);
  user_to_box_3d(st_, x, y, z, &bx, &by, &bz);
  EXPECT_NEAR(bx, 0.3, 1e-12);
  EXPECT_NEAR(by, -0.2, 1e-12);
  EXPECT_NEAR(bz, 0.7, 1e-12);
}

TEST_F(ViewTest, QueriesBeforeAnyStateAndAtTheWrongLevel) {
  // No state yet: abs3pt answers 0, 0 without a message and creates none.
  double xp = 5, yp = 5;
  EXPECT_EQ(capture_stdout([&] { abs3pt(1, 1, 1, &xp, &yp); }), "");
  EXPECT_EQ(xp, 0.0);
  EXPECT_EQ(yp, 0.0);
  EXPECT_EQ(current_global_state(), nullptr);
  open();
  EXPECT_NE(capture_stdout([&] { EXPECT_EQ(x3drel(1, 1, 1), 0.0); }).find("Warning 3"), std::string::npos);
  double bx = 7;
  capture_stdout([&] { pos3pt(1, 1, 1, &bx, &bx, &bx); });
  EXPECT_EQ(bx, 7.0);
}

TEST_F(ViewTest, ObjectMatrixAppliesToQueriesButNotToTheConversion) {
  open();
  open_system();
  st_->object_matrix_active = 1;
  const double m[12] = {0, -1, 0, 0.5, 1, 0, 0, 0, 0, 0, 1, -0.25};
  for (int i = 0; i < 12; ++i) st_->object_matrix[i] = m[i];
  double bx, by, bz;
  user_to_box_3d(st_, 10, 5, 5, &bx, &by, &bz);
  EXPECT_DOUBLE_EQ(bx, 1.0);
  EXPECT_DOUBLE_EQ(x3dpos(10, 5, 5), 0.5);
  EXPECT_DOUBLE_EQ(y3dpos(10, 5, 5), 1.0);
  EXPECT_DOUBLE_EQ(z3dpos(10, 5, 5), -0.25);
  double px, py, qx, qy;
  rel3pt(10, 5, 5, &px, &py);
  abs3pt(0.5, 1.0, -0.25, &qx, &qy);
  EXPECT_DOUBLE_EQ(px, qx);
  EXPECT_DOUBLE_EQ(py, qy);
  EXPECT_DOUBLE_EQ(x3drel(10, 5, 5), x3dabs(0.5, 1.0, -0.25));
  EXPECT_DOUBLE_EQ(y3drel(10, 5, 5), y3dabs(0.5, 1.0, -0.25));
  // A size with the shift of the matrix.
  user_size_to_box(st_, 5, 0, 0, &bx, &by, &bz);
  EXPECT_DOUBLE_EQ(bx, 0.5);
  EXPECT_DOUBLE_EQ(by, 1.0);
  EXPECT_DOUBLE_EQ(bz, -0.25);
  st_->object_matrix_active = 0;
}

}  // namespace
