// Item lists: counting, taking and appending items, against a reference
// split computed here.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "kelvor.h"
#include "widgets/widget_fixture.h"

namespace {

// The items of a list as the toolkit defines them: the runs between separators.
std::vector<std::string> reference_split(const std::string &list, char separator) {
  // Starting with one empty item makes n separators give n + 1 items: an empty list holds one
  // empty item, and "a||c" gives "a", "" and "c".
  std::vector<std::string> items(1);
  for (char ch : list) {
    if (ch == separator) items.emplace_back();
    else items.back() += ch;
  }
  return items;
}

class ItemListTest : public WidgetTest {};

}  // namespace

TEST_F(ItemListTest, CountAndItemsFollowTheSeparators) {
  const char *lists[] = {"", "|", "||", "one", "one|two|three", "a||c", "|lead", "trail|", "  blanks  |x"};
  for (const char *list : lists) {
    const std::vector<std::string> want = reference_split(list, '|');
    EXPECT_EQ(itmcnt(list), static_cast<int>(want.size())) << list;
    for (size_t k = 0; k < want.size(); ++k) {
      // Items count from 1 and come back untrimmed, blanks included. The string belongs to the
      // caller, who must release it with freeptr.
      char *item = itmstr(list, static_cast<int>(k) + 1);
      // Stops the test here, since building a std::string from a null pointer is undefined.
      ASSERT_NE(item, nullptr) << list << " " << k;
      EXPECT_EQ(std::string(item), want[k]) << list << " " << k;
      freeptr(item);
    }
  }
}

TEST_F(ItemListTest, ItemsOutsideTheListAreRefused) {
  testing::internal::CaptureStderr();
  // Valid indexes run from 1 to the item count: 0 and 3 are the neighbours of that range for two
  // items, and each refusal writes its own message.
  EXPECT_EQ(itmstr("a|b", 0), nullptr);
  EXPECT_EQ(itmstr("a|b", 3), nullptr);
  EXPECT_EQ(itmstr("", -1), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[itmstr] >>>> Not allowed index!\n[itmstr] >>>> Not allowed index!\n[itmstr] >>>> Not allowed index!\n");
}

TEST_F(ItemListTest, ItemsKeepTheirCodingAndBadTextIsRefused) {
  wg_context("swgopt")->coding = kWgUtf8;
  char *item = itmstr("\xC3\xA9t\xC3\xA9|\xF0\x9F\x98\x80", 2);
  ASSERT_NE(item, nullptr);
  EXPECT_STREQ(item, "\xF0\x9F\x98\x80");
  freeptr(item);
  testing::internal::CaptureStderr();
  // The whole list is checked before it is split: a lone lead byte in the second item makes even a
  // request for the first one fail.
  EXPECT_EQ(itmcnt("a|\xC3"), -1);
  EXPECT_EQ(itmstr("a|\xC3", 1), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[itmcnt] >>>> Syntax error in UTF string!\n[itmstr] >>>> Syntax error in UTF string!\n");
}

TEST_F(ItemListTest, AnotherSeparatorMakesTheBarAnOrdinaryCharacter) {
  swgmix("#", "SEP");
  EXPECT_EQ(itmcnt("a|b|c"), 1);
  EXPECT_EQ(itmcnt("a|b#c"), 2);
  char *item = itmstr("a|b#c", 1);
  EXPECT_STREQ(item, "a|b");
  freeptr(item);
  // The blanks at the end go before the current separator is put in. The bar is ordinary text here
  // and stays as it is.
  char list[32] = "x|y   ";
  itmcat(list, "z");
  EXPECT_STREQ(list, "x|y#z");
  // A separator byte above 127 splits lists in the one-byte codings.
  swgmix("\xA7", "SEP");
  // The literals are split because a hexadecimal escape takes in every hex digit that follows, so
  // b or c would become part of it.
  EXPECT_EQ(itmcnt("a\xA7" "b\xA7" "c"), 3);
  item = itmstr("a\xA7" "b\xA7" "c", 2);
  EXPECT_STREQ(item, "b");
  freeptr(item);
  // The separator set before the change of coding still splits lists after it.
  swgopt("GREE", "CODI");
  EXPECT_EQ(itmcnt("\xE1\xA7\xE2"), 2);
}

// Blanks at the end of both the list and the item are dropped. A separator is added only if the
// list is not empty by then, so five blanks and "first" give "first", while an empty item still
// adds one: "a|".
TEST_F(ItemListTest, AppendingDropsTrailingBlanks) {
  struct Case {
    const char *list, *item, *want;
  } cases[] = {
      {"", "first", "first"},
      {"     ", "first", "first"},
      {"a|b  ", "c  ", "a|b|c"},
      {"a", "", "a|"},
  };
  for (const Case &k : cases) {
    // itmcat is given no capacity, so the caller's buffer must have room for the result.
    char list[32];
    std::strcpy(list, k.list);
    itmcat(list, k.item);
    EXPECT_STREQ(list, k.want) << k.list;
  }
}

TEST_F(ItemListTest, BoundedAppendKeepsWithinTheCapacity) {
  struct Case {
    const char *list, *item;
    int capacity;
  } cases[] = {
      {"abcdef", "ghijk", 10}, {"abcdef", "ghijk", 13}, {"abcdef", "ghijk", 12}, {"abcdef", "gh", 8},
      {"abcdef", "gh", 7},     {"", "ghijk", 3},        {"abcdefgh", "x", 9},    {"ab   ", "cd", 6},
  };
  for (const Case &k : cases) {
    // The rule: the separator goes in when 0 < L < capacity - 1, the item's
    // characters while the list stays below capacity - 1.
    std::string want = std::string(k.list).substr(0, static_cast<size_t>(trmlen(k.list)));
    // For "abcdef" and "ghijk" with capacity 10, l is 6 and m is 5. The separator makes 7
    // characters, then g and h make 9, and the terminator takes the tenth byte. With capacity 7
    // there is no room even for the separator, and the list stays unchanged.
    const int l = static_cast<int>(want.size()), m = trmlen(k.item);
    if (l > 0 && l < k.capacity - 1) want += '|';
    for (int j = 0; j < m && static_cast<int>(want.size()) < k.capacity - 1; ++j) want += k.item[j];
    // The 2 stands for the separator and the terminator: 6 + 5 + 2 = 13, so capacity 13 gives no
    // message and 12 does.
    const bool short_of_space = l + m + 2 > k.capacity;
    char list[64];
    // The fill makes stray writes visible: each byte past the permitted end must still hold this
    // character.
    std::memset(list, '@', sizeof list);
    std::strcpy(list, k.list);
    testing::internal::CaptureStderr();
    itmncat(list, k.capacity, k.item);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::string(list), want) << k.list << " " << k.capacity;
    EXPECT_EQ(err, short_of_space ? "[itmncat] >>>> Not enough space in first parameter!\n" : "") << k.capacity;
    // Nothing is written at or beyond the capacity (nor beyond the list as it was).
    const int untouched = std::max(k.capacity, static_cast<int>(std::strlen(k.list)) + 1);
    for (int j = untouched; j < static_cast<int>(sizeof list); ++j) EXPECT_EQ(list[j], '@') << k.capacity << " " << j;
  }
  // Here the array really is as long as the stated capacity, so the result fills it to the last
  // byte.
  char list[10] = "abcdef";
  testing::internal::CaptureStderr();
  itmncat(list, 10, "ghijk");
  testing::internal::GetCapturedStderr();
  EXPECT_STREQ(list, "abcdef|gh");
}
