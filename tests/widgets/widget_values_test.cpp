// Callbacks, value setters and value queries on dialogs made with the
// widget creators, driven by event scripts: the order and arguments of the
// callbacks, setters called from callbacks, values read back after wgfin in
// every coding, and the guards' error boxes.
#include <cstring>
#include <string>
#include <vector>

#include "kelvor.h"
#include "screen/screen.h"
#include "widgets/widget_fixture.h"

namespace {

// Callbacks are plain function pointers without captures, so they report through the shared
// calls() log and the tests compare that log with the expected order. Tests clear it themselves
// between steps.
class WidgetValuesTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // Closing from the frame gives the texts back instead of ending the test.
    swgopt("OK", "CLOS");
  }
  // A test may return with its dialog still open, so the dialog is ended before the base class
  // tears down what it runs on.
  void TearDown() override {
    end_open_dialog();
    WidgetTest::TearDown();
  }
  // The code indexes the table directly and must be 0 to 3. Set it before wgini, as the coding
  // test does.
  static void coding(int code) {
    const char *names[] = {"ANSI", "UTF8", "RUSS", "GREE"};
    swgopt(names[code], "CODI");
  }
  // 0 calls back on Return, 1 on each change of the text, and 2 on both.
  static void text_option(int option) {
    const char *names[] = {"RETU", "CHAN", "BOTH"};
    swgopt(names[option], "CALL");
  }
  // Runs what is queued and what the script gives, without waiting.
  static void pump() {
    // The number of turns is fixed, so the pump returns even when nothing is queued. A script that
    // needs more than 100 turns would stay partly unprocessed.
    for (int k = 0; k < 100; ++k) doevnt();
  }
  // The buffer holds 256 bytes and the terminator. It is zeroed first, so a query that writes
  // nothing reads as an empty string.
  static std::string text_of(int id) {
    char text[257];
    std::memset(text, 0, sizeof text);
    gwgtxt(id, text);
    return text;
  }
  static void log(const std::string &s) { calls().push_back(s); }
  static void first(int id) { log("first " + std::to_string(id)); }
  // The user data is read as a C string, so this callback may only be registered with a pointer to
  // one that outlives the dialog, such as g_user.
  static void second(int id, void *data) { log("second " + std::to_string(id) + " " + static_cast<const char *>(data)); }
};

char g_user[] = "data";

}  // namespace

TEST_F(WidgetValuesTest, CallbackRoutinesRefuseWhatTheyCannotServe) {
  EXPECT_EQ(error_boxes([] { swgcbk(1, nullptr); }), "[swgcbk] >>>> No call between wgini and wgfin!\n");
  const int main = wgini("VERT");
  const int lab = wglab(main, "label");
  const int txt = wgtxt(main, "");
  // The same routine answers differently for a wrong type and for an id outside the records:
  // swgcb3 names the DRAW widget for txt, but the id for txt + 1, one past the last widget. The
  // last row is accepted, so it expects no box.
  struct Case {
    void (*call)(int);
    int id;
    const char *box;
  } cases[] = {
      {[](int id) { swgcbk(id, first); }, lab, "[swgcbk] >>>> Callbacks cannot be defined for label widgets!\n"},
      {[](int id) { swgcb(id, second, g_user); }, main, "[swgcb] >>>> Callbacks cannot be defined for parent widgets!\n"},
      {[](int id) { swgcbk(id, first); }, 0, "[swgcbk] >>>> Not allowed widget ID!\n"},
      {[](int id) { swgcb2(id, nullptr); }, txt, "[swgcb2] >>>> Widget is not a Table or Parent widget!\n"},
      {[](int id) { swgcb3(id, nullptr); }, txt, "[swgcb3] >>>> Widget is not a DRAW widget!\n"},
      {[](int id) { swgcb3(id, nullptr); }, txt + 1, "[swgcb3] >>>> Not allowed widget ID!\n"},
      {[](int id) { swgcbk(id, first); }, txt, ""},
  };
  for (const Case &k : cases) EXPECT_EQ(error_boxes([&] { k.call(k.id); }), k.box) << k.id;
  EXPECT_EQ(context()->records[txt - 1].first_callback, &first);
}

