// Lists, drop-down lists, boxes of radio buttons and scrolled texts: their
// records, sizes and layout, and scripted keys on the lists.
#include <string>

#include "kelvor.h"
#include "widgets/widget_fixture.h"

namespace {

// Sets fixed metrics after the base set-up, a line height of 16 and a character width of 8, so the
// expected sizes below can be written as multiples of them.
class WidgetListTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    use_metrics(16, 8);
  }
  // Handles events a fixed number of times without entering wgfin. A script must be short enough
  // to be used up within these calls, or its rest stays pending.
  static void pump() {
    for (int k = 0; k < 100; ++k) doevnt();
  }
  static int client_height(int id) {
    GdiRect r{};
    win_get_client_rect(context()->windows[id - 1], &r);
    return r.bottom;
  }
  // Builds "item1|item2" and so on up to n, with the bar between items only, as a bar at the end
  // would add an empty item.
  static std::string item_list(int n) {
    std::string s;
    for (int k = 1; k <= n; ++k) s += (k > 1 ? "|" : "") + std::string("item") + std::to_string(k);
    return s;
  }
};

}  // namespace

TEST_F(WidgetListTest, ListsScrollWhenTheyHoldMoreThanTheVisibleRows) {
  const int main = wgini("VERT");
  const int many = wglis(main, item_list(12).c_str(), 2);
  const int few = wglis(main, item_list(5).c_str(), 0);
  WidgetContext *c = context();
  EXPECT_EQ(c->records[many - 1].type, kWgList);
  // A list is one line higher than its items need, so five items take 6 lines; twelve are held at
  // 9 lines and scroll.
  EXPECT_EQ(c->records[many - 1].height, 9 * 16);
  EXPECT_EQ(c->records[few - 1].height, 6 * 16);
  EXPECT_EQ(win_send_message(c->windows[many - 1], kLbGetCount, 0, 0), 12);
  // The toolkit counts items from 1 and the list box from 0, so item 2 is index 1. A selection of
  // 0 means none, which the list box reports as -1.
  EXPECT_EQ(win_send_message(c->windows[many - 1], kLbGetCurSel, 0, 0), 1);
  EXPECT_EQ(win_send_message(c->windows[few - 1], kLbGetCurSel, 0, 0), -1);
  EXPECT_EQ(c->records[few - 1].value, 0);
  // "NOSC" never scrolls.
  c->list_kind = 2;
  // With this kind, all twelve items are shown, 12 + 1 lines high.
  EXPECT_EQ(c->records[wglis(main, item_list(12).c_str(), 0) - 1].height, 13 * 16);
}

// A list of 30 items shows some and its bar: the wheel scrolls it, a drag
// of the thumb to the bar's foot brings the last item into view, and a
// click there chooses it; a list that holds few items shows no bar.
TEST_F(WidgetListTest, AListOfThirtyItemsIsReachedWithTheMouse) {
  const int main = wgini("VERT");
  const int list = wglis(main, item_list(30).c_str(), 1);
  const int few = wglis(main, item_list(5).c_str(), 0);
  reawgt();
  WidgetContext *c = context();
  WinHandle w = c->windows[list - 1];
  GdiRect client{};
  win_get_client_rect(w, &client);
  // The scroll bar takes 17 pixels from the client width. The short list keeps its full width,
  // which shows that it has no bar.
  EXPECT_EQ(client.right, c->records[list - 1].width - 17);
  EXPECT_EQ(client.bottom, 9 * 16);
  win_get_client_rect(c->windows[few - 1], &client);
  EXPECT_EQ(client.right, c->records[few - 1].width);
  win_get_client_rect(w, &client);
  const GdiRect at = rect_of(list);
  // Turns a position inside the list into the coordinates the script uses.
  const auto point = [&](int x, int y) { return std::to_string(at.left + x) + " " + std::to_string(at.top + y); };
  const auto top = [&] { return static_cast<int>(win_send_message(w, kLbGetTopIndex, 0, 0)); };
  // The move puts the pointer over the list before the wheel turns; one notch then scrolls three
  // rows.
  use_event_script("move " + point(20, 20) + "\nwheel -1\n");
  pump();
  EXPECT_EQ(top(), 3);
  // The whole rows of the list's items in its client, less its frame.
  const int item = static_cast<int>(win_send_message(w, kLbGetItemHeight, 0, 0));
  // The 34 are the bar's two arrow buttons of 17 each. If an item is 16 high, there are 142 / 16 =
  // 8 whole rows, a track of 144 - 34 = 110 and a thumb of 110 x 8 / 30 = 29.
  const int rows = (client.bottom - 2) / item, track = client.bottom - 34, thumb = track * rows / 30;
  // The thumb's middle while row 3 is at the top, so the press lands on the thumb and not on the
  // track. With the same numbers it is 17 + 11 + 14 = 42.
  const int grab = 17 + 3 * (track - thumb) / (30 - rows) + thumb / 2, bar = client.right + 8;
  // After the drag, the click goes to the middle of the last whole row, which shows item 30 only
  // if the list has scrolled right to its end.
  use_event_script("down left " + point(bar, grab) + "\nmove " + point(bar, client.bottom) + "\nup left " +
                   point(bar, client.bottom) + "\nclick left " + point(20, 1 + (rows - 1) * item + item / 2) + "\n");
  pump();
  EXPECT_EQ(top(), 30 - rows);
  EXPECT_EQ(gwglis(list), 30);
}

