// The option setters and swgatt: keywords matched and stored for the
// widgets made later, refusals that change nothing, and attributes changed
// on existing widgets of an open dialog.
#include <functional>

#include "widgets/widget_fixture.h"

namespace {

using WidgetOptionsTest = WidgetTest;

// A widget of any type with a control window, as its creator would make it.
int widget(int parent, int type, const char *class_name, uint32_t style = 0, int height = 20) {
  // wg_create_widget counts from 0 and returns a negative number on failure, while the public ids
  // count from 1. Both ends are converted here, so a parent id of 1 becomes index 0 and index 1
  // comes back as id 2.
  const int i = wg_create_widget(wg_context("wgtest"), parent - 1, type, class_name, nullptr, style, height, 0);
  return i < 0 ? -1 : i + 1;
}

// Returns what fn wrote to stderr. The test library allows one capture of stderr at a time, so fn
// must not start its own.
std::string errors(const std::function<void()> &fn) {
  testing::internal::CaptureStderr();
  fn();
  return testing::internal::GetCapturedStderr();
}

// The pointer to a member lets one table reach different one-byte fields of the context, so a case
// names the field in which its keyword's number must arrive.
struct OptionCase {
  const char *value;
  const char *option;
  uint8_t WidgetContext::*setting;
  int expected;
};

}  // namespace

TEST_F(WidgetOptionsTest, SwgoptStoresThePositionOfTheKeyword) {
  // TOP under DIAL and STAN under DWGFILE reach the same field by different option names, so the 1
  // stored by the first must be gone after the second. The value "both" shows that lower case is
  // accepted.
  const OptionCase cases[] = {
      {"CENT", "posi", &WidgetContext::centre, 1},
      {"NOFI", "FILE", &WidgetContext::file_field, 0},
      {"USER", "MASK", &WidgetContext::mask_kind, 1},
      {"TOP", "DIAL", &WidgetContext::dialog_position, 1},
      {"STAN", "DWGFILE", &WidgetContext::dialog_position, 0},
      {"both", "CALL", &WidgetContext::text_callback, 2},
      {"END", "SCRO", &WidgetContext::scale_callback, 2},
      {"OK", "CLOS", &WidgetContext::close_action, 1},
      {"ON", "EDIT", &WidgetContext::table_editable, 1},
      {"OFF", "FRAM", &WidgetContext::frame, 0},
      {"ROWS", "HEAD", &WidgetContext::table_header, 2},
      {"COLU", "BORD", &WidgetContext::table_grid, 3},
      {"OCT", "VERI", &WidgetContext::verify_mask, 13},
      {"EMAIL", "VERI", &WidgetContext::verify_mask, 8},
      {"DDAS", "SEPA", &WidgetContext::separator_style, 4},
      {"NOVA", "SLID", &WidgetContext::slider_value, 1},
      {"GREE", "CODI", &WidgetContext::coding, 3},
      {"SMOO", "PBAR", &WidgetContext::pbar_smooth, 1},
      {"NOBA", "PBAR", &WidgetContext::pbar_background, 0},
      {"NOFR", "PBAR", &WidgetContext::pbar_frame, 0},
      {"LABE", "PBAR", &WidgetContext::pbar_label, 1},
  };
  WidgetContext *c = wg_context("swgopt");
  // The result is checked before the next call, because some later cases overwrite the same field:
  // VERI gives 13 and then 8.
  for (const OptionCase &k : cases) {
    swgopt(k.value, k.option);
    EXPECT_EQ(c->*k.setting, k.expected) << k.value << " " << k.option;
  }
}

