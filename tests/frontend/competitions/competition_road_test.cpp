// Each competition from its set-up page to its winner page through the real
// front end: the script clicks the set-up rows and the continue button, then
// "PlayNextMatch" on whatever page is up, with every side played by the
// computer and every match simulated.  Along the way the tables on the pages
// must agree with the fixtures won; at the end exactly one champion is named
// and no unlock is awarded, since no person played.
#include "competition_support.h"

#include "frontend/competitions/competitions.h"
#include "match/competition.h"
#include "match/fe_settings.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/save_games.h"
#include "match/teams.h"
#include "match/user_folder.h"
#include "platform/crt.h"
#include "tests/support/card_checks.h"
#include "tests/support/fe_test_env.h"
#include "tests/support/match_driver_support.h"
#include "tests/support/user_folder_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using competition_test::click;
using competition_test::click_action;
using competition_test::item_with_action;

struct Road {
  const char* hub_action;         // the tournaments page's button
  std::vector<int> rows;          // set-up rows clicked once each (one step: in, by the computer)
  const char* start_action;       // the set-up page's continue button
  std::vector<std::string> pages; // the pages in the order the competition must show them
};

bool is_winner_page(const std::string& name) { return name.find("WINNER") != std::string::npos; }

// The team id a table row names by its code.
int team_of_code(const std::string& code) {
  for (int t = 0; t < TEAM_COUNT; ++t)
    if (code == team_code[t]) return t;
  return -1;
}

// A table page's rows against the fixtures of the stage: played and won
// counts from the winners recorded, points two a win plus what was carried.
void expect_table_agrees(CMenuScreen* const page, const int rows, const bool carried) {
  for (int r = 0; r < rows; ++r) {
    const int team = team_of_code(page->GetTextBlock(r)->GetString());
    if (team < 0) continue; // an empty row
    int played = 0;
    int won = 0;
    for (int f = 0; f < g.fixture_count; ++f) {
      if (g.fixture_winner[f] == TEAM_NONE) continue;
      if (g.fixture_teams[f][0] == team || g.fixture_teams[f][1] == team) ++played;
      if (g.fixture_winner[f] == team) ++won;
    }
    const std::string what = std::string(page->GetName()) + " row " + std::to_string(r);
    EXPECT_EQ(page->GetNumber(4 * r)->GetValue(), played) << what;
    EXPECT_EQ(page->GetNumber(4 * r + 1)->GetValue(), won) << what;
    EXPECT_EQ(page->GetNumber(4 * r + 2)->GetValue(), played - won) << what;
    EXPECT_EQ(page->GetNumber(4 * r + 3)->GetValue(), 2 * won + (carried ? g.points[team] : 0)) << what;
  }
}

// Rows of the Sharjah table: won and lost from the table, against the winners.
void expect_sharjah_agrees(CMenuScreen* const page) {
  for (int r = 0; r < 4; ++r) {
    const int team = team_of_code(page->GetTextBlock(r)->GetString());
    ASSERT_GE(team, 0);
    int won = 0;
    int lost = 0;
    for (int f = 0; f < 6; ++f) {
      if (g.fixture_winner[f] == TEAM_NONE) continue;
      if (g.fixture_winner[f] == team)
        ++won;
      else if (g.fixture_teams[f][0] == team || g.fixture_teams[f][1] == team)
        ++lost;
    }
    EXPECT_EQ(page->GetNumber(4 * r + 1)->GetValue(), won) << "Sharjah row " << r;
    EXPECT_EQ(page->GetNumber(4 * r + 2)->GetValue(), lost) << "Sharjah row " << r;
    EXPECT_EQ(page->GetNumber(4 * r + 3)->GetValue(), 2 * won) << "Sharjah row " << r;
  }
}

void check_page(CMenuScreen* const page) {
  const std::string name = page->GetName();
  if (name == "WORLDCUP" && g.tmnt_stage == WC_GROUPS) expect_table_agrees(page, 12, false);
  if (name == "WORLDCUPSUPER6" && g.tmnt_stage == WC_SUPER_SIX) expect_table_agrees(page, 6, true);
  if (name == "WORLDSERIES" && g.tmnt_stage == WS_ROUND_ROBIN) expect_table_agrees(page, 5, false);
  if (name == "SHARJAH" && g.tmnt_stage == SH_TABLE) expect_sharjah_agrees(page);
  if (name == "KNOCKOUT") {
    for (int i = 0; i < 4; ++i) {
      const uint8_t semi = g.knockout_semi_finalists[i];
      const std::string shown = page->GetTextBlock(8 + i)->GetString();
      EXPECT_EQ(shown, semi < TEAM_COUNT ? team_name_short[semi] : " ") << "bracket place " << i;
      if (semi < TEAM_COUNT) {
        EXPECT_TRUE(semi == g.knockout_quarter_finalists[2 * i] ||
                    semi == g.knockout_quarter_finalists[2 * i + 1])
            << "a semi-finalist comes from its quarter-final";
      }
    }
  }
}