TEST_F(WidgetValuesTest, ABoxSharesTheCallbackOfItsFirstButtonOnly) {
  const int main = wgini("VERT");
  const int box = wgbox(main, "a|b|c|d", 1);
  WidgetContext *c = context();
  // Every button of a box has its own id, counted up from the one wgbox returns. Setting the
  // callback on box + 2 touches the third button alone, while setting it on the first id below
  // reaches all four.
  swgcbk(box + 2, first);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(c->records[box - 1 + k].first_callback != nullptr, k == 2) << k;
  swgcb(box, second, g_user);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(c->records[box - 1 + k].second_callback, &second) << k;
    EXPECT_EQ(c->records[box - 1 + k].user_data, g_user) << k;
  }
}

// Each scripted action against the calls it makes, with the value each
// callback reads of its widget.
TEST_F(WidgetValuesTest, ScriptedActionsCallBackInOrderWithTheirArguments) {
  text_option(2);  // typing and Return both call back
  const int main = wgini("VERT");
  const int chk = wgbut(main, "check", 0);
  const int push = wgpbut(main, "push");
  const int txt = wgtxt(main, "");
  const int lis = wglis(main, "one|two|three", 0);
  const int box = wgbox(main, "x|y|z", 1);
  // Static storage lets the lambdas below use the ids without capturing them, which keeps them
  // convertible to plain callback pointers.
  static int ids[5];
  const int made[5] = {chk, push, txt, lis, box};
  std::memcpy(ids, made, sizeof ids);
  // Ids not matched here fall through to gwgbox. A click on the third button passes box + 2, and
  // the query still gives the number of the selected button, 3.
  auto value_of = [](int id) -> std::string {
    if (id == ids[0] || id == ids[1]) return std::to_string(gwgbut(id));
    if (id == ids[2]) return text_of(id);
    if (id == ids[3]) return std::to_string(gwglis(id));
    return std::to_string(gwgbox(id));
  };
  // The pointer refers to a local lambda, so no callback may run after the test body returns. The
  // wgfin below ends the dialog before that.
  static decltype(value_of) *reader = nullptr;
  reader = &value_of;
  for (int id : made) {
    swgcbk(id, [](int id) { log("first " + std::to_string(id) + " = " + (*reader)(id)); });
    swgcb(id, second, g_user);
  }
  reawgt();
  // The steps build on each other: Return goes to the text field because the step before left the
  // focus there. Typing "ab" is two changes, each running the first callback and then the second,
  // hence four entries.
  struct Step {
    std::string script;
    std::vector<std::string> calls;
  } steps[] = {
      {click_on(chk), {"first " + std::to_string(chk) + " = 1", "second " + std::to_string(chk) + " data"}},
      {click_on(push), {"first " + std::to_string(push) + " = 1", "second " + std::to_string(push) + " data"}},
      {click_on(txt) + "text ab\n",
       {"first " + std::to_string(txt) + " = a", "second " + std::to_string(txt) + " data",
        "first " + std::to_string(txt) + " = ab", "second " + std::to_string(txt) + " data"}},
      {"key RETURN\n", {"first " + std::to_string(txt) + " = ab", "second " + std::to_string(txt) + " data"}},
      {click_on(box + 2), {"first " + std::to_string(box + 2) + " = 3", "second " + std::to_string(box + 2) + " data"}},
  };
  for (const Step &s : steps) {
    calls().clear();
    use_event_script(s.script);
    pump();
    EXPECT_EQ(calls(), s.calls) << s.script;
  }
  // A list selection by key.
  calls().clear();
  // The list starts without a selection, so one DOWN selects its first entry and the query gives
  // 1.
  swgfoc(lis);
  use_event_script("key DOWN\n");
  pump();
  EXPECT_EQ(calls(), (std::vector<std::string>{"first " + std::to_string(lis) + " = 1",
                                               "second " + std::to_string(lis) + " data"}));
  use_event_script("close\n");
  wgfin();
  EXPECT_EQ(gwgbut(chk), 1);
  EXPECT_EQ(text_of(txt), "ab");
  EXPECT_EQ(gwglis(lis), 1);
  EXPECT_EQ(gwgbox(box), 3);
}

