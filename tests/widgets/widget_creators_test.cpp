// The widget creators: labels, icons, images, separators, text fields and
// their verify masks, file fields, draw widgets and buttons, through the
// exported routines and event scripts.
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <thread>

#include "platform/system_icons.h"
#include "platform/window_internal.h"
#include "widgets/widget_creators.h"
#include "widgets/widget_fixture.h"

namespace {

// Creates each kind of widget inside a dialog and checks its record, window, geometry, pixels and
// error messages. A dialog is opened with wgini, filled by the creators, and either laid out with
// reawgt for inspection or run with wgfin on a queued event script that plays the user. Widget ids
// count from 1, so the record and window of a widget lie at index id - 1. Helpers build icon and
// PNG files in memory and paint reference texts, which are then compared pixel by pixel with what
// the dialog shows.
class WidgetCreatorsTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // Closing the dialog at the end of a script gives back the texts.
    wg_context("swgopt")->close_action = 1;
  }
  // The value of a text widget's record is a pointer to its UTF-16 text, which may differ from
  // what the window shows or exist without a window; this reads the record and window_text the
  // window.
  static std::string buffer_of(int id) {
    char out[600];
    win_utf16_to_utf8(wg_ptr<uint16_t>(context()->records[id - 1].value), out, sizeof out);
    return out;
  }
  static std::vector<uint32_t> pixels_of(GdiHandle bitmap, int *w, int *h) {
    // The size must be known before the buffer is allocated; the pixels follow row by row, so (x,
    // y) lies at y * w + x.
    gdi_bitmap_size(bitmap, w, h);
    std::vector<uint32_t> out(static_cast<size_t>(*w) * *h);
    gdi_read_bitmap(bitmap, 0, 0, *w, *h, out.data());
    return out;
  }
};

// Low byte first, as icon and bitmap files store numbers: 0x1234 becomes 34 12.
std::string le16(int v) { return std::string{char(v & 0xFF), char((v >> 8) & 0xFF)}; }
std::string le32(uint32_t v) { return le16(v & 0xFFFF) + le16(v >> 16); }

// An icon file of the images (bytes, width, height), each entry pointing at its data.
std::string icon_file(const std::vector<std::tuple<std::string, int, int>> &images) {
  std::string head = le16(0) + le16(1) + le16(static_cast<int>(images.size())), body;
  // The image data begins behind the 6-byte header and one 16-byte entry per image, so with two
  // images the first lies at offset 38; each further offset grows by the size of the data before
  // it.
  uint32_t offset = 6 + 16 * static_cast<uint32_t>(images.size());
  for (const auto &[data, w, h] : images) {
    // A directory entry: width, height, colour count, a reserved byte, planes, bits per pixel,
    // data size and data offset. The entry carries 32 bits for a PNG too.
    head += std::string{char(w & 0xFF), char(h & 0xFF), 0, 0} + le16(1) + le16(32) +
            le32(static_cast<uint32_t>(data.size())) + le32(offset);
    offset += static_cast<uint32_t>(data.size());
    body += data;
  }
  return head + body;
}

// A 32-bit icon image of w x h pixels of one colour (0xRRGGBB) whose left
// column the AND mask makes transparent.
std::string dib_image(int w, int h, uint32_t rgb) {
  // The 40-byte bitmap header. Its height counts the colour rows and the mask rows together, so a
  // 4 x 4 image states 8.
  std::string s = le32(40) + le32(w) + le32(2 * h) + le16(1) + le16(32) + le32(0) + le32(0) + le32(0) + le32(0) +
                  le32(0) + le32(0);
  // Blue, green, red, then a zero alpha byte. As no pixel has an alpha value, the mask alone
  // decides what is transparent.
  for (int k = 0; k < w * h; ++k) s += std::string{char(rgb & 0xFF), char((rgb >> 8) & 0xFF), char(rgb >> 16), 0};
  // Mask rows hold one bit per pixel and are padded to 32 bits: 4 pixels give (35 / 32) * 4 = 4
  // bytes.
  const int stride = ((w + 31) / 32) * 4;
  for (int y = 0; y < h; ++y) {
    std::string row(stride, '\0');
    // The highest bit of the first byte is the leftmost pixel; a set bit makes it transparent.
    row[0] = char(0x80);
    s += row;
  }
  return s;
}

// The checksum covers the chunk type and the data, the length the data alone, so the type is
// joined to the data before the sum is taken.
std::string png_chunk(const char *type, const std::string &data) {
  std::string body = std::string(type, 4) + data;
  const uLong crc = crc32(0, reinterpret_cast<const Bytef *>(body.data()), static_cast<uInt>(body.size()));
  auto be32 = [](uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
  return be32(static_cast<uint32_t>(data.size())) + body + be32(static_cast<uint32_t>(crc));
}

// An RGB PNG of w x h pixels whose pixel (x, y) is colour(x, y).
template <typename F>
std::string png_image(int w, int h, F colour) {
  std::string raw;
  for (int y = 0; y < h; ++y) {
    // Each PNG row starts with its filter type; 0 leaves the pixel bytes as they are.
    raw += '\0';
    for (int x = 0; x < w; ++x) {
      const uint32_t c = colour(x, y);
      raw += std::string{char(c >> 16), char((c >> 8) & 0xFF), char(c & 0xFF)};
    }
  }
  // n first holds the largest size the compressed data can take and after the call the real one,
  // so the string is cut to it before it goes into the chunk.
  uLongf n = compressBound(static_cast<uLong>(raw.size()));
  std::string z(n, '\0');
  compress(reinterpret_cast<Bytef *>(z.data()), &n, reinterpret_cast<const Bytef *>(raw.data()), raw.size());
  z.resize(n);
  auto be32 = [](uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
  // The header's last five bytes are 8 bits per channel, colour type 2 for RGB, and zeros for
  // compression, filter and interlacing.
  return std::string("\x89PNG\r\n\x1a\n", 8) + png_chunk("IHDR", be32(w) + be32(h) + std::string{8, 2, 0, 0, 0}) +
         png_chunk("IDAT", z) + png_chunk("IEND", "");
}

// The background that shows through transparent icon pixels and behind the reference texts.
constexpr uint32_t kFace = 0xF0F0F0;

}  // namespace

// ---- The creation frame ---------------------------------------------------------------------------

TEST_F(WidgetCreatorsTest, CreatorsOutsideADialogOrOnABadParentMakeNothing) {
  static const unsigned char pixel[3] = {1, 2, 3};
  // Each creator is reduced to a function of its parent, so one loop can try the same bad parents
  // on all of them. The name must equal the one the routine puts in its message.
  const std::vector<std::pair<const char *, std::function<int(int)>>> creators = {
      {"wglab", [](int p) { return wglab(p, "a"); }},
      {"wgicon", [](int p) { return wgicon(p, "", 0, 0, "none.ico"); }},
      {"wgimg", [](int p) { return wgimg(p, "", pixel, 1, 1); }},
      {"wgsep", [](int p) { return wgsep(p); }},
      {"wgtxt", [](int p) { return wgtxt(p, "a"); }},
      {"wgltxt", [](int p) { return wgltxt(p, "a", "b", 50); }},
      {"wgfil", [](int p) { return wgfil(p, "a", "b", "*.c"); }},
      {"wgdraw", [](int p) { return wgdraw(p); }},
      {"wgbut", [](int p) { return wgbut(p, "a", 1); }},
      {"wgok", [](int p) { return wgok(p); }},
      {"wgquit", [](int p) { return wgquit(p); }},
      {"wgpbut", [](int p) { return wgpbut(p, "a"); }},
      {"wgpicon", [](int p) { return wgpicon(p, "", 0, 0, "none.ico"); }},
      {"wgpimg", [](int p) { return wgpimg(p, "", pixel, 1, 1); }},
      {"wgcmd", [](int p) { return wgcmd(p, "a", "true"); }},
  };
  // No dialog is open yet, so the missing wgini is reported before the parent id is looked at.
  for (const auto &[name, make] : creators) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(make(1), -1) << name;
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[" + std::string(name) + "] >>>> No call between wgini and wgfin!\n");
  }
  const int main = wgini("VERT");
  const int lab = wglab(main, "label");
  // 0 is no id, the label exists but cannot hold children, and 99 was never given out. The count
  // stays at 2, the dialog and the label, so a refused call leaves no record behind.
  for (const auto &[name, make] : creators)
    for (int parent : {0, lab, 99}) {
      testing::internal::CaptureStderr();
      EXPECT_EQ(make(parent), -1) << name << " " << parent;
      EXPECT_EQ(testing::internal::GetCapturedStderr(), "[" + std::string(name) + "] >>>> Not allowed parent ID!\n");
      EXPECT_EQ(context()->count, 2) << name;
    }
}

