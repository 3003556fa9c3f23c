// The export routines and write_image_file: devices, keywords, the imgclp
// rectangle, rbfpng's buffer, file versions, failed writes, the writer
// options and many threads writing at once.
#include <dirent.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "image_check.h"
#include "raster/raster_render.h"

namespace {

// The tests draw a known picture with open(), export it, and compare the files with the raster or
// with each other. Files are written under relative names into the current directory, where
// files_in(".") counts them.
class ImageExportTest : public RasterTest {
 protected:
  // Gives null if the raster cannot be opened, so callers assert on the result before they draw or
  // export. On success the plot is left open, with image mode closed again, and st refers to its
  // state.
  GlobalState *open(const char *format, int w, int h, bool true_colour = true) {
    filmod("DELE");
    st = open_virtual_raster(w, h, true_colour, format);
    if (!st) return nullptr;
    imgini();
    imgmod("RGB");
    std::vector<unsigned char> row(3 * static_cast<size_t>(w));
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // Red depends on the column, green on the row and blue on both, so a shifted, mirrored or
        // swapped picture differs. The casts keep the low byte: column 100 gives 300, stored as
        // 44.
        row[3 * x] = static_cast<unsigned char>(x * 3);
        row[3 * x + 1] = static_cast<unsigned char>(y * 5);
        row[3 * x + 2] = static_cast<unsigned char>(x ^ y);
      }
      wpxrow(row.data(), 0, y, w);
    }
    // Image mode is ended here and the RGB setting put back to IND, so the tests start from the
    // same state whatever they export.
    imgfin();
    imgmod("IND");
    return st;
  }
  GlobalState *st = nullptr;
};

std::vector<std::string> files_in(const std::string &dir) {
  std::vector<std::string> names;
  if (DIR *d = opendir(dir.c_str())) {
    while (dirent *e = readdir(d))
      if (e->d_name[0] != '.') names.push_back(e->d_name);
    closedir(d);
  }
  return names;
}

}  // namespace

TEST_F(ImageExportTest, DevicesAndKeywords) {
  metafl("PDF");
  setfil("plot.pdf");
  capture_stdout([] { kelini(); });
  // The same kind of call fails for two reasons: with a PDF plot open the device does not fit
  // (warning 40), and after close_plot the level is wrong (warning 3). Neither leaves a file.
  std::string out = capture_stdout([] { rtiff("no.tif"); });
  EXPECT_NE(out.find("Warning 40: File format and output device are incompatible in rtiff"), std::string::npos) << out;
  EXPECT_FALSE(file_exists("no.tif"));
  close_plot();
  out = capture_stdout([] { rpng("no.png"); });
  EXPECT_NE(out.find("Warning 3: Incorrect level in rpng"), std::string::npos) << out;

  ASSERT_NE(open("VIRT", 20, 10), nullptr);
  // The keyword is checked before anything is written, so a refused one leaves no empty file
  // behind.
  out = capture_stdout([] { expimg("no.jpg", "JPG"); });
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in expimg!   (JPG)"), std::string::npos) << out;
  EXPECT_FALSE(file_exists("no.jpg"));
  // Every keyword, in any case: the virtual raster writes nothing at
  // kelfin, but each export writes its file.
  capture_stdout([] {
    expimg("a.pdf", "pdf");
    expimg("a.ps", "Ps");
    expimg("a.tif", "TIFF");
    expimg("a.img", "IMAG");
    expimg("a.png", "PNG");
    expimg("a.ppm", "PPM");
    expimg("a.bmp", "BMP");
    expimg("a.gif", "GIF");
    rtiff("b.tif");
    rppm("b.ppm");
    rbmp("b.bmp");
    rgif("b.gif");
    rpng("b.png");
  });
  close_plot();
  // These three are recognised by their first bytes; the formats in the loop below are decoded by
  // Pillow.
  EXPECT_EQ(read_file("a.pdf").substr(0, 8), "%PDF-1.3");
  EXPECT_EQ(read_file("a.ps").substr(0, 14), "%!PS-Adobe-2.0");
  EXPECT_EQ(read_file("a.img").substr(0, 15), "!Bitmap KELVOR ");
  for (const char *f : {"a.tif", "a.png", "a.ppm", "a.bmp", "a.gif"}) {
    EXPECT_TRUE(pil_decode(f).ok()) << f;
    // f + 1 skips the leading a, so "a.tif" is compared with "b.tif": expimg and the routine of
    // the format must write identical bytes.
    EXPECT_EQ(read_file(f), read_file(std::string("b") + (f + 1))) << f;
  }
  // Eight files named a and five named b make 13; plot.pdf and decoded.rgba are the other two.
  EXPECT_EQ(files_in(".").size(), 13u + 2);  // and plot.pdf and the decoder's output
}

