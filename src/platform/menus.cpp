// Menus of the window layer: the data of bars and pop-ups, the bar drawn
// above a window's client area, the pop-up windows and the pointer tracking
// that opens, switches and chooses them.
#include <algorithm>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/controls.h"
#include "platform/window_internal.h"

namespace {

// One entry of a bar or pop-up. For kMfPopup items the field item holds the sub-menu's handle,
// otherwise the command id, so the flag must be tested before item is read as either. The bitmap
// is only referred to; nothing here deletes it.
struct MenuItem {
  uint32_t flags;
  uintptr_t item;
  std::u16string text;
  GdiHandle bitmap = nullptr;  // kMfBitmap items
};

struct Menu {
  int bar;
  std::vector<MenuItem> items;
};

// Guards g_menus, g_window_menus and the contents of every Menu. It is not recursive, and
// win_draw_menu_bar takes it through win_get_menu, so callers leave the locked block before they
// paint.
std::mutex g_lock;
// Menus live until destroyed or the process ends.
std::vector<Menu *> &g_menus = *new std::vector<Menu *>;
// Several windows may map to the same menu. The entry of a destroyed window stays until
// win_get_menu meets it or its menu is destroyed.
std::unordered_map<WinHandle, Menu *> &g_window_menus = *new std::unordered_map<WinHandle, Menu *>;

// Compares handle values without dereferencing m, so a null handle or one of a destroyed menu
// gives null. The caller must hold g_lock, and the result stays valid only while it does.
Menu *as_menu(WinMenu m) {
  for (Menu *x : g_menus)
    if (x == m) return x;
  return nullptr;
}

WinMenu new_menu(int bar) {
  std::lock_guard<std::mutex> lock(g_lock);
  auto *m = new Menu{bar, {}};
  g_menus.push_back(m);
  return m;
}

// Searches depth first and returns the first match in item order. The pointer leads into the items
// vector, so it must not be kept after g_lock is released or an item is inserted. The depth limit
// ends the search when a menu contains itself.
MenuItem *find_command(Menu *m, uintptr_t id, int depth = 0) {
  if (!m || depth > 16) return nullptr;
  for (MenuItem &it : m->items) {
    // The item field of a pop-up entry is a handle, so it is followed and never compared with the
    // id.
    if (it.flags & kMfPopup) {
      if (MenuItem *f = find_command(as_menu(reinterpret_cast<WinMenu>(it.item)), id, depth + 1)) return f;
    } else if (!(it.flags & kMfSeparator) && it.item == id) {
      return &it;
    }
  }
  return nullptr;
}

// Destroys the sub-menus before the menu itself; one that was already destroyed comes back null
// from as_menu and is skipped. The windows that showed a deleted menu are gathered in bare,
// because their bars can only be changed once the caller has released g_lock.
void destroy_locked(Menu *m, int depth, std::vector<WinHandle> *bare) {
  if (!m || depth > 16) return;
  for (MenuItem &it : m->items)
    if (it.flags & kMfPopup) destroy_locked(as_menu(reinterpret_cast<WinMenu>(it.item)), depth + 1, bare);
  g_menus.erase(std::remove(g_menus.begin(), g_menus.end(), m), g_menus.end());
  for (auto it = g_window_menus.begin(); it != g_window_menus.end();) {
    if (it->second == m) {
      bare->push_back(it->first);
      // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
      it = g_window_menus.erase(it);
    } else {
      ++it;
    }
  }
  delete m;
}

// A copy of a menu's items, taken under the lock; empty for a menu that is gone.
std::vector<MenuItem> items_of(WinMenu menu) {
  std::lock_guard<std::mutex> lock(g_lock);
  Menu *m = as_menu(menu);
  return m ? m->items : std::vector<MenuItem>{};
}

// Unlike win_get_menu, this neither checks that the window still exists nor drops its entry.
WinMenu menu_of(WinHandle window) {
  std::lock_guard<std::mutex> lock(g_lock);
  auto it = g_window_menus.find(window);
  return it == g_window_menus.end() ? nullptr : it->second;
}

// ---- Labels --------------------------------------------------------------------------------------

struct Label {
  std::u16string shown;  // without the marks
  int mnemonic = -1;     // index in shown of the underlined letter
};

// Turns the '&' marks into an index: "&File" gives "File" with mnemonic 0, and "Save && E&xit"
// gives "Save & Exit" with mnemonic 8. Only the first marked letter counts, though later marks are
// removed too. A lone '&' at the very end stays as text.
Label parse_label(const std::u16string &text) {
  Label l;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'&' && i + 1 < text.size()) {
      ++i;
      if (text[i] != u'&' && l.mnemonic < 0) l.mnemonic = static_cast<int>(l.shown.size());
    }
    l.shown += text[i];
  }
  return l;
}

// The count is cut to the string's length, so ~0u, or npos from a failed find, measures the whole
// string.
int width_of(GdiHandle dc, const std::u16string &s, size_t n) {
  return layer_text_width(dc, s.data(), static_cast<int>(std::min(n, s.size())));
}

// A scratch context in the system font for measuring.
struct Measure {
  // The order of these members matters: dc is initialised first because the initialiser of old
  // selects the font into it.
  GdiHandle dc, old;
  int line, under;  // line height; the underline's row from the top of the line (below the base line)
  Measure() : dc(gdi_create_compatible_dc(nullptr)), old(gdi_select_object(dc, gdi_get_stock_object(kGdiSystemFont))) {
    GdiTextMetrics tm{};
    gdi_get_text_metrics(dc, &tm);
    line = tm.height;
    // The row is held inside the line: height 16 with ascent 13 gives row 14, while ascent 15
    // would give 16 and is cut to 15.
    under = std::min(tm.height - 1, tm.ascent + 1);
  }
  ~Measure() {
    // The former font goes back before the context is deleted, so the stock font is not left
    // selected in it.
    gdi_select_object(dc, old);
    gdi_delete_dc(dc);
  }
  // A copy would restore and delete the same context twice.
  Measure(const Measure &) = delete;
  Measure &operator=(const Measure &) = delete;
};

