// kelfin: ending a plot, the end-of-plot protocol, and handing the plot file
// to a print driver with symfil.
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "draw/backends/gkskel_hpgl_java.h"
#include "draw/backends/writers.h"
#include "draw/colour.h"
#include "draw/draw.h"
#include "kernel/kernel.h"
#include "platform/platform.h"
#include "plot/plot.h"
#include "raster/raster.h"
#include "scene3d/scene3d.h"
#include "screen/screen.h"
#include "text/truetype.h"

// Finishes the current plot and can then pass its file to a separate print program. kelfin drains
// the pending polyline and the open scenes, lets close_output write the ending that fits the
// device family, closes the file, frees the plot's buffers and reports the protocol near the end.
// The small integer p travels along that path: 1 means a plot file name can be shown, 0 that there
// is none, and 10 is added when an error file is open. kelfin sets closed_plot_state to 1, which
// lets symfil go ahead; a deletion through symfil sets it to -1.
extern char **environ;

namespace {

constexpr double kVersion = 11.5;
constexpr int kPatchLevel = 2;

// Patch level 2 gives ".2 ", three columns like the blanks used for level 0, so the right edge of
// the protocol box stays in line.
void patch_suffix(char *out, int capacity) {
  if (kPatchLevel == 0) {
    copy_string(out, "   ", capacity);
    return;
  }
  char number[16];
  format_integer(kPatchLevel, number, sizeof number, 0, 0);
  copy_string(out, ".", capacity);
  append_string(out, number, capacity);
  if (kPatchLevel < 100) append_string(out, " ", capacity);
}

// Closes the plot file and reports a failed write, so that a full disk is not
// hidden behind a protocol that shows a complete file.
void close_plot_file(GlobalState *st) {
  // A second call does nothing, because the pointer is cleared below; for several formats
  // close_output has closed the file already.
  if (!st->plot_file) return;
  // The error flag has to be read before fclose ends the stream. fclose also writes out what is
  // still buffered, so it can be the first call to fail, and its result counts too.
  bool failed = std::ferror(st->plot_file) != 0;
  if (std::fclose(st->plot_file) != 0) failed = true;
  st->plot_file = nullptr;
  if (failed) warn_detail_text(st, 36, st->plot_file_name);
}

// A CGM file gets whole records: with 30 bytes in the buffer and a line length of 80, columns 30
// to 79 are filled with blanks and 80 bytes are written. The other formats leave the flush to
// write_words. An empty buffer writes nothing, so no blank record is added.
void write_partial_line(GlobalState *st) {
  if (st->line_buffer_fill <= 0 || !st->output_line || !st->plot_file) return;
  if (st->device_code == kDevCgm) {
    for (int i = st->line_buffer_fill; i < st->output_line_length; ++i) st->output_line[i] = ' ';
    std::fwrite(st->output_line, 1, static_cast<size_t>(st->output_line_length), st->plot_file);
  } else {
    write_words(st, "", -1);
  }
  st->line_buffer_fill = 0;
}

}  // namespace

double getver() { return kVersion; }
int getplv() { return kPatchLevel; }

// The limit of 8 is the full length of the name, so the caller's buffer needs nine bytes with the
// terminator.
int default_device_name(char *buffer) {
  copy_string(buffer, "SYS$KEL1", 8);
  return 0;
}

