// The routines that reach the pixel back ends' tables of entry points, called
// before any plot has opened on each pixel format: none may call through a
// table the back ends have not filled in yet.
#include <functional>
#include <string>

#include "kernel/kernel.h"
#include "support/test_support.h"

namespace {

class EntriesBeforeKelini : public KelvorTest, public ::testing::WithParamInterface<const char *> {};

std::string level_warning(const char *routine) {
  return std::string(" <<<< Warning 3: Incorrect level in ") + routine + "!   ( 0)\n";
}

struct Case {
  const char *label;
  std::function<void()> call;
  // The lines printed, after warning 3 of the routine unless it accepts level 0.
  std::string lines;
  // What the routine did at level 0, on the record; null when there is
  // nothing to see.
  std::function<bool(const GlobalState *)> acted;
};

}  // namespace

TEST_P(EntriesBeforeKelini, EachRoutineWarnsAndActsWithoutAPlot) {
  static const double x[7] = {100, 500, 100, 600, 900, 600, 0}, y[7] = {100, 100, 500, 100, 100, 500, 0};
  static const int colours[7] = {0x010000FF, 0x0100FF00, 0x01FF0000, 0x01FFFFFF, 0x01000000, 0x01808080, 0};
  static const double grey[4] = {0.0, 0.25, 0.5, 1.0};
  const Case cases[] = {
      {"triflc", [] { triflc(x, y, colours, 7); }, level_warning("triflc"),
       // The z-buffer of the call is ended again and nothing stays switched on.
       [](const GlobalState *st) {
         return st->zbuffer_active == 0 && st->image_mode_open == 0 && st->zbuffer_colour_plot == 0;
       }},
      {"imgtpr", [] { imgtpr(5); }, level_warning("imgtpr"),
       [](const GlobalState *st) { return st->image_transparent_colour == 5; }},
      {"tprmod BACK", [] { tprmod("NOOP", "BACK"); }, level_warning("tprmod"),
       [](const GlobalState *st) { return st->transparency_background == 1; }},
      {"tprmod FIGU", [] { tprmod("AUTO", "FIGU"); }, level_warning("tprmod"),
       [](const GlobalState *st) { return st->transparency_auto == 1; }},
      {"tprval", [] { tprval(0.5); },
       level_warning("tprval") + " <<<< Warning 170: Output format must be in RGB mode in tprval!\n", nullptr},
      {"tprini", [] { tprini(); },
       level_warning("tprini") + " <<<< Warning 170: Output format must be in RGB mode in tprini!\n",
       [](const GlobalState *st) { return st->transparency_depth == 0; }},
      {"tprfin", [] { tprfin(); }, level_warning("tprfin") + " <<<< Warning 174: Transparency is not in use in tprfin!\n",
       nullptr},
      {"hwmode", [] { hwmode("ON", "SHAD"); }, level_warning("hwmode"),
       [](const GlobalState *st) { return st->hardware_shading == 1; }},
      {"noclip", [] { noclip(); }, level_warning("noclip"), nullptr},
      {"reset CLPW", [] { reset("CLPW"); }, level_warning("reset"),
       [](const GlobalState *st) { return st->clip_shape == 0 && st->clip_border == 0; }},
      {"reset CLPB", [] { reset("CLPB"); }, level_warning("reset"), nullptr},
      {"sendbf", [] { sendbf(); }, "", nullptr},
      {"myvlt", [] { myvlt(grey, grey, grey, 4); }, "", nullptr},
  };
  metafl(GetParam());
  for (const Case &c : cases) {
    const std::string out = capture_stdout(c.call);
    EXPECT_EQ(out, c.lines) << GetParam() << " " << c.label;
    const GlobalState *st = current_global_state();
    ASSERT_NE(st, nullptr);
    EXPECT_EQ(st->level, 0) << c.label;
    if (c.acted) EXPECT_TRUE(c.acted(st)) << GetParam() << " " << c.label;
  }
  // A plot opened afterwards draws as usual.
  const std::string out = capture_stdout([] {
    imgfmt("RGB");
    kelini();
    triflc(x, y, colours, 3);
    kelfin();
  });
  EXPECT_EQ(out.find("<<<< Warning"), std::string::npos) << GetParam() << out;
}

INSTANTIATE_TEST_SUITE_P(PixelFormats, EntriesBeforeKelini,
                         ::testing::Values("PNG", "GIF", "TIFF", "BMP", "PPM", "IMAG", "VIRT", "XWIN"));
