// The competitions' rules over many seeds, with a scripted stand-in for the
// match: every fixture of a stage is played once and by two different teams,
// a stage starts only when the one before is complete, the qualifiers are
// the teams the table ranks highest, exactly one champion is named, and the
// unlocks go to a person who wins as the rules say.
#include "competition_support.h"

#include "app/game_object.h"
#include "frontend/competitions/competitions.h"
#include "match/competition.h"
#include "match/fe_settings.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/teams.h"
#include "platform/crt.h"
#include "tests/support/fe_test_env.h"
#include "tests/support/match_driver_support.h"
#include "tests/support/user_folder_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <vector>

namespace {

using competition_test::install_scripted_matches;
using competition_test::PlayedFixture;
using competition_test::ScriptedMatches;

// One competition as the tests drive it: a name for messages, the set-up page to open, the action
// that continue runs, and how many option rows of that page start() writes.
struct Competition {
  const char* name;
  const char* setup_page;
  void (*start)();
  int rows;
};
// A rows value of 0 means start() writes no options, so a test of that competition has to set its
// rows itself.
const Competition KNOCKOUT = {"knockout", "KNOCKOUTSETUP", ContinueToKnockoutTournament, 16};
const Competition SHARJAH = {"Sharjah", "SHARJAHSETUP", GoToSharjah, 9};
const Competition WORLD_SERIES = {"World Series", "WORLDSERIESSETUP", ContinueToWorldSeries, 9};
const Competition WORLD_CUP = {"World Cup", "WORLDCUPSETUP", ContinueToWorldCup, 12};
const Competition TEST_SERIES = {"Test series", "TESTSERIESSETUP", ContinueToTestSeries, 0};

// Each test starts from a fresh menu manager, and TearDown gives back the settings, skill level,
// controllers, person flags, mode and pending unlock that the tests change, so the tests can run
// in any order; the folder member keeps user files in a scoped folder for the test's life.
class CompetitionRules : public ::testing::Test {
protected:
  void SetUp() override {
    manager = fe_test::fresh_manager();
    saved_settings = FE_SETTINGS;
    saved_skill = skill_level;
  }
  void TearDown() override {
    competition_test::uninstall_scripted_matches();
    FE_SETTINGS = saved_settings;
    skill_level = saved_skill;
    // Both sides go back to the computer, so a person's side set by one test cannot win or lose
    // the next test's matches.
    g.team_controller[0] = g.team_controller[1] = CONTROLLER_CPU;
    std::memset(g.human_team, 0, sizeof g.human_team);
    g.tmnt_mode = TMNT_SINGLE;
    // Clearing the pending unlock lets the unlock test's IsPendingUnlock checks start from none on
    // every case.
    manager->SetPendingUnlock(UNLOCK_NONE);
  }

  // Opens the set-up page, sets its rows and presses continue's action.
  void start(const Competition& c, const std::vector<int>& choices) {
    // The page change takes effect only after settle(), so the active name is checked after it.
    manager->GoToScreen(c.setup_page, 0);
    fe_test::settle();
    ASSERT_STREQ(fe_test::active_name(), c.setup_page);
    CMenuScreen* const page = manager->GetSafeActiveScreen();
    // Every row is set: the page keeps its rows' options between visits.
    for (int r = 0; r < c.rows; ++r)
      page->GetButton(r)->SetCurrentOption(r < static_cast<int>(choices.size()) ? choices[r] : 0);
    // The continue action runs straight from the competition's function pointer, not through a
    // click, and a second settle() lets the event page open.
    c.start();
    fe_test::settle();
  }