TEST_F(WidgetValuesTest, SettersCalledFromACallbackUpdateTheControlsWithoutCallingBack) {
  text_option(1);
  // The callbacks capture nothing, so the ids they write to must be static.
  static int txt, chk, lis, scl, box, stx;
  const int main = wgini("VERT");
  const int push = wgpbut(main, "set");
  txt = wgtxt(main, "old");
  chk = wgbut(main, "check", 1);
  lis = wglis(main, "a|b|c", 1);
  scl = wgscl(main, "scale", 0, 10, 0, 2);
  box = wgbox(main, "x|y|z", 1);
  stx = wgstxt(main, 3, 2);
  // These callbacks would log "first" and an id. Their absence after the button press shows that
  // the setters did not call back.
  for (int id : {txt, chk, lis, scl, box}) swgcbk(id, first);
  // A field whose change callback writes the field again must not loop.
  swgcb(txt, [](int id, void *) {
    log("echo");
    swgtxt(id, "again");
  }, nullptr);
  // All setters run inside one callback. The later swgint replaces "new text" in the same field,
  // so the window must end up with "42".
  swgcbk(push, [](int) {
    swgtxt(txt, "new text");
    swgint(txt + 0, 42);
    swgbut(chk, 0);
    swglis(lis, 3);
    swgscl(scl, 2.5);
    swgbox(box, 2);
    for (const char *line : {"l1", "l2", "l3"}) swgtxt(stx, line);
    log("pressed");
  });
  reawgt();
  use_event_script(click_on(push));
  pump();
  // A single entry means that neither "first" nor "echo" ran during the setters.
  EXPECT_EQ(calls(), std::vector<std::string>{"pressed"});
  WidgetContext *c = context();
  EXPECT_EQ(window_text(txt), "42");
  EXPECT_EQ(win_send_message(c->windows[chk - 1], kBmGetCheck, 0, 0), 0);
  // List entries count from 1 in swglis but from 0 in the control, so entry 3 is index 2 here. The
  // box check below shifts in the same way.
  EXPECT_EQ(win_send_message(c->windows[lis - 1], kLbGetCurSel, 0, 0), 2);
  EXPECT_EQ(win_send_message(c->windows[scl - 1], kSbmGetPos, 0, 0), 25);
  EXPECT_EQ(window_text(scl + 1), "2.50");
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(win_send_message(c->windows[box - 1 + k], kBmGetCheck, 0, 0), k == 1 ? 1 : 0) << k;
  // The scrolled text keeps its last two lines.
  ASSERT_EQ(win_send_message(c->windows[stx - 1], kLbGetCount, 0, 0), 2);
  uint16_t line[8];
  win_send_message(c->windows[stx - 1], kLbGetText, 0, reinterpret_cast<intptr_t>(line));
  EXPECT_EQ(std::u16string(reinterpret_cast<char16_t *>(line)), u"l2");
  // Typing runs the field's callbacks once per change, and their own swgtxt none.
  calls().clear();
  swgfoc(txt);
  // One typed character is one change. The callback then replaces the whole text, so the "!" is
  // gone and the field reads "again".
  use_event_script("text !\n");
  pump();
  EXPECT_EQ(calls(), (std::vector<std::string>{"first " + std::to_string(txt), "echo"}));
  EXPECT_EQ(window_text(txt), "again");
  use_event_script("close\n");
  wgfin();
  EXPECT_EQ(text_of(txt), "again");
  EXPECT_EQ(gwgbut(chk), 0);
  EXPECT_EQ(gwglis(lis), 3);
  EXPECT_DOUBLE_EQ(gwgscl(scl), 2.5);
  EXPECT_EQ(gwgbox(box), 2);
}

