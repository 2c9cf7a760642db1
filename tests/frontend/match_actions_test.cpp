// The match set-up and system actions that need no page of their own: the
// quick match, the start of a single match, the toss, the nets, the
// competition tables, quitting and deleting a save.
#include "fe_test_env.h"

#include "app/d3d_device.h"
#include "app/game_object.h"
#include "frontend/match_setup.h"
#include "match/flow/practice.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/save_games.h"
#include "platform/crt.h"
#include "platform/dshow_hooks.h"
#include "platform/win32.h"
#include "tests/support/match_driver_support.h"
#include "tests/support/user_folder_env.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>

namespace {

class MatchActions : public ::testing::Test {
protected:
  // A fresh manager, the match game type and the shipped teams give each test the same start; a
  // failed team load stops the test here.
  void SetUp() override {
    manager = fe_test::fresh_manager();
    game_type = GAME_TYPE_MATCH; // as start-up leaves it
    ASSERT_TRUE(test_support::load_shipped_teams());
    m_keptStats[0] = player_stats[0][0];
  }
  // Puts back the dialog, resume state, controllers, game type and nets flag that the tests below
  // change.
  void TearDown() override {
    manager->SetDialogMode(FE_DIALOG_NONE);
    g.resume_state = RESUME_FRESH;
    g.team_controller[0] = g.team_controller[1] = CONTROLLER_CPU;
    g.view_cpu_matches = 0;
    game_type = GAME_TYPE_MATCH;
    theGAME()->flow.nets = 0;
  }
  CMenuManager* manager = nullptr;
  PlayerCareerStats m_keptStats[1];
};

TEST_F(MatchActions, AQuickMatchNeverPlaysATeamAgainstItselfOrTheThreeWeakest) {
  std::set<int> grounds;
  for (unsigned seed = 1; seed <= 300; ++seed) {
    crt_srand(seed);
    // A human controller and the left side are set before every draw, so the checks show PlayNow
    // turns them back to the CPU and the centre.
    g.team_controller[0] = 0;
    controller1pos = SIDE_LEFT;
    PlayNow();
    ASSERT_NE(g.team2, g.team1) << seed;
    ASSERT_LT(g.team2, 12) << seed;
    ASSERT_TRUE(g.team2 != 1 && g.team2 != 4 && g.team2 != 8) << seed;
    // The ground written to the set-up must be the venue the game object holds.
    ASSERT_EQ(g.ground, theGAME()->venue.venue_index) << seed;
    ASSERT_EQ(g.tmnt_overs, 10);
    ASSERT_EQ(g.team_controller[0], CONTROLLER_CPU);
    ASSERT_EQ(controller1pos, SIDE_CENTRE);
    grounds.insert(g.ground);
  }
  // Over 300 seeds the grounds drawn are exactly these nine, no more and no fewer.
  EXPECT_EQ(grounds, (std::set<int>{1, 6, 10, 13, 14, 15, 17, 18, 20})) << "every preset is drawn";
  fe_test::settle();
  EXPECT_STREQ(fe_test::active_name(), "EXHIBITION");
}

// A match length the game does not play becomes ten overs; the match is
// simulated, and the front end stays on the page it started from.
TEST_F(MatchActions, StartingASingleMatchFixesItsLengthAndComesBackToItsPage) {
  struct Case {
    int16_t overs_before;
    uint16_t overs;
    int32_t tactics;
    int16_t days, innings, kit;
  };
  // Thirty overs becomes ten with tactics 2, one day, two innings and the coloured kit; twenty is
  // kept with tactics 3; unlimited overs give five days, four innings, kit 0 and tactics 0.
  const Case cases[] = {
      {30, 10, 2, 1, 2, KIT_COLOURED},
      {20, 20, 3, 1, 2, KIT_COLOURED},
      {static_cast<int16_t>(OVERS_UNLIMITED), OVERS_UNLIMITED, 0, 5, 4, 0},
  };
  for (const Case& c : cases) {
    // Each case gets its own fresh manager and the same seed, so the cases do not depend on each
    // other.
    manager = fe_test::fresh_manager();
    crt_srand(7);
    g.team1 = 0;
    g.team2 = 2;
    // Both sides under the CPU with CPU matches not viewed makes the match simulated.
    g.team_controller[0] = g.team_controller[1] = CONTROLLER_CPU; // played unseen
    g.view_cpu_matches = 0;
    g.tmnt_overs = c.overs_before;
    fe_test::settle();
    // The page is recorded after settling so it can be compared once the match has run.
    const std::string page = fe_test::active_name();
    {
      // Console output from the match is silenced inside this scope.
      test_support::QuietStdout quiet;
      ExhibitionStartMatch();
    }
    EXPECT_EQ(static_cast<uint16_t>(g.tmnt_overs), c.overs) << c.overs_before;
    EXPECT_EQ(tactics, c.tactics) << c.overs_before;
    EXPECT_EQ(g.match_days, c.days) << c.overs_before;
    EXPECT_EQ(g.num_innings, c.innings) << c.overs_before;
    EXPECT_EQ(g.kit_style, c.kit) << c.overs_before;
    EXPECT_EQ(play_mode, PLAY_SIMULATED) << c.overs_before;
    EXPECT_EQ(g.match_finished, 1) << c.overs_before;
    EXPECT_EQ(g.match, 0) << c.overs_before;
    // Only a limited match is bounded: no innings may pass the chosen overs.
    if (c.overs != OVERS_UNLIMITED) {
      EXPECT_LE(g.game_overs[0], static_cast<int>(c.overs)) << c.overs_before;
    }
    fe_test::settle();
    EXPECT_EQ(fe_test::active_name(), page) << c.overs_before;
  }
}

// The nets need a person: with neither pad taking part START does nothing.
TEST_F(MatchActions, TheNetsDoNothingWithoutAPerson) {
  // With neither pad batting nor bowling, starting the nets must leave the nets flag, game type,
  // resume state and page unchanged.
  theGAME()->side_controllers.batting_controller = -1;
  theGAME()->side_controllers.bowling_controller = -1;
  PracticeNetsStart();
  EXPECT_EQ(theGAME()->flow.nets, 0);
  EXPECT_EQ(game_type, GAME_TYPE_MATCH);
  EXPECT_EQ(g.resume_state, RESUME_FRESH);
  EXPECT_FALSE(manager->IsTransitionRunning()) << "the page stays";
}

TEST_F(MatchActions, TheTossAndTheSidesItSetsUp) {
  struct Case {
    int16_t bat_first;
    int16_t batting, bowling;
  };
  // Team 0 is on controller 1 and team 1 on the CPU: batting first 0 gives batting 1 and bowling
  // -1, and -1 gives the reverse.
  const Case cases[] = {{0, 1, -1}, {-1, -1, 1}};
  g.team_controller[0] = 1;
  g.team_controller[1] = CONTROLLER_CPU;
  for (const Case& c : cases) {
    g.bat_first = c.bat_first;
    // Nulling the card first shows SetBattingAndBowling sets it each time.
    current_batting_card = nullptr;
    SetBattingAndBowling();
    EXPECT_EQ(batting_controller, c.batting);
    EXPECT_EQ(bowling_controller, c.bowling);
    // The current cards are always the first innings cards.
    EXPECT_EQ(current_batting_card, g.batting_card[0]);
    EXPECT_EQ(current_bowling_card, g.bowling_card[0]);
  }
  // A bat-first value of 5 is neither order, and the preset batting controller of 7 must survive
  // it.
  g.bat_first = 5;
  batting_controller = 7;
  SetBattingAndBowling();
  EXPECT_EQ(batting_controller, 7) << "a coin face that is no order changes nothing";
  int team1_first = 0;
  for (unsigned seed = 1; seed <= 200; ++seed) {
    // Seeding twice lets the test make the same first draw DoCoinToss will make: an odd draw %
    // 1000 has team 1 batting first (0), an even one gives -1.
    crt_srand(seed);
    const int draw = crt_rand() % 1000;
    crt_srand(seed);
    DoCoinToss();
    ASSERT_EQ(g.bat_first, draw % 2 == 1 ? 0 : -1) << seed;
    team1_first += g.bat_first == 0;
  }
  // Across 200 seeds the count of team 1 batting first must lie between 60 and 140.
  EXPECT_GT(team1_first, 60);
  EXPECT_LT(team1_first, 140);
}

TEST_F(MatchActions, TheTournamentsStartWithEmptyTables) {
  // Non-zero values are planted in each table so the clearing is visible.
  player_stats[4][7].runs = 99;
  g.fixture_winner[3] = 2;
  g.series_wins[1] = 2;
  g.run_rate_overs[5] = 40;
  GoToTournaments();
  EXPECT_EQ(player_stats[4][7].runs, 0);
  EXPECT_EQ(g.fixture_winner[3], TEAM_NONE);
  EXPECT_EQ(g.series_wins[1], 0);
  EXPECT_EQ(g.run_rate_overs[5], 0);
  fe_test::settle();
  EXPECT_STREQ(fe_test::active_name(), "TOURNAMENTS");
}

TEST_F(MatchActions, TheFixturesListTurnsItsPageOnlyWhereItHasTwo) {
  struct Case {
    uint16_t mode;
    uint8_t fixtures;
    int32_t page_after;
  };
  // Only the World Cup with 30 fixtures and the World Series with 16 turn to page 1; the World
  // Series with 12 and a single tournament stay on page 0.
  const Case cases[] = {
      {TMNT_WORLDCUP, 30, 1}, {TMNT_WORLDSERIES, 12, 0}, {TMNT_WORLDSERIES, 16, 1}, {TMNT_SINGLE, 30, 0}};
  for (const Case& c : cases) {
    g_fixturesPage = 0;
    g.tmnt_mode = c.mode;
    g.fixture_count = c.fixtures;
    ToggleFixturesPage();
    EXPECT_EQ(g_fixturesPage, c.page_after) << c.mode << " " << int(c.fixtures);
  }
  // Leaves the tournament mode at single for later tests.
  g.tmnt_mode = TMNT_SINGLE;
}

TEST_F(MatchActions, QuitAsksFirstAndYesPostsTheQuitMessage) {
  MSG msg;
  // Drains the queue so any WM_QUIT found later comes from QuitGame.
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  QuitGame();
  EXPECT_EQ(manager->GetDialogMode(), FE_DIALOG_YESNO);
  EXPECT_STREQ(g_dialogText, "QUIT TO DESKTOP?");
  // Closing the dialog acts as "No": no quit message is posted.
  manager->CloseDialog(); // "No"
  EXPECT_EQ(manager->GetDialogMode(), FE_DIALOG_NONE);
  EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));

  QuitGame();
  // "Yes" marks the device lost and posts WM_QUIT with exit code 0.
  manager->AnswerYes();
  EXPECT_EQ(g_bDeviceLost, 1) << "no further frame is drawn";
  bool quit = false;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) quit |= msg.message == WM_QUIT && msg.wParam == 0;
  EXPECT_TRUE(quit);
  // Clears the device-lost flag so later tests can draw.
  g_bDeviceLost = 0;
}

