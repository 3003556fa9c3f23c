// Scales and progress bars: their three and one or two records, the thumb
// position and steps, the value label and the refused scalings.
#include <cmath>
#include <cstring>
#include <string>

#include "kelvor.h"
#include "widgets/widget_fixture.h"
#include "widgets/widget_values.h"

namespace {

// Ids count from 1, so the record and window of a widget sit at index id - 1. The thumb and steps
// helpers take an id, but text_of takes the index itself.
class WidgetScaleTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    use_metrics(16, 8);
    main_ = wgini("VERT");
    c_ = context();
  }
  int thumb(int id) { return static_cast<int>(win_send_message(c_->windows[id - 1], kSbmGetPos, 0, 0)); }
  // Both ends start at -1, so a message that writes nothing fails the check on lo instead of
  // passing for an empty range.
  int steps(int id) {
    int lo = -1, hi = -1;
    win_send_message(c_->windows[id - 1], kSbmGetRange, reinterpret_cast<uintptr_t>(&lo),
                     reinterpret_cast<intptr_t>(&hi));
    EXPECT_EQ(lo, 0);
    return hi;
  }
  // For a scale id, text_of(id) reads the value label behind the bar and text_of(id - 2) the label
  // before it. A null window gives "", and narrowing each unit to char suits ASCII texts.
  std::string text_of(int index) {
    uint16_t text[64] = {0};
    if (c_->windows[index]) win_get_text(c_->windows[index], text, 64);
    return std::string(text, text + wstr_length(text));
  }
  int main_ = 0;
  WidgetContext *c_ = nullptr;
};

}  // namespace

TEST_F(WidgetScaleTest, ThumbAndValueLabelFollowTheValue) {
  // The thumb is the value's share of the range times the steps: 2.5 of 0 to 10 gives 25 of 100,
  // and a vertical scale counts down from the maximum, 100 - 25 = 75. A step of 0.25 over -1 to 1
  // gives 8 steps, and 0.5 lies at 1.5 / 2 * 8 = 6.
  struct Case {
    int vertical;
    double minimum, maximum, value;
    int decimals;
    float step;
    int want_steps, want_thumb;
    const char *want_label;
  } cases[] = {
      {0, 0, 10, 2.5, 2, -1, 100, 25, "2.50"},
      {0, 0, 10, 10, 0, -1, 100, 100, "10."},   // no decimals keeps the point
      {0, 0, 10, 10, -1, -1, 100, 100, "10"},
      {1, 0, 10, 10, 1, -1, 100, 0, "10.0"},   // the top of a vertical scale is the maximum
      {1, 0, 10, 2.5, 1, -1, 100, 75, "2.5"},
      {0, -1, 1, 0.5, 2, 0.25f, 8, 6, "0.50"},
      {0, 0, 1, 0.5, 1, 3.0f, 1, 1, "0.5"},    // a step beyond the range: one step
      {0, 5, 5, 5, 1, -1, 100, 0, "5.0"},      // no range: the thumb at the start
      {1, 5, 5, 5, 1, -1, 100, 0, "5.0"},
  };
  for (const Case &k : cases) {
    c_->scale_kind = static_cast<uint8_t>(k.vertical);
    c_->scale_step = k.step;
    const int id = wgscl(main_, "Level", k.minimum, k.maximum, k.value, k.decimals);
    ASSERT_GT(id, 0);
    const WidgetRecord &r = c_->records[id - 1];
    EXPECT_EQ(r.type, k.vertical ? kWgVScale : kWgHScale);
    EXPECT_FLOAT_EQ(wg_float(r.value), static_cast<float>(k.value));
    EXPECT_EQ(r.auxiliary, k.decimals);
    // The value label's record, right behind the bar's, carries the scale's minimum and maximum in
    // its value and auxiliary fields, so the two records must stay neighbours.
    EXPECT_FLOAT_EQ(wg_float(c_->records[id].value), static_cast<float>(k.minimum));
    EXPECT_FLOAT_EQ(wg_float(c_->records[id].auxiliary), static_cast<float>(k.maximum));
    EXPECT_EQ(steps(id), k.want_steps) << k.value;
    EXPECT_EQ(thumb(id), k.want_thumb) << k.value << " " << k.vertical;
    EXPECT_EQ(text_of(id), k.want_label);
    EXPECT_EQ(text_of(id - 2), "Level");
  }
}

