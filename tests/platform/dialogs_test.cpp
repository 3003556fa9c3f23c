// The layer's painted dialogs, headless: message boxes and the Open/Save
// dialog are real windows of controls; the hook looks at them before the
// event script (or a click made from the hook) answers them.
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "support/event_script.h"
#include "support/test_support.h"

namespace {

// Holds what the running test does with each open dialog. The hook itself is a plain function that
// captures nothing, so a test's lambda reaches it through this global; while it is empty, dialogs
// pass unlooked at.
std::function<void(WinHandle)> g_look;
void hook(WinHandle dialog) {
  if (g_look) g_look(dialog);
}

std::string text_of(WinHandle h) {
  // Reads the control's text as UTF-16 and converts it to UTF-8, so that tests can compare it with
  // ordinary string literals.
  uint16_t buffer[256];
  win_get_text(h, buffer, 256);
  char out[512];
  win_utf16_to_utf8(buffer, out, sizeof out);
  return out;
}

// A folder of the working directory as the dialog's top line shows it: its whole path.
std::string whole_path(const std::string &folder) {
  char here[4096];
  // With a working directory of /tmp/t, "data" becomes /tmp/t/data. Tests call this while the
  // dialog is open, so the match also needs the dialog to enter folders without changing the
  // process's directory.
  return getcwd(here, sizeof here) ? std::string(here) + "/" + folder : folder;
}

uint32_t pixel(WinHandle w, int x, int y) {
  uint32_t p = 0;
  gdi_read_bitmap(win_client_bitmap(w), x, y, 1, 1, &p);
  // The top byte is dropped so that the result compares directly with colour constants.
  return p & 0xFFFFFF;
}

// Pixels of a rectangle of the dialog's surface far from the button face: painted text.
int dark_pixels(WinHandle w, const GdiRect &r) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      const uint32_t p = pixel(w, x, y);
      // All three channels must be below 0x60: black counts, but a pure 0x0000FF does not, as one
      // channel is full. The right and bottom edges of the rectangle are exclusive.
      if ((p & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60 && ((p >> 16) & 0xFF) < 0x60) ++n;
    }
  return n;
}

// The lookup takes pointers to the point; they refer to this function's own copies, so the
// caller's coordinates cannot change.
WinHandle child_at(WinHandle box, int x, int y) { return win_child_at(box, &x, &y); }

class DialogsTest : public KelvorTest {
 protected:
  void SetUp() override {
    KelvorTest::SetUp();
    unsetenv("DISPLAY");
    clear_event_script();
    win_set_dialog_hook(hook);
  }
  void TearDown() override {
    // The hook comes off before g_look is emptied. The lambdas capture locals of the test body by
    // reference, and that body has already ended here, so no dialog may call them any more.
    win_set_dialog_hook(nullptr);
    g_look = nullptr;
    clear_event_script();
    KelvorTest::TearDown();
  }
};

// One message box and its expected outcome. The labels follow the order of the layout's buttons,
// default_id is the button that has the focus when the box opens, and an empty script leaves the
// answer to that default.
struct BoxCase {
  int type;
  std::vector<std::string> labels;
  int default_id;
  const char *script;
  int answer;
};

