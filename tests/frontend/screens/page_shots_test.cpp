// Pictures of the pages for a person to judge: with WENDMOOR_PAGE_SHOTS set
// to a folder, every page of the main road is drawn after a simulated match,
// and the coin toss as a person calls it, and saved there as PPM images.
// Without it nothing runs.
#include "tests/support/fe_test_env.h"

#include "frontend/screens/coin_toss.h"
#include "match/game_state.h"
#include "match/match.h"
#include "platform/crt.h"
#include "tests/support/match_driver_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

TEST(MainRoadShots, DISABLED_EveryPageOfTheMainRoad) {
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
  // The toss as a person on the second side plays it: the call, the spin,
  // the choice.
  g.team_controller[1] = 0;
  manager->GoToScreen("COINTOSS", 0);
  fe_test::settle();
  auto* const toss = static_cast<CMSCoinToss*>(manager->GetActiveScreen());
  const RECT heads = toss->FindButton(CMSCoinToss::HEADS)->GetHitRect();
  const int hx = (heads.left + heads.right) / 2, hy = (heads.top + heads.bottom) / 2;
  for (int i = 0; i < 5; ++i) fe_test::frame(hx, hy, 0, 0.05f);
  fe_test::frame(hx, hy, FE_BUTTON_SELECT, 0.05f);
  for (int i = 0; i < 6; ++i) fe_test::frame(600, 470, 0, 0.05f);
  ASSERT_TRUE(fe_test::save_ppm(std::string(folder) + "/COINTOSS_spinning.ppm"));
  for (int i = 0; i < 200 && toss->GetState() < CMSCoinToss::WAIT_FOR_CHOICE; ++i)
    fe_test::frame(600, 470, 0, 0.05f);
  for (int i = 0; i < 3; ++i) fe_test::frame(600, 470, 0, 0.05f);
  ASSERT_TRUE(fe_test::save_ppm(std::string(folder) + "/COINTOSS_result.ppm"));
  g.team_controller[1] = CONTROLLER_CPU;
}

} // namespace
