// Team files from disk: the shipped set and damaged files.
#include "app/file_load.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/teams.h"
#include "platform/crt.h"
#include "platform/paths.h"
#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Each test starts from a zeroed game state and team table, with RootPath pointing at this test's
// scratch folder so team files are read from there, and with the runtime generator seeded to 1 so
// preset draws repeat from run to run.
class TeamLoad : public ::testing::Test {
protected:
  // Files written through at("db/...") land under the folder that RootPath names, which is where
  // load_team_file finds them.
  test_support::ScratchFolder m_scratch{"team_load"};
  void SetUp() override {
    std::memset(&g, 0, sizeof g);
    std::memset(team_table, 0, sizeof team_table);
    // The root ends in a backslash so that a relative name such as db\SAF.ctm, as printed in the
    // load message, joins straight onto it.
    std::snprintf(RootPath, sizeof RootPath, "%s\\", m_scratch.path().c_str());
    crt_srand(1);
  }
  // Points RootPath back at the current directory so later tests do not keep reading from this
  // test's scratch folder.
  void TearDown() override { std::strcpy(RootPath, ".\\"); }

  // A valid team file image whose every byte is known: players named by index.
  static std::string valid_image() {
    TeamRecord t{};
    for (int p = 0; p < SQUAD_SIZE; ++p) std::snprintf(t.players[p].name, 16, "X.Player%d", p);
    for (int i = 0; i < XI_SIZE; ++i) {
      for (auto& xi : t.unlimited_xi) xi[i] = static_cast<uint8_t>(i);
      for (auto& xi : t.limited_xi) xi[i] = static_cast<uint8_t>(19 - i);
      t.batting_order[i] = static_cast<uint8_t>(i + 2);
    }
    for (int b = 0; b < BOWLERS_CHOSEN; ++b) {
      for (auto& bowlers : t.unlimited_bowlers) bowlers[b] = static_cast<uint8_t>(10 - b);
      for (auto& bowlers : t.limited_bowlers) bowlers[b] = static_cast<uint8_t>(9 + b);
      t.bowlers[b] = static_cast<uint8_t>(12 - b);
    }
    t.lineup_chosen = 1;
    t.preset_in_use = 2;
    return std::string(reinterpret_cast<const char*>(&t), sizeof t);
  }
};

// Team 5's file is db/NZL.ctm. The load drops the file's lineup_chosen and preset 2 and draws a
// limited preset. Seed 1's first draw, 41, is odd, so preset 1 is chosen, and its lists come from
// valid_image.
TEST_F(TeamLoad, GoodFileIsLoadedAndGivenAPreset) {
  ASSERT_TRUE(test_support::write_host_file(m_scratch.at("db/NZL.ctm"), valid_image()));
  g.tmnt_overs = 50;
  EXPECT_EQ(load_team_file(5), 1);
  EXPECT_STREQ(team_file_problem(5), "");
  const TeamRecord& t = team_table[5];
  EXPECT_STREQ(t.players[19].name, "X.Player19");
  EXPECT_EQ(t.lineup_chosen, 0);
  EXPECT_EQ(t.preset_in_use, 1); // first draw of seed 1 is 41: preset 1
  // limited_xi[1][0] is 19 - 0, which replaces the file's batting order entry of 2.
  EXPECT_EQ(t.batting_order[0], 19);
  // limited_bowlers[1][0] is 9 + 0, which replaces the file's bowlers[0] of 12.
  EXPECT_EQ(t.bowlers[0], 9);
}

