// Handles, objects and drawing contexts of the platform layer, and the
// dispatch of every drawing call on the kind of the context.
#include "platform/gdi.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <mutex>
#include <unordered_set>
#include <vector>

#include "platform/gdi_internal.h"

namespace {

// Marks nodes in use. unlink clears it, and stock slots that hold no object keep 0, which is how
// is_stock tells them apart.
constexpr uint32_t kMagic = 0x4B474449u;
constexpr int kStockCount = 20;

// Guards the registry, the objects, the contexts and the spare buffers. It is not recursive, so
// code that holds it must not call the public functions that lock it.
std::mutex g_lock;
GdiNode *g_live = nullptr;  // created objects, contexts and metafile handles
GdiObject g_stock[kStockCount];
bool g_stock_ready = false;
// The 1 x 1 bitmap every fresh memory context holds (shared by all of them).
uint32_t g_stock_pixel = 0;
GdiBitmap g_stock_bitmap{};

// Pixel buffers of deleted bitmaps kept for the next bitmaps of the same
// size: a program that opens window after window of one size (a plot per
// window) gets its surfaces back without fresh pages to fault in and return.
// A few large buffers only; smaller ones go back to the allocator at once.
// The spares never add to what the program holds in bitmaps: a resize keeps
// nothing (the bitmap lives on at its new size), and the first large bitmap
// of a size no spare has lets them all go before it is made.
struct SparePixels {
  // Null marks an empty slot. The count is in pixels, not bytes.
  uint32_t *pixels;
  size_t count;
};
constexpr int kSpareSlots = 2;  // a window's surface and its backing
constexpr size_t kSpareMinimum = size_t{1} << 16;  // pixels
SparePixels g_spare[kSpareSlots];

// A buffer of count pixels, all 0 when zero is set; null without memory.
uint32_t *take_pixels(size_t count, bool zero) {
  for (SparePixels &s : g_spare) {
    // Only the pixel count has to match, not the shape: a spare of 400 x 300 also serves a bitmap
    // of 300 x 400.
    if (s.pixels && s.count == count) {
      uint32_t *p = s.pixels;
      s.pixels = nullptr;
      // A reused buffer still shows its old picture. When zero is not set the contents are
      // undefined, and the caller has to write every pixel.
      if (zero) std::memset(p, 0, count * sizeof(uint32_t));
      return p;
    }
  }
  if (count >= kSpareMinimum)
    for (SparePixels &s : g_spare) {
      std::free(s.pixels);
      s.pixels = nullptr;
    }
  return static_cast<uint32_t *>(zero ? std::calloc(count, sizeof(uint32_t)) : std::malloc(count * sizeof(uint32_t)));
}

// Keeps a large buffer of a deleted bitmap (keep) in place of the oldest
// spare; frees the others.
void give_pixels(uint32_t *pixels, size_t count, bool keep) {
  if (!pixels) return;
  if (count < kSpareMinimum || !keep) {
    std::free(pixels);
    return;
  }
  // The last slot is freed and the others move down one. After deleting large bitmaps A, B and C
  // in turn, C and B are kept.
  std::free(g_spare[kSpareSlots - 1].pixels);
  for (int i = kSpareSlots - 1; i > 0; --i) g_spare[i] = g_spare[i - 1];
  g_spare[0] = SparePixels{pixels, count};
}

// ---- Handle registry ------------------------------------------------------------

// The live handles also in a hash set, so that checking a handle costs the
// same with thousands of window surfaces; without memory for the set the
// list is searched.
// (Never destroyed: handles may still be checked while the process ends.)
std::unordered_set<const void *> &g_live_set = *new std::unordered_set<const void *>;
// Once an insertion has failed the set lacks a live handle, so it is not consulted again and
// lookups walk the list.
bool g_live_set_failed = false;

// The live contexts also in a list of their own: deleting an object looks
// at every context, and there are few of them beside thousands of bitmaps.
// Without memory for the list the registry is walked.
std::vector<GdiNode *> &g_live_dcs = *new std::vector<GdiNode *>;
bool g_live_dcs_failed = false;

bool is_dc_type(int type);

// The linked list is the registry that cannot fail, since its links lie inside the nodes. The set
// and the context list only speed up lookups; when either runs out of memory the exception stops
// here and its flag sends later searches to the list.
void link(GdiNode *n, int type) {
  if (is_dc_type(type) && !g_live_dcs_failed) {
    try {
      g_live_dcs.push_back(n);
    } catch (...) {
      g_live_dcs_failed = true;
    }
  }
  n->magic = kMagic;
  n->type = type;
  n->prev = nullptr;
  n->next = g_live;
  if (g_live) g_live->prev = n;
  g_live = n;
  try {
    if (!g_live_set_failed) g_live_set.insert(n);
  } catch (...) {
    g_live_set_failed = true;
  }
}

// Only takes the node out of the registry; the caller frees the memory afterwards. The type must
// still be intact, because it decides whether the context list is searched.
void unlink(GdiNode *n) {
  if (n->prev) n->prev->next = n->next;
  else g_live = n->next;
  if (n->next) n->next->prev = n->prev;
  n->magic = 0;
  g_live_set.erase(n);
  if (is_dc_type(n->type) && !g_live_dcs_failed) {
    // The last entry fills the gap, as the order of this list carries no meaning.
    auto it = std::find(g_live_dcs.begin(), g_live_dcs.end(), n);
    if (it != g_live_dcs.end()) {
      *it = g_live_dcs.back();
      g_live_dcs.pop_back();
    }
  }
}

// Calls f with each live context until it returns true; true when one did.
template <typename F>
bool any_dc(F f) {
  // f must not create or free contexts, which would change the list during the walk. The casts
  // here and in the as_ helpers depend on the node being the first member of each handle
  // structure.
  if (!g_live_dcs_failed) {
    for (GdiNode *n : g_live_dcs)
      if (f(reinterpret_cast<GdiDc *>(n))) return true;
    return false;
  }
  for (GdiNode *n = g_live; n; n = n->next)
    if (is_dc_type(n->type) && f(reinterpret_cast<GdiDc *>(n))) return true;
  return false;
}

bool is_stock(const void *h) {
  const auto *p = static_cast<const GdiObject *>(h);
  // An address inside the table is not enough: indices without an object have no magic and are
  // rejected.
  return p >= g_stock && p < g_stock + kStockCount && g_stock_ready && p->node.magic == kMagic;
}

// A live handle of this layer, found by walking the registry so that a stale
// pointer is never dereferenced.
GdiNode *find_live(const void *h) {
  if (!h) return nullptr;
  // Stock objects are not linked into the registry, so they are recognised by their address before
  // it is consulted.
  if (h == &g_stock_bitmap && g_stock_ready) return &g_stock_bitmap.node;
  if (is_stock(h)) return const_cast<GdiNode *>(&static_cast<const GdiObject *>(h)->node);
  if (!g_live_set_failed)
    return g_live_set.count(h) ? static_cast<GdiNode *>(const_cast<void *>(h)) : nullptr;
  for (GdiNode *n = g_live; n; n = n->next)
    if (n == h) return n;
  return nullptr;
}

// Runs once, under g_lock. Functions that hand out stock objects or put them into a context call
// it first.
void init_stock() {
  if (g_stock_ready) return;
  for (int i = 0; i < kStockCount; ++i) {
    GdiObject &o = g_stock[i];
    o = GdiObject{};
    o.stock_index = i;
    // All slots start out invalid, and only those filled in below become usable handles. The
    // non-negative stock_index separates them from created objects, which carry -1.
    o.node.magic = 0;
  }
  auto brush = [](int i, uint32_t style, uint32_t colour) {
    g_stock[i].node.magic = kMagic;
    g_stock[i].node.type = kGdiObjBrush;
    g_stock[i].brush_style = style;
    g_stock[i].brush_colour = colour;
  };
  auto pen = [](int i, uint32_t style, uint32_t colour) {
    g_stock[i].node.magic = kMagic;
    g_stock[i].node.type = kGdiObjPen;
    g_stock[i].pen_style = style;
    g_stock[i].pen_width = 0;
    g_stock[i].pen_colour = colour;
  };
  brush(kGdiWhiteBrush, kGdiBsSolid, 0xFFFFFF);
  brush(1, kGdiBsSolid, 0xC0C0C0);
  brush(2, kGdiBsSolid, 0x808080);
  brush(3, kGdiBsSolid, 0x404040);
  brush(kGdiBlackBrush, kGdiBsSolid, 0);
  brush(kGdiNullBrush, kGdiBsNull, 0);
  pen(kGdiWhitePen, kGdiPsSolid, 0xFFFFFF);
  pen(kGdiBlackPen, kGdiPsSolid, 0);
  pen(kGdiNullPen, kGdiPsNull, 0);
  GdiObject &f = g_stock[kGdiSystemFont];
  f.node.magic = kMagic;
  f.node.type = kGdiObjFont;
  f.font.height = 16;
  f.font.weight = kGdiFwBold;
  std::snprintf(f.font.face_name, sizeof f.font.face_name, "%s", "System");
  // This takes the font lock while g_lock is held. The order has to stay that way round; the font
  // code does not call back into this file.
  font_resolve(f.font.face_name, f.font.height, f.font.weight, 0, &f.resolved);
  g_stock_bitmap.node.magic = kMagic;
  g_stock_bitmap.node.type = kGdiObjBitmap;
  g_stock_bitmap.width = g_stock_bitmap.height = 1;
  g_stock_bitmap.pixels = &g_stock_pixel;
  // Exempts the bitmap from selection counting, so any number of memory contexts can hold it at
  // once, and from deletion.
  g_stock_bitmap.stock = 1;
  g_stock_ready = true;
}

// Bitmaps, contexts and metafile handles are refused because they have other structures behind the
// same node.
GdiObject *as_object(GdiHandle h) {
  GdiNode *n = find_live(h);
  if (!n || (n->type != kGdiObjPen && n->type != kGdiObjBrush && n->type != kGdiObjFont)) return nullptr;
  return reinterpret_cast<GdiObject *>(n);
}

bool is_dc_type(int type) {
  return type == kGdiObjMetaDc || type == kGdiObjEnhMetaDc || type == kGdiObjDc || type == kGdiObjMemDc;
}

GdiDc *as_dc(GdiHandle h) {
  GdiNode *n = find_live(h);
  if (!n || !is_dc_type(n->type)) return nullptr;
  return reinterpret_cast<GdiDc *>(n);
}

bool is_metafile(const GdiDc *dc) { return dc->kind == kGdiDcWindowsMetafile || dc->kind == kGdiDcEnhancedMetafile; }

GdiBitmap *as_bitmap(GdiHandle h) {
  GdiNode *n = find_live(h);
  if (!n || n->type != kGdiObjBitmap) return nullptr;
  return reinterpret_cast<GdiBitmap *>(n);
}

// ---- Objects ----------------------------------------------------------------------

GdiObject *new_object(int type) {
  auto *o = static_cast<GdiObject *>(std::calloc(1, sizeof(GdiObject)));
  if (!o) return nullptr;
  // Zero would be a valid stock index, so a created object needs -1.
  o->stock_index = -1;
  link(&o->node, type);
  return o;
}

// Objects whose deletion waits until no saved context state refers to them.
struct PendingDelete {
  GdiObject *object;
};
// A pending object stays in the registry, so its handle remains valid until reap_pending destroys
// it.
PendingDelete *g_pending = nullptr;
int g_pending_count = 0, g_pending_capacity = 0;

bool state_refers(const GdiDcState &s, const GdiObject *o) { return s.pen == o || s.brush == o || s.font == o; }

// Looks only at the current states. States stacked by gdi_save_dc are searched by saved_anywhere,
// because the two cases lead to different results when an object is deleted.
bool selected_anywhere(const GdiObject *o) {
  return any_dc([o](GdiDc *dc) { return state_refers(dc->st, o); });
}

bool saved_anywhere(const GdiObject *o) {
  return any_dc([o](GdiDc *dc) {
    for (int i = 0; i < dc->saved_count; ++i)
      if (state_refers(dc->saved[i], o)) return true;
    return false;
  });
}

// Records the deletion in every metafile that holds the object, then frees it.
void destroy_object(GdiObject *o) {
  // The callback returns false throughout, so any_dc visits all contexts instead of stopping at
  // the first. Clearing the slot lets record_object use it again for a later object.
  any_dc([o](GdiDc *dc) {
    if (dc->node.type != kGdiObjMetaDc && dc->node.type != kGdiObjEnhMetaDc) return false;
    for (int s = 0; s < dc->slots_high && s < dc->slot_capacity; ++s) {
      if (dc->slots[s] != o) continue;
      mf_delete_object(dc, s);
      dc->slots[s] = nullptr;
    }
    return false;
  });
  // The metafile records come first because they need the object's slot; the node leaves the
  // registry before its memory is freed.
  unlink(&o->node);
  std::free(o);
}

bool is_pending(const GdiObject *o) {
  for (int i = 0; i < g_pending_count; ++i)
    if (g_pending[i].object == o) return true;
  return false;
}

// Deletes the pending objects that nothing refers to any more.
void reap_pending() {
  for (int i = 0; i < g_pending_count;) {
    GdiObject *o = g_pending[i].object;
    if (!selected_anywhere(o) && !saved_anywhere(o)) {
      // The last entry moves into position i, so i is not advanced and that entry is examined
      // next. Removing the entry before destroying the object keeps a dangling pointer out of the
      // array.
      g_pending[i] = g_pending[--g_pending_count];
      destroy_object(o);
    } else {
      ++i;
    }
  }
}

// ---- Contexts ---------------------------------------------------------------------

GdiDcState default_state() {
  // The zeroed fields matter too: no clip, the origin at (0, 0) and the current position at (0,
  // 0).
  GdiDcState s{};
  s.pen = &g_stock[kGdiBlackPen];
  s.brush = &g_stock[kGdiWhiteBrush];
  s.font = &g_stock[kGdiSystemFont];
  s.text_colour = 0;
  s.bk_mode = kGdiOpaque;
  s.text_align = kGdiTaLeft | kGdiTaTop;
  s.map_mode = kGdiMmText;
  // With an extent of 1 x 1, switching to anisotropic mode leaves coordinates unscaled until an
  // extent is set.
  s.window_ext = GdiPoint{1, 1};
  s.rop2 = kGdiR2CopyPen;
  return s;
}

// Makes metafile contexts only; raster contexts come from new_raster_dc. The file is opened first,
// so a path that cannot be written fails before anything is allocated.
GdiDc *new_dc(int kind, const char *file_name) {
  if (!file_name || !*file_name) return nullptr;
  FILE *f = std::fopen(file_name, "wb");
  if (!f) return nullptr;
  auto *dc = static_cast<GdiDc *>(std::calloc(1, sizeof(GdiDc)));
  GdiObject **slots = static_cast<GdiObject **>(std::calloc(16, sizeof(GdiObject *)));
  if (!dc || !slots) {
    std::free(dc);
    std::free(slots);
    std::fclose(f);
    // Opening has already created or emptied the file, so it is removed when no context will write
    // to it.
    std::remove(file_name);
    return nullptr;
  }
  dc->kind = kind;
  dc->file = f;
  dc->st = default_state();
  dc->slots = slots;
  dc->slot_capacity = 16;
  // Slot 0 of an enhanced metafile's handle table is the metafile itself.
  dc->slots_high = kind == kGdiDcEnhancedMetafile ? 1 : 0;
  link(&dc->node, kind == kGdiDcWindowsMetafile ? kGdiObjMetaDc : kGdiObjEnhMetaDc);
  return dc;
}

// Frees a context; its file is closed by the caller.
void free_dc(GdiDc *dc) {
  // Only memory contexts count as a selection. A window context refers to its bitmap without
  // raising the count, so there is nothing to take back.
  if (dc->kind == kGdiDcMemory && dc->bitmap && !dc->bitmap->stock) dc->bitmap->selected--;
  // The context must leave the registry before reap_pending runs. Its references then no longer
  // hold objects back, and destroy_object does not try to record deletions in a metafile that is
  // already closed.
  unlink(&dc->node);
  std::free(dc->slots);
  std::free(dc->saved);
  std::free(dc);
  reap_pending();
}

int slot_of(const GdiDc *dc, const GdiObject *o) {
  for (int s = 0; s < dc->slots_high && s < dc->slot_capacity; ++s)
    if (dc->slots[s] == o) return s;
  return -1;
}

// The slot of an object in the metafile's table, recording its creation on
// first use; -1 for a stock object of an enhanced metafile (referred to by
// its stock number), -2 on failure.
int record_object(GdiDc *dc, GdiObject *o) {
  // A Windows metafile has no such numbers here: a stock object gets a slot and a creation record
  // like any other.
  if (o->stock_index >= 0 && dc->kind == kGdiDcEnhancedMetafile) return -1;
  int s = slot_of(dc, o);
  if (s >= 0) return s;
  int base = dc->kind == kGdiDcEnhancedMetafile ? 1 : 0;
  // Takes the lowest free slot. With slots 0, 1 and 2 in use and 1 deleted, the next object gets
  // 1. In an enhanced metafile the search starts at 1.
  for (s = base; s < dc->slot_capacity; ++s)
    if (!dc->slots[s]) break;
  if (s >= dc->slot_capacity) {
    // Doubling from 16 ends at a capacity of 65536.
    if (dc->slot_capacity >= 65535) return -2;
    int cap = dc->slot_capacity * 2;
    auto *grown = static_cast<GdiObject **>(std::realloc(dc->slots, cap * sizeof(GdiObject *)));
    if (!grown) {
      dc->failed = 1;
      return -2;
    }
    // realloc leaves the added part undefined, while null is what marks a free slot.
    for (int i = dc->slot_capacity; i < cap; ++i) grown[i] = nullptr;
    dc->slots = grown;
    dc->slot_capacity = cap;
  }
  dc->slots[s] = o;
  // One past the highest slot ever used; it does not shrink on deletion, so searches may meet null
  // entries below it.
  if (s + 1 > dc->slots_high) dc->slots_high = s + 1;
  mf_create_object(dc, o, s);
  return s;
}

// ---- Coordinates and bounds ----------------------------------------------------------

// Device point of a logical point (the viewport is the identity).
void to_device(const GdiDc *dc, double x, double y, double *dx, double *dy) {
  // The origin is subtracted before scaling. In anisotropic mode with origin 100 and extent 1000,
  // x = 600 becomes 0.5. A negative extent mirrors the axis. The arithmetic is in double, so
  // extreme integers do not overflow.
  x -= dc->st.window_org.x;
  y -= dc->st.window_org.y;
  if (dc->st.map_mode == kGdiMmAnisotropic) {
    if (dc->st.window_ext.x != 0) x /= dc->st.window_ext.x;
    if (dc->st.window_ext.y != 0) y /= dc->st.window_ext.y;
  }
  *dx = x;
  *dy = y;
}

// The extent may be negative for a mirrored axis, but a pen width must stay positive.
double device_scale_x(const GdiDc *dc) {
  if (dc->st.map_mode == kGdiMmAnisotropic && dc->st.window_ext.x != 0) return 1.0 / std::abs(dc->st.window_ext.x);
  return 1.0;
}

// Rounds down. The limits are tested first because converting a double outside the int32 range is
// undefined.
int32_t clamp32(double v) {
  if (v > 2147483647.0) return 2147483647;
  if (v < -2147483648.0) return static_cast<int32_t>(-2147483647 - 1);
  return static_cast<int32_t>(std::floor(v));
}

// Collects points in fractional device units and rounds outwards only at the end: x from 0.2 to
// 3.1 gives 0 to 4. Without any point, rect returns a right edge left of the left edge, which
// include_bounds takes as empty.
struct BoxBuilder {
  double x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  bool any = false;
  void add(double x, double y) {
    if (!any) {
      x0 = x1 = x;
      y0 = y1 = y;
      any = true;
      return;
    }
    if (x < x0) x0 = x;
    if (x > x1) x1 = x;
    if (y < y0) y0 = y;
    if (y > y1) y1 = y;
  }
  void grow(double d) {
    x0 -= d;
    y0 -= d;
    x1 += d;
    y1 += d;
  }
  GdiRect rect() const {
    if (!any) return GdiRect{0, 0, -1, -1};
    return GdiRect{clamp32(x0), clamp32(y0), clamp32(std::ceil(x1)), clamp32(std::ceil(y1))};
  }
};

// Adds an inclusive device rectangle, cut to the clip, to the bounds.
void include_bounds(GdiDc *dc, GdiRect r) {
  // The rectangle arrives by value, so cutting it to the clip here does not alter the box the
  // caller writes into its record.
  if (r.right < r.left || r.bottom < r.top) return;
  if (dc->st.clip_on) {
    const GdiRect &c = dc->st.clip;
    if (r.left < c.left) r.left = c.left;
    if (r.top < c.top) r.top = c.top;
    if (r.right > c.right) r.right = c.right;
    if (r.bottom > c.bottom) r.bottom = c.bottom;
    if (r.right < r.left || r.bottom < r.top) return;
  }
  // The first rectangle replaces the zeroed bounds; merging with them would stretch the result to
  // the origin.
  if (!dc->have_bounds) {
    dc->bounds = r;
    dc->have_bounds = 1;
    return;
  }
  GdiRect &b = dc->bounds;
  if (r.left < b.left) b.left = r.left;
  if (r.top < b.top) b.top = r.top;
  if (r.right > b.right) b.right = r.right;
  if (r.bottom > b.bottom) b.bottom = r.bottom;
}

// Half the width of the selected pen in device units (0 for cosmetic pens).
double pen_half_width(const GdiDc *dc) {
  const GdiObject *p = dc->st.pen;
  // The low four bits hold the line style; the higher bits of an extended pen carry its type, caps
  // and joins.
  if ((p->pen_style & 0xF) == kGdiPsNull) return 0.0;
  if (p->pen_width <= 1) return 0.0;
  // Uses the horizontal scale for both directions. A pen of width 5 in text mode gives 2.5.
  return p->pen_width * device_scale_x(dc) / 2.0;
}

bool pen_is_null(const GdiDc *dc) { return (dc->st.pen->pen_style & 0xF) == kGdiPsNull; }

void add_logical(const GdiDc *dc, BoxBuilder &box, double x, double y) {
  double dx, dy;
  to_device(dc, x, y, &dx, &dy);
  box.add(dx, dy);
}

// ---- Text helpers ------------------------------------------------------------------------

// Windows-1252 bytes 0x80..0x9F as Unicode.
const uint16_t kCp1252High[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                  0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

// Byte 0x80 becomes 0x20AC. The bytes without a character, such as 0x81, map to themselves, and
// all others equal their Latin-1 code.
uint32_t cp1252_to_unicode(uint8_t b) { return b >= 0x80 && b <= 0x9F ? kCp1252High[b - 0x80] : b; }

// The reverse of the table above: 0x20AC gives 0x80. Codes 0x80 to 0x9F are not passed through
// directly but have to be found in the table.
uint8_t unicode_to_cp1252(uint32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<uint8_t>(c);
  for (int i = 0; i < 32; ++i)
    if (kCp1252High[i] == c) return static_cast<uint8_t>(0x80 + i);
  return '?';
}

// Records a text line given as code points, with the units the metafile
// stores (UTF-16 units for wide EMF text, bytes otherwise).
int record_text(GdiDc *dc, int x, int y, const uint32_t *codes, const int *unit_of_code, int ncodes,
                const uint16_t *units, const uint8_t *bytes, int nunits) {
  // Raster contexts need only the code points; units, bytes and unit_of_code serve the metafile
  // record.
  if (!is_metafile(dc)) {
    rs_text(dc, x, y, codes, ncodes);
    return 1;
  }
  const GdiObject *font = dc->st.font;
  // At least one element is requested, since calloc of 0 may return null and would look like a
  // failure. Units that start no character, such as the second half of a surrogate pair, keep an
  // advance of 0.
  int32_t *dx = static_cast<int32_t *>(std::calloc(nunits > 0 ? nunits : 1, sizeof(int32_t)));
  if (!dx) {
    dc->failed = 1;
    return 0;
  }
  // Rounded cumulative positions keep the line length exact.
  double pos = 0.0;
  long placed = 0;
  for (int i = 0; i < ncodes; ++i) {
    pos += font_advance(&font->resolved, codes[i]);
    // Three advances of 7.4 reach 7.4, 14.8 and 22.2, rounded 7, 15 and 22, so dx holds 7, 8 and
    // 7. Rounding each advance alone would give 21.
    long now = std::lround(pos);
    int u = unit_of_code[i];
    if (u >= 0 && u < nunits) dx[u] += static_cast<int32_t>(now - placed);
    placed = now;
  }
  // The text box from the alignment, the font's escapement and its metrics.
  const double width = pos;
  const uint32_t align = dc->st.text_align;
  // In GDI the centre value contains the bit for right, and the baseline value below contains the
  // bit for bottom. Both are therefore compared in full before the single bits are tested.
  double u0 = (align & kGdiTaCenter) == kGdiTaCenter ? -width / 2 : (align & kGdiTaRight) ? -width : 0.0;
  const double ascent = font->resolved.ascent, descent = font->resolved.descent;
  // The height of the reference point relative to the baseline, upwards positive: 0 on the
  // baseline, the ascent for top alignment.
  double vref = (align & kGdiTaBaseline) == kGdiTaBaseline ? 0.0 : (align & kGdiTaBottom) ? -descent : ascent;
  // Escapement counts tenths of a degree: 900 gives a quarter turn, pi / 2.
  const double a = font->font.escapement * 3.14159265358979323846 / 1800.0;
  const double c = std::cos(a), s = std::sin(a);
  BoxBuilder box;
  // All four corners are turned about the reference point, because any of them can be the extreme
  // one in rotated text.
  for (double u : {u0, u0 + width}) {
    for (double v : {-descent - vref, ascent - vref}) {
      // Along the text is (cos, -sin) on a page whose y grows downwards.
      add_logical(dc, box, x + u * c - v * s, y - u * s - v * c);
    }
  }
  GdiRect device = box.rect();
  // Empty text is still recorded but does not extend the bounds.
  if (ncodes > 0) include_bounds(dc, device);
  mf_text_out(dc, x, y, units, bytes, nunits, dx, device);
  std::free(dx);
  return dc->failed ? 0 : 1;
}

// mf_end needs the context and its open file, so it comes before fclose and free_dc. The context
// is gone even when the result is null. The returned handle is a bare registry entry and holds no
// contents of the file.
GdiHandle close_dc(GdiHandle h, int kind) {
  GdiDc *dc = as_dc(h);
  if (!dc || dc->kind != kind) return nullptr;
  mf_end(dc);
  // Buffered data may be written only on closing, so an error here means an incomplete file and
  // counts as a failure.
  if (std::fclose(dc->file) != 0) dc->failed = 1;
  dc->file = nullptr;
  // Copied now because free_dc releases the context.
  bool ok = !dc->failed;
  free_dc(dc);
  if (!ok) return nullptr;
  auto *mf = static_cast<GdiMetafile *>(std::calloc(1, sizeof(GdiMetafile)));
  if (!mf) return nullptr;
  link(&mf->node, kind == kGdiDcWindowsMetafile ? kGdiObjMetafile : kGdiObjEnhMetafile);
  return mf;
}

// Checks the type, so one kind of metafile handle cannot be deleted through the call for the
// other. The file on disk is kept.
int delete_metafile(GdiHandle h, int type) {
  GdiNode *n = find_live(h);
  if (!n || n->type != type) return 0;
  unlink(n);
  std::free(n);
  return 1;
}

}  // namespace

// ---- Metafile contexts ------------------------------------------------------------------

GdiHandle gdi_create_metafile(const char *file_name) {
  std::lock_guard<std::mutex> lock(g_lock);
  init_stock();
  GdiDc *dc = new_dc(kGdiDcWindowsMetafile, file_name);
  if (!dc) return nullptr;
  mf_begin(dc);
  return dc;
}

GdiHandle gdi_create_enh_metafile(GdiHandle, const char *file_name, const GdiRect *frame,
                                  const char *description) {
  std::lock_guard<std::mutex> lock(g_lock);
  init_stock();
  GdiDc *dc = new_dc(kGdiDcEnhancedMetafile, file_name);
  if (!dc) return nullptr;
  // A copy is taken, so the caller's rectangle need not outlive this call. Without one,
  // frame_given stays 0.
  if (frame) {
    dc->frame_given = 1;
    dc->frame = *frame;
  }
  if (description) {
    // Up to and including the double terminator.
    const int cap = static_cast<int>(sizeof dc->description / sizeof dc->description[0]);
    int n = 0;
    while (n < cap) {
      // The text is two strings followed by an extra zero, so a single zero does not end the copy.
      // "App\0Title\0\0" stores 11 units. The caller has to supply the double terminator, as
      // reading goes on until it is found or the field is full.
      uint8_t ch = static_cast<uint8_t>(description[n]);
      dc->description[n++] = static_cast<uint16_t>(cp1252_to_unicode(ch));
      if (ch == 0 && n >= 2 && dc->description[n - 2] == 0) break;
    }
    // A full field may have cut the text, so its last two units are made the terminator.
    if (n == cap) dc->description[cap - 2] = dc->description[cap - 1] = 0;
    dc->description_length = n;
  }
  mf_begin(dc);
  return dc;
}

GdiHandle gdi_close_metafile(GdiHandle dc) {
  std::lock_guard<std::mutex> lock(g_lock);
  return close_dc(dc, kGdiDcWindowsMetafile);
}

GdiHandle gdi_close_enh_metafile(GdiHandle dc) {
  std::lock_guard<std::mutex> lock(g_lock);
  return close_dc(dc, kGdiDcEnhancedMetafile);
}

int gdi_delete_metafile(GdiHandle metafile) {
  std::lock_guard<std::mutex> lock(g_lock);
  return delete_metafile(metafile, kGdiObjMetafile);
}

int gdi_delete_enh_metafile(GdiHandle metafile) {
  std::lock_guard<std::mutex> lock(g_lock);
  return delete_metafile(metafile, kGdiObjEnhMetafile);
}

int gdi_dc_kind(GdiHandle h) {
  std::lock_guard<std::mutex> lock(g_lock);
  GdiDc *dc = as_dc(h);
  return dc ? dc->kind : kGdiDcInvalid;
}

int gdi_get_object_type(GdiHandle h) {
  std::lock_guard<std::mutex> lock(g_lock);
  GdiNode *n = find_live(h);
  return n ? n->type : 0;
}

// ---- Context state ---------------------------------------------------------------------------

int gdi_set_map_mode(GdiHandle h, int mode) {
  std::lock_guard<std::mutex> lock(g_lock);
  GdiDc *dc = as_dc(h);
  if (!dc || mode < 1 || mode > 8) return 0;
  int previous = dc->st.map_mode;
  dc->st.map_mode = mode;
  if (is_metafile(dc)) mf_set_map_mode(dc, mode);
  return previous;
}

int gdi_set_window_org(GdiHandle h, int x, int y) {
  std::lock_guard<std::mutex> lock(g_lock);
  GdiDc *dc = as_dc(h);
  if (!dc) return 0;
  dc->st.window_org = GdiPoint{x, y};
  if (is_metafile(dc)) mf_set_window_org(dc, x, y);
  return 1;
}

int gdi_set_window_ext(GdiHandle h, int x, int y) {
  std::lock_guard<std::mutex> lock(g_lock);
  GdiDc *dc = as_dc(h);
  // An extent is a divisor in to_device, so zero is refused. The value is stored in any mode and
  // takes effect once the mode is anisotropic.
  if (!dc || x == 0 || y == 0) return 0;
  dc->st.window_ext = GdiPoint{x, y};
  if (is_metafile(dc)) mf_set_window_ext(dc, x, y);
  return 1;
}

int gdi_save_dc(GdiHandle h) {
  std::lock_guard<std::mutex> lock(g_lock);
  GdiDc *dc = as_dc(h);
  if (!dc) return 0;
  if (dc->saved_count == dc->saved_capacity) {
    int cap = dc->saved_capacity ? dc->saved_capacity * 2 : 4;
    auto *grown = static_cast<GdiDcState *>(std::realloc(dc->saved, cap * sizeof(GdiDcState)));
    // A failed realloc leaves the old array and its states as they were.
    if (!grown) return 0;
    dc->saved = grown;
    dc->saved_capacity = cap;
  }
  // The copy carries pointers to the pen, brush and font. These are the references saved_anywhere
  // looks for before an object may be freed.
  dc->saved[dc->saved_count++] = dc->st;
  if (is_metafile(dc)) mf_save_dc(dc);
  // The count after pushing is the level of this state, and gdi_restore_dc accepts it as a
  // positive argument.
  return dc->saved_count;
}

int gdi_restore_dc(GdiHandle h, int saved) {
  std::lock_guard<std::mutex> lock(g_lock);
  GdiDc *dc = as_dc(h);
  if (!dc || saved == 0) return 0;
  // Negative values count back from the latest state. With three states saved, -1 means level 3
  // and -3 means level 1; restoring level 1 is recorded as -(3 - 1 + 1) = -3.
  int level = saved < 0 ? dc->saved_count + 1 + saved : saved;
  if (level < 1 || level > dc->saved_count) return 0;
  // Recorded relative to the latest state, the form every player knows.
  if (is_metafile(dc)) mf_restore_dc(dc, -(dc->saved_count - level + 1));
  dc->st = dc->saved[level - 1];
  // The restored state is used up together with all those saved after it.
  dc->saved_count = level - 1;
  // The dropped states may have held the last references to objects waiting for deletion.
  reap_pending();
  return 1;
}

int gdi_intersect_clip_rect(GdiHandle h, int left, int top, int right, int bottom) {
  std::lock_guard<std::mutex> lock(g_lock);
  GdiDc *dc = as_dc(h);
  if (!dc) return kGdiRegionError;
  double x0, y0, x1, y1;
  to_device(dc, left, top, &x0, &y0);
  to_device(dc, right, bottom, &x1, &y1);
  // The corners are ordered first, as a negative extent swaps them. The clip is kept inclusive
  // while the arguments exclude right and bottom, hence the - 1: 10 to 20 covers pixels 10 to 19.
  GdiRect r{clamp32(std::min(x0, x1)), clamp32(std::min(y0, y1)), clamp32(std::ceil(std::max(x0, x1))) - 1,
            clamp32(std::ceil(std::max(y0, y1))) - 1};
  if (dc->st.clip_on) {
    const GdiRect &c = dc->st.clip;
    // The clip can only shrink here. An empty result has right below left and is stored all the
    // same, so that later drawing is clipped away.
    r.left = std::max(r.left, c.left);
    r.top = std::max(r.top, c.top);
    r.right = std::min(r.right, c.right);
    r.bottom = std::min(r.bottom, c.bottom);
  }
  dc->st.clip = r;
  dc->st.clip_on = 1;
  // The record gets the logical rectangle as it was passed, not the device rectangle or the
  // intersection.
  if (is_metafile(dc)) mf_intersect_clip_rect(dc, GdiRect{left, top, right, bottom});
  return r.right < r.left || r.bottom < r.top ? kGdiNullRegion : kGdiSimpleRegion;
}

uint32_t gdi_set_text_colour(GdiHandle h, uint32_t colour) {
  std::lock_guard<std::mutex> lock(g_lock);
  GdiDc *dc = as_dc(h);
  if (!dc) return kGdiInvalidColour;
  uint32_t previous = dc->st.text_colour;
  dc->st.text_colour = colour;
  if (is_metafile(dc)) mf_set_text_colour(dc, colour);
  return previous;
}

uint32_t gdi_get_text_colour(GdiHandle h) {
  std::lock_guard<std::mutex> lock(g_lock);
  GdiDc *dc = as_dc(h);
  return dc ? dc->st.text_colour : kGdiInvalidColour;
}

int gdi_set_bk_mode(GdiHandle h, int mode) {
  std::lock_guard<std::mutex> lock(g_lock);
  GdiDc *dc = as_dc(h);
  if (!dc || (mode != kGdiTransparent && mode != kGdiOpaque)) return 0;
  int previous = dc->st.bk_mode;
  dc->st.bk_mode = mode;
  if (is_metafile(dc)) mf_set_bk_mode(dc, mode);
  return previous;
}

uint32_t gdi_set_text_align(GdiHandle h, uint32_t align) {
  std::lock_guard<std::mutex> lock(g_lock);
  GdiDc *dc = as_dc(h);
  // All bits set signals failure, because 0 is a valid alignment.
  if (!dc) return 0xFFFFFFFFu;
  uint32_t previous = dc->st.text_align;
  dc->st.text_align = align;
  if (is_metafile(dc)) mf_set_text_align(dc, align);
  return previous;
}

// ---- Objects ---------------------------------------------------------------------------------

GdiHandle gdi_create_pen(uint32_t style, int width, uint32_t colour) {
  std::lock_guard<std::mutex> lock(g_lock);
  init_stock();
  GdiObject *o = new_object(kGdiObjPen);
  if (!o) return nullptr;
  o->pen_style = style;
  // A negative width is taken as 0, which pen_half_width treats as a thin pen.
  o->pen_width = width < 0 ? 0 : width;
  // Only the three colour bytes are kept.
  o->pen_colour = colour & 0x00FFFFFF;
  return o;
}

GdiHandle gdi_ext_create_pen(uint32_t style, uint32_t width, uint32_t brush_style, uint32_t colour) {
  std::lock_guard<std::mutex> lock(g_lock);
  init_stock();
  const bool geometric = (style & kGdiPsGeometric) != 0;
  // Cosmetic pens are one unit wide; geometric pens take a solid or null brush.
  if ((!geometric && width != 1) || (brush_style != kGdiBsSolid && brush_style != kGdiBsNull) ||
      width > 0x7FFFFFFFu)
    return nullptr;
  GdiObject *o = new_object(kGdiObjPen);
  if (!o) return nullptr;
  o->pen_extended = 1;
  o->pen_style = style;
  // Fits, because widths above 0x7FFFFFFF were refused above.
  o->pen_width = static_cast<int32_t>(width);
  o->pen_brush_style = brush_style;
  o->pen_colour = colour & 0x00FFFFFF;
  return o;
}

GdiHandle gdi_create_solid_brush(uint32_t colour) {
  std::lock_guard<std::mutex> lock(g_lock);
  init_stock();
  GdiObject *o = new_object(kGdiObjBrush);
  if (!o) return nullptr;
  o->brush_style = kGdiBsSolid;
  o->brush_colour = colour & 0x00FFFFFF;
  return o;
}

GdiHandle gdi_create_font_indirect(const GdiLogFont *font) {
  if (!font) return nullptr;
  std::lock_guard<std::mutex> lock(g_lock);
  init_stock();
  GdiObject *o = new_object(kGdiObjFont);
  if (!o) return nullptr;
  o->font = *font;
  // The caller's array may fill all its characters without a terminator, and font_resolve reads it
  // as a string.
  o->font.face_name[sizeof o->font.face_name - 1] = '\0';
  // Resolved once at creation, so that measuring and drawing do not look up files again.
  font_resolve(o->font.face_name, o->font.height, o->font.weight, o->font.italic, &o->resolved);
  return o;
}

GdiHandle gdi_create_font(int height, int width, int escapement, int orientation, int weight, int italic,
                          int char_set, const char *face_name) {
  // No lock is taken here, because gdi_create_font_indirect takes it and the mutex is not
  // recursive.
  GdiLogFont lf{};
  lf.height = height;
  lf.width = width;
  lf.escapement = escapement;
  lf.orientation = orientation;
  lf.weight = weight;
  lf.italic = italic ? 1 : 0;
  lf.char_set = static_cast<uint8_t>(char_set);
  std::snprintf(lf.face_name, sizeof lf.face_name, "%s", face_name ? face_name : "");
  return gdi_create_font_indirect(&lf);
}

GdiHandle gdi_get_stock_object(int index) {
  std::lock_guard<std::mutex> lock(g_lock);
  init_stock();
  // The default bitmap has its own structure outside the stock table and is therefore handled
  // before the index check.
  if (index == kGdiDefaultBitmap) return &g_stock_bitmap;
  if (index < 0 || index >= kStockCount || g_stock[index].node.magic != kMagic) return nullptr;
  return &g_stock[index];
}

GdiHandle gdi_select_object(GdiHandle h, GdiHandle object) {
  std::lock_guard<std::mutex> lock(g_lock);
  GdiDc *dc = as_dc(h);
  if (dc && dc->kind == kGdiDcMemory) {
    // A bitmap goes into a memory context only, and into one at a time.
    GdiBitmap *b = as_bitmap(object);
    if (b) {
      // Selecting the bitmap the context already holds is allowed; one that sits in another
      // context is refused.
      if (b->selected && !b->stock && b != dc->bitmap) return nullptr;
      GdiBitmap *previous = dc->bitmap;
      // The old bitmap is released before the new one is counted, so reselecting the same bitmap
      // takes its count from 1 to 0 and back to 1.
      if (previous && !previous->stock) previous->selected--;
      dc->bitmap = b;
      if (!b->stock) b->selected++;
      return previous;
    }
  }
  GdiObject *o = as_object(object);
  if (!dc || !o) return nullptr;
  if (is_metafile(dc)) {
    // The creation record has to come before the selection that refers to it. A slot of -1 is
    // passed on and means a stock object.
    int slot = record_object(dc, o);
    if (slot == -2) return nullptr;
    mf_select_object(dc, o, slot);
  }
  GdiObject **current = o->node.type == kGdiObjPen ? &dc->st.pen
                        : o->node.type == kGdiObjBrush ? &dc->st.brush
                                                       : &dc->st.font;
  GdiObject *previous = *current;
  *current = o;
  // The replaced object can be pending when it was deleted while only a saved state held it and a
  // restore then brought it back. The test must follow the assignment above, or the object would
  // still count as selected.
  if (is_pending(previous)) reap_pending();
  // The reaping may have freed the previous object, so its pointer is returned only while it is
  // still registered.
  return find_live(previous) ? previous : nullptr;
}

GdiHandle gdi_get_current_object(GdiHandle h, int type) {
  std::lock_guard<std::mutex> lock(g_lock);
  GdiDc *dc = as_dc(h);
  if (!dc) return nullptr;
  if (type == kGdiObjPen) return dc->st.pen;
  if (type == kGdiObjBrush) return dc->st.brush;
  if (type == kGdiObjFont) return dc->st.font;
  // Null for metafile contexts, which have no bitmap.
  if (type == kGdiObjBitmap) return dc->bitmap;
  return nullptr;
}

int gdi_delete_object(GdiHandle object) {
  std::lock_guard<std::mutex> lock(g_lock);
  if (GdiBitmap *b = as_bitmap(object)) {
    // A selected bitmap is not deleted, so that no memory context is left pointing at freed
    // pixels. Window contexts are not counted and have to be deleted before their bitmap.
    if (b->selected || b->stock) return 0;
    unlink(&b->node);
    give_pixels(b->pixels, static_cast<size_t>(b->width) * static_cast<size_t>(b->height), true);
    std::free(b);
    return 1;
  }
  GdiObject *o = as_object(object);
  if (!o) return 0;
  if (o->stock_index >= 0) return 1;  // stock objects are never deleted
  // An object in a current state is refused with 0, while one held only by saved states is
  // accepted and deleted later.
  if (selected_anywhere(o)) return 0;
  if (saved_anywhere(o)) {
    // A saved state still refers to it: delete it once restored and replaced.
    if (is_pending(o)) return 1;
    if (g_pending_count == g_pending_capacity) {
      int cap = g_pending_capacity ? g_pending_capacity * 2 : 8;
      auto *grown = static_cast<PendingDelete *>(std::realloc(g_pending, cap * sizeof(PendingDelete)));
      // The object stays alive and usable when the list cannot grow.
      if (!grown) return 0;
      g_pending = grown;
      g_pending_capacity = cap;
    }
    g_pending[g_pending_count++].object = o;
    return 1;
  }
  destroy_object(o);
  return 1;
}

// ---- Drawing ---------------------------------------------------------------------------------

int gdi_move_to(GdiHandle h, int x, int y) {
  std::lock_guard<std::mutex> lock(g_lock);
  GdiDc *dc = as_dc(h);
  if (!dc) return 0;
  if (is_metafile(dc)) mf_move_to(dc, x, y);
  // Both kinds of context keep the position, since gdi_line_to starts from it.
  dc->st.position = GdiPoint{x, y};
  return dc->failed ? 0 : 1;
}

int gdi_line_to(GdiHandle h, int x, int y) {
  std::lock_guard<std::mutex> lock(g_lock);
  GdiDc *dc = as_dc(h);
  if (!dc) return 0;
  if (!is_metafile(dc)) {
    const GdiPoint line[2] = {dc->st.position, GdiPoint{x, y}};
    rs_polyline(dc, line, 2);
    dc->st.position = GdiPoint{x, y};
    return 1;
  }
  mf_line_to(dc, x, y);
  // A null pen leaves no mark, so the bounds stay as they are. The line is still recorded, because
  // it moves the current position.
  if (!pen_is_null(dc)) {
    BoxBuilder box;
    add_logical(dc, box, dc->st.position.x, dc->st.position.y);
    add_logical(dc, box, x, y);
    // The points describe the centre line; a wide pen reaches half its width beyond it.
    box.grow(pen_half_width(dc));
    include_bounds(dc, box.rect());
  }
  // Updated last, because the bounds above need the old starting point.
  dc->st.position = GdiPoint{x, y};
  return dc->failed ? 0 : 1;
}

int gdi_rectangle(GdiHandle h, int left, int top, int right, int bottom) {
  std::lock_guard<std::mutex> lock(g_lock);
  GdiDc *dc = as_dc(h);
  if (!dc) return 0;
  if (!is_metafile(dc)) {
    rs_rectangle(dc, GdiRect{left, top, right, bottom});
    return 1;
  }
  BoxBuilder box;
  add_logical(dc, box, left, top);
  add_logical(dc, box, right, bottom);
  box.grow(pen_half_width(dc));
  GdiRect device = box.rect();
  // The right and bottom edges lie outside the figure.
  device.right -= 1;
  device.bottom -= 1;
  // In text mode with a thin pen, the corners (0, 0) and (10, 10) give the device box 0 to 9.
  include_bounds(dc, device);
  mf_rectangle(dc, GdiRect{left, top, right, bottom}, device);
  return dc->failed ? 0 : 1;
}

int gdi_fill_rect(GdiHandle h, const GdiRect *rect, GdiHandle brush_handle) {
  std::lock_guard<std::mutex> lock(g_lock);
  GdiDc *dc = as_dc(h);
  GdiObject *brush = as_object(brush_handle);
  if (!dc || !rect || !brush || brush->node.type != kGdiObjBrush) return 0;
  // An empty rectangle counts as success, and nothing is drawn or recorded.
  if (rect->right <= rect->left || rect->bottom <= rect->top) return 1;
  if (!is_metafile(dc)) {
    if (brush->brush_style != kGdiBsNull) rs_fill_rect(dc, *rect, brush->brush_colour);
    return 1;
  }
  // Recorded as a rectangle drawn with the brush and no pen, the selection
  // being put back afterwards; players draw it as [left, right) x [top, bottom).
  GdiObject *old_pen = dc->st.pen, *old_brush = dc->st.brush;
  GdiObject *null_pen = &g_stock[kGdiNullPen];
  int s;
  // The state in dc->st is not touched: only the recorded stream switches objects. That is why the
  // selections at the end are enough to bring the two back into agreement.
  if (old_pen != null_pen) {
    if ((s = record_object(dc, null_pen)) == -2) return 0;
    mf_select_object(dc, null_pen, s);
  }
  if (old_brush != brush) {
    if ((s = record_object(dc, brush)) == -2) return 0;
    mf_select_object(dc, brush, s);
  }
  BoxBuilder box;
  add_logical(dc, box, rect->left, rect->top);
  add_logical(dc, box, rect->right, rect->bottom);
  GdiRect device = box.rect();
  device.right -= 1;
  device.bottom -= 1;
  include_bounds(dc, device);
  mf_rectangle(dc, *rect, device);
  // The old pen may be the default one that has not been recorded yet, in which case record_object
  // writes its creation now.
  if (old_pen != null_pen && (s = record_object(dc, old_pen)) != -2) mf_select_object(dc, old_pen, s);
  if (old_brush != brush && (s = record_object(dc, old_brush)) != -2) mf_select_object(dc, old_brush, s);
  return dc->failed ? 0 : 1;
}

int gdi_polygon(GdiHandle h, const GdiPoint *points, int count) {
  std::lock_guard<std::mutex> lock(g_lock);
  GdiDc *dc = as_dc(h);
  if (!dc || !points || count < 2) return 0;
  if (!is_metafile(dc)) {
    rs_polygon(dc, points, count);
    return 1;
  }
  // Windows metafiles count polygon points in 16 bits.
  if (dc->kind == kGdiDcWindowsMetafile && count > 32767) return 0;
  BoxBuilder box;
  for (int i = 0; i < count; ++i) add_logical(dc, box, points[i].x, points[i].y);
  // The margin is half the pen width on each side.
  box.grow(pen_half_width(dc));
  GdiRect device = box.rect();
  include_bounds(dc, device);
  mf_polygon(dc, points, count, device);
  return dc->failed ? 0 : 1;
}

// ---- Text ------------------------------------------------------------------------------------

int gdi_text_out(GdiHandle h, int x, int y, const char *text, int count) {
  std::lock_guard<std::mutex> lock(g_lock);
  GdiDc *dc = as_dc(h);
  if (!dc || !text || count < 0 || count > 8192) return 0;
  // One element is requested for empty text, since malloc of 0 may return null and would look like
  // a failure.
  uint32_t *codes = static_cast<uint32_t *>(std::malloc((count ? count : 1) * sizeof(uint32_t)));
  int *unit_of = static_cast<int *>(std::malloc((count ? count : 1) * sizeof(int)));
  int ok = 0;
  if (codes && unit_of) {
    const auto *bytes = reinterpret_cast<const uint8_t *>(text);
    for (int i = 0; i < count; ++i) {
      codes[i] = cp1252_to_unicode(bytes[i]);
      // Each byte is one character, so unit and character index agree.
      unit_of[i] = i;
    }
    ok = record_text(dc, x, y, codes, unit_of, count, nullptr, bytes, count);
  }
  std::free(codes);
  std::free(unit_of);
  return ok;
}

int gdi_text_out_w(GdiHandle h, int x, int y, const uint16_t *text, int count) {
  std::lock_guard<std::mutex> lock(g_lock);
  GdiDc *dc = as_dc(h);
  if (!dc || !text || count < 0 || count > 8192) return 0;
  const size_t n = count ? static_cast<size_t>(count) : 1;
  uint32_t *codes = static_cast<uint32_t *>(std::malloc(n * sizeof(uint32_t)));
  int *unit_of = static_cast<int *>(std::malloc(n * sizeof(int)));
  uint8_t *bytes = static_cast<uint8_t *>(std::malloc(n));
  int ok = 0;
  if (codes && unit_of && bytes) {
    // Only enhanced metafiles store the UTF-16 units themselves. Raster contexts take the other
    // path, where record_text uses just the code points.
    const bool wide = dc->kind == kGdiDcEnhancedMetafile;
    int ncodes = 0, nbytes = 0;
    for (int i = 0; i < count; ++i) {
      uint32_t c = text[i];
      int first_unit = i;
      if (c >= 0xD800 && c <= 0xDBFF && i + 1 < count && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
        // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A half without its partner
        // is kept as a code of its own.
        c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
        ++i;
      }
      codes[ncodes] = c;
      // Windows metafiles hold single-byte text: one Windows-1252 byte per
      // character, "?" where the code page has none.
      unit_of[ncodes] = wide ? first_unit : nbytes;
      // A surrogate pair becomes one code and one byte, so the byte count can be smaller than
      // count.
      bytes[nbytes++] = unicode_to_cp1252(c);
      ++ncodes;
    }
    if (wide) ok = record_text(dc, x, y, codes, unit_of, ncodes, text, nullptr, count);
    else ok = record_text(dc, x, y, codes, unit_of, ncodes, nullptr, bytes, nbytes);
  }
  std::free(codes);
  std::free(unit_of);
  std::free(bytes);
  return ok;
}

int gdi_get_char_width(GdiHandle h, uint32_t first, uint32_t last, int *widths) {
  std::lock_guard<std::mutex> lock(g_lock);
  GdiDc *dc = as_dc(h);
  // The caller's array needs last - first + 1 elements. Widths are rounded one by one, so their
  // sum can differ from gdi_get_text_extent, which rounds the total.
  if (!dc || !widths || last < first || last - first >= 65536) return 0;
  for (uint32_t c = first; c <= last; ++c)
    widths[c - first] = static_cast<int>(std::lround(font_advance(&dc->st.font->resolved, c)));
  return 1;
}

int gdi_get_char_width_float(GdiHandle h, uint32_t first, uint32_t last, float *widths) {
  std::lock_guard<std::mutex> lock(g_lock);
  GdiDc *dc = as_dc(h);
  if (!dc || !widths || last < first || last - first >= 65536) return 0;
  for (uint32_t c = first; c <= last; ++c)
    widths[c - first] = static_cast<float>(font_advance(&dc->st.font->resolved, c));
  return 1;
}

int gdi_glyph_outline(GdiHandle font, uint32_t code, int ansi, GdiGlyphOutline *out) {
  std::lock_guard<std::mutex> lock(g_lock);
  const GdiObject *f = as_object(font);
  if (!f || f->node.type != kGdiObjFont || !out) return 0;
  // With ansi set, only the low byte of code counts and is read as Windows-1252.
  return rs_glyph_outline(f, ansi ? cp1252_to_unicode(static_cast<uint8_t>(code)) : code, out);
}

int gdi_get_text_metrics(GdiHandle h, GdiTextMetrics *tm) {
  std::lock_guard<std::mutex> lock(g_lock);
  GdiDc *dc = as_dc(h);
  if (!dc || !tm) return 0;
  const ResolvedFont &f = dc->st.font->resolved;
  tm->ascent = f.ascent;
  tm->descent = f.descent;
  tm->height = f.ascent + f.descent;
  tm->internal_leading = f.internal_leading;
  tm->external_leading = f.external_leading;
  // The widths of "x" and "W" serve as the average and the maximum; the font is not searched for
  // its widest character.
  tm->average_char_width = static_cast<int32_t>(std::lround(font_advance(&f, 'x')));
  tm->max_char_width = static_cast<int32_t>(std::lround(font_advance(&f, 'W')));
  return 1;
}

const char *gdi_font_file(GdiHandle font) {
  std::lock_guard<std::mutex> lock(g_lock);
  GdiObject *o = as_object(font);
  if (!o || o->node.type != kGdiObjFont) return "";
  return font_file_path(&o->resolved);
}

// ---- Memory and window contexts ------------------------------------------------------------

namespace {

GdiBitmap *new_bitmap(int width, int height) {
  // The product is formed in 64 bits because 65536 x 65536 would overflow an int. The limit of
  // 2^28 pixels is 1 GiB at four bytes each.
  if (width < 1 || height < 1 || static_cast<int64_t>(width) * height > (int64_t{1} << 28)) return nullptr;
  auto *b = static_cast<GdiBitmap *>(std::calloc(1, sizeof(GdiBitmap)));
  uint32_t *px = b ? take_pixels(static_cast<size_t>(width) * height, true) : nullptr;
  if (!b || !px) {
    std::free(b);
    return nullptr;
  }
  b->width = width;
  b->height = height;
  b->pixels = px;
  link(&b->node, kGdiObjBitmap);
  return b;
}

GdiDc *new_raster_dc(int kind, GdiBitmap *bitmap) {
  auto *dc = static_cast<GdiDc *>(std::calloc(1, sizeof(GdiDc)));
  if (!dc) return nullptr;
  dc->kind = kind;
  dc->st = default_state();
  dc->bitmap = bitmap;
  // The count enforces one memory context per bitmap. A window context draws on a bitmap that
  // belongs to its creator and adds no count.
  if (kind == kGdiDcMemory && bitmap && !bitmap->stock) bitmap->selected++;
  link(&dc->node, kind == kGdiDcMemory ? kGdiObjMemDc : kGdiObjDc);
  return dc;
}

// Accepts null, so callers can pass the result of as_dc without a test of their own.
bool raster_dc(const GdiDc *dc) { return dc && !is_metafile(dc) && dc->bitmap; }

// Swaps the outer bytes: a colour reference has red lowest, a pixel has blue lowest. Red 0x0000FF
// becomes 0xFF0000, and the top byte is cleared.
uint32_t to_pixel(uint32_t colour_ref) {
  return ((colour_ref & 0xFF) << 16) | (colour_ref & 0xFF00) | ((colour_ref >> 16) & 0xFF);
}

}  // namespace

GdiHandle gdi_create_compatible_dc(GdiHandle) {
  std::lock_guard<std::mutex> lock(g_lock);
  init_stock();
  // Until another bitmap is selected, drawing reaches only the single shared pixel.
  return new_raster_dc(kGdiDcMemory, &g_stock_bitmap);
}

GdiHandle gdi_create_compatible_bitmap(GdiHandle, int width, int height) {
  std::lock_guard<std::mutex> lock(g_lock);
  return new_bitmap(width, height);
}

GdiHandle gdi_create_surface_dc(GdiHandle bitmap) {
  std::lock_guard<std::mutex> lock(g_lock);
  init_stock();
  GdiBitmap *b = as_bitmap(bitmap);
  // The bitmap has to outlive this context, because gdi_delete_object does not see that it is in
  // use.
  return b ? new_raster_dc(kGdiDcWindow, b) : nullptr;
}

int gdi_delete_dc(GdiHandle h) {
  std::lock_guard<std::mutex> lock(g_lock);
  GdiDc *dc = as_dc(h);
  // Metafile contexts have to go through their close calls, which finish and close the file.
  if (!dc || is_metafile(dc)) return 0;
  free_dc(dc);
  return 1;
}

int gdi_resize_bitmap(GdiHandle bitmap, int width, int height, uint32_t fill) {
  std::lock_guard<std::mutex> lock(g_lock);
  GdiBitmap *b = as_bitmap(bitmap);
  if (!b || width < 1 || height < 1 || static_cast<int64_t>(width) * height > (int64_t{1} << 28)) return 0;
  if (width == b->width && height == b->height) return 1;
  // No clearing is needed, as the loop writes every pixel. The old buffer is kept until the new
  // one exists, so a failure leaves the bitmap unchanged.
  uint32_t *px = take_pixels(static_cast<size_t>(width) * height, false);
  if (!px) return 0;
  const uint32_t f = to_pixel(fill);
  // The common top left part is copied and the rest filled. Growing from 2 x 2 to 3 x 3 copies 4
  // pixels and fills 5.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      px[static_cast<size_t>(y) * width + x] =
          x < b->width && y < b->height ? b->pixels[static_cast<size_t>(y) * b->width + x] : f;
  give_pixels(b->pixels, static_cast<size_t>(b->width) * static_cast<size_t>(b->height), false);
  // Contexts point at the bitmap structure and not at the pixels, so they see the new buffer and
  // size at once.
  b->pixels = px;
  b->width = width;
  b->height = height;
  return 1;
}

int gdi_bitmap_size(GdiHandle bitmap, int *width, int *height) {
  std::lock_guard<std::mutex> lock(g_lock);
  GdiBitmap *b = as_bitmap(bitmap);
  if (!b) return 0;
  *width = b->width;
  *height = b->height;
  return 1;
}

int gdi_read_bitmap(GdiHandle bitmap, int x, int y, int w, int h, uint32_t *out) {
  std::lock_guard<std::mutex> lock(g_lock);
  GdiBitmap *b = as_bitmap(bitmap);
  if (!b || !out) return 0;
  int n = 0;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      const int px = x + i, py = y + j;
      const bool inside = px >= 0 && py >= 0 && px < b->width && py < b->height;
      // Pixels outside the bitmap read as 0 and are not counted. Reading 3 x 3 at (-1, -1) from a
      // 4 x 4 bitmap returns 4.
      out[static_cast<size_t>(j) * w + i] = inside ? b->pixels[static_cast<size_t>(py) * b->width + px] : 0;
      n += inside ? 1 : 0;
    }
  return n;
}

