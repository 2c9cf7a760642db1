// user.ini for a development data set: the game runs in a window and finds
// its sounds beside the program (the working folder).  The file belongs to
// the player once it exists (the game writes it back at every shutdown), so it
// is written only when there is none.
#include "tools/mkdata/mkdata.h"

MKDATA_WRITER(user_ini, STAGE_FILES) {
  static const char text[] = "[Screen Mode]\nWindowed = 1\n\n[Sound]\nInstallLevel = 1\n\n";
  return mkdata::write_user_file(ctx.root + "user.ini", text, sizeof text - 1) == 0 ? 0 : 1;
}
