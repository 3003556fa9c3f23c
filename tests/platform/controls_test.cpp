// The layer's standard controls, subclassing, control colours, owner
// drawing, parent notification, menus and disabled windows, headless.
#include <string>
#include <vector>

#include "platform/controls.h"
#include "support/event_script.h"
#include "support/test_support.h"

namespace {

// Drives a headless window through scripted mouse and keyboard input and checks what its controls,
// menus and tooltips do. The window's procedure turns the messages it cares about into Seen
// records in the shared g_seen, and the tests compare those records, in order of arrival, with the
// expected notifications. Each test starts from an empty g_seen and a fresh parent window, makes
// its controls as children of it, then alternates script runs with direct queries of state, text
// and pixels. What id and code hold depends on the message, so a record must be read together with
// its message field.
struct Seen {
  uint32_t message;
  int id, code;
};
std::vector<Seen> g_seen;
GdiHandle g_answer_brush = nullptr;

// Stands in for an application's window procedure: it records notifications, answers colour and
// drawing requests, and passes everything else to the default procedure. It has no context
// pointer, so its results and the brush it answers with live in globals.
intptr_t parent_proc(WinHandle w, uint32_t m, uintptr_t wp, intptr_t lp) {
  switch (m) {
    case kWmCommand:
      // The low word of wp is the control's or menu item's id, the high word the notification
      // code. The sender's handle in lp is not kept, so tests tell controls apart by id.
      g_seen.push_back(Seen{m, win_low_word(static_cast<intptr_t>(wp)), win_high_word(static_cast<intptr_t>(wp))});
      return 0;
    case kWmHScroll:
    case kWmVScroll:
      // For scroll messages the low word is the kind of scrolling and the high word the thumb
      // position. The kind therefore lands in id and the position in code, and codes() would
      // return positions, not kinds.
      g_seen.push_back(Seen{m, win_low_word(static_cast<intptr_t>(wp)), win_high_word(static_cast<intptr_t>(wp))});
      return 0;
    case kWmCtlColorStatic:
      // Here wp carries the device context the label is about to be drawn with. Colours given to
      // the drawing calls are 0x00BBGGRR, so this is red text.
      gdi_set_text_colour(reinterpret_cast<GdiHandle>(wp), 0x0000FF);
      return reinterpret_cast<intptr_t>(g_answer_brush);
    case kWmDrawItem: {
      auto *item = reinterpret_cast<WinDrawItem *>(lp);
      // Packs two values into one int: the action in the low byte, the state from bit 8 up. An
      // action of 3 with a state of 1 gives 0x103, and masking with 0xFF brings back 3.
      g_seen.push_back(Seen{m, item->control_id, item->action | (item->state << 8)});
      // The brush is made and deleted within the one message, so repeated redraws leave no drawing
      // objects behind.
      GdiHandle b = gdi_create_solid_brush(0x00FF00);
      gdi_fill_rect(item->dc, &item->rect, b);
      gdi_delete_object(b);
      return 1;
    }
    case kWmParentNotify:
      // Both words come from lp here: id holds the x and code the y of the press, in the parent's
      // client coordinates.
      g_seen.push_back(Seen{m, win_low_word(lp), win_high_word(lp)});
      return 0;
    default:
      return win_default_proc(w, m, wp, lp);
  }
}

class ControlsTest : public KelvorTest {
 protected:
  void SetUp() override {
    KelvorTest::SetUp();
    // Without DISPLAY there is no X server to connect to, so the tests run the same on a desktop
    // as on a build machine.
    unsetenv("DISPLAY");
    clear_event_script();
    g_seen.clear();
    win_register_class("controlparent", parent_proc, kCursorArrow, kColourButtonFace);
    // The frame takes 4 pixels on each side and the caption 23, so the client area is 331 - 2 * 4
    // - 23 = 300 high and its origin lies at (14, 37) on the desktop. The positions expected later
    // rest on these numbers.
    parent_ = win_create_window("controlparent", "controls", kWsOverlappedWindow, 10, 10, 408, 331, nullptr, nullptr);
    win_show_window(parent_, 1);
  }
  void TearDown() override {
    // Destroying the parent takes its child controls with it, so tests need not destroy what
    // make() returned. It also means parent_ must name a live window when a test ends; a test that
    // destroys it creates another.
    win_destroy_window(parent_);
    clear_event_script();
    KelvorTest::TearDown();
  }
  // Creates a visible child of parent_ at a position in the parent's client area, the same
  // coordinates the scripts click in. The text may be null for controls that show none.
  WinHandle make(const char *cls, const char16_t *text, uint32_t style, int x, int y, int w, int h, int id) {
    WinHandle c = win_create_control(cls, reinterpret_cast<const uint16_t *>(text), style | kWsVisible, x, y, w, h,
                                     parent_, id);
    // The ASSERT macros return without a value and so cannot be used in a function that returns a
    // handle. A failure is recorded here and the test goes on with the null handle.
    EXPECT_NE(c, nullptr);
    return c;
  }
  // Runs what the script gives until it is spent.
  void run(const std::string &script) { run_event_script(script, 200); }
  // Picks out the code fields of one kind of message in order of arrival, so a test can compare a
  // whole sequence at once and an extra or missing notification fails it.
  std::vector<int> codes(uint32_t message) {
    std::vector<int> out;
    for (const Seen &s : g_seen)
      if (s.message == message) out.push_back(s.code);
    return out;
  }
  // Reads one pixel of the parent's client bitmap, in which the drawing of its child controls
  // shows up too. The result is 0x00RRGGBB, the reverse byte order of the colours given to
  // brushes.
  uint32_t pixel(int x, int y) {
    uint32_t p = 0;
    gdi_read_bitmap(win_client_bitmap(parent_), x, y, 1, 1, &p);
    return p;
  }
  // Reads up to the first zero unit, so win_get_text has to store a terminator. The buffer has
  // room for 127 units besides it.
  std::u16string text_of(WinHandle h) {
    uint16_t buffer[128];
    win_get_text(h, buffer, 128);
    return std::u16string(reinterpret_cast<char16_t *>(buffer));
  }
  WinHandle parent_ = nullptr;
};

}  // namespace

