// The user folder, settings.sgs and teams.tem: where they go, what a run
// reads back, and what a missing, damaged or half-written file leaves.
#include "app/game_object.h"
#include "engine/engine.h"
#include "frontend/menu_manager.h"
#include "match/fe_settings.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/teams.h"
#include "match/teams_file.h"
#include "match/user_folder.h"
#include "tests/support/match_driver_support.h"
#include "tests/support/scratch_files.h"
#include "tests/support/user_folder_env.h"
#include "tests/support/working_folder.h"

#include <gtest/gtest.h>

#include <array>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

namespace {

using test_support::read_host_file;
using test_support::write_host_file;

// Copies exactly size raw bytes into a string, zero bytes included, so a whole struct can be
// written as a file or compared with one byte for byte.
std::string bytes_of(const void* data, const std::size_t size) {
  return std::string(static_cast<const char*>(data), size);
}

// ---- The user folder ------------------------------------------------------------------------

TEST(UserFolder, IsBuiltLevelByLevelUnderTheDocumentsFolder) {
  const test_support::ScopedUserFolder folder;
  // The scoped folder supplies the home, and the game appends its own levels with backslash
  // separators and a closing one, so a file name can be added straight onto user_folder.
  EXPECT_EQ(std::string(user_folder), folder.home() + "/Documents\\Calvenor\\Wendmoor\\User\\");
  // The folder is created level by level, starting with a Documents folder that the scratch home
  // did not have.
  EXPECT_TRUE(std::filesystem::is_directory(folder.host())) << "Documents did not exist before";
  char path[USER_FOLDER_SIZE + 16];
  ASSERT_TRUE(user_file_path("settings", ".sgs", path, sizeof path));
  EXPECT_EQ(std::string(path), std::string(user_folder) + "settings.sgs");
  // Ten bytes cannot hold the path, so the call must return false and leave an empty string rather
  // than a cut-off path.
  EXPECT_FALSE(user_file_path("settings", ".sgs", path, 10)) << "a path that does not fit is refused";
  EXPECT_STREQ(path, "");
}

TEST(UserFolder, WithoutADocumentsFolderItIsMadeBesideTheGame) {
  // With HOME and XDG_DOCUMENTS_DIR both unset, no documents folder can be found, so the folder
  // falls back to an Error root relative to the working folder. Moving the working folder into a
  // scratch one keeps that tree out of the real working folder.
  const test_support::ScratchFolder work("no_documents", true);
  const test_support::ScopedWorkingFolder cwd(work.path());
  const test_support::ScopedEnv no_home("HOME", nullptr);
  const test_support::ScopedEnv no_xdg("XDG_DOCUMENTS_DIR", nullptr);
  init_user_folder();
  EXPECT_STREQ(user_folder, "Error\\Calvenor\\Wendmoor\\User\\");
  EXPECT_TRUE(std::filesystem::is_directory(work.at("Error/Calvenor/Wendmoor/User")));
  // Nothing scoped restores this global here, so it is cleared by hand to keep the fallback path
  // out of later tests.
  user_folder[0] = '\0';
}

TEST(UserFolder, ATooLongDocumentsPathLeavesNoFolderAndNothingIsWritten) {
  const test_support::ScratchFolder home("long_home", true);
  // A 240-character level makes the documents path too long for the user folder, so
  // init_user_folder must leave user_folder empty instead of cutting the path short.
  const std::string deep = home.path() + "/" + std::string(240, 'd');
  std::filesystem::create_directories(deep);
  const test_support::ScopedEnv set_home("HOME", deep.c_str());
  init_user_folder();
  EXPECT_STREQ(user_folder, "");
  // save_teams_file returns nothing, so both saves are judged by the deep folder staying empty,
  // and the settings save must also report -1.
  save_teams_file(0);
  EXPECT_EQ(save_settings_from_fe(), -1);
  EXPECT_TRUE(test_support::list_host_folder(deep).empty());
}

// ---- settings.sgs ---------------------------------------------------------------------------

class SettingsFile : public ::testing::Test {
protected:
  // SetUp keeps every global a load can change, and TearDown puts them back and returns the
  // texture format and multisample to 16-bit and off. Each test then starts from the same live
  // state whatever ran before it.
  void SetUp() override {
    m_kept = FE_SETTINGS;
    m_keptSound = theGAME()->sound;
    m_keptDisplay = theGAME()->display;
    m_keptSkill = skill_level;
    m_keptView = g.view_cpu_matches;
    m_keptLevels = {g.commentary_level, g.sfx_level, g.music_level};
  }
  void TearDown() override {
    FE_SETTINGS = m_kept;
    theGAME()->sound = m_keptSound;
    theGAME()->display = m_keptDisplay;
    skill_level = m_keptSkill;
    g.view_cpu_matches = m_keptView;
    g.commentary_level = m_keptLevels[0];
    g.sfx_level = m_keptLevels[1];
    g.music_level = m_keptLevels[2];
    texture_set_format_mode(TEXTURE_16);
    engine_set_multisample(0);
  }
  std::string path() const { return m_folder.at("settings.sgs"); }
  // A block as a player's options would leave it, written as the file.
  FrontEndSettings good_block() const {
    // The block is value-initialised, so every field not set below, wonsharjah among them, is
    // written as zero.
    FrontEndSettings s{};
    s.master_volume = 3;
    s.commentary_volume = 2;
    s.sfx_volume = 5;
    s.music_volume = 1;
    s.viewcpumatches = 1;
    s.viewcointoss = 0;
    s.disable_commentary = 1;
    s.skilllevel = 2;
    s.wonknockout = 1;
    // A 1024x768 mode at 32 bits is one the game offers, so the repair cases can spoil a few
    // fields and expect the rest to load unchanged.
    s.resdepth = 32;
    s.resdetail = 2;
    s.reswidth = 1024;
    s.resheight = 768;
    s.filtermode = 2;
    s.shadows = 2;
    s.videoscreens = 1;
    s.texturemode = TEXTURE_32;
    s.antialiasing = 4;
    s.runradar = 1;
    // snprintf keeps buff terminated and non-empty, so a save must carry the text through the
    // round trip.
    std::snprintf(s.buff, sizeof s.buff, "kept text");
    return s;
  }
  test_support::ScopedUserFolder m_folder;
  FrontEndSettings m_kept{};
  MatchSoundState m_keptSound{};
  DisplayOptions m_keptDisplay{};
  int32_t m_keptSkill = 0;
  int16_t m_keptView = 0;
  std::array<int32_t, 3> m_keptLevels{};
};

TEST_F(SettingsFile, AGoodFileReachesEveryLiveValueAndASaveWritesItBackByteForByte) {
  const FrontEndSettings written = good_block();
  ASSERT_TRUE(write_host_file(path(), bytes_of(&written, sizeof written)));
  load_settings();
  const GameObject& game_object = *theGAME();
  // Each field of the block must land in its live copy: the sound block, the in-match levels, the
  // display options, the texture format, the multisample count and the skill.
  EXPECT_EQ(game_object.sound.commentary_volume, 2);
  EXPECT_EQ(game_object.sound.sfx_volume, 5);
  // The match's own levels start where the options left them: the in-match
  // settings apply them as soon as they open.
  EXPECT_EQ(g.commentary_level, 2);
  EXPECT_EQ(g.sfx_level, 5);
  EXPECT_EQ(g.music_level, 1);
  EXPECT_EQ(game_object.sound.commentary_off, 1);
  EXPECT_EQ(g.view_cpu_matches, 1);
  EXPECT_EQ(game_object.display.filter_mode, 2);
  EXPECT_EQ(game_object.display.shadow_mode, 2);
  EXPECT_EQ(game_object.display.detail_level, 2);
  EXPECT_EQ(game_object.display.run_radar, 1);
  EXPECT_EQ(texture_get_format_mode(), TEXTURE_32);
  EXPECT_EQ(engine_get_multisample(), 4);
  EXPECT_EQ(skill_level, 2);

  // The file is removed first, so the bytes compared afterwards can only come from this save. They
  // must equal the block exactly, buff and any padding included.
  std::filesystem::remove(path());
  ASSERT_EQ(save_settings_from_fe(), 0);
  EXPECT_EQ(read_host_file(path()), bytes_of(&written, sizeof written));
}

TEST_F(SettingsFile, AMissingShortOrLongFileGivesTheDefaults) {
  const FrontEndSettings good = good_block();
  const std::string whole = bytes_of(&good, sizeof good);
  struct Case {
    const char* what;
    bool present;
    std::string bytes;
  };
  // The block is 64 bytes, so 63 bytes is one short, and 4096 bytes run far past any block.
  const Case cases[] = {
      {"missing", false, ""},
      {"empty", true, ""},
      {"one byte short", true, whole.substr(0, 63)},
      {"one byte long", true, whole + "x"},
      {"a folder's worth of junk", true, std::string(4096, '\x7f')},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(path());
    if (c.present) {
      ASSERT_TRUE(write_host_file(path(), c.bytes)) << c.what;
    }
    // Non-default skill, texture format and multisample are set before each load, so the checks
    // below can only pass if the defaults were applied rather than left over from the case before.
    skill_level = 2;
    texture_set_format_mode(TEXTURE_32);
    engine_set_multisample(4);
    load_settings();
    const FrontEndSettings& s = FE_SETTINGS;
    // The defaults are: volumes of 4, skill 1, 640x480 at 16 bits, 16-bit textures, no
    // multisample, the coin toss shown and the knockout not won.
    EXPECT_EQ(s.commentary_volume, 4) << c.what;
    EXPECT_EQ(s.sfx_volume, 4) << c.what;
    EXPECT_EQ(theGAME()->sound.sfx_volume, 4) << c.what;
    EXPECT_EQ(g.sfx_level, 4) << c.what;
    EXPECT_EQ(g.commentary_level, 4) << c.what;
    EXPECT_EQ(skill_level, 1) << c.what;
    EXPECT_EQ(s.reswidth, 640) << c.what;
    EXPECT_EQ(s.resheight, 480) << c.what;
    EXPECT_EQ(s.resdepth, 16) << c.what;
    EXPECT_EQ(texture_get_format_mode(), TEXTURE_16) << c.what;
    EXPECT_EQ(engine_get_multisample(), 0) << c.what;
    EXPECT_EQ(s.viewcointoss, 1) << c.what;
    EXPECT_EQ(s.wonknockout, 0) << c.what;
    // Comparing with the bytes that were written shows that the load neither rewrote nor replaced
    // a bad file.
    EXPECT_EQ(read_host_file(path()), c.bytes) << c.what << ": the file is left as it was";
  }
}

// Each case spoils some fields of a good block and checks the repair in FE_SETTINGS and, where
// given, in the live copy. 320x200x8 becomes 640x480x16, and the 30000x481 mode falls back to
// 640x480. Volumes clamp into 0..5, so 9 becomes 5 and -3 becomes 0. Texture mode 7 becomes
// 16-bit, filter 9 and shadows 200 become 1, and one sample of anti-aliasing becomes none. A buff
// with no end is cut to sizeof buff minus one characters.
TEST_F(SettingsFile, ValuesTheGameCannotUseAreRepairedOnLoading) {
  struct Case {
    const char* what;
    std::function<void(FrontEndSettings&)> spoil;
    std::function<bool(const FrontEndSettings&)> repaired;
  };
  const Case cases[] = {
      {"screen below the minimums",
       [](FrontEndSettings& s) {
         s.reswidth = 320;
         s.resheight = 200;
         s.resdepth = 8;
       },
       [](const FrontEndSettings& s) { return s.reswidth == 640 && s.resheight == 480 && s.resdepth == 16; }},
      {"a screen mode the game does not offer",
       [](FrontEndSettings& s) {
         s.reswidth = 30000;
         s.resheight = 481;
       },
       [](const FrontEndSettings& s) { return s.reswidth == 640 && s.resheight == 480; }},
      {"volumes past the loudest step",
       [](FrontEndSettings& s) {
         s.commentary_volume = 9;
         s.sfx_volume = -3;
       },
       [](const FrontEndSettings& s) {
         return s.commentary_volume == 5 && s.sfx_volume == 0 && theGAME()->sound.commentary_volume == 5;
       }},
      {"unknown texture, filter and shadow modes",
       [](FrontEndSettings& s) {
         s.texturemode = 7;
         s.filtermode = 9;
         s.shadows = 200;
       },
       [](const FrontEndSettings& s) {
         return texture_get_format_mode() == TEXTURE_16 && s.filtermode == 1 &&
                theGAME()->display.shadow_mode == 1;
       }},
      {"one sample of anti-aliasing", [](FrontEndSettings& s) { s.antialiasing = 1; },
       [](const FrontEndSettings& s) { return s.antialiasing == 0 && engine_get_multisample() == 0; }},
      {"a text without its end", [](FrontEndSettings& s) { std::memset(s.buff, 'A', sizeof s.buff); },
       [](const FrontEndSettings& s) { return std::strlen(s.buff) == sizeof s.buff - 1; }},
      {"skill level 7 leaves the skill as it was", [](FrontEndSettings& s) { s.skilllevel = 7; },
       [](const FrontEndSettings&) { return skill_level == 0; }},
  };
  for (const Case& c : cases) {
    FrontEndSettings block = good_block();
    c.spoil(block);
    ASSERT_TRUE(write_host_file(path(), bytes_of(&block, sizeof block))) << c.what;
    // The good block's skill is 2, so resetting skill_level to 0 before every load lets the last
    // case tell an ignored skill from an applied one.
    skill_level = 0;
    load_settings();
    EXPECT_TRUE(c.repaired(FE_SETTINGS)) << c.what;
  }
}

TEST_F(SettingsFile, AnUnlockForThisRunIsNeverStoredAndStaysOpenInMemory) {
  load_settings(); // defaults
  // A wonknockout of 2 marks an unlock for this run only. The save writes 0 in its place, stores
  // wonsharjah's 1 as it is, and memory keeps the 2.
  FE_SETTINGS.wonknockout = 2;
  FE_SETTINGS.wonsharjah = 1;
  ASSERT_EQ(save_settings_from_fe(), 0);
  const std::string file = read_host_file(path());
  ASSERT_EQ(file.size(), 64u);
  // The file is the raw 64-byte block, so offsetof gives each field's byte within it.
  EXPECT_EQ(file[offsetof(FrontEndSettings, wonknockout)], 0);
  EXPECT_EQ(file[offsetof(FrontEndSettings, wonsharjah)], 1);
  EXPECT_EQ(FE_SETTINGS.wonknockout, 2);
}

TEST_F(SettingsFile, AFailedWriteKeepsThePreviousFile) {
  const FrontEndSettings good = good_block();
  const std::string before = bytes_of(&good, sizeof good);
  ASSERT_TRUE(write_host_file(path(), before));
  load_settings();
  // A live change after loading gives the save something new to write.
  theGAME()->sound.sfx_volume = 1;
  {
    // Files are capped at 32 bytes, half the block, so the save cannot complete and must report
    // -1.
    const test_support::ScopedFileSizeLimit limit(32);
    EXPECT_EQ(save_settings_from_fe(), -1);
  }
  EXPECT_EQ(read_host_file(path()), before);
  EXPECT_EQ(test_support::list_host_folder(m_folder.host()), std::vector<std::string>{"settings.sgs"})
      << "no temporary file is left";
}

// ---- teams.tem ------------------------------------------------------------------------------

class TeamsFile : public ::testing::Test {
protected:
  // The message layer is made ready because save_teams_file(1) posts its outcome there. The table
  // in memory is kept for TearDown, then replaced by the shipped teams, which are kept as
  // m_shipped for the tests to compare against.
  void SetUp() override {
    test_support::front_end_messages_ready();
    std::memcpy(m_kept, team_table, sizeof team_table);
    ASSERT_TRUE(test_support::load_shipped_teams());
    std::memcpy(m_shipped, team_table, sizeof team_table);
  }
  void TearDown() override { std::memcpy(team_table, m_kept, sizeof team_table); }
  std::string path() const { return m_folder.at("teams.tem"); }
  // One name, the batting order and one bowler choice are touched, in teams 4 and 19, so a round
  // trip covers text and both kinds of line-up index.
  static void edit_teams() {
    std::snprintf(team_table[4].players[3].name, 16, "Z.Edited");
    std::swap(team_table[4].batting_order[0], team_table[4].batting_order[1]);
    team_table[19].bowlers[5] = 0;
  }
  test_support::ScopedUserFolder m_folder;
  TeamRecord m_kept[TEAM_COUNT];
  TeamRecord m_shipped[TEAM_COUNT];
};

TEST_F(TeamsFile, TheEditedTableIsWrittenWithItsZeroTailAndReadBackAtTheNextStart) {
  edit_teams();
  TeamRecord edited[TEAM_COUNT];
  std::memcpy(edited, team_table, sizeof team_table);
  // The file is the whole table followed by TEAMS_FILE_TAIL zero bytes, TEAMS_FILE_SIZE bytes in
  // all.
  save_teams_file(0);
  const std::string file = read_host_file(path());
  ASSERT_EQ(file.size(), TEAMS_FILE_SIZE);
  EXPECT_EQ(file.substr(sizeof team_table), std::string(TEAMS_FILE_TAIL, '\0'));

  std::memcpy(team_table, m_shipped, sizeof team_table); // the next start loads the shipped teams first
  load_teams_file();
  // The table was reset to the shipped teams just before, so this can only pass if the load
  // replaced it with the saved one.
  EXPECT_EQ(std::memcmp(team_table, edited, sizeof team_table), 0);
}

TEST_F(TeamsFile, ADamagedFileLeavesTheShippedTeams) {
  edit_teams();
  save_teams_file(0);
  const std::string good = read_host_file(path());
  std::string bad_index = good;
  // Byte 3 of the eighth team's batting order is set to 20, which the load must treat as outside
  // the squad.
  bad_index[7 * sizeof(TeamRecord) + offsetof(TeamRecord, batting_order) + 3] = 20;
  struct Case {
    const char* what;
    bool present;
    std::string bytes;
  };
  // Every case must leave the shipped table untouched. The edit in team 4 comes before the bad
  // index in team 7, so the bad-index case also shows that no team is taken from a file that fails
  // its check further on.
  const Case cases[] = {
      {"missing", false, ""},
      {"without its tail", true, good.substr(0, sizeof team_table)},
      {"one byte long", true, good + '\0'},
      {"a squad index out of range in the eighth team", true, bad_index},
      {"empty", true, ""},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(path());
    if (c.present) {
      ASSERT_TRUE(write_host_file(path(), c.bytes)) << c.what;
    }
    // The shipped teams are restored before each case, as a fresh start would have them.
    std::memcpy(team_table, m_shipped, sizeof team_table);
    load_teams_file();
    EXPECT_EQ(std::memcmp(team_table, m_shipped, sizeof team_table), 0) << c.what;
  }
}

TEST_F(TeamsFile, AFailedWriteKeepsThePreviousFileAndSaysSo) {
  // The first save, with 0, leaves a good file to keep; the saves with 1 report their outcome as
  // the menu message.
  save_teams_file(0);
  const std::string before = read_host_file(path());
  edit_teams();
  {
    // Under this cap the edited table cannot be written in full, so the old file must stay and the
    // message must say the save failed. Once the cap is lifted, the same save succeeds.
    const test_support::ScopedFileSizeLimit limit(4096);
    save_teams_file(1);
  }
  EXPECT_EQ(read_host_file(path()), before);
  EXPECT_STREQ(MenuMgr()->GetMessageText(), "Save Failed");
  save_teams_file(1);
  EXPECT_STREQ(MenuMgr()->GetMessageText(), "Teams Saved");
}

TEST_F(TeamsFile, RestoringTheDefaultsRemovesTheFile) {
  edit_teams();
  save_teams_file(0);
  ASSERT_TRUE(std::filesystem::exists(path()));
  // The working folder moves to the data folder so that restoring can read the shipped teams.
  // Afterwards the file must be gone and the edited name back to its shipped value.
  const test_support::ScopedWorkingFolder data(WENDMOOR_DATA_DIR);
  restore_default_teams();
  EXPECT_FALSE(std::filesystem::exists(path()));
  EXPECT_STREQ(team_table[4].players[3].name, m_shipped[4].players[3].name);
}

// ---- Line-up bytes and packed statistics -----------------------------------------------------

class PackedStats : public ::testing::Test {
protected:
  // The statistics are kept for TearDown and zeroed, and the packed buffer is filled with 0xEE so
  // that any byte the pack does not write shows up.
  void SetUp() override {
    std::memcpy(m_kept, player_stats, sizeof player_stats);
    std::memset(player_stats, 0, sizeof player_stats);
    std::memset(g.packed_stats, 0xEE, sizeof g.packed_stats);
  }
  void TearDown() override { std::memcpy(player_stats, m_kept, sizeof player_stats); }
  PlayerCareerStats m_kept[20][20];
};

TEST_F(PackedStats, AllZeroStatisticsPackToZeroBytes) {
  // An argument of 1 packs the statistics into g.packed_stats and 0 unpacks them from it. Zero
  // statistics must give zero in every byte, which also shows that the whole buffer is written.
  pack_player_stats(1);
  EXPECT_EQ(bytes_of(g.packed_stats, sizeof g.packed_stats), std::string(sizeof g.packed_stats, '\0'));
}

// innings and not_outs are 6-bit fields packed back to back, so not_outs straddles the first two
// bytes and runs begin in the low half of the second.
TEST_F(PackedStats, FieldsGoMostSignificantBitFirstInRecordOrder) {
  player_stats[0][0].innings = 1;  // 000001
  player_stats[0][0].not_outs = 3; // 000011
  pack_player_stats(1);
  EXPECT_EQ(g.packed_stats[0], 0x04); // 000001 00
  EXPECT_EQ(g.packed_stats[1], 0x30); // 0011 0000 (runs begin)
}

TEST_F(PackedStats, EachFieldComesBackModuloItsWidth) {
  struct Case {
    const char* what;
    std::function<void(PlayerCareerStats&)> set;
    std::function<bool(const PlayerCareerStats&)> back;
  };
  // A value beyond its field's width comes back cut: 70 innings is 70 - 64 = 6, and a highest
  // score of 600 comes back as 88. The not-out mark on 112 survives beside the score.
  const Case cases[] = {
      {"70 innings keep 6", [](PlayerCareerStats& s) { s.innings = 70; },
       [](const PlayerCareerStats& s) { return s.innings == 6; }},
      {"a highest score of 600 keeps 88", [](PlayerCareerStats& s) { s.highest_score = 600; },
       [](const PlayerCareerStats& s) { return s.highest_score == 88; }},
      {"112 not out keeps its mark",
       [](PlayerCareerStats& s) { s.highest_score = static_cast<uint16_t>(112 | BEST_SCORE_NOT_OUT); },
       [](const PlayerCareerStats& s) { return s.highest_score == (112 | BEST_SCORE_NOT_OUT); }},
      {"figures within their widths come back whole",
       [](PlayerCareerStats& s) {
         // Each figure sits at or under its field's limit, for example 63 innings and 16383 runs,
         // so the figures checked must come back exactly.
         s = PlayerCareerStats{63, 12, 16383, 511, 9, 4, 40, 255, 16000, 15000, 511, 15, 63, 2, 60, 511};
       },
       [](const PlayerCareerStats& s) {
         return s.innings == 63 && s.runs == 16383 && s.wickets == 255 && s.balls_bowled == 15000 &&
                s.best_bowling_wickets == 15 && s.catches == 511 && s.fielding_innings == 60;
       }},
  };
  for (const Case& c : cases) {
    std::memset(player_stats, 0, sizeof player_stats);
    // Player [19][19] is the last of the 20 by 20 table, so packing and unpacking must reach the
    // end of the buffer.
    c.set(player_stats[19][19]);
    c.set(player_stats[7][3]);
    const PlayerCareerStats before = player_stats[7][3];
    pack_player_stats(1);
    EXPECT_EQ(std::memcmp(&player_stats[7][3], &before, sizeof before), 0)
        << c.what << ": packing changes nothing";
    // Filling with 0x55 before unpacking means every field must be rewritten from the buffer;
    // player [0][0], never set, must come back with zero runs.
    std::memset(player_stats, 0x55, sizeof player_stats);
    pack_player_stats(0);
    EXPECT_TRUE(c.back(player_stats[7][3])) << c.what;
    EXPECT_TRUE(c.back(player_stats[19][19])) << c.what << ": the last player";
    EXPECT_EQ(player_stats[0][0].runs, 0) << c.what;
  }
}

// Each team gets distinct line-up bytes: preset t mod 3, batter i gets (i + t) mod SQUAD_SIZE, and
// bowler b gets 19 - b - t mod 4. So team 5's first batter is 5 and team 3's first bowler is 19 -
// 0 - 3 = 16.
TEST(LineUpBytes, TravelIntoGAndBack) {
  TeamRecord kept[TEAM_COUNT];
  std::memcpy(kept, team_table, sizeof team_table);
  for (int t = 0; t < TEAM_COUNT; ++t) {
    team_table[t].preset_in_use = static_cast<uint8_t>(t % 3);
    for (int i = 0; i < XI_SIZE; ++i)
      team_table[t].batting_order[i] = static_cast<uint8_t>((i + t) % SQUAD_SIZE);
    for (int b = 0; b < BOWLERS_CHOSEN; ++b) team_table[t].bowlers[b] = static_cast<uint8_t>(19 - b - t % 4);
  }
  copy_team_headers_to_g();
  EXPECT_EQ(g.team_batting_order[5][0], 5);
  EXPECT_EQ(g.team_bowlers[3][0], 16);
  TeamRecord expected[TEAM_COUNT];
  std::memcpy(expected, team_table, sizeof team_table);
  // Presets and batting orders are wiped in the table, so the memcmp after copying back can only
  // pass if both come back from g. The table is restored at the end.
  for (TeamRecord& t : team_table) {
    t.preset_in_use = PRESET_NONE;
    std::memset(t.batting_order, 0, sizeof t.batting_order);
  }
  copy_team_headers_from_g();
  EXPECT_EQ(std::memcmp(team_table, expected, sizeof team_table), 0);
  std::memcpy(team_table, kept, sizeof team_table);
}

} // namespace
