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
 * or a library routine called before thrini.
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
KELVOR_API int getlev(void);
KELVOR_API void errdev(const char *keyword);
KELVOR_API void errfil(const char *name);
KELVOR_API void errmod(const char *item, const char *mode);
/* unit(NULL) silences all messages; any other open file receives them. */
KELVOR_API void unit(FILE *file);
KELVOR_API FILE *getuni(void);

/** @} */

/** @defgroup plot Output format, plot start and end
 * @{ */
KELVOR_API void metafl(const char *keyword);
KELVOR_API const char *getmfl(void);
KELVOR_API void kelini(void);
KELVOR_API void kelfin(void);
KELVOR_API void symfil(const char *device, const char *option);
KELVOR_API double getver(void);
KELVOR_API int getplv(void);
KELVOR_API void erase(void);
KELVOR_API int nxpixl(int ix, int iy);
KELVOR_API int nypixl(int ix, int iy);
KELVOR_API void hworig(int nx, int ny);
KELVOR_API void hwpage(int nw, int nh);
KELVOR_API void hwscal(double x);
KELVOR_API void hpgmod(const char *mode, const char *option);
/* [section: plot start and end] */

/** @} */

/** @defgroup lines Pen moves, lines and clipping
 * @{ */
KELVOR_API void line(int nx1, int ny1, int nx2, int ny2);
KELVOR_API void strtpt(double x, double y);
KELVOR_API void connpt(double x, double y);
KELVOR_API void xmove(double x, double y);
KELVOR_API void xdraw(double x, double y);
KELVOR_API void pagera(void);
KELVOR_API void clpwin(int nx, int ny, int nw, int nh);
KELVOR_API void clpbor(const char *copt);
KELVOR_API void clpmod(const char *copt);
KELVOR_API void noclip(void);
KELVOR_API void getclp(int *nx, int *ny, int *nw, int *nh);
/* [section: pen moves and clipping] */

/** @} */

/** @defgroup line_attributes Line attributes, PostScript and PDF options
 * @{ */
KELVOR_API void linwid(int n);
KELVOR_API void penwid(double x);
KELVOR_API void lncap(const char *keyword);
KELVOR_API void lnjoin(const char *keyword);
KELVOR_API void lnmlt(double x);
KELVOR_API void hwmode(const char *mode, const char *option);
KELVOR_API int getlin(void);
KELVOR_API void psmeta(const char *cstr, const char *ckey);
KELVOR_API void pdfmod(const char *cmode, const char *ckey);
/* pdfbuf(NULL, 0) returns the length of the PDF document kept in memory;
   pdfbuf(buffer, n) copies it into buffer (n bytes of room) and frees it. */
KELVOR_API int pdfbuf(char *buffer, int n);
KELVOR_API void pdfmrk(const char *ctext, const char *ckey);
/* [section: line attributes, PostScript and PDF] */

/** @} */

/** @defgroup colours Colours, line styles, areas and the plot transformation
 * Colour words: an index 0..255 into the colour table, or an explicit colour
 * * 0x01BBGGRR (see intrgb).
 * @{ */
KELVOR_API void setvlt(const char *ctab);
KELVOR_API void color(const char *cname);
KELVOR_API void setclr(int n);
KELVOR_API void setrgb(double r, double g, double b);
KELVOR_API int intrgb(double r, double g, double b);
KELVOR_API int indrgb(double r, double g, double b);
KELVOR_API int getclr(void);
KELVOR_API void getrgb(double *r, double *g, double *b);
KELVOR_API void getind(int i, double *r, double *g, double *b);
KELVOR_API void setind(int i, double r, double g, double b);
KELVOR_API const char *getvlt(void);
KELVOR_API void myvlt(const double *xr, const double *xg, const double *xb, int n);
KELVOR_API void revscr(void);
KELVOR_API void hsvrgb(double h, double s, double v, double *r, double *g, double *b);
KELVOR_API void rgbhsv(double r, double g, double b, double *h, double *s, double *v);
KELVOR_API void vltfil(const char *cfile, const char *copt);
/* Line styles and dash patterns (lengths in plot units). */
KELVOR_API void lintyp(int n);
KELVOR_API void myline(const int *nray, int n);
KELVOR_API void linclr(const int *nray, int n);
KELVOR_API int gettyp(void);
KELVOR_API void solid(void);
KELVOR_API void dot(void);
KELVOR_API void dash(void);
KELVOR_API void chndsh(void);
KELVOR_API void chndot(void);
KELVOR_API void dashm(void);
KELVOR_API void dotl(void);
KELVOR_API void dashl(void);
/* Shading patterns and filled areas (plot units). */
KELVOR_API void shdpat(int n);
KELVOR_API void mypat(int iang, int itype, int idens, int icross);
KELVOR_API void shdfac(double xfac);
KELVOR_API void noarln(void);
KELVOR_API int getpat(void);
KELVOR_API void areaf(const int *nxray, const int *nyray, int n);
KELVOR_API void trifll(const double *xray, const double *yray);
KELVOR_API void point(int nx, int ny, int nb, int nh, int ncol);
KELVOR_API void recfll(int nx, int ny, int nw, int nh, int ncol);
/* The plot transformation applied to everything drawn afterwards. */
KELVOR_API void trfres(void);
KELVOR_API void trfshf(int nx, int ny);
KELVOR_API void trfscl(double xscl, double yscl);
KELVOR_API void trfrot(double xang, int nx, int ny);
/* Restores one group of settings ("ALL": every per-plot setting). */
KELVOR_API void reset(const char *keyword);
/* [section: colours, line styles, areas, defaults] */

/** @} */

/** @defgroup vector_formats Other vector formats, new pages and device fonts
 * @{ */
KELVOR_API void newpag(void);
KELVOR_API void cgmpic(const char *cstr);
KELVOR_API void cgmver(int nvers);
KELVOR_API void cgmbgd(double xr, double xg, double xb);
/* WMF header form: mode "STAN" or "PLAC" (placeable header), option "FORM". */
KELVOR_API void wmfmod(const char *mode, const char *option);
/* Device fonts: the standard PostScript fonts (PostScript, EPS, PDF, SVG, IPE),
   Windows fonts (WMF, EMF) and the device's own default font. */
KELVOR_API void psfont(const char *cfont);
KELVOR_API void psmode(const char *cmode);
KELVOR_API void winfnt(const char *cfont);
KELVOR_API void x11fnt(const char *cfont, const char *copt);
KELVOR_API void hwfont(void);
/* [section: vector formats and device fonts] */

/** @} */

/** @defgroup text Text and numbers
 * Text lines in plot units; x = y = 999 continues the previous line.
 * @{ */
KELVOR_API void messag(const char *text, int x, int y);
KELVOR_API int nlmess(const char *text);
/* Codings: "STAN", "ISO1", "ISO2", "ISO3", "ISO5", "KOI8", "UTF8", "ISO7". */
KELVOR_API void chacod(const char *keyword);
/* Accent-shift character of a class "GERM", "DANI", "SPAN", "FREN", "ACUT",
   "GRAV", "CIRC" or "TURK"; getshf returns it. */
KELVOR_API void eushft(const char *cls, const char *character);
KELVOR_API const char *getshf(const char *cls);
/* Character height, angle, slant, spacing, width and fixed pitch. */
KELVOR_API void height(int n);
KELVOR_API void angle(int a);
KELVOR_API void chaang(double a);
KELVOR_API void chaspc(double f);
KELVOR_API void chawth(double w);
KELVOR_API void fixspc(double f);
KELVOR_API void iangle(int a);
KELVOR_API void linesp(double f);
KELVOR_API void setbas(double f);
KELVOR_API void setexp(double f);
KELVOR_API void shdcha(void);
KELVOR_API void frmess(int n);
KELVOR_API void txtbgd(int colour);
/* "LEFT", "CENT", "RIGH", "TOP", "MIDD", "BOTT". */
KELVOR_API void txtjus(const char *keyword);
KELVOR_API int gethgt(void);
KELVOR_API int getang(void);
/* Exponent, index and reset characters, legend line break and TeX escape:
   keywords "EXP", "IND", "RES", "LEG", "TEX". */
KELVOR_API void mixalf(void);
KELVOR_API void setmix(const char *c, const char *keyword);
KELVOR_API void newmix(void);
KELVOR_API const char *getmix(const char *keyword);
/* Mixed alphabets: set "STAN", "GREE", "MATH", "ITAL", "SCRI", "RUSS" or "INST"
   in slot n (1..6) between the start and end characters; gmxalf writes them
   into start and end (2 bytes each at least) and returns the slot. */