// Draws at the top left of the line with the font and background mode already set in dc. The
// underline is placed by measuring the text before the marked letter and then the letter alone, so
// dc must hold the same font that the layout was measured with.
void draw_label(GdiHandle dc, int x, int y, int under, const Label &l, uint32_t colour) {
  gdi_set_text_colour(dc, colour);
  if (!l.shown.empty())
    gdi_text_out_w(dc, x, y, reinterpret_cast<const uint16_t *>(l.shown.data()), static_cast<int>(l.shown.size()));
  if (l.mnemonic >= 0) {
    const int ux = x + width_of(dc, l.shown, static_cast<size_t>(l.mnemonic));
    const int uw = width_of(dc, l.shown.substr(static_cast<size_t>(l.mnemonic), 1), 1);
    layer_fill(dc, ux, y + under, ux + uw, y + under + 1, colour);
  }
}

int bitmap_width(GdiHandle b) {
  int w = 0, h = 0;
  return b && gdi_bitmap_size(b, &w, &h) ? w : 0;
}

int bitmap_height(GdiHandle b) {
  int w = 0, h = 0;
  return b && gdi_bitmap_size(b, &w, &h) ? h : 0;
}

// ---- Layout -------------------------------------------------------------------------------------------

std::vector<GdiRect> bar_layout(const std::vector<MenuItem> &items) {
  // Gives one rectangle per item in coordinates of the bar, so that an index into the items is
  // also an index into the result; item_at and win_draw_menu_bar rely on this.
  Measure m;
  std::vector<GdiRect> out;
  int x = 0;
  for (const MenuItem &it : items) {
    if (it.flags & kMfSeparator) {
      // A separator gets an empty rectangle to keep the indices in step, and only moves the next
      // item on by one pad.
      out.push_back(GdiRect{x, 0, x, 0});
      x += kMenuBarItemPad;
      continue;
    }
    const int w = (it.flags & kMfBitmap) ? bitmap_width(it.bitmap) : width_of(m.dc, parse_label(it.text).shown, ~0u);
    // The pad lies on both sides of the content: text 30 wide at x = 0 ends at 30 plus two pads,
    // where the next item starts.
    out.push_back(GdiRect{x, 0, x + w + 2 * kMenuBarItemPad, kMenuBarHeight});
    x += w + 2 * kMenuBarItemPad;
  }
  return out;
}

// A pop-up's item rectangles in its client coordinates, and its size.
std::vector<GdiRect> popup_layout(const std::vector<MenuItem> &items, int *width, int *height) {
  // Works in two passes, since the rectangles all span the full width: the first finds the widest
  // item, the second stacks the rows from the top border down.
  Measure m;
  int widest = 0;
  for (const MenuItem &it : items) {
    if (it.flags & kMfSeparator) continue;
    int w = (it.flags & kMfBitmap) ? bitmap_width(it.bitmap) : 0;
    if (!(it.flags & kMfBitmap)) {
      const Label l = parse_label(it.text);
      const size_t tab = l.shown.find(u'\t');
      // Without a tab, tab is npos and the whole label is measured. With one, the part behind it
      // is measured apart and added with a gap of twice kMenuTextRight, which keeps the two parts
      // from touching when paint_popup aligns the second to the right.
      w = width_of(m.dc, l.shown, tab);
      if (tab != std::u16string::npos) w += 2 * kMenuTextRight + width_of(m.dc, l.shown.substr(tab + 1), ~0u);
    }
    widest = std::max(widest, w);
  }
  *width = 2 * kMenuPopupBorder + kMenuTextLeft + widest + kMenuTextRight;
  std::vector<GdiRect> out;
  int y = kMenuPopupBorder;
  for (const MenuItem &it : items) {
    int h = m.line + kMenuItemExtra;
    if (it.flags & kMfSeparator) h = kMenuSeparatorHeight;
    else if (it.flags & kMfBitmap) h = std::max(h, bitmap_height(it.bitmap) + 4);
    // Separators get a rectangle as well, so indices match those of the items.
    out.push_back(GdiRect{kMenuPopupBorder, y, *width - kMenuPopupBorder, y + h});
    y += h;
  }
  *height = y + kMenuPopupBorder;
  return out;
}

// Gives the index of the item under the point, or -1 over a separator, a border or nothing. Greyed
// items are found like others, so callers test kMfGrayed before they choose one.
int item_at(const std::vector<GdiRect> &rects, const std::vector<MenuItem> &items, int x, int y) {
  for (size_t i = 0; i < rects.size() && i < items.size(); ++i)
    if (!(items[i].flags & kMfSeparator) && x >= rects[i].left && x < rects[i].right && y >= rects[i].top &&
        y < rects[i].bottom)
      return static_cast<int>(i);
  return -1;
}