TEST_F(WidgetOptionsTest, SwgtypSwgjusSwgmodStoreTheirKeywords) {
  WidgetContext *c = wg_context("swgtyp");
  const OptionCase cases[] = {
      {"SCRO", "LISTS", &WidgetContext::list_kind, 1},
      {"GRID", "BOX", &WidgetContext::box_kind, 2},
      {"VERT", "scale", &WidgetContext::scale_kind, 1},
      {"SCRO", "DRAW", &WidgetContext::draw_kind, 1},
      {"VERT", "PBAR", &WidgetContext::pbar_kind, 1},
      {"NOSC", "TABLE", &WidgetContext::table_scroll, 2},
      {"SAVE", "FILE", &WidgetContext::file_dialog_kind, 1},
      {"VERT", "SEP", &WidgetContext::separator_kind, 1},
      {"STRI", "POP", &WidgetContext::popup_kind, 1},
      {"PASS", "TEXT", &WidgetContext::text_kind, 2},
      {"SCRO", "MAIN", &WidgetContext::main_scrolls, 1},
      {"NORE", "MAIN", &WidgetContext::main_fixed_size, 1},
  };
  for (const OptionCase &k : cases) {
    swgtyp(k.value, k.option);
    EXPECT_EQ(c->*k.setting, k.expected) << k.value << " " << k.option;
  }
  // The two settings of MAIN are apart.
  EXPECT_EQ(c->main_scrolls, 1);
  // Left, centre and right are stored as 0, 1 and 2. "center" is accepted although it is in lower
  // case and longer than four letters.
  swgjus("RIGH", "LABE");
  swgjus("LEFT", "BUTT");
  swgjus("center", "TABLE");
  EXPECT_EQ(c->label_justification, 2);
  EXPECT_EQ(c->button_justification, 0);
  EXPECT_EQ(c->table_justification, 1);
  swgmod("XWIN");
  EXPECT_EQ(c->mode, 1);
}

TEST_F(WidgetOptionsTest, UnknownOptionsClassesAndValuesChangeNothing) {
  WidgetContext *c = wg_context("swgopt");
  // A refused word is named in the message: the option or class when that is unknown, otherwise
  // the value. LIST is known to swgiop but not to swgjus. The refused number is not repeated.
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[] { swgopt("CENT", "PLACE"); }, "[swgopt] >>>> Not allowed parameter PLACE!\n"},
      {[] { swgopt("MIDDLE", "POSI"); }, "[swgopt] >>>> Not allowed parameter MIDDLE!\n"},
      {[] { swgtyp("SCRO", "LI"); }, "[swgtyp] >>>> Not allowed parameter LI!\n"},
      {[] { swgjus("RIGH", "LIST"); }, "[swgjus] >>>> Not allowed parameter LIST!\n"},
      {[] { swgjus("UP", "LABE"); }, "[swgjus] >>>> Not allowed parameter UP!\n"},
      {[] { swgiop(0, "LIST"); }, "[swgiop] >>>> Non positive parameter !\n"},
      {[] { swgmix("#", "SEPA2"); }, "[swgmix] >>>> Not allowed parameter SEPA2!\n"},  // "SEPA" is not "SEP "
      {[] { swgmod("TEXT"); }, "[swgmod] >>>> Not allowed parameter TEXT!\n"},
  };
  for (const auto &k : cases) {
    EXPECT_EQ(errors(k.first), k.second);
  }
  EXPECT_EQ(c->centre, 0);
  EXPECT_EQ(c->list_kind, 0);
  EXPECT_EQ(c->label_justification, 0);
  EXPECT_EQ(c->list_rows, 8);
  EXPECT_EQ(c->item_separator, '|');
  EXPECT_EQ(c->mode, 0);
}

TEST_F(WidgetOptionsTest, SwgiopStoresRowsWidthsAndTheIcon) {
  WidgetContext *c = wg_context("swgiop");
  EXPECT_EQ(errors([] {
              swgiop(0, "DLIS");
              swgiop(12, "LIST");
              swgiop(3, "TABL");
              swgiop(32513, "ICON");
              swgiop(9, "VMAR");
              swgiop(9, "HMAR");
            }),
            "");
  EXPECT_EQ(c->dropdown_width, 0);
  EXPECT_EQ(c->list_rows, 12);
  EXPECT_EQ(c->table_rows, 3);
  EXPECT_EQ(c->icon_id, 32513);
}