// Builds a box 66 characters wide plus a leading blank. The field widths in the formats add up to
// that width, so a changed label needs a matching change in its padding.
void print_protocol(GlobalState *st, int p) {
  if (st->message_unit == 0 || st->protocol_mode == 0) return;
  char suffix[8];
  patch_suffix(suffix, 7);
  std::string box;
  char line[160];
  box += "\n " + std::string(66, '<');
  std::snprintf(line, sizeof line, "\n <<                END OF KELVOR / VERSION %4.1f%s               <<", kVersion,
                suffix);
  box += line;
  char date[11];
  copy_string(date, date_string(), 10);
  std::snprintf(line, sizeof line, "\n <<  Date    : %10s  Time    : %8s  Pageformat: %4s  <<", date, time_string(),
                st->page_format_name);
  box += line;
  char vectors[16], warnings[16];
  format_integer(st->vector_count, vectors, sizeof vectors, 0, 0);
  format_integer(st->warning_count, warnings, sizeof warnings, 0, 0);
  std::snprintf(line, sizeof line, "\n <<  Vectors : %-10s  Warnings: %-8s  Fileformat: %4s  <<", vectors, warnings,
                st->format_keyword);
  box += line;
  if (st->nan_point_count > 0) {
    char nan[16];
    format_integer(st->nan_point_count, nan, sizeof nan, 0, 0);
    std::snprintf(line, sizeof line, "\n <<  NaN     : %-48s  <<", nan);
    box += line;
  }
  char text[64];
  // p is 0, 1, 10 or 11 here. 0 prints an empty Metafile entry, 1 the plot file, 10 only the error
  // file, and 11 both names.
  if (p != 10) {
    copy_string(text, "Metafile: ", 63);
    if (p != 0) {
      char name[49];
      // A name is cut to 48 characters: with the 10 of the label it just fills the 58 columns of
      // the field.
      copy_string(name, st->plot_file_name, 48);
      append_string(text, name, 63);
    }
    std::snprintf(line, sizeof line, "\n <<  %-58s  <<", text);
    box += line;
  }
  if (p >= 10) {
    copy_string(text, "Err-file: ", 63);
    char name[49];
    copy_string(name, st->error_file_name, 48);
    append_string(text, name, 63);
    std::snprintf(line, sizeof line, "\n <<  %-58s  <<", text);
    box += line;
  }
  box += "\n " + std::string(66, '<') + "\n\n";
  // With fields inside their widths, the longest box has eight lines of 68 characters with their
  // newlines and two closing newlines, 546 in total, so the cut acts only on oversized fields.
  if (box.size() > 650) box.resize(650);
  write_message(st, box.c_str());
}

// The same facts as print_protocol, as plain text for a message box. The limit of 300 is for the
// whole text, so a long entry shortens what follows it.
void show_protocol_window(GlobalState *st, int p) {
  if (st->message_unit == 0 || st->protocol_mode == 0) return;
  char suffix[8];
  patch_suffix(suffix, 7);
  char text[301];
  char piece[96];
  char number[16];
  text[0] = '\0';
  std::snprintf(piece, sizeof piece, "           END OF KELVOR / VERSION %.1f%s\n", kVersion, suffix);
  append_string(text, piece, 300);
  append_string(text, "\n Date          : ", 300);
  append_string(text, date_string(), 300);
  append_string(text, "\n Time          : ", 300);
  append_string(text, time_string(), 300);
  append_string(text, "\n Pageformat: ", 300);
  append_string(text, st->page_format_name, 300);
  append_string(text, "\n Vectors      : ", 300);
  format_integer(st->vector_count, number, sizeof number, 0, 0);
  append_string(text, number, 300);
  if (st->nan_point_count > 0) {
    append_string(text, "\n NaN          : ", 300);
    format_integer(st->nan_point_count, number, sizeof number, 0, 0);
    append_string(text, number, 300);
  }
  append_string(text, "\n Warnings  : ", 300);
  format_integer(st->warning_count, number, sizeof number, 0, 0);
  append_string(text, number, 300);
  append_string(text, "\n Fileformat  : ", 300);
  append_string(text, st->format_keyword, 300);
  // Unlike the printed box, p = 0 leaves the Metafile entry out altogether.
  if (p == 1 || p == 11) {
    // Label and file name share the 80 characters, so a long path loses its end.
    copy_string(piece, "\n Metafile     : ", 80);
    append_string(piece, st->plot_file_name, 80);
    append_string(text, piece, 300);
  }
  if (p >= 10) {
    copy_string(piece, "\n Error file    : ", 80);
    append_string(piece, st->error_file_name, 80);
    append_string(text, piece, 300);
  }
  platform_message_box(text, "kelfin");
}

