/*
 * Builds the data for the practice nets. It gives a squad record the batting and bowling traits
 * the nets use, and writes two flat-coloured kits, one for the batsman and one for the bowler,
 * each as nine textures plus a list. It also writes two cards for the set-up page. Each writer
 * turns the game's backslash paths into host paths under ctx.root.
 */
#include "tools/mkdata/nets.h"

#include "match/flow/practice.h"
#include "match/teams.h"
#include "tools/mkdata/art.h"
#include "tools/mkdata/tga_writer.h"

#include <string>
#include <utility>
#include <vector>

namespace mkdata {

// The first PRACTICE_BATSMEN players become openers with left_handed set to their own index, so
// the first gets 0 and every later one a nonzero value.
void shape_nets_squad(TeamRecord& squad) {
  for (int batsman = 0; batsman < PRACTICE_BATSMEN; ++batsman) {
    PlayerRecord& p = squad.players[batsman];
    p.left_handed = static_cast<uint8_t>(batsman);
    p.batting_order_class = ORDER_OPENER;
  }
  PlayerRecord& opener = squad.players[PRACTICE_FIRST_BOWLER];
  opener.bowling_style = STYLE_RIGHT_ARM_FAST;
  opener.test_bowl_average = 25;
  for (int entry = 0; entry < PRACTICE_BOWLERS; ++entry) {
    PlayerRecord& p = squad.players[PRACTICE_BOWLER_SQUAD + entry];
    p.bowling_style = PRACTICE_BOWLER_STYLES[entry];
    // Averages cycle every four bowlers: entry 5 gets 24 + 1 = 25 in tests and 26 + 1 = 27 in
    // one-day games.
    p.test_bowl_average = static_cast<uint16_t>(24 + entry % 4);
    p.odi_bowl_average = static_cast<uint16_t>(26 + entry % 4);
  }
}

} // namespace mkdata

namespace {

using namespace mkdata;

std::string host(const Context& ctx, std::string game_path) {
  for (char& c : game_path)
    if (c == '\\') c = '/';
  return ctx.root + game_path;
}

// A kit: nine flat pictures in the order the player models name them.
int write_kit(const Context& ctx, const std::string& role, const Rgba shirt, const Rgba trousers,
              const Rgba cap) {
  const std::string folder = "gfx\\uniforms\\practice\\";
  const std::string p = folder + role + "_";
  const Rgba skin = rgba(232, 190, 160);
  const std::vector<std::pair<std::string, Rgba>> pictures = {{p + "face.tga", skin},
                                                              {p + "back.tga", shirt},
                                                              {p + "skin.tga", skin},
                                                              {p + "shirt.tga", shirt},
                                                              {p + "trousers.tga", trousers},
                                                              {p + "pads.tga", rgba(245, 245, 240)},
                                                              {p + "gloves.tga", rgba(245, 245, 240)},
                                                              {p + "boots.tga", rgba(240, 240, 240)},
                                                              {p + "cap.tga", cap}};
  // The list keeps the game's backslash paths and numbers them from Texture1, in the same order as
  // the pictures.
  std::string text = "[Textures]\nNumTextures = " + std::to_string(pictures.size()) + "\n";
  for (size_t i = 0; i < pictures.size(); ++i) {
    text += "Texture" + std::to_string(i + 1) + " = " + pictures[i].first + "\n";
    // Stops at the first picture that fails, so the .tex list is written only after all nine
    // pictures are.
    if (write_tga(host(ctx, pictures[i].first), Canvas(16, 16, pictures[i].second), TGA_32) != 0) return -1;
  }
  return write_file(host(ctx, folder + role + ".tex"), text.data(), text.size());
}

// A card of the set-up page: a word over a picture of the role, with room
// under it for the pad icons that stand below.
Canvas role_card(const std::string& word, const bool batting) {
  Canvas c(256, 128);
  panel(c, 6, 4, 244, 118, 14);
  const FontRaster font(FACE_CONDENSED_BOLD, 30);
  outlined_centred(c, font, word, 92, 10, 156, 104, kGreen, rgba(255, 255, 255, 0), 0);
  stumps(c, 52, 108, 62, 5, rgba(150, 100, 50));
  if (batting) {
    bat(c, 34, 100, 78, -1.15f, rgba(214, 178, 112));
  } else {
    cricket_ball(c, 78, 52, 13, 0.6f);
    c.line(62, 62, 40, 80, 3, rgba(255, 255, 255, 120));
  }
  return c;
}

} // namespace

MKDATA_WRITER(nets, STAGE_FILES) {
  // Using |= instead of returning early means every output is attempted. Any nonzero result,
  // including write_kit's -1, makes the writer return 1.
  int failed = 0;
  failed |= write_kit(ctx, "batsman", rgba(30, 60, 120), rgba(236, 234, 222), rgba(30, 60, 120));
  failed |= write_kit(ctx, "bowler", rgba(120, 30, 40), rgba(236, 234, 222), rgba(120, 30, 40));
  failed |= save_feg(ctx, "pn_bat", role_card("BATTING", true));
  failed |= save_feg(ctx, "pn_bowl", role_card("BOWLING", false));
  return failed != 0 ? 1 : 0;
}