TEST_F(WidgetCreatorsTest, ATextThatCannotBeConvertedEndsTheCallButALabelStaysEmpty) {
  const int main = wgini("VERT");
  WidgetContext *c = context();
  // Under UTF-8 the single byte C3 is a sequence cut short, which makes the conversion fail.
  c->coding = kWgUtf8;
  testing::internal::CaptureStderr();
  EXPECT_EQ(wgtxt(main, "\xC3"), -1);
  EXPECT_EQ(wgpbut(main, "\xC3"), -1);
  EXPECT_EQ(c->count, 1);
  // The two refused calls used up no id, so the label is widget 2: it reports the same fault but
  // is created with an empty text.
  const int lab = wglab(main, "\xC3");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(lab, 2);
  EXPECT_EQ(window_text(lab), "");
  EXPECT_NE(err.find("Syntax error in UTF string"), std::string::npos);
  EXPECT_EQ(wglab(main, "gr\xC3\xBC\xC3\x9F"), 3);
  EXPECT_EQ(window_text(3), "gr\xC3\xBC\xC3\x9F");
}

// ---- Labels, separators, images, icons ------------------------------------------------------------

TEST_F(WidgetCreatorsTest, LabelsAndSeparatorsTakeTheirLineHeights) {
  use_metrics(16, 7);
  const int main = wgini("VERT");
  const int lab = wglab(main, "text");
  const int hori = wgsep(main);
  // Set after the first separator was made, so only the second takes them; they come back as the
  // last two values of its record.
  context()->separator_kind = 1;
  context()->separator_style = 2;
  const int vert = wgsep(main);
  WidgetContext *c = context();
  EXPECT_EQ(c->records[lab - 1].type, kWgLabel);
  EXPECT_EQ(c->records[lab - 1].height, 16);
  EXPECT_EQ(window_text(lab), "text");
  EXPECT_EQ(c->records[hori - 1].type, kWgSeparator);
  // A separator has no window, so its position and size can only be read from the integers its
  // record points to.
  EXPECT_EQ(c->windows[hori - 1], nullptr);
  const auto *h = wg_ptr<int32_t>(c->records[hori - 1].value);
  const auto *v = wg_ptr<int32_t>(c->records[vert - 1].value);
  const GdiRect r = rect_of(lab);
  // The separators follow the label in the column: x, y, width, height,
  // orientation, style.
  EXPECT_EQ(std::vector<int>(h, h + 6), (std::vector<int>{r.left, r.bottom + c->space_y, r.right - r.left, 8, 0, 0}));
  EXPECT_EQ(std::vector<int>(v, v + 6),
            (std::vector<int>{r.left, h[1] + 8 + c->space_y, r.right - r.left, 88, 1, 2}));
}

TEST_F(WidgetCreatorsTest, SeparatorsInAPopupMenuAreMenuItems) {
  const int main = wgini("VERT");
  WidgetContext *c = context();
  // A pop-up menu widget as the menu creator leaves it: its menu in the window entry.
  ASSERT_EQ(wg_reserve(c, 1), 0);
  // The entry is built by hand at index count, the first unused one, after room was reserved for
  // it. Raising the count then makes its id: with only the dialog present the index is 1 and the
  // id 2.
  wg_init_record(c, main - 1, kWgPopup);
  WinMenu menu = win_create_popup_menu();
  c->windows[c->count] = static_cast<WinHandle>(menu);
  win_append_menu(win_get_menu(c->main_window), kMfPopup, reinterpret_cast<uintptr_t>(menu),
                  reinterpret_cast<const uint16_t *>(u"Tools"));
  const int pop = ++c->count;
  EXPECT_EQ(wgsep(pop), pop + 1);
  // The new separator has the id pop + 1 and so the index pop. It is an item of the menu, which
  // the flags read below confirm.
  EXPECT_EQ(c->records[pop].type, kWgMenuSeparator);
  ASSERT_EQ(win_menu_item_count(menu), 1);
  uint32_t flags = 0;
  uintptr_t item = 0;
  win_menu_item(menu, 0, &flags, &item, nullptr, 0);
  EXPECT_TRUE(flags & kMfSeparator);
}