// Right and bottom edges are outside, so a point on the line between the bar and the client area
// belongs to just one of them.
bool inside(const GdiRect &r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// ---- Tracking -------------------------------------------------------------------------------------------

struct Popup {
  // The state of one pop-up window, kept as the window's data. open_popup allocates it and
  // popup_proc frees it on kWmDestroy, so a pointer to it is dead once the window has been closed.
  WinMenu menu;
  WinHandle owner;
  // Index of the highlighted item, -1 for none.
  int hot = -1;
};

// The menu the user has open on this thread (one at a time, as in the system).
struct Tracking {
  WinHandle owner = nullptr;       // the window whose bar is open
  int bar_item = -1;               // the bar item shown pressed
  bool command_pressed = false;    // a bar command item held down
  bool swallow_release = false;    // the press that closed the menus went no further: nor does its release
  std::vector<WinHandle> popups;   // open pop-ups, outermost first
};
// Each thread has its own state, so it needs no lock; menus opened on another thread are not seen
// through it.
thread_local Tracking t_track;

bool pressed(uint32_t m) { return m == kWmLButtonDown || m == kWmRButtonDown; }
bool released(uint32_t m) { return m == kWmLButtonUp || m == kWmRButtonUp; }

// The bar's rectangle on the desktop; false without one.
bool bar_rect(WinHandle window, GdiRect *r) {
  // The bar lies directly above the client area: with the client origin at (100, 150), a client
  // width of 300 and a bar height of 20, the result is left 100, top 130, right 400, bottom 150.
  const int h = win_menu_bar_height(window);
  GdiRect c{};
  if (h <= 0 || !win_get_client_rect(window, &c)) return false;
  int x = 0, y = 0;
  win_client_to_screen(window, &x, &y);
  *r = GdiRect{x, y - h, x + c.right, y};
  return true;
}

// Closes the deepest pop-ups until keep of them are left: 0 closes all, level + 1 keeps the one at
// that level and its parents.
void close_popups_after(size_t keep) {
  while (t_track.popups.size() > keep) {
    WinHandle p = t_track.popups.back();
    // The handle is taken off before the window is destroyed, because popup_proc also edits this
    // vector on kWmDestroy; popping afterwards could remove a second entry.
    t_track.popups.pop_back();
    win_destroy_window(p);
  }
}

void close_menus() {
  // The owner is remembered and the state cleared before the bar is drawn, since win_draw_menu_bar
  // reads t_track to decide which item looks pressed.
  WinHandle owner = t_track.owner;
  close_popups_after(0);
  t_track.owner = nullptr;
  t_track.bar_item = -1;
  t_track.command_pressed = false;
  if (owner && win_is_window(owner)) win_draw_menu_bar(owner);
}

// Both arguments are taken by value on purpose of lifetime: callers pass p->owner, and close_menus
// frees that Popup. The command is posted after the menus are gone, cut to its low 16 bits, so
// 0x12345 arrives as 0x2345.
void choose(WinHandle owner, uintptr_t command) {
  close_menus();
  if (win_is_window(owner)) win_post_message(owner, kWmCommand, command & 0xFFFF, 0);
}

void paint_popup(WinHandle h, const Popup *p) {
  GdiHandle dc = win_begin_paint(h);
  if (!dc) return;
  GdiRect c{};
  win_get_client_rect(h, &c);
  // Painting works on a copy, so g_lock is not held while drawing; for a destroyed menu the copy
  // is empty and only the background and frame appear.
  const std::vector<MenuItem> items = items_of(p->menu);
  int w, hh;
  const std::vector<GdiRect> rects = popup_layout(items, &w, &hh);
  layer_fill(dc, 0, 0, c.right, c.bottom, kColourButtonFace);
  layer_frame(dc, 0, 0, c.right, c.bottom, kColourFrame);
  GdiHandle old = gdi_select_object(dc, gdi_get_stock_object(kGdiSystemFont));
  gdi_set_bk_mode(dc, kGdiTransparent);
  Measure m;
  for (size_t i = 0; i < items.size(); ++i) {
    const MenuItem &it = items[i];
    const GdiRect &r = rects[i];
    if (it.flags & kMfSeparator) {
      // Two one-pixel rows make the groove: with top 10 and bottom 18 the shadow is row 14 and the
      // highlight row 15.
      const int y = (r.top + r.bottom) / 2;
      layer_fill(dc, r.left + 2, y, r.right - 2, y + 1, kColourShadow);
      layer_fill(dc, r.left + 2, y + 1, r.right - 2, y + 2, kColourHighlight);
      continue;
    }
    const bool grey = (it.flags & kMfGrayed) != 0;
    // The pointer and the arrow keys can make a greyed item hot, but it is never shown
    // highlighted.
    const bool hot = static_cast<int>(i) == p->hot && !grey;
    if (hot) layer_fill(dc, r.left, r.top, r.right, r.bottom, kColourSelection);
    const uint32_t colour = grey ? kColourGreyText : hot ? kColourWindow : kColourWindowText;
    if (it.flags & kMfBitmap) {
      layer_blit(dc, it.bitmap, r.left + kMenuTextLeft, r.top + 2);
    } else {
      Label l = parse_label(it.text);
      const size_t tab = l.shown.find(u'\t');
      const int ty = r.top + (r.bottom - r.top - m.line) / 2;
      if (tab != std::u16string::npos) {
        // The text behind the tab is drawn against the right edge, without an underline.
        const Label right{l.shown.substr(tab + 1), -1};
        draw_label(dc, r.right - kMenuTextRight - width_of(dc, right.shown, ~0u), ty, m.under, right, colour);
        l.shown.resize(tab);
        // A mark behind the tab would now index past the shortened text, so it is dropped before
        // draw_label uses it.
        if (l.mnemonic >= static_cast<int>(tab)) l.mnemonic = -1;
      }
      draw_label(dc, r.left + kMenuTextLeft, ty, m.under, l, colour);
    }
    if (it.flags & kMfPopup) {  // the sub-menu arrow
      const int cx = r.right - kMenuTextRight / 2, cy = (r.top + r.bottom) / 2;
      // Four columns, each one pixel wide and 7, 5, 3 and 1 rows high, form a triangle pointing
      // right, centred on cy.
      for (int k = 0; k < 4; ++k) layer_fill(dc, cx - 2 + k, cy - 3 + k, cx - 1 + k, cy + 4 - k, colour);
    }
  }
  gdi_select_object(dc, old);
  win_end_paint(h, dc);
}

intptr_t popup_proc(WinHandle h, uint32_t m, uintptr_t wp, intptr_t lp) {
  auto *p = static_cast<Popup *>(win_get_data(h));
  if (m == kWmPaint && p) {
    paint_popup(h, p);
    return 0;
  }
  if (m == kWmDestroy && p) {
    // Taking the handle out here keeps t_track.popups free of dead windows even when the pop-up is
    // destroyed by something other than close_popups_after.
    auto &v = t_track.popups;
    v.erase(std::remove(v.begin(), v.end(), h), v.end());
    delete p;
    return 0;
  }
  return win_default_proc(h, m, wp, lp);
}

// Opens a pop-up of the menu at a point of the desktop (kept inside it).
WinHandle open_popup(WinHandle owner, WinMenu menu, int x, int y, int flip_x) {
  static std::once_flag once;
  // The window class is registered once for the process, whichever thread opens the first menu.
  std::call_once(once, [] { win_register_class(kMenuPopupClass, popup_proc, kCursorArrow, kColourButtonFace); });
  int w, h;
  popup_layout(items_of(menu), &w, &h);
  WinMetrics dm{};
  win_get_metrics(&dm);
  // When the right edge would pass the desktop, the pop-up is moved so that it ends at flip_x:
  // width 200 at x = 900 on a desktop 1024 wide, with flip_x 910, opens at 710. Vertically it is
  // only pushed up. The limit of 0 keeps the left and top edges visible when it does not fit.
  if (x + w > dm.desktop_width) x = std::max(0, flip_x - w);
  if (y + h > dm.desktop_height) y = std::max(0, dm.desktop_height - h);
  auto *p = new Popup{menu, owner};
  WinHandle popup = win_create_window(kMenuPopupClass, "", kWsPopup, x, y, w, h, owner, p);
  if (!popup) {
    // Without a window no kWmDestroy will come to free the state, so it is freed here.
    delete p;
    return nullptr;
  }
  win_set_no_activate(popup);
  win_set_topmost(popup, 1);
  t_track.popups.push_back(popup);
  win_show_window(popup, 1);
  win_update_window(popup);
  return popup;
}

// Opens the bar item's pop-up (or holds its command) with the bar showing it pressed.
void open_bar_item(WinHandle owner, int i) {
  // Any earlier pop-ups go first, then the new state is recorded, so that the final redraw shows
  // item i pressed. A greyed pop-up item is shown pressed but opens nothing.
  close_popups_after(0);
  t_track.owner = owner;
  t_track.bar_item = i;
  t_track.command_pressed = false;
  const std::vector<MenuItem> items = items_of(menu_of(owner));
  GdiRect bar{};
  if (i < 0 || i >= static_cast<int>(items.size()) || !bar_rect(owner, &bar)) return;
  const MenuItem &it = items[static_cast<size_t>(i)];
  if (it.flags & kMfPopup) {
    if (!(it.flags & kMfGrayed)) {
      const GdiRect r = bar_layout(items)[static_cast<size_t>(i)];
      // The item's rectangle is relative to the bar, so the bar's desktop position is added. The
      // pop-up hangs from the bar's lower edge, and flips to end at the item's right edge.
      open_popup(owner, reinterpret_cast<WinMenu>(it.item), bar.left + r.left, bar.bottom, bar.left + r.right);
    }
  } else {
    // Nothing is sent yet; bar_pointer chooses the command on release, or menu_key on Return.
    t_track.command_pressed = true;
  }
  win_draw_menu_bar(owner);
}

// The coordinates are relative to the bar. It is called for the bar of the open menus, or for any
// window's bar when none are open.
void bar_pointer(WinHandle owner, uint32_t message, int x, int y) {
  const std::vector<MenuItem> items = items_of(menu_of(owner));
  const int i = item_at(bar_layout(items), items, x, y);
  const bool open_here = t_track.owner == owner;
  if (pressed(message)) {
    // Only the left button opens. An item that is pressed but has no pop-up, such as a greyed one,
    // is simply opened again rather than closed.
    if (message == kWmLButtonDown && i >= 0 && !(open_here && t_track.bar_item == i && !t_track.popups.empty()))
      open_bar_item(owner, i);
    else
      close_menus();  // a press on the open item, or off the items, closes the menus
    return;
  }
  if (message == kWmMouseMove) {
    // With a pop-up open, the pointer moving along the bar opens the others.
    if (open_here && i >= 0 && i != t_track.bar_item && !t_track.popups.empty()) open_bar_item(owner, i);
    return;
  }
  if (released(message) && open_here && t_track.command_pressed) {
    // As with a push button, the command goes out only if the release is on the item that was
    // pressed; releasing elsewhere or on a greyed item just closes the menus.
    if (i >= 0 && i == t_track.bar_item && !(items[static_cast<size_t>(i)].flags & kMfGrayed))
      choose(owner, items[static_cast<size_t>(i)].item);
    else
      close_menus();
  }
}

// Level is the pop-up's index in t_track.popups, and the coordinates are relative to its window.
// Presses do nothing here: moves and releases set the highlight, and sub-menus open on either.
void popup_pointer(WinHandle popup, size_t level, uint32_t message, int x, int y) {
  auto *p = static_cast<Popup *>(win_get_data(popup));
  if (!p) return;
  {
    std::lock_guard<std::mutex> lock(g_lock);
    // The menu may have been destroyed while its window stayed open; only the handle is checked,
    // as the items are copied afterwards.
    if (!as_menu(p->menu)) p = nullptr;
  }
  if (!p) {  // the menu went away under the pointer
    close_menus();
    return;
  }
  const std::vector<MenuItem> items = items_of(p->menu);
  int w, h;
  const std::vector<GdiRect> rects = popup_layout(items, &w, &h);
  const int i = item_at(rects, items, x, y);
  if (message == kWmMouseMove || released(message)) {
    if (i != p->hot) {
      p->hot = i;
      win_invalidate(popup);
      win_update_window(popup);
    }
    // Comparing both bits at once means a pop-up item that is not greyed.
    const bool sub = i >= 0 && (items[static_cast<size_t>(i)].flags & (kMfPopup | kMfGrayed)) == kMfPopup;
    if (message == kWmMouseMove || sub) {
      // A sub-menu opens beside its item; moving to another item closes it.
      const bool already = sub && t_track.popups.size() > level + 1;
      if (!already) {
        close_popups_after(level + 1);
        if (sub) {
          GdiRect pr{};
          win_get_window_rect(popup, &pr);
          const GdiRect &r = rects[static_cast<size_t>(i)];
          // The sub-menu overlaps its parent by two pixels on either side it opens. Its first item
          // lies kMenuPopupBorder below its top, so subtracting that puts the first item level
          // with the parent's item.
          open_popup(p->owner, reinterpret_cast<WinMenu>(items[static_cast<size_t>(i)].item), pr.right - 2,
                     pr.top + r.top - kMenuPopupBorder, pr.left + 2);
        }
      }
      return;
    }
    // Only the left button chooses; a right release has done no more than move the highlight.
    if (message == kWmLButtonUp && i >= 0 && !(items[static_cast<size_t>(i)].flags & (kMfGrayed | kMfPopup)))
      choose(p->owner, items[static_cast<size_t>(i)].item);
  }
}

// The item of the menu whose mnemonic is the letter, -1 when none has it.
int item_by_mnemonic(const std::vector<MenuItem> &items, uintptr_t vk) {
  // Letter key codes equal the ASCII capitals, so a lower case mnemonic is raised before
  // comparing. The first match wins, even if greyed; activate then ignores it.
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].flags & (kMfSeparator | kMfBitmap)) continue;
    const Label l = parse_label(items[i].text);
    if (l.mnemonic < 0) continue;
    char16_t c = l.shown[static_cast<size_t>(l.mnemonic)];
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    if (c == vk) return static_cast<int>(i);
  }
  return -1;
}