TEST_F(DialogsTest, MessageBoxesArePaintedTopMostWindowsWithTheirButtons) {
  // The second case sets Cancel as default but scripts OK, so its answer shows that the script
  // wins over the default; the fourth has no script and returns its default, No.
  const BoxCase cases[] = {
      {kMbOk, {"OK"}, kIdOk, "", kIdOk},
      {kMbOkCancel | kMbDefButton2, {"OK", "Cancel"}, kIdCancel, "answer OK\n", kIdOk},
      {kMbYesNo, {"Yes", "No"}, kIdYes, "answer NO\n", kIdNo},
      {kMbYesNoCancel | kMbDefButton2, {"Yes", "No", "Cancel"}, kIdNo, "", kIdNo},
  };
  for (const BoxCase &c : cases) {
    use_event_script(c.script);
    WinMessageBoxLayout layout;
    win_message_box_layout("Overwrite the file?\nplot.png", c.type, &layout);
    // This has to stop the test on a mismatch, because the hook below indexes labels with the
    // layout's button numbers.
    ASSERT_EQ(layout.buttons.size(), c.labels.size());
    // Counts the hook's calls. Without it, a box that never reached the hook would skip all the
    // checks inside and still pass.
    int seen = 0;
    g_look = [&](WinHandle box) {
      ++seen;
      EXPECT_TRUE(win_is_topmost(box));
      EXPECT_EQ(win_active_window(), box);
      GdiRect client;
      win_get_client_rect(box, &client);
      EXPECT_EQ(client.right, layout.client_width);
      EXPECT_EQ(client.bottom, layout.client_height);
      // Both lines of text are painted, one below the other.
      for (int i = 0; i < 2; ++i)
        EXPECT_GT(dark_pixels(box, GdiRect{kDlgMargin, kDlgMargin + i * layout.line_height, layout.client_width,
                                           kDlgMargin + (i + 1) * layout.line_height}),
                  10)
            << i;
      for (size_t i = 0; i < layout.buttons.size(); ++i) {
        const GdiRect &r = layout.buttons[i];
        WinHandle b = child_at(box, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        EXPECT_EQ(win_get_control_id(b), layout.ids[i]);
        EXPECT_EQ(text_of(b), c.labels[i]);
        GdiRect br;
        win_get_window_rect(b, &br);
        EXPECT_EQ(br.right - br.left, kDlgButtonWidth);
        EXPECT_EQ(br.bottom - br.top, kDlgButtonHeight);
        EXPECT_EQ(pixel(box, r.left + 5, r.top + 5), kColourButtonFace);  // the face, inside the bevel
        // The inset of 4 pixels on each side keeps dark bevel edges out of the count, so that only
        // the label can reach it.
        EXPECT_GT(dark_pixels(box, GdiRect{r.left + 4, r.top + 4, r.right - 4, r.bottom - 4}), 5);  // its label
        if (layout.ids[i] == c.default_id) {
          EXPECT_EQ(win_get_focus(), b);
        }
      }
    };
    EXPECT_EQ(win_message_box("Overwrite the file?\nplot.png", "kelvor", c.type), c.answer) << c.type;
    EXPECT_EQ(seen, 1);
  }
}

TEST_F(DialogsTest, MessageBoxButtonsAnswerAndTheBoxGoesAway) {
  WinHandle box_seen = nullptr;
  g_look = [&](WinHandle box) {
    box_seen = box;
    WinMessageBoxLayout layout;
    win_message_box_layout("Go on?", kMbYesNo, &layout);
    const GdiRect &no = layout.buttons[1];
    // No script is set, and an unanswered Yes/No box gives Yes, as the later call shows; a result
    // of No therefore comes from this click.
    win_send_message(child_at(box, no.left + 5, no.top + 5), kBmClick, 0, 0);
  };
  testing::internal::CaptureStderr();
  EXPECT_EQ(win_message_box("Go on?", "kelvor", kMbYesNo), kIdNo);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[kelvor] Go on?\n");
  EXPECT_FALSE(win_is_window(box_seen));
  EXPECT_EQ(win_active_window(), nullptr);
  // The frame's Close of a Yes/No box does nothing; an OK/Cancel box takes it as Cancel.
  g_look = [&](WinHandle box) {
    win_send_message(box, kWmSysCommand, kScClose, 0);
    // Holds for both boxes below: even where Close counts as Cancel, the window still exists until
    // the hook has returned.
    EXPECT_TRUE(win_is_window(box));
  };
  EXPECT_EQ(win_message_box("Go on?", "kelvor", kMbYesNo), kIdYes);
  EXPECT_EQ(win_message_box("Go on?", "kelvor", kMbOkCancel), kIdCancel);
}

class FileDialogTest : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    // Parents come first, since mkdir makes one level at a time and the files need their folders.
    mkdir("data", 0755);
    mkdir("data/sub", 0755);
    write_file("data/a.png", "x");
    write_file("data/b.txt", "x");
    write_file("data/sub/c.png", "x");
  }
  static std::vector<std::string> items(WinHandle box) {
    WinHandle list = child_at(box, kFileListRect.left + 5, kFileListRect.top + 5);
    std::vector<std::string> out;
    // Asks the list control itself for its rows, top to bottom, so the result shows both the order
    // and the filtering.
    const int n = static_cast<int>(win_send_message(list, kLbGetCount, 0, 0));
    for (int i = 0; i < n; ++i) {
      uint16_t t[256];
      win_send_message(list, kLbGetText, static_cast<uintptr_t>(i), reinterpret_cast<intptr_t>(t));
      char u[512];
      win_utf16_to_utf8(t, u, sizeof u);
      out.push_back(u);
    }
    return out;
  }
  static WinHandle edit(WinHandle box) { return child_at(box, kFileNameRect.left + 5, kFileNameRect.top + 5); }
  static void ok(WinHandle box) {
    // The message is handled before the call returns, so a test can read the list and the name for
    // the new folder straight afterwards.
    win_send_message(child_at(box, kFileOkRect.left + 5, kFileOkRect.top + 5), kBmClick, 0, 0);
  }
};

