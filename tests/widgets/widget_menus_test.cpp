// Menus of a dialog: pop-ups in the menu bar before Help or after Exit,
// sub-menus, entries with labels and images, and choosing an entry.
#include <string>
#include <vector>

#include "kelvor.h"
#include "widgets/widget_fixture.h"

namespace {

class WidgetMenuTest : public WidgetTest {
 protected:
  // The labels of a menu's items ("-" a separator, "#" an image, "id N" a command).
  static std::vector<std::string> items(WinMenu menu) {
    std::vector<std::string> out;
    for (int k = 0; k < win_menu_item_count(menu); ++k) {
      uint32_t flags = 0;
      uintptr_t item = 0;
      uint16_t text[64];
      win_menu_item(menu, k, &flags, &item, text, 64);
      // An image item has no label to read, so its text buffer is not used. Labels are narrowed
      // unit by unit, which is enough for the ASCII labels in these tests.
      std::string s = (flags & kMfBitmap) ? "#" : std::string(text, text + wstr_length(text));
      // A pop-up's item value is the handle of its sub-menu and not a command, so no id is added.
      if (!(flags & kMfPopup)) s += " id " + std::to_string(item);
      out.push_back(s);
    }
    return out;
  }
  // Gives nullptr when the item at that position is a command, so comparing the result with a
  // stored handle also checks that the item is a pop-up.
  static WinMenu submenu(WinMenu menu, int position) {
    uint32_t flags = 0;
    uintptr_t item = 0;
    win_menu_item(menu, position, &flags, &item, nullptr, 0);
    return (flags & kMfPopup) ? reinterpret_cast<WinMenu>(item) : nullptr;
  }
  static void record_call(int id) { calls().push_back(std::to_string(id)); }
  static std::string help() { return "&Help id " + std::to_string(kWgCmdHelp); }
};

}  // namespace

TEST_F(WidgetMenuTest, PopupsGoBeforeHelpOrAfterExit) {
  const int main = wgini("VERT");
  const int file = wgpop(main, "File");
  const int edit = wgpop(main, "Edit");
  WidgetContext *c = context();
  EXPECT_EQ(items(c->menu_bar), (std::vector<std::string>{"&Exit", "File", "Edit", help()}));
  EXPECT_EQ(c->records[file - 1].type, kWgPopup);
  // A pop-up's own menu is kept in windows, where a control has its window.
  EXPECT_EQ(c->windows[file - 1], submenu(c->menu_bar, 1));
  EXPECT_EQ(c->windows[edit - 1], submenu(c->menu_bar, 2));
  // A command item in the bar itself, with the widget index as command.
  c->popup_kind = 1;
  // The item lands at position 3, in front of Help. It has no menu of its own, so windows holds
  // the bar that contains it.
  const int now = wgpop(main, "Now");
  EXPECT_EQ(items(c->menu_bar)[3], "Now id " + std::to_string(now - 1));
  EXPECT_EQ(c->windows[now - 1], c->menu_bar);
}

TEST_F(WidgetMenuTest, WithoutHelpPopupsAreAppended) {
  // Cleared before wgini, which builds the bar from these settings.
  wg_context("swgpop")->help_entry = 0;
  const int main = wgini("VERT");
  wgpop(main, "File");
  EXPECT_EQ(items(context()->menu_bar), (std::vector<std::string>{"&Exit", "File"}));
}

TEST_F(WidgetMenuTest, EntriesAndSubMenusHangInTheirPopup) {
  const int main = wgini("VERT");
  const int file = wgpop(main, "File");
  const int open = wgapp(file, "Open");
  const int recent = wgpop(file, "Recent");
  const int last = wgapp(recent, "Last");
  // One row of two pixels with three bytes each, a red one and a blue one, passed as width 2 and
  // height 1.
  const unsigned char pixels[6] = {255, 0, 0, 0, 0, 255};
  const int image = wgappb(file, pixels, 2, 1);
  WidgetContext *c = context();
  WinMenu menu = c->windows[file - 1];
  EXPECT_EQ(items(menu), (std::vector<std::string>{"Open id " + std::to_string(open - 1), "Recent",
                                                   "# id " + std::to_string(image - 1)}));
  EXPECT_EQ(c->windows[recent - 1], submenu(menu, 1));
  EXPECT_EQ(items(c->windows[recent - 1]), (std::vector<std::string>{"Last id " + std::to_string(last - 1)}));
  EXPECT_EQ(c->records[open - 1].type, kWgMenuEntry);
  EXPECT_EQ(c->windows[open - 1], menu);
  EXPECT_EQ(gdi_get_object_type(wg_ptr<void>(c->records[image - 1].auxiliary)), kGdiObjBitmap);
  const int picture = wgpopb(main, pixels, 2, 1);
  // Exit and File come first and the picture stands in front of Help, hence position 2.
  EXPECT_EQ(items(c->menu_bar)[2], "#");
  EXPECT_EQ(gdi_get_object_type(wg_ptr<void>(c->records[picture - 1].auxiliary)), kGdiObjBitmap);
}

TEST_F(WidgetMenuTest, WrongParentsAndImagesAreRefused) {
  testing::internal::CaptureStderr();
  // The missing dialog is what gets reported here, not the parent id.
  EXPECT_EQ(wgpop(1, "File"), -1);
  const int main = wgini("VERT");
  const int container = wgbas(main, "VERT");
  // Counted after the container exists. The one accepted call below adds one record, so count + 1
  // shows that none of the refused ones left a record behind.
  const int count = context()->count;
  EXPECT_EQ(wgapp(main, "Open"), -1);
  EXPECT_EQ(wgpop(container, "File"), -1);
  const unsigned char pixels[3] = {1, 2, 3};
  EXPECT_EQ(wgpopb(main, pixels, 0, 1), -1);
  const int file = wgpop(main, "File");
  EXPECT_EQ(wgappb(file, pixels, 1, -1), -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[wgpop] >>>> No call between wgini and wgfin!\n[wgapp] >>>> Not allowed parent ID!\n"
            "[wgpop] >>>> Not allowed parent ID!\n[wgpopb] >>>> Cannot create bitmap!\n"
            "[wgappb] >>>> Cannot create bitmap!\n");
  EXPECT_EQ(context()->count, count + 1);
}

TEST_F(WidgetMenuTest, ChoosingAnEntryRunsItsCallbacks) {
  const int main = wgini("VERT");
  const int file = wgpop(main, "File");
  const int open = wgapp(file, "Open");
  context()->records[open - 1].first_callback = record_call;
  ok_button(main);
  // The first command runs the callback with the id of Open. The loop goes on until Exit/OK, which
  // ends the dialog without close_action having to be set.
  use_event_script("menu File/Open\nmenu Exit/OK\n");
  wgfin();
  EXPECT_EQ(calls(), (std::vector<std::string>{std::to_string(open)}));
}
