// A whole ten-over match between two computer sides, watched: the player
// sets CPU MATCHES to View, takes PLAY NOW through the conditions and the
// toss, and the program shows every ball in the 3D match, from the walk-out
// to the result and its match summary, then comes back on the exhibition page.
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
  int ticks_in[11] = {};
  int deliveries = 0; // entries into the ball in play from another phase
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
  if (theGAME()->flow.phase >= 0 && theGAME()->flow.phase <= 10) ++s_watched.ticks_in[theGAME()->flow.phase];
  if (theGAME()->flow.phase == 2 && s_watched.last_phase != 2) ++s_watched.deliveries;
  s_watched.last_phase = theGAME()->flow.phase;
  if (play_mode != PLAY_WATCHED || world_loaded != 1) ++s_watched.not_watched;
  if (theGAME()->flow.phase == 2 || theGAME()->flow.phase == 3)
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

class WatchedMatch : public test_support::ProgramRoad {};

TEST_F(WatchedMatch, ATenOverComputerMatchIsShownFromTheWalkOutToTheResult) {
  s_watched = Watched{};
  match_tick_observer = count_tick;
  std::vector<RoadStep> road;
  match_road::watch_computer_matches(road);
  road.push_back(count_textures("the main menu's textures", &s_watched.menu_textures));
  road.push_back(click_on("MAINMENU", "PlayNow"));
  road.push_back(click_on("EXHIBITION", "ExhibitionStartMatch"));
  // Some forty thousand frames, each with every object and pass whatever the
  // screen's size: a screen smaller still than the other roads' saves a quarter.
  road.push_back(match_road::conditions_on_small_screen("MATCHCONDITIONS", 64, 48));
  // A person who holds the skip key between balls.
  road.push_back(test_support::hold_key(
      "the lead-ins skipped", [] { return theGAME()->flow.phase == 2 && world_loaded == 1; }, VK_DOWN));
  road.push_back(wait_until(
      "the match summary", [] { return match_road::menu_up("MATCH SUMMARY"); }, 4 * 3600 * 1000));
  road.push_back(test_support::release_key("the skip key let go", nullptr, VK_DOWN));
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
  EXPECT_GT(s_watched.ticks_in[3], 0) << "the walk-out was shown";
  EXPECT_EQ(s_watched.faceless, 0) << "every player in his face, shirt number and skin from the walk-out on";
  EXPECT_GT(s_watched.ticks_in[1], 0) << "and the walk-offs";
  EXPECT_GE(s_watched.deliveries, 60);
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