class CompetitionRoad : public ::testing::Test {
protected:
  void SetUp() override {
    manager = fe_test::fresh_manager();
    ASSERT_TRUE(test_support::load_shipped_teams());
    saved_settings = FE_SETTINGS;
    FE_SETTINGS.wonworldcup = 1; // Sharjah opens after a World Cup
    FE_SETTINGS.viewcointoss = 0;
    g.view_cpu_matches = 0;
    g.tmnt_overs = 10;
    manager->SetPendingUnlock(UNLOCK_NONE);
  }
  void TearDown() override {
    FE_SETTINGS = saved_settings;
    g.tmnt_mode = TMNT_SINGLE;
  }

  // Runs the road; returns the pages seen, each once, in order.
  std::vector<std::string> run(const Road& road, const unsigned seed, const int stop_after_presses = -1) {
    crt_srand(seed);
    manager->GoToScreen("TOURNAMENTS", 0);
    fe_test::settle();
    EXPECT_TRUE(click_action(road.hub_action)) << road.hub_action;
    CMenuScreen* const setup = manager->GetSafeActiveScreen();
    // The rows as a freshly built page shows them (pages keep their rows
    // between visits, and other tests in this program set them).
    if (std::strcmp(setup->GetName(), "TESTSERIESSETUP") != 0)
      for (int r = 0; r < setup->GetButtonCount() - 3; ++r) setup->GetButton(r)->SetCurrentOption(0);
    else
      setup->FindButton(CMSTestSeriesSetup::TESTS)->SetCurrentOption(2); // three Tests
    for (const int row : road.rows) click(setup->GetButton(row));
    std::string rows;
    for (int r = 0; r < setup->GetButtonCount(); ++r)
      rows += std::to_string(setup->GetButton(r)->GetCyclableTextItem());
    EXPECT_TRUE(click_action(road.start_action)) << road.start_action;
    std::vector<std::string> seen = {setup->GetName()};
    const std::vector<std::string> rest = follow(stop_after_presses);
    EXPECT_FALSE(rest.empty() || rest.front() == setup->GetName())
        << "the competition did not start: " << manager->GetMessageText() << " rows " << rows;
    seen.insert(seen.end(), rest.begin(), rest.end());
    return seen;
  }

  std::vector<std::string> follow(const int stop_after_presses = -1) {
    std::vector<std::string> seen;
    int presses = 0;
    for (int guard = 0; guard < 300; ++guard) {
      const std::string name = fe_test::active_name();
      if (seen.empty() || seen.back() != name) seen.push_back(name);
      if (is_winner_page(name) || name == "MAINMENU") break;
      if (stop_after_presses >= 0 && presses == stop_after_presses) break;
      check_page(manager->GetSafeActiveScreen());
      CMenuItem* const play = item_with_action("PlayNextMatch");
      if (play == nullptr) {
        ADD_FAILURE() << "no next-match button on " << name;
        break;
      }
      {
        test_support::QuietStdout quiet;
        click(play);
      }
      ++presses;
      if (check_cards) {
        ++presses_checked;
        for (int inn = 0; inn < INNINGS_MAX; ++inn) {
          if (!simulate::innings_batted(inn)) continue;
          test_support::expect_card_adds_up(inn, name + " press " + std::to_string(presses) + " innings " +
                                                     std::to_string(inn));
          ++innings_checked;
        }
      }
    }
    return seen;
  }

  void expect_champion(const std::vector<std::string>& pages, const Road& road) {
    EXPECT_EQ(pages, road.pages);
    ASSERT_TRUE(is_winner_page(fe_test::active_name()));
    ASSERT_GE(champion_team, 0);
    ASSERT_LT(champion_team, TEAM_COUNT);
    CMenuScreen* const page = manager->GetSafeActiveScreen();
    EXPECT_STREQ(page->GetText(0)->GetString(), champion_name(champion_team))
        << "the page names the champion";
    // No person played: nothing is awarded.
    EXPECT_EQ(FE_SETTINGS.wonknockout, saved_settings.wonknockout);
    EXPECT_EQ(FE_SETTINGS.wonworldseries, saved_settings.wonworldseries);
    EXPECT_EQ(FE_SETTINGS.wonsharjah, saved_settings.wonsharjah);
    EXPECT_EQ(FE_SETTINGS.beataustralia, saved_settings.beataustralia);
    EXPECT_TRUE(manager->IsPendingUnlock(UNLOCK_NONE));
  }

