// The own metafile GKSKEL, HPGL and Java applet text: formats whose records are
// written inline by the dispatch, the output opening and kelfin.
#pragma once

#include "kernel/state.h"

// GKSKEL: a coordinate pair in units of the longer page side, with the pen
// code field only when it changes.
void gkskel_point(GlobalState *st, double u, double v, unsigned pen);
void gkskel_colour(GlobalState *st, int index);
void gkskel_header(GlobalState *st);
void gkskel_end(GlobalState *st);

void hpgl_header(GlobalState *st);
void hpgl_point(GlobalState *st, int x, int y, unsigned pen);

void java_header(GlobalState *st);
// Writes one drawing statement of the applet's body.
void java_statement(GlobalState *st, const char *text);
void java_point(GlobalState *st, int x, int y, unsigned pen);
// Class name of the applet: the file name after its directory, cut at the
// first ".", made a valid Java identifier.
void java_class_name(const char *file_name, char *out, int capacity);
