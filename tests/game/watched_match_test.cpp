// A ten-over match between two computer sides, watched: the player sets CPU
// MATCHES to View (and the coin toss to Skip), takes PLAY NOW through the
// conditions, and the program shows the match in 3D from the walk-out to the
// result and its match summary, then comes back on the exhibition page.  The
// player skips the scenes after the walk-out and, from the end-of-over menus,
// autoplays the middle of the first innings and the second innings after its
// first over: shown are the walk-out, the first over, the last four overs and
// the walk-off of the first innings, and the first over of the second.
#include "app/game_object.h"
#include "engine/appearance.h"
#include "frontend/texture_manager.h"
#include "match/fe_settings.h"
#include "match/flow/match_loop.h"
#include "match/game_state.h"
#include "match/match.h"
#include "match/results.h"
#include "platform/win32.h"
#include "tests/game/match_road.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using test_support::click_on;
using test_support::page_settled;
using test_support::RoadStep;
using test_support::wait_until;

struct Watched {
  int ticks = 0;
  int ticks_in[MATCH_PHASE_LEAVE + 1] = {};
  int deliveries[2] = {}; // entries into the ball in play from another phase, by innings
  int last_phase = -1;
  int not_watched = 0; // ticks of a match not played as a watched one
  int faceless = 0;    // ticks of the walk-out or a ball with a player drawn without his face, number or skin
  int menu_textures = 0;  // the front end's texture cache on the main menu
  int match_textures = 0; // the most it held at a tick of the match
  int after_textures = 0; // on the exhibition page after the match
};
Watched s_watched;

void count_tick(GameObject*) {
  ++s_watched.ticks;
  const int phase = theGAME()->flow.phase;
  if (phase >= 0 && phase <= MATCH_PHASE_LEAVE) ++s_watched.ticks_in[phase];
  if (phase == MATCH_PHASE_BALL_IN_PLAY && s_watched.last_phase != MATCH_PHASE_BALL_IN_PLAY &&
      g.game_inning >= 0 && g.game_inning < 2)
    ++s_watched.deliveries[g.game_inning];
  s_watched.last_phase = phase;
  if (play_mode != PLAY_WATCHED || world_loaded != 1) ++s_watched.not_watched;
  if (theGAME()->flow.phase == MATCH_PHASE_BALL_IN_PLAY || theGAME()->flow.phase == MATCH_PHASE_WALK_OUT)
    for (int drawn = 0; drawn < DRAWN_PLAYERS; ++drawn) {
      const PlayerTextureSlots& slots = *player_texture_slots(drawn);
      if (slots.face < 0 || slots.number < 0 || slots.skin < 0) {
        ++s_watched.faceless;
        break;
      }
    }
  s_watched.match_textures = std::max(s_watched.match_textures, GetTextureManager()->GetCount());
}

// Counts the front end's cached textures and goes on.
test_support::RoadStep count_textures(const char* const where, int* const count) {
  return wait_until(
      where, [] { return true; }, 1000, [count] { *count = GetTextureManager()->GetCount(); });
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
  road.push_back(count_textures("the main menu's textures", &s_watched.menu_textures));
  road.push_back(click_on("MAINMENU", "PlayNow"));
  road.push_back(click_on("EXHIBITION", "ExhibitionStartMatch"));
  // Every frame draws every object and pass whatever the screen's size: a
  // screen smaller still than the other roads' saves a quarter.
  road.push_back(match_road::conditions_on_small_screen("MATCHCONDITIONS", 64, 48));
  road.push_back(wait_until(
      "the walk-out", [] { return theGAME()->flow.phase == MATCH_PHASE_BALL_IN_PLAY && world_loaded == 1; },
      3600000));
  // The first over; overs 2 to 6 autoplayed; the menus of overs 7 to 9 close
  // by themselves, and the innings ends in its tenth over.
  road.push_back(match_road::skip_scenes([] { return end_of_over_in(0); }));
  road.push_back(match_road::choose("END OF OVER", "AUTOPLAY"));
  road.push_back(match_road::choose("AUTOPLAY", "AFTER 5 OVERS"));
  road.push_back(match_road::skip_scenes([] { return end_of_over_in(1); }));
  road.push_back(match_road::choose("END OF OVER", "AUTOPLAY"));
  road.push_back(match_road::choose("AUTOPLAY", "TO END OF INNINGS"));
  road.push_back(wait_until(
      "the match summary", [] { return match_road::menu_up("MATCH SUMMARY"); }, 3600000));
  // A watched match's summary closes by itself.
  road.push_back(wait_until(
      "the exhibition page after the match",
      [] { return page_settled("EXHIBITION") && g.match_finished == 1; }, 600 * 1000));
  road.push_back(count_textures("the exhibition page's textures", &s_watched.after_textures));
  match_road::back_on_exhibition(road);
  match_road::quit_program(road);
  drive_whole(road);
  match_tick_observer = nullptr;
  EXPECT_EQ(s_watched.not_watched, 0) << "every tick a watched match with its ground";
  EXPECT_GT(s_watched.ticks_in[MATCH_PHASE_WALK_OUT], 0) << "the walk-out was shown";
  EXPECT_EQ(s_watched.faceless, 0) << "every player in his face, shirt number and skin from the walk-out on";
  EXPECT_GT(s_watched.ticks_in[MATCH_PHASE_WALK_OFF], 0) << "and the walk-off";
  EXPECT_GE(s_watched.deliveries[0], 12) << "the first and the last overs of the first innings";
  EXPECT_GE(s_watched.deliveries[1], 6) << "the first over of the second";
  EXPECT_GT(s_watched.menu_textures, 0);
  EXPECT_EQ(s_watched.match_textures, 0) << "the front end's textures all go for the match";
  EXPECT_GT(s_watched.after_textures, 0) << "and come back with it";
  EXPECT_EQ(g.match_finished, 1);
  MatchResult outcome;
  who_won_the_match(&outcome);
  EXPECT_TRUE(outcome.match_result == MATCH_WON || outcome.match_result == MATCH_TIED);
  EXPECT_EQ(theGAME()->events.dropped, 0) << "tick events dropped: a tick left them undrained";
}

} // namespace