TEST_F(WidgetListTest, ASelectionOutsideTheItemsBecomesTheFirst) {
  const int main = wgini("VERT");
  testing::internal::CaptureStderr();
  // Each index lies just outside its list. The widget is still made, with a message and the first
  // item chosen.
  const int list = wglis(main, item_list(12).c_str(), 13);
  const int drop = wgdlis(main, "a|b", -1);
  const int box = wgbox(main, "a|b", 3);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[wglis] >>>> Selected list element out of range!\n[wgdlis] >>>> Selected list element out of range!\n"
            "[wgbox] >>>> Selected list element out of range!\n");
  WidgetContext *c = context();
  EXPECT_EQ(c->records[list - 1].value, 1);
  EXPECT_EQ(win_send_message(c->windows[list - 1], kLbGetCurSel, 0, 0), 0);
  EXPECT_EQ(win_send_message(c->windows[drop - 1], kCbGetCurSel, 0, 0), 0);
  // The ID of a box is that of its first button, so index box - 1 is the first button and index
  // box the second.
  EXPECT_EQ(win_send_message(c->windows[box - 1], kBmGetCheck, 0, 0), 1);
  EXPECT_EQ(win_send_message(c->windows[box], kBmGetCheck, 0, 0), 0);
}

TEST_F(WidgetListTest, DropDownListIsClosedAtOneAndAHalfLinesAndDropsForAllItems) {
  const int main = wgini("VERT");
  const int drop = wgdlis(main, "a|b|c|d", 4);
  WidgetContext *c = context();
  // The record holds only the closed height, 24 pixels, so the layout below does not allow for the
  // open list.
  EXPECT_EQ(c->records[drop - 1].height, 3 * 16 / 2);
  EXPECT_EQ(c->records[drop - 1].auxiliary, c->records[drop - 1].width);
  EXPECT_EQ(c->records[drop - 1].value, 4);
  // The open list is a pop-up below the field: the two are 7 L high.
  WinHandle h = c->windows[drop - 1];
  // Opens the list by message, with no script, so that both rectangles can be measured. It is
  // closed again at the end.
  win_send_message(h, kCbShowDropDown, 1, 0);
  GdiRect field{}, list{};
  win_get_window_rect(h, &field);
  win_get_window_rect(win_get_dropped_list(h), &list);
  EXPECT_EQ(list.top, field.bottom);
  EXPECT_EQ(field.bottom - field.top + list.bottom - list.top, 7 * 16);
  win_send_message(h, kCbShowDropDown, 0, 0);
}