namespace {

// Ends what the 3D scenes, image mode and transparency still hold open.
void finish_pending_scenes(GlobalState *st) {
  int error = 0;
  // This has to happen before close_output, which writes the raster image, frees the raster and
  // may close the file.
  if (st->depth_sort_active) dsort_control(st, 1, 0, &error);
  if (st->zbuffer_active) zbuf_control(st, 1, &error);
  if (st->image_mode_open) imgfin_internal(st);
  if (st->transparency_depth != 0) transparency_group(st, 2);
}

// Collected PLY data are dropped: kelfin writes no PLY file.
void discard_ply_data(GlobalState *st) {
  if (st->ply_output_on) {
    int error = 0;
    int mode = 1;
    ply_write(st, nullptr, nullptr, &mode, &error);
  }
}

// Ends the output in the way of its device family; p becomes 0 where there
// is no file name to show in the protocol.
void close_output(GlobalState *st, int *p) {
  const int d = st->device_code;
  if (is_screen_device(d)) {
    *p = 0;
    // The wait value and the mode travel in one integer: a delay of 500 with mode 4 becomes 5004.
    // The mode must stay a single digit, or it would run into the wait value.
    int k = st->window_finish_mode == 4 ? st->window_delay_ms : st->window_continue_key;
    scr_finish_wait(st, k * 10 + st->window_finish_mode);
  } else if (d == kDevGkskel) {
    polyline_start(st, 0, 0);
    gkskel_end(st);
  } else if (d == kDevCgm) {
    polyline_start(st, 0, 0);
    cgm_polyline(st, 0, 0, 999);
    // The bytes include zeros, so the length is passed as 4 and cannot be measured as for a
    // string.
    const char end[4] = {0x00, static_cast<char>(0xA0), 0x00, 0x40};
    qqsbuf(st, end, 4);
  } else if (is_metafile_context(d)) {
    polyline_start(st, 0, 0);
    wmf_close(st);
  } else if (is_hpgl(d)) {
    qqsbuf(st, "PU0,0;", 6);
  } else if (is_postscript(d)) {
    ps_write_prolog(st, st->plot_file, 1);
  } else if (d == kDevPdf) {
    pdf_pen(st, 0, 0, 1);
    if (st->pdf_options & 2) *p = 0;
  } else if (is_raster(d)) {
    if (d == kDevVirt) {
      *p = 0;
    } else {
      // The image is written from the raster, so this must come before ras_free. A virtual raster
      // has no file to write but is freed all the same.
      write_image_file(st, st->plot_file, st->plot_file_name, d - 600);
      close_plot_file(st);
    }
    ras_free(st);
  } else if (d == kDevJava) {
    write_plot_text(st, "  }\n}\n");
    close_plot_file(st);
  } else if (d == kDevSvg) {
    svg_pen(st, 0, 0, 999);
    close_plot_file(st);
  } else if (d == kDevIpe) {
    ipe_pen(st, 0, 0, 999);
    close_plot_file(st);
  }
  // The metafile's polyline_start leaves a start point in the buffer that is
  // never drawn; it must not reach the next plot.
  st->polyline_count = 0;
}

// The last partial output line of the line-oriented formats, then the file.
void close_line_output(GlobalState *st) {
  const int d = st->device_code;
  // These are the formats whose file is still open here. open_plot_file opens none for PDF and the
  // metafile contexts. The partial line goes first, since write_partial_line does nothing once
  // plot_file is null.
  if (!is_screen_window(d) && d < kDevTiff && !is_metafile_context(d) && d != kDevPdf) {
    write_partial_line(st);
    close_plot_file(st);
  }
}

// Runs after close_line_output, which still reads output_line. The pointer is cleared because a
// later plot that fails to open frees it again in release_failed_open.
void free_plot_buffers(GlobalState *st) {
  std::free(st->output_line);
  st->output_line = nullptr;
  ttf_free(st);
  release_horizon(st);
}

// The end-of-plot protocol: into the error file (and the file closed), on
// standard output or in a message window.
void report_protocol(GlobalState *st, int p) {
  bool print = true;
  if (st->messages_to_window == 1 || st->error_device != 0) {
    // Tested before open_error_file below: if no error file was open by now, p stays at 0 or 1 and
    // the protocol does not name one, even in mode 2.
    if (st->error_file_open) p += 10;
    // In mode 2 the box goes into the error file, so that file is closed only afterwards, and
    // nothing is shown a second time.
    if (st->protocol_mode == 2) {
      open_error_file(st);
      global_lock(0);
      print_protocol(st, p);
      global_lock(1);
      print = false;
    }
    close_error_file(st);
  }
  if (print) {
    if (st->messages_to_window == 1) {
      show_protocol_window(st, p);
    } else {
      global_lock(0);
      print_protocol(st, p);
      global_lock(1);
    }
  }
}

}  // namespace