TEST_F(ImageExportTest, ClipRectangleAppliesToTheFilesButNotToTheBuffer) {
  ASSERT_NE(open("VIRT", 120, 80), nullptr);
  // Taken before the clip is set, as the reference for both the clipped file and the full buffer.
  const std::vector<unsigned char> all = raster_pixels(st);
  // The arguments are left, top, width and height: pixel (0, 0) of the file is raster pixel (10,
  // 20), whose bytes start at (20 * 120 + 10) * 3 = 7230 in all.
  imgclp(10, 20, 100, 50);
  capture_stdout([] { rpng("clip.png"); });
  DecodedImage got = pil_decode("clip.png");
  ASSERT_TRUE(got.ok());
  ASSERT_EQ(got.width, 100);
  ASSERT_EQ(got.height, 50);
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 100; ++x)
      for (int c = 0; c < 3; ++c) ASSERT_EQ(got.at(x, y)[c], all[((y + 20) * 120 + x + 10) * 3 + c]);
  // The first call only asks for the size, the second fills a buffer of exactly that many bytes.
  // The clip is still set, yet the picture must be the whole 120 x 80.
  const int n = rbfpng(nullptr, 0);
  std::vector<char> buffer(static_cast<size_t>(n));
  EXPECT_EQ(rbfpng(buffer.data(), n), n);
  write_file("buffer.png", std::string(buffer.begin(), buffer.end()));
  got = pil_decode("buffer.png");
  EXPECT_EQ(got.width, 120);
  EXPECT_EQ(got.rgb(), all);
  // imgclp is checked against the window: ww x wh fits, one more does not.
  std::string out = capture_stdout([] { imgclp(1, 0, 120, 80); });
  // 1 + 120 is 121, one column more than the window has.
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in imgclp!\n"), std::string::npos) << out;
  out = capture_stdout([] { imgclp(0, 0, 120, 80); });
  EXPECT_EQ(out, "");
}

TEST_F(ImageExportTest, ClipIsCheckedAgainWhenTheRasterHasShrunk) {
  ASSERT_NE(open("PNG", 60, 40), nullptr);
  // The rectangle is valid when it is set, as 30 + 25 = 55 is within 60 columns. After the crop to
  // 40 x 30 it reaches past the right edge, which only a second check at kelfin can notice.
  imgclp(30, 10, 25, 20);
  int status = 0;
  ras_crop(st, 0, 0, 40, 30, &status);
  ASSERT_EQ(status, 0);
  // Read after the crop and before kelfin: the file must show the whole cropped raster, since the
  // clip is dropped with a warning and does not stop the writing.
  const std::vector<unsigned char> all = raster_pixels(st);
  const std::string out = capture_stdout([] { kelfin(); });
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in kelfin"), std::string::npos) << out;
  DecodedImage got = pil_decode("kelvor.png");
  ASSERT_TRUE(got.ok());
  EXPECT_EQ(got.width, 40);
  EXPECT_EQ(got.rgb(), all);
}