TEST_F(WidgetListTest, GridBoxFillsRowsOfAsManyCellsAsTheWidthHolds) {
  context()->widget_width = 25;  // 200 pixels with C = 8
  context()->box_kind = 2;
  const int main = wgini("VERT");
  const int count = context()->count;
  const int box = wgbox(main, "alpha|beta|gamma6|delta|eps", 5);
  WidgetContext *c = context();
  EXPECT_EQ(box, count + 1);
  EXPECT_EQ(c->count, count + 5);
  // The gap between rows includes the upper and lower margins, just as between separate widgets.
  const int L = 16, S = c->space_y + c->margins[1] + c->margins[3];
  // Cells of 6 x (8 + 5) = 78 pixels: two columns, three rows.
  EXPECT_EQ(c->records[box - 1].height, 3 * L + 2 * S);
  // Only the first button's record carries the height of the box; the others hold 0, so the layout
  // counts the box once.
  EXPECT_EQ(c->records[box].height, 0);
  const GdiRect first = rect_of(box);
  // The columns share the full width: 200 / 2 = 100 pixels for each, not the 78 that the longest
  // item needs.
  const int bw = c->records[box - 1].width / 2;
  const struct {
    int k, dx, dy;
  } places[] = {{0, 0, 0}, {1, bw, 0}, {2, 0, L + S}, {3, bw, L + S}, {4, 0, 2 * (L + S)}};
  for (const auto &p : places) {
    const GdiRect r = rect_of(box + p.k);
    EXPECT_EQ(r.left - first.left, p.dx) << p.k;
    EXPECT_EQ(r.top - first.top, p.dy) << p.k;
    EXPECT_EQ(r.right - r.left, bw) << p.k;
    // Every button stores the index of the first one and the same chosen number, so the state of
    // the box can be read from each of them. Only the check marks differ.
    EXPECT_EQ(c->records[box - 1 + p.k].auxiliary, box - 1) << p.k;
    EXPECT_EQ(c->records[box - 1 + p.k].value, 5) << p.k;
    EXPECT_EQ(win_send_message(c->windows[box - 1 + p.k], kBmGetCheck, 0, 0), p.k == 4 ? 1 : 0) << p.k;
  }
}

TEST_F(WidgetListTest, BoxesOfEmptyItemsAreTheirFrameAlone) {
  const int main = wgini("VERT");
  for (int kind : {0, 1, 2}) {
    context()->box_kind = static_cast<uint8_t>(kind);
    for (const char *list : {"", "||"}) {
      const int count = context()->count;
      const int box = wgbox(main, list, 0);
      WidgetContext *c = context();
      ASSERT_EQ(box, count + 1) << kind << list;
      // A box whose items are all empty still takes one record, even for "||" with its three
      // items, but it has no window. Code that goes through the windows must expect a null entry
      // here.
      EXPECT_EQ(c->count, count + 1) << kind << list;
      EXPECT_EQ(c->windows[box - 1], nullptr);
      EXPECT_GT(c->records[box - 1].height, 0);
    }
  }
  // The next widget is laid out below the frame.
  const int after = wglis(main, "x", 0);
  EXPECT_GT(rect_of(after).top, 0);
}

TEST_F(WidgetListTest, VerticalAndHorizontalBoxesShareTheirWidth) {
  const int main = wgini("VERT");
  const int vert = wgbox(main, "a|b|c", 2);
  context()->box_kind = 1;
  const int hori = wgbox(main, "a|b|c|d", 0);
  WidgetContext *c = context();
  const int L = 16, S = c->space_y + c->margins[1] + c->margins[3];
  // Three buttons need three lines and only two gaps, as there is none after the last.
  EXPECT_EQ(c->records[vert - 1].height, 3 * L + 2 * S);
  EXPECT_EQ(rect_of(vert + 2).top - rect_of(vert).top, 2 * (L + S));
  EXPECT_EQ(c->records[hori - 1].height, L);
  // A horizontal box is one line high and gives each of its four buttons a quarter of the width,
  // cut to whole pixels. The fourth thus starts three such steps from the first.
  EXPECT_EQ(rect_of(hori + 3).left - rect_of(hori).left, 3 * (c->records[hori - 1].width / 4));
}