TEST_F(ControlsTest, EditTypesWithUpdateBeforeChangeAndKeepsItsSelection) {
  WinHandle e = make("edit", u"ab", kEsAutoHScroll, 10, 10, 120, 24, 5);
  // The click lands near the right end of the field, past the text, and puts the caret after "ab".
  // Typing gives "abxy", LEFT steps back over the y and BACKSPACE removes the x, leaving "aby".
  run("click left 125 20\ntext xy\nkey LEFT\nkey BACKSPACE\n");
  // Typing the two letters and the back space: each change updates first.
  const std::vector<int> seen = codes(kWmCommand);
  ASSERT_GE(seen.size(), 4u);
  // Walks the codes in pairs, update then change. Testing k + 1 against the size keeps the second
  // index in range.
  for (size_t k = 0; k + 1 < seen.size(); k += 2) {
    EXPECT_EQ(seen[k], kEnUpdate);
    EXPECT_EQ(seen[k + 1], kEnChange);
  }
  EXPECT_EQ(text_of(e), u"aby");
  // Selects from 1 up to but not including 3, which is the "by" of "aby". The character sent below
  // replaces that selection, so the text begins with "aQ".
  win_send_message(e, kEmSetSel, 1, 3);
  uint32_t a = 0, b = 0;
  // The message returns both ends of the selection through pointers, the start in the first
  // parameter and the end in the second.
  win_send_message(e, kEmGetSel, reinterpret_cast<uintptr_t>(&a), reinterpret_cast<intptr_t>(&b));
  EXPECT_EQ(a, 1u);
  EXPECT_EQ(b, 3u);
  win_send_message(e, kWmChar, 'Q', 1);
  EXPECT_EQ(text_of(e).substr(0, 2), u"aQ");
}

TEST_F(ControlsTest, ReadOnlyEditsTakeNoTypingAndPasswordsShowStars) {
  WinHandle ro = make("edit", u"fixed", kEsReadOnly, 10, 10, 120, 24, 1);
  // Sent straight to the control, so the result depends neither on the focus nor on the script.
  win_send_message(ro, kWmChar, 'x', 1);
  EXPECT_EQ(text_of(ro), u"fixed");
  WinHandle pw = make("edit", u"secret", kEsPassword, 10, 50, 120, 24, 2);
  win_update_window(pw);
  // The stars concern only what is painted; asking for the text still gives the real characters.
  EXPECT_EQ(text_of(pw), u"secret");
}

TEST_F(ControlsTest, ListBoxKeysMoveTheSelectionAndNotify) {
  WinHandle l = make("listbox", nullptr, kLbsNotify, 10, 10, 120, 80, 7);
  for (const char16_t *item : {u"one", u"two", u"three", u"four", u"five", u"six", u"seven"})
    win_send_message(l, kLbAddString, 0, reinterpret_cast<intptr_t>(item));
  win_set_focus(l);
  const int item_h = static_cast<int>(win_send_message(l, kLbGetItemHeight, 0, 0));
  // The y aims at the middle of the second row: 10 for the control's top, 1 for its border, one
  // whole row and half of the next. With rows 16 high that is 35. The selection then goes 1, 2, 6,
  // 0 and stays at 0.
  run("click left 40 " + std::to_string(10 + 1 + item_h + item_h / 2) + "\nkey DOWN\nkey END\nkey HOME\nkey UP\n");
  EXPECT_EQ(win_send_message(l, kLbGetCurSel, 0, 0), 0);
  // The click, Down, End and Home changed it; Up at the top did not.
  EXPECT_EQ(codes(kWmCommand), (std::vector<int>{kLbnSelChange, kLbnSelChange, kLbnSelChange, kLbnSelChange}));
  // A list without selection still takes items and keys, but its current selection stays at -1,
  // meaning none.
  WinHandle quiet = make("listbox", nullptr, kLbsNoSel, 150, 10, 120, 80, 8);
  win_send_message(quiet, kLbAddString, 0, reinterpret_cast<intptr_t>(u"x"));
  win_send_message(quiet, kWmKeyDown, kVkDown, 0);
  EXPECT_EQ(win_send_message(quiet, kLbGetCurSel, 0, 0), -1);
}

TEST_F(ControlsTest, DropDownListOpensAndChoosesByClick) {
  WinHandle cb = make("combobox", nullptr, kCbsDropDownList, 10, 10, 120, 120, 3);
  for (const char16_t *item : {u"red", u"green", u"blue"})
    win_send_message(cb, kCbAddString, 0, reinterpret_cast<intptr_t>(item));
  GdiRect closed{};
  win_get_client_rect(cb, &closed);
  // The height of 120 given at creation includes the opened list, so the closed control must be
  // lower than that.
  EXPECT_LT(closed.bottom, 120);
  // The closed field is 6 pixels higher than one row of its list, which gives the row height
  // without asking the control for it.
  const int item_h = closed.bottom - 6;
  run("click left 40 20\n");
  EXPECT_EQ(win_send_message(cb, kCbGetDroppedState, 0, 0), 1);
  // The open list is clicked in the parent's coordinates too. The sum is the field's top, its
  // height, the list's 1 pixel frame, two rows and half a row: with a field 22 high, 10 + 22 + 1 +
  // 32 + 8 = 73, the middle of "blue".
  run("click left 40 " + std::to_string(10 + closed.bottom + 1 + 2 * item_h + item_h / 2) + "\n");
  EXPECT_EQ(win_send_message(cb, kCbGetDroppedState, 0, 0), 0);
  EXPECT_EQ(win_send_message(cb, kCbGetCurSel, 0, 0), 2);
  EXPECT_EQ(codes(kWmCommand), std::vector<int>{kCbnSelChange});
}

