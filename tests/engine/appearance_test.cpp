// The drawn players' faces, numbers and skins in a match: the thirteen
// players at the crease and in the field find their own side's face and
// number in the caches, players already cached keep their cells when the
// batsmen change, and the kit teams are compared with the innings'.
#include "engine/appearance.h"

#include "app/file_load.h"
#include "app/game_object.h"
#include "app/global.h"
#include "engine/engine.h"
#include "engine/textures.h"
#include "match/game_state.h"
#include "match/teams.h"
#include "tests/support/d3d_device.h"
#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <utility>

using test_support::CTestDevice;
using test_support::ScratchFolder;
using test_support::write_host_file;

namespace {

constexpr int kBatting = 2; // england
constexpr int kBowling = 6; // pakistan

// A 4 x 4 uncompressed 32-bit TGA of one colour.
// Each face and number says whose it is: team, squad position, and 1 for a face or 2 for a number.
uint32_t colour_of(const int team, const int squad, const int kind) {
  // Packs the team into bits 16 to 23, the squad into 8 to 15 and the kind into the low byte under
  // a full alpha, so one texel read back names the file it came from: team 6, squad 7, face gives
  // 0xFF060701.
  return 0xFF000000u | static_cast<uint32_t>(team) << 16 | static_cast<uint32_t>(squad) << 8 |
         static_cast<uint32_t>(kind);
}

// Reads the first texel of level 0 of the texture in a slot; an empty slot or a failed lock gives
// 0, which no colour_of value can equal because of its alpha byte.
uint32_t texel(const int slot) {
  const TextureRecord* const record = texture_record(slot);
  if (record == nullptr || record->texture == nullptr) return 0;
  D3DLOCKED_RECT locked = {};
  if (record->texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY) != D3D_OK) return 0;
  const uint32_t value = static_cast<const uint32_t*>(locked.pBits)[0];
  record->texture->UnlockRect(0);
  return value;
}