TEST_F(WidgetListTest, ScrolledTextNeedsPositiveLineCounts) {
  const int main = wgini("VERT");
  const int text = wgstxt(main, 3, 10);
  WidgetContext *c = context();
  EXPECT_EQ(c->records[text - 1].type, kWgScrolledText);
  // The height is the three visible lines plus two more. The second count, 10, does not affect it
  // and is kept in the record.
  EXPECT_EQ(c->records[text - 1].height, 5 * 16);
  EXPECT_EQ(c->records[text - 1].auxiliary, 10);
  EXPECT_EQ(c->records[text - 1].value, 0);
  testing::internal::CaptureStderr();
  EXPECT_EQ(wgstxt(main, 0, 10), -1);
  EXPECT_EQ(wgstxt(main, 3, 0), -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[wgstxt] >>>> Non positive paramter!\n[wgstxt] >>>> Non positive paramter!\n");
  // The refused calls took no record, so the scrolled text is still the last widget.
  EXPECT_EQ(c->count, text);
}

TEST_F(WidgetListTest, ChoiceWidgetsNeedAnOpenDialogAndAParent) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(wglis(1, "a", 0), -1);
  const int main = wgini("VERT");
  const int list = wglis(main, "a", 0);
  // A list exists but is not a container, so it is refused as a parent just like the unused ID 99.
  EXPECT_EQ(wgdlis(list, "a", 0), -1);
  EXPECT_EQ(wgbox(99, "a", 0), -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[wglis] >>>> No call between wgini and wgfin!\n[wgdlis] >>>> Not allowed parent ID!\n"
            "[wgbox] >>>> Not allowed parent ID!\n");
}

TEST_F(WidgetListTest, ListAndDropDownListFollowUpAndDown) {
  const int main = wgini("VERT");
  const int list = wglis(main, "a|b|c|d", 1);
  const int drop = wgdlis(main, "x|y|z", 1);
  reawgt();
  const GdiRect l = rect_of(list), d = rect_of(drop);
  // The click falls in the first row, which is already chosen, and gives the list the keys. Three
  // times down goes from 1 to 4, and up goes back to 3.
  use_event_script("click left " + std::to_string(l.left + 5) + " " + std::to_string(l.top + 3) +
                   "\nkey DOWN\nkey DOWN\nkey DOWN\nkey UP\n");
  pump();
  WidgetContext *c = context();
  EXPECT_EQ(c->records[list - 1].value, 3);
  // The click opens the list. Three times down from 1 stops at the last item, 3; RETURN closes it,
  // and up on the closed field then gives 2. The other list must stay at 3.
  use_event_script("click left " + std::to_string(d.left + 5) + " " + std::to_string(d.top + 3) +
                   "\nkey DOWN\nkey DOWN\nkey DOWN\nkey RETURN\nkey UP\n");
  pump();
  EXPECT_EQ(c->records[drop - 1].value, 2);
  EXPECT_EQ(c->records[list - 1].value, 3);
}

TEST_F(WidgetListTest, AListMadeFirstTakesTheFocus) {
  swgopt("OK", "CLOS");
  const int main = wgini("VERT");
  const int list = wglis(main, "a|b|c", 1);
  const int field = wgtxt(main, "x");
  // Down moves the list's selection; what is typed goes to no field.
  use_event_script("key DOWN\ntext Q\nclose\n");
  wgfin();
  // The choices can still be read after wgfin has returned.
  EXPECT_EQ(gwglis(list), 2);
  char text[300] = {0};
  gwgtxt(field, text);
  EXPECT_STREQ(text, "x");
}

TEST_F(WidgetListTest, APressOutsideTheDialogClosesAnOpenDropDownList) {
  const int main = wgini("VERT");
  const int drop = wgdlis(main, "x|y|z", 2);
  reawgt();
  const GdiRect d = rect_of(drop);
  WinHandle combo = context()->windows[drop - 1];
  use_event_script("click left " + std::to_string(d.left + 5) + " " + std::to_string(d.top + 3) + "\n");
  pump();
  // The list must be open first, or finding it closed later would prove nothing.
  ASSERT_NE(win_get_dropped_list(combo), nullptr);
  // Left of and above the dialog, on the desktop.
  use_event_script("click left -40 -60\n");
  pump();
  EXPECT_EQ(win_get_dropped_list(combo), nullptr);
  // Closing by a press elsewhere keeps the selection that was there before.
  EXPECT_EQ(gwglis(drop), 2);
}