TEST_F(ControlsTest, TheOpenListIsATopMostPopUpThatLeavesNothingBehind) {
  WinHandle cb = make("combobox", nullptr, kCbsDropDownList, 10, 10, 120, 120, 3);
  for (const char16_t *item : {u"red", u"green", u"blue"})
    win_send_message(cb, kCbAddString, 0, reinterpret_cast<intptr_t>(item));
  // A control made later where the list opens.
  make("button", u"OK", kBsPushButton, 10, 40, 120, 30, 4);
  run("click left 40 20\n");
  WinHandle list = win_get_dropped_list(cb);
  // The calls below read the list's rectangle and bitmap, so the test stops here if it did not
  // open.
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(win_is_topmost(list));
  GdiRect field{}, open{};
  win_get_window_rect(cb, &field);
  win_get_window_rect(list, &open);
  EXPECT_EQ(open.left, field.left);
  EXPECT_EQ(open.top, field.bottom);
  // Field and list together fill the height given at creation, measured from the top of the field.
  EXPECT_EQ(open.bottom - field.top, 120);
  // The list paints its own surface: a black frame round white rows.
  uint32_t corner = 1, face = 0;
  // Both variables start at a value other than the expected one, so a read that stores nothing
  // fails the checks. The second point lies 4 pixels in from the far corner, inside the frame.
  gdi_read_bitmap(win_client_bitmap(list), 0, 0, 1, 1, &corner);
  gdi_read_bitmap(win_client_bitmap(list), open.right - open.left - 4, open.bottom - open.top - 4, 1, 1, &face);
  EXPECT_EQ(corner, 0u);
  EXPECT_EQ(face, kColourWindow);
  const int item_h = field.bottom - field.top - 6;
  run("click left 40 " + std::to_string(10 + (field.bottom - field.top) + 1 + 2 * item_h + item_h / 2) + "\n");
  EXPECT_EQ(win_send_message(cb, kCbGetCurSel, 0, 0), 2);
  EXPECT_EQ(win_get_dropped_list(cb), nullptr);
  // Closing destroys the list's window rather than hiding it, so the old handle is no longer a
  // window.
  EXPECT_FALSE(win_is_window(list));
  // Where the list was, below the later button, the parent shows its face.
  for (int y = 72; y < 128; y += 8) EXPECT_EQ(pixel(60, y), kColourButtonFace) << y;
  // Another press opens it again; one outside it closes it and goes no
  // further; Escape closes it too, and the pointer is free again.
  run("click left 40 20\nclick left 300 200\n");
  EXPECT_EQ(win_get_dropped_list(cb), nullptr);
  run("click left 40 20\nkey ESCAPE\n");
  EXPECT_EQ(win_get_dropped_list(cb), nullptr);
  // An open list holds the mouse capture to see presses outside itself. If it kept the capture
  // after closing, other controls would get no clicks.
  EXPECT_EQ(win_get_capture(), nullptr);
  // Closing by an outside press or by Escape leaves the earlier choice in place and sends no
  // further selection change.
  EXPECT_EQ(win_send_message(cb, kCbGetCurSel, 0, 0), 2);
  EXPECT_EQ(codes(kWmCommand), std::vector<int>{kCbnSelChange});
  // This point is on the OK button, in the area the list had covered. The click getting through
  // shows that nothing of the list still catches input there.
  run("click left 60 55\n");
  EXPECT_EQ(codes(kWmCommand), (std::vector<int>{kCbnSelChange, kBnClicked}));
}

TEST_F(ControlsTest, ASecondPressOnTheSameItemIsADoubleClick) {
  WinHandle l = make("listbox", nullptr, kLbsNotify, 10, 10, 120, 80, 7);
  for (const char16_t *item : {u"one", u"two"}) win_send_message(l, kLbAddString, 0, reinterpret_cast<intptr_t>(item));
  const int item_h = static_cast<int>(win_send_message(l, kLbGetItemHeight, 0, 0));
  const std::string one = "click left 40 " + std::to_string(10 + 1 + item_h / 2) + "\n";
  const std::string two = "click left 40 " + std::to_string(10 + 1 + item_h + item_h / 2) + "\n";
  // A double click needs the press just before it to be on the same item. The second press
  // qualifies; the fourth is on the first item again, but the press before it was on the second,
  // so it counts as a plain selection.
  run(one + one + two + one);
  EXPECT_EQ(codes(kWmCommand), (std::vector<int>{kLbnSelChange, kLbnDblClk, kLbnSelChange, kLbnSelChange}));
}

TEST_F(ControlsTest, ArrowKeysMoveAFocusedScrollBarByLines) {
  WinHandle s = make("scrollbar", nullptr, kSbsHorz, 10, 200, 217, 17, 4);
  win_send_message(s, kSbmSetRange, 0, 100);
  win_set_focus(s);
  // A horizontal bar also accepts the vertical arrow: UP scrolls a line back just as LEFT would.
  // Every key gives two messages, the movement and then the end of scrolling.
  run("key RIGHT\nkey UP\nkey END\nkey HOME\n");
  std::vector<int> kinds;
  // The kind of scrolling is in id, which is why codes() is not used here.
  for (const Seen &e : g_seen)
    if (e.message == kWmHScroll) kinds.push_back(e.id);
  EXPECT_EQ(kinds, (std::vector<int>{kSbLineDown, kSbEndScroll, kSbLineUp, kSbEndScroll, kSbBottom, kSbEndScroll,
                                     kSbTop, kSbEndScroll}));
}

TEST_F(ControlsTest, ScrollBarReportsLinePageAndThumbTracking) {
  // The bar covers x from 10 to 227. The left arrow ends at 27, the thumb reaches from there to
  // 44, and the right arrow starts at 210. So 15 and 220 hit the arrows, 150 the track behind the
  // thumb and 35 the thumb itself.
  WinHandle s = make("scrollbar", nullptr, kSbsHorz, 10, 200, 217, 17, 4);
  win_send_message(s, kSbmSetRange, 0, 100);
  // Arrows 17 wide at both ends, the thumb 17 wide at the start of the track.
  run("click left 15 208\nclick left 220 208\nclick left 150 208\ndown left 35 208\nmove 95 208\nup left 95 208\n");
  std::vector<int> kinds;
  for (const Seen &e : g_seen)
    if (e.message == kWmHScroll) kinds.push_back(e.id);
  EXPECT_EQ(kinds, (std::vector<int>{kSbLineUp, kSbEndScroll, kSbLineDown, kSbEndScroll, kSbPageDown, kSbEndScroll,
                                     kSbThumbTrack, kSbThumbTrack, kSbThumbPosition, kSbEndScroll}));
  // The bar moves only when its parent says so.
  EXPECT_EQ(win_send_message(s, kSbmGetPos, 0, 0), 0);
  // The drag covers 60 pixels. The thumb can travel 217 - 2 * 17 - 17 = 166, so the position is
  // about 60 * 100 / 166 = 36. The limits leave room for rounding, and the -1 fails the check if
  // no final position was reported.
  int thumb = -1;
  for (const Seen &e : g_seen)
    if (e.message == kWmHScroll && e.id == kSbThumbPosition) thumb = e.code;
  EXPECT_GT(thumb, 30);
  EXPECT_LT(thumb, 70);
}

