// The widget codings against Python's codecs, the UTF-8 faults they mend,
// the keyword matcher and the UTF-16 helpers.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "widgets/widget_context.h"

namespace {

// Tests the conversion of strings between bytes and UTF-16 under the code pages and UTF-8, along
// with keyword matching and the UTF-16 string helpers. The two conversion helpers turn a null
// result into the text "<null>", so success and failure are compared in the same way. The largest
// test takes its expected values from a Python script and sends each value through both directions
// where the mapping is reversible. The other tests carry their own expected values and check error
// messages by capturing stderr.
class WidgetCodingsTest : public KelvorTest {
 protected:
  void SetUp() override {
    KelvorTest::SetUp();
    c_ = wg_context("swgopt");
    ASSERT_NE(c_, nullptr);
  }
  std::u16string wide(const std::string &bytes, int coding) {
    // The caller owns the converted buffer, so it is copied into a string and freed here; a null
    // result means the conversion was refused.
    uint16_t *w = wg_to_wide(c_, bytes.c_str(), coding);
    if (!w) return u"<null>";
    std::u16string s(reinterpret_cast<char16_t *>(w));
    std::free(w);
    return s;
  }
  std::string bytes(const std::u16string &text, int coding) {
    char *b = wg_from_wide(c_, reinterpret_cast<const uint16_t *>(text.c_str()), coding);
    std::string s = b ? b : "<null>";
    std::free(b);
    return s;
  }
  WidgetContext *c_ = nullptr;
};

// Lines of the reference helper.
std::vector<std::string> reference() {
  // When the helper cannot be started the list stays empty, which the size assertion of the
  // calling test turns into a failure, so nothing is skipped silently.
  std::vector<std::string> lines;
  FILE *p = popen("/usr/bin/python3 " KELVOR_SOURCE_DIR "/tests/support/codings_reference.py", "r");
  if (!p) return lines;
  char line[256];
  while (std::fgets(line, sizeof line, p)) lines.emplace_back(line);
  pclose(p);
  return lines;
}

std::string hex(const std::string &s) {
  std::string out;
  // Two hexadecimal digits and the terminator.
  char b[3];
  for (unsigned char ch : s) {
    std::snprintf(b, sizeof b, "%02X", ch);
    out += b;
  }
  return out;
}

}  // namespace

// Every byte of both code pages both ways, and a table of code points
// through UTF-8 with surrogate pairs.
TEST_F(WidgetCodingsTest, CodingsMatchPythonsCodecs) {
  const std::vector<std::string> lines = reference();
  ASSERT_GT(lines.size(), 512u);
  // Counts the cases really compared, so that a helper printing too few lines cannot pass
  // unnoticed.
  int checked = 0;
  for (const std::string &line : lines) {
    std::istringstream in(line);
    std::string name;
    in >> name;
    if (name == "utf8") {
      std::string cp, utf8;
      in >> cp >> utf8;
      // One unit for an ordinary code point, two for a surrogate pair; the loop below reads units
      // until the line ends.
      std::u16string units;
      std::string unit;
      while (in >> unit) units += static_cast<char16_t>(std::stoul(unit, nullptr, 16));
      std::string raw;
      // The UTF-8 bytes come as hexadecimal pairs: "C3A9" gives the two bytes C3 and A9.
      for (size_t k = 0; k < utf8.size(); k += 2) raw += static_cast<char>(std::stoul(utf8.substr(k, 2), nullptr, 16));
      EXPECT_EQ(wide(raw, kWgUtf8), units) << cp;
      EXPECT_EQ(hex(bytes(units, kWgUtf8)), utf8) << cp;
      ++checked;
      continue;
    }
    int b;
    std::string unit;
    in >> b >> unit;
    // Byte 0 ends a C string, so it cannot be passed as a one-character text.
    if (b == 0) continue;
    const int coding = name == "cp1251" ? kWgRuss : kWgGree;
    // Bytes the codec leaves undefined: 0x98 of cp1251 stays U+0098; the
    // Greek ones become a blank.
    const char16_t expected = unit == "-" ? (coding == kWgRuss ? char16_t(b) : u' ')
                                          : static_cast<char16_t>(std::stoul(unit, nullptr, 16));
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(wide(one, coding), std::u16string(1, expected)) << name << " " << b;
    // A byte the codec leaves undefined is tested one way only: the Greek blank, for instance,
    // would come back as 0x20 and not as the byte it started from.
    if (unit != "-") EXPECT_EQ(bytes(std::u16string(1, expected), coding), one) << name << " " << b;
    ++checked;
  }
  // 255 bytes for each of the two code pages, byte 0 being left out, and 15 code points through
  // UTF-8.
  EXPECT_EQ(checked, 2 * 255 + 15);
}