// Chooses the pop-up's item as Return does: opens a sub-menu, or sends the command.
void activate(WinHandle popup, size_t level, int i) {
  // The popup must be one that is still open, since its state is used without a check. An index of
  // -1, from no highlight or no matching mnemonic, does nothing.
  auto *p = static_cast<Popup *>(win_get_data(popup));
  const std::vector<MenuItem> items = items_of(p->menu);
  if (i < 0 || i >= static_cast<int>(items.size())) return;
  const MenuItem &it = items[static_cast<size_t>(i)];
  if (it.flags & (kMfGrayed | kMfSeparator)) return;
  if (!(it.flags & kMfPopup)) {
    // Choosing destroys this pop-up and frees p, so nothing may touch either afterwards.
    choose(p->owner, it.item);
    return;
  }
  p->hot = i;
  win_invalidate(popup);
  win_update_window(popup);
  // Closes deeper pop-ups but keeps this one, so that the sub-menu opened below becomes level + 1.
  close_popups_after(level + 1);
  int w, h;
  const GdiRect r = popup_layout(items, &w, &h)[static_cast<size_t>(i)];
  GdiRect pr{};
  win_get_window_rect(popup, &pr);
  open_popup(p->owner, reinterpret_cast<WinMenu>(it.item), pr.right - 2, pr.top + r.top - kMenuPopupBorder,
             pr.left + 2);
}

}  // namespace