size_t gdi_get_bitmap_bits(GdiHandle bitmap, size_t bytes, void *out) {
  std::lock_guard<std::mutex> lock(g_lock);
  GdiBitmap *b = as_bitmap(bitmap);
  if (!b || !out) return 0;
  // Rows follow each other without padding, at four bytes a pixel. The amount is cut to the
  // smaller side and need not end on a whole pixel.
  const size_t n = std::min(bytes, static_cast<size_t>(b->width) * static_cast<size_t>(b->height) * 4);
  std::memcpy(out, b->pixels, n);
  return n;
}

size_t gdi_set_bitmap_bits(GdiHandle bitmap, size_t bytes, const void *bits) {
  std::lock_guard<std::mutex> lock(g_lock);
  GdiBitmap *b = as_bitmap(bitmap);
  if (!b || !bits) return 0;
  const size_t n = std::min(bytes, static_cast<size_t>(b->width) * static_cast<size_t>(b->height) * 4);
  std::memcpy(b->pixels, bits, n);
  b->dirty = 1;
  return n;
}

int gdi_bitmap_take_dirty(GdiHandle bitmap) {
  std::lock_guard<std::mutex> lock(g_lock);
  GdiBitmap *b = as_bitmap(bitmap);
  if (!b) return 0;
  // Read and cleared under one lock, so a change made by another thread falls either before this
  // call or after it and is not lost.
  const int dirty = b->dirty;
  b->dirty = 0;
  return dirty;
}

