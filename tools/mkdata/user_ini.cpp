// user.ini for a development data set: the game runs in a window.  The file
// belongs to the player once it exists (the game writes it back at every
// shutdown), so it is written only when there is none.
#include "tools/mkdata/mkdata.h"

#include <filesystem>

MKDATA_WRITER(user_ini, STAGE_FILES) {
  const std::string path = ctx.root + "user.ini";
  std::error_code error;
  if (std::filesystem::exists(path, error)) return 0;
  static const char text[] = "[Screen Mode]\nWindowed = 1\n\n";
  return mkdata::write_file(path, text, sizeof text - 1) == 0 ? 0 : 1;
}