TEST_F(WidgetOptionsTest, SwgmixTakesTheFirstByteAsSignedCharacter) {
  WidgetContext *c = wg_context("swgmix");
  swgmix(";x", "SEP");
  EXPECT_EQ(c->item_separator, ';');
  swgmix("\xE9", "sep");
  // Byte 0xE9 is 233, which as a signed eight-bit number is 233 - 256 = -23. In ";x" above, the x
  // is dropped.
  EXPECT_EQ(c->item_separator, -23);
}

namespace {

// Walks the menu in order and calls itself for a pop-up, whose item value is the handle of its
// menu. One blank is put before the labels at each level down, so "&Exit" is followed by " &OK".
std::vector<std::string> menu_labels(WinMenu menu) {
  std::vector<std::string> out;
  for (int k = 0; k < win_menu_item_count(menu); ++k) {
    uint32_t flags = 0;
    uintptr_t item = 0;
    uint16_t text[64] = {0};
    win_menu_item(menu, k, &flags, &item, text, 64);
    char utf8[128];
    win_utf16_to_utf8(text, utf8, sizeof utf8);
    out.push_back(utf8);
    if (flags & kMfPopup)
      for (const std::string &s : menu_labels(reinterpret_cast<WinMenu>(item))) out.push_back(" " + s);
  }
  return out;
}

}  // namespace

TEST_F(WidgetOptionsTest, SwgpopChoosesTheEntriesOfTheNextMainWidgetsMenu) {
  swgopt("OK", "CLOS");
  swgpop("NOQU");
  swgpop("NOHE");
  wgini("VERT");
  EXPECT_EQ(menu_labels(win_get_menu(context()->main_window)), (std::vector<std::string>{"&Exit", " &OK"}));
  use_event_script("close\n");
  wgfin();
  // The second round sets all three entries the other way round, so a choice left over from the
  // first dialog would show up as a wrong menu.
  swgpop("QUIT");
  swgpop("HELP");
  swgpop("NOOK");
  wgini("VERT");
  EXPECT_EQ(menu_labels(win_get_menu(context()->main_window)), (std::vector<std::string>{"&Exit", " &Quit", "&Help"}));
  use_event_script("close\n");
  wgfin();
}

TEST_F(WidgetOptionsTest, SwghlpTextIsShownByTheHelpEntryWithLineBreaks) {
  swgopt("OK", "CLOS");
  swgtit("Helpful");
  swghlp("first|second");
  const int main = wgini("VERT");
  label(main, u"x");
  // The command waits until wgfin runs the loop, so the help box shows up in the text captured
  // around wgfin. The "|" given to swghlp is a line break, written there as " / ".
  ASSERT_EQ(win_choose_menu_command(context()->main_window, kWgCmdHelp), 1);
  use_event_script("close\n");
  const std::string seen = errors([] { wgfin(); });
  EXPECT_NE(seen.find("[Helpful] first / second\n"), std::string::npos) << seen;
}

TEST_F(WidgetOptionsTest, SwgattNeedsAnOpenDialogAndAWidget) {
  // The dialog is checked before the widget id, so id 1 gives this message and not the one about
  // ids.
  EXPECT_EQ(errors([] { swgatt(1, "INAC", "STAT"); }), "[swgatt] >>>> No call between wgini and wgfin!\n");
  swgopt("OK", "CLOS");
  const int main = wgini("VERT");
  EXPECT_EQ(errors([&] { swgatt(main + 1, "INAC", "STAT"); }), "[swgatt] >>>> Not allowed widget ID!\n");
  // Letters after the fourth do not matter here, so STATE is taken as STAT.
  EXPECT_EQ(errors([&] { swgatt(main, "INAC", "STATE"); }), "");
  EXPECT_EQ(errors([&] { swgatt(main, "ON", "SIZE"); }), "[swgatt] >>>> Not allowed parameter SIZE!\n");
  use_event_script("close\n");
  wgfin();
  EXPECT_EQ(errors([&] { swgatt(main, "INAC", "STAT"); }), "[swgatt] >>>> No call between wgini and wgfin!\n");
}

