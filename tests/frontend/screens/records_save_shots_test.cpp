// Pictures of the records, statistics and save-slot pages for a person to
// judge: with WENDMOOR_PAGE_SHOTS set to a folder, each is drawn with a few
// figures and saves and written there as a PPM image.  Without it nothing runs.
#include "page_clicks.h"

#include "app/input.h"
#include "frontend/screens/save_game.h"
#include "match/game_state.h"
#include "match/save_games.h"
#include "match/teams.h"
#include "match/user_folder.h"
#include "tests/support/match_driver_support.h"
#include "tests/support/user_folder_env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Runs only when disabled tests are asked for, and even then it skips unless WENDMOOR_PAGE_SHOTS
// names a folder or when no offscreen device can be made.
TEST(RecordsSaveShots, DISABLED_RecordsStatisticsAndSavePages) {
  const char* const folder = std::getenv("WENDMOOR_PAGE_SHOTS");
  if (folder == nullptr) GTEST_SKIP() << "set WENDMOOR_PAGE_SHOTS to a folder";
  CMenuManager* const manager = fe_test::fresh_manager();
  if (fe_test::device() == nullptr) GTEST_SKIP() << "no offscreen device";
  ASSERT_TRUE(test_support::load_shipped_teams());
  test_support::ScopedUserFolder user;
  // click_through returns "" only when every action found its item on the page then active, so the
  // World Cup is set up by the same clicks a player makes.
  ASSERT_EQ(page_clicks::click_through(
                {"MainMenuToGameModes", "GoToTournaments", "GoToWorldCupSetup", "GoToWorldCup"}),
            "");
  // Made-up career figures for the first twelve sides, so every row of the pages has something to
  // draw: team 1, player 2 gets (37 + 106) % 260 = 143 runs and a highest score of 71. Only
  // players past index 10 bowl; player 11 bowls 156 balls for 93 runs.
  for (int team = 0; team < 12; ++team)
    for (int p = 0; p < SQUAD_SIZE; ++p) {
      PlayerCareerStats& s = player_stats[team][p];
      s.matches = 3;
      s.innings = 3;
      s.not_outs = p % 3 == 0 ? 1 : 0;
      s.runs = (team * 37 + p * 53) % 260;
      s.highest_score = static_cast<uint16_t>(s.runs / 2 + (p % 4 == 0 ? BEST_SCORE_NOT_OUT : 0));
      s.balls_bowled = p > 10 ? 90 + 6 * p : 0;
      s.wickets = p > 10 ? static_cast<int16_t>((team + p) % 7) : 0;
      s.runs_conceded = p > 10 ? 60 + 3 * p : 0;
      s.best_bowling_runs = static_cast<int16_t>(s.runs_conceded / 3);
      // Over three wickets the best innings takes two off, so 5 wickets give a best of 3; a bowler
      // without wickets keeps 0.
      s.best_bowling_wickets = static_cast<uint8_t>(s.wickets > 0 ? s.wickets - (s.wickets > 3 ? 2 : 0) : 0);
      s.catches = static_cast<int16_t>((team + 2 * p) % 4);
    }
  // Three saves in the user folder, so the slot pages have filled rows to show.
  for (const char* const name : {"Final", "World Cup", "Semi"})
    ASSERT_EQ(save_game_from_fe((std::string(user_folder) + name + ".gam").c_str()), 0);
  // Thirty frames of 0.05 each, with the pointer left where it is, let the page's animations run
  // before the image is saved.
  const auto shoot = [&](const std::string& name) {
    for (int i = 0; i < 30; ++i) fe_test::frame(GetPointerX(), GetPointerY(), 0, 0.05f);
    ASSERT_TRUE(fe_test::save_ppm(std::string(folder) + "/" + name + ".ppm")) << folder;
  };
  CMouse mouse;
  g_pMouse = &mouse;
  mouse.SetPosition(600, 440);
  for (const char* const page : {"RECORDS", "STATISTICS", "LOADGAME", "MEMORYCARDOPTIONS", "SAVEGAME"}) {
    manager->GoToScreen(page, 0);
    fe_test::settle();
    // Each page starts with the pointer in the same corner, away from its items.
    mouse.SetPosition(600, 440);
    // Only the three slot pages are cast to the slot list; the records and statistics pages are
    // shot as they come up.
    if (std::strcmp(page, "RECORDS") != 0 && std::strcmp(page, "STATISTICS") != 0) {
      // The second slot highlighted, as the keys leave it.
      CMSSaveSlotList* const list = static_cast<CMSSaveSlotList*>(manager->GetActiveScreen());
      list->UnhighlightAll();
      list->GetButton(1)->Highlight();
      list->LightRowAndMovePointer();
    }
    shoot(page);
  }
  // The loop ends on SAVEGAME, so the active page is the save page.
  auto* const save = static_cast<CMSSaveGame*>(manager->GetActiveScreen());
  save->UnhighlightAll();
  save->GetButton(3)->Highlight();
  // With the fourth button highlighted and the latch set, OnSelect is called directly and the
  // eight characters of "Knockout" are typed one by one for the name shot.
  save->m_bSelectLatch = 1;
  save->OnSelect(0, 0);
  for (const char c : std::string("Knockout")) save->OnChar(c);
  shoot("SAVEGAME_NAME");
  // The mouse is a local of this test, so the global must not keep pointing at it once the test
  // returns.
  g_pMouse = nullptr;
}

} // namespace
