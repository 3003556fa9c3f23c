// OpenGL windows (device 81) on an Xvfb display with GLX (Mesa's llvmpipe):
// the drawing against the raster, the picture on the screen, the title of
// the end-of-plot wait, pixel rows, the scan fill, "!Bitmap" files and
// outline text; and the fallback to a GDI window with warning 181 without a
// display or without GLX.  The plots run on threads of their own, whose
// display connections are their own.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "draw/draw.h"
#include "kernel/kernel.h"
#include "platform/ear_clip.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "raster/raster.h"
#include "raster/raster_render.h"
#include "screen/screen.h"
#include "screen/window_ink.h"
#include "screen/window_scene.h"
#include "support/event_script.h"
#include "text/device_fonts.h"
#include "support/test_support.h"
#include "support/xvfb_server.h"

namespace {

constexpr int kW = 620, kH = 360;

// Reads a "!Bitmap" file of 24 bits into RGB bytes; false on another file.
bool read_bitmap_rgb(const std::string &path, int *w, int *h, std::vector<unsigned char> *rgb) {
  FILE *f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  int fields[9];
  bool ok = image_file_header_read(f, fields) == 0 && fields[4] == 24;
  if (ok) {
    *w = fields[0];
    *h = fields[1];
    rgb->resize(static_cast<size_t>(fields[3]) * *h);
    ok = std::fread(rgb->data(), 1, rgb->size(), f) == rgb->size();
  }
  std::fclose(f);
  return ok;
}

InkMask ink_of_rgb(int w, int h, const std::vector<unsigned char> &rgb) {
  InkMask m;
  m.width = w;
  m.height = h;
  m.ink.resize(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < m.ink.size(); ++i) m.ink[i] = (rgb[3 * i] | rgb[3 * i + 1] | rgb[3 * i + 2]) != 0;
  return m;
}

// The OpenGL window's back buffer, as its "!Bitmap" file gives it.
bool window_pixels(GlobalState *st, const std::string &path, int *w, int *h, std::vector<unsigned char> *rgb) {
  flush_polyline(st);
  FILE *f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const int status = scr_gl_write_image(st->output_record, f);
  std::fclose(f);
  return status == 0 && read_bitmap_rgb(path, w, h, rgb);
}

// A window (or raster) of width x height pixels; the page is of the same
// size in plot units unless the default page is kept.
void open_window(const char *format, int width = kW, int height = kH, bool default_page = false) {
  metafl(format);
  GlobalState *st = current_global_state();
  st->window_geometry_mode = 2;
  st->requested_window_width = width;
  st->requested_window_height = height;
  st->raster_colour_format = 1;
  if (!default_page) {
    page(width, height);
    sclmod("FULL");
  }
  kelini();
}

class GlWindowTest : public KelvorTest {
 protected:
  void SetUp() override {
    KelvorTest::SetUp();
    clear_event_script();
    const char *d = std::getenv("DISPLAY");
    saved_display_ = d ? d : "";
  }
  void TearDown() override {
    if (saved_display_.empty()) unsetenv("DISPLAY");
    else setenv("DISPLAY", saved_display_.c_str(), 1);
    KelvorTest::TearDown();
  }
  // Runs fn on a new thread with DISPLAY set to a new Xvfb server; the
  // reason to skip, or "" when it ran.
  template <typename F>
  std::string on_display(bool glx, F fn) {
    Xvfb x;
    if (!x.start(glx)) return "Xvfb cannot be started";
    setenv("DISPLAY", x.display.c_str(), 1);
    std::string skip;
    std::thread t([&] {
#if defined(__SANITIZE_ADDRESS__)
      // Mesa's driver keeps allocations of its own to the end of the
      // process (and unloads itself, so they cannot be told apart by module).
      __lsan::ScopedDisabler mesa_keeps_its_own;
#endif
      int available = 0;
      scr_window_state(current_global_state(), 0, &available);
      if (glx && !available) skip = "the Xvfb display has no GLX";
      else fn(x.display);
      delglb();
    });
    t.join();
    return skip;
  }
  std::string saved_display_;
};

// The ink of the scene on the raster, drawn as the window draws it.
InkMask raster_scene() {
  GlobalState *st = open_virtual_raster(kW, kH);
  if (!st) return InkMask{};
  window_scene();
  InkMask m = raster_ink(st);
  close_plot();
  return m;
}

TEST_F(GlWindowTest, TheSceneOnAnOpenGlWindowIsTheRastersAndReachesTheScreen) {
  const InkMask raster = raster_scene();
  ASSERT_GT(raster.count(), 8000);
  std::string title, final_title;
  int gl = -1, w = 0, h = 0;
  double iou = 0, screen_iou = 0;
  const std::string skip = on_display(true, [&](const std::string &display) {
    // The renderer, for the log.
    std::string renderer;
    run_command("DISPLAY=" + display + " glxinfo -B 2>&1 | grep -i 'renderer string'", &renderer);
    std::printf("%s", renderer.c_str());
    open_window("GL");
    GlobalState *st = current_global_state();
    gl = st->output_record->opengl;
    WindowManager *wm = st->output_record->window_manager;
    char t[128] = "";
    win_get_title(wm->current_window, t, sizeof t);
    title = t;
    window_scene();
    std::vector<unsigned char> rgb;
    if (window_pixels(st, "gl_scene.bmp", &w, &h, &rgb)) iou = ink_iou(raster, ink_of_rgb(w, h, rgb));
    // The update brings the back buffer to the visible window.
    sendbf();
    GdiRect outer{};
    win_get_window_rect(wm->current_window, &outer);
    WinMetrics m;
    win_get_metrics(&m);
    const int x = outer.left + m.frame_x, y = outer.top + m.frame_y + m.caption_height;
    const std::string cmd = "DISPLAY=" + display + " import -window root -crop " + std::to_string(kW) + "x" +
                            std::to_string(kH) + "+" + std::to_string(x) + "+" + std::to_string(y) +
                            " +repage -depth 8 gl_screen.ppm";
    if (run_command(cmd) == 0) {
      int sw = 0, sh = 0;
      std::vector<unsigned char> px;
      if (read_netpbm("gl_screen.ppm", "P6", 3, &sw, &sh, &px)) screen_iou = ink_iou(raster, ink_of_rgb(sw, sh, px));
    }
    // The end-of-plot wait: its title, then the right button ends it.
    WinHandle window = wm->current_window;
    std::atomic<bool> done{false};
    std::thread watcher([&] {
      for (int i = 0; i < 200 && !done; ++i) {
        char now[128] = "";
        win_get_title(window, now, sizeof now);
        if (std::string(now).find("Click") != std::string::npos) {
          final_title = now;
          win_post_message(window, kWmRButtonUp, 0, 0);
          return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
      }
    });
    st->window_finish_mode = 1;
    kelfin();
    done = true;
    watcher.join();
  });
  if (!skip.empty()) GTEST_SKIP() << skip;
  EXPECT_EQ(gl, 1);
  EXPECT_EQ(title, "KELVOR GL 1 / Working");
  EXPECT_EQ(w, kW);
  EXPECT_EQ(h, kH);
  EXPECT_GE(iou, 0.85);
  EXPECT_GE(screen_iou, 0.85);
  EXPECT_EQ(final_title.rfind("KELVOR GL 1 / Click MB2 to continue", 0), 0u) << final_title;
}

// Reads n pixels of window row y as RGB bytes.
std::vector<unsigned char> row_of(OutputRecord *r, int x, int y, int n) {
  std::vector<unsigned char> px(3 * static_cast<size_t>(n), 0);
  scr_gl_read_row(r, x, y, n, 0, px.data());
  return px;
}

// The runs of lit pixels of an RGB row, as (first, last) columns.
std::vector<std::pair<int, int>> runs(const std::vector<unsigned char> &px, int x0 = 0) {
  std::vector<std::pair<int, int>> out;
  const int n = static_cast<int>(px.size() / 3);
  for (int i = 0; i < n; ++i) {
    const bool lit = px[3 * i] | px[3 * i + 1] | px[3 * i + 2];
    if (lit && (out.empty() || out.back().second != x0 + i - 1)) out.push_back({x0 + i, x0 + i});
    else if (lit) out.back().second = x0 + i;
  }
  return out;
}

TEST_F(GlWindowTest, PixelRowsScanFillsAndImageFiles) {
  std::vector<std::pair<int, int>> transparent_runs, wide_runs, comb_runs, clipped_runs;
  int fill_status = -1;
  std::string header;
  std::vector<unsigned char> written_row, read_row, eight_bit;
  int read_status = -1, bad_status = -1, missing_status = -1, eight_status = -1;
  uint8_t expected_143[3] = {};
  const std::string skip = on_display(true, [&](const std::string &) {
    open_window("GL", 200, 100);
    GlobalState *st = current_global_state();
    OutputRecord *r = st->output_record;
    // A row of red and the transparent green: the runs between the green
    // pixels are drawn, the last one included.
    const unsigned char red[3] = {255, 0, 0}, green[3] = {0, 255, 0};
    std::vector<unsigned char> row;
    for (int i = 0; i < 10; ++i) row.insert(row.end(), i % 4 == 1 ? green : red, (i % 4 == 1 ? green : red) + 3);
    r->transparent_colour = 3;
    std::memcpy(r->transparent_rgb, green, 3);
    scr_gl_pixel_row(r, row.data(), 5, 3, 10, 1);
    r->transparent_colour = -1;
    transparent_runs = runs(row_of(r, 0, 3, 20));
    // A row wider than the window and its first row buffer.
    std::vector<unsigned char> wide(3 * 260, 200);
    scr_gl_pixel_row(r, wide.data(), 0, 5, 10, 1);
    scr_gl_pixel_row(r, wide.data(), 0, 6, 260, 1);
    wide_runs = runs(row_of(r, 0, 6, 200));
    // A comb of 60 teeth: 120 crossings in the rows through the teeth.
    std::vector<double> xs = {0}, ys = {90};
    for (int k = 0; k < 60; ++k) {
      xs.insert(xs.end(), {3.0 * k + 1, 3.0 * k + 1, 3.0 * k + 2, 3.0 * k + 2});
      ys.insert(ys.end(), {90, 50, 50, 90});
    }
    xs.insert(xs.end(), {185, 185, 0});
    ys.insert(ys.end(), {90, 95, 95});
    scr_set_colour(st, 0x01FFFFFF);
    scr_gl_fill_polygon(r, xs.data(), ys.data(), static_cast<int>(xs.size()), &fill_status);
    comb_runs = runs(row_of(r, 0, 70, 200));
    // Two boxes in one polygon, the left one outside the clip rectangle.
    r->clip_x1 = 130;
    const double bx[10] = {20, 40, 40, 20, 20, 120, 120, 140, 140, 20};
    const double by[10] = {10, 10, 30, 30, 10, 10, 30, 30, 10, 10};
    int status = 0;
    scr_gl_fill_polygon(r, bx, by, 10, &status);
    r->clip_x1 = 0;
    clipped_runs = runs(row_of(r, 0, 20, 200));
    // The window as a "!Bitmap" file, and read back after an erase.
    sendbf();
    FILE *f = std::fopen("window.bmp", "wb");
    scr_gl_write_image(r, f);
    std::fclose(f);
    header = read_file("window.bmp").substr(0, 80);
    written_row = row_of(r, 0, 3, 20);
    scr_erase(st);
    read_status = scr_gl_read_image(r, "window.bmp");
    read_row = row_of(r, 0, 3, 20);
    // A header whose row is shorter than its pixels, and no file at all.
    std::string bad = header;
    bad.replace(38, 5, "   10");
    write_file("bad.bmp", bad + std::string(200 * 100 * 3, '\0'));
    bad_status = scr_gl_read_image(r, "bad.bmp");
    missing_status = scr_gl_read_image(r, "missing.bmp");
    // 8 bits of layout 0: byte 200 gives 2 x 200 - 1, kept to the table.
    char h8[81];
    std::snprintf(h8, sizeof h8, "!Bitmap KELVOR WIN  %5d %5d %5d %5d %5d %5d %5d %5d %5d       ", 4, 1, 8, 4, 8, 32,
                  0, 0, 0);
    write_file("eight.bmp", std::string(h8, 80) + std::string(4, static_cast<char>(200)));
    eight_status = scr_gl_read_image(r, "eight.bmp");
    eight_bit = row_of(r, 0, 0, 1);
    expected_143[0] = r->red[143];
    expected_143[1] = r->green[143];
    expected_143[2] = r->blue[143];
    st->window_finish_mode = 3;
    kelfin();
  });
  if (!skip.empty()) GTEST_SKIP() << skip;
  using Runs = std::vector<std::pair<int, int>>;
  EXPECT_EQ(transparent_runs, (Runs{{5, 5}, {7, 9}, {11, 13}}));
  EXPECT_EQ(wide_runs, (Runs{{0, 199}}));
  EXPECT_EQ(fill_status, 0);
  EXPECT_EQ(comb_runs.size(), 60u);
  EXPECT_EQ(clipped_runs, (Runs{{130, 140}}));
  EXPECT_EQ(header.substr(0, 20), "!Bitmap KELVOR GL   ");
  EXPECT_EQ(header.substr(20, 53), "  200   100    24   600    24    32     0     5     0");
  EXPECT_EQ(read_status, 0);
  EXPECT_EQ(read_row, written_row);
  EXPECT_EQ(bad_status, 3);
  EXPECT_EQ(missing_status, 1);
  EXPECT_EQ(eight_status, 0);
  ASSERT_EQ(eight_bit.size(), 3u);
  EXPECT_EQ(std::vector<unsigned char>(eight_bit), (std::vector<unsigned char>{expected_143[0], expected_143[1], expected_143[2]}));
}


// What a plot of metafl("GL") became where OpenGL cannot be had.
struct Fallback {
  int device = 0, opengl = -1, warnings = 0;
  std::string title;
  double iou = 0;
};

// Plots the scene after metafl("GL"); with force the device is made 81
// behind metafl's back, so that the window set-up meets the missing GLX.
Fallback plot_fallback(const InkMask &raster, bool force) {
  Fallback f;
  metafl("GL");
  GlobalState *st = current_global_state();
  f.device = st->device_code;
  f.warnings = st->warning_count;
  if (force) st->device_code = kDevOpenGl;
  st->window_geometry_mode = 2;
  st->requested_window_width = kW;
  st->requested_window_height = kH;
  page(kW, kH);
  sclmod("FULL");
  kelini();
  if (getlev() != 1) return f;
  WindowManager *wm = st->output_record->window_manager;
  f.opengl = st->output_record->opengl;
  char t[128] = "";
  win_get_title(wm->current_window, t, sizeof t);
  f.title = t;
  window_scene();
  f.iou = ink_iou(raster, backing_ink(st));
  st->window_finish_mode = 3;
  kelfin();
  return f;
}

TEST_F(GlWindowTest, WithoutDisplayOrGlxOpenGlFallsBackToAGdiWindow) {
  const InkMask raster = raster_scene();
  // No display at all; then an Xvfb display without GLX.
  unsetenv("DISPLAY");
  Fallback none, no_glx, forced;
  testing::internal::CaptureStdout();
  std::thread t([&] {
    none = plot_fallback(raster, false);
    delglb();
  });
  t.join();
  const std::string none_out = testing::internal::GetCapturedStdout();
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const std::string skip = on_display(false, [&](const std::string &) {
    no_glx = plot_fallback(raster, false);
    delglb();
    use_event_script("answer OK\n");  // the set-up's box on the display waits for an answer
    forced = plot_fallback(raster, true);
  });
  const std::string no_glx_out = testing::internal::GetCapturedStdout();
  const std::string no_glx_err = testing::internal::GetCapturedStderr();
  for (const Fallback *f : {&none, &no_glx}) {
    EXPECT_EQ(f->device, kDevScreen);
    EXPECT_EQ(f->warnings, 1);
    EXPECT_EQ(f->opengl, 0);
    EXPECT_EQ(f->title, "KELVOR 1 / Working");
    EXPECT_GE(f->iou, 0.9);
  }
  EXPECT_NE(none_out.find("Warning 181"), std::string::npos) << none_out;
  if (!skip.empty()) GTEST_SKIP() << skip;
  EXPECT_NE(no_glx_out.find("Warning 181"), std::string::npos) << no_glx_out;
  // Device 81 itself: the set-up's message box, then the GDI window.
  EXPECT_NE(no_glx_err.find("[kelini] Pixel format for OPENGL not available: 0"), std::string::npos) << no_glx_err;
  EXPECT_EQ(forced.opengl, 0);
  EXPECT_EQ(forced.title, "KELVOR 1 / Working");
  EXPECT_GE(forced.iou, 0.9);
}

// Bounding box (x0, y0, x1, y1) of the ink inside a rectangle of the mask;
// x0 > x1 when there is none.
std::vector<int> ink_box(const InkMask &m, int x0, int y0, int x1, int y1) {
  std::vector<int> b = {x1 + 1, y1 + 1, x0 - 1, y0 - 1};
  for (int y = y0; y <= y1 && y < m.height; ++y)
    for (int x = x0; x <= x1 && x < m.width; ++x)
      if (m.at(x, y)) b = {std::min(b[0], x), std::min(b[1], y), std::max(b[2], x), std::max(b[3], y)};
  return b;
}

TEST_F(GlWindowTest, OutlineGlyphsLieWhereTheFontsRasteriserPutsThem) {
  // Each character of a Windows font drawn at a baseline point by the
  // OpenGL window (ear-clipped display lists, scaled and turned by OpenGL)
  // and by the layer's own rasteriser of the same outlines, upright and
  // turned by 90 degrees.
  const char *text = "KgB8%@Wa";
  std::vector<std::vector<int>> gl_boxes, gdi_boxes;
  const std::string skip = on_display(true, [&](const std::string &) {
    open_window("GL");
    GlobalState *st = current_global_state();
    OutputRecord *r = st->output_record;
    WindowManager *wm = r->window_manager;
    GdiHandle dc = gdi_create_compatible_dc(nullptr);
    GdiHandle bitmap = gdi_create_compatible_bitmap(dc, kW, kH);
    gdi_select_object(dc, bitmap);
    gdi_set_text_colour(dc, gdi_rgb(255, 255, 255));
    gdi_set_bk_mode(dc, kGdiTransparent);
    gdi_set_text_align(dc, kGdiTaBaseline);
    for (int turn : {0, 90}) {
      scr_erase(st);
      const GdiRect all{0, 0, kW, kH};
      GdiHandle black = gdi_create_solid_brush(0);
      gdi_fill_rect(dc, &all, black);
      gdi_delete_object(black);
      height(48);
      angle(turn);
      winfnt("Arial");
      GdiHandle font = gdi_create_font(wm->font_size, 0, turn * 10, turn * 10, kGdiFwNormal, 0, 0, "Arial");
      GdiHandle previous = gdi_select_object(dc, font);
      for (int i = 0; text[i]; ++i) {
        const int x = 20 + 70 * i, y = turn ? 150 : 100;
        scr_draw_char_winfont(st, static_cast<unsigned char>(text[i]), x, y, 0, 0);
        gdi_text_out(dc, x, y, text + i, 1);
      }
      gdi_select_object(dc, previous);
      gdi_delete_object(font);
      int w = 0, h = 0;
      std::vector<unsigned char> rgb;
      InkMask gl;
      if (window_pixels(st, "text.bmp", &w, &h, &rgb)) gl = ink_of_rgb(w, h, rgb);
      std::vector<uint32_t> px(static_cast<size_t>(kW) * kH);
      gdi_read_bitmap(bitmap, 0, 0, kW, kH, px.data());
      InkMask gdi{kW, kH, {}};
      for (uint32_t p : px) gdi.ink.push_back((p & 0xFFFFFF) != 0);
      for (int i = 0; text[i] && gl.width == kW; ++i) {
        gl_boxes.push_back(ink_box(gl, 5 + 70 * i, 0, 74 + 70 * i, kH - 1));
        gdi_boxes.push_back(ink_box(gdi, 5 + 70 * i, 0, 74 + 70 * i, kH - 1));
      }
    }
    gdi_delete_dc(dc);
    gdi_delete_object(bitmap);
    st->window_finish_mode = 3;
    kelfin();
  });
  if (!skip.empty()) GTEST_SKIP() << skip;
  ASSERT_EQ(gl_boxes.size(), 16u);
  for (size_t i = 0; i < gl_boxes.size(); ++i) {
    ASSERT_LT(gdi_boxes[i][0], gdi_boxes[i][2]) << i;
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(gl_boxes[i][k], gdi_boxes[i][k], 2) << "character " << i << " side " << k;
  }
}

// Smoothly shaded triangles that cross each other in depth, and a depth-tested
// line through them, under a z-buffer in a 3D axis system; with_surface adds
// a lit, smooth-shaded surface through them.
void shaded_scene(bool with_surface = false) {
  axis3d(2, 2, 2);
  nograf();
  graf3d(0, 1, 0, 0.2, 0, 1, 0, 0.2, 0, 1, 0, 0.2);
  ASSERT_EQ(zbfini(), 0);
  const double x[3][3] = {{0.05, 0.95, 0.2}, {0.1, 0.9, 0.9}, {0.0, 0.6, 0.3}};
  const double y[3][3] = {{0.1, 0.2, 0.9}, {0.05, 0.5, 0.95}, {0.5, 0.0, 1.0}};
  const double z[3][3] = {{0.1, 0.9, 0.5}, {0.8, 0.2, 0.4}, {0.5, 0.5, 0.5}};
  const int colours[3][3] = {{30, 120, 250}, {200, 60, 90}, {10, 160, 240}};
  for (int t = 0; t < 3; ++t) zbftri(x[t], y[t], z[t], colours[t]);
  if (with_surface) {
    constexpr int n = 12;
    double gx[n], gz[n * n];
    for (int i = 0; i < n; ++i) gx[i] = 0.2 + 0.6 * i / (n - 1);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j)
        gz[i * n + j] = 0.3 + 2.0 * ((gx[i] - 0.5) * (gx[i] - 0.5) + (gx[j] - 0.5) * (gx[j] - 0.5));
    shdmod("SMOOTH", "SURFACE");
    light("ON");
    surshd(gx, n, gx, n, gz);
    light("OFF");
  }
  zbflin(0, 0, 0.45, 1, 1, 0.55);
  zbffin();
}

// The shaded scene on a memory raster and on an OpenGL window of the same
// size: *share is the part of the lit pixels within 3 per channel; *skip says
// why no GL display was there.
class GlShadedSceneTest : public GlWindowTest {
 protected:
  void compare_shaded_scene(bool with_surface, std::string *skip_reason, double *share);
};

void GlShadedSceneTest::compare_shaded_scene(bool with_surface, std::string *skip_reason, double *share) {
  *share = 0;
  // The default page at a fifth of a pixel per plot unit.
  constexpr int w = 594, h = 420;
  std::vector<unsigned char> raster;
  {
    capture_stdout([] { open_window("VIRT", w, h, true); });
    GlobalState *st = current_global_state();
    ASSERT_EQ(getlev(), 1);
    shaded_scene(with_surface);
    flush_polyline(st);
    raster = raster_pixels(st);
    close_plot();
  }
  std::vector<unsigned char> gl;
  int gw = 0, gh = 0;
  const std::string skip = on_display(true, [&](const std::string &) {
    open_window("GL", w, h, true);
    GlobalState *st = current_global_state();
    shaded_scene(with_surface);
    window_pixels(st, "shaded.bmp", &gw, &gh, &gl);
    st->window_finish_mode = 3;
    kelfin();
  });
  if (!skip.empty()) {
    *skip_reason = skip;
    return;
  }
  ASSERT_EQ(gw, w);
  ASSERT_EQ(gh, h);
  ASSERT_EQ(gl.size(), raster.size());
  // 98% of the window within 3 per channel, and (so that the empty page does
  // not carry it) most of the pixels that either drawing lit; the rest lie
  // on edges, where the two rasterisers may choose different pixels.
  int close = 0, lit = 0, background = 0;
  for (size_t i = 0; i < gl.size(); i += 3) {
    if (!(raster[i] | raster[i + 1] | raster[i + 2] | gl[i] | gl[i + 1] | gl[i + 2])) {
      ++background;
      continue;
    }
    bool near = true;
    for (int c = 0; c < 3; ++c) near = near && std::abs(int(gl[i + c]) - int(raster[i + c])) <= 3;
    close += near;
    ++lit;
  }
  EXPECT_GT(lit, 5000);
  EXPECT_GE(close + background, 0.98 * w * h);
  if (lit) *share = double(close) / lit;
}

TEST_F(GlShadedSceneTest, ShadedTrianglesUnderTheDepthTestAgreeWithTheRaster) {
  std::string skip;
  double share = 0;
  compare_shaded_scene(false, &skip, &share);
  if (!skip.empty()) GTEST_SKIP() << skip;
  EXPECT_GE(share, 0.94);
}

// A lit, smooth-shaded surface adds many small faces whose edges the two
// rasterisers may give to different pixels: 98% of the window still agrees.
TEST_F(GlShadedSceneTest, ALitSmoothSurfaceUnderTheDepthTestAgreesWithTheRaster) {
  std::string skip;
  double share = 0;
  compare_shaded_scene(true, &skip, &share);
  if (!skip.empty()) GTEST_SKIP() << skip;
  EXPECT_GE(share, 0.85);
}

TEST_F(GlWindowTest, RimageReadsTheWindowBackAndPixelsRoundTrip) {
  std::vector<unsigned char> drawn, restored, erased;
  int written = 0, colour = 0, wrong_index = -1;
  const std::string skip = on_display(true, [&](const std::string &) {
    open_window("GL");
    GlobalState *st = current_global_state();
    window_scene();
    flush_polyline(st);
    std::vector<unsigned char> px(3 * kW);
    auto whole = [&](std::vector<unsigned char> *out) {
      out->clear();
      for (int y = 0; y < kH; ++y) {
        scr_gl_read_row(st->output_record, 0, y, kW, 0, px.data());
        out->insert(out->end(), px.begin(), px.end());
      }
    };
    // rimage reads the window into a file; wimage writes the file back.
    whole(&drawn);
    rimage("window.img");
    erase();
    whole(&erased);
    wimage("window.img");
    whole(&restored);
    // Image mode: explicit colours and indices written and read by pixel.
    imgini();
    colour = intrgb(1.0, 0.5, 0.0);
    wpixel(7, 9, colour);
    imgmod("RGB");
    int c = 0;
    rpixel(7, 9, &c);
    written = c;
    imgmod("INDEX");
    wpixel(8, 9, 200);
    rpixel(8, 9, &c);
    wrong_index = c == 200 ? 0 : c;
    imgfin();
    st->window_finish_mode = 3;
    kelfin();
  });
  if (!skip.empty()) GTEST_SKIP() << skip;
  ASSERT_EQ(drawn.size(), static_cast<size_t>(3 * kW * kH));
  EXPECT_NE(drawn, erased);
  EXPECT_EQ(restored, drawn);
  EXPECT_EQ(written, colour);
  EXPECT_EQ(wrong_index, 0);
}

TEST_F(GlWindowTest, TheWindowsOfAnOpenGlPlotHaveContextsOfTheirOwn) {
  std::string title2;
  bool contexts = false;
  std::vector<std::pair<int, int>> row1, row2;
  const std::string skip = on_display(true, [&](const std::string &) {
    open_window("GL", 200, 100);
    GlobalState *st = current_global_state();
    OutputRecord *r = st->output_record;
    opnwin(2);
    WindowManager *wm = r->window_manager;
    char t[128] = "";
    win_get_title(wm->slots[1].window, t, sizeof t);
    title2 = t;
    contexts = wm->slots[0].gl_context && wm->slots[1].gl_context && wm->slots[0].gl_context != wm->slots[1].gl_context;
    line(10, 50, 60, 50);  // into window 2
    selwin(1);
    line(100, 50, 190, 50);
    flush_polyline(st);
    row1 = runs(row_of(r, 0, 50, 200));
    selwin(2);
    row2 = runs(row_of(r, 0, 50, 200));
    st->window_finish_mode = 3;
    kelfin();
  });
  if (!skip.empty()) GTEST_SKIP() << skip;
  EXPECT_EQ(title2, "KELVOR GL 2 / Working");
  EXPECT_TRUE(contexts);
  ASSERT_EQ(row1.size(), 1u);
  ASSERT_EQ(row2.size(), 1u);
  EXPECT_NEAR(row1[0].first, 100, 1);
  EXPECT_NEAR(row2[0].second, 60, 1);
}

TEST(GlPixels, SwapRedBlueOnlyForTheBlueFirstKinds) {
  for (int kind : {0, 4, 5, 6, 7, 9}) {
    uint8_t px[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    swap_red_blue_pixels(px, 2, kind);
    const bool swapped = kind == 4 || kind == 7;
    EXPECT_EQ(px[0], swapped ? 3 : 1) << kind;
    EXPECT_EQ(px[2], swapped ? 1 : 3) << kind;
    EXPECT_EQ(px[6], swapped ? 5 : 7) << kind;
    EXPECT_EQ(px[3], 4) << kind;
  }
}

}  // namespace