// A page of one slot item, as the save-slot pages show them.
void show_slot(const char* const name) {
  // Rebuilds the WHITE page as one slot item whose only option is the name.
  CMenuManager* const manager = MenuMgr();
  CMenuScreen* const page = manager->GetScreen("WHITE");
  page->BeginInit(1, 0, 0, 0, 0, 0);
  char options[32];
  // The trailing "|" makes a one-entry option list; snprintf cuts any name past 30 characters to
  // fit the buffer.
  std::snprintf(options, sizeof options, "%s|", name);
  page->AddMenuItem(nullptr, options, 100, 100, 200, 20, ITEM_TEXT_LEFT, ITEM_STATE_NORMAL, 0, 0, 0, 4, 1,
                    "DeleteGameFromFE", 0, 0, 3, 0, 0, nullptr);
  page->BuildDrawList();
  manager->ActivateScreen(manager->FindScreen("WHITE"));
  // The page is marked settled and out of transition, then its item highlighted, so the delete
  // action finds a current slot whose name it asks about.
  manager->SetTransitionPhase(FE_PHASE_SETTLED);
  page->SetInTransition(0);
  page->GetButton(0)->Highlight();
}

TEST_F(MatchActions, DeletingAsksByNameAndAnEmptySlotAsksNothing) {
  const test_support::ScopedUserFolder folder;
  // A save file named after the slot is written into the scoped user folder so its deletion can be
  // checked.
  ASSERT_TRUE(test_support::write_host_file(folder.at("sg003.gam"), "x"));
  // The empty-slot name opens no dialog.
  show_slot(SAVE_EMPTY_NAME);
  DeleteGameFromFE();
  EXPECT_EQ(manager->GetDialogMode(), FE_DIALOG_NONE);

  show_slot("sg003");
  DeleteGameFromFE();
  EXPECT_EQ(manager->GetDialogMode(), FE_DIALOG_YESNO);
  EXPECT_STREQ(g_dialogText, "Delete File\nsg003?");
  // Answering yes deletes the slot's file from the user folder.
  manager->AnswerYes();
  EXPECT_FALSE(std::filesystem::exists(folder.at("sg003.gam")));
  // Frees the elements added to the WHITE page.
  manager->GetScreen("WHITE")->FreeElements();
}

