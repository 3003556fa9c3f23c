// PostScript and EPS writer: the document header with its structuring
// comments, the prolog of procedures all drawing is expressed in, the page
// set-up, the polyline writer and the trailer; psmeta.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "draw/backends/ps_writer.h"
#include "draw/backends/writers.h"
#include "draw/draw.h"
#include "kernel/kernel.h"

namespace {

// The buffer holds x in its first 100 ints and y in the next 100. ps_polyline writes it out as
// soon as the hundredth point is stored.
constexpr int kBufferPoints = 100;
// Must equal the factor of /cm in the prolog: the bounding box is computed with this one, the
// drawing is placed with the other.
constexpr double kPointsPerUnit = 0.1417322835;  // points per 0.05 mm

// Each procedure takes its operands off the stack in reverse, so a caller writes them in reading
// order, as in "x y u". The coordinates of e and clp are two opposite corners (x, y) and (w, v),
// not a corner with a width and height. Colours are given as 0 to 255 and divided by rgb; lengths
// are turned into points by cm.
const char *const kProlog[] = {
    "/cm {0.1417322835 mul} def /rgb {255 div} def /lc 1 string def",
    "/u  { /y exch cm def /x exch cm def newpath  x y moveto } def",
    "/d  { /y exch cm def /x exch cm def x y lineto } def",
    "/p  { stroke } def",
    "/e { /b exch rgb def /g exch rgb def",
    " /r exch rgb def /v exch cm def /w exch cm def /y exch cm def",
    " /x exch cm def gsave r g b setrgbcolor newpath x y moveto",
    " w y lineto w v lineto x v lineto closepath fill grestore } def",
    "/f { /b exch rgb def /g exch rgb def",
    " /r exch rgb def r g b setrgbcolor } def",
    "/clp {/v exch cm def /w exch cm def /y exch cm def",
    " /x exch cm def newpath x y moveto",
    " w y lineto w v lineto x v lineto closepath clip } def",
    "/text { /c1 exch def /a exch def /y exch cm def /x exch cm def",
    " /Name exch def gsave x y moveto x y translate a rotate c1 0 gt",
    " { Name stringwidth 2 div neg exch 2 div neg exch rmoveto }",
    " {} ifelse Name show grestore } def /font { /h exch def",
    " /s exch def s findfont h scalefont setfont } def",
    "/font2 { /h2 exch def /h1 exch def /s exch def s findfont",
    " [h2 0 0 h1 0 0] makefont setfont } def",
    "/c { /a exch def /y exch cm def /x exch cm def /i exch def",
    " gsave x y moveto x y translate a rotate lc 0 i put lc",
    " stringwidth 2 div neg exch 2 div neg exch rmoveto lc show",
    " grestore } def",
    "/sec { /b exch rgb def /g exch rgb def /r exch rgb def",
    " /a2 exch def /a exch def /r2 exch cm def /r1 exch cm def",
    " /y exch cm def /x exch cm def gsave r g b setrgbcolor newpath",
    " x y r1 a a2 arc x y r2 a2 a arcn closepath fill grestore } def",
    "/tri { /y3 exch cm def /x3 exch cm def /y2 exch cm def",
    " /x2 exch cm def /y1 exch cm def /x1 exch cm def",
    " gsave newpath x1 y1 moveto",
    " x2 y2 lineto x3 y3 lineto closepath fill grestore } def",
    "/Reencsmalldict 12 dict def",
    "/ReEncodeSmall",
    "{ Reencsmalldict begin",
    "  /NewCodesAndNames exch def",
    "  /NewFontName exch def",
    "  /BaseFontName exch def",
    "  /BaseFontDict",
    "  BaseFontName findfont def",
    "  /NewFont BaseFontDict",
    "  maxlength dict def",
    "  BaseFontDict",
    "  { exch dup /FID ne",
    "    { dup /Encoding eq",
    "      { exch dup length array copy",
    "        NewFont 3 1 roll put",
    "      }",
    "      { exch NewFont 3 1 roll put",
    "      } ifelse",
    "      }",
    "      {pop pop} ifelse",
    "    } forall",
    "    NewFont",
    "    /FontName NewFontName put",
    "    NewCodesAndNames aload pop",
    "    NewCodesAndNames",
    "    length 2 idiv",
    "    { NewFont /Encoding get",
    "    3 1 roll put  } repeat",
    "    NewFontName NewFont",
    "    definefont pop end } def",
    " /GermanVec [ 8#177 /Adieresis",
    " 8#200 /Odieresis 8#201 /Udieresis 8#202 /adieresis",
    " 8#203 /odieresis 8#204 /udieresis 8#205 /germandbls",
    " 8#206 /Aring     8#207 /Oslash    8#210 /AE",
    " 8#211 /aring     8#212 /oslash    8#213 /ae",
    " 8#214 /Ntilde    8#215 /ntilde    8#216 /Ccedilla",
    " 8#217 /ccedilla  8#220 /Edieresis 8#221 /Idieresis",
    " 8#222 /edieresis 8#223 /idieresis 8#224 /Aacute",
    " 8#225 /Eacute    8#226 /Iacute    8#227 /Oacute",
    " 8#230 /Uacute    8#231 /aacute    8#232 /eacute",
    " 8#233 /iacute    8#234 /oacute    8#235 /uacute",
    " 8#236 /Agrave    8#237 /Egrave    8#240 /Igrave",
    " 8#241 /Ograve    8#242 /Ugrave    8#243 /agrave",
    " 8#244 /egrave    8#245 /igrave    8#246 /ograve",
    " 8#247 /ugrave      8#250 /Acircumflex 8#251 /Ecircumflex",
    " 8#252 /Icircumflex 8#253 /Ocircumflex 8#254 /Ucircumflex",
    " 8#255 /acircumflex 8#256 /ecircumflex 8#257 /icircumflex",
    " 8#260 /ocircumflex 8#261 /ucircumflex 8#262 /Atilde",
    " 8#263 /atilde 8#264 /Otilde 8#265 /otilde 8#266 /Yacute",
    " 8#267 /yacute 8#270 /ydieresis",
    " 8#271 /exclamdown 8#272 /questiondown ] def",
};

// A square page counts as portrait, and so does a wide page with rotation 2.
bool landscape(const GlobalState *st) { return st->page_width > st->page_height && st->page_rotation != 2; }

// One point with its operator ("u" or "d") as one piece for the line buffer.
inline void write_point(GlobalState *st, int x, int y, char op) {
  // Two integers of at most 11 characters, three blanks and the operator fit
  // on the line: straight into the line buffer.
  if (st->output_line && st->line_buffer_fill + 26 <= kLineRecord) {
    // For x = 120, y = -35 and 'd' this appends "120 -35 d ", and the fill grows by 10.
    char *p = st->output_line + st->line_buffer_fill;
    int n = put_decimal(p, x);
    p[n++] = ' ';
    n += put_decimal(p + n, y);
    p[n++] = ' ';
    p[n++] = op;
    p[n++] = ' ';
    st->line_buffer_fill += n;
    return;
  }
  // With no line buffer, or fewer than 26 characters left in it, the point is composed here and
  // handed over in one call, so that its numbers and operator stay together.
  char piece[48];
  int n = put_decimal(piece, x);
  piece[n++] = ' ';
  n += put_decimal(piece + n, y);
  piece[n++] = ' ';
  piece[n++] = op;
  piece[n++] = ' ';
  write_word_run(st, piece, n);
}

// Writes the buffered run as one path: a move, the draws and a stroke. Points and count are left
// as they are; ps_polyline still reads the last point afterwards and resets the count itself.
void write_buffer(GlobalState *st) {
  const int n = st->ps_point_count;
  if (n <= 0 || !st->ps_points_x) return;
  const int *px = st->ps_points_x, *py = st->ps_points_y;
  // A run of two equal points has no length, and with the square caps set in the header a stroke
  // of it would paint nothing. It is widened by 2 units on both sides: a dot at x = 500 is drawn
  // from 498 to 502.
  const int d = (n == 2 && px[0] == px[1] && py[0] == py[1]) ? 2 : 0;
  write_point(st, px[0] - d, py[0], 'u');
  for (int i = 1; i < n; ++i) write_point(st, px[i] + d, py[i], 'd');
  write_word_run(st, "p ", 2);
}

}  // namespace

