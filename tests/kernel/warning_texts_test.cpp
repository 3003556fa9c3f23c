// The lines of the warnings numbered above 100: each raising place prints its
// own text, whatever text an earlier warning left behind; and a warning names
// the routine the program called, also when the library called other public
// routines on its way.
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "kernel/kernel.h"
#include "support/test_support.h"

namespace {

class WarningTextsTest : public KelvorTest {};

// Format, file name and file mode are set before kelini because that call opens the output. DELE
// lets case after case write the same w.png without being stopped by the existing file.
void open_plot(const char *format = "PNG", const char *file = "w.png") {
  metafl(format);
  setfil(file);
  filmod("DELE");
  kelini();
}

// Adds a linear axis system from 0 to 10 in both directions, for the cases whose routine needs
// one.
void open_axes(const char *format = "PNG", const char *file = "w.png") {
  open_plot(format, file);
  graf(0, 10, 0, 2, 0, 10, 0, 2);
}

// Closes from whatever level was reached: endgrf leaves the axis system, then kelfin ends the
// plot. The level is read again between the two. At level 0 neither is called, so a second close
// after a case that closed its own plot does no harm.
void close_plot() {
  if (getlev() >= 2) endgrf();
  if (getlev() >= 1) kelfin();
}

// Messages of a TeX line, in a plot.
void tex_line(const char *line) {
  open_plot();
  // Each case starts from a new record, so TeX mode has to be switched on in every plot that needs
  // it.
  texmod("ON");
  messag(line, 100, 300);
  close_plot();
}

// A FITS header of the cards, END and the padding of its block.
std::string fits_header(const std::vector<std::string> &cards) {
  std::string h;
  for (std::string c : cards) {
    // The loop takes each card by value, so padding it to 80 characters leaves the caller's list
    // alone.
    c.resize(80, ' ');
    h += c;
  }
  std::string end = "END";
  end.resize(80, ' ');
  h += end;
  // Rounds the length up to a multiple of 2880: five cards and END are 480 characters, (480 +
  // 2879) / 2880 is 1, and the header becomes 2880 long.
  h.resize((h.size() + 2879) / 2880 * 2880, ' ');
  return h;
}

// An open FITS file of one image, 4 x 1 bytes, with a string card.
void open_fits() {
  write_file("t.fits", fits_header({"SIMPLE  =                    T", "BITPIX  =                    8",
                                    "NAXIS   =                    1", "NAXIS1  =                    4",
                                    "NAME    = 'ABCDEF  '"}) +
                           std::string(2880, '\x01'));
  // The file stays open on return; a case that uses this helper calls fitscls itself.
  fitsopn("t.fits");
}

// Writes the highest byte first whatever the byte order of the machine: 0x01020304 becomes the
// bytes 1, 2, 3, 4.
std::string be32(uint32_t v) {
  std::string b;
  for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<char>(v >> s));
  return b;
}

// The path is joined from adjacent literals, so KELVOR_SOURCE_DIR must expand to a string literal.
const std::string kGlyphs = KELVOR_SOURCE_DIR "/tests/fuzz/corpus/ttf_glyph/";

// With a null text the case ends after ttfont, for faults found while the font is loaded. A text
// makes messag read the glyphs, which brings out faults that appear only there.
void truetype(const char *file, const char *text) {
  open_plot();
  ttfont((kGlyphs + file).c_str());
  if (text) messag(text, 100, 100);
  close_plot();
}

// raise is a whole small program that takes no arguments. Its lambdas capture nothing, so what
// they use must be static, global or their own.
struct Case {
  int number;
  std::function<void()> raise;
  const char *line;  // the whole line, without its newline
};

}  // namespace