TEST_F(WidgetValuesTest, PressingAPushButtonGoesThroughTheLoop) {
  const int main = wgini("VERT");
  const int push = wgpbut(main, "push");
  swgcbk(push, [](int id) { log("pressed " + std::to_string(gwgbut(id))); });
  reawgt();
  // Setting a push button only posts the press. The callback runs when the loop handles it, and
  // the button then reads as 1.
  swgbut(push, 1);
  EXPECT_TRUE(calls().empty());  // posted, not yet run
  pump();
  EXPECT_EQ(calls(), std::vector<std::string>{"pressed 1"});
}

TEST_F(WidgetValuesTest, SettersRefuseBadValuesAndLeaveInactiveWidgets) {
  const int main = wgini("VERT");
  const int lis = wglis(main, "a|b", 1);
  const int scl = wgscl(main, "", 0, 10, 5, 1);
  const int txt = wgtxt(main, "12");
  const int chk = wgbut(main, "c", 0);
  const int bar = wgpbar(main, 0, 100, 10);
  WidgetContext *c = context();
  // The verify mask is written straight into the record. It makes "12a" a refused text, and the
  // field keeps its "12".
  c->records[txt - 1].auxiliary = 1;  // "INTE"
  // Each setter checks the type of the widget and then the value: a two-entry list refuses 3 and
  // -1, while 0 is valid and clears the selection, as shown below. Digits of -1 and -2 are
  // accepted further down, -3 is not.
  struct Case {
    void (*call)(int);
    int id;
    const char *box;
  } cases[] = {
      {[](int id) { swglis(id, 3); }, lis, "[swglis] >>>> Not allowed value!\n"},
      {[](int id) { swglis(id, -1); }, lis, "[swglis] >>>> Not allowed value!\n"},
      {[](int id) { swgscl(id, 10.5); }, scl, "[swgscl] >>>> Value is out of range!\n"},
      {[](int id) { swgval(id, 101); }, bar, "[swgval] >>>> Value is out of range!\n"},
      {[](int id) { swgflt(id, 1.0, -3); }, txt, "[swgflt] >>>> Bad number of digits!\n"},
      {[](int id) { swgtxt(id, "12a"); }, txt, "[swgtxt] >>>> String does not match verify mask!\n"},
      {[](int id) { swgint(id, 7); }, lis, "[swgint] >>>> Not allowed ID!\n"},
      {[](int id) { swgbut(id, 1); }, txt, "[swgbut] >>>> Not allowed ID!\n"},
      {[](int id) { swgtxt(id, "x"); }, main, "[swgtxt] >>>> Not allowed ID!\n"},
  };
  for (const Case &k : cases) EXPECT_EQ(error_boxes([&] { k.call(k.id); }), k.box) << k.box;
  EXPECT_EQ(text_of(txt), "12");
  swglis(lis, 0);
  EXPECT_EQ(gwglis(lis), 0);
  EXPECT_EQ(win_send_message(c->windows[lis - 1], kLbGetCurSel, 0, 0), -1);
  // With -1 digits the number is rounded to a whole one without a point. The half goes up, so 2.5
  // gives "3", where rounding halves to even would give "2".
  swgflt(txt, 2.5, -1);
  EXPECT_EQ(text_of(txt), "3");
  c->records[txt - 1].auxiliary = 0;
  // With the mask back at 0, the field takes texts with a decimal point. Zero digits keep the
  // point, giving "3.".
  swgflt(txt, 2.5, 0);
  EXPECT_EQ(text_of(txt), "3.");
  // With -2 the number is written with the decimals it needs, here three.
  swgflt(txt, 0.125, -2);
  EXPECT_EQ(text_of(txt), "0.125");
  swgval(bar, 35);
  // Element 3 of the bar's floats is its current value.
  EXPECT_FLOAT_EQ(wg_ptr<float>(c->records[bar - 1].value)[3], 35.0f);
  // An inactive check box keeps its state, without a box.
  c->records[chk - 1].state = 1;
  // An inactive widget is skipped silently, unlike a wrong id or value, which raises a box.
  EXPECT_EQ(error_boxes([&] { swgbut(chk, 1); }), "");
  EXPECT_EQ(gwgbut(chk), 0);
  // swgbut with 2 clears.
  c->records[chk - 1].state = 0;
  swgbut(chk, 1);
  swgbut(chk, 2);
  EXPECT_EQ(gwgbut(chk), 0);
}

