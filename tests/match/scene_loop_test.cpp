// The scenes through the real in-match loop with the data set's captures:
// each scene phase runs its whole script tick by tick, is started afresh on
// entry and hands over to the phase the loop gives it.
#include "app/game_object.h"
#include "match/flow/match_loop.h"
#include "match/flow/replay.h"
#include "match/flow/scenes.h"
#include "sim/fielding.h"
#include "tools/delivery_bench.h"

#include <gtest/gtest.h>

namespace {

int s_scene_ticks;
int s_scene_ticks_in[11];
int s_still_ticks; // ticks on which the dismissal's step did not move on
int s_last_step;

void count_tick(GameObject*) {
  ++s_scene_ticks;
  if (theGAME()->flow.phase >= 0 && theGAME()->flow.phase <= 10) ++s_scene_ticks_in[theGAME()->flow.phase];
  const int step = cutscene_step(SCENE_DISMISSAL);
  if (step != 0 && step == s_last_step) ++s_still_ticks;
  s_last_step = step;
}

TEST(SceneLoop, EachScenePhasePlaysItsScriptThroughTheLoop) {
  delivery::World world;
  ASSERT_TRUE(world.open(WENDMOOR_DATA_DIR, 5));
  scenes_headless = 0; // this world shows its scenes
  // Mid-match: a match ended by an earlier test would open with its walk-out.
  GetFieldingControl()->new_match = 0;
  match_tick_observer = count_tick;
  GameObject* const game = theGAME();
  struct Case {
    const char* name;
    int phase;
    int kind;
    int run_out_safe;
    int ticks;    // the loop's ticks until it leaves the delivery
    int map_ball; // the fielder map still shows the ball: no lead-in has run
  };
  const Case cases[] = {
      {"bowled: from the bowler's reaction to the end", 6, 0, 0, DISMISSAL_END - 50 + 1, 1},
      // Then the lead-in to the next ball: one tick, in a world that draws no replays.
      {"run-out appeal turned down", 6, 4, 0, 51 + 1, 0},
      {"third umpire gives it: the run-out scene from its card", 4, 0, 0,
       THIRD_UMPIRE_END + 1 + DISMISSAL_END - 144 + 1, 1},
      {"a hundred", 9, 0, 0, MILESTONE_END + 1, 1},
      {"walk-off", 1, 0, 0, WALK_OFF_END + 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_side_controllers();
    reset_for_next_ball(game);
    game->in_play.dismissal_scene_kind = c.kind;
    game->in_play.dismissal_scene_param = c.kind == 0 ? 5 : 0;
    game->in_play.run_out_safe = c.run_out_safe;
    ball_who_out = 1;
    // A scene left half-way by the case before must not carry over.
    theGAME()->flow.phase = c.phase;
    s_scene_ticks = 0;
    EXPECT_EQ(match_frame_loop(game, c.phase == 1 ? 1 : 2), 0);
    EXPECT_EQ(s_scene_ticks, c.ticks);
    EXPECT_EQ(theGAME()->flow.phase, 2);
    EXPECT_EQ(cutscene_state(), 0);
    EXPECT_EQ(GetFieldingModule()->map_ball, c.map_ball) << "the lead-in takes the ball off the map";
  }
  // With replays on, the dismissal's replay of the last delivery plays between
  // its steps 143 and 144: the scene stands still meanwhile and goes on afterwards.
  replay_headless = 0;
  reset_replay(game);
  world.bowl(); // a delivery to replay
  reset_for_next_ball(game);
  game->in_play.dismissal_scene_kind = 0;
  game->in_play.dismissal_scene_param = 5;
  theGAME()->flow.phase = 6;
  s_scene_ticks = s_still_ticks = s_last_step = 0;
  EXPECT_EQ(match_frame_loop(game, 2), 0);
  EXPECT_GT(s_still_ticks, 0);
  EXPECT_EQ(s_scene_ticks, DISMISSAL_END - 50 + 1 + s_still_ticks);
  EXPECT_EQ(cutscene_state(), 0);
  replay_headless = 1;
  reset_replay(game);

  // The walk-out opens a match's first delivery, then the ball is played.
  reset_for_next_ball(game);
  GetFieldingControl()->new_match = 1;
  game->match_display.resumed_from_save = 0;
  for (int& n : s_scene_ticks_in) n = 0;
  EXPECT_EQ(match_frame_loop(game, 2), 0);
  EXPECT_EQ(s_scene_ticks_in[3], INNINGS_START_END);
  EXPECT_GT(s_scene_ticks_in[2], 0);
  match_tick_observer = nullptr;
  // Every capture the scripts name is in the data set and loaded by now.
  for (const int id :
       {100, 105, 107, 108, 125, 128, 200, 201, 202, 203, 205, 208, 209, 210, 211, 213, 214, 261, 262, 268,
        269, 270, 271, 404, 405, 413, 414, 431, 432, 434, 435, 436, 437, 438, 650, 655, 656, 661, 666})
    EXPECT_GT(motion_frame_count(id), 0) << id;
}

} // namespace
