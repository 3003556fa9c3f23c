// Output formats, page set-up and units.
#include "kernel/kernel.h"
#include "support/test_support.h"

// These cases call metafl at level 0, where no plot is open, and read the chosen device code and
// stored keyword back from the record.
class FormatTest : public KelvorTest {};

TEST_F(FormatTest, KeywordTable) {
  struct Case {
    const char *keyword;
    int code;
    const char *stored;
  } cases[] = {
      {"pdf", 511, "PDF"},   {"postscript", 501, "POST"}, {"CONS", 80, "CONS"}, {"XWND", 80, "XWND"},
      {"XWIN", 72, "XWIN"},  {"XWI1", 72, "XWI1"},        {"XWI8", 79, "XWI8"}, {"MET5", 80, "MET5"},
      {"PS", 504, "PS"},     {"eps", 503, "EPS"},         {"GKSK", 201, "GKSK"}, {"hpa1", 405, "HPA1"},
      {"svg", 801, "SVG"},   {"ipe", 802, "IPE"},         {"virt", 603, "VIRT"}, {"java", 701, "JAVA"},
      {"GL", 80, "GL"},  // no OpenGL windows: falls back to the screen
  };
  for (const Case &c : cases) {
    capture_stdout([&] { metafl(c.keyword); });
    // The record is fetched after the call because the first metafl creates it.
    GlobalState *st = current_global_state();
    EXPECT_EQ(st->device_code, c.code) << c.keyword;
    EXPECT_STREQ(st->format_keyword, c.stored) << c.keyword;
  }
  EXPECT_EQ(capture_stdout([] { metafl("GL"); }), " <<<< Warning 181: OPENGL is not supported in metafl!\n");
}

TEST_F(FormatTest, UnknownKeywordsKeepTheCode) {
  metafl("PDF");
  // MET5 is known but MET0 is not; the refusal leaves 511 from PDF in place.
  EXPECT_EQ(capture_stdout([] { metafl("MET0"); }), " <<<< Warning 2: Incorrect parameter in metafl!   (MET0)\n");
  capture_stdout([] { metafl("PDFX"); });
  EXPECT_EQ(current_global_state()->device_code, 511);
}

TEST_F(FormatTest, DefaultExtensions) {
  char ext[8];
  struct Case {
    int code;
    const char *ext;
    // Codes 603 and 80 yield three blanks rather than an empty string, hence length 3. The limit 7
    // leaves room for the terminator in ext.
    int len;
  } cases[] = {{201, "met", 3}, {603, "   ", 3}, {701, "java", 4}, {504, "ps", 3},
               {802, "ipe", 3}, {80, "   ", 3},  {405, "hpg", 3}};
  for (const Case &c : cases) {
    EXPECT_EQ(default_extension(c.code, ext, 7), c.len);
    EXPECT_STREQ(ext, c.ext) << c.code;
  }
}

class PageTest : public KelvorTest {};

TEST_F(PageTest, SetpagTable) {
  setpag("da4p");
  GlobalState *st = current_global_state();
  EXPECT_DOUBLE_EQ(st->page_size_width, 2099);
  EXPECT_DOUBLE_EQ(st->page_size_height, 2969);
  EXPECT_STREQ(st->page_format_name, "DA4P");
  EXPECT_EQ(st->device_code, 201);  // no metafl yet: the own metafile
  EXPECT_EQ(capture_stdout([] { setpag("DA4"); }), " <<<< Warning 2: Incorrect parameter in setpag!   (DA4)\n");
  setpag("USEL");
  EXPECT_DOUBLE_EQ(st->page_size_width, 11179);
  EXPECT_DOUBLE_EQ(st->page_size_height, 8639);
  metafl("PDF");
  setpag("HP4L");
  // A format chosen before setpag is kept; 201 is filled in only when none was set.
  EXPECT_EQ(st->device_code, 511);
}

TEST_F(PageTest, UnitsAndPage) {
  units("INCH");
  page(1169, 827);
  GlobalState *st = current_global_state();
  // The stored size is one less than the argument, scaled by the unit: 1169 becomes 1168 times
  // 2.54, about 2966.7.
  EXPECT_DOUBLE_EQ(st->page_size_width, 1168 * 2.5399999618530273);
  EXPECT_STREQ(st->page_format_name, "PAGE");
  struct Case {
    const char *unit;
    // Lengths are divided by the unit factor and rounded to nearest: 300 / 2.54 = 118.1 gives 118,
    // and 300 / 0.176389 = 1700.8 gives 1701.
    int pu300;
  } cases[] = {{"CM", 300}, {"INCH", 118}, {"POIN", 850}, {"TWIP", 1701}};
  for (const Case &c : cases) {
    units(c.unit);
    EXPECT_EQ(convert_to_page_units(st, 300), c.pu300) << c.unit;
  }
  EXPECT_NE(capture_stdout([] { units("MM"); }).find("(MM)"), std::string::npos);
  // The refused MM leaves the factor of TWIP, the last accepted unit.
  EXPECT_DOUBLE_EQ(st->unit_factor, 0.17638899385929108);
}

TEST_F(PageTest, RejectedPageSizesKeepThePage) {
  // Either side being zero or negative refuses the whole call, so the default width 2969 survives.
  for (auto size : {std::pair<int, int>{0, 100}, {100, -1}}) {
    std::string out = capture_stdout([&] { page(size.first, size.second); });
    EXPECT_NE(out.find("Warning 2"), std::string::npos);
  }
  EXPECT_DOUBLE_EQ(current_global_state()->page_size_width, 2969);
  page(2, 1);
  EXPECT_DOUBLE_EQ(current_global_state()->page_size_width, 1);
  EXPECT_DOUBLE_EQ(current_global_state()->page_size_height, 0);
}

TEST_F(PageTest, ModesAndScale) {
  GlobalState *st = enter_routine(0, 3, "test");
  pagmod("PORT");
  EXPECT_EQ(st->page_rotation, 1);
  pagmod("none");
  EXPECT_EQ(st->page_rotation, 2);
  pagmod("COMI");
  EXPECT_EQ(st->page_rotation, 0);
  sclmod("FULL");
  EXPECT_EQ(st->scale_mode, 1);
  sclfac(0.5);
  // Setting a factor also cancels FULL; a refused factor of 0 keeps the earlier 0.5.
  EXPECT_EQ(st->scale_mode, 0);
  EXPECT_DOUBLE_EQ(st->scale_factor, 0.5);
  EXPECT_EQ(capture_stdout([] { sclfac(0.0); }), " <<<< Warning 2: Incorrect parameter in sclfac!\n");
  EXPECT_DOUBLE_EQ(st->scale_factor, 0.5);
}

TEST_F(PageTest, OriginWithBottomOrigin) {
  GlobalState *st = enter_routine(0, 3, "test");
  st->level = 1;
  // No kelini has run, so the page height is set by hand; the flip below needs it: 2099 - 100 =
  // 1999.
  st->page_height = 2099;
  pagorg("BOTT");
  origin(0, 100);
  // With a bottom origin the shift is stored with its sign reversed, and getor reverses it back to
  // 100.
  EXPECT_EQ(st->origin_y, -100);
  int nx, ny;
  getor(&nx, &ny);
  EXPECT_EQ(nx, 0);
  EXPECT_EQ(ny, 100);
  EXPECT_EQ(apply_page_origin_y(st, 100), 1999);
  // Internal coordinates already run from the top, so they pass through unflipped.
  st->internal_coordinates = 1;
  EXPECT_EQ(apply_page_origin_y(st, 100), 100);
  st->level = 0;
}