TEST_F(WidgetOptionsTest, SwgattStateReachesLabelsOfLabelledFieldsAndScales) {
  swgopt("OK", "CLOS");
  const int main = wgini("VERT");
  WidgetContext *c = context();
  const int plain = wglab(main, "plain");
  const int field = wgltxt(main, "name", "text", 50);
  // wgltxt and wgscl return the id of the control and not that of the first record they make. The
  // field's label is one id before it; a scale has its label before it and its value label after
  // it.
  const int field_label = field - 1;
  const int scale = wgscl(main, "scale", 0, 10, 5, 1);
  const int scale_label = scale - 1, value = scale + 1;
  ASSERT_EQ(c->records[field_label - 1].type, kWgLabel);
  ASSERT_EQ(c->records[value - 1].type, kWgLabel);
  struct Case {
    int id;
    const char *state;
    std::vector<int> changed;
    int code;
  };
  // Code 1 disables a widget but leaves it visible; code 2 disables and hides it. The last case
  // puts the field back to 0, and the checks after the loop show that this changed neither the
  // plain label nor the scale.
  const Case cases[] = {
      {field, "INAC", {field_label, field}, 1},
      {scale, "INVI", {scale_label, scale, value}, 2},
      {plain, "INAC", {plain}, 1},
      {field, "ACTI", {field_label, field}, 0},
  };
  for (const Case &k : cases) {
    swgatt(k.id, k.state, "STAT");
    for (int id : k.changed) {
      EXPECT_EQ(c->records[id - 1].state, k.code) << k.state << " " << id;
      EXPECT_EQ(win_is_enabled(c->windows[id - 1]), k.code == 0) << k.state << " " << id;
      EXPECT_EQ(win_is_visible(c->windows[id - 1]), k.code != 2) << k.state << " " << id;
    }
  }
  EXPECT_EQ(c->records[plain - 1].state, 1);
  EXPECT_EQ(c->records[scale - 1].state, 2);
  EXPECT_EQ(c->records[field_label - 1].state, 0);
  use_event_script("close\n");
  wgfin();
}

TEST_F(WidgetOptionsTest, SwgattStateOfABoxGoesToAllItsRadioButtons) {
  swgopt("OK", "CLOS");
  const int main = wgini("VERT");
  WidgetContext *c = context();
  std::vector<int> box;
  for (int k = 0; k < 3; ++k) box.push_back(widget(main, kWgRadio, "button", kBsAutoRadioButton));
  // Buttons of one box share the index of their first button in auxiliary. That marks the group
  // swgatt has to change when it gets one id, and the lone button, which points at itself, keeps
  // state 0.
  for (int id : box) c->records[id - 1].auxiliary = box[0] - 1;
  const int other = widget(main, kWgRadio, "button", kBsAutoRadioButton);
  c->records[other - 1].auxiliary = other - 1;
  swgatt(box[0], "INAC", "STAT");
  for (int id : box) EXPECT_EQ(c->records[id - 1].state, 1);
  EXPECT_EQ(c->records[other - 1].state, 0);
  use_event_script("close\n");
  wgfin();
}

