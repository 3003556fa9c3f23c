// The object matrix and the rotation of primitives, as callers see them
// through the box coordinates of pos3pt.
#include <array>

#include "objects3d/solids_fixture.h"

namespace {

// User and box coordinates agree under open(), so a result that differs from the point passed in
// shows the effect of the object matrix.
std::array<double, 3> box_of(double x, double y, double z) {
  std::array<double, 3> b{};
  pos3pt(x, y, z, &b[0], &b[1], &b[2]);
  return b;
}

}  // namespace

TEST_F(SolidsTest, RotationTurnsBoxPoints) {
  open();
  run([] { tr3rot(90, 0, 0); });
  const auto b = box_of(0, 1, 0);
  // The degree constant 3.1415927 / 180 leaves cos(90 degrees) near 4.6e-8.
  EXPECT_NEAR(b[0], 0.0, 1e-7);
  EXPECT_NEAR(b[1], 0.0, 1e-7);
  // An angle off by a tiny d from 90 degrees changes the sine only by about d squared over 2, so
  // this bound can be tighter than the two above.
  EXPECT_NEAR(b[2], 1.0, 1e-12);

  double axis_matrix[12];
  run([] {
    tr3res();
    tr3axs(0, 0, 1, 90);
  });
  // Copied now, because the next tr3res and tr3rot overwrite the same matrix.
  for (int i = 0; i < 12; ++i) axis_matrix[i] = st_->object_matrix[i];
  run([] {
    tr3res();
    tr3rot(0, 0, 90);
  });
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(axis_matrix[i], st_->object_matrix[i], 1e-12) << i;
  EXPECT_TRUE(output_.empty()) << output_;
}

TEST_F(SolidsTest, LaterStepsActAfterEarlierOnes) {
  // Scaling first leaves the origin at 0 and the shift gives 0.1; shifting first gives 0.1, which
  // the scaling doubles to 0.2.
  struct Case {
    void (*steps)();
    std::array<double, 3> point, want;
  } cases[] = {
      {[] { tr3scl(2, 2, 2), tr3shf(0.1, 0, 0); }, {0, 0, 0}, {0.1, 0, 0}},
      {[] { tr3shf(0.1, 0, 0), tr3scl(2, 2, 2); }, {0, 0, 0}, {0.2, 0, 0}},
      {[] { tr3shf(0, 0.2, 0), tr3rot(0, 0, 90); }, {0, 0, 0}, {-0.2, 0, 0}},
      {[] { tr3rot(0, 0, 90), tr3shf(0, 0.2, 0); }, {0.5, 0, 0}, {0, 0.7, 0}},
      {[] { tr3rot(0, 0, 0); }, {0.3, -0.4, 0.5}, {0.3, -0.4, 0.5}},
  };
  open();
  for (const Case &c : cases) {
    run([&] {
      tr3res();
      c.steps();
    });
    // The last case turns by zero angles and still sets the flag: it tells that a step was taken,
    // not that points move.
    EXPECT_EQ(st_->object_matrix_active, 1);
    const auto b = box_of(c.point[0], c.point[1], c.point[2]);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(b[i], c.want[i], 1e-7) << &c - cases << " axis " << i;
  }
  run([] { tr3res(); });
  EXPECT_EQ(st_->object_matrix_active, 0);
}

TEST_F(SolidsTest, TransformRefusalsAndResets) {
  run([] {
    metafl("VIRT");
    kelini();
    // The angle 0.0005 is small enough to count as no rotation; 30 degrees is active.
    rot3d(0.0005, 30, 0);
    tr3res();  // level 1: refused under the name of the scaling routine
  });
  // The first refusal needs level 1, before graf3d, so open() is not used and st_ is fetched by
  // hand.
  st_ = current_global_state();
  EXPECT_NE(output_.find("Warning 3: Incorrect level in tr3scl"), std::string::npos) << output_;
  EXPECT_EQ(st_->rotation_active[0], 0);
  EXPECT_EQ(st_->rotation_active[1], 1);
  EXPECT_NEAR(st_->rotation_sin[1], 0.5, 1e-7);
  EXPECT_EQ(st_->rotation_active[2], 0);
  output_.clear();
  run([] {
    nograf();
    graf3d(-1, 1, -1, 0.5, -1, 1, -1, 0.5, -1, 1, -1, 0.5);
    tr3axs(0, 0, 0, 30);
  });
  EXPECT_NE(output_.find("Warning 2: Incorrect parameter in tr3axs"), std::string::npos) << output_;
  EXPECT_EQ(st_->object_matrix_active, 0);
  run([] {
    tr3rot(10, 0, 0);
    endgrf();
    kelfin();
    metafl("VIRT");
    kelini();
  });
  // A new plot starts without either transformation.
  EXPECT_EQ(st_->object_matrix_active, 0);
  EXPECT_EQ(st_->rotation_active[1], 0);
}