// A scale whose minimum equals its maximum would divide by zero: its thumb stays at 0.
TEST_F(WidgetValuesTest, ScaleThumbFollowsTheValueAndAFlatScaleKeepsItAtZero) {
  const int main = wgini("VERT");
  const int h = wgscl(main, "", 0, 10, 0, 1);
  // The type applies to scales created after this call, so h stays horizontal while v and flat are
  // vertical.
  swgtyp("VERT", "SCALE");
  const int v = wgscl(main, "", 0, 10, 0, 1);
  const int flat = wgscl(main, "", 3, 3, 3, 0);
  WidgetContext *c = context();
  auto thumb = [&](int id) { return win_send_message(c->windows[id - 1], kSbmGetPos, 0, 0); };
  swgscl(h, 2.5);
  swgscl(v, 2.5);
  EXPECT_EQ(thumb(h), 25);
  EXPECT_EQ(thumb(v), 75);  // the top is the maximum
  // A negative id is accepted for a scale and gives its value. For draw widgets the sign selects
  // the scroll bar.
  EXPECT_DOUBLE_EQ(gwgscl(-v), 2.5);
  EXPECT_EQ(error_boxes([&] { swgscl(flat, 3); }), "");
  // A vertical scale at its maximum also has its thumb at 0, but here the result comes from the
  // empty range, where no share of the range can be computed.
  EXPECT_EQ(thumb(flat), 0);
  EXPECT_DOUBLE_EQ(gwgscl(flat), 3.0);
}

