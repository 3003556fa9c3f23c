// Colours and colour tables: the nine built-in tables, the companion indices
// on the devices, colour words by name, RGB, HSV and index, user tables and
// the colour-table file.
#include <csignal>
#include <cmath>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "draw/colour.h"
#include "draw/draw.h"
#include "kernel/kernel.h"
#include "support/test_support.h"

namespace {

class ColourTest : public KelvorTest {
 protected:
  void open(const char *format = "GKSK", const char *file = "plot.out") {
    metafl(format);
    setfil(file);
    capture_stdout([] { kelini(); });
    st = current_global_state();
    ASSERT_EQ(st->level, 1);
  }
  void close() {
    capture_stdout([] { kelfin(); });
  }
  // Table entry i as 0..255 components through getind.
  void entry(int i, int *r, int *g, int *b) {
    double fr, fg, fb;
    getind(i, &fr, &fg, &fb);
    *r = static_cast<int>(std::lround(fr * 255));
    *g = static_cast<int>(std::lround(fg * 255));
    *b = static_cast<int>(std::lround(fb * 255));
  }
  int word(int i) {
    int r, g, b;
    entry(i, &r, &g, &b);
    return r << 16 | g << 8 | b;
  }
  GlobalState *st = nullptr;
};

// Fully saturated HSV colour of hue h as 0x00RRGGBB, components rounded half up.
int hue_word(double h) {
  double r, g, b;
  int i = static_cast<int>(h / 60) % 6;
  double f = h / 60 - static_cast<int>(h / 60);
  double q = 1 - f, t = f;
  switch (i) {
    case 0: r = 1, g = t, b = 0; break;
    case 1: r = q, g = 1, b = 0; break;
    case 2: r = 0, g = 1, b = t; break;
    case 3: r = 0, g = q, b = 1; break;
    case 4: r = t, g = 0, b = 1; break;
    default: r = 1, g = 0, b = q; break;
  }
  auto c = [](double v) { return static_cast<int>(255 * v + 0.5); };
  return c(r) << 16 | c(g) << 8 | c(b);
}

}  // namespace

TEST_F(ColourTest, BuiltInTables) {
  open();
  // SMAL and VGA: the listed entries.
  setvlt("SMAL");
  const int smal[9] = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF8000, 0x00FFFF, 0xFF00FF};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(word(i), smal[i]) << i;
  setvlt("VGA");
  const int vga[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                       0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(word(i), vga[i]) << i;

  // GREY, TEMP and SPEC by their formulas.
  setvlt("GREY");
  for (int i = 0; i < 256; ++i) EXPECT_EQ(word(i), i * 0x010101) << i;
  setvlt("TEMP");
  for (int i = 0; i < 256; ++i) {
    int r = i < 150 ? static_cast<int>(1.7 * i + 0.5) : 255;
    int g = i < 120 ? 0 : static_cast<int>(1.8888888888888888 * (i - 120) + 0.5);
    int b = i < 190 ? 0 : static_cast<int>(3.923076923076923 * (i - 190) + 0.5);
    EXPECT_EQ(word(i), r << 16 | g << 8 | b) << i;
  }
  setvlt("SPEC");
  int spectrum[256];
  for (int i = 0; i < 256; ++i) spectrum[i] = word(i);
  EXPECT_EQ(spectrum[0], 0);
  EXPECT_EQ(spectrum[255], 0xFFFFFF);
  EXPECT_EQ(spectrum[1], 0xFF00FF);    // magenta
  EXPECT_EQ(spectrum[254], 0xFF0000);  // red
  for (int i = 1; i <= 254; ++i) {
    int want = i == 52 ? 0x0000FF : i == 102 ? 0x00FFFF : i == 153 ? 0x00FF00 : i == 204 ? 0xFFFF00
                                                                                    : hue_word(300.0 * (254 - i) / 253);
    EXPECT_EQ(spectrum[i], want) << i;
  }

  // RAIN: the telling rows, and every component monotonic between them.
  setvlt("RAIN");
  const int rows[][4] = {{0, 0, 0, 0},       {1, 34, 0, 68},     {5, 51, 0, 102},    {13, 51, 0, 170},
                         {18, 34, 0, 204},   {22, 34, 0, 238},   {26, 17, 0, 255},   {30, 0, 0, 255},
                         {43, 0, 51, 255},   {65, 0, 136, 255},  {96, 0, 255, 255},  {117, 0, 255, 170},
                         {138, 0, 255, 0},   {146, 68, 255, 0},  {192, 255, 255, 0}, {213, 255, 170, 0},
                         {254, 255, 0, 0},   {255, 255, 255, 255}};
  int rain[256][3];
  for (int i = 0; i < 256; ++i) entry(i, &rain[i][0], &rain[i][1], &rain[i][2]);
  for (const auto &row : rows)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(rain[row[0]][c], row[c + 1]) << row[0];
  for (size_t k = 0; k + 2 < sizeof rows / sizeof rows[0]; ++k) {
    for (int c = 0; c < 3; ++c) {
      const int sign = rows[k + 1][c + 1] > rows[k][c + 1] ? 1 : rows[k + 1][c + 1] < rows[k][c + 1] ? -1 : 0;
      for (int i = rows[k][0]; i < rows[k + 1][0]; ++i) {
        const int step = rain[i + 1][c] - rain[i][c];
        EXPECT_TRUE(sign == 0 ? step == 0 : step * sign >= 0) << "component " << c << " at " << i;
      }
    }
  }

  // The reversed tables.
  for (const char *name : {"RRAI", "RSPE", "RGRE"}) {
    int forward[256];
    setvlt(name[1] == 'R' ? "RAIN" : name[1] == 'S' ? "SPEC" : "GREY");
    for (int i = 0; i < 256; ++i) forward[i] = word(i);
    setvlt(name);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(word(i), forward[255 - i]) << name << i;
  }
  close();
}

