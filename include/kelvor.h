/**
 * @file kelvor.h
 * KELVOR -- a library of routines for scientific and technical plotting.
 *
 * The plain C interface of libkelvnc_d.  A program chooses an output format with
 * metafl, opens a plot with kelini, draws, and closes it with kelfin.  Routines
 * report problems as numbered warnings; they do not return error codes except
 * where a result is documented.  Text results point into the library's own
 * per-thread state: copy them before the next call.
 */
#ifndef KELVOR_H
#define KELVOR_H

#include <stdint.h>
#include <stdio.h>

#if defined(KELVOR_BUILD)
#define KELVOR_API __attribute__((visibility("default")))
#else
#define KELVOR_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/** @defgroup threads Global state and thread mode
 * Without thrini one state record serves the whole process, and only one
 * thread at a time may call the library: calls from two threads at once
 * corrupt that record and can crash.  A program that plots from several
 * threads calls thrini(n) first, before any other routine; each of up to n
 * threads then has its own record.  thrfin() ends thread mode.
 * @{ */
/**
 * Switches to thread mode: each of up to n threads gets its own state record.
 *
 * Must be the first call of the program.  Errors of thread mode are printed
 * on standard output as lines starting with ">>>>": a second call, n below 1,
 * or a library routine called before thrini.  Each thread that calls a
 * routine takes one of the n records and keeps it until it calls delglb at
 * level 0 (or thrfin ends thread mode): the first call of a thread beyond n
 * prints ">>>> Too many threads!" and ends the process with status 1.
 *
 * @param n the number of threads that may plot at once, at least 1.
 * @par Levels
 * Any; no level check.
 * @see thrfin, delglb
 */
KELVOR_API void thrini(int n);
/**
 * Ends thread mode and releases every thread's state record.
 *
 * Prints ">>>> thrini is not called before!" when thread mode is not on.
 *
 * @par Levels
 * Any; no level check.
 * @see thrini
 */
KELVOR_API void thrfin(void);
/**
 * Releases the calling thread's state record and everything it owns.
 *
 * Does nothing while a plot is open (level above 0).  The next routine
 * called makes a fresh record with the default settings.
 *
 * @par Levels
 * 0 only; at other levels it does nothing.
 * @see thrini, thrfin
 */
KELVOR_API void delglb(void);

/** @} */

/** @defgroup messages Levels, messages and warnings
 * @{ */
/**
 * Returns the current level of the library.
 *
 * Level 0 is before kelini and after kelfin, level 1 an open plot, level 2
 * an axis system in the plot and level 3 a 3D axis system.
 *
 * @return the level, 0 to 3.
 * @par Levels
 * Any; no level check.
 * @see kelini, kelfin
 */
KELVOR_API int getlev(void);
/**
 * Chooses where messages and warnings are written.
 *
 * "CONS" writes them on standard output (or into the file given by unit);
 * "FILE" writes them into the error file (errfil), opened at the first message
 * of a plot with a new version when the file exists and closed by kelfin;
 * "APPE" appends them to the error file.  The choice holds for later plots.
 *
 * @param keyword "CONS" (the default), "FILE" or "APPE".
 * @par Levels
 * 0 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the setting is kept).
 * @see errfil, errmod, unit
 */
KELVOR_API void errdev(const char *keyword);
/**
 * Sets the name of the error file that errdev("FILE") or errdev("APPE") writes.
 *
 * A name starting with "/dev/null" is opened without a version number.  The
 * name holds for later plots.
 *
 * @param name the file name, at most 256 characters; the default is "kelvor.err".
 * @par Levels
 * 0 only.  Warning 3 at other levels.
 * @see errdev
 */
KELVOR_API void errfil(const char *name);
/**
 * Switches warnings, the check of points outside the axis scaling, or the end-of-plot protocol on or off.
 *
 * kelini switches all three on again.
 *
 * @param item "WARN" (printing of warnings; they are still counted), "CHEC"
 *        (the warning for points of curves outside the axis scaling), "PROT"
 *        (the protocol printed by kelfin) or "ALL" (the three at once).
 * @param mode "OFF" or "ON"; for "PROT" also "FILE", which writes the protocol
 *        into the error file when one is in use.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for an item or mode not in the lists (nothing changes).
 * @see errdev, unit
 */
KELVOR_API void errmod(const char *item, const char *mode);
/**
 * Silences messages or sends them to an open C file.
 *
 * kelini sends messages to standard output again (or to the error file when
 * one is open), so call unit after kelini.  Silenced warnings are still counted.
 *
 * @param file NULL to print no messages at all; another open file receives
 *        the messages of this plot.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see getuni, errdev, errmod
 */
KELVOR_API void unit(FILE *file);
/**
 * Returns the file that messages are written to.
 *
 * @return the file set by unit or the open error file; NULL for standard output.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels (and NULL).
 * @see unit
 */
KELVOR_API FILE *getuni(void);

/** @} */

/** @defgroup plot Output format, plot start and end
 * @{ */
/**
 * Chooses the output format of the next plot.
 *
 * Without a call, kelini writes the library's own metafile ("GKSK").  The
 * choice holds for later plots.  A keyword is compared on its first four
 * characters, in upper or lower case.  Raster files, SVG documents, EMF
 * files and Java applets are 853 by 603 pixels (603 by 853 for a portrait
 * page) unless winsiz or window sets their size; raster files and windows
 * draw white on black unless scrmod("REVE") gives them a white background.
 *
 * @param keyword the format: "GKSK" (own metafile), "CGM", "HPGL", "HPA4",
 *        "HPA3", "HPA2", "HPA1" (HPGL fitted to A4 to A1 paper), "POST", "PSCL",
 *        "PS", "EPS" (PostScript; "POST" uses a grey colour table), "PDF", "SVG",
 *        "IPE", "WMF", "EMF", "JAVA", the raster formats "TIFF", "PNG", "PPM",
 *        "BMP", "GIF", "IMAG" and "VIRT" (a raster in memory), or a graphics
 *        window: "CONS", "XWIN", "XWND", "XWI1" to "XWI8", "MET1" to "MET9" or
 *        "GL" (an OpenGL window where one can be opened, else a plain window).
 * @par Levels
 * 0 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for an unknown keyword (the format is kept);
 * 181 "OPENGL is not supported" for "GL" without OpenGL (a plain window is used).
 * @see getmfl, kelini, setfil, winsiz, scrmod, imgfmt
 */
KELVOR_API void metafl(const char *keyword);
/**
 * Returns the output format chosen by metafl.
 *
 * @return the first four characters of the metafl keyword, upper-cased and not
 *         padded ("PS" stays two characters); "GKSK" once kelini took the default.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still returns the keyword.
 * @see metafl
 */
KELVOR_API const char *getmfl(void);
/**
 * Opens a plot: raises the level to 1, opens the output and restores every plot setting to its default.
 *
 * Without metafl the library's own metafile is written.  The page, output
 * options and file name set at level 0 are used; the plot file is named by
 * setfil or after the format, with a new version when the file exists
 * (filmod).  When the output cannot be opened the level stays 0.
 *
 * @par Levels
 * 0 only.  Warning 3 at other levels.
 * @par Warnings
 * 36 "File error" when the plot file cannot be created; 53 "Not enough memory".
 * @see kelfin, metafl, setfil, page
 */
KELVOR_API void kelini(void);
/**
 * Ends the plot: finishes pending drawing, closes the output and returns to level 0.
 *
 * Closes the plot file or finishes the graphics window (winmod
 * decide how long it stays), closes the error file, and prints the
 * end-of-plot protocol with the version, date, page format, number of vectors
 * and warnings and the file names, unless errmod("PROT", "OFF") or unit(NULL)
 * is in effect.
 *
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @see kelini, symfil, errmod
 */
KELVOR_API void kelfin(void);
/**
 * Hands the plot file of the last plot to an external print driver, or deletes it.
 *
 * The driver ("keldrv", "kelhpj" or "keldot", by the format) is started with
 * the file name, the device, the option and the name of the colour table.
 *
 * @param device the driver's device name, or "NONE" for no driver.
 * @param option "KEEP" (the default; "NODE" is the same) keeps the file, "DELE"
 *        deletes it (with "NONE" the library removes it itself).
 * @par Levels
 * 0 only, after kelfin.  Warning 3 at other levels.
 * @par Warnings
 * 20 "No metafile" after a graphics window; 21 "The routine must be called
 * after kelfin" when no plot was closed; 22 "The metafile is deleted before";
 * 2 "Incorrect parameter" for another option (taken as "KEEP"); 40 "File
 * format and output device are incompatible" for SVG and IPE files, which
 * have no driver; 211 "Print driver cannot be started".
 * @see kelfin
 */
KELVOR_API void symfil(const char *device, const char *option);
/**
 * Returns the version of the library.
 *
 * @return the version number, 11.5.
 * @par Levels
 * Any; no level check.
 * @see getplv
 */
KELVOR_API double getver(void);
/**
 * Returns the patch level of the library.
 *
 * @return the patch level, 2.
 * @par Levels
 * Any; no level check.
 * @see getver
 */
KELVOR_API int getplv(void);
/**
 * Clears the graphics window or the raster image of the plot.
 *
 * A window is cleared in colour index 0 (the background); drawing goes on in
 * the current colour.  A Java applet gets a clear command; other file formats
 * are not changed.
 *
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @see newpag, pagfll
 */
KELVOR_API void erase(void);
/**
 * Converts a point in plot units to the device pixel column.
 *
 * The page origin set by origin is not added.
 *
 * @param ix x position in plot units.
 * @param iy y position in plot units (used on a turned page).
 * @return the pixel column, 0 after a warning.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 161 "Bad output device" for formats without pixels (only graphics windows,
 * WMF, EMF and the raster formats have them).
 * @see nypixl
 */
KELVOR_API int nxpixl(int ix, int iy);
/**
 * Converts a point in plot units to the device pixel row.
 *
 * The page origin set by origin is not added.
 *
 * @param ix x position in plot units (used on a turned page).
 * @param iy y position in plot units.
 * @return the pixel row, 0 after a warning.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 161 "Bad output device" for formats without pixels (only graphics windows,
 * WMF, EMF and the raster formats have them).
 * @see nxpixl
 */
KELVOR_API int nypixl(int ix, int iy);
/**
 * Sets the position of the plot on the PostScript paper.
 *
 * Without a call the origin lies 7.5 mm and 10 mm from the paper's corner.
 * The setting holds for later plots; PostScript and PDF exports of raster
 * plots (expimg) use it too.
 *
 * @param nx horizontal position of the origin, in units of 0.1 mm.
 * @param ny vertical position of the origin, in units of 0.1 mm.
 * @par Levels
 * 0 only.  Warning 3 at other levels.
 * @see hwpage, hwscal
 */
KELVOR_API void hworig(int nx, int ny);
/**
 * Sets the size of the paper that PostScript and PDF output fit the page onto.
 *
 * Without a call the paper is 195 by 280 mm.  The setting holds for later plots.
 * Give the paper upright: a landscape page is turned onto it, so the
 * default "DA4L" page comes out 276 by 195 mm (a PDF page of 553 by 782
 * points), and hwpage(2100, 2970), an A4 sheet, takes it at full size.
 *
 * @param nw paper width in plot units, at least 1.
 * @param nh paper height in plot units, at least 1.
 * @par Levels
 * 0 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a side below 1 or too large (nothing changes).
 * @see hworig, hwscal
 */
KELVOR_API void hwpage(int nw, int nh);
/**
 * Sets an extra scale factor of PostScript output.
 *
 * @param x the factor, 1e-6 to 1e6; the default is 1.
 * @par Levels
 * 0 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a factor outside the range (it is kept).
 * @see hworig, hwpage
 */
KELVOR_API void hwscal(double x);
/**
 * Chooses the kind of HPGL plotter.
 *
 * @param mode "STAN" (the default) or "ARIS".
 * @param option "PLOT" (compared on four characters).
 * @par Levels
 * 0 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for another option (the mode is still set), or for
 * another mode (the setting is kept).
 * @see metafl
 */
KELVOR_API void hpgmod(const char *mode, const char *option);
/* [section: plot start and end] */

/** @} */

/** @defgroup lines Pen moves, lines and clipping
 * @{ */
/**
 * Draws a line between two points in plot units, in the current line style and colour.
 *
 * @param nx1 x of the start point in plot units.
 * @param ny1 y of the start point in plot units.
 * @param nx2 x of the end point in plot units.
 * @param ny2 y of the end point in plot units.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @see strtpt, connpt, xmove, xdraw
 */
KELVOR_API void line(int nx1, int ny1, int nx2, int ny2);
/**
 * Moves the pen to a point in plot units without drawing.
 *
 * connpt then draws from this point.
 *
 * @param x x position in plot units.
 * @param y y position in plot units.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @see connpt, line, xmove
 */
KELVOR_API void strtpt(double x, double y);
/**
 * Draws a line from the pen position to a point in plot units, in the current line style.
 *
 * The dash pattern continues across calls; the point becomes the new pen position.
 *
 * @param x x position in plot units.
 * @param y y position in plot units.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @see strtpt, line
 */
KELVOR_API void connpt(double x, double y);
/**
 * Starts a new polyline at a point in plot units, without drawing.
 *
 * The fast pair xmove and xdraw draws solid lines only and does not change the
 * pen position of strtpt and connpt.
 *
 * @param x x position in plot units.
 * @param y y position in plot units.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @see xdraw, strtpt
 */
KELVOR_API void xmove(double x, double y);
/**
 * Extends the polyline begun by xmove to a point in plot units, as a solid line.
 *
 * @param x x position in plot units.
 * @param y y position in plot units.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @see xmove, connpt
 */
KELVOR_API void xdraw(double x, double y);
/**
 * Draws a border around the page, as a solid line.
 *
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @see pagfll, page
 */
KELVOR_API void pagera(void);
/**
 * Clips lines and filled areas to a rectangle of the page.
 *
 * @param nx x of the rectangle's upper-left corner in plot units, at least 0.
 * @param ny y of the upper-left corner in plot units, at least 0.
 * @param nw width in plot units, at least 1.
 * @param nh height in plot units, at least 1.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a negative corner, a side below 1 or a
 * rectangle reaching past the page (the window is kept).
 * @see clpbor, getclp, noclip
 */
KELVOR_API void clpwin(int nx, int ny, int nw, int nh);
/**
 * Clips to the whole page or to the current axis system.
 *
 * @param copt "PAGE" (the page) or "AXIS" (the axis system's rectangle, or its
 *        circle as clpmod chooses).
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (nothing changes).
 * @see clpwin, clpmod, noclip
 */
KELVOR_API void clpbor(const char *copt);
/**
 * Chooses how axis systems narrow the clipping window.
 *
 * The mode takes effect at the next clipping to an axis system.
 *
 * @param copt "AUTO" (the default: a circle for polar axis systems and round
 *        map areas, else the axis rectangle), "NONE" (no narrowing), "CIRC"
 *        (the circle) or "RECT" (the rectangle; polar axis systems still get
 *        the circle).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the setting is kept).
 * @see clpbor, noclip
 */
KELVOR_API void clpmod(const char *copt);
/**
 * Stops the clipping of lines to the axis system.
 *
 * Inside an axis system whose lines are clipped at its window (clpbor("AXIS")),
 * the window used before is restored at once; otherwise later axis systems do
 * not narrow the window (as clpmod("NONE")).
 *
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still acts.
 * @see clpmod, clpbor, clpwin
 */
KELVOR_API void noclip(void);
/**
 * Returns the current clipping window.
 *
 * @param nx receives x of the upper-left corner in plot units.
 * @param ny receives y of the upper-left corner in plot units.
 * @param nw receives the width in plot units.
 * @param nh receives the height in plot units.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels (the arguments are not changed).
 * @see clpwin
 */
KELVOR_API void getclp(int *nx, int *ny, int *nw, int *nh);
/* [section: pen moves and clipping] */

/** @} */

/** @defgroup line_attributes Line attributes, PostScript and PDF options
 * @{ */
/**
 * Sets the width of lines in plot units.
 *
 * kelini sets the width 1.  Formats with line widths of their own draw the
 * width directly while hwmode("ON", "LINE") is in effect (the default).
 *
 * @param n the line width in plot units, 1 to 32000; the default is 1.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a width outside the range (the width is kept).
 * @see penwid, getlin, hwmode
 */
KELVOR_API void linwid(int n);
/**
 * Sets the width of lines in plot units, also below 1.
 *
 * As linwid, but a width below 1 gives lines thinner than the default on
 * PostScript, PDF, SVG, IPE and WMF output.
 *
 * @param x the line width in plot units, above 0 and at most 32000; the default is 1.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a width outside the range (the width is kept).
 * @see linwid, getlin
 */
KELVOR_API void penwid(double x);
/**
 * Sets the form of the ends of thick lines.
 *
 * @param keyword "CUT" (cut off at the end point), "ROUN" (round) or "LONG"
 *        (square, reaching half the width past the end; the default).
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the setting is kept).
 * @see lnjoin, lnmlt, linwid
 */
KELVOR_API void lncap(const char *keyword);
/**
 * Sets the form of the corners where thick lines meet.
 *
 * @param keyword "SHAR" (sharp, mitred corners), "ROUN" (round) or "TRUN"
 *        (cut off; the default).
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the setting is kept).
 * @see lncap, lnmlt
 */
KELVOR_API void lnjoin(const char *keyword);
/**
 * Sets the miter limit of sharp line joins in PostScript and PDF output.
 *
 * @param x the largest ratio of miter length to line width, 1 to 1e6; the default is 2.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a value outside the range (the limit is kept).
 * @see lnjoin
 */
KELVOR_API void lnmlt(double x);
/**
 * Switches the device's own line widths or area fills on or off.
 *
 * Both are on by default; kelini switches them on again.  When off, thick
 * lines and shaded areas are drawn by the library itself.
 *
 * @param mode "ON" or "OFF".
 * @param option "LINE" (device line widths) or "SHAD" (device area fills).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a mode or option not in the lists (nothing changes).
 * @see linwid, shdpat
 */
KELVOR_API void hwmode(const char *mode, const char *option);
/**
 * Returns the current line width.
 *
 * @return the line width in plot units (penwid widths rounded), 0 at level 0.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @see linwid, penwid
 */
KELVOR_API int getlin(void);
/**
 * Sets a comment line for the header of the next PostScript or EPS file.
 *
 * A text that does not start with "%" gets "%%" in front; control characters
 * become blanks and the line is cut at 255 characters.  The text is used by
 * the next plot only.
 *
 * @param cstr the text of the header line.
 * @param ckey "INFO".
 * @par Levels
 * 0 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (nothing is stored); 53 "Not enough memory".
 * @see psmode, metafl
 */
KELVOR_API void psmeta(const char *cstr, const char *ckey);
/**
 * Switches compression or memory output of PDF files on or off.
 *
 * With "BUFF" on, the next PDF plots are kept in memory instead of a file, and
 * pdfbuf hands the document to the caller after kelfin.  The settings hold for
 * later plots.
 *
 * @param cmode "ON" or "OFF".
 * @param ckey "COMP" (compressed streams; on by default) or "BUFF" (memory output; off by default).
 * @par Levels
 * 0 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a key or mode not in the lists (nothing changes).
 * @see pdfbuf, pdfmrk
 */
KELVOR_API void pdfmod(const char *cmode, const char *ckey);
/**
 * Returns the length of the PDF document kept in memory, or copies it into a buffer.
 *
 * Called with n = 0, it returns the length; called with a buffer of that many
 * bytes, it copies the document and frees the memory copy.
 *
 * @param buffer the buffer that receives the document (NULL with n = 0).
 * @param n the room in buffer in bytes, or 0 to ask for the length.
 * @return the length of the document in bytes, 0 after a warning.
 * @par Levels
 * 0 only, after kelfin.  Warning 3 at other levels.
 * @par Warnings
 * 127 "Output format is not PDF"; 128 "Buffer output is not enabled for PDF"
 * (pdfmod("ON", "BUFF")); 129 "Internal PDF buffer is empty"; 130 "Buffer
 * too small for PDF file"; 53 "Not enough memory" when the memory output overflowed.
 * @see pdfmod
 */
KELVOR_API int pdfbuf(char *buffer, int n);
/**
 * Adds a bookmark at the current page of a PDF document.
 *
 * A bookmark of a level needs one of each higher level before it.
 *
 * @param ctext the bookmark's text.
 * @param ckey the level: "CHAP", "SECT", "SUBS", "PARA" or "SUBP".
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword; 127 "Output format is not PDF";
 * 131 "Bad structure for bookmarks" when a higher level is missing; 53 "Not enough memory".
 * @see pdfmod
 */
KELVOR_API void pdfmrk(const char *ctext, const char *ckey);
/* [section: line attributes, PostScript and PDF] */

/** @} */

/** @defgroup colours Colours, line styles, areas and the plot transformation
 * Colour words: an index 0 to 255 into the colour table, or an explicit
 * colour 0x01BBGGRR (see intrgb).  Raster files with a colour table (imgfmt
 * "IND", the default of PNG, GIF, TIFF and BMP files) hold no other colours:
 * there an explicit colour becomes the nearest entry of the table, so that
 * (0.13, 0.13, 0.13) comes out as (34, 0, 68) with the rainbow table.
 * imgfmt("RGB") keeps explicit colours exact.
 * @{ */
/**
 * Loads one of the built-in colour tables.
 *
 * kelini loads "RAIN" ("RGRE" for "POST" output).  The table sets the 256
 * entries, the colours of color and the curve colours.
 *
 * @param ctab "SMAL" (9 colours), "RAIN" (rainbow), "SPEC" (spectrum), "GREY",
 *        their reversed forms "RRAI", "RSPE", "RGRE", "VGA" (16 colours) or "TEMP"
 *        (temperature scale).
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the table is kept).
 * @see getvlt, myvlt, setind, vltfil
 */
KELVOR_API void setvlt(const char *ctab);
/**
 * Sets the current colour by name.
 *
 * On the white pages of PDF, EPS, "PS", SVG, IPE and EMF output, and after
 * scrmod("REVE"), "WHIT" and "BLAC" exchange: "BLAC" draws white and "WHIT"
 * black, as the first and last entries of the colour table do ("POST" draws
 * both in black).  "FORE" and "BACK" always give the foreground and the
 * background.
 *
 * @param cname "WHIT", "RED", "GREE", "YELL", "BLUE", "ORAN", "CYAN", "MAGE",
 *        "BLAC", "FORE" (the foreground, the default), "BACK" (the background),
 *        "GRAY" (mid grey) or "HALF" (halfway between the current colour and the background).
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for another name (the colour is kept).
 * @see setclr, setrgb, getclr
 */
KELVOR_API void color(const char *cname);
/**
 * Sets the current colour by colour word.
 *
 * @param n an index 0 to 255 into the colour table, or an explicit colour made by intrgb.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a negative value (the colour is kept).
 * @see color, setrgb, intrgb, getclr
 */
KELVOR_API void setclr(int n);
/**
 * Sets the current colour by its red, green and blue parts.
 *
 * The colour is an explicit colour, as intrgb makes it (in raster files
 * with a colour table the nearest entry of the table).
 *
 * @param r red, 0 to 1.
 * @param g green, 0 to 1.
 * @param b blue, 0 to 1.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a part outside 0 to 1 (the colour is kept).
 * @see setclr, intrgb, getrgb
 */
KELVOR_API void setrgb(double r, double g, double b);
/**
 * Returns the explicit colour word of red, green and blue parts.
 *
 * @param r red, 0 to 1.
 * @param g green, 0 to 1.
 * @param b blue, 0 to 1.
 * In a raster file with a colour table (imgfmt "IND", the default) the
 * colour becomes the nearest entry of the table; imgfmt("RGB") keeps it.
 *
 * @return the colour word 0x01BBGGRR (each part times 255, rounded), or -1
 *         for a part outside 0 to 1.
 * @par Levels
 * Any; no level check.
 * @see indrgb, setclr, imgfmt
 */
KELVOR_API int intrgb(double r, double g, double b);
/**
 * Returns the index of the colour-table entry closest to red, green and blue parts.
 *
 * @param r red, 0 to 1.
 * @param g green, 0 to 1.
 * @param b blue, 0 to 1.
 * @return the table index, or -1 after a warning.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a part outside 0 to 1.
 * @see intrgb, getind
 */
KELVOR_API int indrgb(double r, double g, double b);
/**
 * Returns the current colour word.
 *
 * @return the current colour: a table index or an explicit colour; 0 at level 0.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @see setclr, getrgb
 */
KELVOR_API int getclr(void);
/**
 * Returns the red, green and blue parts of the current colour.
 *
 * @param r receives red, 0 to 1.
 * @param g receives green, 0 to 1.
 * @param b receives blue, 0 to 1.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels (the arguments are not changed).
 * @see setrgb, getclr
 */
KELVOR_API void getrgb(double *r, double *g, double *b);
/**
 * Returns the red, green and blue parts of a colour-table entry or an explicit colour.
 *
 * @param i an index 0 to 255, or an explicit colour word.
 * @param r receives red, 0 to 1.
 * @param g receives green, 0 to 1.
 * @param b receives blue, 0 to 1.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for an index outside 0 to 255 (the arguments are not changed).
 * @see setind, getrgb
 */
KELVOR_API void getind(int i, double *r, double *g, double *b);
/**
 * Changes one entry of the colour table.
 *
 * @param i the index, 0 to 255.
 * @param r red, 0 to 1.
 * @param g green, 0 to 1.
 * @param b blue, 0 to 1.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for an index or part out of range (the entry is kept).
 * @see getind, myvlt, setvlt
 */
KELVOR_API void setind(int i, double r, double g, double b);
/**
 * Returns the name of the loaded colour table.
 *
 * @return "SMALL", "RAIN", "SPEC", "GREY", "RRAIN", "RSPEC", "RGREY", "VGA" or
 *         "TEMP"; NULL at level 0.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @see setvlt
 */
KELVOR_API const char *getvlt(void);
/**
 * Replaces the first entries of the colour table with the caller's colours.
 *
 * Called at level 0, the table is kept for the next plot instead of the
 * table kelini would load.
 *
 * @param xr red parts, 0 to 1, n values.
 * @param xg green parts, 0 to 1, n values.
 * @param xb blue parts, 0 to 1, n values.
 * @param n the number of entries, 1 to 256.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Warnings
 * 2 "Incorrect parameter" for n out of range, a NULL array or a part outside 0
 * to 1 (the table is kept).
 * @see setvlt, setind
 */
KELVOR_API void myvlt(const double *xr, const double *xg, const double *xb, int n);
/**
 * Swaps the background entry 0 of the colour table with the foreground entry (black and white).
 *
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @see setvlt, color
 */
KELVOR_API void revscr(void);
/**
 * Converts a colour from hue, saturation and value to red, green and blue.
 *
 * @param h the hue in degrees, 0 to 360.
 * @param s the saturation, 0 to 1.
 * @param v the value, 0 to 1.
 * @param r receives red, 0 to 1.
 * @param g receives green, 0 to 1.
 * @param b receives blue, 0 to 1.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Warnings
 * 2 "Incorrect parameter" for an argument out of range (the results are not changed).
 * @see rgbhsv
 */
KELVOR_API void hsvrgb(double h, double s, double v, double *r, double *g, double *b);
/**
 * Converts a colour from red, green and blue to hue, saturation and value.
 *
 * @param r red, 0 to 1.
 * @param g green, 0 to 1.
 * @param b blue, 0 to 1.
 * @param h receives the hue in degrees, 0 to 360 (0 for greys).
 * @param s receives the saturation, 0 to 1.
 * @param v receives the value, 0 to 1.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Warnings
 * 2 "Incorrect parameter" for a part outside 0 to 1 (the results are not changed).
 * @see hsvrgb
 */
KELVOR_API void rgbhsv(double r, double g, double b, double *h, double *s, double *v);
/**
 * Saves the colour table into a text file or loads it from one.
 *
 * The file has one entry per line: red, green and blue from 0 to 1, separated
 * by blanks, commas or tabs.  "SAVE" writes all 256 entries, with a new version
 * of the file when it exists (filmod); "LOAD" reads up to 256 lines and skips
 * lines with fewer than three numbers.
 *
 * @param cfile the file name.
 * @param copt "SAVE" or "LOAD".
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for another option or a value out of range in the
 * file; 36 "File error" when the file cannot be opened or written.
 * @see setvlt, myvlt
 */
KELVOR_API void vltfil(const char *cfile, const char *copt);
/**
 * Sets one of the eight line styles.
 *
 * The dash lengths in 0.1 mm are: solid; dots 1, 10;
 * dashes 10, 10; dash-dot 30, 15, 10, 15; dot-dash 1, 15, 15, 15; medium dashes
 * 20, 15; long dots 1, 20; long dashes 30, 20.
 *
 * @param n the style, 0 (solid, the default) to 7.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for n out of range (the style is kept).
 * @see solid, myline, gettyp
 */
KELVOR_API void lintyp(int n);
/**
 * Sets a dash pattern of its own.
 *
 * The lengths alternate between drawn and skipped pieces, starting with a drawn one.
 *
 * @param nray the lengths in plot units, each at least 1, n values.
 * @param n the number of lengths, 1 to 10.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for n out of range, a NULL array or a length below 1
 * (the pattern is kept).
 * @see lintyp, linclr
 */
KELVOR_API void myline(const int *nray, int n);
/**
 * Sets colours that the drawn pieces of dashed lines take in turn.
 *
 * @param nray colour words, each at least 0, n values.
 * @param n the number of colours, 0 (no colour change, the default) to 10.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for n out of range, a NULL array or a negative
 * colour (the list is kept).
 * @see myline, lintyp
 */
KELVOR_API void linclr(const int *nray, int n);
/**
 * Returns the current line style set by lintyp or one of the style routines.
 *
 * @return the style, 0 to 7; 0 at level 0.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @see lintyp
 */
KELVOR_API int gettyp(void);
/**
 * Sets solid lines (line style 0, the default).
 *
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @see lintyp, dot, dash
 */
KELVOR_API void solid(void);
/**
 * Sets dotted lines (line style 1).
 *
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @see lintyp, dotl, solid
 */
KELVOR_API void dot(void);
/**
 * Sets dashed lines (line style 2).
 *
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @see lintyp, dashm, dashl
 */
KELVOR_API void dash(void);
/**
 * Sets dash-dotted lines (line style 3).
 *
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @see lintyp, chndot
 */
KELVOR_API void chndsh(void);
/**
 * Sets dot-dashed lines (line style 4).
 *
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @see lintyp, chndsh
 */
KELVOR_API void chndot(void);
/**
 * Sets medium dashed lines (line style 5).
 *
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @see lintyp, dash, dashl
 */
KELVOR_API void dashm(void);
/**
 * Sets long dotted lines (line style 6).
 *
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @see lintyp, dot
 */
KELVOR_API void dotl(void);
/**
 * Sets long dashed lines (line style 7).
 *
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @see lintyp, dash, dashm
 */
KELVOR_API void dashl(void);
/**
 * Sets the shading pattern of filled areas.
 *
 * Patterns 0 to 17 are built in: 0 is empty, 16 solid, the others hatchings.
 * A larger number is read as a pattern code as mypat builds it: angle times
 * 1000, plus kind times 100, plus spacing times 10, plus 1 for crossed lines.
 * kelini sets pattern 0.
 *
 * @param n the pattern, at least 0.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a negative number (the pattern is kept).
 * @see mypat, shdfac, getpat, areaf
 */
KELVOR_API void shdpat(int n);
/**
 * Sets a hatching pattern of its own.
 *
 * @param iang the angle of the lines in degrees, counter-clockwise, 0 to 179.
 * @param itype the kind, 0 to 7: 0 no fill, 1 parallel lines (solid with
 *        idens 0), 2 and 3 groups of two or three lines, 4 bands of lines,
 *        5 to 7 lines in dotted and dashed line styles.
 * @param idens the spacing, 0 (densest) to 9.
 * @param icross 1 for a second, crossing set of lines, else 0.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for each value out of range (the pattern is kept).
 * @see shdpat, shdfac
 */
KELVOR_API void mypat(int iang, int itype, int idens, int icross);
/**
 * Sets a factor on the spacing of hatch lines.
 *
 * It applies to patterns selected afterwards.
 *
 * @param xfac the factor, above 0; the default is 1.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a factor not above 0 (it is kept).
 * @see shdpat, mypat
 */
KELVOR_API void shdfac(double xfac);
/**
 * Suppresses the outlines that areaf and other area routines draw around filled areas.
 *
 * kelini draws outlines again.
 *
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see areaf, shdpat
 */
KELVOR_API void noarln(void);
/**
 * Returns the current shading pattern.
 *
 * @return the number given to shdpat, or the pattern code made by mypat; 0 at level 0.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @see shdpat, mypat
 */
KELVOR_API int getpat(void);
/**
 * Draws a filled polygon in plot units.
 *
 * The outline is drawn in the current line style (unless noarln), then the
 * area is filled with the current shading pattern.
 *
 * @param nxray the x positions in plot units, n values.
 * @param nyray the y positions in plot units, n values.
 * @param n the number of corners, at least 1.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for n below 1 or a NULL array; 26 "Too many
 * intersections" for hatchings of very complex areas; 53 "Not enough memory".
 * @see shdpat, noarln, trifll
 */
KELVOR_API void areaf(const int *nxray, const int *nyray, int n);
/**
 * Fills a triangle in plot units with the current colour.
 *
 * The triangle is filled solid whatever the shading pattern; no outline is drawn.
 *
 * @param xray the three x positions in plot units.
 * @param yray the three y positions in plot units.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a NULL array.
 * @see areaf
 */
KELVOR_API void trifll(const double *xray, const double *yray);
/**
 * Draws a filled rectangle around a centre point in plot units.
 *
 * The current colour is not changed.
 *
 * @param nx x of the centre in plot units.
 * @param ny y of the centre in plot units.
 * @param nb the width in plot units.
 * @param nh the height in plot units.
 * @param ncol the colour word of the fill.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @see recfll, areaf
 */
KELVOR_API void point(int nx, int ny, int nb, int nh, int ncol);
/**
 * Draws a filled rectangle in plot units.
 *
 * The current colour is not changed.
 *
 * @param nx x of the upper-left corner in plot units.
 * @param ny y of the upper-left corner in plot units.
 * @param nw the width in plot units.
 * @param nh the height in plot units.
 * @param ncol the colour word of the fill.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @see point, areaf, pagfll
 */
KELVOR_API void recfll(int nx, int ny, int nw, int nh, int ncol);
/**
 * Switches the plot transformation off.
 *
 * kelini switches it off too.
 *
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still acts.
 * @see trfshf, trfscl, trfrot
 */
KELVOR_API void trfres(void);
/**
 * Adds a shift to the plot transformation, applied to everything drawn afterwards.
 *
 * @param nx the shift to the right in plot units.
 * @param ny the shift downwards in plot units.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still acts.
 * @see trfscl, trfrot, trfres
 */
KELVOR_API void trfshf(int nx, int ny);
/**
 * Adds a scaling to the plot transformation, applied to everything drawn afterwards.
 *
 * @param xscl the factor in x.
 * @param yscl the factor in y.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still acts.
 * @par Warnings
 * 2 "Incorrect parameter" when the transformation would not be finite (it is kept).
 * @see trfshf, trfrot, trfres
 */
KELVOR_API void trfscl(double xscl, double yscl);
/**
 * Adds a rotation about a point to the plot transformation, applied to everything drawn afterwards.
 *
 * @param xang the angle in degrees, counter-clockwise.
 * @param nx x of the centre in plot units.
 * @param ny y of the centre in plot units.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still acts.
 * @par Warnings
 * 2 "Incorrect parameter" when the transformation would not be finite (it is kept).
 * @see trfshf, trfscl, trfres
 */
KELVOR_API void trfrot(double xang, int nx, int ny);
/**
 * Restores one setting, or every per-plot setting, to its default.
 *
 * @param keyword "ALL" for every setting that kelini restores, or the first
 *        four letters of the routine that makes a setting ("ANGL", "HEIG",
 *        "COLO", "NAME", "TICK", "SHDP" and about 150 more).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still acts.
 * @par Warnings
 * 2 "Incorrect parameter" for an unknown keyword.
 * @see kelini
 */
KELVOR_API void reset(const char *keyword);
/* [section: colours, line styles, areas, defaults] */

/** @} */

/** @defgroup vector_formats Other vector formats, new pages and device fonts
 * @{ */
/**
 * Starts a new page of the plot.
 *
 * PostScript, PDF, IPE and CGM files get a new page (a new CGM picture) that
 * keeps the current colour; a graphics window is cleared.  Other formats have
 * one page only and are not changed.
 *
 * @par Levels
 * 1 only.  Warning 3 at other levels.
 * @see erase, kelini
 */
KELVOR_API void newpag(void);
/**
 * Sets the picture name written into CGM files.
 *
 * @param cstr the name, at most 256 characters.
 * @par Levels
 * 0, 1, 2, 3.
 * @see cgmver, cgmbgd
 */
KELVOR_API void cgmpic(const char *cstr);
/**
 * Sets the version of the CGM files written.
 *
 * @param nvers 1 (the default) or 4.
 * @par Levels
 * 0 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for another version (it is kept).
 * @see cgmpic, cgmbgd
 */
KELVOR_API void cgmver(int nvers);
/**
 * Sets the background colour of CGM pictures.
 *
 * @param xr red, 0 to 1.
 * @param xg green, 0 to 1.
 * @param xb blue, 0 to 1.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Warnings
 * 2 "Incorrect parameter" for a part outside 0 to 1 (nothing changes).
 * @see cgmpic, cgmver
 */
KELVOR_API void cgmbgd(double xr, double xg, double xb);
/**
 * Chooses the header of WMF files.
 *
 * @param mode "STAN" (a standard header, the default) or "PLAC" (a placeable header).
 * @param option "FORM" (compared on four characters).
 * @par Levels
 * 0 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for another option (the mode is still set), or for
 * another mode (the setting is kept).
 * @see metafl, winfnt
 */
KELVOR_API void wmfmod(const char *mode, const char *option);
/**
 * Draws text in one of the 35 standard PostScript fonts.
 *
 * Used for PostScript, EPS, PDF, SVG and IPE output; IPE takes only the four
 * Times fonts.  The name is compared in any case.
 *
 * @param cfont the font name, such as "Times-Roman", "Helvetica-Bold",
 *        "Courier", "Palatino-Italic", "Symbol" or "ZapfDingbats".
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 49 "Fileformat is not PostScript" for other formats, and for other fonts
 * on IPE output; 192 "Not a standard PostScript font" for an unknown name
 * ("Times-Roman" is used).
 * @see psmode, hwfont, winfnt
 */
KELVOR_API void psfont(const char *cfont);
/**
 * Chooses how PostScript fonts draw Greek and italic letters, or the page structure of PostScript files.
 *
 * @param cmode "NONE" (the default: Greek and italic letters are drawn as
 *        vectors), "GREE" (Greek letters of the mixed alphabets from the Symbol
 *        font), "ITAL" (italic letters from the italic partner of the font),
 *        "BOTH"; or, at level 0 only, "MULT" (the default: a document
 *        structure with a prolog and several pages) or "SING" (a
 *        single-page structure without a prolog section).
 * @par Levels
 * 0, 1, 2, 3; "MULT" and "SING" at level 0 only (warning 3 at other levels).
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the setting is kept).
 * @see psfont, psmeta
 */
KELVOR_API void psmode(const char *cmode);
/**
 * Draws text in a system font, on graphics windows and WMF and EMF output.
 *
 * The size follows the current character height.
 *
 * @param cfont the font's face name, such as "Times New Roman".
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still acts.
 * @par Warnings
 * 153 "Window fonts cannot be used" for other formats; 154 "Windows font
 * could not be loaded".
 * @see hwfont, psfont, ttfont
 */
KELVOR_API void winfnt(const char *cfont);
/**
 * Does nothing but warn: X11 server fonts are not used.
 *
 * @param cfont the font name (not used).
 * @param copt the option (not used).
 * @par Levels
 * 0, 1, 2, 3.
 * @par Warnings
 * 154 "X11 fonts cannot be used" at every call.
 * @see winfnt, ttfont
 */
KELVOR_API void x11fnt(const char *cfont, const char *copt);
/**
 * Draws text in the device's own standard font.
 *
 * Graphics windows and WMF and EMF output use "Times New Roman" (winfnt);
 * PostScript, EPS, PDF, SVG and IPE use "Times-Roman" (psfont); other
 * formats use the vector alphabet of complx.
 *
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @see psfont, winfnt, complx
 */
KELVOR_API void hwfont(void);
/* [section: vector formats and device fonts] */

/** @} */

/** @defgroup text Text and numbers
 * Text lines in plot units; x = y = 999 continues the previous line.
 * @{ */
/**
 * Draws a text line at a position in plot units.
 *
 * The position is the upper-left corner of the line, or the point that
 * txtjus chooses; the line is drawn at the angle of angle, with the current
 * height, alphabet or font, frame (frmess) and background (txtbgd).
 *
 * @param text the text, in the coding of chacod.
 * @param x x position in plot units; x = y = 999 continues after the last text drawn.
 * @param y y position in plot units.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @see nlmess, rlmess, txtjus, height, angle
 */
KELVOR_API void messag(const char *text, int x, int y);
/**
 * Returns the length of a text line in plot units, as messag would draw it.
 *
 * @param text the text.
 * @return the length in plot units, 0 at level 0.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @see messag, nlnumb
 */
KELVOR_API int nlmess(const char *text);
/**
 * Sets the coding of the bytes of texts.
 *
 * @param keyword "STAN" (the library's own coding, the
 *        default), "ISO1", "ISO2", "ISO3", "ISO5", "ISO7" (ISO 8859 parts 1, 2,
 *        3, 5 and 7), "KOI8" or "UTF8".
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the setting is kept).
 * @see eushft, messag
 */
KELVOR_API void chacod(const char *keyword);
/**
 * Defines the character that puts an accent or a national letter on the character after it.
 *
 * After eushft("GERM", "!"), "!a" in a text draws a German a-umlaut, for example.
 *
 * @param cls the class: "GERM" (umlauts and sharp s), "DANI", "SPAN",
 *        "FREN", "ACUT" (acute accent), "GRAV" (grave), "CIRC" (circumflex) or "TURK".
 * @param character the shift character: its first byte.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another class; 57 "Control characters must be
 * different" when another class has the same character (nothing changes).
 * @see getshf, chacod
 */
KELVOR_API void eushft(const char *cls, const char *character);
/**
 * Returns the shift character of an accent class set by eushft.
 *
 * @param cls the class, as for eushft.
 * @return the character as a one-character string; " " when none is defined
 *         or the class is not known.  The string is overwritten by later calls.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for another class.
 * @see eushft
 */
KELVOR_API const char *getshf(const char *cls);
/**
 * Sets the height of characters in plot units.
 *
 * kelini sets 36 tenths of a millimetre.  Device fonts follow the new height.
 *
 * @param n the height in plot units, 1 to 10000.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a height outside the range (it is kept).
 * @see gethgt, angle, chawth
 */
KELVOR_API void height(int n);
/**
 * Sets the direction of text lines.
 *
 * @param a the angle in degrees, counter-clockwise; the default is 0.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see getang, height, chaang
 */
KELVOR_API void angle(int a);
/**
 * Slants the characters of text lines.
 *
 * @param a the slant in degrees, -60 to 60; the default is 0 (upright).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for an angle outside the range (it is kept).
 * @see iangle, angle, chawth
 */
KELVOR_API void chaang(double a);
/**
 * Adds space between the characters of text lines.
 *
 * @param f the extra space after each character as a fraction of the
 *        character height, also negative; the default is 0.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see chawth, fixspc, linesp
 */
KELVOR_API void chaspc(double f);
/**
 * Sets the width of characters relative to their height.
 *
 * @param w the width factor, above 0 and below 2; the default is 1.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a factor outside the range (it is kept).
 * @see chaspc, height
 */
KELVOR_API void chawth(double w);
/**
 * Draws text with a fixed pitch.
 *
 * kelini switches fixed pitch off again.
 *
 * @param f the factor on the cell width of each character, above 0.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a factor not above 0 (nothing changes).
 * @see chaspc, chawth
 */
KELVOR_API void fixspc(double f);
/**
 * Sets the slant of italic letters that the alphabets imitate by slanting upright ones.
 *
 * @param a the slant in degrees, 1 to 45; the default is 15.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for an angle outside the range (it is kept).
 * @see chaang, smxalf
 */
KELVOR_API void iangle(int a);
/**
 * Sets the distance of text lines, which also sizes message frames and backgrounds.
 *
 * @param f the distance as a factor of the character height; the default is 1.5.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see frmess, txtbgd, height
 */
KELVOR_API void linesp(double f);
/**
 * Sets how far exponents and indices are shifted from the base line.
 *
 * @param f the shift as a fraction of the character height; the default is 0.6.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see setexp, mixalf
 */
KELVOR_API void setbas(double f);
/**
 * Sets the height of exponents and indices.
 *
 * @param f the height as a fraction of the character height; the default is 0.8.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see setbas, mixalf
 */
KELVOR_API void setexp(double f);
/**
 * Fills the characters of outline alphabets and TrueType fonts.
 *
 * kelini switches filling off again.
 *
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see helve, ttfont
 */
KELVOR_API void shdcha(void);
/**
 * Draws a frame around each text line drawn by messag.
 *
 * @param n the thickness of the frame in plot units; 0 (the default) draws none.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see txtbgd, linesp, messag
 */
KELVOR_API void frmess(int n);
/**
 * Fills a box behind each text line drawn by messag.
 *
 * @param colour the colour word of the box, or -1 (the default) for none.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a value below -1 (it is kept).
 * @see frmess, messag
 */
KELVOR_API void txtbgd(int colour);
/**
 * Sets which point of a text line messag places at its position.
 *
 * The horizontal and the vertical choice are kept apart, so two calls set both.
 *
 * @param keyword "LEFT" (the default), "CENT" or "RIGH" horizontally; "TOP"
 *        (the default), "MIDD" or "BOTT" vertically.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the setting is kept).
 * @see messag
 */
KELVOR_API void txtjus(const char *keyword);
/**
 * Returns the current character height.
 *
 * @return the height in plot units, 0 at level 0.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @see height
 */
KELVOR_API int gethgt(void);
/**
 * Returns the current text angle.
 *
 * @return the angle in degrees, 0 at level 0.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @see angle
 */
KELVOR_API int getang(void);
/**
 * Switches on the control characters of exponents and indices in texts.
 *
 * Between the exponent character ("[" by default) or the index character
 * ("]") and the reset character ("$"), letters are drawn raised or lowered
 * at the height of setexp.  kelini switches them off again.
 *
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see setmix, newmix, setexp, setbas
 */
KELVOR_API void mixalf(void);
/**
 * Sets one of the control characters of texts.
 *
 * @param c the character: its first byte.
 * @param keyword "EXP" (exponent, "[" by default), "IND" (index, "]"), "RES"
 *        (reset, "$"), "LEG" (line break in legends, "/") or "TEX" (escape of
 *        the TeX-like language, a backslash).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword.
 * @see getmix, mixalf, newmix
 */
KELVOR_API void setmix(const char *c, const char *keyword);
/**
 * Sets the exponent, index and reset characters to "^", "_" and "%".
 *
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see mixalf, setmix
 */
KELVOR_API void newmix(void);
/**
 * Returns one of the control characters set by setmix.
 *
 * @param keyword "EXP", "IND", "RES", "LEG" or "TEX".
 * @return the character as a one-character string, " " after a warning.  The
 *         string is overwritten by later calls.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword.
 * @see setmix
 */
KELVOR_API const char *getmix(const char *keyword);
/**
 * Defines a switch into another character set inside text lines.
 *
 * Characters between the start and the end character are drawn from the
 * set; the two switching characters are not drawn.  kelini removes the switches.
 *
 * @param keyword the set: "STAN" (Roman), "GREE" (Greek), "MATH"
 *        (mathematical signs), "ITAL" (italic), "SCRI" (script), "RUSS"
 *        (Cyrillic) or "INST" (the instruction alphabet of text commands).
 * @param start the start character: its first byte.
 * @param end the end character: its first byte.
 * @param n the switch number, 1 to 6.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for n out of range or another keyword; 19 "The
 * basealphabet cannot be used" for the set chosen by basalf.
 * @see gmxalf, basalf
 */
KELVOR_API void smxalf(const char *keyword, const char *start, const char *end, int n);
/**
 * Returns the switch that smxalf defined for a character set.
 *
 * @param keyword the set, as for smxalf.
 * @param start receives the start character and a terminator (2 bytes at
 *        least); a blank when no switch holds the set.
 * @param end receives the end character and a terminator (2 bytes at least).
 * @return the switch number 1 to 6, or 0 when no switch holds the set.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword.
 * @see smxalf
 */
KELVOR_API int gmxalf(const char *keyword, char *start, char *end);
/**
 * Chooses the character set that text is drawn from when no switch is active.
 *
 * @param keyword "STAN" (Roman, the default), "GREE", "MATH", "ITAL", "SCRI" or "RUSS".
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the setting is kept).
 * @see getalf, smxalf
 */
KELVOR_API void basalf(const char *keyword);
/**
 * Returns the name of the character set chosen by basalf.
 *
 * @return "STANDARD", "GREEK", "MATHEMATIC", "ITALIC", "SCRIPT" or "RUSSIAN";
 *         NULL at level 0.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @see basalf
 */
KELVOR_API const char *getalf(void);
/**
 * Draws text with the library's default vector alphabet, a simple alphabet on a 6 by 7 grid.
 *
 * kelini chooses it.
 *
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @see complx, simplx, psfont
 */
KELVOR_API void kelalf(void);
/**
 * Draws text with the complex stroke alphabet, which holds every character of the codings.
 *
 * psfont, winfnt and hwfont draw the characters a device font lacks with it.
 *
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @see kelalf, simplx, duplx, triplx
 */
KELVOR_API void complx(void);
/**
 * Draws text with the simplex stroke alphabet, of single strokes.
 *
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @see complx, duplx, kelalf
 */
KELVOR_API void simplx(void);
/**
 * Draws text with the duplex stroke alphabet, of double strokes.
 *
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @see simplx, triplx, complx
 */
KELVOR_API void duplx(void);
/**
 * Draws text with the triplex stroke alphabet, of triple strokes.
 *
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @see duplx, complx
 */
KELVOR_API void triplx(void);
/**
 * Draws text with the gothic stroke alphabet.
 *
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @see complx, serif
 */
KELVOR_API void gothic(void);
/**
 * Draws text with the outline alphabet helve.
 *
 * Outline letters are filled with shdcha.
 *
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @see helves, helvet, serif, shdcha
 */
KELVOR_API void helve(void);
/**
 * Draws text with the outline alphabet helves.
 *
 * Outline letters are filled with shdcha.
 *
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @see helve, helvet, shdcha
 */
KELVOR_API void helves(void);
/**
 * Draws text with the outline alphabet helvet.
 *
 * Outline letters are filled with shdcha.
 *
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @see helve, helves, shdcha
 */
KELVOR_API void helvet(void);
/**
 * Draws text with the outline alphabet serif, of letters with serifs.
 *
 * Outline letters are filled with shdcha.
 *
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @see helve, complx, shdcha
 */
KELVOR_API void serif(void);
/**
 * Sets the format of numbers drawn by number, nlnumb and rlnumb.
 *
 * @param keyword "FLOA" (fixed point, the default), "EXP" (mantissa "*10" and a
 *        raised exponent), "FEXP" (mantissa, "E" and the exponent), "LOG" (10
 *        raised to the number) or "XEXP" (mantissa, a multiplication sign, "10"
 *        and a raised exponent).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the setting is kept).
 * @see numode, number
 */
KELVOR_API void numfmt(const char *keyword);
/**
 * Sets the decimal character, digit grouping, sign and spacing of numbers drawn by number.
 *
 * Each keyword is matched by itself; one that does not match leaves its own setting.
 *
 * @param decimal "POIN" (".", the default) or "COMM" (",").
 * @param grouping "NONE" (the default), "SPAC", "POIN" or "COMM": the character
 *        between groups of three digits.
 * @param sign "NONE" (the default), "SPAC" or "PLUS": a blank or "+" in front of the number.
 * @param spacing "NOEQ" (the default) or "EQUA" (all characters at the same pitch).
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for each keyword not in its list.
 * @see numfmt, number
 */
KELVOR_API void numode(const char *decimal, const char *grouping, const char *sign, const char *spacing);
/**
 * Draws a number at a position in plot units, as a text line of messag.
 *
 * @param x the number.
 * @param ndig the number of decimals, -1 to 100: 0 gives an integer with a
 *        point, -1 an integer without one.
 * @param nx x position in plot units (999 with ny 999 continues the last line).
 * @param ny y position in plot units.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for ndig out of range or a number that cannot be written.
 * @see nlnumb, rlnumb, numfmt, numode, messag
 */
KELVOR_API void number(double x, int ndig, int nx, int ny);
/**
 * Returns the length in plot units of a number as number would draw it.
 *
 * @param x the number.
 * @param ndig the number of decimals, -1 to 100.
 * @return the length in plot units, 0 after a warning.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for ndig out of range.
 * @see number, nlmess
 */
KELVOR_API int nlnumb(double x, int ndig);
/**
 * Draws a number at a position in user coordinates of the current axis system.
 *
 * @param x the number.
 * @param ndig the number of decimals, -1 to 100.
 * @param xp x position in user coordinates.
 * @param yp y position in user coordinates.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for ndig out of range.
 * @see number, rlmess
 */
KELVOR_API void rlnumb(double x, int ndig, double xp, double yp);
/**
 * Draws a text line at a position in user coordinates of the current axis system.
 *
 * @param text the text.
 * @param xp x position in user coordinates.
 * @param yp y position in user coordinates.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @see messag, rlnumb
 */
KELVOR_API void rlmess(const char *text, double xp, double yp);
/**
 * Writes a number as text with a number of decimals.
 *
 * @param x the number.
 * @param ndig the number of decimals: 0 gives an integer with a point, -1 an
 *        integer without one.
 * @param out receives the text and a terminator (81 bytes at most).
 * @return the length of the text.
 * @par Levels
 * Any; no level check.
 * @see flen, intcha
 */
KELVOR_API int fcha(double x, int ndig, char *out);
/**
 * Returns the length of the text fcha writes for a number.
 *
 * A negative number that rounds to zero counts its minus sign, which fcha leaves out.
 *
 * @param x the number.
 * @param ndig the number of decimals, as for fcha.
 * @return the number of characters.
 * @par Levels
 * Any; no level check.
 * @see fcha
 */
KELVOR_API int flen(double x, int ndig);
/**
 * Writes an integer as decimal text.
 *
 * @param n the integer.
 * @param out receives the digits, with "-" for a negative n, and a terminator (12 bytes at most).
 * @return the length of the text.
 * @par Levels
 * Any; no level check.
 * @see intlen, fcha
 */
KELVOR_API int intcha(int n, char *out);
/**
 * Returns the number of characters intcha writes for an integer.
 *
 * @param n the integer.
 * @return the number of digits, plus 1 for a negative n.
 * @par Levels
 * Any; no level check.
 * @see intcha
 */
KELVOR_API int intlen(int n);
/**
 * Decodes a UTF-8 text into code points.
 *
 * @param text the UTF-8 text.
 * @param codes receives the code points.
 * @param n the room in codes.
 * @return the number of codes without trailing blanks; -1 for a syntax error
 *         or a refused call, -2 when more than n codes would result.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Warnings
 * 174 "Syntax error in UTF string" or "Not enough space in array".
 * @see intutf, chacod
 */
KELVOR_API int utfint(const char *text, int *codes, int n);
/**
 * Encodes code points as a UTF-8 text.
 *
 * @param codes the code points.
 * @param n the number of codes.
 * @param text receives the UTF-8 bytes and a terminator.
 * @param nmax the room in text in bytes.
 * @return the number of bytes without the terminator; -1 after a warning.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Warnings
 * 174 "Not enough space in string", or "Number too big for UTF8 conversion"
 * for a code of 0x200000 or more.
 * @see utfint
 */
KELVOR_API int intutf(const int *codes, int n, char *text, int nmax);
/**
 * Switches the TeX-like text language on or off.
 *
 * While it is on, texts may hold TeX-like instructions (exponents, indices,
 * fractions, roots, brackets, Greek letters) after the escape character (a backslash
 * by default; setmix with "TEX" changes it).  kelini switches it off.
 *
 * @param keyword "ON" or "OFF" (the default).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the setting is kept).
 * @see texopt, texval, setmix
 */
KELVOR_API void texmod(const char *keyword);
/**
 * Sets an option of the TeX-like text language.
 *
 * @param value "ON" or "OFF" for "LIMI" and "ITAL"; "STAN" or "VECT" for "BRAC".
 * @param option "LIMI" (limits above and below sums and integrals; on by
 *        default), "ITAL" (letters of formulas in italics; on by default) or
 *        "BRAC" (sized brackets from the Roman set of the alphabet or
 *        device font, "STAN", the default, or from the stroke glyphs of the
 *        mathematical set, "VECT").
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for an option or value not in the lists (nothing changes).
 * @see texmod, texval
 */
KELVOR_API void texopt(const char *value, const char *option);
/**
 * Sets a size or spacing of the TeX-like text language.
 *
 * @param x the value, a factor or an extra space as the keyword says.
 * @param keyword "EXP" (size factor of exponents, default 1), "H1BR" (space
 *        inside brackets, default 0), "H2BR" (space outside brackets, default
 *        0), "VBRA" (height factor of brackets, above 0, default 1), "OPER"
 *        (factor on the space around operators, default 1) or "WBRA" (width factor of
 *        brackets, above 0, default 1).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword, or for a value not above 0
 * with "VBRA" or "WBRA" (it is kept).
 * @see texmod, texopt
 */
KELVOR_API void texval(double x, const char *keyword);
/**
 * Draws text with a TrueType font file.
 *
 * The file is looked for under the name given, then in the system's TrueType
 * folders, then in the fonts folder of the installation directory (kelenv).
 *
 * @param name the file name, such as "DejaVuSans.ttf".
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still acts.
 * @par Warnings
 * 36 "File error" when no file is found; 53 "Not enough memory"; 119 "Read
 * error or damaged data in TrueType font" and 183 to 189 for fonts the
 * library cannot read (missing or bad tables, too many contour points).
 * @see shdcha, psfont, kelenv
 */
KELVOR_API void ttfont(const char *name);
/* [section: text] */
/** @} */

/** @defgroup transparency Transparency and bitmap fonts on raster output
 * Opacity 0 to 1 of what transparency groups draw; a group composites its
 * drawing onto the picture at tprfin.  tprmod: "NOAU"/"AUTO" with "FIGU"
 * (figures open their own group), "OPAQ"/"NOOP" with "BACK".
 * @{ */
/**
 * Sets the opacity of what transparency groups draw.
 *
 * kelini sets 1 (opaque).  Needs raster output or a graphics window in true colour.
 *
 * @param x the opacity, 0 (invisible) to 1 (opaque).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still acts.
 * @par Warnings
 * 169 "Output format must be a raster format"; 170 "Output format must be
 * in RGB mode"; 2 "Incorrect parameter" for a value outside 0 to 1 (it is kept).
 * @see tprini, tprfin, tprmod
 */
KELVOR_API void tprval(double x);
/**
 * Opens a transparency group: what is drawn until tprfin is blended onto
 * the picture with the opacity of tprval.
 *
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still acts.
 * @par Warnings
 * 169 "Output format must be a raster format"; 170 "Output format must be
 * in RGB mode"; 171 "Transparency is already in use"; 172 "Routine cannot be
 * used between IMGINI and IMGFIN"; 53 "Not enough memory".
 * @see tprfin, tprval
 */
KELVOR_API void tprini(void);
/**
 * Closes the transparency group of tprini and blends its drawing onto the picture.
 *
 * kelfin closes a group left open.
 *
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still acts.
 * @par Warnings
 * 174 "Transparency is not in use"; 172 "Routine cannot be used between
 * IMGINI and IMGFIN".
 * @see tprini, tprval
 */
KELVOR_API void tprfin(void);
/**
 * Sets an option of transparency groups.
 *
 * @param cval for "FIGU": "NOAU" (the default) or "AUTO", which lets areaf,
 *        the circles, ellipses, arcs, pies, rounded rectangles and 3D solids
 *        open their own group while the opacity is below 1; for "BACK": "OPAQ"
 *        (the default: group pixels are blended over background pixels too)
 *        or "NOOP" (they replace background pixels).
 * @param copt "FIGU" or "BACK".
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for an option or value not in the lists (the setting is kept).
 * @see tprval, tprini
 */
KELVOR_API void tprmod(const char *cval, const char *copt);
/**
 * Draws text with a bitmap font at the current character height, on raster output and graphics windows.
 *
 * @param cfont the family: "COMP", "SIMP" or "HELV".
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still acts.
 * @par Warnings
 * 157 "Bitmat fonts can only be used for raster output" for other formats; 2
 * "Incorrect parameter" for another family; 158 "Not enough memory for
 * bitmap font"; 159 "Open error for bitmap font" when the font file is
 * missing from the installation directory.
 * @see height, winfnt, complx
 */
KELVOR_API void bmpfnt(const char *cfont);
/* [section: transparency and bitmap fonts] */

/** @} */

/** @defgroup images Image files and image mode
 * Export of the raster (or window) during a plot: expimg with "TIFF", "IMAG",
 * "PDF", "PNG", "PPM", "BMP", "GIF" or "PS"; rtiff, rpng, rppm, rbmp and
 * rgif one format each.
 * rbfpng places a PNG of the whole raster in cbuf (n bytes of room) and
 * returns its length, 0 on failure; rbfpng(NULL, 0) returns the length it
 * needs.  The options hold for every later plot of the thread.
 * @{ */
/**
 * Writes the picture of the graphics window or raster plot into an image file, during the plot.
 *
 * The file gets a new version when it exists (filmod); imgclp limits the
 * rectangle written.
 *
 * @param cfil the file name.
 * @param copt the format: "TIFF", "IMAG" (the library's own bitmap file),
 *        "PDF", "PNG", "PPM", "BMP", "GIF" or "PS" (a page with one image).
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 40 "File format and output device are incompatible" for other output; 2
 * "Incorrect parameter" for another format; 36 "File error".
 * @see rtiff, rpng, rppm, rbmp, rgif, rbfpng, imgclp
 */
KELVOR_API void expimg(const char *cfil, const char *copt);
/**
 * Writes the picture of the graphics window or raster plot into a TIFF file, as expimg with "TIFF".
 *
 * @param cfil the file name.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 40 "File format and output device are incompatible" for other output; 36 "File error".
 * @see expimg, tifmod
 */
KELVOR_API void rtiff(const char *cfil);
/**
 * Writes the picture of the graphics window or raster plot into a PNG file, as expimg with "PNG".
 *
 * @param cfil the file name.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 40 "File format and output device are incompatible" for other output; 36 "File error".
 * @see expimg, rbfpng, pngmod
 */
KELVOR_API void rpng(const char *cfil);
/**
 * Writes the picture of the graphics window or raster plot into a PPM file, as expimg with "PPM".
 *
 * @param cfil the file name.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 40 "File format and output device are incompatible" for other output; 36 "File error".
 * @see expimg
 */
KELVOR_API void rppm(const char *cfil);
/**
 * Writes the picture of the graphics window or raster plot into a BMP file, as expimg with "BMP".
 *
 * @param cfil the file name.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 40 "File format and output device are incompatible" for other output; 36 "File error".
 * @see expimg, bmpmod
 */
KELVOR_API void rbmp(const char *cfil);
/**
 * Writes the picture of the graphics window or raster plot into a GIF file, as expimg with "GIF".
 *
 * @param cfil the file name.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 40 "File format and output device are incompatible" for other output; 36 "File error".
 * @see expimg, gifmod
 */
KELVOR_API void rgif(const char *cfil);
/**
 * Places a PNG file of the whole picture of the graphics window or raster plot in a buffer.
 *
 * Called with n = 0, it returns the length the buffer needs.
 *
 * @param cbuf the buffer (NULL with n = 0).
 * @param n the room in cbuf in bytes, or 0 to ask for the length.
 * @return the length of the PNG file in bytes, 0 after a warning.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 40 "File format and output device are incompatible" for other output; 125
 * "Buffer too small for PNG file"; 53 "Not enough memory"; 126 "ZLIB error".
 * @see rpng, pngmod
 */
KELVOR_API int rbfpng(char *cbuf, int n);
/**
 * Sets the resolution written into BMP files.
 *
 * The setting holds for every later plot.
 *
 * @param n the resolution in pixels per metre or per inch; the default is 2500 per metre.
 * @param cunit "METE" or "INCH".
 * @param copt "RESO".
 * @par Levels
 * 0 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for another option or unit (nothing changes).
 * @see rbmp, tifmod
 */
KELVOR_API void bmpmod(int n, const char *cunit, const char *copt);
/**
 * Sets the resolution written into TIFF files.
 *
 * The setting holds for every later plot.
 *
 * @param n the resolution in pixels per inch or per centimetre; the default is 100 per inch.
 * @param cunit "INCH" or "CM".
 * @param copt "RESO".
 * @par Levels
 * 0 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for another option or unit (nothing changes).
 * @see rtiff, bmpmod
 */
KELVOR_API void tifmod(int n, const char *cunit, const char *copt);
/**
 * Switches transparency of PNG files on or off.
 *
 * With "ON", PNG files mark colour index 0, the background, as transparent
 * (white in true-colour files).  The setting holds for every later plot.
 *
 * @param cval "ON" or "OFF" (the default).
 * @param copt "TRAN".
 * @par Levels
 * 0 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for another option or value (nothing changes).
 * @see rpng, gifmod
 */
KELVOR_API void pngmod(const char *cval, const char *copt);
/**
 * Switches transparency of GIF files on or off.
 *
 * With "ON", GIF files are written as GIF89a with the background colour
 * transparent.  The setting holds for every later plot.
 *
 * @param cval "ON" or "OFF" (the default).
 * @param copt "TRAN".
 * @par Levels
 * 0 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for another option or value (nothing changes).
 * @see rgif, pngmod
 */
KELVOR_API void gifmod(const char *cval, const char *copt);
/**
 * Starts image mode: the pixels of the window or raster can be read and written until imgfin.
 *
 * On PostScript and PDF output, image mode draws into a raster of its own
 * (imgsiz) that imgfin places on the page (imgbox).
 *
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 54 "No call to imgfin" when image mode is open already; 40 "File format and
 * output device are incompatible" for vector formats other than PostScript and PDF.
 * @see imgfin, wpixel, rpixel, imgmod
 */
KELVOR_API void imgini(void);
/**
 * Ends image mode.
 *
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 55 "No call to imgini" when image mode is not open.
 * @see imgini
 */
KELVOR_API void imgfin(void);
/**
 * Writes one pixel in image mode.
 *
 * Pixels outside the picture are not written.
 *
 * @param ix the column, from 0 at the left.
 * @param iy the row, from 0 at the top.
 * @param nclr the colour word: a table index or an explicit colour (intrgb).
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 55 "No call to imgini" outside image mode.
 * @see rpixel, wpixls, wpxrow, imgtpr
 */
KELVOR_API void wpixel(int ix, int iy, int nclr);
/**
 * Writes a rectangle of pixels in image mode.
 *
 * Rows are read from the array without padding; pixels outside the picture are not written.
 *
 * @param iray the pixels: one table index per pixel, or red, green and blue
 *        bytes with imgmod("RGB"); nw times nh pixels.
 * @param ix the left column.
 * @param iy the top row (the bottom row with imgmod("BOT")).
 * @param nw the width in pixels.
 * @param nh the height in pixels.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 55 "No call to imgini" outside image mode.
 * @see rpixls, wpxrow, imgmod
 */
KELVOR_API void wpixls(const unsigned char *iray, int ix, int iy, int nw, int nh);
/**
 * Writes a row of pixels in image mode.
 *
 * Pixels outside the picture are not written.
 *
 * @param iray the pixels: one table index per pixel, or red, green and blue
 *        bytes with imgmod("RGB"); n pixels.
 * @param ix the first column.
 * @param iy the row.
 * @param n the number of pixels.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 55 "No call to imgini" outside image mode.
 * @see rpxrow, wpixls
 */
KELVOR_API void wpxrow(const unsigned char *iray, int ix, int iy, int n);
/**
 * Reads one pixel in image mode.
 *
 * @param ix the column, from 0 at the left.
 * @param iy the row, from 0 at the top.
 * @param nclr receives the colour: a table index, or with imgmod("RGB") an explicit colour.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 55 "No call to imgini" outside image mode; 58 "Array is out of screen" for a
 * pixel outside the picture.
 * @see wpixel, rpixls
 */
KELVOR_API void rpixel(int ix, int iy, int *nclr);
/**
 * Reads a rectangle of pixels in image mode.
 *
 * @param iray receives the pixels, rows without padding: one table index per
 *        pixel, or red, green and blue bytes with imgmod("RGB").
 * @param ix the left column.
 * @param iy the top row (the bottom row with imgmod("BOT")).
 * @param nw the width in pixels.
 * @param nh the height in pixels.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 55 "No call to imgini" outside image mode; 58 "Array is out of screen" when
 * the rectangle does not lie inside the picture.
 * @see wpixls, rpxrow
 */
KELVOR_API void rpixls(unsigned char *iray, int ix, int iy, int nw, int nh);
/**
 * Reads a row of pixels in image mode.
 *
 * @param iray receives the pixels: one table index per pixel, or red, green
 *        and blue bytes with imgmod("RGB").
 * @param ix the first column.
 * @param iy the row.
 * @param n the number of pixels.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 55 "No call to imgini" outside image mode; 58 "Array is out of screen" when
 * the row does not lie inside the picture.
 * @see wpxrow, rpixls
 */
KELVOR_API void rpxrow(unsigned char *iray, int ix, int iy, int n);
/**
 * Saves the picture of the graphics window or raster plot into the library's own bitmap file.
 *
 * The file gets a new version when it exists (filmod).
 *
 * @param cfl the file name.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 40 "File format and output device are incompatible" for other output; 36
 * "File error"; 53 "Not enough memory".
 * @see wimage, expimg
 */
KELVOR_API void rimage(const char *cfl);
/**
 * Loads a bitmap file saved by rimage into the graphics window or raster plot.
 *
 * @param cfl the file name.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 40 "File format and output device are incompatible" for other output; 36
 * "File error"; 53 "Not enough memory"; 56 "Incorrect file format".
 * @see rimage
 */
KELVOR_API void wimage(const char *cfl);
/**
 * Sets the pixel form or the row order of the image-mode routines.
 *
 * @param cmod "IND" (one colour-table index per pixel, the default) or "RGB"
 *        (red, green and blue bytes); "TOP" (rectangles given by their top
 *        row, the default) or "BOT" (by their bottom row, rows upwards).
 *        Compared on three characters.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the setting is kept).
 * @see wpixls, rpixls, imgfmt
 */
KELVOR_API void imgmod(const char *cmod);
/**
 * Sets the colour format of raster output files.
 *
 * The setting holds for every later plot.  In an "IND" file every colour is
 * an entry of the colour table: an explicit colour (intrgb, setrgb) becomes
 * the nearest entry.  "RGB" keeps explicit colours exact; GIF files, which
 * always have a colour table, then take the picture's colours through a
 * colour quantiser.  PPM files are always true colour.
 *
 * @param cfmt "IND" (an image with a colour table, the default), "RGB" (true
 *        colour) or "BIL" (two colours).  Compared on three characters.
 * @par Levels
 * 0 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (it is kept).
 * @see metafl, imgmod
 */
KELVOR_API void imgfmt(const char *cfmt);
/**
 * Sets the rectangle of the page that image mode on PostScript and PDF output fills.
 *
 * @param nx x of the upper-left corner in plot units, at least 0.
 * @param ny y of the upper-left corner in plot units, at least 0.
 * @param nw the width in plot units, at least 1.
 * @param nh the height in plot units, at least 1.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a negative corner or a side below 1 (nothing changes).
 * @see imgsiz, imgini
 */
KELVOR_API void imgbox(int nx, int ny, int nw, int nh);
/**
 * Sets the size in pixels of the raster that image mode on PostScript and PDF output draws into.
 *
 * @param nw the width in pixels, at least 1.
 * @param nh the height in pixels, at least 1.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a side below 1 (nothing changes).
 * @see imgbox, imgini
 */
KELVOR_API void imgsiz(int nw, int nh);
/**
 * Limits the image files written by expimg and the export routines to a rectangle of the picture.
 *
 * @param nx the left column in pixels, at least 0.
 * @param ny the top row in pixels, at least 0.
 * @param nw the width in pixels, at least 1.
 * @param nh the height in pixels, at least 1.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a negative corner, a side below 1 or a rectangle
 * reaching past the picture (nothing changes).
 * @see expimg, rbfpng
 */
KELVOR_API void imgclp(int nx, int ny, int nw, int nh);
/**
 * Sets a colour that pixel writes skip, so that images are written with holes.
 *
 * @param nclr the colour to skip (a table index, or an explicit colour), or
 *        -1 (the default) for none.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see wpixel, wpixls
 */
KELVOR_API void imgtpr(int nclr);
/* [section: image files and image mode] */

/** @} */

/** @defgroup figures Figures, symbols and shielded regions
 * Figures in plot units; angles in degrees, counter-clockwise on the page.
 * @{ */
/**
 * Draws a circle in plot units.
 *
 * The outline is drawn while area outlines are on (see noarln) and the
 * circle is filled with the current shading pattern (shdpat) when that is
 * not empty; circsp sets the length of its segments.
 *
 * @param nx x of the centre, plot units.
 * @param ny y of the centre, plot units.
 * @param nr radius, plot units (at least 1).
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a radius below 1 (nothing is drawn).
 * @see ellips, arcell, pie, rlcirc, circsp, shdpat
 */
KELVOR_API void circle(int nx, int ny, int nr);
/**
 * Draws an ellipse in plot units.
 *
 * Outline and filling follow the area settings as for circle.
 *
 * @param nx x of the centre, plot units.
 * @param ny y of the centre, plot units.
 * @param na horizontal radius, plot units (at least 1).
 * @param nb vertical radius, plot units (at least 1).
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a radius below 1 (nothing is drawn).
 * @see circle, arcell, rlell
 */
KELVOR_API void ellips(int nx, int ny, int na, int nb);
/**
 * Draws an elliptical arc in plot units, turned by an angle.
 *
 * The arc runs counter-clockwise from alpha to beta; it is closed through the
 * centre when the current shading pattern fills it.
 *
 * @param nx x of the centre, plot units.
 * @param ny y of the centre, plot units.
 * @param na radius along the ellipse's first axis, plot units (at least 1).
 * @param nb radius along its second axis, plot units (at least 1).
 * @param alpha start angle, degrees counter-clockwise from the positive x direction.
 * @param beta end angle, degrees.
 * @param theta rotation of the ellipse, degrees counter-clockwise.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a radius below 1 or an angle that is not a number (nothing is drawn).
 * @see ellips, pie, rlarc
 */
KELVOR_API void arcell(int nx, int ny, int na, int nb, double alpha, double beta, double theta);
/**
 * Draws a pie sector of a circle in plot units.
 *
 * The sector is the arc from alpha to beta closed through the centre; outline
 * and filling follow the area settings as for circle.
 *
 * @param nx x of the centre, plot units.
 * @param ny y of the centre, plot units.
 * @param nr radius, plot units (at least 1).
 * @param alpha start angle, degrees counter-clockwise from the positive x direction.
 * @param beta end angle, degrees.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a radius below 1 or an angle that is not a number (nothing is drawn).
 * @see circle, arcell, sector, rlpie
 */
KELVOR_API void pie(int nx, int ny, int nr, double alpha, double beta);
/**
 * Sets the length of the straight segments that make up circles, ellipses and arcs.
 *
 * @param nspc segment length, plot units, 1 to 10000; the default is 1 mm
 *        (10 plot units at the default unit).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a value outside 1 to 10000 (the setting is kept).
 * @see circle, ellips, arcell
 */
KELVOR_API void circsp(int nspc);
/**
 * Draws a rectangle in plot units.
 *
 * The rectangle covers nw x nh plot units from its upper left corner; outline
 * and filling follow the area settings (noarln, shdpat).
 *
 * @param nx x of the upper left corner, plot units.
 * @param ny y of the upper left corner, plot units.
 * @param nw width, plot units.
 * @param nh height, plot units.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a width or height of 0 (nothing is drawn).
 * @see rndrec, rlrec, recfll, areaf
 */
KELVOR_API void rectan(int nx, int ny, int nw, int nh);
/**
 * Draws a rectangle with rounded corners in plot units.
 *
 * @param nx x of the upper left corner, plot units.
 * @param ny y of the upper left corner, plot units.
 * @param nw width, plot units, 1 to 32000.
 * @param nh height, plot units, 1 to 32000.
 * @param iopt rounding 0 to 9: the corner radius is iopt / 9 of half the
 *        shorter side; 0 gives a plain rectangle.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a size or option out of range (nothing is drawn).
 * @see rectan, rlrnd
 */
KELVOR_API void rndrec(int nx, int ny, int nw, int nh, int iopt);
/**
 * Draws a filled sector of an annulus in plot units.
 *
 * The sector lies between the radii nr1 and nr2 and runs counter-clockwise
 * from alpha to beta; nr1 0 gives a pie sector.  It is filled in colour ncol.
 *
 * @param nx x of the centre, plot units.
 * @param ny y of the centre, plot units.
 * @param nr1 inner radius, plot units (0 or more).
 * @param nr2 outer radius, plot units (at least 1, not below nr1).
 * @param alpha start angle, degrees counter-clockwise from the positive x direction.
 * @param beta end angle, degrees, greater than alpha.
 * @param ncol colour word of the filling.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 51 "Non positive parameter" for nr2 below 1, 1 "Negative parameter" for a
 * negative nr1, 8 "Start angle greater/equal end angle" and 7 "First radius
 * greater than second radius"; nothing is drawn after any of them.
 * @see pie, rlsec
 */
KELVOR_API void sector(int nx, int ny, int nr1, int nr2, double alpha, double beta, int ncol);
/* Arrows: ivec is a four-digit arrow code (head width, length, form,
   position) or -1; wind barbs: directions clockwise from the top. */
/**
 * Draws an arrow between two points in plot units.
 *
 * The arrow code has four decimal digits: thousands the head width, hundreds
 * the head length, tens the form (0 filled, 1 outline, 2 open, 3 outline with
 * the shaft through it, 4 filled notched, 5 notched outline) and units the
 * position (0 no head, 1 at the end, 2 at both ends, 3 two heads the same way).
 * The code -1 draws the open head set by vecopt.
 *
 * @param nx1 x of the start, plot units.
 * @param ny1 y of the start, plot units.
 * @param nx2 x of the end (the tip), plot units.
 * @param ny2 y of the end, plot units.
 * @param ivec arrow code 0 to 9999, or -1.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a code outside -1 to 9999 (nothing is drawn),
 * and for a form digit above 5 or a position digit above 3 (no head).
 * @see rlvec, vecopt, windbr
 */
KELVOR_API void vector(int nx1, int ny1, int nx2, int ny2, int ivec);
/**
 * Draws a wind barb in plot units.
 *
 * The staff carries pennants (50), full barbs (10) and half barbs (5) for the
 * rounded speed; a speed below 0.5 draws two circles for calm.  The sizes
 * follow the symbol size (hsymbl).
 *
 * @param speed wind speed, usually in knots.
 * @param nx x of the station, plot units.
 * @param ny y of the station, plot units.
 * @param nw length of the staff, plot units; a negative length puts the barbs
 *        on the other side of the staff.
 * @param angle direction of the staff, degrees clockwise from the top of the page.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a speed that is not a number or whose magnitude
 * is 1e9 or more (nothing is drawn).
 * @see rlwind, vector, hsymbl
 */
KELVOR_API void windbr(double speed, int nx, int ny, int nw, double angle);
/* Marker symbols 0..23 and one user symbol (points in -1..1). */
/**
 * Draws a marker symbol in plot units.
 *
 * @param nsym symbol number 0 to 23, or the number given to the user symbol by mysymb.
 * @param nx x of the centre, plot units.
 * @param ny y of the centre, plot units.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for another symbol number (nothing is drawn); 193
 * "(nx/ny) out of page" for a centre off the page (the symbol is still drawn).
 * @see rlsymb, hsymbl, symrot, mysymb, marker
 */
KELVOR_API void symbol(int nsym, int nx, int ny);
/**
 * Sets the size of marker symbols.
 *
 * @param nhsym symbol size, plot units, 1 to 10000; the default is 36 plot
 *        units at the default unit (3.6 mm).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a value outside 1 to 10000 (the size is kept).
 * @see symbol, symrot, getsym
 */
KELVOR_API void hsymbl(int nhsym);
/**
 * Sets the rotation of marker symbols.
 *
 * @param xrot angle, degrees counter-clockwise; the default is 0.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see symbol, hsymbl
 */
KELVOR_API void symrot(double xrot);
/**
 * Defines a user symbol that replaces one symbol number.
 *
 * The points are joined in their order as one line (repeat the first point
 * to close it); they are scaled by half the symbol size and turned with symrot.
 *
 * @param xray x of the points, -1 to 1 (y counted upwards).
 * @param yray y of the points, -1 to 1.
 * @param n number of points, at least 1.
 * @param isym symbol number that draws the user symbol, 0 or more.
 * @param iflag 1 fills the symbol, 0 draws the outline only.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for n below 1, a flag other than 0 and 1 or a
 * negative number (nothing changes); 108 "values out of range" for a point
 * beyond plus or minus 1 (the symbol is still stored); 53 "Not enough memory".
 * @see symbol, hsymbl, symrot
 */
KELVOR_API void mysymb(const double *xray, const double *yray, int n, int isym, int iflag);
/* The same in user coordinates of the current axis system. */
/**
 * Draws a circle in user coordinates of the current axis system.
 *
 * The figure is clipped to the axis system; the radius is measured along the
 * x axis (on polar axes and Smith charts, as a length of the axis system).
 *
 * @param xm x of the centre, user coordinates.
 * @param ym y of the centre, user coordinates.
 * @param r radius, user coordinates.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 27 "Non positive values for log scaling" for a point not positive on a
 * logarithmic axis (nothing is drawn); a centre outside the scaling is warned
 * and still drawn; 2 "Incorrect parameter" for a radius of less than one plot unit.
 * @see circle, rlell, rlpie
 */
KELVOR_API void rlcirc(double xm, double ym, double r);
/**
 * Draws an ellipse in user coordinates of the current axis system.
 *
 * @param xm x of the centre, user coordinates.
 * @param ym y of the centre, user coordinates.
 * @param a horizontal radius, user coordinates.
 * @param b vertical radius, user coordinates.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * As rlcirc.
 * @see ellips, rlcirc, rlarc
 */
KELVOR_API void rlell(double xm, double ym, double a, double b);
/**
 * Draws an elliptical arc in user coordinates of the current axis system.
 *
 * @param xm x of the centre, user coordinates.
 * @param ym y of the centre, user coordinates.
 * @param a horizontal radius, user coordinates.
 * @param b vertical radius, user coordinates.
 * @param alpha start angle, degrees counter-clockwise.
 * @param beta end angle, degrees.
 * @param theta rotation of the ellipse, degrees counter-clockwise.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * As rlcirc; 2 "Incorrect parameter" also for an angle that is not a number.
 * @see arcell, rlell
 */
KELVOR_API void rlarc(double xm, double ym, double a, double b, double alpha, double beta, double theta);
/**
 * Draws a pie sector in user coordinates of the current axis system.
 *
 * @param xm x of the centre, user coordinates.
 * @param ym y of the centre, user coordinates.
 * @param r radius, user coordinates.
 * @param alpha start angle, degrees counter-clockwise.
 * @param beta end angle, degrees.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * As rlcirc.
 * @see pie, rlsec
 */
KELVOR_API void rlpie(double xm, double ym, double r, double alpha, double beta);
/**
 * Draws a rectangle in user coordinates of the current axis system.
 *
 * @param x x of the upper left corner, user coordinates.
 * @param y y of the upper left corner, user coordinates.
 * @param w width, user coordinates.
 * @param h height, user coordinates (the rectangle extends down to y - h).
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 27 "Non positive values for log scaling" for a corner not positive on a
 * logarithmic axis (nothing is drawn); otherwise those of rectan.
 * @see rectan, rlrnd
 */
KELVOR_API void rlrec(double x, double y, double w, double h);
/**
 * Draws a rectangle with rounded corners in user coordinates of the current axis system.
 *
 * @param x x of the upper left corner, user coordinates.
 * @param y y of the upper left corner, user coordinates.
 * @param w width, user coordinates.
 * @param h height, user coordinates (the rectangle extends down to y - h).
 * @param iopt rounding 0 to 9, as for rndrec.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 27 "Non positive values for log scaling" (nothing is drawn); otherwise those of rndrec.
 * @see rndrec, rlrec
 */
KELVOR_API void rlrnd(double x, double y, double w, double h, int iopt);
/**
 * Draws a filled sector of an annulus in user coordinates of the current axis system.
 *
 * @param x x of the centre, user coordinates.
 * @param y y of the centre, user coordinates.
 * @param r1 inner radius, user coordinates.
 * @param r2 outer radius, user coordinates.
 * @param alpha start angle, degrees counter-clockwise.
 * @param beta end angle, degrees.
 * @param ncol colour word of the filling.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * Those of sector.
 * @see sector, rlpie
 */
KELVOR_API void rlsec(double x, double y, double r1, double r2, double alpha, double beta, int ncol);
/**
 * Draws an arrow between two points in user coordinates of the current axis system.
 *
 * @param x1 x of the start, user coordinates.
 * @param y1 y of the start, user coordinates.
 * @param x2 x of the end (the tip), user coordinates.
 * @param y2 y of the end, user coordinates.
 * @param ivec arrow code as for vector.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 27 "Non positive values for log scaling" (nothing is drawn); 2 "Incorrect
 * parameter" for a form or position digit out of range (no head).
 * @see vector, vecopt
 */
KELVOR_API void rlvec(double x1, double y1, double x2, double y2, int ivec);
/**
 * Draws a wind barb in user coordinates of the current axis system.
 *
 * @param speed wind speed, usually in knots.
 * @param x x of the station, user coordinates.
 * @param y y of the station, user coordinates.
 * @param nw length of the staff, plot units (negative: barbs on the other side).
 * @param angle direction of the staff, degrees clockwise from the top of the page.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 27 "Non positive values for log scaling" (nothing is drawn); otherwise those of windbr.
 * @see windbr, rlvec
 */
KELVOR_API void rlwind(double speed, double x, double y, int nw, double angle);
/**
 * Draws a marker symbol in user coordinates of the current axis system.
 *
 * x and y both 999 place the symbol at plot position (999, 999) without conversion.
 *
 * @param nsym symbol number, as for symbol.
 * @param x x of the centre, user coordinates.
 * @param y y of the centre, user coordinates.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 27 "Non positive values for log scaling" (nothing is drawn); otherwise those of symbol.
 * @see symbol, hsymbl
 */
KELVOR_API void rlsymb(int nsym, double x, double y);
/**
 * Moves the pen to a point in user coordinates of the current axis system.
 *
 * @param x x, user coordinates.
 * @param y y, user coordinates.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 27 "Non positive values for log scaling" (the pen does not move); a point
 * outside the scaling is warned and still used.
 * @see rlconn, rline, strtpt
 */
KELVOR_API void rlstrt(double x, double y);
/**
 * Draws a line from the pen to a point in user coordinates of the current axis system.
 *
 * The line takes the current line style; unlike rline it is not clipped to the axis system.
 *
 * @param x x, user coordinates.
 * @param y y, user coordinates.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 27 "Non positive values for log scaling" (nothing is drawn); a point outside
 * the scaling is warned and still used.
 * @see rlstrt, rline, connpt
 */
KELVOR_API void rlconn(double x, double y);
/**
 * Draws a line between two points in user coordinates, clipped to the axis system.
 *
 * @param x1 x of the start, user coordinates.
 * @param y1 y of the start, user coordinates.
 * @param x2 x of the end, user coordinates.
 * @param y2 y of the end, user coordinates.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 27 "Non positive values for log scaling" (nothing is drawn); points outside
 * the scaling are warned and still used.
 * @see rlstrt, rlconn, line
 */
KELVOR_API void rline(double x1, double y1, double x2, double y2);
/**
 * Draws a polygon in user coordinates, clipped to the axis system.
 *
 * Outline and filling follow the area settings (noarln, shdpat).  n below 1 draws nothing.
 *
 * @param xray x of the corners, user coordinates.
 * @param yray y of the corners, user coordinates.
 * @param n number of corners.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a null array; 27 "Non positive values for log
 * scaling" (nothing is drawn); 53 "Not enough memory".
 * @see areaf, rlrec
 */
KELVOR_API void rlarea(const double *xray, const double *yray, int n);
/**
 * Fills a rectangle centred on a point in user coordinates.
 *
 * A point outside the scaling of the axis system draws nothing.  The current
 * colour is kept.
 *
 * @param x x of the centre, user coordinates.
 * @param y y of the centre, user coordinates.
 * @param nw width, plot units.
 * @param nh height, plot units.
 * @param ncol colour word of the filling.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @see point, recfll
 */
KELVOR_API void rlpoin(double x, double y, int nw, int nh, int ncol);
/* Shielded regions: lines are not drawn inside them.  shield: "MESS", "SYMB",
   "BARS", "PIE", "LEGE" with "ON", "OFF", "VIS", "NOVI", "DELE", "RESE". */
/**
 * Adds a shielded rectangle: lines are not drawn inside it.
 *
 * Each region gets the next identifier (see shlind).  Regions of the shl
 * routines are outlined with the thickness set by frame (none for frame(0)).
 *
 * @param nx x of the upper left corner, plot units.
 * @param ny y of the upper left corner, plot units.
 * @param nw width, plot units (at least 1).
 * @param nh height, plot units (at least 1).
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a width or height below 1; 47 "Blanking buffer
 * overflow" when the table of regions is full.
 * @see shlrct, shlcir, shldel, shlvis, shield
 */
KELVOR_API void shlrec(int nx, int ny, int nw, int nh);
/**
 * Adds a shielded rectangle turned about its upper left corner.
 *
 * @param nx x of the upper left corner, plot units.
 * @param ny y of the upper left corner, plot units.
 * @param nw width, plot units (at least 1).
 * @param nh height, plot units (at least 1).
 * @param theta rotation, degrees counter-clockwise.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a width or height below 1; 47 "Blanking buffer overflow".
 * @see shlrec, shlell
 */
KELVOR_API void shlrct(int nx, int ny, int nw, int nh, double theta);
/**
 * Adds a shielded circle.
 *
 * @param nx x of the centre, plot units.
 * @param ny y of the centre, plot units.
 * @param nr radius, plot units, 1 to 10000.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a radius outside 1 to 10000; 47 "Blanking buffer overflow".
 * @see shlell, shlpie, shlrec
 */
KELVOR_API void shlcir(int nx, int ny, int nr);
/**
 * Adds a shielded ellipse, turned by an angle.
 *
 * @param nx x of the centre, plot units.
 * @param ny y of the centre, plot units.
 * @param na first radius, plot units (at least 1).
 * @param nb second radius, plot units (at least 1).
 * @param theta rotation, degrees counter-clockwise.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a radius below 1; 47 "Blanking buffer overflow".
 * @see shlcir, shlrct
 */
KELVOR_API void shlell(int nx, int ny, int na, int nb, double theta);
/**
 * Adds a shielded pie sector.
 *
 * A sector of 360 degrees or more is a circle.
 *
 * @param nx x of the centre, plot units.
 * @param ny y of the centre, plot units.
 * @param nr radius, plot units, 1 to 10000.
 * @param alpha start angle, degrees counter-clockwise.
 * @param beta end angle, degrees.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a radius outside 1 to 10000; 47 "Blanking buffer overflow".
 * @see shlcir, shlpol
 */
KELVOR_API void shlpie(int nx, int ny, int nr, double alpha, double beta);
/**
 * Adds a shielded polygon.
 *
 * Repeated points and a last point equal to the first are dropped.
 *
 * @param nxray x of the corners, plot units.
 * @param nyray y of the corners, plot units.
 * @param n number of corners, 3 to 2000.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for n outside 3 to 2000 or a null array; 30
 * "Incorrect number of points" when fewer than 3 distinct corners remain;
 * 47 "Blanking buffer overflow"; 53 "Not enough memory".
 * @see shlrec, shlcir
 */
KELVOR_API void shlpol(const int *nxray, const int *nyray, int n);
/**
 * Removes shielded regions by identifier.
 *
 * @param id identifier of the region to remove, or 0 for all regions added by
 *        the shl routines (those of shield are kept).
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a negative identifier.
 * @see shlres, shlind, shlvis
 */
KELVOR_API void shldel(int id);
/**
 * Removes the last regions added by the shl routines.
 *
 * @param n number of regions to remove, in the reverse order of their definition.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for n below 1.
 * @see shldel, shlind
 */
KELVOR_API void shlres(int n);
/**
 * Suspends a shielded region or puts it in effect again.
 *
 * A suspended region is kept, but lines pass through it.
 *
 * @param id identifier of the region, or 0 for every region.
 * @param copt "ON" (in effect) or "OFF" (suspended).
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (nothing changes).
 * @see shldel, shield
 */
KELVOR_API void shlvis(int id, const char *copt);
/**
 * Returns the number of shielded regions.
 *
 * While no region has been removed, this is also the identifier of the newest region.
 *
 * @return the number of regions in the table.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still returns the number.
 * @see shlrec, shldel, shlvis
 */
KELVOR_API int shlind(void);
/**
 * Controls the automatic shielding of messages, symbols, bars, pies and legends.
 *
 * With automatic shielding on, the regions these objects cover are added to
 * the table as they are drawn, so that later lines leave them free.  All
 * objects start with it off.  Regions of the shl routines are not changed.
 *
 * @param cobj "MESS" (text), "SYMB" (symbols), "BARS", "PIE" or "LEGE" (legends).
 * @param copt "ON" and "OFF" switch automatic shielding; "VIS" puts the object's
 *        regions in effect, "NOVI" suspends them, "DELE" removes them and "RESE"
 *        removes them and switches automatic shielding off.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a keyword not in the lists (nothing changes).
 * @see shlrec, shlvis, shldel
 */
KELVOR_API void shield(const char *cobj, const char *copt);
/* The logo: corner 1..4 (lower left, lower right, upper right, upper left). */
/**
 * Draws the library's logo in a corner of the page or at the position set by qxlpos.
 *
 * @param corner 1 lower left, 2 lower right, 3 upper right, 4 upper left; not
 *        consulted after qxlpos or qxlcor.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for another corner (nothing is drawn).
 * @see qxlsiz, qxlpos, qxlclr, qxlang, nofill
 */
KELVOR_API void qxvopl(int corner);
/**
 * Sets the colours of the logo.
 *
 * Without a call the logo takes colours of the current colour table.
 *
 * @param colour1 background colour, index 0 to 255 (0 draws no background).
 * @param colour2 drawing colour, index 0 to 255.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for an index outside 0 to 255 (the colours are kept).
 * @see colqxl, qxvopl
 */
KELVOR_API void qxlclr(int colour1, int colour2);
/**
 * Sets the colours of the logo, checked against the colour table loaded.
 *
 * @param colour1 background colour, a table index (0 draws no background).
 * @param colour2 drawing colour, a table index.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for an index outside the table loaded (0 to 255,
 * 0 to 9 for "SMAL", 0 to 15 for "VGA"); the colours are kept.
 * @see qxlclr, qxvopl, setvlt
 */
KELVOR_API void colqxl(int colour1, int colour2);
/**
 * Sets the rotation of the logo.
 *
 * @param angle angle, degrees counter-clockwise; the default is 0.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see qxvopl, qxlsiz
 */
KELVOR_API void qxlang(double angle);
/**
 * Sets the position of the logo's upper left corner (the same as qxlpos).
 *
 * @param x x, plot units.
 * @param y y, plot units.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see qxlpos, qxvopl
 */
KELVOR_API void qxlcor(int x, int y);
/**
 * Sets the position of the logo's upper left corner, in place of a page corner.
 *
 * @param x x, plot units.
 * @param y y, plot units.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see qxlcor, qxvopl
 */
KELVOR_API void qxlpos(int x, int y);
/**
 * Sets the size of the logo.
 *
 * @param size side of the logo's square, plot units, 1 to 10000; the default is
 *        300 plot units at the default unit.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a size outside 1 to 10000 (the size is kept).
 * @see qxvopl, qxlpos
 */
KELVOR_API void qxlsiz(int size);
/**
 * Draws the logo's emblem as an outline only, without its filling.
 *
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see qxvopl
 */
KELVOR_API void nofill(void);
/* [section: figures, symbols, shielded regions and the logo] */

/** @} */

/** @defgroup inclusion File inclusion, raster files in plots, TIFF drawing, FITS files
 * incfil places a graphics file into the page: the library's own metafile
 * and binary CGM replayed as vectors, BMP, GIF, PNG and TIFF as images, into
 * the filbox box or the whole page.  filtyp and filsiz tell a file's kind
 * (and its pixel size), -1 when it cannot be opened.
 * @{ */
/**
 * Includes a graphics file into the current page.
 *
 * The library's own metafile and binary CGM files are replayed as vectors;
 * BMP, GIF, PNG and TIFF files are placed as images (screen windows, raster
 * formats, PostScript and PDF only).  The file fills the box of filbox, or
 * the whole page, and gets a frame of the thickness set by frame (none after
 * frame(0)).
 *
 * @param cfil name of the file.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 36 "File error" for a file that cannot be read; 56 "Incorrect file format"
 * for another kind of file; 40 "File format and output device are
 * incompatible" for an image on another format; 122 "The GKSKEL file is not
 * complete!" for a metafile without its end.
 * @see filtyp, filbox, filclr, filwin, filopt
 */
KELVOR_API void incfil(const char *cfil);
/**
 * Returns the kind of a graphics file.
 *
 * @param cfil name of the file.
 * @return 1 BMP, 2 GIF, 3 TIFF, 4 PNG, 5 the library's bitmap file, 6 the
 *         library's metafile, 7 CGM, 8 WMF, 9 HPGL, 10 PostScript, 11 PDF,
 *         12 placeable WMF, 0 an empty file, -1 a file that cannot be opened.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Warnings
 * 36 "File error" for a file that cannot be opened.
 * @see filsiz, incfil
 */
KELVOR_API int filtyp(const char *cfil);
/**
 * Returns the kind and the size in pixels of a raster file.
 *
 * @param cfil name of the file.
 * @param nw receives the width in pixels (0 for files that are not raster files).
 * @param nh receives the height in pixels (0 for files that are not raster files;
 *        a BMP stored top-down gives a negative height).
 * @return 1 BMP, 2 GIF, 3 TIFF, 4 PNG, 5 the library's bitmap file, 0 any other
 *         file, -1 a file that cannot be opened.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Warnings
 * 36 "File error" for a file that cannot be opened.
 * @see filtyp, incfil
 */
KELVOR_API int filsiz(const char *cfil, int *nw, int *nh);
/**
 * Sets the box of the page into which incfil places a file.
 *
 * Without a call the file takes the whole page.
 *
 * @param nx x of the upper left corner, plot units (0 or more).
 * @param ny y of the upper left corner, plot units (0 or more).
 * @param nw width, plot units (at least 1).
 * @param nh height, plot units (at least 1).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 1 "Negative parameter" for a negative corner; 2 "Incorrect parameter" for a
 * size below 1 or a box that leaves the page (the box is kept).
 * @see incfil, filwin
 */
KELVOR_API void filbox(int nx, int ny, int nw, int nh);
/**
 * Sets whether colour changes inside included metafiles and CGM files are applied.
 *
 * @param copt "ALL" (applied, the default) or "NONE" (ignored: the file is
 *        drawn in the current colour).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the setting is kept).
 * @see incfil
 */
KELVOR_API void filclr(const char *copt);
/**
 * Sets the window of an image file that incfil includes (the image is cropped to it).
 *
 * @param nx x of the upper left corner, pixels of the image from its left (0 or more).
 * @param ny y of the upper left corner, pixels from its top (0 or more).
 * @param nw width, pixels (at least 1).
 * @param nh height, pixels (at least 1).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 1 "Negative parameter" for a negative corner; 2 "Incorrect parameter" for a
 * size below 1 (the window is kept).
 * @see incfil, filbox
 */
KELVOR_API void filwin(int nx, int ny, int nw, int nh);
/**
 * Includes one of the logo images of the installation directory.
 *
 * The image is a GIF file of the folder "zwq" of the installation directory,
 * placed with its upper left corner at (nx, ny) in a box of its own size.
 *
 * @param nx x of the upper left corner, plot units.
 * @param ny y of the upper left corner, plot units.
 * @param nsize size of the logo: 100, 125, 150, 175, 200 or 300.
 * @param copt "NOTE" or "TEXT" (the form with text).
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 40 "File format and output device are incompatible" on formats other than
 * screen windows, raster formats, PostScript and PDF; 2 "Incorrect parameter"
 * for another keyword; 152 "Bad size for ZWQ logo"; then those of incfil.
 * @see incfil, qxvopl
 */
KELVOR_API void zwqlogo(int nx, int ny, int nsize, const char *copt);
/* ldimg loads a raster file into an array of 16-bit elements (nmax of them;
   nmax 0 returns the number needed); mapimg draws a georeferenced image into
   the axis system, grfimg onto the grfini plane. */
/**
 * Loads the pixels of a BMP, GIF, PNG or TIFF file into an array of 16-bit elements.
 *
 * @param cfl name of the file.
 * @param iray array that receives the pixels.
 * @param nmax number of elements of iray; 0 only returns the number needed.
 * @param nopt form: 0 three planes of width x height elements (red, green,
 *        blue; rows from the top); 1, 2, 3 one plane of red, green or blue;
 *        -1 the red, green and blue bytes of all pixels packed two to an element.
 *        A TIFF of five samples takes 0 (five planes) or 1 to 5 (one sample).
 * @return the number of elements filled (or needed when nmax is 0); 0 after a failure.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Warnings
 * 2 "Incorrect parameter" for a negative nmax or a form out of range; 36
 * "File error"; 56 "Incorrect file format" for files that are not BMP, GIF, PNG
 * or TIFF; 123 "Not enough space in array" when nmax is too small, 123 for an
 * image that cannot be decoded; 53 "Not enough memory".
 * @see filsiz, mapimg, grfimg
 */
KELVOR_API int ldimg(const char *cfl, short *iray, int nmax, int nopt);
/**
 * Draws a georeferenced image into the current axis system, usually a map.
 *
 * Every pixel becomes a small area filled in its colour; the centre of pixel
 * (i, j), counted from the upper left corner from 0, lies at the user point
 * x = p5 + p1 i + p3 j, y = p6 + p2 i + p4 j (the six numbers in the order of
 * an image world file).
 *
 * @param cfl name of a BMP, GIF, PNG or TIFF file.
 * @param p1 pixel width in x, user coordinates (degrees of longitude on a map).
 * @param p2 rotation term: y change per column.
 * @param p3 rotation term: x change per row.
 * @param p4 pixel height in y (usually negative).
 * @param p5 x of the centre of the upper left pixel.
 * @param p6 y of the centre of the upper left pixel.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 36 "File error", 56 "Incorrect file format" and 123 for an image that cannot be read.
 * @see ldimg, grfimg, grafmp
 */
KELVOR_API void mapimg(const char *cfl, double p1, double p2, double p3, double p4, double p5, double p6);
/**
 * Draws an image onto the plane set up by grfini in a 3D axis system, pixel by pixel.
 *
 * The image spans the plane; screen windows and raster formats only.
 *
 * @param cfl name of a BMP, GIF, PNG or TIFF file.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 34 "No call to grfini before"; 40 "File format and output device are
 * incompatible"; 36 "File error", 56 "Incorrect file format" and 123 for an
 * image that cannot be read.
 * @see grfini, mapimg, ldimg
 */
KELVOR_API void grfimg(const char *cfl);
/* TIFF files of the library's own layout, drawn pixel by pixel. */
/**
 * Draws a TIFF file written by the library pixel by pixel, through image mode.
 *
 * Only files of the library's own layout (uncompressed, one row per strip,
 * palette or RGB) are read; the palette of a palette file is loaded into the
 * colour table.  The picture starts at the pixel of tiforg; tifwin chooses a
 * part of the file.
 *
 * @param cfil name of the file.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 40 "File format and output device are incompatible" on formats other than
 * screen windows, raster formats, PostScript and PDF; 36 "File error"; 56
 * "Incorrect file format" for a file of another layout; 53 "Not enough memory".
 * @see tiforg, tifwin, incfil
 */
KELVOR_API void wtiff(const char *cfil);
/**
 * Sets the pixel position at which wtiff starts the picture.
 *
 * @param nx pixel column of the upper left corner (0 or more); the default is 0.
 * @param ny pixel row of the upper left corner (0 or more); the default is 0.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a negative position (the setting is kept).
 * @see wtiff, tifwin
 */
KELVOR_API void tiforg(int nx, int ny);
/**
 * Sets the part of the file that wtiff draws.
 *
 * Without a call the whole file is drawn.
 *
 * @param nx x of the upper left corner, pixels of the file (0 or more).
 * @param ny y of the upper left corner, pixels of the file (0 or more).
 * @param nw width, pixels (at least 1).
 * @param nh height, pixels (at least 1).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a negative corner or a size below 1 (the setting is kept).
 * @see wtiff, tiforg
 */
KELVOR_API void tifwin(int nx, int ny, int nw, int nh);
/* FITS files: one open file per thread; keys are compared case-sensitively. */
/**
 * Opens a FITS file and reads its primary header.
 *
 * A file still open is closed first.  After the failures -3 to -5 the file
 * stays open (the keyword routines still work; close it with fitscls).
 *
 * @param cfil name of the file.
 * @return 0 on success; -1 the file cannot be opened, -2 not enough memory,
 *         -3 BITPIX, -4 NAXIS or -5 some NAXISn not defined.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Warnings
 * 195 "Open error in FITS file", 53 "Not enough memory", 196 "Keyword BITPIX
 * is not defined", 197 "Keyword NAXIS is not defined", 198 "Some NAXISn are not defined".
 * @see fitscls, fitshdu, fitsval, fitsimg
 */
KELVOR_API int fitsopn(const char *cfil);
/**
 * Closes the open FITS file.
 *
 * @par Levels
 * 0, 1, 2, 3.
 * @par Warnings
 * 199 "No open FITS file".
 * @see fitsopn
 */
KELVOR_API void fitscls(void);
/**
 * Makes another header-and-data unit of the open FITS file current.
 *
 * @param nhdu number of the unit, 1 for the primary one.
 * @return its kind (0 primary, 1 IMAGE, 2 TABLE, 3 BINTABLE), or a negative
 *         status: -1 no such unit, -2 not enough memory, -3 BITPIX, -4 NAXIS,
 *         -5 some NAXISn not defined, -6 no open file.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Warnings
 * 2 "Incorrect parameter" for nhdu below 1 (result -1); 201 "No HDU in FITS
 * file", 202 "Not enough memory", 196, 197, 198 as for fitsopn, 199 "No open FITS file".
 * @see fitsopn, fitsimg
 */
KELVOR_API int fitshdu(int nhdu);
/**
 * Returns the value of an integer or logical keyword of the current unit.
 *
 * @param ckey the keyword (at most 8 characters, compared case-sensitively).
 * @return the integer value (T 1, F 0), or -1 after a failure.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Warnings
 * 200 "Keyword is not defined in FITS file", 201 "Keyword does not match type
 * in FITS file", 199 "No open FITS file".
 * @see fitsflt, fitstyp, fitsstr
 */
KELVOR_API int fitsval(const char *ckey);
/**
 * Returns the value of an integer or floating-point keyword of the current unit.
 *
 * @param ckey the keyword (at most 8 characters, compared case-sensitively).
 * @return the value, or -1.0 after a failure.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Warnings
 * 200 "Keyword is not defined in FITS file", 203 "Keyword does not match type
 * in FITS file", 199 "No open FITS file".
 * @see fitsval, fitstyp
 */
KELVOR_API double fitsflt(const char *ckey);
/**
 * Returns the type of a keyword's value in the current unit.
 *
 * @param ckey the keyword (at most 8 characters, compared case-sensitively).
 * @return 0 integer, 1 floating point, 2 empty string, 3 string, 4 logical T,
 *         5 logical F, 6 complex of integers, 7 complex of floating numbers,
 *         8 no value, 9 no valid value; -1 after a failure.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Warnings
 * 200 "Keyword is not defined in FITS file", 199 "No open FITS file".
 * @see fitsval, fitsflt, fitsstr
 */
KELVOR_API int fitstyp(const char *ckey);
/**
 * Copies the string value of a keyword of the current unit.
 *
 * @param ckey the keyword (at most 8 characters, compared case-sensitively).
 * @param cstr receives the string (the empty string after a failure).
 * @param nmax size of cstr in bytes, at least 1 (at most nmax - 1 characters are copied).
 * @par Levels
 * 0, 1, 2, 3.
 * @par Warnings
 * 2 "Incorrect parameter" for nmax below 1; 200 "Keyword is not defined in FITS
 * file", 201 "Keyword does not match type in FITS file", 199 "No open FITS
 * file", 204 "String does not fit into buffer" (cstr keeps what fits).
 * @see fitsval, fitstyp
 */
KELVOR_API void fitsstr(const char *ckey, char *cstr, int nmax);
/**
 * Copies the data of the current unit of the open FITS file into an array, as raw bytes.
 *
 * @param iray array that receives the data.
 * @param nmax size of iray in bytes; 0 only returns the size of the data.
 * @return the size of the data in bytes (0 for a unit without data); -1 the
 *         array is too small, -2 a syntax error or a negative nmax, -3 no open file.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Warnings
 * 2 "Incorrect parameter" for a negative nmax; 201 "Not enough space in array
 * for FITS image", 202 "Syntax error in FITS file", 199 "No open FITS file".
 * @see fitsopn, fitshdu
 */
KELVOR_API int fitsimg(unsigned char *iray, int nmax);
/* [section: file inclusion and FITS files] */

/** @} */

/** @defgroup axes Axis systems: geometry, frame, scaling and conversions
 * Lengths and positions in plot units; axis strings name axes by the letters
 * X, Y and Z among their first three characters.
 * @{ */
/**
 * Sets the lengths of the x and y axes of the next axis system.
 *
 * The default is two thirds of the page width and height.
 *
 * @param nx length of the x axis, plot units, at least 2.
 * @param ny length of the y axis, plot units, at least 2.
 * @par Levels
 * 1 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a length below 2 or above 2^30 (neither length is stored).
 * @see axspos, axsorg, getlen
 */
KELVOR_API void axslen(int nx, int ny);
/**
 * Sets the position of the lower left corner of the next axis system.
 *
 * The default corner lies centred horizontally, 300 tenths of a millimetre
 * above the bottom of the page.
 *
 * @param nx x of the lower left corner, plot units.
 * @param ny y of the lower left corner, plot units.
 * @par Levels
 * 1 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a position off the page (nothing is stored).
 * @see axslen, axsorg, getpos, center
 */
KELVOR_API void axspos(int nx, int ny);
/**
 * Sets the position of the user origin of crossed axis systems, or the centre of polar systems and Smith charts.
 *
 * A crossed axis system (axstyp "CROS") is placed so that its point (0, 0)
 * lies at this position; polar systems and Smith charts are centred on it.
 * A later axspos applies again.
 *
 * @param nx x of the origin, plot units.
 * @param ny y of the origin, plot units.
 * @par Levels
 * 1 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a position off the page (nothing is stored).
 * @see axstyp, axspos
 */
KELVOR_API void axsorg(int nx, int ny);
/**
 * Sets the kind of the next axis system: rectangular or crossed axes, impedance or admittance Smith charts.
 *
 * @param ctype "RECT" (axes at the frame, the default), "CROS" (axes crossing at
 *        the user origin, linear scaling only), "IMPE" (impedance Smith chart,
 *        the default) or "ADMI" (admittance Smith chart).
 * @par Levels
 * 1 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the setting is kept).
 * @see axsorg, graf, grafr
 */
KELVOR_API void axstyp(const char *ctype);
/**
 * Sets linear or logarithmic scaling of axes.
 *
 * On a logarithmic axis the scaling parameters of graf are base-10 exponents.
 *
 * @param cscl "LIN" (the default) or "LOG".
 * @param cax the axes: "X", "Y", "Z" or combinations such as "XY".
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the setting is kept).
 * @see scale, graf, getscl
 */
KELVOR_API void axsscl(const char *cscl, const char *cax);
/**
 * Sets linear or logarithmic scaling of axes (the same as axsscl).
 *
 * @param cscl "LIN" (the default) or "LOG".
 * @param cax the axes: "X", "Y", "Z" or combinations such as "XY".
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the setting is kept).
 * @see axsscl, graf
 */
KELVOR_API void scale(const char *cscl, const char *cax);
/**
 * Selects which end labels of axes are drawn.
 *
 * @param copt "NONE" (all labels, the default), "NOFI" (no first label), "NOLA"
 *        (no last label), "NOEN" (neither end label), "ENDS" (only the two end
 *        labels), "FIRS" (only the first) or "LAST" (only the last).
 * @param cax the axes: "X", "Y", "Z" or combinations.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the setting is kept).
 * @see labels, labpos
 */
KELVOR_API void axends(const char *copt, const char *cax);
/**
 * Sets the colour of one part of axes.
 *
 * @param nclr colour word, or -1 for the current colour (the default).
 * @param copt the part: "LINE", "TICK", "LABE" (labels), "NAME" or "ALL".
 * @param cax the axes: "X", "Y", "Z" or combinations.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword or a colour below -1 (nothing is stored).
 * @see frmclr, labclr
 */
KELVOR_API void axclrs(int nclr, const char *copt, const char *cax);
/**
 * Suppresses the upper x axis and the right y axis of axis systems: only the lower and left axes are drawn.
 *
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see setgrf, graf
 */
KELVOR_API void ax2grf(void);
/**
 * Sets a colour that fills the inside of axis systems when they are drawn.
 *
 * @param nclr colour word, or -1 for no filling (the default).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see axsers, graf
 */
KELVOR_API void axsbgd(int nclr);
/**
 * Erases the inside of the current axis system.
 *
 * The rectangle inside the frame is filled with the colour of axsbgd, or with
 * the background colour when none was set.
 *
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @see axsbgd, erase
 */
KELVOR_API void axsers(void);
/**
 * Draws the lines x = 0 and y = 0 through the user origin of the current axis system.
 *
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @see xaxgit, yaxgit, cross
 */
KELVOR_API void axgit(void);
/**
 * Draws the frame around the current axis system, with the thickness set by frame.
 *
 * Nothing is drawn while the frame thickness is 0.
 *
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @see frame, frmclr
 */
KELVOR_API void box2d(void);
/**
 * Sets the thickness of the frames around axis systems, legends, included files and shielded regions.
 *
 * @param n thickness, plot units: positive values grow outwards, negative
 *        inwards, 0 draws no frame; the default is 1.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see frmclr, box2d
 */
KELVOR_API void frame(int n);
/**
 * Sets the colour of frames.
 *
 * @param nclr colour word, or -1 for the current colour (the default).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a value below -1 (the colour is kept).
 * @see frame, axclrs
 */
KELVOR_API void frmclr(int nclr);
/**
 * Sets how far the clipping window of axis systems reaches beyond the axis rectangle.
 *
 * @param n margin, plot units, on each side; the default -1 keeps the window
 *        one unit inside the frame.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see getgrc, graf
 */
KELVOR_API void grace(int n);
/**
 * Writes the name and vertical labels of right-hand y axes at 90 degrees, like those on the left, instead of 270.
 *
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see name, labtyp
 */
KELVOR_API void rvynam(void);
/**
 * Centres the next axis system on the page.
 *
 * It acts once per plot: after an axis system was centred a further call has no effect.
 *
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see getaxc, axspos
 */
KELVOR_API void center(void);
/**
 * Returns the centring state of axis systems.
 *
 * @return 0 no centring, 1 the next axis system is centred, 2 an axis system
 *         was centred; 0 at a wrong level.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @see center
 */
KELVOR_API int getaxc(void);
/**
 * Returns the margin set by grace.
 *
 * @return the margin in plot units (-1 by default); 0 at a wrong level.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @see grace
 */
KELVOR_API int getgrc(void);
/**
 * Returns the lengths of the x, y and z axes.
 *
 * @param nx receives the x axis length, plot units.
 * @param ny receives the y axis length, plot units.
 * @param nz receives the z axis length, plot units.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels (the arguments are not changed).
 * @see axslen
 */
KELVOR_API void getlen(int *nx, int *ny, int *nz);
/**
 * Returns the position of the lower left corner of the axis system.
 *
 * @param nx receives x, plot units.
 * @param ny receives y, plot units.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels (the arguments are not changed).
 * @see axspos
 */
KELVOR_API void getpos(int *nx, int *ny);
/**
 * Returns whether the x, y and z axes are scaled logarithmically.
 *
 * @param nx receives 1 for a logarithmic x axis, 0 for a linear one.
 * @param ny receives the same for y.
 * @param nz receives the same for z.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels (the arguments are not changed).
 * @see axsscl, scale
 */
KELVOR_API void getscl(int *nx, int *ny, int *nz);
/**
 * Returns whether automatic scaling is on for the x, y and z axes.
 *
 * @param nx receives 1 when setscl gave a data range for x, else 0.
 * @param ny receives the same for y.
 * @param nz receives the same for z.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels (the arguments are not changed).
 * @see setscl
 */
KELVOR_API void getscm(int *nx, int *ny, int *nz);
/* Start, end, first label and step of the axis "X", "Y" or "Z". */
/**
 * Returns the scaling of one axis of the current axis system.
 *
 * In a 3D axis system the scaling of its box axes is returned.
 *
 * @param a receives the start of the axis (a base-10 exponent on logarithmic axes).
 * @param e receives the end.
 * @param org receives the first label.
 * @param step receives the label step.
 * @param cax "X", "Y" or "Z" (its first character counts).
 * @par Levels
 * 2, 3; "Z" at level 3 only.  Warning 3 at other levels (the arguments are not changed).
 * @par Warnings
 * 2 "Incorrect parameter" for another axis.
 * @see graf, setscl, gaxpar
 */
KELVOR_API void getgrf(double *a, double *e, double *org, double *step, const char *cax);
/* User coordinates of the current axis system to plot coordinates and back. */
/**
 * Converts an x user coordinate of the current axis system to a plot coordinate.
 *
 * @param x x, user coordinates.
 * @return the plot x coordinate (not rounded); 0 at a wrong level.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @see yposn, nxposn, x2dpos, xinvrs
 */
KELVOR_API double xposn(double x);
/**
 * Converts a y user coordinate of the current axis system to a plot coordinate.
 *
 * @param y y, user coordinates.
 * @return the plot y coordinate (not rounded); 0 at a wrong level or in a polar axis system.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 109 "Routine does not work for polar axis systems".
 * @see xposn, nyposn, y2dpos, yinvrs
 */
KELVOR_API double yposn(double y);
/**
 * Converts an x user coordinate of the current axis system to a rounded plot coordinate.
 *
 * @param x x, user coordinates.
 * @return the plot x coordinate, rounded; 0 at a wrong level.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @see xposn, nyposn
 */
KELVOR_API int nxposn(double x);
/**
 * Converts a y user coordinate of the current axis system to a rounded plot coordinate.
 *
 * @param y y, user coordinates.
 * @return the plot y coordinate, rounded; 0 at a wrong level or in a polar axis system.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 109 "Routine does not work for polar axis systems".
 * @see yposn, nxposn
 */
KELVOR_API int nyposn(double y);
/**
 * Converts a user point of the current axis system to its plot x coordinate.
 *
 * Unlike xposn it works in every kind of axis system (polar, maps, Smith charts).
 *
 * @param x x, user coordinates.
 * @param y y, user coordinates.
 * @return the plot x coordinate; 0 at a wrong level.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @see y2dpos, pos2pt, xposn
 */
KELVOR_API double x2dpos(double x, double y);
/**
 * Converts a user point of the current axis system to its plot y coordinate.
 *
 * @param x x, user coordinates.
 * @param y y, user coordinates.
 * @return the plot y coordinate; 0 at a wrong level.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @see x2dpos, pos2pt, yposn
 */
KELVOR_API double y2dpos(double x, double y);
/**
 * Converts a plot x coordinate to a user coordinate of the current rectangular axis system.
 *
 * @param nx x, plot units.
 * @return the user x coordinate; 0 at a wrong level.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @see yinvrs, pt2pos, xposn
 */
KELVOR_API double xinvrs(int nx);
/**
 * Converts a plot y coordinate to a user coordinate of the current rectangular axis system.
 *
 * @param ny y, plot units.
 * @return the user y coordinate; 0 at a wrong level.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @see xinvrs, pt2pos, yposn
 */
KELVOR_API double yinvrs(int ny);
/**
 * Converts a plot point to user coordinates of the current axis system.
 *
 * Polar systems give radius and angle (radians); map systems longitude and
 * latitude, from each projection's own inverse (Winkel tripel and the
 * caller's projection: a search refined by Newton's method), so that
 * pos2pt of the result gives the plot point again.
 *
 * @param xp x, plot units.
 * @param yp y, plot units.
 * @param x receives x, user coordinates (0 at a wrong level).
 * @param y receives y, user coordinates (0 at a wrong level).
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @see pos2pt, xinvrs, yinvrs
 */
KELVOR_API void pt2pos(double xp, double yp, double *x, double *y);
/**
 * Converts a user point of the current axis system to plot coordinates.
 *
 * @param x x, user coordinates.
 * @param y y, user coordinates.
 * @param xp receives x, plot units.
 * @param yp receives y, plot units.
 * @par Levels
 * Any; no level check (it converts with the last axis system).
 * @see pt2pos, x2dpos, y2dpos
 */
KELVOR_API void pos2pt(double x, double y, double *xp, double *yp);
/**
 * Converts arrays of user points of the current axis system to plot coordinates, in place.
 *
 * @param xray x values: user coordinates on entry, plot units on return.
 * @param yray y values: user coordinates on entry, plot units on return.
 * @param n number of points.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @see pos2pt, x2dpos
 */
KELVOR_API void trfrel(double *xray, double *yray, int n);
/* Automatic scaling from data ("X", "XY", "XAXIS", "RESET" ...); gaxpar returns
   the parameters automatic scaling would choose (mode "NOEX" or "EXTE"). */
/**
 * Gives a data range for the automatic scaling of axes.
 *
 * The next axis systems (graf, polar, map, colour and 3D systems) replace the
 * caller's start, end, first label and step of the named axes: the axis spans
 * the data from the smallest to the largest value, and the first label, the
 * step and the decimals are chosen.  Values that are not numbers are left out.
 *
 * @param ray the data.
 * @param n number of values, at least 1.
 * @param cax the axes: "X", "Y", "Z" or combinations such as "XY"; "XAXIS",
 *        "YAXIS", "ZAXIS" name one axis; "XRESET", "YRESET", "ZRESET" switch
 *        automatic scaling off for one axis and "RESET" for all (then ray and n are not used).
 * @par Levels
 * 1 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for n below 1 or no value that is a number; 25
 * "Minimum equal maximum (added -1 and +1)".
 * @see gaxpar, getscm, graf, qplscl
 */
KELVOR_API void setscl(const double *ray, int n, const char *cax);
/**
 * Returns the axis parameters that automatic scaling would choose for a data range.
 *
 * @param a1 start of the data range (a1 greater than a2 gives a reversed axis).
 * @param a2 end of the data range.
 * @param copt "NOEX" (the axis ends at the data ends) or "EXTE" (the axis is
 *        extended to whole label steps).
 * @param cax "X", "Y" or "Z": the axis whose settings (scaling, label type) are used.
 * @param a receives the start of the axis.
 * @param b receives the end of the axis.
 * @param org receives the first label.
 * @param step receives the label step.
 * @param ndig receives the number of decimals of the labels.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still computes.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword or axis (the arguments are not
 * changed); 25 "Minimum equal maximum (added -1 and +1)".
 * @see setscl, graf
 */
KELVOR_API void gaxpar(double a1, double a2, const char *copt, const char *cax, double *a, double *b,
                       double *org, double *step, int *ndig);
/* Labels, ticks and axis names; some also take "BARS", "PIE", "CONT" or "POLAR". */
/**
 * Sets the label type of axes, bar, pie or contour labels.
 *
 * @param clab for axes "NONE", "FLOA" (numbers, the default), "EXP", "XEXP",
 *        "FEXP", "LOG", "CLOG", "ELOG", "MAP", "DMAP", "LMAP", "MAPN" (map degrees),
 *        "TIME", "HOUR", "SECO" (times), "MYLA" (user labels of mylab) or "DATE";
 *        for "BARS" "NONE", "SECO", "FIRS", "MAXI", "MINI", "DELT" or "POSI"; for
 *        "PIE" "NONE", "PERC", "DATA" or "BOTH"; for "CONT" "NONE", "FLOA" or "CONL".
 * @param cax the axes ("X", "Y", "Z" or combinations), or "BARS", "PIE" or "CONT".
 *
 * Time labels read the axis values as seconds after midnight (counted
 * round 24 hours): "TIME" writes hours and minutes as 0930, "HOUR" the hour
 * as 9, "SECO" hours, minutes and seconds as 093005; after timopt with
 * colons, 09:30 and 09:30:05.  "DATE" labels read the values as day numbers
 * from the base date of basdat and write the date in the form of labmod,
 * 5-Mar-2024 by default.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a keyword not in the list (the setting is kept).
 * @see labdig, labpos, labtyp, getlab, mylab, timopt, basdat, labmod
 */
KELVOR_API void labels(const char *clab, const char *cax);
/**
 * Sets the number of decimals of labels.
 *
 * @param ndig decimals, -2 to 100: -1 gives integer labels without a point,
 *        -2 chooses the decimals automatically; the default is 1.
 * @param cax the axes ("X", "Y", "Z" or combinations), or "BARS", "CONT",
 *        "PIE" (percentages and data), "DATA" or "PERC" of pies.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a value outside -2 to 100 (the setting is kept).
 * @see digits, intax, getdig
 */
KELVOR_API void labdig(int ndig, const char *cax);
/**
 * Sets the number of decimals of labels (the same as labdig).
 *
 * @param ndig decimals, -2 to 100 (-1 integer labels, -2 automatic); the default is 1.
 * @param cax the axes ("X", "Y", "Z" or combinations), or "BARS", "CONT",
 *        "PIE", "DATA" or "PERC".
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a value outside -2 to 100 (the setting is kept).
 * @see labdig, intax
 */
KELVOR_API void digits(int ndig, const char *cax);
/**
 * Gives all axes integer labels (labdig -1 on x, y and z).
 *
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @see labdig, digits
 */
KELVOR_API void intax(void);
/**
 * Sets the distance between axis lines and their labels, or of contour labels.
 *
 * @param ndis distance, plot units (any value for axes; the default is 24
 *        tenths of a millimetre); for "CONT" the distance between labels on a
 *        contour line, 1 to 10000.
 * @param cax the axes ("X", "Y", "Z" or combinations), or "CONT".
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a contour distance outside 1 to 10000.
 * @see namdis, getsp1, labels
 */
KELVOR_API void labdis(int ndis, const char *cax);
/**
 * Sets the justification of axis labels.
 *
 * @param copt "AUTO" (the default), "LEFT", "RIGH", "OUTW" (outwards) or "INWA"
 *        (inwards).
 * @param cax the axes: "X", "Y", "Z" or combinations.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the setting is kept).
 * @see labtyp, labpos
 */
KELVOR_API void labjus(const char *copt, const char *cax);
/**
 * Sets a form of the date labels of axes.
 *
 * @param ckey the setting (first three characters): "YEAR", "DAY", "MONTH",
 *        "LANG", "FORM", "SEP", "CASE" or "STEP".
 * @param cval for "YEAR" "FULL" (the default), "SHOR" or "NONE"; for "DAY" "NAME",
 *        "SHOR" (the default), "NONE", "FULL" or "LONG"; for "MONTH" "NAME" (the
 *        default), "SHOR", "NONE", "FULL", "LONG" or "TINY"; for "LANG" "ENGL" (the
 *        default), "GERM" or "SPAN"; for "FORM" "DMY" (the default), "DYM", "MDY",
 *        "MYD", "YDM" or "YMD"; for "SEP" the separator character (the default "-");
 *        for "CASE" "NONE" or "UPPE"; for "STEP" "DAYS" (the default), "MONT",
 *        "QUAR", "HALF", "YEAR", "DMON", "DYEA" or "QYEA".
 * @param cax the axes: "X", "Y", "Z" or combinations.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a setting or value not in the lists (the setting is kept).
 * @see labels, ticmod, basdat
 */
KELVOR_API void labmod(const char *ckey, const char *cval, const char *cax);
/**
 * Sets the position of labels relative to the ticks, or of bar and pie labels.
 *
 * @param cpos for axes "TICK" (at the ticks, the default), "CENT" (between two
 *        ticks) or "SHIF" (at the ticks, moved inwards at the axis ends); for
 *        "BARS" "AUTO", "INSI", "OUTS", "LEFT", "ABOV", "RIGH", "BELO" or "CENT";
 *        for "PIE" "INTE", "EXTE" or "ALIG".
 * @param cax the axes ("X", "Y", "Z" or combinations), "BARS" or "PIE".
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a keyword not in the list (the setting is kept).
 * @see labels, labjus, ticpos
 */
KELVOR_API void labpos(const char *cpos, const char *cax);
/**
 * Sets the orientation of axis labels, or the justification of pie labels.
 *
 * @param ctype for axes and "CONT" "HORI" (the default) or "VERT"; for "POLAR"
 *        "HORI" (angle labels written horizontally); for "PIE" "CENT", "LEFT",
 *        "RIGH", "TYPS", "OUTW" or "INWA".
 * @param cax the axes ("X", "Y", "Z" or combinations), "PIE", "POLAR" or "CONT".
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a keyword not in the list (the setting is kept).
 * @see labjus, labpos, rvynam
 */
KELVOR_API void labtyp(const char *ctype, const char *cax);
/**
 * Sets the colour of bar, pie or contour labels.
 *
 * @param nclr colour word, or -1 for the current colour (the default).
 * @param copt "BARS", "PIE" or "CONT".
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword or a colour below -1 (the setting is kept).
 * @see axclrs, labels
 */
KELVOR_API void labclr(int nclr, const char *copt);
/**
 * Sets the placing of minor ticks on logarithmic axes.
 *
 * @param copt "AUTO" (the default) or "FULL".
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the setting is kept).
 * @see ticks, axsscl
 */
KELVOR_API void logtic(const char *copt);
/**
 * Stores an on/off switch that no other routine reads.
 *
 * @param copt "ON" (the default) or "OFF".
 * @par Levels
 * 0 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword.
 * @see nochek
 */
KELVOR_API void lsechk(const char *copt);
/**
 * Sets the number of ticks between two labels of axes.
 *
 * @param nticks number of ticks, 0 to 1000 (0 draws no ticks); the default is 2.
 * @param cax the axes: "X", "Y", "Z" or combinations.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a value outside 0 to 1000 (the setting is kept).
 * @see ticlen, ticpos, gettic
 */
KELVOR_API void ticks(int nticks, const char *cax);
/**
 * Sets the lengths of major and minor ticks.
 *
 * @param nmaj length of major ticks, plot units, 1 to 10000; the default is 24
 *        tenths of a millimetre.
 * @param nmin length of minor ticks, plot units, 1 to 10000; the default is 16
 *        tenths of a millimetre.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a length out of range (neither length is stored).
 * @see ticks, gettcl
 */
KELVOR_API void ticlen(int nmaj, int nmin);
/**
 * Sets the placing of ticks on date axes.
 *
 * @param copt "NONE" (the default), "DAYS", "MONT", "QUAR", "HALF", "YEAR",
 *        "DMON" or "HOUR".
 * @param cax the axes: "X", "Y", "Z" or combinations.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the setting is kept).
 * @see labmod, ticks
 */
KELVOR_API void ticmod(const char *copt, const char *cax);
/**
 * Sets on which side of the axis line ticks are drawn.
 *
 * @param copt "LABE" (the label side, the default), "REVE" (the other side) or
 *        "CENT" (centred on the line).
 * @param cax the axes: "X", "Y", "Z" or combinations.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the setting is kept).
 * @see ticks, ticlen
 */
KELVOR_API void ticpos(const char *copt, const char *cax);
/**
 * Sets the name of axes.
 *
 * @param cstr the name (up to 132 characters are kept); empty by default.
 * @param cax the axes: "X", "Y", "Z" or combinations.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see namdis, namjus, hname
 */
KELVOR_API void name(const char *cstr, const char *cax);
/**
 * Sets the distance between axis labels and the axis name.
 *
 * @param ndis distance, plot units (any value); the default is 30 tenths of a millimetre.
 * @param cax the axes: "X", "Y", "Z" or combinations.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see name, labdis, getsp2
 */
KELVOR_API void namdis(int ndis, const char *cax);
/**
 * Sets the justification of axis names.
 *
 * @param copt "CENT" (the default), "LEFT" or "RIGH".
 * @param cax the axes: "X", "Y", "Z" or combinations.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the setting is kept).
 * @see name, namdis
 */
KELVOR_API void namjus(const char *copt, const char *cax);
/**
 * Sets the character height of axis names.
 *
 * @param nhname height, plot units, 1 to 10000; the default is 36 tenths of a millimetre.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a value outside 1 to 10000 (the height is kept).
 * @see name, gethnm
 */
KELVOR_API void hname(int nhname);
/**
 * Right-justifies user labels (label type "MYLA").
 *
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see mylab, labels
 */
KELVOR_API void rgtlab(void);
/**
 * Replaces values that are not positive on logarithmic axes by a small positive value.
 *
 * @param eps the value used instead, greater than 0.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a value that is not positive (the setting is kept).
 * @see axsscl, curve
 */
KELVOR_API void neglog(double eps);
/**
 * Stops curves from warning about points outside the axis scaling.
 *
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see curve
 */
KELVOR_API void nochek(void);
/**
 * Suppresses the drawing of the next axis systems: they are scaled, but their axes are not drawn.
 *
 * It holds until the next kelini.
 *
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see graf, setgrf
 */
KELVOR_API void nograf(void);
/**
 * Suppresses the lines of axes (ticks and labels are still drawn).
 *
 * @param cax the axes: "X", "Y", "Z" or combinations.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see setgrf, ax2grf
 */
KELVOR_API void noline(const char *cax);
/**
 * Selects how much of each side of the axis frame is drawn.
 *
 * Each value includes the ones before it in the list "NONE", "LINE", "TICK",
 * "LABE", "NAME"; the defaults are "NAME" for the lower and left axes and
 * "TICK" for the upper and right ones.
 *
 * @param c1 the lower x axis.
 * @param c2 the left y axis.
 * @param c3 the upper x axis.
 * @param c4 the right y axis.
 * @par Levels
 * 1 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a keyword not in the list (that side is kept).
 * @see ax2grf, noline, graf
 */
KELVOR_API void setgrf(const char *c1, const char *c2, const char *c3, const char *c4);
/**
 * Writes time labels with colons.
 *
 * "TIME" labels read 09:30 in place of 0930, "SECO" labels 09:30:05 in
 * place of 093005.  kelini writes them without colons again.
 *
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see labels
 */
KELVOR_API void timopt(void);
/**
 * Returns the number of decimals of the labels of the x, y and z axes.
 *
 * @param nx receives the decimals of x (-1 for integer labels).
 * @param ny receives the decimals of y.
 * @param nz receives the decimals of z.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels (the arguments are not changed).
 * @see labdig
 */
KELVOR_API void getdig(int *nx, int *ny, int *nz);
/**
 * Returns the character height of axis names.
 *
 * @return the height in plot units; 0 at a wrong level.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @see hname
 */
KELVOR_API int gethnm(void);
/* Label type names, each buffer at least 8 bytes. */
/**
 * Returns the label types of the x, y and z axes.
 *
 * @param cx receives the name for x ("NONE", "FLOAT", "EXP", "LOG", "CLOG",
 *        "ELOG", "MAP", "DMAP", "LMAP", "TIME", "HOUR", "SECONDS", "MYLAB", "FEXP",
 *        "DATE", "MAPN" or "XEXP"); a buffer of at least 8 bytes.
 * @param cy receives the name for y; at least 8 bytes.
 * @param cz receives the name for z; at least 8 bytes.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels (the arguments are not changed).
 * @see labels
 */
KELVOR_API void getlab(char *cx, char *cy, char *cz);
/**
 * Returns the distances between axis lines and labels of the x, y and z axes.
 *
 * @param nx receives the distance of x, plot units.
 * @param ny receives the distance of y.
 * @param nz receives the distance of z.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels (the arguments are not changed).
 * @see labdis, getsp2
 */
KELVOR_API void getsp1(int *nx, int *ny, int *nz);
/**
 * Returns the distances between labels and names of the x, y and z axes.
 *
 * @param nx receives the distance of x, plot units.
 * @param ny receives the distance of y.
 * @param nz receives the distance of z.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels (the arguments are not changed).
 * @see namdis, getsp1
 */
KELVOR_API void getsp2(int *nx, int *ny, int *nz);
/**
 * Returns the lengths of major and minor ticks.
 *
 * @param nmaj receives the major tick length, plot units.
 * @param nmin receives the minor tick length, plot units.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels (the arguments are not changed).
 * @see ticlen
 */
KELVOR_API void gettcl(int *nmaj, int *nmin);
/**
 * Returns the number of ticks between labels of the x, y and z axes.
 *
 * @param nx receives the number for x.
 * @param ny receives the number for y.
 * @param nz receives the number for z.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels (the arguments are not changed).
 * @see ticks
 */
KELVOR_API void gettic(int *nx, int *ny, int *nz);
/* Day numbers of date axes, counted from the base date (day 0); weekdays
   1 = Monday .. 7 = Sunday. */
/**
 * Sets the base date of date axes: the date of day number 0.
 *
 * @param iday day, 1 to 31.
 * @param imon month, 1 to 12.
 * @param iyear year, 1000 or later.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Warnings
 * 2 "Incorrect parameter" for an impossible date (the base date is kept).
 * @see incdat, trfdat, nwkday, labels
 */
KELVOR_API void basdat(int iday, int imon, int iyear);
/**
 * Returns the day number of a date, counted from the base date.
 *
 * @param iday day, 1 to 31.
 * @param imon month, 1 to 12.
 * @param iyear year, 1000 or later.
 * @return the number of days from the base date (negative before it); 0 after a warning.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Warnings
 * 2 "Incorrect parameter" for an impossible date; 105 "No base date is defined with basdat".
 * @see basdat, trfdat
 */
KELVOR_API int incdat(int iday, int imon, int iyear);
/**
 * Converts a day number, counted from the base date, to a date.
 *
 * @param ndays the day number.
 * @param iday receives the day.
 * @param imon receives the month.
 * @param iyear receives the year.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Warnings
 * 111 "No base date is defined with basdat" (the arguments are not changed).
 * @see basdat, incdat
 */
KELVOR_API void trfdat(int ndays, int *iday, int *imon, int *iyear);
/**
 * Returns the day of the week of a date.
 *
 * @param iday day, 1 to 31.
 * @param imon month, 1 to 12.
 * @param iyear year, 1000 or later.
 * @return 1 Monday to 7 Sunday; 0 after a warning.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Warnings
 * 2 "Incorrect parameter" for an impossible date.
 * @see basdat, incdat
 */
KELVOR_API int nwkday(int iday, int imon, int iyear);
/* The rectangular axis system: start, end, first label and step of x and y
   (base-10 exponents on logarithmic axes); endgrf closes it. */
/**
 * Opens a rectangular axis system and draws its axes.
 *
 * The system takes the geometry of axslen and axspos (axsorg for crossed
 * axes) and the settings of the label, tick and name routines; it raises the
 * level to 2.  Axes named in setscl are scaled automatically instead.  On a
 * logarithmic axis the four values are base-10 exponents (the step in
 * exponents, usually 1).
 *
 * @param xa start of the x axis, user coordinates.
 * @param xe end of the x axis.
 * @param xorg first label of the x axis.
 * @param xstep step between x labels (negative when xe is below xa).
 * @param ya start of the y axis.
 * @param ye end of the y axis.
 * @param yorg first label of the y axis.
 * @param ystep step between y labels.
 * @par Levels
 * 1 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a value that is not finite, 10 "Begin and end
 * of scaling are equal", 9 "Step equal zero", 11 "Axis length < 2": the level
 * stays 1.  4 and 5 for an axis off the page, 12 "Startlabel out of scaling"
 * and 50 "Incorrect sign for step" are reported and the system is still
 * drawn.  150 "Crossed axis systems must have linear scaling" and 151 "No
 * origin found for crossed axis system" refuse crossed axes.
 * @see endgrf, axslen, axspos, setscl, labels, title, curve
 */
KELVOR_API void graf(double xa, double xe, double xorg, double xstep, double ya, double ye, double yorg,
                     double ystep);
/**
 * Closes the current axis system and returns to level 1.
 *
 * The curve, legend, bar and contour counts and the attribute cycles (resatt)
 * start again for the next axis system.
 *
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @see graf, resatt
 */
KELVOR_API void endgrf(void);
/* Titles: up to four lines (a negative line number underlines it). */
/**
 * Stores one line of the title drawn by title.
 *
 * @param cstr the text (up to 132 characters are kept).
 * @param n line number 1 to 4 (lines 1 to 4 from top to bottom); a negative
 *        number underlines the line.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a line number outside 1 to 4 (nothing is stored).
 * @see title, htitle, titjus, titpos
 */
KELVOR_API void titlin(const char *cstr, int n);
/**
 * Draws the title lines of titlin above (or below) the current axis system.
 *
 * Empty lines keep their rows; above a colour axis system with its colour
 * bar on top the title moves up by the bar's space.
 *
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @see titlin, htitle, titjus, titpos, vkytit
 */
KELVOR_API void title(void);
/**
 * Sets the justification of title lines over the axis system.
 *
 * @param copt "CENT" (the default), "LEFT" or "RIGH".
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the setting is kept).
 * @see title, lfttit, getcen
 */
KELVOR_API void titjus(const char *copt);
/**
 * Left-justifies the title lines (titjus "LEFT").
 *
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see titjus, title
 */
KELVOR_API void lfttit(void);
/**
 * Sets whether the title is drawn above or below the axis system.
 *
 * @param copt "ABOV" (the default) or "BELO".
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the setting is kept).
 * @see title, vkytit
 */
KELVOR_API void titpos(const char *copt);
/**
 * Sets the character height of title lines.
 *
 * @param nh height, plot units, 1 to 10000; by default the current character height is used.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a value outside 1 to 10000 (the setting is kept).
 * @see title, height
 */
KELVOR_API void htitle(int nh);
/**
 * Moves the title lines up or down.
 *
 * @param nshift shift, plot units: positive up, negative down; the default is 0.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see title, getvk
 */
KELVOR_API void vkytit(int nshift);
/**
 * Returns the vertical shift of the title and the shifts of the colour bar.
 *
 * @param nytit receives the title shift of vkytit, plot units.
 * @param nxbar receives the horizontal shift of the colour bar, plot units.
 * @param nybar receives the vertical shift of the colour bar, plot units.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels (the arguments are not changed).
 * @see vkytit
 */
KELVOR_API void getvk(int *nytit, int *nxbar, int *nybar);
/**
 * Returns the justification of title lines.
 *
 * @return 0 centred, 1 left, 2 right; 0 at a wrong level.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @see titjus
 */
KELVOR_API int getcen(void);
/* Curve attributes and the colour, line-style and pattern cycles. */
/**
 * Selects which attributes change from one curve to the next.
 *
 * Changes follow the colour cycle (clrcyc) and the line-style cycle (lincyc),
 * after every inccrv curves.
 *
 * @param copt "NONE" (the default), "COLO" (colour), "LINE" (line style) or "BOTH".
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the setting is kept).
 * @see clrcyc, lincyc, inccrv, chnatt
 */
KELVOR_API void chncrv(const char *copt);
/**
 * Sets one entry of the colour cycle used by curves, bars, pies and shaded curves.
 *
 * By default the cycle repeats the first eight curve colours of the colour table.
 *
 * @param index entry, 1 to 30.
 * @param nclr colour word, 0 or more.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for an index outside 1 to 30 or a negative colour
 * (the entry is kept).
 * @see chncrv, lincyc, patcyc
 */
KELVOR_API void clrcyc(int index, int nclr);
/**
 * Sets one entry of the line-style cycle used by curves.
 *
 * By default the cycle repeats the styles 0 to 7.
 *
 * @param index entry, 1 to 30.
 * @param ntyp line style 0 to 7 (see lintyp).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a value out of range (the entry is kept).
 * @see chncrv, clrcyc, lintyp
 */
KELVOR_API void lincyc(int index, int ntyp);
/**
 * Sets one entry of the shading-pattern cycle used by bars, pies and shaded curves.
 *
 * By default the cycle repeats the patterns 0 to 17.
 *
 * @param index entry, 1 to 30.
 * @param ipat shading pattern, 0 to 180000 (see shdpat and mypat).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a pattern or index out of range (the entry is kept).
 * @see clrcyc, chnbar, chnpie, shdcrv
 */
KELVOR_API void patcyc(int index, int ipat);
/**
 * Sets after how many curves the attributes change.
 *
 * @param ncrv number of curves, 1 to 32000; the default is 1.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a value outside 1 to 32000 (the setting is kept).
 * @see chncrv, chnatt
 */
KELVOR_API void inccrv(int ncrv);
/**
 * Selects lines and symbols for curves.
 *
 * With symbols the symbol number also changes with the curve attributes.
 *
 * @param nmrk 0 lines only (the default); n > 0 lines and a symbol at every
 *        n-th point; n < 0 symbols only, at every |n|-th point.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see marker, mrkclr, hsymbl, curve
 */
KELVOR_API void incmrk(int nmrk);
/**
 * Sets the symbol drawn at curve points.
 *
 * @param nsym symbol number 0 to 23, the number of the user symbol of mysymb,
 *        or -1 for no symbol; the default is 0 (and again after each axis system).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another number (the setting is kept).
 * @see incmrk, symbol, getsym
 */
KELVOR_API void marker(int nsym);
/**
 * Sets the colour of curve symbols.
 *
 * @param nclr colour word, or -1 for the colour of the curve (the default).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see marker, incmrk
 */
KELVOR_API void mrkclr(int nclr);
/**
 * Sets the thickness of curves, drawn as parallel lines.
 *
 * @param nthk thickness, 1 to 10000 (at the default unit the number of
 *        parallel lines); the default is 1.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a value outside 1 to 10000 (the setting is kept).
 * @see curve, linwid
 */
KELVOR_API void thkcrv(int nthk);
/**
 * Breaks curves between consecutive points whose x values differ by more than a gap size.
 *
 * @param xgap gap size, user coordinates of x.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see gapsiz, curve
 */
KELVOR_API void gapcrv(double xgap);
/**
 * Breaks curves between consecutive points that lie further apart than a gap size along the named axes.
 *
 * @param xgap gap size, user coordinates.
 * @param cax the axes: "X", "Y", "Z" or combinations; "RESET" switches the gap test off on all axes.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see gapcrv, curve
 */
KELVOR_API void gapsiz(double xgap, const char *cax);
/**
 * Sets whether values that are not numbers (NaN) in curve data are treated as missing points.
 *
 * @param copt "OFF" (the default) or "ON" (lines are broken at such points).
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the setting is kept).
 * @see curve, gapcrv
 */
KELVOR_API void nancrv(const char *copt);
/**
 * Sets how curve joins its points.
 *
 * @param copt "LINE" (straight lines, the default), "STEP" (centred steps),
 *        "STAI" (staircase, horizontal first), "STEM" (a line from the x axis
 *        to each point), "BARS" (outlined bars), "FBAR" (filled bars; barwth
 *        sets their width), "SPLI" (interpolating spline), "PSPL" (parametric
 *        spline; splmod sets both splines) or "CURV" (lines, which Smith charts
 *        follow in their own geometry).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the setting is kept).
 * @see curve, barwth, splmod
 */
KELVOR_API void polcrv(const char *copt);
/**
 * Returns the symbol number and the symbol size used by curves.
 *
 * @param nsym receives the symbol number (-1 for none).
 * @param nsize receives the symbol size, plot units.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels (the arguments are not changed).
 * @see marker, hsymbl
 */
KELVOR_API void getsym(int *nsym, int *nsize);
/**
 * Moves the curve attributes on to the next entry of the cycles and starts a new legend entry.
 *
 * Nothing happens when no curve was drawn since the last change.
 *
 * @par Levels
 * Any; no level check.
 * @see resatt, chncrv, inccrv
 */
KELVOR_API void chnatt(void);
/**
 * Returns the curve attributes to the first entry of the cycles and the curve symbol to 0.
 *
 * @par Levels
 * Any; no level check.
 * @see chnatt, endgrf
 */
KELVOR_API void resatt(void);
/* Curves: n points in user coordinates of the current axis system, drawn
   in the interpolation mode of polcrv; barwth sets the width of its bars. */
/**
 * Draws a curve through n points in the current axis system.
 *
 * The points are joined in the mode of polcrv, with symbols as set by incmrk
 * and marker, and clipped to the axis system.  Each call records a legend
 * entry and moves the attribute cycles on (chncrv, inccrv).  On polar axes
 * x is the radius and y the angle in radians; on Smith charts x + iy is the
 * normalised impedance.  A point with a NaN or infinite value gets no
 * symbol and breaks the line, with or without nancrv.
 *
 * @param xray x values, user coordinates.
 * @param yray y values, user coordinates.
 * @param n number of points (at least 2 when lines are drawn, 1 for symbols only).
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a bad count or a null array; 27 "Non positive
 * values for log scaling" (nothing is drawn); points outside the scaling are
 * warned unless nochek was called; 160 "Bad interpolation method for polar
 * scaling" for a mode other than LINE, BARS, STEM and FBAR on polar axes; 160
 * "NaN Values are not handled for spline interpolation"; 31 "Incorrect number
 * of points for spline interpolation".
 * @see polcrv, incmrk, marker, legend, errbar
 */
KELVOR_API void curve(const double *xray, const double *yray, int n);
/**
 * Sets the width of the bars that curve draws in the modes "BARS" and "FBAR".
 *
 * @param fact positive: a fraction of the distance between the first two
 *        points; 0 or negative: the absolute width |fact|, plot units (degrees on
 *        polar axes); the default is 0.75.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see polcrv, curve
 */
KELVOR_API void barwth(double fact);
/* Splines: spline returns the splmod points (m = points + 1) of the
   interpolating spline through n points; bezier returns m points of the
   Bezier curve of n (2..21) control points. */
/**
 * Sets the order of spline interpolation and the number of points computed.
 *
 * @param ngrad order (degree) of the spline, 2 to 10; the default is 3 (cubic).
 * @param npts number of intervals of the computed curve, 5 to 30000; the default is 200.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a value out of range (neither value is stored).
 * @see spline, polcrv
 */
KELVOR_API void splmod(int ngrad, int npts);
/**
 * Computes the points of an interpolating spline through n points, without drawing.
 *
 * The result holds splmod's number of points plus one: the first data point,
 * the interpolated points and the last data point.  In the mode "PSPL" of
 * polcrv the spline is parametric.
 *
 * @param xray x of the points (increasing, unless the spline is parametric).
 * @param yray y of the points.
 * @param n number of points: at least the order plus 1, and (2 order + 1) n at most 1000.
 * @param xsray receives x of the spline points (room for the number of splmod plus 1).
 * @param ysray receives y of the spline points.
 * @param nspl receives the number of points returned.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 31 "Incorrect number of points for spline interpolation"; 2 "Incorrect
 * parameter" for a null array; 32 "No increasing x coordinates for spline
 * interpolation"; 38 "Singular matrix"; 53 "Not enough memory".
 * @see splmod, bezier, polcrv
 */
KELVOR_API void spline(const double *xray, const double *yray, int n, double *xsray, double *ysray, int *nspl);
/**
 * Computes the points of a Bezier curve over control points.
 *
 * @param xray x of the control points.
 * @param yray y of the control points.
 * @param nray number of control points, 2 to 21.
 * @param xpray receives x of the curve points (first and last are the end control points).
 * @param ypray receives y of the curve points.
 * @param npray number of curve points to compute, 2 to 32000.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Warnings
 * 2 "Incorrect parameter" for a count out of range or a null array.
 * @see spline
 */
KELVOR_API void bezier(const double *xray, const double *yray, int nray, double *xpray, double *ypray, int npray);
/* Legends: the buffer belongs to the caller and holds nlin lines of nmaxln
   characters (at least nlin * nmaxln bytes); legend draws it at position
   nlpos 1..10. */
/**
 * Prepares a legend buffer of nlin lines with nmaxln characters each.
 *
 * The buffer belongs to the caller and must hold nlin x nmaxln bytes; it is
 * cleared.  The legend options that need legini (legopt, legval, legpos,
 * legtbl, legtit, legpat) return to their defaults, and the title to "Legende".
 *
 * @param cbuf the buffer.
 * @param nlin number of lines, 1 to 80.
 * @param nmaxln characters per line, 1 to 256.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a count out of range or a null buffer.
 * @see leglin, legend, legtit, legtyp
 */
KELVOR_API void legini(char *cbuf, int nlin, int nmaxln);
/**
 * Stores the text of one legend line; line i belongs to the i-th curve.
 *
 * @param cbuf the buffer of legini.
 * @param cstr the text (trailing blanks are not counted).
 * @param ilin line number, 1 to the number of lines of legini.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 15 "No call to legini before"; 2 "Incorrect parameter" for a line number out
 * of range or a null argument; 16 "Too long string for legend line" for a text
 * longer than the line.
 * @see legini, legend
 */
KELVOR_API void leglin(char *cbuf, const char *cstr, int ilin);
/**
 * Draws the legend: a sample of each curve's line, symbol or pattern and its text.
 *
 * @param cbuf the buffer of legini.
 * @param nlpos position: 1 to 4 the lower left, lower right, upper right and
 *        upper left corners of the page; 5 to 8 the same corners inside the axis
 *        system; 9 and 10 the left and right edges of the page, centred on the
 *        axis system.  Not used after legpos.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 15 "No call to legini before"; 2 "Incorrect parameter" for a position out of
 * range or a null buffer (nothing is drawn).  The legend is still drawn after
 * 42 "More legend lines than calls to curve", 149 "Undefined legend line" (a
 * line without a legpat entry) and 149 "Undefined legend line by legsel".
 * @see legini, leglin, legpos, legtit, nxlegn
 */
KELVOR_API void legend(const char *cbuf, int nlpos);
/**
 * Returns the width of the legend.
 *
 * @param cbuf the buffer of legini.
 * @return the width in plot units; 0 after a warning.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 15 "No call to legini before"; 2 "Incorrect parameter" for a null buffer.
 * @see nylegn, legend, legpos
 */
KELVOR_API int nxlegn(const char *cbuf);
/**
 * Returns the height of the legend.
 *
 * @param cbuf the buffer of legini.
 * @return the height in plot units; 0 after a warning.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 15 "No call to legini before"; 2 "Incorrect parameter" for a null buffer.
 * @see nxlegn, legend
 */
KELVOR_API int nylegn(const char *cbuf);
/**
 * Sets a background colour for legends.
 *
 * @param nclr colour word, or -1 for no background (the default).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see legend, legclr
 */
KELVOR_API void legbgd(int nclr);
/**
 * Writes each legend text in the colour of its curve.
 *
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see legend, legbgd
 */
KELVOR_API void legclr(void);
/**
 * Lets legend texts hold several lines, split at the line-break character (by default "/").
 *
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see leglin, legend
 */
KELVOR_API void mixleg(void);
/**
 * Sets the sample length, the margins and the line spacing of legends.
 *
 * Each value is a multiple of the character height.
 *
 * @param x1 length of the samples (0 draws none), 0 or more; the default is 4.
 * @param x2 margin around the entries, greater than 0; the default is 0.5.
 * @param x3 spacing of the lines of multi-line texts, greater than 0; the default is 1.
 * @par Levels
 * 1, 2, 3, after legini.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 15 "No call to legini before"; 2 "Incorrect parameter" for a value out of
 * range (none of the three is stored).
 * @see legval, legini
 */
KELVOR_API void legopt(double x1, double x2, double x3);
/**
 * Sets one size of legends, as a multiple of the character height (a negative value is an absolute size in plot units).
 *
 * @param x the value.
 * @param copt "PATT" (sample length, default 4), "MARG" (margin, 0.5), "LINE"
 *        (spacing of sub-lines, 1), "SYMB" (symbol size, 0.8), "HSPA" (gap between
 *        columns, 2) or "DIST" (distance between sample and text, 1).
 * @par Levels
 * 1, 2, 3, after legini.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 15 "No call to legini before"; 2 "Incorrect parameter" for another keyword.
 * @see legopt, legini
 */
KELVOR_API void legval(double x, const char *copt);
/**
 * Fixes the position of the legend's upper left corner; legend then ignores its position number.
 *
 * @param nx x, plot units.
 * @param ny y, plot units.
 * @par Levels
 * 1, 2, 3, after legini.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 15 "No call to legini before".
 * @see legend, nxlegn, nylegn
 */
KELVOR_API void legpos(int nx, int ny);
/**
 * Selects the legend lines that are shown, in their order.
 *
 * @param nray line numbers, each 1 or more.
 * @param n number of lines, 0 to 30; -1 shows all lines again (the default).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for n out of range, a null array or a number below 1
 * (the selection is kept).
 * @see legend
 */
KELVOR_API void legsel(const int *nray, int n);
/**
 * Sets the columns and order of table legends (legtyp "TABL").
 *
 * @param nclm number of columns, 1 or more; the default is 3.
 * @param copt "VERT" (entries fill the columns one after the other, the
 *        default) or "HORI" (entries fill the rows).
 * @par Levels
 * 1, 2, 3, after legini.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 15 "No call to legini before"; 2 "Incorrect parameter" for a column count
 * below 1 or another keyword.
 * @see legtyp, legend
 */
KELVOR_API void legtbl(int nclm, const char *copt);
/**
 * Sets the title of the legend.
 *
 * @param ctitle the title (up to 80 characters are kept); an empty title draws
 *        no title line; legini sets "Legende".
 * @par Levels
 * 1, 2, 3, after legini.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 15 "No call to legini before".
 * @see legini, legend
 */
KELVOR_API void legtit(const char *ctitle);
/**
 * Sets the layout of legends; it must be called before legini.
 *
 * @param copt "VERT" (one column, the default), "HORI" (one row) or "TABL" (a
 *        table, see legtbl).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 182 "legtyp must be called before legini" (nothing changes); 2 "Incorrect
 * parameter" for another keyword.
 * @see legtbl, legini
 */
KELVOR_API void legtyp(const char *copt);
/**
 * Defines the sample of one legend line by hand.
 *
 * After a call only lines defined this way get samples, and curves no longer
 * record legend entries until the next legini.
 *
 * @param ityp line style 0 to 7, or -1 for no line.
 * @param ithk line width of the sample, 1 or more.
 * @param isym symbol number 0 to 23, or -1 for no symbol.
 * @param iclr colour word, or -1 for the current colour.
 * @param ipat shading pattern, or -1 for a line sample instead of a pattern.
 * @param ilin legend line, 1 to 80.
 * @par Levels
 * 1, 2, 3, after legini.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 15 "No call to legini before"; 2 "Incorrect parameter" for a value out of
 * range (each is reported; nothing is stored).
 * @see legini, legend
 */
KELVOR_API void legpat(int ityp, int ithk, int isym, int iclr, int ipat, int ilin);
/* Grids through the labels (nx, ny lines per label step), lines and axes
   through the user origin, and single axes anywhere on the page (it = 1 puts
   labels and name above or to the left; logarithmic forms take exponents). */
/**
 * Draws a grid through the labels of the current axis system.
 *
 * On polar axes the grid is made of circles and radial lines; Smith charts take gridre and gridim instead.
 *
 * @param nx number of grid lines per label step of the x axis (circles per radius step on polar axes).
 * @param ny number of grid lines per label step of the y axis (radial lines per angle step on polar axes).
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a negative number; 35 "Routine does not work for GRAFR" on Smith charts.
 * @see grdpol, gridre, xaxgit, cross
 */
KELVOR_API void grid(int nx, int ny);
/**
 * Draws the line y = 0 of the current axis system when 0 lies inside the y range.
 *
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @see yaxgit, axgit, xcross
 */
KELVOR_API void xaxgit(void);
/**
 * Draws the line x = 0 of the current axis system when 0 lies inside the x range.
 *
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @see xaxgit, axgit, ycross
 */
KELVOR_API void yaxgit(void);
/**
 * Draws an x axis along y = 0 and a y axis along x = 0, with ticks but without labels.
 *
 * Each axis is drawn only when 0 lies inside the range of the other axis.
 *
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @see xcross, ycross, axgit
 */
KELVOR_API void cross(void);
/**
 * Draws an x axis along y = 0, with ticks but without labels, when 0 lies inside the y range.
 *
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @see cross, ycross
 */
KELVOR_API void xcross(void);
/**
 * Draws a y axis along x = 0, with ticks but without labels, when 0 lies inside the x range.
 *
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @see cross, xcross
 */
KELVOR_API void ycross(void);
/**
 * Draws a single linear x axis anywhere on the page, without an axis system.
 *
 * The axis takes the stored label, tick and name settings of the x axis.
 *
 * @param a start of the axis, user values.
 * @param b end of the axis.
 * @param org first label.
 * @param step step between labels.
 * @param nl length of the axis, plot units.
 * @param cstr name of the axis.
 * @param it 0 puts labels and name below the axis, 1 above it.
 * @param nx x of the axis start, plot units.
 * @param ny y of the axis start, plot units.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * Those of graf for one axis (9, 10, 11, 12, 50, 4, 5); nothing is drawn after 9, 10 or 11.
 * @see yaxis, xaxlg, graf
 */
KELVOR_API void xaxis(double a, double b, double org, double step, int nl, const char *cstr, int it, int nx, int ny);
/**
 * Draws a single linear y axis anywhere on the page, without an axis system.
 *
 * @param a start of the axis, user values.
 * @param b end of the axis.
 * @param org first label.
 * @param step step between labels.
 * @param nl length of the axis, plot units.
 * @param cstr name of the axis.
 * @param it 0 puts labels and name to the right of the axis, 1 to the left.
 * @param nx x of the axis start (its lower end), plot units.
 * @param ny y of the axis start, plot units.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * Those of graf for one axis (9, 10, 11, 12, 50, 4, 5); nothing is drawn after 9, 10 or 11.
 * @see xaxis, yaxlg
 */
KELVOR_API void yaxis(double a, double b, double org, double step, int nl, const char *cstr, int it, int nx, int ny);
/**
 * Draws a single logarithmic x axis anywhere on the page, without an axis system.
 *
 * @param a start of the axis, a base-10 exponent.
 * @param b end of the axis, a base-10 exponent.
 * @param org first label, a base-10 exponent.
 * @param step step between labels, in exponents.
 * @param nl length of the axis, plot units.
 * @param cstr name of the axis.
 * @param it 0 puts labels and name below the axis, 1 above it.
 * @param nx x of the axis start, plot units.
 * @param ny y of the axis start, plot units.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * Those of graf for one axis (9, 10, 11, 12, 50, 4, 5); nothing is drawn after 9, 10 or 11.
 * @see xaxis, yaxlg
 */
KELVOR_API void xaxlg(double a, double b, double org, double step, int nl, const char *cstr, int it, int nx, int ny);
/**
 * Draws a single logarithmic y axis anywhere on the page, without an axis system.
 *
 * @param a start of the axis, a base-10 exponent.
 * @param b end of the axis, a base-10 exponent.
 * @param org first label, a base-10 exponent.
 * @param step step between labels, in exponents.
 * @param nl length of the axis, plot units.
 * @param cstr name of the axis.
 * @param it 0 puts labels and name to the right of the axis, 1 to the left.
 * @param nx x of the axis start (its lower end), plot units.
 * @param ny y of the axis start, plot units.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * Those of graf for one axis (9, 10, 11, 12, 50, 4, 5); nothing is drawn after 9, 10 or 11.
 * @see yaxis, xaxlg
 */
KELVOR_API void yaxlg(double a, double b, double org, double step, int nl, const char *cstr, int it, int nx, int ny);
/* User labels 1..100 of label type MYLA, and one more label at the value v
   of the axis "X", "XTOP", "Y", "YLEF", "YRIG" or "Z" (itic 0 no tick,
   1 minor, other values a major tick). */
/**
 * Stores one user label, drawn by axes of label type "MYLA" at the label positions in their order.
 *
 * @param cstr the label text (up to 32 characters are kept).
 * @param n label number, 1 to 100.
 * @param cax the axes: "X", "Y", "Z" or combinations.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for n outside 1 to 100; 6 "Same tick number as in a
 * call before" when label n was set before (it is replaced).
 * @see labels, rgtlab, addlab
 */
KELVOR_API void mylab(const char *cstr, int n, const char *cax);
/**
 * Draws one more label, with an optional tick, at a value of an axis of the current axis system.
 *
 * @param cstr the label text.
 * @param v the axis value, user coordinates.
 * @param itic 0 no tick, 1 a minor tick, other values a major tick.
 * @param cax "X" (lower x axis), "XTOP", "Y" or "YLEF" (left y axis), "YRIG" or "Z" (the colour bar).
 * @par Levels
 * 2, 3; "Z" at level 3 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for another axis word; 101 "Additional labels for graf3d are not supported".
 * @see mylab, labels
 */
KELVOR_API void addlab(const char *cstr, double v, int itic, const char *cax);
/* Polar axis systems: radius xe with its first label and step, first angle
   label and step in degrees; curves take radius and angle (radians). */
/**
 * Opens a polar axis system and draws its axes.
 *
 * The system is a circle in a square of the shorter axis length; curve then
 * takes radius and angle (radians).  It raises the level to 2.
 *
 * @param xe largest radius, user coordinates.
 * @param xorg first radius label.
 * @param xstep step between radius labels.
 * @param yorg first angle label, degrees.
 * @param ystep step between angle labels, degrees.
 * @par Levels
 * 1 only.  Warning 3 at other levels.
 * @par Warnings
 * 132 "Polar axis systems must have linear scaling"; those of graf for the radius and angle scalings.
 * @see polar, polmod, grdpol, ypolar, endgrf
 */
KELVOR_API void grafp(double xe, double xorg, double xstep, double yorg, double ystep);
/**
 * Opens a polar axis system (the same as grafp).
 *
 * @param xe largest radius, user coordinates.
 * @param xorg first radius label.
 * @param xstep step between radius labels.
 * @param yorg first angle label, degrees.
 * @param ystep step between angle labels, degrees.
 * @par Levels
 * 1 only.  Warning 3 at other levels.
 * @par Warnings
 * Those of grafp.
 * @see grafp
 */
KELVOR_API void polar(double xe, double xorg, double xstep, double yorg, double ystep);
/**
 * Draws one more angle axis around the current polar axis system.
 *
 * @param a start of the angle axis, user values.
 * @param b end of the angle axis.
 * @param org first label.
 * @param step step between labels.
 * @param cname name of the axis.
 * @param ndist distance outside the circle, plot units.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * Those of graf for one axis (9, 10, 12, 50).
 * @see grafp, polmod
 */
KELVOR_API void ypolar(double a, double b, double org, double step, const char *cname, int ndist);
/**
 * Draws a polar grid into the current axis system.
 *
 * @param nrad number of circles per radius label step.
 * @param nang number of radial lines.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a negative number.
 * @see grid, grafp
 */
KELVOR_API void grdpol(int nrad, int nang);
/**
 * Sets where the angle 0 of polar axis systems lies and in which direction angles grow.
 *
 * @param cpos "RIGH" (the default), "TOP", "LEFT" or "BOTT".
 * @param cdir "ANTI" (counter-clockwise, the default) or "CLOC".
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (that setting is kept).
 * @see grafp
 */
KELVOR_API void polmod(const char *cpos, const char *cdir);
/* Smith charts: the resistances and reactances that get labels; curves take
   impedances (real, imaginary part). */
/**
 * Opens a Smith chart and draws its axes.
 *
 * The chart is a circle in a square of the shorter axis length; curve then
 * takes impedances (x real, y imaginary part, normalised).  axstyp "ADMI"
 * selects an admittance chart.  It raises the level to 2.
 *
 * @param xray the resistances that get ticks and labels on the real axis, 0 or more.
 * @param nx number of resistances.
 * @param yray the reactances that get ticks and labels on the circle.
 * @param ny number of reactances.
 * @par Levels
 * 1 only.  Warning 3 at other levels.
 * @par Warnings
 * 132 "Axis systems must have linear scaling"; 2 "Incorrect parameter" for a
 * negative resistance or a null array.
 * @see gridre, gridim, getrco, getico, axstyp
 */
KELVOR_API void grafr(const double *xray, int nx, const double *yray, int ny);
/**
 * Draws a grid line of constant resistance into the current Smith chart.
 *
 * @param zre the resistance (real part), 0 or more.
 * @param zimg1 reactance at the start of the line.
 * @param zimg2 reactance at the end of the line.
 * @param n number of points of the line, at least 2.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 35 "No call to GRAFR before"; 2 "Incorrect parameter" for n below 2 or a negative resistance.
 * @see gridim, grafr
 */
KELVOR_API void gridre(double zre, double zimg1, double zimg2, int n);
/**
 * Draws a grid line of constant reactance into the current Smith chart.
 *
 * @param zimg the reactance (imaginary part).
 * @param zre1 resistance at the start of the line, 0 or more.
 * @param zre2 resistance at the end of the line, 0 or more.
 * @param n number of points of the line, at least 2.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 35 "No call to GRAFR before"; 2 "Incorrect parameter" for n below 2 or a negative resistance.
 * @see gridre, grafr
 */
KELVOR_API void gridim(double zimg, double zre1, double zre2, int n);
/**
 * Returns the reflection coefficient of an impedance.
 *
 * @param x real part of the normalised impedance.
 * @param y imaginary part.
 * @param xr receives the real part of the reflection coefficient.
 * @param yi receives the imaginary part.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels (the arguments are not changed).
 * @see getico, grafr
 */
KELVOR_API void getrco(double x, double y, double *xr, double *yi);
/**
 * Returns the impedance of a reflection coefficient.
 *
 * @param xr real part of the reflection coefficient.
 * @param yi imaginary part.
 * @param x receives the real part of the normalised impedance.
 * @param y receives the imaginary part.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels (the arguments are not changed).
 * @see getrco, grafr
 */
KELVOR_API void getico(double xr, double yi, double *x, double *y);
/* Quick plots: a whole plot from one call (on the screen unless metafl chose
   a format); qplscl fixes the scaling of the axes named ("RESET", "XRESET"
   ... return them to automatic scaling). */
/**
 * Fixes the scaling of axes of the quick plots, instead of automatic scaling.
 *
 * @param a start of the axis.
 * @param e end of the axis.
 * @param org first label.
 * @param step step between labels.
 * @param cax the axes: "X", "Y", "Z" or combinations; "XRESET", "YRESET",
 *        "ZRESET" return one axis to automatic scaling and "RESET" all (then the
 *        numbers are not used).
 * @par Levels
 * 0, 1, 2, 3.
 * @see qplot, qplsca, qplbar, qplcon
 */
KELVOR_API void qplscl(double a, double e, double org, double step, const char *cax);
/**
 * Makes a whole plot of one curve in one call.
 *
 * At level 0 the plot is opened (on the screen unless metafl chose a
 * format); axes are scaled automatically unless qplscl fixed them; the title
 * lines of titlin are drawn and the plot is closed with kelfin.
 *
 * @param xray x values.
 * @param yray y values.
 * @param n number of points, at least 1.
 * @par Levels
 * 0 (a plot is opened) or 1 (the plot in progress is used and closed); at
 * levels 2 and 3 the axis system is refused with warning 3.
 * @par Warnings
 * 2 "Incorrect parameter" for n below 1 or a null array; those of graf and curve.
 * @see qplsca, qplcrv, qplscl
 */
KELVOR_API void qplot(const double *xray, const double *yray, int n);
/**
 * Makes a whole scatter plot (symbols only) in one call.
 *
 * @param xray x values.
 * @param yray y values.
 * @param n number of points, at least 1.
 * @par Levels
 * 0 (a plot is opened) or 1 (the plot in progress is used and closed); at
 * levels 2 and 3 the axis system is refused with warning 3.
 * @par Warnings
 * 2 "Incorrect parameter" for n below 1 or a null array; those of graf and curve.
 * @see qplot, marker, qplscl
 */
KELVOR_API void qplsca(const double *xray, const double *yray, int n);
/**
 * Makes a quick plot of several curves, one call per curve.
 *
 * "FIRS" opens the plot and its axis system (scaled from this curve) and draws
 * the first curve; "NEXT" adds a curve; "LAST" adds the last curve and closes
 * the plot with kelfin.
 *
 * @param xray x values.
 * @param yray y values.
 * @param n number of points.
 * @param copt "FIRS", "NEXT" or "LAST".
 * @par Levels
 * "FIRS" at 0 or 1; "NEXT" and "LAST" at 2 or 3 (warning 3 otherwise).
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword, n below 1 or a null array; those of graf and curve.
 * @see qplot, qplscl
 */
KELVOR_API void qplcrv(const double *xray, const double *yray, int n, const char *copt);
/**
 * Makes a whole bar graph in one call: bar i at x = i from 0 to yray[i - 1].
 *
 * @param yray the bar heights.
 * @param n number of bars, at least 1 (at most 100 are drawn).
 * @par Levels
 * 0 (a plot is opened) or 1 (the plot in progress is used and closed); at
 * levels 2 and 3 the axis system is refused with warning 3.
 * @par Warnings
 * 2 "Incorrect parameter" for n below 1 or a null array; 112 "Too many points" above 100 bars.
 * @see bars, qplpie, qplscl
 */
KELVOR_API void qplbar(const double *yray, int n);
/**
 * Makes a whole pie chart in one call.
 *
 * @param xray the data values.
 * @param n number of values, at least 1.
 * @par Levels
 * 0 (a plot is opened) or 1 (the plot in progress is used and closed); at
 * levels 2 and 3 the axis system is refused with warning 3.
 * @par Warnings
 * 2 "Incorrect parameter" for n below 1 or a null array; those of piegrf.
 * @see piegrf, qplbar
 */
KELVOR_API void qplpie(const double *xray, int n);
/* A contour plot of the matrix zmat (nx x ny) with nlev labelled levels from
   its minimum to its maximum (8 when nlev < 1). */
/**
 * Makes a whole contour plot of a matrix in one call.
 *
 * The nlev levels run from the minimum to the maximum of the matrix and are
 * labelled; x runs from 1 to nx and y from 1 to ny.
 *
 * @param zmat the matrix of nx x ny values, laid out as for conmat.
 * @param nx number of matrix points along x.
 * @param ny number of matrix points along y.
 * @param nlev number of contour levels; 8 when nlev is below 1.
 * @par Levels
 * 0 (a plot is opened) or 1 (the plot in progress is used and closed); at
 * levels 2 and 3 the axis system is refused with warning 3.
 * @par Warnings
 * 2 "Incorrect parameter" for nx or ny below 1 or a null matrix; 113 "Bad number of levels" for nlev below 1.
 * @see conmat, qplscl
 */
KELVOR_API void qplcon(const double *zmat, int nx, int ny, int nlev);
/* Error bars, shaded areas between two curves, the regression line and the
   classes of a histogram. */
/**
 * Draws error bars: at each point the curve symbol and a bar from y - e1 to y + e2.
 *
 * After bartyp with another kind than "VERT" the bars are horizontal (from
 * x - e1 to x + e2).  The width of the bar ends follows the symbol size.
 *
 * @param xray x of the points, user coordinates.
 * @param yray y of the points.
 * @param e1ray lower errors (subtracted).
 * @param e2ray upper errors (added).
 * @param n number of points, at least 1.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for n below 1 or a null array; 27 "Non positive values
 * for log scaling" (nothing is drawn); points outside the scaling are warned.
 * @see curve, marker, hsymbl
 */
KELVOR_API void errbar(const double *xray, const double *yray, const double *e1ray, const double *e2ray, int n);
/**
 * Fills the area between two curves with the current shading pattern.
 *
 * The first curve and the second, reversed, make one polygon; it is outlined
 * while area outlines are on.  Each call records a legend entry, and the
 * pattern moves on to the next entry of the pattern cycle.
 *
 * @param x1ray x of the first curve, user coordinates.
 * @param y1ray y of the first curve.
 * @param n1 number of points of the first curve.
 * @param x2ray x of the second curve.
 * @param y2ray y of the second curve.
 * @param n2 number of points of the second curve.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a negative count, no points or a null array; 27
 * "Non positive values for log scaling" (nothing is drawn); 53 "Not enough memory".
 * @see patcyc, shdpat, legend
 */
KELVOR_API void shdcrv(const double *x1ray, const double *y1ray, int n1, const double *x2ray, const double *y2ray,
                       int n2);
/**
 * Computes the regression line of points and may draw it.
 *
 * @param xray x of the points.
 * @param yray y of the points.
 * @param n number of points, at least 2.
 * @param a receives the slope.
 * @param b receives the intercept (y = a x + b).
 * @param r receives the correlation coefficient.
 * @param copt "NONE" (only computes), "ALL" (draws the points as symbols and the
 *        line) or "LINE" (draws the line, from the first to the last x).
 * @par Levels
 * 0, 1, 2, 3 for "NONE"; 2, 3 for "ALL" and "LINE" (warning 3 otherwise).
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword, n below 2, a null array or x
 * values that are all equal.
 * @see curve, errbar
 */
KELVOR_API void linfit(const double *xray, const double *yray, int n, double *a, double *b, double *r,
                       const char *copt);
/**
 * Counts the classes of a histogram: the distinct values of the data and how often each occurs.
 *
 * @param xray the data (values that are not numbers come last, each as a class of its own).
 * @param n number of values, at least 1.
 * @param x receives the distinct values, ascending (room for n values).
 * @param y receives how often each occurs (room for n values).
 * @param m receives the number of classes.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Warnings
 * 2 "Incorrect parameter" for n below 1 or a null array.
 * @see bars, qplbar
 */
KELVOR_API void histog(const double *xray, int n, double *x, double *y, int *m);
/* Bar graphs: bars writes the positions and starts back when barpos asks
   for the label positions or the axis start. */
/**
 * Draws a bar graph into the current axis system: one bar per point from a start to an end value.
 *
 * Bars are upright or lying, flat or 3D (bartyp); several calls form groups
 * (bargrp); each call is one series with its own legend entry, and the
 * shading pattern moves on from series to series.  The first series of an
 * axis system is filled with the current shading pattern (shdpat), which is
 * none by default: its bars are outlines until a pattern is chosen, such as
 * shdpat(16) for solid bars; later series take the next entries of the
 * pattern cycle (patcyc).  The arrays may be overwritten when barpos asks
 * for tick positions or the axis start.
 *
 * @param xray positions of the bars, user coordinates (y values for lying bars).
 * @param y1ray start values of the bars.
 * @param y2ray end values of the bars.
 * @param n number of bars, at least 1.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for n below 1 or a null array; 28 "Number of bars
 * unequal number of main ticks" after barpos "TICK" (the shorter count is
 * drawn); 27 "Non positive values for log scaling" (nothing is drawn).
 * @see bartyp, barwth, bargrp, barpos, barclr, labels, chnbar, shdpat
 */
KELVOR_API void bars(double *xray, double *y1ray, double *y2ray, int n);
/**
 * Draws financial bars (open, high, low, close) into the current axis system.
 *
 * bartyp "TICK" draws a line from low to high with ticks for the open (left)
 * and close (right); "CAND" (the default) draws candlesticks, whose body is
 * filled when the close lies below the open.  barwth sets the width; barclr
 * gives the colours of line, rising body and falling body.
 *
 * @param xray positions, user coordinates.
 * @param y1ray opening values.
 * @param y2ray high values.
 * @param y3ray low values.
 * @param y4ray closing values.
 * @param n number of bars, at least 1.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for n below 1 or a null array.
 * @see bars, bartyp, barclr, barwth
 */
KELVOR_API void fbars(const double *xray, const double *y1ray, const double *y2ray, const double *y3ray,
                      const double *y4ray, int n);
/**
 * Sets the colour of an extra outline drawn round bars.
 *
 * @param nclr colour word, or -1 (the default): no extra outline on flat bars,
 *        the foreground colour on 3D bars.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a value below -1 (the setting is kept).
 * @see barclr, bars
 */
KELVOR_API void barbor(int nclr);
/**
 * Sets the colours of the faces of bars.
 *
 * @param nclr1 front face, or -1 for the current colour (the default).
 * @param nclr2 second face of 3D bars (the side of upright bars, the top of lying bars), or -1.
 * @param nclr3 third face of 3D bars (the end of the bar), or -1.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a value below -1 (none of the three is stored).
 * @see barbor, bars, fbars
 */
KELVOR_API void barclr(int nclr1, int nclr2, int nclr3);
/**
 * Sets how many bar series stand side by side in a group, and the gap between them.
 *
 * @param ngrp number of series per group, 1 to 30; the default is 1.
 * @param gap gap between the bars of a group: positive a fraction of the bar
 *        width, 0 or negative its magnitude in plot units.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for ngrp outside 1 to 30 (the setting is kept).
 * @see bars, barwth
 */
KELVOR_API void bargrp(int ngrp, double gap);
/**
 * Sets whether bars share one reference width or take one per bar.
 *
 * @param cmode "FIXE" (one reference distance for all bars, the default) or
 *        "VARI" (a reference distance per bar).
 * @param ckey "WIDTH".
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another key or mode (the setting is kept).
 * @see barwth, bars
 */
KELVOR_API void barmod(const char *cmode, const char *ckey);
/**
 * Sets the depth and direction of 3D bars.
 *
 * @param xf depth, plot units; a value below 1e-35 (the default -1) takes the bar width.
 * @param xa direction in which the depth recedes, degrees (0 to the right, 90 upwards); the default is 45.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see bartyp, bars
 */
KELVOR_API void baropt(double xf, double xa);
/**
 * Lets bars take the label positions of the axis and start at the axis.
 *
 * @param copt "NONE" (the given positions and starts, the default), "TICK" (the
 *        positions become the label positions), "AXIS" (the starts become the
 *        axis start) or "BOTH".
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the setting is kept).
 * @see bars
 */
KELVOR_API void barpos(const char *copt);
/**
 * Sets the kind of bars, or the style of financial bars.
 *
 * @param ctyp "VERT" (upright, the default), "HORI" (lying), "3DVE" or "3DHO" (3D
 *        forms); for fbars "TICK" or "CAND" (candlesticks, the default).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the setting is kept).
 * @see bars, fbars, baropt
 */
KELVOR_API void bartyp(const char *ctyp);
/**
 * Selects what changes from bar to bar within one call of bars.
 *
 * Bar i takes entry i of the colour or pattern cycle (clrcyc, patcyc).
 *
 * @param copt "NONE" (the default), "COLO", "PATT" or "BOTH".
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the setting is kept).
 * @see bars, clrcyc, patcyc
 */
KELVOR_API void chnbar(const char *copt);
/* Pie charts: cbuf is a legend buffer (legini, leglin) holding nlin text
   lines per segment.  piecbk registers a routine called for every segment
   with its number, value and percentage, then the addresses of its radius,
   offset, offset direction (degrees), label shifts and the draw and label
   flags (int, double, double, int *, int *, double *, int *, int *, int *,
   int *), which it may change. */
/**
 * Draws a pie chart of n values, with labels and legend texts.
 *
 * The pie fills a hidden axis system on the current axis geometry; segments
 * take the colour and pattern cycles as chnpie says.  Negative values are
 * drawn by magnitude, moved out of the pie.  The level becomes 2 (close with endgrf).
 *
 * @param cbuf a legend buffer of legini and leglin: its lines are the texts of the segments' labels.
 * @param nlin number of buffer lines per segment (0 for no texts).
 * @param xray the data values.
 * @param n number of values, at least 1.
 * @par Levels
 * 1 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for n below 1 or a null array; 29 "Sum of data is zero".
 * @see pietyp, chnpie, pieclr, labels, pielab, piecbk
 */
KELVOR_API void piegrf(const char *cbuf, int nlin, const double *xray, int n);
/**
 * Selects what changes from segment to segment of pie charts.
 *
 * Segment i takes entry i of the colour or pattern cycle (clrcyc, patcyc).
 * With "COLO" and "BOTH" the colour cycle colours the segments in place of
 * the colours of pieclr; with "NONE" and "COLO" every segment is filled with
 * the current shading pattern (shdpat; none by default, so the segments are
 * outlines).
 *
 * @param copt "NONE", "COLO", "PATT" (the default) or "BOTH".
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the setting is kept).
 * @see piegrf, pieclr
 */
KELVOR_API void chnpie(const char *copt);
/**
 * Sets the colour of the outlines of pie segments.
 *
 * @param nclr colour word, or -1 for no separate outline colour (the default).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a value below -1 (the setting is kept).
 * @see pieclr, piegrf
 */
KELVOR_API void piebor(int nclr);
/**
 * Registers a routine that piegrf calls for every segment before drawing it.
 *
 * The routine receives the segment number, its value and percentage (read
 * only), then the radius and offset (plot units), the offset direction
 * (degrees), the shifts of the label box (plot units) and the flags for drawing
 * the segment and its label (1 draw, 0 not); it may change the last seven.
 *
 * @param routine the routine.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @see piegrf
 */
KELVOR_API void piecbk(void (*routine)(int iseg, double xdat, double xper, int *nrad, int *noff, double *angle,
                                       int *nvx, int *nvy, int *idrw, int *iann));
/**
 * Sets colours of pie segments and of the walls of 3D pies.
 *
 * The segment colours apply while chnpie is "NONE" or "PATT" (the default);
 * with "COLO" or "BOTH" the colour cycle wins.  The wall colours apply under
 * every chnpie setting.  A segment colour of -1 keeps the colour current at
 * piegrf, a wall colour of -1 takes the segment's colour.
 *
 * @param nc1ray colours of the segments, -1 or more (-1: none).
 * @param nc2ray colours of the walls of 3D pies, -1 or more.
 * @param n number of colours, 0 to 30 (0 returns to the cycle).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for n out of range, a null array or a colour below -1.
 * @see chnpie, piebor
 */
KELVOR_API void pieclr(const int *nc1ray, const int *nc2ray, int n);
/**
 * Moves all pie segments out from the centre (by 8 % of the radius).
 *
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see piegrf, piecbk
 */
KELVOR_API void pieexp(void);
/**
 * Sets a text written before or after the numbers of pie labels.
 *
 * @param cstr the text (up to 20 characters are kept).
 * @param copt "LEFT" (before the number) or "RIGH" (after it).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword.
 * @see labels, piegrf
 */
KELVOR_API void pielab(const char *cstr, const char *copt);
/**
 * Sets the thickness and viewing angle of 3D pies.
 *
 * @param xf thickness as a fraction of the radius, greater than 0; the default is 0.2.
 * @param xa viewing angle, degrees, greater than 0 and at most 90; the default is 45.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a value out of range (each value is checked and stored on its own).
 * @see pietyp, piegrf
 */
KELVOR_API void pieopt(double xf, double xa);
/**
 * Rotates pie charts.
 *
 * @param xrot angle, degrees; the default is 0.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see piegrf
 */
KELVOR_API void pierot(double xrot);
/**
 * Selects flat or 3D pie charts.
 *
 * @param copt "2D" (the default) or "3D".
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the setting is kept).
 * @see pieopt, piegrf
 */
KELVOR_API void pietyp(const char *copt);
/**
 * Sets a distance used by pie labels.
 *
 * @param x the value: for "GAP" plot units (the default 20); for "DIST" a
 *        factor greater than 0 (the default 1).
 * @param copt "GAP" (gap between the pie and outside labels) or "DIST" (the label distance factor).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword or a "DIST" value not above 0.
 * @see labpos, piegrf
 */
KELVOR_API void pieval(double x, const char *copt);
/**
 * Sets the lines from pie segments to their outside labels.
 *
 * @param ivec arrow code 0 to 9999 as for vector; the default is 2301.
 * @param copt "BROK" (a broken line, the default), "STRA" (a straight line) or "NONE".
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a code out of range or another keyword (each is
 * checked and stored on its own).
 * @see labpos, vector, piegrf
 */
KELVOR_API void pievec(int ivec, const char *copt);
/* [section: axis systems] */

/** @} */

/** @defgroup axes3d 3D axis systems: view, coordinates, axes, surfaces and lighting
 * graf3d opens a 3D axis system whose box spans -length/2 .. +length/2 on
 * each axis (box coordinates, axis3d); the view setters take effect at the
 * next graf3d.  abs3pt and the *abs routines take box points, the *rel and
 * *pos routines user points; plot coordinates exclude the origin shift.
 * @{ */
/**
 * Opens a 3D axis system and draws its three axes.
 *
 * The axis box spans -l/2 to +l/2 of the axis3d lengths l in box
 * coordinates; the view point, focus and light positions set before are
 * converted for it, and the view matrix is built.  Axes are scaled as by
 * graf (setscl and axsscl apply); labl3d chooses how the axes are drawn.
 * Afterwards the level is 3.
 *
 * @param xa, xe the lower and upper end of the x axis (exponents on a logarithmic axis).
 * @param xorg the first x label.
 * @param xstep the step between x labels.
 * @param ya, ye the lower and upper end of the y axis.
 * @param yorg the first y label.
 * @param ystep the step between y labels.
 * @param za, ze the lower and upper end of the z axis.
 * @param zorg the first z label.
 * @param zstep the step between z labels.
 * @par Levels
 * 1 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 for an infinite or NaN value, or a step that gives more than ten times as
 * many labels as the page has plot units; 10 "Begin and end of scaling are
 * equal"; 9 "Step equal zero" (no axis system is opened in these cases);
 * 12 "Startlabel out of scaling" and 50 "Incorrect sign for step" are only
 * reported.  33 "Incorrect viewpoint" for a view point inside the box (the
 * default view point is used).
 * @see axis3d, view3d, box3d, grid3d, labl3d, grfini
 */
KELVOR_API void graf3d(double xa, double xe, double xorg, double xstep, double ya, double ye, double yorg,
                       double ystep, double za, double ze, double zorg, double zstep);
/**
 * Opens a plane of the axis box into which the 2D routines draw.
 *
 * Until grffin, 2D output (axis systems, curves, text) is mapped into the
 * plane through the three points and projected with the box; the level
 * is 1 meanwhile, so that graf may be called.
 *
 * @param x1, y1, z1 the first corner of the plane, in box coordinates (the 2D origin).
 * @param x2, y2, z2 the second corner (the end of the 2D x direction).
 * @param x3, y3, z3 the third corner (the end of the 2D y direction from the second).
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @par Warnings
 * 35 "Confusion of graf3d and graf3" outside a graf3d axis system.
 * @see grffin, graf3d
 */
KELVOR_API void grfini(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3,
                       double z3);
/**
 * Closes the plane opened by grfini and returns to the 3D axis system (level 3).
 *
 * @par Levels
 * 1, 2, 3.  Warning 3 at level 0.
 * @par Warnings
 * 34 "No call to grfini before" when no plane is open.
 * @see grfini
 */
KELVOR_API void grffin(void);
/**
 * Sets the view point of the next 3D axis system.
 *
 * The default view point is (2 lx, -2.5 ly, 2 lz) in box coordinates for
 * the axis3d lengths lx, ly, lz.  A view point inside the box is refused at
 * graf3d with warning 33 and the default taken.
 *
 * @param x, y, z the view point: box coordinates ("ABS"), user coordinates
 *        ("USER"), or the angle in the xy plane from the y axis towards x, the
 *        elevation above the xy plane (degrees) and the distance from the box
 *        centre ("ANGL").
 * @param cvw "ABS", "USER" or "ANGL".
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the setting is kept).
 * @see vfoc3d, vup3d, vang3d, graf3d
 */
KELVOR_API void view3d(double x, double y, double z, const char *cvw);
/**
 * Sets the point the view of the next 3D axis system is directed at.
 *
 * The default focus is the centre of the box.
 *
 * @param x, y, z the focus point, in box coordinates ("ABS") or user coordinates ("USER").
 * @param cfoc "ABS" or "USER".
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the setting is kept).
 * @see view3d, vup3d
 */
KELVOR_API void vfoc3d(double x, double y, double z, const char *cfoc);
/**
 * Turns the view of the next 3D axis system about the line of sight.
 *
 * @param a the angle in degrees; default 0 (the z axis upwards).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see view3d, vfoc3d
 */
KELVOR_API void vup3d(double a);
/**
 * Sets the opening angle of the view cone of the next 3D axis system.
 *
 * A smaller angle enlarges the projected box.
 *
 * @param a the angle in degrees, between 0 and 180 (exclusive); default
 *        about 28.07 (twice atan(0.25)).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for an angle outside the range (the angle is kept).
 * @see view3d, vclp3d, vscl3d
 */
KELVOR_API void vang3d(double a);
/**
 * Sets the front and back clipping planes of the next 3D axis system.
 *
 * The planes are used by clip3d("EYE").
 *
 * @param xfront the distance of the front plane from the view point, in box
 *        units; above 0; default 1.
 * @param xback the distance of the back plane; 0 or less: no back plane (the
 *        default); else beyond the front plane.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for xfront not above 0 (the front plane is kept)
 * or for a back plane not beyond the front plane (the back plane is kept).
 * @see clip3d, vang3d
 */
KELVOR_API void vclp3d(double xfront, double xback);
/**
 * Sets the scale of the orthographic projection.
 *
 * @param s the factor, above 0; larger values draw the box smaller; default 1.
 * @par Levels
 * 1, 2, 3.  Warning 3 at level 0.
 * @par Warnings
 * 2 "Incorrect parameter" for s not above 0 (the factor is kept).
 * @see proj3d, vang3d
 */
KELVOR_API void vscl3d(double s);
/**
 * Chooses the projection of the next 3D axis system.
 *
 * @param cproj "PERS" (perspective, the default) or "ORTH" (orthographic, scaled by vscl3d).
 * @par Levels
 * 1 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the projection is kept).
 * @see vscl3d, vang3d, graf3d
 */
KELVOR_API void proj3d(const char *cproj);
/**
 * Chooses how 3D lines and faces are clipped.
 *
 * @param cmode "WORL" (at the axis box, the default), "EYE" (at the view
 *        volume and the vclp3d planes) or "NONE".
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the mode is kept).
 * @see vclp3d, graf3d
 */
KELVOR_API void clip3d(const char *cmode);
/**
 * Sets the lengths of the axis box of the next 3D axis system.
 *
 * @param x, y, z the lengths along x, y and z in box units, each above 0; default 2, 2, 2.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a length not above 0 (the lengths are kept).
 * @see graf3d, ax3len, view3d
 */
KELVOR_API void axis3d(double x, double y, double z);
/**
 * Sets the lengths of the three axes of the next 3D axis system on the page.
 *
 * nx and ny are set as by axslen; they give the area into which the box is
 * projected.  nz is also the length of the colour bar of graf3 (by default
 * two thirds of the page height, whatever axslen gives the y axis).
 *
 * @param nx the x axis length in plot units, 2 or more.
 * @param ny the y axis length in plot units, 2 or more.
 * @param nz the z axis length in plot units, 2 up to the larger page side.
 * @par Levels
 * 1 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a length out of range (the lengths are kept).
 * @see axslen, axis3d, graf3d
 */
KELVOR_API void ax3len(int nx, int ny, int nz);
/**
 * Converts a point in box coordinates to plot coordinates.
 *
 * @param x, y, z the box point.
 * @param xp receives the plot x coordinate (not rounded).
 * @param yp receives the plot y coordinate.
 * @par Levels
 * Any; no level check.  Before any routine has been called both results are 0.
 * @see rel3pt, pos3pt, x3dabs, y3dabs
 */
KELVOR_API void abs3pt(double x, double y, double z, double *xp, double *yp);
/**
 * Converts a point in user coordinates of the 3D axis system to plot coordinates.
 *
 * The object transformation (tr3rot, tr3scl, tr3shf, tr3axs) applies.
 *
 * @param x, y, z the user point.
 * @param xp receives the plot x coordinate.
 * @param yp receives the plot y coordinate.
 * @par Levels
 * 3 only.  Warning 3 at other levels (the results are not changed).
 * @see abs3pt, pos3pt, x3drel, y3drel
 */
KELVOR_API void rel3pt(double x, double y, double z, double *xp, double *yp);
/**
 * Converts a point in user coordinates of the 3D axis system to box coordinates.
 *
 * @param x, y, z the user point.
 * @param xb receives the box x coordinate.
 * @param yb receives the box y coordinate.
 * @param zb receives the box z coordinate.
 * @par Levels
 * 3 only.  Warning 3 at other levels (the results are not changed).
 * @see rel3pt, x3dpos, y3dpos, z3dpos
 */
KELVOR_API void pos3pt(double x, double y, double z, double *xb, double *yb, double *zb);
/**
 * Returns the plot x coordinate of a point in box coordinates.
 *
 * @param x, y, z the box point.
 * @return the plot x coordinate; 0 at a wrong level.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @see y3dabs, abs3pt, x3drel
 */
KELVOR_API double x3dabs(double x, double y, double z);
/**
 * Returns the plot y coordinate of a point in box coordinates.
 *
 * @param x, y, z the box point.
 * @return the plot y coordinate; 0 at a wrong level.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @see x3dabs, abs3pt, y3drel
 */
KELVOR_API double y3dabs(double x, double y, double z);
/**
 * Returns the plot x coordinate of a point in user coordinates.
 *
 * @param x, y, z the user point.
 * @return the plot x coordinate; 0 at a wrong level.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @see y3drel, rel3pt, x3dabs
 */
KELVOR_API double x3drel(double x, double y, double z);
/**
 * Returns the plot y coordinate of a point in user coordinates.
 *
 * @param x, y, z the user point.
 * @return the plot y coordinate; 0 at a wrong level.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @see x3drel, rel3pt, y3dabs
 */
KELVOR_API double y3drel(double x, double y, double z);
/**
 * Returns the box x coordinate of a point in user coordinates.
 *
 * @param x, y, z the user point.
 * @return the box x coordinate; 0 at a wrong level.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @see y3dpos, z3dpos, pos3pt
 */
KELVOR_API double x3dpos(double x, double y, double z);
/**
 * Returns the box y coordinate of a point in user coordinates.
 *
 * @param x, y, z the user point.
 * @return the box y coordinate; 0 at a wrong level.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @see x3dpos, z3dpos, pos3pt
 */
KELVOR_API double y3dpos(double x, double y, double z);
/**
 * Returns the box z coordinate of a point in user coordinates.
 *
 * @param x, y, z the user point.
 * @return the box z coordinate; 0 at a wrong level.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @see x3dpos, y3dpos, pos3pt
 */
KELVOR_API double z3dpos(double x, double y, double z);
/**
 * Draws the twelve edges of the axis box in the current colour.
 *
 * The object transformation does not apply to the box.
 *
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @par Warnings
 * 35 "Confusion of graf3d and graf3" outside a graf3d axis system.
 * @see grid3d, graf3d
 */
KELVOR_API void box3d(void);
/**
 * Draws grid lines on the bottom face and the two back faces of the axis box.
 *
 * Each face is gridded as grid does it in a 2D axis system with the box
 * scaling of its two axes.
 *
 * @param igrid the number of grid lines per label step in the first direction of each face; 0 or more.
 * @param jgrid the same for the second direction.
 * @param copt "ALL" (the three faces), "BACK" (the two back faces, seen from
 *        the view point) or "BOTT" (the bottom face).
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @par Warnings
 * 35 "Confusion of graf3d and graf3" outside a graf3d axis system; 2
 * "Incorrect parameter" for another keyword (taken as "ALL") or a negative
 * count (taken as 0).
 * @see box3d, grid, graf3d
 */
KELVOR_API void grid3d(int igrid, int jgrid, const char *copt);
/**
 * Chooses how graf3d draws its axes.
 *
 * @param copt "STAN" (the default: each axis with its labels and name laid
 *        into a box face and projected with it), or an axis projected onto
 *        the page with labels horizontal ("HORI"), parallel to the axis
 *        ("PARA") or parallel to the other axis of the face ("OTHE").
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the style is kept).
 * @see graf3d, flab3d
 */
KELVOR_API void labl3d(const char *copt);
/**
 * Makes the axes of graf3d keep the end-label setting of axends.
 *
 * Without it, each axis laid into a box face suppresses end labels as
 * its position at the box requires.  kelini resets this.
 *
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see labl3d, axends, graf3d
 */
KELVOR_API void flab3d(void);
/**
 * Sets fixed colours for the upper and lower side of surfaces.
 *
 * Shaded surfaces use them while lighting is off, in place of the colours
 * of the z scale; the line surfaces (surfce, surfun, surmat) draw each side
 * in its colour.
 *
 * @param ictop the colour of the upper side: a colour word, or -1 (not fixed).
 * @param icbot the colour of the lower side: a colour word, or -1 (not fixed).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a value below -1 (the colours are kept).
 * @see survis, mshclr, surshd, surfce
 */
KELVOR_API void surclr(int ictop, int icbot);
/**
 * Chooses whether surfaces and faces are drawn with a mesh.
 *
 * @param copt "OFF" (filled faces only, the default), "ON" (filled faces
 *        with their outlines), "ONLY" (outlines only, the faces filled with
 *        the background), "LINE" (the edges only) or "POIN" (the vertices
 *        only).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the mode is kept).
 * @see mshclr, surclr, shdmod
 */
KELVOR_API void surmsh(const char *copt);
/**
 * Chooses the grid lines surfce draws.
 *
 * @param copt "BOTH" (lines in x and y direction, the default), "XISO"
 *        (the lines in x direction only) or "YISO" (in y direction only).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the option is kept).
 * @see surfce, surmat
 */
KELVOR_API void suropt(const char *copt);
/**
 * Sets the x and y range over which surfun, surmat and conmat lay their grid.
 *
 * Without it, the range is that of the axis scaling.  kelini switches the
 * range off again.
 *
 * @param xa, xe the x range, in user coordinates.
 * @param ya, ye the y range, in user coordinates.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 10 "Begin and end of scaling are equal" when xa equals xe or ya equals ye
 * (nothing is stored).
 * @see surfun, surmat, conmat
 */
KELVOR_API void sursze(double xa, double xe, double ya, double ye);
/**
 * Chooses which sides of shaded surfaces are drawn.
 *
 * @param copt "AUTO" (the default: the side that faces the viewer), "TOP"
 *        (the upper side only), "BOTT" (the lower side only, with the back
 *        material) or "BOTH".
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the option is kept).
 * @see surclr, setfce, shdmod
 */
KELVOR_API void survis(const char *copt);
/**
 * Sets the colour of the mesh lines of surfaces and faces.
 *
 * It applies to the face chosen by setfce (the front, the back or both).
 *
 * @param ic a colour word, or -1 (the current colour, the default).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a value below -1 (the colour is kept).
 * @see surmsh, setfce
 */
KELVOR_API void mshclr(int ic);
/**
 * Switches lighting on or off for surfaces, faces and solids.
 *
 * With lighting on, face colours come from the light sources and the
 * material; with it off (the default), from the z scale or the current colour.
 *
 * @param copt "ON" or "OFF".
 * @par Levels
 * 1, 2, 3.  Warning 3 at level 0.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the setting is kept).
 * @see litmod, litpos, litopt, matopt
 */
KELVOR_API void light(const char *copt);
/**
 * Switches one light source on or off.
 *
 * @param id the light, 1 to 8; only light 1 is on by default.
 * @param copt "ON" or "OFF".
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for an id out of range or another keyword (the setting is kept).
 * @see light, litpos, litopt
 */
KELVOR_API void litmod(int id, const char *copt);
/**
 * Sets the position of a light source.
 *
 * In an open graf3d system a position in user coordinates or angles is
 * converted at once; the next graf3d converts it again for its own scaling.
 *
 * @param id the light, 1 to 8.
 * @param x, y, z the position: box coordinates ("ABS"; default 4, -5, 4),
 *        user coordinates ("USER"), or the angle in the xy plane, the
 *        elevation in degrees and the distance, as for view3d ("ANGL").
 * @param copt "ABS", "USER" or "ANGL".
 * @par Levels
 * 1, 2, 3.  Warning 3 at level 0.
 * @par Warnings
 * 2 "Incorrect parameter" for an id out of range or another keyword (the position is kept).
 * @see litmod, litopt, view3d
 */
KELVOR_API void litpos(int id, double x, double y, double z, const char *copt);
/**
 * Sets one intensity or attenuation term of a light source.
 *
 * @param id the light, 1 to 8.
 * @param x the value, 0 or more; for "AMBI", "DIFF" and "SPEC" it is set for
 *        red, green and blue alike.
 * @param copt "AMBI" (ambient intensity, default 0), "DIFF" (diffuse,
 *        default 1), "SPEC" (specular, default 1), or the attenuation
 *        terms "CONS" (constant, default 1), "LINE" (linear, default 0) and
 *        "QUAD" (quadratic, default 0).
 * @par Levels
 * 1, 2, 3.  Warning 3 at level 0.
 * @par Warnings
 * 2 "Incorrect parameter" for an id out of range or another keyword; 1
 * "Negative parameter" for x below 0 (the value is kept).
 * @see litop3, litpos, matopt
 */
KELVOR_API void litopt(int id, double x, const char *copt);
/**
 * Sets the colour of one intensity term of a light source.
 *
 * @param id the light, 1 to 8.
 * @param r, g, b the red, green and blue intensity, each 0 or more.
 * @param copt "AMBI", "DIFF" or "SPEC".
 * @par Levels
 * 1, 2, 3.  Warning 3 at level 0.
 * @par Warnings
 * 2 "Incorrect parameter" for an id out of range or another keyword; 1
 * "Negative parameter" for a negative part (the colour is kept).
 * @see litopt, matop3
 */
KELVOR_API void litop3(int id, double r, double g, double b, const char *copt);
/**
 * Sets a reflection term or the specular exponent of the material.
 *
 * "AMBI", "DIFF" and "SPEC" change the front material whatever setfce
 * chose; "EXPO" changes the faces setfce chose.
 *
 * @param x the value, 0 or more, set for red, green and blue alike.
 * @param copt "AMBI" (ambient reflection, default 0.2), "DIFF" (diffuse,
 *        default 0.8), "SPEC" (specular, default 0) or "EXPO" (the specular
 *        exponent, default 0).
 * @par Levels
 * 1, 2, 3.  Warning 3 at level 0.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword; 1 "Negative parameter" for x
 * below 0 (the value is kept).
 * @see matop3, setfce, litopt
 */
KELVOR_API void matopt(double x, const char *copt);
/**
 * Sets the colour of one reflection term of the material.
 *
 * It changes the front material, the back material or both, as setfce chose.
 *
 * @param r, g, b the red, green and blue reflection, each 0 or more.
 * @param copt "AMBI", "DIFF" or "SPEC".
 * @par Levels
 * 1, 2, 3.  Warning 3 at level 0.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword; 1 "Negative parameter" for a
 * negative part (the colour is kept).
 * @see matopt, setfce, litop3
 */
KELVOR_API void matop3(double r, double g, double b, const char *copt);
/**
 * Returns the lit colour of a point with a given normal.
 *
 * @param x, y, z the point, in box coordinates.
 * @param xn, yn, zn the normal at the point.
 * @return an explicit colour word of the lighting model, or the current
 *         colour while lighting is off; 0 at a wrong level.
 * @par Levels
 * 1, 2, 3.  Warning 3 at level 0.
 * @see light, litpos, matopt
 */
KELVOR_API int getlit(double x, double y, double z, double xn, double yn, double zn);
/** @} */

/** @defgroup surfaces Shaded surfaces, triangulated and parametric surfaces, vertex lists
 * Shaded surfaces coloured by z (surshc: by the matrix zc), flat or smooth
 * (shdmod), lit or not (light), with hidden surfaces removed; zmat[i * m + j]
 * is the value at (x[i], y[j]).  surtri takes triangles of 1-based point
 * numbers, surfcp the function f(t, u, component) (component 1 x, 2 y, 3 z)
 * sampled from tmin to tmax and umin to umax.  The vertex lists take the
 * kinds TRIA, TSTR, POLY, QUAD, QSTR (faces), POIN, LINE, CURV, PLIN.
 * @{ */
/**
 * Draws a shaded surface of a function on a rectangular grid.
 *
 * Each grid cell becomes a face coloured from the z scale (the z axis of
 * graf3d, or zscale), flat or smooth as shdmod "SURF" sets, lit when light
 * is on, sides as survis sets.  Hidden faces are removed by a z-buffer
 * (smooth shading) or by depth sorting, opened for the call when none is
 * open.  A grid point with a NaN or infinite value is a hole: the faces
 * round it are left out.
 *
 * @param x the n x coordinates of the grid, user coordinates.
 * @param n the number of x coordinates, 2 or more.
 * @param y the m y coordinates of the grid.
 * @param m the number of y coordinates, 2 or more.
 * @param zmat the n * m values, zmat[i * m + j] at (x[i], y[j]).
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for n or m below 2; 35 "Confusion of graf3d and
 * graf3" outside a graf3d axis system; 40 "File format and output device are
 * incompatible" for smooth shading on a format that cannot shade smoothly.
 * @see surshc, surmsh, survis, shdmod, light, zscale
 */
KELVOR_API void surshd(const double *x, int n, const double *y, int m, const double *zmat);
/**
 * Draws a shaded surface whose colours come from a second matrix.
 *
 * As surshd, but the faces are coloured by zcol on the z scale (zscale,
 * else the range of the finite values of zcol).  A point whose z or colour
 * value is NaN or infinite is a hole.
 *
 * @param x the n x coordinates of the grid, user coordinates.
 * @param n the number of x coordinates, 2 or more.
 * @param y the m y coordinates of the grid.
 * @param m the number of y coordinates, 2 or more.
 * @param zmat the n * m heights, zmat[i * m + j] at (x[i], y[j]).
 * @param zcol the n * m colour values, laid out as zmat; NULL draws nothing.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @par Warnings
 * As surshd.
 * @see surshd, zscale
 */
KELVOR_API void surshc(const double *x, int n, const double *y, int m, const double *zmat, const double *zcol);
/**
 * Draws a shaded surface of triangles.
 *
 * The triangles are shaded as the cells of surshd (flat or smooth,
 * lit or not, hidden faces removed).  A triangle with a point whose
 * coordinate is NaN or infinite is left out, a hole in the surface.
 *
 * @param x the x coordinates of the n points, user coordinates.
 * @param y the y coordinates of the points.
 * @param z the z coordinates of the points.
 * @param n the number of points.
 * @param i1ray the first corner of each triangle: a point number 1 to n.
 * @param i2ray the second corner of each triangle.
 * @param i3ray the third corner of each triangle.
 * @param ntri the number of triangles.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" once per call for a point number out of range
 * (that triangle is left out); 35 and 40 as for surshd.
 * @see triang, surshd, crvtri, contri
 */
KELVOR_API void surtri(const double *x, const double *y, const double *z, int n, const int *i1ray,
                       const int *i2ray, const int *i3ray, int ntri);
/**
 * Draws a shaded parametric surface.
 *
 * The surface point at the parameters (t, u) is (f(t, u, 1), f(t, u, 2),
 * f(t, u, 3)) in user coordinates; the normals for lighting come from the
 * derivatives of f.  A face with a corner where f gives NaN or an infinity
 * (or, lit, has no finite derivative) is left out, a hole in the surface.
 *
 * @param f the function, giving the x (component 1), y (2) or z (3) coordinate.
 * @param tmin, tmax the range of t.
 * @param tstep the step of t, not 0.
 * @param umin, umax the range of u.
 * @param ustep the step of u, not 0.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a step of 0 or a bound or step that is not
 * finite (nothing is drawn), and once per call after faces were left out
 * for a value of f that is not finite; 35 and 40 as for surshd.
 * @see surshd, surtri
 */
KELVOR_API void surfcp(double (*f)(double t, double u, int component), double tmin, double tmax, double tstep,
                       double umin, double umax, double ustep);
/**
 * Draws 3D faces, lines or points given by a list of vertices.
 *
 * Faces are coloured with the current colour, or lit when light is on;
 * they are drawn as survis, surmsh and shdmod set.
 *
 * @param x the x coordinates of the n vertices, user coordinates.
 * @param y the y coordinates of the vertices.
 * @param z the z coordinates of the vertices.
 * @param n the number of vertices.
 * @param copt the kind: "TRIA" (triangles of three vertices each), "TSTR"
 *        (a triangle strip), "POLY" (a polygon, as a fan of triangles from the
 *        first vertex), "QUAD" (quadrilaterals of four vertices), "QSTR" (a
 *        strip of quadrilaterals), "POIN" (points), "LINE" (segments of two
 *        vertices each), "CURV" (an open line) or "PLIN" (a closed line).
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for another kind; 35 "Confusion of graf3d and
 * graf3" outside a graf3d axis system; 40 for smooth shading on a format that
 * cannot shade smoothly, 115 "No initialization of z-buffer" for smooth
 * shading without zbfini or image mode.
 * @see vtxc3d, vtxn3d, tria3d, zbfini
 */
KELVOR_API void vtx3d(const double *x, const double *y, const double *z, int n, const char *copt);
/**
 * Draws 3D faces, lines or points given by a list of vertices with a colour each.
 *
 * The listed colours are not lit; a flat face takes the mean of its
 * corners' colours, a smooth one (shdmod "SMOOTH" with a z-buffer)
 * interpolates them.
 *
 * @param x the x coordinates of the n vertices, user coordinates.
 * @param y the y coordinates of the vertices.
 * @param z the z coordinates of the vertices.
 * @param ic the colour word of each vertex.
 * @param n the number of vertices.
 * @param copt the kind, as for vtx3d.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @par Warnings
 * As vtx3d.
 * @see vtx3d, vtxn3d
 */
KELVOR_API void vtxc3d(const double *x, const double *y, const double *z, const int *ic, int n, const char *copt);
/**
 * Draws 3D faces, lines or points given by a list of vertices with a normal each.
 *
 * With lighting on, each vertex is lit with its own normal.
 *
 * @param x the x coordinates of the n vertices, user coordinates.
 * @param y the y coordinates of the vertices.
 * @param z the z coordinates of the vertices.
 * @param xn the x component of the normal at each vertex.
 * @param yn the y component of each normal.
 * @param zn the z component of each normal.
 * @param n the number of vertices.
 * @param copt the kind, as for vtx3d.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @par Warnings
 * As vtx3d.
 * @see vtx3d, vtxc3d, light
 */
KELVOR_API void vtxn3d(const double *x, const double *y, const double *z, const double *xn, const double *yn,
                       const double *zn, int n, const char *copt);
/* [section: 3D axis systems] */

/** @} */

/** @defgroup objects3d 3D objects: solids, the object transformation, 3D curves and bars
 * Solids in user coordinates of the current 3D axis system; radii, widths
 * and side lengths scale with the x axis, heights with the z axis.  They are
 * lit and shaded like the surfaces (light, surmsh, survis, shdmod) and turned
 * about their own centres by rot3d.
 * @{ */
/**
 * Draws a sphere.
 *
 * @param x, y, z the centre, user coordinates.
 * @param r the radius, in user units of the x axis.
 * @param m the number of steps in longitude, 1 or more.
 * @param n the number of steps in latitude, 1 or more.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for m or n below 1; 35 "Confusion of graf3d and
 * graf3" outside a graf3d axis system; 40 for smooth shading on a format
 * that cannot shade smoothly; 115 "No initialization of z-buffer" for
 * smooth shading without zbfini or image mode.
 * @see cyli3d, cone3d, symb3d, rot3d
 */
KELVOR_API void sphe3d(double x, double y, double z, double r, int m, int n);
/**
 * Draws a cone or a truncated cone standing on its base.
 *
 * The cone rises from the base circle to its tip at the larger of h1 and
 * h2; it is cut off at the smaller height (equal heights: a full cone).
 *
 * @param x, y, z the centre of the base, user coordinates.
 * @param r the radius of the base, in user units of the x axis.
 * @param h1, h2 the heights, in user units of the z axis.
 * @param m the number of steps around the cone, 1 or more.
 * @param n the number of steps along its height, 1 or more.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @par Warnings
 * As sphe3d.
 * @see cyli3d, pike3d, pyra3d
 */
KELVOR_API void cone3d(double x, double y, double z, double r, double h1, double h2, int m, int n);
/**
 * Draws a cylinder standing on its base.
 *
 * @param x, y, z the centre of the base, user coordinates.
 * @param r the radius, in user units of the x axis.
 * @param h the height, in user units of the z axis.
 * @param m the number of steps around the cylinder, 1 or more.
 * @param n the number of steps along its height, 1 or more.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @par Warnings
 * As sphe3d.
 * @see tube3d, cone3d, disk3d
 */
KELVOR_API void cyli3d(double x, double y, double z, double r, double h, int m, int n);
/**
 * Draws a cone from a base circle at one point to its tip at another.
 *
 * @param x1, y1, z1 the centre of the base, user coordinates.
 * @param x2, y2, z2 the tip.
 * @param r the radius of the base, in user units of the x axis.
 * @param m the number of steps around the cone, 1 or more.
 * @param n the number of steps along it, 1 or more.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @par Warnings
 * As sphe3d.
 * @see tube3d, cone3d
 */
KELVOR_API void pike3d(double x1, double y1, double z1, double x2, double y2, double z2, double r, int m, int n);
/**
 * Draws a cylinder between two points.
 *
 * @param x1, y1, z1 the centre of one end, user coordinates.
 * @param x2, y2, z2 the centre of the other end.
 * @param r the radius, in user units of the x axis.
 * @param m the number of steps around the tube, 1 or more.
 * @param n the number of steps along it, 1 or more.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @par Warnings
 * As sphe3d.
 * @see pike3d, cyli3d, crvt3d
 */
KELVOR_API void tube3d(double x1, double y1, double z1, double x2, double y2, double z2, double r, int m, int n);
/**
 * Draws a flat disk or ring parallel to the xy plane.
 *
 * @param x, y, z the centre, user coordinates.
 * @param r1 the inner radius (0: a full disk), in user units of the x axis.
 * @param r2 the outer radius, not below r1.
 * @param m the number of steps around the disk, 1 or more.
 * @param n the number of steps from the inner to the outer radius, 1 or more.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for r1 above r2 or m or n below 1; the others as sphe3d.
 * @see cyli3d, torus3d
 */
KELVOR_API void disk3d(double x, double y, double z, double r1, double r2, int m, int n);
/**
 * Draws a pyramid or a truncated pyramid standing on its base.
 *
 * The tip lies at the larger of h1 and h2; the pyramid is cut off at the
 * smaller height (equal heights: a full pyramid).
 *
 * @param x, y, z the centre of the base, user coordinates.
 * @param a the side length of the base, in user units of the x axis.
 * @param h1, h2 the heights, in user units of the z axis.
 * @param n the number of sides of the base: 3 or 4.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for another n; the others as sphe3d.
 * @see cone3d, quad3d
 */
KELVOR_API void pyra3d(double x, double y, double z, double a, double h1, double h2, int n);
/**
 * Draws a rectangular box.
 *
 * @param x, y, z the centre, user coordinates.
 * @param xl, yl, zl the side lengths, each in user units of its own axis.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @par Warnings
 * 35, 40 and 115 as for sphe3d.
 * @see plat3d, pyra3d
 */
KELVOR_API void quad3d(double x, double y, double z, double xl, double yl, double zl);
/**
 * Draws a Platonic solid.
 *
 * @param x, y, z the centre, user coordinates.
 * @param a the edge length, in user units of the x axis.
 * @param kind "CUBE", "TETR" (tetrahedron), "OCTA" (octahedron), "DODE"
 *        (dodecahedron) or "ICOS" (icosahedron).
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for another kind; 35, 40 and 115 as for sphe3d.
 * @see quad3d, symb3d
 */
KELVOR_API void plat3d(double x, double y, double z, double a, const char *kind);
/**
 * Draws a torus or a section of one, about a vertical axis.
 *
 * The ring's section runs from the inner to the outer radius with the
 * height h.  A span of 360 degrees or more closes the torus.  It is always
 * shaded flat unless a z-buffer is open.
 *
 * @param x, y, z the centre, user coordinates.
 * @param r1 the inner radius, in user units of the x axis.
 * @param r2 the outer radius, above r1.
 * @param h the height of the section, in user units of the z axis.
 * @param a1 the start angle, in degrees.
 * @param a2 the end angle, in degrees, above a1.
 * @param m the number of points along the ring, 2 or more.
 * @param n the number of points around the section, 2 or more.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for r1 not below r2 or m or n below 2; 8 "Start
 * angle greater/equal end angle" for a2 not above a1; 35 and 40 as for sphe3d.
 * @see disk3d, cyli3d
 */
KELVOR_API void torus3d(double x, double y, double z, double r1, double r2, double h, double a1, double a2, int m,
                        int n);
/**
 * Sets the rotation of the solids about their own centres.
 *
 * The solids drawn afterwards are turned about the x, y and z axes
 * through their centre.  Angles of 0 (the default) switch the
 * rotation off.
 *
 * @param xa the angle about the x axis, degrees.
 * @param ya the angle about the y axis, degrees.
 * @param za the angle about the z axis, degrees.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see tr3rot, sphe3d
 */
KELVOR_API void rot3d(double xa, double ya, double za);
/**
 * Switches the object transformation off.
 *
 * Its warnings are reported under the name "tr3scl".
 *
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @see tr3rot, tr3scl, tr3shf, tr3axs
 */
KELVOR_API void tr3res(void);
/**
 * Adds rotations about the box axes to the object transformation.
 *
 * The object transformation moves everything drawn afterwards in the 3D
 * axis system, about the centre of the box; each call acts after the ones
 * before, until tr3res.  Here the rotation about x acts first, then y, then z.
 *
 * @param xa the angle about the x axis, degrees.
 * @param ya the angle about the y axis, degrees.
 * @param za the angle about the z axis, degrees.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @see tr3axs, tr3scl, tr3shf, tr3res
 */
KELVOR_API void tr3rot(double xa, double ya, double za);
/**
 * Adds a scaling about the box centre to the object transformation.
 *
 * @param xs, ys, zs the factors along x, y and z.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @see tr3rot, tr3shf, tr3res
 */
KELVOR_API void tr3scl(double xs, double ys, double zs);
/**
 * Adds a shift to the object transformation.
 *
 * @param xs, ys, zs the shift along x, y and z, in user units of each axis.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @see tr3rot, tr3scl, tr3res
 */
KELVOR_API void tr3shf(double xs, double ys, double zs);
/**
 * Adds a rotation about an axis through the box centre to the object transformation.
 *
 * @param x, y, z the direction of the axis, in box coordinates; not of length 0.
 * @param angle the angle, degrees, right-handed about the direction.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a direction of length 0 (nothing changes).
 * @see tr3rot, tr3res
 */
KELVOR_API void tr3axs(double x, double y, double z, double angle);
/**
 * Draws a curve in a 3D axis system.
 *
 * The points are joined by lines in the current line style and thickness,
 * or, with shdmod("3D", "CURV"), by a tube of the thkc3d radius; symbols
 * (marker, incmrk) are drawn flat, or solid with shdmod("3D", "SYMB").  The
 * curve colours and styles cycle as for curve.  A point with a NaN or
 * infinite coordinate breaks the line or the tube and gets no symbol.
 *
 * @param x, y, z the coordinates of the n points, user coordinates.
 * @param n the number of points, 1 or more.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @par Warnings
 * 35 "Confusion of graf3d and graf3" outside a graf3d axis system; 2
 * "Incorrect parameter" for n below 1 or a missing array; non-positive
 * values on a logarithmic axis are refused as by curve.
 * @see curv4d, crvt3d, thkc3d, mshcrv, hsym3d
 */
KELVOR_API void curv3d(const double *x, const double *y, const double *z, int n);
/**
 * Draws solid symbols at 3D points, coloured by a fourth value.
 *
 * w is mapped onto the colour scale of zscale, else of the range of w;
 * the symbol is that of marker and its size that of hsym3d.
 *
 * @param x, y, z the coordinates of the n points, user coordinates.
 * @param w the value that colours each point.
 * @param n the number of points, 1 or more.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @par Warnings
 * As curv3d.
 * @see curv3d, symb3d, hsym3d, zscale
 */
KELVOR_API void curv4d(const double *x, const double *y, const double *z, const double *w, int n);
/**
 * Draws a curve as a tube with a radius and a colour per point.
 *
 * @param x, y, z the coordinates of the n points, user coordinates.
 * @param r the radius at each point, in box units.
 * @param ic the colour word of each point, or NULL for the current colour.
 * @param n the number of points, 2 or more.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @par Warnings
 * 35 "Confusion of graf3d and graf3" outside a graf3d axis system; 2
 * "Incorrect parameter" for n below 2 or a missing array.
 * @see curv3d, mshcrv, tube3d
 */
KELVOR_API void crvt3d(const double *x, const double *y, const double *z, const double *r, const int *ic, int n);
/**
 * Moves the 3D pen to a point.
 *
 * @param x, y, z the point, in box coordinates.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @see conn3d
 */
KELVOR_API void strt3d(double x, double y, double z);
/**
 * Draws a line from the 3D pen to a point, which becomes the pen position.
 *
 * The line is clipped as clip3d sets.
 *
 * @param x, y, z the point, in box coordinates.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @see strt3d, clip3d
 */
KELVOR_API void conn3d(double x, double y, double z);
/**
 * Sets the radius of the tubes that curv3d draws with shdmod("3D", "CURV").
 *
 * @param radius the radius in box units, above 0; default 0.04.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a radius not above 0 (the radius is kept).
 * @see curv3d, mshcrv
 */
KELVOR_API void thkc3d(double radius);
/**
 * Sets the number of sides of the tubes of curv3d and crvt3d.
 *
 * @param sides the number of sides, 4 or more; a smaller value (0, the
 *        default) chooses 8 to 40 from the largest radius.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see thkc3d, crvt3d, curv3d
 */
KELVOR_API void mshcrv(int sides);
/**
 * Draws 3D bars.
 *
 * Each bar is a box from z1 to z2 (clipped to the z range) around the
 * centre (x, y), outlined in the bar border colour (else the foreground),
 * depth-sorted.  A bar whose centre lies outside the axis system is left
 * out.  One legend entry is recorded per colour.
 *
 * @param x, y the centre of each bar, user coordinates.
 * @param z1, z2 the lower and upper end of each bar.
 * @param xw, yw the width of each bar along x and y, in user units.
 * @param ic the colour word of each bar, or -1 for the current colour.
 * @param n the number of bars, 1 or more.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @par Warnings
 * 35 "Confusion of graf3d and graf3" outside a graf3d axis system; 2
 * "Incorrect parameter" for n below 1 or a missing array; non-positive values
 * on a logarithmic axis are refused as by curve.
 * @see symb3d, legini
 */
KELVOR_API void bars3d(const double *x, const double *y, const double *z1, const double *z2, const double *xw,
                       const double *yw, const int *ic, int n);
/**
 * Draws a solid symbol at a point.
 *
 * The size is that of hsym3d, or for the cube the cell of setres3d or autres3d.
 * Its warnings are reported under the name "sym3d".
 *
 * @param nsym the symbol: 0 cube, 1 tetrahedron, 2 octahedron, 3
 *        dodecahedron, 4 icosahedron, 5 sphere.
 * @param x, y, z the centre, user coordinates.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for another symbol; 35, 40 and 115 as for sphe3d.
 * @see hsym3d, setres3d, autres3d, curv4d
 */
KELVOR_API void symb3d(int nsym, double x, double y, double z);
/**
 * Sets the size of the solid symbols, and sizes the cube by it again.
 *
 * @param size the size in box units, above 0; default 0.08.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a size not above 0 (the size is kept).
 * @see symb3d, setres3d, autres3d
 */
KELVOR_API void hsym3d(double size);
/**
 * Sets the side lengths of the solid cube symbol.
 *
 * @param xl, yl, zl the side lengths along x, y and z in box units, each
 *        above 0 (a side that is not keeps its old length).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for each length not above 0.
 * @see autres3d, hsym3d, symb3d
 */
KELVOR_API void setres3d(double xl, double yl, double zl);
/**
 * Sizes the solid cube symbol as a cell of a grid over the box.
 *
 * The cube's sides are the box lengths divided by nx - 1, ny - 1 and nz - 1.
 *
 * @param nx, ny, nz the number of grid points along x, y and z, each 2 to 10000.
 * @par Levels
 * 1, 2, 3.  Warning 3 at level 0.
 * @par Warnings
 * 2 "Incorrect parameter" for a count out of range (nothing changes).
 * @see setres3d, hsym3d, symb3d
 */
KELVOR_API void autres3d(int nx, int ny, int nz);
/* [section: 3D objects] */
/** @} */

/** @defgroup hidden_surfaces Hidden-line surfaces, iso-surfaces and gridding
 * hidlin("ON") hides the covered parts of the lines that follow (drawn front
 * to back) until hidlin("OFF").  surfce, surfun and surmat draw a surface as
 * grid lines with its hidden parts removed (zmat[i * ny + j] is the value at
 * x index i, y index j); nohide draws them with all lines, shlsur keeps the
 * surface hiding later lines.  surfun samples f every xdel / ixp along the
 * lines of constant y, every ydel / iyp along those of constant x; surmat
 * draws ixp lines per x interval (every -ixp-th grid line when negative).
 * @{ */
/**
 * Switches hidden-line removal on or off for the lines drawn next.
 *
 * With "ON", the covered parts of the lines that follow are hidden: the
 * lines must be drawn from front to back.
 *
 * @param copt "ON" or "OFF" (the default).
 * @par Levels
 * 1, 2, 3.  Warning 3 at level 0.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the mode is kept).
 * @see nohide, shlsur, surfce
 */
KELVOR_API void hidlin(const char *copt);
/**
 * Makes surfce, surfun and surmat draw all their lines, hidden parts included.
 *
 * It holds until the next kelini.
 *
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see hidlin, shlsur, surfce
 */
KELVOR_API void nohide(void);
/**
 * Makes the next line surfaces keep hiding the lines drawn after them.
 *
 * Without it, each surfce, surfun or surmat starts from an empty
 * horizon.  It holds until the next kelini.
 *
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see hidlin, nohide
 */
KELVOR_API void shlsur(void);
/**
 * Draws a surface given on a grid as lines with the hidden parts removed.
 *
 * The lines of constant x and of constant y are drawn (suropt chooses)
 * from the front to the back, in the current colour or, with surclr, the
 * upper and lower side each in its own colour.  With polcrv("BARS") the
 * values are drawn as bars of the barwth width.  A NaN or infinite value
 * leaves a gap in the lines round it.
 *
 * @param x the n x coordinates of the grid, user coordinates.
 * @param n the number of x coordinates, 2 or more.
 * @param y the m y coordinates of the grid.
 * @param m the number of y coordinates, 2 or more.
 * @param zmat the n * m values, zmat[i * m + j] at (x[i], y[j]).
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @par Warnings
 * 35 "Confusion of graf3d and graf3" outside a graf3d axis system; 2
 * "Incorrect parameter" for n or m below 2 or a missing array.
 * @see surfun, surmat, suropt, nohide, surshd
 */
KELVOR_API void surfce(const double *x, int n, const double *y, int m, const double *zmat);
/**
 * Draws the surface of a function as lines with the hidden parts removed.
 *
 * The grid spans the axis scaling, or the sursze range.  Lines of constant
 * x are drawn every xdel, sampled every ydel / iyp along y; lines of
 * constant y every ydel, sampled every xdel / ixp.  A count of 0 leaves out
 * that family of lines.  Where f gives NaN or an infinity the lines have a
 * gap.
 *
 * @param f the function z = f(x, y), user coordinates.
 * @param ixp the number of samples per xdel along the lines of constant y, 0 or more.
 * @param xdel the distance of the lines of constant x, above 0.
 * @param iyp the number of samples per ydel along the lines of constant x, 0 or more.
 * @param ydel the distance of the lines of constant y, above 0.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @par Warnings
 * 35 "Confusion of graf3d and graf3" outside a graf3d axis system; 2
 * "Incorrect parameter" for a step not above 0, a negative count, a missing
 * function, or lines or samples more than the larger page side has plot units.
 * @see surmat, surfce, sursze
 */
KELVOR_API void surfun(double (*f)(double x, double y), int ixp, double xdel, int iyp, double ydel);
/**
 * Draws a surface given by a matrix as lines with the hidden parts removed.
 *
 * The matrix is spread evenly over the axis scaling, or the sursze range.
 * A positive ixp draws ixp lines per x interval (1: the grid lines), a
 * negative one every -ixp-th grid line, 0 none; iyp likewise.  A NaN or
 * infinite value leaves a gap in the lines round it.
 *
 * @param zmat the nx * ny values, zmat[i * ny + j] at x index i, y index j.
 * @param nx the number of values in x, 2 or more.
 * @param ny the number of values in y, 2 or more.
 * @param ixp the lines in x direction, as above.
 * @param iyp the lines in y direction, as above.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @par Warnings
 * 35 "Confusion of graf3d and graf3" outside a graf3d axis system; 2
 * "Incorrect parameter" for nx or ny below 2, a missing matrix, or lines
 * more than the larger page side has plot units.
 * @see surfun, surfce, sursze, qplsur
 */
KELVOR_API void surmat(const double *zmat, int nx, int ny, int ixp, int iyp);
/**
 * Draws the iso-surface on which a function of three variables has a given value.
 *
 * The surface is shaded and lit as the shaded surfaces are, with hidden
 * faces removed by a z-buffer (smooth shading) or depth sorting.  A cell
 * with a NaN or infinite corner value has no triangles: the surface has a
 * hole there.
 *
 * @param x the nx x coordinates of the grid, user coordinates, strictly monotonic.
 * @param nx the number of x coordinates.
 * @param y the ny y coordinates, strictly monotonic.
 * @param ny the number of y coordinates.
 * @param z the nz z coordinates, strictly monotonic.
 * @param nz the number of z coordinates.
 * @param w the nx * ny * nz values, w[(i * ny + j) * nz + k] at (x[i], y[j], z[k]).
 * @param level the value of the surface.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @par Warnings
 * 35 "Confusion of graf3d and graf3" outside a graf3d axis system; 40 for
 * smooth shading on a format that cannot shade smoothly; 2 "Incorrect
 * parameter" for a missing array; 124 "Arrays must be monoton" for
 * coordinates that are not strictly monotonic.
 * @see isopts, surshd, light
 */
KELVOR_API void suriso(const double *x, int nx, const double *y, int ny, const double *z, int nz, const double *w,
                       double level);
/**
 * Returns the triangles of an iso-surface.
 *
 * The grid is laid out as for suriso; the triangles are limited to the
 * axis box and oriented alike.  A cell with a NaN or infinite corner value
 * has no triangles (nor does it count with nmax 0).
 *
 * @param x the nx x coordinates, user coordinates, strictly monotonic.
 * @param nx the number of x coordinates.
 * @param y the ny y coordinates, strictly monotonic.
 * @param ny the number of y coordinates.
 * @param z the nz z coordinates, strictly monotonic.
 * @param nz the number of z coordinates.
 * @param w the nx * ny * nz values, w[(i * ny + j) * nz + k].
 * @param level the value of the surface.
 * @param xtri receives the x coordinates of the vertices, three per triangle.
 * @param ytri receives the y coordinates.
 * @param ztri receives the z coordinates.
 * @param nmax the room in xtri, ytri and ztri; 0 only counts.
 * @param n receives the number of vertices stored, or with nmax 0 the number
 *        of triangles; 0 after a warning.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @par Warnings
 * 35 "Confusion of graf3d and graf3" outside a graf3d axis system; 2
 * "Incorrect parameter" for a missing array; 124 "Arrays must be monoton".
 * @see suriso
 */
KELVOR_API void isopts(const double *x, int nx, const double *y, int ny, const double *z, int nz, const double *w,
                       double level, double *xtri, double *ytri, double *ztri, int nmax, int *n);
/**
 * Fills a matrix over the axis range from scattered points.
 *
 * Each grid point gets the mean of the values of the points within the
 * mdfmat window, weighted by the inverse distance to the mdfmat exponent;
 * a point on a grid point (or so near it that its weight overflows) gives
 * its value exactly.  Points with a NaN or infinite coordinate or value
 * take no part.  The grid spans the sursze range, else the axis scaling.
 *
 * @param xray the x coordinates of the n points, user coordinates.
 * @param yray the y coordinates of the points.
 * @param zray the values at the points.
 * @param n the number of points, 1 or more.
 * @param zmat receives the nx * ny values, zmat[i * ny + j].
 * @param nx the number of grid points in x, 2 or more.
 * @param ny the number of grid points in y, 2 or more.
 * @param zval the value of grid points no point reaches.
 * @param imat receives the number of points used per grid point (-1: a point lies on it).
 * @param wmat work space of nx * ny values (receives the sums of the weights).
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for n below 1, nx or ny below 2, a missing array,
 * or an mdfmat exponent whose weights on this grid leave the range of
 * doubles (at the window's far end, or a tenth of a grid step away); the
 * arrays are then left as they are.
 * @see mdfmat, sursze, surmat, conmat
 */
KELVOR_API void getmat(const double *xray, const double *yray, const double *zray, int n, double *zmat, int nx,
                       int ny, double zval, int *imat, double *wmat);
/**
 * Sets the window and the weight exponent of getmat.
 *
 * @param ix the half-width of the window in grid cells along x, 1 or more; default 2.
 * @param iy the half-width along y, 1 or more; default 2.
 * @param weight the exponent of the inverse distance, above 0 and at most 308
 *        (the weights of two points, one ten times as far as the other,
 *        differ by a factor of 10^weight); default 2.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a half-width below 1 or an exponent not above 0
 * or above 308 (the settings are kept).
 * @see getmat
 */
KELVOR_API void mdfmat(int ix, int iy, double weight);
/**
 * Draws a whole surface plot of a matrix in one call.
 *
 * Called at level 0, it starts a plot itself (on the screen when no
 * output format was chosen); it opens a graf3d system scaled over 1 to nx,
 * 1 to ny and the range of the finite values (or the qplscl scaling), draws
 * the matrix with surmat(zmat, nx, ny, 1, 1) and the title, and ends the
 * plot with kelfin.
 *
 * @param zmat the nx * ny values, zmat[i * ny + j].
 * @param nx the number of values in x, 1 or more.
 * @param ny the number of values in y, 1 or more.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Warnings
 * 2 "Incorrect parameter" for nx or ny below 1 or a missing matrix.
 * @see surmat, qplclr, qplscl
 */
KELVOR_API void qplsur(const double *zmat, int nx, int ny);
/* [section: hidden-line surfaces] */

/** @} */

/** @defgroup colour_plots Colour axis systems, the colour bar and colour-coded plots
 * graf3 opens a 2D axis system at level 3 whose z axis is drawn beside it as
 * a colour bar; z values map onto the colour range colour_scale_first to
 * colour_scale_last (colran), values outside the z range onto the below and
 * above colours of the colour table.
 * @{ */
/**
 * Opens a 2D axis system with a colour bar for the z values.
 *
 * The x and y axes are drawn as by graf; the z axis is drawn beside them
 * as a colour bar (unless nobar), placed by posbar, jusbar, spcbar, vkxbar
 * and vkybar, with the length ax3len gives it.  z values map onto the colour
 * range of colran; values outside the z range get the below and above
 * colours of the colour table.  Afterwards the level is 3.
 *
 * @param xa, xe the lower and upper end of the x axis.
 * @param xorg the first x label.
 * @param xstep the step between x labels.
 * @param ya, ye the lower and upper end of the y axis.
 * @param yorg the first y label.
 * @param ystep the step between y labels.
 * @param za, ze the lower and upper end of the z axis (exponents on a logarithmic axis).
 * @param zorg the first z label.
 * @param zstep the step between z labels.
 * @par Levels
 * 1 only.  Warning 3 at other levels.
 * @par Warnings
 * As graf, for each axis: 2 for a value that is not finite or labels
 * denser than ten times the page has plot units; 9 "Step equal zero"; 10
 * "Begin and end of scaling are equal".
 * @see graf, colran, zscale, nobar, curve3, crvmat, conshd
 */
KELVOR_API void graf3(double xa, double xe, double xorg, double xstep, double ya, double ye, double yorg,
                      double ystep, double za, double ze, double zorg, double zstep);
/**
 * Sets the range of colour-table indices onto which the z scale is mapped.
 *
 * @param first the colour of the lower end of the z scale, 0 to 255; default
 *        one above the below colour of the colour table (1 for the tables of
 *        256 colours).
 * @param last the colour of the upper end, 0 to 255; default one below the
 *        above colour (254 for the tables of 256 colours).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for an index out of range (the range is kept).
 * @see getran, graf3, setvlt
 */
KELVOR_API void colran(int first, int last);
/**
 * Sets the z range of the colour scale of 3D surfaces, symbols and arrows.
 *
 * Without it, shaded surfaces use the z axis of graf3d, and curv4d and
 * surshc the range of their values.
 *
 * @param zmin, zmax the values of the two ends of the colour scale; not equal.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" when zmin equals zmax (nothing is stored).
 * @see colran, surshd, surshc, curv4d
 */
KELVOR_API void zscale(double zmin, double zmax);
/**
 * Converts z values to colour-table indices of the current colour scale.
 *
 * @param zray the n values.
 * @param nray receives the n colour indices; NaN gets the below colour.
 * @param n the number of values.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @see nzposn, graf3, colran
 */
KELVOR_API void colray(const double *zray, int *nray, int n);
/**
 * Returns the colour-table index of a z value on the current colour scale.
 *
 * @param z the value.
 * @return the colour index; the below colour for NaN and values below the z
 *         range, the above colour for values above it; 0 at a wrong level.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @see colray, graf3, colran
 */
KELVOR_API int nzposn(double z);
/**
 * Returns the range of colour-table indices of the z scale.
 *
 * @param first receives the colour of the lower end.
 * @param last receives the colour of the upper end.
 * @par Levels
 * 1, 2, 3.  Warning 3 at level 0 (the arguments are not changed).
 * @see colran
 */
KELVOR_API void getran(int *first, int *last);
/**
 * Draws a stand-alone colour bar with a linear axis.
 *
 * The bar takes the current colour range (colran) and width (widbar).
 *
 * @param a, b the lower and upper end of the scale.
 * @param org the first label.
 * @param step the step between labels.
 * @param length the length of the bar in plot units.
 * @param name the axis name.
 * @param side 1 puts the labels left of a vertical bar or above a
 *        horizontal one; other values right or below.
 * @param direction 1 draws a horizontal bar; other values a vertical one.
 * @param nx, ny the lower-left corner of the bar, in plot coordinates.
 * @par Levels
 * 1, 2, 3.  Warning 3 at level 0.
 * @par Warnings
 * As graf for a scaling it cannot draw (2, 9, 10, 11 "Axis length < 2").
 * @see zaxlg, widbar, colran, graf3
 */
KELVOR_API void zaxis(double a, double b, double org, double step, int length, const char *name, int side,
                      int direction, int nx, int ny);
/**
 * Draws a stand-alone colour bar with a logarithmic axis.
 *
 * As zaxis; the scale and labels are exponents of ten, and expzlb may
 * round the labelled range.
 *
 * @param a, b the lower and upper end of the scale, exponents of ten.
 * @param org the first label, an exponent.
 * @param step the step between labels, in exponents.
 * @param length the length of the bar in plot units.
 * @param name the axis name.
 * @param side 1 puts the labels left or above; other values right or below.
 * @param direction 1 draws a horizontal bar; other values a vertical one.
 * @param nx, ny the lower-left corner of the bar, in plot coordinates.
 * @par Levels
 * 1, 2, 3.  Warning 3 at level 0.
 * @par Warnings
 * As zaxis.
 * @see zaxis, expzlb
 */
KELVOR_API void zaxlg(double a, double b, double org, double step, int length, const char *name, int side,
                      int direction, int nx, int ny);
/**
 * Makes graf3 draw no colour bar.
 *
 * It holds until the next kelini.
 *
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see graf3, posbar
 */
KELVOR_API void nobar(void);
/**
 * Sets the thickness of a frame around the colour bar.
 *
 * @param thickness the frame thickness in plot units; 0, the default, draws no frame.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see widbar, graf3
 */
KELVOR_API void frmbar(int thickness);
/**
 * Sets where along the axis system the colour bar of graf3 stands when it is shorter.
 *
 * The bar is as long as the z axis of ax3len, by default two thirds of the
 * page height: ax3len(nx, ny, ny) makes it as long as the y axis.
 *
 * @param keyword "STAR" (at the start of the axis, the default), "CENT" or "END".
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the setting is kept).
 * @see posbar, graf3, ax3len
 */
KELVOR_API void jusbar(const char *keyword);
/**
 * Sets the side of the axis system at which graf3 draws the colour bar.
 *
 * @param keyword "FIXE" (right of the axis system at the spcbar distance,
 *        the default), "LEFT", "RIGH", "BOTT" or "TOP" (beyond the labels of
 *        that side; horizontal below and above).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the setting is kept).
 * @see jusbar, spcbar, graf3
 */
KELVOR_API void posbar(const char *keyword);
/**
 * Sets the distance between the axis system and the colour bar of graf3.
 *
 * @param distance the distance in plot units, held within -2^26 to 2^26;
 *        default 8.5 mm (85 with the default units).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see widbar, vkxbar, posbar
 */
KELVOR_API void spcbar(int distance);
/**
 * Shifts the colour bar of graf3 along x.
 *
 * @param shift the shift in plot units, positive to the right, held within
 *        -2^26 to 2^26; default 0.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see vkybar, spcbar
 */
KELVOR_API void vkxbar(int shift);
/**
 * Shifts the colour bar of graf3 along y.
 *
 * @param shift the shift in plot units, positive upwards, held within -2^26
 *        to 2^26; default 0.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see vkxbar, spcbar
 */
KELVOR_API void vkybar(int shift);
/**
 * Sets the width of the colour bars.
 *
 * The length of the colour bar of graf3 is the z axis length of ax3len.
 *
 * @param width the width in plot units, 0 to 10000; default 8.5 mm (85 with
 *        the default units).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a width out of range (the width is kept).
 * @see getwid, spcbar, zaxis, ax3len
 */
KELVOR_API void widbar(int width);
/**
 * Extends the labelled range of logarithmic colour bars to whole powers of ten.
 *
 * The colours still cover the given range inside the extended axis; linear
 * bars are not affected.
 *
 * @param keyword "NONE" (the default), "FIRS" (the lower end is extended)
 *        or "BOTH" (both ends).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the setting is kept).
 * @see zaxlg, graf3
 */
KELVOR_API void expzlb(const char *keyword);
/**
 * Returns the width of the colour bars.
 *
 * @return the width in plot units; 0 at a wrong level.
 * @par Levels
 * 1, 2, 3.  Warning 3 at level 0.
 * @see widbar
 */
KELVOR_API int getwid(void);
/**
 * Draws scattered points of a graf3 axis system in the colours of their z values.
 *
 * Each point is a filled rectangle of the setres or autres size, or with
 * shdmod("SYMB", "CURV") the marker symbol.  Points outside the axis
 * scaling are left out; nobgd leaves out points in the below colour.
 *
 * @param x, y the positions of the n points, user coordinates.
 * @param z the value that colours each point.
 * @param n the number of points.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @par Warnings
 * 35 "Confusion of graf3d and graf3" in a graf3d axis system.
 * @see curvx3, curvy3, crvmat, setres, shdmod
 */
KELVOR_API void curve3(const double *x, const double *y, const double *z, int n);
/**
 * Draws a row of coloured points at one y position.
 *
 * As curve3, with the same y for every point.
 *
 * @param x the x positions of the n points, user coordinates.
 * @param y the y position of the row.
 * @param z the value that colours each point.
 * @param n the number of points.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @par Warnings
 * 35 "Confusion of graf3d and graf3" in a graf3d axis system.
 * @see curve3, curvy3
 */
KELVOR_API void curvx3(const double *x, double y, const double *z, int n);
/**
 * Draws a column of coloured points at one x position.
 *
 * As curve3, with the same x for every point.
 *
 * @param x the x position of the column, user coordinates.
 * @param y the y positions of the n points.
 * @param z the value that colours each point.
 * @param n the number of points.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @par Warnings
 * 35 "Confusion of graf3d and graf3" in a graf3d axis system.
 * @see curve3, curvx3
 */
KELVOR_API void curvy3(double x, const double *y, const double *z, int n);
/**
 * Draws a matrix in a graf3 axis system as colours.
 *
 * The matrix is spread evenly over the axis scaling (or the sursze
 * range); ixpts by iypts interpolated points are drawn per cell, each a
 * rectangle of the autres or setres size, or with shdmod("SYMB", "CURV")
 * a symbol per matrix point.  surmsh draws the cell outlines in the
 * mshclr colour ("ONLY": the outlines alone).
 *
 * @param zmat the nx * ny values, zmat[i * ny + j] at x index i, y index j.
 * @param nx the number of values in x, 2 or more.
 * @param ny the number of values in y, 2 or more.
 * @param ixpts the points per cell in x, 1 or more.
 * @param iypts the points per cell in y, 1 or more.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @par Warnings
 * 35 "Confusion of graf3d and graf3" in a graf3d axis system; 2 "Incorrect
 * parameter" for a count out of range, a missing matrix, or subdivisions
 * that put more than 10^7 interpolated points closer than one plot unit.
 * @see autres, setres, curve3, qplclr
 */
KELVOR_API void crvmat(const double *zmat, int nx, int ny, int ixpts, int iypts);
/**
 * Sizes the colour rectangles so that a grid of nx by ny points fills the axis system.
 *
 * Negative counts mark matrix columns (nx) or rows (ny) as evenly spaced
 * on the axis, so that a logarithmic axis is filled too; autres(0, 0)
 * makes crvmat draw exact cells.
 *
 * @param nx the number of points in x, 2 to 10000 (or its negative).
 * @param ny the number of points in y, 2 to 10000 (or its negative).
 * @par Levels
 * 1, 2, 3.  Warning 3 at level 0.
 * @par Warnings
 * 2 "Incorrect parameter" for a count out of range (the setting is kept).
 * @see setres, getres, crvmat, graf3
 */
KELVOR_API void autres(int nx, int ny);
/**
 * Sets a fixed size of the colour rectangles.
 *
 * @param w the width in plot units, 0 or more; default a tenth of a
 *        millimetre, at least 1.
 * @param h the height in plot units, 0 or more; default as w.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 1 "Negative parameter" for a negative size (that size is kept).
 * @see autres, getres, curve3
 */
KELVOR_API void setres(int w, int h);
/**
 * Returns the size of the colour rectangles.
 *
 * @param w receives the width in plot units.
 * @param h receives the height in plot units.
 * @par Levels
 * 1, 2, 3.  Warning 3 at level 0 (the arguments are not changed).
 * @see setres, autres
 */
KELVOR_API void getres(int *w, int *h);
/**
 * Makes the colour plots leave out points in the below colour.
 *
 * It holds until the next kelini.
 *
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see curve3, crvmat, colran
 */
KELVOR_API void nobgd(void);
/**
 * Draws quadrilaterals of a graf3 axis system in the colours of their z values.
 *
 * Each run of four points is a face, filled with the colour of the mean
 * z (flat) or with the corners' colours interpolated (shdmod("SMOOTH",
 * "SURF"), through a z-buffer); surmsh outlines the faces.
 *
 * @param x, y the corners, user coordinates, four per quadrilateral.
 * @param z the value at each corner.
 * @param n the number of points (n / 4 quadrilaterals).
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @par Warnings
 * 35 "Confusion of graf3d and graf3" in a graf3d axis system; 40 for
 * smooth shading on a format that cannot shade smoothly.
 * @see crvtri, crvmat, shdmod, surmsh
 */
KELVOR_API void crvqdr(const double *x, const double *y, const double *z, int n);
/**
 * Draws triangles of a graf3 axis system in the colours of their z values.
 *
 * Filled flat or smooth and outlined as for crvqdr.
 *
 * @param x, y the positions of the n points, user coordinates.
 * @param z the value at each point.
 * @param n the number of points.
 * @param i1ray the first corner of each triangle: a point number 1 to n.
 * @param i2ray the second corner of each triangle.
 * @param i3ray the third corner of each triangle.
 * @param ntri the number of triangles.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @par Warnings
 * As crvqdr.
 * @see crvqdr, triang, surtri
 */
KELVOR_API void crvtri(const double *x, const double *y, const double *z, int n, const int *i1ray,
                       const int *i2ray, const int *i3ray, int ntri);
/**
 * Draws a whole colour plot of a matrix in one call.
 *
 * Called at level 0, it starts a plot itself (on the screen when no
 * output format was chosen); it opens a graf3 system scaled over 1 to nx,
 * 1 to ny and the range of the finite values (or the qplscl scaling), draws
 * the matrix with crvmat after autres(nx, ny) and the title, and ends the
 * plot with kelfin.
 *
 * @param zmat the nx * ny values, zmat[i * ny + j].
 * @param nx the number of values in x, 1 or more.
 * @param ny the number of values in y, 1 or more.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Warnings
 * 2 "Incorrect parameter" for nx or ny below 1 or a missing matrix.
 * @see crvmat, qplsur, qplscl
 */
KELVOR_API void qplclr(const double *zmat, int nx, int ny);

/** @} */

/** @defgroup maps Map projections, map axis systems, grids and map lines
 * projct chooses the projection of the next grafmp: CYLI (a linear
 * longitude/latitude system), MERC, EQUA (cylindrical equal-area), AITO,
 * HAMM, WINK (Winkel tripel), SANS (sinusoidal), CONF (Lambert conformal
 * conic), CONI (equidistant conic), POLY, ALBE, GNOM, ORTH, STER, AZIM, LAMB,
 * or MYPR, the routine given to setcbk, which turns a longitude and latitude
 * into plot offsets from the lower-left corner (x right, y up).  MOLL is
 * Mollweide's projection, ALBE the Albers equal-area conic, UTM the
 * transverse Mercator about the central meridian of the UTM zone that holds
 * the map's central longitude.  EXAC, CORR and OBLI are accepted but have
 * no formula of their own: the latitude stays in degrees, so their maps come
 * out compressed in x by 180/pi.  ELLI draws longitude and latitude in
 * degrees unchanged.  mappol sets the centre of wide azimuthal maps
 * (latitude spans over 90 degrees), mapsph their visible cap, mapref the
 * standard parallels of the next conic map (-90 < latitude < 90).
 * @{ */
/**
 * Chooses the projection of the next grafmp.
 *
 * @param cproj "CYLI" (longitude and latitude linear, the default),
 *        "MERC", "EXAC", "CORR", "UTM", "OBLI", "EQUA", "MOLL", "AITO",
 *        "HAMM", "WINK", "SANS", "ELLI", "CONF", "ALBE", "POLY", "CONI",
 *        "GNOM", "ORTH", "STER", "AZIM", "LAMB" or "MYPR" (the routine of
 *        setcbk); the group introduction says how each is drawn.
 * @par Levels
 * 1 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the projection is kept).
 * @see grafmp, setcbk, mapref, mappol, mapsph
 */
KELVOR_API void projct(const char *cproj);
/**
 * Sets the routine that projects the maps of projct("MYPR").
 *
 * The routine receives a longitude in x and a latitude in y (degrees) and
 * returns in them the plot offsets of the point from the lower-left corner
 * of the axis system (x to the right, y upwards).
 *
 * @param routine the projection routine.
 * @param copt "MYPR".
 * @par Levels
 * 0, 1, 2, 3.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (nothing is stored).
 * @see projct, grafmp
 */
KELVOR_API void setcbk(void (*routine)(double *x, double *y), const char *copt);
/**
 * Sets the centre of the azimuthal maps whose latitude range spans more than 90 degrees.
 *
 * @param xpol the longitude of the centre, -180 to 180 degrees; default 0.
 * @param ypol the latitude of the centre, -90 to 90 degrees; default 0.
 * @par Levels
 * 1 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a value out of range (the centre is kept).
 * @see projct, mapsph, grafmp
 */
KELVOR_API void mappol(double xpol, double ypol);
/**
 * Sets the two standard parallels of the next conic map.
 *
 * Without it, the parallels follow from the latitude range of grafmp.
 *
 * @param ylower the lower standard parallel, degrees, between -90 and 90 (exclusive).
 * @param yupper the upper standard parallel, likewise; both on one side of the equator.
 * @par Levels
 * 1 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a parallel at or beyond a pole, parallels on
 * both sides of the equator, or both 0 for "CONF" (nothing is stored).
 * @see projct, grafmp
 */
KELVOR_API void mapref(double ylower, double yupper);
/**
 * Sets the radius of the visible cap of wide azimuthal maps.
 *
 * @param xrad the radius as an angle from the map centre, above 0 up to 90
 *        degrees; default 90 (a hemisphere).
 * @par Levels
 * 1 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for an angle out of range (the radius is kept).
 * @see mappol, projct
 */
KELVOR_API void mapsph(double xrad);
/**
 * Opens a map axis system and draws its axes.
 *
 * The user coordinates are longitude (x) and latitude (y) in degrees,
 * projected as projct chose; rectangular maps get four map axes,
 * pseudo-cylindrical ones (MOLL, AITO, HAMM, WINK, SANS, ELLI) a frame along
 * their outline and the latitude labels of maplab.  Afterwards the level is 2.
 *
 * @param xa, xe the western and eastern longitude, xa below xe.
 * @param xorg the first longitude label.
 * @param xstep the step between longitude labels.
 * @param ya, ye the southern and northern latitude, ya below ye.
 * @param yorg the first latitude label.
 * @param ystep the step between latitude labels.
 * @par Levels
 * 1 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a range the projection cannot draw
 * (longitudes beyond -540 to 540, latitudes beyond the poles or for MERC
 * beyond 85 degrees, a pseudo-cylindrical map wider than 360 degrees, a
 * conic map across the equator, an azimuthal map of at most 90 degrees of
 * latitude wider than 180 degrees, or label steps giving more than ten
 * labels per plot unit of the page); the scaling warnings of graf (2, 9
 * "Step equal zero", 10 "Begin and end of scaling are equal").
 * @see projct, xaxmap, yaxmap, gridmp, curvmp, world, mapopt
 */
KELVOR_API void grafmp(double xa, double xe, double xorg, double xstep, double ya, double ye, double yorg,
                       double ystep);
/**
 * Draws a longitude axis of the map axis system.
 *
 * Ticks and labels stand where the meridians cross the axis line; the
 * axis settings of the x axis apply.
 *
 * @param a, b the lower and upper end of the axis, longitudes in degrees.
 * @param orig the first label.
 * @param step the step between labels.
 * @param cstr the axis name.
 * @param nt 1 draws ticks, labels and name above the axis; other values below.
 * @param ny the y position of the axis, in plot coordinates.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * As grafmp for a range or scaling it cannot draw.
 * @see yaxmap, grafmp
 */
KELVOR_API void xaxmap(double a, double b, double orig, double step, const char *cstr, int nt, int ny);
/**
 * Draws a latitude axis of the map axis system.
 *
 * Ticks and labels stand where the parallels cross the axis line; the
 * axis settings of the y axis apply.
 *
 * @param a, b the lower and upper end of the axis, latitudes in degrees.
 * @param orig the first label.
 * @param step the step between labels.
 * @param cstr the axis name.
 * @param nt 1 draws ticks, labels and name on the left of the axis; other values on the right.
 * @param nx the x position of the axis, in plot coordinates.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * As grafmp for a range or scaling it cannot draw.
 * @see xaxmap, grafmp
 */
KELVOR_API void yaxmap(double a, double b, double orig, double step, const char *cstr, int nt, int nx);
/**
 * Draws meridians and parallels over the map.
 *
 * The lines run from the first labels of grafmp at the label steps divided
 * by ixgrid and iygrid; conic and azimuthal maps are gridded over the
 * whole globe, clipped to the map.  When a kind of line would number more
 * than 10 000, every m-th is drawn, m chosen so that the lines drawn stay
 * within half a plot unit of each other where they lie farthest apart.
 *
 * @param ixgrid the number of meridians per longitude label step; 0 draws none.
 * @param iygrid the number of parallels per latitude label step; 0 draws none.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @see grafmp, mapmod
 */
KELVOR_API void gridmp(int ixgrid, int iygrid);
/**
 * Draws a curve given in longitude and latitude on the map.
 *
 * Segments follow mapmod (straight, interpolated in longitude and
 * latitude, or great circles); symbols, thickness, gaps and the curve
 * colours apply as for curve.  A point with a NaN or infinite coordinate
 * breaks the line, on every projection.
 *
 * @param xray the longitudes of the n points, degrees.
 * @param yray the latitudes of the points, degrees.
 * @param n the number of points, 1 or more.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for n below 1 or a missing array.
 * @see mapmod, grafmp, curve
 */
KELVOR_API void curvmp(const double *xray, const double *yray, int n);
/**
 * Chooses the coastline data that world draws.
 *
 * @param copt "KELV" (the library's own outlines, the default), the GSHHS
 *        data "GSHL" (low), "GSHI" (intermediate), "GSHH" (high) or "GSHF"
 *        (full resolution), or "MAPF" (the file of mapfil).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the setting is kept).
 * @see world, mapdir, mapfil, maplev
 */
KELVOR_API void mapbas(const char *copt);
/**
 * Sets the directory of the map data files.
 *
 * Without it, the files are taken from the map folder of the installation directory.
 *
 * @param cdir the directory, at most 255 characters.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a longer path (nothing is stored).
 * @see mapbas, mapfil
 */
KELVOR_API void mapdir(const char *cdir);
/**
 * Sets the coastline file that world draws with mapbas("MAPF").
 *
 * @param cfile the file name, at most 255 characters.
 * @param copt "GSHH" (a binary GSHHS file) or "MAPG" (a text file).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword or a longer name (nothing is stored).
 * @see mapbas, world
 */
KELVOR_API void mapfil(const char *cfile, const char *copt);
/**
 * Chooses which levels of the GSHHS data are drawn.
 *
 * @param copt "ALL" (the default) or "BOTH" (both the same: every level),
 *        "LAND" (coastlines only), "LAKE" (lakes only) or "RIVE" (the river
 *        files in place of the coastlines).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the setting is kept).
 * @see mapbas, world
 */
KELVOR_API void maplev(const char *copt);
/**
 * Chooses how curvmp and the map grid join their points.
 *
 * @param copt "STRA" (straight lines in the plot), "INTE" (lines
 *        interpolated in longitude and latitude, the default) or "GREA"
 *        (great circles).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the mode is kept).
 * @see curvmp, gridmp
 */
KELVOR_API void mapmod(const char *copt);
/**
 * Chooses the latitude labels of pseudo-cylindrical maps.
 *
 * @param copt "NONE" (the default), "LEFT", "RIGH" or "BOTH".
 * @param ckey "LATI".
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the setting is kept).
 * @see grafmp, mapopt
 */
KELVOR_API void maplab(const char *copt, const char *ckey);
/**
 * Sets an option of the map axis system or of world.
 *
 * @param copt for "XAXI": "STAN" (the default) or "AUTO" (the lower x axis
 *        of a projected rectangular map spans its lower edge from corner to
 *        corner); for "WORL": "COAS" (coastlines, the default), "BORD"
 *        (political borders) or "BOTH".
 * @param ckey "XAXI" or "WORL".
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the setting is kept).
 * @see grafmp, world, maplab
 */
KELVOR_API void mapopt(const char *copt, const char *ckey);

/** @} */

/** @defgroup map_data Map data: coastlines, borders and shaded regions
 * world draws the coastlines of the map base (mapbas) and, by mapopt WORL,
 * the political borders, in every wrap-around copy of the map.  shdmap
 * outlines and fills continents (ALL, ANTA, AFRI, EURA, AUST, EURO, NORT,
 * SOUT, LAKE), fills LAND or SEA by scan lines, or shades GSHHS land (GSHL,
 * GSHI, GSHH) and sea (LSEA, ISEA, HSEA).  The region routines shade the
 * countries or states inray[0..n-1] (0: all) of Africa, Asia, Australia,
 * Europe, North and South America and the USA, each with its pattern
 * ipray[i] and colour icray[i] (-1: the current colour), and record one
 * legend entry each.
 * @{ */
/**
 * Draws the coastlines, and by mapopt "WORL" the political borders, on the map.
 *
 * The data come from mapbas (and mapfil, mapdir, maplev); each
 * wrap-around copy of the map is drawn in the current colour.
 *
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 118 for mapbas("MAPF") without a mapfil file; 36 "File error" when a map
 * file cannot be opened; 119 for a damaged GSHHS file.
 * @see mapbas, mapopt, shdmap, grafmp
 */
KELVOR_API void world(void);
/**
 * Shades continents, land or sea on the map.
 *
 * The regions are filled with the current shading pattern (shdpat) and
 * colour; "LAND" and "SEA" fill by scan lines; the GSHHS items take the
 * data of that resolution.
 *
 * @param cmap a continent: "ALL", "ANTA", "AFRI", "EURA", "AUST", "EURO",
 *        "NORT", "SOUT" or "LAKE"; "LAND" or "SEA"; GSHHS land "GSHL",
 *        "GSHI" or "GSHH" (low, intermediate, high resolution) or GSHHS sea
 *        "LSEA", "ISEA" or "HSEA".
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword; 36 "File error" when a map
 * file cannot be opened; 114 when the map coordinates overflow.
 * @see world, shdafr, shdpat, mapdir
 */
KELVOR_API void shdmap(const char *cmap);
/**
 * Shades countries of Africa on the map.
 *
 * Each listed country is shaded as an area in its own pattern and
 * colour, and one legend entry is recorded per list entry.
 *
 * @param inray the country numbers, 1 to 52, or 0 for every country.
 * @param ipray the shading pattern of each entry, 0 or more.
 * @param icray the colour of each entry, or -1 for the current colour.
 * @param n the number of entries, 1 to 52.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for n or a number out of range, or a negative
 * pattern (then nothing is shaded); 36 "File error" when the data cannot be opened.
 * @see shdasi, shdeur, shdnor, shdsou, shdaus, shdusa, shdmap
 */
KELVOR_API void shdafr(const int *inray, const int *ipray, const int *icray, int n);
/**
 * Shades countries of Asia on the map.
 *
 * As shdafr.
 *
 * @param inray the country numbers, 1 to 51, or 0 for every country.
 * @param ipray the shading pattern of each entry, 0 or more.
 * @param icray the colour of each entry, or -1 for the current colour.
 * @param n the number of entries, 1 to 51.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * As shdafr.
 * @see shdafr, shdeur, shdmap
 */
KELVOR_API void shdasi(const int *inray, const int *ipray, const int *icray, int n);
/**
 * Shades countries and states of Australia and Oceania on the map.
 *
 * As shdafr.
 *
 * @param inray the numbers, 1 to 14, or 0 for all.
 * @param ipray the shading pattern of each entry, 0 or more.
 * @param icray the colour of each entry, or -1 for the current colour.
 * @param n the number of entries, 1 to 14.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * As shdafr.
 * @see shdafr, shdasi, shdmap
 */
KELVOR_API void shdaus(const int *inray, const int *ipray, const int *icray, int n);
/**
 * Shades countries of Europe on the map.
 *
 * As shdafr; some numbers stand for a group of countries.
 *
 * @param inray the country numbers, 1 to 52, or 0 for every country.
 * @param ipray the shading pattern of each entry, 0 or more.
 * @param icray the colour of each entry, or -1 for the current colour.
 * @param n the number of entries, 1 to 52.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * As shdafr.
 * @see shdafr, shdasi, shdmap
 */
KELVOR_API void shdeur(const int *inray, const int *ipray, const int *icray, int n);
/**
 * Shades countries of North America on the map.
 *
 * As shdafr.
 *
 * @param inray the country numbers, 1 to 32, or 0 for every country.
 * @param ipray the shading pattern of each entry, 0 or more.
 * @param icray the colour of each entry, or -1 for the current colour.
 * @param n the number of entries, 1 to 32.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * As shdafr.
 * @see shdsou, shdusa, shdafr
 */
KELVOR_API void shdnor(const int *inray, const int *ipray, const int *icray, int n);
/**
 * Shades countries of South America on the map.
 *
 * As shdafr.
 *
 * @param inray the country numbers, 1 to 13, or 0 for every country.
 * @param ipray the shading pattern of each entry, 0 or more.
 * @param icray the colour of each entry, or -1 for the current colour.
 * @param n the number of entries, 1 to 13.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * As shdafr.
 * @see shdnor, shdafr
 */
KELVOR_API void shdsou(const int *inray, const int *ipray, const int *icray, int n);
/**
 * Shades states of the USA on the map.
 *
 * As shdafr.
 *
 * @param inray the state numbers, 1 to 51, or 0 for every state.
 * @param ipray the shading pattern of each entry, 0 or more.
 * @param icray the colour of each entry, or -1 for the current colour.
 * @param n the number of entries, 1 to 51.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * As shdafr.
 * @see shdnor, shdafr
 */
KELVOR_API void shdusa(const int *inray, const int *ipray, const int *icray, int n);

/** @} */

/** @defgroup faces3d 3D faces: z-buffer, depth sorting, shaded triangles, PLY files
 * zbfini .. zbffin draws the 3D faces with hidden surfaces removed by a
 * z-buffer: into the raster on raster formats, into a page image placed
 * under the vector drawing on PostScript and PDF (zbfscl: its resolution,
 * 1 .. 10, default 1.5); zbfini returns 0 on success.  dbfini .. dbffin
 * collects the faces on any device and draws them back to front at dbffin.
 * plyini("STAN") captures every 3D face; plyfin(file, object) writes them
 * as an ASCII PLY mesh (kelfin drops a capture that was not written).
 * @{ */
/**
 * Opens a z-buffer for the 3D faces that follow.
 *
 * On raster formats and windows the faces go into the picture; on
 * PostScript and PDF into a page image of zbfscl resolution, placed under
 * the vector drawing at zbffin.  Smooth shading needs an open z-buffer
 * (or image mode).
 *
 * @return 0 when the z-buffer is open, else 1 (after a warning).
 * @par Levels
 * 1, 2, 3.  Warning 3 at level 0 (the result is 1).
 * @par Warnings
 * 40 "File format and output device are incompatible" on a format without
 * pixels; 120 "z-buffer is already in use"; 53 "Not enough memory".
 * @see zbffin, zbfscl, zbfmod, dbfini, shdmod
 */
KELVOR_API int zbfini(void);
/**
 * Closes the z-buffer opened by zbfini and puts its picture on the page.
 *
 * @par Levels
 * 1, 2, 3.  Warning 3 at level 0.
 * @par Warnings
 * 115 "No initialization of z-buffer" when none is open.
 * @see zbfini
 */
KELVOR_API void zbffin(void);
/**
 * Resets the depths of the open z-buffer, so that later faces are drawn over the earlier ones.
 *
 * It does nothing after zbfmod("OFF").
 *
 * @par Levels
 * 1, 2, 3.  Warning 3 at level 0.
 * @par Warnings
 * 115 "No initialization of z-buffer" when none is open.
 * @see zbfers, zbfini
 */
KELVOR_API void zbfres(void);
/**
 * Erases the picture of the open z-buffer to the background.
 *
 * It does nothing after zbfmod("OFF").
 *
 * @par Levels
 * 1, 2, 3.  Warning 3 at level 0.
 * @par Warnings
 * 115 "No initialization of z-buffer" when none is open.
 * @see zbfres, zbfini
 */
KELVOR_API void zbfers(void);
/**
 * Chooses whether the z-buffer keeps depths.
 *
 * @param copt "ON" (the default: faces are hidden by depth) or "OFF" (faces
 *        are painted in the order they are drawn).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the mode is kept).
 * @see zbfini, zbfres
 */
KELVOR_API void zbfmod(const char *copt);
/**
 * Sets the resolution of the page image of a z-buffer on PostScript and PDF.
 *
 * @param x the factor on the image resolution, 1 to 10; default 1.5.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a factor out of range (the factor is kept).
 * @see zbfini
 */
KELVOR_API void zbfscl(double x);
/**
 * Opens depth sorting: the 3D faces that follow are collected and drawn back to front at dbffin.
 *
 * Depth sorting works on every output format.
 *
 * @return 0 when the collection is open, else 1 (after a warning).
 * @par Levels
 * 1, 2, 3.  Warning 3 at level 0 (the result is 1).
 * @par Warnings
 * 120 "Depth buffer is already in use"; 53 "Not enough memory".
 * @see dbffin, dbfmod, zbfini
 */
KELVOR_API int dbfini(void);
/**
 * Draws the faces collected since dbfini from back to front and closes the collection.
 *
 * @par Levels
 * 1, 2, 3.  Warning 3 at level 0.
 * @par Warnings
 * 115 "No initialization of depth buffer" when none is open.
 * @see dbfini
 */
KELVOR_API void dbffin(void);
/**
 * Chooses whether faces are collected for depth sorting.
 *
 * @param copt "ON" (the default) or "OFF" (faces are drawn at once, also
 *        between dbfini and dbffin).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the mode is kept).
 * @see dbfini, dbffin
 */
KELVOR_API void dbfmod(const char *copt);
/**
 * Draws one triangle of a 3D axis system, like a one-face surface.
 *
 * The face is coloured with the current colour (or the surclr colours),
 * lit when light is on, culled by shdmod "CULL" and drawn as surmsh sets.
 *
 * @param x the x coordinates of the three corners, user coordinates.
 * @param y the y coordinates of the corners.
 * @param z the z coordinates of the corners.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @par Warnings
 * 35 "Confusion of graf3d and graf3" outside a graf3d axis system; 40 for
 * smooth shading on a format that cannot shade smoothly; 115 "No
 * initialization of z-buffer" for smooth shading without zbfini or image mode.
 * @see zbftri, vtx3d, surtri
 */
KELVOR_API void tria3d(const double *x, const double *y, const double *z);
/**
 * Draws one triangle with a colour per corner into the open z-buffer.
 *
 * The colours are interpolated over the face; they are not lit.
 *
 * @param x the x coordinates of the three corners, user coordinates.
 * @param y the y coordinates of the corners.
 * @param z the z coordinates of the corners.
 * @param iclr the colour word of each corner.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @par Warnings
 * 35 "Confusion of graf3d and graf3" outside a graf3d axis system; 115 "No
 * initialization of z-buffer" when no z-buffer is open.
 * @see zbflin, tria3d, zbfini
 */
KELVOR_API void zbftri(const double *x, const double *y, const double *z, const int *iclr);
/**
 * Draws one line in the current colour into the open z-buffer.
 *
 * @param x1, y1, z1 the start point, user coordinates.
 * @param x2, y2, z2 the end point.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @par Warnings
 * As zbftri.
 * @see zbftri, zbfini
 */
KELVOR_API void zbflin(double x1, double y1, double z1, double x2, double y2, double z2);
/**
 * Fills triangles given in plot coordinates with smoothly interpolated colours.
 *
 * A z-buffer without depths is opened for the call when none is open.
 *
 * @param x the x coordinates of the points, plot coordinates, three per triangle.
 * @param y the y coordinates of the points.
 * @param iclr the colour word of each point.
 * @param n the number of points (n / 3 triangles), 3 or more.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still acts.
 * @par Warnings
 * 40 "File format and output device are incompatible" on a format without pixels.
 * @see zbftri, crvtri
 */
KELVOR_API void triflc(const double *x, const double *y, const int *iclr, int n);
/**
 * Starts capturing every filled 3D face of the plot for a PLY file.
 *
 * The capture holds until plyfin; every kelini switches it off.
 *
 * @param copt "STAN" (the only format: ASCII PLY).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword; 190 "Output to PLY format is
 * already enabled".
 * @see plyfin
 */
KELVOR_API void plyini(const char *copt);
/**
 * Writes the faces captured since plyini as an ASCII PLY mesh and ends the capture.
 *
 * The faces are written in user coordinates with a colour per vertex and
 * shared vertices.  An existing file is treated as filmod sets.
 *
 * @param cfl the file name.
 * @param cobj the name of the object written into the file, at most 80 characters.
 * @par Levels
 * 1, 2, 3.  Warning 3 at level 0.
 * @par Warnings
 * 191 "Output to PLY format is not enabled"; for an existing file, 168
 * "Plotfile cannot be deleted" or 169 "Plotfile does exist" as filmod sets
 * (nothing is written, the capture is dropped); 36 "File error" when the
 * file cannot be written.
 * @see plyini, filmod
 */
KELVOR_API void plyfin(const char *cfl, const char *cobj);

/** @} */

/** @defgroup shading Shading modes and face selection
 * shdmod(option, object): object SURF, CONT, CURV, CELL, COLO, CULL, SYMB or
 * ZSCA; setfce(side): TOP, BOTT or BOTH.
 * @{ */
/**
 * Sets one of the shading modes.
 *
 * The object names the mode; the option its value (defaults first):
 * "SURF" ("FLAT" or "SMOOTH": smooth shading of surfaces and faces needs a
 * z-buffer); "CONT" ("CELL" or "POLY": the method of conshd); "CELL"
 * ("BOTH", "UPPE", "LOWE" or "NONE": the outer bands the cell method
 * fills); "COLO" ("LOWE", "MIDD" or "UPPE": the level that colours a filled
 * band); "CURV" ("RECT", "SYMB" or "PIXE": the points of the colour plots;
 * "2D" or "3D": curv3d draws lines or tubes); "SYMB" ("2D" or "3D": flat or
 * solid symbols of curv3d); "CULL" ("ON": faces turned away are skipped,
 * "OFF", or "FRON": faces turned towards the viewer are skipped); "ZSCA"
 * ("ON": faces coloured from the z scale, or "OFF").
 *
 * @param option the value, as above.
 * @param object "SURF", "CONT", "CURV", "CELL", "COLO", "CULL", "SYMB" or "ZSCA".
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for an object or option not in its list (the mode is kept).
 * @see setfce, surshd, conshd, curve3, curv3d
 */
KELVOR_API void shdmod(const char *option, const char *object);
/**
 * Chooses the side of surfaces that the following material and mesh-colour settings change.
 *
 * It applies to matop3, matopt("EXPO") and mshclr.
 *
 * @param side "TOP" (the front), "BOTT" (the back) or "BOTH" (the default).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the side is kept).
 * @see matop3, matopt, mshclr, survis
 */
KELVOR_API void setfce(const char *side);

/** @} */

/** @defgroup contours Contour lines, contour points and triangulation
 * Grids hold z[i * ny + j] at the point (x[i], y[j]) (contur, conpts) or at
 * (x[i * ny + j], y[i * ny + j]) (contur2); conmat spaces the grid evenly
 * over the axis scaling, or over the sursze range when one is set.  A cell
 * or triangle with a missing (NaN) or infinite value, or a point of
 * contur2 with such a coordinate, is a hole: the lines end at it.
 * @{ */
/**
 * Draws the contour line of one level of a function on a rectangular grid.
 *
 * The line is drawn in the current colour and line style, with labels
 * as labels(..., "CONTUR") sets them (conlab, conmod, congap, conang).
 *
 * @param xray the n x coordinates of the grid, user coordinates.
 * @param n the number of x coordinates.
 * @param yray the m y coordinates of the grid.
 * @param m the number of y coordinates.
 * @param zmat the n * m values, zmat[i * m + j] at (xray[i], yray[j]).
 * @param zlev the level.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a negative n or m; non-positive coordinates on
 * a logarithmic axis are refused as by curve.
 * @see contur2, conmat, conpts, conshd, labels
 */
KELVOR_API void contur(const double *xray, int n, const double *yray, int m, const double *zmat, double zlev);
/**
 * Draws the contour line of one level of a function on a curvilinear grid.
 *
 * As contur, with a coordinate pair for each grid point.
 *
 * @param xmat the x coordinate of each grid point, xmat[i * m + j].
 * @param ymat the y coordinate of each grid point, laid out as xmat.
 * @param zmat the value at each grid point, laid out as xmat.
 * @param n the number of grid points in the first direction.
 * @param m the number of grid points in the second direction.
 * @param zlev the level.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a negative n or m; 53 "Not enough memory"
 * for a grid of more than 2147483647 points.
 * @see contur, conshd2
 */
KELVOR_API void contur2(const double *xmat, const double *ymat, const double *zmat, int n, int m, double zlev);
/**
 * Draws the contour line of one level of a matrix spread evenly over the axis system.
 *
 * The grid spans the sursze range, else the axis scaling (in equal steps
 * of user coordinates on logarithmic axes too).
 *
 * @param zmat the n * m values, zmat[i * m + j] at x index i, y index j.
 * @param n the number of values in x, 2 or more.
 * @param m the number of values in y, 2 or more.
 * @param zlev the level.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for n or m below 2; 53 "Not enough memory".
 * @see contur, sursze
 */
KELVOR_API void conmat(const double *zmat, int n, int m, double zlev);
/**
 * Draws a curve as the contour line of a level, labelled as contour lines are.
 *
 * @param xray the x coordinates of the n points, user coordinates.
 * @param yray the y coordinates of the points.
 * @param n the number of points, 0 or more.
 * @param zlev the level whose value labels the line.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a negative n.
 * @see contur, labels
 */
KELVOR_API void concrv(const double *xray, const double *yray, int n, double zlev);
/**
 * Sets the text that labels contour lines with labels("CONLAB", "CONTUR").
 *
 * The text is kept over kelini.
 *
 * @param ctext the text; at most 20 characters are kept.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @see labels, contur, conmod
 */
KELVOR_API void conlab(const char *ctext);
/**
 * Sets how long and how straight the stretch of a contour line that carries a label must be.
 *
 * A label needs a stretch of 1 + 2 xfac label lengths, and starts xfac
 * label lengths into it; a stretch whose arc is longer than xquot times its
 * chord is given up.
 *
 * @param xfac the margin, in label lengths, 0 or more; default 0.5.
 * @param xquot the largest arc over chord ratio, above 1; default 1.5.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a value out of range (the settings are kept).
 * @see congap, conang, conlab
 */
KELVOR_API void conmod(double xfac, double xquot);
/**
 * Sets the free space on each side of the text of a contour label.
 *
 * @param xfac the space in character heights, 0 or more; default 0.5.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a negative value (the space is kept).
 * @see conmod, conang
 */
KELVOR_API void congap(double xfac);
/**
 * Sets the largest bend at which the stretch of a contour label may start.
 *
 * @param xang the change of direction in degrees, 0 to 360; default 5.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for an angle out of range (the angle is kept).
 * @see conmod, congap
 */
KELVOR_API void conang(double xang);
/**
 * Returns the contour lines of one level of a function on a grid as points.
 *
 * Line k has iray[k] points, stored one line after the other in xpts and
 * ypts; lines end at cells with a NaN or infinite value.  Nothing is drawn.
 *
 * @param xray the n x coordinates of the grid.
 * @param n the number of x coordinates.
 * @param yray the m y coordinates of the grid.
 * @param m the number of y coordinates.
 * @param zmat the n * m values, zmat[i * m + j] at (xray[i], yray[j]).
 * @param zlev the level.
 * @param xpts receives the x coordinates of the points.
 * @param ypts receives the y coordinates of the points.
 * @param maxpts the room in xpts and ypts.
 * @param iray receives the number of points of each line.
 * @param maxray the room in iray.
 * @param nlins receives the number of lines stored.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Warnings
 * 2 "Incorrect parameter" for a negative n or m; 116 "Overflow - Too many
 * contour points" and 117 "Overflow - Too many contour lines" when the
 * room runs out (what fits is kept).
 * @see contur, tripts
 */
KELVOR_API void conpts(const double *xray, int n, const double *yray, int m, const double *zmat, double zlev,
                       double *xpts, double *ypts, int maxpts, int *iray, int maxray, int *nlins);
/**
 * Computes the Delaunay triangulation of scattered points.
 *
 * The triangles are returned counter-clockwise (y pointing up) as 1-based
 * point numbers; together they cover the convex hull of the points, and no
 * point lies inside the circle through the corners of a triangle.  Every
 * decision is exact for the doubles given, so lattices (also turned ones),
 * polar and hexagonal grids, points on one circle and values rounded to a
 * few decimals are triangulated like any others.  Where four or more points
 * lie on one circle, the choice among the equally valid triangles is the
 * same on every call.  Coordinates smaller in magnitude than 2^-200 times
 * the largest one count as 0.
 *
 * Duplicates: the points are taken in the order of increasing x (points of
 * equal x in their given order), and a point that lies within 1e-8 times the
 * extent of the points (the larger of their x and y ranges) in both x and y
 * of an earlier point in that order is not used.
 *
 * Points that all lie on one line (two distinct points among them) have no
 * triangle: the result is 0, without a warning.
 *
 * @param xray the x coordinates of the n points; room for n + 3 values: the
 *        corners of an enclosing triangle are written into positions n, n + 1
 *        and n + 2.
 * @param yray the y coordinates, likewise with room for n + 3 values.
 * @param n the number of points.
 * @param i1ray receives the first corner of each triangle.
 * @param i2ray receives the second corner.
 * @param i3ray receives the third corner.
 * @param nmax the room in i1ray, i2ray and i3ray, at least 2 n + 1.
 * @return the number of triangles, at most 2 n - 5; 0 after a warning.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Warnings
 * 2 "Incorrect parameter" for a negative n, nmax below 2 n + 1, a missing
 * array or a coordinate that is NaN or infinite; 53 "Not enough memory";
 * 102 "Points are collinear" when all points coincide (one point included).
 * @see contri, confll, surtri, crvtri
 */
KELVOR_API int triang(double *xray, double *yray, int n, int *i1ray, int *i2ray, int *i3ray, int nmax);
/**
 * Draws the contour line of one level of data given on triangles.
 *
 * Labelled, thick and dashed lines are joined into whole lines first.  A
 * triangle with a NaN or infinite value is a hole: the lines end at its edges.
 *
 * @param xray the x coordinates of the n points, user coordinates.
 * @param yray the y coordinates of the points.
 * @param zray the values at the points.
 * @param n the number of points.
 * @param i1ray the first corner of each triangle: a point number 1 to n.
 * @param i2ray the second corner of each triangle.
 * @param i3ray the third corner of each triangle.
 * @param ntri the number of triangles.
 * @param zlev the level.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @see triang, tripts, confll, contur
 */
KELVOR_API void contri(const double *xray, const double *yray, const double *zray, int n, const int *i1ray,
                       const int *i2ray, const int *i3ray, int ntri, double zlev);
/**
 * Returns the contour lines of one level of data on triangles as points.
 *
 * The lines are stored as conpts stores them and end at triangles with a
 * NaN or infinite value; nothing is drawn.
 *
 * @param xray the x coordinates of the n points.
 * @param yray the y coordinates of the points.
 * @param zray the values at the points.
 * @param n the number of points.
 * @param i1ray the first corner of each triangle: a point number 1 to n.
 * @param i2ray the second corner of each triangle.
 * @param i3ray the third corner of each triangle.
 * @param ntri the number of triangles.
 * @param zlev the level.
 * @param xpts receives the x coordinates of the points.
 * @param ypts receives the y coordinates of the points.
 * @param maxpts the room in xpts and ypts.
 * @param iray receives the number of points of each line.
 * @param maxray the room in iray.
 * @param nlins receives the number of lines stored.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Warnings
 * 116 "Overflow - Too many contour points" and 117 "Overflow - Too many
 * contour lines" when the room runs out (what fits is kept).
 * @see contri, conpts, triang
 */
KELVOR_API void tripts(const double *xray, const double *yray, const double *zray, int n, const int *i1ray,
                       const int *i2ray, const int *i3ray, int ntri, double zlev, double *xpts, double *ypts,
                       int maxpts, int *iray, int maxray, int *nlins);

/** @} */

/** @defgroup filled_contours Filled contours
 * The bands between the nlev levels zlev (any order) filled in colours of
 * the colour scale, or of conclr's list: conshd and conshd2 for grids laid
 * out as for contur and contur2 (shdmod "CELL" or "POLY" with "CONT"
 * chooses the method, "BOTH", "UPPE", "LOWE", "NONE" with "CELL" the outer
 * bands filled, "LOWE", "MIDD", "UPPE" with "COLO" the level that colours a
 * band), confll for the triangles (i1ray, i2ray, i3ray) of n points.
 * The cell method fills each cell by itself; the polygon method fills, level
 * after level, the region above each level as polygons bounded by its
 * contour lines and the grid border.  On maps the fills are brought onto the
 * map by whole turns of longitude and clipped to the map's outline.
 * @{ */
/**
 * Fills the bands between contour levels of a function on a rectangular grid.
 *
 * Each band is filled in the colour of its level on the colour scale
 * (conclr: listed colours); shdmod "CONT", "CELL" and "COLO" choose the
 * method, the outer bands and the colouring level.  Cells with a NaN or
 * infinite value or coordinate stay empty, in either method.
 *
 * @param xray the n x coordinates of the grid, user coordinates.
 * @param n the number of x coordinates.
 * @param yray the m y coordinates of the grid.
 * @param m the number of y coordinates.
 * @param zmat the n * m values, zmat[i * m + j] at (xray[i], yray[j]).
 * @param zlev the nlev levels, in any order.
 * @param nlev the number of levels, 1 or more.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for nlev below 1, missing levels or a negative n
 * or m; 162 "More contour levels as defined colours" when conclr gave fewer
 * colours than levels.
 * @see conshd2, confll, conclr, shdmod, graf3
 */
KELVOR_API void conshd(const double *xray, int n, const double *yray, int m, const double *zmat,
                       const double *zlev, int nlev);
/**
 * Fills the bands between contour levels of a function on a curvilinear grid.
 *
 * As conshd, with a coordinate pair for each grid point.
 *
 * @param xmat the x coordinate of each grid point, xmat[i * m + j].
 * @param ymat the y coordinate of each grid point, laid out as xmat.
 * @param zmat the value at each grid point, laid out as xmat.
 * @param n the number of grid points in the first direction.
 * @param m the number of grid points in the second direction.
 * @param zlev the nlev levels, in any order.
 * @param nlev the number of levels, 1 or more.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * As conshd; 53 "Not enough memory" for a grid of more than 2147483647 points.
 * @see conshd, contur2
 */
KELVOR_API void conshd2(const double *xmat, const double *ymat, const double *zmat, int n, int m,
                        const double *zlev, int nlev);
/**
 * Sets the colours of the filled contour bands.
 *
 * The colours are taken one per level, in the order the levels are given
 * to the filled-contour routines.
 *
 * @param nray the n colour-table indices (only the low 8 bits are used).
 * @param n the number of colours, 0 to 256; 0 (the default) uses the colour scale.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for n out of range or a missing array (the colours are kept).
 * @see conshd, confll, conshd3d
 */
KELVOR_API void conclr(const int *nray, int n);
/**
 * Fills the bands between contour levels of data given on triangles.
 *
 * The bands are filled as by conshd with the cell method.
 *
 * @param xray the x coordinates of the n points, user coordinates.
 * @param yray the y coordinates of the points.
 * @param zray the values at the points.
 * @param n the number of points.
 * @param i1ray the first corner of each triangle: a point number 1 to n.
 * @param i2ray the second corner of each triangle.
 * @param i3ray the third corner of each triangle.
 * @param ntri the number of triangles.
 * @param zlev the nlev levels, in any order.
 * @param nlev the number of levels, 1 or more.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for nlev below 1 or missing levels, and once for
 * a point number out of range (that triangle is left out); 162 as for conshd.
 * @see triang, contri, conshd
 */
KELVOR_API void confll(const double *xray, const double *yray, const double *zray, int n, const int *i1ray,
                       const int *i2ray, const int *i3ray, int ntri, const double *zlev, int nlev);

/**
 * Fills the bands between contour levels on a surface of a 3D axis system.
 *
 * The surface zmat is shaded in bands as conshd fills them (a value on a
 * level belongs to the band above it); with surmsh("ON") the contour lines
 * are drawn on the surface.  Cells with a NaN or infinite value are left out.
 *
 * @param xray the n x coordinates of the grid, user coordinates.
 * @param n the number of x coordinates, 2 or more.
 * @param yray the m y coordinates of the grid.
 * @param m the number of y coordinates, 2 or more.
 * @param zmat the n * m values, zmat[i * m + j] at (xray[i], yray[j]).
 * @param zlev the nlev levels, in any order.
 * @param nlev the number of levels, 1 or more.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @par Warnings
 * 35 "Confusion of graf3d and graf3" outside a graf3d axis system; 2
 * "Incorrect parameter" for n or m below 2 or nlev below 1; 124 "Identical
 * levels" for two levels closer than the library's epsilon; 162 as for conshd.
 * @see conshd, surshd, surmsh
 */
KELVOR_API void conshd3d(const double *xray, int n, const double *yray, int m, const double *zmat,
                         const double *zlev, int nlev);

/** @} */

/** @defgroup fields Vector fields, streamlines and line integral convolution
 * Fields on a grid hold the components of the node (xp[i], yp[j]) at
 * xv[i * ny + j] and yv[i * ny + j]; grid coordinates must be strictly
 * monotonic.  Arrow codes: -1 an open head, 0..9999 four digits as for
 * vector.  vecfld and vecmat scale the vectors so that the longest one is as
 * long as the closest spacing of the points, unless vecopt "SCAL" sets a
 * factor; vecclr(-2) colours each arrow by its length.
 * @{ */
/**
 * Draws arrows from start points to end points.
 *
 * The arrows take the vecclr colour and the vecopt head settings; an
 * arrow with a value that is not finite is left out.
 *
 * @param x1ray the x coordinates of the n start points, user coordinates.
 * @param y1ray the y coordinates of the start points.
 * @param x2ray the x coordinates of the end points.
 * @param y2ray the y coordinates of the end points.
 * @param n the number of arrows, 1 or more.
 * @param ivec the arrow code: -1 an open head, or 0 to 9999, four digits as for vector.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for n below 1, another code or a missing array;
 * 35 "Confusion of graf3d and graf3" in a graf3d axis system.
 * @see vecfld, vecmat, vecclr, vecopt, vector, field3d
 */
KELVOR_API void field(const double *x1ray, const double *y1ray, const double *x2ray, const double *y2ray, int n,
                      int ivec);
/**
 * Draws a vector field given at scattered points.
 *
 * Each vector starts at its point; unless vecopt "SCAL" sets a factor,
 * the vectors are scaled so that the longest is as long as the closest
 * spacing of the points.
 *
 * @param xv the x components of the n vectors.
 * @param yv the y components of the vectors.
 * @param xp the x coordinates of the points, user coordinates.
 * @param yp the y coordinates of the points.
 * @param n the number of vectors, 1 or more.
 * @param ivec the arrow code, as for field.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * As field; non-positive coordinates on a logarithmic axis are refused as by curve.
 * @see vecmat, field, vecopt, vecclr
 */
KELVOR_API void vecfld(const double *xv, const double *yv, const double *xp, const double *yp, int n, int ivec);
/**
 * Draws a vector field given on a rectangular grid.
 *
 * Scaled as by vecfld.
 *
 * @param xv the x components, xv[i * ny + j] at the node (xp[i], yp[j]).
 * @param yv the y components, laid out as xv.
 * @param nx the number of x coordinates, 1 or more.
 * @param ny the number of y coordinates, 1 or more.
 * @param xp the x coordinates of the grid, user coordinates.
 * @param yp the y coordinates of the grid.
 * @param ivec the arrow code, as for field.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * As vecfld; 53 "Not enough memory" for more than 2147483647 nodes.
 * @see vecfld, stream, vecmat3d
 */
KELVOR_API void vecmat(const double *xv, const double *yv, int nx, int ny, const double *xp, const double *yp,
                       int ivec);
/**
 * Sets the colour of the arrows of the vector-field and streamline routines.
 *
 * @param iclr a colour word, -1 (the current colour, the default) or -2
 *        (each arrow coloured by its length on the colour scale).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a value below -2 (the colour is kept).
 * @see vecopt, vecfld, stream
 */
KELVOR_API void vecclr(int iclr);
/**
 * Sets an option of the arrows of the vector-field and streamline routines.
 *
 * @param x the value of the option.
 * @param ckey "ANGL" (the half angle of the head in degrees, 0 to 90,
 *        default 20), "SCAL" (the factor from vector to user units, 0 or
 *        more; 0, the default, scales automatically), "LENG" (the head
 *        length as a part of the arrow, 0 to 1, default 0.25) or "SIZE" (a
 *        factor on the head size, above 0, default 1).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword or a value out of range (the option is kept).
 * @see vecclr, vecfld, vecmat
 */
KELVOR_API void vecopt(double x, const char *ckey);
/**
 * Sets a mode of the streamline routines.
 *
 * @param cval for "INTE": "EULE", "RK2" (the default) or "RK4"; for "CLOS"
 *        and "ARRO": "ON" or "OFF" (the default).
 * @param ckey "INTE" (the integrator), "CLOS" (a line ends when it comes
 *        back to its start) or "ARRO" (arrows along the lines).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a keyword not in its list (the mode is kept).
 * @see stmopt, stmval, stream
 */
KELVOR_API void stmmod(const char *cval, const char *ckey);
/**
 * Sets an integer option of the streamline and line integral convolution routines.
 *
 * @param n the value of the option.
 * @param ckey "POIN" (the most points of a line in each direction, 2 or
 *        more, default 1000), "CLOS" (the points stored before a line is
 *        tested for closing, 2 or more, default 10), "ARRO" (the arrow code of
 *        streamline arrows, -2 to 9999, default 1201), "STRE" (the seeds
 *        tried around each point of a 3D line, 4 or more, default 4), "HITS"
 *        (licpts starts a line at each pixel hit fewer times, 1 or more,
 *        default 1), "LICM" (the points of fast LIC served from one line, 1
 *        or more, default 100) or "LICL" (the half length of the LIC kernel
 *        in points, 1 or more, default 10).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword or a value out of range (the option is kept).
 * @see stmmod, stmval, licpts
 */
KELVOR_API void stmopt(int n, const char *ckey);
/**
 * Sets a distance or factor of the streamline and line integral convolution routines.
 *
 * @param x the value of the option.
 * @param ckey "STEP" (the integration step as a part of the x range of the
 *        data, above 0, default 0.01), "DIST" (the distance of evenly spaced
 *        lines, likewise, default 0.02), "TEST" (a line stops closer to
 *        another than this part of DIST, 0 to 1, default 0.5), "CLOS" (the
 *        distance that closes a line, a part of the x range, 0 to 1, default
 *        0.005), "ARRO" (the spacing of streamline arrows as a part of the x
 *        axis length, above 0, default 0.25) or "LICS" (the LIC step in grid
 *        cells, above 0, default 0.5).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword or a value out of range (the option is kept).
 * @see stmmod, stmopt, stream
 */
KELVOR_API void stmval(double x, const char *ckey);
/**
 * Draws streamlines of a vector field on a rectangular grid.
 *
 * The lines start at the n seeds, or are spaced evenly over the whole field
 * (stmval "DIST") when n is 0; each runs both ways along the flow until it
 * leaves the grid, reaches stmopt "POIN" points, closes, comes too close to
 * another line, or stops at a point where the field vanishes.
 *
 * @param xv the x components, xv[i * ny + j] at the node (xp[i], yp[j]).
 * @param yv the y components, laid out as xv.
 * @param nx the number of x coordinates, 2 or more.
 * @param ny the number of y coordinates, 2 or more.
 * @param xp the x coordinates of the grid, user coordinates, strictly monotonic.
 * @param yp the y coordinates of the grid, strictly monotonic.
 * @param xs the x coordinates of the seeds (unused when n is 0).
 * @param ys the y coordinates of the seeds.
 * @param n the number of seeds, or 0.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for nx or ny below 2 or a missing array; 124
 * "Arrays must be monoton"; 180 "Starting point is outside" for a seed off
 * the grid (that seed is skipped); 53 "Not enough memory".
 * @see stmtri, stmpts, stmmod, stmval, stream3d
 */
KELVOR_API void stream(const double *xv, const double *yv, int nx, int ny, const double *xp, const double *yp,
                       const double *xs, const double *ys, int n);
/**
 * Draws streamlines of a vector field given at the points of a triangulation.
 *
 * The lines start and end as for stream.
 *
 * @param xv the x components at the n points.
 * @param yv the y components at the points.
 * @param xp the x coordinates of the points, user coordinates.
 * @param yp the y coordinates of the points.
 * @param n the number of points, above 3.
 * @param i1 the first corner of each triangle: a point number 1 to n.
 * @param i2 the second corner of each triangle.
 * @param i3 the third corner of each triangle.
 * @param ntri the number of triangles, above 1.
 * @param xs the x coordinates of the seeds (unused when nray is 0).
 * @param ys the y coordinates of the seeds.
 * @param nray the number of seeds, or 0 for evenly spaced lines.
 * @par Levels
 * 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for n or ntri too small, a missing array or a
 * point number out of range (nothing is drawn); 180 "Starting point is
 * outside" for a seed off the triangles.
 * @see stream, triang
 */
KELVOR_API void stmtri(const double *xv, const double *yv, const double *xp, const double *yp, int n,
                       const int *i1, const int *i2, const int *i3, int ntri, const double *xs, const double *ys,
                       int nray);
/**
 * Returns the points of the streamline through one point.
 *
 * The line is traced as stream traces it, at most nmax / 2 points each way,
 * and returned in the order of the flow; nothing is drawn.
 *
 * @param xv the x components, xv[i * ny + j] at the node (xp[i], yp[j]).
 * @param yv the y components, laid out as xv.
 * @param nx the number of x coordinates, 2 or more.
 * @param ny the number of y coordinates, 2 or more.
 * @param xp the x coordinates of the grid, strictly monotonic.
 * @param yp the y coordinates of the grid, strictly monotonic.
 * @param x0, y0 the point the line runs through.
 * @param xray receives the x coordinates of the line.
 * @param yray receives the y coordinates of the line.
 * @param nmax the room in xray and yray, 4 or more.
 * @param nray receives the number of points; 0 for a point off the grid.
 * @par Levels
 * 1, 2, 3.  Warning 3 at level 0.
 * @par Warnings
 * 2 "Incorrect parameter" for nx, ny or nmax too small or a missing array;
 * 124 "Arrays must be monoton"; 180 "Starting point is outside".
 * @see stream, stmpts3d
 */
KELVOR_API void stmpts(const double *xv, const double *yv, int nx, int ny, const double *xp, const double *yp,
                       double x0, double y0, double *xray, double *yray, int nmax, int *nray);
/**
 * Computes the line integral convolution of a texture along a vector field.
 *
 * Each pixel of the nx by ny image is the mean of the texture along the
 * streamline through it (stmopt "LICL", stmval "LICS"); licmod chooses the
 * fast method and scaling by the vector length.  The result may be drawn
 * with crvmat.
 *
 * @param xv the x components of the field, xv[i * ny + j] at pixel (i, j).
 * @param yv the y components, laid out as xv.
 * @param nx the width of the image in pixels, 2 or more.
 * @param ny the height of the image in pixels, 2 or more.
 * @param itmat the texture, nx * ny values laid out as xv (see txture).
 * @param iwmat receives the number of contributions to each pixel.
 * @param wmat receives the image, nx * ny values.
 * @par Levels
 * 1, 2, 3.  Warning 3 at level 0.
 * @par Warnings
 * 2 "Incorrect parameter" for nx or ny below 2 or a missing array; 53 "Not enough memory".
 * @see licmod, txture, stmopt, stmval
 */
KELVOR_API void licpts(const double *xv, const double *yv, int nx, int ny, const int *itmat, int *iwmat,
                       double *wmat);
/**
 * Sets a mode of licpts.
 *
 * @param cval "ON" or "OFF".
 * @param ckey "FAST" (each traced line serves the pixels along it, default
 *        "ON") or "SCAL" (the image is scaled by the vector length, default "OFF").
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting.
 * @par Warnings
 * 2 "Incorrect parameter" for a keyword not in its list (the mode is kept).
 * @see licpts
 */
KELVOR_API void licmod(const char *cval, const char *ckey);
/**
 * Fills a matrix with a random texture for licpts.
 *
 * The values 0 to 255 come from a fixed generator: every call gives the same texture.
 *
 * @param itmat receives the nx * ny values, itmat[i * ny + j].
 * @param nx the number of values in x.
 * @param ny the number of values in y.
 * @par Levels
 * Any; no level check.
 * @par Warnings
 * 2 "Incorrect parameter" for a missing array (when called at levels 0 to 3).
 * @see licpts
 */
KELVOR_API void txture(int *itmat, int nx, int ny);

/** @} */

/** @defgroup fields3d Vector fields and streamlines in 3D
 * In a graf3d axis system.  Fields on a 3D grid hold the components of the
 * node (xp[i], yp[j], zp[l]) at index i * ny * nz + j * nz + l.  Arrow code
 * -2 draws solid cone heads, lit and depth-sorted like other solids (their
 * length set by vecopt "LENG", for streamline arrows by hsym3d); -1 and
 * 0..9999 draw line arrows projected into the page.  vecf3d and vecmat3d
 * scale the vectors as vecfld does, in 3D; vectr3 takes box coordinates.
 * @{ */
/**
 * Draws arrows from start points to end points in a 3D axis system.
 *
 * Code -2 draws solid cone heads, lit and depth-sorted like other solids,
 * of the vecopt "LENG" length; -1 and 0 to 9999 draw line arrows projected
 * into the page.
 *
 * @param x1ray the x coordinates of the n start points, user coordinates.
 * @param y1ray the y coordinates of the start points.
 * @param z1ray the z coordinates of the start points.
 * @param x2ray the x coordinates of the end points.
 * @param y2ray the y coordinates of the end points.
 * @param z2ray the z coordinates of the end points.
 * @param n the number of arrows, 1 or more.
 * @param ivec the arrow code: -2, -1, or 0 to 9999 as for vector.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for n below 1, another code or a missing array;
 * 35 "Confusion of graf3d and graf3" outside a graf3d axis system.
 * @see vecf3d, vecmat3d, vectr3, field
 */
KELVOR_API void field3d(const double *x1ray, const double *y1ray, const double *z1ray, const double *x2ray,
                        const double *y2ray, const double *z2ray, int n, int ivec);
/**
 * Draws a vector field given at scattered points of a 3D axis system.
 *
 * Scaled as vecfld scales, in 3D; arrow codes as for field3d.
 *
 * @param xv the x components of the n vectors.
 * @param yv the y components.
 * @param zv the z components.
 * @param xp the x coordinates of the points, user coordinates.
 * @param yp the y coordinates of the points.
 * @param zp the z coordinates of the points.
 * @param n the number of vectors, 1 or more.
 * @param ivec the arrow code, as for field3d.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @par Warnings
 * As field3d; non-positive coordinates on a logarithmic axis are refused as by curve.
 * @see vecmat3d, field3d, vecfld
 */
KELVOR_API void vecf3d(const double *xv, const double *yv, const double *zv, const double *xp, const double *yp,
                       const double *zp, int n, int ivec);
/**
 * Draws a vector field given on a 3D grid.
 *
 * Scaled as vecf3d; arrow codes as for field3d.
 *
 * @param xv the x components, xv[i * ny * nz + j * nz + l] at the node (xp[i], yp[j], zp[l]).
 * @param yv the y components, laid out as xv.
 * @param zv the z components, laid out as xv.
 * @param nx the number of x coordinates, 1 or more.
 * @param ny the number of y coordinates, 1 or more.
 * @param nz the number of z coordinates, 1 or more.
 * @param xp the x coordinates of the grid, user coordinates.
 * @param yp the y coordinates of the grid.
 * @param zp the z coordinates of the grid.
 * @param ivec the arrow code, as for field3d.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @par Warnings
 * As vecf3d; 53 "Not enough memory" for more than 2147483647 nodes.
 * @see vecf3d, stream3d, vecmat
 */
KELVOR_API void vecmat3d(const double *xv, const double *yv, const double *zv, int nx, int ny, int nz,
                         const double *xp, const double *yp, const double *zp, int ivec);
/**
 * Draws one arrow between two points of a 3D axis system.
 *
 * @param x1, y1, z1 the start point, in box coordinates.
 * @param x2, y2, z2 the end point, in box coordinates.
 * @param ivec the arrow code, as for field3d.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for another code.
 * @see field3d, vector
 */
KELVOR_API void vectr3(double x1, double y1, double z1, double x2, double y2, double z2, int ivec);
/**
 * Draws streamlines of a vector field on a 3D grid.
 *
 * The lines start at the n seeds, or are spaced evenly through the field
 * when n is 0 (seeds on rings about the lines drawn, stmopt "STRE"); they
 * end as in stream.  Streamline arrows with code -2 are solid heads of the
 * hsym3d size.
 *
 * @param xv the x components, xv[i * ny * nz + j * nz + l] at the node (xp[i], yp[j], zp[l]).
 * @param yv the y components, laid out as xv.
 * @param zv the z components, laid out as xv.
 * @param nx the number of x coordinates, 2 or more.
 * @param ny the number of y coordinates, 2 or more.
 * @param nz the number of z coordinates, 2 or more.
 * @param xp the x coordinates of the grid, user coordinates, strictly monotonic.
 * @param yp the y coordinates, strictly monotonic.
 * @param zp the z coordinates, strictly monotonic.
 * @param xs the x coordinates of the seeds (unused when n is 0).
 * @param ys the y coordinates of the seeds.
 * @param zs the z coordinates of the seeds.
 * @param n the number of seeds, or 0.
 * @par Levels
 * 3 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a count below 2 or a missing array; 124
 * "Arrays must be monoton"; 180 "Starting point is outside" for a seed off
 * the grid (that seed is skipped); 53 "Not enough memory".
 * @see stmpts3d, stream, stmmod, stmval
 */
KELVOR_API void stream3d(const double *xv, const double *yv, const double *zv, int nx, int ny, int nz,
                         const double *xp, const double *yp, const double *zp, const double *xs, const double *ys,
                         const double *zs, int n);
/**
 * Returns the points of the 3D streamline through one point.
 *
 * The line is traced as stream3d traces it, at most nmax / 2 points each
 * way, and returned in the order of the flow; nothing is drawn.
 *
 * @param xv the x components, laid out as for stream3d.
 * @param yv the y components.
 * @param zv the z components.
 * @param nx the number of x coordinates, 2 or more.
 * @param ny the number of y coordinates, 2 or more.
 * @param nz the number of z coordinates, 2 or more.
 * @param xp the x coordinates of the grid, strictly monotonic.
 * @param yp the y coordinates, strictly monotonic.
 * @param zp the z coordinates, strictly monotonic.
 * @param x0, y0, z0 the point the line runs through.
 * @param xray receives the x coordinates of the line.
 * @param yray receives the y coordinates.
 * @param zray receives the z coordinates.
 * @param nmax the room in xray, yray and zray, 4 or more.
 * @param nray receives the number of points; 0 for a point off the grid.
 * @par Levels
 * 1, 2, 3.  Warning 3 at level 0.
 * @par Warnings
 * 2 "Incorrect parameter" for a count too small or a missing array; 124
 * "Arrays must be monoton"; 180 "Starting point is outside".
 * @see stream3d, stmpts
 */
KELVOR_API void stmpts3d(const double *xv, const double *yv, const double *zv, int nx, int ny, int nz,
                         const double *xp, const double *yp, const double *zp, double x0, double y0, double z0,
                         double *xray, double *yray, double *zray, int nmax, int *nray);

/** @} */

/** @defgroup installation Installation directory
 * @{ */
/**
 * Sets the installation directory, below which the library finds its data files (fonts, map data, logos).
 *
 * The environment variable KELVOR, when set, takes precedence over this
 * directory.  Without both, the "Path" value of the configuration file
 * /etc/kelvor.conf (or the file named by KELVOR_CONF) is used, else the data
 * directory of the installed library.
 *
 * @param directory the directory, at most 256 characters; "NONE" drops a
 *        directory given before.
 * @par Levels
 * 0, 1, 2, 3.
 * @see ttfont, bmpfnt
 */
KELVOR_API void kelenv(const char *directory);

/** @} */

/** @defgroup plot_files Plot files
 * @{ */
/**
 * Sets the name of the plot file of the next plots.
 *
 * Without a call the name is "kelvor." followed by the format's extension
 * ("kelvor.met", "kelvor.pdf", ...).  When the file exists, filmod decides
 * what happens.
 *
 * @param name the file name, at most 256 characters.
 * @par Levels
 * 0 only.  Warning 3 at other levels.
 * @see getfil, filmod, filopt, metafl
 */
KELVOR_API void setfil(const char *name);
/**
 * Returns the name of the plot file.
 *
 * @return the name of the open plot, with its version number when one was
 *         added; at level 0 the name of the last plot or the setfil name.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still returns the name.
 * @see setfil
 */
KELVOR_API const char *getfil(void);
/**
 * Chooses what happens when a plot file, error file or image file already exists.
 *
 * @param keyword "COUN" (the default: a new file with a version number, the
 *        name cut so that name and number take at most 8 characters), "VERS"
 *        (a version number without cutting the name), "DELE" (the old file is
 *        deleted) or "BREA" (the plot is not opened).
 * @par Levels
 * 0, 1, 2, 3.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the setting is kept).  When a
 * file is opened: 168 "Plotfile cannot be deleted", 169 "Plotfile does
 * exist" (BREA) or 170 "Too many file versions".
 * @see filopt, setfil
 */
KELVOR_API void filmod(const char *keyword);
/**
 * Sets the form of version numbers of files, or the scaling of included files.
 *
 * @param value for "SEPA": "UNDE" ("_", the default), "HYPH" ("-") or "NONE";
 *        for "NUMB": "SHOR" (no leading zeros, the default) or "LONG" (zeros
 *        up to the number of digits); for "DIGI": "2" to "6", the largest
 *        number of digits (the default is 4); for "SCAL": "OFF" (the
 *        default), "PAGE" (the same as "ON") or "VIEW".
 * @param option "SEPA" (the character between name and number), "NUMB",
 *        "DIGI" or "SCAL" (how included metafiles and images are scaled).
 * @par Levels
 * 0, 1, 2, 3.
 * @par Warnings
 * 2 "Incorrect parameter" for an option or value not in the lists (the setting is kept).
 * @see filmod, setfil
 */
KELVOR_API void filopt(const char *value, const char *option);

/** @} */

/** @defgroup page Page set-up
 * @{ */
/**
 * Sets the size of the page in plot units.
 *
 * The size is converted with the units in force, so call units first.
 * Without a call the page is "DA4L", 2970 by 2100 plot units.  The setting
 * holds for later plots.
 *
 * @param nx the width in plot units, at least 1.
 * @param ny the height in plot units, at least 1.
 * @par Levels
 * 0 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a side below 1 (the page is kept).
 * @see setpag, units, getpag
 */
KELVOR_API void page(int nx, int ny);
/**
 * Sets the page to a standard paper size.
 *
 * A name ending in "L" is landscape, the same name ending in "P" portrait.
 * Unless metafl was called, it also selects the library's own metafile.  The
 * setting holds for later plots.  PostScript and PDF output fit the page
 * onto the paper of hwpage (195 by 280 mm by default, a landscape page
 * turned): "DA4L" comes out 276 by 195 mm unless hwpage(2100, 2970) gives an
 * A4 sheet.
 *
 * @param keyword "DA4L" (the default, A4), "DA3L", "DA2L", "DA1L", "DA0L",
 *        "HP4L", "HP3L", "HP2L", "HP1L" (HPGL plotter pages), "KY4L",
 *        "PS4L", "USAL", "USBL", "USCL", "USDL", "USEL", or these names
 *        with "P" in place of the last "L".
 * @par Levels
 * 0 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for another name (the page is kept).
 * @see page, pagmod, hwpage
 */
KELVOR_API void setpag(const char *keyword);
/**
 * Sets the length of a plot unit.
 *
 * The sizes given to page afterwards and the library's default lengths
 * (the character height, line styles, ...) are converted with it; the
 * paper sizes of setpag keep their size in millimetres.
 *
 * @param keyword "CM" (the default: a plot unit is 0.01 cm), "INCH" (0.01
 *        inch), "POIN" (0.1 point) or "TWIP" (1/20 point).
 * @par Levels
 * 0 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the setting is kept).
 * @see page, setpag
 */
KELVOR_API void units(const char *keyword);
/**
 * Sets the orientation of the page on the output device.
 *
 * @param keyword "LAND" or "COMI" (the default: not turned), "PORT" or "MOVI"
 *        (turned by 90 degrees), or "NONE" (no turning at all, also not the
 *        turn of landscape pages onto portrait PostScript paper).
 * @par Levels
 * 0 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the setting is kept).
 * @see setpag, sclmod
 */
KELVOR_API void pagmod(const char *keyword);
/**
 * Sets a scale factor of the page on the output device.
 *
 * It also sets sclmod("DOWN").
 *
 * @param factor the factor, 1e-6 to 1e6; the default is 1.
 * @par Levels
 * 0 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a factor outside the range (it is kept).
 * @see sclmod, hwscal
 */
KELVOR_API void sclfac(double factor);
/**
 * Chooses whether pages smaller than the default page are enlarged on the output device.
 *
 * @param keyword "DOWN" (the default: a page is never drawn larger than the
 *        default page would be), "FULL" or "NONE" (the page fills the output).
 * @par Levels
 * 0 only.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the setting is kept).
 * @see sclfac, page
 */
KELVOR_API void sclmod(const char *keyword);
/**
 * Places the origin of plot coordinates at the top or the bottom of the page.
 *
 * kelini sets "TOP" again.
 *
 * @param keyword "TOP" (the default: the upper-left corner, y downwards) or
 *        "BOTT" (the lower-left corner, y upwards).
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword (the setting is kept).
 * @see origin, page
 */
KELVOR_API void pagorg(const char *keyword);
/**
 * Shifts everything drawn afterwards by an offset in plot units.
 *
 * kelini sets no shift again.
 *
 * @param nx the shift to the right in plot units.
 * @param ny the shift downwards in plot units (upwards after pagorg("BOTT")).
 * @par Levels
 * 1 only.  Warning 3 at other levels.
 * @see getor, pagorg
 */
KELVOR_API void origin(int nx, int ny);
/**
 * Returns the size of the page.
 *
 * @param nx receives the width in plot units.
 * @param ny receives the height in plot units.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels (the arguments are not changed).
 * @see page, setpag
 */
KELVOR_API void getpag(int *nx, int *ny);
/**
 * Returns the shift set by origin.
 *
 * @param nx receives the shift in x in plot units.
 * @param ny receives the shift in y in plot units.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels (the arguments are not changed).
 * @see origin
 */
KELVOR_API void getor(int *nx, int *ny);
/**
 * Fills the whole page with a colour.
 *
 * The current colour is not changed.
 *
 * @param colour the colour word, at least 0.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a negative colour.
 * @see pagera, erase, recfll
 */
KELVOR_API void pagfll(int colour);
/**
 * Draws a header line at an edge of the page: two texts around the date, time and library version.
 *
 * The line is drawn at 0.6 times the character height; the current height
 * and angle are kept.
 *
 * @param text1 the text before the date.
 * @param text2 the text after the version.
 * @param position the corner: 1 lower left, 2 lower right, 3 upper right, 4
 *        upper left; a negative value, -1 to -4, writes the date as month/day/year.
 * @param direction 0 for a horizontal line, 1 for a vertical one.
 * @par Levels
 * 1, 2, 3.  Warning 3 at other levels.
 * @par Warnings
 * 2 "Incorrect parameter" for a position or direction out of range (1 is
 * used and the line is still drawn).
 * @see messag
 */
KELVOR_API void paghdr(const char *text1, const char *text2, int position, int direction);

/** @} */

/** @defgroup file_units User binary files by unit number (units 0..99)
 * @{ */
/**
 * Opens a binary file under a unit number.
 *
 * The units belong to the whole process, not to one thread.
 *
 * @param name the file name.
 * @param unit the unit number, 0 to 99.
 * @param mode 0 to read, 1 to write (a new file), 2 to append.
 * @return 0 when the file is open, 1 when it cannot be opened, 2 when the
 *         unit is in use, -1 after a warning.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Warnings
 * 2 "Incorrect parameter" for a unit or mode out of range.
 * @see closfl, readfl, writfl
 */
KELVOR_API int openfl(const char *name, int unit, int mode);
/**
 * Closes the file of a unit.
 *
 * A unit without a file is left as it is.
 *
 * @param unit the unit number, 0 to 99.
 * @return 0, or -1 after a warning.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Warnings
 * 2 "Incorrect parameter" for a unit out of range.
 * @see openfl
 */
KELVOR_API int closfl(int unit);
/**
 * Reads bytes from the file of a unit.
 *
 * @param unit the unit number.
 * @param buffer receives the bytes.
 * @param n the number of bytes to read, at least 0.
 * @return the number of bytes read (fewer at the end of the file), or -1 for
 *         a unit without a file or a bad argument.
 * @par Levels
 * Any; no level check.
 * @see writfl, openfl
 */
KELVOR_API int readfl(int unit, unsigned char *buffer, int n);
/**
 * Writes bytes to the file of a unit.
 *
 * @param unit the unit number.
 * @param buffer the bytes.
 * @param n the number of bytes, at least 0.
 * @return the number of bytes written, or -1 for a unit without a file or a bad argument.
 * @par Levels
 * Any; no level check.
 * @see readfl, openfl
 */
KELVOR_API int writfl(int unit, const unsigned char *buffer, int n);
/**
 * Moves the position in the file of a unit by a number of bytes.
 *
 * @param unit the unit number.
 * @param n the number of bytes to move, also negative.
 * @return 0 on success, 1 when the position cannot be set, -1 for a unit without a file.
 * @par Levels
 * Any; no level check.
 * @see posifl, tellfl
 */
KELVOR_API int skipfl(int unit, int n);
/**
 * Sets the position in the file of a unit.
 *
 * @param unit the unit number.
 * @param position the position in bytes from the start of the file.
 * @return 0 on success, 1 when the position cannot be set, -1 for a unit without a file.
 * @par Levels
 * Any; no level check.
 * @see skipfl, tellfl
 */
KELVOR_API int posifl(int unit, int position);
/**
 * Returns the position in the file of a unit.
 *
 * @param unit the unit number.
 * @return the position in bytes from the start of the file, or -1 for a unit without a file.
 * @par Levels
 * Any; no level check.
 * @see posifl, skipfl
 */
KELVOR_API int tellfl(int unit);

/** @} */

/** @defgroup utilities Sorting, byte swapping, bit fields and strings
 * @{ */
/**
 * Sorts an array in place.
 *
 * @param x the values, n of them.
 * @param n the number of values.
 * @param option "A" for ascending, "D" for descending order (the first character counts, in either case).
 * @par Levels
 * 0, 1, 2, 3.
 * @par Warnings
 * 2 "Incorrect parameter" for another option (the array is not changed).
 * @see sortr2
 */
KELVOR_API void sortr1(double *x, int n, const char *option);
/**
 * Sorts an array in place and moves the values of a second array along with it.
 *
 * The order of equal values is not kept.
 *
 * @param x the values sorted, n of them.
 * @param y the values moved along, n of them.
 * @param n the number of values.
 * @param option "A" for ascending, "D" for descending order (the first character counts, in either case).
 * @par Levels
 * 0, 1, 2, 3.
 * @par Warnings
 * 2 "Incorrect parameter" for another option (the arrays are not changed).
 * @see sortr1
 */
KELVOR_API void sortr2(double *x, double *y, int n, const char *option);
/**
 * Swaps the two bytes of each 16-bit integer of an array.
 *
 * @param array the integers, changed in place.
 * @param n the number of integers.
 * @par Levels
 * Any; no level check.
 * @see swapi4
 */
KELVOR_API void swapi2(int16_t *array, int n);
/**
 * Reverses the four bytes of each 32-bit integer of an array.
 *
 * @param array the integers, changed in place.
 * @param n the number of integers.
 * @par Levels
 * Any; no level check.
 * @see swapi2
 */
KELVOR_API void swapi4(int32_t *array, int n);
/**
 * Copies a bit field of a 16-bit integer into another one.
 *
 * Bit positions count from the most significant bit (0).  The field is added
 * to out with a bitwise or; other bits of out are kept.
 *
 * @param nbits the number of bits of the field, 1 to 16.
 * @param in the integer the field is taken from.
 * @param ipos the position of the field's first bit in in, 0 to 15.
 * @param out the integer the field is put into.
 * @param opos the position of the field's first bit in out, 0 to 15.
 * @return out with the field; out unchanged for arguments out of range.
 * @par Levels
 * Any; no level check.
 * @see bitsi4
 */
KELVOR_API int16_t bitsi2(int nbits, int16_t in, int ipos, int16_t out, int opos);
/**
 * Copies a bit field of a 32-bit integer into another one.
 *
 * Bit positions count from the most significant bit (0).  The field is added
 * to out with a bitwise or; other bits of out are kept.
 *
 * @param nbits the number of bits of the field, 1 to 32.
 * @param in the integer the field is taken from.
 * @param ipos the position of the field's first bit in in, 0 to 31.
 * @param out the integer the field is put into.
 * @param opos the position of the field's first bit in out, 0 to 31.
 * @return out with the field; out unchanged for arguments out of range.
 * @par Levels
 * Any; no level check.
 * @see bitsi2
 */
KELVOR_API int32_t bitsi4(int nbits, int32_t in, int ipos, int32_t out, int opos);
/**
 * Converts the letters a to z of a string to upper case, in place.
 *
 * @param text the string; other bytes are not changed.
 * @par Levels
 * Any; no level check.
 * @see trmlen
 */
KELVOR_API void upstr(char *text);
/**
 * Returns the length of a string without its trailing blanks.
 *
 * @param text the string; only blanks are trimmed, not tabs.
 * @return the length, 0 for NULL or a string of blanks.
 * @par Levels
 * Any; no level check.
 * @see upstr
 */
KELVOR_API int trmlen(const char *text);
/**
 * Releases memory that a library routine allocated for the caller.
 *
 * @param pointer the memory, or NULL (ignored).
 * @par Levels
 * Any; no level check.
 */
KELVOR_API void freeptr(void *pointer);

/** @} */

/** @defgroup numeric Numeric utilities
 * @{ */
/**
 * Returns the current date and time as text.
 *
 * @param date receives the date as "dd.mm.yyyy" and a terminator (11 bytes).
 * @param time receives the time as "hh:mm:ss" and a terminator (9 bytes).
 * @par Levels
 * Any; no level check.
 * @see paghdr
 */
KELVOR_API void dattim(char *date, char *time);
/**
 * Computes the circle through three points.
 *
 * @param x1 x of the first point.
 * @param y1 y of the first point.
 * @param x2 x of the second point.
 * @param y2 y of the second point.
 * @param x3 x of the third point.
 * @param y3 y of the third point.
 * @param xm receives x of the centre.
 * @param ym receives y of the centre.
 * @param r receives the radius.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Warnings
 * 102 "Points are collinear" (the results are not changed).
 * @see moment
 */
KELVOR_API void circ3p(double x1, double y1, double x2, double y2, double x3, double y3,
                       double *xm, double *ym, double *r);
/**
 * Computes a statistical moment of an array.
 *
 * @param x the values, n of them.
 * @param n the number of values, at least 2.
 * @param option "MEAN" (the mean), "AVER" (the mean absolute deviation from
 *        the mean), "VARI" (the variance, divided by n - 1), "STAN" (the
 *        standard deviation), "THIR" (the skewness) or "FOUR" (the kurtosis
 *        less 3).
 * @return the moment, 0 after a warning.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Warnings
 * 106 "n must be greater than 1"; 2 "Incorrect parameter" for another option;
 * 107 "Variance = 0. Value cannot be calculated" for "THIR" and "FOUR".
 * @see circ3p
 */
KELVOR_API double moment(const double *x, int n, const char *option);
/**
 * Converts angles between degrees and radians, in place.
 *
 * @param x the angles, n of them.
 * @param n the number of angles.
 * @param from "DEGR" or "RADI".
 * @param to "DEGR" or "RADI".
 * @par Levels
 * 0, 1, 2, 3.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword; 110 "No conversion necessary"
 * when both are the same (nothing changes).
 * @see trfco2, trfco3
 */
KELVOR_API void trfco1(double *x, int n, const char *from, const char *to);
/**
 * Converts points between rectangular and polar coordinates, in place.
 *
 * Polar points hold the angle in degrees in x and the radius in y.
 *
 * @param x the x values or angles, n of them.
 * @param y the y values or radii, n of them.
 * @param n the number of points.
 * @param from "RECT" or "POLA".
 * @param to "RECT" or "POLA".
 * @par Levels
 * 0, 1, 2, 3.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword; 110 "No conversion necessary"
 * when both are the same (nothing changes).
 * @see trfco1, trfco3
 */
KELVOR_API void trfco2(double *x, double *y, int n, const char *from, const char *to);
/**
 * Converts points between rectangular, spherical and cylindrical coordinates, in place.
 *
 * Spherical points hold the longitude and latitude in degrees in x and y and
 * the radius in z; cylindrical points the angle in degrees in x, the radius
 * in y and the height in z.
 *
 * @param x the x values or angles, n of them.
 * @param y the y values, latitudes or radii, n of them.
 * @param z the z values, radii or heights, n of them.
 * @param n the number of points.
 * @param from "RECT", "SPHE" or "CYLI".
 * @param to "RECT", "SPHE" or "CYLI".
 * @par Levels
 * 0, 1, 2, 3.
 * @par Warnings
 * 2 "Incorrect parameter" for another keyword; 110 "No conversion necessary"
 * when both are the same (nothing changes).
 * @see trfco1, trfco2
 */
KELVOR_API void trfco3(double *x, double *y, double *z, int n, const char *from, const char *to);
/**
 * Resamples a matrix to another size by bilinear interpolation.
 *
 * Element (i, j) of a matrix of nx by ny values, i counting the nx rows
 * and j the ny columns, is at index i times ny plus j.
 *
 * @param z the matrix, nx times ny values.
 * @param nx the number of rows of z, at least 2.
 * @param ny the number of columns of z, at least 2.
 * @param z2 receives the new matrix, nx2 times ny2 values.
 * @param nx2 the number of rows of z2, at least 2.
 * @param ny2 the number of columns of z2, at least 2.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Warnings
 * 2 "Incorrect parameter" for a size below 2 (z2 is not changed).
 * @see moment
 */
KELVOR_API void trfmat(const double *z, int nx, int ny, double *z2, int nx2, int ny2);
/**
 * Clips a polygon at one straight edge.
 *
 * @param x the x values of the corners, n of them.
 * @param y the y values of the corners, n of them.
 * @param n the number of corners, at least 1.
 * @param xout receives the x values of the clipped polygon.
 * @param yout receives the y values of the clipped polygon.
 * @param nmax the room in xout and yout, at least 1.
 * @param value the position of the edge: a y value for "TOP" and "BOTT", an x value for "LEFT" and "RIGH".
 * @param edge "TOP" (keeps the part with y at most value), "BOTT" (y at
 *        least value), "LEFT" (x at least value) or "RIGH" (x at most value).
 * @return the number of corners of the clipped polygon, 0 after a warning.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Warnings
 * 2 "Incorrect parameter" for another edge, or n or nmax below 1; 112 "Too
 * many points" when the result does not fit into nmax.
 * @see trfmat
 */
KELVOR_API int polclp(const double *x, const double *y, int n, double *xout, double *yout,
                      int nmax, double value, const char *edge);

/** @} */

/** @defgroup windows Graphics windows
 * metafl("XWIN"), "XWI1".."XWI8" or "CONS" draws into graphics windows: shown
 * on the X display when DISPLAY is set, kept in memory otherwise.  kelfin
 * waits there for the right mouse button; without a display the input comes
 * from the event script named by the environment variable KELVOR_EVENTS, and
 * the wait ends by itself when the script runs out.  winfin closes every
 * graphics window of the calling thread from the program.
 * @{ */
/**
 * Closes every graphics window of the calling thread.
 *
 * Ends a wait that is running and releases the windows' bitmaps; windows
 * left open after a plot by winmod("NOER") or winmod("NONE") go with it.
 * Does nothing when the thread has no windows.
 *
 * @par Levels
 * Any; no level check.
 * @see winmod, opnwin, clswin
 */
KELVOR_API void winfin(void);

/** @} */

/** @defgroup window_settings Several graphics windows, window settings and cursor input
 * Up to eight windows per plot (numbers 1..8): opnwin opens one and makes
 * it current, selwin switches, hidwin hides or shows ("YES"/"NO"), clswin
 * closes; each window keeps its own page size and scale (pagwin sets the
 * page of later windows).  Window ids (getxid, setxid) are the low 32 bits
 * of the layer's window handles.
 * @{ */
/**
 * Opens graphics window n of the plot and makes it the current window.
 *
 * The window gets the page of pagwin when one was set (else the plot's
 * page), its position and size from window or winsiz, and a scale of its
 * own; drawing afterwards goes into it.
 *
 * @param n the window number, 1 to 8.
 * @par Levels
 * 1, 2, 3. Warning 3 at level 0.
 * @par Warnings
 * 2 for n outside 1 to 8; 56 when the plot is not drawn in a window;
 * 133 "Window n is already open".
 * @see clswin, selwin, hidwin, pagwin, winid
 */
KELVOR_API void opnwin(int n);
/**
 * Closes graphics window n; the plot's main window becomes current.
 *
 * @param n the window number, 1 to 8; not the plot's main window.
 * @par Levels
 * 1, 2, 3. Warning 3 at level 0.
 * @par Warnings
 * 2 for n outside 1 to 8; 56 when the plot is not drawn in a window;
 * 134 "The Main Window n cannot be closed"; 135 "Window n is not open".
 * @see opnwin, selwin
 */
KELVOR_API void clswin(int n);
/**
 * Makes the open window n the current window.
 *
 * Drawing afterwards goes into window n with its own page size and scale;
 * the current colour is kept.
 *
 * @param n the window number, 1 to 8.
 * @par Levels
 * 1, 2, 3. Warning 3 at level 0.
 * @par Warnings
 * 2 for n outside 1 to 8; 56 when the plot is not drawn in a window;
 * 135 "Window n is not open".
 * @see opnwin, clswin, winid
 */
KELVOR_API void selwin(int n);
/**
 * Hides or shows the open window n.
 *
 * A plot whose current window is hidden at kelfin does not wait: its
 * windows are closed.
 *
 * @param n the window number, 1 to 8.
 * @param copt "YES" hides the window, "NO" shows it again.
 * @par Levels
 * 1, 2, 3. Warning 3 at level 0.
 * @par Warnings
 * 2 for n outside 1 to 8 or another keyword; 56 when the plot is not drawn
 * in a window; 135 "Window n is not open".
 * @see opnwin, selwin
 */
KELVOR_API void hidwin(int n, const char *copt);
/**
 * Returns the number of the current graphics window.
 *
 * @return the window number 1 to 8, or 0 at a wrong level.
 * @par Levels
 * 1, 2, 3. Warning 3 at level 0.
 * @see selwin, opnwin
 */
KELVOR_API int winid(void);
/**
 * Sets the title of the current window.
 *
 * The title is kept in place of the library's own titles ("KELVOR 1 /
 * Click MB2 to continue ...") for the rest of the plot.
 *
 * @param ctitle the title text.
 * @par Levels
 * 1, 2, 3. Warning 3 at level 0.
 * @par Warnings
 * 56 when the plot is not drawn in a window.
 * @see winico, opnwin
 */
KELVOR_API void wintit(const char *ctitle);
/**
 * Sets the icon of the current window from an icon file.
 *
 * @param cfile the name of an .ico file.
 * @par Levels
 * 1, 2, 3. Warning 3 at level 0.
 * @par Warnings
 * 56 when the plot is not drawn in a window, and 56 "Icon file could not be
 * loaded" when the file cannot be read.
 * @see wintit
 */
KELVOR_API void winico(const char *cfile);
/**
 * Sets the page size of the windows opened later with opnwin.
 *
 * The page of every later opnwin is nx - 1 by ny - 1 plot units, until the
 * next kelini.
 *
 * @param nx the page width plus 1, in plot units; at least 1.
 * @param ny the page height plus 1, in plot units; at least 1.
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting, which
 * the next kelini resets.
 * @par Warnings
 * 2 when nx or ny is below 1 (nothing is stored).
 * @see opnwin, page
 */
KELVOR_API void pagwin(int nx, int ny);
/**
 * Draws the pending lines and shows the picture in the window.
 *
 * During a plot the polyline buffer is flushed; on a graphics window the
 * backing bitmap is then copied to the screen.
 *
 * @par Levels
 * 0, 1, 2, 3.
 * @see winupd, bufmod
 */
KELVOR_API void sendbf(void);
/**
 * Shows the picture of the current window on the screen.
 *
 * On other output formats it does nothing.
 *
 * @par Levels
 * 0, 1, 2, 3.
 * @see sendbf
 */
KELVOR_API void winupd(void);
/**
 * Sends a click of the right mouse button to the current window.
 *
 * Ends a wait of kelfin, newpag or a cursor routine as the user's click
 * would, for example from a callback that runs during the wait.
 *
 * @par Levels
 * Any; no level check.
 * @see winmod, winkey
 */
KELVOR_API void sendmb(void);
/**
 * Returns the size of the desktop in pixels.
 *
 * @param nwpix receives the desktop width.
 * @param nhpix receives the desktop height.
 * @par Levels
 * 0, 1, 2, 3.
 * @see getbpp, getwin
 */
KELVOR_API void getscr(int *nwpix, int *nhpix);
/**
 * Returns the colour depth in bits per pixel.
 *
 * At level 0 the desktop's depth; during a plot the plot's colour depth.
 *
 * @return the bits per pixel (32 on this library's desktop), or 0 at a
 * wrong level.
 * @par Levels
 * 0, 1, 2, 3.
 * @see getscr
 */
KELVOR_API int getbpp(void);
/**
 * Returns the position and client size of the current window.
 *
 * @param nx receives the screen x of the window's outer rectangle.
 * @param ny receives the screen y of the window's outer rectangle.
 * @param nw receives the width of the window's client area in pixels.
 * @param nh receives the height of the window's client area in pixels.
 * All four are 0 when the plot has no window.
 * @par Levels
 * 1, 2, 3. Warning 3 at level 0 (then all four are 0).
 * @see getscr, window
 */
KELVOR_API void getwin(int *nx, int *ny, int *nw, int *nh);
/**
 * Returns the display type as a four-character text.
 *
 * The library describes its desktop as a Windows one: the text is "WIND".
 * The pointer points to a static string.
 *
 * @return "WIND".
 * @par Levels
 * Any; no level check.
 * @see getscr
 */
KELVOR_API const char *getdsp(void);
/**
 * Returns the id of the current window or of its backing bitmap.
 *
 * Ids are the low 32 bits of the platform layer's handles; a window id can
 * be given to setxid.
 *
 * @param copt "WIND" for the window, "PIXM" for its backing bitmap,
 *        "SCRE" for the screen (always -1).
 * @return the id, or -1 for "SCRE", after a keyword error or without a
 * window.
 * @par Levels
 * 1, 2, 3. Warning 3 at level 0.
 * @par Warnings
 * 2 for another keyword.
 * @see setxid, gwgxid
 */
KELVOR_API int getxid(const char *copt);
/* Window settings: position and size in pixels, placement
   ("RBOT", "RTOP", "LTOP", "LBOT", "CENT"), frame, what kelfin does with the
   windows ("FULL", "NOER", "NONE", "NOHO", "DELA", "NOMB"), the continue key,
   the delay, backing store, background, colour reduction, buffering, line
   smoothing, drawing into an external window, and the routine called with
   (window, x, y, width, height) after a window was resized at the end.
   kelini resets winmod, winkey and winopt: call them after kelini, or
   kelfin waits as by default. */
/**
 * Sets the position and size of the graphics windows of later plots.
 *
 * Sets the placement of winjus back to none, so the window is placed at
 * (nx, ny). By default a window is shaped like the page.  The size is also
 * that of the raster files, SVG documents, EMF files and Java applets of
 * later plots, as with winsiz: window(0, 0, 300, 200) makes a PNG file of
 * 300 by 200 pixels in place of 853 by 603.
 *
 * @param nx the screen x of the window's upper left corner, in pixels, 0 or more.
 * @param ny the screen y of the window's upper left corner, in pixels, 0 or more.
 * @param nw the width in pixels, at least 1.
 * @param nh the height in pixels, at least 1.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Warnings
 * 2 with the smaller of nx and ny when one is negative, or with the
 * smaller of nw and nh when one is below 1; nothing is changed then.
 * @see winsiz, winjus, getwin
 */
KELVOR_API void window(int nx, int ny, int nw, int nh);
/**
 * Sets the size of the graphics windows of later plots, and of their raster files.
 *
 * The position follows winjus (or the default placement).  The size is also
 * the size in pixels of the raster files (PNG, GIF, TIFF, BMP, PPM, IMAG,
 * VIRT), SVG documents, EMF files and Java applets of later plots, 853 by 603
 * without a call (603 by 853 for a portrait page); the page is scaled into
 * it keeping its shape.
 *
 * @param nw the width in pixels, at least 1.
 * @param nh the height in pixels, at least 1.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Warnings
 * 2 with the smaller of nw and nh when one is below 1; nothing is changed then.
 * @see window, winjus, metafl
 */
KELVOR_API void winsiz(int nw, int nh);
/**
 * Sets where on the desktop a window is placed.
 *
 * A position given by window is dropped (its size is kept).
 *
 * @param copt "RBOT", "RTOP", "LTOP", "LBOT" (right or left, bottom or top
 *        corner of the desktop) or "CENT" (centred).
 * @par Levels
 * 0, 1, 2, 3.
 * @par Warnings
 * 2 for another keyword (the setting is kept).
 * @see window, winsiz
 */
KELVOR_API void winjus(const char *copt);
/**
 * Chooses framed windows or pop-up windows without a frame.
 *
 * Read when kelini opens the window; every kelini afterwards sets it back
 * to "STAN".
 *
 * @param copt "STAN" (framed, the default) or "POPU" (no frame).
 * @par Levels
 * 0 only, before kelini. Warning 3 at other levels.
 * @par Warnings
 * 2 for another keyword.
 * @see window
 */
KELVOR_API void wintyp(const char *copt);
/**
 * Chooses what kelfin does with the graphics windows.
 *
 * kelini sets "FULL" again, so call winmod after kelini (before kelfin).
 *
 * @param copt "FULL" (the default: wait for the right mouse button or the
 *        continue key, then close), "NOER" (wait, keep the windows open),
 *        "NONE" (no wait, keep the windows open), "NOHO" (close at once),
 *        "DELA" (close after the delay of winopt), "NOMB" (ignore the mouse
 *        button: the wait ends when the window is closed or the continue key
 *        of winkey is pressed).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting, which
 * the next kelini resets.
 * @par Warnings
 * 2 for another keyword (the setting is kept).
 * @see winkey, winopt, winfin, sendmb
 */
KELVOR_API void winmod(const char *copt);
/**
 * Chooses a key that ends the waits of kelfin and newpag like the right mouse button.
 *
 * kelini sets "NONE" again, so call winkey after kelini.
 *
 * @param copt "NONE" (the default), "RETU" (Return) or "ESCA" (Escape).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting, which
 * the next kelini resets.
 * @par Warnings
 * 2 for another keyword.
 * @see winmod
 */
KELVOR_API void winkey(const char *copt);
/**
 * Sets the delay of winmod("DELA").
 *
 * kelini sets 10 seconds again, so call winopt after kelini.
 *
 * @param n the delay: seconds with "DELA", milliseconds with "MDEL"; 0 or more.
 * @param copt "DELA" or "MDEL".
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting, which
 * the next kelini resets.
 * @par Warnings
 * 2 with n for a negative n; 2 for another keyword.
 * @see winmod
 */
KELVOR_API void winopt(int n, const char *copt);
/**
 * Sends the messages and the end-of-plot protocol to the console or to a message window.
 *
 * @param copt "CONS" (the console, the default) or "WIND" (a message window;
 *        the messages also go to the error file).
 * @par Levels
 * 0 only. Warning 3 at other levels.
 * @par Warnings
 * 2 for another keyword.
 * @see winini, errdev
 */
KELVOR_API void winapp(const char *copt);
/**
 * Sends the messages and the end-of-plot protocol to a message window.
 *
 * The same as winapp("WIND").
 *
 * @par Levels
 * 0 only. Warning 3 at other levels.
 * @see winapp
 */
KELVOR_API void winini(void);
/**
 * Chooses the backing store of the graphics windows.
 *
 * @param copt "STOR" (backing bitmaps), "NOST" (none: the window is drawn
 *        directly), "AUTO" (as "STOR") or "PIXM" (backing bitmaps, windows
 *        never shown: kelfin closes them without waiting). The default is "STOR".
 * @par Levels
 * 0 only. Warning 3 at other levels.
 * @par Warnings
 * 2 for another keyword.
 * @see winmod, setxid
 */
KELVOR_API void x11mod(const char *copt);
/**
 * Chooses the background of graphics windows and files.
 *
 * The foreground is the other of black and white: by default the raster
 * files and the graphics windows show the plot in white on black.
 *
 * @param copt "AUTO" (the default: white on PDF, EPS, "PS" and "POST"
 *        PostScript, SVG, IPE and EMF; black on the raster files, graphics
 *        windows, "PSCL" PostScript and WMF), "REVE" (white), "ERAS", "NOER"
 *        or "NORE" (black).
 * @par Levels
 * 0 only. Warning 3 at other levels.
 * @par Warnings
 * 2 for another keyword.
 * @see page, pagera
 */
KELVOR_API void scrmod(const char *copt);
/**
 * Chooses the colour reduction of windows on 8-bit displays.
 *
 * The library's desktop has 32 bits per pixel, where the setting has no
 * effect.
 *
 * @param copt "NONE" (the default), "FULL" or "CONT".
 * @par Levels
 * 0 only. Warning 3 at other levels.
 * @par Warnings
 * 2 for another keyword.
 * @see getbpp
 */
KELVOR_API void clrmod(const char *copt);
/**
 * Switches the buffering of window output on or off.
 *
 * With "ON" (the default, which kelini sets again) endgrf shows the picture
 * of a graphics window at the end of each axis system, as sendbf does;
 * with "OFF" it appears at sendbf, the waits and kelfin.
 *
 * @param copt "ON" or "OFF".
 * @param ckey the option "SEND" (only its first four characters count,
 *        case-insensitively).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting, which
 * the next kelini resets.
 * @par Warnings
 * 2 for another keyword, or with the option's text for another option.
 * @see sendbf
 */
KELVOR_API void bufmod(const char *copt, const char *ckey);
/**
 * Switches smooth (anti-aliased) lines of OpenGL windows on or off.
 *
 * @param copt "ON" or "OFF".
 * @param ckey the option "SMOOTH" (only its first four characters count,
 *        case-insensitively).
 * @par Levels
 * 1, 2, 3. Warning 3 at level 0.
 * @par Warnings
 * 2 for another keyword, or with the option's text for another option.
 * @see metafl
 */
KELVOR_API void linmod(const char *copt, const char *ckey);
/**
 * Draws the next plots into a window of the program's own, or back into a new window.
 *
 * With "WIND" the id must be a window of the platform layer (from getxid or
 * gwgxid); with "WIDG" it is a draw widget's id (wgdraw). Backing store is
 * switched to "STOR" unless x11mod("PIXM") was chosen.
 *
 * @param id the window id, pixmap id or widget id; ignored with "NONE".
 * @param copt "NONE" (draw into new windows again), "WIND", "PIXM" or "WIDG".
 * @par Levels
 * 0, 1, 2, 3.
 * @par Warnings
 * 2 for another keyword, or with the id when "WIND" names no window; a
 * widget id that is no widget gives the widget query's error box.
 * @see getxid, gwgxid, wgdraw
 */
KELVOR_API void setxid(int id, const char *copt);
/**
 * Stores a routine called after the end-of-plot wait when a window was resized.
 *
 * The routine is called with the window number, the window's screen x and y
 * and its client width and height (by value, or by address when callbacks
 * take addresses). It is forgotten at the next kelini.
 *
 * @param routine the routine to call.
 * @param copt "SIZE" stores the routine, "NOSI" removes it.
 * @par Levels
 * 1, 2, 3. Warning 3 at level 0.
 * @par Warnings
 * 2 for another keyword; 53 when memory runs out.
 * @see winmod
 */
KELVOR_API void wincbk(void (*routine)(int, int, int, int, int), const char *copt);
/* Cursor input in the current window: positions in plot units, or pixels
   after csruni("PIXE").  csrpos and csrkey give the key: 1..4 arrows, 5 left
   button, 6 right button, 27 ESC, else the character; -1 off screen.  The
   list routines store at most nmax points and set *iret to 1 on overflow.
   kelini resets csruni, csrtyp and csrmod: call them after kelini. */
/**
 * Reads the mouse position and a key or button in the current window.
 *
 * In the mode of csrmod: "STAN" moves the cursor to (nx, ny), then waits for
 * a key or button and returns the position where it came; "SET" only moves
 * the cursor; "READ" waits without moving it; "GET" returns the position and
 * the last input at once.
 *
 * @param nx in: the x to move to; out: the x of the cursor (plot units, or
 *        pixels after csruni("PIXE")).
 * @param ny in: the y to move to; out: the y of the cursor.
 * @return the key code: 1 to 4 for the arrow keys left, up, right, down, 5 the
 *         left button, 6 the right button or the continue key, 27 Escape,
 *         else the character typed; 0 when nothing came; -1 when the routine
 *         cannot run.
 * @par Levels
 * 1, 2, 3. Warning 3 at level 0.
 * @par Warnings
 * 161 "Bad output device" when the plot is not drawn in a window.
 * @see csrkey, csrmod, csruni
 */
KELVOR_API int csrpos(int *nx, int *ny);
/**
 * Returns the last key pressed in the current window without waiting.
 *
 * Mouse buttons count as no key. The key is taken: a second call returns 0
 * unless another key came.
 *
 * @return the key code as csrpos gives it, 0 for none, -1 when the routine
 *         cannot run.
 * @par Levels
 * 1, 2, 3. Warning 3 at level 0 (named "csrpos").
 * @par Warnings
 * 161 "Bad output device" when the plot is not drawn in a window.
 * @see csrpos
 */
KELVOR_API int csrkey(void);
/**
 * Waits for a click of the left mouse button and returns the point.
 *
 * @param nx receives the x of the click (plot units, or pixels after csruni("PIXE")).
 * @param ny receives the y of the click.
 * @par Levels
 * 1, 2, 3. Warning 3 at level 0.
 * @par Warnings
 * 161 "Bad output device" when the plot is not drawn in a window.
 * @see csrpts, csruni
 */
KELVOR_API void csrpt1(int *nx, int *ny);
/**
 * Returns a line dragged with the left mouse button.
 *
 * @param nx1 receives the x of the start (plot units, or pixels after csruni("PIXE")).
 * @param ny1 receives the y of the start.
 * @param nx2 receives the x of the end.
 * @param ny2 receives the y of the end.
 * @par Levels
 * 1, 2, 3. Warning 3 at level 0.
 * @par Warnings
 * 161 "Bad output device" when the plot is not drawn in a window.
 * @see csrrec
 */
KELVOR_API void csrlin(int *nx1, int *ny1, int *nx2, int *ny2);
/**
 * Returns a rectangle dragged with the left mouse button.
 *
 * The corners come in the order dragged: the second may lie left of or above
 * the first.
 *
 * @param nx1 receives the x of the first corner (plot units, or pixels after csruni("PIXE")).
 * @param ny1 receives the y of the first corner.
 * @param nx2 receives the x of the second corner.
 * @param ny2 receives the y of the second corner.
 * @par Levels
 * 1, 2, 3. Warning 3 at level 0.
 * @par Warnings
 * 161 "Bad output device" when the plot is not drawn in a window.
 * @see csrlin
 */
KELVOR_API void csrrec(int *nx1, int *ny1, int *nx2, int *ny2);
/**
 * Returns the points clicked with the left mouse button until the right button.
 *
 * @param nxa receives the x values (plot units, or pixels after csruni("PIXE")).
 * @param nya receives the y values.
 * @param nmax the size of the arrays, at least 1.
 * @param n receives the number of points stored.
 * @param iret receives 1 when more than nmax points came (the rest is
 *        dropped), else 0.
 * @par Levels
 * 1, 2, 3. Warning 3 at level 0.
 * @par Warnings
 * 161 "Bad output device" when the plot is not drawn in a window; 2 with
 * nmax when nmax is below 1 or an array is missing.
 * @see csrmov, csrpol, csrpt1
 */
KELVOR_API void csrpts(int *nxa, int *nya, int nmax, int *n, int *iret);
/**
 * Returns the mouse track from pressing to releasing the left button.
 *
 * Moves before the button is pressed are not stored; the track starts with
 * the pressed point.
 *
 * @param nxa receives the x values (plot units, or pixels after csruni("PIXE")).
 * @param nya receives the y values.
 * @param nmax the size of the arrays, at least 1.
 * @param n receives the number of points stored.
 * @param iret receives 1 when more than nmax points came, else 0.
 * @par Levels
 * 1, 2, 3. Warning 3 at level 0.
 * @par Warnings
 * 161 "Bad output device" when the plot is not drawn in a window; 2 with
 * nmax when nmax is below 1 or an array is missing.
 * @see csrpts, csrpol
 */
KELVOR_API void csrmov(int *nxa, int *nya, int nmax, int *n, int *iret);
/**
 * Returns the vertices of a polygon drawn with the mouse.
 *
 * Each vertex ends with a release of the left button; the right button ends
 * the polygon.
 *
 * @param nxa receives the x values (plot units, or pixels after csruni("PIXE")).
 * @param nya receives the y values.
 * @param nmax the size of the arrays, at least 1.
 * @param n receives the number of vertices stored.
 * @param iret receives 1 when more than nmax vertices came, else 0.
 * @par Levels
 * 1, 2, 3. Warning 3 at level 0.
 * @par Warnings
 * 161 "Bad output device" when the plot is not drawn in a window; 2 with
 * nmax when nmax is below 1 or an array is missing.
 * @see csrpts, csrmov
 */
KELVOR_API void csrpol(int *nxa, int *nya, int nmax, int *n, int *iret);
/**
 * Chooses the units of the cursor routines' coordinates.
 *
 * kelini sets "PLOT" again, so call csruni after kelini.
 *
 * @param copt "PLOT" (plot units, the default) or "PIXE" (window pixels).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting, which
 * the next kelini resets.
 * @par Warnings
 * 2 for another keyword.
 * @see csrpos, csrpt1
 */
KELVOR_API void csruni(const char *copt);
/**
 * Chooses the cursor shape shown while a cursor routine waits.
 *
 * kelini sets "CROS" again, so call csrtyp after kelini.
 *
 * @param copt "NONE", "CROS" (a cross, the default), "ARRO" (an arrow) or
 *        "VARR" (an upward arrow).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting, which
 * the next kelini resets.
 * @par Warnings
 * 2 for another keyword.
 * @see setcsr
 */
KELVOR_API void csrtyp(const char *copt);
/**
 * Chooses how csrpos treats the position it is given.
 *
 * kelini sets "STAN" again, so call csrmod after kelini.
 *
 * @param cmode "STAN" (the default: move the cursor, then wait), "SET" (only
 *        move), "READ" (wait without moving) or "GET" (no wait).
 * @param ckey the option "POS" (only its first three characters count,
 *        case-insensitively).
 * @par Levels
 * 1, 2, 3.  At level 0 it gives warning 3 and still makes the setting, which
 * the next kelini resets.
 * @par Warnings
 * 2 for another keyword, or with the option's text for another option.
 * @see csrpos
 */
KELVOR_API void csrmod(const char *cmode, const char *ckey);
/**
 * Sets the cursor shape of the current window.
 *
 * On other output formats it does nothing.
 *
 * @param copt "CROS" (a cross), "ARRO" (an arrow) or "VARR" (an upward arrow).
 * @par Levels
 * 1, 2, 3. Warning 3 at level 0.
 * @par Warnings
 * 2 for another keyword.
 * @see csrtyp
 */
KELVOR_API void setcsr(const char *copt);
/** @} */

/** @defgroup widget_dialogs Widget dialogs
 * wgini opens a dialog (a main widget laid out "VERT", "HORI" or "FORM") and
 * gives its id; wgbas adds a container inside a main widget or container.
 * reawgt shows the dialog before its loop; wgfin runs it until OK, Cancel or
 * a close ends it (closing the window from its frame ends the program unless
 * the close action is "OK"); doevnt lets a long computation answer the
 * dialog's events.  A wgini from a callback of a running dialog opens a
 * nested dialog, up to eight levels.  Without a display the events come from
 * the script named by KELVOR_EVENTS.
 *
 * The widget routines give no warnings: a bad argument shows a message box
 * ">>>> text!" captioned with the routine's name (the "Error boxes" of each
 * routine), and the routine then returns -1 or leaves things as they were.
 * Keywords are matched on their first four characters, case ignored.
 * Widget ids count from 1; ids below 1 name no widget.
 * @{ */
/**
 * Opens a dialog: makes its main widget and gives the id of it.
 *
 * Settings stored before (swgopt, swgtit, swgpos, swgsiz, swgwin, swgwth,
 * swgfnt, swgclr, ...) shape the new main widget.  Called from a callback of
 * a running dialog it opens a nested dialog, up to eight levels.  The first
 * focusable widget made in it takes the focus.
 *
 * @param layout how the widgets are placed: "VERT" (one below the other),
 *        "HORI" (side by side) or "FORM" (where swgwin puts each one).
 * @return the id of the main widget (at least 1), or -1 after an error box.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * A message box captioned "wgini": "Not allowed parameter" for another
 * layout; "Too many nested widgets" beyond eight levels; "Not enough memory"
 * when the window cannot be made (an outer dialog stays current).
 * @see wgbas, wgfin, reawgt, swgopt
 */
KELVOR_API int wgini(const char *layout);
/**
 * Adds a container to a main widget or a container and gives its id.
 *
 * Widgets made with the container as parent are laid out inside it; in a
 * "FORM" parent the container takes the place and size set by swgwin.
 *
 * @param parent the id of a main widget or container.
 * @param layout "VERT", "HORI" or "FORM", as for wgini.
 * @return the id of the container, or -1 after an error box.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call between wgini and wgfin", "Not allowed parent ID", "Not allowed
 * parameter" for another layout, "Not enough memory".
 * @see wgini, swgwin
 */
KELVOR_API int wgbas(int parent, const char *layout);
/**
 * Shows the dialog and runs it until it ends.
 *
 * The dialog's window fits the widgets unless swgsiz or swgwin fixed its
 * size.  It ends on its OK entry or button or on sendok; its Quit entry or
 * button ends the program with status 0, and so does closing the window
 * from its frame unless swgopt("OK", "CLOSE") made closing act as OK.
 * Without a display, events that run out close it as from its frame; when
 * that ends the program, "[kelvor] no more input: wgfin ends the program"
 * goes to standard error first.  The other windows of the thread take no
 * input meanwhile.  The values of the widgets stay readable with the
 * queries afterwards.
 *
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call to wgini before" when no dialog is open.
 * @see wgini, reawgt, sendok, wgok, wgquit
 */
KELVOR_API void wgfin(void);
/**
 * Shows the open dialog before its wgfin.
 *
 * The window is fitted to the widgets made so far and shown, so that a
 * program can draw into its draw widgets or fill its widgets before the loop.
 *
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call between wgini and wgfin" when no dialog is open.
 * @see wgfin, wgdraw
 */
KELVOR_API void reawgt(void);
/**
 * Handles the events waiting for the thread's windows and dialogs.
 *
 * A long computation calls it now and then so that an open dialog, or a plot
 * in a graphics window, keeps answering; it does nothing when no dialog is
 * open and no plot is drawn in a window, or when no event waits.
 *
 * @par Levels
 * 0, 1, 2, 3.
 * @see wgfin, swgval
 */
KELVOR_API void doevnt(void);
/** @} */

/** @defgroup widget_lists Widgets: item lists, lists, boxes, menus, scales, tables
 * Item lists are one text whose items are separated by the widget separator
 * ('|' unless swgmix changed it).  itmcnt counts the items (an empty list
 * holds one empty item); itmstr gives item n (from 1) as new text that the
 * caller releases with freeptr.  itmcat appends an item to the list in the
 * array and has no capacity argument: the array must hold the list, the
 * separator, the item and the terminator; itmncat is the safe form, which
 * appends no further than capacity - 1 characters.
 * @{ */
/**
 * Counts the items of an item list.
 *
 * @param clis the item list, its items separated by the widget separator
 *        ('|' unless swgmix changed it).
 * @return the number of items (an empty list holds one empty item), or -1
 *         when the text cannot be read in the widget coding.
 * @par Levels
 * 0, 1, 2, 3.
 * @see itmstr, itmcat, swgmix
 */
KELVOR_API int itmcnt(const char *clis);
/**
 * Gives one item of an item list as a new text.
 *
 * @param clis the item list.
 * @param nlis the number of the item, from 1.
 * @return the item in the widget coding, newly allocated (release it with
 *         freeptr), or a null pointer after an error box.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "Not allowed index" for nlis outside 1 to the number of items; "Not enough
 * memory".
 * @see itmcnt, itmcat, freeptr
 */
KELVOR_API char *itmstr(const char *clis, int nlis);
/**
 * Appends an item to an item list held in a character array.
 *
 * A separator goes before the item unless the list is empty; trailing blanks
 * of the list and of the item are not kept.  The array is not checked: it
 * must hold the list, the separator, the item and the terminator (itmncat is
 * the safe form).
 *
 * @param clis the item list, changed in place.
 * @param cstr the item to append.
 * @par Levels
 * 0, 1, 2, 3.
 * @see itmncat, itmcnt, itmstr, swgmix
 */
KELVOR_API void itmcat(char *clis, const char *cstr);
/**
 * Appends an item to an item list in an array of a given capacity.
 *
 * As itmcat, but no more than nmax - 1 characters and the terminator are
 * written: what does not fit is cut off.
 *
 * @param clis the item list, changed in place.
 * @param nmax the capacity of the array, in bytes; any value is taken.
 * @param cstr the item to append.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "Not enough space in first parameter" when the list, the separator and the
 * item do not fit (the part that fits is appended).
 * @see itmcat, itmcnt
 */
KELVOR_API void itmncat(char *clis, int nmax, const char *cstr);
/**
 * Adds a list widget: the items of an item list, one of which can be chosen.
 *
 * A list of more items than swgiop(n, "LIST") rows (8 by default) scrolls;
 * swgtyp("SCROLL", "LIST") and its other values set whether it scrolls.
 *
 * @param ip the id of the parent main widget or container.
 * @param clis the item list.
 * @param isel the selected item, from 1; 0 for none.
 * @return the id of the list, or -1 after an error box.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "Selected list element out of range" for isel outside 0 to the number of
 * items (the first item is selected); "No call between wgini and wgfin",
 * "Not allowed parent ID", "Not enough memory".
 * @see wgdlis, wgbox, gwglis, swglis, swgiop
 */
KELVOR_API int wglis(int ip, const char *clis, int isel);
/**
 * Adds a drop-down list: one line showing the chosen item, whose items open
 * in a pop-up list.
 *
 * @param ip the id of the parent main widget or container.
 * @param clis the item list.
 * @param isel the selected item, from 1; 0 for none.
 * @return the id of the drop-down list, or -1 after an error box.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "Selected list element out of range" for isel outside 0 to the number of
 * items (the first item is selected); "No call between wgini and wgfin",
 * "Not allowed parent ID", "Not enough memory".
 * @see wglis, wgbox, gwglis, swglis
 */
KELVOR_API int wgdlis(int ip, const char *clis, int isel);
/**
 * Adds a box of radio buttons, one for each item of an item list.
 *
 * The buttons stand one below the other ("VERT", the default), side by
 * side ("HORI") or in a grid ("GRID") as swgtyp(..., "BOX") sets.  The id
 * is that of the first button; gwgbox and swgbox take it.
 *
 * @param ip the id of the parent main widget or container.
 * @param clis the item list, one button for each item.
 * @param isel the selected button, from 1; 0 for none.
 * @return the id of the box, or -1 after an error box.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "Selected list element out of range" for isel outside 0 to the number of
 * items (the first is selected); "No call between wgini and wgfin", "Not
 * allowed parent ID", "Too many widgets", "Not enough memory".
 * @see wglis, wgdlis, gwgbox, swgbox
 */
KELVOR_API int wgbox(int ip, const char *clis, int isel);
/**
 * Adds a scrolled text: lines added with swgtxt, the newest shown.
 *
 * When nmax lines are held, each new line drops the oldest.  The widget is
 * no taller than the screen, whatever nvis asks.
 *
 * @param ip the id of the parent main widget or container.
 * @param nvis the number of lines in view, at least 1.
 * @param nmax the most lines held, at least 1.
 * @return the id of the scrolled text, or -1 after an error box.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "Non positive paramter" for nvis or nmax below 1; "No call between wgini
 * and wgfin", "Not allowed parent ID", "Too many widgets", "Not enough
 * memory".
 * @see swgtxt
 */
KELVOR_API int wgstxt(int ip, int nvis, int nmax);
/**
 * Adds a pop-up menu to the menu bar of a main widget, or a sub-menu to a
 * pop-up menu.
 *
 * In the menu bar it stands before Help while the bar has it.  After
 * swgtyp("STRING", "POPUP") a menu-bar entry is a command of its own, whose
 * callbacks are called when it is chosen.
 *
 * @param ip the id of the main widget or of a pop-up menu.
 * @param clab the label of the menu.
 * @return the id of the menu, or -1 after an error box.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call between wgini and wgfin", "Not allowed parent ID", "Too many
 * widgets".
 * @see wgpopb, wgapp, swgpop
 */
KELVOR_API int wgpop(int ip, const char *clab);
/**
 * Adds a pop-up menu shown as an image to the menu bar or to a pop-up menu.
 *
 * @param ip the id of the main widget or of a pop-up menu.
 * @param iray the pixels: nw x nh x 3 bytes (red, green, blue), rows from the
 *        top, no padding.
 * @param nw the width of the image in pixels, at least 1.
 * @param nh the height of the image in pixels, at least 1.
 * @return the id of the menu, or -1 after an error box.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call between wgini and wgfin", "Not allowed parent ID", "Too many
 * widgets", "Cannot create bitmap" for a size below 1 or above 2^26 pixels.
 * @see wgpop, wgappb
 */
KELVOR_API int wgpopb(int ip, const unsigned char *iray, int nw, int nh);
/**
 * Adds an entry to a pop-up menu; choosing it calls its callbacks.
 *
 * @param ip the id of a pop-up menu.
 * @param clab the label of the entry.
 * @return the id of the entry, or -1 after an error box.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call between wgini and wgfin", "Not allowed parent ID" when ip is not
 * a pop-up menu, "Too many widgets".
 * @see wgappb, wgpop, swgcbk
 */
KELVOR_API int wgapp(int ip, const char *clab);
/**
 * Adds an entry shown as an image to a pop-up menu.
 *
 * @param ip the id of a pop-up menu.
 * @param iray the pixels: nw x nh x 3 bytes (red, green, blue), rows from the
 *        top, no padding.
 * @param nw the width of the image in pixels, at least 1.
 * @param nh the height of the image in pixels, at least 1.
 * @return the id of the entry, or -1 after an error box.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call between wgini and wgfin", "Not allowed parent ID", "Too many
 * widgets", "Cannot create bitmap" for a size below 1 or above 2^26 pixels.
 * @see wgapp, wgpopb
 */
KELVOR_API int wgappb(int ip, const unsigned char *iray, int nw, int nh);
/**
 * Adds a scale: a label, a slider from xmin to xmax and a label of its value.
 *
 * The scale is horizontal unless swgtyp("VERT", "SCALE") made it vertical;
 * it moves in 100 steps unless swgstp set a step.  swgopt("NOVALUE",
 * "SLIDER") hides the value label.
 *
 * @param ip the id of the parent main widget or container.
 * @param clab the label (blank: none).
 * @param xmin the value at the start.
 * @param xmax the value at the end.
 * @param xval the value shown first, xmin to xmax.
 * @param ndez the number of decimals of the value label.
 * @return the id of the scale, or -1 after an error box.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "Value out of range" for xval outside xmin to xmax; "Too small step size"
 * when swgstp's step makes more than 10000 steps (100 are used); "No call
 * between wgini and wgfin", "Not allowed parent ID", "Too many widgets",
 * "Not enough memory".
 * @see gwgscl, swgscl, swgstp
 */
KELVOR_API int wgscl(int ip, const char *clab, double xmin, double xmax, double xval, int ndez);
/**
 * Adds a progress bar from xmin to xmax, its value set with swgval.
 *
 * The bar is horizontal unless swgtyp("VERT", "PBAR") made it vertical;
 * swgopt(..., "PBAR") sets its look, and with "LABEL" it shows the
 * percentage (beside a vertical bar, in the middle of a horizontal one).
 *
 * @param ip the id of the parent main widget or container.
 * @param xmin the value of an empty bar, at least 0.
 * @param xmax the value of a full bar, above xmin.
 * @param xstp the step, 0 to below xmax - xmin.
 * @return the id of the progress bar, or -1 after an error box.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "Bad scaling values" when xmin is below 0, xmax not above xmin, xstp
 * outside 0 to xmax - xmin, or xmax or xstp beyond single precision; "No
 * call between wgini and wgfin", "Not allowed parent ID", "Not enough
 * memory".
 * @see swgval, swgclr
 */
KELVOR_API int wgpbar(int ip, double xmin, double xmax, double xstp);
/**
 * Adds a table of nrows x ncols cells.
 *
 * The cells take typing only after swgopt("ON", "EDIT") before wgtbl (off
 * by default), or where swgtbs(..., "EDIT") makes single cells editable.
 * The cells are kept as data, with one edit moving to the cell being
 * edited; a table of more than swgiop(n, "TABLE") rows (8 by default)
 * scrolls.  swgopt(..., "HEAD") adds a header row or column; swgray sets
 * the column widths.  Columns without a width of their own share the
 * table's width but are at least five characters wide, the table scrolling
 * sideways then (unless swgtyp("NOSC", "TABLE")).  The scroll bars, the
 * wheel and Tab scroll the table by pixels; Tab shows the cell it reaches.
 *
 * @param ip the id of the parent main widget or container.
 * @param nrows the number of rows, at least 1.
 * @param ncols the number of columns, at least 1.
 * @return the id of the table, or -1 after an error box.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "Bad parameter" for nrows or ncols below 1; "Too many widgets" beyond 10^6
 * cells, headers included; "Not enough memory" (the program goes on).
 * @see swgtbs, gwgtbs, swgray, swgcb2
 */
KELVOR_API int wgtbl(int ip, int nrows, int ncols);
/** @} */

/** @defgroup widget_values Widget callbacks, values and queries
 * Callbacks get the widget id (and their other arguments) by value:
 * swgcbk routine(id), swgcb routine(id, user data), swgcb2 on a table
 * routine(id, row, column) or on a main widget routine(id, width, height)
 * after a resize, swgcb3 on a draw widget routine(id, +1 or -1) for the
 * mouse wheel.  An action calls the first, second and third in this order.
 * The setters change a widget while its dialog runs, as the user would; the
 * queries read what the user did, during the dialog or after wgfin.  Texts
 * are in the coding of swgopt "CODI"; gwgtxt and gwgfil write at most 256
 * bytes and a terminator (257 bytes), cut before a split UTF-8 character.
 * sendok, called from a callback, ends the dialog as its OK entry does.
 * @{ */
/**
 * Sets the routine called with the widget's id when the user acts on it.
 *
 * For a box of radio buttons it is set on every button.
 *
 * @param id the id of a widget other than a main widget, container or label.
 * @param routine the callback, called as routine(id).
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call between wgini and wgfin", "Not allowed widget ID", "Callbacks
 * cannot be defined for parent widgets", "Callbacks cannot be defined for
 * label widgets".
 * @see swgcb, swgcb2, swgcb3
 */
KELVOR_API void swgcbk(int id, void (*routine)(int));
/**
 * Sets a routine called with the widget's id and a pointer of the caller's
 * when the user acts on the widget.
 *
 * It is called after the routine of swgcbk; for a box of radio buttons it is
 * set on every button.
 *
 * @param id the id of a widget other than a main widget, container or label.
 * @param routine the callback, called as routine(id, user_data).
 * @param user_data the pointer handed to the callback.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call between wgini and wgfin", "Not allowed widget ID", "Callbacks
 * cannot be defined for parent widgets", "Callbacks cannot be defined for
 * label widgets".
 * @see swgcbk, swgcb2
 */
KELVOR_API void swgcb(int id, void (*routine)(int, void *), void *user_data);
/**
 * Sets the callback of a table's cells or of a main widget's resizing.
 *
 * @param id the id of a table or of a main widget.
 * @param routine the callback: on a table called as routine(id, row, column)
 *        for the cell acted on; on a main widget as routine(id, width, height)
 *        after a resize.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call between wgini and wgfin", "Not allowed widget ID", "Widget is not
 * a Table or Parent widget".
 * @see swgcbk, wgtbl, gwgtbs
 */
KELVOR_API void swgcb2(int id, void (*routine)(int, int, int));
/**
 * Sets the mouse-wheel callback of a draw widget.
 *
 * @param id the id of a draw widget.
 * @param routine the callback, called as routine(id, direction) with
 *        direction +1 or -1 for each step of the wheel.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call between wgini and wgfin", "Not allowed widget ID", "Widget is not
 * a DRAW widget".
 * @see wgdraw, swgcbk
 */
KELVOR_API void swgcb3(int id, void (*routine)(int, int));
/**
 * Sets the state of a check box or push button of the open dialog.
 *
 * A value of 1 on a push button presses it: its callbacks are called as for
 * a click.  An inactive widget is left as it is.
 *
 * @param id the id of a check box or push button.
 * @param value 1 checks (or presses), another value clears.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call between wgini and wgfin", "Not allowed ID".
 * @see gwgbut, wgbut, wgpbut
 */
KELVOR_API void swgbut(int id, int value);
/**
 * Gives the keyboard focus to a widget of the open dialog.
 *
 * Only an active, visible widget takes it.
 *
 * @param id the id of a text field, labelled text, file field, list, push
 *        button, check box, OK or Quit button.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call between wgini and wgfin", "Not allowed ID".
 * @see wgtxt, wglis
 */
KELVOR_API void swgfoc(int id);
/**
 * Selects an item of a list or drop-down list of the open dialog.
 *
 * @param id the id of a list or drop-down list.
 * @param selection the item, from 1; 0 for none.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call between wgini and wgfin", "Not allowed ID", "Not allowed value"
 * for a selection outside 0 to the number of items.
 * @see gwglis, wglis, wgdlis, swgatt
 */
KELVOR_API void swglis(int id, int selection);
/**
 * Selects a button of a box of radio buttons of the open dialog.
 *
 * @param id the id of the box (its first button).
 * @param selection the button, from 1; 0 for none.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call between wgini and wgfin", "Not allowed ID".
 * @see gwgbox, wgbox
 */
KELVOR_API void swgbox(int id, int selection);
/**
 * Sets the value of a scale, or the scroll position of a draw widget.
 *
 * @param id the id of a scale; for a draw widget that scrolls, its id for the
 *        horizontal and minus its id for the vertical position.
 * @param value the value, inside the scale's range (not a NaN); for a draw
 *        widget the scroll position, kept inside its range (a NaN gives its
 *        start).
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call between wgini and wgfin", "Not allowed ID", "Value is out of
 * range" for a scale.
 * @see gwgscl, wgscl, wgdraw
 */
KELVOR_API void swgscl(int id, double value);
/**
 * Sets the value of a progress bar and repaints it.
 *
 * Waiting events are handled meanwhile, so that a computation that moves the
 * bar keeps its windows answering.
 *
 * @param id the id of a progress bar.
 * @param value the value, inside the bar's range.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call between wgini and wgfin", "Not allowed ID", "Value is out of
 * range".
 * @see wgpbar, doevnt
 */
KELVOR_API void swgval(int id, double value);
/**
 * Shows an integer in a text field of the open dialog.
 *
 * @param id the id of a text field or labelled text.
 * @param value the number.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call between wgini and wgfin", "Not allowed ID", "String does not
 * match verify mask" when the field's mask refuses it.
 * @see gwgint, swgflt, swgtxt
 */
KELVOR_API void swgint(int id, int value);
/**
 * Shows a floating-point number in a text field of the open dialog.
 *
 * @param id the id of a text field or labelled text.
 * @param value the number.
 * @param decimals the number of decimals (0 ends with a point); -1 for the
 *        integer part without a point, -2 for as many as the value needs.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call between wgini and wgfin", "Bad number of digits" for decimals
 * below -2, "Not allowed ID", "String does not match verify mask".
 * @see gwgflt, swgint
 */
KELVOR_API void swgflt(int id, double value, int decimals);
/**
 * Sets the text of a widget of the open dialog.
 *
 * A text field takes up to 256 characters; a scrolled text adds the text as
 * its newest line; a label, check box or button shows it (one that shows an
 * image keeps it).
 *
 * @param id the id of a text field, labelled text, scrolled text, label,
 *        check box, push button, OK or Quit button.
 * @param text the text in the widget's coding.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call between wgini and wgfin", "Not allowed ID", "String does not
 * match verify mask" for a text field.
 * @see gwgtxt, wgtxt, wgstxt
 */
KELVOR_API void swgtxt(int id, const char *text);
/**
 * Sets the file name of a file field of the open dialog.
 *
 * @param id the id of a file field.
 * @param file the file name, up to 256 characters.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call between wgini and wgfin", "Not allowed ID".
 * @see gwgfil, wgfil
 */
KELVOR_API void swgfil(int id, const char *file);
/**
 * Gives the window id of a widget.
 *
 * For a draw widget it is the id setxid takes to plot into the widget.
 *
 * @param id the id of a widget.
 * @return the low 32 bits of the widget's window handle (0 for a widget
 *         without a window), or -1 after an error box.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call to wgini before", "Not allowed widget ID".
 * @see setxid, wgdraw
 */
KELVOR_API int gwgxid(int id);
/**
 * Gives an attribute of a widget of the open dialog.
 *
 * @param id the id of a widget.
 * @param keyword "STATUS": the state set by swgatt.
 * @return 0 active, 1 inactive, 2 invisible; -1 after an error box.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call between wgini and wgfin", "Not allowed widget ID", "Not allowed
 * parameter" for another keyword.
 * @see swgatt
 */
KELVOR_API int gwgatt(int id, const char *keyword);
/**
 * Gives the state of a check box or push button.
 *
 * @param id the id of a check box or push button.
 * @return 1 when checked (a push button: when pressed), else 0; -1 after an
 *         error box.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call to wgini before", "Not allowed ID".
 * @see swgbut, wgbut
 */
KELVOR_API int gwgbut(int id);
/**
 * Gives the selected item of a list or drop-down list.
 *
 * @param id the id of a list or drop-down list.
 * @return the item, from 1 (0 for none), or -1 after an error box.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call to wgini before", "Not allowed ID".
 * @see swglis, wglis, wgdlis
 */
KELVOR_API int gwglis(int id);
/**
 * Gives the selected button of a box of radio buttons.
 *
 * @param id the id of the box or of one of its buttons.
 * @return the button, from 1 (0 for none), or -1 after an error box.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call to wgini before", "Not allowed ID".
 * @see swgbox, wgbox
 */
KELVOR_API int gwgbox(int id);
/**
 * Gives the kind of graphical interface the widgets are built on.
 *
 * @return 3 (the platform layer's windows).
 * @par Levels
 * Any; no level check.
 * @see wgini
 */
KELVOR_API int gwggui(void);
/**
 * Gives the value of a scale, or the scroll position of a draw widget.
 *
 * @param id the id of a scale; for a draw widget, its id for the horizontal
 *        and minus its id for the vertical position.
 * @return the value; 0 for a draw widget that does not scroll; -1 after an
 *         error box.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call to wgini before", "Not allowed ID".
 * @see swgscl, wgscl
 */
KELVOR_API double gwgscl(int id);
/**
 * Gives the width and height of a widget as laid out, in pixels.
 *
 * @param id the id of a widget other than a main widget, container or menu.
 * @param width the width, written when not a null pointer.
 * @param height the height, written when not a null pointer.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call to wgini before", "Not allowed ID" (nothing is written).
 * @see swgsiz, swgwin
 */
KELVOR_API void gwgsiz(int id, int *width, int *height);
/**
 * Gives the integer in a text field.
 *
 * While the dialog runs the field's present text is read.
 *
 * @param id the id of a text field or labelled text.
 * @return the number the text starts with (0 when none, or after an error
 *         box).
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call to wgini before", "Not allowed ID", "Value is out of range" for a
 * number beyond the range of int.
 * @see swgint, gwgflt, gwgtxt
 */
KELVOR_API int gwgint(int id);
/**
 * Gives the floating-point number in a text field.
 *
 * A "D" exponent is read as "E".
 *
 * @param id the id of a text field or labelled text.
 * @return the number the text starts with (0 when none, or after an error
 *         box).
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call to wgini before", "Not allowed ID".
 * @see swgflt, gwgint
 */
KELVOR_API double gwgflt(int id);
/**
 * Gives the text of a text field.
 *
 * @param id the id of a text field or labelled text.
 * @param text an array of at least 257 bytes: at most 256 bytes and a
 *        terminator are written, cut before a split UTF-8 character.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call to wgini before", "Not allowed ID" (nothing is written).
 * @see swgtxt, wgtxt, wgltxt
 */
KELVOR_API void gwgtxt(int id, char *text);
/**
 * Gives the file name of a file field.
 *
 * @param id the id of a file field.
 * @param file an array of at least 257 bytes: at most 256 bytes and a
 *        terminator are written, cut before a split UTF-8 character.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call to wgini before", "Not allowed ID" (nothing is written).
 * @see swgfil, wgfil
 */
KELVOR_API void gwgfil(int id, char *file);
/**
 * Ends the running dialog from a callback, as its OK entry does.
 *
 * The texts of its fields are read first and the program goes on after
 * wgfin.  Outside a dialog it does nothing.
 *
 * @par Levels
 * 0, 1, 2, 3.
 * @see wgfin, wgok
 */
KELVOR_API void sendok(void);
/** @} */

/** @defgroup table_cells Table cells
 * Rows and columns count from 1; the setters also take 0 for the header row
 * or column and -1 for all.  gwgtbs writes at most 80 bytes and a
 * terminator (81 bytes).  gwgtbl and swgtbl move a row ("ROW"), a column
 * ("COLU") or the table row by row ("RTAB") or column by column ("CTAB")
 * through an array of n doubles; swgray sets the column widths of tables
 * made afterwards (characters, or minus a percentage of the table width).
 * @{ */
/**
 * Gives the integer in a table cell.
 *
 * While the dialog runs the cell's present text is read.
 *
 * @param id the id of a table.
 * @param row the row, from 1.
 * @param column the column, from 1.
 * @return the number the cell's text starts with (0 when none, or after an
 *         error box).
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call to wgini before", "Not allowed ID", "Widget is not a Table
 * Widget", "Parameter is out of range" for a cell outside the table, "Value
 * is out of range" for a number beyond the range of int.
 * @see swgtbi, gwgtbf, gwgtbs
 */
KELVOR_API int gwgtbi(int id, int row, int column);
/**
 * Gives the floating-point number in a table cell.
 *
 * A "D" exponent is read as "E".
 *
 * @param id the id of a table.
 * @param row the row, from 1.
 * @param column the column, from 1.
 * @return the number the cell's text starts with (0 when none, or after an
 *         error box).
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call to wgini before", "Not allowed ID", "Widget is not a Table
 * Widget", "Parameter is out of range" for a cell outside the table.
 * @see swgtbf, gwgtbi, gwgtbl
 */
KELVOR_API double gwgtbf(int id, int row, int column);
/**
 * Gives the text of a table cell.
 *
 * @param id the id of a table.
 * @param row the row, from 1.
 * @param column the column, from 1.
 * @param text an array of at least 81 bytes: at most 80 bytes and a
 *        terminator are written, cut before a split UTF-8 character.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call to wgini before", "Not allowed ID", "Widget is not a Table
 * Widget", "Parameter is out of range" (nothing is written).
 * @see swgtbs, gwgtbi, gwgtbf
 */
KELVOR_API void gwgtbs(int id, int row, int column, char *text);
/**
 * Reads the numbers of a row, a column or the whole table into an array.
 *
 * @param id the id of a table.
 * @param values the array of n numbers written.
 * @param n the number of elements: the columns for a row, the rows for a
 *        column, rows x columns for the table.
 * @param index the row or column, from 1 (not used for the whole table).
 * @param keyword "ROW" (row index), "COLUMN" (column index), "RTAB" (the
 *        table row by row) or "CTAB" (column by column).
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call to wgini before", "Not allowed ID", "Widget is not a Table
 * Widget", "Not allowed parameter" for another keyword, "Number of elements
 * does not match" (the cells that fit are read), "Index does not match".
 * @see swgtbl, gwgtbf
 */
KELVOR_API void gwgtbl(int id, double *values, int n, int index, const char *keyword);
/**
 * Sets the text, editability, alignment or verify mask of table cells.
 *
 * @param id the id of a table of the open dialog.
 * @param text for "VALUE" the text (at most 80 characters are kept); for
 *        "EDIT" "ON" or "OFF"; for "ALIGN" "LEFT", "CENTER" or "RIGHT"; for
 *        "VERIFY" a mask: "NONE", "INTE", "FLOA", "DLOA", "EFLO", "DIGI",
 *        "ALPH", "NALP", "EMAI", "TIME", "DATE", "PHON", "HEXA" or "OCT".
 * @param row the row, from 1; 0 the header row; -1 every row.
 * @param column the column, from 1; 0 the header column; -1 every column.
 * @param keyword "VALUE", "EDIT", "ALIGN" or "VERIFY".
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call between wgini and wgfin", "Not allowed ID", "Not allowed
 * parameter" for another keyword or text, "Parameter out of range", "String
 * does not match verify mask" (a refused cell keeps its text), "Verify mask
 * does not match current cell value" (that cell keeps its mask).
 * @see gwgtbs, swgtbf, swgtbi, swgopt
 */
KELVOR_API void swgtbs(int id, const char *text, int row, int column, const char *keyword);
/**
 * Writes a floating-point number into table cells.
 *
 * @param id the id of a table of the open dialog.
 * @param value the number.
 * @param decimals the number of decimals (0 ends with a point); -1 for the
 *        integer part without a point, -2 for as many as the value needs.
 * @param row the row, from 1; 0 the header row; -1 every row.
 * @param column the column, from 1; 0 the header column; -1 every column.
 * @param keyword "VALUE".
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call between wgini and wgfin", "Not allowed ID", "Not allowed
 * parameter", "Parameter out of range", "Bad number of digits" for decimals
 * below -2, "Bad value" for NaN or an infinity (the cells keep their texts),
 * "Value does not match verify mask".
 * @see gwgtbf, swgtbl, swgtbi
 */
KELVOR_API void swgtbf(int id, double value, int decimals, int row, int column, const char *keyword);
/**
 * Writes an integer into table cells, or sets their colours.
 *
 * @param id the id of a table of the open dialog.
 * @param value for "VALUE" the number; for "BACK" and "FORE" a colour as
 *        red plus 256 x green plus 65536 x blue (components 0 to 255);
 *        ignored for "SYSTEM".
 * @param row the row, from 1; 0 the header row; -1 every row.
 * @param column the column, from 1; 0 the header column; -1 every column.
 * @param keyword "VALUE", "BACK" (background colour), "FORE" (text colour)
 *        or "SYSTEM" (the cells' own colours again).
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call between wgini and wgfin", "Not allowed ID", "Not allowed
 * parameter", "Parameter out of range", "Value does not match verify mask".
 * @see gwgtbi, swgtbf, swgtbs
 */
KELVOR_API void swgtbi(int id, int value, int row, int column, const char *keyword);
/**
 * Writes an array of numbers into a row, a column or the whole table.
 *
 * @param id the id of a table of the open dialog.
 * @param values the array of n numbers.
 * @param n the number of elements: the columns for a row, the rows for a
 *        column, rows x columns for the table.
 * @param decimals the number of decimals (0 ends with a point); -1 for the
 *        integer part without a point, -2 for as many as each value needs.
 * @param index the row or column, from 1 (not used for the whole table).
 * @param keyword "ROW", "COLUMN", "RTAB" (the table row by row) or "CTAB"
 *        (column by column).
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call between wgini and wgfin", "Not allowed ID", "Not allowed
 * parameter", "Number of elements does not match" (the cells that fit are
 * written), "Index does not match", "Bad number of digits", "Bad value" for
 * elements that are NaN or infinite (their cells keep their texts, the
 * others are written), "Value does not match verify mask", "Not enough
 * memory".
 * @see gwgtbl, swgtbf
 */
KELVOR_API void swgtbl(int id, const double *values, int n, int decimals, int index, const char *keyword);
/**
 * Sets the column widths of the tables made afterwards.
 *
 * @param values n widths, one for each column from the first: a positive
 *        width in characters, or minus a percentage of the table's width,
 *        at most 10000 either way.
 * @param n the number of widths, at least 1.
 * @param keyword "TABLE".
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call between wgini and wgfin", "Bad value" for n below 1 or a width
 * beyond 10000 or NaN (the widths stay as they were), "Not allowed
 * parameter" for another keyword, "Not enough memory".
 * @see wgtbl
 */
KELVOR_API void swgray(const double *values, int n, const char *keyword);
/** @} */

/** @defgroup widget_options Widget options, geometry, fonts, colours and ready-made dialogs
 * The setters store settings for the widgets and dialogs made afterwards:
 * swgopt (general options such as "CODI", "POSI", "CLOS"), swgtyp (the kind
 * of a widget class), swgjus (justification), swgiop (integer options),
 * swgpop (the entries of the main widget's menu), swghlp (help text), swgmix
 * (item separator), swgmod (mode); swgpos, swgsiz, swgwin (place and size of
 * the next main widget), swgmrg, swgoff (margins), swgwth (widget width:
 * characters, or minus a percentage of the screen), swgspc (spacing),
 * swgtit (title), swgfnt (font and its height in pixels), swgclr (default
 * colours, components 0 to 1), swgstp (scale step), swgdrw (draw-widget
 * ratio).  swgatt, swgbgd and swgfgd change an existing widget of an open
 * dialog.  The ready-made dialogs work at any time: msgbox/dwgmsg show a
 * message, dwgbut asks yes (1) or no (0), dwglis gives the chosen item (from
 * 1), dwgtxt a line of text and dwgfil a file name, both newly allocated and
 * released with freeptr; dwgerr is 1 when the last of dwglis, dwgtxt and
 * dwgfil was cancelled (Cancel or Escape).  Closing the window of dwglis or
 * dwgtxt from its frame ends the program with status 0.
 * @{ */
/**
 * Sets a general option of the widgets and dialogs made afterwards.
 *
 * The options and their settings, the default first: "POSITION"
 * "STANDARD" or "CENTER" (main widgets centred on the screen); "FILE"
 * "FIELD" or "NOFIELD" (wgfil shows the name in an edit box); "MASK"
 * "STANDARD" or "USER" (dwgfil's mask holds description and pattern pairs
 * joined by "+"); "DWGFIL" or "DIALOG" "STANDARD" or "TOP" (ready-made
 * dialogs on top); "CALLBACK" "RETURN", "CHANGE" or "BOTH" (when a text
 * field calls back); "SCROLL" "BUTTON", "TRACK" or "END" (when a scale
 * calls back); "CLOSE" "QUIT" or "OK" (what closing a dialog from its frame
 * does); "EDIT" "OFF" or "ON" (table cells editable); "FRAME" "ON" or "OFF"
 * (tables and draw widgets framed); "HEAD" "NONE", "COLUMN" (a header row),
 * "ROWS" (a header column) or "BOTH"; "BORDER" "BOTH", "NONE", "ROWS" or
 * "COLUMN" (the grid of tables); "VERIFY" "NONE", "INTE", "FLOA", "DLOA",
 * "EFLO", "DIGI", "ALPH", "NALP", "EMAI", "TIME", "DATE", "PHON", "HEXA" or
 * "OCT" (the characters text fields and cells accept); "SEPARATOR"
 * "STANDARD", "SINGLE", "DOUBLE", "DASH" or "DDASH"; "SLIDER" "VALUE" or
 * "NOVALUE" (a scale's value label); "CODING" "ANSI", "UTF8", "RUSS" or
 * "GREE" (the coding of texts); "MAIN" "FULL" (the next main widget fills
 * the screen); "BACK" a BMP file name, checked but not shown.  "PBAR" takes
 * "NOSMOOTH" or "SMOOTH", "BACK" or "NOBACK", "FRAME" or "NOFRAME",
 * "NOLABEL" or "LABEL", each pair a setting of its own.
 *
 * @param value the setting.
 * @param option the name of the option.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "Not allowed parameter" followed by the option or value when it is not in
 * the list (the setting is kept); "Cannot load bitmap file" for "BACK".
 * @see swgtyp, swgiop, swgjus, swgatt
 */
KELVOR_API void swgopt(const char *value, const char *option);
/**
 * Sets the kind of the widgets of a class made afterwards.
 *
 * @param value the kind; the first named is the default: for "LIST" "AUTO"
 *        (scrolls beyond the visible rows), "SCROLL", "NOSCROLL" or "VSCROLL";
 *        "BOX" "VERT", "HORI" or "GRID"; "SCALE" "HORI" or "VERT"; "DRAW"
 *        "NOSCROLL" or "SCROLL"; "PBAR" "HORI" or "VERT"; "TABLE" "AUTO",
 *        "SCROLL" or "NOSCROLL"; "MAIN" "NOSCROLL" or "SCROLL", and "RESIZE"
 *        or "NORESIZE"; "FILE" "OPEN" or "SAVE" (the file dialogs); "SEPARATOR"
 *        "HORI" or "VERT"; "POPUP" "MENU" or "STRING" (a menu-bar entry that
 *        is a command of its own); "TEXT" "EDIT", "NOEDIT" or "PASSWORD".
 * @param kind the class, matched on its first three characters.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "Not allowed parameter" followed by the class or kind when it is not in the
 * list (the setting is kept).
 * @see swgopt, swgiop
 */
KELVOR_API void swgtyp(const char *value, const char *kind);
/**
 * Sets the alignment of the labels, buttons or table cells made afterwards.
 *
 * @param value "LEFT", "CENTER" or "RIGHT".
 * @param kind "LABEL" (default "LEFT"), "BUTTON" (default "CENTER") or
 *        "TABLE" (default "CENTER").
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "Not allowed parameter" for another value or kind (the setting is kept).
 * @see swgopt, swgtbs
 */
KELVOR_API void swgjus(const char *value, const char *kind);
/**
 * Sets an integer option of the widgets made afterwards.
 *
 * @param value the number: for "LIST" and "TABLE" the rows in view before a
 *        list or table scrolls (at least 1; default 8); for "DLIST" the width
 *        of the pop-up of drop-down lists (characters, or minus pixels; 0, the
 *        default, as wide as the field); for "ICON" the id of a system
 *        icon (32512 to 32518) that wgicon and wgpicon show instead of
 *        their file (-1, the default: the file).  "VMARGIN" and "HMARGIN"
 *        are accepted and store nothing.
 * @param option "LIST", "TABLE", "DLIST", "VMARGIN", "HMARGIN" or "ICON".
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "Not allowed parameter" for another option; "Non positive parameter" for
 * "LIST" or "TABLE" below 1.
 * @see swgopt, wglis, wgtbl, wgdlis
 */
KELVOR_API void swgiop(int value, const char *option);
/**
 * Removes or restores an entry of the menu bar of the main widgets made
 * afterwards.
 *
 * The menu bar has OK, Quit and Help by default.
 *
 * @param option "NOOK", "NOQUIT" or "NOHELP" remove the entry; "OK", "QUIT"
 *        or "HELP" restore it.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "Not allowed parameter" for another option.
 * @see swghlp, wgpop
 */
KELVOR_API void swgpop(const char *option);
/**
 * Sets the text the Help entry of the next dialogs shows.
 *
 * The widget separator in the text starts a new line.
 *
 * @param text the help text in the widget coding.
 * @par Levels
 * 0, 1, 2, 3.
 * @see swgpop, swgmix
 */
KELVOR_API void swghlp(const char *text);
/**
 * Sets the separator of item lists.
 *
 * It splits item lists, labels and help texts into items or lines; '|'
 * by default.
 *
 * @param character the separator: the first character of the text.
 * @param option "SEP".
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "Not allowed parameter" for another option.
 * @see itmcat, itmcnt, wglis
 */
KELVOR_API void swgmix(const char *character, const char *option);
/**
 * Sets the mode of the widget toolkit.
 *
 * The mode is stored; the widgets are the same in every mode.
 *
 * @param option "AUTO" (default), "XWIN" or "ASCII".
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "Not allowed parameter" for another option.
 * @see gwggui
 */
KELVOR_API void swgmod(const char *option);
/**
 * Changes an attribute of a widget of the open dialog.
 *
 * @param id the id of a widget.
 * @param value for "STATUS" "ACTIVE", "INACTIVE" or "INVISIBLE" (the whole
 *        box, scale or labelled text); for "LIST" a new item list of a list or
 *        drop-down list; for "CLOSE" "ACTIVE" or "INACTIVE" (the close box of a
 *        main widget); for "MENU", "MINI" and "MAXI" "ON" or "OFF" (the
 *        window menu, minimise and maximise boxes of a main widget); for
 *        "ICON" an .ico file for a main widget; for "WGSTXT" "RESET" (a
 *        scrolled text is emptied).
 * @param option "STATUS", "LIST", "CLOSE", "MENU", "MINI", "MAXI", "ICON" or
 *        "WGSTXT".
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call between wgini and wgfin", "Not allowed widget ID", "Not allowed
 * parameter" for another option or value.
 * @see gwgatt, swgbgd, swgfgd
 */
KELVOR_API void swgatt(int id, const char *value, const char *option);
/**
 * Sets the position of the next main widget on the screen.
 *
 * It ends a centring set by swgopt "POSITION"; after that main widget's
 * wgfin the position is no longer set.  Values beyond plus or minus the
 * screen's larger side are taken as that.
 *
 * @param x the distance of the left edge from the screen's, in pixels.
 * @param y the distance of the top edge from the screen's, in pixels.
 * @par Levels
 * 0, 1, 2, 3.
 * @see swgsiz, swgwin, swgopt
 */
KELVOR_API void swgpos(int x, int y);
/**
 * Sets the size of the next main widget.
 *
 * The main widget keeps that size instead of fitting its widgets, but is
 * no wider or taller than the screen; after its wgfin the size is no longer
 * set.
 *
 * @param width the width in pixels.
 * @param height the height in pixels.
 * @par Levels
 * 0, 1, 2, 3.
 * @see swgpos, swgwin, gwgsiz
 */
KELVOR_API void swgsiz(int width, int height);
/**
 * Sets the position and size of the next main widget, or of the next widget
 * in a "FORM" parent.
 *
 * Values beyond plus or minus the screen's larger side are taken as that;
 * a widget or main widget is no wider or taller than the screen.
 *
 * @param x the left edge, in pixels (in a form: from the parent's).
 * @param y the top edge, in pixels.
 * @param width the width in pixels.
 * @param height the height in pixels.
 * @par Levels
 * 0, 1, 2, 3.
 * @see swgpos, swgsiz, wgini, wgbas
 */
KELVOR_API void swgwin(int x, int y, int width, int height);
/**
 * Sets a margin of the widgets made afterwards.
 *
 * @param margin the margin in pixels (0 by default), at most plus or minus
 *        the screen's larger side.
 * @param side "LEFT", "TOP", "RIGHT" or "BOTTOM".
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "Not allowed parameter" for another side.
 * @see swgoff, swgspc
 */
KELVOR_API void swgmrg(int margin, const char *side);
/**
 * Sets a margin of the widgets made afterwards, the side given by number.
 *
 * @param margin the margin in pixels (0 by default), at most plus or minus
 *        the screen's larger side.
 * @param side 0 left, 1 top, 2 right, 3 bottom; another number is ignored.
 * @par Levels
 * 0, 1, 2, 3.
 * @see swgmrg
 */
KELVOR_API void swgoff(int margin, int side);
/**
 * Sets the width of the widgets made afterwards.
 *
 * A widget is no wider than the screen, whatever the width asks.
 *
 * @param width the width in characters (default 20), or minus a percentage
 *        of the screen's width (-1 to -100); not 0.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "Bad value" for 0 or below -100 (the width is kept).
 * @see swgspc, swgsiz
 */
KELVOR_API void swgwth(int width);
/**
 * Sets the spacing between the widgets made afterwards.
 *
 * A space beyond 32767 pixels is taken as 32767.
 *
 * @param x the horizontal space in characters (default 4), or minus a
 *        percentage of the screen's width.
 * @param y the vertical space in lines (default 0.5), or minus a percentage
 *        of the screen's width.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "Bad value" for x or y below -100 or not a number.
 * @see swgwth, swgmrg
 */
KELVOR_API void swgspc(double x, double y);
/**
 * Sets the title of the dialogs and message boxes shown afterwards.
 *
 * @param title the title, up to 132 characters in the widget coding (empty
 *        by default).
 * @par Levels
 * 0, 1, 2, 3.
 * @see wgini, msgbox
 */
KELVOR_API void swgtit(const char *title);
/**
 * Sets the font of the widgets made afterwards.
 *
 * A name holding "Bold" or "Italic" chooses that style; one holding "Arial"
 * the Arial face and "Courier" Courier New.  Up to 100 fonts are kept for
 * later calls with the same name and height.
 *
 * @param name the font name, or "STANDARD" for the system font again.
 * @param height the height of the characters in pixels.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "Font cannot be loaded", "Not enough memory".
 * @see swgclr, swgwth
 */
KELVOR_API void swgfnt(const char *name, int height);
/**
 * Sets a colour of the widgets made afterwards.
 *
 * @param red the red component, 0 to 1.
 * @param green the green component, 0 to 1.
 * @param blue the blue component, 0 to 1.
 * @param option "BACK" (background), "FORE" (text), "SCROLL" (background of
 *        scales), "LTEXT" (background of labelled texts), "PBAR" (the filled
 *        part of progress bars, green by default) or "RESET" (the system
 *        colours again; the components are not used).
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "Not allowed parameter" for another option or a component outside 0 to 1.
 * @see swgbgd, swgfgd
 */
KELVOR_API void swgclr(double red, double green, double blue, const char *option);
/**
 * Sets the background colour of a widget of the open dialog.
 *
 * An inactive widget is left as it is.
 *
 * @param id the id of a widget.
 * @param red the red component, 0 to 1.
 * @param green the green component, 0 to 1.
 * @param blue the blue component, 0 to 1.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call between wgini and wgfin", "Not allowed ID", "Not allowed
 * parameter" for a component outside 0 to 1.
 * @see swgfgd, swgclr
 */
KELVOR_API void swgbgd(int id, double red, double green, double blue);
/**
 * Sets the text colour of a widget of the open dialog.
 *
 * An inactive widget is left as it is.
 *
 * @param id the id of a widget.
 * @param red the red component, 0 to 1.
 * @param green the green component, 0 to 1.
 * @param blue the blue component, 0 to 1.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call between wgini and wgfin", "Not allowed ID", "Not allowed
 * parameter" for a component outside 0 to 1.
 * @see swgbgd, swgclr
 */
KELVOR_API void swgfgd(int id, double red, double green, double blue);
/**
 * Sets the step of the scales made afterwards.
 *
 * By default a scale moves in 100 steps.
 *
 * @param step the step in the scale's values, above 0.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "Non positive paramter" for a step not above 0.
 * @see wgscl
 */
KELVOR_API void swgstp(double step);
/**
 * Sets the height of the draw widgets made afterwards, as a share of their
 * width.
 *
 * @param ratio the height divided by the width, above 0 (default 1); the
 *        height is no more than the screen's.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "Non positive paramter" for a ratio not above 0.
 * @see wgdraw
 */
KELVOR_API void swgdrw(double ratio);
/**
 * Shows a message in a box with OK and waits for it.
 *
 * The widget separator in the text starts a new line; the title is swgtit's.
 * Escape closes the box.
 *
 * @param text the message in the widget coding.
 * @par Levels
 * 0, 1, 2, 3.
 * @see dwgmsg, dwgbut, swgtit
 */
KELVOR_API void msgbox(const char *text);
/**
 * Shows a message in a box with OK and waits for it, as msgbox does.
 *
 * @param text the message; the widget separator starts a new line.
 * @par Levels
 * 0, 1, 2, 3.
 * @see msgbox, dwgbut
 */
KELVOR_API void dwgmsg(const char *text);
/**
 * Asks a question answered with Yes or No.
 *
 * Escape answers No.
 *
 * @param text the question; the widget separator starts a new line.
 * @param yes_default 1 makes Yes the default button, 0 No.
 * @return 1 for Yes, 0 for No, -1 when the text cannot be read.
 * @par Levels
 * 0, 1, 2, 3.
 * @see dwgmsg, dwglis
 */
KELVOR_API int dwgbut(const char *text, int yes_default);
/**
 * Lets the user choose an item from a list in a dialog of its own.
 *
 * The dialog shows the label, the list (at most 12 rows in view) and OK and
 * Cancel.  The list has the focus: the arrow keys choose, and Return or a
 * double click on an item confirms, as OK does; Cancel or Escape cancels.
 * Closing its window from the frame ends
 * the program with status 0.  Without a display, events that run out while
 * it waits close it so, after "[kelvor] no more input: dwglis ends the
 * program" on standard error.
 *
 * @param label the label; the widget separator starts a new line.
 * @param list the item list.
 * @param selection the item selected first, from 1.
 * @return the chosen item, from 1; when cancelled the selection given.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "Selected list element out of range" for a selection outside 1 to the
 * number of items (the first item is selected).
 * @see dwgerr, dwgtxt, wglis
 */
KELVOR_API int dwglis(const char *label, const char *list, int selection);
/**
 * Lets the user type a line of text in a dialog of its own.
 *
 * The dialog shows the label, a text field holding the initial text
 * (selected, so that typing replaces it) and OK and Cancel.  Closing its
 * window from the frame ends the program with status 0.  Without a display,
 * events that run out while it waits close it so, after "[kelvor] no more
 * input: dwgtxt ends the program" on standard error.
 *
 * @param label the label; the widget separator starts a new line.
 * @param initial the text shown first, up to 256 characters.
 * @return the text, newly allocated in the widget coding (release it with
 *         freeptr); when cancelled the initial text; a null pointer after an
 *         error box.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "Not enough memory".
 * @see dwgerr, dwglis, dwgfil
 */
KELVOR_API char *dwgtxt(const char *label, const char *initial);
/**
 * Lets the user choose a file in the file dialog.
 *
 * The dialog is captioned with the label, shows the folder's path and lists
 * the files of the mask (and all files); it opens a file, or saves one after
 * swgtyp("SAVE", "FILE").  An initial name ending with '/' is the folder to
 * start in.  Without a display "[Open] folder" (or "[Save] folder name") goes
 * to standard error and the event script's "file" line answers.
 *
 * @param label the caption of the dialog.
 * @param initial the file name proposed first.
 * @param mask the file pattern such as "*.dat"; after swgopt("USER", "MASK")
 *        description and pattern pairs joined by "+".
 * @return the chosen file name, newly allocated in the widget coding
 *         (release it with freeptr); when cancelled the initial name; a null
 *         pointer after an error box.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "Not enough memory".
 * @see dwgerr, wgfil, dwgtxt
 */
KELVOR_API char *dwgfil(const char *label, const char *initial, const char *mask);
/**
 * Tells whether the last of dwglis, dwgtxt and dwgfil was cancelled.
 *
 * @return 1 when it was cancelled (Cancel, Escape), 0 when it was
 *         confirmed (also before any of them), -1 at a failure.
 * @par Levels
 * 0, 1, 2, 3.
 * @see dwglis, dwgtxt, dwgfil
 */
KELVOR_API int dwgerr(void);
/** @} */

/** @defgroup widget_creators Widgets: labels, images, text fields, file fields, draw widgets and buttons
 * Each creator adds one widget to a main widget or container between wgini
 * and wgfin and gives its id, or -1 after an error box.  Texts are in the
 * widget coding.  Pixel arrays hold width x height x 3 bytes (red, green,
 * blue; rows from the top, no padding) with width and height at least 1 and
 * at most 2^26 pixels.  wgicon and wgpicon read .ico files (BMP or PNG
 * images; width and height 0 give the icon's own size).  wgcmd's command
 * line comes from the calling program: it is split at blanks (double quotes
 * keep blanks in a word) and started without a shell and without waiting.
 * @{ */
/**
 * Adds a label: a line of text.
 *
 * It is aligned as swgjus "LABEL" sets (left by default).  Outside a "FORM"
 * parent a text longer than the widget width makes the label as wide as the
 * text where the dialog's width allows it (the screen's, or the size swgsiz
 * gave); a text that still does not fit ends at a character's edge.
 *
 * @param parent the id of the parent main widget or container.
 * @param text the text in the widget coding.
 * @return the id of the label, or -1 after an error box.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call between wgini and wgfin", "Not allowed parent ID", "Too many
 * widgets", "Not enough memory".
 * @see wgicon, wgimg, swgtxt, swgjus
 */
KELVOR_API int wglab(int parent, const char *text);
/**
 * Adds a label showing an icon from an .ico file.
 *
 * After swgiop(n, "ICON") the system icon of that id is shown instead of
 * the file.
 *
 * @param parent the id of the parent main widget or container.
 * @param text the tooltip shown over the icon (empty: none).
 * @param width the width in pixels; when width or height is not above 0,
 *        the icon's own size.
 * @param height the height in pixels.
 * @param file the name of the .ico file (BMP or PNG images).
 * @return the id of the label, or -1 after an error box.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "Icon could not be loaded", "No call between wgini and wgfin", "Not
 * allowed parent ID", "Too many widgets", "Not enough memory".
 * @see wgpicon, wgimg, swgiop
 */
KELVOR_API int wgicon(int parent, const char *text, int width, int height, const char *file);
/**
 * Adds a label showing an RGB image.
 *
 * @param parent the id of the parent main widget or container.
 * @param text the tooltip shown over the image (empty: none).
 * @param pixels width x height x 3 bytes (red, green, blue), rows from the
 *        top, no padding.
 * @param width the width in pixels, at least 1.
 * @param height the height in pixels, at least 1.
 * @return the id of the label, or -1 after an error box.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "Cannot create bitmap" for a size below 1 or above 2^26 pixels; "No call
 * between wgini and wgfin", "Not allowed parent ID", "Too many widgets".
 * @see wgpimg, wgicon
 */
KELVOR_API int wgimg(int parent, const char *text, const unsigned char *pixels, int width, int height);
/**
 * Adds a separator line, or a separator to a pop-up menu.
 *
 * The line is horizontal unless swgtyp("VERT", "SEPARATOR") made it
 * vertical; swgopt(..., "SEPARATOR") sets its style.
 *
 * @param parent the id of the parent main widget, container or pop-up menu.
 * @return the id of the separator, or -1 after an error box.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call between wgini and wgfin", "Not allowed parent ID", "Too many
 * widgets", "Not enough memory".
 * @see wgpop, swgopt
 */
KELVOR_API int wgsep(int parent);
/**
 * Adds a text field of one line.
 *
 * It accepts the characters of the swgopt "VERIFY" mask and is editable,
 * read-only or a password field as swgtyp "TEXT" sets.  Whenever it takes
 * the focus (as the dialog's first focusable widget, or by Tab) its text is
 * selected, so that typing replaces it.
 *
 * @param parent the id of the parent main widget or container.
 * @param text the text shown first, up to 256 characters.
 * @return the id of the text field, or -1 after an error box.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "String does not match verify mask" (the field starts empty); "No call
 * between wgini and wgfin", "Not allowed parent ID", "Too many widgets", "Not
 * enough memory".
 * @see wgltxt, gwgtxt, swgtxt, swgopt
 */
KELVOR_API int wgtxt(int parent, const char *text);
/**
 * Adds a text field with a label before it on the same line.
 *
 * Where the label would reach into the field's share the line grows, as far
 * as the dialog's width allows it (see wglab); the label ends where the field
 * begins.
 *
 * @param parent the id of the parent main widget or container.
 * @param label the label.
 * @param text the text shown first, up to 256 characters.
 * @param percent the share of the line's width given to the text field, in
 *        percent: 100 or more gives the whole line, 0 or less no field width.
 * @return the id of the text field, or -1 after an error box.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "String does not match verify mask" (the field starts empty); "No call
 * between wgini and wgfin", "Not allowed parent ID", "Too many widgets", "Not
 * enough memory".
 * @see wgtxt, gwgtxt, swgclr
 */
KELVOR_API int wgltxt(int parent, const char *label, const char *text, int percent);
/**
 * Adds a file field: an entry of the dialog's File menu that opens the file
 * dialog, and the chosen file name.
 *
 * The entry stands in the menu bar's File menu, made for the first file
 * field of a dialog.  The name is shown in an edit box unless swgopt("NOFIELD",
 * "FILE") was set.
 *
 * @param parent the id of the parent main widget or container.
 * @param label the label of the File-menu entry.
 * @param file the file name shown first, up to 256 characters.
 * @param mask the file pattern of the file dialog, up to 132 characters.
 * @return the id of the file field, or -1 after an error box.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call between wgini and wgfin", "Not allowed parent ID", "Too many
 * widgets", "Not enough memory".
 * @see gwgfil, swgfil, dwgfil
 */
KELVOR_API int wgfil(int parent, const char *label, const char *file, const char *mask);
/**
 * Adds a draw widget: a window a plot can be drawn into.
 *
 * Outside a "FORM" parent its height is its width times the swgdrw ratio
 * (1 by default).  It has a frame while swgopt "FRAME" is "ON" (the
 * default), and scroll bars after swgtyp("SCROLL", "DRAW").  Plot into it
 * through the id gwgxid gives.
 *
 * @param parent the id of the parent main widget or container.
 * @return the id of the draw widget, or -1 after an error box.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call between wgini and wgfin", "Not allowed parent ID", "Too many
 * widgets", "Not enough memory".
 * @see gwgxid, setxid, swgdrw, swgcb3, reawgt
 */
KELVOR_API int wgdraw(int parent);
/**
 * Adds a check box.
 *
 * A long label widens it as it widens a label of wglab.
 *
 * @param parent the id of the parent main widget or container.
 * @param text the label of the check box.
 * @param state 1 checked, 0 not checked.
 * @return the id of the check box, or -1 after an error box.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call between wgini and wgfin", "Not allowed parent ID", "Too many
 * widgets", "Not enough memory".
 * @see gwgbut, swgbut, wgpbut
 */
KELVOR_API int wgbut(int parent, const char *text, int state);
/**
 * Adds an OK button: it ends the dialog, as the OK entry does.
 *
 * @param parent the id of the parent main widget or container.
 * @return the id of the button, or -1 after an error box.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call between wgini and wgfin", "Not allowed parent ID", "Too many
 * widgets", "Not enough memory".
 * @see wgquit, sendok, wgfin
 */
KELVOR_API int wgok(int parent);
/**
 * Adds a Quit button: it ends the program, as the Quit entry does.
 *
 * @param parent the id of the parent main widget or container.
 * @return the id of the button, or -1 after an error box.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call between wgini and wgfin", "Not allowed parent ID", "Too many
 * widgets", "Not enough memory".
 * @see wgok, wgfin
 */
KELVOR_API int wgquit(int parent);
/**
 * Adds a push button; pressing it calls its callbacks.
 *
 * @param parent the id of the parent main widget or container.
 * @param text the label of the button, aligned as swgjus "BUTTON" sets.
 * @return the id of the button, or -1 after an error box.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call between wgini and wgfin", "Not allowed parent ID", "Too many
 * widgets", "Not enough memory".
 * @see swgcbk, swgbut, wgpicon, wgpimg
 */
KELVOR_API int wgpbut(int parent, const char *text);
/**
 * Adds a push button showing an icon from an .ico file.
 *
 * @param parent the id of the parent main widget or container.
 * @param text the tooltip shown over the button (empty: none).
 * @param width the width in pixels; when width or height is not above 0,
 *        the icon's own size.
 * @param height the height in pixels.
 * @param file the name of the .ico file (BMP or PNG images).
 * @return the id of the button, or -1 after an error box.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "Icon could not be loaded", "No call between wgini and wgfin", "Not
 * allowed parent ID", "Too many widgets", "Not enough memory".
 * @see wgicon, wgpbut, swgiop
 */
KELVOR_API int wgpicon(int parent, const char *text, int width, int height, const char *file);
/**
 * Adds a push button showing an RGB image.
 *
 * @param parent the id of the parent main widget or container.
 * @param text the tooltip shown over the button (empty: none).
 * @param pixels width x height x 3 bytes (red, green, blue), rows from the
 *        top, no padding.
 * @param width the width in pixels, at least 1.
 * @param height the height in pixels, at least 1.
 * @return the id of the button, or -1 after an error box.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "Cannot create bitmap" for a size below 1 or above 2^26 pixels; "No call
 * between wgini and wgfin", "Not allowed parent ID", "Too many widgets".
 * @see wgimg, wgpbut
 */
KELVOR_API int wgpimg(int parent, const char *text, const unsigned char *pixels, int width, int height);
/**
 * Adds a button that starts a command.
 *
 * The command line is split at blanks (double quotes keep blanks in a word)
 * and started without a shell; the dialog does not wait for it.
 *
 * @param parent the id of the parent main widget or container.
 * @param label the label of the button.
 * @param command the command line.
 * @return the id of the button, or -1 after an error box.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Error boxes
 * "No call between wgini and wgfin", "Not allowed parent ID", "Too many
 * widgets", "Not enough memory".
 * @see wgpbut
 */
KELVOR_API int wgcmd(int parent, const char *label, const char *command);
/** @} */

#ifdef __cplusplus
}
#endif

#endif /* KELVOR_H */
