// The solids read back by real consumers: PLY files by VTK and assimp, and
// one scene in PDF (qpdf, pdftoppm, pdftotext) and in PNG under a z-buffer,
// whose ink masks agree.
#include <cmath>
#include <functional>

#include "axes/axis_render.h"
#include "objects3d/solids_fixture.h"

namespace {

// Each call brackets one solid with its own capture, so the file holds that solid alone. No
// capture may be running already, and the axis system must be set.
void write_ply(const char *file, const std::function<void()> &draw) {
  plyini("STAN");
  draw();
  plyfin(file, file);
}

// The scene: a lit sphere, a torus section and bars of colours 1, 2, 1, 3
// with a legend.
void solid_scene() {
  psfont("Helvetica");
  // The legend calls all work on this buffer, so it has to live until legend() has drawn.
  char legend_buffer[64];
  legini(legend_buffer, 3, 10);
  leglin(legend_buffer, "Alpha", 1);
  leglin(legend_buffer, "Beta", 2);
  leglin(legend_buffer, "Gamma", 3);
  light("ON");
  sphe3d(-0.4, 0.4, 0.4, 0.35, 30, 15);
  light("OFF");
  setrgb(0.9, 0.6, 0.2);
  torus3d(0.4, 0.4, 0.3, 0.15, 0.4, 0.2, 0, 180, 20, 10);
  // Ends the torus colour here: bars3d restores the colour it finds, so the orange would otherwise
  // still be current after the bars.
  color("fore");
  const double x[4] = {-0.6, -0.2, 0.2, 0.6}, y[4] = {-0.5, -0.5, -0.5, -0.5}, z1[4] = {-1, -1, -1, -1};
  const double z2[4] = {-0.4, -0.2, -0.5, 0.0}, w[4] = {0.25, 0.25, 0.25, 0.25};
  // Four bars share three colours. The second 50 adds no legend entry, which leaves one entry for
  // each of the three texts.
  const int ic[4] = {50, 150, 50, 250};
  bars3d(x, y, z1, z2, w, w, ic, 4);
  legend(legend_buffer, 3);
  // Only the axis system is closed; the caller ends the plot with kelfin.
  endgrf();
}

void open_scene(const char *format, const char *file) {
  metafl(format);
  setfil(file);
  filmod("DELE");
  imgfmt("RGB");
  kelini();
  nograf();
  graf3d(-1, 1, -1, 0.5, -1, 1, -1, 0.5, -1, 1, -1, 0.5);
}

}  // namespace

TEST_F(SolidsTest, PlyFilesReadByVtkAndAssimp) {
  // Opened without a capture, since write_ply starts one for each solid.
  open("VIRT", "solids.out", nullptr, false);
  run([] {
    write_ply("sphere.ply", [] { sphe3d(0.1, -0.2, 0.3, 0.5, 12, 6); });
    write_ply("tetra.ply", [] { plat3d(0, 0, 0, 0.7, "TETR"); });
    write_ply("octa.ply", [] { plat3d(0, 0, 0, 0.7, "OCTA"); });
    write_ply("dodeca.ply", [] { plat3d(0, 0, 0, 0.7, "DODE"); });
    write_ply("icosa.ply", [] { plat3d(0, 0, 0, 0.7, "ICOS"); });
    write_ply("pike.ply", [] { pike3d(-0.2, 0.1, -0.3, 0.4, 0.5, 0.6, 0.25, 9, 4); });
    write_ply("tube.ply", [] {
      // The second and third points coincide, so the five points give a tube of three segments.
      const double x[5] = {-0.5, 0, 0, 0.3, 0.6}, y[5] = {0, 0.2, 0.2, 0, 0.1}, z[5] = {0, 0.1, 0.1, 0, 0.3};
      const double r[5] = {0.05, 0.1, 0.1, 0.08, 0.06};
      const int ic[5] = {-1, -1, -1, -1, -1};
      crvt3d(x, y, z, r, ic, 5);
    });
    write_ply("torus.ply", [] { torus3d(0, 0, 0, 0.3, 0.6, 0.2, 0, 90, 7, 9); });
  });
  EXPECT_TRUE(output_.empty()) << output_;
  std::string out;
  // The dot passes the working directory, where the files were just written, and 2>&1 puts the
  // script's error text into the failure message.
  EXPECT_EQ(run_command("/usr/bin/python3 " KELVOR_SOURCE_DIR "/tests/objects3d/solids_consumers.py . 2>&1", &out), 0)
      << out;
}

TEST_F(SolidsTest, SceneAgreesInPdfAndPngUnderAZBuffer) {
  run([] {
    open_scene("PDF", "scene.pdf");
    solid_scene();
    kelfin();
    open_scene("PNG", "scene.png");
    // Only the PNG pass starts a z-buffer, after graf3d has set the axes; the PDF pass draws the
    // same scene without one.
    zbfini();
    solid_scene();
    kelfin();
  });
  ASSERT_EQ(run_command("qpdf --check scene.pdf"), 0);
  ASSERT_EQ(run_command("pngcheck -q scene.png"), 0);
  std::string out;
  ASSERT_EQ(run_command("/usr/bin/python3 " KELVOR_SOURCE_DIR "/tests/objects3d/ink_iou.py scene.pdf scene.png", &out),
            0)
      << out;
  // Output that does not begin with a number is read as 0 and fails this bound.
  EXPECT_GE(std::atof(out.c_str()), 0.8) << out;

  // Three legend entries for the colours 50, 150 and 250.
  int entries = 0;
  for (const PdfWord &w : pdf_words("scene.pdf")) entries += w.text == "Alpha" || w.text == "Beta" || w.text == "Gamma";
  EXPECT_EQ(entries, 3);
}