namespace {
// Global because a window procedure has no place for extra data. It must be set before swallow_x
// gets a message to pass on.
WinProc g_previous = nullptr;
int g_intercepted = 0;
// Drops the character x by returning without calling the previous procedure; everything else goes
// through unchanged, so the edit keeps its normal behaviour.
intptr_t swallow_x(WinHandle h, uint32_t m, uintptr_t wp, intptr_t lp) {
  if (m == kWmChar && wp == 'x') {
    ++g_intercepted;
    return 0;
  }
  return g_previous(h, m, wp, lp);
}
}  // namespace

TEST_F(ControlsTest, SubclassingReplacesAndCallsThePreviousProcedure) {
  WinHandle e = make("edit", u"", 0, 10, 10, 120, 24, 9);
  g_previous = win_set_window_proc(e, swallow_x);
  ASSERT_NE(g_previous, nullptr);
  win_set_focus(e);
  // Only a and b reach the edit's own procedure, and the x is counted once.
  run("text axb\n");
  EXPECT_EQ(text_of(e), u"ab");
  EXPECT_EQ(g_intercepted, 1);
}

TEST_F(ControlsTest, ParentsAnswerColoursAndDrawOwnerDrawnButtons) {
  g_answer_brush = gdi_create_solid_brush(0xFF0000);
  // The label has no text, so the pixel read from it can only show the background brush the parent
  // answered with.
  WinHandle label = make("static", u"", kSsLeft, 20, 20, 40, 16, 1);
  WinHandle button = make("button", u"go", kBsOwnerDraw, 100, 20, 60, 24, 2);
  win_update_window(parent_);
  win_update_window(label);
  win_update_window(button);
  EXPECT_EQ(pixel(30, 28), 0x0000FFu);  // the brush 0x00BBGGRR = blue, read as 0x00RRGGBB
  // The button is filled by the parent's drawing code. Green is the same number in both byte
  // orders, so no conversion shows here.
  EXPECT_EQ(pixel(130, 30), 0x00FF00u);
  run("click left 130 30\n");
  EXPECT_EQ(codes(kWmCommand), std::vector<int>{kBnClicked});
  ASSERT_FALSE(codes(kWmDrawItem).empty());
  // The mask strips the state that parent_proc stored above the action.
  EXPECT_EQ(codes(kWmDrawItem)[0] & 0xFF, kOdaDrawEntire | kOdaSelect);
  // The press told the parent where it was, in the parent's coordinates.
  bool notified = false;
  for (const Seen &s : g_seen) notified |= s.message == kWmParentNotify && s.id == 130 && s.code == 30;
  EXPECT_TRUE(notified);
  // The label goes before the brush, because painting it makes the parent answer with that brush.
  win_destroy_window(label);
  gdi_delete_object(g_answer_brush);
}

TEST_F(ControlsTest, CheckBoxesAndRadiosToggleOnClick) {
  WinHandle check = make("button", u"check", kBsAutoCheckBox, 10, 10, 100, 20, 1);
  WinHandle radio = make("button", u"radio", kBsAutoRadioButton, 10, 40, 100, 20, 2);
  // Each control is clicked twice. The check box goes on and off again, while the radio button
  // stays on at its second click. All four clicks notify the parent, whether or not the state
  // changed.
  run("click left 20 20\nclick left 20 50\nclick left 20 50\nclick left 20 20\n");
  EXPECT_EQ(win_send_message(check, kBmGetCheck, 0, 0), 0);
  EXPECT_EQ(win_send_message(radio, kBmGetCheck, 0, 0), 1);
  EXPECT_EQ(codes(kWmCommand).size(), 4u);
}

TEST_F(ControlsTest, DisabledWindowsTakeNoInputAndChildrenDieWithTheirParent) {
  WinHandle b = make("button", u"go", kBsPushButton, 10, 10, 60, 24, 2);
  win_enable_window(parent_, 0);
  // Disabling the parent also blocks its child button, which was never disabled itself. The close
  // request is refused as well, so the window survives.
  run("click left 30 20\nclose\n");
  EXPECT_TRUE(g_seen.empty());
  EXPECT_TRUE(win_is_window(parent_));
  win_enable_window(parent_, 1);
  win_destroy_window(parent_);
  EXPECT_FALSE(win_is_window(b));
  // Gives TearDown a live window to destroy in place of the one destroyed above.
  parent_ = win_create_window("controlparent", "again", kWsOverlappedWindow, 10, 10, 200, 200, nullptr, nullptr);
}

TEST_F(ControlsTest, MenusHoldItemsAndChooseOnlyEnabledCommands) {
  WinMenu bar = win_create_menu(), pop = win_create_popup_menu();
  win_append_menu(pop, kMfString, kMenuCommandBase + 1, reinterpret_cast<const uint16_t *>(u"&OK"));
  win_append_menu(pop, kMfSeparator, 0, nullptr);
  win_append_menu(pop, kMfString | kMfGrayed, kMenuCommandBase + 2, reinterpret_cast<const uint16_t *>(u"&Off"));
  // For a pop-up entry the id parameter carries the handle of the sub-menu instead of a command.
  win_append_menu(bar, kMfPopup, reinterpret_cast<uintptr_t>(pop), reinterpret_cast<const uint16_t *>(u"&Exit"));
  ASSERT_EQ(win_set_menu(parent_, bar), 1);
  EXPECT_EQ(win_draw_menu_bar(parent_), 1);
  EXPECT_EQ(win_menu_item_count(pop), 3);
  EXPECT_EQ(win_choose_menu_command(parent_, kMenuCommandBase + 2), 0);
  // The item is found through the bar although it belongs to the pop-up below it. The result is
  // the state before the change, hence greyed.
  EXPECT_EQ(win_enable_menu_item(bar, kMenuCommandBase + 2, 1, 0), kMfGrayed);
  EXPECT_EQ(win_choose_menu_command(parent_, kMenuCommandBase + 2), 1);
  EXPECT_EQ(win_choose_menu_command(parent_, kMenuCommandBase + 1), 1);
  // An empty script gives no input but lets any commands still queued reach parent_proc before
  // g_seen is read.
  run("");
  // Two records for three attempts: the choice refused while the item was greyed sent nothing.
  ASSERT_EQ(g_seen.size(), 2u);
  EXPECT_EQ(g_seen[0].id, kMenuCommandBase + 2);
  // Destroying the bar takes it off the window and destroys the pop-up attached to it, whose item
  // count then reads -1.
  EXPECT_EQ(win_destroy_menu(bar), 1);
  EXPECT_EQ(win_get_menu(parent_), nullptr);
  EXPECT_EQ(win_menu_item_count(pop), -1);
}

