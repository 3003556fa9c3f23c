// Text lines drawn and measured: positions, advances, exponents and indices,
// continuation, page checks and decoding errors.
#include <cmath>

#include "text/text_fixture.h"

TEST_F(TextTest, KelalfCapitalADrawnAtItsGridPoints) {
  open_plot();
  messag("A", 100, 100);
  std::vector<Polyline> lines = close_plot();
  // Height 36: the 7 units of the cap height span 35 plot units, the 6 units
  // of the advance 35 too; the baseline lies 35 below the given corner.
  const double sx = 35.0 / 6.0, sy = 5.0;
  ASSERT_EQ(lines.size(), 2u);
  const int legs[6][2] = {{1, 0}, {1, 6}, {2, 7}, {4, 7}, {5, 6}, {5, 0}};
  ASSERT_EQ(lines[0].size(), 6u);
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(lines[0][i].first, 100 + legs[i][0] * sx, 1e-3);
    EXPECT_NEAR(lines[0][i].second, 135 - legs[i][1] * sy, 1e-3);
  }
  ASSERT_EQ(lines[1].size(), 2u);
  EXPECT_NEAR(lines[1][0].first, 100 + 1 * sx, 1e-3);
  EXPECT_NEAR(lines[1][0].second, 135 - 4 * sy, 1e-3);
  EXPECT_NEAR(lines[1][1].first, 100 + 5 * sx, 1e-3);
}
