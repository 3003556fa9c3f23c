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

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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
#include "screen/window_scene.h"
#include "support/event_script.h"
#include "support/test_support.h"

namespace {

constexpr int kW = 620, kH = 360;

// An Xvfb server of its own (display number chosen by the server).
struct Xvfb {
  pid_t pid = -1;
  std::string display;
  bool start(bool glx) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid = fork();
    if (pid == 0) {
      close(fds[0]);
      const int devnull = open("/dev/null", O_WRONLY);
      dup2(devnull, 2);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
             glx ? "+extension" : "-extension", "GLX", static_cast<char *>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    if (pid < 0) {
      close(fds[0]);
      return false;
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c;
    while (poll(&p, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return false;
    display = ":" + number;
    return true;
  }
  ~Xvfb() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
};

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

void open_window(const char *format, int width = kW, int height = kH) {
  metafl(format);
  GlobalState *st = current_global_state();
  st->window_geometry_mode = 2;
  st->requested_window_width = width;
  st->requested_window_height = height;
  page(width, height);
  sclmod("FULL");
  errmod("PROT", "OFF");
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

}  // namespace