// Takes a pointer message in desktop coordinates before the windows get it; true means the menus
// used it up and it must go no further.
bool menu_pointer(WinHandle top, uint32_t message, int x, int y) {
  if (t_track.owner && !win_is_window(t_track.owner)) t_track = Tracking{};
  if (t_track.owner) {
    // The open menus hold the pointer: the deepest pop-up under it, the bar, or outside.
    for (size_t k = t_track.popups.size(); k-- > 0;) {
      GdiRect r{};
      if (win_get_window_rect(t_track.popups[k], &r) && inside(r, x, y)) {
        // Returns straight after the call, because popup_pointer may have closed the pop-ups this
        // loop walks over.
        popup_pointer(t_track.popups[k], k, message, x - r.left, y - r.top);
        return true;
      }
    }
    GdiRect bar{};
    if (bar_rect(t_track.owner, &bar) && inside(bar, x, y)) {
      bar_pointer(t_track.owner, message, x - bar.left, y - bar.top);
      return true;
    }
    if (pressed(message)) {
      close_menus();
      // The window under the pointer never saw this press, so the matching release is held back as
      // well.
      t_track.swallow_release = true;
    } else if (released(message) && t_track.command_pressed) {
      close_menus();
    }
    // While menus are open, every pointer message is taken, even moves outside them.
    return true;
  }
  if (t_track.swallow_release && released(message)) {
    t_track.swallow_release = false;
    return true;
  }
  // A new press ends the wait for a release that never came, so that its own release gets through.
  if (pressed(message)) t_track.swallow_release = false;
  GdiRect bar{};
  // With nothing open, only a window without a parent can have its bar hit.
  if (!win_get_parent(top) && bar_rect(top, &bar) && inside(bar, x, y)) {
    bar_pointer(top, message, x - bar.left, y - bar.top);
    return true;
  }
  return false;
}

