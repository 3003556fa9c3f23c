// Numbered warnings, their destinations and the error file.
#include <cstdio>
#include <cstring>

#include "kernel/kernel.h"
#include "platform/message_window.h"

namespace {

// The index is the warning number, so an entry put in the middle would shift the texts of the
// numbers after it. Entry 0, a blank, serves numbers without a text of their own.
const char *const kWarningTexts[59] = {
    " ",
    "Negative parameter",
    "Incorrect parameter",
    "Incorrect level",
    "X coordinate out of page",
    "Y coordinate out of page",
    "Same tick number as in a call before",
    "First radius greater than second radius",
    "Start angle greater/equal end angle",
    "Step equal zero",
    "Begin and end of scaling are equal",
    "Axis length < 2",
    "Startlabel out of scaling",
    "Linear scaling must be used",
    "Linear interpolation must be used",
    "No call to legini before",
    "Too long string for legend line",
    "Not enough store for the legend buffer",
    "Incorrect character after the eushft operator",
    "The basealphabet cannot be used",
    "No metafile",
    "The routine must be called after kelfin",
    "The metafile is deleted before",
    "Non positive minimum for log scaling (set to 0.1)",
    "Non positive maximum for log scaling (set to 1.0)",
    "Minimum equal maximum (added -1 and +1)",
    "Too many intersections",
    "Non positive values for log scaling",
    "Number of bars unequal number of main ticks",
    "Sum of data is zero",
    "Incorrect number of points",
    "Incorrect number of points for spline interpolation",
    "No increasing x coordinates for spline interpolation",
    "Incorrect viewpoint",
    "No call to grfini before",
    "Confusion of graf3d and graf3",
    "File error",
    "Incorrect filename",
    "Singular matrix",
    "Too many pages for CGM file (max. length 327 cm)",
    "File format and output device are incompatible",
    "Incorrect device for HPGL file",
    "More legend lines than calls to curve",
    "Instruction code: incorrect parameter",
    "Instruction code: incorrect tabulator index",
    "Instruction code: no integer value",
    "Instruction code: unknown command",
    "Blanking buffer overflow",
    "No call to psfont",
    "Fileformat is not PostScript",
    "Incorrect sign for step",
    "Non positive parameter",
    "Hiddenline overflow",
    "Not enough memory",
    "No call to imgfin",
    "No call to imgini",
    "Incorrect file format",
    "Control characters must be different",
    "Array is out of screen",
};

constexpr int kLineLimit = 132;

enum class Detail { None, Text, Integer };

// The routine a warning names: the program's, while internal calls run.
const char *warned_routine(const GlobalState *st) {
  return st->caller_routine_name[0] ? st->caller_routine_name : st->routine_name;
}

// Builds and writes one warning line; counting is done by the callers.
void emit(GlobalState *st, int n, const char *text, Detail kind, const char *detail_text, int detail_value,
          const char *routine) {
  if (st->message_unit == 0) return;
  // With warnings switched off, a message with a negative number and no detail still gets through;
  // it is a notice rather than a numbered warning.
  if (st->warnings_on == 0 && !(kind == Detail::None && n < 0)) return;
  // Opened only after both tests above, so a suppressed warning does not create an error file.
  open_error_file(st);

  // A rejected unit 120 in openfl, called directly by the program, gives the line " <<<< Warning
  // 2: Incorrect parameter in OPENFL!   ( 120)". The array has one place more than the limit for
  // the terminating zero.
  char line[kLineLimit + 1];
  line[0] = '\0';
  if (n >= 0) {
    append_string(line, " <<<< Warning", kLineLimit);
    char number[16];
    format_integer(n, number, sizeof number, 0, 0);
    append_string(line, " ", kLineLimit);
    append_string(line, number, kLineLimit);
    append_string(line, ": ", kLineLimit);
  } else {
    append_string(line, " <<<< ", kLineLimit);
  }
  append_string(line, text, kLineLimit);
  append_string(line, " in ", kLineLimit);
  append_string(line, routine, kLineLimit);
  if (kind == Detail::None) {
    append_string(line, "!\n", kLineLimit);
  } else {
    append_string(line, "!   (", kLineLimit);
    if (kind == Detail::Text) {
      append_string(line, detail_text ? detail_text : "", kLineLimit);
    } else {
      char number[16];
      format_integer(detail_value, number, sizeof number, 0, 0);
      append_string(line, " ", kLineLimit);
      append_string(line, number, kLineLimit);
    }
    append_string(line, ")\n", kLineLimit);
  }
  write_message(st, line);
}

}  // namespace

const char *warning_text(GlobalState *st, int n) {
  if (n >= 1 && n <= 58) return kWarningTexts[n];
  // Numbers above 100 share the one custom text, returned as a pointer into st, so a later
  // set_custom_message changes what it shows. Numbers from 59 to 100, zero and negative ones get
  // the blank entry.
  if (n > 100) return st->custom_message;
  return kWarningTexts[0];
}

void set_custom_message(GlobalState *st, const char *text) {
  copy_string(st->custom_message, text, 80);
}

void warn(GlobalState *st, int n) { warn_message(st, n, warning_text(st, n)); }

void warn_message(GlobalState *st, int n, const char *text) {
  // Negative numbers mark notices and are not counted. Numbered warnings count even when emit
  // suppresses their line.
  if (n >= 0) st->warning_count++;
  emit(st, n, text, Detail::None, nullptr, 0, warned_routine(st));
}

void warn_detail_integer(GlobalState *st, int n, int value) {
  st->warning_count++;
  emit(st, n, warning_text(st, n), Detail::Integer, nullptr, value, warned_routine(st));
}

