// The 80-character output line of the text plot formats and the 80-byte
// records of binary CGM.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "draw/draw.h"
#include "kernel/kernel.h"

namespace {

constexpr int kRecord = 80;

void end_text_line(GlobalState *st) {
  char *line = st->output_line;
  line[st->line_buffer_fill] = '\n';
  line[st->line_buffer_fill + 1] = '\0';
  if (st->plot_file) std::fputs(line, st->plot_file);
  st->line_buffer_fill = 0;
}

}  // namespace

void qqsbuf(GlobalState *st, const char *bytes, int n) {
  if (!st->output_line || n <= 0) return;
  char *line = st->output_line;
  if (st->device_code == kDevCgm) {
    while (st->line_buffer_fill + n > kRecord) {
      int fit = kRecord - st->line_buffer_fill;
      std::memcpy(line + st->line_buffer_fill, bytes, static_cast<size_t>(fit));
      if (st->plot_file) std::fwrite(line, 1, kRecord, st->plot_file);
      st->line_buffer_fill = 0;
      bytes += fit;
      n -= fit;
    }
    std::memcpy(line + st->line_buffer_fill, bytes, static_cast<size_t>(n));
    st->line_buffer_fill += n;
    return;
  }
  if (st->line_buffer_fill + n > kRecord) end_text_line(st);
  if (st->line_buffer_fill + n <= kRecord) {
    std::memcpy(line + st->line_buffer_fill, bytes, static_cast<size_t>(n));
    st->line_buffer_fill += n;
  } else {
    set_custom_message(st, "Internal overflow in qqsbuf");
    warn_message(st, 176, "Internal overflow in qqsbuf");
  }
}

void write_words(GlobalState *st, const char *text, int n) {
  if (!st->output_line) return;
  if (n == -1) {
    end_text_line(st);
    return;
  }
  int start = 0;
  for (int i = 0; i < n; ++i) {
    if (text[i] != ' ' && i != n - 1) continue;
    int len = i - start + 1;
    const char *piece = text + start;
    start = i + 1;
    if (len == 1 && piece[0] == ' ' && i != n - 1) continue;
    // A piece longer than a line cannot occur from the library's own writers;
    // should one arrive it is written in line-sized parts.
    while (len > 0) {
      if (st->line_buffer_fill + len > kRecord) {
        if (st->line_buffer_fill > 0) end_text_line(st);
      }
      int take = len > kRecord ? kRecord : len;
      std::memcpy(st->output_line + st->line_buffer_fill, piece, static_cast<size_t>(take));
      st->line_buffer_fill += take;
      piece += take;
      len -= take;
    }
  }
}

void write_plot_text(GlobalState *st, const char *text) {
  if (st->plot_file) std::fputs(text, st->plot_file);
}

void plot_printf(GlobalState *st, const char *format, ...) {
  if (!st->plot_file) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(st->plot_file, format, args);
  va_end(args);
}
