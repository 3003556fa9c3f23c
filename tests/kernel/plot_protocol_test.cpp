// The end-of-plot protocol box, byte for byte, on the console and with the
// error file.
#include <regex>

#include "kernel/kernel.h"
#include "support/test_support.h"

namespace {

// Replaces the date and the time, which change from run to run.
std::string masked(std::string text) {
  text = std::regex_replace(text, std::regex("[0-9]{2}\\.[0-9]{2}\\.[0-9]{4}"), "DD.MM.YYYY");
  return std::regex_replace(text, std::regex("[0-9]{2}:[0-9]{2}:[0-9]{2}"), "hh:mm:ss");
}

const char *const kTop = "\n <<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<";
const char *const kVersion = "\n <<                END OF KELVOR / VERSION 11.5.2                <<";
const char *const kDate = "\n <<  Date    : DD.MM.YYYY  Time    : hh:mm:ss  Pageformat: DA4L  <<";
const char *const kBottom = "\n <<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<\n\n";

}  // namespace

class ProtocolTest : public KelvorTest {};

TEST_F(ProtocolTest, BoxOnTheConsole) {
  std::string out = capture_stdout([] {
    kelini();
    line(0, 0, 100, 100);
    kelfin();
  });
  std::string expected = std::string(kTop) + kVersion + kDate +
                         "\n <<  Vectors : 1           Warnings: 0         Fileformat: GKSK  <<"
                         "\n <<  Metafile: kelvor.met                                        <<" +
                         kBottom;
  EXPECT_EQ(masked(out), expected);
  // Every line is 67 characters wide after its line end.
  for (size_t start = 1, end; (end = out.find('\n', start)) != std::string::npos && end > start; start = end + 1)
    EXPECT_EQ(end - start, 67u) << out.substr(start, end - start);
}

TEST_F(ProtocolTest, NanLineAndCounts) {
  metafl("hpgl");
  std::string out = capture_stdout([] {
    kelini();
    current_global_state()->nan_point_count = 3;
    metafl("PDF");  // refused at level 1: one warning
    kelfin();
  });
  EXPECT_NE(masked(out).find("\n <<  Vectors : 0           Warnings: 1         Fileformat: HPGL  <<"
                             "\n <<  NaN     : 3                                                 <<"
                             "\n <<  Metafile: kelvor.hpg                                        <<"),
            std::string::npos)
      << out;
}

TEST_F(ProtocolTest, ErrorFileAndProtocolModes) {
  errdev("FILE");
  std::string out = capture_stdout([] {
    kelini();
    metafl("PDF");
    kelfin();
  });
  // The warning went to the error file; the box names both files (p = 11).
  EXPECT_EQ(masked(out), std::string(kTop) + kVersion + kDate +
                             "\n <<  Vectors : 0           Warnings: 1         Fileformat: GKSK  <<"
                             "\n <<  Metafile: kelvor.met                                        <<"
                             "\n <<  Err-file: kelvor.err                                        <<" +
                             kBottom);
  EXPECT_EQ(read_file("kelvor.err"), " <<<< Warning 3: Incorrect level in metafl!   ( 1)\n");

  // PROT FILE: the box goes into the error file; nothing on the console.
  // Without a warning the error file is first opened for the box itself, so
  // the box does not list it.
  out = capture_stdout([] {
    kelini();
    errmod("PROT", "FILE");
    kelfin();
  });
  EXPECT_EQ(out, "");
  std::string err = read_file("kelvor_1.err");
  EXPECT_NE(err.find("Metafile: kelvor_1.met"), std::string::npos) << err;
  EXPECT_EQ(err.find("Err-file"), std::string::npos);

  // PROT OFF and unit(0) print no box at all.
  errdev("CONS");
  out = capture_stdout([] {
    kelini();
    errmod("PROT", "OFF");
    kelfin();
    kelini();
    unit(nullptr);
    kelfin();
  });
  EXPECT_EQ(out, "");
}

TEST_F(ProtocolTest, UnitBeforeKeliniDoesNotReachThePlot) {
  capture_stdout([] { enter_routine(0, 3, "x"); });
  current_global_state()->level = 1;
  unit(nullptr);
  current_global_state()->level = 0;
  std::string out = capture_stdout([] {
    kelini();
    kelfin();
  });
  EXPECT_NE(out.find("END OF KELVOR"), std::string::npos);
}

TEST_F(ProtocolTest, VersionQueries) {
  EXPECT_DOUBLE_EQ(getver(), 11.5);
  EXPECT_EQ(getplv(), 2);
  EXPECT_EQ(current_global_state(), nullptr);  // no entry check, no record
}