TEST_F(WidgetCreatorsTest, AnImageHoldsTheCallersPixelsAndTakesTheLayoutWidth) {
  const int main = wgini("VERT");
  // Red, green and blue bytes row by row: red and blue on top, two nearly black and white ones
  // below. The differing values of the lower row would show swapped channels or rows.
  const unsigned char pixels[] = {255, 0, 0, 0, 0, 255, 1, 2, 3, 250, 251, 252};
  const int img = wgimg(main, "red and blue", pixels, 2, 2);
  WidgetContext *c = context();
  ASSERT_EQ(img, 2);
  EXPECT_EQ(c->records[img - 1].height, 2);
  // The height follows the image while the width is the layout's, although the bitmap itself is
  // only 2 pixels wide.
  EXPECT_EQ(c->records[img - 1].width, wg_widget_width(c));
  int w, h;
  // The handle is kept in a local variable because it is tested again after wgfin, when the widget
  // is gone.
  auto bitmap = wg_ptr<void>(c->records[img - 1].auxiliary);
  EXPECT_EQ(pixels_of(bitmap, &w, &h), (std::vector<uint32_t>{0xFF0000, 0x0000FF, 0x010203, 0xFAFBFC}));
  EXPECT_EQ(w, 2);
  EXPECT_NE(win_get_tooltip(c->windows[img - 1]), nullptr);
  // An empty text attaches no tooltip; a button image is a push button.
  const int button = wgpimg(main, "", pixels, 2, 1);
  EXPECT_EQ(win_get_tooltip(c->windows[button - 1]), nullptr);
  EXPECT_EQ(c->records[button - 1].type, kWgPushButton);
  EXPECT_EQ(c->records[button - 1].height, 1);
  // The dialog's end deletes the bitmaps.
  use_event_script("close\n");
  wgfin();
  EXPECT_NE(gdi_get_object_type(bitmap), kGdiObjBitmap);
}

TEST_F(WidgetCreatorsTest, PixelArraysOutsideTheBitmapLimitsAreRefused) {
  const int main = wgini("VERT");
  static const unsigned char pixel[3] = {0, 0, 0};
  // Besides zero sizes and a null array, -3 x -3 has a positive product, 8192 x 8193 is one row
  // more than 2^26 pixels, and INT_MAX x 2 exceeds 32 bits. A check of the plain int product alone
  // would miss some of these.
  const struct {
    const unsigned char *pixels;
    int w, h;
  } cases[] = {{pixel, 0, 1}, {pixel, 1, 0}, {pixel, -3, -3}, {pixel, 1 << 13, (1 << 13) + 1},
               {pixel, INT_MAX, 2}, {nullptr, 1, 1}};
  for (const auto &k : cases) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(wgimg(main, "", k.pixels, k.w, k.h), -1);
    EXPECT_EQ(wgpimg(main, "", k.pixels, k.w, k.h), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[wgimg] >>>> Cannot create bitmap!\n[wgpimg] >>>> Cannot create bitmap!\n")
        << k.w << " x " << k.h;
    EXPECT_EQ(context()->count, 1);
  }
}

TEST_F(WidgetCreatorsTest, SystemIconsByIdWhateverTheFileAndSize) {
  const int main = wgini("VERT");
  WidgetContext *c = context();
  // With an icon id set, the file name and the size 5 x 7 passed below have no effect.
  c->icon_id = 32516;
  const int icon = wgicon(main, "info", 5, 7, "no such file.ico");
  ASSERT_EQ(icon, 2);
  EXPECT_EQ(c->records[icon - 1].height, kSystemIconSize);
  int w, h;
  const std::vector<uint32_t> px = pixels_of(wg_ptr<void>(c->records[icon - 1].auxiliary), &w, &h);
  EXPECT_EQ(w, 32);
  EXPECT_EQ(h, 32);
  EXPECT_EQ(px[0], kFace);   // the corner lies outside the circle
  // Row 16, column 8 lies inside the circle, so something must have been drawn there.
  EXPECT_NE(px[16 * 32 + 8], kFace);
  // Every id of the range has an icon, ids beyond it none.
  for (int id = kSystemIconFirst; id <= kSystemIconLast; ++id) {
    c->icon_id = id;
    EXPECT_GT(wgpicon(main, "", 0, 0, ""), 0) << id;
  }
  // The two numbers next to the range and one far from it; each refusal must leave the count as it
  // was.
  for (int id : {32511, 32519, 1}) {
    c->icon_id = id;
    const int before = c->count;
    testing::internal::CaptureStderr();
    EXPECT_EQ(wgicon(main, "", 0, 0, ""), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[wgicon] >>>> Icon could not be loaded!\n");
    EXPECT_EQ(c->count, before);
  }
}

TEST_F(WidgetCreatorsTest, IconFilesGiveTheirNearestImageAtItsOwnOrTheAskedSize) {
  // Three colours mark the left half, the upper right and the lower right quarter, so the corner
  // pixels checked below would reveal a mirrored or upside-down image.
  const std::string png = png_image(16, 16, [](int x, int y) { return x < 8 ? 0x00FF00u : y < 8 ? 0x0000FFu : 0x123456u; });
  // The two images differ in format, size and colour, so the pixels tell which one was chosen.
  write_file("two.ico", icon_file({{dib_image(4, 4, 0xC00000), 4, 4}, {png, 16, 16}}));
  const int main = wgini("VERT");
  WidgetContext *c = context();
  int w, h;
  // Own size: the largest image, the PNG.
  const int big = wgicon(main, "", 0, 0, "two.ico");
  ASSERT_GT(big, 0);
  EXPECT_EQ(c->records[big - 1].height, 16);
  std::vector<uint32_t> px = pixels_of(wg_ptr<void>(c->records[big - 1].auxiliary), &w, &h);
  EXPECT_EQ(w, 16);
  EXPECT_EQ(px[0], 0x00FF00u);
  EXPECT_EQ(px[15], 0x0000FFu);
  EXPECT_EQ(px[16 * 15 + 15], 0x123456u);
  // Asked 4 x 4: the BMP image, its left column transparent.
  const int small = wgpicon(main, "", 4, 4, "two.ico");
  // The size variables are reused and filled anew by each call.
  px = pixels_of(wg_ptr<void>(c->records[small - 1].auxiliary), &w, &h);
  EXPECT_EQ(px, (std::vector<uint32_t>{kFace, 0xC00000, 0xC00000, 0xC00000, kFace, 0xC00000, 0xC00000, 0xC00000, kFace,
                                       0xC00000, 0xC00000, 0xC00000, kFace, 0xC00000, 0xC00000, 0xC00000}));
  // Asked 8 x 2: the nearer image scaled to it.
  const int scaled = wgicon(main, "", 8, 2, "two.ico");
  px = pixels_of(wg_ptr<void>(c->records[scaled - 1].auxiliary), &w, &h);
  // Width and height in one number: 8 and 2 give 802.
  EXPECT_EQ(w * 100 + h, 802);
  EXPECT_EQ(c->records[scaled - 1].height, 2);
  // Missing and malformed files load nothing.
  write_file("cut.ico", icon_file({{dib_image(4, 4, 0xC00000).substr(0, 60), 4, 4}}));
  write_file("text.ico", "not an icon at all");
  for (const char *name : {"missing.ico", "cut.ico", "text.ico", ""}) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(wgpicon(main, "", 0, 0, name), -1) << name;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[wgpicon] >>>> Icon could not be loaded!\n");
  }
}