TEST_F(WidgetOptionsTest, SwgattListReplacesTheItemsAndKeepsAValidSelection) {
  swgopt("OK", "CLOS");
  const int main = wgini("VERT");
  WidgetContext *c = context();
  const int list = wglis(main, "a|b|c|d|e", 5);
  const int drop = wgdlis(main, "a|b|c|d|e", 5);
  for (int id : {list, drop}) {
    // The old selection 5 has no item among three, so it falls back to 1. The record counts from 1
    // and the control from 0, hence the 0 expected from the selection messages below.
    swgatt(id, "one|two|three", "LIST");
    EXPECT_EQ(c->records[id - 1].value, 1);
  }
  EXPECT_EQ(win_send_message(c->windows[list - 1], kLbGetCount, 0, 0), 3);
  EXPECT_EQ(win_send_message(c->windows[list - 1], kLbGetCurSel, 0, 0), 0);
  EXPECT_EQ(win_send_message(c->windows[drop - 1], kCbGetCount, 0, 0), 3);
  EXPECT_EQ(win_send_message(c->windows[drop - 1], kCbGetCurSel, 0, 0), 0);
  // Written to the record alone. The control must follow it when the list is replaced: item 2
  // exists among two, so it stays selected and shows as position 1.
  c->records[list - 1].value = 2;
  swgatt(list, "a|b", "LIST");
  EXPECT_EQ(win_send_message(c->windows[list - 1], kLbGetCurSel, 0, 0), 1);
  uint16_t item[16] = {0};
  win_send_message(c->windows[list - 1], kLbGetText, 1, reinterpret_cast<intptr_t>(item));
  EXPECT_EQ(item[0], 'b');
  // Other widgets keep what they had.
  const int text = label(main, u"label");
  EXPECT_EQ(errors([&] { swgatt(text, "a|b", "LIST"); }), "");
  use_event_script("close\n");
  wgfin();
}

namespace {

// Whether the item of that command in the menu is greyed; -1 when there is none.
int greyed(WinMenu menu, uintptr_t command) {
  for (int k = 0; k < win_menu_item_count(menu); ++k) {
    uint32_t flags = 0;
    uintptr_t item = 0;
    uint16_t text[64];
    win_menu_item(menu, k, &flags, &item, text, 64);
    // The item value of a pop-up is a handle and could equal a command number by chance, so
    // pop-ups are passed over. Sub-menus are not searched; the caller passes the menu that holds
    // the command.
    if (item == command && !(flags & kMfPopup)) return (flags & kMfGrayed) ? 1 : 0;
  }
  return -1;
}

}  // namespace

TEST_F(WidgetOptionsTest, SwgattStateGreysMenuEntriesAndTheFileMenuItemOfAFileField) {
  swgopt("OK", "CLOS");
  const int main = wgini("VERT");
  WidgetContext *c = context();
  const int popup = wgpop(main, "Tools");
  const int entry = wgapp(popup, "Run");
  const int field = wgfil(main, "Data", "data.txt", "*.txt");
  WinMenu tools = c->windows[entry - 1], files = c->file_menus[0];
  ASSERT_EQ(greyed(tools, static_cast<uintptr_t>(entry - 1)), 0);
  // Commands are widget indexes. The field's own index is field - 1, so field - 2 is the record
  // just before it, and the file menu's item is known by that one.
  ASSERT_EQ(greyed(files, static_cast<uintptr_t>(field - 2)), 0);
  swgatt(entry, "INAC", "STAT");
  swgatt(field, "INVI", "STAT");
  EXPECT_EQ(greyed(tools, static_cast<uintptr_t>(entry - 1)), 1);
  EXPECT_EQ(greyed(files, static_cast<uintptr_t>(field - 2)), 1);
  EXPECT_EQ(c->records[field - 1].state, 2);
  swgatt(entry, "ACTI", "STAT");
  swgatt(field, "ACTI", "STAT");
  EXPECT_EQ(greyed(tools, static_cast<uintptr_t>(entry - 1)), 0);
  EXPECT_EQ(greyed(files, static_cast<uintptr_t>(field - 2)), 0);
  use_event_script("close\n");
  wgfin();
}

