// The standard controls of the window layer: "static", "button", "edit",
// "listbox", "combobox" and "scrollbar" child windows, shaped like the system
// controls the widget toolkit was written against, and menus.  The layer
// paints every control itself with fixed metrics (the font the parent sends
// with WM_SETFONT, else the system font), so a dialog lays out to the same
// pixels on every machine.  Texts are UTF-16.
//
// Controls tell their parent of user actions with WM_COMMAND (control id in
// the low half of wparam, notification code in the high half, the control
// as lparam), ask it for colours with WM_CTLCOLOR* (the drawing context as
// wparam, the control as lparam; the answer is a brush, 0 for the default)
// and have owner-drawn buttons painted with WM_DRAWITEM.  Menu commands come
// as WM_COMMAND with lparam 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/window.h"

// ---- Messages ------------------------------------------------------------------------
constexpr uint32_t kWmSetText = 0x000C;       // lparam: const uint16_t *
constexpr uint32_t kWmGetText = 0x000D;       // wparam: capacity, lparam: uint16_t *; units copied
constexpr uint32_t kWmGetTextLength = 0x000E;
constexpr uint32_t kWmDrawItem = 0x002B;      // lparam: WinDrawItem *
constexpr uint32_t kWmSetFont = 0x0030;       // wparam: font, lparam: redraw
constexpr uint32_t kWmGetFont = 0x0031;
constexpr uint32_t kWmCommand = 0x0111;
constexpr uint32_t kWmCtlColorMsgBox = 0x0132;
constexpr uint32_t kWmCtlColorEdit = 0x0133;
constexpr uint32_t kWmCtlColorListBox = 0x0134;
constexpr uint32_t kWmCtlColorBtn = 0x0135;
constexpr uint32_t kWmCtlColorDlg = 0x0136;
constexpr uint32_t kWmCtlColorScrollBar = 0x0137;
constexpr uint32_t kWmCtlColorStatic = 0x0138;

// Buttons.
constexpr uint32_t kBsPushButton = 0x0, kBsDefPushButton = 0x1, kBsAutoCheckBox = 0x3, kBsAutoRadioButton = 0x9;
constexpr uint32_t kBsRadioButton = 0x4;  // a radio mark its parent checks
constexpr uint32_t kBsOwnerDraw = 0xB, kBsTypeMask = 0xF, kBsIcon = 0x40, kBsBitmap = 0x80;
constexpr uint32_t kBmGetCheck = 0x00F0, kBmSetCheck = 0x00F1, kBmGetState = 0x00F2, kBmSetState = 0x00F3;
constexpr uint32_t kBmClick = 0x00F5, kBmSetImage = 0x00F7;
constexpr int kBnClicked = 0;
// Owner drawing.
constexpr int kOdaDrawEntire = 1, kOdaSelect = 2, kOdaFocus = 4;
constexpr int kOdsSelected = 1, kOdsFocus = 0x10;
struct WinDrawItem {
  int control_id;
  int action;  // kOda*
  int state;   // kOds*
  WinHandle window;
  GdiHandle dc;
  GdiRect rect;
};

// Statics.
constexpr uint32_t kSsLeft = 0x0, kSsCenter = 0x1, kSsRight = 0x2, kSsIcon = 0x3, kSsBitmap = 0xE;
constexpr uint32_t kSsTypeMask = 0x1F, kSsNotify = 0x100;
constexpr uint32_t kStmSetImage = 0x0172;  // wparam: image kind, lparam: bitmap; the previous one
constexpr int kStnClicked = 0;

// Edits.  An edit that gains the focus selects its whole text, so that what
// is typed replaces it; a click then puts the caret under the pointer.
constexpr uint32_t kEsLeft = 0x0, kEsCenter = 0x1, kEsRight = 0x2, kEsPassword = 0x20, kEsAutoHScroll = 0x80;
constexpr uint32_t kEsReadOnly = 0x800;
constexpr uint32_t kEmGetSel = 0x00B0, kEmSetSel = 0x00B1;  // get: wparam/lparam uint32_t * start/end
constexpr uint32_t kEmSetReadOnly = 0x00CF;
constexpr int kEnChange = 0x0300, kEnUpdate = 0x0400;