// ---- Verify masks and text fields ----------------------------------------------------------------

TEST(VerifyMask, EachMaskAllowsItsCharacters) {
  // Each row has a text the mask accepts and one it refuses; null means there is no refused text.
  // An empty text passes, so rows with one only add a second refused text for their mask. Masks 3
  // and 4 differ in the exponent letter: 1.5D3 passes the first and 1.5E3 the second.
  const struct {
    int mask;
    const char16_t *passes, *fails;
  } cases[] = {
      {0, u"anything _!@ \u00E9", nullptr},
      {1, u"-12+3", u"12a"},       {1, u"", u"1.5"},
      {2, u"+1.25-", u"1e5"},      {3, u"1.5D3d", u"1.5E3"},
      {4, u"-1.5E3e", u"1.5D3"},   {5, u"0123456789", u"-1"},
      {6, u"Ab cZ", u"a1"},        {7, u"Ab 9", u"a.b"},
      {8, u"John.Doe-1@x.org", u"john_doe@x.org"},
      {9, u"12:30", u"12.30"},     {10, u"27.12/2026", u"27-12"},
      {11, u"030 123-4/5", u"030.1"},
      {12, u"0xFf09aAX", u"0xG"},  {13, u"0o17O", u"8"},
      {13, u"", u"o9"},            {6, u"", u"\u00E9"},
  };
  for (const auto &k : cases) {
    // The check returns 0 for a text that fits and 1 for one that does not.
    EXPECT_EQ(wg_check_verify_mask(reinterpret_cast<const uint16_t *>(k.passes), k.mask), 0) << k.mask;
    if (k.fails) EXPECT_EQ(wg_check_verify_mask(reinterpret_cast<const uint16_t *>(k.fails), k.mask), 1) << k.mask;
  }
  // Phone numbers take no plus sign.
  EXPECT_EQ(wg_check_verify_mask(reinterpret_cast<const uint16_t *>(u"+49"), 11), 1);
}

TEST_F(WidgetCreatorsTest, ATextFieldStartsEmptyWhenItsTextFailsTheMask) {
  const int main = wgini("VERT");
  WidgetContext *c = context();
  // The mask is read when a field is created and kept in the field's record, so changing it later
  // affects only the fields made afterwards.
  c->verify_mask = 1;
  testing::internal::CaptureStderr();
  // A text that fails the mask does not stop the creation: the field exists with an id but is
  // empty in both its record and its window.
  const int bad = wgtxt(main, "12a");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[wgtxt] >>>> String does not match verify mask!\n");
  const int good = wgtxt(main, "-42");
  ASSERT_EQ(bad, 2);
  EXPECT_EQ(buffer_of(bad), "");
  EXPECT_EQ(window_text(bad), "");
  EXPECT_EQ(buffer_of(good), "-42");
  EXPECT_EQ(window_text(good), "-42");
  EXPECT_EQ(c->records[good - 1].auxiliary, 1);
  EXPECT_EQ(c->records[good - 1].height, 3 * c->line_height / 2);
  // The first field has the focus, the second not.
  EXPECT_EQ(c->focus_index, bad - 1);
  // At most 256 characters are kept.
  c->verify_mask = 0;
  const int long_text = wgtxt(main, std::string(300, 'x').c_str());
  EXPECT_EQ(buffer_of(long_text), std::string(256, 'x'));
}

TEST_F(WidgetCreatorsTest, TypingIntoAnIntegerFieldKeepsDigitsAndRefusesLetters) {
  const int main = wgini("VERT");
  context()->verify_mask = 1;
  const int field = wgtxt(main, "7");
  const int ok = wgok(main);
  // The field has the focus; typing appends at the caret's end position.
  use_event_script("key END\ntext 1a2\ntext -\nkey TAB\nkey RETURN\n");
  wgfin();
  EXPECT_EQ(context()->dialog_result, 1);
  EXPECT_EQ(buffer_of(field), "712-");
  (void)ok;
}

TEST_F(WidgetCreatorsTest, ALabelledTextFieldTakesItsShareOfTheRow) {
  WidgetContext *c = wg_context("swgwth");
  c->widget_width = -1;  // 1 % of the screen: the row width is set below
  const int main = wgini("VERT");
  // A round width makes the shares exact: the field's 60 percent are 120 pixels, which leaves 80
  // for the label.
  wg_geometry(c, main - 1)->width = 200;
  c->verify_mask = 5;
  // The call makes two widgets, the label with id 2 and the field with id 3, and returns the
  // field.
  const int field = wgltxt(main, "Count:", "0042", 60);
  ASSERT_EQ(field, 3);
  const GdiRect label = rect_of(field - 1), edit = rect_of(field);
  // The label's window ends where the field begins.
  EXPECT_EQ(label.right - label.left, 80);
  EXPECT_EQ(edit.right - edit.left, 120);
  EXPECT_EQ(edit.left - label.left, 80);
  EXPECT_EQ(edit.top, label.top);
  EXPECT_EQ(window_text(field - 1), "Count:");
  EXPECT_EQ(buffer_of(field), "0042");
  EXPECT_EQ(c->records[field - 1].type, kWgLabelledText);
  // The record keeps the width of the whole row, not the 120 pixels of the field's own window.
  EXPECT_EQ(c->records[field - 1].width, 200);
  EXPECT_EQ(c->records[field - 1].auxiliary, 5);
}

