// Saved games: the twelve slots, in-match and between-matches saves, their
// descriptions, and loading whole files only, whatever lies on disk.
#include "app/game_object.h"
#include "frontend/menu_manager.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/save_games.h"
#include "match/teams.h"
#include "match/teams_file.h"
#include "match/user_folder.h"
#include "tests/support/fe_test_env.h"
#include "tests/support/match_driver_support.h"
#include "tests/support/scratch_files.h"
#include "tests/support/user_folder_env.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using test_support::list_host_folder;
using test_support::read_host_file;
using test_support::write_host_file;

// Each test runs inside its own scoped user folder and starts from a known global state. SetUp
// keeps g, the team table, the sound block, the player statistics and the skill level, then builds
// a one-day match between teams 3 and 7. TearDown puts all of these back, so each test sees the
// globals as the one before it found them.
class SaveGames : public ::testing::Test {
protected:
  // The order matters here: g is kept only after the front end's messages are made ready, so
  // TearDown restores those defaults. The team table is kept before the shipped teams are loaded,
  // so the restore also undoes that load.
  void SetUp() override {
    test_support::front_end_messages_ready(); // it writes start-up defaults into g
    m_keptG = g;
    std::memcpy(m_keptTeams, team_table, sizeof team_table);
    ASSERT_TRUE(test_support::load_shipped_teams());
    m_keptSound = theGAME()->sound;
    std::memcpy(m_keptStats, player_stats, sizeof player_stats);
    m_keptSkill = skill_level;
    // g is zeroed first, so every field the lines below leave alone is zero in the saves these
    // tests make.
    std::memset(&g, 0, sizeof g);
    g.team1 = 3;
    g.team2 = 7;
    g.team_controller[0] = g.team_controller[1] = CONTROLLER_CPU;
    g.tmnt_overs = 50;
    g.num_innings = 2;
    g.match_days = 1;
    g.ground = 10;
    g.pitch = PITCH_HARD;
    // Called once team1, team2 and the other match fields are set and the shipped teams are in
    // team_table. The between-matches load test later expects team_table's batting order back from
    // g.team_batting_order.
    copy_team_headers_to_g();
    // The between-matches load test sets the skill level to 2 before loading and expects this 1
    // back from the save.
    skill_level = 1;
  }
  void TearDown() override {
    g = m_keptG;
    std::memcpy(team_table, m_keptTeams, sizeof team_table);
    theGAME()->sound = m_keptSound;
    std::memcpy(player_stats, m_keptStats, sizeof player_stats);
    skill_level = m_keptSkill;
    // Loading a save puts a page up (the exhibition page shows the conditions
    // and toss even of a computer match); later tests start from none.
    if (MenuMgr()->GetActiveScreen() != nullptr) fe_test::fresh_manager();
  }

  // A competition between matches: the knockout's semi-finals, one played.
  void knockout_between_matches() {
    // Stage 1, fixture index 1 of two: fixture 0 has winner 0, and fixture 1, teams 5 against 9,
    // has no winner yet. The save header therefore names 5 and 9, as the load test checks.
    g.tmnt_mode = TMNT_KNOCKOUT;
    g.tmnt_stage = 1;
    g.match = 1;
    g.fixture_count = 2;
    g.fixture_teams[1][0] = 5;
    g.fixture_teams[1][1] = 9;
    g.fixture_winner[0] = 0;
    g.fixture_winner[1] = TEAM_NONE;
    g.fixture_ground[0] = g.fixture_ground[1] = 5;
    std::memset(g.knockout_finalists, TEAM_NONE, sizeof g.knockout_finalists);
    std::memset(g.competition_teams, TEAM_NONE, sizeof g.competition_teams);
    // A career figure held outside g. The load test zeroes player_stats and expects 321 back,
    // which shows the statistics travel with a between-matches save.
    player_stats[5][2].runs = 321;
  }
  // A match in its second innings, the batting side 7 behind by 40.
  void in_match() {
    // With bat_first 0, the side batting in innings 1 is team2, team 7. The header's margin of 40
    // is 240 less 200, read with the 31 overs and the innings number.
    g.game_inning = 1;
    g.bat_first = 0;
    g.game_score[0] = 240;
    g.game_score[1] = 200;
    g.game_overs[1] = 31;
    g.game_wickets[1] = 4;
  }
  // slot gives the host path inside the scoped folder, for reading and writing files directly.
  // fe_path builds the path the game's own calls are given: user_folder plus the name and ".gam".
  std::string slot(const char* name) const { return m_folder.at(std::string(name) + ".gam"); }
  std::string fe_path(const char* name) const { return std::string(user_folder) + name + ".gam"; }
  // A one-byte file is enough for the slot list to show a name, though it is no valid save.
  void touch(const char* name) const { ASSERT_TRUE(write_host_file(slot(name), "x")); }

