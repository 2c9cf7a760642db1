// Files by the game's names.
#include "tools/mkdata/game_files.h"

#include "tools/mkdata/tga_writer.h"

namespace mkdata {

// Joins the root and the game path as they are, with no separator added between them, then turns
// every backslash into a slash, so "models\\sky\\sky.x" becomes root + "models/sky/sky.x".
std::string game_file_path(const Context& ctx, const std::string& game_path) {
  std::string out = ctx.root + game_path;
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

int write_game_text(const Context& ctx, const std::string& game_path, const std::string& text) {
  return write_file(game_file_path(ctx, game_path), text.data(), text.size());
}

int write_texture_set(const Context& ctx, const std::string& tex_path,
                      const std::vector<std::pair<std::string, Canvas>>& pictures) {
  std::string text = "[Textures]\nNumTextures = " + std::to_string(pictures.size()) + "\n";
  for (size_t i = 0; i < pictures.size(); ++i) {
    // Entries are numbered from 1, so two pictures give Texture1 and Texture2 after NumTextures =
    // 2.
    text += "Texture" + std::to_string(i + 1) + " = " + pictures[i].first + "\n";
    // The first picture that fails to write stops the loop, and the .tex file is then never
    // written.
    if (write_tga(game_file_path(ctx, pictures[i].first), pictures[i].second, TGA_32) != 0) return -1;
  }
  return write_game_text(ctx, tex_path, text);
}

} // namespace mkdata
