// A ten-over match between two computer sides, watched: the player sets CPU
// MATCHES to View (and the coin toss to Skip), takes PLAY NOW through the
// conditions, and the program shows the match in 3D from the walk-out to the
// result, then the summary and the scorecard of that match.  The player skips
// the scenes after the walk-out and, from the end-of-over menus, autoplays
// the middle of the first innings and the second innings after its first
// over: shown are the walk-out, the first over, the last four overs and the
// walk-off of the first innings, and the first over of the second.
#include "app/game_object.h"
#include "match/fe_settings.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/match_loop.h"
#include "match/results.h"
#include "platform/win32.h"
#include "tests/game/match_road.h"

#include <gtest/gtest.h>

namespace {

using test_support::click_on;
using test_support::page_settled;
using test_support::RoadStep;
using test_support::wait_until;

struct Watched {
  int ticks = 0;
  int ticks_in[11] = {};
  int deliveries[2] = {}; // entries into the ball in play from another phase, by innings
  int last_phase = -1;
  int not_watched = 0; // ticks of a match not played as a watched one
};
Watched s_watched;

void count_tick(GameObject*) {
  ++s_watched.ticks;
  if (match_phase >= 0 && match_phase <= 10) ++s_watched.ticks_in[match_phase];
  if (match_phase == 2 && s_watched.last_phase != 2 && g.game_inning >= 0 && g.game_inning < 2)
    ++s_watched.deliveries[g.game_inning];
  s_watched.last_phase = match_phase;
  if (play_mode != PLAY_WATCHED || world_loaded != 1) ++s_watched.not_watched;
}

// The end of an over of that innings, its menu up.
bool end_of_over_in(const int innings) {
  return g.game_inning == innings && match_road::menu_up("END OF OVER");
}

class WatchedMatch : public test_support::ProgramRoad {};

TEST_F(WatchedMatch, ATenOverComputerMatchIsShownFromTheWalkOutToTheResult) {
  s_watched = Watched{};
  match_tick_observer = count_tick;
  std::vector<RoadStep> road;
  match_road::watch_computer_matches(road);
  road.push_back(click_on("MAINMENU", "PlayNow"));
  road.push_back(click_on("EXHIBITION", "ExhibitionStartMatch"));
  // Every frame draws every object and pass whatever the screen's size: a
  // screen smaller still than the other roads' saves a quarter.
  road.push_back(match_road::conditions_on_small_screen("MATCHCONDITIONS", 64, 48));
  road.push_back(wait_until(
      "the walk-out", [] { return match_phase == 2 && world_loaded == 1; }, 3600000));
  // The first over; overs 2 to 6 autoplayed; the menus of overs 7 to 9 close
  // by themselves, and the innings ends in its tenth over.
  road.push_back(match_road::skip_scenes([] { return end_of_over_in(0); }));
  road.push_back(match_road::choose("END OF OVER", "AUTOPLAY"));
  road.push_back(match_road::choose("AUTOPLAY", "AFTER 5 OVERS"));
  road.push_back(match_road::skip_scenes([] { return end_of_over_in(1); }));
  road.push_back(match_road::choose("END OF OVER", "AUTOPLAY"));
  road.push_back(match_road::choose("AUTOPLAY", "TO END OF INNINGS"));
  road.push_back(wait_until(
      "the scorecard after the match", [] { return page_settled("SCORECARD"); }, 3600000));
  match_road::scorecard_and_summary(road);
  match_road::quit_program(road);
  drive_whole(road);
  match_tick_observer = nullptr;
  EXPECT_EQ(s_watched.not_watched, 0) << "every tick a watched match with its ground";
  EXPECT_GT(s_watched.ticks_in[3], 0) << "the walk-out was shown";
  EXPECT_GT(s_watched.ticks_in[1], 0) << "and the walk-off";
  EXPECT_GE(s_watched.deliveries[0], 12) << "the first and the last overs of the first innings";
  EXPECT_GE(s_watched.deliveries[1], 6) << "the first over of the second";
  EXPECT_EQ(g.match_finished, 1);
  MatchResult outcome;
  who_won_the_match(&outcome);
  EXPECT_TRUE(outcome.match_result == MATCH_WON || outcome.match_result == MATCH_TIED);
}

} // namespace