  // As a member, the folder exists from before SetUp until after TearDown.
  test_support::ScopedUserFolder m_folder;
  GameState m_keptG;
  TeamRecord m_keptTeams[TEAM_COUNT];
  MatchSoundState m_keptSound;
  // memcpy copies sizeof player_stats bytes into this array, so it must be at least that large.
  PlayerCareerStats m_keptStats[20][20];
  int32_t m_keptSkill = 0;
};

// Seven entries lie on disk but only four are listed: the 30-character name, notes.txt and the
// directory folder.gam are all skipped. The four sort by name, and the remaining slots read
// SAVE_EMPTY_NAME. sg001 is taken, so the next default name is sg002.
TEST_F(SaveGames, TheListHoldsTwelveSortedSlotsAndSkipsWhatASlotCannotName) {
  for (const char* name : {"sg007", "zeta", "alpha", "sg001"}) touch(name);
  touch(std::string(30, 'l').c_str());
  ASSERT_TRUE(write_host_file(m_folder.at("notes.txt"), "x"));
  std::filesystem::create_directories(m_folder.at("folder.gam"));
  SAVEGAMELIST list;
  list.GetEntryList(user_folder, "*.gam");
  EXPECT_EQ(list.count, 4);
  EXPECT_STREQ(list.entries[0].friendly_name, "alpha");
  EXPECT_STREQ(list.entries[1].friendly_name, "sg001");
  EXPECT_STREQ(list.entries[2].file_name, "sg007.gam");
  EXPECT_STREQ(list.entries[3].friendly_name, "zeta");
  for (int i = 4; i < SAVE_SLOT_COUNT; ++i) EXPECT_STREQ(list.entries[i].friendly_name, SAVE_EMPTY_NAME);
  EXPECT_TRUE(list.HasEntry("zeta"));
  // HasEntry matches whole names only: "zet", a prefix of "zeta", is not found.
  EXPECT_FALSE(list.HasEntry("zet"));
  EXPECT_STREQ(next_default_slot_name(), "sg002");
}

// Thirteen non-default names, save10 to save22, fill more than the slots, so the list stops at
// SAVE_SLOT_COUNT. No default name is offered, and an in-match save to the empty slot fails with
// 4, the same code the ".." case below gets.
TEST_F(SaveGames, ThirteenFilesListTwelveAndLeaveNoDefaultName) {
  for (int i = 0; i < 13; ++i) touch(("save" + std::to_string(10 + i)).c_str());
  SAVEGAMELIST list;
  list.GetEntryList(user_folder, "*.gam");
  EXPECT_EQ(list.count, SAVE_SLOT_COUNT);
  EXPECT_STREQ(next_default_slot_name(), "");
  EXPECT_EQ(save_game_from_ingame(SAVE_EMPTY_NAME, 0), 4);
}