TEST_F(ImageExportTest, PngBufferSizesAndFailures) {
  ASSERT_NE(open("VIRT", 33, 21), nullptr);
  const int n = rbfpng(nullptr, 0);
  ASSERT_GT(n, 0);
  capture_stdout([] { rpng("same.png"); });
  EXPECT_EQ(static_cast<size_t>(n), read_file("same.png").size());
  // Ten bytes more than needed, all x: the one just after the PNG must still be x after the call.
  std::vector<char> buffer(static_cast<size_t>(n) + 10, 'x');
  EXPECT_EQ(rbfpng(buffer.data(), n), n);
  EXPECT_EQ(std::string(buffer.data(), static_cast<size_t>(n)), read_file("same.png"));
  EXPECT_EQ(buffer[static_cast<size_t>(n)], 'x');
  write_file("buffer.png", std::string(buffer.data(), static_cast<size_t>(n)));
  std::string out;
  EXPECT_EQ(run_command("pngcheck -v buffer.png", &out), 0) << out;
  int result = -1;
  // One byte too few is refused with result 0; no shortened PNG is reported as a success.
  out = capture_stdout([&] { result = rbfpng(buffer.data(), n - 1); });
  EXPECT_EQ(result, 0);
  EXPECT_NE(out.find("Warning 125: Buffer too small for PNG file in rbfpng"), std::string::npos) << out;
  out = capture_stdout([&] { result = rbfpng(buffer.data(), -5); });
  EXPECT_EQ(result, 0);
  EXPECT_NE(out.find("Warning 125"), std::string::npos);
  // A null buffer is a size query only together with size 0; with 100 it is an error.
  out = capture_stdout([&] { result = rbfpng(nullptr, 100); });
  EXPECT_EQ(result, 0);
  EXPECT_NE(out.find("Warning 125"), std::string::npos);
  // rbfpng leaves image mode as it found it.
  EXPECT_EQ(st->image_mode_open, 0);
}

TEST_F(ImageExportTest, ExistingFilesFollowTheFileMode) {
  ASSERT_NE(open("VIRT", 8, 8), nullptr);
  write_file("keep.gif", "old");
  // With BREA an existing file stops the export and keeps its content. With VERS the export goes
  // to another name, so the old file is still unchanged and the directory then holds two files.
  filmod("BREA");
  std::string out = capture_stdout([] { rgif("keep.gif"); });
  EXPECT_NE(out.find("Warning 169: Plotfile does exist in rgif"), std::string::npos) << out;
  EXPECT_EQ(read_file("keep.gif"), "old");
  filmod("VERS");
  capture_stdout([] { rgif("keep.gif"); });
  EXPECT_EQ(read_file("keep.gif"), "old");
  std::vector<std::string> names = files_in(".");
  EXPECT_EQ(names.size(), 2u);
}

TEST_F(ImageExportTest, AFullDiskIsAFileErrorWithTheName) {
  // kelfin of every raster format, and the export routines, into a file
  // that takes no byte: one warning 36 each, naming the file.
  for (const char *format : {"TIFF", "PNG", "PPM", "BMP", "GIF", "IMAG"}) {
    SCOPED_TRACE(format);
    metafl(format);
    // On Linux /dev/full can be opened but each write to it fails for lack of space, so the error
    // comes up while the file is written and not when it is opened.
    setfil("/dev/full");
    capture_stdout([] { kelini(); });
    // Level 1 shows that kelini succeeded, so the failure below belongs to kelfin.
    ASSERT_EQ(getlev(), 1);
    const std::string out = capture_stdout([] { kelfin(); });
    EXPECT_NE(out.find("Warning 36: File error in kelfin!   (/dev/full)"), std::string::npos) << out;
    // The first and the last place of the text are the same, so the warning was printed exactly
    // once.
    EXPECT_EQ(out.find("Warning 36"), out.rfind("Warning 36")) << out;
  }
  ASSERT_NE(open("VIRT", 300, 200), nullptr);
  // A single raster serves for all the keywords: a failed export must leave it usable for the next
  // one.
  for (const char *keyword : {"TIFF", "IMAG", "PDF", "PNG", "PPM", "BMP", "GIF", "PS"}) {
    SCOPED_TRACE(keyword);
    const std::string out = capture_stdout([&] { expimg("/dev/full", keyword); });
    EXPECT_NE(out.find("Warning 36: File error in expimg!   (/dev/full)"), std::string::npos) << out;
    EXPECT_EQ(out.find("Warning 36"), out.rfind("Warning 36")) << out;
  }
  std::string out = capture_stdout([] { rimage("/dev/full"); });
  EXPECT_NE(out.find("Warning 36: File error in rimage!   (/dev/full)"), std::string::npos) << out;
}