  CMenuManager* manager = nullptr;
  FrontEndSettings saved_settings{};
  int32_t saved_skill = 0;
  test_support::ScopedUserFolder folder;
};

// play_next_match with its progress lines kept off the test's output.
void press() {
  test_support::QuietStdout quiet;
  play_next_match();
}

// Teams of a finished stage ranked by the points the script's results give
// them (plus what they carried in): a qualifier set is right when no team
// left out has more points than a team let in.
void expect_top_by_points(const std::vector<int>& in, const std::vector<int>& out,
                          const std::map<int, int>& points, const std::string& what) {
  // Starting values of 1000 and -1 make an empty in or out set pass; a team missing from points
  // counts 0. Example: in {A:6, B:4} and out {C:4, D:2} gives lowest_in 4 and highest_out 4, which
  // passes, so a tie on points may go either way.
  int lowest_in = 1000;
  int highest_out = -1;
  for (const int team : in) lowest_in = std::min(lowest_in, points.count(team) ? points.at(team) : 0);
  for (const int team : out) highest_out = std::max(highest_out, points.count(team) ? points.at(team) : 0);
  EXPECT_GE(lowest_in, highest_out) << what;
}

// Each scripted win in the stage is worth 2; a fixture with no winner (winner -1) gives no one
// points, and a team that never won is absent from the map.
std::map<int, int> points_of_stage(const ScriptedMatches& s, const int stage) {
  std::map<int, int> points;
  for (const auto& [key, fixture] : s.played)
    if (key.first == stage && fixture.winner >= 0) points[fixture.winner] += 2;
  return points;
}

// Plays the competition to its end with play_next_match, checking at each
// step that the stage moves on only when its fixtures are all played.
// Returns the number of presses.
int play_to_the_end(ScriptedMatches& s, const std::string& what) {
  // The cap of 200 presses stops a competition that never reaches its over stage; the loop then
  // reports it as never ended.
  int presses = 0;
  for (; presses < 200; ++presses) {
    // The mode, stage, fixture index and fixture pairs are copied before the press, because the
    // press may build the next stage over them.
    const int mode = g.tmnt_mode;
    const int stage = g.tmnt_stage;
    const int count = g.fixture_count;
    const int match = g.match;
    std::vector<std::pair<int, int>> fixtures;
    for (int f = 0; f < count; ++f) fixtures.push_back({g.fixture_teams[f][0], g.fixture_teams[f][1]});
    // Clearing champion_team means a value of 0 or more after the press shows that this press
    // named a champion.
    champion_team = -1;
    press();
    // The script's first broken rule ends the run, since later checks would only repeat the fault.
    if (!s.fault.empty()) {
      ADD_FAILURE() << what << ": " << s.fault;
      return presses;
    }
    // When the stage moves on, every fixture of the old stage must have been played once by the
    // pair the table listed.
    if (g.tmnt_stage != stage) {
      EXPECT_GE(match, count) << what << ": stage " << stage << " left before its fixtures were played";
      for (int f = 0; f < count; ++f) {
        // Finals won 2-0 leave the third unplayed.
        const bool decided_early = mode == TMNT_WORLDSERIES && stage == WS_FINALS && f == 2 &&
                                   s.played.count({stage, 0}) && s.played.count({stage, 1}) &&
                                   s.played.at({stage, 0}).winner == s.played.at({stage, 1}).winner;
        if (decided_early) {
          EXPECT_EQ(s.played.count({stage, f}), 0u) << what << ": a third final after a 2-0 lead";
          continue;
        }
        EXPECT_EQ(s.played.count({stage, f}), 1u) << what << ": fixture " << f << " of stage " << stage;
        if (s.played.count({stage, f}) != 0) {
          const PlayedFixture& p = s.played.at({stage, f});
          EXPECT_EQ((std::pair<int, int>{p.team1, p.team2}), fixtures[f]) << what << ": fixture " << f;
        }
      }
      // A new stage begins at its first fixture.
      EXPECT_EQ(g.match, 0) << what;
      // Only the over stage of the mode saved before the press ends the run; the returned count
      // includes this press.
      const bool over = (mode == TMNT_KNOCKOUT && g.tmnt_stage == KO_OVER) ||
                        (mode == TMNT_WORLDCUP && g.tmnt_stage == WC_OVER) ||
                        (mode == TMNT_WORLDSERIES && g.tmnt_stage == WS_OVER) ||
                        (mode == TMNT_SHARJAH && g.tmnt_stage == SH_OVER) ||
                        (mode == TMNT_TESTSERIES && g.tmnt_stage == TS_OVER);
      if (over) return presses + 1;
    } else if (match < count) {
      EXPECT_EQ(g.match, match + 1 +
                             (champion_team >= 0 && mode == TMNT_WORLDSERIES ? (match == 1 ? 2 : 1) : 0) +
                             (champion_team >= 0 && mode == TMNT_TESTSERIES ? 1 : 0))
          << what << ": the next fixture";
      const PlayedFixture& p = s.played.at({stage, match});
      // A scripted draw or quit (winner -1) must be recorded as TEAM_NONE.
      EXPECT_EQ(g.fixture_winner[match], p.winner < 0 ? TEAM_NONE : p.winner)
          << what << ": the winner recorded";
      // Outside the Test series the champion is the winner of the last fixture; a series' champion
      // comes from the series count instead.
      if (champion_team >= 0 && mode != TMNT_TESTSERIES) {
        EXPECT_EQ(champion_team, p.winner) << what;
      }
    }
  }
  // Reached only when 200 presses never hit an over stage.
  ADD_FAILURE() << what << ": never ended";
  return presses;
}

// Random choices of a row page: `in` rows take part, each computer-played.
std::vector<int> choose_rows(std::mt19937& random, const int rows, const int in, const int first_fixed) {
  std::vector<int> order(rows - first_fixed);
  for (int i = 0; i < static_cast<int>(order.size()); ++i) order[i] = first_fixed + i;
  std::shuffle(order.begin(), order.end(), random);
  std::vector<int> choices(rows, 0);
  for (int i = 0; i < in - first_fixed; ++i) choices[order[i]] = 1;
  return choices;
}

// Each seed seeds both the script's generator and the game's crt generator, so a failing seed
// plays the same way again.
TEST_F(CompetitionRules, KnockoutBracketsFollowTheWinnersOverManySeeds) {
  for (unsigned seed = 1; seed <= 30; ++seed) {
    const std::string what = "knockout seed " + std::to_string(seed);
    ScriptedMatches& s = install_scripted_matches(seed);
    crt_srand(seed);
    start(KNOCKOUT, choose_rows(s.random, 16, 8, 0));
    ASSERT_STREQ(fe_test::active_name(), "KNOCKOUT") << what;
    // A set drops repeats, so a size of 8 shows that no team was drawn twice.
    std::set<int> teams(g.knockout_quarter_finalists, g.knockout_quarter_finalists + 8);
    EXPECT_EQ(teams.size(), 8u) << what;
    play_to_the_end(s, what);
    // Quarter-final fixture i feeds semi-finalist slot i, and semi-final fixture i feeds finalist
    // slot i.
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(g.knockout_semi_finalists[i], s.played.at({KO_QUARTER_FINALS, i}).winner) << what;
    for (int i = 0; i < 2; ++i)
      EXPECT_EQ(g.knockout_finalists[i], s.played.at({KO_SEMI_FINALS, i}).winner) << what;
    EXPECT_EQ(g.fixture_winner[0], s.played.at({KO_FINAL, 0}).winner) << what;
  }
}

// Four of the nine rows take part, so the table stage is a single round robin of 4 × 3 / 2 = 6
// fixtures.
TEST_F(CompetitionRules, SharjahFinalIsBetweenTheTopTwoOfTheTable) {
  for (unsigned seed = 1; seed <= 30; ++seed) {
    const std::string what = "Sharjah seed " + std::to_string(seed);
    ScriptedMatches& s = install_scripted_matches(seed);
    crt_srand(seed);
    start(SHARJAH, choose_rows(s.random, 9, 4, 0));
    ASSERT_STREQ(fe_test::active_name(), "SHARJAH") << what;
    // Every pair meets once in the table stage.
    std::set<std::pair<int, int>> pairs;
    // std::minmax orders each pair, so a pair met twice in either order would leave fewer than 6
    // entries.
    for (int f = 0; f < 6; ++f) pairs.insert(std::minmax<int>(g.fixture_teams[f][0], g.fixture_teams[f][1]));
    EXPECT_EQ(pairs.size(), 6u) << what;
    // Six presses play exactly the table stage; the seventh press builds the final.
    for (int f = 0; f < 6; ++f) press();
    const auto points = points_of_stage(s, SH_TABLE);
    // Each row's wins must match the script's points at 2 a win, and each of the four teams plays
    // the other three.
    for (const SharjahRow& row : g.sharjah_table) {
      EXPECT_EQ(row.won * 2, points.count(row.team) ? points.at(row.team) : 0) << what;
      EXPECT_EQ(row.won + row.lost, 3) << what;
    }
    press(); // builds the final
    ASSERT_EQ(g.tmnt_stage, SH_FINAL) << what;
    // The final's two sides are the teams let in; the other table rows are the teams left out.
    std::vector<int> in = {g.fixture_teams[0][0], g.fixture_teams[0][1]};
    std::vector<int> out;
    for (const SharjahRow& row : g.sharjah_table)
      if (row.team != in[0] && row.team != in[1]) out.push_back(row.team);
    expect_top_by_points(in, out, points, what);
    play_to_the_end(s, what);
  }
}

// Three seeds in a row cover 3, 4 and 5 teams (3 + seed % 3), and first_fixed 1 leaves row 0 at
// option 0 while it still counts as a team.
TEST_F(CompetitionRules, WorldSeriesFinalistsTopTheRoundRobinAndTheFinalsEndWhenDecided) {
  int ended_after_two = 0;
  for (unsigned seed = 1; seed <= 30; ++seed) {
    const std::string what = "World Series seed " + std::to_string(seed);
    ScriptedMatches& s = install_scripted_matches(seed);
    crt_srand(seed);
    const int teams = 3 + static_cast<int>(seed % 3);
    start(WORLD_SERIES, choose_rows(s.random, 9, teams, 1));
    ASSERT_STREQ(fe_test::active_name(), "WORLDSERIES") << what;
    // Each pair meets twice, so 4 teams give 4 × 3 = 12 fixtures.
    EXPECT_EQ(g.fixture_count, teams * (teams - 1)) << what << ": each pair twice";
    while (g.tmnt_stage == WS_ROUND_ROBIN && s.fault.empty()) press();
    const auto points = points_of_stage(s, WS_ROUND_ROBIN);
    // After the round robin g.team1 and g.team2 hold the finalists, and the first `teams` entries
    // of g.qualifiers list every side.
    std::vector<int> in = {g.team1, g.team2};
    std::vector<int> out;
    for (int i = 0; i < teams; ++i)
      if (g.qualifiers[i] != g.team1 && g.qualifiers[i] != g.team2) out.push_back(g.qualifiers[i]);
    expect_top_by_points(in, out, points, what);
    // All three finals fixtures are the same pair in the same order.
    for (int f = 0; f < 3; ++f) {
      EXPECT_EQ(g.fixture_teams[f][0], g.team1) << what;
      EXPECT_EQ(g.fixture_teams[f][1], g.team2) << what;
    }
    play_to_the_end(s, what);
    // A series that ended without a third final must have been won 2-0; one that went to three
    // must stand at 1-1 after two.
    const bool two_straight = s.played.count({WS_FINALS, 2}) == 0;
    if (two_straight) {
      ++ended_after_two;
      EXPECT_EQ(s.played.at({WS_FINALS, 0}).winner, s.played.at({WS_FINALS, 1}).winner) << what;
    } else {
      EXPECT_NE(s.played.at({WS_FINALS, 0}).winner, s.played.at({WS_FINALS, 1}).winner) << what;
    }
  }
  // Over 30 seeds at least one series is won 2-0, so the early end path is exercised.
  EXPECT_GT(ended_after_two, 0) << "some series are won 2-0";
}

// All twelve rows stay at option 0, so the groups come from the game's own draw under crt_srand.
TEST_F(CompetitionRules, WorldCupStagesQualifyTheTopOfEachTable) {
  for (unsigned seed = 1; seed <= 15; ++seed) {
    const std::string what = "World Cup seed " + std::to_string(seed);
    ScriptedMatches& s = install_scripted_matches(seed);
    crt_srand(seed);
    start(WORLD_CUP, std::vector<int>(12, 0));
    ASSERT_STREQ(fe_test::active_name(), "WORLDCUP") << what;
    // Four of the eight stronger sides and two of the others in each group.
    for (int group = 0; group < 2; ++group) {
      int weak = 0;
      for (int i = 0; i < 6; ++i) {
        const int team = g.competition_teams[6 * group + i];
        // The test counts teams 1, 4, 8 and 11 in each group of six and expects exactly two of
        // them.
        weak += team == 1 || team == 4 || team == 8 || team == 11;
      }
      EXPECT_EQ(weak, 2) << what;
    }
    std::vector<int> groups[2];
    // Before the groups are played, g.qualifiers lists the two groups of six (entries 0 to 5 and 6
    // to 11); afterwards its first six entries are the qualifiers, three per group.
    for (int i = 0; i < 12; ++i) groups[i / 6].push_back(g.qualifiers[i]);
    while (g.tmnt_stage == WC_GROUPS && s.fault.empty()) press();
    const auto group_points = points_of_stage(s, WC_GROUPS);
    std::set<int> qualified(g.qualifiers, g.qualifiers + 6);
    for (int group = 0; group < 2; ++group) {
      std::vector<int> in(g.qualifiers + 3 * group, g.qualifiers + 3 * group + 3);
      std::vector<int> out;
      for (const int team : groups[group])
        if (!qualified.count(team)) out.push_back(team);
      // Three of each group's six go out.
      EXPECT_EQ(out.size(), 3u) << what;
      expect_top_by_points(in, out, group_points, what + " group " + std::to_string(group));
    }
    // Carried points: 2 for each group win over another qualifier of the group.
    std::map<int, int> carried;
    for (const auto& [key, p] : s.played)
      if (key.first == WC_GROUPS && p.winner >= 0 && qualified.count(p.team1) && qualified.count(p.team2))
        carried[p.winner] += 2;
    // Each qualifier starts the Super Six with the carried points the test works out from the
    // scripted group results.
    for (int q = 0; q < 6; ++q)
      EXPECT_EQ(g.points[g.qualifiers[q]], carried.count(g.qualifiers[q]) ? carried[g.qualifiers[q]] : 0)
          << what;
    while (g.tmnt_stage == WC_SUPER_SIX && s.fault.empty()) press();
    // The Super Six ranking adds the carried points to the points won in the stage, and the four
    // semi-finalists are read from the first two fixtures once the stage is over.
    auto super_points = points_of_stage(s, WC_SUPER_SIX);
    for (const auto& [team, points] : carried) super_points[team] += points;
    std::vector<int> semi = {g.fixture_teams[0][0], g.fixture_teams[0][1], g.fixture_teams[1][0],
                             g.fixture_teams[1][1]};
    std::vector<int> out;
    for (const int team : qualified)
      if (std::find(semi.begin(), semi.end(), team) == semi.end()) out.push_back(team);
    expect_top_by_points(semi, out, super_points, what + " Super Six");
    play_to_the_end(s, what);
    // play_to_the_end stops at the over stage of the mode it saw, so this checks the World Cup
    // really ended there.
    EXPECT_EQ(g.tmnt_stage, WC_OVER) << what;
  }
}

TEST_F(CompetitionRules, TestSeriesCountsTestsAndHandsTheSeriesOn) {
  struct Case {
    int tests;
    int draws;
  };
  // Each case is a number of Tests and a draw chance per hundred; the 100 case makes every Test a
  // draw, so the series ends 0-0.
  const Case cases[] = {{1, 0}, {3, 30}, {5, 50}, {2, 100}};
  for (const Case& c : cases) {
    for (unsigned seed = 1; seed <= 10; ++seed) {
      const std::string what = std::to_string(c.tests) + " Tests seed " + std::to_string(seed);
      ScriptedMatches& s = install_scripted_matches(seed);
      s.draws_per_hundred = c.draws;
      crt_srand(seed);
      manager->GoToScreen("TESTSERIESSETUP", 0);
      fe_test::settle();
      // The Tests option is zero-based, so 3 Tests is option 2.
      manager->GetSafeActiveScreen()->FindButton(CMSTestSeriesSetup::TESTS)->SetCurrentOption(c.tests - 1);
      g.team1 = 0; // two sides, whatever an earlier test left in g
      g.team2 = 2;
      ContinueToTestSeries();
      fe_test::settle();
      ASSERT_STREQ(fe_test::active_name(), "TESTSERIES") << what;
      EXPECT_EQ(g.fixture_count, c.tests) << what;
      int wins[2] = {0, 0};
      for (int t = 0; t < c.tests; ++t) {
        champion_team = -1;
        press();
        // A drawn Test (winner -1) adds to neither count.
        const int w = s.played.at({TS_RUNNING, t}).winner;
        if (w == g.team1) ++wins[0];
        if (w == g.team2) ++wins[1];
        EXPECT_EQ(g.series_wins[0], wins[0]) << what;
        EXPECT_EQ(g.series_wins[1], wins[1]) << what;
      }
      // A level series, 0-0 included, expects g.team2 as the champion.
      EXPECT_EQ(champion_team, wins[0] > wins[1] ? g.team1 : g.team2)
          << what << ": a level series stays with the holder";
      // After the last Test the next-fixture index is one past the count, matching the jump
      // checked in play_to_the_end.
      EXPECT_EQ(g.match, c.tests + 1) << what;
      ASSERT_TRUE(s.fault.empty()) << what << ": " << s.fault;
    }
  }
}

// A person who wins earns the unlock of the competition, and only then.
TEST_F(CompetitionRules, UnlocksGoToAPersonWhoWinsOnNormalOrHard) {
  // flag_before and flag_after are the wonknockout values before and after the final, and code is
  // the unlock expected to be pending.
  struct Case {
    const char* what;
    int skill;
    bool human_wins;
    bool cheat;
    uint8_t flag_before;
    uint8_t flag_after;
    int code;
  };
  const Case cases[] = {
      {"won on Normal", 1, true, false, 0, 1, UNLOCK_KNOCKOUT},
      {"won on Hard", 2, true, false, 0, 1, UNLOCK_KNOCKOUT},
      {"won on Easy", 0, true, false, 0, 0, UNLOCK_NONE},
      {"lost", 1, false, false, 0, 0, UNLOCK_NONE},
      {"won with a cheat on", 2, true, true, 0, 0, UNLOCK_NONE},
      {"already won", 1, true, false, 1, 1, UNLOCK_NONE},
      {"opened for this run", 1, true, false, 2, 2, UNLOCK_NONE},
  };
  for (const Case& c : cases) {
    install_scripted_matches(3);
    crt_srand(3);
    // The final of a knockout between a person's side (team 0) and the computer.
    g.tmnt_mode = TMNT_KNOCKOUT;
    g.tmnt_stage = KO_FINAL;
    g.match = 0;
    g.fixture_count = 1;
    g.fixture_teams[0][0] = 0;
    g.fixture_teams[0][1] = 2;
    g.fixture_ground[0] = GROUND_DHAKA;
    g.fixture_winner[0] = TEAM_NONE;
    std::memset(g.human_team, 0, sizeof g.human_team);
    g.human_team[0] = 1;
    skill_level = c.skill;
    theGAME()->cheats.big_bat = c.cheat ? 1 : 0;
    FE_SETTINGS.wonknockout = c.flag_before;
    // The captureless lambdas convert to function pointers with unary +. With bat_first 0, a win
    // has the first side on 200-3 against 150 all out; a loss has the first side all out for 150
    // and the reply 151-2.
    competition_play_fixture = c.human_wins ? +[] {
      g.match_finished = 1;
      g.bat_first = 0;
      g.game_score[0] = 200, g.game_score[1] = 150, g.game_wickets[0] = 3, g.game_wickets[1] = 10;
      g.game_score[2] = g.game_score[3] = static_cast<int16_t>(SCORE_NOT_BATTED);
      return 1;
    }
                                            : +[] {
                                                g.match_finished = 1;
                                                g.bat_first = 0;
                                                g.game_score[0] = 150, g.game_score[1] = 151;
                                                g.game_wickets[0] = 10, g.game_wickets[1] = 2;
                                                g.game_score[2] = g.game_score[3] = static_cast<int16_t>(SCORE_NOT_BATTED);
                                                return 1;
                                              };
    press();
    // The cheat is turned off before the checks so a failed expectation cannot leave it on for the
    // next case.
    theGAME()->cheats.big_bat = 0;
    EXPECT_EQ(FE_SETTINGS.wonknockout, c.flag_after) << c.what;
    EXPECT_TRUE(manager->IsPendingUnlock(c.code)) << c.what;
    EXPECT_EQ(champion_team, c.human_wins ? 0 : 2) << c.what;
    fe_test::settle();
    // The winner page opens whoever wins the final.
    EXPECT_STREQ(fe_test::active_name(), "KNOCKOUTWINNER") << c.what;
  }
}

// Against Australia on Hard, a lead of two Tests in three earns the award
// with the Test that makes it; a series won 2-1 never does.
TEST_F(CompetitionRules, BeatingAustraliaNeedsAClearLeadOnHard) {
  // awarded_after is a zero-based Test index.
  struct Case {
    const char* what;
    std::vector<bool> person_wins;
    int awarded_after; // Test after which the flag turns, -1 never
  };
  const Case cases[] = {
      {"2-0 in three", {true, true, false}, 1},
      {"2-1 in three", {true, false, true}, -1},
      {"lost first then 2-1", {false, true, true}, -1},
  };
  for (const Case& c : cases) {
    install_scripted_matches(5);
    // Hard is skill level 2, as in the unlock cases.
    skill_level = 2;
    FE_SETTINGS.beataustralia = 0;
    g.tmnt_mode = TMNT_TESTSERIES;
    g.tmnt_stage = TS_RUNNING;
    g.num_tests = 3;
    g.fixture_count = 3;
    g.match = 0;
    g.team1 = 2;
    g.team2 = 0; // Australia
    // Team 1's controller is set to 0 and team 2's to the computer.
    g.team_controller[0] = 0;
    g.team_controller[1] = CONTROLLER_CPU;
    g.series_wins[0] = g.series_wins[1] = 0;
    for (int t = 0; t < 3; ++t) {
      g.fixture_teams[t][0] = 2;
      g.fixture_teams[t][1] = 0;
      g.fixture_ground[t] = 1;
      g.fixture_winner[t] = TEAM_NONE;
    }
    // OVERS_UNLIMITED makes the fixtures Tests; the overs go back to 10 after each case.
    g.tmnt_overs = static_cast<int16_t>(OVERS_UNLIMITED);
    for (int t = 0; t < 3; ++t) {
      // The lambda has to stay captureless to convert to a function pointer, so it reads the
      // case's result through a static.
      static bool person_wins;
      person_wins = c.person_wins[t];
      competition_play_fixture = [] {
        g.match_finished = 1;
        g.bat_first = 0;
        g.follow_on = 0;
        // The side batting first makes 400 or 200 against 300, with every innings all out and 0
        // for the third and fourth innings.
        g.game_score[0] = person_wins ? 400 : 200;
        g.game_score[1] = 300;
        g.game_score[2] = 0;
        g.game_score[3] = 0;
        for (int inn = 0; inn < 4; ++inn) g.game_wickets[inn] = 10;
        return 1;
      };
      press();
      // Example for "2-0 in three" (awarded_after 1): the flag is 0 after Test 1 and 1 after Tests
      // 2 and 3.
      EXPECT_EQ(FE_SETTINGS.beataustralia, c.awarded_after >= 0 && t >= c.awarded_after ? 1 : 0)
          << c.what << " after Test " << t + 1;
    }
    g.tmnt_overs = 10;
  }
}

// The match's end decides a fixture: a quit one-day match is lost by the
// side that quit; a cancelled set-up leaves the fixture to be played.
TEST_F(CompetitionRules, QuitAndCancelledFixtures) {
  // Four of the nine Sharjah rows take part.
  ScriptedMatches& s = install_scripted_matches(11);
  crt_srand(11);
  start(SHARJAH, {1, 1, 1, 1, 0, 0, 0, 0, 0});
  const int person = g.fixture_teams[0][0];
  // The person's side is the first team of fixture 0.
  g.human_team[person] = 1;
  // With cancel_next set, scripted_match returns 0 and writes nothing to g or to played.
  s.cancel_next = 1;
  press();
  EXPECT_EQ(g.match, 0) << "a cancelled set-up plays nothing";
  EXPECT_EQ(g.fixture_winner[0], TEAM_NONE);
  // Each try uses a different crt seed. It resets the fixture and clears played, so replaying
  // fixture 0 is not recorded as a fault.
  for (int tries = 0; tries < 8; ++tries) {
    crt_srand(tries);
    g.match = 0;
    g.fixture_winner[0] = TEAM_NONE;
    s.played.clear();
    s.quit_next = 1;
    press();
    // A quit match records no scripted winner, so the game must hand the fixture to the other
    // side.
    EXPECT_EQ(g.fixture_winner[0], g.fixture_teams[0][1]) << "the person's side quit and lost, try " << tries;
  }
}

// A g whose competition fields are out of range is corrected before anything
// indexes a table with them.
TEST_F(CompetitionRules, OutOfRangeCompetitionStateIsCorrectedBeforeUse) {
  // Each case spoils one field of g and checks the corrected value.
  struct Case {
    const char* what;
    void (*spoil)();
    bool (*check)();
  };
  const Case cases[] = {
      {"stage past the last", [] { g.tmnt_stage = 40; }, [] { return g.tmnt_stage == KO_OVER; }},
      {"fixture count past the arrays", [] { g.fixture_count = 200; }, [] { return g.fixture_count <= 4; }},
      {"next fixture far past the count", [] { g.match = 250; },
       [] { return g.match <= g.fixture_count + 2; }},
      {"team index past the table", [] { g.fixture_teams[0][1] = 77; },
       [] { return g.fixture_teams[0][1] == TEAM_NONE; }},
      {"winner index past the table", [] { g.fixture_winner[2] = 99; },
       [] { return g.fixture_winner[2] == TEAM_NONE; }},
      {"ground past the table", [] { g.fixture_ground[1] = 90; },
       [] { return g.fixture_ground[1] < GROUND_COUNT; }},
      {"group size past the page",
       [] {
         g.tmnt_mode = TMNT_WORLDSERIES;
         g.group_size = 200;
       },
       [] { return g.group_size <= 5; }},
      {"qualifier past the table", [] { g.qualifiers[4] = 150; },
       [] { return g.qualifiers[4] == TEAM_NONE; }},
      {"Sharjah row past the table", [] { g.sharjah_table[3].team = 33; },
       [] { return g.sharjah_table[3].team == TEAM_NONE; }},
      {"negative run-rate overs", [] { g.run_rate_overs[7] = -5; }, [] { return g.run_rate_overs[7] == 0; }},
      {"standings points past any stage", [] { g.points[3] = 250; }, [] { return g.points[3] == 0; }},
  };
  for (const Case& c : cases) {
    install_scripted_matches(1);
    crt_srand(1);
    start(KNOCKOUT, {1, 1, 1, 1, 1, 1, 1, 1});
    ASSERT_EQ(g.tmnt_mode, TMNT_KNOCKOUT)
        << c.what << " on " << fe_test::active_name() << ": " << manager->GetMessageText();
    c.spoil();
    // A count above zero shows the repair found and corrected something.
    EXPECT_GT(repair_competition_state(), 0) << c.what;
    EXPECT_TRUE(c.check()) << c.what;
    // The same spoilt state fed to the next press and the tables: no overrun.
    start(KNOCKOUT, {1, 1, 1, 1, 1, 1, 1, 1});
    c.spoil();
    press();
    for (int group = 0; group < 2; ++group) EXPECT_LE(build_group_standings(group), STANDINGS_MAX) << c.what;
    EXPECT_EQ(repair_competition_state(), 0) << c.what << ": nothing left to correct";
  }
  // A mode that is no competition plays nothing.
  install_scripted_matches(1);
  // A mode value outside the competitions must leave the next-fixture index untouched.
  g.tmnt_mode = 9;
  g.match = 0;
  g.fixture_count = 1;
  press();
  EXPECT_EQ(g.match, 0);
  g.tmnt_mode = TMNT_SINGLE;
}

} // namespace
