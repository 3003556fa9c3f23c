// Item lists: one text whose items are separated by the context's separator
// character, as the choice widgets and the ready-made dialogs take them.
#pragma once

#include <string>
#include <vector>

#include "widgets/widget_context.h"

struct WgItem {
  std::u16string text;
  int bytes;  // length of the item in the caller's coding
};

// The items of a list (a null list is empty: one empty item), split on its
// UTF-16 form; false after the conversion's error box.
bool wg_list_items(WidgetContext *c, const char *list, std::vector<WgItem> *items);