// The cases' results mean: 0 written, 5 a taken slot without overwrite, 4 a refused name. In the
// third case sg001 is taken, so myseries is replaced by sg002 and myseries.gam no longer exists.
TEST_F(SaveGames, InMatchSavesPickTheirNamesAsTheSlotsSay) {
  in_match();
  struct Case {
    const char* what;
    std::vector<const char*> before;
    const char* slot;
    uint8_t overwrite;
    int result;
    std::vector<std::string> after;
  };
  const Case cases[] = {
      {"an empty slot takes the first free default name",
       {"sg001", "sg003"},
       SAVE_EMPTY_NAME,
       0,
       0,
       {"sg001.gam", "sg002.gam", "sg003.gam"}},
      {"a taken slot without overwrite changes nothing", {"myseries"}, "myseries", 0, 5, {"myseries.gam"}},
      {"a slot of the user's own name becomes the first free default name",
       {"myseries", "sg001"},
       "myseries",
       1,
       0,
       {"sg001.gam", "sg002.gam"}},
      {"a name that is not a save name is refused", {}, "..", 1, 4, {}},
      {"a default slot is written again under its name", {"sg004"}, "sg004", 1, 0, {"sg004.gam"}},
  };
  // Every case first empties the folder, so no case sees another's files.
  for (const Case& c : cases) {
    for (const std::string& name : list_host_folder(m_folder.host()))
      std::filesystem::remove(m_folder.at(name));
    for (const char* name : c.before) touch(name);
    EXPECT_EQ(save_game_from_ingame(c.slot, c.overwrite), c.result) << c.what;
    EXPECT_EQ(list_host_folder(m_folder.host()), c.after) << c.what;
    // Saving in play must leave g.resume_state at RESUME_FRESH.
    EXPECT_EQ(g.resume_state, RESUME_FRESH) << c.what;
  }
  // The last case wrote sg004 in play, so its size is the in-match save size.
  EXPECT_EQ(std::filesystem::file_size(slot("sg004")), SAVE_FILE_SIZE_INGAME);
}

// team_b is the side that batted first, with 240 against 200, so team_b_ahead is 1. overs and
// innings are copied from game_overs[1] and game_inning.
TEST_F(SaveGames, AnInMatchHeaderNamesTheBattingSideAndTheMargin) {
  in_match();
  SaveGameHeader h;
  build_save_header_ingame(&h);
  EXPECT_EQ(h.team_a, 7) << "team 2 bats in innings 1";
  EXPECT_EQ(h.team_b, 3);
  EXPECT_EQ(h.margin, 40);
  EXPECT_EQ(h.team_b_ahead, 1);
  EXPECT_EQ(h.overs, 31);
  EXPECT_EQ(h.innings, 1);
}

// The load must restore g byte for byte as it stood after the save, together with player_stats,
// team 9's batting order, the skill level, and tactics set to 5. The front end then settles on the
// knockout page without playing a match.
TEST_F(SaveGames, ABetweenMatchesSaveLoadsBackWholeAndResumesOnItsCompetitionsPage) {
  fe_test::fresh_manager(); // the pages, to see where the load leads
  ASSERT_STREQ(fe_test::active_name(), "MAINMENU");
  g.tmnt_overs = 50; // building the pages put the front end's ten overs into g
  knockout_between_matches();
  const GameState before = g;
  ASSERT_EQ(save_game_from_fe(fe_path("mysave").c_str()), 0);
  EXPECT_STREQ(MenuMgr()->GetMessageText(), "Game Saved");
  const std::string file = read_host_file(slot("mysave"));
  ASSERT_EQ(file.size(), SAVE_FILE_SIZE_FE);
  SaveGameHeader h;
  // The header is the first sizeof h bytes of the file, copied straight out of its contents.
  std::memcpy(&h, file.data(), sizeof h);
  EXPECT_EQ(h.team_a, 5);
  EXPECT_EQ(h.team_b, 9);
  EXPECT_EQ(h.mode, TMNT_KNOCKOUT);
  EXPECT_EQ(h.stage, 1);
  EXPECT_EQ(h.match, 1);

  // Everything moves on, then the load puts it back.
  const GameState packed = g;
  // Every piece of state the load should restore is changed here: g, the statistics, one
  // batting-order entry of team 9, and the skill level.
  std::memset(&g, 0, sizeof g);
  std::memset(player_stats, 0, sizeof player_stats);
  team_table[9].batting_order[0] = 19;
  skill_level = 2;
  ASSERT_EQ(load_game_named("mysave"), SAVE_OK);
  EXPECT_STREQ(MenuMgr()->GetMessageText(), "Game Loaded");
  EXPECT_EQ(std::memcmp(&g, &packed, sizeof g), 0);
  EXPECT_EQ(g.match, before.match);
  EXPECT_EQ(player_stats[5][2].runs, 321);
  EXPECT_EQ(team_table[9].batting_order[0], before.team_batting_order[9][0]);
  EXPECT_EQ(skill_level, 1);
  // After this between-matches load tactics is 5; the in-match load test below expects 2.
  EXPECT_EQ(tactics, 5);
  fe_test::settle();
  EXPECT_STREQ(fe_test::active_name(), "KNOCKOUT") << "the knockout goes on from its table";
  EXPECT_EQ(g.match, 1) << "no match was played on the way";
}