TEST_F(ImageExportTest, WriterOptions) {
  metafl("PNG");
  GlobalState *s = current_global_state();
  // Three letters of RESOLUTION are too few, while RESO and the full word are accepted in either
  // case. A refused call must leave the old value, here 2500.
  std::string out = capture_stdout([] { bmpmod(300, "INCH", "RES"); });
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in bmpmod!   (RES)"), std::string::npos) << out;
  EXPECT_EQ(s->bmp_resolution, 2500);
  bmpmod(300, "inch", "RESOLUTION");
  // The resolution is stored per metre: 300 per inch is 300 * 100 / 2.54 = 11811.02, rounded to
  // 11811. For 96 it is 3779.53, which rounds up to 3780; with METER the number is stored as
  // given.
  EXPECT_EQ(s->bmp_resolution, static_cast<int>(300 * 100 / 2.54 + 0.5));
  bmpmod(96, "INCH", "RESO");
  EXPECT_EQ(s->bmp_resolution, 3780);
  bmpmod(5000, "METER", "RESO");
  EXPECT_EQ(s->bmp_resolution, 5000);
  // TIFF has its own unit field, so 300 is stored unconverted beside unit 3, which is the
  // centimetre in that format.
  tifmod(300, "cm", "reso");
  EXPECT_EQ(s->tiff_resolution, 300);
  EXPECT_EQ(s->tiff_resolution_unit, 3);
  out = capture_stdout([] { pngmod("ON", "TR"); });
  EXPECT_NE(out.find("Warning 2: Incorrect parameter in pngmod!   (TR)"), std::string::npos) << out;
  EXPECT_EQ(s->png_transparency, 0);
  pngmod("on", "transparent");
  EXPECT_EQ(s->png_transparency, 1);
  gifmod("ON", "TRAN");
  EXPECT_EQ(s->gif_transparency, 1);
  // A wrong first argument must not count as OFF: the option stays at 1.
  out = capture_stdout([] { gifmod("MAYBE", "TRAN"); });
  EXPECT_NE(out.find("(MAYBE)"), std::string::npos) << out;
  EXPECT_EQ(s->gif_transparency, 1);
  // The options last over plots; they are set before kelini only.
  capture_stdout([] { kelini(); });
  EXPECT_EQ(s->png_transparency, 1);
  EXPECT_EQ(s->bmp_resolution, 5000);
  // After kelini the call is refused for its level, and the option keeps the value set before.
  out = capture_stdout([] { pngmod("OFF", "TRAN"); });
  EXPECT_NE(out.find("Warning 3"), std::string::npos);
  EXPECT_EQ(s->png_transparency, 1);
  close_plot();
}

