// Pictures of the squad pages for a person to judge: with WENDMOOR_PAGE_SHOTS
// set to a folder, the team choice, a squad, a line-up and the player editor
// (with the 3D player) are drawn on the shipped teams and saved there as PPM
// images.  Without it nothing runs.
#include "match/flow/match_assets.h"
#include "tests/support/fe_test_env.h"

#include "app/game_object.h"
#include "app/global.h"
#include "app/services.h"
#include "engine/engine.h"
#include "frontend/match_setup.h"
#include "frontend/screens/squads.h"
#include "tests/support/match_driver_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

long s_now = 0; // ms
long shot_clock() { return s_now; }

TEST(SquadPageShots, DISABLED_TheSquadPages) {
  const char* const folder = std::getenv("WENDMOOR_PAGE_SHOTS");
  if (folder == nullptr) GTEST_SKIP() << "set WENDMOOR_PAGE_SHOTS to a folder";
  CMenuManager* const manager = fe_test::fresh_manager();
  if (fe_test::device() == nullptr) GTEST_SKIP() << "no offscreen device";
  ASSERT_TRUE(test_support::load_shipped_teams());
  LoadGameAssets(theGAME());
  engine_timer_create(shot_clock);
  load_player_viewer(theGAME(), GetViewerState());
  struct Shot {
    const char* page;
    int x, y; // where the pointer rests
  };
  g_lineupTeam = 7;
  for (const Shot shot : {Shot{"SQUADSCHOOSETEAM", 350, 310}, Shot{"SQUADS", 150, 203},
                          Shot{"PLAYEREDITOR", 600, 470}, Shot{"TEAMLINEUP", 150, 219}}) {
    manager->GoToScreen(shot.page, 0);
    fe_test::settle();
    for (int i = 0; i < 40; ++i) {
      s_now += 50;
      fe_test::frame(shot.x, shot.y, 0, 0.05f);
    }
    ASSERT_TRUE(fe_test::save_ppm(std::string(folder) + "/" + shot.page + ".ppm")) << folder;
  }
  // The line-up with a row marked, the pointer on another.
  fe_test::frame(150, 191, FE_BUTTON_SELECT);
  for (int i = 0; i < 5; ++i) fe_test::frame(150, 247, 0, 0.05f);
  ASSERT_TRUE(fe_test::save_ppm(std::string(folder) + "/TEAMLINEUP_marked.ppm"));
  // The editor with its name open for typing.
  manager->GoToScreen("PLAYEREDITOR", 0);
  fe_test::settle();
  fe_test::frame(200, 122, FE_BUTTON_SELECT);
  for (int i = 0; i < 5; ++i) fe_test::frame(200, 122, 0, 0.05f);
  ASSERT_TRUE(fe_test::save_ppm(std::string(folder) + "/PLAYEREDITOR_typing.ppm"));
  unload_player_viewer(theGAME(), GetViewerState());
  UnloadGameAssets(theGAME());
  manager->GoToScreen("MAINMENU", 0);
  fe_test::settle();
}

} // namespace
