// Stand-ins for the parts of the text subsystem that are not in the build
// yet: TrueType glyphs, the TeX renderer and the instruction alphabet.  Each
// is a weak symbol with the least behaviour its callers need, so the real
// definition replaces it at link time.  The TrueType route cannot be reached
// yet (it needs a font of the TrueType loader, and TeX lines need texmod);
// only the instruction alphabet is reachable (smxalf "INST"), whose commands
// are then consumed without effect.
#include "text/text.h"

#define KELVOR_PENDING __attribute__((weak))

KELVOR_PENDING double ttf_draw_glyph(GlobalState *, int) { return 0.0; }

// No TeX renderer yet: the line is treated as empty.
KELVOR_PENDING int tex_render_line(GlobalState *, int) { return 0; }

KELVOR_PENDING void execute_instruction(GlobalState *, const char *, int) {}