KELVOR_API void smxalf(const char *keyword, const char *start, const char *end, int n);
KELVOR_API int gmxalf(const char *keyword, char *start, char *end);
/* Vector alphabets, the base character set and its name. */
KELVOR_API void basalf(const char *keyword);
KELVOR_API const char *getalf(void);
KELVOR_API void kelalf(void);
KELVOR_API void complx(void);
KELVOR_API void simplx(void);
KELVOR_API void duplx(void);
KELVOR_API void triplx(void);
KELVOR_API void gothic(void);
KELVOR_API void helve(void);
KELVOR_API void helves(void);
KELVOR_API void helvet(void);
KELVOR_API void serif(void);
/* Numbers: formats "FLOA", "EXP", "FEXP", "LOG", "XEXP"; number mode keywords
   "POIN"/"COMM", "NONE"/"SPAC"/"POIN"/"COMM", "NONE"/"SPAC"/"PLUS", "NOEQ"/"EQUA". */
KELVOR_API void numfmt(const char *keyword);
KELVOR_API void numode(const char *decimal, const char *grouping, const char *sign, const char *spacing);
KELVOR_API void number(double x, int ndig, int nx, int ny);
KELVOR_API int nlnumb(double x, int ndig);
/* Text and numbers at user coordinates of the current axis system. */
KELVOR_API void rlnumb(double x, int ndig, double xp, double yp);
KELVOR_API void rlmess(const char *text, double xp, double yp);
/* Conversions: fcha writes at most 80 characters and a terminator. */
KELVOR_API int fcha(double x, int ndig, char *out);
KELVOR_API int flen(double x, int ndig);
KELVOR_API int intcha(int n, char *out);
KELVOR_API int intlen(int n);
KELVOR_API int utfint(const char *text, int *codes, int n);
KELVOR_API int intutf(const int *codes, int n, char *text, int nmax);
/* The TeX-like text language: texmod "ON"/"OFF"; texopt(value, option) with
   option "LIMI" or "ITAL" and value "ON"/"OFF", or option "BRAC" and value
   "STAN"/"VECT"; texval(x, keyword) with "EXP", "H1BR", "H2BR", "VBRA",
   "OPER", "WBRA". */
KELVOR_API void texmod(const char *keyword);
KELVOR_API void texopt(const char *value, const char *option);
KELVOR_API void texval(double x, const char *keyword);
/* Draws text from a TrueType font file: the name as given, else in the
   system's TrueType folders, else in the installation's fonts folder. */
KELVOR_API void ttfont(const char *name);
/* [section: text] */
/** @} */

/** @defgroup transparency Transparency and bitmap fonts on raster output
 * Opacity 0..1 of what transparency groups draw; a group composites its
 * drawing onto the picture at tprfin.  tprmod: "NOAU"/"AUTO" with "FIGU"
 * (figures open their own group), "OPAQ"/"NOOP" with "BACK".
 * @{ */
KELVOR_API void tprval(double x);
KELVOR_API void tprini(void);
KELVOR_API void tprfin(void);
KELVOR_API void tprmod(const char *cval, const char *copt);
/* Bitmap fonts "COMP", "SIMP" or "HELV" at the current character height. */
KELVOR_API void bmpfnt(const char *cfont);
/* [section: transparency and bitmap fonts] */

/** @} */

/** @defgroup images Image files and image mode
 * Export of the raster (or window) during a plot: expimg with "TIFF", "IMAG",
 * "PDF", "PNG", "PPM", "BMP", "GIF" or "PS"; rtiff .. rgif one format each.
 * rbfpng places a PNG of the whole raster in buf (n bytes of room) and
 * returns its length, 0 on failure; rbfpng(NULL, 0) returns the length it
 * needs.  The options hold for every later plot of the thread.
 * @{ */
KELVOR_API void expimg(const char *cfil, const char *copt);
KELVOR_API void rtiff(const char *cfil);
KELVOR_API void rpng(const char *cfil);
KELVOR_API void rppm(const char *cfil);
KELVOR_API void rbmp(const char *cfil);
KELVOR_API void rgif(const char *cfil);
KELVOR_API int rbfpng(char *cbuf, int n);
KELVOR_API void bmpmod(int n, const char *cunit, const char *copt);
KELVOR_API void tifmod(int n, const char *cunit, const char *copt);
KELVOR_API void pngmod(const char *cval, const char *copt);
KELVOR_API void gifmod(const char *cval, const char *copt);
/* Image mode: pixel access between imgini and imgfin.  Pixels count from the
   upper-left corner; arrays hold one colour-table index per pixel ("IND") or
   red, green, blue bytes ("RGB"), rows without padding (imgmod). */
KELVOR_API void imgini(void);
KELVOR_API void imgfin(void);
KELVOR_API void wpixel(int ix, int iy, int nclr);
KELVOR_API void wpixls(const unsigned char *iray, int ix, int iy, int nw, int nh);
KELVOR_API void wpxrow(const unsigned char *iray, int ix, int iy, int n);
KELVOR_API void rpixel(int ix, int iy, int *nclr);
KELVOR_API void rpixls(unsigned char *iray, int ix, int iy, int nw, int nh);
KELVOR_API void rpxrow(unsigned char *iray, int ix, int iy, int n);
KELVOR_API void rimage(const char *cfl);
KELVOR_API void wimage(const char *cfl);
KELVOR_API void imgmod(const char *cmod);
KELVOR_API void imgfmt(const char *cfmt);
KELVOR_API void imgbox(int nx, int ny, int nw, int nh);
KELVOR_API void imgsiz(int nw, int nh);
KELVOR_API void imgclp(int nx, int ny, int nw, int nh);
KELVOR_API void imgtpr(int nclr);
/* [section: image files and image mode] */

/** @} */

/** @defgroup figures Figures, symbols and shielded regions
 * Figures in plot units; angles in degrees, counter-clockwise on the page.
 * @{ */
KELVOR_API void circle(int nx, int ny, int nr);
KELVOR_API void ellips(int nx, int ny, int na, int nb);
KELVOR_API void arcell(int nx, int ny, int na, int nb, double alpha, double beta, double theta);
KELVOR_API void pie(int nx, int ny, int nr, double alpha, double beta);
KELVOR_API void circsp(int nspc);
KELVOR_API void rectan(int nx, int ny, int nw, int nh);
KELVOR_API void rndrec(int nx, int ny, int nw, int nh, int iopt);
KELVOR_API void sector(int nx, int ny, int nr1, int nr2, double alpha, double beta, int ncol);
/* Arrows: ivec is a four-digit arrow code (head width, length, form,
   position) or -1; wind barbs: directions clockwise from the top. */
KELVOR_API void vector(int nx1, int ny1, int nx2, int ny2, int ivec);
KELVOR_API void windbr(double speed, int nx, int ny, int nw, double angle);
/* Marker symbols 0..23 and one user symbol (points in -1..1). */
KELVOR_API void symbol(int nsym, int nx, int ny);
KELVOR_API void hsymbl(int nhsym);
KELVOR_API void symrot(double xrot);
KELVOR_API void mysymb(const double *xray, const double *yray, int n, int isym, int iflag);
/* The same in user coordinates of the current axis system. */
KELVOR_API void rlcirc(double xm, double ym, double r);
KELVOR_API void rlell(double xm, double ym, double a, double b);
KELVOR_API void rlarc(double xm, double ym, double a, double b, double alpha, double beta, double theta);
KELVOR_API void rlpie(double xm, double ym, double r, double alpha, double beta);
KELVOR_API void rlrec(double x, double y, double w, double h);
KELVOR_API void rlrnd(double x, double y, double w, double h, int iopt);
KELVOR_API void rlsec(double x, double y, double r1, double r2, double alpha, double beta, int ncol);
KELVOR_API void rlvec(double x1, double y1, double x2, double y2, int ivec);
KELVOR_API void rlwind(double speed, double x, double y, int nw, double angle);
KELVOR_API void rlsymb(int nsym, double x, double y);
KELVOR_API void rlstrt(double x, double y);
KELVOR_API void rlconn(double x, double y);
KELVOR_API void rline(double x1, double y1, double x2, double y2);
KELVOR_API void rlarea(const double *xray, const double *yray, int n);
KELVOR_API void rlpoin(double x, double y, int nw, int nh, int ncol);
/* Shielded regions: lines are not drawn inside them.  shield: "MESS", "SYMB",
   "BARS", "PIE", "LEGE" with "ON", "OFF", "VIS", "NOVI", "DELE", "RESE". */
