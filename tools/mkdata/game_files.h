// Writing files by the names the game gives them (backslashes, below the
// data folder): text files, and texture sets with their pictures.
#pragma once

#include "tools/mkdata/canvas.h"
#include "tools/mkdata/mkdata.h"

#include <string>
#include <utility>
#include <vector>

namespace mkdata {

// The host path of a game path ("models\\sky\\sky.x") below the data folder.
std::string game_file_path(const Context& ctx, const std::string& game_path);
// 0, or -1 with the reason on stderr.
int write_game_text(const Context& ctx, const std::string& game_path, const std::string& text);
// A texture set (.tex) naming the pictures in order, each written as a 32-bit TGA under its name.
int write_texture_set(const Context& ctx, const std::string& tex_path,
                      const std::vector<std::pair<std::string, Canvas>>& pictures);

} // namespace mkdata