int gdi_with_bitmap(GdiHandle bitmap, void (*fn)(void *, const uint32_t *, int, int), void *data) {
  std::lock_guard<std::mutex> lock(g_lock);
  GdiBitmap *b = as_bitmap(bitmap);
  if (!b || !fn) return 0;
  // fn runs with g_lock held, so it must not call the locking functions of this file. The pixel
  // pointer is valid only during the call, since a resize or a deletion can release the buffer.
  fn(data, b->pixels, b->width, b->height);
  return 1;
}

int gdi_bit_blt(GdiHandle dst, int x, int y, int w, int h, GdiHandle src, int sx, int sy, uint32_t rop) {
  std::lock_guard<std::mutex> lock(g_lock);
  GdiDc *d = as_dc(dst);
  if (!raster_dc(d) || w <= 0 || h <= 0) return 0;
  GdiDc *s = nullptr;
  // Inverting needs no source, so src is not looked at in that case.
  if (rop == kGdiSrcCopy) {
    s = as_dc(src);
    if (!raster_dc(s)) return 0;
  } else if (rop != kGdiDstInvert) {
    return 0;
  }
  GdiBitmap *db = d->bitmap;
  // Set before clipping, so a copy that turns out to touch no pixel also marks the surface as
  // changed.
  if (d->kind == kGdiDcWindow) db->dirty = 1;
  // Inclusive limits, like the clip they are combined with. An empty intersection leaves the loops
  // below without a pass.
  int x0 = 0, y0 = 0, x1 = db->width - 1, y1 = db->height - 1;
  if (d->st.clip_on) {
    x0 = std::max(x0, d->st.clip.left);
    y0 = std::max(y0, d->st.clip.top);
    x1 = std::min(x1, d->st.clip.right);
    y1 = std::min(y1, d->st.clip.bottom);
  }
  // Work in 64 bits: positions near the ends of the int range must not wrap.
  const int64_t from_x = std::max<int64_t>(x, x0), to_x = std::min<int64_t>(int64_t{x} + w - 1, x1);
  const int64_t from_y = std::max<int64_t>(y, y0), to_y = std::min<int64_t>(int64_t{y} + h - 1, y1);
  // A copy within one bitmap keeps its pixel-by-pixel order, overlaps and all.
  const bool same = s && s->bitmap == db;
  for (int64_t py = from_y; py <= to_y; ++py) {
    uint32_t *row = db->pixels + py * db->width;
    if (!s) {
      // Flips the colour bits and leaves the top byte alone; a second inversion restores the
      // picture.
      for (int64_t px = from_x; px <= to_x; ++px) row[px] ^= 0x00FFFFFFu;
      continue;
    }
    const int64_t qy = sy + (py - y);
    // Destination rows without a source row keep their contents.
    if (qy < 0 || qy >= s->bitmap->height) continue;
    const uint32_t *srow = s->bitmap->pixels + qy * s->bitmap->width;
    if (!same) {
      // The columns whose source lies in the source bitmap, copied at once.
      const int64_t a = std::max<int64_t>(from_x, int64_t{x} - sx);
      const int64_t b = std::min<int64_t>(to_x, int64_t{x} - sx + s->bitmap->width - 1);
      // Column px comes from source column sx + (px - x). With x = 10 and sx = -2 the first usable
      // column is 12, which reads source column 0. The test keeps a negative length from reaching
      // memcpy.
      if (a <= b) std::memcpy(row + a, srow + sx + (a - x), static_cast<size_t>(b - a + 1) * sizeof(uint32_t));
      continue;
    }
    // memcpy is undefined for overlapping memory, so this runs left to right. Copying three pixels
    // of 1 2 3 4 one place to the right gives 1 1 1 1, because pixels already written are read
    // again.
    for (int64_t px = from_x; px <= to_x; ++px) {
      const int64_t qx = sx + (px - x);
      if (qx >= 0 && qx < s->bitmap->width) row[px] = srow[qx];
    }
  }
  return 1;
}

