// The index sort by key (equal keys in decreasing index value) against a
// reference sort, and the depth-sort list: growth, read-back from the far
// end, the vertex limit of the read-back.
#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "kernel/kernel.h"
#include "scene3d/scene3d.h"
#include "support/test_support.h"

namespace {

using DepthSortTest = KelvorTest;

TEST_F(DepthSortTest, IndexSortOrdersByKeyThenByDecreasingIndex) {
  {
    const double keys[] = {3, 1, 2};
    int32_t index[] = {0, 1, 2};
    sort_index_by_key(keys, index, 3);
    EXPECT_EQ(std::vector<int32_t>(index, index + 3), (std::vector<int32_t>{1, 2, 0}));
  }
  std::mt19937 rng(5);
  for (int n : {0, 1, 2, 11, 12, 13, 40, 1000, 100000}) {
    for (int distinct : {1, 3, 1 << 30}) {
      SCOPED_TRACE(n);
      std::vector<double> keys(n);
      for (double &k : keys) k = static_cast<double>(rng() % distinct);
      std::vector<int32_t> index(n), expected(n);
      std::iota(index.begin(), index.end(), 0);
      expected = index;
      std::sort(expected.begin(), expected.end(),
                [&](int32_t a, int32_t b) { return keys[a] < keys[b] || (keys[a] == keys[b] && a > b); });
      sort_index_by_key(keys.data(), index.data(), n);
      ASSERT_EQ(index, expected);
    }
  }
}

TEST_F(DepthSortTest, ListGrowsAndReadsBackFromTheFarEnd) {
  GlobalState *st = enter_query("test");
  int mode = 0, capacity = 0, error = -1;
  dsort_list_control(st, &mode, &capacity, &error);
  ASSERT_EQ(error, 0);
  ASSERT_NE(st->depth_sort_list, nullptr);
  EXPECT_EQ(st->depth_sort_list->capacity, 10000);
  double x[14], y[14];
  for (int k = 0; k < 14; ++k) x[k] = y[k] = k;
  for (int f = 0; f < 10001; ++f) {
    const int n = f == 7 ? 14 : 3;
    const double key = f % 100;
    const int fill = f, outline = -f;
    dsort_add_polygon(st, x, y, &n, &key, &fill, &outline, &error);
    ASSERT_EQ(error, 0);
    if (f == 9999) EXPECT_EQ(st->depth_sort_list->capacity, 10000);
  }
  EXPECT_EQ(st->depth_sort_list->capacity, 20000);
  mode = 3;
  dsort_list_control(st, &mode, &capacity, &error);
  EXPECT_EQ(capacity, 10001);
  mode = 2;
  dsort_list_control(st, &mode, &capacity, &error);
  // The far end first: the largest key (99), and of equal keys the first stored.
  double px[kFaceCapacity], py[kFaceCapacity];
  int fill, outline, n, i = 0;
  dsort_get_polygon(st, px, py, &i, &fill, &outline, &n);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(fill, 99);
  EXPECT_EQ(outline, -99);
  // Face 7 was stored with 14 points and reads back whole.
  bool seen = false;
  for (i = 0; i < 10001; ++i) {
    dsort_get_polygon(st, px, py, &i, &fill, &outline, &n);
    if (fill == 7) {
      EXPECT_EQ(n, 14);
      EXPECT_EQ(px[13], 13.0);
      seen = true;
    }
  }
  EXPECT_TRUE(seen);
  i = 10001;
  dsort_get_polygon(st, px, py, &i, &fill, &outline, &n);
  EXPECT_EQ(n, 0);
  mode = 1;
  dsort_list_control(st, &mode, &capacity, &error);
  EXPECT_EQ(st->depth_sort_list, nullptr);
}

}  // namespace
