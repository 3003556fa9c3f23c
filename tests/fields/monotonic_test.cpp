// The monotonic test of grid coordinates.
#include <cmath>
#include <string>
#include <vector>

#include "fields/field_fixture.h"
#include "fields/fields.h"
#include "kernel/kernel.h"

namespace {

using MonotonicTest = FieldStateTest;

TEST_F(MonotonicTest, StrictOrderEitherWayPassesAndAnythingElseWarns) {
  const double nan = std::nan("");
  struct Case {
    std::vector<double> v;
    int result;
  } cases[] = {
      {{1.0}, 0},
      {{0, 1, 2, 5}, 0},
      {{5, 2, 1, -3}, 0},
      {{1, 1}, 1},           // equal end values
      {{0, 2, 1, 3}, 1},     // one pair out of order
      {{3, 1, 2, 0}, 1},
      {{0, 1, 1, 2}, 1},     // repeated value
      {{0, 3, 1, 2, 0}, 1},  // ends equal: must decrease throughout
      {{0, nan, 2}, 1},
  };
  for (const Case &c : cases) {
    std::string out;
    int result = -1;
    out = capture_stdout([&] { result = check_monotonic(st_, c.v.data(), static_cast<int>(c.v.size())); });
    EXPECT_EQ(result, c.result) << c.v.size();
    if (c.result)
      EXPECT_NE(out.find("Warning 124: Arrays must be monoton in "), std::string::npos) << out;
    else
      EXPECT_EQ(out, "");
  }
}

}  // namespace
