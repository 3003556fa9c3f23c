// The plot's life cycle: plot start, plot end and the per-plot defaults.
#pragma once

#include "kernel/state.h"

void set_default_attributes(GlobalState *st);
void print_protocol(GlobalState *st, int p);
void show_protocol_window(GlobalState *st, int p);
int default_device_name(char *buffer);
void qqlang(int v);