TEST_F(WidgetValuesTest, QueriesRefuseOtherWidgetsAndUnknownIds) {
  EXPECT_EQ(gwggui(), 3);  // before any wgini
  // The expectation inside the lambda checks the returned value, the comparison around it the
  // error box, so both belong to one call.
  EXPECT_EQ(error_boxes([] { EXPECT_EQ(gwgbut(1), -1); }), "[gwgbut] >>>> No call to wgini before!\n");
  const int main = wgini("VERT");
  const int lis = wglis(main, "a|b", 2);
  // The values of -5 show that a refused gwgsiz leaves its output arguments untouched.
  int w = -5, h = -5;
  // Most refused queries give -1, but gwgint gives 0, which a field can also hold. A caller cannot
  // tell the two apart by the result. The id lis + 1 lies just past the last widget.
  struct Case {
    void (*call)(int);
    int id;
    const char *box;
  } cases[] = {
      {[](int id) { EXPECT_EQ(gwgbut(id), -1); }, lis, "[gwgbut] >>>> Not allowed ID!\n"},
      {[](int id) { EXPECT_EQ(gwgbut(id), -1); }, 0, "[gwgbut] >>>> Not allowed ID!\n"},
      {[](int id) { EXPECT_EQ(gwglis(id), -1); }, lis + 1, "[gwglis] >>>> Not allowed ID!\n"},
      {[](int id) { EXPECT_EQ(gwgxid(id), -1); }, lis + 1, "[gwgxid] >>>> Not allowed widget ID!\n"},
      {[](int id) { EXPECT_EQ(gwgatt(id, "STAT"), -1); }, 0, "[gwgatt] >>>> Not allowed widget ID!\n"},
      {[](int id) { EXPECT_EQ(gwgatt(id, "size"), -1); }, lis, "[gwgatt] >>>> Not allowed parameter size!\n"},
      {[](int id) { EXPECT_DOUBLE_EQ(gwgscl(id), -1.0); }, lis, "[gwgscl] >>>> Not allowed ID!\n"},
      {[](int id) { EXPECT_EQ(gwgint(id), 0); }, lis, "[gwgint] >>>> Not allowed ID!\n"},
      {[](int id) { EXPECT_EQ(gwgbox(id), -1); }, lis, "[gwgbox] >>>> Not allowed ID!\n"},
  };
  for (const Case &k : cases) EXPECT_EQ(error_boxes([&] { k.call(k.id); }), k.box) << k.box;
  EXPECT_EQ(error_boxes([&] { gwgsiz(main, &w, &h); }), "[gwgsiz] >>>> Not allowed ID!\n");
  EXPECT_EQ(w, -5);
  EXPECT_EQ(h, -5);
  EXPECT_EQ(gwglis(lis), 2);
  EXPECT_EQ(gwgatt(lis, "stat"), 0);
  EXPECT_EQ(gwgatt(lis, "STATUS"), 0);  // four characters count
  EXPECT_EQ(gwgxid(lis), handle_to_id(context()->windows[lis - 1]));
  use_event_script("close\n");
  wgfin();
  // Attributes need an open dialog, whereas the stored values can still be read after wgfin.
  EXPECT_EQ(error_boxes([&] { EXPECT_EQ(gwgatt(lis, "STAT"), -1); }), "[gwgatt] >>>> No call between wgini and wgfin!\n");
  EXPECT_EQ(gwglis(lis), 2);  // the values stay readable
}

TEST_F(WidgetValuesTest, SizesAreTheLaidOutPixels) {
  use_metrics(16, 8);
  const int main = wgini("VERT");
  const int txt = wgtxt(main, "");
  const int lis = wglis(main, "a|b|c", 0);
  const int box = wgbox(main, "a|b|c", 1);
  // With lines of 16 and characters of 8 pixels, 160 is 20 characters, 24 is a line and a half and
  // 64 is four lines. The box has three lines with a gap of space_y between neighbours.
  struct Case {
    int id, width, height;
  } cases[] = {{txt, 160, 24}, {lis, 160, 64}, {box, 160, 3 * 16 + 2 * (context()->space_y)}};
  for (const Case &k : cases) {
    int w = 0, h = 0;
    gwgsiz(k.id, &w, &h);
    EXPECT_EQ(w, k.width) << k.id;
    EXPECT_EQ(h, k.height) << k.id;
  }
}

TEST_F(WidgetValuesTest, NumbersAreReadFromTheFieldText) {
  const int main = wgini("VERT");
  const int txt = wgtxt(main, "");
  // Leading blanks are skipped and reading stops at the first character that does not fit. D works
  // as an exponent, so "1.5D3" is 1500. The integer stops at the point: "-2.5e-1" gives -2, not
  // the 0 that truncating -0.25 would give.
  struct Case {
    const char *text;
    int integer;
    double number;
  } cases[] = {{" 42abc", 42, 42.0}, {"abc", 0, 0.0}, {"1.5D3", 1, 1500.0}, {"-2.5e-1", -2, -0.25}, {"", 0, 0.0}};
  for (const Case &k : cases) {
    swgtxt(txt, k.text);
    EXPECT_EQ(gwgint(txt), k.integer) << k.text;
    EXPECT_DOUBLE_EQ(gwgflt(txt), k.number) << k.text;
  }
}