TEST_F(ControlsTest, TheScriptsMenuLineChoosesByLabel) {
  WinMenu bar = win_create_menu(), file = win_create_popup_menu(), help = win_create_popup_menu();
  win_append_menu(file, kMfString, kMenuCommandBase + 1, reinterpret_cast<const uint16_t *>(u"&Save"));
  win_append_menu(file, kMfSeparator, 0, nullptr);
  win_append_menu(file, kMfString | kMfGrayed, kMenuCommandBase + 2, reinterpret_cast<const uint16_t *>(u"&Print"));
  // Both pop-ups have an "About", so the script can show the difference between a path and a bare
  // label.
  win_append_menu(file, kMfString, kMenuCommandBase + 3, reinterpret_cast<const uint16_t *>(u"&About"));
  win_append_menu(help, kMfString, kMenuCommandBase + 4, reinterpret_cast<const uint16_t *>(u"&About"));
  win_append_menu(bar, kMfPopup, reinterpret_cast<uintptr_t>(file), reinterpret_cast<const uint16_t *>(u"&File"));
  win_append_menu(bar, kMfPopup, reinterpret_cast<uintptr_t>(help), reinterpret_cast<const uint16_t *>(u"&Help"));
  ASSERT_EQ(win_set_menu(parent_, bar), 1);
  // Alone or after its pop-up, in any case; greyed and unknown labels choose nothing.
  run("menu save\nmenu File/Print\nmenu Help/About\nmenu About\nmenu Nothing\nmenu Help/Save\n");
  std::vector<int> ids;
  for (const Seen &e : g_seen)
    if (e.message == kWmCommand) ids.push_back(e.id);
  // "save" gives 1 and "Help/About" gives 4. The bare "About" finds the File entry first, giving
  // 3. "Help/Save" finds nothing, because a path looks only in the pop-up it names.
  EXPECT_EQ(ids, (std::vector<int>{kMenuCommandBase + 1, kMenuCommandBase + 4, kMenuCommandBase + 3}));
  win_destroy_menu(bar);
}

TEST_F(ControlsTest, TooltipsShowAfterTheHoverDelayAndHideOnLeaveClickAndDestruction) {
  WinHandle b = make("button", u"go", kBsPushButton, 10, 10, 60, 24, 2);
  EXPECT_EQ(win_add_tooltip(b, reinterpret_cast<const uint16_t *>(u"Saves the plot")), 1);
  // The tooltip's window exists as soon as the text is added, still hidden, so its handle can be
  // followed through showing and hiding.
  WinHandle tip = win_get_tooltip(b);
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(win_is_topmost(tip));
  run("move 30 20\n");
  EXPECT_FALSE(win_is_visible(tip));  // the pointer has not rested long enough
  // The small move sets the position the tip is placed by, and the wait is longer than the hover
  // delay.
  run("move 31 21\nwait 600\n");
  ASSERT_TRUE(win_is_visible(tip));
  // Showing the tip must not take the activation away from the window being used.
  EXPECT_EQ(win_active_window(), parent_);
  // Below the pointer (desktop 14 + 31, 37 + 21), sized to the text in the system font.
  GdiRect r{};
  win_get_window_rect(tip, &r);
  EXPECT_EQ(r.left, 14 + 31);
  EXPECT_EQ(r.top, 37 + 21 + kTooltipOffsetY);
  // Measures the text in the font the tip uses, adding up the widths of single characters. The
  // sizes expected below depend on the same font being selected.
  GdiHandle dc = gdi_create_compatible_dc(nullptr);
  gdi_select_object(dc, gdi_get_stock_object(kGdiSystemFont));
  GdiTextMetrics tm{};
  gdi_get_text_metrics(dc, &tm);
  int width = 0;
  for (char16_t c : std::u16string(u"Saves the plot")) {
    int w = 0;
    gdi_get_char_width(dc, c, c, &w);
    width += w;
  }
  gdi_delete_dc(dc);
  // The last 2 is the frame, one pixel on each side; the padding also counts on both sides.
  EXPECT_EQ(r.right - r.left, width + 2 * kTooltipPadX + 2);
  EXPECT_EQ(r.bottom - r.top, tm.height + 2 * kTooltipPadY + 2);
  // Painted: the frame, the pale face and the dark text inside it.
  uint32_t px[4] = {};
  gdi_read_bitmap(win_client_bitmap(tip), 0, 0, 1, 1, &px[0]);
  gdi_read_bitmap(win_client_bitmap(tip), 2, 1, 1, 1, &px[1]);
  EXPECT_EQ(px[0], 0u);
  EXPECT_EQ(px[1], 0xFFFFE1u);
  int dark = 0;
  // Covers just the text area, starting past the frame and the padding, so the black frame is not
  // counted as text.
  for (int y = 1 + kTooltipPadY; y < 1 + kTooltipPadY + tm.height; ++y)
    for (int x = 1 + kTooltipPadX; x < 1 + kTooltipPadX + width; ++x) {
      uint32_t p = 0;
      gdi_read_bitmap(win_client_bitmap(tip), x, y, 1, 1, &p);
      // Looks at the blue byte only. The face has 0xE1 there and is left out, while dark text
      // falls below 0x60.
      dark += (p & 0xFF) < 0x60;
    }
  EXPECT_GT(dark, 20);

  // This point is still inside the parent window but outside the button.
  run("move 200 200\n");  // off the control
  EXPECT_FALSE(win_is_visible(tip));
  // A click hides it, and it stays away until the pointer has left and come back.
  run("move 30 20\nwait 600\nclick left 30 20\nwait 600\n");
  EXPECT_FALSE(win_is_visible(tip));
  run("move 200 200\nmove 30 20\nwait 600\n");
  EXPECT_TRUE(win_is_visible(tip));

  // A new text replaces the old one on the same window; an empty one takes it away.
  EXPECT_EQ(win_add_tooltip(b, reinterpret_cast<const uint16_t *>(u"x")), 1);
  EXPECT_EQ(win_get_tooltip(b), tip);
  win_get_window_rect(tip, &r);
  // Narrower than the old text alone, so the window was resized for the new one.
  EXPECT_LT(r.right - r.left, width);
  EXPECT_EQ(win_add_tooltip(b, reinterpret_cast<const uint16_t *>(u"")), 0);
  EXPECT_EQ(win_get_tooltip(b), nullptr);
  EXPECT_FALSE(win_is_window(tip));
  // It goes with its control.
  ASSERT_EQ(win_add_tooltip(b, reinterpret_cast<const uint16_t *>(u"again")), 1);
  // The handle is fetched again because the empty text destroyed the earlier window.
  tip = win_get_tooltip(b);
  run("move 30 20\nwait 600\n");
  EXPECT_TRUE(win_is_visible(tip));
  win_destroy_window(b);
  EXPECT_FALSE(win_is_window(tip));
  run("move 31 20\nwait 600\n");  // nothing left to show
  EXPECT_EQ(win_add_tooltip(nullptr, reinterpret_cast<const uint16_t *>(u"none")), 0);
}