TEST_F(WidgetCodingsTest, OneByteCodingsGiveABlankForUnitsTheyLack) {
  EXPECT_EQ(wide("\xE9", kWgAnsi), u"\u00E9");
  EXPECT_EQ(bytes(u"\u00E9", kWgAnsi), "\xE9");
  // The low byte of U+0416 would be the control character 0x16.
  EXPECT_EQ(bytes(u"a\u0416b", kWgAnsi), "a b");
  // U+0410 has the byte C0 in this code page while U+00E9 has none, so one call shows both the
  // mapping and the blank.
  EXPECT_EQ(bytes(u"\u0410\u00E9", kWgRuss), "\xC0 ");
  EXPECT_EQ(bytes(u"\u03A9\u0416", kWgGree), "\xD9 ");
}

TEST_F(WidgetCodingsTest, MalformedUtf8IsASyntaxError) {
  const char *bad[] = {
      "\xA9",              // a lone continuation byte
      "\xC3",              // cut short at the end
      "\xE2\x82",          // cut short
      "\xC0\xAF",          // overlong "/"
      "\xE0\x80\xAF",      // overlong "/"
      "\xF0\x82\x82\xAC",  // overlong euro sign
      "\xED\xA0\x80",      // an encoded surrogate
      "\xF4\x90\x80\x80",  // beyond U+10FFFF
      "\xF8\x88\x80\x80\x80",
  };
  // Each fault must give a null result and exactly one message, which names the routine the
  // context was opened for in SetUp.
  for (const char *s : bad) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(wide(s, kWgUtf8), u"<null>") << hex(s);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[swgopt] >>>> Syntax error in UTF string!\n");
  }
  // A lone surrogate unit is no character: it goes out as U+FFFD.
  EXPECT_EQ(hex(bytes(u"a\xD800", kWgUtf8)), "61EFBFBD");
}

TEST_F(WidgetCodingsTest, KeywordsMatchOnFourUpperCasedCharacters) {
  // "FORMAT" is cut to FORM and gives position 3, "vert" is upper-cased first, and "Ho" or an
  // empty keyword is too short to match and gives 0. The message quotes the keyword as the caller
  // wrote it.
  struct Case {
    const char *keyword;
    int position;
  } cases[] = {{"vert", 1}, {"HORI", 2}, {"FORMAT", 3}, {"Ho", 0}, {"", 0}, {"VERTICAL", 1}};
  for (const Case &k : cases) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(wg_match_keyword("VERT+HORI+FORM", 3, k.keyword, "wgini"), k.position) << k.keyword;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, k.position ? "" : std::string("[wgini] >>>> Not allowed parameter ") + k.keyword + "!\n");
  }
}

TEST_F(WidgetCodingsTest, Utf16HelpersAndTheDExponent) {
  const auto *hello = reinterpret_cast<const uint16_t *>(u"hello");
  // Room for seven units and the terminator: appending "lo world" to "hel" with the limit 8
  // therefore stops at "hello w" and returns 7.
  uint16_t buffer[8];
  EXPECT_EQ(wstr_copy(buffer, hello, 3), 3);
  EXPECT_EQ(std::u16string(reinterpret_cast<char16_t *>(buffer)), u"hel");
  EXPECT_EQ(wstr_append(buffer, reinterpret_cast<const uint16_t *>(u"lo world"), 8), 7);
  EXPECT_EQ(std::u16string(reinterpret_cast<char16_t *>(buffer)), u"hello w");
  wstr_upper(buffer);
  EXPECT_EQ(std::u16string(reinterpret_cast<char16_t *>(buffer)), u"HELLO W");
  // The first difference is at the fourth unit, and the result is the difference of the two units
  // there.
  EXPECT_EQ(wstr_compare(hello, reinterpret_cast<const uint16_t *>(u"help")), 'l' - 'p');
  EXPECT_EQ(wstr_find(hello, reinterpret_cast<const uint16_t *>(u"ll")), hello + 2);
  EXPECT_EQ(wstr_find(hello, reinterpret_cast<const uint16_t *>(u"")), hello);
  EXPECT_EQ(wstr_find(hello, reinterpret_cast<const uint16_t *>(u"lx")), nullptr);
  char number[] = "2.5d-3 1D2 e";
  exponent_d_to_e(number);
  EXPECT_STREQ(number, "2.5e-3 1e2 e");
}