TEST_F(FileDialogTest, PaintsTheFolderListNameAndButtonsAndTakesTheScriptsAnswer) {
  char before[1024], after[1024];
  ASSERT_NE(getcwd(before, sizeof before), nullptr);
  use_event_script("file picked.png\n");
  const WinFileRequest request{1, "data", "plot.png", "Pictures|*.png;*.gif|"};
  g_look = [&](WinHandle box) {
    EXPECT_TRUE(win_is_topmost(box));
    char title[64];
    win_get_title(box, title, sizeof title);
    EXPECT_STREQ(title, "Save As");
    // The way up comes first, then folders, then files. Folders stay listed although "sub/"
    // matches neither pattern.
    EXPECT_EQ(items(box), (std::vector<std::string>{"../", "sub/", "a.png"}));  // b.txt is filtered out
    EXPECT_EQ(text_of(edit(box)), "plot.png");
    EXPECT_EQ(text_of(child_at(box, kDlgMargin + 2, kDlgMargin + 2)), whole_path("data"));
    EXPECT_EQ(text_of(child_at(box, kFileOkRect.left + 5, kFileOkRect.top + 5)), "OK");
    EXPECT_EQ(text_of(child_at(box, kFileOkRect.right + kDlgButtonGap + 5, kFileOkRect.top + 5)), "Cancel");
    // The list's rows, the name and the buttons' labels are painted.
    const GdiRect rows{kFileListRect.left + 2, kFileListRect.top + 2, kFileListRect.right - 2, kFileListRect.top + 50};
    EXPECT_GT(dark_pixels(box, rows), 20);
    EXPECT_GT(dark_pixels(box, kFileNameRect), 20);
    EXPECT_GT(dark_pixels(box, kFileOkRect), 5);
  };
  testing::internal::CaptureStderr();
  char name[256] = "";
  EXPECT_EQ(win_open_save_dialog(&request, name, sizeof name), 1);
  EXPECT_STREQ(name, "picked.png");  // the script's name as written
  g_look = nullptr;
  // The script held a single "file" line and the first dialog used it up, so the same request now
  // ends as cancelled.
  EXPECT_EQ(win_open_save_dialog(&request, name, sizeof name), 0);  // no answer left: Cancel
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[Save] data plot.png\n[Save] data plot.png\n");
  ASSERT_NE(getcwd(after, sizeof after), nullptr);
  EXPECT_STREQ(after, before);
  EXPECT_EQ(win_active_window(), nullptr);
}

TEST_F(FileDialogTest, PickingEnteringFoldersAndCancel) {
  const WinFileRequest request{0, "data", "", ""};
  // A file picked from the list goes into the name; OK gives it with its folder.
  g_look = [&](WinHandle box) {
    WinHandle list = child_at(box, kFileListRect.left + 5, kFileListRect.top + 5);
    win_set_focus(list);
    // With no filter the rows are "../", "sub/", "a.png" and "b.txt". The key goes through the
    // list's own handling, which also has to update the name field.
    win_send_message(list, kWmKeyDown, static_cast<uintptr_t>(kVkEnd), 0);  // the last entry: b.txt
    EXPECT_EQ(text_of(edit(box)), "b.txt");
    ok(box);
  };
  char name[256] = "";
  EXPECT_EQ(win_open_save_dialog(&request, name, sizeof name), 1);
  // The result keeps the folder as the request gave it, relative, although the dialog's top line
  // shows the whole path.
  EXPECT_STREQ(name, "data/b.txt");
  // A folder typed as the name is entered, and up again with "../".
  g_look = [&](WinHandle box) {
    const uint16_t sub[] = {'s', 'u', 'b', 0};
    win_set_text(edit(box), sub);
    // OK on a folder name does not finish the dialog: it stays open with the list refilled and the
    // name emptied, which the next steps rely on.
    ok(box);
    EXPECT_EQ(items(box), (std::vector<std::string>{"../", "c.png"}));
    EXPECT_EQ(text_of(child_at(box, kDlgMargin + 2, kDlgMargin + 2)), whole_path("data/sub"));
    EXPECT_EQ(text_of(edit(box)), "");
    // "../" goes back up, and "sub/" picked with an empty name goes down again.
    WinHandle list = child_at(box, kFileListRect.left + 5, kFileListRect.top + 5);
    win_send_message(list, kLbSetCurSel, 0, 0);
    ok(box);
    EXPECT_EQ(text_of(child_at(box, kDlgMargin + 2, kDlgMargin + 2)), whole_path("data"));
    // Row 1 of data is "sub/", right after "../". With the name empty, the selected row decides
    // what OK does.
    win_send_message(list, kLbSetCurSel, 1, 0);
    ok(box);
    EXPECT_EQ(text_of(child_at(box, kDlgMargin + 2, kDlgMargin + 2)), whole_path("data/sub"));
    const uint16_t c[] = {'c', '.', 'p', 'n', 'g', 0};
    win_set_text(edit(box), c);
    ok(box);
  };
  EXPECT_EQ(win_open_save_dialog(&request, name, sizeof name), 1);
  EXPECT_STREQ(name, "data/sub/c.png");
  // Cancel, and the frame's Close, give 0.
  for (int by_close = 0; by_close < 2; ++by_close) {
    g_look = [&](WinHandle box) {
      // The first round presses Cancel, found one button gap to the right of OK; the second closes
      // the frame.
      if (by_close) {
        win_send_message(box, kWmSysCommand, kScClose, 0);
      } else {
        win_send_message(child_at(box, kFileOkRect.right + kDlgButtonGap + 5, kFileOkRect.top + 5), kBmClick, 0, 0);
      }
    };
    EXPECT_EQ(win_open_save_dialog(&request, name, sizeof name), 0) << by_close;
  }
}

}  // namespace
