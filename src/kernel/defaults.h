// The kernel's own per-plot defaults.
#pragma once

#include "kernel/state.h"

void plot_core_defaults(GlobalState *st);
void output_file_defaults(GlobalState *st);
// Messages to the error file when one is open, else to standard output.
void default_message_destination(GlobalState *st);