// Collects strokes in 0.05-mm units. Code 0 sets up the buffer, 2 draws to (x, y), 3 starts a new
// run there, 9 writes what is pending and remembers the last point, 999 writes it and frees the
// buffer. x and y matter only for 2 and 3.
void ps_polyline(GlobalState *st, double x, double y, int code) {
  if (code == 0) {
    // A buffer left from an earlier plot is released first, so code 0 may be repeated.
    std::free(st->ps_points_x);
    st->ps_points_x = static_cast<int *>(std::calloc(2 * kBufferPoints, sizeof(int)));
    st->ps_points_y = st->ps_points_x ? st->ps_points_x + kBufferPoints : nullptr;
    st->ps_last_x = 0;
    st->ps_last_y = 0;
    st->ps_point_count = 0;
    // Without the buffer no line can be written; say so once, at the start.
    if (!st->ps_points_x) warn(st, 53);
    return;
  }
  // Without a buffer every code but 0 does nothing, both after a failed allocation and after 999.
  if (!st->ps_points_x) return;
  int *px = st->ps_points_x, *py = st->ps_points_y;
  // Rounds to the nearest unit for positive values: 12.4 gives 12 and 12.5 gives 13.
  const int ix = static_cast<int>(x + 0.5), iy = static_cast<int>(y + 0.5);
  if (code == 2) {
    int n = st->ps_point_count;
    // After code 9 the buffer is empty, so the draw takes the remembered point as its start and
    // the line goes on without a new move.
    if (n == 0) {
      px[0] = st->ps_last_x;
      py[0] = st->ps_last_y;
      n = 1;
    }
    // A repeated point is dropped only once the run has two points. A draw back to the start of a
    // fresh run is kept, because write_buffer turns that pair into a dot.
    if (n >= 2 && px[n - 1] == ix && py[n - 1] == iy) {
      st->ps_point_count = n;
      return;
    }
    px[n] = ix;
    py[n] = iy;
    ++n;
    st->ps_point_count = n;
    // The full buffer is written at once and its last point becomes the first of the next run, so
    // the two paths meet. The count is therefore at most 99 on entry, and the store at index n
    // stays inside the array.
    if (n == kBufferPoints) {
      write_buffer(st);
      px[0] = px[n - 1];
      py[0] = py[n - 1];
      st->ps_point_count = 1;
    }
    return;
  }
  if (code != 3 && code != 9 && code != 999) return;
  // The count is taken before the flush; together with the untouched arrays it still locates the
  // last point for code 9.
  const int n = st->ps_point_count;
  if (n > 0) write_buffer(st);
  if (code == 999) {
    // x and y share one allocation, so only the x pointer is freed and both are cleared.
    std::free(st->ps_points_x);
    st->ps_points_x = nullptr;
    st->ps_points_y = nullptr;
    st->ps_point_count = 0;
  } else if (code == 9) {
    // When nothing was buffered, the point remembered earlier remains valid.
    if (n > 0) {
      st->ps_last_x = px[n - 1];
      st->ps_last_y = py[n - 1];
    }
    st->ps_point_count = 0;
  } else {
    px[0] = ix;
    py[0] = iy;
    st->ps_point_count = 1;
  }
}