namespace {

// What the control painters give for a text of the system font in black on
// the button face, drawn at (x, y) of a w x h rectangle.
std::vector<uint32_t> text_painted(const std::u16string &text, int w, int h, int x, int y) {
  // Draws into a bitmap in memory, so the expected pixels depend on the text routines but on no
  // window or layout.
  GdiHandle dc = gdi_create_compatible_dc(nullptr);
  GdiHandle bitmap = gdi_create_compatible_bitmap(dc, w, h);
  GdiHandle old_bitmap = gdi_select_object(dc, bitmap);
  GdiHandle old_font = gdi_select_object(dc, gdi_get_stock_object(kGdiSystemFont));
  GdiHandle face = gdi_create_solid_brush(kFace);
  const GdiRect all{0, 0, w, h};
  // The background is filled before the transparent text is drawn, because the edges of the
  // letters may mix with it.
  gdi_fill_rect(dc, &all, face);
  gdi_set_bk_mode(dc, kGdiTransparent);
  gdi_set_text_colour(dc, 0);
  gdi_text_out_w(dc, x, y, reinterpret_cast<const uint16_t *>(text.data()), static_cast<int>(text.size()));
  std::vector<uint32_t> out(static_cast<size_t>(w) * h);
  gdi_read_bitmap(bitmap, 0, 0, w, h, out.data());
  // The old font and bitmap are selected back before anything is deleted, since GDI objects should
  // not be deleted while a device context still holds them.
  gdi_select_object(dc, old_font);
  gdi_select_object(dc, old_bitmap);
  gdi_delete_object(face);
  gdi_delete_object(bitmap);
  gdi_delete_dc(dc);
  return out;
}

// The advances of the characters of a text in the system font, as drawn.
std::vector<double> advances(const std::u16string &text) {
  GdiHandle dc = gdi_create_compatible_dc(nullptr);
  GdiHandle old = gdi_select_object(dc, gdi_get_stock_object(kGdiSystemFont));
  std::vector<double> out;
  for (char16_t ch : text) {
    // The widths are fractions of a pixel and must stay so; rounding each one would shift the sums
    // taken from them.
    float w = 0;
    gdi_get_char_width_float(dc, ch, ch, &w);
    out.push_back(w);
  }
  gdi_select_object(dc, old);
  gdi_delete_dc(dc);
  return out;
}

// The whole pixels a text covers.
int width_of(const std::u16string &text) {
  // Rounded up once at the end: two advances of 3.4 make 6.8 and so 7 pixels, where rounding each
  // would give 8.
  double sum = 0;
  for (double a : advances(text)) sum += a;
  return static_cast<int>(std::ceil(sum));
}

// The longest start of the text that fits in room pixels.
std::u16string start_within(const std::u16string &text, int room) {
  const std::vector<double> a = advances(text);
  size_t n = 0;
  // The loop stops at the first character that would pass the edge, and one ending exactly on it
  // still fits. With advances of 5, 5 and 5 and room for 12, used goes to 10 and n to 2.
  for (double used = 0; n < a.size() && used + a[n] <= room; used += a[n++]) {
  }
  return text.substr(0, n);
}

// The dialog's pixels in a rectangle of its client area, from column x0 of it on.
std::vector<uint32_t> shown(const GdiRect &r, int x0) {
  for (int k = 0; k < 20; ++k) doevnt();  // the controls paint themselves
  const int w = r.right - r.left, h = r.bottom - r.top;
  std::vector<uint32_t> out(static_cast<size_t>(w) * h);
  // Read from the main window's bitmap, so the rectangle must be in its client coordinates, as
  // rect_of gives it.
  gdi_read_bitmap(win_client_bitmap(WidgetTest::context()->main_window), r.left, r.top, w, h, out.data());
  // The columns before x0 are cleared so that a check mark there does not enter the comparison;
  // the expected picture must be cleared the same way with from_column.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < x0; ++x) out[static_cast<size_t>(y) * w + x] = 0;
  return out;
}

// The counterpart of the clearing in shown for an expected picture: k % w is the column of pixel
// k, as the rows follow each other without padding.
std::vector<uint32_t> from_column(std::vector<uint32_t> px, int w, int x0) {
  for (size_t k = 0; k < px.size(); ++k)
    if (static_cast<int>(k % w) < x0) px[k] = 0;
  return px;
}

}  // namespace

TEST_F(WidgetCreatorsTest, LabelsAndCheckBoxesShowTheirWholeTextOrEndAtACharactersEdge) {
  const std::u16string text = u"Some labels are rather longer than the width of the dialog";
  const int whole = width_of(text);
  // The same dialog twice: first free to grow to its widest text, then held to a fixed size, where
  // the text has to be cut.
  for (bool fixed : {false, true}) {
    if (fixed) swgsiz(300, 200);
    const int main = wgini("VERT");
    wgtxt(main, "");  // the first focus, so the check box shows no focus frame
    const int label = wglab(main, "Some labels are rather longer than the width of the dialog");
    const int box = wgbut(main, "Some labels are rather longer than the width of the dialog", 0);
    reawgt();
    WidgetContext *c = context();
    const int lh = layer_system_line_height();
    const GdiRect l = rect_of(label), b = rect_of(box);
    const int lw = l.right - l.left, bw = b.right - b.left, h = b.bottom - b.top;
    if (!fixed) {
      // As wide as the text, the dialog's width following.
      EXPECT_EQ(lw, whole);
      // The check box needs the space before its text and two pixels more than the text itself.
      EXPECT_EQ(bw, kCtlCheckText + 2 + whole);
      EXPECT_GT(lw, 20 * c->char_width);
    } else {
      GdiRect client{};
      win_get_client_rect(c->main_window, &client);
      // In the fixed dialog the label ends at the margin, which leaves it narrower than its text.
      EXPECT_EQ(l.right, client.right - c->margin_x);
      EXPECT_LT(lw, whole);
    }
    // One expectation serves both rounds: where the label is as wide as its text start_within
    // returns all of it, otherwise only the characters that fit entirely. A half-drawn last letter
    // would make the pixels differ.
    EXPECT_EQ(shown(l, 0), text_painted(start_within(text, lw), lw, l.bottom - l.top, 0, 0)) << fixed;
    // The check box centres its text in its height and draws it after the mark, so the room for it
    // is the width less that offset.
    EXPECT_EQ(shown(b, kCtlCheckText),
              from_column(text_painted(start_within(text, bw - kCtlCheckText), bw, h, kCtlCheckText, (h - lh) / 2),
                          bw, kCtlCheckText))
        << fixed;
    use_event_script("close\n");
    wgfin();
  }
}

TEST_F(WidgetCreatorsTest, ALabelledFieldLeavesItsLabelWholeWhereTheDialogAllowsIt) {
  const std::u16string text = u"Name of the sample, in full:";
  const int whole = width_of(text);
  const int main = wgini("VERT");
  // Half of the row goes to the field. The label's half at the normal widget width would be too
  // small for the text, so the row has to grow to keep both the share and the whole label.
  const int field = wgltxt(main, "Name of the sample, in full:", "x", 50);
  reawgt();
  const GdiRect label = rect_of(field - 1), edit = rect_of(field);
  EXPECT_EQ(label.right, edit.left);
  EXPECT_GE(label.right - label.left, whole);
  // Still half the row, the row wider than the widget width.
  EXPECT_EQ(edit.right - edit.left, context()->records[field - 1].width / 2);
  EXPECT_GT(context()->records[field - 1].width, 20 * context()->char_width);
  EXPECT_EQ(shown(label, 0), text_painted(text, label.right - label.left, label.bottom - label.top, 0, 0));
  use_event_script("close\n");
  wgfin();
}