KELVOR_API void shlrec(int nx, int ny, int nw, int nh);
KELVOR_API void shlrct(int nx, int ny, int nw, int nh, double theta);
KELVOR_API void shlcir(int nx, int ny, int nr);
KELVOR_API void shlell(int nx, int ny, int na, int nb, double theta);
KELVOR_API void shlpie(int nx, int ny, int nr, double alpha, double beta);
KELVOR_API void shlpol(const int *nxray, const int *nyray, int n);
KELVOR_API void shldel(int id);
KELVOR_API void shlres(int n);
KELVOR_API void shlvis(int id, const char *copt);
KELVOR_API int shlind(void);
KELVOR_API void shield(const char *cobj, const char *copt);
/* The logo: corner 1..4 (lower left, lower right, upper right, upper left). */
KELVOR_API void qxvopl(int corner);
KELVOR_API void qxlclr(int colour1, int colour2);
KELVOR_API void colqxl(int colour1, int colour2);
KELVOR_API void qxlang(double angle);
KELVOR_API void qxlcor(int x, int y);
KELVOR_API void qxlpos(int x, int y);
KELVOR_API void qxlsiz(int size);
KELVOR_API void nofill(void);
/* [section: figures, symbols, shielded regions and the logo] */

/** @} */

/** @defgroup inclusion File inclusion, raster files in plots, TIFF drawing, FITS files
 * incfil places a graphics file into the page: the library's own metafile
 * and binary CGM replayed as vectors, BMP, GIF, PNG and TIFF as images, into
 * the filbox box or the whole page.  filtyp and filsiz tell a file's kind
 * (and its pixel size), -1 when it cannot be opened.
 * @{ */
KELVOR_API void incfil(const char *cfil);
KELVOR_API int filtyp(const char *cfil);
KELVOR_API int filsiz(const char *cfil, int *nw, int *nh);
KELVOR_API void filbox(int nx, int ny, int nw, int nh);
KELVOR_API void filclr(const char *copt);
KELVOR_API void filwin(int nx, int ny, int nw, int nh);
KELVOR_API void zwqlogo(int nx, int ny, int nsize, const char *copt);
/* ldimg loads a raster file into an array of 16-bit elements (nmax of them;
   nmax 0 returns the number needed); mapimg draws a georeferenced image into
   the axis system, grfimg onto the grfini plane. */
KELVOR_API int ldimg(const char *cfl, short *iray, int nmax, int nopt);
KELVOR_API void mapimg(const char *cfl, double p1, double p2, double p3, double p4, double p5, double p6);
KELVOR_API void grfimg(const char *cfl);
/* TIFF files of the library's own layout, drawn pixel by pixel. */
KELVOR_API void wtiff(const char *cfil);
KELVOR_API void tiforg(int nx, int ny);
KELVOR_API void tifwin(int nx, int ny, int nw, int nh);
/* FITS files: one open file per thread; keys are compared case-sensitively. */
KELVOR_API int fitsopn(const char *cfil);
KELVOR_API void fitscls(void);
KELVOR_API int fitshdu(int nhdu);
KELVOR_API int fitsval(const char *ckey);
KELVOR_API double fitsflt(const char *ckey);
KELVOR_API int fitstyp(const char *ckey);
KELVOR_API void fitsstr(const char *ckey, char *cstr, int nmax);
KELVOR_API int fitsimg(unsigned char *iray, int nmax);
/* [section: file inclusion and FITS files] */

/** @} */

/** @defgroup axes Axis systems: geometry, frame, scaling and conversions
 * Lengths and positions in plot units; axis strings name axes by the letters
 * X, Y and Z among their first three characters.
 * @{ */
KELVOR_API void axslen(int nx, int ny);
KELVOR_API void axspos(int nx, int ny);
KELVOR_API void axsorg(int nx, int ny);
KELVOR_API void axstyp(const char *ctype);
KELVOR_API void axsscl(const char *cscl, const char *cax);
KELVOR_API void scale(const char *cscl, const char *cax);
KELVOR_API void axends(const char *copt, const char *cax);
KELVOR_API void axclrs(int nclr, const char *copt, const char *cax);
KELVOR_API void ax2grf(void);
KELVOR_API void axsbgd(int nclr);
KELVOR_API void axsers(void);
KELVOR_API void axgit(void);
KELVOR_API void box2d(void);
KELVOR_API void frame(int n);
KELVOR_API void frmclr(int nclr);
KELVOR_API void grace(int n);
KELVOR_API void rvynam(void);
KELVOR_API void center(void);
KELVOR_API int getaxc(void);
KELVOR_API int getgrc(void);
KELVOR_API void getlen(int *nx, int *ny, int *nz);
KELVOR_API void getpos(int *nx, int *ny);
KELVOR_API void getscl(int *nx, int *ny, int *nz);
KELVOR_API void getscm(int *nx, int *ny, int *nz);
/* Start, end, first label and step of the axis "X", "Y" or "Z". */
KELVOR_API void getgrf(double *a, double *e, double *org, double *step, const char *cax);
/* User coordinates of the current axis system to plot coordinates and back. */
KELVOR_API double xposn(double x);
KELVOR_API double yposn(double y);
KELVOR_API int nxposn(double x);
KELVOR_API int nyposn(double y);
KELVOR_API double x2dpos(double x, double y);
KELVOR_API double y2dpos(double x, double y);
KELVOR_API double xinvrs(int nx);
KELVOR_API double yinvrs(int ny);
KELVOR_API void pt2pos(double xp, double yp, double *x, double *y);
KELVOR_API void pos2pt(double x, double y, double *xp, double *yp);
KELVOR_API void trfrel(double *xray, double *yray, int n);
/* Automatic scaling from data ("X", "XY", "XAXIS", "RESET" ...); gaxpar returns
   the parameters automatic scaling would choose (mode "NOEX" or "EXTE"). */
KELVOR_API void setscl(const double *ray, int n, const char *cax);
KELVOR_API void gaxpar(double a1, double a2, const char *copt, const char *cax, double *a, double *b,
                       double *org, double *step, int *ndig);
/* Labels, ticks and axis names; some also take "BARS", "PIE", "CONT" or "POLAR". */
KELVOR_API void labels(const char *clab, const char *cax);
KELVOR_API void labdig(int ndig, const char *cax);
KELVOR_API void digits(int ndig, const char *cax);
KELVOR_API void intax(void);
KELVOR_API void labdis(int ndis, const char *cax);
KELVOR_API void labjus(const char *copt, const char *cax);
KELVOR_API void labmod(const char *ckey, const char *cval, const char *cax);
KELVOR_API void labpos(const char *cpos, const char *cax);
KELVOR_API void labtyp(const char *ctype, const char *cax);
KELVOR_API void labclr(int nclr, const char *copt);
KELVOR_API void logtic(const char *copt);
KELVOR_API void lsechk(const char *copt);
KELVOR_API void ticks(int nticks, const char *cax);
KELVOR_API void ticlen(int nmaj, int nmin);
KELVOR_API void ticmod(const char *copt, const char *cax);
KELVOR_API void ticpos(const char *copt, const char *cax);
KELVOR_API void name(const char *cstr, const char *cax);
KELVOR_API void namdis(int ndis, const char *cax);
KELVOR_API void namjus(const char *copt, const char *cax);
KELVOR_API void hname(int nhname);
KELVOR_API void rgtlab(void);
KELVOR_API void neglog(double eps);
KELVOR_API void nochek(void);
KELVOR_API void nograf(void);
KELVOR_API void noline(const char *cax);
KELVOR_API void setgrf(const char *c1, const char *c2, const char *c3, const char *c4);
KELVOR_API void timopt(void);
KELVOR_API void getdig(int *nx, int *ny, int *nz);
KELVOR_API int gethnm(void);
/* Label type names, each buffer at least 8 bytes. */
KELVOR_API void getlab(char *cx, char *cy, char *cz);
KELVOR_API void getsp1(int *nx, int *ny, int *nz);
KELVOR_API void getsp2(int *nx, int *ny, int *nz);
KELVOR_API void gettcl(int *nmaj, int *nmin);
KELVOR_API void gettic(int *nx, int *ny, int *nz);
/* Day numbers of date axes, counted from the base date (day 0); weekdays
   1 = Monday .. 7 = Sunday. */
KELVOR_API void basdat(int iday, int imon, int iyear);
KELVOR_API int incdat(int iday, int imon, int iyear);
KELVOR_API void trfdat(int ndays, int *iday, int *imon, int *iyear);
KELVOR_API int nwkday(int iday, int imon, int iyear);
/* The rectangular axis system: start, end, first label and step of x and y
   (base-10 exponents on logarithmic axes); endgrf closes it. */
KELVOR_API void graf(double xa, double xe, double xorg, double xstep, double ya, double ye, double yorg,
                     double ystep);