// Returns true when the menus used the key. Only key-down messages act; the others are taken and
// ignored while menus are open.
bool menu_key(uint32_t message, uintptr_t vk) {
  if (t_track.owner && !win_is_window(t_track.owner)) t_track = Tracking{};
  if (!t_track.owner) return false;
  if (message != kWmKeyDown) return true;  // the open menus take the keyboard
  WinHandle owner = t_track.owner;
  const std::vector<MenuItem> bar = items_of(menu_of(owner));
  const int n_bar = static_cast<int>(bar.size());
  auto next_bar = [&](int step) {
    for (int k = 1; k <= n_bar; ++k) {
      // The second modulo brings negative values back into range: from item 0 with step -1 and
      // three items, -1 becomes 2. An empty bar never enters the loop, so there is no division by
      // zero.
      const int i = ((t_track.bar_item + step * k) % n_bar + n_bar) % n_bar;
      if (!(bar[static_cast<size_t>(i)].flags & kMfSeparator)) return i;
    }
    return t_track.bar_item;
  };
  if (vk == static_cast<uintptr_t>(kVkEscape)) {
    // Escape goes back one level from a sub-menu, and closes everything from the first pop-up.
    if (t_track.popups.size() > 1) close_popups_after(t_track.popups.size() - 1);
    else close_menus();
    return true;
  }
  if (t_track.popups.empty()) {  // a bar command held: Return chooses it
    if (vk == static_cast<uintptr_t>(kVkReturn) && t_track.bar_item >= 0 && t_track.bar_item < n_bar &&
        !(bar[static_cast<size_t>(t_track.bar_item)].flags & kMfGrayed))
      choose(owner, bar[static_cast<size_t>(t_track.bar_item)].item);
    return true;
  }
  // Keys act on the deepest pop-up.
  const size_t level = t_track.popups.size() - 1;
  WinHandle popup = t_track.popups.back();
  auto *p = static_cast<Popup *>(win_get_data(popup));
  const std::vector<MenuItem> items = items_of(p->menu);
  const int n = static_cast<int>(items.size());
  if (vk == static_cast<uintptr_t>(kVkDown) || vk == static_cast<uintptr_t>(kVkUp)) {
    const int step = vk == static_cast<uintptr_t>(kVkDown) ? 1 : -1;
    for (int k = 1; k <= n; ++k) {  // the next item, over separators
      // With no highlight, Down starts from -1 and reaches item 0, while Up starts from 0 and
      // wraps to the last: with four items, index 3. If there are only separators, the highlight
      // stays as it was.
      const int i = (((p->hot < 0 && step < 0 ? 0 : p->hot) + step * k) % n + n) % n;
      if (!(items[static_cast<size_t>(i)].flags & kMfSeparator)) {
        p->hot = i;
        break;
      }
    }
    win_invalidate(popup);
    win_update_window(popup);
  } else if (vk == static_cast<uintptr_t>(kVkReturn)) {
    activate(popup, level, p->hot);
  } else if (vk == static_cast<uintptr_t>(kVkRight)) {
    // Right enters a sub-menu when one is highlighted, otherwise it moves to the next bar item;
    // Left leaves a sub-menu, or moves to the previous bar item from the first level.
    if (p->hot >= 0 && p->hot < n && (items[static_cast<size_t>(p->hot)].flags & kMfPopup)) activate(popup, level, p->hot);
    else open_bar_item(owner, next_bar(1));
  } else if (vk == static_cast<uintptr_t>(kVkLeft)) {
    if (level > 0) close_popups_after(level);
    else open_bar_item(owner, next_bar(-1));
  } else if (vk >= 'A' && vk <= 'Z') {
    activate(popup, level, item_by_mnemonic(items, vk));
  }
  return true;
}

bool menu_tracking() { return t_track.owner && win_is_window(t_track.owner); }

// Gives the full number of open pop-ups of the calling thread even when it exceeds capacity, so a
// caller can compare the two to see whether the list was cut.
int win_open_menus(WinHandle *popups, int capacity) {
  int n = 0;
  for (WinHandle p : t_track.popups)
    if (n < capacity) popups[n++] = p;
  return static_cast<int>(t_track.popups.size());
}

int win_menu_popup_items(WinHandle popup, GdiRect *rects, int capacity) {
  auto *p = win_is_window(popup) ? static_cast<Popup *>(win_get_data(popup)) : nullptr;
  // The window's data is used as a Popup only once its handle is found among this thread's open
  // pop-ups; other windows may keep something else there.
  if (!p || std::find(t_track.popups.begin(), t_track.popups.end(), popup) == t_track.popups.end()) return 0;
  int w, h;
  const std::vector<GdiRect> r = popup_layout(items_of(p->menu), &w, &h);
  // Fills at most capacity entries, but returns the full count, separators included.
  for (size_t i = 0; i < r.size() && static_cast<int>(i) < capacity; ++i) rects[i] = r[i];
  return static_cast<int>(r.size());
}

// Rectangles are relative to the bar's top left corner and follow the item order; 0 means no menu
// or an empty one.
int win_menu_bar_items(WinHandle window, GdiRect *rects, int capacity) {
  WinMenu menu = menu_of(window);
  if (!menu) return 0;
  const std::vector<GdiRect> r = bar_layout(items_of(menu));
  for (size_t i = 0; i < r.size() && static_cast<int>(i) < capacity; ++i) rects[i] = r[i];
  return static_cast<int>(r.size());
}

WinMenu win_create_menu() { return new_menu(1); }
WinMenu win_create_popup_menu() { return new_menu(0); }