TEST_F(ImageExportTest, QuantisedPaletteFilesOfATrueColourRaster) {
  // The PPM device draws in true colour; a palette PNG, BMP or TIFF of it
  // goes through the quantiser.  The transparent entry of the PNG is the
  // background's, and the palette holds zeros after the last colour.
  pngmod("ON", "TRAN");
  filmod("DELE");
  GlobalState *s = open_virtual_raster(40, 20, true, "PPM");
  ASSERT_NE(s, nullptr);
  s->raster_colour_format = 0;
  imgini();
  imgmod("RGB");
  const unsigned char green[3] = {0, 200, 0}, grey[3] = {128, 128, 128};
  // Columns 0 to 19 keep the background, 20 to 29 become green and 30 to 39 grey. With only three
  // colours the quantiser has nothing to merge, so the files must match the raster exactly.
  for (int x = 20; x < 40; ++x)
    for (int y = 0; y < 20; ++y) wpxrow(x < 30 ? green : grey, x, y, 1);
  imgfin();
  const std::vector<unsigned char> want = raster_pixels(s);
  capture_stdout([] {
    rpng("q.png");
    rbmp("q.bmp");
    rtiff("q.tif");
  });
  // The plot is closed first because pngmod is accepted only before kelini; the option outlasts a
  // plot and so has to be switched off by hand.
  close_plot();
  pngmod("OFF", "TRAN");
  for (const char *f : {"q.png", "q.bmp", "q.tif"}) {
    DecodedImage got = pil_decode(f);
    ASSERT_TRUE(got.ok()) << f;
    EXPECT_EQ(got.mode, "P") << f;
    EXPECT_EQ(got.rgb(), want) << f;
  }
  DecodedImage png = pil_decode("q.png");
  // Only the background is transparent; green and grey must be fully opaque.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) EXPECT_EQ(png.at(x, y)[3], x < 20 ? 0 : 255) << x << "," << y;
  const std::string data = read_file("q.png");
  // The palette bytes follow the four letters of the chunk type. Three colours take bytes 0 to 8,
  // so 9 to 767 of the 256 * 3 bytes must be zero.
  const size_t p = data.find("PLTE") + 4;
  for (size_t i = 3 * 3; i < 768; ++i) EXPECT_EQ(data[p + i], 0) << i;
  std::string out;
  EXPECT_EQ(run_command("pngcheck -v q.png", &out), 0) << out;
  EXPECT_EQ(run_command("tiffinfo q.tif", &out), 0) << out;
}

TEST_F(ImageExportTest, EightThreadsWritingAtOnceGiveDistinctValidFiles) {
  // thrini comes before the first thread starts and thrfin after the last one is joined.
  thrini(8);
  std::vector<std::thread> threads;
  // The capture encloses the start and the join of all threads, as standard output belongs to the
  // whole process and not to one thread.
  capture_stdout([&] {
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 20; ++i) {
        // i + t alternates between odd and even, so each thread writes 10 PNG and 10 GIF files in
        // its 20 rounds, and at a given i neighbouring threads use different formats. That makes
        // 80 files of each kind.
        metafl((i + t) % 2 ? "PNG" : "GIF");
        GlobalState *s = current_global_state();
        // The size is requested in the state fetched after metafl and before kelini opens the
        // plot.
        s->window_geometry_mode = 2;
        s->requested_window_width = 160;
        s->requested_window_height = 90;
        kelini();
        color("red");
        // The start of the line depends on the thread and its end on the round, so the pictures
        // are not all drawn alike.
        move_to(s, 10 + t, 10);
        dash_line_to(s, 2000 + 10 * i, 1500);
        kelfin();
      }
      delglb();
    });
  }
  for (std::thread &th : threads) th.join();
  });
  thrfin();
  std::vector<std::string> names = files_in(".");
  std::set<std::string> png, gif;
  for (const std::string &n : names) {
    if (n.size() > 4 && n.substr(n.size() - 4) == ".png") png.insert(n);
    if (n.size() > 4 && n.substr(n.size() - 4) == ".gif") gif.insert(n);
  }
  // No thread sets a file name, so all of them compete for the default names in one directory. If
  // two plots got the same name, one file would replace the other and the count would fall below
  // 80.
  EXPECT_EQ(png.size(), 80u);
  EXPECT_EQ(gif.size(), 80u);
  std::string out;
  EXPECT_EQ(run_command("pngcheck -q *.png", &out), 0) << out;
  // The exit in the loop is needed: without it the status would be that of the last file alone,
  // and a bad GIF before it would go unnoticed.
  EXPECT_EQ(run_command("for f in *.gif; do giftext \"$f\" > /dev/null || exit 1; done", &out), 0) << out;
  EXPECT_EQ(run_command(std::string("/usr/bin/python3 ") + KELVOR_SOURCE_DIR + "/tests/raster/gif_strict.py *.gif",
                        &out),
            0)
      << out;
}
