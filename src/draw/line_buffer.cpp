// The 80-character output line of the text plot formats and the 80-byte
// records of binary CGM.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "draw/draw.h"
#include "kernel/kernel.h"

namespace {

constexpr int kRecord = kLineRecord;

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

namespace {

// The general case of write_words: piece by piece, each piece ending at a
// blank (which belongs to it) or at the last character; a lone blank that is
// not the last character is dropped.
void write_pieces(GlobalState *st, const char *text, int n) {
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

}  // namespace

void write_words(GlobalState *st, const char *text, int n) {
  if (!st->output_line) return;
  if (n == -1) {
    end_text_line(st);
    return;
  }
  if (n <= 0) return;
  // A text that fits on the line and has no blank to drop is copied whole:
  // every piece would have been appended without a line end between them.
  if (st->line_buffer_fill + n <= kRecord && text[0] != ' ') {
    bool clean = true;
    for (int i = 1; i < n - 1; ++i) {
      if (text[i] == ' ' && text[i - 1] == ' ') {
        clean = false;
        break;
      }
    }
    if (clean) {
      std::memcpy(st->output_line + st->line_buffer_fill, text, static_cast<size_t>(n));
      st->line_buffer_fill += n;
      return;
    }
  }
  write_pieces(st, text, n);
}

void write_word_run(GlobalState *st, const char *text, int n) {
  if (!st->output_line || n <= 0) return;
  char *line = st->output_line;
  while (st->line_buffer_fill + n > kRecord) {
    // The words that still fit, up to the last blank within the room left,
    // then the line end before the first word that does not.
    int k = kRecord - st->line_buffer_fill - 1;
    while (k >= 0 && text[k] != ' ') --k;
    if (k < 0 && st->line_buffer_fill == 0) {
      write_pieces(st, text, n);  // a word longer than a line
      return;
    }
    const int take = k + 1;
    std::memcpy(line + st->line_buffer_fill, text, static_cast<size_t>(take));
    st->line_buffer_fill += take;
    end_text_line(st);
    text += take;
    n -= take;
  }
  std::memcpy(line + st->line_buffer_fill, text, static_cast<size_t>(n));
  st->line_buffer_fill += n;
}

void PsWords::integer(long long v) {
  len += put_decimal(text + len, v);
  text[len++] = ' ';
}

void write_plot_text(GlobalState *st, const char *text) {
  if (st->plot_file) std::fputs(text, st->plot_file);
}

void plot_write(GlobalState *st, const char *bytes, int n) {
  if (st->plot_file && n > 0) std::fwrite(bytes, 1, static_cast<size_t>(n), st->plot_file);
}

void PlotText::fixed(double v, int decimals) {
  room(kNumberRoom);
  len += put_printf_fixed(text + len, v, decimals);
}

void PlotText::integer(long long v) {
  room(24);
  len += put_decimal(text + len, v);
}

void PlotText::hex_colour(int red, int green, int blue) {
  static const char kHex[] = "0123456789abcdef";
  room(32);
  text[len++] = '#';
  for (int c : {red, green, blue}) {
    // "%02x" of an int: two digits for 0..255, more for what lies outside.
    if (c < 0 || c > 255) {
      len += std::snprintf(text + len, 12, "%02x", static_cast<unsigned>(c));
      continue;
    }
    text[len++] = kHex[c >> 4];
    text[len++] = kHex[c & 15];
  }
}

void plot_printf(GlobalState *st, const char *format, ...) {
  if (!st->plot_file) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(st->plot_file, format, args);
  va_end(args);
}
