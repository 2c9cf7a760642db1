// user.ini for a development data set: the game runs in a window.  The file
// belongs to the player once it exists (the game writes it back at every
// shutdown), so it is written only when there is none.
#include "tools/mkdata/mkdata.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

MKDATA_WRITER(user_ini, STAGE_FILES) {
  const std::string path = ctx.root + "user.ini";
  std::error_code error;
  if (std::filesystem::exists(path, error)) return 0;
  std::ofstream file(path, std::ios::binary);
  file << "[Screen Mode]\nWindowed = 1\n\n";
  if (!file) {
    std::fprintf(stderr, "mkdata: cannot write %s\n", path.c_str());
    return 1;
  }
  return 0;
}