KELVOR_API void endgrf(void);
/* Titles: up to four lines (a negative line number underlines it). */
KELVOR_API void titlin(const char *cstr, int n);
KELVOR_API void title(void);
KELVOR_API void titjus(const char *copt);
KELVOR_API void lfttit(void);
KELVOR_API void titpos(const char *copt);
KELVOR_API void htitle(int nh);
KELVOR_API void vkytit(int nshift);
KELVOR_API void getvk(int *nytit, int *nxbar, int *nybar);
KELVOR_API int getcen(void);
/* Curve attributes and the colour, line-style and pattern cycles. */
KELVOR_API void chncrv(const char *copt);
KELVOR_API void clrcyc(int index, int nclr);
KELVOR_API void lincyc(int index, int ntyp);
KELVOR_API void patcyc(int index, int ipat);
KELVOR_API void inccrv(int ncrv);
KELVOR_API void incmrk(int nmrk);
KELVOR_API void marker(int nsym);
KELVOR_API void mrkclr(int nclr);
KELVOR_API void thkcrv(int nthk);
KELVOR_API void gapcrv(double xgap);
KELVOR_API void gapsiz(double xgap, const char *cax);
KELVOR_API void nancrv(const char *copt);
KELVOR_API void polcrv(const char *copt);
KELVOR_API void getsym(int *nsym, int *nsize);
KELVOR_API void chnatt(void);
KELVOR_API void resatt(void);
/* Curves: n points in user coordinates of the current axis system, drawn
   in the interpolation mode of polcrv; barwth sets the width of its bars. */
KELVOR_API void curve(const double *xray, const double *yray, int n);
KELVOR_API void barwth(double fact);
/* Splines: spline returns the splmod points (m = points + 1) of the
   interpolating spline through n points; bezier returns m points of the
   Bezier curve of n (2..21) control points. */
KELVOR_API void splmod(int ngrad, int npts);
KELVOR_API void spline(const double *xray, const double *yray, int n, double *xsray, double *ysray, int *nspl);
KELVOR_API void bezier(const double *xray, const double *yray, int nray, double *xpray, double *ypray, int npray);
/* Legends: the buffer belongs to the caller and holds nlin lines of nmaxln
   characters (at least nlin * nmaxln bytes); legend draws it at position
   nlpos 1..10. */
KELVOR_API void legini(char *cbuf, int nlin, int nmaxln);
KELVOR_API void leglin(char *cbuf, const char *cstr, int ilin);
KELVOR_API void legend(const char *cbuf, int nlpos);
KELVOR_API int nxlegn(const char *cbuf);
KELVOR_API int nylegn(const char *cbuf);
KELVOR_API void legbgd(int nclr);
KELVOR_API void legclr(void);
KELVOR_API void mixleg(void);
KELVOR_API void legopt(double x1, double x2, double x3);
KELVOR_API void legval(double x, const char *copt);
KELVOR_API void legpos(int nx, int ny);
KELVOR_API void legsel(const int *nray, int n);
KELVOR_API void legtbl(int nclm, const char *copt);
KELVOR_API void legtit(const char *ctitle);
KELVOR_API void legtyp(const char *copt);
KELVOR_API void legpat(int ityp, int ithk, int isym, int iclr, int ipat, int ilin);
/* Grids through the labels (nx, ny lines per label step), lines and axes
   through the user origin, and single axes anywhere on the page (it = 1 puts
   labels and name above or to the left; logarithmic forms take exponents). */
KELVOR_API void grid(int nx, int ny);
KELVOR_API void xaxgit(void);
KELVOR_API void yaxgit(void);
KELVOR_API void cross(void);
KELVOR_API void xcross(void);
KELVOR_API void ycross(void);
KELVOR_API void xaxis(double a, double b, double org, double step, int nl, const char *cstr, int it, int nx, int ny);
KELVOR_API void yaxis(double a, double b, double org, double step, int nl, const char *cstr, int it, int nx, int ny);
KELVOR_API void xaxlg(double a, double b, double org, double step, int nl, const char *cstr, int it, int nx, int ny);
KELVOR_API void yaxlg(double a, double b, double org, double step, int nl, const char *cstr, int it, int nx, int ny);
/* User labels 1..100 of label type MYLA, and one more label at the value v
   of the axis "X", "XTOP", "Y", "YLEF", "YRIG" or "Z" (itic 0 no tick,
   1 minor, other values a major tick). */
KELVOR_API void mylab(const char *cstr, int n, const char *cax);
KELVOR_API void addlab(const char *cstr, double v, int itic, const char *cax);
/* Polar axis systems: radius xe with its first label and step, first angle
   label and step in degrees; curves take radius and angle (radians). */
KELVOR_API void grafp(double xe, double xorg, double xstep, double yorg, double ystep);
KELVOR_API void polar(double xe, double xorg, double xstep, double yorg, double ystep);
KELVOR_API void ypolar(double a, double b, double org, double step, const char *cname, int ndist);
KELVOR_API void grdpol(int nrad, int nang);
KELVOR_API void polmod(const char *cpos, const char *cdir);
/* Smith charts: the resistances and reactances that get labels; curves take
   impedances (real, imaginary part). */
KELVOR_API void grafr(const double *xray, int nx, const double *yray, int ny);
KELVOR_API void gridre(double zre, double zimg1, double zimg2, int n);
KELVOR_API void gridim(double zimg, double zre1, double zre2, int n);
KELVOR_API void getrco(double x, double y, double *xr, double *yi);
KELVOR_API void getico(double xr, double yi, double *x, double *y);
/* Quick plots: a whole plot from one call (on the screen unless metafl chose
   a format); qplscl fixes the scaling of the axes named ("RESET", "XRESET"
   ... return them to automatic scaling). */
KELVOR_API void qplscl(double a, double e, double org, double step, const char *cax);
KELVOR_API void qplot(const double *xray, const double *yray, int n);
KELVOR_API void qplsca(const double *xray, const double *yray, int n);
KELVOR_API void qplcrv(const double *xray, const double *yray, int n, const char *copt);
KELVOR_API void qplbar(const double *yray, int n);
KELVOR_API void qplpie(const double *xray, int n);
/* A contour plot of the matrix zmat (nx x ny) with nlev labelled levels from
   its minimum to its maximum (8 when nlev < 1). */
KELVOR_API void qplcon(const double *zmat, int nx, int ny, int nlev);
/* Error bars, shaded areas between two curves, the regression line and the
   classes of a histogram. */
KELVOR_API void errbar(const double *xray, const double *yray, const double *e1ray, const double *e2ray, int n);
KELVOR_API void shdcrv(const double *x1ray, const double *y1ray, int n1, const double *x2ray, const double *y2ray,
                       int n2);
KELVOR_API void linfit(const double *xray, const double *yray, int n, double *a, double *b, double *r,
                       const char *copt);
KELVOR_API void histog(const double *xray, int n, double *x, double *y, int *m);
/* Bar graphs: bars writes the positions and starts back when barpos asks
   for the label positions or the axis start. */
KELVOR_API void bars(double *xray, double *y1ray, double *y2ray, int n);
KELVOR_API void fbars(const double *xray, const double *y1ray, const double *y2ray, const double *y3ray,
                      const double *y4ray, int n);
KELVOR_API void barbor(int nclr);
KELVOR_API void barclr(int nclr1, int nclr2, int nclr3);
KELVOR_API void bargrp(int ngrp, double gap);
KELVOR_API void barmod(const char *cmode, const char *ckey);
KELVOR_API void baropt(double xf, double xa);
KELVOR_API void barpos(const char *copt);
KELVOR_API void bartyp(const char *ctyp);
KELVOR_API void chnbar(const char *copt);
/* Pie charts: cbuf is a legend buffer (legini, leglin) holding nlin text
   lines per segment.  piecbk registers a routine called for every segment
   with its number, value and percentage, then the addresses of its radius,
   offset, offset direction (degrees), label shifts and the draw and label
   flags (int, double, double, int *, int *, double *, int *, int *, int *,
   int *), which it may change. */
KELVOR_API void piegrf(const char *cbuf, int nlin, const double *xray, int n);
KELVOR_API void chnpie(const char *copt);
KELVOR_API void piebor(int nclr);
KELVOR_API void piecbk(void (*routine)(int iseg, double xdat, double xper, int *nrad, int *noff, double *angle,
                                       int *nvx, int *nvy, int *idrw, int *iann));
KELVOR_API void pieclr(const int *nc1ray, const int *nc2ray, int n);
KELVOR_API void pieexp(void);
KELVOR_API void pielab(const char *cstr, const char *copt);
KELVOR_API void pieopt(double xf, double xa);
KELVOR_API void pierot(double xrot);
KELVOR_API void pietyp(const char *copt);
KELVOR_API void pieval(double x, const char *copt);
KELVOR_API void pievec(int ivec, const char *copt);
/* [section: axis systems] */

/** @} */

/** @defgroup axes3d 3D axis systems: view, coordinates, axes, surfaces and lighting
 * graf3d opens a 3D axis system whose box spans -length/2 .. +length/2 on
 * each axis (box coordinates, axis3d); the view setters take effect at the
 * next graf3d.  abs3pt and the *abs routines take box points, the *rel and
 * *pos routines user points; plot coordinates exclude the origin shift.
 * @{ */
KELVOR_API void graf3d(double xa, double xe, double xorg, double xstep, double ya, double ye, double yorg,
                       double ystep, double za, double ze, double zorg, double zstep);
