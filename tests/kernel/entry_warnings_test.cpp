// Level protocol, keyword matching, range and date checks, and the exact
// warning lines with their destinations.
#include <cstring>

#include "kernel/kernel.h"
#include "support/test_support.h"

// Each case enters a routine first, which yields the shared record and sets the name that later
// warnings print, then captures standard output and compares whole lines. The open plot is only
// pretended: open_record writes level 1 into the record and never calls kelini, so fields that
// kelini would fill keep their earlier values.
class EntryTest : public KelvorTest {
 protected:
  // Query setters such as unit and errmod warn at level 0, so most cases run
  // as inside an open plot.
  GlobalState *open_record(const char *name) {
    GlobalState *st = enter_routine(0, 3, name);
    st->level = 1;
    return st;
  }
  // The pretended level must go back to 0 before the base class cleans up. The record may be null
  // if a case never entered a routine.
  void TearDown() override {
    if (GlobalState *st = current_global_state()) st->level = 0;
    KelvorTest::TearDown();
  }
};

// Integer details are printed after a blank, as in "( 0)", while text details fill the brackets
// directly, as in "(XYZ)".
TEST_F(EntryTest, FirstQueryCreatesRecordAndWarnsLevel) {
  std::string out = capture_stdout([] { EXPECT_STREQ(getfil(), ""); });
  EXPECT_EQ(out, " <<<< Warning 3: Incorrect level in getfil!   ( 0)\n");
  GlobalState *st = current_global_state();
  ASSERT_NE(st, nullptr);
  EXPECT_EQ(st->message_unit, 6);
  EXPECT_EQ(st->file_digits, 4);
  EXPECT_DOUBLE_EQ(st->pi, 3.1415927410125732);
  EXPECT_DOUBLE_EQ(st->page_size_width, 2969.0);
  EXPECT_STREQ(st->page_format_name, "DA4L");
  EXPECT_EQ(st->pdf_options, 1);
  EXPECT_EQ(st->first_background_mode, -1);
  // A second call finds the record without writing the defaults again.
  st->file_digits = 6;
  // The value 6 differs from the default 4, so a second run of the defaults would show.
  capture_stdout([] { getfil(); });
  EXPECT_EQ(current_global_state()->file_digits, 6);
}

// A null return is how a routine learns that its call was refused. Here unit(nullptr) runs at
// level 0, and the refusal of curve is still printed; at level 1, as in CheckRangeAndDate, the
// same call silences the messages.
TEST_F(EntryTest, RefusedCallAtLevelZeroIsReportedEvenAfterUnitZero) {
  enter_routine(0, 3, "test");
  unit(nullptr);
  std::string out = capture_stdout([] { EXPECT_EQ(enter_routine(1, 3, "curve"), nullptr); });
  EXPECT_EQ(out, " <<<< Warning 3: Incorrect level in curve!   ( 0)\n");
  EXPECT_EQ(current_global_state()->message_unit, 6);
}

TEST_F(EntryTest, MetaflAfterKeliniLevelIsRefused) {
  GlobalState *st = enter_routine(0, 3, "test");
  st->level = 1;
  std::string out = capture_stdout([] { metafl("PDF"); });
  EXPECT_EQ(out, " <<<< Warning 3: Incorrect level in metafl!   ( 1)\n");
  EXPECT_EQ(st->device_code, 0);
  st->level = 0;
}

TEST_F(EntryTest, MatchKeyword) {
  GlobalState *st = enter_routine(0, 3, "test");
  struct Case {
    const char *keyword;
    // The result is the item's place in the list, counted from 1, or 0 for no match. Case is
    // ignored and only the first four characters count, so CONSOLE gives 1 and FILEX gives 2, but
    // CON is too short for CONS.
    int expected;
  } cases[] = {{"cons", 1}, {"CONSOLE", 1}, {"FILE", 2}, {"appe", 3}, {"CON", 0}, {"", 0}, {"FILEX", 2}};
  for (const Case &c : cases) {
    std::string out = capture_stdout([&] { EXPECT_EQ(match_keyword(st, c.keyword, "CONS+FILE+APPE", 3), c.expected) << c.keyword; });
    if (c.expected == 0)
      EXPECT_EQ(out, std::string(" <<<< Warning 2: Incorrect parameter in test!   (") + c.keyword + ")\n");
    else
      EXPECT_EQ(out, "");
  }
  // One-letter keywords match only an item of that letter and three blanks.
  EXPECT_EQ(match_keyword(st, "2", "2   +3   +4   ", 3), 1);
  // The padded item is compared in full: "a" passes over "ALL " and matches "A   ", the second
  // item.
  EXPECT_EQ(match_keyword(st, "a", "ALL +A   ", 2), 2);
}