TEST_F(ColourTest, CompanionIndicesByDevice) {
  // PDF: RAIN on a reversed page, white paper.
  open("PDF", "plot.pdf");
  EXPECT_EQ(st->colour_table_kind, 1);
  EXPECT_EQ(word(0), 0xFFFFFF);
  EXPECT_EQ(word(255), 0x000000);
  EXPECT_EQ(st->foreground_index, 255);
  EXPECT_EQ(st->background_index, 0);
  EXPECT_EQ(st->colour_below_index, 255);
  EXPECT_EQ(st->colour_above_index, 0);
  EXPECT_EQ(st->colour_scale_first, 1);
  EXPECT_EQ(st->colour_scale_last, 254);
  EXPECT_EQ(getclr(), 255);
  close();

  // The own metafile: index 0 black, 255 white, foreground 255.
  open();
  EXPECT_EQ(word(0), 0);
  EXPECT_EQ(word(255), 0xFFFFFF);
  EXPECT_EQ(st->foreground_index, 255);
  EXPECT_STREQ(getvlt(), "RAIN");
  // SMAL: foreground 1, above 9, scale range 1..8; RED by name.
  setvlt("SMAL");
  EXPECT_EQ(st->foreground_index, 1);
  EXPECT_EQ(st->colour_above_index, 9);
  EXPECT_EQ(st->colour_scale_first, 1);
  EXPECT_EQ(st->colour_scale_last, 8);
  color("RED");
  EXPECT_EQ(getclr(), 0x010000FF);
  EXPECT_EQ(indrgb(1, 0, 0), 2);
  setvlt("GREY");
  color("RED");
  EXPECT_EQ(getclr(), 0x01E6E6E6);
  EXPECT_EQ(st->curve_colours[8], 0x01FFFFFF);  // the ninth became the first
  setvlt("RSPE");
  EXPECT_STREQ(getvlt(), "RSPEC");
  setvlt("TEMP");
  EXPECT_STREQ(getvlt(), "TEMP");
  setvlt("SMAL");
  EXPECT_STREQ(getvlt(), "SMALL");
  // The colour cycle follows the curve colours of the table loaded.
  setvlt("RAIN");
  for (int i = 0; i < 30; ++i) EXPECT_EQ(st->colour_cycle[i], st->curve_colours[i % 8]);
  EXPECT_EQ(indrgb(1, 0, 0), 254);
  std::string out = capture_stdout([] { setvlt("BLUE"); });
  EXPECT_NE(out.find("Warning 2:"), std::string::npos);
  EXPECT_EQ(st->colour_table_kind, 1);
  close();

  // PostScript: the reversed grey table; 255 is black, both end curve
  // colours black.
  open("POST", "plot.ps");
  EXPECT_EQ(st->colour_table_kind, 6);
  EXPECT_EQ(word(255), 0);
  EXPECT_EQ(st->foreground_index, 255);
  EXPECT_EQ(st->background_index, 0);
  EXPECT_EQ(st->curve_colours[0], 0x01000000);
  EXPECT_EQ(st->curve_colours[8], 0x01000000);
  close();
}