  bool check_cards = false; // after each press of the next-match button: the last match's cards add up
  int presses_checked = 0;
  int innings_checked = 0;
  CMenuManager* manager = nullptr;
  FrontEndSettings saved_settings{};
  test_support::ScopedUserFolder folder;
};

TEST_F(CompetitionRoad, KnockoutFromSetUpToWinner) {
  const Road road = {"GoToKnockoutSetup",
                     {0, 1, 2, 3, 4, 5, 6, 7},
                     "GoToKnockout",
                     {"KNOCKOUTSETUP", "KNOCKOUT", "KNOCKOUTWINNER"}};
  const auto pages = run(road, 21);
  expect_champion(pages, road);
  EXPECT_EQ(champion_team, g.fixture_winner[0]) << "the final's winner";
  EXPECT_TRUE(champion_team == g.knockout_finalists[0] || champion_team == g.knockout_finalists[1]);
}

TEST_F(CompetitionRoad, SharjahFromSetUpToWinner) {
  const Road road = {"GoToSharjahSetup",
                     {0, 2, 4, 6},
                     "GoToSharjah",
                     {"SHARJAHSETUP", "SHARJAH", "SHARJAHFINAL", "SHARJAHWINNER"}};
  const auto pages = run(road, 22);
  expect_champion(pages, road);
  EXPECT_EQ(champion_team, g.fixture_winner[0]);
  EXPECT_EQ(g.fixture_ground[0], GROUND_SHARJAH);
}

TEST_F(CompetitionRoad, WorldSeriesFromSetUpToWinner) {
  const Road road = {"GoToWorldSeriesSetup",
                     {1, 5, 8},
                     "ContinueToWorldSeries",
                     {"WORLDSERIESSETUP", "WORLDSERIES", "WORLDSERIESFINAL", "WORLDSERIESWINNER"}};
  const auto pages = run(road, 23);
  expect_champion(pages, road);
  // The champion won two of the finals.
  int wins = 0;
  for (int f = 0; f < 3; ++f) wins += g.fixture_winner[f] == champion_team;
  EXPECT_EQ(wins, 2);
}

TEST_F(CompetitionRoad, WorldCupFromSetUpToWinner) {
  const Road road = {"GoToWorldCupSetup",
                     {},
                     "GoToWorldCup",
                     {"WORLDCUPSETUP", "WORLDCUP", "WORLDCUPSUPER6", "WORLDCUPSEMIFINAL", "WORLDCUPFINAL",
                      "WORLDCUPWINNER"}};
  const auto pages = run(road, 24);
  expect_champion(pages, road);
  EXPECT_EQ(champion_team, g.fixture_winner[0]);
  EXPECT_EQ(g.fixture_ground[0], GROUND_LORDS);
}

TEST_F(CompetitionRoad, TestSeriesFromSetUpToWinner) {
  // Seeds whose series ends with a winner; a drawn series goes back to the
  // main menu instead.
  for (unsigned seed = 25; seed < 40; ++seed) {
    manager = fe_test::fresh_manager();
    const Road road = {"GoToTestSeriesSetup",
                       {},
                       "ContinueToTestSeries",
                       {"TESTSERIESSETUP", "TESTSERIES", "TESTSERIESWINNER"}};
    const auto pages = run(road, seed);
    if (pages.back() == "MAINMENU") {
      EXPECT_EQ(tests_won(g.team1), tests_won(g.team2)) << "only a drawn series leads back to the menu";
      continue;
    }
    expect_champion(pages, road);
    EXPECT_GT(tests_won(champion_team), tests_won(champion_team == g.team1 ? g.team2 : g.team1));
    EXPECT_EQ(g.num_tests, 3);
    return;
  }
  FAIL() << "every series was drawn";
}