// Whether computer matches are watched is the player's option: a save made
// under the other choice loads without changing it, and the settings written
// afterwards keep the player's (the fault: View set, a save made under Skip
// loaded, settings.sgs rewritten with Skip, and Skip after a restart).
TEST_F(SaveGames, LoadingASaveKeepsThePlayersChoiceToWatchComputerMatches) {
  // Each case saves under one view_cpu_matches value and sets the other before loading. The chosen
  // value must stay in g and reach settings.sgs at VIEW_CPU_MATCHES_BYTE, while g.match being 1
  // shows the rest of the save still loaded.
  fe_test::fresh_manager(); // the pages, which the load goes on to
  g.tmnt_overs = 50;
  knockout_between_matches();
  constexpr size_t VIEW_CPU_MATCHES_BYTE = 18;
  const struct {
    const char* save;
    int16_t saved, chosen;
  } cases[] = {{"skipped", 0, 1}, {"watched", 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.save);
    g.view_cpu_matches = c.saved;
    ASSERT_EQ(save_game_from_fe(fe_path(c.save).c_str()), 0);
    g.view_cpu_matches = c.chosen;
    ASSERT_EQ(load_game_named(c.save), SAVE_OK);
    EXPECT_EQ(g.view_cpu_matches, c.chosen);
    EXPECT_EQ(g.match, 1) << "the rest of the save is loaded";
    ASSERT_EQ(save_settings_from_fe(), 0);
    const std::string settings = read_host_file(m_folder.at("settings.sgs"));
    ASSERT_EQ(settings.size(), 64u);
    EXPECT_EQ(settings[VIEW_CPU_MATCHES_BYTE], c.chosen);
  }
}

// Each path is refused with -1 and "Save Failed": one climbs out with "..", one names a subfolder,
// one lies outside user_folder, and one lacks ".gam". Nothing is written to the folder.
TEST_F(SaveGames, SaveNamesOutsideTheFolderOrNotSaveNamesAreNotWritten) {
  for (const std::string& path :
       {std::string(user_folder) + "..\\up.gam", std::string(user_folder) + "a\\b.gam",
        std::string("elsewhere.gam"), std::string(user_folder) + "noextension"}) {
    EXPECT_EQ(save_game_from_fe(path.c_str()), -1) << path;
    EXPECT_STREQ(MenuMgr()->GetMessageText(), "Save Failed") << path;
  }
  EXPECT_TRUE(list_host_folder(m_folder.host()).empty());
}

// g.match is set to 0 so that a rewrite would change the file. Under the 8192-byte limit both the
// front-end and in-match saves fail, and sg002 must still hold its old bytes with no other file
// beside it.
TEST_F(SaveGames, AFailedSaveKeepsTheOldFileAndSaysSo) {
  knockout_between_matches();
  ASSERT_EQ(save_game_from_fe(fe_path("sg002").c_str()), 0);
  const std::string before = read_host_file(slot("sg002"));
  g.match = 0;
  {
    const test_support::ScopedFileSizeLimit limit(8192);
    EXPECT_EQ(save_game_from_fe(fe_path("sg002").c_str()), -1);
    EXPECT_EQ(save_game_from_ingame("sg002", 1), 4);
  }
  EXPECT_STREQ(MenuMgr()->GetMessageText(), "Save Failed");
  EXPECT_EQ(read_host_file(slot("sg002")), before);
  EXPECT_EQ(list_host_folder(m_folder.host()), std::vector<std::string>{"sg002.gam"});
}

