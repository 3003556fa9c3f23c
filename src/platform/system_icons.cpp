// The system icons drawn with the drawing layer into 32 x 32 bitmaps.
#include "platform/system_icons.h"

#include "platform/controls.h"

namespace {

// Red sits in the lowest byte: rgb(0, 90, 200) gives 0xC85A00.
constexpr uint32_t rgb(int r, int g, int b) { return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16; }

// For an ellipse the first two points are opposite corners of its bounding box and count is not
// used. For a polygon all count points are its vertices.
void shape(GdiHandle dc, uint32_t fill, uint32_t edge, bool ellipse, const GdiPoint *points, int count) {
  GdiHandle brush = gdi_create_solid_brush(fill), pen = gdi_create_pen(kGdiPsSolid, 1, edge);
  GdiHandle old_brush = gdi_select_object(dc, brush), old_pen = gdi_select_object(dc, pen);
  if (ellipse) gdi_ellipse(dc, points[0].x, points[0].y, points[1].x, points[1].y);
  else gdi_polygon(dc, points, count);
  // The old objects go back first, because a brush or pen must not be deleted while it is selected
  // into a device context.
  gdi_select_object(dc, old_brush);
  gdi_select_object(dc, old_pen);
  gdi_delete_object(brush);
  gdi_delete_object(pen);
}

void box(GdiHandle dc, int l, int t, int r, int b, uint32_t colour) {
  GdiHandle brush = gdi_create_solid_brush(colour);
  const GdiRect rect{l, t, r, b};
  gdi_fill_rect(dc, &rect, brush);
  gdi_delete_object(brush);
}

// A centred character in a bold font of 22 pixels.
void glyph(GdiHandle dc, char ch, uint32_t colour, int dy) {
  GdiHandle font = gdi_create_font(22, 0, 0, 0, 700, 0, 0, "Arial");
  GdiHandle old = gdi_select_object(dc, font);
  gdi_set_bk_mode(dc, kGdiTransparent);
  gdi_set_text_colour(dc, colour);
  // The alignment makes (16, 24 + dy) the middle of the character's baseline. The previous setting
  // is kept and put back after drawing.
  const uint32_t align = gdi_set_text_align(dc, kGdiTaCenter | kGdiTaBaseline);
  gdi_text_out(dc, 16, 24 + dy, &ch, 1);
  gdi_set_text_align(dc, align);
  gdi_select_object(dc, old);
  gdi_delete_object(font);
}

// The edge has the colour of the fill, so the disc shows no outline.
void circle(GdiHandle dc, uint32_t fill) {
  const GdiPoint corners[2] = {{2, 2}, {30, 30}};
  shape(dc, fill, fill, true, corners, 2);
}

}  // namespace

GdiHandle win_system_icon(int id) {
  if (id < kSystemIconFirst || id > kSystemIconLast) return nullptr;
  GdiHandle dc = gdi_create_compatible_dc(nullptr);
  GdiHandle bitmap = dc ? gdi_create_compatible_bitmap(dc, kSystemIconSize, kSystemIconSize) : nullptr;
  // Covers both failures: the device context is freed if it was made and the bitmap was not.
  if (!bitmap) {
    if (dc) gdi_delete_dc(dc);
    return nullptr;
  }
  GdiHandle old = gdi_select_object(dc, bitmap);
  // A new bitmap has no defined contents, so the whole square is filled before the picture, which
  // leaves its corners uncovered.
  box(dc, 0, 0, kSystemIconSize, kSystemIconSize, kColourButtonFace);
  const uint32_t white = rgb(255, 255, 255);
  switch (id) {
    case 32512:  // a window
      // The dark box stays visible as a one-pixel frame, because the title strip and the white
      // body are inset by one pixel.
      box(dc, 3, 5, 29, 27, rgb(64, 64, 64));
      box(dc, 4, 6, 28, 10, rgb(0, 84, 166));
      box(dc, 4, 10, 28, 26, white);
      break;
    case 32513:  // error: a white cross on red
      circle(dc, rgb(204, 0, 0));
      glyph(dc, 'X', white, 0);
      break;
    case 32514:
      circle(dc, rgb(0, 90, 200));
      glyph(dc, '?', white, 0);
      break;
    case 32515: {  // warning: a black mark on a yellow triangle
      const GdiPoint triangle[3] = {{16, 2}, {30, 29}, {2, 29}};
      shape(dc, rgb(255, 200, 0), rgb(140, 100, 0), false, triangle, 3);
      // The shift of 3 puts the baseline at 27, down in the wide part of the triangle.
      glyph(dc, '!', rgb(0, 0, 0), 3);
      break;
    }
    case 32516:
      circle(dc, rgb(0, 90, 200));
      glyph(dc, 'i', white, 0);
      break;
    case 32517:  // four panes
      box(dc, 4, 4, 15, 15, rgb(230, 60, 30));
      box(dc, 17, 4, 28, 15, rgb(90, 180, 40));
      box(dc, 4, 17, 15, 28, rgb(0, 120, 215));
      box(dc, 17, 17, 28, 28, rgb(255, 185, 0));
      break;
    default: {  // a shield
      const GdiPoint outline[6] = {{4, 4}, {16, 1}, {28, 4}, {27, 18}, {16, 30}, {5, 18}};
      shape(dc, rgb(0, 90, 200), rgb(0, 50, 120), false, outline, 6);
      // The right half of the outline, from the middle line x = 16, painted over the blue shield.
      const GdiPoint half[5] = {{16, 1}, {28, 4}, {27, 18}, {16, 30}, {16, 1}};
      shape(dc, rgb(255, 200, 0), rgb(0, 50, 120), false, half, 5);
      break;
    }
  }
  // The bitmap has to leave the device context before that is deleted, so that the caller can
  // select it elsewhere.
  gdi_select_object(dc, old);
  gdi_delete_dc(dc);
  return bitmap;
}
