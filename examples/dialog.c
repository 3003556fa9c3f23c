/* Sample dialog of the KELVOR widgets, run by scripts/demo in demo-output/
   with an event script that types into the text field and ends the dialog
   with OK, so it never waits for a person (without KELVOR_EVENTS and with a
   display it waits for you).  It holds a widget of every kind: labels, an
   icon (written here as a small .ico file), an image, separators, a text
   field, a labelled text field, a file field, a draw widget, a check box,
   push buttons with a text, an icon and an image, a command button, a list,
   a drop-down list, a box of radio buttons, a scrolled text, a scale, a
   progress bar, a table and menus with entries, an image entry and a
   sub-menu, with OK and Quit. */
#include <stdio.h>
#include <string.h>

#include "kelvor.h"

static void put16(unsigned char *p, int v) {
  p[0] = (unsigned char)(v & 0xFF);
  p[1] = (unsigned char)((v >> 8) & 0xFF);
}

static void put32(unsigned char *p, long v) {
  put16(p, (int)(v & 0xFFFF));
  put16(p + 2, (int)((v >> 16) & 0xFFFF));
}

/* A 16 x 16 icon of 32-bit pixels: a blue disc on yellow. */
static int write_icon(const char *name) {
  static unsigned char file[22 + 40 + 16 * 16 * 4 + 16 * 4];
  unsigned char *bmp = file + 22, *px = bmp + 40;
  FILE *f;
  int x, y;
  memset(file, 0, sizeof file);
  put16(file + 2, 1);
  put16(file + 4, 1);
  file[6] = 16;
  file[7] = 16;
  put16(file + 10, 1);
  put16(file + 12, 32);
  put32(file + 14, (long)(sizeof file - 22));
  put32(file + 18, 22);
  put32(bmp, 40);
  put32(bmp + 4, 16);
  put32(bmp + 8, 32);
  put16(bmp + 12, 1);
  put16(bmp + 14, 32);
  for (y = 0; y < 16; ++y)
    for (x = 0; x < 16; ++x) {
      unsigned char *p = px + 4 * ((15 - y) * 16 + x);
      int inside = (x - 8) * (x - 8) + (y - 8) * (y - 8) < 36;
      p[0] = (unsigned char)(inside ? 255 : 0);
      p[1] = (unsigned char)(inside ? 0 : 255);
      p[2] = (unsigned char)(inside ? 0 : 255);
      p[3] = 255;
    }
  f = fopen(name, "wb");
  if (!f) return 0;
  if (fwrite(file, 1, sizeof file, f) != sizeof file) {
    fclose(f);
    return 0;
  }
  return fclose(f) == 0;
}

int main(void) {
  static unsigned char image[24 * 12 * 3];
  char list[64] = "";
  int i, main_id, left, right, file_menu, more, id;

  /* A little gradient for the image widgets and the image menu entries. */
  for (i = 0; i < 24 * 12; ++i) {
    image[3 * i] = (unsigned char)(10 * (i % 24));
    image[3 * i + 1] = (unsigned char)(20 * (i / 24));
    image[3 * i + 2] = 128;
  }
  write_icon("kelvor_icon.ico");
  /* The item list of the list widgets, built item by item. */
  itmncat(list, (int)sizeof list, "Red");
  itmncat(list, (int)sizeof list, "Green");
  itmncat(list, (int)sizeof list, "Blue");
  itmncat(list, (int)sizeof list, "Yellow");

  main_id = wgini("HORI");
  file_menu = wgpop(main_id, "File");
  wgapp(file_menu, "Open");
  wgappb(file_menu, image, 24, 12);
  wgsep(file_menu);
  more = wgpop(file_menu, "More");
  wgapp(more, "Details");
  wgpopb(main_id, image, 24, 12);

  left = wgbas(main_id, "VERT");
  wglab(left, "Every kind of widget");
  wgicon(left, "An icon", 0, 0, "kelvor_icon.ico");
  wgimg(left, "An image", image, 24, 12);
  wgsep(left);
  wgtxt(left, "");
  wgltxt(left, "Name:", "KELVOR", 50);
  wgfil(left, "File:", "data.txt", "*.txt");
  wgbut(left, "A check box", 1);
  wgpbut(left, "A push button");
  wgpicon(left, "An icon button", 0, 0, "kelvor_icon.ico");
  wgpimg(left, "An image button", image, 24, 12);
  wgcmd(left, "A command button", "true");
  wgdraw(left);

  right = wgbas(main_id, "VERT");
  printf("%d colours in \"%s\"\n", itmcnt(list), list);
  wglis(right, list, 2);
  wgdlis(right, list, 3);
  wgbox(right, list, 1);
  id = wgstxt(right, 3, 20);
  wgscl(right, "A scale", 0.0, 10.0, 2.5, 1);
  wgpbar(right, 0.0, 100.0, 10.0);
  wgtbl(right, 4, 3);
  wgok(right);
  wgquit(right);
  wgfin();
  printf("dialog ended (scrolled text %d)\n", id);
  return 0;
}