// List boxes.
// With the window's kWsVScroll / kWsHScroll a list shows those bars when it
// holds more than it shows (kLbsDisableNoScroll: always, greyed when not);
// it scrolls sideways as far as its widest item within its horizontal extent.
constexpr uint32_t kLbsNotify = 0x1, kLbsDisableNoScroll = 0x1000, kLbsNoSel = 0x4000;
constexpr uint32_t kLbAddString = 0x0180, kLbInsertString = 0x0181, kLbDeleteString = 0x0182;
constexpr uint32_t kLbResetContent = 0x0184, kLbSetCurSel = 0x0186, kLbGetCurSel = 0x0188, kLbGetText = 0x0189;
constexpr uint32_t kLbGetTextLen = 0x018A, kLbGetCount = 0x018B, kLbGetTopIndex = 0x018E;
constexpr uint32_t kLbSetHorizontalExtent = 0x0194, kLbSetTopIndex = 0x0197, kLbGetItemHeight = 0x01A1;
constexpr int kLbnSelChange = 1, kLbnDblClk = 2;  // a double click: a second press on the item within kCtlDoubleClickMs
constexpr intptr_t kLbErr = -1;

// Combo boxes (drop-down lists).  The window is the field; the height it is
// made with takes in the open list, which is a top-most pop-up of the class
// below, owned by the control, below the field (above it at the desktop's
// foot).  While it is open the control holds the pointer (on a display,
// presses outside the program too): a press on an item chooses it, a press
// anywhere else closes the list; Return and Escape close it, and losing the
// focus does too.
constexpr const char *kDropDownClass = "KelvorDropDown";
constexpr uint32_t kCbsDropDownList = 0x3;
constexpr uint32_t kCbAddString = 0x0143, kCbDeleteString = 0x0144, kCbGetCount = 0x0146, kCbGetCurSel = 0x0147;
constexpr uint32_t kCbGetLbText = 0x0148, kCbResetContent = 0x014B, kCbSetCurSel = 0x014E;
constexpr uint32_t kCbShowDropDown = 0x014F, kCbGetDroppedState = 0x0157;
// The width asked for the dropped list (kept and reported; the list is drawn at the field's width).
constexpr uint32_t kCbGetDroppedWidth = 0x015F, kCbSetDroppedWidth = 0x0160;
constexpr int kCbnSelChange = 1;

// Scroll bars.  With the focus, the arrow keys ask for a line (SB_LINEUP
// left and up), Home and End for the ends, and their release ends the scroll.
constexpr uint32_t kSbsHorz = 0x0, kSbsVert = 0x1;
constexpr uint32_t kSbmSetPos = 0x00E0, kSbmGetPos = 0x00E1, kSbmSetRange = 0x00E2, kSbmGetRange = 0x00E3;
constexpr int kSbLineUp = 0, kSbLineDown = 1, kSbPageUp = 2, kSbPageDown = 3, kSbThumbPosition = 4;
constexpr int kSbThumbTrack = 5, kSbTop = 6, kSbBottom = 7, kSbEndScroll = 8;

// Fixed metrics of the controls, in pixels.
constexpr int kCtlArrowSize = 17;   // scroll-bar arrow buttons and thumb
constexpr int kCtlCheckSize = 13;   // check and radio marks
constexpr int kCtlCheckText = kCtlCheckSize + 4;  // their text from the left edge
constexpr int kCtlTextInset = 3;    // text of edits and list items from the left edge
constexpr int kCtlDoubleClickMs = 500;

// System colours of the painted controls.
constexpr uint32_t kColourButtonFace = 0xF0F0F0;
constexpr uint32_t kColourWindow = 0xFFFFFF;
constexpr uint32_t kColourWindowText = 0x000000;
constexpr uint32_t kColourGreyText = 0x6D6D6D;
constexpr uint32_t kColourShadow = 0xA0A0A0;
constexpr uint32_t kColourHighlight = 0xFFFFFF;
constexpr uint32_t kColourSelection = 0xD77800;  // selected list items
constexpr uint32_t kColourFrame = 0x7A7A7A;
constexpr uint32_t kColourTrough = 0xDCDCDC;     // the trough of a window's scroll bar

// The pop-up of a drop-down list's open list; null while it is closed.
WinHandle win_get_dropped_list(WinHandle combo);

// The width a static or a button needs to show its whole text in its font
// (check and radio buttons: with the mark and the focus frame); 0 for other
// windows.  A text wider than its control is painted cut at a character's
// edge, and a drop-down list's text stays left of its button.
int win_text_extent(WinHandle control);

// Registers the control classes once per process (several threads may ask).
void win_register_controls();
// A control of one of the classes above (registered on first use) with its
// style (kWsVisible to show it at once) and UTF-16 text, at (x, y) of the
// parent's client area; a combo box's height includes its dropped list.
WinHandle win_create_control(const char *class_name, const uint16_t *text, uint32_t style, int x, int y, int width,
                             int height, WinHandle parent, int control_id);