// Runs the table in order within one process. Before each case the record is dropped and a foreign
// text is planted, then the case's output is searched for its expected line. A number may stand in
// the table more than once, as 119 and 174 do, when different routines raise it with different
// texts.
TEST_F(WarningTextsTest, EveryWarningAboveOneHundredPrintsItsOwnText) {
  // Static, because the lambdas without captures below could not read the values of ordinary local
  // arrays.
  static double x3[3] = {0, 1, 2}, y3[3] = {0, 1, 2};
  const Case cases[] = {
      {101, [] { open_plot(); graf3d(0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1); addlab("a", 0.5, 0, "X"); close_plot(); },
       " <<<< Warning 101: Additional labels for graf3d are not supported in addlab!"},
      {102, [] { double xm, ym, r; circ3p(0, 0, 1, 1, 2, 2, &xm, &ym, &r); },
       " <<<< Warning 102: Points are collinear in circ3p!"},
      {103, [] { open_plot(); scale("LOG", "XY"); graf(0, 2, 0, 1, 0, 2, 0, 1); grdpol(1, 4); close_plot(); },
       " <<<< Warning 103: Non linear scaling in grdpol!"},
      {104, [] { open_plot(); graf(2, 10, 2, 1, 2, 10, 2, 1); grdpol(1, 4); close_plot(); },
       " <<<< Warning 104: No origin found in axis system scaling in grdpol!"},
      {105, [] { incdat(1, 1, 2000); }, " <<<< Warning 105: No base date is defined with basdat in incdat!"},
      {106, [] { moment(x3, 1, "MEAN"); }, " <<<< Warning 106: n must be greater than 1 in moment!"},
      {107, [] { double same[3] = {2, 2, 2}; moment(same, 3, "FOUR"); },
       " <<<< Warning 107: Variance = 0. Value cannot be calculated in moment!"},
      {108, [] { open_plot(); double x[1] = {2}, y[1] = {0}; mysymb(x, y, 1, 0, 0); close_plot(); },
       " <<<< Warning 108: values out of range in mysymb!"},
      {109, [] { open_plot(); grafp(10, 0, 2, 0, 30); yposn(1); close_plot(); },
       " <<<< Warning 109: Routine does not work for polar axis systems in yposn!"},
      {110, [] { trfco1(x3, 3, "DEGREES", "DEGREES"); }, " <<<< Warning 110: No conversion necessary in trfco1!"},
      {111, [] { int d, m, y; trfdat(10, &d, &m, &y); },
       " <<<< Warning 111: No base date is defined with basdat in trfdat!"},
      {112, [] { double xo[2], yo[2]; polclp(x3, y3, 3, xo, yo, 2, 5, "TOP"); },
       " <<<< Warning 112: Too many points in polclp!"},
      {113, [] { const double z[4] = {0, 1, 2, 3}; metafl("PNG"); setfil("q.png"); filmod("DELE"); qplcon(z, 2, 2, 0); },
       " <<<< Warning 113: Bad number of levels in qplcon!"},
      {115, [] { open_plot(); graf3d(0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1); zbffin(); close_plot(); },
       " <<<< Warning 115: No initialization of z-buffer in zbffin!"},
      {116, [] {
         // The grid is 0 except for a 1 in the middle. The contour at 0.5 crosses the four grid
         // edges that meet there, more points than the room for 2.
         const double x[3] = {0, 1, 2}, y[3] = {0, 1, 2}, z[9] = {0, 0, 0, 0, 1, 0, 0, 0, 0};
         double xp[2], yp[2];
         int iray[4], n = 0;
         conpts(x, 3, y, 3, z, 0.5, xp, yp, 2, iray, 4, &n);
       },
       " <<<< Warning 116: Overflow - Too many contour points in conpts!"},
      {117, [] {
         const double x[3] = {0, 1, 2}, y[3] = {0, 1, 2}, z[9] = {0, 0, 0, 0, 1, 0, 0, 0, 0};
         double xp[100], yp[100];
         // The room for points is ample here and the room for lines is 0, so the line limit is the
         // one that is hit. The array still has one element because C++ has no arrays of size
         // zero.
         int iray[1], n = 0;
         conpts(x, 3, y, 3, z, 0.5, xp, yp, 100, iray, 0, &n);
       },
       " <<<< Warning 117: Overflow - Too many contour lines in conpts!"},
      {118, [] {
         open_plot();
         mapbas("MAPF");
         // The axis system has to exist before world is called, and world is the routine the
         // warning must name.
         grafmp(-180, 180, -180, 90, -90, 90, -90, 30);
         world();
         close_plot();
       },
       " <<<< Warning 118: No call to MAPFIL before in world!"},
      // A GSHHS polygon of three points whose file ends after the first.
      {119, [] {
         // These seven words and the four zero words added next form the record's header of 44
         // bytes. The second word announces three points. The shift binds tighter than the bar, so
         // the third word is 1 | 0x700 = 0x701.
         std::string b = be32(1) + be32(3) + be32(1 | 7 << 8) + be32(0) + be32(0) + be32(0) + be32(50000000);
         for (int i = 0; i < 4; ++i) b += be32(0);
         // One coordinate pair follows the header, so reading the second point meets the end of
         // the file.
         b += be32(10000000) + be32(10000000);
         // The directory must be there before the file is written into it; -p also accepts one
         // that already exists.
         std::system("mkdir -p m");
         write_file("m/gshhs_l.b", b);
         open_plot();
         // GSHL looks for its coastline file in the directory named here, which leads it to the
         // short file just written.
         mapdir("m");
         mapbas("GSHL");
         grafmp(-180, 180, -180, 90, -90, 90, -90, 30);
         world();
         close_plot();
       },
       " <<<< Warning 119: Read error in world!"},
      {119, [] { truetype("loca_beyond_glyf.ttf", "AB"); },
       " <<<< Warning 119: Read error or damaged data in TrueType font in messag!"},
      {120, [] { open_plot(); graf3d(0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1); zbfini(); zbfini(); close_plot(); },
       " <<<< Warning 120: z-buffer is already in use in zbfini!"},
      {122, [] { write_file("word.txt", "hello\n"); open_plot("SVG", "w.svg"); incfil("word.txt"); close_plot(); },
       " <<<< Warning 122: The GKSKEL file is not complete! in incfil!"},
      {123, [] {
         // The image is saved from the open plot and read back after the plot is closed. A whole
         // page needs far more than the single element offered, and the size passed to ldimg says
         // so.
         open_plot();
         rpng("img.png");
         close_plot();
         short a[1];
         ldimg("img.png", a, 1, 0);
       },
       " <<<< Warning 123: Not enough space in array in ldimg!"},
      {124, [] {
         // The x coordinates 0, 2, 1 fall at the end while the y coordinates rise. The starting
         // point 0.5, 0.5 lies within the grid, so the order of xp is what gets reported.
         const double xp[3] = {0, 2, 1}, yp[3] = {0, 1, 2}, v[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
         double xr[10], yr[10];
         int n = 0;
         open_axes();
         stmpts(v, v, 3, 3, xp, yp, 0.5, 0.5, xr, yr, 10, &n);
         close_plot();
       },
       " <<<< Warning 124: Arrays must be monoton in stmpts!"},
      {125, [] { open_plot(); char b[8]; rbfpng(b, 8); close_plot(); },
       " <<<< Warning 125: Buffer too small for PNG file in rbfpng!"},
      {127, [] { metafl("PNG"); pdfbuf(nullptr, 0); }, " <<<< Warning 127: Output format is not PDF in pdfbuf!"},
      {128, [] { metafl("PDF"); pdfbuf(nullptr, 0); },
       " <<<< Warning 128: Buffer output is not enabled for PDF in pdfbuf!"},
      {129, [] { metafl("PDF"); pdfmod("ON", "BUFFER"); pdfbuf(nullptr, 0); },
       " <<<< Warning 129: Internal PDF buffer is empty in pdfbuf!"},
      {130, [] {
         metafl("PDF");
         pdfmod("ON", "BUFFER");
         // A complete plot must be made first: with nothing in the buffer, pdfbuf would give
         // warning 129, as in the case above. The finished PDF cannot fit into 8 bytes.
         kelini();
         kelfin();
         char b[8];
         pdfbuf(b, 8);
       },
       " <<<< Warning 130: Buffer too small for PDF file in pdfbuf!"},
      {131, [] { open_plot("PDF", "w.pdf"); pdfmrk("S", "SECT"); close_plot(); },
       " <<<< Warning 131: Bad structure for bookmarks in pdfmrk!"},
      {132, [] { open_plot(); scale("LOG", "X"); grafp(10, 0, 2, 0, 30); close_plot(); },
       " <<<< Warning 132: Polar axis systems must have linear scaling in grafp!"},
      {133, [] { open_plot("XWIN", ""); opnwin(2); opnwin(2); close_plot(); },
       " <<<< Warning 133: Window 2 is already open in opnwin!"},
      {134, [] { open_plot("XWIN", ""); clswin(1); close_plot(); },
       " <<<< Warning 134: The Main Window 1 cannot be closed in clswin!"},
      {135, [] { open_plot("XWIN", ""); selwin(3); close_plot(); }, " <<<< Warning 135: Window 3 is not open in selwin!"},
      {136, [] { tex_line("\\sqrt\\sqrt\\sqrt\\sqrt\\sqrt\\sqrt\\sqrt\\sqrt\\sqrt x"); },
       " <<<< Warning 136: Too many nested roots in messag!"},
      {137, [] { tex_line("\\frac x"); }, " <<<< Warning 137: Syntax error for fractions in messag!"},
      {138, [] { tex_line("\\frac{\\frac{\\frac{\\frac{\\frac{\\frac{\\frac{\\frac{\\frac{"); },
       " <<<< Warning 138: Too many fractions in messag!"},
      {139, [] { tex_line("\\hat x"); }, " <<<< Warning 139: Syntax error for hat in messag!"},
      {140, [] { tex_line("\\vec x"); }, " <<<< Warning 140: Syntax error for vec in messag!"},
      {141, [] { tex_line("\\underline x"); }, " <<<< Warning 141: Syntax error for understrike in messag!"},
      {142, [] { tex_line("\\colour{red}"); }, " <<<< Warning 142: Unknown TeX command in messag!"},
      {143, [] { tex_line("\\big x"); }, " <<<< Warning 143: Not allowed bracket symbol in messag!"},
      {144, [] { tex_line("$x^2^3$"); }, " <<<< Warning 144: Syntax error for Indices/Exponents in messag!"},
      {146, [] { tex_line("{{{{{{{{{a}}}}}}}}}"); }, " <<<< Warning 146: Too many nested parenthesis in messag!"},
      {147, [] { tex_line("a}"); }, " <<<< Warning 147: Unbalanced parenthesis in messag!"},
      {148, [] { tex_line("\\frac{a} b"); }, " <<<< Warning 148: Missing denominator for fractions in messag!"},
      {149, [] {
         open_axes();
         char buffer[40];
         // Three legend lines are announced and no text is stored for them, so legend stops at the
         // first, the 1 printed after the message.
         legini(buffer, 3, 5);
         legpat(-1, 1, 3, -1, -1, 2);
         legend(buffer, 7);
         close_plot();
       },
       " <<<< Warning 149: Undefined legend line in legend!   ( 1)"},
      {150, [] { open_plot(); axstyp("CROS"); scale("LOG", "X"); graf(0, 1, 0, 1, -5, 5, -5, 1); close_plot(); },
       " <<<< Warning 150: Crossed axis systems must have linear scaling in graf!"},
      {151, [] { open_plot(); axstyp("CROS"); graf(1, 10, 1, 1, 1, 10, 1, 1); close_plot(); },
       " <<<< Warning 151: No origin found for crossed axis system in graf!"},
      {152, [] { open_plot(); zwqlogo(100, 100, 7, "NOTE"); close_plot(); },
       " <<<< Warning 152: Bad size for ZWQ logo in zwqlogo!"},
      {153, [] { open_plot(); winfnt("Arial"); close_plot(); }, " <<<< Warning 153: Window fonts cannot be used in winfnt!"},
      {154, [] { x11fnt("fixed", "STAN"); }, " <<<< Warning 154: X11 fonts cannot be used in X11FNT!"},
      {157, [] { open_plot("PDF", "w.pdf"); bmpfnt("COMP"); close_plot(); },
       " <<<< Warning 157: Bitmat fonts can only be used for raster output in bmpfnt!"},
      {159, [] {
         // KELVOR takes precedence over the other sources of the installation directory, so the
         // font file cannot be found.
         setenv("KELVOR", "/nonexistent", 1);
         open_plot();
         bmpfnt("COMP");
         close_plot();
         // delglb does not reset the environment; left set, the variable would mislead the cases
         // that follow.
         unsetenv("KELVOR");
       },
       " <<<< Warning 159: Open error for bitmap font in bmpfnt!"},
      {160, [] {
         open_plot();
         grafp(10, 0, 2, 0, 30);
         // The method is accepted here and judged in curve, where it meets the polar scaling, so
         // the warning names curve.
         polcrv("SPLI");
         curve(x3, y3, 3);
         close_plot();
       },
       " <<<< Warning 160: Bad interpolation method for polar scaling in curve!"},
      {161, [] { open_plot("PDF", "w.pdf"); nxpixl(0, 0); close_plot(); }, " <<<< Warning 161: Bad output device in nxpixl!"},
      {162, [] {
         open_axes();
         // One colour is defined against two levels, which is one too few for conshd.
         const int colours[1] = {50};
         conclr(colours, 1);
         const double x[2] = {0, 10}, y[2] = {0, 10}, z[4] = {0, 1, 2, 3}, levels[2] = {1, 2};
         conshd(x, 2, y, 2, z, levels, 2);
         close_plot();
       },
       " <<<< Warning 162: More contour levels as defined colours in conshd!"},
      {168, [] {
         open_plot();
         projct("MERC");
         mapopt("AUTO", "XAXI");
         // The map covers 360 degrees by 20, about 18 times as wide as high, so an x-axis in true
         // proportion outgrows the page.
         grafmp(-180, 180, -180, 60, -10, 10, -10, 10);
         close_plot();
       },
       " <<<< Warning 168: X-axis does not fit the page in grafmp!"},
      {169, [] {
         // The file has to exist before kelini. The setup is written out because open_plot would
         // choose DELE, which replaces an existing file without this warning.
         write_file("w.png", "x");
         metafl("PNG");
         setfil("w.png");
         filmod("BREA");
         kelini();
         close_plot();
       },
       " <<<< Warning 169: Plotfile does exist in kelini!"},
      {170, [] { open_plot(); tprini(); close_plot(); }, " <<<< Warning 170: Output format must be in RGB mode in tprini!"},
      {171, [] { imgfmt("RGB"); open_plot(); tprini(); tprini(); close_plot(); },
       " <<<< Warning 171: Transparency is already in use in tprini!"},
      {172, [] { imgfmt("RGB"); open_plot(); imgini(); tprini(); imgfin(); close_plot(); },
       " <<<< Warning 172: Routine cannot be used between IMGINI and IMGFIN in tprini!"},
      {174, [] { open_plot(); tprfin(); close_plot(); }, " <<<< Warning 174: Transparency is not in use in tprfin!"},
      {174, [] { open_plot(); chacod("UTF8"); messag("a\xC3", 100, 100); close_plot(); },
       " <<<< Warning 174: Syntax error in UTF string in messag!"},
      {176, [] { tex_line("x \\right)"); }, " <<<< Warning 176: Missing left bracket symbol in messag!"},
      {177, [] {
         tex_line("\\left(\\left(\\left(\\left(\\left(\\left(\\left(\\left(\\left(\\left(\\left(\\left(\\left(\\left("
                  "\\left(\\left(\\left(\\left(\\left(\\left(\\left(");
       },
       " <<<< Warning 177: Too many brackets in messag!"},
      {180, [] {
         const double xp[3] = {0, 1, 2}, v[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
         double xr[10], yr[10];
         int n = 0;
         open_axes();
         // The point 5, 5 is within the axes, which reach 10, but outside the grid, which ends at
         // 2. The grid is what counts.
         stmpts(v, v, 3, 3, xp, xp, 5, 5, xr, yr, 10, &n);
         close_plot();
       },
       " <<<< Warning 180: Starting point is outside in stmpts!"},
      {181, [] { metafl("GL"); }, " <<<< Warning 181: OPENGL is not supported in metafl!"},
      {182, [] {
         open_axes();
         char buffer[40];
         // legini comes first on purpose: the call to legtyp after it is the wrong order that the
         // warning reports.
         legini(buffer, 3, 5);
         legtyp("HORI");
         close_plot();
       },
       " <<<< Warning 182: legtyp must be called before legini in legtyp!"},
      {183, [] { truetype("cmap_not_microsoft.ttf", nullptr); },
       " <<<< Warning 183: No Microsoft encoding found in table cmap in ttfont!"},
      {184, [] { truetype("cmap_format_6.ttf", nullptr); }, " <<<< Warning 184: Format should be 4 in table cmap in ttfont!"},
      {185, [] { truetype("missing_glyf.ttf", nullptr); }, " <<<< Warning 185: Missing table glyf in ttfont!"},
      {186, [] { truetype("head_wrong_size.ttf", nullptr); }, " <<<< Warning 186: Bad size in table head in ttfont!"},
      {187, [] {
         open_plot();
         ttfont((kGlyphs + "many_points.ttf").c_str());
         // The height has to be set between ttfont and messag, which is why truetype cannot serve
         // here.
         height(2000);
         messag("B", 100, 100);
         close_plot();
       },
       " <<<< Warning 187: Overflow for contour points in messag!"},
      {188, [] { truetype("composite_nested.ttf", "ABC"); }, " <<<< Warning 188: Bad number of contours in messag!"},
      {189, [] { truetype("composite_bad_index.ttf", "AB"); }, " <<<< Warning 189: Bad glyph index in messag!"},
      {190, [] { open_plot(); plyini("STAN"); plyini("STAN"); close_plot(); },
       " <<<< Warning 190: Output to PLY format is already enabled in plyini!"},
      {191, [] { open_plot(); plyfin("a.ply", "a"); close_plot(); },
       " <<<< Warning 191: Output to PLY format is not enabled in plyfin!"},
      {192, [] { open_plot("PS", "w.ps"); psfont("Arial"); close_plot(); },
       " <<<< Warning 192: Not a standard PostScript font in psfont!   (Arial)"},
      {193, [] { open_plot(); symbol(3, -5, 100); close_plot(); }, " <<<< Warning 193: (-5/100) out of page in symbol!"},
      {194, [] {
         // BEGIN METAFILE "test" and no END METAFILE.
         write_file("cut.cgm", std::string("\x00\x25\x04test", 7) + std::string(1, '\0'));
         open_plot("SVG", "w.svg");
         incfil("cut.cgm");
         close_plot();
       },
       " <<<< Warning 194: Unexpected end of CGM file in incfil!"},
      {195, [] { fitsopn("missing.fits"); }, " <<<< Warning 195: Open error in FITS file in fitsopn!"},
      {196, [] {
         // The card is present, but 12 is not a pixel size that FITS knows; a value that is not
         // accepted is reported as not defined.
         write_file("m.fits", fits_header({"BITPIX  =                   12", "NAXIS   =                    1",
                                           "NAXIS1  =                    2"}));
         fitsopn("m.fits");
         fitscls();
       },
       " <<<< Warning 196: Keyword BITPIX is not defined in fitsopn!"},
      {197, [] {
         // FITS allows at most 999 axes, so 1000 is treated like a missing NAXIS.
         write_file("m.fits", fits_header({"BITPIX  =                    8", "NAXIS   =                 1000"}));
         fitsopn("m.fits");
         fitscls();
       },
       " <<<< Warning 197: Keyword NAXIS is not defined in fitsopn!"},
      {198, [] {
         // NAXIS1 is present too, but a negative length counts as not defined.
         write_file("m.fits", fits_header({"BITPIX  =                    8", "NAXIS   =                    1",
                                           "NAXIS1  =                   -5"}));
         fitsopn("m.fits");
         fitscls();
       },
       " <<<< Warning 198: Some NAXISn are not defined in fitsopn!"},
      {199, [] { fitscls(); }, " <<<< Warning 199: No open FITS file in fitscls!"},
      {200, [] { open_fits(); fitsval("MISSING"); fitscls(); }, " <<<< Warning 200: Keyword is not defined in FITS file in fitsval!"},
      {201, [] { open_fits(); fitsval("NAME"); fitscls(); },
       " <<<< Warning 201: Keyword does not match type in FITS file in fitsval!"},
      {202, [] {
         write_file("m.fits", fits_header({"BITPIX  =                    8", "NAXIS   =                 1000"}));
         fitsopn("m.fits");
         // The header is the one of case 197, so fitsopn has already warned about NAXIS. The line
         // looked for is the later one from fitsimg.
         fitsimg(nullptr, 0);
         fitscls();
       },
       " <<<< Warning 202: Syntax error in FITS file in fitsimg!"},
      {203, [] { open_fits(); fitsflt("NAME"); fitscls(); },
       " <<<< Warning 203: Keyword does not match type in FITS file in fitsflt!"},
      {204, [] {
         open_fits();
         // NAME holds the six characters ABCDEF, too many for a buffer of 4.
         char text[4];
         fitsstr("NAME", text, 4);
         fitscls();
       },
       " <<<< Warning 204: String does not fit into buffer in fitsstr!"},
      {211, [] {
         metafl("GKSL");
         setfil("w.met");
         filmod("DELE");
         kelini();
         kelfin();
         // symfil is called after kelfin because it works on the finished plot file. The case
         // expects that a program named keldrv cannot be started where the tests run.
         symfil("LASER", "DELE");
       },
       " <<<< Warning 211: Print driver cannot be started in symfil!   (keldrv)"},
  };
  for (const Case &c : cases) {
    // Adds the expected line to a failure message, since the checks below are the same for the
    // whole table.
    SCOPED_TRACE(c.line);
    // This relies on the plot of the previous case being closed, as delglb does nothing while one
    // is open.
    delglb();
    // The text of an earlier warning is still stored: it must not reach this one.
    getlev();
    set_custom_message(current_global_state(), "Text of an earlier warning");
    const std::string out = capture_stdout(c.raise);
    // The newline is part of the search, so a line that goes on after the expected text does not
    // match. Other warnings may surround it, such as one from a fitscls that follows a failed
    // fitsopn.
    EXPECT_NE(out.find(std::string(c.line) + "\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("Text of an earlier warning"), std::string::npos) << out;
    // A warning printed with an empty text would show a colon, two blanks and then the word in.
    EXPECT_EQ(out.find(":  in "), std::string::npos) << out;
    // Closes the plot of a case that left it open, so that the next delglb takes effect.
    close_plot();
  }
}

// Looks at the routine name at the end of the warning line in four situations, checking that the
// outer routine appears and, for graf and messag, that the inner ones do not.
TEST_F(WarningTextsTest, AWarningNamesTheRoutineTheProgramCalled) {
  // graf writes the axis names with heights and angles of their own: a name
  // that runs off the page is reported by graf.
  std::string out = capture_stdout([] {
    open_plot();
    name("An axis name that is much too long for the little room that is left on the right of the page",
         "X");
    // The x-axis is short and begins far to the right, so a name much longer than its 400 units
    // cannot fit beside it.
    axspos(2500, 1800);
    axslen(400, 1500);
    graf(0, 10, 0, 2, 0, 10, 0, 2);
    close_plot();
  });
  // The coordinates in front of this text depend on the width of the font, so the search begins at
  // the closing bracket.
  EXPECT_NE(out.find(") out of page in graf!\n"), std::string::npos) << out;
  EXPECT_EQ(out.find(" in angle!"), std::string::npos) << out;
  EXPECT_EQ(out.find(" in height!"), std::string::npos) << out;
  // A centred line is measured by nlmess inside messag; its start off the
  // page is reported by messag.
  out = capture_stdout([] {
    open_plot();
    txtjus("CENT");
    // x = 10 is less than half the width of the text, so the centred line would start left of the
    // page.
    messag("A centred line", 10, 100);
    close_plot();
  });
  EXPECT_NE(out.find(") out of page in messag!\n"), std::string::npos) << out;
  EXPECT_EQ(out.find(" in nlmess!"), std::string::npos) << out;
  // Warnings of the routines called inside name the caller too: solid sets
  // the line style through lintyp.
  delglb();
  // The new record is at level 0, where the line style may not be set. The level is refused once
  // in solid and once more in the call inside, which gives two equal lines, both naming solid.
  out = capture_stdout([] { solid(); });
  EXPECT_EQ(out,
            " <<<< Warning 3: Incorrect level in solid!   ( 0)\n"
            " <<<< Warning 3: Incorrect level in solid!   ( 0)\n");
  // The TeX errors keep the name messag, whichever routine drew the text.
  out = capture_stdout([] {
    open_axes();
    texmod("ON");
    // titlin stores the line and title draws it, so the unbalanced bracket comes to light while
    // title runs, yet messag is named.
    titlin("a}", 1);
    title();
    close_plot();
  });
  EXPECT_NE(out.find(" <<<< Warning 147: Unbalanced parenthesis in messag!\n"), std::string::npos) << out;
}
