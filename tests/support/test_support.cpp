/*
 * Gives every test a private working directory and supplies the file, image and shell helpers the
 * tests share. SetUp moves the process into the new directory, so relative file names land there,
 * and TearDown steps out before moving or deleting it. The helpers report failure through their
 * results and raise no test failure themselves.
 */
#include "support/test_support.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

void KelvorTest::SetUp() {
  char tmpl[] = "/tmp/kelvor-test-XXXXXX";
  char *d = mkdtemp(tmpl);
  ASSERT_NE(d, nullptr);
  dir_ = d;
  ASSERT_EQ(chdir(dir_.c_str()), 0);
}

void KelvorTest::TearDown() {
  fflush(stdout);
  delglb();
  // KELVOR_KEEP_TEST_FILES=dir keeps every test's files in dir/Suite.Test,
  // so that the files of two builds can be compared.
  const char *keep = std::getenv("KELVOR_KEEP_TEST_FILES");
  if (chdir("/tmp") == 0 && keep && *keep && !dir_.empty()) {
    const testing::TestInfo *info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterized tests have slashes in their names, which would point into subdirectories that
    // the mkdir below does not create.
    for (char &c : name)
      if (c == '/') c = '_';
    const std::string to = std::string(keep) + "/" + name;
    const std::string cmd = "mkdir -p '" + std::string(keep) + "' && rm -rf '" + to + "' && mv '" + dir_ + "' '" + to + "'";
    (void)std::system(cmd.c_str());
    return;
  }
  // A failed test keeps its directory, so its files can be inspected.
  if (chdir("/tmp") == 0 && !dir_.empty() && !HasFailure()) {
    std::string cmd = "rm -rf '" + dir_ + "'";
    (void)std::system(cmd.c_str());
  }
}

std::string read_file(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool read_netpbm(const std::string &path, const char *magic, int channels, int *width, int *height,
                 std::vector<unsigned char> *samples) {
  const std::string data = read_file(path);
  size_t pos = 0;
  auto token = [&]() {
    std::string t;
    while (pos < data.size()) {
      const char c = data[pos];
      if (c == '#') {
        while (pos < data.size() && data[pos] != '\n') ++pos;
      } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
        // The blank that ends a token stays unread, so pos is left on it.
        if (!t.empty()) break;
        ++pos;
      } else {
        t += c;
        ++pos;
      }
    }
    return t;
  };
  if (token() != magic) return false;
  const int w = std::atoi(token().c_str()), h = std::atoi(token().c_str());
  if (std::atoi(token().c_str()) != 255) return false;
  // Skip exactly one byte: the first sample may itself have the value of a blank.
  ++pos;  // the single blank after the header
  const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h) * static_cast<size_t>(channels);
  // The sign tests come first, so a size computed from a negative or missing dimension is never
  // used. Bytes beyond the samples are accepted.
  if (w <= 0 || h <= 0 || data.size() < pos + n) return false;
  *width = w;
  *height = h;
  samples->assign(data.begin() + static_cast<long>(pos), data.begin() + static_cast<long>(pos + n));
  return true;
}

bool file_exists(const std::string &path) {
  struct stat sb;
  return stat(path.c_str(), &sb) == 0;
}

void write_file(const std::string &path, const std::string &content) {
  std::ofstream out(path, std::ios::binary);
  out << content;
}

int run_command(const std::string &cmd, std::string *out) {
  FILE *p = popen((cmd + " 2>&1").c_str(), "r");
  if (!p) return -1;
  std::string text;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
  int status = pclose(p);
  if (out) *out = text;
  // A shell that did not exit normally gives -1, the same as a failed popen, but then out has been
  // filled.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