// UTF-16 (surrogate pairs as one character) to UTF-8, cut to whole
// characters within capacity - 1 bytes and terminated; the bytes written.
int win_utf16_to_utf8(const uint16_t *text, char *out, int capacity);
// The text of a window: controls keep UTF-16 text; other windows give their title.
int win_set_text(WinHandle window, const uint16_t *text);
int win_get_text(WinHandle window, uint16_t *buffer, int capacity);
// Paints what an edit of that style (alignment, read-only, password bits)
// showing the text looks like without the focus, into the rectangle (x, y,
// width, height) of dc, as the edit paints itself: the background in the
// brush (null: the edit's own, the window colour or, read-only, the button
// face), the frame, and the text in dc's text colour and the font (null: the
// system font).  For windows that show many edits without a control each.
void win_paint_edit_face(GdiHandle dc, int x, int y, int width, int height, const uint16_t *text, uint32_t style,
                         GdiHandle font, GdiHandle brush);

// ---- Tooltips --------------------------------------------------------------------------------
// A tooltip is a small top-most pop-up window of the layer (class below),
// owned by its control: it shows the text in the system font on a pale
// yellow face once the pointer has rested over the control for the hover
// delay, and hides when the pointer leaves the control, on a click, after
// kTooltipShowMs, or when the control goes.  Mouse moves from the display and from the event script
// drive it; nothing blocks and no display is needed (headless it is painted
// into its surface like any window).  It never becomes the active window.
constexpr const char *kTooltipClass = "KelvorTooltip";
constexpr int kTooltipDelayMs = 500;  // the pointer rests this long before the tooltip shows
constexpr int kTooltipShowMs = 5000;  // then it shows this long at most
constexpr int kTooltipPadX = 4, kTooltipPadY = 2;  // text from the frame
constexpr int kTooltipOffsetY = 20;   // below the pointer
constexpr uint32_t kColourTooltip = 0xE1FFFF;
// Attaches the tooltip text (UTF-16, '\n' breaks lines) to a window,
// replacing an earlier one; an empty or null text takes the tooltip away.
// 1 when a tooltip is attached, 0 otherwise (not a window, empty text, no
// window for the tooltip).
int win_add_tooltip(WinHandle control, const uint16_t *text);
// The tooltip window of a control, null when it has none.
WinHandle win_get_tooltip(WinHandle control);

// ---- Menus -------------------------------------------------------------------------------
using WinMenu = void *;
constexpr uint32_t kMfString = 0x0, kMfGrayed = 0x1, kMfBitmap = 0x4, kMfPopup = 0x10, kMfSeparator = 0x800;
// Commands of menus the layer hands out start here, apart from control ids.
constexpr int kMenuCommandBase = 0x8000;
// The drawn menus, in the system font.  The bar lies between the caption and
// the client area of a framed window, as high as the caption; the client
// area loses that height.  Labels show '&' marks as an underlined next
// letter ("&&" is an '&').  A press on a bar item opens its pop-up below it
// (or, for a command item, chooses it on release over it); a release on a
// pop-up's enabled command closes the menus and posts its WM_COMMAND, as
// win_choose_menu_command does.  A press outside the open menus closes them
// and goes no further.  While menus are open they take the keyboard: Escape
// closes the innermost, Up and Down move over the items, Return or an
// item's underlined letter chooses it, Right and Left open a sub-menu or
// move along the bar.  (No key opens the bar: Alt is not seen.)  Pop-ups are owned windows of the class below that
// never become active; they open sub-menus under the pointer.
constexpr const char *kMenuPopupClass = "KelvorMenu";
constexpr int kMenuBarHeight = 23;
constexpr int kMenuBarItemPad = 8;     // left and right of a bar label
constexpr int kMenuPopupBorder = 3;    // frame and padding of a pop-up
constexpr int kMenuTextLeft = 20;      // pop-up labels from the item's left edge
constexpr int kMenuTextRight = 20;     // room after the widest label (the sub-menu arrow)
constexpr int kMenuItemExtra = 6;      // a text item is the line height plus this
constexpr int kMenuSeparatorHeight = 9;
// Where the items of a window's menu bar lie, in bar coordinates (one per
// item, separators empty); their number.
int win_menu_bar_items(WinHandle window, GdiRect *rects, int capacity);
// The open pop-up menus of the calling thread, outermost first; their number.
int win_open_menus(WinHandle *popups, int capacity);
// Where the items of an open pop-up lie, in its client coordinates.
int win_menu_popup_items(WinHandle popup, GdiRect *rects, int capacity);
WinMenu win_create_menu();        // a menu bar
WinMenu win_create_popup_menu();  // a pop-up menu
// item: the command id, or the pop-up menu for kMfPopup; text UTF-16 (kMfBitmap: a bitmap handle,
// shown in place of a label and kept by the caller).
// A bar showing the menu is painted anew.
int win_append_menu(WinMenu menu, uint32_t flags, uintptr_t item, const uint16_t *text);
// The same, inserted before the item of the command `before` in that menu
// (not its pop-ups); appended when the menu has no such item.
int win_insert_menu(WinMenu menu, uintptr_t before, uint32_t flags, uintptr_t item, const uint16_t *text);
// Enables (1) or greys (0) the item of that command (or that position with by_position).
int win_enable_menu_item(WinMenu menu, uintptr_t item, int enable, int by_position);
int win_menu_item_count(WinMenu menu);
// The flags, command id and text of an item by position; 0 when there is none.
int win_menu_item(WinMenu menu, int position, uint32_t *flags, uintptr_t *item, uint16_t *text, int capacity);
int win_destroy_menu(WinMenu menu);  // with its pop-ups
int win_set_menu(WinHandle window, WinMenu menu);
WinMenu win_get_menu(WinHandle window);
// Paints the window's menu bar anew (after its items changed); 1 when it has a menu.
int win_draw_menu_bar(WinHandle window);
// Chooses a command of a window's menus as the user would: posts WM_COMMAND
// (id, source 0) when an enabled item has it; 0 otherwise.
int win_choose_menu_command(WinHandle window, int command);
// The same by the item's label ('&' marks ignored, letters in any case); a
// label in a pop-up may be given after its pop-up's labels and '/'
// ("File/Quit"), or alone when no other item has it.  Greyed items, and
// labels no item has, choose nothing (0).
int win_choose_menu_label(WinHandle window, const char *label);

