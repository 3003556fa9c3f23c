// Character decoding: codings (checked against iconv), UTF-8, accent shifts,
// code mapping and the UTF-8 encoder.
#include <cstring>
#include <string>
#include <vector>

#include "text/text_fixture.h"

namespace {

int map(GlobalState *st, uint32_t code, int *set) { return map_char_code(st, code, set); }

}  // namespace

TEST_F(TextTest, DecodeCountsCodesWithoutTrailingBlanks) {
  open_plot();
  uint32_t codes[300];
  EXPECT_EQ(decode_text(st_, "abc   ", codes, 256, 0), 3);
  EXPECT_EQ(decode_text(st_, "   ", codes, 256, 0), 0);
  EXPECT_EQ(decode_text(st_, "", codes, 256, 0), 0);
  EXPECT_EQ(decode_text(st_, "  a", codes, 256, 0), 3);
  std::string out = messages([&] {
    std::string many(257, 'x');
    EXPECT_EQ(decode_text(st_, many.c_str(), codes, 256, 0), -2);
    std::string fits(256, 'x');
    EXPECT_EQ(decode_text(st_, fits.c_str(), codes, 256, 0), 256);
  });
  EXPECT_NE(out.find("Warning 174: Not enough space in array"), std::string::npos) << out;
  EXPECT_EQ(out.find("Warning", out.find("Warning 174") + 1), std::string::npos) << out;
}

TEST_F(TextTest, Utf8SequencesAndSyntaxErrors) {
  open_plot();
  uint32_t codes[16];
  ASSERT_EQ(decode_text(st_, "\xC3\x84", codes, 16, 6), 1);
  EXPECT_EQ(codes[0], 196u);
  int set = 1;
  st_->char_coding = 6;
  EXPECT_EQ(map(st_, codes[0], &set), 127);
  EXPECT_EQ(set, 1);
  // The same bytes in ISO1 are two codes: Ã and a C1 control (blank).
  ASSERT_EQ(decode_text(st_, "\xC3\x84", codes, 16, 1), 2);
  st_->char_coding = 1;
  EXPECT_EQ(map(st_, codes[0], &set), 178);
  EXPECT_EQ(map(st_, codes[1], &set), 32);
  ASSERT_EQ(decode_text(st_, "\xE2\x82\xAC\xF0\x9F\x98\x80", codes, 16, 6), 2);
  EXPECT_EQ(codes[0], 0x20ACu);
  EXPECT_EQ(codes[1], 0x1F600u);
  const char *bad[] = {"\xE2", "\xE2\x82", "a\x80", "\xF8\x80\x80\x80\x80", "\xC3\x41"};
  for (const char *text : bad) {
    std::string out = messages([&] { EXPECT_EQ(decode_text(st_, text, codes, 16, 6), -1) << text; });
    EXPECT_NE(out.find("Warning 174: Syntax error in UTF string"), std::string::npos) << out;
  }
}

// Every byte 160..255 of the 8-bit codings maps to the internal code of the
// character that iconv reads from it (or to the code the rules give instead).
TEST_F(TextTest, EightBitCodingsAgreeWithIconv) {
  open_plot();
  struct Coding {
    const char *iconv_name;
    int coding;
  };
  const Coding codings[] = {{"ISO-8859-2", 2}, {"ISO-8859-3", 3}, {"ISO-8859-5", 4}, {"KOI8-R", 5},
                            {"ISO-8859-7", 7}};
  for (const Coding &c : codings) {
    // One byte per line; iconv -c drops undefined bytes, leaving the line empty.
    std::string bytes;
    for (int b = 160; b <= 255; ++b) {
      bytes += static_cast<char>(b);
      bytes += '\n';
    }
    write_file("bytes.txt", bytes);
    std::string utf8;
    ASSERT_EQ(run_command(std::string("iconv -c -f ") + c.iconv_name + " -t UTF-8 bytes.txt", &utf8), 0);
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t at = utf8.find('\n'); at != std::string::npos; at = utf8.find('\n', start)) {
      lines.push_back(utf8.substr(start, at - start));
      start = at + 1;
    }
    ASSERT_EQ(lines.size(), 96u) << c.iconv_name;
    for (int b = 160; b <= 255; ++b) {
      uint32_t u = 0;
      const std::string &line = lines[b - 160];
      if (!line.empty()) {
        uint32_t codes[4];
        ASSERT_EQ(decode_text(st_, line.c_str(), codes, 4, 6), 1) << c.iconv_name << " " << b;
        u = codes[0];
      }
      int expected;
      int expected_set = 1;
      if (c.coding == 2 || c.coding == 3) {
        expected = 32;
        for (int k = 127; k <= 264; ++k) {
          if (internal_code_unicode(k) == static_cast<int>(u)) expected = k;
        }
        if (c.coding == 2 && u == 0x0110) expected = 187;
        if (c.coding == 2 && u == 0x0111) expected = 188;
      } else {
        // Cyrillic and Greek letters: the code the UTF-8 mapping gives them.
        bool letter = c.coding == 7 ? (u >= 0x0386 && u <= 0x03CE)
                                    : ((u >= 0x0410 && u <= 0x044F) || u == 0x0401 || u == 0x0451);
        expected = 32;
        if (letter) {
          int s = 1;
          st_->char_coding = 6;
          expected = map(st_, u, &s);
          if (s == 1) expected = 32;
        }
        expected_set = c.coding == 7 ? 2 : 6;
      }
      st_->char_coding = c.coding;
      int set = 1;
      EXPECT_EQ(map(st_, static_cast<uint32_t>(b), &set), expected) << c.iconv_name << " byte " << b;
      EXPECT_EQ(set, expected_set) << c.iconv_name << " byte " << b;
    }
    // Bytes 127..159 are blanks of the Roman set.
    for (int b = 127; b < 160; ++b) {
      int set = 1;
      st_->char_coding = c.coding;
      EXPECT_EQ(map(st_, static_cast<uint32_t>(b), &set), 32) << c.iconv_name << " byte " << b;
      EXPECT_EQ(set, 1);
    }
  }
}

