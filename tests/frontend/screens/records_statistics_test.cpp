// The records and statistics pages show the figures the competition has
// gathered: a small fixture of career statistics is written, the pages are
// reached by clicks from a World Cup's table, and their rows are read back.
#include "page_clicks.h"

#include "frontend/screens/records.h"
#include "frontend/screens/statistics.h"
#include "match/fe_settings.h"
#include "match/game_state.h"
#include "match/teams.h"
#include "tests/support/match_driver_support.h"
#include "tests/support/user_folder_env.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using page_clicks::click;
using page_clicks::click_at;
using page_clicks::click_through;
using page_clicks::item_with_action;

// Callers keep team and player within the array's bounds; the reference lets the fixture write
// fields directly.
PlayerCareerStats& stats(const int team, const int player) { return player_stats[team][player]; }

// The figures every test here reads: a few batsmen, bowlers and a fielder.
void write_fixture() {
  // Zeroing first means only the figures below reach the rankings, whatever earlier tests or the
  // loaded teams left.
  std::memset(player_stats, 0, sizeof player_stats);
  // Average is runs over innings less not-outs: 300 / (5 - 1) = 75; the flag marks the 120 as not
  // out.
  PlayerCareerStats& opener = stats(0, 3); // 300 runs, 120 not out, average 75
  opener.matches = 5;
  opener.innings = 5;
  opener.not_outs = 1;
  opener.runs = 300;
  opener.highest_score = BEST_SCORE_NOT_OUT | 120;
  opener.fifties = 1;
  opener.hundreds = 1;
  // Equal on runs with the opener, who is ranked first; the 1,050 shows as 999 on the records page
  // and gives an average of 300 / 10 = 30.
  PlayerCareerStats& slogger = stats(2, 0); // as many runs, found later; 1,050 in one innings
  slogger.innings = 10;
  slogger.runs = 300;
  slogger.highest_score = 1050;
  // Three innings, three not-outs: the divisor is 0, so the statistics page shows n/a for the
  // average.
  PlayerCareerStats& tail = stats(5, 7); // never out: no average
  tail.innings = 3;
  tail.not_outs = 3;
  tail.runs = 40;
  tail.highest_score = 25;
  // 240 balls are 40 overs; average 300 / 9 = 33.3 shows as 33; strike rate 240 / 9 = 26.7 shows
  // as 26.
  PlayerCareerStats& fast = stats(1, 10); // 5 for 40, 9 wickets for 300
  fast.wickets = 9;
  fast.runs_conceded = 300;
  fast.balls_bowled = 240;
  fast.best_bowling_runs = 40;
  fast.best_bowling_wickets = 5;
  fast.five_wicket_innings = 1;
  // Average 45 / 5 = 9, the best of the fixture, though no balls are bowled.
  PlayerCareerStats& swing = stats(1, 11); // 5 for 45
  swing.wickets = 5;
  swing.runs_conceded = 45;
  swing.best_bowling_runs = 45;
  swing.best_bowling_wickets = 5;
  // Average 100 / 4 = 25; best figures 10 for 4.
  PlayerCareerStats& spin = stats(3, 12); // 4 for 10, average 25
  spin.wickets = 4;
  spin.runs_conceded = 100;
  spin.best_bowling_runs = 10;
  spin.best_bowling_wickets = 4;
  // Average 100 / 3 = 33, equal to the fast bowler's, who is listed ahead of him.
  PlayerCareerStats& dear = stats(4, 2); // 3 for 100: average 33, as the fast bowler's
  dear.wickets = 3;
  dear.runs_conceded = 100;
  dear.best_bowling_runs = 100;
  dear.best_bowling_wickets = 3;
  // Sixty balls are ten overs; with no wickets, average and strike rate are n/a and he is in no
  // wickets record.
  PlayerCareerStats& wayward = stats(5, 8); // bowled, took nothing
  wayward.balls_bowled = 60;
  wayward.runs_conceded = 50;
  // The only fielder with catches, so the catches record has one row.
  stats(7, 4).catches = 3;
}

// strnlen stops at the array's size, so a name that fills its buffer without a terminating null is
// still read within bounds.
std::string name_of(const int team, const int player) {
  const char* const name = team_table[team].players[player].name;
  return std::string(name, ::strnlen(name, sizeof team_table[team].players[player].name));
}

class FigurePages : public ::testing::Test {
protected:
  // Settings are saved here and restored in TearDown; career figures are cleared and the
  // tournament mode is set back to single there as well, so each test starts from the same state.
  void SetUp() override {
    manager = fe_test::fresh_manager();
    ASSERT_TRUE(test_support::load_shipped_teams());
    saved_settings = FE_SETTINGS;
    FE_SETTINGS.viewcointoss = 0;
    g.view_cpu_matches = 0;
  }
  void TearDown() override {
    FE_SETTINGS = saved_settings;
    std::memset(player_stats, 0, sizeof player_stats);
    g.tmnt_mode = TMNT_SINGLE;
  }

