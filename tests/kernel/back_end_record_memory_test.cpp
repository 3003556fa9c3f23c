// The back-end record when memory is exhausted: its allocation fails the
// request with warning 53 and the process goes on, for every caller (the
// plot start, the pie routine, the raster and WMF back ends, the bitmap
// fonts, transparency and the driver control entry).
#include <cstdlib>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "axes/pies.h"
#include "draw/output_record.h"
#include "kernel/kernel.h"
#include "raster/raster.h"
#include "screen/screen.h"
#include "support/test_support.h"
#include "text/bdf_fonts.h"

namespace {

void *no_memory(size_t, size_t) { return nullptr; }

int g_calls = 0;
void count_calls(int, double, double, int *, int *, double *, int *, int *, int *, int *) { ++g_calls; }

class BackEndRecordMemoryTest : public KelvorTest {
 protected:
  void TearDown() override {
    output_record_set_allocator(nullptr);
    if (getlev() > 0) capture_stdout([] { kelfin(); });
    KelvorTest::TearDown();
  }
  static int count(const std::string &text, const std::string &word) {
    int n = 0;
    for (size_t p = text.find(word); p != std::string::npos; p = text.find(word, p + 1)) ++n;
    return n;
  }
};

}  // namespace

// The plot start, the pie routine and a PDF plot without the record: the
// plot is made, the routine is not registered and never called.
TEST_F(BackEndRecordMemoryTest, PlotWithoutRecord) {
  metafl("PDF");
  setfil("plot.pdf");
  output_record_set_allocator(no_memory);
  g_calls = 0;
  // Each request of the plot start that needs the record fails on its own.
  std::string out = capture_stdout([] { kelini(); });
  EXPECT_GE(count(out, "Warning 53"), 1) << out;
  ASSERT_EQ(getlev(), 1);
  GlobalState *st = current_global_state();
  EXPECT_EQ(st->output_record, nullptr);
  out = capture_stdout([] {
    piecbk(count_calls);
    const double v[3] = {1, 2, 3};
    piegrf(nullptr, 0, v, 3);
  });
  EXPECT_NE(out.find("Warning 53"), std::string::npos) << out;
  EXPECT_NE(out.find("piecbk"), std::string::npos) << out;
  EXPECT_EQ(st->pie_callback_on, 0);
  EXPECT_EQ(g_calls, 0);
  capture_stdout([] { kelfin(); });
  EXPECT_EQ(run_command("qpdf --check plot.pdf > /dev/null"), 0);

  // With memory back the next plot registers and calls the routine.
  output_record_set_allocator(nullptr);
  capture_stdout([] {
    kelini();
    piecbk(count_calls);
    const double v[3] = {1, 2, 3};
    piegrf(nullptr, 0, v, 3);
    kelfin();
  });
  EXPECT_EQ(g_calls, 3);
}

// Raster and WMF plots need the record: kelini gives warning 53 and the plot
// does not start; the file it had created is removed.
TEST_F(BackEndRecordMemoryTest, RasterAndMetafileRefused) {
  for (const char *format : {"PNG", "TIFF", "WMF", "EMF"}) {
    SCOPED_TRACE(format);
    delglb();
    metafl(format);
    setfil("plot.out");
    output_record_set_allocator(no_memory);
    const std::string out = capture_stdout([] { kelini(); });
    output_record_set_allocator(nullptr);
    EXPECT_NE(out.find("Warning 53"), std::string::npos) << out;
    EXPECT_EQ(getlev(), 0);
    EXPECT_FALSE(file_exists("plot.out"));
  }
  // A symbolic link the user named is not removed with the empty file.
  ASSERT_EQ(symlink("target.out", "link.out"), 0);
  delglb();
  metafl("PNG");
  setfil("link.out");
  output_record_set_allocator(no_memory);
  capture_stdout([] { kelini(); });
  output_record_set_allocator(nullptr);
  struct stat sb;
  EXPECT_EQ(lstat("link.out", &sb), 0);
  EXPECT_TRUE(S_ISLNK(sb.st_mode));
}

// The internal callers on a state without a record: each reports failure.
TEST_F(BackEndRecordMemoryTest, InternalCallersFail) {
  metafl("PDF");
  GlobalState *st = current_global_state();
  ASSERT_NE(st, nullptr);
  ASSERT_EQ(st->output_record, nullptr);
  output_record_set_allocator(no_memory);

  EXPECT_EQ(ensure_output_record(st), nullptr);
  EXPECT_EQ(output_record_alloc(nullptr, 0), nullptr);
  EXPECT_EQ(output_record_alloc(nullptr, 1), nullptr);

  int code = -1, status = 0, error = 0;
  capture_stdout([&] {
    int16_t widths[256];
    bdf_select_font(st, 1, 12, widths, &code);
    const int mode = 1;
    scr_transparency_mode(st, &mode, &status);
    int pw = 100, ph = 100, ww = 0, wh = 0, gm = 1, bg = 0;
    ras_open(st, &pw, &ph, &ww, &wh, &gm, &bg, 1, &error);
    ras_set_colour(st, 1);
  });
  EXPECT_EQ(code, kBdfNoMemory);
  EXPECT_NE(status, 0);
  EXPECT_NE(error, 0);

  int value = 5;
  const std::string out = capture_stdout([&] {
    screen_driver_control(st, 31, &value, 1);
    screen_driver_control(st, 0, &value, 0);
  });
  EXPECT_EQ(count(out, "Warning 53"), 2) << out;
  EXPECT_EQ(value, -1);
  bool stored = true;
  const std::string refused = capture_stdout([&] { stored = store_pie_callback(st, count_calls); });
  EXPECT_FALSE(stored);
  EXPECT_EQ(count(refused, "Warning 53"), 1) << refused;
  EXPECT_EQ(st->output_record, nullptr);

  // A record without a window manager keeps going when the manager cannot
  // be added: the request that needs it fails, the record stays.
  output_record_set_allocator(nullptr);
  OutputRecord *record = ensure_output_record(st);
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(record->window_manager, nullptr);
  output_record_set_allocator(no_memory);
  EXPECT_EQ(output_record_alloc(record, 2), nullptr);
  EXPECT_EQ(record->window_manager, nullptr);
  value = 7;
  const std::string again = capture_stdout([&] { screen_driver_control(st, 0, &value, 0); });
  EXPECT_EQ(count(again, "Warning 53"), 1) << again;
  EXPECT_EQ(value, -1);
  EXPECT_EQ(st->output_record, record);
  EXPECT_TRUE(store_pie_callback(st, count_calls));
}
