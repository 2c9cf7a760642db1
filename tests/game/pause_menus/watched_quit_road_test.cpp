// A watched match between computer sides quit from its pause menu: QUIT
// MATCH stops the pictures, not the match; the rest is simulated to a
// result, where a person's match would be abandoned.
#include "app/game_object.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/results.h"
#include "tests/game/match_road.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using match_road::choose;
using test_support::click_on;
using test_support::page_settled;
using test_support::RoadStep;
using test_support::wait_until;

// Shared by the tick observer and the YES callback; the two -1 fields stay -1 until the quit is
// confirmed, which the first assertion checks.
struct Quit {
  int ticks = 0;
  int ticks_at_quit = -1;
  int overs_at_quit = -1;
};
Quit s_quit;

// Runs on each tick of the match loop, so a tick count that stops growing after the quit shows no
// more match frames were played.
void count_quit_tick(GameObject*) { ++s_quit.ticks; }

class WatchedQuit : public test_support::ProgramRoad {};

TEST_F(WatchedQuit, QuittingAWatchedMatchSimulatesTheRestToAResult) {
  // Reset before each run because s_quit is file-level state that outlives a test.
  s_quit = Quit{};
  match_tick_observer = count_quit_tick;
  std::vector<RoadStep> road;
  match_road::watch_computer_matches(road);
  road.push_back(click_on("MAINMENU", "PlayNow"));
  road.push_back(click_on("EXHIBITION", "ExhibitionStartMatch"));
  road.push_back(match_road::conditions_on_small_screen("MATCHCONDITIONS", 64, 48));
  // A few balls in, a pause: MAIN MENU at the bowler's mark, GAME PAUSED in a ball.
  const auto in_play = [] {
    // The pause waits until the world is loaded, the first innings has at least one over and no
    // menu is open.
    return world_loaded == 1 && theGAME()->flow.phase == 2 && g.game_overs[0] >= 1 &&
           match_road::open_menu() == nullptr;
  };
  road.push_back(match_road::escape_down("pause the watched match", in_play));
  road.push_back(match_road::escape_up());
  const RoadStep from_main = choose("MAIN MENU", "QUIT MATCH");
  const RoadStep from_paused = choose("GAME PAUSED", "QUIT MATCH");
  // Escape can land on MAIN MENU or GAME PAUSED, so this step is ready for either and picks the
  // matching step's input when it runs.
  RoadStep quit = from_main;
  quit.what = "choose QUIT MATCH in the pause menu";
  quit.ready = [] { return match_road::menu_up("MAIN MENU") || match_road::menu_up("GAME PAUSED"); };
  quit.input = [from_main, from_paused](std::vector<test_support::RoadInput>* const inputs) {
    return match_road::menu_up("MAIN MENU") ? from_main.input(inputs) : from_paused.input(inputs);
  };
  road.push_back(quit);
  // Takes the tick and over counts at the moment of confirmation; later ticks or overs are
  // measured against these.
  road.push_back(choose("QUIT MATCH ?", "YES", [](const InGameMenu&) {
    s_quit.ticks_at_quit = s_quit.ticks;
    s_quit.overs_at_quit = g.game_overs[0];
  }));
  road.push_back(wait_until(
      "the exhibition page after the match",
      [] { return page_settled("EXHIBITION") && g.match_finished == 1; }, 600 * 1000));
  match_road::back_on_exhibition(road);
  match_road::quit_program(road);
  drive_whole(road);
  // Cleared before the checks so nothing after this test calls into this file's counter.
  match_tick_observer = nullptr;

  ASSERT_GE(s_quit.ticks_at_quit, 0) << "the quit was confirmed";
  EXPECT_EQ(s_quit.ticks, s_quit.ticks_at_quit) << "no picture of the match after the quit";
  EXPECT_EQ(g.match_finished, 1);
  EXPECT_NE(static_cast<uint16_t>(g.game_score[0]), SCORE_NOT_BATTED) << "the first innings stands";
  EXPECT_EQ(g.abandoned_score, 0) << "nothing kept apart for an abandoned match";
  // Overs from both innings beyond the first-innings count at the quit show that play went on
  // after the pictures stopped.
  EXPECT_GT(g.game_overs[0] + g.game_overs[1], s_quit.overs_at_quit) << "the match went on without pictures";
  MatchResult outcome;
  who_won_the_match(&outcome);
  EXPECT_TRUE(outcome.match_result == MATCH_WON || outcome.match_result == MATCH_TIED);
  char result[128];
  get_result_text(result, sizeof result);
  EXPECT_STRNE(result, "Match Abandoned");
}

} // namespace