TEST_F(TextTest, Utf8CyrillicGreekAndOtherCodes) {
  open_plot();
  st_->char_coding = 6;
  struct Case {
    uint32_t code;
    int internal;
    int set;
  } cases[] = {
      {0x0410, 65, 6},  {0x044F, 126, 6}, {0x0401, 92, 6},  {0x0451, 124, 6}, {0x040F, 93, 6},
      {0x0406, 73, 1},  {0x0457, 147, 1}, {0x0400, 159, 1}, {0x0402, 32, 1},  {0x0391, 65, 2},
      {0x03C9, 119, 2}, {0x03C2, 147, 2}, {0x0386, 127, 2}, {0x0387, 32, 1},  {0x03A2, 32, 1},
      {0x00E9, 154, 1}, {0x00A9, 264, 1}, {0x00B0, 32, 1},  {0x20AC, 32, 3},  {31, 32, 1},
      {0x0141, 192, 1}, {0x015D, 262, 1}, {0x0131, 244, 1},
  };
  for (const Case &c : cases) {
    // The set of a code outside every table stays as it was (3 here); the
    // other codes choose theirs.
    int set = c.code == 0x20AC ? 3 : (c.code == 0x0141 ? 2 : 1);
    EXPECT_EQ(map(st_, c.code, &set), c.internal) << std::hex << c.code;
    EXPECT_EQ(set, c.set) << std::hex << c.code;
  }
  // Internal codes pass unchanged under STAN, and in the mathematical set.
  st_->char_coding = 0;
  int set = 1;
  EXPECT_EQ(map(st_, 200, &set), 200);
  st_->char_coding = 1;
  set = 3;
  EXPECT_EQ(map(st_, 150, &set), 150);
  set = 3;
  EXPECT_EQ(map(st_, 170, &set), 32);  // beyond the 131 slots of the set
}