TEST_F(WidgetScaleTest, TooManyStepsFallBackToAHundred) {
  // A step of 0.0001 over a range of 10 would need 100000 steps. The scale is still created, with
  // a message and the default 100 steps.
  c_->scale_step = 0.0001f;
  testing::internal::CaptureStderr();
  const int id = wgscl(main_, "", 0, 10, 2.5, 2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[wgscl] >>>> Too small step size!\n");
  EXPECT_EQ(steps(id), 100);
  EXPECT_EQ(thumb(id), 25);
}

TEST_F(WidgetScaleTest, AnEmptyLabelStillTakesTheFirstId) {
  const int count = c_->count;
  const int id = wgscl(main_, "   ", 0, 1, 0, 1);
  // The blank label takes count + 1 without getting a window, the bar count + 2 and the value
  // label count + 3.
  EXPECT_EQ(id, count + 2);
  EXPECT_EQ(c_->count, count + 3);
  EXPECT_EQ(c_->records[id - 2].type, kWgLabel);
  EXPECT_EQ(c_->windows[id - 2], nullptr);
  const int L = 16;
  EXPECT_EQ(c_->records[id - 1].height, 2 * L + L / 4);
  // The value label sits L + L / 4 below the bar's top.
  EXPECT_EQ(rect_of(id + 1).top - rect_of(id).top, L + L / 4);
  // Hidden values: the label record is invisible and stays empty.
  c_->slider_value = 1;
  const int hidden = wgscl(main_, "With label", 0, 1, 1, 1);
  EXPECT_EQ(c_->records[hidden].state, 2);
  EXPECT_EQ(text_of(hidden), "");
  // This is 56 pixels, 20 more than the 36 of the unlabelled scale, which is the distance between
  // label and bar checked next.
  EXPECT_EQ(c_->records[hidden - 1].height, 3 * L + L / 2);
  EXPECT_EQ(rect_of(hidden).top - rect_of(hidden - 1).top, L + L / 4);
}

TEST_F(WidgetScaleTest, ValuesOutsideTheRangeAreRefused) {
  const int count = c_->count;
  testing::internal::CaptureStderr();
  EXPECT_EQ(wgscl(main_, "x", 0, 1, 2, 1), -1);
  EXPECT_EQ(wgscl(main_, "x", 0, 1, -0.5, 1), -1);
  // NaN compares false with both limits, so a test for "below minimum or above maximum" alone
  // would let it through.
  EXPECT_EQ(wgscl(main_, "x", 0, 1, std::nan(""), 1), -1);
  const std::string line = "[wgscl] >>>> Value out of range!\n";
  EXPECT_EQ(testing::internal::GetCapturedStderr(), line + line + line);
  // A refusal leaves no record behind, not even one for the label.
  EXPECT_EQ(c_->count, count);
}

TEST_F(WidgetScaleTest, ProgressBarKeepsItsScalingAndRectangle) {
  const int bar = wgpbar(main_, 0, 100, 10);
  ASSERT_GT(bar, 0);
  const WidgetRecord &r = c_->records[bar - 1];
  EXPECT_EQ(r.type, kWgProgressBar);
  EXPECT_EQ(c_->windows[bar - 1], nullptr);
  // The value field points to floats: minimum, maximum, step, current value, then the rectangle,
  // with left at 4, top at 5 and height at 7. The bar has no window to ask for its position.
  const auto *v = wg_ptr<float>(r.value);
  const auto *a = wg_ptr<int32_t>(r.auxiliary);
  EXPECT_FLOAT_EQ(v[0], 0);
  EXPECT_FLOAT_EQ(v[1], 100);
  EXPECT_FLOAT_EQ(v[2], 10);
  EXPECT_FLOAT_EQ(v[3], 0);
  EXPECT_FLOAT_EQ(v[7], static_cast<float>(static_cast<int>(1.25 * 16)));
  EXPECT_EQ(r.height, 20);
  EXPECT_EQ(a[0], kWgBarBackground | kWgBarFrame);
  EXPECT_EQ(static_cast<uint32_t>(a[1]), 0xFFFFFFu);
  EXPECT_EQ(a[2], 0);
  EXPECT_EQ(a[3], 0x00FF00);
  // Vertical: a label record first, the bar 1.25 L wide, the label beside it.
  c_->pbar_kind = 1;
  c_->pbar_label = 1;
  const int vertical = wgpbar(main_, 1, 2, 0);
  EXPECT_EQ(c_->records[vertical - 2].type, kWgLabel);
  const auto *w = wg_ptr<float>(c_->records[vertical - 1].value);
  EXPECT_EQ(c_->records[vertical - 1].width, 20);
  EXPECT_EQ(wg_ptr<int32_t>(c_->records[vertical - 1].auxiliary)[0],
            kWgBarVertical | kWgBarLabel | kWgBarBackground | kWgBarFrame);
  const GdiRect label = rect_of(vertical - 1);
  EXPECT_EQ(label.left, static_cast<int>(w[4]) + 20 + 16);
  // Half the bar's height less 8, half a text line of 16, centres the label on the bar.
  EXPECT_EQ(label.top, static_cast<int>(w[5]) + static_cast<int>(w[7]) / 2 - 8);
  EXPECT_EQ(label.right - label.left, 10 * 8);
}

TEST_F(WidgetScaleTest, ProgressBarRefusesBadScalings) {
  const int count = c_->count;
  // A step as large as the range, a negative minimum, an empty or reversed range, a negative step
  // and NaN are refused. A step of 0 is valid, as the vertical bar above shows.
  const double cases[][3] = {{0, 100, 100}, {-1, 1, 0.1}, {5, 5, 0}, {6, 5, 0}, {0, 1, -0.1}, {0, std::nan(""), 0}};
  for (const auto &k : cases) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(wgpbar(main_, k[0], k[1], k[2]), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[wgpbar] >>>> Bad scaling values!\n") << k[0] << " " << k[1];
  }
  EXPECT_EQ(c_->count, count);
}