class AppearanceTest : public ::testing::Test {
protected:
  // Makes the test device the global one and points RootPath at the scratch folder, where both
  // teams' sheets are written before the appearance state is reset. The two team records are saved
  // because their skin tones are overwritten below.
  void SetUp() override {
    ASSERT_TRUE(t.Open(32, 32));
    *Global::GetDevicePtr() = t.device;
    Global::SetD3D(t.d3d);
    format_mode = texture_get_format_mode();
    texture_set_format_mode(TEXTURE_32); // the colours exactly
    saved_teams[0] = team_table[kBatting];
    saved_teams[1] = team_table[kBowling];
    std::snprintf(RootPath, sizeof RootPath, "%s\\", scratch.path().c_str());
    write_sheets(kBatting, "Eng", "england");
    write_sheets(kBowling, "Pak", "pakistan");
    ResetPlayerAppearance();
    batting_team = kBatting;
    bowling_team = kBowling;
    // Card row i is squad i + 2 of the batting side and squad i + 7 of the fielding side. Skin
    // tones cycle 0, 1, 2, the fielding side's shifted by one, so fielder i expects tone (i + 1) %
    // 3.
    for (int i = 0; i < CARD_ROWS; ++i) {
      bat[i] = {};
      bat[i].squad_index = static_cast<uint8_t>(i + 2);
      bat[i].player_ref = make_player_ref(kBatting, i + 2);
      team_table[kBatting].players[i + 2].skin_tone = static_cast<uint8_t>(i % 3);
      bowl[i] = {};
      bowl[i].squad_index = static_cast<uint8_t>(i + 7);
      bowl[i].player_ref = make_player_ref(kBowling, i + 7);
      team_table[kBowling].players[i + 7].skin_tone = static_cast<uint8_t>((i + 1) % 3);
    }
    current_batting_card = bat;
    striker = &bat[3];
    non_striker = &bat[1];
    // The bowler, the keeper and the nine fielders, each with his own card entry.
    const int objects[FIELD_PLACEMENTS] = {5, 15, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    // Placement i carries bowl[i], so it is squad 7 + i and is drawn as player 2 + i.
    for (int i = 0; i < FIELD_PLACEMENTS; ++i) {
      theGAME()->placements[i] = {};
      theGAME()->placements[i].object = objects[i];
      theGAME()->placements[i].card = &bowl[i];
    }
  }
  void TearDown() override {
    // Everything SetUp changed is put back, and the textures are released before the format mode
    // returns to its saved value.
    for (FieldPlacement& place : theGAME()->placements) place = {};
    striker = non_striker = current_batting_card = nullptr;
    batting_team = bowling_team = 0;
    team_table[kBatting] = saved_teams[0];
    team_table[kBowling] = saved_teams[1];
    texture_release_all();
    texture_set_format_mode(format_mode);
    std::strcpy(RootPath, ".\\");
    Global::SetD3D(nullptr);
    *Global::GetDevicePtr() = nullptr;
  }
  // Writes twenty one-colour faces and numbers per team and lists them in a sheet. The sheet's
  // entries count from 1, so Texture k names squad k - 1, and they use backslashes while the files
  // are written through forward-slash paths.
  void write_sheets(const int team, const std::string& code, const std::string& folder) {
    std::string faces = "[Textures]\nNumTextures = 20\n", numbers = faces;
    for (int squad = 0; squad < 20; ++squad) {
      const std::string n = std::to_string(squad);
      ASSERT_TRUE(write_host_file(scratch.at("gfx/faces/" + code + n + ".tga"),
                                  test_support::solid_tga(4, 4, colour_of(team, squad, 1))));
      ASSERT_TRUE(write_host_file(scratch.at("gfx/uniforms/" + folder + "/n" + n + ".tga"),
                                  test_support::solid_tga(4, 4, colour_of(team, squad, 2))));
      faces += "Texture" + std::to_string(squad + 1) + " = gfx\\faces\\" + code + n + ".tga\n";
      numbers += "Texture" + std::to_string(squad + 1) + " = gfx\\uniforms\\" + folder + "\\n" + n + ".tga\n";
    }
    ASSERT_TRUE(write_host_file(scratch.at("gfx/faces/" + code + "faces.tex"), faces));
    ASSERT_TRUE(write_host_file(scratch.at("gfx/uniforms/" + folder + "/numbers.tex"), numbers));
  }
  // Drawn player `drawn` shows the face and number of (team, squad) and the skin slot.
  void expect_player(const int drawn, const int team, const int squad, const int skin) {
    SCOPED_TRACE(drawn);
    const PlayerTextureSlots& slots = *player_texture_slots(drawn);
    // The cells must lie inside the DRAWN_PLAYERS slots that start at TEXTURE_SLOT_FACES and
    // TEXTURE_SLOT_NUMBERS.
    EXPECT_GE(slots.face, TEXTURE_SLOT_FACES);
    EXPECT_LT(slots.face, TEXTURE_SLOT_FACES + DRAWN_PLAYERS);
    EXPECT_GE(slots.number, TEXTURE_SLOT_NUMBERS);
    EXPECT_LT(slots.number, TEXTURE_SLOT_NUMBERS + DRAWN_PLAYERS);
    EXPECT_EQ(texel(slots.face), colour_of(team, squad, 1));
    EXPECT_EQ(texel(slots.number), colour_of(team, squad, 2));
    EXPECT_EQ(slots.skin, skin);
  }

  ScratchFolder scratch{"appearance_test"};
  CTestDevice t;
  BattingCardEntry bat[CARD_ROWS];
  BowlingCardEntry bowl[CARD_ROWS];
  TeamRecord saved_teams[2];
  int format_mode = 0;
};

TEST_F(AppearanceTest, EveryDrawnPlayerGetsHisOwnFaceNumberAndSkin) {
  UpdatePlayerKits(theGAME(), 1);
  EXPECT_EQ(striker, &bat[3]) << "the striker comes back after the innings start";
  expect_player(0, kBatting, 2, match_skin_slot(0)); // the card's first batsman stood in
  // Squad 3 is the non-striker, bat[1], whose tone is 1.
  expect_player(1, kBatting, 3, match_skin_slot(1));
  for (int i = 0; i < FIELD_PLACEMENTS; ++i)
    expect_player(2 + i, kBowling, 7 + i, match_skin_slot((i + 1) % 3));
  // Collecting the cells in sets checks that no two drawn players share one.
  std::set<int> faces, numbers;
  for (int drawn = 0; drawn < DRAWN_PLAYERS; ++drawn) {
    faces.insert(player_texture_slots(drawn)->face);
    numbers.insert(player_texture_slots(drawn)->number);
  }
  EXPECT_EQ(faces.size(), size_t{DRAWN_PLAYERS}) << "thirteen players fill the thirteen cells";
  EXPECT_EQ(numbers.size(), size_t{DRAWN_PLAYERS});
  EXPECT_EQ(texture_record(TEXTURE_SLOT_STAGING)->texture, nullptr) << "the sheets are let go";
}

TEST_F(AppearanceTest, ANewBatsmanLeavesTheCachedPlayersInTheirCells) {
  UpdatePlayerKits(theGAME(), 0);
  PlayerTextureSlots before[DRAWN_PLAYERS];
  for (int drawn = 0; drawn < DRAWN_PLAYERS; ++drawn) before[drawn] = *player_texture_slots(drawn);
  // The fielding side's sheets are gone: its players must come from the cache.
  std::filesystem::remove(scratch.at("gfx/faces/Pakfaces.tex"));
  std::filesystem::remove(scratch.at("gfx/uniforms/pakistan/numbers.tex"));
  // bat[6] is squad 8 with tone 0; the striker, squad 5 with tone 0, stays in slot 0 and keeps the
  // face cell he had.
  non_striker = &bat[6];
  theGAME()->placements[FIELD_PLACEMENTS - 1].card = nullptr; // the last fielder has left the field
  UpdatePlayerKits(theGAME(), 0);
  expect_player(0, kBatting, 5, match_skin_slot(0));
  expect_player(1, kBatting, 8, match_skin_slot(0));
  EXPECT_EQ(player_texture_slots(0)->face, before[0].face);
  // Fielder slot d shows placement d - 2, which is squad 5 + d with tone (d - 1) % 3, now read
  // from the cache since the sheets are gone. The last slot is left out because its card was
  // cleared.
  for (int drawn = 2; drawn < DRAWN_PLAYERS - 1; ++drawn) {
    EXPECT_EQ(player_texture_slots(drawn)->face, before[drawn].face) << drawn;
    EXPECT_EQ(player_texture_slots(drawn)->number, before[drawn].number) << drawn;
    expect_player(drawn, kBowling, 5 + drawn, match_skin_slot((drawn - 1) % 3));
  }
  // A placement without a card leaves its drawn player with -1 in every cell.
  const PlayerTextureSlots& gone = *player_texture_slots(DRAWN_PLAYERS - 1);
  EXPECT_EQ(gone.face, -1);
  EXPECT_EQ(gone.number, -1);
  EXPECT_EQ(gone.skin, -1);
}

// KitTeamsChanged compares the teams whose kits were last loaded with batting_team and
// bowling_team, and reports 0 only once both kits match the current sides.
TEST_F(AppearanceTest, KitTeamsAreComparedWithTheInnings) {
  LoadBattingKitTexture(theGAME(), kBatting, KIT_UNIFORMS);
  LoadFieldingKit(theGAME(), kBowling, KIT_UNIFORMS);
  EXPECT_EQ(KitTeamsChanged(), 0);
  std::swap(batting_team, bowling_team); // the sides change over
  EXPECT_EQ(KitTeamsChanged(), 1);
  LoadBattingKitTexture(theGAME(), kBowling, KIT_UNIFORMS);
  EXPECT_EQ(KitTeamsChanged(), 1) << "the fielding kit is still the old one";
  LoadFieldingKit(theGAME(), kBatting, KIT_UNIFORMS);
  EXPECT_EQ(KitTeamsChanged(), 0);
}

} // namespace