  // From the main menu to a World Cup's first table, as a player clicks,
  // and on past its first fixture (the table offers its figures from then on).
  void start_world_cup() {
    ASSERT_EQ(click_through({"MainMenuToGameModes", "GoToTournaments", "GoToWorldCupSetup", "GoToWorldCup"}),
              "");
    ASSERT_STREQ(fe_test::active_name(), "WORLDCUP");
    // Match 1 with the first fixture's winner set to its first team marks that fixture as played;
    // the frame lets the table take it in.
    g.match = 1;
    g.fixture_winner[0] = g.fixture_teams[0][0];
    fe_test::frame(0, 0, 0);
  }

  CMenuScreen* page() { return manager->GetSafeActiveScreen(); }
  // Text of the active page's block at that index; an empty row reads as a single space.
  std::string block(const int index) { return page()->GetTextBlock(index)->GetString(); }

  CMenuManager* manager = nullptr;
  FrontEndSettings saved_settings{};
  test_support::ScopedUserFolder folder;
};

struct Place {
  int team, player;
  const char* value;
};
struct RecordCase {
  int category;
  const char* caption;
  std::vector<Place> places;
};

TEST_F(FigurePages, RecordsRankTheTopTenOfEachCategory) {
  start_world_cup();
  ASSERT_EQ(click_through({"GoToRecords"}), "");
  ASSERT_STREQ(fe_test::active_name(), "RECORDS");
  // Before the fixture is written, all thirty blocks read as a single space.
  for (int i = 0; i < 30; ++i) EXPECT_EQ(block(i), " ") << "a new competition has no records: row " << i;

  // Back to the table, and in again once there are figures.
  write_fixture();
  // Leaving and coming back rebuilds the page from the figures now written.
  ASSERT_EQ(click_through({"GoBackOne", "GoToRecords"}), "");
  ASSERT_STREQ(fe_test::active_name(), "RECORDS");

  // Cases follow the order the category arrow steps through; values show a not-out score with a
  // star, best bowling as runs/wickets and averages cut to whole numbers.
  const RecordCase cases[] = {
      {CMSRecords::MOST_RUNS, "Most runs scored by a batsman", {{0, 3, "300"}, {2, 0, "300"}, {5, 7, "40"}}},
      {CMSRecords::HIGHEST_SCORES,
       "Highest scores by a batsman",
       {{2, 0, "999"}, {0, 3, "120*"}, {5, 7, "25"}}},
      {CMSRecords::BATTING_AVERAGES, "Highest batting averages", {{0, 3, "75"}, {2, 0, "30"}}},
      {CMSRecords::MOST_WICKETS,
       "Most wickets taken by a bowler",
       {{1, 10, "9"}, {1, 11, "5"}, {3, 12, "4"}, {4, 2, "3"}}},
      {CMSRecords::BEST_BOWLING,
       "Best bowling figures",
       {{1, 10, "40/5"}, {1, 11, "45/5"}, {3, 12, "10/4"}, {4, 2, "100/3"}}},
      {CMSRecords::BOWLING_AVERAGES,
       "Best bowling averages",
       {{1, 11, "9"}, {3, 12, "25"}, {1, 10, "33"}, {4, 2, "33"}}},
      {CMSRecords::MOST_CATCHES, "Most catches made", {{7, 4, "3"}}},
  };
  CMenuItem* const category = page()->FindButton(CMSRecords::CATEGORY);
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(c.caption);
    // Each case is one step right of the one before.
    if (category->GetCyclableTextItem() != c.category) {
      const RECT arrow = category->GetRightArrowRect();
      click_at((arrow.left + arrow.right) / 2, (arrow.top + arrow.bottom) / 2);
    }
    ASSERT_EQ(category->GetCyclableTextItem(), c.category);
    EXPECT_STREQ(page()->FindText(CMSRecords::CAPTION)->GetString(), c.caption);
    for (int r = 0; r < CMSRecords::PLACES; ++r) {
      // Rows past the case's places must read as a single space.
      const bool filled = r < static_cast<int>(c.places.size());
      EXPECT_EQ(block(CMSRecords::NAME_1 + r), filled ? name_of(c.places[r].team, c.places[r].player) : " ")
          << "place " << r;
      EXPECT_EQ(block(CMSRecords::CODE_1 + r), filled ? team_code[c.places[r].team] : " ") << "place " << r;
      EXPECT_EQ(block(CMSRecords::VALUE_1 + r), filled ? c.places[r].value : " ") << "place " << r;
    }
  }
}

// Reached straight from the manager, without a World Cup. Player i of side i scores 10 * (i + 1):
// row 0 holds 150 and row 9 holds 60, and the scorers of 10 to 50 drop out.
TEST_F(FigurePages, RecordsKeepTheTenBestOfMany) {
  std::memset(player_stats, 0, sizeof player_stats);
  // Fifteen run-scorers, the later ones better: only the best ten stay, best first.
  for (int i = 0; i < 15; ++i) stats(i, i).runs = 10 * (i + 1);
  manager->GoToScreen("RECORDS", 0);
  fe_test::settle();
  for (int r = 0; r < CMSRecords::PLACES; ++r) {
    EXPECT_EQ(block(CMSRecords::NAME_1 + r), name_of(14 - r, 14 - r));
    EXPECT_EQ(block(CMSRecords::VALUE_1 + r), std::to_string(10 * (15 - r)));
  }
}