KELVOR_API void grfini(double x1, double y1, double z1, double x2, double y2, double z2, double x3, double y3,
                       double z3);
KELVOR_API void grffin(void);
KELVOR_API void view3d(double x, double y, double z, const char *cvw);
KELVOR_API void vfoc3d(double x, double y, double z, const char *cfoc);
KELVOR_API void vup3d(double a);
KELVOR_API void vang3d(double a);
KELVOR_API void vclp3d(double xfront, double xback);
KELVOR_API void vscl3d(double s);
KELVOR_API void proj3d(const char *cproj);
KELVOR_API void clip3d(const char *cmode);
KELVOR_API void axis3d(double x, double y, double z);
KELVOR_API void ax3len(int nx, int ny, int nz);
KELVOR_API void abs3pt(double x, double y, double z, double *xp, double *yp);
KELVOR_API void rel3pt(double x, double y, double z, double *xp, double *yp);
KELVOR_API void pos3pt(double x, double y, double z, double *xb, double *yb, double *zb);
KELVOR_API double x3dabs(double x, double y, double z);
KELVOR_API double y3dabs(double x, double y, double z);
KELVOR_API double x3drel(double x, double y, double z);
KELVOR_API double y3drel(double x, double y, double z);
KELVOR_API double x3dpos(double x, double y, double z);
KELVOR_API double y3dpos(double x, double y, double z);
KELVOR_API double z3dpos(double x, double y, double z);
KELVOR_API void box3d(void);
KELVOR_API void grid3d(int igrid, int jgrid, const char *copt);
KELVOR_API void labl3d(const char *copt);
KELVOR_API void flab3d(void);
/* Surface settings: colours of the two sides, mesh, iso lines, range, visible side. */
KELVOR_API void surclr(int ictop, int icbot);
KELVOR_API void surmsh(const char *copt);
KELVOR_API void suropt(const char *copt);
KELVOR_API void sursze(double xa, double xe, double ya, double ye);
KELVOR_API void survis(const char *copt);
KELVOR_API void mshclr(int ic);
/* Lighting: up to eight lights (id 1..8) and a front and a back material. */
KELVOR_API void light(const char *copt);
KELVOR_API void litmod(int id, const char *copt);
KELVOR_API void litpos(int id, double x, double y, double z, const char *copt);
KELVOR_API void litopt(int id, double x, const char *copt);
KELVOR_API void litop3(int id, double r, double g, double b, const char *copt);
KELVOR_API void matopt(double x, const char *copt);
KELVOR_API void matop3(double r, double g, double b, const char *copt);
/* The lit colour (an explicit colour word) of the box point (x, y, z) with
   the normal (xn, yn, zn); the current colour while lighting is off. */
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
KELVOR_API void surshd(const double *x, int n, const double *y, int m, const double *zmat);
KELVOR_API void surshc(const double *x, int n, const double *y, int m, const double *zmat, const double *zcol);
KELVOR_API void surtri(const double *x, const double *y, const double *z, int n, const int *i1ray,
                       const int *i2ray, const int *i3ray, int ntri);
KELVOR_API void surfcp(double (*f)(double t, double u, int component), double tmin, double tmax, double tstep,
                       double umin, double umax, double ustep);
KELVOR_API void vtx3d(const double *x, const double *y, const double *z, int n, const char *copt);
KELVOR_API void vtxc3d(const double *x, const double *y, const double *z, const int *ic, int n, const char *copt);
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
KELVOR_API void sphe3d(double x, double y, double z, double r, int m, int n);
KELVOR_API void cone3d(double x, double y, double z, double r, double h1, double h2, int m, int n);
KELVOR_API void cyli3d(double x, double y, double z, double r, double h, int m, int n);
KELVOR_API void pike3d(double x1, double y1, double z1, double x2, double y2, double z2, double r, int m, int n);
KELVOR_API void tube3d(double x1, double y1, double z1, double x2, double y2, double z2, double r, int m, int n);
KELVOR_API void disk3d(double x, double y, double z, double r1, double r2, int m, int n);
KELVOR_API void pyra3d(double x, double y, double z, double a, double h1, double h2, int n);
KELVOR_API void quad3d(double x, double y, double z, double xl, double yl, double zl);
/* kind: "CUBE", "TETR", "OCTA", "DODE" or "ICOS"; a is the edge length. */
KELVOR_API void plat3d(double x, double y, double z, double a, const char *kind);
/* A torus or torus section from angle a1 to a2 (degrees), m points along
   the ring and n around the section of height h. */
KELVOR_API void torus3d(double x, double y, double z, double r1, double r2, double h, double a1, double a2, int m,
                        int n);
KELVOR_API void rot3d(double xa, double ya, double za);
/* The object matrix moves everything drawn afterwards in box coordinates;
   each call acts after the ones before, tr3res switches it off. */
KELVOR_API void tr3res(void);
KELVOR_API void tr3rot(double xa, double ya, double za);
KELVOR_API void tr3scl(double xs, double ys, double zs);
KELVOR_API void tr3shf(double xs, double ys, double zs);
KELVOR_API void tr3axs(double x, double y, double z, double angle);
/* 3D curves: lines with symbols, or tubes and solid symbols (shdmod
   "CURV"/"SYMB"); curv4d colours solid symbols by w on the colour scale;
   crvt3d draws a tube with a radius (box units) and a colour per point. */
KELVOR_API void curv3d(const double *x, const double *y, const double *z, int n);
KELVOR_API void curv4d(const double *x, const double *y, const double *z, const double *w, int n);
KELVOR_API void crvt3d(const double *x, const double *y, const double *z, const double *r, const int *ic, int n);
/* strt3d and conn3d take box coordinates. */
KELVOR_API void strt3d(double x, double y, double z);
KELVOR_API void conn3d(double x, double y, double z);
KELVOR_API void thkc3d(double radius);
KELVOR_API void mshcrv(int sides);
/* 3D bars from z1 to z2 with widths xw, yw and colours ic (-1 = current
   colour), depth-sorted; one legend entry per colour. */
KELVOR_API void bars3d(const double *x, const double *y, const double *z1, const double *z2, const double *xw,
                       const double *yw, const int *ic, int n);
/* Solid symbols 0 cube, 1 tetrahedron, 2 octahedron, 3 dodecahedron,
   4 icosahedron, 5 sphere; sizes in box units. */
KELVOR_API void symb3d(int nsym, double x, double y, double z);
KELVOR_API void hsym3d(double size);
KELVOR_API void setres3d(double xl, double yl, double zl);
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
KELVOR_API void hidlin(const char *copt);
KELVOR_API void nohide(void);
KELVOR_API void shlsur(void);
KELVOR_API void surfce(const double *x, int n, const double *y, int m, const double *zmat);
KELVOR_API void surfun(double (*f)(double x, double y), int ixp, double xdel, int iyp, double ydel);
KELVOR_API void surmat(const double *zmat, int nx, int ny, int ixp, int iyp);
/* The surface where w (w[(i * ny + j) * nz + k] at x[i], y[j], z[k], the
   coordinates strictly monotonic) equals level: drawn lit and hidden-surface
   resolved by suriso; returned by isopts as triangle vertices, three per
   triangle, at most nmax (n the number stored; nmax 0: n the triangle count). */
KELVOR_API void suriso(const double *x, int nx, const double *y, int ny, const double *z, int nz, const double *w,
                       double level);
KELVOR_API void isopts(const double *x, int nx, const double *y, int ny, const double *z, int nz, const double *w,
                       double level, double *xtri, double *ytri, double *ztri, int nmax, int *n);
/* The nx x ny matrix over the axis range from n scattered points by
   inverse-distance weights of the points within a window of grid cells
   (mdfmat: half-widths ix, iy and the exponent); zval where no point reaches.
   imat receives the number of points used per grid point (-1: a point lies on
   it), wmat is work space of nx * ny values. */
KELVOR_API void getmat(const double *xray, const double *yray, const double *zray, int n, double *zmat, int nx,
                       int ny, double zval, int *imat, double *wmat);
KELVOR_API void mdfmat(int ix, int iy, double weight);
/* A surface plot of a matrix (grid lines, hidden lines removed) in one call. */
KELVOR_API void qplsur(const double *zmat, int nx, int ny);
/* [section: hidden-line surfaces] */

/** @} */

/** @defgroup colour_plots Colour axis systems, the colour bar and colour-coded plots
 * graf3 opens a 2D axis system at level 3 whose z axis is drawn beside it as
 * a colour bar; z values map onto the colour range colour_scale_first to
 * colour_scale_last (colran), values outside the z range onto the below and
 * above colours of the colour table.
 * @{ */
KELVOR_API void graf3(double xa, double xe, double xorg, double xstep, double ya, double ye, double yorg,
                      double ystep, double za, double ze, double zorg, double zstep);