// A soak, run by hand under the sanitizers: WENDMOOR_SOAK_COMPETITIONS
// (default 100) competitions of each kind from set-up to winner, every
// match's cards checked; WENDMOOR_SOAK_KIND (such as "TestSeries") plays
// only the kinds whose set-up action holds it.  A drawn Test series does not
// count.
TEST_F(CompetitionRoad, DISABLED_SoakEveryKindToItsWinner) {
  const char* const count_text = std::getenv("WENDMOOR_SOAK_COMPETITIONS");
  const int count = count_text != nullptr ? std::atoi(count_text) : 100;
  const char* const kind = std::getenv("WENDMOOR_SOAK_KIND");
  const Road roads[] = {
      {"GoToKnockoutSetup",
       {0, 1, 2, 3, 4, 5, 6, 7},
       "GoToKnockout",
       {"KNOCKOUTSETUP", "KNOCKOUT", "KNOCKOUTWINNER"}},
      {"GoToSharjahSetup",
       {0, 2, 4, 6},
       "GoToSharjah",
       {"SHARJAHSETUP", "SHARJAH", "SHARJAHFINAL", "SHARJAHWINNER"}},
      {"GoToWorldSeriesSetup",
       {1, 5, 8},
       "ContinueToWorldSeries",
       {"WORLDSERIESSETUP", "WORLDSERIES", "WORLDSERIESFINAL", "WORLDSERIESWINNER"}},
      {"GoToWorldCupSetup",
       {},
       "GoToWorldCup",
       {"WORLDCUPSETUP", "WORLDCUP", "WORLDCUPSUPER6", "WORLDCUPSEMIFINAL", "WORLDCUPFINAL",
        "WORLDCUPWINNER"}},
      {"GoToTestSeriesSetup",
       {},
       "ContinueToTestSeries",
       {"TESTSERIESSETUP", "TESTSERIES", "TESTSERIESWINNER"}},
  };
  check_cards = true;
  for (const Road& road : roads) {
    if (kind != nullptr && std::strstr(road.hub_action, kind) == nullptr) continue;
    const auto start = std::chrono::steady_clock::now();
    int won = 0, drawn = 0;
    presses_checked = innings_checked = 0;
    for (unsigned seed = 1000; won < count && seed < 1000u + 3u * count; ++seed) {
      manager = fe_test::fresh_manager();
      const auto pages = run(road, seed);
      if (pages.back() == "MAINMENU" && road.pages.back() == "TESTSERIESWINNER") {
        ++drawn;
        continue;
      }
      expect_champion(pages, road);
      ++won;
      if (HasFailure()) break;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "%s: %d to a winner, %d drawn, %d presses of the next-match button, %d innings checked, %.0f s\n",
        road.hub_action, won, drawn, presses_checked, innings_checked, seconds);
    EXPECT_EQ(won, count) << road.hub_action;
    if (HasFailure()) return;
  }
}

// A World Cup saved between fixtures and loaded again goes on with the same
// tables and fixtures, and still reaches its winner.
TEST_F(CompetitionRoad, ASavedWorldCupGoesOnAfterLoading) {
  const Road road = {"GoToWorldCupSetup", {}, "GoToWorldCup", {}};
  run(road, 31, 17);
  ASSERT_STREQ(fe_test::active_name(), "WORLDCUP");
  ASSERT_EQ(g.match, 17);
  const std::string path = folder.host() + "midway.gam";
  ASSERT_EQ(save_game_from_fe((std::string(user_folder) + "midway.gam").c_str()), 0) << path;
  const GameState kept = g;
  // Another competition in between changes every table.
  g.tmnt_mode = TMNT_KNOCKOUT;
  std::memset(g.fixture_winner, TEAM_NONE, sizeof g.fixture_winner);
  std::memset(g.qualifiers, 0, sizeof g.qualifiers);
  g.match = 0;
  manager->GoToScreen("MAINMENU", 0);
  fe_test::settle();
  ASSERT_EQ(load_game_named("midway"), 0);
  fe_test::settle();
  EXPECT_STREQ(fe_test::active_name(), "WORLDCUP");
  EXPECT_EQ(g.tmnt_mode, kept.tmnt_mode);
  EXPECT_EQ(g.tmnt_stage, kept.tmnt_stage);
  EXPECT_EQ(g.match, kept.match);
  EXPECT_EQ(0, std::memcmp(g.fixture_teams, kept.fixture_teams, sizeof g.fixture_teams));
  EXPECT_EQ(0, std::memcmp(g.fixture_winner, kept.fixture_winner, sizeof g.fixture_winner));
  EXPECT_EQ(0, std::memcmp(g.qualifiers, kept.qualifiers, sizeof g.qualifiers));
  EXPECT_EQ(0, std::memcmp(g.run_rate_runs, kept.run_rate_runs, sizeof g.run_rate_runs));
  const auto pages = follow();
  EXPECT_EQ(pages, (std::vector<std::string>{"WORLDCUP", "WORLDCUPSUPER6", "WORLDCUPSEMIFINAL",
                                             "WORLDCUPFINAL", "WORLDCUPWINNER"}));
  // The fixtures played before the save keep their winners.
  for (int f = 0; f < 17; ++f) EXPECT_NE(kept.fixture_winner[f], TEAM_NONE) << f;
}

} // namespace