// What is typed reads back after wgfin in the bytes of each coding.
TEST_F(WidgetValuesTest, TypedTextReadsBackInEveryCoding) {
  // The script is UTF-8 in every row, while the bytes read back follow the coding. The same typing
  // goes into a plain and a labelled field, since both must convert alike.
  struct Case {
    int coding;
    const char *typed;  // as the script types it (UTF-8)
    std::string bytes;  // what gwgtxt gives
  } cases[] = {
      {1, "Grüße, ΔΣ ж 日本", "Grüße, ΔΣ ж 日本"},
      {1, "😀 ok", "😀 ok"},
      {2, "Привет, Жук", "\xCF\xF0\xE8\xE2\xE5\xF2, \xC6\xF3\xEA"},
      {3, "Καλημέρα ΰ", "\xCA\xE1\xEB\xE7\xEC\xDD\xF1\xE1 \xE0"},
      {0, "café", "caf\xE9"},
  };
  for (const Case &k : cases) {
    coding(k.coding);
    const int main = wgini("VERT");
    const int txt = wgtxt(main, "");
    const int lt = wgltxt(main, "label", "", 50);
    reawgt();
    use_event_script(click_on(txt) + "text " + k.typed + "\n" + click_on(lt) + "text " + k.typed + "\nclose\n");
    wgfin();
    EXPECT_EQ(text_of(txt), k.bytes) << k.coding;
    EXPECT_EQ(text_of(lt), k.bytes) << k.coding;
    // And what a setter wrote reads back the same.
    wgini("VERT");
    // Ids start over with each wgini, so the new parent is 1 again.
    const int again = wgtxt(1, "");
    swgtxt(again, k.bytes.c_str());
    EXPECT_EQ(text_of(again), k.bytes) << k.coding;
    use_event_script("close\n");
    wgfin();
  }
}

// gwgtxt fills at most 257 bytes, however many bytes the characters take.
TEST_F(WidgetValuesTest, LongTextsAreCutAtACharacterWithinTheBuffer) {
  coding(1);
  const int main = wgini("VERT");
  const int txt = wgtxt(main, "");
  std::string two_byte, three_byte(255, 'a');
  // These are 400 bytes, of which 256 fit before the terminator, exactly 128 whole characters. In
  // the second row the euro needs three bytes after 255, 258 in all, so it is dropped whole.
  for (int k = 0; k < 200; ++k) two_byte += "é";
  three_byte += "€";
  struct Case {
    std::string set;
    std::string back;
  } cases[] = {
      {two_byte, two_byte.substr(0, 256)},     // 128 characters
      {three_byte, std::string(255, 'a')},     // the euro would not fit
      {std::string(300, 'x'), std::string(255, 'x')},  // a live read takes 255 characters
  };
  for (const Case &k : cases) {
    char out[300];
    // The buffer is longer than the 257 bytes gwgtxt may fill, and the "#" filling shows any write
    // past them.
    std::memset(out, '#', sizeof out);
    swgtxt(txt, k.set.c_str());
    gwgtxt(txt, out);
    EXPECT_EQ(std::string(out), k.back);
    for (int b = 257; b < 300; ++b) ASSERT_EQ(out[b], '#') << b;
  }
  // After the dialog the field gives all 256 characters it holds.
  use_event_script("close\n");
  wgfin();
  // The last text set was 300 characters long. The field keeps 256 of them, one more than the live
  // read gave, and they just fit the buffer of text_of with its terminator.
  EXPECT_EQ(text_of(txt), std::string(256, 'x'));
}

TEST_F(WidgetValuesTest, AQueryInACallbackSeesWhatIsBeingTyped) {
  text_option(1);
  const int main = wgini("VERT");
  const int txt = wgtxt(main, "start");
  swgcbk(txt, [](int id) { log(text_of(id)); });
  reawgt();
  // END moves the caret behind "start", so the letters are appended. The query inside the callback
  // already includes the letter that caused the call.
  use_event_script(click_on(txt) + "key END\ntext xy\n");
  pump();
  EXPECT_EQ(calls(), (std::vector<std::string>{"startx", "startxy"}));
}

