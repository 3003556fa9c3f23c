// The error file's lifetime around plots: kelfin hands the messages back to
// standard output, and a console plot closes an error file left open.
#include <cstdio>

#include "kernel/kernel.h"
#include "support/test_support.h"

class ErrorFileTest : public KelvorTest {};

TEST_F(ErrorFileTest, KelfinReturnsMessagesToStandardOutputAfterUnit) {
  errdev("FILE");
  FILE *f = std::fopen("mine.txt", "w");
  ASSERT_NE(f, nullptr);
  capture_stdout([&] {
    kelini();
    metafl("PDF");  // refused at level 1: opens the error file
    unit(f);
    metafl("PDF");  // into the caller's file
    kelfin();
  });
  // The caller closes its file after the plot; later messages must not use it.
  std::fclose(f);
  errdev("CONS");
  std::string out = capture_stdout([] { errdev("XXXX"); });
  EXPECT_EQ(out, " <<<< Warning 2: Incorrect parameter in errdev!   (XXXX)\n");
  EXPECT_EQ(read_file("mine.txt"), " <<<< Warning 3: Incorrect level in metafl!   ( 1)\n");
  EXPECT_EQ(read_file("kelvor.err"), " <<<< Warning 3: Incorrect level in metafl!   ( 1)\n");
}

TEST_F(ErrorFileTest, ConsolePlotClosesAnErrorFileOpenedBefore) {
  errdev("FILE");
  capture_stdout([] { metafl("XXXX"); });  // level 0: opens kelvor.err
  GlobalState *st = current_global_state();
  ASSERT_EQ(st->error_file_open, 1);
  errdev("CONS");
  std::string out = capture_stdout([] {
    kelini();
    kelfin();
  });
  EXPECT_EQ(st->error_file_open, 0);
  EXPECT_EQ(st->error_file, nullptr);
  EXPECT_EQ(read_file("kelvor.err"), " <<<< Warning 2: Incorrect parameter in metafl!   (XXXX)\n");

  // A later FILE plot gets its own error file again.
  errdev("FILE");
  capture_stdout([] {
    kelini();
    metafl("PDF");
    kelfin();
  });
  EXPECT_EQ(read_file("kelvor_1.err"), " <<<< Warning 3: Incorrect level in metafl!   ( 1)\n");
  EXPECT_EQ(st->error_file_open, 0);
}