KELVOR_API void colran(int first, int last);
KELVOR_API void zscale(double zmin, double zmax);
KELVOR_API void colray(const double *zray, int *nray, int n);
/* The colour index of z on the current scale; a NaN z gets the below colour. */
KELVOR_API int nzposn(double z);
KELVOR_API void getran(int *first, int *last);
/* A stand-alone colour bar: direction 0 vertical, 1 horizontal; side 0 puts
   the labels right or below, 1 left or above; zaxlg takes exponents. */
KELVOR_API void zaxis(double a, double b, double org, double step, int length, const char *name, int side,
                      int direction, int nx, int ny);
KELVOR_API void zaxlg(double a, double b, double org, double step, int length, const char *name, int side,
                      int direction, int nx, int ny);
KELVOR_API void nobar(void);
KELVOR_API void frmbar(int thickness);
KELVOR_API void jusbar(const char *keyword);
KELVOR_API void posbar(const char *keyword);
KELVOR_API void spcbar(int distance);
KELVOR_API void vkxbar(int shift);
KELVOR_API void vkybar(int shift);
KELVOR_API void widbar(int width);
KELVOR_API void expzlb(const char *keyword);
KELVOR_API int getwid(void);
/* Colour-coded points, rows, columns and matrices (zmat[i * ny + j] is the
   value at x index i, y index j), drawn as set by shdmod(..., "CURV"). */
KELVOR_API void curve3(const double *x, const double *y, const double *z, int n);
KELVOR_API void curvx3(const double *x, double y, const double *z, int n);
KELVOR_API void curvy3(double x, const double *y, const double *z, int n);
KELVOR_API void crvmat(const double *zmat, int nx, int ny, int ixpts, int iypts);
KELVOR_API void autres(int nx, int ny);
KELVOR_API void setres(int w, int h);
KELVOR_API void getres(int *w, int *h);
KELVOR_API void nobgd(void);
/* Colour-coded quadrilaterals (runs of four points) and triangles (1-based
   point numbers), flat or smooth as shdmod(..., "SURF") sets, outlined as
   surmsh sets. */
KELVOR_API void crvqdr(const double *x, const double *y, const double *z, int n);
KELVOR_API void crvtri(const double *x, const double *y, const double *z, int n, const int *i1ray,
                       const int *i2ray, const int *i3ray, int ntri);
/* A whole colour plot of a matrix in one call. */
KELVOR_API void qplclr(const double *zmat, int nx, int ny);

/** @} */

/** @defgroup maps Map projections, map axis systems, grids and map lines
 * projct chooses the projection of the next grafmp: CYLI (a linear
 * longitude/latitude system), MERC, EQUA (cylindrical equal-area), AITO,
 * HAMM, WINK (Winkel tripel), SANS (sinusoidal), CONF (Lambert conformal
 * conic), CONI (equidistant conic), POLY, ALBE, GNOM, ORTH, STER, AZIM, LAMB,
 * or MYPR, the routine given to setcbk, which turns a longitude and latitude
 * into plot offsets from the lower-left corner (x right, y up).  EXAC, CORR,
 * UTM and OBLI are accepted but have no formula of their own: the latitude
 * stays in degrees, so their maps come out compressed in x by 180/pi.  MOLL
 * and ELLI draw longitude and latitude in degrees unchanged.  ALBE's radius
 * is sqrt(C + 4 sin(c/2) / n) of the colatitude c, not that of the
 * equal-area Albers conic.  mappol sets the centre of wide azimuthal maps
 * (latitude spans over 90 degrees), mapsph their visible cap, mapref the
 * standard parallels of the next conic map (-90 < latitude < 90).
 * @{ */
KELVOR_API void projct(const char *cproj);
KELVOR_API void setcbk(void (*routine)(double *x, double *y), const char *copt);
KELVOR_API void mappol(double xpol, double ypol);
KELVOR_API void mapref(double ylower, double yupper);
KELVOR_API void mapsph(double xrad);
/* grafmp opens a map axis system over the longitudes xa..xe and latitudes
   ya..ye; xaxmap and yaxmap draw further map axes, gridmp meridians and
   parallels at every ixgrid-th and iygrid-th part of the label steps, curvmp
   a curve in longitude and latitude, its segments chosen by mapmod (STRA,
   INTE, GREA). */
KELVOR_API void grafmp(double xa, double xe, double xorg, double xstep, double ya, double ye, double yorg,
                       double ystep);
KELVOR_API void xaxmap(double a, double b, double orig, double step, const char *cstr, int nt, int ny);
KELVOR_API void yaxmap(double a, double b, double orig, double step, const char *cstr, int nt, int nx);
KELVOR_API void gridmp(int ixgrid, int iygrid);
KELVOR_API void curvmp(const double *xray, const double *yray, int n);
/* Map settings: the map data (mapbas, mapdir, mapfil, maplev), the line mode
   (mapmod), latitude labels of non-rectangular maps (maplab "LATI") and the
   options XAXI (STAN, AUTO) and WORL (COAS, BORD, BOTH) of mapopt.  Paths of
   mapdir and mapfil hold at most 255 characters. */
KELVOR_API void mapbas(const char *copt);
KELVOR_API void mapdir(const char *cdir);
KELVOR_API void mapfil(const char *cfile, const char *copt);
KELVOR_API void maplev(const char *copt);
KELVOR_API void mapmod(const char *copt);
KELVOR_API void maplab(const char *copt, const char *ckey);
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
KELVOR_API void world(void);
KELVOR_API void shdmap(const char *cmap);
KELVOR_API void shdafr(const int *inray, const int *ipray, const int *icray, int n);
KELVOR_API void shdasi(const int *inray, const int *ipray, const int *icray, int n);
KELVOR_API void shdaus(const int *inray, const int *ipray, const int *icray, int n);
KELVOR_API void shdeur(const int *inray, const int *ipray, const int *icray, int n);
KELVOR_API void shdnor(const int *inray, const int *ipray, const int *icray, int n);
KELVOR_API void shdsou(const int *inray, const int *ipray, const int *icray, int n);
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
KELVOR_API int zbfini(void);
KELVOR_API void zbffin(void);
KELVOR_API void zbfres(void);
KELVOR_API void zbfers(void);
KELVOR_API void zbfmod(const char *copt);
KELVOR_API void zbfscl(double x);
KELVOR_API int dbfini(void);
KELVOR_API void dbffin(void);
KELVOR_API void dbfmod(const char *copt);
/* One triangle in user coordinates, drawn like a one-face surface. */
KELVOR_API void tria3d(const double *x, const double *y, const double *z);
/* One triangle with a colour per corner, and one line, into an open z-buffer. */
KELVOR_API void zbftri(const double *x, const double *y, const double *z, const int *iclr);
KELVOR_API void zbflin(double x1, double y1, double z1, double x2, double y2, double z2);
/* Triangles in plot coordinates (3 points each) with smoothly interpolated colours. */
KELVOR_API void triflc(const double *x, const double *y, const int *iclr, int n);
KELVOR_API void plyini(const char *copt);
KELVOR_API void plyfin(const char *cfl, const char *cobj);

/** @} */

/** @defgroup shading Shading modes and face selection
 * shdmod(option, object): object SURF, CONT, CURV, CELL, COLO, CULL, SYMB or
 * ZSCA; setfce(side): TOP, BOTT or BOTH.
 * @{ */
KELVOR_API void shdmod(const char *option, const char *object);
KELVOR_API void setfce(const char *side);

/** @} */

/** @defgroup contours Contour lines, contour points and triangulation
 * Grids hold z[i * ny + j] at the point (x[i], y[j]) (contur, conpts) or at
 * (x[i * ny + j], y[i * ny + j]) (contur2); conmat spaces the grid evenly
 * over the axis scaling, or over the sursze range when one is set.
 * @{ */
KELVOR_API void contur(const double *xray, int n, const double *yray, int m, const double *zmat, double zlev);
KELVOR_API void contur2(const double *xmat, const double *ymat, const double *zmat, int n, int m, double zlev);
KELVOR_API void conmat(const double *zmat, int n, int m, double zlev);
/* The curve of n points drawn as a contour line of the level zlev. */
KELVOR_API void concrv(const double *xray, const double *yray, int n, double zlev);
/* Labels: labels("FLOAT" or "CONLAB", "CONTUR") switches them on; conlab
   gives the text of "CONLAB" (20 characters at most), conmod the margin and
   the arc over chord ratio of a label's straight stretch, congap the free
   space beside the text in character heights, conang the largest bend in
   degrees at which a stretch may start. */
KELVOR_API void conlab(const char *ctext);
KELVOR_API void conmod(double xfac, double xquot);
KELVOR_API void congap(double xfac);
KELVOR_API void conang(double xang);
/* The lines of one level as points: line k has iray[k] points, stored one
   line after the other in xpts and ypts; nlins receives the number of lines. */