TEST_F(EntryTest, CheckRangeAndDate) {
  GlobalState *st = open_record("test");
  unit(nullptr);
  enter_routine(0, 3, "test");
  // The arguments are value, lower and upper limit, both inclusive, and 1 means refused. An upper
  // limit below the lower one means no upper limit: with 1 and 0, 1000000 passes while 0 still
  // fails.
  EXPECT_EQ(check_range(st, 1000000, 1, 0), 0);
  EXPECT_EQ(check_range(st, 0, 1, 0), 1);
  EXPECT_EQ(check_range(st, 6, 2, 6), 0);
  EXPECT_EQ(check_range(st, 3, 3, 3), 0);
  unit(stdout);
  // Public routines record their own names, so "test" is entered again after unit for the expected
  // line to name it.
  enter_routine(0, 3, "test");
  EXPECT_EQ(capture_stdout([&] { EXPECT_EQ(check_range(st, 7, 2, 6), 1); }),
            " <<<< Warning 2: Incorrect parameter in test!   ( 7)\n");

  struct DateCase {
    int d, m, y, result, detail;
  } dates[] = {{29, 2, 1900, 1, 29}, {30, 2, 2000, 1, 30}, {29, 2, 2000, 0, 0}, {5, 13, 999, 1, 13},
               {31, 4, 2001, 0, 0},  {0, 1, 2000, 1, 0},   {1, 1, 999, 1, 999}, {31, 2, 0, 1, 31}};
  for (const DateCase &c : dates) {
    std::string out = capture_stdout([&] { EXPECT_EQ(check_date(st, c.d, c.m, c.y), c.result); });
    if (c.result)
      EXPECT_EQ(out, " <<<< Warning 2: Incorrect parameter in test!   ( " + std::to_string(c.detail) + ")\n");
  }
}

TEST_F(EntryTest, WarningLineFormats) {
  GlobalState *st = enter_routine(0, 3, "myrout");
  EXPECT_EQ(capture_stdout([&] { warn(st, 36); }), " <<<< Warning 36: File error in myrout!\n");
  // Number 75 has a blank text, which leaves the three spaces before "in"; number 150 takes its
  // text from set_custom_message.
  EXPECT_EQ(capture_stdout([&] { warn(st, 75); }), " <<<< Warning 75:   in myrout!\n");
  set_custom_message(st, "Points are collinear");
  EXPECT_EQ(capture_stdout([&] { warn(st, 150); }), " <<<< Warning 150: Points are collinear in myrout!\n");
  EXPECT_EQ(capture_stdout([&] { warn_message(st, -1, "hello"); }), " <<<< hello in myrout!\n");
  EXPECT_EQ(capture_stdout([&] { warn_detail_text(st, 2, "XYZ"); }),
            " <<<< Warning 2: Incorrect parameter in myrout!   (XYZ)\n");
  EXPECT_EQ(capture_stdout([&] { warn_detail_integer(st, 1, -5); }),
            " <<<< Warning 1: Negative parameter in myrout!   ( -5)\n");
  // The five are 36, 75, 150, 2 and 1.
  EXPECT_EQ(st->warning_count, 5);  // the unnumbered message is not counted

  std::string detail(200, 'x');
  std::string out = capture_stdout([&] { warn_detail_text(st, 2, detail.c_str()); });
  // The whole line is capped at 132 characters, prefix included, so a 200-character detail loses
  // its tail together with the closing bracket and the newline.
  EXPECT_EQ(out.size(), 132u);
  EXPECT_EQ(out.back(), 'x');
  EXPECT_EQ(out.find('\n'), std::string::npos);

  // Routine names are cut at eight characters.
  enter_routine(0, 3, "averylongname");
  EXPECT_STREQ(st->routine_name, "averylon");
}