TEST_F(ControlsTest, ATooltipShowsForAWhileAndNotAgainUntilThePointerHasLeft) {
  WinHandle b = make("button", u"go", kBsPushButton, 10, 10, 60, 24, 2);
  ASSERT_EQ(win_add_tooltip(b, reinterpret_cast<const uint16_t *>(u"Saves the plot")), 1);
  WinHandle tip = win_get_tooltip(b);
  run("move 30 20\nwait 600\n");
  ASSERT_TRUE(win_is_visible(tip));
  // After its showing time the tip hides by itself. Moving by one pixel inside the button and
  // resting again does not bring it back; only leaving the control does.
  run("wait " + std::to_string(kTooltipShowMs) + "\nmove 31 20\nwait 600\n");
  EXPECT_FALSE(win_is_visible(tip));
  run("move 200 200\nmove 30 20\nwait 600\n");
  EXPECT_TRUE(win_is_visible(tip));
}

namespace {

// Dark pixels of a bitmap inside a rectangle.
int dark_pixels(GdiHandle bitmap, const GdiRect &r, uint32_t exactly = 0xFFFFFFFF) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      uint32_t p = 0;
      gdi_read_bitmap(bitmap, x, y, 1, 1, &p);
      // With the default value, which no 0x00RRGGBB colour can equal, a pixel counts if all three
      // channels are below 0x60: 0x404040 counts, 0x6D6D6D does not. Any other value counts exact
      // matches only.
      n += exactly != 0xFFFFFFFF ? p == exactly : ((p >> 16) & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60 && (p & 0xFF) < 0x60;
    }
  return n;
}

// Only changes the pointer's type, since both unit types are 16 bits wide. Nothing is copied, so
// the result lives as long as the string passed in.
const uint16_t *u16(const char16_t *s) { return reinterpret_cast<const uint16_t *>(s); }

}  // namespace

TEST_F(ControlsTest, TheMenuBarTakesItsHeightFromTheClientAreaAndIsPainted) {
  GdiRect outer{}, client{};
  // Taken before the menu is set, to show that the bar uses up client area and leaves the outer
  // size alone.
  win_get_window_rect(parent_, &outer);
  WinMenu bar = win_create_menu(), file = win_create_popup_menu();
  win_append_menu(file, kMfString, kMenuCommandBase + 1, u16(u"&Save"));
  win_append_menu(bar, kMfPopup, reinterpret_cast<uintptr_t>(file), u16(u"&File"));
  win_append_menu(bar, kMfString | kMfGrayed, kMenuCommandBase + 2, u16(u"&Print"));
  win_append_menu(bar, kMfString, kMenuCommandBase + 3, u16(u"Salt && lime"));
  ASSERT_EQ(win_set_menu(parent_, bar), 1);
  GdiRect after{};
  win_get_window_rect(parent_, &after);
  win_get_client_rect(parent_, &client);
  EXPECT_EQ(after.bottom - after.top, outer.bottom - outer.top);
  EXPECT_EQ(client.bottom, 331 - 2 * 4 - 23 - kMenuBarHeight);
  EXPECT_EQ(win_menu_bar_height(parent_), kMenuBarHeight);
  int ox = 0, oy = 0;
  win_client_to_screen(parent_, &ox, &oy);
  // The client origin moves down by the height of the bar, so client coordinates start below it
  // and the bar itself lies at negative y.
  EXPECT_EQ(oy, 10 + 4 + 23 + kMenuBarHeight);

  GdiRect items[3];
  ASSERT_EQ(win_menu_bar_items(parent_, items, 3), 3);
  // The bar has a bitmap of its own with coordinates from its top left corner. The handle is kept
  // for the later checks, which expect changes to be drawn into this same bitmap.
  GdiHandle strip = win_menu_bar_bitmap(parent_);
  int bw = 0, bh = 0;
  ASSERT_TRUE(gdi_bitmap_size(strip, &bw, &bh));
  EXPECT_EQ(bw, client.right);
  EXPECT_EQ(bh, kMenuBarHeight);
  // Labels without their marks, the letter after '&' underlined: a dark
  // line under "F" as wide as the letter and no wider than "F" goes.
  GdiHandle dc = gdi_create_compatible_dc(nullptr);
  gdi_select_object(dc, gdi_get_stock_object(kGdiSystemFont));
  GdiTextMetrics tm{};
  gdi_get_text_metrics(dc, &tm);
  int f = 0, label = 0;
  gdi_get_char_width(dc, 'F', 'F', &f);
  // Measured without the '&', which marks a letter and takes no room on the bar.
  for (char16_t ch : std::u16string(u"File")) {
    int w = 0;
    gdi_get_char_width(dc, ch, ch, &w);
    label += w;
  }
  gdi_delete_dc(dc);
  EXPECT_EQ(items[0].left, 0);
  EXPECT_EQ(items[0].right, label + 2 * kMenuBarItemPad);
  // The text is centred in the bar. The underline lies one row below the ascent but never beyond
  // the last text row: with a height of 16 and an ascent of 13 it is row 14, with an ascent of 15
  // it is row 15.
  const int text_y = (kMenuBarHeight - tm.height) / 2, line = text_y + std::min(tm.height - 1, tm.ascent + 1);
  const int x0 = kMenuBarItemPad;
  EXPECT_EQ(dark_pixels(strip, GdiRect{x0, line, x0 + f, line + 1}), f);
  EXPECT_EQ(dark_pixels(strip, GdiRect{x0 + f + 1, line, x0 + label, line + 1}), 0);
  // The greyed item in grey only; the doubled '&' shows one '&' and nothing underlined.
  EXPECT_EQ(dark_pixels(strip, items[1]), 0);
  // Counts exact matches with the grey colour, which proves that the label was drawn and not just
  // left out.
  EXPECT_GT(dark_pixels(strip, items[1], kColourGreyText), 10);
  EXPECT_EQ(dark_pixels(strip, GdiRect{items[2].left, line, items[2].right, line + 1}), 0);
  EXPECT_GT(dark_pixels(strip, items[2]), 20);
  // Changes of the items show on the bar at once.
  win_enable_menu_item(bar, kMenuCommandBase + 2, 1, 0);
  EXPECT_GT(dark_pixels(strip, items[1]), 10);
  // The command given second names the item to insert before, so Edit takes the place of Print and
  // the later items move right.
  win_insert_menu(bar, kMenuCommandBase + 2, kMfString, kMenuCommandBase + 5, u16(u"&Edit"));
  GdiRect four[4];
  ASSERT_EQ(win_menu_bar_items(parent_, four, 4), 4);
  EXPECT_EQ(four[1].left, items[1].left);  // before Print
  EXPECT_GT(four[3].left, items[2].left);
  // Looks only at the strip beyond the old end of the last item, which has text only once the bar
  // has been laid out and painted again.
  EXPECT_GT(dark_pixels(strip, GdiRect{items[2].right, 0, four[3].right, kMenuBarHeight}), 10);
  // Taking the menu away gives the height back.
  win_set_menu(parent_, nullptr);
  win_get_client_rect(parent_, &client);
  EXPECT_EQ(client.bottom, 331 - 2 * 4 - 23);
  EXPECT_EQ(win_menu_bar_bitmap(parent_), nullptr);
  win_destroy_menu(bar);
}