// Each case writes only a header into "described". Mode and stage choose the text and the two team
// indices add the short names; 255 in both gives the end-of-stage text. Knockout stage 3 writes
// nothing, so the caller's "unchanged" comes back.
TEST_F(SaveGames, SlotDescriptionsFollowModeAndStage) {
  struct Case {
    const char* what;
    int mode, stage, team_a, team_b;
    const char* text;
  };
  const Case cases[] = {
      {"exhibition", 0, 0, 0, 2, "Exhibition Match \nAUS vs ENG"},
      {"super six running", 3, 1, 0, 2, "World Cup | Super 6 Stage \nAUS vs ENG"},
      {"super six over", 3, 1, 255, 255, "World Cup | End of Super6 Stage"},
      {"series finished", 1, 1, 4, 4, "Test Series | Series Finished\nKEN vs KEN |"},
      {"world series finals", 4, 2, 10, 11, "World Series | Finals \nWIN vs ZIM"},
      {"a mode the game does not have", 7, 0, 0, 2, "Empty or No Inormation Available"},
      {"a knockout stage without a text", 2, 3, 0, 2, "unchanged"},
  };
  for (const Case& c : cases) {
    SaveGameHeader h{};
    h.mode = c.mode;
    h.stage = c.stage;
    h.team_a = static_cast<uint8_t>(c.team_a);
    h.team_b = static_cast<uint8_t>(c.team_b);
    ASSERT_TRUE(write_host_file(slot("described"), std::string(reinterpret_cast<const char*>(&h), sizeof h)));
    char text[128] = "unchanged";
    EXPECT_STREQ(describe_save_slot_named("described", text, sizeof text), c.text) << c.what;
  }
  char text[128];
  // The empty slot name gets a single space. A missing file and a ten-byte file of zeros both get
  // the no-information text.
  EXPECT_STREQ(describe_save_slot_named(SAVE_EMPTY_NAME, text, sizeof text), " ");
  EXPECT_STREQ(describe_save_slot_named("absent", text, sizeof text), "Empty or No Information Available");
  ASSERT_TRUE(write_host_file(slot("short"), std::string(10, '\0')));
  EXPECT_STREQ(describe_save_slot_named("short", text, sizeof text), "Empty or No Information Available");
}

TEST_F(SaveGames, LoadingAnInMatchSaveKeepsTheCurrentSoundSwitches) {
  in_match();
  g.view_match = 0;    // nobody watched: the load simulates the rest of the match
  g.tmnt_overs = 40;   // a length the game does not play
  g.game_overs[1] = 5; // within the ten overs the load turns it into
  theGAME()->sound.commentary_off = 0;
  theGAME()->sound.home_team_id = 3;
  theGAME()->sound.away_team_id = 7;
  theGAME()->sound.sfx_volume = 3;
  ASSERT_EQ(save_game_from_ingame(SAVE_EMPTY_NAME, 0), 0);
  // After the save, commentary_off and sfx_volume are changed. The load keeps the current
  // commentary_off of 1 but brings back the saved sfx_volume of 3.
  theGAME()->sound.commentary_off = 1;
  theGAME()->sound.sfx_volume = 0;
  {
    test_support::QuietStdout quiet;
    ASSERT_EQ(load_game_named("sg001"), SAVE_OK);
  }
  EXPECT_EQ(theGAME()->sound.commentary_off, 1);
  EXPECT_EQ(theGAME()->sound.sfx_volume, 3);
  // The saved 40-over length comes back as 10, and the match is simulated to its end inside the
  // load.
  EXPECT_EQ(g.tmnt_overs, 10);
  EXPECT_EQ(tactics, 2);
  EXPECT_EQ(g.match_finished, 1) << "the match resumed from the save and was played out";
}