TEST_F(WidgetCreatorsTest, ADropDownListKeepsItsTextLeftOfItsButton) {
  const int main = wgini("VERT");
  // Both lists hold the same two texts in opposite order and select the first, so only the text
  // shown in the closed field differs.
  const int wide = wgdlis(main, "A drop-down item longer than its field|short", 1);
  const int narrow = wgdlis(main, "short|A drop-down item longer than its field", 1);
  reawgt();
  // The button and the frame right of it look as those of a short text.
  GdiRect a = rect_of(wide), b = rect_of(narrow);
  // The compared strip is the button and one more pixel, measured from the right edge. Long text
  // running into it would make the two strips differ.
  a.left = a.right - kCtlArrowSize - 1;
  b.left = b.right - kCtlArrowSize - 1;
  EXPECT_EQ(shown(a, 0), shown(b, 0));
  use_event_script("close\n");
  wgfin();
}

TEST_F(WidgetCreatorsTest, WhatIsTypedReplacesTheTextOfAFieldThatTakesTheFocus) {
  const int main = wgini("VERT");
  const int first = wgtxt(main, "x");
  const int second = wgltxt(main, "Second:", "y", 50);
  // The first focus, then Tab.
  use_event_script("text QQ\nkey TAB\ntext Z\nclose\n");
  wgfin();
  // Nothing of "x" or "y" is left, so both the first focus and the one reached by TAB selected the
  // old text before the typing.
  EXPECT_EQ(buffer_of(first), "QQ");
  EXPECT_EQ(buffer_of(second), "Z");
}

TEST_F(WidgetCreatorsTest, FileFieldsShareOneFileMenuBeforeHelp) {
  const int main = wgini("VERT");
  WidgetContext *c = context();
  // Each call makes two widgets, the menu entry and then the text field, and returns the second.
  // With the dialog as 1 the entries are 2 and 4 and the fields 3 and 5.
  const int first = wgfil(main, "Open data", "data.txt", "*.txt");
  // Switches off the visible field for the second call only.
  c->file_field = 0;
  const int second = wgfil(main, "Open log", "run.log", "*.log");
  EXPECT_EQ(first, 3);
  EXPECT_EQ(second, 5);
  WinMenu bar = win_get_menu(c->main_window);
  // "&Exit", "File", "&Help".
  ASSERT_EQ(win_menu_item_count(bar), 3);
  uint16_t label[32];
  uint32_t flags;
  uintptr_t item;
  win_menu_item(bar, 1, &flags, &item, label, 32);
  EXPECT_EQ(std::u16string(reinterpret_cast<char16_t *>(label)), u"File");
  const auto file_menu = reinterpret_cast<WinMenu>(item);
  ASSERT_EQ(win_menu_item_count(file_menu), 2);
  win_menu_item(file_menu, 1, &flags, &item, label, 32);
  EXPECT_EQ(std::u16string(reinterpret_cast<char16_t *>(label)), u"Open log");
  // The menu item carries the zero-based index of its entry's record: the second field is 5, its
  // entry 4 and the index 3.
  EXPECT_EQ(item, static_cast<uintptr_t>(second - 2));
  EXPECT_EQ(window_text(first), "data.txt");
  // Without the field: no window, the name kept; the entry says so.
  EXPECT_EQ(c->windows[second - 1], nullptr);
  EXPECT_EQ(buffer_of(second), "run.log");
  EXPECT_EQ(c->records[second - 2].auxiliary, 0);
  EXPECT_EQ(c->records[first - 2].auxiliary, 1);
  // Choosing the entry opens the dialog with the mask; the answer fills the field.
  use_event_script("menu File/Open data\nfile chosen.txt\nclose\n");
  testing::internal::CaptureStderr();
  wgfin();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("[Open]"), std::string::npos) << err;
  // Only the name is looked for, so a directory put before it does not matter.
  EXPECT_NE(buffer_of(first).find("chosen.txt"), std::string::npos);
}

TEST_F(WidgetCreatorsTest, DrawWidgetsProposeTheirRatioOfTheWidth) {
  WidgetContext *c = wg_context("swgdrw");
  c->draw_ratio = 0.5f;
  const int main = wgini("VERT");
  const int draw = wgdraw(main);
  // Affects only the draw widget made after it: the first record keeps the value 0 and the second
  // gets 1 and a scroll range.
  c->draw_kind = 1;
  const int row = wgbas(main, "HORI");
  const int scrolled = wgdraw(row);
  EXPECT_EQ(c->records[draw - 1].type, kWgDraw);
  // The product is cut to whole pixels in the expectation just as in the record.
  EXPECT_EQ(c->records[draw - 1].height, static_cast<int>(0.5f * wg_widget_width(c)));
  EXPECT_EQ(c->records[draw - 1].value, 0);
  EXPECT_EQ(c->records[scrolled - 1].value, 1);
  EXPECT_EQ(c->draw_widget_present, 1);
  // Starting from -1 shows whether the call filled them in.
  int lo = -1, hi = -1;
  win_get_scroll_range(c->windows[scrolled - 1], kSbVert, &lo, &hi);
  EXPECT_EQ(hi, 100);
  // The window is the screen's kind of window: a plot can be directed into it.
  EXPECT_TRUE(win_is_window(c->windows[draw - 1]));
  EXPECT_EQ(win_get_parent(c->windows[draw - 1]), c->main_window);
}

namespace {
// The callback captures nothing, so what it saw is kept in a static list, which the test empties
// before it uses it.
std::vector<int> &turns() {
  static std::vector<int> seen;
  return seen;
}
}  // namespace

// The wheel turned over a draw widget calls its wheel callback with the
// direction; without one a draw widget with scroll bars scrolls, three
// lines a notch.
TEST_F(WidgetCreatorsTest, TheWheelOverADrawWidgetCallsBackOrScrollsIt) {
  WidgetContext *c = wg_context("swgdrw");
  const int main = wgini("VERT");
  const int called = wgdraw(main);
  c->draw_kind = 1;
  const int scrolled = wgdraw(main);
  // Id and direction in one number: for widget 2 a turn down gives 19 and a turn up 21.
  swgcb3(called, [](int id, int direction) { turns().push_back(id * 10 + direction); });
  turns().clear();
  reawgt();
  const auto over = [&](int id) {
    const GdiRect r = rect_of(id);
    return "move " + std::to_string(r.left + 10) + " " + std::to_string(r.top + 10) + "\n";
  };
  use_event_script(over(called) + "wheel -1\nwheel 2\n" + over(scrolled) + "wheel -1\n");
  for (int k = 0; k < 50; ++k) doevnt();
  // "wheel 2" makes a single call with the direction 1, so the callback learns the sign and not
  // the number of notches.
  EXPECT_EQ(turns(), (std::vector<int>{called * 10 - 1, called * 10 + 1}));
  EXPECT_EQ(win_get_scroll_pos(c->windows[scrolled - 1], kSbVert), 3);
}