TEST_F(FigurePages, StatisticsShowATeamsRowsInBothViews) {
  start_world_cup();
  write_fixture();
  ASSERT_EQ(click_through({"GoToStatistics"}), "");
  ASSERT_STREQ(fe_test::active_name(), "STATISTICS");
  CMenuItem* const team = page()->FindButton(CMSStatistics::TEAM);
  // Side 0 comes first, so row 3 is the opener's: 5 matches, 5 innings, 1 not-out, 120*, 300 runs,
  // one fifty, one hundred, average 75.
  ASSERT_EQ(team->GetOptionCount(), 12) << "a World Cup's twelve sides";
  EXPECT_STREQ(team->GetButtonText(), "AUSTRALIA");
  const auto cell = [this](const int row, const int column) {
    return std::string(page()->FindNumber(CMSStatistics::NumberAt(row, column))->GetString());
  };
  EXPECT_EQ(block(3), name_of(0, 3));
  const char* const opener[] = {"5", "5", "1", "120*", "300", "1", "1", "75", "0"};
  for (int c = 0; c < CMSStatistics::COLUMNS; ++c) EXPECT_EQ(cell(3, c), opener[c]) << "column " << c;

  // The bowling view raises its heading and shows the bowlers' columns.
  click(page()->FindButton(CMSStatistics::BOWLING));
  EXPECT_TRUE(static_cast<CMSStatistics*>(page())->IsBowlingView());
  // The bowling heading is raised to 2 and falls back to 0 in the batting view.
  EXPECT_EQ(page()->FindSprite(CMSStatistics::BOWLING_HEADING)->GetZ(), 2);
  // Bangladesh is one step right.
  const RECT arrow = team->GetRightArrowRect();
  click_at((arrow.left + arrow.right) / 2, (arrow.top + arrow.bottom) / 2);
  ASSERT_STREQ(team->GetButtonText(), "BANGLADESH");
  // Row 10 is the fast bowler's: 40 overs, 300 runs, 9 wickets, 40/5, one five-wicket innings,
  // average 33, strike rate 26.
  const char* const fast[] = {"40", "300", "9", "40/5", "1", "0", "33", "26", "0"};
  for (int c = 0; c < CMSStatistics::COLUMNS; ++c) EXPECT_EQ(cell(10, c), fast[c]) << "column " << c;
  click(page()->FindButton(CMSStatistics::BATTING));
  EXPECT_EQ(page()->FindSprite(CMSStatistics::BOWLING_HEADING)->GetZ(), 0);
}

TEST_F(FigurePages, StatisticsOfATestSeriesOfferItsTwoSidesAndNoAverageWithoutADivisor) {
  write_fixture();
  g.tmnt_mode = TMNT_TESTSERIES;
  g.team1 = 5;
  g.team2 = 1;
  manager->GoToScreen("STATISTICS", 0);
  fe_test::settle();
  CMenuItem* const team = page()->FindButton(CMSStatistics::TEAM);
  // A test series offers only its two sides, team1 first: side 5 and then side 1.
  ASSERT_EQ(team->GetOptionCount(), 2);
  EXPECT_STREQ(team->GetOption(0), "NEW ZEALAND");
  EXPECT_STREQ(team->GetOption(1), "BANGLADESH");
  const auto cell = [this](const int row, const int column) {
    return std::string(page()->FindNumber(CMSStatistics::NumberAt(row, column))->GetString());
  };
  EXPECT_EQ(cell(7, 7), "n/a") << "three innings, three not outs";
  EXPECT_EQ(cell(7, 3), "25");
  click(page()->FindButton(CMSStatistics::BOWLING));
  EXPECT_EQ(cell(8, 0), "10") << "sixty balls are ten overs";
  EXPECT_EQ(cell(8, 6), "n/a") << "no wickets: no average";
  EXPECT_EQ(cell(8, 7), "n/a") << "no wickets: no strike rate";
}

TEST(StatisticsPage, TeamNamesGoBothWays) {
  for (int team = 0; team < TEAM_COUNT; ++team)
    EXPECT_EQ(CMSStatistics::TeamOfName(CMSStatistics::TeamName(team)), team);
  // Side numbers out of range, 20 and 255 alike, are named "FUBAR", and that name maps back to
  // side 0.
  EXPECT_STREQ(CMSStatistics::TeamName(20), "FUBAR");
  EXPECT_STREQ(CMSStatistics::TeamName(255), "FUBAR");
  EXPECT_EQ(CMSStatistics::TeamOfName("FUBAR"), 0);
}

} // namespace
