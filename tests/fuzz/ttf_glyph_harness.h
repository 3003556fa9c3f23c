// The glyph reader's fuzzing harness, shared by the libFuzzer target and its
// replay test: the bytes are written to a font file, opened with ttf_open
// and every code the font's character map names (up to a bound) is drawn
// with ttf_draw_glyph, outlined and filled, into a GKSKEL plot.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "kelvor.h"
#include "kernel/kernel.h"
#include "text/text.h"
#include "text/truetype.h"

// Runs one input; returns the code of ttf_open.  dir is a writable directory.
inline int ttf_glyph_fuzz_one(const uint8_t *data, size_t size, const std::string &dir) {
  const std::string font = dir + "/fuzzed.ttf";
  const std::string plot = dir + "/fuzzed.met";
  FILE *f = std::fopen(font.c_str(), "wb");
  if (!f) return -1;
  if (size > 0) std::fwrite(data, 1, size, f);
  std::fclose(f);

  metafl("GKSK");
  setfil(plot.c_str());
  filmod("DELE");
  errmod("PROT", "OFF");
  kelini();
  unit(nullptr);
  GlobalState *st = current_global_state();
  int code = 0;
  ttf_open(st, font.c_str(), st->host_little_endian, &code);
  if (code == 0) {
    st->font_kind = 4;
    st->char_coding = 6;  // codes reach the character map unchanged
    shdcha();
    const TrueTypeState *tt = st->truetype_state;
    int drawn = 0;
    for (int s = 0; s < tt->seg_count && drawn < 200; ++s) {
      for (int c = tt->start_codes[s]; c <= tt->end_codes[s] && c < 0xFFFF && drawn < 200; ++c, ++drawn) {
        height(drawn % 2 ? 40 : 400);
        st->text_pen_x = 100 + (drawn % 10) * 80;
        st->text_pen_y = 500;
        ttf_draw_glyph(st, c);
      }
    }
  }
  kelfin();
  unlink(font.c_str());
  unlink(plot.c_str());
  return code;
}