void warn_detail_text(GlobalState *st, int n, const char *text) {
  st->warning_count++;
  emit(st, n, warning_text(st, n), Detail::Text, text, 0, warned_routine(st));
}

// Works like warn_message, but the line names the routine passed in instead of the one recorded in
// st.
void warn_message_named(GlobalState *st, int n, const char *text, const char *routine) {
  if (n >= 0) st->warning_count++;
  emit(st, n, text, Detail::None, nullptr, 0, routine);
}

void write_message(GlobalState *st, const char *line) {
  FILE *f = st->message_file ? st->message_file : stdout;
  // The line is passed as an argument, not as the format, so a percent sign in a caller's text is
  // printed as it stands.
  std::fprintf(f, "%s", line);
  // Flushing after each line gets it out of the stdio buffer even if the program later ends
  // abnormally.
  std::fflush(f);
  if (st->messages_to_window != 1) return;
  win_message_window_append(line);
  // Without a display nobody sees the window: the lines also go to standard
  // output, where they would be without message windows.
  if (f == st->error_file && f != stdout && !win_has_display()) {
    std::fputs(line, stdout);
    std::fflush(stdout);
  }
}

// Leaves message_file alone when the file cannot be opened, so lines keep going to the earlier
// destination. error_file_open then stays 0, and the next warning that is written tries again.
void open_error_file(GlobalState *st) {
  // The message window needs the file even when the device is the console (0).
  if (st->messages_to_window != 1 && st->error_device == 0) return;
  if (st->error_file_open == 1) return;
  if (!st->error_file_name_set || st->error_file_name[0] == '\0')
    copy_string(st->error_file_name, "kelvor.err", 256);
  bool dev_null = std::strncmp(st->error_file_name, "/dev/null", 9) == 0;
  // The lock spans both the choice of the name and the opening, so that another thread taking it
  // cannot settle on the same name in between. Each way out below has to release it with
  // global_lock(1).
  global_lock(0);
  // Append mode (2) skips the version choice because it has to add to the file of exactly this
  // name; /dev/null is likewise used as named.
  if (!dev_null && st->error_device != 2) {
    if (choose_file_version(st, st->error_file_name) != 0) {
      global_lock(1);
      return;
    }
  }
  FILE *f = std::fopen(st->error_file_name, st->error_device == 2 ? "a" : "w");
  global_lock(1);
  if (!f) return;
  st->error_file = f;
  // write_message follows message_file, while error_file remembers which stream close_error_file
  // has to close, even if unit redirects the messages meanwhile.
  st->message_file = f;
  st->error_file_open = 1;
}

void close_error_file(GlobalState *st) {
  if (!st->error_file_open) return;
  if (st->error_file) std::fclose(st->error_file);
  st->error_file_open = 0;
  // Standard output is the destination again, also when unit gave another
  // file while the error file was open: the caller may close that file after
  // the plot.
  st->message_file = nullptr;
  st->error_file = nullptr;
  // 6 is not zero, so messages stay switched on after the file is closed.
  if (st->message_unit == 17) st->message_unit = 6;
}

// ---- Exported routines ----------------------------------------------------

void errdev(const char *keyword) {
  GlobalState *st = enter_routine(0, 0, "errdev");
  if (!st) return;
  int k = match_keyword(st, keyword, "CONS+FILE+APPE", 3);
  // The keyword's place less one is the device: CONS 0, FILE 1, APPE 2. An unknown keyword leaves
  // the setting as it was.
  if (k > 0) st->error_device = static_cast<uint8_t>(k - 1);
}

void errfil(const char *name) {
  GlobalState *st = enter_routine(0, 0, "errfil");
  if (!st) return;
  // A null name is stored as an empty one, for which open_error_file puts in its default. A file
  // already open is not affected; the name counts at the next opening.
  copy_string(st->error_file_name, name ? name : "", 256);
  st->error_file_name_set = 1;
}

void errmod(const char *item, const char *mode) {
  GlobalState *st = enter_query("errmod");
  int i = match_keyword(st, item, "WARN+CHEC+PROT+ALL ", 4);
  // Only PROT accepts FILE. ALL is matched against OFF and ON, since its value also goes to the
  // two switches that have no third state.
  int m = (i == 3) ? match_keyword(st, mode, "OFF +ON  +FILE", 3)
                   : match_keyword(st, mode, "OFF +ON  ", 2);
  // Both keywords are checked before anything is stored, so a wrong mode given with ALL changes
  // none of the three settings.
  if (i == 0 || m == 0) return;
  int v = m - 1;
  if (i == 1 || i == 4) st->warnings_on = static_cast<uint8_t>(v);
  if (i == 2 || i == 4) st->check_points = v;
  if (i == 3 || i == 4) st->protocol_mode = static_cast<uint8_t>(v);
}

void unit(FILE *file) {
  GlobalState *st = enter_query("unit");
  if (file == nullptr) {
    // Only the switch is cleared; message_file keeps its stream, so messages go there again once
    // they are switched on with the value 6.
    st->message_unit = 0;
    return;
  }
  st->message_unit = 1;
  // The value 6 (standard output in the numbering of message units) switches
  // messages on without changing the destination.
  if (reinterpret_cast<intptr_t>(file) != 6) st->message_file = file;
}

FILE *getuni() {
  GlobalState *st = enter_routine(1, 3, "getuni");
  // Null is also the answer while messages go to standard output by default, because message_file
  // is then not set.
  return st ? st->message_file : nullptr;
}