// The order matters: buffered drawing and scenes need an open output, and a failed close gives its
// warning before the protocol appears. device_code keeps its value after the plot, since the last
// line here and symfil still read it.
void kelfin() {
  GlobalState *st = enter_routine(1, 3, "kelfin");
  if (!st) return;
  flush_polyline(st);
  finish_pending_scenes(st);
  int p = 1;
  discard_ply_data(st);
  close_output(st, &p);
  close_line_output(st);
  free_plot_buffers(st);
  st->level = 0;
  st->closed_plot_state = 1;
  report_protocol(st, p);
  if (is_screen_window(st->device_code)) scr_call_resize_callback(st);
}

void symfil(const char *device, const char *option) {
  GlobalState *st = enter_routine(0, 0, "symfil");
  if (!st) return;
  if (is_screen_device(st->device_code)) {
    warn(st, 20);
    return;
  }
  // The state is 0 while a plot is being built, 1 after kelfin and -1 once the file was given up
  // for deletion.
  if (st->closed_plot_state == 0) {
    warn(st, 21);
    return;
  }
  if (st->closed_plot_state == -1) {
    warn(st, 22);
    return;
  }
  // Four characters decide, in either case: "delete" becomes "DELE".
  char dev[5], opt[5];
  copy_string(dev, device ? device : "", 4);
  copy_string(opt, option ? option : "", 4);
  upstr(dev);
  upstr(opt);
  if (std::strcmp(opt, "NODE") == 0) copy_string(opt, "KEEP", 4);
  if (std::strcmp(opt, "DELE") != 0 && std::strcmp(opt, "KEEP") != 0) {
    warn_detail_text(st, 2, option ? option : "");
    copy_string(opt, "KEEP", 4);
  }
  const bool dele = std::strcmp(opt, "DELE") == 0;

  // No driver is started for "NONE". With DELE the file is removed here, except a special file,
  // and a further symfil call then ends with warning 22.
  if (std::strcmp(dev, "NONE") == 0) {
    if (dele) {
      if (!is_special_file(st->plot_file_name)) std::remove(st->plot_file_name);
      st->closed_plot_state = -1;
    }
    return;
  }

  const int d = st->device_code;
  // The tests run from low to high device codes, so their order forms the ranges.
  const char *driver = d < kDevTiff           ? "keldrv"
                       : d <= kDevRasterLast ? "kelhpj"
                       : d < kDevSvg         ? "keldot"
                                             : nullptr;
  if (!driver) {
    // SVG and IPE files have no print driver.
    warn(st, 40);
    return;
  }
  char table[5];
  colour_table_short_name(st->colour_table_kind, table);

  // The command is started with an argument vector, never through a shell,
  // since a file name may hold any character.
  std::vector<std::string> args = {driver, st->plot_file_name, dev, opt, table};
  if (st->background_mode == 2) args.push_back("REVERS");
  if (d < kDevTiff) {
    args.push_back("-Q");
    args.push_back(st->backing_store_mode == 0 ? "-BS" : "-NB");
  }
  if (st->colour_table_from_file == 1) args.push_back(std::string("V=") + st->colour_file_name);
  std::vector<char *> argv;
  // argv points into the strings of args, so nothing may be added to args from here on: growth
  // could move the strings and leave the pointers dangling. The closing null pointer marks the end
  // of the list.
  for (std::string &a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t pid;
  // Output still buffered in this process is written first, so that it comes before anything the
  // driver prints.
  std::fflush(nullptr);
  // posix_spawnp looks the driver up in PATH and returns an error number on failure, not -1.
  if (posix_spawnp(&pid, driver, nullptr, nullptr, argv.data(), environ) != 0) {
    set_custom_message(st, "Print driver cannot be started");
    warn_detail_text(st, 211, driver);
    return;
  }
  int status = 0;
  // symfil blocks until the driver has ended. The file is not removed here; the driver receives
  // DELE as an argument.
  waitpid(pid, &status, 0);
  if (dele) st->closed_plot_state = -1;
}