// ---- Buttons ---------------------------------------------------------------------------------------

TEST_F(WidgetCreatorsTest, CheckBoxesTakeTheirInitialState) {
  const int main = wgini("VERT");
  WidgetContext *c = context();
  // Three states, as the record and the mark in the window are set separately and differ for the
  // state 2.
  const int on = wgbut(main, "on", 1), off = wgbut(main, "off", 0), two = wgbut(main, "two", 2);
  EXPECT_EQ(c->records[on - 1].value, 1);
  EXPECT_EQ(win_send_message(c->windows[on - 1], kBmGetCheck, 0, 0), 1);
  EXPECT_EQ(c->records[off - 1].value, 0);
  EXPECT_EQ(win_send_message(c->windows[off - 1], kBmGetCheck, 0, 0), 0);
  // Any state but 0 counts as on; only 1 sets the mark.
  EXPECT_EQ(c->records[two - 1].value, 1);
  EXPECT_EQ(win_send_message(c->windows[two - 1], kBmGetCheck, 0, 0), 0);
  EXPECT_EQ(c->records[on - 1].height, c->line_height);
  // The first check box takes the first focus, as the first widget Tab reaches does; later ones do not.
  EXPECT_EQ(c->focus_index, on - 1);
  EXPECT_EQ(win_get_focus(), c->windows[on - 1]);
  const int ok = wgok(main), quit = wgquit(main), push = wgpbut(main, "push");
  // The buttons made afterwards leave the focus where the first check box put it.
  EXPECT_EQ(c->focus_index, on - 1);
  EXPECT_EQ(window_text(ok), "OK");
  EXPECT_EQ(window_text(quit), "Quit");
  for (int b : {ok, quit, push}) EXPECT_EQ(c->records[b - 1].height, 3 * c->line_height / 2);
  // OK is fixed regardless, while a plain push button takes the setting from the context.
  EXPECT_EQ(c->records[ok - 1].fixed, 1);
  EXPECT_EQ(c->records[push - 1].fixed, c->button_justification);
}

TEST_F(WidgetCreatorsTest, ReturnOnTheFocusedOkButtonEndsTheDialog) {
  const int main = wgini("VERT");
  const int field = wgtxt(main, "");
  wgok(main);
  use_event_script("text 5\nkey TAB\nkey RETURN\n");
  testing::internal::CaptureStderr();
  wgfin();
  // The script did not run out: Return ended the loop, and OK read the field.
  EXPECT_EQ(testing::internal::GetCapturedStderr().find("no more input"), std::string::npos);
  EXPECT_EQ(context()->dialog_result, 1);
  EXPECT_EQ(buffer_of(field), "5");
}