TEST_F(TextTest, AccentShiftsInTheirCodings) {
  open_plot();
  eushft("GERM", "\"");
  uint32_t codes[16];
  int n = decode_text(st_, "a\"ou", codes, 16, 0);
  n = apply_accent_shifts(st_, codes, n);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(codes[0], 97u);
  EXPECT_EQ(codes[1], 131u);
  EXPECT_EQ(codes[2], 117u);
  n = apply_accent_shifts(st_, codes, decode_text(st_, "\"\"a", codes, 16, 0));
  ASSERT_EQ(n, 2);
  EXPECT_EQ(codes[0], 34u);
  // A shift character before a letter of no class: warning 18, both kept.
  std::string out = messages([&] {
    n = apply_accent_shifts(st_, codes, decode_text(st_, "\"x", codes, 16, 0));
  });
  ASSERT_EQ(n, 2);
  EXPECT_EQ(codes[0], 34u);
  EXPECT_EQ(codes[1], 120u);
  EXPECT_NE(out.find("Warning 18: Incorrect character after the eushft operator in eushft!   (x)"), std::string::npos)
      << out;
  // At the end of the text the shift character is itself, without warning.
  out = messages([&] { n = apply_accent_shifts(st_, codes, decode_text(st_, "a\"", codes, 16, 0)); });
  EXPECT_EQ(n, 2);
  EXPECT_EQ(out, "");
  // TURK under ISO1 has no G breve, dotless i or S cedilla: blanks.
  eushft("TURK", "~");
  st_->char_coding = 1;
  n = apply_accent_shifts(st_, codes, decode_text(st_, "~G~g~I~i~S~s~C", codes, 16, 1));
  ASSERT_EQ(n, 7);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(codes[i], 32u) << i;
  EXPECT_EQ(codes[6], 199u);
  // ISO3 has them.
  st_->char_coding = 3;
  n = apply_accent_shifts(st_, codes, decode_text(st_, "~G~i", codes, 16, 3));
  ASSERT_EQ(n, 2);
  EXPECT_EQ(codes[0], 171u);
  EXPECT_EQ(codes[1], 185u);
  // Cyrillic and Greek codings have no shifts.
  st_->char_coding = 4;
  n = apply_accent_shifts(st_, codes, decode_text(st_, "~G", codes, 16, 4));
  EXPECT_EQ(n, 2);
}

TEST_F(TextTest, ShiftCharactersAndTheirQuery) {
  open_plot();
  EXPECT_STREQ(getshf("GERM"), " ");
  eushft("GERM", "@");
  EXPECT_STREQ(getshf("GERM"), "@");
  EXPECT_STREQ(getshf("DANI"), "");
  std::string out = messages([] { eushft("ACUT", "@"); });
  EXPECT_NE(out.find("Warning 57: Control characters must be different in eushft!"), std::string::npos) << out;
  EXPECT_STREQ(getshf("ACUT"), "");
  out = messages([] { EXPECT_STREQ(getshf("XXXX"), " "); });
  EXPECT_NE(out.find("Warning 2"), std::string::npos);
}

TEST_F(TextTest, DeviceFontCodesOfInternalCodes) {
  EXPECT_EQ(map_latin_char_code(65, 0, 1), 65);
  EXPECT_EQ(map_latin_char_code(127, 0, 1), 196);
  EXPECT_EQ(map_latin_char_code(190, 0, 1), 254);
  EXPECT_EQ(map_latin_char_code(191, 0, 1), 32);
  EXPECT_EQ(map_latin_char_code(264, 0, 1), 169);
  EXPECT_EQ(map_latin_char_code(192, 0, 2), 0x0141);
  EXPECT_EQ(map_latin_char_code(265, 0, 2), 32);
  EXPECT_EQ(map_latin_char_code(200, 6, 2), 200);
}

TEST_F(TextTest, Utf8ConversionsOfTheCaller) {
  open_plot();
  int codes[8];
  EXPECT_EQ(utfint("A\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80  ", codes, 8), 4);
  EXPECT_EQ(codes[1], 0xE4);
  EXPECT_EQ(codes[3], 0x1F600);
  char text[16];
  EXPECT_EQ(intutf(codes, 4, text, 16), 10);
  EXPECT_STREQ(text, "A\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80");
  int big[2] = {0x1FFFFF, 0x200000};
  EXPECT_EQ(intutf(big, 1, text, 16), 4);
  std::string out = messages([&] { EXPECT_EQ(intutf(big, 2, text, 16), -1); });
  EXPECT_NE(out.find("Warning 174: Number too big for UTF8 conversion"), std::string::npos) << out;
  // The terminator needs its place: two bytes of a fit in three, not two.
  int a_umlaut[1] = {0xE4};
  EXPECT_EQ(intutf(a_umlaut, 1, text, 3), 2);
  out = messages([&] { EXPECT_EQ(intutf(a_umlaut, 1, text, 2), -1); });
  EXPECT_NE(out.find("Warning 174: Not enough space in string"), std::string::npos) << out;
  out = messages([&] { EXPECT_EQ(utfint("abc", codes, 2), -2); });
  EXPECT_NE(out.find("Not enough space in array"), std::string::npos);
  out = messages([&] { EXPECT_EQ(utfint("\xE2", codes, 2), -1); });
  EXPECT_NE(out.find("Syntax error in UTF string"), std::string::npos);
  // Other codings write the low byte of each code.
  EXPECT_EQ(encode_utf8(st_, a_umlaut, 1, text, 4, 1), 1);
  EXPECT_EQ(static_cast<unsigned char>(text[0]), 0xE4);
}