// ---- Dialogs of the layer: message boxes and the Open/Save dialog ---------------------------
// Both are framed top-most windows of the class below holding controls, laid
// out with these fixed metrics in the system font.
constexpr const char *kDialogClass = "KelvorDialog";
constexpr int kDlgMargin = 12, kDlgButtonWidth = 75, kDlgButtonHeight = 23, kDlgButtonGap = 8;
constexpr int kDlgTextGap = 16;   // last text line to the buttons
constexpr int kDlgMinWidth = 180;
// Where a message box puts its text lines and buttons (ids kIdOk .. kIdNo,
// left to right), in client coordinates.
struct WinMessageBoxLayout {
  std::vector<std::string> lines;
  std::vector<int> ids;
  std::vector<GdiRect> buttons;
  int line_height, client_width, client_height;
};
void win_message_box_layout(const char *text, int type, WinMessageBoxLayout *layout);
// The Open/Save dialog: the folder on top, its list (parent, folders with a
// trailing "/", files the filter's first pattern lets through; a double
// click opens a folder or chooses a file), the name edit, OK and Cancel.
constexpr int kFileDialogWidth = 420, kFileDialogHeight = 294;
constexpr GdiRect kFileListRect{12, 36, 408, 216};
constexpr GdiRect kFileNameRect{90, 226, 408, 247};
constexpr GdiRect kFileOkRect{250, 259, 325, 282};
constexpr int kFileListId = 100, kFileNameId = 101;
// Called with each dialog once it is shown and painted, before it is
// answered (tests look at its surface).
using WinDialogHook = void (*)(WinHandle dialog);
void win_set_dialog_hook(WinDialogHook hook);
// UTF-8 to UTF-16 (surrogate pairs beyond U+FFFF, U+FFFD for bytes that
// start no character), cut to capacity - 1 units and terminated; without a
// buffer, the units the whole text needs.
int win_utf8_to_utf16(const char *text, uint16_t *out, int capacity);

// ---- The Open/Save dialog ------------------------------------------------------------------
struct WinFileRequest {
  int save;              // 1 Save, 0 Open
  const char *folder;    // initial folder ("" for the current one), UTF-8
  const char *proposed;  // proposed name
  const char *filter;    // description and pattern pairs joined by '|'
  const char *title;     // the caption, UTF-8; null or "" for "Open" or "Save As"
};
// Shows the dialog and gives 1 with the chosen name (UTF-8), or 0 for
// Cancel.  Without a display it writes "[Save] folder name" or "[Open]
// folder" to standard error, and the name is the event script's "file" line
// as written; with one, the folder (its whole path on the top line) joined
// with the name typed or picked.
// The current directory is never changed.
int win_open_save_dialog(const WinFileRequest *request, char *name, int capacity);