TEST_F(WidgetOptionsTest, SwgattFrameAttributesOfTheMainWidget) {
  swgopt("OK", "CLOS");
  const int main = wgini("VERT");
  const int other = label(main, u"x");
  WinHandle h = context()->main_window;
  swgatt(main, "INAC", "CLOS");
  EXPECT_EQ(win_close_enabled(h), 0);
  swgatt(main, "ACTI", "CLOS");
  EXPECT_EQ(win_close_enabled(h), 1);
  struct Case {
    const char *option;
    uint32_t bit;
  };
  for (const Case &k : {Case{"MENU", kWsSysMenu}, Case{"MINI", kWsMinimizeBox}, Case{"MAXI", kWsMaximizeBox}}) {
    swgatt(main, "OFF", k.option);
    EXPECT_EQ(win_get_style(h) & k.bit, 0u) << k.option;
    swgatt(main, "ON", k.option);
    EXPECT_EQ(win_get_style(h) & k.bit, k.bit) << k.option;
  }
  // Only main widgets have a frame.
  swgatt(other, "OFF", "MENU");
  // The close button was left enabled above, so an INAC for the label that reached the frame would
  // show as 0.
  swgatt(other, "INAC", "CLOS");
  EXPECT_EQ(win_close_enabled(h), 1);
  use_event_script("close\n");
  wgfin();
}

TEST_F(WidgetOptionsTest, SwgattResetEmptiesAScrolledText) {
  swgopt("OK", "CLOS");
  const int main = wgini("VERT");
  WidgetContext *c = context();
  const int text = widget(main, kWgScrolledText, "listbox", 0, 100);
  for (const char16_t *line : {u"one", u"two"})
    win_send_message(c->windows[text - 1], kLbAddString, 0, reinterpret_cast<intptr_t>(line));
  // The lines went straight into the control, so value, which counts them, is set by hand. RESET
  // has to clear both.
  c->records[text - 1].value = 2;
  swgatt(text, "RESET", "WGST");
  EXPECT_EQ(win_send_message(c->windows[text - 1], kLbGetCount, 0, 0), 0);
  EXPECT_EQ(c->records[text - 1].value, 0);
  use_event_script("close\n");
  wgfin();
}

TEST_F(WidgetOptionsTest, BackgroundBitmapMustBeABitmapFile) {
  WidgetContext *c = wg_context("swgopt");
  write_file("not.bmp", "text");
  EXPECT_EQ(errors([] { swgopt("not.bmp", "BACK"); }), "[swgopt] >>>> Cannot load bitmap file!\n");
  EXPECT_EQ(c->background_bitmap_loaded, 0);
  // A 1 x 1 bitmap of 24 bits.
  std::string bmp = "BM";
  auto put = [&](uint32_t v, int n) {
    for (int k = 0; k < n; ++k) bmp += static_cast<char>((v >> (8 * k)) & 0xFF);
  };
  // 58 is the whole file: 14 bytes of file header, 40 of image header and one row of 4 bytes,
  // since the 3 bytes of the pixel are filled up to a multiple of 4. The pixels start at 14 + 40 =
  // 54.
  put(58, 4), put(0, 4), put(54, 4), put(40, 4), put(1, 4), put(1, 4), put(1, 2), put(24, 2);
  put(0, 4), put(4, 4), put(2835, 4), put(2835, 4), put(0, 4), put(0, 4), put(0x00FF00, 4);
  write_file("one.bmp", bmp);
  EXPECT_EQ(errors([] { swgopt("one.bmp", "BACK"); }), "");
  EXPECT_EQ(c->background_bitmap_loaded, 1);
}

TEST_F(WidgetOptionsTest, MainFullCoversTheScreen) {
  swgopt("CENT", "POSI");
  // centre is 1 when FULL arrives and must be put back to 0, so the later option wins.
  swgopt("FULL", "MAIN");
  WidgetContext *c = wg_context("swgopt");
  EXPECT_EQ(c->centre, 0);
  swgopt("OK", "CLOS");
  wgini("VERT");
  GdiRect r{};
  win_get_window_rect(c->main_window, &r);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right, 1920);
  EXPECT_EQ(r.bottom, 1080);
  use_event_script("close\n");
  wgfin();
}