TEST_F(WidgetCreatorsTest, ReturnOnTheFocusedQuitButtonEndsTheProgram) {
  // The block runs in a child process. The exit code 3 is reached only if wgfin returns, so the
  // expected code 0 shows that the Quit button itself ended the program.
  EXPECT_EXIT(
      {
        const int main = wgini("VERT");
        wgquit(main);
        use_event_script("key RETURN\n");
        wgfin();
        std::exit(3);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(WidgetCreatorsTest, CommandButtonsStartTheirCommandOrSayItFailed) {
  const int main = wgini("VERT");
  const int missing = wgcmd(main, "Missing", "no-such-command-kelvor --flag");
  // The quotes keep "with blank.txt" together as one argument; splitting it at the blank would
  // create two other files, and the check at the end would fail.
  const int touch = wgcmd(main, "Touch", "/bin/touch made.txt \"with blank.txt\"");
  const int push = wgpbut(main, "after");
  WidgetContext *c = context();
  EXPECT_EQ(c->records[missing - 1].type, kWgCommandButton);
  // The command buttons made earlier did not take the first focus; the push button did.
  EXPECT_EQ(c->focus_index, push - 1);
  // The layout must be done before click_on, which builds its line from where the button lies.
  reawgt();
  // The failed command opens a box that holds up the dialog until it is answered, so the answer
  // stands between the two clicks.
  use_event_script(click_on(missing) + "answer OK\n" + click_on(touch) + click_on(push) + "close\n");
  testing::internal::CaptureStderr();
  wgfin();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("[wgcmd] >>>> Command no-such-command-kelvor --flag failed!\n"), std::string::npos) << err;
  // The dialog went on after the box: the later button was pressed.
  EXPECT_EQ(c->records[push - 1].value, 1);
  // The command runs on its own and may finish after the dialog has ended, so its files are
  // awaited for up to 200 x 10 milliseconds.
  for (int k = 0; k < 200 && !(file_exists("made.txt") && file_exists("with blank.txt")); ++k)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(file_exists("made.txt"));
  EXPECT_TRUE(file_exists("with blank.txt"));
}

TEST_F(WidgetCreatorsTest, DrawWidgetsHaveAFrameUnlessItIsSwitchedOff) {
  const int main = wgini("VERT");
  const int framed = wgdraw(main);
  // Taken into account when a widget is created: the first draw widget keeps its frame and the
  // second gets none.
  swgopt("OFF", "FRAM");
  const int plain = wgdraw(main);
  reawgt();
  WidgetContext *c = context();
  // The frame lies outside the draw widget's own window, so it has to be looked for in the main
  // window's pixels.
  GdiHandle surface = win_client_bitmap(c->main_window);
  auto at = [&](int x, int y) {
    uint32_t p = 0;
    gdi_read_bitmap(surface, x, y, 1, 1, &p);
    return p;
  };
  // The framed one's window lies one pixel inside its laid-out rectangle,
  // the frame round it; the other fills its rectangle, with none.
  const GdiRect f = rect_of(framed), p = rect_of(plain);
  EXPECT_EQ(f.right - f.left, c->records[framed - 1].width - 2);
  EXPECT_EQ(f.bottom - f.top, c->records[framed - 1].height - 2);
  EXPECT_EQ(p.right - p.left, c->records[plain - 1].width);
  // One point just outside each side. The right and bottom edges of a rectangle are exclusive, so
  // there the coordinate itself is already outside, while left and top need one less.
  for (auto [x, y] : {std::pair{f.left - 1, f.top + 5}, {f.right, f.top + 5}, {f.left + 5, f.top - 1},
                      {f.left + 5, f.bottom}})
    EXPECT_EQ(at(x, y), kColourFrame) << x << " " << y;
  EXPECT_EQ(at(f.left + 5, f.top + 5), kColourButtonFace);
  EXPECT_EQ(at(p.left - 1, p.top + 5), kColourButtonFace);
  use_event_script("close\n");
  wgfin();
}

TEST_F(WidgetCreatorsTest, APlotDrawnIntoADrawWidgetStaysInItsWindow) {
  const int main = wgini("VERT");
  const int draw = wgdraw(main);
  reawgt();
  WinHandle window = context()->windows[draw - 1];
  // The window has to be named before kelini opens the output, so that the plot goes into the draw
  // widget.
  setxid(static_cast<int>(reinterpret_cast<intptr_t>(window)), "WIND");
  metafl("XWIN");
  // Keeps what the plot routines print out of the test's output.
  capture_stdout([] {
    kelini();
    color("RED");
    linwid(40);
    // A thick line from one corner of the page to the opposite one crosses the full width, which
    // gives more red pixels than there are columns.
    line(0, 0, 2970, 2100);
    kelfin();
  });
  int w = 0, h = 0;
  const std::vector<uint32_t> px = pixels_of(win_client_bitmap(window), &w, &h);
  EXPECT_EQ(w, context()->records[draw - 1].width - 2);  // inside its one-pixel frame
  EXPECT_GT(std::count(px.begin(), px.end(), 0xFF0000u), w) << w << " x " << h;
  use_event_script("close\n");
  wgfin();
}

// The seeds of the icon reader's fuzz target: 1-, 4-, 8-, 24- and 32-bit
// images and a PNG, each chosen by the wanted size in its first two bytes.
TEST_F(WidgetCreatorsTest, TheIconFuzzSeedsDecodeAtTheirWantedSizes) {
  const struct {
    const char *name;
    int w, h;
  } seeds[] = {{"bmp32.ico", 4, 4}, {"bmp1_4_8.ico", 16, 16}, {"bmp24_png.ico", 6, 2}};
  for (const auto &s : seeds) {
    const std::string data = read_file(std::string(KELVOR_SOURCE_DIR) + "/tests/fuzz/corpus/ico/" + s.name);
    ASSERT_GT(data.size(), 2u) << s.name;
    const auto *bytes = reinterpret_cast<const unsigned char *>(data.data());
    uint32_t *pixels = nullptr;
    int w = 0, h = 0;
    // The first two bytes are the wanted width and height, and the icon starts behind them, so the
    // pointer and the length both move by 2.
    ASSERT_TRUE(wg_decode_icon(current_global_state(), bytes + 2, data.size() - 2, bytes[0], bytes[1], kFace, &pixels,
                               &w, &h))
        << s.name;
    EXPECT_EQ(w * 1000 + h, s.w * 1000 + s.h) << s.name;
    // The decoder hands over the pixel buffer, and the caller has to free it.
    std::free(pixels);
  }
}

// With the layer's window table full every creator is refused with its box,
// gives back the windows it got, leaves the widget count as it was, and the
// dialog goes on; given the room it needs it succeeds.
TEST_F(WidgetCreatorsTest, AFullWindowTableRefusesEachCreatorAndTheDialogGoesOn) {
  const int main = wgini("VERT");
  const unsigned char pixels[2 * 2 * 3] = {};
  struct Creator {
    const char *name;
    // How many entries of the window table the creator needs; the loop below relies on the exact
    // number.
    int windows;
    std::function<int()> make;
  };
  const std::vector<Creator> creators = {
      {"wglab", 1, [&] { return wglab(main, "label"); }},
      {"wgbut", 1, [&] { return wgbut(main, "check", 1); }},
      {"wgpbut", 1, [&] { return wgpbut(main, "push"); }},
      {"wgok", 1, [&] { return wgok(main); }},
      {"wgquit", 1, [&] { return wgquit(main); }},
      {"wgcmd", 1, [&] { return wgcmd(main, "run", "true"); }},
      {"wgtxt", 1, [&] { return wgtxt(main, "text"); }},
      {"wgltxt", 2, [&] { return wgltxt(main, "name", "text", 50); }},
      {"wgfil", 1, [&] { return wgfil(main, "file", "a.txt", "*.txt"); }},
      {"wglis", 1, [&] { return wglis(main, "a|b", 1); }},
      {"wgdlis", 1, [&] { return wgdlis(main, "a|b", 1); }},
      {"wgbox", 3, [&] { return wgbox(main, "a|b|c", 1); }},
      {"wgstxt", 1, [&] { return wgstxt(main, 3, 10); }},
      {"wgscl", 3, [&] { return wgscl(main, "level", 0, 10, 5, 1); }},
      {"wgpbar", 1, [&] {
         swgtyp("VERT", "PBAR");
         return wgpbar(main, 0, 100, 10);
       }},
      {"wgdraw", 1, [&] { return wgdraw(main); }},
      {"wgimg", 1, [&] { return wgimg(main, "", pixels, 2, 2); }},
      {"wgini", 1, [&] { return wgini("VERT"); }},
  };
  WidgetContext *c = context();
  std::vector<WinHandle> fillers = fill_window_table(0);
  for (const Creator &k : creators) {
    // Every number of free entries that is too small is tried. wgltxt needs two: it fails with
    // none and with one, then succeeds with two. Each failure must leave exactly the free entries
    // it found, and one filler is released after it, so at the end the room is just what the
    // creator needs.
    for (int room = 0; room < k.windows; ++room) {
      const int count = c->count;
      EXPECT_EQ(error_boxes([&] { EXPECT_EQ(k.make(), -1) << k.name << " " << room; }),
                std::string("[") + k.name + "] >>>> Not enough memory!\n")
          << room;
      EXPECT_EQ(c->count, count) << k.name;
      EXPECT_EQ(free_window_slots(), room) << k.name;
      free_windows(&fillers, 1);
    }
    EXPECT_GT(k.make(), 0) << k.name;
    // All the room was used, so the next creator starts with a full table again.
    EXPECT_EQ(free_window_slots(), 0) << k.name;
  }
  // The nested dialog made last runs and ends; the outer one goes on after it.
  use_event_script("close\n");
  wgfin();
  // Making the dialog raised the level to 2 and ending it brings back 1; the outer dialog can
  // still take widgets.
  EXPECT_EQ(c->level, 1);
  // The label made next needs one window.
  free_windows(&fillers, 1);
  EXPECT_GT(wglab(main, "after"), 0);
  use_event_script("close\n");
  wgfin();
  EXPECT_EQ(c->level, 0);
  free_windows(&fillers, -1);
}
