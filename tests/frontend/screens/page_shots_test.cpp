// Pictures of the pages for a person to judge: with WENDMOOR_PAGE_SHOTS set
// to a folder, every page of the main road is drawn after a simulated match
// and saved there as a PPM image.  Without it nothing runs.
#include "tests/support/fe_test_env.h"

#include "match/game_state.h"
#include "match/match.h"
#include "platform/crt.h"
#include "tests/support/match_driver_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

TEST(PageShots, DISABLED_EveryPageOfTheMainRoad) {
  const char* const folder = std::getenv("WENDMOOR_PAGE_SHOTS");
  if (folder == nullptr) GTEST_SKIP() << "set WENDMOOR_PAGE_SHOTS to a folder";
  CMenuManager* const manager = fe_test::fresh_manager();
  if (fe_test::device() == nullptr) GTEST_SKIP() << "no offscreen device";
  ASSERT_TRUE(test_support::load_shipped_teams());
  crt_srand(11);
  g.team1 = 2;
  g.team2 = 7;
  g.team_controller[0] = g.team_controller[1] = CONTROLLER_CPU;
  g.tmnt_overs = 20;
  g.ground = 6;
  {
    test_support::QuietStdout quiet;
    ExhibitionStartMatch();
  }
  fe_test::settle();
  for (const char* page : {"MAINMENU", "GAMEMODES", "TOURNAMENTS", "EXHIBITION", "EXHIBITIONDETAILS",
                           "MATCHCONDITIONS", "MATCHCONDITIONSB", "COINTOSS", "SUMMARY", "SCORECARD"}) {
    manager->GoToScreen(page, 0);
    fe_test::settle();
    for (int i = 0; i < 40; ++i) fe_test::frame(600, 470, 0, 0.05f);
    ASSERT_TRUE(fe_test::save_ppm(std::string(folder) + "/" + page + ".ppm")) << folder;
  }
}

} // namespace