// Team 7 reads db/SAF.ctm. Every case must return 0, leave the record byte for byte as it was, and
// report its own problem text.
TEST_F(TeamLoad, DamagedOrMissingFileLeavesTheRecordAlone) {
  struct Case {
    const char* what;
    bool present;
    size_t keep; // bytes of the valid image kept
    size_t bad_offset;
    uint8_t bad_value;
    std::string extra;
    const char* problem; // what team_file_problem says: a damaged file is never a missing one
  };
  const Case cases[] = {
      {"missing", false, 0, 0, 0, "", "is missing or cannot be read"},
      {"empty", true, 0, 0, 0, "", "is too short (0 bytes, not 1410)"},
      {"header only", true, 130, 0, 0, "", "is too short (130 bytes, not 1410)"},
      {"one byte short", true, TEAM_FILE_SIZE - 1, 0, 0, "", "is too short (1409 bytes, not 1410)"},
      {"one byte long", true, TEAM_FILE_SIZE, 0, 0, "x", "is too long (1411 bytes, not 1410)"},
      {"current eleven index 200", true, TEAM_FILE_SIZE, 105, 200, "",
       "is corrupt (a squad index out of range)"},
      {"preset bowler index 20", true, TEAM_FILE_SIZE, 65, 20, "", "is corrupt (a squad index out of range)"},
      {"limited preset index 255", true, TEAM_FILE_SIZE, 100, 255, "",
       "is corrupt (a squad index out of range)"},
  };
  for (const Case& c : cases) {
    // SetUp runs again so each case starts from a clean table and root. The marks written next are
    // non-zero, so a load that cleared or rewrote the record would fail the memcmp.
    SetUp();
    // Sixteen 'k' bytes fill the name field with no terminator.
    for (int b = 0; b < 16; ++b) team_table[7].players[3].name[b] = 'k';
    team_table[7].preset_in_use = 1;
    team_table[7].batting_order[4] = 13;
    TeamRecord before;
    std::memcpy(&before, &team_table[7], sizeof before);
    if (c.present) {
      // "one byte long" keeps TEAM_FILE_SIZE bytes and adds "x", giving 1411 bytes.
      std::string bytes = valid_image().substr(0, c.keep) + c.extra;
      // An offset of 0 means no byte is changed, so this loop cannot damage byte 0.
      if (c.bad_offset) bytes[c.bad_offset] = static_cast<char>(c.bad_value);
      ASSERT_TRUE(test_support::write_host_file(m_scratch.at("db/SAF.ctm"), bytes));
    }
    testing::internal::CaptureStdout();
    EXPECT_EQ(load_team_file(7), 0) << c.what;
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(0, std::memcmp(&before, &team_table[7], sizeof before)) << c.what << ": record changed";
    EXPECT_STREQ(team_file_problem(7), c.problem) << c.what;
    // The missing case writes no file, so only its problem text is checked and no printed message
    // is required.
    if (c.present) {
      EXPECT_NE(printed.find(std::string("Team file db\\SAF.ctm ") + c.problem + "; not used\n"),
                std::string::npos)
          << printed;
    }
  }
}

// Each of -1, 20 and 255 must return 0.
TEST_F(TeamLoad, OutOfRangeTeamLoadsNothing) {
  for (const int team : {-1, 20, 255}) EXPECT_EQ(load_team_file(team), 0) << team;
}

// Loads the shipped team files from WENDMOOR_DATA_DIR. Because init_game_defaults runs with
// unlimited overs on a dusty pitch, every team must end on preset 2.
TEST_F(TeamLoad, StartUpDefaultsAndTheShippedTeams) {
  path_allow_root(WENDMOOR_DATA_DIR);
  std::snprintf(RootPath, sizeof RootPath, "%s\\", WENDMOOR_DATA_DIR);
  g.tmnt_overs = static_cast<int16_t>(OVERS_UNLIMITED);
  g.pitch = PITCH_DUSTY;
  init_game_defaults();
  EXPECT_EQ(g.team1, 0);
  EXPECT_EQ(g.team2, 2);
  EXPECT_EQ(g.ts_teams[0], 0);
  EXPECT_EQ(g.ts_teams[1], 2);
  EXPECT_EQ(g.reserved_160[0], 0);
  EXPECT_EQ(g.reserved_160[1], 2);
  EXPECT_EQ(g.ts_human[0], 1);
  EXPECT_EQ(g.ts_human[1], 0);
  EXPECT_EQ(g.num_tests, 3);
  for (int team = 0; team < TEAM_COUNT; ++team) {
    const TeamRecord& t = team_table[team];
    EXPECT_NE(t.players[0].name[0], 0) << team_code[team];
    EXPECT_EQ(t.preset_in_use, 2) << team_code[team] << ": a Test on a dusty pitch uses preset 2";
    // The current batting order must be a copy of unlimited preset 2's eleven.
    EXPECT_EQ(0, std::memcmp(t.batting_order, t.unlimited_xi[2], XI_SIZE)) << team_code[team];
  }
}

} // namespace
