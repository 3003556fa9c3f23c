/* A dialog with callbacks and a ready-made question: a name, a list, a
   scale and a status line.  Choosing in the list moves the scale; "Apply"
   asks "Apply the settings?" with dwgbut and writes the answer into the
   status line; OK ends the dialog and the values are read back.

   Without a display the user is the event script named by KELVOR_EVENTS
   (scripts/demo writes one), for example:
       text Dr. Smith       types into the name field
       key TAB              to the list     key DOWN   chooses "Medium"
       key TAB              to Apply        key RETURN presses it
       answer YES           answers the question
       key TAB              to OK           key RETURN ends the dialog */
#include <stdio.h>

#include "kelvor.h"

static int name_id, list_id, scale_id, status_id;
static char status[400] = "Nothing applied yet";

static void list_chosen(int id, void *unused) {
  (void)unused;
  /* Low, Medium, High: 10, 20, 30 on the scale. */
  swgscl(scale_id, 10.0 * gwglis(id));
}

static void apply_pressed(int id) {
  char name[257];
  (void)id;
  gwgtxt(name_id, name);
  if (dwgbut("Apply the settings?", 1) == 1)
    snprintf(status, sizeof status, "Applied for %s at level %.0f", name, gwgscl(scale_id));
  else
    snprintf(status, sizeof status, "Not applied");
  swgtxt(status_id, status);
}

int main(void) {
  char name[257];
  int main_id, apply_id;
  swgopt("OK", "CLOS"); /* closing the window ends the dialog, not the program */
  swgtit("Questions");
  main_id = wgini("VERT");
  name_id = wgltxt(main_id, "Name:", "", 60);
  list_id = wglis(main_id, "Low|Medium|High", 1);
  scale_id = wgscl(main_id, "Level", 0.0, 30.0, 10.0, 0);
  status_id = wglab(main_id, status);
  apply_id = wgpbut(main_id, "Apply");
  wgok(main_id);
  swgcb(list_id, list_chosen, NULL);
  swgcbk(apply_id, apply_pressed);
  wgfin();
  gwgtxt(name_id, name);
  printf("name: %s\nlevel: item %d of the list, %.0f on the scale\nstatus: %s\n", name, gwglis(list_id),
         gwgscl(scale_id), status);
  return 0;
}