TEST_F(MatchActions, TheModalWaitEndsOnContinue) {
  g_waitForContinue = 1;
  {
    test_support::QuietStdout quiet;
    // Its console output is silenced; the flag set above must be cleared.
    EndWaitContinue();
  }
  EXPECT_EQ(g_waitForContinue, 0);
}

// Each look at the graph clock is a second later: the movies run through at decoding speed.
REFERENCE_TIME racing_movie_clock() {
  // Each call adds 10,000,000 units of 100 nanoseconds, one second of DirectShow reference time.
  static REFERENCE_TIME now = 0;
  return now += 10000000;
}

TEST_F(MatchActions, AMovieGivesTheDeviceAndTheFrontEndComesBack) {
  // The fast clock is installed for both movies and removed with nullptr afterwards.
  dshow_set_clock_source(racing_movie_clock);
  PlayCNCredits();
  PlayCNPromo();
  dshow_set_clock_source(nullptr);
  // After both movies the manager is active, its dialog rebuilt and its message a single space.
  EXPECT_TRUE(manager->IsActive());
  EXPECT_NE(manager->GetDialogButton(0), nullptr) << "the front end was built again";
  EXPECT_STREQ(manager->GetMessageText(), " ") << "a movie that ended cleanly says nothing";
}

} // namespace