namespace {

// Adds an item before the command item `before` of the menu (not its
// pop-ups), or at the end; the bars showing the menu are painted anew.
int add_item(WinMenu menu, const uintptr_t *before, uint32_t flags, uintptr_t item, const uint16_t *text) {
  // Windows are gathered under g_lock and painted after it, as win_draw_menu_bar takes the lock
  // itself.
  std::vector<WinHandle> showing;
  {
    std::lock_guard<std::mutex> lock(g_lock);
    Menu *m = as_menu(menu);
    // A pop-up item must name a menu that exists at this moment; otherwise nothing is added.
    if (!m || ((flags & kMfPopup) && !as_menu(reinterpret_cast<WinMenu>(item)))) return 0;
    MenuItem it{flags, item, {}};
    // For bitmap items the text argument carries a bitmap handle instead of characters.
    if (flags & kMfBitmap) it.bitmap = reinterpret_cast<GdiHandle>(const_cast<uint16_t *>(text));
    else if (text && !(flags & kMfSeparator)) it.text = reinterpret_cast<const char16_t *>(text);
    auto at = m->items.end();
    if (before)
      at = std::find_if(m->items.begin(), m->items.end(), [&](const MenuItem &x) {
        // Separators and pop-ups are passed over, as their item field is no command id. If no
        // command matches, find_if gives end() and the item is appended.
        return !(x.flags & (kMfPopup | kMfSeparator)) && x.item == *before;
      });
    m->items.insert(at, it);
    for (const auto &w : g_window_menus)
      if (w.second == m) showing.push_back(w.first);
  }
  for (WinHandle w : showing) win_draw_menu_bar(w);
  return 1;
}

}  // namespace

int win_append_menu(WinMenu menu, uint32_t flags, uintptr_t item, const uint16_t *text) {
  return add_item(menu, nullptr, flags, item, text);
}

int win_insert_menu(WinMenu menu, uintptr_t before, uint32_t flags, uintptr_t item, const uint16_t *text) {
  return add_item(menu, &before, flags, item, text);
}

// Returns the former state, kMfGrayed or 0, and -1 when the menu or item is unknown. By position
// only this menu's own items are reached; by id the search goes into its sub-menus too.
int win_enable_menu_item(WinMenu menu, uintptr_t item, int enable, int by_position) {
  std::vector<WinHandle> bars;
  int was;
  {
    std::lock_guard<std::mutex> lock(g_lock);
    Menu *m = as_menu(menu);
    if (!m) return -1;
    MenuItem *it = nullptr;
    if (by_position) {
      if (item < m->items.size()) it = &m->items[item];
    } else {
      it = find_command(m, item);
    }
    if (!it) return -1;
    // The old state must be read before the flag is changed on the next line.
    was = (it->flags & kMfGrayed) ? kMfGrayed : 0;
    it->flags = enable ? (it->flags & ~kMfGrayed) : (it->flags | kMfGrayed);
    // A bar shows the change at once (pop-ups are painted when they open).
    for (const auto &w : g_window_menus)
      if (w.second == m) bars.push_back(w.first);
  }
  for (WinHandle w : bars) win_draw_menu_bar(w);
  return was;
}

int win_menu_item_count(WinMenu menu) {
  std::lock_guard<std::mutex> lock(g_lock);
  Menu *m = as_menu(menu);
  return m ? static_cast<int>(m->items.size()) : -1;
}

// Each output may be null. The text comes with its '&' marks and is cut to fit with its
// terminator: "File" with capacity 4 gives "Fil".
int win_menu_item(WinMenu menu, int position, uint32_t *flags, uintptr_t *item, uint16_t *text, int capacity) {
  std::lock_guard<std::mutex> lock(g_lock);
  Menu *m = as_menu(menu);
  if (!m || position < 0 || position >= static_cast<int>(m->items.size())) return 0;
  const MenuItem &it = m->items[static_cast<size_t>(position)];
  if (flags) *flags = it.flags;
  if (item) *item = it.item;
  if (text && capacity > 0) {
    const int n = std::min(capacity - 1, static_cast<int>(it.text.size()));
    std::copy(it.text.begin(), it.text.begin() + n, text);
    text[n] = 0;
  }
  return 1;
}

int win_destroy_menu(WinMenu menu) {
  std::vector<WinHandle> bare;  // windows left without their menu lose the bar
  {
    std::lock_guard<std::mutex> lock(g_lock);
    Menu *m = as_menu(menu);
    if (!m) return 0;
    // Sub-menus go with the menu, so their handles are dead after this call too.
    destroy_locked(m, 0, &bare);
  }
  for (WinHandle w : bare) {
    // An open menu must close before its bar disappears; the window may itself be gone already,
    // hence the check below.
    if (t_track.owner == w) close_menus();
    if (win_is_window(w)) win_set_menu_bar(w, 0);
  }
  return 1;
}

// A null menu removes the window's menu, while an unknown one is refused with 0. The menu replaced
// is not destroyed.
int win_set_menu(WinHandle window, WinMenu menu) {
  {
    std::lock_guard<std::mutex> lock(g_lock);
    Menu *m = as_menu(menu);
    if (!win_is_window(window) || (menu && !m)) return 0;
    if (m) g_window_menus[window] = m;
    else g_window_menus.erase(window);
  }
  // The open bar item is an index into the former menu, so tracking ends before the new bar is
  // shown. The bar's height is then set ahead of the drawing, which needs the bar's bitmap.
  if (t_track.owner == window) close_menus();
  win_set_menu_bar(window, menu ? kMenuBarHeight : 0);
  win_draw_menu_bar(window);
  return 1;
}