TEST_F(ControlsTest, ClicksOnTheBarOpenPopupsWhoseItemsSendTheirCommands) {
  // Lies under the area where the menus open, so a press that passed through an open menu would
  // show up as this button's notification.
  WinHandle b = make("button", u"under", kBsPushButton, 0, 0, 200, 120, 9);
  GdiHandle picture = gdi_create_compatible_bitmap(nullptr, 16, 12);
  {
    // The picture is filled through a drawing context made on it, which is deleted again before
    // the menu uses the bitmap.
    GdiHandle pdc = gdi_create_surface_dc(picture);
    GdiHandle red = gdi_create_solid_brush(0x0000FF);
    GdiRect all{0, 0, 16, 12};
    gdi_fill_rect(pdc, &all, red);
    gdi_delete_object(red);
    gdi_delete_dc(pdc);
  }
  WinMenu bar = win_create_menu(), file = win_create_popup_menu(), more = win_create_popup_menu(),
          view = win_create_popup_menu();
  win_append_menu(more, kMfString, kMenuCommandBase + 9, u16(u"Deeper"));
  win_append_menu(file, kMfString, kMenuCommandBase + 1, u16(u"&Save"));
  win_append_menu(file, kMfSeparator, 0, nullptr);
  win_append_menu(file, kMfString | kMfGrayed, kMenuCommandBase + 2, u16(u"&Print"));
  // For a bitmap entry the text parameter carries the bitmap's handle. The picture is deleted only
  // after the menu, at the end of the test.
  win_append_menu(file, kMfBitmap, kMenuCommandBase + 3, reinterpret_cast<const uint16_t *>(picture));
  win_append_menu(file, kMfPopup, reinterpret_cast<uintptr_t>(more), u16(u"&More"));
  win_append_menu(view, kMfString, kMenuCommandBase + 5, u16(u"&Zoom"));
  win_append_menu(bar, kMfPopup, reinterpret_cast<uintptr_t>(file), u16(u"&File"));
  win_append_menu(bar, kMfPopup, reinterpret_cast<uintptr_t>(view), u16(u"&View"));
  win_append_menu(bar, kMfString, kMenuCommandBase + 4, u16(u"&Help"));
  ASSERT_EQ(win_set_menu(parent_, bar), 1);
  GdiRect items[3];
  win_menu_bar_items(parent_, items, 3);
  int ox = 0, oy = 0;
  win_client_to_screen(parent_, &ox, &oy);
  // Scripts take client coordinates, so the client origin is subtracted. With ox at 14, a
  // rectangle from 20 to 60 has its middle at 40 and gives 26.
  auto at = [&](const GdiRect &r, int dx = 0, int dy = 0) {  // the middle of a rectangle given on the desktop
    return std::to_string((r.left + r.right) / 2 - ox + dx) + " " + std::to_string((r.top + r.bottom) / 2 - oy + dy);
  };
  // The bar is above the client area, so its middle is half its height at negative y: a bar 20
  // high gives -10.
  auto on_bar = [&](int i) {
    return std::to_string((items[i].left + items[i].right) / 2) + " " + std::to_string(-kMenuBarHeight / 2);
  };
  // Item rectangles are relative to the pop-up, so its corner is added to get desktop positions.
  // The pop-up must be open, and the array holds eight items at most.
  auto item_on_desktop = [&](WinHandle popup, int i) {
    GdiRect pr{}, r[8];
    win_get_window_rect(popup, &pr);
    win_menu_popup_items(popup, r, 8);
    return GdiRect{pr.left + r[i].left, pr.top + r[i].top, pr.left + r[i].right, pr.top + r[i].bottom};
  };
  WinHandle open[4];

  run("click left " + on_bar(0) + "\n");
  ASSERT_EQ(win_open_menus(open, 4), 1);
  GdiRect pr{};
  win_get_window_rect(open[0], &pr);
  EXPECT_EQ(pr.left, ox + items[0].left);  // below its bar item
  // The top of the client area is also the lower edge of the bar, so the pop-up starts right below
  // its item.
  EXPECT_EQ(pr.top, oy);
  EXPECT_TRUE(win_is_topmost(open[0]));
  EXPECT_EQ(win_active_window(), parent_);
  // The open item shows pressed; the pop-up shows its bitmap item.
  uint32_t p = 0;
  gdi_read_bitmap(win_menu_bar_bitmap(parent_), items[0].left + 1, 2, 1, 1, &p);
  EXPECT_EQ(p, 0x0078D7u);
  // The helper gives desktop positions, so the pop-up's corner is taken off again before reading
  // its bitmap. The red brush 0x0000FF reads back as 0xFF0000.
  const GdiRect bitmap_item = item_on_desktop(open[0], 3);
  gdi_read_bitmap(win_client_bitmap(open[0]), bitmap_item.left - pr.left + kMenuTextLeft + 4, bitmap_item.top - pr.top + 4,
                  1, 1, &p);
  EXPECT_EQ(p, 0xFF0000u);
  // The greyed item and the separator do nothing and keep the menu open.
  const GdiRect grey = item_on_desktop(open[0], 2);
  run("click left " + at(grey) + "\nclick left " + at(item_on_desktop(open[0], 1), 0, -3) + "\n");
  EXPECT_EQ(win_open_menus(open, 4), 1);
  EXPECT_TRUE(codes(kWmCommand).empty());
  // Moving along the bar opens the next pop-up; a move onto "More" opens its sub-menu beside it.
  run("move " + on_bar(1) + "\n");
  ASSERT_EQ(win_open_menus(open, 4), 1);
  GdiRect vr{};
  win_get_window_rect(open[0], &vr);
  EXPECT_EQ(vr.left, ox + items[1].left);
  run("move " + on_bar(0) + "\n");
  ASSERT_EQ(win_open_menus(open, 4), 1);
  run("move " + at(item_on_desktop(open[0], 4)) + "\n");
  ASSERT_EQ(win_open_menus(open, 4), 2);
  // The handles are ordered from the outer menu inwards, so open[1] is the sub-menu. Choosing in
  // it closes the whole chain.
  run("click left " + at(item_on_desktop(open[1], 0)) + "\n");
  EXPECT_EQ(win_open_menus(open, 4), 0);
  // Open again and choose Save; then the bar's own command.
  run("click left " + on_bar(0) + "\n");
  // Fills in the handle for this opening, which the next line needs to find where Save is.
  ASSERT_EQ(win_open_menus(open, 4), 1);
  run("click left " + at(item_on_desktop(open[0], 0)) + "\nclick left " + on_bar(2) + "\n");
  EXPECT_EQ(win_open_menus(open, 4), 0);
  std::vector<int> ids;
  for (const Seen &e : g_seen)
    if (e.message == kWmCommand) ids.push_back(e.id);
  // In order: Deeper from the sub-menu, Save from the pop-up, then Help, which has no pop-up and
  // sends its command directly from the bar.
  EXPECT_EQ(ids, (std::vector<int>{kMenuCommandBase + 9, kMenuCommandBase + 1, kMenuCommandBase + 4}));
  // A press outside the open menus closes them and reaches nothing under it.
  g_seen.clear();
  // The second point lies on the button. The press is used up by closing the menu, so not even a
  // parent notification is recorded.
  run("click left " + on_bar(0) + "\nclick left 150 100\n");
  EXPECT_EQ(win_open_menus(open, 4), 0);
  EXPECT_TRUE(g_seen.empty());
  run("click left 150 100\n");  // the next one does
  EXPECT_EQ(codes(kWmCommand), std::vector<int>{kBnClicked});
  // Open pop-ups go with their window.
  run("click left " + on_bar(0) + "\n");
  ASSERT_EQ(win_open_menus(open, 4), 1);
  WinHandle popup = open[0];
  win_destroy_window(parent_);
  EXPECT_FALSE(win_is_window(popup));
  EXPECT_EQ(win_open_menus(open, 4), 0);
  // TearDown destroys parent_, so the window destroyed above is replaced.
  parent_ = win_create_window("controlparent", "again", kWsOverlappedWindow, 10, 10, 200, 200, nullptr, nullptr);
  win_destroy_menu(bar);
  gdi_delete_object(picture);
  (void)b;
}

