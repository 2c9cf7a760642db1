// Pictures of the competition pages for a person to judge: with
// WENDMOOR_PAGE_SHOTS set to a folder, each competition is played through
// with the scripted match and every page it shows is saved there as a PPM
// image, once at the start of its stage and once part-way through.  Without
// the variable nothing runs.
#include "competition_support.h"

#include "frontend/competitions/competitions.h"
#include "match/fe_settings.h"
#include "match/game_state.h"
#include "match/match.h"
#include "platform/crt.h"
#include "tests/support/fe_test_env.h"
#include "tests/support/match_driver_support.h"
#include "tests/support/user_folder_env.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace {

using competition_test::click;
using competition_test::click_action;
using competition_test::item_with_action;

class CompetitionPageShots : public ::testing::Test {
protected:
  void SetUp() override {
    const char* const where = std::getenv("WENDMOOR_PAGE_SHOTS");
    if (where == nullptr) GTEST_SKIP() << "set WENDMOOR_PAGE_SHOTS to a folder";
    folder = where;
    manager = fe_test::fresh_manager();
    if (fe_test::device() == nullptr) GTEST_SKIP() << "no offscreen device";
    ASSERT_TRUE(test_support::load_shipped_teams());
    saved = FE_SETTINGS;
    FE_SETTINGS.wonworldcup = 1;
    g.tmnt_overs = 50;
    competition_test::install_scripted_matches(5);
    crt_srand(5); // the same draws, and so the same pictures, every run
  }
  void TearDown() override {
    competition_test::uninstall_scripted_matches();
    if (!folder.empty()) FE_SETTINGS = saved;
    g.tmnt_mode = TMNT_SINGLE;
  }

  // The active page after the pointer has rested at (x, y) a while.
  void shoot(const std::string& name, const int x = 630, const int y = 470) {
    for (int i = 0; i < 30; ++i) fe_test::frame(x, y, 0, 0.05f);
    ASSERT_TRUE(fe_test::save_ppm(folder + "/" + name + ".ppm")) << folder;
  }

  // A side trip to another page by one of the page's buttons, then back.
  void visit(const char* const action, const std::string& name) {
    if (!click_action(action)) return;
    shoot(name);
    click_action("GoBackOne");
  }

  // Plays the competition from its set-up page to its winner page.
  void play(const char* const setup, const std::vector<int>& rows, const char* const start) {
    manager->GoToScreen(setup, 0);
    fe_test::settle();
    CMenuScreen* const page = manager->GetSafeActiveScreen();
    if (std::string(setup) != "TESTSERIESSETUP")
      for (int r = 0; r < page->GetButtonCount() - 3; ++r) page->GetButton(r)->SetCurrentOption(0);
    for (const int row : rows) click(page->GetButton(row));
    CMenuItem* const first = page->GetButton(rows.empty() ? 0 : rows.front());
    const RECT hit = first->GetHitRect();
    shoot(setup, (hit.left + hit.right) / 2, (hit.top + hit.bottom) / 2);
    ASSERT_TRUE(click_action(start));
    std::set<std::string> seen;
    for (int guard = 0; guard < 200; ++guard) {
      const std::string name = fe_test::active_name();
      const std::string key = name + "_" + std::to_string(g.tmnt_stage);
      if (seen.insert(key).second) shoot(key + "_start");
      if (g.match == 1 && seen.insert(key + "_first").second) {
        shoot(key + "_first");
        visit("GoToTSScoreCard", key + "_TSSCORECARD");
      }
      if (g.match == 3 && seen.insert(key + "_mid").second) {
        shoot(key + "_mid");
        visit("GoToFixtures", key + "_FIXTURES");
      }
      if (name.find("WINNER") != std::string::npos || name == "MAINMENU") break;
      CMenuItem* const play = item_with_action("PlayNextMatch");
      ASSERT_NE(play, nullptr) << name;
      const std::string before = name;
      const int match = g.match;
      {
        test_support::QuietStdout quiet;
        click(play);
      }
      // A page that waits for a press after its last match (the finals).
      if (fe_test::active_name() == before && g.match == match && g.match > 0) shoot(key + "_done");
    }
    shoot(std::string(fe_test::active_name()));
  }

  std::string folder;
  CMenuManager* manager = nullptr;
  FrontEndSettings saved{};
  test_support::ScopedUserFolder user;
};

TEST_F(CompetitionPageShots, DISABLED_WorldCup) { play("WORLDCUPSETUP", {3}, "GoToWorldCup"); }
TEST_F(CompetitionPageShots, DISABLED_Knockout) {
  play("KNOCKOUTSETUP", {0, 1, 2, 3, 4, 5, 6, 9}, "GoToKnockout");
}
TEST_F(CompetitionPageShots, DISABLED_WorldSeries) {
  play("WORLDSERIESSETUP", {1, 5, 8}, "ContinueToWorldSeries");
}
TEST_F(CompetitionPageShots, DISABLED_Sharjah) { play("SHARJAHSETUP", {0, 2, 4, 6}, "GoToSharjah"); }
TEST_F(CompetitionPageShots, DISABLED_TestSeries) {
  g.tmnt_overs = 10;
  play("TESTSERIESSETUP", {}, "ContinueToTestSeries");
}

} // namespace