WinMenu win_get_menu(WinHandle window) {
  std::lock_guard<std::mutex> lock(g_lock);
  auto it = g_window_menus.find(window);
  if (it == g_window_menus.end()) return nullptr;
  if (!win_is_window(window)) {  // the window is gone: its menu no longer belongs to it
    g_window_menus.erase(it);
    return nullptr;
  }
  return it->second;
}

// Paints the whole bar anew into its bitmap. Returns 0 only when the window has no menu.
int win_draw_menu_bar(WinHandle window) {
  WinMenu menu = win_get_menu(window);
  if (!menu) return 0;
  GdiHandle surface = win_menu_bar_bitmap(window);
  if (!surface) return 1;  // a child or pop-up keeps a menu without a bar
  GdiHandle dc = gdi_create_surface_dc(surface);
  if (!dc) return 1;
  const std::vector<MenuItem> items = items_of(menu);
  const std::vector<GdiRect> rects = bar_layout(items);
  // The bar spans the window, over its vertical scroll bar too.
  int bar_width = 0, bar_height = 0;
  gdi_bitmap_size(surface, &bar_width, &bar_height);
  layer_fill(dc, 0, 0, bar_width, kMenuBarHeight, kColourButtonFace);
  GdiHandle old = gdi_select_object(dc, gdi_get_stock_object(kGdiSystemFont));
  gdi_set_bk_mode(dc, kGdiTransparent);
  Measure m;
  for (size_t i = 0; i < items.size(); ++i) {
    const MenuItem &it = items[i];
    const GdiRect &r = rects[i];
    if (it.flags & kMfSeparator) continue;
    const bool grey = (it.flags & kMfGrayed) != 0;
    // The pressed look comes from the calling thread's tracking state, which is why callers update
    // t_track before they draw.
    const bool open = t_track.owner == window && t_track.bar_item == static_cast<int>(i);
    if (open) layer_fill(dc, r.left, r.top, r.right, r.bottom, kColourSelection);
    const uint32_t colour = grey ? kColourGreyText : open ? kColourWindow : kColourWindowText;
    if (it.flags & kMfBitmap)
      layer_blit(dc, it.bitmap, r.left + kMenuBarItemPad, (kMenuBarHeight - bitmap_height(it.bitmap)) / 2);
    else
      draw_label(dc, r.left + kMenuBarItemPad, (kMenuBarHeight - m.line) / 2, m.under, parse_label(it.text), colour);
  }
  gdi_select_object(dc, old);
  gdi_delete_dc(dc);
  return 1;
}

// Sends a command as if picked, without opening anything. Unknown and greyed items give 0;
// otherwise the result is that of posting the message.
int win_choose_menu_command(WinHandle window, int command) {
  {
    std::lock_guard<std::mutex> lock(g_lock);
    auto w = g_window_menus.find(window);
    if (w == g_window_menus.end()) return 0;
    MenuItem *it = find_command(w->second, static_cast<uintptr_t>(command));
    if (!it || (it->flags & kMfGrayed)) return 0;
  }
  return win_post_message(window, kWmCommand, static_cast<uintptr_t>(command) & 0xFFFF, 0);
}

namespace {

// A label as the user reads it: no '&' marks, lower case ASCII.
std::u16string plain_label(const std::u16string &s) {
  // Every '&' goes, doubled ones too. That works because wanted and actual labels both pass
  // through here: "Save && E&xit" and "Save & Exit" become the same string.
  std::u16string out;
  for (char16_t c : s)
    if (c != u'&') out += (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
  return out;
}

// The first command item whose path of labels ends with the wanted parts
// (the whole path when full), searched depth first.
MenuItem *find_label(Menu *m, const std::vector<std::u16string> &want, std::vector<std::u16string> *path, int depth) {
  // The path holds the labels from the bar down to the current item. Each call removes what it
  // added, also when it has found something, so the caller gets the path back unchanged.
  if (!m || depth > 16) return nullptr;
  for (MenuItem &it : m->items) {
    if (it.flags & kMfSeparator) continue;
    path->push_back(plain_label(it.text));
    MenuItem *found = nullptr;
    if (it.flags & kMfPopup) {
      found = find_label(as_menu(reinterpret_cast<WinMenu>(it.item)), want, path, depth + 1);
    } else if (path->size() >= want.size() && std::equal(want.begin(), want.end(), path->end() - want.size())) {
      // Only the end of the path has to match: "Open" alone finds File/Open, and "File/Open" picks
      // it out from an Open in another menu. Pop-up items are searched but never returned.
      found = &it;
    }
    path->pop_back();
    if (found) return found;
  }
  return nullptr;
}

}  // namespace

int win_choose_menu_label(WinHandle window, const char *label) {
  if (!label) return 0;
  uint16_t wide[512];
  win_utf8_to_utf16(label, wide, 512);
  // There is one part to begin with and one more for each '/', so want is never empty.
  std::vector<std::u16string> want(1);
  for (const uint16_t *p = wide; *p; ++p) {
    if (*p == '/') want.emplace_back();
    else want.back() += static_cast<char16_t>(*p);
  }
  for (std::u16string &w : want) w = plain_label(w);
  int command = -1;
  {
    std::lock_guard<std::mutex> lock(g_lock);
    auto w = g_window_menus.find(window);
    if (w == g_window_menus.end()) return 0;
    std::vector<std::u16string> path;
    MenuItem *it = find_label(w->second, want, &path, 0);
    // The first match decides: if it is greyed, no later item with the same label is tried.
    if (!it || (it->flags & kMfGrayed)) return 0;
    // The id is copied out because the item pointer holds only under g_lock, which is released
    // before posting.
    command = static_cast<int>(it->item);
  }
  return win_post_message(window, kWmCommand, static_cast<uintptr_t>(command) & 0xFFFF, 0);
}