TEST_F(ControlsTest, OpenMenusTakeTheKeyboard) {
  WinHandle e = make("edit", u"", 0, 10, 10, 120, 24, 5);
  // The edit has the focus throughout, so a key that an open menu failed to take would end up in
  // its text.
  win_set_focus(e);
  WinMenu bar = win_create_menu(), file = win_create_popup_menu(), view = win_create_popup_menu();
  win_append_menu(file, kMfString, kMenuCommandBase + 1, u16(u"&Save"));
  win_append_menu(file, kMfSeparator, 0, nullptr);
  win_append_menu(file, kMfString, kMenuCommandBase + 2, u16(u"&Close"));
  win_append_menu(view, kMfString, kMenuCommandBase + 3, u16(u"&Zoom"));
  win_append_menu(bar, kMfPopup, reinterpret_cast<uintptr_t>(file), u16(u"&File"));
  win_append_menu(bar, kMfPopup, reinterpret_cast<uintptr_t>(view), u16(u"&View"));
  ASSERT_EQ(win_set_menu(parent_, bar), 1);
  GdiRect items[2];
  win_menu_bar_items(parent_, items, 2);
  // The negative y lies above the client area, on the bar, and the x is the middle of the File
  // item.
  const std::string file_at = "click left " + std::to_string((items[0].left + items[0].right) / 2) + " -10\n";
  WinHandle open[4];
  // Down twice passes over the separator to Close; Return chooses it.
  run(file_at + "key DOWN\nkey DOWN\nkey RETURN\n");
  EXPECT_EQ(win_open_menus(open, 4), 0);
  // Right moves to View, whose underlined Z chooses Zoom.
  run(file_at + "key RIGHT\n");
  ASSERT_EQ(win_open_menus(open, 4), 1);
  GdiRect r{};
  win_get_window_rect(open[0], &r);
  int ox = 0, oy = 0;
  win_client_to_screen(parent_, &ox, &oy);
  EXPECT_EQ(r.left, ox + items[1].left);
  run("key z\n");
  // Escape closes without a command; none of the keys reached the edit.
  run(file_at + "key s\n" + file_at + "key ESCAPE\ntext q\n");
  EXPECT_EQ(win_open_menus(open, 4), 0);
  std::vector<int> ids;
  // The edit reports its own changes as commands with id 5, so the filter on the id keeps only
  // menu choices.
  for (const Seen &s : g_seen)
    if (s.message == kWmCommand && s.id >= kMenuCommandBase) ids.push_back(s.id);
  EXPECT_EQ(ids, (std::vector<int>{kMenuCommandBase + 2, kMenuCommandBase + 3, kMenuCommandBase + 1}));
  // Only the q typed after Escape arrived; the z and s that chose items are not in the text. It
  // also shows that the focus is still with the edit after the menus closed.
  EXPECT_EQ(text_of(e), u"q");
  win_set_menu(parent_, nullptr);
  win_destroy_menu(bar);
}
