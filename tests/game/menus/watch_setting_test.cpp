// The choice to watch computer matches is kept from one run of the program to
// the next.  A first run, as a player's can go: a World Cup started and saved
// (with computer matches skipped, as the game starts), CPU MATCHES set to
// View, that save loaded and left, the options visited again (which writes
// settings.sgs), and the program quit.  The program then starts again in the
// same home folder, and PLAY NOW between two computer sides shows the match.
// Each run is a process of its own, started by the test at the end.
#include "app/game_object.h"
#include "frontend/frontend.h"
#include "frontend/screens/save_game.h"
#include "match/flow/match_loop.h"
#include "match/game_state.h"
#include "match/match.h"
#include "tests/game/match_road.h"
#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test_support::click_item;
using test_support::click_on;
using test_support::page_settled;
using test_support::RoadPart;
using test_support::RoadStep;

constexpr size_t VIEW_CPU_MATCHES_BYTE = 18; // of settings.sgs

bool name_box_open() {
  auto* const page = dynamic_cast<CMSSaveGame*>(MenuMgr()->GetActiveScreen());
  return page != nullptr && page->IsNameEntryOpen();
}

// From the World Cup's table back to the main menu.
void quit_world_cup(std::vector<RoadStep>& road) {
  road.push_back(click_on("WORLDCUP", "Quit"));
  road.push_back(click_on("WORLDCUP", nullptr, RoadPart::DialogYes));
  road.push_back(click_on("TOURNAMENTS", "GoBackOne"));
  road.push_back(click_on("GAMEMODES", "GoBackOne"));
}

class WatchSettingRoad : public test_support::ProgramRoad {};

TEST_F(WatchSettingRoad, DISABLED_ViewIsChosenAfterASaveThatSkippedThem) {
  std::vector<RoadStep> road = {
      click_on("MAINMENU", "MainMenuToGameModes"),
      click_on("GAMEMODES", "GoToTournaments"),
      click_on("TOURNAMENTS", "GoToWorldCupSetup"),
      click_on("WORLDCUPSETUP", "GoToWorldCup"),
      click_on("WORLDCUP", "GoToSaveGame"),
      click_item("SAVEGAME", CMSSaveSlotList::SLOT_1, RoadPart::Body),
  };
  for (const int key : {int{'W'}, int{'C'}, VK_RETURN})
    road.push_back(test_support::press_key("the save's name", name_box_open, key));
  road.push_back(click_on("SAVEGAME", "GoBackOne"));
  quit_world_cup(road);
  match_road::watch_computer_matches(road);
  road.push_back(click_on("MAINMENU", "MainMenuToGameModes", RoadPart::Body, [this] {
    EXPECT_EQ(test_support::read_host_file(user().at("settings.sgs")).at(VIEW_CPU_MATCHES_BYTE), 1)
        << "written as the options were left";
  }));
  road.push_back(click_on("GAMEMODES", "GoToLoadGame"));
  road.push_back(click_on("LOADGAME", "LoadGameFromFE"));
  quit_world_cup(road);
  road.push_back(click_on("MAINMENU", "GoToOptions"));
  road.push_back(click_on("OPTIONS", "GoBackOne", RoadPart::Body, [] {
    EXPECT_EQ(g.view_cpu_matches, 1) << "the loaded save keeps the player's choice";
  }));
  match_road::quit_program(road);
  drive_whole(road);
  const std::string settings = test_support::read_host_file(user().at("settings.sgs"));
  ASSERT_EQ(settings.size(), 64u);
  EXPECT_EQ(settings[VIEW_CPU_MATCHES_BYTE], 1) << "settings.sgs says View";
}

// Ticks of the match shown as a watched one.
int s_watched_ticks = 0;
void count_watched_tick(GameObject*) {
  if (play_mode == PLAY_WATCHED && world_loaded == 1) ++s_watched_ticks;
}
bool not_watched() { return s_watched_ticks == 0; }

TEST_F(WatchSettingRoad, DISABLED_AfterARestartAComputerMatchIsShown) {
  s_watched_ticks = 0;
  match_tick_observer = count_watched_tick;
  std::vector<RoadStep> road = {
      click_on("MAINMENU", "PlayNow", RoadPart::Body,
               [] { EXPECT_EQ(g.view_cpu_matches, 1) << "read back from settings.sgs"; }),
      click_on("EXHIBITION", "ExhibitionStartMatch"),
      match_road::conditions_on_small_screen(),
      test_support::wait_until(
          "the match shown, or the exhibition page after it",
          [] { return s_watched_ticks > 0 || (page_settled("EXHIBITION") && g.match_finished == 1); },
          3600000),
  };
  // Shown: paused and quit, the rest simulated.
  RoadStep pause = match_road::escape_down(
      "pause", [] { return world_loaded == 1 && theGAME()->flow.phase == MATCH_PHASE_BALL_IN_PLAY; });
  RoadStep let_go = match_road::escape_up();
  RoadStep quit = match_road::choose_in_any("QUIT MATCH");
  RoadStep yes = match_road::choose("QUIT MATCH ?", "YES");
  for (RoadStep* const step : {&pause, &let_go, &quit, &yes}) {
    step->skip = not_watched;
    road.push_back(*step);
  }
  match_road::back_on_exhibition(road);
  match_road::quit_program(road);
  drive_whole(road);
  match_tick_observer = nullptr;
  EXPECT_GT(s_watched_ticks, 0) << "the computer match was shown";
}

TEST(WatchComputerMatches, ViewIsKeptAcrossALoadedSaveAndARestart) {
  const test_support::ScratchFolder home("road_home", true);
  const test_support::EnvChanges env = {{"WENDMOOR_ROAD_HOME", home.path().c_str()}};
  test_support::expect_passes_in_own_process(
      "WatchSettingRoad.DISABLED_ViewIsChosenAfterASaveThatSkippedThem", env);
  test_support::expect_passes_in_own_process("WatchSettingRoad.DISABLED_AfterARestartAComputerMatchIsShown",
                                             env);
}

} // namespace
