// The fielding side's cost, headless: the choice of fielder when a ball is
// hit (the path predicted up to the meeting and the plans of everyone who
// goes for it), and one tick of the chase with every fielder animated.
#include "match/flow/match_loop.h"
#include "match/flow/tick.h"
#include "match/match_scene.h"
#include "sim/fielding.h"
#include "sound/sound.h"
#include "tools/delivery_bench.h"

#include <benchmark/benchmark.h>

namespace {

const D3DXVECTOR4 BAT_POINT(0.0f, 0.08f, 1.03f, 1.0f);

// A new ball, then a drive lofted into the off side, pitching in the ring and running on.
void hit_ball(GameObject* game, const int ball) {
  set_side_controllers();
  reset_for_next_ball(game);
  theGAME()->flow.phase = 2;
  GetFieldingControl()->ready_request = 1;
  UpdateFielding();
  game->bowler.state = BOWLER_MILL;
  game->batsmen[0].state = BAT_BALL_GONE;
  BallState& b = game->ball;
  ball_set_surfaces(&b, 0, 2);
  ball_reset_spin(&b);
  ball_clear_acceleration(&b);
  b.stumps_hit = 0;
  const float side = static_cast<float>(ball % 7) * 40.0f - 120.0f;
  const D3DXVECTOR4 target(side * 0.01f, 0.0f, -2.0f, 1.0f);
  D3DXVECTOR4 v;
  if (solve_throw_velocity(&target, &BAT_POINT, 5.5f, &v) != 0) solve_throw_45(&target, &BAT_POINT, 5.5f, &v);
  ball_set_position(&b, &BAT_POINT);
  ball_set_velocity(&b, &v);
  ball_set_state(&b, BALL_FREE);
  b.pitched = 0;
  b.events = 0;
  game->in_play.ball_holder = -1;
  delivery_phase = DELIVERY_PHASE_NONE;
  ball_off_bat = 1;
  game->fielding.phase = FIELDING_PHASE_JUST_HIT;
}

bool open_world(benchmark::State& state, delivery::World& world) {
  if (!world.open(WENDMOOR_DATA_DIR, 7)) {
    state.SkipWithError("the data set is incomplete");
    return false;
  }
  return true;
}

// The choice at the hit: prediction, reach tests, the chosen fielder's plan
// and the others' chases, dives and turns.
void BM_FieldingChoice(benchmark::State& state) {
  delivery::World world;
  if (!open_world(state, world)) return;
  GameObject* const game = theGAME();
  simulate::QuietStdout quiet;
  int ball = 0;
  for (auto _ : state) {
    state.PauseTiming();
    hit_ball(game, ball++);
    state.ResumeTiming();
    UpdateFielding();
    benchmark::DoNotOptimize(game->fielding.chosen_object);
  }
}
BENCHMARK(BM_FieldingChoice)->Unit(benchmark::kMicrosecond);

// One tick of the chase: the fielding tick, the ball and the posing of every
// animated player (all nine fielders, the keeper and the bowler on the move),
// with what they tell the sound drained as the match loop does.
void BM_FieldingTick(benchmark::State& state) {
  delivery::World world;
  if (!open_world(state, world)) return;
  GameObject* const game = theGAME();
  simulate::QuietStdout quiet;
  int ball = 0, ticks = 0;
  hit_ball(game, ball);
  UpdateFielding();
  for (auto _ : state) {
    set_all_object_animate_flags(1);
    UpdateFielding();
    drain_tick_events(game);
    update_ball_object(game, 40);
    drain_tick_events(game);
    pose_match_objects(game);
    if (++ticks >= 120) {
      state.PauseTiming();
      hit_ball(game, ++ball);
      UpdateFielding();
      ticks = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_FieldingTick)->Unit(benchmark::kMicrosecond);

} // namespace
