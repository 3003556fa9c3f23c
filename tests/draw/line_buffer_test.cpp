// The 80-column word writer of the PostScript output: the cases of its rule,
// and its quick paths (a text copied whole, a run of words) against the rule
// followed piece by piece, from every fill of the line.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "draw/draw.h"
#include "kernel/kernel.h"
#include "support/test_support.h"

namespace {

class LineBufferTest : public KelvorTest {
 protected:
  void SetUp() override {
    KelvorTest::SetUp();
    metafl("POST");
    kelini();
    unit(nullptr);
    st = current_global_state();
    ASSERT_NE(st, nullptr);
    ASSERT_NE(st->output_line, nullptr);
    saved_file = st->plot_file;
    st->line_buffer_fill = 0;
  }
  void TearDown() override {
    st->plot_file = saved_file;
    st->line_buffer_fill = 0;
    kelfin();
    KelvorTest::TearDown();
  }
  // Lines written by fn into a fresh buffer that holds fill characters "x",
  // with the last line ended.
  template <typename F>
  std::string lines(int fill, F fn) {
    char *text = nullptr;
    size_t size = 0;
    FILE *memory = open_memstream(&text, &size);
    st->plot_file = memory;
    st->line_buffer_fill = fill;
    for (int i = 0; i < fill; ++i) st->output_line[i] = 'x';
    fn();
    write_words(st, "", -1);
    std::fclose(memory);
    st->plot_file = saved_file;
    std::string result(text, size);
    std::free(text);
    return result;
  }
  GlobalState *st = nullptr;
  FILE *saved_file = nullptr;
};

// The rule itself: pieces end at a blank (which belongs to them) or at the
// last character; a lone blank that is not the last character is dropped; a
// piece that does not fit ends the line first.
std::string by_the_rule(int fill, const std::string &text) {
  std::string out(static_cast<size_t>(fill), 'x');
  size_t line_start = 0;
  size_t start = 0;
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    if (text[i] != ' ' && i != n - 1) continue;
    const std::string piece = text.substr(start, i - start + 1);
    start = i + 1;
    if (piece == " " && i != n - 1) continue;
    if (out.size() - line_start + piece.size() > 80) {
      out += '\n';
      line_start = out.size();
    }
    out += piece;
  }
  return out + '\n';
}

}  // namespace

TEST_F(LineBufferTest, BlanksAreDroppedAndLinesEndBeforeAWordThatDoesNotFit) {
  EXPECT_EQ(lines(0, [&] { write_words(st, "  a   b", 7); }), "a b\n");
  EXPECT_EQ(lines(0, [&] {}), "\n");
  EXPECT_EQ(lines(0, [&] { write_words(st, "ab  ", 4); }), "ab  \n");  // the last blank is kept
  EXPECT_EQ(lines(0, [&] { write_words(st, " ", 1); }), " \n");
  EXPECT_EQ(lines(77, [&] { write_words(st, "255 0 0 f ", 10); }), std::string(77, 'x') + "\n255 0 0 f \n");
  EXPECT_EQ(lines(76, [&] { write_words(st, "255 0 0 f ", 10); }), std::string(76, 'x') + "255 \n0 0 f \n");
  EXPECT_EQ(lines(72, [&] { write_words(st, "255 0 0 f ", 10); }), std::string(72, 'x') + "255 0 0 \nf \n");
  EXPECT_EQ(lines(70, [&] { write_words(st, "255 0 0 f ", 10); }), std::string(70, 'x') + "255 0 0 f \n");
}

// Random texts of words and blanks through write_words, and clean runs of
// words (one blank after each) through write_word_run and PsWords, from every
// fill of the line: the same lines as the rule gives.
TEST_F(LineBufferTest, QuickPathsFollowTheRule) {
  std::mt19937 rng(11);
  for (int trial = 0; trial < 120; ++trial) {
    std::string text, run;
    const int words = 1 + static_cast<int>(rng() % 12);
    for (int w = 0; w < words; ++w) {
      const int blanks = static_cast<int>(rng() % 4);
      text += std::string(static_cast<size_t>(blanks), ' ');
      std::string word = std::to_string(static_cast<int>(rng() % 200001) - 100000);
      text += word;
      run += word + ' ';
    }
    if (rng() % 2) text += std::string(static_cast<size_t>(rng() % 3), ' ');
    for (int fill = 0; fill <= 80; ++fill) {
      const int n = static_cast<int>(text.size());
      ASSERT_EQ(lines(fill, [&] { write_words(st, text.c_str(), n); }), by_the_rule(fill, text))
          << "\"" << text << "\" at " << fill;
      const int m = static_cast<int>(run.size());
      ASSERT_EQ(lines(fill, [&] { write_word_run(st, run.c_str(), m); }), by_the_rule(fill, run))
          << "\"" << run << "\" at " << fill;
    }
  }
  PsWords words;
  for (int v : {12345, -6789, 0, 255, 1000000}) words.integer(v);
  words.word("tri");
  EXPECT_EQ(std::string(words.text, static_cast<size_t>(words.len)), "12345 -6789 0 255 1000000 tri ");
  EXPECT_EQ(lines(60, [&] { words.write(st); }), by_the_rule(60, "12345 -6789 0 255 1000000 tri "));
}