TEST_F(EntryTest, SilencedAndSwitchedOffWarnings) {
  GlobalState *st = open_record("test");
  unit(nullptr);
  EXPECT_EQ(capture_stdout([] { filmod("BOGUS"); }), "");
  // Counting does not depend on printing: the count rises both when unit(nullptr) mutes the output
  // and when errmod switches warnings off.
  EXPECT_EQ(st->warning_count, 1);
  unit(stdout);
  errmod("WARN", "OFF");
  EXPECT_EQ(capture_stdout([&] { warn(st, 2); }), "");
  EXPECT_EQ(st->warning_count, 2);
  EXPECT_EQ(capture_stdout([&] { warn_message(st, -1, "still shown"); }), " <<<< still shown in errmod!\n");
  errmod("WARN", "ON");
  // FILE is a valid mode for PROT but not for WARN.
  EXPECT_EQ(capture_stdout([] { errmod("WARN", "FILE"); }),
            " <<<< Warning 2: Incorrect parameter in errmod!   (FILE)\n");
  errmod("PROT", "FILE");
  EXPECT_EQ(st->protocol_mode, 2);
  errmod("ALL", "OFF");
  EXPECT_EQ(st->warnings_on, 0);
  EXPECT_EQ(st->check_points, 0);
  EXPECT_EQ(st->protocol_mode, 0);
  // An unknown item and an unknown mode give two warnings.
  errmod("ALL", "ON");
  // At level 0 the query entry itself warns first.
  st->level = 0;
  // Warnings had to be switched on again above, since ALL OFF left warnings_on at 0 and this line
  // would not be printed.
  EXPECT_EQ(capture_stdout([] { errmod("ALL", "ON"); }), " <<<< Warning 3: Incorrect level in errmod!   ( 0)\n");
  st->level = 1;
  std::string out = capture_stdout([] { errmod("XXXX", "YYYY"); });
  EXPECT_NE(out.find("(XXXX)"), std::string::npos);
  EXPECT_NE(out.find("(YYYY)"), std::string::npos);
}

TEST_F(EntryTest, UnitSendsMessagesToCallersFile) {
  GlobalState *st = open_record("test");
  FILE *f = std::fopen("messages.txt", "w");
  ASSERT_NE(f, nullptr);
  unit(f);
  EXPECT_EQ(getuni(), f);
  warn(st, 2);
  st->level = 0;
  EXPECT_EQ(getuni(), nullptr);  // refused at level 0, the warning goes to the file
  // Closing flushes the lines for read_file. The record still holds the closed handle, so it is
  // cleared before anything can write through it.
  std::fclose(f);
  st->message_file = nullptr;
  EXPECT_EQ(read_file("messages.txt"),
            " <<<< Warning 2: Incorrect parameter in getuni!\n"
            " <<<< Warning 3: Incorrect level in getuni!   ( 0)\n");
}

TEST_F(EntryTest, ErrorFileIsVersionedOrAppended) {
  write_file("kelvor.err", "old\n");
  errdev("FILE");
  GlobalState *st = current_global_state();
  // The error file is opened by the first message, not by errdev. As kelvor.err already exists,
  // the new file gets the suffix _1 and the old one stays untouched.
  warn(st, 2);
  EXPECT_EQ(st->error_file_open, 1);
  EXPECT_STREQ(st->error_file_name, "kelvor_1.err");
  close_error_file(st);
  EXPECT_EQ(read_file("kelvor_1.err"), " <<<< Warning 2: Incorrect parameter in errdev!\n");
  EXPECT_EQ(read_file("kelvor.err"), "old\n");

  errdev("APPE");
  errfil("kelvor.err");
  warn(st, 1);
  close_error_file(st);
  EXPECT_EQ(read_file("kelvor.err"), "old\n <<<< Warning 1: Negative parameter in errfil!\n");

  // A refused version choice opens no error file and prints nothing.
  errdev("FILE");
  filmod("BREA");
  // kelvor.err still exists, which BREA refuses to replace. The warning itself then falls back to
  // standard output, with no extra line about the file.
  std::string out = capture_stdout([&] { warn(st, 1); });
  EXPECT_EQ(st->error_file_open, 0);
  EXPECT_EQ(out, " <<<< Warning 1: Negative parameter in filmod!\n");
}