namespace {

// The psmeta text as one header comment line: a text that is no comment gets
// the "%%" of one, control characters (a line end would run the rest as
// code) become blanks, and the line is cut at the 255 characters a DSC line
// may have.
void write_info_comment(FILE *file, const char *text) {
  constexpr int kDscLine = 255;
  char line[kDscLine + 1];
  int n = 0;
  // "Author: N" becomes "%%Author: N", while a text that starts with even a single '%' is left
  // alone. An empty text gives a bare "%%".
  if (text[0] != '%') {
    line[n++] = '%';
    line[n++] = '%';
  }
  // The limit includes the added "%%", which leaves 253 characters for the text itself.
  for (const char *p = text; *p && n < kDscLine; ++p) {
    // Taken as unsigned, since bytes above 127 could otherwise be negative and be blanked as
    // control characters.
    const unsigned char c = static_cast<unsigned char>(*p);
    line[n++] = (c < 32 || c == 127) ? ' ' : static_cast<char>(c);
  }
  line[n] = '\0';
  std::fprintf(file, "%s\n", line);
}

}  // namespace

// Mode 1 ends the document through the line buffer; any other mode writes the header directly to
// file and then sets up the polyline buffer.
void ps_write_prolog(GlobalState *st, FILE *file, int mode) {
  const int d = st->device_code;
  const bool eps = d == kDevEps;
  const bool single = st->ps_single_page != 0;
  if (mode == 1) {
    // Pending strokes have to be written before showpage, or they would miss the page.
    ps_polyline(st, 0, 0, 999);
    if (single)
      write_words(st, "showpage ", 9);
    else
      write_words(st, "gsave showpage grestore ", 24);
    // The same condition guards "%%Pages: (atend)" in the header, which promises the page count
    // given here.
    if (!eps && !single) {
      // Each structuring comment of the trailer is a line of its own.
      write_words(st, "", -1);
      write_words(st, "%%Trailer", 9);
      write_words(st, "", -1);
      char pages[32];
      int n = std::snprintf(pages, sizeof pages, "%%%%Pages: %d", st->page_number);
      write_words(st, pages, n);
      write_words(st, "", -1);
      write_words(st, "%%EOF", 5);
    }
    return;
  }
  if (!file) return;

  const double c = kPointsPerUnit;
  const double s = st->plot_to_pixel_scale;
  const double h = st->hardware_scale;
  const bool turned = landscape(st);
  // The hardware origin is given in plot units (0.1 mm); the writer works
  // in 0.05-mm units, in the bounding box and the translation alike.
  // Doubled in 64 bits and held within an int: hworig takes any int.
  const int ox = st->hardware_origin_set ? device_trunc(2.0 * st->hardware_origin[0]) : 150;
  // The defaults of 150 and 200 units, 7.5 and 10 mm, must match the numbers spelled out in the
  // translate line further down.
  const int oy = st->hardware_origin_set ? device_trunc(2.0 * st->hardware_origin[1]) : 200;
  // The box is that of the paper, so a landscape page has its sides swapped. With a page of 2100
  // by 2970, s = 2, h = 1 and the default origin, the box is 21 28 617 871; the added 1.0 keeps
  // truncation from cutting the upper edges.
  const double W = turned ? st->page_height : st->page_width;
  const double H = turned ? st->page_width : st->page_height;

  std::fprintf(file, "%s\n", eps ? "%!PS-Adobe-3.0 EPSF-3.0" : "%!PS-Adobe-2.0");
  // Truncated toward zero and held within the int range of PostScript.
  std::fprintf(file, "%s %d %d %d %d\n", "%%BoundingBox: ", device_trunc(ox * c), device_trunc(oy * c),
               device_trunc((W * s * h + ox) * c + 1.0), device_trunc((H * s * h + oy) * c + 1.0));
  std::fprintf(file, turned ? "%s %4.1f L\n" : "%s %4.1f P\n", "%%Creator: KELVOR ", getver());
  std::fprintf(file, "%s %s , %s\n", "%%CreationDate:", date_string(), time_string());
  if (st->ps_info_set == 1 && st->ps_info_text) write_info_comment(file, st->ps_info_text);
  if (!eps && !single) std::fprintf(file, "%%%%Pages: (atend)\n");
  std::fprintf(file, "%%%%EndComments\n");
  if (single)
    std::fprintf(file, "%%%%Page: 1 1\n2 setlinecap 2 setlinejoin\n");
  else
    std::fprintf(file, "%%%%BeginProlog\n");
  for (const char *line : kProlog) std::fprintf(file, "%s\n", line);
  // initgraphics must come before the translation and scaling, which it would undo. EPS is left
  // out because an embedded file may not reset the graphics state of its host.
  if (!single && !eps) std::fprintf(file, "%%%%EndProlog\n%%%%Page: 1 1\ninitgraphics\n");
  const float hf = static_cast<float>(h);
  // The two factors in fields of 10; one that fills its field is followed by
  // a blank, so that the numbers stay apart.
  char factors[64];
  int n = std::snprintf(factors, sizeof factors, "%10.6f", hf);
  std::snprintf(factors + n, sizeof factors - n, factors[0] != ' ' ? " %10.6f" : "%10.6f", hf);
  // The origin is translated before scaling, so the hardware scale does not move it; the bounding
  // box adds ox and oy unscaled in the same way.
  if (st->hardware_origin_set)
    std::fprintf(file, "%5d cm %5d %s %s scale\n", ox, oy, "cm translate", factors);
  else
    std::fprintf(file, "%s %s scale\n", "  150 cm   200 cm translate", factors);
  if (!single && eps) std::fprintf(file, "%%%%EndProlog\n%%%%Page: 1 1\n");
  // Background mode 2 suppresses the black page fill. Those plots, and other devices, clear the
  // page with erasepage instead, except EPS, where that operator is not allowed.
  if ((d == kDevPscl || d == kDevEps || d == kDevPs) && st->background_mode != 2) {
    // e receives opposite corners of the page: (0, 0) and (Hd, Wd) when turned, (0, Hd) and (Wd,
    // 0) otherwise.
    const int Hd = device_round(st->page_height * s);
    const int Wd = device_round(st->page_width * s);
    if (turned)
      std::fprintf(file, "0 0 %d %d 0 0 0 e \n", Hd, Wd);
    else
      std::fprintf(file, "0 %d %d 0 0 0 0 e \n", Hd, Wd);
  } else if (!eps) {
    std::fprintf(file, "erasepage\n");
  }
  // A single-page file already set these ahead of the procedures.
  if (!single) std::fprintf(file, "2 setlinecap 2 setlinejoin\n");
  ps_polyline(st, 0, 0, 0);
}

// Pointer and flag are cleared together, so a second call is harmless.
void ps_info_free(GlobalState *st) {
  std::free(st->ps_info_text);
  st->ps_info_text = nullptr;
  st->ps_info_set = 0;
}

// Stores a copy of the text for the next header; an unknown key leaves the earlier text in place,
// and a null text counts as empty. Cutting and blanking wait until the header is written.
void psmeta(const char *cstr, const char *ckey) {
  GlobalState *st = enter_routine(0, 0, "psmeta");
  if (!st) return;
  if (match_keyword(st, ckey, "INFO", 1) == 0) return;
  const char *text = cstr ? cstr : "";
  size_t length = std::strlen(text);
  // The old text goes first, so if memory runs out no header line is set at all.
  ps_info_free(st);
  char *copy = static_cast<char *>(std::malloc(length + 1));
  if (!copy) {
    warn(st, 53);
    return;
  }
  std::memcpy(copy, text, length + 1);
  st->ps_info_text = copy;
  st->ps_info_set = 1;
}
