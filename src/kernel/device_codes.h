// Device codes: the numbers that metafl stores in the state record and that
// every dispatcher tests.  They appear in plot files and warnings, so their
// values never change; code reads them by these names and families.
#pragma once

// Graphics windows on the screen.
constexpr int kDevScreenWindow1 = 72;  // XWIN, XWI1 .. XWI8 are 72 .. 79
constexpr int kDevScreenWindow8 = 79;  // window n is kDevScreenWindow1 + n - 1
constexpr int kDevScreen = 80;         // XWND, CONS and MET1 .. MET9
constexpr int kDevOpenGl = 81;         // GL
constexpr int kDevConsole = 101;       // the CONS keyword, stored as kDevScreen

// Vector plot files.
constexpr int kDevGkskel = 201;        // the library's own metafile
constexpr int kDevCgm = 211;
constexpr int kDevWmf = 221;
constexpr int kDevEmf = 231;
constexpr int kDevHpgl = 401;          // HPGL; HPA4 .. HPA1 are 402 .. 405
constexpr int kDevHpglA4 = 402;
constexpr int kDevHpglA3 = 403;
constexpr int kDevHpglA2 = 404;
constexpr int kDevHpglA1 = 405;
constexpr int kDevPost = 501;          // POST, black and white PostScript
constexpr int kDevPscl = 502;          // colour PostScript
constexpr int kDevEps = 503;
constexpr int kDevPs = 504;
constexpr int kDevPdf = 511;

// Raster devices: the in-memory raster and the image files written from it.
constexpr int kDevTiff = 601;
constexpr int kDevImag = 602;          // the library's own image file
constexpr int kDevVirt = 603;          // virtual raster, writes no file
constexpr int kDevPng = 604;
constexpr int kDevPpm = 605;
constexpr int kDevBmp = 606;
constexpr int kDevGif = 607;
constexpr int kDevRasterLast = 700;

constexpr int kDevJava = 701;          // Java applet source text
constexpr int kDevSvg = 801;
constexpr int kDevIpe = 802;

// Codes below kDevGkskel are served by the screen back end.
constexpr bool is_screen_device(int d) { return d < kDevGkskel; }
// A graphics window, GDI or OpenGL.
constexpr bool is_screen_window(int d) { return d < kDevConsole; }
// A graphics window drawn with GDI (not OpenGL).
constexpr bool is_gdi_window(int d) { return d < kDevConsole && d != kDevOpenGl; }
constexpr bool is_raster(int d) { return d >= kDevTiff && d <= kDevRasterLast; }
constexpr bool is_hpgl(int d) { return d >= kDevHpgl && d <= kDevHpglA1; }
// PostScript and EPS, without PDF.
constexpr bool is_postscript(int d) { return d >= kDevPost && d <= kDevPs; }
// The PostScript family with PDF: codes 501 .. 600.
constexpr bool is_postscript_or_pdf(int d) { return d >= kDevPost && d < kDevTiff; }
// WMF and EMF, drawn through the metafile drawing context.
constexpr bool is_metafile_context(int d) { return d == kDevWmf || d == kDevEmf; }
// Devices that work in pixels: windows and rasters.
constexpr bool is_pixel_device(int d) { return is_screen_window(d) || is_raster(d); }