int gdi_set_rop2(GdiHandle h, int mode) {
  std::lock_guard<std::mutex> lock(g_lock);
  GdiDc *dc = as_dc(h);
  if (!dc || (mode != kGdiR2Not && mode != kGdiR2CopyPen)) return 0;
  const int previous = dc->st.rop2;
  // Kept in the state only, with no metafile record; saving and restoring the context covers it.
  dc->st.rop2 = mode;
  return previous;
}

// Replaces the clip instead of intersecting with it, and takes device coordinates without mapping
// them. Null removes the clip.
int gdi_select_clip_rect(GdiHandle h, const GdiRect *rect) {
  std::lock_guard<std::mutex> lock(g_lock);
  GdiDc *dc = as_dc(h);
  if (!dc || is_metafile(dc)) return kGdiRegionError;
  if (!rect) {
    dc->st.clip_on = 0;
    return kGdiSimpleRegion;
  }
  // Turns the exclusive edges into inclusive ones. Equal left and right give a right edge one
  // below left, an empty clip.
  dc->st.clip = GdiRect{rect->left, rect->top, rect->right - 1, rect->bottom - 1};
  dc->st.clip_on = 1;
  return rect->right <= rect->left || rect->bottom <= rect->top ? kGdiNullRegion : kGdiSimpleRegion;
}