KELVOR_API void conpts(const double *xray, int n, const double *yray, int m, const double *zmat, double zlev,
                       double *xpts, double *ypts, int maxpts, int *iray, int maxray, int *nlins);
/* The Delaunay triangulation of n points; returns the number of triangles,
   whose 1-based vertex numbers go to i1ray, i2ray and i3ray (counter-
   clockwise; nmax >= 2n + 1 entries each).  xray and yray must hold n + 3
   values: the corners of the enclosing triangle are written into positions
   n, n + 1 and n + 2. */
KELVOR_API int triang(double *xray, double *yray, int n, int *i1ray, int *i2ray, int *i3ray, int nmax);
/* Contour lines of the data z at the triangles (i1ray, i2ray, i3ray),
   drawn (contri) or returned as points (tripts, as conpts returns them). */
KELVOR_API void contri(const double *xray, const double *yray, const double *zray, int n, const int *i1ray,
                       const int *i2ray, const int *i3ray, int ntri, double zlev);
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
 * @{ */
KELVOR_API void conshd(const double *xray, int n, const double *yray, int m, const double *zmat,
                       const double *zlev, int nlev);
KELVOR_API void conshd2(const double *xmat, const double *ymat, const double *zmat, int n, int m,
                        const double *zlev, int nlev);
/* The colour-table indices of the bands, one per level in the order given
   to the filled-contour routines; n = 0 (up to 256) switches them off. */
KELVOR_API void conclr(const int *nray, int n);
KELVOR_API void confll(const double *xray, const double *yray, const double *zray, int n, const int *i1ray,
                       const int *i2ray, const int *i3ray, int ntri, const double *zlev, int nlev);

/* The bands filled on the surface zmat of a 3D axis system (a value on a
   level belongs to the band above it); with surmsh("ON") the contour lines
   are drawn on the surface. */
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
KELVOR_API void field(const double *x1ray, const double *y1ray, const double *x2ray, const double *y2ray, int n,
                      int ivec);
KELVOR_API void vecfld(const double *xv, const double *yv, const double *xp, const double *yp, int n, int ivec);
KELVOR_API void vecmat(const double *xv, const double *yv, int nx, int ny, const double *xp, const double *yp,
                       int ivec);
KELVOR_API void vecclr(int iclr);
KELVOR_API void vecopt(double x, const char *ckey);
/* Streamline settings: stmmod("EULE", "RK2" or "RK4", "INTE"), stmmod("ON"
   or "OFF", "CLOS" or "ARRO"); stmopt for "POIN", "CLOS", "ARRO", "STRE",
   "HITS", "LICM", "LICL"; stmval for "STEP", "DIST", "TEST", "CLOS", "ARRO",
   "LICS" (fractions of the x range of the data). */
KELVOR_API void stmmod(const char *cval, const char *ckey);
KELVOR_API void stmopt(int n, const char *ckey);
KELVOR_API void stmval(double x, const char *ckey);
/* Streamlines from the n seeds (xs, ys), or evenly spaced over the whole
   field when n is 0; stmtri takes the field at the points of a
   triangulation (1-based point numbers i1, i2, i3). */
KELVOR_API void stream(const double *xv, const double *yv, int nx, int ny, const double *xp, const double *yp,
                       const double *xs, const double *ys, int n);
KELVOR_API void stmtri(const double *xv, const double *yv, const double *xp, const double *yp, int n,
                       const int *i1, const int *i2, const int *i3, int ntri, const double *xs, const double *ys,
                       int nray);
/* The points of the streamline through (x0, y0) along the flow, at most
   nmax (nmax / 2 each way); nray receives their number. */
KELVOR_API void stmpts(const double *xv, const double *yv, int nx, int ny, const double *xp, const double *yp,
                       double x0, double y0, double *xray, double *yray, int nmax, int *nray);
/* The line integral convolution of the texture itmat (nx x ny values,
   indexed as the field) along the field: wmat receives the image, iwmat the
   contributions per pixel.  txture fills itmat with a random texture 0..255;
   licmod("ON" or "OFF", "FAST" or "SCAL"). */
KELVOR_API void licpts(const double *xv, const double *yv, int nx, int ny, const int *itmat, int *iwmat,
                       double *wmat);
KELVOR_API void licmod(const char *cval, const char *ckey);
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
KELVOR_API void field3d(const double *x1ray, const double *y1ray, const double *z1ray, const double *x2ray,
                        const double *y2ray, const double *z2ray, int n, int ivec);
KELVOR_API void vecf3d(const double *xv, const double *yv, const double *zv, const double *xp, const double *yp,
                       const double *zp, int n, int ivec);
KELVOR_API void vecmat3d(const double *xv, const double *yv, const double *zv, int nx, int ny, int nz,
                         const double *xp, const double *yp, const double *zp, int ivec);
KELVOR_API void vectr3(double x1, double y1, double z1, double x2, double y2, double z2, int ivec);
/* 3D streamlines from the n seeds (xs, ys, zs), or evenly spaced through the
   field when n is 0 (seeds on rings about the lines drawn); stmpts3d gives
   the points of one line along the flow, at most nmax. */
KELVOR_API void stream3d(const double *xv, const double *yv, const double *zv, int nx, int ny, int nz,
                         const double *xp, const double *yp, const double *zp, const double *xs, const double *ys,
                         const double *zs, int n);
KELVOR_API void stmpts3d(const double *xv, const double *yv, const double *zv, int nx, int ny, int nz,
                         const double *xp, const double *yp, const double *zp, double x0, double y0, double z0,
                         double *xray, double *yray, double *zray, int nmax, int *nray);

/** @} */

/** @defgroup installation Installation directory
 * @{ */
KELVOR_API void kelenv(const char *directory);

/** @} */

/** @defgroup plot_files Plot files
 * @{ */
KELVOR_API void setfil(const char *name);
KELVOR_API const char *getfil(void);
KELVOR_API void filmod(const char *keyword);
KELVOR_API void filopt(const char *value, const char *option);

/** @} */

/** @defgroup page Page set-up
 * @{ */
KELVOR_API void page(int nx, int ny);
KELVOR_API void setpag(const char *keyword);
KELVOR_API void units(const char *keyword);
KELVOR_API void pagmod(const char *keyword);
KELVOR_API void sclfac(double factor);
KELVOR_API void sclmod(const char *keyword);
KELVOR_API void pagorg(const char *keyword);
KELVOR_API void origin(int nx, int ny);
KELVOR_API void getpag(int *nx, int *ny);
KELVOR_API void getor(int *nx, int *ny);
KELVOR_API void pagfll(int colour);
KELVOR_API void paghdr(const char *text1, const char *text2, int position, int direction);

/** @} */

/** @defgroup file_units User binary files by unit number (units 0..99)
 * @{ */
KELVOR_API int openfl(const char *name, int unit, int mode);
KELVOR_API int closfl(int unit);
KELVOR_API int readfl(int unit, unsigned char *buffer, int n);
KELVOR_API int writfl(int unit, const unsigned char *buffer, int n);
KELVOR_API int skipfl(int unit, int n);
KELVOR_API int posifl(int unit, int position);
KELVOR_API int tellfl(int unit);

/** @} */

/** @defgroup utilities Sorting, byte swapping, bit fields and strings
 * @{ */
KELVOR_API void sortr1(double *x, int n, const char *option);
KELVOR_API void sortr2(double *x, double *y, int n, const char *option);
KELVOR_API void swapi2(int16_t *array, int n);
KELVOR_API void swapi4(int32_t *array, int n);
KELVOR_API int16_t bitsi2(int nbits, int16_t in, int ipos, int16_t out, int opos);
KELVOR_API int32_t bitsi4(int nbits, int32_t in, int ipos, int32_t out, int opos);
KELVOR_API void upstr(char *text);
KELVOR_API int trmlen(const char *text);
KELVOR_API void freeptr(void *pointer);

/** @} */

/** @defgroup numeric Numeric utilities
 * @{ */
KELVOR_API void dattim(char *date, char *time);
KELVOR_API void circ3p(double x1, double y1, double x2, double y2, double x3, double y3,
                       double *xm, double *ym, double *r);
KELVOR_API double moment(const double *x, int n, const char *option);
KELVOR_API void trfco1(double *x, int n, const char *from, const char *to);
KELVOR_API void trfco2(double *x, double *y, int n, const char *from, const char *to);
KELVOR_API void trfco3(double *x, double *y, double *z, int n, const char *from, const char *to);
KELVOR_API void trfmat(const double *z, int nx, int ny, double *z2, int nx2, int ny2);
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
 * Any; no level check.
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
/* Settings before or during a plot: position and size in pixels, placement
   ("RBOT", "RTOP", "LTOP", "LBOT", "CENT"), frame, what kelfin does with the
   windows ("FULL", "NOER", "NONE", "NOHO", "DELA", "NOMB"), the continue key,
   the delay, backing store, background, colour reduction, buffering, line
   smoothing, drawing into an external window, and the routine called with
   (window, x, y, width, height) after a window was resized at the end. */
/**
 * Sets the position and size of the graphics windows of later plots.
 *
 * Sets the placement of winjus back to none, so the window is placed at
 * (nx, ny). By default a window is shaped like the page.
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
 * Sets the size of the graphics windows of later plots.
 *
 * The position follows winjus (or the default placement).
 *
 * @param nw the width in pixels, at least 1.
 * @param nh the height in pixels, at least 1.
 * @par Levels
 * 0, 1, 2, 3.
 * @par Warnings
 * 2 with the smaller of nw and nh when one is below 1; nothing is changed then.
 * @see window, winjus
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
 * Any; no level check.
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
 * Any; no level check.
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
 * Any; no level check.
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
 * @param copt "AUTO" (the default: white on PDF, EPS, PostScript, SVG, IPE
 *        and EMF, black elsewhere), "REVE" (white), "ERAS", "NOER" or "NORE"
 *        (black).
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
 * @param copt "ON" or "OFF".
 * @param ckey the option "SEND" (only its first four characters count,
 *        case-insensitively).
 * @par Levels
 * Any; no level check.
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
   list routines store at most nmax points and set *iret to 1 on overflow. */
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
 * Any; no level check.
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
 * Any; no level check.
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
 * Any; no level check.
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
 * @{ */
KELVOR_API int wgini(const char *layout);
KELVOR_API int wgbas(int parent, const char *layout);
KELVOR_API void wgfin(void);
KELVOR_API void reawgt(void);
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
KELVOR_API int itmcnt(const char *clis);
KELVOR_API char *itmstr(const char *clis, int nlis);
KELVOR_API void itmcat(char *clis, const char *cstr);
KELVOR_API void itmncat(char *clis, int nmax, const char *cstr);
/* Lists, drop-down lists and boxes of radio buttons from item lists, with
   the selected item (from 1, 0 for none); wgbox gives the id of its first
   button.  wgstxt is a scrolled text of nvis visible and at most nmax lines. */
KELVOR_API int wglis(int ip, const char *clis, int isel);
KELVOR_API int wgdlis(int ip, const char *clis, int isel);
KELVOR_API int wgbox(int ip, const char *clis, int isel);
KELVOR_API int wgstxt(int ip, int nvis, int nmax);
/* Menus: wgpop adds a pop-up menu to the main widget's menu bar or a
   sub-menu to a pop-up menu, wgapp an entry to a pop-up menu; the b forms
   show an RGB image (width x height x 3 bytes, rows from the top). */
KELVOR_API int wgpop(int ip, const char *clab);
KELVOR_API int wgpopb(int ip, const unsigned char *iray, int nw, int nh);
KELVOR_API int wgapp(int ip, const char *clab);
KELVOR_API int wgappb(int ip, const unsigned char *iray, int nw, int nh);
/* A scale from xmin to xmax at xval with a label and a value label of ndez
   decimals (the id is the scale's); a progress bar from xmin to xmax. */
KELVOR_API int wgscl(int ip, const char *clab, double xmin, double xmax, double xval, int ndez);
KELVOR_API int wgpbar(int ip, double xmin, double xmax, double xstp);
/* A table of nrows x ncols editable cells (at most 10^6 cells). */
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
KELVOR_API void swgcbk(int id, void (*routine)(int));
KELVOR_API void swgcb(int id, void (*routine)(int, void *), void *user_data);
KELVOR_API void swgcb2(int id, void (*routine)(int, int, int));
KELVOR_API void swgcb3(int id, void (*routine)(int, int));
KELVOR_API void swgbut(int id, int value);
KELVOR_API void swgfoc(int id);
KELVOR_API void swglis(int id, int selection);
KELVOR_API void swgbox(int id, int selection);
KELVOR_API void swgscl(int id, double value);
KELVOR_API void swgval(int id, double value);
KELVOR_API void swgint(int id, int value);
KELVOR_API void swgflt(int id, double value, int decimals);
KELVOR_API void swgtxt(int id, const char *text);
KELVOR_API void swgfil(int id, const char *file);
KELVOR_API int gwgxid(int id);
KELVOR_API int gwgatt(int id, const char *keyword);
KELVOR_API int gwgbut(int id);
KELVOR_API int gwglis(int id);
KELVOR_API int gwgbox(int id);
KELVOR_API int gwggui(void);
KELVOR_API double gwgscl(int id);
KELVOR_API void gwgsiz(int id, int *width, int *height);
KELVOR_API int gwgint(int id);
KELVOR_API double gwgflt(int id);
KELVOR_API void gwgtxt(int id, char *text);
KELVOR_API void gwgfil(int id, char *file);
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
KELVOR_API int gwgtbi(int id, int row, int column);
KELVOR_API double gwgtbf(int id, int row, int column);
KELVOR_API void gwgtbs(int id, int row, int column, char *text);
KELVOR_API void gwgtbl(int id, double *values, int n, int index, const char *keyword);
KELVOR_API void swgtbs(int id, const char *text, int row, int column, const char *keyword);
KELVOR_API void swgtbf(int id, double value, int decimals, int row, int column, const char *keyword);
KELVOR_API void swgtbi(int id, int value, int row, int column, const char *keyword);
KELVOR_API void swgtbl(int id, const double *values, int n, int decimals, int index, const char *keyword);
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
 * colours, components 0..1), swgstp (scale step), swgdrw (draw-widget
 * ratio).  swgatt, swgbgd and swgfgd change an existing widget of an open
 * dialog.  The ready-made dialogs work at any time: msgbox/dwgmsg show a
 * message, dwgbut asks yes (1) or no (0), dwglis gives the chosen item (from
 * 1), dwgtxt a line of text and dwgfil a file name, both newly allocated and
 * released with freeptr; dwgerr is 1 when the last of dwglis, dwgtxt and
 * dwgfil was cancelled.  Closing the window of dwglis or dwgtxt from its
 * frame ends the program with status 0.
 * @{ */
KELVOR_API void swgopt(const char *value, const char *option);
KELVOR_API void swgtyp(const char *value, const char *kind);
KELVOR_API void swgjus(const char *value, const char *kind);
KELVOR_API void swgiop(int value, const char *option);
KELVOR_API void swgpop(const char *option);
KELVOR_API void swghlp(const char *text);
KELVOR_API void swgmix(const char *character, const char *option);
KELVOR_API void swgmod(const char *option);
KELVOR_API void swgatt(int id, const char *value, const char *option);
KELVOR_API void swgpos(int x, int y);
KELVOR_API void swgsiz(int width, int height);
KELVOR_API void swgwin(int x, int y, int width, int height);
KELVOR_API void swgmrg(int margin, const char *side);
KELVOR_API void swgoff(int margin, int side);
KELVOR_API void swgwth(int width);
KELVOR_API void swgspc(double x, double y);
KELVOR_API void swgtit(const char *title);
KELVOR_API void swgfnt(const char *name, int height);
KELVOR_API void swgclr(double red, double green, double blue, const char *option);
KELVOR_API void swgbgd(int id, double red, double green, double blue);
KELVOR_API void swgfgd(int id, double red, double green, double blue);
KELVOR_API void swgstp(double step);
KELVOR_API void swgdrw(double ratio);
KELVOR_API void msgbox(const char *text);
KELVOR_API void dwgmsg(const char *text);
KELVOR_API int dwgbut(const char *text, int yes_default);
KELVOR_API int dwglis(const char *label, const char *list, int selection);
KELVOR_API char *dwgtxt(const char *label, const char *initial);
KELVOR_API char *dwgfil(const char *label, const char *initial, const char *mask);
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
KELVOR_API int wglab(int parent, const char *text);
KELVOR_API int wgicon(int parent, const char *text, int width, int height, const char *file);
KELVOR_API int wgimg(int parent, const char *text, const unsigned char *pixels, int width, int height);
KELVOR_API int wgsep(int parent);
KELVOR_API int wgtxt(int parent, const char *text);
KELVOR_API int wgltxt(int parent, const char *label, const char *text, int percent);
KELVOR_API int wgfil(int parent, const char *label, const char *file, const char *mask);
KELVOR_API int wgdraw(int parent);
KELVOR_API int wgbut(int parent, const char *text, int state);
KELVOR_API int wgok(int parent);
KELVOR_API int wgquit(int parent);
KELVOR_API int wgpbut(int parent, const char *text);
KELVOR_API int wgpicon(int parent, const char *text, int width, int height, const char *file);
KELVOR_API int wgpimg(int parent, const char *text, const unsigned char *pixels, int width, int height);
KELVOR_API int wgcmd(int parent, const char *label, const char *command);

/** @} */

#ifdef __cplusplus
}
#endif

#endif /* KELVOR_H */
