// Release of the PDF writer's state with the state record.
#include <cstdlib>

#include "kernel/kernel.h"

void pdf_free(GlobalState *st) {
  std::free(st->pdf_state);
  st->pdf_state = nullptr;
}
