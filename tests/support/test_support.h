// Shared fixtures and helpers of the test suite.
#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "kelvor.h"

// Runs each test in a fresh temporary working directory and leaves the
// library at level 0 with no state record afterwards.
class KelvorTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::string dir_;
};

std::string read_file(const std::string &path);
bool file_exists(const std::string &path);
void write_file(const std::string &path, const std::string &content);
// The samples of a binary Netpbm file of the given magic ("P5", "P6") with
// maxval 255 and one blank after the header, channels bytes per pixel; false
// (and nothing set) for another file.
bool read_netpbm(const std::string &path, const char *magic, int channels, int *width, int *height,
                 std::vector<unsigned char> *samples);

// Captures what the library prints on standard output while fn runs.
template <typename F>
std::string capture_stdout(F fn) {
  fflush(stdout);
  ::testing::internal::CaptureStdout();
  fn();
  fflush(stdout);
  return ::testing::internal::GetCapturedStdout();
}

// The processor seconds that fn takes to run: the work it does, whatever
// else the machine runs at the same time (each test has a process of its own).
template <typename F>
double seconds(F fn) {
  const std::clock_t t0 = std::clock();
  fn();
  return static_cast<double>(std::clock() - t0) / CLOCKS_PER_SEC;
}

// A test that makes plots and keeps what the library printed: run() and
// close() add to output_, and a plot left open is ended at the end.
class PlotOutputTest : public KelvorTest {
 protected:
  template <typename F>
  void run(F fn) {
    output_ += capture_stdout(fn);
  }
  // Ends the axis system, if one is open, and the plot.
  void close() {
    if (getlev() >= 2) endgrf();
    output_ += capture_stdout([] { kelfin(); });
  }
  void TearDown() override {
    if (getlev() > 0) capture_stdout([] { kelfin(); });
    KelvorTest::TearDown();
  }
  std::string output_;
};

// Runs a shell command, returning its exit status and (in out) its output.
int run_command(const std::string &cmd, std::string *out = nullptr);