uint32_t gdi_set_pixel(GdiHandle h, int x, int y, uint32_t colour) {
  std::lock_guard<std::mutex> lock(g_lock);
  GdiDc *dc = as_dc(h);
  if (!raster_dc(dc)) return kGdiInvalidColour;
  double dx, dy;
  to_device(dc, x, y, &dx, &dy);
  // Rounds down, so a position of -0.5 becomes -1 and is rejected instead of landing on pixel 0.
  const int px = clamp32(dx), py = clamp32(dy);
  if (px < 0 || py < 0 || px >= dc->bitmap->width || py >= dc->bitmap->height) return kGdiInvalidColour;
  rs_set_pixel(dc, px, py, colour);
  return colour & 0x00FFFFFF;
}

uint32_t gdi_get_pixel(GdiHandle h, int x, int y) {
  std::lock_guard<std::mutex> lock(g_lock);
  GdiDc *dc = as_dc(h);
  if (!raster_dc(dc)) return kGdiInvalidColour;
  return rs_get_pixel(dc, x, y);
}

int gdi_polyline(GdiHandle h, const GdiPoint *points, int count) {
  std::lock_guard<std::mutex> lock(g_lock);
  GdiDc *dc = as_dc(h);
  if (!raster_dc(dc) || !points || count < 2) return 0;
  // Neither starts from the current position nor updates it here, unlike gdi_line_to.
  rs_polyline(dc, points, count);
  return 1;
}

