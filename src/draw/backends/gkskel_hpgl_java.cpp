// GKSKEL, HPGL and Java applet records.
#include "draw/backends/gkskel_hpgl_java.h"

#include <cstdio>
#include <cstring>

#include "draw/draw.h"
#include "kernel/kernel.h"

namespace {

// Formats plot records for three outputs and passes them to qqsbuf or write_plot_text. GKSKEL is a
// stream of 10-character number fields, HPGL a run of pen commands, and Java the source of an
// applet. For each format the header comes before its points. State kept between calls carries the
// last GKSKEL pen code, the last Java position and the count of Java statements, so points must
// arrive in drawing order.
void gkskel_field(GlobalState *st, double value) {
  char field[16];
  format_fixed(value, 7, field, sizeof field, 10);
  qqsbuf(st, field, 10);
}

// Page as drawn in plot units: exchanged on a turned page.
void drawn_page(const GlobalState *st, int *w, int *h) {
  *w = st->page_rotation == 1 ? st->page_height : st->page_width;
  *h = st->page_rotation == 1 ? st->page_width : st->page_height;
}

}  // namespace

void gkskel_header(GlobalState *st) {
  int w, h;
  drawn_page(st, &w, &h);
  double f = st->scale_factor * st->unit_factor;
  char line[64];
  std::snprintf(line, sizeof line, "%10.1f%10.1f\n", f * w / 100.0, f * h / 100.0);
  write_plot_text(st, line);
}

void gkskel_point(GlobalState *st, double u, double v, unsigned pen) {
  gkskel_field(st, u);
  gkskel_field(st, v);
  // The pen field follows the pair and is left out while the code repeats, so a reader has to
  // carry the last code forward.
  if (static_cast<int>(pen) != st->metafile_last_code) {
    gkskel_field(st, static_cast<double>(pen));
    st->metafile_last_code = static_cast<int>(pen);
  }
}

void gkskel_colour(GlobalState *st, int index) {
  // Index 0 is written as 256. Each field of 99 stands for 89 and the last field is the rest plus
  // 9: 256 gives 99, 99, 87.
  int c = index == 0 ? 256 : index;
  int q = c / 89, m = c % 89;
  // A rest of 0 becomes 89 with one 99 fewer, so 178 gives 99, 98. For indices from 0 up the last
  // field thus stays within 10 to 98, clear of 99 and of the 9 that gkskel_end writes.
  if (m == 0) {
    m = 89;
    --q;
  }
  for (int i = 0; i < q; ++i) gkskel_field(st, 99.0);
  gkskel_field(st, m + 9);
}

void gkskel_end(GlobalState *st) {
  gkskel_field(st, 9.0);
  // Resetting the code makes the next point with a nonzero pen write its pen field again.
  st->metafile_last_code = 0;
}

void hpgl_header(GlobalState *st) {
  if (st->hpgl_plotter_kind == 1) write_plot_text(st, "IN;SP1;LT;PU;\n");
  write_plot_text(st, " SP1;\n");
}

void hpgl_point(GlobalState *st, int x, int y, unsigned pen) {
  char text[40];
  int n = std::snprintf(text, sizeof text, "%s%d,%d;", pen == 2 ? "PD" : "PU", x, y);
  qqsbuf(st, text, n);
}

// out needs capacity + 1 bytes, because the terminator can land at index capacity. The directory
// goes first, so a dot in a folder name cuts nothing: "a.b/2d-plot.java" gives "_2d_plot".
void java_class_name(const char *file_name, char *out, int capacity) {
  const char *base = file_name;
  for (const char *p = file_name; *p; ++p) {
    if (*p == '\\' || *p == ':' || *p == '/') base = p + 1;
  }
  char name[61];
  copy_string(name, base, 60);
  if (char *dot = std::strchr(name, '.')) *dot = '\0';
  // A Java class name is an identifier: letters, digits, '_' and '$', not
  // starting with a digit.  Other characters become '_'.
  int len = 0;
  for (const char *p = name; *p && len < capacity; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
    out[len++] = ok ? static_cast<char>(c) : '_';
  }
  out[len] = '\0';
  if (len == 0 || (out[0] >= '0' && out[0] <= '9')) {
    char fixed[64] = "_";
    append_string(fixed, out, 62);
    copy_string(out, fixed, capacity);
  }
}

void java_header(GlobalState *st) {
  char line[128];
  write_plot_text(st, "// KELVOR Java Metafile\n");
  std::snprintf(line, sizeof line, "// Creator: KELVOR %4.1f\n", 11.5);
  write_plot_text(st, line);
  char date[11];
  copy_string(date, date_string(), 10);
  std::snprintf(line, sizeof line, "// Date   : %s, %s\n", date, time_string());
  write_plot_text(st, line);
  std::snprintf(line, sizeof line, "// Size   : %d %d\n", st->window_width_pixels, st->window_height_pixels);
  write_plot_text(st, line);
  write_plot_text(st, "\n");
  write_plot_text(st, "import java.applet.*;\n");
  write_plot_text(st, "import java.awt.*;\n\n");
  char cls[64];
  java_class_name(st->plot_file_name, cls, 62);
  std::snprintf(line, sizeof line, "public class %s extends Applet {\n", cls);
  write_plot_text(st, line);
  write_plot_text(st, "public void paint(Graphics g) {\n");
  // The class and its paint method are left open for the statements to come; both counters start
  // again with them.
  st->java_statement_count = 0;
  st->java_method_count = 0;
}

// A Java method may hold at most 64 KB of code, which a few thousand
// statements exceed; so a long body continues in further methods, each called
// at the end of the one before.  Small plots keep the single paint method.
void java_statement(GlobalState *st, const char *text) {
  constexpr int kStatementsPerMethod = 1000;
  // The test precedes the write, so exactly 1000 statements still fit in paint and the next one
  // opens paint1. One brace closes and one opens, so the nesting depth stays the same.
  if (st->java_statement_count == kStatementsPerMethod) {
    char line[96];
    ++st->java_method_count;
    std::snprintf(line, sizeof line, "  paint%d(g);\n  }\nprivate void paint%d(Graphics g) {\n", st->java_method_count,
                  st->java_method_count);
    write_plot_text(st, line);
    st->java_statement_count = 0;
  }
  ++st->java_statement_count;
  write_plot_text(st, text);
}

void java_point(GlobalState *st, int x, int y, unsigned pen) {
  if (pen == 2) {
    char line[96];
    std::snprintf(line, sizeof line, "  g.drawLine (%d,%d,%d,%d);\n", st->java_last_x, st->java_last_y, x, y);
    java_statement(st, line);
  }
  // The position is stored for pen-up moves too, as the next line starts from it.
  st->java_last_x = x;
  st->java_last_y = y;
}

void hpgmod(const char *mode, const char *option) {
  GlobalState *st = enter_routine(0, 0, "hpgmod");
  if (!st) return;
  char opt[5];
  copy_string(opt, option ? option : "", 4);
  upstr(opt);
  // An option other than PLOT, in either case, brings a warning, but the mode below is still
  // applied. An unmatched mode leaves the plotter kind as it was.
  if (std::strcmp(opt, "PLOT") != 0) warn_detail_text(st, 2, option ? option : "");
  int k = match_keyword(st, mode, "STAN+ARIS", 2);
  if (k > 0) st->hpgl_plotter_kind = k - 1;
}