TEST_F(ColourTest, ColourWordsRgbHsv) {
  open();
  EXPECT_EQ(intrgb(1, 0, 0), 0x010000FF);
  EXPECT_EQ(intrgb(0, 0.5, 1), 0x01FF8000);
  EXPECT_EQ(intrgb(1.002, 0, 0), -1);
  EXPECT_EQ(intrgb(1.0009, -0.0009, 0), 0x010000FF);
  std::string out = capture_stdout([] { EXPECT_EQ(indrgb(0, 0, -0.01), -1); });
  EXPECT_NE(out.find("Warning 2:"), std::string::npos);

  // HALF: halfway between white and the black background.
  setclr(255);
  color("HALF");
  EXPECT_EQ(getclr(), 0x01808080);
  color("GRAY");
  EXPECT_EQ(getclr(), 0x01808080);
  color("BACK");
  EXPECT_EQ(getclr(), 0);
  color("FORE");
  EXPECT_EQ(getclr(), 255);
  setrgb(0.2, 0.4, 0.6);
  double r, g, b;
  getrgb(&r, &g, &b);
  EXPECT_NEAR(r, 0.2, 0.5 / 255);
  EXPECT_NEAR(g, 0.4, 0.5 / 255);
  EXPECT_NEAR(b, 0.6, 0.5 / 255);
  out = capture_stdout([] { setrgb(0, 2, 0); });
  EXPECT_NE(out.find("Warning 2:"), std::string::npos);
  out = capture_stdout([] { setclr(-4); });
  EXPECT_NE(out.find("-4"), std::string::npos);
  getind(0x010000FF, &r, &g, &b);  // explicit words are decoded
  EXPECT_EQ(r, 1);
  EXPECT_EQ(b, 0);
  out = capture_stdout([&] { getind(256, &r, &g, &b); });
  EXPECT_NE(out.find("256"), std::string::npos);

  // HSV.
  double h, s, v;
  rgbhsv(1, 1, 0, &h, &s, &v);
  EXPECT_DOUBLE_EQ(h, 60);
  EXPECT_DOUBLE_EQ(s, 1);
  EXPECT_DOUBLE_EQ(v, 1);
  rgbhsv(0.5, 0.5, 0.5, &h, &s, &v);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(s, 0);
  EXPECT_EQ(v, 0.5);
  hsvrgb(360, 1, 1, &r, &g, &b);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(g, 0);
  EXPECT_EQ(b, 0);
  out = capture_stdout([&] { hsvrgb(361, 1, 1, &r, &g, &b); });
  EXPECT_NE(out.find("Warning 2:"), std::string::npos);
  // Round trips over a grid of colours.
  for (int i = 0; i <= 10; ++i)
    for (int j = 0; j <= 10; ++j)
      for (int k = 0; k <= 10; ++k) {
        double r0 = i / 10.0, g0 = j / 10.0, b0 = k / 10.0;
        rgbhsv(r0, g0, b0, &h, &s, &v);
        ASSERT_GE(h, 0);
        ASSERT_LE(h, 360);
        double r1, g1, b1;
        hsvrgb(h, s, v, &r1, &g1, &b1);
        ASSERT_NEAR(r1, r0, 1e-12);
        ASSERT_NEAR(g1, g0, 1e-12);
        ASSERT_NEAR(b1, b0, 1e-12);
      }
  // Index round trip: every entry of RAIN is its own nearest colour.
  for (int i = 1; i < 255; ++i) {
    getind(i, &r, &g, &b);
    int found = indrgb(r, g, b);
    EXPECT_EQ(word(found), word(i)) << i;
  }
  close();
}