// Every kind of damage gets "Load Failed" and leaves g, the teams and the
// statistics exactly as they were.
TEST_F(SaveGames, ADamagedSaveIsRefusedWholeAndChangesNothing) {
  // Two base files are made, an in-match sg001 and a between-matches sg002; each damaged case
  // edits a copy of one of them.
  in_match();
  theGAME()->sound.home_team_id = 3;
  theGAME()->sound.away_team_id = 7;
  ASSERT_EQ(save_game_from_ingame(SAVE_EMPTY_NAME, 0), 0);
  const std::string in_match_file = read_host_file(slot("sg001"));
  std::memset(&g, 0, sizeof g);
  knockout_between_matches();
  copy_team_headers_to_g();
  ASSERT_EQ(save_game_from_fe(fe_path("sg002").c_str()), 0);
  const std::string fe_file = read_host_file(slot("sg002"));

  // The saved g follows the header, so a GameState field lies at sizeof(SaveGameHeader) plus its
  // offsetof. The sound block starts at SAVE_FILE_SIZE_FE in an in-match file.
  const std::size_t at_g = sizeof(SaveGameHeader);
  // Takes the file by value and overwrites value.size() bytes of the named field in that copy.
  const auto g_field = [&](std::string file, const std::size_t offset, const std::string& value) {
    file.replace(at_g + offset, value.size(), value);
    return file;
  };
  const auto byte = [](const int v) { return std::string(1, static_cast<char>(v)); };
  const auto header_field = [&](const std::size_t offset, const std::string& value) {
    std::string file = fe_file;
    file.replace(offset, value.size(), value);
    return file;
  };
  // Writes the low byte first: word(9) gives the bytes 9 and 0.
  const auto word = [](const int v) {
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)};
  };
  const auto sound_field = [&](const std::size_t offset, const std::string& value) {
    std::string file = in_match_file;
    file.replace(SAVE_FILE_SIZE_FE + offset, value.size(), value);
    return file;
  };
  // Every byte of chat_stream_name becomes 'c', leaving the text with no terminating zero.
  std::string chat_unended = in_match_file;
  for (std::size_t i = 0; i < sizeof(MatchSoundState::chat_stream_name); ++i)
    chat_unended[SAVE_FILE_SIZE_FE + offsetof(MatchSoundState, chat_stream_name) + i] = 'c';
  std::string wagon = fe_file;
  wagon.replace(at_g + offsetof(GameState, wagon_wheel), 4, std::string("\x0f\x27\0\0", 4)); // 9,999 points
  struct Case {
    const char* what;
    std::string bytes;
    int check;
  };
  // The duplicate batting-order case copies the byte at team_batting_order plus 11*4 into the byte
  // after it, so two neighbouring entries name one player. The length cases pair a file of one
  // kind with the other kind's size.
  const Case cases[] = {
      {"empty", "", SAVE_BAD_SIZE},
      {"one byte short", fe_file.substr(0, fe_file.size() - 1), SAVE_BAD_SIZE},
      {"between the two sizes", in_match_file.substr(0, 50000), SAVE_BAD_SIZE},
      {"one byte long", in_match_file + '\0', SAVE_BAD_SIZE},
      {"a mode the game does not have", header_field(offsetof(SaveGameHeader, mode), byte(9)),
       SAVE_BAD_HEADER},
      {"a header stage past the knockout's end", header_field(offsetof(SaveGameHeader, stage), byte(7)),
       SAVE_BAD_HEADER},
      {"a header team past the table", header_field(offsetof(SaveGameHeader, team_a), byte(20)),
       SAVE_BAD_HEADER},
      {"team 1 past the table", g_field(fe_file, offsetof(GameState, team1), byte(20)), SAVE_BAD_STATE},
      {"a stage past the knockout's end", g_field(fe_file, offsetof(GameState, tmnt_stage), word(9)),
       SAVE_BAD_STATE},
      {"a fixture index past the fixtures", g_field(fe_file, offsetof(GameState, match), byte(200)),
       SAVE_BAD_STATE},
      {"an innings past the fourth", g_field(fe_file, offsetof(GameState, game_inning), word(7)),
       SAVE_BAD_STATE},
      {"a ground past the grounds", g_field(fe_file, offsetof(GameState, ground), word(22)), SAVE_BAD_STATE},
      {"a wagon wheel of 9,999 points", wagon, SAVE_BAD_STATE},
      {"a batting order naming one player twice",
       g_field(fe_file, offsetof(GameState, team_batting_order) + 11 * 4 + 1,
               byte(static_cast<uint8_t>(fe_file[at_g + offsetof(GameState, team_batting_order) + 11 * 4]))),
       SAVE_BAD_STATE},
      {"a bowling card role the cards do not have",
       g_field(fe_file, offsetof(GameState, bowling_card) + 5, byte(9)), SAVE_BAD_STATE},
      {"a fixture winner that is no team",
       g_field(fe_file, offsetof(GameState, fixture_winner) + 3, byte(50)), SAVE_BAD_STATE},
      {"a between-matches save as long as an in-match one",
       fe_file + std::string(SAVE_SOUND_BLOCK_SIZE, '\0'), SAVE_BAD_STATE},
      {"an in-match save as short as a between-matches one", in_match_file.substr(0, SAVE_FILE_SIZE_FE),
       SAVE_BAD_STATE},
      // A match saved in play that the driver could not go on with.
      {"an in-match innings past a one-day match's two",
       g_field(in_match_file, offsetof(GameState, game_inning), word(2)), SAVE_BAD_STATE},
      {"ten wickets down in the innings being played",
       g_field(in_match_file, offsetof(GameState, game_wickets) + 2, word(10)), SAVE_BAD_STATE},
      {"the innings being played at its last over's end",
       g_field(in_match_file, offsetof(GameState, game_overs) + 2, word(50)), SAVE_BAD_STATE},
      {"a day past the match's one", g_field(in_match_file, offsetof(GameState, day), word(1)),
       SAVE_BAD_STATE},
      {"a one-day match of four innings", g_field(in_match_file, offsetof(GameState, num_innings), word(4)),
       SAVE_BAD_STATE},
      {"a side playing itself", g_field(in_match_file, offsetof(GameState, team2), byte(3)), SAVE_BAD_STATE},
      {"a sound block naming team 99", sound_field(offsetof(MatchSoundState, home_team_id), byte(99)),
       SAVE_BAD_SOUND},
      {"a sound block text without its end", chat_unended, SAVE_BAD_SOUND},
      {"a sound block volume of 40", sound_field(offsetof(MatchSoundState, sfx_volume), byte(40)),
       SAVE_BAD_SOUND},
  };
  // The loads start from a state unlike both saves, with teams, statistics and sound kept, so each
  // refused load can be checked to change none of them.
  std::memset(&g, 0, sizeof g);
  g.team1 = 1;
  g.team2 = 2;
  g.tmnt_overs = 20;
  const GameState g_before = g;
  TeamRecord teams_before[TEAM_COUNT];
  std::memcpy(teams_before, team_table, sizeof team_table);
  player_stats[1][1].catches = 7;
  const MatchSoundState sound_before = theGAME()->sound;
  for (const Case& c : cases) {
    ASSERT_TRUE(write_host_file(slot("damaged"), c.bytes)) << c.what;
    // The message is cleared before each load, so "Load Failed" must come from that load.
    MenuMgr()->SetMessageText(" ");
    EXPECT_EQ(load_game_named("damaged"), c.check) << c.what;
    EXPECT_STREQ(MenuMgr()->GetMessageText(), "Load Failed") << c.what;
    EXPECT_EQ(std::memcmp(&g, &g_before, sizeof g), 0) << c.what;
    EXPECT_EQ(std::memcmp(team_table, teams_before, sizeof team_table), 0) << c.what;
    EXPECT_EQ(player_stats[1][1].catches, 7) << c.what;
    EXPECT_EQ(std::memcmp(&theGAME()->sound, &sound_before, sizeof sound_before), 0) << c.what;
  }
  // A missing file gives SAVE_MISSING, while SAVE_EMPTY_NAME returns SAVE_OK without loading
  // anything.
  EXPECT_EQ(load_game_named("absent"), SAVE_MISSING);
  EXPECT_EQ(load_game_named(SAVE_EMPTY_NAME), SAVE_OK) << "an empty slot does nothing";
}

// The file is deleted through the front end's path; afterwards the list counts none and entry 2
// reads SAVE_EMPTY_NAME.
TEST_F(SaveGames, DeletingASaveEmptiesItsSlot) {
  touch("sg003");
  EXPECT_EQ(delete_save_file(fe_path("sg003").c_str()), 0);
  SAVEGAMELIST list;
  list.GetEntryList(user_folder, "*.gam");
  EXPECT_EQ(list.count, 0);
  EXPECT_STREQ(list.entries[2].friendly_name, SAVE_EMPTY_NAME);
}

} // namespace