TEST_F(WidgetValuesTest, SendokEndsTheDialogWithTheTextsOnTheScreen) {
  const int main = wgini("VERT");
  const int txt = wgtxt(main, "");
  const int push = wgpbut(main, "done");
  swgcbk(push, [](int) { sendok(); });
  reawgt();
  // The text is typed before the button is pressed, so the dialog ends from the button's callback
  // with the text still in its control. It must survive the closing.
  use_event_script(click_on(txt) + "text typed\n" + click_on(push));
  wgfin();
  EXPECT_EQ(context()->level, 0);
  EXPECT_EQ(text_of(txt), "typed");
  // From a drop-down list's callback the window goes after the loop.
  wgini("VERT");
  const int drop = wgdlis(1, "a|b|c", 1);
  swgcbk(drop, [](int) { sendok(); });
  reawgt();
  use_event_script(click_on(drop) + "key DOWN\nkey RETURN\n");
  wgfin();
  EXPECT_EQ(context()->level, 0);
  // The flag must be back at 0 and the window gone once wgfin returns, or the delayed destruction
  // did not complete.
  EXPECT_EQ(context()->destroy_after_loop, 0);
  EXPECT_FALSE(win_is_window(context()->windows[0]));
}

TEST_F(WidgetValuesTest, FileFieldsTakeAndGiveTheName) {
  const int main = wgini("VERT");
  const int fil = wgfil(main, "Open", "start.txt", "*.txt");
  swgfil(fil, "/data/run 1.txt");
  EXPECT_EQ(window_text(fil), "/data/run 1.txt");
  char name[257];
  gwgfil(fil, name);
  EXPECT_STREQ(name, "/data/run 1.txt");
  // The option applies to file widgets created from here on. The name of such a widget is checked
  // through gwgfil alone, and setting and reading it must still work.
  swgopt("NOFI", "FILE");
  const int hidden = wgfil(main, "Other", "a.txt", "*.txt");
  swgfil(hidden, "b.txt");
  gwgfil(hidden, name);
  EXPECT_STREQ(name, "b.txt");
}

TEST_F(WidgetValuesTest, DrawWidgetScrollBarsForSetxidAndTheScaleQueries) {
  const int main = wgini("VERT");
  const int plain = wgdraw(main);
  swgtyp("SCRO", "DRAW");
  const int scrolled = wgdraw(main);
  WidgetContext *c = context();
  int flag = -1;
  wg_draw_widget_scroll_flag(current_global_state(), gwgxid(scrolled), &flag);
  EXPECT_EQ(flag, 1);
  wg_draw_widget_scroll_flag(current_global_state(), gwgxid(plain), &flag);
  EXPECT_EQ(flag, 0);
  // An id that belongs to no draw widget gives 0, like a draw widget without scroll bars.
  wg_draw_widget_scroll_flag(current_global_state(), 12345, &flag);
  EXPECT_EQ(flag, 0);
  EXPECT_DOUBLE_EQ(gwgscl(-plain), 0.0);
  // The negative id addresses the vertical bar and the positive one the horizontal. Positions are
  // whole numbers, so 40.4 reads back as 40, and 250 ends at the upper limit of 100.
  swgscl(-scrolled, 40.4);
  swgscl(scrolled, 250);  // clamped to the bar's range
  EXPECT_DOUBLE_EQ(gwgscl(-scrolled), 40.0);
  EXPECT_DOUBLE_EQ(gwgscl(scrolled), 100.0);
  EXPECT_EQ(win_get_scroll_pos(c->windows[scrolled - 1], kSbVert), 40);
  // setxid "WIDG" now finds the draw widget's window.
  setxid(scrolled, "WIDG");
  EXPECT_EQ(current_global_state()->external_window_kind, 3);
}