int gdi_ellipse(GdiHandle h, int left, int top, int right, int bottom) {
  std::lock_guard<std::mutex> lock(g_lock);
  GdiDc *dc = as_dc(h);
  if (!raster_dc(dc)) return 0;
  // The second argument chooses the figure: 0 for the full ellipse, 1 for the arc, 2 for the
  // chord. The zeros take the places where the other two pass their start and end points.
  rs_ellipse_figure(dc, 0, GdiRect{left, top, right, bottom}, 0, 0, 0, 0);
  return 1;
}

int gdi_arc(GdiHandle h, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) {
  std::lock_guard<std::mutex> lock(g_lock);
  GdiDc *dc = as_dc(h);
  if (!raster_dc(dc)) return 0;
  rs_ellipse_figure(dc, 1, GdiRect{left, top, right, bottom}, xs, ys, xe, ye);
  return 1;
}

int gdi_chord(GdiHandle h, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) {
  std::lock_guard<std::mutex> lock(g_lock);
  GdiDc *dc = as_dc(h);
  if (!raster_dc(dc)) return 0;
  rs_ellipse_figure(dc, 2, GdiRect{left, top, right, bottom}, xs, ys, xe, ye);
  return 1;
}

int gdi_get_text_extent(GdiHandle h, const char *text, int count, int *width, int *height) {
  std::lock_guard<std::mutex> lock(g_lock);
  GdiDc *dc = as_dc(h);
  if (!dc || !text || count < 0 || !width || !height) return 0;
  const ResolvedFont &f = dc->st.font->resolved;
  double w = 0.0;
  // The sum stays fractional and is rounded once, which gives the same line length as record_text:
  // three advances of 7.4 make 22.
  for (int i = 0; i < count; ++i) w += font_advance(&f, cp1252_to_unicode(static_cast<uint8_t>(text[i])));
  *width = static_cast<int>(std::lround(w));
  *height = f.ascent + f.descent;
  return 1;
}