TEST_F(ColourTest, UserTablesAndEntries) {
  // A table given at level 0 survives the setvlt of the next kelini once.
  double red[3] = {1, 0, 0.5}, green[3] = {0, 1, 0.5}, blue[3] = {0, 0, 0.5};
  capture_stdout([&] { myvlt(red, green, blue, 3); });
  open();
  EXPECT_EQ(word(0), 0xFF0000);
  EXPECT_EQ(word(1), 0x00FF00);
  EXPECT_EQ(word(2), 0x808080);  // 127.5 rounded away from zero
  EXPECT_EQ(word(3), 0);         // entries beyond n keep their contents (zero at first)
  EXPECT_EQ(st->keep_user_colour_table, 0);
  setvlt("RAIN");
  EXPECT_EQ(word(1), 34 << 16 | 68);
  std::string out = capture_stdout([&] { myvlt(red, green, blue, 257); });
  EXPECT_NE(out.find("257"), std::string::npos);
  double bad[1] = {1.5};
  out = capture_stdout([&] { myvlt(bad, green, blue, 1); });
  EXPECT_NE(out.find("Warning 2:"), std::string::npos);
  EXPECT_EQ(word(0), 0);

  setind(7, 0.2, 0.4, 0.6);
  EXPECT_EQ(word(7), 51 << 16 | 102 << 8 | 153);
  out = capture_stdout([] { setind(256, 0, 0, 0); });
  EXPECT_NE(out.find("256"), std::string::npos);
  out = capture_stdout([] { setind(3, 0, 1.1, 0); });
  EXPECT_NE(out.find("Warning 2:"), std::string::npos);
  // revscr exchanges entry 0 with 255 (1 for SMAL).
  revscr();
  EXPECT_EQ(word(0), 0xFFFFFF);
  EXPECT_EQ(word(255), 0);
  setvlt("SMAL");
  revscr();
  EXPECT_EQ(word(0), 0xFFFFFF);
  EXPECT_EQ(word(1), 0);
  close();
}

TEST_F(ColourTest, ColourTableFile) {
  open();
  setvlt("RAIN");
  setind(10, 0.25, 0.5, 0.75);
  vltfil("table.dat", "SAVE");
  EXPECT_EQ(st->colour_table_from_file, 1);
  std::string text = read_file("table.dat");
  EXPECT_EQ(text.substr(0, 31), "  0.000000  0.000000  0.000000\n");
  int lines = 0;
  for (char c : text) lines += c == '\n';
  EXPECT_EQ(lines, 256);
  int saved[256];
  for (int i = 0; i < 256; ++i) saved[i] = word(i);
  setvlt("GREY");
  vltfil("table.dat", "LOAD");
  for (int i = 0; i < 256; ++i) EXPECT_EQ(word(i), saved[i]) << i;

  // Lines ending in CR LF, commas, short lines that skip their entry, and a
  // line longer than the reader's line, which counts as one line.
  setvlt("GREY");
  std::string file = "1,0,0\r\n";                   // entry 0
  file += "0.5 0.5\r\n";                             // entry 1: too few fields, unchanged
  file += std::string(200, ' ') + "0 1 0\r\n";       // entry 2: fields past the line end are lost
  file += "0 0 1 extra fields 7 8\r\n";              // entry 3
  file += "0,0,2\n";                                 // entry 4: out of range, warning 2
  write_file("mine.dat", file);
  std::string out = capture_stdout([] { vltfil("mine.dat", "LOAD"); });
  EXPECT_EQ(word(0), 0xFF0000);
  EXPECT_EQ(word(1), 0x010101);
  EXPECT_EQ(word(2), 0x020202);
  EXPECT_EQ(word(3), 0x0000FF);
  EXPECT_EQ(word(4), 0x040404);
  EXPECT_EQ(word(5), 0x050505);
  EXPECT_NE(out.find("VLTFIL"), std::string::npos);

  out = capture_stdout([] { vltfil("no/such/file.dat", "LOAD"); });
  EXPECT_NE(out.find("Warning 36:"), std::string::npos);
  out = capture_stdout([] { vltfil("table.dat", "KEEP"); });
  EXPECT_NE(out.find("Warning 2:"), std::string::npos);
  out = capture_stdout([] { vltfil("no/such/dir/table.dat", "SAVE"); });
  EXPECT_NE(out.find("Warning 36:"), std::string::npos);
  // A write that cannot reach its file is a file error: a child process
  // whose files may not grow beyond 1000 bytes saves the table.
  fflush(stdout);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    struct rlimit limit = {1000, 1000};
    signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limit);
    st->colour_table_from_file = 0;
    vltfil("big.dat", "SAVE");
    _exit(st->colour_table_from_file == 0 && st->warning_count > 0 ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  close();
}

TEST_F(ColourTest, ExplicitColoursOnIndexDevices) {
  // On the own metafile an explicit colour becomes the nearest table entry.
  open();
  setvlt("SMAL");
  setrgb(0.1, 0.9, 0.05);
  close();
  std::string text = read_file("plot.out");
  // Index 3 (green) is one field of value 12.
  EXPECT_NE(text.find("12.0000000"), std::string::npos);
}
